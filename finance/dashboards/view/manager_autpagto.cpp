/*
 * Builds a financial dashboard window that shows either a grid of one table's records or a bar
 * chart, both driven by a shared filter bar. The mode lives in g_.tbl: a table name means listing,
 * empty means the chart chosen in the filters, and the refresh method branches on it. Filters
 * travel one way, from the widgets into g_, and the statements and charts are then built from g_,
 * so the copy has to come before either. The grid sits on the single query qry_, whose cursor the
 * settlement, printing and opening of records also use. Monthly charts come from a separate
 * controller but end in the same drawing method and chart page.
 */
#include "finance/dashboards/view/manager_autpagto.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cstdio>
#include <map>

#include "finance/dashboards/controller/gerenciador_financeiro.h"
#include "session/classe/abertura.h"
#include "session/classe/controllermain.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/settlements/controller/baixa.h"
#include "finance/bank/settlements/view/baixa.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/numberformat.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/form_registro.h"

namespace orvane::accounting::dashboards::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// Two sections split by the semicolon: the second writes negative amounts with the minus before
// the currency sign.
constexpr const char* kMoeda = "R$ ,0.00;-R$ ,0.00";
// Colours are packed with red in the lowest byte: 255 is 0x0000FF and 16711680 is 0xFF0000. The
// cell style compares row colours with these exact values, so another shade of red or blue gets no
// bold or strike-out.
constexpr unsigned kVermelho = 255;
constexpr unsigned kAzul = 16711680;

widgets::Column colFin(const char* campo, const char* titulo, bool visivel = true) {
  widgets::Column c = ui::view::registro::coluna(campo, titulo, true);
  c.visible = visivel;
  return c;
}
// An amount column: the same mask serves its cells, and the footer shows the total of the column.
widgets::Column somaFin(const char* campo, const char* titulo) {
  widgets::Column c = colFin(campo, titulo);
  c.footer = widgets::Summary::Sum;
  c.mask = kMoeda;
  return c;
}

// An empty date gives an empty text, which dataFin turns back into a default date.
std::string textoDataFin(core::Date d) {
  return d.isEmpty() ? std::string() : core::displayDate(d);
}
// Blank and unreadable texts both come back as a default Date, so a mistyped filter raises no
// error here and the caller cannot tell the two apart.
core::Date dataFin(const QLineEdit* e) {
  core::Date d;
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (!t.empty() && !core::parseDateText(t, d)) return core::Date();
  return d;
}

// Reads one "S"/other flag of the session's company, with one select per call. The column name is
// joined into the statement, since a bind parameter cannot stand for a column, so pass only names
// fixed in the code. Anything but "S" after trimming counts as off, an absent row's blank text
// included.
bool opcaoFin(const char* coluna) {
  return core::trimBlanks(persistence::TGetSQL::getStr(std::string("select ") + coluna +
                                                           " from empresa where cdempresa=:e",
                                                       {{"e", session().cdempresa()}})) == "S";
}

// Gives no colour when the field is absent, null, blank or not a number, so the caller can fall
// through to the next source of colour. The absent case matters because the listings do not share
// one set of fields.
std::optional<unsigned> corDe(const db::Dataset& row, const char* campo) {
  if (!row.hasField(campo)) return std::nullopt;
  const db::Field f = row.field(campo);
  if (f.isNull()) return std::nullopt;
  const std::string t = core::trimBlanks(f.asString());
  if (t.empty()) return std::nullopt;
  // A text that is not an integer must not break the painting of the row, so the parse error
  // becomes "no colour".
  try {
    return static_cast<unsigned>(core::parseInt64(t));
  } catch (...) {
    return std::nullopt;
  }
}

// The table and the code field a double click on a column opens.
std::pair<std::string, std::string> alvoFin(const std::string& tbl, const std::string& campo) {
  // Column names arrive in the case the grid declares them (NUAUTPAGTO), hence the lowering before
  // the comparisons. A double click on the document number opens by its internal code: nuautpagto
  // leads to cdautpagto. Columns without a target give a pair of empty strings, which abrir takes
  // as nothing to open.
  const std::string c = core::lowerAscii(campo);
  if (tbl == "autpagto" && c == "nuautpagto") return {"autpagto", "cdautpagto"};
  if (tbl == "duplicata" && c == "nuduplicata") return {"duplicata", "cdduplicata"};
  if (tbl == "ordcompra" && c == "cdordcompra") return {"ordcompra", "cdordcompra"};
  if (tbl == "pedido" && c == "nupedido") return {"pedido", "cdpedido"};
  if ((tbl == "autpagto" || tbl == "ordcompra") && c == "cdfornecedor") return {"fornecedor", "cdfornecedor"};
  if ((tbl == "duplicata" || tbl == "pedido") && c == "cdcliente") return {"cliente", "cdcliente"};
  return {};
}

}  // namespace

