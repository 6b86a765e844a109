/*
 * Builds the bank collection window over one header query and four detail queries, all keyed by
 * company and collection code. Moving to another header record reopens the details and reloads the
 * model c_, while a new record empties the details first. Detail rows are posted into cached
 * updates and stay in memory until the save, which writes the header and the details and runs
 * lerTela and c_.Salvar in the same transaction. Receivables enter by typing a number, by search
 * or by bulk actions, and all of these fill the row through preencherDuplicata. The end of the
 * code registers the window, its opener and the dialogs that the collection controller calls.
 */
#include "finance/titles/collection/view/cobranca.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/advances/view/escolhe_pedido.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/collection/impressao/fatura643.h"
#include "finance/titles/collection/model/cobranca.h"
#include "finance/titles/collection/model/setboleto.h"
#include "finance/titles/collection/view/retorno_cobranca.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/controller/selecionar_entrada.h"
#include "ui/record/classe/cadastro_faltante.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_duplicata.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;
using persistence::TGetSQL;

namespace {

bool nuloCob(const db::Dataset& ds, const char* campo) { return db::campoVazio(ds, campo); }
// Null reads as 0, and the rest of the window treats 0 as "no code".
std::int64_t inteiroCob(const db::Dataset& ds, const char* campo) {
  return nuloCob(ds, campo) ? 0 : ds.field(campo).asInt64();
}

std::vector<std::int64_t> codigosDoTexto(const std::string& t) {
  std::vector<std::int64_t> out;
  // Carriage returns become line feeds, so either separator works. "12\r\n15" turns into three
  // lines, the blank one in the middle is dropped, and the result is 12 and 15. Order and
  // duplicates are kept.
  for (std::string l : core::split(core::replaceAll(t, "\r", "\n"), '\n')) {
    l = core::trimBlanks(l);
    if (!l.empty()) out.push_back(core::parseInt64(l));
  }
  return out;
}

// Reads the first column of each row into memory and ends its read-only transaction before
// returning, so callers add rows to the grid with no cursor left open here.
std::vector<std::int64_t> codigosDaConsulta(const std::string& sql, const db::Params& p) {
  std::vector<std::int64_t> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  while (st.fetch()) out.push_back(st.asInt64(0));
  st.closeCursor();
  tr.commit();
  return out;
}

// The joins are LEFT so that an item without a matching receivable, account or customer still
// shows. The account colour gets the alias NUCORCONTA because the status colour already uses
// NUCOR; the row style of the grid reads both.
const char* const kSqlItens =
    "SELECT ITCOBRANCA.*, CLIENTE.RZSOCIAL, DUPLICATA.CDCLIENTE, DUPLICATA.DTEMISSAO, DUPLICATA.NUNOSSONUMERO, "
    "DUPLICATA.VLSALDO, DUPLICATA.VLDUPLICATA, DUPLICATA.DTPRORROGACAO, STDUPLICATA.NMSTDUPLICATA, STDUPLICATA.NUCOR, "
    "CONTA.NUCOR NUCORCONTA FROM ITCOBRANCA "
    "LEFT JOIN DUPLICATA ON DUPLICATA.CDDUPLICATA=ITCOBRANCA.CDDUPLICATA "
    "LEFT JOIN CONTA ON CONTA.CDEMPRESA=DUPLICATA.CDEMPRESA AND CONTA.CDCONTA=DUPLICATA.CDCONTA "
    "LEFT JOIN STDUPLICATA ON STDUPLICATA.CDSTDUPLICATA=DUPLICATA.CDSTDUPLICATA "
    "LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=DUPLICATA.CDEMPRESA AND CLIENTE.CDCLIENTE=DUPLICATA.CDCLIENTE "
    "WHERE ITCOBRANCA.CDEMPRESA=:CDEMPRESA AND ITCOBRANCA.CDCOBRANCA=:CDCOBRANCA ORDER BY ITCOBRANCA.CDITCOBRANCA";

// Relies on the naming rule that a table's key is CD plus the table name: itcobrancaadesao is
// ordered by CDITCOBRANCAADESAO. The name is pasted into the text, so pass table names from code,
// never typed input.
std::string sqlClientes(const char* tabela) {
  const std::string t = core::upperAscii(tabela);
  return "SELECT " + t + ".*, CLIENTE.RZSOCIAL FROM " + t + " LEFT JOIN CLIENTE ON CLIENTE.CDEMPRESA=" + t +
         ".CDEMPRESA AND CLIENTE.CDCLIENTE=" + t + ".CDCLIENTE WHERE " + t + ".CDEMPRESA=:CDEMPRESA AND " + t +
         ".CDCOBRANCA=:CDCOBRANCA ORDER BY " + t + ".CD" + t;
}

std::string colunaAtualCob(widgets::DataGrid& g) {
  const QModelIndex i = g.view()->currentIndex();
  const auto& cols = g.columns();
  // With no current cell, or an index beyond the column list, the result is empty and matches none
  // of the names the double-click handlers test.
  if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size()) return {};
  return core::lowerAscii(cols[static_cast<std::size_t>(i.column())].field);
}

}  // namespace

// Holds the window that the registered opener talks to. It returns a reference to the pointer so
// that the constructor and destructor can change it; the pointer owns nothing.
TfrmCobranca*& TfrmCobranca::ativo() {
  static TfrmCobranca* f = nullptr;
  return f;
}

