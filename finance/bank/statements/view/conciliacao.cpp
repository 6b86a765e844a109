/*
 * Builds the reconciliation page, with the bank statement's lines in the upper grid and the cash
 * box's moves in the lower one. The page owns the statement query but borrows the moves query from
 * the cash box, so a filter set here acts on the dataset the cash box uses too. Rows are copied
 * into Item values, and TControllerConciliacao decides from these what is allowed, compared or
 * written. Actions that write end in depois, which reloads the data and looks for the rows that
 * had the focus. Scrolling either dataset refreshes the enabled actions, and scrolling the
 * statement also renews the filter on the moves.
 */
#include "finance/bank/statements/view/conciliacao.h"

#include <QAction>
#include <QActionGroup>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/accounts/model/conta.h"
#include "finance/bank/accounts/orm/conta.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/bank/moves/view/dialogos.h"
#include "finance/bank/statements/importacao/ofx.h"
#include "finance/bank/statements/view/dialogo_aprovar_conciliado.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using Item = TControllerConciliacao::Item;
using persistence::session;

namespace {

// A null amount reads as zero, so the sign tests and comparisons on an Item need no null case.
core::Currency moedaCn(const db::Dataset& ds, const char* c) {
  return ds.field(c).isNull() ? core::Currency() : ds.field(c).asCurrency();
}
// Null reads as 0, which the page uses as "no code" and "no link".
std::int32_t inteiroCn(const db::Dataset& ds, const char* c) {
  return ds.field(c).isNull() ? 0 : static_cast<std::int32_t>(ds.field(c).asInt64());
}
// Copies the current row, so the Item stays valid after the cursor moves or the query is reopened.
Item itemExtratoCn(const db::Dataset& ds) {
  Item i;
  i.codigo = inteiroCn(ds, "CDEXTRATO");
  // Blanks around the flag are cut before it is compared with one-letter values; a null flag
  // counts as not reconciled.
  i.boconciliado = ds.field("BOCONCILIADO").isNull() ? "N" : core::trimBlanks(ds.field("BOCONCILIADO").asString());
  i.vlpagamento = moedaCn(ds, "VLPAGAMENTO");
  i.vldeposito = moedaCn(ds, "VLDEPOSITO");
  // The link points to the other side: a statement line carries the code of its move, and
  // itemMovimentoCn takes the code of the statement line.
  i.vinculo = inteiroCn(ds, "CDMOVBANCARIO");
  return i;
}
// The cash box's rows show the flag as its text.
Item itemMovimentoCn(const db::Dataset& ds) {
  Item i;
  i.codigo = inteiroCn(ds, "CDMOVBANCARIO");
  const std::string t = ds.field("BOCONCILIADO").isNull() ? std::string() : ds.field("BOCONCILIADO").asString();
  // The comparison is with the exact text, accents included. Other text, and null, gives "N", so a
  // change of wording in the cash box's query has to be repeated here.
  i.boconciliado = t == "Conciliado" ? "S" : t == "Pré-Conciliado" ? "P" : "N";
  i.vlpagamento = moedaCn(ds, "VLPAGAMENTO");
  i.vldeposito = moedaCn(ds, "VLDEPOSITO");
  i.vinculo = inteiroCn(ds, "CDEXTRATO");
  return i;
}
// Reads the selected rows of either grid in the order the grid gives its bookmarks. The flag must
// agree with the dataset, because the two row readers ask for different columns.
std::vector<Item> selecionadosCn(widgets::DataGrid* g, db::Dataset& ds, bool extrato) {
  std::vector<Item> out;
  // Reading a bookmark moves the dataset's own cursor, so the position is guarded around the loop.
  // A bookmark that cannot be reached is left out.
  db::DatasetPositionGuard guarda(ds);
  for (db::Bookmark b : g->selectedBookmarks())
    if (ds.gotoBookmark(b)) out.push_back(extrato ? itemExtratoCn(ds) : itemMovimentoCn(ds));
  return out;
}
QDate paraQDateCn(core::Date d) {
  const core::CivilDateTime c = d.civil();
  return QDate(c.year, c.month, c.day);
}

// Pairs a dataset field with its column title; the order in the tables below is the order of the
// columns.
struct ColunaCn {
  const char* campo;
  const char* titulo;
};
constexpr ColunaCn kColunasExtrato[] = {
    {"CDEXTRATO", "Código"},        {"DTEMISSAO", "Data"},       {"NUEXTRATO", "Documento"},
    {"CONCILIACAO", "Conciliação"}, {"NMTPEXTRATO", "Tipo"},     {"NMCATEXTRATO", "Categoria"},
    {"VLPAGAMENTO", "Pagamento"},   {"VLDEPOSITO", "Depósito"}, {"VLSALDO", "Saldo"},
    {"DSOBSERVACAO", "Observação"}};
constexpr ColunaCn kColunasMovimento[] = {
    {"CDMOVBANCARIO", "Código"},  {"DTEMISSAO", "Data"},      {"NUMOVBANCARIO", "Cheque"},
    {"BOCONCILIADO", "Conciliação"}, {"NMMOVIMENTACAO", "Tipo"}, {"DSHISTORICO", "Histórico"},
    {"VLPAGAMENTO", "Débito"},    {"VLDEPOSITO", "Crédito"},   {"VLSALDO", "Saldo"}};

std::vector<widgets::Column> colunasCn(const ColunaCn* b, const ColunaCn* e) {
  std::vector<widgets::Column> cols;
  for (const ColunaCn* c = b; c != e; ++c) {
    widgets::Column col;
    col.field = c->campo;
    col.caption = c->titulo;
    col.readOnly = true;
    // Tests for the prefix "VL": VLSALDO gets the money mask, NUEXTRATO does not. A new amount
    // column needs the same prefix to be formatted.
    if (std::string(c->campo).rfind("VL", 0) == 0) col.mask = "###,###,##0.00";
    cols.push_back(col);
  }
  return cols;
}

}  // namespace

