// DataSmart against its local service: the city reaches the family through the factory,
// issues one RPS, queries it by RPS and by range and cancels it, logged in with the
// issuer's user data (the city's database in production, the demonstration one in
// homologation); the answers' wrappers, lists and missing parts.
#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "dfe/nfse/core/componente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/datasmart_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

// rpsDataSmart repeats this code as literals for the service and the customer's address, so they
// have to change together.
const int kCidadeDataSmart = 3201308;

// The service is a member, declared before the component, so it is destroyed after it. The object
// is handed out by pointer and stays in one place.
struct AmbienteDataSmart {
  std::filesystem::path pasta;
  tk::ServicoDataSmart servico;
  std::unique_ptr<TZAZiNFSeX> comp;
};

// Builds the city's table, points the component at it and logs in as the service expects. The
// environment is homologation unless producao is given.
std::unique_ptr<AmbienteDataSmart> ambienteDataSmart(const std::string& nome, bool producao = false) {
  auto a = std::make_unique<AmbienteDataSmart>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Both environments use the same address, so they differ in the database named in the login.
    // AliasCidade gives the production one; homologation is expected to use the demonstration name
    // instead.
    o << "[" << kCidadeDataSmart << "]\r\nNome=Cidade DataSmart\r\nUF=ES\r\nProvedor=DataSmart\r\nVersao=2.02\r\n"
      << "ProRecepcionar=" << a->servico.url() << "\r\nHomRecepcionar=" << a->servico.url()
      << "\r\nParams=AliasCidade:BANCO_CARIACICA\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = ORVANE_NFSE_SCHEMAS_DIR;
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  // The local service's own authority, needed for its HTTPS certificate to be accepted.
  cfg.WebServices.CertificadosConfiaveis = tk::Abrasf2Service::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  // User and password are read from the service, so the login sent matches the one it checks.
  cfg.Geral.Emitente.WSUser = a->servico.usuario;
  cfg.Geral.Emitente.WSSenha = a->servico.senha;
  // With both follow-up queries off, an emission or a cancellation makes just its own request. A
  // further query would disturb the request counts and could use up the answer a test has
  // prepared.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  // The city is chosen after the rest of the configuration. The production switch below goes
  // through the provider, so it has to come after this call.
  cfg.Geral.SetCodigoMunicipio(kCidadeDataSmart);
  // The cities publish no schema: the messages are checked against the one the
  // program ships, written from the ABRASF 2 layout the family writes.
  if (a->comp->Provider() && producao)
    a->comp->Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  return a;
}

// The number sets the RPS apart: 41 gives the value 1041 and the name "Cliente 41 A&B Ltda", which
// the cycle test reads back from the answer. The &, < and > in the texts check the escaping both
// ways.
void rpsDataSmart(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 1000 + numero;
  s.Valores.Aliquota = 5;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "01.07";
  // Filled in so that the cycle test can show the family leaves it out of the message.
  s.CodigoTributacaoMunicipio = "0107";
  s.Discriminacao = "Suporte A&B <remoto>";
  s.CodigoMunicipio = "3201308";
  s.MunicipioIncidencia = 3201308;
  n.OutrasInformacoes = "Pedido 77";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Cliente " + std::to_string(numero) + " A&B Ltda";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "3201308";
  t.Endereco.UF = "ES";
  t.Endereco.CEP = "29140000";
  t.Endereco.CodigoPais = 1058;
}

