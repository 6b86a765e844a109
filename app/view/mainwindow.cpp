/*
 * Builds and drives the main window: menu, toolbar and status bar come from the entries of
 * ActionCatalogue, and a central panel hosts the forms. A triggered action passes through
 * executarEvento, which checks and logs it, and then reaches the handler set in
 * definirManipuladores: a registered handler, the window's own work, or the opening of a form or
 * page. User rights, company modules, the not-built mark and the hiding of empty submenus all
 * write the same enabled and visible flags, so FormShow runs them in a fixed order. Login, logoff
 * and exit build on those rules and on the list of open forms kept in main.
 */
#include "app/view/mainwindow.h"

#include "persistence/classe/aviso_tabela.h"
#include "platform/widgets/qtext.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

#include <filesystem>

#include "session/classe/catalogo.h"
#include "session/classe/controllermain.h"
#include "session/classe/download.h"
#include "session/classe/erros.h"
#include "session/classe/formulario.h"
#include "app/classe/icones.h"
#include "session/classe/modulos.h"
#include "session/classe/permissao.h"
#include "session/classe/principal.h"
#include "session/classe/sessao.h"
#include "session/classe/versao.h"
#include "session/rotina/rotinas.h"
#include "session/rotina/strings.h"
#include "session/view/componentes.h"
#include "session/view/dialogos.h"
#include "session/view/formularios.h"
#include "core/text.h"
#include "persistence/logtrigger.h"
#include "platform/db/dataset.h"
#include "platform/os/settings.h"
#include "platform/os/system.h"
#include "platform/os/trace.h"
#include "platform/widgets/actionlist.h"
#include "platform/widgets/barmanager.h"
#include "platform/widgets/panelbar.h"
#include "platform/widgets/skins.h"

namespace orvane::app::view {

namespace {

using platform::widgets::ActionList;
using platform::widgets::BarManager;
using platform::widgets::LookAndFeel;
using platform::widgets::PanelStatusBar;

using orvane::platform::widgets::qs;
std::string minusculas(const QString& s) { return core::lowerAscii(s.toStdString()); }

// The style's standard icons by catalogue image: the fallback of a name the
// icon theme lacks.
QIcon iconeEstilo(const std::string& chave) {
  // Built once, on the first call. The keys are matched exactly, case included, and a name that is
  // not here gets the plain file icon.
  static const std::map<std::string, QStyle::StandardPixmap> m = {
      {"fechar", QStyle::SP_DialogCloseButton}, {"logoff", QStyle::SP_DialogNoButton},
      {"login", QStyle::SP_DialogYesButton},    {"sair", QStyle::SP_DialogCancelButton},
      {"ajuda", QStyle::SP_MessageBoxInformation}, {"suporte", QStyle::SP_DialogHelpButton},
      {"versao", QStyle::SP_BrowserReload},     {"download", QStyle::SP_ArrowDown},
      {"aviso", QStyle::SP_MessageBoxWarning},  {"pesquisar", QStyle::SP_FileDialogContentsView},
      {"atualizar", QStyle::SP_BrowserReload},  {"exportar", QStyle::SP_DialogSaveButton},
      {"parametro", QStyle::SP_FileDialogDetailedView}, {"formulario", QStyle::SP_FileIcon},
      {"tabela", QStyle::SP_FileDialogListView}, {"pagina", QStyle::SP_DriveNetIcon},
      {"utilitario", QStyle::SP_ComputerIcon},
  };
  auto it = m.find(chave);
  return QApplication::style()->standardIcon(it == m.end() ? QStyle::SP_FileIcon : it->second);
}

// Where the window's size, position and state are kept between runs.
constexpr const char* kChaveJanela = "Software/Orvane/JanelaPrincipal";

// The hint of an action that opens a record (the table word).
std::string dica(const QAction* a) {
  // An existing "hint" property wins even when its text is empty, because isValid() only tells
  // that the property was set. The status tip serves just the actions that have no such property.
  QVariant h = a->property("hint");
  return (h.isValid() ? h.toString() : a->statusTip()).toStdString();
}

// Marks left on a submenu or an action by the rule that hid or disabled it. They let a later pass
// undo exactly its own work and leave alone what the rights or the company's modules decided.
constexpr const char* kOcultoVazio = "orvaneOcultoVazio";
constexpr const char* kIndisponivel = "orvaneIndisponivel";
// What a menu entry or toolbar button that no module builds says when the
// mouse rests on it.
constexpr const char* kNaoConstruida = "Ainda não disponível nesta versão";

}  // namespace

// The order of the build steps matters. criarAcoes fills the two lists in which the menus, the
// status bar's notice button and the handlers look their actions up, and criarBarraStatus creates
// cbx_ before the skins are added to it. The icon theme is prepared before all of them, since the
// actions take their icons as they are created.
Tfrmmain::Tfrmmain(TSessao& sessao, core::Interaction& person, std::function<bool()> conectar, QWidget* parent,
                   bool comSessao)
    : QMainWindow(parent),
      main(this, person),
      sessao_(sessao),
      person_(person),
      conectar_(std::move(conectar)),
      componentes_(std::make_unique<QtFormComponents>(this)) {
  setObjectName(QStringLiteral("frmmain"));
  PrepararTemaIcones();
  TControllerMain::LogCreateForm(objectName().toStdString());

  pnl_ = new QWidget(this);
  pnl_->setObjectName(QStringLiteral("pnl"));
  auto* grade = new QGridLayout(pnl_);
  grade->setContentsMargins(0, 0, 0, 0);
  img_ = new QLabel(pnl_);
  img_->setObjectName(QStringLiteral("img"));
  img_->setAlignment(Qt::AlignCenter);
  grade->addWidget(img_, 0, 0);
  setCentralWidget(pnl_);
  // Key events that a hosted form does not accept climb to this panel, where eventFilter gets to
  // see them.
  pnl_->installEventFilter(this);

  bmg_ = new BarManager(this);
  bmg_->setObjectName(QStringLiteral("bmg"));
  criarAcoes();
  criarMenus();
  criarBarraStatus();
  definirManipuladores();

  tmravisopisca_ = new QTimer(this);
  tmravisopisca_->setObjectName(QStringLiteral("tmravisopisca"));
  tmravisopisca_->setInterval(1000);
  connect(tmravisopisca_, &QTimer::timeout, this, [this] { tmravisopiscaTimer(); });

  LookAndFeel::setKind(LookAndFeel::Kind::Office11);
  {
    QSignalBlocker bloqueio(cbx_);
    for (const char* s : kSkins) cbx_->addItem(QString::fromUtf8(s));
    // Nothing is selected at first. Were the first skin already current, choosing that same skin
    // in aplicarSessao would change no text, and escolherSkin would not run for it.
    cbx_->setCurrentIndex(-1);
  }
  // Connected after the list is filled, so filling it applies no skin. From here on both a pick by
  // the user and the setCurrentText of aplicarSessao arrive at escolherSkin.
  connect(cbx_, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    ExecutarAcao(person_, [&] { escolherSkin(t); });
  });
  // The translation of the toolkit's texts beside the program, in Qt's own format.
  const std::filesystem::path traducao = platform::os::executableDir() / "traducaopt.qm";
  if (std::filesystem::exists(traducao)) {
    auto* t = new QTranslator(this);
    if (t->load(QString::fromStdString(traducao.string()))) QCoreApplication::installTranslator(t);
  }