TfrmCobranca::TfrmCobranca(QWidget* owner) : RecordFormWindow(owner, "frmcobranca", "Cobrança Bancária") {
  // The first window takes the slot, and a further one opened beside it leaves it alone.
  if (!ativo()) ativo() = this;
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  // CDCONTA comes from the joined setting and serves the double click on the "Boleto" label. It is
  // not a column of the header table, which is why the table to write is named separately below.
  qry_->setSql(
      "SELECT COBRANCA.*, SETBOLETO.CDCONTA FROM COBRANCA LEFT JOIN SETBOLETO ON "
      "SETBOLETO.CDEMPRESA=COBRANCA.CDEMPRESA AND SETBOLETO.CDSETBOLETO=COBRANCA.CDSETBOLETO "
      "WHERE COBRANCA.CDEMPRESA=:CDEMPRESA AND COBRANCA.CDCOBRANCA=:CDCOBRANCA");
  qry_->setUpdateTable("cobranca");
  qryit_ = std::make_unique<db::Query>(con);
  qryit_->setSql(kSqlItens);
  // Names the table and key used to write rows back, since the SELECT mixes in columns of four
  // other tables.
  qryit_->setUpdateTable("itcobranca", "cdempresa;cditcobranca");
  qryexclusao_ = std::make_unique<db::Query>(con);
  qryexclusao_->setSql(sqlClientes("itcobrancaexclusao"));
  qryexclusao_->setUpdateTable("itcobrancaexclusao", "cdempresa;cditcobrancaexclusao");
  qryidentificacao_ = std::make_unique<db::Query>(con);
  qryidentificacao_->setSql(sqlClientes("itcobrancaidentificacao"));
  qryidentificacao_->setUpdateTable("itcobrancaidentificacao", "cdempresa;cditcobrancaidentificacao");
  qryadesao_ = std::make_unique<db::Query>(con);
  qryadesao_->setSql(sqlClientes("itcobrancaadesao"));
  qryadesao_->setUpdateTable("itcobrancaadesao", "cdempresa;cditcobrancaadesao");

  // "Opções", "Imprimir" and "Email" on the record toolbar. The three actions
  // that add receivables from the database work while the record is edited.
  QToolBar* tb = barraRegistro();
  // Creates an action, adds it to the window and, if given, to a menu. The method pointer f is
  // captured by value because the click comes long after this helper has returned.
  auto acaoMenu = [this](QMenu* menu, const char* nome, const char* texto, int tag, void (TfrmCobranca::*f)()) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    a->setProperty("tag", tag);
    addAction(a);
    if (menu) menu->addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, [this, f] { (this->*f)(); }); });
    return a;
  };
  auto botaoMenu = [&](const char* nome, const char* texto) {
    auto* menu = new QMenu(this);
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(QString::fromUtf8(texto));
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    tb->addWidget(b);
    return menu;
  };
  QMenu* opcoes = botaoMenu("btnopcoes", "Opções");
  acaoMenu(opcoes, "actgerarremessa", "Gerar Remessa", 2, &TfrmCobranca::actGerarRemessaExecute);
  // Without "S" the billing action is still created, but outside any menu, hidden and with tag 0,
  // so a lookup by its object name still finds it.
  const bool faturamento = TGetSQL::getStr("select bofaturamento from empresa where cdempresa=:e",
                                           {{"e", session().cdempresa()}}) == "S";
  acaoMenu(faturamento ? opcoes : nullptr, "actadicionarfaturamento", "Adicionar Faturamento", faturamento ? 3 : 0,
           &TfrmCobranca::actAdicionarFaturamentoExecute)
      ->setVisible(faturamento);
  acaoMenu(opcoes, "actadicionarsemboleto", "Adicionar contas a receber sem Boleto", 3,
           &TfrmCobranca::actAdicionarSemBoletoExecute);
  acaoMenu(opcoes, "actadicionarboletosemremessa", "Adicionar Boleto sem remessa", 3,
           &TfrmCobranca::actAdicionarBoletoSemRemessaExecute);
  acaoMenu(opcoes, "actadicionaroutracobranca", "Adicionar de outra cobrança", 2,
           &TfrmCobranca::actAdicionarOutraCobrancaExecute);
  QMenu* imprimir = botaoMenu("btnimprimir", "Imprimir");
  acaoMenu(imprimir, "actimprimirremessa", "329 - Remessa", 2, &TfrmCobranca::actImprimirRemessaExecute);
  acaoMenu(imprimir, "actimprimirboleto", "Boleto", 2, &TfrmCobranca::actImprimirBoletoExecute);
  QMenu* email = botaoMenu("btnemail", "Email");
  acaoMenu(email, "actemailboleto", "Boleto", 2, &TfrmCobranca::actEmailBoletoExecute);

  const Cabecalho cab = criarCabecalho("Cobrança Bancária");
  auto par = [&](const char* texto, QWidget* w, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(texto), this);
    l->setBuddy(w);
    cab.grade->addWidget(l, linha, coluna);
    cab.grade->addWidget(w, linha, coluna + 1);
    return l;
  };
  QWidget* emissao = dataEdit(*qry_, "dtemissao", this);
  emissao->setMaximumWidth(160);
  par("Emissão", emissao, 1, 2);
  // The remittance number is shown and not typed here. Generating a remittance reopens the record,
  // which brings the stored number to the screen.
  QWidget* remessa = campo(*qry_, "nuremessa", this);
  remessa->setProperty("tag", 98);
  remessa->setEnabled(false);
  remessa->setMaximumWidth(120);
  par("Remessa", remessa, 1, 4);
  lblboleto_ = par("Boleto", lookup(*qry_, "cdsetboleto", "setboleto", this, "nmsetboleto"), 2, 0);
  lblboleto_->setObjectName("lblboleto");
  // Returning false lets the label handle the event as usual; true marks the double click as
  // consumed.
  aoEvento(lblboleto_, [this](QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    ui::view::acao(this, [this] { abrirTabela("conta", inteiroCob(*qry_, "cdconta")); });
    return true;
  });
  par("Tipo Remessa", lookup(*qry_, "cdtpremessa", "tpremessa", this), 2, 2);

  QTabWidget* pgc = criarPaginas();
  // Builds one detail tab: grid, navigator, search button and layout. g is a reference to the
  // member pointer, so the grid can be used through its member as soon as the call returns. The
  // flag clientes decides the button text and which search runs.
  auto pagina = [&](const char* nome, const char* titulo, db::Query& q, widgets::DataGrid*& g, const char* grade,
                    std::vector<widgets::Column> colunas, bool clientes) {
    auto* w = new QWidget(pgc);
    w->setObjectName(nome);
    pgc->addTab(w, QString::fromUtf8(titulo));
    auto* l = new QVBoxLayout(w);
    g = new widgets::DataGrid(q, w);
    g->setObjectName(grade);
    g->setInteraction(&session().interaction());
    g->setColumns(std::move(colunas));
    auto* barra = new QHBoxLayout;
    QToolBar* nav = ui::view::Navegador(*g, w, QString::fromUtf8(grade) + "Navigator");
    acoesDetalhe(nav, (std::string("act") + grade).c_str(), *qry_, q, this);
    barra->addWidget(nav);
    auto* buscar = new QPushButton(clientes ? "Localizar Clientes" : "Localizar Contas a Receber", w);
    buscar->setObjectName(QString::fromUtf8(grade) + "buscar");
    barra->addWidget(buscar);
    barra->addStretch();
    l->addLayout(barra);
    l->addWidget(g, 1);
    // The button and the grid's own search request share this handler. Capturing q by reference
    // works because the query belongs to the window and is not a local of this helper.
    auto buscarAgora = [this, &q, clientes] {
      ui::view::acao(this, [this, &q, clientes] {
        if (clientes) actLocalizarClientesExecute(q);
        else actLocalizarDuplicatasExecute();
      });
    };
    connect(buscar, &QPushButton::clicked, this, buscarAgora);
    connect(g, &widgets::DataGrid::searchRequested, this, buscarAgora);
  };
  pagina("tbsduplicata", "Contas a Receber", *qryit_, grdit_, "grdduplicata",
         {coluna("nuduplicata", "Contas a Receber"), coluna("nunossonumero", "Nosso Número", true),
          coluna("nmstduplicata", "Status", true), coluna("dtemissao", "Emissão", true),
          coluna("vlsaldo", "Saldo", true), coluna("vlduplicata", "Vl Original", true),
          coluna("dtprorrogacao", "Prorrogação", true), coluna("cdcliente", "Cliente", true),
          coluna("rzsocial", "Razão Social", true), coluna("bocancelamento", "Cancelamento")},
         false);
  {
    // The two money columns get their totals in a second pass over a copy of the column list,
    // because the tab helper is shared with grids that have none. Changing the copy has no effect
    // until setColumns takes it.
    std::vector<widgets::Column> cols = grdit_->columns();
    for (widgets::Column& c : cols)
      if (c.field == "vlsaldo" || c.field == "vlduplicata") c.footer = widgets::Summary::Sum;
    grdit_->setColumns(cols);
    grdit_->setFooterVisible(true);
    grdit_->setMultiSelect(true);
    // The receivable's status colour, or its account's colour in bold.
    grdit_->setRowStyle([](const db::Dataset& row) {
      // With account colour 255 and status colour 128 the row is painted 255 in bold; with account
      // colour 0 or null it is painted 128 in normal type; with neither, the default style stays.
      widgets::RowStyle st;
      const std::int64_t conta = inteiroCob(row, "nucorconta"), status = inteiroCob(row, "nucor");
      if (conta != 0) {
        st.color = static_cast<unsigned>(conta);
        st.bold = true;
      } else if (status != 0) {
        st.color = static_cast<unsigned>(status);
      }
      return st;
    });
  }
  pagina("tbsexclusao", "Exclusão Débito Automático", *qryexclusao_, grdexclusao_, "grdexclusao",
         {coluna("cdcliente", "Cód Cliente"), coluna("rzsocial", "Razão Social", true),
          colunaLista("cdtpitcobrancaexclusao", "Motivo de Recusa", "tpitcobrancaexclusao"),
          coluna("dsjustificativa", "Justificativa")},
         true);
  pagina("tbsidentificacao", "Identificação Débito Automático", *qryidentificacao_, grdidentificacao_,
         "grdidentificacao",
         {coluna("cdcliente", "Cód Cliente"), coluna("rzsocial", "Razão Social", true),
          colunaLista("cdtpitcobrancaidentificacao", "Identificação", "tpitcobrancaidentificacao"),
          coluna("cdclienteantigo", "Código Cliente Antigo")},
         true);
  pagina("tbsadesao", "Adesão", *qryadesao_, grdadesao_, "grdadesao",
         {coluna("cdcliente", "Cód Cliente"), coluna("rzsocial", "Razão Social", true)}, true);

  // A double click opens the receivable or the customer of the cell.
  connect(grdit_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      // The clicked column decides what opens, and other columns do nothing. The bookmark is
      // ignored because the query already stands on the activated row.
      const std::string c = colunaAtualCob(*grdit_);
      if (c == "nuduplicata") abrirTabela("duplicata", inteiroCob(*qryit_, "cdduplicata"));
      if (c == "cdcliente") abrirTabela("cliente", inteiroCob(*qryit_, "cdcliente"));
    });
  });
  // The handlers copy the grid and query pointers, since the loop variables are gone by the time a
  // row is activated.
  for (auto [g, q] : {std::pair{grdexclusao_, qryexclusao_.get()}, std::pair{grdidentificacao_, qryidentificacao_.get()},
                      std::pair{grdadesao_, qryadesao_.get()}})
    connect(g, &widgets::DataGrid::rowActivated, this, [this, g, q](db::Bookmark) {
      ui::view::acao(this, [this, g, q] {
        if (colunaAtualCob(*g) == "cdcliente") abrirTabela("cliente", inteiroCob(*q, "cdcliente"));
      });
    });

  ui::TRegistro& reg = criarControlador("cobranca", "Cobrança Bancária", "a", *qry_);
  qry_->setParam("CDEMPRESA", session().cdempresa());
  // Code -1 stands for "no collection": the query opens with its fields in place, which the
  // controls need, but without loading a record.
  qry_->setParam("CDCOBRANCA", std::int64_t{-1});
  qry_->open();
  abrirDetalhes(-1);
  regrasDetalhes();
  // The header comes first in the list and the details after it, because detail rows carry the
  // header's code.
  reg.setSchemaAdapter({qry_.get(), qryit_.get(), qryexclusao_.get(), qryidentificacao_.get(), qryadesao_.get()});
  // The receivables the collection gains take its setting in the save's transaction.
  reg.setPassoGravacao([this](db::Transaction& tr) {
    // The model is refreshed from the datasets right before it is saved, as rows may have been
    // added or changed since the last load. Both steps run in the transaction of the save, so an
    // exception here must be allowed to pass.
    lerTela();
    c_.Salvar(tr);
  });
  reg.setRegrasForm([this] { atualizarAcoes(); });

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // NewRecord receives the pending code through a local variable, and whatever it leaves there
    // is stored back in the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("cobranca", "Cobrança Bancária", "cd", &tela(), "edtcodigo", ds, pendente);
    controlador().codigoinsercao = pendente;
    // Consents to list a receivable that is also in other collections belong to the previous
    // record and must not carry over.
    c_.outrasAceitas.clear();
    // Kind 1 is the starting value, so the automatic-debit tabs, which need kind 2, stay hidden on
    // a new record.
    ds.field("cdtpremessa").setInteger(1);
    ds.field("dtemissao").setDate(core::Date(session().serverTimestamp()));
    // A setting is filled in only when exactly one is active. With none, or with two or more, the
    // field stays empty and beforePost insists on a choice.
    if (TServiceSetBoleto::QtSetBoletoAtivo() == 1) ds.field("cdsetboleto").setInt64(TServiceSetBoleto::cdSetBoletoAtivo());
  };
  // Empties the detail grids before the new header exists. registroMudou does nothing during an
  // insert, so without this step the rows of the previous collection would stay on screen.
  qry_->beforeInsert = [this](db::Dataset&) { abrirDetalhes(-1); };
  qry_->beforePost = [this](db::Dataset& ds) {
    // The focus moves to the field before the refusal is raised, because the refusal ends the post
    // and nothing after it runs.
    if (nuloCob(ds, "cdsetboleto")) {
      if (tela().has("cdsetboleto")) tela().setFocus("cdsetboleto");
      // While the company has no slip setting to choose, the refusal offers to make one.
      ui::recusarCadastro(core::replaceAll("%s é um campo obrigatório.", "%s", "boleto"), "cdsetboleto", "setboleto");
    }
    ui::TRegistro::set_update(ds);
  };
  qry_->afterScroll = [this](db::Dataset&) { registroMudou(); };
  // Follows the kind while it is being edited, so the tabs change before the record is saved.
  qry_->onChange("cdtpremessa", [this](db::Field&) { tipoMudou(); });
  ligarAcoes([this] { actSalvarExecute(); });
  // A new collection with the company's only active setting lists at once
  // that setting's open receivables in no collection.
  if (QAction* novo = acao("actnovo"))
    connect(novo, &QAction::triggered, this, [this] {
      // The state test skips the listing when no insert has started, and the null test when
      // onNewRecord found no single active setting to fill in.
      if (qry_->state() == db::Dataset::State::Insert && !nuloCob(*qry_, "cdsetboleto"))
        ui::view::acao(this, [this] { actAdicionarBoletoSemRemessaExecute(); });
    });
  registrarUso(this);
  concluir();
  // Sets the first visibility of the tabs. No record is loaded yet, so the automatic-debit ones
  // start hidden.
  tipoMudou();
}

