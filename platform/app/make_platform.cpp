/*
 * Turns parsed options and PLATFORM.INI into a ready platform, either around a window or wholly in
 * memory. The station directory is opened first because the settings are read from it, and they
 * then steer the fonts, serial ports and window size. The clock is created and set before the
 * random seed, serial ports, sound and keyboard that draw on it. A required step that fails leaves
 * a message in the error text and returns null, which releases the half-built platform.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/app/host_platform.h"
#include "platform/app/platform_ini.h"
#include "platform/app/screen_backends.h"
#include "platform/clock/real/real_clock.h"
#include "platform/clock/virtual/virtual_clock.h"
#include "platform/display/console_fonts.h"
#include "platform/display/headless/memory_display.h"
#include "platform/keyboard/headless/scripted_keyboard.h"
#include "platform/mouse/headless/headless_mouse.h"
#include "platform/random/seeded_random.h"
#include "platform/serial/posix/posix_serial_port.h"
#include "platform/sound/headless/recording_sound.h"
#include "platform/wait/posix/poll_waiter.h"

namespace platform {
namespace {

// A variable that is set but empty counts as no display, so DISPLAY="" alone gives false.
bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// Reads the path as the host sees it, not relative to the station directory, and in binary mode so
// line ends arrive unchanged. Nothing is returned when the file cannot be opened, while an empty
// file gives an empty string.
std::optional<std::string> ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A font path from PLATFORM.INI: relative ones are in the station directory.
std::string FontPath(const StationDir& dir, const std::string& name) {
  // An empty name passes through as "no font chosen", and an absolute path is used as written.
  if (name.empty() || name.front() == '/') return name;
  const auto p = dir.Resolve(name);
  return p ? p->string() : name;
}

// The feed passcode is a secret: a PLATFORM.INI that holds one is kept readable by its owner
// only, as other programs keep their credentials.
void KeepPasscodePrivate(const StationDir& dir) {
  const auto path = dir.Resolve("PLATFORM.INI");
  if (!path) return;
  namespace fs = std::filesystem;
  // The error_code overloads keep a file system failure from throwing, so a permission problem
  // never stops the start.
  std::error_code ec;
  const fs::perms others = fs::perms::group_all | fs::perms::others_all;
  const fs::perms now = fs::status(*path, ec).permissions();
  // Stops quietly when group and others already have no rights, so the message below appears only
  // when a change was attempted. With mode 0644 the group and other read bits overlap the mask,
  // and removing the mask leaves 0600.
  if (ec || (now & others) == fs::perms::none) return;
  fs::permissions(*path, others, fs::perm_options::remove, ec);
  std::cerr << "PLATFORM.INI holds the feed passcode: "
            << (ec ? "could not make it private (" + ec.message() + ")"
                   : std::string("now readable by its owner only"))
            << "\n";
}

}  // namespace

std::unique_ptr<Platform> MakePlatform(const Options& options, std::string& error) {
  std::string video = options.video;
  // Without --video a window needs both a display and a build that has the window backend;
  // otherwise the choice falls back to headless. An explicit sdl is not downgraded: with no
  // display it is refused below.
  if (video.empty()) video = DisplayAvailable() && WindowBackendBuilt() ? "sdl" : "headless";
  if (video == "sdl" && !DisplayAvailable()) {
    error = "no display for the window (DISPLAY is not set); use --video headless";
    return nullptr;
  }
  auto p = std::make_unique<HostPlatform>();
  p->headless = video == "headless";
  p->files = std::make_unique<StationDir>(options.dir);
  // What a killed save left behind; nothing writes before this point.
  p->files->RemoveStaleTemporaries();

  PlatformIni ini;
  if (const auto text = p->files->ReadFile("PLATFORM.INI")) {
    ini = ParsePlatformIni(*text);
    for (const std::string& w : ini.warnings) std::cerr << "PLATFORM.INI " << w << "\n";
  }
  p->feed_passcode = ini.passcode;
  // Runs only when a passcode was really read, so a settings file without one keeps its
  // permissions.
  if (!ini.passcode.empty()) KeepPasscodePrivate(*p->files);

  FontSettings fonts;
  // --fonts replaces both font settings at once: FONT14 and FONT8 are then not passed on at all.
  if (options.fonts_dir.empty()) {
    fonts.font14 = FontPath(*p->files, ini.font14);
    fonts.font8 = FontPath(*p->files, ini.font8);
  } else {
    fonts.fonts_dir = options.fonts_dir;
  }
  p->font14 = std::make_unique<Font>();
  p->font8 = std::make_unique<Font>();
  if (!LoadScreenFonts(fonts, *p->font14, *p->font8, error)) return nullptr;
  p->graphics = std::make_unique<Graphics>(p->framebuffer);
  p->text = std::make_unique<TextGrid>(*p->graphics, *p->font14, *p->font8);

  // Without --clock the clock follows the screen: virtual when headless, real with a window. An
  // explicit choice can cross them, such as a real clock on a headless screen.
  const bool virtual_clock = options.clock.empty() ? p->headless : options.clock == "virtual";
  if (virtual_clock) {
    p->clock = std::make_unique<VirtualClock>();
  } else {
    p->clock = std::make_unique<RealClock>();
  }
  if (!options.clock_start.empty()) {
    const auto start = ParseDateTime(options.clock_start);
    if (!start) {
      error = "--clock-start needs \"YYYY-MM-DD HH:MM:SS\"";
      return nullptr;
    }
    p->clock->Set(*start);
  }
  // Seeded after --clock-start has been applied, so the chosen start time, not the host's, feeds
  // the random sequence.
  p->random = std::make_unique<SeededRandom>(p->clock->SecondsSinceMidnight());

  auto devices = std::make_unique<DeviceSerialPorts>(*p->clock);
  for (const auto& [com, device] : ini.ports) {
    devices->SetDevice(com, device, NameOrigin::kStationFile);
  }
  // Applied after the PLATFORM.INI entries so that the command line wins for the same port. These
  // calls leave out the origin, while the ones above mark the device as named by the station's
  // file.
  for (const auto& [com, device] : options.ports) devices->SetDevice(com, device);
  // A tty or a network server is a device, not a file of the station: any origin may name it.
  devices->SetPathFactory([](const std::string& com, const std::string& path, NameOrigin,
                             const SerialSettings& settings, Clock& clock, std::string& why) {
    return OpenTtySerial(com, path, settings, clock, why);
  });
  devices->AddScheme("tcp", [](const std::string& com, const std::string& host_port, NameOrigin,
                               const SerialSettings& settings, Clock& clock, std::string& why) {
    return OpenTcpSerial(com, host_port, settings, clock, why);
  });
  devices->AddScheme("gpsd", [](const std::string& com, const std::string& host_port, NameOrigin,
                                const SerialSettings& settings, Clock& clock, std::string& why) {
    return OpenGpsdSerial(com, host_port, settings, clock, why);
  });
  // Taken before the move, which empties the local pointer; AddSerialScheme works through this one
  // later.
  p->devices = devices.get();
  p->serial = std::move(devices);

  // Stays null under a window; the mouse hook below uses that to tell the two cases apart.
  HeadlessMouse* headless_mouse = nullptr;
  std::shared_ptr<WindowEvents> window_events;
  if (p->headless) {
    p->display = std::make_unique<MemoryDisplay>();
    auto mouse = std::make_unique<HeadlessMouse>();
    headless_mouse = mouse.get();
    p->mouse = std::move(mouse);
    p->sound = std::make_unique<RecordingSound>(*p->clock);
  } else {
    // A size that is not positive means none was set, and each side falls back on its own to 960
    // or 720.
    const int width = ini.window_width > 0 ? ini.window_width : 960;
    const int height = ini.window_height > 0 ? ini.window_height : 720;
    auto window = MakeWindowBackends(options.program.empty() ? "kova" : options.program, width,
                                     height, *p->clock, options.verbose, error);
    // Remembered as the starting size, so that KeepWindowSize writes PLATFORM.INI only when the
    // size kept at the end differs.
    p->window_width = width;
    p->window_height = height;
    if (!window) return nullptr;
    p->display = std::move(window->display);
    p->mouse = std::move(window->mouse);
    p->sound = std::move(window->sound);
    p->keyboard = std::move(window->keyboard);
    window_events = std::move(window->events);
  }

  // A headless platform has no other source of keys, so it gets a scripted keyboard even without
  // --keys. Its script is then empty, and the final argument makes running out of keys end the
  // program.
  if (!options.keys.empty() || p->headless) {
    std::vector<ScriptStep> steps;
    if (!options.keys.empty()) {
      const auto text = ReadHostFile(options.keys);
      if (!text) {
        error = "cannot read the keys script " + options.keys;
        return nullptr;
      }
      std::string why;
      auto parsed = ParseKeyScript(*text, why);
      if (!parsed) {
        error = options.keys + ": " + why;
        return nullptr;
      }
      steps = std::move(*parsed);
    }
    Platform* raw = p.get();
    ScriptedKeyboard::Hooks hooks;
    // The in-memory mouse takes position and buttons together. The window's mouse is only moved,
    // and the script's button state is not passed on.
    hooks.mouse = [raw, headless_mouse](int x, int y, int buttons) {
      if (headless_mouse != nullptr) {
        headless_mouse->SetState(x, y, buttons);
      } else {
        raw->mouse->SetPosition(x, y);
      }
    };
    hooks.snapshot = [raw](const std::string& file) {
      std::string why;
      if (!raw->Snapshot(file, why)) std::cerr << why << "\n";
    };
    // Under a window each scripted read also shows the page, so the picture keeps up with the
    // script.
    if (!p->headless) hooks.each_read = [raw] { raw->Present(); };
    // Under a window the script's keys replace the window's; the window still shows.
    p->keyboard =
        std::make_unique<ScriptedKeyboard>(*p->clock, std::move(steps), std::move(hooks), true);
  }
  // On the real clock the loop sleeps on its input between passes; the virtual clock keeps
  // stepping as it always has.
  if (!virtual_clock) p->waiter = std::make_unique<PollWaiter>(std::move(window_events));
  p->snapshot_at_end = options.snapshot;
  p->Present();  // the window knows its picture from the start
  return p;
}

}  // namespace platform
