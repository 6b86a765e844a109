# E-mail: the log and the e-mail events; the request, the senders (SMTP and the
# desktop's mail client), the body's HTML and rich text; the composer.
list(APPEND MESSAGING_ORM_SOURCES email/orm/logemail.cpp email/orm/empresaemailevento.cpp email/orm/etapa.cpp)
list(APPEND MESSAGING_SOURCES
  email/classe/enviar_gmail.cpp
  email/classe/enviar_email.cpp
  email/classe/formatar_email.cpp
  email/classe/html.cpp)
list(APPEND MESSAGING_SOURCES email/classe/rtf.cpp email/controller/richedit.cpp email/model/eventoemail.cpp)
list(APPEND MESSAGING_VIEW_SOURCES email/view/dialogo_richedit.cpp email/view/texto_rico.cpp email/view/eventoemail.cpp email/view/eventoemail.h
  email/view/empresa_email_evento.cpp email/view/empresa_email_evento.h)
list(APPEND MESSAGING_VIEW_DEPS ui_view session_view)
