// What the local NFCom authority refuses as the real service does, each with the
// manual's code: documents and cancellations the client wrote and signed, broken on
// purpose and signed again (or sent by another company, or signed by a certificate
// outside the test root), sent outside the client, which checks much of this itself;
// and what the authority holds kept across a restart of its server.
#include <gtest/gtest.h>

#include <functional>

#include "tests/dfe/nfcom/authority_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/authority_kit.h"
#include "tests/support/authority_probe.h"

namespace orvane::testnfcom {
namespace {

namespace pr = testkit::probe;
namespace t = orvane::testdfe;

// Prefix shared by the two addresses servico builds for a call: with the service's name added it
// is the namespace, and with the operation added after that it is the action.
constexpr const char* kWsdlNFCom = "http://www.portalfiscal.inf.br/nfcom/wsdl/";

// One password opens every p12 used here, those of forgedCertificates included.
pr::Identity identidadeNFCom(const std::filesystem::path& p12) { return {p12, t::testCertificates().password}; }

// Requests go out here by hand: assinado gives the client's signed text, a test may alter and sign
// it again, and enviar or evento posts it and returns the authority's code. The identity that
// signs and the one that opens the TLS connection are chosen separately, which lets a test make
// only one of them wrong.
class NFComRefusalTest : public NFComAuthorityTest {
 protected:
  const pr::Identity emitente = identidadeNFCom(t::testCertificates().issuerP12);
  const pr::Identity outra = identidadeNFCom(t::testCertificates().otherP12);
  const pr::Identity autoassinado = identidadeNFCom(t::forgedCertificates().selfSignedP12);
  const pr::Identity estrangeiro = identidadeNFCom(t::forgedCertificates().foreignP12);

