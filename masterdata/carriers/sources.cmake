# Carriers with their detail lists and vouchers, and vehicles.
list(APPEND MASTERDATA_ORM_SOURCES
  carriers/orm/transportadora.cpp
  carriers/orm/veiculo.cpp)
