// The manifest record against a database copy: its lists read back, the
// recount, the payment and route checks, the status steps and the
// cancellation.
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "tests/transport/mdfe/mdfe_fixture.h"

namespace orvane::transporttest {
namespace {

using core::Currency;
using transport::TMDFE;

// Two zeros go before 1, one before 41 and none before 237; the record is used in memory alone,
// without a database.
TEST(MdfeCodbanco, PadsOneAndTwoDigitCodes) {
  const struct {
    int banco;
    const char* texto;
  } casos[] = {{1, "001"}, {41, "041"}, {237, "237"}};
  for (const auto& c : casos) {
    TMDFE m;
    m.cdbanco = c.banco;
    EXPECT_EQ(m.codbanco(), c.texto) << c.banco;
  }
}

// Runs on records in memory. The expected sum is the contract less the advance: 1000 - 200 = 800,
// met by 500 + 300.
TEST(MdfeContrato, InstalmentsMustAddUpToTheContractLessTheAdvance) {
  auto com = [](int contrato, int adiant, std::vector<int> parcelas) {
    auto m = std::make_unique<TMDFE>();
    m->vcontrato = Currency::fromUnits(contrato);
    m->vadiant = Currency::fromUnits(adiant);
    for (int p : parcelas) m->mdfeinfprazo.New()->vparcela = Currency::fromUnits(p);
    return m;
  };
  EXPECT_NO_THROW(com(1000, 200, {500, 300})->CheckVContrato());
  // With a contract of zero there is nothing to compare with, so an instalment of 70 passes.
  EXPECT_NO_THROW(com(0, 0, {70})->CheckVContrato());
  EXPECT_NO_THROW(com(1000, 0, {1000})->CheckVContrato());

  // The first case is also above 800, yet a sum equal to the whole contract has its own message,
  // so that test has to come before the general "maior" one. Without an advance, 1200 against 1000
  // gets the shorter wording.
  const struct {
    int contrato, adiant;
    std::vector<int> parcelas;
    const char* mensagem;
  } recusas[] = {
      {1000, 200, {1000},
       "O somatório do valor das parcelas (1.000,00) não pode ser igual ao valor do contrato (1.000,00) quando "
       "houver valor de adiantamento (200,00) na aba informações de pagamento."},
      {1000, 200, {700},
       "O somatório do valor das parcelas (700,00) não pode ser menor do que o valor do contrato (1.000,00) menos "
       "o valor do adiantamento (200,00) na aba informações de pagamento."},
      {1000, 200, {900},
       "O somatório do valor das parcelas (900,00) não pode ser maior do que o valor do contrato (1.000,00) menos "
       "o valor do adiantamento (200,00) na aba informações de pagamento."},
      {1000, 0, {1200},
       "O somatório do valor das parcelas (1.200,00) não pode ser maior do que o valor do contrato (1.000,00) na "
       "aba informações de pagamento."},
  };
  for (const auto& r : recusas) {
    auto m = com(r.contrato, r.adiant, r.parcelas);
    try {
      m->CheckVContrato();
      // Reached only when the check accepted a case it should refuse.
      ADD_FAILURE() << r.mensagem;
    } catch (const core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), r.mensagem);
    }
  }

  // A component of exactly the advance is named first; one cent more is not the advance.
  auto m = com(1000, 200, {700});
  m->mdfecomp.New()->vcomp = Currency::parse("200.01");
  EXPECT_FALSE(m->mdfecomp.existevalordoadiantamento(Currency::fromUnits(200)));
  m->mdfecomp.New()->vcomp = Currency::fromUnits(200);
  try {
    m->CheckVContrato();
    ADD_FAILURE();
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()),
              "O valor do adiantamento (200,00) não pode fazer parte do valor das parcelas (700,00) na aba "
              "informações de pagamento.");
  }
}

