/*
 * Builds the production-request form and runs its actions: saving, copying, generating and
 * deleting orders, and creating a request from a quotation. Three queries form a chain, with the
 * request as master of its items and the item under the cursor as master of the orders pane, so
 * moving in one refreshes the next. Field rules live in TControllerFormRequisicaoProducao, and
 * work on stored rows in TControllerRequisicaoProducao; the form connects them to widgets. After a
 * save, a generation or a copy the request is opened again, so the screen shows what was stored.
 * The method regras decides which actions are shown and enabled for the current type, status and
 * editing state.
 */
#include "production/requests/view/requisicaoproducao.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/errors.h"
#include "core/interaction.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "production/requests/controller/form_requisicaoproducao.h"
#include "production/requests/controller/requisicaoproducao.h"
#include "reports/menu/view/menu_relat.h"
#include "session/classe/abertura.h"
#include "persistence/rotina/retornasql.h"
#include "ui/record/view/campos_documento.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"

namespace orvane::production::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using namespace sales::view::documento;
using persistence::session;

Tfrmrequisicaoproducao*& Tfrmrequisicaoproducao::ativo() {
  // Returned by reference so that the constructor and the destructor can set and clear the one
  // shared pointer.
  static Tfrmrequisicaoproducao* f = nullptr;
  return f;
}

