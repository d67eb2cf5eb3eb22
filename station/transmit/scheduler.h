// The beacon scheduler: when the own status, position, objects and messages go out, the decay
// of their intervals, what restarts it, the transmit command "X" and its spacing, the modes
// (Slave, Space, Autospace, net minimize, Meteor scatter) and the countdown on the top row.
//
// Intervals: status 2i+2 up to 2M, position 2i+2 up to M, objects 1.5i+2 up to M, where M is
// the maximum time between packets (1200 s by default). After a change the status goes out at
// 8, 18, 38, 78, ... s and the position (no GPS) at 8, 18, 38, ... s.
#pragma once

#include <string>

#include "station/transmit/transmit_env.h"

namespace station {

// The ports have opened: position due in 2 s, status in 8 s.
void StartTransmitSchedule(TransmitEnv& env);

// Run by every periodic pass (and by "X" All): the midnight reset, then, when transmitting is
// enabled or forced, the status check, the position check, an object pass and the message
// sender; the forced flag is cleared in every case.
void TransmitCheck(TransmitEnv& env);

void StatusCheck(TransmitEnv& env);
void PositionCheck(TransmitEnv& env);
void ObjectPass(TransmitEnv& env);
// The object check of one P-List entry (NETCON forces one this way).
void ObjectCheck(TransmitEnv& env, int index);

// Midnight: every next-due time becomes its interval.
void MidnightReset(TransmitEnv& env);

// Restarting the decay.
void RestartStatus(TransmitEnv& env);
void RestartPositionAndStatusAfterWeather(TransmitEnv& env);
// A "?KOVA?" query answered after delay_s: the position report falls due at delay_s - 4, the
// status at delay_s + 4, and own objects and outgoing messages due later than delay_s + 8 come
// forward to then (objects by their P-List index, messages by 2 x band_factor their index).
void BringReportsForward(TransmitEnv& env, double delay_s, double band_factor);
// "?WX?" to a weather station: the next position report within 30 s.
void PositionDueSoon(TransmitEnv& env, double within_s);

// The transmit command "X".
void TransmitCommand(TransmitEnv& env);

// SETUP "POSrate" and the end of the first-run questions.
void PosRateQuestions(TransmitEnv& env);

// Space format: the own packet came back through the space digipeater.
void OwnPacketHeardBack(TransmitEnv& env);
// Autospace (each periodic pass).
void AutospacePass(TransmitEnv& env);
// Net minimize: transmitting on again after 400 s plus the current station index.
void NetMinimizeRelease(TransmitEnv& env);
// The digipeat watch (each countdown display pass).
void DigipeatWatch(TransmitEnv& env);
// One queued general query "?KOVA?" (each countdown display pass).
void SendQueuedQuery(TransmitEnv& env);
// The channel load display (every 15 s).
void ChannelLoad(TransmitEnv& env);
// The Meteor-scatter transmit slots (last step of each periodic pass).
void MeteorScatterSlot(TransmitEnv& env);

// A countdown value: the whole seconds until the due time; below 60 its digits without sign
// (at most two), 60-599 the minutes and "m", from 600 on ">9".
std::string CountdownValue(double seconds_to_go);
// "B<v> P<v> O<v> M<v>" from column 66 (the O and M fields are four blanks when unused).
std::string CountdownFields(TransmitEnv& env);
// Row 1 from column 60: " ToGo:" or " OFF! " and the fields, in its box.
void DrawCountdown(TransmitEnv& env);

}  // namespace station
