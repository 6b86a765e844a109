// The own interfaces of Pronim, SilTecnologia and Betha over the national documents,
// against the local national interface: each city reaches its variant through the
// factory; the documents are checked there (form, schema, signature) and the NFS-e it
// answers is built from the DPS received, so the note's stored NFS-e must carry the
// DPS the note sent and the key the interface gave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dfe/nfse/providers/betha/apipropria.h"
#include "dfe/nfse/providers/el/apipropria.h"
#include "dfe/nfse/providers/issdigital/apipropria.h"
#include "dfe/nfse/providers/issnet/apipropria.h"
#include "dfe/nfse/providers/padraonacional/gravar_xml.h"
#include "dfe/nfse/providers/padraonacional/provider.h"
#include "dfe/nfse/providers/pronim/apipropria.h"
#include "dfe/nfse/providers/siltecnologia/apipropria.h"
#include "dfe/nfse/providers/simpliss/apipropria.h"
#include "dfe/nfse/providers/tiplan/apipropria.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfse/nacional_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/national_interface.h"

namespace {

namespace tn = orvane::testnfse;
using namespace orvane::dfe::nfse;
using orvane::testkit::FalhaNacional;
using orvane::testkit::NationalInterface;

// Gives one line per error, the code, a space, the description and a line feed, in the order of
// the list. An empty result therefore means no errors, and an error without a description still
// leaves its space, so a bare E11 reads "E11 " before the line feed. The exact comparisons and the
// prefix checks such as "E0014 " in the tests depend on this form.
std::string errosServ(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// A city of the provider on its own interface (the provider's section of layout
// `versao` marks it; the city is on the national layout 1.01); `extra` adds lines to
// the city.
// The city table: the provider's own interface, batches received at `recepcionar`, for
// São Paulo, then the `extra` lines.
std::string tabelaPropria(const std::string& provedor, const std::string& versao, const std::string& recepcionar,
                          const std::string& extra = "") {
  // The order of the two sections matters. The city's section comes last, so `extra` lands inside
  // it, and its lines must be complete "name=value" lines ending in CRLF. The two Versao lines
  // differ: the first belongs to the provider's section and takes `versao`, the second is the
  // city's own and stays 1.01.
  return "[" + provedor + "]\r\nVersao=" + versao + "\r\nParams=APIPropria:\r\n[" + std::to_string(tn::kCidadeNacional) +
         "]\r\nNome=Sao Paulo\r\nUF=SP\r\nProvedor=" + provedor + "\r\nVersao=1.01\r\nHomRecepcionar=" + recepcionar +
         "\r\n" + extra;
}

// One local interface and one component environment whose city table points at it. Members are
// built in the order declared, and the table needs the address of `servidor`, so `servidor` must
// stay ahead of `amb`. On destruction the order is reversed: the component goes first, while the
// interface still stands. Tests that put another environment into `amb` do so before they take
// references from c().
struct Propria {
  NationalInterface servidor;
  std::unique_ptr<tn::AmbienteNacional> amb;
  // The address in the table ends in "/" and the provider's name, so "Pronim" gives requests whose
  // recorded paths start with "/Pronim". Several tests check that path to see which of the
  // interface's faces was called. The interface gets the folder of the 1.01 schemas and the test
  // authority's certificate, which it needs to check what arrives.
  Propria(const std::string& nome, const std::string& provedor, const std::string& versao, const std::string& extra = "")
      : servidor({tn::pastaSchemasNacionais() / "PadraoNacional" / "1.01", orvane::testdfe::testCertificates().caPem}),
        amb(tn::novoAmbienteNacional(nome, "", TVersaoNFSe::ve101,
                                     tabelaPropria(provedor, versao, servidor.url("/" + provedor), extra))) {}
  TZAZiNFSeX& c() { return *amb->comp; }
  // Adds a note to the component's own list and fills it from the fixture; `numero` becomes the
  // number the DPS Id is built from. Two notes with the same number therefore give the same Id,
  // which the tests of repeated documents use. The reference points into that list, so it must not
  // be used after NotasFiscais.Clear().
  TNotaFiscal& nota(int numero) {
    TNotaFiscal& n = c().NotasFiscais.New();
    tn::preencherNota(n.NFSe(), numero);
    return n;
  }
  // Builds an event request with fixed author data; only the key and the event type vary. An empty
  // key is accepted here and refused later by the component with X004. The substituting key is
  // left unset, so a test of cancellation by substitution must fill chSubstituta itself before
  // sending. The reason code is the number 1, and how it is written ("1" or "01") depends on the
  // event and the provider.
  TInfEvento evento(const std::string& chave, TtpEvento tipo = TtpEvento::teCancelamento) {
    TInfEvento ev;
    ev.pedRegEvento.tpAmb = 2;
    ev.pedRegEvento.verAplic = "Orvane-1.0";
    ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
    ev.pedRegEvento.chNFSe = chave;
    ev.pedRegEvento.tpEvento = tipo;
    ev.pedRegEvento.cMotivo = 1;
    ev.pedRegEvento.xMotivo = "Erro na emissão da nota";
    return ev;
  }
  // Calls the provider directly with the number and series typed in. The response object is shared
  // by the queries of a component, so it is cleared first; otherwise errors of the former query
  // would stay in it. For the same reason the returned reference shows the newest query: a test
  // must finish reading it before it calls this method again.
  TNFSeConsultaNFSeporRpsResponse& consultarRps(const std::string& numero, const std::string& serie) {
    TNFSeConsultaNFSeporRpsResponse& q = c().WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = numero;
    q.SerieRps = serie;
    c().Provider()->ConsultaNFSeporRps();
    return q;
  }
  // The NFS-e the interface holds for the note is the one stored under it, carrying the
  // DPS the note sent and the interface's key.
  void conferirGuardada(TNotaFiscal& n, const NationalInterface::Nota& autorizada, int municipioDoId = tn::kCidadeNacional) {
    // The first comparison is on the whole text, so the stored NFS-e must be the interface's byte
    // for byte, declaration included. `municipioDoId` exists because a city may be named in the
    // DPS Id by another code than its own; the ISSNet test passes 5002704.
    EXPECT_EQ(n.XmlNfse, autorizada.nfse);
    EXPECT_EQ(n.NFSe().infNFSe.ID, autorizada.chave);
    // Rebuilds the Id from the note's own number and the series "1". For number 123 in city
    // 3550308 it gives DPS355030821122233300018100001000000000000123: the city, a 2, the CNPJ
    // 11222333000181, the series as 00001 and the number filled with zeros to 15 digits. The same
    // text appears in the refusals of a repeated DPS.
    const std::string id = "DPS" + TNFSeW_PadraoNacional::GerarIdDPS(std::to_string(municipioDoId), "11222333000181",
                                                                    n.NFSe().IdentificacaoRps.Numero, "1");
    EXPECT_EQ(autorizada.idDps, id);
    EXPECT_NE(autorizada.nfse.find("<infNFSe Id=\"NFS" + autorizada.chave + "\">"), std::string::npos);
    EXPECT_NE(autorizada.nfse.find("infDPS Id=\"" + id + "\">"), std::string::npos);
  }
};

// ---------------- Pronim ----------------

TEST(NfsePronimAPIPropria, LotOfSignedDpsThenQueriesByRpsKeyAndEventsAndTheCancellation) {
  // Walks one note through its whole life on one component, and the steps depend on each other:
  // the queries need the key from the send, the event list is read once before and once after the
  // cancellation, and the repeated send at the end needs the first DPS already registered.
  Propria v("pronim-api", "Pronim", "2.02");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderPronimAPIPropria");
  // The "<" in the service text follows the path of escaping: the DPS is written, signed,
  // compressed and sent, the interface builds the NFS-e from it, and the stored NFS-e must then
  // hold "a &lt; b". Text escaped twice or not at all would fail the schema check or that last
  // search.
  v.nota(123).NFSe().Servico.Discriminacao = "Consultoria a < b";
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosServ(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /Pronim/EnviarSincrono");
  // The one member inflates to the signed DPS the note keeps.
  ASSERT_EQ(v.servidor.membros().size(), 1u);
  // This reference must be taken after the send and dropped before the list is cleared further
  // down. It is the note added above, now carrying the signed DPS in XmlRps and the answer in
  // XmlNfse.
  TNotaFiscal& nota = v.c().NotasFiscais[0];
  EXPECT_EQ(v.servidor.membros()[0], nota.XmlRps);
  // rfind with start position 0 can only match at the very beginning, so a result of 0 means
  // "starts with". The tests use this form for texts whose beginning is fixed and whose rest
  // varies.
  EXPECT_EQ(nota.XmlRps.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS", 0), 0u);
  EXPECT_NE(nota.XmlRps.find("<Signature"), std::string::npos);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  // A copy, taken when the note has just been authorised. Events registered later do not show in
  // it, so the checks on `eventos` further down ask servidor.notas() again.
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  // After the send idNota carries the key with "NFS" in front, while the query by RPS below gives
  // the bare key. Code that compares the two has to allow for the prefix.
  EXPECT_EQ(e.idNota, "NFS" + autorizada.chave);
  EXPECT_EQ(e.CodigoVerificacao, autorizada.chave);
  EXPECT_EQ(e.Link, autorizada.chave);
  EXPECT_EQ(e.NumeroNota, "5001");
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  v.conferirGuardada(nota, autorizada);
  EXPECT_NE(nota.XmlNfse.find("a &lt; b"), std::string::npos);

  // By RPS: without the series nothing is sent; with it, the issuer's digits, series and
  // number in the path.
  EXPECT_EQ(errosServ(v.consultarRps("123", "")), "X103 Série do Rps não informada.\n");
  EXPECT_EQ(errosServ(v.consultarRps("12/3", "1")), "X102 Número do RPS/DPS inválido: 12/3\n");
  EXPECT_EQ(v.servidor.caminhos().size(), 1u);
  // `q` refers to the shared response object, so these checks stand before the query for 124,
  // which overwrites it. The path is made of the issuer's CNPJ, the series and the number, here
  // 11222333000181, 1 and 123.
  const TNFSeConsultaNFSeporRpsResponse& q = v.consultarRps("123", "1");
  EXPECT_TRUE(q.Sucesso) << errosServ(q);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Pronim/ConsultarDPS/11222333000181/1/123");
  EXPECT_EQ(q.idNota, autorizada.chave);
  EXPECT_EQ(q.NumeroNota, "5001");
  EXPECT_EQ(errosServ(v.consultarRps("124", "1")), "E0006 DPS não encontrada.\n");

  // The list is emptied and given a fresh, unsent note with the same number, so nothing of the
  // first send can satisfy the checks. The count of one after the query shows that the NFS-e found
  // was put on this note and not added as a second one.
  v.c().NotasFiscais.Clear();
  v.nota(123);
  v.c().ConsultarNFSePorChave(autorizada.chave);
  const TNFSeConsultaNFSeResponse& k = v.c().WebService.ConsultaNFSe;
  EXPECT_TRUE(k.Sucesso) << errosServ(k);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Pronim/ConsultarNFSe/" + autorizada.chave);
  EXPECT_EQ(k.Situacao, "Autorizada");
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  // No event yet: the service's "[]".
  v.c().ConsultarEvento(autorizada.chave, TtpEvento::teNenhum, 0);
  EXPECT_EQ(errosServ(v.c().WebService.ConsultarEvento), "X201 WebService retornou um XML vazio.\n");
  EXPECT_EQ(v.c().WebService.ConsultarEvento.Resumos.Count(), 0u);

  v.c().EnviarEvento(v.evento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(c.DescSituacao, "Nota Cancelada");
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /Pronim/EnviarSincrono");
  // Position 38 is the length of the declaration with version 1.0 and encoding UTF-8, so the
  // request element must follow it directly, without a line break or space. The same 38 is used
  // for the other documents sent with a declaration.
  EXPECT_EQ(v.servidor.membros().back().find("<pedRegEvento"), 38u);
  ASSERT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);
  // The event's id is the 50-digit key followed by the type 101101 and the sequence 001. The query
  // below gives the type alone as "e101101", the name of the element in the event document.
  EXPECT_EQ(c.idEvento, autorizada.chave + "101101001");

  v.c().ConsultarEvento(autorizada.chave, TtpEvento::teNenhum, 0);
  const TNFSeConsultarEventoResponse& ce = v.c().WebService.ConsultarEvento;
  EXPECT_TRUE(ce.Sucesso) << errosServ(ce);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Pronim/ConsultarEventos/" + autorizada.chave);
  ASSERT_EQ(ce.Resumos.Count(), 1u);
  EXPECT_EQ(ce.Resumos[0].TipoEvento, "e101101");
  // The summary must hold the very event document that the interface keeps, so the compressed
  // member of the list has been unpacked without any change to its text.
  EXPECT_EQ(ce.Resumos[0].XmlRetorno, v.servidor.notas().begin()->second.eventos[0]);

  // The same DPS again: the refusal in its lot entry.
  v.c().NotasFiscais.Clear();
  // The same number gives the same DPS Id, which the interface already knows. Only the code is
  // compared, because the description belongs to the service.
  v.nota(123);
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite).substr(0, 6), "E0014 ");
  // The whole list of refusals is compared as printed text. This shows that the repeated DPS was
  // refused, and also that no earlier request of this test was refused for its form, schema or
  // signature. An empty list prints as "{}".
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()),
            "{ \"DPS repetida DPS355030821122233300018100001000000000000123\" }");
}

// Opens the answer handlers to the tests, so a reply text can be put into ArquivoRetorno and read
// without a request. Objects of this type are built by hand on the component instead of by the
// factory, and the tests call Configuracao before using the handlers.
struct PronimExposto : TZAZiNFSeProviderPronimAPIPropria {
  using TZAZiNFSeProviderPronimAPIPropria::TZAZiNFSeProviderPronimAPIPropria;
  using TZAZiNFSeProviderPronimAPIPropria::Configuracao;
  using TZAZiNFSeProviderPronimAPIPropria::TratarRetornoEmitir;
  using TZAZiNFSeProviderPronimAPIPropria::TratarRetornoEnviarEvento;
  using TZAZiNFSeProviderPronimAPIPropria::TratarRetornoConsultarEvento;
};

