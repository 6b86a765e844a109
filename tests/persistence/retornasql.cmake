orvane_test(test_persistence_retornasql SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/retornasql_test.cpp DEPS testkit_persistence DB SERVER)
