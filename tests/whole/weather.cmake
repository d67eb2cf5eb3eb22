# The weather station on the second port (the stand-in "sim-wx:") and received weather reports,
# through the real kova under the virtual clock.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME whole_weather_station
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/weather_station.py
    $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_weather_station PROPERTIES TIMEOUT 120)
