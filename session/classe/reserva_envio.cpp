/*
 * Inserts a document's row into `dfeenvio` and leaves it uncommitted, so the pending row itself
 * works as the lock between workstations. One helper does the insert for both uses: an object of
 * the class keeps the row pending in its own transaction until it is destroyed, while the static
 * check inserts and removes it inside the caller's transaction.
 */
#include "session/classe/reserva_envio.h"

#include "core/errors.h"
#include "platform/db/connection.h"

namespace orvane::einvoice {

namespace db = platform::db;

const char* const kRecusaEnvioNota =
    "Nota fiscal sendo enviada por outra estação.\rAguarde o fim do envio e use \"Consultar\" para ver a situação "
    "da nota.";

namespace {

void marcar(db::Transaction& tr, std::int64_t cdempresa, const MarcaEnvio& marca, std::int32_t cdcomputador) {
  try {
    tr.execute("insert into dfeenvio (cdempresa, nmtabela, cddocumento, cdcomputador, tsinicio) values (:e, :t, :d, "
               ":c, current_timestamp)",
               {{"e", cdempresa}, {"t", marca.tabela}, {"d", marca.codigo}, {"c", cdcomputador}});
  } catch (const db::DbError& e) {
    // Either error kind means that another mark stands in the way, so both become the mark's own
    // refusal. Any other database error passes on unchanged.
    if (e.kind() != db::DbErrorKind::LockConflict && e.kind() != db::DbErrorKind::UniqueViolation) throw;
    throw core::ValidationError(marca.recusa);
  }
}

}  // namespace

// ---------------------------------------------------------------- the sending mark

TReservaEnvio::TReservaEnvio(db::Connection& conexao, std::int64_t cdempresa, const MarcaEnvio& marca,
                             std::int32_t cdcomputador)
    : tr_(std::make_unique<db::Transaction>(conexao, db::Transaction::Mode::ReadWriteNoWait)) {
  // When this throws, the destructor does not run; the transaction is released by the `unique_ptr`
  // member alone.
  marcar(*tr_, cdempresa, marca, cdcomputador);
}

TReservaEnvio::TReservaEnvio(db::Connection& conexao, std::int64_t cdempresa, std::int32_t cdsaida,
                             std::int32_t cdcomputador)
    : TReservaEnvio(conexao, cdempresa, MarcaEnvio{"saida", cdsaida, kRecusaEnvioNota}, cdcomputador) {}

TReservaEnvio::~TReservaEnvio() {
  // An exception that left a destructor would end the program, so a failed rollback is swallowed.
  try {
    tr_->rollback();
  } catch (const std::exception&) {
    // a lost connection took the mark with it
  }
}

void TReservaEnvio::Conferir(db::Transaction& tr, std::int64_t cdempresa, const MarcaEnvio& marca,
                             std::int32_t cdcomputador) {
  marcar(tr, cdempresa, marca, cdcomputador);
  // The caller may commit `tr`, so the row must go again here; otherwise the commit would leave a
  // lasting mark.
  tr.execute("delete from dfeenvio where cdempresa = :e and nmtabela = :t and cddocumento = :d",
             {{"e", cdempresa}, {"t", marca.tabela}, {"d", marca.codigo}});
}

}  // namespace orvane::einvoice
