// The repairs of stored goods receipts against a database copy, and the
// access-key comparison that collects its findings.
#include "core/text.h"
#include "dfe/nfe/component.h"
#include "dfe/nfe/notafiscal.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "receipts/entries/model/entrada.h"
#include "tests/receipts/entries/fixture.h"
#include "tests/support/testsession.h"

namespace orvane::receiptstest {
namespace {

using persistence::TGetSQL;
using receipts::TModelEntrada;

class ModelEntradaTest : public CompraTest {
 protected:
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  testkit::TestSession s{"model_entrada"};
};

TEST_F(ModelEntradaTest, ReturnedQuantitiesComeFromTheInvoicesThatReturnedThem) {
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtsaida) values (1, 5, '88', '2026-03-10')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdcfop, qtitem) values (1, 51, 5, 1201, 5)");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdcfop, qtitem) values (1, 52, 5, 1102, 4)");
  for (auto [cd, qt] : {std::pair{1, 3.0}, {2, 2.0}})
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cditentrada, qtitem) values (1, :c, :c, 51, :q)",
         {{"c", cd}, {"q", qt}});
  EXPECT_FALSE(TModelEntrada::AjustarQtSaida(6));
  // A period without its first date is refused before anything is read.
  EXPECT_EQ(recusa([] { TModelEntrada::AjustarControleRetorno(core::Date::fromCivil(2026, 3, 31), {}); }),
            "Data inicial é um campo obrigatório.");
  ASSERT_TRUE(TModelEntrada::AjustarControleRetorno(core::Date::fromCivil(2026, 3, 31),
                                                    core::Date::fromCivil(2026, 3, 1)));
  EXPECT_EQ(TGetSQL::getDouble("select qtsaida from itentrada where cditentrada=51"), 5);
  EXPECT_EQ(TGetSQL::getDouble("select qtsaida from itentrada where cditentrada=52"), 0);
  EXPECT_EQ(TGetSQL::getStr("select boretorno from entrada where cdentrada=5"), "S");
  // One unit less returned: the entry is no longer returned in full.
  exec("update itsaida set qtitem=1 where cditsaida=2");
  ASSERT_TRUE(TModelEntrada::AjustarQtSaida(5));
  EXPECT_EQ(TGetSQL::getStr("select boretorno from entrada where cdentrada=5"), "N");
}

// The period's NF-e whose items no longer add up to the header discount or
// other expenses get them spread again; another model is left as it is.
TEST_F(ModelEntradaTest, StoredSpreadsThatNoLongerAddUpAreMadeAgain) {
  for (auto [cd, modelo] : {std::pair{7, "55"}, {8, "57"}}) {
    exec("insert into entrada (cdempresa, cdentrada, nudocfiscalicms, dtsaida, vlproduto, vldesconto, vloutdespesa, "
         "booutdespesaitem) values (1, :c, :m, '2026-04-10', 300, 10, 0.30, 'N')",
         {{"c", cd}, {"m", std::string(modelo)}});
    for (int i = 0; i < 3; ++i)
      exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdcfop, qtitem, vlunitario, vltotal) values "
           "(1, :i, :c, 1102, 1, 100, 100)",
           {{"i", cd * 10 + i}, {"c", cd}});
  }
  EXPECT_EQ(recusa([] { TModelEntrada::AjustarDesconto({}, core::Date::fromCivil(2026, 4, 1)); }),
            "Data final é um campo obrigatório.");
  ASSERT_TRUE(TModelEntrada::AjustarDesconto(core::Date::fromCivil(2026, 4, 30), core::Date::fromCivil(2026, 4, 1)));
  const std::string q = "select list(vldesconto || '/' || vloutdespesa, ' ') from (select vldesconto, vloutdespesa "
                        "from itentrada where cdentrada=:c order by cditentrada)";
  EXPECT_EQ(TGetSQL::getStr(q, {{"c", 7}}), "3.3300/0.1000 3.3300/0.1000 3.3400/0.1000");
  EXPECT_EQ(TGetSQL::getStr("select booutdespesaitem from entrada where cdentrada=7"), "S");
  EXPECT_EQ(TGetSQL::getDouble("select count(*) from itentrada where cdentrada=8 and (coalesce(vldesconto, 0)<>0 or "
                               "coalesce(vloutdespesa, 0)<>0)"),
            0);
  EXPECT_EQ(TGetSQL::getStr("select booutdespesaitem from entrada where cdentrada=8"), "N");
}

