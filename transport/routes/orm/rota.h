#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::core {
class Progress;
}

namespace orvane::transport {

// A route kind: what the route form shows of a route of this kind.
class TTpRota : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TTpRota)
 public:
  std::int32_t cdtprota = 0;
  std::string nmtprota;
  std::string boitemcliente;  // stops are customers
  std::string bouf, bomunicipio, bobairro;
  std::string boobservacao;
  std::string bovalor;  // the route has delivery values
};

// One stop of a route.
class TItRota : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRota)
 public:
  std::int32_t cditrota = 0;
  std::int32_t cdrota = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::string nmbairro;
  std::int32_t nusequencia = 0;
  std::string dsobservacao;
};

// A delivery value: the value of up to `qtitem` deliveries.
class TItRotaValor : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TItRotaValor)
 public:
  std::int32_t cditrotavalor = 0;
  std::int32_t cdrota = 0;
  double qtitem = 0;
  core::Currency vlunitario;
};

class TitrotaList : public persistence::TRecordList<TItRota> {
 public:
  // A new stop in insert state with a new key and the next sequence.
  TItRota* Insert(std::int32_t cdrota);
  void sql_insert(persistence::TCmdSQLList& sql);
  bool ExisteCliente(std::int64_t cdcliente) const;
};

class TitrotavalorList : public persistence::TRecordList<TItRotaValor> {
 public:
  TItRotaValor* Insert(std::int32_t cdrota);
};

// What an import of customers found: the error lines and the stops added.
struct ImportacaoRota {
  std::vector<std::string> erros;
  int adicionados = 0;
};

// A route: its stops and delivery values, loaded by the callers that need them.
class TRota : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TRota)
 public:
  std::int32_t cdrota = 0;
  std::int64_t cdrepresentante = 0;
  std::int32_t cduf = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdtprota = 0;
  std::string nmrota;
  std::string nmbairro;

  TTpRota tprota;
  TitrotaList ItRota;
  TitrotavalorList ItRotaValor;

  // The delivery value for `quantidade` deliveries: the first row (by
  // quantity) whose quantity is at least it, else the last row; 0 without rows.
  core::Currency get_vlfretepeso(double quantidade) const;
  // The stops of the lines of a customer-code file (one code a line), added to
  // the route's stops in memory; each problem is one error line. A line that
  // is no whole number stops the import (core::ValidationError).
  ImportacaoRota LerClientes(const std::vector<std::string>& linhas, core::Progress* progresso = nullptr);
  // "Importar Clientes": the file chosen, its lines read, the errors shown on
  // request and the new stops stored on confirmation; true when stored.
  bool ImportarCliente();
};

void registerRotaRecords();

}  // namespace orvane::transport
