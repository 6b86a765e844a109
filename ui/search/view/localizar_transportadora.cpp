/*
 * Runs the modal searches for carriers and for carrier vouchers. The carrier dialog puts a quick
 * name list in front of the criteria page it takes from the family base. A change there sends a
 * statement to a runner off the screen thread, and the answer comes back queued and replaces the
 * rows of the model's list. A code created through the installed function wins over the current
 * row of either page. The voucher dialog remembers the carrier and status of the last call to
 * judge whether its kept result still fits. Both stop the base's parallel search before their
 * model is destroyed.
 */
#include "ui/search/view/localizar_transportadora.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QToolBar>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/text.h"
#include "persistence/model/main.h"
#include "persistence/orm/tabela.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/datasetlink.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/record/view/exportar.h"
#include "ui/record/view/frm.h"
#include "ui/search/view/localizar_cliente_p.h"

namespace orvane::ui::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using localizar_pessoa::botao;
using localizar_pessoa::coluna;
using localizar_pessoa::maiusculo;
using localizar_pessoa::opcao;

namespace {

// One function shared by all instances of the dialog, built on first use and empty until setNovo
// fills it. While it is empty, Localizar hides both "&Novo" buttons and novo() does nothing.
TfrmLocalizarTransportadora::Novo& novoInstalado() {
  static TfrmLocalizarTransportadora::Novo n;
  return n;
}

// 0 stands for "no carrier": a closed or empty list has no current row to read the code from.
std::int64_t codigoDe(db::Query& q) {
  return q.active() && !q.isEmpty() ? q.field("cdtransportadora").asInt64() : 0;
}

}  // namespace

// ---------------------------------------------------------------- carrier

TfrmLocalizarTransportadora::TfrmLocalizarTransportadora(QWidget* parent)
    : TfrmLocalizarTransportadora(std::make_unique<TLocalizarTransportadora>(persistence::session().confire()),
                                  parent) {}