Tfrmrequisicaoproducao::Tfrmrequisicaoproducao(QWidget* owner)
    : RecordFormWindow(owner, "frmrequisicaoproducao", "Requisição de Produção") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql("SELECT * FROM REQUISICAOPRODUCAO WHERE CDEMPRESA=:CDEMPRESA AND "
               "CDREQUISICAOPRODUCAO=:CDREQUISICAOPRODUCAO");
  // The items' query below joins other tables, so the table that receives the changes is named
  // apart from the SELECT.
  qry_->setUpdateTable("requisicaoproducao");
  itens_ = std::make_unique<db::Query>(con);
  // LEFT JOINs keep an item on screen when it has no quotation, or when its product or unit is not
  // found. With inner joins an item typed by hand, which has no quotation item, would vanish from
  // the grid and from the sums.
  itens_->setSql(
      "SELECT I.*, P.NMPRODUTO, U.NMUNIDADE, IO.CDORCAMENTO FROM ITREQUISICAOPRODUCAO I "
      "LEFT JOIN PRODUTO P ON P.CDEMPRESA=I.CDEMPRESA AND P.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN ITORCAMENTO IO ON IO.CDEMPRESA=I.CDEMPRESA AND IO.CDITORCAMENTO=I.CDITORCAMENTO "
      "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDREQUISICAOPRODUCAO=:CDREQUISICAOPRODUCAO ORDER BY "
      "I.CDITREQUISICAOPRODUCAO");
  itens_->setUpdateTable("itrequisicaoproducao");
  itens_->setMaster(qry_.get());
  // The orders of the item under the cursor, as stored.
  ordens_ = std::make_unique<db::Query>(con);
  // The status's BOALTERAR is brought along only for the pane's focus rule, which decides by it
  // whether the forecast can be changed.
  ordens_->setSql(
      "SELECT O.CDEMPRESA, O.CDORDPRODUCAO, O.QTITEM, O.DTEMISSAO, O.DTPRVENTREGA, O.CDUSUARIOA, O.CDCOMPUTADORA, "
      "O.TSALTERACAO, S.NMSTORDPRODUCAO, S.BOALTERAR FROM ORDPRODUCAO O "
      "LEFT JOIN STORDPRODUCAO S ON S.CDSTORDPRODUCAO=O.CDSTORDPRODUCAO "
      "WHERE O.CDEMPRESA=:CDEMPRESA AND O.CDITREQUISICAOPRODUCAO=:CDITREQUISICAOPRODUCAO ORDER BY O.CDORDPRODUCAO");
  ordens_->setMaster(itens_.get());
  // A listed order's forecast is changed in the pane, written at once.
  ordens_->setUpdateTable("ordproducao", "cdempresa;cdordproducao");
  ordens_->beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  // Orders are made by the generation, never typed in the pane.
  ordens_->beforeInsert = [](db::Dataset&) { throw core::Abort(); };

  const Cabecalho cab = criarCabecalho("Requisição de Produção");
  db::Query& q = *qry_;
  Pares topo{cab.grade, this, 4};
  topo.linha = 1;
  topo.col = 3;
  topo.par("lblcdtprequisicaoproducao", "Tipo",
           lookup(q, "cdtprequisicaoproducao", "tprequisicaoproducao", this, {}, "cbxcdtprequisicaoproducao"));
  topo.par("lblcdstrequisicaoproducao", "Status",
           lookup(q, "cdstrequisicaoproducao", "strequisicaoproducao", this, {}, "cbxcdstrequisicaoproducao"));
  topo.par("lbldtemissao", "Emissão", nomeado(dataEdit(q, "dtemissao", this), "edtdtemissao"));

  QTabWidget* pgc = criarPaginas();
  QWidget* cadastro = pagina(pgc, "tbscadastro", "Ca&dastro");
  auto* cl = new QVBoxLayout(cadastro);
  Grade g = grupo("Requisição", "gbxrequisicao", cadastro);
  Pares p{g.g, this, 3};
  p.par("lbldtprventrega", "Previsão", nomeado(dataEdit(q, "dtprventrega", cadastro), "edtdtprventrega"));
  p.par("lblcdfuncionario", "Responsável", lookup(q, "cdfuncionario", "funcionario", cadastro, {}, "cbxcdfuncionario"));
  p.par("lblcdfuncionariosolicitante", "Solicitante",
        lookup(q, "cdfuncionariosolicitante", "funcionario", cadastro, {}, "cbxcdfuncionariosolicitante"));
  p.par("lblqtitem", "Quantidade", numero(q, "qtitem", cadastro, "edtqtitem", kPeso, false));
  p.par("lblqtproducao", "Produzido", numero(q, "qtproducao", cadastro, "edtqtproducao", kPeso, false));
  cl->addWidget(g.g->parentWidget());
  auto* div = new QSplitter(Qt::Horizontal, cadastro);
  auto* esq = new QWidget(div);
  auto* el = new QVBoxLayout(esq);
  auto* grade = new widgets::DataGrid(*itens_, esq);
  grade->setObjectName("grditens");
  grade->setInteraction(&session().interaction());
  grade->setColumns({col("cddigitado", "Código", false, true, 90), col("nmproduto", "Produto", true, true, 220),
                     col("nmunidade", "Unid", true, true, 40), soma(col("qtitem", "Quantidade", false, true, 80)),
                     soma(col("qtproducao", "Produzido", true, true, 80)),
                     col("dtprventrega", "Previsão", false, true, 90),
                     col("cdorcamento", "Cód Orçamento", true, true, 110),
                     col("dsobservacao", "Observação", false, true, 160)});
  grade->setFooterVisible(true);
  // Items of a quotation, or with orders, stay as they are.
  grade->setFocusRule([this](const db::Dataset& r, const std::string&) {
    if (!r.field("cditorcamento").isNull() && r.field("cditorcamento").asInteger() != 0) return false;
    // The orders query follows the item under the cursor, so its being empty means that this item
    // has no orders. A row without a code yet cannot have any.
    return r.field("cditrequisicaoproducao").isNull() || ordens_->isEmpty();
  });
  QToolBar* tb = ui::view::Navegador(*grade, esq, "tlbitens");
  // The controller does not exist yet at this point. The lambda captures the form and reads ctl_
  // only when an item is deleted, by which time it has been created.
  acoesDetalhe(tb, "actitens", q, *itens_, this, [this] { ctl_->AntesDeExcluirItem(); });
  el->addWidget(tb);
  el->addWidget(grade, 1);
  auto* dir = new QWidget(div);
  auto* dl = new QVBoxLayout(dir);
  auto* ordens = new widgets::DataGrid(*ordens_, dir);
  ordens->setObjectName("grdordproducao");
  ordens->setInteraction(&session().interaction());
  ordens->setColumns({col("cdordproducao", "Ordem Produção", true, true, 120), col("qtitem", "Quantidade", true, true, 85),
                      col("dtprventrega", "Previsão", false, true, 90),
                      col("nmstordproducao", "Status", true, true, 120)});
  // Only an order whose status lets it be changed.
  ordens->setFocusRule([](const db::Dataset& r, const std::string& campo) {
    // Only the forecast column is held back; the others can always take the focus. A missing
    // status flag counts as a refusal.
    return campo != "dtprventrega" || (!r.field("boalterar").isNull() && r.field("boalterar").asString() == "S");
  });
  // While the request is edited, its item's orders go one or all at once, as
  // far as their status lets them.
  auto* tbo = new QToolBar(dir);
  tbo->setObjectName("tlbordproducao");
  for (const auto& [nome, texto, todas] : {std::tuple{"actexcluirordproducao", "Excluir", false},
                                           std::tuple{"actexcluirtodasordproducao", "Excluir Todas", true}}) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    tbo->addAction(a);
    addAction(a);
    // The flag is copied into the lambda under its own name because a structured binding could not
    // be captured directly before C++20. The copy also outlives the loop.
    connect(a, &QAction::triggered, this, [this, todas = todas] { ui::view::acao(this, [&] { ExcluirOrdens(todas); }); });
  }
  dl->addWidget(tbo);
  dl->addWidget(ordens, 1);
  // A double click opens the record of the code under it.
  const auto abrirAoClicar = [this](widgets::DataGrid* g, db::Query& ds,
                                    std::vector<std::pair<std::string, std::pair<const char*, const char*>>> mapa) {
    // The connection lives longer than this call, so the grid pointer and the map are kept by
    // value. The query is kept by reference, which holds because the queries passed are members of
    // the form.
    connect(g->view(), &QAbstractItemView::doubleClicked, this, [this, g, &ds, mapa](const QModelIndex& i) {
      const auto& cols = g->columns();
      // The click may land outside the rows, and the query may be closed or empty; in these cases
      // there is no code to read.
      if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() || !ds.active() || ds.isEmpty()) return;
      for (const auto& [coluna, alvo] : mapa) {
        if (cols[static_cast<std::size_t>(i.column())].field != coluna) continue;
        const db::Field f = ds.field(alvo.first);
        // The column clicked and the field that holds the code can differ: a double click on the
        // typed code "cddigitado" reads cdproduto and opens the product. A null or 0 code, such as
        // the quotation of an item typed by hand, opens nothing.
        if (!f.isNull() && f.asInt64() != 0) ui::view::AbrirRegistro(this, alvo.second, f.asInt64());
      }
    });
  };
  abrirAoClicar(grade, *itens_,
                {{"cddigitado", {"cdproduto", "produto"}}, {"cdorcamento", {"cdorcamento", "orcamento"}}});
  abrirAoClicar(ordens, *ordens_, {{"cdordproducao", {"cdordproducao", "ordproducao"}}});
  div->addWidget(esq);
  div->addWidget(dir);
  // The orders pane shows its four columns whole.
  dir->setMinimumWidth(450);
  div->setStretchFactor(0, 2);
  div->setStretchFactor(1, 1);
  cl->addWidget(div, 1);
  paginaMemo(pgc, q, "tbsobservacao", "&Observação", "dsobservacao");

  // "Ordem Produção": the orders of the item under the cursor or of every item.
  {
    auto* menu = new QMenu(this);
    menu->setObjectName("pmordproducao");
    // Both menu entries lead to the same method; the flag tells it whether to take the item under
    // the cursor or all of them.
    for (const auto& [texto, nome, todas] :
         {std::tuple{"Gerar Ordem Produção", "actgerarordproducao", false},
          std::tuple{"Gerar todas as ordens de produção", "actgerarordproducaotodas", true}}) {
      auto* a = new QAction(QString::fromUtf8(texto), this);
      a->setObjectName(nome);
      a->setProperty("tag", 2);
      addAction(a);
      menu->addAction(a);
      connect(a, &QAction::triggered, this, [this, todas = todas] {
        ui::view::acao(this, [this, todas] { GerarOrdemProducao(todas); });
      });
    }
    auto* ordem = new QAction(QString::fromUtf8("Ordem Produção"), this);
    ordem->setObjectName("actmenuordproducao");
    ordem->setMenu(menu);
    addAction(ordem);
    barraRegistro()->addAction(ordem);
    if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(ordem)))
      b->setPopupMode(QToolButton::InstantPopup);
    // Covers the action being triggered by other means than a click on the button, so the menu
    // appears then too.
    connect(ordem, &QAction::triggered, this, [this, ordem] {
      if (auto* b = qobject_cast<QToolButton*>(barraRegistro()->widgetForAction(ordem))) b->showMenu();
    });
  }
  criarOpcoes({
      {"Copiar", "actcopiar", [this] { Copiar(); }},
      {"Histórico", "acthistorico",
       [this] {
         // Without a request on screen there is no code to filter the history by.
         if (codigo() == 0) return;
         ui::TRecTabela r;
         r.nmtabela = "hrequisicaoproducao";
         r.codigo = codigo();
         r.nmcodigo = "cdrequisicaoproducao";
         // The history is opened for consultation, with inserting, changing and deleting all
         // turned off.
         r.boinserir = r.boalterar = r.boexcluir = false;
         ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
       }},
  });

  // The user reports of the request's form, by the form's number in the form register.
  reports::view::TDTModuleMenuRelat::BotaoImprimirRegistro(this, barraRegistro(), nullptr, "requisicaoproducao", *qry_);

  ui::TRegistro& reg = criarControlador("requisicaoproducao", "Requisição de Produção", "a", *qry_);
  // The request and its items are handed over together, the request first since the items refer to
  // it. The orders query stays out: what is typed in its pane does not wait for the form's save.
  reg.setSchemaAdapter({qry_.get(), itens_.get()});
  reg.addDataset(*itens_);
  // Set before the first open, since opening the request is what opens the items and the orders,
  // in that order because each is the master of the next.
  qry_->afterOpen = [this](db::Dataset&) {
    if (!itens_->active()) itens_->open();
    if (!ordens_->active()) ordens_->open();
  };
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Opened on a placeholder code so that the datasets and their fields exist before a request is
  // chosen; Abrir or a new record comes later.
  qry_->setParam("CDREQUISICAOPRODUCAO", std::int64_t{-1});
  qry_->open();
  // Created after criarControlador, so that a new-record handler already on the request is kept
  // and called by the controller's own. The handlers below reach ctl_ through regras, so they are
  // set only from here on.
  ctl_ = std::make_unique<TControllerFormRequisicaoProducao>(*qry_, *itens_);
  qry_->afterScroll = [this](db::Dataset&) {
    // Remembers the status the record arrived with. AntesDeSalvar compares against it to see
    // whether the user changed the status, so it must follow the record and not the editing of the
    // field.
    statusAberto_ = qry_->active() && !qry_->isEmpty() ? qry_->field("cdstrequisicaoproducao").asInteger() : 0;
    regras();
  };
  qry_->onChange("cdtprequisicaoproducao", [this](db::Field&) { regras(); });
  reg.setRegrasForm([this] {
    if (ctl_) regras();
  });
  // The save action goes through actSalvarExecute, so the checks, the sums and the justification
  // are not skipped.
  ligarAcoes([this] { actSalvarExecute(); });
  registrarUso(this);
  concluir();
  // Only the first form open takes the shared pointer; a second one leaves it alone.
  if (!ativo()) ativo() = this;
}

