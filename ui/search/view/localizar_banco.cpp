/*
 * Provides four search dialogs, for bank moves, cheques, collections and stock moves, built on one
 * pattern. A public constructor creates the model and passes it to a private one, which adds the
 * criteria and grid columns. LerCriterios then copies the typed texts into the model, finding the
 * edits by the object names given in the constructor, so a name must match in both places. The
 * routines at the end run the form that Instancia returns and register each search under its table
 * name.
 */
#include "ui/search/view/localizar_banco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include <utility>

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/record/classe/servicos_contabeis.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/classe/localizar.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::ui::view {

namespace widgets = platform::widgets;
using persistence::session;

namespace {

// Describes a grid column. The money mask is set only when dinheiro is true, and there is no
// footer total unless one is named.
widgets::Column colunaBanco(const char* campo, const char* caption, bool dinheiro = false,
                            widgets::Summary rodape = widgets::Summary::None) {
  widgets::Column c;
  c.field = campo;
  c.caption = caption;
  if (dinheiro) c.mask = "R$ ,0.00;-R$ ,0.00";
  c.footer = rodape;
  return c;
}
// Returns the text as typed, neither trimmed nor put in upper case. A name that matches no edit
// gives an empty string and no error, so a misspelt name shows up only as a criterion that is
// ignored.
std::string textoBanco(QWidget* w, const char* nome) {
  auto* e = w->findChild<QLineEdit*>(nome);
  return e ? e->text().toStdString() : std::string();
}

}  // namespace

// ---------------------------------------------------------------- bank moves

TfrmLocalizarMovBancario::TfrmLocalizarMovBancario(QWidget* parent)
    : TfrmLocalizarMovBancario(std::make_unique<TLocalizarMovBancario>(session().confire()), parent) {}

// The base receives *m before the pointer moves into modelo_; the model stays at the same address,
// so the base's reference holds. The other three dialogs here follow the same order.
TfrmLocalizarMovBancario::TfrmLocalizarMovBancario(std::unique_ptr<TLocalizarMovBancario> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Movimento Bancário"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarMovBancario");
  AdicionarFaixaValor(QStringLiteral("Valor"), "vllancamento");
  AdicionarPeriodo(QString::fromUtf8("Dt. Emissão"), "dtemissao");
  AdicionarTexto(QString::fromUtf8("Histórico"), "edtdshistorico");
  AdicionarTexto(QString::fromUtf8("Observação"), "edtdsobservacao");
  AdicionarLookup(QString::fromUtf8("Movimentação"), "cdmovimentacao", "nmmovimentacao", {}, {}, true);
  AdicionarCodigo(QStringLiteral("Cliente"), "cliente");
  AdicionarCodigo(QStringLiteral("Fornecedor"), "fornecedor");
  AdicionarLookup(QStringLiteral("Conta Corrente"), "cdconta", "nmconta", {}, {}, true);
  // The chart account and the cost centre by their level number: F11 or the
  // button opens their tree (the chart's revenue and expense accounts), leaving
  // the edit shows the name.
  auto nivel = [this](const QString& rotulo, const std::string& tabela) {
    // For "plconta" these give "edtnuplconta", which LerCriterios() reads, and "lblnmplconta", the
    // label that shows the name.
    const std::string edt = "edtnu" + tabela, lbl = "lblnm" + tabela;
    EdtCodigo* e = AdicionarBusca(
        rotulo, QString::fromStdString(edt), {},
        [this, tabela, edt, lbl] {
          const std::string n = core::trimBlanks(tabela == "plconta" ? pesquisas().Pesquisar(tabela, 2)
                                                                     : pesquisas().PesquisarSql(tabela, ""));
          // Closing the tree without a choice keeps the number and name already shown.
          if (n.empty()) return;
          surface().setText(edt, n);
          // The service's lookup is optional. When it is not installed, or the table is the cost
          // centre, the name is read from the table by its nunivel.
          const ServicosContabeis& sc = servicosContabeis();
          surface().setText(lbl, tabela == "plconta" && sc.NomedoNivelPlconta
                                     ? sc.NomedoNivelPlconta(n)
                                     : persistence::XRegistro::NomedoCampo(tabela, n, "nunivel", "string"));
        },
        [this, tabela] { TLocalizar::EditLocalizarExit(surface(), tabela, "", "nu"); });
    // Level numbers may hold more than digits, so the edit's digit filter is lifted.
    e->setSomenteDigitos(false);
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    // The edit's own cell is looked up so that the name label can go directly to its right.
    painelCriterios()->getItemPosition(painelCriterios()->indexOf(e), &linha, &coluna, &linhas, &colunas);
    auto* nome = new QLabel(e->parentWidget());
    nome->setObjectName(QString::fromStdString(lbl));
    nome->setProperty("tag", 2);
    painelCriterios()->addWidget(nome, linha, coluna + 1);
  };
  nivel(QStringLiteral("Plano Conta"), "plconta");
  nivel(QStringLiteral("Centro Custo"), "cntcusto");
  // The caption says cheque, but the criterion is numovbancario, the field that the "Cheque"
  // column also shows. The move's own code is the next edit, limited to digits.
  AdicionarTexto(QStringLiteral("Cheque"), "edtnumovbancario");
  registro::somenteDigitos(AdicionarTexto(QString::fromUtf8("Código"), "edtcdmovbancario"));
  origem_ = new QComboBox(this);
  origem_->setObjectName("cbxorigem");
  // The order of these entries is a contract: LerCriterios() casts the index to Origem, so the
  // list and the enumeration must change together.
  origem_->addItems({QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Receber"),
                     QString::fromUtf8("Movimento Bancário")});
  // Index 2 is "Movimento Bancário", the origin used until the user picks another.
  origem_->setCurrentIndex(2);
  natureza_ = new QComboBox(this);
  natureza_->setObjectName("cbxnatureza");
  // The shown text itself becomes the criterion, so rewording an entry changes what is searched.
  // The blank first entry leaves the nature open.
  natureza_->addItems({QString(), QStringLiteral("CREDITO"), QStringLiteral("DEBITO")});
  ObservarControle(origem_);
  ObservarControle(natureza_);
  for (auto [texto, combo] : {std::pair{"Origem Pl Contas e Cnt Custo", origem_}, std::pair{"Natureza", natureza_}}) {
    // The row count is read again on each pass: with 12 rows present, the first combo goes to row
    // 12 and the second to row 13.
    const int linha = painelCriterios()->rowCount();
    auto* rotulo = new QLabel(QString::fromUtf8(texto), this);
    rotulo->setBuddy(combo);
    painelCriterios()->addWidget(rotulo, linha, 0);
    painelCriterios()->addWidget(combo, linha, 1);
  }
  // The footer counts the moves under the code and adds up their values; the other columns have no
  // total.
  DefinirColunas({colunaBanco("CDMOVBANCARIO", "Código", false, widgets::Summary::Count),
                  colunaBanco("NUAUTPAGTO", "Contas a Pagar"), colunaBanco("NUDUPLICATA", "Contas a Receber"),
                  colunaBanco("DTEMISSAO", "Emissão"),
                  colunaBanco("VLLANCAMENTO", "Valor", true, widgets::Summary::Sum),
                  colunaBanco("NUMOVBANCARIO", "Cheque"), colunaBanco("BOCONCILIADO", "Conc"),
                  colunaBanco("DSHISTORICO", "Histórico"), colunaBanco("NMMOVIMENTACAO", "Movimentação"),
                  colunaBanco("NMCONTA", "Conta"), colunaBanco("CDCLIENTE", "Cd Cliente"),
                  colunaBanco("NMCLIENTE", "Nm Cliente"), colunaBanco("CDFORNECEDOR", "Cd Fornecedor"),
                  colunaBanco("NMFORNECEDOR", "Nm Fornecedor"), colunaBanco("NMCONTADESTINO", "Conta Destino")});
  // Sets the first visibility of the two title columns, so it must follow DefinirColunas. Called
  // from a constructor, it runs this class's own version.
  Localizado();
}

