// The CT-e record against a database copy: its detail lists saved and read
// back, the taker, the code conversions and checks, the receivables of its
// payment terms, the interstate share, and cancelling or denying it.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "tests/support/testsession.h"
#include "transport/cte/orm/cte.h"
#include "transport/cte/orm/tpcte.h"

namespace orvane::transporttest {
namespace {

using core::Currency;
using core::Date;
using persistence::TGetSQL;
using transport::TCte;

// Lends the CT-e code a company, the states and the CFOP list through sessaoCte(), and gives the
// tests short ways to write and count rows.
class CteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ufs.LerTudo();
    empresa.cdempresa = 1;
    empresa.cduf = 35;
    transport::SessaoCte& sc = transport::sessaoCte();
    // The session keeps plain pointers to members of this fixture, so a test can change empresa
    // directly and the CT-e code sees it at once.
    sc.empresa = &empresa;
    sc.uf = &ufs;
    sc.cfop = &cfops;
  }
  // The pointers are cleared because the members they point to die with the fixture; otherwise the
  // next user of sessaoCte() would follow them into freed memory.
  void TearDown() override { transport::sessaoCte() = {}; }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  std::int64_t num(const std::string& sql) { return TGetSQL::getInt(sql); }
  std::string texto(const std::string& sql) { return TGetSQL::getStr(sql); }
  // In cdindiedest, 1 marks a contributor and 9 someone who is not one, which decides in the
  // interstate test whether there is a share at all.
  void cliente(std::int64_t cd, int cduf, int cdindiedest, int cdrmatividade = 0) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdindiedest, cdrmatividade) "
         "values (1, :c, :n, 'J', :u, :i, :r)",
         {{"c", cd}, {"n", "CLIENTE " + std::to_string(cd)}, {"u", cduf}, {"i", cdindiedest}, {"r", cdrmatividade}});
  }
  // A stored CT-e 10, number 1234, with a row in every detail table.
  void cteCompleto(TCte& c) {
    c.cdcte = 10;
    c.nucte = 1234;
    c.cdserie = 1;
    c.nudocfiscalicms = "57";
    c.nustdocumento = "00";
    c.dtemissao = Date::fromCivil(2024, 3, 5);
    c.vlreceber = Currency::fromUnits(1000);
    c.vlservico = Currency::fromUnits(1000);
    c.cdproduto = 4;
    c.dsobservacao = "OBS";
    c.Insert();
    // New() appends an item to the list in memory and returns a pointer to it; writing the row is
    // left to Insert(). DocumentChecks relies on the first half alone.
    auto* nfe = c.cteinfdocnfe.New();
    nfe->cdcteinfdocnfe = 1;
    nfe->cdcte = 10;
    nfe->nunota = "10";
    nfe->Insert();
    auto* nota = c.cteinfdocnota.New();
    nota->cdcteinfdocnota = 1;
    nota->cdcte = 10;
    nota->nunota = "11";
    nota->Insert();
    auto* outro = c.cteinfdocoutro.New();
    outro->cdcteinfdocoutro = 1;
    outro->cdcte = 10;
    outro->Insert();
    auto* q = c.cteqtdcarga.New();
    q->cdcteqtdcarga = 1;
    q->cdcte = 10;
    q->qtitem = 2.5;
    q->Insert();
    auto* v = c.CTEVlPrestacao.New();
    v->cdctevlprestacao = 1;
    v->cdcte = 10;
    v->vlprestacao = Currency::fromUnits(50);
    v->Insert();
    auto* seg = c.CTEInformacaoSeguro.New();
    seg->cdcteinformacaoseguro = 1;
    seg->cdcte = 10;
    seg->cdtpcteresponsavelseguro = "0";
    seg->Insert();
    auto* t = c.ctetransportadora.New();
    t->cdcte = 10;
    t->cdtransportadora = 3;
    t->cdproprietario = 3;
    t->vlfrete = Currency::fromUnits(300);
    t->Insert();
    auto* da = c.CTEDocumentoAnterior.New();
    da->cdctedocumentoanterior = 1;
    da->cdcte = 10;
    da->Insert();
    // This list belongs to the previous document, not to the CT-e: its rows are tied by
    // cdctedocumentoanterior, so reading them back takes one more level.
    auto* it = da->itctedocumentoanterior.New();
    it->cditctedocumentoanterior = 1;
    it->cdctedocumentoanterior = 1;
    it->nudocumento = 77;
    it->Insert();
    // Written by SQL, past c.duplicata, so the list in memory stays empty until a test reads it
    // with Ler.
    exec("insert into duplicata (cdempresa, cdduplicata, cdcte, nuduplicata, vlduplicata) values (1, 900, 10, "
         "'1234', 1000)");
  }
  // Counts the rows of the whole company, not of one CT-e, so a copied CT-e raises the result as
  // well.
  int linhas(const char* tabela) {
    return static_cast<int>(num(std::string("select count(*) from ") + tabela + " where cdempresa=1"));
  }

  testkit::TestSession s{"transport_cte"};
  masterdata::TEmpresa empresa;
  masterdata::TufList ufs;
  masterdata::TcfopList cfops;
};

