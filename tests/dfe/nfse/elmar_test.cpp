// Elmar against its local service: the issuer's route with the bearer key for the
// emission (the bare batch as it is, or escaped in the synchronous request element), the
// service URL for the queries and the cancellation, and the service's refusals reaching
// the caller.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "dfe/nfse/core/componente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/support/elmar_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

// The text holds an ampersand and angle brackets, so it has to be escaped once in the bare batch
// and once more when the batch itself travels as text. conferirNotaElmar compares the stored NFS-e
// with this same constant, so a layer that escapes or unescapes once too often shows up as a
// different text.
const char* const kDescricaoElmar = "Item: 3 - A&B <c> fim";

// Members are destroyed in reverse order, so the component goes first, while the service it was
// pointed at still exists. Keep comp declared after servico.
struct AmbienteElmar {
  std::filesystem::path pasta;
  std::unique_ptr<tk::ServicoElmar> servico;
  std::unique_ptr<TZAZiNFSeX> comp;
};

// The city's component and its service (on the ledger of `estado`, a new one when empty).
std::unique_ptr<AmbienteElmar> ambienteElmar(const std::string& nome, const std::filesystem::path& estado = {}) {
  auto a = std::make_unique<AmbienteElmar>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  a->servico = std::make_unique<tk::ServicoElmar>(estado);
  // The service's CNPJ and the issuer's CNPJ set below come from the same certificate data, so the
  // route the component builds is the one the service expects. The refusals test changes this
  // field after the environment is built.
  a->servico->cnpj = certs.issuerCnpj;
  {
    // The inner block closes the stream, so the whole table is on disk before the component is
    // given its path. Binary mode keeps each "\r\n" as written on every platform.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Production and homologation get the same URL, because the setup below does not choose an
    // environment.
    o << "[4205407]\r\nNome=Cidade Elmar\r\nUF=SC\r\nProvedor=Elmar\r\nVersao=2.02\r\nProRecepcionar="
      << a->servico->url() << "\r\nHomRecepcionar=" << a->servico->url() << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  cfg.Arquivos.Salvar = true;
  // The folders are created here because the tests look into them: recursive_directory_iterator
  // and is_empty both throw on a path that does not exist, even when the component had nothing to
  // save.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = orvane::nettest::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  // The configuration holds a reference to the password, and this callback resolves it; any other
  // reference yields an empty string. The password is captured by value, so the callback does not
  // depend on this function's locals.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  // The space makes the encoding of the route visible: this user has to appear in it as
  // "usuario%20elmar".
  cfg.Geral.Emitente.WSUser = "usuario elmar";
  cfg.Geral.Emitente.WSSenha = "senha-elmar";
  cfg.Geral.Emitente.WSChaveAcesso = "chave-elmar-1";
  // With both follow-up queries off, Emitir and CancelarNFSe add no request of their own. The
  // tests count requests (one after an emission, two after the explicit batch query) and take
  // back() as the cancellation, so turning these on would break them.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  // The city comes last: choosing it selects the provider from the section [4205407] of the table
  // written above, so IniServicos has to be set by then.
  cfg.Geral.SetCodigoMunicipio(4205407);
  return a;
}

// Fills a note whose taker and amount derive from the number, so that two notes of a batch cannot
// be mistaken for each other. RPS 11 gets the taker "Cliente 11 A&B Ltda" and the amount 1011;
// conferirNotaElmar computes both again from the same number, so the two functions must change
// together.
void rpsElmar(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 1000 + numero;
  s.Valores.ValorIss = 50;
  s.Valores.Aliquota = 5;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "01.07";
  s.Discriminacao = kDescricaoElmar;
  s.CodigoMunicipio = "4205407";
  s.MunicipioIncidencia = 4205407;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Cliente " + std::to_string(numero) + " A&B Ltda";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "4205407";
  t.Endereco.UF = "SC";
  t.Endereco.CEP = "88000000";
  t.Endereco.CodigoPais = 1058;
}

// Flattens the error list into one line of code and description for each error, in order. An empty
// string means no error, and comparing the whole string also fails on an additional error.
std::string errosElmar(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Joins the service's own list of refusals, one a line. The tests add it to their failure
// messages, so a failed call shows what the service objected to and not just what the component
// reported.
std::string recusasElmar(const tk::ServicoElmar& s) {
  std::string t;
  for (const std::string& r : s.recusas()) t += r + "\n";
  return t;
}

// The stored NFS-e of a note is the one the service built from the RPS sent.
void conferirNotaElmar(TNotaFiscal& n, int rps, const std::string& numero) {
  // The helper runs for several notes, so the trace tells which RPS a failure belongs to.
  SCOPED_TRACE("RPS " + std::to_string(rps));
  EXPECT_TRUE(n.Confirmada);
  EXPECT_EQ(n.NFSe().Numero, numero);
  // The service derives the code from the number: NFS-e 2 has "EL2", the code the cancellation
  // below sends.
  EXPECT_EQ(n.NFSe().CodigoVerificacao, "EL" + numero);
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, std::to_string(rps));
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Cliente " + std::to_string(rps) + " A&B Ltda");
  EXPECT_EQ(n.NFSe().Servico.Discriminacao, kDescricaoElmar);
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1000 + rps);
  EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;
}

}  // namespace

