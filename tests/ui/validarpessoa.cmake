# Customer and carrier code validation (links master data for the customer
# model's indicator check).
list(APPEND UI_TEST_SOURCES validarpessoa_test.cpp)
