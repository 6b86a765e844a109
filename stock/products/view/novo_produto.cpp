/*
 * Runs the quick entry form for a new product: widgets on one side, a product record held by the
 * controller c_ on the other. The input widgets are kept in maps keyed by column name; mostrar
 * copies the record to them and lerTela copies them back. Where the controller may change the
 * record, the order is lerTela, the controller's method, then mostrar; without the first step
 * mostrar would overwrite what was typed. preparar fills the form before it is shown, and
 * NovoProduto calls it for each round of entry. The controller decides which fields are visible,
 * and mostrar applies that last.
 */
#include "stock/products/view/novo_produto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/classe/form_rights.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/localizar_produto.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::stock::view {

namespace {

double numeroNovoProduto(const QLineEdit* e) {
  QString t = e->text().trimmed();
  t.remove('.');
  t.replace(',', '.');
  return t.toDouble();
}

// Writes the form numeroNovoProduto reads back: 1234.5 with two places becomes "1234,50", without
// a thousands separator.
QString textoNumeroNovoProduto(double v, int casas = 2) { return QString::number(v, 'f', casas).replace('.', ','); }

// Zero stands for "no code" and becomes the empty string, which is the data of the empty first
// item in the lists. On the way back lerTela turns that empty string into 0 again.
std::string textoCodigo(std::int32_t v) { return v == 0 ? std::string() : std::to_string(v); }

// F11 in the group edit opens its search.
class TeclaGrupo : public QObject {
 public:
  // The edit is passed as parent, so Qt deletes the filter together with it.
  TeclaGrupo(QObject* pai, std::function<void()> buscar) : QObject(pai), buscar_(std::move(buscar)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F11) {
      buscar_();
      // Returning true stops the key here, so the edit doesn't handle F11 as well.
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> buscar_;
};

}  // namespace

// Builds the widgets and their connections but shows no product yet; preparar fills them. The maps
// must be complete when it ends, because mostrar, lerTela and aplicarVisibilidade fetch widgets
// with at(), which throws on a column that was not created here.
TfrmNovoProduto::TfrmNovoProduto(bool continuar, QWidget* parent) : QDialog(parent) {
  setObjectName("frmNovoProduto");
  setWindowTitle("Novo Produto");
  setModal(true);
  auto* raiz = new QVBoxLayout(this);
  // Creates an edit and registers it under its column name, which is also its object name. Enter
  // moves the focus on to the next field.
  auto novoEdit = [this](const std::string& coluna, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromStdString(coluna));
    edits_[coluna] = e;
    connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    return e;
  };
  // Creates a list box and remembers its lookup table apart from its column, since the two can
  // differ: the column "nusticms" is filled from "sticms". The table name is needed again when the
  // list is refilled.
  auto novaLista = [this](const std::string& coluna, const std::string& tabela, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromStdString(coluna));
    // Long situation names must not widen the form.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(20);
    listas_[coluna] = c;
    tabelaLista_[coluna] = tabela;
    encherLista(c, tabela);
    return c;
  };
  // The column name given here is also looked up in TProduto::Meta() by mostrar and lerTela. A box
  // whose name is not found there shows unchecked and is not written back.
  auto novaMarca = [this](const std::string& coluna, const char* texto, QWidget* pai) {
    auto* b = new QCheckBox(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromStdString(coluna));
    marcas_[coluna] = b;
    return b;
  };

  auto* topo = new QFormLayout;
  topo->addRow("Nome", novoEdit("nmproduto", this));
  auto* grupo = new QHBoxLayout;
  QLineEdit* nunivel = novoEdit("nunivel", this);
  grupo->addWidget(nunivel);
  btngrupo_ = new QToolButton(this);
  btngrupo_->setObjectName("btngrupo");
  btngrupo_->setText("...");
  grupo->addWidget(btngrupo_);
  nmgrupo_ = new QLabel(this);
  nmgrupo_->setObjectName("lblnmgrupo");
  grupo->addWidget(nmgrupo_, 1);
  topo->addRow("Grupo", grupo);
  nunivel->installEventFilter(new TeclaGrupo(nunivel, [this] { buscarGrupo(); }));
  connect(btngrupo_, &QToolButton::clicked, this, [this] { buscarGrupo(); });
  QLineEdit* codigo = novoEdit("cdproduto", this);
  ui::view::registro::somenteDigitos(codigo);
  topo->addRow("Código Produto", codigo);
  continuar_ = new QCheckBox("Continuar Inserção", this);
  continuar_->setObjectName("ckbcontinuar");
  // The box exists in both cases, so ckbcontinuar() can be asked either way; it is merely hidden
  // when a single product is to be entered.
  continuar_->setVisible(continuar);
  topo->addRow(continuar_);
  raiz->addLayout(topo);

  abas_ = new QTabWidget(this);
  abas_->setObjectName("pgc");
  auto* cadastro = new QWidget(abas_);
  cadastro->setObjectName("tbscadastro");
  auto* colunas = new QHBoxLayout(cadastro);
  auto* f = new QFormLayout;
  colunas->addLayout(f);
  f->addRow("Tip Produto", novaLista("cdtpproduto", "tpproduto", cadastro));
  f->addRow("Tip Item", novaLista("cdtpitem", "tpitem", cadastro));
  f->addRow("Origem", novaLista("cdorigem", "origem", cadastro));
  auto* unidade = new QHBoxLayout;
  unidade->addWidget(novaLista("cdunidade", "unidade", cadastro), 1);
  btnunidade_ = new QToolButton(cadastro);
  btnunidade_->setObjectName("btnnovaunidade");
  btnunidade_->setText("+");
  unidade->addWidget(btnunidade_);
  f->addRow("Unidade", unidade);
  connect(btnunidade_, &QToolButton::clicked, this, [this] { novaUnidade(); });
  f->addRow("ST ICMS", novaLista("nusticms", "sticms", cadastro));
  const std::vector<std::pair<const char*, const char*>> campos = {
      {"Descrição", "dsproduto"}, {"Cód Fábrica", "cdcodfornecedor"}, {"Cód. Alternat", "cdalternativo"},
      {"NCM", "nuclfiscal"},      {"Código CEST", "nucest"},           {"Custo", "vlcusto"},
      {"Venda", "vlvenda"},       {"EAN", "cean"},                     {"EAN Trib", "ceantrib"}};
  for (const auto& [rotulo, coluna] : campos) {
    QString texto = QString::fromUtf8(rotulo);
    // This field's caption can be set in the database: a short display name in the table campo
    // replaces the built-in text, and an empty answer keeps it.
    if (std::string(coluna) == "cdalternativo") {
      const std::string nm = persistence::TGetSQL::getStr(
          "select first 1 nmdisplayabrev from campo where nmcampo='cdalternativo'");
      if (!nm.empty()) texto = QString::fromStdString(nm);
    }
    QLineEdit* e = novoEdit(coluna, cadastro);
    f->addRow(texto, e);
    // The label is remembered with its edit so that mostrarControle can hide both; otherwise a
    // hidden NCM field would leave its caption behind.
    rotulos_[e] = f->labelForField(e);
  }

  auto* direita = new QVBoxLayout;
  colunas->addLayout(direita);
  auto* tributacao = new QGroupBox(QString::fromUtf8("Tributação"), cadastro);
  tributacao->setObjectName("gbxtributacao");
  auto* t = new QGridLayout(tributacao);
  auto* lblaliquota = new QLabel(QString::fromUtf8("Alíquota"), tributacao);
  auto* lblrecupera = new QLabel("Recupera", tributacao);
  // The two headings belong to no single field, so they are kept apart and follow a visibility
  // flag of their own.
  captions_ = {lblaliquota, lblrecupera};
  t->addWidget(lblrecupera, 0, 1);
  t->addWidget(lblaliquota, 0, 2);
  const std::vector<std::pair<const char*, const char*>> impostos = {
      {"ICMS", "icms"}, {"IPI", "ipi"}, {"PIS", "pis"}, {"COFINS", "cofins"}};
  // Row 0 holds the headings, so the taxes take rows 1 to 4 and the credit base lands in row 5.
  int linha = 1;
  for (const auto& [texto, imposto] : impostos) {
    // The column names are put together from the tax: "ipi" gives boipi, borecuperaipi, alipi and
    // nustipi. Renaming a tax key here would break the lookups in mostrar, lerTela and
    // aplicarVisibilidade.
    const std::string i = imposto;
    t->addWidget(novaMarca("bo" + i, texto, tributacao), linha, 0);
    t->addWidget(novaMarca("borecupera" + i, "", tributacao), linha, 1);
    t->addWidget(novoEdit("al" + i, tributacao), linha, 2);
    // The ICMS situation already has its list in the left-hand form. A second one under "nusticms"
    // would take its place in listas_, and the first would no longer be read.
    if (i != "icms") t->addWidget(novaLista("nust" + i, "st" + i, tributacao), linha, 3);
    ++linha;
  }
  auto* lblbc = new QLabel(QString::fromUtf8("BC Crédito"), tributacao);
  t->addWidget(lblbc, linha, 0);
  QComboBox* bc = novaLista("cdbccalculocredito", "bccalculocredito", tributacao);
  t->addWidget(bc, linha, 1, 1, 3);
  rotulos_[bc] = lblbc;
  direita->addWidget(tributacao);

  peso_ = new QGroupBox("Peso", cadastro);
  peso_->setObjectName("gbxpeso");
  auto* pf = new QFormLayout(peso_);
  pf->addRow(QString::fromUtf8("Líquido"), novoEdit("psliquido", peso_));
  pf->addRow("Bruto", novoEdit("psbruto", peso_));
  direita->addWidget(peso_);

  auto* usar = new QGroupBox("Usar Produto em ", cadastro);
  usar->setObjectName("gbxusar");
  auto* ug = new QGridLayout(usar);
  const std::vector<std::pair<const char*, const char*>> usos = {
      {"Nota Fiscal", "bosaida"},       {"Pedido", "bopedido"},          {"Compra", "boentrada"},
      {"Ordem Compra", "boordcompra"},  {"Ordem Serviço", "boordserv"},  {"Cotação", "bopedidomaterial"},
      {"Orçamento", "boorcamento"},     {"Mov de Estoque", "bomovto"},   {"Requisição", "borequisicao"}};
  int k = 0;
  for (const auto& [texto, coluna] : usos) {
    // Fills three boxes to a row: the fourth use has k = 3 and goes to row 1, column 0, the ninth
    // has k = 8 and goes to row 2, column 2.
    ug->addWidget(novaMarca(coluna, texto, usar), k / 3, k % 3);
    ++k;
  }
  direita->addWidget(usar);
  direita->addStretch();
  abas_->addTab(cadastro, "Cadastro");

  dimensional_ = new QWidget(abas_);
  dimensional_->setObjectName("tbsdimensional");
  auto* df = new QFormLayout(dimensional_);
  df->addRow("Material", novaLista("cdmaterial", "material", dimensional_));
  df->addRow("Forma", novaLista("cdforma", "forma", dimensional_));
  df->addRow("Norma", novaLista("cdnorma", "norma", dimensional_));
  const std::vector<std::pair<const char*, const char*>> medidas = {
      {"Largura", "qtlargura"}, {"Espessura", "qtespessura"}, {"Kg/Metro", "qtkilometro"},
      {"Polegada", "dspolegada"}, {"Comp", "qtcomprimento"},   {"Diâmetro", "qtdiametro"},
      {"Tag 1", "dstag1"},        {"Tag 2", "dstag2"}};
  for (const auto& [rotulo, coluna] : medidas) df->addRow(QString::fromUtf8(rotulo), novoEdit(coluna, dimensional_));
  abas_->addTab(dimensional_, "Dimensional");
  raiz->addWidget(abas_);

  connect(nunivel, &QLineEdit::editingFinished, this, [this] { grupoSaiu(); });
  // The signal activated comes from a choice by the user and not from setCurrentIndex. That keeps
  // mostrar, which sets this same list, from calling tipoEscolhido again without end.
  connect(listas_.at("cdtpproduto"), QOverload<int>::of(&QComboBox::activated), this, [this] { tipoEscolhido(); });
  // Entering the type or the unit box refreshes its list.
  for (const char* coluna : {"cdtpproduto", "cdunidade"}) {
    QComboBox* c = listas_.at(coluna);
    ui::view::registro::aoEvento(c, [this, c, coluna](QEvent* e) {
      // Not when the focus comes back from the box's own list: the row just
      // chosen there is not yet the box's current one.
      if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // Refilling clears the box, so the chosen code is saved first and looked up again
        // afterwards. If the code is gone from the table, findData gives -1 and the box is left
        // with no choice, which lerTela reads as 0.
        const QString atual = c->currentData().toString();
        encherLista(c, tabelaLista_.at(coluna));
        c->setCurrentIndex(c->findData(atual));
      }
      return false;
    });
  }
  // The controller works on its record and not on the widgets, so the screen is read into it
  // first. The fields are not redrawn afterwards.
  connect(edits_.at("nmproduto"), &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      lerTela();
      c_.NomeSaiu();
    });
  });
  // Same order as for the name: the code typed must have reached c_.cdproduto before the
  // controller looks at it.
  connect(edits_.at("cdproduto"), &QLineEdit::editingFinished, this, [this] {
    ui::view::acao(this, [this] {
      lerTela();
      c_.CodigoSaiu();
    });
  });

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  salvar_ = new QPushButton("&Salvar", this);
  salvar_->setObjectName("actSalvar");
  salvar_->setShortcut(QKeySequence("Ctrl+S"));
  // With autoDefault off on both buttons, Enter in a field doesn't press one of them and is left
  // to move the focus.
  salvar_->setAutoDefault(false);
  cancelar_ = new QPushButton("&Cancelar", this);
  cancelar_->setObjectName("actCancelar");
  cancelar_->setShortcut(QKeySequence("Ctrl+Z"));
  cancelar_->setAutoDefault(false);
  botoes->addWidget(salvar_);
  botoes->addWidget(cancelar_);
  raiz->addLayout(botoes);
  connect(salvar_, &QPushButton::clicked, this, [this] { salvar(); });
  connect(cancelar_, &QPushButton::clicked, this, [this] { reject(); });

  const ui::FormRights direitos = ui::FormRights::ofSession("TfrmNovoProduto");
  // The right can only take the button away. Nothing in this class enables it again, so it stays
  // off through later rounds of entry too.
  if (!direitos.mayEnable("actSalvar")) salvar_->setEnabled(false);
}

