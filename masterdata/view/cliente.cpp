/*
 * Builds the customer window on one updatable query over the "cliente" row and keeps its header,
 * consultation grid and credit figure in step with the row on screen. The constructor creates the
 * query, the options menu, the header and the register, then fills the pages with editors bound to
 * that query by field name. A move to another row fires afterScroll, which refreshes the header,
 * reruns the chosen consultation and updates the credit. Saving goes through the registration
 * controller, which reaches the window through the hooks placed in form_. The closing function
 * registers this form and the supplier form with the application, together with their searches and
 * record openers.
 */
#include "masterdata/view/cliente.h"
#include "masterdata/view/fornecedor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QButtonGroup>
#include <QVBoxLayout>

#include "app/classe/abertura.h"
#include "app/classe/catalogo.h"
#include "app/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/customers/cadastrocliente.h"
#include "masterdata/customers/codigocliente.h"
#include "masterdata/customers/consultacliente.h"
#include "masterdata/model/cliente.h"
#include "masterdata/suppliers/modelfornecedor.h"
#include "masterdata/view/dialogoscliente.h"
#include "masterdata/view/formpessoa.h"
#include "masterdata/view/localizarpessoa.h"
#include "masterdata/view/novopessoa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/widgetsurface.h"
#include "app/rotina/strings.h"
#include "ui/record/controllercxgrid.h"
#include "ui/record/controllerform.h"
#include "ui/record/registro.h"
#include "ui/search/listacodigos.h"
#include "ui/search/pesquisas.h"
#include "ui/view/dialogo.h"
#include "ui/view/arquivo.h"
#include "ui/view/dlttabela.h"
#include "ui/view/frm.h"
#include "masterdata/classe/consultacnpj.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;

using namespace pessoa;

// ================================================================ customer

