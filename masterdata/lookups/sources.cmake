# The CNPJ registry lookup, the document checks, the address checks and the
# municipality lookups.
# The state-registration check is used by the customer record, so it is built
# into masterdata_orm.
list(APPEND MASTERDATA_ORM_SOURCES lookups/classe/inscricao_estadual.cpp)
list(APPEND MASTERDATA_SOURCES
  lookups/classe/documento.cpp
  lookups/classe/consulta_cnpj.cpp
  lookups/model/municipio.cpp)
list(APPEND MASTERDATA_DEPS platform_dfe platform_net)