TfrmCobranca::~TfrmCobranca() {
  // Only the window that holds the slot clears it; closing another one must not cut off the
  // opener.
  if (ativo() == this) ativo() = nullptr;
}

bool TfrmCobranca::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

// A record being inserted counts although it is not stored yet. Test this before reading header
// fields, as codigoAtual and setboletoAtual do; they give 0 without a record.
bool TfrmCobranca::temRegistro() const { return qry_->active() && (qry_->editing() || !qry_->isEmpty()); }
std::int64_t TfrmCobranca::codigoAtual() const { return temRegistro() ? inteiroCob(*qry_, "cdcobranca") : 0; }
std::int32_t TfrmCobranca::setboletoAtual() const {
  return temRegistro() ? static_cast<std::int32_t>(inteiroCob(*qry_, "cdsetboleto")) : 0;
}

void TfrmCobranca::abrirDetalhes(std::int64_t cdcobranca) {
  for (db::Query* q : {qryit_.get(), qryexclusao_.get(), qryidentificacao_.get(), qryadesao_.get()}) {
    // A detail query with unsaved rows is left as it is, so reopening or scrolling the header does
    // not throw away typed work. Such a query also keeps its former parameters.
    if (q->active() && q->hasPendingChanges()) continue;
    q->close();
    // Posted rows stay in memory until the save writes them with the header.
    q->setCachedUpdates(true);
    q->setParam("CDEMPRESA", session().cdempresa());
    q->setParam("CDCOBRANCA", cdcobranca);
    q->open();
  }
  // These columns come from joined tables, but the code fills them itself when a receivable is
  // chosen. They are made writable again after each reopening, otherwise the assignments in
  // preencherDuplicata could be refused.
  for (const char* c : {"rzsocial", "cdcliente", "dtemissao", "nunossonumero", "vlsaldo", "vlduplicata",
                        "dtprorrogacao", "nmstduplicata", "nucor", "nucorconta"})
    if (qryit_->hasField(c)) qryit_->setReadOnly(c, false);
  for (db::Query* q : {qryexclusao_.get(), qryidentificacao_.get(), qryadesao_.get()})
    if (q->hasField("rzsocial")) q->setReadOnly("rzsocial", false);
  qryit_->setDisplayName("nuduplicata", "contas a receber");
}

