# Rentals: the contract, its items with their accessories, periods, returns,
# exchanges and status history, the rental types; the contract and item
# controllers; the status a rental item follows when it enters or leaves an
# invoice; the rental, return, accessory stock and rental-type screens.
list(APPEND SERVICES_ORM_SOURCES
  rental/orm/locacao.cpp)
list(APPEND SERVICES_SOURCES
  rental/model/itlocacao.cpp
  rental/controller/itlocacao.cpp
  rental/controller/locacao.cpp
  rental/controller/locacaodevolucao.cpp
  rental/controller/tplocacao.cpp
  rental/controller/baixarequisicao.cpp)
# The accessories' stock moves.
list(APPEND SERVICES_DEPS stock)
list(APPEND SERVICES_VIEW_SOURCES
  rental/view/dialogo_locacaodevolucao.cpp
  rental/view/dialogo_baixarequisicao.cpp
  rental/view/locacao.cpp
  rental/view/locacao_itens.cpp
  rental/view/locacao_acoes.cpp
  rental/view/tplocacao.cpp
  rental/view/registro.cpp)
