// The query by key, the events, the manifests not closed and the service status
// against the local MDF-e authority.
#include <functional>

#include "core/text.h"
#include "platform/dfe/schema.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/dfe/mdfe/webservices/mdfe_authority_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_probe.h"

namespace orvane::testmdfe {
namespace {

namespace t = orvane::testdfe;
using dfe::EZAZiDFeException;
using dfe::mdfe::TZAZiMDFe;

// The query answers 100, 101 and 132 as the manifest goes from authorised to cancelled
// or closed; the protocol it reports is the one of the latest of them.
TEST_F(MDFeAuthorityTest, QueryFollowsAuthorisationCancellationAndClosing) {
  const std::string cancelada = authorise(701);
  const std::string protAut = authority->protocolOf(cancelada);
  auto& c = comp->WebServices().Consulta;
  authority->infraSA(cancelada, "935260000777777");

  ASSERT_TRUE(comp->Consultar(cancelada));
  EXPECT_EQ(comp->Manifestos.Count(), 0u);  // a query by key empties the list
  EXPECT_EQ(c.cStat, 100);
  EXPECT_EQ(c.Protocolo, protAut);
  EXPECT_EQ(c.procInfraSA.nProtDTe, "935260000777777");  // the infrastructure's protocol reaches the caller
  EXPECT_NE(c.procInfraSA.dhProt, core::DateTime());
  EXPECT_TRUE(comp->Consultar(cancelada));
  EXPECT_EQ(c.cStat, 100);

  // Cancelled through the component: the query answers 101 with the event's protocol.
  comp->Manifestos.Clear();
  ASSERT_TRUE(comp->Manifestos.LoadFromFile(findSaved(cancelada + "-mdfe.xml")));
  ASSERT_TRUE(comp->Cancelamento("Manifesto emitido com erro de digitacao"));
  const std::string protCanc = comp->EventoMDFe.Evento.Items(0).RetInfEvento.nProt;
  EXPECT_FALSE(protCanc.empty());
  // The cancellation is kept as a processed event the schema accepts.
  std::string procCanc = readSaved("110111" + cancelada + "01-procEventoMDFe.xml");
  platform::dfe::SchemaCheck sc = schema("procEventoMDFe_v3.00.xsd")->validate(procCanc);
  EXPECT_TRUE(sc.valid) << sc.message;
  ASSERT_TRUE(comp->Consultar(cancelada));
  EXPECT_EQ(c.cStat, 101);
  EXPECT_EQ(c.Protocolo, protCanc);
  ASSERT_EQ(c.procEventoMDFe.Count(), 1u);

  // Closed: 132, the closing's protocol.
  const std::string encerrada = authorise(702);
  ASSERT_TRUE(comp->Encerramento(33, 3304557, core::DateTime::fromCivil(2026, 3, 6)));
  const std::string protEnc = comp->EventoMDFe.Evento.Items(0).RetInfEvento.nProt;
  ASSERT_TRUE(comp->Consultar(encerrada));
  EXPECT_EQ(c.cStat, 132);
  EXPECT_TRUE(c.procInfraSA.nProtDTe.empty());  // none for this key: nothing left of the last query
  EXPECT_EQ(c.Protocolo, protEnc);
  EXPECT_EQ(authority->eventsOf(encerrada), (std::vector<std::string>{"110112/1"}));
  // The loaded manifest queried with its events: the manifest and its closing as MDFeDFe.
  comp->Manifestos.Clear();
  ASSERT_TRUE(comp->Manifestos.LoadFromFile(findSaved(encerrada + "-mdfe.xml")));
  ASSERT_TRUE(comp->Consultar("", true));
  EXPECT_EQ(c.RetMDFeDFe.rfind("<MDFeDFe><procMDFe versao=\"3.00\">", 0), 0u) << c.RetMDFeDFe;
  EXPECT_NE(c.RetMDFeDFe.find("<tpEvento>110112</tpEvento>"), std::string::npos);
  EXPECT_EQ(readSaved(encerrada + "-MDFeDFe.xml"), c.RetMDFeDFe);
  // A query by key with no manifest loaded writes the events it brings, and only them.
  const std::string arquivoEvento = "110112" + encerrada + "01-procEventoMDFe.xml";
  std::filesystem::remove(findSaved(arquivoEvento));
  ASSERT_TRUE(comp->Consultar(encerrada, true));
  std::string evento = readSaved(arquivoEvento);
  platform::dfe::SchemaCheck se = schema("procEventoMDFe_v3.00.xsd")->validate(evento);
  EXPECT_TRUE(se.valid) << se.message << evento;

  // A key the authority does not hold, and one that is no key at all.
  std::string outra = chaveValida(58, 799);
  EXPECT_THROW(comp->Consultar(outra), EZAZiDFeException);
  EXPECT_EQ(c.cStat, 217);
  handleErrors = true;
  EXPECT_FALSE(comp->Consultar(outra));
  EXPECT_TRUE(comp->Consultar(encerrada));
  handleErrors = false;
  try {
    comp->Consultar("123");
    FAIL() << "an invalid key is queried";
  } catch (const dfe::mdfe::EZAZiMDFeException& e) {
    EXPECT_STREQ(e.what(), "Chave \"123\" inválida.");
  }
}

// The answer of one manifest's query, handed back for another (a proxy's or a cache's
// mistake), brings neither its situation nor its protocol to that one.
TEST_F(MDFeAuthorityTest, AnAnswerOfAnotherKeyIsRefusedAndTouchesNothing) {
  const std::string chaveA = authorise(703);
  ASSERT_TRUE(comp->Consultar(chaveA));
  const std::string respostaDeA = comp->WebServices().Consulta.RetornoWS;
  const std::string chaveB = authorise(704);
  comp->Manifestos.Clear();
  ASSERT_TRUE(comp->Manifestos.LoadFromFile(findSaved(chaveB + "-mdfe.xml")));
  const auto& b = comp->Manifestos.Items(0);
  const std::string protB = b.MDFe().procMDFe.nProt, xmlB = b.XMLOriginal();
  comp->Configuracoes.Geral.ValidarDigest = false;  // the key alone tells the answer is another's
  comp->OnTransmit = [&](const std::string&, const std::string&, const std::string&, const std::string&, int& http,
                         int& interno, std::string& r) {
    http = 200;
    interno = 0;
    r = respostaDeA;
  };
  try {
    comp->Consultar();
    ADD_FAILURE() << "the answer of another key was taken";
  } catch (const dfe::mdfe::EZAZiMDFeException& e) {
    EXPECT_NE(std::string(e.what()).find("da chave " + chaveA + ", não da chave consultada " + chaveB + "."),
              std::string::npos)
        << e.what();
  }
  comp->OnTransmit = nullptr;
  EXPECT_EQ(b.MDFe().procMDFe.nProt, protB);
  EXPECT_EQ(b.XMLOriginal(), xmlB);
}

// Cancellation and closing store procEventoMDFe files the schema accepts; a second
// closing is refused with the authority's reason.
TEST_F(MDFeAuthorityTest, EventsStoreTheProcessedEvent) {
  const std::string key = authorise(710);
  ASSERT_TRUE(comp->Encerramento(33, 3304557, core::DateTime::fromCivil(2026, 3, 6)));
  const auto& enc = comp->EventoMDFe.Evento.Items(0);
  EXPECT_EQ(enc.RetInfEvento.cStat, 135);
  std::string nome = "110112" + key + "01-procEventoMDFe.xml";
  std::string proc = readSaved(nome);
  ASSERT_FALSE(proc.empty()) << nome;
  EXPECT_EQ(proc, enc.RetInfEvento.XML);
  platform::dfe::SchemaCheck s = schema("procEventoMDFe_v3.00.xsd")->validate(proc);
  EXPECT_TRUE(s.valid) << s.message;
  // The signature of the event as stored passes xmlsec1.
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(findSaved(nome), "infEvento", &out)) << out;

