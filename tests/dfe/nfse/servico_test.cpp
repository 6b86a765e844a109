// The provider frame against the local municipal service over TLS: the framings, the
// debug files, the transport's failures, the checks that stop a send before any
// request, the signatures the service verifies and the follow-up queries.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/provider/webservice.h"
#include "platform/dfe/signer.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfse/familia_teste.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"

using namespace orvane::dfe::nfse;
namespace tn = orvane::testnfse;
namespace tk = orvane::testkit;
namespace pd = orvane::platform::dfe;

namespace {

// The schema is written once, on the first call, and its path kept in a function static, so the
// services built in this process with this path read one and the same file.
std::filesystem::path schemaTeste() {
  static const std::filesystem::path p = [] {
    auto f = orvane::testdfe::scratchFolder("nfse-schema-servico");
    tn::escreverSchemaTeste(f);
    return f / "teste.xsd";
  }();
  return p;
}

// Joins the error codes with single spaces, in list order, and gives "" when there are none. Tests
// compare the whole string, so one extra error or a changed order fails them: the empty batch must
// give exactly "X111 X002 X005".
std::string codigos(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += (s.empty() ? "" : " ") + r.Erros[i].Codigo;
  return s;
}

// Each text is followed by a line break, the last one too. An exact comparison therefore has to
// end in "\n", as the substitution test's do; the other tests search inside the joined text or
// print it on failure.
std::string descricoes(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Descricao + "\n";
  return s;
}

// Members are destroyed in reverse order, so the component in amb goes while the service it points
// at is still running. Keep servico declared first.
struct Montagem {
  std::unique_ptr<tk::MunicipalService> servico;
  std::unique_ptr<tn::Ambiente> amb;
  // Valid only on a Montagem that montar has filled: it dereferences both the environment and its
  // component without a check.
  TZAZiNFSeX& c() { return *amb->comp; }
};

// The framing is given twice: e tells the service how to read requests, enquadramento tells the
// component how to write them, and the two must agree. The text may carry options for the test
// family after a bar, as in "Soap11|Consultas:Sim". The exigir flag goes on to configServico.
Montagem montar(const std::string& nome, tk::Enquadramento e, const char* enquadramento, bool exigir = false) {
  Montagem m;
  m.servico = std::make_unique<tk::MunicipalService>(tn::configServico(e, schemaTeste(), exigir));
  // The service has to be running before this line, because its address is what the component is
  // configured with.
  m.amb = tn::novoAmbiente(nome, m.servico->url(), enquadramento);
  return m;
}

// Cuts the text from each bare "<Rps>" to its "</Rps>", both tags included. A start tag with a
// prefix or an attribute is not matched, and each block found must be closed within the text.
std::vector<std::string> rpsAssinados(const std::string& lote) {
  std::vector<std::string> r;
  for (std::size_t p = 0; (p = lote.find("<Rps>", p)) != std::string::npos;) {
    std::size_t f = lote.find("</Rps>", p);
    // The 6 is the length of "</Rps>". For "<Rps>a</Rps>" p is 0 and f is 6, so the piece is 12
    // characters long, the whole block.
    r.push_back(lote.substr(p, f + 6 - p));
    // The search resumes at the closing tag. That tag does not contain "<Rps>", so the same block
    // is not found again and the loop moves on.
    p = f;
  }
  return r;
}

}  // namespace

// Follows one batch of three RPS all the way: the response's fields, the exact bytes the service
// received, each signature checked outside the batch, and the situation query the component makes
// by itself afterwards.
TEST(NfseServico, Soap11BatchIsSignedFramedAndAccepted) {
  Montagem m = montar("servico-soap11", tk::Enquadramento::Soap11, "Soap11");
  for (int n : {1, 2, 3}) tn::adicionarRps(m.c(), n);
  m.c().Emitir("10");
  const TNFSeEmiteResponse& e = m.c().WebService.Emite;
  // An ASSERT, since what follows reads the message and the recorded requests of an accepted send.
  // The first refusal the service noted is added to the output, as it often says more than the
  // component's error.
  ASSERT_EQ(codigos(e), "") << descricoes(e) << "\n" << (m.servico->recusas().empty() ? "" : m.servico->recusas()[0]);
  EXPECT_TRUE(e.Sucesso);
  // No mode was passed to Emitir, so the response is where the mode really used is reported: three
  // RPS went as an asynchronous batch.
  EXPECT_EQ(e.ModoEnvio, TmodoEnvio::meLoteAssincrono);
  EXPECT_EQ(e.Protocolo, "10000003");
  EXPECT_EQ(m.c().Status(), TStatusZAZiNFSe::stNFSeIdle);

  auto pedidos = m.servico->pedidos();
  // At least one and not exactly one: the situation query made after the send is a request too.
  // The batch is the first in the list, at index 0.
  ASSERT_GE(pedidos.size(), 1u);
  const auto& p = pedidos[0];
  // The whole body is compared, not parts of it. The signed message has to stand between the Body
  // tags exactly as ArquivoEnvio holds it, since a change inside a signed element would break its
  // signature.
  EXPECT_EQ(p.body,
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:ws=\"http://www.orvane.test/nfse/ws\"><soapenv:Header/><soapenv:Body>" +
                e.ArquivoEnvio + "</soapenv:Body></soapenv:Envelope>");
  // The "-" fallback keeps a missing header apart from one sent empty when the expectation fails.
  EXPECT_EQ(p.header("SOAPAction").value_or("-"), "urn:teste:RecepcionarLoteRps");
  EXPECT_EQ(p.header("Content-Type").value_or(""), "text/xml");
  EXPECT_EQ(e.EnvelopeEnvio, p.body);

  // Each RPS of the batch carries its own signature, which xmlsec1 accepts.
  const auto rps = rpsAssinados(e.ArquivoEnvio);
  ASSERT_EQ(rps.size(), 3u);
  auto pasta = orvane::testdfe::scratchFolder("servico-xmlsec");
  // Every RPS is written out as a document of its own before xmlsec1 sees it. A signature that
  // relied on something declared around it in the batch, such as a namespace, would fail here
  // though it might pass in place.
  for (std::size_t i = 0; i < rps.size(); ++i) {
    auto f = pasta / ("rps" + std::to_string(i) + ".xml");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the command reads it.
    std::ofstream(f) << rps[i];
    std::string saida;
    EXPECT_TRUE(orvane::testdfe::xmlsecCommandVerifies(f, "InfRps", &saida)) << saida;
  }
  // The situation query followed, and the service saw nothing it refused.
  EXPECT_EQ(m.servico->consultasSituacao(), 1);
  // Situation "4" ends the follow-up: SituationFollowUpWaitsAndStops shows it stopping after one
  // query even with five attempts allowed. That fits the single query counted above.
  EXPECT_EQ(m.c().WebService.ConsultaSituacao.Situacao, "4");
  EXPECT_TRUE(m.servico->recusas().empty());
}

TEST(NfseServico, Soap12CarriesTheActionInTheContentType) {
  Montagem m = montar("servico-soap12", tk::Enquadramento::Soap12, "Soap12");
  tn::adicionarRps(m.c(), 1);
  m.c().Emitir("11");
  ASSERT_EQ(codigos(m.c().WebService.Emite), "") << descricoes(m.c().WebService.Emite);
  const auto p = m.servico->pedidos().at(0);
  EXPECT_EQ(p.header("Content-Type").value_or(""), "application/soap+xml;action=\"urn:teste:RecepcionarLoteRps\"");
  // The header must be absent altogether: an empty SOAPAction would still be a value and fail this
  // line.
  EXPECT_FALSE(p.header("SOAPAction"));
  // With a start position of 0, rfind can match at the beginning only, so this is a prefix test.
  // The same idiom is used for prefixes throughout the tests below.
  EXPECT_EQ(p.body.rfind("<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\"", 0), 0u);
}

// Two sends on one component, so that a boundary kept from the first call would show up in the
// second.
TEST(NfseServico, MultipartBoundaryIsNewAtEachCall) {
  Montagem m = montar("servico-multi", tk::Enquadramento::Multipart, "Multipart");
  tn::adicionarRps(m.c(), 1);
  // Without the follow-up query the service records just the two sends, which the exact count of
  // two requests depends on.
  m.c().Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  m.c().Emitir("12");
  ASSERT_EQ(codigos(m.c().WebService.Emite), "") << descricoes(m.c().WebService.Emite);
  // The second batch needs another RPS, because the service refuses one it has already taken with
  // E10.
  m.c().NotasFiscais.Clear();
  tn::adicionarRps(m.c(), 2);
  m.c().Emitir("13");
  ASSERT_EQ(codigos(m.c().WebService.Emite), "") << descricoes(m.c().WebService.Emite);
  const auto pedidos = m.servico->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  // The capture group leaves out the quotes, so the values compared at the end are the bare
  // boundaries: a fixed part and eight upper-case hexadecimal digits.
  const std::regex forma("multipart/form-data; boundary=\"(----=_Part_3_[0-9A-F]{8})\"");
  std::vector<std::string> limites;
  for (const auto& p : pedidos) {
    std::smatch s;
    const std::string tipo = p.header("Content-Type").value_or("");
    ASSERT_TRUE(std::regex_match(tipo, s, forma)) << tipo;
    limites.push_back(s[1]);
    // The current boundary is already in the list, so the sum gives the batch number: 11 + 1 = 12
    // for the first request and 11 + 2 = 13 for the second. The part is named by the batch file in
    // both name and filename.
    const std::string f = std::to_string(11 + limites.size()) + "-env-lot.xml";
    EXPECT_NE(p.body.find("Content-Disposition: form-data; name=\"" + f + "\"; filename=\"" + f + "\""),
              std::string::npos)
        << p.body;
  }
  EXPECT_NE(limites[0], limites[1]);
}

