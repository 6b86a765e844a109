# The rental items' status through the invoices that bill them. Embedded and
# over the server.
orvane_test(test_services_rental
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rental/model_itlocacao_test.cpp
  DEPS services testkit_persistence DB SERVER)
