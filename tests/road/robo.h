#pragma once
// The person of the hand road: a list of steps, each waiting until the screen
// shows what it needs (a window, a box, a message) and then pressing keys or
// clicking into the real widgets with QTest, as a person would. The steps
// run from a timer inside whatever event loop the program is in (its main
// loop or a modal dialog's), one at a time, so a click that opens a modal
// dialog simply lets the next steps run inside that dialog's loop.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace orvane::platform::widgets {
class QtInteraction;
}

namespace orvane::roadtest {

// The program's person, made by the hand roads' main (mao_main.cpp) with the
// application object.
extern platform::widgets::QtInteraction* pessoaDoPrograma;

class Robo : public QObject {
 public:
  struct Passo {
    std::string nome;
    std::function<bool()> pronto;  // what the screen must show first
    std::function<void()> fazer;   // the person's keys and clicks
    int esperaMs = 15000;
  };

  explicit Robo(std::filesystem::path pasta);
  ~Robo() override;

  // A step that runs once `pronto` holds.
  void depois(std::string nome, std::function<bool()> pronto, std::function<void()> fazer, int esperaMs = 15000);
  // A step that runs at once (after the steps before it).
  void entao(std::string nome, std::function<void()> fazer);
  // A notice the person answers whenever it shows, whatever step is on
  // (the CEP lookup not configured, say): its button of that text.
  void sempre(QString trecho, QString botao);
  // A picture of the screen as the person sees it (the main window with the
  // windows over it), named `nome`.png in the folder that ORVANE_ROAD_PICTURES
  // names; nothing without the variable.
  void retrato(std::string nome);
  void comecar();

  // The steps done, and the first that could not be done (empty while none).
  const std::vector<std::string>& feitos() const { return feitos_; }
  const std::string& falha() const { return falha_; }
  bool terminou() const { return passos_.empty() && !pendente_; }
  // Stops the road: the failure is recorded with a picture of every window,
  // and every dialog and the main window are closed so the program ends.
  void falhar(const std::string& motivo);

  // What the screen shows: the windows and their texts, for failures.
  static std::string descreverTela();

 private:
  // An operation is running: its progress is shown and it asks nothing.
  static bool emAndamento();
  void tique();
  void conferirTitulos(bool cabecalhos);
  void encerrarPrograma();

