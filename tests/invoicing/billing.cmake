# Recurring billing: the orders the profiles and imports bring into a run, and
# the generation of a run's invoices, receivables and slip numbers in one
# transaction, over the server.
orvane_test(test_invoicing_billing
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/billing/model_gerar_faturamento_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/billing/model_pedidos_faturamento_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/billing/model_importacao_serasa_test.cpp
  DEPS invoicing_billing testkit_persistence DB SERVER)

# The billing run form offscreen.
if(TARGET invoicing_billing_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_invoicing_billing_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/billing/view_faturamento_test.cpp
    DEPS invoicing_billing_view testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_invoicing_billing_view)
    set_tests_properties(test_invoicing_billing_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()

# The slips and the invoices with their slips of a run by e-mail, against the
# local SMTP server.
if(TARGET invoicing_billing_view)
  orvane_test(test_invoicing_billing_email
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/billing/view_envio_email_test.cpp
    DEPS invoicing_billing_view finance_titles_view reports_view messaging_view app_modules testkit testkit_net testkit_smtp Qt6::Widgets
         Qt6::Test)
endif()
