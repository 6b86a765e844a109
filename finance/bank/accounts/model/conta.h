#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

// The cash of an account, closed day by day (a `contafechada` row per day),
// and the small questions screens ask of accounts. Opening and closing need a
// user's signature and, where the company has approval types for the
// process (7 opening, 8 closing), that user's approval; each leaves a log row
// in its own transaction.
class TModelConta {
 public:
  // Opens the account's closed days from `adt` on. False when the signature
  // is cancelled.
  static bool AbrirCaixa(std::int32_t acdconta, core::Date adt);
  // Closes the days after the last closed one (from `dtsaldo` when none) up
  // to `adtf`, after recalculating the account's book balance. False when the
  // signature is cancelled or no day is left to close.
  static bool fecharCaixa(std::int64_t acdempresa, std::int32_t acdconta, core::Date adtf);
  // The same, first carrying the closed account's moves of `adtf`, summed by
  // movement type, to each type's account (unless a transfer was made that
  // day), in the closing's transaction.
  static bool fecharCaixaTransferencia(std::int64_t acdempresa, std::int32_t acdconta, core::Date adtf);
  // True when the account's last closed day is on or after `adt`; otherwise,
  // unless silent, raises "Conta X não está fechada na data d.".
  static bool ContaEstaFechadaNaData(std::int64_t acdempresa, std::int32_t acdconta, core::Date adt, bool abosilencioso);
  // True when the cash of any of the accounts is closed on the server's day.
  static bool CaixaFechado(const std::vector<std::int32_t>& contas);
  // True (with the information "Conta está desativada.") for an account of status 2.
  static bool Desativada(std::int32_t cdconta);
  static std::string ListaContasAtiva();
  static std::string ObterSetBoleto(std::int32_t acdconta);
  static bool SeTipoContaEhCaixa(std::int32_t codigo);

  // Balances from the histories.
  static core::Currency ValorSaldoData(core::Date dt, std::int32_t codigo);
  static core::Currency ValorExtratoData(std::int32_t acdconta, core::Date dt);
  static core::Currency ValorSaldoInicial(core::Date dti);
  // Over the active accounts of the listed companies (one code a line; none:
  // the session's company) that take part in the cash flow.
  static core::Currency ValorSaldoInicialContas(const std::string& acdempresa, core::Date dti, bool bosaldodia);
  static core::Currency ValorExtratoInicialContas(const std::string& acdempresa, core::Date dti, bool bosaldodia);

  // The statement balance of the account rebuilt from its statement lines.
  static bool RecalcularExtrato(std::int32_t acdconta);
};

class TModelContaFechada {
 public:
  // The latest closed day of the account (empty when none).
  static core::Date Maxdtemissao(std::int64_t acdempresa, std::int32_t acdconta);
};

// The book balance of an account rebuilt from its moves: every move's running
// balance and the day history from the last closed day on, in one
// transaction marked for the database's guards as a recalculation (other
// connections stay guarded while it runs).
class TRecalcularSaldoConta {
 public:
  static bool RecalcularSaldo(std::int64_t acdempresa, std::int32_t acdconta);
  // What the last run did: moves rewritten, history rows written.
  struct Resultado {
    int movimentosReescritos = 0;
    int historicos = 0;
  };
  static Resultado ultimo();
};

}  // namespace orvane::finance