// One "code description" line per error, in order. An empty string stands for no errors, and the
// tests compare the whole text.
std::string errosDataSmart(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// The X201 that an answer which cannot be read gives, before the failure's own text.
const std::string kIlegivelDataSmart =
    "X201 Resposta do webservice não pôde ser lida; a situação do envio é desconhecida: consulte antes de enviar de "
    "novo. ";

// Puts the service's refusals in the failure messages, where they tell why a request was turned
// down. No refusals give an empty string.
std::string juntarDataSmart(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// A CompNfse of RPS `rps` as the service writes it.
std::string compDataSmart(const std::string& numero, const std::string& rps) {
  // The number is also the last digit of the day, so it must be a single digit: "1" is issued on
  // 2024-03-11 and "2" on 2024-03-12, while "10" would give no valid date. The values go in
  // unescaped.
  return "<CompNfse><Nfse><InfNfse><Numero>" + numero + "</Numero><CodigoVerificacao>CV" + numero +
         "</CodigoVerificacao><DataEmissao>2024-03-1" + numero +
         "T08:00:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
         "<Numero>" + rps + "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps><Servico><Valores>"
         "<ValorServicos>10.00</ValorServicos></Valores><Discriminacao>x</Discriminacao></Servico>"
         "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
}

}  // namespace

// One component and one service go through the whole cycle, and the order matters: the range query
// and the cancellation need the note issued first, and the query by RPS expects to find it
// cancelled.
TEST(NfseDataSmart, IssuesQueriesAndCancelsWithTheUserDataOfTheEnvironment) {
  auto a = ambienteDataSmart("datasmart-ciclo");
  TZAZiNFSeX& comp = *a->comp;
  ASSERT_NE(comp.Provider(), nullptr);
  // The class follows from the provider name and the version 2.02 in the city's table.
  EXPECT_EQ(comp.Provider()->NomeClasse(), "TZAZiNFSeProviderDataSmart202");
  rpsDataSmart(comp.NotasFiscais.New().NFSe(), 41);
  comp.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  // Stops here on any error, since the request and the note read below depend on this emission.
  ASSERT_EQ(errosDataSmart(e), "") << juntarDataSmart(a->servico.recusas());
  EXPECT_TRUE(e.Sucesso);
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "DS1");
  // A copy of the first request, unaffected by the ones the later steps add.
  const auto p = a->servico.pedidos().at(0);
  EXPECT_EQ(p.operacao, "GerarNfse");
  // The wrapper holds just a reference, and the content stands beside it under the matching id.
  // The header travels as escaped text inside its element.
  EXPECT_NE(p.corpo.find("<dat:GerarNfse><parameters href=\"#1\"/></dat:GerarNfse><nfse:GerarNfseEnvio id=\"1\">"
                         "<nfseCabecMsg>&lt;cabecalho versao=\"2.02\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"),
            std::string::npos)
      << p.corpo;
  // The demonstration database is sent although the city's table names BANCO_CARIACICA, because
  // this run is in homologation.
  EXPECT_NE(p.corpo.find("<Prefeitura>BANCO_DEMONSTRACAO</Prefeitura></nfse:GerarNfseEnvio>"), std::string::npos);
  // The writer: the Id on the RPS, the other information, no municipal tax code.
  EXPECT_NE(p.mensagem.find("<Rps Id=\"Rps_41A\">"), std::string::npos) << p.mensagem;
  EXPECT_NE(p.mensagem.find("<OutrasInformacoes>Pedido 77</OutrasInformacoes>"), std::string::npos) << p.mensagem;
  EXPECT_EQ(p.mensagem.find("<CodigoTributacaoMunicipio>"), std::string::npos);
  // The NFS-e in the answer was matched to the RPS that was sent and updated that note, instead of
  // adding a second one.
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  TNotaFiscal& n = comp.NotasFiscais[0];
  EXPECT_TRUE(n.Confirmada);
  EXPECT_EQ(n.NFSe().Numero, "1");
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "41");
  EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Cliente 41 A&B Ltda");
  EXPECT_EQ(n.NFSe().Servico.Discriminacao, "Suporte A&B <remoto>");
  // The value of RPS 41, 1000 + 41, as it came back in the answer.
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1041);
  EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;

  // The range has the same number at both ends and so covers the single note issued above.
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_EQ(errosDataSmart(comp.WebService.ConsultaNFSe), "") << juntarDataSmart(a->servico.recusas());
  EXPECT_EQ(a->servico.pedidos().back().operacao, "ConsultarNfseFaixa");
  EXPECT_TRUE(comp.WebService.ConsultaNFSe.Sucesso);

  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "2";
  inf.MotCancelamento = "Erro";
  comp.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = comp.WebService.CancelaNFSe;
  ASSERT_EQ(errosDataSmart(k), "") << juntarDataSmart(a->servico.recusas());
  EXPECT_TRUE(k.Sucesso);
  // The confirmation is read into RetCancelamento, including the number and the code of the
  // request it answers.
  EXPECT_EQ(k.RetCancelamento.Sucesso, "Sim");
  EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "1");
  EXPECT_EQ(k.RetCancelamento.Pedido.CodigoCancelamento, "2");
  EXPECT_EQ(k.RetCancelamento.DataHora, DateTime::fromCivil(2024, 3, 16, 9, 15, 30));

  // The query by RPS now reads the cancellation, with its own time.
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  // The query's inputs live in the response object itself, so it is cleared before they are set;
  // clearing afterwards would lose them.
  q.Clear();
  q.NumeroRps = "41";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosDataSmart(q), "") << juntarDataSmart(a->servico.recusas());
  EXPECT_EQ(q.NumeroNota, "1");
  EXPECT_EQ(q.DescSituacao, "Nota Cancelada");
  EXPECT_EQ(q.DataCanc, DateTime::fromCivil(2024, 3, 16, 9, 15, 30));
  // The day alone is expected here, without a time, although the RPS was filled with 10:30.
  EXPECT_EQ(q.Data, DateTime::fromCivil(2024, 3, 15));

  // What the family does not offer is refused before anything goes.
  const std::size_t antes = a->servico.pedidos().size();
  comp.Emitir("2", TmodoEnvio::meLoteAssincrono, false);
  EXPECT_NE(errosDataSmart(comp.WebService.Emite).find("não implementado para este provedor."), std::string::npos)
      << errosDataSmart(comp.WebService.Emite);
  // The request count has not moved, so the asynchronous lot was refused without contacting the
  // service.
  EXPECT_EQ(a->servico.pedidos().size(), antes);
  EXPECT_EQ(juntarDataSmart(a->servico.recusas()), "");
  // Looks for the secret both as typed and as it stands in XML text, where & and < are escaped.
  for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!x.is_regular_file()) continue;
    std::ifstream i(x.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    for (const char* segredo : {"a&b<c", "a&amp;b&lt;c"}) EXPECT_EQ(t.find(segredo), std::string::npos) << x.path();
  }
}

