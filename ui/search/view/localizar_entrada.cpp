/*
 * Runs the purchase search over one query shown in three views: receipts, receipts with items, and
 * return control. The constructor builds the criteria and grids; before a search LerCriterios
 * copies the controls into the model's texts, and Localizado then loads or closes the items.
 * Localizar, LocalizarItEntrada and LocalizarFornecedorCliente each prepare the same reused window
 * for one kind of caller, so each sets the presets, the item mode and row dragging again before
 * Executar(). The two exports go through callbacks that are installed from outside and may be
 * unset.
 */
#include "ui/search/view/localizar_entrada.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include "session/classe/sessao.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "persistence/rotina/xregistro.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/cores_devolucao.h"
#include "ui/search/view/seletor_itens.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;
using VisaoEntrada = TLocalizarEntrada::Visao;

namespace {

// A function-local static is built on first use, so callbacks can be installed before a search
// window exists.
TfrmLocalizarEntrada::Exportacoes& exportacoes() {
  static TfrmLocalizarEntrada::Exportacoes e;
  return e;
}

// Mask with a positive and a negative section, used for the quantity and tax rate ranges.
constexpr const char* kTaxa = " ,0.00;- ,0.00";

// The third argument is both the display mask and the switch for the footer total: VLTOTAL with
// kMoeda is formatted and summed, while VLUNITARIO without a mask gets neither.
widgets::Column colunaEntrada(const char* campo, const char* caption, const char* soma = nullptr) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (soma) {
    c.mask = soma;
    c.footer = widgets::Summary::Sum;
  }
  return c;
}

// The selection grid groups its columns under the bands of the receipt, the
// product, the quantities and the values.
widgets::Column naBanda(widgets::Column c, const char* banda) {
  c.band = banda;
  return c;
}

// The receipt grid's columns hidden in the per-product mode.
constexpr const char* kSemProduto[] = {"NMREDUZIDO",       "nucnpjCPFCLIENTE", "nucnpjCPFFORNECEDOR", "NMFORNECEDOR",
                                       "NMCLIENTE",        "NMTRANSPORTADORA", "NMCONDPAGTO",         "NMDOCFISCALICMS",
                                       "VLDESCONTO",       "VLBASEICMS",       "VLBASEICMSAJUSTE",    "VLICMSAJUSTE",
                                       "VLBASEICMSSUBTRIB", "VLBASEIPI",       "VLOUTDESPESA",        "VLFRETE",
                                       "VLBASEPIS",        "VLPIS",            "VLBASECOFINS",        "VLCOFINS"};

// A radio group of a criterion on its tab.
RadioSimNao* radio(TfrmLocalizarBase& f, QGridLayout* g, int linha, const char* titulo, const char* coluna) {
  auto* r = new RadioSimNao(QString::fromUtf8(titulo), &f);
  // LerCriterios finds the group by this name: "dsxml" gives "rdgdsxml". A group under another
  // name would read as index 2, the fallback there.
  r->setObjectName(QString("rdg") + coluna);
  g->addWidget(r, linha, 0, 1, 3);
  return r;
}

}  // namespace

// Replaces the whole set, so a second call that fills one callback also discards the other from
// the first call.
void TfrmLocalizarEntrada::InstalarExportacoes(Exportacoes e) { exportacoes() = std::move(e); }

TfrmLocalizarEntrada::TfrmLocalizarEntrada(QWidget* parent)
    : TfrmLocalizarEntrada(std::make_unique<TLocalizarEntrada>(session().confire()), parent) {}

