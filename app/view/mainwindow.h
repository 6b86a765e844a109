#pragma once
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "session/classe/abertura.h"
#include "session/view/formmanager.h"
#include "core/interaction.h"

namespace orvane::persistence {
class OuvinteDeTabelas;
}

class QAction;
class QIcon;
class QRect;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class ActionList;
class BarManager;
class PanelStatusBar;
}  // namespace orvane::platform::widgets

namespace orvane::app {
class TSessao;
struct ActionEntry;
}  // namespace orvane::app

namespace orvane::app::view {

class QtFormComponents;

// The captions of the main window's bars, the names module forms give their
// bars so that they join the window's.
inline constexpr const char* kBarraMenu = "Menu";
inline constexpr const char* kBarraFerramentas = "Barra de Ferramentas";

inline constexpr const char* kSkins[] = {"Black",          "Flat",     "Modo Escuro", "Office11",
                                          "Office2007Green", "Standard", "Ultraflat"};

// The main window: the main menu and the toolbar of the catalogue's actions,
// the host panel of the module forms (with the company's logo beneath them),
// and the status bar with the user, the workstation, the command box, the skin
// chooser, the software house's contact, the notices button and the toolbar of
// open forms. Every action runs through the action lists' execute event: only
// while it is built, enabled and shown, logged in `zvAction` first.
class Tfrmmain : public QMainWindow, public JanelaPrincipal {
  Q_OBJECT
 public:
  // `conectar` is the start-up's connection and login loop (the Login action):
  // true when a user logged in. `comSessao` false builds the window without
  // what depends on the logged-in user and company (the caption, the user's
  // skin, the notices, the administrator's entries), for a window built while
  // the person types the login; aplicarSessao gives it those once logged in.
  Tfrmmain(TSessao& sessao, core::Interaction& person, std::function<bool()> conectar, QWidget* parent = nullptr,
           bool comSessao = true);
  ~Tfrmmain() override;
  void aplicarSessao();

  // The form manager.
  TMain main;
  // The bar manager of the module form whose bars are merged now.
  QPointer<platform::widgets::BarManager> bmg1;

  // The window's pieces, by the names the code uses.
  platform::widgets::ActionList& act() const { return *act_; }
  platform::widgets::ActionList& act1() const { return *act1_; }
  platform::widgets::BarManager& bmg() const { return *bmg_; }
  QMenuBar* dxbrmenu() const { return dxbrmenu_; }
  QToolBar* dxbrtoolbar() const { return dxbrtoolbar_; }
  QToolBar* tlbnew() const { return tlbnew_; }
  platform::widgets::PanelStatusBar* stb() const { return stb_; }
  QLineEdit* edtcmd() const { return edtcmd_; }
  QComboBox* cbx() const { return cbx_; }
  QToolButton* btnaviso() const { return btnaviso_; }
  QWidget* pnl() const { return pnl_; }
  QLabel* img() const { return img_; }
  QTimer* tmravisopisca() const { return tmravisopisca_; }
  // An action of either list by name (letter case ignored), or null.
  QAction* acao(std::string_view nome) const;

  // After the start-up's first show and after every login.
  void FormShow();
  void set_logomarca();
  void AplicarModulosEmpresa();
  void MesclarBarras(platform::widgets::BarManager* manager);
  // Counts the notices (at creation and after the messages window closed).
  void tmrTimer();
  void tmravisopiscaTimer();
  // The command box's Enter.
  void edtcmdEnter();
  void escolherSkin(const QString& texto);

  // Opening records and bringing modules forward for other forms.
  void Abrirformulario(const std::string& tbl, std::int64_t codigo);
  void AbrirDireto(QAction* act, const platform::db::Dataset& principal, const platform::db::Dataset& codigos,
                   const std::string& id, bool boid);
  void AbrirDireto(const std::string& campo, QAction* act, const platform::db::Dataset& principal,
                   const platform::db::Dataset& codigos);
  void Abrirfuncionario(std::int32_t codigo);
  void Abrirequipamento(std::int32_t codigo);
  void Abrirtplocacao(std::int32_t codigo);
  // Runs the module's action and returns its form when it came forward (the
  // new-document operations then start the document in it); null otherwise.
  QWidget* TrazerFormulario(std::string_view acao);
  // The module form instance of an action, or null while none exists.
  QWidget* formulario(std::string_view acao) const;

  // JanelaPrincipal
  bool acaoDisponivel(std::string_view acao) const override;
  bool executarAcao(std::string_view acao) override;
  std::string formularioAtual() const override { return main.formatual; }

  // Shows the window as the user left it (size, position, maximized), within
  // the screen; maximized over the screen's free area at the first start.
  void Mostrar();
  // Keeps the size, position and state for the next start (also done when the
  // window closes).
  void guardarGeometria() const;
  // The rectangle moved and shrunk as little as needed to lie within `tela`.
  static QRect caberNaTela(const QRect& janela, const QRect& tela);

  // The icon theme the window's icons come from: the desktop's, or the
  // program's own when the desktop names none.
  static void PrepararTemaIcones();
  // The theme icon `nome`, else the style's icon of the catalogue image `imagem`
  // (never a blank).
  static QIcon IconeTema(const std::string& nome, const std::string& imagem);
  static QIcon IconeAcao(const ActionEntry& e);

  bool conectado() const { return conectado_; }
  int quantidadeAviso() const { return quantidadeAviso_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void criarAcoes();
  void criarMenus();
  void criarBarraStatus();
  void definirManipuladores();
  void executarEvento(QAction* acao, const std::function<void()>& run);
  void abrirModulo(const ActionEntry& e);
  void abrirTabela(const ActionEntry& e);
  void fechar();
  void logoff();
  void login();
  void EfeturarLogoff();
  void regraCaption();
  bool restaurarGeometria(bool& maximizada);
  void regraAdministrador();
  void aplicarIndisponiveis();
  void restaurarIndisponiveis();
  void ocultarSubmenusVazios();
  void AlternarAcoesLogin(bool conectado);

  TSessao& sessao_;
  core::Interaction& person_;
  std::function<bool()> conectar_;
  std::unique_ptr<QtFormComponents> componentes_;
  // The company's row written (its name changed in its form): the caption follows.
  std::unique_ptr<persistence::OuvinteDeTabelas> ouvinteEmpresa_;
  platform::widgets::ActionList* act_ = nullptr;
  platform::widgets::ActionList* act1_ = nullptr;
  platform::widgets::BarManager* bmg_ = nullptr;
  QMenuBar* dxbrmenu_ = nullptr;
  QToolBar* dxbrtoolbar_ = nullptr;
  QToolBar* tlbnew_ = nullptr;
  platform::widgets::PanelStatusBar* stb_ = nullptr;
  QLineEdit* edtcmd_ = nullptr;
  QComboBox* cbx_ = nullptr;
  QToolButton* btnaviso_ = nullptr;
  QWidget* pnl_ = nullptr;
  QLabel* img_ = nullptr;
  QTimer* tmravisopisca_ = nullptr;
  std::map<std::string, QPointer<QWidget>> instancias_;  // lower-case action -> module form
  std::vector<QMenu*> submenus_;
  bool conectado_ = true;
  bool primeiroShow_ = true;
  bool aberturaCancelada_ = false;
  bool acaoConcluida_ = false;
  int quantidadeAviso_ = 0;
};

}  // namespace orvane::app::view
