// PublicSoft against its local service: the token request and every service on its own
// path with the city code, the token and (in production only) the production header;
// the single RPS without the declaration, the asynchronous batch with it; the token
// refusals and a call without token reaching the caller; the range query refused
// without a request.
#include <gtest/gtest.h>

#include <fstream>

#include "dfe/nfse/core/componente.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/support/publicsoft_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

// The service is declared before the component, so the component is destroyed first, while the
// service it talks to is still alive.
struct AmbientePublicSoft {
  std::filesystem::path pasta;
  std::unique_ptr<tk::ServicoPublicSoft> servico;
  std::unique_ptr<TZAZiNFSeX> comp;
};

// The city's component and its service (on the ledger of `estado`, a new one when empty),
// with the issuer's certificate or the one given.
std::unique_ptr<AmbientePublicSoft> ambientePublicSoft(const std::string& nome, bool producao = false,
                                                       const std::filesystem::path& estado = {},
                                                       const std::filesystem::path& pkcs12 = {}) {
  auto a = std::make_unique<AmbientePublicSoft>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  // Started before the city table is written, because its address goes into that table.
  a->servico = std::make_unique<tk::ServicoPublicSoft>(certs.caPem, estado);
  a->servico->producao = producao;
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // Both environments get the same address, so the address cannot tell them apart: what
    // distinguishes a production call is its header.
    o << "[4205407]\r\nNome=Cidade PublicSoft\r\nUF=SC\r\nProvedor=PublicSoft\r\nVersao=2.03\r\nProRecepcionar="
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
  // Created up front so that walking them later does not throw when nothing was saved.
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = orvane::nettest::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  // An empty path means the issuer's own certificate. The same password reference opens either
  // file, so a certificate passed in must share the test password.
  cfg.Certificados.ArquivoPFX = pkcs12.empty() ? certs.issuerP12 : pkcs12;
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  // Stays the issuer's CNPJ even when another certificate is given; that mismatch is how the
  // ledger cases obtain another company's signer.
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  cfg.Geral.Emitente.WSUser = "usuario-publicsoft";
  cfg.Geral.Emitente.WSSenha = "4205407";
  // The access key takes the token's place in the request that obtains the token; afterwards the
  // issued token is sent instead.
  cfg.Geral.Emitente.WSChaveAcesso = "chave-publicsoft";
  // The automatic follow-up queries are switched off so that an operation makes one request. The
  // first test relies on this when it counts exactly five.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  cfg.Geral.SetCodigoMunicipio(4205407);
  // Set on the provider's own configuration, which exists only once the city has been chosen.
  if (producao && a->comp->Provider()) a->comp->Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  return a;
}

// Fills a complete RPS whose variable parts derive from its number: 41 gives the amount 541 and
// the customer "Tomador 41 S/A". conferirNotaPublicSoft repeats these derivations, so the two must
// be changed together.
void rpsPublicSoft(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "B";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 500 + numero;
  s.Valores.Aliquota = 2;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "01.07";
  // Contains characters that XML must escape; the text has to come back unchanged from the
  // service's answer.
  s.Discriminacao = "Suporte & <manutencao>";
  s.CodigoMunicipio = "4205407";
  s.MunicipioIncidencia = 4205407;
  // Same CNPJ as the configured issuer, taken from the test certificates.
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Tomador " + std::to_string(numero) + " S/A";
  t.Endereco.Endereco = "Rua B";
  t.Endereco.Numero = "20";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "4205407";
  t.Endereco.UF = "SC";
  t.Endereco.CEP = "88000000";
  t.Endereco.CodigoPais = 1058;
}

