// The generations of "Opções" of the production-order form: requisition,
// quotation, process-method materials, cut, copy, purchase orders and
// request, the stock moves of materials, purchases and finished products,
// the forecast and the status chosen by hand; each through the model and
// reopening the order. The form is production/orders/view/ordproducao.cpp.
#include <QDialog>
#include <QLabel>

#include <string>
#include <vector>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "production/orders/model/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "production/orders/view/ordproducao.h"
#include "purchasing/requests/view/dialogo_gerar_solicitacao.h"
#include "stock/cost/recalculo/recalculo_custo_medio.h"
#include "stock/products/model/produto.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::production::view {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

// The model's return code decides the outcome: 1 or more is the number of the new requisition, so
// 57 shows "Requisição 57 gerada." and reopens the order; -1 means there was no raw material to
// request; anything else, 0 included, is reported as a failed write. Only success reopens the
// order.
void TfrmOrdProducao::GerarRequisicao() {
  if (!temOrdem()) return;
  const std::int32_t r = TModelOrdProducao::GerarRequisicao(cdordproducao());
  if (r >= 1) {
    session().interaction().inform("Requisição " + std::to_string(r) + " gerada.");
    reabrir();
  } else if (r == -1) {
    session().interaction().inform("Nao existe matéria-prima para gerar Requisição de Material");
  } else {
    session().interaction().error("Requisição não foi gerada.\rNão foi possível gravar a requisição.");
  }
}

// Does nothing without an order or while the record is being edited, since a successful run ends
// in a reopen. A positive result is the quotation's number, 0 means one was generated before, and
// a negative result ends without a message.
void TfrmOrdProducao::GerarCotacao() {
  if (!temOrdem() || qry_->editing()) return;
  std::int32_t r = 0;
  try {
    r = TModelOrdProducao::GerarCotacao(cdordproducao());
  } catch (const std::exception& e) {
    // The failure is rethrown as a validation error that keeps the database's own message under a
    // sentence saying what was not done; the reopen below is then skipped.
    throw core::ValidationError(std::string("A cotação não foi gerada.\n") + persistence::MensagemErro(e));
  }
  if (r > 0) {
    session().interaction().inform("Cotação " + std::to_string(r) + " gerada.");
    reabrir();
  } else if (r == 0) {
    session().interaction().inform("Cotação já foi gerada.");
  }
}

// A false result from the model is silent: no message, no reopen. Only an exception tells the
// person that the insertion failed.
void TfrmOrdProducao::GerarMaterialMetodoProcesso() {
  if (!temOrdem() || qry_->editing()) return;
  bool feito = false;
  try {
    feito = TModelOrdProducao::GerarMaterialMetodoProcesso(cdordproducao());
  } catch (const std::exception& e) {
    throw core::ValidationError(std::string("A matéria-prima não foi inserida.\n") + persistence::MensagemErro(e));
  }
  if (feito) {
    session().interaction().inform("Matéria-prima inserida.");
    reabrir();
  }
}

void TfrmOrdProducao::GerarCorte() {
  // The cut also needs exactly one order loaded in the header query; with none or several rows it
  // returns without a message.
  if (!temOrdem() || qry_->editing() || qry_->recordCount() != 1) return;
  bool feito = false;
  try {
    feito = TModelOrdProducao::GerarCorte(cdordproducao());
  } catch (const std::exception& e) {
    throw core::ValidationError(std::string("O corte não foi realizado.\n") + persistence::MensagemErro(e));
  }
  if (feito) {
    session().interaction().inform("Corte realizado.");
    reabrir();
  }
}

