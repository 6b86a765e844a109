# The installation the NFS-e road runs from: the program's data component of the build
# installed into PREFIX (emptied first), and the test program copied into the
# program's folder PREFIX/PASTA beside it.
#   cmake -DBUILD=<build> [-DPREFIX=<folder>] -DPASTA=<program folder below it> -DPROGRAMA=<test> -P instalar.cmake
# PREFIX defaults to "instalacao" in the run's folder of test databases (ORVANE_TEST_DIR).
if(NOT PREFIX)
  set(PREFIX "$ENV{ORVANE_TEST_DIR}/instalacao")
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}" --component dados
                RESULT_VARIABLE r OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "cmake --install of ${BUILD} into ${PREFIX} failed:\n${saida}")
endif()
file(COPY "${PROGRAMA}" DESTINATION "${PREFIX}/${PASTA}")
