# The receivable title and its list.
list(APPEND FINANCE_TITLES_ORM_SOURCES titles/receivables/orm/duplicata.cpp)
