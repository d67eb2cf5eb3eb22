# Messages and the beacon schedule on the air: the real TNC link and the stand-in TNC on the
# virtual clock, driven by passes like the main loop's.
kova_test(transmit_on_air_tests ${CMAKE_CURRENT_LIST_DIR}/transmit_on_air_test.cpp)
target_link_libraries(transmit_on_air_tests PRIVATE kova_whole_testing kova_station_transmit_wiring
  kova_station_devices kova_core_test_platform)

# The real program with the stand-in TNC inside it ("sim:" port) on the virtual clock.
kova_test(transmit_kova_tests ${CMAKE_CURRENT_LIST_DIR}/transmit_kova_test.cpp)
target_link_libraries(transmit_kova_tests PRIVATE kova_whole_testing)
add_dependencies(transmit_kova_tests kova)
target_compile_definitions(transmit_kova_tests PRIVATE KOVA_PROGRAM="$<TARGET_FILE:kova>"
  TRANSMIT_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/transmit_data")
