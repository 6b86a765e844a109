#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/lista/recordlist.h"
#include "persistence/orm/registro.h"
#include "receipts/entries/orm/entrada_efd.h"
#include "receipts/entries/orm/tpentrada.h"
#include "stock/lots/orm/itlote.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::receipts {

// The lot rows of a medicine item (each a lot number, dates and a quantity,
// adding up to the item's quantity); copied whole with the item.
class TLotesItemEntrada : public stock::TitloteentradaList {
 public:
  TLotesItemEntrada() = default;
  TLotesItemEntrada(const TLotesItemEntrada& o) { *this = o; }
  TLotesItemEntrada& operator=(const TLotesItemEntrada& o) {
    if (this == &o) return *this;
    items.clear();
    for (const auto& r : o.items) items.push_back(std::make_unique<stock::TItLoteEntrada>(*r));
    return *this;
  }
  TLotesItemEntrada(TLotesItemEntrada&&) = default;
  TLotesItemEntrada& operator=(TLotesItemEntrada&&) = default;
};

// One line of a goods receipt: the product, quantity and price, its share of
// the header amounts and every tax of the line. Flags hold "S" or "N". Each
// rule changes only the item.
class TITentrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TITentrada)
 public:
  // References.
  std::int32_t cditentrada = 0;
  std::int32_t cdentrada = 0;
  std::int32_t cdproduto = 0;
  std::string cddigitado;
  std::int32_t cdcfop = 0;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::string nusticms, nustipi, nustpis, nustcofins;
  std::string nucstibscbs, nucclasstrib;
  std::int32_t cdmodbcicms = 0;
  std::int32_t cdmodbcsticms = 0;
  std::string cdbccalculocredito;
  std::string cdnaturezafrete;
  std::string cdorigem;
  std::string cdunidadetributavel;
  std::int32_t cdspedc197ajuste = 0;
  std::int32_t cdlp1a = 0;
  std::int32_t cdordcompra = 0, cditordcompra = 0, cdtpitordcompra = 0;
  std::int32_t cdordproducao = 0;
  std::int32_t cdorcamento = 0;
  std::int32_t cdsaida = 0, cditsaida = 0, nusaida = 0;
  std::int32_t cdfuncionario = 0;
  std::int32_t cdtpflorada = 0;
  std::int32_t cditlote = 0;
  std::string nulote;
  std::string nucotacao, nuitem, dsitentrada, dsinfadicional;

  // Quantities and values.
  double qtitem = 0, qtitemtributavel = 0;
  double vlunitario = 0, vlunitariotributavel = 0;
  core::Currency vltotal, vltotalcompleto;
  core::Currency vldesconto;
  double prdesconto = 0;
  core::Currency vlfrete;
  double prfrete = 0;
  core::Currency vlseguro, vloutdespesa;
  core::Currency vlbaseipi;
  double alipi = 0;
  core::Currency vlipi;
  core::Currency vlbaseicms;
  double alicms = 0;
  core::Currency vlicms;
  double alicmsred = 0;
  core::Currency vlbaseicmsred, vlicmsred;
  double prredbcicms = 0;
  core::Currency vlbaseicmsoriginal, vlbaseicmsntributavel;
  core::Currency vlbaseicmssubtrib;
  double alicmssubtrib = 0, prmrgvladicionadoicmssubtrib = 0;
  core::Currency vlicmssubtrib;
  double pfcpst = 0;
  core::Currency vfcpst;
  core::Currency vlicmsdifaliquota;
  core::Currency vicmsop;
  double pdif = 0;
  core::Currency vicmsdif;
  // The ICMS the document desonerates, deducted from the line's value when
  // `bodeduzdeson` is "S" (the NF-e's indDeduzDeson 1).
  core::Currency vicmsdeson;
  std::string bodeduzdeson;
  core::Currency vlbasepis;
  double alpis = 0;
  core::Currency vlpis;
  core::Currency vlbasecofins;
  double alcofins = 0;
  core::Currency vlcofins;
  core::Currency vlpisret, vlcofinsret, vlcontribsocial, vlirrf, vliss, vlinss, vlretencao;
  double alicmsajuste = 0;
  core::Currency vlbaseicmsajuste, vlicmsajuste;
  core::Currency vbcibscbs;
  double pcbs = 0;
  core::Currency vcbs;
  double pibsuf = 0;
  core::Currency vibsuf;
  double pibsmun = 0;
  core::Currency vibsmun;
  double predaliq = 0;
  core::Currency vlcontabil, vlcustoreal, vlcusto;
  core::Currency vlcustomedio, vlsaldovalor;
  double prcomissao = 0;
  core::Currency vlcomissao;
  double prvigor = 0;
  double psbruto = 0, psliquido = 0;
  double qtsaida = 0;
  double qthora = 0;
  std::int32_t nukm = 0;
  core::Date dtfabricacao, dtvalidade;

  // Flags.
  std::string boicmsajuste, bobaseicmsajuste;
  std::string boajusteipi, bobaseipiajuste;
  std::string bobasepisajuste, bobasecofinsajuste;
  std::string boajustetotal;
  std::string bodiferencialaliquota;
  std::string borecuperaicms, borecuperaipi, borecuperapis, borecuperacofins;
  std::string borecuperaipiespecial;
  std::string borecuperaajusteicms, boicmscreditoajuste;
  std::string boalteracustomedio;
  std::string bogerafinanceiro;
  std::string boipibcicms;
  std::string bobasesemicms, bobasesemipi;
  std::string borateio;
  // Not a column: the lot rows of a medicine item (loaded by TEntrada::LerTudo).
  TLotesItemEntrada itloteentrada;

  // IPI: nothing without the type's IPI or a rate (an empty situation becomes
  // "49"); the special recovery taxes half the total; a typed base or value
  // stays.
  void CalcularImpostoIpiItem(const std::string& aboipi, const std::string& aboarredondar);
  // ICMS with the base reduction (situation "20", "70" with ICMS-ST) and, when
  // asked, the difference to the internal rate `aalicms`.
  void CalcularImpostoIcmsItem_(const std::string& aboicms, const std::string& aboipibcicms, double aalicms,
                                const std::string& aboarredondar);
  // The earlier ICMS rule of the stored-entry repairs: no type flag, no rate
  // difference; without a rate the base goes and a typed value stays.
  void CalcularImpostoIcmsItem(const std::string& aboipibcicms, const std::string& aboarredondar);
  // The ICMS base after the reduction (setting the base before it, the
  // reduced amount and the situation code), for a document read from XML.
  core::Currency CalcularBaseICMS(const std::string& aboipibcicms, const std::string& aboarredondar);
  // The item's ICMS adjustment: with an adjustment code its base, and a rate
  // or a value, are required ("... é um campo obrigatório."); without a code
  // it is cleared.
  void CalcularICMSAjuste197();
  // PIS and COFINS: without a rate or the type's flag an empty situation
  // becomes "98". A typed base is taken as already net of ICMS and IPI.
  void CalcularPis(const std::string& aboarredondar, const std::string& abopis);
  void CalcularCofins(const std::string& aboarredondar, const std::string& abocofins);
  // IBS and CBS for a situation that calculates them, the rates reduced by
  // `predaliq`; every IBS/CBS value and rate 0 otherwise.
  void calcularIBSCBS();
  core::Currency CalcularBaseIPI(const std::string& aboarredondar) const;
  // The value the item adds to the document; ICMS-ST and FCP-ST left out when
  // `aboicmssubtribntotal`, the desonerated ICMS the document deducts taken off.
  core::Currency CalcularVlContabil(bool aboicmssubtribntotal) const;
  // What the item costs, the recovered taxes and the deducted desonerated ICMS taken off.
  core::Currency CalcularVlCustoReal() const;
  // The desonerated ICMS the line's value loses (0 unless `bodeduzdeson`).
  core::Currency vlicmsdesonDeduzido() const;
};

