# The tax-rule engine, the checks of a rule line and the copy of a rule.
orvane_test(test_fiscal_taxengine
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/model_regrast_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/model_regrast_aplicacao_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/taxrules/controller_regrast_test.cpp
  DEPS fiscal_taxrules testkit_persistence DB SERVER)
