/*
 * Shows one customer or supplier advance over the grid of settlements that consumed it. The twin
 * is fixed at construction, and most table and field names are built from tabela() and pessoa(),
 * so one body serves both. A scroll in the main query runs aposRolar, which rebuilds the
 * settlements query and decides which actions are visible; a scroll among the settlements runs
 * aposRolarBaixa. Transfers and their undoing are done by a dialog or a model, after which the
 * form calls Abrir to read the data again. Throughout, a code of 0 means there is no record, and
 * the action does nothing.
 */
#include "finance/bank/advances/view/adntcliente.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QToolButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/advances/view/adiantamentos.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "reports/menu/view/menu_relat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/campos_valor.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Gives 0 alike for a closed query, an empty one, an absent column and a null, so callers need a
// single test against 0. The absent column matters because the twins do not select the same
// fields.
std::int64_t inteiroAdf(db::Dataset& ds, const char* c) {
  if (!ds.active() || ds.isEmpty() || !ds.hasField(c) || ds.field(c).isNull()) return 0;
  return ds.field(c).asInt64();
}
// Same rule as inteiroAdf for money: whatever cannot be read counts as a zero value.
core::Currency moedaAdf(db::Dataset& ds, const char* c) {
  if (!ds.active() || ds.isEmpty() || !ds.hasField(c) || ds.field(c).isNull()) return {};
  return ds.field(c).asCurrency();
}

// Runs `fazer` when the box is double-clicked (or clicked, `clique`).
class AbreAoClicar : public QObject {
 public:
  // The watched box becomes the parent, so the filter is destroyed with it and nobody has to keep
  // the pointer that `new` returns.
  AbreAoClicar(QWidget* w, bool clique, std::function<void()> fazer)
      : QObject(w), clique_(clique), fazer_(std::move(fazer)) {
    w->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // With `clique` the button's release counts, not its press. The cast of `o` holds because the
    // constructor installs the filter on a QWidget.
    if (e->type() == QEvent::MouseButtonDblClick || (clique_ && e->type() == QEvent::MouseButtonRelease))
      ui::view::acao(static_cast<QWidget*>(o)->window(), fazer_);
    // The event is passed on rather than swallowed, so the box still places its cursor and selects
    // text as usual.
    return QObject::eventFilter(o, e);
  }

 private:
  bool clique_;
  std::function<void()> fazer_;
};

// The user reports of the advance forms are those of form 43.
constexpr std::int32_t kFormAdiantamento = 43;

// Both statements take the company and "CD" plus the table name as parameters, the names the
// constructor fills in. The LEFT JOINs keep the advance in the result when it has no
// representative, bank move or the like. For a customer, the account plan and cost centre come
// from the bank move, not from the advance itself.
std::string sqlAdf(bool cliente) {
  if (cliente)
    return "SELECT A.*,R.NMREPRESENTANTE,P.NUNIVEL NUPLCONTA,P.NMPLCONTA,C.NUNIVEL NUCNTCUSTO,C.NMCNTCUSTO,"
           "CL.NMCLIENTE FROM ADNTCLIENTE A LEFT JOIN CLIENTE CL ON CL.CDEMPRESA=A.CDEMPRESA AND "
           "CL.CDCLIENTE=A.CDCLIENTE LEFT JOIN REPRESENTANTE R ON R.CDEMPRESA=A.CDEMPRESA AND "
           "R.CDREPRESENTANTE=A.CDREPRESENTANTE LEFT JOIN MOVBANCARIO M ON M.CDEMPRESA=A.CDEMPRESA AND "
           "M.CDMOVBANCARIO=A.CDMOVBANCARIO LEFT JOIN PLCONTA P ON P.CDEMPRESA=M.CDEMPRESA AND "
           "P.CDPLCONTA=M.CDPLCONTA LEFT JOIN CNTCUSTO C ON C.CDEMPRESA=M.CDEMPRESA AND C.CDCNTCUSTO=M.CDCNTCUSTO "
           "WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDADNTCLIENTE=:CDADNTCLIENTE";
  return "SELECT A.*,F.NMFORNECEDOR FROM ADNTFORNECEDOR A LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=A.CDEMPRESA AND "
         "F.CDFORNECEDOR=A.CDFORNECEDOR WHERE A.CDEMPRESA=:CDEMPRESA AND A.CDADNTFORNECEDOR=:CDADNTFORNECEDOR";
}

}  // namespace

