/*
 * Shows one quotation item in detail: grids for its materials, freight, outsourced services,
 * resources and drawings, and its cost and price composition as labelled editors with pie charts.
 * The controller in regras_ opens the datasets and the constructor builds the widgets over them,
 * so Abrir has to come first. Whether the quotation is being edited, the tax regime and whether
 * the item is a service decide what is enabled and which tax rows appear. Recalculating or
 * changing tabs redraws the chart of the current page, and OK hands the item to the controller,
 * whose answer becomes part of the dialog's result.
 */
#include "sales/quotations/view/detalheorcamento.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/widgets/datagrid.h"
#include "sales/quotations/controller/orcamento.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "sales/quotations/orm/itorcamento.h"
#include "stock/weight/view/calculo_peso.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/form_registro.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using ui::view::registro::campo;
using ui::view::registro::coluna;
using ui::view::registro::colunaValor;
using ui::view::registro::valor;

namespace {

// The object name has a use beyond identification: AtualizarGraficos compares it to know which
// chart belongs to the current page.
QWidget* paginaDetalhe(QTabWidget* pgc, const char* nome, const char* titulo) {
  auto* w = new QWidget(pgc);
  w->setObjectName(nome);
  pgc->addTab(w, QString::fromUtf8(titulo));
  return w;
}

// Creates the page's layout and fills it with one grid, so it is meant for a page that has no
// layout yet. The material page later inserts its tool bar into this same layout.
widgets::DataGrid* gradeDetalhe(db::Query& q, QWidget* pai, const char* nome, std::vector<widgets::Column> cols,
                                bool somenteLeitura) {
  auto* l = new QVBoxLayout(pai);
  auto* g = new widgets::DataGrid(q, pai);
  g->setObjectName(nome);
  g->setColumns(std::move(cols));
  g->setFooterVisible(true);
  g->setReadOnly(somenteLeitura);
  l->addWidget(g);
  return g;
}

using Linha = LinhaComposicao;

}  // namespace

// Builds one label and editor per line in a scrolling panel and returns the widgets by group, so
// the caller can show or hide a tax as a whole. Lines without a group are not in the result and
// stay visible. The suffix ends the editor's name: "vlicms" with "item" becomes "edtvlicmsitem".
std::map<std::string, std::vector<QWidget*>> painelComposicao(QWidget* pai, db::Dataset& q,
                                                              const std::vector<LinhaComposicao>& linhas,
                                                              const char* sufixo) {
  std::map<std::string, std::vector<QWidget*>> grupos;
  auto* externo = new QVBoxLayout(pai);
  externo->setContentsMargins(0, 0, 0, 0);
  auto* rolagem = new QScrollArea(pai);
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  auto* interno = new QWidget(rolagem);
  auto* g = new QGridLayout(interno);
  int linha = 0;
  for (const LinhaComposicao& l : linhas) {
    // Each level indents by four spaces, so a rate at level 2 starts eight spaces in, under its
    // tax at level 1.
    auto* rotulo = new QLabel(QString(l.nivel * 4, QChar(' ')) + QString::fromUtf8(l.titulo), interno);
    // Amounts and rates read as money, weights and hours as quantities.
    const std::string_view n = l.campo;
    // The field's prefix picks the editor: "vlicmsp", "alicms" and "prlucro" get the money editor,
    // "qthorap" the quantity mask, and "cdtpicms" or "boipibcicms" the plain one.
    QWidget* w = n.starts_with("vl") || n.starts_with("al") || n.starts_with("pr") ? valor(q, l.campo, interno)
                 : n.starts_with("qt") ? valor(q, l.campo, interno, widgets::kQuantityMask)
                                       : campo(q, l.campo, interno, false);
    w->setObjectName(QString("edt") + l.campo + sufixo);
    if (l.somenteLeitura) w->setEnabled(false);
    g->addWidget(rotulo, linha, 0);
    g->addWidget(w, linha, 1);
    // Tests the first character, so an empty text means no group; the pointer itself must not be
    // null. The label goes in along with its editor, otherwise hiding a tax would leave its
    // caption behind.
    if (*l.grupo) {
      grupos[l.grupo].push_back(rotulo);
      grupos[l.grupo].push_back(w);
    }
    ++linha;
  }
  // The empty row after the last line takes the spare height and keeps the lines together at the
  // top.
  g->setRowStretch(linha, 1);
  rolagem->setWidget(interno);
  externo->addWidget(rolagem);
  return grupos;
}