TfrmCliente::TfrmCliente(QWidget* owner) : QWidget(owner) {
  setObjectName("frmcliente");
  setWindowTitle("Cliente");
  // The queries come before the widgets because the editors and the menu closures below refer to
  // *qry_, so it has to exist by then.
  db::Connection& con = persistence::session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(ui::TControllerForm::ConfigurarSelect("cliente"));
  qry_->setUpdateTable("cliente");
  qryconsulta_ = std::make_unique<db::Query>(con);
  layouts_ = std::make_unique<ui::TControllerCxGrid>();

  auto* raiz = new QVBoxLayout(this);
  QToolBar* tb = barra(this);
  raiz->addWidget(tb);
  // The options menu: the customer's own dialogs and the detail tables of
  // this database, all on the customer shown.
  auto codigo = [this]() -> std::int64_t {
    // Gives 0 when no stored customer can be acted on: nothing open, no row, a row being edited or
    // no code yet. The menu entries take 0 as a reason to do nothing, so none of them acts on a
    // customer with unsaved changes.
    if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdcliente").isNull()) return 0;
    return qry_->field("cdcliente").asInt64();
  };
  // Makes the action of one detail table. The code is asked for at the click, not while the menu
  // is built, so the action follows the customer shown. The table name is kept as a bare pointer,
  // which holds because the names passed are string literals.
  auto tabela = [codigo](const char* t) {
    return [codigo, t] {
      if (const std::int64_t c = codigo()) ui::view::Tfrmdlttabela::ExibirTabela("cliente", c, t);
    };
  };
  // The actions run long after this constructor has ended, so they copy the local codigo closure
  // instead of referring to it. They may use reg_, which is created further down, because it
  // exists by the time of a click.
  std::vector<Opcao> entradas;
  entradas.push_back({"Alterar Código", "actalterarcodigo", [this, codigo] {
                        const std::int64_t atual = codigo();
                        if (atual == 0) return;
                        core::Interaction& p = persistence::session().interaction();
                        const std::string t =
                            core::trimBlanks(p.askText("Alterar código", "Digite o novo código", false).value_or(""));
                        // Digits only rules out signs and separators. The limit of 18 digits keeps
                        // the number inside a 64-bit integer: the largest accepted text,
                        // 999999999999999999, is below the maximum of 9223372036854775807, so the
                        // parse cannot overflow.
                        if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
                          throw core::ValidationError("Favor digitar um número inteiro para continuar.");
                        const std::int64_t novo = core::parseInt64(t);
                        // The row on screen still carries the old code after the change, so the
                        // record is opened again under the new one. When the change returns false
                        // the form stays as it is and no message comes from here.
                        if (TModelClienteCodigo::AlterarCodigo(atual, novo)) {
                          p.inform("Código alterado.");
                          reg_->RegistroAbrir(novo);
                        }
                      }});
  entradas.push_back({"Arquivo(s)", "actarquivo", [codigo] {
                        if (const std::int64_t c = codigo())
                          ui::view::Tfrmdlgarquivo::Executar("cliente", core::formatInt(c), "arquivo");
                      }});
  entradas.push_back({"Atualizar dados do CNPJ da Receita", "actatualizarcnpj", [this, codigo] {
                        const std::int64_t c = codigo();
                        // No customer, or an update that returns false, ends the action without a
                        // message. After a successful one the record is opened again, since the
                        // query still holds the values read before the update.
                        if (c == 0 || !TConsultaCNPJ::AtualizarCNPJCliente(c)) return;
                        reg_->RegistroAbrir(c);
                        persistence::session().interaction().inform("Dados atualizados!");
                      }});
  // The menu follows the alphabetical order of its captions. That is why the detail tables come in
  // three lists, with the entries that have their own dialogs pushed between them; a new entry
  // goes where its caption sorts.
  const std::pair<const char*, const char*> tabelas1[] = {
      {"Banco", "itbanco"}, {"Campanha", "itclientecampanha"}, {"Condição de Pagamento", "clientecondpagto"}};
  // A table this database lacks gets no entry. The action name is "act" plus the table name, so
  // "itbanco" becomes "actitbanco".
  for (auto [texto, t] : tabelas1)
    if (tabelaExiste(t)) entradas.push_back({texto, std::string("act") + t, tabela(t)});
  entradas.push_back({"Configuração CTE", "actclientecte", [codigo, this] {
                        if (const std::int64_t c = codigo())
                          ConfigurarClienteCTE(c, persistence::session().cdempresa(), this);
                      }});
  const std::pair<const char*, const char*> tabelas2[] = {{"Contato", "itcontcliente"},
                                                          {"Débito Automático", "clientedebitoautomatico"},
                                                          {"Email", "itclienteemail"},
                                                          {"Endereço de Entrega", "clienteentrega"}};
  for (auto [texto, t] : tabelas2)
    if (tabelaExiste(t)) entradas.push_back({texto, std::string("act") + t, tabela(t)});
  entradas.push_back({"Estatística Financeira", "actfinanceiro", [codigo, this] {
                        if (const std::int64_t c = codigo()) dlgclientefinanceiro(c, this);
                      }});
  if (tabelaExiste("clientefilial")) entradas.push_back({"Filial", "actclientefilial", tabela("clientefilial")});
  entradas.push_back({"Gerar Fornecedor", "actgerarfornecedor", [this, codigo] {
                        const std::int64_t atual = codigo();
                        if (atual == 0) return;
                        // A result of 0 means there is no supplier to open, and the action stops
                        // before the question.
                        const std::int64_t cd = TModelClienteCodigo::GerarFornecedor(atual);
                        if (cd == 0) return;
                        // The supplier opens only when this form sits inside the main window.
                        // window() is asked at the click because the form may be placed in its
                        // parent after construction.
                        if (persistence::session().interaction().confirm("Fornecedor gerado.\rDeseja abrí-lo?"))
                          if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
                            app::Abrirformulario(*janela, "fornecedor", cd);
                      }});
  const std::pair<const char*, const char*> tabelas3[] = {{"Informação Comercial", "itclienteinfcomercial"},
                                                          {"Lista de Preço", "clientelistapreco"},
                                                          {"Observação para Tipo de Nota Fiscal", "clientetpsaida"},
                                                          {"Produto", "itclienteproduto"},
                                                          {"Referência Comercial", "itrefcomercial"},
                                                          {"Representante", "clienterepresentante"},
                                                          {"Tipo de Cobrança", "clientetpcobranca"},
                                                          {"Tipo Pedido", "clientetppedido"}};
  for (auto [texto, t] : tabelas3)
    if (tabelaExiste(t)) entradas.push_back({texto, std::string("act") + t, tabela(t)});
  // Called once the list is complete, because the menu is made from the entries present at this
  // point.
  opcoes(this, tb, entradas);
  // The header: code, trade name, company name and person type.
  auto* cab = new QGridLayout;
  pnl_ = new QLabel("Cliente", this);
  pnl_->setObjectName("pnl");
  QFont negrito = pnl_->font();
  negrito.setBold(true);
  negrito.setPointSize(negrito.pointSize() + 2);
  pnl_->setFont(negrito);
  cab->addWidget(pnl_, 0, 0, 1, 6);
  cab->addWidget(new QLabel(QString::fromUtf8("Código"), this), 1, 0);
  edtcodigo_ = new QLineEdit(this);
  edtcodigo_->setObjectName("edtcodigo");
  edtcodigo_->setMaximumWidth(160);
  cab->addWidget(edtcodigo_, 1, 1);
  cab->addWidget(new QLabel("Nome Fantasia", this), 1, 2);
  cab->addWidget(campo(*qry_, "nmcliente", this), 1, 3);
  auto* tp = new widgets::DbComboBox(*qry_, "tppessoa", this);
  tp->setObjectName("tppessoa");
  // The order of the two values matters: index 0 is "J" and index 1 is "F", and the index handler
  // below passes that number straight on to choose the group shown. A value added before them
  // would switch the wrong group.
  tp->addValue("J", QString::fromUtf8("Jurídica"));
  tp->addValue("F", QString::fromUtf8("Física"));
  cab->addWidget(new QLabel("Tipo Pessoal", this), 1, 4);
  cab->addWidget(tp, 1, 5);
  lblrzsocial_ = new QLabel(QString::fromUtf8("Razão Social"), this);
  lblrzsocial_->setObjectName("lblrzsocial");
  cab->addWidget(lblrzsocial_, 2, 2);
  cab->addWidget(campo(*qry_, "rzsocial", this), 2, 3, 1, 3);
  cab->setColumnStretch(3, 1);
  raiz->addLayout(cab);
  pgc_ = new QTabWidget(this);
  pgc_->setObjectName("pgc");
  raiz->addWidget(pgc_, 1);

  tela_ = std::make_unique<widgets::WidgetSurface>(this);
  // The last argument repeats the object name given to the code edit above, so the two texts have
  // to change together.
  reg_ = std::make_unique<ui::TRegistro>(tela_.get(), "cliente", "Cliente", "o", *qry_, "edtcodigo");
  // form_ holds plain pointers to the surface and the register, which this window owns, so both
  // must be created first. Its empty members are hooks; the assignments that follow let the
  // controllers act on the window without knowing its widgets.
  form_ = std::make_unique<FormularioCliente>(FormularioCliente{*qry_, nullptr, tela_.get(), reg_.get(), {}, {}, {}, {}, {}});
  form_->mostrarPagina = [this](const std::string& p) {
    // Pages are found by their exact caption, mnemonic included: "&Financeiro" matches and
    // "Financeiro" does not. An unknown caption changes nothing.
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i).toStdString() == p) pgc_->setCurrentIndex(i);
  };
  form_->paginaVisivel = [this](const std::string& p, bool v) {
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i).toStdString() == p) pgc_->setTabVisible(i, v);
  };
  form_->grupoPessoa = [this](const std::string& tp) {
    // Anything other than "F", an empty person type included, counts as index 0 and shows the
    // company group. This is the same numbering as the person type combo.
    ui::view::ConfigurarRDBTpPessoaPropertiesChange(tp == "F" ? 1 : 0, gbxjuridica_, lblrzsocial_, gbxfisica_);
  };
  form_->proximoControle = [this] {
    // Clearing the focus sends the control its focus-out event, as if the person had left it.
    if (QWidget* w = focusWidget()) w->clearFocus();
  };
  // The controllers are installed once the hooks above are filled, so they receive a form_ they
  // can already call back through.
  TControllerCadastroCliente::Instalar(*form_);
  TControllerClienteValidate::Instalar(*form_);
  criarCampos();
  registro_ = std::make_unique<RegistroAdapter>(*reg_);
  // The save action is routed through the registration controller with form_, not sent straight to
  // the register, so the customer's own save steps run.
  ligarAcoes(this, *reg_, edtcodigo_, [this] { TControllerCadastroCliente::actSalvarExecute(*form_); });
  // Set after criarCampos because it touches the header, the grid and the credit label. The
  // consultation reruns only after a kind has been chosen; until then consultaAtiva_ is empty and
  // a move costs no consultation query.
  qry_->afterScroll = [this](db::Dataset&) {
    atualizarCabecalho();
    if (!consultaAtiva_.empty()) SetQuery(consultaAtiva_);
    atualizarCredito();
  };
  // Opening the financial page is what triggers the credit read when the customer was changed on
  // another page. The connection is made after the pages are added, so the page changes during
  // construction do not run it.
  connect(pgc_, &QTabWidget::currentChanged, this, [this](int) { executar([this] { atualizarCredito(); }); });
  connect(tp, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Index -1 means the combo has no value selected; the groups then stay as they were.
    if (i >= 0) ui::view::ConfigurarRDBTpPessoaPropertiesChange(i, gbxjuridica_, lblrzsocial_, gbxfisica_);
  });
  enterComoTab(this);
  reg_->StateChange();
  // The form built last takes the shared slot, and the record opener registered below sends codes
  // to it.
  ativo() = this;
  resize(980, 640);
}

