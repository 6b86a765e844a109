// The ABRASF 2.0x families of the second group against the local ABRASF 2 service, which
// knows each family's operations as its municipality publishes them (request element,
// namespace, SOAP action or content-type action, body form, envelope declarations,
// answer wrappers): each city reaches its family through the factory, issues, queries,
// cancels and substitutes; a request framed by another family's row is refused; a
// repeated batch number is rejected; hostile values survive every body form.
#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <functional>

#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "dfe/nfse/providers/comum/familias_v2.h"
#include "platform/os/system.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/dfe/nfse/abrasf2_grupo2_familias.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/municipal_kit.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
using orvane::core::DateTime;

namespace {

const char* const kNsAbrasf = "http://www.abrasf.org.br/nfse.xsd";
// A description and a reason no body form or cleaning chain may spoil.
const char* const kDescricao = "Item: 3 - A&B <c> ]]> fim";
const char* const kMotivo = "A & B <c> ]]>";

using orvane::testnfse::Grupo2;
using orvane::testnfse::kNsFiscoHom;
using orvane::testnfse::kNsEReceitaHom;
using orvane::testnfse::kAcaoEReceitaHom;
// The families of both groups: every generic test runs over the rows of each.
const auto& kGrupo2 = orvane::testnfse::familiasSoap();

struct AmbienteG2 {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  std::unique_ptr<tk::Abrasf2Service> servico;
};

// The service of family `f`'s row (or `s`'s, for the tests of a foreign row) on the
// ledger of `estado` (empty: a new one).
std::unique_ptr<tk::Abrasf2Service> servicoG2(const Grupo2& f, const std::filesystem::path& pasta, const Grupo2* s,
                                              const std::filesystem::path& estado) {
  tk::Abrasf2ServiceConfig sc;
  sc.familia = tk::FamiliaAbrasf2::Tabela;
  sc.tabela = (s ? *s : f).tabela();
  sc.schemaRps = pasta / "servico" / "abrasf2.xsd";
  tk::Abrasf2Service::escreverSchema(sc.schemaRps, f.semNamespace ? "" : f.nsMensagens, false, f.megasoft, f.elotech,
                                     f.listaServicos);
  sc.signerCa = orvane::testdfe::testCertificates().caPem;
  sc.estado = estado;
  return std::make_unique<tk::Abrasf2Service>(sc);
}

// The component of the city of family `f` for the ambient's service, with the issuer's
// certificate or the one given.
void componenteG2(AmbienteG2& ambiente, const Grupo2& f, const std::string& params = {}, bool homologacaoSemUrl = false,
                  const std::filesystem::path& pkcs12 = {}) {
  AmbienteG2* a = &ambiente;
  const auto& certs = orvane::testdfe::testCertificates();
  const std::string url = a->servico->url();
  {
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << f.cidade << "]\r\nNome=Cidade " << f.provedor << "\r\nUF=SP\r\nProvedor=" << f.provedor
      << "\r\nVersao=" << f.versao << "\r\nProRecepcionar=" << url << "\r\n";
    if (!homologacaoSemUrl) o << "HomRecepcionar=" << url << "\r\n";
    if (*f.soapAction) o << "HomSoapAction=" << f.soapAction << "\r\nProSoapAction=http://nfse.producao.test/\r\n";
    if (*f.nameSpace) o << "HomNameSpace=" << f.nameSpace << "\r\nProNameSpace=" << f.nameSpace << "\r\n";
    if (f.xmlNameSpace) o << "HomXMLNameSpace=" << f.xmlNameSpace << "\r\nProXMLNameSpace=" << f.xmlNameSpace << "\r\n";
    const std::string p = params.empty() ? f.params : params;
    if (!p.empty()) o << "Params=" << p << "\r\n";
  }
  const std::filesystem::path schema = a->pasta / "schemas" / f.provedor / f.versao /
                                       (f.schemaDaCidade ? std::to_string(f.cidade) : std::string()) /
                                       (f.megasoft ? "nfse_v01.xsd" : f.elotech ? "nfse_v2_03.xsd" : f.xsd);
  tk::Abrasf2Service::escreverSchema(schema, f.xmlNameSpace ? f.xmlNameSpace : f.nsMensagens, false, f.megasoft,
                                     f.elotech, f.listaServicos);
  if (f.idTexto)
    for (const std::filesystem::path& x : {schema, a->pasta / "servico" / "abrasf2.xsd"}) {
      std::ifstream i(x, std::ios::binary);
      std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
      i.close();
      for (std::size_t p = t.find("name=\"Id\" type=\"xs:ID\""); p != std::string::npos;
           p = t.find("name=\"Id\" type=\"xs:ID\"", p))
        t.replace(p, 22, "name=\"Id\" type=\"xs:string\"");
      std::ofstream(x, std::ios::binary) << t;
    }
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
  cfg.Certificados.ArquivoPFX = pkcs12.empty() ? certs.issuerP12 : pkcs12;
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
  // Giss's package under the base of its types namespace.
  if (f.variosNamespaces)
    tk::Abrasf2Service::escreverSchemasGiss(schema.parent_path(),
                                            std::string(f.nsMensagens).substr(0, std::string(f.nsMensagens).rfind('/')));
  if (f.schemasTecnos) tk::Abrasf2Service::escreverSchemasTecnos(schema.parent_path());
}

// The city of family `f` served by the service of family `s` (the same, but for the
// tests of a foreign row).
std::unique_ptr<AmbienteG2> ambienteG2(const Grupo2& f, const std::string& nome, const Grupo2* s = nullptr,
                                       const std::string& params = {}, bool homologacaoSemUrl = false) {
  auto a = std::make_unique<AmbienteG2>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  a->servico = servicoG2(f, a->pasta, s, {});
  componenteG2(*a, f, params, homologacaoSemUrl);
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

const Grupo2& familiaG2(const std::string& nome) { return orvane::testnfse::familiaGrupo2(nome); }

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
    // Sigep's and MegaSoft's RPS carry no series.
    const bool semSerie = std::string(f.provedor) == "Sigep" || std::string(f.provedor) == "MegaSoft";
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, semSerie ? "" : "A");
    EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Cliente 101 A&B Ltda");
    if (f.listaServicos) {
      // The service's item, as the list carries it.
      ASSERT_EQ(n.NFSe().Servico.ItemServico.Count(), 1u);
      EXPECT_EQ(n.NFSe().Servico.ItemServico[0].Descricao, kDescricao);
      EXPECT_DOUBLE_EQ(n.NFSe().Servico.ItemServico[0].ValorTotal, 1101);
    } else {
      EXPECT_EQ(n.NFSe().Servico.Discriminacao, kDescricao);
      EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1101);
    }
    EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;
    EXPECT_NE(n.NomeArq.find("-nfse.xml"), std::string::npos) << n.NomeArq;

    // The query by RPS finds the same NFS-e; a family without it sends nothing and says
    // so, and its range query finds the NFS-e.
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "101";
    q.SerieRps = "A";
    q.TipoRps = "1";
    const std::size_t pedidosAntes = a->servico->pedidos().size();
    comp.Provider()->ConsultaNFSeporRps();
    if (f.consultaRps) {
      EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
      EXPECT_EQ(q.NumeroNota, "1");
    } else {
      EXPECT_EQ(errosG2(q),
                "X999 Erro de Conexão: Serviço Consultar NFSe Por RPS não implementado para este provedor.\n");
      EXPECT_EQ(a->servico->pedidos().size(), pedidosAntes);
      comp.ConsultarNFSePorFaixa("1", "1");
      const std::string faixa = errosG2(comp.WebService.ConsultaNFSe);
      if (faixa.find("não implementado") != std::string::npos) {
        // Nor by range (Siam, NotaInteligente): said, and nothing sent.
        EXPECT_EQ(faixa,
                  "X999 Erro de Conexão: Serviço Consultar NFSe Por Faixa não implementado para este provedor.\n");
        EXPECT_EQ(a->servico->pedidos().size(), pedidosAntes);
      } else {
        EXPECT_EQ(faixa, "") << juntarG2(a->servico->recusas());
        EXPECT_NE(comp.WebService.ConsultaNFSe.ArquivoRetorno.find("<Numero>1</Numero>"), std::string::npos);
      }
    }

    if (!f.cancela) {
      EXPECT_EQ(juntarG2(a->servico->recusas()), "");
      continue;
    }
    // A family that substitutes replaces NFS-e 1 by the NFS-e of a new RPS, and the
    // substitute is cancelled (the service substitutes or cancels an NFS-e once).
    if (f.substitui) {
      comp.NotasFiscais.Clear();
      preencherRpsG2(comp.NotasFiscais.New().NFSe(), 102, f);
      comp.SubstituirNFSe("1", f.serieNfse, "1", kMotivo, "12", "CV1X", "");
      const TNFSeSubstituiNFSeResponse& s = comp.WebService.SubstituiNFSe;
      ASSERT_EQ(errosG2(s), "") << juntarG2(a->servico->recusas());
      EXPECT_EQ(s.NumNotaSubstituida, "1");
      EXPECT_EQ(s.NumNotaSubstituidora, "2");
    }
    const std::string cancelada = f.substitui ? "2" : "1";
    TInfCancelamento inf;
    inf.NumeroNFSe = cancelada;
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "CV" + cancelada + "X";
    inf.MotCancelamento = kMotivo;
    inf.SerieNFSe = f.serieNfse;
    comp.CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& k = comp.WebService.CancelaNFSe;
    ASSERT_EQ(errosG2(k), "") << juntarG2(a->servico->recusas());
    EXPECT_EQ(k.RetCancelamento.Sucesso, "Sim");
    EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, cancelada);
    EXPECT_NE(a->servico->mensagens().back().find(std::string(f.provedor) == "GovDigital" ? "<CMotivo>1</CMotivo>"
                                                                                          : "CodigoCancelamento>1</"),
              std::string::npos);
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
  for (std::size_t i = 0; i < kGrupo2.size(); ++i) {
    const Grupo2& f = kGrupo2[i];
    // The next family of another provider.
    std::size_t j = (i + 1) % kGrupo2.size();
    auto mesmoFio = [&](const Grupo2& x) {
      const tk::TabelaAbrasf2 a = f.tabela(), b = x.tabela();
      return std::string(x.provedor) == f.provedor ||
             (a.nsElemento == b.nsElemento && a.operacoes[0].elemento == b.operacoes[0].elemento &&
              a.operacoes[0].acao == b.operacoes[0].acao && a.corpo == b.corpo && a.wsSecurity == b.wsSecurity);
    };
    while (j != i && mesmoFio(kGrupo2[j])) j = (j + 1) % kGrupo2.size();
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
    if (!f.lote) continue;
    auto a = ambienteG2(f, std::string("grupo2-repetido-") + f.nome);
    TZAZiNFSeX& comp = *a->comp;
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 301, f);
    comp.Emitir("9", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 302, f);
    comp.Emitir("9", TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(errosG2(comp.WebService.Emite), "E179 O número do lote 9 já foi utilizado por este prestador.\n");
    EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
    EXPECT_TRUE(comp.NotasFiscais[0].NFSe().Numero.empty());
  }
}

// The same RPS in another send is refused with the manual's code and nothing issued, and
// the query by RPS then answers the one NFS-e it gave; an RPS outside the schema is
// answered E160 and an empty or unreadable body a SOAP fault, whatever the family's form.
TEST(NfseGrupo2Familias, EachFamilysServiceRefusesForgedAndRepeatedMessages) {
  for (const Grupo2& f : kGrupo2) {
    SCOPED_TRACE(f.nome);
    auto a = ambienteG2(f, std::string("grupo2-forjadas-") + f.nome);
    TZAZiNFSeX& comp = *a->comp;
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 401, f);
    comp.Emitir("41", TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const orvane::nettest::ReceivedRequest envio = a->servico->pedidos().at(0);
    const struct {
      const char* caso;
      std::string corpo;
      long status;
      std::string texto;
    } casos[] = {
        {"fora do schema", tk::municipal::trocar(envio.body, "11444777000161", "114447770001610"), 200,
         "Arquivo em desacordo com o XML Schema"},
        {"corpo vazio", "", 500, "corpo vazio"},
        {"corpo ilegível", "<Envelope><Body>", 500, "corpo ilegível"},
    };
    for (const auto& k : casos) {
      const tk::municipal::Reenvio r = tk::municipal::reenviar(a->servico->url(""), envio, k.corpo);
      EXPECT_EQ(r.status, k.status) << k.caso << ": " << r.corpo << juntarG2(a->servico->recusas());
      EXPECT_NE(r.corpo.find(k.texto), std::string::npos) << k.caso << ": " << r.corpo;
      if (k.status == 200) {
        EXPECT_NE(r.corpo.find(tk::municipal::kForaDoSchema), std::string::npos) << r.corpo;
      }
    }
    // The same RPS again, in another batch (the service numbers its NFS-e from 1).
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 401, f);
    comp.Emitir("42", TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(errosG2(comp.WebService.Emite).rfind("E10 RPS já informado: série ", 0), 0u)
        << errosG2(comp.WebService.Emite);
    EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
    if (!f.consultaRps) continue;
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "401";
    q.SerieRps = comp.NotasFiscais[0].NFSe().IdentificacaoRps.Serie;
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    ASSERT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "1");
  }
}

namespace {

// A family's city on the ABRASF 2 service's ledger: every send a batch of its own number.
class Grupo2NoLivro : public orvane::testnfse::FamiliaNoLivro {
 public:
  explicit Grupo2NoLivro(const Grupo2& f) : f_(f) {
    nome = f.nome;
    codigos = tk::municipal::codigosAbrasf();
    consulta = f.consultaRps;
    cancelamento = f.cancela;
    a_.pasta = orvane::testdfe::scratchFolder(std::string("livro-grupo2-") + f.nome);
    a_.servico = servicoG2(f, a_.pasta, nullptr, {});
    componenteG2(a_, f);
  }
  void reiniciar() override {
    const std::filesystem::path estado = a_.servico->estado();
    a_.comp.reset();
    a_.servico.reset();
    a_.servico = servicoG2(f_, a_.pasta, nullptr, estado);
    componenteG2(a_, f_);
  }
  orvane::testnfse::RespostaLivro emitir(const std::string& rps, bool outraEmpresa) override {
    if (outraEmpresa) componenteG2(a_, f_, {}, false, orvane::testdfe::testCertificates().otherP12);
    TZAZiNFSeX& comp = *a_.comp;
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), std::stoi(rps), f_);
    comp.Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(comp.WebService.Emite);
    if (r.codigos.empty() && !comp.WebService.Emite.Protocolo.empty()) {
      comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
      r = orvane::testnfse::respostaDoLivro(comp.WebService.ConsultaLoteRps);
    }
    r.rps = rps;
    if (comp.NotasFiscais.Count() == 1) {
      r.nfse = comp.NotasFiscais[0].NFSe().Numero;
      r.codigoVerificacao = comp.NotasFiscais[0].NFSe().CodigoVerificacao;
    }
    // A family that neither signs nor connects with the certificate (Mitra, Siam, ...)
    // gives its service no certificate to judge.
    if (primeira_) {
      primeira_ = false;
      const orvane::nettest::ReceivedRequest& p = a_.servico->pedidos().front();
      certificado = !p.clientCertificate.empty() || p.body.find("X509Certificate") != std::string::npos;
    }
    if (outraEmpresa) componenteG2(a_, f_);
    return r;
  }
  orvane::testnfse::RespostaLivro consultar(const orvane::testnfse::RespostaLivro& e) override {
    TZAZiNFSeX& comp = *a_.comp;
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = e.rps;
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(q);
    r.nfse = q.NumeroNota;
    return r;
  }
  orvane::testnfse::RespostaLivro cancelar(const orvane::testnfse::RespostaLivro& e) override {
    TInfCancelamento inf;
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "1";
    inf.CodVerificacao = e.codigoVerificacao;
    inf.MotCancelamento = kMotivo;
    inf.SerieNFSe = f_.serieNfse;
    a_.comp->CancelarNFSe(inf);
    return orvane::testnfse::respostaDoLivro(a_.comp->WebService.CancelaNFSe);
  }

 private:
  const Grupo2& f_;
  AmbienteG2 a_;
  int lote_ = 700;
  bool primeira_ = true;
};

}  // namespace

// The ledger's cases through every family's provider against its service: a repeated RPS,
// a query of an RPS never sent, another company's certificate, a restart, a second
// cancellation and one of an NFS-e never issued, each answered with the manual's code.
TEST(NfseGrupo2Familias, EachFamilysServiceJudgesByItsLedger) {
  for (const Grupo2& f : kGrupo2) {
    Grupo2NoLivro familia(f);
    orvane::testnfse::conferirLivro(familia);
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

// A batch of two RPS (one where the family sends one a call) whose answer the service
// damages in its family's own envelope: the whole answer is refused, the damaged element
// named, and neither NFS-e is taken or saved.
TEST(NfseGrupo2Respostas, ADamagedAnswerIsRefusedWholeInEachFamilysEnvelope) {
  // The last element `tag` of the answer given the text `valor` (fintelISS 2.02: the last
  // before the declaration's totals group, which no reader takes).
  auto trocar = [](const char* tag, const char* valor) {
    return [tag = std::string(tag), valor = std::string(valor)](const std::string& t) {
      const std::size_t i = t.rfind("<" + tag + ">", t.rfind("<ValoresServico>"));
      const std::size_t f = i == std::string::npos ? i : t.find("</" + tag + ">", i);
      if (f == std::string::npos) return t;
      const std::size_t c = i + tag.size() + 2;
      return t.substr(0, c) + valor + t.substr(f);
    };
  };
  struct Dano {
    const char* nome;
    std::function<std::string(const std::string&)> dano;
    const char* lugar;  // what the error must name; null: any error
  };
  const Dano danos[] = {
      {"data", trocar("DataEmissao", "2024-02-30T10:00:00"), "DataEmissao"},
      {"valor", trocar("ValorServicos", "1O1,00"), "ValorServicos"},
      {"codigo", trocar("IssRetido", "7"), "IssRetido"},
      {"exigibilidade", trocar("ExigibilidadeISS", "9"), "ExigibilidadeISS"},
      {"truncada",
       [](const std::string& t) { return t.find("CompNfse") == std::string::npos ? t : t.substr(0, t.size() * 2 / 3); },
       nullptr},
  };
  for (const char* nome : {"Coplan", "DeISS", "Digifred", "DSF 2.00", "DSF 2.03", "EloTech", "eReceita",
                           "Etherium 2.03", "Etherium 2.04", "fintelISS 2.00", "fintelISS 2.02", "fintelISS 2.04",
                           "Fiorilli", "Fisco", "Giss", "GovDigital 2.00", "GovDigital 2.01", "Isaneto", "ISSDigital",
                           "ISSLegal", "Libre", "Link3", "MegaSoft", "Mitra", "ModernizacaoPublica", "NEAInformatica",
                           "NotaInteligente", "RLZ 2.03", "SafeWeb", "SH3", "SisPMJP", "SSInformatica",
                           "Sudoeste 2.02", "Sudoeste 3.02", "ISSe", "SiapSistemas", "Sistemas4R", "PRODAUB",
                           "ISSVitoria", "ISSPortoVelho", "ISSCamacari", "Siam", "GestaoISS", "Prodata", "Sigep",
                           "Futurize", "Saatri 2.01", "Saatri 2.03", "Sintese", "WebISS", "SilTecnologia",
                           "Abaco 2.04", "Tecnos", "Tiplan 2.03", "Infisc 2.01", "Infisc 2.03", "ISSNet 2.04",
                           "VersaTecnologia 2.01", "VersaTecnologia 2.02", "VersaTecnologia 2.04"}) {
    const Grupo2& f = familiaG2(nome);
    for (const Dano& d : danos) {
      // MegaSoft's own service group names it "Exigibilidade" (damaged in MegaSoft's own test).
      if (f.megasoft && std::string(d.nome) == "exigibilidade") continue;
      // Sigep's RPS carry no withholding element, so its service's answer has none to damage.
      if (std::string(nome) == "Sigep" && std::string(d.nome) == "codigo") continue;
      SCOPED_TRACE(std::string(nome) + " " + d.nome);
      auto a = ambienteG2(f, std::string("grupo2-dano-") + f.provedor + f.versao + "-" + d.nome);
      TZAZiNFSeX& comp = *a->comp;
      preencherRpsG2(comp.NotasFiscais.New().NFSe(), 301, f);
      // MegaSoft and Futurize send one RPS a call; Saatri's declaration Id is the provider's
      // document, so one batch holds one RPS.
      const std::string n(nome);
      if (!f.megasoft && n != "Futurize" && n.rfind("Saatri", 0) != 0)
        preencherRpsG2(comp.NotasFiscais.New().NFSe(), 302, f);
      a->servico->danificarResposta(d.dano);
      comp.Emitir("31", TmodoEnvio::meAutomatico, false);
      std::string erros = errosG2(comp.WebService.Emite);
      if (erros.empty() && !comp.WebService.Emite.Protocolo.empty()) {
        comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
        erros = errosG2(comp.WebService.ConsultaLoteRps);
      }
      ASSERT_NE(erros, "") << juntarG2(a->servico->recusas());
      if (d.lugar) {
        EXPECT_NE(erros.find(d.lugar), std::string::npos) << erros;
      }
      for (std::size_t i = 0; i < comp.NotasFiscais.Count(); ++i) {
        EXPECT_FALSE(comp.NotasFiscais[i].Confirmada) << i;
        EXPECT_EQ(comp.NotasFiscais[i].NFSe().Numero, "") << i;
      }
      for (const char* pasta : {"salvar", "nfse"})
        for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / pasta))
          EXPECT_EQ(x.path().filename().string().find("-nfse.xml"), std::string::npos) << x.path();
    }
  }
}

// An answer that gives the batch's RPS two different NFS-e cannot say which one the RPS
// became: it is refused and no note takes either; the same NFS-e given twice (its number
// with zeros on the left or not) is one.
TEST(NfseGrupo2Respostas, TwoNfseForOneRpsAreRefusedTheSameOneTwiceIsRead) {
  // The answer's first CompNfse given again, with the NFS-e number `numero` (empty: as it is).
  auto repetir = [](std::string numero) {
    return [numero](const std::string& t) {
      const std::size_t i = t.find("<CompNfse>");
      if (i == std::string::npos) return t;
      const std::size_t f = t.find("</CompNfse>", i) + 11;
      std::string copia = t.substr(i, f - i);
      const std::size_t n = copia.find("<Numero>1</Numero>");
      if (!numero.empty() && n != std::string::npos) copia.replace(n, 18, "<Numero>" + numero + "</Numero>");
      return t.substr(0, f) + copia + t.substr(f);
    };
  };
  struct Caso {
    const char* familia;  // ISSLegal answers the batch at once, Prodata through the batch query
    const char* numero;
    bool tomada;
  };
  const Caso casos[] = {{"ISSLegal", "7", false}, {"ISSLegal", "", true}, {"Prodata", "0007", false},
                        {"Prodata", "001", true}};
  int rps = 520;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.familia) + " " + c.numero);
    auto a = ambienteG2(familiaG2(c.familia), "grupo2-rps-dobrado-" + std::to_string(++rps));
    TZAZiNFSeX& comp = *a->comp;
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), rps, familiaG2(c.familia));
    a->servico->danificarResposta(repetir(c.numero));
    comp.Emitir("41", TmodoEnvio::meAutomatico, false);
    std::string erros = errosG2(comp.WebService.Emite);
    if (erros.empty() && !comp.WebService.Emite.Protocolo.empty()) {
      comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
      erros = errosG2(comp.WebService.ConsultaLoteRps);
    }
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_EQ(comp.NotasFiscais[0].Confirmada, c.tomada) << erros;
    if (c.tomada) {
      EXPECT_EQ(erros, "");
      EXPECT_EQ(std::stoi(comp.NotasFiscais[0].NFSe().Numero), 1);
      continue;
    }
    EXPECT_NE(erros.find("X203 A resposta traz as NFS-e 1 e " + std::string(c.numero) + " para o RPS " +
                         std::to_string(rps) + " série A"),
              std::string::npos)
        << erros;
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "");
    for (const char* pasta : {"salvar", "nfse"})
      for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / pasta))
        EXPECT_EQ(x.path().filename().string().find("-nfse.xml"), std::string::npos) << x.path();
  }
}

// A batch of RPS numbered with 15 digits, or of one number in two series: each NFS-e of
// the answer goes to its own RPS.
TEST(NfseGrupo2Respostas, EachNfseGoesToItsRpsOfFifteenDigitsOrOfItsSeries) {
  struct Rps {
    const char* numero;
    const char* serie;
  };
  const std::vector<std::vector<Rps>> lotes = {{{"202400000000001", "A"}, {"202400000000002", "A"}},
                                               {{"560", "A"}, {"560", "B"}}};
  int lote = 44;
  for (const auto& rps : lotes) {
    SCOPED_TRACE(rps[0].numero);
    const Grupo2& f = familiaG2("ISSLegal");
    auto a = ambienteG2(f, "grupo2-rps-" + std::to_string(++lote));
    TZAZiNFSeX& comp = *a->comp;
    for (const Rps& r : rps) {
      TNFSe& x = comp.NotasFiscais.New().NFSe();
      preencherRpsG2(x, 550, f);
      x.IdentificacaoRps.Numero = r.numero;
      x.IdentificacaoRps.Serie = r.serie;
    }
    comp.Emitir(std::to_string(lote), TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    ASSERT_EQ(comp.NotasFiscais.Count(), 2u);
    // The service numbers its NFS-e in the order of the batch.
    for (std::size_t i = 0; i < comp.NotasFiscais.Count(); ++i) {
      const TNFSe& n = comp.NotasFiscais[i].NFSe();
      EXPECT_TRUE(comp.NotasFiscais[i].Confirmada) << i;
      const bool primeiro = n.IdentificacaoRps.Numero == rps[0].numero && n.IdentificacaoRps.Serie == rps[0].serie;
      const std::size_t k = primeiro ? 0 : 1;
      EXPECT_EQ(n.IdentificacaoRps.Numero, rps[k].numero);
      EXPECT_EQ(n.IdentificacaoRps.Serie, rps[k].serie);
      EXPECT_EQ(n.Numero, std::to_string(k + 1));
    }
  }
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

// SH3's line break "&lt;br&gt" in a returned text: the escaped tag of the answer reaches
// the reader decoded, and becomes a line break whichever way it came.
TEST(NfseGrupo2SH3, TheEscapedLineBreakOfAReturnedTextIsALineBreak) {
  auto a = ambienteG2(familiaG2("SH3"), "grupo2-sh3-quebra");
  for (const char* texto : {"um&lt;br&gt;dois", "um&amp;lt;br&amp;gtdois"}) {
    SCOPED_TRACE(texto);
    TNFSe lida;
    TtpXML tipo{};
    std::string tratado;
    const std::string xml = std::string("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse><InfNfse><Numero>7"
                                        "</Numero><OutrasInformacoes>") +
                            texto + "</OutrasInformacoes></InfNfse></Nfse></CompNfse>";
    ASSERT_TRUE(a->comp->Provider()->LerXML(xml, lida, tipo, tratado));
    EXPECT_EQ(lida.OutrasInformacoes, "um\r\ndois");
  }
}

// ModernizacaoPublica 2.02 names its RPS by the number's digits, the series and the
// type; Digifred 2.00 writes the header of 2.00 and the emission date with its time.
TEST(NfseGrupo2ModernizacaoPublicaDigifred, RpsIdAndVersion) {
  {
    auto a = ambienteG2(familiaG2("ModernizacaoPublica"), "grupo2-mp-id");
    TNotaFiscal& n = a->comp->NotasFiscais.New();
    preencherRpsG2(n.NFSe(), 801);
    n.NFSe().IdentificacaoRps.Numero = "8-01";
    EXPECT_NE(n.GerarXML().find("<Rps Id=\"rps801A1\">"), std::string::npos) << n.XmlRps;
  }
  {
    // A second list's error is read too: the first list empty is no success.
    auto a = ambienteG2(familiaG2("ModernizacaoPublica"), "grupo2-mp-listas");
    TZAZiNFSeX& comp = *a->comp;
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 805);
    std::string doc = "<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno/><ListaMensagemRetorno><Erro><ErroID>E3"
                      "</ErroID><ErroMensagem>Terceiro</ErroMensagem></Erro></ListaMensagemRetorno>"
                      "</EnviarLoteRpsSincronoResposta>";
    std::string escapado;
    for (char c : doc) escapado += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    a->servico->proximaResposta("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                "<RecepcionarLoteRpsSincronoResponse><RecepcionarLoteRpsSincronoReturn>" + escapado +
                                "</RecepcionarLoteRpsSincronoReturn></RecepcionarLoteRpsSincronoResponse></s:Body>"
                                "</s:Envelope>");
    comp.Emitir("9", TmodoEnvio::meLoteSincrono, false);
    EXPECT_NE(errosG2(comp.WebService.Emite).find("E3 Terceiro"), std::string::npos) << errosG2(comp.WebService.Emite);
    EXPECT_FALSE(comp.WebService.Emite.Sucesso);
  }
  auto a = ambienteG2(familiaG2("Digifred"), "grupo2-digifred");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 802);
  comp.Emitir("5", TmodoEnvio::meLoteSincrono, false);
  const auto pedidos = a->servico->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  const std::string& corpo = pedidos[0].body;
  EXPECT_EQ(pedidos[0].header("SOAPAction").value_or(""), "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono");
  EXPECT_NE(corpo.find("<ns2:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.00\""),
            std::string::npos) << corpo.substr(0, 600);
  EXPECT_EQ(corpo.find("CDATA"), std::string::npos);
}

