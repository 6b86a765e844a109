// The own interfaces of municipal providers that carry the national DPS, against the
// local national interface: each city reaches its variant through the factory, the DPS
// and the event request are checked there against the national schemas and their
// signatures, and the answers are built from what was received.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "dfe/nfse/providers/abase/provider.h"
#include "dfe/nfse/providers/citta/provider.h"
#include "dfe/nfse/providers/coplan/apipropria.h"
#include "dfe/nfse/providers/dbseller/apipropria.h"
#include "dfe/nfse/providers/digifred/apipropria.h"
#include "dfe/nfse/providers/fiorilli/apipropria.h"
#include "dfe/nfse/providers/modernizacaopublica/apipropria.h"
#include "dfe/nfse/providers/padraonacional/apipropria.h"
#include "dfe/nfse/providers/speedgov/apipropria.h"
#include "tests/dfe/nfse/nacional_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/national_interface.h"

namespace {

namespace tn = orvane::testnfse;
using namespace orvane::dfe::nfse;
using orvane::testkit::FalhaNacional;
using orvane::testkit::NationalInterface;

// Joins the errors into one text, "code description" and a line break for each, so a test can
// compare the whole outcome of an operation with one string. No errors gives an empty string. An
// error without a code keeps the separating space, which is why one test expects a text that
// begins with a blank.
std::string errosApi(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// A city of a provider on its own interface: the provider's section with its Params
// marker, São Paulo on the national layout 1.01 at the interface's address.
struct Variante {
  // The server must be declared before the environment: members are built in declaration order,
  // and the environment's settings text calls servidor.url(). In the other order that call would
  // reach an object not yet built. Destruction runs the other way, so the component goes before
  // the server it talks to.
  NationalInterface servidor;
  std::unique_ptr<tn::AmbienteNacional> amb;
  // The settings text holds two sections. The provider's section carries the Params marker that
  // the tests rely on to get the APIPropria class, and the city's section names that provider, the
  // layout version and the server's address. The version argument changes the component's side
  // alone: the server gets the 1.01 schema folder even when a test asks for ve100.
  Variante(const std::string& nome, const std::string& provedor, const std::string& caminho,
           TVersaoNFSe versao = TVersaoNFSe::ve101)
      : servidor({tn::pastaSchemasNacionais() / "PadraoNacional" / "1.01", orvane::testdfe::testCertificates().caPem}),
        amb(tn::novoAmbienteNacional(nome, "", versao,
                                     "[" + provedor + "]\r\nVersao=2.01\r\nParams=APIPropria:\r\n[" +
                                         std::to_string(tn::kCidadeNacional) + "]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=" +
                                         provedor + "\r\nVersao=" + VersaoNFSeToStr(versao) + "\r\nHomRecepcionar=" + servidor.url(caminho) +
                                         "\r\n")) {}
  TZAZiNFSeX& c() { return *amb->comp; }
  // Appends a filled note to the component's list and returns it, so a test can adjust fields
  // before sending. Notes pile up: a test that sent note 81 and then adds 82 has two in the list,
  // so tests clear the list whenever the next send must carry just the new ones.
  TNotaFiscal& nota(int numero) {
    TNotaFiscal& n = c().NotasFiscais.New();
    tn::preencherNota(n.NFSe(), numero);
    return n;
  }
  // Builds the cancellation with a fixed date and reason, so the request text does not depend on
  // the clock. The sequence number nPedRegEvento is left at its default; tests that expect an
  // event Id ending in 001 set it to 1 themselves before sending.
  TInfEvento cancelamento(const std::string& chave) {
    TInfEvento ev;
    ev.pedRegEvento.tpAmb = 2;
    ev.pedRegEvento.verAplic = "Orvane-1.0";
    ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
    ev.pedRegEvento.chNFSe = chave;
    ev.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
    ev.pedRegEvento.cMotivo = 1;
    ev.pedRegEvento.xMotivo = "Erro na emissão da nota";
    return ev;
  }
  // Queries by number through the provider directly. The response belongs to the component and is
  // the same object on each call, so a reference kept from an earlier query shows the later
  // result. Clear comes first because the object holds both the request fields and the last
  // answer; without it old fields would mix into the new query.
  TNFSeConsultaNFSeporRpsResponse& consultarRps(const std::string& numero) {
    TNFSeConsultaNFSeporRpsResponse& q = c().WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = numero;
    c().Provider()->ConsultaNFSeporRps();
    return q;
  }
};

// The access key the local server accepts for this provider in these tests; the refusal test
// replaces it by another word and gets the token error.
const char* const kChaveABase = "abase-chave-de-teste";

// The NFS-e a note holds is the one the interface built from the DPS that note sent:
// its key, and the DPS inside is the signed DPS received (a replayed answer fails).
// `inteira` false: the interface took the DPS into its national form, so its Id and
// signature value are what the NFS-e must carry.
void conferirNFSeDaNota(const TNotaFiscal& nota, const NationalInterface::Nota& autorizada, const std::string& dps,
                        bool inteira = true) {
  // The key is compared with the one the server generated, so a note that picked up some other
  // document's key fails here before the text searches below.
  EXPECT_EQ(nota.NFSe().infNFSe.ID, autorizada.chave);
  EXPECT_TRUE(nota.Confirmada);
  // The XML declaration is cut off because it may stand only at the very start of a document:
  // inside the NFS-e the DPS appears without it, and a search with the declaration would never
  // match.
  const std::string semDeclaracao = dps.substr(dps.find("?>") + 2);
  if (inteira) {
    EXPECT_NE(nota.XmlNfse.find(semDeclaracao), std::string::npos) << nota.XmlNfse;
  }
  // The piece searched for runs from the opening tag up to, but not including, the closing one, so
  // the value is matched together with its element. The assertion has to come before the substr,
  // which throws when the start position is npos. As a fatal assertion in a helper, it leaves this
  // function but not the test that called it.
  const std::size_t a = dps.find("<SignatureValue>"), f = dps.find("</SignatureValue>");
  ASSERT_NE(a, std::string::npos);
  EXPECT_NE(nota.XmlNfse.find(dps.substr(a, f - a)), std::string::npos);
  // Fifty characters cover the attribute exactly: five for the blank, Id, the equals sign and the
  // quote, then the 45 of a DPS Id. That Id is "DPS" plus 42 digits: city 7, kind of registration
  // 1, registration 14, series 5 and number 15. A shorter cut would let a DPS with another number
  // pass.
  const std::size_t i = dps.find(" Id=\"DPS");
  EXPECT_NE(nota.XmlNfse.find(dps.substr(i, 50)), std::string::npos);
  EXPECT_NE(nota.XmlNfse.find("<infNFSe Id=\"NFS" + autorizada.chave + "\">"), std::string::npos);
}

// Follows one DPS through the provider's asynchronous path: the send gives a protocol, the
// protocol gives a status, the number gives the NFS-e, and the key then allows the cancellation.
// The steps depend on each other, since each uses what the server recorded in the one before.
TEST(NfseABaseAPIPropria, DpsPostedAsXmlWithTheBearerKeyThenFetchedByItsNumberAndCancelled) {
  Variante v("abase-api", "ABase", "/ABase");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderABaseAPIPropria");
  v.c().Configuracoes.Geral.Emitente.WSChaveAcesso = kChaveABase;
  // The "less than" sign is there on purpose. It has to be escaped in the XML, and the test later
  // checks that the stored NFS-e still holds the escaped form, which shows the text was not
  // unescaped on its way into the note.
  v.nota(123).NFSe().Servico.Discriminacao = "Consultoria a < b";
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  // Fatal, because what follows reads the first request and the protocol. On failure it prints
  // both sides: the errors the component reports and the server's list of refusals, which tells a
  // rejected document from an answer that was read wrongly.
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  // The signed DPS as the body itself: declared UTF-8, one line, neither packed nor encoded.
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /ABase/recepcionardps");
  ASSERT_EQ(v.servidor.membros().size(), 1u);
  // What the server received is compared with what the component says it sent, so ArquivoEnvio can
  // be trusted as the record of the request body in the checks after it.
  EXPECT_EQ(v.servidor.membros()[0], e.ArquivoEnvio);
  // rfind with start position 0 can match only at the beginning, so comparing its result with 0 is
  // a "starts with" test that does not scan the rest of the text. The same form is used throughout
  // these tests.
  EXPECT_EQ(e.ArquivoEnvio.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS", 0), 0u);
  EXPECT_EQ(e.Protocolo, "70001");
  // The send brings back a protocol and no NFS-e, so the note must stay unconfirmed until a query
  // delivers the document.
  EXPECT_EQ(v.c().NotasFiscais[0].Confirmada, false);

  v.c().ConsultarLoteRps(e.Protocolo);
  EXPECT_EQ(v.c().WebService.ConsultaLoteRps.Situacao, "4") << errosApi(v.c().WebService.ConsultaLoteRps);
  // This query is a GET without a body, so the path relative to the configured address is what
  // gets recorded as the request.
  EXPECT_EQ(v.c().WebService.ConsultaLoteRps.ArquivoEnvio, "/consultarlotedps/70001");
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /ABase/consultarlotedps/70001");

  // The NFS-e the interface built from that DPS, stored as the bytes it sent; asked
  // for by the DPS id, the number goes in the path.
  const TNFSeConsultaNFSeporRpsResponse& q = v.consultarRps("DPS355030821122233300018100001000000000000123");
  ASSERT_TRUE(q.Sucesso) << errosApi(q);
  // The query was given the full 45-character DPS Id, yet the path holds 123: the last 15 digits,
  // 000000000000123, without their leading zeros.
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /ABase/consultarnfsedps/123");
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  // A copy, not a reference. The server's own record changes later, when the cancellation adds an
  // event to it, while this one keeps the key and the document as they were when issued.
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(q.idNota, autorizada.chave);
  EXPECT_EQ(q.NumeroNota, "5001");
  EXPECT_EQ(q.Situacao, "PROCESSADO");
  TNotaFiscal& nota = v.c().NotasFiscais[0];
  // The list still has one note: the answer went into the note that sent the DPS instead of being
  // appended as a second one.
  EXPECT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_TRUE(nota.Confirmada);
  // The stored text is compared byte for byte with what the server sent, less the XML declaration.
  // Any rebuilding of the document from its parsed fields would show here, and would also break
  // the signatures inside it.
  EXPECT_EQ(nota.XmlNfse, autorizada.nfse.substr(autorizada.nfse.find("?>") + 2));
  EXPECT_NE(nota.XmlNfse.find("a &lt; b"), std::string::npos);
  EXPECT_EQ(nota.NFSe().infNFSe.ID, autorizada.chave);
  // The same NFS-e damaged on its way: refused whole, the response and the note as they were.
  const std::string guardada = nota.XmlNfse;
  // From here the server replaces the first text by the second in its answers. The processing time
  // becomes a word followed by the real date, so the document stays well formed and just the value
  // is unreadable.
  v.servidor.danificar("<dhProc>", "<dhProc>ontem");
  const TNFSeConsultaNFSeporRpsResponse& ruim = v.consultarRps("DPS355030821122233300018100001000000000000123");
  // Two empty strings end the alteration. It must happen before the next request, or the
  // cancellation below would get altered answers too.
  v.servidor.danificar("", "");
  // This is the same object as q, read again after the damaged answer. The number and situation
  // that the good query had filled in must be empty now, while the note in the list keeps its
  // earlier document.
  EXPECT_FALSE(ruim.Sucesso);
  EXPECT_NE(errosApi(ruim).find("dhProc"), std::string::npos) << errosApi(ruim);
  EXPECT_TRUE(ruim.Situacao.empty());
  EXPECT_TRUE(ruim.NumeroNota.empty());
  EXPECT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, guardada);

  v.c().EnviarEvento(v.cancelamento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(c.DescSituacao, "Nota Cancelada");
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /ABase/CancelarNfse");
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);
  // The XML declaration with version and encoding is 38 characters long, so finding the root
  // element at position 38 proves that it follows directly, with no line break or blank between
  // them.
  EXPECT_EQ(v.servidor.membros().back().find("<pedRegEvento"), 38u);
  // An empty list of refusals prints as "{}". It covers the whole test: the server objected to no
  // request, not even one whose result was not checked above.
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// First come the inputs the component stops by itself, with no request made, and then the messages
// the server returns. The order matters, because the check for an empty request list is possible
// only before the first real send.
TEST(NfseABaseAPIPropria, RefusedBeforeSendingAndTheInterfacesMessages) {
  Variante v("abase-api-recusas", "ABase", "/ABase");
  v.nota(7);
  // Without the access key nothing is sent.
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite), "X124 Emitente.WSChaveAcesso não informada.\n");
  v.c().Configuracoes.Geral.Emitente.WSChaveAcesso = kChaveABase;
  // A null protocol selects the query by number, while an empty one is a real input for the status
  // query. The two must not be confused when adding a case.
  struct Caso {
    const char* protocolo;
    const char* rps;
    const char* erro;
  };
  // Both values end up in the path of a GET. Text such as "1/../2" or "7?x=1" would change which
  // address is called, so it is refused as invalid, with the rejected value shown, instead of
  // being sent.
  for (const Caso& k : {Caso{"", "1", "X101 Número do Protocolo não informado.\n"},
                        Caso{"1/../2", "1", "X101 Número do Protocolo inválido: 1/../2\n"},
                        Caso{nullptr, "", "X102 Número do RPS/DPS não informado.\n"},
                        Caso{nullptr, "7?x=1", "X102 Número do RPS/DPS inválido: 7?x=1\n"}}) {
    if (k.protocolo) {
      v.c().ConsultarLoteRps(k.protocolo);
      EXPECT_EQ(errosApi(v.c().WebService.ConsultaLoteRps), k.erro);
    } else {
      EXPECT_EQ(errosApi(v.consultarRps(k.rps)), k.erro);
    }
  }
  // Covers the send without a key and the four queries together: none of them reached the server.
  EXPECT_TRUE(v.servidor.caminhos().empty());

  // An "L000" message with the protocol is an alert.
  v.servidor.falhar(FalhaNacional::AvisoL000);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  EXPECT_TRUE(e.Sucesso) << errosApi(e);
  ASSERT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(e.Alertas[0].Codigo, "L000");
  EXPECT_EQ(e.Protocolo, "70001");
  // The same DPS again: the interface's refusal under "Erros".
  v.servidor.falhar(FalhaNacional::Nenhuma);
  // The note was not cleared, so the DPS received in the previous send goes out again and the
  // server refuses it as repeated. The check takes the code and its blank alone, leaving the
  // wording free.
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite).substr(0, 6), "E0014 ");
  // An RPS the interface does not hold.
  EXPECT_EQ(errosApi(v.consultarRps("99")), "E0006 DPS não encontrada.\n");
  // A key the interface does not take: its bare <Erro> is the one error, without code.
  v.c().Configuracoes.Geral.Emitente.WSChaveAcesso = "outra";
  // The text begins with a blank because the error has no code and errosApi still writes the
  // separator.
  EXPECT_EQ(errosApi(v.consultarRps("7")), " Token de acesso inválido.\n");
}