// Sends one batch with both kinds of saving switched on and looks at the four files it leaves: the
// message, the framed request, the framed answer and the answer's content.
TEST(NfseServico, DebugFilesAreNamedByThePrefix) {
  auto servico = std::make_unique<tk::MunicipalService>(tn::configServico(tk::Enquadramento::Soap11, {}));
  auto amb = tn::novoAmbiente("servico-arquivos", servico->url(), "Soap11");
  TZAZiNFSeX& c = *amb->comp;
  c.Provider()->ConfigSchemas().Validar = false;
  c.Configuracoes.Geral.Salvar = true;
  c.Configuracoes.WebServices.Salvar = true;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  c.Configuracoes.Geral.Emitente.WSSenha = "segredo-do-ws-42";
  // The password is also planted in the service description. Hiding it in the credential fields
  // alone would not be enough to pass: it has to be removed by its value wherever it occurs in a
  // saved file.
  tn::adicionarRps(c, 1).NFSe().Servico.Discriminacao = "senha segredo-do-ws-42 no texto";
  // The file prefix is the batch number without its separators: "001/2024-A" becomes "0012024A".
  c.Emitir("001/2024-A");
  ASSERT_EQ(codigos(c.WebService.Emite), "") << descricoes(c.WebService.Emite);
  const auto pasta = c.Configuracoes.Arquivos.PathSalvar;
  for (const char* nome :
       {"0012024A-env-lot.xml", "0012024A-env-lot-soap.xml", "0012024A-rec-soap.xml", "0012024A-rec.xml"}) {
    // An ASSERT, because a missing file would read as empty text and the search for the password
    // below would then pass for nothing.
    ASSERT_TRUE(std::filesystem::exists(pasta / nome)) << nome;
    std::ifstream in(pasta / nome);
    std::string t((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(t.find("segredo-do-ws-42"), std::string::npos) << nome;
  }
}

// Sends the same RPS under batch numbers 20 to 24, with the service made to fail in another way
// each time, and checks that each failure ends as one error, no success, an idle component and no
// follow-up query.
TEST(NfseServico, TransportFailuresAreErrorsNeverSuccess) {
  struct Caso {
    tk::FalhaMunicipal falha;
    const char* codigo;
    const char* texto;
  };
  // The code tells whether the outcome is known. X999 goes with a failure that was named, by a
  // SOAP fault or an HTTP status; X201 goes with an answer that was empty, unreadable or cut
  // short, where the batch may have been taken.
  const Caso casos[] = {
      {tk::FalhaMunicipal::FalhaSoap, "X999", "999 - Serviço indisponível"},
      // An empty answer of a request the service took says nothing of what it did.
      {tk::FalhaMunicipal::Vazia, "X201", "WebService retornou um XML vazio."},
      {tk::FalhaMunicipal::PaginaHtml, "X999", "estado HTTP 500"},
      // An answer arrived but cannot be read: its outcome is unknown, not a connection error.
      {tk::FalhaMunicipal::Ilegivel, "X201", "situação do envio é desconhecida"},
      {tk::FalhaMunicipal::Truncada, "X201", "Resposta do webservice recusada"},
  };
  Montagem m = montar("servico-falhas", tk::Enquadramento::Soap11, "Soap11");
  tn::adicionarRps(m.c(), 1);
  int lote = 20;
  for (const Caso& k : casos) {
    // The failure stays in force for later requests until another is set: the retry test below
    // sets one once and gets it for four requests in a row.
    m.servico->falhar(k.falha);
    m.c().Emitir(std::to_string(lote++));
    const TNFSeEmiteResponse& e = m.c().WebService.Emite;
    EXPECT_FALSE(e.Sucesso) << k.texto;
    EXPECT_EQ(codigos(e), k.codigo) << descricoes(e);
    EXPECT_NE(descricoes(e).find(k.texto), std::string::npos) << descricoes(e);
    EXPECT_EQ(m.c().Status(), TStatusZAZiNFSe::stNFSeIdle);
    // The follow-up is not turned off here, so a count of 0 after each case shows that a failed
    // send is not followed by a situation query.
    EXPECT_EQ(m.servico->consultasSituacao(), 0);
  }
}

// Five set-ups, each in its own block so that its service and component are gone before the next
// starts. Four must fail without a request being recorded or an envelope built, and one must
// succeed to show that the client certificate itself works.
TEST(NfseServico, CertificateAndAddressProblemsStopTheCall) {
  // The service asks for a client certificate of another CA: the handshake is refused.
  {
    tk::MunicipalServiceConfig cfg = tn::configServico(tk::Enquadramento::Soap11, schemaTeste());
    // The service now trusts client certificates of the network tests' CA alone, which did not
    // issue the certificate the component presents.
    cfg.clientCa = orvane::nettest::pki().caCert;
    tk::MunicipalService s(cfg);
    auto amb = tn::novoAmbiente("servico-cert-recusado", s.url(), "Soap11");
    tn::adicionarRps(*amb->comp, 1);
    amb->comp->Emitir("30");
    // Refused at the handshake: "not sent" (X998), or, where TLS 1.3 tells the
    // refusal after the request was written, an unknown outcome (X999).
    const std::string c = codigos(amb->comp->WebService.Emite);
    EXPECT_TRUE(c == "X998" || c == "X999") << c << " " << descricoes(amb->comp->WebService.Emite);
    EXPECT_TRUE(s.pedidos().empty());
  }
  // The company's own CA: the certificate goes and the batch is taken.
  {
    // The last argument is true here and nowhere else in these tests.
    Montagem m = montar("servico-cert-aceito", tk::Enquadramento::Soap11, "Soap11", true);
    tn::adicionarRps(m.c(), 1);
    m.c().Emitir("31");
    EXPECT_EQ(codigos(m.c().WebService.Emite), "") << descricoes(m.c().WebService.Emite);
  }
  // An expired certificate is refused before anything goes (signing off here).
  {
    auto cfg = tn::configServico(tk::Enquadramento::Soap11, schemaTeste());
    // The batch goes unsigned in this block, so the service is left without a signer CA and
    // without a schema to judge it by.
    cfg.signerCa.clear();
    cfg.schema.clear();
    tk::MunicipalService s(cfg);
    auto amb = tn::novoAmbiente("servico-cert-vencido", s.url(), "Soap11");
    TZAZiNFSeX& c = *amb->comp;
    c.Configuracoes.Certificados.ArquivoPFX = orvane::testdfe::moreCertificates().expiredP12;
    // Clearing the certificate object leaves the path just set as the source of the certificate.
    // The same pair of steps is used further down whenever a component in use changes its file.
    c.SetCertificado(nullptr);
    // With signing on, the certificate would be needed by the signer first and a failure there is
    // reported as X801. Off, the expiry is met when the call is set up, which gives the X999
    // expected below.
    c.Provider()->ConfigAssinar().Rps = false;
    c.Provider()->ConfigSchemas().Validar = false;
    tn::adicionarRps(c, 1);
    c.Emitir("32");
    EXPECT_EQ(codigos(c.WebService.Emite), "X999");
    EXPECT_NE(descricoes(c.WebService.Emite).find("Data de Validade do Certificado já expirou: 01/01/2021"),
              std::string::npos)
        << descricoes(c.WebService.Emite);
    EXPECT_TRUE(s.pedidos().empty());
  }
  // No address for the service; a production address without TLS.
  {
    auto amb = tn::novoAmbiente("servico-sem-endereco", "", "Soap11");
    tn::adicionarRps(*amb->comp, 1);
    amb->comp->Emitir("33");
    EXPECT_EQ(codigos(amb->comp->WebService.Emite), "X999");
    // The envelope is still empty, so the missing address is noticed before the message is framed.
    EXPECT_EQ(amb->comp->WebService.Emite.EnvelopeEnvio, "");
  }
  {
    tk::MunicipalService s(tn::configServico(tk::Enquadramento::Soap11, schemaTeste()));
    std::string url = s.url();
    // Replaces the five characters of "https" by "http" and keeps host and port. The address
    // therefore points at a live service, and the empty request list below means the component
    // held back, not that nobody was listening.
    url.replace(0, 5, "http");
    auto amb = tn::novoAmbiente("servico-http", url, "Soap11");
    amb->comp->Configuracoes.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
    // The provider is set up again after the environment changes, so that the one used by Emitir
    // below is configured for production.
    amb->comp->SetProvider();
    tn::adicionarRps(*amb->comp, 1);
    amb->comp->Emitir("34");
    EXPECT_EQ(codigos(amb->comp->WebService.Emite), "X999");
    EXPECT_NE(descricoes(amb->comp->WebService.Emite).find("não usa https"), std::string::npos);
    EXPECT_TRUE(s.pedidos().empty());
  }
}

// Runs six sends that must end in the component itself, with the codes and texts each should give.
// One service and one component serve all cases, so the request list checked at the end covers
// them together.
TEST(NfseServico, ChecksStopBeforeAnyRequest) {
  Montagem m = montar("servico-checagens", tk::Enquadramento::Soap11, "Soap11");
  TZAZiNFSeX& c = m.c();
  struct Caso {
    const char* nome;
    // Changes the shared component just before the send. What it changes stays changed for the
    // cases after it.
    std::function<void()> preparar;
    const char* codigos;
    std::vector<std::string> textos;
  };
  // Starts from an empty list and adds RPS 1 to n; 0 leaves the component without any note.
  auto notas = [&](int n) {
    c.NotasFiscais.Clear();
    for (int i = 1; i <= n; ++i) tn::adicionarRps(c, i);
  };
  // The order matters. The third case puts back the schema name that the first two replaced, and
  // the fifth puts back the certificate the fourth took away. Moved or run alone, a case may stop
  // at an earlier check and give another code.
  const Caso casos[] = {
      {"servico nao oferecido", [&] { notas(1); c.Provider()->ConfigSchemas().Recepcionar = "***"; }, "X001",
       {"Serviço não implementado pelo Provedor."}},
      {"schema ausente", [&] { notas(1); c.Provider()->ConfigSchemas().Recepcionar = "falta.xsd"; }, "X800",
       {"falta.xsd"}},
      {"mensagem fora do schema",
       [&] {
         notas(1);
         c.Provider()->ConfigSchemas().Recepcionar = "teste.xsd";
         // An empty description is what puts the message outside the schema; the schema itself is
         // the valid one again.
         c.NotasFiscais[0].NFSe().Servico.Discriminacao.clear();
       },
       "X800", {"Erro de Validação: "}},
      {"sem certificado",
       [&] {
         notas(1);
         c.Configuracoes.Certificados.ArquivoPFX = "/nao/existe.pfx";
         c.SetCertificado(nullptr);
       },
       "X801", {"Erro ao Assinar: "}},
      {"lote acima do maximo",
       [&] {
         // With the certificate back, the number of notes is the one thing wrong: 51 against a
         // limit of 50. Both numbers must appear in the error text.
         c.Configuracoes.Certificados.ArquivoPFX = orvane::testdfe::testCertificates().issuerP12;
         c.SetCertificado(nullptr);
         notas(51);
       },
       "X003", {"50", "51"}},
      {"lote vazio", [&] { notas(0); }, "X111 X002 X005", {}},
  };
  for (const Caso& k : casos) {
    k.preparar();
    // The empty batch is sent without a batch number as well, which is where X111 comes from;
    // GerarLote gives the same code for a number with no usable character. The three errors are
    // collected in one call, so the checks do not stop at the first.
    c.Emitir(std::string(k.nome) == "lote vazio" ? "" : "40");
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    EXPECT_EQ(codigos(e), k.codigos) << k.nome << ": " << descricoes(e);
    // The name and the joined descriptions are printed because the cases share these lines and a
    // failure could not be placed otherwise. A case with no texts is checked by its codes alone.
    for (const std::string& t : k.textos) EXPECT_NE(descricoes(e).find(t), std::string::npos) << k.nome << ": " << t;
    EXPECT_FALSE(e.Sucesso);
    EXPECT_EQ(c.Status(), TStatusZAZiNFSe::stNFSeIdle);
  }
  EXPECT_TRUE(m.servico->pedidos().empty());
}

// The own layouts' batch: each RPS is signed by the switch of the way it goes (a batch
// by the RPS switch, a single generation by the generation's), and the notes without a
// batch of their own are put in this one.
TEST(NfseServico, OwnLayoutRpsSignedByTheWayItGoes) {
  // Works on PrepararEmissao, which builds the message without sending it, so the signed or
  // unsigned XML can be read from the notes and from the response directly.
  Montagem m = montar("servico-assinar-modo", tk::Enquadramento::Soap11, "Soap11");
  TZAZiNFSeX& c = m.c();
  TConfigAssinar& a = c.Provider()->ConfigAssinar();
  // Two RPS are put in for every case, the single generation included, so its limit is set to two.
  c.Provider()->ConfigGeral().NumMaxRpsGerar = 2;
  struct Caso {
    TmodoEnvio modo;
    // The first two are the switches as set, the third is the expected result. With rps on and
    // gerar off a batch is signed but a meUnitario send is not, and with the two exchanged it is
    // the other way round.
    bool rps, gerar, assinado;
  } casos[] = {
      {TmodoEnvio::meLoteAssincrono, true, false, true},  {TmodoEnvio::meLoteSincrono, true, false, true},
      {TmodoEnvio::meTeste, true, false, true},           {TmodoEnvio::meLoteAssincrono, false, true, false},
      {TmodoEnvio::meUnitario, true, false, false},       {TmodoEnvio::meUnitario, false, true, true},
  };
  for (const Caso& k : casos) {
    c.NotasFiscais.Clear();
    tn::adicionarRps(c, 1);
    tn::adicionarRps(c, 2);
    // The second note arrives with a batch number of its own. It must keep 77 while the first,
    // which has none, takes the 41 of this call.
    c.NotasFiscais[1].NFSe().NumeroLote = "77";
    a.Rps = k.rps;
    a.RpsGerarNFSe = k.gerar;
    c.PrepararEmissao("41", k.modo);
    const std::string modo = ModoEnvioToStr(k.modo);
    // The RPS switch is printed after the mode, since meLoteAssincrono and meUnitario both occur
    // twice and the mode alone would not tell the cases apart.
    EXPECT_EQ(c.NotasFiscais[0].XmlRps.find("Signature") != std::string::npos, k.assinado) << modo << k.rps;
    EXPECT_EQ(c.NotasFiscais[0].NFSe().NumeroLote, "41") << modo;
    EXPECT_EQ(c.NotasFiscais[1].NFSe().NumeroLote, "77") << modo;
  }

  // Each RPS goes as UTF-8 (unsigned, under its declaration) and on one line, whatever
  // its text held (single-byte accents, CR LF, a lone CR or LF); the batch holds them
  // without their declarations, on one line too.
  c.NotasFiscais.Clear();
  tn::adicionarRps(c, 1);
  // The bytes E7 and E3 are the single-byte forms of "ç" and "ã". Line breaks are dropped with
  // nothing put in their place, so the result reads "Manutençãode redefim", with words run
  // together where only a break stood between them.
  c.NotasFiscais[0].NFSe().Servico.Discriminacao = "Manuten\xE7\xE3o\r\nde rede\rfim\n";
  a.Rps = false;
  c.PrepararEmissao("42", TmodoEnvio::meLoteAssincrono);
  const std::string& rps = c.NotasFiscais[0].XmlRps;
  // The RPS kept with the note has its own XML declaration, while the batch checked below may not
  // contain one: a declaration inside a document would make it malformed.
  EXPECT_EQ(rps.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps>", 0), 0u) << rps;
  EXPECT_NE(rps.find("<Discriminacao>Manutençãode redefim</Discriminacao>"), std::string::npos) << rps;
  const std::string& lote = c.WebService.Emite.ArquivoEnvio;
  EXPECT_NE(lote.find("<ListaRps><Rps>"), std::string::npos) << lote;
  EXPECT_EQ(lote.find("<?xml"), std::string::npos) << lote;
  EXPECT_EQ(lote.find_first_of("\r\n"), std::string::npos) << lote;
}

// Sends the same note twice under one batch number and checks that the service's refusal reaches
// the response whole: code, text, correction advice and no success.
TEST(NfseServico, RepeatedBatchNumberIsRefusedAndRecorded) {
  Montagem m = montar("servico-repetido", tk::Enquadramento::Soap11, "Soap11");
  tn::adicionarRps(m.c(), 1);
  m.c().Emitir("50");
  ASSERT_EQ(codigos(m.c().WebService.Emite), "");
  m.c().Emitir("50");
  const TNFSeEmiteResponse& e = m.c().WebService.Emite;
  // The RPS is a repeated one too, yet the batch number is the only error reported. The service
  // judges the number of the batch before its RPS; under a new number the same RPS would give E10.
  EXPECT_EQ(codigos(e), "E179");
  EXPECT_NE(descricoes(e).find("50"), std::string::npos);
  EXPECT_EQ(e.Erros[0].Correcao, "Informe um número de lote ainda não usado.");
  EXPECT_FALSE(e.Sucesso);
  const auto r = m.servico->recusas();
  // Exactly one entry: the refused batch went out a single time, so a refusal by the service is
  // not retried.
  EXPECT_EQ(std::count(r.begin(), r.end(), "lote repetido 50"), 1);
}

// The service refuses what the real one refuses, with the manual's codes: the same RPS in
// a new batch (its query then answering the one NFS-e it gave), a message outside the
// schema, an empty or unreadable body.
TEST(NfseServico, ForgedAndRepeatedMessagesGetTheServicesCodes) {
  // A genuine accepted request comes first, because the forged ones are made from it and because
  // the last step needs an RPS the service already knows.
  Montagem m = montar("servico-forjadas", tk::Enquadramento::Soap11, "Soap11");
  tn::adicionarRps(m.c(), 5);
  m.c().Emitir("70");
  ASSERT_EQ(codigos(m.c().WebService.Emite), "") << descricoes(m.c().WebService.Emite);
  const orvane::nettest::ReceivedRequest lote = m.servico->pedidos().at(0);
  std::vector<tk::municipal::Forjado> casos = tk::municipal::ilegiveis();
  // The series grows from one character to six, which the schema does not admit. The body still
  // carries batch number 70, already used, but the schema error is the one expected. It comes in
  // an ordinary HTTP 200 answer, so the status alone does not reveal the refusal.
  casos.push_back({"fora do schema", tk::municipal::trocar(lote.body, "<Serie>A</Serie>", "<Serie>ABCDEF</Serie>"), 200,
                   "<Codigo>E160</Codigo><Mensagem>Arquivo em desacordo com o XML Schema"});
  tk::municipal::conferirForjados(m.servico->url(""), lote, casos);
  m.c().NotasFiscais.Clear();
  // RPS 5 again, now in a batch numbered 71: the new batch number rules out E179 and leaves the
  // repeated RPS as the reason for E10.
  tn::adicionarRps(m.c(), 5);
  m.c().Emitir("71");
  EXPECT_EQ(codigos(m.c().WebService.Emite), "E10") << descricoes(m.c().WebService.Emite);
  EXPECT_FALSE(m.c().WebService.Emite.Sucesso);
}

// Checks how many situation queries follow a send and how long the component waits between them.
// The waits are recorded by the test environment, so they can be compared as plain numbers.
TEST(NfseServico, SituationFollowUpWaitsAndStops) {
  struct Caso {
    int tentativas;
    int intervalo;
    // What the service answers to the successive queries, in order.
    std::vector<std::string> situacoes;
    int consultas;
    std::vector<int> esperas;
  };
  // Situations 1 and 2 keep the follow-up going, 3 and 4 end it, and the attempts cap it. Waits
  // fall between queries and not before the first: three queries give two waits. An interval of
  // 500 is raised to 1000, so the second case records 1000 twice; 2000 is used as it is.
  const Caso casos[] = {
      {1, 1000, {"1"}, 1, {}},
      {3, 500, {"1", "2", "2"}, 3, {1000, 1000}},
      {5, 2000, {"2", "3"}, 2, {2000}},
      {5, 1000, {"4"}, 1, {}},
  };
  Montagem m = montar("servico-seguimento", tk::Enquadramento::Soap11, "Soap11");
  int lote = 60;
  for (const Caso& k : casos) {
    // Each batch with an RPS of its own: the service takes an RPS once.
    m.c().NotasFiscais.Clear();
    tn::adicionarRps(m.c(), lote);
    m.c().Configuracoes.WebServices.Tentativas = k.tentativas;
    m.c().Configuracoes.WebServices.IntervaloTentativas = k.intervalo;
    // Setting the list of situations also starts the query count again. The count is compared with
    // each case's own number, and after the last call with 0.
    m.servico->situacoes(k.situacoes);
    // The recorded waits pile up across sends, so they are emptied before each one.
    m.amb->esperas.clear();
    // One counter serves both purposes: case 1 sends RPS 60 in batch 60, case 2 RPS 61 in batch
    // 61, and so on.
    m.c().Emitir(std::to_string(lote++));
    ASSERT_EQ(codigos(m.c().WebService.Emite), "") << descricoes(m.c().WebService.Emite);
    EXPECT_EQ(m.servico->consultasSituacao(), k.consultas) << k.tentativas;
    EXPECT_EQ(m.amb->esperas, k.esperas) << k.tentativas;
  }
  // A synchronous send is not followed up.
  m.servico->situacoes({"1"});
  // The synchronous service has to be declared as offered for this mode to be chosen.
  m.c().Provider()->ConfigGeral().ServicosDisponibilizados.EnviarLoteSincrono = true;
  m.c().Emitir("70", TmodoEnvio::meLoteSincrono);
  EXPECT_EQ(m.servico->consultasSituacao(), 0);
}

// The handler asks for a retry each time and claims the error is handled. The test shows the
// limits of both answers: the retries end by themselves, and an error marked as handled is still
// an error when no answer was received.
TEST(NfseServico, TransmitErrorRetriesAtMostThreeTimesAndHandledNeedsAnAnswer) {
  Montagem m = montar("servico-retentar", tk::Enquadramento::Soap11, "Soap11");
  TZAZiNFSeX& c = m.c();
  c.Configuracoes.Geral.Emitente.WSSenha = "senha-que-nao-sai";
  std::vector<std::string> envelopes;
  c.OnTransmitError = [&](int, int, const std::string&, const std::string& envelope, const std::string&, bool& tratado,
                          bool& retentar) {
    envelopes.push_back(envelope);
    // Asked for without any condition, so nothing but the component's own limit ends the loop.
    retentar = true;
    tratado = true;
  };
  // With the password inside the message text, the envelope given to the handler has to be masked
  // by value, as the saved files are.
  tn::adicionarRps(c, 1).NFSe().Servico.Discriminacao = "texto com senha-que-nao-sai";
  m.servico->falhar(tk::FalhaMunicipal::Vazia);
  c.Emitir("80");
  EXPECT_EQ(codigos(c.WebService.Emite), "X201") << descricoes(c.WebService.Emite);
  // One send and three retries. The handler was called after each of the four, the last one
  // included, which is why it collected four envelopes as well.
  EXPECT_EQ(m.servico->pedidos().size(), 4u);
  ASSERT_EQ(envelopes.size(), 4u);
  EXPECT_EQ(envelopes[0].find("senha-que-nao-sai"), std::string::npos);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
}

// Checks the JSON body without a network: the handler below stands in for the transport, so the
// address is never contacted.
TEST(NfseServico, Rest2BodyIsJsonAndNeedsBothCredentials) {
  auto amb = tn::novoAmbiente("servico-rest2", "https://127.0.0.1:1/nfse", "Rest2");
  TZAZiNFSeX& c = *amb->comp;
  c.Provider()->ConfigSchemas().Validar = false;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  c.Configuracoes.WebServices.Salvar = true;
  std::vector<std::string> corpos;
  // Giving a handler replaces the transport: it receives the body and content type as they would
  // have been sent, and its status, internal error and text are taken as the answer.
  c.OnTransmit = [&](const std::string& corpo, const std::string&, const std::string&, const std::string& tipo,
                     int& http, int& interno, std::string& resposta) {
    corpos.push_back(corpo);
    EXPECT_EQ(tipo, "application/json");
    http = 200;
    interno = 0;
    resposta = "<EnviarLoteRpsResposta><NumeroLote>90</NumeroLote><Protocolo>77</Protocolo></EnviarLoteRpsResposta>";
  };
  // Quotes and a line break in one text: the quotes must survive the JSON escaping and the break
  // must be gone from the message.
  tn::adicionarRps(c, 1).NFSe().Servico.Discriminacao = "aspas \"duplas\"\r\nlinha";
  struct Caso {
    const char* usuario;
    const char* senha;
    const char* erro;
  };
  // A password of blanks counts as missing, and the blanks around the user are trimmed before it
  // is sent, so " usuario " arrives as "usuario".
  const Caso casos[] = {
      {"", "s", "Configuracoes.Geral.Emitente.WSUser seja informada."},
      {"u", "  ", "Configuracoes.Geral.Emitente.WSSenha seja informada."},
      {" usuario ", "senha-rest-9", ""},
  };
  int lote = 90;
  for (const Caso& k : casos) {
    c.Configuracoes.Geral.Emitente.WSUser = k.usuario;
    c.Configuracoes.Geral.Emitente.WSSenha = k.senha;
    // Emptied per case, so that a body left from another case cannot hide a request made without
    // credentials.
    corpos.clear();
    // The counter advances for refused cases too: 90, 91 and then 92 for the one that goes out,
    // hence the 92 in the file name checked below.
    c.Emitir(std::to_string(lote++));
    if (*k.erro) {
      EXPECT_EQ(codigos(c.WebService.Emite), "X999");
      EXPECT_NE(descricoes(c.WebService.Emite).find(k.erro), std::string::npos) << descricoes(c.WebService.Emite);
      EXPECT_TRUE(corpos.empty());
      continue;
    }
    ASSERT_EQ(codigos(c.WebService.Emite), "") << descricoes(c.WebService.Emite);
    ASSERT_EQ(corpos.size(), 1u);
    // Parsing is a check in itself: an unescaped quote from the message would throw here. The
    // comparisons that follow work on the decoded values.
    const auto j = nlohmann::json::parse(corpos[0]);
    EXPECT_EQ(j.at("usuario"), "usuario");
    EXPECT_EQ(j.at("senha"), "senha-rest-9");
    EXPECT_NE(j.at("xml").get<std::string>().find("aspas \"duplas\"linha"), std::string::npos);
    // The saved request keeps its structure but not the password, although the body handed to the
    // transport above did contain it.
    std::ifstream in(c.Configuracoes.Arquivos.PathSalvar / "92-env-lot-soap.xml");
    std::string salvo((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(salvo.find("usuario"), std::string::npos);
    EXPECT_EQ(salvo.find("senha-rest-9"), std::string::npos) << salvo;
  }
}

// Goes through what a component does around sending: writing a batch file without a request,
// working with the print component while it is linked and after it is gone, and giving out a
// note's XML with its declaration.
TEST(NfseServico, BatchFileOnlyAndPrinting) {
  Montagem m = montar("servico-gerar-lote", tk::Enquadramento::Soap11, "Soap11");
  TZAZiNFSeX& c = m.c();
  c.Provider()->ConfigSchemas().Validar = false;
  tn::adicionarRps(c, 1);
  c.GerarLote("001/2024-A");
  // GerarLote reports in the Gerar response and not in Emite, so the two results do not overwrite
  // each other.
  const TNFSeEmiteResponse& g = c.WebService.Gerar;
  ASSERT_EQ(codigos(g), "") << descricoes(g);
  EXPECT_TRUE(g.Sucesso);
  EXPECT_TRUE(std::filesystem::exists(c.Configuracoes.Arquivos.PathSalvar / "0012024A-env-lot.xml"));
  EXPECT_EQ(std::filesystem::path(g.NomeArq).filename(), "0012024A-env-lot.xml");
  EXPECT_TRUE(m.servico->pedidos().empty());
  // Nothing is left of this number once its separators are dropped, so it is refused like an empty
  // one.
  c.GerarLote("/-.");
  EXPECT_EQ(codigos(c.WebService.Gerar), "X111");
  // Folders by year and month: the name given back is the file written, in the folder
  // of the installation's date.
  c.Configuracoes.Arquivos.SepararPorAno = true;
  c.Configuracoes.Arquivos.SepararPorMes = true;
  // The date comes from the component's own clock. A year far from today's proves that the folder
  // follows this clock and not the machine's.
  c.Relogio.Agora = [] { return orvane::core::DateTime::fromCivil(2019, 7, 14); };
  c.GerarLote("8");
  ASSERT_EQ(codigos(c.WebService.Gerar), "") << descricoes(c.WebService.Gerar);
  EXPECT_TRUE(std::filesystem::exists(c.WebService.Gerar.NomeArq)) << c.WebService.Gerar.NomeArq;
  EXPECT_NE(c.WebService.Gerar.NomeArq.find("2019"), std::string::npos) << c.WebService.Gerar.NomeArq;
  // The clock and the folder switches are put back, as the same component is used for the rest of
  // the test.
  c.Relogio.Agora = nullptr;
  c.Configuracoes.Arquivos.SepararPorAno = false;
  c.Configuracoes.Arquivos.SepararPorMes = false;

  // The print component: linked both ways; the base names the print it cannot do.
  std::vector<TStatusZAZiNFSe> estados;
  // Records the status at each change, because by the time Emitir returns the component is idle
  // again and the printing status could no longer be seen.
  c.OnStatusChange = [&] { estados.push_back(c.Status()); };
  {
    TZAZiNFSeXDANFSeClass danfse;
    danfse.SetZAZiNFSe(&c);
    EXPECT_EQ(c.DANFSE(), &danfse);
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    // The send passes through the printing status but does not reach the base class's print, which
    // would throw as the next step shows; the response has no error and the component ends idle.
    c.Emitir("95", TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(codigos(c.WebService.Emite), "") << descricoes(c.WebService.Emite);
    EXPECT_NE(std::find(estados.begin(), estados.end(), TStatusZAZiNFSe::stNFSeImprimir), estados.end());
    EXPECT_EQ(c.Status(), TStatusZAZiNFSe::stNFSeIdle);
    try {
      c.NotasFiscais[0].Imprimir();
      // Reached only if nothing was thrown. The base class answers each print with an exception
      // carrying the method's name, which tells the two kinds of print apart.
      ADD_FAILURE();
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "ImprimirDANFSe");
    }
    // The note's PDF tells the print component the provider and the environment first.
    danfse.Provedor = TnfseProvedor::proNenhum;
    // Both fields are first given values that differ from the configuration, so the comparisons
    // after the call can only hold if the note overwrote them.
    danfse.Producao = TnfseSimNao::snSim;
    try {
      c.NotasFiscais[0].ImprimirPDF();
      ADD_FAILURE();
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "ImprimirDANFSePDF");
    }
    // They hold although ImprimirPDF threw: the values are handed over before the print is
    // attempted.
    EXPECT_EQ(danfse.Provedor, c.Configuracoes.Geral.Provedor);
    EXPECT_EQ(danfse.Producao, TnfseSimNao::snNao);
  }
  // The print component went out of scope at the closing brace and took itself out of the link.
  // Without that the component would keep a pointer to a destroyed object.
  EXPECT_EQ(c.DANFSE(), nullptr);
  std::ostringstream pdf;
  // The five ways to ask for a print, through the list and through a note, to a file and to a
  // stream. Without a print component all of them must end in the same message.
  for (const std::function<void()>& semDanfse :
       std::initializer_list<std::function<void()>>{[&] { c.NotasFiscais.Imprimir(); }, [&] { c.NotasFiscais.ImprimirPDF(); },
        [&] { c.NotasFiscais.ImprimirPDF(pdf); }, [&] { c.NotasFiscais[0].ImprimirPDF(); },
        [&] { c.NotasFiscais[0].ImprimirPDF(pdf); }}) {
    try {
      semDanfse();
      ADD_FAILURE();
    } catch (const EZAZiNFSeException& e) {
      EXPECT_STREQ(e.what(), "Componente DANFSE não associado.");
    }
  }

  // The stream carries the NFS-e the municipality returned, or the RPS of a note never sent.
  TNotaFiscal& enviada = c.NotasFiscais[0];
  // The returned XML is set by hand and has no declaration. The stream gets one in front of it.
  enviada.XmlNfse = "<Nfse><Numero>95</Numero></Nfse>";
  std::ostringstream nfse;
  EXPECT_TRUE(enviada.GravarStream(nfse));
  EXPECT_EQ(nfse.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Nfse><Numero>95</Numero></Nfse>");
  // The reference to the first note is used again after this, so adding a note to the list must
  // not move those already in it.
  TNotaFiscal& nova = tn::adicionarRps(c, 2);
  std::ostringstream rps;
  EXPECT_TRUE(nova.GravarStream(rps));
  EXPECT_FALSE(nova.XmlRps.empty());
  // For a note without a returned NFS-e, writing the stream generates the RPS and stores it as the
  // note's NFS-e XML too.
  EXPECT_EQ(nova.XmlNfse, nova.XmlRps);
  EXPECT_EQ(rps.str(), nova.XmlNfseComDeclaracao());
  // The declaration: kept when it names UTF-8 within the first 50 characters, put in
  // front otherwise, in place of another declaration.
  const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  // Empty text stays empty, with no declaration added. In the last case the nine characters of the
  // opening tags and forty letters put "encoding" at offset 49 and "utf-8" at 58, past the limit
  // of 50, so they are not taken for a declaration.
  for (const auto& [texto, saida] : {std::pair<std::string, std::string>{"", ""},
                                     {"<?xml version='1.0' encoding='utf-8'?><Nfse/>",
                                      "<?xml version='1.0' encoding='utf-8'?><Nfse/>"},
                                     {"<?xml version=\"1.0\"?><Nfse/>", utf8 + "<Nfse/>"},
                                     {"<Nfse/>", utf8 + "<Nfse/>"},
                                     {"<Nfse><x>" + std::string(40, 'a') + "encoding utf-8</x></Nfse>",
                                      utf8 + "<Nfse><x>" + std::string(40, 'a') + "encoding utf-8</x></Nfse>"}}) {
    enviada.XmlNfse = texto;
    EXPECT_EQ(enviada.XmlNfseComDeclaracao(), saida) << texto;
  }
}

// Runs the signer's options, each with another spelling of the id attribute, and has the result
// judged three times: by the algorithm names in the XML, by the service and by a direct
// verification of each RPS.
TEST(NfseServico, SignatureFormsTheServiceVerifies) {
  struct Caso {
    const char* id;
    bool exclusiva;
    bool sha256;
    const char* c14n;
    const char* metodo;
  };
  const Caso casos[] = {
      {"Id", false, false, "http://www.w3.org/TR/2001/REC-xml-c14n-20010315", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
      {"id", true, true, "http://www.w3.org/2001/10/xml-exc-c14n#", "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"},
      {"ID", true, false, "http://www.w3.org/2001/10/xml-exc-c14n#", "http://www.w3.org/2000/09/xmldsig#rsa-sha1"},
  };
  int lote = 100;
  for (const Caso& k : casos) {
    auto cfg = tn::configServico(tk::Enquadramento::Soap11, {});
    // XML attribute names are case sensitive, so the service has to look for the same spelling the
    // provider writes through Identificador below. If the two differ, the signature's reference
    // finds no element.
    cfg.atributoId = k.id;
    tk::MunicipalService s(cfg);
    auto amb = tn::novoAmbiente(std::string("servico-assinatura-") + k.id, s.url(), "Soap11");
    TZAZiNFSeX& c = *amb->comp;
    IZAZiNFSeXProvider& p = *c.Provider();
    p.ConfigSchemas().Validar = false;
    p.ConfigGeral().Identificador = k.id;
    p.ConfigAssinar().C14NExclusiva = k.exclusiva;
    p.ConfigAssinar().SHA256 = k.sha256;
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    tn::adicionarRps(c, 1);
    // Two RPS give two signed elements in one batch, so each reference must resolve to its own
    // one.
    tn::adicionarRps(c, 2);
    c.Emitir(std::to_string(lote++));
    ASSERT_EQ(codigos(c.WebService.Emite), "") << k.id << ": " << descricoes(c.WebService.Emite)
                                               << (s.recusas().empty() ? "" : s.recusas()[0]);
    // This name hides the batch counter until the end of the loop body; the counter was already
    // advanced in the Emitir call above.
    const std::string& lote = c.WebService.Emite.ArquivoEnvio;
    EXPECT_NE(lote.find(std::string("<CanonicalizationMethod Algorithm=\"") + k.c14n), std::string::npos) << k.id;
    EXPECT_NE(lote.find(std::string("<SignatureMethod Algorithm=\"") + k.metodo), std::string::npos) << k.id;
    // The streamed part is evaluated only when the expectation fails, and then the list has a
    // first entry to print.
    EXPECT_TRUE(s.recusas().empty()) << s.recusas()[0];
    for (const std::string& rps : rpsAssinados(lote)) {
      // Verified against the test CA with the id spelling of the case, and on the RPS cut out of
      // the batch.
      pd::SignatureCheck v = pd::verifySignature(rps, "InfRps", orvane::testdfe::testCertificates().caPem, k.id);
      EXPECT_TRUE(v.valid) << k.id << ": " << v.message;
    }
  }
}

// Covers framings the local service is not used for, with a handler in place of the transport.
// Four of them send the message as it is; Misto3 builds a form with the credentials and the file,
// and gets the checks at the end of the loop.
TEST(NfseServico, MixedFramings) {
  struct Caso {
    const char* enquadramento;
    const char* tipo;  // regular expression of the content type
    bool envelope;     // the body is the message alone
  };
  const Caso casos[] = {
      {"NoSoap", "application/xml", true},
      {"Rest", "application/json", true},
      {"Misto1Json", "application/json", true},
      {"Misto4Json", "application/json", true},
      {"Misto3", "multipart/form-data; boundary=\"[0-9A-F]{8}_Synapse_boundary\"", false},
  };
  for (const Caso& k : casos) {
    // A new component per framing, since the framing is chosen when the environment is built.
    auto amb = tn::novoAmbiente(std::string("servico-misto-") + k.enquadramento, "https://127.0.0.1:1/nfse",
                                k.enquadramento);
    TZAZiNFSeX& c = *amb->comp;
    c.Provider()->ConfigSchemas().Validar = false;
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    c.Configuracoes.WebServices.Salvar = true;
    c.Configuracoes.Geral.Emitente.WSUser = "login-9";
    c.Configuracoes.Geral.Emitente.WSSenha = "senha-misto-3";
    std::string corpo, tipo;
    c.OnTransmit = [&](const std::string& b, const std::string&, const std::string&, const std::string& t, int& http,
                       int& interno, std::string& resposta) {
      corpo = b;
      tipo = t;
      http = 200;
      interno = 0;
      resposta = "<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><Protocolo>5</Protocolo></EnviarLoteRpsResposta>";
    };
    tn::adicionarRps(c, 1);
    c.Emitir("110");
    ASSERT_EQ(codigos(c.WebService.Emite), "") << k.enquadramento << ": " << descricoes(c.WebService.Emite);
    // The pattern must match the whole content type, so an extra parameter such as a charset would
    // fail it.
    EXPECT_TRUE(std::regex_match(tipo, std::regex(k.tipo))) << k.enquadramento << ": " << tipo;
    if (k.envelope) {
      EXPECT_EQ(corpo, c.WebService.Emite.ArquivoEnvio) << k.enquadramento;
      continue;
    }
    // In a multipart form a blank line separates a part's headers from its value, so these
    // searches prove that each value stands directly in its own part. The user and password go as
    // fields named login and senha.
    EXPECT_NE(corpo.find("name=\"login\"\r\n\r\nlogin-9\r\n"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("name=\"senha\"\r\n\r\nsenha-misto-3\r\n"), std::string::npos);
    EXPECT_NE(corpo.find("name=\"f1\"; filename=\"110-env-lot.xml\"\r\nContent-Type: text/xml\r\n\r\n<EnviarLoteRpsEnvio>"),
              std::string::npos);
    std::ifstream in(c.Configuracoes.Arquivos.PathSalvar / "110-env-lot-soap.xml");
    std::string salvo((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(salvo.find("login-9"), std::string::npos);
    // The form handed to the transport had the password; the copy on disk has everything but that.
    EXPECT_EQ(salvo.find("senha-misto-3"), std::string::npos);
    // Reached for Misto3 alone. The same component that has just sent must refuse the next batch
    // once the password is gone, so the credentials are checked at each call.
    c.Configuracoes.Geral.Emitente.WSSenha.clear();
    c.Emitir("111");
    EXPECT_EQ(codigos(c.WebService.Emite), "X999");
    EXPECT_NE(descricoes(c.WebService.Emite).find("WSSenha seja informada"), std::string::npos);
  }
}

// Uses the token request to show that a service other than the batch goes through the same steps:
// framing, files with the password removed, status back to idle, and refusals turned into errors.
TEST(NfseServico, OtherServicesRunTheSamePipeline) {
  Montagem m = montar("servico-token", tk::Enquadramento::Soap11, "Soap11");
  TZAZiNFSeX& c = m.c();
  c.Configuracoes.Geral.Salvar = true;
  c.Configuracoes.WebServices.Salvar = true;
  c.Configuracoes.Geral.Emitente.WSUser = "empresa";
  c.Configuracoes.Geral.Emitente.WSSenha = "senha-do-token-7";
  c.GerarToken();
  // A reference into the component, so it shows the result of the latest token request and not a
  // copy of this one.
  const TNFSeGerarTokenResponse& t = c.WebService.GerarToken;
  ASSERT_EQ(codigos(t), "") << descricoes(t);
  EXPECT_TRUE(t.Sucesso);
  EXPECT_EQ(t.Token, "tok-empresa-1");
  EXPECT_EQ(c.Status(), TStatusZAZiNFSe::stNFSeIdle);
  // The request went with the password; no saved copy shows it.
  EXPECT_NE(m.servico->pedidos().at(0).body.find("senha-do-token-7"), std::string::npos);
  // Looks at every file in the folder and not at known names, so a new kind of debug file is
  // covered as soon as it is saved there.
  for (const auto& f : std::filesystem::directory_iterator(c.Configuracoes.Arquivos.PathSalvar)) {
    std::ifstream in(f.path());
    std::string texto((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(texto.find("senha-do-token-7"), std::string::npos) << f.path();
  }
  // The service's refusal is the response's error; nothing is reported as success.
  c.Configuracoes.Geral.Emitente.WSSenha.clear();
  c.GerarToken();
  EXPECT_EQ(codigos(c.WebService.GerarToken), "E401");
  EXPECT_FALSE(c.WebService.GerarToken.Sucesso);
  // The token of the first call is gone. A refused request does not leave the old one behind to be
  // used by mistake.
  EXPECT_EQ(c.WebService.GerarToken.Token, "");
}

// Calls GetSignatureId on small texts to fix how the signature's Id is formed: the configured
// prefix, then the id of the element that is signed.
TEST(NfseServico, SignatureIdTakesTheElementsId) {
  auto a = tn::novoAmbiente("servico-idassinatura", "https://127.0.0.1:1/nfse");
  // GetSignatureId is called on the provider class and not on the interface the component returns.
  // The cast gives null for another class, hence the check below.
  auto* p = dynamic_cast<TZAZiNFSeXProvider*>(a->comp->Provider());
  ASSERT_NE(p, nullptr);
  // The element has both ID and Id with different values, ID first, so an attribute search that
  // ignored case would return p2 where p1 is expected.
  const std::string xml = R"(<Lote Id="lote1"><Pedido ID="p2" Id="p1"><Inf/></Pedido></Lote>)";
  // Without a prefix no Id is written at all. An empty attribute name means Id, and an empty
  // element name takes the root's, giving "Ass_lote1". If the element or its attribute is not
  // found, the prefix stands alone: "Ass_".
  struct Caso {
    const char* prefixo;
    std::string xml, elemento, atributo, esperado;
  } casos[] = {
      {"", xml, "Pedido", "Id", ""},
      {"Ass_", xml, "Pedido", "Id", R"( Id="Ass_p1")"},
      {"Ass_", xml, "Pedido", "ID", R"( Id="Ass_p2")"},
      {"Ass_", xml, "Pedido", "", R"( Id="Ass_p1")"},
      {"Ass_", xml, "", "Id", R"( Id="Ass_lote1")"},
      {"Ass_", xml, "Recibo", "Id", R"( Id="Ass_")"},
      {"Ass_", "<Lote><Pedido/></Lote>", "Pedido", "Id", R"( Id="Ass_")"},
  };
  for (const Caso& k : casos) {
    p->ConfigAssinar().IdSignatureValue = k.prefixo;
    EXPECT_EQ(p->GetSignatureId(k.xml, k.elemento, k.atributo), k.esperado) << k.elemento << "/" << k.atributo;
  }
  p->ConfigAssinar().IdSignatureValue = "Ass_";
  // A found attribute whose value is not quoted properly is an error and not a missing id. The
  // first text has no opening quote, the second no closing one, and each has its own message.
  for (const auto& [texto, mensagem] : {std::pair{"<Pedido Id=p1>", "Não encontrei inicio do URI: aspas inicial"},
                                        std::pair{"<Pedido Id=\"p1>", "Não encontrei inicio do URI: aspas final"}}) {
    try {
      p->GetSignatureId(texto, "Pedido", "Id");
      ADD_FAILURE() << texto;
    } catch (const orvane::dfe::EZAZiDFeException& e) {
      EXPECT_STREQ(e.what(), mensagem);
    }
  }
}

// Three substitutions on one component: one refused by the family, one accepted, and one with too
// many RPS. Each must leave the response as if the one before had not happened.
TEST(NfseServico, SubstitutionCarriesTheSignedCancellationRequest) {
  Montagem m = montar("servico-substituicao", tk::Enquadramento::Soap11, "Soap11");
  TZAZiNFSeX& c = m.c();
  tn::adicionarRps(c, 21);
  c.Provider()->ConfigAssinar().IdSignatureValue = "Ass_";
  c.Provider()->ConfigSchemas().Validar = false;

  // The family refuses the cancellation code: its error is the substitution's, and
  // nothing is sent.
  c.SubstituirNFSe("77", "", "9", "Erro de digitacao", "", "", "");
  // The reference stays on the component's one substitution response, so s is read after each of
  // the three calls with that call's result.
  const TNFSeSubstituiNFSeResponse& s = c.WebService.SubstituiNFSe;
  EXPECT_EQ(codigos(s), "E150");
  EXPECT_EQ(descricoes(s), "Código de cancelamento inválido: 9\n");
  EXPECT_FALSE(s.Sucesso);
  EXPECT_EQ(s.PedCanc, "");
  // Nothing was built either: the cancellation request is prepared first, and its failure ends the
  // substitution before the message.
  EXPECT_EQ(s.ArquivoEnvio, "");
  EXPECT_TRUE(m.servico->pedidos().empty());
  EXPECT_EQ(c.Status(), TStatusZAZiNFSe::stNFSeIdle);

  // Accepted: the signed request (without its CancelarNfseEnvio tags) goes into the
  // substitution message; the component's own cancellation answer is untouched.
  c.SubstituirNFSe("77", "", "1", "Erro de digitacao", "", "", "");
  // The id the family gives the request: "Canc_", the company's CNPJ and the NFS-e number, here
  // 77. The signature's own Id is that with the prefix set above, "Ass_Canc_" and so on.
  const std::string id = "Canc_" + orvane::testdfe::testCertificates().issuerCnpj + "77";
  ASSERT_EQ(s.PedCanc.rfind("<Pedido><InfPedidoCancelamento Id=\"" + id + "\">", 0), 0u) << s.PedCanc;
  EXPECT_NE(s.PedCanc.find("Id=\"Ass_" + id + "\""), std::string::npos) << s.PedCanc;
  EXPECT_EQ(s.PedCanc.find("CancelarNfseEnvio"), std::string::npos);
  // The request is verified after its outer tags were taken off, so the signature must not depend
  // on them.
  pd::SignatureCheck v =
      pd::verifySignature(s.PedCanc, "InfPedidoCancelamento", orvane::testdfe::testCertificates().caPem);
  EXPECT_TRUE(v.valid) << v.message;
  // The request stands directly before the RPS that replaces the NFS-e, character for character as
  // it was signed.
  EXPECT_NE(s.ArquivoEnvio.find("<SubstituicaoNfse>" + s.PedCanc + "<Rps>"), std::string::npos) << s.ArquivoEnvio;
  EXPECT_EQ(c.WebService.CancelaNFSe.ArquivoEnvio, "");
  EXPECT_EQ(c.Status(), TStatusZAZiNFSe::stNFSeIdle);
  // The RPS went as a batch's does: UTF-8 under its declaration, kept with the note.
  EXPECT_EQ(c.NotasFiscais[0].XmlRps.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps>", 0), 0u);

  // One RPS replaces one NFS-e: two are refused before anything is written or sent.
  const std::size_t enviados = m.servico->pedidos().size();
  tn::adicionarRps(c, 22);
  c.SubstituirNFSe("77", "", "1", "Erro de digitacao", "", "", "");
  EXPECT_EQ(codigos(s), "X003");
  EXPECT_EQ(descricoes(s), "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2\n");
  // The message of the accepted call is gone from the response, so the refusal cannot be mistaken
  // for something that was sent.
  EXPECT_EQ(s.ArquivoEnvio, "");
  // The second note has no XML yet, which shows that the number of RPS is checked before any of
  // them is generated.
  EXPECT_EQ(c.NotasFiscais[1].XmlRps, "");
  EXPECT_EQ(m.servico->pedidos().size(), enviados);
}

// A family that builds its messages from the base's parameters: the message element of
// the sending mode, the message and types prefixes with their declarations, the batch's
// Id and version attributes, each RPS under a bare start tag; the substitution's too.
TEST(NfseServico, OwnLayoutMessageParametersCarryPrefixesAndNamespaces) {
  // The option after the bar makes the test family build its messages from the base's parameters.
  // PrepararEmissao is enough for the batches, so nothing is sent for them.
  Montagem m = montar("servico-parametros", tk::Enquadramento::Soap11, "Soap11|Parametros:");
  TZAZiNFSeX& c = m.c();
  TConfigMsgDados& d = c.Provider()->ConfigMsgDados();
  TConfigWebServices& w = c.Provider()->ConfigWebServices();
  c.Provider()->ConfigAssinar().Rps = false;
  c.Provider()->ConfigSchemas().Validar = false;
  struct Caso {
    // The message prefix and types prefix, then the two namespaces. With no types prefix, the
    // types namespace can become the default one only if the message has a prefix of its own:
    // "ns1" and "" give xmlns="urn:dois" for the types. With both empty the default belongs to the
    // message.
    const char *prefixo, *prefixoTS, *nsLote, *nsRps;
    bool nsNoLote;
    const char* atribVer;
    TmodoEnvio modo;
    // The expected start of the message, down to the RPS, where all the declarations are.
    const char* lote;
  } casos[] = {
      {"", "", "", "", false, "", TmodoEnvio::meLoteAssincrono,
       "<EnviarLoteRpsEnvio><LoteRps Id=\"Lote_41\"><NumeroLote>41</NumeroLote><ListaRps><Rps><InfRps Id=\"rps1\">"},
      {"ns1", "tc", "urn:lote", "urn:tipos", true, "versao", TmodoEnvio::meLoteAssincrono,
       "<ns1:EnviarLoteRpsEnvio xmlns:ns1=\"urn:lote\" xmlns:tc=\"urn:tipos\"><ns1:LoteRps xmlns:ns1=\"urn:lote\" "
       "xmlns:tc=\"urn:tipos\" Id=\"Lote_41\" versao=\"2.04\"><tc:NumeroLote>41</tc:NumeroLote><tc:ListaRps>"
       "<tc:Rps><InfRps Id=\"rps1\">"},
      // The types namespace without a prefix to put it under is not declared.
      {"", "", "urn:lote", "urn:tipos", false, "", TmodoEnvio::meLoteSincrono,
       "<EnviarLoteRpsSincronoEnvio xmlns=\"urn:lote\"><LoteRps Id=\"Lote_41\"><NumeroLote>41</NumeroLote>"
       "<ListaRps><Rps><InfRps Id=\"rps1\">"},
      // The same namespace once; the types prefix then names it without a declaration.
      {"", "tc", "urn:um", "urn:um", false, "", TmodoEnvio::meUnitario,
       "<GerarNfseEnvio xmlns=\"urn:um\"><LoteRps Id=\"Lote_41\"><tc:NumeroLote>41</tc:NumeroLote><tc:ListaRps>"
       "<tc:Rps><InfRps"},
      {"ns1", "", "urn:um", "urn:dois", false, "", TmodoEnvio::meLoteAssincrono,
       "<ns1:EnviarLoteRpsEnvio xmlns:ns1=\"urn:um\" xmlns=\"urn:dois\"><ns1:LoteRps Id=\"Lote_41\"><NumeroLote>"},
  };
  for (const Caso& k : casos) {
    d.Prefixo = k.prefixo;
    d.PrefixoTS = k.prefixoTS;
    // Each sending mode reads its namespace from its own element: the asynchronous batch, the
    // synchronous one and the single generation. All three are set, so a case needs just one value
    // whatever its mode.
    d.LoteRps.xmlns = d.LoteRpsSincrono.xmlns = d.GerarNFSe.xmlns = k.nsLote;
    d.XmlRps.xmlns = k.nsRps;
    // When on, the declarations of the message element are repeated on LoteRps, as the second case
    // shows; the others leave LoteRps with its attributes alone.
    d.GerarNSLoteRps = k.nsNoLote;
    w.AtribVerLote = k.atribVer;
    // Set for all cases, but it shows only where an attribute name is given: "versao" with 2.04
    // gives versao="2.04", and an empty name writes no attribute.
    w.VersaoDados = "2.04";
    c.NotasFiscais.Clear();
    tn::adicionarRps(c, 1);
    c.PrepararEmissao("41", k.modo);
    const std::string& lote = c.WebService.Emite.ArquivoEnvio;
    // Compared from the first character, so a declaration or prefix too many also fails, not just
    // a missing one.
    EXPECT_EQ(lote.rfind(k.lote, 0), 0u) << lote;
    // The RPS itself keeps its own start tag and declaration.
    if (*k.prefixoTS) {
      EXPECT_NE(c.NotasFiscais[0].XmlRps.find("<tc:Rps xmlns:tc=\"" + std::string(k.nsRps) + "\"><InfRps"),
                std::string::npos)
          << c.NotasFiscais[0].XmlRps;
    }
  }

  // The last case left "ns1" here; the substitution is checked with an unprefixed message and
  // prefixed types.
  d.Prefixo.clear();
  d.PrefixoTS = "tc";
  d.SubstituirNFSe.xmlns = "urn:sub";
  d.XmlRps.xmlns = "urn:tipos";
  c.NotasFiscais.Clear();
  tn::adicionarRps(c, 21);
  c.SubstituirNFSe("77", "", "1", "Erro de digitacao", "", "", "");
  const TNFSeSubstituiNFSeResponse& s = c.WebService.SubstituiNFSe;
  ASSERT_FALSE(s.PedCanc.empty()) << descricoes(s);
  // The message's Id ends in the number of the RPS, 21. The signed request follows without a
  // prefix of its own, and the RPS after it has a bare start tag, its namespace being declared on
  // the message.
  const std::string inicio = "<SubstituirNfseEnvio xmlns=\"urn:sub\" xmlns:tc=\"urn:tipos\" Id=\"Sub_21\">" +
                             s.PedCanc + "<tc:Rps><InfRps Id=\"rps21\">";
  EXPECT_EQ(s.ArquivoEnvio.rfind(inicio, 0), 0u) << s.ArquivoEnvio;
  EXPECT_NE(s.ArquivoEnvio.find("</tc:Rps></SubstituirNfseEnvio>"), std::string::npos) << s.ArquivoEnvio;
}

// A city change that fails must not leave the former city's provider in place, or later calls
// would go to the wrong municipality. The served call first makes sure there was a working
// provider to leave behind.
TEST(NfseServico, FailedLookupAfterAServedCallLeavesNoProvider) {
  Montagem m = montar("servico-troca-cidade", tk::Enquadramento::Soap11, "Soap11");
  TZAZiNFSeX& c = m.c();
  tn::adicionarRps(c, 41);
  c.Emitir("41");
  ASSERT_EQ(codigos(c.WebService.Emite), "") << descricoes(c.WebService.Emite);
  // Copied, because it is used for queries long after this response may have been filled again.
  const std::string protocolo = c.WebService.Emite.Protocolo;
  // Not const: the helper below reads it by reference, and it is brought up to date after the
  // query that does reach the service.
  std::size_t pedidos = m.servico->pedidos().size();
  ASSERT_GT(pedidos, 0u);

  // Checks that the provider is gone and that a send, a query and a token request each throw the
  // same message, with no new request at the service.
  auto semProvedor = [&](const char* caso) {
    EXPECT_EQ(c.Provider(), nullptr) << caso;
    for (const std::function<void()>& f : std::vector<std::function<void()>>{
             [&] { c.Emitir("42"); }, [&] { c.ConsultarSituacao(protocolo); }, [&] { c.GerarToken(); }}) {
      try {
        f();
        ADD_FAILURE() << caso << ": a service ran without a provider";
      } catch (const EZAZiNFSeException& e) {
        EXPECT_STREQ(e.what(), "Nenhum provedor selecionado") << caso;
      }
    }
    // Nothing reached the service the family served.
    EXPECT_EQ(m.servico->pedidos().size(), pedidos) << caso;
  };
  // A code the table does not know, and a city without a provider.
  EXPECT_THROW(c.Configuracoes.Geral.SetCodigoMunicipio(1234567), std::exception);
  semProvedor("1234567");
  // A known city brings the provider back, so the failed lookup did no lasting harm. The query
  // below proves it by reaching the service exactly once more.
  c.Configuracoes.Geral.SetCodigoMunicipio(tn::kCidadeTeste);
  ASSERT_NE(c.Provider(), nullptr);
  c.ConsultarSituacao(protocolo);
  EXPECT_EQ(codigos(c.WebService.ConsultaSituacao), "") << descricoes(c.WebService.ConsultaSituacao);
  const std::size_t depois = m.servico->pedidos().size();
  EXPECT_EQ(depois, pedidos + 1);
  EXPECT_THROW(c.Configuracoes.Geral.SetCodigoMunicipio(5300108), std::exception);
  // The setter threw, yet the code was stored: the configuration names the city that was asked
  // for, just without a provider.
  EXPECT_EQ(c.Configuracoes.Geral.CodigoMunicipio(), 5300108);
  pedidos = depois;
  semProvedor("5300108");
}

// One case per kind of query, each with the action it must call, the query type, the debug file
// and the NFS-e expected back. The batch sent first is what fills the service's ledger for them.
TEST(NfseServico, EachNFSeQueryGoesToItsOwnEndpoint) {
  Montagem m = montar("servico-consultas", tk::Enquadramento::Soap11, "Soap11|Consultas:Sim");
  TZAZiNFSeX& c = m.c();
  // The service answers only what it issued: NFS-e 1 to 3 of the company.
  for (int n : {1, 2, 3}) tn::adicionarRps(c, n);
  c.Emitir("10");
  ASSERT_EQ(codigos(c.WebService.Emite), "") << descricoes(c.WebService.Emite);
  // Switched on after the batch, so the files looked for below are those of the queries.
  c.Configuracoes.Geral.Salvar = true;
  const orvane::core::DateTime ini = orvane::core::DateTime::fromCivil(2024, 3, 1),
                               fim = orvane::core::DateTime::fromCivil(2024, 3, 31);
  // Fifty characters in all: one digit, the fourteen of the CNPJ, thirty-four zeros and the 1 of
  // the NFS-e number.
  const std::string chave = "3" + orvane::testdfe::testCertificates().issuerCnpj + std::string(34, '0') + "1";
  struct Caso {
    const char* nome;
    std::function<void()> consultar;
    const char* acao;
    TtpConsulta tipo;
    const char* arquivo;
    const char* numero;  // the NFS-e the answer holds; null: the service's "not found"
  };
  // File names join the first number in 15 digits, the last in 15 and the page in 6. Number 2 on
  // page 2 gives fourteen zeros and 2 twice, then 000002. The query by key has no numbers, so
  // zeros stand there before page 000001. By period the two dates replace all of it.
  const Caso casos[] = {
      {"faixa", [&] { c.ConsultarNFSePorFaixa("1", "3", 1); }, "urn:teste:ConsultarNfseFaixa",
       TtpConsulta::tcPorFaixa, "000000000000001000000000000003000001-con-nfse-fai.xml", "1"},
      {"numero", [&] { c.ConsultarNFSePorNumero("2", 2); }, "urn:teste:ConsultarNfse", TtpConsulta::tcPorNumero,
       "000000000000002000000000000002000002-con-nfse.xml", "2"},
      // Both dates set: the files are named by the period. The company took no service.
      {"tomado", [&] { c.ConsultarNFSeServicoTomadoPorPeriodo(ini, fim, 1); }, "urn:teste:ConsultarNfseServicoTomado",
       TtpConsulta::tcServicoTomado, "2024030120240331-con-nfse-ser-tom.xml", nullptr},
      {"prestado", [&] { c.ConsultarNFSeServicoPrestadoPorNumero("3", 3); }, "urn:teste:ConsultarNfseServicoPrestado",
       TtpConsulta::tcServicoPrestado, "000000000000003000000000000003000003-con-nfse-ser-pres.xml", "3"},
      {"chave", [&] { c.ConsultarNFSePorChave(chave); }, "urn:teste:ConsultarNfsePorChave", TtpConsulta::tcPorChave,
       "000000000000000000000000000000000001-con-nfse-chv.xml", "1"},
      {"numero nunca emitido", [&] { c.ConsultarNFSePorNumero("9", 1); }, "urn:teste:ConsultarNfse",
       TtpConsulta::tcPorNumero, "000000000000009000000000000009000001-con-nfse.xml", nullptr},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The service keeps all requests since the start, so the count is taken anew for each case to
    // show that a query makes exactly one.
    const std::size_t antes = m.servico->pedidos().size();
    k.consultar();
    const TNFSeConsultaNFSeResponse& r = c.WebService.ConsultaNFSe;
    // "Not found" is an error of the service, E92, and not an empty success.
    ASSERT_EQ(codigos(r), k.numero ? "" : "E92") << descricoes(r)
                                                 << (m.servico->recusas().empty() ? "" : m.servico->recusas().back());
    EXPECT_EQ(r.Sucesso, k.numero != nullptr);
    EXPECT_EQ(r.InfConsultaNFSe.tpConsulta, k.tipo);
    ASSERT_EQ(m.servico->pedidos().size(), antes + 1);
    EXPECT_EQ(m.servico->pedidos().back().header("SOAPAction").value_or(""), k.acao);
    EXPECT_TRUE(std::filesystem::exists(c.Configuracoes.Arquivos.PathSalvar / k.arquivo)) << k.arquivo;
    // The NFS-e the service issued for what was asked.
    if (k.numero) {
      EXPECT_NE(r.ArquivoRetorno.find(std::string("<Numero>") + k.numero + "</Numero>"), std::string::npos)
          << r.ArquivoRetorno;
    }
    // The NFS-e number would not prove the key was used, since 1 is also in the range query's
    // answer; the answer has to contain the key itself.
    if (std::string(k.nome) == "chave") {
      EXPECT_NE(r.ArquivoRetorno.find(chave), std::string::npos) << r.ArquivoRetorno;
    }
  }
  EXPECT_EQ(c.Status(), TStatusZAZiNFSe::stNFSeIdle);
}

// Runs each step with its signing switch off and then on. The pointers in the table tie a step to
// the one switch and the one element it must obey, so a step that read another's setting would
// fail.
TEST(NfseServico, EverySigningStepSignsByItsSwitchAndElement) {
  Montagem m = montar("servico-assinaturas", tk::Enquadramento::Soap11, "Soap11|Consultas:Sim");
  TZAZiNFSeX& c = m.c();
  IZAZiNFSeXProvider& p = *c.Provider();
  TConfigAssinar& a = p.ConfigAssinar();
  TConfigMsgDados& d = p.ConfigMsgDados();
  a.IncluirURI = true;
  tn::adicionarRps(c, 1);
  struct Caso {
    const char* nome;
    // Points into the live configuration, so writing through it changes what the next call sees.
    bool* chave;
    TDocElement* elemento;
    const char* documento;
    // The lambdas in the table spell out their reference return type. Without it they would return
    // copies, and the reference handed back here would point to a temporary already destroyed.
    std::function<const TNFSeWebserviceResponse&()> executar;
    // The element that is signed; the cases leave it out and take this default.
    const char* inf = "Pedido";
  };
  auto& ws = c.WebService;
  // Several steps are run on the provider itself, without going through a method of the component,
  // and for that the provider class is needed and not just its interface.
  auto* prov = dynamic_cast<TZAZiNFSeXProvider*>(c.Provider());
  ASSERT_NE(prov, nullptr);
  const Caso casos[] = {
      {"situacao", &a.ConsultarSituacao, &d.ConsultarSituacao, "ConsultarSituacaoLoteRpsEnvio",
       [&]() -> const TNFSeWebserviceResponse& { c.ConsultarSituacao("123"); return ws.ConsultaSituacao; }},
      {"lote", &a.ConsultarLote, &d.ConsultarLote, "ConsultarLoteRpsEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ConsultaLoteRps(); return ws.ConsultaLoteRps; }},
      {"rps", &a.ConsultarNFSeRps, &d.ConsultarNFSeRps, "ConsultarNfseRpsEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ConsultaNFSeporRps(); return ws.ConsultaNFSeporRps; }},
      {"link", &a.ConsultarLinkNFSe, &d.ConsultarLinkNFSe, "ConsultarLinkEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ConsultaLinkNFSe(); return ws.ConsultaLinkNFSe; }},
      {"evento", &a.EnviarEvento, &d.EnviarEvento, "EnviarEventoEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->EnviarEvento(); return ws.EnviarEvento; }},
      {"consultar evento", &a.ConsultarEvento, &d.ConsultarEvento, "ConsultarEventoEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ConsultarEvento(); return ws.ConsultarEvento; }},
      {"dfe", &a.ConsultarDFe, &d.ConsultarDFe, "ConsultarDFeEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ConsultarDFe(); return ws.ConsultarDFe; }},
      {"param", &a.ConsultarParam, &d.ConsultarParam, "ConsultarParamEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ConsultarParam(); return ws.ConsultarParam; }},
      {"seqrps", &a.ConsultarSeqRps, &d.ConsultarSeqRps, "ConsultarSeqRpsEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ConsultarSeqRps(); return ws.ConsultarSeqRps; }},
      {"danfse", &a.ObterDANFSE, &d.ObterDANFSE, "ObterDANFSEEnvio",
       [&]() -> const TNFSeWebserviceResponse& { prov->ObterDANFSE(); return ws.ObterDANFSE; }},
      // By key the NFS-e query of an own layout signs by the key's own switch and
      // element; by period as the range one.
      {"nfse por chave", &a.ConsultarNFSePorChave, &d.ConsultarNFSePorChave, "ConsultarNfsePorChaveEnvio",
       [&]() -> const TNFSeWebserviceResponse& { c.ConsultarNFSePorChave(std::string(50, '7')); return ws.ConsultaNFSe; }},
      {"nfse tomado", &a.ConsultarNFSeServicoTomado, &d.ConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoEnvio",
       [&]() -> const TNFSeWebserviceResponse& { c.ConsultarNFSeServicoTomadoPorNumero("3"); return ws.ConsultaNFSe; }},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    *k.elemento = {"", k.inf, k.documento};
    // Off comes first, so the same step shows an unsigned message and then a signed one. The
    // switch is turned off again at the end of the loop body, leaving all of the table's switches
    // off for the next case.
    for (bool ligado : {false, true}) {
      *k.chave = ligado;
      const TNFSeWebserviceResponse* r = &k.executar();
      // Only a signing error fails the case. The service may refuse these bare messages for other
      // reasons, which does not matter here because the message is judged as it was built.
      EXPECT_EQ(r->Erros.Count() > 0 && r->Erros[0].Codigo == "X801", false) << descricoes(*r);
      const bool assinado = r->ArquivoEnvio.find("Signature") != std::string::npos;
      EXPECT_EQ(assinado, ligado) << r->ArquivoEnvio;
      if (ligado) {
        pd::SignatureCheck v = pd::verifySignature(r->ArquivoEnvio, k.inf, orvane::testdfe::testCertificates().caPem);
        EXPECT_TRUE(v.valid) << v.message;
        // Placed in the element the setting names.
        pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(r->ArquivoEnvio);
        EXPECT_EQ(doc.root().name(), k.documento);
      }
      *k.chave = false;
    }
  }
}

// The request file of an event is saved in the folder for events and not next to the other files.
// The test looks in both places.
TEST(NfseServico, EventFilesGoToTheEventsFolder) {
  Montagem m = montar("servico-eventos", tk::Enquadramento::Soap11, "Soap11|Consultas:Sim");
  TZAZiNFSeX& c = m.c();
  c.Provider()->ConfigSchemas().Validar = false;
  c.Provider()->ConfigMsgDados().EnviarEvento = {"", "", "EnviarEventoEnvio"};
  c.Configuracoes.Geral.Salvar = true;
  c.Configuracoes.Geral.Emitente.DadosEmitente.InscricaoEstadual = "110042490114";
  // The event's ID becomes the file's prefix.
  c.WebService.EnviarEvento.InfEvento.pedRegEvento.ID = "PRE3524";
  // The cast to a reference throws if the provider is of another class, so no null check is needed
  // here.
  dynamic_cast<TZAZiNFSeXProvider&>(*c.Provider()).EnviarEvento();
  // Asks the configuration for the folder by default date, CNPJ and state registration, so the
  // state registration set above must be the one the provider used when saving.
  const auto pasta =
      c.Configuracoes.Arquivos.GetPathEvento({}, c.Configuracoes.Geral.Emitente.CNPJ, "110042490114");
  EXPECT_TRUE(std::filesystem::exists(pasta / "PRE3524-env-eve.xml")) << pasta;
  EXPECT_FALSE(std::filesystem::exists(c.Configuracoes.Arquivos.PathSalvar / "PRE3524-env-eve.xml"));
}

namespace {

// The NFS-e of the RPS in an NFS-e query's answer, as the service sent it ("" when none).
std::string nfseDaResposta(const std::string& resposta, const std::string& rps) {
  // An answer without this element, such as a list of errors, is not parsed at all. An NFS-e that
  // was not found and a refused query both give "".
  if (resposta.find("<CompNfse>") == std::string::npos) return {};
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(resposta);
  // Walks the tree with a stack instead of recursion. Children are pushed in order and popped from
  // the end, so among several matches the last in the document is returned; this matters when rps
  // is empty and any InfNfse matches.
  std::vector<pd::XmlElement> pilha{d.root()};
  while (!pilha.empty()) {
    pd::XmlElement e = pilha.back();
    pilha.pop_back();
    // An empty rps accepts the first InfNfse met, which suits a query by number. Otherwise the
    // NFS-e must name that RPS, since a range answer can hold many.
    if (e.name() == "InfNfse" && (rps.empty() || e.child("IdentificacaoRps").child("Numero").text() == rps))
      return e.child("Numero").text();
    for (pd::XmlElement c = e.firstChild(); c; c = c.nextSibling()) pilha.push_back(c);
  }
  return {};
}

// The component's test family on the service's ledger: batches, the NFS-e queried by
// number; the family has no cancellation endpoint.
class FamiliaTesteNoLivro : public tn::FamiliaNoLivro {
 public:
  // Fills in what the shared ledger checks need to know of this family, its error codes and that
  // it cannot cancel, before starting the service and the component.
  FamiliaTesteNoLivro() {
    nome = "família de teste";
    codigos = tk::municipal::codigosAbrasf();
    cancelamento = false;
    m_ = montar("livro-familia-teste", tk::Enquadramento::Soap11, "Soap11|Consultas:Sim");
  }
  // Starts the service again on the same ledger, so what was issued before must still be known
  // afterwards.
  void reiniciar() override {
    tk::MunicipalServiceConfig cfg = tn::configServico(tk::Enquadramento::Soap11, schemaTeste());
    // Taken from the old service while it still exists; it is destroyed three lines below.
    cfg.estado = m_.servico->estado();
    // The component goes first, as it holds the address of the service about to stop. It is built
    // again at the end, with the address of the new one.
    m_.amb.reset();
    m_.servico.reset();
    m_.servico = std::make_unique<tk::MunicipalService>(cfg);
    m_.amb = tn::novoAmbiente("livro-familia-teste", m_.servico->url(), "Soap11|Consultas:Sim");
  }
  // Sends one RPS and, if it was accepted, finds the NFS-e it became. The batch's answer gives a
  // protocol and not the NFS-e number, so a range query supplies it.
  tn::RespostaLivro emitir(const std::string& rps, bool outra) override {
    // Another company's certificate: a component of its own, signing and connecting with it.
    std::unique_ptr<tn::Ambiente> deOutra;
    if (outra) {
      deOutra = tn::novoAmbiente("livro-familia-teste-outra", m_.servico->url(), "Soap11|Consultas:Sim");
      deOutra->comp->Configuracoes.Certificados.ArquivoPFX = orvane::testdfe::testCertificates().otherP12;
    }
    // From here on the code is the same for both companies. The other company's component lives
    // until the method returns.
    TZAZiNFSeX& c = outra ? *deOutra->comp : m_.c();
    c.NotasFiscais.Clear();
    // The RPS is given as text and must be a number; std::stoi throws on anything else.
    tn::adicionarRps(c, std::stoi(rps));
    // A new number for each batch, starting at 501 and shared by both companies and by restarts. A
    // repeated RPS is thus judged as such and not stopped as a repeated batch.
    c.Emitir(std::to_string(++lote_));
    tn::RespostaLivro r = tn::respostaDoLivro(c.WebService.Emite);
    r.rps = rps;
    // A refused batch has no NFS-e, so the codes are returned with the number left empty.
    if (!r.codigos.empty()) return r;
    // Page 1 of a range wide enough for the few NFS-e these tests issue; the right one is then
    // picked by its RPS number.
    c.ConsultarNFSePorFaixa("1", "999999", 1);
    r.nfse = nfseDaResposta(c.WebService.ConsultaNFSe.ArquivoRetorno, rps);
    return r;
  }
  // Asks for the NFS-e by the number that emitir found. The answer is for that number alone, so it
  // is read without naming an RPS.
  tn::RespostaLivro consultar(const tn::RespostaLivro& e) override {
    m_.c().ConsultarNFSePorNumero(e.nfse, 1);
    tn::RespostaLivro r = tn::respostaDoLivro(m_.c().WebService.ConsultaNFSe);
    r.nfse = nfseDaResposta(m_.c().WebService.ConsultaNFSe.ArquivoRetorno, "");
    return r;
  }
  // An empty answer, in step with the cancelamento flag set to false in the constructor.
  tn::RespostaLivro cancelar(const tn::RespostaLivro&) override { return {}; }

 private:
  Montagem m_;
  int lote_ = 500;
};

}  // namespace

TEST(NfseServico, TheServiceJudgesByItsLedger) {
  // The checks are shared between families and reach this one through the FamiliaNoLivro
  // interface: send, query and restart.
  FamiliaTesteNoLivro f;
  tn::conferirLivro(f);
}


namespace {
// The answer selection of the transport base, on answers already in hand.
class RespostaEmMaos : public TZAZiNFSeXWebserviceSoap11 {
 public:
  using TZAZiNFSeXWebserviceSoap11::TZAZiNFSeXWebserviceSoap11;
  // Hands a text to the inherited selection without making a request.
  std::string Selecionar(const std::string& resposta, const std::vector<std::string>& caminho) {
    return ExtrairResposta(resposta, caminho);
  }
};
}  // namespace

// The HTML code an answer carries is kept with its markup unescaped, also when the rest
// of the answer is read by its path; an answer without one leaves it empty.
TEST(NfseServico, HtmlCodeOfTheAnswer) {
  auto a = tn::novoAmbiente("nfse-codigo-html", "https://127.0.0.1:1");
  TZAZiNFSeX& c = *a->comp;
  std::string resposta;
  // The handler returns whatever resposta holds at the moment of the call; the loop fills it
  // before each one.
  c.OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                     int& interno, std::string& r) {
    http = 200;
    interno = 0;
    r = resposta;
  };
  // The markup comes escaped inside the answer and is kept unescaped, within its codigo_html tags.
  // The second answer has none, so the kept text is empty.
  const std::pair<std::string, std::string> casos[] = {
      {"<GerarNfseResposta><Numero>7</Numero><codigo_html>&lt;p class=&quot;n&quot;&gt;Nota 7&lt;/p&gt;</codigo_html>"
       "</GerarNfseResposta>",
       "<codigo_html><p class=\"n\">Nota 7</p></codigo_html>"},
      {"<GerarNfseResposta><Numero>7</Numero></GerarNfseResposta>", ""},
  };
  for (const auto& [texto, html] : casos) {
    resposta = texto;
    // A new transport object per answer, so the HTML of the first cannot be what the second is
    // judged by.
    RespostaEmMaos t(c, TMetodo::tmGerar, "https://127.0.0.1:1", "POST", "text/xml");
    const std::string r = t.Executar("acao", "<GerarNfseEnvio/>", {"GerarNfseResposta"}, {});
    EXPECT_NE(r.find("<Numero>7</Numero>"), std::string::npos) << r;
    EXPECT_EQ(t.HtmlRetorno(), html);
  }
}

// Works on answers in hand to fix three rules: which element is taken when the path is complete,
// partial or absent; that an ambiguous path is an error; and how a fault is worded.
TEST(NfseServico, AnswerIsTakenByItsPathOrTheNearestElementThatExists) {
  auto a = tn::novoAmbiente("nfse-caminho-resposta", "https://127.0.0.1:1");
  RespostaEmMaos t(*a->comp, TMetodo::tmRecepcionar, "https://127.0.0.1:1", "POST", "text/xml");
  const std::vector<std::string> caminho{"outputXML", "EnviarLoteRpsResposta"};
  const std::string envelope = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                               "<soapenv:Body>%</soapenv:Body></soapenv:Envelope>";
  // Puts a body into the envelope in place of the percent sign.
  auto em = [&](const std::string& corpo) { return orvane::core::replaceAll(envelope, "%", corpo); };
  // The path outputXML, EnviarLoteRpsResposta gives its last element if all of it is there, and
  // outputXML if just that is found. With neither, or with an empty path, the Body's content comes
  // back. An answer whose outer element is "a" is returned whole, even with outputXML inside, and
  // text without markup is returned unchanged.
  struct Caso {
    const char* nome;
    std::string resposta;
    std::vector<std::string> caminho;
    std::string esperado;
  } casos[] = {
      {"caminho inteiro", em("<R><outputXML><EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta>"
                             "</outputXML></R>"),
       caminho, "<EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta>"},
      {"sem o último", em("<R><outputXML><Outro/></outputXML></R>"), caminho, "<outputXML><Outro/></outputXML>"},
      {"sem nenhum", em("<R><Outro/></R>"), caminho, "<R><Outro/></R>"},
      {"raiz a", em("<a><outputXML><Outro/></outputXML></a>"), caminho, "<a><outputXML><Outro/></outputXML></a>"},
      {"texto sem marcação", "Servico fora do ar", caminho, "Servico fora do ar"},
      {"sem caminho", em("<R><outputXML/></R>"), {}, "<R><outputXML/></R>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(t.Selecionar(c.resposta, c.caminho), c.esperado);
  }
  // Two answers where the path admits one: neither is read, and the outcome is not known.
  for (const std::string& dois :
       {em("<R><outputXML><EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta></outputXML>"
           "<outputXML><EnviarLoteRpsResposta><Protocolo>2</Protocolo></EnviarLoteRpsResposta></outputXML></R>"),
        em("<R><outputXML><EnviarLoteRpsResposta/><ns2:enviarLoteRpsResposta/></outputXML></R>")}) {
    // In the first answer outputXML occurs twice. In the second the two inner elements differ in
    // prefix and in the case of the first letter, and still count as the same name. Taking the
    // first would report one protocol and lose the other.
    try {
      t.Selecionar(dois, caminho);
      ADD_FAILURE() << dois;
    } catch (const EZAZiNFSeRespostaIlegivel& e) {
      EXPECT_NE(std::string(e.what()).find("aparece mais de uma vez na resposta"), std::string::npos) << e.what();
    }
  }
  // A fault is the service's failure, never an answer: its code and text, or stand-ins.
  for (const auto& [falha, texto] :
       {std::pair<std::string, std::string>{"<faultcode>soap:Server</faultcode><faultstring>Lote invalido</faultstring>",
                                            "soap:Server - Lote invalido"},
        {"<faultstring>Lote invalido</faultstring>", "999 - Lote invalido"},
        {"<faultcode>soap:Client</faultcode>", "soap:Client - Erro Desconhecido."},
        {"<Code>soap:Receiver</Code><Reason>Fora do ar</Reason><Detail>manutencao</Detail>",
         "soap:Receiver - Fora do ar - manutencao"}}) {
    // The parts are joined with " - ": code, text and, when present, detail. A missing code
    // becomes 999 and a missing text "Erro Desconhecido.". The last case uses the element names
    // Code, Reason and Detail, which are read the same way.
    try {
      t.Selecionar(em("<soapenv:Fault>" + falha + "</soapenv:Fault>"), caminho);
      ADD_FAILURE() << falha;
    } catch (const std::exception& e) {
      EXPECT_EQ(std::string(e.what()), texto);
    }
  }
}