TfrmLocalizarMovBancario::~TfrmLocalizarMovBancario() = default;

// Asks the model and not the combo, which the user may have changed since the criteria were last
// read. With "autpagto" the payable's number shows, with "duplicata" the receivable's, and with
// another origin neither.
void TfrmLocalizarMovBancario::Localizado() {
  // The title number of the settlements' origin; a bank move alone has none.
  const std::string origem = modelo_->tabelaOrigem();
  grd()->setColumnVisible("NUAUTPAGTO", origem == "autpagto");
  grd()->setColumnVisible("NUDUPLICATA", origem == "duplicata");
}

void TfrmLocalizarMovBancario::showEvent(QShowEvent* event) {
  TfrmLocalizarBase::showEvent(event);
  // Done after the base has handled the event, so that the value edit ends up with the focus each
  // time the dialog is shown.
  if (auto* valor = findChild<QDoubleSpinBox*>("edtvllancamentoi")) valor->setFocus();
}

void TfrmLocalizarMovBancario::LerCriterios() {
  auto& t = modelo_->textos;
  // The combo is filled and set to index 2 in the constructor, so the index is 0, 1 or 2 here.
  t.origem = static_cast<TLocalizarMovBancario::Origem>(origem_->currentIndex());
  t.dshistorico = textoBanco(this, "edtdshistorico");
  t.dsobservacao = textoBanco(this, "edtdsobservacao");
  t.cdcliente = textoBanco(this, "edtcdcliente");
  t.cdfornecedor = textoBanco(this, "edtcdfornecedor");
  t.numovbancario = textoBanco(this, "edtnumovbancario");
  t.cdmovbancario = textoBanco(this, "edtcdmovbancario");
  t.nuplconta = textoBanco(this, "edtnuplconta");
  t.nucntcusto = textoBanco(this, "edtnucntcusto");
  t.natureza = natureza_->currentText().toStdString();
}

