# Carriers with their detail lists and vouchers, and vehicles; the carrier and vehicle forms.
list(APPEND MASTERDATA_ORM_SOURCES
  carriers/orm/transportadora.cpp
  carriers/orm/veiculo.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES
  carriers/view/transportadora.cpp carriers/view/transportadora.h
  carriers/view/veiculo.cpp carriers/view/veiculo.h)
