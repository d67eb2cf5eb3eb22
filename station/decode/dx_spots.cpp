#include "station/decode/dx_spots.h"

#include <algorithm>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/decode/grid_square.h"
#include "station/tables/station_tables.h"

namespace station {
namespace {

using common::Record80;

enum class DxKind { kNone, kSpot, kAnnouncement, kUser, kLocation };

DxKind KindOf(std::string_view info) {
  const std::string_view first = common::Left(info, 6);
  if (first == "DX de ") return DxKind::kSpot;
  if (first == "To ALL" || first == "To LOC" || first == "WX de " || first == "WWV de")
    return DxKind::kAnnouncement;
  if (first == "User  ") return DxKind::kUser;
  if (first == "Locati") return DxKind::kLocation;
  return DxKind::kNone;
}

// " de " at information position 5-10 and ": " soon after it: talk between cluster users.
bool IsClusterTalk(std::string_view info) {
  const long de = common::Instr(info, " de ", 5);
  const long colon = common::Instr(info, ": ", 13);
  return de >= 5 && de <= 10 && colon > 12 && colon - de < 12;
}

bool PassesBandFilter(double filter, double mhz) {
  if (filter == 1) return mhz < 30;
  if (filter == 2) return mhz > 26;
  return true;
}

bool AlreadyListed(const Tables& t, std::string_view spot) {
  const int count = std::clamp(t.all_count, 0, kMaxEntries);
  for (int i = 1; i <= count; ++i) {
    if (t.all[static_cast<std::size_t>(i)].Trimmed() == spot) return true;
  }
  return false;
}

// The position of a spot from the grid locator its comment starts with; empty without one.
struct SpotPlace {
  std::string type_text;
  std::string position;
  std::string symbol = "c";
};

SpotPlace GridPlace(DecodeContext& ctx, std::string_view spot, const std::string& dx_call) {
  SpotPlace place;
  if (common::Upper(common::Mid(spot, 40, 4)) == "IOTA") {
    place.symbol = "i";
    return place;
  }
  const long space = common::Instr(spot, " ", 40);
  if (space != 44 && space != 46) return place;
  const std::string locator(common::Mid(spot, 40, space - 40));
  place.type_text = common::PadRight(std::string("[" + locator + "] /").substr(0, 8), 8);
  std::function<void(std::string_view)> morse;
  if (ctx.settings.cw_identification) {
    morse = [&ctx](std::string_view text) {
      HandTo(ctx, report_kind::kMorse, ctx.links.morse,
             [&](MorseSender& sender) { sender.Announce(text); });
    };
  }
  const GridSquareResult grid = ParseGdSq(place.type_text, 0, dx_call, morse);
  place.position = grid.position;
  if (!grid.position.empty() && !grid.symbol_and_comment.empty())
    place.symbol = grid.symbol_and_comment.substr(0, 1);
  return place;
}

void StoreSpotStation(DecodeContext& ctx, const std::string& dx_call, const SpotPlace& place,
                      std::string_view spot) {
  Tables& t = ctx.tables;
  // A callsign from the air never stands for the own station (entry 0).
  int index = FindStationFromPacket(t, dx_call, false);
  if (index < 0) index = AddStation(t, dx_call, ctx.clock.received_time, ctx.state.label);
  t.current_plist = index;
  ctx.state.work_record =
      Record80(dx_call + " " + ctx.clock.received_time + " " + place.type_text + place.position +
               place.symbol + std::string(common::Mid(spot, 40, 36)));
  ctx.state.store_request = true;
}

// The spot is shown as it comes, two rows above the bottom (the ALL page, which would show it
// where it will be listed, is not built yet); on the 25-row screen it is boxed in red.
void ShowSpot(DecodeContext& ctx, std::string_view spot) {
  if (ctx.tables.all_count >= kMaxEntries + 1) return;
  const int row = ctx.screen_state.rows - 2;
  ctx.screen.ShowAt(row, 1, spot, row == 23 ? 12 : 0);
}

}  // namespace

bool DxSpots::TakeListing(DecodeContext& ctx, std::string_view line) {
  if (!ctx.settings.dx_mode || common::CharAt(line, 37) != '-' || common::Mid(line, 23, 2) != "  ")
    return false;
  AddDxMessage(ctx.tables, Record80(common::Left(line, 80)));
  return true;
}

void DxSpots::Spot(DecodeContext& ctx, PacketHeader& h) {
  const std::string_view info = h.Info();
  if (IsClusterTalk(info)) CountReport(ctx, "DX talk", false);
  const DxKind kind = KindOf(info);
  if (kind == DxKind::kUser || kind == DxKind::kLocation) CountReport(ctx, "DX user", false);
  if (kind != DxKind::kSpot && kind != DxKind::kAnnouncement) return;

  Tables& t = ctx.tables;
  ctx.state.beacon_candidate = false;
  const std::string spot(common::TrimRight(common::Left(info, 75)));
  if (FindLatest(t, h.sender) < 0) {
    ctx.state.label = "DX";
    AddLatest(t, h.sender, ctx.clock.received_time, ctx.state.label);
  }
  if (kind == DxKind::kAnnouncement || AlreadyListed(t, spot)) return;

  if (PassesBandFilter(ctx.settings.dx_band_filter,
                       common::ParseNumber(common::Mid(spot, 17, 3)))) {
    ShowSpot(ctx, spot);
    const std::string dx_call = common::PadRight(common::Mid(spot, 27, 9), 9);
    const SpotPlace place = GridPlace(ctx, spot, dx_call);
    if (!place.position.empty()) {
      StoreSpotStation(ctx, dx_call, place, spot);
    } else {
      CountReport(ctx, "DX prefix", false);
    }
  }
  AddAllLine(t, Record80(spot));
}

void SortDxMessages(Tables& t) {
  const int count = std::clamp(t.dx_message_count, 0, kMaxEntries);
  for (int i = 1; i < count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      auto& a = t.dx_messages[static_cast<std::size_t>(i)];
      auto& b = t.dx_messages[static_cast<std::size_t>(j)];
      if (b.Str() > a.Str()) std::swap(a, b);
    }
  }
}

}  // namespace station
