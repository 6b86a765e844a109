/*
 * Lets the person choose a report, a dashboard or a function in a tree, fill in filters and run
 * the choice. The constructor builds every date box and list page once, under names made from
 * short keys; escolher then uses those keys to show what the chosen node needs. actGerarExecute
 * reads the node's stored roles and either runs the function, draws the charts or hands a
 * condition and a report number to the report executor. Filters are read afresh on each run,
 * hidden ones included, while the two dashboard datasets are members reused between runs.
 */
#include "sales/orders/view/consultapedido.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLocale>
#include <QBarSeries>
#include <QBarSet>
#include <QBarCategoryAxis>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/widgets/containers.h"
#include "reports/print/classe/print.h"
#include "sales/orders/controller/impressao_pedido.h"
#include "session/classe/controllermain.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/lista_codigos.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The key ties the parts together: it names the page ("tbs" plus key), indexes lista_, appears in
// the report sets below and labels the codes in the filter. The table is the one its codes are
// picked from.
struct ListaTab {
  const char* chave;
  const char* titulo;
  const char* tabela;
};

// The order here is the order of the tabs, and an ampersand in a title marks its keyboard
// mnemonic. A new list needs a row here and its key in the set of each report that shows it.
const ListaTab kListas[] = {{"cdcliente", "&Cliente", "cliente"},
                            {"cdstpedido", "&Status", "stpedido"},
                            {"cdrepresentante", "&Representante", "representante"},
                            {"cdgrupo", "&Grupo", "grupo"},
                            {"cdcondpagto", "C&ondição Pagamento", "condpagto"},
                            {"cdtpcobranca", "Tipo Cobrança", "tpcobranca"},
                            {"cdtppedido", "Tipo", "tppedido"},
                            {"cdpaciente", "Paciente", "paciente"},
                            {"cdproduto", "Produto", "produto"},
                            {"cdstordproducao", "Status Ord Produção", "stordproducao"}};

// Blank text is valid and gives a default Date, meaning no limit was typed; text that cannot be
// read as a date throws, which stops the run before any report is called.
core::Date dataConsultaEdit(const QLineEdit* e) {
  core::Date d;
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (!t.empty() && !core::parseDateText(t, d)) throw core::ValidationError("Data inválida: " + t + ".");
  return d;
}

// The filters a report shows: its date pairs and its lists. A representative
// list shows only for a company with representatives and a patient list only
// for one with patients, unless the report always shows it.
struct FiltrosRelatorio {
  // Names without the "i" or "f" ending: "emissao" stands for the label and both boxes of that
  // range.
  std::set<std::string> datas;
  std::set<std::string> listas;
  // When true, the list shows without asking the company's setting.
  bool representanteSempre = false;
  bool pacienteSempre = false;
};

// Maps a report number to its filters. Report 520, for example, gets the four date ranges and the
// six common lists plus group and product, eight in all. A number with no case of its own gets the
// four ranges and the common lists, so a new report needs a case only if it differs.
FiltrosRelatorio filtrosDoRelatorio(int numero) {
  const std::set<std::string> tres{"emissao", "previsao", "fechamento"};
  const std::set<std::string> quatro{"emissao", "previsaoitem", "previsao", "fechamento"};
  const std::set<std::string> b{"cdcliente", "cdstpedido", "cdrepresentante", "cdcondpagto", "cdtpcobranca",
                                "cdpaciente"};
  // Takes the base set by value, so the additions for one report do not leak into the shared set.
  auto mais = [](std::set<std::string> base, std::initializer_list<const char*> outros) {
    for (const char* o : outros) base.insert(o);
    return base;
  };
  switch (numero) {
    case 356:
      return {tres, mais(b, {"cdproduto"})};
    case 520:
      return {quatro, mais(b, {"cdgrupo", "cdproduto"})};
    case 201:
      return {quatro, mais(b, {"cdstordproducao"})};
    case 32:
      // An empty second set hides every named list page.
      return {tres, {}};
    case 5:
      return {{"emissao", "previsao"}, {}};
    case 170:
    case 172:
    case 169:
    case 171:
      // The third value is representanteSempre; flags left out stay false, so the patient list
      // would still follow the company's setting.
      return {tres, {"cdcliente", "cdstpedido", "cdrepresentante", "cdcondpagto", "cdtpcobranca", "cdtppedido"}, true};
    case 358:
      return {tres, mais(b, {"cdtppedido"}), true, true};
    case 54:
      // The representative list follows the company's setting here, while the patient list always
      // shows.
      return {tres, mais(b, {"cdtppedido"}), false, true};
    case 116:
    case 117:
    case 606:
    case 607:
    case 37:
    case 115:
    case 118:
      return {tres, {"cdcliente", "cdrepresentante", "cdtppedido", "cdpaciente"}};
    case 63:
      return {tres, {"cdcliente", "cdrepresentante", "cdtppedido", "cdpaciente", "cdproduto"}};
    case 91:
      // The due-date boxes are switched in escolher by the number 91 itself, so adding
      // "vencimento" to another report's set would not show them.
      return {{"emissao", "vencimento", "previsaoitem"},
              {"cdcliente", "cdstpedido", "cdcondpagto", "cdtpcobranca", "cdtppedido"}};
    default:
      return {quatro, b};
  }
}