void TfrmCobranca::regrasDetalhes() {
  // Rows typed into a collection still being made carry its code already
  // (given when the header was made); the save writes the header first.
  qryit_->onNewRecord = [this](db::Dataset& ds) {
    ds.field("cdempresa").setInt64(session().cdempresa());
    // The row key is generated when the row is created, not at the save, so the row is complete
    // while it waits in memory.
    ds.field("cditcobranca").setInt64(persistence::TGerar::GerarCodigo("itcobranca"));
    ds.field("cdcobranca").setInt64(codigoAtual());
    // Both colours start at 0, which the row style reads as no colour, until a receivable is
    // filled in.
    ds.field("nucor").setInteger(0);
    ds.field("nucorconta").setInteger(0);
  };
  // Makes the new-row handler for the three customer tables. The handler keeps the bare pointer
  // tabela, which works because the callers pass string literals that live as long as the program.
  auto novoCliente = [this](const char* tabela) {
    return [this, tabela](db::Dataset& ds) {
      ds.field("cdempresa").setInt64(session().cdempresa());
      ds.field(std::string("cd") + tabela).setInt64(persistence::TGerar::GerarCodigo(tabela));
      ds.field("cdcobranca").setInt64(codigoAtual());
    };
  };
  qryexclusao_->onNewRecord = novoCliente("itcobrancaexclusao");
  qryidentificacao_->onNewRecord = novoCliente("itcobrancaidentificacao");
  qryadesao_->onNewRecord = novoCliente("itcobrancaadesao");
  for (db::Query* q : {qryit_.get(), qryexclusao_.get(), qryidentificacao_.get(), qryadesao_.get()})
    q->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  // Exclusion and identification rows need the customer's debit account.
  for (auto [q, debito] : {std::pair{qryexclusao_.get(), true}, std::pair{qryidentificacao_.get(), true},
                           std::pair{qryadesao_.get(), false}})
    q->onValidate("cdcliente", [q, debito](db::Field& f) {
      const std::int64_t cd = f.isNull() ? 0 : f.asInt64();
      q->field("rzsocial").setString(TControllerCobranca::cdclienteonvalidate(cd, debito));
    });
  qryit_->onValidate("nuduplicata", [this](db::Field& f) {
    // preencherDuplicata writes this same field. Without the flag, that write would start the
    // validation again from inside itself.
    if (!validarNumero_) return;
    const std::string nu = f.isNull() ? std::string() : core::trimBlanks(f.asString());
    const std::int64_t cd = ui::TfrmSelecionarEntrada::GetcdDuplicata(nu, false);
    // A negative code means no receivable was settled on, and Abort stops the edit. Code 0 is
    // different: it goes on, and the row keeps the typed number without a receivable.
    if (cd < 0) throw core::Abort();
    if (!aceitarDuplicata(cd, nu, true)) throw core::Abort();
    preencherDuplicata(cd);
  });
}