// The base takes its reference while the parameter still owns the model; moving the pointer into
// modelo_ afterwards leaves the object where it is.
TfrmLocalizarEntrada::TfrmLocalizarEntrada(std::unique_ptr<TLocalizarEntrada> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QStringLiteral("Localizar Compra"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarEntrada");
  const app::TSessao* sessao = app::TSessao::instance();
  // A missing session counts the same as a flag other than "S", so the optional criteria and
  // columns stay hidden.
  auto flag = [sessao](std::string masterdata::TEmpresa::*f) { return sessao && sessao->empresa.*f == "S"; };
  QGridLayout* g = painelCriterios();
  // The receipt on the left, the tabs of the rest on the right.
  AdicionarLookup("Documento", "cdtpentrada", "nmtpentrada2", {g, 0, 0}, {}, true);
  AdicionarCodigo("Fornecedor", "fornecedor", {g, 1, 0});
  AdicionarCodigo("Cliente", "cliente", {g, 2, 0});
  AdicionarCodigo("Transportadora", "transportadora", {g, 3, 0});
  AdicionarCodigo("Cond. Pagto", "condpagto", {g, 4, 0});
  AdicionarFaixaValor("Valor", "vltotal", {g, 5, 0});
  AdicionarFaixaValor("Qtd", "psbruto", {g, 6, 0}, {}, kTaxa);
  // The purchase order's code and the outgoing invoice's number: each button
  // opens its search; a code or number that names no record is refused on
  // leaving the edit.
  AdicionarCodigoConferido("Ord Compra", "ordcompra", "Ordem Compra", {g, 7, 0});
  const bool ordcompra = flag(&masterdata::TEmpresa::boordcompra);
  for (const char* n : {"edtcdordcompra", "lblnmordcompra"})
    if (auto* w = findChild<QWidget*>(n)) w->setVisible(ordcompra);
  // The caption is reached by its grid position, so row 7 must match the row given to
  // AdicionarCodigoConferido above; moving the criterion means changing both.
  if (QLayoutItem* r = g->itemAtPosition(7, 0); r && r->widget()) r->widget()->setVisible(ordcompra);
  AdicionarBusca(
      "Nota Fiscal", "edtnusaida", {g, 8, 0},
      [this] {
        // The search returns a record code while the edit holds an invoice number, hence the
        // conversion. A result of 0 leaves the edit as it was.
        const std::int64_t c = PesquisarTabela("saida");
        if (c != 0)
          surface().setText("edtnusaida", std::to_string(persistence::XRegistro::InteirodoCodigo("saida", "nusaida", c)));
      },
      [this] {
        TLocalizar::ConferirExistente(surface(), "edtnusaida", "saida", "nusaida",
                                      session().tabelas().nmexibe("saida"), true);
      });

  auto* abas = new QTabWidget(g->parentWidget());
  abas->setObjectName("pgccriterios");
  // Eleven tabs: the bar scrolls rather than widen the dialog past the screen.
  abas->setUsesScrollButtons(true);
  // Ignoring the horizontal size hint keeps the many tab titles from dictating the width of the
  // panel.
  abas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Spans rows 0 to 8, the nine rows of criteria on the left; another row there needs a larger
  // span.
  g->addWidget(abas, 0, 4, 9, 4);
  g->setColumnStretch(4, 1);
  // Adds a page and returns its grid, so criteria can be placed on it. The page belongs to the tab
  // widget.
  auto aba = [abas](const char* titulo) {
    auto* w = new QWidget(abas);
    auto* grade = new QGridLayout(w);
    abas->addTab(w, QString::fromUtf8(titulo));
    return grade;
  };
  QGridLayout* datas = aba("Datas");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {datas, 0, 0});
  AdicionarPeriodo("Entrada", "dtsaida", {datas, 1, 0});
  QGridLayout* itens = aba("Itens da Compra");
  AdicionarCodigo("Produto", "produto", {itens, 0, 0});
  AdicionarNivel("Centro Custo", "cntcusto", 0, {itens, 1, 0});
  AdicionarNivel("Plano Conta", "plconta", 0, {itens, 2, 0});
  AdicionarCodigo("CFOP", "cfop", {itens, 3, 0});
  AdicionarTexto("NCM", "edtnuclfiscal", {itens, 4, 0});
  QGridLayout* outros = aba("Outros");
  // The first name is the key that LerCriterios later gives to TextoLista, so the two must stay
  // equal.
  AdicionarListaTexto("Sit doc", "nustdocumento", "stdocumento", "nustdocumento", "nmstdocumento2", {outros, 0, 0});
  AdicionarListaTexto("Doc ICMS", "nudocfiscalicms", "docfiscalicms", "nudocfiscalicms", "nmdocfiscalicms",
                      {outros, 1, 0});
  radio(*this, outros, 2, "Possui XML", "dsxml");
  radio(*this, outros, 3, "Não Conferido", "bonaoconferido");
  radio(*this, outros, 4, "Com retorno", "boretorno");
  // Builds a tax tab from the criteria that tax has. A null argument skips its row, and the
  // counter grows only for rows created, so no gaps appear: the PIS tab fills rows 0 to 5, while
  // ICMS Sub Trib has just base and value in rows 0 and 1.
  auto imposto = [&](const char* titulo, const char* tabela, const char* recupera, const char* al, const char* base,
                     const char* valor, const char* retencao) {
    QGridLayout* t = aba(titulo);
    int l = 0;
    if (base) AdicionarFaixaValor("Base", base, {t, l++, 0});
    if (valor) AdicionarFaixaValor("Valor", valor, {t, l++, 0});
    if (al) AdicionarFaixaValor("Aliquota", al, {t, l++, 0}, {}, kTaxa);
    if (recupera) radio(*this, t, l++, "Recupera", recupera);
    if (tabela)
      AdicionarListaTexto(QString::fromUtf8("Situação Tributária"), std::string("nu") + tabela, tabela,
                          std::string("nu") + tabela, std::string("nm") + tabela, {t, l++, 0});
    if (retencao) radio(*this, t, l++, "Retenção", retencao);
    return t;
  };
  imposto("ICMS", "sticms", "borecuperaicms", "alicms", "vlbaseicms", "vlicms", nullptr);
  QGridLayout* ajuste = imposto("ICMS Ajuste", nullptr, nullptr, "alicmsajuste", "vlbaseicmsajuste", "vlicmsajuste",
                                nullptr);
  // Row 3 is the first free one: this tab's call passed base, value and rate, which took rows 0 to
  // 2.
  AdicionarListaTexto(QString::fromUtf8("Código Ajuste ICMS"), "cdspedc197ajuste", "spedc197ajuste",
                      "cdspedc197ajuste", "nmspedc197ajuste", {ajuste, 3, 0});
  imposto("ICMS Sub Trib", nullptr, nullptr, nullptr, "vlbaseicmssubtrib", "vlicmssubtrib", nullptr);
  imposto("IPI", "stipi", "borecuperaipi", "alipi", "vlbaseipi", "vlipi", nullptr);
  imposto("PIS", "stpis", "borecuperapis", "alpis", "vlbasepis", "vlpis", "boretencaopis");
  imposto("COFINS", "stcofins", "borecuperacofins", "alcofins", "vlbasecofins", "vlcofins", "boretencaocofins");
  QGridLayout* valores = aba("Valores");
  int l = 0;
  // The first entry spells out std::pair so that the element type can be deduced; the bare braces
  // after it have no type of their own. The order here is the order of the rows on the tab.
  for (auto [rotulo, campo] : {std::pair{"Produto", "vlproduto"}, {"Serviço", "vlservico"}, {"Frete", "vlfrete"},
                               {"Seguro", "vlseguro"}, {"Out Des", "vloutdespesa"}, {"Descont", "vldesconto"},
                               {"ISS", "vliss"}})
    AdicionarFaixaValor(QString::fromUtf8(rotulo), campo, {valores, l++, 0});
  QGridLayout* fornecedor = aba("Fornecedor");
  AdicionarListaTexto("Tipo Fornecedor", "cdtpfornecedor", "tpfornecedor", "cdtpfornecedor", "nmtpfornecedor",
                      {fornecedor, 0, 0});
  auto* vazio = new QCheckBox(QString::fromUtf8("não preenchido"), this);
  // Read back by this name in LerCriterios, where it sets tpfornecedorVazio.
  vazio->setObjectName("ckbtpfornecedorvazio");
  fornecedor->addWidget(vazio, 1, 1);
  abas->setCurrentIndex(0);
  // rowCount() is one past the last used row, so the stretch goes to an empty row and the criteria
  // stay at the top. A page with rows 0 and 1 gets its stretch on row 2.
  for (int i = 0; i < abas->count(); ++i)
    if (auto* t = qobject_cast<QGridLayout*>(abas->widget(i)->layout())) t->setRowStretch(t->rowCount(), 1);

  // The receipts (tbv).
  DefinirColunas(
      {colunaEntrada("CDENTRADA", "Código"), colunaEntrada("NUENTRADA", "Nota Fiscal"),
       colunaEntrada("DTEMISSAO", "Emissão"), colunaEntrada("DTSAIDA", "Entrada"), colunaEntrada("NMREDUZIDO", "Tipo"),
       colunaEntrada("CDCFOP", "CFOP"), colunaEntrada("nucnpjCPFCLIENTE", "CNPJ/CPF Cliente"),
       colunaEntrada("nucnpjCPFFORNECEDOR", "CNPJ/CPF Fornecedor"), colunaEntrada("NMFORNECEDOR", "Fornecedor"),
       colunaEntrada("NMTRANSPORTADORA", "Transportadora"), colunaEntrada("NMCLIENTE", "Cliente"),
       colunaEntrada("CDPRODUTO", "Cód Produto"), colunaEntrada("NMPRODUTO", "Nome Produto"),
       colunaEntrada("VLTOTAL", "Valor", kMoeda), colunaEntrada("NMCONDPAGTO", "Cond Pagto"),
       colunaEntrada("NUPLCONTA", "Nº Plano Contas"), colunaEntrada("NMPLCONTA", "Plano Contas"),
       colunaEntrada("NUCNTCUSTO", "Nº Centro Custo"), colunaEntrada("NMCNTCUSTO", "Centro Custo"), colunaEntrada("NMDOCFISCALICMS", "Doc Fiscal ICMS"),
       colunaEntrada("VLPRODUTO", "Produto", kMoeda), colunaEntrada("QTITEM", "Quantidade", kNumero),
       colunaEntrada("QTSAIDA", "Qtd Devolvida", kNumero), colunaEntrada("VLDESCONTO", "Desconto", kMoeda),
       colunaEntrada("VLBASEICMS", "Base ICMS", kMoeda), colunaEntrada("VLICMS", "ICMS", kMoeda),
       colunaEntrada("VLBASEICMSAJUSTE", "Base ICMS Ajuste", kMoeda),
       colunaEntrada("VLICMSAJUSTE", "ICMS Ajuste", kMoeda),
       colunaEntrada("VLBASEICMSSUBTRIB", "Base ICMS Sub Trib", kMoeda),
       colunaEntrada("VLICMSSUBTRIB", "ICMS Sub Trib", kMoeda), colunaEntrada("VLOUTDESPESA", "Out Despesas", kMoeda),
       colunaEntrada("VLFRETE", "Frete", kMoeda), colunaEntrada("VLBASEIPI", "Base IPI", kMoeda),
       colunaEntrada("VLIPI", "Valor IPI", kMoeda), colunaEntrada("VLBASEPIS", "Base PIS", kMoeda),
       colunaEntrada("VLPIS", "PIS", kMoeda), colunaEntrada("VLBASECOFINS", "Base COFINS", kMoeda),
       colunaEntrada("VLCOFINS", "COFINS", kMoeda)});
  // The code remains readable from the query, which is where Selecionados takes it from, so hiding
  // the column does not affect the exports.
  grd()->setColumnVisible("CDENTRADA", false);
  for (const char* c : {"NUPLCONTA", "NMPLCONTA"}) grd()->setColumnVisible(c, flag(&masterdata::TEmpresa::boplconta));
  for (const char* c : {"NUCNTCUSTO", "NMCNTCUSTO"}) grd()->setColumnVisible(c, flag(&masterdata::TEmpresa::bocntcusto));
  grd()->setFooterVisible(true);
  // Multiple selection is what lets the exports take several receipts at once.
  grd()->setMultiSelect(true);
  grd()->setCellStyle(CoresQtDevolvida("QTSAIDA"));

  // The return control (tbvdevolucao), over the same query.
  devolucao_ = new widgets::DataGrid(modelo_->query(), this);
  devolucao_->setObjectName("grddevolucao");
  devolucao_->setReadOnly(true);
  devolucao_->setFooterVisible(true);
  devolucao_->setColumns(
      {colunaEntrada("NUENTRADA", "Compra"), colunaEntrada("CDCFOP", "CFOP"), colunaEntrada("DTEMISSAO", "Emissão"),
       colunaEntrada("DTSAIDA", "Entrada"), colunaEntrada("NUDIAS", "Nº dias"),
       colunaEntrada("CDDIGITADO", "Cód Produto"), colunaEntrada("NMPRODUTO", "Nome Produto"),
       colunaEntrada("QTITEM", "Quantidade", kNumero), colunaEntrada("QTSAIDA", "Qtd Devolução", kNumero),
       colunaEntrada("QTSALDO", "Saldo", kNumero), colunaEntrada("nucnpjCPFFORNECEDOR", "CNPJ/CPF Fornecedor"),
       colunaEntrada("NMFORNECEDOR", "Nome Fornecedor"), colunaEntrada("nucnpjCPFCLIENTE", "CNPJ/CPF Cliente"),
       colunaEntrada("NMCLIENTE", "Nome Cliente")});
  devolucao_->setCellStyle(CoresControleDevolucao("QTSAIDA"));
  // Stays hidden until escolherVisao picks the return control; from then on one of the two grids
  // is shown at a time.
  devolucao_->hide();
  SalvarLayouts("frmLocalizarEntrada", devolucao_);
  // Placed directly after the receipts grid in the same layout, so it takes over that space when
  // the other is hidden. If the parent has no box layout, nothing is inserted.
  if (auto* caixa = qobject_cast<QBoxLayout*>(grd()->parentWidget()->layout()))
    caixa->insertWidget(caixa->indexOf(grd()) + 1, devolucao_, 1);

  // The item level and the items chosen to return.
  seletor_ = new SeletorItens(
      *this, modelo_->itens(), modelo_->escolhidos().dataset(),
      {colunaEntrada("CDCFOP", "CFOP"), colunaEntrada("CDDIGITADO", "Código"), colunaEntrada("NMPRODUTO", "Produto"),
       colunaEntrada("QTITEM", "Qtd"), colunaEntrada("QTSAIDA", "Saída"), colunaEntrada("VLUNITARIO", "Unitário"),
       colunaEntrada("VLTOTAL", "Total"), colunaEntrada("NUSTICMS", "ST ICMS"), colunaEntrada("VLICMS", "ICMS"),
       colunaEntrada("VLICMSSUBTRIB", "ICMS ST"), colunaEntrada("VLIPI", "IPI")},
      {naBanda(colunaEntrada("NUENTRADA", "Compra"), "Compra"),
       naBanda(colunaEntrada("DTEMISSAO", "Emissão"), "Compra"),
       naBanda(colunaEntrada("CDDIGITADO", "Código"), "Produto"),
       naBanda(colunaEntrada("NMPRODUTO", "Nome"), "Produto"),
       naBanda(colunaEntrada("QTITEM", "Pedida", kNumero), "Quantidade"),
       naBanda(colunaEntrada("QTSAIDA", "Saída", kNumero), "Quantidade"),
       naBanda(colunaEntrada("VLUNITARIO", "Unitário"), "Valor"),
       naBanda(colunaEntrada("VLTOTAL", "Total", kMoeda), "Valor")},
      {}, [this] { SoltarEntrada(); }, [] {});
  // Uses the same colouring by returned quantity as the receipts grid.
  seletor_->gradeItens()->setCellStyle(CoresQtDevolvida("QTSAIDA"));

  // Exports and views.
  AdicionarEntrada(AdicionarMenu("mnuexportar", "Exportar"), "actexportarpdf", "PDF", [this] { actExportarPdfExecute(); });
  // The menu was created inside the previous call and not kept, so it is fetched again by name.
  if (QMenu* m = findChild<QMenu*>("mnuexportar"))
    AdicionarEntrada(m, "actexportarxml", "XML", [this] { actExportarXmlExecute(); });
  QMenu* visualizar = AdicionarMenu("mnuvisualizar", "Visualizar");
  // An action group is exclusive by default, so checking one view clears the mark of the others.
  auto* grupo = new QActionGroup(this);
  // The entries must follow the order of the Visao values, because the loop casts the index to the
  // enum and escolherVisao uses the enum as an index into visoes_.
  const std::pair<const char*, const char*> nomes[] = {
      {"actviewentrada", "Compra"}, {"actviewitentrada", "Compra+Itens"}, {"actviewdevolucao", "Controle de Devolução"}};
  for (int i = 0; i < 3; ++i) {
    visoes_[i] = visualizar->addAction(QString::fromUtf8(nomes[i].second));
    visoes_[i]->setObjectName(nomes[i].first);
    visoes_[i]->setCheckable(true);
    grupo->addAction(visoes_[i]);
    const auto v = static_cast<VisaoEntrada>(i);
    connect(visoes_[i], &QAction::triggered, this, [this, v] {
      escolherVisao(v);
      // An open result was fetched for the previous view, so it is searched again; before the
      // first search the switch alone is enough. setChecked() inside escolherVisao does not emit
      // triggered, so this handler does not call itself.
      if (modelo_->query().active()) btnFindClick();
    });
  }
  // Comes last because escolherVisao touches the three actions, the second grid and the item
  // selector, which must exist by then.
  escolherVisao(VisaoEntrada::Compra);
}

