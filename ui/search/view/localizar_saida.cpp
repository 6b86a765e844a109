/*
 * Builds the invoice search dialog and its entry points: plain invoice search, picking items for a
 * return, and choosing an item of a fixed supplier, customer and product. The constructor creates
 * the tabs of criteria, three grids beside the base's result grid, and the toolbar. LerCriterios
 * copies the controls into the model's painel, checks the order and receipt numbers and adapts the
 * columns. Toolbar actions work on the codes from selecionados and call the functions held by
 * acoesNotaFiscal, some of which may not be set. The entry points use the dialog from Instancia,
 * so each sets enabled edits and visible grids again before running it.
 */
#include "ui/search/view/localizar_saida.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/cores_devolucao.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using VisaoSaida = TLocalizarSaida::Visao;
using persistence::session;

namespace {

// Builds a column from its field, caption, mask and optional footer sum. A summed column gets a
// fixed width; the others keep the default of Column.
widgets::Column colSaida(const char* campo, const char* titulo, const char* formato = "", bool soma = false) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  c.mask = formato;
  if (soma) {
    c.footer = widgets::Summary::Sum;
    c.width = 110;  // room for the sum under it, rows read or not
  }
  return c;
}

// The flag is joined into the SQL as a column name, so pass a literal and not user input. Without
// a session the answer is false, and a value other than "S" also counts as false.
bool empresaSaida(const char* flag) {
  return persistence::hasSession() &&
         persistence::TGetSQL::getStr(std::string("select ") + flag + " from empresa where cdempresa=:e",
                                      {{"e", session().cdempresa()}}) == "S";
}

std::string textoEdit(const QLineEdit* e) { return core::trimBlanks(e->text().toStdString()); }


// The columns of the invoice view and which mode shows them (1 invoice, 2 item, 3 both).
struct ColunaNota {
  const char* campo;
  const char* titulo;
  const char* formato;
  bool soma;
  // Mode 0 marks columns that stay hidden in both modes, such as CDSAIDA and NUCOR, while still
  // being defined in the grid.
  int modo;
};
// One table serves both the constructor, which creates the columns in this order, and
// colunasPorModo, which finds them again by field name. A column added here therefore gets its
// visibility rule in the same entry.
const std::vector<ColunaNota>& colunasNotaView() {
  static const std::vector<ColunaNota> c = {
    {"CDPRODUTO", "Cód Produto", "", false, 2},
    {"NMPRODUTO", "Nome Produto", "", false, 2},
    {"QTENTRADA", "Qt Devolvida", "", true, 2},
    {"NUSAIDA", "Nota Fiscal", "", false, 3},
    {"DTEMISSAO", "Emissão", "", false, 3},
    {"HREMISSAO", "Hr Emissão", "", false, 1},
    {"DTSAIDA", "Saída", "", false, 1},
    {"NMREDUZIDO", "Tipo", "", false, 1},
    {"CDCFOP", "CFOP", "", false, 3},
    {"nucnpjCPFCLIENTE", "CNPJ/CPF Cliente", "", false, 1},
    {"NMCLIENTE", "Cliente", "", false, 1},
    {"nucnpjCPFFORNECEDOR", "CNPJ/CPF Fornecedor", "", false, 1},
    {"NMFORNECEDOR", "Fornecedor", "", false, 1},
    {"SGUF", "UF", "", false, 3},
    {"VLTOTAL", "Valor", kMoeda, true, 3},
    {"VLLIQUIDO", "Líquido", kMoeda, true, 1},
    {"NMREPRESENTANTE", "Representante", "", false, 1},
    {"NMTRANSPORTADORA", "Transportadora", "", false, 1},
    {"NMCONDPAGTO", "Cond Pagto", "", false, 1},
    {"NMSTDOCUMENTO", "Sit Documento", "", false, 1},
    {"CDSAIDA", "Código", "", false, 0},
    {"QTITEM", "Quantidade", "", true, 3},
    {"VLPRODUTO", "Produto", kMoeda, true, 3},
    {"VLBASEICMS", "Vl Base ICMS", kMoeda, true, 1},
    {"VLICMS", "ICMS", kMoeda, true, 1},
    {"VLICMSSUBTRIB", "ICMS Sub Trib", kMoeda, true, 1},
    {"VLBASEIPI", "Base IPI", kMoeda, true, 1},
    {"VLIPI", "IPI", kMoeda, true, 1},
    {"NMDOCFISCALICMS", "Doc Fiscal ICMS", "", false, 1},
    {"VLDESCONTO", "Desconto", kMoeda, true, 1},
    {"PSBRUTO", "Peso Bruto", "", true, 1},
    {"PSLIQUIDO", "Peso Líquido", "", true, 1},
    {"BORETENCAOPIS", "Retenção PIS", "", false, 1},
    {"VLBASEPIS", "Vl Base PIS", kMoeda, true, 1},
    {"VLPIS", "Vl PIS", kMoeda, true, 1},
    {"BORETENCAOCOFINS", "Retenção COFINS", "", false, 1},
    {"VLBASECOFINS", "Vl Base COFINS", kMoeda, true, 1},
    {"VLCOFINS", "Vl COFINS", kMoeda, true, 1},
    {"VLOUTDESPESA", "Out Despesa", kMoeda, true, 1},
    {"NUCOR", "", "", false, 0},
    {"BORETENCAOIRRF", "Retenção IRRF", "", false, 1},
    {"VLBASEIRRF", "Base IRRF", kMoeda, true, 1},
    {"VLIRRF", "Vl IRRF", kMoeda, true, 1},
    {"BORETENCAOCONTRIBSOCIAL", "Retenção CSLL", "", false, 1},
    {"VLBASECONTRIBSOCIAL", "Base CSLL", kMoeda, true, 1},
    {"VLCONTRIBSOCIAL", "Vl CSLL", kMoeda, true, 1},
    {"BORETENCAOINSS", "Retenção INSS", "", false, 1},
    {"VLBASEINSS", "Base INSS", kMoeda, true, 1},
    {"VLINSS", "Vl INSS", kMoeda, true, 1},
    {"BORETENCAOISS", "Retenção ISS", "", false, 1},
    {"VLBASEISS", "Base ISS", kMoeda, true, 1},
    {"VLISS", "Vl ISS", kMoeda, true, 1},
    {"DSHISTORICO", "Histórico", "", false, 1},
    {"NURPS", "Nº RPS", "", false, 1},
    {"NMTPFRETE", "Tipo de Frete", "", false, 1},
    {"VLFRETE", "Frete", kMoeda, true, 1},
    {"NURECIBONFE", "Nº Recibo NFE", "", false, 1},
    {"NUPROTOCOLOAUTORIZACAO", "Nº Protocolo Autorização", "", false, 1},
    {"NUCHAVENFEAUXILIAR", "Chave NFE Auxiliar", "", false, 1},
    {"DSESPECIE", "Espécie", "", false, 1},
    {"NMRMATIVIDADE", "Ramo Atividade", "", false, 3},
    {"NMMUNICIPIO", "Município", "", false, 3},
  };
  return c;
}

