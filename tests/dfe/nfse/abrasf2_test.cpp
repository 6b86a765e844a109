// The ABRASF 2.0x provider and its families Actcon, Adm, ADPM and AEG against the local
// ABRASF 2 service over TLS: each city of the table reaches its family through the
// factory, issues one RPS and cancels the NFS-e it got; the service checks the family's
// framing, action, RPS schema and signatures and answers from what it received. Then
// the messages the layout base builds, the sorting of the answer messages and the
// answers that must not pass.
#include <gtest/gtest.h>

#include <initializer_list>

#include <fstream>
#include <functional>
#include <utility>

#include "core/text.h"
#include "dfe/nfse/abrasf/provider_v2.h"
#include "dfe/nfse/core/componente.h"
#include "dfe/nfse/provider/fabrica.h"
#include "dfe/nfse/providers/adpm/provider.h"
#include "dfe/nfse/providers/ipm/provider204.h"
#include "dfe/nfse/providers/tinus/provider.h"
#include "platform/dfe/crypto.h"
#include "platform/dfe/xml.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/dfe/nfse/livro_municipal.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/municipal_kit.h"

using namespace orvane::dfe::nfse;
namespace tk = orvane::testkit;
namespace pd = orvane::platform::dfe;
using orvane::core::DateTime;

