// The DF-e settings object reading the company's rows and configuring an NF-e
// component from them: the defaults of a company without web-service settings,
// the codes of the emission form, the rejection-938 tag and the print type.
#include <gtest/gtest.h>

#include "dfe/nfe/component.h"
#include "dfe/nfe/danfereport.h"
#include "einvoice/settings/zazi/dfe.h"
#include "tests/einvoice/issue/fixture.h"
#include "tests/platform/net/local_server.h"

namespace orvane::einvoicetest {
namespace {

namespace znfe = dfe::nfe;

class DanfeDeConfiguracao : public znfe::TZAZiDFeDANFeReport {
 public:
  std::string ClassName() const override { return "DanfeDeConfiguracao"; }
};

using ConfiguracaoNFe = IssueFixture;

TEST_F(ConfiguracaoNFe, ACompanyWithoutWebServiceRowTakesItsStateFiveTriesAndFiveSeconds) {
  exec("update empresa set cduf = 41 where cdempresa = 1");
  exec("delete from empresawebservice where cdempresa = 1");
  exec("update empresanfe set cdformaemissaonfe = 0 where cdempresa = 1");
  // A fresh object: the session's keeps what it read before for a row gone.
  einvoice::TDfeZazi z;
  z.LerConfiguracao();
  EXPECT_EQ(z.webservice.cduf, 41);
  EXPECT_EQ(z.webservice.nutentativa, 5);
  EXPECT_EQ(z.webservice.timeout, 5000);
  EXPECT_EQ(z.nfe.cdformaemissaonfe, 1);
  // The component takes what the settings hold, not defaults of its own.
  znfe::TZAZiNFe c;
  z.webservice.nutentativa = 7;
  z.AplicarConfiguracao(c);
  EXPECT_EQ(c.Configuracoes.Geral.FormaEmissao, dfe::TZAZiTipoEmissao::teNormal) << "emission form 0 is normal";
  EXPECT_EQ(c.Configuracoes.WebServices.UF, "PR");
  EXPECT_EQ(c.Configuracoes.WebServices.Tentativas, 7);
  EXPECT_EQ(c.Configuracoes.Geral.VersaoDF(), znfe::TpcnVersaoDF::ve400);
  EXPECT_EQ(c.MAIL, &einvoice::TDfeZazi::sessao().ZAZiMail) << "the session's mail, whatever object configures";

  exec("update empresa set cduf = 35 where cdempresa = 1");
  exec("update empresanfe set cdformaemissaonfe = 1 where cdempresa = 1");
  exec("insert into empresawebservice (cdempresa, cduf, cdambiente, timeout, nutentativa, nuintervalo) "
       "values (1, 35, 1, 4000, 3, 1000)");
  z.LerConfiguracao();
  EXPECT_EQ(z.webservice.timeout, 4000) << "a row of its own is read as it is";
}

TEST_F(ConfiguracaoNFe, TheRejection938TagAndThePrintTypeFollowTheirCodes) {
  einvoice::TDfeZazi& z = einvoice::TDfeZazi::sessao();
  z.LerConfiguracao();
  const auto guardado = z.nfe.cdnfeforcargerartagrejeicao938;
  using F = znfe::TForcarGeracaoTag;
  const struct {
    std::int32_t codigo;
    F tag;
  } tags[] = {{0, F::fgtSempre}, {1, F::fgtNunca}, {2, F::fgtSomenteProducao}, {3, F::fgtSomenteHomologacao},
              {9, F::fgtSempre}};
  for (const auto& t : tags) {
    z.nfe.cdnfeforcargerartagrejeicao938 = t.codigo;
    znfe::TZAZiNFe c;
    z.AplicarConfiguracao(c);
    EXPECT_EQ(c.Configuracoes.Geral.ForcarGerarTagRejeicao938, t.tag) << t.codigo;
  }
  z.nfe.cdnfeforcargerartagrejeicao938 = guardado;

  // The DANFE the component has takes the company's print type.
  const auto tipo = z.danfe.cdtpimpressaodanfe;
  z.danfe.cdtpimpressaodanfe = 3;
  znfe::TZAZiNFe c;
  DanfeDeConfiguracao danfe;
  danfe.SetTipoDANFE(dfe::TZAZiTipoImpressao::tiRetrato);
  c.SetDANFE(&danfe);
  z.AplicarConfiguracao(c);
  EXPECT_EQ(danfe.TipoDANFE(), dfe::TZAZiTipoImpressao::tiPaisagem);
  c.SetDANFE(nullptr);
  z.danfe.cdtpimpressaodanfe = tipo;
}

// "Hotmail/Live/Outlook" (send type 3) goes by STARTTLS whatever the SSL flag says:
// a server that takes only STARTTLS receives the message though SSL is ticked.
TEST_F(ConfiguracaoNFe, TheHotmailSendTypeTakesStartTlsWhateverTheSslFlagSays) {
  usarSmtp(false);  // the test authority's certificates trusted
  testkit::SmtpServerOptions o;
  o.mode = testkit::SmtpServerOptions::Mode::StartTls;
  o.cert = nettest::pki().serverCert;
  o.key = nettest::pki().serverKey;
  smtp = std::make_unique<testkit::SmtpServer>(o);
  masterdata::TEmpresaEmail cfg;
  cfg.cdempresa = 1;
  cfg.tpenvio = 3;
  cfg.smtphost = "127.0.0.1";
  cfg.smtpport = std::to_string(smtp->port());
  cfg.smtpuser = o.user;
  cfg.smtppass.set(o.password);
  cfg.bossl = "S";
  EXPECT_FALSE(einvoice::TEmailDFe::EnviarEmpresa(cfg, "cliente@teste.test", "", "Nota", "Segue.", {}, false));
  const auto mails = smtp->received();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].subject, "Nota");
  EXPECT_EQ(mails[0].login, o.user);
}

}  // namespace
}  // namespace orvane::einvoicetest
