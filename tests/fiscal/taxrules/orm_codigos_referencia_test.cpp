// The fiscal code rows every new database gets: the situation codes are the
// ones the electronic documents accept, and the rate lists hold the rates the
// other rules name.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "dfe/common/conversions.h"
#include "fiscal/taxrules/orm/aliquotas.h"
#include "fiscal/taxrules/orm/cstibscbs.h"
#include "fiscal/taxrules/orm/docfiscalicms.h"
#include "fiscal/taxrules/orm/sticms.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testsession.h"

namespace {

namespace dfe = orvane::dfe;
using namespace orvane::fiscal;
using orvane::persistence::TGetSQL;

// Holds the code tables of a new database against two measures: the conversions the electronic
// documents use, and full lists written out here. The tests load each table through its list
// class, so the lookups by code are tested along with the rows. The first three tests check what
// other code relies on, and the later ones compare whole tables, so a deliberate change to a row
// has to be made here too. All tests share one session and only read from it.
class ReferenciaTest : public ::testing::Test {
 protected:
  // One session for the whole suite saves building a database for each test. A test that writes
  // would change what the others see.
  static void SetUpTestSuite() { s = new orvane::testkit::TestSession("fiscal_referencia"); }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  static orvane::testkit::TestSession* s;
};
orvane::testkit::TestSession* ReferenciaTest::s = nullptr;

TEST_F(ReferenciaTest, IcmsSituationsAreDocumentCstsAndCsosns) {
  TsticmsList l;
  ASSERT_TRUE(l.Ler("", "", false));
  int csts = 0, csosns = 0;
  for (const auto& r : l) {
    SCOPED_TRACE(r->nusticms);
    EXPECT_FALSE(r->nmsticms.empty());
    // The length alone tells the two kinds of code apart, and the branch below insists on exactly
    // three characters, so a code of another length fails.
    if (r->nusticms.size() == 2) {
      ++csts;
      dfe::TCSTIcms v{};
      // An unknown CST is reported by an exception, an unknown CSOSN through the ok flag below,
      // hence the two forms of check.
      ASSERT_NO_THROW(v = dfe::StrToCSTICMS(r->nusticms));
      // The way back matters as well: a code that is read but written differently would change
      // between the table and the document.
      EXPECT_EQ(dfe::CSTICMSToStr(v), r->nusticms) << "a code the documents write";
    } else {
      ASSERT_EQ(r->nusticms.size(), 3u) << "a CST has two characters, a CSOSN three";
      ++csosns;
      bool ok = false;
      dfe::TCSOSNIcms v = dfe::StrToCSOSNIcms(ok, r->nusticms);
      EXPECT_TRUE(ok);
      // The empty value is also one of the type's values, so ok alone would not show that a real
      // code was found.
      EXPECT_NE(v, dfe::TCSOSNIcms::csosnVazio);
      EXPECT_NE(r->boentrada, "S") << "entries take the normal regime's codes";
    }
  }
  // Together the 25 rows that the session test expects after login.
  EXPECT_EQ(csts, 15);
  EXPECT_EQ(csosns, 10);
  // The codes the tax-rule engine relies on.
  EXPECT_TRUE(l.boicmssubtrib("10"));
  EXPECT_TRUE(l.boicmssubtrib("60"));
  EXPECT_TRUE(l.boicmssubtrib("500"));
  EXPECT_FALSE(l.boicmssubtrib("00"));
  EXPECT_TRUE(l.boaliquota("00"));
  EXPECT_TRUE(l.boredicms("20"));
  // The seven are 00, 20, 40, 41, 51, 60 and 90, those with S as the second flag in the full table
  // below.
  EXPECT_EQ(TGetSQL::getInt("select count(*) from sticms where bocte = 'S'"), 7) << "the CT-e ICMS groups' codes";
}

TEST_F(ReferenciaTest, IbsCbsSituationsAreExactlyTheDocumentCodes) {
  TcstibscbsList l;
  ASSERT_TRUE(l.Ler("", "", false));
  // Sets drop duplicates, so a code stored twice would not show here; the row count in the full
  // table test catches it.
  std::set<std::string> tabela, documentos;
  for (const auto& r : l) {
    SCOPED_TRACE(r->nucstibscbs);
    dfe::TCSTIBSCBS v{};
    ASSERT_NO_THROW(v = dfe::StrToCSTIBSCBS(r->nucstibscbs));
    EXPECT_NE(v, dfe::TCSTIBSCBS::cstNenhum);
    tabela.insert(r->nucstibscbs);
  }
  // Walks the enumeration by number, which needs the codes from cst000 to cst830 to follow each
  // other without gaps. A new code placed outside these two ends would not be compared.
  for (int i = static_cast<int>(dfe::TCSTIBSCBS::cst000); i <= static_cast<int>(dfe::TCSTIBSCBS::cst830); ++i)
    documentos.insert(dfe::CSTIBSCBSToStr(static_cast<dfe::TCSTIBSCBS>(i)));
  // Equality works both ways: it fails for a document code without a row and for a row without a
  // document code.
  EXPECT_EQ(tabela, documentos);
  // One code of each kind: 000 is calculated, 410 (immunity) is not.
  EXPECT_TRUE(l.bocalcular("000"));
  EXPECT_FALSE(l.bocalcular("410"));
  EXPECT_EQ(TGetSQL::getInt("select count(*) from cclasstrib"), 164);
}

TEST_F(ReferenciaTest, DocumentModelsAndRateLists) {
  TdocfiscalicmsList m;
  ASSERT_TRUE(m.Ler("", "", false));
  // The models that must be active.
  for (const char* model : {"55", "65", "57", "67", "62", "98"}) EXPECT_TRUE(m.boativar(model)) << model;
  EXPECT_EQ(m.nulimiteobservacao("55"), 5000);
  EXPECT_TRUE(m.bodestinatario("55"));
  // The consumer invoice 65 differs from 55 in two flags, recipient and entry, though both have
  // the same 5000 limit in the table below.
  EXPECT_FALSE(m.bodestinatario("65"));
  EXPECT_TRUE(m.bocte("57"));
  EXPECT_FALSE(m.bocte("55"));
  EXPECT_TRUE(m.boentrada("55"));
  EXPECT_FALSE(m.boentrada("65"));

  // An item at any rate the law gives is accepted, 0 (an item whose situation
  // takes none) included; a rate no law gives is refused.
  TsysalpisList pis;
  TsysalcofinsList cofins;
  ASSERT_TRUE(pis.Ler(""));
  ASSERT_TRUE(cofins.Ler(""));
  // Lookup in these sets is by exact double value, so a rate read with a rounding error, such as
  // 0.6501 for 0.65, counts as absent.
  std::set<double> alpis, alcofins;
  for (const auto& r : pis) alpis.insert(r->alpis);
  for (const auto& r : cofins) alcofins.insert(r->alcofins);
  // The pairs document which rates belong together, but each half is looked up in its own list.
  // PIS 2.1 therefore serves three rows, with COFINS 9.65, 10.65 and 9.9.
  const struct {
    double pis, cofins;
    const char* regime;
  } legais[] = {
      {0, 0, "zero rate, suspension, exemption"},
      {0.65, 3, "cumulative regime; Free Trade Zone sales to its own companies"},
      {0.65, 4, "banks and other financial institutions"},
      {1.65, 7.6, "non-cumulative regime; car parts sold to makers"},
      {1, 4.6, "Free Trade Zone goods of regional raw materials"},
      {1.3, 6, "Free Trade Zone goods sold outside it"},
      {2, 9.6, "machines and vehicles, maker or importer"},
      {2, 9.5, "tyres and inner tubes"},
      {2.1, 9.65, "imports"},
      {2.1, 10.65, "imports with the additional COFINS"},
      {2.1, 9.9, "medicines, single-phase"},
      {2.2, 10.3, "perfumes and toiletries, single-phase"},
      {2.3, 10.8, "car parts sold to trade"},
  };
  for (const auto& c : legais) {
    SCOPED_TRACE(c.regime);
    EXPECT_TRUE(alpis.count(c.pis)) << c.pis;
    EXPECT_TRUE(alcofins.count(c.cofins)) << c.cofins;
  }
  // Values in neither list, to show that the lists are not simply open to every number.
  for (double v : {0.5, 1.5, 7.0}) {
    EXPECT_FALSE(alpis.count(v)) << v;
    EXPECT_FALSE(alcofins.count(v)) << v;
  }

  // Every interstate rate of the state table is an ICMS rate of 2019.
  Talicms2019List icms;
  ASSERT_TRUE(icms.Ler("", "", false));
  // The state table has no list class in use here, so it is read directly, in a read-only
  // transaction that the statement is bound to.
  orvane::platform::db::Transaction tr(s->confire(), orvane::platform::db::Transaction::Mode::ReadOnly);
  orvane::platform::db::Statement st(tr, "select distinct alicms from uforigemdestino");
  st.execute();
  // Counts the rates read, because with an empty state table the loop would pass without checking
  // anything.
  int taxas = 0;
  while (st.fetch()) {
    ++taxas;
    // Consistir throws for a rate missing from the list, so getting through without an exception
    // is the whole check.
    EXPECT_NO_THROW(icms.Consistir(st.asDouble(0))) << st.asDouble(0);
  }
  tr.commit();
  EXPECT_GT(taxas, 0);
  // Asked for apart from the loop, so the 4 is required even if no row of the state table has it.
  EXPECT_NO_THROW(icms.Consistir(4)) << "imported goods between states";
}

// Every row of the code tables a new database gets, held whole: a row lost, a
// row added, a name or a flag changed shows here. The situation codes and the
// model names are the published tables' (CST and CSOSN of the ICMS, CST of the
// IBS/CBS with its group indicator, EFD table 4.1.1 plus the service invoice).
TEST_F(ReferenciaTest, EveryRowOfTheCodeTables) {
  // code, name, then the flags boentrada bocte boaliquota boicmssubtrib bocfopsubtrib boredicms
  // boicmsaproveitamento, one letter each
  const std::vector<std::array<std::string, 3>> icms = {
      {"00", "Tributada integralmente", "SSSNNNS"},
      {"02", "Tributação monofásica própria sobre combustíveis", "SNNNNNN"},
      {"10", "Tributada e com cobrança do ICMS por substituição tributária", "SNSSSNS"},
      {"15", "Tributação monofásica própria e com responsabilidade pela retenção sobre combustíveis", "SNNNNNN"},
      {"20", "Com redução de base de cálculo", "SSSNNSS"},
      {"30", "Isenta ou não tributada e com cobrança do ICMS por substituição tributária", "SNNSSNN"},
      {"40", "Isenta", "SSNNNNN"},
      {"41", "Não tributada", "SSNNNNN"},
      {"50", "Suspensão", "SNNNNNN"},
      {"51", "Diferimento", "SSNNNSN"},
      {"53", "Tributação monofásica sobre combustíveis com recolhimento diferido", "SNNNNNN"},
      {"60", "ICMS cobrado anteriormente por substituição tributária", "SSNSSNN"},
      {"61", "Tributação monofásica sobre combustíveis cobrada anteriormente", "SNNNNNN"},
      {"70", "Com redução de base de cálculo e cobrança do ICMS por substituição tributária", "SNSSSSS"},
      {"90", "Outras", "SSNNNSS"},
      {"101", "Tributada pelo Simples Nacional com permissão de crédito", "NNNNNNS"},
      {"102", "Tributada pelo Simples Nacional sem permissão de crédito", "NNNNNNN"},
      {"103", "Isenção do ICMS no Simples Nacional para faixa de receita bruta", "NNNNNNN"},
      {"201", "Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição tributária", "NNNSSNS"},
      {"202", "Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição tributária", "NNNSSNN"},
      {"203", "Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição tributária", "NNNSSNN"},
      {"300", "Imune", "NNNNNNN"},
      {"400", "Não tributada pelo Simples Nacional", "NNNNNNN"},
      {"500", "ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação", "NNNSSNN"},
      {"900", "Outros", "NNNNNSS"},
  };
  // Here the third field is one letter, whether the tax is calculated: S for 000, N for 400. The
  // codes must be the 18 that the session test counts.
  const std::vector<std::array<std::string, 3>> ibscbs = {
      {"000", "Tributação integral", "S"},
      {"010", "Tributação com alíquotas uniformes", "S"},
      {"011", "Tributação com alíquotas uniformes reduzidas", "S"},
      {"200", "Alíquota reduzida", "S"},
      {"220", "Alíquota fixa", "S"},
      {"221", "Alíquota fixa proporcional", "S"},
      {"222", "Redução de base de cálculo", "S"},
      {"400", "Isenção", "N"},
      {"410", "Imunidade e não incidência", "N"},
      {"510", "Diferimento", "S"},
      {"515", "Diferimento com redução de alíquota", "S"},
      {"550", "Suspensão", "S"},
      {"620", "Tributação monofásica", "N"},
      {"800", "Transferência de crédito", "N"},
      {"810", "Ajuste de IBS na ZFM", "N"},
      {"811", "Ajustes", "N"},
      {"820", "Tributação em documento específico", "N"},
      {"830", "Exclusão de base de cálculo", "S"},
  };
  // code, name, short name, limit, then boativar bodestinatario boentrada boservico bonuchavenfe bocte boct
  // bonuserie boc600
  const std::vector<std::array<std::string, 5>> modelos = {
      {"01", "Nota Fiscal", "", "0", "SSSNNNNNN"},
      {"1B", "Nota Fiscal Avulsa", "", "0", "SSSNNNNNN"},
      {"02", "Nota Fiscal de Venda a Consumidor", "", "0", "SNNNNNNNN"},
      {"2D", "Cupom Fiscal", "", "0", "SNNNNNNNN"},
      {"2E", "Cupom Fiscal Bilhete de Passagem", "", "0", "SNNNNNNNN"},
      {"04", "Nota Fiscal de Produtor", "", "0", "SSSNNNNNN"},
      {"06", "Nota Fiscal/Conta de Energia Elétrica", "", "0", "SSSNNNNNS"},
      {"07", "Nota Fiscal de Serviço de Transporte", "", "0", "SSSNNNSNN"},
      {"08", "Conhecimento de Transporte Rodoviário de Cargas", "", "0", "SSSNNNSNN"},
      {"8B", "Conhecimento de Transporte de Cargas Avulso", "", "0", "SSSNNNSNN"},
      {"09", "Conhecimento de Transporte Aquaviário de Cargas", "", "0", "SSSNNNSNN"},
      {"10", "Conhecimento Aéreo", "", "0", "SSSNNNSNN"},
      {"11", "Conhecimento de Transporte Ferroviário de Cargas", "", "0", "SSSNNNSNN"},
      {"13", "Bilhete de Passagem Rodoviário", "", "0", "SNNNNNNNN"},
      {"14", "Bilhete de Passagem Aquaviário", "", "0", "SNNNNNNNN"},
      {"15", "Bilhete de Passagem e Nota de Bagagem", "", "0", "SNNNNNNNN"},
      {"16", "Bilhete de Passagem Ferroviário", "", "0", "SNNNNNNNN"},
      {"18", "Resumo de Movimento Diário", "", "0", "SNNNNNNNN"},
      {"21", "Nota Fiscal de Serviço de Comunicação", "", "0", "SSSNNNNNN"},
      {"22", "Nota Fiscal de Serviço de Telecomunicação", "", "0", "SSSNNNNNN"},
      {"26", "Conhecimento de Transporte Multimodal de Cargas", "", "0", "SSSNNNSNN"},
      {"27", "Nota Fiscal De Transporte Ferroviário De Carga", "", "0", "SSSNNNSNN"},
      {"28", "Nota Fiscal/Conta de Fornecimento de Gás Canalizado", "", "0", "SSSNNNNNS"},
      {"29", "Nota Fiscal/Conta De Fornecimento D'água Canalizada", "", "0", "SSSNNNNNS"},
      {"55", "Nota Fiscal Eletrônica", "NF-e", "5000", "SSSNSNNSN"},
      {"57", "Conhecimento de Transporte Eletrônico – CT-e", "CT-e", "2000", "SSSNSSSSN"},
      {"59", "Cupom Fiscal Eletrônico – CF-e", "CF-e SAT", "0", "SNNNSNNNN"},
      {"60", "Cupom Fiscal Eletrônico CF-e-ECF", "CF-e-ECF", "0", "SNNNNNNNN"},
      {"62", "Nota Fiscal Fatura de Serviço de Comunicação Eletrônica - NFCom", "NFCom", "3000", "SSSNSNNSN"},
      {"63", "Bilhete de Passagem Eletrônico - BP-e", "BP-e", "0", "SNNNSNNSN"},
      {"65", "Nota Fiscal Eletrônica ao Consumidor Final – NFC-e", "NFC-e", "5000", "SNNNSNNSN"},
      {"66", "Nota Fiscal de Energia Elétrica Eletrônica - NF3e", "NF3e", "0", "SSSNSNNSN"},
      {"67", "Conhecimento de Transporte Eletrônico para Outros Serviços - CT-e OS", "CT-e OS", "2000", "SSSNSSSSN"},
      {"98", "Nota Fiscal de Serviço", "NFS-e", "0", "SSSSNNNNN"},
  };

  // Turns each yes/no answer into the letter of the tables above, so a row's flags compare as one
  // string and a failure shows all of them at once.
  auto letra = [](bool b) { return b ? 'S' : 'N'; };

  TsticmsList st;
  ASSERT_TRUE(st.Ler("", "", false));
  // The equal count and the search for each listed code work together: as the codes listed differ
  // from one another, no extra or repeated row can remain. The count is asserted first because the
  // loop alone would not notice an added row.
  ASSERT_EQ(st.Count(), static_cast<int>(icms.size()));
  for (const auto& e : icms) {
    SCOPED_TRACE(e[0]);
    const int i = st.indice(e[0]);
    // A negative index means the code was not found; the assertion ends the test before the index
    // is used on the list.
    ASSERT_GE(i, 0);
    EXPECT_EQ(st[i].nmsticms, e[1]);
    EXPECT_EQ(st[i].dsmensagemcte, "");
    // The braces build the string letter by letter, in the order given above the table. "00"
    // yields SSSNNNS: entry, CT-e, rate, no substitution, no substitution CFOP, no reduced base,
    // credit use. Swapping two calls would compare a flag with the wrong column.
    const std::string flags{letra(st.boentrada(e[0])),     letra(st[i].bocte == "S"),
                            letra(st.boaliquota(e[0])),    letra(st.boicmssubtrib(e[0])),
                            letra(st.bocfopsubtrib(e[0])), letra(st.boredicms(e[0])),
                            letra(st.boicmsaproveitamento(e[0]))};
    EXPECT_EQ(flags, e[2]);
    // Expected for two-character codes and refused for three-character ones: true for "60", false
    // for "500".
    EXPECT_EQ(st.debitocredito(e[0]), e[0].size() == 2);
  }

  TcstibscbsList ib;
  ASSERT_TRUE(ib.Ler("", "", false));
  ASSERT_EQ(ib.Count(), static_cast<int>(ibscbs.size()));
  for (const auto& e : ibscbs) {
    SCOPED_TRACE(e[0]);
    const int i = ib.indice(e[0]);
    ASSERT_GE(i, 0);
    EXPECT_EQ(ib[i].nmcstibscbs, e[1]);
    // The one-letter string lets the flag be compared with the table's text.
    EXPECT_EQ(std::string(1, letra(ib.bocalcular(e[0]))), e[2]);
  }

  TdocfiscalicmsList m;
  ASSERT_TRUE(m.Ler("", "", false));
  ASSERT_EQ(m.Count(), static_cast<int>(modelos.size()));
  for (const auto& e : modelos) {
    SCOPED_TRACE(e[0]);
    const int i = m.indice(e[0]);
    ASSERT_GE(i, 0);
    EXPECT_EQ(m.Nome(e[0]), e[1]);
    EXPECT_EQ(m[i].dsmodelo, e[2]);
    // The limit is a number in the list and text in the table above, so it is converted before the
    // comparison; models without a limit have "0".
    EXPECT_EQ(std::to_string(m.nulimiteobservacao(e[0])), e[3]);
    // Nine letters in the order given above the table. Model 55 yields SSSNSNNSN. The two
    // transport flags are distinct: 57 has both bocte and boct, while the paper model 08 has only
    // boct. The service and boc600 flags are read from the row itself, the others through a lookup
    // by code.
    const std::string flags{letra(m.boativar(e[0])),     letra(m.bodestinatario(e[0])), letra(m.boentrada(e[0])),
                            letra(m[i].boservico == "S"), letra(m.bonuchavenfe(e[0])),   letra(m.bocte(e[0])),
                            letra(m.boct(e[0])),         letra(m.bonuserie(e[0])),      letra(m[i].boc600 == "S")};
    EXPECT_EQ(flags, e[4]);
  }

  // The rate lists, every rate once.
  auto taxas = [](const auto& lista, auto campo) {
    // A multiset keeps repeats, so a rate stored twice fails here where a set would hide it. It
    // also sorts, so the order of the rows does not matter.
    std::multiset<double> v;
    // campo is a pointer to member, which lets one function read alpis, alcofins or alicms from
    // the three record types.
    for (const auto& r : lista) v.insert((*r).*campo);
    return v;
  };
  TsysalpisList pis;
  TsysalcofinsList cofins;
  Talicms2019List icms2019;
  ASSERT_TRUE(pis.Ler(""));
  ASSERT_TRUE(cofins.Ler(""));
  ASSERT_TRUE(icms2019.Ler("", "", false));
  // These are the nine values from the PIS column of the pairs test, with nothing added.
  EXPECT_EQ(taxas(pis, &TSysAlpis::alpis), (std::multiset<double>{0, 0.65, 1, 1.3, 1.65, 2, 2.1, 2.2, 2.3}));
  EXPECT_EQ(taxas(cofins, &TSysAlCofins::alcofins),
            (std::multiset<double>{0, 3, 4, 4.6, 6, 7.6, 9.5, 9.6, 9.65, 9.9, 10.3, 10.65, 10.8}));
  // Includes the 4 for imported goods that the earlier test asks for by itself.
  EXPECT_EQ(taxas(icms2019, &TAlicms2019::alicms),
            (std::multiset<double>{4, 7, 12, 17, 17.5, 18, 20, 25, 27, 30}));
}

// The asset register's kind, origin and use of a fixed asset choose from the
// codes of the EFD-Contribuições layout (registers F120 and F130), every one.
TEST_F(ReferenciaTest, FixedAssetCodesAreTheContributionsFileCodes) {
  // The code and name columns are the table name with cd or nm in front, so one entry is enough to
  // build both queries. A table with other column names would not fit this loop.
  const struct {
    const char* tabela;
    const char* codigos;
  } listas[] = {{"piscofinsbemativo", "01,02,03,04,05,06,99"},
                {"piscofinsbemorigem", "0,1"},
                {"piscofinsbemutilizacao", "1,2,3,9"}};
  for (const auto& l : listas) {
    const std::string t = l.tabela;
    // The codes are sorted in the inner select so that the joined text comes out in a fixed order.
    // They are compared as text, which keeps the leading zero of "01" and shows a missing, extra
    // or repeated code at once.
    EXPECT_EQ(TGetSQL::getStr("select list(cd" + t + ", ',') from (select cd" + t + " from " + t + " order by cd" + t +
                              ")"),
              l.codigos)
        << t;
    // coalesce makes a null name count as an empty one; a plain comparison with '' would pass over
    // the nulls.
    EXPECT_EQ(TGetSQL::getInt("select count(*) from " + t + " where coalesce(nm" + t + ", '')=''"), 0) << t;
  }
  // The loop only asks that names are filled in; this holds one of them to its exact wording, so
  // that code 3 keeps its meaning.
  EXPECT_EQ(TGetSQL::getStr("select nmpiscofinsbemutilizacao from piscofinsbemutilizacao where "
                            "cdpiscofinsbemutilizacao=3"),
            "Locação a Terceiros");
}

}  // namespace
