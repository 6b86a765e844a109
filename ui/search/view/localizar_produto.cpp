/*
 * Runs a product search that refreshes as the person types. A field made by texto has its own
 * timer; when it runs out, disparar writes a filter into the model and calls requery, or, for a
 * field other than the name with its start box ticked, only moves the current row of the loaded
 * list. LerCriterios copies the remaining controls into the model, and ResultadoMostrado rebuilds
 * the columns. The checks of the "Exibir" menu decide which columns and criteria show. The entry
 * methods set presets, selection mode and the new-product button before each modal run, since one
 * window can serve many calls.
 */
#include "ui/search/view/localizar_produto.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <string>

#include "session/classe/sessao.h"
#include "session/view/permissaoform.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/record/classe/lista_codigos.h"
#include "ui/record/view/form_registro.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_cliente.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

constexpr unsigned kVermelhoLocalizarProduto = 0x0000FF;  // blue-green-red
// Same byte order as above: blue 8B, green 8B, red 00. EstiloCelula uses it for a stock that is
// positive but under the minimum.
constexpr unsigned kAbaixoMinimoLocalizarProduto = 0x8B8B00;

// An absent column and a null both read as 0, so the callers need no test of their own: a nucor of
// 0 means no colour, and a qtestmin of 0 means no minimum to fall below.
double numeroLocalizarProdutoView(const db::Dataset& row, const std::string& campo) {
  if (!row.hasField(campo)) return 0;
  const db::Field f = row.field(campo);
  return f.isNull() ? 0 : f.asDouble();
}

// The label takes the given grid column and the control the next one, so neighbours in a row are
// placed at least two columns apart. The buddy link makes the "&" letter jump to the control, and
// ExibirCriterios also uses it to find the label it must hide along with the control.
QLabel* rotuloLocalizarProduto(QGridLayout* g, int linha, int coluna, const char* texto, QWidget* w) {
  auto* l = new QLabel(QString::fromUtf8(texto), w->parentWidget());
  l->setBuddy(w);
  g->addWidget(l, linha, coluna);
  g->addWidget(w, linha, coluna + 1);
  return l;
}

// The toggles of "Exibir" over the fixed columns that are hidden at start.
struct ToggleFixoLocalizarProduto {
  const char* acao;
  const char* campo;
};
// The field name is the key under which the constructor files the action in toggles_, and colunas
// looks it up again by that key. The action text also serves as the column caption when
// tituloColunaLocalizarProduto has none.
const std::vector<ToggleFixoLocalizarProduto>& togglesFixos() {
  static const std::vector<ToggleFixoLocalizarProduto> v = {
      {"St ICMS", "nusticms"},         {"Unidade 2", "nmunidade2"},      {"Tipo Item", "cdtpitem"},
      {"Ativado", "boativar"},         {"Cód Fornecedor", "cdcodfornecedor"}, {"Cd Alternativo", "cdalternativo"},
      {"Cód Grupo", "nunivel"},        {"Nome Grupo", "nmgrupo"},        {"Nome Fornecedor", "nmfornecedor"},
      {"Dt Estoque", "dtestoque"},     {"CEST", "nucest"},               {"NCM", "nuclfiscal"},
      {"Tipo Produto", "cdtpproduto"}};
  return v;
}

// The captions of the result grid's columns, where they differ from their toggles'.
const char* tituloColunaLocalizarProduto(const std::string& campo, const char* acao) {
  static const std::map<std::string, const char*> t = {
      {"nusticms", "ST ICMS"},        {"nmunidade2", "UN2"},           {"qtestoque2", "Estoque 2"},
      {"qtestmin", "Estoque Mínimo"}, {"qtpedido", "Pedido"},          {"qtordcompra", "Ord Compra"},
      {"qtdisponivel", "Disponível"}, {"qtmultiplo", "Múltiplo"},      {"cdcodfornecedor", "Cod fornecedor"},
      {"vlcustomedio", "Custo Médio"}, {"vlatacado", "Atacado"},       {"nmfornecedor", "Fornecedor"}};
  // For example "nmunidade2" gives "UN2" although its toggle says "Unidade 2", while "nucest" has
  // no entry and keeps the text passed in.
  auto it = t.find(campo);
  return it == t.end() ? acao : it->second;
}

// The code columns that show the name of their row: the table of the list.
const std::map<std::string, std::string>& listasLocalizarProduto() {
  static const std::map<std::string, std::string> l = {{"cdtpitem", "tpitem"},     {"cdtpproduto", "tpproduto"},
                                                       {"cdmaterial", "material"}, {"cdforma", "forma"},
                                                       {"cdnorma", "norma"}};
  return l;
}

}  // namespace

// Milliseconds between the last change of a text field and its search. It is returned by reference
// so that it can be changed, and it is read at each timer start, so a new value counts from the
// next change on, for all windows of this class.
int& TfrmLocalizarProduto::intervalo() {
  static int ms = 500;
  return ms;
}

namespace {

// Empty until instalarDicaFornecedor fills it; AtualizarDicaFornecedor then shows no hint. A later
// installation replaces the earlier one.
TfrmLocalizarProduto::DicaFornecedor& dicaFornecedor() {
  static TfrmLocalizarProduto::DicaFornecedor d;
  return d;
}

}  // namespace

void TfrmLocalizarProduto::instalarDicaFornecedor(DicaFornecedor dica) { dicaFornecedor() = std::move(dica); }

namespace {

// Turns a unit's name into its code. While it is empty, LocalizarParametros leaves the unit
// criterion as it stands.
TfrmLocalizarProduto::UnidadeDoNome& unidadeDoNome() {
  static TfrmLocalizarProduto::UnidadeDoNome u;
  return u;
}

}  // namespace

void TfrmLocalizarProduto::instalarUnidadeDoNome(UnidadeDoNome unidade) { unidadeDoNome() = std::move(unidade); }

TfrmLocalizarProduto::TfrmLocalizarProduto(QWidget* parent)
    : TfrmLocalizarProduto(std::make_unique<TLocalizarProduto>(persistence::session().confire()), parent) {}

