// The pages of the service-order form: products, outside services, further
// equipment, accessories, claimed and found defects, "Geral" with its own
// pages, the stage history, the remarks and internal notes, the earlier
// orders of the serial, the invoices made, the odometer and the dates.
#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "services/orders/controller/form_ordserv.h"
#include "services/orders/view/ordserv.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/campos_valor.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_produto.h"

namespace orvane::services::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// The part after the semicolon is for negative amounts and puts the minus before the currency
// sign.
constexpr const char* kMascaraMoeda = "R$ ,0.00;-R$ ,0.00";

// The footer is off unless asked for, since a sum of unit prices or costs would mean nothing; the
// totals and taxes pass Sum.
widgets::Column moedaOrdserv(const char* campo, const char* titulo, bool somenteLeitura = false,
                             widgets::Summary rodape = widgets::Summary::None) {
  widgets::Column c = coluna(campo, titulo, somenteLeitura);
  c.mask = kMascaraMoeda;
  c.footer = rodape;
  return c;
}

// For quantities: the footer adds them up, but they carry no currency mask.
widgets::Column somada(const char* campo, const char* titulo, bool somenteLeitura = false) {
  widgets::Column c = coluna(campo, titulo, somenteLeitura);
  c.footer = widgets::Summary::Sum;
  return c;
}

// A hidden column still belongs to the grid and keeps its position, so indexes into columns()
// count it too.
widgets::Column oculta(widgets::Column c) {
  c.visible = false;
  return c;
}

// The field of the grid's current cell.
std::string campoAtual(const widgets::DataGrid& g) {
  // An invalid index has column -1, which would turn into a huge number when cast, so isValid is
  // tested first. The empty result matches no column name, and callers simply do nothing.
  const QModelIndex i = g.view()->currentIndex();
  const auto& c = g.columns();
  return i.isValid() && static_cast<std::size_t>(i.column()) < c.size() ? c[static_cast<std::size_t>(i.column())].field
                                                                        : std::string();
}

// A grid's code column searched with F11 while the order is typed.
void buscaNaGrade(QWidget* form, widgets::DataGrid* grade, db::Dataset& mestre, std::string campo,
                  std::function<void(db::Dataset&)> buscar) {
  // The form is the context of the connection, so the handler goes away with it. The order's
  // dataset is held by reference and has to live as long as the connection does.
  QObject::connect(grade, &widgets::DataGrid::searchRequested, form, [form, grade, &mestre, campo, buscar] {
    ui::view::acao(form, [&] {
      // Three conditions must hold: the order is being typed, the grid has a dataset, and the
      // cursor is on the code column. F11 on another column does nothing here.
      if (!mestre.editing() || !grade->dataset() || campoAtual(*grade) != campo) return;
      db::Dataset& ds = *grade->dataset();
      // The search writes into the row, so the row must be open for typing first: an empty grid
      // gets a new row, an existing row goes into edit, and one already being typed is left as it
      // is.
      if (!ds.editing()) ds.isEmpty() ? ds.append() : ds.edit();
      buscar(ds);
    });
  });
}

QWidget* paginaDeMemo(db::Dataset& q, const char* c, QWidget* pai) { return memo(q, c, pai); }

// A double click on a grid's code cell opens the record the row names in its own form.
void abrirPelaCelula(QWidget* form, widgets::DataGrid* grade, std::string campo, db::Dataset& ds, std::string tabela,
                     std::string chave) {
  // campo is the column to be clicked and chave the one holding the record's code. They differ for
  // products, where the click is on cddigitado and cdproduto is opened.
  QObject::connect(grade->view(), &QAbstractItemView::doubleClicked, form,
                   [form, grade, campo, &ds, tabela, chave](const QModelIndex& i) {
                     const auto& c = grade->columns();
                     if (!i.isValid() || static_cast<std::size_t>(i.column()) >= c.size() ||
                         c[static_cast<std::size_t>(i.column())].field != campo)
                       return;
                     ui::view::acao(form, [&] {
                       // The key is read from the dataset's current row, not from the clicked
                       // index, so the grid must already have moved the dataset to that row. A row
                       // whose key is still null opens nothing.
                       if (!ds.active() || ds.isEmpty() || !ds.hasField(chave) || ds.field(chave).isNull()) return;
                       ui::view::AbrirRegistro(form, tabela, ds.field(chave).asInt64());
                     });
                   });
}

}  // namespace

