add_executable(calc_bench calc_bench.cpp)
target_link_libraries(calc_bench PRIVATE benchmark::benchmark offdesign_sweep)
offdesign_warnings(calc_bench)
# One workload per process, for counting instructions (scripts/count-instructions.sh).
add_executable(calc_workload calc_workload.cpp)
target_link_libraries(calc_workload PRIVATE offdesign_sweep)
offdesign_warnings(calc_workload)