// Builds the whole window once. Many controls are found again by object name from other methods,
// so a name changed here must be changed there too. Data is loaded only when the window is shown.
TfrmManagerAutPagto::TfrmManagerAutPagto(QWidget* owner)
    : RecordFormWindow(owner, "frmmanagerautpagto", "Gerenciador Financeiro") {
  semRegistro();
  qry_ = std::make_unique<db::Query>(session().confire());
  // Kept as a function so that each call reads the server's time anew, instead of freezing the day
  // on which the window was built.
  relogio_ = [] { return core::Date(session().serverTimestamp()); };

  QToolBar* tb = barraRegistro();
  tb->setObjectName("barra");
  QAction* grafico = acao("actgrafico", "Gráfico", [this] { Grafico(); });
  grafico->setCheckable(true);
  tb->addAction(grafico);
  tb->addAction(acao("actAtualizar", "Atualizar", [this] { AtualizarDados(); }, "F5"));
  tb->addAction(acao("actbaixa", "Baixa", [this] { Baixar(); }, "Ctrl+B"));
  // grade_ is still unset here; the lambda captures this and reads the member when triggered, by
  // which time the constructor has assigned it.
  QAction* filtro = acao("actfiltro", "Filtro", [this] {
    grade_->setFilterRowVisible(findChild<QAction*>("actfiltro")->isChecked());
  });
  filtro->setCheckable(true);
  tb->addAction(filtro);
  QAction* agrupar = acao("actviewgroup", "Agrupar", [this] {
    grade_->setGroupBoxVisible(findChild<QAction*>("actviewgroup")->isChecked());
  });
  agrupar->setCheckable(true);
  tb->addAction(agrupar);
  QAction* altura = acao("actalturaautomatica", "Altura Automática", [this] {
    grade_->setAutoRowHeight(findChild<QAction*>("actalturaautomatica")->isChecked());
  });
  altura->setCheckable(true);
  tb->addAction(altura);
  tb->addAction(acao("actexcel", "Excel", [this] { ui::view::ExportarGradeExcel(*grade_); }));
  auto* imprimir = new QMenu(this);
  imprimir->addAction(acao("actimprimirautorizacaopagamento", "500 - Autorização Pagamento",
                           [this] { ImprimirAutorizacao(); }));
  btnimprimir_ = new QToolButton(tb);
  btnimprimir_->setObjectName("btnimprimir");
  btnimprimir_->setText("Imprimir");
  btnimprimir_->setMenu(imprimir);
  btnimprimir_->setPopupMode(QToolButton::MenuButtonPopup);
  // Inside a toolbar, a widget is shown or hidden through the action addWidget returns, not
  // through the widget itself. That action gets its own "_acao" name so that controlesDoModo can
  // find it.
  tb->addWidget(btnimprimir_)->setObjectName("btnimprimir_acao");
  tb->addAction(acao("actfechar", "Fechar", [this] { close(); }, "Ctrl+F4"));

  // The filters, on a bar of their own so both fit a laptop's width.
  auto* filtros = new QToolBar(this);
  filtros->setObjectName("barrafiltros");
  // Names follow a pattern the mode switching depends on: for cbxstatus the label is lblcbxstatus,
  // its action lblcbxstatus_acao, and the combo's action cbxstatus_acao.
  auto rotulo = [&](const char* nome, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), filtros);
    l->setObjectName(nome);
    filtros->addWidget(l)->setObjectName(QString::fromUtf8(nome) + "_acao");
  };
  auto combo = [&](const char* nome, const char* texto, std::initializer_list<const char*> itens, const char* inicial) {
    rotulo((std::string("lbl") + nome).c_str(), texto);
    auto* c = new QComboBox(filtros);
    c->setObjectName(nome);
    for (const char* i : itens) c->addItem(QString::fromUtf8(i));
    // Items and initial choice are set before the signal is connected. Otherwise filling the combo
    // would start a refresh while the grid and the chart do not exist yet.
    c->setCurrentText(QString::fromUtf8(inicial));
    filtros->addWidget(c)->setObjectName(QString::fromUtf8(nome) + "_acao");
    connect(c, &QComboBox::currentTextChanged, this, [this] {
      if (!carregando_) ui::view::acao(this, [this] { AtualizarDados(); });
    });
    return c;
  };
  cbxstatus_ = combo("cbxstatus", "Status", {"Aberta", "Devolvida", "Quitada", "Todos", "Todos+Devolvida"}, "Aberta");
  cbxtpdata_ = combo("cbxtpdata", "Data", {"Vencimento", "Emissão", "Baixa"}, "Vencimento");
  auto data = [&](const char* nome, const char* texto) {
    rotulo((std::string("lbl") + nome).c_str(), texto);
    auto* e = new QLineEdit(filtros);
    e->setObjectName(nome);
    e->setMaximumWidth(90);
    filtros->addWidget(e)->setObjectName(QString::fromUtf8(nome) + "_acao");
    // editingFinished comes on Enter or when the field loses focus, so a half-typed date does not
    // run the query on each key.
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (!carregando_) ui::view::acao(this, [this] { AtualizarDados(); });
    });
    return e;
  };
  edtdtinicio_ = data("edtdtinicio", "Data");
  edtdtfinal_ = data("edtdtfinal", "Até");
  cbxgrafico_ = combo("cbxgrafico", "Grático",
                      {"Despesas", "Receitas", "Receitas X Despesas", "Saldo (Receitas - Despesas)",
                       "Acumulado (Receita - Despesa)"},
                      "Despesas");
  cbxfaixa_ = combo("cbxfaixa", "Faixa", {"Diário", "Mensal"}, "Mensal");
  cbxvalor_ = combo("cbxvalor", "Valor", {"Saldo", "Original"}, "Original");
  auto marca = [&](const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), filtros);
    c->setObjectName(nome);
    filtros->addWidget(c)->setObjectName(QString::fromUtf8(nome) + "_acao");
    connect(c, &QCheckBox::toggled, this, [this] {
      if (!carregando_) ui::view::acao(this, [this] { AtualizarDados(); });
    });
    return c;
  };
  ckbsaldoconta_ = marca("ckbsaldoconta", "Saldo Conta");
  ckbbopedidoordcompra_ = marca("ckbbopedidoordcompra", "Pedido/Ord Com");
  raiz()->addWidget(filtros);

  auto* corpo = new QHBoxLayout;
  nvb_ = new QToolBox(this);
  nvb_->setObjectName("nvb");
  nvb_->setFixedWidth(290);
  auto grupo = [&](const char* nome) {
    auto* pagina = new QToolBar(nvb_);
    pagina->setOrientation(Qt::Vertical);
    pagina->setToolButtonStyle(Qt::ToolButtonTextOnly);
    nvb_->addItem(pagina, QString::fromUtf8(nome));
    return pagina;
  };
  // Call this after the page has its actions: the buttons it widens are created by the toolbar as
  // actions are added. 276 pixels fit within the 290 of the panel.
  auto alinhar = [](QToolBar* pagina) {
    for (QAction* a : pagina->actions())
      if (auto* b = qobject_cast<QToolButton*>(pagina->widgetForAction(a))) {
        b->setFixedWidth(276);
      }
  };
  QToolBar* mov = grupo("Movimentação");
  for (auto [n, t, tbl] : {std::tuple{"actautpagto", "Pagar", "autpagto"}, std::tuple{"actduplicata", "Receber", "duplicata"},
                           std::tuple{"actordcompra", "Ordem Compra", "ordcompra"},
                           std::tuple{"actpedido", "Pedido", "pedido"}}) {
    // The lambda outlives the loop, so it holds its own copy of the table name.
    const std::string tabela = tbl;
    mov->addAction(acao(n, t, [this, tabela] { Listar(tabela); }));
  }
  QToolBar* graficos = grupo("Gráficos");
  int i = 0;
  for (const std::string& item : TControllerGerenciadorFinanceiro::Itens()) {
    // Names are numbered by position, actgraficomensal1 for the first item. As the name is also
    // what acao logs, a new order of the items changes which chart a logged name refers to.
    const std::string nome = "actgraficomensal" + std::to_string(++i);
    graficos->addAction(acao(nome.c_str(), item.c_str(), [this, item] { GraficoMensal(item); }));
  }
  alinhar(mov);
  alinhar(graficos);
  corpo->addWidget(nvb_);

  auto* direita = new QVBoxLayout;
  lbl_ = new QLabel(this);
  lbl_->setObjectName("lblcaption");
  QFont f("Arial");
  f.setPixelSize(17);
  f.setBold(true);
  lbl_->setFont(f);
  direita->addWidget(lbl_);
  // Two pages share this place, the listing and the chart view; the current page is what
  // graficoVisivel tests.
  area_ = new QStackedWidget(this);
  area_->setObjectName("grd");
  // The listing with its navigator: the record counter, "Filtrar" and "Exportar Excel".
  listagem_ = new QWidget(area_);
  listagem_->setObjectName("pnllistagem");
  auto* colunaListagem = new QVBoxLayout(listagem_);
  colunaListagem->setContentsMargins(0, 0, 0, 0);
  grade_ = new widgets::DataGrid(*qry_, listagem_);
  grade_->setObjectName("tbv");
  grade_->setReadOnly(true);
  grade_->setMultiSelect(true);
  colunaListagem->addWidget(grade_, 1);
  QToolBar* navegador = ui::view::Navegador(*grade_, listagem_, "tbvNavigator");
  colunaListagem->addWidget(navegador);
  // The navigator's "Filtrar" and the bar's "Filtro" show one filter row: the bar's
  // button follows what the navigator did.
  if (QAction* filtrar = navegador->findChild<QAction*>("tbvNavigatorfiltrar"))
    connect(filtrar, &QAction::triggered, this, [this] {
      // setChecked does not emit triggered, so the bar's own handler does not run and the two
      // buttons cannot call each other in a loop.
      if (QAction* filtro = findChild<QAction*>("actfiltro")) filtro->setChecked(grade_->filterRowVisible());
    });
  chart_ = new QChart;
  chart_->setTitle("Mensal");
  // Numbers on the axis and the columns as amounts are written here.
  chart_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  chart_->setLocalizeNumbers(true);
  // Both axes are created once and belong to the chart. Removing the series leaves them in place,
  // so desenhar refills and reattaches them instead of making new ones.
  x_ = new QBarCategoryAxis(chart_);
  chart_->addAxis(x_, Qt::AlignBottom);
  y_ = new QValueAxis(chart_);
  y_->setLabelFormat("%.0f");
  chart_->addAxis(y_, Qt::AlignLeft);
  view_ = new QChartView(chart_, area_);
  view_->setObjectName("grf");
  area_->addWidget(listagem_);
  area_->addWidget(view_);
  direita->addWidget(area_, 1);
  corpo->addLayout(direita, 1);
  raiz()->addLayout(corpo, 1);

  // The settlement account's colour wins; a red status strikes the row out, a blue one makes it bold.
  grade_->setCellStyle([this](const db::Dataset& row, const std::string& campo, widgets::RowStyle s) {
    const std::string c = core::lowerAscii(campo);
    // The listing's own code column keeps the style it came with, for example cdordcompra in the
    // purchase orders.
    if (c == "cd" + g_.tbl) return s;
    widgets::RowStyle r = s;
    const bool titulo = g_.tbl == "autpagto" || g_.tbl == "duplicata";
    // Only the two title listings look for an account colour. When there is one, the function
    // returns at once, so the status colour can add neither bold nor strike-out.
    if (titulo)
      if (auto conta = corDe(row, "nucorconta")) {
        r.color = conta;
        r.bold = r.strikeOut = false;
        return r;
      }
    if (auto cor = corDe(row, "nucor")) {
      r.color = cor;
      // Red is both bold and struck out, blue is bold only, and other colours change just the
      // colour.
      r.bold = *cor == kVermelho || *cor == kAzul;
      r.strikeOut = *cor == kVermelho;
    }
    return r;
  });
  connect(grade_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    // The signal brings only the row's bookmark, so the column comes from the view's current
    // index. It is checked against the column list before being used as a position in it.
    const QModelIndex i = grade_->view()->currentIndex();
    if (!i.isValid()) return;
    const auto& cols = grade_->model().columns();
    if (i.column() < 0 || i.column() >= static_cast<int>(cols.size())) return;
    const std::string campo = cols[static_cast<std::size_t>(i.column())].field;
    ui::view::acao(this, [this, campo] { abrir(campo); });
  });
  ui::view::registro::registrarUso(this);
  // Has to come last: it looks controls up by name and reads the chart combo, all of which must
  // exist by now.
  controlesDoModo();
}