// A processing time that is no date refuses the send's and the event's answer, naming it,
// before any summary is taken from it.
TEST(NfsePronimAPIPropria, AProcessingTimeThatIsNoDateRefusesTheAnswer) {
  Propria v("pronim-api-data", "Pronim", "2.02");
  PronimExposto p(v.c());
  p.Configuracao();
  // One text serves both handlers. Month 13 makes the time invalid, while the batch entry has an
  // id and a key and could give a summary. If the entry were read before the time, Resumos would
  // hold one item, so its count of 0 below fixes the order of the reading.
  const std::string resposta =
      R"({"dataHoraProcessamento":"2026-13-01T10:00:00-03:00","lote":[{"id":"1","chaveAcesso":"X","xmlGZipB64":""}]})";
  TNFSeEmiteResponse e;
  e.ArquivoRetorno = resposta;
  p.TratarRetornoEmitir(e);
  TNFSeEnviarEventoResponse ev;
  ev.ArquivoRetorno = resposta;
  p.TratarRetornoEnviarEvento(ev);
  // The two responses have different types, and a braced list needs a single one, so both
  // addresses are converted to pointers to the common base. The shared checks use just the base's
  // fields.
  for (const TNFSeWebserviceResponse* r : {static_cast<const TNFSeWebserviceResponse*>(&e),
                                           static_cast<const TNFSeWebserviceResponse*>(&ev)}) {
    EXPECT_NE(errosServ(*r).find("X999"), std::string::npos) << errosServ(*r);
    EXPECT_NE(errosServ(*r).find("dataHoraProcessamento"), std::string::npos) << errosServ(*r);
    EXPECT_FALSE(r->Sucesso);
    EXPECT_EQ(r->Resumos.Count(), 0u);
  }
}

// An event list with an entry whose date or event type the list cannot hold is refused
// whole, naming the member, before any entry ahead of it is taken.
TEST(NfsePronimAPIPropria, AnEventListWithADamagedEntryIsRefusedWhole) {
  Propria v("pronim-api-eventos", "Pronim", "2.02");
  PronimExposto p(v.c());
  p.Configuracao();
  // A valid entry, placed ahead of the damaged one in each answer. A handler that added entries
  // while reading would leave this one in Resumos; the expected count of 0 shows that the whole
  // list is checked first.
  const std::string boa = R"({"dataInclusao":"2026-03-16T09:00:00-03:00","tipo":"101101","xmlGZipB64":""})";
  // Each damaged entry goes with the text the error must contain. 30 February has the right form
  // but is no date, 999999 is no known event type, and the third entry is a string where an object
  // is expected. The last one names "tipo" twice with different values, so the error speaks of the
  // name and not of a value.
  const struct {
    const char* ruim;
    const char* membro;
  } casos[] = {{R"({"dataInclusao":"2026-02-30T09:00:00-03:00","tipo":"101101"})", "dataInclusao"},
               {R"({"dataInclusao":"2026-03-16T09:00:00-03:00","tipo":"999999"})", "tipo"},
               {R"("101101")", "Evento da lista"},
               // A member given twice is neither value.
               {R"({"dataInclusao":"2026-03-16T09:00:00-03:00","tipo":"101101","tipo":"105102"})", "o nome \"tipo\""}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.ruim);
    TNFSeConsultarEventoResponse r;
    r.ArquivoRetorno = "[" + boa + "," + k.ruim + "]";
    p.TratarRetornoConsultarEvento(r);
    // The prefix shows that a damaged list counts as a failure of the exchange, not as a refusal
    // by the service. The wording after it varies by case, so only the name of the member is
    // searched for.
    EXPECT_EQ(errosServ(r).rfind("X999 Erro de Conexão: ", 0), 0u) << errosServ(r);
    EXPECT_NE(errosServ(r).find(k.membro), std::string::npos) << errosServ(r);
    EXPECT_EQ(r.Resumos.Count(), 0u);
    EXPECT_FALSE(r.Sucesso);
  }
}

// Opens just the event handler; the test below builds this provider on the component and feeds it
// answers as text.
struct SimplISSExposto : TZAZiNFSeProviderSimplISSAPIPropria {
  using TZAZiNFSeProviderSimplISSAPIPropria::TZAZiNFSeProviderSimplISSAPIPropria;
  using TZAZiNFSeProviderSimplISSAPIPropria::TratarRetornoEnviarEvento;
};

// A SimplISS event answer that gives a member twice (an error list, then an empty one), or
// that confirms nothing, is no cancellation.
TEST(NfseSimplISSAPIPropria, AnEventAnswerGivingAMemberTwiceIsNoCancellation) {
  // The city table here names Pronim, and that has no bearing on the result: `p` is built
  // directly, so the component only serves as its owner and the factory's choice is not used.
  Propria v("simpliss-api-evento", "Pronim", "2.02");
  SimplISSExposto p(v.c());
  const struct {
    const char* resposta;
    bool cancelada;
  } casos[] = {
      {R"({"dataHoraProcessamento":"2026-03-16T09:00:00-03:00","erros":[]})", true},
      {R"({"dataHoraProcessamento":"2026-03-16T09:00:00-03:00","erros":[{"codigo":"E1","descricao":"Negado"}],"erros":[]})",
       false},
      // Neither errors nor the processing time: nothing was registered.
      {R"({"erros":[]})", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.resposta);
    TNFSeEnviarEventoResponse r;
    // The event type has to be set by hand, since nothing was sent. SucessoCanc is meant for
    // cancellations, and evento() gives that type by default, so the first case can come out true.
    r.InfEvento = v.evento("NFS35000000000000000000000000000000000000000000000");
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEnviarEvento(r);
    EXPECT_EQ(r.SucessoCanc, k.cancelada) << errosServ(r);
    if (!k.cancelada) {
      // The expected error follows from the answer itself. Without a processing time it is X202,
      // since nothing was confirmed; with one, the remaining refused case is the repeated member,
      // and the error must quote the name "erros". Accepting the last copy would have turned the
      // refusal E1 into a success.
      EXPECT_NE(errosServ(r).find(std::string(k.resposta).find("dataHora") == std::string::npos ? "X202"
                                                                                               : "o nome \"erros\""),
                std::string::npos)
          << errosServ(r);
    }
  }
}

TEST(NfsePronimAPIPropria, FiftyDpsGoAsFiftyElementsAndFiftyOneAreRefused) {
  Propria v("pronim-api-lote", "Pronim", "1.00");
  // Numbers 1 to 51 give 51 different DPS, one above the limit of 50. The refusal comes before any
  // request, as the empty list of paths shows, and the message states the quantity found.
  for (int i = 1; i <= 51; ++i) v.nota(i);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite),
            "X003 Conjunto de DPS transmitidos (máximo de 50 DPS) excedido. Quantidade atual: 51\n");
  EXPECT_TRUE(v.servidor.caminhos().empty());
  v.c().NotasFiscais.Clear();
  // The batch exactly at the limit: one request with 50 members, giving 50 notes at the interface
  // and 50 summaries. The list was cleared first; otherwise these notes would be added to the 51
  // refused ones.
  for (int i = 1; i <= 50; ++i) v.nota(i);
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  EXPECT_TRUE(e.Sucesso) << errosServ(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().size(), 1u);
  EXPECT_EQ(v.servidor.membros().size(), 50u);
  EXPECT_EQ(v.servidor.notas().size(), 50u);
  EXPECT_EQ(e.Resumos.Count(), 50u);
  for (std::size_t i = 0; i < v.c().NotasFiscais.Count(); ++i) {
    TNotaFiscal& n = v.c().NotasFiscais[i];
    ASSERT_TRUE(n.Confirmada) << i;
    // The NFS-e is looked up by the key the note received, and conferirGuardada then rebuilds the
    // DPS Id from the note's own number. Two answers put on each other's notes would fail here,
    // although the counts above would still be right. `at` throws if the interface holds no such
    // key.
    v.conferirGuardada(n, v.servidor.notas().at(n.NFSe().infNFSe.ID));
  }
  // An answer that is not JSON (a gateway's page) is a failure of the exchange, never
  // a refusal of the notes.
  v.c().NotasFiscais.Clear();
  v.nota(60);
  v.servidor.falhar(FalhaNacional::PaginaHtml);
  v.c().Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite).substr(0, 5), "X999 ") << errosServ(v.c().WebService.Emite);
}

// ---------------- SilTecnologia ----------------

// The queries of the city go to the national interface.
std::string consultasNacionais(NationalInterface& s) {
  // Gives the three query services of the city the national path, while sending stays at the
  // provider's own address in HomRecepcionar. The result is meant for `extra` of tabelaPropria, so
  // its lines end up in the city's section.
  const std::string u = s.url("/SefinNacional");
  return "HomConsultarNFSePorChave=" + u + "\r\nHomConsultarNFSeRps=" + u + "\r\nHomConsultarEvento=" + u + "\r\n";
}

TEST(NfseSilTecnologiaAPIPropria, SignedNfseInTheSoapOperationThenQueriedAndCancelledTwiceInSequence) {
  Propria v("sil-api", "SilTecnologia", "2.03");
  // The environment is built a second time because the extra lines need the interface's address,
  // and that exists only once `v` has been constructed. The new environment is complete before the
  // old one is destroyed by the assignment. The component, and everything reached through it, is
  // another object from here on.
  v.amb = tn::novoAmbienteNacional("sil-api", "", TVersaoNFSe::ve101,
                                   tabelaPropria("SilTecnologia", "2.03", v.servidor.url("/SilTecnologia"),
                                                 consultasNacionais(v.servidor)));
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderSilTecnologiaAPIPropria");
  v.nota(123);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosServ(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /SilTecnologia");
  // The NFS-e document numbered 0, signed, without its declaration, as CDATA.
  ASSERT_EQ(v.servidor.membros().size(), 1u);
  // What the interface took out of the CDATA section. It must start with the NFSe element itself,
  // because this provider's document goes without an XML declaration, and it carries number 0
  // since the service gives the real one, 5001 here.
  const std::string nfse = v.servidor.membros()[0];
  EXPECT_EQ(nfse.rfind("<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\"", 0), 0u) << nfse;
  EXPECT_NE(nfse.find("<nNFSe>0</nNFSe>"), std::string::npos);
  EXPECT_NE(nfse.find("<Signature"), std::string::npos);
  EXPECT_NE(e.EnvelopeEnvio.find("<nfse:NotaFiscalNacionalGerar><xml><![CDATA[<NFSe"), std::string::npos) << e.EnvelopeEnvio;
  EXPECT_EQ(e.Protocolo, "60001");
  EXPECT_EQ(e.Situacao, "1");
  EXPECT_EQ(e.NumeroNota, "5001");
  // The message L000 accompanies a success, so it has to be kept among the alerts. Put among the
  // errors, it would make the send count as refused.
  ASSERT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(e.Alertas[0].Codigo, "L000");
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.Link, autorizada.chave);

  // By key, on the national interface: the note keeps the NFS-e under its key.
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosServ(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /SefinNacional/nfse/" + autorizada.chave);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  // Two cancellations of the note: the requests of sequence 001 and 002, each in its file.
  for (const char* seq : {"001", "002"}) {
    v.c().EnviarEvento(v.evento(autorizada.chave));
    const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
    ASSERT_TRUE(c.Sucesso) << seq << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
    EXPECT_TRUE(c.SucessoCanc);
    EXPECT_EQ(c.DescSituacao, "Nota Cancelada");
    EXPECT_NE(c.EnvelopeEnvio.find("<nfse:NotaFiscalNacionalCancelar><xml><![CDATA[<evento"), std::string::npos);
    const std::string ev = v.servidor.membros().back();
    EXPECT_NE(ev.find("<infEvento Id=\"EVT" + autorizada.chave + "101101" + seq + "\">"), std::string::npos) << ev;
    EXPECT_NE(ev.find("<infPedReg Id=\"PRE" + autorizada.chave + "101101\">"), std::string::npos);
    EXPECT_NE(ev.find(std::string("<nSeqEvento>") + seq + "</nSeqEvento>"), std::string::npos) << ev;
    EXPECT_NE(c.PathNome.find(autorizada.chave + "101101" + seq + "-pedRegEvento"), std::string::npos) << c.PathNome;
  }
  // A cancellation by substitution goes to its own operation.
  TInfEvento sub = v.evento(autorizada.chave, TtpEvento::teCancelamentoSubstituicao);
  // A substituting key needs 50 digits like any other: 49 times "3" and a final "1". The note it
  // names does not have to exist at the local interface for the request to be accepted.
  sub.pedRegEvento.chSubstituta = std::string(49, '3') + "1";
  v.c().EnviarEvento(sub);
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_NE(c.EnvelopeEnvio.find("<nfse:NotaFiscalNacionalSubstituir>"), std::string::npos);
  // evento() gives the reason as the number 1. In a substitution it is written with two digits,
  // "01", and the schema check at the interface has accepted it in that form.
  EXPECT_NE(v.servidor.membros().back().find("<cMotivo>01</cMotivo>"), std::string::npos);
  // Two cancellations and one substitution. The count also shows that the failed or repeated
  // sending of one of them would be noticed.
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 3u);

  // An NFS-e given as INI text: its issuer section is the NFS-e's issuer too.
  v.c().NotasFiscais.Clear();
  // Reads a note from INI text instead of XML. TipoXML=NFSE marks it as an NFS-e, and the section
  // Emitente must then fill the issuer of the NFS-e, field by field: 4455 as the municipal
  // registration, Rua A as the street and so on.
  ASSERT_TRUE(v.c().NotasFiscais.LoadFromIni(
      "[IdentificacaoNFSe]\nTipoXML=NFSE\nnNFSe=77\n[Emitente]\nCNPJCPF=11222333000181\nInscricaoMunicipal=4455\n"
      "RazaoSocial=Prestadora\nNomeFantasia=Fantasia\nLogradouro=Rua A\nNumero=10\nBairro=Centro\n"
      "CodigoMunicipio=3550308\nUF=SP\nCEP=01001000\nTelefone=1133334444\nEmail=a@b.test\n"
      "[IdentificacaoRps]\nNumero=123\nSerie=1\n"));
  const TDadosPrestador& emitente = v.c().NotasFiscais[0].NFSe().Emitente;
  EXPECT_EQ(emitente.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(emitente.IdentificacaoPrestador.InscricaoMunicipal, "4455");
  EXPECT_EQ(emitente.RazaoSocial, "Prestadora");
  EXPECT_EQ(emitente.NomeFantasia, "Fantasia");
  // Four address fields are joined with "|" and compared at once. The separator keeps a value that
  // slipped into the neighbouring field from giving the same text.
  EXPECT_EQ(emitente.Endereco.Endereco + "|" + emitente.Endereco.CodigoMunicipio + "|" + emitente.Endereco.UF + "|" +
                emitente.Endereco.CEP,
            "Rua A|3550308|SP|01001000");
  EXPECT_EQ(emitente.Contato.Email, "a@b.test");

  // The same NFS-e again: the service's message is the error.
  v.c().NotasFiscais.Clear();
  v.nota(123);
  // The batch number is new, but the note's number is the same, so the DPS Id repeats and the
  // service refuses it. Its code E014 and its text must arrive unchanged and as the only error.
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite), "E014 DPS já recebida.\n");
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()),
            "{ \"DPS repetida DPS355030821122233300018100001000000000000123\" }");
}

