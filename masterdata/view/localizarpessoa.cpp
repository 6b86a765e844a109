/*
 * Runs a modal-style search dialog that picks a customer or a supplier and hands back its code,
 * with one dialog kept per table name and reused between searches. A caller enters through
 * Localizar or LocalizarMultiplos, which fetch the kept dialog, reset it with preparar, run it,
 * and read the result only if it was accepted. The "Simples" tab searches by itself shortly after
 * typing stops, while the "Normal" tab searches on a button press; each tab has its own query and
 * grid. The tab showing at the end decides which query supplies the code. Any table name other
 * than "cliente" takes the supplier branch throughout.
 */
#include "masterdata/view/localizarpessoa.h"

#include <map>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/text.h"
#include "masterdata/customers/localizarcliente.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/column.h"
#include "platform/widgets/datagrid.h"
#include "ui/view/dialogo.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

namespace {

// The map sits inside a function so that it is built on first use, whatever order static objects
// are initialised in. It holds raw pointers: entries leave through the dialog's destructor or
// descartarInstancias.
std::map<std::string, TfrmLocalizarPessoa*>& instancias() {
  static std::map<std::string, TfrmLocalizarPessoa*> m;
  return m;
}
std::map<std::string, TfrmLocalizarPessoa::NovoPessoa>& novos() {
  static std::map<std::string, TfrmLocalizarPessoa::NovoPessoa> m;
  return m;
}

QPushButton* botao(const char* nome, const char* texto, QWidget* pai) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

// Returns 0 for anything that is not a plain number: empty text, a sign, letters or more than 18
// digits. "42" gives 42, while "-5" and "12a" give 0. Eighteen digits always fit in a signed
// 64-bit integer, so the parse cannot overflow. Callers therefore read 0 as "not filled in".
std::int64_t numero(const QLineEdit* e) {
  const std::string t = core::trimBlanks(e->text().toStdString());
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18) return 0;
  return core::parseInt64(t);
}

}  // namespace

