# Tasks: the task dialog's and list form's rules, the filters and the bulk
# change, the manager's views; the task notices of a record type (the notices
# of a sales-order type, the check a record form runs when the customer is
# chosen, the reminder with the customer's tasks and the settings dialog).
list(APPEND MESSAGING_SOURCES tasks/model/aviso_tarefa.cpp tasks/model/tarefa.cpp
  tasks/controller/filtro_tarefa.cpp tasks/controller/gerenciador_tarefa.cpp
  tasks/controller/tarefa.cpp tasks/controller/lista.cpp)
list(APPEND MESSAGING_VIEW_SOURCES tasks/view/aviso_tarefa.cpp tasks/view/aviso_tarefa.h
  tasks/view/filtro_tarefa.cpp tasks/view/filtro_tarefa.h tasks/view/tarefa.cpp tasks/view/tarefa.h
  tasks/view/lista.cpp tasks/view/lista.h tasks/view/gerenciador_tarefa.cpp tasks/view/gerenciador_tarefa.h)
