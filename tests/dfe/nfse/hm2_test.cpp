// HM2 against its local service: the signed batch travels intact as the "xml" member,
// the NFS-e the service returns compressed is stored as the note's, the query by RPS
// and the cancellation send their JSON members in order; the JSON answer forms (one
// object as the error list, both id spellings, both key spellings) and anything that is
// no JSON reach the caller as errors; missing data stops a call before it is sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "dfe/nfse/core/componente.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/support/hm2_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

// Members are destroyed in reverse order, so the component goes before the service it talks to,
// and the service before the folder's path. Keep comp last.
struct AmbienteHM2 {
  std::filesystem::path pasta;
  std::unique_ptr<tk::ServicoHM2> servico;
  std::unique_ptr<TZAZiNFSeX> comp;
};

// The city's component and its service (on the ledger of `estado`, a new one when empty),
// with the issuer's certificate or the one given.
std::unique_ptr<AmbienteHM2> ambienteHM2(const std::string& nome, const std::filesystem::path& estado = {},
                                         const std::filesystem::path& pkcs12 = {}) {
  auto a = std::make_unique<AmbienteHM2>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  // The service receives the test authority's certificate and the ledger folder. Passing the
  // folder of an earlier service lets a new one carry on from what that one recorded.
  a->servico = std::make_unique<tk::ServicoHM2>(certs.caPem, estado);
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    // The production and homologation addresses both lead to the local service, so the setup does
    // not need to choose an environment.
    o << "[4205407]\r\nNome=Cidade HM2\r\nUF=SC\r\nProvedor=HM2\r\nVersao=2.03\r\nProRecepcionar=" << a->servico->url()
      << "\r\nHomRecepcionar=" << a->servico->url() << "\r\n";
  }
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = orvane::nettest::pki().caCert;
  cfg.WebServices.TimeOut = 10000;
  // Giving another company's file changes the signer alone: the issuer's CNPJ set below remains
  // that of the usual certificate. The ledger's case of a foreign signer depends on this mismatch.
  cfg.Certificados.ArquivoPFX = pkcs12.empty() ? certs.issuerP12 : pkcs12;
  cfg.Certificados.Senha = "ref.senha";
  // Senha holds a reference, not the password; this callback turns the reference into the value
  // when asked. The password is copied into the lambda, so the callback does not depend on the
  // local certs reference.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  cfg.Geral.Emitente.WSUser = "usuario-hm2";
  cfg.Geral.Emitente.WSSenha = "senha-hm2";
  // The follow-up queries after sending and after cancelling are turned off, so the tests can
  // count one call per emission and read the last call as the cancellation itself.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  cfg.Geral.SetCodigoMunicipio(4205407);
  return a;
}

// Fills a complete RPS that can be told from others by its number. The value and the taker's name
// are derived from it, so RPS 61 is worth 761 and goes to "Tomador HM2 61", which is how the
// returned note is matched with what was sent.
void rpsHM2(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "C";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  s.Valores.ValorServicos = 700 + numero;
  s.Valores.Aliquota = 3;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "01.07";
  // Double quotes matter to JSON, the ampersand and angle brackets to XML. The text has to survive
  // both escapings on the way out and the reading of the returned note.
  s.Discriminacao = "Consultoria \"especial\" & <suporte>";
  s.CodigoMunicipio = "4205407";
  s.MunicipioIncidencia = 4205407;
  s.CodigoTributacaoNacional = "010701";
  s.Valores.tribMun.tribISSQN = TtribISSQN::tiExportacao;
  // Set together with an export taxation on purpose: the emission test expects tpImunidade to be
  // left out of the XML in that combination.
  s.Valores.tribMun.tpImunidade = TtpImunidade::timLivros;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Tomador HM2 " + std::to_string(numero);
  t.Endereco.Endereco = "Rua C";
  t.Endereco.Numero = "30";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "4205407";
  t.Endereco.UF = "SC";
  t.Endereco.CEP = "88000000";
  t.Endereco.CodigoPais = 1058;
}

// One "code description" line per error, in order; an empty string means there were none.
std::string errosHM2(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Lists the reasons the service itself recorded for refusing calls. Most tests attach it to
// failure messages, since it tells more than the client's error; an empty list is also a check in
// its own right.
std::string recusasHM2(const tk::ServicoHM2& s) {
  std::string t;
  for (const std::string& r : s.recusas()) t += r + "\n";
  return t;
}

}  // namespace

