# The management dashboards offscreen: the financial dashboard's listings,
# settlement refusals, payment authorisation, colours and charts; the
# collection dashboard's nodes, drops, fine, contacts and its e-mail event
# through the local SMTP server (the record forms' test main: one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Charts Test)
orvane_test(test_finance_dashboards_view
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dashboards/view_manager_autpagto_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dashboards/view_manager_duplicata_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/road/robo.cpp
  DEPS finance_dashboards_view messaging_view testkit testkit_smtp testkit_net Qt6::Widgets Qt6::Charts Qt6::Test)
