#pragma once
#include <QDialog>
#include <QLineEdit>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/column.h"
#include "ui/record/controller/cxgrid.h"
#include "ui/search/controller/localizar_base.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace orvane::platform::widgets {
class DataGrid;
class WidgetSurface;
}  // namespace orvane::platform::widgets

namespace orvane::ui {
class TConsultaParalela;
}  // namespace orvane::ui

namespace orvane::ui::view {

// Display formats of the result grids' money and quantity columns.
inline constexpr const char* kMoeda = "R$ ,0.00;-R$ ,0.00";
inline constexpr const char* kNumero = " ,0.000;- ,0.000";

// A code edit of a criteria panel or a form: digits, Backspace, Enter and
// Ctrl+V only; F11 or its button asks for the table's search.
class EdtCodigo : public QLineEdit {
  Q_OBJECT
 public:
  explicit EdtCodigo(QWidget* parent = nullptr);
  QAction* botao() const { return botao_; }
  // Codes take digits only; a level number ("1.01") takes any text.
  void setSomenteDigitos(bool s) { somenteDigitos_ = s; }

 signals:
  void pesquisar();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QAction* botao_;
  bool somenteDigitos_ = true;
};

// Whether the rights of the dialog leave its "&Ok" buttons to the person.
bool okPermitido(const QDialog& dialogo);

// A "Sim" / "Não" / "Ambos" choice of a flag criterion (rdg + column).
class RadioSimNao : public QWidget {
  Q_OBJECT
 public:
  explicit RadioSimNao(const QString& titulo, QWidget* parent = nullptr);
  // 0 "Sim", 1 "Não", 2 "Ambos", -1 none.
  int indice() const;
  void setIndice(int i);

 private:
  QGroupBox* grupo_;
  QRadioButton* itens_[3];
};

// Where a criterion goes: the row (and first column) of a grid layout of the
// member's own, or, without one, the next row of the dialog's criteria panel.
struct LugarCriterio {
  QGridLayout* grade = nullptr;
  int linha = 0;
  int coluna = 0;
};

// The Qt shape of every search dialog: the criteria panel above, "&Localizar",
// the read-only result grid with its toolbar ("Filtro", "Agrupar", "Excel",
// "Limpar Critério") and "Todos os registros", and "&Ok" (the default button,
// enabled while the last search found rows) / "&Cancelar". A member adds its
// criteria and columns and copies its typed criteria into its model in
// LerCriterios (periods, ranges of values and lookups are copied by the
// base); the model builds the statement.
//
// Each member class lives once: Instancia creates it on the first call and
// keeps it, closing only hides it, so criteria, results, the current row and
// the state of "&Ok" wait for the next call. Every call opens it through
// ExecutarModal.
class TfrmLocalizarBase : public QDialog {
  Q_OBJECT
 public:
  TfrmLocalizarBase(TLocalizarBase& modelo, const QString& caption, QWidget* parent = nullptr);
  ~TfrmLocalizarBase() override;

  // ---- the one live instance of a member class
  template <class T, class... A>
  static T& Instancia(A&&... argumentos) {
    T*& p = instanciaDe<T>();
    if (!p) {
      p = new T(std::forward<A>(argumentos)...);
      p->guardarInstancia([] { instanciaDe<T>() = nullptr; });
    }
    return *p;
  }
  // Null before the first call (and after the instance was destroyed).
  template <class T>
  static T* InstanciaAtual() {
    return instanciaDe<T>();
  }
  // Destroys every kept instance (the end of the session; tests between cases).
  static void DescartarInstancias();