// Every copy of the "Erros" list is read: a refusal in a second one is never passed over.
struct ABaseExposto : TZAZiNFSeProviderABaseAPIPropria {
  using TZAZiNFSeProviderABaseAPIPropria::TZAZiNFSeProviderABaseAPIPropria;
  using TZAZiNFSeProviderABaseAPIPropria::ProcessarMensagemErrosXml;
  using TZAZiNFSeProviderABaseAPIPropria::TratarRetornoEnviarEvento;
};

// Feeds answers straight to the provider's reading steps, without a request. The derived class
// above makes those steps callable; the component passed to the constructor supplies the settings.
TEST(NfseABaseAPIPropria, EveryCopyOfTheErrorListIsRead) {
  Variante v("abase-api-listas", "ABase", "/ABase");
  ABaseExposto p(v.c());
  // The first list is empty and the second holds the refusal. A reader that stopped at the first
  // element of that name would see no error and take the answer for a success.
  const std::string listas = "<Erros/><Erros><Erro><Codigo>E1</Codigo><Descricao>Recusado</Descricao></Erro></Erros>";
  orvane::platform::dfe::XmlDocument d = orvane::platform::dfe::XmlDocument::parseUntrusted("<r>" + listas + "</r>");
  TNFSeEmiteResponse e;
  p.ProcessarMensagemErrosXml(d.root(), e);
  EXPECT_EQ(errosApi(e), "E1 Recusado\n");
  TNFSeEnviarEventoResponse c;
  c.ArquivoRetorno = "<CancelarNfseResponse>" + listas + "</CancelarNfseResponse>";
  p.TratarRetornoEnviarEvento(c);
  // Only the beginning is compared, so the event's reader may add further messages after the
  // refusal; what counts is that the refusal comes first and that the operation is no success.
  EXPECT_EQ(errosApi(c).rfind("E1 Recusado\n", 0), 0u) << errosApi(c);
  EXPECT_FALSE(c.Sucesso);
}

// In contrast to a send that returns just a protocol, this provider's answer already carries the
// NFS-e, so the note is confirmed at once. The test then goes through status, a damaged status, a
// repeated send, the cancellation and a failure, all on the same server.
TEST(NfseSpeedGovAPIPropria, DpsPostedAsXmlToV101StatusByProtocolAndEventToTheBareAddress) {
  Variante v("speedgov-api", "SpeedGov", "/SpeedGov");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderSpeedGovAPIPropria");
  v.nota(321);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /SpeedGov/v101");
  ASSERT_EQ(v.servidor.membros().size(), 1u);
  EXPECT_EQ(v.servidor.membros()[0], e.ArquivoEnvio);
  EXPECT_EQ(e.ArquivoEnvio.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS", 0), 0u);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.Link, autorizada.chave);
  EXPECT_TRUE(v.c().NotasFiscais[0].Confirmada);
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, autorizada.nfse);

  // The status of the protocol: a GET without body, the path kept as what was sent.
  v.c().ConsultarSituacao("");
  EXPECT_EQ(errosApi(v.c().WebService.ConsultaSituacao), "X101 Número do Protocolo não informado.\n");
  // The one request counted is the DPS itself, so the status query with an empty protocol was
  // stopped before sending.
  EXPECT_EQ(v.servidor.caminhos().size(), 1u);
  v.c().ConsultarSituacao("70001");
  // The reference is taken once and read again after the damaged status further down. It follows
  // the component's response object, so there it shows the newest query, not this one.
  const TNFSeConsultaSituacaoResponse& s = v.c().WebService.ConsultaSituacao;
  EXPECT_TRUE(s.Sucesso) << errosApi(s);
  EXPECT_EQ(s.ArquivoEnvio, "/v101/protocolo/70001");
  EXPECT_EQ(s.idNota, autorizada.chave);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /SpeedGov/v101/protocolo/70001");
  v.c().ConsultarSituacao("70009");
  EXPECT_EQ(errosApi(v.c().WebService.ConsultaSituacao), "E0006 Protocolo não encontrado.\n");
  // A status whose time cannot be read is refused whole: no key taken.
  v.servidor.danificar("2026-12-31T15:00:00-03:00", "31/12/2026");
  v.c().ConsultarSituacao("70001");
  v.servidor.danificar("", "");
  EXPECT_FALSE(s.Sucesso);
  EXPECT_NE(errosApi(s).find("dataHoraProcessamento: \"31/12/2026\""), std::string::npos) << errosApi(s);
  EXPECT_TRUE(s.idNota.empty());

  // The same DPS again: the service's "codigo_erro" list read as the national refusal
  // of a repeated DPS, so the NFS-e is asked for by the DPS id and not sent again.
  v.c().NotasFiscais.Clear();
  // The same number gives the same DPS Id, and that is what makes the server see a repetition. The
  // list is cleared first, so the second send is a fresh note that has no NFS-e yet.
  v.nota(321);
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  // The refusal E0014 becomes an alert and the send a success, because the NFS-e issued earlier
  // can be fetched. The last request is therefore a GET by key, and the server still holds a
  // single NFS-e.
  EXPECT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  ASSERT_EQ(v.c().WebService.Emite.Alertas.Count(), 1u);
  EXPECT_EQ(v.c().WebService.Emite.Alertas[0].Codigo, "E0014");
  EXPECT_EQ(v.c().WebService.Emite.ArquivoRetorno.rfind("[{\"codigo_erro\"", 0), 0u);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /SpeedGov/nfse/" + autorizada.chave);
  EXPECT_EQ(v.servidor.notas().size(), 1u);

  v.c().EnviarEvento(v.cancelamento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /SpeedGov");
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);

  // The service's bare failure object.
  v.c().NotasFiscais.Clear();
  // A new number, so the outcome cannot be mixed up with the refusal of a repeated DPS. The object
  // the server returns has a message but no code, and the component reports it under E9999.
  v.nota(322);
  v.servidor.falhar(FalhaNacional::MensagemSpeedGov);
  v.c().Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite), "E9999 An error has occurred.\n");
  // The one refusal the interface made: the repeated DPS.
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()),
            "{ \"DPS repetida DPS355030821122233300018100001000000000000321\" }");
}

// Checks the conversion alone, text in and text out. The provider's own member names are changed
// to the national ones, so the reader of national messages can handle them without knowing this
// provider.
TEST(NfseSpeedGovAPIPropria, ServiceErrorObjectsAreTheNationalMessages) {
  struct Caso {
    const char* resposta;
    const char* lida;
  };
  // A bare list or object is placed under "Erros", and a missing detail becomes an empty
  // "complemento". Entries that already use "codigo" stay as they are. The word "codigo_erro" as a
  // value, not a name, changes nothing. Members come out in alphabetical order because the JSON
  // library sorts them, so "Message" precedes "idDps". Text that is not JSON returns untouched.
  const Caso casos[] = {
      {R"([{"codigo_erro":"E1","mensagem":"m","detalhes":"d"}])",
       R"({"Erros":[{"codigo":"E1","complemento":"d","descricao":"m"}]})"},
      {R"({"codigo_erro":"E2","mensagem":"m"})", R"({"Erros":{"codigo":"E2","complemento":"","descricao":"m"}})"},
      {R"({"erros":[{"codigo_erro":"E3","mensagem":"x"},{"codigo":"E4"}],"idDps":"1"})",
       R"({"erros":[{"codigo":"E3","complemento":"","descricao":"x"},{"codigo":"E4"}],"idDps":"1"})"},
      {R"({"idDps":"1","Message":"codigo_erro"})", R"({"Message":"codigo_erro","idDps":"1"})"},
      {R"({"idDps":"1"})", R"({"idDps":"1"})"},
      {"<html>codigo_erro</html>", "<html>codigo_erro</html>"},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(TZAZiNFSeProviderSpeedGovAPIPropria::NormalizarMensagens(k.resposta), k.lida) << k.resposta;
}

// This provider receives a whole NFS-e and not just a DPS: the component builds and signs the
// document, the server confirms it with a key, and the note keeps the text that was sent. Queries
// and events then go to paths below the same address.
TEST(NfseCittaAPIPropria, SignedNfseInTheLotMemberThenQueriedAndCancelledByItsEvent) {
  Variante v("citta-api", "Citta", "/Citta");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderCittaAPIPropria");
  // The document sent is an NFS-e, so it needs a DFS-e number of its own besides the DPS number.
  // The test gives both the same value.
  v.nota(123).NFSe().infNFSe.nDFSe = "123";
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /Citta");
  // One member with one string, inflating to the signed NFS-e (checked by the interface
  // against the national schema and its signature).
  EXPECT_EQ(e.ArquivoEnvio.rfind("{\"LoteXmlGZipB64\":[\"", 0), 0u) << e.ArquivoEnvio;
  // With one string in the list no closing quote, comma and opening quote can follow each other,
  // so this rules out a second entry without parsing the JSON.
  EXPECT_EQ(e.ArquivoEnvio.find("\",\""), std::string::npos);
  ASSERT_EQ(v.servidor.membros().size(), 1u);
  const std::string nfse = v.servidor.membros()[0];
  EXPECT_EQ(nfse.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFSe", 0), 0u) << nfse;
  EXPECT_NE(nfse.find("<Signature"), std::string::npos);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const std::string chave = v.servidor.notas().begin()->first;
  // Two identifiers come back in different fields: Link holds the key of the NFS-e and idNota
  // holds the Id of the DPS. Code that reads idNota as the key would be wrong for this provider.
  EXPECT_EQ(e.Link, chave);
  EXPECT_EQ(e.idNota, "DPS355030821122233300018100001000000000000123");
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_TRUE(v.c().NotasFiscais[0].Confirmada);
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, nfse);

  const TNFSeConsultaNFSeporRpsResponse& q = v.consultarRps("DPS355030821122233300018100001000000000000123");
  EXPECT_TRUE(q.Sucesso) << errosApi(q);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Citta/DPS355030821122233300018100001000000000000123");
  EXPECT_EQ(q.Link, "https://nfse.citta.test/" + chave);
  EXPECT_EQ(q.Situacao, "Autorizada");

  TInfEvento ev = v.cancelamento(chave);
  ev.pedRegEvento.nPedRegEvento = 1;
  v.c().EnviarEvento(ev);
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /Citta/eventos");
  const std::string evento = v.servidor.membros().back();
  EXPECT_EQ(evento.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><evento", 0), 0u) << evento;
  // The event Id is "EVT", the key, the event type 101101 and the sequence in three digits, so
  // nPedRegEvento 1 gives 001. The request inside it uses "PRE", the key and the type, without the
  // sequence.
  EXPECT_NE(evento.find("<infEvento Id=\"EVT" + chave + "101101001\">"), std::string::npos) << evento;
  EXPECT_NE(evento.find("<infPedReg Id=\"PRE" + chave + "101101\">"), std::string::npos);
  // The number comes from the key itself: 23 characters for city, environment, kind of
  // registration and registration are skipped and the next 13 are the NFS-e number. Going through
  // stoll drops the leading zeros, as the element must not have them.
  EXPECT_NE(evento.find("<nDFSe>" + std::to_string(std::stoll(chave.substr(23, 13))) + "</nDFSe>"), std::string::npos);
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);

  // The same DPS again: the refusal of its lot entry, nothing recorded.
  v.c().NotasFiscais.Clear();
  // The same number and DFS-e number as in the first send, so the server finds the DPS Id already
  // recorded. The refusal sits in the entry for that document within the lot, and the new note
  // must stay unconfirmed.
  v.nota(123).NFSe().infNFSe.nDFSe = "123";
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite), "E0014 DPS já recebida.\n");
  EXPECT_FALSE(v.c().NotasFiscais[0].Confirmada);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()),
            "{ \"DPS repetida DPS355030821122233300018100001000000000000123\" }");
}