// The base receives *modelo before the pointer is moved into modelo_, because bases are
// initialised before members. The move does not relocate the model, so the reference held by the
// base stays valid.
TfrmLocalizarProduto::TfrmLocalizarProduto(std::unique_ptr<TLocalizarProduto> modelo, QWidget* parent)
    : TfrmLocalizarBase(*modelo, QString::fromUtf8("Localizar Produto"), parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarProduto");
  // No search button is needed: the controls below start the search themselves when they change.
  btnFind()->hide();
  QGridLayout* g = painelCriterios();
  texto(Texto::nmproduto, "edtnome", "&Nome", g, 0, 0, "ckbnmproduto");
  edtcdproduto_ = new QLineEdit(this);
  edtcdproduto_->setObjectName("edtcdproduto");
  rotuloLocalizarProduto(g, 0, 4, "Código", edtcdproduto_);
  ObservarControle(edtcdproduto_);
  // The code is searched when the person presses Enter or leaves the field, not at each digit. It
  // has no entry in edits_ and no timer; LerCriterios reads it directly.
  connect(edtcdproduto_, &QLineEdit::editingFinished, this, [this] { requery(); });
  // The group's level number with its search ("..." and F11).
  auto* nunivel = new EdtCodigo(this);
  texto(Texto::nunivel, "edtnunivel", "&Grupo", g, 1, 0, nullptr, nunivel);
  connect(nunivel, &EdtCodigo::pesquisar, this, [this] { acao(this, [this] { buscarGrupo(); }); });
  // grupoSaiu throws for an unknown group, so it is called inside acao and not straight from the
  // signal.
  connect(nunivel, &QLineEdit::editingFinished, this, [this] { acao(this, [this] { grupoSaiu(); }); });
  lblnmgrupo_ = new QLabel(this);
  lblnmgrupo_->setObjectName("lblnmgrupo");
  g->addWidget(lblnmgrupo_, 1, 2);
  // Gathered so that one loop further down can connect them all to requery, after they have been
  // created.
  std::vector<QComboBox*> combos;
  combos.push_back(AdicionarLookup("&Tipo", "cdtpproduto", "nmtpproduto", {g, 1, 4}));
  combos.push_back(AdicionarLookup("Unid", "cdunidade", "nmunidade", {g, 2, 0}));
  combos.push_back(AdicionarLookup("Unid 2", "cdunidade2", "nmunidade", {g, 2, 2}));
  texto(Texto::nuclfiscal, "edtnuclfiscal", "NCM", g, 2, 4);
  texto(Texto::nucest, "edtnucest", "CEST", g, 3, 0);
  texto(Texto::nucclasstrib, "edtnucclasstrib", "C Class Trib", g, 3, 2);
  texto(Texto::cdcodfornecedor, "edtcdcodfornecedor", "&Cód Forn", g, 4, 0, "ckbcdcodfornecedor");
  texto(Texto::cdalternativo, "edtcdalternativo", "&Cd Altern", g, 4, 3, "ckbcdalternativo");
  // The lookups keyed by a text code (the base's lookups take numbers).
  textoLookup("nusticms", "cbxnusticms", "ST ICMS", "sticms1", g, 5, 0);
  textoLookup("nucstibscbs", "cbxNUCSTIBSCBS", "ST IBS/CBS", "cstibscbs", g, 5, 2);
  textoLookup("cdtpitem", "cbxcdtpitem", "Tipo Ítem", "tpitem", g, 5, 4);
  ckbboativar_ = new QCheckBox("Ativado", this);
  ckbboativar_->setObjectName("ckbboativar");
  // Ticked before the signal is connected, so that the starting state does not set off a search
  // while the form is still being built.
  ckbboativar_->setChecked(true);
  g->addWidget(ckbboativar_, 3, 4);
  connect(ckbboativar_, &QCheckBox::toggled, this, [this] { requery(); });

  auto* pgc = new QTabWidget(this);
  pgc_ = pgc;
  pgc->setObjectName("pgc");
  g->addWidget(pgc, 6, 0, 1, 7);
  // Adds a tab and returns its grid layout. The layout's parentWidget is the page itself, which is
  // how texto and the lambda calc give their controls the right parent.
  auto pagina = [pgc](const char* nome, const char* titulo) {
    auto* w = new QWidget(pgc);
    w->setObjectName(nome);
    pgc->addTab(w, QString::fromUtf8(titulo));
    return new QGridLayout(w);
  };
  QGridLayout* tag = pagina("tbstag", "Ta&g");
  texto(Texto::dstag1, "edtdstag1", "Tag 1", tag, 0, 0, "ckbdstag1");
  texto(Texto::dstag2, "edtdstag2", "Tag 2", tag, 1, 0, "ckbdstag2");
  QGridLayout* dim = pagina("tbsdimensional", "&Dimensional");
  combos.push_back(AdicionarLookup("Material", "cdmaterial", "nmmaterial", {dim, 0, 0}));
  combos.push_back(AdicionarLookup("Forma", "cdforma", "nmforma", {dim, 0, 2}));
  combos.push_back(AdicionarLookup("Norma", "cdnorma", "nmnorma", {dim, 0, 4}));
  // Each dimension takes a label column and a field column, hence the positions 0, 2 and 4.
  // Decimals and range are set before the connection, so that they cannot start a search.
  auto calc = [&](const char* nome, const char* rotulo, int coluna) {
    auto* s = new QDoubleSpinBox(dim->parentWidget());
    s->setObjectName(nome);
    s->setDecimals(4);
    s->setRange(0, 1e9);
    rotuloLocalizarProduto(dim, 1, coluna, rotulo, s);
    ObservarControle(s);
    connect(s, &QDoubleSpinBox::valueChanged, this, [this] { requery(); });
    return s;
  };
  espessura_ = calc("edtqtespessura", "Esp.", 0);
  largura_ = calc("edtqtlargura", "Largura", 2);
  comprimento_ = calc("edtqtcomprimento", "Comp.", 4);
  texto(Texto::dspolegada, "edtdspolegada", "Poleg", dim, 2, 0, "ckbdspolegada");
  QGridLayout* outros = pagina("tbsoutros", "O&utros");
  edtdsdesenho_ = new QLineEdit(outros->parentWidget());
  edtdsdesenho_->setObjectName("edtdsdesenho");
  rotuloLocalizarProduto(outros, 0, 0, "Desenho", edtdsdesenho_);
  ObservarControle(edtdsdesenho_);
  connect(edtdsdesenho_, &QLineEdit::textChanged, this, [this] { requery(); });
  // On leaving the field the current row moves to the drawing typed, in upper case. An empty text
  // or a closed query leaves the row where it is.
  connect(edtdsdesenho_, &QLineEdit::editingFinished, this, [this] {
    const std::string t = core::upperLatin(edtdsdesenho_->text().toStdString());
    if (!t.empty() && modelo_->query().active())
      modelo_->query().locate("dsdesenho", core::Value(t), {true, true});
  });
  texto(Texto::dsproduto, "edtdsproduto", "&Descrição", outros, 1, 0, "ckbdsproduto");
  texto(Texto::dslocalizacao, "edtDSLOCALIZACAO", "Localização", outros, 2, 0, "ckbDSLOCALIZACAO");
  QGridLayout* car = pagina("tbscaracteristicas", "Características");
  // The supplier: its code with the search ("..." and F11), its name typed
  // ahead, its details as the caption's hint.
  auto* cdfornecedor = new EdtCodigo(car->parentWidget());
  texto(Texto::cdfornecedor, "edtcdfornecedor", "Fornecedor", car, 0, 0, nullptr, cdfornecedor);
  // texto returns the field and not its label, so the label is fetched from the grid cell where it
  // was just placed. AtualizarDicaFornecedor hangs the hint on it and does nothing if it was not
  // found.
  if (QLayoutItem* i = car->itemAtPosition(0, 0)) lblfornecedor_ = qobject_cast<QLabel*>(i->widget());
  edtnmfornecedor_ = new QLineEdit(car->parentWidget());
  edtnmfornecedor_->setObjectName("edtnmfornecedor");
  car->addWidget(edtnmfornecedor_, 0, 2, 1, 2);
  ObservarControle(edtnmfornecedor_);
  connect(cdfornecedor, &EdtCodigo::pesquisar, this, [this] { acao(this, [this] { buscarFornecedor(); }); });
  connect(cdfornecedor, &QLineEdit::editingFinished, this, [this] { acao(this, [this] { ExibirNomeCodigo(); }); });
  // textEdited comes only from the person's typing. completarFornecedor and ExibirNomeCodigo write
  // the name with setText, which would call the completion again if textChanged were used here.
  connect(edtnmfornecedor_, &QLineEdit::textEdited, this,
          [this](const QString& t) { acao(this, [this, t] { completarFornecedor(t); }); });
  // Backspace drops the whole supplier, name and code. Deleting only the selected, completed part
  // would count as typing and bring the same completion back. Clearing the code also starts its
  // timer, which renews the filter; returning true keeps the key from the field.
  registro::aoEvento(edtnmfornecedor_, [this](QEvent* e) {
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Backspace) return false;
    edits_.at(Texto::cdfornecedor)->clear();
    edtnmfornecedor_->clear();
    AtualizarDicaFornecedor();
    return true;
  });
  combos.push_back(AdicionarLookup("Tamanho", "cdtamanho", "nmtamanho", {car, 1, 0}));
  combos.push_back(AdicionarLookup("Cor", "cdcor", "nmcor", {car, 1, 2}));
  // Both field columns share the width, or the colour box is squeezed to its arrow.
  car->setColumnStretch(1, 1);
  car->setColumnStretch(3, 1);
  for (QComboBox* c : combos)
    connect(c, &QComboBox::currentIndexChanged, this, [this] { requery(); });

  btnNovo_ = new QPushButton("&Novo", this);
  btnNovo_->setObjectName("btnNovo");
  // Without this, Enter in one of the dialog's fields could press the button and open the
  // registration of a new product.
  btnNovo_->setAutoDefault(false);
  btnNovo_->hide();
  rodape()->insertWidget(0, btnNovo_);
  connect(btnNovo_, &QPushButton::clicked, this, [this] { acao(this, [this] { novo(); }); });

  // "Exibir": the optional columns, selected only while shown.
  if (auto* barra = findChild<QToolBar*>("bar")) {
    exibir_ = new QMenu("Exibir", this);
    exibir_->setObjectName("mnuexibir");
    // Makes one checkable action and files it in toggles_ by field name. If the base has no
    // toolbar named "bar", toggles_ stays empty and the tests in colunas and ExibirCriterios read
    // each column as not shown.
    auto toggle = [this](const char* acao, const char* campo) {
      QAction* a = exibir_->addAction(QString::fromUtf8(acao));
      a->setObjectName(QString("act") + campo);
      a->setCheckable(true);
      toggles_[campo] = a;
      // toggled also fires when code sets the mark, for example on a restore, so columns and
      // criteria follow in either case; triggered, used below for saving, fires only on the
      // person's action. An optional column that the open query lacks is left out by colunas until
      // a result that has it arrives.
      connect(a, &QAction::toggled, this, [this, c = std::string(campo)](bool on) {
        bool opcional = false;
        for (const auto& o : TLocalizarProduto::Opcionais()) opcional = opcional || c == o.campo;
        if (opcional) {
          if (on) modelo_->mostrados.insert(c);
          else modelo_->mostrados.erase(c);
        }
        colunas();
        ExibirCriterios();
      });
      // The person's click is kept for the user; the next opening restores it.
      connect(a, &QAction::triggered, this, [this, a] { SalvarAcaoUsuario(a); });
    };
    for (const auto& t : togglesFixos()) toggle(t.acao, t.campo);
    for (const auto& o : TLocalizarProduto::Opcionais()) toggle(o.acao, o.campo);
    auto* b = new QToolButton(barra);
    b->setText("Exibir");
    b->setMenu(exibir_);
    b->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(b);
    auto* opcoes = new QMenu(QString::fromUtf8("Opções"), this);
    opcoes->setObjectName("mnuopcoes");
    // The process-method dialog of the current row's product, once installed.
    QAction* metodo = opcoes->addAction(QString::fromUtf8("Método Processo"));
    metodo->setObjectName("actmetodoprocesso");
    // Whether the action is enabled is settled here, once, so the hook has to be installed before
    // the window is built. The click tests the hook again and ignores a code of 0.
    metodo->setEnabled(static_cast<bool>(metodoProcesso()));
    connect(metodo, &QAction::triggered, this, [this] {
      acao(this, [this] {
        if (metodoProcesso() && modelo_->Codigo() != 0) metodoProcesso()(modelo_->Codigo());
      });
    });
    QAction* arquivo = opcoes->addAction(QString::fromUtf8("Arquivo(s)"));
    arquivo->setObjectName("actarquivo");
    connect(arquivo, &QAction::triggered, this, [this] {
      acao(this, [this] {
        if (modelo_->Codigo() != 0) Tfrmdlgarquivo::Executar("produto", std::to_string(modelo_->Codigo()), "arquivo");
      });
    });
    QAction* preco = opcoes->addAction(QString::fromUtf8("Preço por Tipo de Cliente"));
    preco->setObjectName("actprodutotpcliente");
    connect(preco, &QAction::triggered, this, [this] {
      acao(this, [this] {
        if (modelo_->Codigo() != 0) Tfrmdlttabela::ExibirTabela("produto", modelo_->Codigo(), "produtotpcliente");
      });
    });
    auto* bo = new QToolButton(barra);
    bo->setText(QString::fromUtf8("Opções"));
    bo->setMenu(opcoes);
    bo->setPopupMode(QToolButton::InstantPopup);
    barra->addWidget(bo);
  }
  // The similar products of the current row, under the list, with their own
  // caption, filter and grouping buttons and navigator.
  auto* pnlsimilar = new QWidget(this);
  pnlsimilar->setObjectName("pnlsimilar");
  auto* ls = new QVBoxLayout(pnlsimilar);
  ls->setContentsMargins(0, 0, 0, 0);
  auto* bdcsimilar = new QToolBar(pnlsimilar);
  bdcsimilar->setObjectName("bdcsimilar");
  bdcsimilar->addWidget(new QLabel(QStringLiteral("Produto Similar"), bdcsimilar));
  QAction* filtro = bdcsimilar->addAction(QStringLiteral("Filtro"));
  filtro->setObjectName("actfiltrosimilar");
  filtro->setCheckable(true);
  QAction* agrupar = bdcsimilar->addAction(QStringLiteral("Agrupar"));
  agrupar->setObjectName("actagruparsimilar");
  agrupar->setCheckable(true);
  ls->addWidget(bdcsimilar);
  grdsimilar_ = new widgets::DataGrid(modelo_->similares(), pnlsimilar);
  grdsimilar_->setObjectName("grdsimilar");
  grdsimilar_->setReadOnly(true);
  grdsimilar_->setFooterVisible(true);
  grdsimilar_->setGroupBoxVisible(false);
  // The similar products get the same quantity marks as the main list, but no row style.
  grdsimilar_->setCellStyle(&TfrmLocalizarProduto::EstiloCelula);
  ls->addWidget(grdsimilar_);
  ls->addWidget(Navegador(*grdsimilar_, pnlsimilar, "navsimilar"));
  LigarExportacao(*grdsimilar_);
  connect(filtro, &QAction::toggled, this, [this](bool on) { grdsimilar_->setFilterRowVisible(on); });
  connect(agrupar, &QAction::toggled, this, [this](bool on) { grdsimilar_->setGroupBoxVisible(on); });
  pnlsimilar->hide();
  // Two places after the list, so that the item directly below the list stays next to it and the
  // panel comes after that item.
  if (auto* l = qobject_cast<QBoxLayout*>(grd()->parentWidget()->layout())) {
    l->insertWidget(l->indexOf(grd()) + 2, pnlsimilar);
  }
  // Activating a similar product takes the same way as the OK button, and only while that button
  // is enabled.
  connect(grdsimilar_, &widgets::DataGrid::rowActivated, this, [this] {
    if (btnOk()->isEnabled()) btnOk()->click();
  });
  // The panel shows only when the query of similar products is open and has rows. The lambda
  // captures this window, so the destructor has to clear it.
  modelo_->aoAtualizarSimilares = [this, pnlsimilar] {
    db::Query& q = modelo_->similares();
    pnlsimilar->setVisible(q.active() && !q.isEmpty());
  };
  grd()->setRowStyle(&TfrmLocalizarProduto::EstiloLinha);
  grd()->setCellStyle(&TfrmLocalizarProduto::EstiloCelula);
  // The footer's sums stay hidden while the list comes in steps (they would
  // add up the rows read so far): the family shows it with every row.
  LigarExportacao(*grd());
  // These calls come last because colunas needs the toggles and the similar grid, and
  // ExibirCriterios needs the controls and tabs created above.
  colunas();
  ExibirCriterios();
  SalvarLayouts("frmLocalizarProduto");
}

