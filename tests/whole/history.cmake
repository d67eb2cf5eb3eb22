# Saved state as a user meets it: the real kova binary, headless, loading, saving and quitting.
kova_test(kova_whole_history_tests ${CMAKE_CURRENT_LIST_DIR}/history_test.cpp)
target_link_libraries(kova_whole_history_tests PRIVATE kova_platform kova_mapfile)
add_dependencies(kova_whole_history_tests kova)
target_compile_definitions(kova_whole_history_tests PRIVATE
  KOVA_CORE_BINARY_DIR="${PROJECT_BINARY_DIR}" KOVA_CORE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
