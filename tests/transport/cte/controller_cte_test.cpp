// The CT-e record controller: the CFOP and ICMS of the parties, the interstate
// difference, the observation lines, the owners' month recomputation and the
// export file names.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/errors.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "session/reference/orm/uf.h"
#include "persistence/rotina/retornasql.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"
#include "platform/db/query.h"
#include "transport/cte/controller/controller_cte.h"

namespace orvane::transporttest {
namespace {

using core::Currency;
using transport::TControllerCTE;
using transport::TCte;

// The record controller is called directly here, without a form. SetUp points the shared SessaoCte
// at this object's company, states and CFOP list, and calcularCfop works from them together with
// the customers that cliente inserts; a test therefore changes a case through empresa or a
// customer row. The pointers name members of this object, so TearDown has to clear them.
class ControllerCteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ufs.LerTudo();
    empresa.cdempresa = 1;
    empresa.cduf = 35;  // SP
    empresa.cdtpregime = 3;
    for (int cd : {5352, 5353, 5355, 5357, 5932, 6352, 6353, 6357, 6932}) {
      auto* f = cfops.New();
      f->cdcfop = cd;
      f->nusticms = "00";
      f->alicms = 12;
    }
    transport::SessaoCte& sc = transport::sessaoCte();
    sc.empresa = &empresa;
    sc.uf = &ufs;
    sc.cfop = &cfops;
    exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 1, 'COMERCIO')");
    exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 2, 'GERADOR DE ENERGIA')");
    exec("insert into rmatividade (cdempresa, cdrmatividade, nmrmatividade) values (1, 3, 'SERVICOS')");
  }
  void TearDown() override { transport::sessaoCte() = {}; }
  void exec(const std::string& sql, const platform::db::Params& p = {}) { s.confire().execute(sql, p); }
  void cliente(std::int64_t cd, int cduf, int cdindiedest, int cdrmatividade) {
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, tppessoa, cduf, cdindiedest, cdrmatividade) "
         "values (1, :c, :n, 'J', :u, :i, :r)",
         {{"c", cd}, {"n", "CLIENTE " + std::to_string(cd)}, {"u", cduf}, {"i", cdindiedest}, {"r", cdrmatividade}});
  }
  // Sender in `r`, recipient in `d`; the recipient pays, with that line of business.
  transport::CfopCte cfop(int r, int d, int ramo) {
    // A table test calls this once per case, and customers 1 and 2 are inserted anew each time;
    // without the delete the second call would bring their codes twice.
    exec("delete from cliente");
    cliente(1, r, 1, 3);
    cliente(2, d, 1, ramo);
    TCte c;
    c.cdremetente = 1;
    c.cddestinatario = 2;
    c.cdctetptomador = 4;
    // Starts with a base of 100 and a tax of 12 so that a case meant to zero them shows it.
    c.vlbaseicms = Currency::fromUnits(100);
    c.vlicms = Currency::fromUnits(12);
    return TControllerCTE::calcularCfop(c);
  }

  testkit::TestSession s{"transport_controller_cte"};
  masterdata::TEmpresa empresa;
  masterdata::TufList ufs;
  masterdata::TcfopList cfops;
};

TEST_F(ControllerCteTest, CfopOfTheParties) {
  // The expected codes start with 5 when both parties are in one state and with 6 otherwise. A
  // load starting outside the company's state (35) ends in 932 for a trading taker: 31 to 33 gives
  // 6932. Energy gives 5355 within the state but falls to 357 between states, the ending that line
  // of business 3 also gets.
  struct Caso {
    int r, d, ramo, cfop;
  } casos[] = {
      {35, 35, 1, 5353},  // within the state, a trading taker
      {35, 31, 1, 6353},  // interstate from the company's state
      {31, 35, 1, 6932},  // from another state into the company's
      {31, 31, 1, 5932},  // within one other state
      {31, 33, 1, 6932},  // between two other states
      {35, 31, 2, 6357},  // energy exists only within the state
      {35, 35, 2, 5355},
      {35, 35, 3, 5357},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.r) + ">" + std::to_string(k.d) + " ramo " + std::to_string(k.ramo));
    transport::CfopCte r = cfop(k.r, k.d, k.ramo);
    EXPECT_EQ(r.cdcfop, k.cfop);
    EXPECT_TRUE(r.conhecido);
    EXPECT_EQ(r.nusticms, "00");
    EXPECT_DOUBLE_EQ(r.alicms, 12);
  }
}