// Looks through the rows of the grid, not the stored table, so a receivable added a moment ago and
// not yet saved is found too.
bool TfrmCobranca::listada(std::int64_t cdduplicata) const {
  return ui::TRegistro::existe_campo_repetido(*qryit_, "cdduplicata", core::formatInt(cdduplicata));
}

// Returns false when the user declines and throws when a rule forbids the receivable; callers must
// treat the two differently. Code 0 has no receivable behind it and passes unchecked. The question
// comes before the rules, so a user may say yes and still get an error.
bool TfrmCobranca::aceitarDuplicata(std::int64_t cd, const std::string& nu, bool perguntar) {
  if (cd == 0) return true;
  if (perguntar) {
    const std::string q =
        TControllerCobranca::PerguntaOutrasCobrancas(static_cast<std::int32_t>(cd), nu, static_cast<std::int32_t>(codigoAtual()));
    if (!q.empty()) {
      if (!session().interaction().confirm(q)) return false;
      // Keeps the user's yes in c_, the model whose Salvar runs in the save, until a new
      // collection clears the set.
      c_.outrasAceitas.insert(static_cast<std::int32_t>(cd));
    }
  }
  if (listada(cd)) throw core::ValidationError("Duplicata " + nu + " já faz parte da cobrança.", "nuduplicata");
  const std::string conflito =
      TControllerCobranca::ConflitoDeConfiguracao(static_cast<std::int32_t>(cd), setboletoAtual());
  if (!conflito.empty()) throw core::ValidationError(conflito, "nuduplicata");
  return true;
}

