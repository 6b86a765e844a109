# The security manager and its property dialogs, offscreen over a real
# database copy (the record-form dialogs' main: one QApplication); the
# customer form stands for the forms the rights reach.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_security
  SOURCES ${PROJECT_SOURCE_DIR}/tests/ui/view_main.cpp
    security/view_manageruser_test.cpp
    security/view_dialogos_seguranca_test.cpp
    security/view_dialogo_release_test.cpp
  DEPS app_admin_view masterdata_view testkit Qt6::Widgets Qt6::Test)
