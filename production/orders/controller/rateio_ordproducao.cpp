/*
 * Edits the rows that split a source row's quantity among production orders, holding changes in a
 * cached query until they are confirmed. The source's table name also gives its key column, which
 * links the rows, fills new ones and finds the source to mark. Abrir must load the rows before
 * Confirmar checks and writes them.
 */
#include "production/orders/controller/rateio_ordproducao.h"

#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;

// parametro_ is declared before rateio_ and so is set first; campoOrigem in the body relies on it.
TControllerRateioOrdproducao::TControllerRateioOrdproducao(TrateioParametro parametro)
    : parametro_(std::move(parametro)), rateio_(std::make_unique<db::Query>(session().confire())) {
  const std::string origem = campoOrigem();
  rateio_->setSql("SELECT * FROM RATEIOORDPRODUCAO WHERE CDEMPRESA=:CDEMPRESA AND " + origem +
                  "=:CODIGO ORDER BY CDRATEIOORDPRODUCAO");
  rateio_->setUpdateTable("rateioordproducao");
  rateio_->setCachedUpdates(true);
  // Captures this, which holds because the controller owns the query; origem is captured by copy
  // because it is local to the constructor.
  rateio_->onNewRecord = [this, origem](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdrateioordproducao").setInt64(persistence::TGerar::GerarCodigo("rateioordproducao"));
    d.field(origem).setInteger(parametro_.codigo);
    ui::TRegistro::set_insert(d);
  };
  rateio_->beforePost = [](db::Dataset& d) { ui::TRegistro::setUpdate(d); };
}

// Defined here because db::Query is only forward-declared in the header, and unique_ptr needs the
// complete type to delete it.
TControllerRateioOrdproducao::~TControllerRateioOrdproducao() = default;

// "itordcompra" gives "cditordcompra". The name is checked because it is joined into SQL text.
std::string TControllerRateioOrdproducao::campoOrigem() const {
  return core::checkSqlIdentifier("cd" + core::lowerAscii(parametro_.tabela));
}

void TControllerRateioOrdproducao::Abrir() {
  rateio_->close();
  rateio_->setParam("CDEMPRESA", session().cdempresa());
  rateio_->setParam("CODIGO", parametro_.codigo);
  rateio_->open();
}

void TControllerRateioOrdproducao::Confirmar() {
  db::Query& r = *rateio_;
  // Posts the row still being edited, otherwise the sum would miss what was just typed.
  if (r.editing()) r.post();
  double soma = 0;
  // Needed apart from the sum: with no rows the sum is 0 and would match a source quantity of 0.
  bool linhas = false;
  // Moves the query's own cursor, so a refusal leaves it on the row at fault.
  for (r.first(); !r.eof(); r.next()) {
    linhas = true;
    const db::Field ordem = r.field("cdordproducao"), qt = r.field("qtitem");
    if (ordem.isNull() || ordem.asInteger() == 0)
      throw core::ValidationError("Ordem de Produção é um campo obrigatório.", "cdordproducao");
    if (qt.isNull()) throw core::ValidationError("Quantidade é campo obrigatório.", "qtitem");
    if (qt.asDouble() < 0) throw core::ValidationError("Quantidade não pode ser negativo.", "qtitem");
    if (qt.asDouble() == 0) throw core::ValidationError("Quantidade tem que ser maior que zero.", "qtitem");
    // The total is later compared as whole ten-thousandths: 0.1 + 0.2 is not exactly 0.3 in a
    // double, but both sides round to 3000.
    soma += qt.asDouble();
  }
  // Compared at the four decimals the quantity is shown with.
  if (!linhas || std::llround(soma * 10000.0) != std::llround(parametro_.qtitem * 10000.0))
    throw core::ValidationError("Quantidade do Rateio está diferente da quantidade de origem.");
  const std::string tabela = core::checkSqlIdentifier(core::lowerAscii(parametro_.tabela));
  const std::string origem = campoOrigem();
  // The source is marked in the transaction that writes the rows, so neither can stand without the
  // other.
  db::applyUpdates(session().confire(), {rateio_.get()}, [&](db::Transaction& tr) {
    db::Statement st(tr, "UPDATE " + tabela + " SET BORATEIO='S', CDORDPRODUCAO=NULL WHERE CDEMPRESA=:CDEMPRESA AND " +
                             origem + "=:CODIGO");
    st.set("CDEMPRESA", session().cdempresa());
    st.set("CODIGO", parametro_.codigo);
    st.execute();
  });
}

}  // namespace orvane::production
