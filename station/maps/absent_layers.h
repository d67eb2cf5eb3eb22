// The map layers and the track memory of parts not built yet: the cursor, the overlays, the DF
// plot, the find and first-run prompt, the filter display and the command line draw nothing,
// and no track history is kept. The keys that would use them say they are not built.
#pragma once

#include "station/maps/map_links.h"

namespace station {

class AbsentMapLayers final : public MapLayers {
 public:
  void DrawOverlay() override {}
  void DrawCursor() override {}
  void DrawDfPlot() override {}
  void HookedFind() override {}
  void FirstRunPrompt() override {}
  void TypeFilterDisplay() override {}
  void CommandLine() override {}
};

class NoTrackMemory final : public TrackMemory {
 public:
  double EntriesUsed() override { return 0; }
};

}  // namespace station
