/*
 * Wires the rules of the production-request form into its two datasets as event handlers, and
 * answers what the form asks around saving, deleting and generating orders. The constructor does
 * most of the work: its handlers fill the defaults of new rows, turn a typed code into a product
 * and stop a row that breaks a rule by throwing. AntesDeSalvar closes the work on both datasets
 * before a save, and AntesDeExcluirItem guards the removal of an item. The datasets belong to the
 * caller and the handlers hold a pointer to this object, so it must stay at its address while they
 * can fire.
 */
#include "production/requests/controller/form_requisicaoproducao.h"

#include "core/errors.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {
// Writes a field only when the dataset has it. The product's name and unit come from joins in the
// form's SQL, so a dataset without those columns still works.
void setSe(db::Dataset& ds, const char* campo, const core::Value& v) {
  if (ds.hasField(campo)) ds.field(campo).setValue(v);
}
}  // namespace

std::int32_t TControllerFormRequisicaoProducao::MenorTipo() {
  // MIN over no rows is null, which arrives here as 0, and the new-record handler takes 0 as "no
  // type". With types 3 and 7 the default is 3.
  return static_cast<std::int32_t>(
      TGetSQL::getInt("SELECT MIN(CDTPREQUISICAOPRODUCAO) FROM TPREQUISICAOPRODUCAO WHERE CDEMPRESA=:E",
                      {{"E", session().cdempresa()}}));
}