// Roles under which each tree node keeps its report number and its kind. A node without a number
// reads back as 0, which escolher takes as "not a report".
constexpr int kNumero = Qt::UserRole;
constexpr int kConjunto = Qt::UserRole + 1;

QChartView* grafico(const char* titulo, QWidget* pai) {
  auto* chart = new QChart;
  chart->setTitle(QString::fromUtf8(titulo));
  // Quantities and amounts on the axes as they are read here (1.000.000,00).
  chart->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  chart->setLocalizeNumbers(true);
  auto* v = new QChartView(chart, pai);
  // The title doubles as the object name, and dashboard() finds the chart by it. A title changed
  // in only one of the two places would make that lookup return null.
  v->setObjectName(QString::fromUtf8(titulo));
  return v;
}

}  // namespace

TfrmConsultaPedido::TfrmConsultaPedido(QWidget* owner) : RecordFormWindow(owner, TControllerConsultaPedido::kForm, "Consulta Pedido") {
  semRegistro();
  QVBoxLayout* raiz = this->raiz();
  QToolBar* tb = barraRegistro();
  tb->setObjectName("barra");
  auto* gerar = new QAction("Gerar", this);
  gerar->setObjectName("actgerar");
  // Disabled until escolher sees a node that can be run.
  gerar->setEnabled(false);
  addAction(gerar);
  tb->addAction(gerar);
  connect(gerar, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { actGerarExecute(); }); });
  auto* fechar = new QAction("Fechar", this);
  fechar->setObjectName("actfechar");
  fechar->setShortcut(QKeySequence("Ctrl+F4"));
  addAction(fechar);
  tb->addAction(fechar);
  connect(fechar, &QAction::triggered, this, [this] { close(); });
  auto* titulo = new QLabel("Consulta Pedido", this);
  titulo->setObjectName("pnl");
  raiz->addWidget(titulo);
  auto* corpo = new QHBoxLayout;
  arvore_ = new QTreeWidget(this);
  arvore_->setObjectName("trv");
  arvore_->setHeaderHidden(true);
  corpo->addWidget(arvore_);
  pgc_ = new QTabWidget(this);
  pgc_->setObjectName("pgc");
  auto* filtro = new QWidget(pgc_);
  filtro->setObjectName("tbsFiltro");
  pgc_->addTab(filtro, "Filtro");
  auto* fl = new QVBoxLayout(filtro);
  auto* datas = new QGridLayout;
  int linha = 0;
  // Each pair makes one row and two entries in datas_. For "emissao" the boxes are named
  // edtdtemissaoi and edtdtemissaof and stored under "emissaoi" and "emissaof"; filtro() looks
  // them up by those keys and escolher by the object names, so a key must stay the same in all
  // three places.
  for (auto [nome, rotulo] : {std::pair{"emissao", "Emissão"}, std::pair{"previsao", "Previsão Entrega"},
                              std::pair{"fechamento", "Fechamento"}, std::pair{"vencimento", "Vencimento"},
                              std::pair{"previsaoitem", "Previsão Entrega item"}}) {
    auto* l = new QLabel(QString::fromUtf8(rotulo), filtro);
    l->setObjectName(QString("lbl") + nome);
    auto* i = new QLineEdit(filtro);
    i->setObjectName(QString("edtdt") + nome + "i");
    auto* ate = new QLabel("&Até", filtro);
    ate->setObjectName(QString("lblate") + nome);
    auto* f = new QLineEdit(filtro);
    f->setObjectName(QString("edtdt") + nome + "f");
    // Its mnemonic takes the person to the end of the range.
    ate->setBuddy(f);
    datas->addWidget(l, linha, 0);
    datas->addWidget(i, linha, 1);
    datas->addWidget(ate, linha, 2);
    datas->addWidget(f, linha, 3);
    datas_[std::string(nome) + "i"] = i;
    datas_[std::string(nome) + "f"] = f;
    ++linha;
  }
  auto* ld = new QLabel("Desenho", filtro);
  ld->setObjectName("lbldsdesenho");
  desenho_ = new QLineEdit(filtro);
  desenho_->setObjectName("edtdsdesenho");
  datas->addWidget(ld, linha, 0);
  datas->addWidget(desenho_, linha, 1);
  fl->addLayout(datas);
  listas_ = new QTabWidget(filtro);
  listas_->setObjectName("pgclista");
  // Each list tab: a code or a name typed (the name completed from the
  // table) and Enter add it, "Adicionar" adds what the table's search chooses;
  // groups are listed by their level codes.
  for (const ListaTab& t : kListas) {
    auto* p = new QWidget(listas_);
    // escolher removes the "tbs" prefix to get the list's key back.
    p->setObjectName(QString("tbs") + t.chave);
    auto* pl = new QVBoxLayout(p);
    auto* lista = new ui::view::CriterioLista(t.tabela, t.tabela, true, p);
    lista_[t.chave] = lista;
    pl->addWidget(lista, 1);
    listas_->addTab(p, QString::fromUtf8(t.titulo));
  }
  // This page has no object name and no entry in lista_, so escolher leaves its visibility alone
  // and it adds nothing to the filter.
  listas_->addTab(new QWidget(listas_), "Fornecedor");
  fl->addWidget(listas_, 1);
  graficos_ = new QWidget(pgc_);
  graficos_->setObjectName("tbsDashboard");
  auto* gl = new QGridLayout(graficos_);
  gl->addWidget(grafico("Quantidade por Status", graficos_), 0, 0);
  gl->addWidget(grafico("Valor por Status", graficos_), 0, 1);
  gl->addWidget(grafico("Quantidade Mensal por Status", graficos_), 1, 0);
  gl->addWidget(grafico("Valor Mensal por Status", graficos_), 1, 1);
  // The charts are a page of their own, shown only by "Dashboard".
  pgc_->addTab(graficos_, "Dashboard");
  widgets::setPageVisible(pgc_, pgc_->indexOf(graficos_), false);
  corpo->addWidget(pgc_, 1);
  raiz->addLayout(corpo, 1);
  status_.name = "status";
  meses_.name = "meses";
  // The tree is filled before its signal is connected, so escolher answers only to changes made
  // afterwards.
  montarArvore();
  connect(arvore_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i, QTreeWidgetItem*) { escolher(i); });
  ui::view::registro::registrarUso(this);
}

