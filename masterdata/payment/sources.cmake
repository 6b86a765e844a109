# Payment terms with their instalments, and payment means; the payment-terms form.
list(APPEND MASTERDATA_ORM_SOURCES)
list(APPEND MASTERDATA_SOURCES payment/model/condpagto.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES payment/view/condpagto.cpp payment/view/condpagto.h)