// ISSDigital 2.00: the password and pass phrase in the RPS's "Prestador" and as the last
// children of a batch query's, not in a services-taken query; masked in every saved copy;
// the item code without dot or leading zero.
TEST(NfseGrupo2ISSDigital, CredentialsInTheRpsAndQueriesMaskedWhenSaved) {
  auto a = ambienteG2(familiaG2("ISSDigital"), "grupo2-issdigital");
  TZAZiNFSeX& comp = *a->comp;
  comp.Configuracoes.Geral.Emitente.WSFraseSecr = "frase-secreta";
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 803);
  comp.NotasFiscais[0].NFSe().Servico.ItemListaServico = "01.07";
  comp.Emitir("6", TmodoEnvio::meLoteAssincrono, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  ASSERT_EQ(errosG2(e), "") << juntarG2(a->servico->recusas());
  // Sent in the RPS's "Prestador" (escaped once in the message, again in "xml"); kept
  // masked in the note.
  const std::string corpo = a->servico->pedidos().back().body;
  EXPECT_NE(corpo.find("<ws:RecepcionarLoteRps><xml>&lt;"), std::string::npos);
  EXPECT_NE(corpo.find("&lt;Senha&gt;a&amp;amp;b&amp;lt;c&lt;/Senha&gt;&lt;FraseSecreta&gt;frase-secreta&lt;/FraseSecreta&gt;"
                       "&lt;/Prestador&gt;"),
            std::string::npos) << corpo;
  const std::string rps = comp.NotasFiscais[0].XmlRps;
  EXPECT_NE(rps.find("<Senha>********</Senha><FraseSecreta>********</FraseSecreta></Prestador>"), std::string::npos);
  EXPECT_NE(rps.find("<ItemListaServico>107</ItemListaServico>"), std::string::npos);
  comp.ConsultarLoteRps(e.Protocolo);
  const TNFSeConsultaLoteRpsResponse& l = comp.WebService.ConsultaLoteRps;
  EXPECT_EQ(errosG2(l), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(l.ArquivoEnvio.find("<Senha>a&amp;b&lt;c</Senha><FraseSecreta>frase-secreta</FraseSecreta></Prestador>"),
            std::string::npos) << l.ArquivoEnvio;
  comp.ConsultarNFSeServicoTomadoPorPrestador("11222333000181", "", 1);
  EXPECT_EQ(comp.WebService.ConsultaNFSe.ArquivoEnvio.find("FraseSecreta"), std::string::npos);
  // No saved RPS, request or envelope holds either in clear.
  for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find("frase-secreta"), std::string::npos) << f.path();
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
    // A withheld ISS writes its responsible.
    TNotaFiscal& retida = comp.NotasFiscais.New();
    preencherRpsG2(retida.NFSe(), 802);
    retida.NFSe().Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
    retida.NFSe().Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    EXPECT_NE(retida.GerarXML().find("<ResponsavelRetencao>1</ResponsavelRetencao>"), std::string::npos);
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
    // The RPS went as 901 and its NFS-e, answered for 901, is its own.
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_TRUE(comp.NotasFiscais[0].Confirmada);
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

  // An NFS-e's date in another form, or a day that does not exist, refuses the document
  // naming the element; an empty one is no date.
  const struct {
    const char* data;
    bool lida;
  } datas[] = {{"25/12/2024", true}, {"", true}, {"2024-12-25", false}, {"31/02/2024", false}, {"25/12/24", false},
               {"25/12/2024x", false}};
  for (const auto& k : datas) {
    SCOPED_TRACE(k.data);
    TNFSe lida;
    TtpXML tipo{};
    std::string tratado, erro;
    const std::string xml = std::string("<CompNfse><Nfse><InfNfse><Numero>7</Numero><DataEmissao>") + k.data +
                            "</DataEmissao></InfNfse></Nfse></CompNfse>";
    try {
      comp.Provider()->LerXML(xml, lida, tipo, tratado);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    if (k.lida) {
      EXPECT_EQ(erro, "");
      EXPECT_EQ(lida.DataEmissao, std::string(k.data).empty() ? orvane::core::DateTime()
                                                              : orvane::core::DateTime::fromCivil(2024, 12, 25));
    } else {
      EXPECT_NE(erro.find("DataEmissao"), std::string::npos) << erro;
    }
  }
  // The family's own RPS, with its dates as the writer puts them, reads back.
  TNFSe escrita;
  preencherRpsG2(escrita, 61, f);
  std::string rps, alertas;
  ASSERT_TRUE(comp.Provider()->GerarXml(escrita, rps, alertas));
  TNFSe lida;
  TtpXML tipo{};
  std::string tratado;
  ASSERT_NO_THROW(comp.Provider()->LerXML(rps, lida, tipo, tratado)) << rps;
  EXPECT_EQ(lida.IdentificacaoRps.Numero, "61");
  EXPECT_EQ(lida.DataEmissaoRps.civil().day, escrita.DataEmissaoRps.civil().day) << rps;
  EXPECT_EQ(lida.Competencia.civil().month, escrita.Competencia.civil().month) << rps;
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
      // 2.01 keeps the layout base's version "2.00".
      {"GovDigital 2.01", "", {"versao=\"2.00\"", "<IncentivoFiscal>2</IncentivoFiscal><AtvEvento><Nome>Feira</Nome><DataInicio>2024-03-10"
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

// 2.01: an event without its identifier goes with its address, closed by the postal code
// or, for an address that names a state or province, by the foreign group.
TEST(NfseGrupo2GovDigital, EventAddressWithoutIdentifier) {
  const Grupo2& f = familiaG2("GovDigital 2.01");
  auto a = ambienteG2(f, "grupo2-govdigital-evento");
  struct Caso {
    const char* uf;
    int pais;
    const char* fim;
  } casos[] = {
      {"", 1058, "<CodigoPais>1058</CodigoPais><Cep>01310100</Cep></Endereco></AtvEvento>"},
      // A Brazilian address with its state is no address abroad.
      {"SP", 1058, "<Uf>SP</Uf><CodigoPais>1058</CodigoPais><Cep>01310100</Cep></Endereco></AtvEvento>"},
      {"Ontario", 1490, "<CodigoPais>1490</CodigoPais><EndExt><CodigoEndPost>01310100</CodigoEndPost><CidadeExterior>Toronto"
                        "</CidadeExterior><EstProvRegExterior>Ontario</EstProvRegExterior></EndExt></Endereco></AtvEvento>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.uf);
    TNotaFiscal& nota = a->comp->NotasFiscais.New();
    TNFSe& n = nota.NFSe();
    preencherRpsG2(n, 1210, f);
    TEvento& ev = n.Servico.Evento;
    ev.xNome = "Feira";
    ev.dtIni = DateTime::fromCivil(2024, 3, 10);
    ev.dtFim = DateTime::fromCivil(2024, 3, 12);
    ev.Endereco.Endereco = "Rua A";
    ev.Endereco.Numero = "10";
    ev.Endereco.Bairro = "Centro";
    ev.Endereco.CodigoMunicipio = "3550308";
    ev.Endereco.CodigoPais = c.pais;
    ev.Endereco.CEP = "01310100";
    ev.Endereco.xMunicipio = "Toronto";
    ev.Endereco.UF = c.uf;
    const std::string x = nota.GerarXML();
    EXPECT_NE(x.find("<DataFim>2024-03-12</DataFim><Endereco><Endereco>Rua A</Endereco><Numero>10</Numero>"
                     "<Bairro>Centro</Bairro><CodigoMunicipio>3550308</CodigoMunicipio>"),
              std::string::npos)
        << x;
    EXPECT_NE(x.find(c.fim), std::string::npos) << x;
    EXPECT_EQ(x.find("<IdAtvEv>"), std::string::npos);
  }
}

TEST(NfseGrupo2Sigep, CredentialsRewritesBeforeSigningAndCodes) {
  const Grupo2& f = familiaG2("Sigep");
  auto a = ambienteG2(f, "grupo2-sigep");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 1301, f);
  comp.Emitir("4", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or("-"), "");
  EXPECT_NE(p.body.find("<ws:enviarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio>&lt;EnviarLoteRpsSincronoEnvio"),
            std::string::npos);
  const std::string m = a->servico->mensagens().at(0);
  EXPECT_NE(m.find(std::string("<EnviarLoteRpsSincronoEnvio xmlns=\"") + kNsAbrasf +
                   "\"><credenciais><usuario>usuario-prefeitura</usuario><senha>a&amp;b&lt;c</senha><chavePrivada>"
                   "chave-acesso-123</chavePrivada></credenciais><LoteRps"),
            std::string::npos)
      << m.substr(0, 300);
  for (const char* x : {"<Tipo>R1</Tipo>", "<Status>CO</Status>", "<ExigibilidadeISS>01</ExigibilidadeISS>",
                        "<ItemListaServico>1.07</ItemListaServico>"})
    EXPECT_NE(m.find(x), std::string::npos) << x;
  for (const char* x : {"<Serie>", "<Competencia>", "<IssRetido>", "<OptanteSimplesNacional>"})
    EXPECT_EQ(m.find(x), std::string::npos) << x;

  // The query by RPS without the series; the cancellation with DescricaoCancelamento and
  // without the municipality, rewritten before the signature the service verified.
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "1301";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(a->servico->mensagens().back().find("<Serie>"), std::string::npos);
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  inf.CodVerificacao = "CV1X";
  inf.MotCancelamento = kMotivo;
  comp.CancelarNFSe(inf);
  ASSERT_EQ(errosG2(comp.WebService.CancelaNFSe), "") << juntarG2(a->servico->recusas());
  const std::string k = a->servico->mensagens().back();
  EXPECT_NE(k.find("<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><credenciais>"), std::string::npos);
  EXPECT_NE(k.find("<DescricaoCancelamento>A &amp; B &lt;c&gt; ]]&gt;</DescricaoCancelamento>"), std::string::npos) << k;
  EXPECT_EQ(k.find("MotivoCancelamento"), std::string::npos);
  EXPECT_EQ(k.find("<CodigoMunicipio>"), std::string::npos);
  EXPECT_NE(k.find("<Signature"), std::string::npos);

  // Without the password nothing goes.
  comp.Configuracoes.Geral.Emitente.WSSenha.clear();
  const std::size_t antes = a->servico->pedidos().size();
  comp.CancelarNFSe(inf);
  EXPECT_EQ(errosG2(comp.WebService.CancelaNFSe), "X120 Emitente.WSSenha não informada.\n");
  EXPECT_EQ(a->servico->pedidos().size(), antes);

  // The RPS type and status codes.
  bool ok = false;
  EXPECT_EQ(comp.Provider()->StrToTipoRPS(ok, "r2"), TTipoRPS::trNFConjugada);
  EXPECT_TRUE(ok);
  EXPECT_EQ(comp.Provider()->StrToTipoRPS(ok, "X"), TTipoRPS::trRPS);
  EXPECT_FALSE(ok);
  EXPECT_EQ(comp.Provider()->TipoRPSToStr(TTipoRPS::trNone), "");
  EXPECT_EQ(comp.Provider()->StrToStatusRPS(ok, "ca"), TStatusRPS::srCancelado);
  EXPECT_EQ(comp.Provider()->StatusRPSToStr(TStatusRPS::srCancelado), "CA");
}

TEST(NfseGrupo2MegaSoft, ReducedRpsUnitSendAndQuery) {
  const Grupo2& f = familiaG2("MegaSoft");
  auto a = ambienteG2(f, "grupo2-megasoft");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 1401, f);
  n.Servico.Discriminacao = "Linha um\nLinha dois";
  n.Servico.CodigoNBS = "";
  comp.Emitir("1", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_NE(p.body.find("<ws:GerarNfseRequest><nfseCabecMsg><![CDATA[<cabecalho versao=\"1.00\" "
                        "xmlns=\"http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd\"><versaoDados>1.00</versaoDados>"),
            std::string::npos)
      << p.body.substr(0, 400);
  const std::string m = a->servico->mensagens().at(0);
  EXPECT_EQ(m.rfind("<GerarNfseEnvio xmlns=\"http://megasoftarrecadanet.com.br/xsd/nfse_v01.xsd\"><Rps>", 0), 0u);
  EXPECT_NE(m.find("</Valores><IssRetido>2</IssRetido><CodigoMunicipio>3550308</CodigoMunicipio><Exigibilidade>1"
                   "</Exigibilidade><NumeroNbs/><Discriminacao>Linha um;Linha dois</Discriminacao></Servico>"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("<Bairro>Centro</Bairro><Cep>01001000</Cep>"), std::string::npos);
  for (const char* x : {"<Serie>", "<Tipo>", "<Status>", "<Competencia>", "<ValorIss>", "<Uf>", "<OptanteSimplesNacional>",
                        "<InfAdicional>", "<Contato>"})
    EXPECT_EQ(m.find(x), std::string::npos) << x;

  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "1401";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(a->servico->pedidos().back().body.find("<ws:ConsultarNfsePorRpsRequest><nfseCabecMsg>&lt;cabecalho"),
            std::string::npos);
  EXPECT_NE(a->servico->mensagens().back().find("<IdentificacaoRps><Numero>1401</Numero></IdentificacaoRps>"),
            std::string::npos)
      << a->servico->mensagens().back();

  // The NFS-e read back keeps the exigibility and NBS code of its own Servico group; an
  // exigibility outside the table refuses the answer, naming it.
  for (const char* exigibilidade : {"3", "9"}) {
    SCOPED_TRACE(exigibilidade);
    auto b = ambienteG2(f, std::string("grupo2-megasoft-exig-") + exigibilidade);
    TNFSe& e = b->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(e, 1402, f);
    e.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiIsencao;
    e.Servico.CodigoNBS = "115011000";
    b->servico->danificarResposta([exigibilidade](const std::string& t) {
      return orvane::core::replaceAll(t, "<Exigibilidade>3</Exigibilidade>",
                                      std::string("<Exigibilidade>") + exigibilidade + "</Exigibilidade>");
    });
    b->comp->Emitir("1", TmodoEnvio::meAutomatico, false);
    const TNFSe& lida = b->comp->NotasFiscais[0].NFSe();
    if (std::string(exigibilidade) == "3") {
      ASSERT_EQ(errosG2(b->comp->WebService.Emite), "") << juntarG2(b->servico->recusas());
      EXPECT_EQ(lida.Servico.ExigibilidadeISS, TnfseExigibilidadeISS::exiIsencao);
      EXPECT_EQ(lida.Servico.CodigoNBS, "115011000");
    } else {
      EXPECT_NE(errosG2(b->comp->WebService.Emite).find("Exigibilidade: \"9\""), std::string::npos)
          << errosG2(b->comp->WebService.Emite);
      EXPECT_FALSE(b->comp->NotasFiscais[0].Confirmada);
    }
  }

  // A batch or a cancellation is refused for this family, nothing sent.
  const std::size_t antes = a->servico->pedidos().size();
  comp.Emitir("2", TmodoEnvio::meLoteSincrono, false);
  EXPECT_NE(errosG2(comp.WebService.Emite), "");
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  comp.CancelarNFSe(inf);
  EXPECT_NE(errosG2(comp.WebService.CancelaNFSe), "");
  // Nor a range query.
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_NE(errosG2(comp.WebService.ConsultaNFSe), "");
  EXPECT_EQ(a->servico->pedidos().size(), antes);
}

TEST(NfseGrupo2EloTech, RequesterBatchItemsDeductionsAndCancellation) {
  const Grupo2& f = familiaG2("EloTech");
  auto a = ambienteG2(f, "grupo2-elotech");
  TZAZiNFSeX& comp = *a->comp;
  for (int k = 0; k < 2; ++k) {
    TNFSe& n = comp.NotasFiscais.New().NFSe();
    preencherRpsG2(n, 1501 + k, f);
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.ItemListaServico = "0107";
    it.Descricao = "Suporte";
    it.Quantidade = 2.5;
    it.ValorUnitario = 10;
    it.ValorTotal = 25;
    it.DadosDeducao.TipoDeducao = TTipoDeducao::tdMateriais;
    it.DadosDeducao.CpfCnpj = "52998224725";
    it.DadosDeducao.ValorTotalNotaFiscal = 5;
    if (k == 0) {
      // The NBS code goes before the service's municipality, the taker's state
      // registration after its address.
      n.Servico.CodigoNBS = "115011000";
      n.Tomador.IdentificacaoTomador.InscricaoEstadual = "987654321";
      continue;
    }
    // The second carries the reform's data: the recipient with a CNPJ and no NIF, the
    // taxation, and the municipality where they fall due.
    TIBSCBSDPS& i = n.IBSCBS;
    i.cIndOp = "100301";
    i.dest.CNPJCPF = "11444777000161";
    i.dest.xNome = "Destino";
    i.dest.ender.xLgr = "Rua E";
    i.dest.email = "d@teste.test";
    i.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    i.valores.trib.gIBSCBS.cClassTrib = "000001";
    n.infNFSe.IBSCBS.cLocalidadeIncid = 4115200;
    n.infNFSe.IBSCBS.xLocalidadeIncid = "Maringa";
  }
  comp.Emitir("31", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or("-"), "");
  EXPECT_NE(p.body.find("<soapenv:Body><EnviarLoteRpsSincronoEnvio xmlns=\"http://shad.elotech.com.br/schemas/iss/"
                        "nfse_v2_03.xsd\"><IdentificacaoRequerente>"),
            std::string::npos)
      << p.body.substr(0, 600);
  EXPECT_EQ(p.body.find("nfseDadosMsg"), std::string::npos);
  const std::string m = a->servico->mensagens().at(0);
  const std::string cnpj = orvane::testdfe::testCertificates().issuerCnpj;
  EXPECT_NE(m.find("<IdentificacaoRequerente><CpfCnpj><Cnpj>" + cnpj + "</Cnpj></CpfCnpj><InscricaoMunicipal>12345"
                   "</InscricaoMunicipal><Senha>a&amp;b&lt;c</Senha><Homologa>true</Homologa></IdentificacaoRequerente>"
                   "<LoteRps versao=\"2.03\"><NumeroLote>31</NumeroLote><CpfCnpj><Cnpj>" + cnpj +
                   "</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>2</QuantidadeRps>"
                   "<ListaRps>"),
            std::string::npos)
      << m.substr(0, 700);
  EXPECT_NE(m.find("<ListaItensServico><ItemServico><ItemListaServico>0107</ItemListaServico><Descricao>Suporte"
                   "</Descricao><Tributavel>1</Tributavel><Quantidade>2.50000</Quantidade><ValorUnitario>10.00000"
                   "</ValorUnitario><ValorDesconto>0.00</ValorDesconto><ValorLiquido>25.00</ValorLiquido><DadosDeducao>"
                   "<TipoDeducao>M</TipoDeducao><Cpf>52998224725</Cpf><ValorTotalNotaFiscal>5.00</ValorTotalNotaFiscal>"
                   "</DadosDeducao></ItemServico></ListaItensServico>"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("<RetidoPis>1</RetidoPis>"), std::string::npos);
  EXPECT_EQ(m.find("<BaseCalculo>"), std::string::npos);
  EXPECT_NE(m.find("</Discriminacao><CodigoNbs>115011000</CodigoNbs><CodigoMunicipio>3550308</CodigoMunicipio>"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("</Endereco><InscricaoEstadual>987654321</InscricaoEstadual></Tomador>"), std::string::npos) << m;
  // The reform's groups of the second RPS only: the NFS-e's last in its service, the
  // declaration's last in it under the family's tags.
  EXPECT_EQ(m.find("<InfIbsCbs>"), m.rfind("<InfIbsCbs>"));
  const std::size_t segundo = m.find("<Numero>1502</Numero>");
  ASSERT_NE(segundo, std::string::npos);
  EXPECT_EQ(m.find("<InfIbsCbs>"), m.find("<InfIbsCbs>", segundo)) << m;
  EXPECT_NE(m.find("</ListaItensServico><IBSCBS><cLocalidadeIncid>4115200</cLocalidadeIncid><xLocalidadeIncid>Maringa"
                   "</xLocalidadeIncid>",
                   segundo),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("<dest><CpfCnpj><Cnpj>11444777000161</Cnpj></CpfCnpj><cNaoNif>" + NaoNIFToStr(TNaoNIF{}) +
                   "</cNaoNif><XNome>Destino</XNome><email>d@teste.test</email><end>Rua E</end></dest>"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("<gIBSCBS><Cst>000</Cst><cClassTrib>000001</cClassTrib>"), std::string::npos) << m;
  EXPECT_NE(m.find("</InfIbsCbs></InfDeclaracaoPrestacaoServico>"), std::string::npos);
  EXPECT_EQ(m.find("gReeRepRes"), std::string::npos);
  // Stored from the service's NFS-e, the items read back.
  ASSERT_EQ(comp.NotasFiscais[0].NFSe().Servico.ItemServico.Count(), 1u);
  EXPECT_DOUBLE_EQ(comp.NotasFiscais[0].NFSe().Servico.ItemServico[0].Quantidade, 2.5);

  // The RPS query: the requester after the RPS identification.
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "1501";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(a->servico->mensagens().back().find("</IdentificacaoRps><IdentificacaoRequerente>"), std::string::npos);

  // A cancellation answer without "tcRetCancelamento" fails; nothing is cancelled.
  a->servico->proximaResposta("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                              "<CancelarNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/></s:Body></s:Envelope>");
  TInfCancelamento inf;
  inf.NumeroNFSe = "2";
  inf.CodCancelamento = "1";
  inf.CodVerificacao = "CV2X";
  comp.CancelarNFSe(inf);
  EXPECT_EQ(errosG2(comp.WebService.CancelaNFSe), "X209 Retorno do Cancelamento não encontrado.\n");
  EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "");
  EXPECT_NE(comp.WebService.CancelaNFSe.ArquivoEnvio.find(
                "</IdentificacaoNfse><ChaveAcesso></ChaveAcesso><CodigoCancelamento>"),
            std::string::npos);
  // A confirmation of another NFS-e, or one giving its time twice, cancels nothing.
  const auto confirmacao = [](const std::string& numero, const std::string& hora) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><CancelarNfseResposta "
           "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento>"
           "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>" + numero + "</Numero></IdentificacaoNfse>"
           "<CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>" + hora +
           "</ConfirmacaoCancelamento></NfseCancelamento></tcRetCancelamento></CancelarNfseResposta></s:Body></s:Envelope>";
  };
  const std::string hora = "<DataHora>2024-03-20T08:00:00</DataHora>";
  const struct {
    std::string resposta;
    const char* erro;  // the start of the errors; "" when cancelled
  } cancelamentos[] = {
      {confirmacao("0002", hora), ""},
      {confirmacao("3", hora), "X204 Confirmação do Cancelamento não encontrada."},
      {confirmacao("2", hora + "<DataHora>2024-03-21T08:00:00</DataHora>"), "X201 "},
  };
  for (const auto& k : cancelamentos) {
    SCOPED_TRACE(k.resposta);
    a->servico->proximaResposta(k.resposta);
    comp.CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& c = comp.WebService.CancelaNFSe;
    EXPECT_EQ(errosG2(c).rfind(k.erro, 0), 0u) << errosG2(c);
    EXPECT_EQ(c.RetCancelamento.Sucesso, *k.erro ? "" : "Sim");
  }

  // Codes.
  bool ok = false;
  EXPECT_EQ(comp.Provider()->StrToTipoDeducao(ok, "m"), TTipoDeducao::tdMateriais);
  EXPECT_TRUE(ok);
  EXPECT_EQ(comp.Provider()->StrToTipoDeducao(ok, "X"), TTipoDeducao::tdMateriais);
  EXPECT_FALSE(ok);
  EXPECT_EQ(comp.Provider()->RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retSimplesNacional), "7");
  EXPECT_EQ(comp.Provider()->RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retLucroReal), "");

  // Eleven items: all written, one alert; items and deductions through XML and INI.
  TNFSe n;
  preencherRpsG2(n, 1601, f);
  for (int k = 0; k < 11; ++k) {
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.ItemListaServico = "0107";
    it.Descricao = "Item " + std::to_string(k);
    it.Quantidade = 1;
    it.ValorUnitario = 3;
    it.ValorTotal = 3;
    it.DadosDeducao.TipoDeducao = TTipoDeducao::tdSubEmpreitada;
    it.DadosDeducao.CpfCnpj = "11444777000161";
    it.DadosDeducao.ValorADeduzir = 1.5;
  }
  std::string xml, alertas;
  ASSERT_TRUE(comp.Provider()->GerarXml(n, xml, alertas));
  EXPECT_NE(alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 10"), std::string::npos) << alertas;
  TNFSe lida;
  TtpXML tipo{};
  std::string tratado;
  ASSERT_TRUE(comp.Provider()->LerXML(xml, lida, tipo, tratado));
  ASSERT_EQ(lida.Servico.ItemServico.Count(), 11u);
  EXPECT_EQ(lida.Servico.ItemServico[10].DadosDeducao.TipoDeducao, TTipoDeducao::tdSubEmpreitada);
  EXPECT_EQ(lida.Servico.ItemServico[10].DadosDeducao.CpfCnpj, "11444777000161");
  EXPECT_DOUBLE_EQ(lida.Servico.ItemServico[10].DadosDeducao.ValorADeduzir, 1.5);
  // A second item list or deduction is never dropped for the first: the RPS is refused.
  for (const auto& [de, para] : {std::pair<std::string, std::string>{"</ListaItensServico>",
                                                                     "</ListaItensServico><ListaItensServico/>"},
                                 {"</DadosDeducao>", "</DadosDeducao><DadosDeducao/>"}}) {
    const std::size_t p = xml.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    TNFSe dobrada;
    EXPECT_ANY_THROW(comp.Provider()->LerXML(std::string(xml).replace(p, de.size(), para), dobrada, tipo, tratado)) << de;
  }
  const std::string ini = comp.Provider()->GerarIni(n);
  TNFSe deIni;
  ASSERT_TRUE(comp.Provider()->LerIni(ini, deIni));
  ASSERT_EQ(deIni.Servico.ItemServico.Count(), 11u);
  EXPECT_EQ(deIni.Servico.ItemServico[3].DadosDeducao.TipoDeducao, TTipoDeducao::tdSubEmpreitada);
  EXPECT_DOUBLE_EQ(deIni.Servico.ItemServico[3].DadosDeducao.ValorADeduzir, 1.5);
  // An item without deduction writes no deduction section, so it reads back without one
  // (an empty type would read back as materials).
  TNFSe semDeducao;
  preencherRpsG2(semDeducao, 1602, f);
  TItemServicoCollectionItem& sd = semDeducao.Servico.ItemServico.New();
  sd.Descricao = "Sem dedução";
  sd.Quantidade = 1;
  sd.ValorUnitario = sd.ValorTotal = 3;
  const std::string ini2 = comp.Provider()->GerarIni(semDeducao);
  EXPECT_EQ(ini2.find("[DadosDeducao001]"), std::string::npos) << ini2;
  TNFSe lidaIni;
  ASSERT_TRUE(comp.Provider()->LerIni(ini2, lidaIni));
  ASSERT_EQ(lidaIni.Servico.ItemServico.Count(), 1u);
  EXPECT_EQ(lidaIni.Servico.ItemServico[0].DadosDeducao.TipoDeducao, TTipoDeducao::tdNenhum);
  // The items end at the first section without a description: one that names none is no
  // item, and what follows it is not read.
  const std::string semDescricao = orvane::core::replaceAll(ini2, "Descricao=Sem dedução", "") + "[Itens002]\nDescricao=Outro\n";
  TNFSe lidaSem;
  ASSERT_TRUE(comp.Provider()->LerIni(semDescricao, lidaSem));
  EXPECT_EQ(lidaSem.Servico.ItemServico.Count(), 0u) << semDescricao;
}

// EloTech's items and values read back; a code of them the layout does not know refuses
// the NFS-e naming its element, never read as the table's first value.
TEST(NfseGrupo2EloTech, TheReaderRefusesAnItemOrValueCodeItDoesNotKnow) {
  auto a = ambienteG2(familiaG2("EloTech"), "grupo2-elotech-codigos");
  auto nfse = [](const std::string& tributavel, const std::string& deducao, const std::string& cst) {
    return "<CompNfse xmlns=\"http://shad.elotech.com.br/schemas/iss/nfse_v2_03.xsd\"><Nfse versao=\"2.03\"><InfNfse>"
           "<Numero>7</Numero><CodigoVerificacao>X</CodigoVerificacao><DeclaracaoPrestacaoServico>"
           "<InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>25.00</ValorServicos><CSTPisCofins>" +
           cst + "</CSTPisCofins></Valores><IssRetido>2</IssRetido><Discriminacao>Suporte</Discriminacao>"
           "<CodigoMunicipio>4115200</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS><ListaItensServico>"
           "<ItemServico><ItemListaServico>0107</ItemListaServico><Tributavel>" + tributavel +
           "</Tributavel><Quantidade>2.50000</Quantidade><ValorUnitario>10.00000</ValorUnitario><ValorDesconto>0.00"
           "</ValorDesconto><ValorLiquido>25.00</ValorLiquido><DadosDeducao><TipoDeducao>" + deducao +
           "</TipoDeducao><Cpf>52998224725</Cpf><ValorTotalNotaFiscal>5.00</ValorTotalNotaFiscal></DadosDeducao>"
           "</ItemServico></ListaItensServico></Servico></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
           "</InfNfse></Nfse></CompNfse>";
  };
  struct Caso {
    std::string tributavel, deducao, cst;
    const char* lugar;  // null: read
  };
  const Caso casos[] = {{"1", "M", "01", nullptr},
                        {"7", "M", "01", "Tributavel"},
                        {"1", "Z", "01", "TipoDeducao"},
                        {"1", "M", "9X", "CSTPisCofins"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.tributavel + k.deducao + k.cst);
    TNotaFiscal n(*a->comp);
    std::string erro;
    try {
      n.LerXML(nfse(k.tributavel, k.deducao, k.cst));
    } catch (const std::exception& e) {
      erro = e.what();
    }
    if (!k.lugar) {
      EXPECT_EQ(erro, "");
      ASSERT_EQ(n.NFSe().Servico.ItemServico.Count(), 1u);
      EXPECT_EQ(n.NFSe().Servico.ItemServico[0].DadosDeducao.TipoDeducao, TTipoDeducao::tdMateriais);
      EXPECT_DOUBLE_EQ(n.NFSe().Servico.ItemServico[0].ValorTotal, 25);
    } else {
      EXPECT_NE(erro.find(k.lugar), std::string::npos) << erro;
    }
  }
  // The item list holds at most a note's items: one past them refuses the NFS-e, naming
  // the group and its parent.
  const std::string um = nfse("1", "M", "01");
  const std::size_t ini = um.find("<ItemServico>"), fim = um.find("</ListaItensServico>");
  auto itens = [&](int vezes) {
    std::string t = um.substr(0, ini);
    for (int k = 0; k < vezes; ++k) t += um.substr(ini, fim - ini);
    TNotaFiscal n(*a->comp);
    try {
      n.LerXML(t + um.substr(fim));
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::to_string(n.NFSe().Servico.ItemServico.Count());
  };
  EXPECT_EQ(itens(990), "990");
  EXPECT_EQ(itens(991), "O grupo ItemServico de ListaItensServico se repete 991 vezes; o leiaute admite até 990.");
}

// Giss's country and tax codes read back; one the national tables do not hold refuses the
// NFS-e naming its element: an unknown retention code never reads as "not retained".
TEST(NfseGrupo2Giss, TheReaderRefusesACountryOrTaxCodeItDoesNotKnow) {
  auto a = ambienteG2(familiaG2("Giss"), "grupo2-giss-codigos");
  auto nfse = [](const std::string& de, const std::string& para) {
    const std::string t =
        "<CompNfse xmlns=\"http://www.giss.com.br/tipos-v2_04.xsd\"><Nfse versao=\"2.04\"><InfNfse><Numero>7</Numero>"
        "<CodigoVerificacao>X</CodigoVerificacao><ValoresNfse><ValorIss>5.00</ValorIss></ValoresNfse>"
        "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>100.00"
        "</ValorServicos><trib><tribMun><tribISSQN>1</tribISSQN><cPaisResult>BR</cPaisResult><tpRetISSQN>2"
        "</tpRetISSQN></tribMun><tribFed><piscofins><CST>01</CST></piscofins></tribFed><totTrib><indTotTrib>0"
        "</indTotTrib></totTrib></trib></Valores><IssRetido>2</IssRetido><ItemListaServico>01.07</ItemListaServico>"
        "<Discriminacao>Suporte</Discriminacao><CodigoMunicipio>3552205</CodigoMunicipio><CodigoPais>0076</CodigoPais>"
        "<ExigibilidadeISS>1</ExigibilidadeISS></Servico></InfDeclaracaoPrestacaoServico>"
        "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
    return de.empty() ? t : orvane::core::replaceAll(t, de, para);
  };
  const std::pair<const char*, const char*> danos[] = {
      {"<tpRetISSQN>2", "<tpRetISSQN>9"},  {"<tribISSQN>1", "<tribISSQN>9"}, {"<CST>01", "<CST>9X"},
      {"<indTotTrib>0", "<indTotTrib>7"},  {"<CodigoPais>0076", "<CodigoPais>9999"},
      {"<cPaisResult>BR", "<cPaisResult>ZZ"},
      // A tax group given twice: the second is never dropped for the first.
      {"<tribMun>", "<tribMun><tribISSQN>4</tribISSQN></tribMun><tribMun>"},
      {"<piscofins>", "<piscofins><CST>02</CST></piscofins><piscofins>"}};
  {
    TNotaFiscal n(*a->comp);
    ASSERT_NO_THROW(n.LerXML(nfse("", "")));
    EXPECT_EQ(n.NFSe().Servico.CodigoPais, 1058);
  }
  for (const auto& [de, para] : danos) {
    SCOPED_TRACE(para);
    const std::string lugar = std::string(de).substr(1, std::string(de).find('>') - 1);
    TNotaFiscal n(*a->comp);
    std::string erro;
    try {
      n.LerXML(nfse(de, para));
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find(lugar), std::string::npos) << erro;
  }
}

TEST(NfseGrupo2Giss, NamespacesPrefixesCountriesAndTaxGroups) {
  const Grupo2& f = familiaG2("Giss");
  auto a = ambienteG2(f, "grupo2-giss");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 1701, f);
  n.Servico.CodigoPais = 1058;
  n.Servico.comExt.vServMoeda = 150.5;
  n.Servico.comExt.tpMoeda = 220;
  n.Servico.comExt.nDI = "DI123";
  n.Servico.Valores.tribFed.CST = TCST::cst01;
  TDadosTomador& t = n.Tomador;
  t.Endereco.CodigoPais = 2496;  // abroad
  t.Endereco.CodigoMunicipio = "9999999";
  t.Endereco.CEP = "10001";
  t.Endereco.xMunicipio = "New York";
  t.Endereco.UF = "NY";
  n.IBSCBS.cIndOp = "100301";
  n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
  n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  n.infNFSe.IBSCBS.cLocalidadeIncid = 3552205;
  n.infNFSe.IBSCBS.pRedutor = 2.5;
  comp.Emitir("41", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string m = a->servico->mensagens().at(0);
  const std::string T = "xmlns=\"http://www.giss.com.br/tipos-v2_04.xsd\"";
  EXPECT_EQ(m.rfind("<EnviarLoteRpsEnvio xmlns=\"http://www.giss.com.br/enviar-lote-rps-envio-v2_04.xsd\"><LoteRps", 0), 0u)
      << m.substr(0, 300);
  for (const std::string& x : {"<NumeroLote " + T + ">41</NumeroLote><Prestador " + T + "><CpfCnpj>",
                               "<QuantidadeRps " + T + ">1</QuantidadeRps><ListaRps " + T + "><Rps>",
                               std::string("<CodigoPais>0076</CodigoPais>"), std::string("<TomadorServico>"),
                               std::string("<cEndPost>10001</cEndPost><xCidade>New York</xCidade><xEstProvReg>NY"),
                               std::string("<comExt><mdPrestacao>"), std::string("<nDI>DI123</nDI>"),
                               std::string("<trib><tribFed><piscofins><CST>01</CST></piscofins></tribFed><totTrib>"
                                           "<pTotTribSN>0.00</pTotTribSN></totTrib></trib><IBSCBS>"),
                               // The national group closes the values, its values with the NFS-e's
                               // locality and reducer, no recipient, property, deferral or regular taxation.
                               std::string("<cIndOp>100301</cIndOp>"),
                               std::string("<valores><trib><gIBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib>"
                                           "</gIBSCBS></trib><cLocalidadeIncid>3552205</cLocalidadeIncid><pRedutor>2.50"
                                           "</pRedutor></valores></IBSCBS></Valores>")})
    EXPECT_NE(m.find(x), std::string::npos) << x << "\n" << m.substr(0, 1500);
  EXPECT_EQ(m.find("ns3:"), std::string::npos);
  // Read back from the NFS-e the service built: the countries in the stored codes.
  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  ASSERT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "") << juntarG2(a->servico->recusas());
  const TNFSe& lida = comp.NotasFiscais[0].NFSe();
  EXPECT_EQ(lida.Servico.CodigoPais, 1058);
  EXPECT_EQ(lida.Tomador.Endereco.CodigoPais, 2496);
  EXPECT_EQ(lida.Tomador.Endereco.CEP, "10001");
  EXPECT_DOUBLE_EQ(lida.Servico.comExt.vServMoeda, 150.5);
  EXPECT_EQ(lida.Servico.comExt.nDI, "DI123");
  EXPECT_EQ(lida.Servico.Valores.tribFed.CST, TCST::cst01);
  EXPECT_EQ(lida.IBSCBS.cIndOp, "100301");
  EXPECT_EQ(lida.IBSCBS.valores.trib.gIBSCBS.CST, TCSTIBSCBS::cst000);
  EXPECT_EQ(lida.IBSCBS.valores.trib.gIBSCBS.cClassTrib, "000001");

  // The queries under ns3 and ns4, taken for that call only: the next emission has none.
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaNFSe), "") << juntarG2(a->servico->recusas());
  const std::string q = comp.WebService.ConsultaNFSe.ArquivoEnvio;
  EXPECT_EQ(q.rfind("<ns3:ConsultarNfseFaixaEnvio xmlns:ns3=\"http://www.giss.com.br/consultar-nfse-faixa-envio-v2_04.xsd\" "
                    "xmlns:ns4=\"http://www.giss.com.br/tipos-v2_04.xsd\"><ns3:Prestador><ns4:CpfCnpj>",
                    0),
            0u)
      << q;
  EXPECT_EQ(q.find("<ns4:Faixa"), std::string::npos);
  // Signed whole (the service checked it with xmlsec1): the Signature last in the root.
  EXPECT_NE(q.find("<Reference URI=\"\">"), std::string::npos) << q;
  EXPECT_EQ(q.substr(q.size() - 42), "</Signature></ns3:ConsultarNfseFaixaEnvio>") << q;
  // Unsigned, the service refuses the query.
  comp.Provider()->ConfigAssinar().ConsultarNFSePorFaixa = false;
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_NE(errosG2(comp.WebService.ConsultaNFSe), "");
  EXPECT_NE(juntarG2(a->servico->recusas()).find("ConsultarNfsePorFaixa sem assinatura"), std::string::npos)
      << juntarG2(a->servico->recusas());
  comp.Provider()->ConfigAssinar().ConsultarNFSePorFaixa = true;
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 1702, f);
  comp.Emitir("42", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(comp.WebService.Emite.ArquivoEnvio.find("ns3:"), std::string::npos);
  EXPECT_EQ(comp.WebService.Emite.ArquivoEnvio.find("ns4:"), std::string::npos);
  // The unit send: GerarNfseEnvio in its namespace, a bare Rps holding the signature and
  // the declaration in the types namespace.
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 1704, f);
  comp.Emitir("44", TmodoEnvio::meUnitario, false);
  {
    const std::string u = comp.WebService.Emite.ArquivoEnvio;
    EXPECT_EQ(u.rfind("<GerarNfseEnvio xmlns=\"http://www.giss.com.br/gerar-nfse-envio-v2_04.xsd\"><Rps>"
                      "<InfDeclaracaoPrestacaoServico " + T, 0),
              0u)
        << u.substr(0, 300);
    EXPECT_NE(u.find("</Signature></Rps></GerarNfseEnvio>"), std::string::npos) << u.substr(u.size() - 200);
    EXPECT_EQ(u.find("ns3:"), std::string::npos);
    EXPECT_EQ(u.find("ns4:"), std::string::npos);
  }

  // The cancellation carries the component's municipality, whatever the request names.
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  inf.CodMunicipio = 1234567;
  comp.CancelarNFSe(inf);
  EXPECT_EQ(errosG2(comp.WebService.CancelaNFSe), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(comp.WebService.CancelaNFSe.ArquivoEnvio.find("<ns3:Pedido><ns4:InfPedidoCancelamento"), std::string::npos);
  EXPECT_NE(comp.WebService.CancelaNFSe.ArquivoEnvio.find("<ns4:CodigoMunicipio>" + std::to_string(f.cidade) +
                                                          "</ns4:CodigoMunicipio>"),
            std::string::npos);

  // The foreign trade and the federal taxes through the INI interchange.
  TNFSe x;
  preencherRpsG2(x, 1703, f);
  x.Servico.comExt.vServMoeda = 80;
  x.Servico.comExt.nRE = "RE9";
  x.Servico.Valores.tribFed.CST = TCST::cst06;
  x.Servico.Valores.totTrib.pTotTribFed = 4.5;
  TNFSe y;
  ASSERT_TRUE(comp.Provider()->LerIni(comp.Provider()->GerarIni(x), y));
  EXPECT_DOUBLE_EQ(y.Servico.comExt.vServMoeda, 80);
  EXPECT_EQ(y.Servico.comExt.nRE, "RE9");
  EXPECT_EQ(y.Servico.Valores.tribFed.CST, TCST::cst06);
  EXPECT_DOUBLE_EQ(y.Servico.Valores.totTrib.pTotTribFed, 4.5);
  // CST 06 with no values still writes both rates.
  std::string xml, alertas;
  ASSERT_TRUE(comp.Provider()->GerarXml(x, xml, alertas));
  EXPECT_NE(xml.find("<piscofins><CST>06</CST><pAliqPis>0.00</pAliqPis><pAliqCofins>0.00</pAliqCofins>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<pTotTrib><pTotTribFed>4.50</pTotTribFed>"), std::string::npos);
  // An IBS/CBS situation alone still opens the tax group, with an empty tribFed; neither
  // situation, no group even with the percentages set.
  x.Servico.Valores.tribFed.CST = TCST::cstVazio;
  x.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
  ASSERT_TRUE(comp.Provider()->GerarXml(x, xml, alertas));
  EXPECT_NE(xml.find("<trib><tribFed/><totTrib>"), std::string::npos) << xml;
  x.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cstNenhum;
  ASSERT_TRUE(comp.Provider()->GerarXml(x, xml, alertas));
  EXPECT_EQ(xml.find("<trib>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<IBSCBS>"), std::string::npos) << xml;
}

TEST(NfseGrupo2Prodata, EscapedHeaderActionTaxesAlwaysAndRangeAnswer) {
  const Grupo2& f = familiaG2("Prodata");
  auto a = ambienteG2(f, "grupo2-prodata");
  TZAZiNFSeX& comp = *a->comp;
  EXPECT_EQ(comp.Provider()->ConfigGeral().ModoEnvio, TmodoEnvio::meLoteAssincrono);
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 1801);
  n.Servico.Valores.ValorIss = 12.5;
  n.Servico.Valores.Aliquota = 0;
  comp.Emitir("6", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "http://services.nfse/RecepcionarLoteRps");
  EXPECT_NE(p.body.find("xmlns:ser=\"http://services.nfse\""), std::string::npos) << p.body.substr(0, 300);
  EXPECT_NE(p.body.find("<ser:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.01\" "
                        "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;versaoDados&gt;2.01&lt;/versaoDados&gt;"),
            std::string::npos)
      << p.body.substr(0, 500);
  const std::string m = a->servico->mensagens().at(0);
  // The withholdings and the rate also when zero; the ISS value never; the item without its zero.
  for (const char* x : {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                        "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<Aliquota>0", "<ItemListaServico>1.07<"})
    EXPECT_NE(m.find(x), std::string::npos) << x;
  EXPECT_EQ(m.find("<ValorIss>"), std::string::npos);

  // The range query answers under the family's own element.
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaNFSe), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(a->servico->pedidos().back().header("SOAPAction").value_or(""), "http://services.nfse/ConsultarNfsePorFaixa");
  EXPECT_EQ(juntarG2(a->servico->recusas()), "");
}

TEST(NfseGrupo2EReceita, EnvironmentNamespaceAndActionRangeQueryAndItem) {
  const Grupo2& f = familiaG2("eReceita");
  for (const bool producao : {false, true}) {
    SCOPED_TRACE(producao ? "producao" : "homologacao");
    auto a = ambienteG2(f, std::string("grupo2-ereceita-") + (producao ? "pro" : "hom"));
    TZAZiNFSeX& comp = *a->comp;
    if (producao) comp.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
    TNFSe& n = comp.NotasFiscais.New().NFSe();
    preencherRpsG2(n, 1901, f);
    n.Servico.Valores.Aliquota = 0;
    comp.Emitir("7", TmodoEnvio::meLoteSincrono, false);
    const auto pedidos = a->servico->pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string& corpo = pedidos[0].body;
    const std::string ns = producao ? "http://nfse.ereceita.net.br/soap/NfseWebService" : kNsEReceitaHom;
    const std::string acao = producao ? "https://ws.ereceita.net.br/" : kAcaoEReceitaHom;
    EXPECT_NE(corpo.find("xmlns:nfs=\"" + ns + "\""), std::string::npos) << corpo.substr(0, 300);
    EXPECT_EQ(pedidos[0].header("SOAPAction").value_or(""), acao + "RecepcionarLoteRpsSincrono");
    // The header in the layout's namespace, both versions 2.02.
    EXPECT_NE(corpo.find("<nfs:RecepcionarLoteRpsSincronoRequest><nfs:nfseCabecMsg>&lt;cabecalho versao=\"2.02\" "
                         "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"
                         "&lt;versaoDados&gt;2.02&lt;/versaoDados&gt;&lt;/cabecalho&gt;</nfs:nfseCabecMsg><nfs:nfseDadosMsg>"),
              std::string::npos)
        << corpo.substr(0, 500);
    if (producao) {
      // The service of the test publishes the homologation namespace: production is refused.
      EXPECT_NE(errosG2(comp.WebService.Emite), "");
      continue;
    }
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().at(0);
    EXPECT_NE(m.find("<ItemListaServico>1.05</ItemListaServico>"), std::string::npos) << m;
    EXPECT_NE(m.find("<Aliquota>0.00</Aliquota>"), std::string::npos) << m;

    comp.ConsultarNFSePorFaixa("1", "1");
    EXPECT_EQ(errosG2(comp.WebService.ConsultaNFSe), "") << juntarG2(a->servico->recusas());
    EXPECT_EQ(a->servico->pedidos().back().header("SOAPAction").value_or(""), acao + "ConsultarNfseFaixa");
    EXPECT_NE(a->servico->pedidos().back().body.find("<nfs:ConsultarNfseFaixaRequest>"), std::string::npos);
    // The queries of services provided and taken are not offered: nothing is sent.
    const std::size_t antes = a->servico->pedidos().size();
    comp.ConsultarNFSeServicoPrestadoPorNumero("1", 1);
    EXPECT_NE(errosG2(comp.WebService.ConsultaNFSe), "");
    EXPECT_EQ(a->servico->pedidos().size(), antes);
  }
}

TEST(NfseGrupo2Desenvolve, EscapedMessageAloneNoActionRateCnaeAndRefusedServices) {
  const Grupo2& f = familiaG2("Desenvolve");
  auto a = ambienteG2(f, "grupo2-desenvolve");
  TZAZiNFSeX& comp = *a->comp;
  // The CNAE code always goes: an RPS without one is refused, naming it, before anything
  // is sent.
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 2000);
  comp.Emitir("8", TmodoEnvio::meLoteSincrono, false);
  EXPECT_NE(errosG2(comp.WebService.Emite).find("X800"), std::string::npos) << errosG2(comp.WebService.Emite);
  EXPECT_NE(errosG2(comp.WebService.Emite).find("o RPS 2000 não tem o código CNAE do serviço"), std::string::npos);
  EXPECT_TRUE(a->servico->pedidos().empty());

  comp.NotasFiscais.Clear();
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 2001, f);
  n.Servico.Valores.Aliquota = 0;
  comp.Emitir("8", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "");
  EXPECT_NE(p.body.find("<tns:enviarLoteRpsSincronoEnvio><xml>&lt;EnviarLoteRpsSincronoEnvio"), std::string::npos)
      << p.body.substr(0, 400);
  for (const char* x : {"nfseCabecMsg", "<![CDATA["}) EXPECT_EQ(p.body.find(x), std::string::npos) << x;
  const std::string m = a->servico->mensagens().at(0);
  EXPECT_NE(m.find("<Aliquota>0.00</Aliquota>"), std::string::npos) << m;
  EXPECT_NE(m.find("<CodigoCnae>6201501</CodigoCnae>"), std::string::npos) << m;

  // The RPS query is signed whole.
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "2001";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  ASSERT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(q.NumeroNota, "1");
  EXPECT_NE(a->servico->mensagens().back().find("<Signature"), std::string::npos);

  // The range query and the substitution are refused, nothing sent.
  const std::size_t antes = a->servico->pedidos().size();
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_NE(errosG2(comp.WebService.ConsultaNFSe), "");
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 2002, f);
  comp.SubstituirNFSe("1", "", "1", kMotivo, "12", "CV1X", "");
  EXPECT_NE(errosG2(comp.WebService.SubstituiNFSe), "");
  EXPECT_EQ(a->servico->pedidos().size(), antes);
}