// Builds both tabs and wires them up, but opens no query. The table name is fixed here and later
// picks the SQL builder, the field names and the captions. Several object names differ between the
// two variants, some only in letter case, so a lookup by object name has to use the one for the
// right table.
TfrmLocalizarPessoa::TfrmLocalizarPessoa(const std::string& tabela, QWidget* parent)
    : QDialog(parent), tabela_(tabela) {
  const bool cliente = tabela_ == "cliente";
  setObjectName(cliente ? "frmLocalizarcliente" : "frmLocalizarFornecedor");
  setWindowTitle(cliente ? "Localizar Cliente" : "Localizar Fornecedor");
  fnmpesquisa_ = cliente ? "nmcliente" : "nmfornecedor";
  db::Connection& con = persistence::session().confire();
  // Both queries must exist before the grids below, which are constructed from references to them.
  fqry_ = std::make_unique<db::Query>(con);
  fqryt_ = std::make_unique<db::Query>(con);

  paginas_ = new QTabWidget(this);
  paginas_->setObjectName("pgc");
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(paginas_);

  // ---- "Simples"
  auto* simples = new QWidget(paginas_);
  simples->setObjectName("tbsSimples");
  auto* ls = new QVBoxLayout(simples);
  auto* topo = new QHBoxLayout;
  auto* lbl = new QLabel("&Nome", simples);
  edtNome_ = new QLineEdit(simples);
  edtNome_->setObjectName("edtNome");
  lbl->setBuddy(edtNome_);
  topo->addWidget(lbl);
  topo->addWidget(edtNome_, 1);
  // Both pairs of radio buttons share the same parent, and Qt makes such siblings mutually
  // exclusive. The two groups keep the pairs independent; without them, choosing a search column
  // would clear the choice of match position.
  auto* opcoes = new QButtonGroup(simples);
  inicio_ = new QRadioButton(QString::fromUtf8(cliente ? "&Início" : "&Início do campo"), simples);
  qualquer_ = new QRadioButton(cliente ? "&Qualquer parte" : "&Qualquer parte do campo", simples);
  inicio_->setObjectName("rdgopcoes0");
  qualquer_->setObjectName("rdgopcoes1");
  opcoes->addButton(inicio_);
  opcoes->addButton(qualquer_);
  qualquer_->setChecked(true);
  topo->addWidget(inicio_);
  topo->addWidget(qualquer_);
  auto* coluna = new QButtonGroup(simples);
  nomeFantasia_ = new QRadioButton("Nome Fantasia", simples);
  razaoSocial_ = new QRadioButton("Razao Social", simples);
  nomeFantasia_->setObjectName("rdgnmpesquisa0");
  razaoSocial_->setObjectName("rdgnmpesquisa1");
  coluna->addButton(nomeFantasia_);
  coluna->addButton(razaoSocial_);
  nomeFantasia_->setChecked(true);
  topo->addWidget(nomeFantasia_);
  topo->addWidget(razaoSocial_);
  ls->addLayout(topo);
  grd_ = new widgets::DataGrid(*fqry_, simples);
  grd_->setObjectName("grd");
  grd_->setReadOnly(true);
  ls->addWidget(grd_, 1);
  auto* bs = new QHBoxLayout;
  btnNovo_ = botao("btnnovo", "&Novo", simples);
  btnOk_ = botao(cliente ? "btnOk" : "btnok", "&Ok", simples);
  auto* btnCancelar = botao(cliente ? "btnCancelar" : "btncancelar", "&Cancelar", simples);
  btnOk_->setDefault(true);
  bs->addWidget(btnNovo_);
  bs->addStretch(1);
  bs->addWidget(btnOk_);
  bs->addWidget(btnCancelar);
  ls->addLayout(bs);
  paginas_->addTab(simples, "Simples");

  // ---- "Normal"
  auto* normal = new QWidget(paginas_);
  normal->setObjectName("tbsNormal");
  auto* ln = new QVBoxLayout(normal);
  auto* crit = new QGridLayout;
  edtNm_ = new QLineEdit(normal);
  edtNm_->setObjectName(cliente ? "edtNmcliente" : "edtNmfornecedor");
  edtRz_ = new QLineEdit(normal);
  edtRz_->setObjectName(cliente ? "edtrzsocial" : "edtRzSocial");
  crit->addWidget(new QLabel(cliente ? "No&me" : "N&ome", normal), 0, 0);
  crit->addWidget(edtNm_, 0, 1);
  crit->addWidget(new QLabel("&Rz Social", normal), 1, 0);
  crit->addWidget(edtRz_, 1, 1);
  // The code range edits are created for suppliers too and merely hidden, because the signal
  // connections further down use them for either table.
  edtCdi_ = new QLineEdit(normal);
  edtCdf_ = new QLineEdit(normal);
  edtCdi_->setObjectName("edtcdclientei");
  edtCdf_->setObjectName("edtcdclientef");
  if (cliente) {
    crit->addWidget(new QLabel("Cd. Cliente", normal), 2, 0);
    auto* faixa = new QHBoxLayout;
    faixa->addWidget(edtCdi_);
    faixa->addWidget(new QLabel(QString::fromUtf8("Até"), normal));
    faixa->addWidget(edtCdf_);
    crit->addLayout(faixa, 2, 1);
  } else {
    edtCdi_->hide();
    edtCdf_->hide();
  }
  ln->addLayout(crit);
  auto* btnFind = botao("btnFind", "&Localizar", normal);
  ln->addWidget(btnFind);
  grdt_ = new widgets::DataGrid(*fqryt_, normal);
  grdt_->setObjectName("grdt");
  grdt_->setReadOnly(true);
  ln->addWidget(grdt_, 1);
  auto* bn = new QHBoxLayout;
  btnNovot_ = botao("btnnovot", "&Novo", normal);
  btnOkt_ = botao("btnOkt", "&Ok", normal);
  auto* btnCancelart = botao("btnCancelart", "&Cancelar", normal);
  bn->addWidget(btnNovot_);
  bn->addStretch(1);
  bn->addWidget(btnOkt_);
  bn->addWidget(btnCancelart);
  ln->addLayout(bn);
  paginas_->addTab(normal, "Normal");

  tmrnome_ = new QTimer(this);
  tmrnome_->setObjectName("tmrnome");
  // One shot, half a second after the last restart: typing three letters 100 ms apart runs one
  // query, not three.
  tmrnome_->setSingleShot(true);
  tmrnome_->setInterval(500);
  connect(tmrnome_, &QTimer::timeout, this, [this] { ui::view::acao(this, [this] { consultarSimples(); }); });
  connect(edtNome_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString up = t.toUpper();
    // setText moves the cursor to the end, so the position is put back to allow editing in the
    // middle of the text. It emits textChanged but not textEdited, so this handler does not call
    // itself again.
    if (up != t) {
      const int pos = edtNome_->cursorPosition();
      edtNome_->setText(up);
      edtNome_->setCursorPosition(pos);
    }
    reiniciarTimer();
  });
  connect(inicio_, &QRadioButton::clicked, this, [this] {
    reiniciarTimer();
    edtNome_->setFocus();
  });
  connect(qualquer_, &QRadioButton::clicked, this, [this] {
    reiniciarTimer();
    edtNome_->setFocus();
  });
  connect(nomeFantasia_, &QRadioButton::clicked, this, [this] { colunaPesquisa(); });
  connect(razaoSocial_, &QRadioButton::clicked, this, [this] { colunaPesquisa(); });
  connect(btnFind, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { localizarNormal(); }); });
  // Leaving one end of the range copies it to the other if that one holds no number: 15 and blank
  // become 15 to 15, a search for a single code. An end that already has a number is left alone.
  connect(edtCdi_, &QLineEdit::editingFinished, this, [this] {
    if (numero(edtCdi_) != 0 && numero(edtCdf_) == 0) edtCdf_->setText(edtCdi_->text());
  });
  connect(edtCdf_, &QLineEdit::editingFinished, this, [this] {
    if (numero(edtCdf_) != 0 && numero(edtCdi_) == 0) edtCdi_->setText(edtCdf_->text());
  });
  connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnOkt_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnCancelart, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnNovo_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { novo(); }); });
  connect(btnNovot_, &QPushButton::clicked, this, [this] { ui::view::acao(this, [this] { novo(); }); });
  // Activating a row counts as Ok, but only while the Ok button is enabled, so both routes obey
  // the same condition.
  connect(grd_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnOk_->isEnabled()) accept();
  });
  connect(grdt_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnOkt_->isEnabled()) accept();
  });
  // Ok stays off on both tabs until a search on that tab returns rows.
  btnOk_->setEnabled(false);
  btnOkt_->setEnabled(false);
  resize(900, 520);
}