// The base is initialised before modelo_, so it takes the reference while the parameter still owns
// the model. The move then changes the owner and not the address, which keeps that reference
// valid.
TfrmLocalizarTransportadora::TfrmLocalizarTransportadora(std::unique_ptr<TLocalizarTransportadora> modelo,
                                                         QWidget* parent)
    : TfrmLocalizarBase(*modelo, "Localizar Transportadora", parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarTransportadora");
  ckballrecords()->hide();
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName("pgc");
  // The base's criteria page leaves the dialog's layout to become a tab; the tab widget takes its
  // place.
  layout()->removeWidget(pagina());
  layout()->addWidget(paginas_);
  // Must run before the criteria page is added: it makes "Simples" tab 0, the index that
  // codigoAtual, keyPressEvent and showEvent test for.
  criarSimples();
  pagina()->setObjectName("tbsNormal");
  paginas_->addTab(pagina(), "Normal");
  // The base's button and grid get names of their own, as the quick page uses "btnok" and "grd"
  // for its pair.
  btnOk()->setObjectName("btnOkt");
  grd()->setObjectName("grdt");
  btnnovot_ = botao("btnnovot", "&Novo", pagina());
  rodape()->insertWidget(0, btnnovot_);
  connect(btnnovot_, &QPushButton::clicked, this, [this] { acao(this, [this] { novo(); }); });

  // "Normal": the criteria in their order.
  AdicionarTexto("N&ome", "edtNmtransportadora");
  AdicionarTexto("&Rz Social", "edtRzSocial");
  AdicionarTexto(QString::fromUtf8("&Endereço"), "edtDsEndereco");
  AdicionarTexto("&Bairro", "edtNmBairro");
  AdicionarTexto("Fone", "edtnufone1")->setInputMask(localizar_pessoa::mascara("(99)9999-9999;1;_"));
  AdicionarLookup("Status", "cdsttransportadora", "nmsttransportadora");
  AdicionarLookup(QString::fromUtf8("Município"), "cdmunicipio", "nmmunicipio");
  AdicionarLookup("&UF", "cduf", "nmuf");
  auto* tp = new QComboBox(this);
  tp->setObjectName("cbxTpPessoa");
  tp->addItems({QString(), QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")});
  auto* lblTp = new QLabel("&Pessoa", this);
  lblTp->setBuddy(tp);
  auto* doc = new QLineEdit(this);
  doc->setObjectName("edtnucnpjcpf");
  auto* lblDoc = new QLabel("CPF", this);
  lblDoc->setObjectName("lblnucnpjcpf");
  lblDoc->setBuddy(doc);
  lblDoc->hide();
  doc->hide();
  // Read once, before anything is added: the count is the index of the first free row, and all
  // four widgets must land on that same row.
  const int linha = painelCriterios()->rowCount();
  painelCriterios()->addWidget(lblTp, linha, 0);
  painelCriterios()->addWidget(tp, linha, 1);
  painelCriterios()->addWidget(lblDoc, linha, 2);
  painelCriterios()->addWidget(doc, linha, 3);
  ObservarControle(tp);
  ObservarControle(doc);
  // The index follows the items above: 0 is blank and hides the document, 1 asks for a CPF, 2 for
  // a CNPJ. Choosing "Jurídica" (2) thus shows the edit with the CNPJ label and mask.
  connect(tp, &QComboBox::currentIndexChanged, this, [lblDoc, doc](int i) {
    lblDoc->setVisible(i > 0);
    doc->setVisible(i > 0);
    lblDoc->setText(i == 2 ? "CNPJ" : "CPF");
    doc->setInputMask(localizar_pessoa::mascara(i == 2 ? "99.999.999/9999-99;1;_" : "999.999.999-99;1;_"));
  });
  DefinirColunas({coluna("CDTRANSPORTADORA", "Código"), coluna("NMTRANSPORTADORA", "Nome"),
                  coluna("RZSOCIAL", "Razão Social"), coluna("DSENDERECO", "Endereço"), coluna("DSNUMERO", "Nº"),
                  coluna("NMBAIRRO", "Bairro"), coluna("NMMUNICIPIO", "Município"), coluna("SGUF", "UF"),
                  coluna("NUCEP", "CEP"), coluna("TPPESSOA", "Tp Pessoa"), coluna("NMSTTRANSPORTADORA", "Status"),
                  coluna("NUCOR", "Cor", false)});
  grd()->setRowStyle(&EstiloLinha);
  // The pointer stays null without a main data module, a session or the table. The focus filter
  // and the clean-up in Localizar test it and then leave the municipalities alone.
  if (persistence::hasDtmmain() && persistence::hasSession() &&
      persistence::session().tabelas().indiceNome("municipio") >= 0)
    municipios_ = &persistence::dtmmain().RetornarDataSourceTabela("municipio");
  // Leaving "UF" is what narrows the municipalities; see eventFilter.
  if (auto* uf = findChild<QComboBox*>("cbxcduf")) uf->installEventFilter(this);
  paginas_->setCurrentIndex(0);
}

TfrmLocalizarTransportadora::~TfrmLocalizarTransportadora() {
  // No answer comes any more, and the list lets its cursor on the requeries' connection go first.
  if (requery_) {
    // The runner stops first, so that the steps below do not compete with a query still running.
    requery_->Parar();
    modelo_->simples().close();
    // This callback captures the form and looks at requery_, so it is taken off the list before
    // the runner goes.
    modelo_->listaParalela().podeBuscar = nullptr;
    requery_.reset();
  }
  PararParalelo();
  // Members are destroyed before QWidget deletes its children. Left to that, the quick grid would
  // outlive the list inside modelo_ that it was built on, so the pages are deleted here while the
  // model still exists.
  delete paginas_;
}

// Builds the quick page and connects its controls. The default options are checked before the
// connections are made, and nothing is queried here: the first statement goes out with a change of
// the name or an option.
void TfrmLocalizarTransportadora::criarSimples() {
  auto* simples = new QWidget(paginas_);
  simples->setObjectName("tbsSimples");
  auto* ls = new QVBoxLayout(simples);
  auto* topo = new QHBoxLayout;
  auto* lbl = new QLabel("&Nome", simples);
  edtNome_ = maiusculo("edtNome", simples);
  lbl->setBuddy(edtNome_);
  topo->addWidget(lbl);
  topo->addWidget(edtNome_, 1);
  auto* opcoes = new QButtonGroup(simples);
  inicio_ = opcao(opcoes, "rdgopcoes0", "&Início do campo", simples);
  QRadioButton* qualquer = opcao(opcoes, "rdgopcoes1", "&Qualquer parte do campo", simples);
  qualquer->setChecked(true);
  topo->addWidget(inicio_);
  topo->addWidget(qualquer);
  auto* colunaBusca = new QButtonGroup(simples);
  QRadioButton* fantasia = opcao(colunaBusca, "rdgnmpesquisa0", "Nome Fantasia", simples);
  razaoSocial_ = opcao(colunaBusca, "rdgnmpesquisa1", "Razao Social", simples);
  fantasia->setChecked(true);
  topo->addWidget(fantasia);
  topo->addWidget(razaoSocial_);
  ls->addLayout(topo);
  grdSimples_ = new widgets::DataGrid(modelo_->simples(), simples);
  grdSimples_->setObjectName("grd");
  grdSimples_->setReadOnly(true);
  grdSimples_->setGroupBoxVisible(false);
  grdSimples_->setInteraction(persistence::hasSession() ? &persistence::session().interaction() : nullptr);
  grdSimples_->setRowStyle(&EstiloLinha);
  LigarExportacao(*grdSimples_);
  barraSimples_ = new QToolBar(simples);
  barraSimples_->setObjectName("barsimples");
  QAction* filtro = barraSimples_->addAction("Filtro");
  filtro->setObjectName("actfiltrosimples");
  filtro->setCheckable(true);
  QAction* agrupar = barraSimples_->addAction("Agrupar");
  agrupar->setObjectName("actagruparsimples");
  agrupar->setCheckable(true);
  QAction* excel = barraSimples_->addAction("Excel");
  excel->setObjectName("actexcelsimples");
  connect(filtro, &QAction::toggled, this, [this](bool on) { grdSimples_->setFilterRowVisible(on); });
  connect(agrupar, &QAction::toggled, this, [this](bool on) { grdSimples_->setGroupBoxVisible(on); });
  connect(excel, &QAction::triggered, this, [this] { acao(this, [this] { ExportarGradeExcel(*grdSimples_); }); });
  ls->addWidget(barraSimples_);
  ls->addWidget(grdSimples_, 1);
  ls->addWidget(Navegador(*grdSimples_, simples, "navsimples"));
  auto* bs = new QHBoxLayout;
  btnnovo_ = botao("btnnovo", "&Novo", simples);
  btnok_ = botao("btnok", "&Ok", simples);
  auto* cancelar = botao("btncancelar", "&Cancelar", simples);
  btnok_->setDefault(true);
  // Off until there is a row to choose; mostrarSimples and Localizar set it again from the state
  // of the list.
  btnok_->setEnabled(false);
  bs->addWidget(btnnovo_);
  bs->addStretch(1);
  bs->addWidget(btnok_);
  bs->addWidget(cancelar);
  ls->addLayout(bs);
  paginas_->addTab(simples, "Simples");
  connect(btnok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnnovo_, &QPushButton::clicked, this, [this] { acao(this, [this] { novo(); }); });
  // Activating a row obeys the same condition as the button, so it cannot accept the dialog while
  // "&Ok" is off.
  connect(grdSimples_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark) {
    if (btnok_->isEnabled()) accept();
  });
  // The edit rewrites a lower-case keystroke in upper case at once: that
  // rewrite is the change that searches, so each keystroke sends one statement.
  connect(edtNome_, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Typing "a" after "SIL" first gives "SILa", which differs from its upper case and is skipped;
    // the rewritten "SILA" passes. An emptied name or one of digits alone equals its upper case,
    // so it passes too.
    if (t == t.toUpper()) acao(this, [this] { requerySimples(); });
  });
  // idClicked answers clicks and not setChecked, so checking an option from code starts no query.
  connect(opcoes, &QButtonGroup::idClicked, this, [this] {
    acao(this, [this] {
      // The filter is dropped before the requery because, with an empty name, requerySimples
      // returns early and the rows it keeps are then shown without it.
      if (inicio_->isChecked()) modelo_->simples().setFiltered(false);
      requerySimples();
      edtNome_->setFocus();
    });
  });
  connect(colunaBusca, &QButtonGroup::idClicked, this, [this] {
    acao(this, [this] {
      // The chosen column serves twice: SqlSimples builds the statement with it, and
      // mostrarSimples compares it with the column the grid was last set up for.
      fnmpesquisa_ = razaoSocial_->isChecked() ? "rzsocial" : "nmtransportadora";
      requerySimples();
    });
  });
}

