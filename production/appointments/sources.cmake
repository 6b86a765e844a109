# Appointments of work done on production orders: the record and its list,
# what an appointment does to its order's routing, the value and duration
# repairs, and the synchronisation with the shop-floor application.
list(APPEND PRODUCTION_ORM_SOURCES
  appointments/orm/apontamento.cpp)
list(APPEND PRODUCTION_SOURCES
  appointments/controller/apontamento.cpp
  appointments/controller/sincronizar_app.cpp)
