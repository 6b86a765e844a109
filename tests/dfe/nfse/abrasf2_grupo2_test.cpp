// The ABRASF 2.0x families of the second group against the local ABRASF 2 service, which
// knows each family's operations as its municipality publishes them (request element,
// namespace, SOAP action or content-type action, body form, envelope declarations,
// answer wrappers): each city reaches its family through the factory, issues, queries,
// cancels and substitutes; a request framed by another family's row is refused; a
// repeated batch number is rejected; hostile values survive every body form.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/abrasf2_service.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

const char* const kNsAbrasf = "http://www.abrasf.org.br/nfse.xsd";
// A description and a reason no body form or cleaning chain may spoil.
const char* const kDescricao = "Item: 3 - A&B <c> ]]> fim";
const char* const kMotivo = "A & B <c> ]]>";

struct Grupo2 {
  const char* nome;
  int cidade;
  const char* provedor;
  const char* versao;
  const char* classe;
  const char* params;
  bool substitui;
  tk::TabelaAbrasf2 (*tabela)();
  const char* soapAction = "";  // the city table's SoapAction of homologation
  bool semNamespace = false;    // the messages travel without the layout's namespace
  void (*ajustarRps)(TNFSe&) = nullptr;  // what the family's RPS needs besides the common ones
};

tk::OperacaoAbrasf2 opr(const char* operacao, std::string elemento, std::string acao, std::vector<std::string> resposta) {
  return {operacao, std::move(elemento), std::move(acao), std::move(resposta), {}};
}

// Fiorilli: the message as markup in a lower-case element, user and password after it.
tk::TabelaAbrasf2 tabelaFiorilli() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://ws.issweb.fiorilli.com.br/";
  t.corpo = tk::CorpoAbrasf2::Credenciais;
  t.cabecalho = false;
  t.usuario = "usuario-prefeitura";
  t.senha = "a&b<c";
  t.respostaEscapada = false;
  for (const auto& [operacao, el] : std::vector<std::pair<const char*, const char*>>{
           {"RecepcionarLoteRps", "recepcionarLoteRps"},
           {"RecepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono"},
           {"GerarNfse", "gerarNfse"},
           {"ConsultarLoteRps", "consultarLoteRps"},
           {"ConsultarNfsePorRps", "consultarNfsePorRps"},
           {"ConsultarNfsePorFaixa", "consultarNfsePorFaixa"},
           {"CancelarNfse", "cancelarNfse"},
           {"SubstituirNfse", "substituirNfse"}})
    t.operacoes.push_back(opr(operacao, el, el, {std::string(el) + "Response"}));
  return t;
}

// The ABRASF operations, their action names and answer elements.
const std::pair<const char*, const char*> kOperacoesG2[] = {
    {"RecepcionarLoteRps", "RecepcionarLoteRps"},         {"RecepcionarLoteRpsSincrono", "RecepcionarLoteRpsSincrono"},
    {"GerarNfse", "GerarNfse"},                           {"ConsultarLoteRps", "ConsultarLoteRps"},
    {"ConsultarNfsePorRps", "ConsultarNfsePorRps"},       {"ConsultarNfsePorFaixa", "ConsultarNfsePorFaixa"},
    {"CancelarNfse", "CancelarNfse"},                     {"SubstituirNfse", "SubstituirNfse"}};

// SH3: "nfse:<Op>Request" with the escaped pair, the answer below the city's ResponseTag.
tk::TabelaAbrasf2 tabelaSH3() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  for (const auto& [operacao, acao] : kOperacoesG2)
    t.operacoes.push_back(opr(operacao, std::string(acao) + "Request", std::string("http://nfse.abrasf.org.br/") + acao,
                              {std::string(acao) + "Response", "outputXML"}));
  return t;
}

// Sintese: the request element named as the message's root, actions on the city's base.
tk::TabelaAbrasf2 tabelaSintese() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "http://nfse.abrasf.org.br";
  const std::pair<const char*, const char*> raizes[] = {
      {"RecepcionarLoteRps", "EnviarLoteRpsEnvio"}, {"RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio"},
      {"GerarNfse", "GerarNfseEnvio"},               {"ConsultarLoteRps", "ConsultarLoteRpsEnvio"},
      {"ConsultarNfsePorRps", "ConsultarNfseRpsEnvio"}, {"ConsultarNfsePorFaixa", "ConsultarNfseFaixaEnvio"},
      {"CancelarNfse", "CancelarNfseEnvio"},         {"SubstituirNfse", "SubstituirNfseEnvio"}};
  for (const auto& [operacao, raiz] : raizes) {
    std::string acao = operacao;
    if (acao == "ConsultarNfsePorRps") acao = "ConsultarNfseRps";
    if (acao == "ConsultarNfsePorFaixa") acao = "ConsultarNfseFaixa";
    t.operacoes.push_back(opr(operacao, raiz, "http://nfse.sintese.test/ws/" + acao, {acao + "Response", "outputXML"}));
  }
  return t;
}

