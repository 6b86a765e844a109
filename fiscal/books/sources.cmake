# The fiscal books. The period rules (the end of the latest book closes the
# documents, stock moves and the average-cost replay before it) are asked by
# lower modules and sit with the tax-rule records; the book's records and lists,
# the generator and the form have libraries of their own. The book reads the
# documents' tables; what it asks of the modules above it (the invoices, the
# purchases, the products) comes through documentosLivro(), which the module
# registration fills.
list(APPEND FISCAL_TAXRULES_ORM_SOURCES
  books/model/lp1a.cpp)
list(APPEND FISCAL_BOOKS_ORM_SOURCES
  books/orm/itlp1a.cpp
  books/orm/itregapuracao.cpp
  books/orm/lp1aciapi.cpp
  books/orm/ativopiscofins.cpp
  books/orm/registros_sped.cpp
  books/orm/entradaajusteicms.cpp
  books/orm/lp1a.cpp
  books/orm/registros.cpp)
# The generator with its sources (purchases, invoices, CT-e), the register
# rows, the store, and the CIAP arithmetic.
list(APPEND FISCAL_BOOKS_SOURCES
  books/controller/lp1aciapi.cpp
  books/controller/frm_livro.cpp
  books/controller/arquivos_livro.cpp
  books/classe/livrofiscal.cpp
  books/classe/livrofiscal_entrada.cpp
  books/classe/livrofiscal_saida.cpp
  books/classe/livrofiscal_cte.cpp
  books/classe/livrofiscal_registros.cpp
  books/classe/livrofiscal_arraydml.cpp
  books/classe/documentos_livro.cpp)
# The "Livro Fiscal" form with its prints, exports and tax-file actions, and
# the asset form.
list(APPEND FISCAL_BOOKS_VIEW_SOURCES
  books/view/livro.cpp
  books/view/livro.h
  books/view/livro_acoes.cpp
  books/view/ativopiscofins.cpp
  books/view/ativopiscofins.h
  books/view/registro.cpp)
# The documents' PDFs and the accounting system's file come through
# exportacoesLivro(), which the module registration fills.
list(APPEND FISCAL_BOOKS_VIEW_DEPS reports masterdata)