TEST(NfseSilTecnologiaAPIPropria, MessageListsOfTheAnswers) {
  struct Caso {
    const char* resposta;
    const char* erros;
    const char* alertas;
  };
  // Each answer goes with the errors and alerts expected in the form of errosServ. L000 is sorted
  // into the alerts, other codes into the errors, and E11 without a text stays as "E11 ". The
  // fourth answer has code and text directly in the list without an item around them, the fifth
  // has them at the root, and the last has no code, so X201 is given to its bare text.
  const Caso casos[] = {
      {"<Retorno><listaMensagens><mensagem><codigo>L000</codigo><mensagem>Recebida</mensagem></mensagem>"
       "</listaMensagens></Retorno>",
       "", "L000 Recebida\n"},
      {"<Retorno><listaMensagens><mensagem><codigo>E10</codigo><mensagem>Valor</mensagem><correcao>Corrija</correcao>"
       "</mensagem><mensagem><codigo>E11</codigo></mensagem></listaMensagens></Retorno>",
       "E10 Valor\nE11 \n", ""},
      // A code alone is still a refusal.
      {"<Retorno><listaMensagens><mensagem><codigo>E13</codigo></mensagem></listaMensagens></Retorno>", "E13 \n", ""},
      {"<Retorno><listaMensagens><codigo>E12</codigo><mensagem>Sem item</mensagem></listaMensagens>"
       "<ListaMensagemAlertaRetorno><mensagem><codigo>A1</codigo><mensagem>Aviso</mensagem></mensagem>"
       "</ListaMensagemAlertaRetorno></Retorno>",
       "E12 Sem item\n", "A1 Aviso\n"},
      {"<Retorno><codigo>E20</codigo><MensagemErro>Falha geral</MensagemErro></Retorno>", "E20 Falha geral\n", ""},
      {"<return>Servico fora do ar</return>", "X201 Servico fora do ar\n", ""},
  };
  for (const Caso& k : casos) {
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    // The parsed document must stay alive while its root is read, hence the named variable. The
    // response also gets the raw text in ArquivoRetorno, so both forms of the answer are there for
    // the reader, as in a real exchange.
    orvane::platform::dfe::XmlDocument d = orvane::platform::dfe::XmlDocument::parseUntrusted(k.resposta);
    TZAZiNFSeProviderSilTecnologiaAPIPropria::LerMensagens(d.root(), r, "listaMensagens", "mensagem", true);
    std::string alertas;
    for (std::size_t i = 0; i < r.Alertas.Count(); ++i) alertas += r.Alertas[i].Codigo + " " + r.Alertas[i].Descricao + "\n";
    EXPECT_EQ(errosServ(r), k.erros) << k.resposta;
    EXPECT_EQ(alertas, k.alertas) << k.resposta;
  }
}

// The provider itself reading answers that confirm nothing: neither the note nor the
// event counts as done.
struct SilTecnologiaExposto : TZAZiNFSeProviderSilTecnologiaAPIPropria {
  using TZAZiNFSeProviderSilTecnologiaAPIPropria::TZAZiNFSeProviderSilTecnologiaAPIPropria;
  using TZAZiNFSeProviderSilTecnologiaAPIPropria::TratarRetornoEmitir;
  using TZAZiNFSeProviderSilTecnologiaAPIPropria::TratarRetornoEnviarEvento;
};

TEST(NfseSilTecnologiaAPIPropria, AnswersThatConfirmNothingAreNoSuccess) {
  Propria v("sil-api-vazias", "SilTecnologia", "2.03");
  v.amb = tn::novoAmbienteNacional("sil-api-vazias", "", TVersaoNFSe::ve101,
                                   tabelaPropria("SilTecnologia", "2.03", v.servidor.url("/SilTecnologia"),
                                                 consultasNacionais(v.servidor)));
  SilTecnologiaExposto p(v.c());
  // The same answer is given to both handlers, and an empty text means success. A reception time
  // alone confirms nothing and gives X203 for the note and X202 for the event. A protocol with a
  // number confirms both. The invalid time "ontem" refuses an answer that would otherwise be a
  // success.
  const struct {
    const char* resposta;
    const char* emissao;
    const char* evento;
  } casos[] = {
      {"<Retorno><dhRecebimento>2026-12-31T15:00:00</dhRecebimento></Retorno>",
       "X203 Não foi retornado nenhuma NFSe.\n", "X202 Resposta sem o evento registrado.\n"},
      {"<Retorno><protocolo>7</protocolo><nNFSe>5001</nNFSe></Retorno>", "", ""},
      {"<Retorno><listaMensagens><mensagem><codigo>E1</codigo><mensagem>Recusada</mensagem></mensagem>"
       "</listaMensagens></Retorno>",
       "E1 Recusada\n", "E1 Recusada\n"},
      {"<Retorno><nNFSe>", "", ""},
      // A reception time that is no date refuses the answer naming it, the note it names too.
      {"<Retorno><dhRecebimento>ontem</dhRecebimento><protocolo>7</protocolo><nNFSe>5001</nNFSe></Retorno>",
       "X999 Erro de Conexão: Conteúdo inválido para data em dhRecebimento: \"ontem\"\n",
       "X999 Erro de Conexão: Conteúdo inválido para data em dhRecebimento: \"ontem\"\n"},
  };
  for (const auto& k : casos) {
    TNFSeEmiteResponse e;
    e.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(e);
    TNFSeEnviarEventoResponse ev;
    ev.ArquivoRetorno = k.resposta;
    // The type must say cancellation, since SucessoCanc is judged for the event that was asked for
    // and no request has filled it in here.
    ev.InfEvento.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
    p.TratarRetornoEnviarEvento(ev);
    // Recognises the truncated answer by its missing end tag. Its expected texts in the table are
    // empty and are not used: the parser's wording is not fixed, so only the prefix is compared,
    // and `continue` skips the exact comparisons below.
    if (std::string(k.resposta).find("</Retorno>") == std::string::npos) {
      // Not well-formed: a connection failure, never a success.
      EXPECT_EQ(errosServ(e).rfind("X999 Erro de Conexão: ", 0), 0u) << errosServ(e);
      EXPECT_FALSE(ev.SucessoCanc);
      continue;
    }
    EXPECT_EQ(errosServ(e), k.emissao) << k.resposta;
    EXPECT_EQ(e.Sucesso, std::string(k.emissao).empty()) << k.resposta;
    EXPECT_EQ(errosServ(ev), k.evento) << k.resposta;
    EXPECT_EQ(ev.SucessoCanc, std::string(k.evento).empty()) << k.resposta;
  }
}

// ---------------- Betha ----------------

struct BethaExposto : TZAZiNFSeProviderBethaAPIPropria {
  using TZAZiNFSeProviderBethaAPIPropria::TZAZiNFSeProviderBethaAPIPropria;
  using TZAZiNFSeProviderBethaAPIPropria::Configuracao;
  using TZAZiNFSeProviderBethaAPIPropria::TratarRetornoConsultaSituacao;
  using TZAZiNFSeProviderBethaAPIPropria::TratarRetornoEmitir;
  using TZAZiNFSeProviderBethaAPIPropria::TratarRetornoEnviarEvento;
};

// Betha answers that confirm nothing, refuse with a bare code or give their message list
// twice: neither the DPS nor the event counts as received.
TEST(NfseBethaAPIPropria, AnswersConfirmingNothingReceiveNothing) {
  Propria v("betha-api-nada", "Betha", "2.02");
  BethaExposto p(v.c());
  p.Configuracao();
  // A message list with L000 and nothing else. It sounds positive but names no protocol, so the
  // cases below expect X202 when it stands alone in an answer.
  const std::string lista = "<listaMensagens><mensagem><codigo>L000</codigo><mensagem>Ok</mensagem></mensagem></listaMensagens>";
  // A status answer that tells no status is no answer either.
  for (const auto& [resposta, erro] : std::initializer_list<std::pair<const char*, const char*>>{
           {"<ConsultarStatusDpsResposta><protocolo>40001</protocolo><statusProcessamento>PROCESSADO"
            "</statusProcessamento></ConsultarStatusDpsResposta>", ""},
           {"<ConsultarStatusDpsResposta><protocolo>40001</protocolo></ConsultarStatusDpsResposta>", "X202"}}) {
    TNFSeConsultaSituacaoResponse s;
    s.ArquivoRetorno = resposta;
    p.TratarRetornoConsultaSituacao(s);
    EXPECT_EQ(s.Sucesso, !*erro) << errosServ(s);
    EXPECT_EQ(errosServ(s).find("X202") != std::string::npos, *erro != 0) << errosServ(s);
  }
  // `evento` chooses the handler. A protocol is what confirms a reception, for the DPS and the
  // event alike; the status PROCESSADO without one is not enough. Where a group comes twice the
  // error must name the group, although a protocol is present, because either copy could have been
  // the one that counts.
  const struct {
    bool evento;
    std::string resposta;
    const char* erro;  // empty: received
  } casos[] = {
      {false, "<RecepcionarDpsResposta><protocolo>40001</protocolo></RecepcionarDpsResposta>", ""},
      {false, "<RecepcionarDpsResposta>" + lista + "</RecepcionarDpsResposta>", "X202"},
      {false, "<RecepcionarDpsResposta><listaMensagens><mensagem><codigo>E77</codigo></mensagem></listaMensagens>"
              "</RecepcionarDpsResposta>", "E77"},
      {false, "<RecepcionarDpsResposta><protocolo>40001</protocolo>" + lista +
                  "<listaMensagens><mensagem><codigo>E78</codigo><mensagem>Negada</mensagem></mensagem></listaMensagens>"
                  "</RecepcionarDpsResposta>", "listaMensagens"},
      {false, "<RecepcionarDpsResposta><protocolo>40001</protocolo><emissao><numeroNotaFiscal>5001</numeroNotaFiscal>"
              "</emissao><emissao><numeroNotaFiscal>5002</numeroNotaFiscal></emissao></RecepcionarDpsResposta>", "emissao"},
      {true, "<RecepcionarEventoCancelamentoResposta><protocolo>EV1</protocolo></RecepcionarEventoCancelamentoResposta>", ""},
      {true, "<RecepcionarEventoCancelamentoResposta><status>PROCESSADO</status></RecepcionarEventoCancelamentoResposta>",
       "X202"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.resposta);
    if (k.evento) {
      TNFSeEnviarEventoResponse r;
      r.InfEvento = v.evento("NFS35000000000000000000000000000000000000000000000");
      r.ArquivoRetorno = k.resposta;
      p.TratarRetornoEnviarEvento(r);
      // For a refused event both sides are checked: the cancellation must not be marked, and the
      // expected code must be there. An answer dropped silently would pass the first check but not
      // the second.
      EXPECT_EQ(r.SucessoCanc, !*k.erro) << errosServ(r);
      if (*k.erro) {
        EXPECT_NE(errosServ(r).find(k.erro), std::string::npos) << errosServ(r);
      }
      continue;
    }
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    EXPECT_EQ(r.Sucesso, !*k.erro) << errosServ(r);
    if (*k.erro) {
      EXPECT_NE(errosServ(r).find(k.erro), std::string::npos) << errosServ(r);
    }
  }
}

// ---------------- ISSDigital ----------------

struct ISSDigitalExposto : TZAZiNFSeProviderISSDigitalAPIPropria {
  using TZAZiNFSeProviderISSDigitalAPIPropria::TZAZiNFSeProviderISSDigitalAPIPropria;
  using TZAZiNFSeProviderISSDigitalAPIPropria::Configuracao;
  using TZAZiNFSeProviderISSDigitalAPIPropria::TratarRetornoConsultaSituacao;
  using TZAZiNFSeProviderISSDigitalAPIPropria::TratarRetornoEmitir;
};

// ISSDigital's issuing and status answers: a refusal given by its code alone is an error,
// an answer that receives or tells nothing is no success, a group given twice no answer.
TEST(NfseISSDigitalAPIPropria, AnswersThatConfirmNothingOrRefuseByCodeAloneAreNoSuccess) {
  // The city table names Betha, which only provides a working component. The provider under test
  // is the one built by hand in the next line.
  Propria v("issdigital-api-respostas", "Betha", "2.02");
  ISSDigitalExposto p(v.c());
  p.Configuracao();
  const std::string emissao = "<emissao><chaveAcesso>NFS1</chaveAcesso><numeroNotaFiscal>5001</numeroNotaFiscal></emissao>";
  // `status` chooses between the status answer and the issuing answer, which have different roots.
  // E20 is refused although PROCESSADO stands beside it, while L000 in the same place is no error.
  // The last case repeats infRetorno, the first copy positive and the second a refusal, and must
  // name the group instead of taking the first.
  const struct {
    bool status;
    std::string resposta;
    const char* erro;  // empty: success
  } casos[] = {
      {false, "<retornoNFSe><protocolo>60001</protocolo><status>PROCESSADO</status>" + emissao + "</retornoNFSe>", ""},
      {false, "<retornoNFSe><erros><erro><codigo>E10</codigo></erro></erros></retornoNFSe>", "E10"},
      {false, "<retornoNFSe><dhRecebimento>2026-12-31T15:00:00</dhRecebimento></retornoNFSe>", "X202"},
      {false, "<retornoNFSe><protocolo>60001</protocolo>" + emissao + emissao + "</retornoNFSe>", "emissao"},
      {true, "<retornoRTC><infRetorno><status>PROCESSADO</status></infRetorno></retornoRTC>", ""},
      {true, "<retornoRTC><infRetorno><erro><codigo>L000</codigo><descricao>Ok</descricao></erro><status>PROCESSADO"
             "</status></infRetorno></retornoRTC>", ""},
      {true, "<retornoRTC><infRetorno><erro><codigo>E20</codigo></erro><status>PROCESSADO</status></infRetorno></retornoRTC>",
       "E20"},
      {true, "<retornoRTC/>", "X202"},
      {true, "<retornoRTC><infRetorno><status>PROCESSADO</status></infRetorno><infRetorno><erro><codigo>E21</codigo>"
             "<descricao>Negada</descricao></erro></infRetorno></retornoRTC>", "infRetorno"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.resposta);
    if (k.status) {
      TNFSeConsultaSituacaoResponse r;
      r.ArquivoRetorno = k.resposta;
      p.TratarRetornoConsultaSituacao(r);
      EXPECT_EQ(r.Sucesso, !*k.erro) << errosServ(r);
      if (*k.erro) {
        EXPECT_NE(errosServ(r).find(k.erro), std::string::npos) << errosServ(r);
      }
      continue;
    }
    TNFSeEmiteResponse r;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    // The base issuing step takes an emission without errors as done.
    EXPECT_EQ(r.Erros.Count() == 0, !*k.erro) << errosServ(r);
    if (*k.erro) {
      EXPECT_NE(errosServ(r).find(k.erro), std::string::npos) << errosServ(r);
    }
  }
}

