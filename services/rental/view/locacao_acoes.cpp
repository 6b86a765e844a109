// The rental form's actions, the header's rules, the site and other pages and the totals.
#include "services/rental/view/locacao.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "session/classe/sessao.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/form_registro.h"
#include "persistence/model/main.h"
#include "session/classe/abertura.h"
#include "finance/bank/advances/view/adiantamentos.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/dialogs/view/arquivo.h"
#include "session/rotina/numbermask.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/menu/controller/menu_relat.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "services/equipment/controller/equipamento.h"
#include "services/equipment/model/equipamento.h"
#include "stock/products/controller/produto.h"
#include "services/rental/controller/baixarequisicao.h"
#include "services/rental/controller/itlocacao.h"
#include "services/rental/controller/locacao.h"
#include "services/rental/orm/locacao.h"
#include "services/rental/view/dialogo_baixarequisicao.h"
#include "services/rental/view/dialogo_locacaodevolucao.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/mudar_etapa.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/record/view/frm.h"

#include "services/rental/view/locacao_interno.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;
using namespace locacao_interno;

// Prints the focused item's contract and then asks the controller to move that item from open to
// contract. It needs the header out of edit and a stored item, because itemFocado() gives 0 for a
// row that has no code yet.
void Tfrmlocacao::actImprimirContratoExecute() {
  if (qry_->editing() || itemFocado() == 0) return;
  // Both value checks come before the print, so a refused item neither reaches the report nor
  // changes status. A zero unit value passes when the bovlunitariozerado flag is "S"; a zero
  // quantity is refused whatever the flags say.
  if (qryit_->field("qtitem").asInt64() == 0)
    throw core::ValidationError("Quantidade de itens não pode ser igual a zero.");
  if (qryit_->field("vlunitario").asCurrency() == core::Currency() && flagTipo("bovlunitariozerado") != "S")
    throw core::ValidationError("Valor Unitário não pode ser igual a zero.");
  const std::int32_t item = itemFocado();
  reports::TfrmPrint::print(524, "where itlocacao.cdempresa=" + std::to_string(session().cdempresa()) + " " +
                                     "and itlocacao.cdITlocacao=" + std::to_string(item));
  // The screen is reloaded when the controller reports a change; otherwise the rows on display
  // stay as they are.
  if (TControllerItLocacao::AlterarAbertoParaContrato(item, qry_->field("dtemissao").asDate())) reabrir();
}

// Appends an item row while the header is being edited. On a rental still being inserted the
// header is posted first and put back in edit, so the item is added under a header row that
// already exists. That early post runs beforePost, which throws when the customer is empty, so a
// new rental takes no item before it has a customer.
void Tfrmlocacao::NovoItem() {
  if (!qry_->editing()) return;
  if (qry_->state() == db::Dataset::State::Insert) {
    qry_->post();
    qry_->edit();
  }
  // Settles the item row in progress before another is appended.
  qryit_->checkBrowseMode();
  qryit_->append();
  if (grade_) grade_->setFocus();
}

// Copies the header and the items from the datasets into the screen's TLocacao, lets CalcularTotal
// work on that object, and writes the results back to both datasets. A header in browse state is
// put in edit by this call and is left there, so a caller should expect pending changes
// afterwards.
void Tfrmlocacao::RecalcularTotais() {
  if (recalculando_ || !qry_->active() || qry_->isEmpty()) return;
  // Blocks re-entry: the writes and posts below could otherwise start this method again through
  // the field rules.
  recalculando_ = true;
  // The destructor clears the flag on every way out, exceptions included. Without it a throw from
  // CalcularTotal or a post would leave the flag true, and each later call would return at the
  // first test.
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{recalculando_};
  // With the rules on, the write to vldesconto below would run its validator, which rewrites
  // prdesconto from the value and calls back here.
  db::SuspendHandlers cabecalho(*qry_, kRegrasCabecalho);
  db::SuspendHandlers itens(*qryit_, kRegrasItem);
  TLocacao& t = ftela_->tela();
  t.Select(*qry_);
  {
    // Reading the items moves the cursor, so the guard has its own block and puts the focused row
    // back before the calculation starts.
    db::DatasetPositionGuard guarda(*qryit_);
    t.ItLocacao.Ler(*qryit_);
  }
  t.CalcularTotal();
  if (!qry_->editing()) qry_->edit();
  qry_->field("vltotal").setCurrency(t.vltotal);
  qry_->field("vlequipamento").setCurrency(t.vlequipamento);
  qry_->field("vlrecebido").setCurrency(t.vlrecebido);
  qry_->field("vldesconto").setCurrency(t.vldesconto);
  // The discount each item takes of the header's, written back to its row.
  if (qryit_->active() && !qryit_->isEmpty()) {
    db::DatasetPositionGuard guarda(*qryit_);
    // Rows and objects are paired by position: the first row goes with items[0], the second with
    // items[1]. This holds as long as the dataset keeps the order Ler read it in; the size test
    // stops the walk if there are more rows than objects.
    std::size_t i = 0;
    for (qryit_->first(); !qryit_->eof() && i < t.ItLocacao.items.size(); qryit_->next(), ++i) {
      const TItLocacao& it = *t.ItLocacao.items[i];
      // Null counts as zero here, so an item with empty discount columns and a calculated discount
      // of zero matches and is not touched.
      const core::Currency vl = nulo(*qryit_, "vldesconto") ? core::Currency() : qryit_->field("vldesconto").asCurrency();
      const double pr = nulo(*qryit_, "prdesconto") ? 0 : qryit_->field("prdesconto").asDouble();
      // Rows that already hold the calculated discount are skipped, which spares them a needless
      // edit and post.
      if (vl == it.vldesconto && pr == it.prdesconto) continue;
      qryit_->edit();
      qryit_->field("vldesconto").setCurrency(it.vldesconto);
      qryit_->field("prdesconto").setDouble(it.prdesconto);
      qryit_->post();
    }
  }
  mostrarTotais();
}

