// The ABRASF 1.00 provider and its SOAP families against the local municipal service,
// which knows each family's operations as the municipality publishes them: the batch
// send with the situation and batch queries after it, the query by RPS, the NFS-e
// query and the cancellation; then the layout's messages and answers on one family.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
#include "dfe/nfse/providers/simpliss/provider.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/dfe/nfse/abrasf1_familias.h"
#include "tests/support/abrasf1_service.h"

namespace {

namespace pd = orvane::platform::dfe;
namespace tn = orvane::testnfse;
namespace tk = orvane::testkit;
using namespace orvane::dfe::nfse;
using orvane::testdfe::testCertificates;

using tn::Familia;
using tn::familia;
using tn::familias;
using tn::kCurto;
using tn::kLongo;
using tn::op;
using tn::ambiente;
using tn::erros;
using tn::kHostil;
using tn::rps;
using tn::temErro;

TEST(NfseAbrasf1Familias, EachFamilysServiceSeesItsOperationsAndTheNotesComeBackAsSent) {
  for (const Familia& f : familias()) {
    SCOPED_TRACE(f.nome);
    if (!f.ciclo) continue;
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/" + f.nome), "abrasf1-" + f.nome);
    TZAZiNFSeX& c = *a->comp;
    ASSERT_NE(c.Provider(), nullptr);
    EXPECT_EQ(c.Provider()->NomeClasse(), "TZAZiNFSeProvider" + f.nome);

    // The asynchronous batch, its situation and the batch query that brings the NFS-e.
    rps(c, 7);
    rps(c, 8);
    c.Emitir("15", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
    EXPECT_TRUE(servico.recusas().empty()) << ::testing::PrintToString(servico.recusas());
    // The family's operation of each message (the NFS-e query under its family's name).
    auto elemento = [&](const std::string& mensagem) {
      for (const tk::OperacaoMunicipal& o : f.servico.operacoes)
        if (o.mensagem == mensagem ||
            (mensagem == "nfse" && o.mensagem.rfind("ConsultarNfse", 0) == 0 && o.mensagem != "ConsultarNfseRpsEnvio"))
          return o.elemento;
      return std::string("?");
    };
    std::vector<std::string> envio{elemento("EnviarLoteRpsEnvio")};
    if (f.situacao) envio.push_back(elemento("ConsultarSituacaoLoteRpsEnvio"));
    envio.push_back(elemento("ConsultarLoteRpsEnvio"));
    const auto ops = servico.operacoes();
    EXPECT_EQ(ops, envio);
    EXPECT_FALSE(e.Protocolo.empty());
    ASSERT_TRUE(c.WebService.ConsultaLoteRps.Sucesso) << erros(c.WebService.ConsultaLoteRps);
    EXPECT_EQ(c.WebService.ConsultaLoteRps.Situacao, "4");
    ASSERT_EQ(c.NotasFiscais.Count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      TNotaFiscal& n = c.NotasFiscais[i];
      EXPECT_TRUE(n.Confirmada);
      EXPECT_NE(n.XmlNfse.find("<CompNfse"), std::string::npos);
      EXPECT_EQ(n.NomeArq.size() > 9 ? n.NomeArq.substr(n.NomeArq.size() - 9) : n.NomeArq, "-nfse.xml");
      EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;
      // What the municipality issued from what it received.
      EXPECT_EQ(n.NFSe().Servico.Discriminacao, kHostil);
      EXPECT_EQ(n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
      EXPECT_FALSE(n.NFSe().Numero.empty());
    }
    EXPECT_EQ(c.NotasFiscais.FindByRps("8")->NFSe().Servico.Valores.ValorServicos, 108);

    // Connected with the client certificate only where the family uses it; the
    // server's identity is checked either way.
    for (const auto& p : servico.pedidos()) EXPECT_EQ(p.clientCertificate.empty(), !f.certificado);

    // The query by RPS finds the note of that RPS.
    const std::string nfse8 = c.NotasFiscais.FindByRps("8")->NFSe().Numero;
    TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "8";
    q.SerieRps = "A";
    q.TipoRps = "1";
    c.Provider()->ConsultaNFSeporRps();
    ASSERT_TRUE(q.Sucesso) << erros(q) << ::testing::PrintToString(servico.recusas());
    EXPECT_EQ(q.NumeroNota, nfse8);
    // FISS-LEX's NFS-e queries leave in the list exactly the NFS-e returned.
    EXPECT_EQ(c.NotasFiscais.Count(), f.nome == "FISSLex" ? 1u : 2u);

    // The NFS-e query by number.
    c.ConsultarNFSePorNumero(nfse8);
    const TNFSeConsultaNFSeResponse& cn = c.WebService.ConsultaNFSe;
    ASSERT_TRUE(cn.Sucesso) << erros(cn) << ::testing::PrintToString(servico.recusas());
    ASSERT_EQ(cn.Resumos.Count(), 1u);
    EXPECT_EQ(cn.Resumos[0].NumeroRps, "8");

    // The cancellation, confirmed by the service; a family without the service
    // refuses it before anything is built.
    TInfCancelamento inf;
    inf.NumeroNFSe = nfse8;
    inf.CodCancelamento = "2";
    inf.MotCancelamento = kHostil;
    c.CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
    const auto todas = servico.operacoes();
    if (!f.cancela) {
      EXPECT_TRUE(temErro(k, "X001")) << erros(k);
      EXPECT_TRUE(k.ArquivoEnvio.empty());
      for (const auto& o : todas) EXPECT_EQ(o.find("Cancel"), std::string::npos) << o;
    } else {
      ASSERT_TRUE(k.Sucesso) << erros(k) << ::testing::PrintToString(servico.recusas());
      EXPECT_EQ(k.RetCancelamento.Situacao, "Cancelado");
      EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, nfse8);
      // After the cancellation the component asks for the NFS-e again.
      std::vector<std::string> depois = envio;
      for (const char* m : {"ConsultarNfseRpsEnvio", "nfse", "CancelarNfseEnvio", "nfse"}) depois.push_back(elemento(m));
      EXPECT_EQ(todas, depois);
      // The NFS-e is cancelled once: the service refuses the second request.
      c.CancelarNFSe(inf);
      EXPECT_FALSE(c.WebService.CancelaNFSe.Sucesso);
      if (!f.servico.respostaEletronica) {
        EXPECT_NE(erros(c.WebService.CancelaNFSe).find(orvane::testkit::municipal::codigosAbrasf().jaCancelada), std::string::npos)
            << erros(c.WebService.CancelaNFSe);
      }
    }
    EXPECT_TRUE(servico.recusas().empty()) << ::testing::PrintToString(servico.recusas());
  }
}

std::size_t contar(const std::string& t, const std::string& s) {
  std::size_t n = 0;
  for (std::size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
  return n;
}

// The layout's messages, on a family without prefixes, with Identificador "id" and no
// version attribute on the batch.
TEST(NfseAbrasf1Mensagens, BatchOfTwoRpsWithNumber15) {
  const Familia f = familia("GovBr");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/GovBr"), "abrasf1-lote15");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  rps(c, 31);
  rps(c, 32, "11222333000181");
  c.Emitir("15", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  const std::string m = servico.mensagens().at(0);
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(m);
  EXPECT_EQ(d.root().name(), "EnviarLoteRpsEnvio");
  EXPECT_EQ(contar(m, "xmlns=\"" + std::string(kLongo) + "\""), 1u) << m;
  EXPECT_EQ(m.find("xmlns:"), std::string::npos);
  EXPECT_EQ(m.rfind("<EnviarLoteRpsEnvio xmlns=\"" + std::string(kLongo) + "\"><LoteRps id=\"Lote_15\"><NumeroLote>15</NumeroLote>", 0), 0u) << m;
  EXPECT_NE(m.find("<QuantidadeRps>2</QuantidadeRps>"), std::string::npos);
  const std::size_t r31 = m.find("<Numero>31</Numero>"), r32 = m.find("<Numero>32</Numero>");
  ASSERT_NE(r31, std::string::npos);
  EXPECT_LT(r31, r32);
  // The taker's document by its length.
  EXPECT_NE(m.find("<CpfCnpj><Cpf>11144477735</Cpf></CpfCnpj>"), std::string::npos);
  EXPECT_NE(m.find("<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"), std::string::npos);
  // The RPS kept as signed, each with the declaration.
  EXPECT_EQ(c.NotasFiscais[0].XmlRps.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Rps", 0), 0u);
}

TEST(NfseAbrasf1Mensagens, RefusalsBeforeAnythingIsSent) {
  const Familia f = familia("GovBr");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/GovBr"), "abrasf1-recusas");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaAposCancelar = false;
  // Every check runs: the synchronous mode with no batch number and no RPS.
  c.Emitir("", TmodoEnvio::meLoteSincrono, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  EXPECT_TRUE(temErro(e, "X001") && temErro(e, "X111") && temErro(e, "X002")) << erros(e);
  // The query kinds this layout does not have, the cancellation without number or code.
  c.ConsultarNFSeServicoPrestadoPorNumero("1");
  EXPECT_TRUE(temErro(c.WebService.ConsultaNFSe, "X001"));
  TInfCancelamento semNumero;
  semNumero.CodCancelamento = "1";
  c.CancelarNFSe(semNumero);
  EXPECT_TRUE(temErro(c.WebService.CancelaNFSe, "X108"));
  TInfCancelamento semCodigo;
  semCodigo.NumeroNFSe = "5";
  c.CancelarNFSe(semCodigo);
  EXPECT_TRUE(temErro(c.WebService.CancelaNFSe, "X109"));
  c.ConsultarSituacao("");
  EXPECT_TRUE(temErro(c.WebService.ConsultaSituacao, "X101"));
  EXPECT_TRUE(servico.pedidos().empty());
  // The services the layout does not have.
  EXPECT_THROW(c.Provider()->GerarToken(), orvane::dfe::EZAZiDFeException);
}

TEST(NfseAbrasf1Mensagens, NfseQueryCriteria) {
  const Familia f = familia("GovBr");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/GovBr"), "abrasf1-criterios");
  TZAZiNFSeX& c = *a->comp;
  TInfConsultaNFSe inf;
  inf.tpConsulta = TtpConsulta::tcPorPeriodo;
  inf.DataInicial = orvane::core::DateTime::fromCivil(2024, 3, 1);
  inf.CNPJTomador = "111.444.777-35";
  inf.CNPJInter = "11222333000181";
  inf.RazaoInter = "Inter & Cia <Ltda>";
  c.ConsultarNFSeGenerico(inf);
  ASSERT_FALSE(servico.mensagens().empty()) << ::testing::PrintToString(servico.recusas());
  const std::string m = servico.mensagens().back();
  // One of the two dates zero: no period.
  EXPECT_EQ(m.find("PeriodoEmissao"), std::string::npos) << m;
  EXPECT_NE(m.find("<Tomador><CpfCnpj><Cpf>11144477735</Cpf></CpfCnpj></Tomador>"), std::string::npos) << m;
  EXPECT_NE(m.find("<RazaoSocial>Inter &amp; Cia &lt;Ltda&gt;</RazaoSocial><CpfCnpj><Cnpj>11222333000181</Cnpj>"),
            std::string::npos)
      << m;
  inf.DataFinal = orvane::core::DateTime::fromCivil(2024, 3, 31);
  c.ConsultarNFSeGenerico(inf);
  EXPECT_NE(servico.mensagens().back().find(
                "<PeriodoEmissao><DataInicial>2024-03-01</DataInicial><DataFinal>2024-03-31</DataFinal></PeriodoEmissao>"),
            std::string::npos);
  // An emitter without a municipal registration: no such element, in the query nor in the
  // cancellation.
  ASSERT_NE(servico.mensagens().back().find("<InscricaoMunicipal>"), std::string::npos);
  c.Configuracoes.Geral.Emitente.InscMun.clear();
  c.ConsultarNFSeGenerico(inf);
  EXPECT_EQ(servico.mensagens().back().find("InscricaoMunicipal"), std::string::npos) << servico.mensagens().back();
  c.Configuracoes.Geral.ConsultaAposCancelar = false;
  TInfCancelamento canc;
  canc.NumeroNFSe = "9";
  canc.CodCancelamento = "1";
  const std::size_t antes = servico.mensagens().size();
  c.CancelarNFSe(canc);
  ASSERT_EQ(servico.mensagens().size(), antes + 1) << erros(c.WebService.CancelaNFSe);
  EXPECT_EQ(servico.mensagens().back().find("InscricaoMunicipal"), std::string::npos) << servico.mensagens().back();
}

// The answers as the municipality may write them.
TEST(NfseAbrasf1Respostas, MessagesEmptyAnswersAndCancellationWithoutConfirmation) {
  const Familia f = familia("GovBr");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/GovBr"), "abrasf1-respostas");
  TZAZiNFSeX& c = *a->comp;
  const std::string ns = " xmlns=\"" + std::string(kLongo) + "\"";

  // One message with a text and one without: one error, the situation "3".
  servico.proximoDocumento("<ConsultarSituacaoLoteRpsResposta" + ns +
                           "><ListaMensagemRetorno><MensagemRetorno><Codigo>E86</Codigo><Mensagem>Protocolo inexistente"
                           "</Mensagem><Correcao>Confira</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E0</Codigo>"
                           "<Mensagem></Mensagem></MensagemRetorno></ListaMensagemRetorno></ConsultarSituacaoLoteRpsResposta>");
  c.ConsultarSituacao("PR9");
  const TNFSeConsultaSituacaoResponse& s = c.WebService.ConsultaSituacao;
  ASSERT_EQ(s.Erros.Count(), 1u) << erros(s);
  EXPECT_EQ(s.Erros[0].Codigo, "E86");
  EXPECT_EQ(s.Erros[0].Correcao, "Confira");
  EXPECT_FALSE(s.Sucesso);
  EXPECT_EQ(s.Situacao, "3");

  // A situation outside the table is no success and no situation.
  servico.proximoDocumento("<ConsultarSituacaoLoteRpsResposta" + ns +
                           "><NumeroLote>9</NumeroLote><Situacao>7</Situacao></ConsultarSituacaoLoteRpsResposta>");
  c.ConsultarSituacao("PR9");
  EXPECT_FALSE(s.Sucesso);
  EXPECT_TRUE(temErro(s, "X201")) << erros(s);
  EXPECT_EQ(s.Situacao, "");
  EXPECT_EQ(s.NumeroLote, "");

  // The list in the lower-case spelling some services use.
  rps(c, 40);
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  servico.proximoDocumento("<EnviarLoteRpsResposta" + ns +
                           "><Listamensagemretorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já informado."
                           "</Mensagem></MensagemRetorno></Listamensagemretorno></EnviarLoteRpsResposta>");
  c.Emitir("41", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "E10");

  // An answer without its document: X201 alone, never success.
  servico.proximoDocumento("");
  c.ConsultarLoteRps("PR1");
  const TNFSeConsultaLoteRpsResponse& l = c.WebService.ConsultaLoteRps;
  ASSERT_EQ(l.Erros.Count(), 1u) << erros(l);
  EXPECT_EQ(l.Erros[0].Codigo, "X201");
  EXPECT_FALSE(l.Sucesso);

  // A cancellation answer with a date and no confirmation is not a cancellation.
  servico.proximoDocumento("<CancelarNfseResposta" + ns +
                           "><Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento id=\"Canc_1\"><IdentificacaoNfse>"
                           "<Numero>9</Numero></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                           "</InfPedidoCancelamento></Pedido><DataHora>2024-03-16T09:00:00</DataHora></Confirmacao>"
                           "</Cancelamento></CancelarNfseResposta>");
  TInfCancelamento inf;
  inf.NumeroNFSe = "9";
  inf.CodCancelamento = "1";
  c.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  EXPECT_EQ(k.RetCancelamento.Situacao, "");
  EXPECT_FALSE(k.RetCancelamento.DataHora.isEmpty());
  EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "9");
  EXPECT_GE(k.Alertas.Count(), 1u);
  EXPECT_TRUE(k.PathNome.empty());

  // A confirmation given twice, the later one refusing, is no cancellation; nor is a
  // second Confirmacao or Cancelamento beside the one that confirms.
  const std::string confirma = "<Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>"
                               "2024-03-16T09:00:00</DataHora></InfConfirmacaoCancelamento>";
  const std::string nega = "<InfConfirmacaoCancelamento><Sucesso>false</Sucesso></InfConfirmacaoCancelamento>";
  for (const auto& [corpo, tag] :
       {std::pair<std::string, std::string>{"<Cancelamento>" + confirma + nega + "</Confirmacao></Cancelamento>",
                                            "InfConfirmacaoCancelamento"},
        {"<Cancelamento>" + confirma + "</Confirmacao><Confirmacao/></Cancelamento>", "Confirmacao"},
        {"<Cancelamento>" + confirma + "</Confirmacao></Cancelamento><Cancelamento/>", "Cancelamento"}}) {
    c.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
    servico.proximoDocumento("<CancelarNfseResposta" + ns + ">" + corpo + "</CancelarNfseResposta>");
    c.CancelarNFSe(inf);
    EXPECT_FALSE(k.Sucesso) << tag;
    EXPECT_EQ(k.RetCancelamento.Situacao, "") << tag;
    EXPECT_NE(erros(k).find("A tag " + tag + " de "), std::string::npos) << erros(k);
    EXPECT_TRUE(k.PathNome.empty()) << tag;
  }

  // A confirmation that says no, dated or not, is a refusal the caller sees.
  for (const std::string sucesso : {"false", "0"}) {
    c.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
    servico.proximoDocumento("<CancelarNfseResposta" + ns + "><Cancelamento><Confirmacao><InfConfirmacaoCancelamento>"
                             "<Sucesso>" + sucesso + "</Sucesso><DataHora>2024-03-16T09:00:00</DataHora>"
                             "</InfConfirmacaoCancelamento></Confirmacao></Cancelamento></CancelarNfseResposta>");
    c.CancelarNFSe(inf);
    EXPECT_FALSE(k.Sucesso) << sucesso;
    EXPECT_TRUE(temErro(k, "X204")) << erros(k);
    EXPECT_EQ(k.RetCancelamento.Situacao, "") << sucesso;
    EXPECT_TRUE(k.PathNome.empty()) << sucesso;
  }

  // An RPS answered by two NFS-e, a query by two lists, or a note whose cancellation is
  // given twice: which the service meant cannot be told, and no note takes either.
  const std::string nota = "<CompNfse><Nfse><InfNfse><Numero>77</Numero><IdentificacaoRps><Numero>9</Numero>"
                           "</IdentificacaoRps></InfNfse></Nfse></CompNfse>";
  const std::size_t notas = c.NotasFiscais.Count();
  TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
  for (const auto& [corpo, tag] :
       {std::pair<std::string, std::string>{nota + nota, "CompNfse"},
        {"<CompNfse><Nfse><InfNfse><Numero>77</Numero></InfNfse><InfNfse><Numero>78</Numero></InfNfse></Nfse></CompNfse>",
         "InfNfse"},
        {"<CompNfse><NfseCancelamento/><NfseCancelamento/><Nfse><InfNfse><Numero>77</Numero></InfNfse></Nfse></CompNfse>",
         "NfseCancelamento"}}) {
    servico.proximoDocumento("<ConsultarNfseRpsResposta" + ns + ">" + corpo + "</ConsultarNfseRpsResposta>");
    q.Clear();
    q.NumeroRps = "9";
    q.SerieRps = "A";
    q.TipoRps = "1";
    c.Provider()->ConsultaNFSeporRps();
    EXPECT_FALSE(q.Sucesso) << tag;
    EXPECT_NE(erros(q).find("A tag " + tag + " de "), std::string::npos) << erros(q);
    EXPECT_EQ(c.NotasFiscais.Count(), notas) << tag;
  }
  servico.proximoDocumento("<ConsultarNfseResposta" + ns + "><ListaNfse>" + nota + "</ListaNfse><ListaNfse/>"
                           "</ConsultarNfseResposta>");
  c.ConsultarNFSePorNumero("77");
  EXPECT_FALSE(c.WebService.ConsultaNFSe.Sucesso);
  EXPECT_NE(erros(c.WebService.ConsultaNFSe).find("A tag ListaNfse de "), std::string::npos)
      << erros(c.WebService.ConsultaNFSe);
  EXPECT_EQ(c.NotasFiscais.Count(), notas);
}

// CIGA's cancellation answer without the service's confirmation is an error.
TEST(NfseAbrasf1Respostas, CigaCancellationWithoutConfirmation) {
  const Familia f = familia("CIGA");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/CIGA"), "abrasf1-ciga-cancelamento");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaAposCancelar = false;
  servico.proximoDocumento("<CancelarNfseResposta xmlns=\"" + std::string(kCurto) +
                           "\"><RetCancelamento><NfseCancelamento><DataHora>2024-03-16T09:00:00</DataHora>"
                           "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>");
  TInfCancelamento inf;
  inf.NumeroNFSe = "5";
  inf.CodCancelamento = "1";
  c.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = c.WebService.CancelaNFSe;
  EXPECT_TRUE(temErro(k, "X204")) << erros(k);
  EXPECT_FALSE(k.Sucesso);
  EXPECT_EQ(k.RetCancelamento.Situacao, "");
  EXPECT_FALSE(k.RetCancelamento.DataHora.isEmpty());

  // A confirmed cancellation whose date cannot be read is refused whole, the date named.
  c.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
  servico.proximoDocumento("<CancelarNfseResposta xmlns=\"" + std::string(kCurto) +
                           "\"><RetCancelamento><NfseCancelamento><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                           "<DataHora>16/03/2024 09:00</DataHora></InfConfirmacaoCancelamento></NfseCancelamento>"
                           "</RetCancelamento></CancelarNfseResposta>");
  c.CancelarNFSe(inf);
  ASSERT_TRUE(temErro(k, "X201")) << erros(k);
  EXPECT_NE(erros(k).find("DataHora: 16/03/2024 09:00"), std::string::npos) << erros(k);
  EXPECT_FALSE(k.Sucesso);
  EXPECT_EQ(k.RetCancelamento.Situacao, "");
  EXPECT_TRUE(k.RetCancelamento.Sucesso.empty());

  // Two confirmations, the later one refusing: which the service meant cannot be told.
  c.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
  servico.proximoDocumento("<CancelarNfseResposta xmlns=\"" + std::string(kCurto) +
                           "\"><RetCancelamento><NfseCancelamento><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                           "<DataHora>2024-03-16T09:00:00</DataHora></InfConfirmacaoCancelamento><InfConfirmacaoCancelamento>"
                           "<Sucesso>false</Sucesso></InfConfirmacaoCancelamento></NfseCancelamento></RetCancelamento>"
                           "</CancelarNfseResposta>");
  c.CancelarNFSe(inf);
  EXPECT_FALSE(k.Sucesso);
  EXPECT_EQ(k.RetCancelamento.Situacao, "");
  EXPECT_NE(erros(k).find("A tag InfConfirmacaoCancelamento de "), std::string::npos) << erros(k);

  // The service's confirmation saying no, without a message: no cancellation, and no success.
  for (const char* nao : {"false", "0"}) {
    c.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
    servico.proximoDocumento("<CancelarNfseResposta xmlns=\"" + std::string(kCurto) +
                             "\"><RetCancelamento><NfseCancelamento><InfConfirmacaoCancelamento><Sucesso>" + nao +
                             "</Sucesso><DataHora>2024-03-16T09:00:00</DataHora></InfConfirmacaoCancelamento>"
                             "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>");
    c.CancelarNFSe(inf);
    EXPECT_TRUE(temErro(k, "X204")) << erros(k);
    EXPECT_FALSE(k.Sucesso) << nao;
    EXPECT_EQ(k.RetCancelamento.Situacao, "");
  }
}

TEST(NfseAbrasf1Respostas, CigaHtmlPageIsTheServicesMessage) {
  const Familia f = familia("CIGA");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/CIGA"), "abrasf1-ciga-html");
  TZAZiNFSeX& c = *a->comp;
  rps(c, 50);
  servico.proximaPagina("<!DOCTYPE html><html><body><div class=\"error\">Prestador n&atilde;o habilitado</div></body></html>",
                        "text/html; charset=utf-8");
  c.Emitir("51", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "");
  EXPECT_EQ(e.Erros[0].Descricao, "Prestador não habilitado");
}

// DBSeller and Contass answer a failure of their own service with "ErroWebServiceResposta"
// in place of the message list: its code and message are the error; an empty message none.
TEST(NfseAbrasf1Respostas, DbsellerServiceErrorInPlaceOfTheMessageList) {
  for (const char* nome : {"DBSeller", "Contass"}) {
    SCOPED_TRACE(nome);
    const Familia f = familia(nome);
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url(std::string("/") + nome), std::string("abrasf1-erro-servico-") + nome);
    TZAZiNFSeX& c = *a->comp;
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    rps(c, 70);
    servico.proximoDocumento("<EnviarLoteRpsResposta><ErroWebServiceResposta><CodigoErro>500</CodigoErro><MensagemErro>"
                             "Servico temporariamente indisponivel</MensagemErro></ErroWebServiceResposta>"
                             "</EnviarLoteRpsResposta>");
    c.Emitir("71", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "500");
    EXPECT_EQ(e.Erros[0].Descricao, "Servico temporariamente indisponivel");
    EXPECT_FALSE(e.Sucesso);
    EXPECT_TRUE(e.Protocolo.empty());
    servico.proximoDocumento("<EnviarLoteRpsResposta><ErroWebServiceResposta><CodigoErro>500</CodigoErro><MensagemErro>"
                             "</MensagemErro></ErroWebServiceResposta></EnviarLoteRpsResposta>");
    c.Emitir("72", TmodoEnvio::meAutomatico, false);
    EXPECT_FALSE(temErro(c.WebService.Emite, "500")) << erros(c.WebService.Emite);
    // Beside an empty message list, with a protocol, the failure is still the answer.
    servico.proximoDocumento("<EnviarLoteRpsResposta><ListaMensagemRetorno/><Protocolo>P73</Protocolo>"
                             "<ErroWebServiceResposta><CodigoErro>501</CodigoErro><MensagemErro>Falha</MensagemErro>"
                             "</ErroWebServiceResposta></EnviarLoteRpsResposta>");
    c.Emitir("73", TmodoEnvio::meAutomatico, false);
    EXPECT_FALSE(c.WebService.Emite.Sucesso);
    EXPECT_TRUE(temErro(c.WebService.Emite, "501")) << erros(c.WebService.Emite);
  }
}

// FISS-LEX answers the batch query with its operation's whole response element: an NFS-e
// in "ComplNfse" is read as one in "CompNfse"; an element without its NFS-e ends the
// reading with X203, the NFS-e read before it kept. The query goes without its root.
TEST(NfseAbrasf1Respostas, FissLexBatchAnswerAndItsNfseElements) {
  const Familia f = familia("FISSLex");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/FISSLex"), "abrasf1-fisslex-lote");
  TZAZiNFSeX& c = *a->comp;
  auto nfse = [](int n) {
    const std::string s = std::to_string(n);
    return "<ComplNfse><Nfse><InfNfse><Numero>" + s + "</Numero><CodigoVerificacao>CV" + s +
           "</CodigoVerificacao><IdentificacaoRps><Numero>" + s + "</Numero></IdentificacaoRps></InfNfse></Nfse>"
           "</ComplNfse>";
  };
  const std::string ns = " xmlns=\"" + std::string(kLongo) + "\"";
  servico.proximoDocumento("<ConsultarLoteRpsResposta" + ns + "><ListaNfse>" + nfse(11) + nfse(12) +
                           "</ListaNfse></ConsultarLoteRpsResposta>");
  c.ConsultarLoteRps("PR1");
  const TNFSeConsultaLoteRpsResponse& l = c.WebService.ConsultaLoteRps;
  EXPECT_TRUE(l.Sucesso) << erros(l);
  EXPECT_EQ(l.Situacao, "4");
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Numero, "12");
  ASSERT_FALSE(servico.pedidos().empty());
  EXPECT_NE(servico.pedidos()[0].body.find("<fiss:Consultarloterpsenvio><Prestador>"), std::string::npos)
      << servico.pedidos()[0].body;

  // A list with an element without its Nfse is refused whole: the NFS-e before it is
  // taken by no note.
  c.NotasFiscais.Clear();
  servico.proximoDocumento("<ConsultarLoteRpsResposta" + ns + "><ListaNfse>" + nfse(13) +
                           "<ComplNfse><Outro/></ComplNfse></ListaNfse></ConsultarLoteRpsResposta>");
  c.ConsultarLoteRps("PR2");
  EXPECT_TRUE(temErro(l, "X203")) << erros(l);
  EXPECT_FALSE(l.Sucesso);
  EXPECT_EQ(c.NotasFiscais.Count(), 0u);
}

// The FISS-LEX NFS-e queries start from an empty list: afterwards the notes are exactly
// the NFS-e the city returned, whatever the list held before.
TEST(NfseAbrasf1Respostas, FissLexNfseQueriesLeaveOnlyTheNfseReturned) {
  const Familia f = familia("FISSLex");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/FISSLex"), "abrasf1-fisslex-consultas");
  TZAZiNFSeX& c = *a->comp;
  auto nfse = [](int n) {
    const std::string s = std::to_string(n);
    return "<CompNfse><Nfse><InfNfse Id=\"nf" + s + "\"><Numero>" + s + "</Numero><CodigoVerificacao>CV" + s +
           "</CodigoVerificacao><IdentificacaoRps><Numero>" + s + "</Numero></IdentificacaoRps></InfNfse></Nfse>"
           "</CompNfse>";
  };
  const std::string ns = " xmlns=\"" + std::string(kLongo) + "\"";
  rps(c, 90);
  rps(c, 91);
  servico.proximoDocumento("<ConsultarNfseRpsResposta" + ns + ">" + nfse(21) + "</ConsultarNfseRpsResposta>");
  c.ConsultarNFSePorRps("21", "1", "1");
  const TNFSeConsultaNFSeporRpsResponse& p = c.WebService.ConsultaNFSeporRps;
  EXPECT_EQ(p.NumeroNota, "21") << erros(p);
  ASSERT_EQ(c.NotasFiscais.Count(), 1u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "21");
  // The query by RPS returns one NFS-e, the others one list: a second copy is never
  // dropped for the first, and the notes stay as they were.
  for (const std::string& corpo :
       {"<ConsultarNfseRpsResposta" + ns + ">" + nfse(22) + nfse(23) + "</ConsultarNfseRpsResposta>",
        "<ConsultarNfseResposta" + ns + "><ListaNfse>" + nfse(22) + "</ListaNfse><ListaNfse>" + nfse(23) +
            "</ListaNfse></ConsultarNfseResposta>"}) {
    SCOPED_TRACE(corpo);
    servico.proximoDocumento(corpo);
    const bool porRps = corpo.rfind("<ConsultarNfseRps", 0) == 0;
    if (porRps) c.ConsultarNFSePorRps("22", "1", "1");
    else c.ConsultarNFSePorNumero("22");
    const TNFSeWebserviceResponse& w = porRps ? static_cast<const TNFSeWebserviceResponse&>(p) : c.WebService.ConsultaNFSe;
    EXPECT_FALSE(w.Sucesso);
    EXPECT_TRUE(temErro(w, "X201")) << erros(w);
    ASSERT_EQ(c.NotasFiscais.Count(), 1u);
    EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "21");
  }

  rps(c, 92);
  servico.proximoDocumento("<ConsultarNfseResposta" + ns + "><ListaNfse>" + nfse(31) + nfse(32) +
                           "</ListaNfse></ConsultarNfseResposta>");
  c.ConsultarNFSePorNumero("31");
  const TNFSeConsultaNFSeResponse& q = c.WebService.ConsultaNFSe;
  EXPECT_TRUE(q.Sucesso) << erros(q);
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "31");
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Numero, "32");