  try {
    comp->Encerramento(33, 3304557, core::DateTime::fromCivil(2026, 3, 6));
    FAIL() << "closed twice";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Rejeição: Duplicidade de evento");
  }

  // Cancelling a closed manifest: refused; the key of an event names a loaded manifest.
  EXPECT_THROW(comp->Cancelamento("Cancelamento depois de encerrado"), EZAZiDFeException);
  comp->EventoMDFe.Evento.Clear();
  auto& ev = comp->EventoMDFe.Evento.New().InfEvento;
  ev.tpEvento = dfe::TZAZiTipoEvento::teCancelamento;
  ev.chMDFe = chaveValida(58, 798);
  try {
    comp->EnviarEvento(1);
    FAIL() << "an event of a manifest not loaded";
  } catch (const EZAZiDFeException& e) {
    EXPECT_EQ(std::string(e.what()), "Não existe MDFe com a chave [" + ev.chMDFe + "] carregado");
  }
}

// A cancellation sent without a protocol number names the authorisation's protocol: the
// loaded manifest's, or, when the manifest carries none, the one a status query finds.
// The authority refuses a cancellation naming another protocol.
TEST_F(MDFeAuthorityTest, ACancellationWithoutProtocolTakesTheManifestsOrTheQuerys) {
  for (bool semProtocoloNoManifesto : {false, true}) {
    SCOPED_TRACE(semProtocoloNoManifesto ? "protocol from the query" : "protocol of the manifest");
    const std::string key = authorise(semProtocoloNoManifesto ? 731 : 730);
    if (semProtocoloNoManifesto) comp->Manifestos.Items(0).MDFe().procMDFe.nProt.clear();
    comp->EventoMDFe.Evento.Clear();
    auto& ev = comp->EventoMDFe.Evento.New().InfEvento;
    ev.tpEvento = dfe::TZAZiTipoEvento::teCancelamento;
    ev.dhEvento = comp->Relogio.agora();
    ev.cOrgao = 43;
    ev.detEvento.xJust = "Manifesto emitido com erro de digitacao";
    ASSERT_TRUE(comp->EnviarEvento(1));
    EXPECT_EQ(ev.chMDFe, key);  // the empty key became the manifest's
    EXPECT_EQ(ev.nSeqEvento, 1);
    EXPECT_EQ(ev.detEvento.nProt, authority->protocolOf(key));
    EXPECT_EQ(comp->EventoMDFe.Evento.Items(0).RetInfEvento.cStat, 135);
  }
}

// With nothing loaded, or more than one event in the batch, each call is refused with
// its own text and nothing is sent or saved.
TEST_F(MDFeAuthorityTest, NothingLoadedOrTooManyEventsIsRefused) {
  auto refused = [&](const std::function<void()>& call, const std::string& msg) {
    try {
      call();
      ADD_FAILURE() << msg;
    } catch (const EZAZiDFeException& e) {
      EXPECT_EQ(std::string(e.what()), msg);
    }
  };
  refused([&] { comp->Consultar(); }, "ERRO: Nenhum MDF-e ou Chave Informada!");
  refused([&] { comp->Cancelamento("Cancelamento sem manifesto"); }, "ERRO: Nenhum MDF-e Informado!");
  refused([&] { comp->Encerramento(33, 3304557, core::DateTime::fromCivil(2026, 3, 6)); },
          "ERRO: Nenhum MDF-e Informado!");
  comp->EventoMDFe.Evento.Clear();
  refused([&] { comp->EnviarEvento(1); }, "ERRO: Nenhum Evento adicionado ao Lote");
  for (int i = 0; i < 2; ++i) comp->EventoMDFe.Evento.New().InfEvento.tpEvento = dfe::TZAZiTipoEvento::teCancelamento;
  refused([&] { comp->EnviarEvento(1); },
          "ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: 2");
  EXPECT_TRUE(savedFiles().empty());
}

TEST_F(MDFeAuthorityTest, NotClosedQueryListsTheAuthoritysManifests) {
  const std::string a = authorise(720);
  const std::string b = authorise(721);
  ASSERT_TRUE(comp->Encerramento(33, 3304557, core::DateTime::fromCivil(2026, 3, 6)));  // b
  ASSERT_TRUE(comp->ConsultarMDFeNaoEnc("12.345.678/0001-95"));
  auto& n = comp->WebServices().ConsMDFeNaoEnc;
  EXPECT_EQ(n.cStat, 111);
  ASSERT_EQ(n.InfMDFe.size(), 1u);
  EXPECT_EQ(n.InfMDFe[0].chMDFe, a);
  EXPECT_EQ(n.InfMDFe[0].nProt, authority->protocolOf(a));

  comp->Manifestos.Clear();
  ASSERT_TRUE(comp->Manifestos.LoadFromFile(findSaved(a + "-mdfe.xml")));
  ASSERT_TRUE(comp->Encerramento(33, 3304557, core::DateTime::fromCivil(2026, 3, 6)));
  ASSERT_TRUE(comp->ConsultarMDFeNaoEnc("12345678000195"));
  EXPECT_EQ(n.cStat, 112);
  EXPECT_TRUE(n.InfMDFe.empty());
  EXPECT_NE(a, b);
}

TEST_F(MDFeAuthorityTest, StatusOfTheService) {
  auto& s = comp->WebServices().StatusServico;
  comp->Configuracoes.WebServices.AjustaAguardaConsultaRet = true;
  authority->statusAnswer(107, 3);
  std::vector<dfe::mdfe::TStatusZAZiMDFe> estados;
  comp->OnStatusChange = [&] { estados.push_back(comp->Status()); };
  EXPECT_TRUE(s.Executar());
  EXPECT_EQ(s.cStat, 107);
  EXPECT_EQ(comp->Configuracoes.WebServices.AguardarConsultaRet, 3000);
  EXPECT_EQ(estados, (std::vector<dfe::mdfe::TStatusZAZiMDFe>{dfe::mdfe::TStatusZAZiMDFe::stMDFeStatusServico,
                                                              dfe::mdfe::TStatusZAZiMDFe::stMDFeIdle}));
  authority->statusAnswer(107, 9999);
  EXPECT_TRUE(s.Executar());
  EXPECT_EQ(comp->Configuracoes.WebServices.AguardarConsultaRet, 30000);  // never above 30 s
  authority->statusAnswer(109, 0);
  EXPECT_FALSE(s.Executar());
  EXPECT_EQ(s.cStat, 109);
  ASSERT_FALSE(authority->requests().empty());
  EXPECT_EQ(authority->requests().back().action,
            "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF");
  EXPECT_EQ(authority->requests().back().clientCnpj, "12345678000195");

  // Without the company's certificate the authority does not let the call in.
  const std::size_t antes = authority->requestCount();
  comp->SetCertificado(nullptr);
  comp->Configuracoes.Certificados = {};
  EXPECT_FALSE(comp->TemCertificado());
  EXPECT_THROW(s.Executar(), EZAZiDFeException);
  EXPECT_EQ(authority->requestCount(), antes);
}


TEST_F(MDFeAuthorityTest, DistributionSavesTheManifestsAndTheirEvents) {
  const std::string key = authorise(730);
  ASSERT_TRUE(comp->Encerramento(33, 3304557, core::DateTime::fromCivil(2026, 3, 6)));
  ASSERT_TRUE(comp->DistribuicaoDFePorUltNSU("12345678000195", "0"));
  auto& d = comp->WebServices().DistribuicaoDFe;
  EXPECT_EQ(d.retDistDFeInt().cStat, 138);
  ASSERT_EQ(d.ListaArqs().size(), 2u);
  const std::filesystem::path manifesto = d.ListaArqs()[0], evento = d.ListaArqs()[1];
  EXPECT_EQ(manifesto.filename(), key + "-mdfe.xml");
  EXPECT_EQ(evento.filename(), "110112" + key + "01-procEventoMDFe.xml");
  for (const auto& p : {manifesto, evento}) {
    EXPECT_TRUE(std::filesystem::exists(p)) << p;
    EXPECT_EQ(p.string().rfind((folder / "salvos").string(), 0), 0u) << p;
  }
  platform::dfe::SchemaCheck sc = schema("procMDFe_v3.00.xsd")->validate(readSaved(key + "-mdfe.xml"));
  EXPECT_TRUE(sc.valid) << sc.message;

  // Nothing after the last NSU: 137, no document.
  ASSERT_TRUE(comp->DistribuicaoDFePorUltNSU("12345678000195", d.retDistDFeInt().ultNSU));
  EXPECT_EQ(d.retDistDFeInt().cStat, 137);
  EXPECT_TRUE(d.ListaArqs().empty());
  ASSERT_TRUE(comp->DistribuicaoDFePorNSU("12345678000195", "2"));
  EXPECT_EQ(d.ListaArqs().size(), 1u);
  try {
    comp->DistribuicaoDFePorChaveMDFe("12345678000195", key);
    FAIL() << "a query by key";
  } catch (const EZAZiDFeException& e) {
    EXPECT_STREQ(e.what(), "Aguardando a SEFAZ implementar esse recurso já existente para a NF-e.");
  }
}

// A reply that stops on a schema outside the list, or holds a packet that cannot be
// read, is refused whole, naming the place, before the sound manifest ahead of it is
// named or written.
TEST_F(MDFeAuthorityTest, ADistributionReplyNotReadWholeWritesNothing) {
  const std::string cnpj = "12345678000195";
  auto distribuidos = [&] {
    std::vector<std::string> nomes;
    for (const std::string& f : savedFiles())
      if (f.find("-mdfe.xml") != std::string::npos || f.find("-procEventoMDFe.xml") != std::string::npos)
        nomes.push_back(f);
    return nomes;
  };
  struct Caso {
    int manifesto;
    std::string schema, xml, ultNSU, local;
  } casos[] = {
      {750, "resXYZ_v1.00.xsd", "<resXYZ/>", "0", "schresXYZ"},
      {751, "procMDFe_v3.00.xsd", "<mdfeProc versao=\"3.00\"><MDFe>", "2", "documento do NSU 000000000000004"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.local);
    authorise(c.manifesto);
    authority->distribute(cnpj, c.schema, c.xml);
    const std::vector<std::string> antes = distribuidos();
    try {
      comp->DistribuicaoDFePorUltNSU(cnpj, c.ultNSU);
      ADD_FAILURE() << "a reply not read whole";
    } catch (const EZAZiDFeException& e) {
      EXPECT_NE(std::string(e.what()).find(c.local), std::string::npos) << e.what();
    }
    EXPECT_TRUE(comp->WebServices().DistribuicaoDFe.ListaArqs().empty());
    EXPECT_EQ(distribuidos(), antes);
  }
}

TEST_F(MDFeAuthorityTest, GenericSendGoesOnlyToTheTablesHostsOverHttps) {
  auto& g = comp->WebServices().EnvioWebService;
  g.XMLEnvio = "<consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
               "<xServ>STATUS</xServ></consStatServMDFe>";
  g.URLEnvio = authority->url("/ws/MDFeStatusServico/MDFeStatusServico.asmx");
  g.SoapActionEnvio = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF";
  ASSERT_TRUE(g.Executar());
  EXPECT_NE(g.RetWS.find("<cStat>107</cStat>"), std::string::npos) << g.RetWS;
  EXPECT_EQ(g.Versao(), "3.00");
  const std::size_t antes = authority->requestCount();
  for (const std::string& url : {std::string("https://outro.exemplo.invalid/ws/MDFeStatusServico.asmx"),
                                 core::replaceAll(g.URLEnvio, "https://", "http://")}) {
    SCOPED_TRACE(url);
    g.URLEnvio = url;
    EXPECT_THROW(g.Executar(), EZAZiDFeException);
  }
  EXPECT_EQ(authority->requestCount(), antes);
}


// The batch of one signed manifest to the asynchronous reception, sent outside the
// client (whose reception is synchronous): the receipt the authority gives, its
// queries answering 105 `rodadas` times first.
std::string loteAssincrono(testkit::MDFeAuthority& authority, dfe::mdfe::TManifesto& m, int rodadas,
                           const std::filesystem::path& p12 = t::testCertificates().issuerP12) {
  namespace pr = testkit::probe;
  authority.processingRounds(rodadas);
  const std::string xml = m.XMLAssinado();
  const std::string ns = "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcao";
  const pr::Service s{authority.url("/ws/MDFeRecepcao/MDFeRecepcao.asmx"), ns + "/mdfeRecepcaoLote",
                      "<mdfeCabecMsg xmlns=\"" + ns + "\"><cUF>35</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>",
                      "mdfeDadosMsg", ns, false};
  const std::string resposta =
      pr::post(s,
               "<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>1</idLote>" +
                   xml.substr(xml.find("<MDFe")) + "</enviMDFe>",
               {p12, t::testCertificates().password}, nettest::pki().caCert);
  const std::string nRec = pr::element(resposta, "nRec");
  return nRec.size() > 13 ? nRec.substr(6, nRec.size() - 13) : std::string();
}

// A receipt is polled until processed: the pauses are at least 1000 ms, the queries at
// most Tentativas after the first; the protocol goes to its own manifest and every
// manifest not confirmed is listed.
TEST_F(MDFeAuthorityTest, ReceiptPollingAppliesEachProtocolToItsManifest) {
  std::vector<int> pausas;
  comp->Relogio.Aguardar = [&](int ms) { pausas.push_back(ms); };
  comp->Configuracoes.WebServices.IntervaloTentativas = 500;
  comp->Configuracoes.WebServices.AguardarConsultaRet = 200;
  dfe::mdfe::TManifesto& a = addManifest(740);
  dfe::mdfe::TManifesto& b = addManifest(741);
  a.Assinar();
  b.Assinar();
  const std::string recibo = loteAssincrono(*authority, a, 2);
  ASSERT_EQ(recibo.size(), 15u);
  auto& r = comp->WebServices().Retorno;
  r.Recibo = recibo;
  EXPECT_TRUE(r.Executar());
  EXPECT_EQ(pausas, (std::vector<int>{200, 1000, 1000}));
  EXPECT_TRUE(a.Confirmado());
  EXPECT_NE(a.XMLOriginal().find("<mdfeProc"), std::string::npos);
  EXPECT_FALSE(b.Confirmado());
  EXPECT_EQ(r.Msg, "Manifesto(s) não confirmado(s):\r\n741->0-\r\n");
  EXPECT_EQ(r.Protocolo, authority->protocolOf(a.NumID()));
  // The same receipt asked once more, without polling: its answer, no manifest touched.
  a.MDFe().procMDFe.cStat = 0;
  auto& q = comp->WebServices().Recibo;
  q.Recibo = recibo;
  const std::size_t pedidos = authority->requestCount();
  EXPECT_TRUE(q.Executar());
  EXPECT_EQ(authority->requestCount(), pedidos + 1);
  ASSERT_EQ(q.MDFeRetorno().ProtDFe.Count(), 1u);
  EXPECT_EQ(q.MDFeRetorno().ProtDFe.Items(0).nProt, r.Protocolo);
  EXPECT_EQ(a.MDFe().procMDFe.cStat, 0);

  // Still processing after every attempt: one query and Tentativas more, then false.
  pausas.clear();
  comp->Configuracoes.WebServices.Tentativas = 3;
  const std::string outro = loteAssincrono(*authority, b, 10);
  const std::size_t antes = authority->requestCount();
  r.Recibo = outro;
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(authority->requestCount() - antes, 4u);
  EXPECT_EQ(r.cStat, 105);
  EXPECT_EQ(comp->Status(), dfe::mdfe::TStatusZAZiMDFe::stMDFeIdle);
}

}  // namespace
}  // namespace orvane::testmdfe