Tfrmrequisicaoproducao::~Tfrmrequisicaoproducao() {
  // Clears the pointer only when it is this form's, so closing a second form does not lose the
  // first.
  if (ativo() == this) ativo() = nullptr;
  soltarEventos(this);
}

std::int32_t Tfrmrequisicaoproducao::codigo() const {
  // Returns 0 when the query is closed, is empty or has no code yet. The callers take 0 as "no
  // request" and do nothing.
  return qry_->active() && !qry_->isEmpty() && !qry_->field("cdrequisicaoproducao").isNull()
             ? qry_->field("cdrequisicaoproducao").asInteger()
             : 0;
}

// A type that makes no orders offers no generation; with an order type it
// runs while the status allows it.
void Tfrmrequisicaoproducao::regras() {
  // Three conditions build on each other. A type with no order type hides generation and the
  // orders pane. With one, generation is enabled only if the status allows it and the request is
  // not being edited. For a type with order type 5 and a status marked "S", browsing enables
  // generation and disables deletion; starting to edit turns both around.
  const bool gera = ctl_->TipoOrdem() != 0;
  const bool permitido = gera && ctl_->StatusGera() && !qry_->editing();
  tela().setVisible("actmenuordproducao", gera);
  // The quotation's code and the item's forecast are columns of a request
  // made from a quotation.
  if (auto* g = findChild<widgets::DataGrid*>("grditens")) {
    const bool orcamento = itens_->active() && itens_->count("cditorcamento", "cditorcamento>0") > 0;
    g->setColumnVisible("cdorcamento", orcamento);
    g->setColumnVisible("dtprventrega", orcamento);
  }
  for (const char* a : {"actgerarordproducao", "actgerarordproducaotodas"}) {
    tela().setVisible(a, gera);
    tela().setEnabled(a, permitido);
  }
  if (QWidget* g = findChild<QWidget*>("grdordproducao")) g->setVisible(gera);
  if (QWidget* t = findChild<QWidget*>("tlbordproducao")) t->setVisible(gera);
  for (const char* a : {"actexcluirordproducao", "actexcluirtodasordproducao"}) {
    tela().setVisible(a, gera);
    tela().setEnabled(a, gera && qry_->editing());
  }
}

