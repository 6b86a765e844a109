/*
 * Builds the carrier form: one editable row of table transportadora, its option menu, its field
 * rules and a read-only history of purchases or invoices. The constructor creates the queries,
 * attaches the dataset handlers, then creates the widgets and the handlers that find them by
 * object name. Saving goes from actSalvarExecute, which checks the required fields, through the
 * controller to qryBeforePost, which applies the row's own rules and can still refuse. Moving to
 * another carrier refreshes the header, phone masks, plates and open history. registerCarrierForms
 * makes the carrier and vehicle forms and searches available to the program.
 */
#include "masterdata/carriers/view/transportadora.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/campos_valor.h"
#include "masterdata/carriers/view/veiculo.h"

#include <cmath>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QComboBox>
#include <QEvent>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "session/classe/abertura.h"
#include "session/classe/catalogo.h"
#include "session/classe/sessao.h"
#include "session/rotina/validadocumento.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/carriers/controller/consulta_transportadora.h"
#include "masterdata/carriers/model/transportadora.h"
#include "masterdata/customers/model/referencias.h"
#include "masterdata/customers/orm/pessoa.h"
#include "masterdata/customers/view/form_pessoa.h"
#include "masterdata/lookups/classe/consulta_cnpj.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/model/main.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/editors.h"
#include "reports/print/classe/print.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/exportar.h"
#include "platform/widgets/widgetsurface.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/cadastro_faltante.h"
#include "ui/record/classe/registro.h"
#include "ui/record/controller/form.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"
#include "masterdata/carriers/view/novo_transportadora.h"
#include "ui/search/view/localizar_transportadora.h"
#include "ui/search/view/localizar_veiculo.h"

namespace orvane::masterdata::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace pessoa;
using namespace ui::view::registro;
using persistence::session;

namespace {

// Fields the dataset lacks are skipped, and a field that is already null is left alone, so
// clearing causes no change where there is nothing to clear.
void limpar(db::Dataset& ds, std::initializer_list<const char*> campos) {
  for (const char* c : campos)
    if (ds.hasField(c) && !ds.field(c).isNull()) ds.field(c).setNull();
}
// Takes the date from the session's server timestamp, not from the workstation's clock, so age
// checks and registration dates don't depend on the local setting.
core::Date hoje() { return core::Date(session().serverTimestamp()); }

// These names serve twice: as dataset fields and, after the prefix "lblplaca", as object names of
// the plate labels. A vehicle column added here needs its label in criarCampos as well.
const char* const kVeiculos[] = {"cdveiculo", "cdveiculocarreta", "cdveiculocarreta2"};

}  // namespace

