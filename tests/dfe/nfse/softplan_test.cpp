// SoftPlan: the "xmlProcessamentoNfpse" writer and the "xmlNfpse" reader, and the
// provider against a local SoftPlan REST service over HTTPS that takes the password
// grant only in the form body, checks the bearer token and verifies the signatures of
// the send, the cancellation and the substitution with xmlsec1.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/providers/softplan/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/softplan_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace nt = orvane::nettest;
namespace core = orvane::core;
using namespace orvane::dfe::nfse;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::testkit::ServicoSoftPlan;

// Names the section of the scratch cities table and is also passed to SetCodigoMunicipio. The two
// must agree, or the component finds no entry and the tests have no provider to work on.
constexpr int kCidadeSoft = 4205407;

// Keeps a test's scratch folder beside the component configured on it, so that a test can look
// into the saved files afterwards. c() dereferences comp unchecked, so it may be called only once
// ambienteSoft has filled it.
struct AmbienteSoft {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  TZAZiNFSeX& c() { return *comp; }
};

// Builds the component in a fixed order: the cities table on disk, then the folders, trust,
// certificate and credentials, and the municipality last. No request is sent here, so a test that
// only writes and reads XML may pass an address nobody listens on.
std::unique_ptr<AmbienteSoft> ambienteSoft(const std::string& nome, const std::string& url) {
  auto a = std::make_unique<AmbienteSoft>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    // Binary mode keeps each "\r\n" as written. The enclosing block closes the stream, so the
    // table is complete on disk before the component is pointed at it.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Only one address goes into the table, yet the service test sees the token, query,
    // cancellation and substitution requests arrive at different paths. Those paths therefore come
    // from the provider, not from the configuration.
    o << "[" << kCidadeSoft << "]\r\nNome=Cidade SoftPlan\r\nUF=SC\r\nProvedor=SoftPlan\r\nVersao=1.00\r\nProRecepcionar="
      << url << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  // Saving has to stay on: the service test ends by searching the saved files for secrets, and
  // with nothing saved that search would pass on an empty text.
  cfg.Geral.Salvar = cfg.WebServices.Salvar = true;
  // The folders are made up front. A directory iterator throws on a folder that does not exist,
  // and the service test walks "salvar".
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  // The local server's certificate comes from the test authority, so its CA must be given as
  // trusted for the HTTPS handshake to verify.
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  // The table above holds only the production address ("Pro..."), so the environment has to be
  // production for the requests to reach the local service.
  cfg.WebServices.Ambiente = TZAZiTipoAmbiente::taProducao;
  const auto& certs = orvane::testdfe::testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference, not the password itself; this function turns the reference into the
  // password. The password is captured by value, so the function stays valid after this one
  // returns, and any other reference gives an empty text.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  TEmitenteConfNFSe& e = cfg.Geral.Emitente;
  e.CNPJ = "12345678000195";
  // Punctuated on purpose: the query by number must carry the registration as bare digits, 445566,
  // at the end of its address.
  e.InscMun = "445.566";
  e.WSUser = "soft.user";
  // The "&" would split a form body if it went unescaped, so a successful token request shows that
  // the value was encoded.
  e.WSSenha = "s0ft&pass";
  e.WSChaveAcesso = "cliente-77";
  // The secret has a colon of its own. In Basic authentication the first colon ends the client id,
  // so the rest must survive intact.
  e.WSFraseSecr = "segredo:do/cliente";
  // Comes out in the document as numeroAEDF.
  e.WSChaveAutoriz = "1234567";
  cfg.Geral.SetCodigoMunicipio(kCidadeSoft);
  return a;
}

