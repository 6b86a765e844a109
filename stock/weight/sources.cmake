# The weight of raw material: the calculation (listed with the records, since
# the product's theoretical weight uses it), the rules of the dialog
# "Cálculo do Peso" and the dialog itself.
list(APPEND STOCK_ORM_SOURCES weight/classe/calculo_peso.cpp)
list(APPEND STOCK_SOURCES weight/controller/calculo_peso.cpp)
list(APPEND STOCK_VIEW_SOURCES weight/view/calculo_peso.cpp)