  // An answer with a value the reader refuses leaves the list as it was.
  servico.proximoDocumento("<ConsultarNfseResposta" + ns + "><ListaNfse>" + nfse(33) +
                           tk::municipal::trocar(nfse(34), "<Numero>34</Numero><Codigo",
                                                 "<Numero>34</Numero><DataEmissao>ontem</DataEmissao><Codigo") +
                           "</ListaNfse></ConsultarNfseResposta>");
  c.ConsultarNFSePorNumero("33");
  EXPECT_FALSE(q.Sucesso);
  EXPECT_TRUE(temErro(q, "X201")) << erros(q);
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  EXPECT_EQ(c.NotasFiscais[0].NFSe().Numero, "31");
}

// BHISS sends up to three RPS in one synchronous request and gets the NFS-e back at once.
TEST(NfseAbrasf1Familias, BhissUnitarySendOfAtMostThreeRps) {
  Familia f = familia("BHISS");
  const std::string n = f.nsTabela;
  f.servico.operacoes.push_back(op("GerarNfseEnvio", "GerarNfseRequest", n + "/GerarNfse", "GerarNfseResposta", "outputXML"));
  f.servico.assinados["GerarNfseEnvio"] = "InfRps";
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/BHISS"), "abrasf1-bhiss-unitario");
  TZAZiNFSeX& c = *a->comp;
  for (int i = 1; i <= 4; ++i) rps(c, 70 + i);
  c.Emitir("70", TmodoEnvio::meUnitario, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "X003");
  EXPECT_EQ(e.Erros[0].Descricao, "Conjunto de RPS transmitidos (máximo de 3 RPS) excedido. Quantidade atual: 4");
  EXPECT_TRUE(servico.pedidos().empty());

  c.NotasFiscais.Clear();
  for (int i = 1; i <= 3; ++i) rps(c, 70 + i);
  // The batch's registration goes as letters and digits, whatever punctuation it was typed with.
  std::string& im = c.Configuracoes.Geral.Emitente.InscMun;
  const std::string imDigitos = im;
  ASSERT_GT(im.size(), 2u);
  im = im.substr(0, 2) + "." + im.substr(2) + "-";
  c.Emitir("71", TmodoEnvio::meUnitario, false);
  im = imDigitos;
  ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
  ASSERT_EQ(servico.operacoes(), std::vector<std::string>{"GerarNfseRequest"});
  EXPECT_NE(servico.mensagens()[0].find("<InscricaoMunicipal>" + imDigitos + "</InscricaoMunicipal><QuantidadeRps>"),
            std::string::npos)
      << servico.mensagens()[0];
  ASSERT_EQ(c.NotasFiscais.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(c.NotasFiscais[i].Confirmada);
    EXPECT_EQ(c.NotasFiscais[i].NFSe().IdentificacaoRps.Numero, std::to_string(71 + i));
  }

  // An answer whose list holds no NFS-e, or that has no list, is no success.
  for (const auto& [lista, codigo] : {std::pair<std::string, std::string>{"<ListaNfse></ListaNfse>", "X203"},
                                      {"<Protocolo>9</Protocolo>", "X202"}}) {
    c.NotasFiscais.Clear();
    rps(c, 80);
    servico.proximoDocumento("<GerarNfseResposta xmlns=\"" + n + "\">" + lista + "</GerarNfseResposta>");
    c.Emitir("72", TmodoEnvio::meUnitario, false);
    EXPECT_TRUE(temErro(e, codigo)) << erros(e);
    EXPECT_FALSE(e.Sucesso);
    EXPECT_FALSE(c.NotasFiscais[0].Confirmada);
  }

  // An answer whose second NFS-e cannot be read is refused whole: no note takes the first.
  c.NotasFiscais.Clear();
  for (int i = 1; i <= 3; ++i) rps(c, 90 + i);
  servico.danificar("<NaturezaOperacao>", "<NaturezaOperacao>x", 2);
  c.Emitir("73", TmodoEnvio::meUnitario, false);
  servico.danificar("", "");
  EXPECT_FALSE(e.Sucesso);
  ASSERT_TRUE(temErro(e, "X201")) << erros(e);
  EXPECT_NE(erros(e).find("NaturezaOperacao"), std::string::npos) << erros(e);
  ASSERT_EQ(c.NotasFiscais.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(c.NotasFiscais[i].XmlNfse.empty()) << i;
    EXPECT_FALSE(c.NotasFiscais[i].Confirmada) << i;
  }
}

