# The accounting bases: the settlement spread tables and the processes that
# rebuild them for a date range.
# The share helper is a routine of the foundation (session/rotina/partilha.h),
# shared with the finance exports of the reports.
list(APPEND ACCOUNTING_ORM_SOURCES spreads/orm/baixabaixa.cpp)
list(APPEND ACCOUNTING_SOURCES
  spreads/controller/fontes.cpp
  spreads/controller/baixabaixa.cpp
  spreads/controller/baixacaixa.cpp)