TfrmLocalizarEntrada::~TfrmLocalizarEntrada() = default;

// Keeps the model, the checked menu entry and the visible grids in step, so a change of view
// should go through here rather than set modelo_->visao directly.
void TfrmLocalizarEntrada::escolherVisao(VisaoEntrada v) {
  modelo_->visao = v;
  visoes_[static_cast<int>(v)]->setChecked(true);
  const bool devolucao = v == VisaoEntrada::Devolucao;
  grd()->setVisible(!devolucao);
  devolucao_->setVisible(devolucao);
  // Asked after the new view is stored in the model. The return control has no item level, so the
  // items are hidden there whatever MostraItens() answers.
  seletor_->MostrarItens(modelo_->MostraItens() && !devolucao);
}

// Switches the receipts grid between one line per receipt and the product mode. The mode follows
// fcdproduto, which preparar sets, and not the text typed in the product edit.
void TfrmLocalizarEntrada::configurarColunasProduto() {
  const bool p = modelo_->fcdproduto != 0;
  for (const char* c : {"CDPRODUTO", "NMPRODUTO", "QTSAIDA"}) grd()->setColumnVisible(c, p);
  for (const char* c : kSemProduto) grd()->setColumnVisible(c, !p);
  auto& m = grd()->model();
  // Works on a copy of the columns and sets them back in one go.
  std::vector<widgets::Column> colunas = m.columns();
  for (widgets::Column& c : colunas) {
    // Both captions are written in both modes because the window is reused. With fcdproduto at 7
    // the heading reads "Vl Unitário"; a later call with 0 must bring back "Produto". Field names
    // are compared without regard to case.
    if (core::equalsIgnoreCase(c.field, "VLPRODUTO")) c.caption = p ? "Vl Unitário" : "Produto";
    if (core::equalsIgnoreCase(c.field, "VLTOTAL")) c.caption = p ? "Total" : "Valor";
  }
  grd()->setColumns(colunas);
}

