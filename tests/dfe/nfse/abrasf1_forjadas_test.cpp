// The ABRASF 1.00 families' services refuse what the real ones refuse: forged, repeated
// and unreadable messages against the local municipal service.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dfe/nfse/core/componente.h"
#include "tests/dfe/nfse/abrasf1_familias.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/abrasf1_service.h"
#include "tests/support/municipal_kit.h"

namespace {

namespace tn = orvane::testnfse;
namespace tk = orvane::testkit;
using namespace orvane::dfe::nfse;
using orvane::testdfe::testCertificates;
using tn::ambiente;
using tn::erros;
using tn::Familia;
using tn::familias;
using tn::rps;

// Every family's service refuses what the real one refuses, each with the manual's code
// in the family's answer: the same batch again, the same RPS in another batch (and its
// query then answers the one NFS-e it gave), a message outside the schema, an empty or
// unreadable body, another company's certificate.
TEST(NfseAbrasf1Familias, EachFamilysServiceRefusesForgedAndRepeatedMessages) {
  const auto& certs = testCertificates();
  for (const Familia& f : familias()) {
    SCOPED_TRACE(f.nome);
    if (!f.ciclo) continue;
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/" + f.nome), "abrasf1-forjadas-" + f.nome);
    TZAZiNFSeX& c = *a->comp;
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    rps(c, 7);
    c.Emitir("15", TmodoEnvio::meLoteAssincrono, false);
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
    const orvane::nettest::ReceivedRequest lote = servico.pedidos().at(0);
    const std::filesystem::path p12 = f.certificado ? certs.issuerP12 : std::filesystem::path();
    const bool codigos = !f.servico.respostaEletronica;
    const struct {
      const char* caso;
      std::string corpo;
      long status;
      std::string codigo, texto;
      bool schema = false;
    } casos[] = {
        {"o mesmo lote de novo", lote.body, 200, "E179", "lote 15 já foi utilizado por este prestador"},
        // The RPS number, however the message travels (markup, CDATA or escaped text).
        {"fora do schema", tk::municipal::trocar(tk::municipal::trocar(lote.body, ">7<", ">X7<"), "&gt;7&lt;", "&gt;X7&lt;"),
         200, "E160", "Arquivo em desacordo com o XML Schema", true},
        {"corpo vazio", "", 500, "", "corpo vazio"},
        {"corpo ilegível", "<Envelope><Body>", 500, "", "corpo ilegível"},
    };
    for (const auto& k : casos) {
      if (k.schema && !f.servico.validarSchema) continue;
      const tk::municipal::Reenvio r = tk::municipal::reenviar(servico.url(""), lote, k.corpo, p12, certs.password);
      EXPECT_EQ(r.status, k.status) << k.caso << ": " << r.corpo << ::testing::PrintToString(servico.recusas());
      if (codigos) {
        EXPECT_NE(r.corpo.find(k.codigo), std::string::npos) << k.caso << ": " << r.corpo;
      }
      EXPECT_NE(r.corpo.find(k.texto), std::string::npos) << k.caso << ": " << r.corpo;
    }
    // The batch over the connection of another company's certificate: not the provider's.
    if (f.certificado) {
      const tk::municipal::Reenvio r = tk::municipal::reenviar(servico.url(""), lote, lote.body, certs.otherP12, certs.password);
      EXPECT_EQ(r.status, 200) << r.corpo;
      if (codigos) {
        EXPECT_NE(r.corpo.find(tk::municipal::kTesteCertificadoDeOutro), std::string::npos) << r.corpo;
      }
      EXPECT_NE(r.corpo.find("não é do prestador"), std::string::npos) << r.corpo;
    }
    // The same RPS in a new batch: refused, nothing issued; its query answers the first NFS-e.
    const std::string primeira = c.NotasFiscais[0].NFSe().Numero;
    c.NotasFiscais.Clear();
    rps(c, 7);
    c.Emitir("16", TmodoEnvio::meLoteAssincrono, false);
    EXPECT_FALSE(c.WebService.Emite.Sucesso);
    EXPECT_NE(erros(c.WebService.Emite).find(codigos ? "E10 " : "RPS já informado"), std::string::npos)
        << erros(c.WebService.Emite);
    TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "7";
    q.SerieRps = "A";
    q.TipoRps = "1";
    c.Provider()->ConsultaNFSeporRps();
    ASSERT_TRUE(q.Sucesso) << erros(q) << ::testing::PrintToString(servico.recusas());
    if (!primeira.empty()) EXPECT_EQ(q.NumeroNota, primeira);
    else EXPECT_FALSE(q.NumeroNota.empty());
  }
}

}  // namespace