// ISSCamacari and Futurize: an answer whose document comes in a CDATA section of
// "outputXML", with its declaration, reaches the reader as plain XML, as an escaped one does.
TEST(NfseGrupo2ISSCamacari, AnswerInCdataOrEscapedIsRead) {
  static tk::TabelaAbrasf2 (*base)() = nullptr;
  for (const char* familia : {"ISSCamacari", "Futurize"})
    for (const bool cdata : {false, true}) {
      SCOPED_TRACE(std::string(familia) + (cdata ? " CDATA" : " escapada"));
      Grupo2 f = familiaG2(familia);
      base = f.tabela;
      if (cdata)
        f.tabela = [] {
          tk::TabelaAbrasf2 t = base();
          t.respostaCdata = true;
          return t;
        };
      auto a = ambienteG2(f, std::string("grupo2-cdata-") + familia + (cdata ? "-cdata" : "-escapada"));
      TZAZiNFSeX& comp = *a->comp;
      preencherRpsG2(comp.NotasFiscais.New().NFSe(), 2301, f);
      comp.Emitir("23", TmodoEnvio::meLoteSincrono, false);
      EXPECT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
      EXPECT_TRUE(comp.WebService.Emite.Sucesso);
      EXPECT_FALSE(comp.NotasFiscais[0].NFSe().Numero.empty());
    }
}

TEST(NfseGrupo2ISSLegal, AuthorizationOnEveryCallWhateverTheSwitchAndEscapedPair) {
  const Grupo2& f = familiaG2("ISSLegal");
  auto a = ambienteG2(f, "grupo2-isslegal");
  TZAZiNFSeX& comp = *a->comp;
  EXPECT_TRUE(comp.Provider()->ConfigGeral().Autenticacao.RequerChaveAutorizacao);
  comp.Provider()->ConfigGeral().UseAuthorizationHeader = false;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 2101);
  comp.Emitir("10", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaNFSe), "") << juntarG2(a->servico->recusas());
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = kMotivo;
  comp.CancelarNFSe(inf);
  EXPECT_EQ(errosG2(comp.WebService.CancelaNFSe), "") << juntarG2(a->servico->recusas());
  const auto pedidos = a->servico->pedidos();
  ASSERT_EQ(pedidos.size(), 3u);
  for (const auto& p : pedidos) EXPECT_EQ(p.header("Authorization").value_or(""), "chave-autoriz-456");
  EXPECT_EQ(pedidos[1].header("SOAPAction").value_or(""), "http://nfse.abrasf.org.br/ConsultarNfsePorFaixa");
  const std::string& corpo = pedidos[0].body;
  EXPECT_NE(corpo.find("<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.03\" "
                       "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;versaoDados&gt;2.03&lt;/versaoDados&gt;"),
            std::string::npos)
      << corpo.substr(0, 500);
  EXPECT_EQ(corpo.find("<![CDATA["), std::string::npos);
  const std::string m = a->servico->mensagens().at(0);
  const std::size_t lote = m.find("<LoteRps");
  ASSERT_NE(lote, std::string::npos);
  EXPECT_NE(m.substr(lote, m.find('>', lote) - lote).find(" versao=\"2.03\""), std::string::npos) << m.substr(lote, 80);

  // Another key is refused by the service: the header carries the stored key, nothing else.
  comp.Configuracoes.Geral.Emitente.WSChaveAutoriz = "outra-chave";
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 2102);
  comp.Emitir("11", TmodoEnvio::meLoteSincrono, false);
  EXPECT_NE(errosG2(comp.WebService.Emite), "");
  EXPECT_EQ(a->servico->pedidos().back().header("Authorization").value_or(""), "outra-chave");
}

TEST(NfseGrupo2GestaoISS, ItemDigitsSecondPlacesSimplesRateAndIbsCbsGroup) {
  const Grupo2& f = familiaG2("GestaoISS");
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> ajustar;
    std::vector<std::string> contem, naoContem;
  };
  const Caso casos[] = {
      {"item e Simples",
       [](TNFSe& n) {
         n.Servico.ItemListaServico = "1.07";
         n.OptanteSimplesNacional = TnfseSimNao::snSim;
       },
       {"<ItemListaServico>0107</ItemListaServico>", "<Aliquota>0"},
       {"<IBSCBS>"}},
      {"item de seis e fora do Simples",
       [](TNFSe& n) { n.Servico.ItemListaServico = "01.07.00"; },
       {"<ItemListaServico>010700</ItemListaServico>"},
       {"<Aliquota>", "<IBSCBS>"}},
      {"IBS/CBS só com o CST",
       [](TNFSe& n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000; },
       {"<IBSCBS>", "<CST>000</CST>"},
       {}},
  };
  int numero = 2200;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto a = ambienteG2(f, std::string("grupo2-gestaoiss-") + std::to_string(numero));
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, ++numero);
    n.Servico.Valores.Aliquota = 0;
    n.Servico.CodigoNBS = "115011000";
    c.ajustar(n);
    a->comp->Emitir("12", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().at(0);
    for (const std::string& x : c.contem) EXPECT_NE(m.find(x), std::string::npos) << x << "\n" << m;
    for (const std::string& x : c.naoContem) EXPECT_EQ(m.find(x), std::string::npos) << x;
    // Discriminacao and CodigoMunicipio after the NBS code, once each.
    const std::size_t nbs = m.find("<CodigoNbs>"), d = m.find("<Discriminacao>"), cm = m.find("<CodigoMunicipio>");
    EXPECT_LT(nbs, d);
    EXPECT_LT(d, cm);
    EXPECT_EQ(m.find("<Discriminacao>", d + 1), std::string::npos);
    // The IBS/CBS group, when written, is the declaration's last child, and the NFS-e
    // stored, read again, keeps it.
    if (m.find("<IBSCBS>") != std::string::npos) {
      EXPECT_NE(m.find("</IBSCBS></InfDeclaracaoPrestacaoServico>"), std::string::npos);
      const std::string arquivo = a->comp->NotasFiscais[0].NomeArq;
      TZAZiNFSeX& comp = *a->comp;
      comp.NotasFiscais.Clear();
      ASSERT_TRUE(comp.NotasFiscais.LoadFromFile(arquivo)) << arquivo;
      EXPECT_EQ(comp.NotasFiscais[0].NFSe().IBSCBS.valores.trib.gIBSCBS.CST, TCSTIBSCBS::cst000);
    }
    const auto p = a->servico->pedidos().at(0);
    EXPECT_EQ(p.header("SOAPAction").value_or(""), "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono");
    EXPECT_NE(p.body.find("<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.02\""),
              std::string::npos);
  }
}

TEST(NfseGrupo2Sudoeste, RpsIdRateFractionMarkerErrorShapesAndTheReformGroup) {
  const Grupo2& f = familiaG2("Sudoeste 2.02");
  // The rate as a fraction, or as given with "NaoDividir100".
  struct CasoAliquota {
    double aliquota;
    const char* params;
    const char* escrita;
  };
  const CasoAliquota aliquotas[] = {
      {5, "", "<Aliquota>0.05</Aliquota>"},
      {5, "NaoDividir100:", "<Aliquota>5.00</Aliquota>"},
      {0.05, "", "<Aliquota>0.05</Aliquota>"},
      {0.05, "NaoDividir100:", "<Aliquota>5.00</Aliquota>"},
  };
  for (const CasoAliquota& c : aliquotas) {
    SCOPED_TRACE(std::to_string(c.aliquota) + " " + c.params);
    auto a = ambienteG2(f, "grupo2-sudoeste-aliquota", nullptr, c.params);
    TNotaFiscal& nota = a->comp->NotasFiscais.New();
    preencherRpsG2(nota.NFSe(), 12);
    nota.NFSe().IdentificacaoRps.Numero = "00012";
    nota.NFSe().Servico.Valores.Aliquota = c.aliquota;
    const std::string xml = nota.GerarXML();
    EXPECT_NE(xml.find(c.escrita), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Rps Id=\"Rps_00012A\">"), std::string::npos) << xml;
  }

  auto a = ambienteG2(f, "grupo2-sudoeste");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 2301);
  comp.Emitir("13", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "");
  EXPECT_NE(p.body.find("<def:RecepcionarLoteRpsSincrono><Nfsecabecmsg>&lt;cabecalho versao=\"2.02\" "
                        "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"),
            std::string::npos)
      << p.body.substr(0, 400);

  // The marker around the answer goes; the two shapes of error entries give two errors.
  const auto resposta = [](const std::string& doc) {
    std::string escapado;
    for (char c : doc) escapado += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : std::string(1, c);
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><RecepcionarLoteRpsSincronoResponse "
           "xmlns=\"http://sudoeste\"><RecepcionarLoteRpsSincronoReturn>@@RETORNO" +
           escapado + "@@RETORNO</RecepcionarLoteRpsSincronoReturn></RecepcionarLoteRpsSincronoResponse>"
           "</s:Body></s:Envelope>";
  };
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 2302);
  a->servico->proximaResposta(resposta(
      "<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno><Erro><ErroID>E1</ErroID><ErroMensagem>Primeiro</ErroMensagem>"
      "<ErroSolucao>Corrija</ErroSolucao></Erro><Erro><MensagemRetorno><Codigo>E2</Codigo><Mensagem>Segundo</Mensagem>"
      "</MensagemRetorno></Erro></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"));
  comp.Emitir("14", TmodoEnvio::meLoteSincrono, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "E1 Primeiro\nE2 Segundo\n");
  EXPECT_EQ(comp.WebService.Emite.Erros[0].Correcao, "Corrija");
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
  // A second list's error is read too: the first list empty is no success.
  a->servico->proximaResposta(resposta(
      "<EnviarLoteRpsSincronoResposta><ListaMensagemRetorno/><ListaMensagemRetorno><Erro><ErroID>E3</ErroID>"
      "<ErroMensagem>Terceiro</ErroMensagem></Erro></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>"));
  comp.Emitir("15", TmodoEnvio::meLoteSincrono, false);
  EXPECT_NE(errosG2(comp.WebService.Emite).find("E3 Terceiro"), std::string::npos) << errosG2(comp.WebService.Emite);
  EXPECT_FALSE(comp.WebService.Emite.Sucesso);

  // 3.02: the header carries the version sent; the reform codes close the service group.
  const Grupo2& g = familiaG2("Sudoeste 3.02");
  auto b = ambienteG2(g, "grupo2-sudoeste302");
  EXPECT_NE(b->comp->Provider()->ConfigMsgDados().DadosCabecalho.find("versao=\"3.02\""), std::string::npos);
  EXPECT_NE(b->comp->Provider()->ConfigMsgDados().DadosCabecalho.find("<versaoDados>3.02</versaoDados>"),
            std::string::npos);
  TNotaFiscal& n3 = b->comp->NotasFiscais.New();
  preencherRpsG2(n3.NFSe(), 2303);
  n3.NFSe().Servico.CodigoNBS = "115011000";
  n3.NFSe().IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
  n3.NFSe().IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  n3.NFSe().IBSCBS.cIndOp = "1";
  const std::string x3 = n3.GerarXML();
  EXPECT_NE(x3.find("<cNBS>115011000</cNBS><CST>000</CST><cClassTrib>000001</cClassTrib><cIndOp>1</cIndOp></Servico>"),
            std::string::npos)
      << x3;
  EXPECT_EQ(x3.find("<CodigoNbs>"), std::string::npos);
  // 2.02 writes none of them.
  TNotaFiscal& n2 = a->comp->NotasFiscais.New();
  preencherRpsG2(n2.NFSe(), 2304);
  n2.NFSe().IBSCBS = n3.NFSe().IBSCBS;
  const std::string x2 = n2.GerarXML();
  for (const char* x : {"<cClassTrib>", "<cIndOp>", "<CST>000"}) EXPECT_EQ(x2.find(x), std::string::npos) << x;
}