// Coplan: the CDATA pair inside two operation elements under "Tributario", the answer in
// "outputXML" as CDATA.
tk::TabelaAbrasf2 tabelaCoplan() {
  tk::TabelaAbrasf2 t;
  t.nsElemento = "Tributario";
  t.nsEnvelope = {"xmlns:trib=\"Tributario\"", "xmlns:trib1=\"TributarioGx16New\""};
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.respostaCdata = true;
  const char* const k[][3] = {{"RecepcionarLoteRps", "RECEPCIONARLOTERPS", "Recepcionarloterps"},
                              {"RecepcionarLoteRpsSincrono", "RECEPCIONARLOTERPSSINCRONO", "Recepcionarloterpssincrono"},
                              {"GerarNfse", "GERARNFSE", "Gerarnfse"},
                              {"ConsultarLoteRps", "CONSULTARLOTERPS", "Consultarloterps"},
                              {"ConsultarNfsePorRps", "CONSULTARNFSEPORRPS", "Consultarnfseporrps"},
                              {"ConsultarNfsePorFaixa", "CONSULTARNFSEFAIXA", "Consultarnfseporfaixa"},
                              {"CancelarNfse", "CANCELARNFSE", "Cancelarnfse"},
                              {"SubstituirNfse", "SUBSTITUIRNFSE", "Substituirnfse"}};
  for (const auto& x : k) {
    tk::OperacaoAbrasf2 o = opr(x[0], std::string(x[2]) + "request", std::string("Tributarioaction/ANFSE_WEB_SERVICE.") + x[1],
                                {std::string(x[2]) + "response", "outputXML"});
    o.externo = std::string("nfse_web_service.") + x[1];
    t.operacoes.push_back(o);
  }
  return t;
}

// Saatri: the escaped pair, actions below "/Infse", a UsernameToken in the header.
tk::TabelaAbrasf2 tabelaSaatri() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  t.wsSecurity = true;
  t.usuario = "usuario-prefeitura";
  t.senha = "a&b<c";
  for (tk::OperacaoAbrasf2& o : t.operacoes) {
    o.acao = "http://nfse.abrasf.org.br/Infse/" + o.acao.substr(std::string("http://nfse.abrasf.org.br/").size());
    o.resposta = {o.operacao + "Response", "outputXML"};
    if (o.operacao == "RecepcionarLoteRpsSincrono") o.respostaAbrasf = "EnviarLoteRpsResposta";
    if (o.operacao == "ConsultarNfsePorFaixa") o.respostaAbrasf = "ConsultarNfsePorFaixaResposta";
  }
  return t;
}

// Fisco: SOAP 1.2, the message alone as CDATA in "xml", the answer escaped in "<op>Result".
const char* const kNsFiscoHom = "http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasfHomologacao.asmx";
tk::TabelaAbrasf2 tabelaFisco() {
  tk::TabelaAbrasf2 t;
  t.soap12 = true;
  t.nsElemento = kNsFiscoHom;
  t.corpo = tk::CorpoAbrasf2::CdataPar;
  t.cabecalho = false;
  t.campoDados = "xml";
  t.datasDMA = true;
  for (const auto& [operacao, acao] : kOperacoesG2) {
    std::string op = acao;
    op[0] = static_cast<char>(op[0] - 'A' + 'a');
    tk::OperacaoAbrasf2 o = opr(operacao, op, std::string(kNsFiscoHom) + "/" + op, {op + "Response", op + "Result"});
    if (o.operacao == "RecepcionarLoteRpsSincrono") o.respostaAbrasf = "EnviarLoteRpsResposta";
    t.operacoes.push_back(o);
  }
  return t;
}

// Futurize: as SH3's row with the answer in "outputXML" and one answer element for both batches.
tk::TabelaAbrasf2 tabelaFuturize() {
  tk::TabelaAbrasf2 t = tabelaSH3();
  for (tk::OperacaoAbrasf2& o : t.operacoes)
    if (o.operacao == "RecepcionarLoteRpsSincrono") o.respostaAbrasf = "EnviarLoteRpsResposta";
  return t;
}
void rpsFuturize(TNFSe& n) {
  n.Servico.ItemListaServico = "010700";
  n.Servico.CodigoNBS = "115011000";
}

void rpsGovDigital(TNFSe& n) {
  n.Servico.CodigoPais = 1058;
  n.Servico.CodigoMunicipioLocalPrestacao = 3550308;
  n.Servico.INDOP = "100301";
  n.Servico.cClassTrib = "000001";
  n.Servico.Valores.ValorPis = 10;
  n.Servico.Valores.CSTPis = TCSTPis::cstPis01;
  n.Servico.Valores.tpRetPisCofins = TtpRetPisCofins::trpcRetido;
}

