// Everything a program gets from the machine, built once in main and passed by reference.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/app/options.h"
#include "platform/clock/clock.h"
#include "platform/display/display.h"
#include "platform/display/font.h"
#include "platform/display/framebuffer.h"
#include "platform/display/graphics.h"
#include "platform/display/text_grid.h"
#include "platform/files/station_dir.h"
#include "platform/keyboard/keyboard.h"
#include "platform/mouse/mouse.h"
#include "platform/random/random.h"
#include "platform/serial/serial_port.h"
#include "platform/sound/sound.h"
#include "platform/wait/waiter.h"

namespace platform {

// A serial device type a program adds beside the real ones, e.g. "sim:" for the stand-in TNC.
// `device` is the text after the scheme's colon, as written; file names in it are the factory's
// to resolve (through the program's Platform::files, which the factory can capture).
// `origin` says who named the device: a device from the station's PLATFORM.INI keeps its file
// names inside the station directory.
using SerialDeviceFactory = std::function<std::unique_ptr<SerialPort>(
    const std::string& com_name, const std::string& device, NameOrigin origin,
    const SerialSettings& settings, Clock& clock, std::string& error)>;

class Platform {
 public:
  virtual ~Platform() = default;

  Framebuffer framebuffer{350, 2};
  std::unique_ptr<Graphics> graphics;
  std::unique_ptr<TextGrid> text;
  std::unique_ptr<Font> font14;
  std::unique_ptr<Font> font8;
  std::unique_ptr<Display> display;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Mouse> mouse;
  std::unique_ptr<SerialPorts> serial;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Sound> sound;
  std::unique_ptr<Random> random;
  std::unique_ptr<StationDir> files;
  // The wait between main-loop passes on a real clock; none on a virtual clock, whose
  // BetweenPasses steps it instead (tests and scripted runs keep their timing).
  std::unique_ptr<Waiter> waiter;
  bool headless = false;
  // The feed server passcode from PLATFORM.INI (empty: none, receive only). Never shown.
  std::string feed_passcode;

  // Shows the visible page now.
  void Present();
  // Shows the visible page when it was drawn on (or another page chosen) since it was last
  // shown; otherwise asks the display nothing.
  void PresentChanges();
  // True when WaitForInput sleeps until input or a due time (there is a waiter).
  bool WaitsForInput() const { return waiter != nullptr; }
  // Between two passes: sleeps until input comes (a key, the mouse, the window, a byte on a
  // descriptor of `wake`), the keyboard's next scripted key, or `wake`'s due time. Without a
  // waiter the clock's BetweenPasses.
  void WaitForInput(Wakeups wake);
  int VisiblePage() const { return visible_page_; }
  // Switches the page shown (and shows it).
  void SetVisiblePage(int page);
  // Writes the visible page as a PNG.
  bool Snapshot(const std::string& path, std::string& error) const;

  // Where --snapshot asked for the last screen; Finish writes it.
  std::string snapshot_at_end;
  // Called once when the program ends (also after EndOfScript): shows the last screen and
  // writes the --snapshot file. False with `error` when the file cannot be written.
  bool Finish(std::string& error);
  void KeepWindowSize();

  // The window size the program started with (from PLATFORM.INI); Finish keeps a changed one.
  int window_width = 0;
  int window_height = 0;

  // Adds a serial device scheme ("sim") that --port COMn=sim:... names.
  virtual void AddSerialScheme(const std::string& scheme, SerialDeviceFactory factory) = 0;

 private:
  int visible_page_ = 0;
  std::uint64_t shown_version_ = 0;
  int shown_page_ = -1;
};

// Builds the platform the options ask for (SDL window or headless, real or virtual clock,
// scripted keys, port mapping). On failure returns nothing with a message in `error`, e.g. a
// missing font naming the file and the package that ships it.
// Lives in kova_platform_app (it links the SDL backend when the build has it); tests build a
// headless platform with MakeHeadlessPlatform (platform/app/headless_platform.h) instead.
std::unique_ptr<Platform> MakePlatform(const Options& options, std::string& error);

}  // namespace platform
