/*
 * Sorts cluster lines by their first six characters and turns spots and user locations into
 * station records. A record is not stored here: it is left in ctx.state, with its list index in
 * ctx.tables, for the caller to store. Spots are checked against the ALL list, filtered by band,
 * placed by grid locator or else by callsign prefix, and then listed. User locations need two
 * packets in order, the first leaving a name in pending_user_ for the second. Columns are counted
 * from 1 throughout.
 */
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
struct ClusterTalk {
  long de = 0;
  long colon = 0;
};
// Both searches return the first match from their start column, 0 if none. Starting at 5 skips the
// " de " at column 3 of "DX de " and "WX de ". In "To ALL de K1ABC: hello" de is 7 and colon is
// 16, nine apart, so it counts as talk.
std::optional<ClusterTalk> FindClusterTalk(std::string_view info) {
  const long de = common::Instr(info, " de ", 5);
  const long colon = common::Instr(info, ": ", 13);
  if (de >= 5 && de <= 10 && colon > 12 && colon - de < 12) return ClusterTalk{de, colon};
  return std::nullopt;
}

// For "To ALL de K1ABC: hello" the addressee is "To ALL", the sender "K1ABC" padded to 9, and the
// field the padded addressee followed by ": hello". Trailing bell characters are dropped first so
// they don't reach the log.
void LogTalk(DecodeContext& ctx, std::string_view info, const ClusterTalk& talk) {
  std::string_view text = info;
  while (!text.empty() && text.back() == '\a') text.remove_suffix(1);
  const std::string addressee(common::Left(text, talk.de - 1));
  const std::string sender = common::PadRight(
      common::Left(common::Mid(text, talk.de + 4, talk.colon - talk.de - 4), 9), 9);
  const std::string field = common::PadRight(common::Left(addressee, 9), 9) +
                            std::string(common::MidFrom(text, talk.colon));
  HandTo(ctx, "DX talk", ctx.links.cluster_talk,
         [&](ClusterTalkLog& log) { log.LogClusterTalk(sender, addressee, field); });
}

// The ranges overlap on purpose of the limits: a frequency between 26 and 30 MHz passes both
// filters.
bool PassesBandFilter(double filter, double mhz) {
  if (filter == 1) return mhz < 30;
  if (filter == 2) return mhz > 26;
  return true;
}

// Entries count from 1, and the clamp keeps a bad count inside the array. The whole text is
// compared, so the same spot with another time or comment is a new one; the caller must pass it
// already trimmed on the right.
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
  // The text is always 8 characters: FM18 gives "[FM18] /", while FM18AB gives "[FM18AB] /" cut to
  // "[FM18AB]".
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

// The station's P-List entry, found or added; a callsign from the air never stands for the
// own station (entry 0). -1 when the list had no room.
int StationEntry(DecodeContext& ctx, const std::string& call) {
  if (common::Trim(call).empty()) return -1;
  Tables& t = ctx.tables;
  int index = FindStationFromPacket(t, call, false);
  if (index < 0) index = AddStation(t, call, ctx.clock.received_time, ctx.state.label);
  return index >= 1 ? index : -1;
}

// There is one slot for the record, so a second call before it is stored would replace the first.
// A packet is either a location line or a spot, which keeps it to one call at most.
void StoreRecord(DecodeContext& ctx, int index, std::string_view record) {
  ctx.tables.current_plist = index;
  ctx.state.work_record = Record80(record);
  ctx.state.store_request = true;
}

void StoreSpotStation(DecodeContext& ctx, const std::string& dx_call, const SpotPlace& place,
                      std::string_view spot) {
  const int index = StationEntry(ctx, dx_call);
  if (index < 0) return;
  // The call is padded to 9 and the type text is 8 characters whether it came from a grid or a
  // prefix, so the position starts in the same column either way.
  StoreRecord(ctx, index,
              dx_call + " " + ctx.clock.received_time + " " + place.type_text + place.position +
                  place.symbol + common::PadRight(common::Mid(spot, 40, 36), 36));
}