TfrmConsultaPedido::~TfrmConsultaPedido() = default;

// Builds two headings with runnable nodes beneath them. Having a parent is what marks a node as
// runnable for escolher and actGerarExecute, so anything placed at the top level would be treated
// as a heading.
void TfrmConsultaPedido::montarArvore() {
  auto* rel = new QTreeWidgetItem(arvore_, {QString::fromUtf8("Relatório")});
  auto* d = new QTreeWidgetItem(rel, {TControllerConsultaPedido::kDashboard});
  // No number is stored, so this node skips the report filters in escolher.
  d->setData(0, kConjunto, QString("dashboard"));
  for (const RelatorioConsultaPedido& r : TControllerConsultaPedido::Relatorios()) {
    auto* i = new QTreeWidgetItem(rel, {QString::fromStdString(r.texto)});
    i->setData(0, kNumero, r.numero);
    // Kept as a one-character string; actGerarExecute reads that character to decide whether
    // emission dates are required.
    i->setData(0, kConjunto, QString(QChar(r.conjunto)));
  }
  auto* fun = new QTreeWidgetItem(arvore_, {QString::fromUtf8("Função")});
  for (const std::string& f : TControllerConsultaPedido::Funcoes()) {
    auto* i = new QTreeWidgetItem(fun, {QString::fromStdString(f)});
    // Functions share one kind and are told apart by their text, which is passed to Executar as it
    // stands.
    i->setData(0, kConjunto, QString("funcao"));
  }
  rel->setExpanded(true);
  // The tree is as wide as its longest title, so no report name is cut, up
  // to half a common screen.
  int largura = 0;
  const QFontMetrics fm(arvore_->font());
  // Walks the tree and keeps the widest row. A text of 200 pixels at level 1 with an indentation
  // of 20 counts as 200 + 20 * 2 = 240. It is a std::function because the lambda calls itself by
  // name.
  std::function<void(QTreeWidgetItem*, int)> medir = [&](QTreeWidgetItem* i, int nivel) {
    largura = std::max(largura, fm.horizontalAdvance(i->text(0)) + arvore_->indentation() * (nivel + 1));
    for (int c = 0; c < i->childCount(); ++c) medir(i->child(c), nivel + 1);
  };
  for (int i = 0; i < arvore_->topLevelItemCount(); ++i) medir(arvore_->topLevelItem(i), 0);
  // Room for the vertical scroll bar, the frame on both sides and a small margin.
  largura += arvore_->verticalScrollBar()->sizeHint().width() + 2 * arvore_->frameWidth() + 16;
  // The limit is 683 pixels; longer titles do not widen the tree further.
  arvore_->setMinimumWidth(std::min(largura, 1366 / 2));
}

