# The CNPJ registry lookup, the document checks, the address checks and the
# municipality lookups.
# The state-registration check the customer record uses is the electronic
# documents' one (platform_dfe); lookups/classe/inscricao_estadual.h forwards to it.
list(APPEND MASTERDATA_ORM_DEPS platform_dfe)
list(APPEND MASTERDATA_SOURCES
  lookups/classe/documento.cpp
  lookups/classe/consulta_cnpj.cpp
  lookups/model/municipio.cpp)
list(APPEND MASTERDATA_DEPS platform_dfe platform_net)
