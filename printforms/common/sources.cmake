# What every print component shares: the printed formats and the QR-code picture.
list(APPEND PRINTFORMS_SOURCES common/rotina/formatos.cpp common/rotina/qrcode.cpp)