// The chosen items under the bands of the invoice, the product, the quantities and the values.
widgets::Column bandaSaida(widgets::Column c, const char* banda) {
  // Columns that share the same band text belong under one heading, so the text must be identical
  // in each of them.
  c.band = QString::fromUtf8(banda).toStdString();
  return c;
}

}  // namespace

TfrmLocalizarSaida::TfrmLocalizarSaida(QWidget* parent)
    : TfrmLocalizarSaida(std::make_unique<TLocalizarSaida>(session().confire()), parent) {}

// The base takes its reference to the model before modelo_ takes ownership, which works because
// bases are initialised ahead of members. The body then builds criteria first, grids second and
// the toolbar last, since later parts use widgets made earlier.
TfrmLocalizarSaida::TfrmLocalizarSaida(std::unique_ptr<TLocalizarSaida> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Nota Fiscal"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarSaida");
  resize(1150, 780);
  auto* abas = new QTabWidget(painelCriterios()->parentWidget());
  abas->setObjectName("pgccriterios");
  // The tabs go on the row after the criteria already in the panel, and the span of -1 stretches
  // them to its last column.
  painelCriterios()->addWidget(abas, painelCriterios()->rowCount(), 0, 1, -1);
  // Appends a tab and returns its grid, in which the criteria are then placed by row and column.
  // The new tab is the last one, a fact the Representante tab relies on.
  auto aba = [abas](const char* titulo) {
    auto* w = new QWidget(abas);
    auto* g = new QGridLayout(w);
    abas->addTab(w, QString::fromUtf8(titulo));
    return g;
  };
  // The mask for rates and for the Qtd range; the money ranges leave this argument out.
  const std::string taxa = " ,0.00;- ,0.00";
  QGridLayout* datas = aba("Datas");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {datas, 0, 0}, "dtEmissao");
  AdicionarPeriodo(QString::fromUtf8("Saída"), "dtsaida", {datas, 1, 0});
  QGridLayout* pessoas = aba("Cliente/Fornecedor");
  cliente_ = AdicionarCodigo("Cliente", "cliente", {pessoas, 0, 0});
  fornecedor_ = AdicionarCodigo("Fornecedor", "fornecedor", {pessoas, 1, 0});
  transportadora_ = AdicionarCodigo("Transportadora", "transportadora", {pessoas, 2, 0});
  condpagto_ = AdicionarCodigo("Cond. Pagto", "condpagto", {pessoas, 3, 0});
  AdicionarLookup("Tipo Regime", "cdtpregime", "nmtpregime", {pessoas, 4, 0});
  QGridLayout* doc = aba("Documento");
  AdicionarLookup("Documento", "cdtpsaida", "nmtpsaida2", {doc, 0, 0}, {}, true);
  AdicionarLookup(QString::fromUtf8("Série"), "cdserie", "nmserie", {doc, 1, 0}, {}, true);
  // The order's and the goods receipt's numbers: each button opens its
  // search and writes the chosen record's number; a number no record of the
  // company has is refused on leaving the edit.
  for (auto [edit, tabela, palavra, linha] : {std::tuple{"edtnupedido", "pedido", "Pedido", 2},
                                              std::tuple{"edtnuentrada", "entrada", "Compra", 3}}) {
    // The lambdas below outlive the loop, so they capture these strings by value. For the order, t
    // is "pedido" and "nu" + t gives the column "nupedido".
    const std::string e = edit, t = tabela, w = palavra;
    EdtCodigo* busca = AdicionarBusca(
        QString::fromStdString(w), QString::fromStdString(e), {doc, linha, 0},
        [this, e, t] {
          const std::int64_t c = PesquisarTabela(t);
          // The search returns a record code while the edit holds the record's number, hence the
          // translation. Zero means nothing was chosen and leaves the edit as it was.
          if (c != 0) surface().setText(e, persistence::XRegistro::StrdoCodigo(t, "nu" + t, c));
        },
        [this, e, t, w] { TLocalizar::ConferirExistente(surface(), e, t, "nu" + t, w, false); });
    // The edit holds a document number and not a numeric code, so the digits-only rule is switched
    // off.
    busca->setSomenteDigitos(false);
    (t == "pedido" ? pedido_ : entrada_) = busca;
  }
  AdicionarFaixaValor("Valor", "vltotal", {doc, 4, 0});
  AdicionarFaixaValor("Qtd", "psbruto", {doc, 5, 0}, {}, taxa);
  QGridLayout* itens = aba("Itens da Nota");
  produto_ = AdicionarCodigo("Produto", "produto", {itens, 0, 0});
  cfop_ = AdicionarCodigo("CFOP", "cfop", {itens, 1, 0});
  cntcusto_ = AdicionarNivel("Centro Custo", "cntcusto", 0, {itens, 2, 0});
  plconta_ = AdicionarNivel("Plano Conta", "plconta", 0, {itens, 3, 0});
  ncm_ = AdicionarTexto("NCM", "edtnuclfiscal", {itens, 4, 0});
  // Adds a tax tab. A null recupera, st, al, base or valor leaves that control out, and l advances
  // just for controls that are added, so no gap remains. The grid is returned so that a caller can
  // append more below.
  auto imposto = [&](const char* titulo, const char* recupera, const char* al, const char* base, const char* valor,
                     QComboBox** st, const char* cbx, const char* sql) {
    QGridLayout* g = aba(titulo);
    int l = 0;
    if (recupera) {
      auto* r = new RadioSimNao("Recupera", this);
      r->setObjectName(QString("rdg") + recupera);
      g->addWidget(r, l++, 0, 1, 3);
      // Keeps the field name with the radio group; LerCriterios compares this name, so a new one
      // needs a branch there too.
      simnao_.push_back({recupera, r});
    }
    // Stores the combo in the member behind st, from which LerCriterios later reads the key.
    if (st) *st = comboTexto(QString::fromUtf8("Situação Tributária"), cbx, sql, {g, l++, 0});
    if (al) AdicionarFaixaValor("Aliquota", al, {g, l++, 0}, {}, taxa);
    if (base) AdicionarFaixaValor("Base", base, {g, l++, 0});
    if (valor) AdicionarFaixaValor("Valor", valor, {g, l++, 0});
    return g;
  };
  QGridLayout* icms = imposto("ICMS", "borecuperaicms", "alicms", "vlbaseicms", "vlicms", &sticms_, "cbxnusticms",
                              "select nusticms, nusticms || ' - ' || nmsticms from sticms order by nusticms");
  // rowCount() is the first free row: recovery, tax situation and three ranges fill rows 0 to 4,
  // so the reduction goes on row 5.
  AdicionarFaixaValor(QString::fromUtf8("% Redução"), "alicmsred", {icms, icms->rowCount(), 0}, {}, taxa);
  imposto("IPI", "borecuperaipi", "alipi", "vlbaseipi", "vlipi", &stipi_, "cbxnustipi",
          "select nustipi, nustipi || ' - ' || nmstipi from stipi order by nustipi");
  imposto("PIS", "borecuperapis", "alpis", "vlbasepis", "vlpis", &stpis_, "cbxnustpis",
          "select nustpis, nustpis || ' - ' || nmstpis from stpis order by nustpis");
  imposto("COFINS", "borecuperacofins", "alcofins", "vlbasecofins", "vlcofins", &stcofins_, "cbxnustcofins",
          "select nustcofins, nustcofins || ' - ' || nmstcofins from stcofins order by nustcofins");
  // ISS has no recovery option and no tax situation, so its three ranges take rows 0 to 2 and the
  // retention choice added next goes on row 3.
  QGridLayout* iss = imposto("ISS", nullptr, "aliss", "vlbaseiss", "vliss", nullptr, nullptr, nullptr);
  {
    auto* r = new RadioSimNao(QString::fromUtf8("Retenção"), this);
    r->setObjectName("rdgboretencaoiss");
    iss->addWidget(r, iss->rowCount(), 0, 1, 3);
    simnao_.push_back({"boretencaoiss", r});
  }
  QGridLayout* valores = aba("Valores");
  int lv = 0;
  for (auto [t, c] : std::vector<std::pair<const char*, const char*>>{{"Produto", "vlproduto"},
                                                                      {"Serviço", "vlservico"},
                                                                      {"Frete", "vlfrete"},
                                                                      {"Seguro", "vlseguro"},
                                                                      {"Out Des", "vloutdespesa"},
                                                                      {"Descont", "vldesconto"}})
    AdicionarFaixaValor(QString::fromUtf8(t), c, {valores, lv++, 0});
  QGridLayout* fin = aba("Financeiro");
  AdicionarLookup("Tipo Cobrança", "cdtpcobranca", "nmtpcobranca", {fin, 0, 0});
  AdicionarLookup("Tipo Pagto", "cdtpag", "nmtpag", {fin, 1, 0});
  QGridLayout* rep = aba("Representante");
  AdicionarLookup("Representante", "cdrepresentante", "nmrepresentante", {rep, 0, 0});
  // count() - 1 points at the Representante tab because it was the last one added; adding another
  // tab before this line would hide or show the wrong one. The tab appears when borepresentante of
  // the company is "S".
  abas->setTabVisible(abas->count() - 1, empresaSaida("borepresentante"));
  QGridLayout* fiscal = aba("Fiscal");
  docfiscal_ = comboTexto("Doc ICMS", "cbxnudocfiscalicms",
                          "select nudocfiscalicms, nudocfiscalicms || ' - ' || nmdocfiscalicms from docfiscalicms "
                          "order by nudocfiscalicms",
                          {fiscal, 0, 0});
  // Despite the cd in the control's name, the key kept in each entry is nustdocumento.
  stdocumento_ = comboTexto("Sit doc", "cbxcdstdocumento",
                            "select nustdocumento, nustdocumento || ' - ' || nmstdocumento from stdocumento order by "
                            "nustdocumento",
                            {fiscal, 1, 0});
  {
    auto* r = new RadioSimNao("Com retorno", this);
    r->setObjectName("rdgboretorno");
    fiscal->addWidget(r, 2, 0, 1, 3);
    simnao_.push_back({"boretorno", r});
  }
  entsai_ = new QComboBox(this);
  entsai_->setObjectName("rdgtpentsai");
  // The position in this list is what reaches the model: 0 Saída, 1 Entrada, 2 Todas. Reordering
  // the texts would change the meaning of the criterion.
  entsai_->addItems({QString::fromUtf8("Saída"), "Entrada", "Todas"});
  entsai_->setCurrentIndex(2);
  fiscal->addWidget(new QLabel(QString::fromUtf8("Entrada/Saída"), this), 3, 0);
  fiscal->addWidget(entsai_, 3, 1);
  consumidor_ = new QComboBox(this);
  consumidor_->setObjectName("rdgboconsumidorfinal");
  // Here too the index is the value: 0 Sim, 1 Não and 2 Todas, the starting choice.
  consumidor_->addItems({"Sim", QString::fromUtf8("Não"), "Todas"});
  consumidor_->setCurrentIndex(2);
  fiscal->addWidget(new QLabel("Consumidor Final", this), 4, 0);
  fiscal->addWidget(consumidor_, 4, 1);
  cartacorrecao_ = new QCheckBox(QString::fromUtf8("Carta Correção"), this);
  cartacorrecao_->setObjectName("ckbbocartacorrecao");
  fiscal->addWidget(cartacorrecao_, 5, 0, 1, 2);
  // These controls are created by hand and not by a helper, so they are passed to ObservarControle
  // here; comboTexto does the same for its combos.
  for (QWidget* w : {static_cast<QWidget*>(entsai_), static_cast<QWidget*>(consumidor_),
                     static_cast<QWidget*>(cartacorrecao_)})
    ObservarControle(w);
  QGridLayout* outros = aba("Outros");
  observacao_ = AdicionarTexto(QString::fromUtf8("Observação"), "edtdsobservacao", {outros, 0, 0});
  especie_ = AdicionarTexto(QString::fromUtf8("Espécie"), "edtdsespecie", {outros, 1, 0});
  abas->setCurrentIndex(0);
  abas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  // Gives the spare height to an empty row after the last one, so the criteria of a short tab stay
  // together at its top.
  for (int i = 0; i < abas->count(); ++i)
    if (auto* g = qobject_cast<QGridLayout*>(abas->widget(i)->layout())) g->setRowStretch(g->rowCount(), 1);

  // The invoice view (tbv) with its footer sums and the status colour.
  std::vector<widgets::Column> colunas;
  for (const ColunaNota& c : colunasNotaView()) {
    widgets::Column col = colSaida(c.campo, c.titulo, c.formato, c.soma);
    // Starts in invoice mode: modes 1 and 3 are visible, 0 and 2 hidden. NUSAIDA (3) shows, for
    // example, while CDPRODUTO (2) waits for a product search.
    col.visible = c.modo != 0 && c.modo != 2;
    colunas.push_back(col);
  }
  DefinirColunas(colunas);
  // The selected rows feed selecionados, through which exports, prints and NF-e actions can work
  // on several invoices.
  grd()->setMultiSelect(true);
  grd()->setFooterVisible(true);
  ColorirPorNucor();
  grd()->setCellStyle(CoresQtDevolvida("QTENTRADA"));

  // The return control view (tbvdevolucao), over the same search query.
  devolucao_ = new widgets::DataGrid(modelo_->query(), this);
  devolucao_->setObjectName("grddevolucao");
  devolucao_->setReadOnly(true);
  devolucao_->setFooterVisible(true);
  devolucao_->setColumns({colSaida("NUSAIDA", "Nota Fiscal"), colSaida("CDCFOP", "CFOP"),
                          colSaida("DTEMISSAO", "Emissão"), colSaida("DTSAIDA", "Saída"),
                          colSaida("NUDIAS", "Nº dias"), colSaida("CDDIGITADO", "Cód Produto"),
                          colSaida("NMPRODUTO", "Nome Produto"), colSaida("QTITEM", "Quantidade"),
                          colSaida("QTENTRADA", "Devolução"), colSaida("QTSALDO", "Saldo"),
                          colSaida("nucnpjCPFCLIENTE", "CNPJ/CPF Cliente"), colSaida("NMCLIENTE", "Nome Cliente"),
                          colSaida("nucnpjCPFFORNECEDOR", "CNPJ/CPF Fornecedor"),
                          colSaida("NMFORNECEDOR", "Nome Fornecedor")});
  devolucao_->setCellStyle(CoresControleDevolucao("QTENTRADA"));
  // Starts hidden; escolherVisao shows either this grid or the base's result grid, not both.
  devolucao_->hide();
  SalvarLayouts("frmLocalizarSaida", devolucao_);

  // The item level under each invoice.
  itens_ = new widgets::DataGrid(modelo_->itens(), this);
  itens_->setObjectName("grditens");
  itens_->setReadOnly(true);
  itens_->setColumns({colSaida("CDCFOP", "CFOP"), colSaida("CDDIGITADO", "Código"), colSaida("NMPRODUTO", "Produto"),
                      colSaida("QTITEM", "Qtd"), colSaida("QTENTRADA", "Devolução"),
                      colSaida("VLUNITARIO", "Vl Unitário", kMoeda), colSaida("VLTOTAL", "Total", kMoeda)});
  itens_->hide();
  // The items chosen for a return.
  escolhidos_ = new widgets::DataGrid(modelo_->escolhidos(), this);
  escolhidos_->setObjectName("grddetail1");
  escolhidos_->setReadOnly(true);
  // Drops arrive here from the result grid, whose row dragging mostrarEscolhidos switches on in
  // item picking.
  escolhidos_->setAcceptRowDrops(true);
  escolhidos_->setFooterVisible(true);
  escolhidos_->setColumns(
      {bandaSaida(colSaida("NUSAIDA", "Nota Fiscal"), "Nota Fiscal"), bandaSaida(colSaida("DTEMISSAO", "Emissão"), "Nota Fiscal"),
       bandaSaida(colSaida("CDDIGITADO", "Código"), "Produto"), bandaSaida(colSaida("NMPRODUTO", "Nome"), "Produto"),
       bandaSaida(colSaida("QTITEM", "Qtd", "", true), "Quantidade"),
       bandaSaida(colSaida("QTENTRADA", "Devolvida", "", true), "Quantidade"),
       bandaSaida(colSaida("VLUNITARIO", "Unitário", kMoeda), "Valor"), bandaSaida(colSaida("VLTOTAL", "Total", kMoeda, true), "Valor")});
  auto* barra = Navegador(*escolhidos_, this, "navdetail1");
  QAction* excluir = barra->addAction("Excluir");
  excluir->setObjectName("actexcluirescolhido");
  connect(excluir, &QAction::triggered, this, [this] {
    acao(this, [this] {
      db::Dataset& c = modelo_->escolhidos();
      // Removes the current row of the chosen items; with an empty list the button does nothing.
      if (!c.isEmpty()) c.deleteRecord();
    });
  });
  barraEscolhidos_ = barra;
  // The widgets go right below the result grid, in the order return view, items, chosen items and
  // their navigator. Each offset counts on the insertion before it. If the page has another kind
  // of layout, nothing is inserted.
  if (auto* raiz = qobject_cast<QVBoxLayout*>(pagina()->layout())) {
    const int i = raiz->indexOf(grd());
    raiz->insertWidget(i + 1, devolucao_, 1);
    raiz->insertWidget(i + 2, itens_, 1);
    raiz->insertWidget(i + 3, escolhidos_, 1);
    raiz->insertWidget(i + 4, barra);
  }
  // Must come after the items grid, the chosen grid and its bar exist, since mostrarEscolhidos
  // uses all three.
  mostrarEscolhidos(false);
  // The dropped data is not read: soltarNota takes the invoice from the query's current row.
  connect(escolhidos_, &widgets::DataGrid::rowsDropped, this,
          [this](const widgets::RowsMimeData*) { acao(this, [this] { soltarNota(); }); });

  // The toolbar: exports, prints, attachments, NF-e and the views.
  QToolBar* tb = findChild<QToolBar*>("bar");
  // The action is created and named even when no toolbar is found; just its placement is skipped.
  // The function is captured by value because the click comes long after the constructor's locals
  // are gone.
  auto botao = [this, tb](const char* nome, const char* texto, std::function<void()> f) {
    auto* a = new QAction(QString::fromUtf8(texto), this);
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, f] { acao(this, f); });
    if (tb) tb->addAction(a);
    return a;
  };
  botao("actexportarxml", "Exportar XML", [this] { exportarXml(); });
  // Creates a named menu and, when there is a toolbar, a button that opens it at once. The caller
  // fills the returned menu through entrada.
  auto menu = [this, tb](const char* titulo, const char* nome) {
    auto* m = new QMenu(QString::fromUtf8(titulo), this);
    m->setObjectName(nome);
    if (tb) {
      auto* b = new QToolButton(tb);
      b->setText(m->title());
      b->setMenu(m);
      b->setPopupMode(QToolButton::InstantPopup);
      tb->addWidget(b);
    }
    return m;
  };
  auto entrada = [this](QMenu* m, const char* nome, const char* texto, std::function<void()> f) {
    QAction* a = m->addAction(QString::fromUtf8(texto));
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this, [this, f] { acao(this, f); });
    return a;
  };
  QMenu* imprimir = menu("Imprimir", "mnuimprimir");
  entrada(imprimir, "actdanfe", "Danfe", [this] { imprimirDanfe(false); });
  entrada(imprimir, "actnfse", "NFS-e", [this] { imprimirNFSe(); });
  entrada(imprimir, "actrecibo", "548 - Recibo", [this] { imprimirRelatorio(548, false); });
  entrada(imprimir, "actfatura", "325 - Fatura", [this] { imprimirRelatorio(325, false); });
  QMenu* direto = menu("Imprimir Direto", "mnuimprimirdireto");
  entrada(direto, "actdanfedireto", "Danfe", [this] { imprimirDanfe(true); });
  entrada(direto, "actrecibodireto", "548 - Recibo", [this] { imprimirRelatorio(548, true); });
  entrada(direto, "actfaturadireto", "325 - Fatura", [this] { imprimirRelatorio(325, true); });
  botao("actexportarpdf", "Exportar PDF", [this] { exportarPdf(); });
  QMenu* opcoes = menu("Opções", "mnuopcoes");
  entrada(opcoes, "actarquivo", "Arquivo(s)", [this] {
    // Attachments are opened for the current row alone, whatever the selection. A closed or empty
    // result opens nothing.
    db::Query& q = modelo_->query();
    if (!q.active() || q.isEmpty()) return;
    Tfrmdlgarquivo::Executar("saida", q.field("cdsaida").asString(), "arquivo");
  });
  QMenu* nfe = menu("NFE", "mnunfe");
  entrada(nfe, "actenviar", "Enviar", [this] { enviar(); });
  entrada(nfe, "actconsulta", "Consulta", [this] { consultar(); });
  QMenu* visualizar = menu("Visualiazar", "mnuvisualizar");
  // An action group is exclusive by default, so checking one view unchecks the others.
  auto* grupo = new QActionGroup(this);
  for (auto [v, t, n] : std::vector<std::tuple<VisaoSaida, const char*, const char*>>{
           {VisaoSaida::NotaFiscal, "Nota Fiscal", "actvisaonota"},
           {VisaoSaida::NotaFiscalItens, "Nota Fiscal+Itens", "actvisaoitens"},
           {VisaoSaida::Devolucao, "Controle de Devolução", "actvisaodevolucao"}}) {
    const VisaoSaida visao = v;
    QAction* a = entrada(visualizar, n, t, [this, visao] { escolherVisao(visao); });
    a->setCheckable(true);
    grupo->addAction(a);
    // acaoVisao indexes visoes_ by the numeric value of Visao, so the views must be listed above
    // in the order of that enum.
    visoes_.push_back(a);
  }
  // Checking an action from code does not emit triggered, so this marks the first view without
  // running escolherVisao.
  visoes_.front()->setChecked(true);
}

