# The company, payment terms and reference tables.
orvane_test(test_masterdata_regras
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/company/orm_empresa_regras_test.cpp
  DEPS masterdata database_schema)
orvane_test(test_masterdata_tabelas
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/reference/orm_tabelas_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/reference/orm_tabelas_publicas_test.cpp
  DEPS masterdata database_schema testkit_persistence DB SERVER)
orvane_test(test_masterdata_sessao
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/company/orm_empresa_sessao_test.cpp
  DEPS masterdata testkit DB SERVER)
