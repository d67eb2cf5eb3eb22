// Single-port mode: the own GPS, an ARNAV unit or a DFjr share the TNC port, so their lines
// arrive among the packets.
//
//   $GPRMC,...                 the own GPS's sentence
//   <ETX><STX>ARNAV data       rewritten to OWNCALL>KOVA:<STX>ARNAV data
//   %123/Q                     a DFjr bearing (fewer than 12 characters)
#include <string>

#include "common/basic_string.h"
#include "station/decode/do_rcv_pkt.h"
#include "station/decode/report_table.h"

namespace station {
namespace {

using common::CharAt;

constexpr char kStx = 2;
constexpr char kEtx = 3;
constexpr std::string_view kArnav = "ARNAV";

bool OwnGpsSentence(DecodeContext& ctx, std::string_view line) {
  if (!(CharAt(line, 1) == '$' && CharAt(line, 7) == ',')) return false;
  ctx.tables.current_plist = 0;
  HandTo(ctx, "own NMEA", ctx.links.gps, [&](GpsSentences& gps) { gps.OwnSentence(ctx, line); });
  return true;
}

// The STX that starts ARNAV data: the first character, or the one after the ETX that ends the
// previous burst. 0 for none.
long ArnavStart(std::string_view line) {
  if (CharAt(line, 1) == kStx) return 1;
  const long etx = common::Instr(line, std::string_view(&kEtx, 1));
  return etx > 0 && CharAt(line, etx + 1) == kStx ? etx + 1 : 0;
}

bool ArnavLine(DecodeContext& ctx, std::string& line) {
  if (!ctx.settings.arnav) return false;
  const long stx = ArnavStart(line);
  if (!(stx > 0 && stx < 8)) return false;
  Tables& t = ctx.tables;
  DecodeState& st = ctx.state;
  line = std::string(t.plist[0].Mid(1, 9)) + ">KOVA:" + std::string(common::MidFrom(line, stx));
  st.label = "ARN:";
  long after = 0;
  HandTo(ctx, kArnav, ctx.links.shared_port,
         [&](SharedPortDevices& devices) { after = devices.ConvertArnav(ctx, line); });
  if (after > 0) {
    st.work_record.Assign(std::string(t.plist[0].Mid(1, 17)) +
                          std::string(common::MidFrom(line, after + 1)));
    t.current_plist = 0;
    st.store_request = true;
    st.label = "ARN:" + std::string(st.work_record.Trimmed());
  }
  return true;
}

bool DfjrLine(DecodeContext& ctx, std::string_view line) {
  if (!(DfjrOnTncPort(ctx.settings) && line.size() < 12)) return false;
  long pct = 0;
  if (CharAt(line, 1) == '%') {
    pct = 1;
  } else if (CharAt(line, 2) == '%') {
    pct = 2;
  }
  if (pct == 0) return false;
  ctx.state.work_record = ctx.tables.plist[0];
  ctx.tables.current_plist = 0;
  HandTo(ctx, "DFjr bearing", ctx.links.shared_port, [&](SharedPortDevices& devices) {
    devices.DfjrBearing(ctx, common::Mid(line, pct + 1, 3), 1, CharAt(line, pct + 5), "/DFjr");
  });
  ctx.state.store_request = true;
  return true;
}

}  // namespace

bool SinglePortLine(DecodeContext& ctx, std::string& line) {
  return OwnGpsSentence(ctx, line) || ArnavLine(ctx, line) || DfjrLine(ctx, line);
}

// ARNAV data in a packet's information field.
ReportOutcome ArnavReport(PacketReport& r) {
  if (!r.ctx.settings.arnav) return ReportOutcome::kPassOn;
  SharedPortDevices* devices = r.ctx.links.shared_port;
  if (devices == nullptr) return ReportOutcome::kNotDecoded;
  devices->ConvertArnav(r.ctx, r.header.line);
  return ReportOutcome::kDecoded;
}

}  // namespace station