// The order of the steps matters: the queries exist before the controller and the widgets bind to
// them, the handlers are in place before the fields are created, and the lookups by object name
// come after criarCampos.
TfrmTransportadora::TfrmTransportadora(QWidget* owner)
    : RecordFormWindow(owner, "frmtransportadora", "Transportadora") {
  db::Connection& con = session().confire();
  qry_ = std::make_unique<db::Query>(con);
  qry_->setSql(ui::TControllerForm::ConfigurarSelect("transportadora"));
  qry_->setUpdateTable("transportadora");
  qryconsulta_ = std::make_unique<db::Query>(con);
  qryitconsulta_ = std::make_unique<db::Query>(con);

  // Gives the code of the saved carrier on screen, or 0 when there is none or when it is being
  // edited. The menu entries treat 0 as nothing to do, so they don't work on unsaved data.
  auto codigo = [this]() -> std::int64_t {
    if (!qry_->active() || qry_->isEmpty() || qry_->editing() || qry_->field("cdtransportadora").isNull()) return 0;
    return qry_->field("cdtransportadora").asInt64();
  };
  std::vector<Opcao> entradas;
  entradas.push_back({"Arquivo(s)", "actarquivo", [codigo] {
                        if (const std::int64_t c = codigo())
                          ui::view::Tfrmdlgarquivo::Executar("transportadora", core::formatInt(c), "arquivo");
                      }});
  entradas.push_back({"Atualizar dados do CNPJ da Receita", "actatualizarcnpj", [this, codigo] {
                        const std::int64_t c = codigo();
                        // A zero code short-circuits, so the registry is not asked without a
                        // carrier. After a successful update the carrier is opened again, so that
                        // the form shows the stored values.
                        if (c == 0 || !TConsultaCNPJ::AtualizarCNPJTransportadora(c)) return;
                        Abrir(c);
                        session().interaction().inform("Dados atualizados!");
                      }});
  const std::pair<const char*, const char*> tabelas[] = {{"Contato", "itconttransportadora"},
                                                         {"Dependente", "ittransportadoradependente"},
                                                         {"Email", "ittransportadoraemail"}};
  // A detail table that does not exist in the database gets no menu entry. Its name is copied into
  // the closure, which runs long after this loop has ended.
  for (auto [texto, t] : tabelas)
    if (tabelaExiste(t))
      entradas.push_back({texto, std::string("act") + t, [codigo, t = std::string(t)] {
                            if (const std::int64_t c = codigo())
                              ui::view::Tfrmdlttabela::ExibirTabela("transportadora", c, t);
                          }});
  entradas.push_back({"Gerar Fornecedor", "actgerarfornecedor", [this, codigo] {
                        const std::int64_t c = codigo();
                        if (c == 0) return;
                        const std::int64_t f = TModelTransportadora::GerarFornecedor(c);
                        // A code of zero or less means there is no supplier to show. The cast
                        // below also allows for a form that is not hosted in the main window, in
                        // which case nothing is opened.
                        if (f <= 0) return;
                        if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
                          app::Abrirformulario(*janela, "fornecedor", f);
                      }});
  // "Vale": lists the carrier's vouchers in the voucher search (the vouchers
  // themselves are kept on the voucher form).
  entradas.push_back({"Vale", "actvale", [codigo] {
                        if (const std::int64_t c = codigo()) ui::view::LocalizarTransportadoraVale(core::formatInt(c));
                      }});
  criarOpcoes(entradas);

  // The cast relies on escolha building a DbComboBox. Legal person is the first choice and natural
  // person the second, and the index handler further down passes that position on.
  auto* tp = static_cast<widgets::DbComboBox*>(
      escolha(*qry_, "tppessoa", {{"J", "Jurídica"}, {"F", "Física"}}, this, "rdgtppessoa"));
  const Cabecalho cab = criarCabecalho("Transportadora", "pnlcabecalho");
  pnl_ = cab.pnl;
  lblrzsocial_ = cabecalho(this, cab.grade, cab.edtcodigo, *qry_, "nmtransportadora", tp);
  pgc_ = criarPaginas();

  // The controller is given the query before it opens. Code -1 lets the form start without a
  // carrier, and since the handlers are attached after the open, none of them runs for it.
  criarControlador("transportadora", "Transportadora", "a", *qry_);
  qry_->setParam("cdempresa", session().cdempresa());
  qry_->setParam("cdtransportadora", std::int64_t{-1});
  qry_->open();

  qry_->onNewRecord = [this](db::Dataset& ds) {
    // The pending code travels through a local variable and is written back, so that a change made
    // by NewRecord reaches the controller.
    std::int64_t pendente = controlador().codigoinsercao;
    ui::TRegistro::NewRecord("transportadora", "Transportadora", "cd", &tela(), "edtcodigo", ds, pendente,
                             "nmtransportadora");
    controlador().codigoinsercao = pendente;
    // The company's default account is proposed just when a session exists and the account is not
    // empty; otherwise the field keeps what NewRecord left in it.
    if (const app::TSessao* s = app::TSessao::instance(); s && !s->empresa.nucntcontabiltransportadora.empty())
      ds.field("nucntcontabil").setString(s->empresa.nucntcontabiltransportadora);
    if (const std::int64_t st = persistence::XRegistro::Codigo_status_novo("transportadora"); st > 0)
      ds.field("cdsttransportadora").setInt64(st);
    // New carriers start as legal persons, which agrees with the natural person's groups being
    // hidden at first.
    ds.field("tppessoa").setString("J");
  };
  qry_->beforePost = [this](db::Dataset& ds) { qryBeforePost(ds); };
  // A name made of blanks counts as empty. The error carries the field name along with the
  // message.
  qry_->onValidate("nmtransportadora", [](db::Field& c) {
    if (c.isNull() || core::trimBlanks(c.asString()).empty())
      throw core::ValidationError("nome é um campo obrigatório.", "nmtransportadora");
  });
  qry_->onChange("nmtransportadora", [this](db::Field& c) {
    // A natural person's full name follows the name typed.
    if (qry_->editing() && textoDoCampo(*qry_, "tppessoa") == "F") qry_->field("rzsocial").setString(c.asString());
    atualizarCabecalho();
  });
  qry_->onValidate("nucnpj", [this](db::Field& c) {
    const std::string v = c.isNull() ? std::string() : c.asString();
    // A value without digits is accepted here; whether a CNPJ is required is decided when the row
    // is posted.
    if (digitos(v).empty()) return;
    // The registry's address comes with its own postal code: no postal-code lookup meanwhile.
    cepLigado_ = false;
    // The switch has to be restored on both paths. Without the catch, one refused CNPJ would leave
    // the postal-code lookup off for as long as the form lives.
    try {
      TConsultaCNPJ::ConsistirCNPJ(*qry_, v);
    } catch (...) {
      cepLigado_ = true;
      throw;
    }
    cepLigado_ = true;
  });
  qry_->onValidate("nucep", [this](db::Field& c) {
    if (!cepLigado_ || c.isNull() || digitos(c.asString()).empty()) return;
    persistence::XRegistro::ConsistirCep(*qry_, "");
  });
  for (const char* fone : {"nufone1", "nufone2", "nufone3", "nufax"})
    qry_->onValidate(fone, [](db::Field& c) { ui::TRegistro::check_numero_telefone(c); });
  // One changed flag refreshes the masks of all four numbers, so the handler needs no knowledge of
  // which phone it belongs to.
  for (const char* bo : {"bonufone1", "bonufone2", "bonufone3", "bonufax"})
    qry_->onChange(bo, [this](db::Field&) { mascarasFone(); });
  qry_->onValidate("nupis", [](db::Field& c) {
    if (c.isNull() || c.asString().empty()) return;
    const std::string v = c.asString();
    // The length is that of the raw text, so punctuation counts: "123.45678.90-1" has 14
    // characters and is refused before the check digit is looked at.
    if (v.size() != 11) throw core::ValidationError("Número do PIS deve ter 11 dígitos.", "nupis");
    if (!app::TCheckDocument::ValidaPis(v)) throw core::ValidationError("Número PIS inválido.", "nupis");
  });
  qry_->onValidate("dtnascimento", [this](db::Field& c) {
    if (textoDoCampo(*qry_, "tppessoa") == "F") ui::TRegistro::consistir_data_nascimento(c);
  });
  // The state of the municipality chosen.
  for (auto [mun, uf] : {std::pair{"cdmunicipio", "cduf"}, std::pair{"cdmunicipionaturalidade", "cdufnaturalidade"}}) {
    // The state's field name is captured by value because the handler runs after the loop
    // variables are gone.
    const std::string u = uf;
    qry_->onChange(mun, [this, u](db::Field& c) {
      // Removing the municipality removes its state too. The null test avoids a change on a field
      // that is already empty.
      if (c.isNull()) {
        if (!qry_->field(u).isNull()) qry_->field(u).setNull();
        return;
      }
      const std::int64_t e = persistence::TGetSQL::getInt("select cduf from municipio where cdmunicipio=:m",
                                                          {{"m", c.asInt64()}});
      // When the lookup yields no state, the one already in the row stays.
      if (e > 0) qry_->field(u).setInt64(e);
    });
  }
  for (const char* v : kVeiculos)
    qry_->onValidate(v, [this, v](db::Field& c) {
      // The label is looked up on each call because this handler is attached before criarCampos
      // creates the labels; until then the result is null and the text is skipped.
      auto* placa = findChild<QLabel*>(QString("lblplaca") + v);
      if (c.isNull()) {
        if (placa) placa->clear();
        return;
      }
      const std::string p = persistence::TGetSQL::getStr(
          "select nuplaca from veiculo where cdempresa=:e and cdveiculo=:v",
          {{"e", session().cdempresa()}, {"v", c.asInt64()}});
      // The plate alone can't tell a missing vehicle from one with a blank plate, so existence is
      // tested by a count. Both queries are limited to the session's company.
      const bool existe = persistence::TGetSQL::getInt(
                              "select count(*) from veiculo where cdempresa=:e and cdveiculo=:v",
                              {{"e", session().cdempresa()}, {"v", c.asInt64()}}) > 0;
      if (!existe) throw core::ValidationError("Código " + c.asString() + " inexistente na tabela Veículo", v);
      if (placa) placa->setText(QString::fromStdString(p));
    });
  // Loading a row sets the labels here rather than through the field validation, so the plates are
  // read again. An open history is rebuilt as well, or it would still show the previous carrier.
  qry_->afterScroll = [this](db::Dataset&) {
    atualizarCabecalho();
    mascarasFone();
    for (const char* v : kVeiculos)
      if (auto* placa = findChild<QLabel*>(QString("lblplaca") + v)) {
        std::string p;
        if (qry_->active() && !qry_->isEmpty() && !campoNulo(*qry_, v))
          p = persistence::TGetSQL::getStr("select nuplaca from veiculo where cdempresa=:e and cdveiculo=:c",
                                           {{"e", session().cdempresa()}, {"c", qry_->field(v).asInt64()}});
        placa->setText(QString::fromStdString(p));
      }
    if (!consultaAtiva_.empty()) SetQuery(consultaAtiva_);
  };
  // From here on the named widgets exist; the plate handlers, the person type handler and the name
  // handler below depend on that.
  criarCampos();
  // A double click on a plate opens the vehicle form on that vehicle.
  for (const char* v : kVeiculos)
    if (auto* placa = findChild<QLabel*>(QString("lblplaca") + v))
      aoEvento(placa, [this, v](QEvent* e) {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, v)) return true;
        if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
          app::Abrirformulario(*janela, "veiculo", qry_->field(v).asInt64());
        return true;
      });
  {
    // "Imprimir" (Ctrl+I) with its menu entry "Cadastro": report 382 for the carrier shown.
    auto* actimprimir = new QAction(QStringLiteral("Imprimir"), this);
    actimprimir->setObjectName("actimprimir");
    actimprimir->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    actimprimir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* menu = new QMenu(this);
    menu->setObjectName("pumimprimir");
    QAction* cadastro = menu->addAction(QStringLiteral("Cadastro"));
    cadastro->setObjectName("actimprimircadastro");
    connect(cadastro, &QAction::triggered, this, [this] { ui::view::acao(this, [this] { imprimir(382); }); });
    actimprimir->setMenu(menu);
    // Covers the shortcut, where no button has been pressed: the menu then opens at the mouse
    // pointer.
    connect(actimprimir, &QAction::triggered, this, [menu] { menu->popup(QCursor::pos()); });
    // Attaches the action to the form itself, so the shortcut works even when there is no record
    // toolbar.
    addAction(actimprimir);
    if (QToolBar* tb = barraRegistro()) {
      tb->addAction(actimprimir);
      // One button that drops the menu down, without a second arrow beside it.
      if (auto* b = qobject_cast<QToolButton*>(tb->widgetForAction(actimprimir)))
        b->setPopupMode(QToolButton::InstantPopup);
    }
  }
  connect(tp, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0) return;
    // The groups are switched first because the licence group copies their state. It asks isHidden
    // rather than isVisible, since isVisible is also false while the form or its tab is not yet on
    // screen.
    ui::view::ConfigurarRDBTpPessoaPropertiesChange(i, gbxjuridica_, lblrzsocial_, gbxfisica_);
    // The driving licence goes with the natural person's group.
    gbxcnh_->setVisible(!gbxfisica_->isHidden());
    gbxcnh_->setEnabled(gbxfisica_->isEnabled());
  });
  ligarAcoes([this] { actSalvarExecute(); });
  // If no insertion has started, the dataset is not editing and nothing changes. Otherwise the
  // document fields and the person type are opened, since a previous carrier may have left them
  // locked, and the history tab goes away during typing.
  connect(acao("actnovo"), &QAction::triggered, this, [this] {
    if (!qry_->editing()) return;
    for (const char* c : {"nucnpj", "nucpf", "rdgtppessoa"}) tela().setEnabled(c, true);
    paginaConsulta(false);
  });
  // Does nothing unless the row really entered edit mode. Unlike a new carrier, an existing one
  // may have its document locked.
  connect(acao("acteditar"), &QAction::triggered, this, [this] {
    if (!qry_->editing()) return;
    documentosHabilitados();
    paginaConsulta(false);
  });
  // A dataset that is still editing means the cancellation did not take place, so the locks and
  // the hidden history tab stay.
  connect(acao("actcancelar"), &QAction::triggered, this, [this] {
    if (qry_->editing()) return;
    aposGravar();
    paginaConsulta(true);
  });
  registrarUso(this);
  // Leaving "Nome" while editing: a natural person's full name is the name,
  // another's only while it has none.
  if (QWidget* nome = findChild<QWidget*>("nmtransportadora"))
    aoEvento(nome, [this](QEvent* e) {
      // For a legal person with full name "Alfa Ltda", leaving the name field changes nothing;
      // with an empty full name it receives the name. A natural person's full name is replaced
      // each time, unless the name is empty.
      if (e->type() != QEvent::FocusOut || !qry_->editing()) return false;
      const std::string nm = textoDoCampo(*qry_, "nmtransportadora");
      if (textoDoCampo(*qry_, "tppessoa") == "F" || (campoNulo(*qry_, "rzsocial") && !nm.empty()))
        if (!nm.empty()) qry_->field("rzsocial").setString(nm);
      return false;
    });
  // Line edits that sit inside a combo box or a date editor are skipped, because they are parts of
  // a larger control. Date editors are handled as a whole, and combo boxes get no focus colours
  // here.
  for (QWidget* w : findChildren<QWidget*>()) {
    const bool edit = qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                      !qobject_cast<QDateTimeEdit*>(w->parentWidget());
    if (edit || qobject_cast<QDateTimeEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) widgets::installFocusColors(w);
  }
  concluir();
  // The first form created becomes the active one, and a second does not replace it while the
  // first lives. The destructor clears the pointer just for the form that holds it, so no opener
  // reaches a destroyed form.
  if (!ativo()) ativo() = this;
}