// The body, action, namespaces and writer options of NEAInformatica, Siam, Mitra,
// NotaInteligente, ISSCamacari, ISSPortoVelho, Link3 and ISSVitoria as their services take them.
TEST(NfseGrupo2NEASiamMitraNota, BodiesActionsNamespacesAndWriterOptions) {
  struct Caso {
    const char* familia;
    TmodoEnvio modo;
    const char* acao;  // the SOAP action of the send
    std::vector<std::string> corpo, corpoSem;  // in the HTTP body
    std::vector<std::string> mensagem, mensagemSem;  // in the message the service took out
    const char* item = nullptr;  // the service-list item, where not the common one
  };
  const Caso casos[] = {
      // The whole batch as CDATA in the document's element, the six values also when zero,
      // "|" for the line break.
      {"NEAInformatica",
       TmodoEnvio::meLoteSincrono,
       "",
       {"<nfse:RecepcionarLoteRpsSincrono><EnviarLoteRpsSincronoEnvio><![CDATA[<EnviarLoteRpsSincronoEnvio",
        "xmlns:nfse=\"http://nfse.abrasf.org.br\""},
       {"nfseCabecMsg", "&lt;"},
       {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
        "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<ValorIss>0.00</ValorIss>", "linha 1|linha 2"},
       {}},
      {"Siam",
       TmodoEnvio::meLoteSincrono,
       "http://siam.com.br/INfse/EnviarLoteRpsSincronoEnvio",
       {"<tem:EnviarLoteRpsSincronoEnvio><tem:param>&lt;EnviarLoteRpsSincronoEnvio", "xmlns:tem=\"http://siam.com.br/\""},
       {"nfseCabecMsg", "cabecalho"},
       {"xmlns=\"http://siam.com.br/siam/nfse.xsd\""},
       {"http://www.abrasf.org.br/nfse.xsd"}},
      // The vendor's namespace on the envelope and the messages, no action, nothing signed.
      {"Mitra",
       TmodoEnvio::meLoteSincrono,
       "",
       {"xmlns:ns2=\"" + std::string(orvane::testnfse::kNsMitra) + "\"",
        "<ns2:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho"},
       {"CDATA"},
       {"xmlns=\"" + std::string(orvane::testnfse::kNsMitra) + "\""},
       {"Signature"}},
      // Homologation's element and action; the batch escaped alone in "Entrada", the Id on
      // "Rps", dates with their time, the settings' line break.
      {"Sistemas4R",
       TmodoEnvio::meLoteSincrono,
       "Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute",
       {"<hRecepcionarLoteRpsSincrono.Execute xmlns=\"Abrasf2\"><Entrada>&lt;EnviarLoteRpsSincronoEnvio"},
       {"nfseCabecMsg", "cabecalho", "CDATA"},
       {"<Rps Id=\"", "<DataEmissao>2024-03-15T10:30:00", "linha 1&amp;lt;br&amp;gt;linha 2"},
       {"<InfDeclaracaoPrestacaoServico Id"}},
      // The batch's request element with the layout's and XML Signature's namespaces holds
      // the batch's content as markup: no wrapper field, no header, an empty action.
      {"Isaneto",
       TmodoEnvio::meLoteAssincrono,
       "",
       {"<nfse:RecepcionarLoteRpsRequest xmlns=\"http://www.abrasf.org.br/nfse.xsd\" "
        "xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"><LoteRps",
        "xmlns:nfse1=\"http://www.abrasf.org.br/nfse.xsd\"", "xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\""},
       {"nfseCabecMsg", "nfseDadosMsg", "&lt;", "CDATA"},
       {"<LoteRps"},
       {}},
      // The batch as CDATA in "xml" of the "ws" element of the city's SoapAction; the item
      // as digits, the five withholdings, the ISS value and the rate also when zero.
      {"ISSe",
       TmodoEnvio::meLoteAssincrono,
       "http://nfse.isse.test/ws#EnviarLoteRps",
       {"<ws:EnviarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio", "xmlns:ws=\"http://nfse.isse.test/ws\""},
       {"nfseCabecMsg", "cabecalho"},
       {"<ItemListaServico>0107</ItemListaServico>", "<ValorPis>0.00</ValorPis>", "<ValorCsll>0.00</ValorCsll>",
        "<ValorIss>0.00</ValorIss>", "<Aliquota>"},
       {"<IBSCBS>", "DataPagamento"}},
      // 2.03: the bare element in Etherium's namespace, the envelope's default; the escaped
      // header in that namespace with the version 2.03.
      {"Etherium 2.03",
       TmodoEnvio::meLoteSincrono,
       "http://www.etherium.com.br/nfse/RecepcionarLoteRpsSincrono",
       {"xmlns=\"http://www.etherium.com.br/nfse/\"",
        "<RecepcionarLoteRpsSincrono><nfseCabecMsg>&lt;cabecalho versao=\"2.03\" "
        "xmlns=\"http://www.etherium.com.br/nfse/\"&gt;&lt;versaoDados&gt;2.03&lt;",
        "<nfseDadosMsg>&lt;EnviarLoteRpsSincronoEnvio"},
       {"CDATA"},
       {"<Aliquota>5.00</Aliquota>", "<ItemListaServico>01.07</ItemListaServico>"},
       {}},
      // 2.04: the city's NameSpace as "ws" and action base, the message alone in "xml";
      // "cNBS" ends the service, "IBSCBS" the declaration, the taker "TomadorServico".
      {"Etherium 2.04",
       TmodoEnvio::meLoteSincrono,
       "http://nfse.etherium.test/ws#RecepcionarLoteRpsSincrono",
       {"<ws:RecepcionarLoteRpsSincrono><xml>&lt;EnviarLoteRpsSincronoEnvio",
        "xmlns:ws=\"http://nfse.etherium.test/ws\""},
       {"nfseCabecMsg", "cabecalho", "CDATA"},
       {"<cNBS/></Servico>", "</IBSCBS></InfDeclaracaoPrestacaoServico>", "<TomadorServico>",
        "<DataEmissao>2024-03-15</DataEmissao>"},
       {"CodigoNbs", "CodigoPais"}},
      // The batch alone; the city's namespace, the operation's name as action.
      {"NotaInteligente",
       TmodoEnvio::meLoteAssincrono,
       "RecepcionarLoteRps",
       {"<RecepcionarLoteRps xmlns=\"" + std::string(orvane::testnfse::kNsNotaInteligente) +
        "\"><Body>&lt;EnviarLoteRpsEnvio"},
       {"nfseCabecMsg", "cabecalho"},
       {"<TomadorServico>", "Signature"},
       {"<Tomador>"}},
      // The item as the document holds it, with or without its dot; the header at 2.01.
      {"ISSCamacari",
       TmodoEnvio::meLoteSincrono,
       "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono",
       {"<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>", "&lt;versaoDados&gt;2.01&lt;/versaoDados&gt;"},
       {"CDATA"},
       {"<ItemListaServico>0107</ItemListaServico>", "versao=\"2.01\""},
       {},
       "0107"},
      {"ISSCamacari", TmodoEnvio::meLoteSincrono, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono", {}, {},
       {"<ItemListaServico>01.07</ItemListaServico>"}, {}},
      // The city's code of Microempresário Individual.
      {"ISSPortoVelho", TmodoEnvio::meLoteSincrono, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono",
       {"<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho"}, {"CDATA"},
       {"<RegimeEspecialTributacao>7</RegimeEspecialTributacao>"}, {}},
      // The escaped batch right inside the operation element; ISS value also when zero.
      {"Link3", TmodoEnvio::meLoteSincrono, "recepcionarLoteRpsSincrono",
       {"<tns:recepcionarLoteRpsSincrono>&lt;EnviarLoteRpsSincronoEnvio"}, {"nfseCabecMsg", "nfseDadosMsg"},
       {"<ValorIss>0.00</ValorIss>"}, {}},
      // The declaration's, the signature's and the batch's Ids in the family's forms.
      {"PRODAUB", TmodoEnvio::meLoteSincrono, "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono",
       {"&lt;versaoDados&gt;2.04&lt;/versaoDados&gt;"}, {"CDATA"},
       {"<InfDeclaracaoPrestacaoServico Id=\"ID_801A1\">", "Id=\"ID_ASSINATURA_801A1\"", "<TomadorServico>"},
       {"Dec_"}},
      {"ISSVitoria",
       TmodoEnvio::meLoteSincrono,
       "http://www.abrasf.org.br/nfse.xsd/RecepcionarLoteRpsSincrono",
       {"<RecepcionarLoteRpsSincrono xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><mensagemXML>&lt;EnviarLoteRpsSincronoEnvio"},
       {"nfseCabecMsg", "cabecalho"},
       {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
        "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<ValorIss>0.00</ValorIss>"},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.familia);
    auto a = ambienteG2(familiaG2(c.familia), std::string("grupo2-opcoes-") + c.familia);
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 801, familiaG2(c.familia));
    if (c.item) n.Servico.ItemListaServico = c.item;
    n.Servico.Valores.ValorIss = 0;
    // The line break as the settings write it.
    n.Servico.Discriminacao = "linha 1;linha 2";
    a->comp->Emitir("4", c.modo, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const orvane::nettest::ReceivedRequest p = a->servico->pedidos().at(0);
    EXPECT_EQ(p.header("SOAPAction").value_or(""), c.acao);
    for (const std::string& x : c.corpo) EXPECT_NE(p.body.find(x), std::string::npos) << x << "\n" << p.body;
    for (const std::string& x : c.corpoSem) EXPECT_EQ(p.body.find(x), std::string::npos) << x;
    const std::string m = a->servico->mensagens().at(0);
    for (const std::string& x : c.mensagem) EXPECT_NE(m.find(x), std::string::npos) << x << "\n" << m;
    for (const std::string& x : c.mensagemSem) EXPECT_EQ(m.find(x), std::string::npos) << x;
  }
}

// What Siam and NotaInteligente do not offer is refused before anything is sent.
TEST(NfseGrupo2NEASiamMitraNota, ServicesNotOfferedSendNothing) {
  for (const char* familia : {"Siam", "NotaInteligente"}) {
    SCOPED_TRACE(familia);
    auto a = ambienteG2(familiaG2(familia), std::string("grupo2-naooferecido-") + familia);
    TZAZiNFSeX& comp = *a->comp;
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.NumeroRps = "1";
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    EXPECT_NE(errosG2(q), "");
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 901);
    // Siam takes no asynchronous batch, NotaInteligente no synchronous one.
    comp.Emitir("6", std::string(familia) == "Siam" ? TmodoEnvio::meLoteAssincrono : TmodoEnvio::meLoteSincrono, false);
    EXPECT_NE(errosG2(comp.WebService.Emite), "");
    EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
    EXPECT_TRUE(a->servico->pedidos().empty());
  }
}

// ISSPortoVelho's regime codes: 6 and 7 the other way round from the layout's order, 5 unused.
TEST(NfseGrupo2ISSPortoVelho, RegimeCodesBothWays) {
  using R = TnfseRegimeEspecialTributacao;
  auto a = ambienteG2(familiaG2("ISSPortoVelho"), "grupo2-portovelho-regimes");
  const IZAZiNFSeXProvider& p = *a->comp->Provider();
  const std::pair<R, const char*> k[] = {{R::retNenhum, ""},
                                         {R::retMovimentoMensal, "1"},
                                         {R::retEstimativa, "2"},
                                         {R::retSociedadeProfissionais, "3"},
                                         {R::retCooperativa, "4"},
                                         {R::retMicroempresarioEmpresaPP, "6"},
                                         {R::retMicroempresarioIndividual, "7"},
                                         {R::retISSQNAutonomos, "8"},
                                         {R::retISSQNSociedade, "9"}};
  for (const auto& [regime, codigo] : k) {
    SCOPED_TRACE(codigo);
    EXPECT_EQ(p.RegimeEspecialTributacaoToStr(regime), codigo);
    bool ok = false;
    EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, codigo), regime);
    EXPECT_TRUE(ok);
  }
  EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(R::retMicroempresarioIndividual), "7 - Microempresário Individual (MEI)");
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(R::retSimplesNacional), "");
  for (const char* codigo : {"5", "10"}) {
    bool ok = true;
    EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, codigo), R::retNenhum) << codigo;
    EXPECT_FALSE(ok) << codigo;
  }
}

// An element a family always writes but whose code is empty for this RPS (ISSPortoVelho's
// regime of a company without one, Virtual's withholding party when nobody withholds) is
// left out: the layout wants at least one character there, and the city takes the RPS.
// Link3: the rate and the ISS value go also when both are zero.
TEST(NfseGrupo2Link3, RateAndIssValueWrittenAtZero) {
  const Grupo2& f = familiaG2("Link3");
  auto a = ambienteG2(f, "grupo2-link3-zero");
  TNFSe& n = a->comp->NotasFiscais.New().NFSe();
  preencherRpsG2(n, 851, f);
  n.Servico.Valores.Aliquota = 0;
  n.Servico.Valores.ValorIss = 0;
  a->comp->Emitir("8", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string m = a->servico->mensagens().at(0);
  const std::size_t aliq = m.find("<Aliquota>");
  ASSERT_NE(aliq, std::string::npos) << m;
  EXPECT_EQ(m.compare(aliq, 11, "<Aliquota>0"), 0) << m.substr(aliq, 40);
  EXPECT_NE(m.find("<ValorIss>0.00</ValorIss>"), std::string::npos) << m;
}

TEST(NfseGrupo2CodigosVazios, AnElementWithoutACodeIsLeftOutAndTheCityTakesTheRps) {
  struct Caso {
    const char* familia;
    const char* elemento;
    std::function<void(TNFSe&)> semCodigo;
  };
  const Caso casos[] = {
      {"ISSPortoVelho", "RegimeEspecialTributacao",
       [](TNFSe& n) { n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum; }},
      {"Virtual", "ResponsavelRetencao",
       [](TNFSe& n) { n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtNenhum; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.familia);
    auto a = ambienteG2(familiaG2(c.familia), std::string("grupo2-semcodigo-") + c.familia);
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 811, familiaG2(c.familia));
    c.semCodigo(n);
    a->comp->Emitir("31", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().at(0);
    EXPECT_EQ(m.find(std::string("<") + c.elemento), std::string::npos) << m;
  }
}

// ISSVitoria's "A31" is an alert, never an error; "a31" is an error as the layout says.
TEST(NfseGrupo2ISSVitoria, CodeA31IsAnAlert) {
  for (const char* codigo : {"A31", "a31"}) {
    SCOPED_TRACE(codigo);
    auto a = ambienteG2(familiaG2("ISSVitoria"), std::string("grupo2-vitoria-") + codigo);
    const std::string resposta = "<?xml version=\"1.0\"?><EnviarLoteRpsSincronoResposta xmlns=\"" + std::string(kNsAbrasf) +
                                 "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo +
                                 "</Codigo><Mensagem>Lote em análise</Mensagem><Correcao>Aguarde</Correcao>"
                                 "</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsSincronoResposta>";
    std::string escapado;
    for (char ch : resposta) escapado += ch == '<' ? std::string("&lt;") : ch == '>' ? std::string("&gt;") : std::string(1, ch);
    a->servico->proximaResposta(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<s:Body><RecepcionarLoteRpsSincronoResponse xmlns=\"" + std::string(kNsAbrasf) +
        "\"><RecepcionarLoteRpsSincronoResult>" + escapado +
        "</RecepcionarLoteRpsSincronoResult></RecepcionarLoteRpsSincronoResponse></s:Body></s:Envelope>");
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 1001);
    a->comp->Emitir("7", TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse& e = a->comp->WebService.Emite;
    const bool alerta = std::string(codigo) == "A31";
    ASSERT_EQ(e.Alertas.Count(), alerta ? 1u : 0u);
    if (alerta) {
      EXPECT_EQ(e.Alertas[0].Codigo, "A31");
      EXPECT_EQ(e.Alertas[0].Descricao, "Lote em análise");
      EXPECT_EQ(e.Alertas[0].Correcao, "Aguarde");
      // The answer holds no NFS-e, which is the frame's X202; the code never joins the errors.
      EXPECT_EQ(errosG2(e).find("A31"), std::string::npos) << errosG2(e);
    } else {
      EXPECT_NE(errosG2(e).find("a31 Lote em análise"), std::string::npos) << errosG2(e);
    }
  }
}

// An answer in a single-byte encoding (declared as such, or not declared at all) is read
// with its letters: the service's message reaches the caller as it was written.
TEST(NfseGrupo2Respostas, AnAnswerInASingleByteEncodingIsReadWithItsLetters) {
  struct Caso {
    const char* familia;
    const char* declaracao;
    const char* operacao;  // empty: the answer document is the body itself
    const char* campo;
  };
  const Caso casos[] = {
      {"Sintese", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "RecepcionarLoteRpsSincronoResponse", "outputXML"},
      {"ISSPortoVelho", "", "RecepcionarLoteRpsSincronoResponse", "outputXML"},
      {"ISSLegal", "\r\n<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "RecepcionarLoteRpsSincronoResponse",
       "outputXML"},
      {"GestaoISS", "", "RecepcionarLoteRpsSincronoResponse", "outputXML"},
      {"Prodata", "", "RecepcionarLoteRpsSincronoResponse", "outputXML"},
      {"Isaneto", "", "", ""},
  };
  // "Lote não aceito" with its "ã" as the one byte 0xE3.
  const std::string resposta = "<EnviarLoteRpsSincronoResposta xmlns=\"" + std::string(kNsAbrasf) +
                               "\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E10</Codigo><Mensagem>Lote n\xE3o "
                               "aceito</Mensagem><Correcao>Corrija</Correcao></MensagemRetorno></ListaMensagemRetorno>"
                               "</EnviarLoteRpsSincronoResposta>";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.familia);
    auto a = ambienteG2(familiaG2(c.familia), std::string("grupo2-latin1-") + c.familia);
    std::string corpo = resposta;
    if (*c.operacao) {
      std::string escapado;
      for (char ch : resposta) escapado += ch == '<' ? std::string("&lt;") : ch == '>' ? std::string("&gt;") : std::string(1, ch);
      corpo = std::string("<") + c.operacao + " xmlns=\"http://nfse.abrasf.org.br\"><" + c.campo + ">" + escapado + "</" +
              c.campo + "></" + c.operacao + ">";
    }
    a->servico->proximaResposta(std::string(c.declaracao) +
                                "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + corpo +
                                "</s:Body></s:Envelope>");
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 1002);
    a->comp->Emitir("8", TmodoEnvio::meLoteSincrono, false);
    EXPECT_NE(errosG2(a->comp->WebService.Emite).find("E10 Lote não aceito"), std::string::npos)
        << errosG2(a->comp->WebService.Emite);
  }
}

// When SisPMJP and DeISS write "ValorIss": SisPMJP by the Simples Nacional option and the
// regime, DeISS by the retention, the incidence against the provider's municipality and
// the taker as tax substitute.
TEST(NfseGrupo2SisPMJPDeISS, IssValueByTheirTables) {
  using R = TnfseRegimeEspecialTributacao;
  using S = TnfseSimNao;
  using T = TnfseSituacaoTributaria;
  struct Caso {
    const char* familia;
    S optante;
    R regime;
    T retido;
    const char* municipioPrestador;
    S substituto;
    bool valorIss;
  };
  const Caso casos[] = {
      {"SisPMJP", S::snNao, R::retMicroempresarioEmpresaPP, T::stNormal, "", S::snSim, true},
      {"SisPMJP", S::snSim, R::retMicroempresarioEmpresaPP, T::stNormal, "", S::snSim, false},
      {"SisPMJP", S::snNao, R::retMicroempresaMunicipal, T::stNormal, "", S::snSim, true},
      {"SisPMJP", S::snSim, R::retMicroempresaMunicipal, T::stNormal, "", S::snSim, true},
      {"SisPMJP", S::snNao, R::retEstimativa, T::stNormal, "", S::snSim, false},
      // Not retained and due where the provider is: none.
      {"DeISS", S::snNao, R::retNenhum, T::stNormal, "3550308", S::snNao, false},
      // Due elsewhere, a taker who is no substitute: the value, zero included.
      {"DeISS", S::snNao, R::retNenhum, T::stNormal, "3304557", S::snNao, true},
      {"DeISS", S::snNao, R::retNenhum, T::stRetencao, "3550308", S::snSim, false},
      {"DeISS", S::snNao, R::retNenhum, T::stRetencao, "3550308", S::snNao, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.familia) + " " + std::to_string(&c - casos));
    auto a = ambienteG2(familiaG2(c.familia), std::string("grupo2-valoriss-") + std::to_string(&c - casos));
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 1101);
    n.OptanteSimplesNacional = c.optante;
    n.RegimeEspecialTributacao = c.regime;
    n.Servico.Valores.IssRetido = c.retido;
    if (c.retido == T::stRetencao) n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
    n.Prestador.Endereco.CodigoMunicipio = c.municipioPrestador;
    n.Tomador.TomadorSubstitutoTributario = c.substituto;
    n.Servico.Valores.ValorIss = 0;
    a->comp->Emitir("8", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().at(0);
    EXPECT_EQ(m.find("<ValorIss>0.00</ValorIss>") != std::string::npos, c.valorIss) << m;
    if (std::string(c.familia) == "SisPMJP") {
      EXPECT_NE(m.find("<ItemListaServico>107</ItemListaServico>"), std::string::npos);
      EXPECT_NE(m.find("<Aliquota>5.00</Aliquota>"), std::string::npos);
    } else {
      for (const char* x : {"<ValorDeducoes>0.00</ValorDeducoes>", "<OutrasRetencoes>0.00</OutrasRetencoes>",
                            "<DescontoIncondicionado>0.00</DescontoIncondicionado>",
                            "<DescontoCondicionado>0.00</DescontoCondicionado>", "<ValorPis>0.00</ValorPis>"})
        EXPECT_NE(m.find(x), std::string::npos) << x;
      EXPECT_NE(a->servico->pedidos().at(0).body.find("&lt;versaoDados&gt;2.03&lt;/versaoDados&gt;"), std::string::npos);
    }
  }
}

// PRODAUB's cancellation request carries its own Id; a situation query reaches the caller
// as a connection error naming the service not offered, and nothing is sent.
TEST(NfseGrupo2PRODAUB, CancellationIdAndSituationQueryNotOffered) {
  auto a = ambienteG2(familiaG2("PRODAUB"), "grupo2-prodaub");
  TZAZiNFSeX& comp = *a->comp;
  comp.ConsultarSituacao("123", "1");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaSituacao),
            "X999 Erro de Conexão: Serviço Consultar Situação não implementado para este provedor.\n");
  EXPECT_TRUE(a->servico->pedidos().empty());
  TInfCancelamento inf;
  inf.NumeroNFSe = "77";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = kMotivo;
  comp.CancelarNFSe(inf);
  ASSERT_FALSE(a->servico->mensagens().empty()) << juntarG2(a->servico->recusas());
  EXPECT_NE(a->servico->mensagens().back().find("Id=\"ID_PEDIDO_CANCELAMENTO_"), std::string::npos)
      << a->servico->mensagens().back();
}

// SystemPro: the services it lacks and a missing production address send nothing and say
// so; the Rps group inside the declaration only for the city that asks for it; zero
// taxes written; the sends as CDATA, the cancellation escaped.
TEST(NfseGrupo3SystemPro, ServicesItLacksRpsGroupZeroTaxesAndBodyForms) {
  const Grupo2& f = familiaG2("SystemPro");
  struct Caso {
    const char* nome;
    TmodoEnvio modo;
    bool producaoSemUrl;
    const char* erro;
  } casos[] = {
      {"assincrono", TmodoEnvio::meLoteAssincrono, false,
       "X999 Erro de Conexão: Serviço Recepcionar não implementado para este provedor.\n"},
      {"producao", TmodoEnvio::meLoteSincrono, true,
       "X999 Erro de Conexão: Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
       "Provedor.\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto a = ambienteG2(f, std::string("grupo3-systempro-") + c.nome);
    if (c.producaoSemUrl) {
      a->comp->Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
      TWebserviceInfo& w = a->comp->Provider()->ConfigWebServices().Producao;
      w.Recepcionar = w.RecepcionarSincrono = "";
    }
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 501);
    a->comp->Emitir("7", c.modo, false);
    EXPECT_EQ(errosG2(a->comp->WebService.Emite), c.erro);
    EXPECT_TRUE(a->servico->pedidos().empty());
  }

  for (const char* params : {"GerarGrupoRps:", "OutroParametro:1"}) {
    SCOPED_TRACE(params);
    const bool grupo = std::string(params) == "GerarGrupoRps:";
    auto a = ambienteG2(f, std::string("grupo3-systempro-grupo-") + (grupo ? "sim" : "nao"), nullptr, params);
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 502);
    n.Servico.Valores.ValorIss = 0;
    n.Servico.Valores.Aliquota = 0;
    a->comp->Emitir("8", TmodoEnvio::meLoteSincrono, false);
    ASSERT_FALSE(a->servico->mensagens().empty()) << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().front();
    EXPECT_EQ(m.find("<InfDeclaracaoPrestacaoServico Id=\"Dec_502A\"><Rps><IdentificacaoRps><Numero>502</Numero>") !=
                  std::string::npos,
              grupo)
        << m;
    EXPECT_EQ(m.find("<IdentificacaoRps>") != std::string::npos, grupo);
    for (const char* zero : {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                             "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<ValorIss>0.00</ValorIss>",
                             "<Aliquota>0.0000</Aliquota>"})
      EXPECT_NE(m.find(zero), std::string::npos) << zero;
    const std::string envio = a->servico->pedidos().front().body;
    EXPECT_NE(envio.find("<nfseCabecMsg><![CDATA[<cabecalho versao=\"2.01\""), std::string::npos) << envio;
    EXPECT_NE(envio.find("<nfseDadosMsg><![CDATA[<EnviarLoteRpsSincronoEnvio"), std::string::npos);
    EXPECT_NE(envio.find("xmlns:ns2=\"http://nfse.systempro.test/ws\""), std::string::npos);
    EXPECT_EQ(a->servico->pedidos().front().header("SOAPAction").value_or("-"), "");
  }
}

