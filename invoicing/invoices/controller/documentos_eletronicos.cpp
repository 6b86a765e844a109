/*
 * Keeps one process-wide table of callbacks, empty at first use; operacao turns an empty entry
 * into the ValidationError thrown here.
 */
#include "invoicing/invoices/controller/documentos_eletronicos.h"

#include "core/errors.h"

namespace orvane::invoicing {

DocumentosEletronicos& documentosEletronicos() {
  static DocumentosEletronicos d;
  return d;
}

void recusarDocumentoEletronico() {
  throw core::ValidationError("Documento eletrônico não disponível nesta instalação.");
}

}  // namespace orvane::invoicing