TfrmTransportadora::~TfrmTransportadora() {
  if (ativo() == this) ativo() = nullptr;
}

// Returns a reference to the static pointer, which lets the constructor and the destructor assign
// to it.
TfrmTransportadora*& TfrmTransportadora::ativo() {
  static TfrmTransportadora* f = nullptr;
  return f;
}

bool TfrmTransportadora::Abrir(std::int64_t codigo) { return controlador().RegistroAbrir(codigo); }

void TfrmTransportadora::aoMostrar() {
  // The accounting field's visibility follows the option bocodigocontabil, which is read again on
  // each call.
  mostrarCampo(findChild<QWidget*>("nucntcontabil"), opcaoSim("bocodigocontabil"));
  atualizarCabecalho();
}

// Ends by throwing, so code after a call does not run. The page is brought forward first because a
// control on a hidden tab can't take the focus.
void TfrmTransportadora::recusar(const std::string& campo, const std::string& mensagem, const std::string& pagina) {
  if (!pagina.empty()) mostrarPagina(pagina);
  if (tela().has(campo)) tela().setFocus(campo);
  throw core::ValidationError(mensagem, campo);
}

// A carrier whose code was made from its document keeps that document, and
// with it its person type.
void TfrmTransportadora::documentosHabilitados() {
  const std::string tp = textoDoCampo(*qry_, "tppessoa");
  const std::string cd =
      campoNulo(*qry_, "cdtransportadora") ? std::string() : core::formatInt(qry_->field("cdtransportadora").asInt64());
  const char* doc = tp == "F" ? "nucpf" : "nucnpj";
  // A numeric code can't hold leading zeros, so the document is compared without them: code
  // 1234567890 matches CPF 01234567890 and locks it, while code 57 leaves the document editable.
  const bool livre = cd != digitosSemZeros(textoDoCampo(*qry_, doc));
  tela().setEnabled(doc, livre);
  tela().setEnabled("rdgtppessoa", livre);
}