void TfrmOrdProducao::CopiarDe() {
  if (!temOrdem() || qry_->editing()) return;
  // The target is read before the search opens, so the copy goes to the order that was on screen
  // when the action started.
  const std::int32_t destino = cdordproducao();
  const std::int64_t origem = ui::pesquisas().Localizar("ordproducao", false, "");
  // A search that yields no positive code ends the copy quietly, and so does choosing the order on
  // screen, which would otherwise be copied onto itself.
  if (origem <= 0 || origem == destino) return;
  try {
    TModelOrdProducao::copiarde(static_cast<std::int32_t>(origem), destino);
  } catch (const std::exception& e) {
    throw core::ValidationError(std::string("A cópia não foi feita.\n") + persistence::MensagemErro(e));
  }
  session().interaction().inform("Cópia concluída!");
  reabrir();
}

// Picks the model call and the matching "nothing to buy" text from `tipo`; any value other than
// "material" or "custo" is handled as freight. Unlike most of the generations here, it does not
// reopen the production order but goes to the purchase order it created.
void TfrmOrdProducao::GerarOrdCompra(const std::string& tipo) {
  if (!temOrdem()) return;
  const std::int32_t cd = cdordproducao();
  std::int32_t r = 0;
  std::string nada;
  if (tipo == "material") {
    r = TModelOrdProducao::GerarOrdCompraMaterial(cd);
    nada = "Nao existe matéria-prima para gerar Ordem de Compra";
  } else if (tipo == "custo") {
    r = TModelOrdProducao::GerarOrdCompraCusto(cd);
    nada = "Nao existe serviço de terceiro para gerar Ordem de Compra";
  } else {
    r = TModelOrdProducao::GerarOrdCompraFrete(cd);
    nada = "Nao existe frete para gerar Ordem de Compra";
  }
  // 0 is a failed write and -1 an order with no lines of that kind; both must be ruled out before
  // `r` is used below as the purchase order's code.
  if (r == 0) {
    session().interaction().error("Ordem de compra não foi gerada.\rNão foi possível gravar a ordem de compra.");
    return;
  }
  if (r == -1) throw core::ValidationError(nada);
  // The new purchase order opens only when this form sits inside the main window; otherwise the
  // cast gives null and the order stays generated without being shown.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, "ordcompra", r);
}

void TfrmOrdProducao::GerarSolicitacao() {
  if (!temOrdem()) return;
  purchasing::view::TfrmdlgGerarSolicitacao::GerarSolicitacao("ordproducao", cdordproducao());
}

namespace {

// The average cost of what an order's stock moves touched: its product and
// its materials, from the earliest date the moves changed.
void atualizarCustoMedio(std::int32_t cdordproducao) {
  std::vector<std::int32_t> produtos;
  db::Query q(session().confire());
  // UNION drops repeated rows, so a product that is both in the header and in the lines is
  // recalculated once. Rows with no product are skipped in the loop.
  q.setSql(
      "SELECT CDPRODUTO FROM ORDPRODUCAO WHERE CDEMPRESA=:E AND CDORDPRODUCAO=:O UNION "
      "SELECT CDPRODUTO FROM ITORDPRODUCAOMATERIAL WHERE CDEMPRESA=:E AND CDORDPRODUCAO=:O UNION "
      "SELECT CDPRODUTO FROM ITORDPRODUCAO WHERE CDEMPRESA=:E AND CDORDPRODUCAO=:O");
  q.setParam("E", session().cdempresa());
  q.setParam("O", cdordproducao);
  q.open();
  for (q.first(); !q.eof(); q.next())
    if (!q.field("cdproduto").isNull()) produtos.push_back(q.field("cdproduto").asInteger());
  stock::TRecalculoCustoMedio::ExecutarProdutos(produtos);
}

}  // namespace

void TfrmOrdProducao::GerarBaixaMateriaPrima() {
  if (!temOrdem()) return;
  // The stock date, the order's issue date proposed.
  core::Date data = qry_->field("dtemissao").isNull() ? core::Date() : qry_->field("dtemissao").asDate();
  if (!ui::view::Tfrmdlgdatabalanco::dlgDataBalanco(data, "Estoque", "Informe a data do Estoque")) return;
  if (TModelOrdProducao::GerarMovtoItordproducaoMaterial(cdordproducao(), data)) {
    // The recalculation comes after the move, because the average cost has to take the new stock
    // movement into account.
    atualizarCustoMedio(cdordproducao());
    session().interaction().inform("Baixa de estoque de matéria-prima realizada.");
    reabrir();
  }
}