TEST_F(ControllerCteTest, RecipientAbroadAndTakerWithoutLineOfBusiness) {
  transport::CfopCte r = cfop(35, 99, 1);
  EXPECT_EQ(r.nusticms, "40");
  EXPECT_TRUE(r.vlbaseicms.isZero());
  EXPECT_TRUE(r.vlicms.isZero());
  EXPECT_DOUBLE_EQ(r.alicms, 0);
  EXPECT_DOUBLE_EQ(r.aloutra, 0);

  exec("update cliente set cdrmatividade=null where cdcliente=2");
  TCte c;
  c.cdremetente = 1;
  c.cddestinatario = 2;
  c.cdctetptomador = 4;
  try {
    TControllerCTE::calcularCfop(c);
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "O ramo de atividade não está definido no tomador de serviço.");
  }
  // The simplified regime: "SS" without values.
  empresa.cdtpregime = 1;
  r = cfop(35, 35, 1);
  EXPECT_EQ(r.nusticms, "SS");
  EXPECT_TRUE(r.vlicms.isZero());
}

TEST_F(ControllerCteTest, InterstateDifferenceOnlyForNonContributors) {
  TCte c;
  c.cdctetptomador = 4;
  // A code other than 0 marks the party as loaded; with 0 it would be taken for a non-contributor
  // whatever cdindiedest says.
  c.destinatario.cdcliente = 2;
  // The range is open at both ends: 6000 and 7000 give no difference, 6353 and 6999 do. Indicators
  // 9 and 2 count as non-contributor, 1 as contributor.
  struct Caso {
    int cfop, indiedest;
    bool difal;
  } casos[] = {{6353, 9, true}, {6353, 2, true}, {6353, 1, false}, {6000, 9, false}, {7000, 9, false}, {6999, 9, true}};
  for (const Caso& k : casos) {
    c.cdcfop = k.cfop;
    c.destinatario.cdindiedest = k.indiedest;
    EXPECT_EQ(TControllerCTE::CTEDifal(c), k.difal) << k.cfop << "/" << k.indiedest;
  }
  c.destinatario.cdindiedest = 1;
  EXPECT_EQ(TControllerCTE::ObterTpcnindIEDest(c), transport::TindIEDest::inContribuinte);
  c.destinatario.cdcliente = 0;  // a party not loaded
  EXPECT_EQ(TControllerCTE::ObterTpcnindIEDest(c), transport::TindIEDest::inNaoContribuinte);
}

TEST_F(ControllerCteTest, ObservationLinesAreAddedOnce) {
  const std::string uma = TControllerCTE::adicionarLinha("", "Contas a Receber 1/A (05/03/2024)");
  EXPECT_EQ(uma, "Contas a Receber 1/A (05/03/2024)");
  const std::string duas = TControllerCTE::adicionarLinha(uma, "Nota 10,11");
  EXPECT_EQ(duas, uma + "\r\nNota 10,11");
  // The first and the last line are both offered again, so the search has to cover the whole text,
  // not just its end.
  EXPECT_EQ(TControllerCTE::adicionarLinha(duas, "Contas a Receber 1/A (05/03/2024)"), duas);
  EXPECT_EQ(TControllerCTE::adicionarLinha(duas, "Nota 10,11"), duas);
}

