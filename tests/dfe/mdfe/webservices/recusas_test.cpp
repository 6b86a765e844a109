// What the local MDF-e authority refuses as the real service does, each with the
// manual's code: manifests of every mode and events the client wrote and signed,
// broken on purpose and signed again (or sent by another company, or signed by a
// certificate outside the test root), sent outside the client, which checks much of
// this itself; and what the authority holds kept across a restart of its server.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/dfe/mdfe/mdfe_fixture.h"
#include "tests/dfe/mdfe/webservices/mdfe_authority_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"
#include "tests/support/authority_probe.h"

namespace orvane::testmdfe {
namespace {

namespace pr = testkit::probe;
namespace t = orvane::testdfe;

constexpr const char* kWsdlMDFe = "http://www.portalfiscal.inf.br/mdfe/wsdl/";

// One password opens all four identities, the forged ones included, so the forged files have to be
// made with the password of the ordinary test certificates.
pr::Identity identidadeMDFe(const std::filesystem::path& p12) { return {p12, t::testCertificates().password}; }

// Separates who signs a document from who sends it: each test picks one identity for the signature
// and one for the connection. The forged identities serve as signers only; the connection is made
// as emitente or outra.
class MDFeRefusalTest : public MDFeAuthorityTest {
 protected:
  const pr::Identity emitente = identidadeMDFe(t::testCertificates().issuerP12);
  const pr::Identity outra = identidadeMDFe(t::testCertificates().otherP12);
  const pr::Identity autoassinado = identidadeMDFe(t::forgedCertificates().selfSignedP12);
  const pr::Identity estrangeiro = identidadeMDFe(t::forgedCertificates().foreignP12);

