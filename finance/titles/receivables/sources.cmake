# The receivable title and its list.
list(APPEND FINANCE_TITLES_ORM_SOURCES titles/receivables/orm/duplicata.cpp)
# The receivable controller: settlements of a title and the repair of its totals.
list(APPEND FINANCE_TITLES_SOURCES
  titles/receivables/controller/duplicata.cpp)
