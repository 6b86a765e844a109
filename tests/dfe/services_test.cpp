// The addresses of the authorities' web services: the table shipped with the program,
// the override file of the settings, and the refusal to sign while an address the
// document needs is missing. Addresses are only looked up here, never contacted.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace fs = std::filesystem;

namespace {

constexpr auto kProducao = TZAZiTipoAmbiente::taProducao;
constexpr auto kHomologacao = TZAZiTipoAmbiente::taHomologacao;

// The authorisation address the component gives for a configured state.
std::string authorisation(TZAZiNFe& comp, const std::string& uf, TZAZiTipoAmbiente ambiente,
                          std::string* operacao = nullptr) {
  // The pair stays in the settings after the call, so a later lookup that reads them sees the last
  // state and environment asked for. Model and emission form are not touched here: they are
  // whatever the test set before.
  comp.Configuracoes.WebServices.UF = uf;
  comp.Configuracoes.WebServices.Ambiente = ambiente;
  double versao = 0;
  std::string url, servico, soap;
  comp.LerServicoDeParams(TLayOut::LayNfeAutorizacao, versao, url, servico, soap);
  if (operacao) *operacao = servico;
  return url;
}

}  // namespace

TEST(NFeServices, TheShippedTableAnswersAsTheAuthoritiesListsGiveThem) {
  // EXPECT and not ASSERT: a table missing from the folder is reported with its full path, and the
  // lookups below still run.
  for (const char* file : {"servicos.csv", "autorizadores.csv", "nfce_consulta.csv"})
    EXPECT_TRUE(fs::is_regular_file(defaultServicesFolder() / file)) << defaultServicesFolder() / file;
  TZAZiNFe comp;  // settings as shipped: no table folder, no override file
  // Sixteen states that share the SVRS authorizer. Each is asked in both environments, so AC gives
  // the nfe.svrs host in production and the nfe-homologacao.svrs host in homologação.
  for (const char* uf : {"AC", "AL", "AP", "CE", "DF", "ES", "PA", "PB", "PI", "RJ", "RN", "RO", "RR", "SC", "SE",
                         "TO"}) {
    std::string operacao;
    EXPECT_EQ(authorisation(comp, uf, kProducao, &operacao),
              "https://nfe.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx")
        << uf;
    EXPECT_EQ(operacao, "NFeAutorizacao4") << uf;
    EXPECT_EQ(authorisation(comp, uf, kHomologacao),
              "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx")
        << uf;
  }
  // A state with an address of its own, then MA, which answers with the national virtual
  // authority. The MA address comes back below as the contingency's.
  EXPECT_EQ(authorisation(comp, "SP", kProducao), "https://nfe.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx");
  EXPECT_EQ(authorisation(comp, "MA", kProducao),
            "https://www.sefazvirtual.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx");
  // Under this emission form the state no longer picks the address: SP, just seen with its own
  // host, must now give the one MA has in normal emission.
  comp.Configuracoes.Geral.FormaEmissao = TZAZiTipoEmissao::teSVCAN;
  EXPECT_EQ(authorisation(comp, "SP", kProducao),
            "https://www.sefazvirtual.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx");
  // The component is shared by the rest of the test and authorisation() does not reset the
  // emission form, so it is put back here.
  comp.Configuracoes.Geral.FormaEmissao = TZAZiTipoEmissao::teNormal;

  // Events keep their own version; the distribution is the national environment's.
  comp.Configuracoes.WebServices.UF = "RS";
  // Only the layout is passed; the state was put in the settings just above. The answer is 1.00,
  // not the 4.00 the other services are asked with.
  EXPECT_EQ(comp.LerVersaoDeParams(TLayOut::LayNFeEvento), "1.00");
  // Model, state, environment, service and version all go as arguments. RS is asked for, yet the
  // address expected is the same national host for everyone.
  EXPECT_EQ(comp.LerURLDeParams("NFe", "RS", kProducao, "NFeDistribuicaoDFe", 4.00),
            "https://www1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx");

  // NFC-e: a state served by SVRS, and the QR-code and consultation addresses.
  comp.Configuracoes.Geral.SetModeloDF(TpcnModeloDF::moNFCe);
  // authorisation() does not pass a model, so the switch in the settings is what moves the answer
  // from the nfe host to the nfce one.
  EXPECT_EQ(authorisation(comp, "BA", kProducao),
            "https://nfce.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx");
  EXPECT_EQ(comp.LerURLDeParams("NFCe", "SP", kProducao, "URL-QRCode", 2.00),
            "https://www.nfce.fazenda.sp.gov.br/qrcode");
  // The consultation lookup takes the state as its numeric code: 35 is SP and 33 is RJ. It is
  // asked with version 4.00, the QR-code address with 2.00.
  EXPECT_EQ(comp.GetURLConsultaNFCe(35, kProducao, 4.00), "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica");
  EXPECT_EQ(comp.LerURLDeParams("NFCe", "RJ", kHomologacao, "URL-QRCode", 2.00),
            "http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode");
  EXPECT_EQ(comp.GetURLConsultaNFCe(33, kHomologacao, 4.00), "www.fazenda.rj.gov.br/nfce/consulta");
}

