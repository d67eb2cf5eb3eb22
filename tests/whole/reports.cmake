# Objects and queries through the real kova binary on the demo station: the stand-in TNC plays
# the demo log and records what the station sends.
kova_test(reports_whole_tests ${CMAKE_CURRENT_LIST_DIR}/reports_demo_test.cpp)
target_link_libraries(reports_whole_tests PRIVATE kova_whole_testing)
add_dependencies(reports_whole_tests kova)
target_compile_definitions(reports_whole_tests PRIVATE KOVA_PROGRAM="$<TARGET_FILE:kova>"
  REPORTS_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/reports_data")