// Defined here, where db::Query is a complete type, as destroying qry_ requires.
TfrmManagerAutPagto::~TfrmManagerAutPagto() = default;

// Creates an action owned by the window and named for later lookup by findChild. Each trigger logs
// the name first and then runs f, so if the logging throws, f does not run. A null atalho leaves
// the action without a shortcut.
QAction* TfrmManagerAutPagto::acao(const char* nome, const char* texto, std::function<void()> f, const char* atalho) {
  auto* a = new QAction(QString::fromUtf8(texto), this);
  a->setObjectName(nome);
  if (atalho) a->setShortcut(QKeySequence(QString::fromUtf8(atalho)));
  // Adding the action to the window as well ties its shortcut to the window, whatever toolbar or
  // menu also shows it.
  addAction(a);
  const std::string n = nome;
  connect(a, &QAction::triggered, this, [this, f, n] {
    ui::view::acao(this, [this, f, n] {
      app::TControllerMain::LogSiteAction("frmmanagerautpagto", n);
      f();
    });
  });
  return a;
}

// Each showing resets both dates to the current day and returns to the payables listing, whatever
// was open before. carregando_ mutes the filter handlers while the dates are written, leaving the
// single load to Listar at the end.
void TfrmManagerAutPagto::aoMostrar() {
  // The dates are the server's day each time the screen is shown.
  carregando_ = true;
  const core::Date hoje = relogio_();
  edtdtinicio_->setText(QString::fromStdString(textoDataFin(hoje)));
  edtdtfinal_->setText(QString::fromStdString(textoDataFin(hoje)));
  carregando_ = false;
  // The company's options are read on the first showing only, so a change in them is seen by a
  // newly created window. Orders and purchase orders each need two options set; when the first is
  // off, the second is not queried.
  if (!mostrado_) {
    mostrado_ = true;
    findChild<QAction*>("actpedido")->setVisible(opcaoFin("bopedido") && opcaoFin("bogerenciadorfinanceiropedido"));
    findChild<QAction*>("actordcompra")
        ->setVisible(opcaoFin("boordcompra") && opcaoFin("bogerenciadorfinanceiroordcompr"));
  }
  Listar("autpagto");
}

