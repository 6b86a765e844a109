orvane_test(test_persistence_batch SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/batch_test.cpp DEPS testkit_persistence DB SERVER)