// A reception time that is no date refuses the answer, naming its element; the emission
// it carries is not taken.
TEST(NfseBethaAPIPropria, AReceptionTimeThatIsNoDateRefusesTheAnswer) {
  Propria v("betha-api-data", "Betha", "2.02");
  BethaExposto p(v.c());
  p.Configuracao();
  const std::string emissao = "<emissao><chaveAcesso>NFS123</chaveAcesso><numeroNotaFiscal>5001</numeroNotaFiscal></emissao>";
  TNFSeConsultaSituacaoResponse s;
  // Day 32 makes the reception time invalid, while protocol, status and emission are all in order.
  // The issuing answer below does the same with hour 25 in the other date form. The difference
  // between the two element names lets the checks see which one the error names.
  s.ArquivoRetorno = "<ConsultarStatusDpsResposta><protocolo>40001</protocolo><statusProcessamento>PROCESSADO"
                     "</statusProcessamento><dataHoraRecebimento>2026-12-32T15:00:00</dataHoraRecebimento>" +
                     emissao + "</ConsultarStatusDpsResposta>";
  p.TratarRetornoConsultaSituacao(s);
  TNFSeEmiteResponse e;
  e.ArquivoRetorno = "<RecepcionarDpsResposta><dhRecebimento>31/12/2026 25:00</dhRecebimento><protocolo>40001"
                     "</protocolo>" + emissao + "</RecepcionarDpsResposta>";
  p.TratarRetornoEmitir(e);
  // The two responses are held through references to their common base, so one loop serves both;
  // they must outlive this table. NumeroNota has to stay empty, which shows that the number 5001
  // of the emission was not taken before the time was checked.
  const struct {
    const TNFSeWebserviceResponse& r;
    const char* elemento;
  } casos[] = {{s, "dataHoraRecebimento"}, {e, "dhRecebimento"}};
  for (const auto& k : casos) {
    EXPECT_NE(errosServ(k.r).find("X999"), std::string::npos) << errosServ(k.r);
    EXPECT_NE(errosServ(k.r).find(k.elemento), std::string::npos) << errosServ(k.r);
    EXPECT_FALSE(k.r.Sucesso);
    EXPECT_EQ(k.r.NumeroNota, "");
  }
}

// A service the city's table gives no address for is refused before anything goes, with
// the environment named; the other services keep theirs.
TEST(NfseBethaAPIPropria, AServiceWithoutItsAddressNamesTheEnvironment) {
  Propria v("betha-api-url", "Betha", "2.02");
  ASSERT_NE(v.c().Provider(), nullptr);
  // Empties one address of the test environment after the configuration was read. A single note
  // sent with meAutomatico uses GerarNFSe, so this send has nowhere to go, while the status
  // service keeps its address.
  v.c().Provider()->ConfigWebServices().Homologacao.GerarNFSe.clear();
  v.nota(322);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite),
            "X999 Erro de Conexão: Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
            "Provedor.\n");
  EXPECT_TRUE(v.servidor.caminhos().empty());
  TNFSeConsultaSituacaoResponse& s = v.c().WebService.ConsultaSituacao;
  s.Clear();
  // This protocol is unknown to the interface. The error E011 is therefore its answer, which
  // proves that the status query was sent even though the issuing address is empty.
  s.Protocolo = "40009";
  v.c().Provider()->ConsultaSituacao();
  EXPECT_EQ(errosServ(s), "E011 Protocolo não encontrado.\n");
}

TEST(NfseBethaAPIPropria, PrefixedDpsInBethasEnvelopeStatusByKindKeyQueryAndEvents) {
  Propria v("betha-api", "Betha", "2.02");
  // The city gets the three national query addresses, which need the address of the interface
  // already built. Sending, status and events stay at "/Betha".
  v.amb = tn::novoAmbienteNacional("betha-api", "", TVersaoNFSe::ve101,
                                   tabelaPropria("Betha", "2.02", v.servidor.url("/Betha"),
                                                 consultasNacionais(v.servidor)));
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderBethaAPIPropria");
  v.nota(321);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosServ(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /Betha");
  // The signed DPS, every element "dps:", its content under Betha's namespace and version.
  EXPECT_EQ(e.ArquivoEnvio.find("<dps:DPS xmlns:dps=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><dps:infDPS"),
            38u) << e.ArquivoEnvio;
  // The file kept has the national namespace and version 1.01. In the envelope the same DPS starts
  // without its namespace and with version 1.0, because the surrounding envelope binds "dps" to
  // Betha's namespace. The interface accepts the signature all the same, so the two forms must not
  // be mixed up when one is changed.
  EXPECT_NE(e.EnvelopeEnvio.find("<dps:RecepcionarDpsEnvio><dps:DPS versao=\"1.0\"><dps:infDPS Id=\"DPS"),
            std::string::npos) << e.EnvelopeEnvio;
  EXPECT_NE(e.EnvelopeEnvio.find("xmlns:dps=\"http://www.betha.com.br/e-nota-dps\""), std::string::npos);
  EXPECT_NE(e.ArquivoEnvio.find("<dps:pAliq>2.00</dps:pAliq><dps:tpRetISSQN>"), std::string::npos);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  EXPECT_EQ(e.Protocolo, "40001");
  EXPECT_EQ(e.Situacao, "PROCESSADO");
  // Here idNota is the bare key, unlike Pronim's answer to a send. idRps carries the Id of the
  // DPS, so the answer can be tied to its note.
  EXPECT_EQ(e.idNota, autorizada.chave);
  EXPECT_EQ(e.idRps, autorizada.idDps);
  EXPECT_EQ(e.NumeroNota, "5001");
  EXPECT_EQ(e.NumeroRps, "321");
  ASSERT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(e.Alertas[0].Codigo, "L000");

  // The status of the protocol by the kind of integration.
  struct Caso {
    TtpEvento tipo;
    const char* protocolo;
    const char* integracao;
    const char* situacao;
    const char* erros;
  };
  // The kind of integration is derived from tpEvento: no event asks for the emission, a
  // substitution asks for its own kind. Protocol 40001 is known, yet no substitution has been sent
  // at this point, so the second case reports NAO_PROCESSADO without an error. 40009 gives the
  // service's own error and 49999 an answer in an unexpected form.
  for (const Caso& k : {Caso{TtpEvento::teNenhum, "40001", "EMISSAO", "PROCESSADO", ""},
                        Caso{TtpEvento::teCancelamentoSubstituicao, "40001", "CANCELAMENTO_POR_SUBSTICAO", "NAO_PROCESSADO", ""},
                        Caso{TtpEvento::teNenhum, "40009", "EMISSAO", "", "E011 Protocolo não encontrado.\n"},
                        Caso{TtpEvento::teNenhum, "49999", "EMISSAO", "", "X999 Resposta DPS fora do padrão esperado\n"}}) {
    TNFSeConsultaSituacaoResponse& s = v.c().WebService.ConsultaSituacao;
    // The response object is shared and also carries the request's criteria. Without clearing it,
    // the status or the errors of the former case would remain and the empty values expected in
    // the last two cases would not hold.
    s.Clear();
    s.Protocolo = k.protocolo;
    s.tpEvento = k.tipo;
    v.c().Provider()->ConsultaSituacao();
    EXPECT_EQ(errosServ(s), k.erros) << k.protocolo;
    EXPECT_EQ(s.Situacao, k.situacao) << k.integracao;
    EXPECT_EQ(s.ArquivoEnvio, std::string("<dps:tpAmb>2</dps:tpAmb><dps:codigoIbge>3550308</dps:codigoIbge>"
                                          "<dps:cpfCnpjPrestador>11222333000181</dps:cpfCnpjPrestador><dps:protocolo>") +
                                  k.protocolo + "</dps:protocolo><dps:tipoIntegracao>" + k.integracao +
                                  "</dps:tipoIntegracao>");
  }
  EXPECT_EQ(v.c().WebService.ConsultaSituacao.idNota, "");

  // By key, on the national interface: the note keeps the NFS-e under its key.
  v.c().NotasFiscais.Clear();
  v.nota(321);
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosServ(v.c().WebService.ConsultaNFSe);
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  // An event without a key is refused by the component. The next send takes the same response
  // object, and its success shows that X004 was not left over.
  v.c().EnviarEvento(v.evento(""));
  EXPECT_EQ(errosServ(v.c().WebService.EnviarEvento), "X004 Nenhum Evento adicionado ao componente\n");
  v.c().EnviarEvento(v.evento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(c.DescSituacao, "Nota Cancelada");
  EXPECT_EQ(c.Protocolo, "EV1");
  EXPECT_NE(c.EnvelopeEnvio.find("<evt:RecepcionarEventoCancelamentoEnvio><evt:evento"), std::string::npos);
  const std::string ev = v.servidor.membros().back();
  // In Betha's form the Ids of the event and of its request end with the type 101101 and carry no
  // sequence, and the attribute is written "id" in lower case. The issuer's CNPJ is named as the
  // author.
  EXPECT_NE(ev.find("<evt:infEvento id=\"EVT" + autorizada.chave + "101101\">"), std::string::npos) << ev;
  EXPECT_NE(ev.find("<evt:infPedReg id=\"PRE" + autorizada.chave + "101101\"><evt:chNFSe>" + autorizada.chave +
                    "</evt:chNFSe><evt:CNPJAutor>11222333000181</evt:CNPJAutor>"),
            std::string::npos);
  TInfEvento sub = v.evento(autorizada.chave, TtpEvento::teCancelamentoSubstituicao);
  sub.pedRegEvento.chSubstituta = std::string(49, '3') + "1";
  v.c().EnviarEvento(sub);
  EXPECT_TRUE(v.c().WebService.EnviarEvento.SucessoCanc) << errosServ(v.c().WebService.EnviarEvento);
  EXPECT_NE(v.c().WebService.EnviarEvento.EnvelopeEnvio.find("<evt:RecepcionarEventoSubstituicaoEnvio>"), std::string::npos);
  EXPECT_NE(v.servidor.membros().back().find("<evt:cMotivo>01</evt:cMotivo><evt:xMotivo>"), std::string::npos);
  // The cancellation and the substitution. The request with the empty key left no event.
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 2u);

  // The same DPS again: the service's message is the error.
  v.c().NotasFiscais.Clear();
  v.nota(321);
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite).substr(0, 6), "E0014 ");
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()),
            "{ \"DPS repetida DPS355030821122233300018100001000000000000321\" }");
}

TEST(NfseBethaAPIPropria, WorkAddressAbroadWorkCodeWithAddressAndTheTaxationOrder) {
  Propria v("betha-api-dps", "Betha", "2.02");
  // Nothing is sent in this test: the DPS is written by GerarXML after each change and examined as
  // text. `o`, `m` and `d` refer into the note, so the changes add up from one writing to the
  // next.
  TNotaFiscal& n = v.nota(5);
  TDadosConstrucaoCivil& o = n.NFSe().ConstrucaoCivil;
  o.Endereco.CEP = "1000-001";
  // This code is what sends the address abroad. It is written in endExt, where cPais takes the
  // country's name from xPais and cEndPost takes the postal code as given. Further down 1058
  // replaces it, and the address is then written with a CEP of eight digits.
  o.Endereco.CodigoPais = 6076;
  o.Endereco.xPais = "Portugal";
  o.Endereco.xMunicipio = "Lisboa";
  o.Endereco.UF = "Lisboa";
  o.Endereco.Endereco = "Rua Augusta";
  o.Endereco.Numero = "10";
  o.Endereco.Bairro = "Baixa";
  TtribMun& m = n.NFSe().Servico.Valores.tribMun;
  m.tribISSQN = TtribISSQN::tiImunidade;
  m.tpImunidade = TtpImunidade::timLivros;
  m.tpSusp = TtpSusp::tsProcessoAdm;
  m.nBM = "12345678901234";
  m.pRedBCBM = 10;
  m.nProcesso = std::string(30, '7');
  std::string dps = n.GerarXML();
  EXPECT_NE(dps.find("<dps:obra><dps:end><dps:endExt><dps:cPais>Portugal</dps:cPais><dps:cEndPost>1000-001</dps:cEndPost>"),
            std::string::npos) << dps;
  // The positions are compared as a chain, so the deduction, the suspension, the immunity, the
  // rate and the withholding must follow each other in this order. The fields set above cause each
  // of these elements to be written.
  const std::size_t bm = dps.find("<dps:BM>"), susp = dps.find("<dps:exigSusp>"), imun = dps.find("<dps:tpImunidade>"),
                    aliq = dps.find("<dps:pAliq>"), ret = dps.find("<dps:tpRetISSQN>");
  ASSERT_NE(imun, std::string::npos) << dps;
  EXPECT_TRUE(bm < susp && susp < imun && imun < aliq && aliq < ret) << dps;
  // A work code with an address: the code and then the address.
  o.CodigoObra = "OBRA-1";
  o.Endereco.CodigoPais = 1058;
  o.Endereco.CEP = "01001000";
  dps = n.GerarXML();
  EXPECT_NE(dps.find("<dps:obra><dps:cObra>OBRA-1</dps:cObra><dps:end><dps:CEP>01001000</dps:CEP>"), std::string::npos)
      << dps;
  // The supplier of a deduction document goes without its phone and e-mail.
  TDocDeducaoCollectionItem& d = n.NFSe().Servico.Valores.DocDeducao.New();
  d.nDoc = "NF 991";
  d.tpDedRed = TtpDedRed::drMateriais;
  d.dtEmiDoc = orvane::core::DateTime::fromCivil(2024, 3, 2);
  d.vDedutivelRedutivel = 20;
  d.vDeducaoReducao = 20;
  d.fornec.Identificacao.CpfCnpj = "11444777000161";
  d.fornec.RazaoSocial = "Andaimes Ltda";
  d.fornec.Contato.Telefone = "(11) 3333-4444";
  d.fornec.Contato.Email = "obra@andaimes.test";
  dps = n.GerarXML();
  EXPECT_NE(dps.find("<dps:fornec><dps:CNPJ>11444777000161</dps:CNPJ><dps:xNome>Andaimes Ltda</dps:xNome></dps:fornec>"),
            std::string::npos)
      << dps;
}

