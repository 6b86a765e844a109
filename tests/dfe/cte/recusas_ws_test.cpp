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

constexpr const char* kWsdlCTe = "http://www.portalfiscal.inf.br/cte/wsdl/";

pr::Identity identidade(const std::filesystem::path& p12) { return {p12, testdfe::testCertificates().password}; }

class CteRefusalTest : public CteAuthorityTest {
 protected:
  const pr::Identity emitente = identidade(testdfe::testCertificates().issuerP12);
  const pr::Identity outra = identidade(testdfe::testCertificates().otherP12);
  const pr::Identity autoassinado = identidade(testdfe::forgedCertificates().selfSignedP12);
  const pr::Identity estrangeiro = identidade(testdfe::forgedCertificates().foreignP12);

  // The CT-e numbered `n` as the client writes and signs it.
  std::string assinado(int n, std::int64_t cCT = 0) {
    comp->Conhecimentos.Clear();
    cte::Conhecimento& d = addCTe(n);
    if (cCT) d.CTe().ide.cCT = cCT;
    d.Assinar();
    return d.XMLAssinado();
  }
  int enviar(const std::string& xml, const pr::Identity& tls) {
    pr::Service s{authority->url("/SP/CTeRecepcaoSinc"),
                  std::string(kWsdlCTe) + "CTeRecepcaoSincV4/cteRecepcao",
                  "",
                  "cteDadosMsg",
                  std::string(kWsdlCTe) + "CTeRecepcaoSincV4",
                  true};
    return pr::code(pr::post(s, xml, tls, nettest::pki().caCert));
  }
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
  std::string tp = "110111", chave, chaveDoId, seq = "1", tpAmb = "2", cnpj = "12345678000195", detalhe;
  std::string xml() const {
    const std::string id =
        "ID" + tp + (chaveDoId.empty() ? chave : chaveDoId) + testkit::kit::padded(std::stoi(seq), 3);
    return "<eventoCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><infEvento Id=\"" + id +
           "\"><cOrgao>35</cOrgao><tpAmb>" + tpAmb + "</tpAmb><CNPJ>" + cnpj + "</CNPJ><chCTe>" + chave +
           "</chCTe><dhEvento>2024-06-01T10:00:00-03:00</dhEvento><tpEvento>" + tp + "</tpEvento><nSeqEvento>" + seq +
           "</nSeqEvento><detEvento versaoEvento=\"4.00\">" + detalhe + "</detEvento></infEvento></eventoCTe>";
  }
};

std::string cancelamento(const std::string& nProt, const std::string& xJust = "Cancelamento por erro de digitacao") {
  return "<evCancCTe><descEvento>Cancelamento</descEvento><nProt>" + nProt + "</nProt><xJust>" + xJust +
         "</xJust></evCancCTe>";
}

TEST_F(CteRefusalTest, EachForgedDocumentGetsTheManualsCodeAndTheSoundOneIsAuthorised) {
  const std::string valido = assinado(10);
  const std::string chave = comp->Conhecimentos.Items(0).NumID();
  auto reassinado = [&](const std::string& de, const std::string& para) {
    return pr::signedBy(pr::replaced(valido, de, para), "CTe", "infCte", emitente);
  };
  std::string outroId = chave;
  outroId[40] = outroId[40] == '9' ? '0' : static_cast<char>(outroId[40] + 1);
  const char dv = chave[43] == '9' ? '0' : static_cast<char>(chave[43] + 1);
  struct Caso {
    const char* nome;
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
      {"the sound document", [&] { return valido; }, emitente, 100},
      {"the same again", [&] { return valido; }, emitente, 204},
      {"its number under another numeric code", [&] { return assinado(10, 55667788); }, emitente, 539},
  };
  for (const Caso& k : casos) EXPECT_EQ(enviar(k.documento(), k.tls), k.cStat) << k.nome;
  EXPECT_EQ(authority->authorisations(chave), 1);
  EXPECT_EQ(authority->authorisations(outroId), 0);
}

TEST_F(CteRefusalTest, EachForgedEventGetsTheManualsCodeAgainstWhatTheAuthorityHolds) {
  ASSERT_EQ(enviar(assinado(20), emitente), 100);
  const std::string chave = comp->Conhecimentos.Items(0).NumID();
  const std::string nProt = authority->protocolOf(chave);
  auto assinar = [&](const Evento& e, const pr::Identity& quem) {
    return pr::signedBy(e.xml(), "eventoCTe", "infEvento", quem);
  };
  Evento bom{"110111", chave};
  bom.detalhe = cancelamento(nProt);
  auto com = [&](std::function<void(Evento&)> mudar) {
    Evento e = bom;
    mudar(e);
    return e;
  };
  struct Caso {
    const char* nome;
    std::function<std::string()> evento;
    pr::Identity tls;
    int cStat;
  } casos[] = {
      {"a justification of three letters",
       [&] { return assinar(com([&](Evento& e) { e.detalhe = cancelamento(nProt, "abc"); }), emitente); }, emitente,
       630},
      {"the detail of another type",
       [&] {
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
      {"the sound cancellation", [&] { return assinar(bom, emitente); }, emitente, 135},
      {"its sequence again", [&] { return assinar(bom, emitente); }, emitente, 631},
  };
  for (const Caso& k : casos) EXPECT_EQ(evento(k.evento(), k.tls), k.cStat) << k.nome;
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"110111/1"});
}

TEST_F(CteRefusalTest, ABatchOfLayout300IsCheckedByItsContentNotOnlyItsElementNames) {
  comp->Conhecimentos.Clear();
  addCTe(30, 3.00).Assinar();
  const std::string doc = comp->Conhecimentos.Items(0).XMLAssinado();
  const std::string corpo = doc.substr(doc.find("<CTe "));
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
  files.stateFolder = folder / "autoridade";
  authority = std::make_unique<testkit::CteAuthority>(files);
  const std::string valido = assinado(40);
  const std::string chave = comp->Conhecimentos.Items(0).NumID();
  ASSERT_EQ(enviar(valido, emitente), 100);
  const std::string nProt = authority->protocolOf(chave);

  authority = std::make_unique<testkit::CteAuthority>(files);
  EXPECT_EQ(authority->protocolOf(chave), nProt);
  EXPECT_EQ(enviar(valido, emitente), 204);
  Evento e{"110111", chave};
  e.detalhe = cancelamento(nProt);
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoCTe", "infEvento", emitente), emitente), 135);
  authority = std::make_unique<testkit::CteAuthority>(files);
  EXPECT_EQ(authority->eventsOf(chave), std::vector<std::string>{"110111/1"});
  EXPECT_EQ(evento(pr::signedBy(e.xml(), "eventoCTe", "infEvento", emitente), emitente), 631);
  // The next protocol is a new one.
  ASSERT_EQ(enviar(assinado(41), emitente), 100);
  EXPECT_NE(authority->protocolOf(comp->Conhecimentos.Items(0).NumID()), nProt);
}

}  // namespace
}  // namespace orvane::testcte