TEST_F(CteTest, SavedFromCodeReloadsEveryDetailList) {
  TCte c;
  cteCompleto(c);
  TCte lido;
  ASSERT_TRUE(lido.Select(10));
  EXPECT_EQ(lido.nucte, 1234);
  EXPECT_EQ(lido.dsobservacao, "OBS");
  lido.LerTudo(10);
  EXPECT_EQ(lido.cteinfdocnfe.Count(), 1);
  EXPECT_EQ(lido.cteinfdocnota.Count(), 1);
  EXPECT_EQ(lido.cteinfdocoutro.Count(), 1);
  EXPECT_EQ(lido.cteqtdcarga.Count(), 1);
  EXPECT_DOUBLE_EQ(lido.cteqtdcarga[0].qtitem, 2.5);
  EXPECT_EQ(lido.CTEVlPrestacao.Count(), 1);
  EXPECT_EQ(lido.CTEInformacaoSeguro.Count(), 1);
  EXPECT_EQ(lido.ctetransportadora.Count(), 1);
  // Asserted rather than expected, since the next lines index the list and must not run on an
  // empty one.
  ASSERT_EQ(lido.CTEDocumentoAnterior.Count(), 1);
  ASSERT_EQ(lido.CTEDocumentoAnterior[0].itctedocumentoanterior.Count(), 1);
  EXPECT_EQ(lido.CTEDocumentoAnterior[0].itctedocumentoanterior[0].nudocumento, 77);
  EXPECT_EQ(lido.cteinfdocnfe.NotaFiscal(), "Nota 10");
  {
    transport::TcteinfdocnotaList notas;
    EXPECT_EQ(notas.NotaFiscal(), "");
    for (const char* n : {"10", "11"}) notas.New()->nunota = n;
    EXPECT_EQ(notas.NotaFiscal(), "Nota 10,11");
  }

  // The copy puts every row under the new CT-e with new keys.
  TCte copia;
  copia.cdcte = 11;
  // CopiarDetalhe gathers its statements here and they take effect when Executar runs them inside
  // the transaction below. The new cdcte has to be set before the copy, because the rows take it
  // from there.
  persistence::TCmdSQLList sql;
  copia.CopiarDetalhe(lido, sql);
  {
    platform::db::Transaction tr(persistence::session().confire());
    sql.Executar(tr);
    tr.commit();
  }
  TCte relido;
  // The header of CT-e 11 was not inserted by this test; the details are found by the key alone.
  relido.LerTudo(11);
  EXPECT_EQ(relido.cteinfdocnfe.Count(), 1);
  EXPECT_NE(relido.cteinfdocnfe[0].cdcteinfdocnfe, 1);
  ASSERT_EQ(relido.CTEDocumentoAnterior.Count(), 1);
  EXPECT_EQ(relido.CTEDocumentoAnterior[0].itctedocumentoanterior.Count(), 1);
  EXPECT_EQ(relido.ctetransportadora.Count(), 1);
  // One row of the original and one of the copy: the copy took nothing away from CT-e 10.
  EXPECT_EQ(linhas("itctedocumentoanterior"), 2);
}

