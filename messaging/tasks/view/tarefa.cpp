/*
 * Builds and runs the form for one task, shown as a tab of the caller's page control. AbrirTarefa
 * makes the tab, the form and a marker object that records the task as open, then abrir has the
 * controller load the task and builds widgets over its datasets. The contact box, the contact
 * labels and the realized-action memo are not bound to fields, so methods here copy their values
 * by hand: carregarContatos and atualizar fill them, escolherContato and the closing actions read
 * them. OK, Resolvido and Cancelar end in fechar, which removes the tab and the marker and leaves
 * the form to be deleted later.
 */
#include "messaging/tasks/view/tarefa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/tasks/controller/tarefa.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/novo_tabela.h"
#include "ui/record/view/frm.h"
#include "ui/record/view/record_form_window.h"
#include "ui/search/view/localizar_cliente.h"

namespace orvane::messaging::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

// The employee and sector come from the application session, which may not exist; both then keep
// the defaults of the struct, and just the user code is filled.
TControllerTarefa::Usuario usuarioDaSessao() {
  TControllerTarefa::Usuario u;
  u.cdusuario = session().cdusuario();
  if (const app::TSessao* s = app::TSessao::instance()) {
    u.cdfuncionario = s->usuario.funcionario.cdfuncionario;
    u.cdsetor = s->usuario.funcionario.cdsetor;
  }
  return u;
}

// Null and blank-only fields both come back as an empty string, so callers test for "no value"
// with empty() alone and never pass blanks to parseInt64.
std::string texto(const db::Dataset& d, const char* campo) {
  const db::Field f = d.field(campo);
  return f.isNull() ? std::string() : core::trimBlanks(f.asString());
}

// Task 42 gives "Tarefa42". AbrirTarefa puts this name on the tab page and on the marker, and
// looks for it to find an open task; the title the user sees is a separate text with a blank in
// it.
QString nomeDaAba(std::int32_t cd) { return QStringLiteral("Tarefa%1").arg(cd); }

}  // namespace

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. It is null until a first form is created.
Tfrmdlgtarefa*& Tfrmdlgtarefa::ultimo() {
  static Tfrmdlgtarefa* f = nullptr;
  return f;
}

// Only the controller is created here, on the session's connection. The form has no widgets until
// abrir runs, so methods that touch the boxes, labels or pages must not be called before it.
Tfrmdlgtarefa::Tfrmdlgtarefa(QTabWidget* pgctarefa, QObject* dono, QWidget* parent)
    : QWidget(parent), pgctarefa_(pgctarefa), dono_(dono) {
  setObjectName(QStringLiteral("frmdlgtarefa"));
  ctl_ = std::make_unique<TControllerTarefa>(session().confire(), usuarioDaSessao());
  ultimo() = this;
}

Tfrmdlgtarefa::~Tfrmdlgtarefa() {
  // Only the newest form clears the pointer. With A opened and then B, closing A leaves B in
  // place; closing B leaves null and does not go back to A.
  if (ultimo() == this) ultimo() = nullptr;
  // The marker is a child of the owner object, not of this form, so Qt would not delete it along
  // with the form. After fechar the pointer is null and this delete does nothing.
  delete marca_;
}

// Finds the action by the object name novaAcao gave it, and yields null for an unknown name or
// before abrir has created the actions.
QAction* Tfrmdlgtarefa::acao(const char* nome) const { return findChild<QAction*>(QString::fromLatin1(nome)); }

// The action is a child of the form and dies with it. Its object name is what acao() searches for,
// so renaming one here means changing the callers of acao() too.
QAction* Tfrmdlgtarefa::novaAcao(const char* nome, const char* textoAcao, const std::function<void()>& fazer) {
  auto* a = new QAction(QString::fromUtf8(textoAcao), this);
  a->setObjectName(QString::fromLatin1(nome));
  registrarAcao(this, a);  // the usage log comes before the action
  // Qt runs slots in the order they were connected, so this connect has to stay after
  // registrarAcao. The function is captured by value because the caller's temporary is gone by the
  // time of a click. The ui::view:: prefix is needed: the member acao would otherwise hide the
  // free function.
  connect(a, &QAction::triggered, this, [this, fazer] { ui::view::acao(this, fazer); });
  return a;
}

