/*
 * Translates between the byte stream of a KISS TNC and monitor text lines. Inbound, KissDecoder
 * cuts the stream into frames, and MonitorLineOf passes each through DecodeAx25 and MonitorLine
 * while counting the outcome. Outbound, ParseMonitorLine reads a line into a UiFrame,
 * EncodeUiFrame makes its AX.25 bytes and KissEncode wraps them for the wire. Only the decoder
 * keeps state between calls; the counters belong to the caller.
 */
#include "station/ports/devices/kiss_frame.h"

#include <cctype>

namespace links {
namespace {

constexpr unsigned char kControlUi = 0x03;
constexpr unsigned char kPollFinal = 0x10;
constexpr unsigned char kPidNoLayer3 = 0xF0;
constexpr unsigned char kEndOfAddress = 0x01;
constexpr unsigned char kHighBit = 0x80;  // command bit (destination), repeated bit (digipeater)
// Set in each address written and ignored in those read.
constexpr unsigned char kReservedBits = 0x60;
constexpr std::size_t kCallChars = 6;
constexpr std::size_t kAddressBytes = 7;

// Lower case is refused here; ParseAddress converts to upper case before it asks.
bool IsCallChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The SSID byte's bits and the callsign of one address; nothing when the characters are not a
// callsign (an end bit among them, a blank inside, no character at all).
std::optional<Ax25Address> DecodeAddress(std::string_view seven) {
  Ax25Address out;
  bool blank_seen = false;
  for (std::size_t i = 0; i < kCallChars; ++i) {
    const auto byte = static_cast<unsigned char>(seven[i]);
    // Characters are sent shifted left by one bit, which leaves the lowest bit clear: 'W' (0x57)
    // travels as 0xAE. A set bit here means the address ended inside the callsign.
    if ((byte & kEndOfAddress) != 0) return std::nullopt;
    const char c = static_cast<char>(byte >> 1);
    if (c == ' ') {
      // Blanks may only pad the end: "W3A   " is accepted, while "W3 A  " fails at the A.
      blank_seen = true;
      continue;
    }
    if (blank_seen || !IsCallChar(c)) return std::nullopt;
    out.call += c;
  }
  if (out.call.empty()) return std::nullopt;
  const auto ssid_byte = static_cast<unsigned char>(seven[6]);
  // For 0x6E the shift gives 0x37, and the mask removes the reserved bits, leaving SSID 7.
  out.ssid = (ssid_byte >> 1) & 0x0F;
  out.repeated = (ssid_byte & kHighBit) != 0;
  return out;
}

// Appends the seven bytes of one address, with short calls padded by blanks. SSID 5 as the last
// address without the high bit gives 0x60 | 0x0A | 0x01 = 0x6B. Call it only for addresses that
// passed Encodable: it would cut a longer call and mask a larger SSID without notice.
void EncodeAddress(const Ax25Address& a, bool high_bit, bool last, std::string& out) {
  for (std::size_t i = 0; i < kCallChars; ++i) {
    const char c = i < a.call.size() ? a.call[i] : ' ';
    out += static_cast<char>(static_cast<unsigned char>(c) << 1);
  }
  unsigned char ssid = kReservedBits | static_cast<unsigned char>((a.ssid & 0x0F) << 1);
  if (high_bit) ssid |= kHighBit;
  if (last) ssid |= kEndOfAddress;
  out += static_cast<char>(ssid);
}

// Holds the same limits for typed addresses and for frames built in code, so what is sent can be
// read back by DecodeAddress.
bool Encodable(const Ax25Address& a) {
  if (a.call.empty() || a.call.size() > kCallChars || a.ssid < 0 || a.ssid > 15) return false;
  for (const char c : a.call) {
    if (!IsCallChar(c)) return false;
  }
  return true;
}

}  // namespace

const char* FrameFaultName(FrameFault fault) {
  switch (fault) {
    case FrameFault::kBadAddress:
      return "bad address";
    case FrameFault::kNoAddressEnd:
      return "no address end";
    case FrameFault::kTooLong:
      return "too long";
    case FrameFault::kTruncated:
      return "truncated";
    case FrameFault::kBadEscape:
      return "bad escape";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

// Reads "w3abc-7" as W3ABC with SSID 7. The first dash starts the SSID, which must be one or two
// digits, so "W3ABC-" and "W3ABC-1-2" are refused here and "W3ABC-16" by the final check.
std::optional<Ax25Address> ParseAddress(std::string_view text) {
  Ax25Address out;
  const std::size_t dash = text.find('-');
  std::string_view call = text.substr(0, dash);
  for (const char c : call) {
    out.call += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (dash != std::string_view::npos) {
    const std::string_view digits = text.substr(dash + 1);
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int ssid = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      ssid = ssid * 10 + (c - '0');
    }
    out.ssid = ssid;
  }
  if (!Encodable(out)) return std::nullopt;
  return out;
}

// SSID 0 is left out, so "W3ABC-0" comes back as "W3ABC".
std::string AddressText(const Ax25Address& address) {
  return address.ssid == 0 ? address.call : address.call + "-" + std::to_string(address.ssid);
}

// Checks all parts before writing the first byte, so the result is a complete frame or nothing; an
// overlong text is refused, not cut.
std::optional<std::string> EncodeUiFrame(const UiFrame& frame) {
  if (frame.digipeaters.size() > kMaxDigipeaters || frame.info.size() > kMaxInfoBytes) {
    return std::nullopt;
  }
  if (!Encodable(frame.destination) || !Encodable(frame.source)) return std::nullopt;
  for (const Ax25Address& d : frame.digipeaters) {
    if (!Encodable(d)) return std::nullopt;
  }
  std::string out;
  // A command frame: the command bit on the destination, not on the source.
  EncodeAddress(frame.destination, true, false, out);
  // The end bit belongs on the last address, which is the source when there are no digipeaters.
  EncodeAddress(frame.source, false, frame.digipeaters.empty(), out);
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    const Ax25Address& d = frame.digipeaters[i];
    // For a digipeater the high bit says that it has repeated the frame.
    EncodeAddress(d, d.repeated, i + 1 == frame.digipeaters.size(), out);
  }
  out += static_cast<char>(kControlUi);
  out += static_cast<char>(kPidNoLayer3);
  out += frame.info;
  return out;
}

// Walks the addresses up to the end bit, then checks the control byte, the PID and the length in
// that order. The addresses are copied into the frame only after all checks have passed; an early
// return leaves the frame unfilled.
DecodedAx25 DecodeAx25(std::string_view bytes) {
  DecodedAx25 out;
  std::vector<Ax25Address> addresses;
  std::size_t at = 0;
  for (;;) {
    // Tested before the next address is read, so a list that fills up without an end bit is
    // reported as such even if more bytes follow.
    if (addresses.size() == kMaxAddresses) {
      out.fault = FrameFault::kNoAddressEnd;
      return out;
    }
    // at grows only after this test, so it never passes the size and the unsigned subtraction
    // cannot wrap.
    if (bytes.size() - at < kAddressBytes) {
      out.fault = FrameFault::kTruncated;
      return out;
    }
    const std::string_view seven = bytes.substr(at, kAddressBytes);
    at += kAddressBytes;
    const std::optional<Ax25Address> address = DecodeAddress(seven);
    if (!address) {
      out.fault = FrameFault::kBadAddress;
      return out;
    }
    addresses.push_back(*address);
    if ((static_cast<unsigned char>(seven[6]) & kEndOfAddress) != 0) break;
  }
  if (addresses.size() < 2) {
    out.fault = FrameFault::kBadAddress;  // the end bit on the destination: no source
    return out;
  }
  if (bytes.size() - at < 1) {
    out.fault = FrameFault::kTruncated;
    return out;
  }
  // Only a UI frame carries a PID; other kinds (connections, supervisory frames) end sooner.
  const auto control = static_cast<unsigned char>(bytes[at]);
  // The poll/final bit is masked out first, so 0x13 counts as UI just as 0x03 does.
  if ((control & ~kPollFinal) != kControlUi) {
    out.kind = DecodedAx25::Kind::kOtherKind;
    return out;
  }
  if (bytes.size() - at < 2) {
    out.fault = FrameFault::kTruncated;
    return out;
  }
  // A UI frame with another PID is well formed but carries another protocol, so it is not a fault.
  if (static_cast<unsigned char>(bytes[at + 1]) != kPidNoLayer3) {
    out.kind = DecodedAx25::Kind::kOtherKind;
    return out;
  }
  if (bytes.size() - at - 2 > kMaxInfoBytes) {
    out.fault = FrameFault::kTooLong;
    return out;
  }
  out.kind = DecodedAx25::Kind::kUi;
  out.frame.destination = addresses[0];
  out.frame.destination.repeated = false;  // the command bit, not a repeat
  out.frame.source = addresses[1];
  out.frame.source.repeated = false;
  out.frame.digipeaters.assign(addresses.begin() + 2, addresses.end());
  out.frame.info = std::string(bytes.substr(at + 2));
  return out;
}

std::string MonitorLine(const UiFrame& frame) {
  std::string line = AddressText(frame.source) + ">" + AddressText(frame.destination);
  // The size serves as "none repeated", since no index reaches it.
  std::size_t last_repeated = frame.digipeaters.size();
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    if (frame.digipeaters[i].repeated) last_repeated = i;
  }
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    line += "," + AddressText(frame.digipeaters[i]);
    // One star stands for all repeats up to that point: with A and B repeated and C not, the path
    // reads "A,B*,C".
    if (i == last_repeated) line += "*";
  }
  line += ":";
  // The text stops at its first line break, so one frame can never yield two monitor lines.
  const std::size_t end = frame.info.find_first_of("\r\n");
  line += frame.info.substr(0, end);
  return line;
}

