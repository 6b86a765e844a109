/*
 * Declares three Qt dialogs for bank work: a transfer between accounts, an expense or revenue, and
 * a bank move with its settlement rows. Each dialog holds its own controller by value and hands it
 * out by reference, beside accessors that hand out its widgets. The static functions take the
 * account code and answer with a bool, so a caller need not build a dialog itself. The expense and
 * bank-move dialogs also have a public abrir, which takes the same arguments as their static
 * opener and works on an existing instance.
 */
#pragma once
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "finance/bank/moves/controller/dialogos.h"
#include "finance/bank/moves/controller/movimento_form.h"

// Forward declarations are enough for the pointers and references used below. Code that calls a
// method on a widget returned by an accessor must include that widget's own header.
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QPlainTextEdit;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

namespace orvane::finance::view {

// The transfer dialog ("Transferência entre Contas") over TControllerTransferencia.
class Tfrmdlgtransferenciabancaria : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmdlgtransferenciabancaria(QWidget* parent = nullptr);
  // True when the transfer was written.
  static bool TransferirBancaria(std::int32_t cdconta);

  // The reference points into the dialog and must not be kept after the dialog is destroyed.
  TControllerTransferencia& controlador() { return c_; }
  QComboBox* cbxorigem() const { return origem_; }
  QComboBox* cbxdestino() const { return destino_; }
  QDateEdit* edtdata() const { return data_; }
  QLineEdit* edtvalor() const { return valor_; }
  QLineEdit* edthistorico() const { return historico_; }
  QLabel* lblsaldo() const { return saldo_; }
  QPushButton* btnok() const { return ok_; }
  // The chart account and cost centre of each side.
  QLineEdit* edtnuplconta(bool daOrigem) const { return daOrigem ? planoOrigem_ : planoDestino_; }
  // True picks the origin side and false the destination, so lblnmplconta(false) returns
  // nomeDestino_. The two neighbouring accessors read the flag the same way.
  QLabel* lblnmplconta(bool daOrigem) const { return daOrigem ? nomeOrigem_ : nomeDestino_; }
  QComboBox* cbxcntcusto(bool daOrigem) const { return daOrigem ? centroOrigem_ : centroDestino_; }
  void btnokClick();
  void atualizar();

 private:
  void ler();
  void restringirDestino();
  QGroupBox* lado(bool daOrigem);
  TControllerTransferencia c_;
  // These raw pointers have no initial value. The constructor has to set them before an accessor
  // or ler() can use them.
  QComboBox *origem_, *destino_, *centroOrigem_, *centroDestino_;
  QLineEdit *planoOrigem_, *planoDestino_;
  QLabel *nomeOrigem_, *nomeDestino_;
  QDateEdit* data_;
  QLineEdit *valor_, *historico_;
  QLabel* saldo_;
  QPushButton* ok_;
};

// The expense and revenue dialog ("Despesa", "Receita") over TControllerDespesa.
class TfrmdlgDespesa : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmdlgDespesa(QWidget* parent = nullptr);
  // `tipo` "autpagto" (expense) or "duplicata" (revenue); true when written.
  static bool Gerar_Movimentacao(const std::string& tipo, std::int32_t cdconta);
  // Statement lines made into paid expenses, one each: a single line shows
  // its date, amount, document and history fixed; several hide them.
  static bool GerarExtrato(std::int32_t cdconta, const std::vector<std::int32_t>& extratos);

  TControllerDespesa& controlador() { return c_; }
  // Returns nothing, unlike the static opener, so a caller working on an instance learns the
  // outcome by other means.
  void abrir(const std::string& tipo, std::int32_t cdconta);
  QComboBox* cbxconta() const { return conta_; }
  QComboBox* cbxmovimentacao() const { return mov_; }
  QLineEdit* edtpessoa() const { return pessoa_; }
  QLineEdit* edtvalor() const { return valor_; }
  QLineEdit* edtnumero() const { return numero_; }
  QLineEdit* edthistorico() const { return historico_; }
  QDateEdit* edtemissao() const { return emissao_; }
  QDateEdit* edtvencimento() const { return vencimento_; }
  QDateEdit* edtbaixa() const { return baixa_; }
  QLineEdit* edtnuplconta() const { return plano_; }
  QLineEdit* edtnucntcusto() const { return centro_; }
  QLabel* lblnmplconta() const { return nmplano_; }
  QLabel* lblnmcntcusto() const { return nmcentro_; }
  QPlainTextEdit* edtobservacao() const { return observacao_; }
  QPushButton* btnlink() const { return link_; }
  QLabel* lblpessoa() const { return lblpessoa_; }
  QLineEdit* edtnmpessoa() const { return nmpessoa_; }
  QPushButton* btnok() const { return ok_; }
  void btnokClick();

 private:
  void ler();
  void mostrarContas();
  // The person code is 64 bits wide while the account codes here are 32. Passing it through an
  // int32 would corrupt codes above 2147483647.
  void definirPessoa(std::int64_t codigo);
  TControllerDespesa c_;
  QComboBox *conta_, *mov_;
  QLineEdit *pessoa_, *nmpessoa_, *valor_, *numero_, *historico_, *plano_, *centro_;
  QDateEdit *emissao_, *vencimento_, *baixa_;
  QPlainTextEdit* observacao_;
  QLabel *lblpessoa_, *nmplano_, *nmcentro_;
  QPushButton *ok_, *link_;
  QWidget *linhaPlano_, *linhaCentro_;
  QFormLayout* form_;
  std::vector<std::int32_t> extratos_;
};

