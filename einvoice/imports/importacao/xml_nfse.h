#pragma once
// "Importar XML do arquivo" of the invoice form's NFS-e menu: a service invoice
// issued on the municipality's portal attached to the outgoing invoice it belongs
// to. The file is read by the provider of the company's municipality; the taker,
// the provider and the service value must be the invoice's. The invoice then takes
// the NFS-e's number, RPS and key, is marked authorised, keeps the file as its
// authorised document and its receivables are renumbered, all in one transaction.
#include <cstdint>
#include <string>

namespace orvane::einvoice {

class TImportacaoXMLNFSE {
 public:
  // The invoice code when the NFS-e was attached; 0 when the person chose no file
  // or the invoice does not exist. An empty name asks for the file. A file that is
  // not an NFS-e of the invoice raises its reason and writes nothing.
  static std::int32_t Executar(std::int32_t acdsaida, const std::string& arquivo = {});
};

}  // namespace orvane::einvoice