// Loads the task and builds the whole form; meant to run once per form, since it installs the
// layout and adds the actions and pages. The five codes are handed to the controller as defaults.
// Loading comes first because the widgets are built over the datasets and the read-only state is
// asked of the controller.
void Tfrmdlgtarefa::abrir(std::int32_t cdtarefa, const std::string& cdcliente, const std::string& cditcontcliente,
                          const std::string& cdtptarefa, const std::string& cdtptarefa1, const std::string& cdlista) {
  TControllerTarefa::Padroes p{cdcliente, cditcontcliente, cdtptarefa, cdtptarefa1, cdlista};
  ctl_->Abrir(cdtarefa, p);
  db::Query& t = ctl_->tarefa();
  auto* raiz = new QVBoxLayout(this);
  auto* tb = new QToolBar(this);
  tb->setObjectName(QStringLiteral("tlbtarefa"));
  tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tb->addAction(novaAcao("actok", "&OK", [this] { actOkExecute(); }));
  tb->addAction(novaAcao("actcancelar1", "&Cancelar", [this] { actCancelarExecute(); }));
  tb->addSeparator();
  tb->addAction(novaAcao("actnovo", "Nova tarefa", [this] { actNovoExecute(); }));
  tb->addAction(novaAcao("actcopiar", "Copiar Tarefa", [this] { actCopiarExecute(); }));
  tb->addAction(novaAcao("actenviaremail", "Enviar Email", [this] { actEnviarEmailExecute(); }));
  QAction* resolvido = novaAcao("actresolvido", "Resolvido", [this] { actResolvidoExecute(); });
  resolvido->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
  tb->addAction(resolvido);
  tb->addAction(novaAcao("actarquivo", "Arquivo(s)", [this] {
    ui::view::Tfrmdlgarquivo::Executar("tarefa", std::to_string(ctl_->cdtarefa()), "arquivo");
  }));
  raiz->addWidget(tb);

  // The header.
  auto* cab = new QGridLayout;
  int linha = 0;
  // Puts a label in column col and its editor in the next one, on the current row. It does not
  // advance linha, so two calls with columns 0 and 2 share a row until the explicit ++linha.
  auto par = [&](int col, const char* rotulo, QWidget* w, int largura = 1) {
    cab->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, col);
    cab->addWidget(w, linha, col + 1, 1, largura);
  };
  // Asked once, after the load; the fields it blocks are disabled at the end of the building, when
  // they all exist.
  const bool leitura = ctl_->somenteLeitura();
  par(0, "Status", lookup(t, "cdsttarefa", "sttarefa", this));
  auto* cliente = new QHBoxLayout;
  cliente->addWidget(lookup(t, "cdcliente", "cliente", this), 1);
  auto* btncliente = new QPushButton(QStringLiteral("..."), this);
  btncliente->setObjectName(QStringLiteral("btncliente"));
  cliente->addWidget(btncliente);
  cab->addWidget(new QLabel(QStringLiteral("Cliente"), this), linha, 2);
  cab->addLayout(cliente, linha, 3);
  ++linha;
  // Filled by carregarContatos with the contacts of the task's customer, and not bound to the
  // field: a choice reaches the dataset through escolherContato.
  cbxcontato_ = new QComboBox(this);
  cbxcontato_->setObjectName(QStringLiteral("cbxcditcontcliente"));
  widgets::installFocusColors(cbxcontato_);
  auto* contato = new QHBoxLayout;
  contato->addWidget(cbxcontato_, 1);
  auto* btncontato = new QPushButton(QStringLiteral("+"), this);
  btncontato->setObjectName(QStringLiteral("btncontato"));
  contato->addWidget(btncontato);
  cab->addWidget(new QLabel(QStringLiteral("Solicitante"), this), linha, 0);
  cab->addLayout(contato, linha, 1);
  lblfones_ = new QLabel(this);
  lblfones_->setObjectName(QStringLiteral("lblfones"));
  cab->addWidget(lblfones_, linha, 2);
  lblcontato_ = new QLabel(this);
  lblcontato_->setObjectName(QStringLiteral("lblcontato"));
  cab->addWidget(lblcontato_, linha, 3);
  ++linha;
  // A type box with the button that adds a type.
  auto comNovo = [&](int col, const char* rotulo, const char* tabela, const char* botao, const char* exibe) {
    // The table name yields the other names: "tptarefa" gives the field "cdtptarefa" and the
    // button "btntptarefa". The button is returned so that a read-only task can disable it.
    auto* h = new QHBoxLayout;
    h->addWidget(lookup(t, (std::string("cd") + tabela).c_str(), tabela, this), 1);
    auto* b = new QPushButton(QString::fromUtf8(botao), this);
    b->setObjectName(QStringLiteral("btn") + QString::fromLatin1(tabela));
    h->addWidget(b);
    cab->addWidget(new QLabel(QString::fromUtf8(rotulo), this), linha, col);
    cab->addLayout(h, linha, col + 1);
    // The click comes after abrir has returned, so the lambda owns copies of both strings and
    // captures no local by reference.
    connect(b, &QPushButton::clicked, this, [this, tabela = std::string(tabela), exibe = std::string(exibe)] {
      ui::view::acao(this, [&] { novoTipo(tabela, exibe); });
    });
    return b;
  };
  QPushButton* btntipo = comNovo(0, "Tipo", "tptarefa", "+", "Tipo Tarefa");
  QPushButton* btntipo1 = comNovo(2, "Tipo 1", "tptarefa1", "&Inserir", "Tipo 1 Tarefa");
  ++linha;
  par(0, "Lista", lookup(t, "cdlista", "lista", this));
  par(2, "Prioridade", lookup(t, "cdprioridade", "prioridade", this));
  ++linha;
  QWidget* duracao = campo(t, "hrduracao", this);
  // Disabled for every task, which is why this field is not in the list of fields that a read-only
  // task disables further down.
  duracao->setEnabled(false);
  par(0, "Duração", duracao);
  auto* termino = new QHBoxLayout;
  termino->addWidget(dataEdit(t, "dttermino", this));
  termino->addWidget(campo(t, "hrtermino", this));
  cab->addWidget(new QLabel(QStringLiteral("Término"), this), linha, 2);
  cab->addLayout(termino, linha, 3);
  raiz->addLayout(cab);

  // The pages.
  pgc_ = new QTabWidget(this);
  // The order of the addTab calls below matters: atualizar reaches the pages by position, with 1
  // for Diagnóstico, 2 for Ação, 3 for Lista Verificação and 4 for Acompanhamento. A page inserted
  // before these shifts the numbers there.
  pgc_->setObjectName(QStringLiteral("pgctarefa"));
  {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    l->addWidget(memo(t, "nmtarefa", p), 2);
    // Always built, then shown or hidden by atualizar as the controller decides. The check box is
    // read when OK is pressed and saves nothing by itself.
    grpacompanhamento_ = new QGroupBox(QStringLiteral("Acompanhamento"), p);
    grpacompanhamento_->setObjectName(QStringLiteral("grpacompanhamento"));
    auto* gl = new QVBoxLayout(grpacompanhamento_);
    memacompanhamento_ = new QTextEdit(grpacompanhamento_);
    memacompanhamento_->setReadOnly(true);
    gl->addWidget(memacompanhamento_);
    ckbresolvido_ = new QCheckBox(QStringLiteral("Resolvido"), grpacompanhamento_);
    ckbresolvido_->setObjectName(QStringLiteral("ckbresolvido"));
    gl->addWidget(ckbresolvido_);
    l->addWidget(grpacompanhamento_, 1);
    auto* grpacao = new QGroupBox(QStringLiteral("Ação Realizada"), p);
    auto* al = new QVBoxLayout(grpacao);
    // Free text with no field behind it: actOkExecute and actResolvidoExecute pass it to the
    // controller. Rich text is refused so that pasted formatting does not get in.
    memacao_ = new QTextEdit(grpacao);
    memacao_->setObjectName(QStringLiteral("memacao"));
    memacao_->setAcceptRichText(false);
    widgets::installFocusColors(memacao_);
    al->addWidget(memacao_);
    l->addWidget(grpacao, 1);
    pgc_->addTab(p, QStringLiteral("Tarefa"));
  }
  {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    l->addWidget(memo(t, "dsobservacao", p));
    pgc_->addTab(p, QStringLiteral("Diagnóstico"));
  }
  // Makes a page with a navigator above a grid over the given dataset. The pages built with
  // somente false, the checklist and the follow-up, are the ones whose pending edits
  // actCancelarExecute has to drop.
  auto grade = [&](db::Dataset& d, const char* nome, std::vector<widgets::Column> colunas, bool somente) {
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* g = new widgets::DataGrid(d, p);
    g->setObjectName(QString::fromLatin1(nome));
    g->setInteraction(&session().interaction());
    g->setColumns(std::move(colunas));
    g->setReadOnly(somente);
    g->setFooterVisible(true);
    l->addWidget(ui::view::Navegador(*g, p, QStringLiteral("tlb") + QString::fromLatin1(nome)));
    l->addWidget(g, 1);
    return p;
  };
  pgc_->addTab(grade(ctl_->acoes(), "grdacao",
                     {coluna("dtemissao", "Data"), coluna("hrinicio", "Início"), coluna("hrfim", "Fim"),
                      coluna("qtduracao", "Duração"), coluna("nmfuncionario", "Funcionário"),
                      coluna("dsobservacao", "Observação")},
                     true),
               QStringLiteral("Ação"));
  pgc_->addTab(grade(ctl_->checklist(), "grdchecklist",
                     {coluna("nusequencia", "N°"), coluna("boinicio", "Início"), coluna("boconclusao", "Check"),
                      coluna("dstarefachecklist", "Lista"), coluna("tsinicio", "Início", true),
                      coluna("tsconclusao", "Conclusão", true), coluna("qtduracao", "Duração", true)},
                     false),
               QStringLiteral("Lista Verificação"));
  pgc_->addTab(grade(ctl_->acompanhamento(), "grdacompanhamento",
                     {colunaLista("cdfuncionarioorigem", "De Quem", "funcionario"), coluna("tsinclusao", "Emissão", true),
                      colunaLista("cdfuncionario", "Funcionário", "funcionario"), colunaLista("cdsetor", "Setor", "setor"),
                      coluna("boresolvido", "Ok?"), coluna("dtprevista", "Data Prevista"),
                      coluna("hrestimada", "Hora Estimada"), coluna("dsobservacao", "Observação")},
                     false),
               QStringLiteral("&Acompanhamento"));
  {
    auto* p = new QWidget(this);
    Grade g = grupo("Outros", "grpoutros", p);
    lblcriador_ = new QLabel(QString::fromStdString(ctl_->criador()), p);
    lblcriador_->setObjectName(QStringLiteral("lblcriador"));
    g.par("Criador", lblcriador_);
    g.par("% Execução", campo(t, "prexecucao", p));
    g.par("Grau", lookup(t, "cdgraudificuldade", "graudificuldade", p));
    g.par("Tag", campo(t, "dstag", p));
    g.par("Motivo", lookup(t, "cdtpmotivotarefa", "tpmotivotarefa", p));
    auto* l = new QVBoxLayout(p);
    l->addWidget(g.dono);
    l->addStretch(1);
    pgc_->addTab(p, QStringLiteral("Outros"));
  }
  pgc_->addTab(grade(ctl_->emails(), "grdemail",
                     {coluna("nmusuario", "Usuário"), coluna("cdcomputador", "Computador"),
                      coluna("tsregistro", "Data e Hora"), coluna("dsdestinatario", "Destinatário"), coluna("dscc", "CC"),
                      coluna("dstitulo", "Título"), coluna("dsmensagem", "Mensagem"), coluna("dsanexo", "Anexo")},
                     true),
               QStringLiteral("Email"));
  {
    auto* p = new QWidget(this);
    Grade g = grupo("Data e Hora", "grpdatahora", p);
    g.par("Emissão", dataEdit(t, "dtemissao", p));
    g.par("Hora", campo(t, "hremissao", p));
    g.par("Estimada", campo(t, "hrestimada", p));
    g.par("Prevista", dataEdit(t, "dtprevista", p));
    auto* l = new QVBoxLayout(p);
    l->addWidget(g.dono);
    l->addStretch(1);
    pgc_->addTab(p, QStringLiteral("Data e Hora"));
  }
  raiz->addWidget(pgc_, 1);

  // Another sector's task: its own fields stay as they are.
  if (leitura)
    for (const char* c : {"cdsttarefa", "cdcliente", "cdtptarefa", "cdtptarefa1", "cdlista", "cdprioridade", "nmtarefa",
                          "dsobservacao", "prexecucao", "cdgraudificuldade", "dstag", "cdtpmotivotarefa", "dtemissao",
                          "hremissao", "hrestimada", "dtprevista", "dttermino", "hrtermino"})
      if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(c))) w->setEnabled(false);
  // The contact box and these buttons are not among the field names above, yet they change the
  // same task, so they are disabled separately.
  if (leitura) {
    cbxcontato_->setEnabled(false);
    btncliente->setEnabled(false);
    btntipo->setEnabled(false);
    btntipo1->setEnabled(false);
  }
  connect(btncliente, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      // Zero means that no customer was chosen and the task stays untouched. Otherwise the dataset
      // is put in edit mode first, and the change handler of cdcliente below deals with the
      // contact.
      if (const std::int64_t c = ui::view::LocalizarCliente(false)) {
        db::Query& t = ctl_->tarefa();
        if (!t.editing()) t.edit();
        t.field("cdcliente").setInt64(c);
      }
    });
  });
  connect(btncontato, &QPushButton::clicked, this, [this] {
    ui::view::acao(this, [this] {
      const std::string cliente = texto(ctl_->tarefa(), "cdcliente");
      // A contact is created under a customer, so without one there is nothing to attach it to.
      // The throw leaves the handler before the dialog opens.
      if (cliente.empty()) throw core::ValidationError("Preencha o cliente antes de inserir um contato.");
      std::string codigo;
      const bool email = exigeEmailContato();
      if (ui::view::NovoRegistroTabela("itcontcliente", "Contato Cliente", cliente, codigo, email, false) &&
          !codigo.empty()) {
        // The list is reloaded before the new code is selected, because findData can only find a
        // contact that is already in the box.
        carregarContatos();
        ctl_->tarefa().field("cditcontcliente").setAsString(codigo);
        cbxcontato_->setCurrentIndex(cbxcontato_->findData(QString::fromStdString(codigo)));
      }
    });
  });
  // The activated signal is sent for the user's choice only, not for setCurrentIndex, so filling
  // or resetting the box in code does not come back into escolherContato.
  connect(cbxcontato_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    ui::view::acao(this, [this] { escolherContato(); });
  });
  // A contact belongs to one customer, so a new customer empties the contact before the list is
  // rebuilt; otherwise the task would keep a contact of the former customer. The field is cleared
  // only while the dataset is being edited.
  t.onChange("cdcliente", [this](db::Field&) {
    if (ctl_->tarefa().editing()) ctl_->tarefa().field("cditcontcliente").setNull();
    carregarContatos();
    atualizar();
  });
  // The load in Abrir came before the handler above was registered, so the first fill of the
  // contacts, labels and tab titles is done by hand.
  carregarContatos();
  atualizar();

  // Focus and the dialog's start time.
  pgc_->setCurrentIndex(0);
  // An existing task starts in the realized-action memo, a new one with a customer in its
  // description, and a new one without in the customer box. The braces keep the last else from
  // pairing with the inner if.
  if (!ctl_->novo()) memacao_->setFocus();
  else if (!texto(t, "cdcliente").empty()) {
    if (QWidget* w = findChild<QWidget*>("nmtarefa")) w->setFocus();
  } else if (QWidget* w = findChild<QWidget*>("cdcliente")) w->setFocus();
  // These three take the form as a whole and are called last, once its widgets and actions exist.
  enterComoTab(this);
  registrarUso(this);
  aplicarDireitos(this);
}