TEST(NfseHM2, TheSignedBatchTravelsIntactAndTheReturnedNFSeIsStoredQueriedAndCancelled) {
  auto a = ambienteHM2("hm2-emissao");
  TZAZiNFSeX& comp = *a->comp;
  ASSERT_NE(comp.Provider(), nullptr);
  EXPECT_EQ(comp.Provider()->NomeClasse(), "TZAZiNFSeProviderHM2203");
  rpsHM2(comp.NotasFiscais.New().NFSe(), 61);
  // The lot number is unrelated to the RPS number 61; the note is identified later by the latter.
  comp.Emitir("4", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  ASSERT_EQ(errosHM2(e), "") << recusasHM2(*a->servico);
  EXPECT_TRUE(e.Sucesso);
  EXPECT_EQ(e.idNota, "DPS1");
  EXPECT_EQ(e.Link, "420540700000000000000000000000000000000001");
  // Taken right after the emission, so exactly one entry shows that sending brought no further
  // call with it.
  auto c = a->servico->chamadas();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].target, "/hm2?sys=TRB");
  EXPECT_EQ(c[0].contentType.rfind("application/json", 0), 0u);
  EXPECT_EQ(c[0].authorization, "");
  // One member, the batch whose signature (checked by the service) survived the quotes.
  const auto corpo = nlohmann::json::parse(c[0].body);
  ASSERT_EQ(corpo.size(), 1u);
  // Extracting the string undoes the JSON escaping, so what follows is checked on the XML as it
  // was signed.
  const std::string xml = corpo.at("xml").get<std::string>();
  EXPECT_EQ(xml.rfind("<EnviarLoteRpsEnvio", 0), 0u) << xml;
  EXPECT_NE(xml.find("<cTribNac>010701</cTribNac>"), std::string::npos);
  EXPECT_NE(xml.find("<tribISSQN>3</tribISSQN>"), std::string::npos);
  // The note does have an immunity kind set; with export taxation it must not be written.
  EXPECT_EQ(xml.find("tpImunidade"), std::string::npos);
  EXPECT_NE(xml.find("Id=\""), std::string::npos);

  // The stored NFS-e is the one the service built from the RPS sent.
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  // Kept as a reference into the component's list, because the cancellations below are expected to
  // change the status of this very note.
  TNotaFiscal& n = comp.NotasFiscais[0];
  EXPECT_EQ(n.NFSe().Numero, "1");
  EXPECT_EQ(n.NFSe().CodigoVerificacao, "HM1");
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "61");
  EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, "C");
  EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Tomador HM2 61");
  EXPECT_EQ(n.NFSe().Servico.Discriminacao, "Consultoria \"especial\" & <suporte>");
  EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 761);
  EXPECT_EQ(n.NFSe().Servico.CodigoTributacaoNacional, "010701");
  EXPECT_EQ(n.NFSe().Servico.Valores.tribMun.tribISSQN, TtribISSQN::tiExportacao);
  EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;
  // A taxation code outside its table refuses the document naming the element.
  ASSERT_NE(n.XmlNfse.find("<tribISSQN>3</tribISSQN>"), std::string::npos) << n.XmlNfse;
  {
    // The altered document is read into a separate note, so the refusal cannot disturb the stored
    // one. The assertion before it matters: were the element absent, the replacement would change
    // nothing and the reading would prove nothing.
    TNotaFiscal outra(comp);
    try {
      outra.LerXML(orvane::core::replaceAll(n.XmlNfse, "<tribISSQN>3</tribISSQN>", "<tribISSQN>9</tribISSQN>"));
      ADD_FAILURE() << "an unknown tribISSQN read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("tribISSQN"), std::string::npos) << e.what();
    }
  }

  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "61";
  q.SerieRps = "C";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosHM2(q), "") << recusasHM2(*a->servico);
  EXPECT_EQ(q.NumeroNota, "1");
  // Series and type were filled in as well, but the request carries the number alone.
  EXPECT_EQ(a->servico->chamadas().back().body, "{\"numeroRPS\":\"61\"}");

  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "2";
  inf.MotCancelamento = "Servico \"nao\" prestado";
  // An answer that confirms nothing (no errors, no processing time) cancels nothing.
  a->servico->proximaResposta(R"({"erros":[]})", "application/json");
  comp.CancelarNFSe(inf);
  EXPECT_EQ(errosHM2(comp.WebService.CancelaNFSe), "X204 Confirmação do Cancelamento não encontrada.\n");
  EXPECT_NE(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  comp.CancelarNFSe(inf);
  const TNFSeCancelaNFSeResponse& k = comp.WebService.CancelaNFSe;
  ASSERT_EQ(errosHM2(k), "") << recusasHM2(*a->servico);
  EXPECT_EQ(k.RetCancelamento.Sucesso, "Sim");
  EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  // The whole body is compared as text, so the order of the members counts. The reason goes under
  // motivocancelamento with its quotes escaped, and the cancellation code under
  // descricaocancelamento.
  EXPECT_EQ(a->servico->chamadas().back().body,
            "{\"numeronotacancelamento\":\"1\",\"motivocancelamento\":\"Servico \\\"nao\\\" prestado\","
            "\"descricaocancelamento\":\"2\"}");
  EXPECT_EQ(recusasHM2(*a->servico), "");
}