void TfrmCobranca::preencherDuplicata(std::int64_t cd) {
  const bool antes = validarNumero_;
  // Validation is off while the row is filled. The small guard below restores the earlier value on
  // return and on an exception; left off, typed numbers would no longer be checked.
  validarNumero_ = false;
  struct Restaurar {
    bool& v;
    bool a;
    ~Restaurar() { v = a; }
  } restaurar{validarNumero_, antes};
  db::Dataset& it = *qryit_;
  it.field("cdduplicata").setInt64(cd);
  // The order of the names must match the SELECT below, as they are paired by position: nucor
  // takes column 9, the status colour, and nucorconta takes column 10, the account colour. A
  // column added to one list must be added to the other at the same place.
  const char* campos[] = {"nuduplicata", "nunossonumero", "dtemissao", "dtprorrogacao", "vlsaldo", "vlduplicata",
                          "cdcliente", "rzsocial", "nmstduplicata", "nucor", "nucorconta"};
  // Without a receivable the copied columns are cleared so that no data of a former choice
  // remains, but the number typed by the user stays.
  if (cd == 0) {
    for (const char* c : campos)
      if (std::string(c) != "nuduplicata") it.field(c).setNull();
    return;
  }
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select d.nuduplicata, d.nunossonumero, d.dtemissao, d.dtprorrogacao, d.vlsaldo, d.vlduplicata, "
                   "d.cdcliente, c.rzsocial, s.nmstduplicata, s.nucor, k.nucor from duplicata d "
                   "left join cliente c on c.cdempresa=d.cdempresa and c.cdcliente=d.cdcliente "
                   "left join stduplicata s on s.cdstduplicata=d.cdstduplicata "
                   "left join conta k on k.cdempresa=d.cdempresa and k.cdconta=d.cdconta "
                   "where d.cdempresa=:e and d.cdduplicata=:d");
  st.set("e", session().cdempresa());
  st.set("d", cd);
  st.execute();
  if (st.fetch())
    for (int i = 0; i < static_cast<int>(std::size(campos)); ++i) it.field(campos[i]).setValue(st.value(i));
  st.closeCursor();
  tr.commit();
}

// Bulk adding asks nothing and skips what does not fit. With outras, receivables found in any
// other collection are skipped as well: of five codes, one already listed and two in other
// collections, two are added and 2 is returned.
int TfrmCobranca::adicionarDuplicatas(const std::vector<std::int64_t>& codigos, bool outras) {
  auto progresso = session().interaction().startProgress("Cobrança Bancária", 1);
  progresso->setMax(0, static_cast<double>(codigos.size()));
  int n = 0;
  for (std::int64_t cd : codigos) {
    progresso->step(0, "Contas a receber " + core::formatInt(cd));
    if (listada(cd)) continue;
    // The current collection is left out of the count, since its own rows were already tested by
    // listada.
    if (outras && TGetSQL::getInt("select count(*) from itcobranca where cdempresa=:e and cdduplicata=:d and "
                                  "cdcobranca<>:c",
                                  {{"e", session().cdempresa()}, {"d", cd}, {"c", codigoAtual()}}) > 0)
      continue;
    qryit_->append();
    preencherDuplicata(cd);
    qryit_->post();
    ++n;
  }
  return n;
}

void TfrmCobranca::actLocalizarDuplicatasExecute() {
  // Besides a header being edited, unsaved detail rows are enough to allow the search.
  if (!qry_->editing() && !qryit_->hasPendingChanges()) return;
  const std::vector<std::int64_t> codigos = codigosDoTexto(ui::view::LocalizarDuplicatasTexto("", ""));
  if (codigos.empty()) return;
  // Settles a row still being edited before new ones are appended.
  qryit_->checkBrowseMode();
  auto progresso = session().interaction().startProgress("Cobrança Bancária", 1);
  progresso->setMax(0, static_cast<double>(codigos.size()));
  for (std::int64_t cd : codigos) {
    progresso->step(0, "Contas a receber " + core::formatInt(cd));
    const std::string nu = core::trimRight(
        TGetSQL::getStr("select nuduplicata from duplicata where cdduplicata=:d", {{"d", cd}}));
    // Declining one receivable skips just that one. An error raised by a rule ends the whole loop,
    // and the rows added before it stay in the grid.
    if (!aceitarDuplicata(cd, nu, true)) continue;
    qryit_->append();
    preencherDuplicata(cd);
    qryit_->post();
  }
}

void TfrmCobranca::actLocalizarClientesExecute(db::Dataset& grade) {
  if (!qry_->editing()) return;
  const std::vector<std::int64_t> codigos = codigosDoTexto(ui::pesquisas().LocalizarMultiSelect("cliente", false, ""));
  for (std::int64_t cd : codigos) {
    grade.append();
    // Assigning the code runs the onValidate handler of that grid, which fills in the customer's
    // name or refuses the customer, so nothing else has to be set here.
    grade.field("cdcliente").setInt64(cd);
    grade.post();
  }
}

void TfrmCobranca::actAdicionarFaturamentoExecute() {
  const std::int64_t run = ui::PesquisarTabela("faturamento");
  // Code 0 means no billing run was chosen.
  if (run == 0) return;
  // The conditions on the outgoing document sit in the WHERE, so receivables without one drop out
  // in spite of the LEFT JOIN.
  const std::vector<std::int64_t> codigos = codigosDaConsulta(
      "select d.cdduplicata from duplicata d left join saida i on i.cdsaida=d.cdsaida and d.cdempresa=i.cdempresa "
      "where i.cdempresa=:e and i.cdfaturamento=:f order by d.cdduplicata",
      {{"e", session().cdempresa()}, {"f", run}});
  qryit_->checkBrowseMode();
  auto progresso = session().interaction().startProgress("Cobrança Bancária", 1);
  progresso->setMax(0, static_cast<double>(codigos.size()));
  for (std::int64_t cd : codigos) {
    progresso->step(0, "Contas a receber " + core::formatInt(cd));
    if (listada(cd)) continue;
    const std::string nu = core::trimRight(
        TGetSQL::getStr("select nuduplicata from duplicata where cdduplicata=:d", {{"d", cd}}));
    // Unlike the search above, a "no" here ends the whole action. Receivables added before it stay
    // in the grid.
    if (!aceitarDuplicata(cd, nu, true)) return;
    qryit_->append();
    preencherDuplicata(cd);
    qryit_->post();
  }
}

