#pragma once
// "Importar XML do diretorio" of the invoice form: every NF-e and NFC-e XML file
// the company issued, in a folder and its subfolders, imported in one
// unattended run (xml_importador.h, folder variant). Files of another issuer,
// of homologation, with unknown CFOPs or that do not read are listed at the
// end; a document without an access key is passed over. The tree is walked
// first; its files are then read and loaded into the NF-e model on two threads
// a few documents ahead, while everything else (checks, look-ups, the rows,
// the progress window, the list, the writing) runs on the calling thread in
// the files' order.
#include <filesystem>

namespace orvane::einvoice {

class TImportacaoXMLDiretorio {
 public:
  // False when the person chose no folder; true once the folder was walked.
  static bool Executar();
  // The run over a given folder.
  static bool Executar(const std::filesystem::path& pasta);
};

}  // namespace orvane::einvoice