TEST_F(CteTest, TakerResolvesByItsType) {
  TCte c;
  c.cdremetente = 1;
  c.cdexpedidor = 2;
  c.cdrecebedor = 3;
  c.cddestinatario = 4;
  c.cdtomador = 5;
  // The parties' keys equal the type numbers, so the result itself tells which party was picked:
  // type 2 must give 2, the cdexpedidor.
  for (int t = 1; t <= 5; ++t) {
    c.cdctetptomador = t;
    EXPECT_EQ(c.get_cdcliente(), t) << t;
  }
  // A type outside 1-5 falls back to cdtomador, which holds 5.
  c.cdctetptomador = 7;
  EXPECT_EQ(c.get_cdcliente(), 5);

  cliente(4, 31, 1);
  cliente(5, 33, 9);
  c.cdremetente = c.cdexpedidor = c.cdrecebedor = 0;
  // Loads the customers of the parties, and has to come before DeterminarTomador, which picks the
  // taker from them. The three parties without a customer row were set to 0 just above.
  c.AtualizarCliente();
  c.cdctetptomador = 5;
  c.DeterminarTomador();
  EXPECT_EQ(c.tomadorC.cdcliente, 5);
  c.cdctetptomador = 7;  // outside 1-5: the taker stays
  c.DeterminarTomador();
  EXPECT_EQ(c.tomadorC.cdcliente, 5);
  c.cdctetptomador = 4;
  c.DeterminarTomador();
  // State 31 belongs to customer 4; 33 would mean that customer 5 had been left in place.
  EXPECT_EQ(c.tomadorC.cduf, 31);
}

TEST_F(CteTest, CodeConversions) {
  EXPECT_EQ(TCte::getUnidmed("TON"), TCte::getUnidmed("TN"));
  EXPECT_EQ(TCte::getUnidmed("LT"), 4);
  // Zero is a real code here, that of M3, so it cannot stand for "not found"; an unknown unit
  // throws instead.
  EXPECT_EQ(TCte::getUnidmed("M3"), 0);
  try {
    TCte::getUnidmed("L");
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Código de Unidade L não identificado.");
  }
  EXPECT_EQ(TCte::getCTErespseg("3"), 3);
  // Unlike the units, an unknown code is not refused here: "9" comes back as 5.
  EXPECT_EQ(TCte::getCTErespseg("9"), 5);
  EXPECT_EQ(TCte::gettpcarroceria("05"), 5);
  EXPECT_THROW(TCte::gettpcarroceria("06"), core::ValidationError);
}