// Removes the map entry only if it points to this very object, so a dialog built directly for the
// same table does not evict the shared one.
TfrmLocalizarPessoa::~TfrmLocalizarPessoa() {
  auto& m = instancias();
  auto it = m.find(tabela_);
  if (it != m.end() && it->second == this) m.erase(it);
}

// Creates the dialog on first request, without a parent, so no Qt parent will delete it. Later
// calls return the same object with its text, tab and results still in place.
TfrmLocalizarPessoa& TfrmLocalizarPessoa::instancia(const std::string& tabela) {
  auto& m = instancias();
  auto it = m.find(tabela);
  if (it == m.end()) it = m.emplace(tabela, new TfrmLocalizarPessoa(tabela)).first;
  return *it->second;
}

// Loops over a copy because each delete runs the destructor, which erases from the live map and
// would invalidate the iterator in use. References obtained from instancia dangle after this call.
void TfrmLocalizarPessoa::descartarInstancias() {
  auto copia = instancias();
  for (auto& [t, f] : copia) delete f;
  instancias().clear();
}

// Registering again for the same table replaces the earlier callback. The Novo buttons follow the
// change at the next preparar.
void TfrmLocalizarPessoa::setNovo(const std::string& tabela, NovoPessoa novo) { novos()[tabela] = std::move(novo); }

void TfrmLocalizarPessoa::reiniciarTimer() {
  tmrnome_->stop();
  tmrnome_->start();
}