void Tfrmrequisicaoproducao::ExcluirOrdens(bool todas) {
  // Orders are deleted only while the request is in edit, the same condition under which regras
  // enables the two actions. The test is repeated because an action can be reached without its
  // button.
  if (!qry_->editing() || !ordens_->active() || ordens_->isEmpty()) return;
  // A forecast being typed in the pane is written before any order goes.
  if (ordens_->editing()) ordens_->post();
  std::vector<std::int32_t> lista;
  if (todas) {
    // The codes are collected before anything is deleted, so the walk does not run over a dataset
    // that is changing. It covers the orders of the item under the cursor, not those of the whole
    // request.
    for (ordens_->first(); !ordens_->eof(); ordens_->next()) lista.push_back(ordens_->field("cdordproducao").asInteger());
  } else {
    lista.push_back(ordens_->field("cdordproducao").asInteger());
  }
  const int feitas = TControllerRequisicaoProducao::ExcluirOrdens(lista);
  // The deletion went straight to the database, so the pane has to be read again.
  ordens_->refresh();
  // Fewer deletions than codes means that some orders stayed. With 3 listed and 2 deleted the user
  // gets the plural message; a single order refused gets the other one.
  if (feitas < static_cast<int>(lista.size()))
    session().interaction().inform(lista.size() == 1 ? "O status da Ordem de Produção não permite excluí-la."
                                                     : "As ordens de produção cujo status não permite excluir ficaram.");
}