TEST(NfseCittaAPIPropria, WhatTheInterfaceDoesNotTakeIsRefusedBeforeSending) {
  Variante v("citta-api-recusas", "Citta", "/Citta");
  // One note more than the limit of 50, the smallest lot that must be refused. The limit is
  // checked before the documents are sent, so no request is counted.
  for (int i = 1; i <= 51; ++i) v.nota(i);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite),
            "X003 Conjunto de DPS transmitidos (máximo de 50 DPS) excedido. Quantidade atual: 51\n");
  const std::string chave(50, '1');
  v.c().ConsultarNFSePorChave(chave);
  EXPECT_EQ(errosApi(v.c().WebService.ConsultaNFSe), "X001 Serviço não implementado pelo Provedor.\n");
  v.c().ConsultarEvento(chave, TtpEvento::teCancelamento, 0);
  EXPECT_EQ(errosApi(v.c().WebService.ConsultarEvento), "X001 Serviço não implementado pelo Provedor.\n");
  TInfEvento semChave = v.cancelamento("");
  v.c().EnviarEvento(semChave);
  EXPECT_EQ(errosApi(v.c().WebService.EnviarEvento), "X004 Nenhum Evento adicionado ao componente\n");
  // The path needs a complete DPS Id, "DPS" and 42 digits. "DPS123" has the prefix but not the
  // length, and it is refused instead of being completed.
  EXPECT_EQ(errosApi(v.consultarRps("DPS123")), "X126 Identificador da DPS inválido: DPS123\n");
  EXPECT_TRUE(v.servidor.caminhos().empty());

  // A word where the answer's date-time belongs: refused naming the member, and no note
  // takes the NFS-e it carries.
  v.c().NotasFiscais.Clear();
  v.nota(201).NFSe().infNFSe.nDFSe = "201";
  // The whole member is replaced, name included, so no other date in the answer is touched. The
  // server has accepted the document at this point; what is tested is that the component does not
  // take a result it cannot fully read.
  v.servidor.danificar("\"DataHoraProcessamento\":\"2026-12-31T15:00:00-03:00\"", "\"DataHoraProcessamento\":\"ontem\"");
  v.c().Emitir("3", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  EXPECT_FALSE(e.Sucesso);
  EXPECT_NE(errosApi(e).find("DataHoraProcessamento"), std::string::npos) << errosApi(e);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_TRUE(v.c().NotasFiscais[0].XmlNfse.empty());
  EXPECT_FALSE(v.c().NotasFiscais[0].Confirmada);

  // A lot whose second NFS-e does not unpack: the answer is refused naming it (an
  // outcome to be asked for), and the first, sound one is not taken either.
  v.c().NotasFiscais.Clear();
  v.nota(301).NFSe().infNFSe.nDFSe = "301";
  v.nota(302).NFSe().infNFSe.nDFSe = "302";
  // This is the part of the answer up to the opening quote of the second document's packed text.
  // Adding "AAAA" there keeps the Base64 valid but puts three zero bytes in front, so the data no
  // longer starts as gzip does and cannot be unpacked.
  const std::string segunda = "\"id\":\"DPS355030821122233300018100001000000000000302\",\"xmlGZipB64\":\"";
  v.servidor.danificar(segunda, segunda + "AAAA");
  v.c().Emitir("4", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& l = v.c().WebService.Emite;
  EXPECT_FALSE(l.Sucesso);
  ASSERT_EQ(l.Erros.Count(), 1u) << errosApi(l);
  EXPECT_EQ(l.Erros[0].Codigo, "X201");
  // Documents are counted from 1 in the message, so the entry at index 1 is called NFS-e 2.
  EXPECT_NE(l.Erros[0].Descricao.find("A NFS-e 2 da resposta não pôde ser lida"), std::string::npos)
      << l.Erros[0].Descricao;
  ASSERT_EQ(v.c().NotasFiscais.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(v.c().NotasFiscais[i].XmlNfse.empty()) << i;
    EXPECT_FALSE(v.c().NotasFiscais[i].Confirmada) << i;
  }
  // An answer of groups nested past any answer's depth is refused before it is built,
  // naming why, and no note takes anything.
  v.c().NotasFiscais.Clear();
  v.nota(401).NFSe().infNFSe.nDFSe = "401";
  // The brackets are balanced, so the text is valid JSON apart from its depth. A reader calling
  // itself for each level could run out of stack at 100000 levels; the limit of 64 stops it long
  // before that.
  v.servidor.danificar("\"DataHoraProcessamento\":", "\"x\":" + std::string(100000, '[') + std::string(100000, ']') +
                                                       ",\"DataHoraProcessamento\":");
  v.c().Emitir("5", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& fundo = v.c().WebService.Emite;
  EXPECT_FALSE(fundo.Sucesso);
  // The message printed on failure is cut to 300 characters, as an error quoting the altered
  // answer could be hundreds of thousands of characters long.
  EXPECT_NE(errosApi(fundo).find("grupos aninhados em mais de 64 níveis"), std::string::npos) << errosApi(fundo).substr(0, 300);
  EXPECT_TRUE(v.c().NotasFiscais[0].XmlNfse.empty());
  v.servidor.danificar("", "");
}

// The NFS-e goes unsigned in a SOAP operation and the answer is a protocol with an informative
// message. The status is then read in its normal, unknown and altered forms, followed by the
// cancellation event and an altered cancellation answer.
TEST(NfseDBSellerAPIPropria, UnsignedNfseInTheBatchOperationStatusAndCancellationEvent) {
  Variante v("dbseller-api", "DBSeller", "/DBSeller");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderDBSellerAPIPropria");
  v.nota(123).NFSe().infNFSe.nDFSe = "123";
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  // The NFS-e document itself, unsigned and without its declaration, as CDATA in the
  // batch operation (the interface checks its DPS against the national schema).
  ASSERT_EQ(v.servidor.membros().size(), 1u);
  const std::string nfse = v.servidor.membros()[0];
  EXPECT_EQ(nfse.rfind("<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\"", 0), 0u) << nfse;
  EXPECT_EQ(nfse.find("Signature"), std::string::npos);
  EXPECT_NE(e.EnvelopeEnvio.find("<e:RecepcionarLoteRps><xml><![CDATA[<NFSe"), std::string::npos) << e.EnvelopeEnvio;
  // The namespace of the operation is built from the server's own address plus a fixed path, so it
  // differs from run to run and the expected text has to be composed here in the same way.
  EXPECT_NE(e.EnvelopeEnvio.find("xmlns:e=\"" + v.servidor.url("") + "/webservice/index/homologacao\""),
            std::string::npos);
  // The service's "L000" message is an alert; its protocol is kept for the status.
  ASSERT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(e.Alertas[0].Codigo, "L000");
  EXPECT_EQ(e.Protocolo, "80001");
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const std::string chave = v.servidor.notas().begin()->first;

  v.c().ConsultarSituacao("80001");
  const TNFSeConsultaSituacaoResponse& s = v.c().WebService.ConsultaSituacao;
  EXPECT_TRUE(s.Sucesso) << errosApi(s);
  EXPECT_EQ(s.Situacao, "4");
  // The request is compared whole. It shows that the issuer's registration travels as bare digits
  // and that nothing else, such as an empty municipal registration, is added.
  EXPECT_EQ(s.ArquivoEnvio,
            "<ConsultarSituacaoLoteRpsEnvio><Prestador><Cnpj>11222333000181</Cnpj></Prestador><Protocolo>80001"
            "</Protocolo></ConsultarSituacaoLoteRpsEnvio>");
  // A protocol it does not know: its error, and the batch's situation "3" whatever it said.
  v.c().ConsultarSituacao("80009");
  EXPECT_EQ(errosApi(v.c().WebService.ConsultaSituacao), "E0006 Protocolo não encontrado.\n");
  EXPECT_EQ(v.c().WebService.ConsultaSituacao.Situacao, "3");
  // A situation outside the table refuses the answer: nothing of it is taken.
  for (const char* situacao : {"9", "4x"}) {
    // A new call takes the place of the previous alteration, which is why the second value is
    // tested without a reset between the two rounds.
    v.servidor.danificar("<Situacao>4</Situacao>", std::string("<Situacao>") + situacao + "</Situacao>");
    v.c().ConsultarSituacao("80001");
    const TNFSeConsultaSituacaoResponse& q = v.c().WebService.ConsultaSituacao;
    EXPECT_FALSE(q.Sucesso);
    ASSERT_EQ(q.Erros.Count(), 1u) << errosApi(q);
    EXPECT_EQ(q.Erros[0].Codigo, "X201");
    EXPECT_NE(q.Erros[0].Descricao.find(std::string("Conteúdo inválido para um código da tabela em Situacao: \"") + situacao),
              std::string::npos)
        << q.Erros[0].Descricao;
    EXPECT_TRUE(q.Situacao.empty());
    EXPECT_TRUE(q.NumeroLote.empty());
  }
  // The interface's own failure element is an error without a message list; an alert
  // list beside the messages gives alerts only.
  struct Mensagens {
    const char* resposta;
    const char* erros;
    const char* alerta;
    const char* situacao;
  } mensagens[] = {
      {"<Situacao>4</Situacao><ErroWebServiceResposta><CodigoErro>E500</CodigoErro><MensagemErro>Falha interna"
       "</MensagemErro></ErroWebServiceResposta>",
       "E500 Falha interna\n", "", "3"},
      {"<Situacao>4</Situacao><ListaMensagemRetorno><MensagemRetorno><Codigo>L000</Codigo><Mensagem>Lote processado"
       "</Mensagem></MensagemRetorno></ListaMensagemRetorno><ListaMensagemAlertaRetorno><MensagemRetorno><Codigo>A1"
       "</Codigo><Mensagem>Confira o tomador</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>A2</Codigo>"
       "</MensagemRetorno></ListaMensagemAlertaRetorno>",
       "", "L000 A1", "4"},
  };
  // In the first case the answer says 4, but the failure element makes it an error and the
  // situation becomes 3. In the second, L000 and A1 become alerts and the situation stays 4; A2
  // has a code but no message text and is not taken as an alert.
  for (const Mensagens& k : mensagens) {
    SCOPED_TRACE(k.resposta);
    v.servidor.danificar("<Situacao>4</Situacao>", k.resposta);
    v.c().ConsultarSituacao("80001");
    const TNFSeConsultaSituacaoResponse& q = v.c().WebService.ConsultaSituacao;
    EXPECT_EQ(errosApi(q), k.erros);
    std::string alertas;
    for (std::size_t i = 0; i < q.Alertas.Count(); ++i) alertas += (i ? " " : "") + q.Alertas[i].Codigo;
    EXPECT_EQ(alertas, k.alerta);
    EXPECT_EQ(q.Situacao, k.situacao);
  }
  // The alteration must end before the cancellation, whose outcome is checked as a real one.
  v.servidor.danificar("", "");

  TInfEvento ev = v.cancelamento(chave);
  ev.pedRegEvento.nPedRegEvento = 1;
  v.c().EnviarEvento(ev);
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(c.Protocolo, "EV1");
  // The last document the server received is the event, as the status queries before it add
  // nothing that is read here. The key, the type 101101 and the sequence 001 form its Id, as with
  // the other providers that send a whole event.
  const std::string evento = v.servidor.membros().back();
  EXPECT_NE(evento.find("<infEvento Id=\"EVT" + chave + "101101001\">"), std::string::npos) << evento;
  EXPECT_NE(evento.find("<pedRegEvento versao=\"1.01\"><infPedReg Id=\"PRE" + chave + "101101\">"), std::string::npos);
  EXPECT_NE(c.EnvelopeEnvio.find("<e:CancelarNfse>"), std::string::npos);
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
  // The cancellation's reason stands in its event element; a rejection's in "infRej".
  EXPECT_NE(evento.find("<e101101><xDesc>Cancelamento de NFS-e</xDesc><cMotivo>1</cMotivo><xMotivo>"), std::string::npos)
      << evento;
  // Just the request is examined, not what the server answers. The reason fields move with the
  // event type: directly in the event element for a cancellation, inside infRej for a rejection by
  // the customer, whose element is e203206.
  TInfEvento rej = v.cancelamento(chave);
  rej.pedRegEvento.tpEvento = TtpEvento::teRejeicaoTomador;
  v.c().EnviarEvento(rej);
  const std::string pedido = v.c().WebService.EnviarEvento.ArquivoEnvio;
  EXPECT_NE(pedido.find("</xDesc><infRej><cMotivo>1</cMotivo><xMotivo>"), std::string::npos) << pedido;
  EXPECT_NE(pedido.find("<e203206>"), std::string::npos) << pedido;

  // A cancellation answer damaged on its way is refused whole: no protocol taken, the
  // note not cancelled.
  v.c().NotasFiscais.Clear();
  // The first NFS-e already carries a cancellation, so a new one is issued to have something that
  // can still be cancelled. It needs another number or its DPS would be refused as repeated.
  v.nota(124).NFSe().infNFSe.nDFSe = "124";
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  std::string outra;
  // The server's records are ordered by key, so the new one need not be the last. It is found as
  // the key that is not the first, and the assertion after the loop guards against none being
  // there.
  for (const auto& [k, nota] : v.servidor.notas())
    if (k != chave) outra = k;
  ASSERT_FALSE(outra.empty());
  // The replaced text stops before the time zone, which stays behind the word. The error is
  // expected to quote the element and the start of its content.
  v.servidor.danificar("<dhRecebimento>2026-12-31T15:00:00", "<dhRecebimento>ontem");
  v.c().EnviarEvento(v.cancelamento(outra));
  const TNFSeEnviarEventoResponse& d = v.c().WebService.EnviarEvento;
  EXPECT_FALSE(d.Sucesso);
  ASSERT_EQ(d.Erros.Count(), 1u) << errosApi(d);
  EXPECT_EQ(d.Erros[0].Codigo, "X201");
  EXPECT_NE(d.Erros[0].Descricao.find("dhRecebimento: ontem"), std::string::npos) << d.Erros[0].Descricao;
  // The answer does carry a protocol and a confirmation. None of the fields may be filled from it,
  // so that a caller who looks at just one of them does not take the NFS-e as cancelled.
  EXPECT_TRUE(d.Protocolo.empty());
  EXPECT_FALSE(d.SucessoCanc);
  EXPECT_TRUE(d.DescSituacao.empty());
}

// Each refused operation is checked for its message, and the empty request list at the end covers
// them together. The unit and synchronous modes also leave ArquivoEnvio empty, which shows that
// the refusal comes before the document is built.
TEST(NfseDBSellerAPIPropria, SendsItDoesNotOfferAreRefusedBeforeBuilding) {
  Variante v("dbseller-api-recusas", "DBSeller", "/DBSeller");
  v.nota(1);
  for (TmodoEnvio m : {TmodoEnvio::meUnitario, TmodoEnvio::meLoteSincrono}) {
    v.c().Emitir("1", m, false);
    EXPECT_EQ(errosApi(v.c().WebService.Emite), "X001 Serviço não implementado pelo Provedor.\n");
    EXPECT_TRUE(v.c().WebService.Emite.ArquivoEnvio.empty());
  }
  // The first note is still in the list, so the automatic send now has two. This provider takes
  // one DPS per send, and the count is checked although the mode itself is offered.
  v.nota(2);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite),
            "X003 Conjunto de DPS transmitidos (máximo de 1 DPS) excedido. Quantidade atual: 2\n");
  EXPECT_EQ(errosApi(v.consultarRps("DPS355030821122233300018100001000000000000001")),
            "X001 Serviço não implementado pelo Provedor.\n");
  v.c().ConsultarNFSePorChave(std::string(50, '1'));
  EXPECT_EQ(errosApi(v.c().WebService.ConsultaNFSe), "X001 Serviço não implementado pelo Provedor.\n");
  v.c().ConsultarSituacao("");
  EXPECT_EQ(errosApi(v.c().WebService.ConsultaSituacao), "X101 Número do Protocolo não informado.\n");
  EXPECT_TRUE(v.servidor.caminhos().empty());
}

// A batch answer is a receipt only with one protocol to ask the batch by: without it (or
// with two) the send is no success, whatever alert the interface added.
TEST(NfseDBSellerAPIPropria, BatchAnswerWithoutOneProtocolIsNoReceipt) {
  Variante v("dbseller-api-protocolo", "DBSeller", "/DBSeller");
  // The text replaces the protocol element of the answer: removed, blank or given twice. A blank
  // one counts as missing, so both give X101. Two different ones cannot be told apart and give
  // X201, even though either would be readable by itself.
  struct Caso {
    const char* protocolo;
    const char* codigo;
  } casos[] = {{"", "X101"}, {"<Protocolo> </Protocolo>", "X101"},
               {"<Protocolo>80001</Protocolo><Protocolo>80009</Protocolo>", "X201"}};
  int numero = 1;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.protocolo);
    v.c().NotasFiscais.Clear();
    v.nota(numero).NFSe().infNFSe.nDFSe = std::to_string(numero);
    // The server numbers its protocols from 80001, one for each send, so note 1 gets 80001, note 2
    // gets 80002 and note 3 gets 80003. An extra send in this test would shift the numbers, and
    // the text to replace would no longer be found.
    v.servidor.danificar("<Protocolo>" + std::to_string(80000 + numero) + "</Protocolo>", k.protocolo);
    v.c().Emitir(std::to_string(numero), TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = v.c().WebService.Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_GE(e.Erros.Count(), 1u) << errosApi(e);
    EXPECT_EQ(e.Erros[0].Codigo, k.codigo) << errosApi(e);
    ++numero;
  }
  v.servidor.danificar("", "");
}

