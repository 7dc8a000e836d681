add_executable(calc_bench calc_bench.cpp)
target_link_libraries(calc_bench PRIVATE benchmark::benchmark offdesign_calc offdesign_sheets)
offdesign_warnings(calc_bench)
