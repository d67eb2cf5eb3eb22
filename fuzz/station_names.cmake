kova_fuzz_target(station_names ${CMAKE_CURRENT_SOURCE_DIR}/station_names_fuzz.cpp kova_platform)