TfrmNovoProduto::~TfrmNovoProduto() = default;

// The rows of the table's lookup list: the code ("cd" or "nu" + table) kept
// as the item's data, the name ("nm" + table) shown; the first item is empty.
void TfrmNovoProduto::encherLista(QComboBox* c, const std::string& tabela) {
  // Clearing also drops the current choice, so a caller that wants to keep one has to set it
  // again. The empty item goes in before the checks below, which leaves index 0 valid even when no
  // table can be read.
  c->clear();
  c->addItem(QString(), QString());
  if (!persistence::hasDtmmain() || !ui::view::registro::tabelaExiste(tabela)) return;
  platform::db::Query& l = persistence::dtmmain().RetornarDataSourceTabela(tabela);
  // The key field is "cd" plus the table name where there is one, otherwise "nu" plus the name:
  // "unidade" is tried as cdunidade first, then as nuunidade.
  const int chave = l.hasField("cd" + tabela) ? l.fieldIndex("cd" + tabela) : l.fieldIndex("nu" + tabela);
  const int nome = l.fieldIndex("nm" + tabela);
  // Without both a key and a name field the list keeps just its empty item.
  if (chave < 0 || nome < 0) return;
  // The query comes by reference from dtmmain and is not this form's own, so the guard puts its
  // position back after the loop has walked through the rows.
  platform::db::DatasetPositionGuard guarda(l);
  for (l.first(); !l.eof(); l.next())
    c->addItem(QString::fromStdString(l.field(nome).asString()), QString::fromStdString(l.field(chave).asString()));
}