  aplicarIndisponiveis();
  if (comSessao) aplicarSessao();
  // The session reads the company's row again first (it listened before this
  // window existed); the caption is the new name's while someone is logged in.
  ouvinteEmpresa_ = std::make_unique<persistence::OuvinteDeTabelas>([this](const std::string& tabela) {
    // After a logoff conectado_ is false, so a change to the company's row leaves the caption as
    // it is until login() sets it again.
    if (tabela == "empresa" && conectado_ && !windowTitle().isEmpty()) regraCaption();
  });
}

void Tfrmmain::aplicarSessao() {
  regraCaption();
  const std::string skin = sessao_.usuario.usuarioempresa.dsskin(sessao_.empresa.cdempresa);
  // The box is not editable, so a stored name missing from the list selects nothing. A name that
  // is found fires the signal and so applies the skin; as it equals the stored one, escolherSkin
  // writes nothing back.
  if (!skin.empty()) ExecutarAcao(person_, [&] { cbx_->setCurrentText(qs(skin)); });
  ExecutarAcao(person_, [this] { tmrTimer(); });
  regraAdministrador();
}

Tfrmmain::~Tfrmmain() {
  // The module forms go before the window's own parts they may use.
  main.DestruirTodosForms();
}

// ---------------------------------------------------------------------------- building

void Tfrmmain::criarAcoes() {
  act_ = new ActionList(this, QStringLiteral("act"));
  act1_ = new ActionList(this, QStringLiteral("act1"));
  for (const ActionEntry& e : ActionCatalogue::instance().actions()) {
    ActionList* lista = e.list == 1 ? act1_ : act_;
    // Portable text makes a shortcut of the catalogue read the same under any interface language.
    QAction* a = lista->add(e.name, qs(e.caption), QKeySequence::fromString(qs(e.shortcut), QKeySequence::PortableText),
                            IconeAcao(e));
    if (e.startsHidden) {
      a->setEnabled(false);
      a->setVisible(false);
    }
  }
  // Both lists share this one event, so an action gets the same checks and the same log whichever
  // list holds it.
  auto evento = [this](QAction* a, const std::function<void()>& run) { executarEvento(a, run); };
  act_->setExecuteEvent(evento);
  act1_->setExecuteEvent(evento);
}

void Tfrmmain::criarMenus() {
  dxbrmenu_ = menuBar();
  dxbrmenu_->setObjectName(QStringLiteral("dxbrmenu"));
  bmg_->addBar(QString::fromUtf8(kBarraMenu), dxbrmenu_);

  // A std::function, because the lambda calls itself for nested submenus. Its target is the menu
  // bar, a menu or the toolbar. A separator meant for the menu bar itself is dropped, and so is an
  // entry whose action is in neither list.
  std::function<void(QWidget*, const std::vector<MenuEntry>&)> preencher = [&](QWidget* alvo,
                                                                                const std::vector<MenuEntry>& itens) {
    for (const MenuEntry& e : itens) {
      switch (e.kind) {
        case MenuEntry::Kind::Separator:
          if (auto* m = qobject_cast<QMenu*>(alvo)) m->addSeparator();
          else if (auto* t = qobject_cast<QToolBar*>(alvo)) t->addSeparator();
          break;
        case MenuEntry::Kind::Action:
          if (QAction* a = acao(e.action)) alvo->addAction(a);
          break;
        case MenuEntry::Kind::Submenu: {
          auto* m = new QMenu(qs(e.caption), this);
          m->setObjectName(qs(e.name));
          m->setSeparatorsCollapsible(true);
          m->setToolTipsVisible(true);
          // Stored before its own entries are filled, so a parent always stands ahead of its
          // children in submenus_. ocultarSubmenusVazios relies on this when it walks the list
          // from the back.
          submenus_.push_back(m);
          preencher(m, e.items);
          if (QAction* vinculada = acao(e.action)) {
            // A submenu bound to an action follows its state.
            auto seguir = [m, vinculada] {
              m->menuAction()->setEnabled(vinculada->isEnabled());
              m->menuAction()->setVisible(vinculada->isVisible());
              // Only the not-built hint is carried over from the action, and it is removed again
              // once the action loses it. Other hints of the action do not reach the submenu.
              const bool naoConstruida = vinculada->toolTip() == QString::fromUtf8(kNaoConstruida);
              if (naoConstruida != (m->menuAction()->toolTip() == QString::fromUtf8(kNaoConstruida)))
                m->menuAction()->setToolTip(naoConstruida ? vinculada->toolTip() : QString());
            };
            seguir();
            // The menu is the connection's context, so the link ends with it. Each change of the
            // action writes the submenu's visibility again, which is why the hiding of empty
            // submenus has to come after the rules that change actions.
            connect(vinculada, &QAction::changed, m, seguir);
          }
          if (auto* t = qobject_cast<QToolBar*>(alvo)) {
            m->menuAction()->setIcon(IconeTema(NomeIconeSubmenu(e.name), "suporte"));
            t->addAction(m->menuAction());
            // With the default mode the button would open its menu only after being held down;
            // this way a click opens it at once.
            if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(m->menuAction())))
              b->setPopupMode(QToolButton::InstantPopup);
          } else {
            alvo->addAction(m->menuAction());
          }
          break;
        }
      }
    }
  };
  preencher(dxbrmenu_, ActionCatalogue::instance().mainMenu());

  dxbrtoolbar_ = new QToolBar(QString::fromUtf8(kBarraFerramentas), this);
  dxbrtoolbar_->setObjectName(QStringLiteral("dxbrtoolbar"));
  dxbrtoolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  dxbrtoolbar_->setMovable(false);
  dxbrtoolbar_->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, dxbrtoolbar_);
  preencher(dxbrtoolbar_, ActionCatalogue::instance().toolbar());
  bmg_->addBar(QString::fromUtf8(kBarraFerramentas), dxbrtoolbar_);
}

