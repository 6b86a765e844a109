/*
 * Drives TEventoMDFe from both ends: events filled in code become request XML through GerarXml,
 * and events come back from INI text, XML text or files. The helpers add an event or a payment
 * inside the holder, the tests adjust it, and the identifier, alerts and XmlEnvio are read after
 * GerarXml has run. Requests are checked against the XSD schemas, the event as a whole after
 * signing. The reading tests reuse a loaded holder to show that LerFromIni replaces its events,
 * that LerXML adds to them, and that refused input leaves them alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "dfe/mdfe/events/evento.h"
#include "dfe/mdfe/messages/respostas.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/schema.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::testmdfe;
namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using orvane::core::DateTime;
using EV = orvane::dfe::TZAZiTipoEvento;

namespace {

// Adds an event to h with the fields the requests share and returns a reference into h, so changes
// made through it reach the next GerarXml. The holder must outlive the reference.
TInfEvento& novoEvento(TEventoMDFe& h, EV tipo, int seq = 1) {
  TInfEvento& e = h.Evento.New().InfEvento;
  e.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  e.CNPJCPF = "12345678000195";
  e.chMDFe = chaveValida(58, 123);
  e.dhEvento = DateTime::fromCivil(2026, 3, 6, 14, 7, 9);
  e.tpEvento = tipo;
  e.nSeqEvento = seq;
  e.detEvento.nProt = "935260000012345";
  return e;
}

// Adds one payment whose component, contract and instalment agree on 1500. It is deferred, so the
// instalment is written, and it has a PIX key, so no bank code is needed; tests that want another
// form change it afterwards.
void pagamento(TinfPagCollection& l) {
  auto& p = l.New();
  p.xNome = "TRANSPORTES TESTE LTDA";
  p.CNPJCPF = "12345678000195";
  auto& c = p.Comp.New();
  // The payment events' schemas know no freight component (04).
  c.tpComp = TComp::tcDespesas;
  c.vComp = 1500;
  p.vContrato = 1500;
  p.indPag = TIndPag::ipPrazo;
  auto& pr = p.infPrazo.New();
  // A one-digit number, so that the padding to "007" can be checked in the request.
  pr.nParcela = 7;
  pr.dVenc = DateTime::fromCivil(2026, 4, 6);
  pr.vParcela = 1500;
  p.infBanc.PIX = "fiscal@teste.com.br";
}

}  // namespace

// Each event with a detail validates against the event schema signed and its detail
// against the detail schema; the alerts are none.
TEST(MDFeEventos, EveryRequestValidates) {
  // One event type with the name of its detail element, the schema of that element and the values
  // it needs. An empty fill means that the protocol set by novoEvento is enough.
  struct Caso {
    EV tipo;
    const char* grupo;
    const char* xsd;
    std::function<void(TDetEvento&)> fill;
  };
  // The schema is listed beside the group because its name does not always follow from it:
  // evIncDFeMDFe is described by evInclusaoDFeMDFe_v3.00.xsd.
  const Caso casos[] = {
      {EV::teCancelamento, "evCancMDFe", "evCancMDFe_v3.00.xsd",
       [](TDetEvento& d) { d.xJust = "Manifesto emitido com erro de digitacao"; }},
      {EV::teEncerramento, "evEncMDFe", "evEncMDFe_v3.00.xsd",
       [](TDetEvento& d) {
         d.dtEnc = DateTime::fromCivil(2026, 3, 6);
         d.cUF = 33;
         d.cMun = 3304557;
         d.indEncPorTerceiro = TIndicador::tiSim;
       }},
      {EV::teInclusaoCondutor, "evIncCondutorMDFe", "evIncCondutorMDFe_v3.00.xsd",
       [](TDetEvento& d) {
         d.xNome = "MARIA MOTORISTA";
         d.CPF = "11144477735";
       }},
      {EV::teInclusaoDFe, "evIncDFeMDFe", "evInclusaoDFeMDFe_v3.00.xsd",
       [](TDetEvento& d) {
         d.cMunCarrega = 3550308;
         d.xMunCarrega = "SAO PAULO";
         auto& i = d.infDoc.New();
         i.cMunDescarga = 3304557;
         i.xMunDescarga = "RIO DE JANEIRO";
         i.chNFe = chaveValida(55, 950);
       }},
      {EV::tePagamentoOperacao, "evPagtoOperMDFe", "evPagtoOperMDFe_v3.00.xsd",
       [](TDetEvento& d) {
         d.infViagens.qtdViagens = 2;
         d.infViagens.nroViagem = 1;
         pagamento(d.infPag);
       }},
      {EV::teAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe", "evAlteracaoPagtoServMDFe_v3.00.xsd",
       [](TDetEvento& d) { pagamento(d.infPag); }},
      {EV::teConfirmaServMDFe, "evConfirmaServMDFe", "evConfirmaServMDFe_v3.00.xsd", [](TDetEvento&) {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.grupo);
    TEventoMDFe h;
    TInfEvento& e = novoEvento(h, c.tipo);
    c.fill(e.detEvento);
    // GerarXml must come first: the identifier, the alerts and XmlEnvio checked below are its
    // results.
    ASSERT_TRUE(h.GerarXml());
    EXPECT_EQ(h.Alertas(), "");
    // "ID" (2) + event type (6) + access key (44) + sequence number (2) = 54 characters.
    EXPECT_EQ(e.Id.size(), 54u);
    EXPECT_EQ(e.Id, "ID" + e.TipoEvento() + e.chMDFe + "01");
    auto doc = pd::XmlDocument::parseUntrusted(h.XmlEnvio);
    // The detail has a schema of its own, so its element is cut out as a document by itself before
    // validation.
    pd::SchemaCheck det = schema(c.xsd)->validate(doc.root().find(c.grupo).standaloneXml());
    EXPECT_TRUE(det.valid) << det.message;
    // The event schema is applied to the signed text, so signing has to come before that check.
    std::string assinado = signer().signText(h.XmlEnvio, "eventoMDFe", "infEvento");
    pd::SchemaCheck s = schema("eventoMDFe_v3.00.xsd")->validate(assinado);
    EXPECT_TRUE(s.valid) << s.message;
    EXPECT_NE(h.ObterNomeArquivo(c.tipo).find(e.chMDFe + "-"), std::string::npos);
  }
}

// Identifier, author, moment and the fixed-width numbers of the request.
TEST(MDFeEventos, IdentifierAuthorAndNumbers) {
  {
    TEventoMDFe h;
    // Sequence 100 does not fit two digits. It is kept whole rather than cut, which makes the
    // identifier 2 + 6 + 44 + 3 = 55 characters, and the alert reports it.
    TInfEvento& e = novoEvento(h, EV::teEncerramento, 100);
    h.GerarXml();
    EXPECT_EQ(e.Id.size(), 55u);
    EXPECT_NE(h.Alertas().find("ID:HP15/nSeqEvento() - Tamanho maior que o máximo permitido [100]."),
              std::string::npos)
        << h.Alertas();
  }
  {
    TEventoMDFe h;
    TInfEvento& e = novoEvento(h, EV::teEncerramento);
    // Without a key the identifier is still built, with nothing in the key's place: 2 + 6 + 0 + 2
    // = 10 characters. The alert is what tells the caller that it is invalid.
    e.chMDFe.clear();
    h.GerarXml();
    EXPECT_EQ(e.Id.size(), 10u);
    EXPECT_NE(h.Alertas().find("ID de Evento inválido"), std::string::npos);
  }
  // Series placed in the access key, document given as author, and the element the request should
  // carry.
  struct Autor {
    int serie;
    const char* cnpjcpf;
    const char* esperado;
  };
  // With no author given, the document comes from the key: as CPF for series 920, as CNPJ for
  // series 1. Under series 930 a CPF padded to 14 digits loses its leading zeros, and a punctuated
  // CNPJ is reduced to its digits.
  const Autor autores[] = {
      {920, "", "<CPF>11144477735</CPF>"},
      {1, "", "<CNPJ>12345678000195</CNPJ>"},
      {930, "00011144477735", "<CPF>11144477735</CPF>"},
      {1, "11.222.333/0001-81", "<CNPJ>11222333000181</CNPJ>"},
  };
  for (const Autor& a : autores) {
    SCOPED_TRACE(a.serie);
    TEventoMDFe h;
    TInfEvento& e = novoEvento(h, EV::teCancelamento);
    // The key carries a CPF or a CNPJ to suit its series. In the last row it holds a different
    // CNPJ from the one given, which shows that the given author outranks the key.
    std::string doc = a.serie >= 910 ? "11144477735" : "12345678000195";
    e.chMDFe = pd::montarChaveAcesso(35, 26, 3, doc, 58, a.serie, 5, 1, 10000035);
    e.CNPJCPF = a.cnpjcpf;
    h.GerarXml();
    EXPECT_NE(h.XmlEnvio.find(a.esperado), std::string::npos) << h.XmlEnvio;
  }
  {
    TEventoMDFe h;
    TInfEvento& e = novoEvento(h, EV::tePagamentoOperacao);
    e.detEvento.infViagens.qtdViagens = 2;
    pagamento(e.detEvento.infPag);
    h.GerarXml();
    // Numbers are padded to the width of their field: 2 trips become "00002" and instalment 7
    // becomes "007".
    EXPECT_EQ(textoDe(h.XmlEnvio, "qtdViagens"), "00002");
    EXPECT_EQ(textoDe(h.XmlEnvio, "nParcela"), "007");
    EXPECT_EQ(textoDe(h.XmlEnvio, "dhEvento"), "2026-03-06T14:07:09-03:00");
    EXPECT_EQ(textoDe(h.XmlEnvio, "cOrgao"), "35");
    // Generating again from the same holder replaces XmlEnvio. Under layout 1.00 the event time is
    // written without the -03:00 offset.
    h.Versao = "1.00";
    h.GerarXml();
    EXPECT_EQ(textoDe(h.XmlEnvio, "dhEvento"), "2026-03-06T14:07:09");
  }
  // Two events: only the first is written; types without a request have no file name.
  TEventoMDFe h;
  novoEvento(h, EV::teEncerramentoFisco);
  novoEvento(h, EV::teCancelamento);
  h.GerarXml();
  auto doc = pd::XmlDocument::parseUntrusted(h.XmlEnvio);
  // The detail element is present but has no content, since this event type has no detail to
  // write.
  EXPECT_FALSE(doc.root().find("detEvento").firstChild());
  EXPECT_EQ(doc.root().find("tpEvento").text(), "310112");
  EXPECT_THROW(h.ObterNomeArquivo(EV::teEncerramentoFisco), EventoException);
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(EV::teCancelamento), "CANCELAMENTO DO MDF-e");
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(EV::teNaoMapeado), "Não Definido");
}

// Events from INI text: events until the first missing key, documents and payments.
TEST(MDFeEventos, LerFromIni) {
  TEventoMDFe h;
  // FIM as the key of EVENTO002 ends the list, so one event is loaded. [Comp001001] is component
  // 001 of payment 001. Values may use a decimal comma, and dates come in both the day-first and
  // the ISO form.
  ASSERT_TRUE(h.LerFromIni("[EVENTO]\nidLote=7\n[EVENTO001]\nchMDFe=" + chaveValida(58, 1) +
                           "\ntpEvento=110115\nnSeqEvento=2\ndhEvento=06/03/2026 10:00:00\nnProt=935260000012345\n"
                           "cMunCarrega=3550308\nxMunCarrega=SAO PAULO\n[infDoc0001]\nchNFe=" +
                           chaveValida(55, 1) + "\ncMunDescarga=3304557\nxMunDescarga=RIO\n"
                           "[infPag001]\nCNPJCPF=12345678000195\nindPag=1\nvContrato=10,50\n[Comp001001]\nvComp=10,50\n"
                           "[infPrazo001001]\nvParcela=10,50\ndVenc=2026-04-01\n[infBanc001]\nPIX=chave\n"
                           "[EVENTO002]\nchMDFe=FIM\n"));
  EXPECT_EQ(h.idLote, 7);
  ASSERT_EQ(h.Evento.Count(), 1u);
  const TInfEvento& e = h.Evento.Items(0).InfEvento;
  EXPECT_EQ(e.tpEvento, EV::teInclusaoDFe);
  EXPECT_EQ(e.nSeqEvento, 2);
  EXPECT_EQ(e.detEvento.infDoc.Count(), 1u);
  ASSERT_EQ(e.detEvento.infPag.Count(), 1u);
  EXPECT_DOUBLE_EQ(e.detEvento.infPag.Items(0).vContrato, 10.5);
  EXPECT_EQ(e.detEvento.infPag.Items(0).infPrazo.Count(), 1u);
  EXPECT_EQ(e.detEvento.infPag.Items(0).infBanc.PIX, "chave");
  // Flags read as in the manifest's own INI: "S" is yes.
  ASSERT_TRUE(h.LerFromIni("[EVENTO001]\nchMDFe=" + chaveValida(58, 1) + "\ntpEvento=110112\nindEncPorTerceiro=S\n"));
  EXPECT_EQ(h.Evento.Items(0).InfEvento.detEvento.indEncPorTerceiro, TIndicador::tiSim);

  // The event list starts at EVENTO001. A text whose lone event is numbered 002 is accepted but
  // yields no event, and the events of the previous load are gone.
  ASSERT_TRUE(h.LerFromIni("[EVENTO002]\nchMDFe=" + chaveValida(58, 1) + "\n"));
  EXPECT_EQ(h.Evento.Count(), 0u);
  EXPECT_THROW(h.LerFromIni("sem ini"), EZAZiException);

  // A damaged value in a later section refuses the text whole, naming its place: the
  // events loaded before and the batch number stay as they were.
  const std::string primeiro = "[EVENTO]\nidLote=9\n[EVENTO001]\nchMDFe=" + chaveValida(58, 1) + "\ntpEvento=110112\n";
  // Left open at the end, so keys that a row appends fall into [EVENTO002]. From the second event
  // on, the sub-sections carry the event number first: [Comp002001003] is event 002, payment 001,
  // component 003.
  const std::string segundo = "[EVENTO002]\nchMDFe=" + chaveValida(58, 1) + "\ntpEvento=110112\n";
  // A text with one defect and the part of the message that must name its place. The first event
  // in these texts is valid and most carry batch number 9, so a load that stopped halfway would be
  // visible.
  const struct {
    std::string texto, erro;
  } ruins[] = {
      {primeiro + segundo + "nSeqEvento=1a\n", "[EVENTO002] nSeqEvento"},
      {primeiro + segundo + "tpEvento=110111\n", "a chave \"tpEvento\" da seção [EVENTO002] aparece mais de uma vez"},
      {primeiro + segundo + "cOrgao=SP\n", "[EVENTO002] cOrgao"},
      {primeiro + segundo + "dhEvento=31/02/2026 10:00:00\n", "[EVENTO002] dhEvento"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\nvContrato=10,5x\n", "[infPag002001] vContrato"},
      // A code outside its table is no value either: an unknown payment form would
      // otherwise send the instalments as a payment in cash.
      {primeiro + "[EVENTO002]\nchMDFe=" + chaveValida(58, 1) + "\ntpEvento=110113\n", "[EVENTO002] tpEvento"},
      {primeiro + segundo + "indEncPorTerceiro=X\n", "[EVENTO002] indEncPorTerceiro"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\nindPag=2\n", "[infPag002001] indPag"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\nindAntecipaAdiant=sim\n",
       "[infPag002001] indAntecipaAdiant"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\ntpAntecip=9\n", "[infPag002001] tpAntecip"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\n[Comp002001001]\nvComp=1\ntpComp=05\n",
       "[Comp002001001] tpComp"},
      // A payment without its document, or one after such a gap, would go unsent.
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\n[infPag002002]\nxNome=Outro\nvContrato=500\n",
       "A seção [infPag002002] tem valores mas não tem CNPJCPF nem idEstrangeiro, que abre cada pagamento"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\n[infPag002002]\n[infPag002003]\n"
       "CNPJCPF=12345678000195\n",
       "A seção [infPag002002] não tem CNPJCPF nem idEstrangeiro e a lista continua em [infPag002003]"},
      {primeiro + segundo + "[infDoc0020001]\nchNFe=" + chaveValida(55, 1) + "\n[infDoc0020002]\nxMunDescarga=Santos\n",
       "A seção [infDoc0020002] tem valores mas não tem chNFe, que abre cada documento"},
      // An event, component or instalment numbered past a gap would be dropped unread.
      {primeiro + "[EVENTO003]\nchMDFe=" + chaveValida(58, 1) + "\ntpEvento=110112\n",
       "A seção [EVENTO003] vem depois do fim da lista em [EVENTO002]"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\n[Comp002001001]\nvComp=1\n[Comp002001003]\nvComp=2\n",
       "A seção [Comp002001003] vem depois do fim da lista em [Comp002001002]"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\nindPag=1\n[infPrazo002001001]\nvParcela=1\n"
                            "[infPrazo002001002]\nvParcela=FIM\n[infPrazo002001003]\nvParcela=2\n",
       "A seção [infPrazo002001003] vem depois do fim da lista em [infPrazo002001002]"},
      {primeiro + segundo + "[infPag002001]\nCNPJCPF=12345678000195\n[infPag002002]\nCNPJCPF=FIM\n[infPag002003]\n"
                            "idEstrangeiro=EX-1\n",
       "A seção [infPag002003] vem depois do fim da lista em [infPag002002]"},
  };
  for (const auto& r : ruins) {
    TEventoMDFe d;
    // The holder starts with batch 3 and an event under another key, values that none of the texts
    // below contain, so the checks after the refusal can tell old content from new.
    ASSERT_TRUE(d.LerFromIni("[EVENTO]\nidLote=3\n[EVENTO001]\nchMDFe=" + chaveValida(58, 2) +
                             "\ntpEvento=110111\nxJust=Cancelamento anterior ao texto\n"));
    try {
      d.LerFromIni(r.texto);
      ADD_FAILURE() << "read: " << r.texto;
    } catch (const EZAZiException& e) {
      EXPECT_NE(std::string(e.what()).find(r.erro), std::string::npos) << e.what();
    }
    // The same single event and batch number must still be there: the text is judged whole before
    // the holder changes.
    ASSERT_EQ(d.Evento.Count(), 1u);
    EXPECT_EQ(d.Evento.Items(0).InfEvento.chMDFe, chaveValida(58, 2));
    EXPECT_EQ(d.Evento.Items(0).InfEvento.detEvento.xJust, "Cancelamento anterior ao texto");
    EXPECT_EQ(d.idLote, 3);
  }

  // A list longer than the request admits refuses the text, naming the section past it;
  // at the limit every section is read.
  auto secoes = [](const char* formato, int n, const std::string& corpo) {
    // Builds n sections numbered from 1 with the same body: for the format "infPag%03d", k = 7
    // gives [infPag007]. The width is a minimum, so a number past 999 simply grows by a digit, as
    // in EVENTO1000.
    std::string t;
    for (int k = 1; k <= n; ++k) {
      char nome[40];
      std::snprintf(nome, sizeof nome, formato, k);
      t += std::string("[") + nome + "]\n" + corpo;
    }
    return t;
  };
  // From here to the end of the test, this text hides the helper function of the same name. It
  // supplies payment 001, the parent that the component and instalment sections refer to.
  const std::string pagamento = "[infPag001]\nCNPJCPF=12345678000195\nindPag=1\nvContrato=1\n";
  const std::string evento = "[EVENTO001]\nchMDFe=" + chaveValida(58, 1) + "\ntpEvento=110116\n";
  // A text filled exactly to a limit, the count expected from it and the name of the first section
  // beyond it.
  const struct {
    std::string texto;
    std::size_t noLimite;
    const char* secao;
  } longas[] = {
      {evento + secoes("infDoc%04d", 990, "chNFe=" + chaveValida(55, 1) + "\n"), 990, "infDoc0991"},
      {evento + secoes("infPag%03d", 990, "CNPJCPF=12345678000195\n"), 990, "infPag991"},
      {evento + pagamento + secoes("Comp001%03d", 990, "vComp=1\n"), 990, "Comp001991"},
      {evento + pagamento + secoes("infPrazo001%03d", 990, "vParcela=1\n"), 990, "infPrazo001991"},
      {secoes("EVENTO%03d", 999, "chMDFe=" + chaveValida(58, 1) + "\n"), 999, "EVENTO1000"},
  };
  for (const auto& l : longas) {
    SCOPED_TRACE(l.secao);
    TEventoMDFe d;
    ASSERT_TRUE(d.LerFromIni(l.texto));
    const TDetEvento& det = d.Evento.Items(0).InfEvento.detEvento;
    // Each row makes one list long and leaves the others at one entry or none, so the largest
    // count is that of the list under test. The conditions keep Items(0) from being called on an
    // empty payment list.
    const std::size_t lidos = std::max({d.Evento.Count(), det.infDoc.Count(), det.infPag.Count(),
                                        det.infPag.Count() ? det.infPag.Items(0).Comp.Count() : 0,
                                        det.infPag.Count() ? det.infPag.Items(0).infPrazo.Count() : 0});
    EXPECT_EQ(lidos, l.noLimite);
    std::string mais = l.texto;
    // Takes the body of the last section, the text after its closing bracket and line break, so
    // that the extra section is valid in itself and the limit is the one reason left to refuse it.
    std::string corpo = l.texto.substr(l.texto.rfind("]\n") + 2);
    mais += "[" + std::string(l.secao) + "]\n" + corpo;
    try {
      d.LerFromIni(mais);
      ADD_FAILURE() << "read";
    } catch (const EZAZiException& e) {
      EXPECT_EQ(std::string(e.what()), "A seção [" + std::string(l.secao) + "] passa do limite de " +
                                           std::to_string(l.noLimite) + " ocorrências.");
    }
  }
}

// A processed event read back into the holder; a text that is not XML adds nothing.
TEST(MDFeEventos, LerXMLFromString) {
  TEventoMDFe h;
  TInfEvento& e = novoEvento(h, EV::teEncerramento);
  e.detEvento.dtEnc = DateTime::fromCivil(2026, 3, 6);
  e.detEvento.cUF = 33;
  e.detEvento.cMun = 3304557;
  e.detEvento.indEncPorTerceiro = TIndicador::tiSim;
  h.GerarXml();
  std::string assinado = signer().signText(h.XmlEnvio, "eventoMDFe", "infEvento");
  std::size_t decl = assinado.find("?>");
  // An XML declaration may stand only at the very start of a document, so it is removed, including
  // its two closing characters, before the signed event is placed inside procEventoMDFe.
  if (decl != std::string::npos) assinado.erase(0, decl + 2);
  std::string proc = "<procEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">" + assinado +
                     "<retEventoMDFe versao=\"3.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                     "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a MDF-e</xMotivo>"
                     "<chMDFe>" + e.chMDFe + "</chMDFe><tpEvento>110112</tpEvento><xEvento>Encerramento</xEvento>"
                     "<nSeqEvento>1</nSeqEvento><dhRegEvento>2026-03-06T14:08:00-03:00</dhRegEvento>"
                     "<nProt>935260000099999</nProt></infEvento></retEventoMDFe></procEventoMDFe>";
  // The envelope is assembled by hand, so it is validated first; a failure in the reading below
  // then cannot be blamed on the input.
  pd::SchemaCheck s = schema("procEventoMDFe_v3.00.xsd")->validate(proc);
  EXPECT_TRUE(s.valid) << s.message;

  TEventoMDFe lido;
  ASSERT_TRUE(lido.LerXMLFromString(proc));
  ASSERT_EQ(lido.Evento.Count(), 1u);
  const TInfEventoCollectionItem& item = lido.Evento.Items(0);
  EXPECT_EQ(item.InfEvento.tpEvento, EV::teEncerramento);
  EXPECT_EQ(item.InfEvento.detEvento.indEncPorTerceiro, TIndicador::tiSim);
  EXPECT_EQ(item.InfEvento.detEvento.cMun, 3304557);
  EXPECT_EQ(item.RetInfEvento.cStat, 135);
  // The request carries protocol 935260000012345 and the answer 935260000099999, so this also
  // shows that the two are kept apart.
  EXPECT_EQ(item.RetInfEvento.nProt, "935260000099999");
  EXPECT_FALSE(item.signature.SignatureValue.empty());

  EXPECT_FALSE(lido.LerXMLFromString("isto nao e xml"));
  // XML cut in half is refused with false, not with an exception, and the event already in the
  // holder stays.
  EXPECT_FALSE(lido.LerXMLFromString(proc.substr(0, proc.size() / 2)));
  EXPECT_EQ(lido.Evento.Count(), 1u);

  // From a file: read when it fits the limit of outside XML, refused unread when larger.
  namespace fs = std::filesystem;
  // The process number in the folder name keeps parallel runs from sharing files.
  fs::path dir = fs::temp_directory_path() / ("mdfe_evento_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path f = dir / "proc.xml";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // LerXML opens it.
  std::ofstream(f, std::ios::binary) << proc;
  EXPECT_TRUE(lido.LerXML(f));
  // Unlike LerFromIni, reading XML adds to the holder: the count goes from 1 to 2.
  EXPECT_EQ(lido.Evento.Count(), 2u);
  // Growing the file to 17 MiB fills it with zero bytes after the valid event, so what changes is
  // the size and not the beginning of the content.
  fs::resize_file(f, 17u * 1024u * 1024u);
  EXPECT_FALSE(lido.LerXML(f));
  EXPECT_FALSE(lido.LerXML(dir / "nao-existe.xml"));
  EXPECT_EQ(lido.Evento.Count(), 2u);
  fs::remove_all(dir);
}

// The payment group of a payment event: instalments only for deferred payment, the bank
// when there is no PIX key nor payment institution, the foreign identifier in place of
// the document, and the optional values left out.
TEST(MDFeEventos, ThePaymentGroupWritesOnlyItsForm) {
  // A change to the standard payment, the elements that must and must not appear in it, and an
  // alert to look for. A null alert means that the alerts are not checked, not that there are
  // none.
  struct Caso {
    const char* nome;
    void (*muda)(TinfPagCollectionItem&);
    std::vector<std::string> presentes, ausentes;
    const char* alerta;
  } casos[] = {
      {"à vista", [](TinfPagCollectionItem& p) { p.indPag = TIndPag::ipVista; }, {"infBanc", "PIX"}, {"infPrazo"},
       nullptr},
      {"banco vazio",
       [](TinfPagCollectionItem& p) {
         // The helper sets no bank code, so with the PIX key and the institution gone the bank
         // fields are still written, and the missing code raises the alert.
         p.infBanc.PIX.clear();
         p.infBanc.CNPJIPEF.clear();
       },
       {"codBanco", "codAgencia"}, {"PIX", "CNPJIPEF"}, "codBanco(Código do Banco) - Nenhum valor informado"},
      {"estrangeiro", [](TinfPagCollectionItem& p) { p.idEstrangeiro = "EXT-1"; }, {"idEstrangeiro"}, {"CNPJ", "CPF"},
       nullptr},
      {"sem documento", [](TinfPagCollectionItem& p) { p.CNPJCPF.clear(); }, {"CNPJ"}, {"idEstrangeiro"}, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TEventoMDFe h;
    h.Versao = "3.00";
    TInfEvento& e = novoEvento(h, EV::tePagamentoOperacao);
    e.detEvento.infViagens.qtdViagens = 1;
    e.detEvento.infViagens.nroViagem = 1;
    pagamento(e.detEvento.infPag);
    // The change is applied on top of the complete payment, hence after pagamento and before
    // GerarXml.
    c.muda(e.detEvento.infPag.Items(0));
    h.GerarXml();
    // The search is limited to the payment group, because the author of the event also appears as
    // a CNPJ elsewhere in the request.
    std::string pag = textoDe(h.XmlEnvio, "infPag");
    for (const auto& s : c.presentes) EXPECT_TRUE(temElemento(pag, s)) << s << "\n" << pag;
    for (const auto& s : c.ausentes) EXPECT_FALSE(temElemento(pag, s)) << s << "\n" << pag;
    if (c.alerta) {
      EXPECT_NE(h.Alertas().find(c.alerta), std::string::npos) << h.Alertas();
    }
    // The advance is not set in these cases, and an optional amount left at zero is not written.
    EXPECT_FALSE(temElemento(pag, "vAdiant"));
  }
  TEventoMDFe h;
  h.Versao = "3.00";
  pagamento(novoEvento(h, EV::tePagamentoOperacao).detEvento.infPag);
  h.Evento.Items(0).InfEvento.detEvento.infPag.Items(0).CNPJCPF.clear();
  h.Evento.Items(0).InfEvento.detEvento.infPag.Items(0).vContrato = 0;
  h.GerarXml();
  std::string pag = textoDe(h.XmlEnvio, "infPag");
  // With neither a document nor a foreign identifier, the CNPJ is written as fourteen zeros. The
  // contract value is written even at zero, as 0.00, unlike the advance above.
  EXPECT_EQ(textoDe(pag, "CNPJ"), "00000000000000");
  EXPECT_EQ(textoDe(pag, "vContrato"), "0.00");
}

// A file of events is held to what the text must be: one that is no INI, one far
// larger than any (sparse on disk) and a device that never ends are refused with the
// INI readers' error, and the batch read before stays as it was.
TEST(MDFeEventos, LerFromIniArquivoRefusesWhatIsNoEventText) {
  namespace fs = std::filesystem;
  const fs::path pasta = t::scratchFolder("mdfe-eventos-arquivo");
  std::ofstream(pasta / "evento.xml") << "<eventoMDFe><infEvento/></eventoMDFe>";
  std::ofstream(pasta / "grande.ini", std::ios::binary) << "[EVENTO001]\n";
  // 65 MiB is 68157440 bytes, one MiB above the limit of 67108864, and the file still begins with
  // a valid section header, so its size is what gets it refused.
  fs::resize_file(pasta / "grande.ini", std::uintmax_t{65} << 20);
  // The regular file is reported with its exact size. The device has no length to ask for, so its
  // message can state only that the limit was passed.
  const std::pair<fs::path, std::string> ruins[] = {
      {pasta / "evento.xml", "String INI informada não é válida."},
      {pasta / "grande.ini", "O arquivo " + (pasta / "grande.ini").string() + " tem " +
                                 std::to_string(std::uintmax_t{65} << 20) + " bytes, mais do que um arquivo INI."},
      {"/dev/zero", "O arquivo /dev/zero tem mais de 67108864 bytes, mais do que um arquivo INI."},
  };
  // One holder serves all the rows, so each refusal must leave batch 3 and its event in place for
  // the next one.
  TEventoMDFe d;
  ASSERT_TRUE(d.LerFromIni("[EVENTO]\nidLote=3\n[EVENTO001]\nchMDFe=" + chaveValida(58, 2) +
                           "\ntpEvento=110111\nxJust=Cancelamento anterior ao texto\n"));
  for (const auto& [arquivo, mensagem] : ruins) {
    try {
      d.LerFromIniArquivo(arquivo);
      ADD_FAILURE() << arquivo;
    } catch (const EZAZiException& e) {
      EXPECT_EQ(std::string(e.what()), mensagem);
    }
    ASSERT_EQ(d.Evento.Count(), 1u) << arquivo;
    EXPECT_EQ(d.idLote, 3);
  }
  fs::remove_all(pasta);
}

// A detail group the event wants at least once, left empty, is named among the alerts
// rather than left to the schema check's own words.
TEST(MDFeEventos, DetailGroupsTheEventWantsAreNamedWhenMissing) {
  // An event type, the piece of the alert that names the missing group, and a fill that sets the
  // other details but leaves that group empty.
  struct Caso {
    EV tipo;
    const char* trecho;
    std::function<void(TDetEvento&)> fill;
  };
  const Caso casos[] = {
      {EV::teInclusaoDFe, "/infDoc(",
       [](TDetEvento& d) {
         d.cMunCarrega = 3550308;
         d.xMunCarrega = "SAO PAULO";
       }},
      {EV::tePagamentoOperacao, "/infPag(",
       [](TDetEvento& d) {
         d.infViagens.qtdViagens = 2;
         d.infViagens.nroViagem = 1;
       }},
      {EV::teAlteracaoPagtoServMDFe, "/Comp(",
       [](TDetEvento& d) {
         pagamento(d.infPag);
         // The payment is completed first and then loses its one component, so the missing group
         // is the component inside the payment and not the payment itself.
         d.infPag.Items(0).Comp.Clear();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.trecho);
    TEventoMDFe h;
    c.fill(novoEvento(h, c.tipo).detEvento);
    h.GerarXml();
    // The group name and the reason are looked for separately, so the test does not depend on the
    // wording between them.
    EXPECT_NE(h.Alertas().find(c.trecho), std::string::npos) << h.Alertas();
    EXPECT_NE(h.Alertas().find("Nenhum valor informado"), std::string::npos) << h.Alertas();
  }
}
