# Operations on settlement rows after they were written.
list(APPEND FINANCE_BANK_SOURCES bank/settlements/model/baixa.cpp)
