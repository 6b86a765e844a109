# Service orders: the figures of an order, the stage move and its concurrency,
# the check-lists, the save-time checks, numbering and revisions, the work
# queue, the annotations and the filter. Embedded and
# over the server.
orvane_test(test_services_orders
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/orm_ordserv_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/model_ordserv_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/controller_ordserv_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/model_workbox_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/orders/model_anotacao_test.cpp
  DEPS services testkit_persistence DB SERVER)
# The letters of an order, read back from their .docx package.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBXML REQUIRED IMPORTED_TARGET libxml-2.0)
orvane_test(test_services_orders_cartas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/orders/cartas_test.cpp
  DEPS services testkit_persistence PkgConfig::LIBZIP PkgConfig::LIBXML DB)

# The service-order screens offscreen.
if(TARGET services_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_services_orders_view
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/orders/view_ordserv_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/orders/view_ordserv_paginas_test.cpp
    DEPS services_view testkit Qt6::Widgets Qt6::Test)
  if(TARGET test_services_orders_view)
    set_tests_properties(test_services_orders_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
  endif()
endif()
