/*
 * Runs the service-order search dialog, whose criteria, labels and columns are shaped by the
 * company's settings in config_. It has two uses: Localizar returns one order, while
 * LocalizarItens also shows the items through seletor_ and collects chosen ones in
 * modelo_->escolhidos(). LerCriterios copies the controls into the model, and Localizado refreshes
 * what depends on the new result. Equipment type, model and brand each pair a code edit with a
 * combo, kept in step by eventFilter when either loses the focus. The check-list entries follow
 * the current row through the query's afterScroll.
 */
#include "ui/search/view/localizar_ordserv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QTabWidget>

#include "core/text.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetmodel.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/seletor_itens.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using persistence::session;

namespace {

// Tables whose criterion is a code edit beside a combo. The controls are found by name, "edtcd" or
// "cbxcd" plus the table: modelo gives edtcdmodelo and cbxcdmodelo.
constexpr const char* kPares[] = {"tpequipamento", "modelo", "marca"};

// soma is the display mask, and its mere presence also asks for a footer sum. A column that passes
// none, such as QTITEM in the item list, has neither.
widgets::Column colunaOs(const char* campo, const std::string& titulo, const char* soma = nullptr) {
  widgets::Column c;
  c.field = campo;
  c.caption = titulo;
  if (soma) {
    c.mask = soma;
    c.footer = widgets::Summary::Sum;
    c.width = 110;  // room for the sum under it, rows read or not
  }
  return c;
}

// The collected items under the bands of the order, the product, the quantity and the values.
widgets::Column bandaOs(widgets::Column c, const char* banda) {
  c.band = QString::fromUtf8(banda).toStdString();
  return c;
}

}  // namespace

TfrmLocalizarOrdserv::TfrmLocalizarOrdserv(QWidget* parent)
    : TfrmLocalizarOrdserv(std::make_unique<TLocalizarOrdserv>(session().confire()), parent) {}

