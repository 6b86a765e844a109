/*
 * Keeps one invoice item as a flat record in which inputs, flags and computed taxes sit side by
 * side, so the tax methods hand results to one another through the fields. Their order therefore
 * matters: IPI before ICMS, ICMS before substitution, those and ISS before PIS and COFINS, and
 * IBS/CBS after all five taxes it deducts. The poverty fund and the interstate difference start
 * from a finished ICMS base. The rates these methods apply are percentages, so 18 means 18 %.
 * Several methods clear the rate along with the value, so a cleared rate has to be set again
 * before the tax can be computed anew.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/currency.h"
#include "invoicing/invoices/orm/importacao.h"
#include "persistence/orm/registro.h"
#include "stock/lots/orm/itlote.h"
#include "stock/products/orm/detalhes.h"

namespace orvane::stock {
// A forward declaration is enough here, since the class holds the product only through a pointer
// and hands it out by reference.
class TProduto;
}

namespace orvane::invoicing {

class TTpSaida;

// One item of an outgoing invoice (`itsaida`) with its product, import
// declarations, fuel origins and lot allocations, and the item's own tax
// computations (itsaida_impostos.cpp): each reads only the item's columns, the
// flags its caller passes from the invoice type and the invoice, and the
// session's code lists, and writes the bases and values it names. Money is
// held at four decimals; a floating product is stored at four decimals first
// and the cent roundings (orm/arredondamento.h) act on that value. A typed
// value whose adjustment flag (`bo...ajuste`) is "S" is kept.
class TITSaida : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITSaida)
 public:
  TITSaida();
  // Has no body here because destroying the unique_ptr needs the complete TProduto, which this
  // header only declares. The definition has to sit where the full type is visible.
  ~TITSaida() override;
  // The item is the sole owner of its product through a unique_ptr, so an item is passed by
  // reference or pointer and never duplicated.
  TITSaida(const TITSaida&) = delete;
  TITSaida& operator=(const TITSaida&) = delete;

  std::int32_t cditsaida = 0;
  std::int32_t cdsaida = 0;
  std::int32_t cdunidadecomercial = 0;
  std::int32_t cdunidadetributavel = 0;
  std::int32_t cdtpgradevalor = 0;
  std::int32_t cditpedido = 0;
  std::int32_t cdpedido = 0;
  std::int32_t cdmunicipio = 0;
  std::int32_t cdtpcomissao = 0;
  std::int32_t cdlocacao = 0;
  std::int32_t cditlocacao = 0;
  std::int32_t cdlocacaodevolucao = 0;
  std::int32_t cdlocacaoperiodo = 0;
  std::int32_t cdordcompra = 0;
  std::int32_t cditordcompra = 0;
  std::int32_t cditordserv = 0;
  std::int32_t cdordserv = 0;
  std::int32_t cditentrada = 0;
  std::int32_t cdmodbcsticms = 0;
  std::int32_t cdproduto = 0;
  std::int32_t cdplconta = 0;
  std::int32_t cdmodbcicms = 0;
  std::int32_t cdcfop = 0;
  std::int32_t cdcntcusto = 0;
  std::string nustpis;
  std::string nusticms;
  std::string nucclasstrib;
  std::string cdbccalculocredito;
  std::string nustcofins;
  std::string nustipi;
  std::int32_t cdentrada = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdsaidadevolucao = 0;
  std::int32_t cditsaidadevolucao = 0;
  std::int32_t cdmotdesicms = 0;
  std::int32_t nuordserv = 0;
  std::int64_t nuentrada = 0;
  std::int32_t cdspedc197ajuste = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cditlote = 0;
  std::string nucstibscbs;
  std::string nupedido;
  core::Currency vlbaseicmsred;
  double prredbcicmssubtrib = 0;
  core::Currency vlbaseiss;
  double aliss = 0;
  core::Currency vliss;
  core::Currency vlbasepisred;
  double alpisred = 0;
  core::Currency vlpisred;
  core::Currency vlbasecofinsred;
  double alcofinsred = 0;
  core::Currency vlcofinsred;
  std::string bocomissao;
  core::Currency vlirrf;
  std::string boicmsincidesipi;
  std::string boicmsred;
  double alicmscredito = 0;
  core::Currency vlicmscredito;
  // With "S" the IPI is part of the ICMS base, so vlipi must be current before CalcularICMS runs.
  // CalcularICMSSubTrib reads the same flag to decide whether the IPI still has to be added to its
  // own base.
  std::string boipibcicms;
  std::string nucotacao;
  std::string nuitem;
  core::Currency vlinss;
  core::Currency vlbaseinss;
  double alinss = 0;
  core::Currency vlbaseirrf;
  double alirrf = 0;
  core::Currency vltotaltributo;
  double prtotaltributo = 0;
  double qtpeca = 0;
  std::string dsobservacao;
  double pfcpufdest = 0;
  double pICMSUFDest = 0;
  // The destination's share of vldifal in percent; the origin gets what remains. At 100 the whole
  // difference goes to the destination.
  double picmsinterpart = 0;
  core::Currency vfcpufdest;
  core::Currency vicmsufdest;
  core::Currency vicmsufremet;
  core::Currency vldifal;
  core::Currency vlbasedifal;
  core::Currency vbcfcp;
  double pfcp = 0;
  core::Currency vfcp;
  core::Currency vbcfcpst;
  // A percentage kept in the money type, unlike pfcp and pfcpstret, so it is converted to double
  // before it is used as a rate.
  core::Currency pfcpst;
  double pst = 0;
  core::Currency vbcfcpstret;
  double pfcpstret = 0;
  core::Currency vfcpstret;
  double pdevol = 0;
  core::Currency vipidevol;
  core::Currency vbcefet;
  double picmsefet = 0;
  core::Currency vicmsefet;
  core::Currency vbcstret;
  core::Currency vicmsstret;
  core::Currency vbcstdest;
  core::Currency vicmsstdest;
  double pCredSN = 0;
  core::Currency vCredICMSSN;
  std::string borecuperapis;
  std::string borecuperaicms;
  std::string borecuperaipi;
  std::string borecuperacofins;
  core::Currency vloutdespesa;
  core::Currency vlseguro;
  core::Currency vlbaseicmssubtrib;
  core::Currency vlicmsred;
  core::Currency vlpis;
  core::Currency vlbaseicms;
  core::Currency vlfrete;
  core::Currency vlicms;
  core::Currency vlcomissao;
  core::Currency vllucro;
  core::Currency vlcofins;
  core::Currency vlbasecofins;
  double vlunitario = 0;
  core::Currency vlcustomedio;
  core::Currency vlbaseipi;
  core::Currency vldesconto;
  // The amount before discount: the bases built from it subtract vldesconto themselves where the
  // discount counts. The tax methods read it and do not write it, so it must be set before they
  // run.
  core::Currency vltotal;
  core::Currency vlcusto;
  core::Currency vlipi;
  core::Currency vlsaldovalor;
  core::Currency vlicmssubtrib;
  core::Currency vlbasepis;
  double prcomissao = 0;
  double prdesconto = 0;
  // The percentage taken off the ICMS base, not the part that stays: 40 turns a base of 1000 into
  // 600.
  double alicmsred = 0;
  double psliquido = 0;
  double alicms = 0;
  double psbruto = 0;
  double alipi = 0;
  double alcofins = 0;
  double alpis = 0;
  double qtitem = 0;
  double alicmssubtrib = 0;
  // A percentage added on top of the substitution base: 40 multiplies it by 1.4, and 0 leaves it
  // as it is.
  double prmrgvladicionadoicmssubtrib = 0;
  std::string boalteracustomedio;
  std::string cddigitado;
  std::string nuplconta;
  std::string dsinfadicional;
  std::string nucntcusto;
  core::Currency vltotalcompleto;
  // The part of the ICMS base that the reduction removed, vlbaseicmsoriginal less vlbaseicms.
  core::Currency vlbaseicmsntributavel;
  core::Currency vlbaseicmsoriginal;
  core::Currency vlcontabil;
  core::Currency vfcpst;
  core::Currency vlbasecontribsocial;
  core::Currency vlcontribsocial;
  core::Currency vlliquido;
  core::Currency vlretencaopis;
  core::Currency vlretencaocofins;
  core::Currency vlretencaocontribsocial;
  core::Currency vlretencaoirrf;
  core::Currency vlretencaoiss;
  core::Currency vlretencaoinss;
  core::Currency vlliquidosemretencao;
  core::Currency vlliquidosemipi;
  core::Currency vlretencao;
  std::string bobasesemicms;
  std::string bobasesemipi;
  std::string bobasesemiss;
  double qtentrada = 0;
  std::string bogerafinanceiro;
  core::Currency vicmssubstituto;
  double qtcomercial = 0;
  double vlcomercial = 0;
  std::int32_t nusaidadevolucao = 0;
  core::Currency vicmsdeson;
  std::string borateio;
  core::Currency vicmsop;
  core::Currency vicmsdif;
  double pdif = 0;
  std::string borecuperaajusteicms;
  // "S" makes calculardifal leave the difference, the shares and the fund value alone. Limpardifal
  // sets it back to "N".
  std::string bodifalajuste;
  // Stronger than the base flag below: "S" keeps the rate, base and value of the substitution
  // together, as long as the caller asks for substitution at all.
  std::string boicmssubtribajuste;
  // "S" keeps only the typed base in CalcularICMSSubTrib; the value is still worked out from it.
  std::string bobaseicmssubtribajuste;
  // "S" keeps the typed base but not the value: CalcularIPI multiplies that base by alipi again.
  std::string bobaseipiajuste;
  std::string bobasepisajuste;
  // Independent of boicmsajuste: this one protects the base, the other the value, so a typed base
  // can go with a computed value and the reverse.
  std::string bobaseicmsajuste;
  std::string boajustetotal;
  std::string bobasecofinsajuste;
  std::string boicmsajuste;
  std::string boicmscreditoajuste;
  double alicmsajuste = 0;
  core::Currency vlicmsajuste;
  core::Currency vlbaseicmsajuste;
  core::Currency vlcustoreal;
  std::string nmitsaida;
  std::string nulote;
  core::Currency vbcis;
  double pis = 0;
  double pisespec = 0;
  core::Currency vis;
  std::string nucst;
  core::Currency vbcibscbs;
  double pibsuf = 0;
  double pdifibsuf = 0;
  core::Currency vdifibsuf;
  core::Currency vdevtribibsuf;
  double paliqefetibsuf = 0;
  // The percentage by which the three IBS/CBS rates are cut, not the resulting rate: with 60, a
  // rate of 10 is applied as 4. Zero means no reduction.
  double predaliq = 0;
  core::Currency vibsuf;
  double pibsmun = 0;
  double pdifibsmun = 0;
  core::Currency vdifibsmun;
  core::Currency vdevtribibsmun;
  double paliqefetibsmun = 0;
  core::Currency vibsmun;
  double pcbs = 0;
  double pdifcbs = 0;
  core::Currency vdifcbs;
  core::Currency vdevtribcbs;
  double paliqefetcbs = 0;
  core::Currency vcbs;
  std::string nucstreg;
  std::string nucclasstribreg;
  double paliqefetregibsuf = 0;
  core::Currency vtribregibsuf;
  double paliqefetregibsmun = 0;
  core::Currency vtribregibsmun;
  double paliqefetregcbs = 0;
  core::Currency vtribregcbs;
  std::int32_t cdccredpresibs = 0;
  double pcredpresibs = 0;
  core::Currency vcredpresibs;
  core::Currency vcredprescondsusibs;
  std::int32_t cdccredprescbs = 0;
  double pcredprescbs = 0;
  core::Currency vcredprescbs;
  core::Currency vcredprescondsuscbs;
  double qbcmono = 0;
  double adremibs = 0;
  double adremcbs = 0;
  core::Currency vibsmono;
  core::Currency vcbsmono;
  double qbcmonoreten = 0;
  double adremibsreten = 0;
  core::Currency vibsmonoreten;
  double adremcbsreten = 0;
  core::Currency vcbsmonoreten;
  double qbcmonoret = 0;
  double adremibsret = 0;
  core::Currency vibsmonoret;
  double adremcbsret = 0;
  core::Currency vcbsmonoret;
  double pdifibsmono = 0;
  core::Currency vibsmonodif;
  double pdifcbsmono = 0;
  core::Currency vcbsmonodif;
  core::Currency vtotibsmonoitem;
  core::Currency vtotcbsmonoitem;
  core::Currency vibstransfcred;
  core::Currency vcbstransfcred;
  std::int32_t nitem = 0;
  std::string chaveacessorefenciado;
  std::int32_t nitemreferenciado = 0;
  core::Currency vlicmsaproveitamento;
  core::Currency vlbaseicmsaproveitamento;
  double alicmsaproveitamento = 0;
  // The product, loaded on demand (Lerproduto).
  std::unique_ptr<stock::TProduto> produto;
  TitsaidaimportacaoList itsaidaimportacao;
  stock::TorigcombList origcomb;
  stock::TitlotesaidaList itlotesaida;

  // ---- derived values
  core::Currency Vloperacao() const;
  core::Currency ObterVLContabil() const;
  core::Currency VL_RED_BC() const;
  core::Currency ObterValorBase() const;
  core::Currency CalcularVlATributar() const;
  core::Currency CalcularVlTotalTributo() const;
  core::Currency ObterVlTotalTributo() const;
  core::Currency CalcularVlCustoReal() const;
  bool SeAlgumPesoZerado() const;
  bool STICMS_30_201_202_203_900() const;
  bool informacaopedidopreenchida() const;
  bool CheckFillIBSCBS() const;
  bool checkFillNUCCLASSTRIB() const;
  bool checkFillNUCSTIBSCBS() const;

  // ---- lookups
  stock::TProduto& Lerproduto();
  std::string CodigoNBS();
  std::int32_t CodigoListaServico();

  // ---- changes
  void limparPedido();
  void ConfigurarCFOPdoTpSaida(std::int32_t acduf, const TTpSaida& tpsaida);
  void ConfigurarItSaidaProduto();

  // ---- taxes (itsaida_impostos.cpp)
  void CalcularIPI(const std::string& boarredondar, const std::string& boipi);
  // The entry point for an item's ICMS: it clears the cases that carry no ICMS of their own and
  // hands the rest to CalcularICMS. Unlike a direct call to CalcularICMS, it can also set alicms
  // to zero.
  void CalcularImpostoIcmsItem(const std::string& boarredondar, const std::string& boicms,
                               const std::string& boicmsoutdespesareembolso, std::int32_t regime);
  void CalcularICMS(const std::string& boicms, const std::string& boicmsoutdespesareembolso, std::int32_t regime,
                    const std::string& boarredondar);
  // Works from its own base and rate and neither reads nor changes vlbaseicms, so its place
  // relative to CalcularICMS does not matter.
  void CalcularICMSAproveitamento(const std::string& boarredondar, std::int32_t regime);
  // Run it after CalcularIPI and the ICMS step, because it reads vlipi and, under regime 1,
  // vlbaseicms and vlicms.
  void CalcularICMSSubTrib(const std::string& boarredondar, const std::string& boicmssubst, std::int32_t regime);
  void CalcularISS(const std::string& boarredondar, const std::string& boiss);
  void CalcularINSS(const std::string& boarredondar, const std::string& boinss);
  // Takes no flag from the invoice type: a rate above zero is what switches this tax on.
  void CalcularIRRF(const std::string& boarredondar);
  // Run it after ICMS, IPI and ISS, whose values may be excluded from the base. Raises a
  // ValidationError when the rate left after computing does not fit nustpis.
  void CalcularPis(const std::string& boarredondar, const std::string& bopis);
  void CalcularCofins(const std::string& boarredondar, const std::string& bocofins);
  // Run it last among the taxes it subtracts: ICMS, IPI, PIS, COFINS and ISS must already hold
  // their final values.
  void calcularIBSCBS();
  // Run it after the ICMS and substitution steps. For a final consumer it replaces the
  // substitution base and value, so calling CalcularICMSSubTrib afterwards could overwrite that
  // result.
  void CalcularFundoCombatePobreza(const std::string& boconsumidorfinal);
  // Needs vlbaseicms and a non-zero alicms from the ICMS step, and raises a ValidationError when
  // the rate is zero.
  void calculardifal(std::int32_t acduf);
  void Limpardifal();
  std::string DescricaoDifal(const std::string& bondifal) const;

  // ---- check before issuing: raises the first failing check (regime 1
  // normal, 2 Simples Nacional).
  void ConsistirNFE(std::int32_t cdtpregimeicms);
  // The product as messages name it: cddigitado + " - " + its name.
  std::string nomeProduto();

 private:
  // The PIS/COFINS base the item computes: total less discount plus the other
  // amounts, less the excluded taxes.
  core::Currency basePisCofins() const;
};

}  // namespace orvane::invoicing