void TfrmLocalizarTransportadora::LocalizarSimples() {
  requerySimples();
  AguardarSimples();
}

void TfrmLocalizarTransportadora::requerySimples() {
  const std::string sql = TLocalizarTransportadora::SqlSimples(fnmpesquisa_, edtNome_->text().toUpper().toStdString(),
                                                               !inicio_->isChecked());
  if (sql.empty()) return;  // prefix and no name: the list keeps its rows
  // The runner is created by the first statement and works from the settings of the session's
  // connection. Its answers are posted to this object as queued calls, so the callbacks below
  // touch the widgets on the form's own thread.
  if (!requery_) {
    requery_ = std::make_unique<TConsultaParalela>(
        persistence::session().confire().settings(),
        [this](std::function<void()> tarefa) { QMetaObject::invokeMethod(this, std::move(tarefa), Qt::QueuedConnection); });
    // Later pages come from the requeries' connection, only while it runs nothing else.
    modelo_->listaParalela().podeBuscar = [this] { return !requery_ || !requery_->Ocupada(); };
  }
  const db::Query& lista = modelo_->simples();
  // An on-demand list passes its rowset size and another passes -1. The value is captured with the
  // request, so that Adotar receives the same number the query was run with, even if the list's
  // mode changes in between.
  const int linhas = lista.fetchMode() == db::FetchMode::OnDemand ? lista.rowsetSize() : -1;
  requery_->Consultar(
      sql, linhas,
      [this, linhas](TConsultaParalela::Rows rows) {
        // Marked before the rows are shown: AguardarSimples can then finish even when showing them
        // fails.
        respondida_ = requery_->Ultima();
        acao(this, [&] { mostrarSimples(std::move(rows), linhas); });
      },
      [this](std::exception_ptr erro) {
        respondida_ = requery_->Ultima();
        // As a failed open leaves it: the list closed, "&Ok" off.
        if (TConsultaParalela::Rows antiga = modelo_->listaParalela().Soltar()) requery_->Descartar(std::move(antiga));
        btnok_->setEnabled(false);
        // The failure arrives as a stored exception; rethrowing it inside acao lets it take the
        // same path as an error raised by a form action.
        acao(this, [&] { std::rethrow_exception(erro); });
      });
}

