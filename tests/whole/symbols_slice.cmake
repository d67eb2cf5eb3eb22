# The first whole slice of the station: the demo monitor log through the received-line intake,
# the decoder, the station update step and the station rendering onto a map, compared with a
# golden snapshot.
kova_test(symbols_slice_tests ${CMAKE_CURRENT_LIST_DIR}/symbols_slice_test.cpp)
target_link_libraries(symbols_slice_tests PRIVATE kova_station_symbols
  kova_station_decode_adapter kova_station_movement kova_station_state kova_core_intake
  kova_station_maps kova_station_devices kova_mapfile)