// One batch goes through emission, query and cancellation on a new ledger, and each step needs the
// one before: the query uses the protocol of the emission, and the cancellation names NFS-e 2, a
// number RPS 12 has only after the query.
TEST(NfseElmar, AsynchronousBatchGoesBareToTheIssuersRouteAndTheQueriesToTheServiceUrl) {
  auto a = ambienteElmar("elmar-assincrono");
  TZAZiNFSeX& comp = *a->comp;
  ASSERT_NE(comp.Provider(), nullptr);
  EXPECT_EQ(comp.Provider()->NomeClasse(), "TZAZiNFSeProviderElmar202");
  rpsElmar(comp.NotasFiscais.New().NFSe(), 11);
  rpsElmar(comp.NotasFiscais.New().NFSe(), 12);
  comp.Emitir("7", TmodoEnvio::meLoteAssincrono, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  ASSERT_EQ(errosElmar(e), "") << recusasElmar(*a->servico);
  EXPECT_EQ(e.Protocolo, "ELP1");
  auto chamadas = a->servico->chamadas();
  ASSERT_EQ(chamadas.size(), 1u);
  // A reference into the vector, which is assigned again after the batch query; use it only before
  // that point.
  const auto& envio = chamadas[0];
  EXPECT_EQ(envio.method, "POST");
  // The user percent-encoded, the CNPJ's digits.
  EXPECT_EQ(envio.target, "/elmar/usuario%20elmar/api/Rps/Xml/" + orvane::testdfe::testCertificates().issuerCnpj);
  // rfind with position 0 is a test for a prefix, so a charset parameter after the media type is
  // accepted.
  EXPECT_EQ(envio.contentType.rfind("application/xml", 0), 0u) << envio.contentType;
  EXPECT_EQ(envio.authorization, "Bearer chave-elmar-1");
  EXPECT_EQ(envio.body.rfind("<LoteRps><Rps><InfDeclaracaoPrestacaoServico", 0), 0u) << envio.body;
  EXPECT_EQ(envio.body.find("<?xml"), std::string::npos);
  EXPECT_EQ(envio.body.find('\n'), std::string::npos);
  EXPECT_NE(envio.body.find("<Numero>12</Numero>"), std::string::npos);
  // The closing tag is 10 characters long, so this checks that nothing follows the batch.
  EXPECT_EQ(envio.body.substr(envio.body.size() - 10), "</LoteRps>");

  // The batch query does not inherit the emission's route.
  comp.ConsultarLoteRps(e.Protocolo);
  ASSERT_EQ(errosElmar(comp.WebService.ConsultaLoteRps), "") << recusasElmar(*a->servico);
  chamadas = a->servico->chamadas();
  ASSERT_EQ(chamadas.size(), 2u);
  EXPECT_EQ(chamadas[1].target, "/elmar");
  EXPECT_EQ(chamadas[1].authorization, "Bearer chave-elmar-1");
  EXPECT_EQ(chamadas[1].body.rfind("<nfse:ConsultarLoteRpsRequest xmlns:nfse=", 0), 0u) << chamadas[1].body;
  // Still two notes: the query completed the ones already in the list and added none.
  ASSERT_EQ(comp.NotasFiscais.Count(), 2u);
  conferirNotaElmar(comp.NotasFiscais[0], 11, "1");
  conferirNotaElmar(comp.NotasFiscais[1], 12, "2");

  TInfCancelamento inf;
  inf.NumeroNFSe = "2";
  inf.CodCancelamento = "1";
  inf.CodVerificacao = "EL2";
  // Characters that need escaping again, this time in the cancellation; the empty list of refusals
  // checked below shows that the service accepted the message.
  inf.MotCancelamento = "Erro & <revisto>";
  comp.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = comp.WebService.CancelaNFSe;
  ASSERT_EQ(errosElmar(k), "") << recusasElmar(*a->servico);
  EXPECT_EQ(k.RetCancelamento.Sucesso, "Sim");
  EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "2");
  EXPECT_EQ(comp.NotasFiscais[1].NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  EXPECT_EQ(a->servico->chamadas().back().target, "/elmar");
  EXPECT_EQ(recusasElmar(*a->servico), "");
  // The bearer key never stays in clear in what was saved.
  for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!x.is_regular_file()) continue;
    std::ifstream i(x.path(), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function.
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find("chave-elmar-1"), std::string::npos) << x.path();
  }
}