// Switches the searched column and, once the grid has its columns, retargets the one tagged "nome"
// to match. Choosing "Razao Social" sets the field to RZSOCIAL and the caption to "Razao Social".
// Before the first search there is nothing to retarget, and consultarSimples builds the columns
// from fnmpesquisa_ instead.
void TfrmLocalizarPessoa::colunaPesquisa() {
  const bool nome = nomeFantasia_->isChecked();
  fnmpesquisa_ = nome ? (tabela_ == "cliente" ? "nmcliente" : "nmfornecedor") : "rzsocial";
  std::vector<widgets::Column> cols = grd_->columns();
  for (auto& c : cols)
    if (c.name == "nome") {
      c.field = core::upperAscii(fnmpesquisa_);
      c.caption = nome ? (tabela_ == "cliente" ? "Cliente" : "Fornecedor") : "Razao Social";
    }
  if (colunas_) grd_->setColumns(cols);
  reiniciarTimer();
}

void TfrmLocalizarPessoa::atualizarOk() {
  btnOk_->setEnabled(fqry_->active() && !fqry_->isEmpty());
}

// Runs the search of the first tab. When the builder returns an empty string, no query is run and
// the previous rows stay, so Ok is still recomputed from them.
void TfrmLocalizarPessoa::consultarSimples() {
  tmrnome_->stop();
  const std::string nome = edtNome_->text().toStdString();
  const bool contem = !inicio_->isChecked();
  const std::string sql = tabela_ == "cliente" ? TLocalizarClienteSql::ConsultaSimples(fnmpesquisa_, nome, contem)
                                               : TLocalizarFornecedorSql::ConsultaSimples(fnmpesquisa_, nome, contem);
  if (!sql.empty()) {
    fqry_->close();
    fqry_->setSql(sql);
    fqry_->open();
    // Columns are set up once, after the first open. The "nome" tag given to the second column is
    // what colunaPesquisa looks for later, so the two must agree.
    if (!colunas_) {
      colunas_ = true;
      const bool cliente = tabela_ == "cliente";
      std::vector<widgets::Column> cols;
      auto add = [&](const char* campo, const char* caption, const char* nome = "") {
        widgets::Column c;
        c.field = campo;
        c.caption = caption;
        c.name = nome;
        cols.push_back(c);
      };
      if (cliente) {
        add("CDCLIENTE", "Código");
        add(core::upperAscii(fnmpesquisa_).c_str(), fnmpesquisa_ == "rzsocial" ? "Razao Social" : "Cliente", "nome");
        add("NUCNPJCPF", "Documento");
        add("NUFONE1", "Telefone");
        add("NMSTCLIENTE", "Status");
        add("NMMUNICIPIO", "Município");
        add("SGUF", "UF");
      } else {
        add("CDFORNECEDOR", "Código");
        add(core::upperAscii(fnmpesquisa_).c_str(), fnmpesquisa_ == "rzsocial" ? "Razao Social" : "Fornecedor",
            "nome");
        add("NUCNPJCPF", "CNPJ/CPF");
        add("NUFONE1", "Telefone");
        add("NMMUNICIPIO", "Município");
        add("SGUF", "UF");
      }
      grd_->setColumns(cols);
    }
  }
  atualizarOk();
}

void TfrmLocalizarPessoa::localizarNormal() {
  std::string sql;
  if (tabela_ == "cliente") {
    TLocalizarClienteSql::Criterios c;
    // These edits are not converted while typing, unlike the one on the first tab, so the text is
    // put in upper case here.
    c.nmcliente = edtNm_->text().toUpper().toStdString();
    c.rzsocial = edtRz_->text().toUpper().toStdString();
    c.cdclientei = numero(edtCdi_);
    c.cdclientef = numero(edtCdf_);
    sql = TLocalizarClienteSql::MontarConsulta(c);
  } else {
    TLocalizarFornecedorSql::Criterios c;
    c.nmfornecedor = edtNm_->text().toUpper().toStdString();
    c.rzsocial = edtRz_->text().toUpper().toStdString();
    sql = TLocalizarFornecedorSql::MontarConsulta(c);
  }
  fqryt_->close();
  fqryt_->setSql(sql);
  fqryt_->open();
  btnOkt_->setEnabled(!fqryt_->isEmpty());
}

// A callback result of 0 means nothing was created and the dialog stays open. Any other value is
// stored and closes the dialog as accepted.
void TfrmLocalizarPessoa::novo() {
  auto it = novos().find(tabela_);
  if (it == novos().end() || !it->second) return;
  fcodigo_ = it->second();
  if (fcodigo_ != 0) accept();
}

