# Shifts and occurrences: the records, the occurrence master's generation and
# the forms "Turno", "RH Ocorrência" and "RH Master".
list(APPEND HR_ORM_SOURCES occurrences/orm/turno.cpp occurrences/orm/rhocorrencia.cpp occurrences/orm/rhmaster.cpp)
list(APPEND HR_SOURCES occurrences/controller/pessoal_rhmaster.cpp occurrences/controller/rhocorrencia.cpp)
list(APPEND HR_VIEW_SOURCES occurrences/view/turno.cpp occurrences/view/rhocorrencia.cpp occurrences/view/rhmaster.cpp)