  // ---- what a member builds
  // Each on the next row of the panel, or at `lugar` when given.
  QLineEdit* AdicionarTexto(const QString& rotulo, const QString& nome, LugarCriterio lugar = {});
  // A code edit "edtcd" + table with its name label "lblnm" + table (tag 2):
  // F11 or the button opens the table's search, leaving the edit shows the name.
  // A second edit of one table takes its own `componente` name ("edtcd" +
  // componente, "lblnm" + componente).
  EdtCodigo* AdicionarCodigo(const QString& rotulo, const std::string& tabela, LugarCriterio lugar = {},
                             const std::string& componente = {});
  // An edit `nome` of a plate or document number with the lookup button: F11 or the
  // button runs `pesquisar`; leaving it (the dialog shown) runs `conferir`, whose
  // refusal names the edit so the focus goes back to it.
  EdtCodigo* AdicionarBusca(const QString& rotulo, const QString& nome, LugarCriterio lugar,
                            std::function<void()> pesquisar, std::function<void()> conferir);
  // A code edit "edtcd" + table whose button or F11 opens the table's own
  // search and writes the chosen code; leaving it refuses a code no record of
  // the company has with "Código … inexistente na tabela " + `palavra`.
  EdtCodigo* AdicionarCodigoConferido(const QString& rotulo, const std::string& tabela, const std::string& palavra,
                                      LugarCriterio lugar = {});
  // A level-number edit "edtnu" + table (accounts, cost centres) with its name
  // label "lblnm" + table: the button or F11 opens the table's tree (accounts
  // of nature `natureza`), writes the chosen level and its name; leaving the
  // edit shows the name or refuses a level that does not exist.
  EdtCodigo* AdicionarNivel(const QString& rotulo, const std::string& tabela, int natureza, LugarCriterio lugar = {});
  RadioSimNao* AdicionarSimNao(const QString& titulo, const QString& nome);
  // The period the model declared under `nome`: two date edits "edt" +
  // `controle` + "i" (the first day) and "f" (the last, captioned "Entre"),
  // empty at start (`controle` is the criterion's name unless given).
  std::pair<QDateEdit*, QDateEdit*> AdicionarPeriodo(const QString& rotulo, const std::string& nome,
                                                     LugarCriterio lugar = {}, const std::string& controle = {});
  // The range of values the model declared under `nome`: two number edits
  // "edt" + `controle` + "i" and "f", 0 at start, shown in `formato` (its
  // text before the digits and its decimals: money by default, rates as
  // " ,0.00;- ,0.00").
  std::pair<QDoubleSpinBox*, QDoubleSpinBox*> AdicionarFaixaValor(const QString& rotulo, const std::string& nome,
                                                                  LugarCriterio lugar = {},
                                                                  const std::string& controle = {},
                                                                  const std::string& formato = "R$ ,0.00;-R$ ,0.00");
  // The lookup the model declared under `nome`: a combo "cbx" + `controle`
  // showing `campoNome` of the rows of the criterion's table (the main data
  // module's list), an empty first item for no choice; `recarregar` reads the
  // list again whenever the combo is entered.
  QComboBox* AdicionarLookup(const QString& rotulo, const std::string& nome, const std::string& campoNome,
                             LugarCriterio lugar = {}, const std::string& controle = {}, bool recarregar = false);
  // A combo "cbx" + `controle` of the rows of `tabela` (the main data
  // module's list, read again whenever the combo is entered) whose key column
  // `chave` holds a text (a freight type, a tax situation); an empty first
  // item for no choice. TextoLista gives the chosen key ("" for none).
  QComboBox* AdicionarListaTexto(const QString& rotulo, const std::string& controle, const std::string& tabela,
                                 const std::string& chave, const std::string& campoNome, LugarCriterio lugar = {});
  std::string TextoLista(const std::string& controle) const;
  // "Empresa": a combo "cbxempresa" of the companies the user works in
  // (persistence::EmpresasDoUsuario), the session company chosen; the
  // search runs in the chosen one. Shown only when the user has more than one.
  QComboBox* AdicionarEmpresas(LugarCriterio lugar = {});
  QComboBox* cbxempresa() const { return empresa_; }
  // The items of a lookup when this database has no such table.
  void ItensSemTabela(QComboBox* combo, std::vector<std::pair<std::int64_t, QString>> itens);
  // Every lookup combo reads its list again, keeping its choice while the list has it.
  void ConfigurarListas();
  void PreencherLookup(QComboBox* combo);
  // A radio group of a criterion: "Limpar Critério" leaves it without a choice.
  void RegistrarCriterio(QButtonGroup* grupo);
  // Controls the member builds itself take the entry and exit colours and
  // reach the dialog's key handling.
  void ObservarControle(QWidget* w);
  void DefinirColunas(std::vector<platform::widgets::Column> colunas);
  // A drop-down `nome` ("mnu...") at the end of the result grid's toolbar, and
  // an entry of it running `fazer` as a form action.
  QMenu* AdicionarMenu(const char* nome, const QString& titulo);
  QAction* AdicionarEntrada(QMenu* menu, const char* nome, const QString& texto, std::function<void()> fazer);
  // The print drop-down "Imprimir" at the end of the toolbar, filled by what
  // the owner of the reports installed for this dialog (its object name): the
  // user reports of the rows chosen. Its action, for tests and the filler.
  using PreencherImpressao = std::function<void(TfrmLocalizarBase& dialogo, QAction* imprimir)>;
  static void InstalarImpressao(const std::string& dialogo, PreencherImpressao preencher);
  QAction* AdicionarImpressao();
  // Saves the user's column layout of the result grid on every move or resize,
  // and of the return-control grid `devolucao` (view "tbvdevolucao") when given;
  // the layouts the user saved before are applied at once.
  void SalvarLayouts(const std::string& nomeFormulario, platform::widgets::DataGrid* devolucao = nullptr);
  // Row colours from the result's `nucor`.
  void ColorirPorNucor();
  // Counting Enter presses: the first searches, the second presses "&Ok".
  void setContarEnter(bool on) { contarEnter_ = on; }
  // Enter in a criterion moves to the next control instead of pressing "&Ok".
  void setEnterProximo(bool on) { enterProximo_ = on; }

  // ---- the entry routine's part: the chosen code, 0 when cancelled
  std::int64_t Executar();
  // Opens the dialog modally (the chosen code follows the current row again,
  // "&Ok" as the last search left it) and gives its result.
  int ExecutarModal();

  // ---- handlers (also reached by tests)
  void btnFindClick();
  // Closes with the current row, unless the rights take "&Ok" away: no key,
  // double click or counted Enter gives back what they took.
  void accept() override;
  void LimparCriterio();