// setPanelText counts control panels too, in the order they are added: 0 command box, 1 user, 2
// computer, 3 "Estilo", 4 skin box, 5 contact, 6 notices, 7 buttons of the open forms. FormShow
// and EfeturarLogoff write to 1 and 2 by number, so a panel inserted before those shifts their
// texts.
void Tfrmmain::criarBarraStatus() {
  stb_ = new PanelStatusBar(this);
  setStatusBar(stb_);

  edtcmd_ = new QLineEdit;
  edtcmd_->setObjectName(QStringLiteral("edtcmd"));
  connect(edtcmd_, &QLineEdit::returnPressed, this, [this] { edtcmdEnter(); });
  stb_->addControlPanel(100, edtcmd_);
  stb_->addTextPanel(120);
  stb_->addTextPanel(120);
  stb_->addTextPanel(27, {false, false, false, {}});
  stb_->setPanelText(3, QStringLiteral("Estilo"));
  cbx_ = new QComboBox;
  cbx_->setObjectName(QStringLiteral("cbx"));
  cbx_->setEditable(false);
  stb_->addControlPanel(80, cbx_);
  stb_->addTextPanel(250, {true, true, true, QColor(Qt::blue)});
  stb_->setPanelText(5, qs(ContatoSoftwareHouse()));

  btnaviso_ = new QToolButton;
  btnaviso_->setObjectName(QStringLiteral("btnaviso"));
  // The button mirrors its default action, so tmrTimer and the blinking only change the action's
  // text and never touch the button.
  btnaviso_->setDefaultAction(acao("actmensagem"));
  btnaviso_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QFont f = btnaviso_->font();
  f.setBold(true);
  btnaviso_->setFont(f);
  QPalette p = btnaviso_->palette();
  p.setColor(QPalette::ButtonText, Qt::blue);
  btnaviso_->setPalette(p);
  stb_->addControlPanel(110, btnaviso_);

  // Holds the buttons of the open module forms. ConfigForm receives it when a form opens, and the
  // closing paths pass it again so that the button can go with its form.
  tlbnew_ = new QToolBar;
  tlbnew_->setObjectName(QStringLiteral("tlbnew"));
  tlbnew_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tlbnew_->setIconSize(QSize(16, 16));
  stb_->addControlPanel(200, tlbnew_);
}

void Tfrmmain::definirManipuladores() {
  // The keys are in lower case because the lookup below lowers the catalogue's name first; a key
  // with a capital letter would never be found.
  const std::map<std::string, std::function<void()>> proprios = {
      {"actfechar", [this] { fechar(); }},
      {"actlogin", [this] { login(); }},
      {"actlogoff", [this] { logoff(); }},
      {"actsair", [this] { close(); }},
      {"actsobre", [this] { MostrarSobre(person_, tituloAplicacao()); }},
      {"actchat", [this] { AbrirChatSuporte(sessao_, person_); }},
      {"actsuporteremotot", [this] { AbrirFerramentaRemota("TeamViewerQS.exe", kSettingEnderecoSuporteRemoto, person_); }},
      {"actanydesk", [this] { AbrirFerramentaRemota("AnyDesk.exe", kSettingDownloadAnyDesk, person_); }},
      {"acthoptodesk", [this] { AbrirFerramentaRemota("HopToDesk.exe", kSettingDownloadHopToDesk, person_); }},
      {"actverificarversao",
       [this] {
         // Stays empty unless the change log can be run at this moment, so the version check is
         // handed the step only when executarAcao would accept it.
         std::function<void()> release;
         if (acaoDisponivel("actlogalteracao")) release = [this] { executarAcao("actlogalteracao"); };
         VerificarVersaoDisponivel(person_, release);
       }},
      {"actdownload", [this] { Tfrmdownload::AbrirDownload(person_, this); }},
      {"actsetcomando", [this] { edtcmd_->setFocus(Qt::ShortcutFocusReason); }},
      {"actbuscarcep", [this] { BuscarCepDialogo(person_); }},
      {"actatualizardadossessao", [this] { sessao_.LerDados(); }},
      {"actparametro", [this] { TfrmViewDialogoParametro::Exibir(person_, this); }},
      {"actgerartriggerupdate", [] { persistence::TLogTrigger::ExecutarLista(); }},
  };
  for (const ActionEntry& e : ActionCatalogue::instance().actions()) {
    QAction* a = acao(e.name);
    ActionList& lista = e.list == 1 ? *act1_ : *act_;
    const std::string nome = core::lowerAscii(e.name);
    std::function<void()> proprio;
    if (auto it = proprios.find(nome); it != proprios.end()) proprio = it->second;
    // The handler keeps the entry's address, not a copy, so the catalogue's list must stay in
    // place for as long as the window lives.
    const ActionEntry* entrada = &e;
    // The catalogue is asked for a registered handler at each run, not while connecting, so one
    // registered after the window was built still comes before the window's own work.
    lista.setHandler(a, [this, entrada, proprio] {
      // What a module registered comes first; then the window's own work.
      if (const ActionCatalogue::Handler* h = ActionCatalogue::instance().handler(entrada->name)) {
        (*h)();
        // The handler may have changed the number of notices, so they are counted again and the
        // blinking starts or stops to match.
        if (core::lowerAscii(entrada->name) == "actmensagem") tmrTimer();
        return;
      }
      if (proprio) return proprio();
      switch (entrada->kind) {
        case ActionKind::ModuleForm: return abrirModulo(*entrada);
        case ActionKind::TableForm: return abrirTabela(*entrada);
        case ActionKind::WebPage: return AbrirPagina(*entrada, person_);
        default: return;
      }
    });
  }
}

