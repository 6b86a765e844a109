find_package(OpenSSL REQUIRED)
orvane_test(test_session_helpers
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers_test_arquivo.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers_test_cep.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/helpers_test_rotinas.cpp
    ${PROJECT_SOURCE_DIR}/tests/platform/net/local_server.cpp
  DEPS session testkit_persistence OpenSSL::SSL OpenSSL::Crypto Threads::Threads DB SERVER)
