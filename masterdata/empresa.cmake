# The company, its options and settings, payment terms and means, and the
# reference tables (states, municipalities, countries, CFOP, tax situations,
# units, banks, holidays, card brands, licence types).
list(APPEND MASTERDATA_ORM_SOURCES
  orm/segredo.cpp
  orm/empresadetalhe.cpp
  company/rmatividade.cpp
  payment/condpagto.cpp
  reference/uf.cpp
  reference/cfop.cpp
  reference/situacao.cpp
  reference/tabelas.cpp)
list(APPEND MASTERDATA_ORM_DEPS app_rotina)
list(APPEND MASTERDATA_SOURCES
  company/modelempresa.cpp
  payment/modelcondpagto.cpp
  reference/modelfiscal.cpp
  reference/modeltabelas.cpp)
