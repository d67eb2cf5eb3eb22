kova_fuzz_target(weather_records ${CMAKE_CURRENT_SOURCE_DIR}/weather_records_fuzz.cpp
  kova_station_weather)
