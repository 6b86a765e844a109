# The series lists, the give-back of a series number and the rules of the
# fiscal document models.
list(APPEND INVOICING_ORM_SOURCES
  series/orm/serie_list.cpp)
list(APPEND INVOICING_SOURCES
  series/model/serie.cpp)