// The form offers deletion only for these, and the database refuses the others by any
// road: a statement of a repair or an import cannot remove what the authority keeps.
TEST_F(CteTest, OnlyUnsentAndEmptyStatusAreDeletable) {
  for (const char* st : {"98", ""}) EXPECT_TRUE(TCte::PodeExcluir(st)) << st;
  for (const char* st : {"99", "00", "02", "04", "05"}) EXPECT_FALSE(TCte::PodeExcluir(st)) << st;
  std::int64_t cd = 900;
  for (const char* st : {"98", "", "99", "96", "97", "00", "02", "04", "05"}) {
    SCOPED_TRACE(st);
    ++cd;
    // An empty status is bound as an empty core::Value instead of an empty string.
    exec("insert into cte (cdempresa, cdcte, nucte, nustdocumento) values (1, :c, :n, :s)",
         {{"c", cd}, {"n", cd}, {"s", *st ? core::Value{std::string(st)} : core::Value{}}});
    const bool apagavel = std::string(st) == "98" || !*st;
    // Both outcomes are checked: a delete that goes through must be of a deletable status, and one
    // that throws must name the CT-e and its status, as in "O CT-e 903 está na situação 99" for
    // the third of the list.
    try {
      exec("delete from cte where cdempresa = 1 and cdcte = :c", {{"c", cd}});
      EXPECT_TRUE(apagavel);
    } catch (const std::exception& e) {
      EXPECT_FALSE(apagavel);
      EXPECT_NE(std::string(e.what()).find("O CT-e " + std::to_string(cd) + " está na situação " + st), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(num("select count(*) from cte where cdempresa = 1 and cdcte = " + std::to_string(cd)), apagavel ? 0 : 1);
  }
  // The refused rows are still there, so they are moved to '98', which the database lets go, and
  // then deleted. Keys 901 to 909 are those of the nine statuses above.
  exec("update cte set nustdocumento = '98' where cdempresa = 1 and cdcte > 900");
  exec("delete from cte where cdempresa = 1 and cdcte > 900");
}

TEST_F(CteTest, InssAndInsurerChecksStartIn2016) {
  exec("insert into transportadora (cdempresa, cdtransportadora, nmtransportadora, tppessoa) values (1, 3, 'JOAO', "
       "'F')");
  // Carrier 3 is its own owner here and was inserted without an INSS number. The CT-e itself stays
  // in memory; the check reaches this row through cdcte 10.
  exec("insert into ctetransportadora (cdempresa, cdcte, cdtransportadora, cdproprietario) values (1, 10, 3, 3)");
  TCte c;
  c.cdcte = 10;
  c.nucte = 55;
  c.dtemissao = Date::fromCivil(2015, 12, 31);
  // The same missing number passes on the last day of 2015 and is refused one day later, so the
  // emission date alone makes the difference.
  EXPECT_NO_THROW(c.numeroINSSpreenchidoProprietarioSeguradora());
  c.dtemissao = Date::fromCivil(2016, 1, 1);
  try {
    c.numeroINSSpreenchidoProprietarioSeguradora();
    // Reached when nothing was thrown; without it a check that stopped refusing would go
    // unnoticed.
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Número do INSS não está preenchido no Proprietário do cte 55.");
  }
  // With the INSS number filled in, the check gets as far as the insurer, which the company
  // demands through bocteseguradora "S".
  exec("update transportadora set nuinss='123' where cdtransportadora=3");
  empresa.bocteseguradora = "S";
  try {
    c.numeroINSSpreenchidoProprietarioSeguradora();
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Número da seguradora é um campo obrigatório na guia Rodoviário do cte 55.");
  }
}

TEST_F(CteTest, DocumentChecks) {
  TCte c;
  c.cdctetpservico = 1;
  c.cdctefinalidadeemissao = "0";
  EXPECT_THROW(c.ConsistirPreenchimentoNota(), core::ValidationError);
  // One blank item in one of the document lists is enough: the check looks at the lists in memory,
  // not at what the item holds or at the database.
  c.cteinfdocoutro.New();
  EXPECT_NO_THROW(c.ConsistirPreenchimentoNota());
  c.nudocfiscalicms = "57";
  // No product is set in either case; model 57 demands one and model 67 does not.
  EXPECT_THROW(c.CheckProdutoPredominante(), core::ValidationError);
  c.nudocfiscalicms = "67";
  EXPECT_NO_THROW(c.CheckProdutoPredominante());
  c.vlreceber = Currency::fromUnits(100);
  // A single title one unit above the 100 to receive is already too much.
  c.duplicata.New()->vlduplicata = Currency::fromUnits(101);
  EXPECT_THROW(c.VerificarVlDuplicataMaiorVlReceber(), core::ValidationError);
  for (int k : {2, 3, 4, 5}) {
    // No forecast date is set in this test: kinds 2 to 5 pass without one, kind 1 does not.
    c.cdctetpprevisaoentrega = k;
    EXPECT_TRUE(c.ConsistirDtPrevisaoi());
  }
  c.cdctetpprevisaoentrega = 1;
  EXPECT_FALSE(c.ConsistirDtPrevisaoi());
}

class DuplicataCteTest : public CteTest {
 protected:
  // Creates payment terms with one instalment for each number of days. The instalment key is cd *
  // 10 + i, so terms 1 get 11, 12 and 13 and terms 2 get 21; an eleventh instalment of terms 1
  // would collide with that 21.
  void prazo(int cd, std::initializer_list<int> dias) {
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, :c, 'PRAZO')", {{"c", cd}});
    int i = 0;
    for (int d : dias)
      exec("insert into itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) values (1, :i, :c, :d)",
           {{"i", cd * 10 + ++i}, {"c", cd}, {"d", d}});
  }
};

TEST_F(DuplicataCteTest, NumbersAndInstalmentTextsFollowTheTerms) {
  prazo(1, {30, 60, 90});
  prazo(2, {30});
  TCte c;
  c.cdcte = 10;
  c.nucte = 1234;
  // Type 4 makes the recipient the taker, so the titles below must carry customer 8.
  c.cdctetptomador = 4;
  c.cddestinatario = 8;
  c.dtemissao = Date::fromCivil(2024, 3, 5);
  c.vlreceber = Currency::fromUnits(900);
  c.cdcondpagto = 1;
  c.GerarDuplicata();
  ASSERT_EQ(c.duplicata.Count(), 3);
  const char* numeros[] = {"1234/A", "1234/B", "1234/C"};
  for (int i = 0; i < 3; ++i) {
    const auto& d = c.duplicata[static_cast<std::size_t>(i)];
    EXPECT_EQ(d.nuduplicata, numeros[i]);
    EXPECT_EQ(d.dsparcela, std::to_string(i + 1) + "/3");
    EXPECT_EQ(d.cdcliente, 8);
    EXPECT_EQ(d.cdcte, 10);
    EXPECT_EQ(d.vlduplicata, Currency::fromUnits(300));
  }
  // 5 March plus the 30 days of the first instalment.
  EXPECT_EQ(c.duplicata[0].dtvencimento, Date::fromCivil(2024, 4, 4));

  // A user's account and cost centre on the second title stay with the new second.
  c.duplicata[1].cdplconta = 7;
  c.duplicata[1].nuplconta = "1.1";
  c.duplicata[1].cdcntcusto = 8;
  c.duplicata[1].nucntcusto = "2.2";
  c.dtemissao = Date::fromCivil(2024, 5, 1);
  // The list is built anew with the new date, and the account data is carried over by position.
  c.GerarDuplicata();
  EXPECT_EQ(c.duplicata[1].cdplconta, 7);
  EXPECT_EQ(c.duplicata[1].nuplconta, "1.1");
  EXPECT_EQ(c.duplicata[1].cdcntcusto, 8);
  EXPECT_EQ(c.duplicata[1].nucntcusto, "2.2");
  // The first title had no account of its own, and that of the second must not spread to it.
  EXPECT_EQ(c.duplicata[0].cdplconta, 0);

  c.nucte = 77;
  // Renumbers the titles already in the list, so 1234/C becomes 77/C without the terms being
  // worked out again.
  c.GerarDuplicataNumero();
  EXPECT_EQ(c.duplicata[2].nuduplicata, "77/C");

  c.nucte = 1234;
  c.cdcondpagto = 2;
  c.GerarDuplicata();
  // Going from three instalments to one must drop the old titles, and a lone title carries the
  // plain number with no letter.
  ASSERT_EQ(c.duplicata.Count(), 1);
  EXPECT_EQ(c.duplicata[0].nuduplicata, "1234");
  EXPECT_EQ(c.duplicata[0].dsparcela, "1/1");
}

// The arguments are the CT-e number, the position counted from 0 and the number of titles. After Z
// the letters go on as in spreadsheet columns: position 52 is 26 past the first AA, a full turn of
// the second letter, which gives BA.
TEST(NumeroDuplicataCte, SuffixesPastTheAlphabet) {
  EXPECT_EQ(TCte::NumeroDuplicata(9, 0, 1), "9");
  EXPECT_EQ(TCte::NumeroDuplicata(9, 25, 30), "9/Z");
  EXPECT_EQ(TCte::NumeroDuplicata(9, 26, 30), "9/AA");
  EXPECT_EQ(TCte::NumeroDuplicata(9, 27, 30), "9/AB");
  EXPECT_EQ(TCte::NumeroDuplicata(9, 52, 60), "9/BA");
}

TEST_F(CteTest, InterstateShareOf2017) {
  cliente(1, 35, 1);  // sender in SP
  cliente(4, 31, 9);  // recipient in MG, not a contributor
  TCte c;
  c.cdcte = 10;
  c.cdremetente = 1;
  c.cddestinatario = 4;
  c.cdctetptomador = 4;
  c.cdcfop = 6353;
  c.vlreceber = Currency::fromUnits(1000);
  c.dtemissao = Date::fromCivil(2017, 6, 1);
  // Has to come before the calculation, which works with the customers loaded into the record:
  // their states and whether they are contributors.
  c.AtualizarCliente();
  c.CalcularICMSUFFim();
  transport::TCteIcmsUfFim f;
  ASSERT_TRUE(f.Select(10));
  EXPECT_DOUBLE_EQ(f.picmsuffim, 18);
  EXPECT_DOUBLE_EQ(f.picmsinter, 12);
  EXPECT_DOUBLE_EQ(f.picmsinterpart, 80);
  EXPECT_EQ(f.vicmsuffim, Currency::fromUnits(36));
  EXPECT_EQ(f.vicmsufini, Currency::fromUnits(24));
  EXPECT_EQ(f.vbcuffim, Currency::fromUnits(1000));

  // Computed again: the row is updated, not doubled; a contributor taker has no share.
  c.vlreceber = Currency::fromUnits(2000);
  c.CalcularICMSUFFim();
  EXPECT_EQ(num("select count(*) from cteicmsuffim"), 1);
  // Twice the amount to receive gives twice the 36 of the first run, which shows that the existing
  // row was rewritten and not merely kept.
  EXPECT_EQ(texto("select cast(vicmsuffim as integer) from cteicmsuffim"), "72");
  exec("update cliente set cdindiedest=1 where cdcliente=4");
  // The customers were loaded before the SQL update, so the copies in memory are changed by hand
  // too; Difal() looks at those.
  c.destinatario.cdindiedest = 1;
  c.tomadorC.cdindiedest = 1;
  EXPECT_FALSE(c.Difal());
}

class CancelarCteTest : public CteTest {};

TEST_F(CancelarCteTest, RefusalsInOrder) {
  TCte c;
  cteCompleto(c);
  c.LerTudo(10);
  // The titles are read by a call of their own, by the cdcte column, apart from LerTudo.
  c.duplicata.Ler(10, "cdcte");
  exec("insert into mdfecte (cdempresa, cdmdfecte, cdmdfe, cdcte, numdfe) values (1, 1, 5, 10, 321)");
  try {
    c.VerificarSePodeCancelar();
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não é possível cancelar porque CTE faz parte do MDFE 321.");
  }
  exec("insert into cartacorrecaocte (cdempresa, cdcartacorrecaocte, cdcte) values (1, 1, 10)");
  EXPECT_THROW(
      {
        try {
          c.VerificarSePodeCancelar();
        } catch (const core::ValidationError& e) {
          // The manifest row is still there, yet the letter is what gets reported: its check comes
          // first.
          EXPECT_STREQ(e.what(), "Não é possível cancelar porque existe Carta de Correção.");
          throw;
        }
      },
      core::ValidationError);
  // Once the manifest and the letter are gone it may be cancelled.
  exec("delete from mdfecte");
  exec("delete from cartacorrecaocte");
  EXPECT_NO_THROW(c.VerificarSePodeCancelar());
}

TEST_F(CancelarCteTest, CancelAndDenyClearTheRowsInOneTransaction) {
  for (const char* status : {"02", "04"}) {
    SCOPED_TRACE(status);
    exec("delete from duplicata");
    // The second round writes the same keys again, so the rows of the first must go, and the
    // database lets a CT-e go in '98' but not in the '02' the first round left.
    exec("update cte set nustdocumento = '98'");
    for (const char* t : {"cte", "cteinfdocnfe", "cteinfdocnota", "cteinfdocoutro", "cteqtdcarga", "ctevlprestacao",
                          "cteinformacaoseguro", "ctetransportadora", "ctedocumentoanterior",
                          "itctedocumentoanterior"})
      exec(std::string("delete from ") + t);
    TCte c;
    cteCompleto(c);
    TCte a;
    ASSERT_TRUE(a.Select(10));
    // A failure of the header's update: nothing changes.
    exec("create exception ex_cte_teste 'falha injetada'");
    // Makes the header's update fail inside the database, whatever the code does before it. The
    // exception is created first because the trigger refers to it.
    exec("create trigger tr_cte_teste for cte before update as begin exception ex_cte_teste; end");
    s.person.answer(core::ButtonNo);
    EXPECT_ANY_THROW(std::string(status) == "02" ? a.Cancelar() : a.Denegar());
    EXPECT_EQ(texto("select nustdocumento from cte where cdcte=10"), "00");
    // These rows must have survived: had the details been cleared in a transaction of their own,
    // the counts would be 0 while the header still said '00'.
    EXPECT_EQ(linhas("cteinfdocnfe"), 1);
    EXPECT_EQ(linhas("ctetransportadora"), 1);
    EXPECT_EQ(linhas("duplicata"), 1);
    // The trigger goes before the exception it depends on, and both must be gone before the real
    // attempt and before the next round creates them again.
    exec("drop trigger tr_cte_teste");
    exec("drop exception ex_cte_teste");

    // A fresh record, so that nothing the failed attempt changed in a can influence this one.
    TCte b;
    ASSERT_TRUE(b.Select(10));
    EXPECT_TRUE(std::string(status) == "02" ? b.Cancelar() : b.Denegar());
    EXPECT_EQ(texto("select nustdocumento from cte where cdcte=10"), status);
    EXPECT_EQ(num("select nucte from cte where cdcte=10"), 1234);
    // Accepts either null or zero as a cleared amount; the number above has to stay, since it
    // remains used.
    EXPECT_EQ(num("select coalesce(vlreceber, 0) from cte where cdcte=10"), 0);
    for (const char* t : {"cteinfdocnfe", "cteinfdocnota", "cteinfdocoutro", "cteqtdcarga", "ctevlprestacao",
                          "cteinformacaoseguro", "ctetransportadora", "duplicata"})
      EXPECT_EQ(linhas(t), 0) << t;
  }
}

TEST_F(CteTest, CodeListsAndForecastKinds) {
  transport::TctetpprevisaoentregaList l;
  EXPECT_TRUE(l.Ler("", "cdctetpprevisaoentrega", false));
  const int n = l.Count();
  EXPECT_TRUE(l.Ler("", "cdctetpprevisaoentrega", false));
  // Reading again replaces the items instead of adding to them.
  EXPECT_EQ(l.Count(), n);
  EXPECT_EQ(l.codigodonome("No período"), 5);
  // Names are compared with their case, and -1 stands for a name not in the list.
  EXPECT_EQ(l.codigodonome("NO PERÍODO"), -1);
  EXPECT_EQ(l.codigodonome("Outra"), -1);
  // Gives the position counted from 0, not the code: code 5 is the fifth item.
  EXPECT_EQ(l.indice(5), 4);
  exec("delete from ctetpprevisaoentregah");
  transport::TctetpprevisaoentregahList h;
  // An empty table makes Ler answer false and leaves an empty list, without throwing.
  EXPECT_FALSE(h.Ler("", "", false));
  EXPECT_EQ(h.Count(), 0);

  transport::TctetpmedidaList m;
  m.Ler("cdempresa=1", "", false);
  const std::int32_t peso = m.InserirSenaoExistir("PESO BRUTO");
  // The second call finds the name and returns the key of the first, so the table still has one
  // row.
  EXPECT_EQ(m.InserirSenaoExistir("PESO BRUTO"), peso);
  EXPECT_EQ(num("select count(*) from ctetpmedida"), 1);
  EXPECT_EQ(m.codigodonome("peso bruto"), -1);

  transport::TCteTpDocumentoAnteriorList d;
  d.Ler("", "", false);
  // An unknown code counts as active and has an empty name, so desativado alone does not tell
  // whether a code exists.
  EXPECT_FALSE(d.desativado("99"));
  EXPECT_EQ(d.nome("99"), "");
  exec("update ctetpdocumentoanterior set boativar='N' where nuctetpdocumentoanterior='07'");
  // The list shows what was last read; the update by SQL becomes visible after this second
  // reading.
  d.Ler("", "", false);
  EXPECT_TRUE(d.desativado("07"));
  // A deactivated kind stays in the list and keeps its name.
  EXPECT_EQ(d.nome("07"), "ATRE");
}

}  // namespace
}  // namespace orvane::transporttest