// Chooses a list entry from code. An unknown code makes findData return -1, which max turns into
// 0, the empty item. Setting the index by code doesn't emit activated, so the follow-up for the
// product type is called by hand.
void TfrmNovoProduto::escolher(const std::string& coluna, const std::string& codigo) {
  QComboBox* c = listas_.at(coluna);
  c->setCurrentIndex(std::max(0, c->findData(QString::fromStdString(codigo))));
  if (coluna == "cdtpproduto") tipoEscolhido();
}

// Starts a round of entry on the same form: the controller's record is set up anew, the last saved
// code is forgotten and the fields are redrawn. The NCM lock is read after Preparar, so that it
// belongs to the new entry.
void TfrmNovoProduto::preparar(const TNovoProdutoEntrada& e) {
  c_.Preparar(e);
  codigo_ = 0;
  mostrar();
  edits_.at("nuclfiscal")->setEnabled(!c_.ncmTravado);
}

// Hides or shows a widget together with its label, if one was registered, and notes the state in
// escondido_. mostrado needs that note, because Qt's isVisible is also false for a field on a tab
// that is not in front or in a dialog not yet shown.
void TfrmNovoProduto::mostrarControle(QWidget* w, bool visivel) {
  escondido_[w] = !visivel;
  w->setVisible(visivel);
  auto r = rotulos_.find(w);
  if (r != rotulos_.end() && r->second) r->second->setVisible(visivel);
}