// ---------------------------------------------------------------------------- running actions

QAction* Tfrmmain::acao(std::string_view nome) const {
  // The null checks allow a call before criarAcoes has made the lists. A name present in both
  // resolves to the one in act_.
  if (QAction* a = act_ ? act_->find(nome) : nullptr) return a;
  return act1_ ? act1_->find(nome) : nullptr;
}

bool Tfrmmain::acaoDisponivel(std::string_view nome) const {
  QAction* a = acao(nome);
  // isBuilt is asked separately from the enabled flag, because between restaurarIndisponiveis and
  // aplicarIndisponiveis an unbuilt action can be enabled for a while.
  return a && a->isEnabled() && a->isVisible() && ActionCatalogue::instance().isBuilt(nome);
}

void Tfrmmain::executarEvento(QAction* a, const std::function<void()>& run) {
  const std::string nome = a->objectName().toStdString();
  platform::os::traceLine("action", nome);
  ExecutarAcao(person_, [&] {
    if (!ActionCatalogue::instance().isBuilt(nome)) return;
    // The usage log needs the company database; after a cancelled login only
    // the Login action is usable, and it runs without one.
    if (sessao_.confire().isOpen()) TControllerMain::LogSiteAction(objectName().toStdString(), nome);
    run();
    // Reached only when the action ran to its end. An exception in run(), or an action that is not
    // built, leaves the flag false, and executarAcao reports that as a failure.
    acaoConcluida_ = true;
  });
}

bool Tfrmmain::executarAcao(std::string_view nome) {
  QAction* a = acao(nome);
  if (!a || !acaoDisponivel(nome)) return false;
  // Both flags are cleared because they may still hold the outcome of an earlier action. They
  // answer different questions: when ProcessarAbertura stops an opening, the handler still returns
  // normally, so acaoConcluida_ is true and only aberturaCancelada_ makes the result false.
  aberturaCancelada_ = false;
  acaoConcluida_ = false;
  ActionList& lista = act_->find(nome) ? *act_ : *act1_;
  const bool rodou = lista.execute(a);
  return rodou && acaoConcluida_ && !aberturaCancelada_;
}

// Actions not built yet are disabled over whatever the rights and the switches
// decided. The mark lets the next run of those rules start from the state the
// rights gave (restaurarIndisponiveis), since the switches only change actions
// that are enabled at that moment.
// Each of them says so in its hint; an entry the rights or the switches
// disabled keeps its own.
void Tfrmmain::aplicarIndisponiveis() {
  const ActionCatalogue& c = ActionCatalogue::instance();
  const QString aviso = QString::fromUtf8(kNaoConstruida);
  for (const ActionEntry& e : c.actions()) {
    QAction* a = acao(e.name);
    if (!a) continue;
    const bool construida = c.isBuilt(e.name);
    if (!construida && a->toolTip() != aviso) a->setToolTip(aviso);
    // A null text makes Qt derive the hint from the action's caption again, which suits an action
    // whose module was registered since the last pass.
    if (construida && a->toolTip() == aviso) a->setToolTip(QString());
    // Only an action that is enabled now gets the mark. One that the rights had already disabled
    // stays unmarked, so restaurarIndisponiveis does not enable it by mistake.
    if (!construida && a->isEnabled()) {
      a->setEnabled(false);
      a->setProperty(kIndisponivel, true);
    }
  }
}

void Tfrmmain::restaurarIndisponiveis() {
  // Meant to run just before the rights and module rules, with aplicarIndisponiveis after them.
  // The mark is cleared as it is used, so a second call in a row changes nothing.
  for (ActionList* lista : {act_, act1_})
    for (QAction* a : lista->actions())
      if (a->property(kIndisponivel).toBool()) {
        a->setProperty(kIndisponivel, false);
        a->setEnabled(true);
      }
}