  // The manifest numbered `n` of the mode `preencher` fills, as the client writes and signs it.
  // `cMDF` its numeric code (0: one drawn).
  std::string assinado(
      int n, void (*preencher)(TMDFe&) = [](TMDFe& m) { fillRodo(m); }, int cMDF = 0) {
    // The list holds one manifest at a time, so Items(0) is the latest one signed. A test that
    // needs a key later has to copy NumID() before the next call here.
    comp->Manifestos.Clear();
    TManifesto& m = comp->Manifestos.Add();
    preencher(m.MDFe());
    // The number and the code are set after the filler runs, so whatever it put there is
    // overwritten.
    m.MDFe().Ide.nMDF = n;
    m.MDFe().Ide.cMDF = cMDF;
    m.Assinar();
    return m.XMLAssinado();
  }
  // Posts one document and returns the status code of the answer. The namespace is the prefix plus
  // the service name, and the action adds the operation to that: "MDFeEvento" with "x" would end
  // in "MDFeEvento/x". The address is asked of the authority at each call, so a test may replace
  // the authority and go on sending.
  int servico(const std::string& wsdl, const std::string& acao, bool comprimido, const std::string& xml,
              const pr::Identity& tls, const std::string& caminho) {
    const std::string ns = kWsdlMDFe + wsdl;
    pr::Service s{authority->url(caminho),
                  ns + "/" + acao,
                  "<mdfeCabecMsg xmlns=\"" + ns + "\"><cUF>35</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>",
                  "mdfeDadosMsg",
                  ns,
                  comprimido};
    return pr::code(pr::post(s, xml, tls, nettest::pki().caCert));
  }
  // The synchronous reception is the one service here sent with the compressed flag on; events and
  // receipt queries go with it off.
  int enviar(const std::string& xml, const pr::Identity& tls) {
    return servico("MDFeRecepcaoSinc", "mdfeRecepcao", true, xml, tls, "/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx");
  }
  int evento(const std::string& xml, const pr::Identity& tls) {
    return servico("MDFeRecepcaoEvento", "mdfeRecepcaoEvento", false, xml, tls,
                   "/ws/MDFeRecepcaoEvento/MDFeRecepcaoEvento.asmx");
  }
};

// An event of the layout: type, key (and the key its Id names), sequence, environment,
// author and detail.
struct EventoMDFe {
  // Tests initialise this as an aggregate, as in {"110111", chave}, so the order of the first
  // fields matters. The defaults describe a valid homologation event of the issuer; a test changes
  // just the field it wants wrong.
  std::string tp = "110111", chave, chaveDoId, seq = "1", tpAmb = "2", cnpj = "12345678000195", detalhe;
  std::string xml() const {
    // The Id is "ID", the type, the key and the sequence on two digits, so sequence 1 ends in
    // "01". An empty chaveDoId means the Id names the event's own key; filling it makes the two
    // disagree. A sequence that is not a number makes stoi throw.
    const std::string id =
        "ID" + tp + (chaveDoId.empty() ? chave : chaveDoId) + testkit::kit::padded(std::stoi(seq), 2);
    // The text is joined without escaping, because detalhe is itself markup. It has no spaces
    // between elements, which lets tests replace exact fragments such as "<nSeqEvento>1<".
    return "<eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento Id=\"" + id +
           "\"><cOrgao>35</cOrgao><tpAmb>" + tpAmb + "</tpAmb><CNPJ>" + cnpj + "</CNPJ><chMDFe>" + chave +
           "</chMDFe><dhEvento>2026-04-01T10:00:00-03:00</dhEvento><tpEvento>" + tp + "</tpEvento><nSeqEvento>" + seq +
           "</nSeqEvento><detEvento versaoEvento=\"3.00\">" + detalhe + "</detEvento></infEvento></eventoMDFe>";
  }
};

std::string cancelamentoMDFe(const std::string& nProt,
                             const std::string& xJust = "Cancelamento por erro de digitacao") {
  return "<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>" + nProt + "</nProt><xJust>" + xJust +
         "</xJust></evCancMDFe>";
}

// The cases run in order against one authority and the order carries meaning: the broken copies of
// the road manifest go first, then the sound one gets 100, and only then can the repeat get 204
// and the same number under a new key get 539.
TEST_F(MDFeRefusalTest, EachForgedManifestGetsTheManualsCodeAndTheSoundOnesAreAuthorised) {
  const std::string valido = assinado(10);
  // Copied now, since the next three calls to assinado replace the component's manifest.
  const std::string chave = comp->Manifestos.Items(0).NumID();
  const std::string aereo = assinado(11, fillAereo), aquav = assinado(12, fillAquav), ferrov = assinado(13, fillFerrov);
  // Signing again after the change keeps the signature valid, so the code that comes back is about
  // the altered content. The "changed after signing" case skips this step and gets 297.
  auto reassinado = [&](const std::string& xml, const std::string& de, const std::string& para) {
    return pr::signedBy(pr::replaced(xml, de, para), "MDFe", "infMDFe", emitente);
  };
  std::string outroId = chave;
  // Position 40 lies in the numeric code, which fills positions 35 to 42 of the 44-digit key. One
  // digit moves up by one, 9 wrapping to 0, so the key keeps its length and stays numeric but no
  // longer matches the fields.
  outroId[40] = outroId[40] == '9' ? '0' : static_cast<char>(outroId[40] + 1);
  // The last digit moved up by one: a key ending in 7 gets 8, one ending in 9 gets 0.
  const char dv = chave[43] == '9' ? '0' : static_cast<char>(chave[43] + 1);
  struct Caso {
    const char* nome;
    std::function<std::string()> documento;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a road group whose RNTRC is not digits",
       [&] { return reassinado(valido, pr::element(valido, "RNTRC"), "<RNTRC>ABC</RNTRC>"); }, emitente, 215},
      {"an air group whose flight is X",
       [&] { return reassinado(aereo, pr::element(aereo, "nVoo"), "<nVoo>X</nVoo>"); }, emitente, 215},
      {"a waterway group without irin", [&] { return reassinado(aquav, pr::element(aquav, "irin"), ""); }, emitente,
       215},
      {"a rail group without trem", [&] { return reassinado(ferrov, pr::element(ferrov, "trem"), ""); }, emitente, 215},
      {"the group of another mode than ide's",
       [&] { return reassinado(valido, "<modal>1</modal>", "<modal>2</modal>"); }, emitente, 215},
      {"a key that is not the fields", [&] { return reassinado(valido, "MDFe" + chave, "MDFe" + outroId); }, emitente,
       502},
      {"a wrong check digit",
       [&] {
         // Both the Id and cDV receive the wrong digit. Were just one changed, they would
         // contradict each other, and the case would no longer be about the check digit alone.
         return reassinado(pr::replaced(valido, "MDFe" + chave, "MDFe" + chave.substr(0, 43) + dv),
                           "<cDV>" + chave.substr(43) + "</cDV>", std::string("<cDV>") + dv + "</cDV>");
       },
       emitente, 253},
      {"production sent to homologation", [&] { return reassinado(valido, "<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>"); },
       emitente, 252},
      {"signed by another company", [&] { return pr::signedBy(valido, "MDFe", "infMDFe", outra); }, emitente, 213},
      {"sent by another company", [&] { return valido; }, outra, 213},
      {"signed by a certificate that signed itself",
       [&] { return pr::signedBy(valido, "MDFe", "infMDFe", autoassinado); }, emitente, 295},
      {"signed by a certificate of another CA", [&] { return pr::signedBy(valido, "MDFe", "infMDFe", estrangeiro); },
       emitente, 293},
      {"changed after signing", [&] { return pr::replaced(valido, "<nMDF>10</nMDF>", "<nMDF>11</nMDF>"); }, emitente,
       297},
      {"the sound road manifest", [&] { return valido; }, emitente, 100},
      {"the sound air manifest", [&] { return aereo; }, emitente, 100},
      {"the sound waterway manifest", [&] { return aquav; }, emitente, 100},
      {"the sound rail manifest", [&] { return ferrov; }, emitente, 100},
      {"the same again", [&] { return valido; }, emitente, 204},
      {"its number under another numeric code", [&] { return assinado(10); }, emitente, 539},
  };
  // The documents are functions so that each is built when its turn comes. EXPECT_EQ lets the
  // remaining cases run after a mismatch and prints the name of the one that failed.
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento(), k.tls), k.cStat) << k.nome;
  // The road manifest was sent many times, broken or repeated, yet its key must have been
  // authorised once.
  EXPECT_EQ(authority->authorisations(chave), 1);
  EXPECT_EQ(authority->authorisations(outroId), 0);
}

