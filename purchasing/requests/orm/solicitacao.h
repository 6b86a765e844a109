#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// Request statuses of a company: 1 open, 2 quotation generated, 5 every item
// served, 6 some items served; new requests from the form take bonovo.
class TStSolicitacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TStSolicitacao)
 public:
  std::int32_t cdstsolicitacao = 0;
  std::string nmstsolicitacao;
  std::string bonovo, boalterar, boexcluir, bogerarinfo, boentregue;
  std::int32_t nucor = 0;
};

// The request type: default account and cost centre of new items, what the
// form requires and shows, whether requests go straight to a purchase order
// and whether they send approval notices.
class TTpSolicitacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpSolicitacao)
 public:
  std::int32_t cdtpsolicitacao = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::string nmtpsolicitacao;
  std::string bocntcustoobrigatorio, boplcontaobrigatorio, bodtprevista, boqtpecaobrigatoriodimensional, boordcompra;
  std::string nuplconta, nucntcusto;
  std::string boaprovacao;
};

// A requested product, with what purchase orders have served of it.
class TItSolicitacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItSolicitacao)
 public:
  std::int32_t cditsolicitacao = 0;
  std::int32_t cdfuncionarioaprovacao = 0;
  std::int32_t cdrequisicao = 0;
  std::int32_t cditrequisicao = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdstitsolicitacao = 0;
  std::int32_t cdsolicitacao = 0;
  std::int32_t cdproduto = 0;
  double qtitem = 0;
  std::string cddigitado;
  std::int32_t nusequencia = 0;
  double qtitem2 = 0;
  std::string dsobservacao;
  core::Date dtnecessidade;
  std::string boaprovado;
  std::string dsjustificativa;
  std::string dsaprovacao;
  core::DateTime tsaprovacao;
  std::string nuplconta;
  std::string nucntcusto;
  double qtpeca = 0;
  double qtpesounitario = 0;
  std::string dsformula;
  core::Date dtprevista;
  core::Currency vlunitario;
  core::Currency vltotal;
  double qtatendida = 0;
};

class TitsolicitacaoList : public persistence::TRecordList<TItSolicitacao> {
 public:
  // The distinct non-zero requisitions of the items, one a line, in first-seen order.
  std::string ListaCdRequisicao() const;
  // The request status the items imply: 1 when none was served (also for no
  // items), 5 when every item was fully served, else 6.
  std::int32_t CodigoStatus() const;
  // The request of the first item of the session's company whose column holds
  // the code; 0 when none.
  static std::int32_t ExisteSolicitacao(const std::string& coluna, std::int64_t codigo);
  // Every item takes the request's code and a new item code.
  void GerarCodigo(std::int32_t cdsolicitacao);
  // Every item inserted (updated) in the caller's transaction.
  void Insert(platform::db::Transaction& tr);
  void update(platform::db::Transaction& tr);
};

// A purchase request (shown as "Solicitação de Compras").
class TSolicitacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TSolicitacao)
 public:
  std::int32_t cdsolicitacao = 0;
  std::int32_t cdtpsolicitacao = 0;
  std::int32_t cdstsolicitacao = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdfuncionarioaprova = 0;
  std::int32_t cdtpaplicacao = 0;
  core::Date dtemissao;
  core::Date dtaprovacao;
  std::string dsobservacao;
  core::Date dtprevista;
  std::int32_t nurevisao = 0;

  // Not columns: the status and type records and the items.
  TStSolicitacao stsolicitacao;
  TTpSolicitacao tpsolicitacao;
  TitsolicitacaoList itsolicitacao;

  // Raises the revision number by one and updates the row.
  void GerarNumeroRevisao();
  // Purchase orders may be generated from an open or partly served request.
  bool StatusPermiteGerarOrdCompra() const;
};

class TsolicitacaoList : public persistence::TRecordList<TSolicitacao> {
 public:
  int Indice(std::int32_t cdsolicitacao) const;
  // The position of the request, loaded and appended when not listed yet; -1
  // for code 0 or a request that does not exist (the list stays as it was).
  int AdicionarSeNaoExistir(std::int32_t cdsolicitacao);
};

// The differences one save from the form made to a request.
class Tsolicitacaorevisao : public persistence::TPersistentObject {
  ORVANE_RECORD(Tsolicitacaorevisao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdsolicitacaorevisao = 0;
  std::int32_t cdsolicitacao = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tsrevisao;
  std::int32_t nurevisao = 0;
  std::string dsrevisao;
};

void registerPurchaseRequestRecords();

}  // namespace orvane::purchasing