// Betha's IBS/CBS data: the recipient indicator as "indPessoas" after the government
// entity, without the government operation, referenced NFS-e, property, reimbursements,
// regular taxation or deferral; read back the same way.
TEST(NfseBethaAPIPropria, IbsCbsGroupWrittenAndReadInBethasForm) {
  Propria v("betha-api-ibscbs", "Betha", "2.02");
  TNotaFiscal& n = v.nota(6);
  // Most of the fields set here have no place in Betha's group: the operation, the referenced
  // NFS-e, the property, the reimbursement, the regular taxation and the deferral. They are filled
  // so that the checks below can show that the writer leaves them out even when they have values.
  TIBSCBSDPS& i = n.NFSe().IBSCBS;
  i.cIndOp = "100301";
  i.tpOper = TtpOperGovNFSe::togFornecimento;
  i.gRefNFSe.New().refNFSe = std::string(50, '1');
  i.tpEnteGov = orvane::dfe::TtpEnteGov::tcgMunicipios;
  i.indDest = TindDest::idTomadorAdquirenteIguais;
  i.dest.CNPJCPF = "11444777000161";
  i.dest.xNome = "Destinatario";
  i.imovel.cCIB = "12345678";
  TdocumentosCollectionItem& d = i.valores.gReeRepRes.documentos.New();
  d.docOutro.nDoc = "1";
  d.docOutro.xDoc = "Outro";
  d.vlrReeRepRes = 10;
  TgIBSCBS& g = i.valores.trib.gIBSCBS;
  g.CST = orvane::dfe::TCSTIBSCBS::cst200;
  g.cClassTrib = "200001";
  g.cCredPres = orvane::dfe::TcCredPres::cp01;
  g.gTribRegular.CSTReg = orvane::dfe::TCSTIBSCBS::cst000;
  g.gTribRegular.cClassTribReg = "000001";
  g.gDif.pDifUF = 1;
  const std::string dps = n.GerarXML();
  const std::size_t a = dps.find("<dps:IBSCBS>"), b = dps.find("</dps:IBSCBS>");
  ASSERT_NE(a, std::string::npos) << dps;
  // Cuts out the group from its start tag up to its end tag. The searches below use short names
  // such as "gDif", and on the whole DPS they could match elements elsewhere.
  const std::string grupo = dps.substr(a, b - a);
  const char* const ordem[] = {"<dps:finNFSe>", "<dps:indFinal>", "<dps:cIndOp>100301", "<dps:tpEnteGov>",
                               "<dps:indPessoas>1</dps:indPessoas>", "<dps:dest>", "<dps:valores><dps:trib><dps:gIBSCBS>"
                               "<dps:CST>200</dps:CST><dps:cClassTrib>200001</dps:cClassTrib><dps:cCredPres>01"
                               "</dps:cCredPres></dps:gIBSCBS></dps:trib></dps:valores>"};
  // Each search starts where the former element was found, so an element that is present but too
  // early counts as missing. If one is not found, `p` keeps its place; otherwise the following
  // searches would start at the end and report errors of their own.
  std::size_t p = 0;
  for (const char* x : ordem) {
    const std::size_t q = grupo.find(x, p);
    EXPECT_NE(q, std::string::npos) << x << "\n" << grupo;
    if (q != std::string::npos) p = q;
  }
  for (const char* fora : {"tpOper", "gRefNFSe", "indDest", "imovel", "gReeRepRes", "gTribRegular", "gDif"})
    EXPECT_EQ(grupo.find(fora), std::string::npos) << fora << "\n" << grupo;

  TNFSe lida;
  TtpXML tipo{};
  std::string tratado;
  // The indicator read from "indPessoas"; a government operation in the text is not Betha's.
  std::string outro = dps;
  // Replacing zero characters inserts the text in front of tpEnteGov. The document read below thus
  // has an operation element that Betha's writer does not produce, and tpOper must still come out
  // as togNenhum.
  outro.replace(outro.find("<dps:tpEnteGov>"), 0, "<dps:tpOper>1</dps:tpOper>");
  ASSERT_TRUE(v.c().Provider()->LerXML(outro, lida, tipo, tratado));
  EXPECT_EQ(lida.IBSCBS.indDest, TindDest::idTomadorAdquirenteIguais);
  EXPECT_EQ(lida.IBSCBS.tpOper, TtpOperGovNFSe::togNenhum);
  EXPECT_EQ(lida.IBSCBS.cIndOp, "100301");
  EXPECT_EQ(lida.IBSCBS.dest.xNome, "Destinatario");
  EXPECT_EQ(lida.IBSCBS.valores.trib.gIBSCBS.cClassTrib, "200001");
}

TEST(NfseBethaAPIPropria, ADpsThatDoesNotStartAsWrittenIsNotSentEmpty) {
  // The declaration and the namespace are removed, version 1.01 becomes 1.0, and the rest is
  // wrapped unchanged. The start tag is matched as a whole, so a DPS without the prefix or with
  // version 1.00 does not fit and raises an exception instead of giving a body without a DPS.
  EXPECT_EQ(TZAZiNFSeXWebserviceBethaAPIPropria::CorpoEmissao(
                "<?xml version=\"1.0\"?><dps:DPS xmlns:dps=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\">"
                "<dps:infDPS/></dps:DPS>"),
            "<dps:RecepcionarDpsEnvio><dps:DPS versao=\"1.0\"><dps:infDPS/></dps:DPS></dps:RecepcionarDpsEnvio>");
  for (const char* outra : {"<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infDPS/></DPS>",
                            "<dps:DPS xmlns:dps=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.00\"><dps:infDPS/></dps:DPS>"})
    EXPECT_THROW(TZAZiNFSeXWebserviceBethaAPIPropria::CorpoEmissao(outra), std::exception) << outra;
}

// ---------------- Tiplan ----------------

TEST(NfseTiplanAPIPropria, NationalBodiesAtTheServiceAddressQueryByNumberAndItsMessageObject) {
  Propria v("tiplan-api", "Tiplan", "2.03");
  // Only the query by key has an address of its own, the national one. Sending, events and the
  // query by number share "/Tiplan".
  v.amb = tn::novoAmbienteNacional("tiplan-api", "", TVersaoNFSe::ve101,
                                   tabelaPropria("Tiplan", "2.03", v.servidor.url("/Tiplan"),
                                                 "HomConsultarNFSePorChave=" + v.servidor.url("/SefinNacional") + "\r\n"));
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderTiplanAPIPropria");
  v.nota(321);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosServ(e) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /Tiplan");
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  ASSERT_EQ(v.c().NotasFiscais.Count(), 1u);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  // By number: "/" and the digits; what is not a number is not sent.
  EXPECT_EQ(errosServ(v.consultarRps("", "")), "X102 Número do RPS/DPS não informado.\n");
  EXPECT_EQ(errosServ(v.consultarRps("32?1", "")), "X102 Número do RPS/DPS inválido: 32?1\n");
  EXPECT_EQ(v.servidor.caminhos().size(), 1u);
  // `q` refers to the shared response, so it is read before the query for 999 below replaces its
  // contents. An empty series is no error for this provider, since its path has the number only.
  const TNFSeConsultaNFSeporRpsResponse& q = v.consultarRps("321", "");
  EXPECT_TRUE(q.Sucesso) << errosServ(q);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Tiplan/321");
  EXPECT_EQ(q.idNota, autorizada.chave);
  // The service's bare message object is the one error E9999.
  EXPECT_EQ(errosServ(v.consultarRps("999", "")), "E9999 Nenhuma DPS encontrada com o número 999.\n");

  v.c().NotasFiscais.Clear();
  v.nota(321);
  // The answer goes to the note just added with the same number: the checks compare it with the
  // NFS-e of the send.
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosServ(v.c().WebService.ConsultaNFSe);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  v.c().EnviarEvento(v.evento(autorizada.chave));
  const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
  ASSERT_TRUE(c.Sucesso) << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_TRUE(c.SucessoCanc);
  EXPECT_EQ(v.servidor.caminhos().back(), "POST /Tiplan");
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 1u);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

TEST(NfseTiplanAPIPropria, MessageObjectIsTheNationalErrorForm) {
  // The object with "Message" is turned into the national answer form with a single error: code
  // E9999, the text as its description and the other members empty. The usual reading of national
  // errors can then handle it without knowing this provider.
  const std::string lida = TZAZiNFSeXWebserviceTiplanAPIPropria::TratarMensagem(R"({"Message":"Falhou"})");
  EXPECT_NE(lida.find(R"("erros":[{"codigo":"E9999","complemento":"","descricao":"Falhou","mensagem":""}])"),
            std::string::npos) << lida;
  // Followed by other text, the object's text is still taken.
  EXPECT_NE(TZAZiNFSeXWebserviceTiplanAPIPropria::TratarMensagem(R"({"Message":"Erro interno"}<br>)")
                .find(R"("descricao":"Erro interno")"),
            std::string::npos);
  // Given twice, the member says two things: the error shows what came first, not only
  // the copy the parser would keep.
  EXPECT_NE(TZAZiNFSeXWebserviceTiplanAPIPropria::TratarMensagem(R"({"Message":"Falhou","Message":"ok"})").find("Falhou"),
            std::string::npos);
  // These texts must come back unchanged: an ordinary national answer, one where "Message" stands
  // inside a list and not at the top, and a page that only contains the word. Treating any of them
  // as the message object would hide the real answer.
  for (const char* igual : {R"({"idDps":"1"})", R"({"Erros":[{"Message":"x"}]})", "<html>Message</html>"})
    EXPECT_EQ(TZAZiNFSeXWebserviceTiplanAPIPropria::TratarMensagem(igual), igual);
}

// ---------------- EL ----------------

// Every file kept under `pasta` and the log lines, as one text.
std::string guardadosEL(const std::filesystem::path& pasta) {
  // Files are read in binary, so their bytes are searched as they were written. Subfolders are
  // included. The test adds the log lines to this text itself.
  std::string t;
  for (const auto& f : std::filesystem::recursive_directory_iterator(pasta))
    if (f.is_regular_file()) {
      std::ifstream i(f.path(), std::ios::binary);
      std::stringstream ss;
      ss << i.rdbuf();
      t += ss.str();
    }
  return t;
}

TEST(NfseELAPIPropria, TokenInTheQueryEventInItsWrapperWithTheNextSequenceAndTheKeyQuery) {
  Propria v("el-api", "EL", "2.04");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderELAPIPropria");
  // Both switches make the component keep its files, including those of the exchange. Together
  // with the log lines collected below, they are the material searched for the key at the end;
  // without them that search would have little to look at.
  v.c().Configuracoes.Geral.Salvar = true;
  v.c().Configuracoes.WebServices.Salvar = true;
  std::vector<std::string> log;
  v.c().OnGerarLog = [&log](const std::string& m, bool&) { log.push_back(m); };
  v.nota(321);
  // Without the key nothing is sent.
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite), "X124 Emitente.WSChaveAcesso não informada.\n");
  EXPECT_TRUE(v.servidor.caminhos().empty());

  // The key contains a space, "&" and "/", which all have a meaning in an address. In the query
  // they become %20, %26 and %2F, so the token reads el%20chave%261%2F2 and arrives as one value.
  const std::string chaveEL = "el chave&1/2";
  v.c().Configuracoes.Geral.Emitente.WSChaveAcesso = chaveEL;
  v.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosServ(e) << ::testing::PrintToString(v.servidor.recusas());
  const std::string token = "?token=el%20chave%261%2F2";
  EXPECT_EQ(v.servidor.caminhos().front(), "POST /EL/nfse" + token);
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  v.c().NotasFiscais.Clear();
  v.nota(321);
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosServ(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /EL/nfse/" + autorizada.chave + token);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  // Two cancellations: the requests 001 and 002 of the note, in their "evento".
  for (const char* seq : {"001", "002"}) {
    v.c().EnviarEvento(v.evento(autorizada.chave));
    const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
    ASSERT_TRUE(c.Sucesso) << seq << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
    EXPECT_TRUE(c.SucessoCanc);
    EXPECT_EQ(c.DescSituacao, "Nota Cancelada");
    EXPECT_EQ(v.servidor.caminhos().back(), "POST /EL/nfse/" + autorizada.chave + "/eventos" + token);
    const std::string ev = v.servidor.membros().back();
    EXPECT_EQ(ev.find("<evento xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infEvento Id=\"EVT" +
                      autorizada.chave + "101101" + seq + "\">"),
              38u) << ev;
    EXPECT_NE(ev.find("<infPedReg Id=\"PRE" + autorizada.chave + "101101" + seq + "\">"), std::string::npos);
    EXPECT_NE(ev.find("<nPedRegEvento>" + std::string(seq) + "</nPedRegEvento>"), std::string::npos);
  }
  EXPECT_EQ(v.servidor.notas().begin()->second.eventos.size(), 2u);
  // A rejection by the taker: its reason inside "infRej", and it cancels nothing.
  v.c().EnviarEvento(v.evento(autorizada.chave, TtpEvento::teRejeicaoTomador));
  const TNFSeEnviarEventoResponse& rej = v.c().WebService.EnviarEvento;
  const std::string pedidoRej = v.servidor.membros().back();
  EXPECT_NE(pedidoRej.find("<e203206><xDesc>"), std::string::npos) << pedidoRej;
  EXPECT_NE(pedidoRej.find("</xDesc><infRej><cMotivo>1</cMotivo><xMotivo>"), std::string::npos) << pedidoRej;
  EXPECT_FALSE(rej.SucessoCanc);
  EXPECT_EQ(rej.DescSituacao, "");

  // A key the interface does not take: its plain-text refusal as error E9999.
  v.c().Configuracoes.Geral.Emitente.WSChaveAcesso = "outra chave";
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_EQ(errosServ(v.c().WebService.ConsultaNFSe), "E9999 Token de acesso invalido\n");
  // A lost connection: its message carries no key.
  v.c().Configuracoes.Geral.Emitente.WSChaveAcesso = chaveEL;
  // The token is part of the address, so an error text that quoted the address would carry it. The
  // valid key is restored first, because that is the value searched for below.
  v.servidor.falhar(FalhaNacional::ConexaoPerdida);
  v.c().ConsultarNFSePorChave(autorizada.chave);
  const std::string perdida = errosServ(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(perdida.substr(0, 5), "X999 ");
  // Kept copies, logs and messages never hold the key, plain or encoded.
  std::string tudo = guardadosEL(v.amb->pasta) + perdida;
  for (const std::string& l : log) tudo += l;
  // The three forms cover the key as typed, with %20 and with "+" for the space. They stop before
  // the "&", so they match however the rest of the key is written.
  for (const char* forma : {"el chave", "el%20chave", "el+chave"})
    EXPECT_EQ(tudo.find(forma), std::string::npos) << forma;
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{ \"token do EL\" }");
}

// An event answer that is damaged, or that confirms nothing, cancels nothing.
TEST(NfseELAPIPropria, ADamagedOrEmptyEventAnswerIsNoCancellation) {
  Propria v("el-api-evento", "EL", "2.04");
  v.c().Configuracoes.Geral.Emitente.WSChaveAcesso = "el chave&1/2";
  // The events below need a registered note, so one is sent first and must succeed. Its key is
  // used for each of the damaged answers.
  v.nota(321);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosServ(v.c().WebService.Emite);
  const std::string chave = v.servidor.notas().begin()->second.chave;
  struct Caso {
    const char* de;
    const char* para;
    const char* erro;  // the start of the error text
  };
  // Each case replaces one piece of the good answer. Without the time the event is unconfirmed,
  // X202. Month 13, a broken hour, a word, a missing quotation mark and a time given twice are
  // X201. Wrapped in a list, the answer is no longer the expected object, and its raw text comes
  // back under E9999.
  const Caso casos[] = {
      {"\"dataHoraProcessamento\":\"2026-12-31T15:00:00-03:00\",", "",
       "X202 Resposta sem \"dataHoraProcessamento\": o evento não foi confirmado."},
      {"2026-12-31T15:00:00", "2026-13-31T15:00:00", "X201 "},
      {"2026-12-31T15:00:00", "2026-12-31Tontem", "X201 "},
      {"2026-12-31T15:00:00", "ontem", "X201 "},
      {"\"tipoAmbiente\"", "\"tipoAmbiente", "X201 "},
      {"{\"Erros\"", "[{\"Erros\"", "E9999 [{"},
      // A processing time given twice confirms neither.
      {"\"dataHoraProcessamento\":\"2026-12-31T15:00:00-03:00\",",
       "\"dataHoraProcessamento\":\"2026-12-31T15:00:00-03:00\",\"dataHoraProcessamento\":\"2026-12-30T15:00:00-03:00\",",
       "X201 "},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.para);
    v.servidor.danificar(k.de, k.para);
    v.c().EnviarEvento(v.evento(chave));
    const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
    const std::string erros = errosServ(c);
    EXPECT_EQ(erros.rfind(k.erro, 0), 0u) << erros;
    EXPECT_FALSE(c.Sucesso);
    EXPECT_FALSE(c.SucessoCanc);
    EXPECT_EQ(c.DescSituacao, "");
    // The date must be the default one. A valid beginning such as 2026-12-31 before a broken hour
    // must not leave half a date behind, and no date of a former case may remain.
    EXPECT_EQ(c.Data, orvane::core::DateTime{});
  }
}