void TfrmLocalizarProduto::ExibirCriterios() {
  // The action must be both checked and visible: one that has been hidden withdraws its criteria
  // even while its mark is still set. colunas, by contrast, looks at the mark alone.
  auto mostra = [this](const char* campo) {
    auto it = toggles_.find(campo);
    return it != toggles_.end() && it->second->isChecked() && it->second->isVisible();
  };
  // Each control by name, and the label whose buddy it is.
  auto seguir = [this](const char* controle, bool on) {
    // A name without a control is passed over. The label is recognised by its buddy, set in
    // rotuloLocalizarProduto.
    auto* w = findChild<QWidget*>(QString::fromUtf8(controle));
    if (!w) return;
    w->setVisible(on);
    for (QLabel* l : findChildren<QLabel*>())
      if (l->buddy() == w) l->setVisible(on);
  };
  // A criterion can have more than one control: the text fields bring their start box, which must
  // disappear together with them.
  struct Seguidor {
    const char* campo;
    std::vector<const char*> controles;
  };
  static const std::vector<Seguidor> seguidores = {
      {"cdmaterial", {"cbxcdmaterial"}},
      {"cdforma", {"cbxcdforma"}},
      {"cdnorma", {"cbxcdnorma"}},
      {"qtespessura", {"edtqtespessura"}},
      {"qtlargura", {"edtqtlargura"}},
      {"qtcomprimento", {"edtqtcomprimento"}},
      {"dspolegada", {"edtdspolegada", "ckbdspolegada"}},
      {"dsproduto", {"edtdsproduto", "ckbdsproduto"}},
      {"dsdesenho", {"edtdsdesenho"}},
      {"dslocalizacao", {"edtDSLOCALIZACAO", "ckbDSLOCALIZACAO"}},
      {"dstag1", {"edtdstag1", "ckbdstag1"}},
      {"dstag2", {"edtdstag2", "ckbdstag2"}}};
  for (const Seguidor& s : seguidores)
    for (const char* c : s.controles) seguir(c, mostra(s.campo));
  // A tab is shown while any of its columns is.
  struct Aba {
    const char* nome;
    std::vector<const char*> campos;
  };
  // "tbscaracteristicas" has no entry here, so this method leaves that tab as it is.
  static const std::vector<Aba> abas = {
      {"tbsdimensional", {"dspolegada", "qtcomprimento", "qtlargura", "qtespessura", "cdforma"}},
      {"tbsoutros", {"dsproduto", "dsdesenho", "dslocalizacao"}},
      {"tbstag", {"dstag1", "dstag2"}}};
  if (!pgc_) return;
  for (const Aba& a : abas) {
    bool on = false;
    for (const char* c : a.campos) on = on || mostra(c);
    if (auto* w = pgc_->findChild<QWidget*>(a.nome)) pgc_->setTabVisible(pgc_->indexOf(w), on);
  }
}