// Tests the page on screen, not g_.tbl: a monthly chart opened over a listing is visible here
// while g_.tbl still names that listing.
bool TfrmManagerAutPagto::graficoVisivel() const { return area_->currentWidget() == view_; }

// Derives the visibility of the controls from g_.tbl, so set that field before calling. A name
// that is not found is skipped without an error.
void TfrmManagerAutPagto::controlesDoModo() {
  const bool listagem = !g_.tbl.empty();
  auto mostrar = [this](const char* nome, bool v) {
    if (auto* a = findChild<QAction*>(QString::fromUtf8(nome))) a->setVisible(v);
  };
  for (const char* n : {"actfiltro", "actviewgroup", "cbxstatus_acao", "lblcbxstatus_acao"}) mostrar(n, listagem);
  // Only payables and receivables can be settled, and only payables have a printed authorization.
  mostrar("actbaixa", g_.tbl == "autpagto" || g_.tbl == "duplicata");
  mostrar("actimprimirautorizacaopagamento", g_.tbl == "autpagto");
  mostrar("btnimprimir_acao", g_.tbl == "autpagto");
  for (const char* n : {"cbxgrafico_acao", "lblcbxgrafico_acao", "cbxfaixa_acao", "lblcbxfaixa_acao", "cbxvalor_acao",
                        "lblcbxvalor_acao", "ckbbopedidoordcompra_acao"})
    mostrar(n, !listagem);
  // The text must equal the combo's item exactly. The same literal is compared in CopiarFiltros
  // and AtualizarGrafico, so change them together.
  mostrar("ckbsaldoconta_acao", !listagem && cbxgrafico_->currentText() == "Acumulado (Receita - Despesa)");
  // A click on the checkable action has already flipped it, so clicking it again in chart mode
  // would leave it off; this puts the check back in line with the mode. It does not emit
  // triggered, so Grafico is not run a second time.
  findChild<QAction*>("actgrafico")->setChecked(!listagem);
}

// Takes a snapshot of the filter widgets. Call it before building SQL or a chart, or the previous
// filters are used.
void TfrmManagerAutPagto::CopiarFiltros() {
  g_.tpdata = cbxtpdata_->currentText().toStdString();
  g_.dti = dataFin(edtdtinicio_);
  g_.dtf = dataFin(edtdtfinal_);
  g_.tpgrafico = cbxgrafico_->currentText().toStdString();
  g_.tpfaixa = cbxfaixa_->currentText().toStdString();
  g_.tpvalor = cbxvalor_->currentText().toStdString();
  g_.status = cbxstatus_->currentText().toStdString();
  g_.bosaldoconta = ckbsaldoconta_->isChecked() ? "S" : "N";
  g_.bopedidoordcompra = ckbbopedidoordcompra_->isChecked() ? "S" : "N";
  // Repeated from controlesDoModo because picking another chart in the combo refreshes the data
  // without going through that method.
  if (auto* a = findChild<QAction*>("ckbsaldoconta_acao"))
    a->setVisible(g_.tbl.empty() && g_.tpgrafico == "Acumulado (Receita - Despesa)");
}