TEST_F(ControllerCteTest, MonthRecomputationTakesEachOwnerOnce) {
  std::vector<std::int64_t> donos;
  // Replaces the recomputation itself with a recorder of owners. The lambda holds a reference to
  // the local donos, so the hook is set to null before the test ends.
  transport::TctetransportadoraList::recalculo() = [&](persistence::TCmdSQLList&, std::int64_t d, core::Date) {
    donos.push_back(d);
  };
  TControllerCTE c;
  c.tela.dtemissao = core::Date::fromCivil(2024, 3, 5);
  c.tela.ctetransportadora.New()->cdproprietario = 20;  // moved from owner 10 to owner 20
  c.dados.ctetransportadora.New()->cdproprietario = 10;
  c.dados.ctetransportadora.New()->cdproprietario = 20;
  persistence::TCmdSQLList sql;
  // Saving takes the owners on screen first and then the stored ones not yet done: 20, then 10,
  // with the stored 20 skipped. Owner 10 must be included, since losing a line changes that
  // owner's month too.
  c.salvar(&sql);
  EXPECT_EQ(donos, (std::vector<std::int64_t>{20, 10}));
  donos.clear();
  // Deleting goes by the stored lines alone, hence 10 before 20.
  c.excluir(&sql);
  EXPECT_EQ(donos, (std::vector<std::int64_t>{10, 20}));
  transport::TctetransportadoraList::recalculo() = nullptr;
}

TEST_F(ControllerCteTest, CodeBySeriesAndNumber) {
  exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms) values (1, 40, 2, 100, '57')");
  // Number first, series second, the reverse of the column order in the insert. 0 means no such
  // CT-e.
  EXPECT_EQ(TControllerCTE::CodigoCTE(100, 2), 40);
  EXPECT_EQ(TControllerCTE::CodigoCTE(101, 2), 0);
  // One number per series: a second row with it is refused by the database.
  EXPECT_ANY_THROW(
      exec("insert into cte (cdempresa, cdcte, cdserie, nucte, nudocfiscalicms) values (1, 41, 2, 100, '57')"));
}

TEST_F(ControllerCteTest, ExportWritesTheKeyFileInTheChosenFolder) {
  const std::string chave = "35240112345678000195570010000012341000012345";
  exec("insert into cte (cdempresa, cdcte, nucte, nudocfiscalicms, nustdocumento, nuchavenfe, dsxml, dsxmlcancel) "
       "values (1, 7, 1234, '57', '02', :k, '<cteProc/>', '<procEventoCTe/>')",
       {{"k", chave}});
  platform::db::Query q(s.confire());
  q.open("select * from cte where cdempresa=1 and cdcte=7");
  const std::filesystem::path pasta = testkit::testDir() / "exportar_cte";
  std::filesystem::create_directories(pasta);
  s.person.answerPath(pasta);
  TControllerCTE c;
  c.ExportarXML(q);
  std::ifstream in(pasta / (chave + ".xml"));
  std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(conteudo, "<procEventoCTe/>");  // a cancelled CT-e exports its cancellation
  EXPECT_EQ(s.person.messages().back().text, "Exportação concluída!");

  // A key that is not of the published form never names a file.
  exec("update cte set nuchavenfe='../../x' where cdcte=7");
  q.close();
  q.open("select * from cte where cdempresa=1 and cdcte=7");
  EXPECT_THROW(c.ExportarXML(q), core::ValidationError);
  std::filesystem::remove_all(pasta);
}

TEST(NomeArquivoXmlCte, KeysOfThePublishedFormOnly) {
  const std::string chave = "35240112345678000195570010000012341000012345";
  EXPECT_EQ(TControllerCTE::NomeArquivoXML(chave, 1234), chave + ".xml");
  EXPECT_EQ(TControllerCTE::NomeArquivoXML("", 1234), "1234.xml");
  // Letters are allowed only in the twelve CNPJ positions.
  std::string alfa = chave;
  // Positions 6 to 8 are the first three of the CNPJ, after two digits of state and four of year
  // and month.
  alfa.replace(6, 3, "AB1");
  EXPECT_EQ(TControllerCTE::NomeArquivoXML(alfa, 1), alfa + ".xml");
  // The last case is 44 characters long like a true key, so length alone must not decide; the
  // second is one short, and the third has a letter in the state code.
  for (std::string ruim : {std::string("../../etc/passwd"), chave.substr(0, 43), "a" + chave.substr(1),
                           chave.substr(0, 40) + "/../"})
    EXPECT_THROW(TControllerCTE::NomeArquivoXML(ruim, 1), core::ValidationError) << ruim;
}

}  // namespace
}  // namespace orvane::transporttest
