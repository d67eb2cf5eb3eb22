# The station core as a user meets it: the real kova binary, headless, with scripted keys.
kova_test(kova_whole_core_tests ${CMAKE_CURRENT_LIST_DIR}/core_test.cpp)
target_link_libraries(kova_whole_core_tests PRIVATE kova_whole_testing kova_platform)
add_dependencies(kova_whole_core_tests kova)
