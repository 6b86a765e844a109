# The CIOT operations: records, lists and copy against the database.
orvane_test(test_transport_ciot
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ciot/orm_ciot_test.cpp
  DEPS transport testkit_persistence DB SERVER)
# The requests to the CIOT operator against the local eFrete operator.
orvane_test(test_transport_ciot_operadora
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ciot/controller_ciot_test.cpp
          ${PROJECT_SOURCE_DIR}/tests/platform/dfe/testcert.cpp
  DEPS transport testkit_persistence testkit_ciot testkit_smtp DB SERVER)
# The CIOT form offscreen.
if(TARGET transport_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_transport_ciot_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/ciot/view_ciotdoc_test.cpp
    DEPS transport_view testkit Qt6::Widgets Qt6::Test)
endif()