TEST(NfseELAPIPropria, AnswersThatAreNeitherJsonNorXmlAreTheNationalErrorForm) {
  struct Caso {
    const char* resposta;
    const char* lida;
  };
  // Plain text and truncated JSON are wrapped in the national form with E9999, the text becoming
  // the description without its line end. Valid JSON only loses the white space around it. XML
  // loses its declaration and the prefix ns2, and a PDF is passed on untouched.
  const Caso casos[] = {
      {"Servico indisponivel\r\n", R"({"chaveAcesso":"","dataHoraProcessamento":"","erros":[{"codigo":"E9999","complemento":"","descricao":"Servico indisponivel","mensagem":""}],"idDps":"","nfseXmlGZipB64":"","tipoAmbiente":"","versaoAplicativo":""})"},
      {"  {\"idDps\":\"1\"}\n", "{\"idDps\":\"1\"}"},
      {"{\"idDps\":\"1\",", R"({"chaveAcesso":"","dataHoraProcessamento":"","erros":[{"codigo":"E9999","complemento":"","descricao":"{\"idDps\":\"1\",","mensagem":""}],"idDps":"","nfseXmlGZipB64":"","tipoAmbiente":"","versaoAplicativo":""})"},
      {"<?xml version=\"1.0\"?><ns2:Erro>x</ns2:Erro>", "<Erro>x</Erro>"},
      {"%PDF-1.4\nx", "%PDF-1.4\nx"},
  };
  for (const Caso& k : casos) EXPECT_EQ(TZAZiNFSeXWebserviceELAPIPropria::Limpar(k.resposta), k.lida) << k.resposta;
}

// ---------------- Infisc ----------------

TEST(NfseInfiscAPIPropria, NationalServicesTheDanfseUnderItsOwnPathAndTheRateOfTheSimples) {
  Propria v("infisc-api", "Infisc", "2.03");
  // Here sending, queries and events go to the national path, and only the DANFSE has the
  // provider's own one. The two addresses let the check on the path below tell the services apart.
  v.amb = tn::novoAmbienteNacional("infisc-api", "", TVersaoNFSe::ve101,
                                   tabelaPropria("Infisc", "2.03", v.servidor.url("/SefinNacional"),
                                                 "HomObterDANFSE=" + v.servidor.url("/Infisc") + "\r\n"));
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderInfiscAPIPropria");
  v.nota(321);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosServ(v.c().WebService.Emite)
                                              << ::testing::PrintToString(v.servidor.recusas());
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);
  v.c().NotasFiscais.Clear();
  v.nota(321);
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosServ(v.c().WebService.ConsultaNFSe);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);
  v.c().EnviarEvento(v.evento(autorizada.chave));
  EXPECT_TRUE(v.c().WebService.EnviarEvento.SucessoCanc) << errosServ(v.c().WebService.EnviarEvento);

  // The DANFSE: the PDF saved under the key; a key that is not 50 digits is not sent.
  v.c().ObterDANFSE(autorizada.chave);
  const TNFSeObterDANFSEResponse& f = v.c().WebService.ObterDANFSE;
  ASSERT_TRUE(f.Sucesso) << errosServ(f);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /Infisc/nfse/pdf/" + autorizada.chave);
  // Reads the saved PDF in binary and compares its beginning. The key stands inside the content,
  // so the file must hold the document of this NFS-e.
  std::ifstream pdf(f.PathNome, std::ios::binary);
  std::stringstream ss;
  ss << pdf.rdbuf();
  EXPECT_EQ(ss.str().rfind("%PDF-1.4\n% DANFSE Infisc " + autorizada.chave, 0), 0u) << f.PathNome;
  const std::size_t enviados = v.servidor.caminhos().size();
  // "../" and the key without its first three digits again make 50 characters. The length is
  // right, so only the check for digits can refuse it, with X118, and the unchanged number of
  // paths shows that nothing was sent.
  v.c().ObterDANFSE("../" + autorizada.chave.substr(3));
  EXPECT_EQ(v.c().WebService.ObterDANFSE.Erros[0].Codigo, "X118");
  EXPECT_EQ(v.servidor.caminhos().size(), enviados);
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");

  // The rate of 0: written for a Simples MEI or ME/EPP not withheld, else left out.
  struct Caso {
    TOptanteSN optante;
    TtpRetISSQN retencao;
    bool escrita;
  };
  // The rate is set to 0 for each case. A MEI or ME/EPP without withholding gets pAliq written as
  // 0.00; the MEI with withholding by the taker and the issuer outside the Simples get no pAliq.
  // Each case starts from a fresh note, so nothing carries over.
  for (const Caso& k : {Caso{TOptanteSN::osnOptanteMEI, TtpRetISSQN::trNaoRetido, true},
                        Caso{TOptanteSN::osnOptanteMEEPP, TtpRetISSQN::trNaoRetido, true},
                        Caso{TOptanteSN::osnOptanteMEI, TtpRetISSQN::trRetidoPeloTomador, false},
                        Caso{TOptanteSN::osnNaoOptante, TtpRetISSQN::trNaoRetido, false}}) {
    v.c().NotasFiscais.Clear();
    TNotaFiscal& n = v.nota(400);
    n.NFSe().OptanteSN = k.optante;
    n.NFSe().Servico.Valores.tribMun.tpRetISSQN = k.retencao;
    n.NFSe().Servico.Valores.tribMun.pAliq = 0;
    const std::string dps = n.GerarXML();
    EXPECT_EQ(dps.find("<pAliq>0.00</pAliq>") != std::string::npos, k.escrita) << dps;
  }
}

// ---------------- SimplISS ----------------

