// What the local CT-e authority refuses as the real service does, each with the
// manual's code: CT-e and events the client wrote and signed, broken on purpose and
// signed again (or sent by another company, or signed by a certificate outside the
// test root), sent outside the client, which checks much of this itself; and what the
// authority holds kept across a restart of its server.
#include <gtest/gtest.h>

#include <functional>

#include "tests/dfe/cte/authority_fixture.h"
#include "tests/dfe/cte/cte_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"
#include "tests/support/authority_probe.h"

namespace orvane::testcte {
namespace {

namespace cte = dfe::cte;
namespace pr = testkit::probe;

// Common start of the service namespaces and actions. It is a plain pointer, so it has to be
// wrapped in a std::string before a literal can be appended.
constexpr const char* kWsdlCTe = "http://www.portalfiscal.inf.br/cte/wsdl/";

// Pairs a certificate file with the one password that all the test certificates share, the forged
// ones included.
pr::Identity identidade(const std::filesystem::path& p12) { return {p12, testdfe::testCertificates().password}; }

// Lets the client write and sign, then posts the text straight to the authority through the probe.
// The client's own checks are thus out of the way, and the code that comes back is the authority's
// judgement.
class CteRefusalTest : public CteAuthorityTest {
 protected:
  const pr::Identity emitente = identidade(testdfe::testCertificates().issuerP12);
  const pr::Identity outra = identidade(testdfe::testCertificates().otherP12);
  const pr::Identity autoassinado = identidade(testdfe::forgedCertificates().selfSignedP12);
  const pr::Identity estrangeiro = identidade(testdfe::forgedCertificates().foreignP12);