// Saves the rental and then reloads it from the database. While the header is in edit, the pending
// item is settled, the totals are recalculated and the screen object is refilled before the
// controller is called; outside edit the controller is called directly.
void Tfrmlocacao::actSalvarExecute() {
  // Taking the focus off the current box gives an editor that commits on losing focus the chance
  // to hand over its text before the checks read the fields.
  if (QWidget* w = focusWidget()) w->clearFocus();
  if (qry_->editing()) {
    // The second argument names the control the error belongs to. These two checks precede the
    // recalculation, so a refusal here leaves items and totals as they were.
    if (nulo(*qry_, "cdtplocacao"))
      throw core::ValidationError("tipo de locação é um campo obrigatório.", "cbxcdtplocacao");
    if (nulo(*qry_, "cdcliente")) throw core::ValidationError("cliente é um campo obrigatório.", "edtcdcliente");
    // The item being typed must be settled first, or the recalculation would walk the rows with
    // one of them still open.
    qryit_->checkBrowseMode();
    RecalcularTotais();
    TLocacao& t = ftela_->tela();
    // Read a second time because RecalcularTotais wrote totals and discounts to the datasets after
    // its own reading; the object to be saved has to carry those final values.
    t.Select(*qry_);
    t.ItLocacao.Ler(*qryit_);
    ftela_->CopiarObjetoAuxiliar();
  }
  if (!controlador().Salvar(true)) return;
  // Taken after the save and kept in a local, so that both reloads and the reopening use the same
  // code.
  const std::int32_t cd = codigo();
  // Both objects, dados() and tela(), are read again from the database, so they start the next
  // edit from the same stored state.
  ftela_->dados().LerTudo(cd);
  ftela_->tela().LerTudo(cd);
  // When the save calls for a new revision number, the revision's JSON is generated and the rental
  // opened again, so that the form shows the new state.
  if (ftela_->tela().GerarNumeroRevisao()) {
    ftela_->GerarJsonRevisao();
    Abrir(cd);
  }
  edtcodigo()->setFocus();
}

// Deletes the rental on screen, never one in edit. The result of the invoice check is not read, so
// it can stop the deletion only by throwing, and for that reason it has to come first.
void Tfrmlocacao::actExcluirExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  ftela_->VerificarSeExisteNotaFatura();
  ftela_->CopiarObjetoAuxiliar();
  controlador().Excluir();
}

// Returns the item codes of the rows selected in the grid by visiting each bookmark; the guard
// restores the focused row at the end. A bookmark that can't be reached is left out. An empty
// result is for the caller to interpret: status change, return and reopening fall back to the
// current row, printing takes the whole rental, and renewal and its undoing do nothing.
std::vector<std::int32_t> Tfrmlocacao::itensSelecionados() const {
  std::vector<std::int32_t> itens;
  if (!qryit_->active() || qryit_->isEmpty()) return itens;
  db::DatasetPositionGuard guarda(*qryit_);
  for (db::Bookmark b : grade_->selectedBookmarks())
    if (qryit_->gotoBookmark(b)) itens.push_back(qryit_->field("cditlocacao").asInteger());
  return itens;
}

// Zero stands for "no item": dataset closed, no rows, or a row whose code is still null. Callers
// test for 0 before handing the code to a controller.
std::int32_t Tfrmlocacao::itemFocado() const {
  if (!qryit_->active() || qryit_->isEmpty() || nulo(*qryit_, "cditlocacao")) return 0;
  return qryit_->field("cditlocacao").asInteger();
}

// Changes the status of the selected items, or of the focused one when none is selected. The
// dialog starts from the focused item's status, and the one status and justification chosen there
// go to all of them.
void Tfrmlocacao::actMudarStatusExecute() {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  ui::TParametroMudardePara p;
  p.tabela = "stitlocacao";
  p.codigo = qryit_->field("cdstitlocacao").asInt64();
  const std::int64_t status = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  // Zero means no status was chosen, so nothing is changed.
  if (status == 0) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(foco);
  for (std::int32_t it : itens)
    if (!TControllerItLocacao::MudarStatus(it, static_cast<std::int32_t>(status), p.dsjustificativa)) return;
  reabrir();
}

// Exchanges the equipment of the focused item. The order matters: the controller changes the item,
// the rental's total is recalculated from that, and only then is the screen reloaded, so it shows
// the new total.
void Tfrmlocacao::actTrocarExecute() {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0 || !podeTrocar()) return;
  if (!TControllerItLocacao::TrocarEquipamento(foco)) return;
  TControllerLocacao::CalcularTotal(codigo());
  reabrir();
}

// Edits one quantity column of the focused item. The name in campo selects both the column the
// dialog starts from and the column the controller changes, so the two can't drift apart. The
// dialog returns the new quantity through qt.
void Tfrmlocacao::AlterarQuantidadeItem(const char* campo, const char* titulo) {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  int qt = qryit_->field(campo).asInteger();
  if (!ui::view::Tfrmviewdialogoquantidade::AlterarQuantidade(titulo, qt)) return;
  if (TControllerItLocacao::AlterarQuantidade(foco, campo, qt)) reabrir();
}

