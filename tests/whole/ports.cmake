# The TNC link against the stand-in TNC on a pty: start-up initialisation, intake, quit; and a
# TNC unplugged and plugged in again while kova runs.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(_t ports_tnc_link ports_unplug ports_sim ports_tcp ports_connect)
  add_test(NAME whole_${_t}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/${_t}.py
      $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR})
  set_tests_properties(whole_${_t} PROPERTIES TIMEOUT 120)
endforeach()

# A KISS TNC over TCP and on a pty, and a feed server: each peer killed and started again.
foreach(_kind tcp pty)
  add_test(NAME whole_ports_kiss_${_kind}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/ports_kiss.py
      $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR} ${_kind})
  set_tests_properties(whole_ports_kiss_${_kind} PROPERTIES TIMEOUT 120)
endforeach()
add_test(NAME whole_ports_feed
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/ports_feed.py
    $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_ports_feed PROPERTIES TIMEOUT 150)

# The link through the platform's tty code, without the rest of the program.
kova_test(kova_ports_pty_tests ports_link_test.cpp)
target_link_libraries(kova_ports_pty_tests PRIVATE kova_station_ports kova_platform)
add_dependencies(kova_ports_pty_tests tncsim)
target_compile_definitions(kova_ports_pty_tests PRIVATE
  KOVA_BUILD_DIR="${PROJECT_BINARY_DIR}" KOVA_SOURCE_TREE="${PROJECT_SOURCE_DIR}")

# The simulated GPS drives the own station.
add_test(NAME whole_gps_sim
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/gps_sim.py
    $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_gps_sim PROPERTIES TIMEOUT 120)

# A GPS through the gpsd daemon: gpsfake plays a recorded drive (skipped without gpsfake).
add_test(NAME whole_gps_gpsd
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/gps_gpsd.py
    $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_gps_gpsd PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)

# Single-port switching: the HSP cycle in the stand-in TNC's record of control-line changes.
add_test(NAME whole_gps_hsp
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/gps_hsp.py
    $<TARGET_FILE:kova> $<TARGET_FILE:tncsim> ${PROJECT_SOURCE_DIR})
set_tests_properties(whole_gps_hsp PROPERTIES TIMEOUT 120)