// Tells whether a column's field is meant to be visible, whatever tab is in front. A name found in
// none of the three maps makes at() throw.
bool TfrmNovoProduto::mostrado(const std::string& coluna) const {
  QWidget* w = nullptr;
  if (auto e = edits_.find(coluna); e != edits_.end()) w = e->second;
  else if (auto l = listas_.find(coluna); l != listas_.end()) w = l->second;
  else w = marcas_.at(coluna);
  // A field is hidden along with its container, so the walk goes up through the parents to the
  // form. With peso_ hidden, "psliquido" gives false although the edit itself was never marked.
  for (QWidget* x = w; x && x != this; x = x->parentWidget()) {
    auto h = escondido_.find(x);
    if (h != escondido_.end() && h->second) return false;
    // The Dimensional page is hidden through its tab and not through mostrarControle, so
    // escondido_ knows nothing of it and the tab widget has to be asked.
    if (x == dimensional_) return abas_->isTabVisible(abas_->indexOf(dimensional_));
  }
  return true;
}

void TfrmNovoProduto::aplicarVisibilidade() {
  // One answer from the controller serves the whole form, so the fields are set from the same
  // state of the record.
  const TVisibilidadeNovoProduto v = c_.Visibilidade();
  mostrarControle(marcas_.at("boicms"), v.icms);
  mostrarControle(edits_.at("alicms"), v.icms);
  mostrarControle(marcas_.at("borecuperaicms"), v.recuperaicms);
  mostrarControle(marcas_.at("boipi"), v.ipi);
  mostrarControle(edits_.at("alipi"), v.ipi);
  mostrarControle(marcas_.at("borecuperaipi"), v.recuperaipi);
  mostrarControle(listas_.at("nustipi"), v.ipi);
  // PIS and COFINS share their flags, so their rows appear and disappear together.
  for (const char* i : {"pis", "cofins"}) {
    const std::string s = i;
    mostrarControle(marcas_.at("bo" + s), v.piscofins);
    mostrarControle(edits_.at("al" + s), v.piscofins);
    mostrarControle(listas_.at("nust" + s), v.piscofins);
    mostrarControle(marcas_.at("borecupera" + s), v.recuperapiscofins);
  }
  mostrarControle(listas_.at("cdbccalculocredito"), v.bccredito);
  for (QLabel* l : captions_) mostrarControle(l, v.captions);
  mostrarControle(edits_.at("nuclfiscal"), v.ncm);
  mostrarControle(edits_.at("cdcodfornecedor"), v.ncm);
  mostrarControle(peso_, v.peso);
  // The columns come from the controller, and each must name a check box created in the
  // constructor, or at() throws.
  for (const auto& [coluna, visivel] : v.usar) mostrarControle(marcas_.at(coluna), visivel);
  abas_->setTabVisible(abas_->indexOf(dimensional_), v.dimensional);
}