TEST(NfseHM2, TheAnswerFormsReachTheCaller) {
  // In erros, a null pointer means exactly one error whose wording is left open, an empty string
  // means no error and a success, and any other text is the exact list expected.
  struct Caso {
    const char* nome;
    const char* corpo;
    const char* tipo;
    const char* erros;
    const char* idNota;
  };
  // Kept in a named pointer because the loop recognises this case by comparing addresses, not
  // contents.
  const char* const pagina = "<html><body><h1>502 Bad Gateway</h1></body></html>";
  // The idNota column holds for failures too: a broken processing time leaves it empty, while a
  // compressed NFS-e that does not unpack still leaves "D". When both spellings of the id have a
  // value, idDPS wins; when it is empty, idDps is used.
  const Caso casos[] = {
      {"página HTML", pagina, "text/html", nullptr, ""},
      {"texto simples", "Servico indisponivel", "text/plain", "E9999 Servico indisponivel\n", ""},
      {"erros como um objeto", R"({"erros":{"codigo":"E12","descricao":"Um erro","complemento":"c"}})", "application/json",
       "E12 Um erro\n", ""},
      {"as duas grafias do id", R"({"idDPS":"DPS-A","idDps":"DPS-B","erros":[]})", "application/json", "", "DPS-A"},
      {"só idDps", R"({"idDPS":"","idDps":"DPS-B","erros":[]})", "application/json", "", "DPS-B"},
      {"chaves acentuadas, uma entrada vazia e as duas listas",
       R"({"Erros":[{"código":"E1","descrição":"Acentuada"}],"erros":[{"mensagem":"nada"},{"codigo":"E2","descricao":"Sem acento"}]})",
       "application/json", "E1 Acentuada\nE2 Sem acento\n", ""},
      {"JSON quebrado", R"({"erros":[}})", "application/json", nullptr, ""},
      {"JSON truncado", R"({"idDps":"D","erros":[{"codigo":"E1","desc)", "application/json", nullptr, ""},
      // An error list whose entry is a bare text says the call failed without a code:
      // never a success.
      {"erro como texto", R"({"idDps":"D","erros":["Falha de autenticação"]})", "application/json", nullptr, ""},
      {"erro como número", R"({"idDps":"D","erro":500})", "application/json", nullptr, ""},
      {"lista nula", R"({"idDps":"D","erros":null})", "application/json", "", "D"},
      // A processing time that is no date-time, or an NFS-e that does not unpack, makes
      // the answer a failure naming the place, not a success beside an error.
      {"data de processamento quebrada", R"({"dataHoraProcessamento":"2024-13-40T10:00:00","idDps":"D","erros":[]})",
       "application/json", nullptr, ""},
      {"NFS-e compactada quebrada", R"({"nfseXmlGZipB64":"bm9wZQ==","idDps":"D","erros":[]})", "application/json",
       nullptr, "D"},
      // A name given twice is neither value: an error list emptied by a second copy is no success.
      {"erros duas vezes", R"({"idDps":"D","erros":[{"codigo":"E1","descricao":"Falhou"}],"erros":[]})",
       "application/json", nullptr, ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The folder's name uses the case's position in the array, since the names have spaces and
    // accents. The subtraction works because k is a reference into casos; a copy would break it.
    auto a = ambienteHM2(std::string("hm2-resposta-") + std::to_string(&k - casos));
    a->servico->proximaResposta(k.corpo, k.tipo);
    TNFSeConsultaNFSeporRpsResponse& q = a->comp->WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "5";
    a->comp->Provider()->ConsultaNFSeporRps();
    if (k.erros) EXPECT_EQ(errosHM2(q), k.erros);
    else EXPECT_EQ(q.Erros.Count(), 1u) << errosHM2(q);
    // The pointer is tested before it is read, so the cases with open wording simply expect no
    // success.
    EXPECT_EQ(q.Sucesso, k.erros && !*k.erros);
    EXPECT_EQ(q.idNota, k.idNota);
    // These extra checks are found by the case's name. Renaming a case in the table without
    // changing it here would silently skip its check.
    if (std::string(k.nome) == "erro como texto" || std::string(k.nome) == "erro como número") {
      // The message must quote the member as it was spelled in the answer, "erros" in one case and
      // "erro" in the other.
      EXPECT_NE(errosHM2(q).find(std::string(k.nome) == "erro como texto" ? "\"erros\"" : "\"erro\""),
                std::string::npos)
          << errosHM2(q);
    }
    if (std::string(k.nome) == "erros duas vezes") {
      EXPECT_NE(errosHM2(q).find("o nome \"erros\" aparece mais de uma vez"), std::string::npos) << errosHM2(q);
    }
    if (std::string(k.nome) == "data de processamento quebrada") {
      EXPECT_NE(errosHM2(q).find("dataHoraProcessamento"), std::string::npos) << errosHM2(q);
    }
    if (k.corpo == pagina) {
      ASSERT_EQ(q.Erros.Count(), 1u);
      EXPECT_EQ(q.Erros[0].Codigo, "E9999");
      EXPECT_NE(q.Erros[0].Descricao.find("502 Bad Gateway"), std::string::npos) << q.Erros[0].Descricao;
    }
  }
}

// The answers kept of a call are JSON files, named so.
TEST(NfseHM2, TheKeptAnswersAreJsonFiles) {
  auto a = ambienteHM2("hm2-salvar");
  // Saving is switched on in both the general and the web service settings before the call is
  // made, and the expected list holds two files for the one answer.
  a->comp->Configuracoes.Geral.Salvar = true;
  a->comp->Configuracoes.WebServices.Salvar = true;
  a->servico->proximaResposta(R"({"idDps":"DPS-1","erros":[]})", "application/json");
  TNFSeConsultaNFSeporRpsResponse& q = a->comp->WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "5";
  a->comp->Provider()->ConsultaNFSeporRps();
  ASSERT_TRUE(q.Sucesso) << errosHM2(q);
  std::vector<std::string> respostas;
  for (const auto& e : std::filesystem::directory_iterator(a->pasta / "salvar"))
    if (e.path().filename().string().find("-comp-") != std::string::npos)
      respostas.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before the comparison. Their
  // prefix is the RPS number asked for.
  std::sort(respostas.begin(), respostas.end());
  EXPECT_EQ(respostas, (std::vector<std::string>{"5-comp-nfse-soap.json", "5-comp-nfse.json"}));
}

// Three calls lack one piece of data each that their kind requires, and each must end with its own
// X code. The final check covers them together: the service saw no request.
TEST(NfseHM2, MissingDataStopsTheCallBeforeItIsSent) {
  auto a = ambienteHM2("hm2-dados");
  TZAZiNFSeX& comp = *a->comp;
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  comp.CancelarNFSe(inf);  // neither reason nor code: only the reason is reported
  EXPECT_EQ(errosHM2(comp.WebService.CancelaNFSe), "X110 Motivo do Cancelamento não informado.\n");
  comp.ConsultarNFSeServicoPrestadoPorPeriodo(DateTime::fromCivil(2024, 3, 1), DateTime::fromCivil(2024, 3, 31));
  EXPECT_EQ(errosHM2(comp.WebService.ConsultaNFSe), "X123 Código do Serviço não informado.\n");
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosHM2(q), "X102 Número do RPS/DPS não informado.\n");
  EXPECT_TRUE(a->servico->chamadas().empty());
}

