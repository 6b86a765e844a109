#pragma once
// The SQL-level operations on CT-e rows outside issuing: an authorised document
// stored into its row, the XML of many CT-e written into a folder, and the copy
// of a CT-e.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvane::transport {

class TCte;

// An authorisation: the document text, its access key and protocol.
struct tretornocte {
  std::string XML;
  std::string chCTe;
  std::string nProt;
  void SalvarXml(const std::filesystem::path& apath) const;
};

class TModelCTE {
 public:
  // The authorised document, key, protocol and "00" written into the CT-e's
  // row in one statement, and into the record.
  static bool SalvarXmlnoBanco(TCte& cte, const tretornocte& retornocte);

  // The XML of the listed CT-e into the folder, read in blocks of at most 1,500
  // codes (their sizes appended to `blocos` when given): an authorised CT-e
  // ("00") as "<key>.xml" with its document, a cancelled one ("02") as
  // "<key> cancelado.xml" with the cancellation answer; a CT-e whose key is not
  // of the published 44-character form is named by its code and issue date.
  // Voided numbers ("05") and CT-e without their XML are left out. True when a
  // file was written.
  static bool Exportarxml(const std::filesystem::path& path, const std::vector<std::int64_t>& lista,
                          std::vector<std::size_t>* blocos = nullptr);
  static constexpr std::size_t kBloco = 1500;

  // A copy of CT-e `acdcte` under a new key and a new number of its series
  // (never one another CT-e of the company holds there): no access key, XML or
  // protocol, status "98", issued now with the company's RNTRC, fresh
  // receivables from its payment terms, and copies of its documents carried,
  // cargo quantities, value components, insurance lines, carrier lines and
  // previous documents. The copy's key; 0 when the CT-e does not exist.
  static std::int32_t Copiar(std::int32_t acdcte);
};

}  // namespace orvane::transport