// Undoes the locks of documentosHabilitados after a save or a cancellation. Without a person type
// there is no document field to choose, so nothing changes.
void TfrmTransportadora::aposGravar() {
  const std::string tp = textoDoCampo(*qry_, "tppessoa");
  if (!tp.empty()) {
    tela().setEnabled(tp == "F" ? "nucpf" : "nucnpj", true);
    tela().setEnabled("rdgtppessoa", true);
  }
}

void TfrmTransportadora::atualizarCabecalho() {
  // The header can be refreshed by handlers, so a panel that does not exist is tolerated. Without
  // a carrier, or with a code of zero or less, the plain title and default style come back.
  if (!pnl_) return;
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdtransportadora") ||
      qry_->field("cdtransportadora").asInt64() <= 0) {
    pnl_->setText("Transportadora");
    pnl_->setStyleSheet({});
    return;
  }
  std::string texto = "Transportadora " + core::formatInt(qry_->field("cdtransportadora").asInt64()) + " - " +
                      textoDoCampo(*qry_, "nmtransportadora");
  QString cor = QStringLiteral("color: black;");
  // The status is left out while a row is being inserted, which also spares its two queries; the
  // text stays black then.
  if (!campoNulo(*qry_, "cdsttransportadora") && qry_->state() != db::Dataset::State::Insert) {
    const std::int64_t st = qry_->field("cdsttransportadora").asInt64();
    const std::string nome = persistence::TGetSQL::getStr(
        "select nmsttransportadora from sttransportadora where cdsttransportadora=:s", {{"s", st}});
    texto += " (" + nome + ")";
    // The status colour is a Windows BGR value.
    const std::int64_t bgr = persistence::TGetSQL::getInt(
        "select coalesce(nucor, 0) from sttransportadora where cdsttransportadora=:s", {{"s", st}});
    // The lowest byte is red: 255 becomes rgb(255,0,0) and 16711680 becomes rgb(0,0,255). A status
    // without a colour counts as 0, which is black.
    cor = QString("color: rgb(%1,%2,%3);").arg(bgr & 0xFF).arg((bgr >> 8) & 0xFF).arg((bgr >> 16) & 0xFF);
  }
  pnl_->setText(QString::fromStdString(texto));
  pnl_->setStyleSheet(cor);
}

// The nine-digit flag of each phone chooses its mask.
void TfrmTransportadora::mascarasFone() {
  for (auto [fone, bo] : {std::pair{"nufone1", "bonufone1"}, std::pair{"nufone2", "bonufone2"},
                          std::pair{"nufone3", "bonufone3"}, std::pair{"nufax", "bonufax"}}) {
    // Just "S" selects the nine-digit mask; an empty flag or an empty form gives the other one.
    const bool nove = qry_->active() && !qry_->isEmpty() && textoDoCampo(*qry_, bo) == "S";
    ui::view::registro::mascaraFone(this, fone, nove);
  }
}

