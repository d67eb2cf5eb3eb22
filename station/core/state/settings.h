// The settings the configuration file holds and the menus change.
#pragma once

namespace station {

struct Settings {};

}  // namespace station