// PIS and COFINS of the period's entries with ICMS follow the company's
// current base rule; an entry without ICMS is left as it is.
TEST_F(ModelEntradaTest, PisAndCofinsAreRecalculatedWithTheCompanysBaseRule) {
  empresa.bobasesemicmsentrada = "S";
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, bopis, bocofins) values (1, 3, 'C', 'S', 'S')");
  for (auto [cd, icms] : {std::pair{7, 18}, {8, 0}}) {
    exec("insert into entrada (cdempresa, cdentrada, cdtpentrada, dtsaida, vlicms, vlpis) values (1, :c, 3, "
         "'2026-04-10', :i, 9)",
         {{"c", cd}, {"i", icms}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, vltotal, vlicms, alpis, alcofins, vlpis) values "
         "(1, :c, :c, 100, :i, 1.65, 7.6, 9)",
         {{"c", cd}, {"i", icms}});
  }
  ASSERT_TRUE(receipts::TRecalculoEntradaBasePISCOFINS::Calcular(core::Date::fromCivil(2026, 4, 30),
                                                                  core::Date::fromCivil(2026, 4, 1)));
  EXPECT_EQ(TGetSQL::getStr("select vlbasepis || ' ' || vlpis || ' ' || vlcofins from itentrada where cditentrada=7"),
            "82.0000 1.3500 6.2300");
  EXPECT_EQ(TGetSQL::getStr("select vlbasepis || ' ' || vlpis || ' ' || vlcofins from entrada where cdentrada=7"),
            "82.0000 1.3500 6.2300");
  EXPECT_EQ(TGetSQL::getDouble("select vlpis from entrada where cdentrada=8"), 9);
}

TEST_F(ModelEntradaTest, TheKeyComparisonAddsOneLinePerPartThatDiffers) {
  TEntrada e;
  e.nuchavenfe = "35260311222333000181550010000007751000000010";
  e.dtemissao = core::Date::fromCivil(2026, 3, 2);
  e.nudocfiscalicms = "55";
  e.nuserie = "1";
  e.nuentrada = "775";
  std::vector<std::string> erros;
  TModelEntrada::CheckChaveNFE(e, 35, "11.222.333/0001-81", erros);
  EXPECT_TRUE(erros.empty());
  e.nuserie = "2";
  e.nuentrada = "776";
  TModelEntrada::CheckChaveNFE(e, 35, "11.222.333/0001-81", erros);
  ASSERT_EQ(erros.size(), 2u);
  EXPECT_EQ(erros[0], "A chave " + e.nuchavenfe + " da nota de compra 776 não é uma chave válida. "
                      "A série da nota não confere.");
  EXPECT_EQ(erros[1], "A chave " + e.nuchavenfe + " da nota de compra 776 não é uma chave válida. "
                      "O número da nota (000000776) não confere.");
  // A document under a special regime is not checked against the CNPJ.
  erros.clear();
  e.nuserie = "1";
  e.nuentrada = "775";
  e.nustdocumento = "08";
  TModelEntrada::CheckChaveNFE(e, 35, "99.999.999/0001-99", erros);
  EXPECT_TRUE(erros.empty());
}