const Grupo2 kGrupo2[] = {
    {"GovDigital 2.00", 2919207, "GovDigital", "2.00", "TZAZiNFSeProviderGovDigital200", "", true, tabelaSH3, "",
     false, rpsGovDigital},
    {"GovDigital 2.01", 2919207, "GovDigital", "2.01", "TZAZiNFSeProviderGovDigital201", "", true, tabelaSH3, "",
     false, rpsGovDigital},
    {"Futurize", 4205407, "Futurize", "2.02", "TZAZiNFSeProviderFuturize202", "", true, tabelaFuturize, "", false,
     rpsFuturize},
    {"Fisco", 3170107, "Fisco", "2.03", "TZAZiNFSeProviderFisco203", "", true, tabelaFisco, "", true},
    {"Saatri 2.01", 2211001, "Saatri", "2.01", "TZAZiNFSeProviderSaatri201", "", true, tabelaSaatri},
    {"Saatri 2.03", 2211001, "Saatri", "2.03", "TZAZiNFSeProviderSaatri203", "", true, tabelaSaatri},
    {"Coplan", 3518800, "Coplan", "2.01", "TZAZiNFSeProviderCoplan201", "", true, tabelaCoplan},
    {"Fiorilli", 3550308, "Fiorilli", "2.00", "TZAZiNFSeProviderFiorilli200", "", true, tabelaFiorilli},
    {"SH3", 3106200, "SH3", "2.00", "TZAZiNFSeProviderSH3200", "ResponseTag:outputXML", true, tabelaSH3},
    {"Sintese", 2927408, "Sintese", "2.04", "TZAZiNFSeProviderSintese204", "", true, tabelaSintese,
     "http://nfse.sintese.test/ws"},
};

struct AmbienteG2 {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  std::unique_ptr<tk::Abrasf2Service> servico;
};

// The city of family `f` served by the service of family `s` (the same, but for the
// tests of a foreign row).
std::unique_ptr<AmbienteG2> ambienteG2(const Grupo2& f, const std::string& nome, const Grupo2* s = nullptr,
                                   const std::string& params = {}, bool homologacaoSemUrl = false) {
  auto a = std::make_unique<AmbienteG2>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  tk::Abrasf2ServiceConfig sc;
  sc.familia = tk::FamiliaAbrasf2::Tabela;
  sc.tabela = (s ? *s : f).tabela();
  sc.schemaRps = a->pasta / "servico" / "abrasf2.xsd";
  tk::Abrasf2Service::escreverSchema(sc.schemaRps, f.semNamespace ? "" : kNsAbrasf);
  sc.signerCa = certs.caPem;
  a->servico = std::make_unique<tk::Abrasf2Service>(sc);
  const std::string url = a->servico->url();
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << f.cidade << "]\r\nNome=Cidade " << f.provedor << "\r\nUF=SP\r\nProvedor=" << f.provedor
      << "\r\nVersao=" << f.versao << "\r\nProRecepcionar=" << url << "\r\n";
    if (!homologacaoSemUrl) o << "HomRecepcionar=" << url << "\r\n";
    if (*f.soapAction) o << "HomSoapAction=" << f.soapAction << "\r\nProSoapAction=http://nfse.producao.test/\r\n";
    const std::string p = params.empty() ? f.params : params;
    if (!p.empty()) o << "Params=" << p << "\r\n";
  }
  tk::Abrasf2Service::escreverSchema(a->pasta / "schemas" / f.provedor / f.versao / "nfse.xsd", kNsAbrasf);
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Geral.MontarPathSchema = true;
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  cfg.WebServices.CertificadosConfiaveis = tk::Abrasf2Service::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  cfg.Certificados.ArquivoPFX = certs.issuerP12;
  cfg.Certificados.Senha = "ref.senha";
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  cfg.Geral.Emitente.WSUser = "usuario-prefeitura";
  cfg.Geral.Emitente.WSSenha = "a&b<c";
  cfg.Geral.Emitente.WSChaveAcesso = "chave-acesso-123";
  cfg.Geral.Emitente.WSChaveAutoriz = "chave-autoriz-456";
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  cfg.Geral.SetCodigoMunicipio(f.cidade);
  return a;
}

void preencherRpsG2(TNFSe& n, int numero) {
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
  s.Discriminacao = kDescricao;
  s.CodigoMunicipio = "3550308";
  s.MunicipioIncidencia = 3550308;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Cliente " + std::to_string(numero) + " A&B Ltda";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "3550308";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "01001000";
  t.Endereco.CodigoPais = 1058;
}

void preencherRpsG2(TNFSe& n, int numero, const Grupo2& f) {
  preencherRpsG2(n, numero);
  if (f.ajustarRps) f.ajustarRps(n);
}