void Tfrmmain::ocultarSubmenusVazios() {
  // The first pass shows again what an earlier call hid, and must finish before the second starts
  // counting. Submenus hidden by the rights carry no mark and stay hidden.
  for (auto it = submenus_.rbegin(); it != submenus_.rend(); ++it) {
    QMenu* m = *it;
    if (m->property(kOcultoVazio).toBool()) {
      m->menuAction()->setVisible(true);
      m->setProperty(kOcultoVazio, false);
    }
  }
  // Walking from the back settles inner submenus before outer ones. If A holds only B, and B holds
  // only hidden actions, B is hidden first and A is then found empty too; from the front, A would
  // still see B and stay visible.
  for (auto it = submenus_.rbegin(); it != submenus_.rend(); ++it) {
    QMenu* m = *it;
    if (!m->menuAction()->isVisible()) continue;
    bool algum = false;
    for (QAction* a : m->actions())
      if (!a->isSeparator() && a->isVisible()) algum = true;
    if (!algum) {
      m->menuAction()->setVisible(false);
      m->setProperty(kOcultoVazio, true);
    }
  }
}

// ---------------------------------------------------------------------------- the window's rules

// ---------------------------------------------------------------------------- icons

void Tfrmmain::PrepararTemaIcones() {
  // The paths are added to those already there, not put in their place, so icons the desktop
  // provides are still found.
  QStringList caminhos = QIcon::themeSearchPaths();
  for (const QString& c : {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")})
    if (!caminhos.contains(c)) caminhos << c;
  QIcon::setThemeSearchPaths(caminhos);
  // Without a desktop naming a theme (or with only the bare base theme) the
  // program's own; it is also where names missing in the desktop's theme are
  // looked up.
  const QString tema = QIcon::themeName();
  if (tema.isEmpty() || tema == QStringLiteral("hicolor")) QIcon::setThemeName(QString::fromUtf8(kTemaIcones));
  QIcon::setFallbackThemeName(QString::fromUtf8(kTemaIcones));
}

QIcon Tfrmmain::IconeTema(const std::string& nome, const std::string& imagem) {
  // A theme name comes first, the style's icon second. An empty name skips the theme, and the
  // image name then decides alone.
  if (!nome.empty()) {
    QIcon i = QIcon::fromTheme(qs(nome));
    if (!i.isNull()) return i;
  }
  return iconeEstilo(imagem);
}

QIcon Tfrmmain::IconeAcao(const ActionEntry& e) { return IconeTema(NomeIconeAcao(e), e.image); }

// ---------------------------------------------------------------------------- geometry

QRect Tfrmmain::caberNaTela(const QRect& janela, const QRect& tela) {
  // The size is cut to the screen first, so the moves can always succeed. On a screen of 1920x1040
  // at 0,0, a window of 800x600 at 1800,-20 has its right edge at 2599; moving that to 1919 puts
  // the left at 1120, and the top moves from -20 to 0.
  QRect r(janela.topLeft(), janela.size().boundedTo(tela.size()));
  if (r.right() > tela.right()) r.moveRight(tela.right());
  if (r.bottom() > tela.bottom()) r.moveBottom(tela.bottom());
  if (r.left() < tela.left()) r.moveLeft(tela.left());
  if (r.top() < tela.top()) r.moveTop(tela.top());
  return r;
}

bool Tfrmmain::restaurarGeometria(bool& maximizada) {
  const platform::os::SettingsStore store("user");
  // A settings file that cannot be read costs this start the window's size, nothing else.
  auto valor = [&](const char* nome) {
    try {
      return store.value(kChaveJanela, nome);
    } catch (const std::exception&) {
      return std::string();
    }
  };
  auto numero = [&](const char* nome, int& v) {
    const std::string t = valor(nome);
    if (t.empty()) return false;
    try {
      std::size_t fim = 0;
      // The whole text must be a number: for "12a" the conversion stops at 2 of 3 characters and
      // the value is refused. Text without digits or a number too large throws, which also counts
      // as not stored.
      v = std::stoi(t, &fim);
      return fim == t.size();
    } catch (...) {
      return false;
    }
  };
  int x = 0, y = 0, w = 0, h = 0;
  // All four values are needed. Negative positions are allowed, since a screen may lie left of or
  // above the main one, but a size must be positive. On failure maximizada is left untouched, and
  // Mostrar depends on that.
  if (!numero("Left", x) || !numero("Top", y) || !numero("Width", w) || !numero("Height", h) || w <= 0 || h <= 0)
    return false;
  const QRect guardada(x, y, w, h);
  // The window's centre decides its screen. If that screen is no longer connected none is found,
  // and the main screen takes the window, moved and cut to fit.
  QScreen* tela = QGuiApplication::screenAt(guardada.center());
  if (!tela) tela = QGuiApplication::primaryScreen();
  if (!tela) return false;
  setGeometry(caberNaTela(guardada, tela->availableGeometry()));
  maximizada = valor("Maximized") == "1";
  return true;
}

void Tfrmmain::guardarGeometria() const {
  // While maximized, the geometry to keep is the one the window returns to; storing the current
  // one would lose the user's own size.
  const QRect r = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
  if (!r.isValid()) return;
  try {
    platform::os::SettingsStore("user").setValues(kChaveJanela, {{"Left", std::to_string(r.x())},
                                                                 {"Top", std::to_string(r.y())},
                                                                 {"Width", std::to_string(r.width())},
                                                                 {"Height", std::to_string(r.height())},
                                                                 {"Maximized", isMaximized() ? "1" : "0"}});
  } catch (...) {
    // A settings file that cannot be written costs the next start its size, nothing else.
  }
}

void Tfrmmain::Mostrar() {
  // True is the answer for a first start: restaurarGeometria changes it only after it has read a
  // usable size.
  bool maximizada = true;
  if (!restaurarGeometria(maximizada)) {
    // The first start: the whole of the screen's free area, maximized.
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());
  }
  if (maximizada) {
    showMaximized();
    return;
  }
  showNormal();
  // Once shown the window has its frame: the frame too must lie on the screen.
  QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!tela) return;
  const QRect moldura = frameGeometry(), cliente = geometry();
  // The frame is fitted, but setGeometry wants the inner area, so the border widths are taken off
  // again. On a 1920x1040 screen, a frame of 816x639 at 1200,500 around a client area of 800x600
  // at 1208,531 moves to 1104,401. The offsets 8, 31, -8 and -8 then give a client area at
  // 1112,432, still 800x600.
  const QRect cabe = caberNaTela(moldura, tela->availableGeometry());
  if (cabe != moldura)
    setGeometry(cabe.adjusted(cliente.left() - moldura.left(), cliente.top() - moldura.top(),
                              cliente.right() - moldura.right(), cliente.bottom() - moldura.bottom()));
}

