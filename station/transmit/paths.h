// Digipeater paths: the current UNPROTO path, the twelve named paths, the alternate path, the
// path change sequence before a packet, reading the path back from the TNC, and the operator's
// path commands.
//
//   current path   " VIA RELAY,WIDE"        (empty: direct)
//   named path     "RW VIA RELAY,WIDE"      (two-letter name, a blank, the path; "*" = empty)
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "station/transmit/transmit_env.h"

namespace station {

inline constexpr size_t kPathWidth = 64;  // a named path entry; also the longest path kept

using NamedPaths = std::array<std::string, 13>;  // entries 1-12

// The path saved under a two-letter name: the entry's text from character 3, trailing blanks
// removed (" VIA RELAY,WIDE"); nothing when no entry has that name.
std::optional<std::string> LookUpNamedPath(const NamedPaths& paths, std::string_view name);
// PathMenu "S": an answer longer than 4 characters goes to the entry of the same name, else
// the last empty entry, else entry 12. Returns the entry used (0 when nothing was stored).
int StoreNamedPath(NamedPaths& paths, std::string_view answer);
// PathMenu "D": every entry with that name becomes empty ("*"). Returns how many.
int DeleteNamedPath(NamedPaths& paths, std::string_view name);
// The names as the menu lists them: " *, *, ..., NO, RW, WW".
std::string NamedPathList(const NamedPaths& paths);

// Puts the TNC on `path` when it differs from the last path sent (the path change sequence:
// pause after the last transmission, control-C, the UNPROTO command with the path, "conv").
void ApplyPacketPath(TransmitEnv& env, const std::string& path);
// The path choice before an own report, object, query or test packet: the current path, or the
// alternate path in its percentage of packets.
void ChoosePacketPath(TransmitEnv& env);
// The path of an outgoing message: its named path ("RW "), or the current path ("To ").
void SelectMessagePath(TransmitEnv& env, std::string_view prefix);

// Asks the TNC for its path ("UN "), after throwing away what it had sent before. A TNC that
// does not answer leaves the current path as it was; an answer without a path means direct.
// Returns whether the TNC answered.
bool ReadPathBack(TransmitEnv& env);

// The path command ("U" key and OPERATIONS "E").
void EnterPath(TransmitEnv& env);
// OPERATIONS "Digipath".
void PathMenu(TransmitEnv& env);
// The status entry.
void EnterStatus(TransmitEnv& env);
// OPERATIONS "Ping": the test packet after the path choice.
void SendPing(TransmitEnv& env);

// BANDS "HF" and "VHF": the band flag, the path rule, and the TNC initialised again.
void ChooseBand(TransmitEnv& env, bool hf);

}  // namespace station