void TfrmOrdServ::criarPaginas() {
  // The inherited version runs first and supplies the tab widget; the order's own pages are then
  // added to it in the order of the calls below.
  QTabWidget* pgc = RecordFormWindow::criarPaginas();
  db::Query& q = *qry_;
  // gradeDetalhe returns the grid and sets this pointer to the body around it. The body is what
  // goes into the tab, so addTab must come after the call.
  QWidget* corpo = nullptr;
  widgets::Column tipoGrade = colunaLista("cdtpgradevalor", "Tipo Grade", "tpgradevalor");
  // The columns wrapped in oculta start hidden but are still part of the grid. Quantity, total,
  // ICMS and IPI carry sums for the footer.
  grdit_ = gradeDetalhe(this, corpo, q, *qryit_, "itordserv",
                        {coluna("cddigitado", "Código"), oculta(coluna("cdalternativo", "Código Alternativo", true)),
                         coluna("nmitordserv", "Nome"), coluna("nmproduto", "Produto", true),
                         somada("qtitem", "Quantidade"), oculta(moedaOrdserv("vlcusto", "Vl Custo")),
                         oculta(colunaValor("prlucro", "% Lucro")), moedaOrdserv("vlunitario", "Valor Unitário"),
                         moedaOrdserv("vltotal", "Total", true, widgets::Summary::Sum),
                         oculta(coluna("dslocalizacao", "Localização", true)), oculta(tipoGrade),
                         coluna("dsobservacao", "Observação"), colunaValor("alicms", "% ICMS"),
                         moedaOrdserv("vlicms", "ICMS", true, widgets::Summary::Sum), colunaValor("alipi", "% IPI"),
                         moedaOrdserv("vlipi", "IPI", true, widgets::Summary::Sum),
                         oculta(moedaOrdserv("vldesconto", "Vl Desconto")), oculta(colunaValor("prdesconto", "% Desconto"))});
  // The sums set on the columns are displayed in the footer, so it has to be switched on as well.
  grdit_->setFooterVisible(true);
  const auto produto = [](db::Dataset& ds) {
    // The search gives the product's internal code, while the grid's column takes the code as
    // typed, hence the conversion before writing. A result of 0 leaves the row's code alone.
    if (const std::int64_t p = ui::view::LocalizarProduto(); p != 0)
      ds.field("cddigitado").setString(ui::TRegistro::CodigoDigitadoDoProduto(p));
  };
  buscaNaGrade(this, grdit_, q, "cddigitado", produto);
  abrirPelaCelula(this, grdit_, "cddigitado", *qryit_, "produto", "cdproduto");
  pgc->addTab(corpo, "Produto");

  QWidget* corpoExt = nullptr;
  // Same arrangement as the products, on its own dataset: one search lambda serves both grids
  // because it works on the dataset it is handed.
  grdext_ = gradeDetalhe(this, corpoExt, q, *qryext_, "itordservexterno",
                         {coluna("cddigitado", "Código"), coluna("nmproduto", "Produto", true),
                          somada("qtitem", "Quantidade"), moedaOrdserv("vlunitario", "Valor Unitário"),
                          moedaOrdserv("vltotal", "Total", true, widgets::Summary::Sum)});
  grdext_->setFooterVisible(true);
  buscaNaGrade(this, grdext_, q, "cddigitado", produto);
  abrirPelaCelula(this, grdext_, "cddigitado", *qryext_, "produto", "cdproduto");
  pgc->addTab(corpoExt, "Serv. Terceiro");

  // The order's further equipment, accessories and defects, each searched in its table.
  const auto lista = [&](db::Query& d, const char* nome, std::vector<widgets::Column> cols, const char* codigo,
                         const char* tabela, const char* titulo) {
    QWidget* c = nullptr;
    widgets::DataGrid* g = gradeDetalhe(this, c, q, d, nome, std::move(cols));
    g->setFooterVisible(true);
    // The handlers connected below outlive this function, so they receive copies of the names; the
    // lambda's own references are good just while the pages are being built.
    const std::string t = tabela, cd = codigo;
    buscaNaGrade(this, g, q, codigo, [t, cd](db::Dataset& ds) { ui::TRegistro::ButtonEdit(ds, t, cd, false); });
    // The extra equipment of a row opens in the equipment form.
    if (&d == qryequipamento_.get()) abrirPelaCelula(this, g, cd, d, t, cd);
    pgc->addTab(c, QString::fromUtf8(titulo));
  };
  // The code is the one column listed, and it serves both F11 and the double click, since here the
  // displayed code is also the record's key.
  lista(*qryequipamento_, "itequipamento", {coluna("cdequipamento", "Código")}, "cdequipamento", "equipamento",
        "Equipamento");
  lista(*qryacessorio_, "itacessorio",
        {coluna("cdacessorio", "Código"), coluna("nmacessorio", "Acessório", true), somada("qtitem", "Quantidade")},
        "cdacessorio", "acessorio", "Acessório");
  // Both defect pages use the same columns and search the same table; the dataset behind them is
  // what keeps claimed and found defects apart.
  for (auto [d, nome, titulo] : {std::tuple{qrydefapr_.get(), "itdefapr", "Defeito Reclamado"},
                                 {qrydefenc_.get(), "itdefenc", "Defeito Encontrado"}})
    lista(*d, nome,
          {coluna("cddefeito", "Código"), coluna("nmdefeito", "Defeito", true), coluna("dsobservacao", "Observação")},
          "cddefeito", "defeito", titulo);

  pgc->addTab(criarPaginaGeral(), "Geral");

  // The grid is itself the page, without gradeDetalhe, because the stage history is shown and not
  // typed.
  auto* etapas = new widgets::DataGrid(*qryetapa_, this);
  etapas->setObjectName("grditetapa");
  etapas->setReadOnly(true);
  etapas->setColumns({coluna("cdetapa", "Código", true), coluna("nmetapa", "Etapa", true),
                      coluna("dtinicio", "Data Início", true), coluna("hrinicio", "Hora Início", true),
                      coluna("dtfinal", "Data Final", true), coluna("hrfinal", "Hora Final", true),
                      coluna("nmfuncionario", "Funcionário", true), coluna("dsobservacao", "Observação", true)});
  pgc->addTab(etapas, "Etapa");

  // These memos are bound to fields of the order and edited in place, unlike the two internal
  // notes below.
  for (auto [c, t] : {std::pair{"dsdefeito", "Defeito"}, {"dsavaliacaotecnica", "Avaliação Técnica"},
                      {"dsobservacao", "Observação"}, {"dssolucao", "Solução"}})
    pgc->addTab(paginaDeMemo(q, c, this), QString::fromUtf8(t));
  for (auto [c, t] : {std::pair{"dsobsinterna", "Observação Interna"}, {"dssolinterna", "Solução Interna"}}) {
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* novo = new QPushButton("Novo", pagina);
    // The names come from the field: "btnnovodsobsinterna" and "memdsobsinterna" for the first
    // page.
    novo->setObjectName(QString("btnnovo") + c);
    auto* nota = new QPlainTextEdit(pagina);
    nota->setObjectName(QString("mem") + c);
    // The text cannot be changed directly; an addition goes through "Novo" and NovaAnotacao, which
    // gets the field's name. The editor is not bound to the dataset, so its text must be refreshed
    // separately.
    nota->setReadOnly(true);
    l->addWidget(novo, 0, Qt::AlignLeft);
    l->addWidget(nota, 1);
    // A lambda cannot capture a structured binding before C++20, so the name is copied to a plain
    // pointer. It points to a literal, which is still there when the button is clicked.
    const char* campo = c;
    connect(novo, &QPushButton::clicked, this, [this, campo] { ui::view::acao(this, [this, campo] { NovaAnotacao(campo); }); });
    pgc->addTab(pagina, QString::fromUtf8(t));
  }

  // "OS Anterior": the other orders of the equipment's serial.
  auto* anteriores = new widgets::DataGrid(*qryosanterior_, this);
  anteriores->setObjectName("grdosanterior");
  anteriores->setReadOnly(true);
  anteriores->setColumns({coluna("nuordserv", "Ordem Serviço", true), coluna("dtentrada", "Data Entrada", true),
                          coluna("dtsaida", "Data Saída", true), coluna("cdequipamento", "Cd Equipamento", true)});
  // Remembered so that consultarOsAnterior can tell whether this is the page now in front.
  paginaOsAnterior_ = anteriores;
  pgc->addTab(anteriores, "OS Anterior");

  // "Consulta": with "Nota Fiscal" down, the invoices made from the order's
  // items, each with those items below it.
  auto* consulta = new QWidget(this);
  auto* lc = new QVBoxLayout(consulta);
  notaFiscal_ = new QPushButton("Nota Fiscal", consulta);
  notaFiscal_->setObjectName("btnnotafiscal");
  // The button stays down or up, and that state is what consultarNotas reads to decide between
  // filling and emptying the grids.
  notaFiscal_->setCheckable(true);
  lc->addWidget(notaFiscal_, 0, Qt::AlignLeft);
  auto* notas = new widgets::DataGrid(*qryconsulta_, consulta);
  notas->setObjectName("grdconsulta");
  notas->setReadOnly(true);
  std::vector<widgets::Column> colunas = {coluna("nusaida", "Número", true), coluna("dtemissao", "Emissão", true),
                                          coluna("vltotal", "Total", true), coluna("nmtpsaida", "Tipo", true),
                                          coluna("nmserie", "Série", true)};
  // Position 2 is vltotal. The footers here and below are set by position, so a column put in
  // ahead of them means changing the indexes.
  colunas[2].footer = widgets::Summary::Sum;
  notas->setColumns(std::move(colunas));
  notas->setFooterVisible(true);
  std::vector<widgets::Column> itens = {coluna("cddigitado", "Código", true), coluna("nmproduto", "Nome", true),
                                        coluna("qtitem", "Quantidade", true), coluna("vlunitario", "Valor", true),
                                        coluna("vltotal", "Total", true)};
  itens[0].footer = widgets::Summary::Count;
  itens[2].footer = itens[4].footer = widgets::Summary::Sum;
  // Items hang under their invoice where cdsaida is equal in both datasets. Neither list shows
  // that column, yet both queries must return it. The footers are set beforehand because itens is
  // moved away here.
  notas->setDetail(*qryitconsulta_, "cdsaida", "cdsaida", std::move(itens));
  lc->addWidget(notas, 1);
  pgc->addTab(consulta, "Consulta");
  pgc->addTab(criarPaginaKm(), QString::fromUtf8("KM/Horímetro"));
  pgc->addTab(criarPaginaDatas(), "Datas");
  connect(notaFiscal_, &QPushButton::toggled, this, [this] { ui::view::acao(this, [this] { consultarNotas(); }); });
  // Connected after the pages are in place, because QTabWidget also emits currentChanged when the
  // first page is added, and the query should not run during building.
  connect(pgc, &QTabWidget::currentChanged, this, [this] { ui::view::acao(this, [this] { consultarOsAnterior(); }); });
}

