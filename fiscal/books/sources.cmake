# The fiscal books, so far the end of the latest book of entries and exits,
# which closes the stock moves and the average-cost replay before it (listed
# with the records: the stock move record checks it).
list(APPEND FISCAL_TAXRULES_ORM_SOURCES
  books/model/lp1a.cpp)