// Fills the pages of the form with controls bound to the main query. The object names set here are
// part of the contract with the constructor and with recusar, which find controls by name.
void TfrmTransportadora::criarCampos() {
  db::Dataset& ds = *qry_;
  auto* cadastro = new QWidget(pgc_);
  cadastro->setObjectName("tbscadastro");
  auto* cl = new QGridLayout(cadastro);

  Grade pj = grupo("Dados Pessoa Jurídica", "gbxjuridica", cadastro);
  pj.par("CNPJ", mascaraCnpj(ds, "nucnpj", pj.dono));
  pj.par("Insc Est", campo(ds, "nuinscest", pj.dono));
  pj.par("Regime Apuração", escolha(ds, "tpregime", {{"P", "Presum"}, {"R", "Real"}, {"S", "Simples"}}, pj.dono));

  Grade pf = grupo("Dados Pessoal Física", "gbxfisica", cadastro);
  pf.par("CPF", mascaraCpf(ds, "nucpf", pf.dono));
  pf.par("Mãe", campo(ds, "nmmae", pf.dono));
  pf.par("Pai", campo(ds, "nmpai", pf.dono));
  pf.par("Sexo", escolha(ds, "cdsexo", {{"M", "MASCULINO"}, {"F", "FEMININO"}, {"I", "INDETERMINADO"}}, pf.dono));
  pf.par("Conjuge", campo(ds, "nmconjuge", pf.dono));
  pf.par("Identidade", campo(ds, "nuidentid", pf.dono));
  pf.par("Estado Civil",
         escolha(ds, "cdestcivil",
                 {{"S", "SOLTEIRO"}, {"C", "CASADO"}, {"D", "DIVORCIADO"}, {"V", "VIÚVO"}, {"A", "AMASIADO"}}, pf.dono));
  pf.par("Dt Nasc.", dataEdit(ds, "dtnascimento", pf.dono));
  pf.par("INSS", campo(ds, "nuinss", pf.dono));
  pf.par("Nº Dependentes", campo(ds, "nudependentes", pf.dono));
  pf.par("Naturalidade", cidadeDoEstado(ds, nullptr, lookup(ds, "cdmunicipionaturalidade", "municipio", pf.dono, {},
                                                                "cdmunicipionaturalidade")));
  pf.par("País", lookup(ds, "cdnacionalidade", "pais", pf.dono));
  pf.par("Cor Pele", lookup(ds, "cdcorpele", "corpele", pf.dono));
  pf.par("Emissao", dataEdit(ds, "dtemissaorg", pf.dono));
  pf.par("Orgão", campo(ds, "nmorgaoemissaorg", pf.dono));
  pf.par("UF", lookup(ds, "cdufrg", "uf", pf.dono, "sguf"));
  {
    // Typing is limited to digits because the validation of nupis counts the characters of the
    // text as it stands.
    QWidget* pis = campo(ds, "nupis", pf.dono, false);
    somenteDigitos(pis);
    pf.par("Nº PIS", pis);
  }
  pf.par("Grau Instrução", lookup(ds, "cdgrauinstrucao", "grauinstrucao", pf.dono));
  pf.par("Nº CTPS", campo(ds, "nuctps", pf.dono));
  pf.par("Série", campo(ds, "nuseriectps", pf.dono));
  pf.par("UF", lookup(ds, "cdufctps", "uf", pf.dono, "sguf"));
  pf.par("E-Social", campo(ds, "esocial", pf.dono));
  pf.par("Ret", campo(ds, "dsret", pf.dono));
  // Starts hidden and disabled, like the licence group below; the person type handler shows both
  // when a natural person is selected.
  pf.dono->hide();
  pf.dono->setEnabled(false);

  Grade ou = grupo("Outros", "gbxoutros", cadastro);
  ou.par("Site", campo(ds, "homepage", ou.dono, false));
  ou.par("e-mail", campo(ds, "email", ou.dono, false));
  ou.par("Status", lookup(ds, "cdsttransportadora", "sttransportadora", ou.dono));
  ou.par("Motorista", campo(ds, "nmmotorista", ou.dono));
  // The search closure keeps a reference to the dataset, which is valid because the form owns the
  // query, and its own copy of the field name.
  for (auto [v, rotulo] : {std::pair{"cdveiculo", "Veículo"}, std::pair{"cdveiculocarreta", "Carreta"},
                           std::pair{"cdveiculocarreta2", "Carreta 2"}}) {
    // A vehicle goes by its plate: its own search, not the search by name.
    ou.par(rotulo, codigoBusca(ds, v, ou.dono, [&ds, campoVeiculo = std::string(v)] {
             // Zero means no vehicle was chosen, and the field keeps its value. A chosen code goes
             // through the field, so the validation above also updates the plate.
             const std::int64_t c = ui::PesquisarTabela("veiculo");
             if (c != 0) ds.field(campoVeiculo).setInt64(c);
           }));
    auto* placa = new QLabel(ou.dono);
    placa->setObjectName(QString("lblplaca") + v);
    ou.par("", placa);
  }
  ou.par("Cadastro", dataEdit(ds, "dtcadastro", ou.dono));
  ou.par("Conta Contábil", campo(ds, "nucntcontabil", ou.dono));
  ou.par("RNTRC", campo(ds, "nurntrc", ou.dono));
  ou.par("% Desc. Agregado", valor(ds, "prdesconto", ou.dono));
  ou.par("Tipo Frete", lookup(ds, "cdtpfrete", "tpfrete", ou.dono));
  ou.par("", marca(ds, "bonenviarpdf", "Não enviar pdf para nfe no email", ou.dono));
  // The account a setting hides leaves no hole among the other pairs.
  fecharBuracos(ou);
  // The height the groups beside leave goes below the pairs, not between them.
  ou.g->setRowStretch(ou.linha + 1, 1);

  Grade en = grupo("Endereço Comercial", "gbxendereco", cadastro);
  en.par("CEP", mascaraCep(ds, "nucep", en.dono));
  en.par("Endereço", campo(ds, "dsendereco", en.dono));
  en.par("Número", campo(ds, "dsnumero", en.dono));
  en.par("Complemento", campo(ds, "dscomplemento", en.dono));
  en.par("Bairro", campo(ds, "nmbairro", en.dono));
  en.par("Cx Postal", campo(ds, "nucxpostal", en.dono));
  // The city gives the state: typing finds it among every state's.
  en.par("Cidade/UF", cidadeDoEstado(ds, nullptr, lookup(ds, "cdmunicipio", "municipio", en.dono)));
  for (auto [fone, bo, rotulo] : {std::tuple{"nufone1", "bonufone1", "Fone"}, std::tuple{"nufone2", "bonufone2", ""},
                                  std::tuple{"nufone3", "bonufone3", ""}, std::tuple{"nufax", "bonufax", "Fax"}}) {
    en.par(rotulo, mascaraFone(ds, fone, en.dono));
    en.par("", marca(ds, bo, "9 dígitos", en.dono));
  }
  en.par("País", lookup(ds, "cdpais", "pais", en.dono));

  Grade cnh = grupo("Carteira de Habilitação", "gbxcnh", cadastro);
  cnh.par("CNH", campo(ds, "nucnh", cnh.dono));
  cnh.par("UF", lookup(ds, "cdufcnh", "uf", cnh.dono, "sguf"));
  cnh.par("Emissão", dataEdit(ds, "dtemissaocnh", cnh.dono));
  cnh.par("Tipo CNH", lookup(ds, "cdtpcnh", "tpcnh", cnh.dono));
  cnh.par("Vencimento", dataEdit(ds, "dtvencimentocnh", cnh.dono));
  cnh.par("1º Habilit.", dataEdit(ds, "dthabilitacaocnh", cnh.dono));
  cnh.par("Orgão Emissor", lookup(ds, "cdorgaoemissaocnh", "orgaoemissaocnh", cnh.dono));
  cnh.dono->hide();
  cnh.dono->setEnabled(false);

  // The two person groups share one cell, which works because one of them is hidden at a time. The
  // group of other data spans the three rows beside them.
  cl->addWidget(pj.dono, 0, 0);
  cl->addWidget(pf.dono, 0, 0);
  cl->addWidget(ou.dono, 0, 1, 3, 1);
  cl->addWidget(en.dono, 1, 0);
  cl->addWidget(cnh.dono, 2, 0);
  cl->setRowStretch(3, 1);
  // These pointers are used by the person type handler and by the row checks. They are set before
  // the constructor connects that handler, so it finds them filled.
  gbxjuridica_ = pj.dono;
  gbxfisica_ = pf.dono;
  gbxcnh_ = cnh.dono;
  pgc_->addTab(cadastro, "Cadastro");

  auto* obs = new QWidget(pgc_);
  obs->setObjectName("tbsobservacao");
  (new QVBoxLayout(obs))->addWidget(memo(ds, "dsobservacao", obs));
  pgc_->addTab(obs, QString::fromUtf8("Observação"));

  tbsconsulta_ = new QWidget(pgc_);
  tbsconsulta_->setObjectName("tbsconsulta");
  criarConsulta(tbsconsulta_);
  pgc_->addTab(tbsconsulta_, "Consulta");
  pgc_->setCurrentIndex(0);
}

