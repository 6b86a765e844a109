# Customer and carrier codes typed into data-bound fields, and the lookup
# buttons of data-bound code fields (the records come from masterdata_orm,
# which sits below this library).
list(APPEND UI_SOURCES search/validarpessoa.cpp search/botoescampo.cpp)
