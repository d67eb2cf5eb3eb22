/*
 * Keeps the operator's named paths and sees that the TNC holds the right path before a packet goes
 * out. ChoosePacketPath and SelectMessagePath pick a path from the settings, and ApplyPacketPath
 * sends it to the TNC only when it differs from last_path_sent. That field mirrors the TNC while
 * unproto_path holds the operator's choice, so code that changes the TNC's path must keep
 * last_path_sent in step. Path texts carry their leading blank, because they are appended straight
 * to the UNPROTO command.
 */
#include "station/transmit/paths.h"

#include <cmath>

#include "common/basic_string.h"
#include "common/number_text.h"
#include "station/transmit/report_texts.h"
#include "station/transmit/scheduler.h"

namespace station {
namespace {

using common::Left;
using common::Mid;
using common::MidFrom;
using common::TrimRight;
using common::Upper;

constexpr char kCtrlC = '\x03';

std::string CutPath(std::string_view path) {
  return std::string(Left(path, kPathWidth));
}

void ListPaths(TransmitEnv& env) {
  OperatorScreen& s = env.screen;
  s.ClearScreen();
  s.SetDisplayName("DIGipath");
  s.FilledBox(0, 0, 639, 2.3 * s.RowHeight(), 9);
  s.PrintAt(2, 3, " DIGIPEATER PATHS SAVED ");
  for (int i = 1; i <= 12; ++i)
    s.PrintAt(3 + i, 1, env.st.settings.named_paths[static_cast<size_t>(i)]);
}

}  // namespace

// Upper case on both sides lets "rw" find "RW VIA RELAY,WIDE". The first match from entry 1 up
// wins, and an empty name matches nothing, since a used entry has at least one character.
std::optional<std::string> LookUpNamedPath(const NamedPaths& paths, std::string_view name) {
  const std::string wanted = Upper(Left(name, 2));
  for (int i = 1; i <= 12; ++i) {
    const std::string& entry = paths[static_cast<size_t>(i)];
    if (entry.empty() || entry[0] == '*') continue;
    if (Upper(Left(entry, 2)) == wanted) return std::string(TrimRight(MidFrom(entry, 3)));
  }
  return std::nullopt;
}

int StoreNamedPath(NamedPaths& paths, std::string_view answer) {
  // A name, a blank and one more character, as in "RW V", is too short to hold a path.
  if (answer.size() <= 4) return 0;
  const std::string name = Upper(Left(answer, 2));
  int slot = 0;
  for (int i = 1; i <= 12 && slot == 0; ++i) {
    const std::string& entry = paths[static_cast<size_t>(i)];
    if (!entry.empty() && entry[0] != '*' && Upper(Left(entry, 2)) == name) slot = i;
  }
  // The slot == 0 test skips this search when the name was found above. It runs from 12 down, so
  // new names fill the list from its end.
  for (int i = 12; i >= 1 && slot == 0; --i) {
    const std::string& entry = paths[static_cast<size_t>(i)];
    if (entry.empty() || entry[0] == '*') slot = i;
  }
  if (slot == 0) slot = 12;
  paths[static_cast<size_t>(slot)] = CutPath(answer);
  return slot;
}

int DeleteNamedPath(NamedPaths& paths, std::string_view name) {
  const std::string wanted = Upper(Left(name, 2));
  int deleted = 0;
  for (int i = 1; i <= 12; ++i) {
    std::string& entry = paths[static_cast<size_t>(i)];
    if (!entry.empty() && entry[0] != '*' && Upper(Left(entry, 2)) == wanted) {
      // The star marks the entry as free for StoreNamedPath and hides it from LookUpNamedPath.
      entry = "*";
      ++deleted;
    }
  }
  return deleted;
}

std::string NamedPathList(const NamedPaths& paths) {
  std::string list;
  for (int i = 1; i <= 12; ++i) {
    if (i > 1) list += ",";
    list += " ";
    list += Left(paths[static_cast<size_t>(i)], 2);
  }
  return list;
}

void ApplyPacketPath(TransmitEnv& env, const std::string& path) {
  Settings& set = env.st.settings;
  if (path == set.last_path_sent) return;
  // The TNC must have finished the last packet before its path changes.
  if (std::fabs(env.Now() - env.link.LastTransmitTime()) <= 5) {
    // The absolute difference matters at midnight: from 86398 to 2 a plain difference of -86396
    // would hold the loop below for almost a day.
    env.screen.ShowShortMessage("Pause, changing DIGI ", 9);
    while (std::fabs(env.Now() - env.link.LastTransmitTime()) <= 5) env.link.PlainDelay(0.05);
  }
  env.screen.ShowShortMessage("", 12);
  // Control-C takes the TNC into command mode, where UNPROTO is understood; "conv" further down
  // brings it back, so that text is sent as packets again.
  env.link.Write(std::string(1, kCtrlC));
  env.link.PacedDelay(0.1);
  env.link.Write(env.link.UnprotoCommandText() + path + "\r");
  env.link.PacedDelay(0.1);
  // A longer path takes longer to arrive: 15 characters add 0.075 s times the link factor.
  env.link.PlainDelay(0.005 * static_cast<double>(path.size()) * env.link.LinkFactor());
  env.link.Write("conv\r");
  env.link.PacedDelay(0.1);
  set.last_path_sent = path;
  env.link.PacedDelay(0.1);
  env.link.DiscardInput();
}

void ChoosePacketPath(TransmitEnv& env) {
  const Settings& set = env.st.settings;
  std::string packet_path = set.unproto_path;
  // At 25 percent a draw above 0.75 takes the alternate path. A name that is no longer saved
  // leaves the current path in place.
  if (set.alt_path_percent != 0 && env.random.Uniform() > 1 - set.alt_path_percent / 100) {
    if (auto alt = LookUpNamedPath(set.named_paths, set.alt_path_name)) packet_path = *alt;
  }
  ApplyPacketPath(env, packet_path);
  if (!env.screen.TextMode()) env.screen.DrawStatusLine();
}

void SelectMessagePath(TransmitEnv& env, std::string_view prefix) {
  std::string path = env.st.settings.unproto_path;
  if (Left(prefix, 3) != "To ") {
    if (auto named = LookUpNamedPath(env.st.settings.named_paths, Left(prefix, 2))) path = *named;
  }
  ApplyPacketPath(env, path);
}

bool ReadPathBack(TransmitEnv& env) {
  // What waits is the TNC's answer to an earlier command ("UNPROTO was ..." after setting a
  // path): read as the answer to this question it would give the old path, or none.
  env.link.DiscardInput();
  env.link.Write("UN \r");
  std::string reply = env.link.ReadLine(1);
  // A line under 8 characters is too short to hold the path, so one more is read.
  if (reply.size() < 8) reply = env.link.ReadLine(1);
  if (TrimRight(reply).empty()) return false;  // no answer: keep the path we know
  const long via = common::Instr(Upper(reply), "VIA", 7);
  // Starting one position before VIA keeps the blank: in "UNPROTO  BEACON VIA RELAY" VIA is at 17,
  // and the text from 16 on is " VIA RELAY". A start outside 12-20 counts as no path.
  if (via - 1 >= 12 && via - 1 <= 20) {
    env.st.settings.unproto_path = CutPath(TrimRight(MidFrom(reply, via - 1)));
  } else {
    env.st.settings.unproto_path.clear();
  }
  return true;
}

void EnterPath(TransmitEnv& env) {
  OperatorScreen& s = env.screen;
  env.link.Write(std::string(1, kCtrlC));
  s.DrawDeviceLine();
  s.DrawStatusLine();
  ReadPathBack(env);
  s.ShowStatusWarning(" Current digipeater path is" + env.st.settings.unproto_path, 14);
  std::string answer = s.AskLine("Enter a new path, or NONE");
  const size_t via = answer.find("VIA ");
  // Everything up to and including VIA goes, since the command below adds its own: "RW VIA RELAY"
  // becomes "RELAY".
  if (via != std::string::npos) answer.erase(0, via + 4);
  if (answer == "NONE" || env.st.settings.meteor_scatter) {
    env.link.Write(env.link.UnprotoCommandText() + "\r");
  } else if (!answer.empty()) {
    env.link.Write(env.link.UnprotoCommandText() + " VIA " + answer + "\r");
  }
  env.link.PlainDelay(0.2);
  env.link.PlainDelay(0.003 * static_cast<double>(answer.size()) * env.link.LinkFactor());
  // The TNC now holds the path it answers with: no change sequence is needed before the next
  // packet on it.
  if (ReadPathBack(env)) env.st.settings.last_path_sent = env.st.settings.unproto_path;
  env.link.PacedDelay(0.02);
  // Converse mode comes back only now, because ReadPathBack's question needs command mode.
  env.link.Write("conv\r");
  s.DrawDeviceLine();
  s.DrawStatusLine();
  env.link.DiscardInput();
}

void PathMenu(TransmitEnv& env) {
  OperatorScreen& s = env.screen;
  Settings& set = env.st.settings;
  const std::string answer = s.AskLine("Enter/List/Save/Del/Alt," + NamedPathList(set.named_paths));
  if (answer.empty()) return;
  if (answer == "D") {
    DeleteNamedPath(set.named_paths, s.AskLine(" Delete which TWO letter path name?"));
    ListPaths(env);
  } else if (answer == "S") {
    s.ShowStatusWarning(
        " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)", 14);
    StoreNamedPath(set.named_paths, s.AskLine("Path NAME, VIA and DIGIs"));
    ListPaths(env);
  } else if (answer == "L") {
    ListPaths(env);
  } else if (answer == "A") {
    ListPaths(env);
    set.alt_path_name = std::string(Left(s.AskLine("Enter two character Alt path"), 2));
    const std::string percent = s.AskLine("Enter PERCENTAGE of using Alternate path");
    if (!percent.empty()) set.alt_path_percent = common::ParseNumber(percent);
  } else if (answer == "E") {
    EnterPath(env);
  } else if (auto path = LookUpNamedPath(set.named_paths, answer)) {
    ApplyPacketPath(env, *path);
    // Without this the next ChoosePacketPath would put the TNC back on the former path.
    set.unproto_path = *path;
  } else {
    s.ShowNotice("NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");
  }
}

void EnterStatus(TransmitEnv& env) {
  OperatorScreen& s = env.screen;
  common::Record80& status = env.st.tables.latest[0];
  s.PrintAt(s.Rows() - 1, 1, " Status Text is: " + std::string(Left(status.From(18), 63)));
  std::string typed;
  const std::string answer = s.AskLine("Enter your STATUS beacon (or NONE)", &typed);
  if (answer.empty() || answer == "NONE" || env.st.settings.inputs_locked) return;
  const TransmitState& tx = env.st.transmit;
  // The fields fill columns 1-17 and 19-80; column 18 keeps the character it had.
  status.PutField(1, 9, env.st.tables.plist[0].Mid(1, 9));
  status.PutChar(10, ' ');
  status.PutField(11, 7, tx.stamps.day_time_field);
  status.PutField(19, 7, tx.stamps.time_stamp);
  status.PutField(26, 55, typed);  // the status text has 55 columns
  // Padding to 80 columns covers what is left of a longer former text.
  s.PrintAt(s.Rows() - 1, 1,
            common::PadRight(" Status Text is: " + std::string(Left(status.From(18), 63)), 80));
  RestartStatus(env);
  env.services.RefreshOwnBeaconLine();
  if (!env.st.settings.dx_mode) env.message_services.AddAllLine(status.View());
}

void SendPing(TransmitEnv& env) {
  // The path comes first because the ping text quotes last_path_sent.
  ChoosePacketPath(env);
  env.link.SendPacketLine(1, PingText(env.st.settings.last_path_sent));
}

void ChooseBand(TransmitEnv& env, bool hf) {
  Settings& set = env.st.settings;
  set.hf = hf;
  // Character 6 follows " VIA ", so only a path that begins with RELAY is cleared for HF; going to
  // VHF fills just an empty path.
  if (hf && Mid(set.unproto_path, 6, 5) == "RELAY") set.unproto_path.clear();
  if (!hf && set.unproto_path.empty()) set.unproto_path = " VIA RELAY";
  env.link.InitialiseTnc();
}

}  // namespace station