// The cash box is held by reference and must outlive the page. Its query has to be ready by now,
// since montar attaches a grid and a listener to it.
TfrmConciliacao::TfrmConciliacao(Tfrmcaixafinanceiro& caixa, QWidget* parent) : QWidget(parent), caixa_(caixa) {
  setObjectName(QStringLiteral("tbsconciliacao"));
  montar();
}

TfrmConciliacao::~TfrmConciliacao() = default;

// Registers the action under its name, and the rest of the page finds it with acoes_.at, which
// throws for a name that was not created. The work runs through ui::view::acao rather than
// directly in the signal.
QAction* TfrmConciliacao::criar(const std::string& nome, const QString& caption, std::function<void()> fazer,
                                bool marcavel) {
  auto* a = new QAction(caption, this);
  a->setObjectName(QString::fromStdString(nome));
  a->setCheckable(marcavel);
  addAction(a);
  connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
  acoes_[nome] = a;
  return a;
}

// Order matters here: the actions are created before the toolbar, the menus and atualizarAcoes
// look them up by name, and both grids exist before their selection models are connected.
void TfrmConciliacao::montar() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  barra_ = new QToolBar(this);
  barra_->setObjectName(QStringLiteral("tlbconciliacao"));
  raiz->addWidget(barra_);

  qry_ = std::make_unique<db::Query>(session().confire());
  qry_->name = "qryextrato";
  db::FieldDef calc = db::FieldDef::text("CONCILIACAO", 20);
  // CONCILIACAO is not read from the database: the callback below fills it for each row from
  // BOCONCILIADO. Null is treated as "N", as in itemExtratoCn.
  calc.kind = db::FieldKind::Calculated;
  qry_->defineFields({calc});
  qry_->onCalcFields = [](db::Dataset& ds) {
    const std::string bo = ds.field("BOCONCILIADO").isNull() ? "N" : core::trimBlanks(ds.field("BOCONCILIADO").asString());
    ds.field("CONCILIACAO").setString(TControllerConciliacao::TextoConciliacao(bo));
  };
  auto* divisao = new QSplitter(Qt::Vertical, this);
  auto* gbxextrato = new QGroupBox(QStringLiteral("Extrato Bancário"), divisao);
  gbxextrato->setObjectName(QStringLiteral("gbxextrato"));
  auto* lextrato = new QVBoxLayout(gbxextrato);
  lextrato->setContentsMargins(2, 2, 2, 2);
  extrato_ = new widgets::DataGrid(*qry_, gbxextrato);
  lextrato->addWidget(extrato_);
  extrato_->setObjectName(QStringLiteral("grdextrato"));
  {
    std::vector<widgets::Column> cols = colunasCn(std::begin(kColunasExtrato), std::end(kColunasExtrato));
    for (widgets::Column& c : cols)
      if (c.field == "VLSALDO") {
        c.footer = widgets::Summary::Max;  // its value is the form's: the statement's closing balance
        c.footerMask = "R$ ,0.00;-R$ ,0.00";
      }
    extrato_->setColumns(cols);
  }
  // Under "Saldo" the statement's balance at the end of the period.
  extrato_->setFooterVisible(true);
  // The closing balance in blue when positive, in red when negative.
  extrato_->setFooterStyle([](const std::string& coluna, const core::Value& v) {
    widgets::RowStyle st;
    const core::Currency* saldo = std::get_if<core::Currency>(&v);
    // Other columns, a zero balance and a value that is not money keep the plain style. That
    // includes the empty value the footer gives when no account is chosen.
    if (coluna != "VLSALDO" || !saldo || *saldo == core::Currency()) return st;
    st.color = *saldo > core::Currency() ? 0xFF0000u : 0x0000FFu;  // 0x00BBGGRR
    st.bold = true;
    return st;
  });
  // Given as a callback that asks the cash box's controller, so the footer follows the account on
  // screen instead of keeping the balance known when the page was built.
  extrato_->setFooterValue("VLSALDO", [this]() -> std::optional<core::Value> {
    if (!caixa_.controlador().cdconta) return core::Value();
    return core::Value(caixa_.controlador().extratoFinal());
  });
  extrato_->setReadOnly(true);
  extrato_->setMultiSelect(true);
  extrato_->setInteraction(&session().interaction());
  // A line whose category is marked is drawn red, bold and struck out.
  extrato_->setRowStyle([](const db::Dataset& r) {
    widgets::RowStyle st;
    if (!r.field("BOATIVAR").isNull() && core::trimBlanks(r.field("BOATIVAR").asString()) == "S") {
      st.color = 0x0000FFu;
      st.bold = st.strikeOut = true;
    }
    return st;
  });
  // This grid sits directly on the cash box's query. Moving its cursor or filtering it therefore
  // changes the position and rows seen by the cash box.
  movimentos_ = new widgets::DataGrid(caixa_.qry(), divisao);
  movimentos_->setObjectName(QStringLiteral("grdmovimento"));
  movimentos_->setColumns(colunasCn(std::begin(kColunasMovimento), std::end(kColunasMovimento)));
  movimentos_->setReadOnly(true);
  movimentos_->setMultiSelect(true);
  raiz->addWidget(divisao, 1);
  comparacao_ = new QLabel(this);
  comparacao_->setObjectName(QStringLiteral("lblcomparacao"));

  criar("actimportar", QStringLiteral("Importar"), [this] {
    // Synchronising is switched off first, so the new period is not narrowed to one line's moves.
    // setChecked does not emit triggered, hence the explicit call to sincronizar.
    acoes_.at("actsincronizar")->setChecked(false);
    sincronizar();
    TConta conta;
    if (caixa_.controlador().cdconta == 0 || !conta.Select(caixa_.controlador().cdconta)) return;
    // The account needs a start date for its statement, and this is checked before the person is
    // asked for a file.
    if (conta.dtextrato.isEmpty())
      throw core::ValidationError("Data de início do extrato não está definido no cadastro da conta " + conta.nmconta);
    core::Date dti, dtf;
    if (!TImportacaoOFX::Importar(conta, dti, dtf)) return;
    // Runs before the reload, so the grids read what the recalculation left. The period fields
    // then take the file's first and last dates, which brings the imported days on screen.
    TModelConta::RecalcularExtrato(conta.cdconta);
    caixa_.edtdti()->setDate(paraQDateCn(dti));
    caixa_.edtdtf()->setDate(paraQDateCn(dtf));
    caixa_.Carregar();
    Carregar();
  });
  criar("actconciliar", QStringLiteral("Conciliar"), [this] {
    Item l, m;
    const bool temL = linhaFocada(l), temM = movimentoFocado(m);
    // Both the selections and the focused rows are passed, and the controller chooses between
    // them. A null pointer stands for "no row in focus"; false means there is nothing to reload.
    if (!TControllerConciliacao::Conciliar(linhasSelecionadas(), movimentosSelecionados(), temL ? &l : nullptr,
                                           temM ? &m : nullptr, caixa_.controlador().bodtconciliacao()))
      return;
    depois(true);
  });
  criar("actChequePagamento", QStringLiteral("Cheque+Pagamento"), [this] { preConciliar("cp"); });
  criar("actdatavalor", QStringLiteral("Data+Valor"), [this] { preConciliar("dv"); });
  criar("actlink", QStringLiteral("Link"), [this] { preConciliar("lk"); });
  criar("actDesconciliar", QStringLiteral("Desconciliar"), [this] {
    if (!qry_->active() || qry_->isEmpty()) return;
    // Works on the selected lines, or on the focused one when none is selected, as do the delete
    // and expense actions below.
    if (TControllerConciliacao::Desconciliar(codigosSelecionados())) depois(true);
  });
  criar("actexcluirextrato", QStringLiteral("Excluir"), [this] {
    if (!qry_->active() || qry_->isEmpty()) return;
    if (TControllerConciliacao::ExcluirLinhas(codigosSelecionados())) depois(true);
  });
  criar("actGerarMovimento", QStringLiteral("Gerar Movimento"), [this] {
    Item l;
    if (!linhaFocada(l)) return;
    // Uses the focused line only, whatever else is selected, and passes "extrato" with the line's
    // code as the origin of the move.
    if (Tfrmmovbancario::Gerar_movimento("extrato", caixa_.controlador().cdconta, l.codigo)) depois(true);
  });
  criar("actGerarDespesa", QStringLiteral("Gerar Despesa"), [this] {
    const std::vector<std::int32_t> linhas = codigosSelecionados();
    // With no line selected or in focus there is nothing to post, so the dialog is not opened.
    if (linhas.empty()) return;
    if (!TfrmdlgDespesa::GerarExtrato(caixa_.controlador().cdconta, linhas)) return;
    session().interaction().inform("Despesa lançada.");
    depois(true);
  });
  criar("actsincronizar", QStringLiteral("Sincronizar"), [this] { sincronizar(); }, true);
  // An action group is exclusive by default, so one choice stays checked in each group. Two groups
  // let the status and the side of the amount be chosen independently.
  auto* grupoConc = new QActionGroup(this);
  auto* grupoValor = new QActionGroup(this);
  const std::pair<const char*, const char*> conc[] = {
      {"actconciliado", "Conciliado"}, {"actnconciliado", "Não Conciliado"}, {"acttodos", "Todos"}};
  for (int i = 0; i < 3; ++i) {
    QAction* a = criar(conc[i].first, QString::fromUtf8(conc[i].second), [this, i] {
      // The position in the table is the filter value: 0 reconciled, 1 not reconciled, 2 all. The
      // order of the table must therefore stay in step with the tests in sincronizar.
      filtroConciliacao_ = i;
      aplicarFiltro();
    }, true);
    grupoConc->addAction(a);
  }
  const std::pair<const char*, const char*> valor[] = {
      {"actpagamento", "Pagamento"}, {"actdeposito", "Depósito"}, {"acttodosvalor", "Todos"}};
  for (int i = 0; i < 3; ++i) {
    QAction* a = criar(valor[i].first, QString::fromUtf8(valor[i].second), [this, i] {
      // Same scheme for the amounts: 0 payment, 1 deposit, 2 all.
      filtroValor_ = i;
      aplicarFiltro();
    }, true);
    grupoValor->addAction(a);
  }
  // Only sets the check marks. setChecked does not emit triggered, so no filter is applied while
  // the page is still being built.
  acoes_.at("acttodos")->setChecked(true);
  acoes_.at("acttodosvalor")->setChecked(true);

  // Toolbar and menus share the same QAction objects, so one setEnabled call reaches each place an
  // action appears.
  for (const char* n : {"actimportar", "actconciliar"}) barra_->addAction(acoes_.at(n));
  auto* menuPre = new QMenu(QStringLiteral("Pré-Conciliar"), this);
  menuPre->addAction(acoes_.at("actChequePagamento"));
  menuPre->addAction(acoes_.at("actdatavalor"));
  auto* botaoPre = new QToolButton(this);
  botaoPre->setText(QStringLiteral("Pré-Conciliar"));
  botaoPre->setMenu(menuPre);
  botaoPre->setPopupMode(QToolButton::InstantPopup);
  barra_->addWidget(botaoPre);
  for (const char* n : {"actlink", "actDesconciliar", "actexcluirextrato", "actGerarMovimento", "actGerarDespesa",
                        "actsincronizar"})
    barra_->addAction(acoes_.at(n));
  auto* menuFiltro = new QMenu(QStringLiteral("Filtro"), this);
  for (const char* n : {"actconciliado", "actnconciliado", "acttodos"}) menuFiltro->addAction(acoes_.at(n));
  menuFiltro->addSeparator();
  for (const char* n : {"actpagamento", "actdeposito", "acttodosvalor"}) menuFiltro->addAction(acoes_.at(n));
  auto* botaoFiltro = new QToolButton(this);
  botaoFiltro->setText(QStringLiteral("Filtro"));
  botaoFiltro->setMenu(menuFiltro);
  botaoFiltro->setPopupMode(QToolButton::InstantPopup);
  barra_->addWidget(botaoFiltro);
  barra_->addWidget(comparacao_);

  db::Dataset::Listener linhas;
  // With synchronising on, a new line in focus means a new set of moves. The listener on the moves
  // only refreshes the actions and does not filter again, so the two listeners cannot call each
  // other without end.
  linhas.afterScroll = [this] {
    if (carregando_) return;
    sincronizar();
    atualizarAcoes();
  };
  qry_->addListener(linhas);
  db::Dataset::Listener movs;
  movs.afterScroll = [this] {
    if (!carregando_) atualizarAcoes();
  };
  caixa_.qry().addListener(movs);
  // A change of selection in one grid compares that grid's selection with the row in focus in the
  // other; the flag tells which grid changed.
  connect(extrato_->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ui::view::acao(this, [this] { compararSelecao(true); }); });
  connect(movimentos_->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ui::view::acao(this, [this] { compararSelecao(false); }); });
  atualizarAcoes();
}