  // The document numbered `n` as the client writes and signs it.
  std::string assinado(int n, int cNF = 0) {
    // Emptied first so that the new note is NotasFiscais[0], where the tests read its key. A later
    // call drops that note, so the key has to be copied before then.
    comp->NotasFiscais.Clear();
    TNotaFiscal& nota = adicionar(n);
    // Set before signing, because the numeric code is part of the access key; 0 keeps the code
    // adicionar gave.
    if (cNF) nota.NFCom().Ide.cNF = cNF;
    nota.Assinar();
    return nota.XMLAssinado();
  }
  // substr(5) drops the leading "NFCom" to form the operation: "NFComRecepcao" gives
  // "NFComRecepcao/nfcomRecepcao". A name shorter than five characters would throw. The address is
  // asked of the authority at each call, so it follows a server replaced during the test.
  int servico(const std::string& nome, bool comprimido, const std::string& xml, const pr::Identity& tls) {
    pr::Service s{authority->url("/WS/" + nome),
                  kWsdlNFCom + nome + "/nfcom" + nome.substr(5),
                  "",
                  "nfcomDadosMsg",
                  kWsdlNFCom + nome,
                  comprimido};
    return pr::code(pr::post(s, xml, tls, nettest::pki().caCert));
  }
  int enviar(const std::string& xml, const pr::Identity& tls) { return servico("NFComRecepcao", true, xml, tls); }
  int evento(const std::string& xml, const pr::Identity& tls) {
    return servico("NFComRecepcaoEvento", false, xml, tls);
  }
};

// A cancellation of the layout: key (and the key its Id names), sequence, environment,
// author and the detail's protocol and justification.
struct CancelamentoNFCom {
  // The key stays the first member, since the tests build the event as CancelamentoNFCom{chave}.
  // nProt has no default and must be filled unless detalhe is given.
  std::string chave, chaveDoId, seq = "1", tpAmb = "2", cnpj = "12345678000195", nProt,
                                xJust = "Cancelamento por erro de digitacao", detalhe;
  std::string xml() const {
    // With seq "1" the Id is ID110111, the 44 digits of the key and 001. chaveDoId changes the key
    // here alone, leaving chNFCom as it was, so that the two disagree.
    const std::string id =
        "ID110111" + (chaveDoId.empty() ? chave : chaveDoId) + testkit::kit::padded(std::stoi(seq), 3);
    // A given detalhe replaces the whole detail, so nProt and xJust are then ignored.
    const std::string det = !detalhe.empty() ? detalhe
                                             : "<evCancNFCom><descEvento>Cancelamento</descEvento><nProt>" + nProt +
                                                   "</nProt><xJust>" + xJust + "</xJust></evCancNFCom>";
    // Values are inserted unescaped, so they must already be valid XML text.
    return "<eventoNFCom xmlns=\"http://www.portalfiscal.inf.br/nfcom\" versao=\"1.00\"><infEvento Id=\"" + id +
           "\"><cOrgao>35</cOrgao><tpAmb>" + tpAmb + "</tpAmb><CNPJ>" + cnpj + "</CNPJ><chNFCom>" + chave +
           "</chNFCom><dhEvento>2025-06-01T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>" + seq +
           "</nSeqEvento><detEvento versaoEvento=\"1.00\">" + det + "</detEvento></infEvento></eventoNFCom>";
  }
};

TEST_F(NFComRefusalTest, EachForgedDocumentGetsTheManualsCodeAndTheSoundOneIsAuthorised) {
  // Signed once and reused, so "the same again" sends exactly the text that was authorised.
  const std::string valido = assinado(10);
  const std::string chave = comp->NotasFiscais[0].NumID();
  // Signing after the change keeps the signature in agreement with the content, so the refusal
  // comes from the changed field and not from 297.
  auto reassinado = [&](const std::string& de, const std::string& para) {
    return pr::signedBy(pr::replaced(valido, de, para), "NFCom", "infNFCom", emitente);
  };
  std::string outroId = chave;
  // Changes one digit ahead of the check digit, which is at index 43. 9 wraps to 0, so the result
  // is still a digit and always differs.
  outroId[40] = outroId[40] == '9' ? '0' : static_cast<char>(outroId[40] + 1);
  // The wrong digit goes into both the Id and cDV, so the two still agree and only the digit's
  // calculation fails.
  const char dv = chave[43] == '9' ? '0' : static_cast<char>(chave[43] + 1);
  struct Caso {
    const char* nome;
    // A function, so the text is made when its turn comes: the last case calls assinado, which
    // replaces the client's note.
    std::function<std::string()> documento;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a CFOP of letters", [&] { return reassinado(pr::element(valido, "CFOP"), "<CFOP>ABCD</CFOP>"); }, emitente,
       225},
      {"a key that is not the fields", [&] { return reassinado("NFCom" + chave, "NFCom" + outroId); }, emitente, 502},
      {"a wrong check digit",
       [&] {
         return pr::signedBy(pr::replaced(pr::replaced(valido, "NFCom" + chave, "NFCom" + chave.substr(0, 43) + dv),
                                          "<cDV>" + chave.substr(43) + "</cDV>", std::string("<cDV>") + dv + "</cDV>"),
                             "NFCom", "infNFCom", emitente);
       },
       emitente, 253},
      {"production sent to homologation", [&] { return reassinado("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>"); }, emitente,
       252},
      {"signed by another company", [&] { return pr::signedBy(valido, "NFCom", "infNFCom", outra); }, emitente, 213},
      {"sent by another company", [&] { return valido; }, outra, 213},
      {"signed by a certificate that signed itself",
       [&] { return pr::signedBy(valido, "NFCom", "infNFCom", autoassinado); }, emitente, 295},
      {"signed by a certificate of another CA", [&] { return pr::signedBy(valido, "NFCom", "infNFCom", estrangeiro); },
       emitente, 293},
      {"changed after signing", [&] { return pr::replaced(valido, "<nNF>10</nNF>", "<nNF>11</nNF>"); }, emitente, 297},
      {"the sound document", [&] { return valido; }, emitente, 100},
      {"the same again", [&] { return valido; }, emitente, 204},
      {"its number under another numeric code", [&] { return assinado(10, 7654321); }, emitente, 539},
  };
  // The order of the cases matters, as the authority remembers: the refused ones come before 100,
  // then the same key gives 204, and number 10 under another key gives 539.
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento(), k.tls), k.cStat) << k.nome;
  // Sent twice, authorised once: the repeat must not count as a second authorisation.
  EXPECT_EQ(authority->authorisations(chave), 1);
  EXPECT_EQ(authority->authorisations(outroId), 0);
}

