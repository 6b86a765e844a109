# The service-order search.
list(APPEND UI_SOURCES search/controller/localizar_ordserv.cpp)
list(APPEND UI_VIEW_SOURCES search/view/localizar_ordserv.cpp search/view/localizar_ordserv.h)