TfrmLocalizarOrdserv::TfrmLocalizarOrdserv(std::unique_ptr<TLocalizarOrdserv> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Ordem de Serviço"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarOrdserv");
  // Read first, because the captions, the row positions and the visible columns below all depend
  // on it.
  config_ = ConfiguracaoOrdserv::DaEmpresa(session().confire(), session().cdempresa());
  modelo_->tpforncliente = config_.tpforncliente;
  const bool pessoa = !config_.tpforncliente.empty();
  // Capitalises the configured kind for use as a caption: "fornecedor" becomes "Fornecedor". An
  // empty setting falls back to "Cliente", though the criterion is then hidden.
  const QString nomePessoa =
      pessoa ? QString::fromStdString(config_.tpforncliente).left(1).toUpper() +
                   QString::fromStdString(config_.tpforncliente).mid(1)
             : QStringLiteral("Cliente");
  QGridLayout* g = painelCriterios();
  // The person edit is named after the customer whatever the kind; its search is
  // the kind's. Without person-based types it is hidden under the others, which
  // then start at the top.
  const int d = pessoa ? 0 : -1;
  // The last argument fixes the control names, so LerCriterios and LocalizarItens can use
  // edtcdcliente even when the search behind it is over another table.
  AdicionarCodigo(nomePessoa, pessoa ? config_.tpforncliente : "cliente", {g, pessoa ? 0 : 5, 0}, "cliente");
  for (const char* n : {"edtcdcliente", "lblnmcliente"})
    if (auto* w = findChild<QWidget*>(n)) w->setVisible(pessoa);
  // The caption has no name to look it up by here, so it is taken from column 0 of the row the
  // criterion was placed in.
  if (QLayoutItem* r = g->itemAtPosition(pessoa ? 0 : 5, 0); r && r->widget()) r->widget()->setVisible(pessoa);
  // d shifts the rows up by one when there is no person criterion: "Tipo" goes from row 1 to row 0
  // and "Observ." from row 5 to row 4, which leaves row 5 for the hidden person edit.
  AdicionarLookup("Tipo", "cdtpordserv", "nmtpordserv", {g, 1 + d, 0}, {}, true);
  AdicionarLookup("Etapa", "cdetapa", "nmetapa", {g, 2 + d, 0}, {}, true);
  AdicionarLookup("Status", "cdstordserv", "nmstordserv", {g, 3 + d, 0});
  pessoa_ = new QComboBox(this);
  pessoa_->setObjectName("cbxtppessoa");
  // The order and first letters matter: LerCriterios takes index 0 as no choice and otherwise
  // sends the caption's first letter, "F" or "J".
  pessoa_->addItems({QString(), QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")});
  auto* lblpessoa = new QLabel("&Pessoa", this);
  lblpessoa->setObjectName("lbltppessoa");
  lblpessoa->setBuddy(pessoa_);
  g->addWidget(lblpessoa, 4 + d, 0);
  g->addWidget(pessoa_, 4 + d, 1, 1, 2);
  ObservarControle(pessoa_);
  AdicionarTexto("Observ.", "edtdsobservacao", {g, 5 + d, 0});
  AdicionarPeriodo("Entrada", "dtentrada", {g, 0, 4});
  AdicionarPeriodo(QString::fromUtf8("Saída"), "dtsaida", {g, 1, 4});
  AdicionarPeriodo("Data", "dtinicioetapa", {g, 2, 4});

  auto* abas = new QTabWidget(g->parentWidget());
  abas->setObjectName("pgccriterios");
  // Ignored across, so the width the tab pages would like does not widen the whole dialog; the
  // stretch on column 4 gives them the space left over.
  abas->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Starts at row 3, column 4 and spans three rows and four columns, just under the three date
  // periods.
  g->addWidget(abas, 3, 4, 3, 4);
  g->setColumnStretch(4, 1);
  auto aba = [abas](const char* titulo) {
    auto* w = new QWidget(abas);
    auto* grade = new QGridLayout(w);
    abas->addTab(w, QString::fromUtf8(titulo));
    return grade;
  };
  QGridLayout* equip = aba("Equipamento");
  // Without serial numbers the asset number takes the serial's place.
  AdicionarTexto(QString::fromStdString(config_.nomeSerie), "edtnuserie", {equip, 0, config_.serie ? 0 : 3});
  AdicionarTexto(QString::fromStdString(config_.nomePatrimonio), "edtnupatrimonio", {equip, 0, config_.serie ? 3 : 0});
  int linha = 1;
  for (auto [tabela, rotulo] : {std::pair{"tpequipamento", "Tipo"}, {"modelo", "Modelo"}, {"marca", "Marca"}}) {
    const std::string t = tabela;
    // AdicionarLookup puts the combo straight into the grid, but here it must share its cell with
    // a code edit. It is taken out of the grid, given the new parent and laid out after the edit.
    QComboBox* combo = AdicionarLookup(rotulo, "cd" + t, "nm" + t, {equip, linha, 0}, {}, true);
    equip->removeWidget(combo);
    auto* par = new QWidget(this);
    auto* caixa = new QHBoxLayout(par);
    caixa->setContentsMargins(0, 0, 0, 0);
    auto* codigo = new QLineEdit(par);
    codigo->setObjectName(QString::fromStdString("edtcd" + t));
    codigo->setMaximumWidth(70);
    combo->setParent(par);
    caixa->addWidget(codigo);
    caixa->addWidget(combo, 1);
    // linha starts at 1, below the serial and asset numbers, so the three pairs take rows 1, 2 and
    // 3.
    equip->addWidget(par, linha++, 1, 1, 2);
    // This edit is made by hand and not by one of the Adicionar helpers, so it is handed over
    // explicitly, like the person combo above.
    ObservarControle(codigo);
  }
  AdicionarLookup("Cor", "cdcor", "nmcor", {equip, 1, 3}, {}, true);
  QGridLayout* valores = aba("Valores");
  AdicionarFaixaValor("Total", "vltotal", {valores, 0, 0});
  AdicionarFaixaValor("Desconto", "vldesconto", {valores, 1, 0});
  AdicionarFaixaValor("Produto", "vlproduto", {valores, 2, 0});
  AdicionarFaixaValor(QString::fromUtf8("Serviço"), "vlservico", {valores, 3, 0});
  QGridLayout* outros = aba("Outros");
  // Four criteria search the same table, so the last argument gives each its own control name,
  // such as edtcdfuncionariotecnico; without it the names would collide.
  AdicionarCodigo("Atendente", "funcionario", {outros, 0, 0}, "funcionarioatendente");
  AdicionarCodigo(QString::fromUtf8("Técnico"), "funcionario", {outros, 1, 0}, "funcionariotecnico");
  AdicionarCodigo("Vendedor", "funcionario", {outros, 2, 0}, "funcionariovendedor");
  AdicionarCodigo("Consertado por", "funcionario", {outros, 3, 0}, "funcionarioconserto");
  AdicionarPeriodo(QString::fromUtf8("Previsão de Entrega"), "dtpreventrega", {outros, 0, 3});
  AdicionarPeriodo("Data Conserto", "dtconserto", {outros, 1, 3});
  // rowCount() is one past the last row in use, so the stretch falls on an empty row and pushes
  // the criteria to the top of each page.
  for (int i = 0; i < abas->count(); ++i)
    if (auto* t = qobject_cast<QGridLayout*>(abas->widget(i)->layout())) t->setRowStretch(t->rowCount(), 1);
  // The equipment criteria by the company's settings.
  auto mostrar = [this](const char* nome, bool visivel) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) w->setVisible(visivel);
  };
  for (const char* t : kPares) {
    const std::string cd = std::string("cd") + t;
    // The combo's parent is the small widget holding the pair, so hiding it takes the code edit
    // along.
    if (auto* c = findChild<QComboBox*>(QString::fromStdString("cbx" + cd))) c->parentWidget()->setVisible(config_.equipamento);
    mostrar(("lbl" + cd).c_str(), config_.equipamento);
  }
  mostrar("cbxcdcor", config_.cor);
  mostrar("lblcdcor", config_.cor);
  for (auto [edit, visivel] : {std::pair{"edtnuserie", config_.serie}, {"edtnupatrimonio", config_.patrimonio}}) {
    if (auto* e = findChild<QLineEdit*>(edit)) {
      e->setVisible(visivel);
      // These captions come from the settings and are found through their buddy, not through a
      // name.
      for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == e) l->setVisible(visivel);
    }
  }

  // CDORDSERV and the two colour columns are hidden just below; NUORDSERV is the number people see
  // as "Código".
  DefinirColunas({colunaOs("CDORDSERV", ""), colunaOs("NUORDSERV", "Código"), colunaOs("NMSTORDSERV", "Status"),
                  colunaOs("NMPRIORIDADE", "Prioridade"), colunaOs("DTENTRADA", "Entrada"),
                  colunaOs("NMCLIENTE", nomePessoa.toStdString()), colunaOs("NMTPORDSERV", "Tipo"),
                  colunaOs("NMETAPA", "Etapa"), colunaOs("CDEQUIPAMENTO", "Cd Equip"),
                  colunaOs("NMTPEQUIPAMENTO", "Tp Equipamento"), colunaOs("NMMARCA", "Marca"),
                  colunaOs("NMMODELO", "Modelo"), colunaOs("NUSERIE", config_.nomeSerie),
                  colunaOs("NUPATRIMONIO", config_.nomePatrimonio), colunaOs("VLTOTAL", "Valor", kMoeda),
                  colunaOs("VLPRODUTO", "Valor Produto", kMoeda), colunaOs("VLSERVICO", "Valor Serviço", kMoeda),
                  colunaOs("VLDESCONTO", "Desconto", kMoeda), colunaOs("NUCORSTORDSERV", "Cor Status"),
                  colunaOs("NUCORPRIORIDADE", "Cor Prioridade"), colunaOs("NMATENDENTE", "Atendente"),
                  colunaOs("NMTECNICO", "Técnico")});
  for (const char* c : {"CDORDSERV", "NUCORSTORDSERV", "NUCORPRIORIDADE"}) grd()->setColumnVisible(c, false);
  // A supplier-based company shows the supplier's name in the person column.
  if (config_.tpforncliente == "fornecedor") {
    // Works on a copy of the columns and sets it back whole. From here on the person column
    // answers to NMFORNECEDOR, which is why the visibility call after this block chooses between
    // the two names.
    auto colunas = grd()->model().columns();
    for (auto& c : colunas)
      if (core::equalsIgnoreCase(c.field, "NMCLIENTE")) c.field = "NMFORNECEDOR";
    grd()->setColumns(colunas);
  }
  grd()->setColumnVisible(config_.tpforncliente == "fornecedor" ? "NMFORNECEDOR" : "NMCLIENTE", pessoa);
  for (const char* c : {"CDEQUIPAMENTO", "NMTPEQUIPAMENTO", "NMMARCA", "NMMODELO"})
    grd()->setColumnVisible(c, config_.equipamento);
  grd()->setColumnVisible("NUSERIE", config_.serie);
  grd()->setColumnVisible("NUPATRIMONIO", config_.patrimonio);
  grd()->setFooterVisible(true);
  // Status and priority cells take their colours.
  grd()->setCellStyle([](const db::Dataset& d, const std::string& campo, widgets::RowStyle s) {
    // Maps the shown column to the field that carries its colour; any other column keeps the style
    // it came with.
    const char* cor = core::equalsIgnoreCase(campo, "NMSTORDSERV")    ? "nucorstordserv"
                      : core::equalsIgnoreCase(campo, "NMPRIORIDADE") ? "nucorprioridade"
                                                                       : nullptr;
    // A missing field, a null and, just below, a zero all mean no colour, so the row's own style
    // is kept.
    if (!cor || !d.hasField(cor) || d.field(cor).isNull()) return s;
    const std::int64_t c = d.field(cor).asInt64();
    if (c == 0) return s;
    s.color = static_cast<unsigned>(c);
    s.bold = true;
    // The value 255 strikes the text out in addition to colouring it.
    s.strikeOut = c == 255;
    return s;
  });

  // Two column lists go in: the plain one for the items of the orders found, the banded one for
  // the items collected, which also names the order each item came from. The two callbacks run for
  // a dropped order and for a single dropped item.
  seletor_ = new SeletorItens(
      *this, modelo_->itens(), modelo_->escolhidos().dataset(),
      {colunaOs("CDDIGITADO", "Código"), colunaOs("NMPRODUTO", "Produto"), colunaOs("QTITEM", "Quantidade"),
       colunaOs("VLUNITARIO", "Vl Unitário"), colunaOs("VLTOTAL", "Total")},
      {bandaOs(colunaOs("NUORDSERV", "Número"), "Ordem Serviço"), bandaOs(colunaOs("DTENTRADA", "Entrada"), "Ordem Serviço"),
       bandaOs(colunaOs("CDDIGITADO", "Código"), "Produto"), bandaOs(colunaOs("NMPRODUTO", "Nome"), "Produto"),
       bandaOs(colunaOs("QTITEM", "", " ,0.000;- ,0.000"), "Quantidade"),
       bandaOs(colunaOs("VLUNITARIO", "Unitário"), "Valor"), bandaOs(colunaOs("VLTOTAL", "Total", kMoeda), "Valor")},
      {}, [this] { SoltarOrdserv(); }, [this] { SoltarItem(); });
  // Has to come after the pairs are built, since the controls are looked up by name and a missing
  // one is passed over silently.
  for (const char* t : kPares) {
    if (auto* e = findChild<QLineEdit*>(QString::fromStdString(std::string("edtcd") + t))) e->installEventFilter(this);
    if (auto* c = findChild<QComboBox*>(QString::fromStdString(std::string("cbxcd") + t))) c->installEventFilter(this);
  }
  QMenu* opcoes = AdicionarMenu("mnuopcoes", QString::fromUtf8("Opções"));
  // Ctrl+O opens the drop-down.
  auto* atalho = new QShortcut(QKeySequence("Ctrl+O"), this);
  connect(atalho, &QShortcut::activated, this, [this, opcoes] {
    // The button is recognised by the menu it carries. One that is disabled or hidden does not
    // answer, so the shortcut cannot open a menu the mouse could not.
    for (QToolButton* b : findChildren<QToolButton*>())
      if (b->menu() == opcoes && b->isEnabled() && b->isVisible()) b->showMenu();
  });
  checkListEntrada_ = AdicionarEntrada(opcoes, "actchecklistentrada", QStringLiteral("Check List Entrada"),
                                       [this] { actCheckListEntradaExecute(); });
  checkListSaida_ = AdicionarEntrada(opcoes, "actchecklistsaida", QString::fromUtf8("Check List Saída"),
                                     [this] { actCheckListSaidaExecute(); });
  // The chosen code still follows the row; the check lists follow its type.
  auto anterior = modelo_->query().afterScroll;
  // The handler already installed is kept and called first; replacing it outright would lose what
  // it does on each change of row.
  modelo_->query().afterScroll = [this, anterior](db::Dataset& ds) {
    if (anterior) anterior(ds);
    atualizarCheckLists();
  };
  // Sets the first state: with no open query both entries are hidden. It must follow the creation
  // of the two entries, which atualizarCheckLists uses without a null test.
  atualizarCheckLists();
}