// Adds a record to a type table and selects it in the task: for "tptarefa" the new code goes to
// the field "cdtptarefa". A cancelled dialog or an empty code leaves the task as it was.
void Tfrmdlgtarefa::novoTipo(const std::string& tabela, const std::string& exibe) {
  std::string codigo;
  if (!ui::view::NovoRegistroTabela(tabela, exibe, {}, codigo, false, false) || codigo.empty()) return;
  persistence::dtmmain().RetornarDataSourceTabela(tabela);
  db::Query& t = ctl_->tarefa();
  if (!t.editing()) t.edit();
  t.field("cd" + tabela).setInt64(core::parseInt64(codigo));
}

// The company's setting, read from the database at each call, so a change applies without
// reopening the form. Only "S" means yes; any other value makes the e-mail optional.
bool Tfrmdlgtarefa::exigeEmailContato() const {
  return persistence::TGetSQL::getStr("select botarefaemailcontato from empresa where cdempresa=" +
                                      std::to_string(session().cdempresa())) == "S";
}

// Both outputs are cleared first, so an empty code or a contact that is not found gives two empty
// strings instead of the caller's old values.
void Tfrmdlgtarefa::lerContato(const std::string& cd, std::string& email, std::string& fone) const {
  email.clear();
  fone.clear();
  if (cd.empty()) return;
  db::Query q(session().confire());
  q.setSql("select email, nufone1 from itcontcliente where cdempresa=:e and cditcontcliente=:c");
  q.setParam("e", session().cdempresa());
  q.setParam("c", core::parseInt64(cd));
  q.open();
  if (q.isEmpty()) return;
  email = texto(q, "email");
  fone = texto(q, "nufone1");
}