void TfrmConciliacao::Carregar() {
  const TControllerCaixaFinanceiro& c = caixa_.controlador();
  // Silences both scroll listeners while the query is closed and opened, when the focused row is
  // not yet settled. The filter and the actions are brought up to date once, at the end.
  carregando_ = true;
  qry_->close();
  // Without an account or a complete period the query stays closed: the grid is empty and
  // linhaFocada answers false.
  if (c.cdconta != 0 && !c.dtinicio.isEmpty() && !c.dtfim.isEmpty()) {
    qry_->setSql(TControllerConciliacao::SqlExtrato(session().cdempresa(), c.cdconta, c.dtinicio, c.dtfim));
    qry_->open();
  }
  {
    // The balance column is captioned with the statement's balance before the period.
    std::vector<widgets::Column> cols = extrato_->columns();
    for (widgets::Column& k : cols)
      if (k.field == "VLSALDO") k.caption = c.cdconta ? c.tituloExtrato() : std::string("Saldo");
    extrato_->setColumns(std::move(cols));
  }
  carregando_ = false;
  // Comes after the query is open, because the filter is set only on an active query. It also
  // renews the filter on the moves.
  aplicarFiltro();
  comparacao_->clear();
  atualizarAcoes();
}

// Fills the Item and returns true only when a row is in focus. On false the Item is untouched, so
// callers pass a null pointer in its place.
bool TfrmConciliacao::linhaFocada(Item& i) const {
  if (!qry_->active() || qry_->isEmpty() || qry_->recNo() == 0) return false;
  i = itemExtratoCn(*qry_);
  return true;
}