class TItEntradaList : public persistence::TRecordList<TITentrada> {
 public:
  core::Currency Soma(core::Currency TITentrada::*coluna) const;
  core::Currency vltotal() const { return Soma(&TITentrada::vltotal); }
  core::Currency vldesconto() const { return Soma(&TITentrada::vldesconto); }
  core::Currency vlfrete() const { return Soma(&TITentrada::vlfrete); }
  core::Currency vlseguro() const { return Soma(&TITentrada::vlseguro); }
  core::Currency vloutdespesa() const { return Soma(&TITentrada::vloutdespesa); }
  core::Currency vlicmssubtrib() const { return Soma(&TITentrada::vlicmssubtrib); }
  core::Currency vfcpst() const { return Soma(&TITentrada::vfcpst); }
  // IPI and its base of the items without the special recovery.
  core::Currency Vlipi() const;
  core::Currency Vlbaseipi() const;
  // Accounting value of the items that go into the payables.
  core::Currency VlLiquido() const;
  double qtitem() const;
  // Quantity and total of the items whose CFOP takes ICMS-ST.
  double get_qt2403_1403() const;
  core::Currency get_vl2403_1403() const;
  // Of the items with a return CFOP: "S" when all came back in full, "N" when
  // one did not; empty without such items.
  std::string boretorno() const;
  // The ICMS situation the item's CFOP sets: "00" with ICMS takes the ICMS as
  // a credit, "90" never does.
  void AjustarCFOP15561407STICMS90();
  // The stored ICMS base repair: for each item, its ICMS base before any
  // reduction worked out again from its value and shares (with its entry's
  // IPI-in-base and rounding flags) and the part of its base not taxed; none
  // of both when its entry's type has no ICMS or it has no rate. Each item is
  // written at once, one step of the progress window each.
  void CalcularImpostoIcmsItem();
  int indice(std::int32_t acditentrada) const;
  // The item of the code; null when none.
  const TITentrada* item(std::int32_t acditentrada) const {
    const int i = indice(acditentrada);
    return i < 0 ? nullptr : items[static_cast<std::size_t>(i)].get();
  }
};