// Carries the user's choice from the box to the task. The field is written only at the end, after
// the e-mail rule is met, so a refused choice never reaches the dataset.
void Tfrmdlgtarefa::escolherContato() {
  db::Query& t = ctl_->tarefa();
  // Read from the dataset, which still holds the old contact while the box already shows the new
  // one; it is what the box returns to if the choice is refused.
  const std::string anterior = texto(t, "cditcontcliente");
  const std::string cd = cbxcontato_->currentData().toString().toStdString();
  std::string email, fone;
  lerContato(cd, email, fone);
  if (!cd.empty() && email.empty() && exigeEmailContato()) {
    session().interaction().inform("Contato não possui email.\rFavor adicioná-lo.");
    if (!ui::view::EditarRegistroTabela("itcontcliente", "Contato Cliente", cd, true, false)) {
      // The change is dropped: the contact stays as it was.
      const int i = cbxcontato_->findData(QString::fromStdString(anterior));
      cbxcontato_->setCurrentIndex(i < 0 ? 0 : i);
      cbxcontato_->setFocus();
      return;
    }
    // The edit may have changed the name or phone shown in the box. Reloading selects the contact
    // stored in the task, still the old one here, so the chosen code has to be selected again.
    carregarContatos();
    cbxcontato_->setCurrentIndex(cbxcontato_->findData(QString::fromStdString(cd)));
  }
  if (!t.editing()) t.edit();
  // The blank first entry carries an empty code, which is stored as null and not as an empty
  // value.
  if (cd.empty()) t.field("cditcontcliente").setNull();
  else t.field("cditcontcliente").setAsString(cd);
  atualizar();
}