// The business rules past schema, signature and key: the emitter type against
// the documents carried and the route, the issuer's municipality against its
// state, the transporter type of one's own cargo, the numeric code's format.
TEST_F(MDFeRefusalTest, EachManifestBreakingABusinessRuleGetsItsCodeAndNoneIsAuthorised) {
  const std::string valido = assinado(30);
  // The whole element is taken from the signed text, so it can be swapped for the NF-e below by
  // exact match.
  const std::string cte = pr::element(valido, "infCTe");
  const std::string nfe = "<infNFe><chNFe>" + std::string(44, '3') + "</chNFe></infNFe>";
  // Takes several replacements and applies them in order before a single signature, since some
  // rules are reached only when another is already satisfied. Tags edited here come from the
  // signed manifest's own text.
  auto reassinado = [&](std::string xml, const std::vector<std::pair<std::string, std::string>>& trocas) {
    for (const auto& [de, para] : trocas) xml = pr::replaced(xml, de, para);
    return pr::signedBy(xml, "MDFe", "infMDFe", emitente);
  };
  const std::string tpEmit = "<tpEmit>1</tpEmit>";
  struct Caso {
    const char* nome;
    std::function<std::string()> documento;
    int cStat;
  } casos[] = {
      {"a globalised CT-e's transporter carrying a CT-e",
       [&] { return reassinado(valido, {{tpEmit, "<tpEmit>3</tpEmit>"}}); }, 540},
      {"a globalised CT-e's transporter between states",
       [&] { return reassinado(valido, {{tpEmit, "<tpEmit>3</tpEmit>"}, {cte, nfe}}); }, 541},
      {"a transport provider carrying an NF-e", [&] { return reassinado(valido, {{cte, nfe}}); }, 638},
      {"one's own cargo carrying a CT-e", [&] { return reassinado(valido, {{tpEmit, "<tpEmit>2</tpEmit>"}}); }, 639},
      {"an issuer's municipality of another state",
       [&] { return reassinado(valido, {{"<cMun>3550308</cMun>", "<cMun>3304557</cMun>"}}); }, 226},
      {"one's own cargo with a transporter type and the truck one's own",
       [&] {
         // Three changes isolate this rule. Type 2 makes it one's own cargo, the NF-e avoids the
         // 639 that a CT-e would get, and removing prop leaves the truck without a separate owner
         // while the transporter type remains.
         return reassinado(valido, {{tpEmit, "<tpEmit>2</tpEmit>"}, {cte, nfe}, {pr::element(valido, "prop"), ""}});
       },
       458},
      {"the numeric code the number", [&] { return assinado(31, [](TMDFe& m) { fillRodo(m); }, 31); }, 897},
      {"a numeric code of rising digits", [&] { return assinado(32, [](TMDFe& m) { fillRodo(m); }, 34567890); }, 897},
      {"a numeric code of equal digits", [&] { return assinado(33, [](TMDFe& m) { fillRodo(m); }, 77777777); }, 897},
      {"the sound manifest", [&] { return valido; }, 100},
  };
  // The sound manifest comes last on purpose. It shares its key and truck with the altered copies,
  // so had one of them been authorised, it would be refused here instead of getting 100.
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento(), emitente), k.cStat) << k.nome;
}

