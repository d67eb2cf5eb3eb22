kova_fuzz_target(overlays_capgrid ${CMAKE_CURRENT_SOURCE_DIR}/overlays_capgrid_fuzz.cpp
  kova_station_overlays)
