# Routes: the delivery value by number of deliveries, the customer import and
# the route form offscreen with its kind's rules.
if(TARGET transport_view)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  orvane_test(test_transport_rotas
    SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp ${CMAKE_CURRENT_LIST_DIR}/routes/rota_test.cpp
    DEPS transport_view testkit Qt6::Widgets Qt6::Test)
endif()
