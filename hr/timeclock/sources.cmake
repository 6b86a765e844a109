# The time clock: a day's hour calculation against the shift, the import of
# punches from the time-attendance database and the "Ponto Trabalho" screen.
list(APPEND HR_ORM_SOURCES timeclock/orm/tpabono.cpp timeclock/orm/pontotrabalho.cpp)
list(APPEND HR_SOURCES timeclock/importacao/relogix.cpp)
list(APPEND HR_SOURCES timeclock/controller/pessoal_pontotrabalho.cpp)
list(APPEND HR_VIEW_SOURCES timeclock/view/pessoal_pontotrabalho.cpp timeclock/view/formularios.cpp)
