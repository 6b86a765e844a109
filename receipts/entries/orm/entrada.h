#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"

namespace orvane::receipts {

// The goods receipt (an entry of goods from a supplier's invoice) with the
// columns its readers use so far: the header's parties, type, dates, number,
// key and return control, and the item's product, CFOP, quantities, values
// and taxes. The goods-receipt subsystem adds the rest.
class TITentrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITentrada)
 public:
  std::int32_t cditentrada = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  std::int32_t cdcfop = 0;
  double qtitem = 0;
  double qtsaida = 0;
  std::int32_t cditsaida = 0;
  double vlunitario = 0;
  double alicms = 0;
  core::Currency vlcustomedio;
  core::Currency vlsaldovalor;
  core::Currency vlcontabil;
  std::int32_t cdmodbcicms = 0;
  std::int32_t cdmodbcsticms = 0;
  std::string nusticms;
  std::string nustipi;
  std::string nustpis;
  std::string nustcofins;
  std::string cdbccalculocredito;
  std::string boalteracustomedio;
  double prdesconto = 0;
  core::Currency vldesconto;
  core::Currency vloutdespesa;
  core::Currency vlseguro;
  core::Currency vlfrete;
  std::string borecuperaicms;
  std::string borecuperaajusteicms;
  core::Currency vlbaseicms;
  core::Currency vlicms;
  double alicmsred = 0;
  core::Currency vlicmsred;
  core::Currency vlbaseicmsred;
  double alicmssubtrib = 0;
  core::Currency vlicmssubtrib;
  core::Currency vlbaseicmssubtrib;
  std::string borecuperaipi;
  core::Currency vlbaseipi;
  double alipi = 0;
  core::Currency vlipi;
  std::string borecuperapis;
  core::Currency vlbasepis;
  double alpis = 0;
  core::Currency vlpis;
  std::string borecuperacofins;
  core::Currency vlbasecofins;
  double alcofins = 0;
  core::Currency vlcofins;
  double psliquido = 0;
  double psbruto = 0;
  double prcomissao = 0;
  core::Currency vlcomissao;
  std::string bobaseipiajuste;
  std::string boajustetotal;
  std::string bobaseicmsajuste;
  std::string bobasepisajuste;
  std::string bobasecofinsajuste;
  core::Currency vlbaseicmsntributavel;
  core::Currency vlbaseicmsoriginal;
  core::Currency vltotalcompleto;
  std::int32_t cdorcamento = 0;
  double prmrgvladicionadoicmssubtrib = 0;
  core::Currency vicmsop;
  double pdif = 0;
  core::Currency vicmsdif;
  std::string nucotacao;
  std::string nuitem;
  std::string dsinfadicional;
  std::string nucstibscbs;
  std::string nucclasstrib;
  double pibsuf = 0;
  double pcbs = 0;
  core::Currency vbcibscbs;
  core::Currency vcbs;
  core::Currency vibsuf;
  double predaliq = 0;
  core::Currency vltotal;
  // The item's share of the header ICMS adjustment.
  std::int32_t cdspedc197ajuste = 0;
  core::Currency vlbaseicmsajuste;
  double alicmsajuste = 0;
  core::Currency vlicmsajuste;
  std::string boicmscreditoajuste;
};
class TItEntradaList : public persistence::TRecordList<TITentrada> {};

class TEntrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEntrada)
 public:
  std::int32_t cdentrada = 0;
  std::string nuentrada;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdcliente = 0;
  std::int32_t cdtpentrada = 0;
  core::Date dtemissao;
  core::Date dtsaida;
  core::Currency vltotal;
  std::string boretorno;
  std::int32_t cdtpcobranca = 0;
  std::string cdtpfrete;
  std::string nuchavenfe;
  core::Currency vlproduto;
  core::Currency vlservico;
  // The ICMS adjustment typed on the header (`boicmsajusteitem` "S": typed per item).
  std::string boicmsajusteitem;
  core::Currency vlbaseicmsajuste;
  double alicmsajuste = 0;
  core::Currency vlicmsajuste;
  std::string boajustevlicmsajuste;
  std::int32_t cdspedc197ajuste = 0;

  TItEntradaList itentrada;  // not a column

  // The receipt of the session company and its items; false when it does not exist.
  bool LerTudo(std::int32_t acdentrada);

  // The ICMS adjustment step of the receipt's recalculation, on the loaded
  // items: the product and service totals from the items (services when the
  // entry type retains ISS), then the adjustment typed per item summed into the
  // header, or the header's spread over the items (RatearICMSAjuste).
  void CalcularAjusteICMS();
  // The header's adjustment over the items in proportion to their totals, each
  // cent rounded half to even and the last item taking what the others leave;
  // the header value is first its base times its rate unless typed
  // (`boajustevlicmsajuste` "S"). A zero adjustment clears the items' shares.
  void RatearICMSAjuste();
  // Writes the items' adjustment columns, all in one transaction.
  void SalvarAjusteItens() const;
};

// Registers the goods-receipt records (app::registerAllRecords).
void registerReceiptRecords();

}  // namespace orvane::receipts
