# What every print component shares: the printed formats, the QR-code picture and
# the field tables of the report datasets (library printforms_common, under both
# the fiscal documents' printforms and the bank slip's printforms_boleto).
list(APPEND PRINTFORMS_COMMON_SOURCES common/rotina/formatos.cpp common/rotina/qrcode.cpp common/rotina/campos.cpp
  common/rotina/modelo.cpp)
