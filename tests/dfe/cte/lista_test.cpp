// The CT-e component's document list and its links: loading text and files split by
// their root elements, saving under the documents' names, the business rules, and
// the DACTE link.
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/cte/component.h"
#include "dfe/cte/dactereport.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/checks.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testcte {
namespace {

namespace cte = dfe::cte;

// A component ready to sign and validate in the homologation environment: it has the schema folder
// and the issuer's test certificate. Tests that need another certificate, state or model change it
// afterwards.
std::unique_ptr<cte::TZAZiCTe> componente() {
  auto c = std::make_unique<cte::TZAZiCTe>();
  c->Configuracoes.Arquivos.PathSchemas = pastaSchemas();
  c->Configuracoes.WebServices.Ambiente = dfe::TZAZiTipoAmbiente::taHomologacao;
  const auto& certs = testdfe::testCertificates();
  c->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  return c;
}

// The signed XML of a road CT-e numbered n.
std::string assinado(cte::TZAZiCTe& c, int n) {
  // The document is built in the component's own list, which is cleared before returning. Call
  // this before loading anything that must stay, and note that d is dead after Clear, which is why
  // the text is copied out first.
  cte::Conhecimento& d = c.Conhecimentos.Add();
  fillRoad(d.CTe());
  d.CTe().ide.nCT = n;
  // Code and number change together, so each n gives a distinct document: n = 1 gives code
  // 10203041.
  d.CTe().ide.cCT = 10203040 + n;
  d.Assinar();
  std::string xml = d.XMLAssinado();
  c.Conhecimentos.Clear();
  // Cuts off the XML declaration so that several documents can be joined in one text. The signed
  // text must have one: without it, npos + 2 would wrap to 1 and the first character would be
  // lost.
  return xml.substr(xml.find("?>") + 2);
}

TEST(CteLista, LoadFromStringSplitsByTheParsedDocuments) {
  auto c = componente();
  std::string a = assinado(*c, 1), b = assinado(*c, 2);
  // Two roots in a row are not one well-formed XML document, so the loader has to split the text
  // before parsing each piece.
  ASSERT_TRUE(c->Conhecimentos.LoadFromString(a + "\n" + b));
  ASSERT_EQ(c->Conhecimentos.Count(), 2u);
  EXPECT_EQ(c->Conhecimentos.Items(0).CTe().ide.nCT, 1);
  EXPECT_EQ(c->Conhecimentos.Items(1).CTe().ide.nCT, 2);

  // Under one wrapper, with a byte-order mark and a declaration: the same documents.
  c->Conhecimentos.Clear();
  ASSERT_TRUE(c->Conhecimentos.LoadFromString("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote>" + a + b +
                                              "</lote>"));
  EXPECT_EQ(c->Conhecimentos.Count(), 2u);

  // A processed document keeps its protocol.
  c->Conhecimentos.Clear();
  std::size_t fim = a.rfind("</CTe>");
  // The 6 is the length of the closing CTe tag, so the signed document goes into the wrapper
  // whole, with the protocol after it.
  std::string proc = "<cteProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\">" + a.substr(0, fim + 6) +
                     "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>X</verAplic><chCTe>" +
                     chaveValida(57, 1) + "</chCTe><dhRecbto>2024-05-31T10:00:00-03:00</dhRecbto><nProt>135240000000001"
                     "</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protCTe>"
                     "</cteProc>";
  ASSERT_TRUE(c->Conhecimentos.LoadFromString(proc));
  EXPECT_EQ(c->Conhecimentos.Items(0).CTe().procCTe.nProt, "135240000000001");

  // No document: nothing added, the result says whether the list holds any.
  EXPECT_TRUE(c->Conhecimentos.LoadFromString("<outro/>"));
  EXPECT_EQ(c->Conhecimentos.Count(), 1u);
  c->Conhecimentos.Clear();
  EXPECT_FALSE(c->Conhecimentos.LoadFromString("<outro/>"));
}

TEST(CteLista, AnUnreadablePieceIsRemovedAndRaised) {
  auto c = componente();
  std::string a = assinado(*c, 1);
  // The first piece is good and stays in the list. The second has the right root but no readable
  // content, so its entry is taken out again before the exception leaves.
  EXPECT_ANY_THROW(c->Conhecimentos.LoadFromString(a + "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><x/></CTe>"));
  ASSERT_EQ(c->Conhecimentos.Count(), 1u);
  EXPECT_EQ(c->Conhecimentos.Items(0).CTe().ide.nCT, 1);
  // Text that is not even well formed also raises, and must leave the document loaded earlier
  // alone.
  EXPECT_ANY_THROW(c->Conhecimentos.LoadFromString("<CTe><infCte"));
  EXPECT_EQ(c->Conhecimentos.Count(), 1u);
}

TEST(CteLista, TheDeclaredEncodingIsRead) {
  auto c = componente();
  std::string a = assinado(*c, 1);
  // The 7 is the length of the opening tag, so the insertion lands at the start of the first name.
  std::size_t at = a.find("<xNome>") + 7;
  // Byte C3 is the letter Ã in ISO-8859-1, but before an O it is not valid UTF-8. The text is
  // therefore readable only if the declared encoding is obeyed.
  std::string latin = a.substr(0, at) + "S\xC3O PAULO " + a.substr(at);
  ASSERT_TRUE(c->Conhecimentos.LoadFromString("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + latin));
  EXPECT_EQ(c->Conhecimentos.Items(0).XMLOriginal().find("S\xC3O"), std::string::npos);
  // The stored original is UTF-8, where the same letter takes the two bytes C3 83. The name was
  // changed after signing and the text still loads: loading does not check the signature.
  EXPECT_NE(c->Conhecimentos.Items(0).XMLOriginal().find("S\xC3\x83O PAULO"), std::string::npos);
}

TEST(CteLista, FilesAreReadAndSavedUnderTheDocumentsNames) {
  auto c = componente();
  std::filesystem::path pasta = testdfe::scratchFolder("cte-lista-arquivos");
  c->Configuracoes.Arquivos.PathSalvar = pasta;
  std::string a = assinado(*c, 1), b = assinado(*c, 2);
  std::filesystem::path arquivo = pasta / "fornecedor.xml";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded. The documents are written back to back with no separator.
  std::ofstream(arquivo, std::ios::binary) << a << b;
  ASSERT_TRUE(c->Conhecimentos.LoadFromFile(arquivo));
  // Every document from a file remembers that file, including the second one.
  EXPECT_EQ(c->Conhecimentos.Items(1).NomeArq, arquivo.string());
  // One file name cannot hold two documents.
  EXPECT_THROW(c->Conhecimentos.GravarXML(pasta / "saida" / "um.xml"), cte::EZAZiCTeException);
  EXPECT_FALSE(std::filesystem::exists(pasta / "saida" / "um.xml"));
  // Joining an empty component leaves a trailing separator, which marks the path as a folder. Each
  // document then gets its own file, named by its NumID.
  ASSERT_TRUE(c->Conhecimentos.GravarXML(pasta / "saida" / ""));
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_TRUE(std::filesystem::is_regular_file(pasta / "saida" / (c->Conhecimentos.Items(i).NumID() + "-cte.xml")));
}

TEST(CteLista, BusinessRulesReportTheKeyTheCodeTheEnvironmentTheSeriesAndTheState) {
  auto c = componente();
  c->Configuracoes.WebServices.UF = "SP";
  cte::Conhecimento& d = c->Conhecimentos.Add();
  fillRoad(d.CTe());
  d.CTe().ide.cCT = 10203041;
  // GerarXML makes the key from the fields, and the rules compare the two afterwards. It must run
  // once the fields are final.
  d.GerarXML();
  EXPECT_TRUE(d.ValidarRegrasdeNegocios()) << d.ErroRegrasdeNegocios();
  // A field changed after the key was made: the key is no longer its fields'.
  d.CTe().ide.nCT += 1;
  EXPECT_FALSE(d.ValidarRegrasdeNegocios());
  EXPECT_NE(d.ErroRegrasdeNegocios().find("502-Rejeição"), std::string::npos);
  struct Case {
    // Changes one field of a valid document; regra is the start of the message the rules must then
    // report.
    std::function<void(cte::TCTe&)> muda;
    std::string regra;
  };
  const Case cases[] = {
      {[](cte::TCTe& t) { t.ide.serie = 890; }, "503-Rejeição"},
      {[](cte::TCTe& t) { t.ide.cCT = 12345678; }, "897-Rejeição"},
      {[](cte::TCTe& t) { t.ide.cCT = t.ide.nCT; }, "897-Rejeição"},
      {[](cte::TCTe& t) { t.ide.tpAmb = dfe::TZAZiTipoAmbiente::taProducao; }, "252-Rejeição"},
      {[](cte::TCTe& t) { t.emit.enderEmit.cMun = 3304557; }, "226-Rejeição"},
  };
  for (const Case& k : cases) {
    cte::Conhecimento& e = c->Conhecimentos.Add();
    fillRoad(e.CTe());
    e.CTe().ide.cCT = 10203041;
    // The change comes before GerarXML, so the key agrees with the changed fields and the rule
    // under test is not hidden behind a 502. As examples, 12345678 is refused as a code, as is a
    // code equal to the number, and 3304557 is a municipality of state 33 while the component is
    // set to SP.
    k.muda(e.CTe());
    e.GerarXML();
    EXPECT_FALSE(e.ValidarRegrasdeNegocios()) << k.regra;
    EXPECT_NE(e.ErroRegrasdeNegocios().find(k.regra), std::string::npos) << e.ErroRegrasdeNegocios();
  }
}

// A report that prints nothing and records what it was asked to print. It overrides only the DACTE
// printing, so the other kinds fall through to the base class, whose refusal names the class
// through ClassName.
class DacteDeTeste : public cte::TZAZiDFeDACTeReport {
 public:
  std::string ClassName() const override { return "DacteDeTeste"; }
  void ImprimirDACTE(const cte::TCTe* c) override { impressos.push_back(c); }
  // Borrowed pointers: they are valid only while the documents stay in the component's list.
  std::vector<const cte::TCTe*> impressos;
};

TEST(CteLista, PrintingGoesThroughTheLinkedDacte) {
  auto c = componente();
  cte::Conhecimento& d = c->Conhecimentos.Add();
  fillRoad(d.CTe());
  // Caught by hand instead of with EXPECT_THROW because the message matters. FAIL ends the test if
  // nothing is thrown.
  try {
    d.Imprimir();
    FAIL();
  } catch (const cte::EZAZiCTeException& e) {
    EXPECT_STREQ(e.what(), "Componente DACTE não associado.");
  }
  EXPECT_THROW(c->ImprimirEvento(), cte::EZAZiCTeException);
  {
    // The inner scope is part of the test: the report is destroyed at its end while the component
    // lives on.
    DacteDeTeste dacte;
    c->SetDACTE(&dacte);
    // SetDACTE links both ways, so the report knows its component too.
    EXPECT_EQ(dacte.ZAZiCTE(), c.get());
    d.Imprimir();
    ASSERT_EQ(dacte.impressos.size(), 1u);
    // The report gets the document in the list itself, not a copy.
    EXPECT_EQ(dacte.impressos[0], &d.CTe());
    try {
      c->ImprimirInutilizacao();
      FAIL();
    } catch (const cte::EZAZiCTeException& e) {
      EXPECT_STREQ(e.what(), "ImprimirINUTILIZACAO não implementado em: DacteDeTeste");
    }
  }
  // The form went away: the component's link is cleared with it.
  EXPECT_EQ(c->DACTE(), nullptr);
}

}  // namespace
}  // namespace orvane::testcte

namespace orvane::testcte {
namespace {

// A document failing its schema, its modal's schema or its signature is named by its
// number; an empty list has nothing whose signature could be checked.
TEST(CteLista, ValidationFailuresNameTheDocumentByItsNumber) {
  auto c = componente();
  std::string erros;
  // Verification returns false on an empty list instead of passing for want of documents, and puts
  // the reason in erros.
  EXPECT_FALSE(c->Conhecimentos.VerificarAssinatura(erros));
  EXPECT_EQ(erros, "Nenhum CTe carregado");
  struct Caso {
    int numero;
    // Breaks one thing. An empty issuer name fails the main schema, while the RNTRC of 123 passes
    // that and fails only the schema of the road modal, which has its own message.
    void (*estragar)(cte::TCTe&);
    std::string inicio;
  };
  const Caso casos[] = {
      {4, [](cte::TCTe& t) { t.emit.xNome.clear(); }, "Falha na validação dos dados do Conhecimento: 4\n"},
      {5, [](cte::TCTe& t) { t.infCTeNorm.rodo.RNTRC = "123"; }, "Falha na validação do Modal do Conhecimento: 5\n"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.inicio);
    c->Conhecimentos.Clear();
    cte::Conhecimento& d = c->Conhecimentos.Add();
    fillRoad(d.CTe());
    d.CTe().ide.nCT = k.numero;
    d.CTe().ide.cCT = 10203040 + k.numero;
    k.estragar(d.CTe());
    // Signing comes after the damage, so the signature covers the damaged content and the schema
    // is what fails.
    d.Assinar();
    try {
      d.Validar();
      // A non-fatal failure, so the remaining case still runs.
      ADD_FAILURE() << "validado";
    } catch (const cte::EZAZiCTeException& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The detail after the line break is left free.
      EXPECT_EQ(std::string(e.what()).rfind(k.inicio, 0), 0u) << e.what();
    }
    EXPECT_EQ(d.ErroValidacao().rfind(k.inicio, 0), 0u) << d.ErroValidacao();
  }
  // A signed document changed afterwards.
  std::string xml = assinado(*c, 6);
  const std::string de = "<xNome>", para = "<xNome>X";
  // One extra letter in the first name is enough: the digest in the signature no longer matches
  // the content.
  xml.replace(xml.find(de), de.size(), para);
  c->Conhecimentos.Clear();
  ASSERT_TRUE(c->Conhecimentos.LoadFromString(xml));
  EXPECT_FALSE(c->Conhecimentos.VerificarAssinatura(erros));
  const std::string inicio = "Falha na validação da assinatura do Conhecimento: 6\n";
  // The failure is kept on the document and also handed back through erros.
  EXPECT_EQ(c->Conhecimentos[0].ErroValidacao().rfind(inicio, 0), 0u) << c->Conhecimentos[0].ErroValidacao();
  EXPECT_EQ(erros.rfind(inicio, 0), 0u) << erros;
}

TEST(CteLista, TheCertificateMustBeTheIssuers) {
  auto c = componente();
  const auto& certs = testdfe::testCertificates();
  // Replaces the issuer's certificate set by componente with one that belongs to someone else.
  c->SetCertificado(std::make_shared<const platform::dfe::Certificate>(
      platform::dfe::Certificate::fromPkcs12File(certs.otherP12, certs.password)));
  bool chamado = false;
  c->OnAntesDeAssinar = [&] { chamado = true; };
  cte::Conhecimento& d = c->Conhecimentos.Add();
  fillRoad(d.CTe());
  EXPECT_THROW(d.Assinar(), cte::EZAZiCTeException);
  // The event fires before the certificate is compared with the issuer, so a handler runs even
  // when signing is then refused.
  EXPECT_TRUE(chamado);
  // The refusal leaves no partial signature on the document.
  EXPECT_TRUE(d.CTe().signature.DigestValue.empty());
}

}  // namespace
}  // namespace orvane::testcte

namespace orvane::testcte {
namespace {

TEST(CteComponente, SchemasAreIdentifiedByTheTextAndNamedByTheVersion) {
  auto c = componente();
  // The root infCte alone does not tell the model, so the component's setting decides: with
  // moCTeOS it is identified as schCTeOS.
  c->Configuracoes.Geral.SetModeloDF(cte::TModeloCTe::moCTeOS);
  struct Case {
    std::string xml;
    cte::TSchemaCTe schema;
  };
  const Case cases[] = {
      {"<infCte Id=\"x\"/>", cte::TSchemaCTe::schCTeOS},
      {"<infCte/><infEvento><tpEvento>110111</tpEvento></infEvento>", cte::TSchemaCTe::schCTeOS},
      {"<inutCTe><infInut/></inutCTe>", cte::TSchemaCTe::schInutCTe},
      {"<infEvento><tpEvento> 110110 </tpEvento></infEvento>", cte::TSchemaCTe::schEventoCTe},
      {"<infEvento><tpEvento>310610</tpEvento></infEvento>", cte::TSchemaCTe::schErro},
      {"<outro/>", cte::TSchemaCTe::schErro},
  };
  // An infCte takes precedence over an event in the same text. Spaces around the event type are
  // ignored, and an event type that is not recognised gives schErro, as does an unknown root.
  for (const Case& k : cases) EXPECT_EQ(c->IdentificaSchema(k.xml), k.schema) << k.xml;
  EXPECT_TRUE(c->GerarNomeArqSchemaModal("<infModal><rodo/></infModal>", 0).empty());
  EXPECT_EQ(c->GerarNomeArqSchemaModal("<infModal versaoModal=\"4.00\"><rodo><RNTRC>1</RNTRC></rodo></infModal>", 4)
                .filename(),
            "cteModalRodoviario_v4.00.xsd");
  // An unknown modal still gives a file name, so an empty path is not the only sign of failure a
  // caller has to look for.
  EXPECT_EQ(c->GerarNomeArqSchemaModal("<infModal><nada/></infModal>", 4).filename(), "Erro_v4.00.xsd");
  EXPECT_EQ(c->GerarNomeArqSchema(cte::TLayOutCTe::LayCTeRecepcaoOS, 4.00).filename(), "cteOS_v4.00.xsd");
  // The QR code address is a layout without a schema, hence the empty path.
  EXPECT_TRUE(c->GerarNomeArqSchema(cte::TLayOutCTe::LayCTeURLQRCode, 4.00).empty());
}

// An INI text brings its model with it: the component is set to it, so the next
// document added is of that model too.
TEST(CteLista, AnIniTextSetsTheComponentToItsModel) {
  using M = cte::TModeloCTe;
  using T = cte::TpcteTipoCTe;
  // The model number alone is not enough: 57 stands for both moCTe and moCTeSimp, and tipo
  // separates them.
  struct Case {
    int modelo;
    T tipo;
    M esperado;
  };
  const Case cases[] = {{67, T::tcNormal, M::moCTeOS},
                        {64, T::tcNormal, M::moGTVe},
                        {57, T::tcCTeSimp, M::moCTeSimp},
                        {57, T::tcNormal, M::moCTe}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.modelo);
    auto c = componente();
    // The component starts on a model other than the expected one; otherwise the check after
    // loading would pass even if nothing had been set.
    c->Configuracoes.Geral.SetModeloDF(k.esperado == M::moCTe ? M::moCTeOS : M::moCTe);
    cte::Conhecimento& d = c->Conhecimentos.Add();
    fillRoad(d.CTe());
    d.CTe().ide.modelo = k.modelo;
    d.CTe().ide.tpCTe = k.tipo;
    d.GerarXML();  // the key of the model
    const std::string ini = d.GerarCTeIni();
    c->Conhecimentos.Clear();
    ASSERT_TRUE(c->Conhecimentos.LoadFromIni(ini));
    EXPECT_EQ(c->Configuracoes.Geral.ModeloDF(), k.esperado);
    EXPECT_EQ(c->Conhecimentos.Items(0).Modelo(), k.esperado);
    // A new document takes the number of the component's model, so moCTeSimp gives 57 again.
    EXPECT_EQ(c->Conhecimentos.Add().CTe().ide.modelo, k.modelo);
  }
}

TEST(CteComponente, TheQrCodeAddressTakesTheKeyAndTheEnvironment) {
  auto c = componente();
  std::filesystem::path pasta = testdfe::scratchFolder("cte-qrcode");
  std::ofstream(pasta / "servicos.ini") << "[CTe_SP_H]\nURL-QRCode=https://127.0.0.1/qr?x=1\n";
  cte::TCTe t;
  fillRoad(t);
  // The Id carries the prefix CTe before the key; the address must hold the key without it.
  t.infCTe.Id = "CTe" + chaveValida(57, 5);
  // The official list's address of the state.
  EXPECT_EQ(c->GetURLQRCode(t), "https://homologacao.nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=" +
                                    chaveValida(57, 5) + "&tpAmb=2");
  // An address that holds a query already takes the parameters after "&".
  c->Configuracoes.WebServices.ArquivoServicos = pasta / "servicos.ini";
  EXPECT_EQ(c->GetURLQRCode(t), "https://127.0.0.1/qr?x=1&chCTe=" + chaveValida(57, 5) + "&tpAmb=2");
  // One that ends in "?" takes the key right after it, as the layout's pattern reads it.
  std::ofstream(pasta / "servicos-fim.ini") << "[CTe_SP_H]\nURL-QRCode=https://127.0.0.1/qr?\n";
  c->Configuracoes.WebServices.ArquivoServicos = pasta / "servicos-fim.ini";
  EXPECT_EQ(c->GetURLQRCode(t), "https://127.0.0.1/qr?chCTe=" + chaveValida(57, 5) + "&tpAmb=2");
  // In FSDA the key goes signed with the certificate.
  t.ide.tpEmis = dfe::TZAZiTipoEmissao::teFSDA;
  // Only the presence of the signature is checked. The exact comparisons above show that a normal
  // emission has no such parameter.
  EXPECT_NE(c->GetURLQRCode(t).find("&sign="), std::string::npos);
}

// Each contingency form names its own service region; EPEC goes by the state's
// contingency partner, and a normal emission stays with the state.
TEST(CteComponente, TheServiceRegionFollowsTheFormOfEmission) {
  using E = dfe::TZAZiTipoEmissao;
  struct Case {
    E forma;
    const char* uf;
    const char* regiao;
  };
  // The three SVC forms ignore the state. With teDPEC the state decides, so SP goes to SVC-RS
  // while MG and AP go to SVC-SP, and an unknown state gives an empty region instead of a default.
  const Case cases[] = {{E::teNormal, "MG", "MG"},     {E::teSVCSP, "MG", "SVC-SP"}, {E::teSVCRS, "SP", "SVC-RS"},
                        {E::teSVCAN, "MG", "SVC-AN"}, {E::teDPEC, "SP", "SVC-RS"},  {E::teDPEC, "MG", "SVC-SP"},
                        {E::teDPEC, "AP", "SVC-SP"}, {E::teDPEC, "XX", ""}};
  auto c = componente();
  for (const Case& k : cases) {
    c->Configuracoes.Geral.FormaEmissao = k.forma;
    EXPECT_EQ(c->RegiaoServicos(k.uf), k.regiao) << static_cast<int>(k.forma) << " " << k.uf;
  }
}

TEST(CteComponente, AnOverrideFileWhoseSectionsRedirectInACircleIsRefused) {
  auto c = componente();
  std::filesystem::path pasta = testdfe::scratchFolder("cte-usar");
  // Each section sends the reader to the other and neither holds an address, so following Usar
  // without noticing the repetition would never end.
  std::ofstream(pasta / "servicos.ini") << "[CTe_SP_H]\nUsar=CTe_X_H\n[CTe_X_H]\nUsar=CTe_SP_H\n";
  c->Configuracoes.WebServices.ArquivoServicos = pasta / "servicos.ini";
  EXPECT_THROW(c->ServicoDaTabela(cte::TModeloCTe::moCTe, "SP", dfe::TZAZiTipoAmbiente::taHomologacao,
                                  cte::TLayOutCTe::LayCTeStatusServico, 4.00),
               cte::EZAZiCTeException);
}

}  // namespace
}  // namespace orvane::testcte