// Copies the record to the widgets. Neither setText nor setCurrentIndex emits the signals the
// handlers listen to (editingFinished, activated), so redrawing doesn't set off another round of
// rules.
void TfrmNovoProduto::mostrar() {
  const TProduto& p = c_.produto;
  auto por = [this](const char* coluna, const std::string& v) { edits_.at(coluna)->setText(QString::fromStdString(v)); };
  auto lista = [this](const char* coluna, const std::string& v) {
    QComboBox* c = listas_.at(coluna);
    // A code missing from the list shows as the empty item, and the next lerTela then stores it as
    // empty.
    c->setCurrentIndex(std::max(0, c->findData(QString::fromStdString(v))));
  };
  auto numero = [this](const char* coluna, double v, int casas) {
    // The measures, shown with three places, stay blank at zero, while weights and rates show it:
    // a width of 0 gives an empty edit, an ICMS rate of 0 gives "0,00". Both read back as 0.
    edits_.at(coluna)->setText(v == 0 && casas > 2 ? QString() : textoNumeroNovoProduto(v, casas));
  };
  por("nmproduto", p.nmproduto);
  por("nunivel", p.nunivel);
  por("cdproduto", c_.cdproduto);
  lista("cdtpproduto", textoCodigo(p.cdtpproduto));
  lista("cdtpitem", p.cdtpitem);
  lista("cdorigem", p.cdorigem);
  lista("cdunidade", textoCodigo(p.cdunidade));
  lista("nusticms", p.nusticms);
  lista("nustipi", p.nustipi);
  lista("nustpis", p.nustpis);
  lista("nustcofins", p.nustcofins);
  lista("cdbccalculocredito", p.cdbccalculocredito);
  lista("cdmaterial", textoCodigo(p.cdmaterial));
  lista("cdforma", textoCodigo(p.cdforma));
  lista("cdnorma", textoCodigo(p.cdnorma));
  por("dsproduto", p.dsproduto);
  por("cdcodfornecedor", p.cdcodfornecedor);
  por("cdalternativo", p.cdalternativo);
  por("nuclfiscal", p.nuclfiscal);
  por("nucest", p.nucest);
  por("cean", p.cean);
  por("ceantrib", p.ceantrib);
  por("dspolegada", p.dspolegada);
  por("dstag1", p.dstag1);
  por("dstag2", p.dstag2);
  edits_.at("vlcusto")->setText(textoNumeroNovoProduto(p.vlcusto.toDouble()));
  edits_.at("vlvenda")->setText(textoNumeroNovoProduto(p.vlvenda.toDouble()));
  numero("psliquido", p.psliquido, 2);
  numero("psbruto", p.psbruto, 2);
  numero("alicms", p.alicms, 2);
  numero("alipi", p.alipi, 2);
  numero("alpis", p.alpis, 2);
  numero("alcofins", p.alcofins, 2);
  numero("qtlargura", p.qtlargura, 3);
  numero("qtespessura", p.qtespessura, 3);
  numero("qtkilometro", p.qtkilometro, 3);
  numero("qtcomprimento", p.qtcomprimento, 3);
  numero("qtdiametro", p.qtdiametro, 3);
  // Check boxes go through the column metadata by name, so a new one needs no line here. The box
  // is checked for the text "S" alone; another text, another type or an unknown column leaves it
  // unchecked.
  for (auto& [coluna, b] : marcas_) {
    const persistence::Column* c = TProduto::Meta().find(coluna);
    const core::Value v = c ? c->get(p) : core::Value{};
    const std::string* texto = std::get_if<std::string>(&v);
    b->setChecked(texto && *texto == "S");
  }
  // Comes last, so that the visible fields match the record just shown, for instance after a
  // change of product type.
  aplicarVisibilidade();
}

