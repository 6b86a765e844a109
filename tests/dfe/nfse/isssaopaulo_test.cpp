// The São Paulo own layout: the fixed-width signature texts, the RPS writer and the
// reader of RPS and NFe, the message rules, and the provider against a local São Paulo
// service over HTTPS with the client certificate, which rebuilds every signature text
// and checks it with openssl, checks each request's XML signature with xmlsec1 and
// answers from what it received.
#include <gtest/gtest.h>

#include <tuple>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/isssaopaulo/gravar_xml.h"
#include "dfe/nfse/providers/isssaopaulo/provider.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/isssaopaulo_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoSaoPaulo;

// Names both the section of the generated cidades.ini and the municipality set on the component.
// The two must be the same number, because that section is what ties the city to its provider,
// version and address.
constexpr int kCidadeSP = 3550308;

// Keeps a scratch folder and the component configured to work inside it. It lives on the heap
// behind the pointer ambienteSP returns, so a test can hold on to c() for as long as it holds that
// pointer.
struct AmbienteSP {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds a component whose whole setup is local: a one-city table, its own output folders, the
// test certificate and a fixed issuer. Tests that never reach a service pass an address on port 1.
// A test that needs two environments gives each its own folder name, so neither finds the other's
// files.
std::unique_ptr<AmbienteSP> ambienteSP(const std::string& nome, const std::string& url, const std::string& versao = "1.00",
                                       const std::string& params = {}, bool homologacao = false) {
  auto a = std::make_unique<AmbienteSP>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // Binary mode keeps the written line ends as they are on each platform. The surrounding block
    // closes the stream, so the table is complete on disk before the component is pointed at it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Just the production address is written, so a component set to homologation finds no address
    // here. A test relies on that gap.
    o << "[" << kCidadeSP << "]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=ISSSaoPaulo\r\nVersao=" << versao << "\r\n"
      << "ProRecepcionar=" << url << "\r\n";
    // Written after the address so that it still falls inside the same section. With no parameters
    // the key is left out rather than written empty.
    if (!params.empty()) o << "Params=" << params << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local service's certificate comes from the test authority, so that authority has to be
  // trusted here for the HTTPS connection to be accepted.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.WebServices.UF = "SP";
  cfg.WebServices.Ambiente = homologacao ? TZAZiTipoAmbiente::taHomologacao : TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha above holds a reference name, not the password. This function resolves it and answers an
  // unknown name with an empty string. The password is captured by value, so the function does not
  // depend on the lifetime of certs.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = "12345678000195";
  cfg.Geral.Emitente.InscMun = "1234";
  // Comes last, once the city table, folders, certificate and issuer are in place, so whatever the
  // city choice reads from the configuration is already set.
  cfg.Geral.SetCodigoMunicipio(kCidadeSP);
  return a;
}

// The RPS of the layout's worked example.
void preencherSP(TNFSe& n, const std::string& numero = "7", int dia = 5) {
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "1234";
  n.IdentificacaoRps.Serie = "A";
  n.IdentificacaoRps.Numero = numero;
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, dia);
  n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribnoMun;
  n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  n.Servico.Valores.ValorServicos = 1500;
  n.Servico.Valores.Aliquota = 5;
  n.Servico.ItemListaServico = "01.05";
  n.Servico.Discriminacao = "Licenca de uso";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.RazaoSocial = "Tomador Ltda";
}

// Puts each message on its own line as code, description and, when there is one, the correction in
// brackets. An empty result means no messages. Tests compare the whole text, so an unexpected
// extra message fails them too.
std::string errosSP(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + (r.Erros[i].Correcao.empty() ? "" : " [" + r.Erros[i].Correcao + "]") + "\n";
  return s;
}