  // The CT-e numbered `n` as the client writes and signs it.
  std::string assinado(int n, std::int64_t cCT = 0) {
    // Emptying the list makes the new document item 0, where the tests read its key. It also ends
    // the life of the previous one, so keys and XML needed later must be copied out first.
    comp->Conhecimentos.Clear();
    cte::Conhecimento& d = addCTe(n);
    // Zero keeps the numeric code the fixture chose. Another value gives the same number a
    // different key, which is how the 539 case is made.
    if (cCT) d.CTe().ide.cCT = cCT;
    d.Assinar();
    return d.XMLAssinado();
  }
  // The CT-e numbered `n` of that form of emission and state, as the client writes and
  // signs it.
  std::string assinadoComo(int n, dfe::TZAZiTipoEmissao forma, int cUF = 35) {
    comp->Conhecimentos.Clear();
    cte::Conhecimento& d = addCTe(n);
    d.CTe().ide.tpEmis = forma;
    d.CTe().ide.cUF = cUF;
    // Only a contingency form carries the moment and the reason of entering contingency; a normal
    // document is left without them.
    if (forma != dfe::TZAZiTipoEmissao::teNormal) {
      d.CTe().ide.dhCont = d.CTe().ide.dhEmi;
      d.CTe().ide.xJust = "Falha de comunicacao com a SEFAZ de origem";
    }
    // Signing comes last because the signature and the key must be made from the fields as changed
    // above.
    d.Assinar();
    return d.XMLAssinado();
  }
  // The certificate given here is that of the connection. The signature is already inside the XML,
  // so signer and sender can be made to differ. The region becomes the first part of the path, as
  // in "/SVC-RS/CTeRecepcaoSinc".
  int enviar(const std::string& xml, const pr::Identity& tls, const std::string& regiao = "SP") {
    pr::Service s{authority->url("/" + regiao + "/CTeRecepcaoSinc"),
                  std::string(kWsdlCTe) + "CTeRecepcaoSincV4/cteRecepcao",
                  "",
                  "cteDadosMsg",
                  std::string(kWsdlCTe) + "CTeRecepcaoSincV4",
                  true};
    return pr::code(pr::post(s, xml, tls, nettest::pki().caCert));
  }
  // Works like enviar for events, but at the São Paulo address only, since no event case varies
  // the region.
  int evento(const std::string& xml, const pr::Identity& tls) {
    pr::Service s{authority->url("/SP/RecepcaoEvento"),
                  std::string(kWsdlCTe) + "CTeRecepcaoEventoV4/cteRecepcaoEvento",
                  "",
                  "cteDadosMsg",
                  std::string(kWsdlCTe) + "CTeRecepcaoEventoV4",
                  false};
    return pr::code(pr::post(s, xml, tls, nettest::pki().caCert));
  }
};

// An event of the layout: type, key (and the key its Id names), sequence, environment,
// author and detail.
struct Evento {
  // The order of the members matters: the tests write Evento{"110111", chave} and rely on type and
  // key being the first two. Everything not given stays at a value the authority accepts, except
  // the detail, which starts empty.
  std::string tp = "110111", chave, chaveDoId, seq = "1", tpAmb = "2", cnpj = "12345678000195", detalhe;
  std::string xml() const {
    // The Id is built from the type, the key and the sequence padded to three digits, so sequence
    // 1 ends in "001". When chaveDoId is set it replaces the key here but not in chCTe, and that
    // contradiction is what the 628 case needs. The sequence must be numeric, or stoi throws.
    const std::string id =
        "ID" + tp + (chaveDoId.empty() ? chave : chaveDoId) + testkit::kit::padded(std::stoi(seq), 3);
    return "<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento Id=\"" + id +
           "\"><cOrgao>35</cOrgao><tpAmb>" + tpAmb + "</tpAmb><CNPJ>" + cnpj + "</CNPJ><chCTe>" + chave +
           "</chCTe><dhEvento>2024-06-01T10:00:00-03:00</dhEvento><tpEvento>" + tp + "</tpEvento><nSeqEvento>" + seq +
           "</nSeqEvento><detEvento versaoEvento=\"4.00\">" + detalhe + "</detEvento></infEvento></eventoCTe>";
  }
};

// Builds only the detail of a cancellation. Both values go in as they are, without escaping, so
// they must not hold characters that XML reserves.
std::string cancelamento(const std::string& nProt, const std::string& xJust = "Cancelamento por erro de digitacao") {
  return "<evCancCTe><descEvento>Cancelamento</descEvento><nProt>" + nProt + "</nProt><xJust>" + xJust +
         "</xJust></evCancCTe>";
}

// The taker's statement that the service was not rendered as agreed.
const std::string kDesacordo =
    "<evPrestDesacordo><descEvento>Prestacao do Servico em Desacordo</descEvento><indDesacordoOper>1"
    "</indDesacordoOper><xObs>Servico prestado em desacordo com o contratado</xObs></evPrestDesacordo>";

// The cases run in the order of the table and share one authority. All forgeries come first, then
// the sound document, and the last two depend on its having been authorised.
TEST_F(CteRefusalTest, EachForgedDocumentGetsTheManualsCodeAndTheSoundOneIsAuthorised) {
  const std::string valido = assinado(10);
  const std::string chave = comp->Conhecimentos.Items(0).NumID();
  // Changes one piece of the sound document and signs the result again, so the signature holds and
  // the code returned is due to the change itself. The case "changed after signing" avoids this
  // helper on purpose.
  auto reassinado = [&](const std::string& de, const std::string& para) {
    return pr::signedBy(pr::replaced(valido, de, para), "CTe", "infCte", emitente);
  };
  std::string outroId = chave;
  // Moves one digit of the key, with 9 turning to 0 so that it stays a digit. The fields of the
  // document are untouched and no longer give this key.
  outroId[40] = outroId[40] == '9' ? '0' : static_cast<char>(outroId[40] + 1);
  // Any digit other than the right one will do; the next one up is taken, and 0 after 9.
  const char dv = chave[43] == '9' ? '0' : static_cast<char>(chave[43] + 1);
  struct Caso {
    const char* nome;
    // The document is a function so that it is made when its turn comes. The last case calls
    // assinado, which clears the client's list.
    std::function<std::string()> documento;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a road group whose RNTRC is not digits",
       [&] { return reassinado(pr::element(valido, "RNTRC"), "<RNTRC>ABC</RNTRC>"); }, emitente, 225},
      {"no modal group at all", [&] { return reassinado(pr::element(valido, "rodo"), ""); }, emitente, 225},
      {"the group of another mode than ide's", [&] { return reassinado("<modal>01</modal>", "<modal>02</modal>"); },
       emitente, 225},
      {"a key that is not the fields", [&] { return reassinado("CTe" + chave, "CTe" + outroId); }, emitente, 502},
      {"a wrong check digit",
       [&] {
         // The check digit is changed both in the Id and in its own field. If only one were
         // changed, the two would disagree and the case would no longer test the digit alone.
         return pr::signedBy(pr::replaced(pr::replaced(valido, "CTe" + chave, "CTe" + chave.substr(0, 43) + dv),
                                          "<cDV>" + chave.substr(43) + "</cDV>", std::string("<cDV>") + dv + "</cDV>"),
                             "CTe", "infCte", emitente);
       },
       emitente, 253},
      {"production sent to homologation", [&] { return reassinado("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>"); }, emitente,
       252},
      {"signed by another company", [&] { return pr::signedBy(valido, "CTe", "infCte", outra); }, emitente, 213},
      {"sent by another company", [&] { return valido; }, outra, 213},
      {"signed by a certificate that signed itself",
       [&] { return pr::signedBy(valido, "CTe", "infCte", autoassinado); }, emitente, 295},
      {"signed by a certificate of another CA", [&] { return pr::signedBy(valido, "CTe", "infCte", estrangeiro); },
       emitente, 293},
      {"changed after signing", [&] { return pr::replaced(valido, "<nCT>10</nCT>", "<nCT>11</nCT>"); }, emitente, 297},
      {"a sender's CNPJ with wrong check digits",
       [&] { return reassinado("<rem><CNPJ>11222333000181</CNPJ>", "<rem><CNPJ>11222333000182</CNPJ>"); }, emitente,
       941},
      {"a recipient's CNPJ with wrong check digits",
       [&] { return reassinado("<dest><CNPJ>11444777000161</CNPJ>", "<dest><CNPJ>11444777000116</CNPJ>"); },
       emitente, 941},
      {"the sound document", [&] { return valido; }, emitente, 100},
      {"the same again", [&] { return valido; }, emitente, 204},
      {"its number under another numeric code", [&] { return assinado(10, 55667788); }, emitente, 539},
  };
  // Sent strictly in table order. The name of the case is printed with a failure, since every row
  // fails on this same line.
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento(), k.tls), k.cStat) << k.nome;
  // The sound document was sent twice with the right certificate, yet there is a single
  // authorisation, and the forged key has none.
  EXPECT_EQ(authority->authorisations(chave), 1);
  EXPECT_EQ(authority->authorisations(outroId), 0);
}