bool TfrmConciliacao::movimentoFocado(Item& i) const {
  db::Dataset& m = caixa_.qry();
  if (!m.active() || m.isEmpty() || m.recNo() == 0) return false;
  i = itemMovimentoCn(m);
  return true;
}

std::vector<Item> TfrmConciliacao::linhasSelecionadas() const {
  return qry_->active() ? selecionadosCn(extrato_, *qry_, true) : std::vector<Item>{};
}

// No test for an open query is made here, unlike the statement's version, which returns an empty
// list when its query is closed.
std::vector<Item> TfrmConciliacao::movimentosSelecionados() const {
  return selecionadosCn(movimentos_, caixa_.qry(), false);
}

// The selected lines, or the focused one when none is selected.
std::vector<std::int32_t> TfrmConciliacao::codigosSelecionados() const {
  std::vector<std::int32_t> out;
  for (const Item& i : linhasSelecionadas()) out.push_back(i.codigo);
  Item l;
  if (out.empty() && linhaFocada(l)) out.push_back(l.codigo);
  return out;
}

// Asks the controller about each action with the focused rows alone. Selections of several rows
// are handled by compararSelecao, which may set "actconciliar" again.
void TfrmConciliacao::atualizarAcoes() {
  Item l, m;
  const bool temL = linhaFocada(l), temM = movimentoFocado(m);
  acoes_.at("actGerarMovimento")->setEnabled(TControllerConciliacao::GerarMovimento(temL ? &l : nullptr));
  acoes_.at("actGerarDespesa")->setEnabled(TControllerConciliacao::GerarDespesa(temL ? &l : nullptr));
  acoes_.at("actconciliar")->setEnabled(TControllerConciliacao::UmParaUm(temL ? &l : nullptr, temM ? &m : nullptr));
  acoes_.at("actDesconciliar")->setEnabled(TControllerConciliacao::Desconciliar(temL ? &l : nullptr));
  const bool comConta = caixa_.controlador().cdconta != 0;
  for (const char* n : {"actimportar", "actChequePagamento", "actdatavalor", "actlink"}) acoes_.at(n)->setEnabled(comConta);
  // The edit actions belong to the cash box and are shared with its other pages, so they are
  // touched only while this page is in front. The null test covers a cash box that has no page
  // control yet.
  if (caixa_.paginas() && caixa_.paginas()->currentWidget() == this) {
    caixa_.acao("actcopiar")->setEnabled(false);
    // A reconciled move can be neither edited nor deleted from here. With no move in focus both
    // actions are off too, and m is not examined.
    const bool livre = temM && m.boconciliado != "S";
    caixa_.acao("actEditar")->setEnabled(livre);
    caixa_.acao("actExcluir")->setEnabled(livre);
  }
}