// One "code description" line per error. When the service gives no code the line begins with a
// space, as in " Erro de autenticação", and the expected texts below include it.
std::string errosPublicSoft(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Lists the service's own reasons for refusing, which explain a failed assertion better than the
// client's error does.
std::string recusasPublicSoft(const tk::ServicoPublicSoft& s) {
  std::string t;
  for (const std::string& r : s.recusas()) t += r + "\n";
  return t;
}

// Checks a note that came back. The number and the code "PS" plus that number come from the
// service, while the other fields must match what rpsPublicSoft filled: RPS 42 issued as note 2
// has code PS2 and amount 542.
void conferirNotaPublicSoft(TNotaFiscal& n, int rps, const std::string& numero) {
  SCOPED_TRACE("RPS " + std::to_string(rps));
  EXPECT_TRUE(n.Confirmada);
  EXPECT_EQ(n.NFSe().Numero, numero);
  EXPECT_EQ(n.NFSe().CodigoVerificacao, "PS" + numero);
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, std::to_string(rps));
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, "B");
  EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Tomador " + std::to_string(rps) + " S/A");
  EXPECT_EQ(n.NFSe().Servico.Discriminacao, "Suporte & <manutencao>");
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 500 + rps);
}

}  // namespace

TEST(NfsePublicSoft, TokenThenEachServiceOnItsPathWithTheCityCodeTheTokenAndTheEnvironment) {
  for (bool producao : {false, true}) {
    SCOPED_TRACE(producao ? "produção" : "homologação");
    // A new service and a new ledger for each environment, so the note numbers start again at 1 in
    // both passes.
    auto a = ambientePublicSoft(producao ? "publicsoft-producao" : "publicsoft-homologacao", producao);
    TZAZiNFSeX& comp = *a->comp;
    ASSERT_NE(comp.Provider(), nullptr);
    EXPECT_EQ(comp.Provider()->NomeClasse(), "TZAZiNFSeProviderPublicSoft203");
    comp.GerarToken();
    ASSERT_EQ(errosPublicSoft(comp.WebService.GerarToken), "") << recusasPublicSoft(*a->servico);
    EXPECT_EQ(comp.WebService.GerarToken.Token, tk::publicsoftservico::kTokenPublicSoft);

    rpsPublicSoft(comp.NotasFiscais.New().NFSe(), 41);
    comp.Emitir("1", TmodoEnvio::meUnitario, false);
    ASSERT_EQ(errosPublicSoft(comp.WebService.Emite), "") << recusasPublicSoft(*a->servico);
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    conferirNotaPublicSoft(comp.NotasFiscais[0], 41, "1");

    // Removes RPS 41, which was already issued, so that the batch holds 42 and 43 alone and their
    // positions are 0 and 1.
    comp.NotasFiscais.Clear();
    rpsPublicSoft(comp.NotasFiscais.New().NFSe(), 42);
    rpsPublicSoft(comp.NotasFiscais.New().NFSe(), 43);
    comp.Emitir("2", TmodoEnvio::meLoteAssincrono, false);
    ASSERT_EQ(errosPublicSoft(comp.WebService.Emite), "") << recusasPublicSoft(*a->servico);
    // The asynchronous send returns a protocol and not the notes; this query is what brings the
    // issued notes back and confirms them.
    comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
    ASSERT_EQ(errosPublicSoft(comp.WebService.ConsultaLoteRps), "") << recusasPublicSoft(*a->servico);
    ASSERT_EQ(comp.NotasFiscais.Count(), 2u);
    // Numbering continues from the single RPS, which took number 1.
    conferirNotaPublicSoft(comp.NotasFiscais[0], 42, "2");
    conferirNotaPublicSoft(comp.NotasFiscais[1], 43, "3");

    TInfCancelamento inf;
    inf.NumeroNFSe = "3";
    inf.CodCancelamento = "2";
    // Number and code both belong to the note issued for RPS 43, the second in the list, whose
    // status is checked below.
    inf.CodVerificacao = "PS3";
    inf.MotCancelamento = "Duplicada";
    comp.CancelarNFSe(inf);
    ASSERT_EQ(errosPublicSoft(comp.WebService.CancelaNFSe), "") << recusasPublicSoft(*a->servico);
    EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "Sim");
    EXPECT_EQ(comp.NotasFiscais[1].NFSe().SituacaoNfse, TStatusNFSe::snCancelado);

    // Copied once after the last operation, so the list reads in the order of the steps above. Its
    // size is asserted first because the loop uses it to index the five expected paths.
    const auto c = a->servico->chamadas();
    ASSERT_EQ(c.size(), 5u);
    const char* const rotas[] = {"gerar-token", "gerar-nfse-envio", "enviar-lote-rps-envio", "consultar-lote-rps-envio",
                                 "cancelar-nfse-envio"};
    for (std::size_t i = 0; i < c.size(); ++i) {
      SCOPED_TRACE(rotas[i]);
      EXPECT_EQ(c[i].target, std::string("/publicsoft/api/") + rotas[i]);
      EXPECT_EQ(c[i].codigoCidade, "4205407");
      EXPECT_EQ(c[i].token, i == 0 ? "chave-publicsoft" : tk::publicsoftservico::kTokenPublicSoft);
      // The header must be present in the production pass and absent in the other one; sending it
      // in both would fail the first pass.
      EXPECT_EQ(c[i].comProducao, producao);
      EXPECT_FALSE(c[i].comAuthorization);
    }
    EXPECT_EQ(c[0].body, "");
    // rfind with position 0 is a prefix test. The single RPS starts directly at its root element,
    // while the batch on the next line starts with the XML declaration.
    EXPECT_EQ(c[1].body.rfind("<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Rps>", 0), 0u) << c[1].body;
    EXPECT_EQ(c[2].body.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsEnvio xmlns=", 0), 0u) << c[2].body;
    EXPECT_EQ(recusasPublicSoft(*a->servico), "");
    // Neither the access key nor the token stays in clear in what was saved.
    bool salvou = false;
    for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
      if (!x.is_regular_file()) continue;
      // Remembers that a file was really read; without it, the search for secrets would also pass
      // over an empty folder.
      salvou = true;
      std::ifstream i(x.path(), std::ios::binary);
      const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
      for (const char* segredo : {"chave-publicsoft", tk::publicsoftservico::kTokenPublicSoft})
        EXPECT_EQ(t.find(segredo), std::string::npos) << x.path() << " " << segredo;
    }
    EXPECT_TRUE(salvou);
  }
}