bool Tfrmrequisicaoproducao::Abrir(std::int64_t cd) {
  const bool achou = controlador().RegistroAbrir(cd);
  // The status is taken here as well, so a save right after opening compares with the stored one.
  // A request that was not found leaves 0.
  statusAberto_ = achou ? qry_->field("cdstrequisicaoproducao").asInteger() : 0;
  return achou;
}

void Tfrmrequisicaoproducao::actSalvarExecute() {
  // Taking the focus away makes the editor hand its typed text to the field; otherwise the last
  // value typed could miss the save.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // A true result means the status changed and the type wants a reason. Closing the dialog without
  // one throws, so the save does not happen and the request stays in edit.
  if (ctl_->AntesDeSalvar(statusAberto_)) {
    std::string texto;
    if (!ui::view::Tfrmdlgjustificativa::DialogoJustificativa("Justificativa de Alteração de Status", texto, false))
      throw core::ValidationError("Justificativa de alteração de status é obrigatório.");
    qry_->field("dsjustificativa").setString(texto);
  }
  // When the save does not go through, the form is left as it is, with what was typed still there.
  if (!controlador().Salvar(false)) return;
  // Opening the request again shows the stored values and makes the saved status the new starting
  // point for the next comparison.
  if (const std::int32_t cd = codigo(); cd != 0) Abrir(cd);
}

void Tfrmrequisicaoproducao::GerarOrdemProducao(bool todas) {
  const std::int32_t cd = codigo();
  // Generation reads the request and its items from the database, so it waits until nothing is
  // being edited; otherwise it would work on the values from before the changes.
  if (cd == 0 || qry_->editing()) return;
  // An item code of 0 asks for every item of the request.
  std::int32_t item = 0;
  if (!todas) {
    if (itens_->isEmpty()) return;
    item = itens_->field("cditrequisicaoproducao").asInteger();
  }
  // An empty list means nothing was generated, for example because the item already has its
  // orders; there is then no message and nothing to reload.
  if (TControllerRequisicaoProducao::GerarOrdensProducao(cd, item).empty()) return;
  session().interaction().inform("Ordem de Produção gerada.");
  Abrir(cd);
}

