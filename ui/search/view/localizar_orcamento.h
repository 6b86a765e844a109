#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_orcamento.h"
#include "ui/search/view/localizar_base.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orvane::ui::view {

// What the quotation search hands to the report runner (installed by the
// sales screens): one report, its WHERE text, and for an e-mail the address
// and the quotation type's copy list, title and subject.
struct RelatorioOrcamento {
  std::int32_t cdreport = 0;
  std::string sqlwhere, sqlwhere2;
  bool preview = true;
  bool email = false;
  std::string enderecoEmail, listaemail, dstitulo, dsassunto;
};
void registrarRelatorioOrcamento(std::function<bool(const RelatorioOrcamento&)> executar);
void registrarStatusOrcamento(std::function<bool(std::int64_t cdorcamento, std::int64_t cdstorcamento)> setStatus);

// "Localizar Orçamento", a member of the search-dialog family: quotations by
// their criteria, one quotation or one quotation item, or the items collected
// by drag and drop; prints, e-mails and status changes of the selected rows.
class TfrmLocalizarOrcamento : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarOrcamento(QWidget* parent = nullptr);
  ~TfrmLocalizarOrcamento() override;

  std::int64_t LocalizarOrcamento();
  std::int64_t LocalizarItemOrcamento(std::int64_t cdproduto, std::int64_t cdcliente);
  void LocalizarOrcamentosMultiplos(std::vector<std::int64_t>& itens, std::string& cdorcamento, std::int64_t cdcliente);

  // ---- handlers (also reached by tests)
  void SoltarOrcamento();
  void SoltarItem();
  std::vector<std::int64_t> Selecionados() const;
  void ImprimirTodos(bool email);
  void EnviarEmail();
  void MudarStatus(std::int64_t cdstorcamento);

  TLocalizarOrcamento& modeloOrcamento() const { return *modelo_; }
  platform::widgets::DataGrid* gradeItens() const { return itens_; }
  platform::widgets::DataGrid* gradeColetados() const { return coletados_; }
  QCheckBox* ckbitens() const { return ckbitens_; }
  QLineEdit* edtcdcliente() const { return edtcdcliente_; }
  QLineEdit* edt(const std::string& nome) const;

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarOrcamento(std::unique_ptr<TLocalizarOrcamento> modelo, QWidget* parent);
  void multiplo(bool on);
  void presetar(std::int64_t cdcliente, std::int64_t cdproduto);
  void depoisDaBusca();
  std::unique_ptr<TLocalizarOrcamento> modelo_;
  std::map<std::string, QLineEdit*> textos_;
  QLineEdit* edtcdcliente_ = nullptr;
  QLineEdit* edtcdproduto_ = nullptr;
  QCheckBox* ckbitens_ = nullptr;
  platform::widgets::DataGrid* itens_ = nullptr;
  platform::widgets::DataGrid* coletados_ = nullptr;
  bool multiplo_ = false;
  // The customer and product the last call fixed.
  std::int64_t clienteFixo_ = 0;
  std::int64_t produtoFixo_ = 0;
};

// "Localizar Conferência Pedido": the picking checks of the company.
class TfrmLocalizarConferenciaPedido : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarConferenciaPedido(QWidget* parent = nullptr);
  ~TfrmLocalizarConferenciaPedido() override;
  std::int64_t Localizar() { return Executar(); }
  TLocalizarConferenciaPedido& modeloConferencia() const { return *modelo_; }
  QLineEdit* edtnupedido() const { return edtnupedido_; }

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarConferenciaPedido(std::unique_ptr<TLocalizarConferenciaPedido> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarConferenciaPedido> modelo_;
  QLineEdit* edtcdfuncionario_ = nullptr;
  QLineEdit* edtcdproduto_ = nullptr;
  QLineEdit* edtnupedido_ = nullptr;
};

std::int64_t LocalizarOrcamento();
std::int64_t LocalizarItemOrcamento(std::int64_t cdproduto, std::int64_t cdcliente);
void LocalizarOrcamentosMultiplos(std::vector<std::int64_t>& itens, std::string& cdorcamento, std::int64_t cdcliente);
std::int64_t LocalizarConferenciaPedido();

}  // namespace orvane::ui::view
