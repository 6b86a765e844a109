// Slips and carnets of receivables: the open-title and setting rules, the
// electronic-document gate, the grid selection of one setting, the PDF a
// reader gets (pages, bar code, digitable line), the slip previewed for
// printing and the commission shares of a title's settlements.
#include <gtest/gtest.h>

#include <filesystem>

#include "finance/balances/model/balance_service.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/titles/collection/controller/boleto_zazi.h"
#include "finance/titles/collection/controller/entradas.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/boleto_duplicata.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/model/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "platform/os/system.h"
#include "tests/finance/collection/fixture.h"
#include "tests/finance/collection/leitura.h"

namespace orvane::finance::cobrancateste {
namespace {

namespace fs = std::filesystem;

// The previews are caught by an object that lives exactly as long as the test, so slips meant for
// printing can be opened and read instead of being shown.
class Boletos : public CobrancaFixture {
 protected:
  void SetUp() override {
    CobrancaFixture::SetUp();
    // The collection screens' registration, run by other tests, installs the e-mail road.
    entradasCobranca().EnviarEmailBoleto = {};
    // Bradesco's beneficiary of the bank-layout fixtures.
    banco(237, "0372-1", "70431-6", "09", "4827316", "400", "4827316");
    // This comes after the base set-up and is released before the base is taken down, so the
    // catcher never outlives the fixture it serves.
    previas = std::make_unique<PreviasDeBoletos>(platform::os::userTempDir() / "previas");
  }
  void TearDown() override {
    previas.reset();
    // The entry points are shared by the whole test program. A test may have installed a lambda
    // that refers to its own local variables, so leaving it in place would let a later test call
    // it after those are gone.
    entradasCobranca().EscolherSetBoleto = {};
    CobrancaFixture::TearDown();
  }
  TduplicataList lista(std::initializer_list<std::int32_t> codigos) {
    TduplicataList l;
    // Each row is read on its own, so the list follows the order of the codes given. Page order
    // and slip numbers both depend on it.
    for (std::int32_t cd : codigos) carregarRegistro(*l.New(), "select * from duplicata where cdduplicata=:d", {{"d", cd}});
    return l;
  }
  std::unique_ptr<PreviasDeBoletos> previas;
};

TEST_F(Boletos, NossoNumeroSplitsIntoNumberAndDigit) {
  // The text is cut at the hyphen. Without one, as in "1234", the whole text is the number and the
  // digit is empty.
  EXPECT_EQ(TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador("88871-3"), "88871");
  EXPECT_EQ(TControllerDuplicata::ObterNossoNumeroDigitoVerificador("88871-3"), "3");
  EXPECT_EQ(TControllerDuplicata::ObterNossoNumeroSemDigitoVerificador("1234"), "1234");
  EXPECT_EQ(TControllerDuplicata::ObterNossoNumeroDigitoVerificador("1234"), "");
  duplicata(1, 100, "1/1", 1, "88871-3");
  duplicata(2, 100, "2/1", 1, "77-1");
  receberTitulo(2);
  // The result counts the titles corrected. "88871-3" is split over two columns, while "77-1"
  // keeps its old form because its title is settled.
  EXPECT_EQ(TModelDuplicata::CorrigirNossonumero(), 1) << "only open titles";
  EXPECT_EQ(texto("select nunossonumero || '|' || nunossonumerodigitoverificador from duplicata where cdduplicata=1"),
            "88871|3");
  EXPECT_EQ(texto("select nunossonumero from duplicata where cdduplicata=2"), "77-1");
}

TEST_F(Boletos, ASettledTitleIsRefusedBeforeAnyChoice) {
  duplicata(1, 100);
  // A list read while the title was open, then settled meanwhile (another
  // workstation): the stored status decides, not the one the list holds.
  TduplicataList antes = lista({1});
  // After this, `antes` still holds the title as open and `l`, read below, holds it as settled.
  // Both must be refused in the same way.
  receberTitulo(1);
  // With two active settings a choice would be needed, so a check made too late would show up as a
  // question to the person.
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado) values (1, 2, 1, 'B', 'S')");
  int escolhas = 0;
  // The comma expression counts the call and then answers with setting 1. The counter must still
  // be 0 at the end.
  entradasCobranca().EscolherSetBoleto = [&](std::int32_t) { return ++escolhas, 1; };
  const std::string m = "Não pode imprimir boleto de Contas a Receber que não está em aberto.";
  TduplicataList l = lista({1});
  for (TduplicataList* t : {&l, &antes}) {
    SCOPED_TRACE(t == &l ? "read settled" : "settled after reading");
    // The five calls are the different ways to a slip or carnet. Each must test the title by
    // itself, as none of them is reached through a common check that this test could rely on.
    EXPECT_EQ(recusa([&] { TBoletoDuplicatas::ImprimirBoletoZazi(*t, 0, "dsboleto"); }), m);
    EXPECT_EQ(recusa([&] { TBoletoDuplicatas::ImprimirCarneZazi(*t); }), m);
    EXPECT_EQ(recusa([&] { TBoletoDuplicatas::GerarListaPDFCarne(*t); }), m);
    EXPECT_EQ(recusa([&] { TBoletoDuplicatas::GerarListaPDFBoleto(*t, 1, "dsboleto"); }), m);
    EXPECT_EQ(recusa([&] { TControllerDuplicata::ImprimirBoletoZazi((*t)[0], "dsboleto"); }), m);
  }
  EXPECT_EQ(escolhas, 0);
  // The refusal has to come before numbering: the title holds no slip number and the setting's
  // counter has not moved.
  EXPECT_EQ(texto("select coalesce(nunossonumero, '') from duplicata where cdduplicata=1"), "");
  EXPECT_EQ(num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=1"), 0);
  // No active setting at all: the printing refuses before it looks at the titles.
  exec("update setboleto set boativado='N' where cdempresa=1");
  // The title in `l` is still settled, so the different message shows which of the two checks
  // comes first.
  EXPECT_EQ(recusa([&] { TBoletoDuplicatas::ImprimirBoletoZazi(l, 0, "dsboleto"); }), kSemImpressaoBoleto);
}

TEST_F(Boletos, ACarnetPrintsItsInstalmentsInListOrder) {
  for (std::int32_t i = 1; i <= 3; ++i) duplicata(i, 100 * i);
  // The codes are out of order on purpose. Numbering follows the list, so title 3 takes 1, title 1
  // takes 2 and title 2 takes 3; read back by code that is "2,3,1".
  TduplicataList l = lista({3, 1, 2});
  const std::string pdf = TBoletoDuplicatas::GerarPDFCarne(l, 1);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(fs::path(pdf).parent_path(), platform::os::userTempDir());
  EXPECT_EQ(fs::path(pdf).filename().string().rfind("carne-", 0), 0u) << pdf;
  // The pages are read one by one below, so a wrong count must stop the test here.
  ASSERT_EQ(paginasDoPdf(pdf), 3);
  const char* esperado[] = {"3/1", "1/1", "2/1"};
  for (int p = 1; p <= 3; ++p) {
    const std::string t = textoDoPdf(pdf, p);
    // The instalment shown is the position in the list, not part of the title's own number: page 1
    // says "Parcela 1/3" although it holds title "3/1".
    EXPECT_NE(t.find("Parcela " + std::to_string(p) + "/3"), std::string::npos) << t;
    EXPECT_NE(t.find(esperado[p - 1]), std::string::npos) << "page " << p;
  }
  // Each instalment took its number in list order.
  EXPECT_EQ(texto("select list(nunossonumero, ',') from (select nunossonumero from duplicata order by cdduplicata)"),
            "2,3,1");
}

TEST_F(Boletos, TheSlipShowsTheBarCodeAndDigitableLineOfTheLayout) {
  duplicata(1, 1234.56, "NF1");
  TDuplicata d;
  carregarRegistro(d, "select * from duplicata where cdduplicata=1", {});
  TBoletoZazi g;
  const std::string pdf = g.GerarPDFBoleto(1, d, "dsboleto");
  EXPECT_EQ(fs::path(pdf).filename().string().rfind("boleto NF1-", 0), 0u) << pdf;
  // Bank 237 takes the beneficiary before its layout; the account keeps the layout's width.
  EXPECT_EQ(g.ZAZiBoleto().Cedente().Conta(), "0070431");
  bankslips::TZAZiTitulo& t = g.ZAZiBoleto().ListadeBoletos()[0];
  const std::string codigo = g.ZAZiBoleto().Banco().MontarCodigoBarras(t);
  // A bar code of a Brazilian bank slip has 44 digits, the first three being the bank. The length
  // is asserted because the substring below needs at least those.
  ASSERT_EQ(codigo.size(), 44u);
  EXPECT_EQ(codigo.substr(0, 3), "237");
  EXPECT_NE(codigosDoPdf(pdf).find("I2/5:" + codigo + "\n"), std::string::npos);
  // The digitable line is derived from the same code that was found in the bar code, which ties
  // together what a reader scans and what a person types.
  EXPECT_NE(textoDoPdf(pdf).find(g.ZAZiBoleto().Banco().MontarLinhaDigitavel(codigo, t)), std::string::npos);
}

// The slip PDFs of a list: one file per title, the names joined by "\r";
// an empty list gives an empty text, a code not listed no file.
TEST_F(Boletos, TheListOfSlipPdfsNamesOneFilePerTitle) {
  duplicata(1, 100, "NF1");
  duplicata(2, 200, "NF2");
  TduplicataList l = lista({1, 2});
  const std::string nomes = TBoletoDuplicatas::GerarListaPDFBoleto(l, 1, "dsboleto");
  // Two files need exactly one separator. The second search makes sure that the text neither ends
  // in one nor holds a third name.
  const std::size_t corte = nomes.find('\r');
  ASSERT_NE(corte, std::string::npos) << nomes;
  EXPECT_EQ(nomes.find('\r', corte + 1), std::string::npos) << nomes;
  const fs::path primeiro = nomes.substr(0, corte), segundo = nomes.substr(corte + 1);
  EXPECT_EQ(primeiro.filename().string().rfind("boleto NF1-", 0), 0u) << nomes;
  EXPECT_EQ(segundo.filename().string().rfind("boleto NF2-", 0), 0u) << nomes;
  EXPECT_TRUE(fs::exists(primeiro) && fs::exists(segundo)) << nomes;
  TduplicataList vazia;
  EXPECT_EQ(TBoletoDuplicatas::GerarListaPDFBoleto(vazia, 1, "dsboleto"), "");
  // Code 9 is not in the list, so the result is an empty name instead of a refusal. The call below
  // picks title 2 out of the same list by its code, not by its position.
  EXPECT_EQ(TBoletoDuplicatas::GerarPDFBoleto(l, 9, 1, "dsboleto"), "");
  EXPECT_EQ(fs::path(TBoletoDuplicatas::GerarPDFBoleto(l, 2, 1, "dsboleto")).filename().string().rfind("boleto NF2-", 0),
            0u);
}

TEST_F(Boletos, PrintingPreviewsTheSlipForThePersonToPrint) {
  duplicata(1, 100);
  TDuplicata d;
  carregarRegistro(d, "select * from duplicata where cdduplicata=1", {});
  // The number of opened files is compared before and after, so files opened earlier do not
  // matter.
  const std::size_t abertosAntes = arquivosAbertos().size();
  ASSERT_TRUE(TControllerDuplicata::ImprimirBoletoZazi(d, "dsboleto"));
  ASSERT_EQ(previas->arquivos.size(), 1u);
  EXPECT_EQ(previas->titulos[0], "Boleto");
  EXPECT_EQ(arquivosAbertos().size(), abertosAntes) << "nothing goes to the desktop's viewer";
  // The setting was chosen during printing and written back into the caller's object, which was
  // read without one.
  EXPECT_EQ(d.cdsetboleto, 1) << "the only setting of an active account";
  // The FEBRABAN slip: its receipt and compensation form, and a bar code that reads back.
  const std::string& pdf = previas->arquivos[0];
  const std::string texto = textoDoPdf(pdf);
  for (const char* rotulo :
       {"1/1", "Recibo do Pagador", "Local de pagamento", "Autenticação mecânica - Ficha de Compensação"})
    EXPECT_NE(texto.find(rotulo), std::string::npos) << rotulo;
  EXPECT_NE(codigosDoPdf(pdf).find("I2/5:237"), std::string::npos);
  // The grid's slips and the carnet go to the same preview, one document each.
  duplicata(2, 200, "2/1");
  // The grid passes receivable codes, not loaded rows. The two slips come out as one document of
  // two pages, where the single call above gave one document for one slip.
  ASSERT_TRUE(TControllerDuplicata::ImprimirBoletoCxGrid({1, 2}));
  TduplicataList l = lista({1, 2});
  ASSERT_TRUE(TBoletoDuplicatas::ImprimirCarneZazi(l));
  ASSERT_EQ(previas->arquivos.size(), 3u);
  // Index 0 is the single slip from above; 1 is the grid's document and 2 the carnet. In both of
  // these the second receivable has to be on page 2.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(paginasDoPdf(previas->arquivos[i]), 2) << i;
    EXPECT_NE(textoDoPdf(previas->arquivos[i], 2).find("2/1"), std::string::npos) << i;
  }
  EXPECT_NE(textoDoPdf(previas->arquivos[2], 2).find("Parcela 2/2"), std::string::npos);
  EXPECT_EQ(arquivosAbertos().size(), abertosAntes);
}

TEST_F(Boletos, GridSelectionMustShareOneSetting) {
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, dsboleto, nucarteira, "
       "cdcedente, dsespecie) values (1, 5, 1, 'CINCO', 'S', 'modelo', '09', '4827316', 'DM')");
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto, boativado, dsboleto) values (1, 7, 1, "
       "'SETE', 'S', 'modelo')");
  // Receivables 1 and 4 have setting 5, number 3 has setting 7 and number 2 has none. The
  // selections below differ only in which of these they mix.
  duplicata(1, 100, "1/1", 5);
  duplicata(2, 100);
  duplicata(3, 100, "3/1", 7);
  duplicata(4, 100, "4/1", 5);
  EXPECT_EQ(recusa([] { TControllerDuplicata::ImprimirBoletoCxGrid({1, 2, 3}); }),
            "Não é possível emitir boleto de configurações diferentes.\rFavor selecionar contas a receber somente "
            "de uma configuração de boleto.");
  // The whole selection is checked before the first slip is numbered, so not even the receivables
  // that agree with each other have taken a number.
  EXPECT_EQ(num("select count(*) from duplicata where nunossonumero is not null"), 0);
  // A receivable without a setting does not count as a different one: it joins the setting that
  // the others share. Three slips are numbered by setting 5, and receivable 2 is stored with it.
  ASSERT_TRUE(TControllerDuplicata::ImprimirBoletoCxGrid({1, 2, 4}));
  EXPECT_EQ(num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=5"), 3);
  EXPECT_EQ(num("select cdsetboleto from duplicata where cdduplicata=2"), 5);
  // Without the e-mail screens nothing is numbered.
  EXPECT_EQ(recusa([] { TControllerDuplicata::emailboletoCxGrid({3}); }),
            "O envio de boletos por e-mail ainda não está disponível.");
  // SetUp left the e-mail entry point empty, so the refusal comes before a number of setting 7 is
  // taken.
  EXPECT_EQ(num("select nuboleta from setboleto where cdempresa=1 and cdsetboleto=7"), 0);
}

