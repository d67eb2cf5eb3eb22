kova_fuzz_target(gps_nmea ${CMAKE_CURRENT_SOURCE_DIR}/gps_nmea_fuzz.cpp kova_station_gps)