namespace {

// The layout namespaces the Actcon and Adm rows share: novoAmbiente writes them as the city's
// HomXMLNameSpace and into both schemas. They are not the SOAP namespaces, which novoAmbiente
// picks apart from these and which name the calls instead of the message elements. The first test
// also looks for kNsActcon in the message sent, so the table and that check cannot drift apart.
const char* const kNsActcon = "http://nfse.actcon.test/hom/nfse.xsd";
const char* const kNsAdm = "http://nfse.adm.test/manual/nfse_v201.xsd";

struct Cidade {
  const char* nome;
  int codigo;
  const char* provedor;
  const char* versao;
  // Selects the behaviour of the local service and the branch of wire checks in the first test.
  // Two rows may share it, as the Actcon ones do, and then the version tells them apart.
  tk::FamiliaAbrasf2 familia;
  const char* classe;
  // The folder the family's schema is kept in, below the provider's; its file name.
  const char* pastaSchema;
  const char* arquivoSchema;
  // Namespace of the layout's own elements. It goes into the city file and the component's schema
  // for each row; the service's schema gets it too, except for the families semNamespace names.
  const char* nsLayout;
  bool lote;  // sends asynchronous batches: the NFS-e comes from the batch query
};

// Each row is enrolled in the issue and cancel test, in the repeated RPS test and in the ledger
// test without further code. The order counts: cidade() returns the first row of a family, so
// asking for Actcon without a version gives 2.01. A row of a new family also needs a branch in the
// first test's switch, and its schema folder and file must be the ones the provider looks for.
const Cidade kCidades[] = {
    {"Actcon 2.01", 3509502, "Actcon", "2.01", tk::FamiliaAbrasf2::Actcon, "TZAZiNFSeProviderActcon201",
     "Actcon/2.01/Homologacao", "nfse_v201.xsd", kNsActcon, true},
    {"Actcon 2.02", 3304557, "Actcon", "2.02", tk::FamiliaAbrasf2::Actcon, "TZAZiNFSeProviderActcon202",
     "Actcon/2.02/Homologacao", "nfse_v202.xsd", kNsActcon, true},
    {"Adm", 4106902, "Adm", "2.01", tk::FamiliaAbrasf2::Adm, "TZAZiNFSeProviderAdm201", "Adm/2.01", "nfse_v201.xsd",
     kNsAdm, true},
    {"ADPM", 3106200, "ADPM", "2.03", tk::FamiliaAbrasf2::ADPM, "TZAZiNFSeProviderADPM203", "ADPM/2.03", "nfse.xsd",
     kNamespaceABRASF, false},
    {"AEG", 4314902, "AEG", "2.02", tk::FamiliaAbrasf2::AEG, "TZAZiNFSeProviderAEG202", "AEG/2.02", "nfse.xsd",
     kNamespaceABRASF, false},
    {"Asten", 3548708, "Asten", "2.02", tk::FamiliaAbrasf2::Asten, "TZAZiNFSeProviderAsten202", "Asten/2.02",
     "nfse.xsd", kNamespaceABRASF, false},
    {"BWSistemas", 2927408, "BWSistemas", "2.00", tk::FamiliaAbrasf2::BWSistemas, "TZAZiNFSeProviderBWSistemas200",
     "BWSistemas/2.00", "nfse.xsd", kNamespaceABRASF, false},
    {"DBSeller 2.04", 4314407, "DBSeller", "2.04", tk::FamiliaAbrasf2::DBSeller, "TZAZiNFSeProviderDBSeller204",
     "DBSeller/2.04", "nfse.xsd", kNamespaceABRASF, true},
    {"Centi", 5208707, "Centi", "2.02", tk::FamiliaAbrasf2::Centi, "TZAZiNFSeProviderCenti202", "Centi/2.02",
     "nfse.xsd", kNamespaceABRASF, false},
    {"Tinus 2.03", 2611606, "Tinus", "2.03", tk::FamiliaAbrasf2::Tinus, "TZAZiNFSeProviderTinus203", "Tinus/2.03",
     "nfse.xsd", kNamespaceABRASF, false},
    {"ABase", 2704302, "ABase", "2.01", tk::FamiliaAbrasf2::ABase, "TZAZiNFSeProviderABase201", "ABase/2.01",
     "nfse.xsd", "http://nfse.abase.test/nfse.xsd", true},
    {"Citta", 3170206, "Citta", "2.03", tk::FamiliaAbrasf2::Citta, "TZAZiNFSeProviderCitta203", "Citta/2.03",
     "nfse.xsd", kNamespaceABRASF, false},
    {"IPM 2.04", 4205407, "IPM", "2.04", tk::FamiliaAbrasf2::IPM, "TZAZiNFSeProviderIPM204", "IPM/2.04",
     "nfse_rt.xsd", kNamespaceABRASF, false},
};

// The families that connect without a client certificate.
bool semCertificado(tk::FamiliaAbrasf2 f) {
  // Callers negate this to decide whether the service demands a client certificate. The component
  // is configured with a certificate file for each family all the same, so the first test really
  // observes that AEG, Asten and ABase leave it out of the connection, not that there was none to
  // present.
  return f == tk::FamiliaAbrasf2::AEG || f == tk::FamiliaAbrasf2::Asten || f == tk::FamiliaAbrasf2::ABase ||
         f == tk::FamiliaAbrasf2::IPM;
}
// The families whose messages travel without the layout's namespace.
bool semNamespace(tk::FamiliaAbrasf2 f) {
  // For these the service's RPS schema is written with an empty namespace, because a schema with a
  // target namespace does not match unqualified elements. The component's own schema keeps the
  // layout's namespace, so the two copies differ for these families.
  return f == tk::FamiliaAbrasf2::BWSistemas || f == tk::FamiliaAbrasf2::Citta;
}

// The bench a test holds on to: the folder, the component under test and the service it talks to.
// Members are destroyed in reverse order, so the service goes first and then the component.
// Destroying it does not remove the folder, which is what lets the ledger test start a new service
// on an old state.
struct Ambiente {
  std::filesystem::path pasta;
  std::unique_ptr<TZAZiNFSeX> comp;
  std::unique_ptr<tk::Abrasf2Service> servico;
};

// Builds a bench in an order that matters: the service's settings, the caller's changes to them,
// the running service, the city file with its address, the component's schema, the component's
// settings and last the choice of the city. With exigirCertificado false the service asks for no
// client certificate; ajustar may change any service setting before the start; an empty pkcs12
// means the issuer's own certificate.
std::unique_ptr<Ambiente> novoAmbiente(const Cidade& c, const std::string& nome, bool exigirCertificado = true,
                                       const std::function<void(tk::Abrasf2ServiceConfig&)>& ajustar = {},
                                       const std::filesystem::path& pkcs12 = {}) {
  auto a = std::make_unique<Ambiente>();
  a->pasta = orvane::testdfe::scratchFolder(nome);
  const auto& certs = orvane::testdfe::testCertificates();
  tk::Abrasf2ServiceConfig sc;
  sc.familia = c.familia;
  // The SOAP namespace of the calls, needed only by the four families named here; the others get
  // an empty one. The same value is written to HomNameSpace further down, so what the service
  // expects and what the component is told come from one place.
  sc.nameSpace = c.familia == tk::FamiliaAbrasf2::Actcon     ? "http://nfse.actcon.test/ws/hom"
                 : c.familia == tk::FamiliaAbrasf2::Adm      ? "http://nfse.adm.test/ws"
                 : c.familia == tk::FamiliaAbrasf2::DBSeller ? "http://nfse.dbseller.test/webservice/index/homologacao"
                 : c.familia == tk::FamiliaAbrasf2::ABase    ? "http://nfse.abase.test/NFSeWS"
                                                             : "";
  // A base to which the operation's name is appended: the Actcon check in the first test expects
  // it followed by RecepcionarLoteRps. ABase, IPM and DBSeller are expected to send other values,
  // although the city file gives them this one too.
  sc.acao = "http://nfse.actcon.test/acao/hom/";
  // Must stay equal to WSChaveAutoriz below. The component sends that key as the whole
  // Authorization header for ADPM, with no scheme word before it, and the first test compares the
  // header with the same text.
  if (c.familia == tk::FamiliaAbrasf2::ADPM) sc.autorizacao = "chave-autoriz-adpm";
  // IPM 2.04: the user and password of the company below, as Basic.
  if (c.familia == tk::FamiliaAbrasf2::IPM)
    sc.autorizacao = "Basic " + orvane::platform::dfe::base64Encode("usuario-prefeitura:senha-bw-456");
  // The service validates against a schema of its own under "servico", apart from the one the
  // component uses under "schemas". A message therefore has to satisfy two independently written
  // files, and a component that skipped its own validation would still be judged.
  sc.schemaRps = a->pasta / "servico" / "abrasf2.xsd";
  // The last argument is true for Adm alone, here and in the component's copy below. The two calls
  // must agree on it, or one side would refuse what the other accepts. For the families without a
  // namespace this copy differs from the component's in the namespace only.
  tk::Abrasf2Service::escreverSchema(sc.schemaRps, semNamespace(c.familia) ? "" : c.nsLayout,
                                     c.familia == tk::FamiliaAbrasf2::Adm);
  sc.signerCa = certs.caPem;
  // The signer's and the client's certificates are judged by the same test authority. Leaving
  // clientCa unset is what makes a service that takes connections without a certificate; many
  // tests below ask for that even for families that do present one, because their subject is the
  // answer and not the connection.
  if (exigirCertificado) sc.clientCa = certs.caPem;
  // Runs after the defaults and before the service exists, so a caller can override any of them,
  // as the Centi test does with the status of a cancellation and the ledger with the state path.
  // The namespace and action are read from sc again for the city file and so follow a change, but
  // the schema was already written to its path above.
  if (ajustar) ajustar(sc);
  // The service has to be up before the city file is written, since its address is asked of the
  // running object.
  a->servico = std::make_unique<tk::Abrasf2Service>(sc);
  const std::string url = a->servico->url();
  {
    // The inner block closes the stream, so the file is complete on disk before the component
    // reads it. Binary mode keeps each line break as written instead of letting a platform
    // translate it. Both environments point to the one service but have different namespaces and
    // actions, so a call made with the production set would show in what the service receives.
    // Only the Recepcionar address is given, and the cancellations and queries of the tests rely
    // on it too.
    std::ofstream o(a->pasta / "cidades.ini", std::ios::binary);
    o << "[" << c.codigo << "]\r\nNome=Cidade " << c.provedor << "\r\nUF=SP\r\nProvedor=" << c.provedor
      << "\r\nVersao=" << c.versao << "\r\nHomRecepcionar=" << url << "\r\nProRecepcionar=" << url << "\r\n"
      << "HomNameSpace=" << sc.nameSpace << "\r\nHomXMLNameSpace=" << c.nsLayout << "\r\nHomSoapAction=" << sc.acao
      << "\r\nProNameSpace=http://nfse.actcon.test/ws/pro\r\nProXMLNameSpace=http://nfse.actcon.test/pro/nfse.xsd"
      << "\r\nProSoapAction=http://nfse.actcon.test/acao/pro/\r\n";
  }
  // Placed below the provider's folder, which the component is told to work out for itself by
  // MontarPathSchema. A wrong pastaSchema or arquivoSchema in the table leaves the component
  // without the file at the place where it looks.
  tk::Abrasf2Service::escreverSchema(a->pasta / "schemas" / c.pastaSchema / c.arquivoSchema, c.nsLayout,
                                     c.familia == tk::FamiliaAbrasf2::Adm);
  a->comp = std::make_unique<TZAZiNFSeX>();
  TConfiguracoesNFSe& cfg = a->comp->Configuracoes;
  cfg.Arquivos.IniServicos = a->pasta / "cidades.ini";
  cfg.Arquivos.PathSchemas = a->pasta / "schemas";
  cfg.Geral.MontarPathSchema = true;
  cfg.Arquivos.PathSalvar = a->pasta / "salvar";
  cfg.Arquivos.PathNFSe = a->pasta / "nfse";
  cfg.Arquivos.PathCan = a->pasta / "can";
  // Saving is on so that the first test has files to examine: it opens each stored XML and looks
  // for the keys and the password in it.
  cfg.Arquivos.Salvar = true;
  for (const auto& p : {cfg.Arquivos.PathSalvar, cfg.Arquivos.PathNFSe, cfg.Arquivos.PathCan})
    std::filesystem::create_directories(p);
  // The local service's certificate comes from a test authority that no system store knows, so the
  // component must be told to trust it. This keeps the server's identity checked in each test
  // instead of switching the check off.
  cfg.WebServices.CertificadosConfiaveis = tk::Abrasf2Service::caDoServidor();
  cfg.WebServices.TimeOut = 10000;
  // Only the ledger test passes another file here, to speak to the service as a different company
  // while the rest of the settings stay the same.
  cfg.Certificados.ArquivoPFX = pkcs12.empty() ? certs.issuerP12 : pkcs12;
  // A reference, not the password itself. The component resolves it through the Segredos callback
  // set on the next line, so the two must use the same reference text; any other reference gets an
  // empty string.
  cfg.Certificados.Senha = "ref.senha";
  // The lambda holds its own copy of the password, because the component keeps calling it after
  // this function has returned.
  cfg.Segredos = [senha = certs.password](std::string_view ref) { return ref == "ref.senha" ? senha : std::string(); };
  // The same registration is the provider of each RPS that preencherRps fills, so the company that
  // sends, the one in the document and the one in the default certificate are one and the same.
  cfg.Geral.Emitente.CNPJ = certs.issuerCnpj;
  cfg.Geral.Emitente.InscMun = "12345";
  // All the credentials are filled for each family and each provider takes its own. The user
  // becomes RequestId for Adm, UserName for BWSistemas and "usuario" in Centi's JSON; the access
  // key becomes Key for Adm and ChaveAcesso for AEG; the authorization key becomes Auth for Adm,
  // Token for Asten and the whole header for ADPM.
  cfg.Geral.Emitente.WSUser = "usuario-prefeitura";
  cfg.Geral.Emitente.WSSenha = "senha-bw-456";
  cfg.Geral.Emitente.WSChaveAcesso = "chave-acesso-123";
  cfg.Geral.Emitente.WSChaveAutoriz = "chave-autoriz-adpm";
  // With both automatic queries off, one call of a test gives one message. The tests depend on it
  // when they count messages, when they take the first request as the emission and the last as the
  // cancellation, and when they query a batch themselves.
  cfg.Geral.ConsultaLoteAposEnvio = false;
  cfg.Geral.ConsultaAposCancelar = false;
  // Comes last because it makes the component look the city up, and for that the city file, the
  // schema folders and the credentials have to be in place. The tests use Provider() straight
  // afterwards.
  cfg.Geral.SetCodigoMunicipio(c.codigo);
  return a;
}

// Fills a complete RPS from one number, which also shows in the taker's name and in the service
// value. A test can thus tell which RPS an NFS-e was built from, and calling it twice with one
// number gives the same RPS again, as the repeated RPS test needs.
void preencherRps(TNFSe& n, int numero) {
  n.IdentificacaoRps.Numero = std::to_string(numero);
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = DateTime::fromCivil(2024, 3, 15, 10, 30, 0);
  n.Competencia = DateTime::fromCivil(2024, 3, 1);
  n.OptanteSimplesNacional = TnfseSimNao::snNao;
  n.IncentivadorCultural = TnfseSimNao::snNao;
  TDadosServico& s = n.Servico;
  // Follows the number: RPS 101 is worth 1101, RPS 34 is worth 1034 and RPS 35 is worth 1035, the
  // figures later checks expect. The tax and the rate below are the same for each RPS.
  s.Valores.ValorServicos = 1000 + numero;
  s.Valores.ValorIss = 50;
  // A fraction here; what goes on the wire is each family's matter. ADPM and IPM are expected to
  // write 5.00, while Actcon 2.02 writes 0.0500, or 5.0000 under one of its city switches.
  s.Valores.Aliquota = 0.05;
  s.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
  s.ItemListaServico = "107";
  s.Discriminacao = "Desenvolvimento de sistemas";
  // The municipality is kept twice, as text for the place of the service and as a number for the
  // place where the tax is due. A change to one has to be made to the other, or the RPS describes
  // two cities.
  s.CodigoMunicipio = "3550308";
  s.MunicipioIncidencia = 3550308;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = orvane::testdfe::testCertificates().issuerCnpj;
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  TDadosTomador& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Cliente " + std::to_string(numero) + " Ltda";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "3550308";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "01001-000";
  t.Endereco.CodigoPais = 1058;
}

// One line for each error, the code, a space, the description and a line break. Several tests
// compare the whole text, break included, so its form is part of what they check; an empty result
// means that there was no error at all.
std::string erros(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (std::size_t i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s;
}

// Used on the refusals the service noted. An empty list gives an empty string, and comparing that
// with "" instead of only testing for emptiness makes a failing test print the reasons.
std::string juntar(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

}  // namespace

// Walks each row through the same round: choose the provider, issue, query the batch where the
// city works that way, compare the stored note, cancel, then inspect the raw traffic and the files
// left behind. An ASSERT that fails returns from the whole function, so the cities after the
// failing one are not tried in that run; SCOPED_TRACE says which city it was.
TEST(NfseAbrasf2Familias, EachCityIssuesAndCancelsThroughItsFamily) {
  for (const Cidade& c : kCidades) {
    SCOPED_TRACE(c.nome);
    // The version is part of the folder's name because Actcon has two rows, and they would
    // otherwise share one folder, with its city file, schemas and saved notes.
    auto a = novoAmbiente(c, std::string("abrasf2-") + c.provedor + c.versao, !semCertificado(c.familia));
    TZAZiNFSeX& comp = *a->comp;
    ASSERT_NE(comp.Provider(), nullptr);
    EXPECT_EQ(comp.Provider()->NomeClasse(), c.classe);
    preencherRps(comp.NotasFiscais.New().NFSe(), 101);
    if (c.familia == tk::FamiliaAbrasf2::DBSeller) {
      // Two deduction documents: an NF-e by its key, another document by its number.
      TDocDeducaoCollection& docs = comp.NotasFiscais[0].NFSe().Servico.Valores.DocDeducao;
      // This document feeds the deduction check further down: the number 123 is expected to come
      // from nDocFisc, and the state SP from the key, whose first two digits are the state's code.
      TDocDeducaoCollectionItem& a1 = docs.New();
      a1.tpDedRed = TtpDedRed::drOutrasDeducoes;
      a1.chNFe = "35240311222333000181550010000001231000001230";
      a1.nDocFisc = "123";
      a1.fornec.Identificacao.CpfCnpj = "11222333000181";
      TDocDeducaoCollectionItem& a2 = docs.New();
      a2.tpDedRed = TtpDedRed::drProfissionalParceiro;
      a2.nDoc = "REC-77";
      a2.fornec.Identificacao.CpfCnpj = "52998224725";
    }
    if (c.familia == tk::FamiliaAbrasf2::Tinus) comp.NotasFiscais[0].NFSe().Servico.CodigoNBS = "115011000";
    if (c.familia == tk::FamiliaAbrasf2::Centi) {
      // Quotes and a line break are the two things a JSON body cannot carry as they stand. The
      // check on Centi's body below expects the quotes escaped and the break turned into a
      // semicolon, so this text must keep both.
      comp.NotasFiscais[0].NFSe().Servico.Discriminacao = "Servico \"especial\"\r\nsegunda linha";
      comp.NotasFiscais[0].NFSe().Servico.CodigoTributacaoMunicipio = "0107";
    }
    // An ampersand of the description reaches the service as the same text, whether the
    // family sends the message as elements, as CDATA or escaped inside one field.
    const std::string discriminacao = c.familia == tk::FamiliaAbrasf2::Centi
                                          ? comp.NotasFiscais[0].NFSe().Servico.Discriminacao
                                          : "Pecas & servicos <urgentes>";
    // Centi gets back the text it was given above; the others get one with an ampersand and angle
    // brackets. The comparison after the emission shows whether each level of escaping was undone
    // exactly once: one too few would leave "&amp;" in the text, one too many would break the
    // message.
    comp.NotasFiscais[0].NFSe().Servico.Discriminacao = discriminacao;
    // Automatic mode leaves the operation to the provider, and the wire checks show the choice: a
    // batch for Actcon, a synchronous batch for ADPM, a single generation for BWSistemas and
    // Centi. The "7" is the batch number and comes back in DBSeller's "Lote_7".
    comp.Emitir("7", TmodoEnvio::meAutomatico, false);
    const TNFSeEmiteResponse& e = comp.WebService.Emite;
    ASSERT_TRUE(e.Erros.Count() == 0) << erros(e) << juntar(a->servico->recusas());
    // For these cities the emission brings back just a receipt with a protocol. The note is
    // confirmed by the batch query, so without this step the checks below would find it still
    // unconfirmed.
    if (c.lote) {
      ASSERT_FALSE(e.Protocolo.empty());
      comp.ConsultarLoteRps(e.Protocolo);
      const TNFSeConsultaLoteRpsResponse& q = comp.WebService.ConsultaLoteRps;
      ASSERT_TRUE(q.Erros.Count() == 0) << erros(q) << juntar(a->servico->recusas());
      EXPECT_EQ(q.Situacao, "4");
    }
    // The stored NFS-e is the one the service built from the RPS sent.
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    // Kept as a reference on purpose. It is read again after the cancellation, to see that the
    // cancelled state reached the stored note and not just the answer object.
    TNotaFiscal& n = comp.NotasFiscais[0];
    EXPECT_TRUE(n.Confirmada);
    EXPECT_EQ(n.NFSe().Numero, "1");
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Numero, "101");
    EXPECT_EQ(n.NFSe().IdentificacaoRps.Serie, "A");
    EXPECT_EQ(n.NFSe().Tomador.RazaoSocial, "Cliente 101 Ltda");
    // The amount 1101 is 1000 plus the RPS number 101. It can only come from the RPS sent, since
    // the service builds the NFS-e out of what it received.
    EXPECT_DOUBLE_EQ(n.NFSe().Servico.Valores.ValorServicos, 1101);
    // Centi is left out because its message rewrites the line break of the description, so the
    // text that returns is not the text that was set.
    if (c.familia != tk::FamiliaAbrasf2::Centi) {
      EXPECT_EQ(n.NFSe().Servico.Discriminacao, discriminacao);
    }
    EXPECT_TRUE(std::filesystem::exists(n.NomeArq)) << n.NomeArq;

    // Filled with more than any one family sends. The number serves them all, while Centi also
    // sends the verification code, the reason and the key, and Tinus sends the key and the code as
    // its national cancellation data.
    TInfCancelamento inf;
    inf.NumeroNFSe = "1";
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "CV1X";
    inf.ChaveNFSe = "CHAVE1";
    inf.MotCancelamento = "Erro na emissao";
    comp.CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& k = comp.WebService.CancelaNFSe;
    ASSERT_TRUE(k.Erros.Count() == 0) << erros(k) << juntar(a->servico->recusas());
    EXPECT_EQ(k.RetCancelamento.Situacao, "Cancelado");
    EXPECT_EQ(k.RetCancelamento.Sucesso, "Sim");
    EXPECT_EQ(k.RetCancelamento.Pedido.IdentificacaoNfse.Numero, "1");
    if (c.familia != tk::FamiliaAbrasf2::Centi) {
      EXPECT_TRUE(std::filesystem::exists(k.PathNome)) << k.PathNome;
    }
    EXPECT_EQ(n.NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
    // The service notes a refusal for each message it objects to. An empty list after the whole
    // round covers framing, schema and signature for both the emission and the cancellation, which
    // the answers alone would not show.
    EXPECT_EQ(juntar(a->servico->recusas()), "");

    // What each family puts on the wire.
    const auto pedidos = a->servico->pedidos();
    // The requests are the raw HTTP, the messages are the ABRASF documents the service unwrapped
    // from them. Both lists are copies taken here, before some branches below send more, so
    // front() remains the emission and back() the cancellation. A branch that makes a new call has
    // to ask the service again.
    const auto msgs = a->servico->mensagens();
    ASSERT_FALSE(pedidos.empty());
    const std::string& envio = msgs.front();
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a family is added.
    switch (c.familia) {
      case tk::FamiliaAbrasf2::Actcon:
        EXPECT_EQ(pedidos.front().header("SOAPAction").value_or(""), "http://nfse.actcon.test/acao/hom/RecepcionarLoteRps");
        EXPECT_NE(envio.find(std::string("<EnviarLoteRpsEnvio xmlns=\"") + kNsActcon + "\">"), std::string::npos)
            << envio;
        EXPECT_NE(envio.find(c.versao == std::string("2.01") ? "versao=\"2.01\"" : "versao=\"2.02\""),
                  std::string::npos);
        // 2.01 names the taker "TomadorServico" and writes dates alone; 2.02 does not.
        EXPECT_NE(envio.find(c.versao == std::string("2.01") ? "<TomadorServico>" : "<Tomador>"), std::string::npos);
        EXPECT_NE(envio.find(c.versao == std::string("2.01") ? "<DataEmissao>2024-03-15</DataEmissao>"
                                                             : "<DataEmissao>2024-03-15T10:30:00</DataEmissao>"),
                  std::string::npos);
        break;
      case tk::FamiliaAbrasf2::Adm:
        // One unbroken string fixes the order as well as the values: the three credentials stand
        // between the provider's registration and the count, and Resposta between the count and
        // the list. Elements of a schema sequence in another order would be refused.
        EXPECT_NE(envio.find("</InscricaoMunicipal><Key>chave-acesso-123</Key><Auth>chave-autoriz-adpm</Auth>"
                             "<RequestId>usuario-prefeitura</RequestId><QuantidadeRps>1</QuantidadeRps>"
                             "<Resposta>1</Resposta><ListaRps>"),
                  std::string::npos)
            << envio;
        break;
      case tk::FamiliaAbrasf2::ADPM:
        // The header is compared whole, so a scheme such as "Basic " before the key would fail.
        // The rate of 0.05 set in the RPS has to leave as 5.00, a percentage with two decimals.
        EXPECT_EQ(pedidos.front().header("Authorization").value_or(""), "chave-autoriz-adpm");
        EXPECT_NE(envio.find("<EnviarLoteRpsSincronoEnvio"), std::string::npos) << envio;
        EXPECT_NE(envio.find("<Aliquota>5.00</Aliquota>"), std::string::npos) << envio;
        break;
      case tk::FamiliaAbrasf2::AEG:
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with". The idiom is used all over these tests where the first element
        // matters and not just its presence.
        EXPECT_EQ(envio.rfind(std::string("<EnviarLoteRpsSincronoEnvio xmlns=\"") + kNamespaceABRASF + "\"><LoteRps", 0),
                  0u)
            << envio;
        // The block that carries AEG's keys has to be the last child of the message. The check
        // includes the closing tag of the root to prove it, and the method named inside must be
        // the root's own name.
        EXPECT_NE(envio.find("<MetodoInfo><Seguranca><ChaveAcesso>chave-acesso-123</ChaveAcesso><ChaveAutorizacao>"
                             "chave-autoriz-adpm</ChaveAutorizacao></Seguranca><Versao><VersaoNumero>2.02"
                             "</VersaoNumero><VersaoMetodo>EnviarLoteRpsSincronoEnvio</VersaoMetodo></Versao>"
                             "</MetodoInfo></EnviarLoteRpsSincronoEnvio>"),
                  std::string::npos)
            << envio;
        // No client certificate is presented: a service that requires one refuses the
        // connection, while the server's identity is still checked.
        EXPECT_TRUE(pedidos.front().clientCertificate.empty());
        {
          // A second bench is needed because the first service of this city asks for no
          // certificate. Its list of requests must stay empty: the refusal happens in the
          // connection, before the service has a request to record.
          auto b = novoAmbiente(c, "abrasf2-aeg-certificado", true);
          preencherRps(b->comp->NotasFiscais.New().NFSe(), 102);
          b->comp->Emitir("8", TmodoEnvio::meAutomatico, false);
          // Refused at the handshake: "not sent" (X998), or, where TLS 1.3 tells the
          // refusal after the request was written, an unknown outcome (X999).
          const std::string e = erros(b->comp->WebService.Emite);
          EXPECT_TRUE(e.find("X998") != std::string::npos || e.find("X999") != std::string::npos) << e;
          EXPECT_TRUE(b->servico->pedidos().empty());
        }
        break;
      case tk::FamiliaAbrasf2::Asten:
        // The key is expected twice in one message, in the batch's header and again in the
        // provider of the RPS, where the next check looks for it. The checks on the raw body show
        // that Asten sends header and message as escaped text inside fields.
        EXPECT_NE(envio.find("</InscricaoMunicipal><Token>chave-autoriz-adpm</Token><QuantidadeRps>1</QuantidadeRps>"
                             "<ListaRps>"),
                  std::string::npos)
            << envio;
        EXPECT_NE(envio.find("</InscricaoMunicipal><Token>chave-autoriz-adpm</Token></Prestador>"), std::string::npos);
        EXPECT_NE(pedidos.front().body.find("<parameters><nfseCabecMsg>&lt;cabecalho"), std::string::npos);
        EXPECT_NE(pedidos.front().body.find("&lt;ListaRps&gt;&lt;Rps&gt;"), std::string::npos);
        EXPECT_TRUE(pedidos.front().clientCertificate.empty());
        break;
      case tk::FamiliaAbrasf2::BWSistemas: {
        // The root has no namespace and the credentials come before the RPS. A namespace added to
        // the root would make this prefix fail, and the service's schema for this family, written
        // without one, would not accept the message either.
        EXPECT_EQ(envio.rfind("<GerarNfseEnvio><Credenciais><UserName>usuario-prefeitura</UserName><Password>"
                              "senha-bw-456</Password></Credenciais><Rps>",
                              0),
                  0u)
            << envio;
        EXPECT_NE(envio.find("<RegimeEspecialTributacao>0</RegimeEspecialTributacao>"), std::string::npos);
        EXPECT_NE(pedidos.back().body.find("<CancelarNfseEnvio><Credenciais>"), std::string::npos);
        bool ok = false;
        // The family has its own table of regimes: "6" is its last code here, and "7" gives
        // retNenhum with ok set to false. The flag has to be read along with the value, since the
        // value alone does not say that the code was unknown.
        EXPECT_EQ(comp.Provider()->StrToRegimeEspecialTributacao(ok, "6"),
                  TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP);
        EXPECT_TRUE(ok);
        EXPECT_EQ(comp.Provider()->StrToRegimeEspecialTributacao(ok, "7"), TnfseRegimeEspecialTributacao::retNenhum);
        EXPECT_FALSE(ok);
        break;
      }
      case tk::FamiliaAbrasf2::IPM:
        // The batch's content in its "net" operation, led by the test marker; the
        // cancellation without it; the credentials as Basic (checked by the service).
        EXPECT_EQ(pedidos.front().header("SOAPAction").value_or(""), "http://ws.ipm.com.br/nfse#EnviarLoteRpsSincronoEnvio");
        EXPECT_NE(pedidos.front().body.find("<net:EnviarLoteRpsSincronoEnvio><EnvioTeste>1</EnvioTeste><LoteRps"),
                  std::string::npos)
            << pedidos.front().body.substr(0, 400);
        EXPECT_NE(pedidos.back().body.find("<net:CancelarNfseEnvio><Pedido>"), std::string::npos);
        EXPECT_NE(envio.find("<Aliquota>5.00</Aliquota>"), std::string::npos) << envio;
        EXPECT_NE(envio.find("<TomadorServico>"), std::string::npos);
        // The DANFSE of the NFS-e issued, saved as the PDF it is; of another, X214.
        comp.ObterDANFSE("1");
        EXPECT_TRUE(comp.WebService.ObterDANFSE.Sucesso) << erros(comp.WebService.ObterDANFSE);
        // Asked of the service anew, because the list copied above ends with the cancellation. The
        // document is fetched by an address that ends in the number requested, not by another
        // ABRASF message.
        EXPECT_EQ(a->servico->pedidos().back().target, "/nfse/danfse/1");
        EXPECT_TRUE(std::filesystem::exists(comp.WebService.ObterDANFSE.PathNome)) << comp.WebService.ObterDANFSE.PathNome;
        comp.ObterDANFSE("77");
        EXPECT_EQ(erros(comp.WebService.ObterDANFSE),
                  "X214 Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.\n");
        // The service's own refusal reaches the caller as it words it, and nothing is saved.
        comp.ObterDANFSE("A1");
        EXPECT_EQ(erros(comp.WebService.ObterDANFSE), "E051 Chave da NFS-e inválida\n");
        EXPECT_FALSE(comp.WebService.ObterDANFSE.Sucesso);
        EXPECT_EQ(juntar(a->servico->recusas()), "");
        break;
      case tk::FamiliaAbrasf2::DBSeller:
        // The fallback is "-" instead of an empty text so that the check can tell a header that is
        // present and empty, as DBSeller needs it, from one that was not sent at all.
        EXPECT_EQ(pedidos.front().header("SOAPAction").value_or("-"), "");
        EXPECT_NE(pedidos.front().body.find("<e:RecepcionarLoteRps><xml>&lt;EnviarLoteRpsEnvio"), std::string::npos);
        // The batch number 7 appears twice, inside the identifier and as NumeroLote, and the
        // provider stands in a group of its own right after it. A signature refers to an element
        // by its identifier, so the form of that attribute matters beyond this text.
        EXPECT_NE(envio.find("<LoteRps Id=\"Lote_7\" versao=\"2.04\"><NumeroLote>7</NumeroLote><Prestador><CpfCnpj>"),
                  std::string::npos)
            << envio;
        // Traces the first deduction document: its type leaves as 99, the number is the one given
        // in nDocFisc, and SP is worked out from the key, which begins with 35.
        EXPECT_NE(envio.find("<Deducao><TipoDeducao>99</TipoDeducao><IdentificacaoDocumentoDeducao><IdentificacaoNfe>"
                             "<NumeroNfe>123</NumeroNfe><UfNfe>SP</UfNfe><ChaveAcessoNfe>"
                             "35240311222333000181550010000001231000001230</ChaveAcessoNfe></IdentificacaoNfe>"),
                  std::string::npos)
            << envio;
        // The partner professional has no code: no type is written.
        EXPECT_NE(envio.find("<Deducao><IdentificacaoDocumentoDeducao><OutroDocumento><IdentificacaoDocumento>REC-77"),
                  std::string::npos);
        EXPECT_NE(envio.find("<TomadorServico>"), std::string::npos);
        break;
      case tk::FamiliaAbrasf2::Centi: {
        const auto& p0 = pedidos.front();
        EXPECT_EQ(p0.header("Content-Type").value_or(""), "application/json");
        // The JSON writer escapes the message's quotes; its line breaks are gone.
        EXPECT_EQ(p0.body.rfind("{\"xml\":\"<GerarNfseEnvio", 0), 0u) << p0.body.substr(0, 200);
        // One text shows both conversions: each quote gets its backslash from the JSON writer, and
        // the line break set above has become a semicolon before that.
        EXPECT_NE(p0.body.find("Servico \\\"especial\\\";segunda linha"), std::string::npos) << envio;
        EXPECT_NE(p0.body.find("\"usuario\":\"usuario-prefeitura\",\"senha\":\"senha-bw-456\"}"), std::string::npos);
        // This RPS was given no NBS code, and then the element must be absent and not filled with
        // zeros. The test of Centi's service codes covers the padding of a code that exists.
        EXPECT_EQ(envio.find("CodigoNbs"), std::string::npos);
        EXPECT_NE(msgs.back().find("<CodigoVerificacao>CV1X</CodigoVerificacao><DescricaoCancelamento>Erro na emissao"
                                   "</DescricaoCancelamento><Id>CHAVE1</Id></IdentificacaoNfse>"),
                  std::string::npos)
            << msgs.back();
        // A cancellation answer whose NFS-e is not cancelled is refused.
        {
          // The changed status makes the service answer the cancellation with an NFS-e that is not
          // cancelled; "3" is the status that means cancelled in Centi's documents elsewhere in
          // these tests. The answer is well formed, so only a look at the status can refuse it,
          // and RetCancelamento must then stay empty.
          auto b = novoAmbiente(c, "abrasf2-centi-status", true,
                                [](tk::Abrasf2ServiceConfig& sc) { sc.statusCancelamento = "2"; });
          TNFSe& n2 = b->comp->NotasFiscais.New().NFSe();
          preencherRps(n2, 102);
          n2.Servico.CodigoTributacaoMunicipio = "0107";
          b->comp->Emitir("8", TmodoEnvio::meAutomatico, false);
          ASSERT_EQ(erros(b->comp->WebService.Emite), "") << juntar(b->servico->recusas());
          TInfCancelamento i2 = inf;
          b->comp->CancelarNFSe(i2);
          EXPECT_EQ(erros(b->comp->WebService.CancelaNFSe), "X204 Confirmação do Cancelamento não encontrada.\n");
          EXPECT_EQ(b->comp->WebService.CancelaNFSe.RetCancelamento.Situacao, "");
        }
        break;
      }
      case tk::FamiliaAbrasf2::Tinus:
        EXPECT_NE(pedidos.front().body.find("Body><EnviarLoteRpsSincronoEnvio"), std::string::npos);
        // The national document as stored; its key is the verification code.
        EXPECT_NE(n.XmlNfse.find("<infNFSe Id=\"NFS"), std::string::npos) << n.XmlNfse;
        // The national key begins with the municipality's code, so the first seven characters must
        // be the city given in the RPS.
        EXPECT_EQ(e.CodigoVerificacao.substr(0, 7), "3550308");
        EXPECT_NE(msgs.back().find("<CodigoCancelamento>1</CodigoCancelamento><ADNChave>CHAVE1</ADNChave>"
                                   "<ADNCodMotivo>1</ADNCodMotivo>"),
                  std::string::npos)
            << msgs.back();
        break;
      case tk::FamiliaAbrasf2::ABase:
        EXPECT_EQ(pedidos.front().header("SOAPAction").value_or(""), "http://nfse.abase.test/NFSeWS/RecepcionarLoteRps");
        // ABase takes the message as escaped text inside a field of the SOAP call, hence the
        // search for "&lt;" in the raw body. The namespace inside is the layout's, while the
        // field's own prefix belongs to the SOAP namespace, so both are seen in one request.
        EXPECT_NE(pedidos.front().body.find("<nfs:nfseDadosMsg>&lt;EnviarLoteRpsEnvio xmlns=\"http://nfse.abase.test/nfse.xsd\""),
                  std::string::npos);
        EXPECT_NE(pedidos.back().body.find("<nfs:CancelaNfse xmlns:nfs=\"http://nfse.abase.test/NFSeWS\">"),
                  std::string::npos);
        EXPECT_TRUE(pedidos.front().clientCertificate.empty());
        {
          // The query by RPS finds the note by the NFS-e number the answer gives.
          TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
          // This object is both the question and the answer of the query: the caller clears what
          // the last call left, fills in the RPS and then calls the provider, which reads the
          // fields from here. Skipping the clearing would mix old errors with the new result. The
          // same four steps return in the other tests that query by RPS.
          q.Clear();
          q.NumeroRps = "101";
          q.SerieRps = "A";
          q.TipoRps = "1";
          comp.Provider()->ConsultaNFSeporRps();
          EXPECT_EQ(erros(q), "") << juntar(a->servico->recusas());
          EXPECT_EQ(q.NumeroNota, "1");
          EXPECT_EQ(q.CodigoVerificacao, "CV1X");
          EXPECT_EQ(comp.NotasFiscais.Count(), 1u);
        }
        break;
      case tk::FamiliaAbrasf2::Citta: {
        const std::string& corpo = pedidos.front().body;
        // The operation element wraps the batch directly, with a prefix on the wrapper alone. The
        // checks that follow ask for the lower case "rps" that Citta's list uses and for a body in
        // which the layout's namespace does not occur anywhere.
        EXPECT_NE(corpo.find("Body><nfse:RecepcionarLoteRpsSincronoEnvio><LoteRps"), std::string::npos)
            << corpo.substr(0, 400);
        EXPECT_NE(corpo.find("<rps><InfDeclaracaoPrestacaoServico"), std::string::npos);
        EXPECT_EQ(corpo.find(kNamespaceABRASF), std::string::npos);
        comp.ConsultarNFSePorFaixa("1", "1");
        EXPECT_EQ(erros(comp.WebService.ConsultaNFSe), "") << juntar(a->servico->recusas());
        EXPECT_NE(a->servico->pedidos().back().body.find("<nfse:ConsultarNfsePorFaixaEnvio><Prestador>"),
                  std::string::npos);
        // A withholding code outside the table is not taken for a withholding.
        bool ok = true;
        // The code "9" must leave ok false and give stNenhum, so a caller who ignores the flag
        // still does not see a withholding. Centi's table answers differently to an unknown code:
        // stNormal, also with ok false.
        EXPECT_EQ(comp.Provider()->StrToSituacaoTributaria(ok, "9"), TnfseSituacaoTributaria::stNenhum);
        EXPECT_FALSE(ok);
        EXPECT_EQ(comp.Provider()->StrToSituacaoTributaria(ok, "0"), TnfseSituacaoTributaria::stNormal);
        break;
      }
      case tk::FamiliaAbrasf2::Tabela:
        break;  // not among this test's families
    }
    if (!semCertificado(c.familia)) {
      EXPECT_FALSE(pedidos.front().clientCertificate.empty());
    }
    // The keys and the password that went in the messages are never kept in clear.
    for (const auto& f : std::filesystem::recursive_directory_iterator(a->pasta)) {
      // Goes through the whole folder, so saved requests, answers, notes and cancellations are all
      // covered wherever the component put them. Other files, the schemas and the city file among
      // them, are passed over.
      if (!f.is_regular_file() || f.path().extension() != ".xml") continue;
      std::ifstream i(f.path(), std::ios::binary);
      // Reads the file in one go. The extra parentheses around the first argument are needed:
      // without them the line would declare a function instead of a string.
      const std::string t((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
      // All three texts are looked for in each family's files, also where the family does not send
      // them. The test may ask that much because the component was configured with all three each
      // time.
      for (const char* segredo : {"chave-acesso-123", "chave-autoriz-adpm", "senha-bw-456"})
        EXPECT_EQ(t.find(segredo), std::string::npos) << f.path() << " " << segredo;
    }
  }
}

namespace {

// Each family's service refuses the same RPS in another send with the manual's code, its
// query then answering the one NFS-e it gave, and an empty or unreadable body with a
// SOAP fault (Centi's JSON service: its refusal).
TEST(NfseAbrasf2Familias, EachFamilysServiceRefusesTheSameRpsTwiceAndUnreadableBodies) {
  const auto& certs = orvane::testdfe::testCertificates();
  for (const Cidade& c : kCidades) {
    SCOPED_TRACE(c.nome);
    auto a = novoAmbiente(c, std::string("abrasf2-forjadas-") + c.provedor + c.versao, !semCertificado(c.familia));
    TZAZiNFSeX& comp = *a->comp;
    // Builds the same RPS 301 each time it is called, with the additions Centi and Tinus get in
    // all the issuing tests. The second send must repeat the first exactly in number, series and
    // type, or the service would see a new RPS.
    auto nota = [&] {
      preencherRps(comp.NotasFiscais.New().NFSe(), 301);
      if (c.familia == tk::FamiliaAbrasf2::Centi) comp.NotasFiscais[0].NFSe().Servico.CodigoTributacaoMunicipio = "0107";
      if (c.familia == tk::FamiliaAbrasf2::Tinus) comp.NotasFiscais[0].NFSe().Servico.CodigoNBS = "115011000";
    };
    nota();
    comp.Emitir("31", TmodoEnvio::meAutomatico, false);
    ASSERT_TRUE(comp.WebService.Emite.Erros.Count() == 0) << erros(comp.WebService.Emite) << juntar(a->servico->recusas());
    // A copy, since the list grows with the sends below. Only the emission has been made so far,
    // so the last request is that one, also for the cities that work with batches.
    const orvane::nettest::ReceivedRequest envio = a->servico->pedidos().back();
    // The bodies below are sent by hand and not through the component, so the certificate has to
    // be given again where the service demands one. An empty path sends none.
    const std::filesystem::path p12 = semCertificado(c.familia) ? std::filesystem::path() : certs.issuerP12;
    // Two kinds of damage on an otherwise genuine request: no body at all, and XML whose elements
    // are never closed. The address and the recorded request are the component's own, so the body
    // is the only thing the service can object to.
    for (const std::string& corpo : {std::string(), std::string("<Envelope><Body>")}) {
      const tk::municipal::Reenvio r = tk::municipal::reenviar(a->servico->url(""), envio, corpo, p12, certs.password);
      // SOAP over HTTP carries a fault with status 500, so the SOAP families answer with that;
      // Centi's JSON service answers 400.
      EXPECT_EQ(r.status, c.familia == tk::FamiliaAbrasf2::Centi ? 400 : 500) << corpo << ": " << r.corpo;
    }
    // The list is emptied and the RPS built again, because the old note already holds its NFS-e.
    // The batch number changes to 32, so that the refusal can only be about the repeated RPS and
    // not about a repeated batch.
    comp.NotasFiscais.Clear();
    nota();
    comp.Emitir("32", TmodoEnvio::meAutomatico, false);
    EXPECT_NE(erros(comp.WebService.Emite).find("E10 RPS já informado"), std::string::npos)
        << erros(comp.WebService.Emite) << juntar(a->servico->recusas());
    // The refusal must leave the new note unconfirmed, although the service does hold an NFS-e for
    // this very RPS from the first send.
    EXPECT_FALSE(comp.NotasFiscais[0].Confirmada);
  }
}

namespace {

// A city of these families on the ABRASF 2 service's ledger.
class CidadeNoLivro : public orvane::testnfse::FamiliaNoLivro {
 public:
  // Sets the base's fields that conferirLivro works with: the city's name and the table of ABRASF
  // refusal codes. The row is kept by reference, so it has to outlive the object; the rows of the
  // table do. The third field, certificado, is known only after the first emission.
  explicit CidadeNoLivro(const Cidade& c) : c_(c) {
    nome = c.nome;
    codigos = tk::municipal::codigosAbrasf();
    a_ = novoAmbiente(c, std::string("livro-abrasf2-") + c.provedor + c.versao, !semCertificado(c.familia));
  }
  // The service restarted on its ledger, the component with the issuer's certificate or
  // the one given.
  void reiniciar(const std::filesystem::path& pkcs12) {
    // The path has to be copied out before the old bench is destroyed, because it is asked of the
    // service. Destroying first and building afterwards makes sure that two services never work on
    // the same ledger. The new bench takes the same folder name and gets the state through the
    // adjusting callback, which runs before the service starts.
    const std::filesystem::path estado = a_->servico->estado();
    a_.reset();
    a_ = novoAmbiente(
        c_, std::string("livro-abrasf2-") + c_.provedor + c_.versao, !semCertificado(c_.familia),
        [&](tk::Abrasf2ServiceConfig& sc) { sc.estado = estado; }, pkcs12);
  }
  // The form the shared ledger cases call: the restart with the issuer's own certificate.
  void reiniciar() override { reiniciar({}); }
  orvane::testnfse::RespostaLivro emitir(const std::string& rps, bool outraEmpresa) override {
    // The restart replaces the bench, so the reference to the component must be taken after it, as
    // the next line does. Only the certificate changes; the RPS still names the first company as
    // provider, which is the contradiction the service has to judge.
    if (outraEmpresa) reiniciar(orvane::testdfe::testCertificates().otherP12);
    TZAZiNFSeX& comp = *a_->comp;
    comp.NotasFiscais.Clear();
    TNFSe& n = comp.NotasFiscais.New().NFSe();
    // The RPS has to be the text of a whole number, because std::stoi throws on anything that does
    // not begin with one. Equal text gives an identical RPS, which is what the repetition cases
    // need.
    preencherRps(n, std::stoi(rps));
    if (c_.familia == tk::FamiliaAbrasf2::Centi) n.Servico.CodigoTributacaoMunicipio = "0107";
    if (c_.familia == tk::FamiliaAbrasf2::Tinus) n.Servico.CodigoNBS = "115011000";
    // Each send gets a fresh batch number, 801 for the first. The counter belongs to this object
    // and not to the bench, so it goes on after a restart, when the service still remembers the
    // earlier batches.
    comp.Emitir(std::to_string(++lote_), TmodoEnvio::meAutomatico, false);
    orvane::testnfse::RespostaLivro r = orvane::testnfse::respostaDoLivro(comp.WebService.Emite);
    // A batch city that accepted the send has only given a receipt, so the outcome is taken from
    // the batch query instead. If the emission already carried a code, that refusal is the outcome
    // and there is no protocol worth asking about.
    if (r.codigos.empty() && c_.lote) {
      comp.ConsultarLoteRps(comp.WebService.Emite.Protocolo);
      r = orvane::testnfse::respostaDoLivro(comp.WebService.ConsultaLoteRps);
    }
    r.rps = rps;
    // Only a single note can be taken for the one just sent. If the list holds another count, the
    // number and the verification code stay empty instead of being read from the wrong note.
    if (comp.NotasFiscais.Count() == 1) {
      r.nfse = comp.NotasFiscais[0].NFSe().Numero;
      r.codigoVerificacao = comp.NotasFiscais[0].NFSe().CodigoVerificacao;
    }
    // A family that neither signs nor connects with the certificate (AEG, IPM 2.04)
    // gives its service no certificate to judge.
    if (primeira_) {
      primeira_ = false;
      // Looked at once, on the first request of the first emission, since a later restart gives a
      // service with a new list. Either sign is enough: a certificate on the connection, or a
      // signature that carries one in the body. The element's name is found even where the message
      // was sent escaped.
      const orvane::nettest::ReceivedRequest& p = a_->servico->pedidos().front();
      certificado = !p.clientCertificate.empty() || p.body.find("X509Certificate") != std::string::npos;
    }
    // Puts the issuer's certificate back before returning, so that the queries and cancellations
    // that follow are made by the right company. The result is already held by value and survives
    // the change of bench.
    if (outraEmpresa) reiniciar({});
    return r;
  }
  orvane::testnfse::RespostaLivro consultar(const orvane::testnfse::RespostaLivro& e) override {
    TZAZiNFSeX& comp = *a_->comp;
    // Needs only the RPS number of the earlier answer; series and type are the constants
    // preencherRps and the layout imply. The result's note number is copied apart, because it is
    // what the ledger cases compare with the emission's.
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
    // Number and verification code come from the emission's answer, so cancelling an unknown NFS-e
    // only takes an answer with another number. The key follows the pattern of the first test:
    // NFS-e 1 has the key CHAVE1.
    inf.NumeroNFSe = e.nfse;
    inf.CodCancelamento = "1";
    inf.CodVerificacao = e.codigoVerificacao;
    inf.ChaveNFSe = "CHAVE" + e.nfse;
    inf.MotCancelamento = "Erro na emissao";
    a_->comp->CancelarNFSe(inf);
    return orvane::testnfse::respostaDoLivro(a_->comp->WebService.CancelaNFSe);
  }

 private:
  const Cidade& c_;
  std::unique_ptr<Ambiente> a_;
  // Starts well above the batch numbers used in the other tests; it is raised before use and never
  // reset.
  int lote_ = 800;
  bool primeira_ = true;
};

}  // namespace

// The ledger's cases (repeated RPS, query of one never sent, another company's
// certificate, a restart, second and unknown cancellation) through each family.
TEST(NfseAbrasf2Familias, EachFamilysServiceJudgesByItsLedger) {
  for (const Cidade& c : kCidades) {
    // A new object for each city begins with a ledger of its own, and conferirLivro then drives it
    // only through the overridden issue, query, cancel and restart steps.
    CidadeNoLivro familia(c);
    orvane::testnfse::conferirLivro(familia);
  }
}

// Finds a row by family, and by version if one is given. Without a version the first row wins,
// which for Actcon is 2.01, so a test about 2.02 must say so. The versions are compared as text,
// not as pointers. A family that is not in the table throws, which gtest reports as a failure of
// the test that asked.
const Cidade& cidade(tk::FamiliaAbrasf2 f, const char* versao = nullptr) {
  for (const Cidade& c : kCidades)
    if (c.familia == f && (!versao || std::string(versao) == c.versao)) return c;
  throw std::runtime_error("cidade");
}

// A family's provider with the answer steps of the layout base in reach.
class ProvedorExposto : public TZAZiNFSeProviderADPM203 {
 public:
  using TZAZiNFSeProviderADPM203::TZAZiNFSeProviderADPM203;
  using TZAZiNFSeProviderABRASFv2::ProcessarMensagemErros;
  using TZAZiNFSeProviderABRASFv2::TratarRetornoCancelaNFSe;
  using TZAZiNFSeProviderABRASFv2::TratarRetornoEmitir;
  using TZAZiNFSeProviderABRASFv2::TratarRetornoSubstituiNFSe;
};

// Makes the answer steps callable from a test, so that an answer can be handed over directly,
// without a service or a connection. The using declarations change only who may call them; the
// code that runs is the provider's own.
class TinusExposto : public TZAZiNFSeProviderTinus203 {
 public:
  using TZAZiNFSeProviderTinus203::TZAZiNFSeProviderTinus203;
  using TZAZiNFSeProviderTinus203::TratarRetornoEmitir;
  using TZAZiNFSeProviderTinus203::TratarRetornoConsultaNFSeporRps;
};

// The layout's answers: a refusal in a second message list (the first empty), or in a
// second batch list, is read as the first list's would be; never a receipt.
TEST(NfseAbrasf2Respostas, EveryMessageListIsRead) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::ADPM), "abrasf2-listas");
  // A second provider on the same component. The tests that use it put the answer text into
  // ArquivoRetorno themselves, so the service of the bench is never called; the bench is there for
  // the city, the configuration and the list of notes.
  ProvedorExposto p(*a->comp);
  const std::string erro = "<MensagemRetorno><Codigo>E1</Codigo><Mensagem>Recusado</Mensagem></MensagemRetorno>";
  // Both list names of the layout are tried, each with an empty list first. A reader that took
  // only the first list would find no message and might go on to the protocol.
  for (const std::string& listas :
       {"<ListaMensagemRetorno/><ListaMensagemRetorno>" + erro + "</ListaMensagemRetorno>",
        "<ListaMensagemRetornoLote/><ListaMensagemRetornoLote>" + erro + "</ListaMensagemRetornoLote>"}) {
    SCOPED_TRACE(listas);
    TNFSeEmiteResponse r;
    // The mode has to be set by hand, because no call has gone through the component to set it,
    // and the answer below is the one that belongs to an asynchronous batch.
    r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    // A protocol is given beside the refusal on purpose: it looks like a receipt, and the answer
    // must still end with exactly one error.
    r.ArquivoRetorno = "<EnviarLoteRpsResposta>" + listas + "<Protocolo>P1</Protocolo></EnviarLoteRpsResposta>";
    p.TratarRetornoEmitir(r);
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Codigo, "E1");
    EXPECT_EQ(r.Erros[0].Descricao, "Recusado");
  }
  // A substitution answered twice is no answer: the step refuses it naming the tag (the
  // pipeline makes that the answer's error), never reading its first copy.
  TNFSeSubstituiNFSeResponse s;
  s.ArquivoRetorno = "<SubstituirNfseResposta><RetSubstituicao><NfseSubstituida/></RetSubstituicao><RetSubstituicao/>"
                     "</SubstituirNfseResposta>";
  // The step is called directly, so the exception arrives here instead of becoming an error of the
  // answer. Coming back without one is the failure, and the message has to name both the repeated
  // tag and its parent.
  try {
    p.TratarRetornoSubstituiNFSe(s);
    ADD_FAILURE() << "read: " << erros(s);
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("A tag RetSubstituicao de SubstituirNfseResposta"), std::string::npos) << e.what();
  }
}

