# The invoice controller: the counters a save and a delete move and the form's
# checks; the invoice model: titles, cancellation and checks. Embedded and over
# the server. The commission recalculation over a period;
# the controller's services and the model's period routines.
orvane_test(test_invoicing_controller
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/invoices/controller_saida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/model_saida_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/recalculo_comissao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/servicos_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/controller_saidastatus_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/invoices/controller_saida_novolocacao_test.cpp
  DEPS invoicing receipts testkit_persistence DB SERVER)
# The invoice built from a sales order.
orvane_test(test_invoicing_insert_pedido
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/invoices/controller_saida_insert_pedido_test.cpp
  DEPS invoicing testkit_persistence DB SERVER)