TfrmCliente::~TfrmCliente() {
  // Clears the slot only if it still points here. If form A is built, then form B, and A is closed
  // first, the slot must go on pointing to B.
  if (ativo() == this) ativo() = nullptr;
}

// Shown, the form starts on its code edit (once the main window has placed it).
void TfrmCliente::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The zero delay queues the focus change behind the events already waiting. Passing the edit as
  // context drops the call if the edit is destroyed before it runs, and the closure uses only the
  // edit, not the form.
  QTimer::singleShot(0, edtcodigo_, [e = edtcodigo_] { e->setFocus(Qt::OtherFocusReason); });
}

app::RegistroFormulario* TfrmCliente::registro() { return registro_.get(); }

QAction* TfrmCliente::acao(const std::string& nome) const {
  // Searches the whole widget tree below the form by object name and gives null when there is no
  // such action.
  return findChild<QAction*>(QString::fromStdString(nome));
}

// "Cliente", or the customer on screen with its status, in the status's colour.
void TfrmCliente::atualizarCabecalho() {
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdcliente").isNull()) {
    pnl_->setText("Cliente");
    // Removes the status colour of the customer shown before, which would otherwise stay on the
    // plain title.
    pnl_->setStyleSheet({});
    return;
  }
  std::string texto = "Cliente " + core::formatInt(qry_->field("cdcliente").asInt64()) + " - " +
                      qry_->field("nmcliente").asString();
  // The colour is kept as text so that empty can mean "none"; the number 0 is a valid colour,
  // black.
  std::string cor;
  if (!qry_->field("cdstcliente").isNull()) {
    // The status only decorates the title. If reading it fails, the header still appears with code
    // and name, and the move to the row that called this is not interrupted.
    try {
      db::Query st(persistence::session().confire());
      // Statuses are kept per company, so the code alone does not identify one and the current
      // company is part of the key.
      st.setSql("select nmstcliente, nucor from stcliente where cdempresa=:e and cdstcliente=:s");
      st.setParam("e", persistence::session().cdempresa());
      st.setParam("s", qry_->field("cdstcliente").asInt64());
      st.open();
      if (!st.isEmpty()) {
        texto += " (" + core::trimBlanks(st.field("nmstcliente").asString()) + ")";
        if (!st.field("nucor").isNull()) cor = core::formatInt(st.field("nucor").asInt64());
      }
    } catch (const std::exception&) {
    }
  }
  pnl_->setText(QString::fromStdString(texto));
  if (!cor.empty()) {
    // Stored colours are BGR integers.
    const std::int64_t c = core::parseInt64(cor);
    // Red is the lowest byte and blue the third. A stored 255 gives rgb(255,0,0), red, while
    // 16711680 (hex FF0000) gives rgb(0,0,255), blue.
    pnl_->setStyleSheet(QString("color: rgb(%1,%2,%3)").arg(c & 0xff).arg((c >> 8) & 0xff).arg((c >> 16) & 0xff));
  } else {
    pnl_->setStyleSheet({});
  }
}

