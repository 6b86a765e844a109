#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/search/controller/localizar_ordserv.h"
#include "ui/search/view/localizar_base.h"

class QAction;
class QComboBox;

namespace orvane::ui::view {

class SeletorItens;

// "Localizar Ordem de Serviço": one service order is chosen, or, for the
// outgoing invoice, its items are dragged into the list of chosen items. The
// person criterion and column follow the company's person-based order types
// (customer or supplier); the equipment criteria and columns its equipment
// settings.
class TfrmLocalizarOrdserv : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarOrdserv(QWidget* parent = nullptr);
  ~TfrmLocalizarOrdserv() override;
  TLocalizarOrdserv& modeloOrdserv() const { return *modelo_; }
  const ConfiguracaoOrdserv& configuracao() const { return config_; }
  SeletorItens& seletor() const { return *seletor_; }

  std::int64_t Localizar();
  // The picker: the chosen items' codes into `itens`, the current order's
  // code into `cdordserv`; nothing when cancelled.
  void LocalizarItens(const std::string& cdcliente, std::vector<std::int64_t>& itens, std::string& cdordserv);
  void SoltarOrdserv();
  void SoltarItem();
  // "Check List Entrada" and "Check List Saída": the current order's answers
  // of that check list in the table editor; each shown while the current
  // row's order type has that check list.
  void actCheckListEntradaExecute();
  void actCheckListSaidaExecute();
  // Leaving an equipment code edit or its combo keeps the two in step.
  void SairCodigo(const std::string& tabela);
  void SairCombo(const std::string& tabela);

 protected:
  void LerCriterios() override;
  void Localizado() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfrmLocalizarOrdserv(std::unique_ptr<TLocalizarOrdserv> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarOrdserv> modelo_;
  ConfiguracaoOrdserv config_;
  void atualizarCheckLists();
  void abrirCheckList(const char* tabela);
  SeletorItens* seletor_ = nullptr;
  QComboBox* pessoa_ = nullptr;
  QAction* checkListEntrada_ = nullptr;
  QAction* checkListSaida_ = nullptr;
};

// The chosen order's code, 0 when none.
std::int64_t LocalizarOrdserv();
void LocalizarItensOrdserv(const std::string& cdcliente, std::vector<std::int64_t>& itens, std::string& cdordserv);
void registrarPesquisaOrdserv();

}  // namespace orvane::ui::view