void Tfrmrequisicaoproducao::Copiar() {
  const std::int32_t cd = codigo();
  // The copy is made from the stored rows, so a request being edited has to be saved or cancelled
  // first.
  if (cd == 0 || qry_->editing()) return;
  if (const std::int32_t novo = TControllerRequisicaoProducao::Copiar(cd); novo != 0) Abrir(novo);
}

bool Tfrmrequisicaoproducao::Novo(std::int32_t cdorcamento, core::Date dtprevisao, std::int32_t cdtprequisicaoproducao,
                                  const std::vector<ItemOrcamento>& itens) {
  acao("actnovo")->trigger();
  // The new record is started through the form's own action. If that did not leave the request in
  // insertion, there is nothing to fill and the caller gets false.
  if (qry_->state() != db::Dataset::State::Insert) return false;
  db::Query& q = *qry_;
  // A type of 0 keeps the default the new-record handler chose, the company's lowest.
  if (cdtprequisicaoproducao != 0) q.field("cdtprequisicaoproducao").setInteger(cdtprequisicaoproducao);
  q.field("cdfuncionariosolicitante")
      .setValue(persistence::TGetSQL::scalar(
          "SELECT FIRST 1 CDFUNCIONARIO FROM FUNCIONARIO WHERE CDEMPRESA=:E AND CDUSUARIO=:U ORDER BY CDFUNCIONARIO",
          {{"E", session().cdempresa()}, {"U", std::int64_t{session().cdusuario()}}}));
  // Set before the items are appended, because each new item takes the request's forecast as its
  // default.
  q.field("dtprventrega").setDate(dtprevisao);
  q.field("dsobservacao").setValue(persistence::TGetSQL::scalar(
      "SELECT DSOBSERVACAO FROM ORCAMENTO WHERE CDEMPRESA=:E AND CDORCAMENTO=:O",
      {{"E", session().cdempresa()}, {"O", cdorcamento}}));
  std::unique_ptr<core::Progress> pgb = session().interaction().startProgress("Requisição de Produção", 1);
  pgb->setMax(0, static_cast<double>(itens.size()));
  ctl_->TrazendoOrcamento(true);
  // The flag is cleared by a destructor, so it also goes back when an item throws halfway. Left
  // on, it would let the user add items to a request made from a quotation.
  struct Trazido {
    TControllerFormRequisicaoProducao& c;
    ~Trazido() { c.TrazendoOrcamento(false); }
  } trazido{*ctl_};
  for (const ItemOrcamento& i : itens) {
    pgb->step(0, "Produto " + (i.cddigitado.empty() ? std::to_string(i.cdproduto) : i.cddigitado));
    // The first append posts the new request and puts it back in edit, through the items'
    // beforeInsert. The fields of the request must be filled by then.
    itens_->append();
    itens_->field("cditorcamento").setInteger(i.cditorcamento);
    // A quotation item without a typed code uses its product code as text: product 152 is entered
    // as "152".
    itens_->field("cddigitado").setString(i.cddigitado.empty() ? std::to_string(i.cdproduto) : i.cddigitado);
    // Comes after the typed code, whose validation may set the product as well, so that the
    // quotation's product is the one that stays.
    itens_->field("cdproduto").setInteger(i.cdproduto);
    itens_->field("qtitem").setDouble(i.qtitem);
    // An empty date keeps the forecast copied from the request when the row was created.
    if (i.dtprventrega != core::Date{}) itens_->field("dtprventrega").setDate(i.dtprventrega);
    itens_->field("dsobservacao").setString(i.dsobservacao);
    itens_->post();
  }
  // The progress window is closed before the save, which may open the justification dialog.
  pgb.reset();
  actSalvarExecute();
  // Only a finished save leaves the request browsing; in any other state the caller learns that it
  // was not stored.
  return qry_->state() == db::Dataset::State::Browse;
}

void Tfrmrequisicaoproducao::aoMostrar() {
  // Each time the form is shown it starts read-only, on its first page, with the cursor in the
  // code field ready for a request to be called up.
  controlador().set_readonly_dados(true);
  paginas()->setCurrentIndex(0);
  edtcodigo()->setFocus();
}

}  // namespace orvane::production::view