// Rebuilds the box from the task's customer, with name and phone as the text and the contact's
// code as the data. It changes no field, so it can run at any time after abrir has created the
// box.
void Tfrmdlgtarefa::carregarContatos() {
  cbxcontato_->clear();
  // The blank entry at index 0 stands for "no contact" and is present even without a customer; the
  // fallbacks to index 0 depend on it.
  cbxcontato_->addItem(QString(), QString());
  const std::string cliente = texto(ctl_->tarefa(), "cdcliente");
  if (!cliente.empty()) {
    db::Query q(session().confire());
    q.setSql(
        "select cditcontcliente, nmitcontcliente, nufone1 from itcontcliente where cdempresa=:e and cdcliente=:c "
        "order by nmitcontcliente");
    q.setParam("e", session().cdempresa());
    q.setParam("c", core::parseInt64(cliente));
    q.open();
    for (q.first(); !q.eof(); q.next())
      cbxcontato_->addItem(QString::fromStdString(texto(q, "nmitcontcliente") + " " + texto(q, "nufone1")),
                           QString::fromStdString(texto(q, "cditcontcliente")));
  }
  // findData gives -1 when the stored contact is not in the list, for example one of another
  // customer; the box then shows the blank entry.
  const int i = cbxcontato_->findData(QString::fromStdString(texto(ctl_->tarefa(), "cditcontcliente")));
  cbxcontato_->setCurrentIndex(i < 0 ? 0 : i);
}