// Copies the widgets into the record, hidden ones included. The group is left out: its level goes
// to the controller through grupoSaiu, so text typed there has no effect until that has run.
void TfrmNovoProduto::lerTela() {
  TProduto& p = c_.produto;
  auto txt = [this](const char* coluna) { return core::trimBlanks(edits_.at(coluna)->text().toStdString()); };
  auto lista = [this](const char* coluna) { return listas_.at(coluna)->currentData().toString().toStdString(); };
  // The empty item's data is an empty string, which toInt turns into 0, the record's value for "no
  // code".
  auto inteiro = [&lista](const char* coluna) {
    return static_cast<std::int32_t>(QString::fromStdString(lista(coluna)).toInt());
  };
  auto numero = [this](const char* coluna) { return numeroNovoProduto(edits_.at(coluna)); };
  p.nmproduto = core::upperLatin(txt("nmproduto"));
  // The typed code is kept as text in the controller, beside the record and not in it, so an empty
  // field stays distinct from 0.
  c_.cdproduto = txt("cdproduto");
  p.cdtpproduto = inteiro("cdtpproduto");
  p.cdtpitem = lista("cdtpitem");
  p.cdorigem = lista("cdorigem");
  p.cdunidade = inteiro("cdunidade");
  p.nusticms = lista("nusticms");
  p.nustipi = lista("nustipi");
  p.nustpis = lista("nustpis");
  p.nustcofins = lista("nustcofins");
  p.cdbccalculocredito = lista("cdbccalculocredito");
  p.cdmaterial = inteiro("cdmaterial");
  p.cdforma = inteiro("cdforma");
  p.cdnorma = inteiro("cdnorma");
  p.dsproduto = txt("dsproduto");
  p.cdcodfornecedor = txt("cdcodfornecedor");
  p.cdalternativo = txt("cdalternativo");
  p.nuclfiscal = txt("nuclfiscal");
  p.nucest = txt("nucest");
  p.cean = txt("cean");
  p.ceantrib = txt("ceantrib");
  p.dspolegada = core::upperLatin(txt("dspolegada"));
  p.dstag1 = core::upperLatin(txt("dstag1"));
  p.dstag2 = core::upperLatin(txt("dstag2"));
  p.vlcusto = core::Currency::fromDouble(numero("vlcusto"));
  p.vlvenda = core::Currency::fromDouble(numero("vlvenda"));
  p.psliquido = numero("psliquido");
  p.psbruto = numero("psbruto");
  p.alicms = numero("alicms");
  p.alipi = numero("alipi");
  p.alpis = numero("alpis");
  p.alcofins = numero("alcofins");
  p.qtlargura = numero("qtlargura");
  p.qtespessura = numero("qtespessura");
  p.qtkilometro = numero("qtkilometro");
  p.qtcomprimento = numero("qtcomprimento");
  p.qtdiametro = numero("qtdiametro");
  // The reverse of the loop in mostrar: "S" or "N" is written for each box whose name the metadata
  // knows, and other boxes are skipped.
  for (const auto& [coluna, b] : marcas_)
    if (const persistence::Column* c = TProduto::Meta().find(coluna))
      c->set(p, std::string(b->isChecked() ? "S" : "N"));
}