std::string errosG2(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

std::string juntarG2(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

const Grupo2& familiaG2(const std::string& nome) {
  for (const Grupo2& g : kGrupo2)
    if (nome == g.nome) return g;
  throw std::runtime_error(nome);
}

}  // namespace

TEST(NfseGrupo2Familias, EachCityIssuesQueriesCancelsAndSubstitutesThroughItsFamily) {
  for (const Grupo2& f : kGrupo2) {
    SCOPED_TRACE(f.nome);
    auto a = ambienteG2(f, std::string("grupo2-") + f.nome);
    TZAZiNFSeX& comp = *a->comp;
    ASSERT_NE(comp.Provider(), nullptr);
    EXPECT_EQ(comp.Provider()->NomeClasse(), f.classe);
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 101, f);
    comp.Emitir("000123", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = comp.WebService.Emite;
    ASSERT_EQ(errosG2(e), "") << juntarG2(a->servico->recusas());
    if (!e.Protocolo.empty()) {
      comp.ConsultarLoteRps(e.Protocolo);
      ASSERT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "") << juntarG2(a->servico->recusas());
    }
    // The NFS-e stored is the one the service built from the RPS it received.
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    TNotaFiscal& n = comp.NotasFiscais[0];
    EXPECT_TRUE(n.Confirmada);
    EXPECT_EQ(n.NFSe().Numero, "1");
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "101");
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, "A");
    EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Cliente 101 A&B Ltda");
    EXPECT_EQ(n.NFSe().Servico.Discriminacao, kDescricao);
    EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1101);
    EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;
    EXPECT_NE(n.NomeArq.find("-nfse.xml"), std::string::npos) << n.NomeArq;

    // The query by RPS finds the same NFS-e.
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "101";
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
    EXPECT_EQ(q.NumeroNota, "1");

    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "CV1X";
    inf.MotCancelamento = kMotivo;
    comp.CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& k = comp.WebService.CancelaNFSe;
    ASSERT_EQ(errosG2(k), "") << juntarG2(a->servico->recusas());
    EXPECT_EQ(k.RetCancelamento.Sucesso, "Sim");
    EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "1");
    EXPECT_NE(a->servico->mensagens().back().find(std::string(f.provedor) == "GovDigital" ? "<CMotivo>1</CMotivo>"
                                                                                          : "<CodigoCancelamento>1</CodigoCancelamento>"),
              std::string::npos);

    if (f.substitui) {
      comp.NotasFiscais.Clear();
      preencherRpsG2(comp.NotasFiscais.New().NFSe(), 102, f);
      comp.SubstituirNFSe("1", "", "1", kMotivo, "12", "", "");
      const TNFSeSubstituiNFSeResponse& s = comp.WebService.SubstituiNFSe;
      ASSERT_EQ(errosG2(s), "") << juntarG2(a->servico->recusas());
      EXPECT_EQ(s.NumNotaSubstituida, "1");
      EXPECT_EQ(s.NumNotaSubstituidora, "2");
    }
    EXPECT_EQ(juntarG2(a->servico->recusas()), "");
    // The password and keys never stay in clear in what was saved.
    for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
      if (!x.is_regular_file()) continue;
      std::ifstream i(x.path(), std::ios::binary);
      const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
      for (const char* segredo : {"a&b<c", "a&amp;b&lt;c", "chave-acesso-123", "chave-autoriz-456"})
        EXPECT_EQ(t.find(segredo), std::string::npos) << x.path() << " " << segredo;
    }
  }
}

TEST(NfseGrupo2Familias, ARequestFramedByAnotherFamilysRowIsRefused) {
  for (std::size_t i = 0; i < std::size(kGrupo2); ++i) {
    const Grupo2& f = kGrupo2[i];
    // The next family of another provider.
    std::size_t j = (i + 1) % std::size(kGrupo2);
    auto mesmoFio = [&](const Grupo2& x) {
      const tk::TabelaAbrasf2 a = f.tabela(), b = x.tabela();
      return std::string(x.provedor) == f.provedor ||
             (a.nsElemento == b.nsElemento && a.operacoes[0].elemento == b.operacoes[0].elemento &&
              a.operacoes[0].acao == b.operacoes[0].acao && a.corpo == b.corpo && a.wsSecurity == b.wsSecurity);
    };
    while (j != i && mesmoFio(kGrupo2[j])) j = (j + 1) % std::size(kGrupo2);
    const Grupo2& outra = kGrupo2[j];
    if (&f == &outra) continue;
    SCOPED_TRACE(std::string(f.nome) + " -> " + outra.nome);
    auto a = ambienteG2(f, std::string("grupo2-alheia-") + f.nome, &outra);
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 201, f);
    a->comp->Emitir("5", TmodoEnvio::meAutomatico, false);
    EXPECT_NE(errosG2(a->comp->WebService.Emite), "");
    EXPECT_FALSE(a->comp->NotasFiscais[0].Confirmada);
    ASSERT_EQ(a->servico->recusas().size(), 1u);
    EXPECT_TRUE(a->servico->mensagens().empty());
  }
}

