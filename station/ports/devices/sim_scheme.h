// Adds the "sim:" serial device to a program's platform.
#pragma once

#include "platform/app/platform.h"

namespace tncsim {

// After this, "--port COM1=sim:PLAYFILE[,record=FILE][,loop][,echo][,connect=CALL]" (or the
// same in PLATFORM.INI) puts the stand-in TNC on COM1. The play and record names are station
// file names ("SYSTEM\DEMO.LOG", or an absolute host path). "--port COM2=sim-gps:FILE[,loop]"
// puts the simulated GPS there, playing the NMEA file FILE.
void RegisterSimScheme(platform::Platform& platform);

}  // namespace tncsim
