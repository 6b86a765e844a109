#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/accounts/orm/plconta.h"
#include "persistence/lista/comandosql.h"
#include "platform/db/dataset.h"
#include "platform/widgets/formsurface.h"

namespace orvane::accounting {

// The rules of the chart of accounts: creation with the next free level code,
// the synthetic flag and the nature down the tree, the validations that
// document screens attach to their account fields, the references of an
// account (check, clearing, posting check, removal), transfer and move.
// Lookups by level code are within the session company; refusals raise
// core::ValidationError with the field to focus, before anything is written.
class TModelPlconta {
 public:
  // ---- creation
  // A sub-account of `cdpai` named `nome`: next free level code, the parent's
  // nature, analytic, active and in the income statement; the parent becomes
  // synthetic in the same transaction. A level code another workstation took
  // meanwhile makes it take the next one. The new code.
  // With `transferirLancamentos`, every reference to the parent moves to the
  // new account in the same transaction that creates it.
  static std::int32_t Inserir(const std::string& nome, std::int32_t cdpai, bool transferirLancamentos = false);
  // The next free level code below `plcontapai` (an empty record: a root).
  static std::string ObterNuNivel(const TPlConta& plcontapai);
  // Clears the synthetic flag of `codigo` when it has no sub-account left.
  static void DesativarBloqueio(std::int32_t codigo);
  // From a root: nature, active flag and synthetic flags down its tree; false
  // when the account does not exist.
  static bool AplicarSubitemDuplicataAutpagto(std::int32_t codigo);

  // ---- validations
  // The level code typed into `sender` (the field `nuplconta` + `aAdicional`
  // of `dataset`): fills `cdplconta` + suffix (and `nmplconta` + suffix with
  // `bonome`, and an integer `cdnatureza`) or refuses an unknown, deactivated,
  // synthetic or nature-less account, or one of the other nature.
  static void ValidarNuplconta(platform::db::Field& sender, platform::db::Dataset& dataset, int Acdnatureza,
                               const std::string& aAdicional = {}, bool bonome = false);
  // The level code typed into the edit box `edtnuplconta` of `form`.
  static void Consistir(platform::widgets::FormSurface& form, const std::string& edtnuplconta, int Acdnatureza);
  // An account configured in record `codigo` of `tabela`.
  static void Consistir(const std::string& nuplconta, const std::string& tabela, std::int64_t codigo,
                        int Acdnatureza);
  static void VerificarNatureza(const TPlConta& plconta, int acdnatureza);
  static void ConfigurarDataset(const std::string& anuplconta, platform::db::Dataset& dataset, int acdnatureza,
                                const std::string& aAdicional = {});
  // The name of the account with that level code; empty when none.
  static std::string NomedoNivel(const std::string& value);
  // Reads the account of that level code in the session company (the first one).
  static bool SelecionarNivel(TPlConta& conta, const std::string& nunivel);
  // "Código " … " inexistente na tabela Plano Contas".
  static std::string MensagemInexistente(const std::string& nunivel);

  // ---- references
  // Sets to null every reference marked for clearing (and every column found
  // in the catalogue) to the account, in one transaction.
  static bool ExcluirTabelasRelacionadas(std::int32_t acdplconta);
  static bool ExcluirTabelasRelacionadas(std::int64_t acdempresa, std::int32_t acdplconta);
  // The first table, in posting order, with a posting on the account.
  static bool ExisteLancamento(std::int32_t acdplconta, std::string& nmtabela);
  // Removes the account with its sub-tree, after clearing its references when
  // `limpar`, in one transaction: nothing is removed (and nothing cleared)
  // while any column still names one of them. The DELETE text, empty when
  // nothing was removed.
  static std::string Excluir(std::int32_t acdplconta, bool limpar);

  // ---- transfer and move
  // Every reference of `cdorigem` now names `cddestino`; false when either
  // does not exist.
  static bool Transferir(std::int32_t cdorigem, std::int32_t cddestino);
  static bool TransferirDados(const TPlConta& plconta, const TPlConta& plorigem);
  // The statements of those transfers, checked as they are, for a caller that
  // runs several in one transaction; empty when either account does not exist.
  static std::vector<persistence::SqlCommand> ComandosTransferencia(std::int32_t cdorigem, std::int32_t cddestino);
  static std::vector<persistence::SqlCommand> ComandosTransferirDados(const TPlConta& plconta,
                                                                      const TPlConta& plorigem);
  // Moves `cdorigem` with its sub-tree below `cddestino`: new codes and level
  // codes, references carried over, the old accounts removed, the former
  // parent analytic again when left without sub-accounts; one transaction.
  static void Recortar(std::int32_t cdorigem, std::int32_t cddestino);
};

}  // namespace orvane::accounting
