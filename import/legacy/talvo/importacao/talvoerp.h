#pragma once

namespace orvane::import {

// The customers, suppliers, units and products of a Talvo ERP database file
// replace the company's ("Utilitários > Importação > Talvo ERP"): choosing the
// file is the only question. The legacy codes stay the keys: a person both customer
// and supplier has one code in both. One transaction: a failure leaves the
// company's rows as they were.
class TImportacaoTalvoErp {
 public:
  TImportacaoTalvoErp() = delete;
  static void SequenciaImportacao();
};

}  // namespace orvane::import