void TfrmLocalizarOrdserv::atualizarCheckLists() {
  db::Query& q = modelo_->query();
  const bool linha = q.active() && !q.isEmpty();
  // linha is tested first, so the field is read only when there is a current row.
  checkListEntrada_->setVisible(linha && q.field("boentrada").asString() == "S");
  checkListSaida_->setVisible(linha && q.field("bosaida").asString() == "S");
}

// The two check lists differ only in their table; both are opened for the cdordserv of the current
// row, and nothing happens without one.
void TfrmLocalizarOrdserv::abrirCheckList(const char* tabela) {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  TRecTabela r;
  r.iniciar();
  r.nmtabela = tabela;
  r.nmcodigo = "cdordserv";
  r.codigo = q.field("cdordserv").asInt64();
  Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

void TfrmLocalizarOrdserv::actCheckListEntradaExecute() { abrirCheckList("ordserventrada"); }

void TfrmLocalizarOrdserv::actCheckListSaidaExecute() { abrirCheckList("ordservsaida"); }

TfrmLocalizarOrdserv::~TfrmLocalizarOrdserv() = default;

void TfrmLocalizarOrdserv::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(QString::fromLatin1(nome));
    return e && e->isVisibleTo(this) ? e->text().trimmed().toStdString() : std::string();
  };
  // Upper-casing goes through QString so that accented letters are converted as well, which a
  // byte-wise conversion of UTF-8 would miss.
  modelo_->nuserie = QString::fromStdString(texto("edtnuserie")).toUpper().toStdString();
  modelo_->nupatrimonio = QString::fromStdString(texto("edtnupatrimonio")).toUpper().toStdString();
  modelo_->dsobservacao = QString::fromStdString(texto("edtdsobservacao")).toUpper().toStdString();
  modelo_->cdpessoa = texto("edtcdcliente");
  modelo_->cdfuncionarioatendente = texto("edtcdfuncionarioatendente");
  modelo_->cdfuncionariotecnico = texto("edtcdfuncionariotecnico");
  modelo_->cdfuncionariovendedor = texto("edtcdfuncionariovendedor");
  modelo_->cdfuncionarioconserto = texto("edtcdfuncionarioconserto");
  // Index 0 is the blank entry and gives an empty text. "Física" gives "F" and "Jurídica" gives
  // "J".
  modelo_->tppessoa = pessoa_->currentIndex() > 0 ? pessoa_->currentText().left(1).toStdString() : std::string();
  // Comes last, when the criteria above are already in the model.
  modelo_->ValidarEtapa();
}

