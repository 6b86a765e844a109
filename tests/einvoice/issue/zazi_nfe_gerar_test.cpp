// The NF-e filler on saved invoices: the groups it writes from the invoice, its
// items and titles, and the refusals that stop it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "core/errors.h"
#include "dfe/nfe/component.h"
#include "einvoice/issue/zazi/nfe_gerar.h"
#include "invoicing/invoices/orm/saidaxml.h"
#include "einvoice/settings/zazi/dfe.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/retornasql.h"
#include "tests/einvoice/issue/fixture.h"

namespace orvane::einvoicetest {
namespace {

namespace nfe {
using namespace ::orvane::dfe;
using namespace ::orvane::dfe::nfe;
}  // namespace nfe
using einvoice::TNFEGerar;
using core::Currency;

class Preenchimento : public IssueFixture {
 protected:
  nfe::TNFe& gerar(std::int32_t cd) {
    comp = std::make_unique<nfe::TZAZiNFe>();
    EXPECT_TRUE(TNFEGerar::Executar(cd, *comp));
    return comp->NotasFiscais.Items(0).NFe();
  }
  std::string recusa(std::int32_t cd) {
    comp = std::make_unique<nfe::TZAZiNFe>();
    try {
      TNFEGerar::Executar(cd, *comp);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  std::unique_ptr<nfe::TZAZiNFe> comp;
};

TEST_F(Preenchimento, TheIssuerRecipientItemAndTotalsComeFromTheInvoice) {
  const std::int32_t cd = nota();
  const nfe::TNFe& n = gerar(cd);
  EXPECT_EQ(n.Emit.CNPJCPF, "12345678000195");
  EXPECT_EQ(n.Emit.EnderEmit.UF, "SP");
  EXPECT_EQ(n.Emit.IE, "110042490114");
  EXPECT_EQ(n.Emit.CRT, nfe::TpcnCRT::crtRegimeNormal);
  EXPECT_EQ(n.Dest.CNPJCPF, "11222333000181");
  EXPECT_EQ(n.Dest.indIEDest, nfe::TindIEDest::inContribuinte);
  EXPECT_TRUE(n.Dest.idEstrangeiro.empty());
  EXPECT_EQ(n.Ide.idDest, nfe::TpcnDestinoOperacao::doInterna);
  EXPECT_EQ(n.Ide.nNF, cd);
  EXPECT_EQ(n.Ide.serie, 1);
  EXPECT_EQ(n.Ide.modelo, 55);
  ASSERT_EQ(n.Det.Count(), 1u);
  const nfe::TProd& p = n.Det[0].Prod;
  EXPECT_EQ(p.cEAN, "SEM GTIN");
  EXPECT_EQ(p.cEANTrib, "SEM GTIN");
  EXPECT_EQ(p.uCom, "UN");
  EXPECT_EQ(p.qCom, Currency::fromUnits(2));
  EXPECT_EQ(p.CFOP, "5102");
  EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, nfe::TCSTIcms::cst00);
  EXPECT_EQ(n.Det[0].Imposto.PIS.qBCProd, Currency::fromUnits(2));
  EXPECT_EQ(n.Total.ICMSTot.vNF, Currency::fromUnits(100));
  EXPECT_EQ(n.Total.ICMSTot.vICMS, Currency::fromUnits(18));
  EXPECT_EQ(n.Transp.modFrete, nfe::TpcnModalidadeFrete::mfSemFrete);
}

// An alphanumeric CNPJ goes into the NF-e with its letters.
// The fixture's customer is shared by the suite's tests: it gets its CNPJ back.
TEST_F(Preenchimento, AnAlphanumericCnpjKeepsItsLetters) {
  const std::int32_t cd = nota();
  const std::string cliente = "(select cdcliente from saida where cdempresa=1 and cdsaida=:c)";
  const std::string antes = persistence::TGetSQL::getStr(
      "select nucnpj from cliente where cdempresa=1 and cdcliente=" + cliente, {{"c", cd}});
  struct Volta {
    const std::string& cliente;
    const std::string& antes;
    std::int32_t cd;
    ~Volta() {
      IssueFixture::exec("update cliente set nucnpj=:n where cdempresa=1 and cdcliente=" + cliente,
                         {{"n", antes}, {"c", cd}});
    }
  } volta{cliente, antes, cd};
  exec("update cliente set nucnpj='12.ABC.345/01DE-35' where cdempresa=1 and cdcliente=" + cliente, {{"c", cd}});
  EXPECT_EQ(gerar(cd).Dest.CNPJCPF, "12ABC34501DE35");
}

TEST_F(Preenchimento, BillingAndPaymentFollowTheReceivables) {
  struct Caso {
    int titulos;
    nfe::TpcnIndicadorPagamento indPag;
    std::vector<std::string> dups;
  };
  const Caso casos[] = {
      {1, nfe::TpcnIndicadorPagamento::ipVista, {}},
      {3, nfe::TpcnIndicadorPagamento::ipPrazo, {"001", "002", "003"}},
  };
  for (const Caso& c : casos) {
    const std::int32_t cd = nota(c.titulos);
    const nfe::TNFe& n = gerar(cd);
    EXPECT_EQ(n.Ide.indPag, c.indPag) << c.titulos;
    EXPECT_EQ(n.Cobr.Fat.nFat, std::to_string(cd));
    EXPECT_EQ(n.Cobr.Fat.vLiq, Currency::fromUnits(100));
    std::vector<std::string> dups;
    for (std::size_t i = 0; i < n.Cobr.Dup.Count(); ++i) dups.push_back(n.Cobr.Dup[i].nDup);
    EXPECT_EQ(dups, c.dups);
    ASSERT_EQ(n.pag.Count(), static_cast<std::size_t>(c.titulos));
    EXPECT_EQ(n.pag[0].tPag, nfe::TpcnFormaPagamento::fpBoletoBancario);
    EXPECT_EQ(n.pag[0].indPag, c.titulos == 1 ? nfe::TpcnIndicadorPagamento::ipVista
                                              : nfe::TpcnIndicadorPagamento::ipPrazo);
  }
  // A payment type the layout has no code for goes as "Outros" (99), which the
  // authority takes only with its description: the title's, or else the type's name.
  {
    exec("insert into tpag (cdtpag, nmtpag) values (30, 'CARTEIRA DIGITAL')");
    const std::int32_t outro = nota(2);
    exec("update duplicata set cdtpag = 30, xpag = case when cdduplicata = :d then 'VALE OBRA' end "
         "where cdempresa = 1 and cdsaida = :c",
         {{"c", outro}, {"d", outro * 10 + 1}});
    const nfe::TNFe& n = gerar(outro);
    ASSERT_EQ(n.pag.Count(), 2u);
    EXPECT_EQ(n.pag[0].tPag, nfe::TpcnFormaPagamento::fpOutro);
    EXPECT_EQ(n.pag[0].xPag, "CARTEIRA DIGITAL");
    EXPECT_EQ(n.pag[1].xPag, "VALE OBRA");
  }
  // No title on an invoice type without receivables: one entry without payment.
  const std::int32_t cd = nota(0);
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, boduplicata) values (1, 2, 'REMESSA', 'N')");
  exec("update saida set cdtpsaida = 2 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  const nfe::TNFe& n = gerar(cd);
  ASSERT_EQ(n.pag.Count(), 1u);
  EXPECT_EQ(n.pag[0].tPag, nfe::TpcnFormaPagamento::fpSemPagamento);
  EXPECT_EQ(n.Ide.indPag, nfe::TpcnIndicadorPagamento::ipOutras);
  EXPECT_EQ(n.Cobr.Dup.Count(), 0u);
}

TEST_F(Preenchimento, TheApproximateTaxesComeBeforeTheObservationInLinesOf59ThenOf125) {
  const std::int32_t cd = nota();
  std::string obs;
  for (int i = 1; i <= 9; ++i) obs += "LINHA " + std::to_string(i) + "\r\n";
  obs += "ULTIMA – FIM";
  exec("update saida set vltotaltributo = 25, dsobservacao = :o where cdempresa = 1 and cdsaida = :c",
       {{"o", obs}, {"c", cd}});
  const std::string cpl = gerar(cd).InfAdic.infCpl;
  const std::string inicio = "Val Aprox Tributos R$ 25,00(25,00%) Fonte: IBPT\r";
  ASSERT_EQ(cpl.rfind(inicio, 0), 0u) << cpl;
  const std::string linhas = cpl.substr(inicio.size());
  auto largura = [](const std::string& t, std::size_t n) { return t + std::string(n - t.size(), ' '); };
  EXPECT_EQ(linhas.substr(0, 59), largura("LINHA 1", 59));
  EXPECT_EQ(linhas.substr(7 * 59, 59), largura("LINHA 8", 59));
  // From the ninth line on the lines are 125 wide; "–" is written "-".
  EXPECT_EQ(linhas.substr(8 * 59, 125), largura("LINHA 9", 125));
  EXPECT_EQ(linhas.substr(8 * 59 + 125, 125), largura("ULTIMA - FIM", 125));
  EXPECT_EQ(cpl.find("–"), std::string::npos);
}

TEST_F(Preenchimento, ItemEdgeCases) {
  // An import CFOP leaves the quantity bases of PIS and COFINS empty.
  std::int32_t cd = nota();
  exec("update itsaida set cdcfop = 3102 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  const nfe::TNFe& n = gerar(cd);
  EXPECT_TRUE(n.Det[0].Imposto.PIS.qBCProd.isZero());
  EXPECT_TRUE(n.Det[0].Imposto.COFINS.qBCProd.isZero());
  EXPECT_EQ(n.Det[0].Prod.CFOP, "3102");

  // A Simples Nacional item of CSOSN 101 with 2.5% of 100.00 gets a credit of 2.50, kept on the item.
  cd = nota();
  exec("update empresa set prsupersimples = 2.5 where cdempresa = 1");
  empresa->CarregarEmpresa(1);
  exec("update saida set cdtpregimeicms = 2 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  exec("update itsaida set nusticms = '101', vlicms = 0 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  const nfe::TNFe& sn = gerar(cd);
  exec("update empresa set prsupersimples = 0 where cdempresa = 1");
  empresa->CarregarEmpresa(1);
  EXPECT_EQ(sn.Det[0].Imposto.ICMS.CSOSN, nfe::TCSOSNIcms::csosn101);
  EXPECT_EQ(sn.Det[0].Imposto.ICMS.vCredICMSSN, Currency::parse("2.50"));
  EXPECT_TRUE(sn.Det[0].Imposto.ICMS.pICMS.isZero());
  EXPECT_EQ(persistence::TGetSQL::getCurr("select vcredicmssn from itsaida where cdempresa = 1 and cdsaida = :c",
                                          {{"c", cd}}),
            Currency::parse("2.50"));
}

// Under a situation of other operations the quantity base would win over the
// base and rate in the written group: an item taxed there by its rate gets no
// quantity base, one without base and rate keeps it.
TEST_F(Preenchimento, APisOrCofinsOfOtherOperationsTaxedByItsRateIsWrittenWithItsRate) {
  struct Caso {
    const char* pis;
    const char* cofins;
    double alpis, alcofins;
    bool quantidade;
  } casos[] = {
      {"99", "99", 1.65, 7.6, false},
      {"49", "70", 1.65, 7.6, false},
      {"99", "99", 0, 0, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.pis) + "/" + k.cofins + " " + std::to_string(k.alpis));
    const std::int32_t cd = nota();
    const double base = k.alpis > 0 ? 100 : 0;
    exec("update itsaida set nustpis = :p, nustcofins = :c, vlbasepis = :b, alpis = :ap, vlbasecofins = :b, "
         "alcofins = :ac where cdempresa = 1 and cdsaida = :s",
         {{"p", std::string(k.pis)}, {"c", std::string(k.cofins)}, {"b", base}, {"ap", k.alpis}, {"ac", k.alcofins},
          {"s", cd}});
    const nfe::TNFe& n = gerar(cd);
    EXPECT_EQ(n.Det[0].Imposto.PIS.qBCProd.isZero(), !k.quantidade);
    EXPECT_EQ(n.Det[0].Imposto.COFINS.qBCProd.isZero(), !k.quantidade);
    const std::string xml = comp->NotasFiscais.Items(0).GerarXML();
    if (!k.quantidade) {
      EXPECT_NE(xml.find("<vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISOutr>"), std::string::npos) << xml;
      EXPECT_NE(xml.find("<vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSOutr>"),
                std::string::npos)
          << xml;
      EXPECT_EQ(xml.find("<qBCProd>"), std::string::npos) << xml;
    } else {
      EXPECT_NE(xml.find("<PISOutr><CST>99</CST><qBCProd>2.0000</qBCProd>"), std::string::npos) << xml;
    }
  }
}

// A company that taxes in the product's second unit writes that unit, its
// quantity and unit value; each FCP share goes with the item that has it, so
// that the items add up to the totals.
TEST_F(Preenchimento, TheSecondTaxableUnitAndTheFcpGroupsOfAnItem) {
  einvoice::TDfeZazi& z = einvoice::TDfeZazi::sessao();
  struct Volta {
    einvoice::TDfeZazi& z;
    std::string antes;
    ~Volta() {
      z.nfe.bounidade2tributavel = antes;
      exec("update produto set cdunidade2 = null, prunidade = null, bodividir = null where cdempresa = 1 and "
           "cdproduto = 1");
    }
  } volta{z, z.nfe.bounidade2tributavel};
  exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 96, 'DZ')");
  exec("update produto set cdunidade2 = 96, prunidade = 12, bodividir = 'N' where cdempresa = 1 and cdproduto = 1");
  const std::int32_t cd = nota();
  exec("update itsaida set pfcp = 2, vfcp = 1.5, vbcfcp = 75, vfcpst = 0 where cdempresa = 1 and "
       "cdsaida = :c",
       {{"c", cd}});
  const double total = persistence::TGetSQL::getCurr("select vltotal from itsaida where cdempresa = 1 and cdsaida = :c",
                                                     {{"c", cd}})
                           .toDouble();
  const double qt = static_cast<double>(persistence::TGetSQL::getDouble(
      "select qtitem from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}}));
  const double unitario = persistence::TGetSQL::getCurr(
                              "select vlunitario from itsaida where cdempresa = 1 and cdsaida = :c", {{"c", cd}})
                              .toDouble();

  z.nfe.bounidade2tributavel = "N";
  EXPECT_EQ(gerar(cd).Det[0].Prod.uTrib, "UN") << "the company does not tax in the second unit";

  z.nfe.bounidade2tributavel = "S";
  {
    const nfe::TDetCollectionItem& d = gerar(cd).Det[0];
    EXPECT_EQ(d.Prod.uTrib, "DZ");
    EXPECT_EQ(d.Prod.uCom, "UN");
    EXPECT_EQ(d.Prod.qTrib, Currency::fromDouble(qt * 12));
    EXPECT_DOUBLE_EQ(d.Prod.vUnTrib, total / (qt * 12));
    EXPECT_EQ(d.Imposto.ICMS.pFCP, Currency::parse("2")) << "situation 00 with FCP";
    EXPECT_EQ(d.Imposto.ICMS.vFCP, Currency::parse("1.5"));
  }
  exec("update produto set bodividir = 'S' where cdempresa = 1 and cdproduto = 1");
  exec("update itsaida set nusticms = '10' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  {
    const nfe::TNFe& n = gerar(cd);
    const nfe::TDetCollectionItem& d = n.Det[0];
    EXPECT_DOUBLE_EQ(d.Prod.vUnTrib, 12 * unitario);
    EXPECT_EQ(d.Prod.qTrib, Currency::fromDouble(total / (12 * unitario)));
    EXPECT_EQ(d.Imposto.ICMS.vBCFCP, Currency::parse("75")) << "situation 10 with FCP and no FCP-ST";
    EXPECT_EQ(d.Imposto.ICMS.pFCP, Currency::parse("2"));
    EXPECT_EQ(d.Imposto.ICMS.vFCP, Currency::parse("1.5"));
    EXPECT_TRUE(d.Imposto.ICMS.vFCPST.isZero());
    EXPECT_EQ(n.Total.ICMSTot.vFCP, d.Imposto.ICMS.vFCP) << "the item adds up to the total";
  }
  // The substitution's FCP without an own one: it goes alone, in the items and the total.
  for (const char* situacao : {"10", "70", "90"}) {
    exec(std::string("update itsaida set nusticms = '") + situacao +
             "', pfcp = 0, vfcp = 0, vbcfcp = 0, pfcpst = 2, vbcfcpst = 120, vfcpst = 2.4 where cdempresa = 1 and "
             "cdsaida = :c",
         {{"c", cd}});
    const nfe::TDetCollectionItem& d = gerar(cd).Det[0];
    EXPECT_TRUE(d.Imposto.ICMS.vFCP.isZero()) << situacao;
    EXPECT_EQ(d.Imposto.ICMS.vBCFCPST, Currency::parse("120")) << situacao;
    EXPECT_EQ(d.Imposto.ICMS.pFCPST, Currency::parse("2")) << situacao;
    EXPECT_EQ(d.Imposto.ICMS.vFCPST, Currency::parse("2.4")) << situacao;
  }
}

TEST_F(Preenchimento, TwoImportRowsGiveOneDeclarationWithBothAdditionsAndALotIsTraced) {
  const std::int32_t cd = nota();
  exec("insert into itsaidaimportacao (cdempresa, cditsaidaimportacao, cditsaida, cdmunicipio, nudocimportacao, "
       "dtdocimportacao, dtdesembaraco, cdexportador, vlbaseii, vlii, vliof, vldespesaaduaneira, vafrmm) values "
       "(1, :a, :i, 3550308, 'DI-1', '2026-01-10', '2026-01-12', 'EXP1', 90, 9, 1, 2, 3)",
       {{"a", cd * 10 + 1}, {"i", cd}});
  exec("insert into itsaidaimportacao (cdempresa, cditsaidaimportacao, cditsaida, cdmunicipio, nudocimportacao, "
       "vlbaseii, vlii) values (1, :a, :i, 3550308, 'DI-2', 50, 5)",
       {{"a", cd * 10 + 2}, {"i", cd}});
  exec("insert into adicaoimportacao (cdempresa, cdadicaoimportacao, cditsaidaimportacao, nuadicao, nusequencia, "
       "cdfabricante) values (1, :c, :a, 1, 1, 'FAB1')",
       {{"c", cd * 10 + 1}, {"a", cd * 10 + 1}});
  exec("insert into adicaoimportacao (cdempresa, cdadicaoimportacao, cditsaidaimportacao, nuadicao, nusequencia, "
       "cdfabricante) values (1, :c, :a, 2, 1, 'FAB2')",
       {{"c", cd * 10 + 2}, {"a", cd * 10 + 2}});
  exec("insert into itlote (cdempresa, cditlote, cdproduto, nulote, dtfabricacao, dtvalidade) values "
       "(1, :l, 1, 'L-77', '2026-01-01', '2027-01-01')", {{"l", cd}});
  exec("insert into itlotesaida (cdempresa, cditlotesaida, cditsaida, cditlote, nulote, qtitem) values "
       "(1, :l, :i, :l, 'L-77', 2)", {{"l", cd}, {"i", cd}});
  // The invoice's import tax, as the form sums it from the rows.
  exec("update saida set vlii = 14 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  const nfe::TNFe& n = gerar(cd);
  const nfe::TProd& p = n.Det[0].Prod;
  ASSERT_EQ(p.DI.Count(), 1u);
  EXPECT_EQ(p.DI[0].nDi, "DI-1");
  EXPECT_EQ(p.DI[0].UFDesemb, "SP");
  EXPECT_EQ(p.DI[0].cExportador, "EXP1");
  ASSERT_EQ(p.DI[0].adi.Count(), 2u);
  EXPECT_EQ(p.DI[0].adi[0].cFabricante, "FAB1");
  EXPECT_EQ(p.DI[0].adi[1].cFabricante, "FAB2");
  // The item's import tax is that of both rows, as the invoice's total counts it.
  EXPECT_EQ(n.Det[0].Imposto.II.vBc, Currency::fromUnits(140));
  EXPECT_EQ(n.Det[0].Imposto.II.vII, Currency::fromUnits(14));
  EXPECT_EQ(n.Det[0].Imposto.II.vIOF, Currency::fromUnits(1));
  EXPECT_EQ(n.Det[0].Imposto.II.vDespAdu, Currency::fromUnits(2));
  EXPECT_EQ(n.Total.ICMSTot.vII, n.Det[0].Imposto.II.vII);
  ASSERT_EQ(p.rastro.Count(), 1u);
  EXPECT_EQ(p.rastro[0].nLote, "L-77");
  EXPECT_EQ(p.rastro[0].qLote, Currency::fromUnits(2));
}

TEST_F(Preenchimento, AFuelProductCarriesItsAnpRecordAndTheItemsOrigins) {
  const std::int32_t cd = nota();
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, nuclfiscal, cdunidade, cdorigem, "
       "bocombustivel) values (1, :p, 'GASOLINA', 'S', '27101259', 1, '0', 'S')", {{"p", cd}});
  exec("insert into produtocombustivel (cdempresa, cdproduto, cduf, cdanp, descanp, vpart) values "
       "(1, :p, 35, '320102001', 'GASOLINA C COMUM', 0)", {{"p", cd}});
  exec("update itsaida set cdproduto = :p where cdempresa = 1 and cdsaida = :c", {{"p", cd}, {"c", cd}});
  exec("insert into origcomb (cdempresa, cdorigcomb, cditsaida, cduf, porig) values (1, :o, :i, 35, 60)",
       {{"o", cd * 10 + 1}, {"i", cd}});
  exec("insert into origcomb (cdempresa, cdorigcomb, cditsaida, cduf, porig) values (1, :o, :i, 33, 40)",
       {{"o", cd * 10 + 2}, {"i", cd}});
  const nfe::TComb& c = gerar(cd).Det[0].Prod.comb;
  EXPECT_EQ(c.cProdANP, 320102001);
  EXPECT_EQ(c.descANP, "GASOLINA C COMUM");
  EXPECT_EQ(c.UFcons, "SP");
  ASSERT_EQ(c.origComb.Count(), 2u);
  EXPECT_EQ(c.origComb[1].cUFOrig, 33);
  EXPECT_EQ(c.origComb[1].pOrig, Currency::fromUnits(40));
}

TEST_F(Preenchimento, EveryReferencedRowGivesAReferenceByWhatItCarries) {
  const std::string chave = "35260612345678000195550010000000011000000017";
  const std::int32_t papel = nota();
  exec("update saida set nudocfiscalicms = '01', dtemissao = '2026-02-15' where cdempresa = 1 and cdsaida = :c",
       {{"c", papel}});
  const std::int32_t cd = nota();
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, nuchavenfe) values (1, :r, :c, :k)",
       {{"r", cd * 10 + 1}, {"c", cd}, {"k", chave}});
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdentradaorigem, nuchavenfe) "
       "values (1, :r, :c, 9, :k)",
       {{"r", cd * 10 + 2}, {"c", cd}, {"k", chave}});
  exec("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdsaidaorigem, nudocumento) "
       "values (1, :r, :c, :o, 555)",
       {{"r", cd * 10 + 3}, {"c", cd}, {"o", papel}});
  const nfe::TNFe& n = gerar(cd);
  // A receipt of unknown model gives nothing from the key, and no empty group.
  ASSERT_EQ(n.Ide.NFref.Count(), 2u);
  EXPECT_EQ(n.Ide.NFref[0].refNFe, chave);
  const nfe::TRefNF& nf = n.Ide.NFref[1].RefNF;
  EXPECT_EQ(nf.cUF, 35);
  EXPECT_EQ(nf.CNPJ, "11222333000181");
  EXPECT_EQ(nf.AAMM, "2602");
  EXPECT_EQ(nf.modelo, 1);
  EXPECT_EQ(nf.serie, 1);
  EXPECT_EQ(nf.nNF, 555);