TEST(NfsePublicSoft, TokenRefusalsAndACallWithoutTokenReachTheCaller) {
  // One way of failing to obtain a token: how the service answers, the access key the component
  // sends and the error text expected.
  struct Caso {
    const char* nome;
    tk::ServicoPublicSoft::Token resposta;
    const char* chave;
    const char* erros;  // empty: any error
  };
  // In the second row the service is willing to issue a token, so the refusal comes from the wrong
  // key alone. The HTML page has no fixed wording, so its text is left open.
  const Caso casos[] = {
      {"erro de autenticação", tk::ServicoPublicSoft::Token::ErroAutenticacao, "chave-publicsoft",
       " Erro de autenticação\n"},
      {"chave errada", tk::ServicoPublicSoft::Token::Emitido, "outra-chave", " Erro de autenticação\n"},
      {"página HTML", tk::ServicoPublicSoft::Token::PaginaHtml, "chave-publicsoft", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The distance from the start of the array gives each case its own folder: 0, 1 and 2. The
    // loop must therefore go by reference, as a copy would have an unrelated address.
    auto a = ambientePublicSoft(std::string("publicsoft-token-") + std::to_string(&k - casos));
    a->servico->token = k.resposta;
    a->comp->Configuracoes.Geral.Emitente.WSChaveAcesso = k.chave;
    a->comp->GerarToken();
    const TNFSeGerarTokenResponse& t = a->comp->WebService.GerarToken;
    // An empty expected text has the null character first, which is false, so that row falls to
    // the check that exactly one error was recorded.
    if (*k.erros) EXPECT_EQ(errosPublicSoft(t), k.erros);
    else EXPECT_EQ(t.Erros.Count(), 1u) << errosPublicSoft(t);
    // A failed request must leave no partial token behind that a later call could send.
    EXPECT_EQ(t.Token, "");
    EXPECT_FALSE(t.Sucesso);
  }
  // Without a token the service refuses in plain text, which reaches the caller.
  auto a = ambientePublicSoft("publicsoft-sem-token");
  rpsPublicSoft(a->comp->NotasFiscais.New().NFSe(), 51);
  // GerarToken was not called on this component, yet the request still goes out with an empty
  // token. The refusal is the service's, which the single recorded call confirms.
  a->comp->Emitir("3", TmodoEnvio::meUnitario, false);
  EXPECT_EQ(errosPublicSoft(a->comp->WebService.Emite), " Erro de autenticação: token inválido\n");
  EXPECT_FALSE(a->comp->NotasFiscais[0].Confirmada);
  ASSERT_EQ(a->servico->chamadas().size(), 1u);
  EXPECT_EQ(a->servico->chamadas()[0].token, "");

  // The range query is not a service of the family: said, and nothing sent.
  a->comp->ConsultarNFSePorFaixa("1", "1");
  EXPECT_EQ(errosPublicSoft(a->comp->WebService.ConsultaNFSe),
            "X999 Erro de Conexão: Serviço Consultar NFSe Por Faixa não implementado para este provedor.\n");
  // The count is still the one left by the refused send, which shows that the range query was
  // turned down locally.
  EXPECT_EQ(a->servico->chamadas().size(), 1u);
}

// Each RPS against the ABRASF 2 schema, a batch number and an RPS taken once, with the
// manual's codes.
TEST(NfsePublicSoft, ForgedAndRepeatedBatchesGetTheManualsCodes) {
  auto a = ambientePublicSoft("publicsoft-forjadas");
  TZAZiNFSeX& comp = *a->comp;
  comp.GerarToken();
  rpsPublicSoft(comp.NotasFiscais.New().NFSe(), 51);
  rpsPublicSoft(comp.NotasFiscais.New().NFSe(), 52);
  // A valid batch goes first, so that its number and both RPS are on the ledger before the forged
  // ones are tried.
  comp.Emitir("5", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_EQ(errosPublicSoft(comp.WebService.Emite), "") << recusasPublicSoft(*a->servico);
  orvane::nettest::ReceivedRequest lote;
  // Picks the batch out of the received requests by its path, since the token request was recorded
  // as well.
  for (const auto& p : a->servico->pedidos())
    if (p.target.find("enviar-lote-rps-envio") != std::string::npos) lote = p;
  namespace mk = tk::municipal;
  // Sending the same bytes again repeats the batch number and gets E179, and a seven-letter series
  // breaks the schema and gets E160. These two come with HTTP 200 and the code in the body; the
  // empty body is refused with HTTP 400.
  mk::conferirForjados(a->servico->origem(), lote,
                       {{"o mesmo lote de novo", lote.body, 200, "<Codigo>E179</Codigo>"},
                        {"fora do schema", mk::trocar(lote.body, "<Serie>B</Serie>", "<Serie>BBBBBBB</Serie>"), 200,
                         "<Codigo>E160</Codigo>"},
                        {"corpo vazio", "", 400, "Requisição inválida"}});
  comp.NotasFiscais.Clear();
  // RPS 51 was already issued in batch 5. Batch 6 is a new number, so what the service objects to
  // is the RPS and not the batch.
  rpsPublicSoft(comp.NotasFiscais.New().NFSe(), 51);
  comp.Emitir("6", TmodoEnvio::meLoteAssincrono, false);
  EXPECT_EQ(errosPublicSoft(comp.WebService.Emite).rfind("E10 RPS já informado", 0), 0u)
      << errosPublicSoft(comp.WebService.Emite);
}

namespace {

// PublicSoft on its service's ledger: the token, then the single RPS, signed.
class PublicSoftNoLivro : public orvane::testnfse::FamiliaNoLivro {
 public:
  // Fills the inherited name and error codes that conferirLivro works with, then starts on a fresh
  // ledger.
  PublicSoftNoLivro() {
    nome = "PublicSoft";
    codigos = tk::municipal::codigosAbrasf();
    a_ = ambientePublicSoft("livro-publicsoft");
  }
  // Replaces service and component while keeping the ledger. The path is copied before reset()
  // destroys the service that supplies it. The reset is explicit because a plain assignment would
  // start the new service on that ledger while the old one was still running.
  void reiniciar(const std::filesystem::path& pkcs12) {
    const std::filesystem::path estado = a_->servico->estado();
    a_.reset();
    a_ = ambientePublicSoft("livro-publicsoft", false, estado, pkcs12);
  }
  // A plain restart returns to the issuer's certificate.
  void reiniciar() override { reiniciar({}); }
  // Sends one signed RPS and reports what the service made of it. For another company's signer the
  // whole environment is rebuilt with that certificate and put back afterwards, so the next
  // operation signs as the issuer again.
  orvane::testnfse::RespostaLivro emitir(const std::string& rps, bool outraEmpresa) override {
    if (outraEmpresa) reiniciar(orvane::testdfe::testCertificates().otherP12);
    // Must be bound after the possible restart above, which destroys the previous component.
    TZAZiNFSeX& comp = *a_->comp;
    // Asked for in every operation, because a restart leaves a new component that holds no token.
    comp.GerarToken();
    comp.NotasFiscais.Clear();
    // The number arrives as text and has to be decimal digits; std::stoi throws on anything that
    // does not begin with a number.
    rpsPublicSoft(comp.NotasFiscais.New().NFSe(), std::stoi(rps));
    comp.Emitir("1", TmodoEnvio::meUnitario, false);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(comp.WebService.Emite);
    r.rps = rps;
    // rpsPublicSoft does not set the NFS-e number or its verification code, so these are the
    // values the component took from the answer.
    if (comp.NotasFiscais.Count() == 1) {
      r.nfse = comp.NotasFiscais[0].NFSe().Numero;
      r.codigoVerificacao = comp.NotasFiscais[0].NFSe().CodigoVerificacao;
    }
    // The result was copied into r before this point; after the restart `comp` refers to a
    // destroyed component and must not be used.
    if (outraEmpresa) reiniciar({});
    return r;
  }
  orvane::testnfse::RespostaLivro consultar(const orvane::testnfse::RespostaLivro& e) override {
    TZAZiNFSeX& comp = *a_->comp;
    comp.GerarToken();
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    // The component may have served an earlier query, whose number or errors would otherwise mix
    // with this one.
    q.Clear();
    q.NumeroRps = e.rps;
    q.SerieRps = "B";  // the series of the test's RPS
    q.TipoRps = "1";
    // Called on the provider with the key set by hand in the response, so the query depends on no
    // note being loaded in the component. That allows asking for an RPS that was never sent.
    comp.Provider()->ConsultaNFSeporRps();
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  orvane::testnfse::RespostaLivro cancelar(const orvane::testnfse::RespostaLivro& e) override {
    TZAZiNFSeX& comp = *a_->comp;
    comp.GerarToken();
    TInfCancelamento inf;
    // Number and code come from the recorded emission, so the caller can repeat a cancellation or
    // alter the record to name an unknown note.
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "2";
    inf.CodVerificacao = e.codigoVerificacao;
    inf.MotCancelamento = "Duplicada";
    comp.CancelarNFSe(inf);
    return orvane::testnfse::respostaDoLivro(comp.WebService.CancelaNFSe);
  }

 private:
  // Never empty between operations: each restart destroys it and builds another on the same
  // ledger.
  std::unique_ptr<AmbientePublicSoft> a_;
};

}  // namespace

// The ledger's cases through PublicSoft's provider: a repeated RPS, a query of one never
// sent, another company's signer, a restart, a second and an unknown cancellation.
TEST(NfsePublicSoft, ItsServiceJudgesByItsLedger) {
  // The shared cases reach PublicSoft through the base class's operations, so this test adds no
  // expectations of its own.
  PublicSoftNoLivro familia;
  orvane::testnfse::conferirLivro(familia);
}