void TfrmCobranca::actAdicionarSemBoletoExecute() {
  core::Date desde(session().serverTimestamp());
  // The dialog takes desde as its first value and hands the chosen date back in the same variable;
  // cancelling leaves the grid untouched.
  if (!ui::view::Tfrmdlgdatabalanco::dlgDataBalanco(desde, "Contas a receber sem boleto", "A partir da data de emissão"))
    return;
  qryit_->checkBrowseMode();
  // The query does not look at other collections, so true is passed to have those receivables
  // skipped one by one.
  adicionarDuplicatas(codigosDaConsulta("SELECT cdduplicata FROM DUPLICATA WHERE CDSETBOLETO IS NULL and "
                                        "dtemissao>=:d AND CDSTDUPLICATA=1 AND CDEMPRESA=:e ORDER BY cdduplicata",
                                        {{"d", desde}, {"e", session().cdempresa()}}),
                      true);
}

void TfrmCobranca::actAdicionarBoletoSemRemessaExecute() {
  const std::int32_t s = setboletoAtual();
  // The receivables are selected by setting, so without one there is nothing to ask the database.
  // The focus moves first because the exception leaves the method.
  if (s == 0) {
    if (tela().has("cdsetboleto")) tela().setFocus("cdsetboleto");
    throw core::ValidationError("Favor informar o boleto.", "cdsetboleto");
  }
  qryit_->checkBrowseMode();
  // The join already limits the result to receivables in no collection, so the per-item query is
  // switched off with false.
  adicionarDuplicatas(
      codigosDaConsulta("SELECT DUPLICATA.cdduplicata FROM DUPLICATA LEFT JOIN ITCOBRANCA ON "
                        "ITCOBRANCA.cdduplicata=DUPLICATA.cdduplicata WHERE DUPLICATA.CDSETBOLETO=:s AND "
                        "ITCOBRANCA.cdduplicata IS NULL AND (DUPLICATA.CDSTDUPLICATA in (1,4)) AND "
                        "DUPLICATA.CDEMPRESA=:e ORDER BY DUPLICATA.cdduplicata",
                        {{"s", s}, {"e", session().cdempresa()}}),
      false);
}

void TfrmCobranca::actAdicionarOutraCobrancaExecute() {
  const std::int64_t origem = ui::PesquisarTabela("cobranca");
  // Nothing chosen, or this same collection chosen: there is nothing to copy.
  if (origem == 0 || origem == codigoAtual()) return;
  // The copy is made by collection code, outside the grid, so the record is opened again to show
  // the added rows.
  if (TModelCobranca::AdicionarDuplicataOutraCobranca(static_cast<std::int32_t>(origem),
                                                      static_cast<std::int32_t>(codigoAtual())))
    controlador().RegistroAbrir(codigoAtual());
}

void TfrmCobranca::actGerarRemessaExecute() {
  if (setboletoAtual() == 0) return;
  const std::int64_t cd = codigoAtual();
  // The model is loaded by code here, not from the screen through lerTela, so the remittance
  // starts from the stored collection.
  c_.Carregar(static_cast<std::int32_t>(cd));
  const std::string arquivo = TBoletoZazi().GerarArquivoRemessa(c_.tela);
  // An empty path means no file was made, so there is neither a message nor a reload.
  if (arquivo.empty()) return;
  session().interaction().inform("Exportação concluída!\rRemessa gerada no caminho abaixo\r" + arquivo);
  controlador().RegistroAbrir(cd);
}

void TfrmCobranca::actImprimirRemessaExecute() {
  reports::TParamReport r;
  r.inicializar();
  r.cdreport = 329;
  r.codigo = core::formatInt(codigoAtual());
  // The remittance of the session's company.
  r.sqlwhere = "where cobranca.cdcobranca=" + core::formatInt(codigoAtual()) + " and cobranca.cdempresa=" +
               core::formatInt(persistence::session().cdempresa());
  reports::TfrmPrint::print(r);
}

std::vector<std::int32_t> TfrmCobranca::selecionadas() const {
  std::vector<std::int32_t> out;
  // Going through the bookmarks moves the query's cursor; the guard puts it back so the grid does
  // not jump to another row.
  db::DatasetPositionGuard guarda(*qryit_);
  for (db::Bookmark b : grdit_->selectedBookmarks()) {
    // A bookmark that can no longer be reached is skipped. A row without a receivable contributes
    // code 0.
    if (!qryit_->gotoBookmark(b)) continue;
    out.push_back(static_cast<std::int32_t>(inteiroCob(*qryit_, "cdduplicata")));
  }
  return out;
}

void TfrmCobranca::actImprimirBoletoExecute() { TControllerDuplicata::ImprimirBoletoCxGrid(selecionadas()); }

void TfrmCobranca::actEmailBoletoExecute() { TControllerDuplicata::emailboletoCxGrid(selecionadas()); }

void TfrmCobranca::actSalvarExecute() {
  // Rows still being edited in any of the four grids are settled first, so the save includes them.
  for (db::Query* q : {qryit_.get(), qryexclusao_.get(), qryidentificacao_.get(), qryadesao_.get()})
    q->checkBrowseMode();
  // On a refused save the model keeps its present contents; it is loaded again only after a
  // successful one.
  if (!controlador().Salvar(true)) return;
  c_.Carregar(static_cast<std::int32_t>(codigoAtual()));
}

