# graver with the stand-in digitizer tablet and with USGS line data, run as a program on the
# headless platform: the features they build, saved and (for USGS data) the screen compared
# with its golden snapshot.
kova_test(graver_tablet_tests ${CMAKE_CURRENT_SOURCE_DIR}/graver_tablet_test.cpp)
target_link_libraries(graver_tablet_tests PRIVATE kova_whole_testing kova_platform kova_mapfile)
add_dependencies(graver_tablet_tests graver)
target_compile_definitions(graver_tablet_tests PRIVATE GRAVER_PROGRAM="$<TARGET_FILE:graver>"
  GRAVER_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