TEST(NfseGrupo2Familias, RepeatedBatchNumberIsRejectedWithTheServicesCode) {
  for (const Grupo2& f : kGrupo2) {
    SCOPED_TRACE(f.nome);
    auto a = ambienteG2(f, std::string("grupo2-repetido-") + f.nome);
    TZAZiNFSeX& comp = *a->comp;
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 301, f);
    comp.Emitir("9", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 302, f);
    comp.Emitir("9", TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(errosG2(comp.WebService.Emite), "E69 Número do lote 9 já utilizado.\n");
    EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
    EXPECT_TRUE(comp.NotasFiscais[0].NFSe().Numero.empty());
  }
}

TEST(NfseGrupo2Familias, HomologationWithoutItsAddressNamesHomologation) {
  auto a = ambienteG2(familiaG2("Fiorilli"), "grupo2-sem-homologacao", nullptr, {}, true);
  preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 401);
  a->comp->Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosG2(a->comp->WebService.Emite)
                .find("Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou Provedor."),
            std::string::npos)
      << errosG2(a->comp->WebService.Emite);
  EXPECT_TRUE(a->servico->pedidos().empty());
}

TEST(NfseGrupo2Respostas, AnswerWithADoctypeIsRefused) {
  auto a = ambienteG2(familiaG2("Fiorilli"), "grupo2-dtd");
  preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 501);
  a->servico->proximaResposta(
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><s:Envelope "
      "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><recepcionarLoteRpsSincronoResponse>"
      "<EnviarLoteRpsSincronoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><NumeroLote>&x;</NumeroLote>"
      "</EnviarLoteRpsSincronoResposta></recepcionarLoteRpsSincronoResponse></s:Body></s:Envelope>");
  a->comp->Emitir("1", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosG2(a->comp->WebService.Emite), "");
  EXPECT_FALSE(a->comp->NotasFiscais[0].Confirmada);
  EXPECT_EQ(errosG2(a->comp->WebService.Emite).find("root:"), std::string::npos);
}

TEST(NfseGrupo2Fiorilli, BodyBatchNumberSigningAndLineBreaks) {
  const Grupo2& f = familiaG2("Fiorilli");
  auto a = ambienteG2(f, "grupo2-fiorilli");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 601);
  comp.Emitir("000123", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto pedidos = a->servico->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const std::string& corpo = pedidos[0].body;
  EXPECT_EQ(pedidos[0].header("SOAPAction").value_or(""), "recepcionarLoteRps");
  const std::size_t ini = corpo.find("<ws:recepcionarLoteRps>");
  ASSERT_NE(ini, std::string::npos) << corpo;
  EXPECT_EQ(corpo.compare(ini, 43, "<ws:recepcionarLoteRps><EnviarLoteRpsEnvio "), 0) << corpo.substr(ini, 60);
  EXPECT_NE(corpo.find("</EnviarLoteRpsEnvio><username>usuario-prefeitura</username><password>a&amp;b&lt;c</password>"
                       "</ws:recepcionarLoteRps>"),
            std::string::npos)
      << corpo;
  EXPECT_EQ(corpo.find("nfseCabecMsg"), std::string::npos);
  EXPECT_NE(a->servico->mensagens()[0].find("<NumeroLote>123</NumeroLote>"), std::string::npos);
  // Signed by default: the batch and the RPS (the service verified both).
  EXPECT_NE(a->servico->mensagens()[0].find("<Signature"), std::string::npos);
  // The item code goes exactly as stored.
  EXPECT_NE(a->servico->mensagens()[0].find("<ItemListaServico>01.07</ItemListaServico>"), std::string::npos);

  // A batch number that is not digits is refused, never sent as another number.
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 602);
  comp.Emitir("A1", TmodoEnvio::meLoteAssincrono, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "X111 Número do Lote inválido: A1\n");
  EXPECT_EQ(a->servico->pedidos().size(), 1u);

  // "NaoAssinar" anywhere in the city's Assinar, in any case, keeps the layout's defaults.
  for (const char* params : {"Assinar:xnaoassinarx", "Assinar:NAOASSINAR"}) {
    SCOPED_TRACE(params);
    auto b = ambienteG2(f, std::string("grupo2-fiorilli-naoassinar"), nullptr, params);
    EXPECT_FALSE(b->comp->Provider()->ConfigAssinar().LoteRps);
    EXPECT_FALSE(b->comp->Provider()->ConfigAssinar().Rps);
  }
  EXPECT_TRUE(comp.Provider()->ConfigAssinar().RpsSubstituirNFSe);

  // Line breaks of the answer come back as the family's marker.
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 603);
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ns2:recepcionarLoteRpsSincronoResponse "
      "xmlns:ns2=\"http://ws.issweb.fiorilli.com.br/\"><EnviarLoteRpsSincronoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
      "<ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>Linha um\r\nlinha dois&#xd;\nfim</Mensagem>"
      "</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta></ns2:recepcionarLoteRpsSincronoResponse>"
      "</s:Body></s:Envelope>");
  comp.Emitir("77", TmodoEnvio::meLoteSincrono, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "E10 Linha um\\s\\nlinha dois\\s\\nfim\n");
}