// Tinus 2.03's answers: a protocol, a date, a list or a note's number given twice is no
// answer (which copy the service meant cannot be told); nothing goes into a note.
TEST(NfseAbrasf2Tinus, AnswerValuesGivenTwiceAreRefused) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Tinus), "abrasf2-tinus-repetidos");
  TinusExposto p(*a->comp);
  // The same pair serves both halves of the test: the tag given twice, and the inner XML that does
  // so. The tag is also what the error text has to name.
  struct Caso {
    const char* tag;
    std::string corpo;
  } envios[] = {
      {"Protocolo", "<Protocolo>P1</Protocolo><Protocolo>P2</Protocolo>"},
      {"DataRecebimento", "<Protocolo>P1</Protocolo><DataRecebimento>2024-03-15T10:00:00</DataRecebimento>"
                          "<DataRecebimento>2024-03-16T10:00:00</DataRecebimento>"},
  };
  for (const Caso& k : envios) {
    SCOPED_TRACE(k.tag);
    TNFSeEmiteResponse r;
    r.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    r.ArquivoRetorno = "<EnviarLoteRpsResposta>" + k.corpo + "</EnviarLoteRpsResposta>";
    p.TratarRetornoEmitir(r);
    // Tinus's steps note the repetition as error X999 of the answer, where the substitution step
    // of the previous test lets an exception out. Exactly one error is asked for, so the rest of
    // the answer must not have been read after it.
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Codigo, "X999");
    EXPECT_NE(r.Erros[0].Descricao.find("A tag " + std::string(k.tag) + " de "), std::string::npos) << r.Erros[0].Descricao;
  }
  // Left open after the first number: each case adds its own content and closing tags, so that the
  // repetition can sit at any depth, from the number inside infNFSe up to the whole list.
  const std::string inf = "<Nfse><infNFSe Id=\"NFS35503082200000000000000000000000000000005\"><nNFSe>5</nNFSe>";
  // Some second copies are empty elements, as in the cases of CompNfse, ListaNfse and infNFSe.
  // They count as repetitions too, though a reader that looked for content would pass them over
  // unseen.
  const Caso consultas[] = {
      {"nNFSe", "<ListaNfse><CompNfse>" + inf + "<nNFSe>6</nNFSe></infNFSe></Nfse></CompNfse></ListaNfse>"},
      {"cStat", "<ListaNfse><CompNfse>" + inf + "<cStat>100</cStat><cStat>101</cStat></infNFSe></Nfse></CompNfse></ListaNfse>"},
      {"CompNfse", "<ListaNfse><CompNfse>" + inf + "</infNFSe></Nfse></CompNfse><CompNfse/></ListaNfse>"},
      {"ListaNfse", "<ListaNfse><CompNfse>" + inf + "</infNFSe></Nfse></CompNfse></ListaNfse><ListaNfse/>"},
      {"infNFSe", "<ListaNfse><CompNfse>" + inf + "</infNFSe><infNFSe/></Nfse></CompNfse></ListaNfse>"},
  };
  for (const Caso& k : consultas) {
    SCOPED_TRACE(k.tag);
    a->comp->NotasFiscais.Clear();
    TNFSeConsultaNFSeporRpsResponse r;
    r.ArquivoRetorno = "<ConsultarNfseRpsResposta>" + k.corpo + "</ConsultarNfseRpsResposta>";
    p.TratarRetornoConsultaNFSeporRps(r);
    ASSERT_EQ(r.Erros.Count(), 1u);
    EXPECT_EQ(r.Erros[0].Codigo, "X999");
    EXPECT_NE(r.Erros[0].Descricao.find("A tag " + std::string(k.tag) + " de "), std::string::npos) << r.Erros[0].Descricao;
    // The list was emptied before the step, so a count of zero shows that not even the first copy
    // was turned into a note. The summaries are checked as well, since they are filled apart from
    // the notes.
    EXPECT_EQ(a->comp->NotasFiscais.Count(), 0u);
    EXPECT_EQ(r.Resumos.Count(), 0u);
  }
}

