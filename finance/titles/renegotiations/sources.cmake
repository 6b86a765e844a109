# Renegotiations of receivables: the record with its entry and exit rows, and
# generation, commission, processing, undo and the commission follow-up.
list(APPEND FINANCE_TITLES_ORM_SOURCES titles/renegotiations/orm/negociacao.cpp)
list(APPEND FINANCE_TITLES_SOURCES titles/renegotiations/model/negociacao.cpp)
# The renegotiation form.
list(APPEND FINANCE_TITLES_VIEW_SOURCES titles/renegotiations/view/negociacao.cpp titles/renegotiations/view/negociacao.h)
