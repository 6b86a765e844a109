// SiapSistemas against a local service that records each call: the body element of the
// operation holding the header and the message as markup, the "nfse" namespace and the
// actions from the city's "AliasCidade", the batch of the family's own shape (the
// issuer's document inside "Cnpj", "Id" and "Versao" after the list) whose roots declare
// their "nfse" prefix, and the answers read below the family's response elements.
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "dfe/nfse/core/componente.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"

using namespace orvane::dfe::nfse;
namespace nt = orvane::nettest;
using orvane::core::DateTime;

namespace {

// One request as it arrived: its SOAPAction header, empty when there was none, and its body before
// any parsing.
struct ChamadaSiapSis {
  std::string acao, corpo;
};

// Answers each operation with its response element holding the ABRASF answer.
class ServicoSiapSis {
 public:
  // Starts an HTTPS server whose handler works on this object. It records the request and then
  // chooses the answer by the operation found in the body. No client authority is set, so these
  // tests do not check the client certificate at the server.
  ServicoSiapSis() {
    nt::ServerTls tls;
    tls.certFile = nt::pki().serverCert;
    tls.keyFile = nt::pki().serverKey;
    server_ = std::make_unique<nt::LocalServer>(
        [this](const nt::ReceivedRequest& r) {
          // The handler and chamadas() take the same lock, so a test can read the list while the
          // server is still running.
          std::lock_guard<std::mutex> l(m_);
          // Recorded before the answer is chosen, so a request for an operation unknown to this
          // service still counts in the tests that check the number of calls.
          chamadas_.push_back({r.header("SOAPAction").value_or(""), r.body});
          std::string resp;
          // Looks for the end of the tag without its prefix, so the choice of answer does not
          // depend on the prefix sent.
          if (r.body.find("RecepcionarLoteRps.Execute>") != std::string::npos)
            resp = rejeitar ? "<nfse:RecepcionarLoteRps.ExecuteResponse><Enviarloterpsresposta><ListaMensagemRetorno>"
                              "<MensagemRetorno><Codigo>E160</Codigo><Mensagem>Lote recusado</Mensagem></MensagemRetorno>"
                              "</ListaMensagemRetorno></Enviarloterpsresposta></nfse:RecepcionarLoteRps.ExecuteResponse>"
                            : "<nfse:RecepcionarLoteRps.ExecuteResponse><Enviarloterpsresposta><NumeroLote>12</NumeroLote>"
                              "<DataRecebimento>2024-03-15T10:31:00</DataRecebimento><Protocolo>PROT-77</Protocolo>"
                              "</Enviarloterpsresposta></nfse:RecepcionarLoteRps.ExecuteResponse>";
          else if (r.body.find("CancelarNfse.Execute>") != std::string::npos)
            resp = "<nfse:CancelarNfse.ExecuteResponse><Cancelarnfseresposta><RetCancelamento><NfseCancelamento>"
                   "<Confirmacao><Pedido><InfPedidoCancelamento Id=\"C1\"><IdentificacaoNfse><Numero>5</Numero>"
                   "</IdentificacaoNfse></InfPedidoCancelamento></Pedido><DataHora>2024-03-16T09:00:00</DataHora>"
                   "</Confirmacao></NfseCancelamento></RetCancelamento></Cancelarnfseresposta>"
                   "</nfse:CancelarNfse.ExecuteResponse>";
          // A body that matched no operation gets an empty SOAP body with status 200. The envelope
          // binds the "nfse" prefix to "x", not to the ABRASF address, and the tests require the
          // answer to be read all the same.
          return nt::respond(200,
                             "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
                             " xmlns:nfse=\"x\"><soap:Body>" + resp + "</soap:Body></soap:Envelope>",
                             {{"Content-Type", "text/xml"}});
        },
        tls);
  }
  std::string url() const { return server_->url("/siapsis"); }
  // Returns a copy made under the lock, so the caller can look through it without holding
  // anything.
  std::vector<ChamadaSiapSis> chamadas() const {
    std::lock_guard<std::mutex> l(m_);
    return chamadas_;
  }
  // Makes the next batch be answered with E160 instead of a protocol. It has no effect on
  // cancellations.
  bool rejeitar = false;

