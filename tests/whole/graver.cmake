# graver run as a program on the headless platform: scripted edits saved and compared byte for
# byte, the screen compared with its golden snapshot; the station's sample maps (made by
# mapconvert) open and save back unchanged; and a map graver changed is the map kova draws.
kova_test(graver_whole_tests ${CMAKE_CURRENT_SOURCE_DIR}/graver_edit_test.cpp)
target_link_libraries(graver_whole_tests PRIVATE kova_whole_testing kova_platform kova_mapfile)
add_dependencies(graver_whole_tests graver mapconvert kova)
target_compile_definitions(graver_whole_tests PRIVATE GRAVER_PROGRAM="$<TARGET_FILE:graver>"
  GRAVER_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}" MAPCONVERT_PROGRAM="$<TARGET_FILE:mapconvert>"
  KOVA_PROGRAM="$<TARGET_FILE:kova>")
