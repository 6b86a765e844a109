/*
 * Checks NFCom events in both directions: the request XML that TEventoNFCom writes, and the
 * answers that TRetEventoNFCom and TRetConsSitNFCom read. A test fills an event, calls GerarXml
 * and looks at XmlEnvio and Alertas, or puts a text in XmlRetorno, calls LerXml and looks at the
 * fields or at erro. The helpers supply an event with common fields and a sample answer, while
 * keys, schemas and the signer come from the fixture. Refused input is tested too, often with a
 * check that events read earlier remain.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dfe/nfcom/events/evento.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/nfcom/nfcom_fixture.h"
#include "tests/platform/dfe/testcert.h"

namespace orvane::testnfcom {

namespace pd = orvane::platform::dfe;
namespace t = orvane::testdfe;
using orvane::core::DateTime;
using orvane::dfe::TZAZiTipoAmbiente;
using orvane::dfe::TZAZiTipoEvento;

namespace {

// Reads in binary, so line ends reach the comparison unchanged. A file that cannot be opened gives
// an empty string, and the golden comparison then fails instead of throwing.
std::string dados(const std::string& arquivo) {
  std::ifstream f(std::string(ORVANE_NFCOM_TEST_DATA) + "/" + arquivo, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Adds one event with the fields the tests share and returns it for the caller to complete before
// GerarXml. cOrgao and CNPJ stay unset, so their values in the XML must come from the key.
TInfEvento& evento(TEventoNFCom& ev, TZAZiTipoEvento tipo) {
  TInfEvento& e = ev.Evento.New().InfEvento;
  e.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  e.chNFCom = chaveValida(123);
  e.dhEvento = DateTime::fromCivil(2025, 3, 2, 9, 30, 0);
  e.tpEvento = tipo;
  e.nSeqEvento = 1;
  e.detEvento.nProt = "3352500000012345";
  return e;
}

// The answer to a cancellation, as the authority writes it.
const char* kRetEvento =
    "<retEventoNFCom xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><infEvento "
    "Id=\"ID3352500000098765\"><tpAmb>2</tpAmb><verAplic>SVRS2025</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
    "<xMotivo>Evento registrado e vinculado a NFCom</xMotivo><chNFCom>CHAVE</chNFCom><tpEvento>110111</tpEvento>"
    "<xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2025-03-02T09:30:05-03:00</dhRegEvento>"
    "<nProt>3352500000098765</nProt></infEvento></retEventoNFCom>";

// Replaces every occurrence, searching again from the start after each change. The new text must
// therefore not contain the old one, or the loop would never end.
std::string com(std::string s, const std::string& de, const std::string& para) {
  for (std::size_t p; (p = s.find(de)) != std::string::npos;) s.replace(p, de.size(), para);
  return s;
}

}  // namespace

// The cancellation: an Id of 55 characters, the authority and the CNPJ from the key,
// the state's offset; it validates signed and passes xmlsec1; its file name.
TEST(NFComEventos, CancellationValidatesSigned) {
  TEventoNFCom ev;
  ev.idLote = 42;
  TInfEvento& e = evento(ev, TZAZiTipoEvento::teCancelamento);
  e.detEvento.xJust = "Cancelamento por erro de digitacao";
  ev.GerarXml();
  // 2 characters of ID, 6 of event type, 44 of key and 3 of sequence number make 55; nSeqEvento 1
  // is padded to 001.
  EXPECT_EQ(e.id, "ID110111" + chaveValida(123) + "001");
  EXPECT_EQ(e.id.size(), 55u);
  EXPECT_EQ(ev.Alertas(), "");
  EXPECT_EQ(ev.XmlEnvio.find('\n'), std::string::npos);
  // The key opens with 35, the state, then 2503 for year and month, then the fourteen digits of
  // the CNPJ.
  EXPECT_NE(ev.XmlEnvio.find("<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ>"), std::string::npos);
  EXPECT_NE(ev.XmlEnvio.find("<dhEvento>2025-03-02T09:30:00-03:00</dhEvento>"), std::string::npos);
  EXPECT_EQ(ev.ObterNomeArquivo(TZAZiTipoEvento::teCancelamento), "42-can-eve.xml");
  EXPECT_THROW(ev.ObterNomeArquivo(TZAZiTipoEvento::teVinculoPgto), EventoException);

  // The signature covers infEvento, the element that carries the Id. Validation comes after
  // signing, so the schema sees the signature too.
  std::string assinado = signer().signText(ev.XmlEnvio, "eventoNFCom", "infEvento");
  pd::SchemaCheck s = schema("eventoNFCom_v1.00.xsd")->validate(assinado);
  EXPECT_TRUE(s.valid) << s.message << "\n" << assinado;
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(assinado);
  pd::SchemaCheck det = schema("evCancNFCom_v1.00.xsd")->validate(d.root().find("evCancNFCom").standaloneXml());
  EXPECT_TRUE(det.valid) << det.message;
  auto file = t::scratchFolder("nfcom-evento") / "evento.xml";
  // The stream is a temporary that closes at the end of the statement, so the whole file is
  // written before xmlsec1 opens it.
  std::ofstream(file, std::ios::binary) << assinado;
  std::string out;
  EXPECT_TRUE(t::xmlsecCommandVerifies(file, "infEvento", &out)) << out;

  // An invalid key and CNPJ are reported, never a stop.
  TEventoNFCom ruim;
  // The helper sets a valid key, so it is overwritten here. The CNPJ ends in 00 where its check
  // digits would be 95, and both faults must appear in the same Alertas text.
  TInfEvento& r = evento(ruim, TZAZiTipoEvento::teCancelamento);
  r.chNFCom = "35250312345678000195620010000001231010007860";
  r.CNPJ = "12345678000100";
  ruim.GerarXml();
  EXPECT_NE(ruim.Alertas().find("chNFCom() - Chave de NFCom inválida."), std::string::npos) << ruim.Alertas();
  EXPECT_NE(ruim.Alertas().find("CNPJ() - Conteúdo inválido."), std::string::npos);
}

// The payment-link events (no schema on hand) equal their golden texts and read back.
TEST(NFComEventos, PaymentLinkEventsGoldenTexts) {
  struct Caso {
    TZAZiTipoEvento tipo;
    const char* golden;
  } casos[] = {{TZAZiTipoEvento::teVinculoPgto, "evVincPgto.xml"},
               {TZAZiTipoEvento::teCancVinculoPgto, "evCancVincPgto.xml"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    TEventoNFCom ev;
    TInfEvento& e = evento(ev, c.tipo);
    // The values follow the member order tpMeioPgto, CNPJReceb, CNPJBasePSP, nPag, idTransacao;
    // the neighbouring strings could be swapped without a compile error.
    e.detEvento.pgto = {"17", "12345678000195", "00360305", 1, "E1234567820250301100000000000001"};
    // Both event types get the payment and the linked protocol; the golden text settles which of
    // them is written for each.
    e.detEvento.nProtVincPgto = "335250000005555";
    ev.GerarXml();
    EXPECT_EQ(ev.XmlEnvio, dados(c.golden));
    TEventoNFCom lido;
    EXPECT_TRUE(lido.LerXMLFromString(ev.XmlEnvio));
    ASSERT_EQ(lido.Evento.Count(), 1u);
  }
  // A processed payment-link event restores the payment's attributes.
  TEventoNFCom ev;
  TInfEvento& e = evento(ev, TZAZiTipoEvento::teVinculoPgto);
  e.detEvento.pgto = {"17", "12345678000195", "00360305", 3, "TX-9"};
  ev.GerarXml();
  // Cuts off whatever precedes the event element, so that it can sit inside the wrapper. The local
  // name hides the evento() helper from here to the end of the test, so further events must be
  // created above.
  std::string evento = ev.XmlEnvio.substr(ev.XmlEnvio.find("<eventoNFCom"));
  // The wrapper declares the namespace and the answer inherits it, which is why the answer's own
  // declaration is removed. The sample answer still says tpEvento 110111.
  std::string proc = "<procEventoNFCom xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\">" + evento +
                     com(com(kRetEvento, "CHAVE", e.chNFCom), " xmlns=\"http://www.portalfiscal.inf.br/nfcom\"", "") +
                     "</procEventoNFCom>";
  TEventoNFCom lido;
  ASSERT_TRUE(lido.LerXMLFromString(proc));
  const TInfEventoCollectionItem& i = lido.Evento.Items(0);
  EXPECT_EQ(i.InfEvento.detEvento.pgto.nPag, 3);
  EXPECT_EQ(i.InfEvento.detEvento.pgto.idTransacao, "TX-9");
  // The type comes from the request part: the answer's 110111, a cancellation, must not replace
  // it.
  EXPECT_EQ(i.InfEvento.tpEvento, TZAZiTipoEvento::teVinculoPgto);
  // The protocol of the registration is kept apart from detEvento.nProt, the number evento() puts
  // in the request, 3352500000012345.
  EXPECT_EQ(i.RetInfEvento.nProt, "3352500000098765");
  EXPECT_EQ(i.InfEvento.DescEvento(), "Vinculacao do Pagamento");
  // From a file: a device is never held, and no event comes of it.
  EXPECT_FALSE(lido.LerXML("/dev/zero"));
  EXPECT_EQ(lido.Evento.Count(), 1u);
}

// The answer readers over answers written by hand from the answer schemas (validated
// first); a truncated answer gives false.
TEST(NFComEventos, AnswerReaders) {
  std::string ret = com(kRetEvento, "CHAVE", chaveValida(123));
  // Checking the sample against the schema first means that a later failure points at the reader
  // and not at a badly written sample.
  pd::SchemaCheck s = schema("retEventoNFCom_v1.00.xsd")->validate(ret);
  ASSERT_TRUE(s.valid) << s.message;
  TRetEventoNFCom r;
  r.XmlRetorno = ret;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(r.cStat, 135);
  EXPECT_EQ(r.retInfEvento.cStat, 135);
  EXPECT_EQ(r.retInfEvento.tpEvento, TZAZiTipoEvento::teCancelamento);
  // The text says 09:30:05-03:00; the reader keeps the local clock time and does not shift it to
  // UTC.
  EXPECT_EQ(r.retInfEvento.dhRegEvento, DateTime::fromCivil(2025, 3, 2, 9, 30, 5));
  EXPECT_NE(r.retInfEvento.XML.find("<infEvento"), std::string::npos);
  EXPECT_EQ(r.versao, "");  // the answer's infEvento carries no versao
  TRetEventoNFCom cortado;
  cortado.XmlRetorno = ret.substr(0, ret.size() / 2);
  EXPECT_FALSE(cortado.LerXml());
  EXPECT_NE(cortado.erro.find("linha "), std::string::npos) << "the place named: " << cortado.erro;
  // A status that is no number is not read as 0: the answer does not read, naming the element.
  TRetEventoNFCom danificado;
  danificado.XmlRetorno = com(ret, "<cStat>135</cStat>", "<cStat>13S</cStat>");
  EXPECT_FALSE(danificado.LerXml());
  EXPECT_NE(danificado.erro.find("cStat"), std::string::npos) << danificado.erro;
  // The status given twice, or two registrations in one answer: not read, naming the element.
  auto uma = [](std::string t, const std::string& de, const std::string& para) {
    return t.replace(t.find(de), de.size(), para);
  };
  const std::string registro =
      ret.substr(ret.find("<infEvento"), ret.find("</retEventoNFCom>") - ret.find("<infEvento"));
  for (const auto& [dobrado, elemento] :
       {std::pair<std::string, std::string>{uma(ret, "<cStat>135</cStat>", "<cStat>135</cStat><cStat>573</cStat>"),
                                            "cStat"},
        {uma(ret, "</retEventoNFCom>", registro + "</retEventoNFCom>"), "infEvento"}}) {
    TRetEventoNFCom d;
    d.XmlRetorno = dobrado;
    EXPECT_FALSE(d.LerXml()) << elemento;
    EXPECT_NE(d.erro.find(elemento), std::string::npos) << d.erro;
  }

  std::string prot =
      "<protNFCom versao=\"1.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS2025</verAplic><chNFCom>" + chaveValida(123) +
      "</chNFCom><dhRecbto>2025-03-01T10:00:05-03:00</dhRecbto><nProt>3352500000012345</nProt><digVal>"
      "ZGlnZXN0ZGlnZXN0ZGlnZXN0ZGk=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NFCom</xMotivo></infProt>"
      "</protNFCom>";
  // A request and its answer as one processed event, used twice: attached to the query answers
  // below and, alone, as the content of proc.xml.
  std::string procEv = "<procEventoNFCom xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><eventoNFCom versao=\"1.00\"><infEvento Id=\"ID110111" +
                       chaveValida(123) + "001\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFCom>" +
                       chaveValida(123) +
                       "</chNFCom><dhEvento>2025-03-02T09:30:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>"
                       "1</nSeqEvento><detEvento versaoEvento=\"1.00\"><evCancNFCom><descEvento>Cancelamento</descEvento>"
                       "<nProt>3352500000012345</nProt><xJust>Cancelamento por erro de digitacao</xJust></evCancNFCom>"
                       "</detEvento></infEvento></eventoNFCom>" +
                       com(com(kRetEvento, "CHAVE", chaveValida(123)), " xmlns=\"http://www.portalfiscal.inf.br/nfcom\"",
                           "") +
                       "</procEventoNFCom>";
  // An empty protocolo leaves the protocol element out. The processed event is a full
  // procEventoNFCom inside an element of the same name, and the reader must count the pair as one
  // event.
  auto resposta = [&](const std::string& cStat, const std::string& protocolo) {
    return "<retConsSitNFCom xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><tpAmb>2</tpAmb>"
           "<verAplic>SVRS2025</verAplic><cStat>" +
           cStat + "</cStat><xMotivo>Consulta</xMotivo><cUF>35</cUF>" + protocolo + "<procEventoNFCom versao=\"1.00\">" +
           procEv + "</procEventoNFCom></retConsSitNFCom>";
  };
  std::string autorizada = resposta("100", prot);
  pd::SchemaCheck sc = schema("retConsSitNFCom_v1.00.xsd")->validate(autorizada);
  ASSERT_TRUE(sc.valid) << sc.message;
  TRetConsSitNFCom c;
  c.XmlRetorno = autorizada;
  ASSERT_TRUE(c.LerXml());
  EXPECT_EQ(c.cStat, 100);
  EXPECT_EQ(c.cUF, 35);
  EXPECT_EQ(c.protNFCom.nProt, "3352500000012345");
  EXPECT_EQ(c.protNFCom.chDFe, chaveValida(123));
  EXPECT_NE(c.XMLprotNFCom.find("<infProt>"), std::string::npos);
  ASSERT_EQ(c.procEventoNFCom.Count(), 1u);
  const TRetEventoNFCom& pe = c.procEventoNFCom.Items(0).RetEventoNFCom;
  EXPECT_EQ(pe.infEvento.detEvento.xJust, "Cancelamento por erro de digitacao");
  EXPECT_EQ(pe.retInfEvento.cStat, 135);

  // cStat 217: the protocol stays empty, the events are read all the same.
  std::string nenhuma = resposta("217", "");
  ASSERT_TRUE(schema("retConsSitNFCom_v1.00.xsd")->validate(nenhuma).valid);
  TRetConsSitNFCom n;
  n.XmlRetorno = nenhuma;
  ASSERT_TRUE(n.LerXml());
  EXPECT_EQ(n.protNFCom.nProt, "");
  EXPECT_EQ(n.procEventoNFCom.Count(), 1u);
  TRetConsSitNFCom cortada;
  cortada.XmlRetorno = autorizada.substr(0, 200);
  EXPECT_FALSE(cortada.LerXml());
  EXPECT_NE(cortada.erro.find("linha "), std::string::npos) << "the place named: " << cortada.erro;
  // The situation, the protocol or its number said twice, or an attached event that
  // does not read: the answer is refused naming it, never read with a first copy or a
  // half-read cancellation.
  for (const auto& [dobrada, elemento] : std::initializer_list<std::pair<std::string, std::string>>{
           {uma(autorizada, "<cStat>100</cStat><xMotivo>", "<cStat>100</cStat><cStat>217</cStat><xMotivo>"), "cStat"},
           {uma(autorizada, "</protNFCom>", "</protNFCom>" + prot), "protNFCom"},
           {uma(autorizada, "<nProt>3352500000012345</nProt><digVal>", "<nProt>1</nProt><nProt>3352500000012345</nProt><digVal>"),
            "nProt"},
           {uma(autorizada, "<cStat>135</cStat>", "<cStat>13S</cStat>"), "procEventoNFCom 1"}}) {
    TRetConsSitNFCom d;
    d.XmlRetorno = dobrada;
    EXPECT_FALSE(d.LerXml()) << elemento;
    EXPECT_NE(d.erro.find(elemento), std::string::npos) << d.erro;
  }

  // A processed event from a file: read when it fits the limit of outside XML, refused
  // unread when larger, so a huge file is never loaded into memory.
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("nfcom_evento_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path f = dir / "proc.xml";
  std::ofstream(f, std::ios::binary) << procEv;
  TEventoNFCom lido;
  EXPECT_TRUE(lido.LerXML(f));
  ASSERT_EQ(lido.Evento.Count(), 1u);
  EXPECT_EQ(lido.Evento.Items(0).RetInfEvento.cStat, 135);
  // Grows the file to 17 MiB, 17825792 bytes, by appending zeros; the event at its start is
  // unchanged.
  fs::resize_file(f, 17u * 1024u * 1024u);
  EXPECT_FALSE(lido.LerXML(f));
  EXPECT_EQ(lido.Evento.Count(), 1u);
  fs::remove_all(dir);
}

// The query is byte-exact and validates; its file name.
TEST(NFComEventos, SituationQuery) {
  TConsSitNFCom q;
  // Only the environment and the key are set; xServ and versao are supplied by the writer.
  q.tpAmb = TZAZiTipoAmbiente::taHomologacao;
  q.chNFCom = chaveValida(123);
  std::string xml = q.GerarXML();
  EXPECT_EQ(xml, "<consSitNFCom xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><tpAmb>2</tpAmb>"
                 "<xServ>CONSULTAR</xServ><chNFCom>" +
                     chaveValida(123) + "</chNFCom></consSitNFCom>");
  pd::SchemaCheck s = schema("consSitNFCom_v1.00.xsd")->validate(xml);
  EXPECT_TRUE(s.valid) << s.message;
  EXPECT_EQ(q.ObterNomeArquivo(), chaveValida(123) + "-ped-sit.xml");
}

// Events from INI text (never taken as a file name) and from a file; reading stops at
// the first missing section.
TEST(NFComEventos, EventsFromIni) {
  // EVENTO002 is missing, so EVENTO003 is not reached and one event results. Within EVENTO001 the
  // payment keys stand beside the event's own, and type 110300 selects the payment link.
  const std::string ini = "[EVENTO]\nidLote=7\n[EVENTO001]\nchNFCom=" + chaveValida(123) +
                          "\ncOrgao=35\nCNPJ=12345678000195\ndhEvento=02/03/2025 09:30:00\ntpEvento=110300\n"
                          "nSeqEvento=2\nnProt=3352500000012345\nnPag=4\nidTransacao=TX\ntpMeioPgto=17\n"
                          "CNPJReceb=12345678000195\nCNPJBasePSP=00360305\n[EVENTO003]\nchNFCom=" +
                          chaveValida(124) + "\n";
  TEventoNFCom ev;
  ASSERT_TRUE(ev.LerFromIni(ini));
  EXPECT_EQ(ev.idLote, 7);
  ASSERT_EQ(ev.Evento.Count(), 1u);
  const TInfEvento& e = ev.Evento.Items(0).InfEvento;
  EXPECT_EQ(e.tpEvento, TZAZiTipoEvento::teVinculoPgto);
  EXPECT_EQ(e.dhEvento, DateTime::fromCivil(2025, 3, 2, 9, 30, 0));
  EXPECT_EQ(e.nSeqEvento, 2);
  EXPECT_EQ(e.detEvento.pgto.nPag, 4);
  EXPECT_EQ(e.detEvento.pgto.CNPJBasePSP, "00360305");

  // A damaged section is refused whole, naming its place; the events read before stay.
  struct Dano {
    std::string secao, lugar;
  };
  // A date that does not exist, a word for a number, a digit followed by a letter, and a damaged
  // batch number. In the second case EVENTO001 is readable, yet it must not be added either,
  // because EVENTO002 fails.
  for (const Dano& d : {Dano{"[EVENTO001]\nchNFCom=" + chaveValida(125) + "\ndhEvento=31/02/2025 10:00\n",
                             "[EVENTO001] dhEvento"},
                        Dano{"[EVENTO001]\nchNFCom=" + chaveValida(125) + "\n[EVENTO002]\nchNFCom=" +
                                 chaveValida(126) + "\nnSeqEvento=dois\n",
                             "[EVENTO002] nSeqEvento"},
                        Dano{"[EVENTO001]\nchNFCom=" + chaveValida(125) + "\ncOrgao=3x\n", "[EVENTO001] cOrgao"},
                        Dano{"[EVENTO]\nidLote=9a\n[EVENTO001]\nchNFCom=" + chaveValida(125) + "\n",
                             "[EVENTO] idLote"}}) {
    SCOPED_TRACE(d.lugar);
    try {
      // rfind from position 0 is a prefix test; [EVENTO001] does not match, as a 0 stands where
      // [EVENTO] has its bracket. The other texts get a valid idLote=9, so finding 7 afterwards
      // shows that not even the good header of a refused text is taken over.
      ev.LerFromIni(d.secao.rfind("[EVENTO]", 0) == 0 ? d.secao : "[EVENTO]\nidLote=9\n" + d.secao);
      ADD_FAILURE() << "accepted";
    } catch (const orvane::dfe::EZAZiException& x) {
      EXPECT_NE(std::string(x.what()).find(d.lugar), std::string::npos) << x.what();
    }
    EXPECT_EQ(ev.idLote, 7);
    ASSERT_EQ(ev.Evento.Count(), 1u);
    EXPECT_EQ(ev.Evento.Items(0).InfEvento.chNFCom, chaveValida(123));
  }

  auto pasta = t::scratchFolder("nfcom-evento-ini");
  EXPECT_THROW(ev.LerFromIni((pasta / "eventos.ini").string()), orvane::dfe::EZAZiException);
  std::ofstream(pasta / "eventos.ini") << ini;
  TEventoNFCom arq;
  ASSERT_TRUE(arq.LerFromIniArquivo(pasta / "eventos.ini"));
  EXPECT_EQ(arq.Evento.Count(), 1u);
  try {
    arq.LerFromIniArquivo(pasta / "falta.ini");
    ADD_FAILURE();
  } catch (const orvane::dfe::EZAZiException& x) {
    EXPECT_EQ(std::string(x.what()), "Arquivo: " + (pasta / "falta.ini").string() + " não encontrado.");
  }
  // A file that is no INI is refused as its text would be, and a device is no file of
  // events; the events read before stay.
  std::ofstream(pasta / "evento.xml") << "<eventoNFCom><infEvento/></eventoNFCom>";
  // The XML file exists but holds no INI text, whereas the device exists and is still reported as
  // not found, so the messages tell the two refusals apart.
  const std::pair<std::filesystem::path, std::string> ruins[] = {
      {pasta / "evento.xml", "String INI informada não é válida."},
      {"/dev/zero", "Arquivo: /dev/zero não encontrado."},
  };
  for (const auto& [arquivo, mensagem] : ruins) {
    try {
      arq.LerFromIniArquivo(arquivo);
      ADD_FAILURE() << arquivo;
    } catch (const orvane::dfe::EZAZiException& x) {
      EXPECT_EQ(std::string(x.what()), mensagem);
    }
    EXPECT_EQ(arq.Evento.Count(), 1u) << arquivo;
  }
}

}  // namespace orvane::testnfcom