// One path for two values: with total true it reads and changes vltotal, otherwise vlunitario. The
// bodiaria flag goes along to the controller in both cases.
void Tfrmlocacao::AlterarValorItem(bool total) {
  const std::int32_t foco = itemFocado();
  if (qry_->editing() || foco == 0) return;
  // The value box starts with the item's own value; a cancel changes nothing.
  core::Currency valor = qryit_->field(total ? "vltotal" : "vlunitario").asCurrency();
  if (!finance::view::Tfrmdlgtransferiradntcliente::Alterar_Valor_locacao(valor)) return;
  const bool diaria = flagTipo("bodiaria") == "S";
  const bool feito = total ? TControllerItLocacao::AlterarValorTotal(foco, valor, diaria)
                           : TControllerItLocacao::AlterarValorUnitario(foco, valor, diaria);
  if (feito) reabrir();
}

// Loads the current rental again from its code; a form with no stored rental (code 0 or less) is
// left alone. The actions that change data through controllers end here, since those changes
// bypass the datasets on screen.
void Tfrmlocacao::reabrir() {
  const std::int32_t cd = codigo();
  if (cd > 0) Abrir(cd);
}

// Prints the selected items, or the whole rental when none is selected, and then moves the printed
// items from open to contract. An exception from the print leaves the statuses unchanged, because
// they are changed after it.
void Tfrmlocacao::actImprimirExecute() {
  if (!qry_->active() || qry_->isEmpty() || qry_->editing()) return;
  const core::Date emissao = qry_->field("dtemissao").asDate();
  const std::string empresa = "where locacao.cdempresa=" + std::to_string(session().cdempresa()) + " ";
  std::vector<std::int32_t> itens = itensSelecionados();
  if (!itens.empty()) {
    // Builds the list for the SQL "in": the comma goes in front of each code but the first, so
    // items 12 and 15 give "12,15".
    std::string codigos;
    for (std::int32_t it : itens) codigos += (codigos.empty() ? "" : ",") + std::to_string(it);
    reports::TfrmPrint::print(198, empresa + "and itlocacao.cditlocacao in (" + codigos + ")");
  } else {
    // The whole rental is printed once the items have their expected date; the selection path
    // above doesn't make this check.
    const TLocacao& t = ftela_->tela();
    if (!t.ItLocacao.dtprevistapreenchida())
      throw core::ValidationError("A data prevista não está preenchida nos itens.");
    reports::TfrmPrint::print(198, empresa + "and locacao.cdlocacao=" + std::to_string(codigo()));
    // Filled after the print, from the screen object, so that the loop below serves both paths.
    for (const auto& it : t.ItLocacao.items) itens.push_back(it->cditlocacao);
  }
  for (std::int32_t it : itens) TControllerItLocacao::AlterarAbertoParaContrato(it, emissao);
  reabrir();
}

// Returns the selected items, or the current row when none is selected. The dialog receives three
// flags of the rental type and fills devolucoes with the returns it made, whose codes then select
// what is printed.
void Tfrmlocacao::actDevolverExecute() {
  if (qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(qryit_->field("cditlocacao").asInteger());
  TlocacaodevolucaoList devolucoes;
  if (!TfrmdlglocacaoDevolucao::DialogoDevolucao(flagTipo("bodiaria") == "S", flagTipo("bovlunitariozerado") == "S",
                                                 flagTipo("bodiamenos") == "S", devolucoes, itens, this))
    return;
  // The stored state first: a print that fails leaves the screen showing it.
  reabrir();
  // An accepted dialog may still leave the list empty; the test avoids an "in ()" with no codes,
  // which is not valid SQL.
  if (!devolucoes.empty()) {
    std::string codigos;
    for (const auto& d : devolucoes.items) codigos += (codigos.empty() ? "" : ",") + std::to_string(d->cdlocacaodevolucao);
    reports::TfrmPrint::print(536, "where locacaodevolucao.cdempresa=" + std::to_string(session().cdempresa()) +
                                       " and locacaodevolucao.cdlocacaodevolucao in (" + codigos + ")");
  }
}

// Renews the selected items by a number of days. Unlike the return, it has no fallback to the
// focused row: with nothing selected it ends before asking for the days.
void Tfrmlocacao::actRenovarExecute() {
  if (qry_->editing()) return;
  const std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) return;
  const double d = ui::view::TfrmdlginfNumIntervencao::InformeNumeroDias();
  // Zero or negative days end the action before any item is touched.
  if (d <= 0) return;
  const std::string diaria = flagTipo("bodiaria");
  for (std::int32_t it : itens) TControllerItLocacao::renovar(diaria, it, qry_->field("dtemissao").asDate(), d);
  // A renewed item has a new total: the rental's totals follow it, as after an exchange.
  TControllerLocacao::CalcularTotal(codigo());
  reabrir();
}

// Undoes the renewal of the selected items. With no selection the loop has nothing to do and the
// method ends without recalculating or reloading; otherwise the total is recalculated before the
// reload so that the screen shows it.
void Tfrmlocacao::actDesfazerRenovacaoExecute() {
  if (qry_->editing()) return;
  const std::vector<std::int32_t> itens = itensSelecionados();
  for (std::int32_t it : itens) TControllerItLocacao::DesfazerRenovacao(it);
  if (itens.empty()) return;
  TControllerLocacao::CalcularTotal(codigo());
  reabrir();
}

// Reopens the items themselves through the controller, with the current row as fallback. Not to be
// confused with reabrir() in lower case, called at the end, which just reloads the form.
void Tfrmlocacao::actReabrirExecute() {
  if (qry_->editing() || !qryit_->active() || qryit_->isEmpty()) return;
  std::vector<std::int32_t> itens = itensSelecionados();
  if (itens.empty()) itens.push_back(qryit_->field("cditlocacao").asInteger());
  for (std::int32_t it : itens) TControllerItLocacao::Reabrir(it);
  reabrir();
}

