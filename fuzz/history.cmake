kova_fuzz_target(history ${CMAKE_CURRENT_SOURCE_DIR}/history_fuzz.cpp kova_station_history)