TfrmLocalizarSaida::~TfrmLocalizarSaida() = default;

// Fills a combo from a query that must return the key first and the text second: the text is
// shown, the key kept as item data. An empty entry comes first and stands for no choice. Without a
// session it is the sole entry. The list is read once, when the dialog is built.
QComboBox* TfrmLocalizarSaida::comboTexto(const QString& rotulo, const char* nome, const char* sql,
                                          LugarCriterio lugar) {
  auto* c = new QComboBox(this);
  c->setObjectName(nome);
  c->addItem(QString(), QString());
  if (persistence::hasSession()) {
    db::Query q(session().confire());
    q.setSql(sql);
    q.open();
    for (q.first(); !q.eof(); q.next())
      c->addItem(QString::fromStdString(q.field(1).asString()), QString::fromStdString(q.field(0).asString()));
  }
  // Without a target grid the combo gets no label and no place in a layout, but it is still
  // observed and returned.
  if (lugar.grade) {
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(c);
    lugar.grade->addWidget(l, lugar.linha, lugar.coluna);
    lugar.grade->addWidget(c, lugar.linha, lugar.coluna + 1, 1, 2);
  }
  ObservarControle(c);
  return c;
}

QAction* TfrmLocalizarSaida::acaoVisao(VisaoSaida v) const { return visoes_[static_cast<std::size_t>(v)]; }