TEST_F(CteRefusalTest, EachForgedEventGetsTheManualsCodeAgainstWhatTheAuthorityHolds) {
  // Everything below needs a CT-e the authority holds, so the test stops here if this one is not
  // authorised.
  ASSERT_EQ(enviar(assinado(20), emitente), 100);
  const std::string chave = comp->Conhecimentos.Items(0).NumID();
  // The cancellation must quote the protocol really issued, which can only be learned from the
  // authority after the reception.
  const std::string nProt = authority->protocolOf(chave);
  auto assinar = [&](const Evento& e, const pr::Identity& quem) {
    return pr::signedBy(e.xml(), "eventoCTe", "infEvento", quem);
  };
  Evento bom{"110111", chave};
  bom.detalhe = cancelamento(nProt);
  // Turns an event into the taker's disagreement: type, key, author and detail change together.
  // The author is by default the company of `outra`; passing the issuer's CNPJ gives the 942 case.
  auto desacordo = [](Evento& e, const std::string& chaveDe, const std::string& autor = "11222333000181") {
    e.tp = "610110";
    e.chave = chaveDe;
    e.cnpj = autor;
    e.detalhe = kDesacordo;
  };
  // Each case changes its own copy of the sound event, so no forgery leaks into the next one or
  // into `bom`.
  auto com = [&](std::function<void(Evento&)> mudar) {
    Evento e = bom;
    mudar(e);
    return e;
  };
  struct Caso {
    const char* nome;
    // Signing happens inside the function as well, after the change, so each forged event still
    // carries a valid signature unless the case is about the signature.
    std::function<std::string()> evento;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a justification of three letters",
       [&] { return assinar(com([&](Evento& e) { e.detalhe = cancelamento(nProt, "abc"); }), emitente); }, emitente,
       630},
      {"the detail of another type",
       [&] {
         // The event type stays 110111 while the detail is that of a correction letter, so the two
         // contradict each other and the answer is 630.
         return assinar(
             com([](Evento& e) { e.detalhe = "<evCCeCTe><descEvento>Carta de Correcao</descEvento></evCCeCTe>"; }),
             emitente);
       },
       emitente, 630},
      {"an Id naming another key",
       [&] { return assinar(com([&](Evento& e) { e.chaveDoId = pr::otherNumber(chave); }), emitente); }, emitente, 628},
      {"a key the authority never authorised",
       [&] { return assinar(com([&](Evento& e) { e.chave = pr::otherNumber(chave); }), emitente); }, emitente, 217},
      {"a protocol it never issued",
       [&] { return assinar(com([&](Evento& e) { e.detalhe = cancelamento("135260000099999"); }), emitente); },
       emitente, 222},
      {"production sent to homologation", [&] { return assinar(com([](Evento& e) { e.tpAmb = "1"; }), emitente); },
       emitente, 252},
      {"signed by another company", [&] { return assinar(bom, outra); }, emitente, 213},
      {"another company cancelling the issuer's CT-e",
       [&] { return assinar(com([](Evento& e) { e.cnpj = "11222333000181"; }), outra); }, outra, 632},
      {"signed by a certificate that signed itself", [&] { return assinar(bom, autoassinado); }, emitente, 295},
      {"signed by a certificate of another CA", [&] { return assinar(bom, estrangeiro); }, emitente, 293},
      {"changed after signing",
       [&] { return pr::replaced(assinar(bom, emitente), "<nSeqEvento>1<", "<nSeqEvento>2<"); }, emitente, 297},
      // The disagreement is the taker's (here the sender, the company of `outra`), on a
      // CT-e the authority holds.
      {"a disagreement with a CT-e the authority never authorised",
       [&] { return assinar(com([&](Evento& e) { desacordo(e, pr::otherNumber(chave)); }), outra); }, outra, 217},
      {"a disagreement by the issuer, who is not the taker",
       [&] { return assinar(com([&](Evento& e) { desacordo(e, chave, "12345678000195"); }), emitente); }, emitente,
       942},
      {"the taker's disagreement", [&] { return assinar(com([&](Evento& e) { desacordo(e, chave); }), outra); }, outra,
       135},
      {"the sound cancellation", [&] { return assinar(bom, emitente); }, emitente, 135},
      {"its sequence again", [&] { return assinar(bom, emitente); }, emitente, 631},
  };
  // Order counts here too: the cancellation is accepted once with 135, and only then can the same
  // sequence be refused with 631.
  for (const Caso& k : casos) EXPECT_EQ(evento(k.evento(), k.tls), k.cStat) << k.nome;
  // Only the two accepted events are held, in the order they came. Both have sequence 1, which
  // shows that the sequence is counted for each type separately.
  EXPECT_EQ(authority->eventsOf(chave), (std::vector<std::string>{"610110/1", "110111/1"}));
}

