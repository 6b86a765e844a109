#pragma once

namespace orvane::import {

// The migration from the legacy system Kestrum ("Utilitários > Importação >
// Kestrum"), from a database on a server: customers, suppliers, units and
// products (services shifted by 300000, equipment by 200000) merged by code, then
// the goods receipts and outgoing invoices of an asked period. Documents an
// earlier Kestrum import brought in that period are replaced (asked first);
// documents made here are never touched. The whole run is one transaction.
class TImportacaoKestrum {
 public:
  TImportacaoKestrum() = delete;
  static void Executar();
};

}  // namespace orvane::import