// SysISS: the item without format or leading zero whatever the city asks; no header.
// Tributus: the key without its blanks at the end of the address, percent-encoded, and
// masked where a failed connection shows the address.
TEST(NfseGrupo3SysISSTributus, ItemCodesHeaderlessBodyAndTheKeyInTheAddress) {
  const struct {
    const char* item;
    const char* params;
    const char* escrito;
  } itens[] = {{"01.07", "", "<ItemListaServico>107</ItemListaServico>"},
               {"14.01", "NaoFormatarItemServico:", "<ItemListaServico>1401</ItemListaServico>"},
               {"01.07", "FormatarItemServicoSemZeroEsquerda:", "<ItemListaServico>107</ItemListaServico>"}};
  for (const auto& c : itens) {
    SCOPED_TRACE(std::string(c.item) + " " + c.params);
    auto a = ambienteG2(familiaG2("SysISS"), "grupo3-sysiss", nullptr, c.params);
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 601);
    n.Servico.ItemListaServico = c.item;
    a->comp->Emitir("3", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    EXPECT_NE(a->servico->mensagens().front().find(c.escrito), std::string::npos);
    const std::string envio = a->servico->pedidos().front().body;
    EXPECT_EQ(envio.find("nfseCabecMsg"), std::string::npos);
    EXPECT_EQ(envio.find("cabecalho"), std::string::npos);
    EXPECT_NE(envio.find("<ws:Enviarloterpssincronoin>&lt;EnviarLoteRpsSincronoEnvio"), std::string::npos);
  }

  // An answer whose escaped document carries a taker's "&" escaped once, or not at all,
  // is read with the "&" in its place.
  {
    auto a = ambienteG2(familiaG2("SysISS"), "grupo3-sysiss-ecomercial");
    TZAZiNFSeX& comp = *a->comp;
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 604);
    comp.Emitir("6", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string original = comp.WebService.Emite.EnvelopeRetorno;
    for (const char* forma : {"A&amp;B Ltda", "A&B Ltda"}) {
      SCOPED_TRACE(forma);
      std::string resposta = original;
      const std::size_t p = resposta.find("Cliente 604 A&amp;amp;B Ltda");
      ASSERT_NE(p, std::string::npos) << resposta;
      resposta.replace(p + 12, 16, forma);
      a->servico->proximaResposta(resposta);
      comp.NotasFiscais.Clear();
      preencherRpsG2(comp.NotasFiscais.New().NFSe(), 604);
      comp.Emitir("6", TmodoEnvio::meLoteSincrono, false);
      ASSERT_EQ(errosG2(comp.WebService.Emite), "");
      ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
      EXPECT_EQ(comp.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "Cliente 604 A&B Ltda");
    }
  }

  const Grupo2& t = familiaG2("Tributus");
  {
    auto a = ambienteG2(t, "grupo3-tributus-chave");
    a->comp->Configuracoes.Geral.Emitente.WSChaveAutoriz = "  chave-autoriz-456 \t";
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 602);
    a->comp->Emitir("4", TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    ASSERT_EQ(a->servico->pedidos().size(), 1u);
    EXPECT_EQ(a->servico->pedidos().front().target, "/nfse?tokenAuth=chave-autoriz-456");
  }
  {
    // A key the query cannot hold as it is, and an address with nobody listening.
    auto a = ambienteG2(t, "grupo3-tributus-mascara");
    a->comp->Configuracoes.Geral.Emitente.WSChaveAutoriz = "a b&c/d";
    TWebserviceInfo& w = a->comp->Provider()->ConfigWebServices().Homologacao;
    w.Recepcionar = w.RecepcionarSincrono = "https://127.0.0.1:1/nfse";
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 603);
    std::string urlVista;
    a->comp->OnTransmitError = [&](int, int, const std::string&, const std::string&, const std::string& url, bool&,
                                   bool&) { urlVista = url; };
    a->comp->Emitir("5", TmodoEnvio::meLoteSincrono, false);
    const std::string erro = errosG2(a->comp->WebService.Emite);
    EXPECT_EQ(erro.rfind("X998 Não foi possível conectar ao servidor 127.0.0.1", 0), 0u) << erro;
    EXPECT_EQ(erro.find("a%20b%26c%2Fd"), std::string::npos) << erro;
    EXPECT_EQ(urlVista, "https://127.0.0.1:1/nfse?tokenAuth=********");
  }
}

// TcheInfo: one RPS a send; a batch mode sends nothing, unsigned; the header built for
// each call with the credentials of that moment and the city only in production; no Id
// on the cancellation, the signatures over the whole document they were made in.
TEST(NfseGrupo3TcheInfo, UnitSendHeaderPerCallAndSignaturesWithoutUri) {
  const Grupo2& f = familiaG2("TcheInfo");
  {
    auto a = ambienteG2(f, "grupo3-tcheinfo-lote");
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 701);
    a->comp->Emitir("2", TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(errosG2(a->comp->WebService.Emite),
              "X999 Erro de Conexão: Serviço Recepcionar Síncrono não implementado para este provedor.\n");
    EXPECT_EQ(a->comp->WebService.Emite.ArquivoEnvio.find("Signature"), std::string::npos);
    EXPECT_TRUE(a->servico->pedidos().empty());
  }
  auto a = ambienteG2(f, "grupo3-tcheinfo");
  TZAZiNFSeX& comp = *a->comp;
  // Changed after the provider was made: the call carries the new token.
  comp.Configuracoes.Geral.Emitente.WSSenha = "novo&token";
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 702);
  comp.Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosG2(comp.WebService.Emite), "");  // the service expects the first token
  ASSERT_EQ(a->servico->recusas().size(), 1u);
  EXPECT_NE(a->servico->recusas().front().find("cabeçalho sem"), std::string::npos) << a->servico->recusas().front();
  const std::string corpo = a->servico->pedidos().front().body;
  EXPECT_NE(corpo.find("&lt;Token&gt;novo&amp;amp;token&lt;/Token&gt;"), std::string::npos) << corpo;
  EXPECT_NE(corpo.find("&lt;CodigoIBGE&gt;9999999&lt;/CodigoIBGE&gt;"), std::string::npos);
  EXPECT_NE(corpo.find("<nfse:NfseWebService.GERARNFSE>"), std::string::npos);

  comp.Configuracoes.Geral.Emitente.WSSenha = "a&b<c";
  comp.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 703);
  comp.Emitir("4", TmodoEnvio::meAutomatico, false);
  const std::string prod = a->servico->pedidos().back().body;
  EXPECT_NE(prod.find("&lt;CodigoIBGE&gt;" + std::to_string(f.cidade) + "&lt;/CodigoIBGE&gt;"), std::string::npos)
      << prod;
  comp.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taHomologacao;

  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 704);
  comp.Emitir("5", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string rps = a->servico->mensagens().back();
  EXPECT_NE(rps.find("<Reference URI=\"\">"), std::string::npos) << rps;
  EXPECT_NE(rps.find("<TomadorServico>"), std::string::npos);
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = kMotivo;
  comp.CancelarNFSe(inf);
  ASSERT_EQ(errosG2(comp.WebService.CancelaNFSe), "") << juntarG2(a->servico->recusas());
  const std::string canc = a->servico->mensagens().back();
  EXPECT_NE(canc.find("<InfPedidoCancelamento xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><IdentificacaoNfse>"),
            std::string::npos)
      << canc;
  EXPECT_NE(canc.find("<Reference URI=\"\">"), std::string::npos);
}

// WebISS 2.02: the rate of a Simples Nacional optant always written; the IBS/CBS group
// closes the declaration only when it has something, and comes back through the reader
// from the RPS and from a returned NFS-e.
TEST(NfseGrupo3WebISS, RateOfTheOptantAndTheIbsCbsGroupBothWays) {
  auto a = ambienteG2(familiaG2("WebISS"), "grupo3-webiss");
  TZAZiNFSeX& comp = *a->comp;
  struct Caso {
    const char* nome;
    void (*preparar)(TNFSe&);
    bool grupo, aliquota;
  } casos[] = {
      {"nada", [](TNFSe& n) { n.Servico.Valores.Aliquota = 0; }, false, false},
      {"optante", [](TNFSe& n) {
         n.OptanteSimplesNacional = TnfseSimNao::snSim;
         n.Servico.Valores.Aliquota = 0;
       }, false, true},
      {"so o CST", [](TNFSe& n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000; }, true, true},
      {"destinatario", [](TNFSe& n) { n.IBSCBS.dest.xNome = "Destino"; }, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    comp.NotasFiscais.Clear();
    TNFSe& n = comp.NotasFiscais.New().NFSe();
    preencherRpsG2(n, 801);
    n.Servico.ItemListaServico = "01.07";
    c.preparar(n);
    const std::string xml = comp.NotasFiscais[0].GerarXML();
    EXPECT_EQ(xml.find("<IBSCBS>") != std::string::npos, c.grupo) << xml;
    if (c.grupo) {
      EXPECT_NE(xml.find("</IBSCBS></InfDeclaracaoPrestacaoServico>"), std::string::npos) << xml;
    }
    EXPECT_EQ(xml.find("<Aliquota>") != std::string::npos, c.aliquota) << xml;
    EXPECT_NE(xml.find("<ItemListaServico>0107</ItemListaServico>"), std::string::npos);
    // Discriminacao and the service's city only after the national codes.
    EXPECT_EQ(xml.find("<Discriminacao>"), xml.rfind("<Discriminacao>"));
    if (!c.grupo) continue;
    comp.NotasFiscais.Clear();
    ASSERT_TRUE(comp.NotasFiscais.LoadFromString(xml));
    const TIBSCBSDPS& lido = comp.NotasFiscais[0].NFSe().IBSCBS;
    EXPECT_EQ(lido.valores.trib.gIBSCBS.CST, c.preparar == casos[2].preparar ? TCSTIBSCBS::cst000 : TCSTIBSCBS::cstNenhum);
    // A recipient opens the group, whose recipient subgroup the city does not take.
    EXPECT_EQ(xml.find("Destino"), std::string::npos);
    EXPECT_EQ(lido.dest.xNome, "");
  }
  // The NFS-e the city returns with the group inside InfNfse.
  const std::string nfse =
      "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.02\"><InfNfse Id=\"n1\"><Numero>9</Numero>"
      "<CodigoVerificacao>X</CodigoVerificacao><DataEmissao>2026-01-10T10:00:00</DataEmissao>"
      "<IBSCBS><cLocalidadeIncid>3301009</cLocalidadeIncid><xLocalidadeIncid>Cidade</xLocalidadeIncid>"
      "<pRedutor>10.00</pRedutor></IBSCBS></InfNfse></Nfse></CompNfse>";
  comp.NotasFiscais.Clear();
  ASSERT_TRUE(comp.NotasFiscais.LoadFromString(nfse));
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().infNFSe.IBSCBS.cLocalidadeIncid, 3301009);
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "9");
}

// Betha 2.02: batch Id "lote" + number, declaration Id "rps" + the RPS number, the
// messages in the service's namespace; the withholding party only for withheld ISS and the
// taker's country only abroad; no client certificate; an "&" of the answer kept.
TEST(NfseGrupo3Betha, IdsNamespaceTakerAbroadAndTheAnswersAmpersand) {
  auto a = ambienteG2(familiaG2("Betha"), "grupo3-betha");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 15);
  n.Tomador.RazaoSocial = "A & B";
  n.Tomador.Endereco.CodigoMunicipio = "9999999";
  n.Tomador.Endereco.CodigoPais = 2755;
  comp.Emitir("12", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string m = a->servico->mensagens().front();
  EXPECT_EQ(m.rfind("<EnviarLoteRpsSincronoEnvio xmlns=\"http://www.betha.com.br/e-nota-contribuinte-ws\">"
                    "<LoteRps Id=\"lote12\"",
                    0),
            0u)
      << m;
  EXPECT_NE(m.find("<InfDeclaracaoPrestacaoServico Id=\"rps15\">"), std::string::npos);
  EXPECT_NE(m.find("<CodigoPais>2755</CodigoPais>"), std::string::npos);
  EXPECT_EQ(m.find("<ResponsavelRetencao>"), std::string::npos);
  EXPECT_TRUE(a->servico->pedidos().front().clientCertificate.empty());
  EXPECT_EQ(a->servico->pedidos().front().header("SOAPAction").value_or(""), "RecepcionarLoteRpsSincronoEnvio");
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "A & B");

  // The "&" of the answer's escaped document escaped once, or left raw: read in its place.
  const std::string original = comp.WebService.Emite.EnvelopeRetorno;
  for (const char* forma : {"A &amp; B", "A & B"}) {
    SCOPED_TRACE(forma);
    std::string resposta = original;
    const std::size_t p = resposta.find("A &amp;amp; B");
    ASSERT_NE(p, std::string::npos) << resposta;
    resposta.replace(p, 13, forma);
    a->servico->proximaResposta(resposta);
    comp.NotasFiscais.Clear();
    TNFSe& de = comp.NotasFiscais.New().NFSe();
    preencherRpsG2(de, 15);
    de.Tomador.RazaoSocial = "A & B";
    comp.Emitir("12", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "");
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "A & B");
  }

  comp.NotasFiscais.Clear();
  TNFSe& r = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(r, 16);
  r.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
  r.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
  comp.Emitir("13", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string m2 = a->servico->mensagens().back();
  EXPECT_NE(m2.find("<ResponsavelRetencao>1</ResponsavelRetencao>"), std::string::npos) << m2;
  EXPECT_EQ(m2.find("<CodigoPais>"), std::string::npos);
}

// SilTecnologia 2.03: the message alone in "xml" as CDATA, an empty action; the rate with
// two decimals always, no service country; the query signed without URI; a refused send
// whose "return" is plain text ends with that text as one error without code.
TEST(NfseGrupo3SilTecnologia, BodyRateSignedQueryAndAPlainTextReturn) {
  auto a = ambienteG2(familiaG2("SilTecnologia"), "grupo3-siltecnologia");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 901);
  n.Servico.Valores.Aliquota = 0;
  n.Servico.CodigoPais = 1058;
  comp.Emitir("21", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string envio = a->servico->pedidos().front().body;
  EXPECT_NE(envio.find("<nfse:recepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio"), std::string::npos)
      << envio;
  EXPECT_EQ(a->servico->pedidos().front().header("SOAPAction").value_or("-"), "");
  const std::string m = a->servico->mensagens().front();
  EXPECT_NE(m.find("<Aliquota>0.00</Aliquota>"), std::string::npos) << m;
  EXPECT_EQ(m.find("<CodigoPais>"), std::string::npos);

  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "901";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(a->servico->mensagens().back().find("<Reference URI=\"\">"), std::string::npos);

  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 902);
  a->servico->proximaResposta(
      "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
      "<ns2:recepcionarLoteRpsSincronoResponse xmlns:ns2=\"http://nfse.abrasf.org.br\"><return>Prestador A &amp; B "
      "bloqueado</return></ns2:recepcionarLoteRpsSincronoResponse></s:Body></s:Envelope>");
  comp.Emitir("22", TmodoEnvio::meLoteSincrono, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  ASSERT_GT(e.Erros.Count(), 0u);
  const auto& ultimo = e.Erros[e.Erros.Count() - 1];
  EXPECT_EQ(ultimo.Codigo, "");
  EXPECT_EQ(ultimo.Descricao, "Prestador A & B bloqueado") << errosG2(e);
}

// Pronim 2.0x: the header in the SOAP Header without a namespace of its own, the message
// alone as CDATA; the request without the layout's namespace yet signed as sent; whole
// values without decimals unless the city asks for them; the rate of an optant always.
TEST(NfseGrupo3Pronim, SoapHeaderNoNamespaceAndWholeValues) {
  struct Caso {
    const char* familia;
    const char* params;
    const char* cabecalho;
    bool exterior;
  };
  // Each version's header; the taker's country only for a taker abroad.
  const Caso casos[] = {
      {"Pronim 2.03", "", "<tem:cabecalho versao=\"203\"><tem:versaoDados>2.03</tem:versaoDados></tem:cabecalho>", false},
      {"Pronim 2.03", "NaoSuprimirDecimais:",
       "<tem:cabecalho versao=\"203\"><tem:versaoDados>2.03</tem:versaoDados></tem:cabecalho>", true},
      {"Pronim 2.02", "", "<tem:cabecalho versao=\"202\"><tem:versaoDados>2.02</tem:versaoDados></tem:cabecalho>", true},
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.familia) + " " + c.params);
    const bool suprime = !*c.params;
    auto a = ambienteG2(familiaG2(c.familia), "grupo3-pronim-" + std::to_string(k++), nullptr, c.params);
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 150);
    n.Servico.Valores.ValorServicos = 150;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.Servico.Valores.Aliquota = 0;
    if (c.exterior) {
      n.Tomador.Endereco.CodigoMunicipio = "9999999";
      n.Tomador.Endereco.CodigoPais = 2755;
    }
    a->comp->Emitir("31", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string corpo = a->servico->pedidos().front().body;
    EXPECT_NE(corpo.find(std::string("Header>") + c.cabecalho), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("<tem:EnviarLoteRpsSincrono><tem:xmlEnvio><![CDATA[<EnviarLoteRpsSincronoEnvio>"),
              std::string::npos);
    const std::string m = a->servico->mensagens().front();
    EXPECT_EQ(m.find(kNsAbrasf), std::string::npos) << m;
    EXPECT_NE(m.find(suprime ? "<ValorServicos>150</ValorServicos>" : "<ValorServicos>150.00</ValorServicos>"),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("<Aliquota>"), std::string::npos);
    EXPECT_EQ(m.find("<ResponsavelRetencao>"), std::string::npos);
    EXPECT_EQ(m.find("<CodigoPais>2755</CodigoPais>") != std::string::npos, c.exterior) << m;
    EXPECT_EQ(m.find("<CodigoPais>1058</CodigoPais>"), std::string::npos) << m;
  }
}

// VersaTecnologia: the rate as a fraction unless the city says "NaoDividir100" (2.04: as
// written, four places); 2.01 writes the withheld ISS where the ISS value is zero and the
// document keeps its own; 2.04 writes the non-enforceability identifier and cancels
// without attributes or signature; a city without its host sends nothing.
TEST(NfseGrupo3VersaTecnologia, RatesWithheldIssCancellationAndTheCitysHost) {
  struct Caso {
    const char* familia;
    const char* params;
    double aliquota;
    const char* escrita;
    // Who withholds, and how it is written (an empty text: no element at all).
    TnfseResponsavelRetencao retencao = TnfseResponsavelRetencao::rtTomador;
    const char* retencaoEscrita = "<ResponsavelRetencao>1</ResponsavelRetencao>";
  } casos[] = {{"VersaTecnologia 2.02", nullptr, 5, "<Aliquota>0.0500</Aliquota>"},
               {"VersaTecnologia 2.02", nullptr, 0.05, "<Aliquota>0.0500</Aliquota>"},
               {"VersaTecnologia 2.02", "URLHomologacao:nfse.versa.test|NaoDividir100:", 5, "<Aliquota>5.0000</Aliquota>"},
               {"VersaTecnologia 2.04", nullptr, 5, "<Aliquota>5.0000</Aliquota>"},
               // No one withholds: the layout has no code for it, and the schema no empty element.
               {"VersaTecnologia 2.02", nullptr, 5, "<Aliquota>0.0500</Aliquota>", TnfseResponsavelRetencao::rtNenhum, ""},
               {"VersaTecnologia 2.04", nullptr, 5, "<Aliquota>5.0000</Aliquota>", TnfseResponsavelRetencao::rtNenhum, ""},
               {"VersaTecnologia 2.04", nullptr, 5, "<Aliquota>5.0000</Aliquota>", TnfseResponsavelRetencao::rtPrestador,
                "<ResponsavelRetencao>2</ResponsavelRetencao>"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.familia) + " " + std::to_string(c.aliquota) + " " + c.retencaoEscrita);
    auto a = ambienteG2(familiaG2(c.familia), "grupo3-versa-aliquota", nullptr, c.params ? c.params : "");
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 601);
    n.Servico.Valores.Aliquota = c.aliquota;
    n.Servico.ResponsavelRetencao = c.retencao;
    a->comp->Emitir("3", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().front();
    EXPECT_NE(m.find(c.escrita), std::string::npos) << m;
    if (*c.retencaoEscrita)
      EXPECT_NE(m.find(c.retencaoEscrita), std::string::npos) << m;
    else
      EXPECT_EQ(m.find("ResponsavelRetencao"), std::string::npos) << m;
    const bool v204 = std::string(c.familia) == "VersaTecnologia 2.04";
    EXPECT_EQ(m.find("<ExigibilidadeISS>1</ExigibilidadeISS><IdentifNaoExigibilidade>0</IdentifNaoExigibilidade>") !=
                  std::string::npos,
              v204);
    EXPECT_EQ(m.find("<CodigoPais>") != std::string::npos, !v204);
    EXPECT_TRUE(a->servico->pedidos().front().clientCertificate.empty());
    if (!v204) continue;
    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.CodCancelamento = "1";
    a->comp->CancelarNFSe(inf);
    ASSERT_EQ(errosG2(a->comp->WebService.CancelaNFSe), "") << juntarG2(a->servico->recusas());
    const std::string k = a->servico->mensagens().back();
    EXPECT_NE(k.find("<InfPedidoCancelamento><IdentificacaoNfse>"), std::string::npos) << k;
    EXPECT_NE(k.find("<CodigoMunicipio>2927408</CodigoMunicipio>"), std::string::npos);
    EXPECT_EQ(k.find("Signature"), std::string::npos);
  }

  {
    auto a = ambienteG2(familiaG2("VersaTecnologia 2.01"), "grupo3-versa-201");
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 602);
    n.Servico.Valores.ValorIss = 0;
    n.Servico.Valores.ValorIssRetido = 12.5;
    a->comp->Emitir("4", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().front();
    EXPECT_NE(m.find("<ValorIss>12.50</ValorIss>"), std::string::npos) << m;
    EXPECT_EQ(m.rfind("<EnviarLoteRpsSincronoEnvio xmlns=\"http://nfse.versa.test/nfse\"", 0), 0u) << m;
    EXPECT_NE(m.find("<TomadorServico>"), std::string::npos);
    // The document written keeps its own zero.
    TNFSe d;
    preencherRpsG2(d, 604);
    d.Servico.Valores.ValorIss = 0;
    d.Servico.Valores.ValorIssRetido = 12.5;
    std::string xml, alertas;
    ASSERT_TRUE(a->comp->Provider()->GerarXml(d, xml, alertas)) << alertas;
    EXPECT_NE(xml.find("<ValorIss>12.50</ValorIss>"), std::string::npos) << xml;
    EXPECT_DOUBLE_EQ(d.Servico.Valores.ValorIss, 0);
  }

  // 2.04: the non-enforceability identifier is its number, or 0 when it is none.
  {
    auto a = ambienteG2(familiaG2("VersaTecnologia 2.04"), "grupo3-versa-naoexig");
    for (const auto& [identificador, escrito] : std::vector<std::pair<const char*, const char*>>{
             {"12", "<IdentifNaoExigibilidade>12</IdentifNaoExigibilidade>"},
             {" 7 ", "<IdentifNaoExigibilidade>7</IdentifNaoExigibilidade>"},
             {"A1", "<IdentifNaoExigibilidade>0</IdentifNaoExigibilidade>"},
             {"12345", "<IdentifNaoExigibilidade>12345</IdentifNaoExigibilidade>"}}) {
      SCOPED_TRACE(identificador);
      TNFSe d;
      preencherRpsG2(d, 605);
      d.Servico.IdentifNaoExigibilidade = identificador;
      std::string xml, alertas;
      ASSERT_TRUE(a->comp->Provider()->GerarXml(d, xml, alertas)) << alertas;
      EXPECT_NE(xml.find(escrito), std::string::npos) << xml;
    }
  }

  for (const char* params : {"URLProducao:nfse.versa.test", "URLHomologacao:"}) {
    SCOPED_TRACE(params);
    auto a = ambienteG2(familiaG2("VersaTecnologia 2.02"), "grupo3-versa-semhost", nullptr, params);
    preencherRpsG2(a->comp->NotasFiscais.New().NFSe(), 603);
    a->comp->Emitir("5", TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(errosG2(a->comp->WebService.Emite),
              "X999 Erro de Conexão: Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
              "Provedor.\n");
    EXPECT_TRUE(a->servico->pedidos().empty());
  }
}

// Abaco 2.04: the automatic send goes as an asynchronous batch in "e:A24_" elements; the
// synchronous batch and the unit send are not offered and send nothing; the range query
// is read from its own answer element; the taker's address carries no country.
TEST(NfseGrupo3Abaco, AsynchronousOnlyA24FormsAndTheRangeAnswer) {
  auto a = ambienteG2(familiaG2("Abaco 2.04"), "grupo3-abaco");
  TZAZiNFSeX& comp = *a->comp;
  for (TmodoEnvio modo : {TmodoEnvio::meLoteSincrono, TmodoEnvio::meUnitario}) {
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 701);
    comp.Emitir("7", modo, false);
    EXPECT_NE(errosG2(comp.WebService.Emite).find("não implementado"), std::string::npos)
        << errosG2(comp.WebService.Emite);
    EXPECT_TRUE(a->servico->pedidos().empty());
  }
  comp.NotasFiscais.Clear();
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 702);
  comp.Emitir("8", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto envio = a->servico->pedidos().front();
  EXPECT_EQ(envio.header("SOAPAction").value_or(""), "http://nfse.abaco.test/action/AA24_RECEPCIONARLOTERPS.Execute");
  EXPECT_NE(envio.body.find("<e:A24_RecepcionarLoteRPS.Execute><e:Nfsecabecmsg>&lt;cabecalho versao=\"201001\""),
            std::string::npos)
      << envio.body;
  const std::string m = a->servico->mensagens().front();
  EXPECT_EQ(m.rfind("<EnviarLoteRpsEnvio", 0), 0u) << m;
  EXPECT_NE(m.find("<TomadorServico>"), std::string::npos);
  EXPECT_EQ(m.find("<CodigoPais>"), std::string::npos) << m;
  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  ASSERT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "") << juntarG2(a->servico->recusas());
  comp.ConsultarNFSePorFaixa("1", "1");
  ASSERT_EQ(errosG2(comp.WebService.ConsultaNFSe), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(comp.WebService.ConsultaNFSe.ArquivoRetorno.find("<ConsultarNfsePorFaixaResposta"), std::string::npos)
      << comp.WebService.ConsultaNFSe.ArquivoRetorno;
  EXPECT_NE(a->servico->mensagens().back().find("<NumeroNfseFinal>1</NumeroNfseFinal>"), std::string::npos);
}

// Virtual 2.02: the declaration's Id is two quotation marks whatever the RPS, so a batch of
// two RPS holds the same Id twice and is refused before it is signed or sent; zero taxes,
// rate and discounts are written all the same; the synchronous batch's action.
TEST(NfseGrupo3Virtual, QuotationMarkIdsRepeatedIdsRefusedAndZeroTaxes) {
  auto a = ambienteG2(familiaG2("Virtual"), "grupo3-virtual");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 801);
  n.Servico.Valores.ValorIss = 0;
  n.Servico.Valores.Aliquota = 0;
  comp.Emitir("21", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(a->servico->pedidos().front().header("SOAPAction").value_or(""),
            "http://nfse.virtual.test/action/awsnfsebarradogarcas.RECEPCIONARLOTERPSSINCRONO");
  const std::string m = a->servico->mensagens().front();
  EXPECT_NE(m.find("<InfDeclaracaoPrestacaoServico Id=\"&quot;&quot;\">"), std::string::npos) << m;
  for (const char* zero : {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
                           "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<ValorIss>0.00</ValorIss>",
                           "<OutrasRetencoes>0.00</OutrasRetencoes>", "<Aliquota>0.0000</Aliquota>",
                           "<DescontoIncondicionado>0.00</DescontoIncondicionado>",
                           "<DescontoCondicionado>0.00</DescontoCondicionado>"})
    EXPECT_NE(m.find(zero), std::string::npos) << zero;

  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 802);
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 803);
  comp.Emitir("22", TmodoEnvio::meLoteSincrono, false);
  EXPECT_NE(errosG2(comp.WebService.Emite).find("em mais de um elemento"), std::string::npos)
      << errosG2(comp.WebService.Emite);
  EXPECT_EQ(a->servico->pedidos().size(), 1u);
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
}