// Copies the stored rental and opens the copy in this form. With no items the balance check is
// skipped and the copy goes ahead.
void Tfrmlocacao::actCopiarExecute() {
  if (qry_->editing() || codigo() <= 0) return;
  // The focused item's equipment must hold the item's quantity.
  if (qryit_->active() && !qryit_->isEmpty() &&
      !TModelEquipamento::ExisteSaldoLocacaoEquipamento(qryit_->field("cdequipamento").asInteger(),
                                                        qryit_->field("qtitem").asInteger()))
    throw core::ValidationError("Não existe saldo suficiente para copiar a locação.");
  const std::int32_t nova = TControllerLocacao::Copiar(codigo());
  // A code of 0 means no copy was made, and the form stays on the original.
  if (nova != 0) Abrir(nova);
}

// Attaches the header's field rules. They are registered under kRegrasCabecalho so that code which
// writes calculated values can suspend them as a group. A validator refuses a value by throwing,
// and those that look up a code also fill in the matching name.
void Tfrmlocacao::regrasCabecalho() {
  // The customer and the co-responsible customer: one that exists, in a status
  // that takes documents, of the customer type the rental type asks for.
  auto cliente = [this](const char* nome, const char* objeto) {
    // Builds one validator for two fields: nome is the column that receives the customer's name,
    // objeto the control named in errors. Both pointers are kept by the returned function, so
    // callers must pass text that outlives it, such as the string literals used below.
    return [this, nome, objeto](db::Field& f) {
      // Clearing the code clears the name too, so no old name stays beside an empty code.
      if (f.isNull()) {
        qry_->field(nome).setNull();
        return;
      }
      // The left join keeps a customer that has no status row, so an empty result can only mean
      // that the code doesn't exist.
      db::Query c(session().confire());
      c.setSql("select c.nmcliente, c.cdtpcliente, c.cdstcliente, s.nmstcliente, s.bogerarinfo from cliente c left "
               "join stcliente s on s.cdempresa = c.cdempresa and s.cdstcliente = c.cdstcliente where c.cdempresa = :e "
               "and c.cdcliente = :c");
      c.setParam("e", session().cdempresa());
      c.setParam("c", f.asInt64());
      c.open();
      if (c.isEmpty()) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Cliente", objeto);
      // A customer with no status passes; one with a status needs bogerarinfo equal to "S".
      if (!c.field("cdstcliente").isNull() && c.field("bogerarinfo").asString() != "S")
        throw core::ValidationError("Cliente está no status " + c.field("nmstcliente").asString() + "\r" +
                                        "que não permite ser inserido no " + "Locação" + ".",
                                    objeto);
      const std::string tipo = flagTipo("cdtpcliente");
      // An empty type or "0" means the rental type accepts any customer type. With "2", a customer
      // of type 2 passes, one of type 5 is refused, and one without a type gets its own message.
      if (!tipo.empty() && tipo != "0") {
        if (c.field("cdtpcliente").isNull())
          throw core::ValidationError("O tipo de cliente não foi preenchido.\rFavor preencher para poder continuar.",
                                      objeto);
        if (c.field("cdtpcliente").asString() != tipo)
          throw core::ValidationError("O tipo de cliente não é permitido para o tipo de locação selecionada.", objeto);
      }
      // Written last, so a refused customer leaves the previous name in place.
      qry_->field(nome).setString(c.field("nmcliente").asString());
    };
  };
  qry_->onValidate("cdcliente", cliente("nmcliente", "edtcdcliente"), kRegrasCabecalho);
  // The contacts depend on the customer, so they are opened again once a new code has been
  // accepted.
  qry_->onChange("cdcliente", [this](db::Field&) { AbrirContatos(); }, kRegrasCabecalho);
  qry_->onValidate("cdclientecoresponsavel", cliente("nmclientecoresponsavel", "edtcdclientecoresponsavel"),
                   kRegrasCabecalho);
  // Same pattern as the customer's rule, but the employee only has to exist in this company.
  qry_->onValidate("cdoperador", [this](db::Field& f) {
    if (f.isNull()) {
      qry_->field("nmoperador").setNull();
      return;
    }
    db::Query c(session().confire());
    c.setSql("select nmfuncionario from funcionario where cdempresa = :e and cdfuncionario = :f");
    c.setParam("e", session().cdempresa());
    c.setParam("f", f.asInt64());
    c.open();
    if (c.isEmpty()) throw core::ValidationError("Código " + f.asString() + " inexistente na tabela funcionário", "edtcdoperador");
    qry_->field("nmoperador").setString(c.field("nmfuncionario").asString());
  }, kRegrasCabecalho);
  // The collection type brings its payment means.
  qry_->onChange("cdtpcobranca", [this](db::Field& f) {
    if (f.isNull()) return;
    const std::int64_t tpag = TGetSQL::getInt("select cdtpag from tpcobranca where cdempresa = :e and cdtpcobranca = :c",
                                              {{"e", session().cdempresa()}, {"c", f.asInt64()}});
    // A collection type without a payment means gives no positive code, and the payment means
    // already chosen is kept.
    if (tpag > 0) qry_->field("cdtpag").setInt64(tpag);
  }, kRegrasCabecalho);
  qry_->onChange("cdtplocacao", [this](db::Field&) { ConfigurarTipoLocacao(); }, kRegrasCabecalho);
  // The header discount is spread over the items by its percentage of what the
  // items total; a typed value gives the percentage.
  qry_->onValidate("prdesconto", [this](db::Field& f) {
    // An empty percentage counts as zero and clears the discount value as well.
    const double pr = f.isNull() ? 0 : f.asDouble();
    if (pr < 0 || pr > 100) throw core::ValidationError("% Desconto deve estar entre 0 e 100.", "edtprdesconto");
    {
      // Muted so that writing the value doesn't run its own validator, which would derive the
      // percentage back from the rounded amount. With items totalling 2000.00 and 10%, the value
      // becomes 200.00.
      db::SuspendHandlers pausa(*qry_, kRegrasCabecalho);
      qry_->field("vldesconto").setCurrency(baseDesconto().times(pr / 100.0));
    }
    RecalcularTotais();
  }, kRegrasCabecalho);
  qry_->onValidate("vldesconto", [this](db::Field& f) {
    const core::Currency vl = f.isNull() ? core::Currency() : f.asCurrency();
    const core::Currency base = baseDesconto();
    if (vl < core::Currency()) throw core::ValidationError("Valor do desconto não pode ser negativo.", "edtvldesconto");
    // The upper limit applies when the items have a total; with a base of zero there is nothing to
    // compare against.
    if (!base.isZero() && vl > base)
      throw core::ValidationError("Valor do desconto não pode ser maior do que o valor total da locação.", "edtvldesconto");
    {
      db::SuspendHandlers pausa(*qry_, kRegrasCabecalho);
      // The reverse of the rule above: 50.00 over a base of 2000.00 gives 2.5%. A zero base gives
      // 0 and avoids the division.
      qry_->field("prdesconto").setDouble(base.isZero() ? 0.0 : vl.toDouble() * 100.0 / base.toDouble());
    }
    // Refused (the value as it was) when there is nothing to spread it over.
    RecalcularTotais();
  }, kRegrasCabecalho);
  // Discounts typed on the items: the header's boxes give way to the item columns.
  qry_->onChange("bodescontoitem", [this](db::Field& f) {
    // Discounts per item need their two columns on screen. An option already checked is skipped,
    // so its display is not applied twice.
    if (f.asString() == "S")
      for (const char* opcao : {"actexibirvldesconto", "actexibirprdesconto"})
        if (QAction* a = findChild<QAction*>(opcao); a && !a->isChecked()) {
          // setChecked() doesn't emit triggered(), so the display is applied by an explicit call.
          a->setChecked(true);
          AplicarExibicao(opcao);
        }
    // Called here as well as inside RecalcularTotais, which can return early without reaching it;
    // the discount boxes must follow the new mark in either case.
    mostrarTotais();
    RecalcularTotais();
  }, kRegrasCabecalho);
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"})
    qry_->onValidate(fone, [](db::Field& f) { ui::TRegistro::check_numero_telefone(f); }, kRegrasCabecalho);
  // Runs at each post of the header, including the early one in NovoItem, and so stops a header
  // without a customer even when the save action is not involved.
  qry_->beforePost = [](db::Dataset& ds) {
    if (nulo(ds, "cdcliente")) throw core::ValidationError("Código do cliente é um campo obrigatório.", "edtcdcliente");
    ui::TRegistro::set_update(ds);
  };
}

