# The plain-text layout engine of e-mail bodies and messages.
list(APPEND REPORTS_SOURCES layout/classe/impressao_matricial.cpp)