// Shows an answer: the list takes over the new rows, the cursor goes to the first one, and "&Ok"
// follows whether there is a row. Rows the list held before go back to the runner, and on the
// first answer there may be none.
void TfrmLocalizarTransportadora::mostrarSimples(TConsultaParalela::Rows rows, int linhas) {
  if (TConsultaParalela::Rows antiga = modelo_->listaParalela().Adotar(std::move(rows), linhas))
    requery_->Descartar(std::move(antiga));
  // Counts the answers that brought rows to the list; a failed query does not pass here.
  ++respostas_;
  db::Query& q = modelo_->simples();
  q.first();
  // The columns are set up again when the searched column differs from the one they were made for,
  // and not on each keystroke. colunasSimples_ starts empty, so the first answer always builds
  // them.
  if (colunasSimples_ != fnmpesquisa_) {
    colunasSimples_ = fnmpesquisa_;
    const bool rz = fnmpesquisa_ == "rzsocial";
    grdSimples_->setColumns({coluna("CDTRANSPORTADORA", "Código"),
                             coluna(rz ? "RZSOCIAL" : "NMTRANSPORTADORA", rz ? "Razao Social" : "Transportadora"),
                             coluna("NUFONE1", "Telefone"), coluna("NUCOR", "Cor", false)});
  }
  btnok_->setEnabled(q.active() && !q.isEmpty());
  widgets::DatasetLink::checkAll();
}