void TfrmLocalizarEntrada::LerCriterios() {
  // Done on each reading of the criteria so that the columns fit the mode of the search about to
  // run.
  configurarColunasProduto();
  auto texto = [this](const char* nome) {
    // A control that is not found gives an empty text instead of stopping the search.
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e ? e->text().trimmed().toStdString() : std::string();
  };
  auto escolha = [this](const char* coluna) {
    const auto* r = findChild<RadioSimNao*>(QString("rdg") + coluna);
    // Without the group the result is 2, the same value for each of the radio criteria.
    return r ? r->indice() : 2;
  };
  TLocalizarEntrada::Textos& t = modelo_->textos;
  t.cdfornecedor = texto("edtcdfornecedor");
  t.cdcliente = texto("edtcdcliente");
  t.cdtransportadora = texto("edtcdtransportadora");
  t.cdcondpagto = texto("edtcdcondpagto");
  t.cdordcompra = texto("edtcdordcompra");
  t.nusaida = texto("edtnusaida");
  t.cdproduto = texto("edtcdproduto");
  t.nucntcusto = texto("edtnucntcusto");
  t.nuplconta = texto("edtnuplconta");
  t.cdcfop = texto("edtcdcfop");
  // The one text put in upper case here; the others are just trimmed.
  t.nuclfiscal = QString::fromStdString(texto("edtnuclfiscal")).toUpper().toStdString();
  t.nustdocumento = TextoLista("nustdocumento");
  t.nudocfiscalicms = TextoLista("nudocfiscalicms");
  // The key is "nu" plus the table name given to the tax tab: "sticms" became "nusticms".
  t.nusticms = TextoLista("nusticms");
  t.nustipi = TextoLista("nustipi");
  t.nustpis = TextoLista("nustpis");
  t.nustcofins = TextoLista("nustcofins");
  t.cdtpfornecedor = TextoLista("cdtpfornecedor");
  t.cdspedc197ajuste = TextoLista("cdspedc197ajuste");
  const auto* vazio = findChild<QCheckBox*>("ckbtpfornecedorvazio");
  t.tpfornecedorVazio = vazio && vazio->isChecked();
  t.possuiXml = escolha("dsxml");
  t.bonaoconferido = escolha("bonaoconferido");
  t.boretorno = escolha("boretorno");
  t.borecuperaicms = escolha("borecuperaicms");
  t.borecuperaipi = escolha("borecuperaipi");
  t.borecuperapis = escolha("borecuperapis");
  t.boretencaopis = escolha("boretencaopis");
  t.borecuperacofins = escolha("borecuperacofins");
  t.boretencaocofins = escolha("boretencaocofins");
}

