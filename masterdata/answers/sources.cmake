# Answer types offered by questionnaires: the answer-type form.
list(APPEND MASTERDATA_VIEW_SOURCES answers/view/tpresposta.cpp answers/view/tpresposta.h)