// ISSNet 2.04: header and message as markup in their fields; the query by RPS inside
// "Pedido", the batch query not; a cancellation in homologation names the service's test
// city; an exportation to a taker abroad writes the service's country, an exemption not;
// a Simples Nacional optant's rate where the city asks for it; its operation-nature texts.
TEST(NfseGrupo3ISSNet, PedidoHomologationCityServiceCountryAndNatureTexts) {
  auto a = ambienteG2(familiaG2("ISSNet 2.04"), "grupo3-issnet", nullptr, "TagAliquotaObrigSN:");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 901);
  n.OptanteSimplesNacional = TnfseSimNao::snSim;
  n.Servico.Valores.Aliquota = 0;
  n.Tomador.Endereco.CodigoMunicipio = "9999999";
  n.Servico.CodigoPais = 2755;
  n.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExportacao;
  comp.Emitir("31", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto envio = a->servico->pedidos().front();
  EXPECT_NE(envio.body.find("<nfse:RecepcionarLoteRps><nfseCabecMsg><cabecalho versao=\"1.00\""), std::string::npos)
      << envio.body;
  EXPECT_EQ(envio.header("SOAPAction").value_or(""), "http://nfse.abrasf.org.br/RecepcionarLoteRps");
  const std::string m = a->servico->mensagens().front();
  EXPECT_NE(m.find("<Aliquota>0.00</Aliquota>"), std::string::npos) << m;
  EXPECT_NE(m.find("</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio><CodigoPais>2755</CodigoPais>"
                   "<ExigibilidadeISS>"),
            std::string::npos);

  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  ASSERT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(a->servico->mensagens().back().find("<Pedido>"), std::string::npos);
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "901";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  ASSERT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(a->servico->mensagens().back().find("<Pedido><IdentificacaoRps><Numero>901</Numero>"), std::string::npos)
      << a->servico->mensagens().back();

  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  comp.CancelarNFSe(inf);
  ASSERT_EQ(errosG2(comp.WebService.CancelaNFSe), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(a->servico->mensagens().back().find("<CodigoMunicipio>5002704</CodigoMunicipio>"), std::string::npos);
  // In production the cancellation names the component's own municipality (the service
  // answers that this note is cancelled already).
  comp.Configuracoes.WebServices.Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  comp.SetProvider();
  const std::size_t enviadas = a->servico->mensagens().size();
  comp.CancelarNFSe(inf);
  ASSERT_EQ(a->servico->mensagens().size(), enviadas + 1) << errosG2(comp.WebService.CancelaNFSe);
  EXPECT_EQ(errosG2(comp.WebService.CancelaNFSe), "E79 NFS-e 1 já está cancelada.\n");
  const std::string producao = a->servico->mensagens().back();
  EXPECT_NE(producao.find("<CodigoMunicipio>" + std::to_string(comp.Configuracoes.Geral.CodigoMunicipio()) +
                          "</CodigoMunicipio>"),
            std::string::npos)
      << producao;
  EXPECT_EQ(producao.find("5002704"), std::string::npos) << producao;

  TNFSe isento;
  preencherRpsG2(isento, 902);
  isento.Tomador.Endereco.CodigoMunicipio = "9999999";
  isento.Servico.CodigoPais = 2755;
  isento.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiIsencao;
  std::string xml, alertas;
  ASSERT_TRUE(comp.Provider()->GerarXml(isento, xml, alertas)) << alertas;
  EXPECT_EQ(xml.find("<CodigoPais>2755</CodigoPais>"), std::string::npos) << xml;

  using N = TnfseNaturezaOperacao;
  const std::pair<N, const char*> naturezas[] = {{N::no1, "1 - Exigível"},
                                                 {N::no2, "2 - Não Incidência"},
                                                 {N::no4, "4 - Exportação"},
                                                 {N::no5, "5 - Imunidade"},
                                                 {N::no6, "6 - Exigibilidade Suspensa por Decisão Judicial"},
                                                 {N::no7, "7 - Exigibilidade Suspensa por Processo Administrativo"}};
  for (const auto& [v, texto] : naturezas) EXPECT_EQ(comp.Provider()->NaturezaOperacaoDescricao(v), texto);
}

// ISSNet 2.04's query of the links of an NFS-e (ConsultarUrlNfse): signed, inside
// "Pedido", by the NFS-e's number, its RPS, the day it was issued or the month of its
// service up to today; the checks stop it before anything is sent; the answer's summaries
// each, the response the last one with a link.
TEST(NfseGrupo3ISSNet, LinkQueryByNumberRpsAndPeriods) {
  auto a = ambienteG2(familiaG2("ISSNet 2.04"), "grupo3-issnet-links");
  TZAZiNFSeX& comp = *a->comp;
  ASSERT_TRUE(comp.Configuracoes.Geral.ServicosDisponibilizados.ConsultarLinkNfse);
  DateTime hoje = DateTime::fromCivil(2024, 3, 20, 9, 0, 0);
  comp.Relogio.Agora = [&] { return hoje; };
  for (int n : {911, 912}) preencherRpsG2(comp.NotasFiscais.New().NFSe(), n);
  comp.Emitir("41", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const TNFSeConsultaLinkNFSeResponse& r = comp.WebService.ConsultaLinkNFSe;
  auto consultar = [&](const TInfConsultaLinkNFSe& inf) {
    comp.ConsultarLinkNFSe(inf);
    return a->servico->mensagens().back();
  };

  TInfConsultaLinkNFSe porRps;
  porRps.NumeroRps = 912;
  porRps.SerieRps = "A";
  porRps.TipoRps = "1";
  porRps.Pagina = 1;
  std::string m = consultar(porRps);
  ASSERT_EQ(errosG2(r), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(a->servico->pedidos().back().header("SOAPAction").value_or(""), "http://nfse.abrasf.org.br/ConsultarUrlNfse");
  EXPECT_NE(a->servico->pedidos().back().body.find("<nfse:ConsultarUrlNfse><nfseCabecMsg>"), std::string::npos);
  EXPECT_EQ(m.rfind("<ConsultarUrlNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pedido><Prestador><CpfCnpj><Cnpj>" +
                        orvane::testdfe::testCertificates().issuerCnpj +
                        "</Cnpj></CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador><IdentificacaoRps>"
                        "<Numero>912</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><Pagina>1</Pagina></Pedido>",
                    0),
            0u)
      << m;
  EXPECT_NE(m.find("<Signature"), std::string::npos);
  EXPECT_TRUE(r.Sucesso);
  ASSERT_EQ(r.Resumos.Count(), 1u);
  EXPECT_EQ(r.NumeroRps, "912");
  EXPECT_EQ(r.SerieRps, "A");
  const std::string nota = r.NumeroNota;
  ASSERT_FALSE(nota.empty());
  // The link as the city wrote it, its ampersand read back as one.
  EXPECT_EQ(r.Link.rfind("https://nfse.issnet.test/visualizar?nfse=" + nota + "&cv=", 0), 0u) << r.Link;
  EXPECT_EQ(r.LinkVerificacao.rfind("https://nfse.issnet.test/autenticidade?cv=", 0), 0u) << r.LinkVerificacao;

  TInfConsultaLinkNFSe porNumero;
  porNumero.NumeroNFSe = nota;
  porNumero.Pagina = 1;
  m = consultar(porNumero);
  EXPECT_NE(m.find("</Prestador><NumeroNfse>" + nota + "</NumeroNfse><Pagina>1</Pagina>"), std::string::npos) << m;
  EXPECT_EQ(r.NumeroRps, "912");

  // The month of competence asked while it runs: from its first day to today; both notes.
  struct Periodo {
    DateTime competencia, emissao, hoje;
    const char* pedido;
    std::size_t links;
  } periodos[] = {
      {DateTime::fromCivil(2024, 3, 8), {}, DateTime::fromCivil(2024, 3, 20, 9, 0, 0),
       "<PeriodoCompetencia><DataInicial>2024-03-01</DataInicial><DataFinal>2024-03-20</DataFinal></PeriodoCompetencia>", 2},
      // A past month: to its last day (none issued in it).
      {DateTime::fromCivil(2024, 2, 8), {}, DateTime::fromCivil(2024, 5, 10, 9, 0, 0),
       "<PeriodoCompetencia><DataInicial>2024-02-01</DataInicial><DataFinal>2024-02-29</DataFinal></PeriodoCompetencia>", 0},
      // The day issued wins over the month of competence.
      {DateTime::fromCivil(2024, 2, 8), DateTime::fromCivil(2024, 3, 15), DateTime::fromCivil(2024, 5, 10, 9, 0, 0),
       "<PeriodoEmissao><DataInicial>2024-03-15</DataInicial><DataFinal>2024-03-15</DataFinal></PeriodoEmissao>", 2},
  };
  for (const Periodo& k : periodos) {
    TInfConsultaLinkNFSe inf;
    inf.Competencia = k.competencia;
    inf.DtEmissao = k.emissao;
    inf.Pagina = 1;
    hoje = k.hoje;
    m = consultar(inf);
    EXPECT_NE(m.find(std::string("</Prestador>") + k.pedido + "<Pagina>1</Pagina>"), std::string::npos) << m;
    EXPECT_EQ(r.Resumos.Count(), k.links) << errosG2(r);
    EXPECT_EQ(r.Sucesso, k.links > 0);
    if (k.links == 0) {
      EXPECT_EQ(errosG2(r), "E92 Nenhuma NFS-e encontrada.\n");
    }
  }

  // Refused before anything is sent.
  struct Recusa {
    std::function<void(TInfConsultaLinkNFSe&, TEmitenteConfNFSe&)> ajustar;
    const char* erro;
  } recusas[] = {
      {[](TInfConsultaLinkNFSe&, TEmitenteConfNFSe& e) { e.CNPJ.clear(); }, "X130 Emitente.CNPJ não informado.\n"},
      {[](TInfConsultaLinkNFSe&, TEmitenteConfNFSe& e) { e.InscMun.clear(); }, "X129 Emitente.InscMun não informada.\n"},
      {[](TInfConsultaLinkNFSe& i, TEmitenteConfNFSe&) { i.NumeroNFSe.clear(); }, "X108 Número da NFSe não informado.\n"},
      {[](TInfConsultaLinkNFSe& i, TEmitenteConfNFSe&) { i = TInfConsultaLinkNFSe(); i.NumeroRps = 5; i.Pagina = 1; },
       "X103 Série do Rps não informada.\n"},
      {[](TInfConsultaLinkNFSe& i, TEmitenteConfNFSe&) {
         i = TInfConsultaLinkNFSe();
         i.NumeroRps = 5;
         i.SerieRps = "A";
         i.Pagina = 1;
       },
       "X104 Tipo do Rps não informado.\n"},
      {[](TInfConsultaLinkNFSe& i, TEmitenteConfNFSe&) { i.Pagina = 0; }, "X132 Página de retorno da consulta não informada.\n"},
  };
  const std::size_t enviadas = a->servico->mensagens().size();
  for (const Recusa& k : recusas) {
    TInfConsultaLinkNFSe inf = porNumero;
    TEmitenteConfNFSe emitente = comp.Configuracoes.Geral.Emitente;
    k.ajustar(inf, comp.Configuracoes.Geral.Emitente);
    comp.ConsultarLinkNFSe(inf);
    EXPECT_EQ(errosG2(r), k.erro);
    comp.Configuracoes.Geral.Emitente = emitente;
  }
  EXPECT_EQ(a->servico->mensagens().size(), enviadas);

  // Three links, the last without a visualisation link (nor its RPS): the second one's
  // values remain.
  auto link = [](const char* nfse, const char* rps, const char* url) {
    return std::string("<Links><IdentificacaoNfse><Numero>") + nfse + "</Numero></IdentificacaoNfse>" +
           (*rps ? std::string("<IdentificacaoRps><Numero>") + rps + "</Numero><Serie>B</Serie></IdentificacaoRps>"
                 : std::string()) +
           "<UrlVisualizacaoNfse>" + url + "</UrlVisualizacaoNfse><UrlVerificaAutenticidade>v" + nfse +
           "</UrlVerificaAutenticidade></Links>";
  };
  a->servico->proximaResposta(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<s:Body><ConsultarUrlNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaLinks>" +
      link("71", "7", "https://a.test/71") + link("72", "8", "https://a.test/72") + link("73", "", "") +
      "</ListaLinks></ConsultarUrlNfseResposta></s:Body></s:Envelope>");
  consultar(porNumero);
  EXPECT_EQ(errosG2(r), "");
  ASSERT_EQ(r.Resumos.Count(), 3u);
  EXPECT_EQ(r.Resumos[2].NumeroNota, "73");
  EXPECT_EQ(r.Resumos[2].NumeroRps, "");
  EXPECT_EQ(r.NumeroNota, "72");
  EXPECT_EQ(r.NumeroRps, "8");
  EXPECT_EQ(r.SerieRps, "B");
  EXPECT_EQ(r.Link, "https://a.test/72");
  EXPECT_EQ(r.LinkVerificacao, "v72");
  EXPECT_EQ(juntarG2(a->servico->recusas()), "");
  // A link's number given twice is neither: the answer is refused, no summary kept.
  a->servico->proximaResposta(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<s:Body><ConsultarUrlNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaLinks>" +
      orvane::core::replaceAll(link("74", "9", "https://a.test/74"), "<Numero>74</Numero>",
                               "<Numero>74</Numero><Numero>75</Numero>") +
      "</ListaLinks></ConsultarUrlNfseResposta></s:Body></s:Envelope>");
  consultar(porNumero);
  EXPECT_NE(errosG2(r).find("A tag Numero de IdentificacaoNfse aparece 2 vezes"), std::string::npos) << errosG2(r);
  EXPECT_NE(r.Link, "https://a.test/74");
  // Neither links nor a message: no link found, never a success.
  a->servico->proximaResposta(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<s:Body><ConsultarUrlNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/></s:Body></s:Envelope>");
  consultar(porNumero);
  EXPECT_FALSE(r.Sucesso);
  EXPECT_EQ(errosG2(r), "X203 Não foi retornado nenhuma NFSe.\n");
}

// Sistemas4R in production: the elements without the "h" and the actions without "AH"'s
// "H", the batch query's namespace and action its own.
TEST(NfseGrupo2Sistemas4R, ProductionElementsAndActions) {
  Grupo2 f = familiaG2("Sistemas4R");
  f.tabela = [] {
    tk::TabelaAbrasf2 t = orvane::testnfse::familiaGrupo2("Sistemas4R").tabela();
    for (tk::OperacaoAbrasf2& o : t.operacoes) {
      o.elemento.erase(0, 1);
      o.resposta[0].erase(0, 1);
      o.acao.replace(o.acao.find("AH"), 2, "A");
    }
    return t;
  };
  auto a = ambienteG2(f, "grupo2-4r-producao");
  TZAZiNFSeX& comp = *a->comp;
  comp.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 811, f);
  comp.Emitir("6", TmodoEnvio::meLoteSincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(a->servico->pedidos().at(0).header("SOAPAction").value_or(""),
            "Abrasf2action/ARECEPCIONARLOTERPSSINCRONO.Execute");
  // A batch the synchronous send never made: the service takes the query and answers that.
  comp.ConsultarLoteRps("77");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "E86 Protocolo não encontrado.\n");
  EXPECT_EQ(a->servico->pedidos().back().header("SOAPAction").value_or(""), "AbrasfNFSeactionACONSULTARLOTERPS.Execute");
  EXPECT_NE(a->servico->pedidos().back().body.find("<ConsultarLoteRps.Execute xmlns=\"AbrasfNFSe\">"), std::string::npos);
  EXPECT_EQ(juntarG2(a->servico->recusas()), "");
  // An "&" the service left bare in its escaped answer is read as one "&", and so is
  // one it escaped.
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ConsultarLoteRps.ExecuteResponse "
      "xmlns=\"AbrasfNFSe\"><Resposta>&lt;ConsultarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"
      "&lt;ListaMensagemRetorno&gt;&lt;MensagemRetorno&gt;&lt;Codigo&gt;E4&lt;/Codigo&gt;&lt;Mensagem&gt;Tomador A & B "
      "&amp;amp; C invalido&lt;/Mensagem&gt;&lt;/MensagemRetorno&gt;&lt;/ListaMensagemRetorno&gt;"
      "&lt;/ConsultarLoteRpsResposta&gt;</Resposta></ConsultarLoteRps.ExecuteResponse></s:Body></s:Envelope>");
  comp.ConsultarLoteRps("78");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "E4 Tomador A & B & C invalido\n");
}

// SafeWeb: the header's Cnpj is the digits of the web-service user, taken at each call,
// and its TpAmb the environment's code; the Id on "Rps" only, without the RPS type; the
// issue date with its time; a synchronous send is not offered and sends nothing.
TEST(NfseGrupo2SafeWeb, HeaderPerCallRpsIdAndSynchronousSendNotOffered) {
  auto a = ambienteG2(familiaG2("SafeWeb"), "grupo2-safeweb");
  TZAZiNFSeX& comp = *a->comp;
  comp.Configuracoes.Geral.Emitente.WSUser = "12.345.678/0001-95";
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 15);
  comp.Emitir("3", TmodoEnvio::meLoteSincrono, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite),
            "X999 Erro de Conexão: Serviço Recepcionar Síncrono não implementado para este provedor.\n");
  EXPECT_TRUE(a->servico->pedidos().empty());
  comp.Emitir("3", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string corpo = a->servico->pedidos().at(0).body;
  EXPECT_NE(corpo.find("<RecepcionarLoteRps xmlns=\"http://www.safeweb.com.br/nfse/\"><cabecalho>&lt;CabecalhoEnvio"),
            std::string::npos)
      << corpo;
  EXPECT_NE(corpo.find("&lt;Cnpj&gt;12345678000195&lt;/Cnpj&gt;"), std::string::npos) << corpo;
  const std::string m = a->servico->mensagens().at(0);
  EXPECT_NE(m.find("<Rps Id=\"rps15A\">"), std::string::npos) << m;
  EXPECT_EQ(m.find("<InfDeclaracaoPrestacaoServico Id"), std::string::npos) << m;
  EXPECT_NE(m.find("<DataEmissao>2024-03-15T10:30:00"), std::string::npos) << m;
  // A user changed afterwards and production: the next call's header says so.
  comp.Configuracoes.Geral.Emitente.WSUser = "98765432000110";
  comp.Provider()->ConfigGeral().Ambiente = orvane::dfe::TZAZiTipoAmbiente::taProducao;
  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  const std::string c2 = a->servico->pedidos().back().body;
  EXPECT_NE(c2.find("&lt;Cnpj&gt;98765432000110&lt;/Cnpj&gt;"), std::string::npos) << c2;
  EXPECT_NE(c2.find("&lt;TpAmb&gt;1&lt;/TpAmb&gt;"), std::string::npos) << c2;
  // Nor is a query of the services taken: said, and nothing sent.
  const std::size_t antes = a->servico->pedidos().size();
  comp.ConsultarNFSeServicoTomadoPorNumero("1");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaNFSe),
            "X999 Erro de Conexão: Serviço Consultar Serviço Tomado NFSe não implementado para este provedor.\n");
  EXPECT_EQ(a->servico->pedidos().size(), antes);
}

// ISSJoinville: the batch itself is the SOAP body; the batch query reads the batch's own
// message list (not a list of the answer's root) and stores an NFS-e whose "NumeroRps"
// names no note of the list as a new note; the answer's "ns2:" prefix is no obstacle.
TEST(NfseGrupo2ISSJoinville, BodyIsTheMessageAndTheBatchQueryReading) {
  const Grupo2& f = familiaG2("ISSJoinville");
  auto a = ambienteG2(f, "grupo2-joinville");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 821, f);
  comp.Emitir("7", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const orvane::nettest::ReceivedRequest p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "https://nfsewshml.joinville.sc.gov.br/EnviarLoteRpsEnvio");
  EXPECT_NE(p.body.find("Body><EnviarLoteRpsEnvio xmlns=\"http://nfsewshml.joinville.sc.gov.br\""), std::string::npos)
      << p.body;
  const std::string ns = " xmlns:ns2=\"http://nfsewshml.joinville.sc.gov.br\"";
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ns2:ConsultarLoteRpsResposta" + ns +
      "><ns2:Situacao>4</ns2:Situacao><ns2:ListaMensagemRetornoLote>"
      "<ns2:MensagemRetornoLote><ns2:Codigo>L1</ns2:Codigo><ns2:Mensagem>um</ns2:Mensagem></ns2:MensagemRetornoLote>"
      "<ns2:MensagemRetornoLote><ns2:Codigo>L2</ns2:Codigo><ns2:Mensagem>dois</ns2:Mensagem></ns2:MensagemRetornoLote>"
      "</ns2:ListaMensagemRetornoLote><ns2:ListaMensagemRetorno><ns2:MensagemRetorno><ns2:Codigo>E9</ns2:Codigo>"
      "<ns2:Mensagem>fora</ns2:Mensagem></ns2:MensagemRetorno></ns2:ListaMensagemRetorno><ns2:ListaNfse><ns2:CompNfse>"
      "<ns2:Nfse><ns2:InfNfse><ns2:Numero>9</ns2:Numero><ns2:NumeroRps>999</ns2:NumeroRps>"
      "<ns2:CodigoVerificacao>CV9</ns2:CodigoVerificacao></ns2:InfNfse></ns2:Nfse></ns2:CompNfse></ns2:ListaNfse>"
      "</ns2:ConsultarLoteRpsResposta></s:Body></s:Envelope>");
  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  const TNFSeConsultaLoteRpsResponse& r = comp.WebService.ConsultaLoteRps;
  EXPECT_EQ(errosG2(r), "L1 um\nL2 dois\n");
  EXPECT_EQ(r.Situacao, "4");
  ASSERT_EQ(comp.NotasFiscais.Count(), 2u);
  EXPECT_EQ(comp.NotasFiscais[1].NFSe().Numero, "9");

  // A list whose second NFS-e cannot be read (an amount that is none) is refused whole:
  // the note of the first RPS takes nothing, and no note is added.
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 821, f);
  auto compNfse = [](const char* numero, const char* rps, const char* extra) {
    return std::string("<CompNfse><Nfse><InfNfse><Numero>") + numero + "</Numero><NumeroRps>" + rps +
           "</NumeroRps><CodigoVerificacao>CV</CodigoVerificacao>" + extra + "</InfNfse></Nfse></CompNfse>";
  };
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ConsultarLoteRpsResposta>"
      "<Situacao>3</Situacao><ListaNfse>" +
      compNfse("10", "821", "") + compNfse("11", "822", "<ValorCredito>1O,00</ValorCredito>") +
      "</ListaNfse></ConsultarLoteRpsResposta></s:Body></s:Envelope>");
  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  EXPECT_NE(errosG2(r).find("NFS-e 2"), std::string::npos) << errosG2(r);
  EXPECT_NE(errosG2(r).find("ValorCredito"), std::string::npos) << errosG2(r);
  EXPECT_EQ(r.Situacao, "3");
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "");

  // The situation, the list, or an NFS-e's RPS given twice: refused naming it, no note
  // takes an NFS-e.
  const std::pair<std::string, const char*> dobrados[] = {
      {"<Situacao>4</Situacao><Situacao>3</Situacao><ListaNfse>" + compNfse("10", "821", "") + "</ListaNfse>",
       "Situacao"},
      {"<Situacao>4</Situacao><ListaNfse>" + compNfse("10", "821", "") + "</ListaNfse><ListaNfse/>", "ListaNfse"},
      {"<Situacao>4</Situacao><ListaNfse>" + compNfse("10", "821", "<NumeroRps>822</NumeroRps>") + "</ListaNfse>",
       "NumeroRps"},
  };
  for (const auto& [corpo, tag] : dobrados) {
    SCOPED_TRACE(tag);
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 821, f);
    a->servico->proximaResposta("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                "<ConsultarLoteRpsResposta>" + corpo +
                                "</ConsultarLoteRpsResposta></s:Body></s:Envelope>");
    comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
    EXPECT_NE(errosG2(r).find(std::string("A tag ") + tag), std::string::npos) << errosG2(r);
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  }
}

// ISSGoiania: the reduced RPS with its Id of its own and its date with the time, the
// signature of the whole message moved into the "Rps" (the service verifies it there),
// "L000" always an alert, an entry without its RPS said while the later NFS-e are still
// stored, the query's CompNfse under the root with its cancellation, and the municipality
// names of the city file beside the program.
TEST(NfseGrupo2ISSGoiania, ReducedRpsSignatureInTheRpsAnswersAndTheCityFile) {
  const Grupo2& f = familiaG2("ISSGoiania");
  auto a = ambienteG2(f, "grupo2-goiania");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 12, f);
  n.IdentificacaoRps.Numero = "00012";
  n.Servico.CodigoTributacaoMunicipio.clear();
  comp.Emitir("1", TmodoEnvio::meAutomatico, false);
  const TNFSeEmiteResponse& e = comp.WebService.Emite;
  // The empty municipal code still written (the service's schema wants one, and says so).
  EXPECT_NE(e.ArquivoEnvio.find("<CodigoTributacaoMunicipio"), std::string::npos) << e.ArquivoEnvio;
  EXPECT_EQ(a->servico->pedidos().size(), 1u);
  comp.NotasFiscais.Clear();
  TNFSe& m = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(m, 12, f);
  m.IdentificacaoRps.Numero = "00012";
  comp.Emitir("2", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(e), "") << juntarG2(a->servico->recusas());
  const std::string& msg = e.ArquivoEnvio;
  EXPECT_NE(msg.find("<Rps Id=\"rps00012A\">"), std::string::npos) << msg;
  EXPECT_EQ(msg.find("<InfDeclaracaoPrestacaoServico Id="), std::string::npos) << msg;
  EXPECT_NE(msg.find("<DataEmissao>2024-03-15T10:30:00</DataEmissao>"), std::string::npos) << msg;
  for (const char* fora : {"ItemListaServico", "IssRetido", "ResponsavelRetencao", "CodigoCnae", "ExigibilidadeISS",
                           "MunicipioIncidencia", "Competencia", "OptanteSimplesNacional", "IncentivoFiscal",
                           "ValorIss", "DescontoCondicionado"})
    EXPECT_EQ(msg.find(std::string("<") + fora), std::string::npos) << fora;
  const std::size_t decl = msg.find("</InfDeclaracaoPrestacaoServico>");
  ASSERT_NE(decl, std::string::npos);
  EXPECT_EQ(msg.find("<Signature"), decl + 32) << msg;
  const std::string fim = "</Signature></Rps></GerarNfseEnvio>";
  EXPECT_EQ(msg.compare(msg.size() - fim.size(), fim.size(), fim), 0) << msg;
  EXPECT_EQ(MoverAssinaturaISSGoiania(msg), msg);
  const orvane::nettest::ReceivedRequest p = a->servico->pedidos().back();
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "http://nfse.goiania.go.gov.br/ws/GerarNfse");
  EXPECT_NE(p.body.find("<ws:GerarNfse><ws:ArquivoXML>&lt;GerarNfseEnvio"), std::string::npos) << p.body;
  EXPECT_EQ(p.body.find("cabecalho"), std::string::npos);

  const auto envelope = [](const std::string& op, const std::string& resposta) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op + "Response><" + op +
           "Result><" + resposta + " xmlns=\"http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd\">" + "</" +
           resposta + "></" + op + "Result></" + op + "Response></s:Body></s:Envelope>";
  };
  const auto com = [](std::string env, const std::string& conteudo) {
    const std::size_t i = env.find("\"></") + 2;
    return env.insert(i, conteudo);
  };
  const auto compNfse = [](const std::string& numero, const std::string& rps) {
    return "<CompNfse><Nfse><InfNfse><Numero>" + numero + "</Numero><CodigoVerificacao>G" + numero +
           "</CodigoVerificacao><DataEmissao>2024-03-20T08:00:00</DataEmissao><DeclaracaoPrestacaoServico>"
           "<InfDeclaracaoPrestacaoServico><Rps>" +
           (rps.empty() ? std::string() : "<IdentificacaoRps><Numero>" + rps + "</Numero><Serie>A</Serie></IdentificacaoRps>") +
           "</Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
  };
  // "L000" with an empty text is an alert; the second entry lacks its RPS, the third is read.
  a->servico->proximaResposta(com(envelope("GerarNfse", "GerarNfseResposta"),
                                  "<ListaMensagemRetorno><MensagemRetorno><Codigo>L000</Codigo><Mensagem></Mensagem>"
                                  "</MensagemRetorno></ListaMensagemRetorno><ListaNfse>" +
                                      compNfse("40", "12") + compNfse("41", "") + compNfse("42", "77") + "</ListaNfse>"));
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 12, f);
  comp.Emitir("3", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosG2(e), "X203 Não foi retornado nenhuma NFSe.\n");
  ASSERT_EQ(e.Alertas.Count(), 1u);
  EXPECT_EQ(e.Alertas[0].Codigo, "L000");
  ASSERT_EQ(comp.NotasFiscais.Count(), 2u);
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "40");
  EXPECT_EQ(comp.NotasFiscais[1].NFSe().Numero, "42");
  // A later NFS-e that does not read refuses the list: the first is not taken either.
  a->servico->proximaResposta(com(envelope("GerarNfse", "GerarNfseResposta"),
                                  "<ListaNfse>" + compNfse("43", "12") +
                                      orvane::core::replaceAll(compNfse("44", "12"), "2024-03-20T08:00:00", "amanha") +
                                      "</ListaNfse>"));
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 12, f);
  comp.Emitir("4", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosG2(e).rfind("X201 ", 0), 0u) << errosG2(e);
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "");

  // The query's CompNfse under the root: cancelled, dated by its issue.
  a->servico->proximaResposta(com(envelope("ConsultarNfseRps", "ConsultarNfseRpsResposta"),
                                  compNfse("40", "12").insert(10, "<NfseCancelamento><Confirmacao><DataHora>"
                                                                  "2024-03-25T09:00:00</DataHora></Confirmacao>"
                                                                  "</NfseCancelamento>")));
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "12";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosG2(q), "");
  EXPECT_EQ(q.DescSituacao, "Nota Cancelada");
  EXPECT_EQ(q.NumeroNota, "40");
  EXPECT_EQ(q.Data, DateTime::fromCivil(2024, 3, 20, 8, 0, 0));
  EXPECT_EQ(a->servico->pedidos().back().header("SOAPAction").value_or(""),
            "http://nfse.goiania.go.gov.br/ws/ConsultarNfseRps");
  // An NFS-e without its data is no answer to the query.
  a->servico->proximaResposta(com(envelope("ConsultarNfseRps", "ConsultarNfseRpsResposta"), "<CompNfse><Nfse/></CompNfse>"));
  q.Clear();
  q.NumeroRps = "12";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_FALSE(q.Sucesso);
  EXPECT_EQ(errosG2(q), "X203 Não foi retornado nenhuma NFSe.\n");
  // A word where a date of the answer belongs refuses it, named; no note takes the NFS-e.
  for (const auto& [de, para, lugar] :
       {std::tuple<std::string, std::string, std::string>{"2024-03-20T08:00:00", "amanha", "InfNfse/DataEmissao"},
        {"2024-03-25T09:00:00", "25/13/2024", "Confirmacao/DataHora"},
        // A number given twice is neither.
        {"<Numero>40</Numero>", "<Numero>40</Numero><Numero>41</Numero>", "A tag Numero de InfNfse aparece 2 vezes"}}) {
    SCOPED_TRACE(lugar);
    a->servico->proximaResposta(com(envelope("ConsultarNfseRps", "ConsultarNfseRpsResposta"),
                                    orvane::core::replaceAll(compNfse("40", "12").insert(10, "<NfseCancelamento><Confirmacao>"
                                                                 "<DataHora>2024-03-25T09:00:00</DataHora></Confirmacao>"
                                                                 "</NfseCancelamento>"), de, para)));
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 12, f);
    q.Clear();
    q.NumeroRps = "12";
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    EXPECT_FALSE(q.Sucesso);
    EXPECT_NE(errosG2(q).find(lugar), std::string::npos) << errosG2(q);
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  }

  // The city file beside the program: the key is the code without its first digit; its
  // state only where the address has none. Absent, nothing is completed and nothing fails.
  const std::filesystem::path cidades = orvane::platform::os::executableDir() / "CidadesISSGoiania.txt";
  std::ofstream(cidades, std::ios::binary) << "5208707;Outra;SP\r\n208707; Cidade X ;GO\r\n";
  const std::string nfse =
      "<CompNfse xmlns=\"http://nfse.goiania.go.gov.br/xsd/nfse_gyn_v02.xsd\"><Nfse><InfNfse><Numero>50</Numero>"
      "<PrestadorServico><Endereco><Endereco>Rua P</Endereco><CodigoMunicipio>5208707</CodigoMunicipio>"
      "</Endereco></PrestadorServico><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps>"
      "<IdentificacaoRps><Numero>9</Numero></IdentificacaoRps></Rps><Servico><Valores><ValorServicos>10</ValorServicos>"
      "</Valores></Servico><TomadorServico><RazaoSocial>T</RazaoSocial><Endereco><CodigoMunicipio>208707"
      "</CodigoMunicipio><Uf>PR</Uf></Endereco></TomadorServico></InfDeclaracaoPrestacaoServico>"
      "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
  comp.NotasFiscais.Clear();
  ASSERT_TRUE(comp.NotasFiscais.LoadFromString(nfse));
  std::filesystem::remove(cidades);
  const TNFSe& lida = comp.NotasFiscais[0].NFSe();
  EXPECT_EQ(lida.Prestador.Endereco.xMunicipio, "Cidade X");
  EXPECT_EQ(lida.Prestador.Endereco.UF, "GO");
  EXPECT_EQ(lida.Tomador.Endereco.xMunicipio, "");
  EXPECT_EQ(lida.Tomador.Endereco.UF, "PR");
  std::string nome = "x", uf = "y";
  MunicipioDoArquivoISSGoiania("5208707", nome, uf);
  EXPECT_EQ(nome + uf, "");

  // A damaged city file is refused whole, naming its line or its size, even when the
  // line asked for comes before the damage; an endless one is not read into memory.
  struct Danificado {
    std::string conteudo;
    const char* lugar;
  };
  const Danificado danificados[] = {{"208707;Cidade X;GO\r\n108707 Cidade Y GO\r\n", "Linha 2 do arquivo"},
                                    {"208707;Cidade X\n", "Linha 1 do arquivo"},
                                    {"208707;Cidade X;GO\n" + std::string(1100 * 1024, 'x'), "mais de 1 MB"}};
  for (const Danificado& d : danificados) {
    SCOPED_TRACE(d.lugar);
    std::ofstream(cidades, std::ios::binary) << d.conteudo;
    try {
      MunicipioDoArquivoISSGoiania("5208707", nome, uf);
      ADD_FAILURE() << "read: " << nome;
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(d.lugar), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("CidadesISSGoiania.txt"), std::string::npos) << e.what();
    }
    std::filesystem::remove(cidades);
  }
}

