# Saved state as a user meets it: the real kova binary, headless, loading, saving and quitting.
kova_test(kova_whole_history_tests ${CMAKE_CURRENT_LIST_DIR}/history_test.cpp)
target_link_libraries(kova_whole_history_tests PRIVATE kova_whole_testing)
add_dependencies(kova_whole_history_tests kova)