// Builds the pages in tab order, each a widget whose editors are bound to fields of qry_, so
// moving to another row refills them without code here. Visibility is settled at the end, once the
// pages exist. The captions double as keys for the company settings and for the page hooks, so
// renaming one means changing its other uses too.
void TfrmCliente::criarCampos() {
  db::Dataset& ds = *qry_;

  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QGridLayout(cadastro);
  Grade pj = grupo("Dados Pessoa Jurídica", "gbxjuridica", cadastro);
  pj.par("CNPJ", mascaraCnpj(ds, "nucnpj", pj.dono));
  pj.par("Indicador IE", indicadorIE(ds, pj.dono));
  pj.par("Inscr Estad", campo(ds, "nuinscest", pj.dono));
  pj.par("Insc Munici", campo(ds, "nuinscmunicipal", pj.dono));
  pj.par("Fundação", dataEdit(ds, "dtfundacao", pj.dono));
  pj.par("CAE", campo(ds, "nucae", pj.dono));
  Grade pf = grupo("Dados Pessoal Física", "gbxfisica", cadastro);
  pf.par("CPF", mascaraCpf(ds, "nucpf", pf.dono));
  pf.par("Identidade", campo(ds, "nuidentid", pf.dono));
  {
    // The state registration is one field with an editor in both person groups. This second editor
    // gets an object name of its own so the two can be told apart.
    QWidget* ie = campo(ds, "nuinscest", pf.dono);
    ie->setObjectName("cxDBTextEdit1");
    pf.par("Inscr Estad", ie);
  }
  pf.par("Indicador IE", indicadorIE(ds, pf.dono, "cdindiedestf"));
  pf.par("Mãe", campo(ds, "nmmae", pf.dono));
  pf.par("Pai", campo(ds, "nmpai", pf.dono));
  pf.par("Sexo", escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, pf.dono));
  pf.par("Dt Nasc.", dataEdit(ds, "dtnascimento", pf.dono));
  pf.par("Conjuge", campo(ds, "nmconjuge", pf.dono));
  // Both person groups sit in the same grid cell, so only one may be visible at a time. The form
  // starts with the company group, and the person type then decides.
  pf.dono->hide();
  Grade ou = grupo("Outros", "gbxoutros", cadastro);
  ou.par("Status", lookup(ds, "cdstcliente", "stcliente", ou.dono));
  ou.par("Ramo Ativ", lookup(ds, "cdrmatividade", "rmatividade", ou.dono));
  ou.par("Site", campo(ds, "homepage", ou.dono, false));
  ou.par("e-mail", campo(ds, "email", ou.dono, false));
  ou.par("Representante", campo(ds, "cdrepresentante", ou.dono));
  ou.par("Tipo", campo(ds, "cdtpcliente", ou.dono));
  ou.par("Cadastro", dataEdit(ds, "dtcadastro", ou.dono));
  ou.par("Conta Contábil", campo(ds, "nucntcontabil", ou.dono));
  ou.par("Vendedor", campo(ds, "cdfuncionariovendedor", ou.dono));
  ou.par("Tp Regim", lookup(ds, "cdtpregime", "tpregime", ou.dono));
  Grade en = grupo("Endereço Comercial", "gbxendereco", cadastro);
  en.par("CEP", mascaraCep(ds, "nucep", en.dono));
  en.par("Endereço", campo(ds, "dsendereco", en.dono));
  en.par("Nº", campo(ds, "dsnumero", en.dono));
  en.par("Complem", campo(ds, "dscomplemento", en.dono));
  en.par("Bairro", campo(ds, "nmbairro", en.dono));
  en.par("UF", lookup(ds, "cduf", "uf", en.dono, "sguf"));
  en.par("Cidade", lookup(ds, "cdmunicipio", "municipio", en.dono));
  en.par("País", lookup(ds, "cdpais", "pais", en.dono));
  en.par("Fone", mascaraFone(ds, "nufone1", en.dono));
  en.par("Fone 2", mascaraFone(ds, "nufone2", en.dono));
  en.par("Fone 3", mascaraFone(ds, "nufone3", en.dono));
  en.par("Fax", mascaraFone(ds, "nufax", en.dono));
  en.par("DDG", campo(ds, "nuddg1", en.dono));
  en.par("DDG 2", campo(ds, "nuddg2", en.dono));
  cl->addWidget(pj.dono, 0, 0);
  cl->addWidget(pf.dono, 0, 0);
  cl->addWidget(ou.dono, 0, 1, 2, 1);
  cl->addWidget(en.dono, 1, 0);
  // The empty last row takes the spare height, which keeps the groups together at the top.
  cl->setRowStretch(2, 1);
  pgc_->addTab(cadastro, "&Cadastro");
  gbxjuridica_ = pj.dono;
  gbxfisica_ = pf.dono;

  auto* outros = new QWidget(pgc_);
  outros->setObjectName("tbsoutros");
  auto* ol = new QGridLayout(outros);
  Grade cb = grupo("Endereço Cobrança", "gbxcobranca", outros);
  cb.par("CEP", mascaraCep(ds, "nucepcbrnc", cb.dono));
  cb.par("Endereço", campo(ds, "dsendcbrnc", cb.dono));
  cb.par("Nº", campo(ds, "dsnumcbrnc", cb.dono));
  cb.par("Complem", campo(ds, "dscomcbrnc", cb.dono));
  cb.par("Bairro", campo(ds, "nmbaicbrnc", cb.dono));
  cb.par("UF", lookup(ds, "cdufcbrnc", "uf", cb.dono, "sguf"));
  cb.par("Cidade", lookup(ds, "cdmunicipiocbrnc", "municipio", cb.dono));
  cb.par("Fone", mascaraFone(ds, "nufone1cbrnc", cb.dono));
  cb.par("Fone 2", mascaraFone(ds, "nufone2cbrnc", cb.dono));
  cb.par("Fone 3", mascaraFone(ds, "nufone3cbrnc", cb.dono));
  cb.par("Fax", mascaraFone(ds, "nufaxcbrnc", cb.dono));
  cb.par("Consulta SPC", dataEdit(ds, "dtconsultaspc", cb.dono));
  Grade od = grupo("Outros Documentos", "gbxdocumentos", outros);
  od.par("CEI", campo(ds, "nucei", od.dono));
  od.par("RNTRC", campo(ds, "nurntrc", od.dono));
  od.par("MEI", campo(ds, "numei", od.dono));
  Grade atm = grupo("Averbação ATM", "gbxatm", outros);
  atm.par("Usuário", campo(ds, "nmusuarioatm", atm.dono, false));
  {
    // The cast is unchecked and relies on campo returning a line edit here; a change of its widget
    // type has to be followed at this point.
    auto* senha = static_cast<QLineEdit*>(campo(ds, "dssenhaatm", atm.dono, false));
    senha->setEchoMode(QLineEdit::Password);
    atm.par("Senha", senha);
  }
  atm.par("Código ATM", campo(ds, "nucodigoatm", atm.dono, false));
  // The group is built in either case and only hidden without the setting, so its editors exist
  // for code that looks for them.
  atm.dono->setVisible(opcaoSim("bocte"));
  Grade ot = grupo("", "gbxoutrosfiscal", outros);
  ot.par("Suframa", campo(ds, "isuf", ot.dono));
  ot.par("Produto", campo(ds, "cdproduto", ot.dono));
  ot.par("", marca(ds, "bonenviarpdf", "Não enviar pdf para nfe no email", ot.dono), 2);
  ot.par("", marca(ds, "boretencaoiss", "Retenção ISS", ot.dono), 2);
  ot.par("", marca(ds, "bonaceitaret", "Não aceitar orçamento com RET", ot.dono), 2);
  ol->addWidget(cb.dono, 0, 0, 3, 1);
  ol->addWidget(od.dono, 0, 1);
  ol->addWidget(atm.dono, 1, 1);
  ol->addWidget(ot.dono, 2, 1);
  ol->setRowStretch(3, 1);
  pgc_->addTab(outros, "Outros");

  // Adds a page holding a single memo. The calls are made in the order the tabs should appear.
  auto pagMemo = [&](const char* titulo, const char* objeto, const char* campoMemo) {
    auto* w = new QWidget(pgc_);
    w->setObjectName(objeto);
    auto* l = new QVBoxLayout(w);
    l->addWidget(memo(ds, campoMemo, w));
    pgc_->addTab(w, QString::fromUtf8(titulo));
  };
  pagMemo("Obser&vação", "tbsobservacao", "dsobservacao");
  pagMemo("Observação Interna", "tbsobservacaointerna", "dsobservacaointerna");
  pagMemo("Observação Pedido", "tbsobservacaopedido", "dsobservacaopedido");

  auto* fin = new QWidget(pgc_);
  fin->setObjectName("tbsfinanceiro");
  auto* fil = new QGridLayout(fin);
  Grade cr = grupo("Crédito", "gbxcredito", fin);
  cr.par("Faturamento últimos 6 meses", campo(ds, "vlfat6meses", cr.dono));
  cr.par("Limite", dataEdit(ds, "dtlimite", cr.dono));
  cr.par("Valor", campo(ds, "vllimite", cr.dono));
  // This label is bound to no field: the credit in use is calculated, and atualizarCredito writes
  // it. The page is remembered just below so that method can tell whether it is on screen.
  lblcredito_ = new QLabel(cr.dono);
  lblcredito_->setObjectName("lblcredito");
  cr.par("", lblcredito_);
  tbsfinanceiro_ = fin;
  Grade ct = grupo("Contabilidade", "gbxcontabilidade", fin);
  ct.par("Plano Contas", campo(ds, "nuplconta", ct.dono));
  ct.par("Centro Custo", campo(ds, "nucntcusto", ct.dono));
  fil->addWidget(cr.dono, 0, 0);
  fil->addWidget(ct.dono, 0, 1);
  fil->addWidget(memo(ds, "dsobsfinanc", fin), 1, 0, 1, 2);
  pgc_->addTab(fin, "&Financeiro");

  auto* consulta = new QWidget(pgc_);
  consulta->setObjectName("tbsconsulta");
  criarConsulta(consulta);
  pgc_->addTab(consulta, "Con&sulta");

  auto* fat = new QWidget(pgc_);
  fat->setObjectName("tbsfaturamento");
  auto* fl = new QGridLayout(fat);
  // Here the rows go straight onto the page, without a group box, so the page itself is the owner
  // of the editors.
  Grade ft{fl, fat};
  ft.par("Tipo de Mensalidade", campo(ds, "cdtpclientemensalidade", fat));
  ft.par("Produto Mensalidade", campo(ds, "cdprodutomensalidade", fat));
  ft.par("Dia Mensalidade", campo(ds, "nudiamensalidade", fat));
  ft.par("Data Sócio", dataEdit(ds, "dtcadastrosocio", fat));
  ft.par("Data Desfiliação", dataEdit(ds, "dtdesfiliacao", fat));
  ft.par("Contrato", campo(ds, "cdcontrato", fat));
  ft.par("Valor Contrato", campo(ds, "vlcontrato", fat));
  ft.par("% Contrato", campo(ds, "prcontrato", fat));
  ft.par("Conta p/ gerar Boleto", campo(ds, "cdconta", fat));
  ft.par("Código Outro Sistema", campo(ds, "cdclienteoutro", fat));
  ft.par("", marca(ds, "bodebitoautomatico", "Débito Automático", fat), 2);
  ft.par("", marca(ds, "bongerarnfse", "Não gerar NFSE automaticamente", fat), 2);
  ft.par("", marca(ds, "bongerarcobranca", "Não gerar Cobrança Bancária automaticamente", fat), 2);
  ft.par("", marca(ds, "bongerarboletofaturamento", "Não gerar boleto", fat), 2);
  ft.par("Observação Nota Fiscal gerada pelo faturamento", memo(ds, "dsobservacaofaturamento", fat), 2);
  // The stretch goes to a row past the last one used, so fields added above need no change here.
  fl->setRowStretch(ft.linha + 1, 1);
  pgc_->addTab(fat, "Faturamento");

  auto* ped = new QWidget(pgc_);
  ped->setObjectName("tbspedido");
  auto* pl = new QGridLayout(ped);
  Grade pc{pl, ped};
  pc.par("Tipo Pagamento", lookup(ds, "cdtpag", "tpag", ped));
  pc.par("", marca(ds, "botpagalterar", "Bloquear edição de tipo de pagamento no pedido", ped));
  pc.par("Condição de Pagamento", lookup(ds, "cdcondpagto", "condpagto", ped));
  pc.par("", marca(ds, "bocondpagtoalterar", "Bloquear edição da condição de pagamento no pedido", ped));
  pc.par("Lista de Preço", lookup(ds, "cdlistapreco", "listapreco", ped));
  pc.par("", marca(ds, "bolistaprecoalterar", "Bloquear edição da lista de preço no pedido", ped));
  pc.par("Tipo de Pedido", lookup(ds, "cdtppedido", "tppedido", ped));
  pc.par("", marca(ds, "botppedidoalterar", "Bloquear edição do tipo de pedido no pedido", ped));
  pc.par("Tipo de Cobrança", lookup(ds, "cdtpcobranca", "tpcobranca", ped));
  pc.par("", marca(ds, "botpcobrancaalterar", "Bloquear edição de tipo de cobrança no pedido", ped));
  pc.par("% máximo de desconto", campo(ds, "prdescontomaximo", ped));
  pc.par("% de desconto acordo", campo(ds, "prdescontoacordo", ped));
  pc.par("", marca(ds, "boprospeccao", "Cliente em prospecção", ped));
  pc.par("Qtd dias início produção", campo(ds, "qtdias", ped));
  pl->setRowStretch(pc.linha + 1, 1);
  pgc_->addTab(ped, "Pedido");

  // Pages the company's settings switch off.
  // The customer's own pages stay while their setting is unset; the pages of
  // features (billing, orders) need theirs switched on.
  const std::pair<const char*, const char*> porEmpresa[] = {{"&Cadastro", "boclientecadastro"},
                                                            {"Outros", "boclienteoutros"},
                                                            {"Obser&vação", "boclienteobservacao"},
                                                            {"&Financeiro", "boclientefinanceiro"}};
  // The caption is compared with its ampersand, exactly as given to addTab. The test is "not
  // switched off", so an unset option leaves the page visible, while the next loop tests "switched
  // on" and an unset option hides the page.
  for (auto [pagina, opcao] : porEmpresa)
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i) == QString::fromUtf8(pagina)) pgc_->setTabVisible(i, !opcaoNao(opcao));
  for (auto [pagina, opcao] : {std::pair{"Faturamento", "bofaturamento"}, {"Pedido", "bopedido"}})
    for (int i = 0; i < pgc_->count(); ++i)
      if (pgc_->tabText(i) == QString::fromUtf8(pagina)) pgc_->setTabVisible(i, opcaoSim(opcao));
  // Hides the internal and the order notes, whose captions begin with this word and a space. The
  // general notes page is not caught, because its caption is "Obser&vação" with the ampersand
  // inside the word. The hidden pages can be shown by caption through the paginaVisivel hook.
  for (int i = 0; i < pgc_->count(); ++i)
    if (pgc_->tabText(i).startsWith("Observação ")) pgc_->setTabVisible(i, false);
  // Runs after the visibility rules so the form does not start on a hidden page. With "&Cadastro"
  // switched off, for example, it starts on "Outros" if that one is visible.
  for (int i = 0; i < pgc_->count(); ++i)
    if (pgc_->isTabVisible(i)) {
      pgc_->setCurrentIndex(i);
      break;
    }
}