// The city's document in a SOAP answer ("RetornoXML"); empty when there is none.
std::string retornoSP(const std::string& resposta) {
  try {
    // The city's document travels as escaped text inside the envelope, so text() gives it back as
    // XML that can be searched. A body that does not parse ends as an empty string, and the
    // caller's own expectation then fails and prints the answer.
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(resposta);
    // Each step first tests the element it starts from, so an answer without a root, body or
    // result element falls through to the empty string.
    pd::XmlElement corpo = d.root() ? d.root().child("Body") : pd::XmlElement();
    pd::XmlElement r = corpo ? corpo.firstChild() : pd::XmlElement();
    return r && r.child("RetornoXML") ? r.child("RetornoXML").text() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

// Writes one RPS through the provider and returns its XML. It adds the note to the component's own
// collection and clears that collection afterwards, so a caller must not use references to notes
// taken from the same component before this call.
std::string escreverSP(AmbienteSP& a, const std::function<void(TNFSe&)>& ajuste = {}) {
  TNotaFiscal& n = a.c().NotasFiscais.New();
  preencherSP(n.NFSe());
  // The adjustment runs after the defaults, so a case can override or clear what preencherSP
  // filled in.
  if (ajuste) ajuste(n.NFSe());
  std::string xml, al;
  a.c().Provider()->GerarXml(n.NFSe(), xml, al);
  a.c().NotasFiscais.Clear();
  return xml;
}

TEST(NfseSaoPaulo, SignatureTextsFieldByField) {
  // The widths are registration 8, series 5, number 12, date 8, three letters, two amounts of 15,
  // item 5, taker kind 1 and document 14, which add up to 86. Amounts are in cents: 1500 becomes
  // 000000000150000. The item "01.05" loses its point and is padded to 00105.
  const std::string exemplo = "00001234A    00000000000720240305TNN00000000015000000000000000000000105211222333000181";
  // Checks the expected text itself first: a miscounted zero in the literal would otherwise look
  // like an error in the provider.
  ASSERT_EQ(exemplo.size(), 86u);
  // Each row changes one aspect of the worked example and states the full text expected, so a
  // field that shifts its neighbours is caught as well.
  struct Caso {
    const char* nome;
    bool v2;
    std::function<void(TNFSe&)> ajuste;
    std::string esperado;  // empty: refused
  } casos[] = {
      {"exemplo v1", false, {}, exemplo},
      // Fields: registration, series, number, date, taxation, situation, retained,
      // services, deductions, item, taker kind and document, intermediary.
      {"v2: registro em 12, valor cobrado", true, [](TNFSe& n) { n.Servico.Valores.ValorInicialCobrado = 1500.5; },
       std::string("000000001234") + "A    " + "000000000007" + "20240305" + "TNN" + "000000000150050" +
           "000000000000000" + "00105" + "2" + "11222333000181"},
      {"v2 sem inicial: o final", true, [](TNFSe& n) { n.Servico.Valores.ValorFinalCobrado = 99; },
       std::string("000000001234") + "A    " + "000000000007" + "20240305" + "TNN" + "000000000009900" +
           "000000000000000" + "00105" + "2" + "11222333000181"},
      {"CPF, retido, cancelada, fora do municipio", false,
       [](TNFSe& n) {
         // The punctuation is dropped and the 11 digits are padded to 14, with kind 1 in place of
         // 2. The three letters change together: F for taxed outside the city, C for the cancelled
         // RPS, S for the tax withheld. The deduction of 10.5 becomes 1050 cents.
         n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
         n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
         n.StatusRps = TStatusRPS::srCancelado;
         n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMun;
         n.Servico.Valores.ValorDeducoes = 10.5;
       },
       std::string("00001234") + "A    " + "000000000007" + "20240305" + "FCS" + "000000000150000" + "000000000001050" +
           "00105" + "1" + "00011144477735"},
      // The situation is the RPS's (its StatusRPS element), not that of an NFS-e read before.
      {"NFS-e cancelada, RPS normal", false, [](TNFSe& n) { n.SituacaoNfse = TStatusNFSe::snCancelado; }, exemplo},
      {"sem tomador, com intermediario", false,
       [](TNFSe& n) {
         // A missing taker still takes its full width, as kind 3 and fourteen zeros. The
         // intermediary then adds 16 characters at the end: its kind, its 14-digit document and N
         // for tax not withheld. Without an intermediary nothing is added.
         n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
         n.Intermediario.Identificacao.CpfCnpj = "11.222.333/0001-81";
         n.Intermediario.IssRetido = TnfseSituacaoTributaria::stNormal;
       },
       std::string("00001234") + "A    " + "000000000007" + "20240305" + "TNN" + "000000000150000" + "000000000000000" +
           "00105" + "3" + "00000000000000" + "2" + "11222333000181" + "N"},
      {"serie longa cortada", false, [](TNFSe& n) { n.IdentificacaoRps.Serie = "ABCDEFG"; },
       "00001234ABCDE00000000000720240305TNN00000000015000000000000000000000105211222333000181"},
      {"registro de 9 digitos em v1", false,
       [](TNFSe& n) { n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123456789"; }, ""},
      {"RPS de 13 digitos", false, [](TNFSe& n) { n.IdentificacaoRps.Numero = "1234567890123"; }, ""},
      {"tomador de 15 digitos", false, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "112223330001810"; }, ""},
  };
  for (const Caso& c : casos) {
    // Each row starts from a fresh note and a fresh error text, so no row sees what another
    // changed.
    TNFSe n;
    preencherSP(n);
    // The worked example has no adjustment, and calling an empty std::function would throw.
    if (c.ajuste) c.ajuste(n);
    std::string erro;
    const std::string t = TZAZiNFSeProviderISSSaoPaulo::TextoAssinatura(n, c.v2, erro);
    // A refusal has two signs, an empty text and a filled error. Both are checked, since a caller
    // that saw just one could sign an empty text or lose the reason.
    if (c.esperado.empty()) {
      EXPECT_TRUE(t.empty()) << c.nome;
      EXPECT_FALSE(erro.empty()) << c.nome;
      continue;
    }
    // A successful call must leave the error empty, so a text built together with a complaint does
    // not pass.
    EXPECT_EQ(erro, "") << c.nome;
    EXPECT_EQ(t, c.esperado) << c.nome;
  }
  std::string erro;
  // The cancellation text is the registration in 8 digits followed by the NFS-e number in 12, 20
  // characters in all.
  EXPECT_EQ(TZAZiNFSeProviderISSSaoPaulo::TextoAssinaturaCancelamento("1234", "123", erro), "00001234000000000123");
  // A registration that does not fit is refused, never cut to its leftmost digits.
  EXPECT_EQ(TZAZiNFSeProviderISSSaoPaulo::TextoAssinaturaCancelamento("9999999999", "123", erro), "");
  EXPECT_NE(erro, "");
}

TEST(NfseSaoPaulo, CityReachesTheProviderInBothVersions) {
  for (const char* versao : {"1.00", "2.00"}) {
    // The version is part of the folder name, so the second round does not reuse the first one's
    // city table.
    auto a = ambienteSP(std::string("sp-fabrica-") + versao, "https://127.0.0.1:1/ws", versao);
    IZAZiNFSeXProvider* p = a->c().Provider();
    // Stops the test here, because the lines below use the pointer.
    ASSERT_NE(p, nullptr) << versao;
    EXPECT_EQ(p->NomeClasse(), "TZAZiNFSeProviderISSSaoPaulo");
    // The cast is unchecked and holds because of the class name expected just above. The provider
    // reports the major number alone, "1" for a table version of "1.00".
    EXPECT_EQ(static_cast<TZAZiNFSeProviderISSSaoPaulo*>(p)->VersaoDFe(), std::string(versao).substr(0, 1));
  }
}

TEST(NfseSaoPauloEscrita, OccurrencesRatesAndLineBreaks) {
  EXPECT_EQ(TNFSeW_ISSSaoPaulo::AliquotaFracao(5), "0.05");
  struct Taxa {
    double aliquota;
    const char* texto;
  } taxas[] = {{5, "0.05"}, {0.05, "0.05"}, {0, "0"}, {0.5, "0.50"}, {2.5, "0.025"}, {2.01, "0.0201"}};
  for (const Taxa& t : taxas) EXPECT_EQ(TNFSeW_ISSSaoPaulo::AliquotaFracao(t.aliquota), t.texto) << t.aliquota;

  auto a1 = ambienteSP("sp-escrita-v1", "https://127.0.0.1:1/ws");
  // The semicolon is the line separator on the component's side and the bar is the one in the
  // city's XML. Reading turns the bar into a real line break, which the reading test checks.
  const std::string v1 = escreverSP(*a1, [](TNFSe& n) { n.Servico.Discriminacao = "linha 1;linha 2;linha 3"; });
  // The long text is one unbroken run, so it checks the order of the elements and that nothing
  // stands between them, as well as their values.
  for (const char* esperado :
       {"<ChaveRPS><InscricaoPrestador>1234</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>7</NumeroRPS></ChaveRPS>"
        "<TipoRPS>RPS</TipoRPS><DataEmissao>2024-03-05</DataEmissao><StatusRPS>N</StatusRPS><TributacaoRPS>T</TributacaoRPS>"
        "<ValorServicos>1500</ValorServicos><ValorDeducoes>0</ValorDeducoes><CodigoServico>0105</CodigoServico>"
        "<AliquotaServicos>0.05</AliquotaServicos><ISSRetido>false</ISSRetido><CPFCNPJTomador><CNPJ>11222333000181</CNPJ>",
        "<Discriminacao>linha 1|linha 2|linha 3</Discriminacao>", "<EnderecoTomador/>"})
    EXPECT_NE(v1.find(esperado), std::string::npos) << esperado << "\n" << v1;
  // Version 1 leaves out a tax that is zero, while version 2 below writes it as 0. The charged
  // value and the NBS must not show up in a version 1 document.
  for (const char* ausente : {"<ValorPIS>", "<ValorCSLL>", "<MunicipioPrestacao>", "<ValorFinalCobrado>", "<NBS>"})
    EXPECT_EQ(v1.find(ausente), std::string::npos) << ausente;
  EXPECT_NE(v1.find("xmlns=\"http://www.prefeitura.sp.gov.br/nfe\""), std::string::npos);
  // Read back, a taxation letter outside the table refuses the RPS, named.
  TNotaFiscal& tributadaZ = a1->c().NotasFiscais.New();
  try {
    // If the replacement found nothing to change, the text would be read normally and the failure
    // on the next line would report it, so this case cannot pass by accident.
    tributadaZ.LerXML(core::replaceAll(v1, "<TributacaoRPS>T</TributacaoRPS>", "<TributacaoRPS>Z</TributacaoRPS>"));
    ADD_FAILURE() << "read an RPS taxed Z";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("TributacaoRPS"), std::string::npos) << e.what();
  }

  // The place of service is written here because the service is taxed outside the city. With the
  // taker's document cleared, its whole element is left out rather than written empty.
  const std::string fora = escreverSP(*a1, [](TNFSe& n) {
    n.TipoTributacaoRPS = TTipoTributacaoRPS::ttTribforaMun;
    n.Servico.CodigoMunicipio = "3509502";
    n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
  });
  EXPECT_NE(fora.find("<MunicipioPrestacao>3509502</MunicipioPrestacao>"), std::string::npos) << fora;
  // The tag is searched without its closing bracket, so a self-closed empty element would be found
  // as well.
  EXPECT_EQ(fora.find("<CPFCNPJTomador"), std::string::npos);

  auto a2 = ambienteSP("sp-escrita-v2", "https://127.0.0.1:1/ws", "2.00");
  // This note is built in the test instead of through escreverSP because it is examined after
  // writing, and that helper clears the collection.
  TNotaFiscal& n = a2->c().NotasFiscais.New();
  preencherSP(n.NFSe());
  // Just the initial charged value is given. The writer takes it as the final one, writes that to
  // the XML and stores it in the note, so GerarXml can change the note it is given.
  n.NFSe().Servico.Valores.ValorInicialCobrado = 1500;
  n.NFSe().Servico.CodigoMunicipio = "3550308";
  std::string v2, al;
  a2->c().Provider()->GerarXml(n.NFSe(), v2, al);
  for (const char* esperado : {"<ValorPIS>0</ValorPIS><ValorCOFINS>0</ValorCOFINS><ValorINSS>0</ValorINSS><ValorIR>0</ValorIR>"
                               "<ValorCSLL>0</ValorCSLL>",
                               "<ValorFinalCobrado>1500</ValorFinalCobrado>", "<ValorIPI>0</ValorIPI>",
                               "<ExigibilidadeSuspensa>0</ExigibilidadeSuspensa>", "<cLocPrestacao>3550308</cLocPrestacao>"})
    EXPECT_NE(v2.find(esperado), std::string::npos) << esperado << "\n" << v2;
  // In version 2 the charged value stands in place of the service value, so the old element must
  // be gone.
  EXPECT_EQ(v2.find("<ValorServicos>"), std::string::npos);
  // The charged value the writer took stays in the document.
  EXPECT_EQ(n.NFSe().Servico.Valores.ValorFinalCobrado, 1500);

  // The IBS/CBS group: the layout's "NaoNIF" and the reimbursement kind as a number.
  TNotaFiscal& r = a2->c().NotasFiscais.New();
  preencherSP(r.NFSe());
  r.NFSe().Servico.CodigoMunicipio = "3550308";
  r.NFSe().IBSCBS.dest.xNome = "Destinatario";
  r.NFSe().IBSCBS.dest.cNaoNIF = TNaoNIF::tnnNaoExigencia;
  // A reimbursement document is added so that its group is written at all. Its kind is expected as
  // 3, without a leading zero.
  TdocumentosCollectionItem& doc = r.NFSe().IBSCBS.valores.gReeRepRes.documentos.New();
  doc.tpReeRepRes = TtpReeRepRes::trrr03;
  std::string ib;
  a2->c().Provider()->GerarXml(r.NFSe(), ib, al);
  EXPECT_NE(ib.find("<NaoNIF>"), std::string::npos) << ib;
  EXPECT_EQ(ib.find("<cNaoNIF>"), std::string::npos);
  EXPECT_NE(ib.find("<tpReeRepRes>3</tpReeRepRes>"), std::string::npos) << ib;
  // No tax situation was filled in, so the element must be absent rather than written empty.
  EXPECT_EQ(ib.find("<CST>"), std::string::npos);
  // Read back, the reason comes from the layout's "NaoNIF".
  TNotaFiscal& lida = a2->c().NotasFiscais.New();
  // Reads what the writer has just produced, so the element name and the number format have to
  // agree in both directions.
  ASSERT_TRUE(lida.LerXML(ib));
  EXPECT_EQ(lida.NFSe().IBSCBS.dest.xNome, "Destinatario");
  EXPECT_EQ(lida.NFSe().IBSCBS.dest.cNaoNIF, TNaoNIF::tnnNaoExigencia);
  ASSERT_EQ(lida.NFSe().IBSCBS.valores.gReeRepRes.documentos.Count(), 1u);
  EXPECT_EQ(lida.NFSe().IBSCBS.valores.gReeRepRes.documentos[0].tpReeRepRes, TtpReeRepRes::trrr03);
}

TEST(NfseSaoPauloLeitura, RpsKeepsTheFractionNFeMakesAPercentage) {
  auto a = ambienteSP("sp-leitura", "https://127.0.0.1:1/ws");
  const std::string rps = escreverSP(*a, [](TNFSe& n) {
    n.Servico.Discriminacao = "um;dois";
    // A withheld amount that reaches the net value when read back: 1500 less 10 gives the 1490
    // expected below.
    n.Servico.Valores.ValorPis = 10;
  });
  TNotaFiscal& lida = a->c().NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(rps));
  const TNFSe& r = lida.NFSe();
  EXPECT_EQ(r.tpXML, TtpXML::txmlRPS);
  EXPECT_EQ(r.IdentificacaoRps.Numero, "7");
  EXPECT_EQ(r.Servico.Discriminacao, "um\r\ndois");
  // The rate goes in as 5, is written as 0.05 and stays 0.05 when an RPS is read. For an NFe the
  // reader multiplies by 100 instead, so code that uses a rate after reading has to know which
  // kind it has.
  EXPECT_DOUBLE_EQ(r.Servico.Valores.Aliquota, 0.05);
  EXPECT_DOUBLE_EQ(r.Servico.Valores.ValorLiquidoNfse, 1490);
  EXPECT_EQ(r.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
  // The kind is the root's: a description naming an NFe keeps the text an RPS, its rate
  // the fraction written.
  TNotaFiscal& citada = a->c().NotasFiscais.New();
  // The description now contains the word NFe. A reader that looked for that word anywhere in the
  // text would take this for an NFS-e and turn the rate into 5.
  ASSERT_TRUE(citada.LerXML(core::replaceAll(rps, "<Discriminacao>um|dois</Discriminacao>",
                                             "<Discriminacao>Ref. NFe 12 de 2024</Discriminacao>")));
  EXPECT_EQ(citada.NFSe().tpXML, TtpXML::txmlRPS);
  EXPECT_DOUBLE_EQ(citada.NFSe().Servico.Valores.Aliquota, 0.05);

  // The base document for the reading checks below, which alter copies of it. Its own figures give
  // a tax base of 1500 less 100, so 1400.
  const std::string nfe =
      "<NFe xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><ChaveNFe><InscricaoPrestador>1234</InscricaoPrestador>"
      "<NumeroNFe>88</NumeroNFe><CodigoVerificacao>AB12</CodigoVerificacao></ChaveNFe>"
      "<DataEmissaoNFe>2024-03-05T10:11:12</DataEmissaoNFe><ChaveRPS><InscricaoPrestador>1234</InscricaoPrestador>"
      "<SerieRPS>A</SerieRPS><NumeroRPS>7</NumeroRPS></ChaveRPS><StatusNFe>C</StatusNFe>"
      "<DataCancelamento>2024-03-06</DataCancelamento><TributacaoNFe>T</TributacaoNFe><OpcaoSimples>0</OpcaoSimples>"
      "<ValorServicos>1500</ValorServicos><ValorDeducoes>100</ValorDeducoes><AliquotaServicos>0.5</AliquotaServicos>"
      "<ISSRetido>false</ISSRetido><Discriminacao>a|b</Discriminacao><CodigoServico>02919</CodigoServico>"
      "<RetornoComplementarIBSCBS><ValorBCIBSCBS>1400</ValorBCIBSCBS><ValorCBS>12.6</ValorCBS>"
      "<ValorMunicipalRegularIBS>1.5</ValorMunicipalRegularIBS></RetornoComplementarIBSCBS></NFe>";
  // The reader stamps the time of receipt from this clock. Fixing it before the read makes that
  // time predictable.
  a->c().Relogio.Agora = [] { return core::DateTime::fromCivil(2024, 3, 7, 8, 30, 0); };
  TNotaFiscal& l2 = a->c().NotasFiscais.New();
  ASSERT_TRUE(l2.LerXML(nfe));
  const TNFSe& f = l2.NFSe();
  EXPECT_EQ(f.dhRecebimento, core::DateTime::fromCivil(2024, 3, 7, 8, 30, 0));
  EXPECT_EQ(f.tpXML, TtpXML::txmlNFSe);
  EXPECT_EQ(f.Numero, "88");
  EXPECT_EQ(f.CodigoVerificacao, "AB12");
  EXPECT_EQ(f.SituacaoNfse, TStatusNFSe::snCancelado);
  // The cancellation comes with a date and no time, and is read as the start of that day.
  EXPECT_EQ(f.NfseCancelamento.DataHora, core::DateTime::fromCivil(2024, 3, 6));
  // 0.5 in the XML is a fraction, so it becomes 50 per cent. The writer's rule of keeping small
  // values as they are does not apply here.
  EXPECT_DOUBLE_EQ(f.Servico.Valores.Aliquota, 50);
  EXPECT_DOUBLE_EQ(f.ValoresNfse.BaseCalculo, 1400);
  EXPECT_EQ(f.Servico.Discriminacao, "a\r\nb");
  // Compared by its digits alone, so the check does not depend on how the reader punctuates the
  // item.
  EXPECT_EQ(orvane::dfe::digitsOf(f.Servico.ItemListaServico), "02919");
  EXPECT_EQ(f.IdentificacaoRps.Numero, "7");
  EXPECT_DOUBLE_EQ(f.infNFSe.IBSCBS.valores.vBC, 1400);
  EXPECT_DOUBLE_EQ(f.infNFSe.IBSCBS.totCIBS.gCBS.vCBS, 12.6);
  EXPECT_DOUBLE_EQ(f.infNFSe.IBSCBS.totCIBS.gTribRegular.vTribRegIBSMun, 1.5);

  // A code outside its table, or given twice, refuses the NFS-e naming the element: it is
  // never read as the table's first value or as its first copy.
  for (const auto& [de, para, elemento] :
       {std::tuple<const char*, const char*, const char*>{"<TributacaoNFe>T</TributacaoNFe>",
                                                          "<TributacaoNFe>Z</TributacaoNFe>", "TributacaoNFe"},
        {"<TributacaoNFe>T</TributacaoNFe>", "<TributacaoNFe>T</TributacaoNFe><TributacaoNFe>F</TributacaoNFe>",
         "TributacaoNFe"},
        {"<CodigoServico>", "<RetencaoPisCofins>Z</RetencaoPisCofins><CodigoServico>", "RetencaoPisCofins"}}) {
    try {
      // The third row inserts an element the base document lacks, by putting it before the opening
      // tag of another. The other two rows replace an element or follow it with a second copy.
      a->c().NotasFiscais.New().LerXML(core::replaceAll(nfe, de, para));
      ADD_FAILURE() << para << " was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
  }

  // Read into a note that sent its RPS withheld: the city's answer decides the withheld ISS.
  for (auto [retido, liquido] : {std::pair{"false", 1400.0}, std::pair{"true", 1330.0}}) {
    TNotaFiscal& reenviada = a->c().NotasFiscais.New();
    // The note already carries 75 of withheld tax before the read. If that old amount were kept,
    // the results would be 1425 or 1325 short of the expected pattern, so the read must replace
    // it.
    reenviada.NFSe().Servico.Valores.ValorIssRetido = 75;
    ASSERT_TRUE(reenviada.LerXML(core::replaceAll(
        core::replaceAll(nfe, "<ISSRetido>false</ISSRetido>", std::string("<ISSRetido>") + retido + "</ISSRetido>"),
        "<ValorDeducoes>100</ValorDeducoes>", "<ValorDeducoes>100</ValorDeducoes><ValorISS>70</ValorISS>")));
    EXPECT_DOUBLE_EQ(reenviada.NFSe().Servico.Valores.ValorLiquidoNfse, liquido) << retido;
  }

  // Cents stay cents: 0,30 less 0,10 and 0,10 is 0,10 exactly, not a binary remainder.
  TNotaFiscal& centavos = a->c().NotasFiscais.New();
  ASSERT_TRUE(centavos.LerXML(core::replaceAll(
      core::replaceAll(nfe, "<ValorServicos>1500</ValorServicos>", "<ValorServicos>0.30</ValorServicos>"),
      "<ValorDeducoes>100</ValorDeducoes>", "<ValorDeducoes>0.10</ValorDeducoes><ValorPIS>0.10</ValorPIS>")));
  // Exact equality is intended. In plain double arithmetic 0.3 less 0.1 less 0.1 falls slightly
  // below 0.1, so this passes only when the amounts are rounded to cents. The same goes for the
  // base of 0.2 below.
  EXPECT_EQ(centavos.NFSe().Servico.Valores.ValorLiquidoNfse, 0.1);
  EXPECT_EQ(centavos.NFSe().ValoresNfse.BaseCalculo, 0.2);

  // A damaged text is refused whole, naming the place.
  struct Danificado {
    std::string xml;
    const char* lugar;
  } danificados[] = {
      {"", "Arquivo xml não carregado."},
      {core::replaceAll(nfe, "<ValorServicos>1500</ValorServicos>", "<ValorServicos>15OO</ValorServicos>"),
       "ValorServicos"},
      {core::replaceAll(nfe, "<DataCancelamento>2024-03-06", "<DataCancelamento>06/03/2024"), "DataCancelamento"},
      {nfe.substr(0, nfe.size() / 2), ""},
  };
  for (const Danificado& d : danificados) {
    TNotaFiscal& x = a->c().NotasFiscais.New();
    try {
      x.LerXML(d.xml);
      ADD_FAILURE() << "read: " << d.xml;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(d.lugar), std::string::npos) << e.what();
    }
  }
}

// The send answer read by the provider itself.
struct SaoPauloExposto : TZAZiNFSeProviderISSSaoPaulo {
  using TZAZiNFSeProviderISSSaoPaulo::TZAZiNFSeProviderISSSaoPaulo;
  using TZAZiNFSeProviderISSSaoPaulo::TratarRetornoEmitir;
  using TZAZiNFSeProviderISSSaoPaulo::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderISSSaoPaulo::TratarRetornoConsultaLoteRps;
};

// A returned NFS-e that cannot be read refuses the whole list, naming its element,
// before any note takes the NFS-e read before it.
TEST(NfseSaoPauloMensagens, ADamagedNfeRefusesTheWholeList) {
  auto a = ambienteSP("sp-lista-danificada", "https://127.0.0.1:1/ws");
  // A second provider over the same component, with the answer put in by hand. No request is made,
  // yet notes it accepts would go to the component's collection.
  SaoPauloExposto p(a->c());
  TNFSeConsultaLoteRpsResponse r;
  // The first NFS-e is sound and the second is dated 30 February, a date that has the right shape
  // but does not exist. With the sound one first, a reader that stored notes as it went would
  // leave 701 behind.
  r.ArquivoRetorno =
      "<RetornoConsulta><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho>"
      "<NFe><ChaveNFe><NumeroNFe>701</NumeroNFe></ChaveNFe><DataEmissaoNFe>2024-03-05T10:00:00</DataEmissaoNFe></NFe>"
      "<NFe><ChaveNFe><NumeroNFe>702</NumeroNFe></ChaveNFe><DataEmissaoNFe>2024-02-30T10:00:00</DataEmissaoNFe></NFe>"
      "</RetornoConsulta>";
  try {
    p.TratarRetornoConsultaLoteRps(r);
    ADD_FAILURE() << "a damaged NFS-e was kept";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("DataEmissaoNFe"), std::string::npos) << e.what();
  }
  // Zero notes, not one: the list is read completely before the collection is touched.
  EXPECT_EQ(a->c().NotasFiscais.Count(), 0u);
}

// A send the city answers with "Sucesso" false and no message is no success.
TEST(NfseSaoPauloMensagens, ARefusalWithoutMessagesIsNoSuccess) {
  auto a = ambienteSP("sp-recusa-muda", "https://127.0.0.1:1/ws");
  SaoPauloExposto p(a->c());
  // "FALSE" in capitals must be treated as "false", not as an unknown value that slips through as
  // a success.
  const struct {
    const char* sucesso;
    const char* erros;
  } casos[] = {{"true", ""}, {"false", "X204 Erro retornado sem código: Lote Processado com Erro\n"},
               {"FALSE", "X204 Erro retornado sem código: Lote Processado com Erro\n"}};
  for (const auto& c : casos) {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = std::string("<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>") + c.sucesso +
                       "</Sucesso><InformacoesLote><NumeroLote>5</NumeroLote></InformacoesLote></Cabecalho>"
                       "</RetornoEnvioLoteRPS>";
    p.TratarRetornoEmitir(r);
    EXPECT_EQ(errosSP(r), c.erros) << c.sucesso;
    // The batch number is read even when the send is refused, so the batch can still be queried.
    EXPECT_EQ(r.NumeroLote, "5");
  }
  // A cancellation is confirmed only by "Sucesso" true.
  const struct {
    const char* cabecalho;
    const char* erros;
  } cancelamentos[] = {{"<Sucesso>true</Sucesso>", ""},
                       {"<Sucesso>false</Sucesso>", "X204 Confirmação do Cancelamento não encontrada.\n"},
                       {"", "X204 Confirmação do Cancelamento não encontrada.\n"}};
  // Cancelling is stricter than sending. A header with no answer at all is reported as
  // unconfirmed, the same as a plain false.
  for (const auto& c : cancelamentos) {
    TNFSeCancelaNFSeResponse r;
    r.ArquivoRetorno = std::string("<RetornoCancelamentoNFe><Cabecalho Versao=\"1\">") + c.cabecalho +
                       "</Cabecalho></RetornoCancelamentoNFe>";
    p.TratarRetornoCancelaNFSe(r);
    EXPECT_EQ(errosSP(r), c.erros) << c.cabecalho;
    // The first character of an empty literal is its terminator, so the right side is true exactly
    // when no error is expected.
    EXPECT_EQ(r.SucessoCanc, *c.erros == 0) << c.cabecalho;
  }
}

// A "Sucesso" or a number the answer gives twice is no answer: which copy the city meant
// cannot be told, so the answer is refused naming it; no cancellation is confirmed.
TEST(NfseSaoPauloMensagens, AValueGivenTwiceRefusesTheAnswer) {
  auto a = ambienteSP("sp-repetido", "https://127.0.0.1:1/ws");
  SaoPauloExposto p(a->c());
  TNFSeCancelaNFSeResponse c;
  // The copies disagree and the true one comes last, so neither a reader that keeps the first nor
  // one that keeps the last gets away with it unnoticed.
  c.ArquivoRetorno = "<RetornoCancelamentoNFe><Cabecalho Versao=\"1\"><Sucesso>false</Sucesso><Sucesso>true</Sucesso>"
                     "</Cabecalho></RetornoCancelamentoNFe>";
  try {
    p.TratarRetornoCancelaNFSe(c);
    ADD_FAILURE() << "two answers read as " << c.Situacao;
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Sucesso"), std::string::npos) << e.what();
  }
  // The refusal must come before the confirmation is recorded, because a caller that catches the
  // exception can still look at this flag.
  EXPECT_FALSE(c.SucessoCanc);
  TNFSeEmiteResponse r;
  r.ArquivoRetorno = "<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>true</Sucesso><InformacoesLote>"
                     "<NumeroLote>5</NumeroLote><NumeroLote>6</NumeroLote></InformacoesLote></Cabecalho>"
                     "</RetornoEnvioLoteRPS>";
  try {
    p.TratarRetornoEmitir(r);
    ADD_FAILURE() << "two batch numbers read as " << r.NumeroLote;
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("NumeroLote"), std::string::npos) << e.what();
  }
  // Two headers, or a key with two NFS-e, say neither.
  const std::string cabecalho = "<Cabecalho Versao=\"1\"><Sucesso>true</Sucesso></Cabecalho>";
  // The first pair is spelled out to fix the type of the list, which lets the second be given in
  // plain braces.
  for (const auto& [resposta, elemento] :
       {std::pair<std::string, const char*>{"<RetornoEnvioRPS>" + cabecalho + cabecalho + "</RetornoEnvioRPS>",
                                            "Cabecalho"},
        {"<RetornoEnvioRPS>" + cabecalho +
             "<ChaveNFeRPS><ChaveNFe><NumeroNFe>7</NumeroNFe></ChaveNFe><ChaveNFe><NumeroNFe>8</NumeroNFe></ChaveNFe>"
             "</ChaveNFeRPS></RetornoEnvioRPS>",
         "ChaveNFe"}}) {
    TNFSeEmiteResponse u;
    u.ArquivoRetorno = resposta;
    try {
      p.TratarRetornoEmitir(u);
      ADD_FAILURE() << elemento << " given twice was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
    // No number may be left behind, not even the first copy's 7, since a caller could take it for
    // the issued NFS-e.
    EXPECT_TRUE(u.NumeroNota.empty()) << resposta;
  }
}

TEST(NfseSaoPauloMensagens, RefusedBeforeSendingAndTheEndpointRules) {
  auto a = ambienteSP("sp-mensagens", "https://127.0.0.1:1/ws");
  TZAZiNFSeX& c = a->c();
  preencherSP(c.NotasFiscais.New().NFSe(), "7");
  preencherSP(c.NotasFiscais.New().NFSe(), "8");
  // The single-RPS mode takes one note and the collection holds two, so the send stops at the
  // count.
  c.Emitir("1", TmodoEnvio::meUnitario, false);
  EXPECT_EQ(errosSP(c.WebService.Emite),
            "X003 Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2\n");
  c.NotasFiscais.Clear();
  // Thirteen digits do not fit the 12 of the signature text. The refusal from TextoAssinatura
  // surfaces here as a signing error, so nothing is sent.
  preencherSP(c.NotasFiscais.New().NFSe(), "1234567890123");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosSP(c.WebService.Emite).find("X801 Erro ao Assinar: Número do RPS com mais de 12 caracteres."),
            std::string::npos)
      << errosSP(c.WebService.Emite);

  // Each row names a service and the first message it gives when its required data is missing. The
  // text is compared whole, so the checks must stop at that first gap.
  struct Caso {
    const char* servico;
    const char* esperado;
  } casos[] = {{"situacao", "X111 Número do Lote não informado.\n"},
               {"lote", "X111 Número do Lote não informado.\n"},
               {"rps", "X102 Número do RPS/DPS não informado.\n"},
               {"serie", "X103 Série do Rps não informada.\n"},
               {"nfse", "X108 Número da NFSe não informado.\n"},
               {"prestado", "X137 CNPJ do Prestador não informado.\n"},
               {"tomado", "X127 CNPJ do Tomador não informado.\n"},
               {"periodo", "X115 Data Inicial não informada.\n"},
               {"cancela", "X108 Número da NFSe não informado.\n"}};
  for (const Caso& k : casos) {
    const std::string s = k.servico;
    // Points at the response of whichever service the row calls, so one comparison at the end of
    // the loop serves them all.
    const TNFSeWebserviceResponse* r = nullptr;
    if (s == "situacao") {
      // The responses belong to the component and outlive a call. Clearing them first keeps the
      // messages of an earlier row out of this one.
      c.WebService.ConsultaSituacao.Clear();
      c.Provider()->ConsultaSituacao();
      r = &c.WebService.ConsultaSituacao;
    } else if (s == "lote") {
      c.WebService.ConsultaLoteRps.Clear();
      c.Provider()->ConsultaLoteRps();
      r = &c.WebService.ConsultaLoteRps;
    } else if (s == "rps" || s == "serie") {
      c.WebService.ConsultaNFSeporRps.Clear();
      // With the number filled in, the check of the number passes and the check of the series is
      // reached.
      if (s == "serie") c.WebService.ConsultaNFSeporRps.NumeroRps = "7";
      c.Provider()->ConsultaNFSeporRps();
      r = &c.WebService.ConsultaNFSeporRps;
    } else if (s == "cancela") {
      TInfCancelamento vazio;
      c.CancelarNFSe(vazio);
      r = &c.WebService.CancelaNFSe;
    } else {
      TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
      q.Clear();
      if (s == "prestado" || s == "periodo") q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcServicoPrestado;
      if (s == "tomado") q.InfConsultaNFSe.tpConsulta = TtpConsulta::tcServicoTomado;
      // The provider's document is checked before the period, so it has to be present for the
      // missing start date to be the message reported.
      if (s == "periodo") q.InfConsultaNFSe.CNPJPrestador = "12345678000195";
      c.Provider()->ConsultaNFSe();
      r = &q;
    }
    EXPECT_EQ(errosSP(*r), k.esperado) << k.servico;
  }

  // Homologation has no address in the city table.
  auto h = ambienteSP("sp-homologacao", "https://127.0.0.1:1/ws", "1.00", {}, true);
  preencherSP(h->c().NotasFiscais.New().NFSe());
  std::string texto;
  // The missing address may arrive as an exception or as a message in the response. The test
  // accepts either way and checks the text alone.
  try {
    h->c().Emitir("1", TmodoEnvio::meAutomatico, false);
    texto = errosSP(h->c().WebService.Emite);
  } catch (const std::exception& e) {
    texto = e.what();
  }
  EXPECT_NE(texto.find("Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."),
            std::string::npos)
      << texto;
}

