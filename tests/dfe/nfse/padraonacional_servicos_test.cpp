// The national standard provider against the local national interface: emission,
// refusals and lost answers, events and their queries, the DF-e distribution, the
// municipal parameters and the DANFSE.
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/providers/padraonacional/provider.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/certificate.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/signer.h"
#include "tests/dfe/nfse/nacional_fixture.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/municipal_kit.h"
#include "tests/support/national_interface.h"

namespace {

namespace tn = orvane::testnfse;
namespace tk = orvane::testkit;
namespace pd = orvane::platform::dfe;
using namespace orvane::dfe::nfse;
using orvane::testkit::FalhaNacional;
using orvane::testkit::NationalInterface;

struct Nacional {
  NationalInterface servidor;
  std::unique_ptr<tn::AmbienteNacional> amb;
  explicit Nacional(const std::string& nome)
      : servidor({tn::pastaSchemasNacionais() / "PadraoNacional" / "1.01", orvane::testdfe::testCertificates().caPem}),
        amb(tn::novoAmbienteNacional(nome, servidor.url("/SefinNacional"))) {}
  TZAZiNFSeX& c() { return *amb->comp; }
  TNotaFiscal& nota(int numero) {
    TNotaFiscal& n = c().NotasFiscais.New();
    tn::preencherNota(n.NFSe(), numero);
    return n;
  }
};

std::string erros(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

std::string lerArquivoServico(const std::filesystem::path& p) {
  std::ifstream i(p, std::ios::binary);
  std::stringstream s;
  s << i.rdbuf();
  return s.str();
}

TEST(NfseNacionalEmissao, SignedDpsComesBackAuthorisedWithTheInterfacesKey) {
  Nacional n("nacional-emissao");
  ASSERT_NE(n.c().Provider(), nullptr);
  EXPECT_EQ(n.c().Provider()->NomeClasse(), "TZAZiNFSeProviderPadraoNacional");
  TNotaFiscal& nota = n.nota(123);
  nota.NFSe().Servico.Discriminacao = "Consultoria a < b\r\nsegunda linha";
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& r = n.c().WebService.Emite;
  ASSERT_TRUE(r.Sucesso) << erros(r) << "\n" << ::testing::PrintToString(n.servidor.recusas());
  EXPECT_TRUE(n.servidor.recusas().empty());

  // The body: one member, no blanks; the member a signed, UTF-8-declared DPS in one line.
  EXPECT_EQ(r.ArquivoEnvio.rfind("{\"dpsXmlGZipB64\":\"", 0), 0u);
  EXPECT_EQ(r.ArquivoEnvio.find(' '), std::string::npos);
  ASSERT_EQ(n.servidor.membros().size(), 1u);
  const std::string dps = n.servidor.membros()[0];
  EXPECT_EQ(dps.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS", 0), 0u);
  EXPECT_EQ(dps.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(dps.find("Id=\"DPS355030821122233300018100001000000000000123\""), std::string::npos);
  EXPECT_EQ(n.servidor.caminhos().back(), "POST /SefinNacional/nfse");

  // The NFS-e the interface built, stored as received in the note, under its key.
  ASSERT_EQ(n.servidor.notas().size(), 1u);
  const NationalInterface::Nota autorizada = n.servidor.notas().begin()->second;
  EXPECT_EQ(r.Link, autorizada.chave);
  ASSERT_EQ(n.c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(nota.XmlNfse, autorizada.nfse);
  EXPECT_NE(nota.XmlNfse.find("a &lt; b"), std::string::npos);
  EXPECT_TRUE(nota.Confirmada);
  EXPECT_EQ(nota.NFSe().infNFSe.ID, autorizada.chave);
  EXPECT_EQ(nota.NFSe().Numero, "5001");
  EXPECT_EQ(r.NumeroNota, "5001");
  EXPECT_EQ(std::filesystem::path(nota.NomeArq).filename().string(), autorizada.chave + "-nfse.xml");
  EXPECT_EQ(lerArquivoServico(nota.NomeArq), autorizada.nfse);
  // Not the key this system would compute: the interface's own number is in it.
  EXPECT_NE(autorizada.chave.substr(23, 13), "0000000000123");

  // The same DPS again: refused by the interface, and the note is asked for instead.
  n.c().NotasFiscais.Clear();
  n.nota(123);
  n.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_TRUE(n.c().WebService.Emite.Sucesso) << erros(n.c().WebService.Emite);
  ASSERT_EQ(n.c().WebService.Emite.Alertas.Count(), 1u);
  EXPECT_EQ(n.c().WebService.Emite.Alertas[0].Codigo, "E0014");
  EXPECT_EQ(n.c().WebService.Emite.Link, autorizada.chave);
  EXPECT_EQ(n.servidor.notas().size(), 1u);
  const std::vector<std::string> caminhos = n.servidor.caminhos();
  ASSERT_GE(caminhos.size(), 3u);
  EXPECT_EQ(caminhos[caminhos.size() - 2], "GET /SefinNacional/dps/DPS355030821122233300018100001000000000000123");
  EXPECT_EQ(caminhos.back(), "GET /SefinNacional/nfse/" + autorizada.chave);
  EXPECT_TRUE(n.c().NotasFiscais[0].Confirmada);
  EXPECT_EQ(n.c().NotasFiscais[0].XmlNfse, autorizada.nfse);
}

TEST(NfseNacionalEmissao, RefusalsBeforeAndAfterSending) {
  Nacional n("nacional-recusas");
  // Two notes: over the maximum of one, nothing sent.
  n.nota(1);
  n.nota(2);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(erros(n.c().WebService.Emite),
            "X003 Conjunto de DPS transmitidos (máximo de 1 DPS) excedido. Quantidade atual: 2\n");
  EXPECT_TRUE(n.servidor.caminhos().empty());

  // A series of letters is refused before signing.
  n.c().NotasFiscais.Clear();
  n.nota(3).NFSe().IdentificacaoRps.Serie = "A1";
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(n.c().WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(n.c().WebService.Emite.Erros[0].Codigo, "X800");
  EXPECT_TRUE(n.servidor.caminhos().empty());

  // "erros" and "Erros" both read, the capitalised members of a message first.
  n.c().NotasFiscais.Clear();
  n.nota(4);
  n.servidor.falhar(FalhaNacional::ErrosDuplos);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(erros(n.c().WebService.Emite),
            "E0620 Alíquota não informada.\nE0310 Código de tributação inválido.\n");
  EXPECT_FALSE(n.c().NotasFiscais[0].Confirmada);

  // An error without a code is still an error.
  n.servidor.falhar(FalhaNacional::ErroSemCodigo);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(erros(n.c().WebService.Emite), "X204 Erro retornado sem código: Falha interna do processamento.\n");

  // A gateway's HTML page is no answer of the interface: a failure of the exchange,
  // never a refusal of the DPS.
  n.servidor.falhar(FalhaNacional::PaginaHtml);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(n.c().WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(n.c().WebService.Emite.Erros[0].Codigo, "X999");
  EXPECT_NE(n.c().WebService.Emite.Erros[0].Descricao.find("estado HTTP 502"), std::string::npos)
      << n.c().WebService.Emite.Erros[0].Descricao;

  // An answer without errors and without the NFS-e is no success; no note changed.
  n.servidor.falhar(FalhaNacional::SemNFSe);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_FALSE(n.c().WebService.Emite.Sucesso);
  EXPECT_EQ(n.c().WebService.Emite.Erros[0].Codigo, "X202");
  EXPECT_EQ(n.c().NotasFiscais.Count(), 1u);
  EXPECT_TRUE(n.c().NotasFiscais[0].XmlNfse.empty());
  EXPECT_FALSE(n.c().NotasFiscais[0].Confirmada);
}

// The DPS signed again on infDPS with the certificate of that file, in the one-line
// UTF-8 form the interface takes.
std::string assinarDps(const std::string& dps, const std::filesystem::path& p12) {
  const pd::XmlSigner assinante(std::make_shared<const pd::Certificate>(
      pd::Certificate::fromPkcs12File(p12, orvane::testdfe::testCertificates().password)));
  std::string t = assinante.signText(dps, "DPS", "infDPS");
  t = t.substr(t.find("?>") + 2);
  while (!t.empty() && (t.front() == '\n' || t.front() == '\r')) t.erase(0, 1);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t;
}

// The interface judges every DPS as the national system does, each fault with its own
// code; the NFS-e it returns carries its signature, and the client keeps none that no
// trusted authority signed.
TEST(NfseNacionalEmissao, EachForgedDpsGetsTheInterfacesCode) {
  Nacional n("nacional-forjadas");
  n.nota(500);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(n.c().WebService.Emite.Sucesso) << erros(n.c().WebService.Emite);
  // The NFS-e kept verifies against the trust store: the interface signed it.
  EXPECT_TRUE(pd::verifySignature(n.c().NotasFiscais[0].XmlNfse, "infNFSe", NationalInterface::caDoServidor()).valid);
  const auto& certs = orvane::testdfe::testCertificates();
  const std::string valida = n.servidor.membros().at(0);
  const orvane::nettest::ReceivedRequest pedido = n.servidor.pedidos().back();
  ASSERT_EQ(pedido.target, "/SefinNacional/nfse");
  const std::string idValido = "DPS355030821122233300018100001000000000000500";
  const std::string idNovo = "DPS355030821122233300018100001000000000000501";
  auto numero501 = [&](std::string d) {
    d = tk::municipal::trocar(d, idValido, idNovo);
    return tk::municipal::trocar(d, "<nDPS>500</nDPS>", "<nDPS>501</nDPS>");
  };
  const struct {
    const char* caso;
    std::string corpo;
    std::filesystem::path conexao;  // the connection's certificate
    long status;
    std::string codigo;
  } casos[] = {
      {"a mesma DPS de novo", TZAZiNFSeProviderPadraoNacional::CorpoJson("dpsXmlGZipB64", valida), certs.otherP12, 400,
       "E0014"},
      {"fora do schema",
       TZAZiNFSeProviderPadraoNacional::CorpoJson("dpsXmlGZipB64",
                                                  tk::municipal::trocar(valida, "<tpEmit>1</tpEmit>", "<tpEmit>9</tpEmit>")),
       certs.otherP12, 400, "E0003"},
      {"ambiente de produção",
       TZAZiNFSeProviderPadraoNacional::CorpoJson(
           "dpsXmlGZipB64",
           assinarDps(tk::municipal::trocar(numero501(valida), "<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>"), certs.otherP12)),
       certs.otherP12, 400, "E0008"},
      {"Id de outro município",
       TZAZiNFSeProviderPadraoNacional::CorpoJson(
           "dpsXmlGZipB64", assinarDps(tk::municipal::trocar(numero501(valida), "DPS3550308", "DPS4106902"), certs.otherP12)),
       certs.otherP12, 400, "E0009"},
      {"Id de outro número",
       TZAZiNFSeProviderPadraoNacional::CorpoJson(
           "dpsXmlGZipB64", assinarDps(tk::municipal::trocar(valida, "<nDPS>500</nDPS>", "<nDPS>502</nDPS>"), certs.otherP12)),
       certs.otherP12, 400, "E0009"},
      {"assinada por outra empresa",
       TZAZiNFSeProviderPadraoNacional::CorpoJson("dpsXmlGZipB64", assinarDps(numero501(valida), certs.issuerP12)),
       certs.otherP12, 400, "E0010"},
      {"conexão de outra empresa",
       TZAZiNFSeProviderPadraoNacional::CorpoJson("dpsXmlGZipB64", assinarDps(numero501(valida), certs.otherP12)),
       certs.issuerP12, 400, "E0011"},
      {"corpo vazio", "", certs.otherP12, 400, "E0001"},
      {"corpo que não é JSON", "<DPS/>", certs.otherP12, 400, "E0001"},
  };
  for (const auto& k : casos) {
    const tk::municipal::Reenvio r = tk::municipal::reenviar(n.servidor.url(""), pedido, k.corpo, k.conexao, certs.password);
    EXPECT_EQ(r.status, k.status) << k.caso << ": " << r.corpo;
    EXPECT_EQ(nlohmann::json::parse(r.corpo)["erros"][0]["codigo"], k.codigo) << k.caso << ": " << r.corpo;
  }
  EXPECT_EQ(n.servidor.notas().size(), 1u);

  // An NFS-e no trusted chain vouches for is not kept: the note waits for the query.
  n.c().NotasFiscais.Clear();
  TNotaFiscal& outra = n.nota(503);
  n.servidor.falhar(FalhaNacional::AssinaturaForaDaCadeia);
  n.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = n.c().WebService.Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "X216");
  EXPECT_TRUE(outra.XmlNfse.empty());
  EXPECT_FALSE(outra.Confirmada);
  EXPECT_TRUE(outra.SituacaoDesconhecida);
}

// The trusted chain may come as a folder (of hashed names, as the connection takes it):
// its certificates vouch for the NFS-e, and a file that holds none, or a device that
// never ends, is passed over unread.
TEST(NfseNacionalEmissao, ATrustedFolderTakesItsCertificatesAndPassesOverTheRest) {
  Nacional n("nacional-pasta-confiavel");
  const std::filesystem::path pasta = n.amb->pasta / "confiaveis";
  std::filesystem::create_directories(pasta);
  std::string hash;
  {
    std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(NationalInterface::caDoServidor().c_str(), "r"), std::fclose);
    ASSERT_TRUE(f);
    std::unique_ptr<X509, decltype(&X509_free)> ca(PEM_read_X509(f.get(), nullptr, nullptr, nullptr), X509_free);
    ASSERT_TRUE(ca);
    char nome[16];
    std::snprintf(nome, sizeof nome, "%08lx.0", X509_subject_name_hash(ca.get()));
    hash = nome;
  }
  std::filesystem::copy_file(NationalInterface::caDoServidor(), pasta / hash);
  std::ofstream(pasta / "leia-me.txt") << "certificados da autoridade";
  std::filesystem::create_symlink("/dev/zero", pasta / "zeros.pem");
  TConfiguracoesNFSe& cfg = n.c().Configuracoes;
  cfg.WebServices.CertificadosConfiaveis.clear();
  cfg.WebServices.PastaCertificadosConfiaveis = pasta;
  TNotaFiscal& nota = n.nota(124);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(n.c().WebService.Emite.Sucesso) << erros(n.c().WebService.Emite);
  EXPECT_TRUE(nota.Confirmada);
}

TEST(NfseNacionalEmissao, LostAnswerIsAskedForBeforeSendingAgain) {
  Nacional n("nacional-perdida");
  n.nota(9);
  n.servidor.falhar(FalhaNacional::NFSeIlegivel);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(n.c().WebService.Emite.Erros[0].Codigo, "X201");
  EXPECT_TRUE(n.c().NotasFiscais[0].SituacaoDesconhecida);
  EXPECT_EQ(n.servidor.notas().size(), 1u);

  n.servidor.falhar(FalhaNacional::Nenhuma);
  const std::size_t antes = n.servidor.membros().size();
  n.c().Emitir("2", TmodoEnvio::meAutomatico, false);
  EXPECT_TRUE(n.c().WebService.Emite.Sucesso) << erros(n.c().WebService.Emite);
  EXPECT_EQ(n.servidor.membros().size(), antes);  // not sent again
  EXPECT_TRUE(n.c().NotasFiscais[0].Confirmada);
  EXPECT_FALSE(n.c().NotasFiscais[0].SituacaoDesconhecida);
  EXPECT_EQ(n.c().NotasFiscais[0].XmlNfse, n.servidor.notas().begin()->second.nfse);
}

TEST(NfseNacionalEmissao, Version100WithoutItsSchemaIsNotSent) {
  NationalInterface servidor({tn::pastaSchemasNacionais() / "PadraoNacional" / "1.01",
                              orvane::testdfe::testCertificates().caPem});
  auto a = tn::novoAmbienteNacional("nacional-ve100", servidor.url("/SefinNacional"), TVersaoNFSe::ve100);
  tn::preencherNota(a->comp->NotasFiscais.New().NFSe(), 1);
  a->comp->Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(a->comp->WebService.Emite.Erros.Count(), 1u);
  EXPECT_EQ(a->comp->WebService.Emite.Erros[0].Codigo, "X800");
  EXPECT_TRUE(servidor.caminhos().empty());
}

// An authorised note at the interface for the event and query tests.
std::string autorizar(Nacional& n, int numero) {
  n.nota(numero);
  n.c().Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_TRUE(n.c().WebService.Emite.Sucesso) << erros(n.c().WebService.Emite);
  return n.c().WebService.Emite.Link;
}

TEST(NfseNacionalEventos, CancellationSubstitutionAndQueries) {
  Nacional n("nacional-eventos");
  const std::string k = autorizar(n, 123);
  ASSERT_EQ(k.size(), 50u);

  TInfEvento ev;
  ev.pedRegEvento.tpAmb = 2;
  ev.pedRegEvento.verAplic = "Orvane-1.0";
  ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
  ev.pedRegEvento.chNFSe = k;
  ev.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
  ev.pedRegEvento.cMotivo = 1;
  // "Erro" is shorter than the 15 characters the schema asks of a motive: not sent.
  ev.pedRegEvento.xMotivo = "Erro";
  const std::size_t enviados = n.servidor.caminhos().size();
  n.c().EnviarEvento(ev);
  ASSERT_EQ(n.c().WebService.EnviarEvento.Erros.Count(), 1u);
  EXPECT_EQ(n.c().WebService.EnviarEvento.Erros[0].Codigo, "X800");
  EXPECT_EQ(n.servidor.caminhos().size(), enviados);
  ev.pedRegEvento.xMotivo = "Erro <de> digitação & valor";
  n.c().EnviarEvento(ev);
  const TNFSeEnviarEventoResponse& r = n.c().WebService.EnviarEvento;
  ASSERT_TRUE(r.Sucesso) << erros(r) << ::testing::PrintToString(n.servidor.recusas());
  EXPECT_EQ(n.servidor.caminhos().back(), "POST /SefinNacional/nfse/" + k + "/eventos");
  const std::string ped = n.servidor.membros().back();
  EXPECT_NE(ped.find("<infPedReg Id=\"PRE" + k + "101101\">"), std::string::npos) << ped;
  EXPECT_NE(ped.find("<e101101><xDesc>Cancelamento de NFS-e</xDesc><cMotivo>1</cMotivo><xMotivo>Erro &lt;de&gt; "
                     "digitacao &amp; valor</xMotivo></e101101>"),
            std::string::npos)
      << ped;
  EXPECT_NE(ped.find("<CNPJAutor>11222333000181</CNPJAutor>"), std::string::npos);
  EXPECT_TRUE(r.SucessoCanc);
  EXPECT_EQ(r.DescSituacao, "Nota Cancelada");
  EXPECT_EQ(r.tpEvento, TtpEvento::teCancelamento);
  EXPECT_EQ(r.idNota, k);
  EXPECT_EQ(r.nSeqEvento, 1);
  EXPECT_EQ(lerArquivoServico(r.PathNome), n.servidor.notas().at(k).eventos.back());

  // A substitution of another NFS-e: "01"; registered, it is no cancellation answer.
  n.c().NotasFiscais.Clear();
  const std::string k2 = autorizar(n, 124);
  ev.pedRegEvento.chNFSe = k2;
  ev.pedRegEvento.tpEvento = TtpEvento::teCancelamentoSubstituicao;
  ev.pedRegEvento.chSubstituta = std::string(50, '1');
  ev.pedRegEvento.xMotivo = "Substituida por outra nota";
  n.c().EnviarEvento(ev);
  EXPECT_TRUE(n.c().WebService.EnviarEvento.Sucesso) << erros(n.c().WebService.EnviarEvento);
  EXPECT_NE(n.servidor.membros().back().find("<cMotivo>01</cMotivo>"), std::string::npos);
  EXPECT_FALSE(n.c().WebService.EnviarEvento.SucessoCanc);

  // A second cancellation of an NFS-e is refused, and the answer says why.
  ev.pedRegEvento.chNFSe = k;
  ev.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
  ev.pedRegEvento.xMotivo = "Cancelamento enviado de novo";
  n.c().EnviarEvento(ev);
  ASSERT_EQ(n.c().WebService.EnviarEvento.Erros.Count(), 1u) << erros(n.c().WebService.EnviarEvento);
  EXPECT_EQ(n.c().WebService.EnviarEvento.Erros[0].Codigo, "E0016");
  EXPECT_FALSE(n.c().WebService.EnviarEvento.SucessoCanc);

  // An issuer with a CPF writes the author's CPF (the interface refuses that author of
  // another's NFS-e).
  n.c().NotasFiscais.Clear();
  const std::string k3 = autorizar(n, 125);
  n.c().Configuracoes.Geral.Emitente.CNPJ = "111.444.777-35";
  ev.pedRegEvento.chNFSe = k3;
  n.c().EnviarEvento(ev);
  EXPECT_NE(n.servidor.membros().back().find("<CPFAutor>11144477735</CPFAutor>"), std::string::npos);
  EXPECT_FALSE(n.c().WebService.EnviarEvento.Sucesso);

  // The cancellation of sequence 1 by type and number: ".../101101/001", twice Base64.
  n.c().ConsultarEvento(k, TtpEvento::teCancelamento, 1);
  const TNFSeConsultarEventoResponse& q = n.c().WebService.ConsultarEvento;
  EXPECT_TRUE(q.Sucesso) << erros(q);
  EXPECT_EQ(n.servidor.caminhos().back(), "GET /SefinNacional/nfse/" + k + "/eventos/101101/001");
  ASSERT_EQ(q.Resumos.Count(), 1u);
  EXPECT_EQ(q.Resumos[0].TipoDoc, "Evento de Cancelamento de NFS-e");
  EXPECT_TRUE(q.SucessoCanc);

  // Sequence 2 asks for ".../002".
  n.c().ConsultarEvento(k, TtpEvento::teCancelamento, 2);
  EXPECT_EQ(n.servidor.caminhos().back(), "GET /SefinNacional/nfse/" + k + "/eventos/101101/002");
}

// The interface judges every event request as the national system does: the author,
// the signer and the connection's certificate against the emitter, the environment,
// the schema, the key, a cancellation already registered.
TEST(NfseNacionalEventos, EachForgedEventGetsTheInterfacesCode) {
  Nacional n("nacional-eventos-forjados");
  const std::string k = autorizar(n, 700);
  n.c().NotasFiscais.Clear();
  const std::string cancelada = autorizar(n, 701);
  TInfEvento ev;
  ev.pedRegEvento.tpAmb = 2;
  ev.pedRegEvento.verAplic = "Orvane-1.0";
  ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
  ev.pedRegEvento.chNFSe = cancelada;
  ev.pedRegEvento.tpEvento = TtpEvento::teCancelamento;
  ev.pedRegEvento.cMotivo = 1;
  ev.pedRegEvento.xMotivo = "Erro na emissao da nota";
  n.c().EnviarEvento(ev);
  ASSERT_TRUE(n.c().WebService.EnviarEvento.Sucesso) << erros(n.c().WebService.EnviarEvento);
  const std::string valido = n.servidor.membros().back();
  orvane::nettest::ReceivedRequest pedido = n.servidor.pedidos().back();
  ASSERT_EQ(pedido.target, "/SefinNacional/nfse/" + cancelada + "/eventos");

  const auto& certs = orvane::testdfe::testCertificates();
  // The request of the cancelled note made one of `chave`, changed, and signed again.
  auto forjado = [&](const std::string& chave, const std::string& de, const std::string& para,
                     const std::filesystem::path& assinante) {
    std::string t = orvane::core::replaceAll(valido, cancelada, chave);
    if (!de.empty()) t = tk::municipal::trocar(t, de, para);
    t.erase(t.find("<Signature"), t.find("</Signature>") + 12 - t.find("<Signature"));
    const pd::XmlSigner s(std::make_shared<const pd::Certificate>(pd::Certificate::fromPkcs12File(assinante, certs.password)));
    t = s.signText(t, "pedRegEvento", "infPedReg");
    t = t.substr(t.find("?>") + 2);
    while (!t.empty() && (t.front() == '\n' || t.front() == '\r')) t.erase(0, 1);
    return TZAZiNFSeProviderPadraoNacional::CorpoJson("pedidoRegistroEventoXmlGZipB64",
                                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + t);
  };
  std::string desconhecida = k;
  desconhecida[30] = desconhecida[30] == '9' ? '0' : static_cast<char>(desconhecida[30] + 1);
  const struct {
    const char* caso;
    std::string chave, corpo;
    std::filesystem::path conexao;
    long status;
    std::string codigo;
  } casos[] = {
      {"assinado por outra empresa", k, forjado(k, "", "", certs.issuerP12), certs.otherP12, 400, "E0010"},
      {"conexão de outra empresa", k, forjado(k, "", "", certs.otherP12), certs.issuerP12, 400, "E0011"},
      {"cancelamento por outra empresa", k,
       forjado(k, "<CNPJAutor>11222333000181</CNPJAutor>", "<CNPJAutor>12345678000195</CNPJAutor>", certs.issuerP12),
       certs.issuerP12, 400, "E0015"},
      {"ambiente de produção", k, forjado(k, "<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>", certs.otherP12), certs.otherP12,
       400, "E0008"},
      {"motivo curto", k,
       forjado(k, "<xMotivo>Erro na emissao da nota</xMotivo>", "<xMotivo>Erro</xMotivo>", certs.otherP12),
       certs.otherP12, 400, "E0003"},
      {"chave que a interface não emitiu", desconhecida, forjado(desconhecida, "", "", certs.otherP12), certs.otherP12,
       404, "E0005"},
      {"o cancelamento de outra nota já cancelada", cancelada, forjado(cancelada, "", "", certs.otherP12),
       certs.otherP12, 400, "E0016"},
      {"o cancelamento sem falta", k, forjado(k, "", "", certs.otherP12), certs.otherP12, 201, ""},
      {"o mesmo cancelamento de novo", k, forjado(k, "", "", certs.otherP12), certs.otherP12, 400, "E0016"},
  };
  for (const auto& c : casos) {
    pedido.target = "/SefinNacional/nfse/" + c.chave + "/eventos";
    const tk::municipal::Reenvio r = tk::municipal::reenviar(n.servidor.url(""), pedido, c.corpo, c.conexao, certs.password);
    EXPECT_EQ(r.status, c.status) << c.caso << ": " << r.corpo;
    if (!c.codigo.empty()) {
      EXPECT_EQ(nlohmann::json::parse(r.corpo)["erros"][0]["codigo"], c.codigo) << c.caso << ": " << r.corpo;
    }
  }
  EXPECT_EQ(n.servidor.notas().at(k).eventos.size(), 1u);
  EXPECT_EQ(n.servidor.notas().at(cancelada).eventos.size(), 1u);
}

// Each event goes with the description the published schema fixes for it.
TEST(NfseNacionalEventos, TheTacitConfirmationGoesAsTheSchemaNamesIt) {
  Nacional n("nacional-eventos-tacita");
  const std::string k = autorizar(n, 8);
  TInfEvento ev;
  ev.pedRegEvento.tpAmb = 2;
  ev.pedRegEvento.verAplic = "Orvane-1.0";
  ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
  ev.pedRegEvento.chNFSe = k;
  ev.pedRegEvento.tpEvento = TtpEvento::teConfirmacaoTacita;
  n.c().EnviarEvento(ev);
  const TNFSeEnviarEventoResponse& r = n.c().WebService.EnviarEvento;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) EXPECT_NE(r.Erros[i].Codigo, "X800") << r.Erros[i].Descricao;
  EXPECT_NE(n.servidor.membros().back().find(
                "<e205204><xDesc>Manifestação de NFS-e - Confirmação Tácita</xDesc></e205204>"),
            std::string::npos)
      << n.servidor.membros().back();
}

TEST(NfseNacionalEventos, EmptySecondEventStopsTheQuery) {
  Nacional n("nacional-eventos-vazio");
  const std::string k = autorizar(n, 7);
  TInfEvento ev;
  ev.pedRegEvento.tpAmb = 2;
  ev.pedRegEvento.verAplic = "Orvane-1.0";
  ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
  ev.pedRegEvento.chNFSe = k;
  ev.pedRegEvento.tpEvento = TtpEvento::teConfirmacaoTomador;
  n.c().EnviarEvento(ev);
  ASSERT_TRUE(n.c().WebService.EnviarEvento.Sucesso) << erros(n.c().WebService.EnviarEvento);
  EXPECT_NE(n.servidor.membros().back().find("<e203202><xDesc>"), std::string::npos);
  n.c().EnviarEvento(ev);
  n.servidor.falhar(FalhaNacional::EventoVazioNaConsulta);
  TNFSeConsultarEventoResponse& q = n.c().WebService.ConsultarEvento;
  q.Clear();
  q.ChaveNFSe = k;
  q.tpEvento = TtpEvento::teNenhum;
  q.nSeqEvento = 0;
  n.c().Provider()->ConsultarEvento();
  EXPECT_EQ(n.servidor.caminhos().back(), "GET /SefinNacional/nfse/" + k + "/eventos");
  EXPECT_EQ(q.Resumos.Count(), 2u);
  ASSERT_EQ(q.Erros.Count(), 1u);
  EXPECT_EQ(q.Erros[0].Codigo, "X203");
  EXPECT_EQ(q.tpEvento, TtpEvento::teConfirmacaoTomador);  // the first event's fields stay
  // A sequence without the kind of event names no address: nothing is asked.
  const std::size_t pedidos = n.servidor.caminhos().size();
  q.Clear();
  q.ChaveNFSe = k;
  q.tpEvento = TtpEvento::teNenhum;
  q.nSeqEvento = 2;
  n.c().Provider()->ConsultarEvento();
  EXPECT_EQ(n.servidor.caminhos().size(), pedidos);
  ASSERT_EQ(q.Erros.Count(), 1u);
  EXPECT_EQ(q.Erros[0].Descricao, "Tipo do evento não informado para a sequência 2.");
}

TEST(NfseNacionalConsultas, DistributionParametersAndDanfse) {
  Nacional n("nacional-consultas");
  const std::string k = autorizar(n, 123);
  TInfEvento ev;
  ev.pedRegEvento.tpAmb = 2;
  ev.pedRegEvento.verAplic = "Orvane-1.0";
  ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
  ev.pedRegEvento.chNFSe = k;
  ev.pedRegEvento.cMotivo = 2;
  ev.pedRegEvento.xMotivo = "Servico nao prestado";
  n.c().EnviarEvento(ev);
  ASSERT_TRUE(n.c().WebService.EnviarEvento.Sucesso) << erros(n.c().WebService.EnviarEvento);

  // A batch of the NFS-e and its event: two summaries, the NFS-e into its note.
  n.c().NotasFiscais.Clear();
  n.nota(123);
  n.c().ConsultarDFe(0);
  const TNFSeConsultarDFeResponse& d = n.c().WebService.ConsultarDFe;
  EXPECT_TRUE(d.Sucesso) << erros(d);
  EXPECT_EQ(n.servidor.caminhos().back(), "GET /SefinNacional/DFe/0");
  ASSERT_EQ(d.Resumos.Count(), 2u);
  EXPECT_EQ(d.Resumos[0].TipoDoc, "NFSE");
  EXPECT_EQ(d.Resumos[1].TipoDoc, "EVENTO");
  EXPECT_EQ(d.Resumos[1].idNota, k);
  EXPECT_EQ(d.Resumos[1].nSeqEvento, 1);
  ASSERT_EQ(n.c().NotasFiscais.Count(), 1u);
  EXPECT_EQ(n.c().NotasFiscais[0].XmlNfse, n.servidor.notas().at(k).nfse);
  n.c().ConsultarDFe(5);
  EXPECT_EQ(n.c().WebService.ConsultarDFe.Situacao, "NENHUM_DOCUMENTO_LOCALIZADO");
  EXPECT_EQ(n.c().WebService.ConsultarDFe.Resumos.Count(), 0u);
  n.c().ConsultarDFe("11222333000181", 0);
  EXPECT_EQ(n.servidor.caminhos().back(), "GET /SefinNacional/DFe/0?cnpjConsulta=11222333000181");

  // Rates of 5 March 2025: the competence month first.
  n.c().ConsultarParametros(TParamMunic::pmAliquota, "010101000", orvane::core::DateTime::fromCivil(2025, 3, 5), "");
  const TNFSeConsultarParamResponse& p = n.c().WebService.ConsultarParam;
  EXPECT_TRUE(p.Sucesso) << erros(p);
  EXPECT_EQ(n.servidor.caminhos().back(), "GET /SefinNacional/parametrizacao/3550308/01.01.01.000/03-05-2025/aliquota");
  const std::vector<std::string> aliq = {"Mensagem: Parâmetros do município 3550308", "Insidencia: Local do estabelecimento",
                                         "Alíquota: 2.00", "Data Inicial: 01/01/2025", "Data Final: "};
  EXPECT_EQ(p.Parametros, aliq);
  n.c().ConsultarParametros(TParamMunic::pmConvenio, "", orvane::core::DateTime::fromCivil(2025, 3, 5), "");
  const std::vector<std::string>& conv = n.c().WebService.ConsultarParam.Parametros;
  ASSERT_GE(conv.size(), 3u);
  EXPECT_EQ(conv[1], "Aderente ao Ambiente Nacional: 1 - Sim");
  EXPECT_EQ(conv[2], "Aderente ao Emissor Nacional: 0 - Não");
  // A benefit number goes into the path only as digits.
  n.c().ConsultarParametros(TParamMunic::pmBeneficios, "", orvane::core::DateTime::fromCivil(2025, 3, 5), "1/../x");
  EXPECT_EQ(n.c().WebService.ConsultarParam.Erros[0].Codigo, "X118");

  // The DANFSE: the PDF named by the key; "Not Found" gives X214 and no file.
  n.c().ObterDANFSE(k);
  const TNFSeObterDANFSEResponse& f = n.c().WebService.ObterDANFSE;
  EXPECT_TRUE(f.Sucesso) << erros(f);
  EXPECT_EQ(std::filesystem::path(f.PathNome).filename().string(), k + "-nfse.pdf");
  EXPECT_EQ(lerArquivoServico(f.PathNome).rfind("%PDF-", 0), 0u);
  const std::string outra = std::string(49, '9') + "1";
  n.c().ObterDANFSE(outra);
  EXPECT_EQ(n.c().WebService.ObterDANFSE.Erros[0].Codigo, "X214");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(f.PathNome).parent_path() / (outra + "-nfse.pdf")));
  // A key that is not 50 digits never reaches a path.
  n.c().ObterDANFSE("../../etc");
  EXPECT_EQ(n.c().WebService.ObterDANFSE.Erros[0].Codigo, "X118");
  EXPECT_NE(n.servidor.caminhos().back().find(outra), std::string::npos);
}

TEST(NfseNacionalCorpo, GzipHeaderAndBase64) {
  const std::string corpo = TZAZiNFSeProviderPadraoNacional::CorpoJson("dpsXmlGZipB64", "<a>\r\n1</a>\n");
  const nlohmann::json o = nlohmann::json::parse(corpo);
  const std::string gz = pd::base64Decode(o["dpsXmlGZipB64"].get<std::string>());
  ASSERT_GE(gz.size(), 10u);
  EXPECT_EQ(gz.substr(4, 4), std::string(4, '\0'));  // no time stamp
  EXPECT_EQ(static_cast<unsigned char>(gz[9]), 0xFF);  // operating system unknown
  EXPECT_EQ(pd::gzipDecompress(gz), "<a>1</a>");
}

// A registered event answer damaged on its way is refused whole, with the place named:
// nothing of it taken for the outcome (an unreadable event code is no cancellation),
// no event file written.
TEST(NfseNacionalEventos, DamagedEventAnswerIsRefusedWhole) {
  Nacional n("nacional-eventos-danificados");
  const std::string k = autorizar(n, 31);
  TInfEvento ev;
  ev.pedRegEvento.tpAmb = 2;
  ev.pedRegEvento.verAplic = "Orvane-1.0";
  ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
  ev.pedRegEvento.chNFSe = k;
  ev.pedRegEvento.tpEvento = TtpEvento::teConfirmacaoTomador;
  const struct {
    const char* caso;
    std::string de, para, lugar;
  } casos[] = {
      {"código de evento desconhecido", k + "203202", k + "999999", "Id inválido"},
      {"Id curto", "Id=\"EVT" + k, "Id=\"EVT" + k.substr(0, 40), "Id inválido"},
      {"sequência com letra", "</nSeqEvento>", "a</nSeqEvento>", "nSeqEvento inválido: "},
      {"data ilegível", "<dhProc>", "<dhProc>ontem", "dhProc inválido"},
      {"palavra colada à data", "</dhProc>", "ontem</dhProc>", "dhProc inválido"},
      {"documento cortado", "</infEvento>", "", "não pôde ser lida"},
  };
  for (const auto& c : casos) {
    n.servidor.danificar(c.de, c.para);
    n.c().EnviarEvento(ev);
    const TNFSeEnviarEventoResponse& r = n.c().WebService.EnviarEvento;
    EXPECT_FALSE(r.Sucesso) << c.caso;
    ASSERT_EQ(r.Erros.Count(), 1u) << c.caso << ": " << erros(r);
    EXPECT_EQ(r.Erros[0].Codigo, "X201") << c.caso;
    EXPECT_NE(r.Erros[0].Descricao.find(c.lugar), std::string::npos) << c.caso << ": " << r.Erros[0].Descricao;
    EXPECT_FALSE(r.SucessoCanc) << c.caso;
    EXPECT_TRUE(r.DescSituacao.empty()) << c.caso;
    EXPECT_TRUE(r.idEvento.empty()) << c.caso;
    EXPECT_EQ(r.PathNome.find("procEveNFSe"), std::string::npos) << c.caso;
  }

  // The same damage in a query: that event is refused, the others are read.
  n.servidor.danificar("</nSeqEvento>", "x</nSeqEvento>");
  n.c().ConsultarEvento(k);
  const TNFSeConsultarEventoResponse& q = n.c().WebService.ConsultarEvento;
  ASSERT_EQ(q.Resumos.Count(), std::size(casos)) << erros(q) << n.servidor.caminhos().back();
  ASSERT_EQ(q.Erros.Count(), std::size(casos)) << erros(q);
  EXPECT_EQ(q.Erros[0].Codigo, "X201");
  EXPECT_TRUE(q.idEvento.empty());
  n.servidor.danificar("", "");
  n.c().ConsultarEvento(k);
  EXPECT_TRUE(n.c().WebService.ConsultarEvento.Sucesso) << erros(n.c().WebService.ConsultarEvento);
  EXPECT_EQ(n.c().WebService.ConsultarEvento.tpEvento, TtpEvento::teConfirmacaoTomador);
}

// A distribution or parameters answer damaged on its way: the NFS-e no longer as the
// authority signed it goes into no note, an unreadable event or date is refused with
// its place named, and a parameters answer read only in part gives no lines.
TEST(NfseNacionalConsultas, DamagedAnswersAreRefusedWhole) {
  Nacional n("nacional-consultas-danificadas");
  const std::string k = autorizar(n, 40);
  TInfEvento ev;
  ev.pedRegEvento.tpAmb = 2;
  ev.pedRegEvento.verAplic = "Orvane-1.0";
  ev.pedRegEvento.dhEvento = orvane::core::DateTime::fromCivil(2024, 3, 16, 9, 0, 0);
  ev.pedRegEvento.chNFSe = k;
  ev.pedRegEvento.cMotivo = 2;
  ev.pedRegEvento.xMotivo = "Servico nao prestado";
  n.c().EnviarEvento(ev);
  ASSERT_TRUE(n.c().WebService.EnviarEvento.Sucesso) << erros(n.c().WebService.EnviarEvento);
  n.c().NotasFiscais.Clear();
  n.nota(40);

  n.servidor.danificar("<nNFSe>", "<nNFSe>9");
  n.c().ConsultarDFe(0);
  const TNFSeConsultarDFeResponse& d = n.c().WebService.ConsultarDFe;
  EXPECT_FALSE(d.Sucesso);
  ASSERT_EQ(d.Erros.Count(), 1u) << erros(d);
  EXPECT_EQ(d.Erros[0].Codigo, "X216");
  EXPECT_TRUE(n.c().NotasFiscais[0].XmlNfse.empty());
  EXPECT_EQ(n.c().NotasFiscais.Count(), 1u);

  n.servidor.danificar("<nSeqEvento>1</nSeqEvento>", "<nSeqEvento>x</nSeqEvento>");
  n.c().ConsultarDFe(0);
  ASSERT_EQ(d.Erros.Count(), 1u) << erros(d);
  EXPECT_EQ(d.Erros[0].Codigo, "X201");
  EXPECT_NE(d.Erros[0].Descricao.find("nSeqEvento"), std::string::npos) << d.Erros[0].Descricao;
  EXPECT_EQ(n.c().NotasFiscais[0].XmlNfse, n.servidor.notas().at(k).nfse);  // the sound NFS-e is taken

  // A day first, a broken clock or a word after the date: the validity date is refused.
  const TNFSeConsultarParamResponse& p = n.c().WebService.ConsultarParam;
  for (const char* dano : {"01/01/2025", "2025-01-01T0h:00:00", "2025-01-01ontem"}) {
    n.servidor.danificar("2025-01-01T00:00:00", dano);
    n.c().ConsultarParametros(TParamMunic::pmAliquota, "010101000", orvane::core::DateTime::fromCivil(2025, 3, 5), "");
    ASSERT_EQ(p.Erros.Count(), 1u) << dano << ": " << erros(p);
    EXPECT_EQ(p.Erros[0].Codigo, "X201");
    EXPECT_NE(p.Erros[0].Descricao.find(std::string("DtIni: ") + dano), std::string::npos) << p.Erros[0].Descricao;
    EXPECT_TRUE(p.Parametros.empty());
  }

  // A processing day written year first is no day of the parameters' form: refused, never
  // read as the 2026th of December of the year 31.
  n.servidor.danificar("31-12-2026", "2026-31-12");
  n.c().ConsultarParametros(TParamMunic::pmAliquota, "010101000", orvane::core::DateTime::fromCivil(2025, 3, 5), "");
  ASSERT_EQ(p.Erros.Count(), 1u) << erros(p);
  EXPECT_EQ(p.Erros[0].Codigo, "X201");
  EXPECT_NE(p.Erros[0].Descricao.find("dataHoraProcessamento"), std::string::npos) << p.Erros[0].Descricao;
  EXPECT_TRUE(p.Data.isEmpty());
  EXPECT_TRUE(p.Parametros.empty());
}

}  // namespace
