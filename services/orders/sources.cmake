# Service orders: the order, its items, outside services, type, priority,
# stage entries and revision log; the stage move, check-lists and counts; the
# order's save rules, numbering and revisions, its form's field rules; the
# order's letters.
list(APPEND SERVICES_ORM_SOURCES
  orders/orm/ordserv.cpp)
list(APPEND SERVICES_ORM_DEPS stock_orm)
list(APPEND SERVICES_SOURCES
  orders/model/ordserv.cpp
  orders/model/anotacao.cpp
  orders/model/filtro.cpp
  orders/model/workbox.cpp
  orders/controller/ordserv.cpp
  orders/controller/form_ordserv.cpp
  orders/controller/form_ordserv_itens.cpp
  orders/controller/layout.cpp
  orders/impressao/cartas.cpp)
# The letters: .docx documents opened with the desktop's program.
list(APPEND SERVICES_DEPS platform_office platform_os)
list(APPEND SERVICES_VIEW_SOURCES
  orders/view/tipos.cpp
  orders/view/anotacao.cpp
  orders/view/ordserv.cpp
  orders/view/ordserv_cabecalho.cpp
  orders/view/ordserv_paginas.cpp
  orders/view/ordserv_geral.cpp
  orders/view/workbox.cpp
  orders/view/filtro.cpp
  orders/view/registro.cpp)