// The target number is fixed on entry, while the loop goes on handling events, keystrokes
// included. If it waits for 7 and a keystroke starts 8, the answer to 8 sets respondida_ to 8 and
// ends the wait. After 60 seconds it returns even without an answer, so a return does not prove
// that the list is fresh.
void TfrmLocalizarTransportadora::AguardarSimples() {
  if (!requery_) return;
  const std::uint64_t esperada = requery_->Ultima();
  QElapsedTimer relogio;
  relogio.start();
  while (respondida_ < esperada && relogio.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
}

// Replaces whatever was installed before. An empty function takes "&Novo" away from the next call
// of Localizar.
void TfrmLocalizarTransportadora::setNovo(Novo novo) { novoInstalado() = std::move(novo); }

// A code of 0 from the installed function means nothing was created, and the dialog stays open.
// Another code is kept in fcodigo_ and closes the dialog as accepted, so Localizar returns it.
void TfrmLocalizarTransportadora::novo() {
  if (!novoInstalado()) return;
  const std::int64_t codigo = novoInstalado()();
  if (codigo == 0) return;
  fcodigo_ = codigo;
  accept();
}

// The created carrier comes first, because it need not be in the list on screen; otherwise the
// current row of the page shown decides.
std::int64_t TfrmLocalizarTransportadora::codigoAtual() {
  if (fcodigo_ != 0) return fcodigo_;
  return codigoDe(paginas_->currentIndex() == 0 ? modelo_->simples() : modelo_->query());
}

std::int64_t TfrmLocalizarTransportadora::Localizar(bool bonovo) {
  // Cleared on entry: a carrier created in an earlier call would otherwise be returned in place of
  // the row chosen now.
  fcodigo_ = 0;
  const bool temNovo = bonovo && static_cast<bool>(novoInstalado());
  btnnovo_->setVisible(temNovo);
  btnnovot_->setVisible(temNovo);
  // The list shows the carriers added since the last call.
  modelo_->AtualizarSimples();
  btnok_->setEnabled(modelo_->simples().active() && !modelo_->simples().isEmpty());
  const int r = ExecutarModal();
  // Sound form: the shared municipality list is left unfiltered, as every
  // other screen expects it.
  if (municipios_) municipios_->setFiltered(false);
  return r == QDialog::Accepted ? codigoAtual() : 0;
}

// The edits are found by the object names given in the constructor, and a name that matches
// nothing reads as an empty criterion. Renaming a control there without changing it here would
// silently drop its filter.
void TfrmLocalizarTransportadora::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(nome);
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  TLocalizarTransportadora::Textos& t = modelo_->textos;
  t.nmtransportadora = texto("edtNmtransportadora");
  t.rzsocial = texto("edtRzSocial");
  t.dsendereco = texto("edtDsEndereco");
  t.nmbairro = texto("edtNmBairro");
  t.fone = localizar_pessoa::textoMascarado(findChild<QLineEdit*>("edtnufone1"));
  const auto* tp = findChild<QComboBox*>("cbxTpPessoa");
  t.tppessoa = tp ? tp->currentText().toStdString() : std::string();
  // Without a person type the document edit is hidden, so a number left in it must not narrow the
  // search.
  t.documento = t.tppessoa.empty() ? std::string()
                                   : localizar_pessoa::textoMascarado(findChild<QLineEdit*>("edtnucnpjcpf"));
}

// When the focus leaves "UF", the shared municipality list is filtered first and the combo
// refilled from it afterwards; the other order would offer the old municipalities. A blank "UF" is
// passed on as 0. The event then continues to the base.
bool TfrmLocalizarTransportadora::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && watched->objectName() == "cbxcduf" && municipios_) {
    acao(this, [this] {
      auto* uf = findChild<QComboBox*>("cbxcduf");
      persistence::Tdtmmain::Municipio_Filtro_(uf ? uf->currentData().toLongLong() : 0, *municipios_);
      if (auto* m = findChild<QComboBox*>("cbxcdmunicipio")) PreencherLookup(m);
    });
  }
  return TfrmLocalizarBase::eventFilter(watched, event);
}