// SiapSistemas on the shared service: its message roots are taken only in the family's
// letter case, a root in the layout's own case is refused and nothing issued.
TEST(NfseGrupo2SiapSistemas, RootsOnlyInTheFamilysLetterCase) {
  auto a = ambienteG2(familiaG2("SiapSistemas"), "grupo2-siapsis-raiz");
  TZAZiNFSeX& comp = *a->comp;
  comp.Provider()->ConfigMsgDados().LoteRpsSincrono.DocElemento = "nfse:EnviarLoteRpsSincronoEnvio";
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 601);
  comp.Emitir("6", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosG2(comp.WebService.Emite), "");
  EXPECT_EQ(juntarG2(a->servico->recusas()), "raiz EnviarLoteRpsSincronoEnvio\n");
  EXPECT_TRUE(a->servico->mensagens().empty());
}

// ISSe: the IBS/CBS group closes the declaration when only the property's foreign postal
// code is filled, and comes back from an NFS-e whose InfNfse holds it; the batch query
// travels escaped.
TEST(NfseGrupo2ISSe, IbsCbsGroupBothWaysAndTheEscapedQuery) {
  const Grupo2& f = familiaG2("ISSe");
  auto a = ambienteG2(f, "grupo2-isse");
  TZAZiNFSeX& comp = *a->comp;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 831, f);
  n.IBSCBS.imovel.ender.endExt.cEndPost = "10115";
  const std::string xml = comp.NotasFiscais[0].GerarXML();
  EXPECT_NE(xml.find("</IBSCBS></InfDeclaracaoPrestacaoServico>"), std::string::npos) << xml;
  n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
  n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  comp.Emitir("8", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  ASSERT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "") << juntarG2(a->servico->recusas());
  // The NFS-e stored, read again, keeps the DPS's group its declaration carries.
  const std::string arquivo = comp.NotasFiscais[0].NomeArq;
  comp.NotasFiscais.Clear();
  ASSERT_TRUE(comp.NotasFiscais.LoadFromFile(arquivo)) << arquivo;
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().IBSCBS.valores.trib.gIBSCBS.CST, TCSTIBSCBS::cst000);
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().IBSCBS.valores.trib.gIBSCBS.cClassTrib, "000001");
  const orvane::nettest::ReceivedRequest q = a->servico->pedidos().back();
  EXPECT_EQ(q.header("SOAPAction").value_or(""), "http://nfse.isse.test/ws#ConsultarLoteRps");
  EXPECT_NE(q.body.find("<ws:ConsultarLoteRps><xml>&lt;ConsultarLoteRpsEnvio"), std::string::npos) << q.body;
  const std::string nfse =
      "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.01\"><InfNfse Id=\"n1\"><Numero>9</Numero>"
      "<CodigoVerificacao>X</CodigoVerificacao><DataEmissao>2026-01-10T10:00:00</DataEmissao>"
      "<IBSCBS><cLocalidadeIncid>3543402</cLocalidadeIncid><xLocalidadeIncid>Cidade</xLocalidadeIncid>"
      "<pRedutor>10.00</pRedutor></IBSCBS></InfNfse></Nfse></CompNfse>";
  comp.NotasFiscais.Clear();
  ASSERT_TRUE(comp.NotasFiscais.LoadFromString(nfse));
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().infNFSe.IBSCBS.cLocalidadeIncid, 3543402);
}

// Etherium: versions other than 2.03 and 2.04 get no provider; 2.03 reads an NFS-e's
// issue date month first.
TEST(NfseGrupo2Etherium, OtherVersionsNoProviderAndTheMonthFirstDate) {
  for (const char* v : {"2.02", "3.02"}) {
    SCOPED_TRACE(v);
    Grupo2 f = familiaG2("Etherium 2.03");
    f.versao = v;
    auto a = ambienteG2(f, std::string("grupo2-etherium-") + v);
    EXPECT_EQ(a->comp->Provider(), nullptr);
  }
  auto a = ambienteG2(familiaG2("Etherium 2.03"), "grupo2-etherium-data");
  // Month first; a date written year first cannot be mistaken and is read as it stands.
  const std::pair<const char*, DateTime> datas[] = {{"03/04/2024", DateTime::fromCivil(2024, 3, 4)},
                                                    {"2024-03-04T08:05:06", DateTime::fromCivil(2024, 3, 4, 8, 5, 6)}};
  for (const auto& [texto, data] : datas) {
    SCOPED_TRACE(texto);
    a->comp->NotasFiscais.Clear();
    const std::string nfse =
        "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.03\"><InfNfse Id=\"n1\"><Numero>9</Numero>"
        "<CodigoVerificacao>X</CodigoVerificacao><DataEmissao>" + std::string(texto) +
        "</DataEmissao></InfNfse></Nfse></CompNfse>";
    ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(nfse));
    EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().DataEmissao, data);
  }

  // The provider's own answers are dated month first as well: a batch's receipt.
  TZAZiNFSeX& comp = *a->comp;
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 611);
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><RecepcionarLoteRpsResponse "
      "xmlns=\"http://www.etherium.com.br/nfse/\"><RecepcionarLoteRpsResult>&lt;EnviarLoteRpsResposta "
      "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;NumeroLote&gt;61&lt;/NumeroLote&gt;&lt;DataRecebimento&gt;"
      "03/04/2024 10:20:30&lt;/DataRecebimento&gt;&lt;Protocolo&gt;P61&lt;/Protocolo&gt;&lt;/EnviarLoteRpsResposta&gt;"
      "</RecepcionarLoteRpsResult></RecepcionarLoteRpsResponse></s:Body></s:Envelope>");
  comp.Emitir("61", TmodoEnvio::meLoteAssincrono, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "");
  EXPECT_EQ(comp.WebService.Emite.Protocolo, "P61");
  EXPECT_EQ(comp.WebService.Emite.Data, DateTime::fromCivil(2024, 3, 4, 10, 20, 30));
}

// Libre: the batch without version or Id and no action; a send answer's CodigoErro and
// MensagemErro beside an empty list end as one error; an ErroWebServiceResposta is read
// as a send answer; the provider's name from PrestadorServico, its document from Prestador.
TEST(NfseGrupo2Libre, BatchAttributesAnswerRewritesAndTheSplitProvider) {
  auto a = ambienteG2(familiaG2("Libre"), "grupo2-libre");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 841);
  auto resposta = [](const std::string& doc) {
    std::string e;
    for (char c : doc) e += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><RecepcionarLoteRpsResponse "
           "xmlns=\"http://nfse.libre.test/ws\"><return>" + e + "</return></RecepcionarLoteRpsResponse></s:Body></s:Envelope>";
  };
  a->servico->proximaResposta(resposta(
      "<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno></ListaMensagemRetorno>"
      "<CodigoErro>E1</CodigoErro><MensagemErro>A &amp; B</MensagemErro></EnviarLoteRpsResposta>"));
  comp.Emitir("5", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "E1 A & B\n");
  const orvane::nettest::ReceivedRequest p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "");
  EXPECT_NE(a->servico->mensagens().at(0).find("<LoteRps><NumeroLote>"), std::string::npos) << a->servico->mensagens().at(0);
  a->servico->proximaResposta(resposta(
      "<ErroWebServiceResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno><MensagemRetorno>"
      "<Codigo>E2</Codigo><Mensagem>Fora do ar</Mensagem></MensagemRetorno></ListaMensagemRetorno></ErroWebServiceResposta>"));
  comp.Emitir("6", TmodoEnvio::meAutomatico, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "E2 Fora do ar\n");
  // The same error answer cut short is no empty answer: it is refused, the RPS not taken.
  a->servico->proximaResposta(resposta(
      "<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno></ListaMensagemRetorno>"
      "<CodigoErro>E1</CodigoErro><MensagemErro>A &amp; B</Mensag"));
  comp.Emitir("7", TmodoEnvio::meAutomatico, false);
  EXPECT_NE(errosG2(comp.WebService.Emite).find("Documento da resposta recusado"), std::string::npos)
      << errosG2(comp.WebService.Emite);
  EXPECT_EQ(comp.WebService.Emite.Protocolo, "");
  EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
  const std::pair<const char*, const char*> docs[] = {{"<Cnpj>11222333000181</Cnpj>", "11222333000181"},
                                                     {"<Cpf>12345678909</Cpf>", "12345678909"}};
  for (const auto& [doc, esperado] : docs) {
    SCOPED_TRACE(doc);
    const std::string nfse =
        "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.04\"><InfNfse Id=\"n1\"><Numero>9</Numero>"
        "<CodigoVerificacao>X</CodigoVerificacao><DataEmissao>2024-03-15T10:00:00</DataEmissao><PrestadorServico>"
        "<RazaoSocial>Prestadora A&amp;amp;B</RazaoSocial><Endereco><Endereco>Rua P</Endereco></Endereco></PrestadorServico>"
        "<Prestador><CpfCnpj>" + std::string(doc) + "</CpfCnpj><InscricaoMunicipal>777</InscricaoMunicipal></Prestador>"
        "</InfNfse></Nfse></CompNfse>";
    comp.NotasFiscais.Clear();
    ASSERT_TRUE(comp.NotasFiscais.LoadFromString(nfse));
    const TNFSe& n = comp.NotasFiscais[0].NFSe();
    EXPECT_EQ(n.Prestador.RazaoSocial, "Prestadora A&B");
    EXPECT_EQ(n.Prestador.Endereco.Endereco, "Rua P");
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, esperado);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "777");
    // The provider's group given twice refuses the NFS-e naming it.
    for (const char* grupo : {"PrestadorServico", "Prestador"}) {
      SCOPED_TRACE(grupo);
      const std::string inteiro = nfse.substr(nfse.find(std::string("<") + grupo + ">"),
                                              nfse.find(std::string("</") + grupo + ">") + std::strlen(grupo) + 3 -
                                                  nfse.find(std::string("<") + grupo + ">"));
      comp.NotasFiscais.Clear();
      try {
        comp.NotasFiscais.LoadFromString(orvane::core::replaceAll(nfse, inteiro, inteiro + inteiro));
        ADD_FAILURE() << "lida";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(std::string("O grupo ") + grupo + " "), std::string::npos) << e.what();
      }
    }
  }
}

// SSInformatica: each request its own nonce and token Id, the creation time in São Paulo's
// offset (the service recomputes the Id); the generation's answer read under
// "nfseDadosMsg"; the CNPJ's Base64 as password, masked in what is saved, encoded as
// stored, punctuation included.
TEST(NfseGrupo2SSInformatica, FreshTokenPerRequestGenerationAnswerAndThePassword) {
  const Grupo2& f = familiaG2("SSInformatica");
  auto a = ambienteG2(f, "grupo2-ssinformatica");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 851, f);
  comp.Emitir("11", TmodoEnvio::meUnitario, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "1");
  comp.ConsultarLoteRps("1");
  ASSERT_EQ(a->servico->pedidos().size(), 2u);
  EXPECT_EQ(juntarG2(a->servico->recusas()), "");
  auto entre = [](const std::string& t, const std::string& de, const std::string& ate) {
    const std::size_t i = t.find(de);
    return i == std::string::npos ? std::string() : t.substr(i + de.size(), t.find(ate, i + de.size()) - i - de.size());
  };
  const std::string b1 = a->servico->pedidos()[0].body, b2 = a->servico->pedidos()[1].body;
  EXPECT_NE(entre(b1, "UsernameToken-", "\""), entre(b2, "UsernameToken-", "\""));
  EXPECT_NE(entre(b1, "#Base64Binary\">", "<"), entre(b2, "#Base64Binary\">", "<"));
  for (const auto& x : std::filesystem::recursive_directory_iterator(a->pasta / "salvar")) {
    if (!x.is_regular_file()) continue;
    std::ifstream i(x.path(), std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
    EXPECT_EQ(t.find("MTIzNDU2NzgwMDAxOTU="), std::string::npos) << x.path();
  }
  comp.Configuracoes.Geral.Emitente.CNPJ = "12.345.678/0001-95";
  comp.ConsultarLoteRps("1");
  EXPECT_NE(a->servico->pedidos().back().body.find("#PasswordText\">MTIuMzQ1LjY3OC8wMDAxLTk1<"), std::string::npos)
      << a->servico->pedidos().back().body;
}

// SiapNet's reading of a returned NFS-e: municipality codes completed with their check
// digit (a wrong one corrected, an incomplete one "Codigo Invalido" naming no city), a
// taker abroad in UF "EX", the retained ISS kept and shown retained, the tourism fee out
// of the invoice total.
TEST(NfseGrupo2SiapNet, CodesCompletedTakerAbroadAndTotals) {
  auto a = ambienteG2(familiaG2("SiapNet"), "grupo2-siapnet");
  auto nfse = [](const std::string& municipio, const std::string& pais) {
    return "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse versao=\"2.00\"><InfNfse Id=\"n1\"><Numero>9</Numero>"
           "<CodigoVerificacao>X</CodigoVerificacao><DataEmissao>2024-03-15T10:00:00</DataEmissao>"
           "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>100.00"
           "</ValorServicos><ValorIss>5.00</ValorIss><ValorTTS>7.00</ValorTTS></Valores><IssRetido>1</IssRetido>"
           "<ItemListaServico>01.07</ItemListaServico><Discriminacao>x</Discriminacao><CodigoMunicipio>" +
           municipio + "</CodigoMunicipio><MunicipioIncidencia>3550300</MunicipioIncidencia></Servico>"
           "<TomadorServico><RazaoSocial>T</RazaoSocial><Endereco><Endereco>Rua T</Endereco><CodigoMunicipio>220191"
           "</CodigoMunicipio><Uf>PI</Uf></Endereco><EnderecoExterior><CodigoPais>" + pais +
           "</CodigoPais></EnderecoExterior></TomadorServico></InfDeclaracaoPrestacaoServico>"
           "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
  };
  TZAZiNFSeX& comp = *a->comp;
  ASSERT_TRUE(comp.NotasFiscais.LoadFromString(nfse("355030", "249")));
  const TNFSe& n = comp.NotasFiscais[0].NFSe();
  EXPECT_EQ(n.Servico.CodigoMunicipio, "3550308");
  EXPECT_EQ(n.Servico.MunicipioIncidencia, 3550308);
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "2201919");
  EXPECT_EQ(n.Tomador.Endereco.UF, "EX");
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorTotalNotaFiscal, 100);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIss, 5);
  EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, 5);
  comp.NotasFiscais.Clear();
  ASSERT_TRUE(comp.NotasFiscais.LoadFromString(nfse("35503", "1058")));
  const TNFSe& m = comp.NotasFiscais[0].NFSe();
  EXPECT_EQ(m.Servico.CodigoMunicipio, "Codigo Invalido");
  EXPECT_EQ(m.Servico.MunicipioPrestacaoServico, "/");
  EXPECT_EQ(m.Tomador.Endereco.UF, "PI");
  // A withholding, enforceability or withholding-party code outside its table refuses the
  // NFS-e naming the element, never read as the table's first value.
  const std::string boa = nfse("355030", "249");
  for (const auto& [elemento, errado] : {std::pair{"IssRetido", "<IssRetido>7</IssRetido>"},
                                         std::pair{"ExigibilidadeISS", "<ExigibilidadeISS>9</ExigibilidadeISS>"},
                                         std::pair{"ResponsavelRetencao", "<ResponsavelRetencao>X</ResponsavelRetencao>"}}) {
    SCOPED_TRACE(elemento);
    std::string t = orvane::core::replaceAll(boa, "<IssRetido>1</IssRetido>", "");
    t = orvane::core::replaceAll(t, "<ItemListaServico>", std::string(errado) + "<ItemListaServico>");
    comp.NotasFiscais.Clear();
    try {
      comp.NotasFiscais.LoadFromString(t);
      ADD_FAILURE() << "lida";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(elemento), std::string::npos) << e.what();
    }
  }
  // The taker's address or the service group given twice refuses the NFS-e naming it:
  // neither copy is the note's.
  for (const auto& [grupo, de, para] :
       {std::tuple{"O grupo Endereco", "</Endereco><EnderecoExterior>",
                   "</Endereco><Endereco><Endereco>Outra</Endereco></Endereco><EnderecoExterior>"},
        std::tuple{"O grupo Servico", "</Servico>", "</Servico><Servico><Discriminacao>y</Discriminacao></Servico>"}}) {
    SCOPED_TRACE(grupo);
    comp.NotasFiscais.Clear();
    try {
      comp.NotasFiscais.LoadFromString(orvane::core::replaceAll(boa, de, para));
      ADD_FAILURE() << "lida";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(grupo), std::string::npos) << e.what();
    }
  }
}

// Tecnos: the batch Id of the year and the CNPJ, the declaration's and the cancellation's
// Ids, the wrapped declaration and service data, its own codes, the company name without
// accents before the registration of the queries, "A0000" as an alert and a list without
// NFS-e; the NFS-e answered in "tcCompNfse", read with the Simples flag inverted.
TEST(NfseGrupo3Tecnos, IdsWrappersCodesCompanyNameAndAnswers) {
  auto a = ambienteG2(familiaG2("Tecnos"), "grupo3-tecnos");
  TZAZiNFSeX& comp = *a->comp;
  comp.Relogio.Agora = [] { return DateTime::fromCivil(2026, 5, 2, 9, 0, 0); };
  comp.Configuracoes.Geral.Emitente.RazSocial = "Açaí & Pão Ltda";
  const std::string cnpj = orvane::testdfe::testCertificates().issuerCnpj;
  TNFSe& n = comp.NotasFiscais.New().NFSe();
  preencherRpsG2(n, 45);
  n.ConstrucaoCivil.Art = "ART1";
  n.ConstrucaoCivil.Endereco.CEP = "01001-000";
  n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retLucroReal;
  n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
  n.Servico.CodigoPais = 1058;
  n.OptanteSimplesNacional = TnfseSimNao::snSim;
  comp.Emitir("15", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const std::string m = a->servico->mensagens().front();
  const std::string idLote = "1" + std::string("2026") + cnpj + "0000000000000015";
  EXPECT_EQ(idLote.size(), 35u);
  EXPECT_NE(m.find("<LoteRps Id=\"" + idLote + "\""), std::string::npos) << m;
  EXPECT_NE(m.find("<tcDeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico xmlns=\"http://www.abrasf.org.br/nfse.xsd\" Id=\"1" +
                   cnpj + "0000000000000045\">"),
            std::string::npos)
      << m;
  EXPECT_NE(m.find("<Servico><tcDadosServico><Valores>"), std::string::npos);
  EXPECT_NE(m.find("<ItemListaServico>1.07</ItemListaServico>"), std::string::npos);
  EXPECT_NE(m.find("<CodigoPais>1058</CodigoPais>"), std::string::npos);
  EXPECT_EQ(m.find("CodigoPaisPrestacao"), std::string::npos);
  EXPECT_NE(m.find("<RegimeEspecialTributacao/>"), std::string::npos);
  EXPECT_NE(m.find("<ResponsavelRetencao>2</ResponsavelRetencao>"), std::string::npos);
  EXPECT_NE(m.find("<Art>ART1</Art>"), std::string::npos);
  EXPECT_NE(m.find("<CepObra>01001000</CepObra>"), std::string::npos) << m;
  EXPECT_EQ(a->servico->pedidos().front().header("SOAPAction").value_or(""),
            "http://tempuri.org/mEnvioLoteRPSSincronoComRetornoLista");
  // The NFS-e issued, its wrapper kept apart and its Simples flag read as the peer means it.
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "1");
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().OptanteSimplesNacional, TnfseSimNao::snNao);

  // The queries by batch and by RPS carry the company name, plain, before the registration.
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "45";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
  EXPECT_EQ(q.NumeroNota, "1");
  EXPECT_NE(a->servico->mensagens().back().find("<RazaoSocial>Acai &amp; Pao Ltda</RazaoSocial><InscricaoMunicipal>"),
            std::string::npos)
      << a->servico->mensagens().back();

  TInfCancelamento inf;
  inf.NumeroNFSe = "123";
  inf.CodCancelamento = "1";
  inf.MotCancelamento = kMotivo;
  comp.CancelarNFSe(inf);
  const std::string k = a->servico->mensagens().back();
  EXPECT_NE(k.find("<InfPedidoCancelamento Id=\"" + cnpj + "000000123\">"), std::string::npos) << k;
  EXPECT_NE(k.find("<CodigoMunicipio>4314407</CodigoMunicipio>"), std::string::npos);

  // Codes both ways.
  IZAZiNFSeXProvider& p = *comp.Provider();
  EXPECT_EQ(p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retNenhum), "0");
  EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao::retMicroempresarioIndividual),
            "5 - Microempresário Individual (MEI)");
  EXPECT_EQ(p.ResponsavelRetencaoToStr(TnfseResponsavelRetencao::rtPrestador), "");
  bool ok = false;
  EXPECT_EQ(p.StrToResponsavelRetencao(ok, "1"), TnfseResponsavelRetencao::rtNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.StrToResponsavelRetencao(ok, "9"), TnfseResponsavelRetencao::rtNenhum);
  EXPECT_FALSE(ok);

  // "A0000" is an alert; a list without NFS-e is X203.
  const auto resposta = [](const std::string& doc) {
    std::string e;
    for (char c : doc) e += c == '<' ? std::string("&lt;") : c == '>' ? std::string("&gt;") : c == '&' ? std::string("&amp;") : std::string(1, c);
    return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
           "<mEnvioLoteRPSSincronoComRetornoListaResponse xmlns=\"http://tempuri.org/\"><mEnvioLoteRPSSincronoComRetornoListaResult>" +
           e + "</mEnvioLoteRPSSincronoComRetornoListaResult></mEnvioLoteRPSSincronoComRetornoListaResponse></s:Body></s:Envelope>";
  };
  const std::string msg = "<ListaMensagemRetorno><MensagemRetorno><Codigo>A0000</Codigo><Mensagem>Aviso</Mensagem>"
                          "</MensagemRetorno></ListaMensagemRetorno>";
  struct Caso {
    std::string doc, erros;
    std::size_t alertas;
  } casos[] = {
      {"<EnviarLoteRpsSincronoResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\">" + msg +
           "<ListaNfse></ListaNfse></EnviarLoteRpsSincronoResposta>",
       "X203 Não foi retornado nenhuma NFSe.\n", 1},
  };
  for (const Caso& c : casos) {
    comp.NotasFiscais.Clear();
    preencherRpsG2(comp.NotasFiscais.New().NFSe(), 46);
    a->servico->proximaResposta(resposta(c.doc));
    comp.Emitir("16", TmodoEnvio::meLoteSincrono, false);
    EXPECT_EQ(errosG2(comp.WebService.Emite), c.erros);
    EXPECT_EQ(comp.WebService.Emite.Alertas.Count(), c.alertas);
  }
}

// Tecnos's RPS with tax burden, payment, foreign trade and IBS/CBS figures comes back whole
// from its XML and from its INI text; without IBS/CBS figures the INI has no section of them.
TEST(NfseGrupo3Tecnos, RpsRoundTripsInXmlAndIni) {
  auto a = ambienteG2(familiaG2("Tecnos"), "grupo3-tecnos-ida-volta");
  TZAZiNFSeX& comp = *a->comp;
  TNotaFiscal& nota = comp.NotasFiscais.New();
  TNFSe& n = nota.NFSe();
  preencherRpsG2(n, 50);
  EXPECT_EQ(nota.GerarNFSeIni().find("[IBSCBSValores]"), std::string::npos);
  n.PercentualCargaTributaria = 12.5;
  n.ValorCargaTributaria = 131.25;
  n.FormaPagamento = 2;
  n.NumeroParcelas = 3;
  n.Servico.CodigoPais = 1058;
  TComExterior& c = n.Servico.comExt;
  c.tpMoeda = 790;
  c.vServMoeda = 100.5;
  c.mdPrestacao = TmdPrestacao::mpConsumoBrasil;
  c.vincPrest = TvincPrest::vpColigada;
  c.mecAFComexP = TmecAFComexP::mapsACC;
  c.nDI = "DI123";
  Tvalorestrib& v = n.IBSCBS.valores;
  v.IbsMunicipal = 0.5;
  v.ValorIbsMunicipal = 5.25;
  v.Cbs = 0.9;
  v.ValorCbs = 9.45;
  n.ConstrucaoCivil.LocalConstrucao = "Obra Centro";
  n.ConstrucaoCivil.Art = "ART7";
  n.ConstrucaoCivil.Cib = 44;
  n.ConstrucaoCivil.ReformaCivil = TnfseSimNao::snSim;
  const std::string xml = nota.GerarXML();
  EXPECT_NE(xml.find("<ComercioExterior><ModoPrestacao>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Cbs>0.90</Cbs><ValorCbs>9.45</ValorCbs></Valores>"), std::string::npos) << xml;
  const std::string ini = nota.GerarNFSeIni();
  EXPECT_NE(ini.find("[IBSCBSValores]"), std::string::npos) << ini;
  for (int forma = 0; forma < 2; ++forma) {
    SCOPED_TRACE(forma == 0 ? "XML" : "INI");
    TNotaFiscal& l = comp.NotasFiscais.New();
    ASSERT_TRUE(forma == 0 ? l.LerXML(xml) : l.LerArqIni(ini));
    const TNFSe& r = l.NFSe();
    EXPECT_DOUBLE_EQ(r.PercentualCargaTributaria, 12.5);
    EXPECT_DOUBLE_EQ(r.ValorCargaTributaria, 131.25);
    EXPECT_EQ(r.FormaPagamento, 2);
    EXPECT_EQ(r.NumeroParcelas, 3);
    EXPECT_EQ(r.Servico.comExt.tpMoeda, 790);
    EXPECT_DOUBLE_EQ(r.Servico.comExt.vServMoeda, 100.5);
    EXPECT_EQ(r.Servico.comExt.mdPrestacao, TmdPrestacao::mpConsumoBrasil);
    EXPECT_EQ(r.Servico.comExt.vincPrest, TvincPrest::vpColigada);
    EXPECT_EQ(r.Servico.comExt.mecAFComexP, TmecAFComexP::mapsACC);
    EXPECT_EQ(r.Servico.comExt.nDI, "DI123");
    EXPECT_DOUBLE_EQ(r.IBSCBS.valores.IbsMunicipal, 0.5);
    EXPECT_DOUBLE_EQ(r.IBSCBS.valores.ValorIbsMunicipal, 5.25);
    EXPECT_DOUBLE_EQ(r.IBSCBS.valores.Cbs, 0.9);
    EXPECT_DOUBLE_EQ(r.IBSCBS.valores.ValorCbs, 9.45);
    EXPECT_EQ(r.ConstrucaoCivil.LocalConstrucao, "Obra Centro");
    EXPECT_EQ(r.ConstrucaoCivil.Art, "ART7");
    EXPECT_EQ(r.ConstrucaoCivil.Cib, 44);
    EXPECT_EQ(r.ConstrucaoCivil.ReformaCivil, TnfseSimNao::snSim);
    EXPECT_EQ(r.Servico.ItemListaServico, "01.07");
    EXPECT_EQ(r.Servico.Discriminacao, kDescricao);
  }
  // A number or a code the element cannot hold refuses the reading naming it, instead of
  // reading as 0 or as the first code of its table.
  struct Ruim {
    const char *de, *para, *tag;
  } ruins[] = {{"<Cib>44</Cib>", "<Cib>4x</Cib>", "Cib"},
               {"<TipoMoeda>790</TipoMoeda>", "<TipoMoeda>R$</TipoMoeda>", "TipoMoeda"},
               {"<Cbs>0.90</Cbs>", "<Cbs>0,9x</Cbs>", "Cbs"},
               {"<ModoPrestacao>2</ModoPrestacao>", "<ModoPrestacao>9</ModoPrestacao>", "ModoPrestacao"},
               {"<VinculoPrestacao>3</VinculoPrestacao>", "<VinculoPrestacao>X</VinculoPrestacao>", "VinculoPrestacao"},
               {"<ReformaCivil>1</ReformaCivil>", "<ReformaCivil>7</ReformaCivil>", "ReformaCivil"},
               // A figure given twice is neither of the two.
               {"<Cbs>0.90</Cbs>", "<Cbs>0.90</Cbs><Cbs>9.00</Cbs>", "Cbs de Valores aparece mais de uma vez"},
               {"<TipoMoeda>790</TipoMoeda>", "<TipoMoeda>790</TipoMoeda><TipoMoeda>220</TipoMoeda>",
                "TipoMoeda de ComercioExterior aparece mais de uma vez"},
               {"<NumeroParcelas>3</NumeroParcelas>", "<NumeroParcelas>3</NumeroParcelas><NumeroParcelas>9</NumeroParcelas>",
                "NumeroParcelas"},
               {"<ComercioExterior>", "<ComercioExterior><TipoMoeda>220</TipoMoeda></ComercioExterior><ComercioExterior>",
                "ComercioExterior"}};
  for (const Ruim& ruim : ruins) {
    SCOPED_TRACE(ruim.para);
    std::string x = xml;
    const std::size_t p = x.find(ruim.de);
    ASSERT_NE(p, std::string::npos) << x;
    x.replace(p, std::strlen(ruim.de), ruim.para);
    try {
      comp.NotasFiscais.New().LerXML(x);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(ruim.tag), std::string::npos) << e.what();
    }
  }
  // So does a figure of the interchange file that is no number, naming its section and key.
  const Ruim ruinsIni[] = {{"\nCbs=", "\nCbs=9x", "[IBSCBSValores] Cbs"},
                           {"\nValorCargaTributaria=", "\nValorCargaTributaria=um", "[IdentificacaoRps] ValorCargaTributaria"},
                           {"\nCib=", "\nCib=4x", "Cib"},
                           {"\nReformaCivil=", "\nReformaCivil=7", "[ConstrucaoCivil] ReformaCivil"}};
  for (const Ruim& ruim : ruinsIni) {
    SCOPED_TRACE(ruim.para);
    std::string x = ini;
    const std::size_t p = x.find(ruim.de);
    ASSERT_NE(p, std::string::npos) << x;
    const std::size_t fim = x.find_first_of("\r\n", p + 1);
    x.replace(p, fim - p, ruim.para);
    try {
      comp.NotasFiscais.New().LerArqIni(x);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(ruim.tag), std::string::npos) << e.what();
    }
  }
}

