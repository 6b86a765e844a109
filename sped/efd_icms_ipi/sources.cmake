# The EFD ICMS/IPI writer: value forms and participant code, the frame with
# blocks B, K, 1 and 9, block C's goods documents, series D invoices and fiscal-printer days, block D's transport and communication documents, the merge of issued CT-e into a file made elsewhere, block 0, block E, blocks G and H; its entry on
# the "Livro Fiscal" form.
list(APPEND SPED_SOURCES
  efd_icms_ipi/classe/valores_efd.cpp
  efd_icms_ipi/classe/livrofiscaldigital.cpp
  efd_icms_ipi/classe/livrofiscaldigital_bloco0.cpp
  efd_icms_ipi/classe/livrofiscaldigital_blococ.cpp
  efd_icms_ipi/classe/livrofiscaldigital_blococ_consumidor.cpp
  efd_icms_ipi/classe/livrofiscaldigital_blococ_ecf.cpp
  efd_icms_ipi/classe/livrofiscaldigital_blocod.cpp
  efd_icms_ipi/classe/livrofiscaldigital_juncao.cpp
  efd_icms_ipi/classe/livrofiscaldigital_blocoe.cpp
  efd_icms_ipi/classe/livrofiscaldigital_blocogh.cpp
  efd_icms_ipi/classe/instalar.cpp)
list(APPEND SPED_VIEW_SOURCES
  efd_icms_ipi/view/registro.cpp)