// The rules past the kit's: the issue date against the authority's moment, the form of
// emission against the address (a contingency form only at its contingency address,
// which takes no other), the issuer's state against the address, the QR code, the
// amount receivable and the ICMS.
TEST_F(CteRefusalTest, EachDocumentIsJudgedByTheAddressItCameToAndItsQrCodeAndTotals) {
  // Both the text and the key are copies. The cases that call assinadoComo clear the client's list
  // and would otherwise take them away.
  const std::string normal = assinado(60);
  const std::string chave = comp->Conhecimentos.Items(0).NumID();
  // For the two issue dates the month stays May 2024. The key carries year and month, so it still
  // agrees with the changed date and the date alone is judged.
  auto reassinado = [&](const std::string& de, const std::string& para) {
    return pr::signedBy(pr::replaced(normal, de, para), "CTe", "infCte", emitente);
  };
  // The ampersand stands bare because of the CDATA section. The QR cases replace this text without
  // signing again: the signature covers infCte, and the QR code lies outside it, so the answer is
  // 936 and not 297.
  const std::string qr = "chCTe=" + chave + "&tpAmb=2";  // in its CDATA section
  struct Caso {
    const char* nome;
    std::function<std::string()> documento;
    // The address is part of the case, because the same sound document is refused at one address
    // and authorised at another.
    std::string regiao;
    int cStat;
  } casos[] = {
      {"a normal CT-e at the contingency of Rio Grande do Sul", [&] { return normal; }, "SVC-RS", 571},
      {"a normal CT-e at the contingency of São Paulo", [&] { return normal; }, "SVC-SP", 571},
      {"a CT-e of the contingency of Rio Grande do Sul at the state's address",
       [&] { return assinadoComo(61, dfe::TZAZiTipoEmissao::teSVCRS); }, "SP", 570},
      {"a CT-e of the contingency of São Paulo at the other contingency",
       [&] { return assinadoComo(62, dfe::TZAZiTipoEmissao::teSVCSP); }, "SVC-RS", 571},
      {"a CT-e of São Paulo at the contingency that does not serve it",
       [&] { return assinadoComo(63, dfe::TZAZiTipoEmissao::teSVCSP); }, "SVC-SP", 226},
      {"a CT-e of Rio de Janeiro at São Paulo's address",
       [&] { return assinadoComo(64, dfe::TZAZiTipoEmissao::teNormal, 33); }, "SP", 226},
      {"a QR code of another key",
       [&] { return pr::replaced(normal, "chCTe=" + chave, "chCTe=" + pr::otherNumber(chave)); }, "SP", 936},
      {"a QR code of another environment",
       [&] { return pr::replaced(normal, qr, "chCTe=" + chave + "&tpAmb=1"); }, "SP", 936},
      {"a QR code signed for a normal CT-e", [&] { return pr::replaced(normal, qr, qr + "&sign=YWJj"); }, "SP",
       936},
      {"no QR code", [&] { return pr::replaced(normal, pr::element(normal, "infCTeSupl"), ""); }, "SP", 936},
      {"issued ten minutes after the authority's moment",
       [&] { return reassinado("<dhEmi>2024-05-31T14:05:00-03:00<", "<dhEmi>2024-05-31T14:20:00-03:00<"); }, "SP",
       212},
      {"issued thirty days and some hours before it",
       [&] { return reassinado("<dhEmi>2024-05-31T14:05:00-03:00<", "<dhEmi>2024-05-01T10:00:00-03:00<"); }, "SP",
       228},
      {"more receivable than the service's total",
       [&] { return reassinado("<vRec>1500.00</vRec>", "<vRec>1600.00</vRec>"); }, "SP", 937},
      {"an ICMS that is not its base times its rate",
       [&] { return reassinado("<vICMS>180.00</vICMS>", "<vICMS>170.00</vICMS>"); }, "SP", 938},
      {"a CT-e of the contingency of Rio Grande do Sul at it",
       [&] { return assinadoComo(65, dfe::TZAZiTipoEmissao::teSVCRS); }, "SVC-RS", 100},
      {"the sound document", [&] { return normal; }, "SP", 100},
  };
  // The documents made by assinadoComo have numbers of their own, 61 to 65, so none of them can be
  // answered as a duplicate.
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento(), emitente, k.regiao), k.cStat) << k.nome;
  // The two refusals at the contingency addresses left no trace: the same text was authorised
  // once, at the state's address.
  EXPECT_EQ(authority->authorisations(chave), 1);
  EXPECT_EQ(authority->authorisations(pr::otherNumber(chave)), 0);
}