// Rebuilds the grid's columns for the current table, with the option columns shown or hidden by
// company. The parent cost centre needs the cost centre option as well: with bocntcusto off it
// stays hidden whatever its own option says.
void TfrmManagerAutPagto::colunas() {
  const bool plconta = opcaoFin("boplconta"), cntcusto = opcaoFin("bocntcusto");
  const bool pai = cntcusto && opcaoFin("bocntcustopaigerenciador");
  std::vector<widgets::Column> c;
  if (g_.tbl == "autpagto" || g_.tbl == "duplicata") {
    const bool pagar = g_.tbl == "autpagto";
    c = {pagar ? colFin("NUAUTPAGTO", "Contas a Pagar") : colFin("NUDUPLICATA", "Contas a Receber"),
         colFin("DTEMISSAO", "Emissão"),
         colFin("DTPRORROGACAO", "Vencimento"),
         pagar ? colFin("CDFORNECEDOR", "Cód Fornecedor") : colFin("CDCLIENTE", "Cód Cliente"),
         colFin("NUCNPJCPF", "Documento"),
         colFin("RZSOCIAL", pagar ? "Fornecedor" : "Cliente"),
         colFin("NMCONTA", "Conta da baixa"),
         colFin("DSHISTORICO", "Histórico"),
         colFin("NMTPCOBRANCA", pagar ? "Tipo de Cobrança" : "Tipo Cobrança"),
         colFin("NMTPAG", "Tipo Pagamento"),
         colFin("NMCNTCUSTOPAI", "Centro Custo Pai", pai),
         colFin("NMCNTCUSTO", "Centro Custo", cntcusto),
         colFin("NMPLCONTA", "Plano Contas", plconta),
         colFin("DTBAIXA", "Dt Baixa"),
         pagar ? somaFin("VLAUTPAGTO", "Valor") : somaFin("VLDUPLICATA", "Valor"),
         somaFin("VLSALDO", "Saldo"),
         somaFin("VLBAIXA", "Baixa"),
         colFin("PRMULTA", "% Multa"),
         somaFin("VLMULTA", "Multa"),
         colFin("PRMORADIARIA", "% Mora"),
         somaFin("VLJUROS", "Juros"),
         somaFin("VLDESCONTO", "Desconto"),
         somaFin("VLDEVOLUCAO", "Devolução"),
         somaFin("VLABATIMENTO", "Abatimento")};
    // The fields that only one side has go after the common ones. Those built with false stay off
    // screen; the cell style and the settlement read such values from the query row, not from the
    // grid.
    if (pagar) {
      for (auto col : {somaFin("VLTAXA", "Taxa"), somaFin("VLTARIFA", "Tarifa"), somaFin("VLRECEBIDO", "Recebido"),
                       colFin("NMSTAUTPAGTO", "Status"), colFin("NMUSUARIO", "Aprovado por"),
                       colFin("TSAPROVACAO", "Aprovado em"), colFin("NUCOR", "NUCOR", false),
                       colFin("NUCORCONTA", "NUCORCONTA", false), colFin("CDAUTPAGTO", "CDAUTPAGTO", false)})
        c.push_back(col);
    } else {
      for (auto col : {somaFin("VLJUROSANTECIPACAO", "Juros Antecipação"), somaFin("VLRECEBIDO", "Recebido"),
                       colFin("NMSTDUPLICATA", "Status"), somaFin("VLTARIFA", "Tarifa"), colFin("NUCOR", "NUCOR", false),
                       colFin("NUCORCONTA", "NUCORCONTA", false), colFin("CDDUPLICATA", "CDDUPLICATA", false),
                       colFin("NUCHAVENFE55", "NUCHAVENFE55", false), colFin("NUCHAVENFE57", "NUCHAVENFE57", false),
                       colFin("NUDOCFISCALICMS", "NUDOCFISCALICMS", false), colFin("CDSAIDA", "CDSAIDA", false),
                       colFin("CDCTE", "CDCTE", false)})
        c.push_back(col);
    }
  } else if (g_.tbl == "ordcompra") {
    c = {colFin("CDORDCOMPRA", "Ordem Compra"),       colFin("DTEMISSAO", "Emissão"),
         colFin("DTPRORROGACAO", "Vencimento"),       colFin("CDFORNECEDOR", "Cód Fornecedor"),
         colFin("NUCNPJCPF", "Documento"),            colFin("RZSOCIAL", "Fornecedor"),
         somaFin("VLORDCOMPRAAUTPAGTO", "Valor"),     colFin("NMSTORDCOMPRA", "Status"),
         colFin("NUCOR", "NUCOR", false)};
  } else {
    // Reached for any table not handled above; of the four the menu offers, that is pedido.
    c = {colFin("NUPEDIDO", "Pedido"),          colFin("DTEMISSAO", "Emissão"),  colFin("DTPRORROGACAO", "Vencimento"),
         colFin("CDCLIENTE", "Cód Cliente"),    colFin("NUCNPJCPF", "Documento"), colFin("RZSOCIAL", "Cliente"),
         colFin("NMTPAG", "Tipo Pagamento"),    somaFin("VLPEDIDOTPAG", "Valor"), colFin("NMSTPEDIDO", "Status"),
         colFin("CDPEDIDO", "CDPEDIDO", false), colFin("NUCOR", "NUCOR", false)};
  }
  // Widths for what the columns show, so a laptop's screen holds the first ones.
  for (widgets::Column& col : c) {
    const std::string f = core::lowerAscii(col.field);
    // The first match wins, so the full names stand before the two-letter prefixes. RZSOCIAL gets
    // 220, NMPLCONTA 150, VLSALDO 95, PRMULTA 60, and CDFORNECEDOR, which matches nothing, 115.
    col.width = f == "rzsocial" || f == "dshistorico" ? 220
                : f == "nucnpjcpf"                    ? 120
                : f.rfind("nm", 0) == 0              ? 150
                : f.rfind("vl", 0) == 0              ? 95
                : f.rfind("pr", 0) == 0              ? 60
                : f.rfind("dt", 0) == 0              ? 90
                                                     : 115;
  }
  // The list is moved away here, so every change to the columns has to be made above this line.
  grade_->setColumns(std::move(c));
  grade_->setFooterVisible(true);
  // Each user's layout of each listing.
  static ui::TControllerCxGrid layouts;
  // The key joins user, form and listing, such as "tbvautpagto", so the four listings keep
  // separate layouts. The store is passed by address and is static, which keeps it alive after
  // this call. Restoring comes after setColumns so that the saved layout meets the new columns.
  grade_->setLayoutStore(&layouts, widgets::LayoutKey{session().cdusuario(), "frmmanagerautpagto", "tbv" + g_.tbl});
  grade_->restoreLayout();
}

