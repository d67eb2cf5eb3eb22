kova_fuzz_target(extras_grid ${CMAKE_CURRENT_SOURCE_DIR}/extras_grid_fuzz.cpp kova_station_extras_core
  kova_station_decode)
