#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/comandosql.h"
#include "persistence/lista/recordlist.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "persistence/orm/registro.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::transport {

// What an owner's other freight rows of a month already hold, for the
// withholding of one more row: the INSS, the freight and the IRRF; the date
// that chooses the month and the tax table, the owner and the CT-e computed.
struct TValorImposto {
  core::Currency vlinss;
  core::Currency vlfrete;
  core::Currency vlirrf;
  core::Date dtemissao;
  std::int64_t cdproprietario = 0;
  std::int32_t cdcte = 0;
};

// Fills `totals` with the sums over the owner's freight rows (an individual
// owner only) of the other CT-e issued in the month of `totals.dtemissao`.
void CarregarValorImpostoMes(TValorImposto& totals);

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

  // Owned, loaded by the callers that need them.
  masterdata::TVeiculo veiculo;
  masterdata::TVeiculo veiculocarreta;
  masterdata::TVeiculo veiculocarreta2;

  // Inserts a copy of `origem` under the CT-e (the key stays CT-e and driver).
  void CopiarInserir(std::int32_t acdcte, const TCTETransportadora& origem, persistence::TCmdSQLList& sql);
  // The axles of the tractor and the trailers as loaded.
  std::int32_t GetQtEixos() const;
  // The payable of the row: freight - discount + toll + addition - the
  // withholdings - the extra discount.
  core::Currency GetVlAutpagto() const;
  // The SEST/SENAT, INSS, dependants' deduction, income-tax base and IRRF of
  // the row given what the owner's month already holds.
  void calcularImpostos(const TValorImposto& valorImposto);
  // The whole recomputation of the row after the field `afieldname` changed:
  // the freight check, the discount, the withholdings, the advance and the
  // balance with its two checks (core::ValidationError).
  void CalcularIRRF(core::Date adtemissao, const std::string& atppessoa, const std::string& afieldname,
                    core::Currency avlfretecte);
};

// The payable ("/RPA") of a freight row whose withholdings a month
// recomputation changed, and the amount the row gives it now.
struct AutpagtoRecalculado {
  std::int32_t cdautpagto = 0;
  core::Currency vlautpagto;
};

class TctetransportadoraList : public persistence::TRecordList<TCTETransportadora> {
 public:
  using persistence::TRecordList<TCTETransportadora>::Ler;
  bool Ler(const std::string& sqlwhere, const std::string& sqlorderby, bool boselect);
  bool Ler(std::int64_t codigo, const std::string& cdfield);
  void Copiar(std::int32_t acdcte, const TctetransportadoraList& alista, persistence::TCmdSQLList& sql);
  // True when a row's payable has a settlement.
  bool CheckBaixaAutpagto() const;
  void Excluir(persistence::TCmdSQLList& sql, bool boscript);
  // The DELETE of each existing payable of the rows.
  void ExcluirAutpagto(persistence::TCmdSQLList& sql, bool boscript);

  // Adds to `sql` the UPDATE of every freight row of the owner in the month of
  // `pdtemissao` with its withholdings recomputed in the order of issue date
  // and CT-e code, and its balance moved by what its withholdings moved. The
  // rows of CT-e `aexcluircte` are left out (a CT-e being cancelled or
  // denied); with `tr` the rows are read in that transaction, so that a
  // save's own writes count. The payables of the rows go to `autpagtos` with
  // the amount each row now gives (AtualizarAutpagtos writes them).
  static void RecalcularImpostos(persistence::TCmdSQLList& sql, std::int64_t acdproprietario, core::Date pdtemissao,
                                 std::int32_t aexcluircte = 0, platform::db::Transaction* tr = nullptr,
                                 std::vector<AutpagtoRecalculado>* autpagtos = nullptr);
  // In `tr`, each payable takes its recomputed amount (its balance following
  // through the balance service) while nothing was paid on it. One with a
  // settlement or an amount received is left as it is; the texts returned
  // name each of those with the amount kept, the recomputed one and the
  // difference, for the person to settle it.
  static std::vector<std::string> AtualizarAutpagtos(platform::db::Transaction& tr,
                                                     const std::vector<AutpagtoRecalculado>& autpagtos);
  // A replacement of the recomputation (tests that follow which owners run).
  using Recalculo = std::function<void(persistence::TCmdSQLList&, std::int64_t, core::Date)>;
  static Recalculo& recalculo();

  // The observation texts of the rows: plates and driver; the subcontracting.
  std::string ObservacaoRodovirario() const;
  std::string ObservacaoSubContratado() const;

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
