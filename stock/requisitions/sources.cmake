# Material requisitions: the requisition with its items, types, statuses and
# revision log (records); the settlement, return, copy and item deletion
# (model); the settlement lists and runs (classe); the two copies compared by
# the form's save, the revision text and the production-order statuses
# (controller).
list(APPEND STOCK_ORM_SOURCES
  requisitions/orm/requisicao.cpp)
list(APPEND STOCK_SOURCES
  requisitions/model/requisicao.cpp
  requisitions/classe/requisicao_baixa.cpp
  requisitions/controller/requisicao.cpp)
list(APPEND STOCK_VIEW_SOURCES
  requisitions/view/tprequisicao.cpp
  requisitions/view/requisicao.cpp
  requisitions/view/registro.cpp)