// The Centi reader: the RPS number as plain text in the NFS-e, the retention in the
// NFS-e's information, the values of ValoresNfse winning over the service's and
// completing one another; the net value the authority wrote kept, a disagreement
// reported; the provider's name where the document gives it.
TEST(NfseAbrasf2Centi, ReaderCompletesTheValuesAndKeepsTheAuthoritys) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Centi), "abrasf2-centi-leitor");
  const std::string cabeca = "<CompNfse><Nfse><InfNfse><Numero>77</Numero><IdentificacaoRps>15</IdentificacaoRps>";
  // Four slots of one NFS-e: elements beside the number, the amounts of the NFS-e, the amounts of
  // the declared service, and the provider. Each case fills only what it is about, and what is
  // left empty is really absent from the document.
  auto doc = [&](const std::string& inf, const std::string& valoresNfse, const std::string& servico,
                 const std::string& prestador) {
    return cabeca + inf + "<ValoresNfse>" + valoresNfse + "</ValoresNfse><DeclaracaoPrestacaoServico>"
           "<InfDeclaracaoPrestacaoServico><Competencia>2024-03-15</Competencia><Servico><Valores>" + servico +
           "</Valores><ItemListaServico>0101</ItemListaServico><Discriminacao>Servico</Discriminacao></Servico>"
           "<Prestador>" + prestador + "</Prestador></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
           "</InfNfse></Nfse></CompNfse>";
  };
  struct Caso {
    // The expected amounts stand in the order service, PIS, withheld ISS and net value; razao is
    // the provider's name after reading.
    const char* nome;
    std::string xml;
    double servicos, pis, issRetido, liquido;
    const char* razao;
  };
  // The ampersand is escaped twice. The XML parser undoes one level and leaves "&amp;" in the
  // text, and the reader has to undo the second to give "Alfa & Beta". This form also has the
  // registration directly under the provider, while comId wraps it in IdentificacaoPrestador.
  const std::string semId = "<Cnpj>11222333000181</Cnpj><RazaoSocial>Alfa &amp;amp; Beta</RazaoSocial>";
  const std::string comId = "<IdentificacaoPrestador><Cnpj>11222333000181</Cnpj></IdentificacaoPrestador>"
                            "<RazaoSocial>Gama Ltda</RazaoSocial>";
  // The arithmetic case by case: 100 less 10 of withheld ISS is 90; the same ISS not withheld
  // leaves 100; without a service value the net of 90 stands in for it; a PIS of 5 in the NFS-e
  // wins over the 7 of the service and leaves 95; a net of 50 written by the authority stays,
  // although 100 would be computed.
  const Caso casos[] = {
      {"ISS retido", doc("<IssRetido>1</IssRetido>", "<ValorIss>10.00</ValorIss>", "<ValorServicos>100.00</ValorServicos>", semId),
       100, 0, 10, 90, "Alfa & Beta"},
      {"ISS não retido", doc("<IssRetido>0</IssRetido>", "<ValorIss>10.00</ValorIss>", "<ValorServicos>100.00</ValorServicos>", comId),
       100, 0, 0, 100, "Gama Ltda"},
      {"serviço pelo líquido", doc("", "<ValorLiquidoNfse>90.00</ValorLiquidoNfse>", "", comId), 90, 0, 0, 90,
       "Gama Ltda"},
      {"PIS da NFS-e", doc("", "<ValorPis>5.00</ValorPis>", "<ValorServicos>100.00</ValorServicos><ValorPis>7.00</ValorPis>", comId),
       100, 5, 0, 95, "Gama Ltda"},
      {"líquido da autoridade", doc("", "", "<ValorServicos>100.00</ValorServicos><ValorLiquidoNfse>50.00</ValorLiquidoNfse>", comId),
       100, 0, 0, 50, "Gama Ltda"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    a->comp->NotasFiscais.Clear();
    ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(k.xml));
    const TNFSe& n = a->comp->NotasFiscais[0].NFSe();
    EXPECT_EQ(n.Numero, "77");
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorServicos, k.servicos);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorPis, k.pis);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorIssRetido, k.issRetido);
    EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, k.liquido);
    EXPECT_EQ(n.Prestador.RazaoSocial, k.razao);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  }
  // The derived values are worked in money: PIS 0,10 and COFINS 0,20 are 0,30 withheld,
  // 0,60 less a discount of 0,10 is 0,50, and less the withholdings too 0,20.
  a->comp->NotasFiscais.Clear();
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(
      doc("", "<ValorPis>0.10</ValorPis><ValorCofins>0.20</ValorCofins>",
          "<ValorServicos>0.60</ValorServicos><DescontoIncondicionado>0.10</DescontoIncondicionado>", comId)));
  const TValores& centavos = a->comp->NotasFiscais[0].NFSe().Servico.Valores;
  // Compared exactly, without a tolerance. In binary floating point 0.1 plus 0.2 is slightly more
  // than 0.3, so a plain sum would fail here and the values have to be rounded to cents on the
  // way.
  EXPECT_EQ(centavos.RetencoesFederais, 0.3);
  EXPECT_EQ(centavos.ValorTotalNotaFiscal, 0.5);
  EXPECT_EQ(centavos.ValorLiquidoNfse, 0.2);
  // An RPS whose status is cancelled marks the document cancelled; a normal one does not.
  for (const char* status : {"2", "1"}) {
    SCOPED_TRACE(status);
    a->comp->NotasFiscais.Clear();
    ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(
        std::string("<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie>"
                    "</IdentificacaoRps><Status>") + status + "</Status></Rps><Competencia>2024-03-15</Competencia>"
                    "</InfDeclaracaoPrestacaoServico></Rps>"));
    const TNFSe& n = a->comp->NotasFiscais[0].NFSe();
    EXPECT_EQ(n.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
    // Comparing two truth values checks both directions in one line: "2" must mark the document as
    // cancelled and "1" must not. In an RPS the cancelled status is "2"; in Centi's NFS-e, tested
    // next, it is "3".
    EXPECT_EQ(n.SituacaoNfse == TStatusNFSe::snCancelado, std::string(status) == "2");
  }
  // The NFS-e's own status: "3" is a cancelled note; a code the service has not is refused.
  a->comp->NotasFiscais.Clear();
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(doc("<Status>3</Status>", "", "", comId)));
  EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  a->comp->NotasFiscais.Clear();
  // An unknown status is refused with an exception that names the element. The list is emptied
  // first, and reaching ADD_FAILURE means that the document was accepted.
  try {
    a->comp->NotasFiscais.LoadFromString(doc("<Status>7</Status>", "", "", comId));
    ADD_FAILURE() << "status 7 read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Status"), std::string::npos) << e.what();
  }
  // The provider's city is named from a code of digits only, never from the digits a text begins with.
  for (const auto& [codigo, nome] : {std::pair<const char*, const char*>{"5208707", "Cidade Centi"}, {"5208707x", ""}}) {
    SCOPED_TRACE(codigo);
    a->comp->NotasFiscais.Clear();
    ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(
        doc("", "", "<ValorServicos>100.00</ValorServicos>",
            comId + "<Endereco><Endereco>Rua</Endereco><CodigoMunicipio>" + codigo + "</CodigoMunicipio></Endereco>")));
    // The expected name is the Nome that novoAmbiente wrote in the city file, "Cidade " and the
    // provider. The second code begins with the same seven digits but ends in a letter, so it must
    // find no city at all.
    EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().Prestador.Endereco.xMunicipio, nome);
  }
}

// Tinus 2.03's declaration: exactly its elements, the regime of the simple national
// after the cultural incentive, the description and municipality after the NBS code,
// the federal contributions at the end of the values.
TEST(NfseAbrasf2Tinus, DeclarationAndValuesOfTheService) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Tinus), "abrasf2-tinus-escrita");
  // The declaration is written straight from a loose RPS, without the list of notes and without a
  // call to the service.
  TNFSe n;
  preencherRps(n, 31);
  n.Servico.CodigoNBS = "115011000";
  // The rate is expected with four decimals, 0.6500, and the base with two, 100.00. Both amounts
  // lie in the federal group of the values, not among the plain amounts preencherRps fills.
  n.Servico.Valores.tribFed.pAliqPis = 0.65;
  n.Servico.Valores.tribFed.vBCPisCofins = 100;
  std::string xml, alertas;
  ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
  // True only if both texts occur and the first occurrence of x lies before that of y. A missing
  // element therefore fails the check instead of passing as "not found".
  auto antes = [&](const char* x, const char* y) {
    const std::size_t i = xml.find(x), j = xml.find(y);
    return i != std::string::npos && j != std::string::npos && i < j;
  };
  EXPECT_TRUE(antes("<IncentivoFiscal>", "<regApTribSN>1</regApTribSN>")) << xml;
  EXPECT_TRUE(antes("<CodigoNbs>115011000</CodigoNbs>", "<Discriminacao>")) << xml;
  EXPECT_TRUE(antes("<Discriminacao>", "<CodigoMunicipio>"));
  EXPECT_TRUE(antes("<ValorServicos>", "<AliquotaPis>0.6500</AliquotaPis>")) << xml;
  EXPECT_TRUE(antes("<AliquotaPis>", "<ValorBaseCalculoPisCofins>100.00</ValorBaseCalculoPisCofins>"));
  // These two elements belong to the layout or to other families but not to this declaration, so
  // they must be absent even though the rest of the RPS is complete.
  EXPECT_EQ(xml.find("<NaturezaOperacao>"), std::string::npos);
  EXPECT_EQ(xml.find("<IBSCBS>"), std::string::npos);
}

// Tinus 2.03: a note kept in the INI interchange comes back with its number, its service
// item and the NFS-e's IBS/CBS group (the municipality where they fall due), which an RPS
// then carries after the declaration; an RPS without the group carries none.
TEST(NfseAbrasf2Tinus, IniKeepsTheNoteItsWriterWrote) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Tinus), "abrasf2-tinus-ini");
  TNotasFiscais& notas = a->comp->NotasFiscais;
  // grupo adds the IBS/CBS section to the text that is read back; nfse makes the note an issued
  // one, with a number of its own, instead of an RPS.
  struct Caso {
    const char* nome;
    bool nfse, grupo;
  };
  for (const Caso& k : {Caso{"RPS com grupo", false, true}, Caso{"RPS sem grupo", false, false},
                        Caso{"NFS-e", true, false}}) {
    SCOPED_TRACE(k.nome);
    notas.Clear();
    TNotaFiscal& n = notas.New();
    preencherRps(n.NFSe(), 34);
    n.NFSe().Servico.CodigoNBS = "115011000";
    if (k.nfse) {
      n.NFSe().tpXML = TtpXML::txmlNFSe;
      n.NFSe().Numero = "77";
    }
    // The note's own INI text with one more section appended by hand, so that the reader meets
    // both what the writer produces and a group that this RPS did not have.
    const std::string ini =
        n.GerarNFSeIni() + (k.grupo ? "[IBSCBSNFSE]\ncLocalidadeIncid=2611606\nxLocalidadeIncid=Recife\n" : "");
    // Read into a second note, so each value compared below has come through the text and cannot
    // be left over from the note that was written.
    TNotaFiscal& lida = notas.New();
    ASSERT_TRUE(lida.LerArqIni(ini)) << ini;
    const TNFSe& d = lida.NFSe();
    EXPECT_EQ(d.tpXML, k.nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS);
    EXPECT_EQ(d.Numero, k.nfse ? "77" : "");
    EXPECT_EQ(d.IdentificacaoRps.Numero, "34");
    EXPECT_EQ(d.Tomador.RazaoSocial, "Cliente 34 Ltda");
    EXPECT_EQ(d.infNFSe.IBSCBS.cLocalidadeIncid, k.grupo ? 2611606 : 0);
    EXPECT_EQ(d.infNFSe.IBSCBS.xLocalidadeIncid, k.grupo ? "Recife" : "");
    // The service comes back as one item with the description and the total. RPS 34 gives 1000
    // plus 34, that is 1034.
    ASSERT_EQ(d.Servico.ItemServico.Count(), 1u) << ini;
    EXPECT_EQ(d.Servico.ItemServico[0].Descricao, "Desenvolvimento de sistemas");
    EXPECT_DOUBLE_EQ(d.Servico.ItemServico[0].ValorTotal, 1034);
    if (k.nfse) continue;
    const std::string xml = lida.GerarXML();
    const std::size_t fim = xml.find("</InfDeclaracaoPrestacaoServico>");
    ASSERT_NE(fim, std::string::npos) << xml;
    // The closing tag searched above is 32 characters long, so a match at fim + 32 means that the
    // group follows it with nothing in between. Without a group the search must find nothing at
    // all.
    EXPECT_EQ(xml.find("<IBSCBS><cLocalidadeIncid>2611606</cLocalidadeIncid><xLocalidadeIncid>Recife</xLocalidadeIncid>", fim),
              k.grupo ? fim + 32 : std::string::npos)
        << xml;
  }
}

