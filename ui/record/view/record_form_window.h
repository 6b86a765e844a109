#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "session/classe/formulario.h"
#include "core/value.h"
#include "ui/record/classe/form_rights.h"
#include "ui/record/view/form_registro.h"

class QAction;
class QCloseEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QShowEvent;
class QTabWidget;
class QToolBar;
class QVBoxLayout;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class WidgetSurface;
}

namespace orvane::ui::view::registro {

// The one place where a form takes the logged-in user's rights, as it opens:
// every entry of the user's rights that names the form goes to the form's
// components, the user's saved option-action states come back
// (app::view::AplicarPermissoesFormulario), and the grids keep the columns the
// rights hide or lock whenever their columns are set again. Record forms
// call it from their show (RecordFormWindow), every dialog as it is run
// (executarDialogo), the main window's table form as it is built. Returns what
// the rights forbid on the form.
FormRights aplicarDireitos(QWidget* form);
// Gives the fields of the form's editors that neither the catalogue nor the
// form names the caption of their label, their check box or the group box
// holding them alone, for its refusals and grid headers.
void legendasDoFormulario(QWidget* form);
// What the rights forbid on the form as they were last applied to it; nothing
// before they were. The base keeps it for as long as the form lives: an
// action, menu, page, control or grid column the rights disabled or hid stays
// so whatever the form's code writes afterwards, and a disabled action's
// shortcut does not run it.
FormRights direitosDe(const QWidget* form);

// The window every module form derives from: the record toolbar ("actnovo" ...
// "actfechar") wired to the record-form controller, the options menu, the
// header with its caption and code edit, the page control, Enter as Tab, and
// the surface the controller and the form's own rules write through, which
// keeps what the user's rights forbid. Each time it is shown the current
// user's rights are applied first (aplicarDireitos), then the form's own show
// (aoMostrar), then the focus goes to the code edit.
//
// A form builds itself in its constructor in this order: criarCabecalho and
// its own header fields, criarPaginas and its pages, criarOpcoes, the
// controller (criarControlador) and its rules, ligarAcoes, and concluir last.
//
// The body (everything under the toolbar: the header, the form's groups and
// the page control) lies in a scroll area without a frame that shows its
// bars only when the body does not fit: on a small screen, or in a main
// window smaller than the form, every field stays reachable, and the field
// that takes the focus scrolls into view. Shown as a window of its own, the
// form opens at least as large as its body asks where the screen's available
// area allows it, and never larger than that area nor outside it; when the
// body asks more afterwards (a group the form's rules show as the person
// types), the window grows to it within that area. A body taller than the area
// scrolls down with the window as much wider as its scroll bar takes, so it
// never scrolls sideways for that.
class RecordFormWindow : public QWidget, public app::FormularioModulo {
  Q_OBJECT
 public:
  // `nome` is the form's object name ("frm" + word), `titulo` its caption.
  RecordFormWindow(QWidget* owner, const char* nome, const char* titulo);
  ~RecordFormWindow() override;

  app::RegistroFormulario* registro() override;
  ui::TRegistro& controlador() const { return *reg_; }
  // The form's action by name ("actnovo", "actsalvar", ...), or null.
  QAction* acao(const std::string& nome) const;
  QTabWidget* paginas() const { return pgc_; }
  QLineEdit* edtcodigo() const { return edtcodigo_; }
  // Enabling or showing through it never goes against the user's rights.
  platform::widgets::FormSurface& tela() const;
  // What the rights of the user forbid on the form, as last applied.
  const FormRights& direitos() const;

  // The page with that caption becomes the current one (not one the rights hide).
  void mostrarPagina(const std::string& titulo);
  // Shows or hides the page with that caption; a page the rights hide stays hidden.
  void paginaVisivel(const std::string& titulo, bool visivel);
  // Shows or hides a control with its caption (the labels whose buddy it is);
  // a control the rights hide stays hidden.
  void mostrarCampo(QWidget* controle, bool visivel);

  // Opened to make one row for another form (ui/record/view/cadastro.h): as
  // soon as it shows it starts a new record ("actnovo"), or opens row
  // `registro` and edits it ("acteditar"), and goes to the control of field
  // `campo` when one is named; `aoIniciar` runs once the record has started
  // (what the person typed where the row was asked for goes in there); after
  // each run of "actsalvar" that wrote, `aoGravar` receives the saved row's key.
  void abrirParaCadastro(std::int64_t registro, std::string campo,
                         std::function<void(const core::Value& chave)> aoGravar,
                         std::function<void()> aoIniciar = {});
  bool emCadastro() const { return cadastro_ != nullptr; }
  // The form is all there is of window `janela` (the window a row is made in,
  // ui/record/view/cadastro.h): it sizes that window as it sizes itself shown
  // as a window.
  void ocuparJanela(QWidget* janela);

