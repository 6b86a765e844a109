# Persons of master data: customers, suppliers, carriers, vehicles,
# representatives, brands and equipment, the document checks and the CNPJ lookup.
list(APPEND MASTERDATA_ORM_SOURCES
  orm/pessoa.cpp
  orm/cliente.cpp
  orm/fornecedor.cpp
  orm/veiculo.cpp
  orm/transportadora.cpp
  orm/representante.cpp
  orm/equipamento.cpp
  orm/pessoas.cpp)
list(APPEND MASTERDATA_SOURCES
  classe/documento.cpp
  classe/consultacnpj.cpp
  model/municipio.cpp
  model/cliente.cpp
  model/itproprietario.cpp
  model/representante.cpp)
list(APPEND MASTERDATA_DEPS platform_dfe platform_net)
# The records use the string and document utilities (below the persistence core) and
# the state-registration check of the electronic documents.
list(APPEND MASTERDATA_ORM_DEPS app_rotina platform_dfe)
