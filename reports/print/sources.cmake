# The print form: a report number to preview, paper, PDF, CSV or e-mail.
list(APPEND REPORTS_SOURCES print/classe/print.cpp print/classe/relatorio425.cpp)
