# The outgoing-invoice search: its criteria, views, item level and the items
# chosen for a return.
list(APPEND UI_SOURCES search/controller/localizar_saida.cpp search/controller/cores_devolucao.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_saida.cpp search/view/localizar_saida.h search/view/cores_devolucao.cpp)
