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
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

#include "platform/widgets/datagrid.h"
#include "sales/quotations/controller/orcamento.h"
#include "sales/quotations/view/dialogos_orcamento.h"
#include "sales/quotations/orm/itorcamento.h"
#include "stock/weight/view/calculo_peso.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/form_registro.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using ui::view::registro::campo;
using ui::view::registro::coluna;

namespace {

QWidget* paginaDetalhe(QTabWidget* pgc, const char* nome, const char* titulo) {
  auto* w = new QWidget(pgc);
  w->setObjectName(nome);
  pgc->addTab(w, QString::fromUtf8(titulo));
  return w;
}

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

void valores(QWidget* pai, db::Query& q, const std::vector<std::pair<const char*, const char*>>& campos) {
  auto* g = new QGridLayout(pai);
  int linha = 0;
  for (auto [c, t] : campos) {
    g->addWidget(new QLabel(QString::fromUtf8(t), pai), linha, 0);
    QWidget* w = campo(q, c, pai, false);
    w->setObjectName(QString("edt") + c);
    g->addWidget(w, linha, 1);
    ++linha;
  }
}

void preencherPizza(QChartView* v, db::Dataset& t) {
  QChart* c = v->chart();
  c->removeAllSeries();
  auto* s = new QPieSeries;
  for (t.first(); !t.eof(); t.next())
    s->append(QString::fromStdString(t.field("nome").asString()), t.field("valor").asCurrency().toDouble());
  c->addSeries(s);
}

}  // namespace

