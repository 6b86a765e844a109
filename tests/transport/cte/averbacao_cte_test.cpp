// The cargo-insurance endorsement of an authorised CT-e at the local insurers
// (ATM, ELT, Porto Seguro): the account used, the answer stored with its
// insurance data, a second endorsement of the same CT-e, nothing recorded on a
// refusal, and every fault of the insurer's answer (lost after it endorsed, HTTP 500,
// empty, a time-out, the row locked while recording) ending with the one
// endorsement the insurer holds recorded.
#include <functional>
#include <optional>
#include <memory>

#include "einvoice/settings/orm/empresa_dfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/model/instalacao.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/connection.h"
#include "platform/os/settings.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/insurers.h"
#include "tests/support/sem_espera.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/insurance/controller/faturamento_averbacao.h"

namespace orvane::transporttest {
namespace {

using testkit::Fault;
using transport::TControllerFaturamentoAverbacao;
using transport::TControllerFaturamentoCTe;

class AverbacaoCte : public EmissaoCteFixture {
 protected:
  void TearDown() override {
    if (seguradora)
      for (const std::string& f : seguradora->failures()) ADD_FAILURE() << f;
    seguradora.reset();
    exec("delete from empresaaverbacao where cdempresa = 1");
    EmissaoCteFixture::TearDown();
  }
  // The company endorses at the insurer of code `codigo` (1 ATM, 2 ELT, 3 Porto Seguro).
  template <class Seguradora>
  Seguradora& usar(int codigo) {
    const nettest::Pki& pki = nettest::pki();
    auto s = std::make_unique<Seguradora>(testkit::InsurerFiles{pki.serverCert, pki.serverKey,
                                                                testdfe::testCertificates().caPem});
    Seguradora& r = *s;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    platform::os::SettingsStore(persistence::kInstallationScope)
        .setValue(persistence::kInstallationKey, einvoice::kSettingNFeArquivoServicos,
                  s->writeServicesFile(pasta / info->name() / "seguradora").string());
    seguradora = std::move(s);
    exec("delete from empresaaverbacao where cdempresa = 1");
    einvoice::TEmpresaAverbacao a;
    a.cdempresa = 1;
    a.cdseguradoraaverbacao = codigo;
    a.nmusuarioatm = "usuario";
    a.dssenhaatm.set("senha");
    a.nucodigoatm = "00001";
    a.Insert();
    return r;
  }
  std::int32_t autorizado(std::int32_t cd) {
    cte(cd);
    EXPECT_TRUE(TControllerFaturamentoCTe::Enviar(cd));
    s->person.clear();
    return cd;
  }
  std::string averbacao(std::int32_t cd, const std::string& coluna) {
    return persistence::TGetSQL::getStr("select " + coluna + " from averbacao where cdempresa = 1 and cdcte = :c",
                                        {{"c", cd}});
  }
  std::unique_ptr<testkit::LocalInsurer> seguradora;
};

TEST_F(AverbacaoCte, AtmEndorsesOnceWithTheCompanysAccountAndKeepsTheFirstAnswer) {
  usar<testkit::AtmInsurer>(1);
  const std::int32_t cd = autorizado(190);
  const std::string chave = coluna(cd, "nuchavenfe");
  ASSERT_TRUE(TControllerFaturamentoAverbacao::Enviar(cd));
  EXPECT_TRUE(seguradora->endorsed(chave));
  EXPECT_EQ(averbacao(cd, "nustdocumento"), "00");
  const std::string protocolo = averbacao(cd, "nuprotocolo");
  EXPECT_FALSE(protocolo.empty());
  EXPECT_FALSE(averbacao(cd, "dtaverbado").empty());
  EXPECT_EQ(averbacao(cd, "dtchancela"), "");
  EXPECT_GE(numero("select count(*) from averbacaoseguro where cdempresa = 1"), 1);
  EXPECT_EQ(seguradora->requests().back().key, chave);
  // The password never travels in the stored answer.
  EXPECT_EQ(averbacao(cd, "dsxml").find("senha"), std::string::npos);

  // Endorsed already: asked first; No sends nothing.
  const auto pedidos = seguradora->requests().size();
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(cd));
  EXPECT_TRUE(disse("já foi averbado (protocolo " + protocolo + ")"));
  EXPECT_EQ(seguradora->requests().size(), pedidos);
  // Yes: the insurer refuses a second endorsement and the row keeps the first.
  s->person.answer(core::ButtonYes);
  EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(cd));
  EXPECT_EQ(averbacao(cd, "nustdocumento"), "00");
  EXPECT_EQ(averbacao(cd, "nuprotocolo"), protocolo);
  EXPECT_EQ(numero("select count(*) from averbacao where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 1);
}

// A number of the answer that is not one, or a text longer than its column, is not
// recorded as a part of it: nothing of the answer is written, the person is told which
// field, and the next endorsement settles what the insurer holds.
TEST_F(AverbacaoCte, AnAnswerThatDoesNotFitItsColumnsIsNotRecorded) {
  auto& atm = usar<testkit::AtmInsurer>(1);
  struct Caso {
    std::int32_t cd;
    std::function<void()> resposta;
    std::string aviso;
  } casos[] = {
      {197, [&] { atm.tpDocNext("5x"); }, "o tipo de documento que não é um número: [5x]"},
      {198, [&] { atm.protocolNext(std::string(61, '7')); }, "o protocolo com mais de 60 caracteres: [7777"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.aviso);
    const std::int32_t cd = autorizado(k.cd);
    k.resposta();
    EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(cd));
    EXPECT_EQ(averbacao(cd, "nustdocumento"), "99");
    EXPECT_EQ(averbacao(cd, "cdtpdocumento"), "");
    EXPECT_EQ(averbacao(cd, "nuprotocolo"), "");
    EXPECT_EQ(numero("select count(*) from averbacaoseguro s join averbacao a on a.cdempresa = s.cdempresa and "
                     "a.cdaverbacao = s.cdaverbacao where a.cdcte = :c",
                     {{"c", cd}}),
              0);
    EXPECT_TRUE(disse(k.aviso)) << (s->person.messages().empty() ? "" : s->person.messages().back().text);
    s->person.clear();
    EXPECT_TRUE(TControllerFaturamentoAverbacao::Enviar(cd)) << s->person.messages().back().text;
    EXPECT_EQ(averbacao(cd, "nustdocumento"), "00");
  }
}

TEST_F(AverbacaoCte, TheTakersOwnAccountIsUsedWhenItHasOne) {
  auto& atm = usar<testkit::AtmInsurer>(1);
  atm.login("tomador", "segredo-do-tomador", "00002");
  exec("update cliente set nmusuarioatm = 'tomador', dssenhaatm = :s, nucodigoatm = '00002' where cdempresa = 1 and "
       "cdcliente = 1",
       {{"s", masterdata::TCliente::ProtegerSenhaAtm("segredo-do-tomador")}});
  const std::int32_t cd = autorizado(191);
  EXPECT_TRUE(TControllerFaturamentoAverbacao::Enviar(cd)) << (s->person.messages().empty() ? "" : s->person.messages().back().text);
  exec("update cliente set nmusuarioatm = null, dssenhaatm = null, nucodigoatm = null where cdempresa = 1 and "
       "cdcliente = 1");
  EXPECT_EQ(averbacao(cd, "nustdocumento"), "00");
}

TEST_F(AverbacaoCte, EltFillsItsOwnColumnsAndPortoSeguroItsProtocol) {
  usar<testkit::EltInsurer>(2);
  const std::int32_t cd = autorizado(192);
  ASSERT_TRUE(TControllerFaturamentoAverbacao::Enviar(cd)) << (s->person.messages().empty() ? "" : s->person.messages().back().text);
  EXPECT_EQ(averbacao(cd, "nustdocumento"), "00");
  EXPECT_EQ(averbacao(cd, "nuprotocolo").rfind("ELT", 0), 0u);
  EXPECT_EQ(averbacao(cd, "dsstatus"), "AVERBADO");
  EXPECT_EQ(averbacao(cd, "dtaverbado"), "");
  EXPECT_EQ(numero("select count(*) from averbacaoseguro s join averbacao a on a.cdempresa = s.cdempresa and "
                   "a.cdaverbacao = s.cdaverbacao where a.cdcte = :c",
                   {{"c", cd}}),
            0);

  usar<testkit::PortoSeguroInsurer>(3);
  const std::int32_t outro = autorizado(193);
  ASSERT_TRUE(TControllerFaturamentoAverbacao::Enviar(outro)) << (s->person.messages().empty() ? "" : s->person.messages().back().text);
  EXPECT_EQ(averbacao(outro, "nustdocumento"), "00");
  EXPECT_FALSE(averbacao(outro, "nuprotocolo").empty());
  EXPECT_TRUE(seguradora->endorsed(coluna(outro, "nuchavenfe")));
}

}  // namespace
}  // namespace orvane::transporttest

