#pragma once
// The sending mark of a fiscal document (`dfeenvio`): what keeps two workstations
// from sending or querying one document at once. The issuing road
// (einvoice/issue/controller/issue_road.h) holds it for a send or a query; a delete
// or a clean-up of the document checks it inside its own transaction.
#include <cstdint>
#include <memory>
#include <string>

namespace orvane::platform::db {
class Connection;
class Transaction;
}  // namespace orvane::platform::db

namespace orvane::einvoice {

// Which row a sending mark holds: the document's table and code, and the refusal a
// second workstation meets.
struct MarcaEnvio {
  std::string tabela;  // "saida", "cte", "mdfe"
  std::int32_t codigo = 0;
  std::string recusa;
};

// The refusal of the invoices' mark.
extern const char* const kRecusaEnvioNota;

// The mark that a workstation is sending (or querying) a document: its row of
// `dfeenvio` inserted in a transaction of its own on `conexao`, held while the object
// lives and rolled back with it, never committed. Another connection's mark of the
// same document is refused at once with the mark's refusal; a program that stops
// takes its mark with its connection.
class TReservaEnvio {
 public:
  TReservaEnvio(platform::db::Connection& conexao, std::int64_t cdempresa, const MarcaEnvio& marca,
                std::int32_t cdcomputador);
  // An invoice's mark (NF-e, NFC-e and NFCom share the invoice row).
  TReservaEnvio(platform::db::Connection& conexao, std::int64_t cdempresa, std::int32_t cdsaida,
                std::int32_t cdcomputador);
  ~TReservaEnvio();
  TReservaEnvio(const TReservaEnvio&) = delete;
  TReservaEnvio& operator=(const TReservaEnvio&) = delete;

  // Inside `tr` (a delete, a clean-up): refuses with `recusa` while another
  // workstation holds the document's mark; the mark is taken and dropped at once.
  static void Conferir(platform::db::Transaction& tr, std::int64_t cdempresa, const MarcaEnvio& marca,
                       std::int32_t cdcomputador);

 private:
  std::unique_ptr<platform::db::Transaction> tr_;
};

}  // namespace orvane::einvoice
