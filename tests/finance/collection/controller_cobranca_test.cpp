// Collections: made from receivables and billing runs, copied from another
// collection, saved with the setting of the receivables they gain, and turned
// into CNAB remittances stored with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/cobranca.h"
#include "finance/titles/collection/model/cobranca.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "tests/finance/banks/bancos.h"
#include "tests/finance/collection/fixture.h"

namespace orvane::finance::cobrancateste {
namespace {

namespace fs = std::filesystem;

// Binary mode leaves the "\r\n" pairs intact, so that the records can be split and measured as
// they lie on disk. A file that cannot be opened gives an empty string.
std::string lerBytes(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test has a remittance folder of its own, and company 1 has the slip settings 1, 3 and 5 on
// the same account. That lets receivables of different settings be mixed without a second bank
// account.
class Cobrancas : public CobrancaFixture {
 protected:
  void SetUp() override {
    // The base set-up runs first, because the statements below change rows that it creates.
    CobrancaFixture::SetUp();
    banco(237, "0372-1", "70431-6", "09", "4827316", "400", "4827316");
    pasta = testkit::testDir() / ("remessas-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was broken off may have left files behind, and these would be mistaken for the
    // output of this run.
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    // The setting now names its folder, so a remittance is written without asking the person. One
    // test clears the column to reach the folder chooser.
    exec("update setboleto set dspathremessa=:p where cdempresa=1 and cdsetboleto=1", {{"p", pasta.string()}});
    for (int s : {3, 5}) exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto) values (1, :s, 1, 'X')", {{"s", s}});
  }
  void TearDown() override {
    // The folder goes before the base is taken down, the reverse of the order in SetUp.
    fs::remove_all(pasta);
    CobrancaFixture::TearDown();
  }
  TduplicataList lista(std::initializer_list<std::int32_t> codigos) {
    TduplicataList l;
    // The rows are read one at a time so that the list keeps the order of the codes given, which
    // decides how collections are cut. A single query would return them in the order the database
    // chose.
    for (std::int32_t cd : codigos) carregarRegistro(*l.New(), "select * from duplicata where cdduplicata=:d", {{"d", cd}});
    return l;
  }
  void cobranca(std::int32_t cd, std::int32_t setboleto, std::initializer_list<std::int32_t> duplicatas,
                std::int32_t tipo = 1) {
    // The rows are inserted directly, without the controller: no rule is checked and no receivable
    // is given the setting. Tests use this to build states that the controller then has to judge.
    exec("insert into cobranca (cdempresa, cdcobranca, cdsetboleto, cdtpremessa, dtemissao) values (1, :c, :s, :t, "
         "'2026-03-20')",
         {{"c", cd}, {"s", setboleto}, {"t", tipo}});
    // The item key is the highest one in the table plus one, so sorting by cditcobranca gives the
    // order of insertion. Several expected lists below depend on that.
    for (std::int32_t d : duplicatas)
      exec("insert into itcobranca (cdempresa, cditcobranca, cdcobranca, cdduplicata, nuduplicata) values (1, "
           "(select coalesce(max(cditcobranca),0)+1 from itcobranca), :c, :d, (select nuduplicata from duplicata "
           "where cdduplicata=:d))",
           {{"c", cd}, {"d", d}});
  }
  fs::path pasta;
};

TEST_F(Cobrancas, ReceivablesMakeOneCollectionPerRunOfOneSetting) {
  // The list is cut wherever the setting changes, not gathered by setting. For 3, 3, 5, 3 this
  // gives three collections, and receivable 4 does not go back to the first one although their
  // settings are equal.
  const std::int32_t settings[] = {3, 3, 5, 3};
  for (int i = 0; i < 4; ++i) duplicata(i + 1, 100, "", settings[i]);
  TduplicataList l = lista({1, 2, 3, 4});
  const std::int32_t ultima = TControllerCobranca::gerar_Cobranca_Faturamento(l);
  EXPECT_EQ(num("select count(*) from cobranca"), 3);
  EXPECT_EQ(texto("select list(cdsetboleto, ',') from (select cdsetboleto from cobranca order by cdcobranca)"),
            "3,5,3");
  // With several collections made, the returned code is that of the last, which here holds
  // receivable 4 alone.
  EXPECT_EQ(ultima, num("select max(cdcobranca) from cobranca"));
  EXPECT_EQ(texto("select list(cdduplicata, ',') from (select cdduplicata from itcobranca where cdcobranca=:c order by "
                  "cditcobranca)",
                  {{"c", ultima}}),
            "4");
  EXPECT_EQ(num("select count(*) from cobranca where cdtpremessa=1 and dtemissao='2026-03-20'"), 3);

  TduplicataList vazia;
  // The two results tell different cases apart: -1 for a list with nothing in it, and 0 for a list
  // whose receivables were left out.
  EXPECT_EQ(TControllerCobranca::gerar_Cobranca_Faturamento(vazia), -1);
  // With 'S' in this column the customer's receivables are kept out of the collection, whatever
  // the column's name suggests.
  exec("update cliente set bongerarcobranca='S' where cdcliente=10");
  TduplicataList excluidos = lista({1});
  EXPECT_EQ(TControllerCobranca::gerar_Cobranca_Faturamento(excluidos), 0);
  EXPECT_EQ(num("select count(*) from cobranca"), 3);
}

TEST_F(Cobrancas, ABillingRunMakesOneCollectionPerSettingOnce) {
  // Sale 1 belongs to run 7 and sale 2 to run 8. A receivable reaches its run only through its
  // sale, which is why the updates below set cdsaida.
  script(R"(
    INSERT INTO faturamento (cdempresa, cdfaturamento) VALUES (1, 7);
    INSERT INTO saida (cdempresa, cdsaida, cdfaturamento) VALUES (1, 1, 7);
    INSERT INTO saida (cdempresa, cdsaida, cdfaturamento) VALUES (1, 2, 8);
  )");
  duplicata(1, 100, "", 5, "11");
  duplicata(2, 100, "", 3, "12");
  duplicata(3, 100, "", 5, "13");
  duplicata(4, 100, "", 3);        // no slip number
  duplicata(5, 100, "", 3, "15");  // another run
  exec("update duplicata set cdsaida=1 where cdduplicata in (1,2,3,4)");
  exec("update duplicata set cdsaida=2 where cdduplicata=5");
  // The argument is the code of a billing run, not a list. Receivable 4 stays out for lack of a
  // slip number and receivable 5 because its sale is of run 8.
  EXPECT_GT(TControllerCobranca::gerar_Cobranca_Faturamento(7), 0);
  // The settings come interleaved as 5, 3, 5, yet receivables 1 and 3 share one collection. Here
  // they are gathered by setting, unlike the list version, which starts a new collection at each
  // change.
  EXPECT_EQ(texto("select list(s, ';') from (select c.cdsetboleto || ':' || list(i.cdduplicata, ',') s from cobranca c "
                  "join itcobranca i on i.cdempresa=c.cdempresa and i.cdcobranca=c.cdcobranca group by c.cdsetboleto "
                  "order by c.cdsetboleto)"),
            "3:2;5:1,3");
  EXPECT_EQ(TControllerCobranca::gerar_Cobranca_Faturamento(7), -1) << "all in collections already";
}

TEST_F(Cobrancas, CopyingFromAnotherCollectionTakesOpenReceivablesOnce) {
  duplicata(1, 100);
  duplicata(2, 100);
  duplicata(3, 100);
  // Settling comes before the collections are built, so receivable 3 is a closed title that an
  // existing collection still lists.
  receberTitulo(3);
  cobranca(1, 1, {1, 2, 3});
  cobranca(2, 1, {2});
  // Of the three receivables in collection 1, number 2 is already in the target and number 3 is
  // settled, so only number 1 is copied.
  EXPECT_TRUE(TModelCobranca::AdicionarDuplicataOutraCobranca(1, 2));
  // The second call finds nothing left to copy, and false tells the caller so; it is not an error.
  EXPECT_FALSE(TModelCobranca::AdicionarDuplicataOutraCobranca(1, 2));
  EXPECT_EQ(texto("select list(cdduplicata, ',') from (select cdduplicata from itcobranca where cdcobranca=2 order by "
                  "cditcobranca)"),
            "2,1");
  // Copying must not move: the source keeps its three rows. The copied row also carries the
  // receivable's printed number.
  EXPECT_EQ(num("select count(*) from itcobranca where cdcobranca=1"), 3);
  EXPECT_EQ(texto("select nuduplicata from itcobranca where cdcobranca=2 and cdduplicata=1"), "1/1");
}

TEST_F(Cobrancas, SavingGivesNewReceivablesTheSettingUnlessOneHoldsAnotherSettingsSlip) {
  duplicata(1, 100);
  // This receivable has slip number 77 under setting 3. Taking it into a collection of setting 1
  // would tie an issued slip to the wrong configuration.
  duplicata(2, 100, "2/1", 3, "77");
  cobranca(1, 1, {});
  TControllerCobranca c;
  // The collection is loaded while it is still empty. The controller keeps that state in `dado`
  // and compares it with `tela`, so rows that appear only in `tela` count as new.
  c.Carregar(1);
  cobranca(9, 1, {1, 2});  // the rows the form saved (made here under another collection)
  // Moving the rows leaves collection 9 empty, so it does not count as another collection holding
  // these receivables.
  exec("update itcobranca set cdcobranca=1 where cdcobranca=9");
  c.tela.Ler(1);
  EXPECT_EQ(recusa([&] { c.Salvar(); }), "Contas a receber 2/1 já possui boleto de outra configuração.");
  // Receivable 1 would have been acceptable by itself. It must stay without a setting because one
  // refused row stops the whole save.
  EXPECT_EQ(num("select coalesce(cdsetboleto, 0) from duplicata where cdduplicata=1"), 0) << "nothing written";
  exec("update duplicata set cdsetboleto=1 where cdduplicata=2");
  c.Salvar();
  EXPECT_EQ(num("select count(*) from duplicata where cdsetboleto=1"), 2);
  // Removed rows lose the setting when the controller is asked to.
  c.dado.Ler(1);
  exec("delete from itcobranca where cdcobranca=1 and cdduplicata=1");
  // The deletion is seen only as a difference: `dado` was read with both rows and `tela` is read
  // again with one. Reading them in the other order would hide the removal.
  c.tela.Ler(1);
  c.RemoverExcluidos();
  EXPECT_EQ(num("select coalesce(cdsetboleto, 0) from duplicata where cdduplicata=1"), 0);
  // The row that stayed must keep its setting; only receivables missing from `tela` are cleared.
  EXPECT_EQ(num("select cdsetboleto from duplicata where cdduplicata=2"), 1);
}

// Two workstations list the same slips sent to no bank in new collections:
// the one saving second is refused for the slip the first took, nothing of
// its save written; a slip the person kept when asked about its other
// collections passes.
TEST_F(Cobrancas, ASlipAnotherWorkstationsCollectionTookMeanwhileIsRefusedUnlessKept) {
  duplicata(1, 100);
  duplicata(2, 100);
  cobranca(1, 1, {});
  TControllerCobranca c;
  c.Carregar(1);
  cobranca(9, 1, {1, 2});  // the rows the form saved (made here under another collection)
  exec("update itcobranca set cdcobranca=1 where cdcobranca=9");
  // Collection 7 appears after the controller has loaded and before it saves, which is the moment
  // a second workstation would act. The save therefore has to look at the stored rows and not only
  // at what was loaded.
  cobranca(7, 1, {2});  // the other workstation's, saved first
  c.tela.Ler(1);
  const std::string nu = texto("select nuduplicata from duplicata where cdduplicata=2");
  EXPECT_EQ(recusa([&] { c.Salvar(); }), "Duplicata " + nu +
                                             " entrou na cobrança 7 em outra estação enquanto esta era feita.\r"
                                             "Retire a duplicata desta cobrança (ou cancele e comece de novo) para "
                                             "gravar.");
  // Receivable 1 is in no other collection, yet it is not written either, as the refusal covers
  // the save as a whole.
  EXPECT_EQ(num("select count(*) from duplicata where cdsetboleto is not null"), 0) << "nothing written";
  // The acceptance is recorded by receivable code, so it covers this one receivable and not the
  // other collection as such.
  c.outrasAceitas.insert(2);
  c.Salvar();
  EXPECT_EQ(num("select count(*) from duplicata where cdsetboleto=1"), 2);
}

TEST_F(Cobrancas, CustomerRowsNeedADebitAccountExceptForEnrolment) {
  EXPECT_EQ(TControllerCobranca::cdclienteonvalidate(10, false), "COMERCIO ACAO LTDA");
  // The flag decides whether a debit account is required: the same customer passes with false and
  // is refused with true until the row below exists.
  EXPECT_EQ(recusa([] { TControllerCobranca::cdclienteonvalidate(10, true); }),
            "Cliente 10 não possui configuração de débito automático.");
  exec("insert into clientedebitoautomatico (cdempresa, cdclientedebitoautomatico, cdcliente, cdbanco, nuagencia, "
       "nuconta) values (1, 1, 10, 237, '0372', '123456')");
  EXPECT_EQ(TControllerCobranca::cdclienteonvalidate(10, true), "COMERCIO ACAO LTDA");
  // Code 0 stands for no customer and gives an empty name even when the debit account is required,
  // so a blank field can be left without a refusal.
  EXPECT_EQ(TControllerCobranca::cdclienteonvalidate(0, true), "");
}

TEST_F(Cobrancas, ACnabRemittanceOfTheOpenReceivablesIsWrittenAndStored) {
  for (const char* layout : {"400", "240"}) {
    SCOPED_TRACE(layout);
    exec("update setboleto set tparquivocobranca=:l where cdempresa=1 and cdsetboleto=1", {{"l", layout}});
    // The second layout starts from clean tables. Items go before their collections, and
    // settlements before the receivables they belong to.
    exec("delete from itcobranca");
    exec("delete from cobranca");
    exec("delete from cobrancaarquivo");
    // Settlements are removed one by one through the balance service, the highest code first, so
    // that balances are undone along with them. The loop ends when the maximum falls to 0.
    while (const std::int64_t b = num("select coalesce(max(cdbaixa), 0) from baixa"))
      BalanceService::emTransacao([&](BalanceService& sv) { sv.excluirBaixa(1, static_cast<std::int32_t>(b)); });
    exec("delete from duplicata");
    duplicata(1, 100);
    duplicata(2, 250.5);
    duplicata(3, 100);
    receberTitulo(3);
    cobranca(1, 1, {1, 2, 3});
    // Messages of the previous layout would otherwise satisfy the checks at the end of this pass.
    s->person.clear();
    TCobranca c;
    ASSERT_TRUE(c.Ler(1));
    // The counter is not reset between the two layouts, so the expected number is taken relative
    // to its present value.
    const std::int32_t antes = static_cast<std::int32_t>(num("select nuremessa from setboleto where cdsetboleto=1"));
    // The slips go into the file under the progress window, closed before the
    // person is told which stayed out.
    bool abertaNoAviso = false;
    // The callback runs at the moment the notice is shown, the only time at which the order can be
    // seen: afterwards the progress window is closed in either case.
    s->person.onMessage("Ficaram fora", [&] {
      for (const auto& v : s->person.progresses()) abertaNoAviso = abertaNoAviso || !v.closed;
    });
    const std::size_t progressos = s->person.progresses().size();
    const std::string arquivo = TBoletoZazi().GerarArquivoRemessa(c);
    ASSERT_FALSE(arquivo.empty());
    ASSERT_EQ(s->person.progresses().size(), progressos + 1);
    EXPECT_EQ(s->person.progresses().back().title, "Remessa da cobrança");
    EXPECT_GT(s->person.progresses().back().updates, 0);
    EXPECT_FALSE(abertaNoAviso);
    EXPECT_EQ(fs::path(arquivo).parent_path(), pasta);
    const auto registros = bankslips::testing::registrosDoArquivo(lerBytes(arquivo));
    // The width is that of a record without its line end. The count for 240 is 2 headers, 2 titles
    // of 3 records each and 2 trailers, which makes 10.
    const std::size_t largura = std::string(layout) == "400" ? 400 : 240;
    for (const std::string& r : registros) EXPECT_EQ(r.size(), largura);
    // Header, two titles and trailer (CNAB 240: file and batch headers, P, Q and R of each title, trailers).
    EXPECT_EQ(registros.size(), largura == 400 ? 4u : 10u);
    // The collection, the setting's counter and the file have to agree on one number, exactly one
    // above the earlier value.
    EXPECT_EQ(num("select nuremessa from cobranca where cdcobranca=1"), antes + 1);
    EXPECT_EQ(num("select nuremessa from setboleto where cdsetboleto=1"), antes + 1);
    EXPECT_EQ(texto("select filename from cobrancaarquivo where cdcobranca=1"), arquivo);
    // Line ends are made equal on both sides and the file's trailing blanks are cut, because the
    // stored text has no final line end.
    EXPECT_EQ(core::replaceAll(texto("select dsarquivo from cobrancaarquivo where cdcobranca=1"), "\r\n", "\n"),
              core::trimRight(core::replaceAll(lerBytes(arquivo), "\r\n", "\n")));
    ASSERT_FALSE(s->person.messages().empty());
    // A settled receivable does not stop the remittance; it is left out and named to the person by
    // its number.
    EXPECT_NE(s->person.messages().back().text.find("Contas a receber 3/1 não está em aberto."), std::string::npos);
    EXPECT_EQ(num("select count(*) from duplicata where nunossonumero is not null"), 2) << "the settled one untouched";
  }
}

// A remittance number is spent with its file: a file the bank layout refuses
// leaves the counter as it was, so the next file takes the next number.
TEST_F(Cobrancas, ARefusedRemittanceSpendsNoNumber) {
  duplicata(1, 100);
  cobranca(1, 1, {1});
  // The kind 'XX' is the one the layout refuses. Starting the counter at 7 rather than 0 lets the
  // checks tell an untouched number from one that was reset.
  exec("update setboleto set dsespecie='XX', nuremessa=7 where cdempresa=1 and cdsetboleto=1");
  TCobranca c;
  ASSERT_TRUE(c.Ler(1));
  EXPECT_THROW(TBoletoZazi().GerarArquivoRemessa(c), std::exception);
  EXPECT_EQ(num("select nuremessa from setboleto where cdsetboleto=1"), 7);
  // Nothing may remain of the failed attempt: no stored file, and no number on the collection.
  EXPECT_EQ(num("select count(*) from cobrancaarquivo"), 0);
  EXPECT_EQ(num("select coalesce(nuremessa, 0) from cobranca where cdcobranca=1"), 0);

  exec("update setboleto set dsespecie='DM' where cdempresa=1 and cdsetboleto=1");
  // The collection is read again after the correction, so the second attempt starts from the
  // stored row. It takes 8, the number the failed attempt did not use up.
  ASSERT_TRUE(c.Ler(1));
  ASSERT_FALSE(TBoletoZazi().GerarArquivoRemessa(c).empty());
  EXPECT_EQ(num("select nuremessa from setboleto where cdsetboleto=1"), 8);
  EXPECT_EQ(num("select nuremessa from cobranca where cdcobranca=1"), 8);
  EXPECT_EQ(num("select nuremessa from cobrancaarquivo where cdcobranca=1"), 8);
}

TEST_F(Cobrancas, NothingToSendAndNoFolderWriteNothing) {
  cobranca(1, 1, {});
  TCobranca vazia;
  vazia.Ler(1);
  s->person.clear();
  EXPECT_EQ(TBoletoZazi().GerarArquivoRemessa(vazia), "");
  // A collection without receivables ends quietly: an empty path, no message to the person and no
  // number taken.
  EXPECT_TRUE(s->person.messages().empty());
  EXPECT_EQ(num("select nuremessa from setboleto where cdsetboleto=1"), 0);

  duplicata(1, 100);
  cobranca(2, 1, {1});
  exec("update setboleto set dspathremessa=null where cdsetboleto=1");
  TCobranca c;
  c.Ler(2);
  // With no folder on the setting the person is asked for one. Cancelling gives an empty path, and
  // neither the counter nor the file table may change.
  s->person.answerPath({});  // the folder chooser cancelled
  EXPECT_EQ(TBoletoZazi().GerarArquivoRemessa(c), "");
  EXPECT_EQ(num("select nuremessa from setboleto where cdsetboleto=1"), 0);
  EXPECT_EQ(num("select count(*) from cobrancaarquivo"), 0);
  s->person.answerPath(pasta);
  // The same collection can be sent once a folder is chosen, so the cancelled attempt left nothing
  // that blocks it.
  EXPECT_EQ(fs::path(TBoletoZazi().GerarArquivoRemessa(c)).parent_path(), pasta);
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