// The colour comes as text and is used when it consists of digits alone; a blank, "-1" or "12a"
// leaves the default style. "255" gives bold and struck out, "16711680" (0xFF0000) bold only, and
// other numbers just the colour.
widgets::RowStyle TfrmLocalizarTransportadora::EstiloLinha(const db::Dataset& row) {
  widgets::RowStyle s;
  if (!row.active() || !row.hasField("nucor")) return s;
  const std::string texto = core::trimBlanks(row.field("nucor").asString());
  if (texto.empty() || texto.find_first_not_of("0123456789") != std::string::npos) return s;
  const std::int64_t cor = core::parseInt64(texto);
  s.color = static_cast<unsigned>(cor);
  s.bold = cor == 255 || cor == 0xFF0000;
  s.strikeOut = cor == 255;
  return s;
}

// On the quick page an arrow moves the list itself and goes no further, even when there are no
// rows. On the criteria page it is left to the base.
void TfrmLocalizarTransportadora::keyPressEvent(QKeyEvent* event) {
  const bool seta = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
  if (seta && paginas_->currentIndex() == 0) {
    db::Query& q = modelo_->simples();
    if (q.active() && !q.isEmpty()) {
      if (event->key() == Qt::Key_Up)
        q.prior();
      else
        q.next();
      widgets::DatasetLink::checkAll();
    }
    return;
  }
  TfrmLocalizarBase::keyPressEvent(event);
}

void TfrmLocalizarTransportadora::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (paginas_->currentIndex() == 0) {
    // The name of an earlier call may still be there; selecting it lets the first keystroke
    // replace it.
    edtNome_->selectAll();
    edtNome_->setFocus();
  } else if (auto* e = findChild<QLineEdit*>("edtNmtransportadora")) {
    e->setFocus();
  }
}

std::int64_t LocalizarTransportadora(bool bonovo) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarTransportadora>().Localizar(bonovo);
}

// ---------------------------------------------------------------- carrier voucher

TfrmLocalizarTransportadoraVale::TfrmLocalizarTransportadoraVale(QWidget* parent)
    : TfrmLocalizarTransportadoraVale(
          std::make_unique<TLocalizarTransportadoraVale>(persistence::session().confire()), parent) {}

// As in the carrier dialog, the base receives its reference to the model before the move changes
// the owner.
TfrmLocalizarTransportadoraVale::TfrmLocalizarTransportadoraVale(std::unique_ptr<TLocalizarTransportadoraVale> modelo,
                                                                 QWidget* parent)
    : TfrmLocalizarBase(*modelo, "Localizar Vale para Transportadora", parent), modelo_(std::move(modelo)) {
  setObjectName("frmLocalizarTransportadoraVale");
  actlimparcriterio()->setToolTip(QString::fromUtf8("Liimpar Critério"));  // this search's own hint
  setWindowState(windowState() | Qt::WindowMaximized);
  ckballrecords()->hide();
  setContarEnter(true);
  // A default button would be pressed by the first Enter, which here has to start the search.
  btnOk()->setDefault(false);
  btnOk()->setAutoDefault(false);
  // The vouchers answer as the history is typed, off the screen thread (a
  // newer keystroke breaks off an older search); an emptied history leaves the
  // rows as they are.
  QLineEdit* historico = AdicionarTexto(QString::fromUtf8("Histórico"), "edtdshistorico");
  // textEdited reports what the user types and not a text set from code, so filling or clearing
  // the edit from the program starts no search.
  connect(historico, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (!t.trimmed().isEmpty()) LocalizarParalelo();
  });
  AdicionarCodigo("Transportadora", "transportadora");
  AdicionarLookup("Tipo", "cdtptransportadoravale", "nmtptransportadoravale", {}, {}, true);
  AdicionarLookup("Status", "cdsttransportadoravale", "nmsttransportadoravale");
  AdicionarPeriodo(QString::fromUtf8("Emissão"), "dtemissao", {}, "dtEmissao");
  AdicionarPeriodo("Baixa", "dtbaixa");
  AdicionarFaixaValor("Valor", "vlvalor");
  // Footer and group footers: the count of vouchers under the code, the sums
  // of value, balance and settled value in money format.
  auto soma = [](widgets::Column c, bool focavel) {
    c.mask = "R$ ,0.00;-R$ ,0.00";
    c.footer = widgets::Summary::Sum;
    c.groupFooter = widgets::Summary::Sum;
    c.focusable = focavel;
    return c;
  };
  widgets::Column codigo = coluna("CDTRANSPORTADORAVALE", "Código");
  codigo.groupFooter = widgets::Summary::Count;
  widgets::Column status = coluna("NMSTTRANSPORTADORAVALE", "Status");
  status.focusable = false;
  DefinirColunas({codigo, coluna("DTEMISSAO", "Emissão"),
                  coluna("DTBAIXA", "Baixa"), coluna("CDTRANSPORTADORA", "Cod Transportadora"),
                  coluna("NMTRANSPORTADORA", "Cliente"), coluna("DSHISTORICO", "Histórico"),
                  coluna("NMTPTRANSPORTADORAVALE", "Tipo"), soma(coluna("VLVALOR", "Valor"), true),
                  soma(coluna("VLSALDO", "Saldo"), false), soma(coluna("VLBAIXA", "Baixa", true, "VLBAIXA"), false),
                  status, coluna("NUCOR", "Cor", false)});
  grd()->setFooterVisible(true);
  grd()->setGroupFootersVisible(true);
  grd()->setRowStyle(&TControllerLocalizar::tbvCustomDrawCell);
  if (QAction* limpar = findChild<QAction*>("actlimparcriterio"))
    limpar->setToolTip(QString::fromUtf8("Limpar Critério"));
}