// The first colon ends the header, so later colons stay in the text. A '>' that appears only after
// that colon belongs to the text, and the line is refused.
std::optional<UiFrame> ParseMonitorLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  const std::size_t gt = line.find('>');
  if (colon == std::string_view::npos || gt == std::string_view::npos || gt > colon) {
    return std::nullopt;
  }
  UiFrame frame;
  const std::optional<Ax25Address> source = ParseAddress(line.substr(0, gt));
  if (!source) return std::nullopt;
  frame.source = *source;
  std::vector<std::string_view> hops;
  std::string_view header = line.substr(gt + 1, colon - gt - 1);
  for (std::size_t comma = header.find(','); comma != std::string_view::npos;
       comma = header.find(',')) {
    hops.push_back(header.substr(0, comma));
    header.remove_prefix(comma + 1);
  }
  // The part after the last comma. An empty header ends up here as an empty hop, which
  // ParseAddress refuses.
  hops.push_back(header);
  std::size_t starred = 0;  // digipeaters repeated: up to and including the starred one
  for (std::size_t i = 0; i < hops.size(); ++i) {
    std::string_view hop = hops[i];
    // The destination keeps its star, if it has one, and then fails as an address.
    const bool star = i > 0 && hop.ends_with('*');
    if (star) hop.remove_suffix(1);
    const std::optional<Ax25Address> address = ParseAddress(hop);
    if (!address) return std::nullopt;
    if (i == 0) {
      frame.destination = *address;
    } else {
      frame.digipeaters.push_back(*address);
      // Hop 0 is the destination, so the hop index equals the number of digipeaters up to the
      // star. In "W3ABC>KOVA,A,B*,C" B is hop 2, and the first two digipeaters are marked. With
      // several stars the last one counts.
      if (star) starred = i;
    }
  }
  if (frame.digipeaters.size() > kMaxDigipeaters) return std::nullopt;
  for (std::size_t i = 0; i < starred; ++i) frame.digipeaters[i].repeated = true;
  frame.info = std::string(line.substr(colon + 1));
  if (frame.info.size() > kMaxInfoBytes) return std::nullopt;
  return frame;
}