TEST(NfseElmar, SynchronousBatchTravelsEscapedInTheRequestElementToTheSameRoute) {
  auto a = ambienteElmar("elmar-sincrono");
  TZAZiNFSeX& comp = *a->comp;
  rpsElmar(comp.NotasFiscais.New().NFSe(), 21);
  // For this provider and a single RPS the automatic mode picks the synchronous request. Its
  // answer already brings the NFS-e, so the note is complete after one call and no batch query
  // follows.
  comp.Emitir("8", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosElmar(comp.WebService.Emite), "") << recusasElmar(*a->servico);
  const auto chamadas = a->servico->chamadas();
  ASSERT_EQ(chamadas.size(), 1u);
  EXPECT_EQ(chamadas[0].target, "/elmar/usuario%20elmar/api/Rps/Xml/" + orvane::testdfe::testCertificates().issuerCnpj);
  const std::string& b = chamadas[0].body;
  EXPECT_EQ(b.rfind("<nfse:RecepcionarLoteRpsSincronoRequest xmlns:nfse=\"http://nfse.abrasf.org.br\"><nfseCabecMsg>&lt;", 0),
            0u)
      << b;
  EXPECT_NE(b.find("<nfseDadosMsg>&lt;LoteRps&gt;&lt;Rps&gt;&lt;InfDeclaracaoPrestacaoServico"), std::string::npos) << b;
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  conferirNotaElmar(comp.NotasFiscais[0], 21, "1");

  // The query by RPS goes to the service URL and finds the same NFS-e.
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  // The response object carries the keys of the query as well as its answer, so it is cleared
  // first and the keys are set afterwards.
  q.Clear();
  q.NumeroRps = "21";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosElmar(q), "") << recusasElmar(*a->servico);
  EXPECT_EQ(q.NumeroNota, "1");
  EXPECT_EQ(a->servico->chamadas().back().target, "/elmar");
}