// The batch against the ABRASF 2 schema and each RPS taken once, with the manual's codes in
// the national answer form.
TEST(NfseHM2, ForgedAndRepeatedBatchesGetTheManualsCodes) {
  auto a = ambienteHM2("hm2-forjadas");
  TZAZiNFSeX& comp = *a->comp;
  rpsHM2(comp.NotasFiscais.New().NFSe(), 71);
  comp.Emitir("4", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosHM2(comp.WebService.Emite), "") << recusasHM2(*a->servico);
  // Copied out of the service's list, since the forged requests that follow are sent to that same
  // service.
  const orvane::nettest::ReceivedRequest envio = a->servico->pedidos().at(0);
  namespace mk = tk::municipal;
  // Unlike a SOAP body with its XML escaped, this JSON body holds the Serie element as plain text,
  // so it can be replaced directly. The series of seven letters breaks the schema, and the three
  // refusals are expected with status 400.
  mk::conferirForjados(a->servico->origem(), envio,
                       {{"fora do schema", mk::trocar(envio.body, "<Serie>C</Serie>", "<Serie>CCCCCCC</Serie>"), 400,
                         "\"codigo\":\"E160\""},
                        {"o mesmo RPS de novo", envio.body, 400, "\"codigo\":\"E10\",\"descricao\":\"RPS já informado: série C, número 71."},
                        {"corpo vazio", "", 400, "JSON inválido"}});
}

