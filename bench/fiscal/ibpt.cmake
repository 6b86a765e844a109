# The IBPT table update beside the array writes of the same rows.
# Run on demand: build/bench/bench_fiscal_ibpt
add_executable(bench_fiscal_ibpt ${CMAKE_CURRENT_LIST_DIR}/ibpt_bench.cpp)
target_link_libraries(bench_fiscal_ibpt PRIVATE fiscal_taxrules database_schema benchmark::benchmark)
