# The maps as a user meets them: kova on a station whose maps mapconvert made, zooming with
# the saved views and PgUp. Registered once the program wires the maps in.
if(TARGET kova AND TARGET mapconvert AND TARGET kova_station_app)
  get_target_property(_app_links kova_station_app LINK_LIBRARIES)
  if("kova_station_maps" IN_LIST _app_links)
    kova_test(kova_whole_maps_tests ${CMAKE_CURRENT_LIST_DIR}/maps_test.cpp)
    target_link_libraries(kova_whole_maps_tests PRIVATE kova_platform)
    add_dependencies(kova_whole_maps_tests kova mapconvert)
  endif()
endif()