// Stores the view in the model before asking MostraItens and repeating the search, so both see the
// new choice. The item level is kept out of the return view.
void TfrmLocalizarSaida::escolherVisao(VisaoSaida v) {
  modelo_->visao = v;
  acaoVisao(v)->setChecked(true);
  grd()->setVisible(v != VisaoSaida::Devolucao);
  devolucao_->setVisible(v == VisaoSaida::Devolucao);
  itens_->setVisible(modelo_->MostraItens() && v != VisaoSaida::Devolucao);
  // Repeats the search when a result is already open. On a first entry the query is closed, so
  // changing the view does not start a search.
  if (modelo_->query().active()) btnFindClick();
}

// Turns item picking on or off as a unit: the chosen list, its bar and dragging from the results
// go together, since dragging without a target would have no use.
void TfrmLocalizarSaida::mostrarEscolhidos(bool on) {
  escolhidos_->setVisible(on);
  barraEscolhidos_->setVisible(on);
  grd()->setDragRows(on);
  // The same condition as in escolherVisao; the two must change together, or the item level would
  // depend on which method ran last.
  itens_->setVisible(modelo_->MostraItens() && modelo_->visao != VisaoSaida::Devolucao);
}

// Column visibility and captions by mode (invoice or one product's items).
void TfrmLocalizarSaida::colunasPorModo() {
  // The model's fcdproduto decides the mode, not the text of the product edit; any value but 0
  // means the rows are items of one product.
  const bool item = modelo_->fcdproduto != 0;
  // Works on a copy of the grid's present columns and sets it back at the end, so settings other
  // than visibility and the two captions pass through as they were.
  std::vector<widgets::Column> cols = grd()->columns();
  for (widgets::Column& c : cols) {
    for (const ColunaNota& n : colunasNotaView()) {
      if (!core::equalsIgnoreCase(c.field, n.campo)) continue;
      // With a product chosen, HREMISSAO (1) is hidden and CDPRODUTO (2) shown; without one it is
      // the reverse. Mode 3 has no branch, so such a column keeps its current visibility.
      if (n.modo == 1) c.visible = !item;
      else if (n.modo == 2) c.visible = item;
      else if (n.modo == 0) c.visible = false;
    }
    // In item mode the same two fields are shown as unit price and item total, so their captions
    // change; the other mode must restore them, because the grid is reused.
    if (core::equalsIgnoreCase(c.field, "VLPRODUTO")) c.caption = item ? "Vl Unitário" : "Produto";
    if (core::equalsIgnoreCase(c.field, "VLTOTAL")) c.caption = item ? "Total" : "Valor";
  }
  grd()->setColumns(cols);
}

