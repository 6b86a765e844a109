# The management dashboards offscreen: the financial dashboard's listings,
# settlement refusals, payment authorisation, colours and charts (the record
# forms' test main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Charts Test)
orvane_test(test_accounting_dashboards_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dashboards/view_manager_autpagto_test.cpp
  DEPS accounting_dashboards_view testkit Qt6::Widgets Qt6::Charts Qt6::Test)
