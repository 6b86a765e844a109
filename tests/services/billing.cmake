# Recurring billing: the generation of a run's invoices, receivables and slip
# numbers in one transaction, over the server.
orvane_test(test_services_billing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/billing/model_gerar_faturamento_test.cpp
  DEPS services_billing testkit_persistence DB SERVER)