void TfrmLocalizarEntrada::Localizado() {
  // Outside the item view the item query is closed, so that rows of an earlier receipt do not
  // linger behind the new result.
  if (modelo_->MostraItens() && modelo_->visao != VisaoEntrada::Devolucao) modelo_->LocalizarItens();
  else modelo_->itens().close();
}

// Called by the item selector when a receipt is dropped on it; takes the receipt on the current
// row and does nothing without an open, filled query.
void TfrmLocalizarEntrada::SoltarEntrada() {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  // The returned text is a message for the user; an empty one means there is nothing to report.
  const std::string devolvidos = modelo_->SoltarEntrada(q.field("cdentrada").asInt64());
  if (!devolvidos.empty()) session().interaction().inform(devolvidos);
}

// Returns the receipt codes of the selected rows, empty without results. A code appears twice if
// two selected rows carry it.
std::vector<std::int64_t> TfrmLocalizarEntrada::Selecionados() {
  db::Query& q = modelo_->query();
  std::vector<std::int64_t> v;
  if (!q.active() || q.isEmpty()) return v;
  // Reading the selection moves the query from row to row; the guard puts it back on the user's
  // current row when the function ends.
  db::DatasetPositionGuard guarda(q);
  for (db::Bookmark b : grd()->selectedBookmarks())
    if (q.gotoBookmark(b)) v.push_back(q.field("cdentrada").asInt64());
  return v;
}