// Returns a reference to the twin's own slot, so that the constructor and destructor can assign
// through it.
TfrmAdiantamento*& TfrmAdiantamento::ativo(bool cliente) {
  static TfrmAdiantamento* c = nullptr;
  static TfrmAdiantamento* f = nullptr;
  return cliente ? c : f;
}

TfrmAdiantamento::TfrmAdiantamento(bool cliente, QWidget* owner)
    : RecordFormWindow(owner, cliente ? "frmadntcliente" : "frmadntfornecedor",
                       cliente ? "Adiantamento Cliente" : "Adiantamento Fornecedor"),
      cliente_(cliente) {
  const std::string t = tabela();
  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->setSql(sqlAdf(cliente));
  // The select joins several tables, so the one that receives updates has to be named.
  qry_->setUpdateTable(t);
  qrybaixa_ = std::make_unique<db::Query>(session().confire());
  criarCabecalho(cliente ? "Adiantamento Cliente" : "Adiantamento Fornecedor");
  criarPaginas();
  criarControlador(t, session().tabelas().nmexibe(core::upperAscii(t)), "o", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  // Code -1 opens the query without asking for a real advance; its columns are then known when
  // criarCampos binds the boxes. Abrir brings the actual record later.
  qry_->setParam("cd" + t, std::int64_t{-1});
  qry_->open();
  qry_->beforePost = [](db::Dataset& ds) { ui::TRegistro::set_update(ds); };
  criarCampos();
  ligarAcoes([this] {
    // Taking the focus away ends the editing in the current box before the save, so text just
    // typed is not left behind.
    if (QWidget* w = focusWidget()) w->clearFocus();
    controlador().Salvar(true);
  });
  // Advances are born in the dialogs, not here; "Excluir" undoes the transfer
  // that made a transferred advance.
  if (QAction* a = acao("actnovo")) a->setVisible(false);
  if (QAction* a = acao("actexcluir")) {
    // This removes every receiver of the signal, the standard delete included, so the registration
    // and the new handler must come after it.
    disconnect(a, &QAction::triggered, nullptr, nullptr);
    ui::view::registro::registrarAcao(this, a);
    connect(a, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { ExcluirTransferido(); }); });
  }
  // The listeners are added after criarCampos because aposRolar and aposRolarBaixa work on the
  // grid and actions built there; the opening on code -1 above therefore does not reach them.
  db::Dataset::Listener l;
  l.afterScroll = [this] { aposRolar(); };
  l.changed = [this] {
    // No transfer can start while the record is being edited.
    if (QAction* a = acao("acttransferir")) a->setEnabled(!qry_->editing());
  };
  qry_->addListener(l);
  db::Dataset::Listener lb;
  lb.afterScroll = [this] { aposRolarBaixa(); };
  qrybaixa_->addListener(lb);
  registrarUso(this);
  concluir();
  ativo(cliente_) = this;
}

TfrmAdiantamento::~TfrmAdiantamento() {
  // A newer form of the same twin may have taken the slot; it is cleared only if it still points
  // to this one.
  if (ativo(cliente_) == this) ativo(cliente_) = nullptr;
}

bool TfrmAdiantamento::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

namespace {

// A code and its name side by side, in one place of the group.
QWidget* comNome(QWidget* codigo, QWidget* nome, QWidget* dono) {
  // The two boxes arrive with another parent and are moved into this holder, which then takes a
  // single place in the group. The code is kept to 110 pixels and the name takes the remaining
  // width.
  auto* w = new QWidget(dono);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  codigo->setParent(w);
  nome->setParent(w);
  codigo->setMaximumWidth(110);
  h->addWidget(codigo);
  h->addWidget(nome, 1);
  return w;
}

}  // namespace