// Makes one button for each kind of consultation, all feeding the same query and grid. The
// exclusive group keeps at most one button pressed, matching the single key held in
// consultaAtiva_.
void TfrmCliente::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbconsulta");
  auto* grupo = new QButtonGroup(pagina);
  grupo->setExclusive(true);
  for (const auto& t : TControllerClienteConsulta::Tipos()) {
    auto* b = new QToolButton(tb);
    b->setObjectName(QString::fromStdString("btn" + t.chave));
    b->setText(QString::fromStdString(t.botao));
    b->setCheckable(true);
    grupo->addButton(b);
    tb->addWidget(b);
    // The key is copied because the click comes after the loop, when the reference t is gone.
    // Since clicked is used and not toggled, pressing the button already down runs the
    // consultation again and refreshes the list.
    const std::string chave = t.chave;
    connect(b, &QToolButton::clicked, this, [this, chave] { executar([this, chave] { SetQuery(chave); }); });
  }
  l->addWidget(tb);
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  l->addWidget(grdconsulta_, 1);
  // The grid is read-only, so a double click is free to open the document behind the cell. The
  // column number is turned into a field name here because the columns differ from one
  // consultation to another.
  connect(grdconsulta_->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    const auto& cols = grdconsulta_->columns();
    if (i.column() >= 0 && static_cast<std::size_t>(i.column()) < cols.size())
      executar([this, campo = cols[i.column()].field] { AbrirDocumento(campo); });
  });
}