std::string KissEncode(std::string_view payload, int port) {
  std::string out;
  out += static_cast<char>(kFend);
  // The port goes in the high half and command 0, data, in the low half: port 2 gives 0x20.
  out += static_cast<char>((port & 0x0F) << 4);
  for (const char c : payload) {
    const auto byte = static_cast<unsigned char>(c);
    // Each payload byte is looked at once, so an escape byte written here is not escaped again.
    if (byte == kFend) {
      out += static_cast<char>(kFesc);
      out += static_cast<char>(kTfend);
    } else if (byte == kFesc) {
      out += static_cast<char>(kFesc);
      out += static_cast<char>(kTfesc);
    } else {
      out += c;
    }
  }
  out += static_cast<char>(kFend);
  return out;
}

// After this, bytes are skipped until the next FEND, so the tail of a broken-off frame is not
// taken for a new one.
void KissDecoder::Reset() {
  in_frame_ = false;
  escape_ = false;
  fault_.reset();
  buffer_.clear();
}

void KissDecoder::Finish(std::vector<KissFrame>& out) {
  // An empty buffer without a fault is just two FENDs in a row and gives no frame. A faulty frame
  // is still handed on, so that it can be counted.
  if (!buffer_.empty() || fault_) {
    KissFrame frame;
    frame.fault = fault_;
    if (!buffer_.empty()) {
      const auto type = static_cast<unsigned char>(buffer_[0]);
      // Splits the type byte: 0x20 is port 2, command 0.
      frame.port = type >> 4;
      frame.command = type & 0x0F;
      frame.payload = buffer_.substr(1);
    }
    out.push_back(std::move(frame));
  }
  buffer_.clear();
  fault_.reset();
  escape_ = false;
}