// One open manifest a truck, emitter type and unloading state: a second one is
// refused while the first is neither closed nor cancelled; another truck goes.
TEST_F(MDFeRefusalTest, ASecondOpenManifestOfTheSameTruckIsRefusedUntilTheFirstIsDone) {
  ASSERT_EQ(enviar(assinado(40), emitente), 100);
  // Needed later for the cancellation, and lost from the component as soon as manifest 41 is
  // signed.
  const std::string primeira = comp->Manifestos.Items(0).NumID();
  EXPECT_EQ(enviar(assinado(41), emitente), 611);
  // An empty protocol shows that the refused manifest was not kept.
  EXPECT_EQ(authority->protocolOf(comp->Manifestos.Items(0).NumID()), "");
  // Same issuer and same filler, with the plate as the one deliberate difference, so the 100 shows
  // that the refusal above depended on the truck.
  EXPECT_EQ(enviar(assinado(42, [](TMDFe& m) {
              fillRodo(m);
              m.rodo.veicTracao.placa = "XYZ9K88";
            }),
                   emitente),
            100);
  EventoMDFe cancelamento{"110111", primeira};
  cancelamento.detalhe = cancelamentoMDFe(authority->protocolOf(primeira));
  ASSERT_EQ(evento(pr::signedBy(cancelamento.xml(), "eventoMDFe", "infEvento", emitente), emitente), 135);
  // Manifest 43 has the same truck as 40 and 41; it passes because the cancellation, not a new
  // plate, freed it.
  EXPECT_EQ(enviar(assinado(43), emitente), 100);
}

// A manifest is authorised first so that events have something to refer to. The broken events all
// go before the sound cancellation, which is accepted once; the repeat after it then gets 631.
TEST_F(MDFeRefusalTest, EachForgedEventGetsTheManualsCodeAgainstWhatTheAuthorityHolds) {
  ASSERT_EQ(enviar(assinado(20), emitente), 100);
  const std::string chave = comp->Manifestos.Items(0).NumID();
  const std::string nProt = authority->protocolOf(chave);
  auto assinar = [&](const EventoMDFe& e, const pr::Identity& quem) {
    return pr::signedBy(e.xml(), "eventoMDFe", "infEvento", quem);
  };
  EventoMDFe bom{"110111", chave};
  bom.detalhe = cancelamentoMDFe(nProt);
  // Works on a copy, so bom stays sound for the cases that follow. The result is signed by the
  // issuer, which leaves the edited field as the reason for refusal.
  auto com = [&](std::function<void(EventoMDFe&)> mudar) {
    EventoMDFe e = bom;
    mudar(e);
    return assinar(e, emitente);
  };
  struct Caso {
    const char* nome;
    std::function<std::string()> evento;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a justification of three letters",
       [&] { return com([&](EventoMDFe& e) { e.detalhe = cancelamentoMDFe(nProt, "abc"); }); }, emitente, 630},
      {"the detail of another type",
       [&] {
         // The event still says type 110111, a cancellation, while its detail is that of a driver
         // inclusion.
         return com([](EventoMDFe& e) {
           e.detalhe = "<evIncCondutorMDFe><descEvento>Inclusao Condutor</descEvento></evIncCondutorMDFe>";
         });
       },
       emitente, 630},
      {"an Id naming another key", [&] { return com([&](EventoMDFe& e) { e.chaveDoId = pr::otherNumber(chave); }); },
       emitente, 628},
      {"a key the authority never authorised",
       [&] { return com([&](EventoMDFe& e) { e.chave = pr::otherNumber(chave); }); }, emitente, 217},
      {"a protocol it never issued",
       [&] { return com([](EventoMDFe& e) { e.detalhe = cancelamentoMDFe("943260000099999"); }); }, emitente, 222},
      {"production sent to homologation", [&] { return com([](EventoMDFe& e) { e.tpAmb = "1"; }); }, emitente, 252},
      {"signed by another company", [&] { return assinar(bom, outra); }, emitente, 213},
      {"another company cancelling the issuer's manifest",
       [&] {
         // The CNPJ, the signature and the connection all belong to the other company, so they
         // agree with one another. What is wrong is that the manifest is not its own: hence 632,
         // where signing the issuer's event with that certificate gives 213.
         EventoMDFe e = bom;
         e.cnpj = "11222333000181";
         return assinar(e, outra);
       },
       outra, 632},
      {"signed by a certificate that signed itself", [&] { return assinar(bom, autoassinado); }, emitente, 295},
      {"signed by a certificate of another CA", [&] { return assinar(bom, estrangeiro); }, emitente, 293},
      {"changed after signing",
       [&] { return pr::replaced(assinar(bom, emitente), "<nSeqEvento>1<", "<nSeqEvento>2<"); }, emitente, 297},
      {"the sound cancellation", [&] { return assinar(bom, emitente); }, emitente, 135},
      {"its sequence again", [&] { return assinar(bom, emitente); }, emitente, 631},
  };
  for (const Caso& k : casos) EXPECT_EQ(evento(k.evento(), k.tls), k.cStat) << k.nome;
  // Events are listed as type/sequence. One entry means that neither the refused events nor the
  // repeated one was recorded.
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"110111/1"});
}

