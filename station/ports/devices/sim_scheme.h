// Adds the "sim:" and "sim-wx:" serial devices to a program's platform.
#pragma once

#include "platform/app/platform.h"

namespace tncsim {

// After this, "--port COM1=sim:PLAYFILE[,record=FILE][,loop][,echo][,connect=CALL]" (or the
// same in PLATFORM.INI) puts the stand-in TNC on COM1. The play and record names are station
// file names ("SYSTEM\DEMO.LOG", or an absolute host path when the device is given on the
// command line: a device in PLATFORM.INI keeps its files inside the station directory).
// "sim-wx:FILE[,davis][,every=SECONDS]" puts the stand-in weather station there
// (sim_weather_station.h).
// "sim-df:FILE[,doppler|dfjr|q9dfx][,every=SECONDS]" puts the stand-in DF unit there
// (sim_df_unit.h).
// "--port COM2=sim-gps:FILE[,loop]" puts the simulated GPS there, playing the NMEA file FILE.
void RegisterSimScheme(platform::Platform& platform);

}  // namespace tncsim
