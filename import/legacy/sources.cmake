# The migrations from legacy systems: the shared frame (source connection,
# progress, the run's one transaction, the phone helper), the copy between
# databases of the system and one folder per legacy source.
list(APPEND IMPORT_SOURCES
  legacy/shared/classe/telefone.cpp
  legacy/shared/classe/importacao_legado.cpp
  legacy/shared/classe/registro.cpp)
list(APPEND IMPORT_SOURCES
  legacy/banco/classe/importacao_banco_tabela.cpp
  legacy/banco/classe/importacao_banco.cpp)
list(APPEND IMPORT_VIEW_SOURCES legacy/shared/view/origem.cpp legacy/shared/view/origem.h)
list(APPEND IMPORT_SOURCES legacy/wendt/importacao/wendt.cpp)
list(APPEND IMPORT_DEPS finance_titles_orm)
list(APPEND IMPORT_SOURCES legacy/kestrum/importacao/kestrum.cpp)
list(APPEND IMPORT_DEPS invoicing_orm receipts_orm)
list(APPEND IMPORT_SOURCES legacy/corvaz/importacao/corvaz.cpp legacy/talvo/importacao/talvoerp.cpp)
list(APPEND IMPORT_SOURCES legacy/solvane/importacao/dados.cpp)
list(APPEND IMPORT_SOURCES legacy/oskel/importacao/oskel.cpp legacy/brimsol/importacao/brimsol.cpp
  legacy/tarnel/importacao/tarnel.cpp)
list(APPEND IMPORT_DEPS finance_balances services services_orm sales_orm purchasing_orm invoicing_orm receipts_orm)
# Brimsol's "Excluir Nota Fiscal e Compra" deletes through the invoices' and receipts' own roads.
list(APPEND IMPORT_DEPS invoicing receipts)
