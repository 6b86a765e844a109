#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"

// The records the tax-rule engine (model/regrast.h) takes and fills.
namespace orvane::fiscal {

// What a document asks of the engine for one item: the CFOPs of its type, the
// other party's state and tax regime, and the kind of operation.
struct TRegistroRegraST {
  std::int32_t cdcfopduf = 0;         // normal CFOP for the company's own state
  std::int32_t cdcfopfuf = 0;         // normal CFOP for another state
  std::int32_t cdcfopeuf = 0;         // normal CFOP for abroad
  std::int32_t cdcfopdufsubtrib = 0;  // CFOP with ICMS substitution, own state
  std::int32_t cdcfopfufsubtrib = 0;  // the same, another state
  std::int32_t cdcfopeufsubtrib = 0;  // the same, abroad
  std::int32_t cduf = 0;              // the other party's state; 0 the company's own, 99 abroad
  std::int32_t tpregime = 0;          // matched against the lines' cdtpregimeitregrast
  std::string tpentsai;               // "E" entry, "S" exit
  std::string tabela;                 // "saida" (outgoing invoices) or "entrada" (goods receipt)
};

// The codes and rates of one rule line for a product and CFOP (Set_RegraST).
struct TRegrastRecord {
  std::string nusticms;
  std::string nustipi;
  std::string nustpis;
  std::string nustcofins;
  double prmrgvladicionadoicmssubtrib = 0;
  double pfcpst = 0;
  double alicmssubtrib = 0;
  double alicms = 0;
  double alipi = 0;
  double alpis = 0;
  double alcofins = 0;
  std::string boipibcicms;
};

// The tax fields of one document item as the engine reads and writes them on
// an item object: outgoing invoice, purchase entry and sales-order items copy
// their fields into it before the call and back afterwards. Each operation
// writes only the fields its own target has (see TModelRegraSt); the others
// keep what the caller put there.
struct TaxItem {
  std::int32_t cdproduto = 0;  // read, never written
  // The ICMS code of the item's product: written by the purchase-entry writer.
  std::string nusticmsproduto;
  std::int32_t cdcfop = 0;
  std::string nusticms;
  std::string nustipi;
  std::string nustpis;
  std::string nustcofins;
  double alicms = 0;
  double alipi = 0;
  std::string boipibcicms;
  double alcofins = 0;
  double alpis = 0;
  double alicmsred = 0;
  std::string borecuperaicms;
  std::string borecuperaipi;
  std::string borecuperapis;
  std::string borecuperacofins;
  std::string cdbccalculocredito;
  double pICMSUFDest = 0;  // internal ICMS rate of the destination state
  double pfcp = 0;
  // ICMS substitution of the destination state: invoice and entry items take
  // the margin as prmrgvladicionadoicmssubtrib, order items as almva.
  double alicmssubtrib = 0;
  double prmrgvladicionadoicmssubtrib = 0;
  double almva = 0;
  core::Currency pfcpst;  // the FCP-ST percentage to four decimals, as invoice items hold it
};

}  // namespace orvane::fiscal
