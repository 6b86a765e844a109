/*
 * Builds the search window for orders and offers two modal entry points: one chooses an order, the
 * other collects items from orders of one customer. The constructor lays out criteria, grids and
 * menus around a model that owns the datasets. LerCriterios copies the edits into that model for a
 * search, and the grids then show its query, items and collected list. Printing, extra reports and
 * status changes come through functions registered from outside and kept in static holders. The
 * window is a shared instance, so an entry point must set the customer edit, view and collected
 * list before showing it.
 */
#include "ui/search/view/localizar_pedido.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/widgetsurface.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/frm.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using VisaoPedido = TLocalizarPedido::Visao;

namespace {

// The holder is a function-local static, built on first call, so another unit can register a
// handler during its own static initialisation. It returns a reference because the registration
// function assigns through it. Until then it holds an empty function, which tests false.
std::function<bool(std::int64_t, std::int64_t)>& statusPedido() {
  static std::function<bool(std::int64_t, std::int64_t)> f;
  return f;
}

// The arguments are report code, order code and whether to preview. A false result ends the print
// run in imprimir, so a handler must return true for the remaining selected orders to follow.
std::function<bool(std::int32_t, std::int64_t, bool)>& impressaoPedido() {
  static std::function<bool(std::int32_t, std::int64_t, bool)> f;
  return f;
}

// Called from the form's constructor with the "Imprimir" menu and the form itself, so that entries
// can be added to the menu with the form as context.
std::function<void(QMenu*, QWidget*)>& relatoriosPedido() {
  static std::function<void(QMenu*, QWidget*)> f;
  return f;
}

widgets::Column col(const char* campo, const char* titulo, const char* banda = "") {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.band = banda;
  return c;
}

// A null quantity counts as 0, so an item with nothing recorded as served compares like one with 0
// served.
double quantidade(const db::Dataset& d, const char* c) { return d.field(c).isNull() ? 0 : d.field(c).asDouble(); }

// "Atendida": bold blue when all was served, bold green when part was.
widgets::RowStyle atendida(const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
  if (campo != "qtatendida") return s;
  const double at = quantidade(d, "qtatendida");
  // With 10 ordered, 10 or more served gives blue, 4 served gives green and 0 leaves the style as
  // it came. The full case is tested first, since a fully served item is also above 0. An item
  // with 0 ordered and 0 served meets the first test too.
  if (at >= quantidade(d, "qtitem")) {
    s.bold = true;
    s.color = 0xFF0000u;
  } else if (at > 0) {
    s.bold = true;
    s.color = 0x008000u;
  }
  return s;
}

// An order type with that switch on exists.
bool existeTipo(const char* flag) {
  // The flag is joined into the SQL text as a column name, which cannot be a bound parameter, so
  // callers must pass a fixed column name of tppedido. Without a session the && stops before the
  // query and the answer is false.
  return persistence::hasSession() &&
         persistence::TGetSQL::getInt(std::string("select count(*) from tppedido where cdempresa=:e and ") + flag +
                                          "='S'",
                                      {{"e", persistence::session().cdempresa()}}) > 0;
}

// "Status", "Logística" and "Qtd Aberto" of the stock views.
widgets::RowStyle estiloCelula(const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
  // Colours are written blue-green-red, with red in the lowest byte: 0x0000FF is red and 0xFF0000
  // is blue. A value copied from an HTML colour would swap the two.
  constexpr unsigned vermelho = 0x0000FFu, azul = 0xFF0000u, verde = 0x008000u;
  // The hasField tests matter because the style is asked for by column name, and reading a field
  // the open dataset lacks must be avoided. The cell turns bold for whatever text it holds; only
  // the known texts change its colour, and "ATENDIDO" does so in "status" alone.
  if ((campo == "status" || campo == "stlogistica") && d.hasField(campo)) {
    const std::string t = d.field(campo).asString();
    s.bold = true;
    if (t == "NÃO DISPONÍVEL") s.color = vermelho;
    else if (t == "DISPONÍVEL") s.color = verde;
    else if (t == "ATENDIDO" && campo == "status") s.color = azul;
  } else if (campo == "qtaberto" && d.hasField("qtaberto") && d.hasField("qtestoque")) {
    const db::Field a = d.field("qtaberto"), e = d.field("qtestoque");
    // Green means the open quantity can be met from stock: 5 open with 8 in stock is marked, 8
    // open with 5 is not. A null or zero on either side leaves the cell plain, so an order with
    // nothing open is not highlighted.
    if (!a.isNull() && !e.isNull() && a.asDouble() != 0 && e.asDouble() != 0 && a.asDouble() <= e.asDouble()) {
      s.bold = true;
      s.color = verde;
    }
  }
  return s;
}

// Reads a switch of the session's company. Only the exact value "S" counts as on; with no session
// the answer is false. As in existeTipo, the flag is a column name placed in the SQL text.
bool empresa(const char* flag) {
  return persistence::hasSession() &&
         persistence::TGetSQL::getStr(std::string("select ") + flag + " from empresa where cdempresa=:e",
                                      {{"e", persistence::session().cdempresa()}}) == "S";
}

// Blank text and text that does not parse as a number both give 0, so a half-typed code never
// throws out of LerCriterios. The caller cannot tell the two cases apart.
std::int64_t codigo(const QLineEdit* e) {
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (t.empty()) return 0;
  try {
    return core::parseInt64(t);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// imprimir looks the function up at each print, so registering it after the window exists still
// takes effect.
void registrarImpressaoPedido(std::function<bool(std::int32_t, std::int64_t, bool)> imprimir) {
  impressaoPedido() = std::move(imprimir);
}

// The function is consulted only while the window is being built, so it must be registered before
// the first instance is created. A later registration does not add entries to an existing menu.
void registrarRelatoriosPedido(std::function<void(QMenu*, QWidget*)> adicionar) {
  relatoriosPedido() = std::move(adicionar);
}

// The model keeps its own copy of the handler, taken in the constructor. A window that already
// exists is therefore updated here, which makes the order of registration and creation irrelevant.
void registrarStatusPedido(std::function<bool(std::int64_t, std::int64_t)> setStatus) {
  statusPedido() = std::move(setStatus);
  if (TfrmLocalizarPedido* f = TfrmLocalizarBase::InstanciaAtual<TfrmLocalizarPedido>())
    f->modeloPedido().setStatus = statusPedido();
}

// Delegates to the private constructor so that the model exists before the base class, which needs
// a reference to it. A session must be open, because its connection is passed to the model.
TfrmLocalizarPedido::TfrmLocalizarPedido(QWidget* parent)
    : TfrmLocalizarPedido(std::make_unique<TLocalizarPedido>(persistence::session().confire()), parent) {}

// The base is initialised first and takes a reference to the model; modelo_ then takes ownership.
// Moving the unique_ptr does not move the object it points to, so the reference held by the base
// stays valid.
TfrmLocalizarPedido::TfrmLocalizarPedido(std::unique_ptr<TLocalizarPedido> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Pedido"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarPedido");
  resize(1100, 760);
  modelo_->setStatus = statusPedido();
  modelo_->PresetRepresentante();
  const bool ordproducao = empresa("boordproducao");
  cliente_ = AdicionarCodigo("Cliente", "cliente");
  AdicionarLookup("Tipo", "cdtppedido", "nmtppedido");
  AdicionarLookup("Cond. Pagto", "cdcondpagto", "nmcondpagto");
  AdicionarLookup("Status", "cdstpedido", "nmstpedido");
  AdicionarLookup("Tp Cob", "cdtpcobranca", "nmtpcobranca");
  AdicionarLookup("Tp Pagt", "cdtpag", "nmtpag");
  orcamento_ = AdicionarCodigoConferido(QString::fromUtf8("Orçamento"), "orcamento", "Orçamento");
  const bool comOrcamento = empresa("boorcamento");

  // The other criteria on tabs below.
  auto* abas = new QTabWidget(painelCriterios()->parentWidget());
  abas->setObjectName("pgccriterios");
  // rowCount() is the first free row below the standard criteria, and the column span of -1
  // stretches the tabs to the right edge of the grid.
  painelCriterios()->addWidget(abas, painelCriterios()->rowCount(), 0, 1, -1);
  auto aba = [abas](const char* titulo) {
    auto* w = new QWidget(abas);
    auto* g = new QGridLayout(w);
    abas->addTab(w, QString::fromUtf8(titulo));
    return g;
  };
  const std::string taxa = " ,0.00;- ,0.00";
  QGridLayout* datas = aba("Datas");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {datas, 0, 0});
  AdicionarPeriodo("Entrega", "dtprventrega", {datas, 1, 0});
  AdicionarPeriodo("Fechamento", "dtfechamento", {datas, 2, 0});
  QGridLayout* produto = aba("Produto");
  produto_ = AdicionarCodigo("Produto", "produto", {produto, 0, 0});
  AdicionarLookup("Grupo", "cdgrupo", "nmgrupo", {produto, 1, 0});
  QGridLayout* icms = aba("ICMS");
  AdicionarFaixaValor("Aliquota", "alicms", {icms, 0, 0}, {}, taxa);
  AdicionarFaixaValor("Valor", "vlicms", {icms, 1, 0});
  QGridLayout* ipi = aba("IPI");
  AdicionarFaixaValor("Aliquota", "alipi", {ipi, 0, 0}, {}, taxa);
  AdicionarFaixaValor("Valor", "vlipi", {ipi, 1, 0});
  QGridLayout* valores = aba("Valores");
  AdicionarFaixaValor("Produto", "vlproduto", {valores, 0, 0});
  AdicionarFaixaValor("Total", "vltotal", {valores, 1, 0});
  AdicionarFaixaValor("Frete", "vlfrete", {valores, 2, 0});
  AdicionarFaixaValor("Desconto", "vldesconto", {valores, 3, 0});
  QGridLayout* outros = aba("Outros");
  // Two columns of criteria, filled row by row.
  int n = 0;
  auto lugar = [&n, outros]() {
    // Criteria start at grid column 0 or 3: the first call gives row 0 column 0, the second row 0
    // column 3, the third row 1 column 0. The order of the calls below is therefore the order on
    // screen.
    const LugarCriterio l{outros, n / 2, (n % 2) * 3};
    ++n;
    return l;
  };
  // The place is taken only when the criterion is created, so without a representative choice the
  // following criteria move up and leave no gap.
  if (modelo_->representanteFixo == 0 && empresa("borepresentante"))
    AdicionarLookup("Representante", "cdrepresentante", "nmrepresentante", lugar());
  desenho_ = AdicionarTexto("Desenho", "edtdsdesenho", lugar());
  ordcompra_ = AdicionarTexto("Ord Compra", "edtnucotacao", lugar());
  ordproducao_ = AdicionarCodigoConferido(QString::fromUtf8("Ord Produção"), "ordproducao", "Ordem Produção", lugar());
  cotacao_ = AdicionarTexto(QString::fromUtf8("Cotação"), "edtnucotacaoorcamento", lugar());
  item_ = AdicionarTexto(QString::fromUtf8("Ítem"), "edtnuitem", lugar());
  QComboBox* stordproducao = AdicionarLookup("Status Ord Prod", "cdstordproducao", "nmstordproducao", lugar());
  AdicionarLookup(QString::fromUtf8("Contato através de"), "cdorcamentoatravesde", "nmorcamentoatravesde", lugar());
  // The supplier, when an order type asks for one.
  QGridLayout* fornecedor = aba("Fornecedor");
  fornecedor_ = AdicionarCodigo("Fornecedor", "fornecedor", {fornecedor, 0, 0});
  // count() - 1 is the tab just added, so this line must stay after its own aba call and before
  // the next one. The same holds for the patient and main product tabs.
  abas->setTabVisible(abas->count() - 1, existeTipo("bofornecedor"));
  // The patient, when an order type carries patients: the list filters, its
  // code shows beside it.
  QGridLayout* paciente = aba("Paciente");
  auto* codigoPaciente = new QLineEdit(paciente->parentWidget());
  codigoPaciente->setObjectName("edtcdpaciente");
  codigoPaciente->setReadOnly(true);
  paciente->addWidget(codigoPaciente, 0, 3);
  QComboBox* pacientes = AdicionarLookup("Paciente", "cdpaciente", "nmpaciente", {paciente, 0, 0}, {}, true);
  connect(pacientes, &QComboBox::currentIndexChanged, this, [pacientes, codigoPaciente](int) {
    // With no patient chosen the data converts to 0, and the code edit is cleared instead of
    // showing a zero.
    const qlonglong cd = pacientes->currentData().toLongLong();
    codigoPaciente->setText(cd == 0 ? QString() : QString::number(cd));
  });
  abas->setTabVisible(abas->count() - 1, existeTipo("bopaciente"));
  // The main product, when a quotation type is product based.
  QGridLayout* principal = aba("Outros");
  principal_ = AdicionarCodigo("Produto Principal", "produto", {principal, 0, 0}, "produtoprincipal");
  abas->setTabVisible(abas->count() - 1,
                      persistence::hasSession() &&
                          persistence::TGetSQL::getInt(
                              "select count(*) from tporcamento where cdempresa=:e and boproduto='S'",
                              {{"e", persistence::session().cdempresa()}}) > 0);
  abas->setCurrentIndex(0);
  // The tabs take the height of their rows; the grid takes the rest.
  abas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // The stretch goes to the row after the last used one, so spare height collects at the bottom
  // and the criteria stay together at the top of each page.
  for (int i = 0; i < abas->count(); ++i)
    if (auto* g = qobject_cast<QGridLayout*>(abas->widget(i)->layout())) g->setRowStretch(g->rowCount(), 1);
  // What the company does not use stays hidden.
  auto esconder = [this](QWidget* w, bool mostrar) {
    // Unused criteria are hidden instead of not created, because LerCriterios reads the budget and
    // production order edits in every case. A label is found through its buddy, so the caption
    // disappears together with its edit.
    w->setVisible(mostrar);
    for (QLabel* l : findChildren<QLabel*>())
      if (l->buddy() == w) l->setVisible(mostrar);
  };
  esconder(orcamento_, comOrcamento);
  esconder(ordproducao_, ordproducao);
  esconder(stordproducao, ordproducao);

  // The order grid: the columns of every view; each view's own columns show
  // with it (escolherVisao), the company's and the types' columns as they ask.
  const bool porProduto =
      persistence::hasSession() &&
      persistence::TGetSQL::getInt("select count(*) from tporcamento where cdempresa=:e and boproduto='S'",
                                   {{"e", persistence::session().cdempresa()}}) > 0;
  auto soma = [](widgets::Column c, const char* formato) {
    c.footer = widgets::Summary::Sum;
    c.mask = formato;
    return c;
  };
  auto visivel = [](widgets::Column c, bool v) {
    c.visible = v;
    return c;
  };
  const char* moeda = "R$ ,0.00;-R$ ,0.00";
  const char* qtd = " ,0.000;- ,0.000";
  // Columns starting hidden include those that escolherVisao turns on by field name and carriers
  // such as cdpedido and nucor. LerCriterios also looks up "cddigitado" by name, so renaming a
  // field here means changing those places as well.
  DefinirColunas({visivel(col("stlogistica", "Logística"), false), col("nupedido", "Pedido"),
                  col("dtemissao", "Emissão"), col("dtfechamento", "Fechamento"), col("cdcliente", "Código"),
                  col("nmcliente", "Cliente"), visivel(col("nmmunicipiocliente", "Município Cliente"), false),
                  visivel(col("nmmunicipio", "Município Entrega"), false), col("sguf", "UF"),
                  visivel(col("nmrepresentante", "Representante"), empresa("borepresentante")),
                  col("nmcondpagto", "Cond Pagto"), col("nmtpcobranca", "Tipo de Cobrança"),
                  visivel(col("cdorcamento", "Orçamento"), comOrcamento), col("nmstpedido", "Status"),
                  visivel(col("cddigitado", "Cód Produto"), false), visivel(col("nmproduto", "Nome Produto"), false),
                  soma(col("vltotal", "Total"), moeda), col("dtprventrega", "Entrega"),
                  soma(col("qtitem", "Qt Pedido"), qtd), soma(col("qtatendida", "Qt Atendida"), qtd),
                  soma(col("vlipi", "IPI"), moeda), soma(col("vlicms", "ICMS"), moeda), col("nmtppedido", "Tipo"),
                  visivel(col("cdpedido", ""), false), visivel(col("cdempresa", ""), false),
                  col("nucotacao", "Ord Compra"), visivel(col("nucor", "Cor"), false),
                  visivel(col("nmstordproducao", "Status Ord Produção"), false),
                  col("nmorcamentoatravesde", "Orçam. através de"),
                  visivel(soma(col("qtestoque", "Qtd Estoque"), ""), false),
                  visivel(soma(col("qtdisponivel", "Qtd Disponível"), ""), false),
                  visivel(soma(col("qtaberto", "Qtd Aberto"), ""), false), visivel(col("status", "Status"), false),
                  soma(col("vlfrete", "Frete"), moeda), soma(col("vldesconto", "Vl Desconto"), moeda),
                  col("prdesconto", "% Desconto"), soma(col("vlproduto", "Vl Produto"), moeda),
                  col("nuitem", "Nº Itens"), col("nmitcontcliente", "Nome do Contato"),
                  visivel(col("cddigitadoprincipal", "Cód Produto Principal"), porProduto),
                  visivel(col("nmprodutoprincipal", "Nome Produto Principal"), porProduto),
                  visivel(col("nuentrada", "Compra"), porProduto),
                  visivel(col("nucotacaoorcamento", "Cotação"), existeTipo("bonucotacaoorcamento"))});
  grd()->setMultiSelect(true);
  grd()->setFooterVisible(true);
  // The status colour on the whole row or on the status cell only, and the
  // stock views' own colours.
  // (The grid paints `nucor` on the whole row; without the company's flag
  // only the status cell keeps it.)
  const bool corLinha = empresa("bopedidocorlinha");
  // The reset must come before estiloCelula: it removes the row colour from every cell except the
  // status one, and the stock colours are then laid on top. The company switch is captured by
  // value, so a change to it shows only in a newly built window.
  grd()->setCellStyle([corLinha](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
    if (!corLinha) s = campo == "nmstpedido" ? s : widgets::RowStyle();
    return estiloCelula(d, campo, s);
  });

  // The item level (view "Pedido+Itens") and the collected items below it.
  itens_ = new widgets::DataGrid(modelo_->itens(), this);
  itens_->setObjectName("grditens");
  itens_->setReadOnly(true);
  itens_->setMultiSelect(true);
  widgets::Column cdordproducao = col("cdordproducao", "Cód Ord Produção");
  widgets::Column nmstordproducao = col("nmstordproducao", "Status Ord Produção");
  cdordproducao.visible = nmstordproducao.visible = ordproducao;
  widgets::Column cditpedido = col("cditpedido", "");
  cditpedido.visible = false;
  itens_->setColumns({col("cddigitado", "Código"), col("nmproduto", "Produto"), col("qtitem", "Pedida"),
                      col("qtatendida", "Atendida"), col("vlunitario", "Unitário"), col("vltotal", "Total"),
                      cditpedido, cdordproducao, nmstordproducao});
  itens_->setCellStyle(&atendida);
  itens_->hide();
  // The item level lists the items of the current order.
  auto seguir = [this](db::Dataset&) {
    // The orders can scroll while the items are closed, and there is then nothing to filter.
    if (modelo_->itens().active())
      registro::filtrarDetalhe(modelo_->query(), modelo_->itens(), itens_, "cdpedido");
  };
  // The earlier handler is kept and called first, so whatever was already attached to the order
  // query goes on working. Assigning seguir directly would drop it.
  auto anterior = modelo_->query().afterScroll;
  modelo_->query().afterScroll = [anterior, seguir](db::Dataset& ds) {
    if (anterior) anterior(ds);
    seguir(ds);
  };
  // Opening the items does not scroll the orders, so the filter is applied here too. Otherwise the
  // item grid would not follow the current order until the next move.
  modelo_->itens().afterOpen = seguir;
  coletados_ = new widgets::DataGrid(modelo_->coletadosDataset(), this);
  coletados_->setObjectName("grdcoletados");
  coletados_->setReadOnly(true);
  coletados_->setAcceptRowDrops(true);
  coletados_->setFooterVisible(true);
  coletados_->setColumns({col("nupedido", "Pedido", "Pedido"), col("dtemissao", "Emissão", "Pedido"),
                          col("cddigitado", "Código", "Produto"), col("nmproduto", "Nome", "Produto"),
                          col("qtitem", "Pedida", "Quantidade"), col("qtatendida", "Atendida", "Quantidade"),
                          col("vlunitario", "Unitário", "Valor"), col("vltotal", "Total", "Valor")});
  coletados_->setCellStyle(&atendida);
  auto* barra = Navegador(*coletados_, this, "navcoletados");
  QAction* excluir = barra->addAction("Excluir");
  excluir->setObjectName("actexcluircoletado");
  // Rows leave the list without confirmation.
  connect(excluir, &QAction::triggered, this, [this] {
    acao(this, [this] {
      db::Dataset& c = modelo_->coletadosDataset();
      if (!c.isEmpty()) c.deleteRecord();
    });
  });
  barraColetados_ = barra;
  if (auto* raiz = qobject_cast<QVBoxLayout*>(pagina()->layout())) {
    // Insertion starts at i + 2, so the widget directly after the order grid keeps its place. Each
    // further index counts on the insertion before it, which gives items, collected list and then
    // its navigator.
    const int i = raiz->indexOf(grd());
    raiz->insertWidget(i + 2, itens_, 1);
    raiz->insertWidget(i + 3, coletados_, 1);
    raiz->insertWidget(i + 4, barra);
  }
  mostrarColetados(false);
  connect(coletados_, &widgets::DataGrid::rowsDropped, this,
          [this](const widgets::RowsMimeData* linhas) { acao(this, [this, linhas] { soltar(linhas); }); });

  // "Visualizar": the four views, "Pedido" at start.
  auto* grupo = new QActionGroup(this);
  auto* menu = new QMenu(QString::fromUtf8("Visualizar"), this);
  // The entries must stand in the order of the enum's values, because acaoVisao uses the value as
  // an index into visoes_. A new view needs its entry at the matching position.
  for (auto [v, t] : std::vector<std::pair<VisaoPedido, const char*>>{{VisaoPedido::Pedido, "Pedido"},
                                                                 {VisaoPedido::PedidoItens, "Pedido+Itens"},
                                                                 {VisaoPedido::PedidoProduto, "Pedido+Produto"},
                                                                 {VisaoPedido::Estoque, "Estoque disponível"}}) {
    QAction* a = menu->addAction(QString::fromUtf8(t));
    a->setCheckable(true);
    grupo->addAction(a);
    // A plain copy is taken because a structured binding cannot be captured by a lambda before
    // C++20.
    const VisaoPedido visao = v;
    connect(a, &QAction::triggered, this, [this, visao] { escolherVisao(visao); });
    visoes_.push_back(a);
  }
  // setChecked does not emit triggered, so escolherVisao does not run here. The visibility given
  // to the columns above must already suit the "Pedido" view.
  visoes_.front()->setChecked(true);
  // "Opções" > "Status": one entry per order status.
  auto* opcoes = new QMenu(QString::fromUtf8("Opções"), this);
  QMenu* status = opcoes->addMenu("Status");
  // The statuses are read once, when the window is built, so one added later appears only in a new
  // window. Status 3, for instance, gets the object name "actstatus3".
  if (persistence::hasSession()) {
    db::Query q(persistence::session().confire());
    q.setSql("select cdstpedido, nmstpedido from stpedido where cdempresa=:e order by cdstpedido");
    q.setParam("e", persistence::session().cdempresa());
    q.open();
    for (q.first(); !q.eof(); q.next()) {
      const std::int64_t st = q.field("cdstpedido").asInt64();
      QAction* a = status->addAction(QString::fromStdString(q.field("nmstpedido").asString()));
      a->setObjectName(QString("actstatus%1").arg(st));
      connect(a, &QAction::triggered, this, [this, st] { acao(this, [this, st] { alterarStatus(st); }); });
    }
  }
  auto* alterar = new QMenu("Alterar", this);
  QAction* entrega = alterar->addAction("Data de entrega");
  entrega->setObjectName("actdtprventrega");
  connect(entrega, &QAction::triggered, this, [this] {
    acao(this, [this] {
      if (!modelo_->query().active() || modelo_->query().isEmpty()) return;
      // The date starts as the one from DtBanco and is passed to the dialog as a variable it can
      // change. The orders are touched only when the dialog returns true.
      core::Date d = app::TXDataHora::DtBanco();
      if (Tfrmdlgdatabalanco::dlgDataBalanco(d, "Alterar data de entrega", "Informe a nova data de entrega"))
        alterarEntrega(d);
    });
  });
  // The prints: one report per selected order, with the preview or straight
  // to the printer.
  auto* imprimirMenu = new QMenu("Imprimir", this);
  auto* direto = new QMenu("Imprimir Direto Impressora", this);
  struct Relatorio {
    const char* nome;
    const char* titulo;
    std::int32_t cdreport;
  };
  // Object names differ by suffix: "actimprimirvenda" previews and "actimprimirvendadireto" does
  // not. The report code is copied into the lambda because r refers to a temporary. Report 503 is
  // shown only when the company uses production orders.
  auto entrada = [this, ordproducao](QMenu* m, const Relatorio& r, bool preview) {
    QAction* a = m->addAction(QString::fromUtf8(r.titulo));
    a->setObjectName(QString::fromUtf8(r.nome) + (preview ? "" : "direto"));
    const std::int32_t cd = r.cdreport;
    connect(a, &QAction::triggered, this, [this, cd, preview] { acao(this, [this, cd, preview] { imprimir(cd, preview); }); });
    if (cd == 503) a->setVisible(ordproducao);
  };
  entrada(imprimirMenu, {"actimprimirmodotexto2", "Modo Texto 2", 550}, true);
  for (const Relatorio& r : {Relatorio{"actimprimirorcamento", "Orçamento", 333}, Relatorio{"actimprimirvenda", "309 - Venda", 309},
                             Relatorio{"actimprimirvendasimples", "312 - Venda Simples", 312},
                             Relatorio{"actimprimirordemproducao", "503 - Ordem Produção", 503}}) {
    entrada(imprimirMenu, r, true);
    entrada(direto, r, false);
  }
  imprimirMenu->setObjectName("pumimprimir");
  // Registered reports are added after the built-in ones, in the preview menu only.
  if (relatoriosPedido()) relatoriosPedido()(imprimirMenu, this);
  if (QToolBar* barra = findChild<QToolBar*>("bar")) {
    for (QMenu* m : {imprimirMenu, direto, menu}) {
      auto* b = new QToolButton(barra);
      b->setText(m->title());
      b->setMenu(m);
      b->setPopupMode(QToolButton::InstantPopup);
      barra->addWidget(b);
    }
    // Long names and notes wrap inside their cells while this is on.
    QAction* altura = barra->addAction(QString::fromUtf8("Altura automática"));
    altura->setObjectName("actalturaautomatica");
    altura->setCheckable(true);
    connect(altura, &QAction::toggled, this, [this](bool on) { grd()->setAutoRowHeight(on); });
    for (QMenu* m : {opcoes, alterar}) {
      auto* b = new QToolButton(barra);
      b->setText(m->title());
      b->setMenu(m);
      b->setPopupMode(QToolButton::InstantPopup);
      barra->addWidget(b);
    }
  }
}

TfrmLocalizarPedido::~TfrmLocalizarPedido() = default;

QAction* TfrmLocalizarPedido::acaoVisao(VisaoPedido v) const { return visoes_[static_cast<std::size_t>(v)]; }

// Records the view in the model and adjusts the grids, but does not search again. Entry points
// call it from code as well as the menu, so the action is checked here; the exclusive group
// unchecks the previous one and no new trigger follows.
void TfrmLocalizarPedido::escolherVisao(VisaoPedido v) {
  modelo_->visao = v;
  acaoVisao(v)->setChecked(true);
  itens_->setVisible(v == VisaoPedido::PedidoItens);
  if (v == VisaoPedido::PedidoItens) return;  // the columns stay as they were
  const bool produto = v == VisaoPedido::PedidoProduto;
  // "Pedido+Produto" shows these columns, while "Pedido" and "Estoque disponível" hide them; the
  // latter shows "stlogistica" instead. They are set on each change, so nothing remains from the
  // view before.
  for (const char* c : {"cddigitado", "qtestoque", "qtdisponivel", "qtaberto", "nmproduto", "status", "nmmunicipio",
                        "nmstordproducao"})
    grd()->setColumnVisible(c, produto);
  grd()->setColumnVisible("stlogistica", v == VisaoPedido::Estoque);
}

// Dragging is tied to the list's visibility: rows can be dragged from the orders and items only
// while there is a visible place to drop them.
void TfrmLocalizarPedido::mostrarColetados(bool on) {
  coletados_->setVisible(on);
  barraColetados_->setVisible(on);
  grd()->setDragRows(on);
  itens_->setDragRows(on);
}

// A drop on the collected list: the order the drag started on (the current
// one) gives its open items; dragged item rows give themselves.
void TfrmLocalizarPedido::soltar(const widgets::RowsMimeData* linhas) {
  // The source model tells the two kinds of drop apart. Anything not from the item grid, a null
  // pointer included, is handled as a drop of the current order.
  if (linhas && linhas->source == &itens_->model()) {
    db::Query& i = modelo_->itens();
    std::vector<std::int64_t> codigos;
    {
      // The guard lives in its own block so that the item cursor is back on its row before
      // ColetarItens runs. Bookmarks that no longer lead to a row are skipped.
      db::DatasetPositionGuard g(i);
      for (db::Bookmark b : linhas->bookmarks)
        if (i.gotoBookmark(b)) codigos.push_back(i.field("cditpedido").asInt64());
    }
    modelo_->ColetarItens(codigos);
    return;
  }
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->ColetarPedido(q.field("cdpedido").asInt64());
}

void TfrmLocalizarPedido::imprimir(std::int32_t cdreport, bool preview) {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  if (!impressaoPedido()) {
    persistence::session().interaction().inform("A impressão não está disponível.");
    return;
  }
  // The codes are gathered before the first print, so the loop does not depend on the query's
  // cursor. If the second of three orders returns false, the third is not printed.
  for (std::int64_t cd : selecionados())
    if (!impressaoPedido()(cdreport, cd, preview)) break;
}

// Collects the order codes of the selected rows, or the current order's code when nothing is
// selected. The result is empty only if the query is closed or has no rows. The guard restores the
// current row after the bookmarks have been visited.
std::vector<std::int64_t> TfrmLocalizarPedido::selecionados() const {
  std::vector<std::int64_t> out;
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return out;
  db::DatasetPositionGuard g(q);
  for (db::Bookmark b : grd()->selectedBookmarks())
    if (q.gotoBookmark(b)) out.push_back(q.field("cdpedido").asInt64());
  if (out.empty()) out.push_back(q.field("cdpedido").asInt64());
  return out;
}

void TfrmLocalizarPedido::alterarStatus(std::int64_t cdstpedido) { modelo_->AlterarStatus(selecionados(), cdstpedido); }

void TfrmLocalizarPedido::alterarEntrega(core::Date data) { modelo_->AlterarEntrega(selecionados(), data); }

// The form's own values are written after LerPadrao, so they prevail over anything it sets.
// Purchase order and drawing are searched in upper case, whereas quotation and item number go as
// typed.
void TfrmLocalizarPedido::LerCriterios() {
  TLocalizarPedido& m = *modelo_;
  m.LerPadrao();
  m.painel.cdcliente = codigo(cliente_);
  m.painel.ordcompra = ordcompra_->text().toUpper().toStdString();
  m.painel.desenho = desenho_->text().toUpper().toStdString();
  m.painel.cotacao = cotacao_->text().toStdString();
  m.painel.nuitem = item_->text().toStdString();
  m.painel.cdfornecedor = codigo(fornecedor_);
  // A user layout may show the product column in any view: its query then.
  m.colunaProdutoVisivel = false;
  for (const widgets::Column& c : grd()->columns())
    if (c.key() == "cddigitado") m.colunaProdutoVisivel = c.visible;
  m.painel.cdproduto = codigo(produto_);
  m.painel.cdorcamento = codigo(orcamento_);
  m.painel.cdordproducao = codigo(ordproducao_);
  m.painel.cdprodutoprincipal = codigo(principal_);
}

// Prepares the shared window for choosing one order. The first lines undo what
// LocalizarItensPedido leaves behind: the hidden "Pedido" action and the visible collected list. A
// given customer is fixed by disabling its edit; with none, a result still open is only refreshed.
std::int32_t LocalizarPedido(const std::string& cdcliente) {
  TfrmLocalizarPedido& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  f.acaoVisao(VisaoPedido::Pedido)->setVisible(true);
  f.mostrarColetados(false);
  f.edtcdcliente()->setEnabled(cdcliente.empty());
  TLocalizarPedido& m = f.modeloPedido();
  if (cdcliente.empty()) {
    if (m.query().active()) m.query().refresh();
  } else {
    f.edtcdcliente()->setText(QString::fromStdString(cdcliente));
    // Setting the text from code does not move the focus, so the handling of leaving the edit is
    // called explicitly.
    acao(&f, [&f] { TLocalizar::EditLocalizarExit(f.surface(), "cliente", "", "cd"); });
    // What was found for another customer is not this caller's to choose from:
    // the search runs again with the customer now fixed.
    if (m.query().active()) {
      f.btnFindClick();
      // The search may leave an earlier result open, and its rows could belong to another
      // customer. The current row's customer is compared as text, and the result is closed if it
      // differs.
      if (m.query().active() && !m.query().isEmpty() && m.query().field("cdcliente").asString() != cdcliente)
        m.query().close();
    }
  }
  return static_cast<std::int32_t>(f.Executar());
}

void LocalizarItensPedido(const std::string& cdcliente, std::vector<std::int64_t>& itens, std::string& cdpedido) {
  // The order code is emptied at once, so a cancelled search returns it blank. The item list is
  // never cleared here: chosen codes are appended to what the caller already had.
  cdpedido.clear();
  TfrmLocalizarPedido& f = TfrmLocalizarBase::Instancia<TfrmLocalizarPedido>();
  TLocalizarPedido& m = f.modeloPedido();
  // A cancelled collection waits for the next call of the same customer, never another's.
  if (cdcliente != m.clienteColetados) m.LimparColetados();
  // Remembers whose items the list holds. If customer 10 cancels with three items collected, a
  // second call for 10 finds them again, while a call for 20 starts with an empty list.
  m.clienteColetados = cdcliente;
  f.escolherVisao(VisaoPedido::PedidoItens);
  f.acaoVisao(VisaoPedido::Pedido)->setVisible(false);
  f.mostrarColetados(!cdcliente.empty());
  if (!cdcliente.empty()) {
    f.edtcdcliente()->setText(QString::fromStdString(cdcliente));
    acao(&f, [&f] { TLocalizar::EditLocalizarExit(f.surface(), "cliente", "", "cd"); });
    f.edtcdcliente()->setEnabled(false);
  }
  if (m.query().active()) {
    f.btnFindClick();
    if (m.query().active() && !m.query().isEmpty() && m.query().field("cdcliente").asString() != cdcliente)
      m.query().close();
  }
  if (f.ExecutarModal() != QDialog::Accepted) return;
  if (cdcliente.empty()) {
    // Without a customer there is no collected list, so the item under the cursor is the answer.
    if (m.itens().active() && !m.itens().isEmpty()) itens.push_back(m.itens().field("cditpedido").asInt64());
  } else {
    for (const auto& i : m.coletados()) itens.push_back(i.cditpedido);
    // Emptied only after acceptance, when the codes have been handed over; otherwise the next call
    // for this customer would return them a second time.
    m.LimparColetados();
  }
  // This is the order under the cursor on closing, even when the collected items come from several
  // orders.
  if (m.query().active() && !m.query().isEmpty()) cdpedido = m.query().field("cdpedido").asString();
}

}  // namespace orvane::ui::view
