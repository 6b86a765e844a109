# The CIOT operations: records, lists and copy against the database.
orvane_test(test_transport_ciot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ciot/orm_ciot_test.cpp
  DEPS transport testkit_persistence DB SERVER)
# The requests to the CIOT operator against the local eFrete operator.
orvane_test(test_transport_ciot_operadora
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ciot/controller_ciot_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp
  DEPS transport testkit_persistence testkit_ciot DB SERVER)
