# The hour bank: hour documents and their balance moves, the overtime kinds
# and the recalculation of each employee's balances.
list(APPEND HR_ORM_SOURCES hourbank/orm/rhhora.cpp hourbank/orm/tphoraextra.cpp)
list(APPEND HR_SOURCES hourbank/controller/pessoal_rhhora.cpp hourbank/recalculo/tphoraextra.cpp)
list(APPEND HR_VIEW_SOURCES hourbank/view/rhhora.cpp)