void TfrmCobranca::lerTela() {
  // The values are collected in a local object and moved over at the end, so an exception while
  // reading the rows leaves c_.tela as it was. Fields not assigned below keep what the last load
  // gave them, and without a record the header codes become 0.
  TCobranca t;
  if (temRegistro()) {
    t.cdempresa = session().cdempresa();
    t.cdcobranca = static_cast<std::int32_t>(inteiroCob(*qry_, "cdcobranca"));
    t.cdsetboleto = static_cast<std::int32_t>(inteiroCob(*qry_, "cdsetboleto"));
    t.cdtpremessa = static_cast<std::int32_t>(inteiroCob(*qry_, "cdtpremessa"));
    t.nuremessa = static_cast<std::int32_t>(inteiroCob(*qry_, "nuremessa"));
  }
  {
    // Reading the items walks through the query, so the current row is restored afterwards.
    db::DatasetPositionGuard g(*qryit_);
    t.itcobranca.Ler(*qryit_);
  }
  c_.tela.cdempresa = t.cdempresa;
  c_.tela.cdcobranca = t.cdcobranca;
  c_.tela.cdsetboleto = t.cdsetboleto;
  c_.tela.cdtpremessa = t.cdtpremessa;
  c_.tela.nuremessa = t.nuremessa;
  c_.tela.itcobranca = std::move(t.itcobranca);
}

void TfrmCobranca::registroMudou() {
  // While a record is being inserted the details were already emptied by beforeInsert, and there
  // is no stored collection to load into the model.
  if (qry_->state() == db::Dataset::State::Insert) return;
  const std::int64_t cd = codigoAtual();
  // Without a record the details open on -1 and show no rows.
  abrirDetalhes(cd > 0 ? cd : -1);
  if (cd > 0) c_.Carregar(static_cast<std::int32_t>(cd));
  tipoMudou();
}

// The automatic-debit tabs and the cancellation column show for kind 2 only.
void TfrmCobranca::tipoMudou() {
  // Without a record the answer is false, so an empty window hides the automatic-debit parts.
  const bool debito = temRegistro() && inteiroCob(*qry_, "cdtpremessa") == 2;
  // The tabs are found by their titles, so these texts must stay identical to the ones given when
  // the tabs were built.
  for (const char* p : {"Exclusão Débito Automático", "Identificação Débito Automático", "Adesão"})
    paginaVisivel(p, debito);
  grdit_->setColumnVisible("bocancelamento", debito);
}

// The panel caption names the collection and its setting.
void TfrmCobranca::atualizarAcoes() {
  QLabel* p = findChild<QLabel*>("pnl");
  const std::int64_t cd = codigoAtual();
  // The caption is left alone when the panel is not there, when no record is loaded and during an
  // insert.
  if (!p || cd <= 0 || qry_->state() == db::Dataset::State::Insert) return;
  p->setText(QString::fromStdString(
      "Cobrança Bancária " + core::formatInt(cd) + " - " +
      core::trimRight(TGetSQL::getStr("select nmsetboleto from setboleto where cdempresa=:e and cdsetboleto=:s",
                                      {{"e", session().cdempresa()}, {"s", setboletoAtual()}}))));
}

void TfrmCobranca::abrirTabela(const std::string& tabela, std::int64_t codigo) {
  // Nothing opens while the header is being edited, nor for code 0, which stands for an empty
  // field.
  if (qry_->editing() || codigo == 0) return;
  // Opening needs the main window as the top-level window; hosted anywhere else, the double click
  // does nothing.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*j, tabela, codigo);
}

// ---------------------------------------------------------------- registration

void registrarFaturaBoleto() {
  // For report 643 the rows of the first query are worked into the form's own table, and the first
  // data source is then pointed at that table. The pointer refers to a part of f, so it must not
  // be kept beyond the form.
  reports::TRelatoriosCodificados::registrarRetrabalho(643, [](reports::TfrmPrint& f) {
    TFatura643::Processar(f.fmtbl.m, *f.fqry[0]);
    f.dbd[0] = &f.fmtbl.m;
  });
}

void registerCollectionForms() {
  registrarFaturaBoleto();
  app::view::registerModuleForm("actcobranca", [](QWidget* owner) -> QWidget* { return new TfrmCobranca(owner); });
  app::registerOpener("cobranca", [](std::int64_t codigo) {
    // The opener acts on a window that already exists; if there is none, it does nothing and
    // creates none.
    if (TfrmCobranca* f = TfrmCobranca::ativo()) f->Abrir(codigo);
  });
  // e is a reference to the shared set of entry points, so the functions assigned here stay in
  // place after this method returns. Through them the controller reaches the dialogs without
  // including the views.
  EntradasCobranca& e = entradasCobranca();
  e.EscolherSetBoleto = [](std::int32_t acdconta) { return TfrmdlgEscolhePedido::dlgescolhesetboleto(acdconta); };
  e.ConfirmarRetorno = [](DialogoRetorno& d) { return TfrmdialogoRetornoCobranca::ImportarRetornoCobranca(d); };
  // Slip e-mails go to the composer with the user's account, the files kept.
  e.EnviarEmailBoleto = [](const PedidoEmailBoleto& p) {
    messaging::TPFormatarEmail m;
    m.inicializar(false);
    m.bodeletefile = false;
    // The attachments travel as one text with a carriage return between names.
    m.listfile = core::join(p.anexos, "\r");
    m.email = p.destinatarios;
    // With a data row the title, and below it the subject, are worked out from that row. Without
    // one, the texts are used as they stand, which also avoids following a null pointer.
    m.dstitulo = p.linha ? messaging::TModelEventoEmail::TratarTitulo(p.titulo, *p.linha) : p.titulo;
    m.dsassunto = p.linha ? messaging::TModelEventoEmail::TratarAssunto(p.assunto, *p.linha) : p.assunto;
    m.listaemail = p.copias;
    m.tpenvio.clear();
    m.bodireto = p.direto;
    return messaging::Formatar_Email(m);
  };
}

}  // namespace orvane::finance::view