TEST(NfseGrupo2SH3Sintese, ActionBaseTaxValuesAndTaker) {
  struct Caso {
    const char* familia;
    const char* soapAction;  // the city's; nullptr: the row's
    std::vector<std::string> contem, naoContem;
  };
  const Caso casos[] = {
      // The city's base without its "/" gets one; with it, no second one.
      {"Sintese", nullptr, {"<TomadorServico>"}, {"<CodigoPais>", "<Tomador>", "<ValorIss>"}},
      {"Sintese", "http://nfse.sintese.test/ws/", {"<TomadorServico>"}, {}},
      // ValorIss and Aliquota go also when zero.
      {"SH3", nullptr, {"<ValorIss>0.00</ValorIss>", "<Aliquota>"}, {"<TomadorServico>"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.familia) + " " + (c.soapAction ? c.soapAction : ""));
    Grupo2 f = familiaG2(c.familia);
    if (c.soapAction) f.soapAction = c.soapAction;
    auto a = ambienteG2(f, std::string("grupo2-casos-") + c.familia);
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 701);
    n.Servico.Valores.ValorIss = 0;
    n.Servico.Valores.Aliquota = 0;
    a->comp->Emitir("3", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().at(0);
    for (const std::string& x : c.contem) EXPECT_NE(m.find(x), std::string::npos) << x;
    for (const std::string& x : c.naoContem) EXPECT_EQ(m.find(x), std::string::npos) << x;
    const std::string acao = a->servico->pedidos().at(0).header("SOAPAction").value_or("");
    EXPECT_EQ(acao, std::string(c.familia) == "SH3" ? "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"
                                                      : "http://nfse.sintese.test/ws/RecepcionarLoteRpsSincrono");
  }
}

TEST(NfseGrupo2Coplan, EnvironmentNamespacesActionAndTaxValues) {
  const Grupo2& f = familiaG2("Coplan");
  for (const bool producao : {false, true}) {
    SCOPED_TRACE(producao ? "producao" : "homologacao");
    auto a = ambienteG2(f, std::string("grupo2-coplan-") + (producao ? "pro" : "hom"));
    TZAZiNFSeX& comp = *a->comp;
    if (producao) comp.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 801);
    comp.NotasFiscais[0].NFSe().Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    comp.Emitir("4", TmodoEnvio::meLoteSincrono, false);
    const auto pedidos = a->servico->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string& corpo = pedidos[0].body;
    const std::string trib = "xmlns:trib=\"Tributario\"";
    const std::string trib1 =
        std::string("xmlns:trib1=\"") + (producao ? "Tributario_PRODUCAO_FULL" : "TributarioGx16New") + "\"";
    ASSERT_NE(corpo.find(trib), std::string::npos) << corpo.substr(0, 300);
    ASSERT_NE(corpo.find(trib1), std::string::npos) << corpo.substr(0, 300);
    EXPECT_LT(corpo.find(trib), corpo.find(trib1));
    EXPECT_EQ(pedidos[0].header("SOAPAction").value_or(""),
              "Tributarioaction/ANFSE_WEB_SERVICE.RECEPCIONARLOTERPSSINCRONO");
    EXPECT_NE(corpo.find("<trib:nfse_web_service.RECEPCIONARLOTERPSSINCRONO><trib:Recepcionarloterpssincronorequest>"
                         "<trib1:nfseCabecMsg><![CDATA[<cabecalho versao=\"2.01\""),
              std::string::npos);
    if (producao) {
      // The service of the test publishes the homologation namespace: production is refused.
      EXPECT_NE(errosG2(comp.WebService.Emite), "");
      continue;
    }
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().at(0);
    // The taxes and both discounts always; the rate with two decimals; no withholding
    // responsible for an ISS not withheld.
    for (const char* x : {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                          "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<DescontoIncondicionado>0.00",
                          "<DescontoCondicionado>0.00", "<Aliquota>5.00</Aliquota>", "<ItemListaServico>0107<"})
      EXPECT_NE(m.find(x), std::string::npos) << x;
    EXPECT_EQ(m.find("<ResponsavelRetencao>"), std::string::npos);
  }
}