bool TfrmCliente::AbrirDocumento(const std::string& coluna) {
  // Returns false whenever nothing is opened. A customer row being edited blocks it, so the person
  // does not leave for another form with changes pending.
  if (qry_->editing() || !qryconsulta_->active() || qryconsulta_->isEmpty()) return false;
  // The active consultation and the clicked column together decide the table to open and the
  // column that holds its code. That column may differ from the one clicked, so it is checked
  // again for presence and for a null value.
  const auto a = TControllerClienteConsulta::Abertura(consultaAtiva_, coluna);
  if (!a || !qryconsulta_->hasField(a->coluna) || qryconsulta_->field(a->coluna).isNull()) return false;
  auto* janela = dynamic_cast<app::JanelaPrincipal*>(window());
  if (!janela) return false;
  return app::Abrirformulario(*janela, a->tabela, qryconsulta_->field(a->coluna).asInt64());
}

TfrmCliente*& TfrmCliente::ativo() {
  // One slot shared by the forms of this class, returned by reference so the constructor and the
  // destructor can assign it.
  static TfrmCliente* f = nullptr;
  return f;
}

void TfrmCliente::executar(const std::function<void()>& f) { ui::view::acao(this, f); }

void TfrmCliente::SetQuery(const std::string& chave) {
  // The key is stored before any of the exits below. A consultation chosen while no customer is
  // shown therefore runs as soon as afterScroll brings one up.
  consultaAtiva_ = chave;
  // Closed first, so that each exit below leaves an empty list and not the rows of the previous
  // customer or kind.
  qryconsulta_->close();
  if (!qry_->active() || qry_->isEmpty() || qry_->field("cdcliente").isNull() ||
      qry_->field("cdcliente").asInt64() <= 0)
    return;
  // Kinds whose documents this database does not have yet show an empty list.
  if (!TControllerClienteConsulta::Disponivel(chave)) return;
  std::string sql;
  TControllerClienteConsulta::makesqlconsulta(chave, sql, qry_->field("cdcliente").asInt64(),
                                              persistence::session().cdempresa());
  if (sql.empty()) return;
  qryconsulta_->setSql(sql);
  qryconsulta_->open();
  // The summed columns and the layout are set after opening because the columns depend on the
  // statement just run.
  colunasSomadas(*grdconsulta_, *qryconsulta_);
  // The key joins user, form and kind of consultation, so each kind keeps its own column layout
  // for each user in the one shared grid.
  grdconsulta_->setLayoutStore(layouts_.get(),
                               widgets::LayoutKey{persistence::session().cdusuario(), "frmcliente", chave});
  grdconsulta_->restoreLayout();
}

