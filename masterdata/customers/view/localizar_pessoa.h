#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

namespace orvane::platform::db {
class Query;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::masterdata::view {

// The customer and supplier searches ("Localizar Cliente", "Localizar
// Fornecedor"): page "Simples", a list filtered by the typed name 500 ms after
// the last keystroke, and page "Normal", a criteria panel with "&Localizar".
// One instance per table is kept between calls, so what was typed stays.
class TfrmLocalizarPessoa : public QDialog {
  Q_OBJECT
 public:
  // `tabela`: "cliente" or "fornecedor".
  explicit TfrmLocalizarPessoa(const std::string& tabela, QWidget* parent = nullptr);
  ~TfrmLocalizarPessoa() override;

  // The kept instance of the table's search (created on first use).
  static TfrmLocalizarPessoa& instancia(const std::string& tabela);
  static void descartarInstancias();

  // The entry routines: the chosen code (0 when cancelled) and the codes of
  // the selected rows, one per line.
  static std::int64_t Localizar(const std::string& tabela, bool bonovo);
  static std::string LocalizarMultiplos(const std::string& tabela, bool bonovo);

  // Creates a partner through the quick-insert form: its code, 0 when cancelled.
  using NovoPessoa = std::function<std::int64_t()>;
  static void setNovo(const std::string& tabela, NovoPessoa novo);

  // ---- reached by the dialog's own handlers and by tests
  void consultarSimples();  // the debounce timer's run
  void localizarNormal();   // "&Localizar"
  void novo();              // "&Novo"
  void limparCriterio();    // "Limpar Critério"
  std::int64_t codigoAtual() const;
  std::string codigosSelecionados() const;
  QTimer* timer() const { return tmrnome_; }
  QTabWidget* paginas() const { return paginas_; }
  platform::db::Query& listaSimples() const { return *fqry_; }
  platform::db::Query& listaNormal() const { return *fqryt_; }
  platform::widgets::DataGrid* gradeSimples() const { return grd_; }
  platform::widgets::DataGrid* gradeNormal() const { return grdt_; }
  // The shared municipality list behind "Município" (null when this database has none).
  platform::db::Query* listaMunicipios() const { return municipios_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct Lookup {
    QComboBox* combo;
    std::string tabela, campo;
  };
  void criarNormalCliente(QWidget* normal);
  void criarNormalFornecedor(QWidget* normal);
  QToolBar* barra(platform::widgets::DataGrid* grade, const char* sufixo, QWidget* pai);
  QComboBox* lookup(const char* nome, const std::string& tabela, const std::string& campo, QWidget* pai);
  void preencher(const Lookup& l);
  void tipoPessoa();
  void filtrarMunicipios();
  bool teclaPrevia(QKeyEvent* k);
  void preparar(bool multiplo, bool bonovo);
  void reiniciarTimer();
  void colunaPesquisa();
  void atualizarOk();
  void colunasNormal();
  std::string textoCriterio(const char* nome) const;
  std::string dataCriterio(const char* nome) const;
  std::int64_t codigoCriterio(const char* nome) const;
  void mostrar(const char* nome, bool visivel);

  std::string tabela_;
  bool cliente_;
  std::string fnmpesquisa_;
  std::int64_t fcodigo_ = 0;
  bool colunas_ = false;
  bool colunasNormal_ = false;
  std::vector<std::string> colunasOcultas_;
  std::unique_ptr<platform::db::Query> fqry_;
  std::unique_ptr<platform::db::Query> fqryt_;
  platform::db::Query* municipios_ = nullptr;
  std::vector<Lookup> lookups_;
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
  platform::widgets::DataGrid* grdt_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnOkt_ = nullptr;
  QPushButton* btnNovo_ = nullptr;
  QPushButton* btnNovot_ = nullptr;
  QTimer* tmrnome_ = nullptr;
};

}  // namespace orvane::masterdata::view