TEST(NfseElmar, TheServicesRefusalsReachTheCaller) {
  struct Caso {
    const char* nome;
    TmodoEnvio modo;
    const char* chave;
    const char* cnpjDoServico;  // set: the service's route names another CNPJ
    const char* erro;           // the error expected; empty: any
  };
  const Caso casos[] = {
      {"chave errada, lote assíncrono", TmodoEnvio::meLoteAssincrono, "outra", nullptr,
       "E401 Token de acesso inválido.\n"},
      {"chave errada, lote síncrono", TmodoEnvio::meLoteSincrono, "outra", nullptr, "E401 Token de acesso inválido.\n"},
      {"chave vazia", TmodoEnvio::meLoteSincrono, "", nullptr, "E401 Token de acesso inválido.\n"},
      {"rota de outro prestador (página HTML)", TmodoEnvio::meLoteAssincrono, "chave-elmar-1", "99888777000166", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The pointer difference is the index of the case, 0 to 3, which gives each case a folder name
    // of its own.
    auto a = ambienteElmar(std::string("elmar-recusa-") + std::to_string(&c - casos));
    a->comp->Configuracoes.Geral.Emitente.WSChaveAcesso = c.chave;
    // Only the service's CNPJ changes. The component goes on calling the route of its own issuer,
    // which the service then does not recognise; the text of that error is left open.
    if (c.cnpjDoServico) a->servico->cnpj = c.cnpjDoServico;
    rpsElmar(a->comp->NotasFiscais.New().NFSe(), 31);
    a->comp->Emitir("9", c.modo, false);
    const std::string erros = errosElmar(a->comp->WebService.Emite);
    if (*c.erro) EXPECT_EQ(erros, c.erro);
    else EXPECT_NE(erros, "");
    EXPECT_FALSE(a->comp->NotasFiscais[0].Confirmada);
    EXPECT_TRUE(a->comp->NotasFiscais[0].NFSe().Numero.empty());
    // One request and no more: a refusal leads neither to a retry nor to an attempt on another
    // route.
    ASSERT_EQ(a->servico->chamadas().size(), 1u);
    // An empty key gives "Bearer " alone (the trailing blank is not part of a received value).
    EXPECT_EQ(a->servico->chamadas()[0].authorization, *c.chave ? std::string("Bearer ") + c.chave : "Bearer");
  }
  // Nothing to send: said, and nothing sent.
  auto a = ambienteElmar("elmar-vazio");
  a->comp->Emitir("10", TmodoEnvio::meLoteAssincrono, false);
  EXPECT_EQ(errosElmar(a->comp->WebService.Emite), "X002 Nenhum RPS adicionado ao componente.\n");
  EXPECT_TRUE(a->servico->chamadas().empty());
}

// A damaged emission answer, or one that confirms nothing, takes no note, writes no NFS-e
// file and is no success.
TEST(NfseElmar, ADamagedOrEmptyEmissionAnswerTakesNothing) {
  // Removes the text from the first `a` through the next `b`, both included: with "<P>" and
  // "</P>", "x<P>1</P>y" becomes "xy". If either mark is missing the text comes back whole, so the
  // answer stays sound and the case fails instead of passing unnoticed.
  auto tirar = [](std::string de, const std::string& a, const std::string& b) {
    std::size_t i = de.find(a), j = de.find(b, i);
    return i == std::string::npos || j == std::string::npos ? de : de.erase(i, j + b.size() - i);
  };
  struct Caso {
    const char* nome;
    TmodoEnvio modo;
    // A std::function, because two of the lambdas capture tirar and could not be held by a plain
    // function pointer.
    std::function<std::string(const std::string&)> danificar;
    // Compared as a prefix, so "X201 " fixes the code and leaves the description open.
    const char* erro;
  };
  const Caso casos[] = {
      {"lote sem protocolo", TmodoEnvio::meLoteAssincrono,
       [&](const std::string& t) { return tirar(t, "<Protocolo>", "</Protocolo>"); },
       "X101 Número do Protocolo não informado.\n"},
      {"lote cortado", TmodoEnvio::meLoteAssincrono, [](const std::string& t) { return t.substr(0, t.size() / 2); },
       "X201 "},
      {"segunda NFS-e sem declaração", TmodoEnvio::meLoteSincrono,
       [&](const std::string& t) {
         // The second search starts just after the first match, so everything before the second
         // NFS-e stays intact. The sound first NFS-e must be dropped along with the damaged one.
         std::size_t segunda = t.find("<CompNfse>", t.find("<CompNfse>") + 1);
         return t.substr(0, segunda) + tirar(t.substr(segunda), "<DeclaracaoPrestacaoServico>",
                                             "</DeclaracaoPrestacaoServico>");
       },
       "X203 Não foi retornado nenhuma NFSe.\n"},
      {"síncrono cortado", TmodoEnvio::meLoteSincrono, [](const std::string& t) { return t.substr(0, t.size() - 30); },
       "X201 "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto a = ambienteElmar(std::string("elmar-danificada-") + std::to_string(&c - casos));
    a->servico->danificarEmissao = c.danificar;
    // Two notes, so that the synchronous answer has a second NFS-e to damage.
    rpsElmar(a->comp->NotasFiscais.New().NFSe(), 41);
    rpsElmar(a->comp->NotasFiscais.New().NFSe(), 42);
    a->comp->Emitir("11", c.modo, false);
    const TNFSeEmiteResponse& e = a->comp->WebService.Emite;
    const std::string erros = errosElmar(e);
    EXPECT_EQ(erros.rfind(c.erro, 0), 0u) << erros;
    EXPECT_FALSE(e.Sucesso);
    EXPECT_TRUE(e.Protocolo.empty());
    EXPECT_EQ(e.Resumos.Count(), 0u);
    for (std::size_t i = 0; i < a->comp->NotasFiscais.Count(); ++i) {
      EXPECT_FALSE(a->comp->NotasFiscais[i].Confirmada);
      EXPECT_TRUE(a->comp->NotasFiscais[i].NFSe().Numero.empty());
    }
    EXPECT_TRUE(std::filesystem::is_empty(a->comp->Configuracoes.Arquivos.PathNFSe));
  }
}

// Each RPS of a batch against the layout's schema and taken once, with the manual's codes.
TEST(NfseElmar, ForgedAndRepeatedRpsGetTheManualsCodes) {
  auto a = ambienteElmar("elmar-forjadas");
  TZAZiNFSeX& comp = *a->comp;
  rpsElmar(comp.NotasFiscais.New().NFSe(), 41);
  comp.Emitir("7", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_EQ(errosElmar(comp.WebService.Emite), "") << recusasElmar(*a->servico);
  // A copy of the accepted request, which serves as the model for the forged ones. RPS 41 is now
  // in the ledger, which is why sending the same body again has to be refused as a repetition.
  const orvane::nettest::ReceivedRequest envio = a->servico->pedidos().at(0);
  namespace mk = tk::municipal;
  // Each row gives a name, the body to send, the status and a fragment of the answer expected. The
  // first lengthens the taker's CNPJ from 14 to 15 digits.
  mk::conferirForjados(a->servico->origem(), envio,
                       {{"fora do schema", mk::trocar(envio.body, "<Cnpj>11444777000161</Cnpj>", "<Cnpj>114447770001610</Cnpj>"),
                         400, "<Codigo>E160</Codigo><Mensagem>Arquivo em desacordo com o XML Schema"},
                        {"o mesmo RPS de novo", envio.body, 400, "<Codigo>E10</Codigo><Mensagem>RPS já informado: série A, número 41."},
                        {"corpo vazio", "", 400, "Bad Request"}});
}

namespace {

// Elmar on its service's ledger: the synchronous batch by its route, the query by RPS.
class ElmarNoLivro : public orvane::testnfse::FamiliaNoLivro {
 public:
  ElmarNoLivro() {
    nome = "Elmar";
    codigos = tk::municipal::codigosAbrasf();
    certificado = false;  // the bearer key, no certificate
    a_ = ambienteElmar("livro-elmar");
  }
  void reiniciar() override {
    // The path is copied before the reset, since the service that holds it is destroyed with a_.
    // The reset itself has to come before the new environment is built; a plain assignment would
    // start the second service on the ledger while the first was still alive.
    const std::filesystem::path estado = a_->servico->estado();
    a_.reset();
    a_ = ambienteElmar("livro-elmar", estado);
  }
  orvane::testnfse::RespostaLivro emitir(const std::string& rps, bool) override {
    TZAZiNFSeX& comp = *a_->comp;
    // Clearing first leaves just the note of this call in the list, which is what the count of 1
    // below relies on.
    comp.NotasFiscais.Clear();
    rpsElmar(comp.NotasFiscais.New().NFSe(), std::stoi(rps));
    // Each call takes a new batch number, starting at 31, so when an RPS is sent again the RPS is
    // what repeats and not the batch.
    comp.Emitir(std::to_string(++lote_), TmodoEnvio::meLoteSincrono, false);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(comp.WebService.Emite);
    r.rps = rps;
    if (comp.NotasFiscais.Count() == 1) r.nfse = comp.NotasFiscais[0].NFSe().Numero;
    return r;
  }
  orvane::testnfse::RespostaLivro consultar(const orvane::testnfse::RespostaLivro& e) override {
    TNFSeConsultaNFSeporRpsResponse& q = a_->comp->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The RPS number comes from the answer emitir returned; the series and type must match what
    // rpsElmar put in the note.
    q.NumeroRps = e.rps;
    q.SerieRps = "A";
    q.TipoRps = "1";
    a_->comp->Provider()->ConsultaNFSeporRps();
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  orvane::testnfse::RespostaLivro cancelar(const orvane::testnfse::RespostaLivro& e) override {
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "1";
    inf.MotCancelamento = "Erro na emissao";
    a_->comp->CancelarNFSe(inf);
    return orvane::testnfse::respostaDoLivro(a_->comp->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<AmbienteElmar> a_;
  // Kept outside a_ so that reiniciar does not set it back: batch numbers go on rising over a
  // restart, as the ledger does.
  int lote_ = 30;
};

}  // namespace

// The ledger's cases through Elmar's provider: a repeated RPS, a query of one never
// sent, a restart, a second and an unknown cancellation.
TEST(NfseElmar, ItsServiceJudgesByItsLedger) {
  ElmarNoLivro familia;
  orvane::testnfse::conferirLivro(familia);
}
