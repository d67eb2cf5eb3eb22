// The map editor program: start-up, the map prompt, the main loop with its key dispatch, the
// menus, drawing and the help screens, over one Session (the map and its undo history).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/model/commands.h"
#include "editor/model/digitizer.h"
#include "editor/model/gps_track.h"
#include "editor/model/import.h"
#include "editor/model/session.h"
#include "editor/model/usgs.h"
#include "editor/ui/errors.h"
#include "editor/ui/input_seams.h"
#include "editor/ui/kept_original.h"
#include "editor/ui/map_painter.h"
#include "editor/ui/screen.h"
#include "editor/ui/serial_digitizer.h"
#include "editor/view/projection.h"
#include "mapfile/map_list.h"
#include "platform/display/graphics.h"
#include "platform/files/station_dir.h"

namespace editor {

inline constexpr std::string_view kVersion = "2.8";
inline constexpr std::string_view kDefaultMapList = "MAPLIST.USA";
inline constexpr std::string_view kDefaultMapSearch = "\\MAPS\\*.MAP";

// Undo and redo: Ctrl-Z and Ctrl-Y, which no editor command uses.
inline constexpr char kUndoKey = 26;
inline constexpr char kRedoKey = 25;

struct EditorSettings {
  bool auto_redraw = true;
  bool labels_shown = true;
  bool edit_lock = false;
  bool auto_centre = false;
  bool points_shown = false;
  bool end_points_shown = true;
  bool white_railroads = false;
  double box_dots_per_degree = 0;
};

// What the USGS loader keeps between calls.
struct UsgsSettings {
  std::string path = std::string(kUsgsDefaultPath);
  std::string category;
  double lat_extent = 1, lon_extent = 1;
  bool origin_set = false;
  double origin_lat = 0, origin_lon = 0;
  RankFilter filter{0, 0};
};

class Editor {
 public:
  Editor(Screen& screen, platform::StationDir& files);

  // The serial ports the digitizer can be opened on, and the pointer (none by default).
  void SetSerialPorts(platform::SerialPorts* ports) { serial_ports_ = ports; }
  void SetPointer(PointerDevice* pointer) { pointer_ = pointer; }
  bool DigitizerOpen() const { return digitizer_ != nullptr; }
  const Track& GpsTrack() const { return track_; }
  bool UsgsOverlay() const { return usgs_overlay_; }

  // Start-up and the main loop, until the operator quits. `map_name` (from the command line)
  // is loaded at once, without the opening screens. platform::EndOfScript passes through.
  void Run(const std::string& map_name = {});
  // The main loop alone, on the map loaded; returns when the operator quits.
  void MainLoop();

  // Loads a map by name (placed in the map directory as the prompt places it); false, with the
  // reason shown, when it cannot be used.
  bool Load(const std::string& typed_name);
  // FILES-S with a given name ("" keeps the current one); false when the save failed.
  bool Save(const std::string& typed_name);
  // Dispatches one key as the main loop does; false when the program ends.
  bool Dispatch(std::string key);

  Session& GetSession() { return session_; }
  const Projection& View() const { return view_; }
  const EditorSettings& Settings() const { return settings_; }
  const std::string& FileName() const { return file_name_; }
  // The map file name a typed name stands for.
  std::string MapFileName(const std::string& typed) const;

 private:
  // Start-up and files.
  void AboutScreen(bool from_help);
  void HelpScreen();
  bool MapPrompt();
  void NewMap();
  void DirectoryPage();
  void MapListPage();
  bool AskToSave();
  bool SaveWithPrompt();
  void LimitWarning();
  void Quit(bool& running);

  // Drawing.
  void FullRedraw();
  void RedrawFeature();
  void DrawLabels(bool all);
  void StatusRows();
  void CursorRows();
  void PointRows();
  void ShowMarker();
  void ShowCursor();
  void HideOverlays();
  void Apply(const Outcome& outcome);
  void ColourSwatches();

  // Cursor and view.
  ScreenPoint CursorPixel() const;
  Record CursorDots() const;
  void MoveCursor(double left_px, double up_px);
  void CursorToRecord(int record);
  void Recentre(double lat, double lon);
  void Zoom(double factor);
  void StepRecord(int direction);
  void NextFeature(int direction);
  void FindNearest(int from);
  std::optional<double> AskNumber(const std::string& text);
  double AskCoordinate(const std::string& text, double value);

  // Menus.
  void FilesMenu(bool& running);
  void ChangeMenu();
  void SetupMenu();
  void EditMenu();
  void EditKey(char key);
  void LabelsMenu();
  void TasksMenu();
  void BeginAtCursor(bool with_digitizer);
  bool WaitForDigitizerPoint();
  void DigitizerSetup();
  std::optional<DigitizerReading> SetupReading(const std::string& where);
  void DigitizerClick(const DigitizerState::Click& click);
  void CursorToDegrees(double lat, double lon);

  // Tasks, conversion, import, tracks and USGS data.
  void Borders(bool full);  // full: TASKS-B (reads the list if need be); else F3 and F4
  bool ReadMapListQuietly();
  void TrimTask();
  void ScrunchTask();
  void ConvertTask();
  void ImportTask(ImportMode mode);
  void DrawImported(const ImportResult& result);
  void GpsTask();
  void PlotTrack();
  void UsgsTask(bool load);
  bool UsgsNewMap();
  void DrawUsgsMarks(const std::vector<UsgsMark>& marks);
  void ChangeColour();
  void ReferenceMarker();
  void HotKeyFeature(int colour, const std::string& name);
  void ToggleLock();
  void Undo(bool redo);
  bool ExtendedKey(int scan);
  void PointerEvent(const editor::PointerEvent& event);
  void ReportError(const EditorError& error);

  Screen& screen_;
  platform::StationDir& files_;
  MapPainter painter_;
  Session session_;
  Projection view_;
  EditorSettings settings_;
  platform::SerialPorts* serial_ports_ = nullptr;
  std::unique_ptr<SerialDigitizer> digitizer_;
  std::unique_ptr<platform::SerialPort> setup_port_;  // the port while the set-up runs
  PointerDevice* pointer_ = nullptr;

  std::string file_name_;            // the map file as loaded or last saved
  KeptOriginal original_;            // the file of a mended map, until it is kept
  std::string map_path_ = "MAPS\\";  // the directory part of the last map file name
  std::string map_list_name_ = std::string(kDefaultMapList);
  std::string screen_name_ = "UNKnown";
  std::string last_key_;
  double cursor_lat_ = 0;
  double cursor_lon_ = 0;
  double load_time_s_ = 0;
  bool map_list_read_ = false;
  mapfile::MapList map_list_;
  int scrunch_run_ = 0;
  std::string import_name_;
  std::string import_dir_;  // the directory of the last import file
  Track track_;
  bool track_slow_ = false;
  bool usgs_overlay_ = false;
  UsgsSettings usgs_;
  int selected_label_ = 0;
  int pending_label_move_ = 0;
  double border_threshold_ = 256;

  platform::Capture cursor_sprite_;
  platform::Capture marker_sprite_;
  std::optional<ScreenPoint> cursor_drawn_;
  std::optional<ScreenPoint> marker_drawn_;
};

}  // namespace editor