// BHISS asks for the NFS-e by number range only.
TEST(NfseAbrasf1Familias, BhissNfseQueryByRange) {
  const Familia f = familia("BHISS");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/BHISS"), "abrasf1-bhiss-faixa");
  TZAZiNFSeX& c = *a->comp;
  c.ConsultarNFSePorPeriodo(orvane::core::DateTime::fromCivil(2024, 3, 1), orvane::core::DateTime::fromCivil(2024, 3, 31));
  EXPECT_TRUE(temErro(c.WebService.ConsultaNFSe, "X001"));
  EXPECT_TRUE(servico.pedidos().empty());
  TInfConsultaNFSe inf;
  inf.tpConsulta = TtpConsulta::tcPorFaixa;
  inf.NumeroIniNFSe = "7";
  c.ConsultarNFSeGenerico(inf);
  ASSERT_EQ(servico.mensagens().size(), 1u) << ::testing::PrintToString(servico.recusas());
  const std::string m = servico.mensagens()[0];
  EXPECT_NE(m.find("<Faixa><NumeroNfseInicial>7</NumeroNfseInicial></Faixa><Pagina>1</Pagina>"), std::string::npos) << m;
  EXPECT_EQ(m.find("NumeroNfseFinal"), std::string::npos);
}

// Thema: three RPS to the limited operation, four to the plain one; the unitary and test
// modes refused before anything is built.
TEST(NfseAbrasf1Familias, ThemaChoosesItsBatchOperationByTheRpsCount) {
  const Familia f = familia("Thema");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Thema"), "abrasf1-thema");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  for (int i = 1; i <= 3; ++i) rps(c, 80 + i);
  c.Emitir("80", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  // Four new RPS (the service takes an RPS once).
  c.NotasFiscais.Clear();
  for (int i = 4; i <= 7; ++i) rps(c, 80 + i);
  c.Emitir("81", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  EXPECT_EQ(servico.operacoes(), (std::vector<std::string>{"recepcionarLoteRpsLimitado", "recepcionarLoteRps"}));
  const auto pedidos = servico.pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_EQ(pedidos[0].header("SOAPAction").value_or(""), "urn:recepcionarLoteRpsLimitado");
  for (TmodoEnvio m : {TmodoEnvio::meUnitario, TmodoEnvio::meTeste}) {
    c.Emitir("82", m, false);
    EXPECT_TRUE(temErro(c.WebService.Emite, "X001")) << erros(c.WebService.Emite);
    EXPECT_TRUE(c.WebService.Emite.ArquivoEnvio.empty());
  }
  EXPECT_EQ(servico.pedidos().size(), 2u);
}

// Thema's synchronous batch: built by the family, sent to the operation the RPS count
// chooses, and answered with the NFS-e of each RPS at once.
TEST(NfseAbrasf1Familias, ThemaSynchronousBatchBringsTheNotesAtOnce) {
  const Familia f = familia("Thema");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Thema"), "abrasf1-thema-sincrono");
  TZAZiNFSeX& c = *a->comp;
  c.Emitir("90", TmodoEnvio::meLoteSincrono, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "X002");
  rps(c, 91);
  rps(c, 92, "11222333000181");
  c.Emitir("91", TmodoEnvio::meLoteSincrono, false);
  ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
  ASSERT_EQ(servico.operacoes(), std::vector<std::string>{"recepcionarLoteRpsLimitado"});
  EXPECT_EQ(servico.pedidos()[0].header("SOAPAction").value_or(""), "urn:recepcionarLoteRpsLimitado");
  const std::string m = servico.mensagens()[0];
  EXPECT_EQ(m.rfind("<EnviarLoteRpsEnvio xmlns=\"" + std::string(kLongo) + "\"><LoteRps id=\"Lote_91\">", 0), 0u) << m;
  EXPECT_NE(m.find("<QuantidadeRps>2</QuantidadeRps>"), std::string::npos) << m;
  ASSERT_EQ(c.NotasFiscais.Count(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const TNotaFiscal& n = c.NotasFiscais[i];
    EXPECT_TRUE(n.Confirmada) << i;
    EXPECT_FALSE(n.NFSe().Numero.empty()) << i;
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, std::to_string(91 + i)) << n.XmlNfse;
  }
  EXPECT_EQ(c.NotasFiscais[1].NFSe().Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
  // An answer without its list is an error, never a success.
  servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + std::string(kLongo) +
                           "\"><NumeroLote>92</NumeroLote><Protocolo>P9</Protocolo></EnviarLoteRpsResposta>");
  c.Emitir("92", TmodoEnvio::meLoteSincrono, false);
  EXPECT_FALSE(e.Sucesso);
  EXPECT_TRUE(temErro(e, "X202")) << erros(e);
}

// Thema writes and reads the construction work under its own name, takes a cancellation
// as confirmed by its date, and describes the nature codes in its own words.
TEST(NfseAbrasf1Familias, ThemaConstructionWorkCancellationAndNatureTexts) {
  const Familia f = familia("Thema");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Thema"), "abrasf1-thema-obra");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = rps(c, 70);
  n.NFSe().ConstrucaoCivil.CodigoObra = "OB1";
  n.NFSe().ConstrucaoCivil.Art = "ART9";
  const std::string x = n.GerarXML();
  EXPECT_NE(x.find("<ContrucaoCivil><CodigoObra>OB1</CodigoObra><Art>ART9</Art></ContrucaoCivil>"), std::string::npos) << x;
  struct Leitura {
    std::string texto, obra;
  } leituras[] = {{x, "OB1"}, {orvane::core::replaceAll(x, "ContrucaoCivil", "ConstrucaoCivil"), ""}};
  for (const Leitura& l : leituras) {
    TNotaFiscal& lida = c.NotasFiscais.New();
    ASSERT_TRUE(lida.LerXML(l.texto));
    EXPECT_EQ(lida.NFSe().ConstrucaoCivil.CodigoObra, l.obra);
  }
  // Two works in one RPS refuse it, the group named, instead of the first being read.
  {
    const std::string obra = "<ContrucaoCivil><CodigoObra>OB1</CodigoObra><Art>ART9</Art></ContrucaoCivil>";
    TNotaFiscal& lida = c.NotasFiscais.New();
    try {
      lida.LerXML(orvane::core::replaceAll(x, obra, obra + orvane::core::replaceAll(obra, "OB1", "OB3")));
      ADD_FAILURE() << "two works were read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("A tag ContrucaoCivil de "), std::string::npos) << e.what();
    }
    EXPECT_EQ(lida.NFSe().ConstrucaoCivil.CodigoObra, "");
  }
  // Sent with the work, as the municipality's schema names it.
  c.NotasFiscais.Clear();
  rps(c, 71).NFSe().ConstrucaoCivil.CodigoObra = "OB2";
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  c.Emitir("70", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());

  struct Cancelamento {
    std::string confirmacao, situacao;
  } casos[] = {{"<Confirmacao><DataHoraCancelamento>2024-03-16T09:00:00</DataHoraCancelamento></Confirmacao>",
                "Nota Cancelada"},
               {"<Confirmacao></Confirmacao>", ""}};
  for (const Cancelamento& k : casos) {
    servico.proximoDocumento("<ConsultarNfseResposta xmlns=\"" + std::string(kLongo) +
                             "\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>9</Numero><CodigoVerificacao>CV9"
                             "</CodigoVerificacao></InfNfse></Nfse><NfseCancelamento>" + k.confirmacao +
                             "</NfseCancelamento></CompNfse></ListaNfse></ConsultarNfseResposta>");
    c.ConsultarNFSePorNumero("9");
    EXPECT_EQ(c.WebService.ConsultaNFSe.DescSituacao, k.situacao) << erros(c.WebService.ConsultaNFSe);
  }
  EXPECT_EQ(c.Provider()->NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no51),
            "5.1 - Imposto Devido no municipio, com obrigação de retenção na fonte");
  EXPECT_EQ(c.Provider()->NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no1), "1 - Tributação no município");
}

