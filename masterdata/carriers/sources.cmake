# Carriers with their detail lists and vouchers, and vehicles; the carrier and vehicle forms.
list(APPEND MASTERDATA_ORM_SOURCES
  carriers/orm/transportadora.cpp
  carriers/orm/veiculo.cpp)
# The carrier operations and maintenance routines.
list(APPEND MASTERDATA_SOURCES carriers/model/transportadora.cpp carriers/controller/consulta_transportadora.cpp)
# Compiled on its own, so the batches of the other sources stay as they were.
set_source_files_properties(carriers/model/transportadora.cpp carriers/controller/consulta_transportadora.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
list(APPEND MASTERDATA_VIEW_SOURCES
  carriers/view/transportadora.cpp carriers/view/transportadora.h carriers/view/novo_transportadora.h
  carriers/view/veiculo.cpp carriers/view/veiculo.h)