// Adds up vltotal over the items, the amount the header discount is measured against: items of
// 1200.00 and 800.00 give 2000.00. Null totals are skipped, and a closed item dataset gives zero.
core::Currency Tfrmlocacao::baseDesconto() {
  core::Currency soma;
  if (!qryit_->active()) return soma;
  // Posts the row being typed before the cursor moves, so that its total is part of the sum.
  if (qryit_->editing()) qryit_->post();
  db::DatasetPositionGuard guarda(*qryit_);
  for (qryit_->first(); !qryit_->eof(); qryit_->next())
    if (!nulo(*qryit_, "vltotal")) soma += qryit_->field("vltotal").asCurrency();
  return soma;
}

// A field that isn't among the grid's columns counts as not visible.
bool Tfrmlocacao::colunaVisivel(const char* campo) const {
  for (const auto& c : grade_->columns())
    if (c.key() == campo) return c.visible;
  return false;
}

// Makes a double click on a widget open the record whose code is in campoCodigo. The names are
// copied into the handler, which outlives this call. A double click is consumed even when the code
// is empty; other events go on to the widget.
void Tfrmlocacao::duploClique(QWidget* w, std::string tabela, std::string campoCodigo) {
  aoEvento(w, [this, tabela, campoCodigo](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this, &tabela, &campoCodigo] {
      if (qry_->active() && !qry_->isEmpty() && !nulo(*qry_, campoCodigo.c_str()))
        abrirTabela(tabela, qry_->field(campoCodigo).asInt64());
    });
    return true;
  });
}

// Opens another record in the main window. Nothing happens while the header is in edit, or when
// the form sits in a window that isn't a JanelaPrincipal, since the cast then gives null.
void Tfrmlocacao::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  if (qry_->editing() || codigo <= 0) return;
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