// Documents are stored under two municipalities and a third is left without any. The recount must
// derive the first two from their documents and still add the third's own figures to the header.
TEST_F(MdfeTest, LoadsEveryListAndRecountsFromTheDocuments) {
  TMDFE m;
  manifesto(m, 1, 100);
  auto& sp = municipio(m, 3550308);
  nfe(sp, 1, 10, 100);
  nfe(sp, 2, 15, 50);
  auto& rj = municipio(m, 3304557);
  cte(rj, 1, 40, 7.5, 300);
  municipio(m, 3106200);  // neither documents: keeps its values
  // Written by SQL behind the records in m, so the values reach the recount only through the fresh
  // read below.
  exec("update mdfedescarregamento set qtcarga=3, vlcarga=9 where cdmunicipio=3106200");
  auto* p = m.mdfepedagio.New();
  p->cdmdfepedagio = 1;
  p->cdmdfe = 1;
  p->vvaleped = Currency::fromUnits(12);
  p->Insert();

  TMDFE lido;
  ASSERT_TRUE(lido.LerDados(1));
  EXPECT_FALSE(TMDFE().LerDados(2));
  ASSERT_EQ(lido.mdfedescarregamento.Count(), 3);
  EXPECT_EQ(lido.tpmdfe.nmtpmdfe, "PADRAO");
  // Works from the lists just loaded and writes both the municipality rows and the header, which
  // the queries below read back.
  lido.AtualizarQuantidade();

  EXPECT_EQ(num("select qtnfe from mdfedescarregamento where cdmunicipio=3550308"), 2);
  EXPECT_DOUBLE_EQ(persistence::TGetSQL::getDouble("select qtcarga from mdfedescarregamento where cdmunicipio=3550308"),
                   25);
  EXPECT_EQ(num("select qtcte from mdfedescarregamento where cdmunicipio=3304557"), 1);
  EXPECT_EQ(num("select vlcarga from mdfedescarregamento where cdmunicipio=3106200"), 9);
  TMDFE depois;
  ASSERT_TRUE(depois.Select(1));
  EXPECT_EQ(depois.qtnfe, 2);
  EXPECT_EQ(depois.qtcte, 1);
  // The 9 comes from the municipality without documents: 100 + 50 + 300 + 9 = 459, and likewise 25
  // + 7.5 + 3 = 35.5 for the quantity.
  EXPECT_EQ(depois.vlcarga, Currency::fromUnits(100 + 50 + 300 + 9));
  EXPECT_DOUBLE_EQ(depois.qtcarga, 25 + 7.5 + 3);
  EXPECT_EQ(depois.vvaleped, Currency::fromUnits(12));

  // Read without documents, the municipalities come alone.
  transport::TmdfedescarregamentoList so;
  ASSERT_TRUE(so.Ler(1, false));
  for (const auto& d : so) EXPECT_TRUE(d->mdfecte.empty() && d->mdfenfe.empty());
}

// Same state and bordering states pass with an empty route; from 35 to 29 a single route row is
// enough to turn the refusal into acceptance.
TEST_F(MdfeTest, RouteStatesAreNeededOnlyBetweenStatesThatDoNotBorder) {
  TMDFE m;
  m.cdufinicio = 35;
  m.cduffim = 35;
  EXPECT_TRUE(m.VerificarUFPercurso());
  m.cduffim = 31;  // SP borders MG
  EXPECT_TRUE(m.VerificarUFPercurso());
  EXPECT_TRUE(transport::TModelUF::UFSaoLmite(35, 31));
  m.cduffim = 29;  // SP to BA
  EXPECT_FALSE(transport::TModelUF::UFSaoLmite(35, 29));
  EXPECT_FALSE(m.VerificarUFPercurso());
  m.mdfeufpercurso.New()->cduf = 31;
  EXPECT_TRUE(m.VerificarUFPercurso());
}

