# The spreadsheet imports: the import definitions and their generic run, the
# opening stock and stock adjustment of the product query screen, and the
# product sheets of the import menu.
list(APPEND IMPORT_SOURCES
  spreadsheets/importacao/planilha.cpp
  spreadsheets/importacao/ajuste_estoque.cpp
  spreadsheets/importacao/inventario.cpp
  spreadsheets/importacao/excel.cpp
  spreadsheets/orm/importacao.cpp
  spreadsheets/controller/importacao.cpp
  spreadsheets/controller/importar_excel.cpp
  spreadsheets/controller/servicos_estoque.cpp)
list(APPEND IMPORT_DEPS stock masterdata)
list(APPEND IMPORT_VIEW_SOURCES spreadsheets/view/importacao.cpp spreadsheets/view/importacao.h)
list(APPEND IMPORT_VIEW_DEPS ui_view session_view)