// A goods receipt: one inbound fiscal document with its items, taxes,
// withholdings and totals. `Calcular` recomputes the header from the items and
// spreads the header amounts over them; a spread that cannot be made raises a
// core::ValidationError and leaves every item as it was.
class TEntrada : public persistence::TRegistroOrvane {
  ORVANE_RECORD(TEntrada)
 public:
  // Keys and references.
  std::int32_t cdentrada = 0;
  std::int32_t cdtpentrada = 0;
  std::int32_t cdcfop = 0;
  std::int32_t cduf = 0;
  std::int64_t cdfornecedor = 0;
  std::int64_t cdcliente = 0;
  std::int64_t cdtransportadora = 0;
  std::int32_t cdcntcusto = 0;
  std::string nucntcusto;
  std::int32_t cdplconta = 0;
  std::string nuplconta;
  std::int32_t cdcondpagto = 0;
  std::int32_t cdtpcobranca = 0;
  std::int32_t cdtpag = 0;
  std::string cdtpfrete;
  std::int32_t cdspedc197ajuste = 0;
  std::int32_t cdtpligacaoc500 = 0;
  std::string cdgrupotensaoc500, cdclconsumoenergia, cdclconsumoagua;
  std::int32_t cdprotocolo = 0;
  std::int32_t cdentradact = 0, nuentradact = 0;
  std::int32_t cdmunicipioinicio = 0, cdmunicipiotermino = 0;
  std::string cdctefinalidadeemissao, cdtpctebpe;

  // Document identification. The number is kept as text, as typed.
  std::string nuentrada;
  std::string nuserie, nusubserie;
  std::string nudocfiscalicms;
  std::string nustdocumento;
  std::string nuchavenfe, nuchavenfse;
  std::int32_t nseqevento = 0;
  core::Date dtemissao, dtsaida, dtentrada;
  core::Time hrentrada;
  std::string tpforncliente;
  std::string nuplaca;
  std::int32_t qtvolume = 0;
  std::string nmespecievolume, nmespecie, dsespecie;
  double psbruto = 0, psliquido = 0;
  std::string dsobservacao, dshistorico;
  std::string dsxml1, xpag;

  // Flags.
  std::string boarredondar;
  std::string bofreteitem, boseguroitem, bodescontoitem, booutdespesaitem, boicmsstitem, boicmsajusteitem;
  std::string boajustevlicmsajuste;
  std::string boicmssubtribntotal;
  std::string boipibcicms;
  std::string boretencaopis, boretencaocofins;
  std::string bopagtovista, booptantesimples, bonaoconferido, boexportado, borateio;
  std::string boretorno;

