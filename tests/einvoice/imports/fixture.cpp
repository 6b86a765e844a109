/*
 * Opens one database session for a whole suite, seeds it with the rows an import looks up, and
 * writes NF-e documents for the tests to import. The session, the company and the folder are
 * static, so rows written by one test are still there for the next, and tests keep apart by using
 * different invoice numbers. Before each test the folder `dir` is set and the simulated person is
 * cleared. A test then builds its XML with `documento`, saves it with `arquivo` and checks the
 * database through `texto` and `numero`.
 */
#include "tests/einvoice/imports/fixture.h"

#include <unistd.h>

#include <fstream>

#include "dfe/nfe/component.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "persistence/rotina/retornasql.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/support/testkit.h"

namespace orvane::einvoicetest {

// `s` and `empresa` are owned by the suite: created in `SetUpTestSuite`, deleted in
// `TearDownTestSuite` and null outside that span, so the helpers that use them work only in
// between.
testkit::TestSession* ImportFixture::s = nullptr;
masterdata::TEmpresa* ImportFixture::empresa = nullptr;
std::filesystem::path ImportFixture::pasta;
std::string ImportFixture::ultimaChave;

void ImportFixture::exec(const std::string& sql, const platform::db::Params& p) { s->confire().execute(sql, p); }
std::string ImportFixture::texto(const std::string& sql, const platform::db::Params& p) {
  return persistence::TGetSQL::getStr(sql, p);
}
std::int64_t ImportFixture::numero(const std::string& sql, const platform::db::Params& p) {
  return persistence::TGetSQL::getInt(sql, p);
}

void ImportFixture::SetUpTestSuite() {
  // The process id keeps two runs of the tests at the same time out of each other's files.
  pasta = testkit::testDir() / ("einvoice-imports-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  s = new testkit::TestSession(::testing::UnitTest::GetInstance()->current_test_suite()->name());
  exec("update empresa set rzsocial = 'EMPRESA TESTE LTDA', nmempresa = 'EMPRESA TESTE', "
       "nucnpj = '12.345.678/0001-95', cduf = 35, cdmunicipio = 3550308, tpsequencianuduplicata = 2 "
       "where cdempresa = 1");
  // Loaded after the update above, so the object carries the test issuer's CNPJ and names.
  empresa = new masterdata::TEmpresa();
  empresa->CarregarEmpresa(1);
  invoicing::sessionLists().empresa = empresa;
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
       "values (1, 1, '55', 'NFE', '1', 0, 'S')");
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
       "values (1, 2, '65', 'NFCE', '2', 0, 'S')");
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf) "
       "values (1, 1, 'VENDA', 1, 'S', 'C', 5102, 6102)");
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf, cdcfopfuf) "
       "values (1, 2, 'VENDA NFCE', 2, 'S', 'C', 5102, 6102)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, nuclfiscal, cdunidade, cdorigem) "
       "values (1, 1, 'PRODUTO DE TESTE', 'S', '84713012', 1, '0')");
  // Added only when no status is marked 'S' yet, so that there aren't two.
  if (numero("select count(*) from stcliente where cdempresa = 1 and bonovo = 'S'") == 0)
    exec("insert into stcliente (cdempresa, cdstcliente, nmstcliente, bonovo) values (1, 9, 'NOVO', 'S')");
}

void ImportFixture::TearDownTestSuite() {
  // The session lists hold a plain pointer to `empresa`, so they are reset before it is deleted.
  invoicing::sessionLists() = invoicing::SessionLists();
  delete empresa;
  delete s;
  empresa = nullptr;
  s = nullptr;
}

void ImportFixture::SetUp() {
  dir = pasta / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::create_directories(dir);
  s->person.clear();
}

std::filesystem::path ImportFixture::arquivo(const std::string& nome, const std::string& t) {
  const std::filesystem::path p = dir / nome;
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete when its
  // path is returned.
  std::ofstream(p, std::ios::binary) << t;
  return p;
}

std::string ImportFixture::documento(int numero, const std::function<void(dfe::nfe::TNFe&)>& ajuste,
                                     bool protocolo) {
  namespace nfe = dfe::nfe;
  nfe::TZAZiNFe componente;
  nfe::NotaFiscal& nota = componente.NotasFiscais.Add();
  nfe::TNFe& n = nota.NFe();
  testdfe::fillBase(n, 55);
  n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taProducao;
  n.Ide.nNF = numero;
  // Derived from the number (501 gives 20000501), not drawn at random: the code is part of the
  // access key, and a repeated number has to yield the same key.
  n.Ide.cNF = 20000000 + numero;
  n.Det[0].Prod.cProd = "1";
  if (ajuste) ajuste(n);
  std::string xml = nota.GerarXML();
  // Read after `GerarXML`, and so after `ajuste`, whose changes can alter the key.
  const std::string id = n.infNFe.ID;
  ultimaChave = id.rfind("NFe", 0) == 0 ? id.substr(3) : id;
  if (!protocolo) return xml;
  // An XML declaration may stand only at the start of a document, so it is cut before the note is
  // wrapped in `nfeProc`.
  if (xml.rfind("<?xml", 0) == 0) xml = xml.substr(xml.find("?>") + 2);
  // The protocol number keeps its fifteen digits because 100 + numero % 900 stays within 100 to
  // 999: note 501 ends in 601. The protocol's tpAmb stays 1 even when `ajuste` changes the note's.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
         xml +
         "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SP_NFE_PL_009_V4</verAplic><chNFe>" +
         ultimaChave +
         "</chNFe><dhRecbto>2025-06-10T10:31:00-03:00</dhRecbto><nProt>135250000000" +
         std::to_string(100 + numero % 900) +
         "</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da "
         "NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

}  // namespace orvane::einvoicetest