// Moves the state of the controls into painel, then checks the two document numbers, then adapts
// the columns. A failed check throws after painel is filled but before the columns change.
void TfrmLocalizarSaida::LerCriterios() {
  TLocalizarSaida::Painel& p = modelo_->painel;
  p.cdproduto = textoEdit(produto_);
  p.cdcliente = textoEdit(cliente_);
  p.cdfornecedor = textoEdit(fornecedor_);
  p.cdtransportadora = textoEdit(transportadora_);
  p.cdcondpagto = textoEdit(condpagto_);
  p.cdcfop = textoEdit(cfop_);
  // The free texts and the NCM are put in upper case; codes and numbers are passed on just
  // trimmed.
  p.dsobservacao = core::upperAscii(textoEdit(observacao_));
  p.dsespecie = core::upperAscii(textoEdit(especie_));
  p.nuclfiscal = core::upperAscii(textoEdit(ncm_));
  p.nupedido = textoEdit(pedido_);
  p.nuentrada = textoEdit(entrada_);
  p.nucntcusto = textoEdit(cntcusto_);
  p.nuplconta = textoEdit(plconta_);
  // Takes the key stored with the entry and not its visible text, so an entry shown as "key -
  // name" yields the key alone. The empty entry yields an empty string.
  auto chave = [](const QComboBox* c) { return c->currentData().toString().toStdString(); };
  p.nudocfiscalicms = chave(docfiscal_);
  p.nusticms = chave(sticms_);
  p.nustipi = chave(stipi_);
  p.nustpis = chave(stpis_);
  p.nustcofins = chave(stcofins_);
  p.nustdocumento = chave(stdocumento_);
  for (const auto& [campo, r] : simnao_) {
    // A group with no button marked reports a negative index, which is read as 2, the same value
    // that stands for "Todas" in the combos below.
    const int i = r->indice() < 0 ? 2 : r->indice();
    if (campo == "borecuperaicms") p.borecuperaicms = i;
    else if (campo == "borecuperaipi") p.borecuperaipi = i;
    else if (campo == "borecuperapis") p.borecuperapis = i;
    else if (campo == "borecuperacofins") p.borecuperacofins = i;
    else if (campo == "boretencaoiss") p.boretencaoiss = i;
    else if (campo == "boretorno") p.boretorno = i;
  }
  p.tpentsai = entsai_->currentIndex() < 0 ? 2 : entsai_->currentIndex();
  p.boconsumidorfinal = consumidor_->currentIndex() < 0 ? 2 : consumidor_->currentIndex();
  p.bocartacorrecao = cartacorrecao_->isChecked();
  // An order or goods-receipt number must exist.
  for (auto [edit, tabela, palavra] : {std::tuple{pedido_, "pedido", "Pedido"}, std::tuple{entrada_, "entrada", "Compra"}}) {
    const std::string t = textoEdit(edit);
    if (t.empty()) continue;
    const std::string coluna = std::string("nu") + tabela;
    // The number is looked up among the records of the session's company. It is bound as a
    // parameter, while table and column come from the literals above. An empty edit was skipped
    // and needs no record.
    if (persistence::TGetSQL::getInt("select count(*) from " + std::string(tabela) + " where cdempresa=:e and " +
                                         coluna + "=:n",
                                     {{"e", session().cdempresa()}, {"n", t}}) == 0) {
      // Focus moves first, because the throw leaves the method and the user should land on the
      // edit to correct.
      edit->setFocus();
      throw core::ValidationError("Código " + t + " inexistente na tabela " + palavra);
    }
  }
  colunasPorModo();
}