TEST(NfseGrupo2Saatri, UsernameTokenIdsAndVersions) {
  for (const char* nome : {"Saatri 2.01", "Saatri 2.03"}) {
    SCOPED_TRACE(nome);
    auto a = ambienteG2(familiaG2(nome), std::string("grupo2-saatri-") + nome);
    TZAZiNFSeX& comp = *a->comp;
    TNFSe& n = comp.NotasFiscais.New().NFSe();
    preencherRpsG2(n, 901);
    n.IdentificacaoRps.Numero = "9.01";
    n.Servico.CodigoNBS = "115011000";
    n.Servico.Valores.ValorIss = 0;
    n.Servico.Valores.Aliquota = 0;
    comp.Emitir("6", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const bool v203 = std::string(nome) == "Saatri 2.03";
    const auto p = a->servico->pedidos().at(0);
    EXPECT_NE(p.body.find("<soapenv:Header><wsse:Security soapenv:mustUnderstand=\"1\""), std::string::npos);
    EXPECT_NE(p.body.find("<wsse:Username>usuario-prefeitura</wsse:Username>"), std::string::npos);
    EXPECT_EQ(p.header("SOAPAction").value_or(""), "http://nfse.abrasf.org.br/Infse/RecepcionarLoteRpsSincrono");
    EXPECT_TRUE(p.clientCertificate.empty());
    const std::string m = a->servico->mensagens().at(0);
    const std::string cnpj = orvane::testdfe::testCertificates().issuerCnpj;
    EXPECT_NE(m.find("<InfDeclaracaoPrestacaoServico Id=\"Declaracao_" + cnpj + "\"><Rps Id=\"rps901A1\">"),
              std::string::npos)
        << m.substr(0, 600);
    EXPECT_NE(m.find("<ValorIss>0.00</ValorIss>"), std::string::npos);
    EXPECT_NE(comp.WebService.Emite.ArquivoEnvio.find(v203 ? "versao=\"2.03\"" : "versao=\"2.01\""), std::string::npos);
    // 2.03 writes the description after the NBS code, 2.01 before it.
    const std::size_t disc = m.find("<Discriminacao>"), nbs = m.find("<CodigoNbs>");
    ASSERT_NE(disc, std::string::npos);
    ASSERT_NE(nbs, std::string::npos);
    EXPECT_EQ(disc > nbs, v203);
    // The password is masked in what was saved, also as the header wrote it.
    for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
      if (!x.is_regular_file()) continue;
      std::ifstream i(x.path(), std::ios::binary);
      const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
      EXPECT_EQ(t.find("a&amp;b&lt;c"), std::string::npos) << x.path();
    }
  }
}

TEST(NfseGrupo2Fisco, Soap12WithoutTheLayoutNamespaceAndDatesDayMonthYear) {
  const Grupo2& f = familiaG2("Fisco");
  auto a = ambienteG2(f, "grupo2-fisco");
  TZAZiNFSeX& comp = *a->comp;
  // The family signs nothing of its own accord: the user asks for it.
  comp.Provider()->ConfigAssinar().LoteRps = comp.Provider()->ConfigAssinar().Rps = true;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 1001);
  comp.Emitir("8", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("Content-Type").value_or(""),
            std::string("application/soap+xml;action=\"") + kNsFiscoHom + "/recepcionarLoteRpsSincrono\"");
  EXPECT_FALSE(p.header("SOAPAction").has_value());
  EXPECT_NE(p.body.find(std::string("xmlns:nfse=\"") + kNsFiscoHom + "\""), std::string::npos);
  EXPECT_NE(p.body.find("<nfse:recepcionarLoteRpsSincrono><nfse:xml><![CDATA[<EnviarLoteRpsSincronoEnvio><LoteRps"),
            std::string::npos)
      << p.body.substr(0, 500);
  // Signed without the namespace, so the service's xmlsec1 verified what was sent (the
  // batch and its RPS).
  const std::string m = a->servico->mensagens().at(0);
  EXPECT_EQ(m.find(kNsAbrasf), std::string::npos);
  EXPECT_NE(m.find("<Signature"), std::string::npos);
  // Description and municipality after the NBS code; the rate with two decimals.
  EXPECT_NE(m.find("<Aliquota>5.00</Aliquota>"), std::string::npos);
  // The NFS-e's date came as 15/03/2024.
  const auto c = comp.NotasFiscais[0].NFSe().DataEmissao.civil();
  EXPECT_EQ(c.year * 10000 + c.month * 100 + c.day, 20240315);
  EXPECT_EQ(c.hour, 0);

  // Production: the other service path, in the action and the namespace.
  comp.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 1002);
  comp.Emitir("9", TmodoEnvio::meLoteSincrono, false);
  const auto q = a->servico->pedidos().back();
  EXPECT_NE(q.header("Content-Type").value_or("").find("/wsnfseabrasf/ServicosNFSEAbrasf.asmx/recepcionarLoteRpsSincrono"),
            std::string::npos);
  EXPECT_NE(q.body.find("xmlns:nfse=\"http://www.fisco.net.br/wsnfseabrasf/ServicosNFSEAbrasf.asmx\""), std::string::npos);
}