void TfrmLocalizarEntrada::actExportarXmlExecute() {
  acao(this, [this] {
    const auto cods = Selecionados();
    if (cods.empty()) return;
    // Returning the void call shows the message and leaves the lambda in one statement. The
    // callback is tested before the folder is asked for, so the user is not sent through a dialog
    // for nothing.
    if (!exportacoes().xml) return session().interaction().inform("A operação não está disponível.");
    const auto pasta = session().interaction().chooseFolder("Selecione a pasta");
    // No folder means the user cancelled, which ends the export without a message.
    if (!pasta) return;
    if (exportacoes().xml(*pasta, cods)) session().interaction().inform("Exportação concluída!");
  });
}

void TfrmLocalizarEntrada::actExportarPdfExecute() {
  acao(this, [this] {
    const auto cods = Selecionados();
    if (cods.empty()) return;
    // Tested apart from the XML callback, so one export can be available without the other.
    if (!exportacoes().pdf) return session().interaction().inform("A operação não está disponível.");
    const auto pasta = session().interaction().chooseFolder("Selecione a pasta");
    if (!pasta) return;
    if (exportacoes().pdf(*pasta, cods)) session().interaction().inform("Exportação concluída!");
  });
}

void TfrmLocalizarEntrada::preparar(std::int64_t cdfornecedor, std::int64_t cdcliente, std::int64_t cdproduto) {
  // A preset code is shown with its name, as leaving the edit shows it.
  auto presetar = [this](const char* tabela, std::int64_t cd, bool travar) {
    // Object names are "edtcd" plus the table, so "fornecedor" leads to "edtcdfornecedor"; a
    // missing edit is skipped.
    auto* e = findChild<QLineEdit*>(QString("edtcd") + tabela);
    if (!e) return;
    if (cd != 0) {
      e->setText(QString::number(cd));
      acao(this, [this, tabela] { TLocalizar::EditLocalizarExit(surface(), tabela, "", "cd"); });
    }
    // Locked only when locking is asked for and a code is given: supplier 12 disables its edit,
    // supplier 0 enables it again, and a product code stays editable.
    e->setEnabled(!travar || cd == 0);
  };
  presetar("fornecedor", cdfornecedor, true);
  presetar("cliente", cdcliente, true);
  // Set even when it is 0, which takes the reused window out of the product mode left by an
  // earlier call.
  modelo_->fcdproduto = cdproduto;
  presetar("produto", cdproduto, false);
}

