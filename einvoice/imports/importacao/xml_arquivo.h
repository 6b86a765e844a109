#pragma once
// "Importar XML do Arquivo" of the invoice form: an NF-e or NFC-e XML file the
// company issued becomes an outgoing invoice of the system (or rewrites the
// invoice already imported from it), with its items, receivable titles, the
// recipient and carrier when unknown, the products of its items when unknown,
// and the file's text in the invoice's XML store. The per-document rules are
// xml_importador.h.
#include <cstdint>
#include <string>

namespace orvane::einvoice {

class TImportacaoXMLArquivo {
 public:
  // The invoice created or rewritten, 0 when nothing was imported. Without a
  // file name the person chooses the file (none chosen: 0). A refused
  // document's reasons are shown in a list; a series, invoice type or product
  // question that stops the import raises its text.
  static std::int32_t Executar(const std::string& arquivo);
};

}  // namespace orvane::einvoice