// ISS Recife and ISS Rio send one RPS through GerarNfse, each in its municipality's RPS
// namespace, and read the NFS-e where each puts it.
TEST(NfseAbrasf1Familias, RecifeAndRioUnitarySendInTheirOwnNamespaces) {
  struct Caso {
    const char* familia;
    std::string raiz;      // the message's start as the service took it
    std::string semNfse;   // an answer whose NFS-e is not where the family reads it
    const char* erro;
  } casos[] = {
      {"ISSRecife",
       "<GerarNfseEnvio xmlns:ns2=\"" + std::string(kLongo) +
           "\" xmlns=\"http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd\"><Rps>",
       "<GerarNfseResposta xmlns=\"" + std::string(kLongo) + "\"><Protocolo>P1</Protocolo></GerarNfseResposta>", "X202"},
      {"ISSRio", "<GerarNfseEnvio xmlns=\"http://notacarioca.rio.gov.br/WSNacional/XSD/1/nfse_pcrj_v01.xsd\"><Rps>",
       "<GerarNfseResposta xmlns=\"" + std::string(kLongo) +
           "\"><ListaNfse><CompNfse><Nfse><InfNfse><Numero>1</Numero></InfNfse></Nfse></CompNfse></ListaNfse>"
           "</GerarNfseResposta>",
       "X203"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.familia);
    const Familia f = familia(k.familia);
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/" + f.nome), std::string("abrasf1-gerar-") + k.familia);
    TZAZiNFSeX& c = *a->comp;
    rps(c, 61);
    rps(c, 62);
    c.Emitir("60", TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
    EXPECT_TRUE(servico.pedidos().empty());

    c.NotasFiscais.Clear();
    rps(c, 63, "11222333000181");
    c.Emitir("61", TmodoEnvio::meUnitario, false);
    ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
    ASSERT_EQ(servico.operacoes(), std::vector<std::string>{"GerarNfseRequest"});
    const std::string m = servico.mensagens()[0];
    EXPECT_EQ(m.rfind(k.raiz, 0), 0u) << m;
    EXPECT_EQ(m.find("LoteRps"), std::string::npos) << m;
    ASSERT_EQ(c.NotasFiscais.Count(), 1u);
    const TNotaFiscal& n = c.NotasFiscais[0];
    EXPECT_TRUE(n.Confirmada);
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "63") << n.XmlNfse;
    EXPECT_EQ(n.NFSe().Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181") << n.XmlNfse;
    // The batch send stays the layout's (another RPS: the service takes one once).
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    c.NotasFiscais.Clear();
    rps(c, 64, "11222333000181");
    c.Emitir("62", TmodoEnvio::meLoteAssincrono, false);
    ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
    EXPECT_EQ(servico.operacoes().back(), "RecepcionarLoteRpsRequest");

    servico.proximoDocumento(k.semNfse);
    c.Emitir("63", TmodoEnvio::meUnitario, false);
    EXPECT_FALSE(e.Sucesso);
    EXPECT_TRUE(temErro(e, k.erro)) << erros(e);
  }
}

// ISS SJP: every message in its own namespace with the RPS in "tipos", the batch query
// and the NFS-e query carrying their Id, each message checked against its own schema
// file before it is sent.
TEST(NfseAbrasf1Familias, IssSjpMessagesInTheirNamespacesAndSchemas) {
  const Familia f = familia("ISSSJP");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/ISSSJP"), "abrasf1-isssjp");
  TZAZiNFSeX& c = *a->comp;
  rps(c, 31);
  c.Emitir("44", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  const auto m = servico.mensagens();
  ASSERT_EQ(m.size(), 3u);
  const std::string s = f.siteV03;
  EXPECT_EQ(m[0].rfind("<EnviarLoteRpsEnvio xmlns=\"" + s + "/servico_enviar_lote_rps_envio_v03.xsd\" xmlns:tipos=\"" + s +
                           "/tipos_v03.xsd\"><LoteRps",
                       0),
            0u)
      << m[0];
  EXPECT_NE(m[0].find("<tipos:NumeroLote>44</tipos:NumeroLote>"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find("<tipos:Rps><tipos:InfRps"), std::string::npos) << m[0];
  // The situation query carries no Id: its signature covers the whole message.
  EXPECT_NE(m[1].find("<Reference URI=\"\">"), std::string::npos) << m[1];
  // The root's start tag (the signer writes the declarations before the attribute).
  auto raiz = [](const std::string& x) { return x.substr(0, x.find('>') + 1); };
  EXPECT_EQ(raiz(m[2]), "<ConsultarLoteRpsEnvio xmlns=\"" + s + "/servico_consultar_lote_rps_envio_v03.xsd\" xmlns:tipos=\"" +
                            s + "/tipos_v03.xsd\" Id=\"44\">");
  c.ConsultarNFSePorNumero(c.NotasFiscais[0].NFSe().Numero);
  ASSERT_TRUE(c.WebService.ConsultaNFSe.Sucesso) << erros(c.WebService.ConsultaNFSe);
  EXPECT_NE(raiz(servico.mensagens().back()).find(" Id=\"" + testCertificates().issuerCnpj + "\">"), std::string::npos)
      << servico.mensagens().back();
  // Without its schema file a message is refused here, never sent.
  std::filesystem::remove(a->pasta / "servico_consultar_situacao_lote_rps_envio_v03.xsd");
  const std::size_t antes = servico.pedidos().size();
  c.ConsultarSituacao(c.WebService.Emite.Protocolo, "44");
  EXPECT_TRUE(temErro(c.WebService.ConsultaSituacao, "X800")) << erros(c.WebService.ConsultaSituacao);
  EXPECT_EQ(servico.pedidos().size(), antes);
}

// The RPS of a family as its Part's tables write it, against a file written by hand from
// them (one element a line there; none of the blanks between tags is the writer's).
TEST(NfseAbrasf1Familias, RpsOfEachFamilyMatchesItsGoldenFile) {
  for (const char* nome : {"ISSSalvador", "MetropolisWeb", "ISSIntel", "ISSNatal", "Ginfes"}) {
    SCOPED_TRACE(nome);
    const Familia f = familia(nome);
    auto a = ambiente(f, "https://127.0.0.1:1/nfse", std::string("abrasf1-golden-") + nome);
    TNotaFiscal& n = a->comp->NotasFiscais.New();
    TNFSe& d = n.NFSe();
    d.IdentificacaoRps.Numero = "00123";
    d.IdentificacaoRps.Serie = "A";
    d.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    d.DataEmissao = orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
    d.NaturezaOperacao = TnfseNaturezaOperacao::no1;
    d.OptanteSimplesNacional = TnfseSimNao::snNao;
    d.IncentivadorCultural = TnfseSimNao::snNao;
    d.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
    d.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
    d.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    d.Tomador.RazaoSocial = "Tomador da Silva";
    d.Servico.ItemListaServico = "0101";
    d.Servico.Discriminacao = "Analise de sistemas";
    d.Servico.CodigoMunicipio = "2927408";
    d.Servico.CodigoNBS = "115011000";
    d.Servico.cClassTrib = "000001";
    d.Servico.INDOP = "100301";
    d.IBSCBS.cIndOp = "100301";
    d.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
    d.Servico.Valores.ValorServicos = 150;
    d.Servico.Valores.ValorIss = 3;
    d.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
    d.Servico.Valores.Aliquota = 2;
    d.Servico.CodigoServicoNacional = "010101";
    d.Servico.Valores.tribFed.CST = TCST::cst01;
    d.Servico.Valores.tribFed.vBCPisCofins = 150;
    d.Servico.Valores.tribFed.pAliqPis = 1.65;
    d.Servico.Valores.tribFed.pAliqCofins = 7.6;
    d.Servico.Valores.totTrib.pTotTribSN = 4.5;
    // Foreign trade without a value in the currency is not written.
    d.Servico.comExt.tpMoeda = 220;
    std::string xml = n.GerarXML();
    if (xml.rfind("<?xml", 0) == 0) xml = xml.substr(xml.find("?>") + 2);
    std::ifstream i(std::filesystem::path(ORVANE_NFSE_TEST_DATA) / "abrasf1" / (std::string(nome) + ".xml"),
                    std::ios::binary);
    std::string esperado, linha;
    while (std::getline(i, linha)) esperado += linha.substr(std::min(linha.find_first_not_of(' '), linha.size()));
    ASSERT_FALSE(esperado.empty());
    EXPECT_EQ(xml, esperado);
    if (std::string(nome) == "ISSIntel") {
      // A zero rate is left out, unless the provider opts for the Simples Nacional or the
      // operation is of nature 4.
      d.Servico.Valores.Aliquota = 0;
      EXPECT_EQ(n.GerarXML().find("<Aliquota>"), std::string::npos);
      for (bool simples : {true, false}) {
        d.OptanteSimplesNacional = simples ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        d.NaturezaOperacao = simples ? TnfseNaturezaOperacao::no1 : TnfseNaturezaOperacao::no4;
        EXPECT_NE(n.GerarXML().find("<Aliquota>0.0000</Aliquota>"), std::string::npos) << simples;
      }
    }
    if (std::string(nome) == "ISSNatal") {
      // With an IBS/CBS situation the national group follows the NBS code, its last child
      // the summary with every value, zeros included.
      d.IBSCBS.valores.trib.gIBSCBS.CST = orvane::dfe::TCSTIBSCBS::cst000;
      d.infNFSe.IBSCBS.cLocalidadeIncid = 2927408;
      d.infNFSe.IBSCBS.xLocalidadeIncid = "Salvador";
      d.infNFSe.IBSCBS.totCIBS.vTotNF = 150;
      pd::XmlDocument doc = pd::XmlDocument::parseUntrusted(n.GerarXML());
      pd::XmlElement servico = doc.root().find("Servico");
      ASSERT_TRUE(servico);
      pd::XmlElement ultimo;
      std::vector<std::string> filhos;
      for (pd::XmlElement c = servico.firstChild(); c; c = c.nextSibling()) filhos.push_back(c.name());
      ASSERT_GE(filhos.size(), 2u);
      EXPECT_EQ(filhos[filhos.size() - 2], "CodigoNbs");
      EXPECT_EQ(filhos.back(), "IBSCBS");
      pd::XmlElement ibscbs = servico.find("IBSCBS");
      for (pd::XmlElement c = ibscbs.firstChild(); c; c = c.nextSibling()) ultimo = c;
      ASSERT_TRUE(ultimo);
      EXPECT_EQ(ultimo.name(), "resumo");
      const std::string resumo = ultimo.standaloneXml();
      for (const char* t : {"<cLocalidadeIncid>2927408</cLocalidadeIncid>", "<xLocalidadeIncid>Salvador</xLocalidadeIncid>",
                            "<pRedutor>0.00</pRedutor>", "<vBC>0.00</vBC>", "<uf><pIBSUF>0.00</pIBSUF>", "<pAliqEfetCBS>0.00",
                            "<vTotNF>150.00</vTotNF>", "<gIBSMunTot><vDifMun>0.00</vDifMun><vIBSMun>0.00</vIBSMun>",
                            "<gCBS><vDifCBS>0.00</vDifCBS><vCBS>0.00</vCBS></gCBS>"})
        EXPECT_NE(resumo.find(t), std::string::npos) << t << "\n" << resumo;
    }
    if (std::string(nome) != "MetropolisWeb") continue;
    // Without the IBS/CBS codes MetropolisWeb still writes both elements, empty, and says so.
    d.IBSCBS.cIndOp.clear();
    d.IBSCBS.valores.trib.gIBSCBS.cClassTrib.clear();
    xml = n.GerarXML();
    EXPECT_NE(xml.find("<IndOp/><CclassTrib/>"), std::string::npos) << xml;
    EXPECT_NE(n.Alertas.find("IndOp"), std::string::npos) << n.Alertas;
  }
}

// The Ginfes groups the golden file leaves out: the taker's foreign address, an empty
// taker, foreign trade with a value in the currency, and the PIS/COFINS rates of CST 04.
TEST(NfseAbrasf1Familias, GinfesTakerForeignTradeAndFederalGroups) {
  const Familia f = familia("Ginfes");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "abrasf1-ginfes-grupos");
  TNotaFiscal& n = rps(*a->comp, 5);
  TNFSe& d = n.NFSe();
  d.Tomador.Endereco.CodigoPais = 1600;  // China
  d.Tomador.Endereco.Endereco = "Rua Um, 10";
  d.Tomador.Endereco.CEP = "100000";
  d.Tomador.Endereco.xMunicipio = "Pequim";
  d.Tomador.Endereco.UF = "BJ";
  std::string x = n.GerarXML();
  EXPECT_NE(x.find("<ns4:EnderecoExterior><ns4:CodigoPais>0156</ns4:CodigoPais><ns4:EnderecoCompletoExterior>Rua Um, 10"
                   "</ns4:EnderecoCompletoExterior><ns4:cEndPost>100000</ns4:cEndPost><ns4:xCidade>Pequim</ns4:xCidade>"
                   "<ns4:xEstProvReg>BJ</ns4:xEstProvReg></ns4:EnderecoExterior>"),
            std::string::npos)
      << x;
  EXPECT_EQ(x.find("<ns4:Endereco>"), std::string::npos);
  // Abroad without an address: no address group at all.
  d.Tomador.Endereco = {};
  d.Tomador.Endereco.CodigoPais = 1600;
  EXPECT_EQ(n.GerarXML().find("Endereco"), std::string::npos);
  // A taker with nothing identifying: an empty element.
  d.Tomador = {};
  EXPECT_NE(n.GerarXML().find("<ns4:Tomador/>"), std::string::npos) << n.GerarXML();

  d.Servico.comExt.vServMoeda = 1234.56;
  d.Servico.comExt.tpMoeda = 220;
  d.Servico.Valores.tribFed.CST = TCST::cst04;
  d.Servico.Valores.totTrib.pTotTribFed = 3;
  x = n.GerarXML();
  EXPECT_NE(x.find("<ns4:tpMoeda>220</ns4:tpMoeda><ns4:vServMoeda>1234.56</ns4:vServMoeda>"), std::string::npos) << x;
  EXPECT_NE(x.find("<ns4:piscofins><ns4:CST>04</ns4:CST><ns4:pAliqPis>0.00</ns4:pAliqPis><ns4:pAliqCofins>0.00"
                   "</ns4:pAliqCofins><ns4:tpRetPisCofins>0</ns4:tpRetPisCofins></ns4:piscofins>"),
            std::string::npos)
      << x;
  EXPECT_NE(x.find("<ns4:totTrib><ns4:pTotTrib><ns4:pTotTribFed>3.00</ns4:pTotTribFed><ns4:pTotTribEst>0.00"
                   "</ns4:pTotTribEst><ns4:pTotTribMun>0.00</ns4:pTotTribMun></ns4:pTotTrib></ns4:totTrib>"),
            std::string::npos)
      << x;
  // Read back by the family's reader: the foreign trade and the tax burden.
  d.Servico.comExt.vServMoeda = 1234.56;
  TNotaFiscal& lida = a->comp->NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(n.GerarXML()));
  EXPECT_DOUBLE_EQ(lida.NFSe().Servico.comExt.vServMoeda, 1234.56);
  EXPECT_EQ(lida.NFSe().Servico.comExt.tpMoeda, 220);
  EXPECT_DOUBLE_EQ(lida.NFSe().Servico.Valores.totTrib.pTotTribFed, 3);
  EXPECT_EQ(lida.NFSe().Servico.CodigoNBS, d.Servico.CodigoNBS);
  // An NBS code past its nine digits is reported under its own name, "Código NBS".
  const std::string nbs = d.Servico.CodigoNBS;
  d.Servico.CodigoNBS = "1150110001";
  n.GerarXML();
  EXPECT_NE(n.Alertas.find("CodigoNbs(Código NBS)"), std::string::npos) << n.Alertas;
  d.Servico.CodigoNBS = nbs;
  // A foreign-trade code outside its table refuses the document, the element named, and
  // the note keeps what it held.
  const std::string sem = n.GerarXML();
  for (const char* nome : {"mdPrestacao", "vincPrest", "mecAFComexP", "mecAFComexT", "movTempBens"}) {
    const std::string abre = std::string("<ns4:") + nome + ">";
    const std::size_t at = sem.find(abre);
    ASSERT_NE(at, std::string::npos) << nome;
    std::string danificado = sem;
    danificado.insert(at + abre.size(), "7");
    try {
      lida.LerXML(danificado);
      ADD_FAILURE() << nome << " lido";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("comExt/") + nome), std::string::npos) << e.what();
    }
    EXPECT_DOUBLE_EQ(lida.NFSe().Servico.comExt.vServMoeda, 1234.56) << nome;
  }
  // The taker abroad reads back by its ISO country; a country outside the table refuses
  // the document, the element named.
  d.Tomador.Endereco.CodigoPais = 1600;
  d.Tomador.Endereco.Endereco = "Rua Um, 10";
  const std::string fora = n.GerarXML();
  ASSERT_TRUE(lida.LerXML(fora));
  EXPECT_EQ(lida.NFSe().Tomador.Endereco.CodigoPais, 1600);
  const std::size_t pais = fora.find("<ns4:CodigoPais>0156<");
  ASSERT_NE(pais, std::string::npos) << fora;
  std::string semPais = fora;
  semPais.replace(pais + 16, 4, "0999");
  try {
    lida.LerXML(semPais);
    ADD_FAILURE() << "a country outside the table was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("EnderecoExterior/CodigoPais"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lida.NFSe().Tomador.Endereco.CodigoPais, 1600);
  // A group of the revision given twice (foreign trade, tax burden, its percentages, the
  // foreign address) refuses the document naming it, never read from the first copy.
  for (const char* g : {"comExt", "totTrib", "pTotTrib", "EnderecoExterior"}) {
    const std::string abre = std::string("<ns4:") + g + ">", fecha = std::string("</ns4:") + g + ">";
    const std::size_t i = fora.find(abre);
    ASSERT_NE(i, std::string::npos) << g << "\n" << fora;
    const std::size_t f = fora.find(fecha, i) + fecha.size();
    std::string dobrado = fora;
    dobrado.insert(f, fora.substr(i, f - i));
    try {
      lida.LerXML(dobrado);
      ADD_FAILURE() << g << " lido";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("A tag ") + g + " de "), std::string::npos) << e.what();
    }
    EXPECT_EQ(lida.NFSe().Tomador.Endereco.CodigoPais, 1600) << g;
  }
}

