add_executable(steam_bench steam_bench.cpp)
target_link_libraries(steam_bench PRIVATE benchmark::benchmark offdesign_steam)
offdesign_warnings(steam_bench)