void TfrmLocalizarOrdserv::Localizado() {
  // The items are queried only while they are on display, which spares the second query in a plain
  // order search.
  if (seletor_->mostrandoItens()) modelo_->LocalizarItens();
  atualizarCheckLists();
}

// Takes the order under the cursor, so it does nothing while there is no open result or the result
// is empty.
void TfrmLocalizarOrdserv::SoltarOrdserv() {
  db::Query& q = modelo_->query();
  if (!q.active() || q.isEmpty()) return;
  modelo_->AdicionarOrdserv(q.field("cdordserv").asInt64());
}

void TfrmLocalizarOrdserv::SoltarItem() { modelo_->AdicionarItemAtual(); }

// Carries a typed code over to the combo. Blank, non-numeric, overlong or unknown codes all end in
// the combo's first entry.
void TfrmLocalizarOrdserv::SairCodigo(const std::string& tabela) {
  auto* codigo = findChild<QLineEdit*>(QString::fromStdString("edtcd" + tabela));
  auto* combo = findChild<QComboBox*>(QString::fromStdString("cbxcd" + tabela));
  if (!codigo || !combo) return;
  const std::string texto = core::trimBlanks(codigo->text().toStdString());
  std::int64_t cd = 0;
  // Eighteen digits always fit a signed 64-bit integer, whose largest value has nineteen, so
  // parseInt64 cannot overflow. The digit test also turns away a sign, so "-5" leaves cd at 0.
  if (!texto.empty() && texto.size() <= 18 && texto.find_first_not_of("0123456789") == std::string::npos)
    cd = core::parseInt64(texto);
  // The combo is filled before findData, which can only find entries already loaded.
  PreencherLookup(combo);
  // The code must exist in the table and in the combo; failing either gives -1, which the next
  // step turns into index 0.
  const int i = cd > 0 && !persistence::XRegistro::CodeToName(tabela, cd).empty()
                    ? combo->findData(QVariant::fromValue<qlonglong>(cd))
                    : -1;
  combo->setCurrentIndex(i < 0 ? 0 : i);
}