// g_.tbl is set before the two calls that read it. The page is switched last, so if the query
// throws, the previous page stays on screen.
void TfrmManagerAutPagto::Listar(const std::string& tbl) {
  lbl_->setText(QString::fromStdString(session().tabelas().nmexibe(tbl)));
  g_.tbl = tbl;
  controlesDoModo();
  AtualizarDados();
  area_->setCurrentWidget(listagem_);
}

// Clearing g_.tbl is what enters chart mode: from then on AtualizarDados redraws the chart too.
// The query is closed, which makes the methods that work on selected rows find nothing.
void TfrmManagerAutPagto::Grafico() {
  g_.tbl.clear();
  controlesDoModo();
  CopiarFiltros();
  qry_->close();
  AtualizarGrafico();
}

// The common path for F5, the filter controls and a finished settlement. The query is closed
// before its statement is replaced, and the columns are set once it is open again.
void TfrmManagerAutPagto::AtualizarDados() {
  CopiarFiltros();
  qry_->close();
  if (!g_.tbl.empty()) {
    g_.SqlListagem().aplicar(*qry_);
    qry_->open();
    colunas();
  } else {
    AtualizarGrafico();
  }
}

// Draws one group of bars per label. estilos is indexed by the position of the series without a
// check, so it needs an entry for each one, empty for no style; each series should carry one value
// per label, in the same order.
void TfrmManagerAutPagto::desenhar(const std::vector<std::string>& rotulos,
                                   const std::vector<std::pair<std::string, std::vector<double>>>& series,
                                   const std::vector<std::string>& estilos, const std::string& titulo) {
  // This also deletes the old series with their bar sets. The new ones pass to the chart through
  // append and addSeries, so nothing is freed by hand.
  chart_->removeAllSeries();
  auto* colunas = new QBarSeries;
  colunas->setLabelsVisible(true);
  colunas->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
  // Every digit of an amount up to the billions: the six digits by default
  // write a million as 1,23524e+06.
  colunas->setLabelsPrecision(15);
  // Starting both from zero keeps the base line in the range even when the values are all positive
  // or all negative.
  double maximo = 0, minimo = 0;
  for (std::size_t i = 0; i < series.size(); ++i) {
    auto* s = new QBarSet(QString::fromStdString(series[i].first));
    for (double v : series[i].second) {
      *s << v;
      maximo = std::max(maximo, v);
      minimo = std::min(minimo, v);
    }
    // A series with neither style keeps the colour the chart's theme gives it.
    if (estilos[i] == "Despesa") s->setColor(QColor(255, 140, 0));
    if (estilos[i] == "Receita") s->setColor(QColor(135, 206, 235));
    colunas->append(s);
  }
  // The series must be in the chart before an axis can be attached to it.
  chart_->addSeries(colunas);
  // The same two axes for every chart: the buckets and the values.
  x_->clear();
  // Categories on this axis must be unique; month labels meet that by carrying the year, as in
  // JAN/2024 and JAN/2025.
  for (const std::string& r : rotulos) x_->append(QString::fromStdString(r));
  colunas->attachAxis(x_);
  // Leaves a tenth of room beyond the extremes: values from -200 to 1000 give -220 to 1100. With
  // nothing above zero the top is 1, so a chart of zeros still has a range with height.
  // applyNiceNumbers then adjusts the limits to round figures.
  y_->setRange(minimo < 0 ? minimo * 1.1 : 0, maximo > 0 ? maximo * 1.1 : 1);
  y_->applyNiceNumbers();
  colunas->attachAxis(y_);
  chart_->setTitle(QString::fromStdString(titulo));
  area_->setCurrentWidget(view_);
}

