# The production-order form offscreen over a real database copy.
if(TARGET production_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_production_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/orders/view_ordproducao_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/orders/view_ordproducao_estoque_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/orders/view_ordproducao_avisos_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/orders/view_rateio_ordproducao_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/orders/view_tpordproducao_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/requests/view_requisicaoproducao_test.cpp
      ${CMAKE_CURRENT_LIST_DIR}/quality/view_qualidade_test.cpp
    DEPS production_view testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_production_view)
    set_tests_properties(test_production_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
