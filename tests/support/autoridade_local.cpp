/*
 * Brings up six local tax services in one constructor and gathers the settings that reach them
 * into a single text. Each service is made from test certificates and a schema location; four of
 * them then write an address file under the given folder, while the two NFS-e services are reached
 * by the URL they report. The text is built last because it quotes those files and URLs, and
 * ajuste() later finds single values in it by its layout. The destructor saves the national
 * numbering that the next constructor reads.
 */
#include "tests/support/autoridade_local.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "tests/platform/dfe/testcert.h"
#include "tests/platform/net/local_server.h"
#include "tests/support/abrasf2_service.h"
#include "tests/support/cte_authority.h"
#include "tests/support/mdfe_authority.h"
#include "tests/support/national_interface.h"
#include "tests/support/nfcom_authority.h"
#include "tests/support/tax_authority.h"

namespace orvane::testkit {

namespace fs = std::filesystem;

namespace {

// The source tree of the schemas the authorities check against (ORVANE_SOURCE_DIR
// when the program runs away from its build).
fs::path fontes() {
  // A variable that is set but empty counts as unset, so the path compiled in is used rather than
  // an empty one.
  const char* src = std::getenv("ORVANE_SOURCE_DIR");
  return src && *src ? fs::path(src) : fs::path(ORVANE_TEST_SOURCE_DIR);
}

// `de` copied over `para`; the path copied to.
fs::path copiar(const fs::path& de, const fs::path& para) {
  // Without overwrite_existing the second start in the same folder would throw, as the copy of the
  // start before is still there.
  fs::copy_file(de, para, fs::copy_options::overwrite_existing);
  return para;
}

}  // namespace

// Order matters here: a service must exist before it can write its address file, the NF-e file
// must be written before the MDF-e lines are added to it, and every path and URL must be known
// before the settings text is put together.
AutoridadeLocal::AutoridadeLocal(const fs::path& pasta) {
  fs::create_directories(pasta);
  const auto& certs = testdfe::testCertificates();
  const nettest::Pki& pki = nettest::pki();
  // Made anew at every start; copied to the same names, the paths typed into
  // the settings stay good.
  const fs::path certificado = copiar(certs.issuerP12, pasta / "certificado-teste.p12");
  // This is the root for the servers' certificates, the one the program has to trust. The root in
  // certs.caPem works the other way round: the services check clients and signers against it.
  const fs::path confiaveis = copiar(pki.caCert, pasta / "autoridade-ca.pem");

  // Two sets of certificates meet in each configuration: pki proves the server to the client,
  // while certs covers the client's connection and the signature on its documents. One PKCS#12
  // file therefore serves for both connecting and signing.
  AuthorityFiles files;
  files.serverCert = pki.serverCert;
  files.serverKey = pki.serverKey;
  files.clientCa = certs.caPem;
  files.signerCa = certs.caPem;
  files.schemaFolder = fontes() / "dfe/nfe/schemas/PL_010b_V1.30";
  files.eventSignerP12 = certs.issuerP12;
  files.eventSignerPassword = certs.password;
  nfe_ = std::make_unique<TaxAuthority>(files);
  const fs::path servicos = nfe_->writeServicesFile(pasta, "SP", false,
                                                    "URL-QRCode_2.00=https://127.0.0.1/nfce/qrcode\n"
                                                    "URL-ConsultaNFCe_2.00=https://127.0.0.1/nfce/consulta\n");

  CteAuthorityFiles cte;
  cte.serverCert = pki.serverCert;
  cte.serverKey = pki.serverKey;
  cte.clientCa = certs.caPem;
  cte.signerCa = certs.caPem;
  cte.schemaFolder = fontes() / "dfe/cte/schemas/PL_CTe_400_NT2025.001_v1.10";
  cte.schemaFolderRtc = fontes() / "dfe/cte/schemas/PL_CTe_400_RTC_NT2026.002";
  cte_ = std::make_unique<CteAuthority>(cte);
  const fs::path servicosCte = cte_->writeServicesFile(pasta / "cte");

  // A copy of the NF-e settings, so both authorities present the same server certificate and
  // accept the same clients; only the schema folder differs.
  AuthorityFiles mdfe = files;
  mdfe.schemaFolder = ORVANE_MDFE_SCHEMA_DIR;
  mdfe_ = std::make_unique<MDFeAuthority>(mdfe);
  const fs::path servicosMdfe = mdfe_->writeServicesFile(pasta / "mdfe");
  {
    // The general address file serves the MDF-e too, for a person who leaves
    // the MDF-e's own file empty.
    std::ifstream in(servicosMdfe);
    // The parentheses around the first iterator are needed: without them the line would declare a
    // function instead of a string.
    const std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Append mode keeps the NF-e addresses already in the file; a plain open would truncate them.
    // The temporary stream closes at the end of the statement, so the file is complete from here
    // on.
    std::ofstream(servicos, std::ios::app) << texto;
  }

  NFComAuthorityFiles nfcom;
  nfcom.serverCert = pki.serverCert;
  nfcom.serverKey = pki.serverKey;
  nfcom.clientCa = certs.caPem;
  nfcom.signerCa = certs.caPem;
  nfcom.schemaFolder = ORVANE_NFCOM_SCHEMA_DIR;
  nfcom_ = std::make_unique<NFComAuthority>(nfcom);
  // Kept in a member because the settings text does not mention this file; servicosNFCom() is how
  // a caller gets it.
  servicosNFCom_ = nfcom_->writeServicesFile(pasta / "nfcom");

  // The national interface's numbering goes on from one start to the next, as
  // the real one's: an NFS-e of this start never takes the number and key of
  // one issued before.
  numeracaoNacional_ = pasta / "nfse-nacional-emitidas.txt";
  NationalInterfaceConfig nacional{fs::path(ORVANE_NFSE_SCHEMAS_DIR) / "PadraoNacional/1.01", certs.caPem};
  // On a first start there is no file: the read fails and emitidas keeps the value the
  // configuration began with.
  std::ifstream(numeracaoNacional_) >> nacional.emitidas;
  nacional_ = std::make_unique<NationalInterface>(nacional);

  Abrasf2ServiceConfig municipal;
  municipal.familia = FamiliaAbrasf2::Asten;
  municipal.schemaRps = pasta / "nfse-municipal" / "nfse.xsd";
  // The schema is generated, not taken from the source tree, and is written before the service is
  // made with its path.
  Abrasf2Service::escreverSchema(municipal.schemaRps, "http://www.abrasf.org.br/nfse.xsd");
  municipal.signerCa = certs.caPem;
  municipal_ = std::make_unique<Abrasf2Service>(municipal);

  std::ostringstream o;
  // ajuste() parses this text, so its layout is a contract: a heading starts in the first column,
  // a value line has two spaces, the label, a colon and a space, and a blank line ends the block.
  // A value line indented otherwise, or a blank line inside a block, would no longer be found.
  o << "Autoridade local de testes no ar (SP, homologação), em 127.0.0.1.\n"
       "A empresa (Cadastro > Empresa) deve ter o CNPJ do certificado de teste, 12.345.678/0001-95, em SP.\n"
       "\n"
       "NF-e: Movimentação > Nota Fiscal, \"NFE\" > \"Configurar\"\n"
       "  Certificado > Certificado: A1 - arquivo do certificado (OpenSSL)\n"
       "  Certificado > Caminho: " << certificado.string() << "\n"
       "  Certificado > Senha: " << certs.password << "\n"
       "  WebService > UF do Emitente: SÃO PAULO\n"
       "  WebService > Ambiente: Homologação\n"
       "  WebService > Arquivo de endereços: " << servicos.string() << "\n"
       "  WebService > Certificados confiáveis: " << confiaveis.string() << "\n"
       "\n"
       "CT-e: Movimentação > CT-e, \"CT-e\" > \"Configurar\"\n"
       "  Certificado > Caminho: " << certificado.string() << "\n"
       "  Certificado > Senha: " << certs.password << "\n"
       "  WebService > Ambiente: Homologação\n"
       "  WebService > Arquivo de endereços do CT-e: " << servicosCte.string() << "\n"
       "  WebService > Certificados confiáveis: " << confiaveis.string() << "\n"
       "\n"
       "MDF-e: Movimentação > MDF-e, \"MDFE\" > \"Configurar\"\n"
       "  WebService > Ambiente: Homologação\n"
       "  WebService > Arquivo de endereços do MDF-e: " << servicosMdfe.string() << "\n"
       "\n"
       "NFS-e nacional: na nota de serviço, \"NFSE\" > \"Configurar\"\n"
       "  Certificado > Caminho: " << certificado.string() << "\n"
       "  Certificado > Senha: " << certs.password << "\n"
       "  WebService > Ambiente: Homologação\n"
       "  WebService > Certificados confiáveis: " << confiaveis.string() << "\n"
       "  NFSE > Provedor: PadraoNacional\n"
       "  NFSE > Endereço de homologação: " << nacional_->url("/SefinNacional") << "\n"
       "\n"
       "NFS-e municipal (ABRASF 2, Asten 2.02): \"NFSE\" > \"Configurar\", em lugar do padrão nacional\n"
       "  NFSE > Provedor: Asten\n"
       "  NFSE > Versão: 2.02\n"
       "  NFSE > Endereço de homologação: " << municipal_->url() << "\n"
       "  NFSE > Token: token-da-prefeitura-de-teste\n"
       "\n"
       "Os endereços das NFS-e mudam a cada início da autoridade local: digite-os de novo depois de reiniciá-la.\n"
       "Ctrl+C encerra a autoridade.\n";
  ajustes_ = o.str();
}

// The count is written here and nowhere else, so numbering goes on only when the object is
// destroyed in the normal way. nacional_ can still be asked, since members are destroyed after
// this body has run.
AutoridadeLocal::~AutoridadeLocal() { std::ofstream(numeracaoNacional_) << nacional_->emitidas() << "\n"; }

// Walks the text line by line, tracking whether the current block is the wanted one. For "CT-e"
// and "Certificado > Senha" it skips the same label under NF-e, enters at the heading that starts
// with CT-e and returns what follows the colon and space. The same label under "MDF-e" gives an
// empty text, as that block prints no password.
std::string AutoridadeLocal::ajuste(const std::string& bloco, const std::string& rotulo) const {
  std::istringstream in(ajustes_);
  std::string linha;
  bool dentro = false;
  const std::string procurado = "  " + rotulo + ": ";
  while (std::getline(in, linha)) {
    if (linha.empty()) {
      dentro = false;
    } else if (linha[0] != ' ') {
      // Each heading decides afresh, so entering another block also leaves the previous one. The
      // match is by prefix: a short name such as "NFS-e" accepts both NFS-e blocks, and the first
      // line that fits wins.
      dentro = linha.rfind(bloco, 0) == 0;
    } else if (dentro && linha.rfind(procurado, 0) == 0) {
      return linha.substr(procurado.size());
    }
  }
  return {};
}

std::string AutoridadeLocal::falhas() const {
  std::string t;
  // Each failures() result is held in the list while the loop runs, and the lines come out in the
  // order NF-e, CT-e, MDF-e, NFCom. The text is empty when these four have nothing to report.
  for (const std::vector<std::string>& v : {nfe_->failures(), cte_->failures(), mdfe_->failures(), nfcom_->failures()})
    for (const std::string& f : v) t += f + "\n";
  return t;
}

}  // namespace orvane::testkit
