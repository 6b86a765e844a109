#pragma once
// The SQL-level operations on CT-e rows outside issuing: an authorised document
// stored into its row, the XML of many CT-e written into a folder, and the copy
// of a CT-e.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/datetime.h"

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

  // The DACTE PDF of each listed CT-e with its document (authorised "00" or
  // cancelled "02", marked so) into the folder, read in blocks of kBloco
  // codes. True when a PDF was written.
  static bool GerarPDF(const std::filesystem::path& path, const std::vector<std::int64_t>& lista);
  // The DACTE PDFs of the CT-e issued from `dti` to `dtf` (voided numbers left
  // out) into the folder; with `pessoa` "cliente" and a `codigo`, only those
  // that customer pays (the taker of the CT-e's taker type). CT-e without a
  // document yet (not sent) are skipped. True when a PDF was written.
  static bool exportarpdf(const std::filesystem::path& path, core::Date dti, core::Date dtf, const std::string& pessoa,
                          const std::string& codigo);

  // A copy of CT-e `acdcte` under a new key and a new number of its series
  // (never one another CT-e of the company holds there): no access key, XML or
  // protocol, status "98", issued now with the company's RNTRC, fresh
  // receivables from its payment terms, and copies of its documents carried,
  // cargo quantities, value components, insurance lines, carrier lines and
  // previous documents. The copy's key; 0 when the CT-e does not exist.
  static std::int32_t Copiar(std::int32_t acdcte);
};

}  // namespace orvane::transport