TEST(NFeServices, TheOverrideFileTakesThePlaceOfAnyRowByModelStateOrAuthorizerEnvironmentAndService) {
  fs::path dir = t::scratchFolder("services-override");
  // A section joins model, state or authorizer, and P or H: NFe_SP_H is the NF-e of SP in
  // homologação. The key joins service and version. The service is spelled NfeAutorizacao in one
  // section and NFeAutorizacao in the other, and both must take effect. The stream is a temporary,
  // so the file is closed before the component reads it.
  std::ofstream(dir / "servicos.ini") << "[NFe_SVRS_P]\nNfeAutorizacao_4.00=https://127.0.0.1/svrs/p\n"
                                         "[NFe_SP_H]\nNFeAutorizacao_4.00=https://127.0.0.1/sp/h\n"
                                         "[NFCe_SP_P]\nURL-QRCode_2.00=https://127.0.0.1/sp/qrcode\n";
  TZAZiNFe comp;
  comp.Configuracoes.WebServices.ArquivoServicos = dir / "servicos.ini";
  std::string operacao;
  // Each overridden row has a neighbour that must keep the shipped address: AC in production
  // changes but not in homologação, and SP the other way round.
  struct Case {
    const char* uf;
    TZAZiTipoAmbiente ambiente;
    const char* url;
  } cases[] = {
      {"AC", kProducao, "https://127.0.0.1/svrs/p"},  // every state of the authorizer
      {"SC", kProducao, "https://127.0.0.1/svrs/p"},
      {"AC", kHomologacao, "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx"},
      {"SP", kHomologacao, "https://127.0.0.1/sp/h"},
      {"SP", kProducao, "https://nfe.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx"},
  };
  for (const auto& c : cases) {
    // The helper assigns the operation name on every call from a string that starts empty, so a
    // lookup that left it out could not pass on the value of the case before.
    EXPECT_EQ(authorisation(comp, c.uf, c.ambiente, &operacao), c.url) << c.uf;
    EXPECT_EQ(operacao, "NFeAutorizacao4") << c.uf;  // the list's operation stays
  }
  EXPECT_EQ(comp.LerURLDeParams("NFCe", "SP", kProducao, "URL-QRCode", 2.00), "https://127.0.0.1/sp/qrcode");
  // Only the production section was written for the QR code, so homologação still answers from the
  // shipped table.
  EXPECT_EQ(comp.LerURLDeParams("NFCe", "SP", kHomologacao, "URL-QRCode", 2.00),
            "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode");
  // The NF-e override does not reach the NFC-e service of the same state.
  comp.Configuracoes.Geral.SetModeloDF(TpcnModeloDF::moNFCe);
  EXPECT_EQ(authorisation(comp, "SP", kHomologacao),
            "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx");
}