void Tfrmmain::regraCaption() {
  setTituloAplicacao(sessao_.empresa.nmempresa);
  setWindowTitle(qs(CaptionPrincipal(sessao_)));
}

void Tfrmmain::regraAdministrador() {
  // The security parameters, and the statements typed into the spreadsheet
  // export (which read and change any table), are the administrator's.
  for (const char* nome : {"actParametro", "actExportarExcel"})
    if (QAction* a = acao(nome)) a->setVisible(EhAdministrador(sessao_.usuario));
}

void Tfrmmain::AlternarAcoesLogin(bool c) {
  std::vector<std::string> nomes;
  // Only the actions of act_ take part in the login switch; those of act1_ are not passed on.
  for (QAction* a : act_->actions()) nomes.push_back(a->objectName().toStdString());
  app::AlternarAcoesLogin(*componentes_, nomes, c);
  conectado_ = c;
  // The switch may have enabled actions that no module builds, so they are disabled and marked
  // again.
  aplicarIndisponiveis();
}

void Tfrmmain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Qt sends a show event each time the window is shown again, but the session's rules belong to
  // the first one. Later logins call FormShow directly.
  if (!primeiroShow_) return;
  primeiroShow_ = false;
  ExecutarAcao(person_, [this] { FormShow(); });
}

void Tfrmmain::FormShow() {
  // Starts by undoing the window's own marks, so that the rules below see the state without them.
  // The module switches change only enabled actions and would pass over one still disabled as not
  // built.
  restaurarIndisponiveis();
  for (QMenu* m : submenus_)
    if (m->property(kOcultoVazio).toBool()) {
      m->menuAction()->setVisible(true);
      m->setProperty(kOcultoVazio, false);
    }
  AplicarPermissaoUsuario(*componentes_, sessao_.usuario);
  TXRotinas::SetDecimalSeparator();
  set_logomarca();
  stb_->setPanelText(1, qs("Usuário: " + sessao_.usuario.usulogin));
  stb_->setPanelText(2, qs("Micro: " + sessao_.zv_nmcomputador));
  AplicarPermissaoUsuario(*componentes_, sessao_.usuario);
  AplicarModulosEmpresa();
  if (!ChaveModulo(sessao_.empresa, "boclientetpcliente"))
    if (QAction* a = acao("acttpcliente")) a->setVisible(false);
  if (!ChaveModulo(sessao_.empresa, "boclientemensalidade"))
    if (QAction* a = acao("acttpclientemensalidade")) a->setVisible(false);
  if (QAction* a = acao("actLogin")) {
    a->setEnabled(false);
    a->setVisible(false);
  }
  // These two close the sequence. The rules above may have enabled unbuilt actions, and the empty
  // submenus can only be told once each action's visibility is settled.
  aplicarIndisponiveis();
  ocultarSubmenusVazios();
  edtcmd_->setFocus(Qt::OtherFocusReason);
}

void Tfrmmain::set_logomarca() {
  core::Value v = sessao_.confire().scalar("SELECT LOGOMARCA FROM EMPRESA WHERE CDEMPRESA=:cdempresa",
                                           {{"cdempresa", sessao_.empresa.cdempresa}});
  QPixmap logo;
  // The column may arrive as a blob or as text holding the same bytes, and both are decoded as an
  // image. A null, a missing row or bytes that are no known image leave the pixmap null, and the
  // label is cleared so that no earlier company's logo remains.
  if (const auto* b = std::get_if<core::Blob>(&v)) logo.loadFromData(reinterpret_cast<const uchar*>(b->bytes.data()),
                                                                    static_cast<uint>(b->bytes.size()));
  else if (const auto* s = std::get_if<std::string>(&v))
    logo.loadFromData(reinterpret_cast<const uchar*>(s->data()), static_cast<uint>(s->size()));
  if (logo.isNull()) img_->clear();
  else img_->setPixmap(logo);
}

void Tfrmmain::AplicarModulosEmpresa() {
  DadosModulos dados;
  // The service is optional; without it the field keeps the default value of DadosModulos.
  if (const auto& grade = servicosPrincipal().gradeValorAtivado) dados.gradeValorAtivado = grade();
  app::AplicarModulosEmpresa(*componentes_, sessao_.empresa, dados);
}

void Tfrmmain::MesclarBarras(BarManager* manager) {
  // The previous form's bars leave before the new ones enter, so at most one form is merged at a
  // time. A null manager only removes.
  if (bmg1) bmg_->unmerge(bmg1);
  bmg1 = manager;
  if (manager) bmg_->merge(manager);
}

// ---------------------------------------------------------------------------- notices, skins, command box

void Tfrmmain::tmrTimer() {
  quantidadeAviso_ = QuantidadeAviso(sessao_);
  if (QAction* a = acao("actmensagem")) {
    // The text is written before the timer is stopped. A count that falls to 0 during the blank
    // half of a blink therefore leaves "Mensagens: 0" on the button and not an empty text.
    a->setData(quantidadeAviso_);
    a->setText(QStringLiteral("Mensagens: %1").arg(quantidadeAviso_));
  }
  if (quantidadeAviso_ > 0) tmravisopisca_->start();
  else tmravisopisca_->stop();
}

