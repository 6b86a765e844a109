# Task notices of a record type: the notices of a sales-order type (event and
# task type), the check a record form runs when the customer is chosen, the
# reminder with the customer's tasks and the settings dialog of a type.
list(APPEND MESSAGING_SOURCES tasks/model/aviso_tarefa.cpp)
list(APPEND MESSAGING_VIEW_SOURCES tasks/view/aviso_tarefa.cpp tasks/view/aviso_tarefa.h)