// Redraws what no widget binding keeps current: phone labels, tab titles, visible pages, the
// follow-up box and the window title. It reads the datasets and the company's settings and writes
// no field. The counts are those at the moment of the call.
void Tfrmdlgtarefa::atualizar() {
  db::Query& t = ctl_->tarefa();
  const std::string cd = std::to_string(ctl_->cdtarefa());
  std::string fones;
  if (const std::string c = texto(t, "cdcliente"); !c.empty()) {
    db::Query q(session().confire());
    q.setSql("select nufone1, nufone2 from cliente where cdempresa=:e and cdcliente=:c");
    q.setParam("e", session().cdempresa());
    q.setParam("c", core::parseInt64(c));
    q.open();
    if (!q.isEmpty()) fones = texto(q, "nufone1") + " " + texto(q, "nufone2");
  }
  lblfones_->setText(QString::fromStdString(fones));
  std::string email, fone;
  lerContato(texto(t, "cditcontcliente"), email, fone);
  // Trimming removes the separating blank when the contact has only a phone or only an e-mail.
  lblcontato_->setText(QString::fromStdString(core::trimBlanks(fone + " " + email)));
  // Tabs count their rows.
  auto contar = [this](int i, const QString& base, int n, bool espaco) {
    pgc_->setTabText(i, n > 0 ? base + (espaco ? QStringLiteral(" (") : QStringLiteral("(")) + QString::number(n) +
                                    QStringLiteral(")")
                              : base);
  };
  // With three rows the title becomes "Ação(3)", or "Lista Verificação (3)" where the last
  // argument asks for a blank; with none it is the plain name. Starting from the fixed name each
  // time keeps counts from piling up.
  contar(2, QStringLiteral("Ação"), ctl_->acoes().recordCount(), false);
  contar(3, QStringLiteral("Lista Verificação"), ctl_->checklist().recordCount(), true);
  contar(4, QStringLiteral("&Acompanhamento"), ctl_->acompanhamento().recordCount(), false);
  pgc_->setTabText(1, texto(t, "dsobservacao").empty() ? QStringLiteral("Diagnóstico") : QStringLiteral("Diagnóstico (*)"));
  const std::string empresa = std::to_string(session().cdempresa());
  const bool diagnostico = persistence::TGetSQL::getStr("select botarefadiagnostico from empresa where cdempresa=" + empresa) == "S";
  const bool lista =
      persistence::TGetSQL::getStr("select botarefalistaverificacao from empresa where cdempresa=" + empresa) == "S";
  // Hiding a tab keeps its position, unlike removing it, so the fixed page numbers used in this
  // method stay right whatever the company has switched on.
  pgc_->setTabVisible(1, diagnostico);
  pgc_->setTabVisible(3, lista);
  grpacompanhamento_->setVisible(ctl_->caixaAcompanhamento());
  if (ctl_->caixaAcompanhamento()) {
    memacompanhamento_->setPlainText(QString::fromStdString(ctl_->mensagemAcompanhamento()));
    grpacompanhamento_->setTitle(QString::fromStdString("Acompanhamento de " + ctl_->deQuem()));
  }
  // A hidden QAction does not answer its shortcut either, so Ctrl+R stops working together with
  // the button.
  acao("actresolvido")->setVisible(ctl_->ResolvidoVisivel());
  setWindowTitle(QString::fromStdString("Tarefa " + cd + " - Criada por " + ctl_->criador()));
}