// Fills a note with the least the provider accepts, with amounts that agree: 2.5 per cent of 100
// is the ISS of 2.5. The RPS number is a parameter so that successive sends to the same service
// can differ.
void preencherSoft(TNFSe& n, const std::string& rps = "61") {
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = core::DateTime::fromCivil(2024, 3, 5);
  n.Servico.CFPS = "9201";
  n.Servico.Valores.ValorServicos = n.Servico.Valores.BaseCalculo = 100;
  n.Servico.Valores.ValorIss = 2.5;
  // Given with punctuation; the document test expects identificacaoTomador to hold the eleven
  // digits alone.
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Tomador";
  n.Tomador.Contato.Email = "tomador@teste.com";
  n.Tomador.Endereco.CEP = "88000000";
  auto& it = n.Servico.ItemServico.New();
  // The model keeps rates in per cent and the XML as a fraction with four decimals: 2.5 / 100 is
  // written "0.0250".
  it.Aliquota = 2.5;
  it.CodServ = "1";
  // The item's idCnae stays unset, which makes the writer fall back on this code for idCNAE.
  it.CodigoCnae = "62015";
  it.Descricao = "Sistema";
  it.Quantidade = 1;
  it.ValorUnitario = it.ValorTotal = it.BaseCalculo = 100;
}

// Joins each error as code, description and, when there is one, correction, separated by "|" and
// ended by a line break. Tests compare the whole text, so an unexpected extra error fails them
// too; no errors give an empty text.
std::string errosSoft(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    s += r.Erros[i].Codigo + "|" + r.Erros[i].Descricao + (r.Erros[i].Correcao.empty() ? "" : "|" + r.Erros[i].Correcao) + "\n";
  return s;
}

