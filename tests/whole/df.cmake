# DF units: a DFjr on the TNC port and the stand-in "sim-df:" unit on COM2, through the real
# kova under the virtual clock.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME whole_df_units
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/df_units.py
    $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_df_units PROPERTIES TIMEOUT 150)

# The DF part wired as kova wires it, with the stand-in units of each kind on the device port.
kova_test(kova_whole_df_tests ${CMAKE_CURRENT_LIST_DIR}/df_units_test.cpp)
target_link_libraries(kova_whole_df_tests PRIVATE kova_station_app kova_platform)
