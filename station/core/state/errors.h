// Run-time errors of the station program. Any routine that fails throws a StationError where
// the failure happens; the one error recovery handler of the main loop turns it into the
// reaction the operator sees (retry, "-NotFound", the OOOPS prompt, ...).
#pragma once

#include "common/program_error.h"

namespace station {

using ErrorKind = common::ErrorKind;
using StationError = common::ProgramError;

}  // namespace station