// Returns the cdsaida of the selected rows, or of the current row when none is selected. The
// result is empty just when the query is closed or has no rows, which the callers treat as nothing
// to do.
std::vector<std::int64_t> TfrmLocalizarSaida::selecionados() const {
  std::vector<std::int64_t> out;
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return out;
  // Visiting the bookmarks moves the query; the guard puts it back on the user's row at the end.
  db::DatasetPositionGuard g(q);
  for (db::Bookmark b : grd()->selectedBookmarks())
    if (q.gotoBookmark(b)) out.push_back(q.field("cdsaida").asInt64());
  // With no selection the loop has not moved the query, so this reads the current row.
  if (out.empty()) out.push_back(q.field("cdsaida").asInt64());
  return out;
}

namespace {
void indisponivel() { session().interaction().inform("A operação não está disponível."); }
}  // namespace

void TfrmLocalizarSaida::exportarXml() {
  const auto cods = selecionados();
  if (cods.empty()) return;
  // The function is tested before the folder is asked for, so the user does not choose a folder
  // for an export that cannot run.
  if (!acoesNotaFiscal().exportarXml) return indisponivel();
  const auto pasta = session().interaction().chooseFolder("Selecione a pasta");
  if (!pasta) return;
  // Completion is announced when the export returns true; a false result adds no message here.
  if (acoesNotaFiscal().exportarXml(pasta->string(), cods)) session().interaction().inform("Exportação concluída!");
}

