#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "receipts/xmlimport/controller/importar_xml.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::receipts {

// A supplier's document made into a stored goods receipt: read and checked
// by the import controller, reviewed by the person, checked once more and
// saved with its text. The receipt, its items with their lots, its payables,
// the stored XML and the mark of the key received through distribution are
// written in one transaction, so that a refusal or a failure at any point
// leaves nothing behind.
class TControllerEntradaImportarXML {
 public:
  // The review of the receipt prepared; false when the person cancelled it.
  // It may write supplier product links into the save's transaction through
  // `gravarAoSalvar`.
  using Revisao = std::function<bool(TControllerEntradaImportarXML&)>;

  TControllerImportarXML fcontroller;
  // Steps the review leaves for the save, run first within its transaction.
  std::vector<std::function<void(platform::db::Transaction&)>> gravarAoSalvar;

  // The new receipt's code, or 0 for an empty text or a review cancelled.
  static std::int32_t Executar(const std::string& texto, const Revisao& revisar);
  // The same with a controller the caller prepared (the issuer's registration forms).
  std::int32_t Importar(const std::string& texto, const Revisao& revisar);

  // A CT-e's header from the document (number, series, dates, model,
  // regular situation, the service value as the totals, key and
  // municipalities) and its one payable, the service value due on the entry
  // date.
  void AtribuirCabecalhoCTe();
  // The checks of the save, in their order, then the writing.
  void Salvar();
  // The modulus-11 check digit of the first 43 digits of an access key.
  static int DigitoChave(const std::string& chave43);
};

}  // namespace orvane::receipts