  std::deque<Passo> passos_;
  std::vector<std::pair<QString, QString>> sempre_;
  std::vector<std::string> feitos_;
  std::set<std::string> titulosVistos_;  // the titles that named nothing, told once
  std::string falha_;
  std::filesystem::path pasta_;
  QTimer timer_;
  std::chrono::steady_clock::time_point desde_;
  bool encerrando_ = false;
  bool pendente_ = false;  // an action posted and not started yet
  bool pausado_ = false;   // a picture being taken: no step runs meanwhile
};

// ---- finding things on the screen

// The visible top-level window whose title starts with `titulo` (null when none).
QWidget* janela(const QString& titulo);
// The modal window on top (a dialog or message box), or null.
QWidget* modal();
// The visible top-level window of that class (a dialog of Qt's own), or null.
QWidget* janelaDaClasse(const char* classe);
// The visible message box whose text contains `trecho` (null when none).
QWidget* mensagem(const QString& trecho = {});
// The text of a message box.
QString textoDa(QWidget* caixa);
// The visible control of `dono` of that object name, else the one bound to
// the field of that name (null when none).
QWidget* controle(QWidget* dono, const char* nome);
template <class W = QWidget>
W* filho(QWidget* dono, const char* nome) {
  return qobject_cast<W*>(controle(dono, nome));
}
// The data grid or vertical grid of `dono` of that object name (any, without
// one), or null.
QWidget* grade(QWidget* dono, const char* nome = nullptr);
// The visible button of `dono` whose text, without its "&", is `texto`.
QAbstractButton* botao(QWidget* dono, const QString& texto);

// ---- the person's hands

// Clicks a widget in its middle.
void clicar(QWidget* w);
// Clicks the button of that text in `dono`; false when there is none.
bool clicarBotao(QWidget* dono, const QString& texto);
// The focus into a box, its text selected and replaced by what is typed.
void digitar(QWidget* caixa, const QString& texto);
// The same without the Tab at the end (a dialog's box that Enter confirms).
void digitarSemSair(QWidget* caixa, const QString& texto);
// A key (with modifiers) into a widget.
void tecla(QWidget* w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier);
// Chooses the entry of a combo box whose text starts with `texto` by opening
// its list and pressing keys, as a person does; false when there is none.
bool escolher(QComboBox* caixa, const QString& texto);
// Opens the main window's menu path ("Cadastro", "Produto") by clicks on the
// menu bar and its menus; false when an entry is missing or disabled.
bool menu(QWidget* principal, const std::vector<QString>& caminho);
// The visible module form of that object name inside the main window.
QWidget* formulario(const char* nome);
// The form of that object name inside a visible dialog of its own (a form
// opened over another to make what that one needs), or null.
QWidget* formularioEmJanela(const char* nome);
// The visible question of one line of text (its box "edttexto"), or null.
QWidget* perguntaDeTexto();
// Clicks the tool button of the form's action (by the action's object
// name); false when the action has no visible, enabled button.
bool clicarAcao(QWidget* form, const char* acao);
// Clicks the tab of that caption on the first page control of `form` that
// has it; false when there is none.
bool clicarAba(QWidget* form, const QString& titulo);
// Clicks the tool button of `form` whose text (without "&") is `texto`.
bool clicarBotaoDeFerramenta(QWidget* form, const QString& texto);
// The visible pop-up menu holding an entry of that text (null when none).
QWidget* menuComEntrada(const QString& texto);
// Clicks that entry of the visible pop-up menu; false when there is none.
bool clicarEntrada(const QString& texto);
// Clicks the item of that text of a tree (a page list); false when none.
bool clicarItem(QWidget* arvore, const QString& texto);
// The screen as the person sees it: every visible window at its place, the
// main window first.
void retratarTela(const std::filesystem::path& arquivo);
// Types into the cell of `campo` in the current row of a data grid (the first
// row when none is current), as a person does: a click on the cell, the keys,
// Enter. False when the grid has no such column or hides it.
bool digitarCelula(QWidget* grade, const char* campo, const QString& texto);
// The text the cell of `campo` shows in the current row of a data grid (the
// first row when none is current); empty without that column.
QString textoDaCelula(QWidget* grade, const char* campo);
// Clicks the cell of `campo` in the current row of a data grid (the first row
// when none is current), leaving it current for a key (F2 to make what a list
// or code cell takes); false without that column or when it is hidden.
bool clicarCelula(QWidget* grade, const char* campo);
// Ticks (or unticks) the check box of `campo` in the current row of a data
// grid: a click on the cell and the space bar; false without that column.
bool marcarCelula(QWidget* grade, const char* campo);
// Ticks (or unticks) the flag of `campo` in a vertical grid (one record as
// rows), by a click on its value and the space bar, the closed rows that
// hold it opened first; false without that row.
bool marcarLinha(QWidget* grade, const char* campo);
// The row of a vertical grid a person names by what the screen shows: the
// group's caption cut at its " / " and the captions of the rows that hold it,
// then its own (as {"Abas", "Matéria-Prima", "Campos", "Quantidade"}); -1
// when the screen shows no such row.
int linhaPorNome(QWidget* grade, const QStringList& caminho);
// Ticks (or unticks) the flag of that named row as marcarLinha does; false
// without that row.
bool marcarOpcao(QWidget* grade, const QStringList& caminho);
// Types into the value of `campo` in a vertical grid (a click on the value,
// the keys, Enter), or, when the row is a list, chooses the entry that starts
// with `texto`; false without that row or entry.
bool digitarLinha(QWidget* grade, const char* campo, const QString& texto);
// The folder of the road's pictures (ORVANE_ROAD_PICTURES), else `senao`.
std::filesystem::path pastaDosRetratos(const std::filesystem::path& senao);
// A picture of the window, in the road's folder under `nome`.png.
void retratar(QWidget* w, const std::filesystem::path& arquivo);

// ---- what every hand road shares

// The connection file beside the program naming an embedded database (one
// that may not exist yet), as scripts/run writes it.
void arquivoDeConexao(const std::filesystem::path& banco);
// The person's settings folder (~/.config/orvane) through the month: one for
// every hand road from the first day on (the installation's key, the files
// and addresses typed into the settings), made empty by the first day
// (`novo`); the program's settings are read there.
void configuracaoDoMes(bool novo = false);
// The program's main window once it shows, or null.
QWidget* principal();
// Whether the form's action has an enabled button.
bool botaoHabilitado(QWidget* form, const char* acao);
// The module form of that name browsed again after a save (no dialog over
// it, its "Editar" enabled).
bool salvo(const char* nome);
// A step answering "Sim" to the offer "Deseja cadastrar agora?" of the
// refusal whose text holds `trecho`.
void aceitarOferta(Robo& robo, const std::string& passo, const QString& trecho);

// What scripts/autoridade-local printed on the line `rotulo` of its block
// `bloco`, as the person reads it off the terminal: a stage that needs a
// setting the printed text does not name fails there. `Autoridade` is the
// test kit's AutoridadeLocal (a template, so the roads without it need not
// link it).
template <class Autoridade>
QString impresso(const Autoridade& autoridade, const std::string& bloco, const std::string& rotulo) {
  const std::string v = autoridade.ajuste(bloco, rotulo);
  if (v.empty()) ADD_FAILURE() << "scripts/autoridade-local prints no \"" << rotulo << "\" under " << bloco;
  return QString::fromStdString(v);
}

}  // namespace orvane::roadtest