void TfrmOrdServ::consultarOsAnterior() {
  QTabWidget* p = paginas();
  // Runs at every change of page, so it leaves at once unless the earlier orders are in front. The
  // query costs nothing until someone looks.
  if (!p || p->currentWidget() != paginaOsAnterior_) return;
  // Closed before the checks below, so that any early return leaves an empty list and not the
  // orders of the previous equipment.
  qryosanterior_->close();
  // A code of 0 means there is no stored order to compare with, and without equipment there is no
  // serial to look for.
  if (cdordserv() == 0 || qry_->field("cdequipamento").isNull()) return;
  // The serial is taken from the equipment's own record in the current company, not from the copy
  // typed on the order.
  const std::string serie =
      persistence::TGetSQL::getStr("select nuserie from equipamento where cdempresa=:e and cdequipamento=:q",
                                   {{"e", session().cdempresa()}, {"q", qry_->field("cdequipamento").asInt64()}});
  // An equipment without a serial has no earlier orders to show.
  if (serie.empty()) return;
  // Matching is by serial and not by equipment code: if equipment 7 and 12 both have serial "A1",
  // the orders of both are listed. The order on screen is left out by its code, and no date is
  // compared, so later orders appear as well. Orders without matching equipment fall out through
  // the condition on e.nuserie.
  qryosanterior_->setSql(
      "select o.nuordserv, o.dtentrada, o.dtsaida, o.cdordserv, o.cdequipamento from ordserv o left join equipamento e "
      "on e.cdequipamento=o.cdequipamento and o.cdempresa=e.cdempresa where o.cdempresa=:e and o.cdordserv<>:o and "
      "e.nuserie=:s order by o.nuordserv");
  qryosanterior_->clearParams();
  qryosanterior_->setParam("e", session().cdempresa());
  qryosanterior_->setParam("o", static_cast<std::int64_t>(cdordserv()));
  qryosanterior_->setParam("s", serie);
  qryosanterior_->open();
}

void TfrmOrdServ::consultarNotas() {
  // Items are closed before the invoices they hang under, and opened after them. With the button
  // up or no stored order, the function ends here with both grids empty.
  qryitconsulta_->close();
  qryconsulta_->close();
  if (!notaFiscal_->isChecked() || cdordserv() == 0) return;
  // Both queries take the same company and order. The items of all the order's invoices are thus
  // fetched together, and the grid sorts them under their invoices by cdsaida.
  for (db::Query* q : {qryconsulta_.get(), qryitconsulta_.get()}) {
    q->clearParams();
    q->setParam("e", session().cdempresa());
    q->setParam("o", static_cast<std::int64_t>(cdordserv()));
  }
  qryconsulta_->open();
  qryitconsulta_->open();
}

}  // namespace orvane::services::view