TEST(NfseSaoPaulo, BatchQueriesAndCancellationAgainstTheLocalService) {
  // The service keeps what it receives and issues, and the steps below build on one another: the
  // repeated RPS, the queries and the second cancellation depend on what came before. Changing
  // their order changes the answers.
  ServicoSaoPaulo servico(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteSP("sp-servicos", servico.url("/ws/lotenfe.asmx"));
  TZAZiNFSeX& c = a->c();
  preencherSP(c.NotasFiscais.New().NFSe(), "7", 5);
  // The second RPS is dated earlier than the first, so the header's start and end dates must come
  // from the lowest and highest date, not from the order of the notes.
  preencherSP(c.NotasFiscais.New().NFSe(), "8", 3);
  // With a zero here the batch total stays at 1500, while the count of RPS is still 2.
  c.NotasFiscais[1].NFSe().Servico.Valores.ValorServicos = 0;
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  // A reference into the component, overwritten by the next send, so it has to be examined before
  // then.
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosSP(e) << e.ArquivoRetorno;
  EXPECT_EQ(e.NumeroLote, "9001");
  EXPECT_EQ(e.NumeroNota, "501");
  EXPECT_EQ(e.NumeroRps, "7");
  // The texts the city rebuilt and checked against the RSA signatures.
  ASSERT_EQ(servico.textos().size(), 2u);
  EXPECT_EQ(servico.textos()[0], "00001234A    00000000000720240305TNN00000000015000000000000000000000105211222333000181");
  // A copy taken at this point. Calls made later do not show up in it, which is why the list is
  // fetched again near the end.
  const auto ch = servico.chamadas();
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_EQ(ch[0].alvo, "POST /ws/lotenfe.asmx");
  EXPECT_EQ(ch[0].acao, "http://www.prefeitura.sp.gov.br/nfe/ws/envioLoteRPS");
  EXPECT_TRUE(ch[0].certificado);
  // The empty reference URI means that the signature covers the whole message. The header expected
  // here also shows that the dates are the range and the amounts the sum over both RPS.
  for (const char* esperado : {"<Cabecalho xmlns=\"\" Versao=\"1\"><CPFCNPJRemetente><CNPJ>12345678000195</CNPJ>"
                               "</CPFCNPJRemetente><transacao>true</transacao><dtInicio>2024-03-03</dtInicio>"
                               "<dtFim>2024-03-05</dtFim><QtdRPS>2</QtdRPS><ValorTotalServicos>1500</ValorTotalServicos>"
                               "<ValorTotalDeducoes>0</ValorTotalDeducoes></Cabecalho><RPS xmlns=\"\"><Assinatura>",
                               "<Reference URI=\"\">"})
    EXPECT_NE(ch[0].mensagem.find(esperado), std::string::npos) << esperado << "\n" << ch[0].mensagem;

  // The same RPS again: the city's error names it.
  c.NotasFiscais.Clear();
  preencherSP(c.NotasFiscais.New().NFSe(), "7", 5);
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosSP(c.WebService.Emite), "1205 RPS ja convertido em NFS-e [Numero/Série Rps: 7/A]\n");

  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "7";
  q.SerieRps = "A";
  c.Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosSP(q);
  // The collection held just the RPS sent again. Finding 501 shows that the query's answer was
  // stored in it under the NFS-e number.
  ASSERT_NE(c.NotasFiscais.FindByNFSe("501"), nullptr);
  EXPECT_EQ(c.NotasFiscais.FindByNFSe("501")->NFSe().CodigoVerificacao, "CV501");

  TInfCancelamento inf;
  inf.NumeroNFSe = "501";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSP(c.WebService.CancelaNFSe);
  // The last text received is the cancellation's: the registration in 8 digits, then 501 padded to
  // 12.
  EXPECT_EQ(servico.textos().back(), "00001234000000000501");
  // The same request once more. The service has already recorded the cancellation, so the refusal
  // comes from its state and not from a check on the client.
  c.CancelarNFSe(inf);
  EXPECT_EQ(errosSP(c.WebService.CancelaNFSe), "1305 NFS-e 501 já está cancelada.\n");

  TNFSeConsultaNFSeResponse& n = c.WebService.ConsultaNFSe;
  n.Clear();
  n.InfConsultaNFSe.NumeroIniNFSe = "501";
  c.Provider()->ConsultaNFSe();
  ASSERT_TRUE(n.Sucesso) << errosSP(n);
  // Read back from the service after the cancellation, so the status shows what the city holds.
  EXPECT_EQ(c.NotasFiscais.FindByNFSe("501")->NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  n.Clear();
  n.InfConsultaNFSe.NumeroIniNFSe = "999";
  c.Provider()->ConsultaNFSe();
  // An empty result is reported as an error by the component itself, under its own X code and not
  // one of the city's.
  EXPECT_EQ(errosSP(n), "X203 Não foi retornado nenhuma NFSe.\n");

  TNFSeConsultaSituacaoResponse& s = c.WebService.ConsultaSituacao;
  s.Clear();
  // The batch number the first send returned.
  s.NumeroLote = "9001";
  c.Provider()->ConsultaSituacao();
  EXPECT_TRUE(s.Sucesso) << errosSP(s);
  EXPECT_EQ(s.DescSituacao, "Lote Processado com Sucesso");
  // Every request passed the city's xmlsec1 check and went with its own action.
  const auto todas = servico.chamadas();
  EXPECT_EQ(todas.back().acao, "http://www.prefeitura.sp.gov.br/nfe/ws/consultaInformacoesLote");
  // The call before the last is the query for 999, the one that found nothing. It reached the
  // service all the same.
  EXPECT_EQ(todas[todas.size() - 2].acao, "http://www.prefeitura.sp.gov.br/nfe/ws/consultaNFe");
  // A "Sucesso" the layout does not know is no success.
  servico.sucessoSituacao = "talvez";
  s.Clear();
  s.NumeroLote = "9001";
  c.Provider()->ConsultaSituacao();
  EXPECT_EQ(s.DescSituacao, "Situação do lote desconhecida: talvez");
}

// The city checks every signature itself, whatever the client checked before sending:
// a request posted again by hand with an RPS changed after its signature, an RPS signed
// by another company's key or with a signature that is no Base64, a message changed
// after its own signature, a cancellation of another note than its signature's; each
// refused with the city's code and nothing issued or cancelled, and the same RPS signed
// right taken.
TEST(NfseSaoPaulo, TheCityRefusesForgedOrAlteredSignatures) {
  const auto& certs = orvane::testdfe::testCertificates();
  // A new service with its own numbering, so the first NFS-e is 501 again and the next one is 502.
  // The checks below count on that.
  ServicoSaoPaulo servico(certs.caPem);
  auto a = ambienteSP("sp-forjadas", servico.url("/ws/lotenfe.asmx"));
  TZAZiNFSeX& c = a->c();
  preencherSP(c.NotasFiscais.New().NFSe(), "7", 5);
  // One genuine send provides the envelope, message and signature from which the altered requests
  // are made.
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosSP(c.WebService.Emite);

  // The company's certificate signs RPS texts here just as the client would. The other one is a
  // valid key of the wrong owner.
  const pd::Certificate empresa = pd::Certificate::fromPkcs12File(certs.issuerP12, certs.password);
  const pd::Certificate outra = pd::Certificate::fromPkcs12File(certs.otherP12, certs.password);
  const pd::XmlSigner assinador(std::make_shared<const pd::Certificate>(pd::Certificate::fromPkcs12File(certs.issuerP12, certs.password)));
  // `de` made `para` in the text, which must hold it.
  const auto trocado = [](const std::string& texto, const std::string& de, const std::string& para) {
    const std::size_t p = texto.find(de);
    if (p == std::string::npos) throw std::runtime_error("sem " + de + " em " + texto);
    return texto.substr(0, p) + para + texto.substr(p + de.size());
  };
  // The message in the envelope of `pedido`, signed again by the company as the client signs it.
  const auto reenviar = [&](const nt::ReceivedRequest& pedido, std::string mensagem, bool assinar) {
    if (assinar) {
      pd::SignatureOptions o;
      // Gives the whole-document reference with an empty URI, the form the client itself sends.
      o.emptyUriWithoutId = true;
      // Taken from the message because the batch and the cancellation have different root
      // elements.
      const std::string raiz = pd::XmlDocument::parseUntrusted(mensagem).root().name();
      mensagem = assinador.signText(mensagem, raiz, raiz, nullptr, o);
      // Drops everything up to the end of the XML declaration, since the message is embedded as
      // text and begins at its root element.
      mensagem = mensagem.substr(mensagem.find("?>") + 2);
    }
    // 17 is the length of the opening tag, so i is the first character of the message and f the
    // position just after its last. Both offsets must change if the tag does.
    const std::size_t i = pedido.body.find("<nfe:MensagemXML>") + 17, f = pedido.body.find("</nfe:MensagemXML>");
    EXPECT_LT(i, f);
    // The message is text within the envelope, so its markup has to be escaped or it would become
    // part of the SOAP document.
    const std::string corpo = pedido.body.substr(0, i) + pd::escapeXml(mensagem) + pedido.body.substr(f);
    return orvane::testkit::municipal::reenviar(servico.url(""), pedido, corpo, certs.issuerP12, certs.password);
  };

  // The raw requests and the decoded calls run in parallel: the same index gives the envelope and
  // the message of one call. The cancellation below uses this too.
  const nt::ReceivedRequest envio = servico.pedidos().at(0);
  const std::string mensagem = servico.chamadas().at(0).mensagem;
  const std::string texto7 = servico.textos().at(0);
  const std::string numero7 = "000000000007", numero9 = "000000000009";
  // The number starts at 13, after 8 characters of registration and 5 of series. Checking it here
  // makes sure the replacement below changes the number and no other run of digits.
  ASSERT_EQ(texto7.substr(13, 12), numero7);
  const std::string texto9 = trocado(texto7, numero7, numero9);
  // 12 is the length of the opening tag. This is the RPS's own signature, not the XML signature
  // over the message.
  const std::size_t ia = mensagem.find("<Assinatura>") + 12;
  const std::string assinatura7 = mensagem.substr(ia, mensagem.find("</Assinatura>") - ia);
  // RPS 9 under the signature `assinatura`.
  const auto rps9 = [&](const std::string& assinatura) {
    return trocado(trocado(mensagem, "<NumeroRPS>7</NumeroRPS>", "<NumeroRPS>9</NumeroRPS>"),
                   "<Assinatura>" + assinatura7 + "</Assinatura>", "<Assinatura>" + assinatura + "</Assinatura>");
  };
  // The code tells which of the two signatures failed. In the first three rows the message is
  // signed again, so the RPS signature alone is wrong and 1206 is expected. In the last the RPS
  // signature is right for number 9 but the message keeps its old one, so 1058 is expected.
  const struct {
    const char* caso;
    std::string mensagem;
    bool assinar;
    const char* codigo;
  } casos[] = {
      {"o número do RPS mudado depois da assinatura do RPS", rps9(assinatura7), true,
       "<Codigo>1206</Codigo><Descricao>Assinatura do RPS invalida"},
      {"o RPS assinado pela chave de outra empresa", rps9(pd::base64Encode(outra.signSha1(texto9))), true,
       "<Codigo>1206</Codigo><Descricao>Assinatura do RPS invalida"},
      {"a assinatura do RPS que não é Base64", rps9("nao*e*base64"), true,
       "<Codigo>1206</Codigo><Descricao>Assinatura do RPS invalida"},
      {"a mensagem mudada depois da sua assinatura", rps9(pd::base64Encode(empresa.signSha1(texto9))), false,
       "<Codigo>1058</Codigo><Descricao>Assinatura da mensagem invalida"},
  };
  for (const auto& k : casos) {
    const auto r = reenviar(envio, k.mensagem, k.assinar);
    // A refusal is still an ordinary HTTP answer. It shows in the city's document, which is why
    // the status alone proves nothing.
    EXPECT_EQ(r.status, 200) << k.caso << ": " << r.corpo;
    EXPECT_NE(retornoSP(r.corpo).find(k.codigo), std::string::npos) << k.caso << ": " << r.corpo;
    EXPECT_NE(retornoSP(r.corpo).find("<Sucesso>false</Sucesso>"), std::string::npos) << k.caso;
  }
  // RPS 9 signed by the company: taken, the first NFS-e after 501 (none of the above was issued).
  const auto certo = reenviar(envio, rps9(pd::base64Encode(empresa.signSha1(texto9))), true);
  EXPECT_NE(retornoSP(certo.corpo).find("<NumeroNFe>502</NumeroNFe>"), std::string::npos) << certo.corpo;

  // A cancellation of 501 made one of 502 after its signature: refused, 502 still cancellable.
  TInfCancelamento inf;
  // A real cancellation is made first, so that there is a correctly signed request to alter.
  inf.NumeroNFSe = "501";
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSP(c.WebService.CancelaNFSe);
  const auto chamadas = servico.chamadas();
  // Searches backwards for the latest cancellation. The counter stays one above the index it
  // points to, so 0 means none was found and the entry itself is at ic - 1.
  std::size_t ic = chamadas.size();
  while (ic > 0 && chamadas[ic - 1].acao != "http://www.prefeitura.sp.gov.br/nfe/ws/cancelamentoNFe") --ic;
  ASSERT_GT(ic, 0u);
  // The number changes to 502 and the message is signed again, while the cancellation signature
  // still covers 501. The service must notice that mismatch by itself.
  const auto cancela = reenviar(servico.pedidos().at(ic - 1),
                                trocado(chamadas[ic - 1].mensagem, "<NumeroNFe>501</NumeroNFe>", "<NumeroNFe>502</NumeroNFe>"),
                                true);
  EXPECT_NE(retornoSP(cancela.corpo).find("<Codigo>1306</Codigo>"), std::string::npos) << cancela.corpo;
  inf.NumeroNFSe = "502";
  c.CancelarNFSe(inf);
  // Succeeds only if the altered request left 502 untouched, since a note already cancelled is
  // refused.
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSP(c.WebService.CancelaNFSe);
}

TEST(NfseSaoPaulo, Version2InProductionGoesToTheFixedEndpoint) {
  ServicoSaoPaulo servico(orvane::testdfe::testCertificates().caPem);
  // The path in the city table is deliberately one that must not be used. The request is expected
  // at /lotenfe.asmx on the version 2 host instead.
  auto a = ambienteSP("sp-v2", servico.url("/outro/caminho"), "2.00");
  TZAZiNFSeX& c = a->c();
  // The municipality's host, here the local service's.
  static_cast<TZAZiNFSeProviderISSSaoPaulo*>(c.Provider())->HostVersao2 = servico.url("/");
  // A person sends with the e-CPF of that CPF.
  c.Configuracoes.Geral.Emitente.CNPJ = "111.444.777-35";
  // The certificate has to belong to the same person as the sender's document set just above.
  c.Configuracoes.Certificados.ArquivoPFX = orvane::testdfe::moreCertificates().personP12;
  preencherSP(c.NotasFiscais.New().NFSe(), "7", 5);
  // Version 2 works with the final charged value, here given directly instead of being taken from
  // the initial one.
  c.NotasFiscais[0].NFSe().Servico.Valores.ValorFinalCobrado = 1500;
  c.NotasFiscais[0].NFSe().Servico.CodigoMunicipio = "3550308";
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << errosSP(c.WebService.Emite);
  const auto ch = servico.chamadas();
  ASSERT_EQ(ch.size(), 1u);
  EXPECT_EQ(ch[0].alvo, "POST /lotenfe.asmx");
  // The sender is given with punctuation and written as digits. Its length of 11 selects the CPF
  // element instead of the CNPJ.
  EXPECT_NE(ch[0].mensagem.find("<Cabecalho xmlns=\"\" Versao=\"2\"><CPFCNPJRemetente><CPF>11144477735</CPF>"),
            std::string::npos)
      << ch[0].mensagem;
  EXPECT_EQ(ch[0].mensagem.find("ValorTotalServicos"), std::string::npos);
  // Version 2 signs the registration in 12 digits, so 1234 gets eight leading zeros where version
  // 1 puts four.
  EXPECT_EQ(servico.textos().at(0).substr(0, 12), "000000001234");
}

}  // namespace