TEST(NfseGrupo2Futurize, ServiceGroupOfItsOwnAndItsReading) {
  const Grupo2& f = familiaG2("Futurize");
  auto a = ambienteG2(f, "grupo2-futurize");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 1101, f);
  comp.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(a->servico->pedidos().at(0).header("SOAPAction").value_or(""), "http://nfse.abrasf.org.br/GerarNfse");
  EXPECT_TRUE(a->servico->pedidos().at(0).clientCertificate.empty());
  const std::string m = a->servico->mensagens().at(0);
  EXPECT_EQ(m.rfind("<GerarNfseEnvio", 0), 0u);
  EXPECT_EQ(m.find("<ItemListaServico>"), std::string::npos);
  EXPECT_NE(m.find("<ExigibilidadeISS>1</ExigibilidadeISS><MunicipioIncidencia>3550308</MunicipioIncidencia>"
                   "<cTribNac>010700</cTribNac><cNBS>115011000</cNBS></Servico>"),
            std::string::npos)
      << m;
  // Read back from the NFS-e the service issued.
  const TDadosServico& s = comp.NotasFiscais[0].NFSe().Servico;
  EXPECT_EQ(s.CodigoNBS, "115011000");
  EXPECT_FALSE(s.ItemListaServico.empty());

  // The item from "CTribNac" or "cTribNac"; without either, the one read stays.
  struct Caso {
    const char* servico;
    const char* item;
  };
  const Caso casos[] = {{"<CTribNac>01.07</CTribNac>", "01.07"},
                        {"<cTribNac>01.07</cTribNac>", "01.07"},
                        {"<ItemListaServico>01.05</ItemListaServico>", "01.05"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.servico);
    TNFSe lida;
    TtpXML tipo{};
    std::string tratado;
    const std::string xml =
        std::string("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse><InfNfse><Numero>7</Numero>"
                    "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>10"
                    "</ValorServicos></Valores>") +
        c.servico + "<Discriminacao>x</Discriminacao></Servico></InfDeclaracaoPrestacaoServico>"
                    "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
    ASSERT_TRUE(comp.Provider()->LerXML(xml, lida, tipo, tratado));
    EXPECT_EQ(lida.Servico.ItemListaServico, c.item);
  }
}

TEST(NfseGrupo2GovDigital, RatesServiceAdditionsEventAndCancellation) {
  struct Caso {
    const char* familia;
    const char* params;
    std::vector<std::string> contem, naoContem;
  };
  const Caso casos[] = {
      {"GovDigital 2.00", "",
       {"<Aliquota>0.05", "<MunicipioPrestacao>3550308</MunicipioPrestacao><PaisPrestacao>1058"
        "</PaisPrestacao><CodigoNBS>115011000</CodigoNBS><CIndOp>100301</CIndOp><CClassTribReg>000001</CClassTribReg>",
        "<CST>01</CST><TpRetPisCofins>"},
       {"<AtvEvento>", "<CodigoNbs>"}},
      {"GovDigital 2.00", "NaoDividir100:S", {"<Aliquota>5.00"}, {}},
      {"GovDigital 2.01", "", {"<IncentivoFiscal>2</IncentivoFiscal><AtvEvento><Nome>Feira</Nome><DataInicio>2024-03-10"
                               "</DataInicio><DataFim>2024-03-12</DataFim><IdAtvEv>EV1</IdAtvEv></AtvEvento>"}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.familia) + " " + c.params);
    const Grupo2& f = familiaG2(c.familia);
    auto a = ambienteG2(f, "grupo2-govdigital", nullptr, c.params);
    TZAZiNFSeX& comp = *a->comp;
    TNFSe& n = comp.NotasFiscais.New().NFSe();
    preencherRpsG2(n, 1201, f);
    n.Servico.CodigoNBS = "115011000";
    n.Servico.Evento.xNome = "Feira";
    n.Servico.Evento.idAtvEvt = "EV1";
    n.Servico.Evento.dtIni = DateTime::fromCivil(2024, 3, 10);
    n.Servico.Evento.dtFim = DateTime::fromCivil(2024, 3, 12);
    comp.Emitir("5", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().at(0);
    for (const std::string& x : c.contem) EXPECT_NE(m.find(x), std::string::npos) << x;
    for (const std::string& x : c.naoContem) EXPECT_EQ(m.find(x), std::string::npos) << x;

    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.CodCancelamento = "2";
    inf.MotCancelamento = kMotivo;
    comp.CancelarNFSe(inf);
    ASSERT_EQ(errosG2(comp.WebService.CancelaNFSe), "") << juntarG2(a->servico->recusas());
    const std::string k = a->servico->mensagens().back();
    const bool v201 = std::string(c.familia) == "GovDigital 2.01";
    EXPECT_NE(k.find(std::string(v201 ? "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento><CMotivo>2</CMotivo>"
                                      : "</IdentificacaoNfse><CMotivo>2</CMotivo>") +
                     "<XMotivo>A &amp; B &lt;c&gt; ]]&gt;</XMotivo>"),
              std::string::npos)
        << k;
    // Without a reason nothing goes.
    inf.MotCancelamento.clear();
    const std::size_t antes = a->servico->pedidos().size();
    comp.CancelarNFSe(inf);
    EXPECT_EQ(errosG2(comp.WebService.CancelaNFSe), "X110 Motivo do Cancelamento não informado.\n");
    EXPECT_EQ(a->servico->pedidos().size(), antes);
  }
}