void TfrmConsultaPedido::aoMostrar() {
  // Only the first showing applies the initial state. Repeating it would hide a dashboard on
  // display and undo the list pages chosen for the current report.
  if (mostrado_) return;
  mostrado_ = true;
  // The column name is joined into the text because a bound parameter cannot name a column, so
  // callers must pass fixed names. Any value other than "S" counts as off.
  const auto ligado = [](const char* c) {
    return TGetSQL::getStr(std::string("select ") + c + " from empresa where cdempresa=:e",
                           {{"e", session().cdempresa()}}) == "S";
  };
  for (int i = 0; i < listas_->count(); ++i) {
    const QString n = listas_->widget(i)->objectName();
    if (n == "tbscdrepresentante") widgets::setPageVisible(listas_, i, ligado("borepresentante"));
    if (n == "tbscdpaciente") widgets::setPageVisible(listas_, i, ligado("bopaciente"));
  }
  widgets::setPageVisible(pgc_, pgc_->indexOf(graficos_), false);
}

// Selects a node by its exact text at any level, the first one if several match; headings match
// too. When the selection changes, the connected signal runs escolher.
bool TfrmConsultaPedido::Escolher(const std::string& texto) {
  const QList<QTreeWidgetItem*> l =
      arvore_->findItems(QString::fromStdString(texto), Qt::MatchExactly | Qt::MatchRecursive);
  if (l.isEmpty()) return false;
  arvore_->setCurrentItem(l.first());
  return true;
}

