#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::transport {

// A freight row of a CT-e: the driver, the vehicles, the owner paid and the
// freight with its additions, deductions and withholdings. Key: CT-e and driver.
class TCTETransportadora : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TCTETransportadora)
 public:
  std::int32_t cdcte = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdveiculo = 0;
  std::int32_t cdveiculocarreta = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdveiculocarreta2 = 0;
  std::int64_t cdproprietario = 0;
  std::int32_t cdadntfornecedor = 0;
  std::int32_t cdtppagamentociot = 0;
  core::Currency vlservico;
  core::Currency vlfrete;
  core::Currency vlpedagio;
  core::Currency vladiantamento;
  core::Currency vlinss;
  core::Currency vlsestsenat;
  core::Currency vldesconto;
  core::Currency vlsaldo;
  std::string dsobservacao;
  core::Currency vlacrescimo;
  core::Currency vlirrf;
  std::string nuseguradora;
  core::Currency vlfretepeso;
  core::Currency vlseguroambiental;
  std::int32_t nudependentes = 0;
  core::Currency vlbaseirpf;
  core::Currency vldependente;
  double prdesconto = 0;
  core::Currency vlutilizado;
  core::Currency vldescontoextra;
  std::string bocalcularimposto;
  std::string nuplaca;
  std::string nuplacacarreta;
  std::string nuplacacarreta2;

  // Inserts a copy of `origem` under the CT-e (the key stays CT-e and driver).
  void CopiarInserir(std::int32_t acdcte, const TCTETransportadora& origem);
};

class TctetransportadoraList : public persistence::TRecordList<TCTETransportadora> {
 public:
  using persistence::TRecordList<TCTETransportadora>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  void Copiar(std::int32_t acdcte, const TctetransportadoraList& alista);
  // True when a row's payable has a settlement.
  bool CheckBaixaAutpagto() const;
  void Excluir(persistence::TCmdSQLList& sql, bool boscript);
  // The DELETE of each existing payable of the rows.
  void ExcluirAutpagto(persistence::TCmdSQLList& sql, bool boscript);

  // Adds to `sql` the recomputation of the month's withholdings of the owner's
  // freight rows (the month of `pdtemissao`). The carrier-freight rules install
  // the computation; until then nothing is added.
  static void RecalcularImpostos(persistence::TCmdSQLList& sql, std::int64_t acdproprietario, core::Date pdtemissao);
  using Recalculo = std::function<void(persistence::TCmdSQLList&, std::int64_t, core::Date)>;
  static Recalculo& recalculo();

  core::Currency vlfrete() const;
  core::Currency vlpedagio() const;
  core::Currency vladiantamento() const;
  core::Currency vlinss() const;
  core::Currency vlsestsenat() const;
  core::Currency vlirrf() const;

 private:
  core::Currency soma(core::Currency TCTETransportadora::*campo) const;
};

void registerCteTransportadoraRecords();

}  // namespace orvane::transport
