orvane_test(test_persistence_audit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/logtrigger_test.cpp DEPS testkit_persistence DB SERVER)