  // The return of a fiscal-printer coupon references every row as a COO of model 2D.
  exec("update saida set tpdevolucao = 'C' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  const nfe::TNFe& cupom = gerar(cd);
  ASSERT_EQ(cupom.Ide.NFref.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cupom.Ide.NFref[i].RefECF.modelo, nfe::TpcnECFModRef::ECFModRef2D);
    EXPECT_TRUE(cupom.Ide.NFref[i].refNFe.empty());
  }
  EXPECT_EQ(cupom.Ide.NFref[2].RefECF.nCOO, "555");
}

// An invoice naming a process refers to it by the origin of the process;
// one without a process number has no reference.
TEST_F(Preenchimento, AProcessNumberGivesTheProcessReference) {
  const std::int32_t cd = nota();
  EXPECT_EQ(gerar(cd).InfAdic.procRef.Count(), 0u);
  const struct {
    const char* ind;
    nfe::TpcnIndicadorProcesso esperado;
  } casos[] = {{"0", nfe::TpcnIndicadorProcesso::ipSEFAZ},
               {"1", nfe::TpcnIndicadorProcesso::ipJusticaFederal},
               {"2", nfe::TpcnIndicadorProcesso::ipJusticaEstadual},
               {"3", nfe::TpcnIndicadorProcesso::ipSecexRFB},
               {"9", nfe::TpcnIndicadorProcesso::ipOutros}};
  for (const auto& c : casos) {
    exec("update saida set nproc = 'PROC-2026/01', nuindproc = :i where cdempresa = 1 and cdsaida = :c",
         {{"i", std::string(c.ind)}, {"c", cd}});
    const nfe::TNFe& n = gerar(cd);
    ASSERT_EQ(n.InfAdic.procRef.Count(), 1u) << c.ind;
    EXPECT_EQ(n.InfAdic.procRef[0].nProc, "PROC-2026/01");
    EXPECT_EQ(n.InfAdic.procRef[0].indProc, c.esperado) << c.ind;
  }
}

// A document that may have reached the authority (status 99 or 96) goes again
// as it was stored when sent, whatever the invoice says now; without the stored
// text, or in another status, the invoice is filled again.
TEST_F(Preenchimento, AnUnansweredDocumentGoesAgainAsItWasSent) {
  const std::int32_t cd = nota();
  const std::string enviada = gerar(cd).Ide.natOp;
  ASSERT_FALSE(enviada.empty());
  const std::string xml = comp->NotasFiscais.Items(0).GerarXML();
  einvoice::TModelSaidaXML::AdicionarEnviado(cd, 3, xml, true);
  exec("update saida set dsnaturezaoperacao = 'EDITADA DEPOIS' where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  const std::tuple<const char*, bool, std::string> casos[] = {
      {"99", true, enviada}, {"96", true, enviada}, {"98", true, "EDITADA DEPOIS"}, {"99", false, "EDITADA DEPOIS"}};
  for (const auto& [status, guardada, natureza] : casos) {
    SCOPED_TRACE(std::string(status) + (guardada ? " stored" : " not stored"));
    if (!guardada) einvoice::TModelSaidaXML::ExcluirEnviado(cd, 3);
    exec("update saida set nustdocumento = :s where cdempresa = 1 and cdsaida = :c",
         {{"s", std::string(status)}, {"c", cd}});
    EXPECT_EQ(gerar(cd).Ide.natOp, natureza);
    EXPECT_EQ(comp->NotasFiscais.Count(), 1u);
  }
  // A stored text cut short gives no document: the invoice is not filled anew
  // in its place, as the authority may hold the one sent.
  einvoice::TModelSaidaXML::AdicionarEnviado(cd, 3, xml.substr(0, xml.size() / 2), true);
  comp = std::make_unique<nfe::TZAZiNFe>();
  EXPECT_FALSE(TNFEGerar::Executar(cd, *comp));
  EXPECT_EQ(comp->NotasFiscais.Count(), 0u);
}

// The nature goes as its first 60 characters (not bytes), the most the layout
// takes; a CFOP's name taken whole by the form is often longer.
TEST_F(Preenchimento, TheOperationNatureGoesAsItsFirst60Characters) {
  const std::int32_t cd = nota();
  const std::string venda =
      "Venda de mercadoria adquirida ou recebida de terceiros, ou qualquer venda de mercadoria efetuada pelo MEI";
  const std::string devolucao = "Devolução de compra para industrialização ou produção rural, com exceção";
  const std::pair<std::string, std::string> casos[] = {
      {"VENDA", "VENDA"},
      {std::string(60, 'N'), std::string(60, 'N')},
      {venda, venda.substr(0, 60)},
      {devolucao, "Devolução de compra para industrialização ou produção rural,"},
  };
  for (const auto& [natureza, esperada] : casos) {
    exec("update saida set dsnaturezaoperacao = :n where cdempresa = 1 and cdsaida = :c", {{"n", natureza}, {"c", cd}});
    EXPECT_EQ(gerar(cd).Ide.natOp, esperada) << natureza;
  }
}

TEST_F(Preenchimento, RefusalsStopTheFill) {
  std::int32_t cd = nota();
  exec("update cliente set dsendereco = :e where cdempresa = 1 and cdcliente = 1", {{"e", std::string(61, 'R')}});
  EXPECT_EQ(recusa(cd), "Endereço do cliente está com mais de 60 caracteres.");
  exec("update cliente set dsendereco = :e where cdempresa = 1 and cdcliente = 1", {{"e", std::string(60, 'R')}});
  EXPECT_EQ(recusa(cd), "");
  exec("update cliente set dsendereco = 'AVENIDA BRASIL' where cdempresa = 1 and cdcliente = 1");

  cd = nota();
  // With IBS and CBS rates the situation must be filled.
  exec("update itsaida set nucstibscbs = null, pcbs = 0.9, pibsuf = 0.1 where cdempresa = 1 and cdsaida = :c",
       {{"c", cd}});
  EXPECT_EQ(recusa(cd), "CST IBS/CBS não está preenchido no produto P1.");
  // The ICMS base reduction both ways (the codes' flags as shipped), before the
  // product checks: a rate where the code reduces nothing, a negative rate
  // where it does; a zero rate passes either way.
  cd = nota();
  ASSERT_TRUE(fiscal::listasFiscais().sticms.Ler("", "", false));
  const std::tuple<const char*, double, const char*> reducoes[] = {
      {"00", 10, "ST ICMS 00 não permite o uso da % de redução de icms."},
      {"20", -5, "Alíquota de redução de ICMS obrigatório para o ST ICMS 20."},
      {"20", 0, ""},
      {"00", 0, ""}};
  for (const auto& [icms, taxa, erro] : reducoes) {
    exec("update itsaida set nusticms = :i, alicmsred = :r where cdempresa = 1 and cdsaida = :c",
         {{"i", std::string(icms)}, {"r", taxa}, {"c", cd}});
    EXPECT_EQ(recusa(cd), erro) << icms << " " << taxa;
  }
  fiscal::listasFiscais().sticms.Clear();
  cd = nota();
  exec("update saida set cdnfefinalidade = 0 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  EXPECT_EQ(recusa(cd), "Finalidade de emissão é um campo obrigatório para emissão.");

  // The product's CEST is checked before it is written: "0000000" or fewer than
  // seven characters stop the fill; seven pass.
  cd = nota();
  const std::string produto =
      "(select first 1 cdproduto from itsaida where cdempresa = 1 and cdsaida = " + std::to_string(cd) + ")";
  const std::string cest = texto("select nucest from produto where cdempresa = 1 and cdproduto = " + produto);
  const std::pair<const char*, const char*> casos[] = {
      {"123456", "Código cest está com menos de 7 caracteres no produto "},
      {"0000000", "Código cest está como 0000000 no produto "},
      {"1234567", ""},
  };
  for (const auto& [valor, inicio] : casos) {
    exec("update produto set nucest = :n where cdempresa = 1 and cdproduto = " + produto, {{"n", std::string(valor)}});
    const std::string r = recusa(cd);
    if (*inicio) EXPECT_EQ(r.rfind(inicio, 0), 0u) << valor << ": " << r;
    else EXPECT_EQ(r, "") << valor;
  }
  if (cest.empty()) exec("update produto set nucest = null where cdempresa = 1 and cdproduto = " + produto);
  else exec("update produto set nucest = :n where cdempresa = 1 and cdproduto = " + produto, {{"n", cest}});
}

// The checks before the fill: the return purpose and its references, the
// recipient's NF-e data, the item's own checks, an item of a return CFOP on an invoice of another
// purpose, and the purpose of an invoice of CFOP 5201.
TEST_F(Preenchimento, AReturnNeedsItsReferenceAndAReturnCfopAsksAboutThePurpose) {
  auto perguntas = [] {
    std::vector<std::string> t;
    for (const auto& m : s->person.messages()) t.push_back(m.text);
    s->person.clear();
    return t;
  };
  auto finalidade = [](std::int32_t cd) { return numero("select cdnfefinalidade from saida where cdempresa = 1 and "
                                                        "cdsaida = :c", {{"c", cd}}); };
  s->person.clear();
  std::int32_t cd = nota();
  exec("update saida set cdnfefinalidade = 4 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  EXPECT_EQ(recusa(cd), "Para a nota fiscal de devolução deve haver uma alguma nota fiscal referenciada.");

  exec("update cliente set nucep = null where cdempresa = 1 and cdcliente = 1");
  EXPECT_EQ(recusa(nota()), "CEP do destinatário não está preenchido.");
  exec("update cliente set nucep = '01310-100' where cdempresa = 1 and cdcliente = 1");

  // The item's own checks, for the invoice's ICMS regime: a missing situation
  // stops the fill (no situation is taken for granted), and so does an ICMS
  // situation of the other regime.
  const std::string semSituacao = "\rAltere a regra de situação tributária do produto no seu cadastro \r"
                                  "ou configure diretamente no item da nota exibindo os campos necessários do "
                                  "imposto.";
  struct Item {
    const char* mudanca;
    std::string esperado;
  };
  const Item itens[] = {
      {"nustcofins = null", "O produto P1 - PRODUTO DE TESTE\rnão está configurado a situação tributária do Cofins "
                            "para o CFOP 5102" + semSituacao},
      {"nustpis = null", "O produto P1 - PRODUTO DE TESTE\rnão está configurado a situação tributária do PIS para o "
                         "CFOP 5102" + semSituacao},
      {"nustipi = null", "O produto P1 - PRODUTO DE TESTE\rnão está configurado a situação tributária do IPI para o "
                         "CFOP 5102" + semSituacao},
      {"nusticms = '101'", "Produto P1 - PRODUTO DE TESTE\restá com o tipo de regime como \"Normal\" mas a situação "
                           "tributária do ICMS é do regime \"Simples Nacional\"."},
  };
  for (const Item& i : itens) {
    cd = nota();
    exec(std::string("update itsaida set ") + i.mudanca + " where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    EXPECT_EQ(recusa(cd), i.esperado) << i.mudanca;
  }

  // An item of a return CFOP: No stops the fill without a message, Yes goes on.
  cd = nota();
  exec("update itsaida set cdcfop = 5202 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
  s->person.forgetAnswers();
  comp = std::make_unique<nfe::TZAZiNFe>();
  EXPECT_THROW(TNFEGerar::Executar(cd, *comp), core::Abort);
  const std::string pergunta = "Produto P1 - PRODUTO DE TESTE\restá com um cfop de devolução mas a nota não está "
                               "configurado com a finalidade de emissão \"Devolução/Retorno\".\rContinuar?";
  EXPECT_EQ(perguntas(), std::vector<std::string>{pergunta});
  s->person.answer(core::ButtonYes);
  EXPECT_EQ(gerar(cd).Det[0].Prod.CFOP, "5202");
  EXPECT_EQ(perguntas(), std::vector<std::string>{pergunta});

  // CFOP 5201 under purpose "Normal": Yes makes it a return and saves it, No keeps it.
  const std::string finalidadeNormal =
      "A nota está com o CFOP de devolução mas a finalidade está como Normal.\rAlterar a finalidade para "
      "\"Devolução\"?";
  for (const bool sim : {false, true}) {
    cd = nota();
    exec("update saida set cdcfop = 5201 where cdempresa = 1 and cdsaida = :c", {{"c", cd}});
    if (sim) s->person.answer(core::ButtonYes);
    const nfe::TNFe& n = gerar(cd);
    EXPECT_EQ(perguntas(), std::vector<std::string>{finalidadeNormal});
    EXPECT_EQ(finalidade(cd), sim ? 4 : 1);
    EXPECT_EQ(n.Ide.finNFe, sim ? nfe::TpcnFinalidadeNFe::fnDevolucao : nfe::TpcnFinalidadeNFe::fnNormal);
  }
}

// The DANFE print type of the INI file beside the program: none without the
// file or the key, the layout's types 0 to 5 as written, and any other value
// refused naming the file and the key rather than taken for another type.
TEST(TipoImpressaoDanfe, TheIniGivesOneOfTheLayoutsTypesOrTheFillIsRefused) {
  const std::filesystem::path pasta = std::filesystem::temp_directory_path() /
                                      ("orvane-danfe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  const std::filesystem::path ini = pasta / "orvane.ini";
  EXPECT_EQ(TNFEGerar::TipoImpressaoIni(ini), 0) << "no file";
  struct Caso {
    const char* texto;
    int tipo;  // -1: refused
  };
  for (const Caso& c : {Caso{"[Outra]\nDANFE=2\n", 0}, Caso{"[Geral]\nDANFE=\n", 0}, Caso{"[Geral]\nDANFE=1\n", 1},
                        Caso{"[Geral]\r\nDANFE = 4\r\n", 4}, Caso{"[Geral]\nDANFE=5\n", 5},
                        Caso{"[Geral]\nDANFE=6\n", -1}, Caso{"[Geral]\nDANFE=-1\n", -1},
                        Caso{"[Geral]\nDANFE=RETRATO\n", -1}, Caso{"[Geral]\nDANFE=12\n", -1}}) {
    {
      std::ofstream f(ini, std::ios::binary | std::ios::trunc);
      f << c.texto;
    }
    if (c.tipo >= 0) {
      EXPECT_EQ(TNFEGerar::TipoImpressaoIni(ini), c.tipo) << c.texto;
      continue;
    }
    try {
      TNFEGerar::TipoImpressaoIni(ini);
      ADD_FAILURE() << "taken: " << c.texto;
    } catch (const core::ValidationError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("chave DANFE da seção [Geral] do arquivo " + ini.string()), std::string::npos) << m;
    }
  }
  std::filesystem::remove_all(pasta);
}

TEST(ConversoesFiscais, StoredCodesGiveTheDocumentsEnumerationsOrTheirFallback) {
  using Z = einvoice::TDfeZazi;
  EXPECT_EQ(Z::GetICMSCST("90"), nfe::TCSTIcms::cst90);
  EXPECT_EQ(Z::GetICMSCST("02"), nfe::TCSTIcms::cst90);
  EXPECT_EQ(Z::GetICMSCST(""), nfe::TCSTIcms::cst90);
  EXPECT_EQ(Z::GetICMSCST("60"), nfe::TCSTIcms::cst60);
  EXPECT_EQ(Z::GetCSOSNIcms("x"), nfe::TCSOSNIcms::csosnVazio);
  EXPECT_EQ(Z::GetPisCST("98"), nfe::TCSTPis::pis98);
  EXPECT_EQ(Z::GetPisCST("57"), nfe::TCSTPis::pis99);
  EXPECT_EQ(Z::GetCofinsCST("75"), nfe::TCSTCofins::cof75);
  EXPECT_EQ(Z::GetOrigem("8"), nfe::TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70);
  EXPECT_EQ(Z::GetOrigem("9"), nfe::TOrigemMercadoria::oeNacional);
  EXPECT_EQ(Z::getModBC(7), nfe::TpcnDeterminacaoBaseIcms::dbiValorOperacao);
  EXPECT_EQ(Z::GetModBCSt(9), nfe::TpcnDeterminacaoBaseIcmsST::dbisPauta);
  // Every modality the system's table offers goes out as itself (6: the operation value).
  for (auto [numero, modalidade] : std::vector<std::pair<int, nfe::TpcnDeterminacaoBaseIcmsST>>{
           {4, nfe::TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado},
           {5, nfe::TpcnDeterminacaoBaseIcmsST::dbisPauta},
           {6, nfe::TpcnDeterminacaoBaseIcmsST::dbisValordaOperacao}})
    EXPECT_EQ(Z::GetModBCSt(numero), modalidade) << numero;
  EXPECT_EQ(Z::getNFEFinalidade(9), nfe::TpcnFinalidadeNFe::fnDevolucao);
  EXPECT_EQ(Z::getIndPress("7"), nfe::TpcnPresencaComprador::pcOutros);
  EXPECT_EQ(Z::ObtertPag(14), nfe::TpcnFormaPagamento::fpDuplicataMercantil);
  EXPECT_EQ(Z::ObtertPag(99), nfe::TpcnFormaPagamento::fpOutro);
  // Every brand of the shipped card-brand table goes out as itself: ALELO (10) is not "others".
  struct Bandeira {
    int codigo;
    nfe::TpcnBandeiraCartao tBand;
  } bandeiras[] = {{1, nfe::TpcnBandeiraCartao::bcVisa},   {9, nfe::TpcnBandeiraCartao::bcCabal},
                   {10, nfe::TpcnBandeiraCartao::bcAlelo}, {18, nfe::TpcnBandeiraCartao::bcJcB},
                   {27, nfe::TpcnBandeiraCartao::bcTicket}, {28, nfe::TpcnBandeiraCartao::bcOutros},
                   {99, nfe::TpcnBandeiraCartao::bcOutros}, {0, nfe::TpcnBandeiraCartao::bcOutros}};
  for (const Bandeira& b : bandeiras) EXPECT_EQ(Z::ObtertBand(b.codigo), b.tBand) << b.codigo;
  EXPECT_EQ(Z::ObterIndEscala(0), nfe::TpcnIndEscala::ieNenhum);
  EXPECT_EQ(Z::SetModFrete("9"), nfe::TpcnModalidadeFrete::mfSemFrete);
  try {
    Z::SetModFrete("7");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Tipo de Frete 7 inválido.");
  }
  EXPECT_EQ(Z::ObterTpcnTipoEmissao(0), dfe::TZAZiTipoEmissao::teOffLine);
  EXPECT_EQ(Z::ObterTpcnTipoEmissao(1), dfe::TZAZiTipoEmissao::teNormal);
}

// The import's way back: each enumeration to the stored code; the members with an
// output text leave it as it was for a value outside their table.
TEST(ConversoesFiscais, DocumentEnumerationsGiveTheStoredCodesOrLeaveTheOutputAsItWas) {
  using Z = einvoice::TDfeZazi;
  using C = nfe::TCSTIcms;
  struct Caso {
    C cst;
    std::string convertido, nusticms;
  };
  for (const Caso& k : {Caso{C::cst00, "00", "00"}, Caso{C::cst60, "60", "60"}, Caso{C::cstRep60, "60", "90"},
                        Caso{C::cst90, "90", "90"}, Caso{C::cstPart10, "antes", "90"},
                        // The fuel codes of the single-phase ICMS are in the system's CST table.
                        Caso{C::cst02, "02", "02"}, Caso{C::cst15, "15", "15"}, Caso{C::cst53, "53", "53"},
                        Caso{C::cst61, "61", "61"}}) {
    std::string saida = "antes";
    Z::convertercsticms(k.cst, saida);
    EXPECT_EQ(saida, k.convertido) << k.nusticms;
    EXPECT_EQ(Z::nusticms(k.cst), k.nusticms) << k.convertido;
  }
  std::string csosn = "102";
  Z::ConverterCSOSNIcms(nfe::TCSOSNIcms::csosnVazio, csosn);
  EXPECT_EQ(csosn, "");
  Z::ConverterCSOSNIcms(nfe::TCSOSNIcms::csosn900, csosn);
  EXPECT_EQ(csosn, "900");
  std::string pis = "x", cofins = "x";
  Z::convertercstpis(nfe::TCSTPis::pis99, pis);
  Z::convertercstcofins(nfe::TCSTCofins::cof56, cofins);
  EXPECT_EQ(pis + cofins, "9956");
  EXPECT_EQ(Z::CdOrigem(nfe::TOrigemMercadoria::oeNacionalConteudoImportacaoSuperior70), "8");
  EXPECT_EQ(Z::CdOrigem(nfe::TOrigemMercadoria::oeNacional), "0");
  EXPECT_EQ(Z::SetModBC(nfe::TpcnDeterminacaoBaseIcms::dbiValorOperacao), 3);
  EXPECT_EQ(Z::getcdnfefinalidade(nfe::TpcnFinalidadeNFe::fnDevolucao), 4);
  std::string presenca = "1";
  Z::getcdindpres(nfe::TpcnPresencaComprador::pcOutros, presenca);
  EXPECT_EQ(presenca, "9");
  // An imported payment means is stored under the code it is issued from again.
  for (int codigo : {1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 90, 98, 99})
    EXPECT_EQ(Z::ObtertCodigoPag(Z::ObtertPag(codigo)), codigo) << codigo;
  EXPECT_EQ(Z::ObtertCodigoPag(nfe::TpcnFormaPagamento::fpPagamentoPosterior), 99);
  EXPECT_EQ(Z::ConverterTpfrete(nfe::TpcnModalidadeFrete::mfSemFrete), "9");
}

}  // namespace
}  // namespace orvane::einvoicetest