// Builds the work address page and the page of other data, bound to header fields. Controls whose
// visibility depends on the rental type are stored in controles_ under the keys
// ConfigurarTipoLocacao uses, so a key changed here must be changed there too.
void Tfrmlocacao::criarObraOutros(QTabWidget* pgc) {
  auto pagina = [pgc](const char* nome, const char* titulo) {
    auto* p = new QWidget(pgc);
    p->setObjectName(nome);
    pgc->addTab(p, QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(p);
    Grade g{new QGridLayout(), p};
    l->addLayout(g.g);
    l->addStretch(1);
    return g;
  };
  Grade obra = pagina("tbsenderecoobra", "Endereço Obra");
  QWidget* o = obra.dono;
  obra.par("CEP", mascaraCep(*qry_, "nucep", o));
  obra.par("Cx Postal", campo(*qry_, "nucxpostal", o));
  obra.par("Endereço", campo(*qry_, "dsendereco", o), 2);
  obra.par("Número", campo(*qry_, "dsnumero", o));
  obra.par("Complemento", campo(*qry_, "dscomplemento", o));
  obra.par("Bairro", campo(*qry_, "nmbairro", o), 2);
  obra.par("UF", lookup(*qry_, "cduf", "uf", o, "sguf"));
  // The city list is tied to the state in cduf, so both boxes must refer to the same state column.
  obra.par("Cidade", cidadeDoEstado(*qry_, "cduf", lookup(*qry_, "cdmunicipio", "municipio", o)));
  for (const char* fone : {"nufone1", "nufone2", "nufone3"}) obra.par("Fone", mascaraFone(*qry_, fone, o));
  obra.par("Fax", mascaraFone(*qry_, "nufax", o));
  obra.par("Contato", campo(*qry_, "nmcontato", o), 2);

  Grade outros = pagina("tbsoutros", "Outros");
  QWidget* p = outros.dono;
  // Boxes that share one caption: the code with its name, the two lists of
  // the deliverer of which the rental type shows one.
  auto juntos = [p](const char* nome, std::vector<QWidget*> ws) {
    auto* w = new QWidget(p);
    w->setObjectName(nome);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* x : ws) {
      x->setParent(w);
      // A disabled box gets the stretch and an enabled one keeps its own width. In a code and name
      // pair the name therefore fills the row, provided it was disabled before being passed in.
      l->addWidget(x, x->isEnabled() ? 0 : 1);
    }
    return w;
  };
  QWidget* entregue = lookup(*qry_, "cdfuncionarioentregue", "funcionario", p, {}, "cbxcdfuncionarioentregue");
  std::vector<QWidget*> entregues{entregue};
  controles_["entregue"] = entregue;
  // The types that take the deliverer among the users list only employees who are users.
  if (persistence::hasDtmmain()) {
    // Writes the same column as the first list, cdfuncionarioentregue; only the source of
    // employees differs. When the main data module is absent this list isn't created, and its
    // entry in controles_ stays null.
    auto* c = new widgets::DbLookupCombo(*qry_, "cdfuncionarioentregue",
                                         persistence::dtmmain().RetornarDataSourceTabela("funcionariousuario"),
                                         "cdfuncionario", "nmfuncionario", p);
    c->setObjectName("cbxcdfuncionarioentregueusuario");
    entregues.push_back(c);
    controles_["entregueusuario"] = c;
  }
  QWidget* caixaEntregue = juntos("pnlentregue", entregues);
  outros.par("Entregue", caixaEntregue);
  controles_["caixaentregue"] = caixaEntregue;
  QWidget* recebido = lookup(*qry_, "cdfuncionario", "funcionario", p, {}, "cbxcdfuncionario");
  outros.par("Recebido", recebido);
  controles_["recebido"] = recebido;
  outros.par("NF Devolução", new EditNumeroNota(*qry_, "nunfdevolucao", p));
  outros.par("NF Saída", new EditNumeroNota(*qry_, "nunfsaida", p));
  // Builds a code box with search next to a read-only name box. The name has no input of its own:
  // it is filled by the validator of the code field.
  auto codigoNome = [&](const char* codigoCampo, const char* nomeCampo, const char* tabela, const char* objeto) {
    QWidget* cd = codigoBusca(*qry_, codigoCampo, p, [this, tabela, codigoCampo] { buscarPessoa(tabela, codigoCampo); });
    cd->setObjectName(objeto);
    cd->setMaximumWidth(160);
    QWidget* nm = campo(*qry_, nomeCampo, p, false);
    // Must come before juntos(), which reads the enabled state to decide which box stretches.
    nm->setEnabled(false);
    return juntos((std::string("pnl") + codigoCampo).c_str(), {cd, nm});
  };
  QWidget* operador = codigoNome("cdoperador", "nmoperador", "funcionario", "edtcdoperador");
  outros.par("Operador", operador, 2);
  controles_["operador"] = operador;
  outros.par("Tipo Pagamento", lookup(*qry_, "cdtpag", "tpag", p));
  outros.par("Tipo Cobranca", lookup(*qry_, "cdtpcobranca", "tpcobranca", p));
  QWidget* representante = lookup(*qry_, "cdrepresentante", "representante", p);
  outros.par("Representante", representante);
  controles_["representante"] = representante;
  QWidget* coresp = codigoNome("cdclientecoresponsavel", "nmclientecoresponsavel", "cliente", "edtcdclientecoresponsavel");
  outros.par("Cliente Co-Responsável", coresp, 2);
  // The caption is found through its buddy, the box it belongs to, so that a double click on it
  // opens the co-responsible customer.
  for (QLabel* l : p->findChildren<QLabel*>())
    if (l->buddy() == coresp) {
      l->setObjectName("lblclientecoresponsavel");
      duploClique(l, "cliente", "cdclientecoresponsavel");
    }
}

// Lets the user search a table and puts the chosen code in the header field, which runs that
// field's rule and so fills in the name. A result of 0 means nothing was chosen and keeps the
// current code.
void Tfrmlocacao::buscarPessoa(const std::string& tabela, const char* campoCodigo) {
  if (!qry_->editing()) return;
  const std::int64_t cd = ui::PesquisarTabela(tabela);
  if (cd == 0) return;
  qry_->field(campoCodigo).setInt64(cd);
}

