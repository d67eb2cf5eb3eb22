# The cursor, find, the station options and the object editor through the real kova binary on
# the demo station, with the stand-in TNC recording what the station sends.
kova_test(cursor_whole_tests ${CMAKE_CURRENT_LIST_DIR}/cursor_objects_test.cpp)
target_link_libraries(cursor_whole_tests PRIVATE kova_whole_testing)
add_dependencies(cursor_whole_tests kova)
target_compile_definitions(cursor_whole_tests PRIVATE KOVA_PROGRAM="$<TARGET_FILE:kova>"
  CURSOR_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/cursor_data")
