/*
 * Applies the price-list rules by hooking handlers into a list dataset and its line dataset.
 * Inserting a line first stores a list that is still new, then fills the line's defaults; setting
 * cddigitado looks up the product and fills in its data, and posting checks the price. Refusals
 * leave as exceptions, which stop the operation under way. The handlers capture this, so the
 * controller must live as long as the datasets can fire them.
 */
#include "sales/pricelists/controller/frm_listapreco.h"

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/orm/pessoa.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;

namespace {

bool temLinha(const db::Dataset& ds) { return ds.active() && (ds.editing() || !ds.isEmpty()); }

}  // namespace

TControllerFrmListaPreco::TControllerFrmListaPreco(db::Dataset& qry, db::Dataset& qrydetail, Foco foco)
    : qry_(qry), qrydetail_(qrydetail), foco_(std::move(foco)) {
  // The record controller prepares a new list (its code, the caption); the
  // status comes after it.
  auto anterior = qry_.onNewRecord;
  // The previous handler is copied and called first, so its preparation is kept. The handlers
  // assigned below are not chained and replace what was there.
  qry_.onNewRecord = [this, anterior](db::Dataset& ds) {
    if (anterior) anterior(ds);
    qryNewRecord(ds);
  };
  qry_.beforePost = [this](db::Dataset& ds) { qryBeforePost(ds); };
  qrydetail_.beforeInsert = [this](db::Dataset& ds) { qrydetailBeforeInsert(ds); };
  qrydetail_.onNewRecord = [this](db::Dataset& ds) { qrydetailNewRecord(ds); };
  qrydetail_.beforePost = [this](db::Dataset& ds) { qrydetailBeforePost(ds); };
  qrydetail_.onValidate("cddigitado", [this](db::Field& f) { ValidarCodigo(f); });
}

void TControllerFrmListaPreco::recusar(db::Dataset& ds, const std::string& campo, const std::string& mensagem) {
  if (foco_) foco_(ds, campo);
  throw core::ValidationError(mensagem, campo);
}

void TControllerFrmListaPreco::qryNewRecord(db::Dataset& ds) {
  const std::int32_t st = masterdata::codigoStatusNovo("listapreco");
  // Without a positive status code the field is left as it was.
  if (st > 0) ds.field("cdstlistapreco").setInteger(st);
  if (ds.field("bolimpardescontoautomatico").isNull()) ds.field("bolimpardescontoautomatico").setString("N");
}

void TControllerFrmListaPreco::qryBeforePost(db::Dataset& ds) { ui::TRegistro::set_update(ds); }

void TControllerFrmListaPreco::qrydetailBeforeInsert(db::Dataset&) {
  if (qry_.state() != db::Dataset::State::Insert) return;
  // Posting gives the list a stored record for the line to refer to; edit() then reopens it. The
  // state is no longer Insert, so later lines skip this step.
  qry_.post();
  qry_.edit();
}

void TControllerFrmListaPreco::qrydetailNewRecord(db::Dataset& ds) {
  ds.field("cditlistapreco").setInt64(persistence::TGerar::GerarCodigo("itlistapreco"));
  ds.field("cdempresa").setInt64(session().cdempresa());
  if (temLinha(qry_)) ds.field("cdlistapreco").setValue(qry_.field("cdlistapreco").value());
  ds.field("prdescontomaximo").setDouble(0);
  ds.field("vlvenda").setDouble(0);
  ui::TRegistro::set_insert(ds);
}

void TControllerFrmListaPreco::qrydetailBeforePost(db::Dataset& ds) {
  db::Field v = ds.field("vlvenda");
  if (v.isNull()) recusar(ds, "vlvenda", "Valor de venda é um campo obrigatório.");
  if (v.asDouble() < 0) recusar(ds, "vlvenda", "Valor de venda não pode ser negativo.");
  ui::TRegistro::set_update(ds);
}

void TControllerFrmListaPreco::ValidarCodigo(db::Field& f) {
  const std::string digitado = core::trimBlanks(f.asString());
  if (f.isNull() || digitado.empty()) return;
  const std::int32_t cdproduto = stock::TControllerProduto::CodigoProdutoDigitado(digitado);
  // Abort ends the validation without a text of its own, unlike recusar, which carries a message
  // and a field.
  if (cdproduto == 0) throw core::Abort();
  stock::TProduto produto;
  produto.Select(session().cdempresa(), cdproduto);
  stock::TControllerProduto::CheckDados(produto, "", true);
  qrydetail_.field("cdproduto").setInteger(produto.cdproduto);
  qrydetail_.field("nmproduto").setString(produto.nmproduto);
  // Replaces the 0 set when the line was created, so the price check on posting sees the product's
  // price.
  qrydetail_.field("vlvenda").setCurrency(produto.vlvenda);
}

void TControllerFrmListaPreco::AdicionarProdutos(const std::string& codigos) {
  if (!qry_.editing()) return;
  for (const std::string& linha : core::split(codigos, '\n')) {
    const std::string codigo = core::trimBlanks(linha);
    if (codigo.empty()) continue;
    qrydetail_.append();
    // Setting the field runs ValidarCodigo, so it must precede post(). For "10", a blank line and
    // " 20 ", two lines are added; an exception ends the loop, and lines already posted are not
    // undone here.
    qrydetail_.field("cddigitado").setString(codigo);
    qrydetail_.post();
  }
}

}  // namespace orvane::sales
