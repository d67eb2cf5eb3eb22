/*
 * Sorts the command line into platform settings and arguments meant for the program. Each argument
 * is tried in turn as a plain flag, a non-option, a platform option with a value, and finally an
 * option the program declared. Values are checked here where their form is known, so a bad one
 * stops the parse with a message before anything is built. When an option is repeated, the later
 * value replaces the earlier one.
 */
#include "platform/app/options.h"

#include <cctype>
#include <string_view>

#include "platform/clock/clock.h"

namespace platform {
namespace {

// "COM1" from "com1", "COM1:" ...; empty when it is not COM1-COM4.
std::string ComName(std::string_view s) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  std::string up;
  for (const char c : s) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!up.empty() && up.back() == ':') up.pop_back();
  // Exactly four characters are required: "com1:" loses its colon and passes as "COM1", while
  // "COM5" and "COM10" give an empty string.
  if (up.size() == 4 && up.compare(0, 3, "COM") == 0 && up[3] >= '1' && up[3] <= '4') return up;
  return {};
}

// Matches whole names exactly, including case and leading dashes.
bool Among(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error,
                                    const ProgramOptions& program) {
  Options o;
  if (argc > 0 && argv[0] != nullptr) {
    // "/usr/bin/kova" becomes "kova"; a name without a slash is kept whole.
    const std::string path = argv[0];
    const std::size_t slash = path.find_last_of('/');
    o.program = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  // Keep this list in step with the chain of branches below: a name listed here without a branch
  // would be accepted and its value silently dropped.
  static const char* const kWithValue[] = {"--dir",   "--video", "--keys",  "--snapshot",
                                           "--clock", "--port",  "--fonts", "--clock-start"};
  for (int i = 1; i < argc; ++i) {
    // A null entry is treated as an empty argument, which then goes to the program's arguments.
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--version") {
      o.version = true;
      continue;
    }
    if (arg == "--verbose") {
      o.verbose = true;
      continue;
    }
    // This test must come before option matching, or a lone "-" would be refused as an unknown
    // option.
    if (arg.empty() || arg[0] != '-' || arg == "-") {
      o.rest.push_back(arg);  // a switch, a file or map name, "-" for standard input
      continue;
    }
    std::string name = arg, value;
    bool has_value = false;
    // Only the first "=" splits, and only after a double dash. "--port=COM1=/dev/ttyUSB0" gives
    // the name "--port" and the value "COM1=/dev/ttyUSB0".
    if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      has_value = true;
    }
    bool ours = false;
    for (const char* known : kWithValue) ours = ours || name == known;
    if (!ours) {
      // Flags are compared with the whole argument, so "--decode=x" does not match a declared flag
      // "--decode".
      if (Among(program.flags, arg)) {
        o.rest.push_back(arg);
        continue;
      }
      if (!Among(program.with_value, name)) {
        error = "unknown option " + arg;
        return std::nullopt;
      }
      if (!has_value) {
        if (i + 1 >= argc || argv[i + 1] == nullptr) {
          error = name + " needs a value";
          return std::nullopt;
        }
        // Moves the index past the value so the loop does not read it again as an argument. The
        // value is taken as it stands, even if it begins with a dash.
        value = argv[++i];
      }
      // Pushed as two entries whichever form was typed, so the program needs to handle only one.
      o.rest.push_back(name);
      o.rest.push_back(value);
      continue;
    }
    if (!has_value) {
      if (i + 1 >= argc || argv[i + 1] == nullptr) {
        error = name + " needs a value";
        return std::nullopt;
      }
      value = argv[++i];
    }
    if (name == "--dir") {
      // "--dir=" passes the value check above with an empty value, so it is caught here.
      if (value.empty()) {
        error = "--dir needs a directory";
        return std::nullopt;
      }
      o.dir = value;
      o.dir_given = true;
    } else if (name == "--video") {
      if (value != "sdl" && value != "headless") {
        error = "--video must be sdl or headless, not \"" + value + "\"";
        return std::nullopt;
      }
      o.video = value;
    } else if (name == "--keys") {
      o.keys = value;
    } else if (name == "--snapshot") {
      o.snapshot = value;
    } else if (name == "--clock") {
      if (value != "real" && value != "virtual") {
        error = "--clock must be real or virtual, not \"" + value + "\"";
        return std::nullopt;
      }
      o.clock = value;
    } else if (name == "--clock-start") {
      // Parsed only to refuse bad text early; the text itself is kept and MakePlatform parses it
      // again.
      if (!ParseDateTime(value)) {
        error = "--clock-start needs \"YYYY-MM-DD HH:MM:SS\", not \"" + value + "\"";
        return std::nullopt;
      }
      o.clock_start = value;
    } else if (name == "--port") {
      const std::size_t eq = value.find('=');
      const std::string com = eq == std::string::npos ? "" : ComName(value.substr(0, eq));
      // The empty name is tested first, which also covers a missing "=", where eq + 1 would wrap
      // to zero. In "COM1=" eq is 4 and the size 5, so the empty device is refused.
      if (com.empty() || eq + 1 >= value.size()) {
        error = "--port needs COMn=DEVICE (n 1-4), not \"" + value + "\"";
        return std::nullopt;
      }
      // Keyed by the normalized name, so "com1=" and "COM1:=" set the same port and the last one
      // wins.
      o.ports[com] = value.substr(eq + 1);
    } else if (name == "--fonts") {
      o.fonts_dir = value;
    }
  }
  return o;
}

// The text is fixed apart from the program name, so a new option or default has to be added here
// by hand.
std::string OptionsHelp(const std::string& program) {
  return "Usage: " + program +
         " [options] [program arguments]\n"
         "  --dir DIR            station directory (default: the current directory)\n"
         "  --video sdl|headless window or in-memory screen (default: sdl when a display is "
         "available)\n"
         "  --keys FILE          take the keys from a script (type/key/mouse/wait/snapshot "
         "lines);\n"
         "                       the program ends when the script runs out\n"
         "  --snapshot FILE.png  write the visible screen when the program ends\n"
         "  --clock real|virtual the program's clock (default: virtual when headless)\n"
         "  --clock-start \"YYYY-MM-DD HH:MM:SS\"  where the clock starts\n"
         "  --port COMn=DEVICE   serial device for COMn: a path such as /dev/ttyUSB0, "
         "tcp:HOST:PORT,\n"
         "                       gpsd:[HOST[:PORT]] (the gpsd daemon's NMEA),\n"
         "                       or another scheme the program offers (repeatable)\n"
         "  --fonts DIR          folder of the cp865/cp850 8x14 and 8x8 PSF fonts\n"
         "  --verbose            show the window and sound libraries' own messages too\n"
         "  --help, --version\n"
         "A value may follow its option or an \"=\" (--dir DIR, --dir=DIR).\n"
         "Settings in PLATFORM.INI at the top of the station directory: COM1=DEVICE .. "
         "COM4=DEVICE,\n"
         "FONT14=FILE, FONT8=FILE; --port and --fonts override them.\n";
}

}  // namespace platform