void TfrmConciliacao::compararSelecao(bool noExtrato) {
  // A change among the moves has nothing to be compared with while the statement is closed.
  if (!noExtrato && !qry_->active()) return;
  Item l, m;
  const bool temL = linhaFocada(l), temM = movimentoFocado(m);
  const std::vector<Item> sel = noExtrato ? linhasSelecionadas() : movimentosSelecionados();
  const TControllerConciliacao::Comparacao c =
      TControllerConciliacao::Comparar(noExtrato, temL ? &l : nullptr, temM ? &m : nullptr, sel);
  // The two flags are independent: the label and the "actconciliar" state are each left as they
  // were unless the comparison asks for a change.
  if (c.altera) {
    comparacao_->setText(QString::fromStdString(c.texto));
    using Cor = TControllerConciliacao::Cor;
    comparacao_->setStyleSheet(c.cor == Cor::Azul    ? QStringLiteral("color: #0000ff;")
                               : c.cor == Cor::Verde ? QStringLiteral("color: #008000;")
                               : c.cor == Cor::Vermelho ? QStringLiteral("color: #ff0000;")
                                                        : QString());
  }
  if (c.alteraConciliar) acoes_.at("actconciliar")->setEnabled(c.conciliar);
}

void TfrmConciliacao::aplicarFiltro() {
  const std::string f = TControllerConciliacao::Filtro(filtroConciliacao_, filtroValor_);
  if (qry_->active()) {
    qry_->setFilter(f);
    // An empty filter text means that everything is shown, so filtering is turned off rather than
    // run with no condition.
    qry_->setFiltered(!f.empty());
  }
  sincronizar();
}

