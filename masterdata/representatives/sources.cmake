# Sales representatives with their groups, price lists and commission types.
list(APPEND MASTERDATA_ORM_SOURCES representatives/orm/representante.cpp)
list(APPEND MASTERDATA_SOURCES representatives/model/representante.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES representatives/view/representante.cpp representatives/view/representante.h)