namespace {

// HM2 on its service's ledger: the batch of one signed RPS, the query by RPS number.
class Hm2NoLivro : public orvane::testnfse::FamiliaNoLivro {
 public:
  Hm2NoLivro() {
    nome = "HM2";
    codigos = tk::municipal::codigosAbrasf();
    a_ = ambienteHM2("livro-hm2");
  }
  // Replaces the whole environment while keeping the ledger. The ledger's path is copied before
  // reset, because the service that knows it is destroyed there, and the old service is gone
  // before the new one opens the same folder.
  void reiniciar(const std::filesystem::path& pkcs12) {
    const std::filesystem::path estado = a_->servico->estado();
    a_.reset();
    a_ = ambienteHM2("livro-hm2", estado, pkcs12);
  }
  // A plain restart returns to the usual certificate.
  void reiniciar() override { reiniciar({}); }
  orvane::testnfse::RespostaLivro emitir(const std::string& rps, bool outraEmpresa) override {
    // Another company's signer needs a new component, hence the restart before sending and the one
    // back afterwards. Both keep the ledger, so the service still knows the RPS sent earlier.
    if (outraEmpresa) reiniciar(orvane::testdfe::testCertificates().otherP12);
    TZAZiNFSeX& comp = *a_->comp;
    // Without this, notes of earlier calls would join the batch, which has to hold one RPS.
    comp.NotasFiscais.Clear();
    rpsHM2(comp.NotasFiscais.New().NFSe(), std::stoi(rps));
    // The counter belongs to this class and not to the environment, so it goes on across restarts
    // and no lot number is used twice; the first is 51.
    comp.Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    // The result is built before the closing restart, which destroys the component that comp
    // refers to.
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(comp.WebService.Emite);
    r.rps = rps;
    r.nfse = comp.WebService.Emite.NumeroNota;
    if (outraEmpresa) reiniciar({});
    return r;
  }
  orvane::testnfse::RespostaLivro consultar(const orvane::testnfse::RespostaLivro& e) override {
    TNFSeConsultaNFSeporRpsResponse& q = a_->comp->WebService.ConsultaNFSeporRps;
    q.Clear();
    // The number comes from the result of emitir, which records the one it sent; series and type
    // are the fixed values of rpsHM2.
    q.NumeroRps = e.rps;
    q.SerieRps = "C";
    q.TipoRps = "1";
    a_->comp->Provider()->ConsultaNFSeporRps();
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  orvane::testnfse::RespostaLivro cancelar(const orvane::testnfse::RespostaLivro& e) override {
    TInfCancelamento inf;
    // Cancels by the note's number that emitir stored in the result, so an emission that brought
    // no number leaves nothing to cancel by.
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "2";
    inf.MotCancelamento = "Servico nao prestado";
    a_->comp->CancelarNFSe(inf);
    return orvane::testnfse::respostaDoLivro(a_->comp->WebService.CancelaNFSe);
  }

 private:
  std::unique_ptr<AmbienteHM2> a_;
  int lote_ = 50;
};

}  // namespace

// The ledger's cases through HM2's provider: a repeated RPS, a query of one never sent,
// another company's signer, a restart, a second and an unknown cancellation.
TEST(NfseHM2, ItsServiceJudgesByItsLedger) {
  Hm2NoLivro familia;
  // The shared routine drives the cases through the four overridden operations; what differs for
  // HM2 stays in the class above.
  orvane::testnfse::conferirLivro(familia);
}
