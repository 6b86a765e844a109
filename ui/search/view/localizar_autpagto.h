#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/column.h"
#include "ui/search/controller/localizar_autpagto.h"
#include "ui/search/view/localizar_titulo.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace orvane::ui::view {

// "Localizar Contas a Pagar": the payables by supplier, status, payment
// types, purchase, dates, values, cost centre and account; "Baixa",
// "Excluir" and the prints reach the finance screens through acoesAutpagto().
class TfrmLocalizarAutPagto : public TfrmLocalizarTitulo {
  Q_OBJECT
 public:
  explicit TfrmLocalizarAutPagto(QWidget* parent = nullptr);
  ~TfrmLocalizarAutPagto() override;
  TLocalizarAutpagto& modeloAutpagto() { return *modelo_; }
  void preparar(const std::string& cdfornecedor, const std::string& cdstautpagto);
  std::vector<TLocalizarAutpagto::Linha> selecionadas();

  void actBaixaExecute();
  void actExcluirExecute();
  void imprimir(TLocalizarAutpagto::Impressao tipo);
  // "Alterar": 0 "Data vencimento e prorrogação", 1 "Data emissão e entrada",
  // 2 "Data emissão igual a data vencimento".
  void alterarDatas(int tipo);
  void actAlterarPlcontaExecute();

  // The row colour: the settlement account's colour when the title has one;
  // otherwise the status colour, red bold and struck out, blue bold.
  static platform::widgets::RowStyle EstiloLinha(const platform::db::Dataset& row);

 protected:
  void LerCriterios() override;

 private:
  TfrmLocalizarAutPagto(std::unique_ptr<TLocalizarAutpagto> m, QWidget* parent);
  std::unique_ptr<TLocalizarAutpagto> modelo_;
  QCheckBox *ckbsaldoaberto_ = nullptr, *ckbquitadoparcial_ = nullptr;
  QComboBox *cbxnustpis_ = nullptr, *cbxnustcofins_ = nullptr;
  QGroupBox *gbxpis_ = nullptr, *gbxcofins_ = nullptr;
};

std::int64_t LocalizarAutPagto(const std::string& cdfornecedor, const std::string& cdstautpagto);
std::string LocalizarAutPagtosTexto(const std::string& cdfornecedor, const std::string& cdstautpagto);
// The selected titles as rows (code, company and number among them), with
// only the status preset; empty when cancelled. The bank-move form's search.
std::vector<TLocalizarAutpagto::Linha> LocalizarAutPagtoLista(const std::string& status);
void registrarPesquisasAutpagto();

}  // namespace orvane::ui::view