void TfrmLocalizarSaida::exportarPdf() {
  const auto cods = selecionados();
  if (cods.empty()) return;
  // Follows the order of exportarXml: selection, availability, folder, export.
  if (!acoesNotaFiscal().exportarPdf) return indisponivel();
  const auto pasta = session().interaction().chooseFolder("Selecione a pasta");
  if (!pasta) return;
  if (acoesNotaFiscal().exportarPdf(pasta->string(), cods)) session().interaction().inform("Exportação concluída!");
}

void TfrmLocalizarSaida::imprimirDanfe(bool direto) {
  const auto cods = selecionados();
  if (cods.empty()) return;
  if (!acoesNotaFiscal().imprimirDanfe) return indisponivel();
  // Runs one call per invoice. For a direct print both flags are false; from the "Imprimir" menu
  // both are true.
  for (std::int64_t c : cods) acoesNotaFiscal().imprimirDanfe(c, !direto, !direto);
}

void TfrmLocalizarSaida::imprimirNFSe() {
  const auto cods = selecionados();
  if (cods.empty()) return;
  if (!acoesNotaFiscal().imprimirNFSe) return indisponivel();
  for (std::int64_t c : cods) acoesNotaFiscal().imprimirNFSe(c);
}

void TfrmLocalizarSaida::imprimirRelatorio(std::int32_t cdreport, bool direto) {
  const auto cods = selecionados();
  if (cods.empty()) return;
  if (!acoesNotaFiscal().imprimir) return indisponivel();
  // The receipt with the preview goes out once for every invoice; the other
  // prints once per invoice.
  if (cdreport == 548 && !direto) {
    acoesNotaFiscal().imprimir(cdreport, cods, true);
    return;
  }
  for (std::int64_t c : cods) acoesNotaFiscal().imprimir(cdreport, {c}, !direto);
}

// Sends the selected invoices one by one under a progress bar and then refreshes the result. Codes
// and numbers are gathered beforehand, so the loop does not depend on the query's position or on
// the selection. An exception from a send ends the loop before the refresh.
void TfrmLocalizarSaida::enviar() {
  const auto cods = selecionados();
  db::Query& q = modelo_->query();
  if (cods.empty()) return;
  if (!acoesNotaFiscal().enviar) return indisponivel();
  std::vector<std::string> numeros;
  {
    db::DatasetPositionGuard g(q);
    // An invoice that is not found gets an empty text instead of being skipped, which keeps
    // numeros[i] paired with cods[i].
    for (std::int64_t c : cods) numeros.push_back(q.locate("cdsaida", core::Value{c}) ? q.field("nusaida").asString() : "");
  }
  // The codes are already copied, so the selection can go before the rows are refreshed.
  grd()->view()->clearSelection();
  auto progresso = session().interaction().startProgress("Enviar", 1);
  progresso->setMax(0, static_cast<double>(cods.size()));
  for (std::size_t i = 0; i < cods.size(); ++i) {
    progresso->step(0, "Nota Fiscal " + numeros[i]);
    acoesNotaFiscal().enviar(cods[i]);
  }
  // Releases the progress display before the refresh, so it does not stay up while the query is
  // read again.
  progresso.reset();
  q.refresh();
}

