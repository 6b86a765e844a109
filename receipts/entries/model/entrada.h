#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"
#include "receipts/entries/orm/entrada.h"

namespace orvane::platform::db {
class Transaction;
}
namespace orvane::dfe::nfe {
class TZAZiNFe;
}

namespace orvane::receipts {

// Operations on stored goods receipts: the returned-quantity repair of one
// entry or of a period, the period repairs of the spreads, real costs and
// volume species, the access-key comparison that collects its findings, and
// the duplicate-document test. The period repairs show the progress form and
// write each entry at once.
class TModelEntrada {
 public:
  // The items' `qtsaida` from the outgoing-invoice items that returned them
  // and the entry's `boretorno`; false when the entry does not exist.
  static bool AjustarQtSaida(std::int32_t acdentrada);
  // The session company's entries of the period (last date, first date).
  static bool AjustarControleRetorno(core::Date adtsaidaf, core::Date adtsaidai);
  static bool AjustarDesconto(core::Date adtsaidaf, core::Date adtsaidai);
  static bool AjustarCustoReal(core::Date adtsaidaf, core::Date adtsaidai);
  // The volume species of the stored XML of the entries issued in the period.
  static bool AjustarDsEspecia(core::Date adtf, core::Date adti);
  // The downloaded-key list follows the entry: an NF-e (model 55) marks its
  // key's row as entered and links it; another model releases the row linked.
  static void AtualizarChaveDFE(const TEntrada& aentrada);
  static void AtualizarChaveDFE(platform::db::Transaction& tr, const TEntrada& aentrada);
  // One line per part of the access key that does not match the document
  // and its issuer (state code, CNPJ digits); nothing raised.
  static void CheckChaveNFE(const TEntrada& aentrada, std::int32_t acduf, const std::string& anucnpj,
                            std::vector<std::string>& aerro);
  // Another entry of the same number (zeros on its left aside), series, model
  // and partner exists.
  static bool existeNotaFiscal(const TEntrada& entrada);
  // ---- a supplier's NF-e (the component holding one loaded document)
  // The document is addressed to the logged-in company (CNPJ digits).
  static bool nfeDaDmpresa(const dfe::nfe::TZAZiNFe& nfe);
  // An entry of the document's issuer (a supplier, or a customer for a
  // customer-typed entry), number and issue date is stored.
  static bool nfeExiste(const TEntrada& entrada, const dfe::nfe::TZAZiNFe& nfe);
  // The code of the stored entry of the document, empty when none; refused
  // when the issuer is not a registered supplier.
  static std::string nfeCodigoInterno(const dfe::nfe::TZAZiNFe& nfe);
  // The items' tax situations against the tax rules over the entries of the
  // period: the differences of the recovered taxes, or else the update
  // statements, shown as text; nothing is executed. The lines shown.
  static std::vector<std::string> setst(core::Date dtf, core::Date dti);
};

// Repairs of stored goods-receipt items.
class TModelItentrada {
 public:
  // The quantity the outgoing-invoice items returned of the item.
  static double qtsaidaReal(std::int32_t acditentrada, std::int64_t acdempresa);
  // Every item of the company with a negative returned quantity takes the
  // quantity really returned; the number of items examined.
  static std::int32_t AjustarQtSaida(std::int64_t acdempresa);
};

// PIS and COFINS of the stored entries of a period (with ICMS) recomputed with
// the company's current base rules.
class TRecalculoEntradaBasePISCOFINS {
 public:
  static bool Calcular(core::Date adtf, core::Date adti);
};

}  // namespace orvane::receipts