TEST_F(Boletos, TheElectronicDocumentGate) {
  script(R"(
    INSERT INTO saida (cdempresa, cdsaida, nudocfiscalicms, nuchavenfe) VALUES (1, 1, '55', NULL);
    INSERT INTO saida (cdempresa, cdsaida, nudocfiscalicms, nuchavenfe) VALUES (1, 2, '55', '35260311222333000181550010000000011000000010');
    INSERT INTO saida (cdempresa, cdsaida, nudocfiscalicms, nuchavenfe) VALUES (1, 3, '98', NULL);
    INSERT INTO saida (cdempresa, cdsaida, nudocfiscalicms, nuchavenfe) VALUES (1, 4, '01', NULL);
    INSERT INTO cte (cdempresa, cdcte, nuchavenfe) VALUES (1, 1, NULL);
    INSERT INTO cte (cdempresa, cdcte, nuchavenfe) VALUES (1, 2, '35260311222333000181570010000000011000000010');
  )");
  // A 0 in `saida` or `cte` means that the receivable has no such document; it is stored as null
  // below.
  struct Caso {
    const char* nome;
    int saida, cte, municipio;
    bool enviada;
  };
  // Without a document there is nothing to wait for. Model 55 and the CT-e need their key. Model
  // 98 without a key is held back only when the company is in municipality 3131307, and model 01
  // passes even there.
  const Caso casos[] = {
      {"no document", 0, 0, 3550308, true},     {"55 without key", 1, 0, 3550308, false},
      {"55 with key", 2, 0, 3550308, true},     {"98 elsewhere", 3, 0, 3550308, true},
      {"98 in 3131307", 3, 0, 3131307, false},  {"model 01", 4, 0, 3131307, true},
      {"CT-e without key", 0, 1, 3550308, false}, {"CT-e with key", 0, 2, 3550308, true},
  };
  int cd = 0;
  for (const Caso& c : casos) {
    // Receivables are numbered in step with the cases, so the code of a receivable tells which
    // case it holds: number 2 is "55 without key".
    ++cd;
    exec("update empresa set cdmunicipio=:m where cdempresa=1", {{"m", c.municipio}});
    duplicata(cd, 100);
    exec("update duplicata set cdsaida=:s, cdcte=:c where cdduplicata=:d",
         {{"s", c.saida ? core::Value(c.saida) : core::Value()}, {"c", c.cte ? core::Value(c.cte) : core::Value()},
          {"d", cd}});
    EXPECT_EQ(TControllerDuplicata::verificarSeNota55JaFoiEnviada(cd), c.enviada) << c.nome;
  }
  TDuplicata d;
  // This takes the receivable of the second case, a model 55 without a key, to show that producing
  // the PDF applies the same gate as the direct check.
  carregarRegistro(d, "select * from duplicata where cdduplicata=2", {});
  EXPECT_EQ(recusa([&] { TControllerDuplicata::gerarPDFBoletoZAZI(d, 0, "dsboleto"); }),
            "Não é possível emitir boleto de uma nota fiscal eletrônica que não tenha sido enviada.\rFavor enviar a "
            "nota para depois imprimir o boleto.");
}