// The spot's frequency as the Morse announcement says it: the kHz with its decimal point at
// column 23 or 22, or with an "R" for the point at column 20.
std::string SpokenFrequency(std::string_view spot) {
  // For 14025.0 in columns 18-24 the point is at 23 and the result is " 14025", whose blank
  // separates it from the " AT" before it. For 144.200 starting at column 17 the point is at 20
  // and the result is "144R200".
  const long point = common::Instr(spot, ".", 18);
  if (point == 23) return std::string(common::Mid(spot, 17, 6));
  if (point == 22) return std::string(common::Mid(spot, 17, 5));
  if (point == 20) {
    return std::string(common::Mid(spot, 17, 3)) + "R" + std::string(common::Mid(spot, 21, 3));
  }
  return std::string(common::TrimRight(common::Mid(spot, 17, 8)));
}

void AnnounceSpot(DecodeContext& ctx, std::string_view spot) {
  if (!ctx.settings.cw_identification) return;
  std::string text(common::Mid(spot, 27, 6));
  if (ctx.settings.dx_frequency_display) text += " AT" + SpokenFrequency(spot);
  HandTo(ctx, report_kind::kMorse, ctx.links.morse,
         [&](MorseSender& sender) { sender.Announce(text); });
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The spot is shown as it comes, two rows above the bottom (the ALL page, which would show it
// where it will be listed, is not built yet); on the 25-row screen it is boxed in red.
void ShowSpot(DecodeContext& ctx, std::string_view spot) {
  if (ctx.tables.all_count >= kMaxEntries + 1) return;
  const int row = ctx.screen_state.rows - 2;
  ctx.screen.ShowAt(row, 1, spot, row == 23 ? 12 : 0);
}

}  // namespace

// In "Location:      42 21 N 071 03 W" the latitude is read at columns 16 and 19, and s is the
// blank at 21. The N is at s + 1, the longitude at s + 3 and s + 7, and s2, the blank at 30, leads
// to the W.
std::optional<ClusterLocation> ReadClusterLocation(std::string_view info) {
  const long s = common::Instr(info, " ", 19);
  if (s == 0) return std::nullopt;
  const long s2 = common::Instr(info, " ", s + 7);
  if (s2 == 0) return std::nullopt;
  const std::string_view lat_deg = common::Mid(info, 16, 2), lat_min = common::Mid(info, 19, 2);
  const std::string_view lon_deg = common::Mid(info, s + 3, 3),
                         lon_min = common::Mid(info, s + 7, 2);
  const char north_south = common::CharAt(info, s + 1);
  const char east_west = common::CharAt(info, s2 + 1);
  if (!AllDigits(lat_deg) || !AllDigits(lat_min) || !AllDigits(lon_deg) || !AllDigits(lon_min))
    return std::nullopt;
  if ((north_south != 'N' && north_south != 'S') || (east_west != 'E' && east_west != 'W'))
    return std::nullopt;
  if (common::ParseNumber(lat_deg) > 90 || common::ParseNumber(lon_deg) > 180 ||
      common::ParseNumber(lat_min) >= 60 || common::ParseNumber(lon_min) >= 60)
    return std::nullopt;
  return ClusterLocation{std::string(lat_deg) + std::string(lat_min) + ".  " + north_south,
                         std::string(lon_deg) + std::string(lon_min) + ".  " + east_west};
}

std::string DxSpots::PrefixPosition(DecodeContext& ctx, std::string_view key) {
  if (files_ == nullptr) return {};
  if (!prefixes_) {
    const std::optional<std::string> text = files_->ReadFile(kDxPrefixFile);
    if (!text) ctx.screen.ShowAt(1, 52, std::string(kDxPrefixFile) + "-NotFound", 0);
    // A file that can't be read is kept as an empty table, so the notice appears once and the file
    // is not tried again until UsePrefixFiles resets the table.
    prefixes_ = text ? ParseDxPrefixes(*text) : std::vector<DxPrefixEntry>{};
  }
  return DxPrefixPosition(*prefixes_, key, random_);
}

// The name starts in column 16 and runs to the next blank or the end of the line. A new name
// replaces one still waiting, and an empty one cancels it.
void DxSpots::UserLine(std::string_view info) {
  const long blank = common::Instr(info, " ", 17);
  const std::string user(
      common::Trim(blank > 0 ? common::Mid(info, 16, blank - 16) : common::MidFrom(info, 16)));
  pending_user_ = user.empty() ? std::string(kNoClusterUser) : user;
}

void DxSpots::LocationLine(DecodeContext& ctx, std::string_view info) {
  if (pending_user_ == kNoClusterUser) return;
  const std::optional<ClusterLocation> place = ReadClusterLocation(info);
  // The name stays pending after an unreadable line, so a later location line can still place the
  // user.
  if (!place) {
    CountReport(ctx, "DX user", false);
    return;
  }
  const std::string call = common::PadRight(common::Left(pending_user_, 9), 9);
  // Cleared before the list is searched, so the name is used up even when the list has no room.
  pending_user_ = kNoClusterUser;
  const int index = StationEntry(ctx, call);
  if (index < 0) return;
  // This follows the spot record's layout: "*DXbase/" has the 8 characters of a type text, the two
  // coordinates with their slash take 18, and "?" stands where the symbol goes.
  StoreRecord(ctx, index,
              call + " " + ctx.clock.received_time + " *DXbase/" + place->latitude + "/" +
                  place->longitude + "? From Cluster Database");
  CountReport(ctx, "DX user", true);
}

bool DxSpots::TakeListing(DecodeContext& ctx, std::string_view line) {
  if (!ctx.settings.dx_mode || common::CharAt(line, 37) != '-' || common::Mid(line, 23, 2) != "  ")
    return false;
  AddDxMessage(ctx.tables, Record80(common::Left(line, 80)));
  return true;
}

void DxSpots::Spot(DecodeContext& ctx, PacketHeader& h) {
  const std::string_view info = h.Info();
  // Logging talk does not end the handling: a "To ALL de ..." line is logged and then also treated
  // as an announcement.
  if (const std::optional<ClusterTalk> talk = FindClusterTalk(info)) LogTalk(ctx, info, *talk);
  const DxKind kind = KindOf(info);
  if (kind == DxKind::kUser) UserLine(info);
  if (kind == DxKind::kLocation) LocationLine(ctx, info);
  if (kind != DxKind::kSpot && kind != DxKind::kAnnouncement) return;

  Tables& t = ctx.tables;
  ctx.state.beacon_candidate = false;
  const std::string spot(common::TrimRight(common::Left(info, 75)));
  // The label is set before AddLatest because that call takes it; a sender already listed leaves
  // the label as it was.
  if (FindLatest(t, h.sender) < 0) {
    ctx.state.label = "DX";
    AddLatest(t, h.sender, ctx.clock.received_time, ctx.state.label);
  }
  // A repeated spot stops here, so it is not shown, announced or placed a second time.
  if (kind == DxKind::kAnnouncement || AlreadyListed(t, spot)) return;

  // Columns 17-19 hold the whole MHz of a frequency in kHz: 14025.0 reads as " 14", 144200.0 as
  // "144".
  if (PassesBandFilter(ctx.settings.dx_band_filter,
                       common::ParseNumber(common::Mid(spot, 17, 3)))) {
    ShowSpot(ctx, spot);
    const std::string dx_call = common::PadRight(common::Mid(spot, 27, 9), 9);
    SpotPlace place = GridPlace(ctx, spot, dx_call);
    // Without a grid position the prefix table is tried and "*ByCall/" replaces any bracketed text
    // GridPlace left, while its symbol is kept. The Morse announcement is made only here because
    // GridPlace has already handed ParseGdSq its own Morse callback.
    if (place.position.empty()) {
      place.position = PrefixPosition(ctx, DxPrefixKey(common::TrimRight(dx_call)));
      AnnounceSpot(ctx, spot);
      place.type_text = "*ByCall/";
      CountReport(ctx, "DX prefix", !place.position.empty());
    }
    if (!place.position.empty()) StoreSpotStation(ctx, dx_call, place, spot);
  }
  AddAllLine(t, Record80(spot));
}

// An exchange sort over entries 1 to count: after each outer pass the greatest remaining text is
// at i. Equal texts are not swapped, and a count of 0 or 1 leaves the list alone.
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
