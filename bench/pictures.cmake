# Picture readers against Qt's; the benchmark has its own main for the application object.
add_executable(bench_pictures bench_pictures.cpp)
target_link_libraries(bench_pictures PRIVATE corvane_graphics benchmark::benchmark)