TControllerFormRequisicaoProducao::TControllerFormRequisicaoProducao(db::Dataset& requisicao, db::Dataset& itens)
    : req_(requisicao), itens_(itens) {
  // The handler found on the request is kept and called by the new one. The items' beforeInsert,
  // onNewRecord and beforePost are plain assignments, so a handler set on them earlier is
  // replaced.
  auto antes = req_.onNewRecord;
  req_.onNewRecord = [antes](db::Dataset& d) {
    // Looked up before the record is touched: with no type the exception leaves before the earlier
    // handler or any default has run.
    const std::int32_t tipo = MenorTipo();
    if (tipo == 0)
      throw core::MissingSetting("Não há tipo de Requisição Produção cadastrado.\rCrie um tipo de Requisição Produção "
                                 "antes de continuar.",
                                 "tprequisicaoproducao");
    // The earlier handler goes first, so the defaults below win where both set the same field.
    if (antes) antes(d);
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdtprequisicaoproducao").setInteger(tipo);
    d.field("qtitem").setDouble(0);
    d.field("qtproducao").setDouble(0);
    // The date comes from the database server, not from the workstation's clock.
    d.field("dtemissao").setValue(TGetSQL::scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("requisicaoproducao"); st != 0)
      d.field("cdstrequisicaoproducao").setInt64(st);
    ui::TRegistro::set_insert(d);
  };
  req_.onChange("cdtprequisicaoproducao", [this](db::Field& f) {
    if (f.isNull()) return;
    const std::int64_t func = TGetSQL::getInt(
        "SELECT COALESCE(CDFUNCIONARIO, 0) FROM TPREQUISICAOPRODUCAO WHERE CDEMPRESA=:E AND CDTPREQUISICAOPRODUCAO=:T",
        {{"E", session().cdempresa()}, {"T", f.asInt64()}});
    // A type without an employee leaves the one already on the request instead of clearing it.
    if (func != 0) req_.field("cdfuncionario").setInt64(func);
  });
  itens_.beforeInsert = [this](db::Dataset&) {
    // One item with a quotation code above 0 closes the request to further items. The flag lifts
    // this while the quotation's own items are appended; without it the second of them would be
    // refused.
    if (!trazendoOrcamento_ && itens_.active() && itens_.count("cditorcamento", "cditorcamento>0") > 0)
      throw core::ValidationError("Requisição feita de orçamento não aceita outros itens.");
    if (req_.state() != db::Dataset::State::Insert) return;
    // A request still being inserted is posted before its first item, so the item hangs on a
    // posted row, and then goes back to edit so the user can carry on.
    req_.post();
    req_.edit();
  };
  itens_.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdrequisicaoproducao").setValue(req_.field("cdrequisicaoproducao").value());
    d.field("cditrequisicaoproducao").setInt64(persistence::TGerar::GerarCodigo("itrequisicaoproducao"));
    if (!req_.field("dtprventrega").isNull()) d.field("dtprventrega").setValue(req_.field("dtprventrega").value());
    d.field("qtitem").setDouble(1);
    d.field("qtproducao").setDouble(0);
    ui::TRegistro::set_insert(d);
  };
  // A product refused (not one stock moves take, already in the request) does
  // not stay typed on the item.
  itens_.onValidate("cddigitado", [this](db::Field& f) {
    db::Dataset& d = itens_;
    if (f.isNull() || f.asString().empty()) {
      // Clearing the typed code clears the product too, so beforePost refuses the row until
      // another product is typed.
      for (const char* c : {"cdproduto", "nmproduto", "nmunidade"}) setSe(d, c, core::Null{});
      return;
    }
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) return;
    // The product must be one stock moves can take.
    stock::TProduto p;
    if (p.Select(session().cdempresa(), std::int64_t{cd})) stock::TControllerProduto::CheckDados(p, "movto", false);
    // A product once per request (the rows as stored in the dataset, this
    // one with the product it had).
    const bool mesmo = !d.field("cdproduto").isNull() && d.field("cdproduto").asInteger() == cd;
    if (!mesmo && d.count("cdproduto", "cdproduto=" + std::to_string(cd)) > 0)
      throw core::ValidationError("Não é permitido produto repetido na Requisição de Materiais.", "cddigitado");
    d.field("cdproduto").setInteger(cd);
    setSe(d, "nmproduto",
          TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
    setSe(d, "nmunidade",
          TGetSQL::scalar("SELECT U.NMUNIDADE FROM PRODUTO P JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND "
                          "U.CDUNIDADE=P.CDUNIDADE WHERE P.CDEMPRESA=:E AND P.CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
  });
  // The orders made of an item take its quantity, and their materials with it:
  // a negative one would issue the materials back into stock.
  itens_.onValidate("qtitem", [](db::Field& f) {
    if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Quantidade não pode ser negativa.", "qtitem");
  });
  itens_.beforePost = [](db::Dataset& d) {
    if (d.field("cdproduto").isNull())
      throw core::ValidationError("código do produto é um campo obrigatório.", "cddigitado");
    ui::TRegistro::set_update(d);
  };
}

void TControllerFormRequisicaoProducao::AntesDeExcluirItem() const {
  // An item still being inserted has no orders yet, so there is nothing to look for.
  if (!itens_.active() || itens_.isEmpty() || itens_.state() == db::Dataset::State::Insert) return;
  if (!itens_.field("cditorcamento").isNull() && itens_.field("cditorcamento").asInteger() != 0)
    throw core::ValidationError("Item de orçamento não pode ser excluído.");
  if (TGetSQL::getInt("SELECT COUNT(*) FROM ORDPRODUCAO WHERE CDEMPRESA=:E AND CDITREQUISICAOPRODUCAO=:I",
                      {{"E", session().cdempresa()}, {"I", itens_.field("cditrequisicaoproducao").asInt64()}}) > 0)
    throw core::ValidationError("Item com ordem de produção não pode ser excluído.");
}

bool TControllerFormRequisicaoProducao::AntesDeSalvar(std::int32_t statusAberto) {
  // The item being typed has to be posted before the sums below, or its quantity would be missing
  // from them. Items of 2 and 3.5 give the request a quantity of 5.5.
  if (itens_.editing()) itens_.post();
  if (req_.field("dtprventrega").isNull())
    throw core::ValidationError("Data de Previsão de entrega é um campo obrigatório.", "dtprventrega");
  if (!req_.editing()) req_.edit();
  req_.field("qtitem").setDouble(itens_.sumDouble("qtitem"));
  req_.field("qtproducao").setDouble(itens_.sumDouble("qtproducao"));
  const std::int32_t status = req_.field("cdstrequisicaoproducao").asInteger();
  // An unchanged status needs no justification, whatever the type says.
  if (status == statusAberto) return false;
  return TGetSQL::getStr("SELECT BOJUSTIFICATIVASTATUS FROM TPREQUISICAOPRODUCAO WHERE CDEMPRESA=:E AND "
                         "CDTPREQUISICAOPRODUCAO=:T",
                         {{"E", session().cdempresa()}, {"T", req_.field("cdtprequisicaoproducao").asInt64()}}) == "S";
}

std::int32_t TControllerFormRequisicaoProducao::TipoOrdem() const {
  // A closed dataset, an empty type and a type with no order type all give 0, which the form reads
  // as "makes no orders".
  if (!req_.active() || req_.field("cdtprequisicaoproducao").isNull()) return 0;
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "SELECT COALESCE(CDTPORDPRODUCAO, 0) FROM TPREQUISICAOPRODUCAO WHERE CDEMPRESA=:E AND CDTPREQUISICAOPRODUCAO=:T",
      {{"E", session().cdempresa()}, {"T", req_.field("cdtprequisicaoproducao").asInt64()}}));
}

bool TControllerFormRequisicaoProducao::StatusGera() const {
  if (!req_.active() || req_.field("cdstrequisicaoproducao").isNull()) return false;
  // There is no company in this filter because the statuses are one set shared by all companies,
  // unlike the request types.
  return TGetSQL::getStr("SELECT BOGERARINFO FROM STREQUISICAOPRODUCAO WHERE CDSTREQUISICAOPRODUCAO=:S",
                         {{"S", req_.field("cdstrequisicaoproducao").asInt64()}}) == "S";
}

}  // namespace orvane::production