TEST_F(MdfeTest, StatusStepsWriteOnlyAChangeAndTheBatchIsDrawnOnce) {
  TMDFE m;
  manifesto(m, 1, 100, 99);
  // The record m does not know this text, so if the next call wrote the record the text would be
  // lost; that is how an unwanted write shows.
  exec("update mdfe set dsobservacao='GRAVADO' where cdmdfe=1");
  m.MudarStatusParaEnviado();  // already 99: the stale record is not written
  EXPECT_EQ(texto("select dsobservacao from mdfe where cdmdfe=1"), "GRAVADO");
  m.MudarStatusParaNaoEnviado();
  EXPECT_EQ(num("select cdstmdfe from mdfe where cdmdfe=1"), 1);

  m.gerar_numero_lote();
  const std::int32_t lote = m.nulote;
  EXPECT_GT(lote, 0);
  // A second draw must keep the batch number, since the record already has one.
  m.gerar_numero_lote();
  EXPECT_EQ(m.nulote, lote);
  EXPECT_EQ(num("select nulote from mdfe where cdmdfe=1"), lote);

  EXPECT_TRUE(m.PodeAlterar());
  // Changed in memory alone: both answers come from the record's status, not from the table.
  m.cdstmdfe = 2;
  EXPECT_FALSE(m.PodeAlterar());
  EXPECT_FALSE(m.PodeExcluir());
  // Translates the printed number into the internal code: 100 is code 1, and an unknown number
  // gives 0.
  EXPECT_EQ(m.CodigoMDFE("100"), 1);
  EXPECT_EQ(m.CodigoMDFE("101"), 0);
}

// The form offers deletion only to an unsent manifest; the database refuses the others
// by any road (a repair's statement, an import, another screen): the authority keeps them.
TEST_F(MdfeTest, OnlyAnUnsentManifestIsDeletedByAnyRoad) {
  const struct {
    int status;
    bool apagavel;
  } casos[] = {{1, true}, {2, false}, {3, false}, {4, false}, {99, false}};
  // Raised before use, so the codes run from 51 to 55 and the numbers from 551 to 555.
  std::int32_t cd = 50;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status);
    ++cd;
    TMDFE m;
    manifesto(m, cd, 500 + cd, c.status);
    try {
      // Plain SQL goes round the record class, so a refusal here can come only from the database
      // itself.
      exec("delete from mdfe where cdempresa = 1 and cdmdfe = :c", {{"c", cd}});
      EXPECT_TRUE(c.apagavel);
    } catch (const std::exception& e) {
      EXPECT_FALSE(c.apagavel);
      EXPECT_NE(std::string(e.what()).find("O MDF-e " + std::to_string(500 + cd) + " está no status"), std::string::npos)
          << e.what();
    }
    // Checked after either outcome: a refused delete must leave the row in place.
    EXPECT_EQ(num("select count(*) from mdfe where cdempresa = 1 and cdmdfe = " + std::to_string(cd)),
              c.apagavel ? 0 : 1);
  }
}

TEST_F(MdfeTest, CancellingRemovesTheDocumentsSoTheirCteMayBeCancelled) {
  TMDFE m;
  manifesto(m, 1, 100, 2);
  auto& sp = municipio(m, 3550308);
  cte(sp, 1, 40, 5, 100);
  nfe(sp, 1, 10, 100);
  // Set before the read, so the loaded record starts from event 1 and the cancellation must store
  // event 2.
  exec("update mdfe set nuseqevento=1, qtcte=1, qtnfe=1 where cdmdfe=1");
  TMDFE lido;
  ASSERT_TRUE(lido.LerDados(1));
  ASSERT_TRUE(lido.Cancelar("ERRO DE DIGITACAO NO MANIFESTO", "135000000000001", "<procEventoMDFe/>"));
  TMDFE depois;
  ASSERT_TRUE(depois.Select(1));
  EXPECT_EQ(depois.cdstmdfe, 3);
  EXPECT_EQ(depois.nuseqevento, 2);
  EXPECT_EQ(depois.qtcte, 0);
  EXPECT_EQ(depois.nuprotocolocancelamento, "135000000000001");
  EXPECT_EQ(depois.dsxmlcancel, "<procEventoMDFe/>");
  // The document rows and the unloading places must be gone from the tables, not just counted as
  // zero in the header.
  EXPECT_EQ(linhas("mdfecte"), 0);
  EXPECT_EQ(linhas("mdfenfe"), 0);
  EXPECT_EQ(linhas("mdfedescarregamento"), 0);
}

}  // namespace
}  // namespace orvane::transporttest