TEST_F(Boletos, CommissionIsSharedOverTheSettlementsAndTheLastTakesTheRemainder) {
  duplicata(1, 100);
  exec("update duplicata set vlcomissao=10 where cdduplicata=1");
  // The three amounts add up to exactly 100 and settle the title. A third does not divide evenly
  // into cents, which is what brings out the remainder.
  for (double v : {33.33, 33.33, 33.34}) {
    TBaixa b;
    b.cdduplicata = 1;
    b.vlbaixa = b.vlliquido = reais(v);
    b.dtbaixa = b.dtapuracao = dia(15);
    // Each settlement is written in a transaction of its own through the balance service, so that
    // the title's balance follows it.
    BalanceService::emTransacao([&](BalanceService& sv) { sv.incluirBaixa(b); });
  }
  TDuplicata d;
  carregarRegistro(d, "select * from duplicata where cdduplicata=1", {});
  // The title was read after the settlements so that its balance is current. A zero balance is the
  // condition for this case: the last share must close the commission.
  ASSERT_TRUE(d.vlsaldo.isZero());
  // Each share is in proportion to its settlement: 33.33 of 100 on a commission of 10 gives 3.33.
  // The last takes what is left, 10 less 6.66, which is 3.34; its own proportion would round to
  // 3.33 and lose a cent.
  BalanceService::emTransacao([&](BalanceService& sv) { TControllerDuplicata::RecalcularComissaoBaixa(sv, d); });
  // The cast fixes two decimals, so that the comparison as text does not depend on the scale of
  // the column.
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select cast(vlcomissao as numeric(18,2)) vlcomissao from baixa "
                  "where cdduplicata=1 order by cdbaixa)"),
            "3.33 3.33 3.34");
  EXPECT_EQ(diferencas(), "");
}

}  // namespace
}  // namespace orvane::finance::cobrancateste