// Tinus 2.03's query by RPS: an NFS-e whose number names no note finds its RPS in the
// declaration, whether a national DPS or the layout's DeclaracaoPrestacaoServico (with
// the number under its Rps), and lands in that note instead of a new one.
TEST(NfseAbrasf2Tinus, RpsQueryFindsTheNoteByTheDeclarationsRps) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Tinus), "abrasf2-tinus-consulta-rps", false);
  TZAZiNFSeX& comp = *a->comp;
  struct Caso {
    const char* nome;
    std::string declaracao;
    // The status the query must report. Both documents carry a cStat of 100, but the layout's
    // declaration has a Status of its own, 1, and then that one is expected.
    int status;
  };
  const Caso casos[] = {
      {"DPS", "<DPS><infDPS><nDPS>34</nDPS><serie>A</serie></infDPS></DPS>", 100},
      {"declaracao do leiaute", "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
       "<Numero>34</Numero><Serie>A</Serie></IdentificacaoRps><Status>1</Status></Rps></InfDeclaracaoPrestacaoServico>"
       "</DeclaracaoPrestacaoServico>", 1},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    comp.NotasFiscais.Clear();
    // The list holds RPS 34 and the answer brings NFS-e 88. No note has that number, so the only
    // way to the right note leads through the RPS named in the declaration.
    preencherRps(comp.NotasFiscais.New().NFSe(), 34);
    const std::string doc = "<ConsultarNfseRpsResposta xmlns=\"" + std::string(cidade(tk::FamiliaAbrasf2::Tinus).nsLayout) +
                            "\"><CompNfse><Nfse><infNFSe Id=\"NFS2611606\"><nNFSe>88</nNFSe><cStat>100</cStat>" +
                            k.declaracao + "</infNFSe></Nfse></CompNfse></ConsultarNfseRpsResposta>";
    // Takes the place of the service's next answer, so the test decides what the provider gets to
    // read. The document travels as text inside outputXML, hence the escaping of the angle
    // brackets; it holds no ampersand that would need escaping before them.
    a->servico->proximaResposta("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                "<ConsultarNfseRpsResponse><outputXML>" +
                                orvane::core::replaceAll(orvane::core::replaceAll(doc, "<", "&lt;"), ">", "&gt;") +
                                "</outputXML></ConsultarNfseRpsResponse></s:Body></s:Envelope>");
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "34";
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    EXPECT_EQ(q.Erros.Count(), 0u) << erros(q);
    EXPECT_EQ(q.NumeroNota, "88");
    EXPECT_EQ(q.Status, k.status);
    // Still one note, which now holds the NFS-e. An added second note would mean that the RPS had
    // not been recognised.
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_NE(comp.NotasFiscais[0].XmlNfse.find("<nNFSe>88</nNFSe>"), std::string::npos);
  }
  // A word where the status belongs refuses the answer, named; the note takes nothing.
  for (const char* status : {"<cStat>cem</cStat>", "<cStat>100</cStat><DPS><infDPS><nDPS></nDPS><Rps><Status>um</Status>"
                                                   "</Rps></infDPS></DPS>"}) {
    SCOPED_TRACE(status);
    comp.NotasFiscais.Clear();
    preencherRps(comp.NotasFiscais.New().NFSe(), 34);
    const std::string doc = "<ConsultarNfseRpsResposta xmlns=\"" + std::string(cidade(tk::FamiliaAbrasf2::Tinus).nsLayout) +
                            "\"><CompNfse><Nfse><infNFSe Id=\"NFS2611606\"><nNFSe>89</nNFSe>" + status +
                            "</infNFSe></Nfse></CompNfse></ConsultarNfseRpsResposta>";
    a->servico->proximaResposta("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                "<ConsultarNfseRpsResponse><outputXML>" +
                                orvane::core::replaceAll(orvane::core::replaceAll(doc, "<", "&lt;"), ">", "&gt;") +
                                "</outputXML></ConsultarNfseRpsResponse></s:Body></s:Envelope>");
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "34";
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    EXPECT_FALSE(q.Sucesso);
    // The fragment is common to "cStat" and "Status", so one check covers both refusals: the word
    // in the NFS-e's own status and the one in the status under the declaration's Rps.
    EXPECT_NE(erros(q).find("Stat"), std::string::npos) << erros(q);
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  }
}

// Tinus 2.03's synchronous answer with two NFS-e, the second unreadable or without its
// declaration: refused whole, neither note takes an NFS-e.
TEST(NfseAbrasf2Tinus, SynchronousAnswerIsReadWholeBeforeAnyNoteTakesIt) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Tinus), "abrasf2-tinus-sincrono-danificado", false);
  TZAZiNFSeX& comp = *a->comp;
  // Builds one NFS-e from its number, its processing date and its declaration, so that a case can
  // spoil the date or the declaration and leave everything else intact.
  auto nfse = [](const std::string& n, const std::string& dh, const std::string& dps) {
    return "<CompNfse><Nfse><infNFSe Id=\"NFS26116060000000" + n + "\"><nNFSe>" + n + "</nNFSe><dhProc>" + dh +
           "</dhProc><cStat>100</cStat>" + dps + "</infNFSe></Nfse></CompNfse>";
  };
  // In the first case the date is a word, in the second the declaration is empty and names no RPS.
  // Both times it is the second NFS-e that is spoiled, so a reader that filled the notes one by
  // one would already have changed the first.
  for (const std::string& segunda : {nfse("92", "ontem", "<DPS><infDPS><nDPS>42</nDPS></infDPS></DPS>"),
                                     nfse("92", "2024-03-15T10:00:00", "<DPS/>")}) {
    comp.NotasFiscais.Clear();
    preencherRps(comp.NotasFiscais.New().NFSe(), 41);
    preencherRps(comp.NotasFiscais.New().NFSe(), 42);
    const std::string doc = "<EnviarLoteRpsSincronoResposta xmlns=\"" +
                            std::string(cidade(tk::FamiliaAbrasf2::Tinus).nsLayout) + "\"><Protocolo>P1</Protocolo><ListaNfse>" +
                            nfse("91", "2024-03-15T10:00:00", "<DPS><infDPS><nDPS>41</nDPS></infDPS></DPS>") + segunda +
                            "</ListaNfse></EnviarLoteRpsSincronoResposta>";
    a->servico->proximaResposta("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                                "<EnviarLoteRpsSincronoResponse><outputXML>" +
                                orvane::core::replaceAll(orvane::core::replaceAll(doc, "<", "&lt;"), ">", "&gt;") +
                                "</outputXML></EnviarLoteRpsSincronoResponse></s:Body></s:Envelope>");
    comp.Emitir("7", TmodoEnvio::meLoteSincrono, false);
    const TNFSeEmiteResponse& e = comp.WebService.Emite;
    EXPECT_FALSE(e.Sucesso) << segunda;
    EXPECT_GE(e.Erros.Count(), 1u) << segunda;
    ASSERT_EQ(comp.NotasFiscais.Count(), 2u) << segunda;
    // Both notes are examined, and note 41 is the telling one: its NFS-e was perfectly readable
    // and must be held back all the same.
    for (std::size_t i = 0; i < 2; ++i) EXPECT_TRUE(comp.NotasFiscais[i].XmlNfse.empty()) << segunda << " " << i;
  }
}

// ABase 2.01's query by RPS: a cancelled NFS-e says so by the date of its confirmation
// (either name of the confirmation); a cancellation block without a confirmation is no
// NFS-e read.
TEST(NfseAbrasf2ABase, RpsQueryReadsTheCancellationByItsDate) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::ABase), "abrasf2-abase-cancelada", false);
  TZAZiNFSeX& comp = *a->comp;
  struct Caso {
    const char* nome;
    std::string cancelamento;
    const char* situacao;
    const char* numero;
  };
  // The expected state and number tell three outcomes apart: cancelled with number 77, read but
  // not cancelled because the date is empty, and not read at all, when even the number stays
  // empty. The block without a confirmation and the one with two dates belong to the last kind.
  const Caso casos[] = {
      {"confirmada", "<Confirmacao><DataHora>2024-03-16T09:00:00</DataHora></Confirmacao>", "Nota Cancelada", "77"},
      {"confirmacao do cancelamento", "<ConfirmacaoCancelamento><DataHora>2024-03-16T09:00:00</DataHora>"
       "</ConfirmacaoCancelamento>", "Nota Cancelada", "77"},
      {"sem data", "<Confirmacao><DataHora></DataHora></Confirmacao>", "", "77"},
      {"sem confirmacao", "<Pedido/>", "", ""},
      // A cancellation date said twice: which one stands cannot be told, so the answer
      // is unreadable and nothing of it is taken.
      {"data dobrada", "<Confirmacao><DataHora>2024-03-16T09:00:00</DataHora><DataHora>2024-03-17T09:00:00</DataHora>"
       "</Confirmacao>", "", ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    comp.NotasFiscais.Clear();
    // The document is escaped by hand here except for the cancellation, which comes from the table
    // as plain XML and is escaped when it is put in. A change to this text has to keep the escaped
    // and the plain level apart.
    a->servico->proximaResposta(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ConsultaNfseRpsResponse "
        "xmlns=\"http://nfse.abase.test/NFSeWS\"><ConsultaNfseRpsResult>&lt;ConsultarNfseRpsResposta xmlns=\"" +
        std::string(cidade(tk::FamiliaAbrasf2::ABase).nsLayout) +
        "\"&gt;&lt;CompNfse&gt;&lt;Nfse&gt;&lt;InfNfse&gt;&lt;Numero&gt;77&lt;/Numero&gt;&lt;CodigoVerificacao&gt;CV77"
        "&lt;/CodigoVerificacao&gt;&lt;DataEmissao&gt;2024-03-15T10:00:00&lt;/DataEmissao&gt;&lt;/InfNfse&gt;&lt;/Nfse&gt;"
        "&lt;NfseCancelamento&gt;" + orvane::core::replaceAll(orvane::core::replaceAll(k.cancelamento, "<", "&lt;"), ">", "&gt;") +
        "&lt;/NfseCancelamento&gt;&lt;/CompNfse&gt;&lt;/ConsultarNfseRpsResposta&gt;</ConsultaNfseRpsResult>"
        "</ConsultaNfseRpsResponse></s:Body></s:Envelope>");
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "77";
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    EXPECT_EQ(q.DescSituacao, k.situacao) << erros(q);
    EXPECT_EQ(q.NumeroNota, k.numero) << erros(q);
    // Only this case asks for the wording, which names the repeated tag, its parent and how often
    // it occurs. The other cases are fully described by the state and the number.
    if (std::string(k.nome) == "data dobrada") {
      EXPECT_NE(erros(q).find("A tag DataHora de Confirmacao aparece 2 vezes"), std::string::npos) << erros(q);
    }
  }
}

// A cancellation the answer confirms for another NFS-e than the one asked cancels
// nothing (the base every ABRASF 2 family without its own reader shares).
TEST(NfseAbrasf2ABase, ACancellationConfirmedForAnotherNoteCancelsNothing) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::ABase), "abrasf2-abase-cancela-outra", false);
  TZAZiNFSeX& comp = *a->comp;
  const auto escapar = [](const std::string& x) {
    return orvane::core::replaceAll(orvane::core::replaceAll(x, "<", "&lt;"), ">", "&gt;");
  };
  // The answer with "0077" confirms the NFS-e 77 that was asked for, so the numbers must be
  // compared as numbers and not as text. The one with 78 is refused, and the error names both the
  // confirmed and the requested number.
  const struct {
    const char* numero;
    const char* erro;  // "": cancelled
  } casos[] = {{"0077", ""}, {"78", "X204 O cancelamento confirmado é da NFS-e 78, não da NFS-e pedida 77.\n"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.numero);
    a->servico->proximaResposta(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><CancelaNfseResponse "
        "xmlns=\"http://nfse.abase.test/NFSeWS\"><CancelaNfseResult>" +
        escapar("<CancelarNfseResposta xmlns=\"" + std::string(cidade(tk::FamiliaAbrasf2::ABase).nsLayout) +
                "\"><RetCancelamento><NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento>"
                "<IdentificacaoNfse><Numero>" + k.numero + "</Numero></IdentificacaoNfse><CodigoCancelamento>1"
                "</CodigoCancelamento></InfPedidoCancelamento></Pedido><DataHora>2024-03-16T09:00:00</DataHora>"
                "</Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>") +
        "</CancelaNfseResult></CancelaNfseResponse></s:Body></s:Envelope>");
    TInfCancelamento inf;
    inf.NumeroNFSe = "77";
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "CV77";
    inf.ChaveNFSe = "CHAVE77";
    inf.MotCancelamento = "Erro na emissao";
    comp.CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& c = comp.WebService.CancelaNFSe;
    EXPECT_EQ(erros(c), k.erro);
    // A first character other than the terminator means that an error is expected, and then the
    // state must be empty. Neither case presets the state, and the refused one comes second, so
    // nothing of the earlier success may be left.
    EXPECT_EQ(c.RetCancelamento.Situacao, *k.erro ? "" : "Cancelado");
  }
}

// ABase 2.01's query by RPS whose NFS-e cannot be read (an amount that is none) is refused
// naming the element: the list keeps its notes as they were, and no empty note is added
// for the RPS it names.
TEST(NfseAbrasf2ABase, RpsQueryWithADamagedNfseChangesNoNote) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::ABase), "abrasf2-abase-danificada", false);
  TZAZiNFSeX& comp = *a->comp;
  comp.NotasFiscais.Clear();
  // The list holds RPS 78 while the answer speaks of RPS 77. A provider that added a note for the
  // unknown RPS before reading the NFS-e to the end would leave a second, empty note.
  preencherRps(comp.NotasFiscais.New().NFSe(), 78);
  // The damage is in ValorCredito, where a letter O takes the place of a zero. The number, the
  // code, the date and the RPS are all good, so the answer fails on that one amount.
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><ConsultaNfseRpsResponse "
      "xmlns=\"http://nfse.abase.test/NFSeWS\"><ConsultaNfseRpsResult>&lt;ConsultarNfseRpsResposta xmlns=\"" +
      std::string(cidade(tk::FamiliaAbrasf2::ABase).nsLayout) +
      "\"&gt;&lt;CompNfse&gt;&lt;Nfse&gt;&lt;InfNfse&gt;&lt;Numero&gt;77&lt;/Numero&gt;&lt;CodigoVerificacao&gt;CV77"
      "&lt;/CodigoVerificacao&gt;&lt;DataEmissao&gt;2024-03-15T10:00:00&lt;/DataEmissao&gt;&lt;ValorCredito&gt;1O,00"
      "&lt;/ValorCredito&gt;&lt;DeclaracaoPrestacaoServico&gt;&lt;InfDeclaracaoPrestacaoServico&gt;&lt;Rps&gt;"
      "&lt;IdentificacaoRps&gt;&lt;Numero&gt;77&lt;/Numero&gt;&lt;Serie&gt;A&lt;/Serie&gt;&lt;Tipo&gt;1&lt;/Tipo&gt;"
      "&lt;/IdentificacaoRps&gt;&lt;/Rps&gt;&lt;/InfDeclaracaoPrestacaoServico&gt;&lt;/DeclaracaoPrestacaoServico&gt;"
      "&lt;/InfNfse&gt;&lt;/Nfse&gt;&lt;/CompNfse&gt;&lt;/ConsultarNfseRpsResposta&gt;"
      "</ConsultaNfseRpsResult></ConsultaNfseRpsResponse></s:Body></s:Envelope>");
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "77";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_NE(erros(q).find("ValorCredito"), std::string::npos) << erros(q);
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().IdentificacaoRps.Numero, "78");
}

// Actcon 2.02's city switches: the emission date alone when "DataEmissao" names a date,
// else with its time; the rate undivided with "NaoDividir100".
TEST(NfseAbrasf2Actcon, EmissionDateAndRateByTheCitysSwitches) {
  struct Caso {
    const char* nome;
    // Written as the city's parameters are, a name, a colon and a value; a switch that needs no
    // value ends at the colon.
    const char* params;
    const char* data;
    const char* aliquota;
  };
  for (const Caso& k :
       {Caso{"nenhum", "", "<DataEmissao>2024-03-15T10:30:00</DataEmissao>", "<Aliquota>0.0500</Aliquota>"},
        Caso{"data", "DataEmissao:Date", "<DataEmissao>2024-03-15</DataEmissao>", "<Aliquota>0.0500</Aliquota>"},
        Caso{"aliquota", "NaoDividir100:", "<DataEmissao>2024-03-15T10:30:00</DataEmissao>", "<Aliquota>5.0000</Aliquota>"}}) {
    SCOPED_TRACE(k.params);
    // The version has to be named, because the first Actcon row is 2.01, which writes the date
    // alone in any case. A new bench for each case keeps one city's switches from reaching the
    // next.
    auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Actcon, "2.02"), std::string("abrasf2-actcon-") + k.nome);
    a->comp->Provider()->ConfigGeral().Params.SetAsString(k.params);
    TNFSe n;
    preencherRps(n, 35);
    std::string xml, alertas;
    ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
    EXPECT_NE(xml.find(k.data), std::string::npos) << xml;
    // The rate of the RPS is 0.05. Without the switch it leaves as 0.0500, and with it as 5.0000,
    // each with four decimals.
    EXPECT_NE(xml.find(k.aliquota), std::string::npos) << xml;
  }
}

// Adm refuses a call without the company's credentials, naming only the first one
// missing, before anything is sent; its unitary generation carries none of them.
TEST(NfseAbrasf2Adm, CredentialsCheckedInOrderAndLeftOutOfTheUnitaryGeneration) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Adm), "abrasf2-adm-credenciais");
  TZAZiNFSeX& comp = *a->comp;
  // A reference to the live settings: the changes below take effect at the next call, without
  // choosing the city again.
  TEmitenteConfNFSe& e = comp.Configuracoes.Geral.Emitente;
  preencherRps(comp.NotasFiscais.New().NFSe(), 36);
  struct Caso {
    const char *usuario, *acesso, *autoriz, *erro;
  };
  // One more credential is filled in at each step, in the order in which they are checked: user,
  // access key, authorization key. The whole error text is compared, so a list of all that is
  // missing would fail just as the wrong name would.
  for (const Caso& k : {Caso{"", "", "", "X119 Emitente.WSUser não informado.\n"},
                        Caso{"usuario-prefeitura", "", "", "X124 Emitente.WSChaveAcesso não informada.\n"},
                        Caso{"usuario-prefeitura", "chave-acesso-123", "", "X125 Emitente.WSChaveAutoriz não informada.\n"}}) {
    SCOPED_TRACE(k.erro);
    e.WSUser = k.usuario;
    e.WSChaveAcesso = k.acesso;
    e.WSChaveAutoriz = k.autoriz;
    comp.Emitir("9", TmodoEnvio::meAutomatico, false);
    EXPECT_EQ(erros(comp.WebService.Emite), k.erro);
  }
  // One check for all three refusals: had any of the calls gone out, the service would have a
  // request on record.
  EXPECT_TRUE(a->servico->pedidos().empty());
  e.WSUser = "usuario-prefeitura";
  e.WSChaveAcesso = "chave-acesso-123";
  e.WSChaveAutoriz = "chave-autoriz-adpm";
  comp.Emitir("9", TmodoEnvio::meUnitario, false);
  EXPECT_EQ(erros(comp.WebService.Emite), "") << juntar(a->servico->recusas());
  // Exactly one message in total, so the one inspected is the unitary generation and none of the
  // refused calls has slipped in. The credentials are complete again by now, so their absence from
  // it is the provider's choice.
  ASSERT_EQ(a->servico->mensagens().size(), 1u);
  const std::string m = a->servico->mensagens()[0];
  EXPECT_EQ(m.rfind("<GerarNfseEnvio", 0), 0u) << m;
  for (const char* t : {"<Key>", "<Auth>", "<RequestId>", "<Resposta>"}) EXPECT_EQ(m.find(t), std::string::npos) << t;
}

