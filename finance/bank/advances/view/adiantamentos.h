#pragma once
#include <QDialog>

#include <cstdint>
#include <string>

#include "core/currency.h"
#include "finance/bank/advances/controller/estorno_adiantamento.h"
#include "finance/bank/advances/controller/gerar_adiantamento.h"
#include "finance/bank/advances/controller/transferir_adiantamento.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::ui::view {
class EdtCodigo;
}

namespace orvane::finance::view {

// The advance dialog over TControllerGerarAdiantamento: a new customer or
// supplier advance with its move, or an existing one edited or shown.
class TfrmGerarAdiantamento : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGerarAdiantamento(QWidget* parent = nullptr);
  // True when the person confirmed, the dialog was not show-only and the rows
  // were written.
  static bool GerarAdiantamento(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, bool bofechado,
                                std::int64_t cdpessoa = 0, std::int32_t cdordcompra = 0, core::Currency valor = {});

  void abrir(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, bool bofechado, std::int64_t cdpessoa,
             std::int32_t cdordcompra, core::Currency valor);
  TControllerGerarAdiantamento& controlador() { return c_; }
  ui::view::EdtCodigo* edtcdpessoa() const { return pessoa_; }
  QLineEdit* edtvalor() const { return valor_; }
  QLineEdit* edtdshistorico() const { return historico_; }
  QDateEdit* edtdtemissao() const { return data_; }
  QComboBox* cbxcdconta() const { return conta_; }
  QComboBox* cbxcdrepresentante() const { return representante_; }
  QLineEdit* edtprcomissao() const { return prcomissao_; }
  QLineEdit* edtcdordproducao() const { return ordproducao_; }
  QPushButton* btnok() const { return ok_; }
  void btnokClick();

 private:
  void ler();
  void mostrar();
  void visibilidade();
  TControllerGerarAdiantamento c_;
  ui::view::EdtCodigo* pessoa_;
  QLabel *lblpessoa_, *nmpessoa_, *nmplconta_, *vlcomissao_;
  QLineEdit *valor_, *historico_, *observacao_, *nuplconta_, *prcomissao_, *qtitem_, *ordproducao_;
  QDateEdit* data_;
  QComboBox *conta_, *cntcusto_, *representante_, *tipo_;
  QPushButton* ok_;
  bool lendo_ = false;
};

// "Transferir Adiantamento de Cliente" over TControllerTransferirAdiantamento,
// also the one-number input box of the point of sale and the rental form
// (person, date and balance hidden).
class Tfrmdlgtransferiradntcliente : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgtransferiradntcliente(QWidget* parent = nullptr);
  // `tabela` "cliente" or "fornecedor"; true when the transfer was written.
  static bool TransferirAdiantamento(const std::string& tabela, std::int32_t acodigo, std::int64_t acdpessoa);
  // The typed number (0 when cancelled).
  static core::Currency QtItemECF();
  static core::Currency AcrescimoItemECF();
  static core::Currency DescontoItemECF();
  // The value starts as given and is written back on OK.
  static bool Alterar_Valor_locacao(core::Currency& vllocacao);

  TControllerTransferirAdiantamento& controlador() { return c_; }
  ui::view::EdtCodigo* edtcdpessoa() const { return pessoa_; }
  QLineEdit* edtvalor() const { return valor_; }
  QDateEdit* edtdtemissao() const { return data_; }
  QLabel* lblsaldo() const { return saldo_; }
  QLabel* lblpessoa() const { return lblpessoa_; }
  QPushButton* btnok() const { return ok_; }
  void btnokClick();
  void atualizar();

 private:
  // The dialog as a one-number box.
  static bool numero(const QString& caption, core::Currency& valor, bool comecarVazio);
  void ler();
  TControllerTransferirAdiantamento c_;
  bool transferencia_ = true;
  ui::view::EdtCodigo* pessoa_;
  QLabel *lblpessoa_, *nmpessoa_, *saldo_, *lblsaldo_, *lbldata_;
  QLineEdit* valor_;
  QDateEdit* data_;
  QPushButton* ok_;
};

// The reversal of an advance over TControllerEstornoAdiantamento.
class TfrmEstornoAdiantamento : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmEstornoAdiantamento(const std::string& tipo, QWidget* parent = nullptr);
  // `tipo` "adntcliente" or "adntfornecedor"; `codigo` has no effect; true
  // when the reversal was written.
  static bool GerarEstorno(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, bool bofechado);

  TControllerEstornoAdiantamento& controlador() { return c_; }
  ui::view::EdtCodigo* edtcdadiantamento() const { return adiantamento_; }
  QLabel* lblpessoa() const { return pessoa_; }
  QLineEdit* edtvalor() const { return valor_; }
  QDateEdit* edtdtemissao() const { return data_; }
  QComboBox* cbxcdconta() const { return conta_; }
  QLineEdit* edtnuplconta() const { return nuplconta_; }
  QPushButton* btnok() const { return ok_; }
  // Takes the advance typed or chosen; false when it cannot be reversed.
  bool escolher(std::int32_t codigo);
  void btnokClick();

 private:
  TControllerEstornoAdiantamento c_;
  bool somenteLeitura_ = false, boplconta_ = false, bocntcusto_ = false;
  ui::view::EdtCodigo* adiantamento_;
  QLabel* pessoa_;
  QLineEdit *valor_, *nuplconta_, *historico_, *observacao_;
  QDateEdit* data_;
  QComboBox *conta_, *cntcusto_;
  QPushButton* ok_;
};

}  // namespace orvane::finance::view