void TfrmLocalizarOrdserv::SairCombo(const std::string& tabela) {
  auto* codigo = findChild<QLineEdit*>(QString::fromStdString("edtcd" + tabela));
  auto* combo = findChild<QComboBox*>(QString::fromStdString("cbxcd" + tabela));
  if (!codigo || !combo) return;
  // An entry without data converts to 0, which empties the code edit instead of writing "0" in it.
  const qlonglong cd = combo->currentData().toLongLong();
  codigo->setText(cd > 0 ? QString::number(cd) : QString());
}

bool TfrmLocalizarOrdserv::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut)
    for (const char* t : kPares) {
      // Matching by name lets one filter serve all six controls; leaving edtcdmarca calls
      // SairCodigo("marca"), leaving cbxcdmarca calls SairCombo("marca").
      const QString nome = watched->objectName();
      if (nome == QString::fromLatin1("edtcd") + QString::fromLatin1(t)) acao(this, [this, t] { SairCodigo(t); });
      else if (nome == QString::fromLatin1("cbxcd") + QString::fromLatin1(t)) acao(this, [this, t] { SairCombo(t); });
    }
  return TfrmLocalizarBase::eventFilter(watched, event);
}

std::int64_t TfrmLocalizarOrdserv::Localizar() { return Executar(); }