// Dates and codes are taken as text and written as given, so a test can pass a closing that breaks
// a rule.
std::string encerramentoMDFe(const std::string& nProt, const std::string& dtEnc, const std::string& cUF,
                             const std::string& cMun) {
  return "<evEncMDFe><descEvento>Encerramento</descEvento><nProt>" + nProt + "</nProt><dtEnc>" + dtEnc +
         "</dtEnc><cUF>" + cUF + "</cUF><cMun>" + cMun + "</cMun></evEncMDFe>";
}

// The closing is judged by its date (not before the day the manifest was issued, not
// after today) and its place (a municipality of its state).
TEST_F(MDFeRefusalTest, AClosingIsJudgedByItsDateAndItsMunicipality) {
  ASSERT_EQ(enviar(assinado(50), emitente), 100);
  const std::string chave = comp->Manifestos.Items(0).NumID();
  const std::string nProt = authority->protocolOf(chave);
  // Each attempt uses the default sequence 1 and the right protocol. The final 135 therefore also
  // shows that a refused closing does not use up the sequence.
  auto encerrar = [&](const std::string& dtEnc, const std::string& cUF, const std::string& cMun) {
    EventoMDFe e{"110112", chave};
    e.detalhe = encerramentoMDFe(nProt, dtEnc, cUF, cMun);
    return evento(pr::signedBy(e.xml(), "eventoMDFe", "infEvento", emitente), emitente);
  };
  // The manifest of the fixture is issued on 05/03/2026.
  const struct {
    const char* nome;
    std::string dtEnc, cUF, cMun;
    int cStat;
  } casos[] = {
      {"closed the day before it was issued", "2026-03-04", "35", "3550308", 939},
      {"closed in a year to come", "2099-01-01", "35", "3550308", 939},
      {"closed in a municipality of another state", "2026-03-06", "35", "3304557", 940},
      {"the sound closing", "2026-03-06", "35", "3550308", 135},
  };
  // Taking the issue date as 5 March 2026, the 4th is too early and the 6th is accepted, provided
  // the authority's today is not before the 6th. In the place case 3304557 begins with 33, not
  // with the 35 given as state.
  for (const auto& k : casos) EXPECT_EQ(encerrar(k.dtEnc, k.cUF, k.cMun), k.cStat) << k.nome;
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"110112/1"});
}

