# The goods receipt and its items (the columns their readers use so far).
list(APPEND RECEIPTS_ORM_SOURCES
  entries/orm/entrada.cpp)
