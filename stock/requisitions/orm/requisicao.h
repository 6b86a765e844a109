#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "persistence/orm/persistentobject.h"
#include "persistence/orm/registro.h"
#include "stock/products/orm/lista.h"

namespace orvane::stock {

// Requisition statuses (`cdstrequisicao`; their names are rows of `strequisicao`).
namespace strequisicao {
inline constexpr std::int32_t kAberta = 1, kAtendida = 2, kAtendidaParcial = 3, kDevolvida = 4,
                              kDevolvidaParcial = 5, kLiberada = 6, kOrdemCompra = 7, kSolicitacao = 8;
}

// An item of a material requisition: a product asked of the stock, for a
// production order's material line or a sales-order item.
class TItRequisicao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRequisicao)
 public:
  std::int32_t cdrequisicao = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cditrequisicao = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cditordproducaomaterial = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cditlote = 0;
  double qtitem = 0;
  double qtatendida = 0;
  std::int32_t nusequencia = 0;
  std::string cddigitado;
  core::Date dtprevista;
  double qtitem2 = 0;
  double qtpeca = 0;
  double qtpesounitario = 0;
  std::string dsformula;
  std::string dsobservacao;
  std::string nuplconta;
  std::string nucntcusto;
  std::string nulote;

  // The open quantity: requested less served, never below 0.
  double qtbaixa() const { return qtitem - qtatendida < 0 ? 0 : qtitem - qtatendida; }
};

class TitrequisicaoList : public TListaEstoque<TItRequisicao> {
 public:
  int get_indice(std::int32_t cditrequisicao) const { return indiceDe(&TItRequisicao::cditrequisicao, cditrequisicao); }
  // Every item served in full; false for an empty list.
  bool estaAtendida() const;
  bool ExisteOP(std::int32_t cdordproducao) const;
  // The delivery date of the production order (through the production
  // services; empty for order 0 or without them).
  static core::Date VerificarOrdproducaoDtEntrega(std::int32_t cdordproducao);
  // The server's date, lowered to the earliest positive delivery date of the
  // items' production orders; never later than today.
  core::Date MenorDtEntregaOrdproducao() const;
  // "Produto <cddigitado> Qtd <qtitem>" per item, separated by carriage returns.
  std::string msgqtd() const;
};

// A requisition type: its flags steer the requisition form.
class TTpRequisicao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpRequisicao)
 public:
  std::int32_t cdtprequisicao = 0;
  std::int32_t cdeventoemail = 0;
  std::string nmtprequisicao;
  std::string bocntcustoobrigatorio;
  std::string bodtprevista;
  std::string boplcontaobrigatorio;
  std::string boqtpecaobrigatoriodimensional;
  std::string boprodutoestoque;
  std::string bodtprevistaobrigatorio;
  std::string bolote;
  std::string boaplicacaodigitar;
};

// A material requisition: who asks the stock for what, by type and status.
class TRequisicao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRequisicao)
 public:
  TitrequisicaoList itrequisicao;
  TTpRequisicao tprequisicao;

  std::int32_t cdrequisicao = 0;
  std::int32_t cdstrequisicao = 0;
  std::int32_t cdcntcusto = 0;
  std::int32_t cdtprequisicao = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdtpaplicacao = 0;
  core::Date dtemissao;
  std::string dsobservacao;
  core::Date dtprevista;
  std::string dsaplicacao;
  std::string nucntcusto;
  std::int32_t nurevisao = 0;

  TRequisicao() = default;
  TRequisicao(const TRequisicao& o);
  TRequisicao& operator=(const TRequisicao& o);

  // A new requisition in memory: a generator code, type 1, status 1, the
  // server's date, the logged-in user's employee as requester, no items.
  void Inicializar();
  // The header and its items written in one transaction; false when a
  // statement fails (nothing written).
  bool salvar();
  // Raises the revision number and writes it at once.
  void GerarNumeroRevisao();
  // Statuses 1, 3, 6, 7 and 8 may be settled.
  bool PodeBaixarEstoque() const;
  // Loads the header by code with its items (in line and code order).
  bool Ler(std::int32_t codigo);
};

class TrequisicaoList : public TListaEstoque<TRequisicao> {};

// A revision row: what one save from the form changed, as a JSON text.
class Trequisicaorevisao : public persistence::TPersistentObject {
  ORVANE_RECORD(Trequisicaorevisao)
 public:
  std::int64_t cdempresa = 0;
  std::int32_t cdrequisicaorevisao = 0;
  std::int32_t cdrequisicao = 0;
  std::int32_t cdusuario = 0;
  std::int32_t cdcomputador = 0;
  core::DateTime tsrevisao;
  std::int32_t nurevisao = 0;
  std::string dsrevisao;
};

// Registers the requisition records (called by registerStockRecords).
void registerRequisitionRecords();

}  // namespace orvane::stock
