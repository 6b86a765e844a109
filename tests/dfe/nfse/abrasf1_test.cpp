// The ABRASF 1.00 provider and its SOAP families against the local municipal service,
// which knows each family's operations as the municipality publishes them: the batch
// send with the situation and batch queries after it, the query by RPS, the NFS-e
// query and the cancellation; then the layout's messages and answers on one family.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "dfe/nfse/providers/comum/familia_soap.h"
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
// A description no body form may spoil, and that must not read as an error page.
const char* const kHostil = "A & B <c> ]]> no center da cidade";

struct Ambiente {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  std::vector<int> esperas;
};

// A component on the family's city of the test table, served at `url` in homologation;
// the layout's schema (in the family's namespace) where the provider validates.
std::unique_ptr<Ambiente> ambiente(const Familia& f, const std::string& url, const std::string& nome) {
  auto a = std::make_unique<Ambiente>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    const std::string provedor = f.nome.rfind("Tinus", 0) == 0 ? "Tinus" : f.nome;
    o << "[" << f.cidade << "]\r\nNome=Cidade " << f.nome << "\r\nUF=SP\r\nProvedor=" << provedor << "\r\nVersao="
      << f.versao << "\r\n" << f.tabelaExtra;
    if (!url.empty()) o << "HomRecepcionar=" << url << "\r\n";
    if (!f.nsTabela.empty()) o << "HomNameSpace=" << f.nsTabela << "\r\n";
    if (!f.xmlNsTabela.empty()) o << "HomXMLNameSpace=" << f.xmlNsTabela << "\r\n";
    if (!f.params.empty()) o << "Params=" << f.params << "\r\n";
    if (!f.soapActionTabela.empty()) o << "HomSoapAction=" << f.soapActionTabela << "\r\n";
  }
  tk::Abrasf1Service::escreverSchema(a->pasta, f.servico.nsMensagens);
  if (!f.schemaCliente.empty()) {
    const std::filesystem::path outra = a->pasta / "cliente";
    std::filesystem::create_directories(outra);
    std::filesystem::copy_file(tk::Abrasf1Service::escreverSchema(outra, f.nsSchemaCliente), a->pasta / f.schemaCliente,
                               std::filesystem::copy_options::overwrite_existing);
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta;
  cfg.Geral.MontarPathSchema = false;
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe}) std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = tk::Abrasf1Service::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  const auto& certs = testCertificates();
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  cfg.Geral.Emitente.WSChaveAcesso = f.servico.chave;
  Ambiente* p = a.get();
  a->comp->Relogio.Aguardar = [p](int ms) { p->esperas.push_back(ms); };
  cfg.Geral.SetCodigoMunicipio(f.cidade);
  return a;
}

TNotaFiscal& rps(TZAZiNFSeX& c, int numero, const std::string& tomador = "11144477735") {
  TNotaFiscal& n = c.NotasFiscais.New();
  TNFSe& d = n.NFSe();
  d.IdentificacaoRps.Numero = std::to_string(numero);
  d.IdentificacaoRps.Serie = "A";
  d.IdentificacaoRps.Tipo = TTipoRPS::trRPS;
  d.DataEmissao = orvane::core::DateTime::fromCivil(2024, 3, 15, 10, 0, 0);
  d.NaturezaOperacao = TnfseNaturezaOperacao::no1;
  d.OptanteSimplesNacional = TnfseSimNao::snNao;
  d.IncentivadorCultural = TnfseSimNao::snNao;
  d.Prestador.IdentificacaoPrestador.CpfCnpj = testCertificates().issuerCnpj;
  d.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  d.Tomador.IdentificacaoTomador.CpfCnpj = tomador;
  d.Tomador.RazaoSocial = "Tomador " + std::to_string(numero);
  d.Servico.ItemListaServico = "0101";
  d.Servico.Discriminacao = kHostil;
  d.Servico.CodigoMunicipio = "3550308";
  d.Servico.Valores.ValorServicos = 100 + numero;
  d.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  d.Servico.Valores.Aliquota = 2;
  return n;
}

std::string erros(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

bool temErro(const TNFSeWebserviceResponse& r, const std::string& codigo) {
  for (std::size_t i = 0; i < r.Erros.Count(); ++i)
    if (r.Erros[i].Codigo == codigo) return true;
  return false;
}

TEST(NfseAbrasf1Familias, EachFamilysServiceSeesItsOperationsAndTheNotesComeBackAsSent) {
  for (const Familia& f : familias()) {
    SCOPED_TRACE(f.nome);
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
    const auto ops = servico.operacoes();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0], f.servico.operacoes[0].elemento);
    EXPECT_EQ(ops[1], f.servico.operacoes[1].elemento);
    EXPECT_EQ(ops[2], f.servico.operacoes[2].elemento);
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
    EXPECT_EQ(c.NotasFiscais.Count(), 2u);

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
      ASSERT_EQ(todas.size(), 7u) << ::testing::PrintToString(todas);
      for (int i = 3; i < 6; ++i) EXPECT_EQ(todas[i], f.servico.operacoes[i].elemento);
      EXPECT_EQ(todas[6], f.servico.operacoes[4].elemento);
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
  c.Emitir("71", TmodoEnvio::meUnitario, false);
  ASSERT_TRUE(e.Sucesso) << erros(e) << ::testing::PrintToString(servico.recusas());
  ASSERT_EQ(servico.operacoes(), std::vector<std::string>{"GerarNfseRequest"});
  ASSERT_EQ(c.NotasFiscais.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(c.NotasFiscais[i].Confirmada);
    EXPECT_EQ(c.NotasFiscais[i].NFSe().IdentificacaoRps.Numero, std::to_string(71 + i));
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
  rps(c, 84);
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

// Ginfes: the cancellation without Id or prefixes, its code in four digits; a code that
// is not a number is refused, never sent as another.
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
  // The header every Ginfes message carries.
  EXPECT_NE(servico.pedidos()[0].body.find("&lt;ns2:cabecalho versao=\"3\""), std::string::npos);
  EXPECT_NE(servico.pedidos()[0].body.find("&lt;versaoDados&gt;3&lt;/versaoDados&gt;"), std::string::npos);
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

}  // namespace