// Builds the page, the settlements grid and the actions. The names given here are the ones used
// later to find things: aoMostrar goes by field name, aposRolar by action name. Renaming a field
// or an action means changing those places too.
void TfrmAdiantamento::criarCampos() {
  db::Dataset& ds = *qry_;
  const std::string t = tabela();
  const std::string p = pessoa();
  auto* pagina = new QWidget(paginas());
  pagina->setObjectName("tbsadiantamento");
  auto* pl = new QVBoxLayout(pagina);
  Grade g = grupo(cliente_ ? "Adiantamento Cliente" : "Adiantamento Fornecedor", "gbxadiantamento", pagina);
  g.par("Dt Emissão", dataEdit(ds, "dtemissao", g.dono));
  g.par("Dt Entrada", dataEdit(ds, "dtentrada", g.dono));
  g.par("Valor", valor(ds, ("vl" + t).c_str(), g.dono));
  g.par("Utilizado", valor(ds, "vlutilizado", g.dono));
  g.par("Saldo", valor(ds, "vlsaldo", g.dono));
  g.par("Baixa", dataEdit(ds, "dtbaixa", g.dono));
  g.par("Movimento Bancário", campo(ds, "cdmovbancario", g.dono));
  g.par(cliente_ ? "Cliente" : "Fornecedor",
        comNome(campo(ds, ("cd" + p).c_str(), g.dono), campo(ds, ("nm" + p).c_str(), g.dono), g.dono));
  g.par("Histórico", campo(ds, "dshistorico", g.dono), 2);
  g.par("Adiantamento Origem", campo(ds, ("cd" + t + "origem").c_str(), g.dono));
  if (cliente_) {
    g.par("% Comissão", valor(ds, "prcomissao", g.dono));
    g.par("Valor Comissão", valor(ds, "vlcomissao", g.dono));
    g.par("Representante",
          comNome(campo(ds, "cdrepresentante", g.dono), campo(ds, "nmrepresentante", g.dono), g.dono));
    g.par("Plano Contas", comNome(campo(ds, "nuplconta", g.dono), campo(ds, "nmplconta", g.dono), g.dono));
    g.par("Centro Custo", comNome(campo(ds, "nucntcusto", g.dono), campo(ds, "nmcntcusto", g.dono), g.dono));
    g.par("Ordem de Produção", campo(ds, "cdordproducao", g.dono));
  }
  g.par("Tipo", lookup(ds, ("cdtp" + t).c_str(), "tp" + t, g.dono));
  g.par("Qtd", campo(ds, "qtitem", g.dono));
  // The production order is shown by a company setting: hidden, it leaves no hole.
  fecharBuracos(g);
  pl->addWidget(g.dono);
  auto* lblobservacao = new QLabel(QStringLiteral("Observação"), pagina);
  lblobservacao->setObjectName("lbldsobservacao");
  pl->addWidget(lblobservacao);
  // A few lines of remarks: the room below is the settlements'.
  QWidget* observacao = memo(ds, "dsobservacao", pagina);
  // Four text lines plus 12 pixels: with a line spacing of 16 the box stops at 76 pixels.
  observacao->setMaximumHeight(observacao->fontMetrics().lineSpacing() * 4 + 12);
  pl->addWidget(observacao);

  // The settlements that consumed it, under their navigator.
  grade_ = new widgets::DataGrid(*qrybaixa_, pagina);
  grade_->setObjectName("grdbaixa");
  grade_->setReadOnly(true);
  grade_->setInteraction(&session().interaction());
  std::vector<widgets::Column> cols;
  if (cliente_) cols.push_back(coluna("NMTPBAIXA", "Tipo", true));
  else cols.push_back(coluna("CDMOVBANCARIO", "Cd Mov Bancário", true));
  cols.push_back(coluna("NUBAIXA", "Número", true));
  cols.push_back(coluna(cliente_ ? "CDADNTCLIENTEDESTINO" : "CDADNTFORNECEDORDESTINO", "Adiantamento Destino", true));
  cols.push_back(coluna(cliente_ ? "CDCLIENTE" : "CDFORNECEDOR", cliente_ ? "Cód Cliente Destino" : "Cód Fornecedor Destino", true));
  cols.push_back(coluna(cliente_ ? "NMCLIENTE" : "NMFORNECEDOR", cliente_ ? "Cliente Destino" : "Nome Fornecedor Destino", true));
  for (auto [c, r] : {std::pair{"DTBAIXA", "Dt Baixa"}, {"VLMULTA", "Multa"}, {"VLJURO", "Juros"}, {"VLBAIXA", "Baixa"},
                      {"VLDESCONTO", "Desconto"}, {"VLABATIMENTO", "Abatimento"}, {"VLDEVOLUCAO", "Devolução"},
                      {"VLLIQUIDO", "Líquido"}})
    cols.push_back(coluna(c, r, true));
  grade_->setColumns(cols);
  ui::view::LigarExportacao(*grade_);
  pl->addWidget(ui::view::Navegador(*grade_, pagina, QStringLiteral("tlbbaixa")));
  pl->addWidget(grade_, 1);
  paginas()->addTab(pagina, "Adiantamento");

  // The form's own actions.
  QToolBar* barra = barraRegistro();
  // Creates an action, puts it on both the form and the record toolbar, and runs it through
  // ui::view::acao like the other actions here. The object name is what tela() uses to show or
  // hide it.
  auto nova = [this, barra](const char* nome, const QString& texto, std::function<void()> f) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    addAction(a);
    barra->addAction(a);
    connect(a, &QAction::triggered, this, [this, f] { ui::view::acao(this, f); });
    return a;
  };
  nova(cliente_ ? "actabrircliente" : "actabrirfornecedor", cliente_ ? "Abrir Cliente" : "Abrir Fornecedor",
       [this] { AbrirVinculo(pessoa(), "cd" + pessoa(), false); });
  nova("actabrirmovbancario", "Abrir Movimento Bancário", [this] { AbrirVinculo("movbancario", "cdmovbancario", false); });
  // The last argument picks the source of the code: true reads the bank move of the current
  // settlement, false that of the advance.
  nova("actabrirmovbancariobaixa", "Abrir Movimento Bancário Baixa",
       [this] { AbrirVinculo("movbancario", "cdmovbancario", true); });
  nova("acttransferir", "Transferir", [this] { Transferir(); });
  nova("actexcluirtransferencia", "Excluir Transferência", [this] { ExcluirTransferencia(); });
  // "Imprimir": the advance's own print (customer form) and the user reports.
  auto* imprimir = new QAction(QStringLiteral("Imprimir"), this);
  imprimir->setObjectName("actimprimir");
  auto* menu = new QMenu(this);
  menu->setObjectName("pumimprimir");
  if (cliente_) {
    QAction* a = menu->addAction(QStringLiteral("Adiantamento"));
    a->setObjectName("actadiantamento");
    connect(a, &QAction::triggered, this, [this] {
      ui::view::acao(this, [this] {
        // With no advance loaded the code is 0 and nothing is printed. Otherwise the filter limits
        // the print to this company and this advance.
        if (const std::int64_t cd = inteiroAdf(*qry_, "cdadntcliente"))
          reports::TfrmPrint::print(321, "where adntcliente.cdempresa=" + core::formatInt(session().cdempresa()) +
                                             " and adntcliente.cdadntcliente=" + core::formatInt(cd));
      });
    });
  }
  imprimir->setMenu(menu);
  // Serves a trigger that does not come from the toolbar button. The button itself is set to
  // InstantPopup below, a mode in which Qt opens the menu on press without triggering the action.
  connect(imprimir, &QAction::triggered, this, [menu] { menu->popup(QCursor::pos()); });
  addAction(imprimir);
  barra->addAction(imprimir);
  if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(imprimir))) b->setPopupMode(QToolButton::InstantPopup);
  reports::view::TDTModuleMenuRelat::NomearDados(this, "qry", *qry_);
  reports::view::TDTModuleMenuRelat::AdicionarRelatoriosUsuario("", imprimir, kFormAdiantamento, t, qry_.get());

  // The codes of the advance open their records: the person, the origin
  // advance, the representative and production order by a double click, the
  // bank move by a click.
  const std::pair<std::string, std::string> ligacoes[] = {{p, "cd" + p},
                                                          {t, "cd" + t + "origem"},
                                                          {"representante", "cdrepresentante"},
                                                          {"ordproducao", "cdordproducao"}};
  // A box that is not on the form is skipped: the supplier form has no representative or
  // production order. The lambda copies both strings because `ligacoes` ends with this method.
  for (const auto& [tbl, campo] : ligacoes)
    if (QWidget* w = findChild<QWidget*>(QString::fromStdString(campo)))
      new AbreAoClicar(w, false, [this, tbl, campo] { AbrirVinculo(tbl, campo, false); });
  if (QWidget* w = findChild<QWidget*>("cdmovbancario"))
    new AbreAoClicar(w, true, [this] { AbrirVinculo("movbancario", "cdmovbancario", false); });
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    ui::view::acao(this, [this] {
      // The column of the current cell, not just the row, decides what opens. The grid's fields
      // are declared in capitals, hence the lowering before the comparison.
      const QModelIndex i = grade_->view()->currentIndex();
      if (!i.isValid()) return;
      const std::string campo = core::lowerAscii(grade_->model().column(i.column()).field);
      const std::string t = tabela();
      // Every branch reads its code from the settlement row (true). For NUBAIXA the number shown
      // is not the key: the record is opened through cdduplicata or cdautpagto of the same row.
      if (campo == "cdmovbancario") AbrirVinculo("movbancario", "cdmovbancario", true);
      else if (campo == "cd" + t + "destino") AbrirVinculo(t, campo, true);
      else if (campo == "cd" + pessoa()) AbrirVinculo(pessoa(), campo, true);
      else if (campo == "nubaixa") AbrirVinculo(cliente_ ? "duplicata" : "autpagto", cliente_ ? "cdduplicata" : "cdautpagto", true);
    });
  });
}