// The state lives in the members, so a frame, or even an escape pair, may be spread over several
// calls. Frames are appended to out, and what it already holds stays.
void KissDecoder::Feed(std::string_view bytes, std::vector<KissFrame>& out) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kFend) {
      // The escape was still waiting for its second byte when the frame ended.
      if (escape_ && !fault_) fault_ = FrameFault::kBadEscape;
      if (in_frame_) Finish(out);
      // A FEND both closes one frame and opens the next, so neighbours may share a single one.
      in_frame_ = true;
      continue;
    }
    if (!in_frame_) continue;  // noise before the first frame
    char value = c;
    if (escape_) {
      escape_ = false;
      if (byte == kTfend) {
        value = static_cast<char>(kFend);
      } else if (byte == kTfesc) {
        value = static_cast<char>(kFesc);
      } else {
        // The first fault of a frame is the one kept; its remaining bytes are still read up to the
        // closing FEND.
        if (!fault_) fault_ = FrameFault::kBadEscape;
        continue;
      }
    } else if (byte == kFesc) {
      escape_ = true;
      continue;
    }
    // Stops the buffer from growing when no FEND arrives.
    if (buffer_.size() >= kMaxFrameBytes) {
      if (!fault_) fault_ = FrameFault::kTooLong;
      continue;
    }
    buffer_ += value;
  }
}

long FrameCounts::MalformedTotal() const {
  long total = 0;
  for (const long n : malformed) total += n;
  return total;
}

std::string FrameCounts::Summary() const {
  std::string text = "KISS: " + std::to_string(ui_frames) + " frames heard, " +
                     std::to_string(sent) + " sent, " + std::to_string(ignored) + " ignored, " +
                     std::to_string(MalformedTotal()) + " malformed";
  std::string kinds;
  // malformed is indexed by the FrameFault value, and kinds that never occurred are left out: two
  // truncated frames add " (truncated 2)".
  for (int i = 0; i < kFrameFaultKinds; ++i) {
    if (malformed[i] == 0) continue;
    if (!kinds.empty()) kinds += ", ";
    kinds += std::string(FrameFaultName(static_cast<FrameFault>(i))) + " " +
             std::to_string(malformed[i]);
  }
  if (!kinds.empty()) text += " (" + kinds + ")";
  if (unsendable > 0) text += ", " + std::to_string(unsendable) + " not sendable";
  return text;
}

// Raises one counter for each frame: a fault from the KISS layer or from the AX.25 layer counts as
// malformed, another command or frame kind as ignored. Only a UI frame gives a line.
std::optional<std::string> MonitorLineOf(const KissFrame& frame, FrameCounts& counts) {
  if (frame.fault) {
    counts.Count(*frame.fault);
    return std::nullopt;
  }
  // Only command 0 carries received data, so the payload of others is not decoded.
  if (frame.command != 0) {
    ++counts.ignored;
    return std::nullopt;
  }
  const DecodedAx25 decoded = DecodeAx25(frame.payload);
  switch (decoded.kind) {
    case DecodedAx25::Kind::kUi:
      ++counts.ui_frames;
      return MonitorLine(decoded.frame);
    case DecodedAx25::Kind::kOtherKind:
      ++counts.ignored;
      return std::nullopt;
    case DecodedAx25::Kind::kMalformed:
      counts.Count(decoded.fault);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace links
