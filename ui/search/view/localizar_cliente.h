#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/consulta_paralela.h"
#include "platform/widgets/column.h"
#include "ui/search/controller/localizar_cliente.h"
#include "ui/search/view/localizar_base.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QTabWidget;
class QTimer;

namespace orvane::ui::view {

// The customer and supplier searches ("Localizar Cliente", "Localizar
// Fornecedor"), members of the search-dialog family: page "Normal" is the
// family's page (criteria, "&Localizar", its grid and buttons) and page
// "Simples" a list filtered by the typed name 500 ms after the last keystroke.
// Each lives once (TfrmLocalizarcliente, TfrmLocalizarFornecedor), so what was
// typed stays between calls. Creating a partner with "&Novo" and the
// customer's financial figures come from the master-data screens, which
// install them when they register.
class TfrmLocalizarPessoa : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  ~TfrmLocalizarPessoa() override;

  // Creates a partner through the quick-insert form: its code, 0 when cancelled.
  using NovoPessoa = std::function<std::int64_t()>;
  static void setNovo(const std::string& tabela, NovoPessoa novo);
  // "Estatística Financeira ": the customer's figures.
  using EstatisticaFinanceira = std::function<void(std::int64_t cdcliente, QWidget* parent)>;
  static void setEstatisticaFinanceira(EstatisticaFinanceira dialogo);
  // Destroys both kept searches.
  static void descartarInstancias();
  // A customer row's font: its status colour `NUCOR`; red also bold and
  // struck out, blue bold; an empty or non-numeric colour the default font.
  static platform::widgets::RowStyle EstiloCliente(const platform::db::Dataset& row);

  // The entry routines' work: the chosen code (0 when cancelled) and the codes
  // of the selected rows, one per line.
  std::int64_t Localizar(bool bonovo);
  std::string LocalizarMultiplos(bool bonovo);

  // ---- reached by the dialog's own handlers and by tests
  // The debounce timer's run: the requery goes to the list's own connection
  // and thread, and the first page is shown when it arrives (a newer run breaks
  // off an older one).
  void requerySimples();
  // The same, waiting (with the event loop running) until its answer is shown.
  void consultarSimples();
  // The requeries' thread; null before the first.
  TConsultaParalela* consultaParalela() const { return requery_.get(); }
  // How many answers the list has shown.
  int respostasMostradas() const { return mostradas_; }
  void localizarNormal();   // "&Localizar"
  void novo();              // "&Novo"
  void limparCriterio();    // "Limpar Critério"
  std::int64_t codigoAtual();
  std::string codigosSelecionados() const;
  QTimer* timer() const { return tmrnome_; }
  QTabWidget* paginas() const { return paginas_; }
  platform::db::Query& listaSimples() const { return modeloPessoa_->simples(); }
  platform::db::Query& listaNormal() const { return modeloPessoa_->query(); }
  platform::widgets::DataGrid* gradeSimples() const { return grd_; }
  platform::widgets::DataGrid* gradeNormal() const { return grd(); }
  TLocalizarPessoaBase& modeloPessoa() const { return *modeloPessoa_; }
  // The shared municipality list behind "Município" (null when this database has none).
  platform::db::Query* listaMunicipios() const { return municipios_; }

 protected:
  TfrmLocalizarPessoa(std::unique_ptr<TLocalizarPessoaBase> modelo, QWidget* parent);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void LerCriterios() override;

 private:
  void criarSimples();
  void criarNormalCliente();
  void criarNormalFornecedor();
  void criarPessoa(QGridLayout* g, int linha, QWidget* pai);
  void ligarMunicipios();
  void criarOpcoes(QToolBar* barra);
  QToolBar* barraSimples(QWidget* pai);
  void tipoPessoa();
  void filtrarMunicipios();
  bool teclaPrevia(QKeyEvent* k);
  void preparar(bool multiplo, bool bonovo);
  int executar();
  void reiniciarTimer();
  void colunaPesquisa();
  void atualizarOk();
  void colunasNormal();
  std::string textoCriterio(const char* nome) const;
  void mostrar(const char* nome, bool visivel);

  std::unique_ptr<TLocalizarPessoaBase> modeloPessoa_;
  std::string tabela_;
  bool cliente_;
  std::string fnmpesquisa_;
  std::int64_t fcodigo_ = 0;
  bool colunas_ = false;
  bool colunasNormal_ = false;
  std::vector<std::string> colunasOcultas_;
  platform::db::Query* municipios_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QLineEdit* edtNome_ = nullptr;
  QRadioButton* inicio_ = nullptr;
  QRadioButton* qualquer_ = nullptr;
  QRadioButton* nomeFantasia_ = nullptr;
  QRadioButton* razaoSocial_ = nullptr;
  QComboBox* cbxTpPessoa_ = nullptr;
  QLabel* lblnucnpjcpf_ = nullptr;
  QLineEdit* edtnucnpjcpf_ = nullptr;
  platform::widgets::DataGrid* grd_ = nullptr;
  QPushButton* btnOkSimples_ = nullptr;
  QPushButton* btnNovo_ = nullptr;
  QPushButton* btnNovot_ = nullptr;
  QTimer* tmrnome_ = nullptr;
  int linhasPagina_ = -1;  // the first page of a requery; all rows when negative
  std::unique_ptr<TConsultaParalela> requery_;
  std::uint64_t respondida_ = 0;  // the newest requery answered (rows or error)
  int mostradas_ = 0;
  void mostrarSimples(TConsultaParalela::Rows rows);
};

// "Localizar Cliente".
class TfrmLocalizarcliente : public TfrmLocalizarPessoa {
  Q_OBJECT
 public:
  explicit TfrmLocalizarcliente(QWidget* parent = nullptr);
};

// "Localizar Fornecedor".
class TfrmLocalizarFornecedor : public TfrmLocalizarPessoa {
  Q_OBJECT
 public:
  explicit TfrmLocalizarFornecedor(QWidget* parent = nullptr);
};

// The entry routines: the chosen customer or supplier (0 when cancelled), or
// the codes of the selected rows one per line (empty when cancelled);
// `bonovo` shows "&Novo".
std::int64_t LocalizarCliente(bool bonovo);
std::string LocalizarClientesMultiplos(bool bonovo);
std::int64_t LocalizarFornecedor(bool bonovo);
std::string LocalizarFornecedoresMultiplos(bool bonovo);

}  // namespace orvane::ui::view
