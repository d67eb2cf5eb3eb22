// Stand-ins for capabilities that are not built yet. Each says so on the status row the first
// time it is asked for ("Weather station input is not built yet") instead of doing nothing in
// silence, so an operator who configured the device knows why nothing happens.
#pragma once

#include <set>
#include <string>

#include "station/core/links/command_links.h"
#include "station/core/links/station_links.h"
#include "station/core/screen/screen.h"
#include "station/maps/map_links.h"

namespace station {

// Shows "<entry> is not built yet" once per entry and run.
class NotBuiltNotice {
 public:
  explicit NotBuiltNotice(Screen& screen) : screen_(screen) {}
  void Show(const std::string& entry);
  bool Shown(const std::string& entry) const { return shown_.count(entry) != 0; }

 private:
  Screen& screen_;
  std::set<std::string> shown_;
};

class NotBuiltWeather final : public WeatherReader {
 public:
  explicit NotBuiltWeather(NotBuiltNotice& notice) : notice_(notice) {}
  void ReadWeather() override;
  void WeatherFollowUp() override {}  // the reading already said it

 private:
  NotBuiltNotice& notice_;
};

class NotBuiltBackup final : public BackupStore {
 public:
  explicit NotBuiltBackup(NotBuiltNotice& notice) : notice_(notice) {}
  void LoadBackup(const std::string&) override;
  bool SaveOnQuit() override;  // true: the quit goes on

 private:
  NotBuiltNotice& notice_;
};

// Mouse commands: a pressed button says they are not built; the pointer alone does nothing.
class NotBuiltMouse final : public MouseKeys {
 public:
  explicit NotBuiltMouse(NotBuiltNotice& notice) : notice_(notice) {}
  std::string MouseToKey(const platform::MouseState& mouse) override;

 private:
  NotBuiltNotice& notice_;
};

// The maps cannot go on (no map list, no maps at all). The maps have shown why; the station
// runs on without a map, so that a new station can still reach SETUP to save its answers, the
// TNC terminal and the rest of the keys, as it always has.
class RunOnWithoutMaps final : public ProgramEnd {
 public:
  void EndProgram(const std::string&) override {}
};

}  // namespace station
