#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
class Params;
}

namespace orvane::finance {

// The instalment rows of a split dialog: a memory table whose value column
// follows the shared rebalancing (after a row is posted or deleted the rows
// after it, or before the last one, are written again so that they add up to
// the total) while it is switched on.
class GradeParcelas {
 public:
  explicit GradeParcelas(std::string campoValor);
  ~GradeParcelas();
  GradeParcelas(const GradeParcelas&) = delete;
  GradeParcelas& operator=(const GradeParcelas&) = delete;

  platform::db::Dataset& mtb() const { return *mtb_; }
  core::Currency Soma() const;
  // The rebalancing after posts and deletions, towards `total()`.
  void setRebalancear(bool on) { rebalancear_ = on; }
  bool rebalancear() const { return rebalancear_; }
  core::Currency total;
  // Runs the rebalancing for the current row as a post would.
  void Rebalancear();
  // Empties the rows.
  void Limpar();

 private:
  std::unique_ptr<platform::db::Dataset> mtb_;
  std::string campo_;
  bool rebalancear_ = false;
  bool reescrevendo_ = false;
};

// The header fields both split dialogs share; the ones the rows follow.
struct CabecalhoParcelas {
  std::string nudocumento;
  int nuparcela = 1;
  core::Currency vltotal, vlparcela;
  std::string nudiavencimento = "1";  // as typed
  std::int32_t cdtpcobranca = 0, cdtpag = 0;
  std::string dshistorico;
  std::string nuplconta, nucntcusto;
  std::int32_t cdplconta = 0, cdcntcusto = 0;
  std::string nmplconta, nmcntcusto;
};

struct CabecalhoParcelamentoDuplicata : CabecalhoParcelas {
  std::int64_t cdcliente = 0;
  std::string nmcliente;
  core::Date dtemissao;
  std::int32_t cdcondpagto = 0;
  bool boavista = false;
};

struct CabecalhoParcelamentoAutpagto : CabecalhoParcelas {
  std::int64_t cdfornecedor = 0;
  std::string nmfornecedor;
  core::Date dtemissao, dtentrada, dtinicial;
  int nuparcelainicial = 1, nudias = 0;
  bool boemissaovencimento = false;
};

// What both split dialogs do alike: the grid of rows, the company's demand
// for an account and a cost centre, and the header edits the rows follow.
template <class Cab>
class GeracaoParcelas {
 public:
  GeracaoParcelas(const GeracaoParcelas&) = delete;
  GeracaoParcelas& operator=(const GeracaoParcelas&) = delete;

  Cab cab;
  GradeParcelas& grade() { return grade_; }
  platform::db::Dataset& mtb() { return grade_.mtb(); }
  bool boplconta() const { return boplconta_; }
  bool bocntcusto() const { return bocntcusto_; }

  void TpCobrancaMudou();
  void TpCobrancaSaiu();
  void TpagMudou();
  void PlcontaMudou();
  void CntcustoMudou();
  void HistoricoConfirmado();
  void CntcustoSaiu();

 protected:
  explicit GeracaoParcelas(std::string campoValor);
  ~GeracaoParcelas();
  // The account and cost centre the company requires, in the header and on
  // every row.
  void conferirContaECentro() const;
  // The header's account, cost centre, collection and payment kinds and
  // history, as the parameters of the document's update.
  void parametrosDoDocumento(platform::db::Params& p) const;

  GradeParcelas grade_;
  bool boplconta_ = false, bocntcusto_ = false;
};

// "Gerar Parcelamento de Contas a Receber": one amount of a customer split
// into receivable titles, freely or by re-splitting the titles of one
// outgoing invoice or CT-e (which then replace them). The header is the
// dialog's fields; the rows are the grid's memory table (dtvencimento,
// vlduplicata, cdtpcobranca, dshistorico, CDCLIENTE, CDPLCONTA, NMCLIENTE,
// CDTPAG, CDCNTCUSTO). Refusals raise core::ValidationError naming the field
// to focus. The dialog is finance/titles/instalments/view/gerar_parcelamento.h.
class TControllerGerarParcelamentoDuplicata : public GeracaoParcelas<CabecalhoParcelamentoDuplicata> {
 public:
  using Cabecalho = CabecalhoParcelamentoDuplicata;

  TControllerGerarParcelamentoDuplicata();
  ~TControllerGerarParcelamentoDuplicata();

  std::int32_t cdsaida() const { return cdsaida_; }
  std::int32_t cdcte() const { return cdcte_; }
  bool redefinindo() const { return cdsaida_ != 0 || cdcte_ != 0; }

  // Free generation: the issue date is the server's day.
  void Iniciar();
  // Loads the document and its titles; refuses when one may not be replaced.
  void Redefinir(std::int32_t cdsaida, std::int32_t cdcte);

  // "Gerar": the header checks, then the rows of the equal split.
  void Gerar();
  // A payment term chosen while re-splitting: one row per day of the term.
  void EscolherCondPagto(std::int32_t cdcondpagto);
  // The instalment and total edits, each from the other.
  void ParcelaSaiu();
  void TotalSaiu();
  // Leaving the customer and account edits.
  void ClienteSaiu();
  void PlcontaSaiu();
  // A row the person appends takes the header's data.
  void NovaLinha();

  // "OK": the checks, then the titles written in one transaction. The code of
  // the first new title (free generation) or 1 (re-split); 0 when nothing
  // was written.
  void Conferir();
  std::int32_t Confirmar();

 private:
  void ligar();
  void preencherLinha();
  std::string numero(int i, int n) const;

  std::int32_t cdsaida_ = 0, cdcte_ = 0;
};

// "Gerar Parcelamento de Contas a Pagar": the payable twin, freely for a
// supplier or by re-splitting the payables of one goods receipt. Rows:
// dtvencimento, vlautpagto, NUAUTPAGTO, DTEMISSAO, CDCNTCUSTO, CDPLCONTA,
// DSHISTORICO, CDFORNECEDOR, CDTPCOBRANCA, DTENTRADA, CDTPAG.
class TControllerGerarParcelamentoAutpagto : public GeracaoParcelas<CabecalhoParcelamentoAutpagto> {
 public:
  using Cabecalho = CabecalhoParcelamentoAutpagto;

  TControllerGerarParcelamentoAutpagto();
  ~TControllerGerarParcelamentoAutpagto();

  std::int32_t cdentrada() const { return cdentrada_; }
  bool redefinindo() const { return cdentrada_ != 0; }

  void Iniciar();
  void Redefinir(std::int32_t cdentrada);
  void Gerar();
  // The number of instalments "Gerar" makes.
  int Quantidade() const { return cab.nuparcela - cab.nuparcelainicial + 1; }

  void DataConfirmada();
  void ParcelaSaiu();
  void TotalSaiu();
  void NuParcelaSaiu(bool parcelaHabilitada);
  void FornecedorSaiu();
  void PlcontaSaiu();
  void NovaLinha();

  void Conferir();
  std::int32_t Confirmar();

 private:
  void ligar();
  std::string numero(int h) const;

  std::int32_t cdentrada_ = 0;
  std::string nuentrada_;
};

}  // namespace orvane::finance
