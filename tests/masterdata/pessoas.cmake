# Persons of master data: document checks, records and their rules, the CNPJ lookup.
orvane_test(test_masterdata_documentos
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookups/classe_documento_test.cpp
  DEPS masterdata)
orvane_test(test_masterdata_pessoas
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/customers/orm_pessoas_test.cpp ${CMAKE_CURRENT_LIST_DIR}/customers/model_cliente_test.cpp
  DEPS masterdata testkit_persistence DB SERVER)
find_package(OpenSSL REQUIRED)
orvane_test(test_masterdata_consultacnpj
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/lookups/classe_consulta_cnpj_test.cpp ${PROJECT_SOURCE_DIR}/tests/platform/net/local_server.cpp
  DEPS masterdata testkit_persistence OpenSSL::SSL OpenSSL::Crypto Threads::Threads DB)
