# The maps as a user meets them: kova on a new station with the build's sample maps, zooming
# with the saved views and PgUp.
kova_test(kova_whole_maps_tests ${CMAKE_CURRENT_LIST_DIR}/maps_test.cpp)
target_link_libraries(kova_whole_maps_tests PRIVATE kova_whole_testing kova_platform)
add_dependencies(kova_whole_maps_tests kova sample_maps)