// A supplier's NF-e against the company and the stored entries; a stored
// entry of the same number, series, model and partner is a duplicate.
TEST_F(ModelEntradaTest, ASuppliersDocumentIsFoundAmongTheStoredEntries) {
  dfe::nfe::TZAZiNFe nfe;
  dfe::nfe::TNFe& n = nfe.NotasFiscais.Add().NFe();
  n.Emit.CNPJCPF = "11222333000181";
  n.Emit.xNome = "ACME";
  n.Dest.CNPJCPF = "12345678000195";
  n.Ide.nNF = 775;
  n.Ide.dEmi = core::DateTime::fromCivil(2026, 3, 2, 10, 30);
  EXPECT_TRUE(TModelEntrada::nfeDaDmpresa(nfe));
  EXPECT_EQ(recusa([&] { TModelEntrada::nfeCodigoInterno(nfe); }),
            "Fornecedor ACME do CNPJ 11.222.333/0001-81 não está cadastrado.\rCadastre o fornecedor antes de "
            "continuar.");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, nucnpj) values (1, 7, 'ACME', "
       "'11.222.333/0001-81')");
  TEntrada e;
  e.tpentrada.tpforncliente = "F";
  EXPECT_FALSE(TModelEntrada::nfeExiste(e, nfe));
  EXPECT_EQ(TModelEntrada::nfeCodigoInterno(nfe), "");
  exec("insert into entrada (cdempresa, cdentrada, cdfornecedor, nuentrada, nuserie, nudocfiscalicms, dtemissao) "
       "values (1, 30, 7, '775', '1', '55', '2026-03-02')");
  EXPECT_TRUE(TModelEntrada::nfeExiste(e, nfe));
  EXPECT_EQ(TModelEntrada::nfeCodigoInterno(nfe), "30");
  n.Dest.CNPJCPF = "99999999000199";
  EXPECT_FALSE(TModelEntrada::nfeDaDmpresa(nfe));

  TEntrada nova;
  nova.nuentrada = "775";
  nova.nuserie = "1";
  nova.nudocfiscalicms = "55";
  EXPECT_FALSE(TModelEntrada::existeNotaFiscal(nova)) << "no partner";
  nova.cdfornecedor = 7;
  EXPECT_TRUE(TModelEntrada::existeNotaFiscal(nova));
  nova.cdentrada = 30;
  EXPECT_FALSE(TModelEntrada::existeNotaFiscal(nova)) << "the entry itself";

  // The number is kept as typed: zeros on its left still name the same document,
  // for the duplicate test and for the lookups of the supplier's NF-e.
  nova.cdentrada = 0;
  const struct {
    const char* guardado;
    const char* digitado;
    bool mesmo;
  } numeros[] = {{"775", "0775", true}, {"0775", "775", true}, {"00775", " 0775", true},
                 {"775", "7750", false}, {"0775", "77", false}};
  for (const auto& c : numeros) {
    exec(std::string("update entrada set nuentrada='") + c.guardado + "' where cdentrada=30");
    nova.nuentrada = c.digitado;
    EXPECT_EQ(TModelEntrada::existeNotaFiscal(nova), c.mesmo) << c.guardado << " / " << c.digitado;
  }
  // So is the series: "001" typed is the series "1" of the stored document.
  nova.nuentrada = "775";
  const struct {
    const char* guardada;
    const char* digitada;
    bool mesma;
  } series[] = {{"1", "001", true}, {"001", "1", true}, {"0", "", true}, {"1", "10", false}, {"U", "U", true}};
  for (const auto& c : series) {
    exec(std::string("update entrada set nuentrada='775', nuserie='") + c.guardada + "' where cdentrada=30");
    nova.nuserie = c.digitada;
    EXPECT_EQ(TModelEntrada::existeNotaFiscal(nova), c.mesma) << c.guardada << " / " << c.digitada;
  }
  exec("update entrada set nuserie='1' where cdentrada=30");
  nova.nuserie = "1";
  exec("update entrada set nuentrada='000775' where cdentrada=30");
  EXPECT_TRUE(TModelEntrada::nfeExiste(e, nfe));
  EXPECT_EQ(TModelEntrada::nfeCodigoInterno(nfe), "30");
}