// ---------------------------------------------------------------- cheques

TfrmLocalizarCheque::TfrmLocalizarCheque(QWidget* parent)
    : TfrmLocalizarCheque(std::make_unique<TLocalizarCheque>(session().confire()), parent) {}

// Builds the cheque search. Of its two lookups only the status passes the flag for reading the
// list again.
TfrmLocalizarCheque::TfrmLocalizarCheque(std::unique_ptr<TLocalizarCheque> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QStringLiteral("Localizar Cheque"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarCheque");
  AdicionarTexto(QStringLiteral("Cheque"), "edtnucheque");
  AdicionarTexto(QStringLiteral("C/C"), "edtnucontacorrente");
  AdicionarTexto(QString::fromUtf8("Agência"), "edtnuagencia");
  AdicionarTexto(QStringLiteral("CPF/CNPJ"), "edtnucpfcnpj");
  AdicionarTexto(QStringLiteral("Emitente"), "edtnmemitente");
  AdicionarLookup(QStringLiteral("Banco"), "cdbanco", "nmbanco");
  AdicionarLookup(QStringLiteral("Status"), "cdstcheque", "nmstcheque", {}, {}, true);
  AdicionarCodigo(QStringLiteral("Cliente"), "cliente");
  // The cheque's dates read "até" between their two days.
  for (auto [rotulo, campo] : {std::pair{"Emissão", "dtemissao"}, {"Prorrogação", "dtprorrogacao"},
                               {"Entrada", "dtentrada"}, {"Vencimento", "dtvencimento"}}) {
    // The second edit of the pair identifies its label: the loop over the labels changes the one
    // whose buddy is that edit and leaves the rest alone.
    const auto par = AdicionarPeriodo(QString::fromUtf8(rotulo), campo);
    for (QLabel* l : findChildren<QLabel*>())
      if (l->buddy() == static_cast<QWidget*>(par.second)) l->setText(QString::fromUtf8("até"));
  }
  AdicionarFaixaValor(QStringLiteral("Valor"), "vlcheque");
  AdicionarFaixaValor(QStringLiteral("Saldo"), "vlsaldo");
  // Only the cheque's value is summed in the footer, although the balance can also be used as a
  // criterion.
  DefinirColunas({colunaBanco("CDCHEQUE", "Código"), colunaBanco("NUCHEQUE", "Número"),
                  colunaBanco("NMCLIENTE", "Cliente"), colunaBanco("DTEMISSAO", "Emissão"),
                  colunaBanco("DTENTRADA", "Entrada"), colunaBanco("DTPRORROGACAO", "Prorrogação"),
                  colunaBanco("DTVENCIMENTO", "Vencimento"),
                  colunaBanco("VLCHEQUE", "Valor", true, widgets::Summary::Sum), colunaBanco("NMBANCO", "Banco"),
                  colunaBanco("NUAGENCIA", "Agência"), colunaBanco("NUCONTACORRENTE", "Conta Corrente"),
                  colunaBanco("NMSTCHEQUE", "Status")});
}

TfrmLocalizarCheque::~TfrmLocalizarCheque() = default;

// Copies the typed texts. The bank, status, date and value criteria are not handled here.
void TfrmLocalizarCheque::LerCriterios() {
  auto& t = modelo_->textos;
  t.nucheque = textoBanco(this, "edtnucheque");
  t.nucontacorrente = textoBanco(this, "edtnucontacorrente");
  t.nuagencia = textoBanco(this, "edtnuagencia");
  t.nucpfcnpj = textoBanco(this, "edtnucpfcnpj");
  t.nmemitente = textoBanco(this, "edtnmemitente");
  t.cdcliente = textoBanco(this, "edtcdcliente");
}

// ---------------------------------------------------------------- collections

Tfrmlocalizarcobranca::Tfrmlocalizarcobranca(QWidget* parent)
    : Tfrmlocalizarcobranca(std::make_unique<TLocalizarCobranca>(session().confire()), parent) {}

// Builds the collection search, which hides the base's ckballrecords box.
Tfrmlocalizarcobranca::Tfrmlocalizarcobranca(std::unique_ptr<TLocalizarCobranca> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Cobrança Bancária"), parent), modelo_(std::move(m)) {
  setObjectName("frmlocalizarcobranca");
  ckballrecords()->hide();
  AdicionarLookup(QStringLiteral("Boleto"), "cdsetboleto", "nmsetboleto");
  // The receivable's number, typed in upper case or chosen in the receivables search.
  EdtCodigo* duplicata = AdicionarBusca(
      QStringLiteral("Contas a Receber"), QStringLiteral("edtnuduplicata"), {},
      [this] { TLocalizar::edtnuduplicataPropertiesButtonClick(surface(), "edtnuduplicata"); }, {});
  // Receivable numbers may contain letters, so the digit filter is lifted, and the handler below
  // puts what is typed in upper case.
  duplicata->setSomenteDigitos(false);
  // textEdited is emitted for the user's typing and not for setText(), so the correction does not
  // call itself again. The receiver is the edit, so the connection ends with it.
  connect(duplicata, &QLineEdit::textEdited, duplicata, [duplicata](const QString& t) {
    if (t != t.toUpper()) {
      // setText() moves the cursor to the end, so its place is kept and restored. Typing "b"
      // inside "A1" gives "Ab1" with the cursor at 2; the text becomes "AB1" and the cursor is
      // still at 2.
      const int cursor = duplicata->cursorPosition();
      duplicata->setText(t.toUpper());
      duplicata->setCursorPosition(cursor);
    }
  });
  AdicionarPeriodo(QString::fromUtf8("Data Emissão"), "dtemissao");
  AdicionarTexto(QString::fromUtf8("Nº Remessa"), "edtnuremessa");
  DefinirColunas({colunaBanco("CDCOBRANCA", "Código"), colunaBanco("DTEMISSAO", "Emissão"),
                  colunaBanco("NUREMESSA", "Remessa"), colunaBanco("NMSETBOLETO", "Boleto")});
}

Tfrmlocalizarcobranca::~Tfrmlocalizarcobranca() = default;

// Boleto and issue date are not copied here, only the two typed texts.
void Tfrmlocalizarcobranca::LerCriterios() {
  modelo_->textos.nuduplicata = textoBanco(this, "edtnuduplicata");
  modelo_->textos.nuremessa = textoBanco(this, "edtnuremessa");
}

// ---------------------------------------------------------------- stock moves

TfrmLocalizarMovto::TfrmLocalizarMovto(QWidget* parent)
    : TfrmLocalizarMovto(std::make_unique<TLocalizarMovto>(session().confire()), parent) {}

TfrmLocalizarMovto::TfrmLocalizarMovto(std::unique_ptr<TLocalizarMovto> m, QWidget* parent)
    : TfrmLocalizarBase(*m, QString::fromUtf8("Localizar Movimentação"), parent), modelo_(std::move(m)) {
  setObjectName("frmLocalizarMovto");
  ckballrecords()->hide();
  AdicionarLookup(QStringLiteral("Tipo"), "cdtpmovto", "nmtpmovto", {}, {}, true);
  AdicionarCodigo(QStringLiteral("Produto"), "produto");
  AdicionarLookup(QStringLiteral("Centro Custo"), "cdcntcusto", "nmcntcusto2");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao");
  // Decides whether the invoice and product columns are visible.
  const bool s = TLocalizarMovto::SubProduto();
  // Takes the column by value and returns it with its visibility set, so hidden columns remain
  // part of the grid's definition.
  auto oculta = [s](widgets::Column c) {
    c.visible = s;
    return c;
  };
  // Kept in the grid without a caption and never shown by default; the cell style below reads the
  // same field from the row to choose its colour.
  widgets::Column tipo = colunaBanco("TPMOVTO", "");
  tipo.visible = false;
  DefinirColunas({colunaBanco("CDMOVTO", "Código"), colunaBanco("DTEMISSAO", "Emissão"), colunaBanco("NMTPMOVTO", "Tipo"),
                  colunaBanco("QTITEM", "Quantidade", false, widgets::Summary::Sum),
                  colunaBanco("VLTOTAL", "Valor", true, widgets::Summary::Sum),
                  oculta(colunaBanco("NUSAIDA", "Nota Fiscal")), oculta(colunaBanco("CDPRODUTO", "Cod Produto")),
                  oculta(colunaBanco("NMPRODUTO", "Nome Produto")), tipo});
  // An entry move's type in blue, any other in red.
  grd()->setCellStyle([](const platform::db::Dataset& linha, const std::string& campo, widgets::RowStyle estilo) {
    // The field name is compared in upper case, so its spelling in the grid does not matter. Red
    // is the low byte: "E " trims to "E" and gives blue 0xFF0000, and any other content, blank
    // included, gives red 0x0000FF. Other cells keep the style they came with.
    if (core::upperAscii(campo) == "NMTPMOVTO")
      estilo.color = core::trimBlanks(linha.field("TPMOVTO").asString()) == "E" ? 0xFF0000u : 0x0000FFu;
    return estilo;
  });
  SalvarLayouts("frmLocalizarMovto");
  // Every row is fetched at once: the footer sums cover the whole result.
  modelo_->ConfigurarBusca(true);
  // Makes the quantity and value sums declared in the columns visible.
  grd()->setFooterVisible(true);
}

TfrmLocalizarMovto::~TfrmLocalizarMovto() = default;

// The product code is the one typed text; type, cost centre and period are not copied here.
void TfrmLocalizarMovto::LerCriterios() { modelo_->textos.cdproduto = textoBanco(this, "edtcdproduto"); }

// ---------------------------------------------------------------- entry routines

std::int64_t LocalizarMovbancario() { return TfrmLocalizarBase::Instancia<TfrmLocalizarMovBancario>().Executar(); }
// Like its neighbours, returns the result of Executar() unchanged.
std::int64_t LocalizarCheque() { return TfrmLocalizarBase::Instancia<TfrmLocalizarCheque>().Executar(); }
std::int64_t LocalizarCobranca() { return TfrmLocalizarBase::Instancia<Tfrmlocalizarcobranca>().Executar(); }
std::int64_t LocalizarMovto() { return TfrmLocalizarBase::Instancia<TfrmLocalizarMovto>().Executar(); }

// Registering builds no dialog by itself: each lambda reaches Instancia only when it is called.
// The string is the key a caller must use to find the search.
void registrarPesquisasBanco() {
  registrarPesquisaTabela("movbancario", [] { return LocalizarMovbancario(); });
  registrarPesquisaTabela("cheque", [] { return LocalizarCheque(); });
  registrarPesquisaTabela("cobranca", [] { return LocalizarCobranca(); });
  registrarPesquisaTabela("movto", [] { return LocalizarMovto(); });
}

}  // namespace orvane::ui::view
