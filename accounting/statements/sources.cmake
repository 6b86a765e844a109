# The statements over the accounting bases: the income statement, its
# analytic form and the trial balance, with the data steps of their report
# numbers (relatorio/) and their templates (relatorios/).
list(APPEND ACCOUNTING_SOURCES statements/controller/demonstracao.cpp statements/relatorio/demonstracoes.cpp)
list(APPEND ACCOUNTING_DEPS reports)
