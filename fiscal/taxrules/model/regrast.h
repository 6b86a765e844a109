#pragma once
#include <cstdint>
#include <string>

#include "fiscal/taxrules/model/registroregrast.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::fiscal {

class TitregrastList;

// The tax-rule engine: which rule a product follows, which CFOP a request
// stands for, and the rule line whose CFOP, situation codes and rates an item
// gets. Every call reads what it needs afresh (the product's rule code, the
// rule's lines in key order and all their ST rows in one query) and keeps
// nothing afterwards. The session (its company, state and code lists) must
// stand. Searches that find nothing answer 0, an empty text or false;
// database errors and fields missing from a caller's dataset propagate.
class TModelRegraSt {
 public:
  // ---- the rule of a product: its own, else its group's, else the two
  // groups above; nothing for product 0 (no query) or an unknown product.
  static std::string MakesqlRegraST(std::int32_t cdproduto);
  static std::int32_t ObterCdRegraST(std::int32_t cdproduto);  // 0 when none
  static std::string get_cdregrast(std::int32_t cdproduto);    // empty when none

  // ---- the CFOP of a request
  // The company's own state for 0.
  static std::int32_t ObterCdUF(std::int32_t cduf);
  static bool AlgumCFOPPreenchido(const TRegistroRegraST& r);
  static bool SomenteCFOPNormalPreenchido(const TRegistroRegraST& r);
  static bool SomenteCFOPSubTribPreenchido(const TRegistroRegraST& r);
  // The own-state CFOP for the company's state (0 included), the abroad CFOP
  // for 99, the other-state CFOP otherwise.
  static std::int32_t ObterCFOPII(std::int32_t cduf, std::int32_t cdcfopduf, std::int32_t cdcfopeuf,
                                  std::int32_t cdcfopfuf);
  // The CFOP of the rule's first line for that state and its ICMS code (into
  // `nusticms`, emptied first); 0 for state or rule 0 or no such line.
  static std::int32_t ObterCFOPdeAcordoUF(std::int32_t cdregrast, std::int32_t cduf, std::string& nusticms);
  // The CFOP a request stands for, 0 when none. With normal and substitution
  // CFOPs mixed and a product whose ICMS code carries substitution, the rule's
  // line for the state comes first and hands its ICMS code back through
  // `nusticmsProduto` (emptied first).
  static std::int32_t ObterCFOP(const TRegistroRegraST& r, std::int32_t cdregrast, const std::string& nusticms,
                                std::string& nusticmsProduto);

  // ---- situation codes
  // The code of one tax ("icms", "ipi", "pis", "cofins") for a product and
  // CFOP: the product's own ICMS code, adjusted to the table ("entrada" turns
  // "500" into "60" and other Simples Nacional codes into "90"; "saida" turns
  // "60" into "500" for a Simples Nacional company), else the code the rule's
  // line for the CFOP holds. Empty for product, CFOP or kind missing, and for
  // "ipi" on "entrada". Another kind is refused (std::invalid_argument).
  static std::string GetST(const std::string& tabela, std::int32_t cdproduto, std::int32_t cdcfop,
                           const std::string& tipo);
  static std::string EncontrouRegraST(std::int32_t cdcfop, std::int32_t cdregrast, const std::string& tipo);
  // The four codes of an outgoing invoice item, where GetST answers one.
  static void set_st(TaxItem& item);
  // The codes and rates of the rule line for the product and CFOP (among two
  // or more, the first of any regime or regime 3), with the ST data of the
  // company's state when the line has it; false when there is no such line.
  static bool Set_RegraST(std::int32_t cdproduto, std::int32_t cdcfop, TRegrastRecord& registro);

  // ---- an item filled from its product's rule: true when a rule line was
  // found; values written by lines a scan passes over stay written. Item rows
  // must be in edit or insert state; a field they lack raises FieldNotFound.
  // 1: an invoice or entry item row, the CFOP from the request.
  static bool GetRegraST(bool boconsumidorfinal, platform::db::Dataset& item, const TRegistroRegraST& r);
  // 2: an invoice item row with a typed CFOP. `preenchidoUmCFOP` is the
  // invoice type's answer (its own-state and other-state normal CFOPs only);
  // with it, the line of the header's CFOP is taken first.
  static bool GetRegraST(std::int32_t cdcfop, bool boconsumidorfinal, platform::db::Dataset& item,
                         const TRegistroRegraST& r, bool preenchidoUmCFOP, std::int32_t cdcfopCabecalho);
  // 3: an entry item row with a typed CFOP.
  static bool GetRegraST(std::int32_t cdcfop, bool boconsumidorfinal, platform::db::Dataset& item,
                         const TRegistroRegraST& r);
  // 4: a purchase entry item with its CFOP (supplier XML import).
  static bool GetRegraSTItEntradaCFOP(std::int32_t cdcfop, bool boconsumidorfinal, const TRegistroRegraST& r,
                                      TaxItem& item);
  // 5: an outgoing invoice item, the CFOP from the request and the ICMS code;
  // an item without CFOP takes the chosen one.
  static bool GetRegraST(const std::string& nusticms, TaxItem& item, const TRegistroRegraST& r);
  // 6: an outgoing invoice item with its CFOP (copy of an invoice).
  static bool GetRegraST(std::int32_t cdcfop, const std::string& nusticms, const TRegistroRegraST& r,
                         TaxItem& item);
  // 7: a purchase entry item (return of a purchase).
  static bool GetRegraSTItEntrada(const std::string& nusticms, TaxItem& item, const TRegistroRegraST& r);
  // 8: an outgoing invoice item made from a sales order; `nusticmsProduto` is
  // the ICMS code of the item's product.
  static bool GetRegraST(bool boconsumidorfinal, TaxItem& item, const TRegistroRegraST& r,
                         const std::string& nusticmsProduto);
  // 9 and 10: a sales-order or quotation item row, an order item, for the
  // customer's state and tax regime.
  static bool GetRegraSTPedidoOrcamento(platform::db::Dataset& item, std::int32_t cduf, std::int32_t tpregime);
  static bool GetRegraSTPedidoOrcamento(TaxItem& item, std::int32_t cduf, std::int32_t tpregime);

 private:
  static std::int32_t ObterCFOP(const TRegistroRegraST& r, const TitregrastList* linhas, std::int32_t cdregrast,
                                const std::string& nusticms, std::string& nusticmsProduto);
};

}  // namespace orvane::fiscal
