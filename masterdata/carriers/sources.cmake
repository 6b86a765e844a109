# Carriers with their detail lists and vouchers, and vehicles; the carrier form.
list(APPEND MASTERDATA_ORM_SOURCES
  carriers/orm/transportadora.cpp
  carriers/orm/veiculo.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES carriers/view/transportadora.cpp carriers/view/transportadora.h)
