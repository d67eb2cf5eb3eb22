kova_fuzz_target(ports_tnc_bytes ${CMAKE_CURRENT_SOURCE_DIR}/ports_tnc_bytes_fuzz.cpp
  kova_station_ports kova_tncsim)