TfrmLocalizarProduto::~TfrmLocalizarProduto() {
  // The parallel search is stopped first, while the members it works with still exist. The hook is
  // cleared next, because modelo_ is destroyed after this body and must not call back into a
  // window that is being taken down.
  PararParalelo();
  modelo_->aoAtualizarSimilares = nullptr;
}

// Builds a combo whose items carry their key as text. LerCriterios later copies the chosen key
// into the model's lookups under the name given in coluna.
void TfrmLocalizarProduto::textoLookup(const std::string& coluna, const char* nome, const char* rotulo,
                                       const std::string& tabela, QGridLayout* g, int linha, int col) {
  auto* c = new QComboBox(this);
  c->setObjectName(nome);
  rotuloLocalizarProduto(g, linha, col, rotulo, c);
  ObservarControle(c);
  // The first item is blank in text and key, so the combo starts without a choice and the person
  // can go back to none.
  c->addItem(QString(), QString());
  // Without the main data module, a session or the table itself, the combo keeps just its blank
  // item. "sticms1" is checked under the name "sticms", which also forms its column names below.
  if (persistence::hasDtmmain() && persistence::hasSession() &&
      persistence::session().tabelas().indiceNome(tabela == "sticms1" ? "sticms" : tabela) >= 0) {
    db::Query& l = persistence::dtmmain().RetornarDataSourceTabela(tabela);
    const std::string t = tabela == "sticms1" ? "sticms" : tabela;
    // The key column is "nu" plus the table name if there is one, otherwise "cd" plus the name;
    // the text column prefers the form ending in 1. For "tpitem" that means nutpitem, then
    // cdtpitem, and nmtpitem1, then nmtpitem.
    const int chave = l.hasField("nu" + t) ? l.fieldIndex("nu" + t) : l.fieldIndex("cd" + t);
    const int texto = l.hasField("nm" + t + "1") ? l.fieldIndex("nm" + t + "1") : l.fieldIndex("nm" + t);
    if (chave >= 0 && texto >= 0) {
      // The dataset is not this window's own, so the guard puts its current row back after the
      // loop has run through it.
      db::DatasetPositionGuard guarda(l);
      for (l.first(); !l.eof(); l.next())
        c->addItem(QString::fromStdString(l.field(texto).asString()), QString::fromStdString(l.field(chave).asString()));
    }
  }
  textos_[coluna] = c;
  // Connected after filling: the first item added to an empty combo already changes its index,
  // which would start a search.
  connect(c, &QComboBox::currentIndexChanged, this, [this] { requery(); });
}

