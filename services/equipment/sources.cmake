# Equipment: the balance of units available for rental, the typed code, the
# type counters and the equipment description of a service-order type; the
# equipment, quick new-equipment and type forms.
list(APPEND SERVICES_SOURCES
  equipment/model/equipamento.cpp
  equipment/controller/equipamento.cpp)
list(APPEND SERVICES_VIEW_SOURCES
  equipment/view/equipamento.cpp
  equipment/view/novo_equipamento.cpp
  equipment/view/tpequipamento.cpp
  equipment/view/grpequipamento.cpp)