// With a customer given, several items can be collected and are appended to itens; without one,
// the single current item is. What the caller already has in itens is kept: {5} with 8 and 9
// chosen becomes {5, 8, 9}.
void TfrmLocalizarOrdserv::LocalizarItens(const std::string& cdcliente, std::vector<std::int64_t>& itens,
                                          std::string& cdordserv) {
  // Emptied at once, so a cancelled search leaves no order code behind.
  cdordserv.clear();
  seletor_->MostrarItens(true);
  // Each call starts with an empty list; another customer's orders are not offered.
  modelo_->escolhidos().Limpar();
  auto* pessoa = findChild<QLineEdit*>("edtcdcliente");
  if (!cdcliente.empty()) {
    seletor_->Selecionar();
    grd()->setDragRows(true);
    if (pessoa) {
      // The customer is fixed for the length of this call, so the person cannot switch to somebody
      // else's orders.
      pessoa->setText(QString::fromStdString(cdcliente));
      pessoa->setEnabled(false);
    }
  }
  db::Query& q = modelo_->query();
  // A result left from an earlier call is searched again under the new criteria. If the row it
  // then stands on has another customer, orders and items are both closed.
  if (q.active()) {
    btnFindClick();
    if (q.active() && !q.isEmpty() && q.field("cdcliente").asString() != cdcliente) {
      q.close();
      modelo_->itens().close();
    }
  }
  const std::int64_t cd = Executar();
  // Freed before the cancel test below; the dialog is reused, and returning first would leave the
  // edit locked for the next search.
  if (pessoa) pessoa->setEnabled(true);
  if (cd == 0) return;
  if (cdcliente.empty()) {
    db::Query& it = modelo_->itens();
    if (it.active() && !it.isEmpty()) itens.push_back(it.field("cditordserv").asInt64());
  } else {
    const auto v = modelo_->escolhidos().Codigos();
    itens.insert(itens.end(), v.begin(), v.end());
  }
  // The codes have been copied out by now, so the list can be emptied for the next caller.
  modelo_->escolhidos().Limpar();
  // The order reported is the one the query stands on at the end, which need not be the order of
  // every item collected.
  cdordserv = q.active() && !q.isEmpty() ? q.field("cdordserv").asString() : std::string();
}

std::int64_t LocalizarOrdserv() { return TfrmLocalizarBase::Instancia<TfrmLocalizarOrdserv>().Localizar(); }

void LocalizarItensOrdserv(const std::string& cdcliente, std::vector<std::int64_t>& itens, std::string& cdordserv) {
  TfrmLocalizarBase::Instancia<TfrmLocalizarOrdserv>().LocalizarItens(cdcliente, itens, cdordserv);
}

// Only the plain order search is registered by table name; the item search is reached through
// LocalizarItensOrdserv, as it needs a customer and two outputs.
void registrarPesquisaOrdserv() {
  registrarPesquisaTabela("ordserv", [] { return LocalizarOrdserv(); });
}

}  // namespace orvane::ui::view