// The list holds the fields of both twins, and has() passes over those the current one lacks.
void TfrmAdiantamento::aoMostrar() {
  for (const char* c : {"dtemissao", "dtentrada", "vladntcliente", "vladntfornecedor", "vlutilizado", "vlsaldo", "dtbaixa",
                        "cdmovbancario", "cdcliente", "nmcliente", "cdfornecedor", "nmfornecedor", "dshistorico",
                        "dsobservacao", "cdadntclienteorigem", "cdadntfornecedororigem", "prcomissao", "vlcomissao",
                        "cdrepresentante", "nmrepresentante", "nuplconta", "nmplconta", "nucntcusto", "nmcntcusto",
                        "cdordproducao", "cdtpadntcliente", "cdtpadntfornecedor", "qtitem"})
    if (tela().has(c)) tela().setReadOnly(c, true);
  if (cliente_) {
    // The setting is trimmed before the comparison, so blanks padding the column do not matter;
    // anything other than "S", an empty result included, hides the production order.
    const bool op = core::trimBlanks(persistence::TGetSQL::getStr(
                        "select boadntclienteordproducao from empresa where cdempresa=:e",
                        {{"e", session().cdempresa()}})) == "S";
    if (QWidget* w = findChild<QWidget*>("cdordproducao")) mostrarCampo(w, op);
  }
  // Run again at showing so that the visibility of the actions matches the record now loaded.
  aposRolar();
}

