# graver run as a program on the headless platform: scripted edits saved and compared byte for
# byte, the screen compared with its golden snapshot.
if(TARGET graver AND TARGET kova_platform)
  kova_test(graver_whole_tests ${CMAKE_CURRENT_SOURCE_DIR}/graver_edit_test.cpp)
  target_link_libraries(graver_whole_tests PRIVATE kova_platform kova_mapfile)
  add_dependencies(graver_whole_tests graver)
  target_compile_definitions(graver_whole_tests PRIVATE GRAVER_PROGRAM="$<TARGET_FILE:graver>"
    GRAVER_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  # The station's sample maps, when the converter is built, open and save back unchanged.
  if(TARGET mapconvert)
    add_dependencies(graver_whole_tests mapconvert)
    target_compile_definitions(graver_whole_tests PRIVATE
      MAPCONVERT_PROGRAM="$<TARGET_FILE:mapconvert>")
    # ... and a map graver changed is the map kova draws.
    if(TARGET kova)
      add_dependencies(graver_whole_tests kova)
      target_compile_definitions(graver_whole_tests PRIVATE KOVA_PROGRAM="$<TARGET_FILE:kova>")
    endif()
  endif()
endif()