// "Compra" and "Nota Fiscal" toggle and exclude each other; the grid shows the
// history of the one down, its items under each row.
void TfrmTransportadora::criarConsulta(QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* tb = new QToolBar(pagina);
  tb->setObjectName("tlbconsulta");
  std::vector<QToolButton*> botoes;
  for (const auto& t : TControllerTransportadoraConsulta::Tipos()) {
    auto* b = new QToolButton(tb);
    // The name is more than a label: the click handler gets the query key back by cutting off the
    // three letters "btn", so prefix and cut must change together.
    b->setObjectName(QString::fromStdString("btn" + t.chave));
    b->setText(QString::fromUtf8(t.botao.c_str()));
    b->setCheckable(true);
    tb->addWidget(b);
    botoes.push_back(b);
  }
  // The button list is captured by value because the local vector ends with this method.
  // Unchecking the others with setChecked emits no clicked signal, so a click starts one query and
  // not several.
  for (QToolButton* b : botoes)
    connect(b, &QToolButton::clicked, this, [this, b, botoes](bool marcado) {
      for (QToolButton* outro : botoes)
        if (outro != b && outro->isChecked()) outro->setChecked(false);
      // Releasing a button that was down gives an empty key, which makes SetQuery close the
      // history.
      const std::string chave = marcado ? b->objectName().toStdString().substr(3) : std::string();
      ui::view::acao(this, [this, chave] { SetQuery(chave); });
    });
  l->addWidget(tb);
  grdconsulta_ = new widgets::DataGrid(*qryconsulta_, pagina);
  grdconsulta_->setObjectName("grdconsulta");
  grdconsulta_->setReadOnly(true);
  grdconsulta_->setInteraction(&session().interaction());
  ui::view::LigarExportacao(*grdconsulta_);
  // A double click on a row opens the purchase, or the invoice, on its code.
  connect(grdconsulta_, &widgets::DataGrid::rowActivated, this, [this](db::Bookmark b) {
    // The query is first moved to the activated row, then its code is read and copied into the
    // closure. An unknown type, a closed query, a lost bookmark or a null code leaves everything
    // as it is.
    const TipoConsultaTransportadora* t = TControllerTransportadoraConsulta::Tipo(consultaAtiva_);
    if (!t || !qryconsulta_->active() || !qryconsulta_->gotoBookmark(b) || qryconsulta_->field("cdentrada").isNull())
      return;
    if (auto* janela = dynamic_cast<app::JanelaPrincipal*>(window()))
      ui::view::acao(this, [janela, t, cd = qryconsulta_->field("cdentrada").asInt64()] {
        app::Abrirformulario(*janela, t->tabela, cd);
      });
  });
  l->addWidget(grdconsulta_, 1);
  // Navigator with "Filtrar" and "Exportar Excel".
  l->addWidget(ui::view::Navegador(*grdconsulta_, pagina, "navconsulta"));
}