// A voiding request of layout 3.00 as the manual lays it out, written here so that each
// field can be forged.
struct Inutilizacao {
  // The fields hold bare values except xServ, which holds its whole element so that clearing it
  // removes the element and not only its text. ini and fin have no default and must be numeric,
  // because the Id is computed from them.
  std::string tpAmb = "2", cUF = "35", ano = "24", cnpj = "12345678000195", mod = "57", serie = "1", ini, fin,
              xServ = "<xServ>INUTILIZAR</xServ>", xJust = "Numeracao pulada por falha do sistema", id;
  std::string xml() const {
    namespace k = testkit::kit;
    // An empty id means it is derived from the current fields. For 80 to 90 that is "ID", 35, the
    // CNPJ, 57, 001, 000000080 and 000000090. The year is not part of it.
    const std::string i = !id.empty() ? id
                                      : "ID" + cUF + cnpj + mod + k::padded(std::stoi(serie), 3) +
                                            k::padded(std::stoll(ini), 9) + k::padded(std::stoll(fin), 9);
    return "<inutCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><infInut Id=\"" + i + "\"><tpAmb>" +
           tpAmb + "</tpAmb>" + xServ + "<cUF>" + cUF + "</cUF><ano>" + ano + "</ano><CNPJ>" + cnpj + "</CNPJ><mod>" +
           mod + "</mod><serie>" + serie + "</serie><nCTIni>" + ini + "</nCTIni><nCTFin>" + fin +
           "</nCTFin><xJust>" + xJust + "</xJust></infInut></inutCTe>";
  }
};