// Computes the buckets from the filters already copied into g_, then picks the series the chosen
// chart needs.
void TfrmManagerAutPagto::AtualizarGrafico() {
  g_.SetDataSet();
  const std::string& k = g_.tpgrafico;
  std::vector<std::string> rotulos;
  std::vector<double> despesa, receita, valor;
  for (const Faixa& f : g_.c) {
    rotulos.push_back(f.rotulo);
    // A bucket without an amount is drawn as zero, which keeps the three lists as long as the
    // labels.
    despesa.push_back(f.vldespesa.value_or(core::Currency()).toDouble());
    receita.push_back(f.vlreceita.value_or(core::Currency()).toDouble());
    valor.push_back(f.valor.value_or(core::Currency()).toDouble());
  }
  std::vector<std::pair<std::string, std::vector<double>>> series;
  std::vector<std::string> estilos;
  // "Receitas X Despesas" satisfies this test and the next, so it gets both series, expenses
  // first.
  if (k == "Despesas" || k == "Receitas X Despesas") {
    series.push_back({"Despesa", despesa});
    estilos.push_back("Despesa");
  }
  if (k == "Receitas" || k == "Receitas X Despesas") {
    series.push_back({"Receita", receita});
    estilos.push_back("Receita");
  }
  if (k == "Saldo (Receitas - Despesas)" || k == "Acumulado (Receita - Despesa)") {
    series.push_back({"Valor", valor});
    // The empty style keeps estilos aligned with series, as desenhar requires.
    estilos.push_back("");
  }
  std::string titulo = k;
  // The account balance is added to the title only when its box is ticked and the chart is the
  // accumulated one.
  if (k == "Acumulado (Receita - Despesa)" && g_.bosaldoconta == "S")
    titulo += " - Saldo de Conta R$ " + widgets::formatMask("###,###,##0.00", g_.vlsaldoconta);
  lbl_->setText(QString::fromUtf8("Gráfico\\") + QString::fromStdString(k));
  x_->setTitleText("Dia");
  desenhar(rotulos, series, estilos, titulo);
}

// Draws one of the fixed monthly charts for the period in the filters. The controller first builds
// the definition, then fills one row per month, and the rows are turned here into one list of
// values per series.
void TfrmManagerAutPagto::GraficoMensal(const std::string& item) {
  CopiarFiltros();
  // CopiarFiltros may just have shown this box, which has no effect on these charts.
  if (auto* a = findChild<QAction*>("ckbsaldoconta_acao")) a->setVisible(false);
  // The per-customer and per-supplier charts step a progress per entity.
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress(item, 1);
  // The namespace is needed: inside this class the plain name GraficoMensal means the method, not
  // the struct.
  const dashboards::GraficoMensal gm =
      TControllerGerenciadorFinanceiro::Montar(item, g_.dti, g_.dtf, [&] { progresso->step(0, item); });
  // Only Montar steps the progress, so it is closed before the series' statements run.
  progresso.reset();
  const std::vector<LinhaMensal> linhas = TControllerGerenciadorFinanceiro::Preencher(gm, g_.dti, g_.dtf);
  std::vector<std::string> rotulos, estilos;
  for (const LinhaMensal& l : linhas) rotulos.push_back(l.data);
  std::vector<std::pair<std::string, std::vector<double>>> series;
  for (const SerieGrafico& s : gm.series) {
    std::vector<double> v;
    for (const LinhaMensal& l : linhas) {
      auto it = l.valores.find(s.fieldname);
      // A month without a value for the field counts as zero, so each series stays as long as the
      // month labels.
      v.push_back(it == l.valores.end() ? 0.0 : it->second.toDouble());
    }
    series.push_back({s.caption, v});
    estilos.push_back(s.estilo);
  }
  lbl_->setText(QString::fromUtf8("Gráfico\\") + QString::fromStdString(item));
  x_->setTitleText(QString::fromUtf8("Mês"));
  desenhar(rotulos, series, estilos, item);
}

// Returns the codes of the marked rows, or that of the current row when none is marked: with the
// cursor on code 42 and no marks, the result is {42}. A closed or empty query gives an empty list.
// Although const, it moves the cursor of the shared query and puts it back.
std::vector<std::int32_t> TfrmManagerAutPagto::codigosSelecionados() const {
  std::vector<std::int32_t> r;
  const std::string campo = "cd" + g_.tbl;
  if (!qry_->active() || qry_->isEmpty() || !qry_->hasField(campo)) return r;
  const db::Bookmark atual = qry_->bookmark();
  for (db::Bookmark b : grade_->selectedBookmarks())
    if (qry_->gotoBookmark(b)) r.push_back(static_cast<std::int32_t>(qry_->field(campo).asInt64()));
  qry_->gotoBookmark(atual);
  // Has to follow the return to the saved bookmark, because it reads whichever row is current.
  if (r.empty()) r.push_back(static_cast<std::int32_t>(qry_->field(campo).asInt64()));
  return r;
}

