kova_fuzz_target(df_records ${CMAKE_CURRENT_SOURCE_DIR}/df_records_fuzz.cpp kova_station_df)