TEST(NfseSoftPlan, DocumentRatesCnaeCountryAndReading) {
  auto a = ambienteSoft("softplan-doc", "https://127.0.0.1:1/softplan");
  ASSERT_NE(a->c().Provider(), nullptr) << "SoftPlan not registered with the factory";
  EXPECT_EQ(a->c().Provider()->NomeClasse(), "TZAZiNFSeProviderSoftPlan");
  // Zero stands for no country given and must leave paisTomador out; any other code must write it.
  for (int pais : {0, 1058}) {
    a->c().NotasFiscais.Clear();
    TNotaFiscal& n = a->c().NotasFiscais.New();
    preencherSoft(n.NFSe());
    n.NFSe().Tomador.Endereco.CodigoPais = pais;
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(n.GerarXML());
    pd::XmlElement r = d.root();
    ASSERT_EQ(r.name(), "xmlProcessamentoNfpse");
    pd::XmlElement item = r.child("itensServico").child("itemServico");
    EXPECT_EQ(item.child("aliquota").text(), "0.0250");
    // Our own RPS read back keeps its rate.
    TNFSe rps;
    TtpXML tipoRps;
    std::string tratadoRps;
    // The reader is handed the writer's own root element, so both sides of the rate conversion are
    // tested together: 2.5 becomes "0.0250" and must return as 2.5, not 0.025.
    ASSERT_TRUE(a->c().Provider()->LerXML(r.outerXml(), rps, tipoRps, tratadoRps));
    ASSERT_EQ(rps.Servico.ItemServico.Count(), 1u);
    EXPECT_DOUBLE_EQ(rps.Servico.ItemServico[0].Aliquota, 2.5);
    EXPECT_EQ(item.child("idCNAE").text(), "62015") << "without idCnae, the CNAE code";
    EXPECT_EQ(r.child("identificacaoTomador").text(), "11144477735");
    EXPECT_EQ(r.child("numeroAEDF").text(), "1234567");
    // child() gives an element that converts to false when it is absent, so this checks presence,
    // not content.
    EXPECT_EQ(static_cast<bool>(r.child("paisTomador")), pais != 0) << pais;
    // Starts empty because an empty text sorts before any name, which lets the first element pass.
    // The comparison is strict, so two equal sibling names in a row would fail as well.
    std::string anterior;
    for (pd::XmlElement e = r.firstChild(); e; e = e.nextSibling()) {
      EXPECT_LT(anterior, e.name()) << "alphabetical order";
      anterior = e.name();
    }
  }
  TNFSe lido;
  TtpXML tipo;
  std::string tratado;
  ASSERT_TRUE(a->c().Provider()->LerXML(
      "<xmlNfpse><numeroSerie>5</numeroSerie><valorTotalServicos>100.00</valorTotalServicos><valorISSQN>2.50</valorISSQN>"
      "<itensServico><itemServico><aliquota>0.0250</aliquota><codigoCNAE>6201</codigoCNAE><descricaoCNAE>Software"
      "</descricaoCNAE><descricaoServico>Licenca</descricaoServico></itemServico></itensServico></xmlNfpse>",
      lido, tipo, tratado));
  EXPECT_EQ(tipo, TtpXML::txmlNFSe);
  ASSERT_EQ(lido.Servico.ItemServico.Count(), 1u);
  // The reader puts the CNAE code and its description in front of the item's own text, on a line
  // apart.
  EXPECT_EQ(lido.Servico.ItemServico[0].Descricao, "(6201 - Software)\r\nLicenca");
  EXPECT_DOUBLE_EQ(lido.Servico.ItemServico[0].Aliquota, 2.5) << "the fraction read back in per cent";
  // The text has no homologacao element, and its absence counts as production.
  EXPECT_EQ(lido.Producao, TnfseSimNao::snSim);
  // The answer carries an ISS of 2.50, but the note is not marked as withheld, so nothing is
  // retained and the net value stays at the full 100.
  EXPECT_DOUBLE_EQ(lido.Servico.Valores.ValorIssRetido, 0) << "not withheld: no ISS retained";
  EXPECT_DOUBLE_EQ(lido.Servico.Valores.ValorLiquidoNfse, 100);
  // Withheld, the net value is worked in cents: 0,30 less 0,10 is 0,20 exactly.
  TNFSe retida;
  // The XML says nothing about withholding. The flag is set on the note before the reading, and
  // the reader has to work from it rather than reset it.
  retida.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
  ASSERT_TRUE(a->c().Provider()->LerXML("<xmlNfpse><numeroSerie>7</numeroSerie><valorTotalServicos>0.30</valorTotalServicos>"
                                        "<valorISSQN>0.10</valorISSQN></xmlNfpse>",
                                        retida, tipo, tratado));
  EXPECT_EQ(retida.Servico.Valores.ValorIssRetido, 0.1);
  // Compared exactly, not with EXPECT_DOUBLE_EQ, whose tolerance would hide the error being
  // tested: in binary, 0.30 - 0.10 gives 0.19999999999999998, while (30 - 10) / 100 gives 0.2.
  EXPECT_EQ(retida.Servico.Valores.ValorLiquidoNfse, 0.2);
  // An item list longer than a note holds refuses the text before any item is taken.
  {
    std::string xml = "<xmlNfpse><numeroSerie>8</numeroSerie><itensServico>";
    for (int i = 0; i < 991; ++i) xml += "<itemServico><valorTotal>1.00</valorTotal></itemServico>";
    xml += "</itensServico></xmlNfpse>";
    TNFSe muitos;
    try {
      a->c().Provider()->LerXML(xml, muitos, tipo, tratado);
      // ADD_FAILURE records the failure without throwing, so the catch below does not swallow it.
      ADD_FAILURE() << "991 items taken";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("itemServico"), std::string::npos) << e.what();
    }
    EXPECT_EQ(muitos.Servico.ItemServico.Count(), 0u);
  }

  // The environment is an XML boolean; a text that is none refuses the note, naming the
  // element, and is never taken for production.
  for (const auto& [texto, producao] : std::vector<std::pair<std::string, TnfseSimNao>>{
           {"true", TnfseSimNao::snNao}, {"1", TnfseSimNao::snNao}, {"false", TnfseSimNao::snSim}, {"", TnfseSimNao::snSim}}) {
    // A fresh note for each text, so that a result cannot be left over from the pass before.
    TNFSe x;
    ASSERT_TRUE(a->c().Provider()->LerXML("<xmlNfpse><numeroSerie>6</numeroSerie><homologacao>" + texto +
                                              "</homologacao></xmlNfpse>",
                                          x, tipo, tratado));
    // The element and the field have opposite senses: homologacao "true" means Producao is snNao.
    // An empty element reads as false, hence production.
    EXPECT_EQ(x.Producao, producao) << texto;
  }
  TNFSe y;
  try {
    a->c().Provider()->LerXML("<xmlNfpse><numeroSerie>6</numeroSerie><homologacao>talvez</homologacao></xmlNfpse>", y,
                              tipo, tratado);
    ADD_FAILURE() << "an environment that is none was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("homologacao"), std::string::npos) << e.what();
  }
}

