# The migrations from legacy systems: the shared frame (source connection,
# progress, the run's one transaction, the phone helper), the copy between
# databases of the system and one folder per legacy source.
list(APPEND IMPORT_SOURCES
  legacy/shared/classe/telefone.cpp
  legacy/shared/classe/importacao_legado.cpp)
list(APPEND IMPORT_SOURCES
  legacy/banco/classe/importacao_banco_tabela.cpp
  legacy/banco/classe/importacao_banco.cpp)