// ISS Salvador writes whole amounts without decimal places, others with two.
TEST(NfseAbrasf1Familias, IssSalvadorAmounts) {
  const Familia f = familia("ISSSalvador");
  auto a = ambiente(f, "https://127.0.0.1:1/nfse", "abrasf1-salvador-valores");
  TZAZiNFSeX& c = *a->comp;
  rps(c, 1).NFSe().Servico.Valores.ValorServicos = 150;
  rps(c, 2).NFSe().Servico.Valores.ValorServicos = 150.5;
  c.NotasFiscais[0].NFSe().Servico.CodigoNBS = "115011000";
  c.GerarLote("3");
  ASSERT_TRUE(c.WebService.Gerar.Sucesso) << erros(c.WebService.Gerar);
  const std::string m = c.WebService.Gerar.ArquivoEnvio;
  EXPECT_NE(m.find("<ValorServicos>150</ValorServicos>"), std::string::npos) << m;
  EXPECT_NE(m.find("<ValorServicos>150.50</ValorServicos>"), std::string::npos) << m;
  EXPECT_NE(m.find("<InfRps id=\"rps1\">"), std::string::npos) << m;
  // The NBS inside "Servico", read back from there.
  EXPECT_NE(m.find("<NBS>115011000</NBS></Servico>"), std::string::npos) << m;
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(c.NotasFiscais[0].XmlRps));
  EXPECT_EQ(lida.NFSe().Servico.CodigoNBS, "115011000");
  // A document with the codes beside "Servico" keeps them too.
  std::string beside = c.NotasFiscais[0].XmlRps;
  const std::string dentro = "<NBS>115011000</NBS></Servico>";
  ASSERT_NE(beside.find(dentro), std::string::npos) << beside;
  beside.replace(beside.find(dentro), dentro.size(), "</Servico><NBS>115011000</NBS>");
  TNotaFiscal& fora = c.NotasFiscais.New();
  ASSERT_TRUE(fora.LerXML(beside));
  EXPECT_EQ(fora.NFSe().Servico.CodigoNBS, "115011000");
}

// ISS Salvador's receipt: the protocol is kept whatever its date holds; a date that
// names no day is left empty and told, the batch still reachable by its protocol.
TEST(NfseAbrasf1Familias, IssSalvadorReceiptKeepsItsProtocol) {
  using orvane::core::DateTime;
  const Familia f = familia("ISSSalvador");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/ISSSalvador"), "abrasf1-salvador-recibo");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  struct Caso {
    const char* data;
    DateTime esperada;
    bool alerta;
  };
  int lote = 60;
  for (const Caso& k : {Caso{"15/03/2024", DateTime::fromCivil(2024, 3, 15), false}, Caso{"31/02/2024", DateTime(), true},
                        Caso{"99/99/9999", DateTime(), true}, Caso{"15/03/2024 lixo", DateTime(), true},
                        Caso{"15/3/2024", DateTime(), true}}) {
    SCOPED_TRACE(k.data);
    c.NotasFiscais.Clear();
    rps(c, ++lote);
    servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + f.servico.nsMensagens + "\"><NumeroLote>" +
                             std::to_string(lote) + "</NumeroLote><DataRecebimento>" + k.data +
                             "</DataRecebimento><Protocolo>PR" + std::to_string(lote) +
                             "</Protocolo></EnviarLoteRpsResposta>");
    c.Emitir(std::to_string(lote), TmodoEnvio::meLoteAssincrono, false);
    const TNFSeEmiteResponse& e = c.WebService.Emite;
    EXPECT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
    EXPECT_EQ(e.Protocolo, "PR" + std::to_string(lote));
    EXPECT_EQ(e.Data, k.esperada);
    ASSERT_EQ(e.Alertas.Count(), k.alerta ? 1u : 0u);
    if (k.alerta) {
      EXPECT_EQ(e.Alertas[0].Descricao, std::string("Data de recebimento inválida na resposta: [") + k.data + "]");
      EXPECT_NE(e.Alertas[0].Correcao.find("PR" + std::to_string(lote)), std::string::npos);
    }
  }
  // A receipt without refusals and without a protocol is no receipt: nothing can be queried.
  c.NotasFiscais.Clear();
  rps(c, ++lote);
  servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + f.servico.nsMensagens + "\"><NumeroLote>" +
                           std::to_string(lote) + "</NumeroLote><DataRecebimento>15/03/2024</DataRecebimento>"
                           "</EnviarLoteRpsResposta>");
  c.Emitir(std::to_string(lote), TmodoEnvio::meLoteAssincrono, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(e.Erros.Count(), 1u);
  EXPECT_EQ(e.Erros[0].Codigo, "X101");
  EXPECT_EQ(e.Erros[0].Descricao, "Número do Protocolo não informado.");
  // Two protocols: neither is the batch's, and the outcome is not known.
  c.NotasFiscais.Clear();
  rps(c, ++lote);
  servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + f.servico.nsMensagens + "\"><NumeroLote>" +
                           std::to_string(lote) + "</NumeroLote><DataRecebimento>15/03/2024</DataRecebimento>"
                           "<Protocolo>PR1</Protocolo><Protocolo>PR2</Protocolo></EnviarLoteRpsResposta>");
  c.Emitir(std::to_string(lote), TmodoEnvio::meLoteAssincrono, false);
  EXPECT_FALSE(e.Sucesso);
  EXPECT_EQ(e.Protocolo, "");
  EXPECT_NE(erros(e).find("A tag Protocolo de EnviarLoteRpsResposta aparece 2 vezes"), std::string::npos) << erros(e);
  // The service's codes given twice in a document refuse it, from inside "Servico" or beside it.
  std::string dois = c.NotasFiscais[0].XmlRps;
  const std::string fim = "</Servico>";
  ASSERT_NE(dois.find(fim), std::string::npos) << dois;
  for (const std::string& repetido :
       {"<NBS>1</NBS><NBS>2</NBS>" + fim, fim + "<NBS>1</NBS><NBS>2</NBS>", "<NBS>1</NBS>" + fim + "<NBS>2</NBS>"}) {
    std::string t = dois;
    t.replace(t.find(fim), fim.size(), repetido);
    TNotaFiscal& n = c.NotasFiscais.New();
    EXPECT_ANY_THROW(n.LerXML(t)) << repetido;
    EXPECT_EQ(n.NFSe().Servico.CodigoNBS, "") << repetido;
  }
}

// MetropolisWeb's rate: a fraction becomes a percentage, then it is written divided by
// 100 unless the city says "NaoDividir100".
TEST(NfseAbrasf1Familias, MetropolisWebRate) {
  for (const bool naoDividir : {false, true}) {
    Familia f = familia("MetropolisWeb");
    if (naoDividir) f.params = "NaoDividir100:";
    auto a = ambiente(f, "https://127.0.0.1:1/nfse", naoDividir ? "abrasf1-metropolis-5" : "abrasf1-metropolis-005");
    TZAZiNFSeX& c = *a->comp;
    rps(c, 91).NFSe().Servico.Valores.Aliquota = 5;
    rps(c, 92).NFSe().Servico.Valores.Aliquota = 0.05;
    c.GerarLote("90");
    ASSERT_TRUE(c.WebService.Gerar.Sucesso) << erros(c.WebService.Gerar);
    pd::XmlDocument d = pd::XmlDocument::parseUntrusted(c.WebService.Gerar.ArquivoEnvio);
    std::vector<double> aliquotas;
    std::vector<pd::XmlElement> pilha{d.root()};
    while (!pilha.empty()) {
      pd::XmlElement e = pilha.back();
      pilha.pop_back();
      if (e.name() == "Aliquota") aliquotas.push_back(std::stod(e.text()));
      for (pd::XmlElement x = e.firstChild(); x; x = x.nextSibling()) pilha.push_back(x);
    }
    ASSERT_EQ(aliquotas.size(), 2u);
    for (double v : aliquotas) EXPECT_DOUBLE_EQ(v, naoDividir ? 5 : 0.05) << naoDividir;
  }
}

// Thema's RPS: the rate as a fraction unless the city says "NaoDividir100", and the rate
// and the federal values written even at zero.
TEST(NfseAbrasf1Familias, ThemaRateAndValuesAlwaysWritten) {
  for (const bool naoDividir : {false, true}) {
    Familia f = familia("Thema");
    if (naoDividir) f.params = "NaoDividir100:";
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/Thema"), naoDividir ? "abrasf1-thema-5" : "abrasf1-thema-005");
    TNotaFiscal& n = rps(*a->comp, 93);
    TValores& v = n.NFSe().Servico.Valores;
    v.Aliquota = 5;
    v.ValorPis = v.ValorCofins = v.ValorInss = v.ValorIr = v.ValorCsll = v.ValorIss = 0;
    const std::string x = n.GerarXML();
    EXPECT_NE(x.find(naoDividir ? "<Aliquota>5.00" : "<Aliquota>0.05"), std::string::npos) << x;
    for (const char* t : {"ValorPis", "ValorCofins", "ValorInss", "ValorIr", "ValorCsll", "ValorIss"})
      EXPECT_NE(x.find(std::string("<") + t + ">0.00</" + t + ">"), std::string::npos) << t << "\n" << x;
  }
}

// Ginfes: the cancellation without Id or prefixes, its code in four digits, signed over
// the whole message (the service checks it); a code that is not a number is refused,
// never sent as another.
TEST(NfseAbrasf1Familias, GinfesCancellationCode) {
  const Familia f = familia("Ginfes");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Ginfes"), "abrasf1-ginfes-cancelamento");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaAposCancelar = false;
  TInfCancelamento inf;
  inf.NumeroNFSe = "77";
  inf.CodCancelamento = "E1";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(temErro(c.WebService.CancelaNFSe, "X109")) << erros(c.WebService.CancelaNFSe);
  EXPECT_TRUE(servico.pedidos().empty());
  inf.CodCancelamento = "2";
  c.CancelarNFSe(inf);
  ASSERT_EQ(servico.mensagens().size(), 1u) << ::testing::PrintToString(servico.recusas());
  const std::string m = servico.mensagens()[0];
  EXPECT_NE(m.find("<CodigoCancelamento>0002</CodigoCancelamento>"), std::string::npos) << m;
  EXPECT_EQ(m.find("Id="), std::string::npos) << m;
  EXPECT_EQ(m.find("ns3:"), std::string::npos) << m;
  EXPECT_NE(m.find("<Reference URI=\"\">"), std::string::npos) << m;
  // The header every Ginfes message carries.
  EXPECT_NE(servico.pedidos()[0].body.find("&lt;ns2:cabecalho versao=\"3\""), std::string::npos);
  EXPECT_NE(servico.pedidos()[0].body.find("&lt;versaoDados&gt;3&lt;/versaoDados&gt;"), std::string::npos);
}

// Ginfes answers the RPS query under the NFS-e query's element name; an answer that
// names it as the RPS query's is read all the same.
TEST(NfseAbrasf1Familias, GinfesRpsQueryAnswerUnderEitherName) {
  for (const char* nome : {"ConsultarNfseResposta", "ConsultarNfseRpsResposta"}) {
    SCOPED_TRACE(nome);
    Familia f = familia("Ginfes");
    f.servico.operacoes[3].resposta = nome;
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/Ginfes"), std::string("abrasf1-ginfes-rps-") + nome);
    TZAZiNFSeX& c = *a->comp;
    rps(c, 8);
    c.Emitir("16", TmodoEnvio::meAutomatico, false);
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite);
    const std::string numero = c.NotasFiscais.FindByRps("8")->NFSe().Numero;
    TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "8";
    q.SerieRps = "A";
    q.TipoRps = "1";
    c.Provider()->ConsultaNFSeporRps();
    ASSERT_TRUE(q.Sucesso) << erros(q) << ::testing::PrintToString(servico.recusas());
    EXPECT_EQ(q.NumeroNota, numero);
  }
}

// ISSIntel: an HTML error page is the service's message (its heading); the messages
// also under lower-case names.
TEST(NfseAbrasf1Respostas, IssIntelErrorPageAndLowerCaseMessages) {
  const Familia f = familia("ISSIntel");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/ISSIntel"), "abrasf1-issintel");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  rps(c, 1);
  servico.proximaPagina("<!DOCTYPE html><html><body><center><h1>503 Service Unavailable</h1></center></body></html>",
                        "text/html");
  c.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Descricao, "503 Service Unavailable");
  servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + std::string(kCurto) +
                           "\"><listamensagemretorno><mensagemretorno><codigo>L1</codigo><mensagem>Lote em duplicidade"
                           "</mensagem><correcao></correcao></mensagemretorno></listamensagemretorno></EnviarLoteRpsResposta>");
  c.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "L1");
  // The layout's list and item holding fields of lower-case names.
  servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + std::string(kCurto) +
                           "\"><ListaMensagemRetorno><MensagemRetorno><codigo>L4</codigo><mensagem>Prestador inativo"
                           "</mensagem><correcao>Regularize</correcao></MensagemRetorno></ListaMensagemRetorno>"
                           "</EnviarLoteRpsResposta>");
  c.Emitir("4", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "L4");
  EXPECT_EQ(c.WebService.Emite.Erros[0].Descricao, "Prestador inativo");
  EXPECT_EQ(c.WebService.Emite.Erros[0].Correcao, "Regularize");
  // A bare "&" in a text is read as the character, an entity as written.
  servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + std::string(kCurto) +
                           "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>L2</Codigo><Mensagem>Silva & Filhos &amp; Cia"
                           "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>");
  c.Emitir("3", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Descricao, "Silva & Filhos & Cia");
  // An empty list in the layout's name beside the refusal in lower case, and a refusal
  // in a second list of the layout's name: each is read, never a success.
  for (const std::string& listas :
       {std::string("<ListaMensagemRetorno/><listamensagemretorno><mensagemretorno><codigo>L5</codigo><mensagem>Recusado"
                    "</mensagem></mensagemretorno></listamensagemretorno>"),
        std::string("<ListaMensagemRetorno/><ListaMensagemRetorno><MensagemRetorno><Codigo>L5</Codigo><Mensagem>Recusado"
                    "</Mensagem></MensagemRetorno></ListaMensagemRetorno>")}) {
    servico.proximoDocumento("<EnviarLoteRpsResposta xmlns=\"" + std::string(kCurto) + "\">" + listas +
                             "<Protocolo>P5</Protocolo></EnviarLoteRpsResposta>");
    c.Emitir("5", TmodoEnvio::meAutomatico, false);
    EXPECT_FALSE(c.WebService.Emite.Sucesso) << listas;
    ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
    EXPECT_EQ(c.WebService.Emite.Erros[0].Codigo, "L5");
  }
}