// Voiding is judged by the request's structure, its signer, environment, state, issuer,
// Id, year and range, and by the numbers already used: an authorised CT-e's, a range
// voided, the same range again.
TEST_F(CteRefusalTest, EachForgedVoidingGetsTheManualsCodeAgainstTheNumbersUsed) {
  // Number 70 becomes a used number, which the range 65 to 75 later runs into.
  ASSERT_EQ(enviar(assinado(70), emitente), 100);
  pr::Service s{authority->url("/SP/CTeInutilizacao"),
                std::string(kWsdlCTe) + "CteInutilizacao/cteInutilizacaoCT",
                "",
                "cteDadosMsg",
                std::string(kWsdlCTe) + "CteInutilizacao",
                false};
  auto pedir = [&](const std::string& xml, const pr::Identity& tls) {
    return pr::code(pr::post(s, xml, tls, nettest::pki().caCert));
  };
  // Applies the change before the XML is written, so a forged state, model, CNPJ or series also
  // goes into the derived Id and does not bring a second error with it.
  auto faixa = [](const char* ini, const char* fin, std::function<void(Inutilizacao&)> mudar = {}) {
    Inutilizacao i;
    i.ini = ini;
    i.fin = fin;
    // The parameter may be left out, and calling an empty std::function throws.
    if (mudar) mudar(i);
    return i.xml();
  };
  // Signing is a separate step from building, so that a case can choose another signer or alter
  // the text afterwards.
  auto assinada = [&](const std::string& xml, const pr::Identity& quem) {
    return pr::signedBy(xml, "inutCTe", "infInut", quem);
  };
  struct Caso {
    const char* nome;
    std::function<std::string()> pedido;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"no xServ", [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.xServ.clear(); }), emitente); },
       emitente, 215},
      {"a justification of ten letters",
       [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.xJust = "Falha hoje"; }), emitente); },
       emitente, 215},
      {"a model of NF-e", [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.mod = "55"; }), emitente); },
       emitente, 215},
      {"signed by a certificate that signed itself", [&] { return assinada(faixa("80", "90"), autoassinado); },
       emitente, 295},
      {"changed after signing",
       [&] { return pr::replaced(assinada(faixa("80", "90"), emitente), "<nCTFin>90<", "<nCTFin>91<"); }, emitente,
       297},
      {"production sent to homologation",
       [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.tpAmb = "1"; }), emitente); }, emitente, 252},
      {"another state at São Paulo's address",
       [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.cUF = "33"; }), emitente); }, emitente, 226},
      {"signed by another company", [&] { return assinada(faixa("80", "90"), outra); }, emitente, 213},
      {"sent by another company", [&] { return assinada(faixa("80", "90"), emitente); }, outra, 213},
      {"another company's numbers",
       [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.cnpj = "11222333000181"; }), emitente); },
       emitente, 213},
      {"an Id of another range",
       [&] {
         // This Id ends its range at 99 while the fields say 90. All its other parts match, so the
         // range is the only contradiction.
         return assinada(faixa("80", "90", [](Inutilizacao& i) { i.id = "ID351234567800019557001000000080000000099"; }),
                         emitente);
       },
       emitente, 227},
      {"a year to come", [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.ano = "99"; }), emitente); },
       emitente, 453},
      {"a range from its end to its start", [&] { return assinada(faixa("90", "80"), emitente); }, emitente, 224},
      {"a range over an authorised CT-e", [&] { return assinada(faixa("65", "75"), emitente); }, emitente, 241},
      {"the sound voiding", [&] { return assinada(faixa("80", "90"), emitente); }, emitente, 102},
      {"the same range again", [&] { return assinada(faixa("80", "90"), emitente); }, emitente, 682},
      {"a range over the voided one", [&] { return assinada(faixa("85", "95"), emitente); }, emitente, 256},
      {"a range inside the voided one", [&] { return assinada(faixa("82", "84"), emitente); }, emitente, 256},
      {"the same numbers in another series",
       [&] { return assinada(faixa("80", "90", [](Inutilizacao& i) { i.serie = "2"; }), emitente); }, emitente, 102},
  };
  // The refused requests must leave the range 80 to 90 free, or the sound voiding could not get
  // 102. After it the same range gives 682 and an overlapping one 256. Series 2 accepts the same
  // numbers, as they are counted for each series.
  for (const Caso& k : casos) EXPECT_EQ(pedir(k.pedido(), k.tls), k.cStat) << k.nome;
}

