#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

class BalanceService;

// The rules of the advance transfer dialog ("Transferir Adiantamento de
// Cliente") without widgets: all or part of an advance's open balance moves to
// a new advance of another customer ("cliente") or supplier ("fornecedor").
// One transaction of the balance service writes the new advance (status 1, no
// bank move, pointing back to its origin) and the transfer settlement row
// (type 1) that consumes the source; the source's balance is read again under
// its lock there, so a transfer above it, or a second transfer of the same
// balance from another workstation, is refused with nothing written.
class TControllerTransferirAdiantamento {
 public:
  void Abrir(const std::string& tabela, std::int32_t acodigo, std::int64_t acdpessoa);

  // "Cliente" or "Fornecedor".
  std::string rotuloPessoa() const;
  core::Currency saldo() const { return fvlsaldo_; }
  bool okHabilitado() const { return valor > core::Currency() && cdpessoa != 0 && !dtemissao.isEmpty(); }

  std::int64_t cdpessoa = 0;
  std::string nmpessoa;
  core::Currency valor;
  core::Date dtemissao;

  // An empty code clears the name; an unknown one is refused.
  void SairPessoa();
  void SairValor();

  // True when the transfer was written; refusals raise core::ValidationError.
  bool Gravar();
  // Inside the caller's transaction: the new advance's code.
  std::int32_t Transferir(BalanceService& servico);

 private:
  std::string ftabela_;
  std::int32_t fcodigo_ = 0;
  std::int64_t fcdpessoa_ = 0;
  core::Currency fvlsaldo_;
};

}  // namespace orvane::finance