  // Whether the form may be left now: while its record is being edited the
  // person is asked "Deseja salvar as alterações?" (what was being typed
  // counted in); Yes saves with the form's own save, No cancels the edit,
  // Cancel (or a refused save) keeps the form. Closing the form ("Fechar",
  // its window's close button, Escape in the window it opens in) asks it.
  bool podeFechar();

 protected:
  // The header: the caption label (object name `nomeRotulo`; "pnl" is the one
  // the controller writes its caption into) over "Código" and the code edit
  // ("edtcodigo"), in a grid of six columns the form adds its fields to: row 1 holds "Código" and its box in columns
  // 0 and 1, so the form's fields of that row start at column 2. Its
  // captions are as wide as their texts (concluir), so each stays beside its
  // box; unless the form sets column stretches itself, the last box that grows
  // takes the width left over.
  struct Cabecalho {
    QGridLayout* grade;
    QLabel* pnl;
    QLineEdit* edtcodigo;
    QLabel* lblcodigo;  // "Código", unless the form names its code otherwise
  };
  Cabecalho criarCabecalho(const char* titulo, const char* nomeRotulo = "pnl");
  // The page control ("pgc") taking the rest of the form.
  QTabWidget* criarPaginas();
  // "Opções" on the record toolbar with its entries (tag 2).
  QAction* criarOpcoes(const std::vector<Opcao>& entradas);
  // The record-form controller over `qry`, writing through tela().
  // With `bonu` the code edit shows and takes the record's number (number mode).
  ui::TRegistro& criarControlador(const std::string& tabela, const std::string& exibe, const std::string& artigo,
                                  platform::db::Query& qry, bool bonu = false);
  // Connects the record actions and the code edit to the controller;
  // `salvar` is the form's own save.
  void ligarAcoes(const std::function<void()>& salvar);
  // Enter as Tab over every control built, the controller's state rules, the
  // form's size.
  void concluir();

  // A screen that edits no record (a report or query screen, a monitor, the
  // cash box): the record actions go, and the toolbar is the screen's own to
  // fill (barraRegistro). The base still applies the rights at every show and
  // holds them for the life of the screen.
  void semRegistro();

  // The layout of the body, which the form adds its header, groups and pages to.
  QVBoxLayout* raiz() const { return raiz_; }
  QToolBar* barraRegistro() const { return tb_; }
  // The form's menu bar, above the record toolbar and outside the scrolling body.
  void adicionarMenu(QWidget* barra);

  // The form's own show, after the rights.
  virtual void aoMostrar() {}
  void showEvent(QShowEvent* event) final;
  // The save question first (podeFechar); a form with more to do on closing
  // calls it and looks whether the event was accepted.
  void closeEvent(QCloseEvent* event) override;

 private:
  // As a window, or filling one: that window as large as the body asks,
  // within the screen's available area (`seCrescer`: only when it asks more
  // than it did).
  void caberNaTela(bool seCrescer = false);
  void iniciarCadastro();

  struct Cadastro {
    std::int64_t registro = 0;
    std::string campo;
    std::function<void(const core::Value&)> aoGravar;
    std::function<void()> aoIniciar;
    bool iniciado = false;
    std::uint64_t gravacoes = 0;
  };
  std::unique_ptr<Cadastro> cadastro_;

  QVBoxLayout* moldura_ = nullptr;
  QScrollArea* rolagem_ = nullptr;
  QWidget* corpo_ = nullptr;
  QVBoxLayout* raiz_ = nullptr;
  bool ajustada_ = false;
  QPointer<QWidget> janela_;
  QSize pedido_;
  QToolBar* tb_ = nullptr;
  QTabWidget* pgc_ = nullptr;
  QLineEdit* edtcodigo_ = nullptr;
  QGridLayout* cabecalho_ = nullptr;
  std::unique_ptr<platform::widgets::WidgetSurface> widgets_;
  std::unique_ptr<RightsSurface> tela_;
  std::unique_ptr<ui::TRegistro> reg_;
  std::unique_ptr<app::RegistroFormulario> registro_;
};

}  // namespace orvane::ui::view::registro
