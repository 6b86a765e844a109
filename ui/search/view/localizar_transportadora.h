#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/search/controller/localizar_transportadora.h"
#include "platform/widgets/column.h"
#include "ui/search/view/localizar_base.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orvane::platform::db {
class Query;
}

class QToolBar;

namespace orvane::ui::view {

// "Localizar Transportadora": page "Simples" (the name list, queried again on
// every change of the name, the name bound as a parameter) and page "Normal"
// (the family's criteria). "&Novo" on either page creates a carrier through
// the quick form the master-data screens install, and returns it.
class TfrmLocalizarTransportadora : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarTransportadora(QWidget* parent = nullptr);
  ~TfrmLocalizarTransportadora() override;

  using Novo = std::function<std::int64_t()>;
  static void setNovo(Novo novo);

  // The entry routine's work: the chosen carrier, 0 when cancelled.
  std::int64_t Localizar(bool bonovo);

  // ---- handlers (also reached by tests)
  // A change of "&Nome" or of an option: the list is queried again off the
  // screen thread, as the customer search's is (a newer keystroke breaks off
  // an older query still running); this waits, the window taking events,
  // until the answer is shown.
  void LocalizarSimples();
  // The same without waiting: what a keystroke runs.
  void requerySimples();
  // Waits, the window taking events, until the newest requery is answered.
  void AguardarSimples();
  // The requeries' runner (null before the first) and the answers shown.
  TConsultaParalela* consultaSimples() const { return requery_.get(); }
  int respostasSimples() const { return respostas_; }
  void novo();              // "&Novo"
  TLocalizarTransportadora& modeloTransportadora() { return *modelo_; }
  QTabWidget* paginas() const { return paginas_; }
  QLineEdit* edtNome() const { return edtNome_; }
  QPushButton* btnOkSimples() const { return btnok_; }
  QPushButton* btnNovo() const { return btnnovo_; }
  QPushButton* btnNovot() const { return btnnovot_; }
  // The shared municipality list behind "Município" (null when this database has none).
  platform::db::Query* listaMunicipios() const { return municipios_; }
  platform::widgets::DataGrid* grdSimples() const { return grdSimples_; }
  // The bar of "Simples": "Filtro", "Agrupar", "Excel" over its grid.
  QToolBar* barraSimples() const { return barraSimples_; }

  // The rows' colours of both pages: the font takes the status colour
  // (`nucor`); red (255) is also bold and struck out, blue ($FF0000) bold.
  static platform::widgets::RowStyle EstiloLinha(const platform::db::Dataset& row);

 protected:
  void LerCriterios() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The arrows move the list of the page shown.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TfrmLocalizarTransportadora(std::unique_ptr<TLocalizarTransportadora> modelo, QWidget* parent);
  void criarSimples();
  std::int64_t codigoAtual();

  void mostrarSimples(TConsultaParalela::Rows rows, int linhas);

  std::unique_ptr<TLocalizarTransportadora> modelo_;
  std::unique_ptr<TConsultaParalela> requery_;
  std::uint64_t respondida_ = 0;
  int respostas_ = 0;
  std::string colunasSimples_;  // the column the list's grid shows its names from
  std::string fnmpesquisa_ = "nmtransportadora";
  std::int64_t fcodigo_ = 0;
  platform::db::Query* municipios_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QLineEdit* edtNome_ = nullptr;
  QRadioButton* inicio_ = nullptr;
  QRadioButton* razaoSocial_ = nullptr;
  platform::widgets::DataGrid* grdSimples_ = nullptr;
  QToolBar* barraSimples_ = nullptr;
  QPushButton* btnok_ = nullptr;
  QPushButton* btnnovo_ = nullptr;
  QPushButton* btnnovot_ = nullptr;
};

// "Localizar Vale para Transportadora" (opened maximised): the first Enter
// searches, the second presses "&Ok".
class TfrmLocalizarTransportadoraVale : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarTransportadoraVale(QWidget* parent = nullptr);
  ~TfrmLocalizarTransportadoraVale() override;

  // A carrier or status given fixes that criterion (its control disabled).
  std::int64_t Localizar(const std::string& cdtransportadora, const std::string& cdsttransportadoravale);
  TLocalizarTransportadoraVale& modeloVale() { return *modelo_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarTransportadoraVale(std::unique_ptr<TLocalizarTransportadoraVale> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarTransportadoraVale> modelo_;
  // The carrier and status the last call fixed.
  std::string transportadoraFixa_;
  std::string statusFixo_;
};

std::int64_t LocalizarTransportadora(bool bonovo);
std::int64_t LocalizarTransportadoraVale(const std::string& cdtransportadora = {},
                                         const std::string& cdsttransportadoravale = {});

}  // namespace orvane::ui::view
