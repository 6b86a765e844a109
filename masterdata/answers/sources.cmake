# Answer types and answer lists offered by questionnaires: their two forms.
list(APPEND MASTERDATA_VIEW_SOURCES answers/view/tpresposta.cpp answers/view/tpresposta.h
  answers/view/listaresposta.cpp answers/view/listaresposta.h)