// Decides which moves are visible. A focused line with synchronising on takes precedence over the
// status and amount filters; otherwise those two apply.
void TfrmConciliacao::sincronizar() {
  db::Dataset& m = caixa_.qry();
  Item l;
  if (acoes_.at("actsincronizar")->isChecked() && linhaFocada(l)) {
    const std::int32_t x = l.codigo;
    m.setFilterPredicate([x](const db::Dataset& d) { return inteiroCn(d, "CDEXTRATO") == x; });
    m.setFiltered(true);
    return;
  }
  const int conc = filtroConciliacao_, valor = filtroValor_;
  // Both choices at "all" need no predicate, and turning the filter off also ends an earlier
  // synchronised view.
  if (conc == 2 && valor == 2) {
    m.setFiltered(false);
    return;
  }
  m.setFilterPredicate([conc, valor](const db::Dataset& d) {
    const Item i = itemMovimentoCn(d);
    if (conc == 0 && i.boconciliado != "S") return false;
    // Pre-reconciled moves ("P") fail this test and the one above, so they appear only under
    // "all".
    if (conc == 1 && i.boconciliado != "N") return false;
    if (valor == 0 && !(i.vlpagamento > core::Currency())) return false;
    if (valor == 1 && !(i.vldeposito > core::Currency())) return false;
    return true;
  });
  m.setFiltered(true);
}