TEST_F(CteRefusalTest, ABatchOfLayout300IsCheckedByItsContentNotOnlyItsElementNames) {
  comp->Conhecimentos.Clear();
  addCTe(30, 3.00).Assinar();
  const std::string doc = comp->Conhecimentos.Items(0).XMLAssinado();
  // Drops whatever stands before the CTe element, since the document is going to be placed inside
  // another one.
  const std::string corpo = doc.substr(doc.find("<CTe "));
  // Cuts at the CTe element again, so it takes either a bare element or a text with something
  // before it. The text must contain "<CTe ", because substr throws when find fails.
  auto lote = [](const std::string& cte) {
    return "<enviCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\"><idLote>1</idLote>" +
           cte.substr(cte.find("<CTe ")) + "</enviCTe>";
  };
  pr::Service s{authority->url("/SP/CTeRecepcao"),
                std::string(kWsdlCTe) + "CteRecepcao/cteRecepcaoLote",
                "",
                "cteDadosMsg",
                std::string(kWsdlCTe) + "CteRecepcao",
                false};
  // A CFOP of letters in an otherwise well-formed document refuses the batch; the sound
  // one is received.
  EXPECT_EQ(pr::code(pr::post(s,
                              lote(pr::signedBy(pr::replaced(corpo, pr::element(corpo, "CFOP"), "<CFOP>ABCD</CFOP>"),
                                                "CTe", "infCte", emitente)),
                              emitente, nettest::pki().caCert)),
            225);
  // 103 only says that the batch was received; it is not an authorisation of the document in it.
  EXPECT_EQ(pr::code(pr::post(s, lote(corpo), emitente, nettest::pki().caCert)), 103);
}

TEST_F(CteRefusalTest, WhatTheAuthorityHoldsIsKeptAcrossARestartOfItsServer) {
  testkit::CteAuthorityFiles files;
  const auto& certs = testdfe::testCertificates();
  files.serverCert = nettest::pki().serverCert;
  files.serverKey = nettest::pki().serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = std::filesystem::path(ORVANE_CTE_SCHEMA_DIR).parent_path() / "PL_CTe_400_NT2025.001_v1.10";
  files.schemaFolderRtc = std::filesystem::path(ORVANE_CTE_SCHEMA_DIR).parent_path() / "PL_CTe_400_RTC_NT2026.002";
  // Every instance started below is given this same folder, and it is the only thing that carries
  // knowledge from one to the next.
  files.stateFolder = folder / "autoridade";
  auto iniciar = [&] {
    // The new authority is constructed before the assignment lets go of the old one, so the old
    // one's destructor runs after the new one's constructor.
    authority = std::make_unique<testkit::CteAuthority>(files);
    // A new instance does not inherit the clock, so it is set at each start. The issue date is
    // judged against that moment, and the test documents have a fixed date.
    authority->clock(horaDaAutoridade);
  };
  iniciar();
  // The client is used only to write and sign. enviar and evento ask for the address at each call
  // and so reach whichever instance is current.
  const std::string valido = assinado(40);
  const std::string chave = comp->Conhecimentos.Items(0).NumID();
  ASSERT_EQ(enviar(valido, emitente), 100);
  const std::string nProt = authority->protocolOf(chave);

  // First restart: the protocol can still be looked up, the same CT-e is a duplicate, and a
  // cancellation quoting the old protocol is accepted.
  iniciar();
  EXPECT_EQ(authority->protocolOf(chave), nProt);
  EXPECT_EQ(enviar(valido, emitente), 204);
  Evento e{"110111", chave};
  e.detalhe = cancelamento(nProt);
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoCTe", "infEvento", emitente), emitente), 135);
  // Second restart: the event registered by the previous instance is still known, so its sequence
  // is refused.
  iniciar();
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"110111/1"});
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoCTe", "infEvento", emitente), emitente), 631);
  // The next protocol is a new one.
  ASSERT_EQ(enviar(assinado(41), emitente), 100);
  // Shows that a restart does not start the numbering over and issue the first protocol again.
  EXPECT_NE(authority->protocolOf(comp->Conhecimentos.Items(0).NumID()), nProt);
}

}  // namespace
}  // namespace orvane::testcte
