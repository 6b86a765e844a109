# Production requests: what the factory is asked to make, their items, types
# and statuses, the orders generated from their items, their form.
list(APPEND PRODUCTION_ORM_SOURCES
  requests/orm/requisicaoproducao.cpp)
list(APPEND PRODUCTION_SOURCES
  requests/controller/requisicaoproducao.cpp
  requests/controller/form_requisicaoproducao.cpp)
list(APPEND PRODUCTION_VIEW_SOURCES
  requests/view/requisicaoproducao.cpp)
