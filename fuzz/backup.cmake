kova_fuzz_target(backup ${CMAKE_CURRENT_SOURCE_DIR}/backup_fuzz.cpp kova_station_history)