// The national environment's lot in the cancellation answer names the NFS-e the event went
// to: one naming another NFS-e cancels nothing of ours.
TEST(NfseDBSellerAPIPropria, CancellationLotOfAnotherNfseCancelsNothing) {
  Variante v("dbseller-api-adn", "DBSeller", "/DBSeller");
  v.nota(31).NFSe().infNFSe.nDFSe = "31";
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  const std::string chave = v.servidor.notas().begin()->first;
  // A key of the same length that the server did not issue: nines and a final 1. The right length
  // makes sure the refusal comes from the comparison and not from a check of the form.
  const std::string outra = std::string(chave.size() - 1, '9') + "1";
  // Puts the status element back and adds the national answer after it. That answer is JSON
  // carried as the text of an XML element, so the reader has to parse a second format inside the
  // first.
  auto adn = [](const std::string& k) {
    return "<status>1</status><respostaADN><RespostaADN><resposta>{\"DataHoraProcessamento\":"
           "\"2026-12-31T15:00:00-03:00\",\"Lote\":[{\"ChaveAcesso\":\"" + k + "\"}]}</resposta></RespostaADN>"
           "</respostaADN>";
  };
  struct Caso {
    std::string lote;
    bool cancelada;
    const char* erro;
  } casos[] = {{chave, true, ""}, {outra, false, "X204"}};
  // The service's own status says success in both rounds, so the key in the lot alone decides.
  // With the matching key the event counts and Link holds the key; with the other one the result
  // is X204 and Link stays empty.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lote);
    v.servidor.danificar("<status>1</status>", adn(k.lote));
    v.c().EnviarEvento(v.cancelamento(chave));
    const TNFSeEnviarEventoResponse& r = v.c().WebService.EnviarEvento;
    EXPECT_EQ(r.SucessoCanc, k.cancelada) << errosApi(r);
    EXPECT_EQ(r.Sucesso, k.cancelada);
    EXPECT_EQ(r.Erros.Count() ? r.Erros[0].Codigo : std::string(), k.erro) << errosApi(r);
    EXPECT_EQ(r.Link, k.cancelada ? chave : std::string());
  }
  v.servidor.danificar("", "");
}

// This provider follows the national REST paths below its own address: a POST to nfse, a GET by
// key and a POST to the key's eventos. The test shows that the city still gets the provider's own
// class and that the stored NFS-e contains the DPS it sent.
TEST(NfseRLZAPIPropria, NationalDpsThroughTheFamilyClassesThenKeyQueryAndCancellation) {
  Variante v("rlz-api", "RLZ", "/RLZ");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderRLZAPIPropria");
  v.nota(41);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /RLZ/nfse");
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  conferirNFSeDaNota(v.c().NotasFiscais[0], autorizada, v.servidor.membros()[0]);

  // Cleared so that the query has no note to fill: the NFS-e found by key must then be added to
  // the list as a new one.
  v.c().NotasFiscais.Clear();
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosApi(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /RLZ/nfse/" + autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, autorizada.nfse);

  v.c().EnviarEvento(v.cancelamento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /RLZ/nfse/" + autorizada.chave + "/eventos");
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// The same address receives both the DPS and the event, and the server tells them apart by their
// root element. The test begins with missing and wrong credentials, because the list of refusals
// at the end is compared in order.
TEST(NfseModernizacaoPublicaAPIPropria, SignedDpsPostedAsXmlWithBasicAuthenticationAndTheServicesRefusals) {
  Variante v("mp-api", "ModernizacaoPublica", "/ModernizacaoPublica");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderModernizacaoPublicaAPIPropria");
  v.nota(51).NFSe().Servico.Discriminacao = "Manutenção a < b";
  // Without the user nothing is sent.
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite),
            "X119 Emitente.WSUser não informado.\nX120 Emitente.WSSenha não informada.\n");
  EXPECT_TRUE(v.servidor.caminhos().empty());
  // A reference into the component's own settings, so changing the password between sends takes
  // effect on the next one without building the component again.
  TEmitenteConfNFSe& emitente = v.c().Configuracoes.Geral.Emitente;
  emitente.WSUser = "mp-usuario";
  emitente.WSSenha = "outra";
  // A password the service does not take: its "erro" is a plain value, the code.
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite), "401 Usuário ou senha inválidos.\n");
  // Accented: it travels in the single-byte form.
  emitente.WSSenha = "mp-senhá";
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /ModernizacaoPublica");
  // The signed DPS itself, one line, declared UTF-8: neither packed nor wrapped.
  EXPECT_EQ(v.servidor.membros().back(), e.ArquivoEnvio);
  EXPECT_EQ(e.ArquivoEnvio.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS", 0), 0u);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.Link, autorizada.chave);
  // The key is given in both Link and CodigoVerificacao, and a caller may read either.
  EXPECT_EQ(e.CodigoVerificacao, autorizada.chave);
  EXPECT_EQ(e.NumeroNota, "5001");
  const TNotaFiscal& nota = v.c().NotasFiscais[0];
  conferirNFSeDaNota(nota, autorizada, e.ArquivoEnvio);
  // Stored as received: the escaped text stays escaped, no bracket in its place.
  EXPECT_EQ(nota.XmlNfse, autorizada.nfse.substr(autorizada.nfse.find("?>") + 2));
  EXPECT_NE(nota.XmlNfse.find("a &lt; b"), std::string::npos);
  // The password never goes to a saved copy.
  EXPECT_EQ(e.EnvelopeEnvio.find("mp-senh"), std::string::npos);

  // The same DPS again: {"sucesso":"false"} and its "mensagem" as one error.
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(v.c().WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(v.c().WebService.Emite.Erros[0].Codigo, "E9999");
  EXPECT_EQ(v.c().WebService.Emite.Erros[0].Descricao.substr(0, 6), "E0014 ");
  EXPECT_FALSE(v.c().WebService.Emite.Sucesso);

  // The national query keeps its path under the family's address.
  v.c().NotasFiscais.Clear();
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosApi(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /ModernizacaoPublica/nfse/" + autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(v.c().NotasFiscais[0].NFSe().infNFSe.ID, autorizada.chave);

  // The signed event request posted the same way.
  v.c().EnviarEvento(v.cancelamento(autorizada.chave));
  // A success here also means that the server accepted the request's schema and signature, since
  // it checks them before recording the event.
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /ModernizacaoPublica");
  EXPECT_EQ(v.servidor.membros().back().rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedRegEvento", 0), 0u);
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);
  // Compared as a list, so the order and the number of refusals count as well: the wrong password
  // first, then the repeated DPS. The send without a user is absent because it never left the
  // component.
  EXPECT_EQ(v.servidor.recusas(), (std::vector<std::string>{"autenticação do ModernizacaoPublica",
                                                            "DPS repetida DPS355030821122233300018100001000000000000051"}));
}

TEST(NfseModernizacaoPublicaAPIPropria, AnswersReadAsTheNationalForm) {
  using W = TZAZiNFSeXWebserviceModernizacaoPublicaAPIPropria;
  struct Caso {
    const char* resposta;
    const char* lida;
  };
  // A null second member means that the text must come back unchanged, as with a successful answer
  // or a file that is no message. For the other two the text shown becomes the description of one
  // error: a refusal written as the string "false", and a page that is no JSON at all.
  const Caso casos[] = {
      {R"({"sucesso":"false","mensagem":"Lote inválido"})", "Lote inválido"},
      {"<html>Erro interno</html>", "<html>Erro interno</html>"},
      {R"({"sucesso":"true","xml":"<NFSe/>"})", nullptr},
      {"%PDF-1.4 ...", nullptr},
  };
  for (const Caso& k : casos) {
    const std::string t = W::NormalizarResposta(k.resposta);
    if (!k.lida) {
      EXPECT_EQ(t, k.resposta);
      continue;
    }
    // The result is parsed instead of compared as text, so the order of the members and the way
    // accents are escaped do not matter.
    const auto o = nlohmann::json::parse(t);
    EXPECT_EQ(o["erros"][0]["codigo"], "E9999") << k.resposta;
    EXPECT_EQ(o["erros"][0]["descricao"], k.lida) << k.resposta;
  }
}

// The send's answer read by the family: a processing time that is no date-time is an
// error naming its member, never a zero date beside a success.
TEST(NfseModernizacaoPublicaAPIPropria, AnAnswerDateThatIsNoDateIsRefusedNamingIt) {
  // Makes the protected reading step callable, so answers can be handed over as text. No request
  // is made in this test; the server exists because the component needs its settings.
  struct Leitor : TZAZiNFSeProviderModernizacaoPublicaAPIPropria {
    using TZAZiNFSeProviderModernizacaoPublicaAPIPropria::TZAZiNFSeProviderModernizacaoPublicaAPIPropria;
    using TZAZiNFSeProviderModernizacaoPublicaAPIPropria::TratarRetornoEmitir;
  };
  Variante v("mp-api-datas", "ModernizacaoPublica", "/ModernizacaoPublica");
  Leitor p(v.c());
  struct Caso {
    const char* data;
    bool lida;
  };
  // An empty date is allowed and counts as not given. The day/month form with slashes is read too.
  // Month 13 with day 45 has the right shape but is no date, so the check must go further than the
  // pattern.
  const Caso casos[] = {{"2024-03-15T10:20:30-03:00", true}, {"", true}, {"15/03/2024 10:20:30", true},
                        {"2024-13-45T10:20:30", false}, {"ontem", false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.data);
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = std::string(R"({"dataHoraProcessamento":")") + k.data + R"(","chaveAcesso":"K1","erros":[]})";
    p.TratarRetornoEmitir(r);
    if (k.lida) {
      EXPECT_EQ(errosApi(r), "");
      EXPECT_EQ(r.Link, "K1");
    } else {
      ASSERT_EQ(r.Erros.Count(), 1u);
      EXPECT_EQ(r.Erros[0].Codigo, "X999");
      EXPECT_NE(r.Erros[0].Descricao.find("dataHoraProcessamento"), std::string::npos) << r.Erros[0].Descricao;
    }
  }
  // A key that is a group or a list is no key: the answer is refused naming it.
  for (const char* chave : {R"({"chave_acesso":{"k":"K1"}})", R"({"chaveAcesso":["K1"]})"}) {
    SCOPED_TRACE(chave);
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = chave;
    p.TratarRetornoEmitir(r);
    EXPECT_EQ(r.Link, "");
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_NE(r.Erros[0].Descricao.find("chave"), std::string::npos) << r.Erros[0].Descricao;
  }
  // The NFS-e in "xml" cut short, without its group or with a processing time that is no
  // date: an error naming the place, and no NFS-e taken into the list.
  const std::pair<const char*, const char*> xmls[] = {
      {"<NFSe><infNFSe><nNFSe>5</nNFSe>", "ilegível"},
      {"<NFSe><outro/></NFSe>", "infNFSe"},
      {"<NFSe><infNFSe><nNFSe>5</nNFSe><dhProc>2024-02-30T10:00:00</dhProc></infNFSe></NFSe>", "dhProc"}};
  // The count is taken before the loop and compared after each round, so a note added by a refused
  // answer would show in the round that caused it.
  const std::size_t notas = v.c().NotasFiscais.Count();
  for (const auto& [xml, lugar] : xmls) {
    SCOPED_TRACE(xml);
    TNFSeEmiteResponse r;
    // The answer is built with the JSON library because it carries XML inside a string; dump does
    // the escaping that text written by hand could miss.
    r.ArquivoRetorno =
        nlohmann::json{{"dataHoraProcessamento", ""}, {"chaveAcesso", "K1"}, {"erros", nlohmann::json::array()},
                       {"xml", xml}}
            .dump();
    p.TratarRetornoEmitir(r);
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Codigo, "X999");
    EXPECT_NE(r.Erros[0].Descricao.find(lugar), std::string::npos) << r.Erros[0].Descricao;
    EXPECT_EQ(v.c().NotasFiscais.Count(), notas);
  }
}

// The component sends an NFS-e whose identifiers are still empty, and the service returns it
// completed. Sending and cancelling use SOAP while the query by key uses the national REST path,
// so the test crosses both transports with the same component.
TEST(NfseDigifredAPIPropria, UnsignedNfseInTheParamThenKeyQueryAndCancellationEvent) {
  Variante v("digifred-api", "Digifred", "/Digifred");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderDigifredAPIPropria");
  v.nota(61).NFSe().Servico.Discriminacao = "Suporte a < b";
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  // The NFS-e document, unsigned, Ids empty, no environment, as CDATA in "tns:param".
  EXPECT_NE(e.EnvelopeEnvio.find("<tns:GerarNfse><tns:param><![CDATA[<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFSe"),
            std::string::npos) << e.EnvelopeEnvio;
  const std::string enviada = v.servidor.membros().back();
  // The Ids are present but empty, since the service assigns them. Because there is no signature
  // over the document, it can be completed on the other side without invalidating anything.
  EXPECT_NE(enviada.find("<infNFSe Id=\"\">"), std::string::npos);
  EXPECT_NE(enviada.find("<infDPS Id=\"\">"), std::string::npos);
  EXPECT_EQ(enviada.find("tpAmb"), std::string::npos);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.Link, autorizada.chave);
  EXPECT_EQ(e.Protocolo, "90001");
  const TNotaFiscal& nota = v.c().NotasFiscais[0];
  EXPECT_EQ(nota.NFSe().infNFSe.ID, autorizada.chave);
  EXPECT_TRUE(nota.Confirmada);
  // The NFS-e as the service sent it, its texts escaped as they came.
  EXPECT_EQ(nota.XmlNfse, autorizada.nfse.substr(autorizada.nfse.find("?>") + 2));
  EXPECT_NE(nota.XmlNfse.find("a &lt; b"), std::string::npos);

  v.c().NotasFiscais.Clear();
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosApi(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Digifred/nfse/" + autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  // Here the document is compared with its declaration included, while the send above leaves it
  // out: the two answers carry the NFS-e in different ways and it is stored as each one brings it.
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, autorizada.nfse);

  TInfEvento ev = v.cancelamento(autorizada.chave);
  ev.pedRegEvento.nPedRegEvento = 1;
  v.c().EnviarEvento(ev);
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(c.Protocolo, "EV1");
  EXPECT_NE(c.EnvelopeEnvio.find("<tns:CancelarNfse><tns:param>"), std::string::npos);
  const std::string evento = v.servidor.membros().back();
  EXPECT_NE(evento.find("<infEvento Id=\"EVT" + autorizada.chave + "101101001\">"), std::string::npos) << evento;
  EXPECT_NE(evento.find("<infPedReg Id=\"PRE" + autorizada.chave + "101101\">"), std::string::npos);
  EXPECT_NE(evento.find("<cMotivo>1</cMotivo>"), std::string::npos);
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);

  // The same document again: the service's message list, nothing stored.
  v.c().NotasFiscais.Clear();
  // This note lacks the special description of the first send, yet it is refused as repeated. What
  // identifies a DPS is its Id, made of city, issuer, series and number, and not its content.
  v.nota(61);
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite).substr(0, 6), "E0014 ");
  EXPECT_FALSE(v.c().NotasFiscais[0].Confirmada);
  EXPECT_EQ(v.servidor.recusas(),
            (std::vector<std::string>{"DPS repetida DPS355030821122233300018100001000000000000061"}));
}