// Shows the history named by the key for the current carrier. The key is stored before any test,
// so if there is no carrier yet, the next scroll calls this again and fills the grid.
void TfrmTransportadora::SetQuery(const std::string& chave) {
  consultaAtiva_ = chave;
  qryconsulta_->close();
  qryitconsulta_->close();
  const TipoConsultaTransportadora* t = TControllerTransportadoraConsulta::Tipo(chave);
  if (!t || !qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdtransportadora") ||
      qry_->field("cdtransportadora").asInt64() <= 0)
    return;
  // The row's own company comes first; the session's company is used when the row has none.
  const std::int64_t e = campoNulo(*qry_, "cdempresa") ? session().cdempresa() : qry_->field("cdempresa").asInt64();
  const std::int64_t c = qry_->field("cdtransportadora").asInt64();
  // The item level stays hidden while the statements are replaced.
  grdconsulta_->setUpdatesEnabled(false);
  std::vector<widgets::Column> colunas, itens;
  for (const auto& k : TControllerTransportadoraConsulta::Colunas()) {
    widgets::Column col;
    col.field = k.campo;
    col.caption = k.titulo;
    col.band = k.banda;
    colunas.push_back(col);
  }
  for (const auto& k : TControllerTransportadoraConsulta::ColunasItens(chave)) {
    widgets::Column col;
    col.field = k.campo;
    col.caption = k.titulo;
    itens.push_back(col);
  }
  // Both statements receive the same key, company and carrier, so the items belong to the rows of
  // the grid above them.
  qryitconsulta_->setSql(TControllerTransportadoraConsulta::SqlItens(chave, e, c));
  qryconsulta_->setSql(TControllerTransportadoraConsulta::Sql(chave, e, c));
  // If either query fails, painting is switched on again before the error goes on; otherwise the
  // grid would stay frozen.
  try {
    qryitconsulta_->open();
    qryconsulta_->open();
  } catch (...) {
    grdconsulta_->setUpdatesEnabled(true);
    throw;
  }
  grdconsulta_->setColumns(std::move(colunas));
  // Rows and items are joined on CDENTRADA on both sides, so the two statements must return that
  // column. The link is made after both queries are open.
  grdconsulta_->setDetail(*qryitconsulta_, "CDENTRADA", "CDENTRADA", std::move(itens));
  grdconsulta_->setUpdatesEnabled(true);
}

// Hides the history tab while a carrier is edited and shows it again afterwards. It tolerates
// being called before the pages exist.
void TfrmTransportadora::paginaConsulta(bool visivel) {
  if (!pgc_ || !tbsconsulta_) return;
  const int i = pgc_->indexOf(tbsconsulta_);
  if (i >= 0) pgc_->setTabVisible(i, visivel);
}

void TfrmTransportadora::imprimir(std::int32_t cdreport) {
  if (!qry_->active() || qry_->isEmpty() || campoNulo(*qry_, "cdtransportadora")) return;
  const std::int64_t e = campoNulo(*qry_, "cdempresa") ? session().cdempresa() : qry_->field("cdempresa").asInt64();
  reports::TfrmPrint::print(cdreport,
                            TControllerTransportadoraConsulta::WhereImpressao(e, qry_->field("cdtransportadora").asInt64()));
}

// Checks what the user has typed in a fixed order and stops at the first refusal, with the focus
// on the field concerned. After a successful save the focus returns to the code, the document
// locks are lifted and the history tab comes back.
void TfrmTransportadora::actSalvarExecute() {
  db::Dataset& ds = *qry_;
  // With nothing being edited there is no typed row to check, so the call goes straight to the
  // controller.
  if (!ds.editing()) {
    controlador().Salvar(true);
    return;
  }
  // Taking the focus away fires the focus-out handlers before the checks read the row. A name
  // still being typed can thus fill rzsocial, which is required a few lines below.
  if (QWidget* w = focusWidget()) w->clearFocus();
  // Age in years of 365.25 days, for every person type.
  if (!campoNulo(ds, "dtnascimento") && anosCorridos(ds.field("dtnascimento").asDate(), hoje()) < 18)
    recusar("dtnascimento", "Transportadora deve ter mais que 18 anos.", "Cadastro");
  // The required fields are read from the row being typed; the row's own
  // rules run as the controller posts it.
  const std::string tp = core::trimBlanks(textoDoCampo(ds, "tppessoa"));
  if (tp.empty()) recusar("rdgtppessoa", "Tipo de pessoa é um campo obrigatório.", "Cadastro");
  if (core::trimBlanks(textoDoCampo(ds, "nmtransportadora")).empty())
    recusar("nmtransportadora", "Nome da transportadora é um campo obrigatório.", "Cadastro");
  if (core::trimBlanks(textoDoCampo(ds, "rzsocial")).empty())
    recusar("rzsocial", tp == "F" ? "Nome completo é um campo obrigatório." : "Razão social é um campo obrigatório.",
            "Cadastro");
  // The address is demanded just when this option is on. The order of the table is the order of
  // the refusals, so with postal code and city both empty the postal code is reported first.
  if (opcaoSim("botransportadoraobrigatorio")) {
    const std::pair<const char*, const char*> endereco[] = {
        {"nucep", "Cep é um campo obrigatório."},          {"dsendereco", "Endereço é um campo obrigatório."},
        {"dsnumero", "Nº do endereço é um campo obrigatório."}, {"nmbairro", "Bairro é um campo obrigatório."},
        {"cdmunicipio", "Cidade é um campo obrigatório."}, {"cdpais", "País é um campo obrigatório."}};
    for (auto [c, m] : endereco)
      if (core::trimBlanks(textoDoCampo(ds, c)).empty()) recusar(c, m, "Cadastro");
    // These personal data depend on the same option as the address, and a legal person skips them.
    if (tp == "F") {
      if (digitos(textoDoCampo(ds, "nucpf")).empty()) recusar("nucpf", "Nº CPF é um campo obrigatório.", "Cadastro");
      const std::pair<const char*, const char*> pessoais[] = {
          {"nuidentid", "Nº Identidade é um campo obrigatório."},
          {"dtemissaorg", "Data de emissão da Identidade é um campo obrigatório."},
          {"dtnascimento", "Data de nascimento é um campo obrigatório."},
          {"nmmae", "Nome da mãe é um campo obrigatório."},
          {"nmpai", "Nome do pai é um campo obrigatório."}};
      for (auto [c, m] : pessoais)
        if (core::trimBlanks(textoDoCampo(ds, c)).empty()) recusar(c, m, "Cadastro");
    }
  }
  // When the controller does not save, the method leaves without lifting the locks or showing the
  // history.
  if (!controlador().Salvar(true)) return;
  edtcodigo()->setFocus();
  aposGravar();
  paginaConsulta(true);
}