  // Amounts.
  core::Currency vlproduto, vlservico, vltotal, vlliquido, vlliqsdesc;
  core::Currency vldesconto;
  double prdesconto = 0;
  core::Currency vlfrete, vlseguro, vloutdespesa;
  core::Currency vlbaseipi, vlipi;
  core::Currency vlbaseicms, vlicms;
  core::Currency vlbaseicmssubtrib, vlicmssubtrib, vfcpst;
  core::Currency vlbasepis, vlpis, vlbasecofins, vlcofins;
  core::Currency vlpissubtrib, vlbasepissubtrib;
  double alpissubtrib = 0;
  core::Currency vlcofinssubtrib, vlbasecofinssubtrib;
  double alcofinssubtrib = 0;
  core::Currency vliss, vlisssdesc;
  core::Currency vlirrf, vlinss, vlcontribsocial, vlpisret, vlcofinsret;
  core::Currency vlretencao;
  core::Currency vlicmssfretencontrib;
  double alicmsajuste = 0;
  core::Currency vlbaseicmsajuste, vlicmsajuste;
  core::Currency vbcibscbs, vcbs, vibsuf, vibsmun;
  double prlucro = 0;

  // Not columns: the items and the entry type (loaded by LerTudo or set by the
  // caller; Calcular reads its flags) and the payables (loaded by LerTudo).
  TItEntradaList itentrada;
  TTpEntrada tpentrada;
  finance::TautpagtoList autpagto;
  // The issuer of the document as a supplier or as a customer (loaded by
  // AtualizarParceiros or set by the caller); the CFOP and tax-rule choices
  // read their state and tax regime.
  masterdata::TFornecedor fornecedor;
  masterdata::TCliente cliente;
  // The complementary notes with their processes, and the entries referred
  // to (loaded by LerTudo, read by the fiscal file writers).
  Tentradaefd0450List entradaefd0450;
  TEntradaReferenciadaList EntradaReferenciada;

  // The receipt of the session company with its items and type; false when it
  // does not exist.
  bool LerTudo(std::int32_t acdentrada);

  // Every total and share, in order (see entrada_calculo.cpp); returns the record.
  TEntrada& Calcular();
  // Total withheld, document total and net value as the current columns give
  // them; none writes a column.
  core::Currency CalcularRetencao() const;
  core::Currency CalcularVlTotal() const;
  core::Currency CalcularVlliquido() const;
  void Calcularpeso();

  void CalcularIPI();
  void CalcularICMS_();
  void CalcularPIs();
  void CalcularCOFINS();
  void CalcularVlContabil();
  void CalcularCustoRealItens();
  void CalcularIBSCBSItens();

  void RatearFrete();
  void RatearSeguro();
  void RatearRetencao();
  void RatearDesconto();
  void RatearOutDespesa();
  void RatearICMSSubTrib();
  void RatearICMSAjuste();
  // ---- repairs of a stored entry (entrada_reparos.cpp): the items are read
  // again from the database, repaired and written back in one transaction
  // with what they change in stock: a new real cost moves the products' stock
  // value by the difference and, like any changed item, marks the products
  // for the average-cost replay from the entry date (the stock module's
  // SaldoDocumentoEstoque). The variants with a transaction write in the
  // caller's, so a run over a period writes all its entries or none.
  // The spreads of discount, ICMS-ST and other expenses that no longer add up
  // to the header are made again, then the items' ICMS.
  void RecalcularDesconto();
  void RecalcularDesconto(platform::db::Transaction& tr);
  // Every item's real cost.
  void ReCalcularCustoReal();
  void ReCalcularCustoReal(platform::db::Transaction& tr);
  // Every item's ICMS by the earlier rule; the header's ICMS base and value
  // from the items.
  void RecalcularICMSItens(const std::string& aboipibcicms, const std::string& aboarredondar);
  void RecalcularICMSItens(platform::db::Transaction& tr, const std::string& aboipibcicms,
                           const std::string& aboarredondar);