// The receipt query answers only a receipt the authority issued for a batch it judged,
// and only to the company that sent the batch.
TEST_F(MDFeRefusalTest, TheReceiptQueryAnswersOnlyTheReceiptsItIssued) {
  const std::string ns = std::string(kWsdlMDFe) + "MDFeRecepcao";
  // Sends a batch of one manifest and returns its receipt number. It posts by itself instead of
  // through servico, because it needs the answer's text and not just the code. The 103 says the
  // batch was received; the verdict on the manifest comes from the query.
  auto lote = [&](const std::string& manifesto, const pr::Identity& tls) {
    const pr::Service s{authority->url("/ws/MDFeRecepcao/MDFeRecepcao.asmx"), ns + "/mdfeRecepcaoLote",
                        "<mdfeCabecMsg xmlns=\"" + ns + "\"><cUF>35</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>",
                        "mdfeDadosMsg", ns, false};
    // The manifest is cut from "<MDFe" on, because an XML declaration before it would not be
    // allowed inside enviMDFe.
    const std::string resposta = pr::post(
        s,
        "<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>7</idLote>" +
            manifesto.substr(manifesto.find("<MDFe")) + "</enviMDFe>",
        tls, nettest::pki().caCert);
    EXPECT_EQ(pr::code(resposta), 103);
    const std::string nRec = pr::element(resposta, "nRec");
    // Strips the tags: "<nRec>" is 6 characters and "</nRec>" 7, 13 together. A 15-digit receipt
    // makes an element of 28, and 15 characters are kept from position 6.
    return nRec.substr(6, nRec.size() - 13);
  };
  auto consulta = [&](const std::string& nRec, const pr::Identity& tls) {
    return servico("MDFeRetRecepcao", "mdfeRetRecepcao", false,
                   "<consReciMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><nRec>" +
                       nRec + "</nRec></consReciMDFe>",
                   tls, "/ws/MDFeRetRecepcao/MDFeRetRecepcao.asmx");
  };
  const std::string bom = assinado(60);
  const std::string chave = comp->Manifestos.Items(0).NumID();
  const std::string recibo = lote(bom, emitente);
  // The number is changed from 61 to 62 without signing again. The batch is still received, and
  // the broken signature shows up as 297 when its receipt is queried.
  const std::string forjado =
      lote(pr::replaced(assinado(61, [](TMDFe& m) {
                          // Another plate keeps this manifest clear of the rule of one open
                          // manifest per truck, as manifest 60 has the filler's truck.
                          fillRodo(m);
                          m.rodo.veicTracao.placa = "XYZ9K88";
                        }),
                        "<nMDF>61</nMDF>", "<nMDF>62</nMDF>"),
           emitente);
  const struct {
    const char* nome;
    std::string nRec;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a receipt it never issued", "431000000000001", emitente, 106},
      {"its receipt asked by another company", recibo, outra, 223},
      {"the receipt of a manifest changed after signing", forjado, emitente, 297},
      {"the receipt of the sound manifest", recibo, emitente, 100},
  };
  for (const auto& k : casos) EXPECT_EQ(consulta(k.nRec, k.tls), k.cStat) << k.nome;
  // Querying the receipt reads a verdict already given; it does not authorise the manifest again.
  EXPECT_EQ(authority->authorisations(chave), 1);
}

// Restarts the authority twice over the same state folder, once after an authorisation and once
// after a cancellation, and checks each time that old documents are still recognised.
TEST_F(MDFeRefusalTest, WhatTheAuthorityHoldsIsKeptAcrossARestartOfItsServer) {
  const auto& certs = t::testCertificates();
  testkit::AuthorityFiles files;
  files.serverCert = nettest::pki().serverCert;
  files.serverKey = nettest::pki().serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = pastaSchemas();
  // Shared by all three authorities of this test, since files is reused unchanged; the one from
  // SetUp was given no state folder.
  files.stateFolder = folder / "autoridade";
  authority = std::make_unique<testkit::MDFeAuthority>(files);
  const std::string valido = assinado(40);
  const std::string chave = comp->Manifestos.Items(0).NumID();
  ASSERT_EQ(enviar(valido, emitente), 100);
  const std::string nProt = authority->protocolOf(chave);

  // The new authority is constructed before the assignment destroys the old one, so both exist for
  // a moment on the same folder.
  authority = std::make_unique<testkit::MDFeAuthority>(files);
  EXPECT_EQ(authority->protocolOf(chave), nProt);
  EXPECT_EQ(enviar(valido, emitente), 204);
  EventoMDFe e{"110111", chave};
  e.detalhe = cancelamentoMDFe(nProt);
  // The cancellation is accepted on a manifest authorised before the restart, with the protocol
  // given then.
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoMDFe", "infEvento", emitente), emitente), 135);
  authority = std::make_unique<testkit::MDFeAuthority>(files);
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"110111/1"});
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoMDFe", "infEvento", emitente), emitente), 631);
  // Manifest 41 has the truck of manifest 40. It gets 100 only if the cancellation was kept too;
  // otherwise 40 would still count as open and the answer would be 611.
  ASSERT_EQ(enviar(assinado(41), emitente), 100);
  // Protocol numbers must not start over after a restart, or two manifests would share one.
  EXPECT_NE(authority->protocolOf(comp->Manifestos.Items(0).NumID()), nProt);
}

}  // namespace
}  // namespace orvane::testmdfe
