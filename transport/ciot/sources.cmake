# The CIOT freight-payment operations with their trips, documents, payments and
# instalments, and their copy.
list(APPEND TRANSPORT_ORM_SOURCES
  ciot/orm/ciotdoc.cpp)
# The requests to the company's CIOT operator.
list(APPEND TRANSPORT_SOURCES
  ciot/controller/controller_ciot.cpp)
list(APPEND TRANSPORT_SOURCES
  ciot/controller/form_ciotdoc.cpp)
# The CIOT form on Movimentação › CIOT.
list(APPEND TRANSPORT_VIEW_SOURCES
  ciot/view/ciotdoc.cpp)