namespace orvane::transporttest {
namespace {

// A refusal of the insurer records nothing: no row, no status.
TEST_F(AverbacaoCte, ARefusalRecordsNothing) {
  auto& atm = usar<testkit::AtmInsurer>(1);
  atm.login("outro", "x", "1");
  const std::int32_t cd = autorizado(194);
  EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(cd));
  EXPECT_TRUE(disse("910 - Usuario ou senha invalidos")) << s->person.messages().back().text;
  EXPECT_EQ(numero("select count(*) from averbacao where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 0);
  auto& elt = usar<testkit::EltInsurer>(2);
  elt.nextCode(3);
  EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(cd));
  EXPECT_EQ(numero("select count(*) from averbacao where cdempresa = 1 and cdcte = :c", {{"c", cd}}), 0);
}

// Every insurer with every fault of its answer: the row ends "99" with the document
// kept; the next endorsement settles it from what the insurer holds (its query, or,
// where it has none, its refusal of the document sent again as endorsed already)
// instead of failing as "Documento ja averbado", and the one endorsement is recorded.
// Porto Seguro's query lists what it holds with a status: only the document's own
// entry saying "AVERBADO" endorses it; one listed "NAO AVERBADO" stays unendorsed,
// with the insurer's status said.
TEST_F(AverbacaoCte, PortoSeguroEndorsesOnlyWhatItsQueryListsAsAverbado) {
  testkit::PortoSeguroInsurer& seguradora = usar<testkit::PortoSeguroInsurer>(3);
  const std::int32_t c = autorizado(401);
  const std::string chave = coluna(c, "nuchavenfe");
  seguradora.fault(Fault::Drop);
  EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(c));
  ASSERT_TRUE(seguradora.endorsed(chave));
  seguradora.status(chave, "NAO AVERBADO");
  s->person.clear();
  EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(c));
  EXPECT_NE(averbacao(c, "nustdocumento"), "00");
  EXPECT_TRUE(disse("A seguradora não dá o documento como averbado (situação NAO AVERBADO).")) << s->person.messages().back().text;
  seguradora.status(chave, "AVERBADO");
  EXPECT_TRUE(TControllerFaturamentoAverbacao::Enviar(c)) << s->person.messages().back().text;
  EXPECT_EQ(averbacao(c, "nustdocumento"), "00");
  EXPECT_EQ(seguradora.sends(chave), 1) << "asked, not sent again";
}

