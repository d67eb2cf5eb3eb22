kova_fuzz_target(telemetry ${CMAKE_CURRENT_SOURCE_DIR}/telemetry_fuzz.cpp kova_station_telemetry)
