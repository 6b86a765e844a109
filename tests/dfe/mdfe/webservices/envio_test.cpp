// Sending a manifest to the local MDF-e authority: what goes on the wire, what the
// authorisation leaves in the component, and the refusals before and after sending.
#include <fstream>

#include "core/text.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/dfe/mdfe/webservices/mdfe_authority_fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testmdfe {
namespace {

namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using dfe::EZAZiDFeException;

// Follows one send from the wire to the disk. The request recorded by the authority is compared
// with the text the component keeps in MsgUnZip, then the answer is traced through Retorno, the
// manifest and the saved file. A second send with another batch number looks at the request and
// answer copies.
TEST_F(MDFeAuthorityTest, SendSignsCompressesAndStoresTheProcessedManifest) {
  addManifest(501);
  ASSERT_TRUE(comp->Enviar(1));
  dfe::mdfe::TManifesto& m = comp->Manifestos.Items(0);
  const std::string key = m.NumID();
  auto& ws = comp->WebServices();

  // One request only: no receipt query follows the synchronous reception.
  std::vector<testkit::AuthorityRequest> rq = authority->requests();
  // An assertion rather than an expectation, because the lines below index rq[0] and would read
  // past an empty vector.
  ASSERT_EQ(rq.size(), 1u);
  EXPECT_EQ(rq[0].action, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc/mdfeRecepcao");
  EXPECT_EQ(rq[0].header, "<cUF>35</cUF><versaoDados>3.00</versaoDados>");
  EXPECT_EQ(rq[0].bodyElement, "mdfeDadosMsg");
  // The body is the Base64 of a gzip stream that inflates to the signed text exactly.
  pd::XmlDocument env = pd::XmlDocument::parseUntrusted(rq[0].envelope);
  std::string gz = pd::base64Decode(core::trimControl(env.root().find("mdfeDadosMsg").text()));
  // Ten bytes is the fixed length of a gzip header. The comparison below covers the first eight
  // and leaves out the last two, the extra flags and the operating system. Its expected string
  // needs the explicit length 8: built from the literal alone it would end at the first zero byte
  // and hold three bytes.
  ASSERT_GE(gz.size(), 10u);
  // gzip, deflate, no name, no time.
  EXPECT_EQ(gz.substr(0, 8), std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00", 8));
  // Two independent readings must agree with MsgUnZip: the one inflated here by hand and the one
  // the authority made of the same request.
  EXPECT_EQ(pd::gzipDecompress(gz), ws.Enviar.MsgUnZip);
  EXPECT_EQ(rq[0].message, ws.Enviar.MsgUnZip);
  // The ampersand is searched for unescaped, so a QR code address written with an entity in its
  // place fails here.
  EXPECT_NE(ws.Enviar.MsgUnZip.find("chMDFe=" + key + "&tpAmb=2"), std::string::npos);
  // The signature over the text sent, QR code included, passes xmlsec1.
  auto file = folder / "enviado.xml";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // xmlsec1 opens the file. Binary mode keeps the bytes as they were sent; a translated line end
  // could change what the digest covers.
  std::ofstream(file, std::ios::binary) << ws.Enviar.MsgUnZip;
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infMDFe", &out)) << out;

  // Retorno is filled from the reception's own answer, since the single request above leaves no
  // room for a receipt query. That is also why Recibo must be empty.
  EXPECT_EQ(ws.Retorno.cStat, 100);
  EXPECT_EQ(ws.Retorno.Protocolo, authority->protocolOf(key));
  EXPECT_TRUE(ws.Retorno.Recibo.empty());
  EXPECT_TRUE(m.Confirmado());
  EXPECT_EQ(m.MDFe().procMDFe.nProt, authority->protocolOf(key));
  // After a successful send the manifest's original text is no longer the bare signed document but
  // the processed one, with the protocol inside, and it has to satisfy the schema of that form.
  pd::SchemaCheck proc = schema("procMDFe_v3.00.xsd")->validate(m.XMLOriginal());
  EXPECT_TRUE(proc.valid) << proc.message;
  std::string saved = readSaved(key + "-mdfe.xml");
  EXPECT_NE(saved.find("<mdfeProc"), std::string::npos);
  EXPECT_EQ(saved, m.XMLOriginal());
  // The request and answer copies under the batch number.
  comp->Configuracoes.Geral.Salvar = true;
  // The list must be emptied first: a batch takes one manifest, and 501 left beside 502 would be
  // refused as two. The batch number 7 then appears as the prefix of both file names.
  comp->Manifestos.Clear();
  addManifest(502);
  ASSERT_TRUE(comp->Enviar(7));
  EXPECT_FALSE(findSaved("7-env-lot.xml").empty());
  EXPECT_FALSE(findSaved("7-pro-lot.xml").empty());
}

// Covers a refusal scripted in the authority and one it reaches by itself. In the first, the
// reason must be the same in the exception and in Retorno, and the code must still be readable
// after the throw.
TEST_F(MDFeAuthorityTest, RefusalRaisesTheReasonAndKeepsTheCode) {
  authority->outcomes({462});
  addManifest(510);
  try {
    comp->Enviar(1);
    FAIL() << "a refused manifest raises";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Rejeição: código 462");
  }
  auto& ws = comp->WebServices();
  EXPECT_EQ(ws.Retorno.cStat, 462);
  EXPECT_EQ(ws.Retorno.xMotivo, "Rejeição: código 462");
  EXPECT_FALSE(comp->Manifestos.Items(0).Confirmado());
  EXPECT_EQ(comp->Manifestos.Items(0).XMLOriginal().find("<mdfeProc"), std::string::npos);

  // The same manifest a second time: the authority names its duplicate.
  std::string key = authorise(511);
  dfe::mdfe::TZAZiMDFe& c = *comp;
  std::string signedText = c.Manifestos.Items(0).XMLOriginal();
  // With the handler taking errors, Envia reports the refusal by returning false instead of
  // raising, so the code and message are read from Retorno and Enviar afterwards.
  handleErrors = true;
  c.Manifestos.Clear();
  c.Manifestos.LoadFromString(signedText);
  EXPECT_FALSE(c.WebServices().Envia(2));
  EXPECT_EQ(c.WebServices().Retorno.cStat, 204);
  EXPECT_NE(c.WebServices().Enviar.Msg.find("Duplicidade de MDF-e"), std::string::npos);
  // The count stays at one: the repeated send was answered as a duplicate and did not register a
  // second authorisation.
  EXPECT_EQ(authority->authorisations(key), 1);
}

// What is refused before anything reaches the authority.
TEST_F(MDFeAuthorityTest, ChecksBeforeSending) {
  // A case names itself for the trace, prepares the manifest list through the fixture, and gives
  // the start of the message expected from Enviar.
  struct Caso {
    const char* nome;
    std::function<void(MDFeAuthorityTest&)> preparar;
    std::string mensagem;
  };
  // The first two cases concern the number of manifests, none and two. The other three load a
  // single manifest with one field spoiled after it was built: the environment, the issuer's name
  // or the vehicle's plate. The 4 and 5 that end the last two messages are the manifests' numbers.
  const std::vector<Caso> casos = {
      {"nenhum", [](MDFeAuthorityTest&) {}, "ERRO: Nenhum MDF-e adicionado ao Lote"},
      {"dois",
       [](MDFeAuthorityTest& f) {
         f.addManifest(1);
         f.addManifest(2);
       },
       "ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2"},
      {"ambiente",
       [](MDFeAuthorityTest& f) { f.addManifest(3).MDFe().Ide.tpAmb = dfe::TZAZiTipoAmbiente::taProducao; },
       "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)"},
      {"schema", [](MDFeAuthorityTest& f) { f.addManifest(4).MDFe().emit.xNome.clear(); },
       "Falha na validação dos dados do Manifesto: 4"},
      {"modal", [](MDFeAuthorityTest& f) { f.addManifest(5).MDFe().rodo.veicTracao.placa = "?"; },
       "Falha na validação do Modal do Manifesto: 5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    comp->Manifestos.Clear();
    c.preparar(*this);
    // Must be reset in each round, since an earlier case may have left it true; Enviar would then
    // return false without raising and the round would report a failure.
    handleErrors = false;
    try {
      comp->Enviar(1);
      ADD_FAILURE() << "sent";
    } catch (const EZAZiDFeException& e) {
      // Only the beginning is compared, so a message may go on with details of the validation. A
      // message shorter than expected still fails, because substr then returns the whole of it.
      EXPECT_EQ(std::string(e.what()).substr(0, c.mensagem.size()), c.mensagem);
    }
    // A log handler that takes the error makes the call false; nothing goes either.
    if (std::string(c.nome) == "nenhum" || std::string(c.nome) == "dois" || std::string(c.nome) == "ambiente") {
      // The list prepared for this case is still loaded, so the second call meets the same
      // condition and differs only in how the error is reported.
      handleErrors = true;
      EXPECT_FALSE(comp->Enviar(1));
    }
  }
  // Checked once after the loop, so it covers the calls of all the cases, with and without the
  // handler.
  EXPECT_EQ(authority->requestCount(), 0u);
}

// The limit is inclusive: 2048 * 1024 = 2097152 characters pass and one more is refused. In that
// refusal both sizes read 2048 Kbytes, because 2097153 / 1024 is only a fraction above 2048.
TEST_F(MDFeAuthorityTest, DataMessageOverTheLimitIsRefused) {
  using dfe::mdfe::TMDFeRecepcao;
  EXPECT_NO_THROW(TMDFeRecepcao::ConferirTamanho(2097152));
  try {
    TMDFeRecepcao::ConferirTamanho(2097153);
    FAIL() << "one character over the limit passes";
  } catch (const dfe::mdfe::EZAZiMDFeException& e) {
    EXPECT_STREQ(e.what(), "Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: 2048 Kbytes");
  }
  // A manifest whose compressed message does not fit never leaves.
  dfe::mdfe::TManifesto& m = addManifest(520);
  // The text has to resist compression, or the message would shrink below the limit. A random
  // choice among 62 letters carries about 5.95 bits, so 3,000,000 of them need roughly 2.23
  // million bytes after deflate, and about 2.98 million characters in Base64, well over 2097152.
  std::string ruido;
  std::uint64_t x = 88172645463325252ull;
  static const char kLetras[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int i = 0; i < 3'000'000; ++i) {
    // One xorshift step. The state must start from a nonzero value, since zero would only produce
    // zeros and a text of a single repeated letter. The fixed start gives the same text on each
    // run.
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    ruido += kLetras[x % 62];
  }
  m.MDFe().infAdic.infCpl = ruido;
  // Signing comes after the long text is set, so that the signature covers it. Envia is then
  // called directly, because Enviar validates the data before sending and could stop this manifest
  // with a different error.
  m.Assinar();
  EXPECT_THROW(comp->WebServices().Envia(1), dfe::mdfe::EZAZiMDFeException);
  // A log handler that takes the error does not let it through either.
  handleErrors = true;
  EXPECT_FALSE(comp->WebServices().Envia(1));
  // The call that returns false still leaves the reason in Enviar.Msg, where a caller that handles
  // errors can find it.
  EXPECT_NE(comp->WebServices().Enviar.Msg.find("Tamanho do XML de Dados superior a 2048 Kbytes"), std::string::npos);
  EXPECT_EQ(authority->requestCount(), 0u);
}

// The protocol's digest is compared with the manifest's before anything is applied. A mismatch
// therefore raises and leaves the manifest unconfirmed, although the authority has registered the
// authorisation.
TEST_F(MDFeAuthorityTest, DigestMismatchRaisesAndALaterQueryTakesTheAuthorisation) {
  authority->wrongDigestNext();
  dfe::mdfe::TManifesto& m = addManifest(530);
  try {
    comp->Enviar(1);
    FAIL() << "a protocol of another digest is taken";
  } catch (const EZAZiDFeException& e) {
    EXPECT_EQ(std::string(e.what()), "DigestValue do documento " + m.NumID() + " não confere.");
  }
  EXPECT_FALSE(m.Confirmado());
  EXPECT_EQ(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
  // The authority holds it with the right digest: the query completes the manifest.
  EXPECT_TRUE(comp->Consultar());
  EXPECT_TRUE(m.Confirmado());
  EXPECT_NE(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
  // Still one: the query recovered the authorisation already held, and the manifest was not sent
  // again.
  EXPECT_EQ(authority->authorisations(m.NumID()), 1);
}

// The authority records the authorisation but its answer does not arrive in time, so the caller
// cannot know the outcome from the exception. A query settles it without a second send, which
// would be a duplicate.
TEST_F(MDFeAuthorityTest, HangEndsAtTimeOutAndTheQueryFindsTheOneAuthorisation) {
  comp->Configuracoes.WebServices.TimeOut = 1500;
  authority->fault("MDFe", testkit::Fault::Hang);
  dfe::mdfe::TManifesto& m = addManifest(540);
  EXPECT_THROW(comp->Enviar(1), dfe::EZAZiDFeExceptionTimeOut);
  // The status must return to idle even when the call leaves by an exception.
  EXPECT_EQ(comp->Status(), dfe::mdfe::TStatusZAZiMDFe::stMDFeIdle);
  EXPECT_FALSE(m.Confirmado());
  EXPECT_TRUE(comp->Consultar());
  EXPECT_TRUE(m.Confirmado());
  EXPECT_EQ(m.MDFe().procMDFe.nProt, authority->protocolOf(m.NumID()));
  EXPECT_EQ(authority->authorisations(m.NumID()), 1);
  int envios = 0;
  // The comparison adds 1 for each request whose root is MDFe, which counts the sends and passes
  // over the status query.
  for (const auto& r : authority->requests()) envios += r.root == "MDFe";
  EXPECT_EQ(envios, 1);
}

// Answers the component must not take: each raises, and the manifest stays as it was.
TEST_F(MDFeAuthorityTest, HostileAnswersAreRefused) {
  using F = testkit::Fault;
  using M = testkit::MDFeFault;
  struct Caso {
    const char* nome;
    F f;
    M m;
  };
  const Caso casos[] = {{"entidades", F::Entities, M::None},     {"dtd externo", F::ExternalDtd, M::None},
                        {"enorme", F::Oversized, M::None},        {"vazia", F::Empty, M::None},
                        {"erro 500", F::ServerError, M::None},    {"queda", F::Drop, M::None},
                        {"outra raiz", F::None, M::WrongRoot},    {"outro namespace", F::None, M::ForeignNamespace}};
  // Each case gets a new number, 601 to 608. A key already used in an earlier case could be
  // answered as a duplicate, and the call would raise for that reason instead of the fault under
  // test.
  int n = 600;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    comp->Manifestos.Clear();
    dfe::mdfe::TManifesto& m = addManifest(++n);
    // Each case sets one of the two kinds of fault and leaves the other at None, so exactly one of
    // these lines takes effect.
    if (c.f != F::None) authority->fault("MDFe", c.f);
    if (c.m != M::None) authority->fault("MDFe", c.m);
    EXPECT_THROW(comp->Enviar(1), EZAZiDFeException);
    EXPECT_FALSE(m.Confirmado());
    EXPECT_EQ(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
  }
}

// An authorisation that names another key is no authorisation of the manifest sent:
// the send fails and nothing of it reaches the manifest.
TEST_F(MDFeAuthorityTest, AnAuthorisationOfAnotherKeyIsAFailure) {
  std::string key = authorise(660);
  const std::string signedText = comp->WebServices().Enviar.MsgUnZip;
  // The same key with another numeric code and its own check digit.
  std::string outra = key.substr(0, 43);
  // The digit always changes and remains a digit: 4 becomes 5, and 9 becomes 1.
  outra[40] = outra[40] == '9' ? '1' : static_cast<char>(outra[40] + 1);
  // Modulo 11 check digit: weights run from 2 to 9 from the right and start over. A remainder of 0
  // or 1 gives 0, otherwise 11 minus the remainder; a sum of 135 leaves 3 and gives 8. With a
  // wrong digit the key could be refused as malformed, not as another manifest's.
  int soma = 0, peso = 2;
  for (int i = 42; i >= 0; --i) {
    soma += (outra[i] - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  int resto = soma % 11;
  outra += static_cast<char>('0' + (resto < 2 ? 0 : 11 - resto));
  // The answer states 100 both outside and inside the protocol and carries no digVal, so the key
  // is what tells that it belongs elsewhere.
  const std::string resposta =
      "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
      "<mdfeRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc\"><retMDFe versao=\"3.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>X</verAplic><cStat>100"
      "</cStat><xMotivo>ok</xMotivo><protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>X</verAplic><chMDFe>" +
      outra +
      "</chMDFe><dhRecbto>2026-03-05T10:00:00-03:00</dhRecbto><nProt>943260000000002</nProt><cStat>100</cStat>"
      "<xMotivo>ok</xMotivo></infProt></protMDFe></retMDFe></mdfeRecepcaoResult></soap:Body></soap:Envelope>";
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& r) {
    http = 200;
    interno = 0;
    r = resposta;
  };
  // The manifest left by authorise already has its protocol. Loading the text that was sent gives
  // one without any, so the checks below can show that nothing was added.
  comp->Manifestos.Clear();
  comp->Manifestos.LoadFromString(signedText);
  dfe::mdfe::TManifesto& m = comp->Manifestos.Items(0);
  try {
    comp->WebServices().Envia(1);
    ADD_FAILURE() << "an authorisation of another key was taken as success";
  } catch (const EZAZiDFeException& e) {
    EXPECT_NE(std::string(e.what()).find(outra), std::string::npos) << e.what();
  }
  EXPECT_FALSE(m.Confirmado());
  EXPECT_TRUE(m.MDFe().procMDFe.nProt.empty());
  // Neither the foreign number nor one from the earlier send may remain here.
  EXPECT_TRUE(comp->WebServices().Retorno.Protocolo.empty());
  EXPECT_EQ(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
}

// Mangled answers never crash the reading nor mark the manifest processed unless
// they still carry its authorisation.
TEST_F(MDFeAuthorityTest, FuzzedAnswersAreReadSafely) {
  std::string key = authorise(650);
  const std::string signedText = comp->WebServices().Enviar.MsgUnZip;
  // The digest comes from the manifest itself, so the unmangled answer passes the digest
  // comparison.
  const std::string digest = comp->Manifestos.Items(0).MDFe().signature.DigestValue;
  const std::string prot = "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>X</verAplic><chMDFe>" + key +
                           "</chMDFe><dhRecbto>2026-03-05T10:00:00-03:00</dhRecbto><nProt>943260000000001</nProt>"
                           "<digVal>" + digest + "</digVal><cStat>100</cStat><xMotivo>ok</xMotivo></infProt></protMDFe>";
  const std::string valid =
      "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
      "<mdfeRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc\"><retMDFe versao=\"3.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>X</verAplic><cStat>100"
      "</cStat><xMotivo>ok</xMotivo>" + prot + "</retMDFe></mdfeRecepcaoResult></soap:Body></soap:Envelope>";
  std::string fuzzed;
  // The handler answers in place of the network and captures fuzzed by reference, so each new
  // value of that string is the next answer.
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& resposta) {
    http = 200;
    interno = 0;
    resposta = fuzzed;
  };
  // A fixed start makes the sequence of edits the same on each run, so a failing round can be
  // repeated.
  std::uint64_t x = 0x9E3779B97F4A7C15ull;
  auto next = [&] {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    return x;
  };
  // The unmangled answer is taken: the fuzzing starts from a working reading.
  fuzzed = valid;
  comp->Manifestos.Clear();
  comp->Manifestos.LoadFromString(signedText);
  ASSERT_TRUE(comp->WebServices().Envia(1));
  ASSERT_TRUE(comp->Manifestos.Items(0).Confirmado());
  for (int i = 0; i < 300; ++i) {
    fuzzed = valid;
    // One to four edits. Each erases at most 8 characters, so no more than 32 are lost and the
    // answer cannot become empty, which would make the remainder by its size below undefined.
    int edits = 1 + static_cast<int>(next() % 4);
    for (int k = 0; k < edits; ++k) {
      // Chosen again for each edit because the previous one may have changed the length.
      std::size_t p = next() % fuzzed.size();
      // Overwrites one byte with any value, zero included; or erases 1 to 8 characters, fewer near
      // the end, where erase stops at the last one; or inserts one of six characters that have a
      // meaning in markup.
      switch (next() % 3) {
        case 0: fuzzed[p] = static_cast<char>(next() % 256); break;
        case 1: fuzzed.erase(p, 1 + next() % 8); break;
        default: fuzzed.insert(p, 1, "<>&\"'/"[next() % 6]); break;
      }
    }
    comp->Manifestos.Clear();
    comp->Manifestos.LoadFromString(signedText);
    dfe::mdfe::TManifesto& m = comp->Manifestos.Items(0);
    // A refusal is an accepted outcome, so this exception is swallowed. An exception of another
    // type escapes and fails the test.
    try {
      comp->WebServices().Envia(1);
    } catch (const EZAZiDFeException&) {
    }
    // An edit may miss everything that matters, such as one that turns the X of verAplic into Y,
    // so confirmation is allowed. It must then come with the right key and the processed text.
    if (m.Confirmado()) {
      EXPECT_EQ(m.MDFe().procMDFe.chDFe, key);
      EXPECT_NE(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
    }
  }
}

// An authorisation with a damaged value is refused whole, naming the element: the
// manifest keeps no part of it (a code is never read as 0, a time never left blank).
TEST_F(MDFeAuthorityTest, AnAuthorisationWithADamagedValueIsRefusedWhole) {
  std::string key = authorise(670);
  const std::string signedText = comp->WebServices().Enviar.MsgUnZip;
  const std::string inf = "<tpAmb>2</tpAmb><verAplic>X</verAplic><chMDFe>" + key +
                          "</chMDFe><dhRecbto>2026-03-05T10:00:00-03:00</dhRecbto><nProt>943260000000003</nProt>"
                          "<cStat>100</cStat><xMotivo>ok</xMotivo>";
  // The first argument is the status of the whole reply, the second the content of infProt, so a
  // case can damage either level alone.
  auto resposta = [&](const std::string& reply, const std::string& prot) {
    return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
           "<mdfeRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc\"><retMDFe "
           "versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb><cUF>35</cUF><verAplic>X"
           "</verAplic>" + reply + "<xMotivo>ok</xMotivo><protMDFe versao=\"3.00\"><infProt>" + prot +
           "</infProt></protMDFe></retMDFe></mdfeRecepcaoResult></soap:Body></soap:Envelope>";
  };
  // Works on a copy, so inf stays whole for the other cases. The text to replace must be present:
  // a failed find would make replace throw out_of_range.
  auto trocar = [](std::string t, const std::string& de, const std::string& para) {
    return t.replace(t.find(de), de.size(), para);
  };
  // The damaged values are letters O in place of zeros in the outer code, a negative inner code,
  // and 30 February, which has the shape of a date but is no day. The last field is what the
  // message must contain to point at the element.
  struct Caso {
    std::string reply, prot, lugar;
  } casos[] = {
      {"<cStat>1OO</cStat>", inf, "cStat: \"1OO\""},
      {"<cStat>100</cStat>", trocar(inf, "<cStat>100</cStat>", "<cStat>-100</cStat>"), "cStat: \"-100\""},
      {"<cStat>100</cStat>", trocar(inf, "2026-03-05T10", "2026-02-30T10"), "dhRecbto"},
  };
  std::string atual;
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& r) {
    http = 200;
    interno = 0;
    r = atual;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lugar);
    atual = resposta(c.reply, c.prot);
    comp->Manifestos.Clear();
    comp->Manifestos.LoadFromString(signedText);
    dfe::mdfe::TManifesto& m = comp->Manifestos.Items(0);
    try {
      comp->WebServices().Envia(1);
      ADD_FAILURE() << "a damaged authorisation was taken";
    } catch (const EZAZiDFeException& e) {
      EXPECT_NE(std::string(e.what()).find("Resposta do webservice recusada"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.lugar), std::string::npos) << e.what();
    }
    EXPECT_FALSE(m.Confirmado());
    EXPECT_TRUE(m.MDFe().procMDFe.nProt.empty());
    EXPECT_EQ(m.XMLOriginal().find("<mdfeProc"), std::string::npos);
  }
  // The same answer undamaged is taken.
  atual = resposta("<cStat>100</cStat>", inf);
  // This acceptance shows that the refusals above come from the damaged values and not from the
  // handmade envelope around them.
  comp->Manifestos.Clear();
  comp->Manifestos.LoadFromString(signedText);
  ASSERT_TRUE(comp->WebServices().Envia(1));
  EXPECT_EQ(comp->Manifestos.Items(0).MDFe().procMDFe.nProt, "943260000000003");
}

}  // namespace
}  // namespace orvane::testmdfe

namespace orvane::testmdfe {
namespace {

// The reception is synchronous whatever the caller asks: an authorised answer is final,
// no receipt is polled and the send succeeds.
TEST_F(MDFeAuthorityTest, AnAsynchronousRequestIsAnsweredAtOnceWithoutAReceiptQuery) {
  addManifest(503);
  ASSERT_TRUE(comp->Enviar(std::int64_t{2}, false, false));
  EXPECT_EQ(authority->requests().size(), 1u);
  auto& ws = comp->WebServices();
  // Both flags were passed as false, yet the reception reports itself as synchronous.
  EXPECT_TRUE(ws.Enviar.Sincrono);
  EXPECT_EQ(ws.Retorno.cStat, 100);
  EXPECT_TRUE(ws.Retorno.Recibo.empty());
  EXPECT_TRUE(comp->Manifestos.Items(0).Confirmado());
}

}  // namespace
}  // namespace orvane::testmdfe