void TfrmLocalizarProduto::buscarGrupo() {
  const std::string n = pesquisas().Pesquisar("grupo", 0);
  if (n.empty()) return;
  // Writing the text starts the field's timer; disparar stops it again and searches at once, so
  // that the choice leads to a single search. An empty answer from the search changes nothing.
  edits_.at(Texto::nunivel)->setText(QString::fromStdString(n));
  disparar(Texto::nunivel, false);
}

// Checks the group number when the field is left. An empty field is valid and only clears the
// name; a number not found among the company's groups is refused.
void TfrmLocalizarProduto::grupoSaiu() {
  QLineEdit* e = edits_.at(Texto::nunivel);
  const std::string n = core::trimBlanks(e->text().toStdString());
  if (n.empty()) {
    lblnmgrupo_->clear();
    return;
  }
  if (persistence::TGetSQL::getInt("select count(*) from grupo where cdempresa=:e and nunivel=:n",
                                   {{"e", persistence::session().cdempresa()}, {"n", n}}) == 0) {
    // The focus goes back before the throw, since nothing after the throw would run. The exception
    // also names the field it concerns.
    e->setFocus();
    throw core::ValidationError("Código " + n + " inexistente na tabela GRUPO", "edtnunivel");
  }
}

// Gives 0 for an empty or non-numeric text, which the callers take as no supplier: "12" gives 12,
// "12a" gives 0.
std::int64_t TfrmLocalizarProduto::codigoFornecedor() const {
  const std::string t = core::trimBlanks(edits_.at(Texto::cdfornecedor)->text().toStdString());
  bool ok = false;
  const qlonglong c = QString::fromStdString(t).toLongLong(&ok);
  return ok ? c : 0;
}

void TfrmLocalizarProduto::buscarFornecedor() {
  const std::int64_t cd = LocalizarFornecedor(false);
  if (cd == 0) return;
  edits_.at(Texto::cdfornecedor)->setText(QString::number(cd));
  // setText does not emit editingFinished, so the name and the hint have to be refreshed here. The
  // filter follows by itself through the code field's timer.
  ExibirNomeCodigo();
}

void TfrmLocalizarProduto::ExibirNomeCodigo() {
  const std::int64_t cd = codigoFornecedor();
  // With code 0 the name is cleared without asking the database. The lookup is limited to the
  // session's company.
  edtnmfornecedor_->setText(
      cd == 0 ? QString()
              : QString::fromStdString(persistence::TGetSQL::getStr(
                    "select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:c",
                    {{"e", persistence::session().cdempresa()}, {"c", cd}})));
  AtualizarDicaFornecedor();
}

// Completes the name being typed. Without a match the text stays as typed, and so does the code
// that was there before.
void TfrmLocalizarProduto::completarFornecedor(const QString& texto) {
  const auto c = ui::TFrm::PreencherNomeListView(core::upperLatin(texto.toStdString()), "edtnmfornecedor", "fornecedor");
  if (!c) return;
  edtnmfornecedor_->setText(QString::fromStdString(c->texto));
  // The range returned with the match is selected, so that the next key typed replaces it instead
  // of being added after the full name.
  edtnmfornecedor_->setSelection(c->inicio, c->tamanho);
  // While further letters still lead to the same supplier, neither the code nor the hint is
  // renewed. A different code restarts the filter's timer through textChanged.
  if (c->codigo != std::to_string(codigoFornecedor())) {
    edits_.at(Texto::cdfornecedor)->setText(QString::fromStdString(c->codigo));
    AtualizarDicaFornecedor();
  }
}

