# The accounting bases: the settlement spread tables and the processes that
# rebuild them for a date range.
# The share helper sits with the records' library: the finance exports of the
# reports (reports/finance), which stand below the statements, share it.
list(APPEND ACCOUNTING_ORM_SOURCES spreads/orm/baixabaixa.cpp)
list(APPEND ACCOUNTING_SOURCES
  spreads/controller/fontes.cpp
  spreads/controller/baixabaixa.cpp
  spreads/controller/baixacaixa.cpp)