// Replaces the chart's series with one slice per row. Removing the old series first keeps repeated
// calls from piling up pies. The loop moves the dataset's cursor to the end, and an empty dataset
// leaves a pie without slices.
void preencherPizza(QChartView* v, db::Dataset& t) {
  QChart* c = v->chart();
  c->removeAllSeries();
  auto* s = new QPieSeries;
  for (t.first(); !t.eof(); t.next())
    s->append(QString::fromStdString(t.field("nome").asString()), t.field("valor").asCurrency().toDouble());
  c->addSeries(s);
}

Tfrmdlgdetalheorcamento::Tfrmdlgdetalheorcamento(const TparamDetalheOrcamento& p, QWidget* parent)
    : QDialog(parent),
      regras_(std::make_unique<TControllerDetalheOrcamento>(p)),
      graficos_(std::make_unique<TModelComercialOrcamento>()) {
  setObjectName("frmdlgdetalheorcamento");
  setWindowTitle(QString::fromStdString(regras_->Titulo()));
  // Opens the datasets that the widgets below are bound to. The editing state is asked for
  // afterwards and held in ro, which then serves the whole construction.
  regras_->Abrir();
  const bool ro = !regras_->editando();
  // A shorthand for the constructor only. The connected slots run after this reference is gone, so
  // they go through regras_ instead.
  TControllerDetalheOrcamento& r = *regras_;
  auto* raiz = new QVBoxLayout(this);
  // Two rows: the item and its buttons, then the drawing and the markup's taxes.
  auto* topo = new QGridLayout;
  int col = 0, lin = 0;
  // Each pair takes two columns, a label and an editor. The first three fill columns 0 to 5 of row
  // 0, and "dsdesenho" starts row 1 at column 0, which leaves columns 6 and 7 for the buttons and
  // the check box.
  for (auto [c, t] : {std::pair{"cddigitado", "Código"}, std::pair{"nmproduto", "Produto"},
                      std::pair{"qtitem", "Quantidade"}, std::pair{"dsdesenho", "Desenho"},
                      std::pair{"dsdesenhoposicao", "Posição"}, std::pair{"dsdesenhorevisao", "Revisão"}}) {
    if (std::string(c) == "dsdesenho") {
      lin = 1;
      col = 0;
    }
    topo->addWidget(new QLabel(QString::fromUtf8(t), this), lin, col++);
    // The quantity reads as a quantity ("2,500"), the texts as typed.
    QWidget* w = std::string_view(c) == "qtitem" ? valor(r.qrydetail, c, this, widgets::kQuantityMask)
                                                 : campo(r.qrydetail, c, this, false);
    w->setObjectName(QString("edt") + c);
    // The code and the product name stay disabled even while editing; the other four follow the
    // editing state.
    w->setEnabled(!ro && std::string(c) != "cddigitado" && std::string(c) != "nmproduto");
    topo->addWidget(w, lin, col++);
  }
  auto* arquivos = new QPushButton("Arquivo(s)", this);
  arquivos->setObjectName("btnarquivo");
  // Stays enabled when the quotation is not being edited. The item's code is read at the click,
  // not when the dialog is built.
  connect(arquivos, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      ui::view::Tfrmdlgarquivo::Executar("itorcamento", regras_->qrydetail.field("cditorcamento").asString(), "arquivo");
    });
  });
  topo->addWidget(arquivos, 0, 6);
  auto* calcular = new QPushButton("Calcular", this);
  calcular->setObjectName("btncalcular");
  calcular->setEnabled(!ro);
  // The recalculation comes first, so the chart is drawn from the new figures.
  connect(calcular, &QPushButton::clicked, this,
          [this] { ui::view::acao(this, [this] { regras_->CalcularItem(); AtualizarGraficos(); }); });
  topo->addWidget(calcular, 0, 7);
  QWidget* semImpostos = ui::view::registro::marca(r.qrydetail, "bonaplicarimpostomarckup", "Não aplicar impostos do Markup", this);
  semImpostos->setObjectName("chkbonaplicarimpostomarckup");
  semImpostos->setEnabled(!ro);
  topo->addWidget(semImpostos, 1, 6, 1, 2);
  // The odd columns hold the editors and share the spare width; the labels keep theirs.
  for (int c : {1, 3, 5}) topo->setColumnStretch(c, 1);
  raiz->addLayout(topo);
  pgc_ = new QTabWidget(this);
  pgc_->setObjectName("pgc");
  QWidget* paginaMaterial = paginaDetalhe(pgc_, "tbsmaterial", "&Matéria-Prima");
  auto* compra = new QAction("Exibir Compra", this);
  compra->setObjectName("actexibircompra");
  compra->setShortcut(QKeySequence("Shift+F1"));
  // Adding the action to the dialog makes Shift+F1 work from the other tabs too. The same action
  // goes into the material tool bar further down.
  addAction(compra);
  connect(compra, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      db::Query& m = regras_->qryitorcamentomaterial;
      // Does nothing without a current material line or when the line has no product.
      if (m.active() && !m.isEmpty() && !m.field("cdproduto").isNull())
        Tfrmdlgentradaproduto::Executar(m.field("cdproduto").asInt64());
    });
  });
  // The taxes by band: PIS and COFINS only under Lucro Real, the credit
  // columns of ICMS and IPI not under Simples Nacional.
  const bool simplesMaterial = r.fcdtpregime == 1 || r.fcdtpregime == 2;
  // Sets the heading band and the visibility on a copy of the column. A column hidden by the
  // regime remains in the grid's list, so positions do not depend on the regime.
  auto faixa = [](widgets::Column c, const char* banda, bool visivel = true) {
    c.band = banda;
    c.visible = visivel;
    return c;
  };
  // The caption is the same for each tax, so the band is what tells the "Recupera" columns apart.
  auto recupera = [](const char* campo, const char* banda, bool visivel) {
    widgets::Column c = coluna(campo, "Recupera");
    c.kind = widgets::ColumnKind::Check;
    c.band = banda;
    c.visible = visivel;
    return c;
  };
  // With any regime other than 4, the rate, the value and the credit column of both PIS and COFINS
  // are hidden.
  const bool pisCofins = r.fcdtpregime == 4;
  widgets::DataGrid* material = gradeDetalhe(
      r.qryitorcamentomaterial, paginaMaterial, "grdmaterial",
      {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true), coluna("dsposicao", "Posição"),
       coluna("qtpeca", "Peças"), coluna("qtpesounitario", "Peso Unitário"), coluna("qtitem", "Quantidade"),
       coluna("vlunitario", "Valor"), coluna("vltotal", "Total", true), coluna("nuclfiscal", "NCM", true),
       faixa(colunaValor("alicms", "%"), "ICMS"), faixa(coluna("vlicms", "Valor", true), "ICMS"),
       recupera("borecuperaicms", "ICMS", !simplesMaterial), faixa(colunaValor("alipi", "%"), "IPI"),
       faixa(coluna("vlipi", "Valor", true), "IPI"), recupera("borecuperaipi", "IPI", !simplesMaterial),
       faixa(colunaValor("alpis", "%"), "PIS", pisCofins), faixa(coluna("vlpis", "Valor", true), "PIS", pisCofins),
       recupera("borecuperapis", "PIS", pisCofins), faixa(colunaValor("alcofins", "%"), "COFINS", pisCofins),
       faixa(coluna("vlcofins", "Valor", true), "COFINS", pisCofins),
       recupera("borecuperacofins", "COFINS", pisCofins), coluna("vlfrete", "Frete"),
       coluna("vlfinal", "Final", true), coluna("nufator", "Fator"), coluna("dsformula", "Medidas"),
       coluna("dtultimacompra", "Última Compra", true), coluna("vlultimacompra", "Valor Última Compra", true)},
      ro);
  // The materials' tool bar: "Exibir Compra".
  if (auto* l = qobject_cast<QVBoxLayout*>(paginaMaterial->layout())) {
    auto* barra = new QToolBar(paginaMaterial);
    barra->setObjectName("tlbmaterial");
    barra->addAction(compra);
    // Position 0 places the bar above the grid that gradeDetalhe has already put into this layout.
    l->insertWidget(0, barra);
  }
  // F11 in "Peso Unitário": the weight calculator over the material's
  // product; its weight and measures come back into the line, and are only
  // shown when the quotation is not being edited.
  connect(material, &widgets::DataGrid::searchRequested, this, [this, material, ro] {
    ui::view::acao(this, [this, material, ro] {
      const QModelIndex i = material->view()->currentIndex();
      const auto& cols = material->columns();
      db::Query& m = regras_->qryitorcamentomaterial;
      // The request can come from any column, so everything but the unit weight of a line with a
      // product is turned away. The order of the tests counts: the index is checked for validity
      // and range before it is used on the column list.
      if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() ||
          cols[static_cast<std::size_t>(i.column())].field != "qtpesounitario" || !m.active() || m.isEmpty() ||
          m.field("cdproduto").isNull())
        return;
      // A null formula or weight starts the calculator with an empty text or 0. The two local
      // variables then bring its results back.
      std::string formula = m.field("dsformula").isNull() ? std::string() : m.field("dsformula").asString();
      double peso = m.field("qtpesounitario").isNull() ? 0 : m.field("qtpesounitario").asDouble();
      // The test of ro comes after the call, so the calculator still opens outside editing and
      // only its result is dropped.
      if (!stock::view::Tfrmcalculopeso::Calcular(ro, m.field("cdproduto").asString(), formula, peso) || ro) return;
      if (!m.editing()) m.edit();
      m.field("dsformula").setString(formula);
      m.field("qtpesounitario").setDouble(peso);
    });
  });
  QWidget* frete = paginaDetalhe(pgc_, "tbsfrete", "Frete");
  gradeDetalhe(r.qryitorcamentofrete, frete, "grdfrete",
               {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true), coluna("qtitem", "Quantidade"),
                coluna("vlunitario", "Valor"), coluna("vltotal", "Total", true)},
               ro);
  // The page is built in any case and only its tab is hidden unless the setting is "S". indexOf
  // finds the tab without relying on the order of the pages.
  pgc_->setTabVisible(pgc_->indexOf(frete), r.ftporcamento.boitemfreteitem == "S");
  gradeDetalhe(r.qryitorcamentocusto, paginaDetalhe(pgc_, "tbscusto", "&Serviço Terceirizado"), "grdcusto",
               {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true), coluna("qtitem", "Quantidade"),
                coluna("vlunitario", "Valor"), coluna("vltotal", "Total", true)},
               ro);
  gradeDetalhe(r.qryitorcamentorecurso, paginaDetalhe(pgc_, "tbsrecurso", "&Recursos"), "grdrecurso",
               {[&r] {
                  // Shows the equipment by name while the line holds its code. The lambda is
                  // called on the spot, just to set the lookup inside the column list.
                  widgets::Column c = coluna("cdtpequipamento", "Equipamento");
                  c.lookup = &r.qrytpequipamento;
                  c.lookupKey = "cdtpequipamento";
                  c.lookupList = "nmtpequipamento";
                  return c;
                }(),
                coluna("qtpreparacao", "Qtd Preparação"), coluna("vlpreparacao", "Vl Preparação"),
                coluna("vltotalpreparacao", "Total Preparação", true), coluna("qtoperacao", "Qtd Operação"),
                coluna("vloperacao", "Vl Operação"), coluna("vltotaloperacao", "Total Operação", true)},
               ro);
  gradeDetalhe(r.qryitorcamentodesenho, paginaDetalhe(pgc_, "tbsdesenho", "Desenho"), "grddesenho",
               {coluna("dsdesenho", "Desenho"), coluna("dsdesenhoposicao", "Posição"),
                coluna("dsdesenhorevisao", "Revisão"), coluna("nurevisao", "Nº Revisão"), coluna("qtpeso", "Peso")},
               ro);
  // The cost and price composition, per piece and for the whole item; the
  // tax rows by the item's regime and kind of product.
  const std::vector<Linha> custoPeca = {
      {"vlproducaop", "Custo"},       {"vlfreteitemp", "Frete"},
      {"vlmaterialp", "Matéria-Prima"}, {"vlrecursop", "Recurso"},
      {"vlpreparacaop", "Preparação", 1}, {"vloperacaop", "Operação", 1},
      {"vlcustop", "Serviço Terceirizado"}, {"qthorap", "Horas"},
      {"qtoperacaop", "Operação", 1}, {"qtpreparacaop", "Preparação", 1}};
  // Only "S" opens the CSLL and IRPJ rates of the IR/CS block for typing; with another value, or
  // an empty one, both are read only.
  const bool irCsEditavel = r.ftporcamento.boircsnabaterlucro == "S";
  // The same five expenses serve the page per piece and the page of the whole item. Per piece,
  // each gives an amount such as "vldespesafretep" and its percentage, ten lines in all; for the
  // item only the amount, "vldespesafrete", five lines. The amounts are read only in both.
  auto despesas = [](bool peca) {
    std::vector<Linha> d;
    for (auto [v, vp, pr, t] : {std::tuple{"vldespesaadministrativa", "vldespesaadministrativap", "prdespesaadministrativa", "Administrativa"},
                                std::tuple{"vldespesacomercial", "vldespesacomercialp", "prdespesacomercial", "Comercial"},
                                std::tuple{"vldespesafrete", "vldespesafretep", "prdespesafrete", "Frete"},
                                std::tuple{"vldespesaembalagem", "vldespesaembalagemp", "prdespesaembalagem", "Embalagem"},
                                std::tuple{"vldespesaseguro", "vldespesasegurop", "prdespesaseguro", "Seguro"}}) {
      d.push_back({peca ? vp : v, t, 1, "", true});
      if (peca) d.push_back({pr, "Porcentagem", 2});
    }
    return d;
  };
  // Level 0 holds totals, level 1 a tax amount and level 2 its rate or type. A tax and its details
  // carry the same group, so they appear and disappear together. COFINS and PIS share the "lucro"
  // group with IRPJ and CSLL.
  std::vector<Linha> precoPeca = {
      {"vlproducaop", "Custo"}, {"vldescontoitem", "Desconto"}, {"vlunitario", "Preço Venda Operacional"},
      {"vlimpostop", "Impostos", 0, "", true},
      {"vlicmsp", "ICMS", 1, "icms", true}, {"alicms", "Alíquota", 2, "icms"}, {"alicmsred", "% Redução", 2, "icms"},
      {"cdtpicms", "Tipo", 2, "icms"},
      {"vlipip", "IPI", 1, "ipi", true}, {"alipi", "Alíquota", 2, "ipi"}, {"cdtpipi", "Tipo", 2, "ipi"},
      {"boipibcicms", "IPI na Base ICMS", 2, "ipi"},
      {"vlirpjp", "IRPJ", 1, "lucro", true}, {"alirpj", "Alíquota", 2, "lucro"},
      {"vlcsllp", "CSLL", 1, "lucro", true}, {"alcsll", "Alíquota", 2, "lucro"},
      {"vlsimplesp", "Simples", 1, "simples", true}, {"alsimples", "Alíquota", 2, "simples"},
      {"vlissp", "ISS", 1, "iss", true}, {"aliss", "Alíquota", 2, "iss"},
      {"vlcofinsp", "COFINS", 1, "lucro", true}, {"alcofins", "Alíquota", 2, "lucro"},
      {"vlpisp", "PIS", 1, "lucro", true}, {"alpis", "Alíqutoa", 2, "lucro"},
      {"vlvendaliquidap", "Preço Venda Líquida"}, {"vllucrobrutop", "Lucro Bruto"},
      {"vldespesap", "Despesas", 0, "", true}};
  // The order of insertion is the order on screen: the expenses must come right after the
  // "Despesas" total and before the profit lines added next.
  for (const Linha& l : despesas(true)) precoPeca.push_back(l);
  for (const Linha& l : std::vector<Linha>{
           {"vllucroircsp", "Lucro Antes IR/CS", 0, "ircs", true}, {"vlircsllp", "IR/CS", 0, "ircs", true},
           {"vlcsllp2", "CSLL", 1, "ircs", true}, {"alcsll2", "Alíquota", 2, "ircs", !irCsEditavel},
           {"vlirpjp2", "IRPJ", 1, "ircs", true}, {"alirpj2", "Alíquota", 2, "ircs", !irCsEditavel},
           {"vllucrop", "Lucro Liquido"}, {"prlucro", "% Lucro Líquido sobre Preço Venda Operacional"},
           {"qtpesop", "Peso"}})
    precoPeca.push_back(l);
  std::map<std::string, std::vector<QWidget*>> grupos;
  // Appends to a group instead of replacing it, because the price page and the item page both
  // return groups such as "icms", and one loop later shows or hides the widgets of both.
  auto juntar = [&grupos](const std::map<std::string, std::vector<QWidget*>>& g) {
    for (const auto& [k, v] : g) grupos[k].insert(grupos[k].end(), v.begin(), v.end());
  };
  // Both pages have the same layout, with the fields on the left and a chart on the right that
  // takes the spare width. The third name goes to the chart view, and AtualizarGraficos finds it
  // by that name.
  for (auto [nome, titulo, pizza] : {std::tuple{"tbscomposicaocusto", "Composição C&usto", "chtcusto"},
                                     std::tuple{"tbscomposicaopreco", "Composição &Preço", "chtpreco"}}) {
    QWidget* pg = paginaDetalhe(pgc_, nome, titulo);
    auto* l = new QHBoxLayout(pg);
    auto* campos = new QWidget(pg);
    campos->setMinimumWidth(420);
    if (std::string(nome) == "tbscomposicaocusto") juntar(painelComposicao(campos, r.qrydetail, custoPeca));
    else juntar(painelComposicao(campos, r.qrydetail, precoPeca));
    l->addWidget(campos);
    auto* v = new QChartView(new QChart, pg);
    v->setObjectName(pizza);
    l->addWidget(v, 1);
  }
  {
    QWidget* pg = paginaDetalhe(pgc_, "tbsitem", "&Item");
    auto* l = new QHBoxLayout(pg);
    auto* custos = new QWidget(pg);
    // The returned map is dropped because none of these lines has a group, so there is nothing to
    // show or hide by regime.
    painelComposicao(custos, r.qrydetail,
            {{"vlproducao", "Custo", 0, "", true}, {"vlfreteitem", "Frete", 0, "", true},
             {"vlmaterial", "Matéria-Prima", 0, "", true}, {"vlrecurso", "Recurso", 0, "", true},
             {"vlpreparacao", "Preparação", 1, "", true}, {"vloperacao", "Operação", 1, "", true},
             {"vlcusto", "Serviço Terceirizado", 0, "", true}, {"qthora", "Horas", 0, "", true},
             {"qtoperacao", "Operação", 1, "", true}, {"qtpreparacao", "Preparação", 1, "", true}},
            "item");
    // The whole item's figures, without the rates of the page per piece. Among these lines and
    // those added below, "vldescontoproducao" is the only one not marked read only.
    std::vector<Linha> precoItem = {
        {"vlproducao", "Custo", 0, "", true},       {"vltotal", "Preço Venda Operacional", 0, "", true},
        {"vlimposto", "Impostos", 0, "", true},     {"vlicms", "ICMS", 1, "icms", true},
        {"vlipi", "IPI", 1, "ipi", true},           {"vlirpj", "IRPJ", 1, "lucro", true},
        {"vlcsll", "CSLL", 1, "lucro", true},       {"vlsimples", "Simples", 1, "simples", true},
        {"vliss", "ISS", 1, "iss", true},           {"vlcofins", "COFINS", 1, "lucro", true},
        {"vlpis", "PIS", 1, "lucro", true},         {"vlvendaliquida", "Preço Venda Líquida", 0, "", true},
        {"vllucrobruto", "Lucro Bruto", 0, "", true}, {"vldespesa", "Despesas", 0, "", true}};
    for (const Linha& d : despesas(false)) precoItem.push_back(d);
    for (const Linha& d : std::vector<Linha>{{"vllucroircs", "Lucro Antes IR/CS", 0, "ircs", true},
                                             {"vlircsll", "IR/CS", 0, "ircs", true},
                                             {"vllucro", "Lucro Liquido", 0, "", true},
                                             {"vldescontoproducao", "Desconto Produção"},
                                             {"qtpeso", "Peso", 0, "", true}})
      precoItem.push_back(d);
    auto* precos = new QWidget(pg);
    juntar(painelComposicao(precos, r.qrydetail, precoItem, "item"));
    l->addWidget(custos, 1);
    l->addWidget(precos, 1);
  }
  const bool simples = r.fcdtpregime == 1 || r.fcdtpregime == 2;
  const bool servico = r.servico();
  // A product under regime 4 shows ICMS, IPI, the "lucro" taxes and the IR/CS block. A service
  // under regime 1 shows only Simples and ISS. A product under regime 1 shows ICMS beside Simples
  // only when the type's rate is above 0.
  const std::map<std::string, bool> mostrar = {
      {"simples", simples},
      {"iss", servico},
      {"icms", !servico && !(simples && r.ftporcamento.alicms <= 0)},
      {"ipi", !servico && !simples},
      {"lucro", !simples},
      {"ircs", !servico && r.fcdtpregime == 4}};
  // at() throws for a group that is not in the table, so a new group name in the lines above also
  // needs an entry in mostrar.
  for (const auto& [grupo, ws] : grupos)
    for (QWidget* w : ws) w->setVisible(mostrar.at(grupo));
  auto* obs = paginaDetalhe(pgc_, "tbsobservacao", "Observação");
  (new QVBoxLayout(obs))->addWidget(ui::view::registro::memo(r.qrydetail, "dsobservacao", obs));
  raiz->addWidget(pgc_, 1);
  // Connected only after the pages exist, because adding the first tab already changes the current
  // page, at a time when the charts are not there yet. Each chart is filled when its page is
  // turned to.
  connect(pgc_, &QTabWidget::currentChanged, this, [this] { AtualizarGraficos(); });
  auto* rodape = new QHBoxLayout;
  // Bound to the same dataset as the pages above, so the unit price and the total stay in sight on
  // whichever tab is open.
  rodape->addWidget(new QLabel(QString::fromUtf8("Peça"), this));
  rodape->addWidget(valor(r.qrydetail, "vlunitario", this));
  rodape->addWidget(new QLabel("Total", this));
  rodape->addWidget(valor(r.qrydetail, "vltotal", this));
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  QPushButton* cancelar = botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  // Accepting is left to btnokClick, so an exception from the controller comes before the dialog
  // closes. Cancelling goes directly to reject and does not call Confirmar.
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  rodape->addWidget(botoes);
  raiz->addLayout(rodape);
  pgc_->setCurrentIndex(0);
}