void TfrmLocalizarProduto::AtualizarDicaFornecedor() {
  if (!lblfornecedor_) return;
  const std::int64_t cd = codigoFornecedor();
  const DicaFornecedor& dica = dicaFornecedor();
  // The hint is emptied when there is no supplier code or no hook, so that one from an earlier
  // supplier does not remain.
  lblfornecedor_->setToolTip(cd == 0 || !dica ? QString() : QString::fromStdString(dica(cd)));
}

void TfrmLocalizarProduto::SalvarAcaoUsuario(QAction* a) {
  acao(this, [this, a] {
    app::TSessao* s = app::TSessao::instance();
    if (!s) return;
    // The form's entry is ensured before the mark is saved, under the object name in upper case:
    // FRMLOCALIZARPRODUTO. Without a session instance nothing is kept.
    s->form.AdicionarSeNaoExistir(core::upperAscii(objectName().toStdString()));
    app::view::SalvarAcaoMarcada(this, a, s->usuario);
  });
}

// Sets up one timed text criterion and files the field, its timer and its optional start box under
// the same key t, by which disparar finds them. A ready field in pronto is used as it is;
// otherwise a plain line edit is created on the grid's widget.
QLineEdit* TfrmLocalizarProduto::texto(Texto t, const char* nome, const char* rotulo, QGridLayout* g, int linha,
                                       int coluna, const char* nomeInicio, QLineEdit* pronto) {
  QWidget* pai = g->parentWidget() ? g->parentWidget() : this;
  QLineEdit* e = pronto ? pronto : new QLineEdit(pai);
  e->setObjectName(nome);
  rotuloLocalizarProduto(g, linha, coluna, rotulo, e);
  ObservarControle(e);
  edits_[t] = e;
  auto* tmr = new QTimer(this);
  // The name without its first three letters, in lower case: "edtDSLOCALIZACAO" gives
  // "tmrdslocalizacao".
  tmr->setObjectName(QString("tmr") + QString(nome).mid(3).toLower());
  tmr->setSingleShot(true);
  timers_[t] = tmr;
  // Each change starts the wait afresh, so quick typing ends in one search after the last letter.
  // textChanged also reports texts set by code, which therefore count as a change too.
  connect(e, &QLineEdit::textChanged, this, [tmr] {
    tmr->stop();
    tmr->start(intervalo());
  });
  connect(tmr, &QTimer::timeout, this, [this, t] { disparar(t, false); });
  if (nomeInicio) {
    auto* c = new QCheckBox(QString::fromUtf8("Início"), pai);
    c->setObjectName(nomeInicio);
    g->addWidget(c, linha, coluna + 2);
    inicios_[t] = c;
    connect(c, &QCheckBox::toggled, this, [this, t, e](bool on) {
      // The start mode of these fields moves within the loaded list, so the query's filter is
      // switched off first to let the move reach the rows it was holding back. The name is left
      // out because its start mode is a filter of its own.
      if (on && t != Texto::nmproduto && modelo_->query().active()) modelo_->query().setFiltered(false);
      disparar(t, false);
      e->setFocus();
    });
  }
  return e;
}

QCheckBox* TfrmLocalizarProduto::inicio(Texto t) const {
  auto it = inicios_.find(t);
  return it == inicios_.end() ? nullptr : it->second;
}

// Moves the current row to the text typed and changes neither the filters nor the result.
void TfrmLocalizarProduto::localizarInicio(Texto t) {
  db::Query& q = modelo_->query();
  const std::string s = core::upperLatin(edits_.at(t)->text().toStdString());
  if (!q.active() || s.empty()) return;
  static const std::map<Texto, const char*> campos = {
      {Texto::dsproduto, "dsproduto"},         {Texto::dstag1, "dstag1"},
      {Texto::dstag2, "dstag2"},               {Texto::dspolegada, "dspolegada"},
      {Texto::dslocalizacao, "dslocalizacao"}, {Texto::cdalternativo, "cdalternativo"},
      {Texto::cdcodfornecedor, "cdcodfornecedor"}};
  auto it = campos.find(t);
  // An optional column is in the query only while it is shown, so the field may be absent even
  // when it is in the map; the row then stays where it is.
  if (it == campos.end() || !q.hasField(it->second)) return;
  q.locate(it->second, core::Value(s), {true, true});
}

// The single point where a text criterion takes effect, reached from the timer, from the start box
// and from code that has just set the text.
void TfrmLocalizarProduto::disparar(Texto t, bool aguardar) {
  // A wait still running is ended here, or the same text would be searched a second time when it
  // runs out.
  timers_.at(t)->stop();
  QCheckBox* c = inicio(t);
  const bool emInicio = c && c->isChecked();
  if (emInicio && t != Texto::nmproduto) {
    localizarInicio(t);
    return;
  }
  const std::string s = core::upperLatin(edits_.at(t)->text().toStdString());
  // An empty text is passed on as well, so that clearing a field replaces its earlier filter.
  modelo_->setFiltro(t, TLocalizarProduto::FiltroTexto(t, s, emInicio));
  // Only a name without the start box goes to the word search in requery. Typing "abc" keeps "ABC"
  // here; with the box ticked the value is emptied and the filter set above does the work alone.
  if (t == Texto::nmproduto) modelo_->nomeQualquerParte = emInicio ? std::string() : s;
  if (t == Texto::nunivel)
    lblnmgrupo_->setText(s.empty() ? QString()
                                   : QString::fromUtf8(persistence::TGetSQL::getStr(
                                                           "select nmgrupo from grupo where cdempresa=:e and nunivel=:n",
                                                           {{"e", persistence::session().cdempresa()}, {"n", s}})
                                                           .c_str()));
  if (aguardar) FiltrarProdutos();
  else requery();
}

// Takes over what disparar does not write into the model. The origin table and the service and
// stock limits have no control: they come from the presets of the current call.
void TfrmLocalizarProduto::LerCriterios() {
  modelo_->cdproduto = edtcdproduto_->text().toStdString();
  modelo_->ativado = ckbboativar_->isChecked();
  modelo_->qtespessura = espessura_->value();
  modelo_->qtlargura = largura_->value();
  modelo_->qtcomprimento = comprimento_->value();
  modelo_->tblorigem = presets_.tblorigem;
  modelo_->boservico = presets_.boservico;
  modelo_->boestoque = presets_.boestoque;
  for (const auto& [coluna, c] : textos_) modelo_->lookups[coluna] = c->currentData().toString().toStdString();
}