// AEG's answers list their results: each "Resultado" is an error, whatever its code.
TEST(NfseAbrasf2AEG, EveryResultOfTheAnswerIsAnError) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::AEG), "abrasf2-aeg-resultados", false);
  TZAZiNFSeX& comp = *a->comp;
  preencherRps(comp.NotasFiscais.New().NFSe(), 37);
  // The code 0 with a harmless text is given first, the refusal second. Neither lies in a message
  // list of the layout; AEG's results hang under DocumentElement and need the family's own
  // reading.
  a->servico->proximaResposta(
      "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><NS1:RecepcionarLoteRpsSincronoResponse "
      "xmlns:NS1=\"urn:uWSPortalInteg-IWSPortalInteg\"><return><DocumentElement xmlns=\"" + std::string(kNamespaceABRASF) +
      "\"><Resultado><ResultadoCodigo>0</ResultadoCodigo><ResultadoErro>Lote recebido</ResultadoErro></Resultado>"
      "<Resultado><ResultadoCodigo>E44</ResultadoCodigo><ResultadoErro>CNPJ invalido</ResultadoErro></Resultado>"
      "</DocumentElement></return></NS1:RecepcionarLoteRpsSincronoResponse></s:Body></s:Envelope>");
  comp.Emitir("10", TmodoEnvio::meAutomatico, false);
  const std::string e = erros(comp.WebService.Emite);
  // Only the beginning is compared, so further errors may follow these two, but both results must
  // be there in the order in which the service gave them.
  EXPECT_EQ(e.rfind("0 Lote recebido\nE44 CNPJ invalido\n", 0), 0u) << e;
  EXPECT_FALSE(comp.WebService.Emite.Sucesso);
}

// Centi's RPS: the NBS code zero-filled to nine digits (none without a code), the item
// code without its leading zero unless the city says "NaoFormatarItemServico"; its codes
// of the withholding and of yes/no.
TEST(NfseAbrasf2Centi, ServiceCodesAndTheFamilysConversions) {
  // nbs and params go in, esperado and item are what must come out. A null esperado means that the
  // element must not appear at all, which an empty string could not say.
  struct Caso {
    const char *nome, *params, *nbs, *esperado, *item;
  };
  for (const Caso& k : {Caso{"nbs curto", "", "115", "<CodigoNbs>000000115</CodigoNbs>", "<ItemListaServico>107<"},
                        Caso{"sem nbs", "", "", nullptr, "<ItemListaServico>107<"},
                        Caso{"item sem formato", "NaoFormatarItemServico:", "115011000", "<CodigoNbs>115011000</CodigoNbs>",
                             "<ItemListaServico>0107<"}}) {
    SCOPED_TRACE(k.nome);
    // The folder is named after the case: "item" if the city has a switch, else the NBS code. The
    // params[0] test asks whether the text is not empty.
    auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Centi), std::string("abrasf2-centi-") + (k.params[0] ? "item" : k.nbs));
    a->comp->Provider()->ConfigGeral().Params.SetAsString(k.params);
    TNFSe n;
    preencherRps(n, 38);
    n.Servico.ItemListaServico = "0107";
    // The shortened code 115 has to come out as 000000115, nine digits. An empty code is left
    // alone, since nine zeros would be a code that nobody gave.
    n.Servico.CodigoNBS = k.nbs;
    std::string xml, alertas;
    ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
    if (k.esperado) {
      EXPECT_NE(xml.find(k.esperado), std::string::npos) << xml;
    } else {
      EXPECT_EQ(xml.find("CodigoNbs"), std::string::npos) << xml;
    }
    // The expected text ends with the "<" of the closing tag, so the whole value is compared:
    // "107" can match neither "0107", because of the opening tag before it, nor a longer code.
    EXPECT_NE(xml.find(k.item), std::string::npos) << xml;
  }
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Centi), "abrasf2-centi-codigos");
  const IZAZiNFSeXProvider& p = *a->comp->Provider();
  using S = TnfseSituacaoTributaria;
  bool ok = true;
  // An unknown code gives stNormal, the same value as the code "0", so only the flag tells the two
  // apart. A caller that needs to know must look at ok.
  EXPECT_EQ(p.StrToSituacaoTributaria(ok, "X"), S::stNormal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(p.StrToSituacaoTributaria(ok, "1"), S::stRetencao);
  EXPECT_TRUE(ok);
  // A small "s" counts as yes, and an empty text is read as no.
  EXPECT_EQ(p.StrToSimNao(ok, "s"), TnfseSimNao::snSim);
  EXPECT_EQ(p.StrToSimNao(ok, ""), TnfseSimNao::snNao);
  // A withholding written is read back the same, under the code its description shows.
  for (const auto& [s, codigo] : {std::pair{S::stRetencao, "1"}, std::pair{S::stNormal, "0"},
                                  std::pair{S::stSubstituicao, "2"}}) {
    SCOPED_TRACE(codigo);
    EXPECT_EQ(p.SituacaoTributariaToStr(s), codigo);
    EXPECT_EQ(p.StrToSituacaoTributaria(ok, p.SituacaoTributariaToStr(s)), s);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.SituacaoTributariaDescricao(s).substr(0, 1), codigo);
    // An RPS of that withholding, written and read back: the same withholding.
    TNFSe n;
    preencherRps(n, 39);
    n.Servico.Valores.IssRetido = s;
    std::string xml, alertas;
    ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
    a->comp->NotasFiscais.Clear();
    // The same withholding has to survive the full path through the written RPS and the reader,
    // which would show if the two used different code tables. The conversions alone, checked
    // above, would not prove that the writer and the reader use them.
    ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(xml)) << xml;
    EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().Servico.Valores.IssRetido, s) << xml;
  }
}

// Centi's emission answer in the family's own form: the RPS number is the text of the
// NFS-e's IdentificacaoRps, so the NFS-e fills the RPS's note rather than a new one; the
// receipt date goes to the answer.
TEST(NfseAbrasf2Centi, EmissionAnswerFillsTheNoteOfItsRps) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Centi), "abrasf2-centi-resposta", false);
  TZAZiNFSeX& comp = *a->comp;
  preencherRps(comp.NotasFiscais.New().NFSe(), 40);
  comp.NotasFiscais[0].NFSe().Servico.CodigoTributacaoMunicipio = "0107";
  // Centi's service speaks plain XML without a SOAP envelope, so the answer is given bare. The RPS
  // number is the text of IdentificacaoRps itself, without the Numero and Serie children the
  // layout has.
  a->servico->proximaResposta(
      "<GerarNfseResposta xmlns=\"" + std::string(kNamespaceABRASF) + "\"><DataRecebimento>2024-03-15T10:00:00"
      "</DataRecebimento><Protocolo>P40</Protocolo><ListaNfse><CompNfse><Nfse><InfNfse><Numero>501</Numero>"
      "<CodigoVerificacao>CV501</CodigoVerificacao><DataEmissao>2024-03-15T10:00:00</DataEmissao>"
      "<IdentificacaoRps>40</IdentificacaoRps><ValoresNfse><ValorIss>5.00</ValorIss></ValoresNfse></InfNfse></Nfse>"
      "</CompNfse></ListaNfse></GerarNfseResposta>");
  comp.Emitir("11", TmodoEnvio::meUnitario, false);
  const TNFSeEmiteResponse& r = comp.WebService.Emite;
  ASSERT_EQ(erros(r), "");
  EXPECT_EQ(r.NumeroNota, "501");
  EXPECT_EQ(r.CodigoVerificacao, "CV501");
  EXPECT_EQ(r.Protocolo, "P40");
  EXPECT_EQ(r.Data, DateTime::fromCivil(2024, 3, 15, 10, 0, 0));
  // The count of one together with the two numbers shows that NFS-e 501 went into the note of RPS
  // 40 and that this note kept its RPS number.
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "501");
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().IdentificacaoRps.Numero, "40");
}

// A Centi cancellation is confirmed only by the cancelled NFS-e asked for: one of
// another number, or an answer of two lists or two NFS-e, is no cancellation.
TEST(NfseAbrasf2Centi, CancellationAnswerIsOfTheNoteAsked) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Centi), "abrasf2-centi-cancela", false);
  TZAZiNFSeX& comp = *a->comp;
  auto nfse = [](const char* numero) {
    return std::string("<CompNfse><Nfse><InfNfse><Numero>") + numero + "</Numero><Status>3</Status></InfNfse></Nfse>"
                                                                         "</CompNfse>";
  };
  // The first number has a leading zero and still means the NFS-e 501 that is asked for. In the
  // last two cases the right NFS-e comes first, so a reader that stopped at the first copy would
  // wrongly see a confirmation. The error is a fragment, either the code or the name of the
  // repeated tag.
  const struct {
    std::string lista;
    const char* erro;  // empty: cancelled
  } casos[] = {
      {"<ListaNfse>" + nfse("0501") + "</ListaNfse>", ""},
      {"<ListaNfse>" + nfse("502") + "</ListaNfse>", "X204"},
      {"<ListaNfse>" + nfse("501") + nfse("502") + "</ListaNfse>", "CompNfse"},
      {"<ListaNfse>" + nfse("501") + "</ListaNfse><ListaNfse>" + nfse("502") + "</ListaNfse>", "ListaNfse"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.lista);
    a->servico->proximaResposta("<CancelarNfseResposta xmlns=\"" + std::string(kNamespaceABRASF) + "\">" + k.lista +
                                "</CancelarNfseResposta>");
    TInfCancelamento inf;
    inf.NumeroNFSe = "501";
    inf.CodCancelamento = "1";
    inf.CodVerificacao = "CV501";
    inf.ChaveNFSe = "CHAVE501";
    // Put back to empty by hand before each case. The first one succeeds and leaves "Cancelado",
    // and without this line the later checks for an empty state might be looking at that old
    // result.
    comp.WebService.CancelaNFSe.RetCancelamento = TRetCancelamento();
    comp.CancelarNFSe(inf);
    const TNFSeCancelaNFSeResponse& r = comp.WebService.CancelaNFSe;
    if (*k.erro == '\0') {
      EXPECT_EQ(erros(r), "");
      EXPECT_EQ(r.RetCancelamento.Situacao, "Cancelado");
    } else {
      EXPECT_NE(erros(r).find(k.erro), std::string::npos) << erros(r);
      EXPECT_FALSE(r.Sucesso);
      EXPECT_EQ(r.RetCancelamento.Situacao, "");
    }
  }
}

// A Centi answer whose later NFS-e cannot be read (an amount or a withholding party that
// is none) is refused naming the element: the note of the first RPS takes nothing.
TEST(NfseAbrasf2Centi, AnAnswerWithADamagedLaterNfseChangesNoNote) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Centi), "abrasf2-centi-danificada", false);
  TZAZiNFSeX& comp = *a->comp;
  // The extra part goes at the end of InfNfse, so one builder gives both the sound NFS-e, with
  // nothing added, and the damaged one.
  auto nfse = [](const char* numero, const char* rps, const std::string& extra) {
    return std::string("<CompNfse><Nfse><InfNfse><Numero>") + numero + "</Numero><CodigoVerificacao>CV" + numero +
           "</CodigoVerificacao><DataEmissao>2024-03-15T10:00:00</DataEmissao><IdentificacaoRps>" + rps +
           "</IdentificacaoRps>" + extra + "</InfNfse></Nfse></CompNfse>";
  };
  struct Caso {
    const char* lugar;
    std::string dano;
  };
  // Two kinds of damage: an amount with a letter in it, and a code for the party that withholds
  // which is outside its table. The place named is what the error has to mention.
  const Caso casos[] = {
      {"ValorIss", "<ValoresNfse><ValorIss>5,0x</ValorIss></ValoresNfse>"},
      {"ResponsavelRetencao", "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Servico>"
                              "<ResponsavelRetencao>9</ResponsavelRetencao></Servico></InfDeclaracaoPrestacaoServico>"
                              "</DeclaracaoPrestacaoServico>"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lugar);
    comp.NotasFiscais.Clear();
    preencherRps(comp.NotasFiscais.New().NFSe(), 40);
    comp.NotasFiscais[0].NFSe().Servico.CodigoTributacaoMunicipio = "0107";
    // NFS-e 501 for RPS 40 is sound and comes first; NFS-e 502 carries the damage. RPS 41 is in no
    // note, so the test also covers an NFS-e whose note would have to be added.
    a->servico->proximaResposta("<GerarNfseResposta xmlns=\"" + std::string(kNamespaceABRASF) +
                                "\"><Protocolo>P40</Protocolo><ListaNfse>" + nfse("501", "40", "") +
                                nfse("502", "41", k.dano) + "</ListaNfse></GerarNfseResposta>");
    comp.Emitir("12", TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse& r = comp.WebService.Emite;
    EXPECT_NE(erros(r).find(k.lugar), std::string::npos) << erros(r);
    // The position in the answer is named along with the element, so that the user can find the
    // damaged NFS-e among several.
    EXPECT_NE(erros(r).find("NFS-e 2"), std::string::npos) << erros(r);
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "");
  }
  // The protocol, or the number of the note, said twice: which one the service gave
  // cannot be told, so neither is taken.
  const std::string dupla = nfse("501", "40", "");
  // The second case works on a copy of the sound NFS-e and replaces 20 characters, the exact
  // length of the element Numero with 501 in it, by that element and a second one. The list's type
  // is written out because the nested braces would not tell the loop what the pairs are.
  for (const auto& [resposta, tag] : std::initializer_list<std::pair<std::string, std::string>>{
           {"<Protocolo>P40</Protocolo><Protocolo>P41</Protocolo><ListaNfse>" + dupla + "</ListaNfse>", "Protocolo"},
           {"<Protocolo>P40</Protocolo><ListaNfse>" +
                std::string(dupla).replace(dupla.find("<Numero>501</Numero>"), 20, "<Numero>501</Numero><Numero>502</Numero>") +
                "</ListaNfse>",
            "Numero"}}) {
    SCOPED_TRACE(tag);
    comp.NotasFiscais.Clear();
    preencherRps(comp.NotasFiscais.New().NFSe(), 40);
    comp.NotasFiscais[0].NFSe().Servico.CodigoTributacaoMunicipio = "0107";
    a->servico->proximaResposta("<GerarNfseResposta xmlns=\"" + std::string(kNamespaceABRASF) + "\">" + resposta +
                                "</GerarNfseResposta>");
    comp.Emitir("13", TmodoEnvio::meUnitario, false);
    const TNFSeEmiteResponse& r = comp.WebService.Emite;
    EXPECT_FALSE(r.Sucesso);
    EXPECT_NE(erros(r).find(tag + " de"), std::string::npos) << erros(r);
    // The text must name the tag with its parent and say that it appears more than once, which
    // separates this refusal from that of an unreadable value in the same element.
    EXPECT_NE(erros(r).find(" aparece "), std::string::npos) << erros(r);
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "");
  }
}

// Asten: the key goes into the provider group of a query by services taken, never into
// the consulting party; the cancellation names the component's municipality whatever the
// cancellation data say.
TEST(NfseAbrasf2Asten, KeyOfTheTakenServicesQueryAndTheCancellationsMunicipality) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Asten), "abrasf2-asten-mensagens", false);
  TZAZiNFSeX& comp = *a->comp;
  const std::string token = "<Token>chave-autoriz-adpm</Token>";
  TInfConsultaNFSe q;
  // In a query by services taken the component's own company is the one that consults, and the
  // provider is the other party. That makes two groups with a registration, and the key belongs in
  // only one of them.
  q.tpConsulta = TtpConsulta::tcServicoTomado;
  q.DataInicial = DateTime::fromCivil(2024, 3, 1);
  q.DataFinal = DateTime::fromCivil(2024, 3, 31);
  q.CNPJPrestador = "11222333000181";
  comp.ConsultarNFSeGenerico(q);
  ASSERT_EQ(a->servico->mensagens().size(), 1u) << erros(comp.WebService.ConsultaNFSe) << juntar(a->servico->recusas());
  const std::string consulta = a->servico->mensagens().back();
  EXPECT_NE(consulta.find("<Consulente><CpfCnpj><Cnpj>"), std::string::npos) << consulta;
  // Compares positions: the key must stand after the end of the consulting party. A key that was
  // missing altogether would also compare as greater, which is why the next check asks for it
  // inside the provider's group.
  EXPECT_GT(consulta.find(token), consulta.find("</Consulente>")) << consulta;
  EXPECT_NE(consulta.find("<Cnpj>11222333000181</Cnpj></CpfCnpj>" + token + "</Prestador>"), std::string::npos)
      << consulta;
  TInfCancelamento inf;
  inf.NumeroNFSe = "1";
  inf.CodCancelamento = "1";
  inf.CodVerificacao = "CV1X";
  // Another city's code on purpose. The message must show the component's municipality instead,
  // and the last check makes sure that this one does not occur anywhere in it.
  inf.CodMunicipio = 3304557;
  comp.CancelarNFSe(inf);
  const std::string m = a->servico->mensagens().back();
  EXPECT_NE(m.find(token + "<CodigoMunicipio>" + std::to_string(comp.Configuracoes.Geral.CodigoMunicipio()) +
                   "</CodigoMunicipio>"),
            std::string::npos)
      << m;
  EXPECT_EQ(m.find("3304557"), std::string::npos) << m;
  // The batch: its number, the provider, the key, the count and the list, in this order.
  comp.NotasFiscais.Clear();
  preencherRps(comp.NotasFiscais.New().NFSe(), 41);
  comp.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  comp.Emitir("41", TmodoEnvio::meLoteAssincrono, false);
  ASSERT_TRUE(comp.WebService.Emite.Sucesso) << erros(comp.WebService.Emite) << juntar(a->servico->recusas());
  const std::string lote = a->servico->mensagens().back();
  // Works as a cursor: each part is searched from the end of the one before, so the loop succeeds
  // only if all the parts occur in this order. A part that stands too early is reported as not
  // found.
  std::size_t antes = 0;
  for (const std::string& parte : {std::string("<NumeroLote>41</NumeroLote>"), std::string("<CpfCnpj>"), token,
                                   std::string("<QuantidadeRps>1</QuantidadeRps>"), std::string("<ListaRps>")}) {
    const std::size_t aqui = lote.find(parte, antes);
    ASSERT_NE(aqui, std::string::npos) << parte << "\n" << lote;
    antes = aqui + parte.size();
  }
}

// The NFS-e queries of the 2.0x layouts: a query by number goes as a range whose final
// number is left out when it repeats the first (unless the city asks for it), numbers go
// as their digits, and a query by key is refused before anything is sent.
TEST(NfseAbrasf2Consultas, RangeQueryAndTheKindsWithoutAMessage) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Citta), "abrasf2-consultas-faixa", false);
  TZAZiNFSeX& comp = *a->comp;
  struct Caso {
    const char* ini;
    const char* fim;
    bool preencherFinal;
    int pagina;
    const char* esperado;
  };
  // Equal limits send only the first number, unless the city's setting asks for both. The last
  // case reduces "1.015" to 1015 and "1-020" to 1020, and a page of 0 is written as it is instead
  // of being left out.
  const Caso casos[] = {
      {"15", "15", false, 1, "<Faixa><NumeroNfseInicial>15</NumeroNfseInicial></Faixa><Pagina>1</Pagina>"},
      {"15", "15", true, 1,
       "<Faixa><NumeroNfseInicial>15</NumeroNfseInicial><NumeroNfseFinal>15</NumeroNfseFinal></Faixa>"},
      {"1.015", "1-020", false, 0,
       "<Faixa><NumeroNfseInicial>1015</NumeroNfseInicial><NumeroNfseFinal>1020</NumeroNfseFinal></Faixa>"
       "<Pagina>0</Pagina>"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.ini) + "/" + k.fim);
    // Set in each case, also when false, because all the cases share one provider and the second
    // one turns it on.
    comp.Provider()->ConfigGeral().ConsultaPorFaixaPreencherNumNfseFinal = k.preencherFinal;
    const std::size_t antes = a->servico->mensagens().size();
    comp.ConsultarNFSePorFaixa(k.ini, k.fim, k.pagina);
    ASSERT_EQ(a->servico->mensagens().size(), antes + 1) << erros(comp.WebService.ConsultaNFSe);
    const std::string m = a->servico->mensagens().back();
    EXPECT_NE(m.find(k.esperado), std::string::npos) << m;
  }
  const std::size_t antes = a->servico->mensagens().size();
  // A query by key has no message in these layouts. The count of messages must not move, and the
  // caller gets error X001 instead of an empty result.
  comp.ConsultarNFSePorChave("35240311222333000181000000000000012345678901");
  EXPECT_EQ(a->servico->mensagens().size(), antes);
  EXPECT_FALSE(comp.WebService.ConsultaNFSe.Sucesso);
  EXPECT_NE(erros(comp.WebService.ConsultaNFSe).find("X001"), std::string::npos) << erros(comp.WebService.ConsultaNFSe);
}

