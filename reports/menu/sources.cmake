# The report menus of the record forms: the entries of a form's print and
# e-mail drop-downs and the conditions of their reports (Qt-free), and the
# data module that builds the drop-downs and handles their clicks.
list(APPEND REPORTS_SOURCES menu/controller/menu_relat.cpp)
list(APPEND REPORTS_VIEW_SOURCES menu/view/menu_relat.cpp)