// A code just created through novo wins over the grid row. Otherwise the current row of the
// visible tab's query is used, and 0 means there is none.
std::int64_t TfrmLocalizarPessoa::codigoAtual() const {
  if (fcodigo_ != 0) return fcodigo_;
  db::Query& q = paginas_->currentIndex() == 0 ? *fqry_ : *fqryt_;
  if (!q.active() || q.isEmpty()) return 0;
  return q.field(tabela_ == "cliente" ? "CDCLIENTE" : "CDFORNECEDOR").asInt64();
}

std::string TfrmLocalizarPessoa::codigosSelecionados() const {
  const bool simples = paginas_->currentIndex() == 0;
  db::Query& q = simples ? *fqry_ : *fqryt_;
  if (!q.active() || q.isEmpty()) return {};
  const std::string campo = tabela_ == "cliente" ? "CDCLIENTE" : "CDFORNECEDOR";
  std::string codigos = CodigosSelecionados(q, campo, (simples ? grd_ : grdt_)->selectedBookmarks());
  // For customers, accepting without marking any row falls back to the current row. Suppliers get
  // an empty string in that case.
  if (codigos.empty() && tabela_ == "cliente") codigos = q.field(campo).asString();
  return codigos;
}

// Resets the reused dialog before each run, so it has to be called before executing it.
void TfrmLocalizarPessoa::preparar(bool multiplo, bool bonovo) {
  grd_->setMultiSelect(multiplo);
  grdt_->setMultiSelect(multiplo);
  // count comes first so that the subscript does not insert an empty entry for a table with no
  // callback.
  const bool temNovo = bonovo && novos().count(tabela_) && novos()[tabela_];
  btnNovo_->setVisible(temNovo);
  btnNovot_->setVisible(temNovo);
  // Runs the last simple search again so that a reopened dialog shows current data. The SQL is
  // copied before the query is closed and then set again.
  if (fqry_->active()) {
    const std::string sql = fqry_->sql();
    fqry_->close();
    fqry_->setSql(sql);
    fqry_->open();
  }
  atualizarOk();
  // Without this reset, codigoAtual would return the code created in an earlier run instead of the
  // row chosen now.
  fcodigo_ = 0;
}

// Returns 0 when the user cancels as well as when no row is available, so callers cannot tell the
// two apart.
std::int64_t TfrmLocalizarPessoa::Localizar(const std::string& tabela, bool bonovo) {
  TfrmLocalizarPessoa& f = instancia(tabela);
  f.preparar(false, bonovo);
  if (ui::view::executarDialogo(f) != QDialog::Accepted) return 0;
  return f.codigoAtual();
}

// As in Localizar, but with multiple selection on. An empty string covers both cancelling and
// having nothing to return.
std::string TfrmLocalizarPessoa::LocalizarMultiplos(const std::string& tabela, bool bonovo) {
  TfrmLocalizarPessoa& f = instancia(tabela);
  f.preparar(true, bonovo);
  if (ui::view::executarDialogo(f) != QDialog::Accepted) return {};
  return f.codigosSelecionados();
}

// Up and Down move the query's current row, so the user can step through results while the focus
// stays in a text field, since a line edit leaves these keys to its parent. With no rows they go
// to QDialog like other keys. F8 switches tabs for customers only.
void TfrmLocalizarPessoa::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F8 && tabela_ == "cliente") {
    paginas_->setCurrentIndex(paginas_->currentIndex() == 0 ? 1 : 0);
    return;
  }
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    db::Query& q = paginas_->currentIndex() == 0 ? *fqry_ : *fqryt_;
    if (q.active() && !q.isEmpty()) {
      if (event->key() == Qt::Key_Up) q.prior();
      else q.next();
      return;
    }
  }
  QDialog::keyPressEvent(event);
}

void TfrmLocalizarPessoa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (paginas_->currentIndex() == 0) {
    edtNome_->setFocus();
    // The dialog keeps its last search text, and selecting it lets the next typed letter replace
    // it.
    edtNome_->selectAll();
  } else if (tabela_ == "cliente") {
    edtNm_->setFocus();
  }
}

}  // namespace orvane::masterdata::view
