// The list pages: POSITS (and its selected-types form), LATEST, HEARD LOG, DIGIPEATERS USED,
// the DX message list and ALL. Each prints its table almost as stored, sixteen entries at a
// time, in the frame every list page shares, and places the list ring above its first entry.
// A line that changes while its page is shown is written again in place; otherwise its text
// goes to the status row.
#pragma once

#include <string>
#include <string_view>

#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/core/state/screen_state.h"
#include "station/core/state/settings.h"
#include "station/decode/decode_links.h"
#include "station/maps/map_links.h"
#include "station/messages/messages_state.h"
#include "station/pages/pages_state.h"
#include "station/tables/tables_data.h"

namespace station {

struct PagesEnv {
  PagesState& pages;
  Tables& tables;
  const Settings& settings;
  ScreenState& screen;
  const MessageState& messages;  // the messages block below the entries
};

// The page a page name stands for: 'P' POSITS, 'J' POSITS-J, 'L' LSL, 'H' LSH, 'D' LSD or
// DXmsgs, 'A' ALL; ' ' for any other screen.
char PageLetter(std::string_view page_name);

class ListPageDrawer final : public StationUpdateListener, public StationPages {
 public:
  // Everything given must outlive the drawer.
  ListPageDrawer(PagesEnv env, Screen& screen, TrackMemory& tracks);

  // Draws the page of a display key ('P', 'J', 'L', 'H', 'D', 'A'); false for other letters.
  bool Draw(char letter);
  // The window of the list page on screen; nullptr on any other screen.
  PageWindow* WindowOnScreen();
  // The in-place refresh of a table line (" Bcn" LATEST, " Pos" P-List).
  void RefreshLine(std::string_view tag, int index, std::string_view line);
  // The list ring in a colour (14 drawn, 0 erased) at its place.
  void DrawRing(int colour);
  // Writes a P-List entry's line again on the POSITS page (after its options changed it).
  void RewritePositsRow(int index);
  double RowHeight() const { return screen_.Px().h; }

  // --- StationUpdateListener: the POSITS line of an updated station ---
  void StationUpdated(const StationUpdateEvent& event) override;
  // --- StationPages: what the decoder stored ---
  void LatestEntryChanged(DecodeContext& ctx, int latest_index) override;

 private:
  void Frame(std::string_view name);
  void ListPrompt(std::string_view text, int box_colour);
  void PlaceRing(double x);
  // Fits the page's window to the list's `count` entries and prints the page number.
  void ShowWindow(PageWindow& window, int count);
  void DrawPosits();
  void DrawSelectedTypes();
  void DrawLatest();
  void DrawHeard();
  void DrawDigis();
  void DrawDxMessages();
  void DrawAll();
  bool RowFree(int row) const;

  PagesEnv env_;
  Screen& screen_;
  TrackMemory& tracks_;
};

}  // namespace station