TEST(NfseGrupo2FintelISS, VersionsHeaderIbsCbsGroupItemListAndNilMarkers) {
  // 2.01 is no version of the family.
  Grupo2 g201 = familiaG2("fintelISS 2.00");
  g201.versao = "2.01";
  EXPECT_EQ(ambienteG2(g201, "grupo2-fintel201")->comp->Provider(), nullptr);

  // 2.00: the header declares 2.02; the IBS/CBS group only with data of its own.
  auto a = ambienteG2(familiaG2("fintelISS 2.00"), "grupo2-fintel200");
  const std::string cab = a->comp->Provider()->ConfigMsgDados().DadosCabecalho;
  EXPECT_NE(cab.find("versao=\"2.02\""), std::string::npos) << cab;
  EXPECT_NE(cab.find("<versaoDados>2.02</versaoDados>"), std::string::npos) << cab;
  TNotaFiscal& n0 = a->comp->NotasFiscais.New();
  preencherRpsG2(n0.NFSe(), 3);
  EXPECT_EQ(n0.GerarXML().find("<IBSCBS>"), std::string::npos);
  n0.NFSe().IBSCBS.dest.xNome = "Destinatario";
  const std::string x0 = n0.GerarXML();
  EXPECT_NE(x0.find("<IBSCBS>"), std::string::npos) << x0;
  EXPECT_NE(x0.find("</IBSCBS></InfDeclaracaoPrestacaoServico>"), std::string::npos) << x0;

  // 2.02: one Servico per item in ListaServicos, the totals apart, the Id on the RPS,
  // all in the city table's namespace.
  Grupo2 g202 = familiaG2("fintelISS 2.00");
  g202.versao = "2.02";
  g202.xmlNameSpace = "http://www.fintel.test/nfse";
  auto b = ambienteG2(g202, "grupo2-fintel202");
  ASSERT_NE(b->comp->Provider(), nullptr);
  EXPECT_EQ(b->comp->Provider()->NomeClasse(), "TZAZiNFSeProviderfintelISS202");
  EXPECT_NE(b->comp->Provider()->ConfigMsgDados().DadosCabecalho.find("xmlns=\"http://www.fintel.test/nfse\""),
            std::string::npos);
  TNotaFiscal& n2 = b->comp->NotasFiscais.New();
  preencherRpsG2(n2.NFSe(), 15);
  EXPECT_NE(n2.GerarXML().find("<ListaServicos/>"), std::string::npos);
  for (int i = 0; i < 3; ++i) {
    TItemServicoCollectionItem& it = n2.NFSe().Servico.ItemServico.New();
    it.Descricao = "Item " + std::to_string(i + 1);
    it.ValorTotal = 100 * (i + 1);
    it.BaseCalculo = 100 * (i + 1);
    it.Aliquota = 2;
    it.ValorISS = 2 * (i + 1);
  }
  const std::string x2 = n2.GerarXML();
  EXPECT_NE(x2.find("<Rps xmlns=\"http://www.fintel.test/nfse\">"), std::string::npos) << x2;
  EXPECT_NE(x2.find("<InfDeclaracaoPrestacaoServico><Rps Id=\"rps15A\">"), std::string::npos) << x2;
  std::size_t servicos = 0;
  for (std::size_t p = x2.find("<Servico>"); p != std::string::npos; p = x2.find("<Servico>", p + 1)) ++servicos;
  EXPECT_EQ(servicos, 3u);
  EXPECT_NE(x2.find("<ListaServicos><Servico><Valores><ValorServicos>100.00</ValorServicos><ValorDeducoes>0.00"
                    "</ValorDeducoes><ValorIss>2.00</ValorIss>"),
            std::string::npos)
      << x2;
  EXPECT_NE(x2.find("<Discriminacao>Item 3</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>"), std::string::npos);
  EXPECT_NE(x2.find("<ValoresServico><ValorPis>0.00</ValorPis>"), std::string::npos) << x2;
  EXPECT_NE(x2.find("<ValorServicos>1015.00</ValorServicos></ValoresServico>"), std::string::npos) << x2;
  // The RPS written reads back with its items' values and the invoice's totals.
  n2.NFSe().Servico.Valores.ValorPis = 6.5;
  n2.NFSe().Servico.Valores.ValorLiquidoNfse = 1008.5;
  const std::string x3 = n2.GerarXML();
  TNFSe lida;
  TtpXML tipo{};
  std::string tratado;
  ASSERT_TRUE(b->comp->Provider()->LerXML(x3, lida, tipo, tratado)) << x3;
  ASSERT_EQ(lida.Servico.ItemServico.Count(), 3u);
  EXPECT_DOUBLE_EQ(lida.Servico.ItemServico[2].ValorTotal, 300);
  EXPECT_DOUBLE_EQ(lida.Servico.ItemServico[2].ValorISS, 6);
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorServicos, 1015);
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorIss, 50);
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorPis, 6.5);
  EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorLiquidoNfse, 1008.5);
  // Its INI items come back, and end at the first section without a description.
  TNFSe ini;
  const std::string texto = b->comp->Provider()->GerarIni(n2.NFSe());
  ASSERT_TRUE(b->comp->Provider()->LerIni(texto, ini)) << texto;
  ASSERT_EQ(ini.Servico.ItemServico.Count(), 3u) << texto;
  EXPECT_DOUBLE_EQ(ini.Servico.ItemServico[1].ValorTotal, 200);
  const std::size_t desc = texto.find("Descricao=Item 2");
  ASSERT_NE(desc, std::string::npos) << texto;
  std::string semDescricao = texto;
  semDescricao.erase(desc, std::string("Descricao=Item 2").size());
  TNFSe corte;
  ASSERT_TRUE(b->comp->Provider()->LerIni(semDescricao, corte));
  EXPECT_EQ(corte.Servico.ItemServico.Count(), 1u) << semDescricao;
  // An RPS without a service item is refused before anything is sent.
  b->comp->NotasFiscais.Clear();
  preencherRpsG2(b->comp->NotasFiscais.New().NFSe(), 16);
  b->comp->Emitir("21", TmodoEnvio::meLoteAssincrono, false);
  EXPECT_EQ(errosG2(b->comp->WebService.Emite), "X138 Nenhum item de serviço informado no RPS 16.\n");
  EXPECT_TRUE(b->servico->pedidos().empty());

  // 2.04: the nil markers go before the answer is read.
  auto c = ambienteG2(familiaG2("fintelISS 2.04"), "grupo2-fintel204");
  TZAZiNFSeX& comp = *c->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 204);
  std::string escapado;
  for (char ch : std::string("<RecepcionarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno>"
                             "<MensagemRetorno><Codigo>E10</Codigo><Mensagem>Recusado</Mensagem><Correcao xsi:nil=\"true\"/>"
                             "</MensagemRetorno></ListaMensagemRetorno></RecepcionarLoteRpsResposta>"))
    escapado += ch == '<' ? std::string("&lt;") : ch == '>' ? std::string("&gt;") : std::string(1, ch);
  c->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><RecepcionarLoteRpsResponse "
      "xmlns=\"http://www.abrasf.org.br\"><outputXML>" + escapado + "</outputXML></RecepcionarLoteRpsResponse></s:Body></s:Envelope>");
  comp.Emitir("20", TmodoEnvio::meLoteAssincrono, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "E10 Recusado\n");
  const auto p = c->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "http://www.abrasf.org.br/RecepcionarLoteRps");
  EXPECT_NE(p.body.find("<nfse:RecepcionarLoteRps><nfseCabecMsg>"), std::string::npos) << p.body.substr(0, 400);
}

TEST(NfseGrupo2DSF, PlainMessageInTheOperationSignedWithoutTheNamespaceAndTheRangeElement) {
  auto a = ambienteG2(familiaG2("DSF 2.00"), "grupo2-dsf200");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 71);
  comp.Emitir("1", TmodoEnvio::meUnitario, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  const auto p = a->servico->pedidos().at(0);
  EXPECT_EQ(p.header("SOAPAction").value_or(""), "");
  EXPECT_NE(p.body.find("<nfse:GerarNfse><GerarNfseEnvio><Rps>"), std::string::npos) << p.body.substr(0, 600);
  for (const char* ausente : {"nfseCabecMsg", "&lt;Rps", "CDATA", "xmlns=\"http://www.abrasf.org.br/nfse.xsd\""})
    EXPECT_EQ(p.body.find(ausente), std::string::npos) << ausente;
  comp.ConsultarNFSePorFaixa("1", "1");
  EXPECT_EQ(errosG2(comp.WebService.ConsultaNFSe), "") << juntarG2(a->servico->recusas());
  EXPECT_NE(a->servico->pedidos().back().body.find("<nfse:ConsultarNfseFaixa><ConsultarNfseFaixaEnvio>"),
            std::string::npos);

  // An answer with a bare "&" is still read.
  comp.NotasFiscais.Clear();
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 72);
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><GerarNfseResposta "
      "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo>"
      "<Mensagem>Tomador A & B invalido</Mensagem></MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta>"
      "</s:Body></s:Envelope>");
  comp.Emitir("2", TmodoEnvio::meUnitario, false);
  EXPECT_EQ(errosG2(comp.WebService.Emite), "E4 Tomador A & B invalido\n");

  // 2.03: no namespace at all in what is sent.
  auto b = ambienteG2(familiaG2("DSF 2.03"), "grupo2-dsf203");
  preencherRpsG2(b->comp->NotasFiscais.New().NFSe(), 73);
  b->comp->Emitir("3", TmodoEnvio::meUnitario, false);
  ASSERT_EQ(errosG2(b->comp->WebService.Emite), "") << juntarG2(b->servico->recusas());
  EXPECT_EQ(b->servico->pedidos().at(0).body.find("nfse.xsd"), std::string::npos);
}

// SmarAPD 2.03 and 2.04: the body and action of each form, the RPS signed (with the URI)
// only by 2.04 without "SubVersao", rates with two decimals, 2.04's taker group.
TEST(NfseGrupo3SmarAPD, FormsSignaturesRatesAndTakerBySubVersao) {
  struct Caso {
    const char* familia;
    const char* corpo;
    const char* acao;
    int assinaturas;  // the RPS's and the batch's, or the batch's alone
    const char* uri;
    const char* tomador;
  };
  const std::string ns = "http://nfse.smarapd.com.br/abrasf";
  const Caso casos[] = {
      {"SmarAPD 2.03", "<nfse:recepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio", "", 1,
       "<Reference URI=\"\">", "<Tomador>"},
      {"SmarAPD 2.04", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;cabecalho versao=\"2.04\"", "/", 2,
       "<Reference URI=\"#", "<TomadorServico>"},
      {"SmarAPD 2.04 SubVersao 1", "<nfse:recepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio", "",
       1, "<Reference URI=\"\">", "<TomadorServico>"},
      {"SmarAPD 2.04 SubVersao 2", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>&lt;", "/", 1,
       "<Reference URI=\"\">", "<TomadorServico>"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.familia);
    auto a = ambienteG2(familiaG2(k.familia), std::string("grupo3-smarapd-") + std::to_string(&k - casos));
    TNFSe& n = a->comp->NotasFiscais.New().NFSe();
    preencherRpsG2(n, 171);
    n.Servico.Valores.Aliquota = 2.5;
    a->comp->Emitir("17", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(a->comp->WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string corpo = a->servico->pedidos().front().body;
    EXPECT_NE(corpo.find(k.corpo), std::string::npos) << corpo;
    EXPECT_EQ(a->servico->pedidos().front().header("SOAPAction").value_or("-"),
              *k.acao ? ns + "/RecepcionarLoteRpsSincrono" : "");
    const std::string m = a->servico->mensagens().front();
    std::size_t assinaturas = 0;
    for (std::size_t p = m.find("<SignatureValue>"); p != std::string::npos; p = m.find("<SignatureValue>", p + 1))
      ++assinaturas;
    EXPECT_EQ(assinaturas, static_cast<std::size_t>(k.assinaturas)) << m;
    EXPECT_NE(m.find(k.uri), std::string::npos) << m;
    EXPECT_NE(m.find("<Aliquota>2.50</Aliquota>"), std::string::npos) << m;
    EXPECT_NE(m.find(k.tomador), std::string::npos);
  }
}

// SimplISS 2.03: the RPS sent as written, its Id kept, with every value even when zero and
// the rate in two decimals (four where the city asks); a cancelled NFS-e is read as such
// only in the service's own form ("Confirmacao" / "DataHoraCancelamento"); the service's
// other information with its "<br>" marks as line breaks.
TEST(NfseGrupo3SimplISS, RpsAsWrittenValuesRateCancellationFormAndLineBreaks) {
  for (const char* params : {"", "Aliquota4Casas:"}) {
    SCOPED_TRACE(params);
    auto a = ambienteG2(familiaG2("SimplISS 2.03"), std::string("grupo3-simpliss") + (*params ? "-4" : ""), nullptr, params);
    TZAZiNFSeX& comp = *a->comp;
    TNFSe& n = comp.NotasFiscais.New().NFSe();
    preencherRpsG2(n, 31);
    n.Servico.Valores.Aliquota = 2.5;
    comp.Emitir("31", TmodoEnvio::meAutomatico, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const std::string m = a->servico->mensagens().front();
    EXPECT_NE(m.find("<ListaRps><Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfDeclaracaoPrestacaoServico "
                     "Id=\"Dec_31A\"><Rps Id=\"Rps_31A\">"),
              std::string::npos)
        << m;
    EXPECT_NE(m.find(*params ? "<Aliquota>2.5000</Aliquota>" : "<Aliquota>2.50</Aliquota>"), std::string::npos) << m;
    if (*params) continue;
    for (const char* zero : {"<ValorDeducoes>0.00</ValorDeducoes>", "<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>",
                             "<ValorInss>0.00</ValorInss>", "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>",
                             "<OutrasRetencoes>0.00</OutrasRetencoes>", "<ValTotTributos>0.00</ValTotTributos>",
                             "<DescontoIncondicionado>0.00</DescontoIncondicionado>",
                             "<DescontoCondicionado>0.00</DescontoCondicionado>", "<CodigoPais>"})
      EXPECT_NE(m.find(zero), std::string::npos) << zero;
    EXPECT_EQ(a->servico->pedidos().front().header("SOAPAction").value_or(""),
              "http://nfse.abrasf.org.br/INfseService/RecepcionarLoteRps");
    ASSERT_FALSE(comp.WebService.Emite.Protocolo.empty());
    comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
    ASSERT_EQ(errosG2(comp.WebService.ConsultaLoteRps), "") << juntarG2(a->servico->recusas());

    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    auto consultar = [&] {
      q.Clear();
      q.NumeroRps = "31";
      q.SerieRps = "A";
      q.TipoRps = "1";
      comp.Provider()->ConsultaNFSeporRps();
      EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
    };
    consultar();
    const std::string resposta = q.EnvelopeRetorno;
    // The same answer with the cancellation in each form: only the service's own is read.
    // A cancellation time that is no date refuses the answer, naming its element.
    struct Forma {
      const char *confirmacao, *data;
      bool cancelada;
      const char* quando = "2024-03-16T09:00:00";
    };
    for (const Forma& x : {Forma{"Confirmacao", "DataHoraCancelamento", true}, Forma{"Confirmacao", "DataHora", false},
                           Forma{"ConfirmacaoCancelamento", "DataHoraCancelamento", false},
                           Forma{"Confirmacao", "DataHoraCancelamento", false, "2024-02-30T09:00:00"}}) {
      SCOPED_TRACE(std::string(x.confirmacao) + " " + x.data + " " + x.quando);
      std::string outra = resposta;
      const std::size_t p = outra.find("&lt;/CompNfse&gt;");
      ASSERT_NE(p, std::string::npos);
      outra.insert(p, std::string("&lt;NfseCancelamento&gt;&lt;") + x.confirmacao + "&gt;&lt;" + x.data + "&gt;" +
                          x.quando + "&lt;/" + x.data + "&gt;&lt;/" + x.confirmacao + "&gt;&lt;/NfseCancelamento&gt;");
      a->servico->proximaResposta(outra);
      const bool danificada = std::string(x.quando) != "2024-03-16T09:00:00";
      q.Clear();
      q.NumeroRps = "31";
      q.SerieRps = "A";
      q.TipoRps = "1";
      comp.Provider()->ConsultaNFSeporRps();
      if (danificada)
        EXPECT_NE(errosG2(q).find("DataHoraCancelamento"), std::string::npos) << errosG2(q);
      else
        EXPECT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
      EXPECT_EQ(q.SucessoCanc, x.cancelada);
      EXPECT_EQ(q.DescSituacao, x.cancelada ? "Nota Cancelada" : "");
    }
  }

  auto a = ambienteG2(familiaG2("SimplISS 2.03"), "grupo3-simpliss-leitura");
  TNFSe lida;
  TtpXML tipo{};
  std::string tratado;
  const std::string xml =
      "<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse><InfNfse><Numero>7</Numero>"
      "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico><Valores><ValorServicos>10</ValorServicos>"
      "</Valores><ItemListaServico>01.07</ItemListaServico><Discriminacao>x</Discriminacao>"
      "<OutrasInformacoes>linha 1&amp;lt;br&amp;gt;linha 2</OutrasInformacoes></Servico>"
      "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
  ASSERT_TRUE(a->comp->Provider()->LerXML(xml, lida, tipo, tratado));
  EXPECT_EQ(lida.OutrasInformacoes, "linha 1\r\nlinha 2");
}

// Tiplan 2.03: the declaration in its own namespace; line breaks written "\s\n"; the
// PIS/COFINS situation and rates after the values only where they are owed; the NBS code
// right after the municipal taxation code; the IBS/CBS group whole once a classification
// or a recipient is given; at most three RPS in a unitary send.
TEST(NfseGrupo3Tiplan, DeclarationNamespaceLineBreaksTaxGroupsAndUnitaryMaximum) {
  auto a = ambienteG2(familiaG2("Tiplan 2.03"), "grupo3-tiplan");
  TZAZiNFSeX& comp = *a->comp;
  TNotaFiscal& nota = comp.NotasFiscais.New();
  TNFSe& n = nota.NFSe();
  preencherRpsG2(n, 41);
  n.Servico.Discriminacao = "linha 1;linha 2";
  n.Servico.CodigoTributacaoMunicipio = "0107";
  n.Servico.CodigoNBS = "1.1501.10.00";
  std::string x = nota.GerarXML();
  EXPECT_NE(x.find("<InfDeclaracaoPrestacaoServico xmlns=\"http://www.abrasf.org.br/nfse.xsd\""), std::string::npos) << x;
  EXPECT_NE(x.find("<Discriminacao>linha 1\\s\\nlinha 2</Discriminacao>"), std::string::npos) << x;
  EXPECT_NE(x.find("<CodigoTributacaoMunicipio>0107</CodigoTributacaoMunicipio><CodigoNbs>115011000</CodigoNbs>"
                   "<Discriminacao>"),
            std::string::npos)
      << x;
  EXPECT_EQ(x.find("SituacaoTributariaPISCOFINS"), std::string::npos);
  EXPECT_EQ(x.find("<IBSCBS>"), std::string::npos);

  struct Caso {
    TCST cst;
    bool escrito;
  };
  for (const Caso& c : {Caso{TCST::cst01, true}, Caso{TCST::cst00, false}, Caso{TCST::cst08, false},
                        Caso{TCST::cst09, false}, Caso{TCST::cstVazio, false}}) {
    n.Servico.Valores.tribFed.CST = c.cst;
    n.Servico.Valores.AliquotaPis = 1.65;
    n.Servico.Valores.AliquotaCofins = 7.6;
    x = nota.GerarXML();
    EXPECT_EQ(x.find("<Aliquota>5.0000</Aliquota><SituacaoTributariaPISCOFINS>01</SituacaoTributariaPISCOFINS>"
                     "<AliquotaPis>1.65</AliquotaPis><AliquotaCofins>7.60</AliquotaCofins></Valores>") != std::string::npos,
              c.escrito)
        << static_cast<int>(c.cst) << "\n" << x;
    EXPECT_EQ(x.find("SituacaoTributariaPISCOFINS") != std::string::npos, c.escrito);
  }

  // The classification alone brings the whole group, empty values included.
  n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  n.IBSCBS.valores.trib.gIBSCBS.CST = orvane::dfe::TCSTIBSCBS::cst000;
  x = nota.GerarXML();
  EXPECT_NE(x.find("<IBSCBS><OperacaoUsoConsumoPessoal>1</OperacaoUsoConsumoPessoal><Operacao/><ValoresTributos>"
                   "<SituacaoTributaria>000</SituacaoTributaria><ClassificacaoTributaria>000001</ClassificacaoTributaria>"
                   "</ValoresTributos></IBSCBS></Servico>"),
            std::string::npos)
      << x;
  n.IBSCBS.valores.trib.gIBSCBS.cClassTrib.clear();
  n.IBSCBS.dest.xNome = "Destinatario";
  n.IBSCBS.cIndOp = "100301";
  n.IBSCBS.ConsumoPessoal = orvane::dfe::TIndicador::tiNao;
  x = nota.GerarXML();
  EXPECT_NE(x.find("<IBSCBS><OperacaoUsoConsumoPessoal>0</OperacaoUsoConsumoPessoal><Operacao>100301</Operacao>"),
            std::string::npos)
      << x;

  comp.NotasFiscais.Clear();
  for (int i = 0; i < 4; ++i) preencherRpsG2(comp.NotasFiscais.New().NFSe(), 50 + i);
  comp.Emitir("44", TmodoEnvio::meUnitario, false);
  EXPECT_NE(errosG2(comp.WebService.Emite).find("X003"), std::string::npos) << errosG2(comp.WebService.Emite);
  EXPECT_TRUE(a->servico->pedidos().empty());
}

// Infisc 2.01 and 2.03: the header as markup (2.01's without namespace, 2.03's in the
// ABRASF one) in an operation element without prefix and an empty action; the RPS
// identified "rps" + number + series in 2.01, "Rps_" in 2.03; the rate in four decimals
// (two where the city asks) in 2.01, always two in 2.03; the taker's country always; a
// range answer whose response element is reopened instead of closed is still read.
TEST(NfseGrupo3Infisc, HeaderIdsRateCountryAndTheRepairedRangeAnswer) {
  struct Caso {
    const char *familia, *params, *cabecalho, *id, *aliquota;
  };
  const Caso casos[] = {
      {"Infisc 2.01", "", "<nfseCabecMsg><cabecalho versao=\"2.01\"><versaoDados>2.01</versaoDados></cabecalho>", "rps15A",
       "<Aliquota>5.0000</Aliquota>"},
      {"Infisc 2.01", "Aliquota2Casas:", "<cabecalho versao=\"2.01\">", "rps15A", "<Aliquota>5.00</Aliquota>"},
      {"Infisc 2.03", "", "<nfseCabecMsg><cabecalho versao=\"2.03\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\">", "Rps_15A",
       "<Aliquota>5.00</Aliquota>"},
      {"Infisc 2.03", "Aliquota4Casas:", "<cabecalho versao=\"2.03\"", "Rps_15A", "<Aliquota>5.00</Aliquota>"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.familia) + " " + c.params);
    auto a = ambienteG2(familiaG2(c.familia), std::string("grupo3-infisc-") + c.familia + c.params, nullptr, c.params);
    TZAZiNFSeX& comp = *a->comp;
    TNotaFiscal& nota = comp.NotasFiscais.New();
    preencherRpsG2(nota.NFSe(), 15);
    nota.NFSe().Tomador.Endereco.CodigoPais = 0;
    nota.GerarXML();
    EXPECT_EQ(nota.NFSe().InfID.ID, c.id);
    comp.Emitir("15", TmodoEnvio::meLoteSincrono, false);
    ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
    const auto pedidos = a->servico->pedidos();
    EXPECT_EQ(pedidos.front().header("SOAPAction").value_or("-"), "");
    EXPECT_NE(pedidos.front().body.find("<RecepcionarLoteRpsSincrono xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"),
              std::string::npos)
        << pedidos.front().body;
    EXPECT_NE(pedidos.front().body.find(c.cabecalho), std::string::npos) << pedidos.front().body;
    const std::string m = a->servico->mensagens().front();
    EXPECT_NE(m.find(c.aliquota), std::string::npos) << m;
    EXPECT_NE(m.find("<Uf>SP</Uf><CodigoPais>0000</CodigoPais>"), std::string::npos) << m;
    if (*c.params) continue;

    // The range query, signed on its root; then the same answer with the response element
    // reopened where it should close.
    comp.ConsultarNFSePorFaixa("1", "1");
    const TNFSeConsultaNFSeResponse& q = comp.WebService.ConsultaNFSe;
    ASSERT_EQ(errosG2(q), "") << juntarG2(a->servico->recusas());
    EXPECT_NE(a->servico->mensagens().back().find("<Reference URI=\"\">"), std::string::npos);
    std::string torta = q.EnvelopeRetorno;
    const std::size_t p = torta.find("</ConsultarNfseFaixaResposta></ConsultarNfseFaixaResponse>");
    ASSERT_NE(p, std::string::npos) << torta;
    torta.erase(p + 1, 1);
    a->servico->proximaResposta(torta);
    comp.ConsultarNFSePorFaixa("1", "1");
    EXPECT_EQ(errosG2(q), "");
    EXPECT_NE(q.ArquivoRetorno.find("<Numero>1</Numero>"), std::string::npos) << q.ArquivoRetorno;
  }
}

// SimplISS 2.03: an answer whose embedded document carries a text's "&" unescaped is still
// read, the character kept; the escaped ones stay as they are.
TEST(NfseGrupo3SimplISS, AnAnswerWithAnUnescapedAmpersandIsRead) {
  auto a = ambienteG2(familiaG2("SimplISS 2.03"), "grupo3-simpliss-ecomercial");
  TZAZiNFSeX& comp = *a->comp;
  preencherRpsG2(comp.NotasFiscais.New().NFSe(), 32);
  comp.Emitir("32", TmodoEnvio::meAutomatico, false);
  ASSERT_EQ(errosG2(comp.WebService.Emite), "") << juntarG2(a->servico->recusas());
  comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
  TNFSeConsultaLoteRpsResponse& l = comp.WebService.ConsultaLoteRps;
  ASSERT_EQ(errosG2(l), "") << juntarG2(a->servico->recusas());
  const std::string original = l.EnvelopeRetorno;
  for (const char* forma : {"A&amp;B Ltda", "A&B Ltda"}) {
    SCOPED_TRACE(forma);
    std::string resposta = original;
    const std::size_t p = resposta.find("Cliente 32 A&amp;amp;B Ltda");
    ASSERT_NE(p, std::string::npos) << resposta;
    resposta.replace(p + 11, 16, forma);
    a->servico->proximaResposta(resposta);
    comp.NotasFiscais.Clear();
    comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
    ASSERT_EQ(errosG2(l), "");
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Tomador.RazaoSocial, "Cliente 32 A&B Ltda");
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Servico.Discriminacao, kDescricao);
  }
}
