# The report catalogue (Consultas > Consulta): the tree by company switches,
# the filters of each node, the WHERE texts, the runs, the maintenance
# functions and the spreadsheet export of user reports (Qt-free), and the
# form that shows them.
list(APPEND REPORTS_SOURCES
  catalogue/controller/arvore.cpp
  catalogue/controller/filtros.cpp
  catalogue/controller/criterios.cpp
  catalogue/controller/funcoes.cpp
  catalogue/controller/consulta.cpp
  catalogue/controller/planilha.cpp)
list(APPEND REPORTS_VIEW_SOURCES catalogue/view/consulta_consulta.cpp)