void Tfrmmain::tmravisopiscaTimer() {
  QAction* a = acao("actmensagem");
  if (!a) return;
  // Each second the text switches between empty and the last count, without asking the database
  // again.
  if (!a->text().isEmpty()) a->setText(QString());
  else a->setText(QStringLiteral("Mensagens: %1").arg(quantidadeAviso_));
}

void Tfrmmain::escolherSkin(const QString& texto) {
  if (texto == QLatin1String("Office11")) LookAndFeel::setKind(LookAndFeel::Kind::Office11);
  else if (texto == QLatin1String("Ultraflat")) LookAndFeel::setKind(LookAndFeel::Kind::UltraFlat);
  else if (texto == QLatin1String("Standard")) LookAndFeel::setKind(LookAndFeel::Kind::Standard);
  else if (texto == QLatin1String("Flat")) LookAndFeel::setKind(LookAndFeel::Kind::Flat);
  else if (texto == QLatin1String("Modo Escuro")) LookAndFeel::setSkin(QStringLiteral("DarkSide"));
  else LookAndFeel::setSkin(texto);
  // The name kept for the user is the one shown in the list, "Modo Escuro" and not "DarkSide",
  // because aplicarSessao looks it up in that list at the next start.
  const std::string escolhido = texto.toStdString();
  if (sessao_.usuario.usuarioempresa.dsskin(sessao_.empresa.cdempresa) != escolhido)
    AdicionarSkinEmpresa(sessao_.usuario, sessao_.empresa.cdempresa, escolhido);
}

void Tfrmmain::edtcmdEnter() {
  const std::string texto = edtcmd_->text().toStdString();
  ExecutarAcao(person_, [&] { ExecutarComando(*this, texto); });
  edtcmd_->clear();
}

// ---------------------------------------------------------------------------- forms

void Tfrmmain::abrirModulo(const ActionEntry& e) {
  const RegistroModulo* registro = moduleForm(e.name);
  if (!registro) return;
  if (main.ProcessarAbertura(e.formName)) {
    aberturaCancelada_ = true;
    return;
  }
  // One instance per action, found by the lower-case action name. The QPointer turns null by
  // itself when the form is destroyed, so the next opening creates a new one; until then the
  // existing form is reused.
  QPointer<QWidget>& instancia = instancias_[core::lowerAscii(e.name)];
  if (!instancia) {
    instancia = registro->criar(this);
    if (!instancia) return;
    if (!e.objectName.empty() && !core::equalsIgnoreCase(instancia->objectName().toStdString(), e.objectName))
      instancia->setObjectName(qs(e.objectName));
    instancia->setAttribute(Qt::WA_DeleteOnClose);
    instancia->setAutoFillBackground(true);
    // A current form that closes itself (its own "Fechar") takes its button
    // with it; the forms freed at logoff and exit leave theirs in place.
    const std::string nome =
        core::lowerAscii(e.configName.empty() ? instancia->objectName().toStdString() : e.configName);
    // The name is captured now because the form is already being torn down when destroyed is sent.
    // The button goes by the name without its first three letters, as "frmxyz" gives "xyz", and
    // the length test keeps that from being empty.
    connect(instancia, &QObject::destroyed, this, [this, nome] {
      if (!main.fechandoTodos() && nome.size() > 3 && main.formatual == nome)
        main.DestruirBotaoFormAtual(nome.substr(3), tlbnew_);
    });
  }
  if (registro->aoTrazer) registro->aoTrazer(instancia);
  // A form without a direct child called bmg1 yields null, which just removes the previous form's
  // bars. When mergesBars is false, the merged bars stay as they are.
  if (e.mergesBars)
    MesclarBarras(instancia->findChild<BarManager*>(QStringLiteral("bmg1"), Qt::FindDirectChildrenOnly));
  RegistroFormulario* r = nullptr;
  if (e.passesController)
    if (auto* m = dynamic_cast<FormularioModulo*>(instancia.data())) r = m->registro();
  main.ConfigForm(instancia, tlbnew_, r, e.configName);
}

void Tfrmmain::abrirTabela(const ActionEntry& e) {
  const FabricaTabela* fabrica = tableForm();
  if (!fabrica) return;
  if (main.ProcessarAbertura("frmtabela")) {
    aberturaCancelada_ = true;
    return;
  }
  QWidget* f = (*fabrica)(pnl_, e.table);
  if (!f) return;
  // fechar() recognises a table form by this prefix alone. Under another name it would be passed
  // over and the current module form closed instead.
  if (!minusculas(f->objectName()).starts_with("frmtabela")) f->setObjectName(QStringLiteral("frmTabela1"));
  f->setAttribute(Qt::WA_DeleteOnClose);
  f->setAutoFillBackground(true);
  main.Embutir(f);
}

QWidget* Tfrmmain::formulario(std::string_view nome) const {
  auto it = instancias_.find(core::lowerAscii(nome));
  return it == instancias_.end() ? nullptr : it->second.data();
}

QWidget* Tfrmmain::TrazerFormulario(std::string_view nome) {
  // A refused or failed opening gives null even when an older instance of the form still exists,
  // so the caller does not mistake that one for a form just brought forward.
  if (!executarAcao(nome)) return nullptr;
  return formulario(nome);
}

void Tfrmmain::fechar() {
  // A table form lying in front is closed before the current module form. It is deleted directly,
  // since abrirTabela gives it no button in tlbnew_ and does not record it in instancias_.
  QWidget* frente = main.formularioNaFrente();
  if (frente && minusculas(frente->objectName()).starts_with("frmtabela")) {
    if (main.PerguntarSeEditando(frente)) return;
    delete frente;
    return;
  }
  if (main.formatual.empty()) return;
  if (main.PerguntarSeEditando(main.atual())) return;
  main.DestruirFormAtual(main.formatual, tlbnew_);
}