 private:
  mutable std::mutex m_;
  std::vector<ChamadaSiapSis> chamadas_;
  // Declared after the lock and the list, and so destroyed before them: the handler uses both
  // through this.
  std::unique_ptr<nt::LocalServer> server_;
};

// The service is declared before the component, so it is there when its address is written to the
// ini and is destroyed after the component. The object is held by pointer because the service,
// with its mutex, cannot be copied or moved.
struct AmbienteSiapSis {
  std::filesystem::path pasta;
  ServicoSiapSis servico;
  TZAZiNFSeX comp;
};

// Builds a service and a component for one city. The alias, the issuer's document and the
// municipal registration are parameters because the tests vary them, two of them down to an empty
// string.
std::unique_ptr<AmbienteSiapSis> ambienteSiapSis(const std::string& nome, const std::string& alias,
                                                 const std::string& documento, const std::string& im) {
  auto a = std::make_unique<AmbienteSiapSis>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // An empty alias leaves "AliasCidade:" with nothing after the colon. Only the Hom keys are
    // written and this function sets no environment, so the calls rely on the component being in
    // homologation by default.
    o << "[4205407]\r\nNome=Cidade SiapSistemas\r\nUF=SC\r\nProvedor=SiapSistemas\r\nVersao=2.00\r\nParams=AliasCidade:"
      << alias << "\r\nHomRecepcionar=" << a->servico.url() << "\r\nHomCancelar=" << a->servico.url() << "\r\n";
  }
  TConfiguracoesNFSe& cfg = a->comp.Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = nt::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // The configuration holds a reference, not the password; this function resolves that one name
  // and returns an empty string for others.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = documento;
  cfg.Geral.Emitente.InscMun = im;
  // With the follow-up queries off, one emission or cancellation means one call. The tests count
  // on this, and the service has no answer prepared for queries.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  // Comes last, after the path of the ini in which the city is found.
  cfg.Geral.SetCodigoMunicipio(4205407);
  return a;
}

// Fills an RPS that includes values the message must leave out or reshape, so that the tests can
// see the writer's settings at work.
void rpsSiapSis(TNFSe& n) {
  n.IdentificacaoRps.Numero = "31";
  n.IdentificacaoRps.Serie = "A";
  // The time is given so that its absence can be checked: the message must hold 2024-03-15 alone.
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  // Set so that the later search for RegimeEspecialTributacao proves the writer drops it, rather
  // than finding nothing because nothing was given.
  n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retMicroempresarioIndividual;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 1000;
  s.Valores.Aliquota = 5;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "01.07";
  // The ampersand puts the escaping to the test: left bare, it would make the parsing of the
  // message and of the request fail.
  s.Discriminacao = "Suporte & manutencao";
  s.CodigoMunicipio = "4205407";
  s.CodigoPais = 1058;
  s.MunicipioIncidencia = 4205407;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.RazaoSocial = "Tomador";
}

