# The daily financial indicators: per company and day the open receivables and
# payables, the stock value and the two liquidity ratios (`hindicadorfinanceiro`,
# read by the daily liquidity reports), rebuilt for a date range.
list(APPEND ACCOUNTING_ORM_SOURCES indicators/orm/hindicadorfinanceiro.cpp)
list(APPEND ACCOUNTING_SOURCES indicators/model/hindicadorfinanceiro.cpp)
