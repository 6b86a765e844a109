# The tax rules and fiscal code tables: records, lists, checks, the session's
# lists and the reference rows of every new database.
orvane_test(test_fiscal_taxrules
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/orm_codigos_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/orm_codigos_referencia_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/orm_regrast_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/orm_tabelaibttax_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/model_test.cpp
  DEPS fiscal_taxrules testkit_persistence dfe_common DB SERVER)
