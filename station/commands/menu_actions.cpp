// What the entries of SETUP, INPUTS, OPERATIONS, JUST and CONTROLS do once chosen.
#include <cmath>

#include "common/number_text.h"
#include "station/commands/dispatcher.h"
#include "station/core/config/config_dialogues.h"
#include "station/core/state/errors.h"

namespace station::commands {

// Returns true when the command belongs to SETUP, even if the operator gave no answer or nothing
// changed; false means only that it is no command of this group. The other Run...Command methods
// below keep the same rule.
bool CommandDispatcher::RunSetupCommand(Command command) {
  Settings& s = env_.settings;
  switch (command) {
    case Command::kFormatsMenu:
      links_.formats.ShowFormatsMenu();
      break;
    case Command::kGpsMenu:
      links_.gps_menu.ShowGpsMenu();
      break;
    case Command::kPosRate:
      links_.pos_rate.AskPosRateQuestions();
      break;
    case Command::kSaveConfiguration:
      // Without a station directory there is nowhere to write, and the command does nothing.
      if (platform_.files) SaveConfiguration(screen_, *platform_.files, env_.config);
      break;
    case Command::kInitialiseTnc:
      links_.tnc.InitialiseTnc();
      break;
    case Command::kDfspToggle:
      // DFSP and DFJR share one setting: choosing one replaces the other, and choosing the same
      // one again gives kNone.
      s.df_setup_unit =
          s.df_setup_unit == df_unit::kSetupDfsp ? df_unit::kNone : df_unit::kSetupDfsp;
      break;
    case Command::kDfjrToggle:
      s.df_setup_unit =
          s.df_setup_unit == df_unit::kSetupDfjr ? df_unit::kNone : df_unit::kSetupDfjr;
      break;
    case Command::kMagneticVariation:
      // The variation is kept in whole degrees, cut towards zero: 12.7 becomes 12 and -12.7
      // becomes -12. The notice follows whatever was answered.
      if (screen_.AskNumber("Enter your magnetic variation in degrees (W is -)",
                            s.magnetic_variation_deg))
        s.magnetic_variation_deg = std::trunc(s.magnetic_variation_deg);
      screen_.ShowNotice(
          "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All KOVA is TRUE!");
      break;
    case Command::kAutospaceToggle:
      // Autospace only works with the Space format.
      s.autospace = !s.autospace && s.space_format;
      break;
    case Command::kAltNet:
      // The address is stored first, so that the TNC is initialised with the new one already in
      // the settings.
      s.altnet_to_address = screen_.AskText("Enter AltNet TO address");
      links_.tnc.InitialiseTnc();
      break;
    case Command::kDxModeToggle:
      ToggleDxMode();
      break;
    case Command::kMasterToggle:
      // lan_mode holds -1, 0 or 1. This entry swaps 0 and 1 and leaves -1 alone, so the slave
      // entry must bring it back to 0 first.
      if (s.lan_mode != -1) s.lan_mode = s.lan_mode == 1 ? 0 : 1;
      break;
    case Command::kSlaveToggle:
      // Goes to -1 only from 0; from 1 the first choice gives 0 and the second -1.
      s.lan_mode = s.lan_mode == 0 ? -1 : 0;
      break;
    case Command::kSpecialToggle:
      s.special_mode = !s.special_mode;
      // Switching special mode on forces DX mode off and other beacons on. Switching it off does
      // not bring back their earlier values.
      if (s.special_mode) {
        s.dx_mode = false;
        s.other_beacons = true;
      }
      links_.tnc.InitialiseTnc();
      screen_.DrawStatusLine();
      break;
    case Command::kOtherDeviceOn:
      s.other_device = true;
      break;
    case Command::kGpsErrorCheckOn:
      env_.commands.gps_error_check = true;
      break;
    case Command::kAverageGroundLevel:
      screen_.AskNumber("Enter your average ground level above sea level in Feet",
                        s.average_ground_level_ft);
      break;
    case Command::kScreenModeTest:
      TestScreenMode();
      break;
    case Command::kGameToggle:
      s.game_mode = !s.game_mode;
      break;
    case Command::kRedrawToggle:
      s.map_redraw = !s.map_redraw;
      // The period is asked only when redrawing has just been switched on.
      if (s.map_redraw) screen_.AskNumber("Enter Re-draw period in seconds", s.redraw_period_s);
      break;
    case Command::kTimeZone:
      screen_.AskNumber("Enter new time zone (-5 = EST)", s.time_zone_h);
      break;
    default:
      return false;
  }
  return true;
}

void CommandDispatcher::TestScreenMode() {
  double number = 0;
  if (!screen_.AskNumber(kScreenModeQuestion, number)) return;
  const bool known = number == 2 || number == 8 || number == 9;
  const int mode = known ? static_cast<int>(number) : 0;
  // An unknown number never reaches EnterScreenMode, because the test stops at !known. The throw
  // comes before the cache is touched, so a refused mode leaves the loaded maps as they were.
  if (!known || !screen_.EnterScreenMode(mode)) {
    throw StationError(ErrorKind::kIllegalFunctionCall,
                       "SCREEN" + common::FormatNumber(number) + " not available");
  }
  // The cached maps hold their points scaled for the plane they were loaded on: they are read
  // again for the new one.
  MapCache& cache = env_.maps.cache;
  for (MapSlot& slot : cache.slots) slot = MapSlot{};
  // With the slots emptied, the old indexes would point at maps that are gone; -1 stands for no
  // slot, and filling starts again at 0.
  cache.current_slot = cache.locked_slot = cache.last_slot = -1;
  cache.next_slot = 0;
  // Mode 9 has 350 lines, modes 2 and 8 have 200. The count must be set before the redraw, which
  // is to use the new plane.
  links_.map.SetScreenLines(mode == 9 ? 350 : 200);
  RedrawMap();
}

// Switches DX mode together with the settings that depend on it, then moves the map. The view in
// use before is not remembered: leaving DX mode goes to the home view and blanks the stored paths.
void CommandDispatcher::ToggleDxMode() {
  Settings& s = env_.settings;
  MapView& view = env_.maps.view;
  s.dx_mode = !s.dx_mode;
  s.cw_identification = s.dx_mode;
  s.other_beacons = !s.dx_mode;
  if (s.dx_mode) {
    view.centre_latitude = 15;
    view.centre_longitude = 0;
    view.range = 8192;
  } else {
    view.centre_latitude = env_.maps.home_view.latitude;
    view.centre_longitude = env_.maps.home_view.longitude;
    view.range = env_.maps.home_view.range;
    for (common::Record80& path : env_.tables.paths) path = common::Record80{};
  }
  RedrawMap();
}

bool CommandDispatcher::RunInputsCommand(Command command) {
  switch (command) {
    case Command::kAddObject:
      // On any other page the command counts as handled but adds nothing.
      if (env_.screen.display_name == "MAP") links_.editor.AddObject();
      break;
    case Command::kDfBearing:
      links_.df.EnterDfBearing();
      break;
    case Command::kPowerHeightGain:
      links_.df.EnterPowerHeightGain();
      break;
    case Command::kOwnHeading:
      links_.df.EnterOwnHeading();
      break;
    case Command::kOwnPosition:
      links_.editor.EnterOwnPosition();
      break;
    case Command::kOwnStatus:
      links_.transmit.EnterOwnStatus();
      break;
    case Command::kSaveOwnPosition:
      SaveOwnPositionAsObject('*');
      break;
    case Command::kUplinkOwnPosition:
      SaveOwnPositionAsObject('+');
      break;
    default:
      return false;
  }
  return true;
}

bool CommandDispatcher::RunOperationsCommand(Command command) {
  switch (command) {
    case Command::kCommunicate: {
      const std::string answer = screen_.AskKey("COMMunicate with GPS, WX, DF or TNC port");
      // An empty answer counts as T. G opens the HSP terminal only with single-port hardware;
      // otherwise it goes to the device terminal like the remaining answers.
      if (answer == "T" || answer.empty()) {
        links_.tnc.TncTerminal("T", "Entering CMD: mode...");
      } else if (answer == "G" && env_.settings.hardware_single_port) {
        links_.tnc.TncTerminal("G", "Entering HSP: mode...");
      } else {
        links_.tnc.DeviceTerminal();
      }
      RedrawMap();
      break;
    }
    case Command::kNamedPaths:
      links_.transmit.NamedPathMenu();
      break;
    case Command::kPathCommand:
      links_.transmit.EnterPathCommand();
      break;
    case Command::kFind:
      links_.cursor.FindStation();
      break;
    case Command::kPing:
      links_.transmit.SendPingPacket();
      break;
    case Command::kQuery:
      links_.query.AskRadiusQuery();
      break;
    case Command::kReplay:
      links_.replay.ReplayFile();
      break;
    case Command::kUnprotoNotice:
      screen_.ShowNotice("UNPROTO changed to OPS-DIGI-ENTER");
      break;
    default:
      return false;
  }
  return true;
}

bool CommandDispatcher::RunJustCommand(Command command) {
  std::string& mode = env_.display_filter.mode;
  switch (command) {
    case Command::kJustAll:
      mode.clear();
      break;
    case Command::kJustCalls:
      mode.clear();
      break;
    case Command::kJustSpecial:
      mode = "spcl";
      break;
    case Command::kJustOneSymbol: {
      const std::string symbol = screen_.AskTextAsTyped("Enter the symbol to show");
      // No symbol given: the filter in force stays, and neither the map nor the list is drawn
      // again.
      if (symbol.empty()) return true;
      // A mode of one character means a symbol filter, which the notice code tests by length. The
      // named modes must therefore stay longer than one character.
      mode = symbol.substr(0, 1);
      break;
    }
    case Command::kJustLatest:
      mode = "DoL";
      // Choosing Latest also switches fading on, and a later choice of another filter does not
      // switch it off.
      env_.settings.fading = true;
      break;
    case Command::kJustMobiles:
      mode = "DoM";
      break;
    case Command::kJustWeather:
      mode = "DoW";
      break;
    case Command::kJustBoth:
      mode = "DoB";
      break;
    case Command::kJustTypes:
      mode = "DoT";
      break;
    default:
      return false;
  }
  // One filter at a time: each choice replaces the one before.
  env_.display_filter.calls_only = command == Command::kJustCalls;
  // From a positions list the answer is a list again: P when the mode is empty (All or Calls), J
  // for the others.
  if (env_.screen.display_name == "POSITS" || env_.screen.display_name == "POSITS-J") {
    links_.pages.ShowPage(mode.empty() ? 'P' : 'J');
  } else {
    RedrawMap();
    AnnounceFilterOnMap();
  }
  return true;
}

void CommandDispatcher::AnnounceFilterOnMap() {
  const std::string& mode = env_.display_filter.mode;
  // calls_only has to be looked at first, because Calls leaves the mode empty, just as All does.
  const std::string text = env_.display_filter.calls_only ? kJustCallsNotice : JustMapNotice(mode);
  if (text.empty()) return;
  screen_.ShowLongMessage(text, colour::kYellow);
  if (mode.size() == 1) {
    // The chosen symbol stands in the gap after "Displaying Just ".
    links_.stations.DrawSymbolAt(mode[0], colour::kYellow, kJustSymbolX, screen_.Px().h / 2.0);
  }
}

std::string JustMapNotice(std::string_view mode) {
  if (mode == "DoL") return "ONLY LATEST  (within 2 hrs)";
  if (mode == "DoM") return "ONLY Mobiles";
  if (mode == "DoW") return "ONLY WEATHER Symbols";
  if (mode == "DoB") return "Only Mobiles and WX";
  if (mode == "spcl") return "ONLY SPECIAL SYMBOLS";
  if (mode.size() == 1) return "Displaying Just     Symbols";
  return "";
}

bool CommandDispatcher::RunControlsCommand(Command command) {
  Settings& s = env_.settings;
  switch (command) {
    case Command::kTransmitToggle:
      // Transmitting can be switched on only with a TNC present, but it can be switched off in
      // either case.
      s.transmit_enabled = !s.transmit_enabled && s.tnc_present;
      if (s.transmit_enabled) env_.net_minimize_mark_s = 0;
      break;
    case Command::kHf:
      SetBand(true);
      break;
    case Command::kVhf:
      SetBand(false);
      break;
    case Command::kCwCommands:
      links_.cw.ShowCwCommandsMenu();
      break;
    case Command::kFadingToggle:
      s.fading = !s.fading;
      if (!s.fading) {
        // Notes the time of day when fading stopped. The count starts again at 0 at midnight, so a
        // difference taken across midnight comes out negative.
        env_.periodic.fading_off_mark_s = platform_.clock->SecondsSinceMidnight();
        env_.periodic.fading_was_on = false;
      }
      break;
    case Command::kJunkToggle:
      s.junk_filter = !s.junk_filter;
      if (s.junk_filter)
        screen_.ShowNotice(
            "The JUNK filter will slow packet processing.  May be a problem on slow PC's...");
      break;
    case Command::kOtherBeaconsToggle:
      s.other_beacons = !s.other_beacons;
      if (s.other_beacons) {
        s.packet_log = false;
      } else {
        s.dx_mode = false;
      }
      break;
    default:
      return false;
  }
  // Reached by every command of this group, so the status line shows the new settings.
  screen_.DrawStatusLine();
  return true;
}

void CommandDispatcher::SetBand(bool hf) {
  links_.transmit.ChooseBand(hf);
}

}  // namespace station::commands
