# Start-up, login, users and rights, version check and updates, error log.
orvane_test(test_startup
  SOURCES startup/versao_test.cpp startup/usuario_test.cpp startup/login_test.cpp startup/erros_test.cpp
    startup/inicio_test.cpp startup/usagelog_test.cpp startup/web_test.cpp startup/download_test.cpp
    startup/atualizacao_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform/net/local_server.cpp
  DEPS app testkit OpenSSL::SSL OpenSSL::Crypto Threads::Threads DB SERVER)
if(TARGET test_startup)
  # The update scripts the build places beside the program; the source tree,
  # whose database/ and tests/app/data/release-* make the previous release's
  # database.
  target_compile_definitions(test_startup PRIVATE ORVANE_RELEASE_DIR="${CMAKE_BINARY_DIR}/app/atualizacao"
    ORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# The Qt forms, offscreen, in a binary with its own main (one QApplication).
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
orvane_test(test_startup_view
  SOURCES startup/view_test.cpp
  DEPS app_view testkit Qt6::Widgets Qt6::Test)
if(TARGET test_startup_view)
  set_tests_properties(test_startup_view PROPERTIES FIXTURES_REQUIRED dbtemplate)
endif()

# A lost connection: a private Firebird server of the test, stopped and started
# under live connections (never the shared one).
orvane_test(test_reconexao
  SOURCES startup/reconexao_test.cpp
  DEPS app ui_view testkit DB)

# The program itself ends on SIGTERM and SIGINT (it runs offscreen on a copy of
# the template database).
orvane_test(test_sinais
  SOURCES startup/sinais_test.cpp
  DEPS app testkit DB)
if(TARGET test_sinais AND TARGET orvane)
  target_compile_definitions(test_sinais PRIVATE ORVANE_PROGRAM="$<TARGET_FILE:orvane>")
  add_dependencies(test_sinais orvane)
endif()