// A query answer is taken whole or not at all: one NFS-e without its declaration, with an
// unreadable date or amount loads none of the notes that came with it.
TEST(NfseAbrasf2Consultas, DamagedAnswerTakesNoNote) {
  // The defaults give a sound NFS-e. A case can leave out the declaration, spoil the date or the
  // amount of the base, or add elements inside the declaration through extra.
  auto nfse = [](const std::string& numero, const std::string& data, bool declaracao,
                 const std::string& valor = "100.00", const std::string& extra = "") {
    return "<CompNfse><Nfse><InfNfse><Numero>" + numero + "</Numero><CodigoVerificacao>V" + numero +
           "</CodigoVerificacao><DataEmissao>" + data + "</DataEmissao><ValoresNfse><BaseCalculo>" + valor +
           "</BaseCalculo></ValoresNfse>" +
           (declaracao ? "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps>"
                         "<Numero>" + numero + "</Numero><Serie>A</Serie></IdentificacaoRps></Rps>" + extra +
                         "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                       : std::string()) +
           "</InfNfse></Nfse></CompNfse>";
  };
  struct Caso {
    const char* nome;
    std::string lista;
    const char* erro;  // the code or the place named; empty: both notes taken
  };
  // The first NFS-e is good each time and the second carries the damage, so an answer read piece
  // by piece would leave NFS-e 9 in the list. In the case of ExigibilidadeISS the good one has
  // "01", which must read as 1, while the 9 of the other is refused.
  const Caso casos[] = {
      {"inteira", nfse("9", "2024-03-15T10:00:00", true) + nfse("10", "2024-03-16T10:00:00", true), ""},
      {"sem declaração", nfse("9", "2024-03-15T10:00:00", true) + nfse("10", "2024-03-16T10:00:00", false), "X203"},
      {"data inválida", nfse("9", "2024-03-15T10:00:00", true) + nfse("10", "2024-13-40T10:00:00", true), "DataEmissao"},
      {"valor inválido",
       nfse("9", "2024-03-15T10:00:00", true) + nfse("10", "2024-03-16T10:00:00", true, "1O0.00"), "BaseCalculo"},
      // A code outside its table is no value, never the table's first one; the
      // zero-padded form some families write reads as its number.
      {"exigibilidade desconhecida",
       nfse("9", "2024-03-15T10:00:00", true, "100.00", "<Servico><ExigibilidadeISS>01</ExigibilidadeISS></Servico>") +
           nfse("10", "2024-03-16T10:00:00", true, "100.00",
                "<Servico><ExigibilidadeISS>9</ExigibilidadeISS></Servico>"),
       "ExigibilidadeISS"},
      {"optante desconhecido",
       nfse("9", "2024-03-15T10:00:00", true) +
           nfse("10", "2024-03-16T10:00:00", true, "100.00", "<OptanteSimplesNacional>S</OptanteSimplesNacional>"),
       "OptanteSimplesNacional"},
      // Citta's withholding codes: 0, 1 and 2; any other is no retention of the note.
      {"retenção desconhecida",
       nfse("9", "2024-03-15T10:00:00", true, "100.00", "<Servico><IssRetido>0</IssRetido></Servico>") +
           nfse("10", "2024-03-16T10:00:00", true, "100.00", "<Servico><IssRetido>7</IssRetido></Servico>"),
       "IssRetido"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Citta), std::string("abrasf2-consultas-dano-") + k.erro, false);
    TZAZiNFSeX& comp = *a->comp;
    // Citta's answer may come without an envelope here: the document itself is handed over as the
    // whole body.
    a->servico->proximaResposta("<ConsultarNfseFaixaResposta xmlns=\"" + std::string(kNamespaceABRASF) +
                                "\"><ListaNfse>" + k.lista + "</ListaNfse></ConsultarNfseFaixaResposta>");
    comp.ConsultarNFSePorFaixa("9", "10", 1);
    const TNFSeConsultaNFSeResponse& r = comp.WebService.ConsultaNFSe;
    if (*k.erro) {
      EXPECT_NE(erros(r).find(k.erro), std::string::npos) << erros(r);
      // Neither a note nor a summary may remain, not even for the sound NFS-e, since a caller
      // could not tell a partial answer from a complete one.
      EXPECT_EQ(comp.NotasFiscais.Count(), 0u);
      EXPECT_EQ(r.Resumos.Count(), 0u);
      continue;
    }
    ASSERT_EQ(erros(r), "");
    ASSERT_EQ(comp.NotasFiscais.Count(), 2u);
    EXPECT_EQ(comp.NotasFiscais[1].NFSe().Numero, "10");
  }
}

// The query by RPS of the 2.0x layouts: an NFS-e that cannot be read (an amount that is
// none) is refused naming the element; no empty note is added for the RPS it names.
TEST(NfseAbrasf2Consultas, RpsQueryWithADamagedNfseChangesNoNote) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Citta), "abrasf2-consultas-rps-dano", false);
  TZAZiNFSeX& comp = *a->comp;
  preencherRps(comp.NotasFiscais.New().NFSe(), 8);
  // The base has a letter O for a zero, and the declaration names RPS 9 while the list holds RPS
  // 8. The refusal must therefore neither add a note for RPS 9 nor touch the one for RPS 8.
  a->servico->proximaResposta(
      "<ConsultarNfseRpsResposta xmlns=\"" + std::string(kNamespaceABRASF) +
      "\"><CompNfse><Nfse><InfNfse><Numero>90</Numero><CodigoVerificacao>V90</CodigoVerificacao><DataEmissao>"
      "2024-03-15T10:00:00</DataEmissao><ValoresNfse><BaseCalculo>1O0.00</BaseCalculo></ValoresNfse>"
      "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>9</Numero>"
      "<Serie>A</Serie></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
      "</InfNfse></Nfse></CompNfse></ConsultarNfseRpsResposta>");
  TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
  q.Clear();
  q.NumeroRps = "9";
  q.SerieRps = "A";
  q.TipoRps = "1";
  comp.Provider()->ConsultaNFSeporRps();
  EXPECT_NE(erros(q).find("BaseCalculo"), std::string::npos) << erros(q);
  ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
  EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  EXPECT_EQ(comp.NotasFiscais[0].NFSe().IdentificacaoRps.Numero, "8");
}

// The RPS status of the query by RPS is a code of the layout's list: a word, a fraction,
// a number followed by letters or one outside the list refuses the answer naming the
// element, never a status made of its first digits or none at all; the note takes nothing.
TEST(NfseAbrasf2Consultas, RpsQueryRefusesAStatusThatIsNoNumber) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Citta), "abrasf2-consultas-rps-status", false);
  TZAZiNFSeX& comp = *a->comp;
  // Each value defeats another shortcut: "um" has no digit, "1x" and "2.5" begin with a valid one,
  // "-1" is a number below the list and "3" is a number above it. Reading the leading digits would
  // take "1x" for 1 and "2.5" for 2.
  for (const char* status : {"um", "1x", "2.5", "-1", "3"}) {
    SCOPED_TRACE(status);
    comp.NotasFiscais.Clear();
    preencherRps(comp.NotasFiscais.New().NFSe(), 9);
    a->servico->proximaResposta(
        "<ConsultarNfseRpsResposta xmlns=\"" + std::string(kNamespaceABRASF) +
        "\"><CompNfse><Nfse><InfNfse><Numero>91</Numero><CodigoVerificacao>V91</CodigoVerificacao><DataEmissao>"
        "2024-03-15T10:00:00</DataEmissao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps>"
        "<IdentificacaoRps><Numero>9</Numero><Serie>A</Serie></IdentificacaoRps><Status>" + std::string(status) +
        "</Status></Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>"
        "</ConsultarNfseRpsResposta>");
    TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
    q.Clear();
    q.NumeroRps = "9";
    q.SerieRps = "A";
    q.TipoRps = "1";
    comp.Provider()->ConsultaNFSeporRps();
    EXPECT_FALSE(q.Sucesso);
    // The refused value is quoted in the error exactly as it was received, and the status of the
    // answer stays at 0, so none of its digits was taken over.
    EXPECT_NE(erros(q).find("Status: \"" + std::string(status) + "\""), std::string::npos) << erros(q);
    EXPECT_EQ(q.Status, 0);
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
  }
}

// An answer giving twice what the layout gives once (the protocol, the batch's status,
// the note's number or date, the note of one RPS, the cancellation's date) is refused
// naming it, never read from its first copy: no note takes a number, no cancellation
// is recorded.
TEST(NfseAbrasf2Consultas, AnswerGivingTwiceWhatTheLayoutGivesOnceIsRefused) {
  const std::string ns = " xmlns=\"" + std::string(kNamespaceABRASF) + "\"";
  // The extra text is put right after the number, which is where the case of the repeated number
  // adds its second one. All the NFS-e name RPS 9, the one in the list, so a careless reader would
  // have a note to fill.
  auto nfse = [](const std::string& numero, const std::string& extra = "") {
    return "<CompNfse><Nfse><InfNfse><Numero>" + numero + "</Numero>" + extra + "<CodigoVerificacao>V" + numero +
           "</CodigoVerificacao><DataEmissao>2024-03-15T10:00:00</DataEmissao><DeclaracaoPrestacaoServico>"
           "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>9</Numero><Serie>A</Serie>"
           "</IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>"
           "</CompNfse>";
  };
  // Stops inside the confirmation, just before the date. The case that uses it adds two dates and
  // closes all that is open here.
  const std::string cancelamento = "<CancelarNfseResposta" + ns + "><RetCancelamento><NfseCancelamento><Confirmacao>"
                                   "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>9</Numero>"
                                   "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                                   "</InfPedidoCancelamento></Pedido>";
  // Says which call of the component has to receive the prepared answer, since each repeated
  // element belongs to the answer of a different operation.
  enum class Servico { Lote, Sincrono, Situacao, PorRps, Cancelamento };
  struct Caso {
    const char* nome;
    Servico servico;
    std::string resposta;
    const char* repetida;
  };
  const Caso casos[] = {
      {"protocolo", Servico::Lote,
       "<EnviarLoteRpsResposta" + ns + "><NumeroLote>7</NumeroLote><Protocolo>P1</Protocolo><Protocolo>P2</Protocolo>"
       "</EnviarLoteRpsResposta>", "Protocolo"},
      {"número da nota", Servico::Sincrono,
       "<EnviarLoteRpsSincronoResposta" + ns + "><ListaNfse>" + nfse("90", "<Numero>91</Numero>") +
       "</ListaNfse></EnviarLoteRpsSincronoResposta>", "Numero"},
      {"lista de notas", Servico::Sincrono,
       "<EnviarLoteRpsSincronoResposta" + ns + "><ListaNfse>" + nfse("90") + "</ListaNfse><ListaNfse>" + nfse("91") +
       "</ListaNfse></EnviarLoteRpsSincronoResposta>", "ListaNfse"},
      {"situação do lote", Servico::Situacao,
       "<ConsultarLoteRpsResposta" + ns + "><Situacao>4</Situacao><Situacao>3</Situacao><ListaNfse>" + nfse("90") +
       "</ListaNfse></ConsultarLoteRpsResposta>", "Situacao"},
      {"nota do RPS", Servico::PorRps,
       "<ConsultarNfseRpsResposta" + ns + ">" + nfse("90") + nfse("91") + "</ConsultarNfseRpsResposta>", "CompNfse"},
      {"data do cancelamento", Servico::Cancelamento,
       cancelamento + "<DataHora>2024-03-15T10:00:00</DataHora><DataHora>2024-03-16T10:00:00</DataHora>"
       "</Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseResposta>", "DataHora"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Citta), std::string("abrasf2-repetida-") + k.repetida, false);
    TZAZiNFSeX& comp = *a->comp;
    preencherRps(comp.NotasFiscais.New().NFSe(), 9);
    a->servico->proximaResposta(k.resposta);
    // Points to whichever answer object the call filled. All of them share this base, so the
    // checks after the switch are the same for each operation.
    const TNFSeWebserviceResponse* r = nullptr;
    switch (k.servico) {
      case Servico::Lote:
      case Servico::Sincrono:
        comp.Emitir("7", k.servico == Servico::Lote ? TmodoEnvio::meLoteAssincrono : TmodoEnvio::meLoteSincrono, false);
        r = &comp.WebService.Emite;
        // Also empty when the answer gave two protocols: neither P1 nor P2 may be kept, because a
        // later query with the wrong one would ask about another batch.
        EXPECT_EQ(comp.WebService.Emite.Protocolo, "");
        break;
      case Servico::Situacao:
        comp.ConsultarLoteRps("P1");
        r = &comp.WebService.ConsultaLoteRps;
        // The answer gives 4 first and 3 after it. Finding 4 here would mean that the first copy
        // had been read as the batch's status.
        EXPECT_NE(comp.WebService.ConsultaLoteRps.Situacao, "4");
        break;
      case Servico::PorRps: {
        TNFSeConsultaNFSeporRpsResponse& q = comp.WebService.ConsultaNFSeporRps;
        q.Clear();
        q.NumeroRps = "9";
        q.SerieRps = "A";
        q.TipoRps = "1";
        comp.Provider()->ConsultaNFSeporRps();
        r = &q;
        break;
      }
      case Servico::Cancelamento: {
        TInfCancelamento inf;
        inf.NumeroNFSe = "9";
        inf.CodCancelamento = "1";
        inf.MotCancelamento = "Erro na emissao";
        comp.CancelarNFSe(inf);
        r = &comp.WebService.CancelaNFSe;
        EXPECT_EQ(comp.WebService.CancelaNFSe.RetCancelamento.Sucesso, "");
        break;
      }
    }
    EXPECT_FALSE(r->Sucesso);
    EXPECT_NE(erros(*r).find(std::string("tag ") + k.repetida), std::string::npos) << erros(*r);
    // The same four checks follow each operation: the list still holds its one RPS, without a
    // number, without an NFS-e document and not marked as cancelled. The last one matters for the
    // repeated cancellation date, where the number of the NFS-e does match.
    ASSERT_EQ(comp.NotasFiscais.Count(), 1u);
    EXPECT_EQ(comp.NotasFiscais[0].NFSe().Numero, "");
    EXPECT_TRUE(comp.NotasFiscais[0].XmlNfse.empty());
    EXPECT_NE(comp.NotasFiscais[0].NFSe().SituacaoNfse, TStatusNFSe::snCancelado);
  }
}

// BWSistemas's service: the PIS/COFINS situation and withholding right after the
// values, also at their defaults; no national code.
TEST(NfseAbrasf2BWSistemas, ServiceStartsWithThePisCofinsElements) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::BWSistemas), "abrasf2-bw-escrita");
  TNFSe n;
  preencherRps(n, 32);
  std::string xml, alertas;
  ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
  const std::size_t valores = xml.find("</Valores>");
  ASSERT_NE(valores, std::string::npos) << xml;
  // The closing tag of Valores is ten characters long, so a match at valores + 10 means that the
  // element follows it directly. The RPS sets none of the PIS/COFINS fields, which shows that the
  // elements are written at their defaults too.
  EXPECT_EQ(xml.find("<CodSitTribPisCofins", valores), valores + 10) << xml;
  EXPECT_NE(xml.find("<TipoRetPisCofins>"), std::string::npos);
  EXPECT_EQ(xml.find("<CodigoServicoNacional>"), std::string::npos);
}

// DBSeller 2.04's service and values: the reform's codes after the NBS, the PIS/COFINS
// situation after the CSLL only when known, the amount received last; a foreign
// intermediary with its foreign address, a foreign taker's country as its two letters.
TEST(NfseAbrasf2DBSeller, ServiceValuesIntermediaryAndForeignTaker) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::DBSeller), "abrasf2-dbseller-escrita");
  // preparar changes an RPS that is already complete, so each case states only its difference.
  // presentes and ausentes are then looked for in the written document.
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> preparar;
    std::vector<std::string> presentes, ausentes;
  };
  // Several of the expected fragments reach across the borders of neighbouring elements, which
  // checks the order along with the values. The absent ones show the other half of the rule: no
  // CSTPisCofins while the situation is unknown, no vReceb while no amount was received.
  const Caso casos[] = {
      {"códigos da reforma do serviço",
       [](TNFSe& n) {
         n.Servico.INDOP = "100301";
         n.Servico.cClassTrib = "000001";
         n.Servico.Valores.ValorRecebido = 100;
       },
       {"</ItemListaServico><cIndOp>100301</cIndOp><cClassTrib>000001</cClassTrib><Discriminacao>",
        "<DescontoCondicionado>0.00</DescontoCondicionado><vReceb>100.00</vReceb></Valores>",
        "<IdentifNaoExigibilidade>0</IdentifNaoExigibilidade>"},
       {"<CSTPisCofins>"}},
      {"PIS/COFINS dos tributos federais",
       [](TNFSe& n) {
         n.Servico.Valores.tribFed.CST = TCST::cst01;
         n.IBSCBS.cIndOp = "020101";
       },
       {"<ValorCsll>0.00</ValorCsll><CSTPisCofins>01</CSTPisCofins><TpRetPisCofins>", "<cIndOp>020101</cIndOp>"},
       {"<vReceb>"}},
      {"intermediário do exterior",
       [](TNFSe& n) {
         // Only the foreign city's name is given for the address, so it must appear as xCidade and
         // no empty street element may come with it.
         n.Intermediario.RazaoSocial = "Intermediaria Ltda";
         n.Intermediario.Identificacao.CpfCnpj = "11222333000181";
         n.Intermediario.CodigoMunicipio = "9999999";
         n.Intermediario.Identificacao.Nif = "NIF-77";
         n.Intermediario.Endereco.xMunicipio = "Lisboa";
       },
       {"<NIF>NIF-77</NIF>", "<xCidade>Lisboa</xCidade>"},
       {"<xLgr>"}},
      {"documentos de dedução com números que não são números",
       [](TNFSe& n) {
         // The numbers "12A" and "2024/15" must not be cut down to 12 and 2024. The elements are
         // written empty instead, and the state is still taken from the key, since that part is
         // good.
         TDocDeducaoCollectionItem& e = n.Servico.Valores.DocDeducao.New();
         e.chNFe = "35240311222333000181550010000001231000001230";
         e.nDocFisc = "12A";
         TDocDeducaoCollectionItem& m = n.Servico.Valores.DocDeducao.New();
         m.NFSeMun.cMunNFSeMun = "4314902";
         m.NFSeMun.nNFSeMun = "2024/15";
       },
       {"<IdentificacaoNfe><NumeroNfe/><UfNfe>SP</UfNfe>",
        "<IdentificacaoNfse><CodigoMunicipioGerador>4314902</CodigoMunicipioGerador><NumeroNfse/>"},
       {"<NumeroNfe>12</NumeroNfe>", "<NumeroNfse>2024</NumeroNfse>"}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TNFSe n;
    preencherRps(n, 33);
    k.preparar(n);
    std::string xml, alertas;
    ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
    for (const std::string& p : k.presentes) EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
    for (const std::string& p : k.ausentes) EXPECT_EQ(xml.find(p), std::string::npos) << p;
    // Only the last case adds deduction documents, and only there are the two alerts expected.
    // GerarXml has returned true all the same: an invalid number is reported to the caller as an
    // alert and does not stop the writing.
    if (!n.Servico.Valores.DocDeducao.Count()) continue;
    EXPECT_NE(alertas.find("NumeroNfe() - Conteúdo inválido [12A]"), std::string::npos) << alertas;
    EXPECT_NE(alertas.find("NumeroNfse() - Conteúdo inválido [2024/15]"), std::string::npos) << alertas;
  }
}