// The bank-move form ("Movimento Bancário") over TControllerMovimentoBancario:
// the move's fields laid out by its movement type, the settlement rows in an
// editable grid whose values make the move's, and the statement line's group
// in mode "extrato".
class Tfrmmovbancario : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmmovbancario(QWidget* parent = nullptr);
  // Declared here and defined where Dataset is a complete type, because the unique_ptr member
  // cannot delete a type that is only forward-declared. Removing this line would make the compiler
  // generate the destructor in places that see only the forward declaration.
  ~Tfrmmovbancario() override;
  // `tipo` "novo", "editar", "visualizar" or "extrato"; true when saved.
  static bool Gerar_movimento(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo,
                              const std::string& stcaixa = {});

  TControllerMovimentoBancario& controlador() { return c_; }
  // stcaixa has no default here, unlike in Gerar_movimento, so a caller with nothing to pass gives
  // an empty string.
  void abrir(const std::string& tipo, std::int32_t cdconta, std::int32_t codigo, const std::string& stcaixa);
  QComboBox* cbxconta() const { return conta_; }
  QComboBox* cbxmovimentacao() const { return mov_; }
  QDateEdit* edtdata() const { return data_; }
  QLineEdit* edtvalor() const { return valor_; }
  QLineEdit* edtnumero() const { return numero_; }
  QLineEdit* edtnominal() const { return nominal_; }
  QLineEdit* edthistorico() const { return historico_; }
  QLineEdit* edtnuplconta() const { return nuplconta_; }
  QLabel* lblnmplconta() const { return nmplconta_; }
  QCheckBox* ckbconciliado() const { return conciliado_; }
  QPlainTextEdit* memobservacao() const { return observacao_; }
  QGroupBox* gbxobservacao() const { return gbxobservacao_; }
  QGroupBox* gbxextrato() const { return gbxextrato_; }
  QLabel* lbldiferenca() const { return diferenca_; }
  QPushButton* btnlink() const { return link_; }
  QLineEdit* edtdocumento() const { return documento_; }
  QPushButton* btndocumento() const { return btndocumento_; }
  platform::widgets::DataGrid* grdbaixa() const { return grade_; }
  // Dereferences mtb_, so the dataset must already have been created. The reference ends with the
  // dialog.
  platform::db::Dataset& baixas() { return *mtb_; }
  QPushButton* btnok() const { return ok_; }
  void btnokClick();
  void atualizar();

 private:
  void atualizarCampos();
  void atualizarGrade();
  void encherMovimentacoes();
  TControllerMovimentoBancario c_;
  QComboBox *conta_, *mov_;
  QDateEdit* data_;
  QLineEdit *valor_, *numero_, *nominal_, *historico_, *nuplconta_, *documento_;
  QLabel *lblnumero_, *lblnominal_, *lblhistorico_, *lblplconta_, *nmplconta_;
  QPushButton *btnplconta_, *btndocumento_, *link_;
  QCheckBox* conciliado_;
  QPlainTextEdit* observacao_;
  QGroupBox *gbxobservacao_, *gbxextrato_;
  QLabel *extrato_, *diferenca_, *nmcatextrato_;
  // Owned by the dialog and destroyed with its members, before the QDialog base destructor deletes
  // the child widgets. A grid that is a child therefore outlives the dataset for a moment and must
  // not touch it while being destroyed.
  std::unique_ptr<platform::db::Dataset> mtb_;
  platform::widgets::DataGrid* grade_;
  QWidget* navegador_;
  QPushButton* ok_;
  std::string sqlMovimentacoes_;
  std::string colunasVisiveis_;
  bool atualizando_ = false;
};

}  // namespace orvane::finance::view
