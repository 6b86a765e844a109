# Runs one fuzz target the same way every time: an empty working corpus made again
# for the run (so no run reads what an earlier one left), a fixed seed and a fixed
# number of inputs instead of a time, so a loaded machine tries as many inputs as an
# idle one. A crash's input is kept in the working corpus folder.
#   cmake -DFUZZER=<binary> -DWORK=<folder> [-DSEEDS_FOLDERS=<a;b>] [-DOPTIONS=<x;y>]
#         [-DWRITES_SEEDS=ON] -P run.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{ASAN_OPTIONS} "detect_leaks=0:allocator_may_return_null=1")
if(WRITES_SEEDS)
  # The target writes its own seeds (workbooks of our writer, the tests' statements).
  set(ENV{ORVANE_FUZZ_SEEDS} "${WORK}")
endif()
execute_process(COMMAND "${FUZZER}" -seed=1 ${OPTIONS} "-artifact_prefix=${WORK}/" "${WORK}" ${SEEDS_FOLDERS}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} ended with ${rc}; the input is in ${WORK}")
endif()
