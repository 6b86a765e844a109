#pragma once
#include <QDialog>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/currency.h"
#include "finance/bank/settlements/controller/baixa.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace orvane::persistence {
class OuvinteDeTabelas;
}

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// The settlement form ("Novo Documento Baixa"): one title, a list of titles
// ("Baixa de Lista"), netting or an advance, over the rules of
// TControllerBaixa. Created for one call, run through the dialogs' runner.
class Tfrmbaixa : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmbaixa(QWidget* parent = nullptr);
  ~Tfrmbaixa() override;

  // The entry points; true when rows were written.
  static bool BaixarDocumento(const std::string& tabela, std::int32_t codigo,
                              const std::vector<TituloSelecionado>* selecao = nullptr, core::Currency vlsugerido = {},
                              core::Currency vlreferencia = {}, const std::string& cdsaida = {});
  static bool BaixarEncontroContas(const std::string& tabela, std::int32_t codigo);
  static bool BaixarAdiantamento(std::int32_t codigo, const std::string& tabela, std::int32_t cdadiantamento,
                                 const std::string& tbladnt = {});

  TControllerBaixa& controlador() { return c_; }
  // The edit of a value, by its rule's value.
  QLineEdit* edit(ValorBaixa v) const { return edits_.at(v); }
  QLineEdit* edtcodigo() const { return edtcodigo_; }
  QComboBox* cbxcdconta() const { return cbxconta_; }
  QComboBox* cbxcdmovimentacao() const { return cbxmov_; }
  QLineEdit* edtnumovbancario() const { return edtnumero_; }
  QLineEdit* edtdshistorico() const { return edthistorico_; }
  QDateEdit* edtdtbaixa() const { return edtdata_; }
  QLabel* lblliquido() const { return lblliquido_; }
  QLabel* lblcaption() const { return lblcaption_; }
  QPushButton* btnok() const { return ok_; }
  QTabWidget* pgc() const { return pgc_; }
  platform::widgets::DataGrid* grade() const { return grade_; }
  platform::db::Dataset& mtb() const { return *mtb_; }

  // "&Ok": the checks, then the dialog closes with OK.
  void btnokClick();
  // Refreshes every control from the rules.
  void atualizar();

 private:
  void montar();
  void montarLista();
  void ligar();
  void lerPainel();
  // The movements the panel offers: those of the titles' module once the form knows them.
  void listarMovimentacoes();
  void escolherConta(QComboBox* cbx, std::int32_t codigo);
  bool executarEGravar();

  TControllerBaixa c_;
  std::map<ValorBaixa, QLineEdit*> edits_;
  std::map<ValorBaixa, QLabel*> rotulos_;
  QLineEdit *edtcodigo_ = nullptr, *edtoriginal_ = nullptr, *edtsaldo_ = nullptr, *edtvencimento_ = nullptr;
  QLineEdit *edtreducaojuros_ = nullptr, *edtreducaomulta_ = nullptr;
  QLabel *lblreducaojuros_ = nullptr, *lblreducaomulta_ = nullptr;
  QLabel *lblcodigo_ = nullptr, *lblnome_ = nullptr, *lblcaption_ = nullptr, *lblliquido_ = nullptr,
         *lblsaldoadnt_ = nullptr;
  QPushButton* btncodigo_ = nullptr;
  QTabWidget* pgc_ = nullptr;
  QWidget *tbsbaixa_ = nullptr, *tbslista_ = nullptr, *pnlmov_ = nullptr;
  QComboBox *cbxconta_ = nullptr, *cbxmov_ = nullptr;
  QLineEdit *edtnumero_ = nullptr, *edthistorico_ = nullptr, *edtnominal_ = nullptr;
  QLabel *lblnumero_ = nullptr, *lblnominal_ = nullptr;
  QDateEdit* edtdata_ = nullptr;
  QPlainTextEdit* memobs_ = nullptr;
  QPushButton *ok_ = nullptr, *cancelar_ = nullptr;
  std::unique_ptr<platform::db::Dataset> mtb_;
  platform::widgets::DataGrid* grade_ = nullptr;
  // The movement and account lists follow their tables: one made from here
  // ("Deseja cadastrar agora?" or F2 on the box) is listed and chosen.
  std::unique_ptr<persistence::OuvinteDeTabelas> ouvinte_;
  bool atualizando_ = false;
};

// Parses a typed amount ("1.234,56"); an empty text is 0.
core::Currency valorDigitado(const QString& texto);

}  // namespace orvane::finance::view
