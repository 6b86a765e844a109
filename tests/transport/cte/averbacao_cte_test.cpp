// The cargo-insurance endorsement of an authorised CT-e at the local insurers
// (ATM, ELT, Porto Seguro): the account used, the answer stored with its
// insurance data, and a second endorsement of the same CT-e.
#include "einvoice/settings/orm/empresa_dfe.h"
#include "einvoice/settings/zazi/dfe.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/model/instalacao.h"
#include "platform/os/settings.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/insurers.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/insurance/controller/faturamento_averbacao.h"

namespace orvane::transporttest {
namespace {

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