// Hands the typed group level to the controller and shows what follows from it. It runs when the
// edit is left and after a search.
void TfrmNovoProduto::grupoSaiu() {
  ui::view::acao(this, [this] {
    lerTela();
    const std::string nunivel = core::trimBlanks(edits_.at("nunivel")->text().toStdString());
    try {
      c_.GrupoSaiu(nunivel);
    } catch (...) {
      // A level the controller refuses is wiped together with the group's name, so that no name
      // stands beside a wrong level. The exception then goes on to acao, and the lines below are
      // skipped.
      nmgrupo_->clear();
      edits_.at("nunivel")->clear();
      throw;
    }
    // The name is looked up by the group code in the record, so this has to come after GrupoSaiu.
    // The query is also bound to the session's company.
    nmgrupo_->setText(QString::fromStdString(persistence::TGetSQL::getStr(
        "select nmgrupo from grupo where cdempresa=:e and cdgrupo=:g",
        {{"e", persistence::session().cdempresa()}, {"g", c_.produto.cdgrupo}})));
    mostrar();
  });
}

void TfrmNovoProduto::buscarGrupo() {
  std::string nunivel;
  // If the search throws or nothing is chosen, nunivel stays empty and the group already entered
  // is kept.
  ui::view::acao(this, [&nunivel] { nunivel = ui::pesquisas().Pesquisar("grupo", 0); });
  if (nunivel.empty()) return;
  edits_.at("nunivel")->setText(QString::fromStdString(nunivel));
  // Setting the text by code doesn't emit editingFinished, so the rules for a new group are
  // started by hand.
  grupoSaiu();
}

