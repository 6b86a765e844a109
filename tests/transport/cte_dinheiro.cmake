# The CT-e form's money rules without widgets: the receivables of the taker
# and their rebuild, the carrier lines with their owner, withholdings,
# advance, axles and payable.
if(TARGET transport_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_transport_cte_dinheiro
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/cte/controller_form_cte_dinheiro_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/cte/view_cte_dinheiro_test.cpp
    DEPS transport_view testkit Qt6::Widgets Qt6::Test)
endif()
