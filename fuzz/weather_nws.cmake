kova_fuzz_target(weather_nws ${CMAKE_CURRENT_SOURCE_DIR}/weather_nws_fuzz.cpp kova_station_weather
  kova_common)