// Brings everything that depends on the current advance up to date: the controller's record, the
// visible actions and the settlements.
void TfrmAdiantamento::aposRolar() {
  db::Dataset& ds = *qry_;
  const std::string t = tabela();
  const std::int64_t cd = inteiroAdf(ds, ("cd" + t).c_str());
  std::int64_t status = 0;
  bool excluirVisivel = false;
  if (cliente_) {
    TAdntCliente& a = ccliente_.fadntcliente;
    // The record is reset first so that nothing of the previous advance stays in it. Its company
    // and code must be set before MakesqlBaixa is called below.
    a = TAdntCliente();
    a.cdempresa = session().cdempresa();
    a.cdadntcliente = static_cast<std::int32_t>(cd);
    status = inteiroAdf(ds, "cdstadntcliente");
    // Deleting is offered for a customer advance that came from another one and has not been used:
    // with a value of 500 and a balance of 500 it shows, with a balance of 300 it does not.
    excluirVisivel = cd != 0 && inteiroAdf(ds, "cdadntclienteorigem") != 0 &&
                     moedaAdf(ds, "vlsaldo") == moedaAdf(ds, "vladntcliente");
  } else {
    TAdntFornecedor& a = cfornecedor_.fadntfornecedor;
    a = TAdntFornecedor();
    a.cdempresa = session().cdempresa();
    a.cdadntfornecedor = static_cast<std::int32_t>(cd);
    status = inteiroAdf(ds, "cdstadntfornecedor");
  }
  tela().setVisible("acttransferir", cd != 0 && status == 1);
  tela().setVisible("actexcluir", excluirVisivel);
  // Closed before the test for 0, so an empty form does not keep showing the settlements of the
  // advance seen before.
  qrybaixa_->close();
  if (cd == 0) {
    tela().setVisible("actexcluirtransferencia", false);
    return;
  }
  // No parameter is set between the SQL and the opening, so the statement depends on what was put
  // in the controller's record above.
  qrybaixa_->setSql(cliente_ ? ccliente_.MakesqlBaixa() : cfornecedor_.MakesqlBaixa());
  qrybaixa_->open();
  // The destination columns only make sense for transfers, so the controller decides from the
  // opened rows whether they are shown. The names of both twins are listed; each grid has three of
  // the six.
  const bool destino = cliente_ ? TControllerFinanceiroAdntCliente::ExibirAdiantamentoDestino(*qrybaixa_)
                                : TControllerFinanceiroAdntfornecedor::ExibirAdiantamentoDestino(*qrybaixa_);
  for (const char* c : {"CDADNTCLIENTEDESTINO", "CDADNTFORNECEDORDESTINO", "CDCLIENTE", "CDFORNECEDOR", "NMCLIENTE",
                        "NMFORNECEDOR"})
    grade_->setColumnVisible(c, destino);
  qrybaixa_->first();
  // Called directly, so the undo action is also right when there are no settlements and no scroll
  // takes place.
  aposRolarBaixa();
}

