#pragma once
#include <cstdint>
#include <string>

#include "purchasing/requests/orm/solicitacao.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// The two copies of a request the request form compares: `tela` as the form
// holds it after the edit, `dado` as it was stored before it. Each operation
// writes in one transaction.
class TControllersolicitacao {
 public:
  TSolicitacao tela;
  TSolicitacao dado;

  // After the form stored the rows: each requisition no item holds any more
  // goes back to status 1 and the production orders of the items follow.
  void Salvar();
  // After the form deleted the request: every requisition of its stored items
  // goes back to status 1 and the production orders go back.
  void Delete();
  // The revision text of the save just made: the request's difference text
  // (its keys and the stored values of the columns that changed) with, under
  // "itens", the difference text of each stored item that the form still
  // holds and that changed; one JSON object.
  std::string TextoRevisao() const;
  // Inserts the revision row of the save just made: who saved and when, the
  // revision number the save replaced and the revision text.
  Tsolicitacaorevisao GerarJsonRevisao();
};

// The notice of an open request whose type needs approval to the approvers
// of process 15 (template 3: "<cdsolicitacao>" and "<dtemissao>" in the
// title, "<cdsolicitacao>" in the body), once per request.
class TControllerSolicitacaoAvisoMensagem {
 public:
  TControllerSolicitacaoAvisoMensagem() = delete;
  static bool Executar(std::int32_t cdsolicitacao);
  static bool Executar(platform::db::Transaction& tr, std::int32_t cdsolicitacao);
};

// The production orders of purchase-request items, moved on and back
// (through the production services) in the caller's transaction.
class TControllerSolicitacaoStOrdproducao {
 public:
  static void Salvar(platform::db::Transaction& tr, const TitsolicitacaoList& atela, const TitsolicitacaoList& adado);
  static void Excluir(platform::db::Transaction& tr, const TitsolicitacaoList& atela);
  static void Gerar(platform::db::Transaction& tr, const TitsolicitacaoList& aitens);
};

}  // namespace orvane::purchasing
