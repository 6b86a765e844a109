# Rentals and equipment: the items' status through returns, renewals and the
# invoices that bill them, the contract's save, revision, copy and deletion,
# the figures of the records and of the return, and the equipment rules.
# Embedded and over the server.
orvane_test(test_services_rental
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/rental/model_itlocacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/rental/controller_itlocacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/rental/controller_locacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/rental/orm_locacao_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/equipment/model_equipamento_test.cpp
  DEPS services testkit_persistence DB SERVER)

# The rental and equipment screens offscreen (with the invoice dialog the
# rental's "Gerar Nota Fiscal" opens).
if(TARGET services_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_services_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/view_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/localizar_test.cpp
    DEPS services_view invoicing_view accounting testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_services_view)
    set_tests_properties(test_services_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