// Use this when the caller needs the result at once; requery alone returns without waiting for it.
void TfrmLocalizarProduto::FiltrarProdutos() {
  requery();
  AguardarLocalizar();
}

void TfrmLocalizarProduto::requery() {
  ++consultas_;
  // Stays empty unless the name is searched anywhere. The lambda below holds its own copies of
  // name and company and is given its connection, so it does not touch the window or the model
  // while the search is running.
  Escolha escolher;
  // The name anywhere: through the words of the product names.
  if (!modelo_->nomeQualquerParte.empty())
    escolher = [nome = modelo_->nomeQualquerParte, empresa = persistence::session().cdempresa()](
                   db::Connection& c, const std::string& sql) {
      return TBuscaPalavras::Escolher(c, TLocalizarProduto::PalavrasNome(), empresa, nome, sql);
    };
  LocalizarParalelo(std::move(escolher));
}

// Each new result may have gained or lost optional fields, so the columns are laid out again from
// the query now open.
void TfrmLocalizarProduto::ResultadoMostrado() { colunas(); }

void TfrmLocalizarProduto::colunas() {
  // The lists are fetched once and kept as pointers. Without the main data module the flag stays
  // unset, so a later call tries again.
  if (!listasLidas_ && persistence::hasDtmmain()) {
    listasLidas_ = true;
    for (const auto& [campo, tabela] : listasLocalizarProduto())
      listas_[campo] = &persistence::dtmmain().RetornarDataSourceTabela(tabela);
  }
  auto col = [this](const char* campo, const char* titulo, bool visivel = true) {
    widgets::Column c;
    c.field = campo;
    c.caption = tituloColunaLocalizarProduto(campo, titulo);
    c.visible = visivel;
    if (auto it = listas_.find(campo); it != listas_.end()) {
      c.lookup = it->second;
      c.lookupKey = campo;
      // The name column follows from the code column by changing its first two letters: "cdtpitem"
      // gives "nmtpitem".
      c.lookupList = "nm" + std::string(campo).substr(2);
      // A code shown by its name: the column as wide as the longest name.
      for (const auto& item : widgets::lookupItems(c))
        c.width = std::max(c.width, fontMetrics().horizontalAdvance(QString::fromStdString(item.second)) + 12);
    }
    // The quantities the footer adds up: stock, ordered, available, second
    // unit and on purchase orders.
    const std::string f(campo);
    if (f == "qtestoque" || f == "qtpedido" || f == "qtdisponivel" || f == "qtestoque2" || f == "qtordcompra")
      c.footer = widgets::Summary::Sum;
    return c;
  };
  std::vector<widgets::Column> v = {col("cdproduto", "Código"), col("nmproduto", "Nome"), col("nmunidade", "UN"),
                                    col("qtestoque", "Estoque")};
  const db::Query& q = modelo_->query();
  auto mostra = [this](const char* campo) {
    auto it = toggles_.find(campo);
    return it != toggles_.end() && it->second->isChecked();
  };
  // Copied while v holds just the four basic columns; from here on the two lists grow by different
  // rules.
  std::vector<widgets::Column> similar(v.begin(), v.begin() + 4);
  // The similar products show the fixed fields whatever the list's toggles say.
  for (const auto& t : togglesFixos()) {
    // A fixed column that is not ticked is still added, only hidden, whereas an optional one is
    // left out if the open query does not have it.
    v.push_back(col(t.campo, t.acao, mostra(t.campo)));
    similar.push_back(col(t.campo, t.acao));
  }
  for (const auto& o : TLocalizarProduto::Opcionais())
    if (!q.active() || q.hasField(o.campo)) v.push_back(col(o.campo, o.acao, mostra(o.campo)));
  DefinirColunas(v);
  // The similar grid: the fixed columns, and the optional ones while the list shows them.
  if (grdsimilar_) {
    for (const auto& o : TLocalizarProduto::Opcionais())
      if (mostra(o.campo)) similar.push_back(col(o.campo, o.acao));
    // Under the similar products only stock, ordered and available are added up.
    for (widgets::Column& c : similar)
      if (c.field == "qtestoque2" || c.field == "qtordcompra") c.footer = widgets::Summary::None;
    grdsimilar_->setColumns(similar);
  }
}

// Works in order of precedence: a product that is not active is red, bold and struck through,
// whatever colour it has of its own.
widgets::RowStyle TfrmLocalizarProduto::EstiloLinha(const db::Dataset& row) {
  widgets::RowStyle s;
  if (!row.active() || row.isEmpty()) return s;
  // Without the column the product counts as active; with it, anything other than "S" counts as
  // inactive.
  const std::string ativo = row.hasField("boativar") ? core::trimBlanks(row.field("boativar").asString()) : "S";
  if (ativo != "S") {
    s.color = kVermelhoLocalizarProduto;
    s.bold = s.strikeOut = true;
    return s;
  }
  const double cor = numeroLocalizarProdutoView(row, "nucor");
  if (cor != 0) {
    s.color = static_cast<unsigned>(cor);
    s.bold = true;
  }
  return s;
}

// Starts from the style handed in and adds to it, so a strike-out already set there survives. Only
// the three quantities named below are touched, and a null keeps the style unchanged.
widgets::RowStyle TfrmLocalizarProduto::EstiloCelula(const db::Dataset& row, const std::string& campo,
                                                     widgets::RowStyle s) {
  const std::string c = core::lowerAscii(campo);
  if (c != "qtestoque" && c != "qtdisponivel" && c != "qtestoque2") return s;
  if (!row.hasField(c) || row.field(c).isNull()) return s;
  const double v = row.field(c).asDouble();
  // The order of the tests matters. With a minimum of 5, a stock of 3 gets the below-minimum
  // colour, 0 is red and bold, and -2 is red, bold and underlined; zero and negative never reach
  // the minimum test.
  if (v == 0) {
    s.color = kVermelhoLocalizarProduto;
    s.bold = true;
  } else if (v < 0) {
    s.color = kVermelhoLocalizarProduto;
    s.bold = s.underline = true;
  } else if (c == "qtestoque" && v < numeroLocalizarProdutoView(row, "qtestmin")) {
    s.color = kAbaixoMinimoLocalizarProduto;
    s.bold = true;
  }
  return s;
}

