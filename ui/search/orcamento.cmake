# The quotation and order-checking searches.
list(APPEND UI_SOURCES search/controller/localizar_orcamento.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_orcamento.cpp search/view/localizar_orcamento.h)
