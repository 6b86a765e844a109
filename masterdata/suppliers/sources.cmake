# Suppliers: the supplier record with its detail lists, the supplier model with
# its IQF rating, and the supplier form.
list(APPEND MASTERDATA_ORM_SOURCES suppliers/orm/fornecedor.cpp)
list(APPEND MASTERDATA_SOURCES suppliers/model/fornecedor.cpp)
list(APPEND MASTERDATA_VIEW_SOURCES suppliers/view/fornecedor.cpp suppliers/view/fornecedor.h)