// After a write: the screen reloaded, both grids back on the rows they showed.
void TfrmConciliacao::depois(bool recarregarCaixa) {
  // The focused rows are copied before the reload, since their codes are what the search
  // afterwards goes by.
  Item l, m;
  const bool temL = linhaFocada(l), temM = movimentoFocado(m);
  if (recarregarCaixa) caixa_.Carregar();
  // The page loads itself here only when it is not the one in front.
  if (caixa_.paginas()->currentWidget() != this) Carregar();
  // Searches from the first row and stops on the code. When the row is gone, for example deleted
  // or filtered out, the cursor goes to the first row.
  auto voltar = [](db::Dataset& ds, const char* campo, std::int32_t codigo) {
    if (!ds.active()) return;
    for (ds.first(); !ds.eof(); ds.next())
      if (inteiroCn(ds, campo) == codigo) return;
    ds.first();
  };
  // The statement goes first: moving its cursor can change the filter on the moves, which would
  // disturb a position already restored there.
  if (temL) voltar(*qry_, "CDEXTRATO", l.codigo);
  if (temM) voltar(caixa_.qry(), "CDMOVBANCARIO", m.codigo);
  atualizarAcoes();
}

// Collects the lines still open and hands them to the approval dialog; tipo is the matching rule,
// "cp", "dv" or "lk" from the actions above.
void TfrmConciliacao::preConciliar(const std::string& tipo) {
  if (!qry_->active()) return;
  std::vector<std::int32_t> linhas;
  {
    // Every line of the period, whatever filter the page shows.
    db::DatasetPositionGuard guarda(*qry_);
    // The filter state is saved and put back, so the person's view is the same after the walk
    // through all lines.
    const bool filtrado = qry_->filtered();
    qry_->setFiltered(false);
    for (qry_->first(); !qry_->eof(); qry_->next()) {
      const Item i = itemExtratoCn(*qry_);
      // Takes both "N" and "P" lines, so one that is already pre-reconciled can be matched again.
      if (i.boconciliado != "S") linhas.push_back(i.codigo);
    }
    qry_->setFiltered(filtrado);
  }
  setUpdatesEnabled(false);
  bool feito = false;
  try {
    feito = Tfrmdlgaprovarconciliado::AprovarPreConciliar(linhas, tipo, caixa_.controlador().bodtconciliacao());
  } catch (...) {
    // Painting must be switched on again on the failure path too; otherwise the page would stay
    // frozen after the error is shown. The exception is then passed on unchanged.
    setUpdatesEnabled(true);
    throw;
  }
  setUpdatesEnabled(true);
  if (feito) depois(true);
}

}  // namespace orvane::finance::view
