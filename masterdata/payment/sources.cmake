# Payment terms with their instalments, and payment means.
list(APPEND MASTERDATA_ORM_SOURCES payment/orm/condpagto.cpp)
list(APPEND MASTERDATA_SOURCES payment/model/condpagto.cpp)