// Adapts the window to the selected node. Item can be null when nothing is selected, and a null
// item or a heading only hides the charts, returns to the filter page and disables "Gerar"; the
// filters stay as they were.
void TfrmConsultaPedido::escolher(QTreeWidgetItem* item) {
  widgets::setPageVisible(pgc_, pgc_->indexOf(graficos_), false);
  pgc_->setCurrentIndex(0);
  const bool no = item && item->parent();
  if (QAction* g = findChild<QAction*>("actgerar")) g->setEnabled(no);
  if (!no) return;
  if (QLabel* t = findChild<QLabel*>("pnl"))
    t->setText("Consulta Pedido \\ " + item->parent()->text(0) + " \\ " + item->text(0));
  const QString conjunto = item->data(0, kConjunto).toString();
  const int numero = item->data(0, kNumero).toInt();
  // "Vencimento" is shown for report 91, hidden for the dashboard and the
  // served-quantity recalculation, left as it was otherwise.
  const bool recalcular = item->text(0) == QString::fromUtf8("Recalcular Pedido - Qtd Atendida");
  // For other nodes the loop does not run at all, so after report 91 the due-date boxes stay
  // visible until the dashboard, the recalculation or a fresh window hides them.
  if (numero == 91 || conjunto == "dashboard" || recalcular)
    for (const char* n : {"lblvencimento", "edtdtvencimentoi", "lblatevencimento", "edtdtvencimentof"})
      if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(numero == 91);
  // A report shows its own filters; the dashboard and the functions leave them
  // as they were (they use none but the dashboard's emission dates). What a
  // hidden filter holds still applies.
  if (numero != 0) {
    const FiltrosRelatorio mostrar = filtrosDoRelatorio(numero);
    for (const char* d : {"emissao", "previsao", "fechamento", "previsaoitem"}) {
      const bool v = mostrar.datas.count(d) > 0;
      for (const QString& n : {QString("lbl") + d, QString("edtdt") + d + "i", QString("lblate") + d,
                               QString("edtdt") + d + "f"})
        if (QWidget* w = findChild<QWidget*>(n)) w->setVisible(v);
    }
    const auto ligado = [](const char* c) {
      return TGetSQL::getStr(std::string("select ") + c + " from empresa where cdempresa=:e",
                             {{"e", session().cdempresa()}}) == "S";
    };
    for (int i = 0; i < listas_->count(); ++i) {
      const std::string n = listas_->widget(i)->objectName().toStdString();
      // Pages without the prefix are not tied to a key and are left alone.
      if (n.rfind("tbs", 0) != 0) continue;
      const std::string chave = n.substr(3);
      bool v = mostrar.listas.count(chave) > 0;
      // The setting is queried only when the report has this list and does not force it, which
      // spares a query for the others.
      if (v && chave == "cdrepresentante" && !mostrar.representanteSempre) v = ligado("borepresentante");
      if (v && chave == "cdpaciente" && !mostrar.pacienteSempre) v = ligado("bopaciente");
      widgets::setPageVisible(listas_, i, v);
    }
    // The list shown is the first the report has when its own went out of sight.
    const int atual = listas_->currentIndex();
    // The unnamed page counts as no choice, since hiding the current tab can make the tab widget
    // move to it. The first visible page is taken instead; that is the unnamed one only when the
    // report has no list to show.
    if (atual < 0 || !listas_->isTabVisible(atual) || listas_->widget(atual)->objectName().isEmpty())
      for (int i = 0; i < listas_->count(); ++i)
        if (listas_->isTabVisible(i)) {
          listas_->setCurrentIndex(i);
          break;
        }
  }
  // The drawing filter always shows for 358. For 359 and 518 it needs at least one order type of
  // the company with bodsdesenho equal to 'S'; the count is queried for those two numbers only.
  const bool desenho =
      numero == 358 ||
      ((numero == 359 || numero == 518) &&
       TGetSQL::getInt("select count(*) from tppedido where cdempresa=:e and bodsdesenho='S'",
                       {{"e", session().cdempresa()}}) > 0);
  desenho_->setVisible(desenho);
  if (QWidget* l = findChild<QWidget*>("lbldsdesenho")) l->setVisible(desenho);
}

// The name includes the ending, as in "emissaoi"; an unknown one gives null.
QLineEdit* TfrmConsultaPedido::data(const std::string& nome) const {
  auto it = datas_.find(nome);
  return it == datas_.end() ? nullptr : it->second;
}

void TfrmConsultaPedido::AdicionarCodigo(const std::string& lista, const std::string& codigo) {
  // Unlike lista(), which returns null, an unknown key throws std::out_of_range here.
  lista_.at(lista)->adicionar(codigo);
}

ui::view::CriterioLista* TfrmConsultaPedido::lista(const std::string& chave) const {
  auto it = lista_.find(chave);
  return it == lista_.end() ? nullptr : it->second;
}

// Collects all filters regardless of what is visible. Each of the ten date boxes is parsed, so an
// invalid text throws even in a box the current report hides.
FiltroConsultaPedido TfrmConsultaPedido::filtro() const {
  FiltroConsultaPedido f;
  const auto d = [this](const char* n) { return dataConsultaEdit(datas_.at(n)); };
  f.emissaoi = d("emissaoi");
  f.emissaof = d("emissaof");
  f.previsaoi = d("previsaoi");
  f.previsaof = d("previsaof");
  f.fechamentoi = d("fechamentoi");
  f.fechamentof = d("fechamentof");
  f.vencimentoi = d("vencimentoi");
  f.vencimentof = d("vencimentof");
  f.previsaoitemi = d("previsaoitemi");
  f.previsaoitemf = d("previsaoitemf");
  f.dsdesenho = desenho_->text().toStdString();
  for (const auto& [chave, lw] : lista_)
    for (const ui::ListaCodigos::Item& i : lw->lista().itens) {
      // A group stands in its list by its level code.
      if (chave == "cdgrupo")
        f.listas[chave].push_back(std::to_string(persistence::XRegistro::StrToCode("grupo", i.codigo, "nunivel")));
      else
        f.listas[chave].push_back(i.codigo);
    }
  return f;
}

