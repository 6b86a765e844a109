#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace orvane::receipts {

// "Importar XML do diretório": every NF-e file of a folder is attached to the
// goods receipt already entered with its access key. A receipt's stored XML
// is replaced only by the authorised document of the same key whose
// signature verifies; another file is reported and skipped, and the run
// goes on. A document of the test environment, or one naming a CFOP the
// table lacks, stops the run; what was stored before stays. No receipt,
// item or payable is ever created here.
class TImportacaoEntradaXML {
 public:
  // The folder chosen by the person (from the last one chosen); false when
  // none was chosen.
  static bool ImportarDiretorioNFE();
  // The same over a given folder.
  static bool ImportarDiretorioNFE(const std::filesystem::path& pasta);

  // The time each file attached took, in seconds: reading (the file and its
  // one parse), verifying (the authorisation and the signature) and storing.
  struct TemposArquivo {
    std::filesystem::path arquivo;
    double leitura = 0, conferencia = 0, gravacao = 0;
  };
  // Told after each file stored, when installed (the folder benchmark).
  static std::function<void(const TemposArquivo&)>& aoMedir();
};

}  // namespace orvane::receipts
