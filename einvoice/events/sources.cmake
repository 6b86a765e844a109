# The events of an issued NF-e: the correction letters of an invoice (records)
# and the event-text dialog that asks a letter's text or a justification.
list(APPEND EINVOICE_ORM_SOURCES events/orm/cartacorrecao.cpp)
list(APPEND EINVOICE_VIEW_SOURCES events/view/cartacorrecao.cpp)
