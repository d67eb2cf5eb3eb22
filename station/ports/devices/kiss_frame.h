// KISS framing and AX.25 UI frames: what a KISS TNC sends and takes, and the text TNC's
// monitor line the rest of the station reads.
//
// A KISS frame on the line:   C0 | type | data (C0 -> DB DC, DB -> DB DD) | C0
//   type: high nibble the TNC's radio port (0 or 1 on a two-port TNC), low nibble the command
//   (0 = a data frame; 1-6 are settings, FF leaves KISS).
// The AX.25 UI frame in a data frame:
//   dest(7) source(7) digi(7)*0..8 | control 03 | PID F0 | info
//   each address: six characters shifted left one bit (blank-padded), then the SSID byte
//   0b HRR SSSS E  (H: command bit on the destination, has-been-repeated on a digipeater;
//   E: set on the last address only).
// As a monitor line:   W3ABC-9>KOVA,WIDE1-1*,WIDE2-1:!3854.12N/07702.45W>
//
// Nothing here trusts a byte from the line: a malformed frame is a kind of result, counted by
// the caller, never a crash.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace links {

inline constexpr unsigned char kFend = 0xC0;
inline constexpr unsigned char kFesc = 0xDB;
inline constexpr unsigned char kTfend = 0xDC;
inline constexpr unsigned char kTfesc = 0xDD;

inline constexpr std::size_t kMaxDigipeaters = 8;
// Destination, source and 8 digipeaters: an address field still open after this is broken.
inline constexpr std::size_t kMaxAddresses = 10;
inline constexpr std::size_t kMaxInfoBytes = 256;
// A KISS frame longer than the longest UI frame (10 addresses, control, PID, 256 info bytes,
// the type byte) is not one.
inline constexpr std::size_t kMaxFrameBytes = 7 * kMaxAddresses + 2 + kMaxInfoBytes + 1;

enum class FrameFault {
  kBadAddress,    // a character that is not A-Z, 0-9 or trailing blanks, or an empty call
  kNoAddressEnd,  // no end-of-address bit within 10 addresses
  kTooLong,       // longer than kMaxFrameBytes, or more than 256 info bytes
  kTruncated,     // ends inside the address field or before the control and PID bytes
  kBadEscape,     // FESC followed by anything but TFEND or TFESC
};
inline constexpr int kFrameFaultKinds = 5;
const char* FrameFaultName(FrameFault fault);

struct Ax25Address {
  std::string call;       // upper case, 1-6 characters
  int ssid = 0;           // 0-15
  bool repeated = false;  // digipeaters: the has-been-repeated bit
};

struct UiFrame {
  Ax25Address destination;
  Ax25Address source;
  std::vector<Ax25Address> digipeaters;  // 0-8
  std::string info;
};

// "W3ABC-9" -> {W3ABC, 9}; nothing when the text is not a callsign AX.25 can carry.
std::optional<Ax25Address> ParseAddress(std::string_view text);
// "W3ABC-9", "KOVA" (no "-0").
std::string AddressText(const Ax25Address& address);

// The frame's bytes (without KISS framing); nothing when an address cannot be encoded, there
// are more than 8 digipeaters or the info is too long.
std::optional<std::string> EncodeUiFrame(const UiFrame& frame);

struct DecodedAx25 {
  enum class Kind { kUi, kOtherKind, kMalformed };
  Kind kind = Kind::kMalformed;
  UiFrame frame;                               // for kUi
  FrameFault fault = FrameFault::kBadAddress;  // for kMalformed
};
// A data frame's payload: a UI frame with PID F0, another kind of frame (ignored), or broken.
DecodedAx25 DecodeAx25(std::string_view bytes);

// The monitor line a text TNC prints for the frame: "*" after the last digipeater whose
// repeated bit is set. The info ends at its first carriage return or line feed: what follows
// could otherwise pass for a line of its own, with any sender's header.
std::string MonitorLine(const UiFrame& frame);
// The reverse, for the stand-in TNC's play files: "SRC>DST,D1,D2*,D3:info" (digipeaters up to
// the starred one repeated). Nothing when the header is not one AX.25 can carry.
std::optional<UiFrame> ParseMonitorLine(std::string_view line);

// A data frame for radio port `port` (0-15), escaped and between FENDs.
std::string KissEncode(std::string_view payload, int port = 0);

struct KissFrame {
  int port = 0;
  int command = 0;
  std::string payload;
  std::optional<FrameFault> fault;  // framing broke (escape, length): the payload is not whole
};

// Cuts KISS frames out of a byte stream that arrives in pieces. Bytes before the first FEND
// and empty frames (FEND FEND) are nothing.
class KissDecoder {
 public:
  // Appends the frames completed by `bytes` to `out`.
  void Feed(std::string_view bytes, std::vector<KissFrame>& out);
  // The link went away: half a frame of the old connection is not the start of a new one.
  void Reset();

 private:
  void Finish(std::vector<KissFrame>& out);

  bool in_frame_ = false;
  bool escape_ = false;
  std::optional<FrameFault> fault_;
  std::string buffer_;
};

// What a KISS link has seen, for the TNC terminal page.
struct FrameCounts {
  long ui_frames = 0;  // handed on as monitor lines
  long ignored = 0;    // other commands or other kinds of AX.25 frame
  long malformed[kFrameFaultKinds] = {};
  long sent = 0;
  long unsendable = 0;  // a line whose MYCALL or UNPROTO path AX.25 cannot carry

  long MalformedTotal() const;
  void Count(FrameFault fault) { ++malformed[static_cast<int>(fault)]; }
  // "KISS: 12 frames heard, 3 sent, 1 ignored, 2 malformed (bad escape 1, truncated 1)".
  std::string Summary() const;
};

// Decodes one KISS frame as the adapter does: a monitor line for a UI frame, counted either way.
std::optional<std::string> MonitorLineOf(const KissFrame& frame, FrameCounts& counts);

}  // namespace links
