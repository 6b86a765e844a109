#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::services {

// The rental records invoicing reads and moves: a contract lends equipment to
// a customer; each of its items keeps its status, the units rented, still out
// and already invoiced, its values, its billing periods, its return lines and
// its status history. The rental subsystem adds the remaining columns.
//
// Item statuses: 1 open, 2 closed, 3 manual, 4 in contract, 5 returned and
// not invoiced, 6 partly returned, 7 partly invoiced, 8 invoiced, 9 renewed.

class TTpLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpLocacao)
 public:
  std::int32_t cdtplocacao = 0;
  std::string nmtplocacao;
  std::int32_t cdproduto = 0;
  std::int32_t nudias = 0;
  std::string bodiaria;  // "S": the item's unit value is a daily value
};

class TLocacaoPeriodo : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLocacaoPeriodo)
 public:
  std::int32_t cdlocacaoperiodo = 0;
  std::int32_t cditlocacao = 0;
  core::Date dtemissao;
  core::Date dtinicio;
  core::Date dtprevista;
  double nudias = 0;
  std::int32_t qtitem = 0;
  core::Currency vllocacao;
  core::Currency vlequipamento;
};

class TLocacaoDevolucao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLocacaoDevolucao)
 public:
  std::int32_t cdlocacaodevolucao = 0;
  std::int32_t cditlocacao = 0;
  std::int32_t cddevolucaolocacao = 0;
  std::int32_t qtitem = 0;
  double nudias = 0;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Date dtentrega;
  std::string dsobservacao;
  std::int32_t nfdevolucao = 0;
};

class Thstitlocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(Thstitlocacao)
 public:
  std::int32_t cdhstitlocacao = 0;
  std::int32_t cditlocacao = 0;
  std::int32_t cdstitlocacao = 0;
  std::string dsjustificativa;
};

class TlocacaoperiodoList : public persistence::TRecordList<TLocacaoPeriodo> {
 public:
  // The period with the latest start (among equal starts the one read last);
  // 0 for an empty list.
  std::int32_t cdlocacaoperiodoultimo() const;
};
class TlocacaodevolucaoList : public persistence::TRecordList<TLocacaoDevolucao> {};

class TItLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItLocacao)
 public:
  std::int32_t cditlocacao = 0;
  std::int32_t cdlocacao = 0;
  std::int32_t cdstitlocacao = 0;
  std::int32_t cdequipamento = 0;
  std::string cddigitado;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t qtitem = 0;
  std::int32_t qtsaldo = 0;
  std::int32_t qtdevolvido = 0;
  std::int32_t qtsaida = 0;
  double nudias = 0;
  core::Date dtinicio;
  core::Date dtprevista;
  core::Currency vlunitario;
  core::Currency vltotal;
  core::Currency vlequipamento;
  core::Currency vlunitarioequipamento;
  core::Currency vlfrete;
  core::Currency vldesconto;
  double prdesconto = 0;
  core::Currency vlrecebido;
};
class TitlocacaoList : public persistence::TRecordList<TItLocacao> {};

class TLocacao : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TLocacao)
 public:
  std::int32_t cdlocacao = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdstlocacao = 0;
  std::int32_t cdtplocacao = 0;
  std::int32_t cdrepresentante = 0;
  core::Date dtemissao;
  core::Currency vltotal;

  // Not columns: the items to invoice (or the contract's items) and the type.
  TitlocacaoList ItLocacao;
  TTpLocacao tplocacao;
};

// Registers the rental records (app::registerAllRecords).
void registerRentalRecords();

}  // namespace orvane::services
