# The approval-type form.
list(APPEND PURCHASING_VIEW_SOURCES approval/view/tpaprovacao.cpp)