// Prepared like enviar, but the calls share one list of messages, which is shown once after the
// last invoice.
void TfrmLocalizarSaida::consultar() {
  const auto cods = selecionados();
  db::Query& q = modelo_->query();
  if (cods.empty()) return;
  if (!acoesNotaFiscal().consultar) return indisponivel();
  std::vector<std::string> numeros;
  {
    // locate moves the query, so the guard restores the position when this block ends.
    db::DatasetPositionGuard g(q);
    for (std::int64_t c : cods) numeros.push_back(q.locate("cdsaida", core::Value{c}) ? q.field("nusaida").asString() : "");
  }
  grd()->view()->clearSelection();
  std::vector<std::string> mensagens;
  {
    // The block ends the life of the progress display before a message is shown.
    auto progresso = session().interaction().startProgress("Consulta", 1);
    progresso->setMax(0, static_cast<double>(cods.size()));
    for (std::size_t i = 0; i < cods.size(); ++i) {
      progresso->step(0, "Nota Fiscal " + numeros[i]);
      acoesNotaFiscal().consultar(cods[i], mensagens);
    }
  }
  // One message is shown as a notice, several are joined line by line into a text window, and none
  // shows nothing.
  if (mensagens.size() == 1) session().interaction().inform(mensagens.front());
  else if (mensagens.size() > 1) session().interaction().showText(core::join(mensagens, "\n"), "Consulta");
  q.refresh();
}

// Hands the current invoice's code to the model, which handles the drop on the chosen list. A
// closed or empty result ignores the drop.
void TfrmLocalizarSaida::soltarNota() {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->SoltarNota(q.field("cdsaida").asInt64());
}

std::int64_t LocalizarSaida(std::int64_t cdcliente) {
  TfrmLocalizarSaida& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  TLocalizarSaida& m = f.modeloSaida();
  // Another entry may have left these edits disabled in the reused dialog, so they are enabled
  // again here. The customer stays locked when the caller fixes one.
  f.edtcdfornecedor()->setEnabled(true);
  f.edtcdproduto()->setEnabled(true);
  f.edtcdcliente()->setEnabled(cdcliente == 0);
  m.PrepararLocalizar();
  // Written after the model is prepared. With cdcliente 0 the edit is not touched here, so this
  // line leaves an earlier customer in place.
  if (cdcliente != 0) f.edtcdcliente()->setText(QString::number(cdcliente));
  f.mostrarEscolhidos(false);
  // The plain search does not start in the return view and falls back to the invoice view; the
  // other views are kept. The call also repeats the search if a result was left open.
  f.escolherVisao(m.visao == TLocalizarSaida::Visao::Devolucao ? TLocalizarSaida::Visao::NotaFiscal : m.visao);
  return f.Executar();
}

// Opens the dialog for picking items. On Ok the chosen codes are appended to itens, which is not
// cleared first, and the current invoice's code is returned. On cancel it returns 0 and leaves
// itens as it was.
std::int64_t LocalizarItSaida(std::int64_t cdfornecedor, std::int64_t cdcliente, std::vector<std::int64_t>& itens) {
  TfrmLocalizarSaida& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  TLocalizarSaida& m = f.modeloSaida();
  // A person given by the caller is locked; 0 leaves that edit open to the user.
  f.edtcdfornecedor()->setEnabled(cdfornecedor == 0);
  f.edtcdcliente()->setEnabled(cdcliente == 0);
  f.edtcdproduto()->setEnabled(true);
  m.PrepararItSaida();
  if (cdfornecedor != 0) f.edtcdfornecedor()->setText(QString::number(cdfornecedor));
  if (cdcliente != 0) f.edtcdcliente()->setText(QString::number(cdcliente));
  f.mostrarEscolhidos(true);
  // A result left from an earlier call is searched again with the persons just written, and then
  // the model checks whether it belongs to someone else.
  if (m.query().active()) {
    f.btnFindClick();
    m.FecharSeOutraPessoa(cdfornecedor, cdcliente);
  }
  if (f.ExecutarModal() != QDialog::Accepted) return 0;
  for (std::int64_t c : m.codigosEscolhidos()) itens.push_back(c);
  // Emptied only after the codes were copied out, otherwise the caller would get none.
  m.LimparEscolhidos();
  // Zero can also come back after Ok, when the result is closed or has no rows, even though itens
  // was filled. Callers should look at itens as well.
  return m.query().active() && !m.query().isEmpty() ? m.query().field("cdsaida").asInt64() : 0;
}

// Searches with supplier, customer and product all locked to the caller's values and returns the
// item code from the model, or 0 on cancel.
std::int64_t LocalizarFornecedorCliente(std::int64_t cdfornecedor, std::int64_t cdcliente, std::int64_t cdproduto) {
  TfrmLocalizarSaida& f = TfrmLocalizarBase::Instancia<TfrmLocalizarSaida>();
  TLocalizarSaida& m = f.modeloSaida();
  for (QLineEdit* e : {f.edtcdfornecedor(), f.edtcdcliente(), f.edtcdproduto()}) e->setEnabled(false);
  m.PrepararFornecedorCliente(cdproduto);
  f.grditens()->hide();
  // Unlike the other entries, a 0 here clears the edit: the user cannot change a locked edit, so
  // an old value would silently narrow the search.
  f.edtcdfornecedor()->setText(cdfornecedor != 0 ? QString::number(cdfornecedor) : QString());
  f.edtcdcliente()->setText(cdcliente != 0 ? QString::number(cdcliente) : QString());
  f.edtcdproduto()->setText(cdproduto != 0 ? QString::number(cdproduto) : QString());
  // Runs after the three edits are filled, so an open result is refreshed for the new values
  // before the dialog appears.
  if (m.query().active()) {
    f.btnFindClick();
    m.FecharSeOutraPessoa(cdfornecedor, cdcliente);
  }
  if (f.ExecutarModal() != QDialog::Accepted) return 0;
  return m.CodigoItem();
}

void registrarPesquisaSaida() {
  // The registered search passes 0, which leaves the customer free to choose.
  registrarPesquisaTabela("saida", [] { return LocalizarSaida(0); });
}

}  // namespace orvane::ui::view