TEST(NfseSimplISSAPIPropria, NationalInterfaceWithTheFiveDigitSeriesAndOneFileAnEventRequest) {
  Propria v("simpliss-api", "SimplISS", "2.03");
  v.amb = tn::novoAmbienteNacional("simpliss-api", "", TVersaoNFSe::ve101,
                                   tabelaPropria("SimplISS", "2.03", v.servidor.url("/SefinNacional")));
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderSimplISSAPIPropria");
  v.nota(321);
  v.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosServ(v.c().WebService.Emite)
                                              << ::testing::PrintToString(v.servidor.recusas());
  // The fixture's series is "1", and this provider writes it with five digits. The Id of the DPS
  // is the usual one, so conferirGuardada works unchanged below.
  EXPECT_NE(v.servidor.membros()[0].find("<serie>00001</serie>"), std::string::npos) << v.servidor.membros()[0];
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);
  v.c().NotasFiscais.Clear();
  v.nota(321);
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosServ(v.c().WebService.ConsultaNFSe);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada);

  // The second request takes the next number (the interface refuses a second
  // cancellation; the request is kept all the same).
  std::vector<std::string> arquivos;
  // The first request is accepted and the second is refused with E0016, unlike the two accepted in
  // a row by EL and SilTecnologia. Both files must exist, and their names end in 001 and 002 after
  // the key and the type, so the number goes up even when the request is refused.
  for (int i = 0; i < 2; ++i) {
    v.c().EnviarEvento(v.evento(autorizada.chave));
    const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
    if (i == 0) {
      ASSERT_TRUE(c.Sucesso) << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
      EXPECT_TRUE(c.SucessoCanc);
      EXPECT_EQ(c.DescSituacao, "Nota Cancelada");
    } else {
      EXPECT_FALSE(c.Sucesso);
      EXPECT_NE(errosServ(c).find("E0016"), std::string::npos) << errosServ(c);
    }
    arquivos.push_back(std::filesystem::path(c.PathNome).filename().string());
    EXPECT_TRUE(std::filesystem::exists(c.PathNome)) << c.PathNome;
  }
  EXPECT_EQ(arquivos[0].rfind(autorizada.chave + "101101001-pedRegEvento", 0), 0u) << arquivos[0];
  EXPECT_EQ(arquivos[1].rfind(autorizada.chave + "101101002-pedRegEvento", 0), 0u) << arquivos[1];
  // A confirmation is registered, and is no cancellation.
  v.c().EnviarEvento(v.evento(autorizada.chave, TtpEvento::teConfirmacaoPrestador));
  EXPECT_TRUE(v.c().WebService.EnviarEvento.Sucesso) << errosServ(v.c().WebService.EnviarEvento)
                                                     << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_FALSE(v.c().WebService.EnviarEvento.SucessoCanc);
  EXPECT_EQ(v.c().WebService.EnviarEvento.DescSituacao, "");
  // A rejection carries its reason inside "infRej".
  v.c().EnviarEvento(v.evento(autorizada.chave, TtpEvento::teRejeicaoTomador));
  std::ifstream arquivo(v.c().WebService.EnviarEvento.PathNome, std::ios::binary);
  // The extra parentheses around the first iterator are needed. Without them the line would
  // declare a function instead of a string holding the file's content.
  const std::string rejeicao((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
  // The closing text is searched for from this position on, so the reason must end inside the same
  // infRej and directly before the end of the event's element. Only the kept request is examined
  // here, not the interface's answer.
  const std::size_t rej = rejeicao.find("<infRej><cMotivo>1</cMotivo><xMotivo>");
  EXPECT_NE(rej, std::string::npos) << rejeicao;
  EXPECT_NE(rejeicao.find("</xMotivo></infRej></e203206>", rej), std::string::npos) << rejeicao;
  v.c().EnviarEvento(v.evento(""));
  EXPECT_EQ(errosServ(v.c().WebService.EnviarEvento), "X004 Nenhum Evento adicionado ao componente\n");
}

// ---------------- ISSNet ----------------

std::unique_ptr<tn::AmbienteNacional> cidadeISSNet(NationalInterface& s, const std::string& nome) {
  // The table for the ISSNet tests: the provider's own address for its services and the national
  // one for the query by key. It takes the running interface, since the addresses come from it.
  return tn::novoAmbienteNacional(nome, "", TVersaoNFSe::ve101,
                                  tabelaPropria("ISSNet", "2.04", s.url("/ISSNet"),
                                                "HomConsultarNFSePorChave=" + s.url("/SefinNacional") + "\r\n"));
}

TEST(NfseISSNetAPIPropria, DpsInItsRequestElementsQueriesAndTheCancellationSequence) {
  Propria v("issnet-api", "ISSNet", "2.04");
  v.amb = cidadeISSNet(v.servidor, "issnet-api");
  ASSERT_NE(v.c().Provider(), nullptr);
  EXPECT_EQ(v.c().Provider()->NomeClasse(), "TZAZiNFSeProviderISSNetAPIPropria");
  // The municipal registration goes into the <IM> of the requests below. The literal request texts
  // in this test expect 12345, so it must be set before the first one is built.
  v.c().Configuracoes.Geral.Emitente.InscMun = "12345";
  v.nota(321);
  // Without the batch number nothing is sent, even one by one.
  v.c().Emitir("", TmodoEnvio::meUnitario, false);
  EXPECT_EQ(errosServ(v.c().WebService.Emite), "X111 Número do Lote não informado.\n");
  EXPECT_TRUE(v.servidor.caminhos().empty());

  v.c().Emitir("1", TmodoEnvio::meUnitario, false);
  const TNFSeEmiteResponse& e = v.c().WebService.Emite;
  ASSERT_TRUE(e.Sucesso) << errosServ(e) << ::testing::PrintToString(v.servidor.recusas());
  // Outside production the DPS Id names 5002704; the DPS restarts without its namespace.
  EXPECT_EQ(e.ArquivoEnvio.rfind("<GerarNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><DPS versao=\"1.01\">"
                                 "<infDPS Id=\"DPS5002704",
                                 0),
            0u) << e.ArquivoEnvio;
  EXPECT_NE(e.EnvelopeEnvio.find("<nfse:GerarNfse><nfseCabecMsg>"), std::string::npos) << e.EnvelopeEnvio;
  ASSERT_EQ(v.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = v.servidor.notas().begin()->second;
  TNotaFiscal& nota = v.c().NotasFiscais[0];
  // The NFS-e element as received (the answer led with a byte order mark).
  EXPECT_EQ(nota.XmlNfse, autorizada.nfse.substr(autorizada.nfse.find("?>") + 2));
  EXPECT_EQ(nota.NFSe().infNFSe.ID, autorizada.chave);
  EXPECT_EQ(e.NumeroNota, "5001");
  ASSERT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(e.Alertas[0].Codigo, "L000");

  // By DPS number and series: the CompNfse under the answer's root.
  v.c().NotasFiscais.Clear();
  v.nota(321);
  const TNFSeConsultaNFSeporRpsResponse& q = v.consultarRps("321", "1");
  EXPECT_TRUE(q.Sucesso) << errosServ(q);
  EXPECT_EQ(q.ArquivoEnvio, "<ConsultarNfseDpsEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><IdentificacaoDps>"
                            "<NumDPS>321</NumDPS><SerieDPS>1</SerieDPS></IdentificacaoDps><Prestador><CNPJ>11222333000181"
                            "</CNPJ><IM>12345</IM></Prestador></ConsultarNfseDpsEnvio>");
  EXPECT_EQ(q.idNota, autorizada.chave);
  EXPECT_EQ(v.c().NotasFiscais[0].NFSe().infNFSe.ID, autorizada.chave);
  EXPECT_EQ(errosServ(v.consultarRps("", "1")), "X102 Número do RPS/DPS não informado.\n");

  // By key, on the national interface.
  v.c().NotasFiscais.Clear();
  v.nota(321);
  v.c().ConsultarNFSePorChave(autorizada.chave);
  EXPECT_TRUE(v.c().WebService.ConsultaNFSe.Sucesso) << errosServ(v.c().WebService.ConsultaNFSe);
  EXPECT_EQ(v.servidor.caminhos().back(), "GET /SefinNacional/nfse/" + autorizada.chave);
  v.conferirGuardada(v.c().NotasFiscais[0], autorizada, 5002704);

  // The NFS-e file as ISSNet hands it out: a lone "&" and line marks inside a text.
  {
    std::string arquivo = autorizada.nfse;
    const std::size_t d = arquivo.find("<xDescServ>");
    ASSERT_NE(d, std::string::npos) << arquivo;
    // "<xDescServ>" has 11 characters, so the text is inserted right at the start of the
    // description. The expected beginning "Silva & Filhos Obra " shows that each line mark became
    // one space and that the lone "&" was read as a character instead of breaking the XML.
    arquivo.insert(d + 11, "Silva & Filhos<BR/>Obra<br>");
    v.c().NotasFiscais.Clear();
    ASSERT_TRUE(v.c().NotasFiscais.LoadFromString(arquivo));
    EXPECT_EQ(v.c().NotasFiscais[0].NFSe().Servico.Discriminacao.rfind("Silva & Filhos Obra ", 0), 0u)
        << v.c().NotasFiscais[0].NFSe().Servico.Discriminacao;
    EXPECT_EQ(v.c().NotasFiscais[0].NFSe().infNFSe.ID, autorizada.chave);
  }

  // Two cancellations: the signed requests 001 and 002, the file named by the key.
  for (const char* seq : {"001", "002"}) {
    v.c().EnviarEvento(v.evento(autorizada.chave));
    const TNFSeEnviarEventoResponse& c = v.c().WebService.EnviarEvento;
    ASSERT_TRUE(c.Sucesso) << seq << errosServ(c) << ::testing::PrintToString(v.servidor.recusas());
    EXPECT_TRUE(c.SucessoCanc);
    EXPECT_EQ(c.Situacao, "Cancelado");
    EXPECT_EQ(c.ArquivoEnvio.find("<CancelarNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><pedRegEvento "
                                  "versao=\"1.01\"><infPedReg Id=\"PRE" + autorizada.chave + "101101" + seq + "\">"),
              0u) << c.ArquivoEnvio;
    EXPECT_NE(c.ArquivoEnvio.find("<nPedRegEvento>" + std::string(seq) + "</nPedRegEvento>"), std::string::npos);
    EXPECT_EQ(std::filesystem::path(c.PathNome).filename().string().rfind(autorizada.chave + "-procCancNFSe", 0), 0u)
        << c.PathNome;
  }

  // A synchronous batch of two: LoteDps with its Id, the provider and the count, both stored.
  v.c().NotasFiscais.Clear();
  v.nota(401);
  v.nota(402);
  // Batch number 7 gives the Id "Lote_7" and NumeroLote 7. The first NFS-e had number 5001, so
  // these two get 5002 and 5003, and NumeroNota holds the last one.
  v.c().Emitir("7", TmodoEnvio::meLoteSincrono, false);
  const TNFSeEmiteResponse& l = v.c().WebService.Emite;
  ASSERT_TRUE(l.Sucesso) << errosServ(l) << ::testing::PrintToString(v.servidor.recusas());
  EXPECT_EQ(l.ArquivoEnvio.rfind("<EnviarLoteDpsSincronoEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><LoteDps "
                                 "Id=\"Lote_7\" versao=\"1.01\"><NumeroLote>7</NumeroLote><Prestador><CNPJ>11222333000181</CNPJ><IM>12345"
                                 "</IM></Prestador><QuantidadeDps>2</QuantidadeDps><ListaDps><DPS versao=\"1.01\">",
                                 0),
            0u) << l.ArquivoEnvio;
  EXPECT_EQ(l.Resumos.Count(), 2u);
  EXPECT_EQ(l.NumeroNota, "5003");
  for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(v.c().NotasFiscais[i].Confirmada) << i;

  // The batch by its protocol and the range of numbers: every NFS-e of the answer.
  v.c().ConsultarLoteRps(l.Protocolo);
  const TNFSeConsultaLoteRpsResponse& cl = v.c().WebService.ConsultaLoteRps;
  EXPECT_TRUE(cl.Sucesso) << errosServ(cl);
  EXPECT_EQ(cl.Situacao, "4");
  EXPECT_EQ(cl.Resumos.Count(), 2u);
  EXPECT_EQ(cl.ArquivoEnvio, "<ConsultarLoteDpsEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><Prestador><CNPJ>"
                             "11222333000181</CNPJ><IM>12345</IM></Prestador><Protocolo>" + l.Protocolo +
                             "</Protocolo></ConsultarLoteDpsEnvio>");
  v.c().ConsultarLoteRps("");
  EXPECT_EQ(errosServ(v.c().WebService.ConsultaLoteRps), "X101 Número do Protocolo não informado.\n");
  TNFSeConsultaNFSeResponse& f = v.c().WebService.ConsultaNFSe;
  // The range query is set up by hand and run on the provider. Clearing must come before the
  // criteria are filled in, since they are part of the same object.
  f.Clear();
  f.InfConsultaNFSe.tpConsulta = TtpConsulta::tcPorFaixa;
  f.InfConsultaNFSe.NumeroIniNFSe = "5001";
  f.InfConsultaNFSe.NumeroFinNFSe = "5002";
  v.c().Provider()->ConsultaNFSe();
  EXPECT_TRUE(f.Sucesso) << errosServ(f);
  EXPECT_NE(f.ArquivoEnvio.find("<Faixa><NumeroNfseInicial>5001</NumeroNfseInicial><NumeroNfseFinal>5002</NumeroNfseFinal>"
                                "</Faixa><Pagina>1</Pagina></ConsultarNfseFaixaEnvio>"),
            std::string::npos) << f.ArquivoEnvio;
  // The list is the answer's: the two NFS-e of the range as new notes.
  ASSERT_EQ(v.c().NotasFiscais.Count(), 2u);
  EXPECT_EQ(v.c().NotasFiscais[0].NFSe().infNFSe.ID, autorizada.chave);

  // The links of an NFS-e number; without a number or a period nothing is sent.
  TNFSeConsultaLinkNFSeResponse& k = v.c().WebService.ConsultaLinkNFSe;
  // The first query has a page but neither a number nor a period and is refused with X108. The
  // object is cleared again before the second, so the error does not remain and the page must be
  // set once more.
  k.Clear();
  k.InfConsultaLinkNFSe.Pagina = 1;
  v.c().Provider()->ConsultaLinkNFSe();
  EXPECT_EQ(errosServ(k), "X108 Número da NFSe não informado.\n");
  k.Clear();
  k.InfConsultaLinkNFSe.Pagina = 1;
  k.InfConsultaLinkNFSe.NumeroNFSe = "5001";
  v.c().Provider()->ConsultaLinkNFSe();
  EXPECT_TRUE(k.Sucesso) << errosServ(k);
  EXPECT_EQ(k.ArquivoEnvio, "<ConsultarUrlNfseEnvio xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><Prestador><CNPJ>"
                            "11222333000181</CNPJ><IM>12345</IM></Prestador><NumeroNfse>5001</NumeroNfse><Pagina>1</Pagina>"
                            "</ConsultarUrlNfseEnvio>");
  EXPECT_EQ(k.Link, "https://issnet.test/nfse/" + autorizada.chave);
  EXPECT_EQ(k.NumeroRps, "321");
  EXPECT_EQ(k.SerieRps, "1");
  EXPECT_EQ(::testing::PrintToString(v.servidor.recusas()), "{}");
}

// The send answer read by the provider itself.
struct ISSNetExposto : TZAZiNFSeProviderISSNetAPIPropria {
  using TZAZiNFSeProviderISSNetAPIPropria::TZAZiNFSeProviderISSNetAPIPropria;
  using TZAZiNFSeProviderISSNetAPIPropria::Configuracao;
  using TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoEmitir;
  using TZAZiNFSeProviderISSNetAPIPropria::PrepararConsultaNFSe;
  using TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaNFSe;
  using TZAZiNFSeProviderISSNetAPIPropria::PrepararConsultaLinkNFSe;
  using TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaLoteRps;
  using TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoEnviarEvento;
  using TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaNFSeporRps;
  using TZAZiNFSeProviderISSNetAPIPropria::TratarRetornoConsultaLinkNFSe;
};

TEST(NfseISSNetAPIPropria, SendAnswersWithoutTheirNfse) {
  Propria v("issnet-api-respostas", "ISSNet", "2.04");
  v.amb = cidadeISSNet(v.servidor, "issnet-api-respostas");
  ISSNetExposto p(v.c());
  p.Configuracao();
  struct Caso {
    const char* resposta;
    const char* erros;
  };
  // Two failures are kept apart: a list that is there but has no NFS-e gives X203, an answer
  // without the list gives X202. When the service sends its own messages, these stand alone and no
  // X202 is added, although the list is missing there too.
  const Caso casos[] = {
      {"<GerarNfseResposta><ListaNfse><CompNfse><Outra/></CompNfse></ListaNfse></GerarNfseResposta>",
       "X203 Não foi retornado nenhuma NFSe.\n"},
      {"<GerarNfseResposta><ListaNfse></ListaNfse></GerarNfseResposta>", "X203 Não foi retornado nenhuma NFSe.\n"},
      {"<GerarNfseResposta></GerarNfseResposta>", "X202 Lista de NFSe não encontrada! (ListaNfse)\n"},
      {"<GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E160</Codigo><Mensagem>Recusada</Mensagem>"
       "</MensagemRetorno><MensagemRetorno><Codigo>E161</Codigo></MensagemRetorno></ListaMensagemRetorno>"
       "</GerarNfseResposta>",
       "E160 Recusada\nE161 \n"},
      // A refusal by its code alone is a refusal.
      {"<GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E161</Codigo></MensagemRetorno>"
       "</ListaMensagemRetorno></GerarNfseResposta>",
       "E161 \n"},
      // The errors of a list given a second time count as well.
      {"<GerarNfseResposta><ListaMensagemRetorno></ListaMensagemRetorno><ListaMensagemRetorno><MensagemRetorno>"
       "<Codigo>E160</Codigo><Mensagem>Recusada</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
       "</GerarNfseResposta>",
       "E160 Recusada\n"},
  };
  for (const Caso& k : casos) {
    TNFSeEmiteResponse r;
    r.ModoEnvio = TmodoEnvio::meUnitario;
    r.ArquivoRetorno = k.resposta;
    p.TratarRetornoEmitir(r);
    EXPECT_EQ(errosServ(r), k.erros) << k.resposta;
  }
  // The byte order mark disappears, and the line tags become one space each, whatever their case
  // and with or without the slash. The two lines on PDF below show that the mark is removed there
  // as well, and that "%PDF-" inside an element does not make the text a PDF.
  EXPECT_EQ(TZAZiNFSeXWebserviceISSNetAPIPropria::Limpar("\xEF\xBB\xBF<a>x<br>y<bR>z<BR/>w</a>"), "<a>x y z w</a>");
  // Many line tags are all replaced in one pass over the text.
  std::string muitas = "<a>";
  for (int i = 0; i < 200000; ++i) muitas += "x<br>";
  // Each of the 200000 tags shrinks from four characters to one, a loss of 3. The text has 3 +
  // 200000 * 5 = 1000003 characters; less 600000 and with the 4 of the end tag, 400007 remain. A
  // method that restarted its search after each tag would take very long on this text.
  EXPECT_EQ(TZAZiNFSeXWebserviceISSNetAPIPropria::Limpar(muitas + "</a>").size(), muitas.size() - 3 * 200000 + 4);
  EXPECT_EQ(TZAZiNFSeXWebserviceISSNetAPIPropria::Limpar("\xEF\xBB\xBF%PDF-1.4"), "%PDF-1.4");
  EXPECT_EQ(TZAZiNFSeXWebserviceISSNetAPIPropria::Limpar("<a>%PDF-</a>"), "<a>%PDF-</a>");

  // A query by DPS whose NFS-e carries no access key in its Id is refused, no note given it.
  for (const char* atributo : {"", " Id=\"NFS12\"", " Id=\"NFS\"", " Id=\"ABC35030821122233300018100001000000000000000000123\""}) {
    TNFSeConsultaNFSeporRpsResponse r;
    r.ArquivoRetorno = std::string("<ConsultarNfseDpsResposta><CompNfse><NFSe><infNFSe") + atributo +
                       "><nNFSe>7</nNFSe></infNFSe></NFSe></CompNfse></ConsultarNfseDpsResposta>";
    const std::size_t notas = v.c().NotasFiscais.Count();
    p.TratarRetornoConsultaNFSeporRps(r);
    EXPECT_FALSE(r.Sucesso) << atributo;
    EXPECT_NE(errosServ(r).find("X203 A NFSe retornada não traz a chave de acesso no Id"), std::string::npos)
        << errosServ(r);
    EXPECT_EQ(v.c().NotasFiscais.Count(), notas);
    EXPECT_TRUE(r.idNota.empty());
  }
}

// The service queries: the taken one names the issuer as Consulente and the provider
// between the period and the taker; only its answer may hold the NFS-e under the root.
TEST(NfseISSNetAPIPropria, ServiceQueriesTheirCriteriaAndAnswersWithoutTheList) {
  Propria v("issnet-api-servicos", "ISSNet", "2.04");
  v.amb = cidadeISSNet(v.servidor, "issnet-api-servicos");
  v.c().Configuracoes.Geral.Emitente.InscMun = "12345";
  v.nota(321);
  // Sends one real note so that a complete, signed NFS-e is at hand. The answers below are built
  // around it as text.
  v.c().Emitir("1", TmodoEnvio::meUnitario, false);
  ASSERT_TRUE(v.c().WebService.Emite.Sucesso) << errosServ(v.c().WebService.Emite);
  const std::string nfse = v.servidor.notas().begin()->second.nfse;
  const std::string chave = v.servidor.notas().begin()->second.chave;
  // The declaration is cut off, since it may stand only at the beginning of a document and the
  // NFS-e is placed inside another one here.
  const std::string comp = "<CompNfse>" + nfse.substr(nfse.find("?>") + 2) + "</CompNfse>";
  ISSNetExposto p(v.c());
  p.Configuracao();
  const std::string ns = " xmlns=\"http://www.sped.fazenda.gov.br/nfse\"";
  const std::string emitente = "<CNPJ>11222333000181</CNPJ><IM>12345</IM>";

  TNFSeConsultaNFSeResponse t;
  TInfConsultaNFSe& q = t.InfConsultaNFSe;
  q.tpConsulta = TtpConsulta::tcServicoTomado;
  q.tpPeriodo = TtpPeriodo::tpCompetencia;
  q.DataInicial = orvane::core::DateTime::fromCivil(2026, 12, 1, 0, 0, 0);
  q.DataFinal = orvane::core::DateTime::fromCivil(2026, 12, 31, 0, 0, 0);
  // The numbers are given with punctuation and must be written as digits. The 14 digits of
  // 44.555.666/0001-91 become a CNPJ element, the 11 digits of 123.456.789-09 a CPF element.
  q.CNPJPrestador = "44.555.666/0001-91";
  q.IMPrestador = "777";
  q.CNPJTomador = "123.456.789-09";
  q.Pagina = 2;
  p.PrepararConsultaNFSe(t);
  EXPECT_EQ(t.Metodo, TMetodo::tmConsultarNFSeServicoTomado);
  EXPECT_EQ(t.ArquivoEnvio, "<ConsultarNfseServicoTomadoEnvio" + ns + "><Consulente>" + emitente +
                                "</Consulente><PeriodoCompetencia><DataInicial>2026-12-01</DataInicial><DataFinal>"
                                "2026-12-31</DataFinal></PeriodoCompetencia><Prestador><CNPJ>44555666000191</CNPJ><IM>777"
                                "</IM></Prestador><Tomador><CPF>12345678909</CPF></Tomador><Pagina>2</Pagina>"
                                "</ConsultarNfseServicoTomadoEnvio>");

  TNFSeConsultaNFSeResponse s;
  // Takes over all criteria of the first query and changes three. In this direction the issuer
  // itself is the Prestador, so the CNPJ 44555666000191 still set in the criteria does not appear.
  // The single number goes ahead of the period, and the period is now that of the issue.
  s.InfConsultaNFSe = q;
  s.InfConsultaNFSe.tpConsulta = TtpConsulta::tcServicoPrestado;
  s.InfConsultaNFSe.tpPeriodo = TtpPeriodo::tpEmissao;
  s.InfConsultaNFSe.NumeroIniNFSe = "5001";
  p.PrepararConsultaNFSe(s);
  EXPECT_EQ(s.Metodo, TMetodo::tmConsultarNFSeServicoPrestado);
  EXPECT_EQ(s.ArquivoEnvio, "<ConsultarNfseServicoPrestadoEnvio" + ns + "><Prestador>" + emitente +
                                "</Prestador><NumeroNfse>5001</NumeroNfse><PeriodoEmissao><DataInicial>2026-12-01"
                                "</DataInicial><DataFinal>2026-12-31</DataFinal></PeriodoEmissao><Tomador><CPF>"
                                "12345678909</CPF></Tomador><Pagina>2</Pagina></ConsultarNfseServicoPrestadoEnvio>");

  // The same answer shape to each query: the NFS-e under the root, no ListaNfse.
  struct Caso {
    TMetodo metodo;
    const char* raiz;
    const char* erros;
    std::size_t notas;
  };
  const Caso casos[] = {
      {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomadoResposta", "", 1},
      {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestadoResposta",
       "X202 Lista de NFSe não encontrada! (ListaNfse)\n", 0},
      {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixaResposta",
       "X202 Lista de NFSe não encontrada! (ListaNfse)\n", 0},
  };
  for (const Caso& k : casos) {
    TNFSeConsultaNFSeResponse r;
    // The handler goes by the method and not by the root's name, so it must be set as the
    // preparing step would have done. The first case leaves one note in the list and the next
    // expects none, which shows that the list is emptied for a refused answer as well.
    r.Metodo = k.metodo;
    r.ArquivoRetorno = std::string("<") + k.raiz + ">" + comp + "</" + k.raiz + ">";
    p.TratarRetornoConsultaNFSe(r);
    EXPECT_EQ(errosServ(r), k.erros) << k.raiz;
    // The list holds the NFS-e read and nothing else.
    ASSERT_EQ(v.c().NotasFiscais.Count(), k.notas) << k.raiz;
    if (k.notas) {
      EXPECT_EQ(v.c().NotasFiscais[0].NFSe().infNFSe.ID, chave);
    }
  }

  // A batch whose second CompNfse lacks its NFSe: the first is read, then the error.
  TNFSeConsultaLoteRpsResponse l;
  // The NFS-e that can be read is kept as a summary, yet the batch as a whole is no success.
  // Compare this with the damaged documents below, where nothing is taken at all.
  l.ArquivoRetorno = "<ConsultarLoteDpsResposta><Situacao>4</Situacao><ListaNfse>" + comp +
                     "<CompNfse></CompNfse></ListaNfse></ConsultarLoteDpsResposta>";
  p.TratarRetornoConsultaLoteRps(l);
  EXPECT_EQ(l.Situacao, "4");
  EXPECT_EQ(l.Resumos.Count(), 1u);
  EXPECT_EQ(errosServ(l), "X203 Não foi retornado nenhuma NFSe.\n");
  EXPECT_FALSE(l.Sucesso);
  // A list given twice, or an NFS-e carrying two documents, refuses the batch answer naming
  // the group; no note is given either copy.
  {
    std::string duas = comp;
    const std::size_t f = duas.find("</NFSe>");
    ASSERT_NE(f, std::string::npos);
    // "</NFSe>" has 7 characters, so f + 7 is the position behind the first document. A copy of it
    // is inserted there, which gives one CompNfse with two NFSe. The search is case-sensitive, so
    // "<NFSe" does not match "<CompNfse".
    duas.insert(f + 7, duas.substr(duas.find("<NFSe"), f + 7 - duas.find("<NFSe")));
    const std::pair<std::string, const char*> ruins[] = {
        {"<ListaNfse>" + comp + "</ListaNfse><ListaNfse></ListaNfse>", "O grupo ListaNfse de"},
        {"<ListaNfse>" + duas + "</ListaNfse>", "O grupo NFSe de CompNfse"},
    };
    for (const auto& [corpo, nome] : ruins) {
      v.c().NotasFiscais.Clear();
      TNFSeConsultaLoteRpsResponse d;
      d.ArquivoRetorno = "<ConsultarLoteDpsResposta><Situacao>4</Situacao>" + corpo + "</ConsultarLoteDpsResposta>";
      p.TratarRetornoConsultaLoteRps(d);
      EXPECT_NE(errosServ(d).find(nome), std::string::npos) << errosServ(d);
      EXPECT_EQ(v.c().NotasFiscais.Count(), 0u) << nome;
      EXPECT_FALSE(d.Sucesso) << nome;
    }
  }
  // A second NFS-e whose processing time is no date refuses the answer before the first
  // is given to its note.
  {
    std::string ruim = comp;
    const std::size_t a = ruim.find("<dhProc>"), f = ruim.find("</dhProc>");
    ASSERT_NE(a, std::string::npos);
    // "<dhProc>" has 8 characters; the text between the two tags is replaced by a time with hour
    // 25. The good NFS-e comes first in the answer, so a handler that stored while reading would
    // have one summary and one note by the time it met the bad one.
    ruim.replace(a + 8, f - a - 8, "2026-12-17T25:00:00-03:00");
    v.c().NotasFiscais.Clear();
    TNFSeConsultaLoteRpsResponse d;
    d.ArquivoRetorno = "<ConsultarLoteDpsResposta><Situacao>4</Situacao><ListaNfse>" + comp + ruim +
                       "</ListaNfse></ConsultarLoteDpsResposta>";
    p.TratarRetornoConsultaLoteRps(d);
    EXPECT_NE(errosServ(d).find("X999"), std::string::npos) << errosServ(d);
    EXPECT_NE(errosServ(d).find("dhProc"), std::string::npos) << errosServ(d);
    EXPECT_EQ(d.Resumos.Count(), 0u);
    EXPECT_EQ(v.c().NotasFiscais.Count(), 0u);
    EXPECT_FALSE(d.Sucesso);
  }
  // So does a second NFS-e whose document holds a code outside its table, in the batch
  // query and in the query that lists the NFS-e as new notes.
  {
    const std::size_t t = comp.find("<tribISSQN>");
    ASSERT_NE(t, std::string::npos);
    std::string ruim = comp;
    // Replaces the one character behind the 11 of "<tribISSQN>" with a 9, a code the table does
    // not have. The error must name the element. The document stays well-formed, so the parser
    // alone does not find it.
    ruim.replace(t + 11, 1, "9");
    v.c().NotasFiscais.Clear();
    TNFSeConsultaLoteRpsResponse d;
    d.ArquivoRetorno = "<ConsultarLoteDpsResposta><Situacao>4</Situacao><ListaNfse>" + comp + ruim +
                       "</ListaNfse></ConsultarLoteDpsResposta>";
    p.TratarRetornoConsultaLoteRps(d);
    EXPECT_NE(errosServ(d).find("tribISSQN"), std::string::npos) << errosServ(d);
    EXPECT_EQ(v.c().NotasFiscais.Count(), 0u);
    EXPECT_FALSE(d.Sucesso);
    TNFSeConsultaNFSeResponse q2;
    // The query for services taken accepts NFS-e directly under the root, so this answer needs no
    // ListaNfse and the code is the one thing wrong with it.
    q2.Metodo = TMetodo::tmConsultarNFSeServicoTomado;
    q2.ArquivoRetorno = "<ConsultarNfseServicoTomadoResposta>" + comp + ruim + "</ConsultarNfseServicoTomadoResposta>";
    p.TratarRetornoConsultaNFSe(q2);
    EXPECT_NE(errosServ(q2).find("tribISSQN"), std::string::npos) << errosServ(q2);
    EXPECT_EQ(v.c().NotasFiscais.Count(), 0u);
    EXPECT_FALSE(q2.Sucesso);
  }

  // The links of a competence in the running month: from its first day to today.
  v.c().Relogio.Agora = [] { return orvane::core::DateTime::fromCivil(2026, 12, 17, 15, 30, 0); };
  TNFSeConsultaLinkNFSeResponse k;
  k.InfConsultaLinkNFSe.Competencia = orvane::core::DateTime::fromCivil(2026, 12, 5, 0, 0, 0);
  k.InfConsultaLinkNFSe.Pagina = 1;
  p.PrepararConsultaLinkNFSe(k);
  EXPECT_EQ(k.ArquivoEnvio, "<ConsultarUrlNfseEnvio" + ns + "><Prestador>" + emitente +
                                "</Prestador><PeriodoCompetencia><DataInicial>2026-12-01</DataInicial><DataFinal>"
                                "2026-12-17</DataFinal></PeriodoCompetencia><Pagina>1</Pagina></ConsultarUrlNfseEnvio>");

  // The cancellation answer: the processing time and the number are the Evento's own.
  struct Evento {
    const char* evento;
    bool cancelada;
  };
  // Confirmation needs all three parts in the right place. In the second answer the time and
  // number stand inside infEvento and do not count as the Evento's own; in the third infEvento is
  // missing. Both must end in X204.
  const Evento eventos[] = {
      {"<Evento Id=\"EVT1\"><dhProc>2026-12-17T10:00:00-03:00</dhProc><nDFe>5001</nDFe><infEvento/></Evento>", true},
      {"<Evento Id=\"EVT1\"><infEvento><dhProc>2026-12-17T10:00:00-03:00</dhProc><nDFe>5001</nDFe></infEvento>"
       "</Evento>",
       false},
      {"<Evento Id=\"EVT1\"><dhProc>2026-12-17T10:00:00-03:00</dhProc><nDFe>5001</nDFe></Evento>", false},
  };
  for (const Evento& e : eventos) {
    TNFSeEnviarEventoResponse r;
    r.InfEvento.pedRegEvento.chNFSe = chave;
    r.ArquivoRetorno = std::string("<CancelarNfseResposta>") + e.evento + "</CancelarNfseResposta>";
    p.TratarRetornoEnviarEvento(r);
    // Not confirmed is an error, never an empty list the service step reads as success.
    EXPECT_EQ(errosServ(r), e.cancelada ? "" : "X204 Confirmação do Cancelamento não encontrada.\n") << e.evento;
    EXPECT_EQ(r.Sucesso, e.cancelada) << e.evento;
    EXPECT_EQ(r.Situacao, e.cancelada ? "Cancelado" : "") << e.evento;
  }
  // A link answer with neither links nor a message found no link.
  {
    TNFSeConsultaLinkNFSeResponse l;
    l.ArquivoRetorno = "<ConsultarUrlNfseResposta/>";
    p.TratarRetornoConsultaLinkNFSe(l);
    EXPECT_EQ(errosServ(l), "X203 Não foi retornado nenhuma NFSe.\n");
    EXPECT_FALSE(l.Sucesso);
  }
  // A processing time that is no date, or an event group given twice (the first copy
  // cancelled), refuses the answer, naming it, and saves nothing.
  const std::string cancelado =
      "<Evento Id=\"EVT1\"><dhProc>2026-12-17T10:00:00-03:00</dhProc><nDFe>5001</nDFe><infEvento/></Evento>";
  // Each answer goes with a piece of the error it must cause. The last one changes the digit at
  // position 40 of a copy of the key, a 9 to 1 and anything else to 9, so the key is sure to
  // differ whatever the interface gave out, while its length stays the same.
  const std::pair<std::string, const char*> ruins[] = {
      {"<Evento Id=\"EVT1\"><dhProc>2026-02-31T10:00:00-03:00</dhProc><nDFe>5001</nDFe><infEvento/></Evento>",
       "dhProc"},
      {cancelado + "<Evento Id=\"EVT2\"><nDFe>5001</nDFe><infEvento/></Evento>", "O grupo Evento de"},
      {"<Evento Id=\"EVT1\"><dhProc>2026-12-17T10:00:00-03:00</dhProc><nDFe>5001</nDFe><infEvento/>"
       "<ns2:infEvento/></Evento>",
       "O grupo infEvento de"},
      // The event of another NFS-e: its Id carries that note's key.
      {"<Evento Id=\"EVT" + std::string(chave).replace(40, 1, chave[40] == '9' ? "1" : "9") +
           "101101001\"><dhProc>2026-12-17T10:00:00-03:00</dhProc><nDFe>5001</nDFe><infEvento/></Evento>",
       "não da chave pedida"},
  };
  for (const auto& [evento, nome] : ruins) {
    TNFSeEnviarEventoResponse ruim;
    // The key asked for must be set, since the Id of the event in the answer is compared with it.
    // An Id such as "EVT1", which holds no key, passes that comparison in the confirmed case
    // above.
    ruim.InfEvento.pedRegEvento.chNFSe = chave;
    ruim.ArquivoRetorno = "<CancelarNfseResposta>" + evento + "</CancelarNfseResposta>";
    p.TratarRetornoEnviarEvento(ruim);
    EXPECT_NE(errosServ(ruim).find("X999"), std::string::npos) << errosServ(ruim);
    EXPECT_NE(errosServ(ruim).find(nome), std::string::npos) << errosServ(ruim);
    EXPECT_FALSE(ruim.Sucesso) << evento;
    EXPECT_EQ(ruim.Situacao, "") << evento;
    // No file name means that nothing was saved. A refused answer must not leave a cancellation
    // file behind that could later be taken for proof of one.
    EXPECT_EQ(ruim.PathNome, "") << evento;
  }
}

}  // namespace
