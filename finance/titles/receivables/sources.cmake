# The receivable title and its list.
list(APPEND FINANCE_TITLES_ORM_SOURCES titles/receivables/orm/duplicata.cpp)
# The receivable controller: settlements of a title and the repair of its totals.
list(APPEND FINANCE_TITLES_SOURCES
  titles/receivables/controller/duplicata.cpp)
# The receivables of one customer, the dialog the sales-order manager opens
# (built with the other finance screens).
list(APPEND FINANCE_BANK_VIEW_SOURCES
  titles/receivables/view/duplicatacliente.cpp titles/receivables/view/duplicatacliente.h)