TEST(NFeServices, AMissingAddressIsRefusedBeforeSigningNamingTheStateTheEnvironmentAndTheService) {
  fs::path empty = t::scratchFolder("services-none");
  fs::path dispositivo = t::scratchFolder("services-device");
  // The link cannot be created over an existing name. Removing a file that is not there is no
  // error, so this also works on an empty folder.
  fs::remove(dispositivo / "servicos.csv");
  // /dev/zero never reaches an end, so a load without a limit would not return. The refusal
  // expected below names the limit, 16777216 bytes, which is 16 * 1024 * 1024.
  fs::create_symlink("/dev/zero", dispositivo / "servicos.csv");
  // One change per case, applied to an otherwise complete invoice. The last three lambdas hold the
  // folders by reference, which works because the array lives in the same scope. AC has an address
  // in the shipped table, so the first case relies on makeComponent() setting up a table without
  // it.
  struct Case {
    const char* name;
    int modelo;
    std::function<void(TZAZiNFe&, TNFe&)> change;
    std::string message;
  } cases[] = {
      {"a state the table does not list", 55, [](TZAZiNFe& c, TNFe&) { c.Configuracoes.WebServices.UF = "AC"; },
       "Endereço do serviço NfeAutorizacao da NF-e não encontrado na tabela de serviços para UF AC, ambiente de "
       "homologação"},
      {"an authorizer without production addresses", 55,
       [](TZAZiNFe& c, TNFe& n) {
         // The settings and the invoice move to production together, so the two agree on the
         // environment and the missing address is what is left to refuse.
         c.Configuracoes.WebServices.UF = "RJ";
         c.Configuracoes.WebServices.Ambiente = kProducao;
         n.Ide.tpAmb = kProducao;
       },
       "NfeAutorizacao da NF-e não encontrado na tabela de serviços para UF RJ, ambiente de produção"},
      {"the national contingency", 55,
       [](TZAZiNFe& c, TNFe&) { c.Configuracoes.Geral.FormaEmissao = TZAZiTipoEmissao::teSVCAN; },
       "para SVC-AN (UF SP), ambiente de homologação"},
      {"an NFC-e of a state without QR-code address", 65, [](TZAZiNFe&, TNFe& n) { n.Ide.cUF = 33; },
       "Endereço do serviço URL-QRCode da NFC-e não encontrado na tabela de serviços para UF RJ, ambiente de "
       "homologação"},
      {"no table in the folder", 55,
       [&](TZAZiNFe& c, TNFe&) { c.Configuracoes.WebServices.PathServicos = empty; },
       "Tabela de serviços da NF-e não encontrada: " + (empty / "servicos.csv").string()},
      {"a device for the table", 55,
       [&](TZAZiNFe& c, TNFe&) { c.Configuracoes.WebServices.PathServicos = dispositivo; },
       "O arquivo " + (dispositivo / "servicos.csv").string() +
           " tem mais de 16777216 bytes, mais do que uma tabela de serviços."},
      {"an override file that is not there", 55,
       [&](TZAZiNFe& c, TNFe&) { c.Configuracoes.WebServices.ArquivoServicos = empty / "servicos.ini"; },
       "Arquivo de serviços da NF-e não encontrado: " + (empty / "servicos.ini").string()},
  };
  for (const auto& c : cases) {
    // A new component for each case, so that one case's settings do not reach the next.
    auto comp = t::makeComponent(c.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    fs::path saved = t::scratchFolder("services-saved");
    // Saving is turned on, into a fresh folder, to give the emptiness check below a meaning: with
    // saving off it would pass whatever Assinar() did.
    comp->Configuracoes.Arquivos.Salvar = true;
    comp->Configuracoes.Arquivos.PathNFe = saved;
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), c.modelo);
    // Runs after fillBase(), which would otherwise write over the fields a case sets, such as cUF
    // or tpAmb.
    c.change(*comp, n.NFe());
    try {
      n.Assinar();
      ADD_FAILURE() << c.name << ": signed";
    } catch (const EZAZiNFeException& e) {
      // The expected text may be any part of the message, so a case can give only the part that
      // tells it apart, such as the SVC-AN one. An exception of another type is not caught here
      // and fails the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_TRUE(n.NFe().signature.DigestValue.empty()) << c.name;
    EXPECT_TRUE(fs::is_empty(saved)) << c.name;
  }
  auto comp = t::makeComponent(TpcnModeloDF::moNFCe);
  // The first test gets an address for this same call from the shipped table. Without one the
  // lookup throws; it does not return an empty text.
  EXPECT_THROW(comp->GetURLConsultaNFCe(33, kHomologacao, 4.00), EZAZiNFeException);
  // The same documents sign where the table has their addresses.
  NotaFiscal& ok = comp->NotasFiscais.Add();
  t::fillBase(ok.NFe(), 65);
  ASSERT_NO_THROW(ok.Assinar());
  EXPECT_EQ(ok.NFe().infNFeSupl.urlChave, "https://127.0.0.1/nfce/consulta");  // the override file's
}