// ---------------------------------------------------------------------------- opening records

void Tfrmmain::Abrirformulario(const std::string& tbl, std::int64_t codigo) {
  app::Abrirformulario(*this, tbl, codigo);
}

void Tfrmmain::AbrirDireto(QAction* act, const platform::db::Dataset& principal,
                           const platform::db::Dataset& codigos, const std::string& id, bool boid) {
  if (!act || !act->isEnabled()) return;
  const std::string palavra = dica(act);
  // The field name is id plus the action's word: "cd" and "cliente" give "cdcliente". With boid
  // the id is already the full name. While principal is being edited only the word "tarefa" still
  // opens a record, and a missing or null field opens nothing.
  const std::string campo = boid ? id : id + palavra;
  if ((principal.editing() && core::lowerAscii(palavra) != "tarefa") || !codigos.hasField(campo)) return;
  platform::db::Field f = codigos.field(campo);
  if (f.isNull()) return;
  Abrirformulario(palavra, f.asInt64());
}

void Tfrmmain::AbrirDireto(const std::string& campo, QAction* act, const platform::db::Dataset& principal,
                           const platform::db::Dataset& codigos) {
  // Here the field's name is given whole and the action's word only chooses the form. Editing
  // principal blocks each word, "tarefa" included.
  if (!act || !act->isEnabled() || principal.editing() || !codigos.hasField(campo)) return;
  platform::db::Field f = codigos.field(campo);
  if (f.isNull()) return;
  Abrirformulario(dica(act), f.asInt64());
}

void Tfrmmain::Abrirfuncionario(std::int32_t codigo) { Abrirformulario("funcionario", codigo); }
void Tfrmmain::Abrirequipamento(std::int32_t codigo) { Abrirformulario("equipamento", codigo); }
void Tfrmmain::Abrirtplocacao(std::int32_t codigo) { Abrirformulario("tplocacao", codigo); }

// ---------------------------------------------------------------------------- login, logoff, exit

void Tfrmmain::EfeturarLogoff() {
  // The rights are undone and the forms closed while the session still holds its user; ending the
  // session comes after. formatual is cleared by hand because the forms' destroyed handlers do
  // nothing during a bulk close.
  RestaurarPermissaoMain(*componentes_, sessao_.usuario);
  main.FecharTodosForms();
  TControllerMain::EfeturarLogoffSessao();
  AlternarAcoesLogin(false);
  stb_->setPanelText(1, qs(TXStr::Maiuscula("desconectado")));
  main.formatual.clear();
  ocultarSubmenusVazios();
  update();
}

void Tfrmmain::logoff() {
  // Both questions come before any change, so a refusal of either leaves the session and its forms
  // as they were. Afterwards the login is offered at once.
  if (!person_.confirm("Deseja realmente efetuar logoff?")) return;
  if (!main.ConfirmarAlteracoes(tlbnew_)) return;
  EfeturarLogoff();
  executarAcao("actLogin");
}

void Tfrmmain::login() {
  if (!conectar_ || !conectar_()) return;
  dxbrtoolbar_->hide();
  // The login switch runs before FormShow, so the rights and the company's modules have the last
  // word on what stays enabled.
  AlternarAcoesLogin(true);
  FormShow();
  dxbrtoolbar_->show();
  regraCaption();
  regraAdministrador();
  // Runs again after FormShow because regraAdministrador may just have shown or hidden the only
  // visible entry of a submenu.
  ocultarSubmenusVazios();
}

// The forms hosted in the panel carry a "Fechar" of their own on the window's
// Ctrl+F4, and two actions on one key leave the key doing nothing. Inside the
// panel the key therefore runs one of them: the "Fechar" of the form that holds
// the focus, or the window's when that form has none.
bool Tfrmmain::eventFilter(QObject* watched, QEvent* event) {
  if (watched != pnl_ || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
    return QMainWindow::eventFilter(watched, event);
  auto* tecla = static_cast<QKeyEvent*>(event);
  QAction* janela = acao("actFechar");
  if (!janela || janela->shortcut().isEmpty() || QKeySequence(tecla->keyCombination()) != janela->shortcut())
    return QMainWindow::eventFilter(watched, event);
  // Accepting the ShortcutOverride tells Qt not to treat the key as a shortcut but to deliver it
  // as a normal key press. That press then comes through here and triggers a single action.
  tecla->accept();
  if (event->type() == QEvent::KeyPress) {
    QAction* fechar = janela;
    // Climbs from the focused widget towards the panel and stops at the first usable action with
    // the same key, so the innermost form wins. Disabled or hidden ones are skipped, and with no
    // match the window's own action remains.
    for (QWidget* w = QApplication::focusWidget(); w && w != pnl_ && fechar == janela; w = w->parentWidget())
      for (QAction* a : w->actions())
        if (a != janela && a->shortcut() == janela->shortcut() && a->isEnabled() && a->isVisible()) {
          fechar = a;
          break;
        }
    if (fechar->isEnabled()) fechar->trigger();
  }
  return true;
}

void Tfrmmain::closeEvent(QCloseEvent* event) {
  // Turns true only after both questions are passed and the forms are freed, so an earlier return
  // keeps the window open. The geometry is stored only on a real exit.
  bool sair = false;
  ExecutarAcao(person_, [&] {
    if (!person_.confirm("Deseja realmente sair?")) return;
    if (!main.ConfirmarAlteracoes(tlbnew_)) return;
    main.FecharTodosForms();
    sair = true;
  });
  if (sair) {
    guardarGeometria();
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace orvane::app::view