std::int64_t TfrmLocalizarEntrada::Localizar(std::int64_t cdfornecedor) {
  preparar(cdfornecedor, 0, 0);
  // Cleared before escolherVisao below, which asks MostraItens() and so has to see the new
  // setting.
  modelo_->padraoItens = false;
  seletor_->gradeEscolhidos()->hide();
  grd()->setDragRows(false);
  // Applies the view last used once more, which sets the visibility of the grids again after a
  // call that changed it.
  escolherVisao(modelo_->visao);
  return Executar();
}

// Lets the user pick items to return and appends their codes to itens, leaving what the caller
// already had there.
std::int64_t TfrmLocalizarEntrada::LocalizarItEntrada(std::int64_t cdfornecedor, std::int64_t cdcliente,
                                                     std::vector<std::int64_t>& itens) {
  preparar(cdfornecedor, cdcliente, 0);
  modelo_->padraoItens = true;
  // The return control hides both the receipts and their items, so there would be nothing to
  // choose from; the other two views are kept as they are.
  if (modelo_->visao == VisaoEntrada::Devolucao) escolherVisao(VisaoEntrada::Compra);
  seletor_->Selecionar();
  grd()->setDragRows(true);
  // A cancelled choice is offered again to the same parties, never to others.
  if (cdfornecedor != partesEscolhidos_.first || cdcliente != partesEscolhidos_.second) modelo_->escolhidos().Limpar();
  // Stored after the comparison above, so that the next call is measured against the parties of
  // this one.
  partesEscolhidos_ = {cdfornecedor, cdcliente};
  db::Query& q = modelo_->query();
  // The reused window may still show an earlier caller's result, so it is searched again under the
  // new presets.
  if (q.active()) {
    btnFindClick();
    // The search may leave the query closed, hence the second test of active(). If the current row
    // belongs to another party, the result is dropped: asked for supplier 12 with a row of
    // supplier 15, both queries are closed. A party given as 0 is not compared.
    if (q.active() && !q.isEmpty() &&
        ((cdcliente != 0 && q.field("cdcliente").asInt64() != cdcliente) ||
         (cdfornecedor != 0 && q.field("cdfornecedor").asInt64() != cdfornecedor))) {
      q.close();
      modelo_->itens().close();
    }
  }
  const std::int64_t cd = Executar();
  if (cd != 0) {
    // The chosen list is emptied once its codes are handed over; after a cancelled search it is
    // left untouched.
    const auto v = modelo_->escolhidos().Codigos();
    itens.insert(itens.end(), v.begin(), v.end());
    modelo_->escolhidos().Limpar();
  }
  return cd;
}

