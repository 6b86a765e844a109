#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "finance/titles/collection/orm/cobranca.h"
#include "platform/db/connection.h"

namespace orvane::finance {

class TduplicataList;

// The collection rules the collection form and the billing runs share. `tela`
// is the collection as the form shows it, `dado` as it was stored when the
// record was opened.
class TControllerCobranca {
 public:
  TCobranca tela;
  TCobranca dado;
  // The receivables the person kept in this collection when asked about the
  // other collections they belong to.
  std::set<std::int32_t> outrasAceitas;

  // Loads both from the stored collection.
  void Carregar(std::int32_t acdcobranca);
  // After the form saved its rows: the receivables new to the collection take
  // its setting, in one transaction. A receivable that already holds a slip of
  // another setting raises "Contas a receber X já possui boleto de outra
  // configuração." and nothing is written. So does a new receivable that
  // another workstation put into a collection of its own since it was listed
  // here (its row is locked first, so two saves of it queue), unless the
  // person accepted it in other collections (`outrasAceitas`).
  void Salvar();
  // The same in the transaction that writes the form's rows.
  void Salvar(platform::db::Transaction& tr);
  // The receivables taken out of the collection, or all of a deleted one,
  // lose their setting (one transaction).
  void RemoverExcluidos();
  void Excluir();
  // The name of a customer typed into a row; with `abodebito` (exclusion and
  // identification rows) a customer without debit account raises "Cliente X
  // não possui configuração de débito automático.". 0 gives "".
  static std::string cdclienteonvalidate(std::int64_t acdcliente, bool abodebito);
  // One collection per run of receivables of one setting, in list order
  // (receivables of customers not to be collected are left out), written in
  // one transaction; the last collection's code, 0 when every customer was
  // left out, -1 for an empty list.
  static std::int32_t gerar_Cobranca_Faturamento(TduplicataList& lista);
  // The same over the receivables of a billing run that have a slip number
  // and a setting and belong to no collection, one collection per setting.
  static std::int32_t gerar_Cobranca_Faturamento(std::int32_t acdfaturamento);

  // The question asked when a receivable typed into collection `acdcobranca`
  // belongs to other collections (their codes one a line); "" when it belongs
  // to none.
  static std::string PerguntaOutrasCobrancas(std::int32_t acdduplicata, const std::string& anuduplicata,
                                             std::int32_t acdcobranca);

  // The refusal of Salvar for one receivable, or "" when it may join a
  // collection of setting `acdsetboleto`.
  static std::string ConflitoDeConfiguracao(std::int32_t acdduplicata, std::int32_t acdsetboleto);
};

}  // namespace orvane::finance
