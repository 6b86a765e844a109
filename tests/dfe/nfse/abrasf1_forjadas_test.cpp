// The ABRASF 1.00 families' services refuse what the real ones refuse: forged, repeated
// and unreadable messages against the local municipal service.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dfe/nfse/core/componente.h"
#include "tests/dfe/nfse/abrasf1_familias.h"
#include "tests/dfe/nfse/livro_municipal.h"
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

// A family's city on the ABRASF 1.00 service's ledger: every send a batch of its own
// number, its NFS-e brought by the batch query.
class Abrasf1NoLivro : public tn::FamiliaNoLivro {
 public:
  explicit Abrasf1NoLivro(const Familia& f) : f_(f) {
    nome = f.nome;
    codigos = tk::municipal::codigosAbrasf();
    cancelamento = f.cancela;
    servico_ = std::make_unique<tk::Abrasf1Service>(f.servico);
  }
  void reiniciar() override {
    const std::filesystem::path estado = servico_->estado();
    servico_.reset();
    servico_ = std::make_unique<tk::Abrasf1Service>(f_.servico, estado);
  }
  std::unique_ptr<tn::AmbienteV1> componente(bool outraEmpresa = false) {
    return ambiente(f_, servico_->url("/" + f_.nome), "livro-abrasf1-" + f_.nome,
                    outraEmpresa ? testCertificates().otherP12 : std::filesystem::path());
  }
  tn::RespostaLivro emitir(const std::string& numero, bool outraEmpresa) override {
    auto a = componente(outraEmpresa);
    TZAZiNFSeX& c = *a->comp;
    rps(c, std::stoi(numero));
    c.Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    tn::RespostaLivro r = resposta(c.WebService.Emite);
    if (c.WebService.Emite.Erros.Count() == 0) r = resposta(c.WebService.ConsultaLoteRps);
    r.rps = numero;
    r.nfse = c.NotasFiscais[0].NFSe().Numero;
    // A family that neither signs nor connects with the certificate gives its service
    // none to judge.
    if (primeira_) {
      primeira_ = false;
      const orvane::nettest::ReceivedRequest& p = servico_->pedidos().front();
      certificado = !p.clientCertificate.empty() || p.body.find("X509Certificate") != std::string::npos;
    }
    return r;
  }
  tn::RespostaLivro consultar(const tn::RespostaLivro& e) override {
    auto a = componente();
    TNFSeConsultaNFSeporRpsResponse& q = a->comp->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    q.SerieRps = "A";
    q.TipoRps = "1";
    a->comp->Provider()->ConsultaNFSeporRps();
    tn::RespostaLivro r = resposta(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  tn::RespostaLivro cancelar(const tn::RespostaLivro& e) override {
    auto a = componente();
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "2";
    inf.MotCancelamento = "Erro de digitação";
    a->comp->CancelarNFSe(inf);
    return resposta(a->comp->WebService.CancelaNFSe);
  }

 private:
  // NFSeBrasil's errors carry no code of their own: its service heads the text with it.
  static tn::RespostaLivro resposta(const TNFSeWebserviceResponse& w) { return tn::respostaComCodigoNoTexto(w); }
  const Familia& f_;
  std::unique_ptr<tk::Abrasf1Service> servico_;
  int lote_ = 600;
  bool primeira_ = true;
};

// The ledger's cases through every family that follows the layout's round: a repeated
// RPS, a query of one never sent, another company's certificate, a restart, a second
// cancellation and one of an NFS-e never issued, each with the manual's code.
TEST(NfseAbrasf1Familias, EachFamilysServiceJudgesByItsLedger) {
  const std::vector<Familia> todas = familias();
  for (const Familia& f : todas) {
    if (!f.ciclo) continue;
    Abrasf1NoLivro familia(f);
    tn::conferirLivro(familia);
  }
}

}  // namespace