// Passes the presets with the name and NCM now typed to the installed quick registration. Without
// one the person gets a message.
void TfrmLocalizarProduto::novo() {
  const NovoProdutoRapido& f = novoProdutoRapido();
  if (!f) throw core::ValidationError("O cadastro rápido de produto não está disponível.");
  // A copy, so that what is typed for this product does not remain in the presets.
  TParametroLocalizarProduto p = presets_;
  p.nmproduto = core::upperLatin(edits_.at(Texto::nmproduto)->text().toStdString());
  p.nuclfiscal = edits_.at(Texto::nuclfiscal)->text().toStdString();
  const std::int64_t cd = f(p);
  // A code of 0 leaves the search open with its criteria as they were. Otherwise the new code is
  // kept and the dialog closes as accepted, and the entry method returns that code instead of the
  // current row's.
  if (cd == 0) return;
  codigoNovo_ = cd;
  boinsert_ = true;
  accept();
}

void TfrmLocalizarProduto::showEvent(QShowEvent* event) {
  TfrmLocalizarBase::showEvent(event);
  QLineEdit* e = edits_.at(Texto::nmproduto);
  // The whole name is selected after the base has handled the event, so that typing replaces the
  // text left from the last search.
  e->selectAll();
  e->setFocus();
}

// A product just registered comes first, as it need not be in the list. boinsert_ therefore has to
// be reset before each run, or an old new-product code would be returned again; the entry methods
// do so.
std::int64_t TfrmLocalizarProduto::resultado(int r) {
  if (boinsert_) return codigoNovo_;
  return r == QDialog::Accepted ? modelo_->Codigo() : 0;
}

// Takes over the presets field by field. Name and NCM are not among them: they go into the visible
// fields, from where novo reads them back.
std::int64_t TfrmLocalizarProduto::LocalizarParametros(const TParametroLocalizarProduto& p) {
  presets_.tblorigem = p.tblorigem;
  presets_.boservico = p.boservico;
  presets_.boestoque = p.boestoque;
  presets_.cdorigem = p.cdorigem;
  presets_.nucest = p.nucest;
  presets_.nusticms = p.nusticms;
  presets_.cean = p.cean;
  presets_.ceantrib = p.ceantrib;
  presets_.nmunidade = p.nmunidade;
  boinsert_ = false;
  // An earlier LocalizarMultiplos may have left the grid in multiple selection, while this call
  // returns one code.
  grd()->setMultiSelect(false);
  btnNovo_->setVisible(p.novo);
  btnNovo_->setEnabled(static_cast<bool>(novoProdutoRapido()));
  if (!p.nmproduto.empty()) {
    edits_.at(Texto::nmproduto)->setText(QString::fromStdString(p.nmproduto));
    // Applies the name directly instead of leaving it to the timer that setText has just started.
    // An empty name in the parameters leaves the field's old text standing.
    disparar(Texto::nmproduto);
  }
  if (!p.nuclfiscal.empty()) {
    edits_.at(Texto::nuclfiscal)->setText(QString::fromStdString(p.nuclfiscal));
    disparar(Texto::nuclfiscal);
  }
  // The caller's unit (registered when new) becomes the unit criterion.
  if (const std::string un = core::trimBlanks(p.nmunidade); !un.empty() && unidadeDoNome()) {
    if (auto* combo = findChild<QComboBox*>("cbxcdunidade")) {
      const qlonglong cd = unidadeDoNome()(un);
      // With a code of 0 the unit criterion keeps its earlier choice.
      if (cd != 0) {
        // The list is filled before the search in it, or a known unit could be missed and added a
        // second time.
        PreencherLookup(combo);
        int i = combo->findData(QVariant::fromValue(cd));
        if (i < 0) {
          // A unit not yet in the list is appended and its position taken from the count: with 8
          // items before, the count becomes 9 and the index 8.
          combo->addItem(QString::fromStdString(core::upperAscii(un)), QVariant::fromValue(cd));
          i = combo->count() - 1;
        }
        combo->setCurrentIndex(i);
      }
    }
  }
  // A list left open by an earlier call was read with other presets, so it is searched again, and
  // waited for, before the window shows.
  if (modelo_->query().active()) FiltrarProdutos();
  return resultado(ExecutarModal());
}

std::int64_t TfrmLocalizarProduto::Localizar() {
  // Each call its own presets: no calling module, no service or stock limit.
  presets_ = TParametroLocalizarProduto();
  boinsert_ = false;
  grd()->setMultiSelect(false);
  btnNovo_->hide();
  if (modelo_->query().active()) FiltrarProdutos();
  return resultado(ExecutarModal());
}

// Returns codes as text and an empty string when nothing was chosen. Unlike LocalizarParametros it
// takes no name or unit, only the origin table and whether a new product may be registered.
std::string TfrmLocalizarProduto::LocalizarMultiplos(const std::string& tblorigem, bool bonovo) {
  presets_ = TParametroLocalizarProduto();
  presets_.tblorigem = tblorigem;
  boinsert_ = false;
  grd()->setMultiSelect(true);
  btnNovo_->setVisible(bonovo);
  btnNovo_->setEnabled(static_cast<bool>(novoProdutoRapido()));
  if (modelo_->query().active()) FiltrarProdutos();
  const int r = ExecutarModal();
  // Registering a product ends the selection: its code alone is returned, even if rows were
  // marked.
  if (boinsert_) return std::to_string(codigoNovo_);
  if (r != QDialog::Accepted || !modelo_->query().active() || modelo_->query().isEmpty()) return {};
  // Accepting without marking a row means the current one.
  if (grd()->selectedBookmarks().empty()) return std::to_string(modelo_->Codigo());
  return ObterMultiSelect("produto", *grd(), std::to_string(modelo_->Codigo()));
}

std::int64_t LocalizarProdutoParametros(const TParametroLocalizarProduto& p) {
  // The three functions reach the window through Instancia, which is why each entry method sets
  // its state anew and does not rely on what the last call left.
  return TfrmLocalizarBase::Instancia<TfrmLocalizarProduto>().LocalizarParametros(p);
}
std::int64_t LocalizarProduto() { return TfrmLocalizarBase::Instancia<TfrmLocalizarProduto>().Localizar(); }
std::string LocalizarProdutosMultiplos(const std::string& tblorigem, bool bonovo) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarProduto>().LocalizarMultiplos(tblorigem, bonovo);
}

}  // namespace orvane::ui::view
