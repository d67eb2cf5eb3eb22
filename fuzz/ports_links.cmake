kova_fuzz_target(ports_links ${CMAKE_CURRENT_SOURCE_DIR}/ports_links_fuzz.cpp
  kova_station_devices kova_platform)