// The credit in use of the customer shown, read while "&Financeiro" is the
// page on screen and only when another customer has come up since.
void TfrmCliente::atualizarCredito() {
  if (!lblcredito_ || pgc_->currentWidget() != tbsfinanceiro_) return;
  // A row being inserted has no credit in use to read, even if a code has already been filled in.
  if (!qry_->active() || qry_->isEmpty() || qry_->state() == db::Dataset::State::Insert ||
      qry_->field("cdcliente").isNull())
    return;
  const std::int64_t cd = qry_->field("cdcliente").asInt64();
  // The amount is read once per customer. If 10 was read, the person moves to 20 on another page
  // and returns to 10, the financial page shows the figure already on the label; had it been
  // opened for 20, 10 would be read again.
  if (cd == fcdclienteestatisca_) return;
  // Without receivables in this database nothing is in use.
  const core::Currency vl = tabelaExiste("duplicata") ? TModelCliente::VlCreditoUtilizado(cd) : core::Currency{};
  lblcredito_->setText(QString::fromStdString(app::TXStr::getmoeda(vl)));
  // Remembered only after the label is set. If the calculation throws, the code is not stored and
  // the next call tries again.
  fcdclienteestatisca_ = cd;
}

// Gives the text last written to the label and calculates nothing, so it is empty until the
// financial page has been shown for a customer.
QString TfrmCliente::creditoUtilizado() const { return lblcredito_ ? lblcredito_->text() : QString(); }