// ISSIntel takes its service namespace and SOAP action from the city table's set of the
// environment in use; its rate is sent as a fraction unless the city says "NaoDividir100".
TEST(NfseAbrasf1Familias, IssIntelNamespaceAndActionOfTheEnvironmentAndItsRate) {
  for (const bool producao : {false, true}) {
    SCOPED_TRACE(producao);
    Familia f = familia("ISSIntel");
    if (producao) {
      const std::string ns = "http://producao.issintel.test/webservices/abrasf/api";
      f.servico.servicoNs = ns;
      for (tk::OperacaoMunicipal& o : f.servico.operacoes) o.acao = ns + "/" + o.elemento;
      f.params = "NaoDividir100:";
    }
    tk::Abrasf1Service servico(f.servico);
    if (producao)
      f.tabelaExtra = "ProRecepcionar=" + servico.url("/ISSIntel") + "\r\nProNameSpace=" + f.servico.servicoNs +
                      "\r\nProSoapAction=" + f.servico.servicoNs + "/\r\n";
    auto a = ambiente(f, servico.url("/ISSIntel"), producao ? "abrasf1-issintel-pro" : "abrasf1-issintel-hom");
    TZAZiNFSeX& c = *a->comp;
    if (producao) c.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    rps(c, 1).NFSe().Servico.Valores.Aliquota = 2;
    c.Emitir("1", TmodoEnvio::meAutomatico, false);
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const auto pedido = servico.pedidos()[0];
    EXPECT_EQ(pedido.header("SOAPAction").value_or(""), f.servico.operacoes[0].acao);
    EXPECT_NE(pedido.body.find("xmlns:urn=\"" + f.servico.servicoNs + "\""), std::string::npos) << pedido.body;
    EXPECT_NE(servico.mensagens()[0].find(producao ? "<Aliquota>2.0000</Aliquota>" : "<Aliquota>0.0200</Aliquota>"),
              std::string::npos)
        << servico.mensagens()[0];
  }
}

// ISSNatal declares "wsn" for the service's address of the environment in use: the
// homologation one in homologation, the production one in production.
TEST(NfseAbrasf1Familias, IssNatalDeclaresTheServiceOfTheEnvironmentInUse) {
  for (const bool producao : {false, true}) {
    SCOPED_TRACE(producao);
    Familia f = familia("ISSNatal");
    if (producao) f.servico.servicoNs = "https://wsnfsev1.natal.test/axis2/services/NfseWSService";
    tk::Abrasf1Service servico(f.servico);
    if (producao)
      f.tabelaExtra = "ProRecepcionar=" + servico.url("/ISSNatal") + "\r\nProNameSpace=" + f.servico.servicoNs + "\r\n";
    auto a = ambiente(f, servico.url("/ISSNatal"), producao ? "abrasf1-issnatal-pro" : "abrasf1-issnatal-hom");
    TZAZiNFSeX& c = *a->comp;
    if (producao) c.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
    c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
    rps(c, 1);
    c.Emitir("1", TmodoEnvio::meAutomatico, false);
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const std::string& corpo = servico.pedidos()[0].body;
    EXPECT_NE(corpo.find("xmlns:wsn=\"" + f.servico.servicoNs + "\""), std::string::npos) << corpo;
    EXPECT_EQ(corpo.find(producao ? "homologacao" : "wsnfsev1.natal"), std::string::npos) << corpo;
  }
}

TEST(NfseAbrasf1Familias, ServiceWithoutAddressNamesTheEnvironment) {
  const Familia f = familia("BHISS");
  auto a = ambiente(f, "", "abrasf1-sem-url");
  TZAZiNFSeX& c = *a->comp;
  rps(c, 60);
  c.Emitir("61", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = c.WebService.Emite;
  ASSERT_EQ(e.Erros.Count(), 1u) << erros(e);
  EXPECT_EQ(e.Erros[0].Descricao,
            "Erro de Conexão: Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor.");
  // In production the production address is asked for, whatever homologation has.
  auto p = ambiente(f, "https://127.0.0.1:1/BHISS", "abrasf1-sem-url-producao");
  p->comp->Configuracoes.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  p->comp->SetProvider();
  rps(*p->comp, 62);
  p->comp->Emitir("63", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& ep = p->comp->WebService.Emite;
  ASSERT_EQ(ep.Erros.Count(), 1u) << erros(ep);
  EXPECT_EQ(ep.Erros[0].Descricao,
            "Erro de Conexão: Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou Provedor.");
}

// Tinus 1.00 in homologation: the batch under "Arg" in the homologation host's
// namespace, signed as sent, the action naming the production host; 1.01 the same with
// the layout's root; 1.02 keeps the layout's root and the ABRASF namespace with the Id
// attribute "Id". With the simple national regime the rate is always written and the
// ISS value never.
TEST(NfseAbrasf1Familias, TinusRootNamespacesAndRate) {
  struct Caso {
    const char* nome;
    const char* versao;
    const char* inicio;
  };
  for (const Caso& k : {Caso{"Tinus", "1.00", "<tin:RecepcionarLoteRps><Arg xmlns=\"http://www2.tinus.test/csp\""},
                        Caso{"Tinus", "1.01", "<tin:RecepcionarLoteRps><EnviarLoteRpsEnvio xmlns=\"http://www2.tinus.test/csp\""},
                        Caso{"Tinus102", "1.02",
                             "<tin:RecepcionarLoteRps><EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\""}}) {
    SCOPED_TRACE(k.versao);
    Familia f = familia(k.nome);
    f.versao = k.versao;
    if (f.versao != "1.00") f.servico.raizRecebida.clear();
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/Tinus"), std::string("abrasf1-tinus-") + k.versao);
    TZAZiNFSeX& c = *a->comp;
    rps(c, 5).NFSe().OptanteSimplesNacional = TnfseSimNao::snSim;
    c.Emitir("9", TmodoEnvio::meAutomatico, false);
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
    const auto pedido = servico.pedidos().front();
    const std::string& corpo = pedido.body;
    const bool v102 = std::string(k.nome) == "Tinus102";
    EXPECT_EQ(pedido.header("SOAPAction").value_or(""),
              std::string(v102 ? kCurto : "http://www.tinus.test/csp") + "/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps");
    EXPECT_NE(corpo.find(k.inicio), std::string::npos) << corpo;
    EXPECT_NE(corpo.find(v102 ? "<LoteRps Id=\"" : "<LoteRps id=\""), std::string::npos);
    EXPECT_NE(corpo.find("<Aliquota>"), std::string::npos);
    EXPECT_EQ(corpo.find("<ValorIss>"), std::string::npos);
    EXPECT_EQ(corpo.find("www.tinus.test/csp\""), std::string::npos) << "the production host in the message";
  }
}

// The answer step decodes, in one pass, what the parser would not read (the HTML names
// of the Latin-1 letters) and the numeric forms of printable characters; what would
// change the document's markup or the values' blanks is left for the parser to decode
// once, so an escaped reference stays escaped in the value read.
TEST(NfseAbrasf1Tratamento, DecodificarEntidadesDecodesOnceAndKeepsTheMarkup) {
  const struct {
    const char* entrada;
    const char* saida;
  } casos[] = {
      {"&aacute;gua &Ccedil;&atilde;o &Uuml;", "água Ção Ü"},
      {"&#231;&#xE7;&#XE7;&#45;&#x1F600;", "çç\xC3\xA7-\xF0\x9F\x98\x80"},
      // Decoded once: the "&" a reference gives starts nothing.
      {"&amp;aacute; &#38;aacute; &amp;lt;", "&amp;aacute; &#38;aacute; &amp;lt;"},
      // Markup and blanks, named or numeric, stay for the parser.
      {"&lt;a&gt; &quot;&apos; &#60;&#x3e;&#38;&#34;&#39;", "&lt;a&gt; &quot;&apos; &#60;&#x3e;&#38;&#34;&#39;"},
      {"&#10;&#13;&#9;&#32;&#x20;", "&#10;&#13;&#9;&#32;&#x20;"},
      // Not a reference: unknown names, no ";", malformed or impossible numbers.
      {"a & b &nbsp; &aacute &#; &#x; &#12a; &#xD800; &#1114112; &#99999999;",
       "a & b &nbsp; &aacute &#; &#x; &#12a; &#xD800; &#1114112; &#99999999;"},
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(tratamento::DecodificarEntidades(c.entrada), c.saida) << c.entrada;
  // A text of many bare "&" is read in one pass: no ";" is looked for past a reference.
  const std::string soltos(1000000, '&');
  EXPECT_EQ(tratamento::DecodificarEntidades(soltos + "&ccedil;"), soltos + "ç");
  // The document stays well formed and its values are decoded once, by the parser.
  const std::string doc =
      tratamento::DecodificarEntidades("<a t=\"&#34;&aacute;\">&amp;lt;&iacute;&#10;&lt;b&gt;</a>");
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(doc);
  EXPECT_EQ(d.root().text(), "&lt;í\n<b>");
  EXPECT_EQ(d.root().attribute("t"), "\"á");
}

// The blanks between tags go whole, line breaks first; blanks inside a text stay. Long
// runs of blanks or of sections cost one pass over the answer.
TEST(NfseAbrasf1Tratamento, ApertarTagsAndRemoverCdataTakeLongRunsInOnePass) {
  const std::pair<const char*, const char*> casos[] = {
      {"<a>  <b> x  y </b>\r\n  </a>", "<a><b>x  y</b></a>"},
      {"  <a/>  ", "<a/>"},
      {"x  y", "x  y"},
      {"<a>\n \n <b/></a>", "<a><b/></a>"},
      {"", ""},
  };
  for (const auto& [entrada, saida] : casos) EXPECT_EQ(tratamento::ApertarTags(entrada), saida) << entrada;
  // A run of blanks as long as the answer costs one pass, not one pass per blank.
  const std::string longo = "<a>" + std::string(400000, ' ') + "<b>" + std::string(400000, ' ') + "x</b></a>";
  EXPECT_EQ(tratamento::ApertarTags(longo), "<a><b>x</b></a>");
  // The sections' markers go, and the declaration a section opens with.
  EXPECT_EQ(tratamento::RemoverCdata("<a><![CDATA[ <?xml version=\"1.0\"?><b/>]]></a>"), "<a><b/></a>");
  std::string secoes;
  for (int i = 0; i < 100000; ++i) secoes += "<![CDATA[<?xml";
  EXPECT_EQ(tratamento::RemoverCdata(secoes), orvane::core::replaceAll(secoes, "<![CDATA[", ""));
}

}  // namespace

namespace {
// A batch framed for family `f`, numbered `numero`, sent to the service of family `outra`:
// that service refuses it, once.
void recusadoPorOutraFamilia(const Familia& f, const char* outra, const std::string& nome, int numero) {
  const Familia o = familia(outra);
  tk::Abrasf1Service servico(o.servico);
  auto b = ambiente(f, servico.url(std::string("/") + outra), nome);
  rps(*b->comp, numero);
  b->comp->Emitir(std::to_string(numero), TmodoEnvio::meLoteAssincrono, false);
  EXPECT_FALSE(b->comp->WebService.Emite.Sucesso);
  EXPECT_EQ(servico.recusas().size(), 1u) << ::testing::PrintToString(servico.recusas());
}
}  // namespace

// Abaco: the batch Id "L" + number, the RPS Id its number's digits and series, every message
// in the service's namespace (1.01: none, the header still naming it), the item without
// format or leading zero, the rate as a fraction unless "NaoDividir100", no taker country.
TEST(NfseAbrasf1Familias, AbacoIdsNamespacesItemAndRate) {
  struct Caso {
    const char* versao;
    const char* params;
    double aliquota;
  } casos[] = {{"1.00", "", 0.05}, {"1.00", "NaoDividir100:", 5}, {"1.01", "", 0.05}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.versao) + " " + k.params);
    Familia f = familia("Abaco");
    f.versao = k.versao;
    f.params = k.params;
    auto a = ambiente(f, "https://127.0.0.1:1/nfse", std::string("abrasf1-abaco-") + k.versao + (*k.params ? "-5" : ""));
    TZAZiNFSeX& c = *a->comp;
    ASSERT_NE(c.Provider(), nullptr);
    const bool v101 = std::string(k.versao) == "1.01";
    EXPECT_EQ(c.Provider()->NomeClasse(), v101 ? "TZAZiNFSeProviderAbaco101" : "TZAZiNFSeProviderAbaco");
    if (v101) c.Provider()->ConfigSchemas().Validar = false;
    TNotaFiscal& n = rps(c, 7);
    n.NFSe().Servico.Valores.Aliquota = 5;
    n.NFSe().Servico.ItemListaServico = "01.07";
    n.NFSe().Tomador.Endereco.CodigoPais = 1058;
    c.GerarLote("7");
    ASSERT_TRUE(c.WebService.Gerar.Sucesso) << erros(c.WebService.Gerar);
    const std::string m = c.WebService.Gerar.ArquivoEnvio;
    EXPECT_EQ(m.rfind(v101 ? "<EnviarLoteRpsEnvio><LoteRps id=\"L7\""
                           : "<EnviarLoteRpsEnvio xmlns=\"http://nfse.abaco.test/\"><LoteRps id=\"L7\"",
                      0),
              0u)
        << m;
    EXPECT_NE(m.find("<InfRps id=\"7A\">"), std::string::npos);
    if (v101) {
      EXPECT_EQ(m.find("xmlns=\"http://nfse.abaco.test/\""), std::string::npos);
    }
    EXPECT_NE(m.find("<ItemListaServico>107</ItemListaServico>"), std::string::npos);
    EXPECT_NE(m.find(k.aliquota == 5 ? "<Aliquota>5" : "<Aliquota>0.05"), std::string::npos) << m;
    EXPECT_EQ(m.find("<CodigoPais>"), std::string::npos);
    EXPECT_NE(c.Provider()->ConfigMsgDados().DadosCabecalho.find(
                  "<cabecalho versao=\"201001\" xmlns=\"http://nfse.abaco.test/\"><versaoDados>V2010</versaoDados>"),
              std::string::npos)
        << c.Provider()->ConfigMsgDados().DadosCabecalho;
  }
}

// WebISS 1.00: the item in digits only, the rate always written and as a fraction; the
// messages in the "/nfse" namespace; its service has no one-by-one generation.
TEST(NfseAbrasf1Familias, WebIssItemRateNamespaceAndNoUnitSend) {
  const Familia f = familia("WebISS");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/WebISS"), "abrasf1-webiss");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = rps(c, 7);
  n.NFSe().Servico.ItemListaServico = "01.07";
  n.NFSe().Servico.Valores.Aliquota = 5;
  TNotaFiscal& z = rps(c, 8);
  z.NFSe().Servico.Valores.Aliquota = 0;
  c.GerarLote("7");
  ASSERT_TRUE(c.WebService.Gerar.Sucesso) << erros(c.WebService.Gerar);
  const std::string m = c.WebService.Gerar.ArquivoEnvio;
  EXPECT_EQ(m.rfind("<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse\">", 0), 0u) << m;
  EXPECT_NE(m.find("<ItemListaServico>0107</ItemListaServico>"), std::string::npos);
  EXPECT_NE(m.find("<Aliquota>0.05"), std::string::npos);
  EXPECT_EQ(contar(m, "<Aliquota>"), 2u);
  c.NotasFiscais.Clear();
  rps(c, 9);
  c.Emitir("8", TmodoEnvio::meUnitario, false);
  EXPECT_FALSE(c.WebService.Emite.Sucesso);
  EXPECT_TRUE(servico.pedidos().empty());
}