// IPM 2.04: the service's JSON and "<retorno><msg>" answers as ABRASF messages (a JSON
// without "retorno" is no answer, a PDF stays as it came), an NFS-e inside "item" read
// as the one it holds, the national IBS/CBS group after the declaration with indFinal
// "2" for a consumer who is not final.
TEST(NfseAbrasf2IPM204, AnswersItemAndIbsCbsGroup) {
  struct Caso {
    const char* resposta;
    const char* codigo;
    const char* mensagem;
  };
  // The last two cases differ only in how the ampersand is written, escaped or bare. A bare one is
  // not valid XML, and both have to end as "A & B" in the message.
  for (const Caso& k : {Caso{R"({"retorno":{"code":"00417","msg":"XSD Error 00417 Campo invalido"}})", "00417",
                             "XSD Error 00417 Campo invalido"},
                        Caso{"<retorno><msg>Lote recebido</msg><code>00001</code></retorno>", "00001", "Lote recebido"},
                        Caso{"<retorno><msg>Lote de A &amp; B</msg><code>00002</code></retorno>", "00002", "Lote de A & B"},
                        Caso{"<retorno><msg>Lote de A & B</msg><code>00002</code></retorno>", "00002", "Lote de A & B"}}) {
    SCOPED_TRACE(k.resposta);
    const std::string t = TZAZiNFSeXWebserviceIPM204::TratarRetornoIPM204(k.resposta);
    // Parsing the converted text is a check in itself: it must be a well formed document again,
    // with the ampersand properly escaped, whatever the service had sent.
    const auto d = orvane::platform::dfe::XmlDocument::parseUntrusted(t);
    const auto m = d.root().child("MensagemRetorno");
    ASSERT_TRUE(m) << t;
    EXPECT_EQ(m.child("Codigo").text(), k.codigo);
    EXPECT_EQ(m.child("Mensagem").text(), k.mensagem);
  }
  // JSON without the expected object becomes an empty text, which counts as no answer, whereas a
  // PDF is handed on byte for byte because it is the very content that was asked for.
  EXPECT_EQ(TZAZiNFSeXWebserviceIPM204::TratarRetornoIPM204(R"({"outro":1})"), "");
  EXPECT_EQ(TZAZiNFSeXWebserviceIPM204::TratarRetornoIPM204("%PDF-1.4 x"), "%PDF-1.4 x");

  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::IPM), "abrasf2-ipm204-item");
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(
      "<CompNfse><item><Nfse><InfNfse><Numero>9</Numero><CodigoVerificacao>AB12</CodigoVerificacao>"
      "</InfNfse></Nfse></item></CompNfse>"));
  EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().Numero, "9");
  EXPECT_EQ(a->comp->NotasFiscais[0].NFSe().CodigoVerificacao, "AB12");

  TNFSe n;
  preencherRps(n, 34);
  n.IBSCBS.indFinal = TindFinal::ifNao;
  n.IBSCBS.cIndOp = "100301";
  n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
  n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
  std::string xml, alertas;
  ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
  // The search for the group starts at the end of the declaration, because the document may hold
  // another group of the same name inside the service, and indFinal has to be found in the
  // national one.
  const std::size_t fimDeclaracao = xml.find("</InfDeclaracaoPrestacaoServico>");
  // The national group after the declaration (the IPM group of the service stands before it).
  const std::size_t grupo = xml.find("<IBSCBS>", fimDeclaracao);
  ASSERT_NE(grupo, std::string::npos) << xml;
  EXPECT_NE(xml.find("<indFinal>2</indFinal>", grupo), std::string::npos) << xml.substr(grupo);
}

// IPM 2.04's emission answer: an NFS-e wrapped as CompNfse / item / Nfse is taken like one
// under CompNfse / Nfse; a list with one NFS-e without InfNfse takes none of them.
struct IPM204Exposto : TZAZiNFSeProviderIPM204 {
  using TZAZiNFSeProviderIPM204::TZAZiNFSeProviderIPM204;
  using TZAZiNFSeProviderIPM204::TratarRetornoEmitir;
};

TEST(NfseAbrasf2IPM204, EmissionAnswerWithItemAndWithOneDamagedNfse) {
  // With inteira false the wrapper and an empty Nfse remain, so the entry is still counted as one
  // of the list but has nothing to read. The blank and the line break between the tags are part of
  // the test: the reader must look past them to find the item.
  auto nfse = [](const std::string& numero, const std::string& rps, bool inteira) {
    return "<CompNfse> <item><Nfse>" +
           (inteira ? "<InfNfse><Numero>" + numero + "</Numero><CodigoVerificacao>V" + numero +
                          "</CodigoVerificacao><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps>"
                          "<IdentificacaoRps><Numero>" + rps + "</Numero><Serie>A</Serie></IdentificacaoRps></Rps>"
                          "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse>"
                    : std::string()) +
           "</Nfse></item>\n</CompNfse>";
  };
  struct Caso {
    std::string lista;
    const char* erro;  // empty: both notes taken
  };
  // The third case stretches those blanks to 300000 characters, before the item in one NFS-e and
  // after it in the other, and expects the same result as the first. The way in which the wrapper
  // is recognised must cope with that length.
  const Caso casos[] = {
      {nfse("9", "34", true) + nfse("10", "35", true), ""},
      {nfse("9", "34", true) + nfse("10", "35", false), "X203"},
      // A long run of blanks between the wrapper's tags is read like one blank.
      {orvane::core::replaceAll(nfse("9", "34", true), "<CompNfse> ", "<CompNfse>" + std::string(300000, ' ')) +
           orvane::core::replaceAll(nfse("10", "35", true), "\n</CompNfse>", std::string(300000, '\n') + "</CompNfse>"),
       ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.erro);
    auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::IPM), std::string("abrasf2-ipm204-emissao") + k.erro);
    IPM204Exposto p(*a->comp);
    TNFSeEmiteResponse r;
    r.ModoEnvio = TmodoEnvio::meLoteSincrono;
    r.ArquivoRetorno = "<EnviarLoteRpsSincronoResposta><ListaNfse>" + k.lista + "</ListaNfse></EnviarLoteRpsSincronoResposta>";
    p.TratarRetornoEmitir(r);
    if (*k.erro) {
      // One error for the whole answer and neither notes nor summaries, though the first NFS-e was
      // complete. The list of this bench starts empty, so the counts speak for this answer alone.
      ASSERT_EQ(r.Erros.Count(), 1u);
      EXPECT_EQ(r.Erros[0].Codigo, k.erro);
      EXPECT_EQ(a->comp->NotasFiscais.Count(), 0u);
      EXPECT_EQ(r.Resumos.Count(), 0u);
      continue;
    }
    // The text after the check is evaluated only if it fails, so the first error is not asked for
    // when there is none.
    ASSERT_EQ(r.Erros.Count(), 0u) << r.Erros[0].Descricao;
    ASSERT_EQ(a->comp->NotasFiscais.Count(), 2u);
    EXPECT_EQ(a->comp->NotasFiscais[1].NFSe().Numero, "10");
    EXPECT_EQ(r.Resumos[0].NumeroRps, "34");
  }
}

// IPM 2.04: the IPM IBS/CBS group closes "Servico" when the NFS-e part gives a reducer or
// a base, or the RPS's IBS/CBS is classified (then from the RPS's own rates and values);
// an RPS without any has none. The reader takes the service's escaped "&#13;" as a line
// break and the cancellation beside the "item" that wraps the NFS-e.
TEST(NfseAbrasf2IPM204, ServiceGroupAndTheReadersLineBreaksAndCancellation) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::IPM), "abrasf2-ipm204-servico");
  // vBCNfse and pRedutor stand for what the NFS-e part gives, classificado for an RPS with its own
  // classification. Any one of the three is enough to bring the group into the document.
  struct Caso {
    const char* nome;
    double vBCNfse, pRedutor;
    bool classificado;
    const char* esperado;  // inside Servico; empty: no group
  };
  // Where the NFS-e gives no base, 1035.00 is expected, the service value of RPS 35, which is 1000
  // plus 35. A base of 100 that was given stays 100. In the classified case a rate of 0.10 with no
  // reduction is an effective rate of 0.10.
  for (const Caso& k : {Caso{"nenhum", 0, 0, false, ""},
                        Caso{"base da NFS-e", 100, 0, false, "<pRedutor>0.00</pRedutor><valores><vBC>100.00</vBC>"},
                        Caso{"redutor", 0, 12.5, false, "<pRedutor>12.50</pRedutor><valores><vBC>1035.00</vBC>"},
                        Caso{"classificado", 0, 0, true,
                             "<vBC>1035.00</vBC><uf><pIBSUF>0.10</pIBSUF><pRedAliqUF>0.00</pRedAliqUF>"
                             "<pAliqEfetUF>0.10</pAliqEfetUF></uf>"}}) {
    SCOPED_TRACE(k.nome);
    TNFSe n;
    preencherRps(n, 35);
    n.infNFSe.IBSCBS.valores.vBC = k.vBCNfse;
    n.infNFSe.IBSCBS.pRedutor = k.pRedutor;
    if (k.classificado) {
      n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
      n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = "000001";
      n.IBSCBS.valores.IbsEstadual = 0.1;
      n.IBSCBS.valores.ValorIbsEstadual = 1.04;
    }
    std::string xml, alertas;
    ASSERT_TRUE(a->comp->Provider()->GerarXml(n, xml, alertas)) << alertas;
    const std::size_t ini = xml.find("<Servico>"), fim = xml.find("</Servico>");
    ASSERT_NE(fim, std::string::npos) << xml;
    // Cut down to the service, since the classified RPS may also have the national group after the
    // declaration, and a search over the whole document could find that one and pass for the wrong
    // reason.
    const std::string servico = xml.substr(ini, fim - ini);
    if (!*k.esperado) {
      EXPECT_EQ(servico.find("<IBSCBS>"), std::string::npos) << servico;
      continue;
    }
    // Without a classification the expected text has to follow the opening of the group at once.
    // In the classified case only the opening is asked for here, and the next check looks for the
    // amounts wherever they stand in the service.
    EXPECT_NE(servico.find(std::string("<IBSCBS>") + (k.classificado ? "" : k.esperado)), std::string::npos)
        << servico;
    EXPECT_NE(servico.find(k.esperado), std::string::npos) << servico;
    if (k.classificado) {
      EXPECT_NE(servico.find("<vIBSUF>1.04</vIBSUF>"), std::string::npos) << servico;
    }
  }

  // The break is escaped twice: the parser turns "&amp;#13;" into the text "&#13;", and the reader
  // has to make a line break of that. The cancellation lies beside the item and not inside it, so
  // the reader must not leave CompNfse behind when it steps into the item.
  ASSERT_TRUE(a->comp->NotasFiscais.LoadFromString(
      "<CompNfse><item><Nfse><InfNfse><Numero>11</Numero><DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
      "<Servico><Discriminacao>linha 1&amp;#13;linha 2</Discriminacao></Servico></InfDeclaracaoPrestacaoServico>"
      "</DeclaracaoPrestacaoServico></InfNfse></Nfse></item><NfseCancelamento><Confirmacao Id=\"C1\"><Pedido>"
      "<InfPedidoCancelamento><IdentificacaoNfse><Numero>11</Numero></IdentificacaoNfse></InfPedidoCancelamento>"
      "</Pedido><DataHora>2025-02-05T10:20:30</DataHora></Confirmacao></NfseCancelamento></CompNfse>"));
  // The last note is taken, since loading adds to the list and does not replace what is there.
  const TNFSe& lida = a->comp->NotasFiscais[a->comp->NotasFiscais.Count() - 1].NFSe();
  EXPECT_EQ(lida.Numero, "11");
  EXPECT_NE(lida.Servico.Discriminacao.find("linha 1\nlinha 2"), std::string::npos) << lida.Servico.Discriminacao;
  EXPECT_EQ(lida.NfseCancelamento.ID, "C1");
  EXPECT_EQ(lida.NfseCancelamento.Pedido.IdentificacaoNfse.Numero, "11");
}

}  // namespace

// The least number of RPS of a batch does not hold for a single RPS; a substitution
// carries one RPS only. Neither refusal sends anything.
TEST(NfseAbrasf2Mensagens, RpsCountsOfTheBatchAndOfTheSubstitution) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Citta), "abrasf2-quantidades", false);
  TZAZiNFSeX& comp = *a->comp;
  comp.Configuracoes.Geral.ConsultaLoteAposEnvio = false;
  // Changed on the live provider, so the one RPS added below is fewer than a batch may hold. The
  // same RPS then goes out in unitary mode, where the minimum must not apply.
  comp.Provider()->ConfigGeral().NumMinRpsEnviar = 2;
  preencherRps(comp.NotasFiscais.New().NFSe(), 51);
  comp.Emitir("51", TmodoEnvio::meLoteSincrono, false);
  EXPECT_NE(erros(comp.WebService.Emite).find("X005 Conjunto de RPS transmitidos (mínimo de 2 RPS). Quantidade atual: 1"),
            std::string::npos)
      << erros(comp.WebService.Emite);
  EXPECT_TRUE(a->servico->mensagens().empty());
  comp.Emitir("52", TmodoEnvio::meUnitario, false);
  // Only the absence of X005 is asked for: the subject is the count, and other errors of this call
  // would be another test's matter.
  EXPECT_EQ(erros(comp.WebService.Emite).find("X005"), std::string::npos) << erros(comp.WebService.Emite);

  // Counted again here because the unitary send above may have left a message. Comparing with this
  // figure shows that the refused substitution added none.
  const std::size_t antes = a->servico->mensagens().size();
  comp.NotasFiscais.Clear();
  preencherRps(comp.NotasFiscais.New().NFSe(), 61);
  preencherRps(comp.NotasFiscais.New().NFSe(), 62);
  comp.SubstituirNFSe("1", "", "1", "Erro de digitacao no valor", "12", "CV1X", "");
  EXPECT_NE(erros(comp.WebService.SubstituiNFSe)
                .find("X003 Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"),
            std::string::npos)
      << erros(comp.WebService.SubstituiNFSe);
  EXPECT_FALSE(comp.WebService.SubstituiNFSe.Sucesso);
  EXPECT_EQ(a->servico->mensagens().size(), antes);
}

// How one answer message is sorted: "L000" with a text is an alert; any other code is an
// error, also without a text (a code the service sends is never a silent success);
// nothing at all is no message.
TEST(NfseAbrasf2Mensagens, AnswerMessagesAreSortedByTheirCode) {
  auto a = novoAmbiente(cidade(tk::FamiliaAbrasf2::Citta), "abrasf2-mensagens-l000", false);
  // The component hands out the provider by its interface. The cast reaches the layout base and at
  // the same time confirms that Citta's provider is built on it.
  auto* p = dynamic_cast<TZAZiNFSeProviderABRASFv2*>(a->comp->Provider());
  ASSERT_NE(p, nullptr);
  struct Caso {
    const char* codigo;
    const char* mensagem;
    const char* correcao;
    bool alerta;
    bool erro;
  };
  // Read the table by column: "L000" with a message or a correction is an alert, and with neither
  // it is nothing. "E160" is an error even without a text, and a text without a code is an error
  // too. In no row are both flags true.
  const Caso casos[] = {
      {"L000", "Processado com sucesso", "", true, false},
      {"L000", "", "Confira", true, false},
      {"L000", "", "", false, false},
      {"E160", "RPS ja informado", "", false, true},
      {"E160", "", "", false, true},
      {"", "Falha sem codigo", "", false, true},
      {"", "", "", false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.codigo) + "/" + k.mensagem + "/" + k.correcao);
    EXPECT_EQ(p->TemCodigoL000(k.codigo, k.mensagem, k.correcao), k.alerta);
    // Despite its name, this is the function that answers whether the message is an error, so it
    // is compared with the erro column; the one above answers for the alerts.
    EXPECT_EQ(p->TemCodigoL000Alerta(k.codigo, k.mensagem, k.correcao), k.erro);
  }
}

TEST(NfseAbrasf2Mensagens, DocumentAndMunicipalRegistrationElements) {
  using P = TZAZiNFSeProviderABRASFv2;
  // The punctuation is dropped and the count of digits decides: 11 give a Cpf element and 14 a
  // Cnpj element. A text without digits gives nothing at all, like an empty one, so no empty
  // element is written.
  const std::pair<std::string, std::string> casos[] = {
      {"111.444.777-35", "<Cpf>11144477735</Cpf>"},
      {"11.222.333/0001-81", "<Cnpj>11222333000181</Cnpj>"},
      {"", ""},
      {"sem numero", ""},
  };
  for (const auto& [documento, esperado] : casos) EXPECT_EQ(P::GetCpfCnpj(documento, ""), esperado) << documento;
  // The prefix has to appear on the opening and on the closing tag alike, and it is passed with
  // its colon.
  EXPECT_EQ(P::GetCpfCnpj("11222333000181", "tc:"), "<tc:Cnpj>11222333000181</tc:Cnpj>");
  // The registration is taken as written, not reduced to digits.
  EXPECT_EQ(P::GetInscMunicipal("12.345-6", "tc:"), "<tc:InscricaoMunicipal>12.345-6</tc:InscricaoMunicipal>");
  EXPECT_EQ(P::GetInscMunicipal("", "tc:"), "");
}
