# The definition editors (Tabelas > Relatório, Relatório do Usuário): the
# template of a new row, copies, the .rep script export and its reader
# (Qt-free), the two record forms and the designer form on their data.
list(APPEND REPORTS_SOURCES editors/controller/editor_report.cpp editors/controller/script_report.cpp)
list(APPEND REPORTS_VIEW_SOURCES editors/view/report.cpp editors/view/reportdesigner.cpp)