// Joins the errors as "code description" lines; an empty result means no error at all, which the
// tests compare with "".
std::string errosSiapSis(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

TEST(NfseSiapSistemas, BatchOfItsOwnShapeTravelsWithTheAliasActionsAndIsAnswered) {
  const std::string cnpj = orvane::testdfe::testCertificates().issuerCnpj;
  auto a = ambienteSiapSis("siapsis-lote", "CidadeTeste", cnpj, "12345");
  TZAZiNFSeX& comp = a->comp;
  ASSERT_NE(comp.Provider(), nullptr);
  // The ini asks for version 2.00, and the class chosen for it is the one ending in 203.
  EXPECT_EQ(comp.Provider()->NomeClasse(), "TZAZiNFSeProviderSiapSistemas203");
  // A city that asks for the batch to be signed: the signer reads the message as XML.
  comp.Provider()->ConfigAssinar().LoteRps = true;
  rpsSiapSis(comp.NotasFiscais.New().NFSe());
  comp.Emitir("12", TmodoEnvio::meLoteAssincrono, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  // Stops here on an error, with its text in the output, before the message and the signature are
  // looked at.
  ASSERT_EQ(errosSiapSis(e), "");
  EXPECT_EQ(e.Protocolo, "PROT-77");
  {
    const auto f = a->pasta / "lote.xml";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // when the outside command opens it.
    std::ofstream(f) << e.ArquivoEnvio;
    std::string saida;
    EXPECT_NE(e.ArquivoEnvio.find("<Signature"), std::string::npos);
    // The text is verified as it was sent, byte for byte, with LoteRps given as the signed
    // element. Changing the spacing or order of the message after signing would make this fail.
    EXPECT_TRUE(orvane::testdfe::xmlsecCommandVerifies(f, "LoteRps", &saida)) << saida << e.ArquivoEnvio;
  }

  const std::string& msg = e.ArquivoEnvio;
  // Well-formed: the root's prefix is declared on the root.
  EXPECT_NO_THROW(orvane::platform::dfe::XmlDocument::parseUntrusted(msg)) << msg;
  EXPECT_EQ(msg.rfind("<nfse:Enviarloterpsenvio xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"", 0), 0u) << msg;
  // A piece running over several elements fixes their order as well as their values: the number,
  // the document nested in a second Cnpj, the registration, the count and then the list.
  EXPECT_NE(msg.find("<LoteRps><NumeroLote>12</NumeroLote><Cnpj><Cnpj>" + cnpj +
                     "</Cnpj></Cnpj><InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>1</QuantidadeRps>"
                     "<ListaRps>"),
            std::string::npos)
      << msg;
  // Id and Versao are elements after the list, not attributes of LoteRps. The Id is "Lote_" and
  // the batch number, here 12, and the version is the 2.00 of the ini.
  EXPECT_NE(msg.find("</ListaRps><Id>Lote_12</Id><Versao>2.00</Versao></LoteRps>"),
            std::string::npos)
      << msg;
  // The writer's settings: rates with two decimals, the issue date alone, the taker group
  // named "TomadorServico", no regime and no service country.
  EXPECT_NE(msg.find("<Aliquota>5.00</Aliquota>"), std::string::npos);
  EXPECT_NE(msg.find("<DataEmissao>2024-03-15</DataEmissao>"), std::string::npos) << msg;
  EXPECT_NE(msg.find("<TomadorServico>"), std::string::npos);
  EXPECT_EQ(msg.find("RegimeEspecialTributacao"), std::string::npos);

  const auto c = a->servico.chamadas();
  ASSERT_EQ(c.size(), 1u);
  // The alias is followed by "RPS", then "action/A" and the operation in capitals: CidadeTeste
  // gives CidadeTesteRPSaction/ARECEPCIONARLOTERPS.Execute.
  EXPECT_EQ(c[0].acao, "CidadeTesteRPSaction/ARECEPCIONARLOTERPS.Execute");
  EXPECT_NE(c[0].corpo.find("xmlns:nfse=\"CidadeTesteRPS\""), std::string::npos) << c[0].corpo;
  // The header says 2.03 while the batch inside says 2.00; the two versions are separate values.
  // The message's root follows the header directly, as an element and not as escaped text.
  EXPECT_NE(c[0].corpo.find("<nfse:RecepcionarLoteRps.Execute><nfse:Cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                            "<Versao>1.0</Versao><versaoDados>2.03</versaoDados></nfse:Cabecalho>"
                            "<nfse:Enviarloterpsenvio xmlns:nfse="),
            std::string::npos)
      << c[0].corpo;
  // The whole request is one XML document, its message unescaped inside.
  EXPECT_NO_THROW(orvane::platform::dfe::XmlDocument::parseUntrusted(c[0].corpo)) << c[0].corpo;
}

// Goes through the less usual inputs on one component, which keeps its single RPS: lots 3, 4 and 5
// are built from the same note.
TEST(NfseSiapSistemas, CpfIssuerNestedInCnpjTestModeEmptyAliasAndRefusal) {
  auto a = ambienteSiapSis("siapsis-cpf", "", "12345678909", "");
  TZAZiNFSeX& comp = a->comp;
  rpsSiapSis(comp.NotasFiscais.New().NFSe());
  comp.Emitir("3", TmodoEnvio::meLoteAssincrono, false);
  // A copy of the message, because later emissions write their own text in the same response.
  const std::string lote = comp.WebService.Emite.ArquivoEnvio;
  // The outer element stays Cnpj even when it holds a Cpf. The document is the configured
  // issuer's, not the CNPJ in the note. With no registration the count follows at once.
  EXPECT_NE(lote.find("<NumeroLote>3</NumeroLote><Cnpj><Cpf>12345678909</Cpf></Cnpj><QuantidadeRps>"), std::string::npos)
      << lote;
  EXPECT_EQ(lote.find("InscricaoMunicipal>"), std::string::npos);
  auto c = a->servico.chamadas();
  ASSERT_EQ(c.size(), 1u);
  // An empty alias leaves just "RPS" in the action and in the namespace, with no separator in
  // front.
  EXPECT_EQ(c[0].acao, "RPSaction/ARECEPCIONARLOTERPS.Execute");
  EXPECT_NE(c[0].corpo.find("xmlns:nfse=\"RPS\""), std::string::npos);

  // The test mode builds the list alone in the root, and no operation of the service takes it.
  comp.Emitir("4", TmodoEnvio::meTeste, false);
  // ArquivoEnvio is filled although nothing is sent, so the built message can be examined in this
  // mode.
  EXPECT_EQ(comp.WebService.Emite.ArquivoEnvio.find("LoteRps"), std::string::npos) << comp.WebService.Emite.ArquivoEnvio;
  EXPECT_EQ(comp.WebService.Emite.ArquivoEnvio.rfind("<nfse:Enviarloterpsenvio xmlns:nfse=", 0), 0u);
  EXPECT_NE(errosSiapSis(comp.WebService.Emite).find("não implementado para este provedor"), std::string::npos);
  // Still the one call of the first batch: the refusal of the test mode came from the provider and
  // not from the service.
  EXPECT_EQ(a->servico.chamadas().size(), 1u);
  // The service's refusal reaches the caller.
  a->servico.rejeitar = true;
  comp.Emitir("5", TmodoEnvio::meLoteAssincrono, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  // Both the code and the text of the service's message must arrive, and Sucesso must be false
  // even though the HTTP answer was 200.
  EXPECT_NE(errosSiapSis(e).find("E160 Lote recusado"), std::string::npos) << errosSiapSis(e);
  EXPECT_FALSE(e.Sucesso);
}

// The cancellation is answered with a confirmation for note 5, the number asked for here, and must
// end with no error.
TEST(NfseSiapSistemas, CancellationTravelsInItsOperationAndQueriesByRpsAreNotOffered) {
  auto a = ambienteSiapSis("siapsis-cancela", "CidadeTeste", orvane::testdfe::testCertificates().issuerCnpj,
                           "12345");
  TZAZiNFSeX& comp = a->comp;
  TInfCancelamento inf;
  inf.NumeroNFSe = "5";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = "Erro de digitacao";
  comp.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& r = comp.WebService.CancelaNFSe;
  EXPECT_EQ(errosSiapSis(r), "");
  // A backward search from position 0 either matches at the start or gives npos, so this requires
  // the message to begin with that root.
  EXPECT_NE(r.ArquivoEnvio.rfind("<nfse:Cancelarnfseenvio xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"", 0),
            std::string::npos)
      << r.ArquivoEnvio;
  EXPECT_NO_THROW(orvane::platform::dfe::XmlDocument::parseUntrusted(r.ArquivoEnvio)) << r.ArquivoEnvio;
  const auto c = a->servico.chamadas();
  // One call in all: the query after cancelling is off in this environment.
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].acao, "CidadeTesteRPSaction/ACANCELARNFSE.Execute");
  EXPECT_NE(c[0].corpo.find("<nfse:CancelarNfse.Execute><nfse:Cabecalho"), std::string::npos);
  // The provider itself declares that it has no query by RPS, so a caller can find this out before
  // trying one.
  EXPECT_FALSE(comp.Provider()->ConfigGeral().ServicosDisponibilizados.ConsultarRps);
}

}  // namespace