// Searches for one product bought from or for the given parties and returns the code of the
// purchase item, not of the receipt.
std::int64_t TfrmLocalizarEntrada::LocalizarFornecedorCliente(std::int64_t cdfornecedor, std::int64_t cdcliente,
                                                             std::int64_t cdproduto) {
  preparar(cdfornecedor, cdcliente, cdproduto);
  modelo_->padraoItens = false;
  if (modelo_->visao != VisaoEntrada::Compra) escolherVisao(VisaoEntrada::Compra);
  // Must follow escolherVisao, which may have shown the items again.
  seletor_->MostrarItens(false);
  seletor_->gradeEscolhidos()->hide();
  grd()->setDragRows(false);
  db::Query& q = modelo_->query();
  // The same renewal as in LocalizarItEntrada, without the item query, which this mode keeps out
  // of sight.
  if (q.active()) {
    btnFindClick();
    if (q.active() && !q.isEmpty() &&
        ((cdcliente != 0 && q.field("cdcliente").asInt64() != cdcliente) ||
         (cdfornecedor != 0 && q.field("cdfornecedor").asInt64() != cdfornecedor)))
      q.close();
  }
  if (Executar() == 0) return 0;
  // Executar() just tells whether something was chosen; the item code is read from the current
  // row, with 0 if the query holds none.
  return q.active() && !q.isEmpty() ? q.field("cditentrada").asInt64() : 0;
}

std::int64_t LocalizarEntrada(std::int64_t cdfornecedor) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarEntrada>().Localizar(cdfornecedor);
}

// The codes of the chosen items go into itens, while the return value is that of Executar(), 0
// when nothing was chosen.
std::int64_t LocalizarItEntrada(std::int64_t cdfornecedor, std::int64_t cdcliente, std::vector<std::int64_t>& itens) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarEntrada>().LocalizarItEntrada(cdfornecedor, cdcliente, itens);
}

// Returns an item code, unlike the two functions above, so its result must not be used as a
// receipt code.
std::int64_t LocalizarEntradaProduto(std::int64_t cdfornecedor, std::int64_t cdcliente, std::int64_t cdproduto) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarEntrada>().LocalizarFornecedorCliente(cdfornecedor, cdcliente,
                                                                                         cdproduto);
}

void registrarPesquisaEntrada() {
  // Relies on the default supplier argument of the declaration, because a registered search takes
  // no parameters.
  registrarPesquisaTabela("entrada", [] { return LocalizarEntrada(); });
}

}  // namespace orvane::ui::view
