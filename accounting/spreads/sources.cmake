# The accounting bases: the settlement spread tables and the processes that
# rebuild them for a date range.
list(APPEND ACCOUNTING_ORM_SOURCES spreads/orm/baixabaixa.cpp)
list(APPEND ACCOUNTING_SOURCES
  spreads/model/partilha.cpp
  spreads/controller/fontes.cpp
  spreads/controller/baixabaixa.cpp
  spreads/controller/baixacaixa.cpp)