  // ---- payables (entrada_autpagto.cpp)
  // Replaces the payables list with the instalments of the payment terms over
  // the net value, numbered after the document; writes nothing. Refused
  // without a supplier; no terms, no payables.
  void GerarAutpagto();
  // Regenerates and writes the payables: the entry's stored payables are
  // deleted and the new ones inserted in one transaction. False, with nothing
  // changed, when a payable of the entry is already settled. Refused for an
  // entry not stored yet and when the terms have instalments and the document
  // total is zero.
  bool GerarAutpagtoTela();
  // Numbers and completes payables put in the list by another path.
  TEntrada& AtribuirAutPagto();
  // The number of payable `i` of `n` of the document: its number followed by
  // the company's numbering style (`tpsequencianuautpagto`: "123/A", "123/1"...).
  static std::string NumeroAutpagto(const std::string& nuentrada, std::int32_t n, std::int32_t i);
  // With the type's payables switch on: the terms are required, then
  // AtribuirAutPagto.
  void AtualizarAutPagto();
  // True when a payable of the entry (of the session company) has a settlement.
  static bool Existebaixaautpagto(std::int32_t acdentrada);
  void ConsistirCondpagto() const;
  // Loads the entry type again when the one held has another code.
  void AtualizarTPEntrada();
  // Loads the type, the supplier and the customer again when the ones held
  // no longer match the entry's codes (a code of 0 empties its object).
  void AtualizarParceiros();
  // The partner's state: the supplier's when it is set, else the customer's.
  std::int32_t cdufdestinatario() const;
  // The partner's tax regime class for the tax rules: the customer's when the
  // customer's state is set, else the supplier's.
  std::int32_t tpregimedestinatario() const;
  // The entry type's CFOP for the partner's state (the company's or another)
  // and the substitution asked for, keeping `acdcfop` when it is not 0 and
  // already fits the substitution; `acdcfop` when the type has none.
  std::int32_t cdcfopdotipo2(std::int32_t acdcfop, bool aboicmssubtrib) const;
  // The type's CFOP of the four by the partner's state and the substitution.
  std::int32_t CdcfopDoTipo(bool aboicmssubtrib) const;
  // The history the type asks for ("NF " + number + " - " + the supplier's
  // name, when `bodshistoriconf` is on); otherwise the history stays.
  void preencherdshistorico();

  // ---- values the fiscal files read (entrada_calculo.cpp)
  // "S" when the IPI is exactly the part of the ICMS base above the goods.
  std::string ConfigurarIPIBCICMS() const;
  // The freight mode for the fiscal files: "9" (none) when not given.
  std::string ind_frtSped() const;
  // "0" to "4" give 0 to 4, "9" gives 5, anything else 6.
  int IND_FRT() const;
  // The payables' payment indicator for the document and its issue date.
  int IND_PGTO();
  // By the payables held: 3 without any, 1 with more than one or one due on
  // another day than the issue, 0 with one due on the issue date.
  int ObterIndPag() const;
  // Models that the ICMS/IPI fiscal file writes as a C100 document.
  bool nudocfiscalicmsC100SpedFiscal() const;
  // The items' values whose matching recovery switch is on.
  core::Currency vlbaseicmsrecupera() const;
  core::Currency vlicmsrecupera() const;
  core::Currency vlipirecupera() const;
  core::Currency vlpisrecupera() const;
  core::Currency vlcofinsrecupera() const;

  // ---- document checks (entrada_conferencia.cpp); each raises a
  // core::ValidationError with the text the user sees.
  // The access key: cleared when the model has none; otherwise kept as its
  // digits and checked against the issuer, date, model, series and number.
  void checknuchavenfe();
  // What the first 34 digits of the access key must hold, in the key's order:
  // the issuer's state code (2 digits), the issue date as yymm, the issuer's
  // CNPJ digits, the model, the series (3 digits) and the number (9 digits).
  struct ParteChave {
    std::size_t inicio, tamanho;
    std::string esperado;
  };
  std::vector<ParteChave> PartesChaveAcesso(std::int32_t acduf, const std::string& anucnpj) const;
  void consistirserieu() const;
  void consistiricmssubtrib() const;
  // With ICMS-ST per item the header takes the items' sum; otherwise the
  // items must add up to the header. `aitens` names the items in the message
  // (the form's save says "nos itens da nota").
  void checkRateioSubTribItem(const std::string& aitens = "nos itens");
  void CheckCTETPFRETE() const;
  void CheckCTEMunicipio() const;
  // The electricity utility named by the company setting must be entered as
  // model 06 or 66.
  void CheckDocFiscalFornecedorEnergia() const;
  void CheckPlcontaItentradaAutpagto() const;
  void checkDescontoItem();
  bool CfopCabecalhoInexistenteNosItens() const;

  // The withheld taxes, by the items' totals over `avltotal` (the document
  // total of the calculation that calls them).
  void CalcularContribSocial(core::Currency avltotal);
  void CalcularIRRF(core::Currency avltotal);
  void CalcularISS(core::Currency avltotal);
  void CalcularInss(core::Currency avltotal);
  void CalcularPISRET(core::Currency avltotal);
  void CalcularCofinsret(core::Currency avltotal);
};

// Registers the goods-receipt records (app::registerAllRecords).
void registerReceiptRecords();

}  // namespace orvane::receipts