// ================================================================ registration

void registerForms() {
  // The factories are only stored here; a form is built when the application asks for it, with the
  // owner it passes.
  app::view::registerModuleForm("actCliente", [](QWidget* owner) -> QWidget* { return new TfrmCliente(owner); });
  app::view::registerModuleForm("actFornecedor",
                                [](QWidget* owner) -> QWidget* { return new TfrmFornecedor(owner); });
  // Gives the person search its way to create a new record for each table, so the search itself
  // needs no knowledge of the two dialogs.
  TfrmLocalizarPessoa::setNovo("cliente", [] { return TfrmNovoPessoa::NovoCliente(); });
  TfrmLocalizarPessoa::setNovo("fornecedor", [] { return TfrmNovoPessoa::NovoFornecedor(); });
  // Table searches for these two names are sent to the same person search window, told apart by
  // the table name.
  ui::registrarPesquisaTabela("cliente", [] { return TfrmLocalizarPessoa::Localizar("cliente", true); });
  ui::registrarPesquisaTabela("fornecedor", [] { return TfrmLocalizarPessoa::Localizar("fornecedor", true); });
  // Several customers at once in code lists, and the customer's indicator check
  // of customer code fields.
  ui::registrarPesquisaMultipla("cliente", [] { return TfrmLocalizarPessoa::LocalizarMultiplos("cliente", false); });
  ui::registrarVerificacaoIndicador(&TModelCliente::Verificarcdindiedest);
  // A record opened by table word reaches the form brought forward.
  app::registerOpener("cliente", [](std::int64_t codigo) {
    // The form is looked up when a record is opened, not at registration. With no customer form
    // alive the slot is null and the code is dropped, so the form has to be built before its
    // opener is called.
    if (TfrmCliente* f = TfrmCliente::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::registerOpener("fornecedor", [](std::int64_t codigo) {
    // Follows the same path through the supplier form's own slot, so the two openers never reach
    // each other's form.
    if (TfrmFornecedor* f = TfrmFornecedor::ativo()) f->controlador().RegistroAbrir(codigo);
  });
}

}  // namespace orvane::masterdata::view
