#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::transport {

class TMDFE;

// Copies of manifests, the vehicle's other open manifest and the export of
// the stored XML of many manifests.
class TControllerMDFE {
 public:
  // The copy's code (status 1, a new number, nothing of its issuing); 0 when
  // the source does not exist. The header and every detail row are written in
  // one transaction.
  static std::int32_t Copiar(std::int32_t cdmdfe);
  // The number of an authorised manifest of the vehicle other than `cdmdfe`; 0 when none.
  static std::int32_t ExisteMDFENaoEncerrado(std::int32_t cdmdfe, std::int32_t cdveiculo);
  // The codes of the text lines (integers only; other lines are left out) in
  // batches of at most 1,500.
  static std::vector<std::vector<std::int32_t>> Lotes(const std::vector<std::string>& codigos);
  // Writes the stored XML of each listed manifest into the folder: the
  // cancellation's when there is one, else the authorised document; true when
  // a file was written.
  static bool ExportarXML(const std::filesystem::path& pasta, const std::vector<std::string>& codigos);
  // The file name of a manifest's XML in an export folder.
  static std::string NomeArquivoXML(const std::string& nuchavenfe, std::int32_t numdfe, const std::string& dtemissao);
};

}  // namespace orvane::transport
