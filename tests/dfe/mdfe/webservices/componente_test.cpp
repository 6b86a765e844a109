// The MDF-e component without an authority: its settings and INI keys, the shipped
// address list, the QR code, the manifest list's loading and writing, the DAMDFE link.
#include <fstream>

#include "dfe/common/inifile.h"
#include "dfe/mdfe/component.h"
#include "dfe/mdfe/damdfereport.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/fluxo_sem_fim.h"

namespace orvane::testmdfe {
namespace {

namespace t = orvane::testdfe;
using dfe::mdfe::TZAZiMDFe;

std::unique_ptr<TZAZiMDFe> componente() {
  auto c = std::make_unique<TZAZiMDFe>();
  c->Configuracoes.Arquivos.PathSchemas = pastaSchemas();
  const auto& certs = t::testCertificates();
  c->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  return c;
}

TEST(MDFeComponente, SettingsGoToTheMDFeSection) {
  TZAZiMDFe c;
  EXPECT_EQ(c.Configuracoes.WebServices.ResourceName, "ZAZiMDFeServicos");
  auto& cf = c.Configuracoes;
  cf.Geral.VersaoDF = dfe::mdfe::TVersaoMDFe::ve100;
  cf.Arquivos.SalvarEvento = true;
  cf.Arquivos.SalvarApenasMDFeProcessados = true;
  cf.Arquivos.EmissaoPathMDFe = true;
  cf.Arquivos.PathMDFe = "/dados/mdfe";
  cf.Arquivos.PathEvento = "/dados/eventos";
  dfe::TIniFile ini;
  cf.GravarIni(ini);
  EXPECT_EQ(ini.ReadString("MDFe", "VersaoDF", ""), "0");
  EXPECT_EQ(ini.ReadString("MDFe", "PathMDFe", ""), "/dados/mdfe");
  TZAZiMDFe outro;
  outro.Configuracoes.LerIni(ini);
  const auto& o = outro.Configuracoes;
  EXPECT_EQ(o.Geral.VersaoDF, dfe::mdfe::TVersaoMDFe::ve100);
  EXPECT_TRUE(o.Arquivos.SalvarEvento);
  EXPECT_TRUE(o.Arquivos.SalvarApenasMDFeProcessados);
  EXPECT_TRUE(o.Arquivos.EmissaoPathMDFe);
  EXPECT_EQ(o.Arquivos.PathEvento, "/dados/eventos");
  // A missing key keeps the current value.
  dfe::TIniFile vazio;
  outro.Configuracoes.LerIni(vazio);
  EXPECT_EQ(outro.Configuracoes.Geral.VersaoDF, dfe::mdfe::TVersaoMDFe::ve100);
}

// The shipped national list: every state is served by the shared environment of RS.
TEST(MDFeComponente, ShippedListServesEveryStateThroughRS) {
  TZAZiMDFe c;
  for (const char* uf : {"SP", "AC", "RS", "MT", "BA"}) {
    SCOPED_TRACE(uf);
    auto h = c.ServicoDaTabela(uf, dfe::TZAZiTipoAmbiente::taHomologacao, dfe::mdfe::TLayOutMDFe::LayMDFeRecepcaoSinc,
                               3.00);
    EXPECT_EQ(h.url, "https://mdfe-homologacao.svrs.rs.gov.br/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx");
    auto p = c.ServicoDaTabela(uf, dfe::TZAZiTipoAmbiente::taProducao, dfe::mdfe::TLayOutMDFe::LayMDFeEvento, 3.00);
    EXPECT_EQ(p.url, "https://mdfe.svrs.rs.gov.br/ws/MDFeRecepcaoEvento/MDFeRecepcaoEvento.asmx");
    EXPECT_DOUBLE_EQ(p.versao, 3.00);
  }
  EXPECT_TRUE(
      c.ServicoDaTabela("XX", dfe::TZAZiTipoAmbiente::taProducao, dfe::mdfe::TLayOutMDFe::LayMDFeConsulta, 3.00)
          .url.empty());
  // An override file that loops is refused by name.
  auto pasta = t::scratchFolder("mdfe-usar");
  std::ofstream(pasta / "s.ini") << "[MDFe_SP_H]\nUsar=MDFe_X_H\n[MDFe_X_H]\nUsar=MDFe_SP_H\n";
  c.Configuracoes.WebServices.ArquivoServicos = pasta / "s.ini";
  EXPECT_THROW(c.ServicoDaTabela("SP", dfe::TZAZiTipoAmbiente::taHomologacao,
                                 dfe::mdfe::TLayOutMDFe::LayMDFeStatusServico, 3.00),
               dfe::mdfe::EZAZiMDFeException);
}

TEST(MDFeComponente, QRCodeOfNormalAndContingencyEmission) {
  auto c = componente();
  dfe::mdfe::TMDFe m;
  fillRodo(m);
  m.infMDFe.Id = "MDFe" + chaveValida(58, 1);
  EXPECT_EQ(c->GetURLQRCode(m),
            "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + chaveValida(58, 1) + "&tpAmb=2");
  m.Ide.tpEmis = dfe::TZAZiTipoEmissao::teContingencia;
  std::string qr = c->GetURLQRCode(m);
  auto p = qr.find("&sign=");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(platform::dfe::base64Decode(qr.substr(p + 6)), c->Certificado()->signSha1(chaveValida(58, 1)));
}

TEST(MDFeComponente, ListLoadsEachDocumentAndWritesByKey) {
  auto c = componente();
  auto pasta = t::scratchFolder("mdfe-lista");
  c->Configuracoes.Arquivos.PathSalvar = pasta;
  c->Configuracoes.Arquivos.Salvar = false;
  for (int n : {1, 2}) {
    auto& m = c->Manifestos.Add();
    fillRodo(m.MDFe());
    m.MDFe().Ide.nMDF = n;
    m.MDFe().Ide.cMDF = 0;
    m.Assinar();
  }
  std::string dois = c->Manifestos.Items(0).XMLOriginal() + "\n  " + c->Manifestos.Items(1).XMLOriginal();
  // Two bare manifests back to back, a Latin-1 one, and an unreadable piece.
  TZAZiMDFe d;
  ASSERT_TRUE(d.Manifestos.LoadFromString(core::replaceAll(dois, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "")));
  ASSERT_EQ(d.Manifestos.Count(), 2u);
  EXPECT_EQ(d.Manifestos.Items(1).NumID(), c->Manifestos.Items(1).NumID());
  EXPECT_FALSE(d.Manifestos.Items(0).XMLAssinado().empty());
  // A manifest declared in Latin-1 is stored as UTF-8 under the UTF-8 declaration and
  // reads its accented names; a UTF-8 one is kept as it came.
  std::string latin = core::replaceAll(c->Manifestos.Items(0).XMLOriginal(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
  latin = core::replaceAll(latin, "<xFant>TESTE</xFant>", "<xFant>S\xC3O JO\xC3O</xFant>");
  auto& lido = d.Manifestos.Add();
  lido.LerXML(latin);
  EXPECT_EQ(lido.MDFe().emit.xFant, "SÃO JOÃO");
  EXPECT_EQ(lido.XMLOriginal().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
  EXPECT_EQ(lido.XMLOriginal().find("ISO-8859-1"), std::string::npos);
  EXPECT_NE(lido.XMLOriginal().find("<xFant>SÃO JOÃO</xFant>"), std::string::npos);
  lido.LerXML(c->Manifestos.Items(1).XMLOriginal());
  EXPECT_EQ(lido.XMLOriginal(), c->Manifestos.Items(1).XMLOriginal());
  d.Manifestos.Delete(2);
  TZAZiMDFe e;
  EXPECT_THROW(e.Manifestos.LoadFromString("<MDFe><infMDFe></MDFe>"), dfe::mdfe::EZAZiMDFeException);
  EXPECT_EQ(e.Manifestos.Count(), 0u);
  EXPECT_FALSE(e.Manifestos.LoadFromString("<nada/>"));
  // A stream or a file with no end is read no further than any text of manifests goes,
  // and refused.
  testsupport::FluxoSemFim semFim;
  EXPECT_THROW(e.Manifestos.LoadFromStream(semFim), dfe::mdfe::EZAZiMDFeException);
  EXPECT_THROW(e.Manifestos.LoadFromFile("/dev/zero"), dfe::mdfe::EZAZiMDFeException);
  EXPECT_EQ(e.Manifestos.Count(), 0u);
  // A text of more manifests than any real file holds (empty ones here, each of which
  // would keep a whole model) is refused before any is loaded.
  std::string vazios;
  for (int k = 0; k <= 20000; ++k) vazios += "<MDFe><infMDFe versao=\"3.00\" Id=\"MDFe1\"/></MDFe>";
  try {
    e.Manifestos.LoadFromString(vazios);
    ADD_FAILURE() << "20001 manifests were loaded";
  } catch (const dfe::mdfe::EZAZiMDFeException& x) {
    EXPECT_STREQ(x.what(), "O texto contém mais de 20000 documentos; nenhum foi carregado.");
  }
  EXPECT_EQ(e.Manifestos.Count(), 0u);

  // One file name for two manifests is refused; a folder gives each its key.
  EXPECT_THROW(c->Manifestos.GravarXML((pasta / "um.xml").string()), dfe::mdfe::EZAZiMDFeException);
  ASSERT_TRUE(c->Manifestos.GravarXML(pasta.string()));
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_TRUE(std::filesystem::exists(pasta / (c->Manifestos.Items(i).NumID() + "-mdfe.xml")));
  auto& vazio = d.Manifestos.Add();
  EXPECT_THROW(vazio.CalcularNomeArquivoCompleto("", ""), dfe::mdfe::EZAZiMDFeException);
  // The file writer names a missing file name, and keeps a name inside its folder.
  struct Caso {
    const char* nome;
    const char* mensagem;
  };
  for (const Caso& k : {Caso{"", "Nome de arquivo não informado"},
                        Caso{"../fora.xml", "Nome de arquivo inválido: \"../fora.xml\"."}}) {
    try {
      c->Gravar(k.nome, "<a/>", pasta);
      ADD_FAILURE() << k.nome;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), k.mensagem);
    }
  }
}

// A manifest changed after signing fails its signature check, named by its number; an
// empty list has nothing to check.
TEST(MDFeComponente, ASignatureCheckNamesTheManifestChangedAfterSigning) {
  auto c = componente();
  std::string erros;
  EXPECT_FALSE(c->Manifestos.VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhum MDFe carregado");
  auto& m = c->Manifestos.Add();
  fillRodo(m.MDFe());
  m.MDFe().Ide.nMDF = 7;
  m.Assinar();
  std::string xml = m.XMLAssinado();
  ASSERT_TRUE(m.VerificarAssinatura()) << m.ErroValidacao();
  xml = core::replaceAll(xml, "<xNome>", "<xNome>X");
  TZAZiMDFe d;
  ASSERT_TRUE(d.Manifestos.LoadFromString(xml));
  EXPECT_FALSE(d.Manifestos.VerificarAssinatura(erros));
  const std::string inicio = "Falha na validação da assinatura do Manifesto: 7\n";
  EXPECT_EQ(d.Manifestos.Items(0).ErroValidacao().rfind(inicio, 0), 0u) << d.Manifestos.Items(0).ErroValidacao();
  EXPECT_EQ(erros.rfind(inicio, 0), 0u) << erros;
}

class DAMDFEDeTeste : public dfe::mdfe::TZAZiMDFeDAMDFeClass {
 public:
  std::string ClassName() const override { return "DAMDFEDeTeste"; }
  void ImprimirDAMDFe(const dfe::mdfe::TMDFe* m) override { impressos.push_back(m); }
  std::vector<const dfe::mdfe::TMDFe*> impressos;
};

TEST(MDFeComponente, DAMDFELinkIsTwoWay) {
  auto c = componente();
  EXPECT_THROW(c->ImprimirEvento(), dfe::mdfe::EZAZiMDFeException);
  {
    DAMDFEDeTeste d;
    c->SetDAMDFE(&d);
    EXPECT_EQ(d.ZAZiMDFe(), c.get());
    c->Manifestos.Imprimir();
    ASSERT_EQ(d.impressos.size(), 1u);
    EXPECT_EQ(d.impressos[0], nullptr);
    try {
      c->ImprimirEventoPDF();
      FAIL();
    } catch (const dfe::mdfe::EZAZiMDFeException& e) {
      EXPECT_STREQ(e.what(), "ImprimirEVENTOPDF não implementado em: DAMDFEDeTeste");
    }
  }
  EXPECT_EQ(c->DAMDFE(), nullptr);
  try {
    c->Manifestos.Imprimir();
    FAIL();
  } catch (const dfe::mdfe::EZAZiMDFeException& e) {
    EXPECT_STREQ(e.what(), "Componente DAMDFE não associado.");
  }
}


// A manifest goes out as INI text and comes back as the same manifest.
TEST(MDFeComponente, IniTextRoundTrip) {
  auto c = componente();
  auto& m = c->Manifestos.Add();
  fillRodo(m.MDFe());
  m.GerarXML();
  const std::string ini = c->Manifestos.GerarIni();
  ASSERT_FALSE(ini.empty());
  TZAZiMDFe outro;
  ASSERT_TRUE(outro.Manifestos.LoadFromIni(ini));
  ASSERT_EQ(outro.Manifestos.Count(), 1u);
  auto& lido = outro.Manifestos.Items(0);
  EXPECT_EQ(lido.NumID(), m.NumID());
  EXPECT_EQ(lido.MDFe().rodo.veicTracao.placa, m.MDFe().rodo.veicTracao.placa);
  EXPECT_NE(lido.XMLOriginal().find("<infMDFe"), std::string::npos);
  EXPECT_THROW(outro.Manifestos.LoadFromIni("isto não é INI"), dfe::mdfe::EZAZiMDFeException);
  EXPECT_EQ(outro.Manifestos.Count(), 1u);
  TZAZiMDFe vazio;
  EXPECT_EQ(vazio.Manifestos.GerarIni(), "");
}

}  // namespace
}  // namespace orvane::testmdfe

namespace orvane::testmdfe {
namespace {

// The schema of a text and the files its parts are validated against; the reply codes
// the component acts on.
TEST(MDFeComponente, SchemasOfTheTextsAndTheCodesActedOn) {
  using S = dfe::mdfe::TSchemaMDFe;
  struct Caso {
    const char* xml;
    S schema;
  } casos[] = {
      {"<MDFe><infMDFe Id=\"x\"/></MDFe>", S::schMDFe},
      {"<consSitMDFe/>", S::schMDFe},
      {"<eventoMDFe><infEvento><tpEvento>110111</tpEvento></infEvento></eventoMDFe>", S::schevCancMDFe},
      {"<eventoMDFe><infEvento><tpEvento> 110112 </tpEvento></infEvento></eventoMDFe>", S::schevEncMDFe},
      {"<eventoMDFe><infEvento><tpEvento>110114</tpEvento></infEvento></eventoMDFe>", S::schevIncCondutorMDFe},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(TZAZiMDFe::IdentificaSchema(c.xml), c.schema) << c.xml;
    EXPECT_EQ(TZAZiMDFe::IdentificaSchemaEvento(c.xml), S::schErro) << c.xml;
  }
  // Not even a manifest in contingency gets a key of its own.
  dfe::mdfe::TMDFe contingencia;
  contingencia.Ide.tpEmis = dfe::TZAZiTipoEmissao::teContingencia;
  contingencia.infMDFe.Id = "MDFe" + chaveValida(58, 1);
  EXPECT_EQ(TZAZiMDFe::GerarChaveContingencia(contingencia), "");

  TZAZiMDFe m;
  m.Configuracoes.Arquivos.PathSchemas = "/esquemas";
  const std::string rodo = "<infModal versaoModal=\"3.00\"><rodo><infANTT/></rodo></infModal>";
  EXPECT_EQ(m.GerarNomeArqSchemaModal(rodo, 3).filename().string(), "mdfeModalRodoviario_v3.00.xsd");
  EXPECT_EQ(m.GerarNomeArqSchemaModal("<infModal><aquav></aquav></infModal>", 3).filename().string(),
            "mdfeModalAquaviario_v3.00.xsd");
  EXPECT_EQ(m.GerarNomeArqSchemaModal("<infModal><outro/></infModal>", 3).filename().string(), "Erro_v3.00.xsd");
  EXPECT_TRUE(m.GerarNomeArqSchemaModal(rodo, 0).empty());
  EXPECT_EQ(m.GerarNomeArqSchemaEvento(S::schevEncMDFe, 3).filename().string(), "evEncMDFe_v3.00.xsd");

  for (int c : {100, 150}) EXPECT_TRUE(TZAZiMDFe::cStatConfirmado(c)) << c;
  for (int c : {100, 110, 150, 301, 302}) EXPECT_TRUE(TZAZiMDFe::cStatProcessado(c)) << c;
  for (int c : {101, 151, 155}) EXPECT_TRUE(TZAZiMDFe::cStatCancelado(c)) << c;
  for (int c : {110, 132, 135, 204}) EXPECT_FALSE(TZAZiMDFe::cStatConfirmado(c)) << c;
  for (int c : {101, 132, 204}) EXPECT_FALSE(TZAZiMDFe::cStatProcessado(c)) << c;
  EXPECT_FALSE(TZAZiMDFe::cStatCancelado(100));
}

}  // namespace
}  // namespace orvane::testmdfe
