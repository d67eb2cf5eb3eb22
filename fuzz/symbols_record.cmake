kova_fuzz_target(symbols_record ${CMAKE_CURRENT_SOURCE_DIR}/symbols_record_fuzz.cpp
  kova_station_symbols)