// ISSNet 1.00: the batch's issuer Cnpj enclosed in CpfCnpj (the RPS's Prestador already
// holds it) before signing; the item without format or leading zero unless the city says
// "NaoFormatarItemServico"; the cancellation in "p1:CancelarNfseEnvio" with the three
// declarations around the signed "Pedido".
TEST(NfseAbrasf1Familias, IssNetCpfCnpjItemAndWrappedCancellation) {
  for (const char* params : {"", "NaoFormatarItemServico:"}) {
    SCOPED_TRACE(params);
    Familia f = familia("ISSNet");
    f.params = params;
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/ISSNet"), std::string("abrasf1-issnet") + (*params ? "-item" : ""));
    TZAZiNFSeX& c = *a->comp;
    TNotaFiscal& n = rps(c, 7);
    n.NFSe().Servico.ItemListaServico = "01.07";
    c.Emitir("7", TmodoEnvio::meLoteAssincrono, false);
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
    const std::string m = servico.mensagens().front();
    EXPECT_NE(m.find("</tc:NumeroLote><tc:CpfCnpj><tc:Cnpj>"), std::string::npos) << m;
    EXPECT_NE(m.find("<tc:Prestador><tc:CpfCnpj><tc:Cnpj>"), std::string::npos);
    EXPECT_NE(m.find(*params ? "<tc:ItemListaServico>01.07<" : "<tc:ItemListaServico>107<"), std::string::npos);
    if (*params) continue;
    TInfCancelamento inf;
    inf.NumeroNFSe = c.NotasFiscais[0].NFSe().Numero;
    inf.CodCancelamento = "2";
    c.CancelarNFSe(inf);
    ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << erros(c.WebService.CancelaNFSe)
                                                  << ::testing::PrintToString(servico.recusas());
    std::string k;
    for (const std::string& x : servico.mensagens())
      if (x.find("CancelarNfseEnvio") != std::string::npos) k = x.substr(x.find("?>") == std::string::npos ? 0 : x.find("?>") + 2);
    const std::string vsd = "http://www.issnet.test/webserviceabrasf/vsd/";
    EXPECT_EQ(k.rfind("<p1:CancelarNfseEnvio xmlns:ts=\"" + vsd + "tipos_simples.xsd\" xmlns:tc=\"" + vsd +
                          "tipos_complexos.xsd\" xmlns:p1=\"" + vsd + "servico_cancelar_nfse_envio.xsd\"><Pedido",
                      0),
              0u)
        << k;
  }
  // An issuer without municipal registration: its Cnpj is enclosed all the same.
  Familia f = familia("ISSNet");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/ISSNet"), "abrasf1-issnet-sem-im");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.Emitente.InscMun.clear();
  rps(c, 7).NFSe().Prestador.IdentificacaoPrestador.InscricaoMunicipal.clear();
  c.Emitir("7", TmodoEnvio::meLoteAssincrono, false);
  const std::string m = servico.mensagens().empty() ? c.WebService.Emite.ArquivoEnvio : servico.mensagens().front();
  EXPECT_NE(m.find("</tc:NumeroLote><tc:CpfCnpj><tc:Cnpj>"), std::string::npos) << m;
  EXPECT_EQ(m.find("<tc:InscricaoMunicipal>"), std::string::npos) << m;
}