// Runs as part of posting the row, so an exception from here keeps it from being stored. The
// documents are checked before the columns of the other person type are cleared.
void TfrmTransportadora::qryBeforePost(db::Dataset& ds) {
  const std::string rz = ds.field("rzsocial").isNull() ? std::string() : ds.field("rzsocial").asString();
  // Looks at the first character alone; blanks further on or at the end pass.
  if (!rz.empty() && rz[0] == ' ')
    recusar("rzsocial", "Razão Social não pode conter espaço no início.\rAltere a razão social para poder continuar.");
  // While no carrier status exists the refusal offers to make one.
  if (campoNulo(ds, "cdsttransportadora")) {
    // The page and the focus are set before the refusal, so the user is already at the status
    // field when the message appears.
    mostrarPagina("Cadastro");
    if (tela().has("cdsttransportadora")) tela().setFocus("cdsttransportadora");
    ui::recusarCadastro("Status é um campo obrigatório.", "cdsttransportadora", "sttransportadora");
  }
  // One option, read once, governs both the CNPJ and the CPF check.
  const bool repetido = opcaoSim("bofornecedorcnpjrepetido");
  ConsistirCNPJDataSet(ds, "transportadora", "Transportadora", repetido);
  ConsistirCPFDataSet(ds, "transportadora", "Transportadora", repetido);
  const std::string tp = textoDoCampo(ds, "tppessoa");
  if (tp == "F") {
    // Required CPF refused outright, as the CNPJ of a legal person is.
    if (opcaoSim("bofornecedorcpfobrigatorio") && digitos(textoDoCampo(ds, "nucpf")).empty())
      recusar("nucpf", "cpf é um campo obrigatório.", "Cadastro");
    // A natural person is stored without a CNPJ, even if one was typed before the person type was
    // changed.
    limpar(ds, {"nucnpj"});
  } else if (tp == "J") {
    const std::string pais = textoDoCampo(ds, "cdpais");
    // With the option on, an empty country or code 1058 requires both the CNPJ and the state
    // registration; any other country code skips the two.
    if (opcaoSim("bofornecedorcnpjobrigatorio") && (pais.empty() || pais == "1058")) {
      if (digitos(textoDoCampo(ds, "nucnpj")).empty()) recusar("nucnpj", "cnpj é um campo obrigatório.", "Cadastro");
      if (core::trimBlanks(textoDoCampo(ds, "nuinscest")).empty())
        recusar("nuinscest", "inscrição estadual é um campo obrigatório.", "Cadastro");
    }
    // A legal person keeps none of these personal columns, so switching from natural to legal and
    // saving removes what was typed there.
    limpar(ds, {"nucpf", "nuidentid", "dtnascimento", "nmmae", "nmpai", "cdsexo", "cdestcivil", "nmconjuge"});
  }
  // The callbacks let the check bring its page and group into view without knowing this form.
  ConsistirIEDataSet(ds, FormularioIE{[this] { mostrarPagina("Cadastro"); }, [this] { gbxjuridica_->raise(); }});
  if (opcaoSim("botransportadoranuinss") && tp == "F" && core::trimBlanks(textoDoCampo(ds, "nuinss")).empty())
    recusar("nuinss", "Número do INSS é um campo obrigatório.", "Cadastro");
  // Filled just when empty, so later edits keep the first registration date.
  if (campoNulo(ds, "dtcadastro")) ds.field("dtcadastro").setDate(hoje());
  // Comes after the checks above, so a refused row does not reach it.
  ui::TRegistro::set_update(ds);
}

// Counts the days between the dates and cuts the fraction off: 6575 days / 365.25 is 18.001 and
// gives 18, 6574 days is 17.999 and gives 17. The save check refuses results below 18, so 18
// itself passes. Truncation goes towards zero, so a birth date a few days ahead gives 0.
std::int64_t anosCorridos(core::Date nascimento, core::Date hoje) {
  const auto a = nascimento.civil(), b = hoje.civil();
  const std::int64_t dias = core::daysFromCivil(b.year, b.month, b.day) - core::daysFromCivil(a.year, a.month, a.day);
  return static_cast<std::int64_t>(std::trunc(static_cast<double>(dias) / 365.25));
}

// Has to run before the carrier and vehicle forms or searches are asked for by name, since it puts
// their factories, openers and search functions in the registries.
void registerCarrierForms() {
  app::view::registerModuleForm("actTransportadora",
                                [](QWidget* owner) -> QWidget* { return new TfrmTransportadora(owner); });
  // The opener loads the code into the active form and creates none itself; without an active form
  // it does nothing.
  app::registerOpener("transportadora", [](std::int64_t codigo) {
    if (TfrmTransportadora* f = TfrmTransportadora::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  app::view::registerModuleForm("actveiculo", [](QWidget* owner) -> QWidget* { return new TfrmVeiculo(owner); });
  app::registerOpener("veiculo", [](std::int64_t codigo) {
    if (TfrmVeiculo* f = TfrmVeiculo::ativo()) f->controlador().RegistroAbrir(codigo);
  });
  ui::registrarPesquisaTabela("veiculo", [] { return ui::view::LocalizarVeiculo(); });
  // Gives the carrier search its way of creating a carrier; the dialog returns 0 when cancelled.
  ui::view::TfrmLocalizarTransportadora::setNovo([] { return TfrmNovoTransportadora::Novo(); });
  ui::registrarPesquisaTabela("transportadora", [] { return ui::view::LocalizarTransportadora(false); });
  // Registers one search per value of the flag, with and without the option to create a carrier.
  // The flag is captured by value, so each function keeps its own.
  for (const bool novo : {true, false})
    ui::registrarPesquisaTabelaNovo("transportadora", novo, [novo] { return ui::view::LocalizarTransportadora(novo); });
  ui::registrarPesquisaTabela("transportadoravale", [] { return ui::view::LocalizarTransportadoraVale(); });
}

}  // namespace orvane::masterdata::view