Tfrmdlgdetalheorcamento::Tfrmdlgdetalheorcamento(const TparamDetalheOrcamento& p, QWidget* parent)
    : QDialog(parent),
      regras_(std::make_unique<TControllerDetalheOrcamento>(p)),
      graficos_(std::make_unique<TModelComercialOrcamento>()) {
  setObjectName("frmdlgdetalheorcamento");
  setWindowTitle(QString::fromStdString(regras_->Titulo()));
  regras_->Abrir();
  const bool ro = !regras_->editando();
  TControllerDetalheOrcamento& r = *regras_;
  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  for (auto [c, t] : {std::pair{"cddigitado", "Código"}, std::pair{"nmproduto", "Produto"},
                      std::pair{"qtitem", "Quantidade"}, std::pair{"dsdesenho", "Desenho"},
                      std::pair{"dsdesenhoposicao", "Posição"}, std::pair{"dsdesenhorevisao", "Revisão"}}) {
    topo->addWidget(new QLabel(QString::fromUtf8(t), this));
    QWidget* w = campo(r.qrydetail, c, this, false);
    w->setObjectName(QString("edt") + c);
    w->setEnabled(!ro && std::string(c) != "cddigitado" && std::string(c) != "nmproduto");
    topo->addWidget(w);
  }
  auto* calcular = new QPushButton("Calcular", this);
  calcular->setObjectName("btncalcular");
  calcular->setEnabled(!ro);
  connect(calcular, &QPushButton::clicked, this,
          [this] { ui::view::acao(this, [this] { regras_->CalcularItem(); AtualizarGraficos(); }); });
  topo->addWidget(calcular);
  raiz->addLayout(topo);
  pgc_ = new QTabWidget(this);
  pgc_->setObjectName("pgc");
  QWidget* paginaMaterial = paginaDetalhe(pgc_, "tbsmaterial", "&Matéria-Prima");
  auto* compra = new QAction("Exibir Compra", this);
  compra->setObjectName("actexibircompra");
  compra->setShortcut(QKeySequence("Shift+F1"));
  addAction(compra);
  connect(compra, &QAction::triggered, this, [this] {
    ui::view::acao(this, [this] {
      db::Query& m = regras_->qryitorcamentomaterial;
      if (m.active() && !m.isEmpty() && !m.field("cdproduto").isNull())
        Tfrmdlgentradaproduto::Executar(m.field("cdproduto").asInt64());
    });
  });
  widgets::DataGrid* material = gradeDetalhe(
      r.qryitorcamentomaterial, paginaMaterial, "grdmaterial",
      {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true), coluna("qtpeca", "Peças"),
       coluna("qtpesounitario", "Peso Unitário"), coluna("qtitem", "Quantidade"), coluna("vlunitario", "Valor"),
       coluna("vltotal", "Total", true), coluna("alicms", "% ICMS"), coluna("alipi", "% IPI"),
       coluna("vlfinal", "Final", true), coluna("dsformula", "Medidas")},
      ro);
  // F11 in "Peso Unitário": the weight calculator over the material's
  // product; its weight and measures come back into the line, and are only
  // shown when the quotation is not being edited.
  connect(material, &widgets::DataGrid::searchRequested, this, [this, material, ro] {
    ui::view::acao(this, [this, material, ro] {
      const QModelIndex i = material->view()->currentIndex();
      const auto& cols = material->columns();
      db::Query& m = regras_->qryitorcamentomaterial;
      if (!i.isValid() || static_cast<std::size_t>(i.column()) >= cols.size() ||
          cols[static_cast<std::size_t>(i.column())].field != "qtpesounitario" || !m.active() || m.isEmpty() ||
          m.field("cdproduto").isNull())
        return;
      std::string formula = m.field("dsformula").isNull() ? std::string() : m.field("dsformula").asString();
      double peso = m.field("qtpesounitario").isNull() ? 0 : m.field("qtpesounitario").asDouble();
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
  pgc_->setTabVisible(pgc_->indexOf(frete), r.ftporcamento.boitemfreteitem == "S");
  gradeDetalhe(r.qryitorcamentocusto, paginaDetalhe(pgc_, "tbscusto", "&Serviço Terceirizado"), "grdcusto",
               {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true), coluna("qtitem", "Quantidade"),
                coluna("vlunitario", "Valor"), coluna("vltotal", "Total", true)},
               ro);
  gradeDetalhe(r.qryitorcamentorecurso, paginaDetalhe(pgc_, "tbsrecurso", "&Recursos"), "grdrecurso",
               {ui::view::registro::colunaLista("cdtpequipamento", "Equipamento", "tpequipamento"),
                coluna("qtpreparacao", "Qtd Preparação"), coluna("vlpreparacao", "Vl Preparação"),
                coluna("vltotalpreparacao", "Total Preparação", true), coluna("qtoperacao", "Qtd Operação"),
                coluna("vloperacao", "Vl Operação"), coluna("vltotaloperacao", "Total Operação", true)},
               ro);
  gradeDetalhe(r.qryitorcamentodesenho, paginaDetalhe(pgc_, "tbsdesenho", "Desenho"), "grddesenho",
               {coluna("dsdesenho", "Desenho"), coluna("dsdesenhoposicao", "Posição"),
                coluna("dsdesenhorevisao", "Revisão"), coluna("nurevisao", "Nº Revisão"), coluna("qtpeso", "Peso")},
               ro);
  for (auto [nome, titulo, pizza] : {std::tuple{"tbscomposicaocusto", "Composição C&usto", "chtcusto"},
                                     std::tuple{"tbscomposicaopreco", "Composição &Preço", "chtpreco"}}) {
    QWidget* pg = paginaDetalhe(pgc_, nome, titulo);
    auto* l = new QHBoxLayout(pg);
    auto* campos = new QWidget(pg);
    if (std::string(nome) == "tbscomposicaocusto")
      valores(campos, r.qrydetail,
              {{"vlproducaop", "Custo"}, {"vlfreteitemp", "Frete"}, {"vlmaterialp", "Matéria-Prima"},
               {"vlrecursop", "Recurso"}, {"vlcustop", "Serviço Terceirizado"}, {"qthorap", "Horas"}});
    else
      valores(campos, r.qrydetail,
              {{"vlproducaop", "Custo"}, {"vldescontoitem", "Desconto"}, {"vlunitario", "Preço Venda Operacional"},
               {"vlimpostop", "Impostos"}, {"alicms", "% ICMS"}, {"alicmsred", "% Redução"}, {"alipi", "% IPI"},
               {"vlvendaliquidap", "Preço Venda Líquida"}, {"vllucrobrutop", "Lucro Bruto"},
               {"vldespesap", "Despesas"}, {"vllucrop", "Lucro Liquido"},
               {"prlucro", "% Lucro Líquido sobre Preço Venda Operacional"}, {"qtpesop", "Peso"}});
    l->addWidget(campos);
    auto* v = new QChartView(new QChart, pg);
    v->setObjectName(pizza);
    l->addWidget(v, 1);
  }
  valores(paginaDetalhe(pgc_, "tbsitem", "&Item"), r.qrydetail,
          {{"vlproducao", "Custo"}, {"vltotal", "Preço Venda Operacional"}, {"vlimposto", "Impostos"},
           {"vlvendaliquida", "Preço Venda Líquida"}, {"vllucrobruto", "Lucro Bruto"}, {"vldespesa", "Despesas"},
           {"vllucro", "Lucro Liquido"}, {"vldescontoproducao", "Desconto Produção"}, {"qtpeso", "Peso"}});
  auto* obs = paginaDetalhe(pgc_, "tbsobservacao", "Observação");
  (new QVBoxLayout(obs))->addWidget(ui::view::registro::memo(r.qrydetail, "dsobservacao", obs));
  raiz->addWidget(pgc_, 1);
  connect(pgc_, &QTabWidget::currentChanged, this, [this] { AtualizarGraficos(); });
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(new QLabel(QString::fromUtf8("Peça"), this));
  rodape->addWidget(campo(r.qrydetail, "vlunitario", this, false));
  rodape->addWidget(new QLabel("Total", this));
  rodape->addWidget(campo(r.qrydetail, "vltotal", this, false));
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* ok = botoes->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnok");
  ok->setDefault(true);
  QPushButton* cancelar = botoes->addButton("&Cancelar", QDialogButtonBox::RejectRole);
  cancelar->setObjectName("btncancelar");
  connect(ok, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { btnokClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  rodape->addWidget(botoes);
  raiz->addLayout(rodape);
  pgc_->setCurrentIndex(0);
}

Tfrmdlgdetalheorcamento::~Tfrmdlgdetalheorcamento() = default;

void Tfrmdlgdetalheorcamento::AtualizarGraficos() {
  TITOrcamento item;
  item.Select(regras_->qrydetail);
  QWidget* atual = pgc_->currentWidget();
  if (!atual) return;
  if (atual->objectName() == "tbscomposicaocusto") {
    graficos_->Atualizar_pizza_peca(item);
    preencherPizza(findChild<QChartView*>("chtcusto"), graficos_->dcpizzapeca);
  } else if (atual->objectName() == "tbscomposicaopreco") {
    graficos_->Atualizar_pizza_item(item, regras_->fcdtpregime);
    preencherPizza(findChild<QChartView*>("chtpreco"), graficos_->dcpizzaitem);
  }
}

void Tfrmdlgdetalheorcamento::btnokClick() {
  gravado_ = regras_->Confirmar();
  accept();
}

bool Tfrmdlgdetalheorcamento::dlgDetalharorcamento(const TparamDetalheOrcamento& p) {
  Tfrmdlgdetalheorcamento d(p);
  return ui::view::executarDialogo(d) == QDialog::Accepted && d.gravado();
}

}  // namespace orvane::sales::view