// The same emission in production: the city's own database must be named in the login.
TEST(NfseDataSmart, ProductionSendsTheCitysDatabase) {
  auto a = ambienteDataSmart("datasmart-producao", true);
  // The service is set to expect the name that the table gives in AliasCidade.
  a->servico.banco = "BANCO_CARIACICA";
  rpsDataSmart(a->comp->NotasFiscais.New().NFSe(), 42);
  a->comp->Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosDataSmart(a->comp->WebService.Emite), "") << juntarDataSmart(a->servico.recusas());
  EXPECT_NE(a->servico.pedidos().at(0).corpo.find("<Prefeitura>BANCO_CARIACICA</Prefeitura>"), std::string::npos);
}

// Feeds prepared answers through proximaSaida to emission, queries and cancellation, to check what
// is taken from each. An answer that cannot be read whole must leave nothing behind, not even its
// readable part.
TEST(NfseDataSmart, AnswerWrappersListsAndMissingParts) {
  auto a = ambienteDataSmart("datasmart-respostas");
  TZAZiNFSeX& comp = *a->comp;
  // One answer, the exact error text it must give, and how many notes must end up confirmed.
  struct Caso {
    const char* nome;
    std::string saida;
    std::string erros;
    std::size_t notasConfirmadas;
  };
  // Cases 0 and 4 are used again by index further down, so new cases belong at the end. In the
  // second case a message is listed as an error and the NFS-e beside it is still stored.
  const Caso casos[] = {
      {"two NFS-e: both stored, the second's data kept", compDataSmart("1", "51") + compDataSmart("2", "52"), "", 2},
      {"the wrapper's messages, and the NFS-e after them",
       "<gerarNfseResponse><GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>A1</Codigo><Mensagem>"
       "Aviso</Mensagem></MensagemRetorno></ListaMensagemRetorno>" + compDataSmart("1", "51") +
           "</GerarNfseResposta></gerarNfseResponse>",
       "A1 Aviso\n", 1},
      {"no NFS-e", "<ListaMensagemRetorno/>", "X203 Não foi retornado nenhuma NFSe.\n", 0},
      {"a word in the second's date: the answer refused, no note stored",
       compDataSmart("1", "51") + orvane::core::replaceAll(compDataSmart("2", "52"), "2024-03-12T08:00:00", "2024-03-12 ontem"),
       kIlegivelDataSmart + "Conteúdo inválido para data e hora em DataEmissao: \"2024-03-12 ontem\"\n", 0},
      {"a letter in the second's amount: the answer refused, no note stored",
       compDataSmart("1", "51") +
           orvane::core::replaceAll(compDataSmart("2", "52"), "<ValorServicos>10.00", "<ValorServicos>1O.00"),
       kIlegivelDataSmart + "Conteúdo inválido para um número em ValorServicos: \"1O.00\"\n", 0},
      {"a date with letters glued to it",
       orvane::core::replaceAll(compDataSmart("1", "51"), "2024-03-11T08:00:00", "2024-03-11x"),
       kIlegivelDataSmart + "Conteúdo inválido para data em DataEmissao: \"2024-03-11x\"\n", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Every case starts from one unconfirmed RPS 51, so confirmed notes cannot carry over from the
    // case before.
    comp.NotasFiscais.Clear();
    rpsDataSmart(comp.NotasFiscais.New().NFSe(), 51);
    a->servico.proximaSaida = c.saida;
    comp.Emitir("3", TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(errosDataSmart(comp.WebService.Emite), c.erros);
    std::size_t confirmadas = 0;
    // Each flag adds 0 or 1. In the first case the count reaches 2 although one RPS was sent: the
    // NFS-e of RPS 52 matches no note in the list and is added.
    for (std::size_t i = 0; i < comp.NotasFiscais.Count(); ++i) confirmadas += comp.NotasFiscais[i].Confirmada;
    EXPECT_EQ(confirmadas, c.notasConfirmadas);
  }
  // The last case was refused, so the number from the earlier successful answers must not be left
  // in the response.
  EXPECT_EQ(comp.WebService.Emite.NumeroNota, "");
  // So too the range query: its first NFS-e is not taken while the second does not read.
  comp.NotasFiscais.Clear();
  // The answer with the letter O in the second amount, now inside the wrapper. The same error is
  // expected, and the list stays empty.
  a->servico.proximaSaida = "<gerarNfseResponse><GerarNfseResposta>" + casos[4].saida +
                            "</GerarNfseResposta></gerarNfseResponse>";
  comp.ConsultarNFSePorFaixa("1", "2");
  EXPECT_EQ(errosDataSmart(comp.WebService.ConsultaNFSe), casos[4].erros);
  EXPECT_EQ(comp.NotasFiscais.Count(), 0u);
  EXPECT_FALSE(comp.WebService.ConsultaNFSe.Sucesso);
  comp.NotasFiscais.Clear();
  rpsDataSmart(comp.NotasFiscais.New().NFSe(), 51);
  a->servico.proximaSaida = casos[0].saida;
  comp.Emitir("4", TmodoEnvio::meAutomatico, false);
  // With two NFS-e in the answer the response describes the second one: number 2, code CV2 and the
  // day 12, without its time.
  EXPECT_EQ(comp.WebService.Emite.NumeroNota, "2");
  EXPECT_EQ(comp.WebService.Emite.CodigoVerificacao, "CV2");
  EXPECT_EQ(comp.WebService.Emite.Data, DateTime::fromCivil(2024, 3, 12));

  // The cancellation without its confirmation; the RPS query's cancellation without it.
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "2";
  // The cancellation element is there but empty, which gives X204: an answer of the right shape
  // that confirms nothing.
  a->servico.proximaSaida =
      "<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento/></RetCancelamento>"
      "</CancelarNfseResposta></cancelarNfseResponse>";
  comp.CancelarNFSe(inf);
  EXPECT_EQ(errosDataSmart(comp.WebService.CancelaNFSe), "X204 Confirmação do Cancelamento não encontrada.\n");
  EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "");
  // A confirmation whose time is damaged confirms nothing; one of zeros is undated.
  for (const auto& [hora, erros] : {std::pair<std::string, std::string>{"16/03/2024 9h", kIlegivelDataSmart + "Conteúdo "
                                                                         "inválido para data em DataHora: \"16/03/2024 9h\"\n"},
                                    {"0000-00-00T00:00:00",
                                     "X204 Confirmação do Cancelamento sem a data e hora do cancelamento.\n"}}) {
    SCOPED_TRACE(hora);
    // Clearing the response keeps the previous answer's errors and values from passing for this
    // one's.
    comp.WebService.CancelaNFSe.Clear();
    a->servico.proximaSaida =
        "<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>" + hora +
        "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta></cancelarNfseResponse>";
    comp.CancelarNFSe(inf);
    // The two times fail differently. One that cannot be parsed makes the whole answer unreadable,
    // X201; one of zeros is read as no date and gives X204.
    EXPECT_EQ(errosDataSmart(comp.WebService.CancelaNFSe), erros);
    EXPECT_FALSE(comp.WebService.CancelaNFSe.Sucesso);
    EXPECT_TRUE(comp.WebService.CancelaNFSe.RetCancelamento.DataHora.isEmpty());
    EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "");
  }
  // A confirmation, its date or the NFS-e's number given twice refuses the answer naming
  // it: neither copy is taken as what the service said.
  const std::string dataHora = "<DataHora>2024-03-16T09:00:00</DataHora>";
  // A valid confirmation, reused below so that in each entry the doubled tag is the one thing
  // wrong.
  const std::string confirmacao = "<Confirmacao>" + dataHora + "</Confirmacao>";
  const std::pair<std::string, const char*> dobrados[] = {
      {confirmacao + confirmacao, "Confirmacao"},
      {"<Confirmacao>" + dataHora + dataHora + "</Confirmacao>", "DataHora"},
      {"<Confirmacao>" + dataHora + "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>1</Numero><Numero>2"
       "</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido></Confirmacao>",
       "Numero"},
  };
  for (const auto& [corpo, tag] : dobrados) {
    SCOPED_TRACE(tag);
    comp.WebService.CancelaNFSe.Clear();
    a->servico.proximaSaida = "<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento>" + corpo +
                              "</NfseCancelamento></RetCancelamento></CancelarNfseResposta></cancelarNfseResponse>";
    comp.CancelarNFSe(inf);
    // Matches just the start of the message with the tag's name, leaving the rest of its wording
    // free.
    EXPECT_NE(errosDataSmart(comp.WebService.CancelaNFSe).find(std::string("A tag ") + tag), std::string::npos)
        << errosDataSmart(comp.WebService.CancelaNFSe);
    EXPECT_FALSE(comp.WebService.CancelaNFSe.Sucesso);
    EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "");
  }
  // A confirmation of another NFS-e number cancels not the one asked (leading zeros aside).
  for (const auto& [numero, erro] : {std::pair<const char*, bool>{"2", true}, {"0001", false}}) {
    SCOPED_TRACE(numero);
    comp.WebService.CancelaNFSe.Clear();
    // The cancellation asked is for number 1. An answer for "2" gives X204, while "0001" is the
    // same number and succeeds, so the comparison is not one of plain text.
    a->servico.proximaSaida = "<cancelarNfseResponse><CancelarNfseResposta><RetCancelamento><NfseCancelamento>"
                              "<Confirmacao>" + dataHora + "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>" +
                              numero + "</Numero></IdentificacaoNfse></InfPedidoCancelamento></Pedido></Confirmacao>"
                              "</NfseCancelamento></RetCancelamento></CancelarNfseResposta></cancelarNfseResponse>";
    comp.CancelarNFSe(inf);
    // Compares the presence of X204 with the expected flag, so one check serves both entries.
    EXPECT_EQ(errosDataSmart(comp.WebService.CancelaNFSe).find("X204") != std::string::npos, erro)
        << errosDataSmart(comp.WebService.CancelaNFSe);
    EXPECT_EQ(comp.WebService.CancelaNFSe.Sucesso, !erro);
  }
  // The emission's NFS-e with its number twice stores no note.
  comp.NotasFiscais.Clear();
  rpsDataSmart(comp.NotasFiscais.New().NFSe(), 51);
  // Doubles the NFS-e's own number and nothing else: the RPS number in the same text is 51, so its
  // tag does not match.
  a->servico.proximaSaida = orvane::core::replaceAll(compDataSmart("1", "51"), "<Numero>1</Numero>",
                                                     "<Numero>1</Numero><Numero>9</Numero>");
  comp.Emitir("5", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosDataSmart(comp.WebService.Emite).find("A tag Numero"), std::string::npos)
      << errosDataSmart(comp.WebService.Emite) << a->servico.proximaSaida;
  // The RPS is still in the list, but the refused answer has not confirmed it.
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
  // Neither a bare answer nor the wrapper's messages alone cancel anything.
  for (const char* saida : {"<CancelarNfseResposta/>",
                            "<gerarNfseResponse><GerarNfseResposta><ListaMensagemRetorno/></GerarNfseResposta>"
                            "</gerarNfseResponse>"}) {
    SCOPED_TRACE(saida);
    comp.WebService.CancelaNFSe.Clear();
    a->servico.proximaSaida = saida;
    comp.CancelarNFSe(inf);
    // X209 means that the answer has no cancellation return at all, unlike X204, where the return
    // is there without a usable confirmation.
    EXPECT_EQ(errosDataSmart(comp.WebService.CancelaNFSe), "X209 Retorno do Cancelamento não encontrado.\n");
    EXPECT_FALSE(comp.WebService.CancelaNFSe.Sucesso);
  }

  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "51";
  q.SerieRps = "A";
  q.TipoRps = "1";
  // Two NFS-e for the one RPS asked: neither is taken.
  a->servico.proximaSaida = compDataSmart("1", "51") + compDataSmart("2", "51");
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_FALSE(q.Sucesso);
  EXPECT_NE(errosDataSmart(q).find("CompNfse"), std::string::npos) << errosDataSmart(q);
  EXPECT_EQ(q.NumeroNota, "");
  // Clearing also removes the inputs, so all three are set again before the second query.
  q.Clear();
  q.NumeroRps = "51";
  q.SerieRps = "A";
  q.TipoRps = "1";
  std::string semConfirmacao = compDataSmart("1", "51");
  // Puts an empty cancellation inside the CompNfse, next to its Nfse. The last closing tag is
  // always found, because compDataSmart ends with it.
  semConfirmacao.insert(semConfirmacao.rfind("</CompNfse>"), "<NfseCancelamento/>");
  a->servico.proximaSaida = semConfirmacao;
  comp.Provider()->ConsultaNFSeporRps();
  // Stops the test if the count differs, since the next line reads the first error.
  ASSERT_EQ(q.Erros.Count(), 1u);
  // The answer arrived: what it lacks leaves the note's situation unknown.
  EXPECT_EQ(q.Erros[0].Codigo, "X201");
  EXPECT_FALSE(q.Sucesso);
}