// Settles the marked titles, or the current one. The rows are checked and copied into plain
// structures first, and the settlement screen is called only once all of them have passed.
void TfrmManagerAutPagto::Baixar() {
  if (g_.tbl != "autpagto" && g_.tbl != "duplicata") return;
  if (!qry_->active() || qry_->isEmpty()) return;
  const std::string campo = "cd" + g_.tbl;
  // Read before the loop moves the cursor, so it remains the row the user was on. The check for
  // advances looks at this title only, not at the other marked ones.
  const std::int32_t foco = static_cast<std::int32_t>(qry_->field(campo).asInt64());
  // An advance of the customer or supplier may settle the title instead.
  if (g_.tbl == "autpagto" ? finance::TModelAdntfornecedor::check_adnt_fornecedor(foco)
                           : finance::TModelAdntCliente::check_adnt_cliente(foco))
    return;
  const db::Bookmark atual = qry_->bookmark();
  std::vector<finance::TituloSelecionado> selecao;
  std::vector<db::Bookmark> marcas = grade_->selectedBookmarks();
  if (marcas.empty()) marcas.push_back(atual);
  for (db::Bookmark b : marcas) {
    // A mark whose row can no longer be reached is left out of the selection.
    if (!qry_->gotoBookmark(b)) continue;
    // Reads from the row the cursor is on at the moment of the call, not from the row current when
    // the lambda was made.
    auto texto = [this](const char* c) { return core::trimBlanks(qry_->field(c).asString()); };
    if (g_.tbl == "duplicata") {
      const std::string st = texto("NMSTDUPLICATA");
      // These checks apply to receivables only. One row that fails stops the whole operation, even
      // if earlier rows passed, as selecao is discarded with the exception.
      if (st != "ABERTA" && st != "PARCIAL") {
        // The cursor goes back before the throw, so the grid does not stay on a row the loop had
        // reached.
        qry_->gotoBookmark(atual);
        throw core::ValidationError("Não é possível baixar.\rSelecione somente documentos abertos ou parciais.");
      }
      // All conditions must hold: a CDSAIDA other than null and zero, document type 55, and a
      // blank NUCHAVENFE55. A title with no CDSAIDA, or of another type, passes.
      if (!qry_->field("CDSAIDA").isNull() && qry_->field("CDSAIDA").asInt64() != 0 &&
          texto("NUDOCFISCALICMS") == "55" && texto("NUCHAVENFE55").empty()) {
        qry_->gotoBookmark(atual);
        throw core::ValidationError("Não é possível baixar contas a receber (" + texto("NUDUPLICATA") +
                                    ") de uma nota fiscal eletrônica que não tenha sido enviada.");
      }
      // The same idea for the CTE, decided by its code and its key alone, with no test of the
      // document type.
      if (!qry_->field("CDCTE").isNull() && qry_->field("CDCTE").asInt64() != 0 && texto("NUCHAVENFE57").empty()) {
        qry_->gotoBookmark(atual);
        throw core::ValidationError("Não é possível baixar o contas a receber (" + texto("NUDUPLICATA") +
                                    ") de um CTE que não tenha sido enviado.");
      }
    }
    finance::TituloSelecionado t;
    const bool pagar = g_.tbl == "autpagto";
    t.nudocumento = texto(pagar ? "NUAUTPAGTO" : "NUDUPLICATA");
    // Null fields become zero or an empty date here, so the settlement receives plain values and
    // has no nulls to handle.
    t.cdpessoa = qry_->field(pagar ? "CDFORNECEDOR" : "CDCLIENTE").isNull()
                     ? 0
                     : qry_->field(pagar ? "CDFORNECEDOR" : "CDCLIENTE").asInt64();
    t.cddocumento = static_cast<std::int32_t>(qry_->field(campo).asInt64());
    auto moeda = [this](const char* c) { return qry_->field(c).isNull() ? core::Currency() : qry_->field(c).asCurrency(); };
    t.vlface = moeda(pagar ? "VLAUTPAGTO" : "VLDUPLICATA");
    t.vlsaldo = moeda("VLSALDO");
    t.dtprorrogacao = qry_->field("DTPRORROGACAO").isNull() ? core::Date() : qry_->field("DTPRORROGACAO").asDate();
    t.prmoradiaria = qry_->field("PRMORADIARIA").isNull() ? 0 : qry_->field("PRMORADIARIA").asDouble();
    t.prmulta = qry_->field("PRMULTA").isNull() ? 0 : qry_->field("PRMULTA").asDouble();
    selecao.push_back(t);
  }
  qry_->gotoBookmark(atual);
  // The list goes only with two or more titles; otherwise a null pointer is passed beside foco.
  // selecao is local, so its address is good only during this call. The listing is reloaded when
  // the call returns true.
  if (finance::view::Tfrmbaixa::BaixarDocumento(g_.tbl, foco, selecao.size() > 1 ? &selecao : nullptr))
    AtualizarDados();
}

// Builds the report's filter from the selection. With no marks and the cursor on 42 it gives
// "where cdautpagto=42"; with 7 and 9 marked, "where cdautpagto in (7,9)". The codes are integers,
// so they need no quoting. An empty text means there is no row to print.
std::string TfrmManagerAutPagto::WhereAutorizacaoPagamento() const {
  const std::vector<std::int32_t> cds = codigosSelecionados();
  if (cds.empty()) return {};
  if (grade_->selectedBookmarks().empty()) return "where cdautpagto=" + std::to_string(cds.front());
  std::vector<std::string> t;
  for (std::int32_t c : cds) t.push_back(std::to_string(c));
  return "where cdautpagto in (" + core::join(t, ",") + ")";
}

void TfrmManagerAutPagto::ImprimirAutorizacao() {
  if (g_.tbl != "autpagto") return;
  const std::string w = WhereAutorizacaoPagamento();
  // Without a row there is no filter to hand over, so the report is not called.
  if (w.empty()) return;
  reports::TfrmPrint::print(500, w);
}

// Opens the record behind the clicked column, using the key in the current row: NUDUPLICATA opens
// the receivable by its CDDUPLICATA, while a column such as DTEMISSAO does nothing. The key field
// may be missing from the query or null, and both cases end quietly.
void TfrmManagerAutPagto::abrir(const std::string& campo) {
  const auto [tabela, chave] = alvoFin(g_.tbl, campo);
  if (tabela.empty() || !qry_->active() || qry_->isEmpty() || !qry_->hasField(chave) || qry_->field(chave).isNull())
    return;
  // The record opens inside the application's main window; when this form's top-level window is of
  // another type, the cast gives null and nothing opens.
  if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
    app::Abrirformulario(*j, tabela, qry_->field(chave).asInt64());
}

}  // namespace orvane::accounting::dashboards::view