// A search still running must end before modelo_, which it works with, is destroyed after this
// body.
TfrmLocalizarTransportadoraVale::~TfrmLocalizarTransportadoraVale() { PararParalelo(); }

// With a result open for carrier "12", a call for "15" closes it, a second call for "12" with the
// same status keeps it, and a call with neither argument keeps it too. A status given must be a
// decimal code, as std::stoll throws on other text.
std::int64_t TfrmLocalizarTransportadoraVale::Localizar(const std::string& cdtransportadora,
                                                        const std::string& cdsttransportadoravale) {
  // The result kept from a call for another carrier or status is not this
  // caller's to choose from: it is put away, and "&Ok" waits for a new search.
  if ((!cdtransportadora.empty() || !cdsttransportadoravale.empty()) &&
      (cdtransportadora != transportadoraFixa_ || cdsttransportadoravale != statusFixo_) && modelo_->query().active())
    modelo_->query().close();
  transportadoraFixa_ = cdtransportadora;
  statusFixo_ = cdsttransportadoravale;
  if (auto* e = findChild<QLineEdit*>("edtcdtransportadora")) {
    // A carrier not given leaves the text of the earlier call in place and merely enables the
    // edit.
    if (!cdtransportadora.empty()) e->setText(QString::fromStdString(cdtransportadora));
    e->setEnabled(cdtransportadora.empty());
  }
  if (auto* c = findChild<QComboBox*>("cbxcdsttransportadoravale")) {
    if (!cdsttransportadoravale.empty()) {
      // The code is wrapped as a qlonglong so that it is compared with the combo's data as a
      // number and not as text.
      const int i = c->findData(QVariant::fromValue<qlonglong>(std::stoll(cdsttransportadoravale)));
      if (i >= 0) c->setCurrentIndex(i);
    }
    c->setEnabled(cdsttransportadoravale.empty());
  }
  return Executar();
}

// Copies the two typed criteria, trimmed and in upper case; the lookups, periods and value range
// are not read here.
void TfrmLocalizarTransportadoraVale::LerCriterios() {
  auto texto = [this](const char* nome) {
    const auto* e = findChild<QLineEdit*>(nome);
    return e ? e->text().trimmed().toUpper().toStdString() : std::string();
  };
  modelo_->textos.dshistorico = texto("edtdshistorico");
  modelo_->textos.cdtransportadora = texto("edtcdtransportadora");
}

std::int64_t LocalizarTransportadoraVale(const std::string& cdtransportadora,
                                         const std::string& cdsttransportadoravale) {
  return TfrmLocalizarBase::Instancia<TfrmLocalizarTransportadoraVale>().Localizar(cdtransportadora,
                                                                                   cdsttransportadoravale);
}

}  // namespace orvane::ui::view
