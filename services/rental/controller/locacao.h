#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "platform/db/connection.h"

namespace orvane::services {

class TLocacao;

// The request of a contract status-history write.
struct TParametroRegistrarMudanca {
  TLocacao* locacao = nullptr;  // not owned
  bool boscript = false;
  std::string dsjustificativa;
};

// The rules on a whole rental contract: the equipment balances a save moves,
// the revision written after it, the copy into a new contract, the manual
// status change, the deletion guards and the balance given back on deletion.
// `dados` is the contract as loaded, `tela` as edited, `auxiliar` the copy of
// `dados` taken when a save starts.
class TControllerLocacao {
 public:
  TControllerLocacao();
  ~TControllerLocacao();

  // The items' accessory values and the contract's totals, recomputed and
  // stored.
  static void CalcularTotal(std::int32_t cdlocacao);
  static void CalcularTotal(platform::db::Transaction& tr, std::int32_t cdlocacao);
  // A new contract with the units still out of every item (status 1, unit
  // price by days, started now); refused as a whole with "Não existe saldo
  // suficiente para copiar a locação." when an item's equipment lacks the
  // units. 0 when the contract does not exist.
  static std::int32_t Copiar(std::int32_t cdlocacao);
  static bool MudarStatus(std::int32_t cdlocacao, std::int32_t cdstlocacao, const std::string& dsjustificativa);
  static void RegistrarMudancaStatus(platform::db::Transaction& tr, const TParametroRegistrarMudanca& parametro,
                                     std::string& sql);

  void CopiarObjetoAuxiliar();
  // Moves the equipment balances by the difference between `dados` and
  // `tela` (units still out, matched by item code) with relative updates in
  // the save's transaction: what leaves the contract first, then what enters
  // it; an equipment without the units refuses the save.
  void Salvar(platform::db::Transaction& tr);
  void Salvar();
  // The revision row of the save just made: a JSON object whose member
  // "locacao" holds the contract's difference and "itlocacao" the list of the
  // changed items' differences (previous values, keys included).
  void GerarJsonRevisao();
  std::string JsonRevisao() const;
  // The units still out of the loaded items back to their equipment.
  void Excluir();
  void Excluir(platform::db::Transaction& tr);
  // The units still out of `contrato`'s items back to their equipment.
  static void Excluir(platform::db::Transaction& tr, const TLocacao& contrato);
  void VerificarSeExisteNotaFatura();
  void VerificarSeExisteDevolucao();
  // The quantity a saved or new item of `tela` may take on its equipment:
  // the balance plus the units the item holds as stored.
  std::int32_t SaldoDisponivel(std::int32_t cditlocacao, std::int32_t cdequipamento);

  // The item field rules of the form: the expected end (start + days − 1 +
  // the type's day offset), the total of a unit value and the unit value of a
  // typed total (per day for a daily type); a division by a zero quantity or
  // zero days is refused with a message.
  static core::Date ObterDtPrevista(core::Date dtinicio, double nudias, std::int32_t nudiainicial);
  static core::Currency ObterVlTotalItem(std::int32_t qtitem, core::Currency vlunitario, double nudias, bool bodiaria);
  static core::Currency ObterVlUnitarioItem(core::Currency vltotal, std::int32_t qtitem, double nudias, bool bodiaria);

  TLocacao& dados() { return *dados_; }
  TLocacao& tela() { return *tela_; }
  TLocacao& auxiliar() { return *auxiliar_; }

 private:
  std::unique_ptr<TLocacao> dados_;
  std::unique_ptr<TLocacao> tela_;
  std::unique_ptr<TLocacao> auxiliar_;
};

// What the rental form reaches of the invoice screens, installed by them (the
// form is below them): an entry left empty keeps its action disabled.
struct DocumentosLocacao {
  // The generate-invoice dialog for the rental: the invoice's code, 0 when
  // cancelled.
  std::function<std::int32_t(std::int32_t cdlocacao)> gerarNota;
};
DocumentosLocacao& documentosLocacao();

}  // namespace orvane::services
