# The income statements and trial balances over the accounting bases, read
# back from their printed pages (own main: the PDF writer needs an application).
find_package(Qt6 REQUIRED COMPONENTS Gui)
orvane_test(test_accounting_statements
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/statements/main.cpp
          ${CMAKE_CURRENT_LIST_DIR}/statements/demonstracoes_test.cpp
  DEPS accounting testkit_persistence Qt6::Gui SERVER)
