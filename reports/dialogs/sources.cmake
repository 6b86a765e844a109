# The print-sequence dialog "Sequência Impressão".
list(APPEND REPORTS_VIEW_SOURCES dialogs/view/dlgsequenciaimpressao.cpp)