// Builds the totals bar. Each total's label is stored in totais_ under its field name, and
// mostrarTotais reads the header column of that same name, so the key must be an existing column.
void Tfrmlocacao::criarTotais() {
  auto* barra = new QWidget(this);
  barra->setObjectName("pnltotais");
  auto* g = new QHBoxLayout(barra);
  g->setContentsMargins(0, 0, 0, 0);
  auto valor = [&](const char* texto, const char* campoValor) {
    g->addWidget(new QLabel(QString::fromUtf8(texto), barra));
    auto* l = new QLabel(barra);
    l->setObjectName(QString("lbl") + campoValor);
    l->setMinimumWidth(90);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    g->addWidget(l);
    totais_[campoValor] = l;
  };
  valor("Recebido", "vlrecebido");
  valor("Total", "vltotal");
  valor("Equipamento", "vlequipamento");
  g->addSpacing(12);
  // The full qualification is needed because the local lambda valor hides the function of the same
  // name.
  QWidget* pr = ui::view::registro::valor(*qry_, "prdesconto", barra);
  pr->setObjectName("edtprdesconto");
  pr->setMaximumWidth(80);
  QWidget* vl = ui::view::registro::valor(*qry_, "vldesconto", barra);
  vl->setObjectName("edtvldesconto");
  vl->setMaximumWidth(110);
  for (auto [texto, w] : {std::pair{"% Desconto", pr}, std::pair{"Valor Desconto", vl}}) {
    auto* l = new QLabel(QString::fromUtf8(texto), barra);
    l->setBuddy(w);
    g->addWidget(l);
    g->addWidget(w);
  }
  // mostrarTotais uses these two entries without testing them, so this bar has to exist before the
  // totals are first shown.
  controles_["prdesconto"] = pr;
  controles_["vldesconto"] = vl;
  QWidget* porItem = marca(*qry_, "bodescontoitem", "Desconto por item", barra);
  porItem->setObjectName("chkbodescontoitem");
  g->addWidget(porItem);
  g->addStretch(1);
  raiz()->addWidget(barra);
}

// Refreshes the labels from the header. With no rental open, or with a null field, the totals show
// zero, the previous rental is hidden and the revision reads 0.
void Tfrmlocacao::mostrarTotais() {
  const bool ha = qry_->active() && !qry_->isEmpty();
  for (auto& [nome, l] : totais_) {
    const core::Currency v = ha && !nulo(*qry_, nome.c_str()) ? qry_->field(nome).asCurrency() : core::Currency();
    l->setText(QString::fromStdString("R$ " + app::formatNumber("###,##0.00", v)));
  }
  const std::int64_t anterior = ha && !nulo(*qry_, "cdlocacaoanterior") ? qry_->field("cdlocacaoanterior").asInt64() : 0;
  lblanterior_->setText(QString::number(anterior));
  mostrarCampo(lblanterior_, anterior > 0);
  lblrevisao_->setText(QString::number(ha && !nulo(*qry_, "nurevisao") ? qry_->field("nurevisao").asInt64() : 0));
  // When discounts are given per item the header's two boxes are locked, since the amounts then
  // come from the item rows.
  const bool porItem = ha && qry_->field("bodescontoitem").asString() == "S";
  controles_["prdesconto"]->setEnabled(!porItem);
  controles_["vldesconto"]->setEnabled(!porItem);
}

// Shows or hides controls, columns and the accessory tab according to the flags of the chosen
// rental type. It runs on each change of cdtplocacao.
void Tfrmlocacao::ConfigurarTipoLocacao() {
  // Reading a missing key of the map gives false. With no type chosen, or one that isn't found,
  // the parts governed by a flag are therefore hidden.
  std::map<std::string, bool> f;
  const char* flags[] = {"booperador", "boentregue", "borecebido", "borepresentante", "bousuarioentregue",
                         "bonurevisao", "boperiodicidade", "boacessorio", "bonmacessorio"};
  if (!nulo(*qry_, "cdtplocacao")) {
    db::Query q(session().confire());
    q.setSql("select * from tplocacao where cdempresa = :e and cdtplocacao = :t");
    q.setParam("e", session().cdempresa());
    q.setParam("t", qry_->field("cdtplocacao").asInt64());
    q.open();
    if (!q.isEmpty())
      for (const char* c : flags) f[c] = q.field(c).asString() == "S";
  }
  mostrarCampo(controles_["operador"], f["booperador"]);
  mostrarCampo(controles_["caixaentregue"], f["boentregue"]);
  QWidget* usuario = controles_["entregueusuario"];
  // One of the two deliverer lists is shown: the users' list when it exists and the flag asks for
  // it, otherwise the employees' list. The box around both follows boentregue, so neither appears
  // when that flag is off.
  mostrarCampo(controles_["entregue"], !usuario || !f["bousuarioentregue"]);
  if (usuario) mostrarCampo(usuario, f["bousuarioentregue"]);
  mostrarCampo(controles_["recebido"], f["borecebido"]);
  mostrarCampo(controles_["representante"], f["borepresentante"]);
  mostrarCampo(lblrevisao_, f["bonurevisao"]);
  if (QAction* a = findChild<QAction*>("actrevisao")) a->setVisible(f["bonurevisao"]);
  grade_->setColumnVisible("cdperiodicidade", f["boperiodicidade"]);
  if (pgcitem_) {
    pgcitem_->setTabVisible(pgcitem_->indexOf(findChild<QWidget*>("tbsacessorio")), f["boacessorio"]);
    // The accessory grid has two layouts: the product columns with their toolbar, or a single name
    // column without it.
    const bool nome = f["bonmacessorio"];
    for (const char* c : {"cddigitado", "nmproduto", "qtitem", "vlitlocacaoacessorio", "nmstitlocacaoacessorio"})
      gradeAcessorio_->setColumnVisible(c, !nome);
    gradeAcessorio_->setColumnVisible("nmitlocacaoacessorio", nome);
    if (QWidget* b = findChild<QWidget*>("tbracessorio")) b->setVisible(!nome);
  }
}

// Files are attached to the stored code, so a rental not saved yet has nowhere to keep them.
void Tfrmlocacao::actArquivosExecute() {
  if (codigo() <= 0) return;
  ui::view::Tfrmdlgarquivo::Executar("locacao", std::to_string(codigo()), "arquivo");
}

// gerarNota is a replaceable function that may be empty; it is tested first, because calling an
// empty one would fail.
void Tfrmlocacao::actGerarNotaExecute() {
  if (qry_->editing() || codigo() <= 0 || !documentosLocacao().gerarNota) return;
  documentosLocacao().gerarNota(codigo());
}

