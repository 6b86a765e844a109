# The CIOT freight-payment operations with their trips, documents, payments and
# instalments, and their copy.
list(APPEND TRANSPORT_ORM_SOURCES
  ciot/orm/ciotdoc.cpp)
