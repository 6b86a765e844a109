# Record lookups, the columns that hold another table's codes, WHERE and filter builders, field validators, dataset
# utilities, tagged SQL blocks and the companies the user may work in.
list(APPEND PERSISTENCE_SOURCES
  rotina/sqltexto.cpp
  rotina/xregistro.cpp
  rotina/xregistro_where.cpp
  rotina/xregistro_dataset.cpp
  rotina/instrucaosql.cpp
  rotina/montarsql.cpp
  rotina/validacao.cpp
  rotina/referencias.cpp
  rotina/empresas_usuario.cpp)