// The send's answer, its head under "outputXML" and the national answer in
// "respostaADN": the last key of the batch is the link; a damaged piece refuses the
// whole answer, named.
TEST(NfseDigifredAPIPropria, DamagedAnswersAreRefusedNamingTheirPiece) {
  struct Leitor : TZAZiNFSeProviderDigifredAPIPropria {
    using TZAZiNFSeProviderDigifredAPIPropria::TZAZiNFSeProviderDigifredAPIPropria;
    using TZAZiNFSeProviderDigifredAPIPropria::TratarRetornoEmitir;
  };
  Variante v("digifred-api-respostas", "Digifred", "/Digifred");
  Leitor p(v.c());
  // Builds an answer with the two parts a test needs to vary: the receipt date in the head and the
  // national answer, which is JSON inside an XML element.
  auto resposta = [](const std::string& data, const std::string& adn) {
    return "<GerarNfseResponse><outputXML><GerarNfseResposta><dhRecebimento>" + data +
           "</dhRecebimento><protocolo>P1</protocolo></GerarNfseResposta></outputXML><respostaADN><RespostaADN>"
           "<resposta>" + adn + "</resposta></RespostaADN></respostaADN></GerarNfseResponse>";
  };
  const std::string lote = R"({"Lote":[{"ChaveAcesso":"K1"},{"ChaveAcesso":"K2"},{"ChaveAcesso":"K3"}]})";
  struct Caso {
    std::string resposta;
    const char* erro;  // the one error's code and a piece of its text
    const char* lugar;
  };
  // The first case is sound but holds no NFS-e, so it gives X203 while Link and the protocol are
  // still read. The others vary one piece each: impossible dates, a number where a text belongs, a
  // lot that is no list, and cut JSON. The cut at 90 characters falls inside the closing tag of
  // dhRecebimento, which leaves broken XML.
  const Caso casos[] = {
      {resposta("2024-03-15T10:00:00-03:00", lote), "X203", "NFSe"},
      {resposta("2024-13-45T10:00:00", lote), "X999", "dhRecebimento"},
      {resposta("2024-03-15T10:00:00", R"({"DataHoraProcessamento":"ontem"})"), "X999", "DataHoraProcessamento"},
      {resposta("2024-03-15T10:00:00", R"({"DataHoraProcessamento":20240315})"), "X999", "DataHoraProcessamento"},
      {resposta("2024-03-15T10:00:00", R"({"Lote":[{"ChaveAcesso":"K1"},{"ChaveAcesso":7}]})"), "X999", "Lote"},
      {resposta("2024-03-15T10:00:00", R"({"Lote":{"ChaveAcesso":"K1"}})"), "X999", "Lote"},
      {resposta("2024-03-15T10:00:00", R"({"Lote":[{"ChaveAcesso":"K1"})"), "X999", "Erro de Conexão: "},
      {resposta("2024-03-15T10:00:00", lote).substr(0, 90), "X999", "Erro de Conexão: "},
      // A group given twice: the national answer or the NFS-e of a second copy is never dropped.
      {"<GerarNfseResponse><outputXML><NFSe><infNFSe><nNFSe>1</nNFSe></infNFSe></NFSe><NFSe><infNFSe><nNFSe>2"
       "</nNFSe></infNFSe></NFSe></outputXML></GerarNfseResponse>",
       "X999", "A tag NFSe de outputXML aparece 2 vezes"},
      {"<GerarNfseResponse><outputXML/><respostaADN/><respostaADN/></GerarNfseResponse>", "X999",
       "A tag respostaADN de GerarNfseResponse aparece 2 vezes"},
      // A refusal that gives its code alone is still a refusal.
      {"<GerarNfseResponse><outputXML><GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo>"
       "</MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta></outputXML></GerarNfseResponse>",
       "E160", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.resposta);
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    ASSERT_EQ(r.Erros.Count(), 1u) << errosApi(r);
    EXPECT_EQ(r.Erros[0].Codigo, k.erro);
    EXPECT_NE(r.Erros[0].Descricao.find(k.lugar), std::string::npos) << r.Erros[0].Descricao;
    // Made into a string because comparing two char pointers would compare addresses. This case is
    // the one that still gives results: of K1, K2 and K3 the last is the link.
    if (std::string(k.erro) == "X203") {
      EXPECT_EQ(r.Link, "K3");
      EXPECT_EQ(r.Protocolo, "P1");
    }
  }
  EXPECT_EQ(v.c().NotasFiscais.Count(), 0u);
}