TEST_F(NFComRefusalTest, EachForgedCancellationGetsTheManualsCodeAgainstWhatTheAuthorityHolds) {
  // Asserted because the cases below need an authorised document and its protocol.
  ASSERT_EQ(enviar(assinado(20), emitente), 100);
  const std::string chave = comp->NotasFiscais[0].NumID();
  CancelamentoNFCom bom{chave};
  bom.nProt = authority->protocolOf(chave);
  auto assinar = [&](const CancelamentoNFCom& e, const pr::Identity& quem) {
    return pr::signedBy(e.xml(), "eventoNFCom", "infEvento", quem);
  };
  // Works on a copy of bom, so one case's change never reaches the next.
  auto com = [&](std::function<void(CancelamentoNFCom&)> mudar) {
    CancelamentoNFCom e = bom;
    mudar(e);
    return assinar(e, emitente);
  };
  struct Caso {
    const char* nome;
    std::function<std::string()> evento;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a justification of three letters", [&] { return com([](CancelamentoNFCom& e) { e.xJust = "abc"; }); }, emitente,
       630},
      {"a detail that is not the cancellation's",
       [&] {
         return com([](CancelamentoNFCom& e) {
           e.detalhe = "<evCancNF3e><descEvento>Cancelamento</descEvento></evCancNF3e>";
         });
       },
       emitente, 630},
      {"an Id naming another key",
       [&] { return com([&](CancelamentoNFCom& e) { e.chaveDoId = pr::otherNumber(chave); }); }, emitente, 628},
      {"a key the authority never authorised",
       [&] { return com([&](CancelamentoNFCom& e) { e.chave = pr::otherNumber(chave); }); }, emitente, 217},
      {"a protocol it never issued", [&] { return com([](CancelamentoNFCom& e) { e.nProt = "3350000000099999"; }); },
       emitente, 222},
      {"production sent to homologation", [&] { return com([](CancelamentoNFCom& e) { e.tpAmb = "1"; }); }, emitente,
       252},
      {"signed by another company", [&] { return assinar(bom, outra); }, emitente, 213},
      {"another company cancelling the issuer's document",
       [&] {
         // Author, signer and sender change together here, giving 632; when only the signer
         // changes, the answer is 213.
         CancelamentoNFCom e = bom;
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
  // The refused events must leave the document uncancelled, or the sound one would not get 135.
  // Sending that one again repeats sequence 1 and gives 631.
  for (const Caso& k : casos) EXPECT_EQ(evento(k.evento(), k.tls), k.cStat) << k.nome;
  EXPECT_EQ(authority->situationOf(chave), 101);
}

TEST_F(NFComRefusalTest, WhatTheAuthorityHoldsIsKeptAcrossARestartOfItsServer) {
  testkit::NFComAuthorityFiles files = authorityFiles();
  // The same files, and so the same folder, serve all three servers of this test; that folder is
  // what links them.
  files.stateFolder = folder / "autoridade";
  authority = std::make_unique<testkit::NFComAuthority>(files);
  const std::string valido = assinado(40);
  const std::string chave = comp->NotasFiscais[0].NumID();
  ASSERT_EQ(enviar(valido, emitente), 100);
  const std::string nProt = authority->protocolOf(chave);

  // The new server is constructed before the assignment destroys the old one, so nothing the old
  // destructor might write is there yet for the new constructor.
  authority = std::make_unique<testkit::NFComAuthority>(files);
  EXPECT_EQ(authority->protocolOf(chave), nProt);
  EXPECT_EQ(enviar(valido, emitente), 204);
  CancelamentoNFCom e{chave};
  e.nProt = nProt;
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoNFCom", "infEvento", emitente), emitente), 135);
  // This second restart comes after the cancellation, to show that the event is kept as well as
  // the authorisation.
  authority = std::make_unique<testkit::NFComAuthority>(files);
  EXPECT_EQ(authority->situationOf(chave), 101);
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoNFCom", "infEvento", emitente), emitente), 631);
  // A new document after two restarts must get a protocol of its own, not the first one issued
  // over again.
  ASSERT_EQ(enviar(assinado(41), emitente), 100);
  EXPECT_NE(authority->protocolOf(comp->NotasFiscais[0].NumID()), nProt);
}

}  // namespace
}  // namespace orvane::testnfcom