// Changes the status of the rental itself, not of its items. A header without a status opens the
// dialog with 0.
void Tfrmlocacao::actMudarStatusLocacaoExecute() {
  if (qry_->editing() || codigo() <= 0) return;
  ui::TParametroMudardePara p;
  p.tabela = "stlocacao";
  p.codigo = nulo(*qry_, "cdstlocacao") ? 0 : qry_->field("cdstlocacao").asInt64();
  const std::int64_t status = ui::view::Tfrmmudaretapa::DlgMudardePara(p);
  if (status == 0) return;
  if (TControllerLocacao::MudarStatus(codigo(), static_cast<std::int32_t>(status), p.dsjustificativa)) reabrir();
}

// Lists the rows of locacaorevisao whose cdlocacao is this rental. It is a consultation, so it is
// available during an edit as well.
void Tfrmlocacao::actRevisaoExecute() {
  if (codigo() <= 0) return;
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "locacaorevisao";
  r.codigo = codigo();
  r.nmcodigo = "cdlocacao";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

// Creates a contact for the header's customer and selects it. The customer is required first
// because the new contact is filed under its code. A cancelled dialog or a blank code leaves the
// header unchanged.
void Tfrmlocacao::actInserirContatoExecute() {
  if (!qry_->editing()) return;
  if (nulo(*qry_, "cdcliente")) throw core::ValidationError("Preencha o cliente antes de inserir um contato.", "edtcdcliente");
  std::string novo;
  if (!ui::view::NovoRegistroTabela("itcontcliente", "Contato Cliente", qry_->field("cdcliente").asString(), novo, true,
                                    false) ||
      core::trimBlanks(novo).empty())
    return;
  // The contacts are opened again before the code is set, so the list already holds the new
  // contact when the field points to it.
  AbrirContatos();
  qry_->field("cditcontcliente").setInt64(core::parseInt64(novo));
}

// Gives the field name of the column with the focus, or an empty string when no cell is current or
// the index is past the known columns. Callers compare it with field names, so the empty string
// matches none of them.
std::string Tfrmlocacao::colunaAtual(const widgets::DataGrid& g) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& c = g.columns();
  return i.isValid() && static_cast<std::size_t>(i.column()) < c.size() ? c[static_cast<std::size_t>(i.column())].field
                                                                        : std::string();
}

// Chooses the search by the focused column: equipment for cddigitado, cost centre or account plan
// for their own columns, and nothing for the others.
void Tfrmlocacao::BuscarNaCelula() {
  if (!qry_->editing() || !qryit_->active()) return;
  // An empty grid has no cell yet: its first item starts at the code.
  const std::string c = qryit_->isEmpty() ? "cddigitado" : colunaAtual(*grade_);
  if (c == "cddigitado") return BuscarEquipamentos();
  if (c != "nucntcusto" && c != "nuplconta") return;
  const bool centro = c == "nucntcusto";
  const std::string nu = centro ? ui::pesquisas().Pesquisar("cntcusto", 0) : ui::pesquisas().Pesquisar("plconta", 1);
  // A blank result means nothing was chosen. The row is put in edit after this test, so a
  // cancelled search doesn't leave it open.
  if (core::trimBlanks(nu).empty() || qryit_->isEmpty()) return;
  if (!qryit_->editing()) qryit_->edit();
  qryit_->field(c).setString(nu);
}

// Searches a product for the accessory grid when the cell with the focus is the typed code. The
// product's code goes in as if typed, into a new row when the grid is empty and into the current
// row otherwise; the row is left open for the rest of its fields.
void Tfrmlocacao::BuscarProduto() {
  if (!qry_->editing() || colunaAtual(*gradeAcessorio_) != "cddigitado") return;
  const std::int64_t cd = ui::pesquisas().Localizar("produto", false, "locacao");
  if (cd == 0) return;
  db::Query& a = *qryitlocacaoacessorio_;
  if (a.isEmpty()) a.append();
  else if (!a.editing()) a.edit();
  a.field("cddigitado").setString(std::to_string(cd));
}

// Adds one item for each equipment picked in a multiple selection, which arrives as codes
// separated by line breaks. Blank lines and codes that can't be loaded are skipped.
void Tfrmlocacao::BuscarEquipamentos() {
  if (!qry_->editing()) return;
  const std::string escolhidos = ui::pesquisas().LocalizarMultiSelect("equipamento", false, "locacao");
  bool primeiro = true;
  for (const std::string& linha : core::split(escolhidos, '\n')) {
    const std::string t = core::trimBlanks(linha);
    if (t.empty()) continue;
    // The equipment is loaded to find the text to type for it: with patrimony "A-17", serial "998"
    // and code 42 the item gets "A-17"; with the first two blank it gets "42".
    masterdata::TEquipamento e;
    if (!e.Select(session().cdempresa(), static_cast<std::int32_t>(core::parseInt64(t)))) continue;
    // The typed text resolves patrimony first, then serial, then code.
    const std::string digitado = !core::trimBlanks(e.nupatrimonio).empty() ? e.nupatrimonio
                                 : !core::trimBlanks(e.nuserie).empty()    ? e.nuserie
                                                                           : t;
    // The row being typed takes the first equipment when it has none yet.
    const bool vazia = qryit_->active() && !qryit_->isEmpty() && qryit_->editing() && nulo(*qryit_, "cdequipamento");
    // Only the first equipment that loads may reuse the open row; the following ones get a row of
    // their own. Skipped lines don't use up this chance, because the flag is cleared after them.
    if (!(primeiro && vazia)) NovoItem();
    primeiro = false;
    qryit_->field("cddigitado").setString(digitado);
    // Each row is posted before the next one is started, so the last equipment is not left pending
    // either.
    qryit_->post();
  }
}

}  // namespace orvane::services::view