TEST_F(AverbacaoCte, EveryFaultEndsWithTheOneEndorsementTheInsurerHolds) {
  const struct {
    const char* nome;
    Fault falha;  // None: the row locked by another workstation while recording
  } falhas[] = {{"the answer lost", Fault::Drop},
                {"HTTP 500", Fault::ServerError},
                {"an empty answer", Fault::Empty},
                {"a time-out", Fault::Hang},
                {"a gateway's HTML page", Fault::BadGateway},
                {"no XML", Fault::Garbage},
                {"an entity-expansion document", Fault::Entities},
                {"17 MiB", Fault::Oversized},
                {"the row locked while recording", Fault::None}};
  const struct {
    const char* nome;
    std::function<testkit::LocalInsurer&()> usarSeguradora;
    bool consulta;  // the insurer has a query
  } seguradoras[] = {
      {"ATM", [this]() -> testkit::LocalInsurer& { return usar<testkit::AtmInsurer>(1); }, false},
      {"ELT", [this]() -> testkit::LocalInsurer& { return usar<testkit::EltInsurer>(2); }, false},
      {"Porto Seguro", [this]() -> testkit::LocalInsurer& { return usar<testkit::PortoSeguroInsurer>(3); }, true}};
  platform::db::Connection outra;
  std::unique_ptr<platform::db::Transaction> trava;
  std::int32_t cd = 300;
  for (const auto& seg : seguradoras)
    for (const auto& f : falhas) {
      SCOPED_TRACE(std::string(seg.nome) + ": " + f.nome);
      testkit::LocalInsurer& seguradora = seg.usarSeguradora();
      const std::int32_t c = autorizado(++cd);
      const std::string chave = coluna(c, "nuchavenfe");
      exec("update empresawebservice set timeout = :t where cdempresa = 1", {{"t", f.falha == Fault::Hang ? 1500 : 4000}});
      std::optional<testkit::SemEsperaPorBloqueio> semEspera;
      if (f.falha != Fault::None) {
        seguradora.fault(f.falha);
      } else {
        semEspera.emplace(s->confire());
        outra.open(testkit::settingsFor(s->file()));
        seguradora.onRequest([&, c] {
          trava = std::make_unique<platform::db::Transaction>(outra);
          trava->execute("update averbacao set cdempresa = cdempresa where cdempresa = 1 and cdcte = :c", {{"c", c}});
        });
      }
      EXPECT_FALSE(TControllerFaturamentoAverbacao::Enviar(c));
      exec("update empresawebservice set timeout = 4000 where cdempresa = 1");
      trava.reset();
      semEspera.reset();
      if (outra.isOpen()) outra.close();
      ASSERT_TRUE(seguradora.endorsed(chave)) << "the insurer endorsed it";
      EXPECT_EQ(averbacao(c, "nustdocumento"), "99") << s->person.messages().back().text;
      EXPECT_NE(averbacao(c, "dsxml").find(chave), std::string::npos) << "the document sent, kept";
      s->person.clear();
      EXPECT_TRUE(TControllerFaturamentoAverbacao::Enviar(c)) << s->person.messages().back().text;
      EXPECT_EQ(averbacao(c, "nustdocumento"), "00");
      EXPECT_FALSE(disse("Documento ja averbado")) << s->person.messages().back().text;
      EXPECT_EQ(numero("select count(*) from averbacao where cdempresa = 1 and cdcte = :c", {{"c", c}}), 1);
      if (seg.consulta) {
        EXPECT_EQ(seguradora.sends(chave), 1) << "asked, not sent again";
      }
    }
}

}  // namespace
}  // namespace orvane::transporttest