  // ---- the search run off the screen thread (members whose list follows the
  // typing): the criteria are read now, the statement runs on a connection of
  // its own and its rows are shown when they come, the window taking keys and
  // painting meanwhile; a newer search breaks off an older one still running,
  // whose rows are never shown. `escolher`, when given, turns the statement
  // into the one to run, on that connection (TBuscaPalavras::Escolher).
  using Escolha = std::function<std::string(platform::db::Connection&, const std::string& sql)>;
  void LocalizarParalelo(Escolha escolher = {});
  // Waits, the window taking events, until the newest such search is answered.
  void AguardarLocalizar();
  // The requeries' runner (null before the first such search) and the number
  // of answers shown.
  TConsultaParalela* consultaParalela() const { return paralela_.get(); }
  int respostasMostradas() const { return respostas_; }

  TLocalizarBase& modelo() { return modelo_; }
  platform::widgets::DataGrid* grd() const { return grd_; }
  QPushButton* btnFind() const { return btnFind_; }
  QPushButton* btnOk() const { return btnOk_; }
  QPushButton* btnCancelar() const { return btnCancelar_; }
  QCheckBox* ckballrecords() const { return ckballrecords_; }
  QAction* actfiltro() const { return actfiltro_; }
  QAction* actagrupar() const { return actagrupar_; }
  QAction* actexcel() const { return actexcel_; }
  QAction* actlimparcriterio() const { return actlimparcriterio_; }
  platform::widgets::WidgetSurface& surface() const { return *surface_; }
  // The family's page (criteria, search, grid and buttons), for members that
  // put it beside pages of their own.
  QWidget* pagina() const { return pagina_; }
  QGridLayout* painelCriterios() const { return criterios_; }
  // The row of "&Ok" and "&Cancelar".
  QHBoxLayout* rodape() const { return rodape_; }

 protected:
  // Copies the criteria of the panel into the model before a search.
  virtual void LerCriterios() {}
  // After each search of "&Localizar" (by button, Enter or code): members
  // refresh what follows the result.
  virtual void Localizado() {}
  // After the rows of a search run off the screen thread are shown.
  virtual void ResultadoMostrado() {}
  // Ends the searches run off the screen thread and closes the list, which
  // may read from their connection: a member using them calls it in its
  // destructor, while its model lives.
  void PararParalelo();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  template <class T>
  static T*& instanciaDe() {
    static T* p = nullptr;
    return p;
  }
  // Keeps the instance among the live ones; `esquecer` empties its class's slot.
  void guardarInstancia(std::function<void()> esquecer);
  void observarTeclas(QWidget* w);
  void atualizarOk();
  void lerCriteriosPadrao();
  QLabel* colocar(const QString& rotulo, QWidget* w, LugarCriterio& lugar, int deslocamento);
  void colocarPar(const QString& rotulo, QWidget* primeiro, QWidget* segundo, LugarCriterio& lugar);
  QWidget* paiDe(const LugarCriterio& lugar);
  // The model's criterion of that name and kind; raises for any other.
  const CriterioLocalizar& declarado(const std::string& nome, int tipo) const;
  struct Lookup {
    QComboBox* combo;
    std::string nome, campoNome;
    bool recarregar;
    std::vector<std::pair<std::int64_t, QString>> semTabela;
  };
  Lookup* lookupDe(QComboBox* combo);
  struct ListaTexto {
    QComboBox* combo;
    std::string tabela, chave, campoNome;
  };
  void preencherListaTexto(const ListaTexto& l);

  TLocalizarBase& modelo_;
  std::function<void()> esquecer_;
  QWidget* pagina_ = nullptr;
  QGridLayout* criterios_ = nullptr;
  QHBoxLayout* rodape_ = nullptr;
  std::vector<std::pair<std::string, std::pair<QDateEdit*, QDateEdit*>>> periodos_;
  std::vector<std::pair<std::string, std::pair<QDoubleSpinBox*, QDoubleSpinBox*>>> faixas_;
  std::vector<Lookup> lookups_;
  std::vector<ListaTexto> listasTexto_;
  std::vector<std::pair<QWidget*, std::function<void()>>> conferencias_;
  std::vector<QButtonGroup*> grupos_;
  QComboBox* empresa_ = nullptr;
  int linha_ = 0;
  platform::widgets::DataGrid* grd_ = nullptr;
  QToolBar* barra_ = nullptr;
  QPushButton* btnFind_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
  QCheckBox* ckballrecords_ = nullptr;
  QAction* actfiltro_ = nullptr;
  QAction* actagrupar_ = nullptr;
  QAction* actexcel_ = nullptr;
  QAction* actlimparcriterio_ = nullptr;
  std::unique_ptr<platform::widgets::WidgetSurface> surface_;
  TControllerCxGrid layouts_;
  bool contarEnter_ = false;
  bool enterProximo_ = false;
  std::unique_ptr<TConsultaParalela> paralela_;
  std::uint64_t respondida_ = 0;  // the newest search run off the screen thread that was answered
  int respostas_ = 0;
  bool mostrada_ = false;
};

}  // namespace orvane::ui::view