Tfrmdlgdetalheorcamento::~Tfrmdlgdetalheorcamento() = default;

// Loads the item from the open dataset at each call, so the chart follows the figures on screen.
// Only the chart of the current page is refreshed; on the other tabs nothing is drawn. The price
// chart also needs the regime.
void Tfrmdlgdetalheorcamento::AtualizarGraficos() {
  TITOrcamento item;
  item.Select(regras_->qrydetail);
  QWidget* atual = pgc_->currentWidget();
  // There is no current page while the tab widget is empty.
  if (!atual) return;
  if (atual->objectName() == "tbscomposicaocusto") {
    graficos_->Atualizar_pizza_peca(item);
    preencherPizza(findChild<QChartView*>("chtcusto"), graficos_->dcpizzapeca);
  } else if (atual->objectName() == "tbscomposicaopreco") {
    graficos_->Atualizar_pizza_item(item, regras_->fcdtpregime);
    preencherPizza(findChild<QChartView*>("chtpreco"), graficos_->dcpizzaitem);
  }
}

// Confirmar's answer is kept for the caller, and the dialog closes whether it is true or false.
// Only an exception keeps it open.
void Tfrmdlgdetalheorcamento::btnokClick() {
  gravado_ = regras_->Confirmar();
  accept();
}

// True needs both an OK and a true answer from Confirmar. An OK for which Confirmar returned false
// gives the caller the same result as a cancel.
bool Tfrmdlgdetalheorcamento::dlgDetalharorcamento(const TparamDetalheOrcamento& p) {
  Tfrmdlgdetalheorcamento d(p);
  return ui::view::executarDialogo(d) == QDialog::Accepted && d.gravado();
}

}  // namespace orvane::sales::view