// The memo and the check box must reach the controller before Ok, which has no other way to see
// them. If Ok throws, fechar is not reached and the tab stays open with what was typed.
void Tfrmdlgtarefa::actOkExecute() {
  ctl_->acaoRealizada = memacao_->toPlainText().toStdString();
  // The or keeps a request already set in the controller: an unchecked box never takes it back.
  ctl_->resolverAcompanhamento = ctl_->resolverAcompanhamento || ckbresolvido_->isChecked();
  ctl_->Ok();
  fechar();
}

// Passes the memo text as OK does, but not the check box, and closes only if Resolvido returns
// normally.
void Tfrmdlgtarefa::actResolvidoExecute() {
  ctl_->acaoRealizada = memacao_->toPlainText().toStdString();
  ctl_->Resolvido();
  fechar();
}

void Tfrmdlgtarefa::actCancelarExecute() {
  // The code of a new task stays a gap: the generator never goes back.
  for (db::Query* q : {&ctl_->tarefa(), &ctl_->acompanhamento(), &ctl_->checklist()})
    if (q->editing()) q->cancel();
  fechar();
}

// A plain Esc cancels the form just as the button does, within the same wrapper; Esc with a
// modifier and the other keys go on to QWidget. Accepting the event keeps it from reaching the
// parent widgets.
void Tfrmdlgtarefa::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    e->accept();
    ui::view::acao(this, [this] { actCancelarExecute(); });
    return;
  }
  QWidget::keyPressEvent(e);
}

