#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/search/controller/localizar_solicitacao.h"
#include "ui/search/view/localizar_base.h"

class QLineEdit;

namespace orvane::ui::view {

class SeletorItens;

// "Localizar Solicitação de Compra", a member of the search-dialog family over
// the purchase requests. In item picking (the view "Requisição+Itens")
// requests and items are dragged into the list of chosen items below the
// results, each item once; the arrangement stays for later calls.
class TfrmLocalizarSolicitacao : public TfrmLocalizarBase {
  Q_OBJECT
 public:
  explicit TfrmLocalizarSolicitacao(QWidget* parent = nullptr);
  ~TfrmLocalizarSolicitacao() override;

  std::int64_t LocalizarSolicitacao();
  // The chosen request (0 when cancelled); on Ok `itens` gets the codes of the
  // chosen items and the list is emptied; a cancel keeps it.
  std::int64_t LocalizarSolicitacao(std::vector<std::int64_t>& itens);

  void SelecionarItens();
  void SoltarSolicitacao();
  void SoltarItem();
  TLocalizarSolicitacao& modeloSolicitacao() const { return *modelo_; }
  SeletorItens& seletor() const { return *seletor_; }

 protected:
  void LerCriterios() override;
  void Localizado() override;

 private:
  TfrmLocalizarSolicitacao(std::unique_ptr<TLocalizarSolicitacao> modelo, QWidget* parent);
  std::unique_ptr<TLocalizarSolicitacao> modelo_;
  SeletorItens* seletor_ = nullptr;
};

std::int64_t LocalizarSolicitacao();
std::int64_t LocalizarItensSolicitacao(std::vector<std::int64_t>& itens);
void registrarPesquisaSolicitacao();

}  // namespace orvane::ui::view
