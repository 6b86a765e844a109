# Internal messages: the message and its deliveries, the unread count, the
# inbox window, the new-message editor and the recipient picker; the notices
# addressed to users and groups.
list(APPEND MESSAGING_SOURCES messages/model/mensagem.cpp)
list(APPEND MESSAGING_VIEW_SOURCES messages/view/mensagem.cpp messages/view/mensagem.h
  messages/view/aviso.cpp messages/view/aviso.h)
# "Imprimir" of the message editor lays out messages/modelos/mensagem.rpt.
list(APPEND MESSAGING_VIEW_DEPS platform_report platform_os)