// Undoing is offered only on a settlement with a destination advance, that is, one made by a
// transfer. A null or missing destination reads as 0 and hides the action.
void TfrmAdiantamento::aposRolarBaixa() {
  const std::string coluna = "cd" + tabela() + "destino";
  tela().setVisible("actexcluirtransferencia", inteiroAdf(*qrybaixa_, coluna.c_str()) != 0);
}

void TfrmAdiantamento::Transferir() {
  const std::string t = tabela();
  const std::int64_t cd = inteiroAdf(*qry_, ("cd" + t).c_str());
  if (cd == 0) return;
  if (!Tfrmdlgtransferiradntcliente::TransferirAdiantamento(pessoa(), static_cast<std::int32_t>(cd),
                                                            inteiroAdf(*qry_, ("cd" + pessoa()).c_str())))
    return;
  // The same advance is opened again because the transfer has changed its balance and its
  // settlements. A cancelled dialog returns earlier and leaves the form as it is.
  Abrir(cd);
}

void TfrmAdiantamento::ExcluirTransferencia() {
  // Works on the row the settlements query stands on, so the selected line of the grid decides
  // which transfer is undone.
  const std::int64_t baixa = inteiroAdf(*qrybaixa_, "cdbaixa");
  if (baixa == 0) return;
  const bool feito = cliente_ ? TModelAdntCliente::ExcluirTransferencia(static_cast<std::int32_t>(baixa))
                              : TModelAdntfornecedor::ExcluirTransferencia(static_cast<std::int32_t>(baixa));
  if (!feito) return;
  session().interaction().inform("Transferência excluída!");
  Abrir(inteiroAdf(*qry_, ("cd" + tabela()).c_str()));
}

// Undoes a transfer from the receiving side. This form holds the destination, while the settlement
// belongs to the origin, so it has to be looked up first.
void TfrmAdiantamento::ExcluirTransferido() {
  const std::string t = tabela();
  const std::int64_t cd = inteiroAdf(*qry_, ("cd" + t).c_str());
  const std::int64_t origem = inteiroAdf(*qry_, ("cd" + t + "origem").c_str());
  if (cd == 0 || origem == 0) return;
  if (!session().interaction().confirm("Tem certeza que deseja excluir?")) return;
  // If advance 20 was made from advance 12, this finds the settlement of 12 whose destination is
  // 20. A result of 0 means none was found, and nothing is undone.
  const std::int64_t baixa = persistence::TGetSQL::getInt(
      "select first 1 cdbaixa from baixa where cdempresa=:e and cd" + t + "=:o and cd" + t + "destino=:d",
      {{"e", session().cdempresa()}, {"o", origem}, {"d", cd}});
  const bool feito = baixa != 0 && (cliente_ ? TModelAdntCliente::ExcluirTransferencia(static_cast<std::int32_t>(baixa))
                                             : TModelAdntfornecedor::ExcluirTransferencia(static_cast<std::int32_t>(baixa)));
  if (!feito) return;
  session().interaction().inform("Transferência excluída!");
  // The form moves on to the origin, which gets its balance back, instead of reopening the advance
  // whose transfer was undone.
  Abrir(origem);
}

// `campo` is the column that holds the code, which may differ from the key name of `tbl`:
// cdadntclienteorigem opens a record of adntcliente. An empty link reads as 0 and opens nothing.
void TfrmAdiantamento::AbrirVinculo(const std::string& tbl, const std::string& campo, bool daBaixa) {
  db::Dataset& ds = daBaixa ? static_cast<db::Dataset&>(*qrybaixa_) : static_cast<db::Dataset&>(*qry_);
  const std::int64_t cd = inteiroAdf(ds, campo.c_str());
  if (cd == 0) return;
  // Records open inside the main window; when this form sits in some other window, the cast gives
  // null and the call has no effect.
  if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window())) app::Abrirformulario(*janela, tbl, cd);
}

}  // namespace orvane::finance::view
