#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::finance {

class TAutPagto;

// Payable operations on the database: the repair of the settlement summary,
// settling from a supplier advance, the settlement and deletion checks and the
// freight payable of a freelance-carrier receipt.
class TModelAutpagto {
 public:
  // Recomputes from the rows, through the balance service, the settlement
  // summary of the title, or of every title of the company whose stored
  // balances differ from its rows when the code is 0, and tells "Ajuste
  // Realizado em N registros."; the number of titles repaired.
  static int AjusteBaixa(std::int32_t acdautpagto);
  // A settlement of `vlutilizado` of the title from supplier advance
  // `cdadntfornecedor`, dated on the server's day, with the advance's history
  // appended to the title's; the title and the advance follow through the
  // balance service, in one transaction (refused above either balance). The
  // settlement's code, 0 when the advance does not exist. `autpagto` is read
  // again afterwards.
  static std::int32_t BaixarComAdiantamento(TAutPagto& autpagto, std::int32_t cdadntfornecedor,
                                            core::Currency vlutilizado);
  // True when the company holds a settlement of the title.
  static bool ExisteBaixaConta(std::int32_t value);
  // Raises when a title of the goods receipt may not be deleted.
  static void VerificarBaixaExclusao(std::int32_t acdentrada);
  // "Alterar" of the payables search over the titles chosen (each read again
  // by its code, in its own company): a title the rule refuses is told
  // (an information message, then the next title) or skipped; the titles
  // changed are written with their change stamps in one transaction. The
  // number of titles changed.
  // - Vencimento: due and prorogation dates = `nova` on open titles (status 1,
  //   a balance) issued on or before it; others skipped without a message.
  // - EmissaoEntrada: issue and entry dates = `nova` on manual titles due on
  //   or after it and not settled before it.
  // - EmissaoIgualVencimento: issue and entry dates = the due date on manual
  //   titles not settled before it.
  enum class AlteracaoData { Vencimento, EmissaoEntrada, EmissaoIgualVencimento };
  static int AlterarDatas(AlteracaoData tipo, const std::vector<std::int32_t>& titulos, core::Date nova = {});
  // The payable of a freelance-carrier receipt, due on the server's day.
  static std::int32_t InserirAutPagtoRPA(std::int32_t pcdrpa, std::int64_t pcdfornecedor, core::Currency pvalor);
};

}  // namespace orvane::finance