// The key used here was not issued by the server, so the answer is a plain "not found". That is
// enough, because the test looks at the request that was built and at which keys are stopped
// earlier.
TEST(NfseDigifredAPIPropria, EventRequestFormsAndKeysRefusedBeforeSending) {
  Variante v("digifred-api-eventos", "Digifred", "/Digifred");
  const std::string chave = "35503081211222333000181000000000012324030000001234";
  struct Caso {
    TtpEvento tipo;
    const char* emitente;
    const char* operacao;
    const char* trecho;
  };
  // nDFSe from characters 28 to 36 ("000000123"); the author by the issuer's digits.
  for (const Caso& k : {Caso{TtpEvento::teCancelamento, "11222333000181", "<tns:CancelarNfse>",
                             "<CNPJAutor>11222333000181</CNPJAutor>"},
                        Caso{TtpEvento::teCancelamentoSubstituicao, "111.444.777-35", "<tns:SubstituirNfse>",
                             "<CPFAutor>11144477735</CPFAutor>"}}) {
    v.c().Configuracoes.Geral.Emitente.CNPJ = k.emitente;
    TInfEvento ev = v.cancelamento(chave);
    ev.pedRegEvento.tpEvento = k.tipo;
    // Set for both types although only the substitution has a replacing key to name, so one block
    // serves the two cases.
    ev.pedRegEvento.chSubstituta = std::string(50, '2');
    v.c().EnviarEvento(ev);
    const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
    EXPECT_EQ(errosApi(c), "E0005 NFS-e não encontrada.\n");
    EXPECT_NE(c.EnvelopeEnvio.find(k.operacao), std::string::npos) << c.EnvelopeEnvio;
    EXPECT_NE(c.ArquivoEnvio.find("<nDFSe>123</nDFSe>"), std::string::npos) << c.ArquivoEnvio;
    EXPECT_NE(c.ArquivoEnvio.find(k.trecho), std::string::npos);
    // The reason code 1 is written differently for the two events: one digit for the cancellation
    // and two digits, 01, for the cancellation by substitution.
    EXPECT_NE(c.ArquivoEnvio.find(k.tipo == TtpEvento::teCancelamento ? "<cMotivo>1</cMotivo>" : "<cMotivo>01</cMotivo>"),
              std::string::npos);
  }
  const std::size_t enviados = v.servidor.caminhos().size();
  // One key is too short, with 28 characters. The other has the full 50 but ends in a letter, so
  // checking the length alone would let it through.
  for (const std::string& ruim : {std::string("3550308121122233300018100000"), std::string(49, '1') + "x"}) {
    v.c().EnviarEvento(v.cancelamento(ruim));
    EXPECT_EQ(errosApi(v.c().WebService.EnviarEvento), "X118 Chave da NFSe inválida: " + ruim + "\n");
  }
  EXPECT_EQ(v.servidor.caminhos().size(), enviados);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// Sending and asking for the status go through SOAP operations, while the NFS-e and the event use
// the national REST paths. The send returns a protocol and a key but not the document, which the
// note receives from the later query by key.
TEST(NfseISSDigitalAPIPropria, SignedDpsInRecepcionarDpsStatusByKeyAndProtocolThenNationalQueryAndEvent) {
  Variante v("issdigital-api", "ISSDigital", "/ISSDigital");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderISSDigitalAPIPropria");
  v.nota(71);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_NE(e.EnvelopeEnvio.find("<ws:RecepcionarDps><xml><![CDATA[<DPS"), std::string::npos) << e.EnvelopeEnvio;
  // The provider's name always; its address not, the provider being the issuer.
  const std::string dps = v.servidor.membros().back();
  // Cuts out the provider's group, because names and addresses also occur in other groups of the
  // DPS and a search in the whole document could match the wrong one.
  const std::string prest = dps.substr(dps.find("<prest>"), dps.find("</prest>") - dps.find("<prest>"));
  EXPECT_NE(prest.find("<xNome>Prestadora Teste Ltda</xNome>"), std::string::npos) << prest;
  EXPECT_EQ(prest.find("<end>"), std::string::npos) << prest;
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.Protocolo, "60001");
  EXPECT_EQ(e.idNota, autorizada.chave);
  EXPECT_EQ(e.idRps, autorizada.idDps);
  EXPECT_EQ(e.NumeroRps, "71");
  EXPECT_EQ(e.NumeroNota, "5001");
  EXPECT_EQ(e.Link, "https://nfse.issdigital.test/pdf?chave=" + autorizada.chave + "&tipo=1");
  // A receipt time that is no date-time refuses the answer naming it: nothing is taken as issued.
  {
    // A second component with its own server in an inner block. The altered answer and its extra
    // DPS leave no trace in the first server, whose counts and empty list of refusals are checked
    // afterwards.
    Variante w("issdigital-api-data", "ISSDigital", "/ISSDigital");
    w.nota(72);
    w.servidor.danificar("<dhRecebimento>2026-12-31T15:00:00", "<dhRecebimento>31/12/2026 15h");
    w.c().Emitir("1", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& ruim = w.c().WebService.Emite;
    EXPECT_FALSE(ruim.Sucesso);
    EXPECT_NE(errosApi(ruim).find("dhRecebimento"), std::string::npos) << errosApi(ruim);
  }

  // The status of the DPS: its key and the protocol, the issuer's CNPJ as 14 digits.
  v.c().Configuracoes.Geral.Emitente.CNPJ = "11.222.333/0001-81";
  v.c().Configuracoes.Geral.Emitente.InscMun = "12.345";
  struct Caso {
    const char* protocolo;
    std::string chave;
    const char* erro;
  };
  // The status needs two values, the protocol and the Id of the DPS. The first two cases leave one
  // out and are stopped with a message for that value; the third is complete but names a protocol
  // the server does not know.
  for (const Caso& k : {Caso{"", "", "X101 Número do Protocolo não informado.\n"},
                        Caso{"60001", "", "X126 Chave da DPS não informada.\n"},
                        Caso{"60009", autorizada.idDps, "E0006 DPS não encontrada para o protocolo.\n"}}) {
    v.c().ConsultarSituacao(k.protocolo, k.chave);
    EXPECT_EQ(errosApi(v.c().WebService.ConsultaSituacao), k.erro);
  }
  v.c().ConsultarSituacao("60001", autorizada.idDps);
  const TNFSeConsultaSituacaoResponse& s = v.c().WebService.ConsultaSituacao;
  EXPECT_TRUE(s.Sucesso) << errosApi(s);
  EXPECT_EQ(s.Situacao, "PROCESSADO");
  ASSERT_EQ(s.Alertas.Count(), 1u);
  EXPECT_EQ(s.Alertas[0].Codigo, "L000");
  EXPECT_NE(s.ArquivoEnvio.find("<ConsultarStatusDps xmlns=\"http://www.sped.fazenda.gov.br/nfse\" Id=\"" +
                                autorizada.idDps + "\"><CNPJ>11222333000181</CNPJ><IM>12345</IM><Protocolo>60001</Protocolo>"),
            std::string::npos) << s.ArquivoEnvio;
  EXPECT_NE(s.EnvelopeEnvio.find("<ws:ConsultarStatusDps><xml>&lt;ConsultarStatusDps"), std::string::npos);
  // The batch query with the same two values gives the same situation text as the status query, so
  // a caller may use either.
  v.c().ConsultarLoteRps("60001", autorizada.idDps);
  EXPECT_EQ(v.c().WebService.ConsultaLoteRps.Situacao, "PROCESSADO") << errosApi(v.c().WebService.ConsultaLoteRps);

  // The NFS-e by its key from the national interface, into the note that sent its DPS.
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosApi(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /ISSDigital/nfse/" + autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  conferirNFSeDaNota(v.c().NotasFiscais[0], autorizada, dps);

  // The event as the national standard sends it (gzipped, encoded, checked there).
  v.c().EnviarEvento(v.cancelamento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /ISSDigital/nfse/" + autorizada.chave + "/eventos");
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// Layout 1.00 mixes two namespaces: the root belongs to the provider and the inner group to the
// national standard. Sends go by SOAP in the unit and batch forms, while the key query and the
// event take the REST side.
TEST(NfseFiorilliAPIPropria, Version100FamilyRootNationalInfDpsExclusiveSignatureThenRestQueryAndEvent) {
  Variante v("fiorilli-api-100", "Fiorilli", "/Fiorilli", TVersaoNFSe::ve100);
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderFiorilliAPIPropria");
  v.nota(81);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_NE(e.EnvelopeEnvio.find("<fio:RecepcionarDpsEnvio><DPS xmlns=\"http://www.fiorilli.com.br/nfse-nacional\" "
                                 "versao=\"1.00\"><infDPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\" Id=\"DPS"),
            std::string::npos) << e.EnvelopeEnvio;
  // The signature names exclusive canonicalization. It matters here because the signed group sits
  // in a root of another namespace, and this method leaves unused outer namespaces out of what is
  // signed.
  EXPECT_NE(v.c().NotasFiscais[0].XmlRps.find("xml-exc-c14n"), std::string::npos);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.CodigoVerificacao, autorizada.chave);
  EXPECT_EQ(e.Protocolo, "40001");
  // The DPS was received under the provider's root, so its whole text does not occur in the NFS-e.
  // The helper is told to compare just the Id and the signature value.
  conferirNFSeDaNota(v.c().NotasFiscais[0], autorizada, v.servidor.membros().back(), false);

  // Two notes in the unit send: nothing goes.
  v.nota(82);
  v.c().Emitir("2", TmodoEnvio::meUnitario, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite),
            "X003 Conjunto de DPS transmitidos (máximo de 1 DPS) excedido. Quantidade atual: 2\n");
  // A synchronous batch: "nfse:LoteDps" with the count, the DPS joined in "ListaDps".
  v.c().NotasFiscais.Clear();
  v.nota(83);
  v.nota(84);
  v.c().Emitir("7", TmodoEnvio::meLoteSincrono, false);
  const TNFSeEmiteResponse& l = v.c().WebService.Emite;
  ASSERT_TRUE(l.Sucesso) << errosApi(l) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_NE(l.EnvelopeEnvio.find("<fio:RecepcionarLoteDpsSincronoEnvio><nfse:LoteDps xmlns:nfse=\"http://www.fiorilli."
                                 "com.br/nfse-nacional\"><nfse:NumeroLote>7</nfse:NumeroLote>"),
            std::string::npos) << l.EnvelopeEnvio;
  EXPECT_NE(l.ArquivoEnvio.find("<nfse:QuantidadeDps>2</nfse:QuantidadeDps><nfse:ListaDps><DPS "), std::string::npos);
  // One summary for each DPS of the batch. Unlike an asynchronous batch, the answer already
  // carries the documents, so both notes are confirmed straight away.
  EXPECT_EQ(l.Resumos.Count(), 2u);
  EXPECT_TRUE(v.c().NotasFiscais[0].Confirmada);
  EXPECT_TRUE(v.c().NotasFiscais[1].Confirmada);

  // In 1.00 the key query is the national one, REST and JSON.
  v.c().NotasFiscais.Clear();
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosApi(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Fiorilli/nfse/" + autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, autorizada.nfse);

  // The cancellation reaches the national interface through the REST side and is
  // recorded; the configured version stays after it.
  v.c().EnviarEvento(v.cancelamento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /Fiorilli/nfse/" + autorizada.chave + "/eventos");
  // Looked up by key because the server now holds three NFS-e, and the first in key order need not
  // be the cancelled one.
  EXPECT_EQ(v.servidor.notas().at(autorizada.chave).eventos.size(), 1u);
  // The event travels in the national form, whose version is not that of the configured layout.
  // The check makes sure that a version used during the event does not remain in the settings and
  // change the next send.
  EXPECT_EQ(v.c().Provider()->ConfigWebServices().VersaoAtrib, "1.00");
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// Layout 1.01 selects a different class. The DPS is the plain national one, without the namespace
// of the provider at its root, and the queries that 1.00 leaves to REST become SOAP operations of
// the provider.
TEST(NfseFiorilliAPIPropria, Version101NationalDpsAndTheFamilysQueriesByDpsKeyAndBatch) {
  Variante v("fiorilli-api-101", "Fiorilli", "/Fiorilli", TVersaoNFSe::ve101);
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderFiorilliAPIPropria101");
  v.c().Configuracoes.Geral.Emitente.InscMun = "12345";
  v.nota(91);
  v.c().Emitir("1", TmodoEnvio::meLoteAssincrono, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_NE(e.EnvelopeEnvio.find("<nfse:ListaDps><DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\">"
                                 "<infDPS Id=\"DPS"),
            std::string::npos) << e.EnvelopeEnvio;
  EXPECT_EQ(v.c().NotasFiscais[0].XmlRps.find("xml-exc-c14n"), std::string::npos);
  EXPECT_EQ(e.Protocolo, "40001");
  // The server has already issued the NFS-e, as the next assertion shows, but the asynchronous
  // answer gave a protocol alone. The note may not be confirmed before the batch query brings the
  // document.
  EXPECT_FALSE(v.c().NotasFiscais[0].Confirmada);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;

  v.c().ConsultarLoteRps("40001");
  const TNFSeConsultaLoteRpsResponse& q = v.c().WebService.ConsultaLoteRps;
  EXPECT_TRUE(q.Sucesso) << errosApi(q);
  EXPECT_EQ(q.Situacao, "4");
  EXPECT_EQ(q.ArquivoEnvio, "<fio:ConsultarLoteDpsEnvio xmlns:fio=\"http://www.fiorilli.com.br/nfse-nacional\"><fio:CNPJ>"
                            "11222333000181</fio:CNPJ><fio:IM>12345</fio:IM><fio:Protocolo>40001</fio:Protocolo>"
                            "</fio:ConsultarLoteDpsEnvio>");
  // The complete comparison applies here: in this layout the DPS is sent with the national root,
  // so it appears unchanged inside the NFS-e.
  conferirNFSeDaNota(v.c().NotasFiscais[0], autorizada, v.servidor.membros().back());

  // By DPS: neither number nor series refused before sending, even with the DPS Id.
  TNFSeConsultaNFSeporRpsResponse& rps = v.c().WebService.ConsultaNFSeporRps;
  rps.Clear();
  // The request is filled by hand to leave number and series empty. The provider's query is built
  // from those fields, so the Id does not stand in for them and two errors come back without a
  // request.
  rps.idRps = autorizada.idDps;
  const std::size_t antes = v.servidor.caminhos().size();
  v.c().Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosApi(rps), "X102 Número do RPS/DPS não informado.\nX103 Série do Rps não informada.\n");
  EXPECT_EQ(v.servidor.caminhos().size(), antes);
  v.c().NotasFiscais.Clear();
  const TNFSeConsultaNFSeporRpsResponse& porRps = v.consultarRps("91");
  ASSERT_TRUE(porRps.Sucesso) << errosApi(porRps);
  EXPECT_NE(porRps.EnvelopeEnvio.find("<fio:ConsultarNfseEnvio xmlns:fio=\"http://www.fiorilli.com.br/nfse-nacional\">"
                                      "<fio:CNPJ>11222333000181</fio:CNPJ><fio:IM>12345</fio:IM><fio:NumeroDPS>91"),
            std::string::npos) << porRps.EnvelopeEnvio;
  EXPECT_EQ(porRps.CodigoVerificacao, autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);

  // By key: the family's query, not the national REST one.
  v.c().NotasFiscais.Clear();
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosApi(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /Fiorilli");
  EXPECT_NE(v.c().WebService.ConsultaNFSe.ArquivoEnvio.find("<fio:ChaveNFSe>" + autorizada.chave), std::string::npos);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(v.c().NotasFiscais[0].NFSe().infNFSe.ID, autorizada.chave);

  // The same DPS again: the service's message with the DPS Id after the correction.
  v.c().NotasFiscais.Clear();
  v.nota(91);
  v.c().Emitir("2", TmodoEnvio::meUnitario, false);
  const TNFSeEmiteResponse& de = v.c().WebService.Emite;
  ASSERT_EQ(de.Erros.Count(), 1u) << errosApi(de);
  EXPECT_EQ(de.Erros[0].Codigo, "E0014");
  // The Id of the repeated DPS is appended to the correction text, so the user can see which
  // document the message is about; the code and the description stay as the service gave them.
  EXPECT_EQ(de.Erros[0].Correcao, "Verifique a DPS. " + autorizada.idDps);
  EXPECT_EQ(v.servidor.recusas(), (std::vector<std::string>{"DPS repetida " + autorizada.idDps}));
}

// A batch query whose later NFS-e is damaged (a processing time or an amount that is
// none) is refused whole, naming the NFS-e and the element: no note takes the first one.
// An asynchronous batch is received by its protocol: an answer with neither a protocol
// nor an NFS-e received nothing.
TEST(NfseFiorilliAPIPropria, ABatchAnswerWithoutItsProtocolIsNoReceipt) {
  struct Leitor : TZAZiNFSeProviderFiorilliAPIPropria101 {
    using TZAZiNFSeProviderFiorilliAPIPropria101::TZAZiNFSeProviderFiorilliAPIPropria101;
    using TZAZiNFSeProviderFiorilliAPIPropria::TratarRetornoEmitir;
  };
  Variante v("fiorilli-api-sem-protocolo", "Fiorilli", "/Fiorilli", TVersaoNFSe::ve101);
  Leitor p(v.c());
  // The second member is the codes expected, joined into one text. A protocol alone is enough for
  // no error. A receipt date without a protocol is not, and neither is an empty answer: both give
  // X203.
  const std::pair<const char*, const char*> casos[] = {
      {"<RecepcionarLoteDpsResposta><protocolo>40001</protocolo></RecepcionarLoteDpsResposta>", ""},
      {"<RecepcionarLoteDpsResposta><DataRecebimento>2026-12-17T10:00:00</DataRecebimento></RecepcionarLoteDpsResposta>",
       "X203"},
      {"<RecepcionarLoteDpsResposta/>", "X203"},
  };
  for (const auto& [resposta, codigo] : casos) {
    SCOPED_TRACE(resposta);
    TNFSeEmiteResponse r;
    // Normally the send sets the mode. The answer is fed in directly here, so the mode has to be
    // given, as whether a protocol is required depends on it.
    r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    r.ArquivoRetorno = resposta;
    p.TratarRetornoEmitir(r);
    std::string codigos;
    for (std::size_t i = 0; i < r.Erros.Count(); ++i) codigos += r.Erros[i].Codigo;
    EXPECT_EQ(codigos, codigo) << errosApi(r);
  }
}

// Starts from a real NFS-e, obtained by a send and a batch query, and alters single values in it.
// The first document in the list is therefore known to be readable, and a refusal can come from
// the second one alone.
TEST(NfseFiorilliAPIPropria, ABatchListWithADamagedLaterNfseChangesNoNote) {
  struct Leitor : TZAZiNFSeProviderFiorilliAPIPropria101 {
    using TZAZiNFSeProviderFiorilliAPIPropria101::TZAZiNFSeProviderFiorilliAPIPropria101;
    using TZAZiNFSeProviderFiorilliAPIPropria101::TratarRetornoConsultaLoteRps;
  };
  Variante v("fiorilli-api-lista", "Fiorilli", "/Fiorilli", TVersaoNFSe::ve101);
  v.c().Configuracoes.Geral.Emitente.InscMun = "12345";
  v.nota(92);
  v.c().Emitir("1", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  v.c().ConsultarLoteRps(v.c().WebService.Emite.Protocolo);
  ASSERT_TRUE(v.c().WebService.ConsultaLoteRps.Sucesso) << errosApi(v.c().WebService.ConsultaLoteRps);
  std::string nfse = v.c().NotasFiscais[0].XmlNfse;
  ASSERT_FALSE(nfse.empty());
  if (nfse.rfind("<?", 0) == 0) nfse = nfse.substr(nfse.find("?>") + 2);
  // Replaces the content of the first element with that tag. The offset tag.size() + 2 covers the
  // name and its two brackets: for vServ, 5 + 2 = 7 characters. If the tag is missing the result
  // is empty, and the assertion in the loop then stops the test instead of letting an unaltered
  // document pass.
  auto trocar = [&nfse](const std::string& tag, const std::string& valor) {
    const std::size_t i = nfse.find("<" + tag + ">");
    const std::size_t f = i == std::string::npos ? i : nfse.find("</" + tag + ">", i);
    return f == std::string::npos ? std::string() : nfse.substr(0, i + tag.size() + 2) + valor + nfse.substr(f);
  };
  // The first value has the shape of a date, but February has no 30th. The second has the letter O
  // between two digits, so a conversion that stops at the first strange character would read 1 and
  // go on.
  const std::pair<std::string, const char*> danos[] = {{trocar("dhProc", "2024-02-30T10:00:00"), "dhProc"},
                                                       {trocar("vServ", "1O1,00"), "vServ"}};
  Leitor p(v.c());
  for (const auto& [danificada, lugar] : danos) {
    SCOPED_TRACE(lugar);
    ASSERT_FALSE(danificada.empty());
    v.c().NotasFiscais.Clear();
    v.nota(92);
    TNFSeConsultaLoteRpsResponse r;
    // The sound document comes first on purpose. Reading and storing one after the other would
    // fill the note before the damage is seen; the documents have to be checked before anything is
    // stored.
    r.ArquivoRetorno = "<ConsultarLoteDpsResposta><Situacao>3</Situacao><ListaNfse>" + nfse + danificada +
                       "</ListaNfse></ConsultarLoteDpsResposta>";
    p.TratarRetornoConsultaLoteRps(r);
    EXPECT_NE(errosApi(r).find(lugar), std::string::npos) << errosApi(r);
    EXPECT_NE(errosApi(r).find("NFS-e 2"), std::string::npos) << errosApi(r);
    // The situation of the batch is still taken, because it does not depend on the documents. The
    // summaries and the note stay empty.
    EXPECT_EQ(r.Situacao, "3");
    EXPECT_EQ(r.Resumos.Count(), 0u);
    ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
    EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, "");
  }
  // A second list is never dropped for the first: the answer is refused, no note changes.
  TNFSeConsultaLoteRpsResponse r;
  // Both lists hold the same sound NFS-e, so nothing but the repetition can cause the refusal.
  r.ArquivoRetorno = "<ConsultarLoteDpsResposta><Situacao>3</Situacao><ListaNfse>" + nfse + "</ListaNfse><ListaNfse>" +
                     nfse + "</ListaNfse></ConsultarLoteDpsResposta>";
  v.c().NotasFiscais.Clear();
  v.nota(92);
  p.TratarRetornoConsultaLoteRps(r);
  EXPECT_NE(errosApi(r).find("A tag ListaNfse de ConsultarLoteDpsResposta aparece 2 vezes"), std::string::npos)
      << errosApi(r);
  EXPECT_EQ(r.Resumos.Count(), 0u);
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, "");
}

// Walks through the provider's operations on one component, changing between SOAP and national
// REST calls. Part of what is tested is that a path or method set for one call is not left over
// for the next.
TEST(NfseCoplanAPIPropria, SignedDpsInGerarNfseEnvioThenBatchQueriesKeyAndCancellation) {
  Variante v("coplan-api", "Coplan", "/Coplan");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderCoplanAPIPropria");
  v.c().Configuracoes.Geral.Emitente.InscMun = "12345";
  v.nota(101);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosApi(e) << ::testing::PrintToString(v.servidor.recusas());
  // One signed DPS, its start tag bare, in the national namespace of the message.
  EXPECT_EQ(e.ArquivoEnvio.rfind("<GerarNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><DPS><infDPS Id=\"DPS", 0), 0u)
      << e.ArquivoEnvio;
  EXPECT_NE(e.ArquivoEnvio.find("<Signature"), std::string::npos);
  EXPECT_NE(e.EnvelopeEnvio.find("xmlns:trib=\"Tributario\" xmlns:trib1=\"Tributario_HOMOLOGACAO_FULL\""),
            std::string::npos) << e.EnvelopeEnvio;
  EXPECT_NE(e.EnvelopeEnvio.find("<trib:nfse_web.GERARNFSE><trib:Gerarnfserequest><trib1:nfseCabecMsg><![CDATA["
                                 "<cabecalho versao=\"1.01\" xmlns=\"http://www.sped.fazenda.gov.br/nfse\">"),
            std::string::npos);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.CodigoVerificacao, autorizada.chave);
  EXPECT_EQ(e.NumeroNota, "5001");
  // The DPS travels with a bare start tag inside the national message, so its text differs from
  // the one signed and kept in XmlRps. Hence the comparison by Id and signature value.
  conferirNFSeDaNota(v.c().NotasFiscais[0], autorizada, v.c().NotasFiscais[0].XmlRps, false);

  // Two notes in automatic mode, or no batch number: nothing goes.
  v.nota(102);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite),
            "X003 Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2\n");
  v.c().NotasFiscais.Clear();
  v.nota(102);
  v.c().Emitir("", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosApi(v.c().WebService.Emite), "X111 Número do Lote não informado.\n");
  const std::size_t enviados = v.servidor.caminhos().size();
  // The one request is the first send. The two notes and the missing batch number were both
  // stopped before sending.
  EXPECT_EQ(enviados, 1u);

  // A synchronous batch of three unsigned DPS.
  v.nota(103);
  v.nota(104);
  v.c().Emitir("5", TmodoEnvio::meLoteSincrono, false);
  const TNFSeEmiteResponse& l = v.c().WebService.Emite;
  ASSERT_TRUE(l.Sucesso) << errosApi(l) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_NE(l.ArquivoEnvio.find("<LoteDps Id=\"Lote_5\" versao=\"1.01\"><NumeroLote>5</NumeroLote><Prestador><CpfCnpj>"
                                "<Cnpj>11222333000181</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal>"
                                "</Prestador><QuantidadeDps>3</QuantidadeDps><ListaDps><DPS><infDPS"),
            std::string::npos) << l.ArquivoEnvio;
  EXPECT_EQ(l.ArquivoEnvio.find("<Signature"), std::string::npos);
  EXPECT_EQ(l.Resumos.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(v.c().NotasFiscais[i].Confirmada) << i;
  v.c().ConsultarLoteRps(l.Protocolo);
  EXPECT_EQ(v.c().WebService.ConsultaLoteRps.Situacao, "4") << errosApi(v.c().WebService.ConsultaLoteRps);
  EXPECT_EQ(v.c().WebService.ConsultaLoteRps.Resumos.Count(), 3u);

  // The DPS by its identifier, built from the issuer.
  v.c().NotasFiscais.Clear();
  // The query is filled by hand because the shared helper sets no series. The provider combines
  // number and series with the city and the issuer into the Id, which has to equal the one the
  // server recorded for the first DPS.
  TNFSeConsultaNFSeporRpsResponse& rps = v.c().WebService.ConsultaNFSeporRps;
  rps.Clear();
  rps.NumeroRps = "101";
  rps.SerieRps = "1";
  v.c().Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(rps.Sucesso) << errosApi(rps);
  EXPECT_NE(rps.ArquivoEnvio.find("<IdentificacaoDPS>" + autorizada.idDps + "</IdentificacaoDPS>"), std::string::npos);
  EXPECT_EQ(rps.CodigoVerificacao, autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);

  // The key query is the national one: GET, JSON, the path of this call.
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosApi(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Coplan/nfse/" + autorizada.chave);
  EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, autorizada.nfse);
  // A range of one number: no final number, the answer's NFS-e summarised, the
  // component's notes kept; the path of the key query is not carried over.
  v.nota(999);
  v.c().ConsultarNFSePorFaixa("5001", "5001");
  const TNFSeConsultaNFSeResponse& f = v.c().WebService.ConsultaNFSe;
  EXPECT_TRUE(f.Sucesso) << errosApi(f);
  // First and last number are equal, so the final one is left out of the request altogether.
  EXPECT_EQ(f.ArquivoEnvio.find("NumeroNfseFinal"), std::string::npos) << f.ArquivoEnvio;
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /Coplan");
  EXPECT_EQ(f.Resumos.Count(), 1u);
  EXPECT_EQ(v.c().NotasFiscais.Count(), 2u);
  // By verification code: not offered, nothing sent.
  const std::size_t antes = v.servidor.caminhos().size();
  TNFSeConsultaNFSeResponse& cv = v.c().WebService.ConsultaNFSe;
  // This is the same object that f refers to, so its summaries are gone after the Clear. The
  // checks on the range query therefore have to stand above it.
  cv.Clear();
  cv.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorCodigoVerificacao;
  v.c().Provider()->ConsultaNFSe();
  EXPECT_EQ(errosApi(cv), "X001 Serviço não implementado pelo Provedor.\n");
  EXPECT_EQ(v.servidor.caminhos().size(), antes);

  // The signed cancellation; its file holds the request sent and the service's date.
  TInfCancelamento inf;
  inf.NumeroNFSe = "5001";
  inf.ChaveNFSe = autorizada.chave;
  inf.CodCancelamento = "1";
  v.c().CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& c = v.c().WebService.CancelaNFSe;
  ASSERT_TRUE(c.Sucesso) << errosApi(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(c.RetCancelamento.Sucesso, "Sim");
  EXPECT_EQ(c.RetCancelamento.Situacao, "Cancelado");
  // The Id joins "Canc_", the issuer's 14 digits, the municipal registration 12345 and the NFS-e
  // number 5001.
  EXPECT_NE(c.ArquivoEnvio.find("<InfPedidoCancelamento Id=\"Canc_11222333000181123455001\">"), std::string::npos);
  // The confirmed request is read back from the answer.
  EXPECT_EQ(c.RetCancelamento.Pedido.InfID.ID, "Canc_11222333000181123455001");
  // The answer repeats the request it confirms. Reading these fields back shows for which NFS-e
  // the confirmation was given, and does not rely on what was asked.
  EXPECT_EQ(c.RetCancelamento.Pedido.CodigoCancelamento, "1");
  EXPECT_EQ(c.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "5001");
  EXPECT_EQ(c.RetCancelamento.Pedido.IdentificacaoNfse.Cnpj, "11222333000181");
  EXPECT_EQ(c.RetCancelamento.Pedido.IdentificacaoNfse.InscricaoMunicipal, "12345");
  ASSERT_FALSE(c.PathNome.empty());
  EXPECT_NE(c.PathNome.find(autorizada.chave + "-procCancNFSe"), std::string::npos) << c.PathNome;
  std::ifstream arquivo(c.PathNome);
  const std::string salvo((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
  // Cuts the request element out of what was sent, closing tag included, which is the 9 characters
  // added. The same piece has to be in the saved file unchanged, because it is signed.
  const std::size_t p = c.ArquivoEnvio.find("<Pedido>");
  EXPECT_NE(salvo.find(c.ArquivoEnvio.substr(p, c.ArquivoEnvio.find("</Pedido>") + 9 - p)), std::string::npos) << salvo;
  EXPECT_NE(salvo.find("<DataHora>2026-12-31T15:00:00</DataHora>"), std::string::npos);
  EXPECT_EQ(v.servidor.notas().at(autorizada.chave).eventos.size(), 1u);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// Numbers run through the whole test: the first send gets 5001, the substitution turns it into
// 5002 and the batch gives 5003. After the later cancellations a range query must tell the three
// apart.
TEST(NfseCoplanAPIPropria, SubstitutionCarriesTheSignedRequestAndListsReadEachNfsesSituation) {
  Variante v("coplan-api-sub", "Coplan", "/Coplan");
  v.c().Configuracoes.Geral.Emitente.InscMun = "12345";
  v.nota(201);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  const std::string antiga = v.servidor.notas().begin()->second.chave;

  // Two notes: refused before anything goes.
  v.c().NotasFiscais.Clear();
  v.nota(202);
  v.nota(203);
  const std::size_t enviados = v.servidor.caminhos().size();
  v.c().SubstituirNFSe("5001", "", "1", "Erro na emissão da nota", "1", "", "");
  // Taken after the refused call and read again after the successful one below: it refers to the
  // component's response object, which holds the latest result.
  const TNFSeSubstituiNFSeResponse& s = v.c().WebService.SubstituiNFSe;
  EXPECT_EQ(errosApi(s), "X003 Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2\n");
  EXPECT_EQ(v.servidor.caminhos().size(), enviados);

  // After a national query (GET, its own path) the substitution still goes as its own
  // SOAP call: the signed cancellation request, then the new note's bare-tagged DPS.
  v.c().ConsultarNFSePorChave(antiga);
  v.c().NotasFiscais.Clear();
  v.nota(202);
  v.c().SubstituirNFSe("5001", "", "1", "Erro na emissão da nota", "1", "", "");
  ASSERT_TRUE(s.Sucesso) << errosApi(s) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /Coplan");
  // Two Ids are visible at the start. The substitution is named after the new note, 202, and the
  // cancellation request inside it after the issuer and the old NFS-e, 5001.
  EXPECT_EQ(s.ArquivoEnvio.rfind("<SubstituirNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><SubstituicaoNfse "
                                 "Id=\"Sub_202\"><Pedido><InfPedidoCancelamento Id=\"Canc_11222333000181123455001\">",
                                 0),
            0u)
      << s.ArquivoEnvio;
  EXPECT_NE(s.ArquivoEnvio.find("</Pedido><DPS><infDPS Id=\"DPS"), std::string::npos);
  EXPECT_NE(s.EnvelopeEnvio.find("<trib:nfse_ws.SUBSTITUIRNFSE><trib:Substituirnfserequest>"), std::string::npos);
  EXPECT_EQ(s.NumNotaSubstituida, "5001");
  EXPECT_EQ(s.NumNotaSubstituidora, "5002");
  // The verification code returned is the key of the replaced NFS-e, not that of the new one,
  // which has to be looked up through its note.
  EXPECT_EQ(s.CodigoVerificacao, antiga);
  ASSERT_EQ(v.servidor.notas().size(), 2u);
  NationalInterface::Nota nova;
  for (const auto& [chave, n] : v.servidor.notas())
    if (chave != antiga) nova = n;
  // The new NFS-e is the one built from the DPS this note sent, kept under it.
  TNotaFiscal* substituta = v.c().NotasFiscais.FindByRps("202");
  ASSERT_NE(substituta, nullptr);
  EXPECT_EQ(substituta->NFSe().infNFSe.ID, nova.chave);
  EXPECT_NE(substituta->XmlRps.find("Id=\"" + nova.idDps + "\""), std::string::npos);
  EXPECT_NE(substituta->XmlNfse.find("<infNFSe Id=\"NFS" + nova.chave + "\">"), std::string::npos);
  ASSERT_NE(v.c().NotasFiscais.FindByNFSe("5001"), nullptr);
  EXPECT_EQ(v.c().NotasFiscais.FindByNFSe("5001")->NFSe().infNFSe.ID, antiga);

  // A synchronous batch (5003), then the new NFS-e and the batch's cancelled.
  v.c().NotasFiscais.Clear();
  v.nota(204);
  v.c().Emitir("7", TmodoEnvio::meLoteSincrono, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  const std::string protocolo = v.c().WebService.Emite.Protocolo;
  // 5002 is the replacing NFS-e and 5003 the one from the batch. With 5001 already replaced, none
  // of the three is in its normal state when the range is read.
  for (const char* numero : {"5002", "5003"}) {
    TInfCancelamento inf;
    inf.NumeroNFSe = numero;
    inf.CodCancelamento = "1";
    v.c().CancelarNFSe(inf);
    ASSERT_TRUE(v.c().WebService.CancelaNFSe.Sucesso) << numero << errosApi(v.c().WebService.CancelaNFSe);
  }

  // Each NFS-e of a list with its own situation; the response holds the last read.
  v.c().ConsultarNFSePorFaixa("5001", "5003");
  const TNFSeConsultaNFSeResponse& f = v.c().WebService.ConsultaNFSe;
  ASSERT_TRUE(f.Sucesso) << errosApi(f);
  // Collected by number, so the comparison does not depend on the order in which the service lists
  // them.
  std::map<std::string, std::string> situacoes;
  for (std::size_t i = 0; i < f.Resumos.Count(); ++i) situacoes[f.Resumos[i].NumeroNota] = f.Resumos[i].DescSituacao;
  EXPECT_EQ(situacoes, (std::map<std::string, std::string>{
                           {"5001", "Nota Substituida"}, {"5002", "Nota Cancelada"}, {"5003", "Nota Cancelada"}}));
  // The response has one set of fields for several documents. The replacing number comes from
  // 5001, while the cancellation marks are those of the last document, so the summaries are the
  // place to look for the state of one NFS-e.
  EXPECT_EQ(f.NumNotaSubstituidora, "5002");
  EXPECT_TRUE(f.SucessoCanc);
  EXPECT_EQ(f.DescSituacao, "Nota Cancelada");
  v.c().ConsultarLoteRps(protocolo);
  const TNFSeConsultaLoteRpsResponse& l = v.c().WebService.ConsultaLoteRps;
  ASSERT_EQ(l.Situacao, "4") << errosApi(l);
  EXPECT_TRUE(l.SucessoCanc);
  // Checks the year alone: enough to show that the date came from the server's fixed answer and is
  // not an empty one.
  EXPECT_EQ(l.DataCanc.civil().year, 2026);
  EXPECT_EQ(l.DescSituacao, "Nota Cancelada");
  ASSERT_EQ(l.Resumos.Count(), 1u);
  EXPECT_EQ(l.Resumos[0].DescSituacao, "Nota Cancelada");
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// The batch's receipt date of an answer: a text that is no date is an error naming the
// element, never a zero date.
TEST(NfseCoplanAPIPropria, AReceiptDateThatIsNoDateIsRefusedNamingIt) {
  struct Leitor : TZAZiNFSeProviderCoplanAPIPropria {
    using TZAZiNFSeProviderCoplanAPIPropria::TZAZiNFSeProviderCoplanAPIPropria;
    using TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoEmitir;
    using TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoCancelaNFSe;
  };
  Variante v("coplan-api-datas", "Coplan", "/Coplan");
  Leitor p(v.c());
  struct Caso {
    const char* data;
    bool lida;
  };
  // Accepted are the national form, the day/month form with slashes and an empty element, which
  // counts as not given. A 30th of February and a day/month form with dashes are refused.
  const Caso casos[] = {{"2024-03-15T10:20:30", true}, {"15/03/2024", true}, {"", true},
                        {"2024-02-30", false}, {"15-03-2024", false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.data);
    TNFSeEmiteResponse r;
    r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    r.ArquivoRetorno = std::string("<EnviarLoteDpsResposta><DataRecebimento>") + k.data +
                       "</DataRecebimento><Protocolo>77</Protocolo></EnviarLoteDpsResposta>";
    p.TratarRetornoEmitir(r);
    if (k.lida) {
      EXPECT_EQ(errosApi(r), "");
      EXPECT_EQ(r.Protocolo, "77");
    } else {
      ASSERT_EQ(r.Erros.Count(), 1u);
      EXPECT_EQ(r.Erros[0].Codigo, "X999");
      EXPECT_NE(r.Erros[0].Descricao.find("DataRecebimento"), std::string::npos) << r.Erros[0].Descricao;
    }
  }
  // An asynchronous batch answered without errors and without a protocol was not received.
  for (const char* resposta : {"<EnviarLoteDpsResposta><DataRecebimento>2024-03-15</DataRecebimento>"
                               "</EnviarLoteDpsResposta>",
                               "<EnviarLoteDpsResposta><Protocolo> </Protocolo></EnviarLoteDpsResposta>"}) {
    SCOPED_TRACE(resposta);
    TNFSeEmiteResponse s;
    s.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    s.ArquivoRetorno = resposta;
    p.TratarRetornoEmitir(s);
    ASSERT_EQ(s.Erros.Count(), 1u) << errosApi(s);
    EXPECT_EQ(s.Erros[0].Codigo, "X202");
  }
  // A protocol given twice is neither of the two.
  TNFSeEmiteResponse r;
  r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
  r.ArquivoRetorno = "<EnviarLoteDpsResposta><Protocolo>77</Protocolo><Protocolo>78</Protocolo></EnviarLoteDpsResposta>";
  p.TratarRetornoEmitir(r);
  EXPECT_EQ(r.Protocolo, "");
  EXPECT_NE(errosApi(r).find("A tag Protocolo de EnviarLoteDpsResposta aparece 2 vezes"), std::string::npos)
      << errosApi(r);
  // A cancellation answer giving its confirmation twice confirms neither.
  const std::string canc = "<NfseCancelamento><Confirmacao><DataHora>2024-03-16T09:00:00</DataHora></Confirmacao>"
                           "</NfseCancelamento>";
  TNFSeCancelaNFSeResponse c;
  c.ArquivoRetorno = "<CancelarNfseResposta><RetCancelamento>" + canc + canc + "</RetCancelamento></CancelarNfseResposta>";
  p.TratarRetornoCancelaNFSe(c);
  EXPECT_FALSE(c.SucessoCanc);
  EXPECT_NE(errosApi(c).find("A tag NfseCancelamento de RetCancelamento aparece 2 vezes"), std::string::npos)
      << errosApi(c);
  // A dated confirmation whose request names another NFS-e cancels not the one asked.
  for (const auto& [numero, cancelada] : {std::pair<const char*, bool>{"5009", false}, {"005001", true}}) {
    SCOPED_TRACE(numero);
    TNFSeCancelaNFSeResponse k;
    k.InfCancelamento.NumeroNFSe = "5001";
    k.ArquivoRetorno = std::string("<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>"
                                   "2024-03-16T09:00:00</DataHora><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
                                   "<Numero>") + numero + "</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido>"
                       "</Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>";
    p.TratarRetornoCancelaNFSe(k);
    EXPECT_EQ(k.SucessoCanc, cancelada) << errosApi(k);
    EXPECT_EQ(errosApi(k).find("X204") != std::string::npos, !cancelada) << errosApi(k);
  }
}

// A batch's list whose last NFS-e is damaged (a processing time or an amount that is
// none, no "infNFSe") is refused whole: no note takes the first one either.
TEST(NfseCoplanAPIPropria, AListWithADamagedNfseIsRefusedWhole) {
  struct Leitor : TZAZiNFSeProviderCoplanAPIPropria {
    using TZAZiNFSeProviderCoplanAPIPropria::TZAZiNFSeProviderCoplanAPIPropria;
    using TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoConsultaLoteRps;
  };
  Variante v("coplan-api-lista", "Coplan", "/Coplan");
  v.nota(301);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  const std::string nfse = v.c().NotasFiscais[0].XmlNfse;
  ASSERT_FALSE(nfse.empty());
  auto trocar = [&nfse](const std::string& tag, const std::string& valor) {
    const std::size_t i = nfse.find("<" + tag + ">");
    const std::size_t f = i == std::string::npos ? i : nfse.find("</" + tag + ">", i);
    return f == std::string::npos ? std::string() : nfse.substr(0, i + tag.size() + 2) + valor + nfse.substr(f);
  };
  // The first two alter one value each and the error must name the element. The third renames the
  // group in its opening and closing tags, so the XML stays well formed but has no infNFSe; there
  // the expected word is the code X203, which errosApi also prints.
  const std::pair<std::string, const char*> danos[] = {
      {trocar("dhProc", "2024-02-30T10:00:00"), "dhProc"},
      {trocar("vServ", "1O1,00"), "vServ"},
      {orvane::core::replaceAll(nfse, "infNFSe", "outroNFSe"), "X203"},
  };
  // Removes a declaration only when the text begins with one, because the documents are placed
  // inside another one, where a declaration is not allowed. Text without it comes back unchanged.
  auto semDeclaracao = [](const std::string& t) {
    const std::size_t f = t.rfind("<?", 0) == 0 ? t.find("?>") : std::string::npos;
    return f == std::string::npos ? t : t.substr(f + 2);
  };
  Leitor p(v.c());
  for (const auto& [danificada, lugar] : danos) {
    SCOPED_TRACE(lugar);
    ASSERT_FALSE(danificada.empty());
    v.c().NotasFiscais.Clear();
    v.nota(301);
    TNFSeConsultaLoteRpsResponse r;
    r.ArquivoRetorno = "<ConsultarLoteDpsResposta><Situacao>4</Situacao><ListaNfse><CompNfse>" +
                       semDeclaracao(nfse) + "</CompNfse><CompNfse>" + semDeclaracao(danificada) +
                       "</CompNfse></ListaNfse></ConsultarLoteDpsResposta>";
    p.TratarRetornoConsultaLoteRps(r);
    EXPECT_NE(errosApi(r).find(lugar), std::string::npos) << errosApi(r);
    ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
    EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, "");
    // Besides the stored text the parsed fields are checked: a number left behind by the first
    // document would make the note look issued.
    EXPECT_EQ(v.c().NotasFiscais[0].NFSe().infNFSe.nNFSe, "");
  }
}

// A substitution answer whose replacing NFS-e is damaged is refused whole: the note of
// the replaced one takes nothing either.
TEST(NfseCoplanAPIPropria, ASubstitutionWithADamagedReplacingNfseChangesNoNote) {
  struct Leitor : TZAZiNFSeProviderCoplanAPIPropria {
    using TZAZiNFSeProviderCoplanAPIPropria::TZAZiNFSeProviderCoplanAPIPropria;
    using TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoSubstituiNFSe;
  };
  Variante v("coplan-api-sub-dano", "Coplan", "/Coplan");
  v.nota(401);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  std::string nfse = v.c().NotasFiscais[0].XmlNfse;
  if (nfse.rfind("<?", 0) == 0) nfse = nfse.substr(nfse.find("?>") + 2);
  auto trocar = [&nfse](const std::string& tag, const std::string& valor) {
    const std::size_t i = nfse.find("<" + tag + ">");
    const std::size_t f = i == std::string::npos ? i : nfse.find("</" + tag + ">", i);
    return f == std::string::npos ? std::string() : nfse.substr(0, i + tag.size() + 2) + valor + nfse.substr(f);
  };
  Leitor p(v.c());
  for (const char* lugar : {"dhProc", "vServ"}) {
    SCOPED_TRACE(lugar);
    // The value has to fit the element: an impossible date for the processing time and an amount
    // with a letter for the service value. The helper returns an empty text when the element is
    // not found, and the next assertion catches that.
    const std::string danificada = trocar(lugar, std::string(lugar) == "dhProc" ? "2024-02-30T10:00:00" : "1O1,00");
    ASSERT_FALSE(danificada.empty());
    v.c().NotasFiscais.Clear();
    v.nota(401);
    TNFSeSubstituiNFSeResponse r;
    // The replaced NFS-e is sound and comes first, so it would be stored if the groups were
    // handled one by one. The error must name the group of the replacing one as well as the
    // element.
    r.ArquivoRetorno = "<SubstituirNfseResposta><RetSubstituicao><NfseSubstituida><CompNfse>" + nfse +
                       "</CompNfse></NfseSubstituida><NfseSubstituidora><CompNfse>" + danificada +
                       "</CompNfse></NfseSubstituidora></RetSubstituicao></SubstituirNfseResposta>";
    p.TratarRetornoSubstituiNFSe(r);
    ASSERT_EQ(r.Erros.Count(), 1u) << errosApi(r);
    EXPECT_NE(r.Erros[0].Descricao.find("NfseSubstituidora"), std::string::npos) << errosApi(r);
    EXPECT_NE(r.Erros[0].Descricao.find(lugar), std::string::npos) << errosApi(r);
    EXPECT_EQ(r.NumNotaSubstituida, "");
    ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
    EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, "");
  }
}

// A group the answer gives once, given twice (the list, the substitution's return or
// either of its notes, a note's NFS-e): the answer is refused naming it and no note
// takes either copy.
TEST(NfseCoplanAPIPropria, AGroupGivenTwiceRefusesTheAnswer) {
  struct Leitor : TZAZiNFSeProviderCoplanAPIPropria {
    using TZAZiNFSeProviderCoplanAPIPropria::TZAZiNFSeProviderCoplanAPIPropria;
    using TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoConsultaLoteRps;
    using TZAZiNFSeProviderCoplanAPIPropria::TratarRetornoSubstituiNFSe;
  };
  Variante v("coplan-api-dobrado", "Coplan", "/Coplan");
  v.nota(501);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosApi(v.c().WebService.Emite);
  std::string nfse = v.c().NotasFiscais[0].XmlNfse;
  if (nfse.rfind("<?", 0) == 0) nfse = nfse.substr(nfse.find("?>") + 2);
  // The pieces are nested step by step: a document in its CompNfse, that in each of the two
  // groups, and both in the return element. The cases below repeat one level at a time, and all
  // the copies are readable.
  const std::string comp = "<CompNfse>" + nfse + "</CompNfse>";
  const std::string nota = "<NfseSubstituida>" + comp + "</NfseSubstituida>";
  const std::string nova = "<NfseSubstituidora>" + comp + "</NfseSubstituidora>";
  const std::string ret = "<RetSubstituicao>" + nota + nova + "</RetSubstituicao>";
  const struct {
    const char* tag;
    std::string resposta;
    bool substituicao;
  } casos[] = {
      {"ListaNfse", "<ConsultarLoteDpsResposta><Situacao>4</Situacao><ListaNfse>" + comp + "</ListaNfse><ListaNfse>" +
                        comp + "</ListaNfse></ConsultarLoteDpsResposta>",
       false},
      {"RetSubstituicao", "<SubstituirNfseResposta>" + ret + ret + "</SubstituirNfseResposta>", true},
      {"NfseSubstituida",
       "<SubstituirNfseResposta><RetSubstituicao>" + nota + nota + nova + "</RetSubstituicao></SubstituirNfseResposta>",
       true},
      {"NfseSubstituidora",
       "<SubstituirNfseResposta><RetSubstituicao>" + nota + nova + nova + "</RetSubstituicao></SubstituirNfseResposta>",
       true},
      {"CompNfse", "<SubstituirNfseResposta><RetSubstituicao><NfseSubstituida>" + comp + comp +
                       "</NfseSubstituida>" + nova + "</RetSubstituicao></SubstituirNfseResposta>",
       true},
  };
  Leitor p(v.c());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tag);
    v.c().NotasFiscais.Clear();
    v.nota(501);
    TNFSeSubstituiNFSeResponse sub;
    TNFSeConsultaLoteRpsResponse lote;
    // Both response types share a base, so filling the answer and checking the errors is written
    // once. The cast gives the two branches a common type, and the reference binds to the object
    // that the chosen reader will use.
    TNFSeWebserviceResponse& r = c.substituicao ? static_cast<TNFSeWebserviceResponse&>(sub) : lote;
    r.ArquivoRetorno = c.resposta;
    if (c.substituicao) p.TratarRetornoSubstituiNFSe(sub);
    else p.TratarRetornoConsultaLoteRps(lote);
    ASSERT_GE(r.Erros.Count(), 1u);
    EXPECT_NE(errosApi(r).find(std::string("A tag ") + c.tag), std::string::npos) << errosApi(r);
    EXPECT_EQ(sub.NumNotaSubstituida, "");
    ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
    EXPECT_EQ(v.c().NotasFiscais[0].XmlNfse, "");
  }
}

TEST(NfseCoplanAPIPropria, DpsIdOfACpfIssuerAndTheAnswerCleaning) {
  Variante v("coplan-api-cpf", "Coplan", "/Coplan");
  // With a CPF the Id changes in two places: the kind digit is 1 instead of 2, and the 11 digits
  // are filled with zeros to 14. Then come series 00002 and number 000000000000007, so the length
  // stays the same.
  v.c().Configuracoes.Geral.Emitente.CNPJ = "111.444.777-35";
  TNFSeConsultaNFSeporRpsResponse& rps = v.c().WebService.ConsultaNFSeporRps;
  rps.Clear();
  rps.NumeroRps = "7";
  rps.SerieRps = "2";
  v.c().Provider()->ConsultaNFSeporRps();
  // The server holds no such DPS. The error just shows that the request was made; its Id and its
  // Cpf element are the point of the test.
  EXPECT_EQ(errosApi(rps), "E0006 DPS não encontrada.\n");
  EXPECT_NE(rps.ArquivoEnvio.find("<IdentificacaoDPS>DPS3550308100011144477735000020000000000000"
                                  "07</IdentificacaoDPS><Prestador><CpfCnpj><Cpf>11144477735</Cpf></CpfCnpj></Prestador>"),
            std::string::npos) << rps.ArquivoEnvio;
  using W = TZAZiNFSeXWebserviceCoplanAPIPropria;
  struct Caso {
    const char* corpo;
    const char* limpo;
  };
  // The first case has a declaration inside the document as well as at the start, and both must
  // go. The second removes the namespace text wherever it stands, the CDATA marks but not what
  // they enclose, and the line breaks with the indentation between elements.
  for (const Caso& k : {Caso{"<?xml version=\"1.0\"?><a><?xml version=\"1.0\"?><b/></a>", "<a><b/></a>"},
                        Caso{"<r xmlns=\"GX_KB_Tributario_Tributario\">\r\n  <o><![CDATA[<x>GX_KB_Tributario_Tributario</x>]]>"
                             "</o>\n</r>",
                             "<r xmlns=\"\"><o><x></x></o></r>"}})
    EXPECT_EQ(W::LimparResposta(k.corpo), k.limpo);
  // An answer of many sections costs one pass over it, not one per section.
  std::string muitas;
  // Removing the marks one at a time from a text this long would move the remaining characters
  // 300000 times. Nothing is timed, but a reading of that kind would make the test noticeably
  // slow.
  for (int i = 0; i < 300000; ++i) muitas += "<![CDATA[x]]>";
  EXPECT_EQ(W::LimparResposta("<a>" + muitas + "</a>"), "<a>" + std::string(300000, 'x') + "</a>");
}

// The answer steps the families share on the national documents: declarations and
// prefixes go in one pass over the answer, however many it holds.
TEST(NfseAPIPropriaTextos, DeclarationsAndPrefixesGoInOnePass) {
  namespace an = orvane::dfe::nfse::apinacional;
  EXPECT_EQ(an::SemDeclaracao("<?xml version=\"1.0\"?><a><?xml version=\"1.0\"?><b/></a>"), "<a><b/></a>");
  // A declaration that is never closed takes the rest of the text with it, instead of being left
  // in place or searched for without end.
  EXPECT_EQ(an::SemDeclaracao("<a/><?xml aberta"), "<a/>");
  EXPECT_EQ(an::SemPrefixos("<ns2:a><tc:b>x</tc:b></ns2:a>"), "<a><b>x</b></a>");
  std::string declaracoes, prefixos;
  for (int i = 0; i < 300000; ++i) {
    declaracoes += "<?xml version=\"1.0\"?>";
    prefixos += "<tc:b/>";
  }
  EXPECT_EQ(an::SemDeclaracao(declaracoes + "<a/>"), "<a/>");
  // The expected text comes from a plain replacement of the one prefix used here, so the general
  // step is compared with a simpler way to the same result.
  EXPECT_EQ(an::SemPrefixos(prefixos), orvane::core::replaceAll(prefixos, "<tc:", "<"));
}

}  // namespace