// Usually runs inside an action of this very form, so the page is removed and hidden now but
// deleted only when control is back in the event loop. The form and its controller live inside the
// page and go with it.
void Tfrmdlgtarefa::fechar() {
  if (aba_) {
    const int i = pgctarefa_->indexOf(aba_);
    // removeTab takes the page out of the control without deleting it, hence the explicit hide and
    // deleteLater.
    if (i >= 0) pgctarefa_->removeTab(i);
    aba_->setObjectName(QString());
    aba_->hide();
    aba_->deleteLater();
  }
  // The marker goes at once, not with the page, so the same task can be opened again before the
  // old form is destroyed. Setting null keeps the destructor from deleting it twice.
  delete marca_;
  marca_ = nullptr;
}

// The code is generated before the form opens, so it is used up even if the new task is cancelled.
// The new form's marker becomes a child of this form.
void Tfrmdlgtarefa::actNovoExecute() {
  const std::int32_t cd = persistence::TGerar::GerarCodigo("tarefa");
  AbrirTarefa(cd, pgctarefa_, this);
}

// Carries over the customer, contact, both types and the list as defaults of a new task with its
// own code; descriptions, dates and the remaining fields are not copied. The values are taken from
// the dataset as it stands, including edits not yet saved.
void Tfrmdlgtarefa::actCopiarExecute() {
  const std::int32_t cd = persistence::TGerar::GerarCodigo("tarefa");
  const db::Query& t = ctl_->tarefa();
  AbrirTarefa(cd, pgctarefa_, dono_, texto(t, "cdcliente"), texto(t, "cditcontcliente"), texto(t, "cdtptarefa"),
              texto(t, "cdtptarefa1"), texto(t, "cdlista"));
}

void Tfrmdlgtarefa::actEnviarEmailExecute() {
  TPFormatarEmail p;
  // The defaults are set first and then overridden, so the assignments below must stay after this
  // call.
  p.inicializar(false);
  p.bodeletefile = false;
  p.dstitulo = "Tarefa " + std::to_string(ctl_->cdtarefa()) + "\r";
  p.dsassunto = ctl_->CorpoEmail();
  p.listfile.clear();
  p.listaemail.clear();
  p.nmusuario.clear();
  p.dssenha.clear();
  p.tpenvio.clear();
  const app::TSessao* s = app::TSessao::instance();
  // Without an application session the address is left empty.
  p.email = s ? s->usuario.emailpadraotarefa : std::string();
  p.nmtabela = "tarefa";
  p.cdtabela = std::to_string(ctl_->cdtarefa());
  Formatar_Email(p);
  // Read again after the e-mail dialog returns, so that the grid shows what was recorded
  // meanwhile.
  ctl_->emails().refresh();
}

// Opens at most one form per task under the same owner. The owner must not be null, as its
// children are searched right away, and the default codes are simply passed on to abrir.
bool AbrirTarefa(std::int32_t cdtarefa, QTabWidget* pgctarefa, QObject* dono, const std::string& cdcliente,
                 const std::string& cditcontcliente, const std::string& cdtptarefa, const std::string& cdtptarefa1,
                 const std::string& cdlista) {
  const QString nome = nomeDaAba(cdtarefa);
  // Only direct children of the owner are looked at, so a marker under another owner does not
  // count. If the name is found, nothing is created.
  for (QObject* o : dono->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly))
    if (o->objectName().compare(nome, Qt::CaseInsensitive) == 0) return false;
  auto* aba = new QWidget;
  aba->setObjectName(nome);
  auto* l = new QVBoxLayout(aba);
  l->setContentsMargins(0, 0, 0, 0);
  // The panel below the manager's grid may be low: the form scrolls in its tab.
  auto* rolagem = new QScrollArea(aba);
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  l->addWidget(rolagem);
  // Ownership runs from the tab page to the scroll area to the form, so deleting the page is
  // enough to free all three.
  auto* f = new Tfrmdlgtarefa(pgctarefa, dono, rolagem);
  rolagem->setWidget(f);
  // The page and the marker are set before abrir, so both are already in place for fechar and for
  // the duplicate check while the form is being built.
  f->aba_ = aba;
  f->marca_ = new QObject(dono);
  f->marca_->setObjectName(nome);
  f->abrir(cdtarefa, cdcliente, cditcontcliente, cdtptarefa, cdtptarefa1, cdlista);
  // The page joins the control only after abrir has filled it, and becomes the current tab. addTab
  // also gives the page, created without a parent, its owner.
  pgctarefa->setCurrentIndex(pgctarefa->addTab(aba, QStringLiteral("Tarefa %1").arg(cdtarefa)));
  f->show();
  return false;
}

}  // namespace orvane::messaging::view