void TfrmNovoProduto::novaUnidade() {
  ui::view::acao(this, [this] {
    std::string codigo;
    // Both a true result and a code are needed; otherwise the list and its choice stay as they
    // are.
    if (!ui::view::NovoRegistroTabela("unidade", "Unidade", "", codigo, false, false) || codigo.empty()) return;
    QComboBox* c = listas_.at("cdunidade");
    // The new unit is not in the box yet, so the list is refilled before its code is looked up.
    // The choice reaches the record with the next lerTela.
    encherLista(c, "unidade");
    c->setCurrentIndex(std::max(0, c->findData(QString::fromStdString(codigo))));
  });
}

// Lets the controller apply the chosen type to the record, then redraws the form, visibility
// included.
void TfrmNovoProduto::tipoEscolhido() {
  ui::view::acao(this, [this] {
    lerTela();
    c_.TipoEscolhido();
    mostrar();
  });
}

void TfrmNovoProduto::salvar() {
  ui::view::acao(this, [this] {
    lerTela();
    // accept comes after Salvar: if that throws, the form is not accepted and codigo_ keeps the 0
    // set by preparar.
    codigo_ = c_.Salvar();
    accept();
  });
}

// Returns true once at least one product was saved, and codigo holds the last one. If 101 and 102
// are saved and the third round is cancelled, the result is true with 102; a cancel in the first
// round gives false and 0.
bool TfrmNovoProduto::NovoProduto(const TNovoProdutoEntrada& e, std::int32_t& codigo, bool continuar) {
  TfrmNovoProduto f(continuar);
  bool salvo = false;
  codigo = 0;
  TNovoProdutoEntrada entrada = e;
  do {
    // The same form object serves every round, so the tick in the continue box lasts, while the
    // fields start again from the unchanged input.
    f.preparar(entrada);
    if (ui::view::executarDialogo(f) != QDialog::Accepted) break;
    codigo = f.codigo();
    salvo = true;
  } while (continuar && f.ckbcontinuar()->isChecked());
  return salvo;
}

void TfrmNovoProduto::Instalar() {
  ui::instalarNovoProdutoRapido([](const ui::TParametroLocalizarProduto& p) -> std::int64_t {
    TNovoProdutoEntrada e;
    e.nmproduto = p.nmproduto;
    e.ceantrib = p.ceantrib;
    e.cean = p.cean;
    e.nusticms = p.nusticms;
    e.nucest = p.nucest;
    // An origin of 0 is not passed on, so the entry keeps its own default instead of the text "0".
    if (p.cdorigem != 0) e.cdorigem = std::to_string(p.cdorigem);
    e.nmunidade = p.nmunidade;
    e.nuclfiscal = p.nuclfiscal;
    std::int32_t codigo = 0;
    // The condition is evaluated first, so codigo is already filled when it is returned. A
    // cancelled form gives 0, and passing false limits the form to one product.
    return NovoProduto(e, codigo, false) ? codigo : 0;
  });
}

}  // namespace orvane::stock::view