// The volume species of the stored XML of the period's entries; a stored
// text that is no document changes nothing.
TEST_F(ModelEntradaTest, TheVolumeSpeciesComesFromTheStoredXml) {
  dfe::nfe::TZAZiNFe nfe;
  dfe::nfe::NotaFiscal& nota = nfe.NotasFiscais.Add();
  dfe::nfe::TNFe& n = nota.NFe();
  n.Ide.nNF = 5;
  n.Ide.dEmi = core::DateTime::fromCivil(2026, 5, 3, 9, 0);
  n.Emit.CNPJCPF = "11222333000181";
  n.Transp.Vol.Add().esp = "CAIXA";
  const std::string xml = nota.GerarXML();
  // A first volume without species does not hide the next one's.
  n.Transp.Vol.Clear();
  n.Transp.Vol.Add();
  n.Transp.Vol.Add().esp = "FARDO";
  const std::string segundo = nota.GerarXML();
  for (auto [cd, texto] :
       {std::pair<int, std::string>{50, xml}, {51, "<nada/>"}, {52, segundo}}) {
    exec("insert into entrada (cdempresa, cdentrada, dtemissao, dsespecie) values (1, :c, '2026-05-03', 'X')",
         {{"c", cd}});
    exec("insert into entradaxml (cdempresa, cdentrada, dsxml) values (1, :c, :x)", {{"c", cd}, {"x", texto}});
  }
  ASSERT_TRUE(TModelEntrada::AjustarDsEspecia(core::Date::fromCivil(2026, 5, 31), core::Date::fromCivil(2026, 5, 1)));
  EXPECT_EQ(TGetSQL::getStr("select list(cdentrada || ':' || dsespecie, ' ') from (select * from entrada order by "
                            "cdentrada)"),
            "50:CAIXA 51:X 52:FARDO");

  // A species longer than its column is a damaged stored text: the run is
  // refused naming the entry, and no species is written, the good ones included.
  const std::string longo = core::replaceAll(segundo, "<esp>FARDO</esp>", "<esp>" + std::string(61, 'E') + "</esp>");
  ASSERT_NE(longo, segundo);
  exec("update entradaxml set dsxml=:x where cdentrada=52", {{"x", longo}});
  exec("update entrada set dsespecie='X'");
  std::string recusa;
  try {
    TModelEntrada::AjustarDsEspecia(core::Date::fromCivil(2026, 5, 31), core::Date::fromCivil(2026, 5, 1));
  } catch (const core::ValidationError& e) {
    recusa = e.what();
  }
  EXPECT_EQ(recusa, "A espécie do volume no XML da compra 52 passa de 60 caracteres.\rNenhuma espécie foi alterada.");
  EXPECT_EQ(TGetSQL::getStr("select list(dsespecie, ' ') from entrada"), "X X X");
}

// The tax-situation review tells, for the period's items, the recovered tax
// whose situation the rules would change, and the codes the rules leave
// open; nothing is written.
TEST_F(ModelEntradaTest, TheTaxSituationReviewShowsWhatTheRulesWouldChange) {
  exec("insert into produto (cdempresa, cdproduto, nmproduto, nusticms) values (1, 500, 'PARAFUSO', '20')");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtsaida) values (1, 60, '61', '2026-06-10')");
  exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, nusticms, borecuperaicms) "
       "values (1, 601, 60, 500, 1102, '00', 'S')");
  const std::vector<std::string> linhas =
      TModelEntrada::setst(core::Date::fromCivil(2026, 6, 30), core::Date::fromCivil(2026, 6, 1));
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0], "Nota Fiscal: 61 - CFOP 1102 - icms atual 00 - icms novo  20 - Produto: 500 - PARAFUSO");
  EXPECT_EQ(linhas[1], "nusticms=20 - nustipi= - nustpis= - nustcofins= - Nota Fiscal: 61 - Produto: 500");
  ASSERT_FALSE(s.person.shownTexts().empty());
  EXPECT_NE(s.person.shownTexts().back().find("icms novo  20"), std::string::npos);
  EXPECT_EQ(TGetSQL::getStr("select nusticms from itentrada where cditentrada=601"), "00");
}

// The downloaded key of an NF-e is marked as entered and linked to its entry;
// the entry turned into a CT-e releases it.
TEST_F(ModelEntradaTest, TheDownloadedKeyFollowsTheEntry) {
  const std::string chave = "35260311222333000181550010000007751000000010";
  exec("insert into chavedfe (cdempresa, cdchavedfe, nuchavenfe, bolancado) values (1, 1, :k, 'N')", {{"k", chave}});
  TEntrada e;
  e.cdempresa = 1;
  e.cdentrada = 40;
  e.nudocfiscalicms = "55";
  e.nuchavenfe = chave;
  auto linha = [] { return TGetSQL::getStr("select coalesce(cdentrada, 0) || bolancado from chavedfe"); };
  TModelEntrada::AtualizarChaveDFE(e);
  EXPECT_EQ(linha(), "40S");
  e.nudocfiscalicms = "57";
  TModelEntrada::AtualizarChaveDFE(e);
  EXPECT_EQ(linha(), "0N");
}

}  // namespace
}  // namespace orvane::receiptstest