// Betha 1.00: the two message forms the city's "SubVersao" chooses, the cancellation's root
// added around the signed "Pedido", the answers' "&" kept and their misspelt cancellation
// element repaired; a batch sent to another family's service is refused there.
TEST(NfseAbrasf1Familias, BethaFormsBySubVersionAndRepairedAnswers) {
  const std::string ns = "http://www.betha.com.br/e-nota-contribuinte-ws";
  for (const char* sub : {"", "SubVersao:2", "SubVersao:1"}) {
    SCOPED_TRACE(sub);
    const bool um = std::string(sub) == "SubVersao:1";
    Familia f = familia("Betha");
    f.params = sub;
    if (um) {
      // The default-namespace form: every message checked against the layout's schema
      // (the provider's "nfse_betha_v01.xsd"); three answers in "return".
      f.servico.validarSchema = true;
      f.servico.operacoes[3].elemento = "ConsultarNfseRpsEnvio";
      for (int i : {1, 2, 3}) f.servico.operacoes[static_cast<std::size_t>(i)].resultado = "return";
      f.schemas.clear();
      // The family's revision: the payment condition after the intermediary.
      f.servico.revisaoSchema = {{"<xs:element name=\"IntermediarioServico\" type=\"tcQualquer\" minOccurs=\"0\"/>\n"
                                  "    <xs:element name=\"ConstrucaoCivil\"",
                                  "<xs:element name=\"IntermediarioServico\" type=\"tcQualquer\" minOccurs=\"0\"/>"
                                  "<xs:element name=\"CondicaoPagamento\" type=\"tcQualquer\" minOccurs=\"0\"/>\n"
                                  "    <xs:element name=\"ConstrucaoCivil\""}};
    }
    tk::Abrasf1Service servico(f.servico);
    auto a = ambiente(f, servico.url("/Betha"), std::string("abrasf1-betha") + (um ? "-1" : *sub ? "-2" : ""));
    // The provider's one schema file is the layout's in the service's namespace.
    if (um)
      std::filesystem::copy_file(a->pasta / "nfse.xsd", a->pasta / "nfse_betha_v01.xsd",
                                 std::filesystem::copy_options::overwrite_existing);
    TZAZiNFSeX& c = *a->comp;
    rps(c, 15);
    c.Emitir("12", TmodoEnvio::meAutomatico, false);
    ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
    ASSERT_TRUE(c.WebService.ConsultaLoteRps.Sucesso) << erros(c.WebService.ConsultaLoteRps);
    TNFSeConsultaNFSeporRpsResponse& q = c.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "15";
    q.SerieRps = "A";
    q.TipoRps = "1";
    c.Provider()->ConsultaNFSeporRps();
    ASSERT_TRUE(q.Sucesso) << erros(q) << ::testing::PrintToString(servico.recusas());
    TInfCancelamento inf;
    inf.NumeroNFSe = c.NotasFiscais[0].NFSe().Numero;
    inf.CodCancelamento = "2";
    c.CancelarNFSe(inf);
    ASSERT_TRUE(c.WebService.CancelaNFSe.Sucesso) << erros(c.WebService.CancelaNFSe)
                                                  << ::testing::PrintToString(servico.recusas());
    std::vector<std::string> corpos;
    for (const auto& p : servico.pedidos()) {
      EXPECT_EQ(p.header("SOAPAction").value_or("?"), "");
      const std::size_t b = p.body.find("Body>") + 5;
      corpos.push_back(p.body.substr(b, p.body.find("</", b) - b));
    }
    ASSERT_GE(corpos.size(), 4u);
    const std::string decl = um ? " xmlns=\"" + ns + "\">" : " xmlns:ns3=\"" + ns + "\">";
    const std::string raiz = um ? "<" : "<ns3:";
    EXPECT_EQ(corpos[0].rfind(raiz + "EnviarLoteRpsEnvio" + decl + "<LoteRps", 0), 0u) << corpos[0];
    EXPECT_EQ(corpos[3].rfind(raiz + (um ? "ConsultarNfseRpsEnvio" : "ConsultarNfsePorRpsEnvio") + decl, 0), 0u)
        << corpos[3];
    std::string k;
    for (const std::string& m : corpos)
      if (m.find("CancelarNfseEnvio") != std::string::npos) k = m;
    EXPECT_EQ(k.rfind(um ? "<CancelarNfseEnvio" + decl + "<Pedido>"
                         : "<ns3:CancelarNfseEnvio" + decl + "<Pedido xmlns:ns3=\"" + ns + "\"><InfPedidoCancelamento",
                      0),
              0u)
        << k;
  }

  Familia f = familia("Betha");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Betha"), "abrasf1-betha-respostas");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  rps(c, 16);
  const std::string r = " xmlns=\"" + ns + "\"";
  servico.proximoDocumento("<EnviarLoteRpsResposta" + r +
                           "><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>A &amp; B</Mensagem>"
                           "</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>");
  c.Emitir("16", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_EQ(c.WebService.Emite.Erros.Count(), 1u) << erros(c.WebService.Emite);
  EXPECT_EQ(c.WebService.Emite.Erros[0].Descricao, "A & B");
  servico.proximoDocumento("<CancelarNfseReposta" + r +
                           "><Cancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>5"
                           "</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido><DataHoraCancelamento>"
                           "2024-03-16T09:00:00</DataHoraCancelamento></Confirmacao></Cancelamento></CancelarNfseReposta>");
  TInfCancelamento inf;
  inf.NumeroNFSe = "5";
  inf.CodCancelamento = "2";
  c.CancelarNFSe(inf);
  EXPECT_TRUE(c.WebService.CancelaNFSe.Sucesso) << erros(c.WebService.CancelaNFSe);

  // The batch framed for Betha, at the service of the family before it.
  recusadoPorOutraFamilia(f, "ISSNet", "abrasf1-betha-outro", 17);
}

// Betha 1.00's payment condition: its codes both ways, the XML writer's two forms and the
// instalments' limit, and the round trip through XML and through the INI sections.
TEST(NfseAbrasf1Familias, BethaPaymentConditionCodesXmlAndIni) {
  using C = TnfseCondicaoPagamento;
  const Familia f = familia("Betha");
  auto a = ambiente(f, "", "abrasf1-betha-pagamento");
  TZAZiNFSeX& c = *a->comp;
  IZAZiNFSeXProvider& p = *c.Provider();
  const std::pair<C, const char*> codigos[] = {{C::cpAVista, "A_VISTA"},
                                               {C::cpNaApresentacao, "NA_APRESENTACAO"},
                                               {C::cpAPrazo, "A_PRAZO"},
                                               {C::cpCartaoDebito, "CARTAO_DEBITO"},
                                               {C::cpCartaoCredito, "CARTAO_CREDITO"}};
  for (const auto& [v, codigo] : codigos) {
    EXPECT_EQ(p.CondicaoPagToStr(v), codigo);
    bool ok = false;
    EXPECT_EQ(p.StrToCondicaoPag(ok, orvane::core::lowerAscii(codigo)), v);
    EXPECT_TRUE(ok) << codigo;
  }
  for (C v : {C::cpDeposito, C::cpCheque, C::cpPIX}) EXPECT_EQ(p.CondicaoPagToStr(v), "");
  bool ok = true;
  EXPECT_EQ(p.StrToCondicaoPag(ok, "BOLETO"), C::cpAVista);
  EXPECT_FALSE(ok);

  auto parcelas = [](TNotaFiscal& n, C condicao, int quantas) {
    TCondicaoPagamento& cp = n.NFSe().CondicaoPagamento;
    cp.Condicao = condicao;
    cp.QtdParcela = quantas;
    for (int i = 1; i <= quantas; ++i) {
      TParcelasCollectionItem& x = cp.Parcelas.New();
      x.Parcela = std::to_string(i);
      x.DataVencimento = orvane::core::DateTime::fromCivil(2024, i, 5, 0, 0, 0);
      x.Valor = 10.5 * i;
    }
  };
  TNotaFiscal& cartao = rps(c, 1);
  parcelas(cartao, C::cpCartaoCredito, 3);
  std::string x = cartao.GerarXML();
  EXPECT_NE(x.find("<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>"), std::string::npos) << x;

  TNotaFiscal& prazo = rps(c, 2);
  parcelas(prazo, C::cpAPrazo, 3);
  x = prazo.GerarXML();
  EXPECT_NE(x.find("<CondicaoPagamento><Condicao>A_PRAZO</Condicao><QtdParcela>3</QtdParcela><Parcelas><Parcela>1"
                   "</Parcela><DataVencimento>05/01/2024</DataVencimento><Valor>10.50</Valor></Parcelas>"),
            std::string::npos)
      << x;
  EXPECT_EQ(contar(x, "<Parcelas>"), 3u);
  // After the intermediary, before the construction work.
  EXPECT_LT(x.find("<CondicaoPagamento>"), x.find("</InfRps>"));
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerXML(x));
  const TCondicaoPagamento& l = lida.NFSe().CondicaoPagamento;
  EXPECT_EQ(l.Condicao, C::cpAPrazo);
  EXPECT_EQ(l.QtdParcela, 3);
  ASSERT_EQ(l.Parcelas.Count(), 3u);
  EXPECT_EQ(l.Parcelas[2].Parcela, "3");
  EXPECT_DOUBLE_EQ(l.Parcelas[2].Valor, 31.5);
  EXPECT_EQ(l.Parcelas[0].DataVencimento.civil().month, 1);
  // A condition outside the table refuses the document naming it, never read as A_VISTA.
  TNotaFiscal& boleto = c.NotasFiscais.New();
  try {
    boleto.LerXML(orvane::core::replaceAll(x, "<Condicao>A_PRAZO</Condicao>", "<Condicao>BOLETO</Condicao>"));
    ADD_FAILURE() << "read with the condition BOLETO";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Condicao"), std::string::npos) << e.what();
  }

  // Through the INI sections CondicaoPagamento and Parcelas01...03.
  const std::string ini = prazo.GerarNFSeIni();
  EXPECT_NE(ini.find("[CondicaoPagamento]\nQtdParcela=3\nCondicao=A_PRAZO\n"), std::string::npos) << ini;
  for (const char* s : {"[Parcelas01]", "[Parcelas02]", "[Parcelas03]"}) EXPECT_NE(ini.find(s), std::string::npos) << s;
  TNotaFiscal& doIni = c.NotasFiscais.New();
  ASSERT_TRUE(doIni.LerArqIni(ini));
  const TCondicaoPagamento& i = doIni.NFSe().CondicaoPagamento;
  EXPECT_EQ(i.Condicao, C::cpAPrazo);
  ASSERT_EQ(i.Parcelas.Count(), 3u);
  EXPECT_DOUBLE_EQ(i.Parcelas[1].Valor, 21);
  EXPECT_EQ(i.Parcelas[1].DataVencimento.civil().month, 2);
  // An instalment past a gap would be dropped unnoticed: the text is refused, naming it.
  TNotaFiscal& falha = c.NotasFiscais.New();
  try {
    falha.LerArqIni("[CondicaoPagamento]\nQtdParcela=2\nCondicao=a_prazo\n[Parcelas01]\nParcela=1\nValor=5,5\n"
                    "[Parcelas03]\nParcela=3\nValor=7\n");
    ADD_FAILURE() << "read past the missing Parcelas02";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("[Parcelas03]"), std::string::npos) << e.what();
  }
  EXPECT_EQ(falha.NFSe().CondicaoPagamento.Parcelas.Count(), 0u);

  // Eleven instalments are all written, with the alert of the limit.
  TNotaFiscal& onze = rps(c, 3);
  parcelas(onze, C::cpAPrazo, 11);
  x = onze.GerarXML();
  EXPECT_EQ(contar(x, "<Parcelas>"), 11u);
  EXPECT_NE(onze.Alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 10"), std::string::npos)
      << onze.Alertas;
  // Read back, the eleven come whole; past the 99 the interchange numbers, the RPS is refused.
  TNotaFiscal& onzeLida = c.NotasFiscais.New();
  ASSERT_TRUE(onzeLida.LerXML(x));
  EXPECT_EQ(onzeLida.NFSe().CondicaoPagamento.Parcelas.Count(), 11u);
  std::string cem;
  for (int i = 0; i < 100; ++i) cem += "<Parcelas><Parcela>1</Parcela></Parcelas>";
  TNotaFiscal& demais = c.NotasFiscais.New();
  try {
    demais.LerXML(orvane::core::replaceAll(x, "<Parcelas>", cem + "<Parcelas>"));
    ADD_FAILURE() << "instalments past the cap read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("O grupo Parcelas de CondicaoPagamento se repete"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(demais.NFSe().CondicaoPagamento.Parcelas.Count(), 0u);
}

// Pronim 1.00: the fixed header of version 1.00 in the SOAP Header, never in the body; the
// batch escaped in "tem:xmlEnvio" without the layout's namespace; the taxes and base
// written even at zero, the withheld ISS only after the net value; a batch sent to the
// service of the family before it is refused there.
TEST(NfseAbrasf1Familias, PronimSoapHeaderMessageWithoutNamespaceAndValues) {
  const Familia f = familia("Pronim");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Pronim"), "abrasf1-pronim");
  TZAZiNFSeX& c = *a->comp;
  rps(c, 7);
  c.Emitir("7", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  const std::string corpo = servico.pedidos().front().body;
  const std::string cab = "<tem:cabecalho versao=\"1.00\"><tem:versaoDados>1.00</tem:versaoDados></tem:cabecalho>";
  const std::size_t header = corpo.find("Header>" + cab + "</");
  ASSERT_NE(header, std::string::npos) << corpo;
  const std::size_t body = corpo.find("Body>");
  EXPECT_GT(body, header);
  EXPECT_EQ(corpo.find("cabecalho", body), std::string::npos) << corpo;
  EXPECT_NE(corpo.find("<tem:RecepcionarLoteRps><tem:xmlEnvio>&lt;EnviarLoteRpsEnvio&gt;"), std::string::npos) << corpo;
  const std::string m = servico.mensagens().front();
  EXPECT_EQ(m.find(kLongo), std::string::npos) << m;
  for (const char* e : {"ValorPis", "ValorCofins", "ValorInss", "ValorIr", "ValorCsll", "ValorIss", "OutrasRetencoes",
                        "BaseCalculo"})
    EXPECT_NE(m.find(std::string("<") + e + ">0"), std::string::npos) << e << " " << m;
  EXPECT_EQ(m.find("<ValorIssRetido>"), std::string::npos);

  TNotaFiscal& n = rps(c, 8);
  n.NFSe().Servico.Valores.ValorIssRetido = 3;
  n.NFSe().Servico.Valores.ValorLiquidoNfse = 105;
  const std::string x = n.GerarXML();
  const std::size_t liquido = x.find("<ValorLiquidoNfse>"), retido = x.find("<ValorIssRetido>3");
  ASSERT_NE(retido, std::string::npos) << x;
  EXPECT_GT(retido, liquido);
  EXPECT_EQ(x.find("<ValorIssRetido>", retido + 1), std::string::npos) << x;

  recusadoPorOutraFamilia(f, "ISSNet", "abrasf1-pronim-outro", 9);
}

// SilTecnologia 1.00: an empty SOAPAction, no header anywhere, the message inside
// "<xml><![CDATA[" of the lower-case operation; a batch sent to Pronim's service is refused.
TEST(NfseAbrasf1Familias, SilTecnologiaEmptyActionNoHeaderAndCdata) {
  const Familia f = familia("SilTecnologia");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/SilTecnologia"), "abrasf1-siltecnologia");
  TZAZiNFSeX& c = *a->comp;
  rps(c, 7);
  c.Emitir("7", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  for (const auto& p : servico.pedidos()) {
    const std::string acao = p.header("SOAPAction").value_or("?");
    EXPECT_TRUE(acao.empty() || acao == "\"\"") << acao;
    EXPECT_EQ(p.body.find("cabecalho"), std::string::npos) << p.body;
    EXPECT_EQ(p.body.find("nfseCabecMsg"), std::string::npos);
  }
  EXPECT_NE(servico.pedidos().front().body.find("<ns2:recepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio"),
            std::string::npos)
      << servico.pedidos().front().body;

  recusadoPorOutraFamilia(f, "Pronim", "abrasf1-siltecnologia-outro", 9);
}

TEST(NfseAbrasf1Familias, DsfSingleSlashNamespaceSignedAsSentVersion3HeaderAndZeroTaxes) {
  const Familia f = familia("DSF");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/DSF"), "abrasf1-dsf");
  TZAZiNFSeX& c = *a->comp;
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  rps(c, 5);
  c.Emitir("21", TmodoEnvio::meAutomatico, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  // The service verified the batch's signature over the bytes it received.
  EXPECT_TRUE(servico.recusas().empty()) << ::testing::PrintToString(servico.recusas());
  const std::string corpo = servico.pedidos().at(0).body;
  const std::string curto = kCurto, barra = "http:/www.abrasf.org.br/nfse.xsd";
  // Two slashes only in the envelope's declaration of the operation's prefix.
  EXPECT_EQ(contar(corpo, curto), 1u) << corpo;
  EXPECT_NE(corpo.find("xmlns:nfse=\"" + curto + "\""), std::string::npos) << corpo;
  EXPECT_NE(corpo.find("<nfse:RecepcionarLoteRpsV3><arg0><![CDATA[<ns2:cabecalho versao=\"3\" xmlns:ns2=\"" + barra +
                       "\"><versaoDados>3</versaoDados></ns2:cabecalho>]]></arg0><arg1><![CDATA["),
            std::string::npos)
      << corpo;
  const std::string m = servico.mensagens().at(0);
  EXPECT_EQ(m.find(curto), std::string::npos) << m;
  EXPECT_GE(contar(m, barra), 1u) << m;
  EXPECT_NE(m.find("versao=\"1.00\""), std::string::npos) << m;
  // The signed batch kept by the component is the message sent.
  EXPECT_EQ(c.WebService.Emite.ArquivoEnvio.find(curto), std::string::npos);
  // The taxes and the rate are written although the note leaves them at zero.
  for (const char* t : {"Aliquota", "ValorPis", "ValorCofins", "ValorInss", "ValorIr", "ValorCsll", "ValorIss"})
    EXPECT_NE(m.find(std::string("<") + t + ">"), std::string::npos) << t << "\n" << m;
}

namespace {

// RPS 7 sent alone in an asynchronous batch, without the batch query after it: accepted,
// in one request.
void enviarRps7SemConsultaAbrasf1(TZAZiNFSeX& c, tk::Abrasf1Service& servico) {
  c.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  rps(c, 7);
  c.Emitir("7", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_TRUE(c.WebService.Emite.Sucesso) << erros(c.WebService.Emite) << ::testing::PrintToString(servico.recusas());
  ASSERT_EQ(servico.pedidos().size(), 1u);
}

}  // namespace

// SimplISS 1.00: the message validated in its "nfse" form goes in "sis" with the user
// block after it, the password escaped there and masked in every saved copy; the service
// items as "ItensServico" after the service's municipality, with one alert above 999; the
// family's special-regime codes both ways.
TEST(NfseAbrasf1Familias, SimplIssRootInSisUserBlockItemsAndRegimes) {
  const Familia f = familia("SimplISS");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/SimplISS"), "abrasf1-simpliss");
  TZAZiNFSeX& c = *a->comp;
  ASSERT_NO_FATAL_FAILURE(enviarRps7SemConsultaAbrasf1(c, servico));
  const auto pedidos = servico.pedidos();
  const auto& p = pedidos.front();
  EXPECT_EQ(p.header("SOAPAction").value_or(""),
            "http://www.sistema.com.br/Sistema.Ws.Nfse/INfseService/RecepcionarLoteRps");
  const std::string& b = p.body;
  EXPECT_NE(b.find("<sis:RecepcionarLoteRps><sis:EnviarLoteRpsEnvio><nfse:LoteRps"), std::string::npos) << b;
  EXPECT_NE(b.find("</nfse:LoteRps></sis:EnviarLoteRpsEnvio><sis:pParam><sis1:P1>usuario-simpliss</sis1:P1><sis1:P2>"
                   "s&amp;n&lt;ha&quot;&#39;1</sis1:P2></sis:pParam></sis:RecepcionarLoteRps>"),
            std::string::npos)
      << b;
  EXPECT_EQ(b.find("nfse:EnviarLoteRpsEnvio"), std::string::npos);
  for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!x.is_regular_file()) continue;
    std::ifstream i(x.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    for (const char* segredo : {"s&n<ha", "s&amp;n&lt;ha", "ha&quot;&#39;1"})
      EXPECT_EQ(t.find(segredo), std::string::npos) << x.path() << " " << segredo;
  }

  // Items: three written in order after the municipality; 999 without alert, 1000 all
  // written with one.
  TNotaFiscal& n = rps(c, 9);
  for (int i = 1; i <= 3; ++i) {
    TItemServicoCollectionItem& it = n.NFSe().Servico.ItemServico.New();
    it.Descricao = "Item " + std::to_string(i);
    it.Quantidade = i;
    it.ValorUnitario = 10.5;
  }
  pd::XmlDocument d = pd::XmlDocument::parseUntrusted(n.GerarXML());
  pd::XmlElement s = d.root().find("Servico");
  ASSERT_TRUE(s);
  std::vector<std::string> filhos;
  for (pd::XmlElement e = s.firstChild(); e; e = e.nextSibling()) filhos.push_back(e.name());
  const std::vector<std::string> cauda{"CodigoMunicipio", "ItensServico", "ItensServico", "ItensServico"};
  ASSERT_GE(filhos.size(), cauda.size());
  EXPECT_EQ(std::vector<std::string>(filhos.end() - 4, filhos.end()), cauda);
  EXPECT_NE(n.GerarXML().find("<nfse:ItensServico><nfse:Descricao>Item 2</nfse:Descricao><nfse:Quantidade>2.00"
                              "</nfse:Quantidade><nfse:ValorUnitario>10.50</nfse:ValorUnitario></nfse:ItensServico>"),
            std::string::npos);
  EXPECT_NE(n.GerarXML().find("<nfse:ItemListaServico>1.01</nfse:ItemListaServico>"), std::string::npos);
  for (const int total : {999, 1000}) {
    while (static_cast<int>(n.NFSe().Servico.ItemServico.Count()) < total) n.NFSe().Servico.ItemServico.New().Descricao = "x";
    const std::string xml = n.GerarXML();
    EXPECT_EQ(contar(xml, "<nfse:ItensServico>"), static_cast<std::size_t>(total));
    EXPECT_EQ(contar(n.Alertas, "Máximo 999"), total > 999 ? 1u : 0u) << n.Alertas;
  }

  using RS = TnfseRegimeEspecialTributacao;
  const IZAZiNFSeXProvider& pr = *c.Provider();
  const std::pair<RS, const char*> escritos[] = {
      {RS::retTribFaturamentoVariavel, "7"}, {RS::retImune, "10"}, {RS::retExigibSuspensaAdm, "12"},
      {RS::retMicroempresaMunicipal, "1"}, {RS::retLucroReal, ""}, {RS::retNenhum, ""}};
  for (const auto& [regime, codigo] : escritos) EXPECT_EQ(pr.RegimeEspecialTributacaoToStr(regime), codigo) << codigo;
  EXPECT_EQ(pr.RegimeEspecialTributacaoDescricao(RS::retFixo), "8 - Fixo");
  EXPECT_EQ(pr.RegimeEspecialTributacaoDescricao(RS::retLucroReal), "");
  bool ok = false;
  EXPECT_EQ(pr.StrToRegimeEspecialTributacao(ok, "12"), RS::retExigibSuspensaAdm);
  EXPECT_TRUE(ok);
  EXPECT_EQ(pr.StrToRegimeEspecialTributacao(ok, "99"), RS::retNenhum);
  EXPECT_FALSE(ok);
}

// Tiplan 1.00: the escaped batch alone in "inputXML" of "RecepcionarLoteRpsRequest" in the
// provider's namespace, no header; the batch signed without URI; the item code as held.
TEST(NfseAbrasf1Familias, TiplanInputXmlSignedWithoutUriAndItemAsHeld) {
  const Familia f = familia("Tiplan");
  tk::Abrasf1Service servico(f.servico);
  auto a = ambiente(f, servico.url("/Tiplan"), "abrasf1-tiplan");
  TZAZiNFSeX& c = *a->comp;
  ASSERT_NO_FATAL_FAILURE(enviarRps7SemConsultaAbrasf1(c, servico));
  const auto pedidos = servico.pedidos();
  EXPECT_EQ(pedidos[0].header("SOAPAction").value_or(""), "http://www.nfse.tiplan.com.br/RecepcionarLoteRps");
  EXPECT_NE(pedidos[0].body.find("<RecepcionarLoteRpsRequest xmlns=\"http://www.nfse.tiplan.com.br/\"><inputXML>&lt;"),
            std::string::npos)
      << pedidos[0].body;
  const std::string m = servico.mensagens().front();
  EXPECT_NE(m.find("<Reference URI=\"\">"), std::string::npos) << m;
  EXPECT_NE(m.find("<ItemListaServico>0101</ItemListaServico>"), std::string::npos) << m;
}

// SimplISS 1.00's INI items: one section each with the description, quantity and unit
// value alone, read back the same; a note without items has no item section.
TEST(NfseAbrasf1Familias, SimplIssIniItemsHoldOnlyTheirThreeKeys) {
  const Familia f = familia("SimplISS");
  auto a = ambiente(f, "https://127.0.0.1:1/SimplISS", "abrasf1-simpliss-ini");
  TZAZiNFSeX& c = *a->comp;
  TNotaFiscal& n = rps(c, 11);
  for (int i = 1; i <= 2; ++i) {
    TItemServicoCollectionItem& it = n.NFSe().Servico.ItemServico.New();
    it.Descricao = "Item " + std::to_string(i);
    it.Quantidade = i;
    it.ValorUnitario = 12.5;
    it.ItemListaServico = "0707";
  }
  const std::string ini = n.GerarNFSeIni();
  for (const char* s : {"[Itens001]\nDescricao=Item 1\nQuantidade=1\nValorUnitario=12,5\n", "[Itens002]\nDescricao=Item 2\n"})
    EXPECT_NE(ini.find(s), std::string::npos) << s << "\n" << ini;
  EXPECT_EQ(ini.find("ItemListaServico=0707"), std::string::npos) << ini;
  TNotaFiscal& lida = c.NotasFiscais.New();
  ASSERT_TRUE(lida.LerArqIni(ini));
  ASSERT_EQ(lida.NFSe().Servico.ItemServico.Count(), 2u);
  EXPECT_EQ(lida.NFSe().Servico.ItemServico[1].Descricao, "Item 2");
  EXPECT_DOUBLE_EQ(lida.NFSe().Servico.ItemServico[1].Quantidade, 2);
  EXPECT_DOUBLE_EQ(lida.NFSe().Servico.ItemServico[1].ValorUnitario, 12.5);
  EXPECT_EQ(lida.NFSe().Servico.ItemServico[1].ItemListaServico, "");
  TNotaFiscal& vazia = rps(c, 12);
  EXPECT_EQ(vazia.GerarNFSeIni().find("[Itens"), std::string::npos);
}

// SimplISS 1.00's root in "sis": the same content, and a message whose root is not the
// layout's start tag, or is never closed, is not sent empty.
TEST(NfseAbrasf1Familias, SimplIssRootSwapNeedsTheLayoutsTags) {
  const std::string ns = "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd";
  EXPECT_EQ(MensagemEmSisSimplISS("<nfse:CancelarNfseEnvio xmlns:nfse=\"" + ns + "\"><nfse:Pedido/></nfse:CancelarNfseEnvio>",
                                  "CancelarNfseEnvio"),
            "<sis:CancelarNfseEnvio><nfse:Pedido/></sis:CancelarNfseEnvio>");
  for (const std::string& outra :
       {"<CancelarNfseEnvio xmlns=\"" + ns + "\"><Pedido/></CancelarNfseEnvio>",
        "<nfse:CancelarNfseEnvio xmlns:nfse=\"" + ns + "\"><nfse:Pedido/>",
        std::string("<nfse:CancelarNfseEnvio xmlns:nfse=\"http://outro\"><nfse:Pedido/></nfse:CancelarNfseEnvio>")})
    EXPECT_THROW(MensagemEmSisSimplISS(outra, "CancelarNfseEnvio"), std::exception) << outra;
}
