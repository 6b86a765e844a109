# The CT-e: its record and detail lists against the database, its taker,
# checks, receivables, interstate share, cancel and deny; the record
# controller's CFOP, observation lines, month recomputation and export.
orvane_test(test_transport_cte
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/cte/orm_cte_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/cte/controller_cte_test.cpp
  DEPS transport testkit_persistence DB SERVER)
# The CT-e type form offscreen and the CT-e form's rules without widgets.
if(TARGET transport_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_transport_cte_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/cte/view_tpcte_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/cte/controller_form_cte_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/cte/view_cte_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/cte/view_dlginutilizarcte_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/cte/view_cartacorrecaocte_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/dispatch/controller_form_transporte_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/dispatch/view_transporte_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/localizar_transporte_test.cpp
    DEPS transport_view testkit Qt6::Widgets Qt6::Test)
endif()
