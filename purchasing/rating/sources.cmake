# The supplier quality rating (IQF) of purchase orders: its records, the
# dialog's rules and the direct approval, and the dialog.
list(APPEND PURCHASING_ORM_SOURCES rating/orm/avaliacaoiqf.cpp)
list(APPEND PURCHASING_SOURCES rating/controller/avaliacaoiqf.cpp)
list(APPEND PURCHASING_VIEW_SOURCES rating/view/avaliacaoiqf.cpp)