// The steps depend on each other. The token obtained first authorises the later calls, and the
// service numbers its notes in turn: 901 is sent and cancelled, 902 is sent and replaced by 903,
// and 903 is cancelled. Moving or removing a step shifts the numbers and states the later ones
// expect.
TEST(NfseSoftPlan, TokenSignedSendQueriesCancellationAndSubstitution) {
  ServicoSoftPlan s(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteSoft("softplan-servicos", s.url());
  TZAZiNFSeX& c = a->c();
  c.GerarToken();
  const TNFSeGerarTokenResponse& t = c.WebService.GerarToken;
  ASSERT_TRUE(t.Sucesso) << errosSoft(t) << s.pedidos().back().recusa;
  EXPECT_EQ(t.Token, s.token);
  const auto pedToken = s.pedidos().back();
  EXPECT_EQ(pedToken.target, "/softplan/autenticacao/oauth/token") << "no grant in the address";
  EXPECT_EQ(pedToken.authorization, "Basic " + pd::base64Encode("cliente-77:segredo:do/cliente"));

  preencherSoft(c.NotasFiscais.New().NFSe());
  preencherSoft(c.NotasFiscais.New().NFSe(), "62");
  // Counted before a send of two notes. It must fail with X003 and leave the count alone, which
  // shows that the refusal comes before any connection.
  const std::size_t antes = s.pedidos().size();
  c.Emitir("");
  EXPECT_NE(errosSoft(c.WebService.Emite).find("X003"), std::string::npos);
  EXPECT_EQ(s.pedidos().size(), antes);
  c.NotasFiscais.Clear();
  preencherSoft(c.NotasFiscais.New().NFSe());
  c.Emitir("");
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosSoft(e) << s.pedidos().back().recusa;
  EXPECT_EQ(e.NumeroNota, "901");
  EXPECT_EQ(e.CodigoVerificacao, "CV901");
  EXPECT_EQ(s.pedidos().back().authorization, "Bearer " + s.token);
  EXPECT_NE(s.pedidos().back().body.find("<Signature"), std::string::npos);

  c.ConsultarNFSePorNumero("901");
  // A reference into the component, not a copy: each later query refills the same object. That is
  // why q is read again after the query by period and after the one with a stale token.
  const TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
  ASSERT_TRUE(q.Sucesso) << errosSoft(q);
  EXPECT_EQ(q.CodigoVerificacao, "CV901");
  EXPECT_NE(q.ArquivoRetorno.find("<numeroSerie>901</numeroSerie>"), std::string::npos) << "the XML of the DF-e query";
  EXPECT_EQ(s.pedidos().back().target, "/softplan/consultas/notas/xml/901/445566");
  c.ConsultarNFSePorPeriodo(core::DateTime::fromCivil(2024, 3, 1), core::DateTime::fromCivil(2024, 3, 31));
  const std::string x001 = errosSoft(q);
  EXPECT_EQ(x001.substr(0, 5), "X001|") << x001;
  EXPECT_NE(x001.find("Consulta por 3"), std::string::npos) << x001;

  TInfCancelamento inf;
  inf.NumeroNFSe = "901";
  inf.MotCancelamento = "Erro de valor";
  inf.CodVerificacao = "CV901";
  // Cancelling also uses up 901: the substitution further on needs a note that still stands, so it
  // sends another one first.
  c.CancelarNFSe(inf);
  ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSoft(c.WebService.CancelaNFSe) << s.pedidos().back().recusa;
  EXPECT_EQ(c.WebService.CancelaNFSe.NumeroNota, "901");
  EXPECT_EQ(c.WebService.CancelaNFSe.RetCancelamento.Situacao, "Cancelado");
  EXPECT_EQ(s.pedidos().back().target, "/softplan/cancelamento/notas/cancela");

  // A substitution (of a note not cancelled) sends the signed substitute alone; the next
  // cancellation is signed again.
  c.NotasFiscais.Clear();
  preencherSoft(c.NotasFiscais.New().NFSe(), "62");
  c.Emitir("");
  ASSERT_EQ(c.WebService.Emite.NumeroNota, "902") << errosSoft(c.WebService.Emite);
  // A substitute that names no note (no digits, zero, past nine digits) is not sent.
  for (const char* numero : {"N/A", "000", "1234567890"}) {
    SCOPED_TRACE(numero);
    c.NotasFiscais.Clear();
    preencherSoft(c.NotasFiscais.New().NFSe(), "63");
    // Taken anew on each pass, since only the requests made by this one substitution matter.
    const std::size_t enviados = s.pedidos().size();
    c.SubstituirNFSe(numero, "", "1", "Substituicao", "", "CV902", "");
    EXPECT_FALSE(c.WebService.SubstituiNFSe.Sucesso);
    EXPECT_EQ(errosSoft(c.WebService.SubstituiNFSe), "X108|Número da NFSe não informado.\n");
    EXPECT_EQ(s.pedidos().size(), enviados);
  }
  c.NotasFiscais.Clear();
  preencherSoft(c.NotasFiscais.New().NFSe(), "63");
  c.SubstituirNFSe("902", "", "1", "Substituicao", "", "CV902", "");
  ASSERT_TRUE(c.WebService.SubstituiNFSe.Sucesso) << errosSoft(c.WebService.SubstituiNFSe) << s.pedidos().back().recusa;
  EXPECT_EQ(s.pedidos().back().target, "/softplan/processamento/notas/processa-substituta");
  EXPECT_EQ(c.WebService.SubstituiNFSe.NumeroNota, "903");
  // The cancellation data is reused: the reason given for 901 still stands, and only the number
  // and the verification code change.
  inf.NumeroNFSe = "903";
  inf.CodVerificacao = "CV903";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << errosSoft(c.WebService.CancelaNFSe) << s.pedidos().back().recusa;

  // A JSON refusal is its error; a token answer that is no JSON is X212.
  c.WebService.GerarToken.Token = "vencido";
  c.ConsultarNFSePorNumero("901");
  EXPECT_EQ(errosSoft(q), "invalid_token|Token invalido\n");
  // From here the service answers the token request with an HTML page. Nothing after this needs a
  // valid token.
  s.tokenHtml = true;
  c.GerarToken();
  EXPECT_EQ(errosSoft(c.WebService.GerarToken), "X212|Não foi retornado nenhum JSON.|<html><body>Manutencao</body></html>\n")
      << "the answer kept as the correction";
  std::string salvos;
  // Joins every saved file into one text, so a secret is found whichever request or answer it was
  // saved with.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream tx;
    tx << in.rdbuf();
    salvos += tx.str();
  }
  EXPECT_EQ(salvos.find(s.token), std::string::npos) << "the bearer token masked";
  // Searched for in its form-encoded spelling, with ":" as %3A, because that is how a form body
  // would carry it; the password below is looked for in the same way.
  EXPECT_EQ(salvos.find("segredo%3Ado"), std::string::npos) << "the client secret masked";
  EXPECT_EQ(salvos.find("s0ft%26pass"), std::string::npos) << "the password masked";
}

