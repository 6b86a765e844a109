orvane_test(test_persistence_query SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/query_test.cpp DEPS testkit_persistence DB SERVER)