void TfrmOrdProducao::GerarBaixaItEntrada() {
  if (!temOrdem()) return;
  if (TModelOrdProducao::GerarMovtoItEntrada(cdordproducao()))
    session().interaction().inform("Baixa de estoque de compra realizada.");
}

// Needs no order on screen: the model receives only the period typed, so nothing is reopened and
// no average cost is recalculated here.
void TfrmOrdProducao::GerarBaixaEstoqueOrdCompra() {
  core::Date inicio, fim;
  if (!ui::view::Tfrmdlgdatabalanco::dlgDataInicioFinal(inicio, fim, true, "Data Entrega da ordem de produção")) return;
  if (TModelOrdProducao::GerarBaixaEstoqueOrdCompra(fim, inicio))
    session().interaction().inform("Baixa de estoque realizada.");
}

void TfrmOrdProducao::GerarEstoqueProdutoAcabado() {
  if (!temOrdem()) return;
  if (TModelOrdProducao::GerarMovtoItordproducao(cdordproducao())) {
    atualizarCustoMedio(cdordproducao());
    session().interaction().inform("Movimentação de estoque processada.");
    reabrir();
  }
}

// Reads the order afresh from the database, proposes date, quantity and unit cost in a dialog, and
// posts the entry with what the person confirmed. Cancelling the dialog leaves stock and status
// untouched.
void TfrmOrdProducao::GerarEntradaProdutoAcabado() {
  if (!temOrdem()) return;
  TOrdProducao o;
  if (!o.Select(std::int64_t{cdordproducao()})) return;
  // What is still to be produced is proposed: 100 ordered with 30 produced gives 70. With 120
  // produced the difference is -20 and 0 is proposed instead.
  double qt = o.qtitem - o.qtproducao;
  if (qt < 0) qt = 0;
  if (stock::TModelProduto::SeProdutoServico(o.cdproduto))
    throw core::ValidationError("Produto está configurado como serviço. Não é possível gerar entrada de estoque.");
  // The proposed date comes from the database server's clock, not the workstation's.
  core::Date data = core::Date(TGetSQL::getTimeStamp("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
  std::string observacao;
  // The unit cost the order works out is proposed; the person may type another.
  core::Currency vlunitario;
  {
    // The read-only transaction covers just the cost calculation and is committed before the
    // dialog opens, so it isn't held while the person types.
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    vlunitario = TModelOrdProducao::CustoUnitarioProduto(tr, o);
    tr.commit();
  }
  if (!ui::view::Tfrmdlgdatabalanco::dlgdataqtitem(data, qt, observacao, vlunitario)) return;
  if (TModelOrdProducao::GerarEntradaEstoqueProdutoOP(o, observacao, true, vlunitario, qt, data)) {
    atualizarCustoMedio(cdordproducao());
    // An order all produced is finished: it leaves its open status.
    TModelOrdProducao::ConcluirProduzida(cdordproducao());
    session().interaction().inform("Entrada de Estoque de Produto realizado.");
    reabrir();
  }
}

void TfrmOrdProducao::CalcularPrevisao() {
  if (!temOrdem()) return;
  TOrdProducao o;
  if (!o.Select(std::int64_t{cdordproducao()})) return;
  // The forecast is worked out from the order as stored, and the reopen brings the screen up to
  // date with it.
  TModelOrdProducao::CalcularTempoPrevisto(o);
  reabrir();
}

void TfrmOrdProducao::MudarStatus(std::int32_t cdstordproducao) {
  if (!temOrdem() || qry_->editing()) return;
  // If the model does not make the change, the screen stays as it was, with no message from here.
  if (TModelOrdProducao::SetStatus(cdordproducao(), cdstordproducao)) reabrir();
}

}  // namespace orvane::production::view