// The substitute names the replaced note as a number of up to nine digits: without one,
// or with a text that is none, nothing is sent.
TEST(NfseSoftPlan, ASubstitutionWithoutTheReplacedNumberSendsNothing) {
  ServicoSoftPlan s(orvane::testdfe::testCertificates().caPem);
  auto a = ambienteSoft("softplan-substituta", s.url());
  TZAZiNFSeX& c = a->c();
  c.GerarToken();
  ASSERT_TRUE(c.WebService.GerarToken.Sucesso) << errosSoft(c.WebService.GerarToken);
  const struct {
    const char* substituida;
    const char* erro;
  } casos[] = {
      {"NF-A", "X108|Número da NFSe não informado.\n"},
      {"1234567890", "X108|Número da NFSe não informado.\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.substituida);
    c.NotasFiscais.Clear();
    preencherSoft(c.NotasFiscais.New().NFSe(), "63");
    // The replaced number is spoilt on the note itself while the call still names a valid "902".
    // The refusal shows that the note's own text counts and is not quietly overwritten by the
    // argument.
    c.NotasFiscais[0].NFSe().NfseSubstituida = k.substituida;
    const std::size_t antes = s.pedidos().size();
    c.SubstituirNFSe("902", "", "1", "Substituicao", "", "CV902", "");
    EXPECT_FALSE(c.WebService.SubstituiNFSe.Sucesso);
    EXPECT_EQ(errosSoft(c.WebService.SubstituiNFSe), k.erro);
    EXPECT_EQ(s.pedidos().size(), antes) << "sent";
  }
}

// Makes the answer handlers callable from a test, which can then place a text in ArquivoRetorno
// and look at the result without any connection.
struct SoftPlanExposto : TZAZiNFSeProviderSoftPlan {
  using TZAZiNFSeProviderSoftPlan::TZAZiNFSeProviderSoftPlan;
  using TZAZiNFSeProviderSoftPlan::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderSoftPlan::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderSoftPlan::TratarRetornoEmitir;
  using TZAZiNFSeProviderSoftPlan::TratarRetornoGerarToken;
};

// Answers that confirm nothing: no NFS-e number for a send, no date for a cancellation,
// no token for the token request. None is a success.
TEST(NfseSoftPlan, AnswersThatConfirmNothingAreNoSuccess) {
  auto a = ambienteSoft("softplan-respostas", "https://127.0.0.1:1/x");
  // The provider is built on the component held by a, which is declared first and so outlives it.
  SoftPlanExposto p(a->c());
  // Ends each code with ";", so an error without a code shows as ";" and cannot be mistaken for no
  // error at all.
  const auto codigos = [](const TNFSeWebserviceResponse& r) {
    std::string c;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) c += r.Erros[i].Codigo + ";";
    return c;
  };
  // Each answer is fed to both the send and the cancellation handler. The send needs numeroSerie
  // and the cancellation dataCancelamento; the third row has both and passes both.
  const struct {
    const char* resposta;
    const char* emissao;
    const char* cancelamento;
  } xml[] = {
      {"<xmlNfpse/>", "X203;", "X204;"},
      {"<xmlNfpse><codigoVerificacao>AB</codigoVerificacao></xmlNfpse>", "X203;", "X204;"},
      {"<xmlNfpse><numeroSerie>9</numeroSerie><identificacao>5</identificacao>"
       "<dataCancelamento>2024-03-06</dataCancelamento></xmlNfpse>",
       "", ""},
      {"<xmlNfpse><message>Recusada</message></xmlNfpse>", ";", ";"},
  };
  // A word where the service writes a date is refused, naming the element.
  const struct {
    const char* resposta;
    const char* erro;  // empty: read
  } datas[] = {
      {"<xmlNfpse><numeroSerie>9</numeroSerie><dataEmissao>2024-03-05T10:00:00</dataEmissao></xmlNfpse>", ""},
      {"<xmlNfpse><numeroSerie>9</numeroSerie><dataEmissao>ontem</dataEmissao></xmlNfpse>", "dataEmissao"},
      {"<xmlNfpse><numeroSerie>9</numeroSerie><dataEmissao>2024-13-05</dataEmissao></xmlNfpse>", "dataEmissao"},
      {"<xmlNfpse><numeroSerie>9</numeroSerie><dataCancelamento>em breve</dataCancelamento></xmlNfpse>",
       "dataCancelamento"},
  };
  for (const auto& k : datas) {
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(e);
    if (*k.erro == 0) {
      EXPECT_EQ(codigos(e), "") << k.resposta << (e.Erros.Count() ? e.Erros[0].Descricao : "");
      EXPECT_EQ(e.Data, orvane::core::DateTime::fromCivil(2024, 3, 5, 10, 0, 0)) << k.resposta;
      continue;
    }
    // The handler turns a reading failure into an X999 error instead of letting it escape, so no
    // try is needed here. The assertion also guards the use of Erros[0] that follows.
    ASSERT_EQ(codigos(e), "X999;") << k.resposta;
    EXPECT_NE(e.Erros[0].Descricao.find(k.erro), std::string::npos) << e.Erros[0].Descricao;
  }
  // One date is a word and the other a day that does not exist, 30 February; one note is the
  // top-level object and the other sits inside "notas".
  for (const char* json : {"{\"numero\":\"9\",\"dataEmissao\":\"amanhã\"}",
                           "{\"notas\":[{\"numero\":\"9\",\"dataCancelamento\":\"2024-02-30T08:00:00\"}]}"}) {
    TNFSeConsultaNFSeResponse q;
    q.ArquivoRetorno = json;
    p.TratarRetornoConsultaNFSe(q);
    ASSERT_EQ(codigos(q), "X999;") << json;
    EXPECT_NE(q.Erros[0].Descricao.find("data"), std::string::npos) << q.Erros[0].Descricao;
  }
  // An empty "notas" list: the note is the top-level object itself; a send refused in JSON is
  // its error, never a success.
  {
    TNFSeConsultaNFSeResponse q;
    q.ArquivoRetorno = "{\"notas\":[],\"numero\":\"9\",\"cdVerificacao\":\"CV9\"}";
    p.TratarRetornoConsultaNFSe(q);
    EXPECT_EQ(q.NumeroNota, "9") << codigos(q);
    EXPECT_EQ(q.CodigoVerificacao, "CV9");
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = "{\"error\":\"invalid_request\",\"error_description\":\"RPS sem assinatura\"}";
    p.TratarRetornoEmitir(e);
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1u);
    EXPECT_EQ(e.Erros[0].Codigo, "invalid_request");
    EXPECT_EQ(e.Erros[0].Descricao, "RPS sem assinatura");
  }
  // A note's identifier beyond what the document query takes asks for no other note.
  {
    TNFSeConsultaNFSeResponse q;
    // 3000000000 is past 2147483647, the largest signed 32-bit value. The identifier must be
    // refused, not wrapped into another number.
    q.ArquivoRetorno = "{\"numero\":\"9\",\"id\":\"3000000000\"}";
    p.TratarRetornoConsultaNFSe(q);
    ASSERT_EQ(codigos(q), "X999;");
    EXPECT_NE(q.Erros[0].Descricao.find("id: \"3000000000\""), std::string::npos) << q.Erros[0].Descricao;
  }
  for (const auto& k : xml) {
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(e);
    EXPECT_EQ(codigos(e), k.emissao) << k.resposta;
    TNFSeCancelaNFSeResponse c;
    c.ArquivoRetorno = k.resposta;
    p.TratarRetornoCancelaNFSe(c);
    EXPECT_EQ(codigos(c), k.cancelamento) << k.resposta;
    // Situacao is filled only when the cancellation is confirmed; with an error it has to stay
    // empty.
    EXPECT_EQ(c.RetCancelamento.Situacao, std::string(k.cancelamento).empty() ? "Cancelado" : "") << k.resposta;
  }
  // A missing and an empty token count alike as X213, a text that is not JSON is X212, and an
  // error given without a description becomes X999.
  const struct {
    const char* resposta;
    const char* codigos;
  } tokens[] = {{"{}", "X213;"}, {"{\"access_token\":\"\"}", "X213;"}, {"{\"access_token\":\"t1\"}", ""},
                {"{\"error\":\"invalid_grant\"}", "X999;"}, {"<html/>", "X212;"}};
  for (const auto& k : tokens) {
    TNFSeGerarTokenResponse t;
    t.ArquivoRetorno = k.resposta;
    p.TratarRetornoGerarToken(t);
    EXPECT_EQ(codigos(t), k.codigos) << k.resposta;
  }
}

}  // namespace
