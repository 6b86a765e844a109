// The documents and helpers the interchange tests share.
#include "tests/dfe/interchange/interchange_fixture.h"

#include "dfe/nfe/xml/reader.h"
#include "dfe/nfe/xml/writer.h"
#include "tests/dfe/fixture_cases.h"
#include "tests/dfe/nfe_fixture.h"

namespace orvane::testdfe {

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
using orvane::core::DateTime;

// Builds named TNFe documents for tests by filling a note in memory, writing it as XML and reading
// that XML into a fresh object. The list starts with one base document per modelo, then the ICMS
// cases and document cases. A last document gets further groups assigned by hand after its round
// trip.
Currency C(const char* s) { return Currency::parse(s); }

TNFe viaXml(int modelo, const std::function<void(TNFe&)>& change) {
  TNFe n;
  fillBase(n, modelo);
  // An empty std::function would throw when called, so a caller that passes none gets the plain
  // base note.
  if (change) change(n);
  TNFeXmlWriter w(n);
  w.GerarXml();
  TNFe r;
  TNFeXmlReader reader(&r);
  reader.Arquivo = w.XmlText();
  reader.LerXml();
  return r;
}

// Turns a throw into a comparable string. An empty result normally means f finished, though an
// exception with an empty message looks the same; anything not derived from std::exception passes
// through.
std::string error(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

namespace {

// The groups the fixture documents leave empty: the tax office, the places, the
// authorised parties, every kind of reference, the advance payments and the
// government purchase, an item's notes and presumed credit.
TNFe partiesAndReferences() {
  // The round trip ends here, so the values set below reach the tests without passing through the
  // writer or reader.
  TNFe n = viaXml(55);
  n.Avulsa.CNPJ = "11222333000181";
  n.Avulsa.xOrgao = "SEFAZ";
  n.Avulsa.dEmi = DateTime::fromCivil(2025, 6, 1);
  n.Avulsa.vDAR = C("12.34");
  // The braced list needs a single element type, hence the cast to the base pointer.
  for (TRetirada* l : {&n.Retirada, static_cast<TRetirada*>(&n.Entrega)}) {
    l->CNPJCPF = "11222333000181";
    l->xLgr = "RUA A";
    l->nro = "1";
    l->cMun = 3550308;
    l->xMun = "SAO PAULO";
    l->UF = "SP";
  }
  // One 14-digit and one 11-digit value, so both lengths occur.
  n.autXML.New().CNPJCPF = "11222333000181";
  n.autXML.New().CNPJCPF = "12345678909";
  // Each New() adds a separate entry, so every entry has one kind of reference filled in.
  n.Ide.NFref.New().refNFe = "35250612345678000195550010000012341102030405";
  TRefNF& nf = n.Ide.NFref.New().RefNF;
  nf = {{}, 35, "2506", "11222333000181", 1, 2, 3};
  TRefNFP& nfp = n.Ide.NFref.New().RefNFP;
  nfp = {{}, 35, "2506", "12345678909", "ISENTO", "04", 2, 3};
  n.Ide.NFref.New().refCTe = "35250612345678000195570010000012341102030405";
  TRefECF& ecf = n.Ide.NFref.New().RefECF;
  ecf.nECF = "001";
  ecf.nCOO = "123456";
  n.Ide.gPagAntecipado.New().refNFe = "35250612345678000195550010000012341102030405";
  n.Ide.gCompraGov = {{}, TtpEnteGov::tcgUniao, 12.5, TtpOperGov::togFornecimento};
  n.Ide.dhCont = DateTime::fromCivil(2025, 6, 10);
  n.Ide.xJust = "CONTINGENCIA POR FALHA DE COMUNICACAO";
  // Relies on the base note still having at least one item after being read back.
  TDetCollectionItem& d = n.Det[0];
  d.obsCont = {{}, "CAMPO", "TEXTO"};
  d.obsFisco = {{}, "FISCO", "NOTA"};
  d.Prod.CredPresumido.New() = {{}, "SP000001", 2.5, 12.34};
  d.Prod.NVE.New().NVE = "AA0001";
  d.DFeReferenciado = {{}, "35250612345678000195550010000012341102030405", 2};
  d.Imposto.ISel = {{}, "000", "000001", 100, 1.5, 0, "UN", 2, 1.5};
  return n;
}

}  // namespace

std::vector<std::pair<std::string, TNFe>> interchangeDocuments() {
  std::vector<std::pair<std::string, TNFe>> docs;
  docs.emplace_back("base55", viaXml(55));
  docs.emplace_back("base65", viaXml(65));
  // The lambda runs inside the viaXml call, so c is still alive when it is used by reference.
  for (const auto& c : icmsCases()) docs.emplace_back(c.name, viaXml(55, [&](TNFe& n) { applyIcmsCase(n, c); }));
  for (const auto& c : docCases()) docs.emplace_back(c.name, viaXml(c.modelo, c.fill));
  docs.emplace_back("parties and references", partiesAndReferences());
  return docs;
}

}  // namespace orvane::testdfe
