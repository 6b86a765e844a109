# The CIOT operations: records, lists and copy against the database.
orvane_test(test_transport_ciot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ciot/orm_ciot_test.cpp
  DEPS transport testkit_persistence DB SERVER)
