# The fiscal-file record lists: observations of 0460, the 1400 item codes, the
# chart of accounts of 0500 with its CFOPs, an invoice's 0450 notes and C111 processes.
list(APPEND SPED_ORM_SOURCES
  records/orm/sped0460.cpp
  records/orm/plcontabil0500.cpp
  records/orm/saidaefd0450.cpp)