// Runs the selected node. The order of the steps matters: the pending edit is committed first,
// functions leave before any date is parsed, and the rest depends on valid filters.
void TfrmConsultaPedido::actGerarExecute() {
  QTreeWidgetItem* item = arvore_->currentItem();
  if (!item || !item->parent()) return;
  // A pending edit is taken before the filters are read.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // Logged before the filters are checked, so a run refused for an invalid date is recorded as
  // well.
  app::TControllerMain::LogSiteAction(objectName().toStdString(), item->text(0).toStdString());
  const QString conjunto = item->data(0, kConjunto).toString();
  if (conjunto == "funcao") {
    TControllerConsultaPedido::Executar(item->text(0).toStdString());
    return;
  }
  const FiltroConsultaPedido f = filtro();
  if (conjunto == "dashboard") {
    dashboard();
    return;
  }
  std::int32_t numero = 0;
  // The number passed along here becomes the report code below, so this call must come before the
  // parameters are filled in.
  const std::string sqlwhere = TControllerConsultaPedido::CondicaoDoNo(item->text(0).toStdString(), f, numero);
  const char c = conjunto.toStdString()[0];
  // Reports of kinds F and G need both ends of the emission range; one date alone is refused.
  if ((c == 'F' || c == 'G') && (f.emissaoi.isEmpty() || f.emissaof.isEmpty()))
    throw core::ValidationError("Preencha a data de emissão inicial e final.");
  reports::TParamReport p;
  p.cdreport = numero;
  p.sqlwhere = sqlwhere;
  p.dti = f.emissaoi;
  p.dtf = f.emissaof;
  // Printing goes through a replaceable callable; when none is set, the person gets a message and
  // nothing is printed.
  if (const ExecutorRelatorio& r = executorRelatorio()) r(p);
  else throw core::ValidationError("Impressão não disponível.");
}

// Loads both datasets with the current filters, shows the chart page and redraws the four charts.
// The page remains until another node is selected, when escolher hides it.
void TfrmConsultaPedido::dashboard() {
  const FiltroConsultaPedido f = filtro();
  TControllerConsultaPedido::DashboardStatus(f, status_);
  std::vector<std::pair<std::int64_t, std::string>> statuses;
  TControllerConsultaPedido::DashboardMensal(f, meses_, statuses);
  widgets::setPageVisible(pgc_, pgc_->indexOf(graficos_), true);
  pgc_->setCurrentWidget(graficos_);
  auto chart = [this](const char* nome) { return findChild<QChartView*>(QString::fromUtf8(nome))->chart(); };
  auto porStatus = [this](QChart* c, bool valor) {
    // Old series and axes are taken off first, so a second run does not draw over the first.
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) c->removeAxis(a);
    auto* s = new QBarSeries;
    // Both status charts read the same dataset, so each pass starts again from the first row.
    // Every status becomes its own bar set with a single value, which gives it a separate colour
    // and legend entry.
    for (status_.first(); !status_.eof(); status_.next()) {
      auto* set = new QBarSet(QString::fromStdString(status_.field("nmstpedido").asString()));
      *set << (valor ? status_.field("vltotal").asCurrency().toDouble() : status_.field("qtitem").asDouble());
      s->append(set);
    }
    c->addSeries(s);
    c->createDefaultAxes();
  };
  porStatus(chart("Quantidade por Status"), false);
  porStatus(chart("Valor por Status"), true);
  // Draws one bar set per status, with one value per month. The month names are gathered first,
  // and every later pass walks the rows in the same order, so value n of each set belongs to month
  // n.
  auto mensal = [this, &statuses](QChart* c, const char* prefixo) {
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) c->removeAxis(a);
    auto* s = new QBarSeries;
    QStringList meses;
    for (meses_.first(); !meses_.eof(); meses_.next()) meses << QString::fromStdString(meses_.field("nmmes").asString());
    for (const auto& [cd, nome] : statuses) {
      auto* set = new QBarSet(QString::fromStdString(nome));
      // The columns are named by prefix and status code: status 3 is read from "qt3" for
      // quantities and "vl3" for amounts.
      const std::string campo = prefixo + std::to_string(cd);
      for (meses_.first(); !meses_.eof(); meses_.next())
        *set << (meses_.field(campo).isNull() ? 0.0 : meses_.field(campo).asDouble());
      s->append(set);
    }
    c->addSeries(s);
    auto* eixo = new QBarCategoryAxis;
    eixo->append(meses);
    c->createDefaultAxes();
    c->addAxis(eixo, Qt::AlignBottom);
    s->attachAxis(eixo);
  };
  mensal(chart("Quantidade Mensal por Status"), "qt");
  mensal(chart("Valor Mensal por Status"), "vl");
}

}  // namespace orvane::sales::view
