/*
 * Checks the NF-e reader in two ways. The round trip signs a fixture invoice, reads the signed
 * text into a second invoice, compares that model with a normalised copy of the source and writes
 * it again, expecting the same bytes. The other tests take the unsigned text from baseXml, edit it
 * with replaced and pass it to read, which hands back model, warnings and exception text for
 * comparison. Those edits search for literal fixture values, so a change to fillBase can break
 * them. The last test loads texts and files through the collection. No state passes from one test
 * to another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/text.h"
#include "dfe/nfe/xml/reader.h"
#include "dfe/nfe/xml/writer.h"
#include "platform/dfe/checks.h"
#include "platform/dfe/xml.h"
#include "tests/dfe/fixture_cases.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace pd = orvane::platform::dfe;
using orvane::core::Currency;
using orvane::core::DateTime;

namespace {

// The accent-free form the writer gives the texts of the fixtures.
std::string semAcento(std::string s) {
  // The keys are whole UTF-8 sequences, replaced as text. Of the capitals only Ç and Ã have a row,
  // so a fixture text with another accented capital would pass through unchanged and differ from
  // what was read; it needs a row here.
  static constexpr std::pair<std::string_view, std::string_view> m[] = {
      {"ã", "a"}, {"á", "a"}, {"à", "a"}, {"â", "a"}, {"é", "e"}, {"ê", "e"}, {"í", "i"},
      {"ó", "o"}, {"õ", "o"}, {"ô", "o"}, {"ú", "u"}, {"ç", "c"}, {"Ç", "C"}, {"Ã", "A"}};
  // The order of the rows does not matter, because each replacement is a plain letter and can
  // never form a key of a later row.
  for (auto [a, b] : m) s = orvane::core::replaceAll(s, a, b);
  return s;
}
std::string digits(const std::string& s) { return pd::onlyDigits(s); }

// The ICMS fields as the reader gives them: what the written group carries, and the
// empty value of the kind for every field it leaves out.
void icmsAsWritten(TICMS& e, pd::XmlElement group) {
  // Looks at direct children of the group, so a tag of the same name elsewhere in the item does
  // not count as written.
  auto has = [&](const char* tag) { return static_cast<bool>(group.child(tag)); };
  // Ties a tag to the member it fills, so that one loop can reset the amounts whose tag is
  // missing.
  struct D4 {
    const char* tag;
    dec4 TICMS::*m;
  };
  // A decimal field of TICMS without a row here keeps the source's value even when the writer left
  // it out, and the comparison with the read model then fails. A new field of that type therefore
  // needs a row.
  static const D4 amounts[] = {
      {"pRedBC", &TICMS::pRedBC},         {"vBC", &TICMS::vBC},
      {"pICMS", &TICMS::pICMS},           {"vICMSOp", &TICMS::vICMSOp},
      {"pDif", &TICMS::pDif},             {"vICMSDif", &TICMS::vICMSDif},
      {"vICMS", &TICMS::vICMS},           {"vBCFCP", &TICMS::vBCFCP},
      {"pFCP", &TICMS::pFCP},             {"vFCP", &TICMS::vFCP},
      {"pMVAST", &TICMS::pMVAST},         {"pRedBCST", &TICMS::pRedBCST},
      {"vBCST", &TICMS::vBCST},           {"pICMSST", &TICMS::pICMSST},
      {"vICMSST", &TICMS::vICMSST},       {"vBCFCPST", &TICMS::vBCFCPST},
      {"pFCPST", &TICMS::pFCPST},         {"vFCPST", &TICMS::vFCPST},
      {"pBCOp", &TICMS::pBCOp},           {"vBCSTRet", &TICMS::vBCSTRet},
      {"vICMSSTRet", &TICMS::vICMSSTRet}, {"vICMSDeson", &TICMS::vICMSDeson},
      {"vBCFCPSTRet", &TICMS::vBCFCPSTRet}, {"pFCPSTRet", &TICMS::pFCPSTRet},
      {"vFCPSTRet", &TICMS::vFCPSTRet},   {"pST", &TICMS::pST},
      {"pCredSN", &TICMS::pCredSN},       {"vCredICMSSN", &TICMS::vCredICMSSN},
      {"vBCSTDest", &TICMS::vBCSTDest},   {"vICMSSTDest", &TICMS::vICMSSTDest},
      {"pRedBCEfet", &TICMS::pRedBCEfet}, {"vBCEfet", &TICMS::vBCEfet},
      {"pICMSEfet", &TICMS::pICMSEfet},   {"vICMSEfet", &TICMS::vICMSEfet},
      {"vICMSSubstituto", &TICMS::vICMSSubstituto}, {"vICMSSTDeson", &TICMS::vICMSSTDeson},
      {"pFCPDif", &TICMS::pFCPDif},       {"vFCPDif", &TICMS::vFCPDif},
      {"vFCPEfet", &TICMS::vFCPEfet},     {"adRemICMS", &TICMS::adRemICMS},
      {"vICMSMono", &TICMS::vICMSMono},   {"adRemICMSReten", &TICMS::adRemICMSReten},
      {"vICMSMonoReten", &TICMS::vICMSMonoReten}, {"vICMSMonoDif", &TICMS::vICMSMonoDif},
      {"adRemICMSRet", &TICMS::adRemICMSRet}, {"vICMSMonoRet", &TICMS::vICMSMonoRet},
      {"qBCMono", &TICMS::qBCMono},       {"qBCMonoReten", &TICMS::qBCMonoReten},
      {"pRedAdRem", &TICMS::pRedAdRem},   {"qBCMonoRet", &TICMS::qBCMonoRet},
      {"vICMSMonoOp", &TICMS::vICMSMonoOp}};
  // An amount whose tag is present is left as the source has it, so the reader must return the
  // exact value and not merely some value.
  for (const auto& a : amounts)
    if (!has(a.tag)) e.*a.m = dec4();
  // The conversions need a success flag, but it is not looked at: the value they return is taken
  // as the expected default, so this check follows the conversions instead of naming an enumerator
  // for each field.
  bool ok = false;
  if (!has("orig")) e.orig = StrToorig(ok, "");
  if (!has("CST")) e.CST = StrToCSTICMSVar(ok, "");
  if (!has("CSOSN")) e.CSOSN = StrToCSOSNIcms(ok, "");
  if (!has("modBC")) e.modBC = StrTomodBC(ok, "");
  if (!has("modBCST")) e.modBCST = StrTomodBCST(ok, "");
  if (!has("motDesICMS")) e.motDesICMS = StrTomotDesICMS(ok, "");
  if (!has("motDesICMSST")) e.motDesICMSST = StrTomotDesICMS(ok, "");
  if (!has("indDeduzDeson")) e.indDeduzDeson = TIndicadorEx::tieNenhum;
  if (!has("UFST")) e.UFST.clear();
  if (!has("cBenefRBC")) e.cBenefRBC.clear();
  // The group name carries what the code does not.
  if (e.CST == TCSTIcms::cstPart20) e.CST = TCSTIcms::cst20;
}

// The source model as the reader must give it back: the writer's own normalisations
// (accents, digits only, fixed texts, the offsets of the settings) applied.
TNFe expectedFrom(const TNFe& src, const TNFe& read, const std::string& xml) {
  // Starts from a full copy of the source, so a field that is not touched below must come back
  // unchanged. The xml argument only serves to see which ICMS tags were written, and read only
  // supplies the two CSRT fields.
  TNFe e = src;
  // Offsets are held in minutes: -180 is three hours behind UTC, written as -03:00.
  constexpr int sp = -180;
  TIde& ide = e.Ide;
  ide.indPag = TpcnIndicadorPagamento::ipNenhum;  // not written from layout 4.00
  // A date that is not set goes out without an offset, so the expected offset changes only beside
  // a date that is set.
  if (!ide.dEmi.isEmpty()) ide.dhEmiOffset = sp;
  if (!ide.dSaiEnt.isEmpty()) ide.dhSaiEntOffset = sp;
  if (!ide.dhCont.isEmpty()) ide.dhContOffset = sp;
  for (auto& r : ide.NFref) {  // the fiscal printer's numbers go out zero-filled
    // The counter number decides for both fields: a reference without nCOO is left as it stands,
    // its nECF included.
    if (!r.RefECF.nCOO.empty()) {
      // Pads to three places: "7" has size 1, so 3 - 1 = 2 zeros give "007". The min caps the size
      // at 3, so a longer number gets no zeros and the unsigned subtraction cannot wrap round. The
      // next line does the same to six places, "123" becoming "000123".
      r.RefECF.nECF = std::string(3 - std::min<std::size_t>(3, r.RefECF.nECF.size()), '0') + r.RefECF.nECF;
      r.RefECF.nCOO = std::string(6 - std::min<std::size_t>(6, r.RefECF.nCOO.size()), '0') + r.RefECF.nCOO;
    }
  }
  // ISENTO is a word the field may hold in place of a number; taking the digits of it would leave
  // nothing, so it is kept as it is. The recipient and the carrier follow the same rule below.
  e.Emit.IE = e.Emit.IE == "ISENTO" ? e.Emit.IE : digits(e.Emit.IE);
  e.Emit.EnderEmit.fone = digits(e.Emit.EnderEmit.fone);
  e.Emit.EnderEmit.xMun = semAcento(e.Emit.EnderEmit.xMun);
  // A consumer invoice whose recipient has neither a tax number nor a foreign identity reads back
  // as a non-contributor, whatever the source model said.
  if (ide.modelo == 65 && e.Dest.CNPJCPF.empty() && e.Dest.idEstrangeiro.empty())
    e.Dest.indIEDest = TindIEDest::inNaoContribuinte;
  e.Dest.IE = e.Dest.IE == "ISENTO" ? e.Dest.IE : digits(e.Dest.IE);
  e.Dest.EnderDest.fone = digits(e.Dest.EnderDest.fone);
  e.Dest.EnderDest.xMun = semAcento(e.Dest.EnderDest.xMun);
  // Only a country that is set and is not 1058 counts as foreign; 0 means no country given and
  // keeps the municipality of the source. For a foreign one the city code, city name and state are
  // replaced by fixed values, so the originals cannot be expected back.
  if (e.Dest.EnderDest.cPais != 1058 && e.Dest.EnderDest.cPais != 0) {
    e.Dest.EnderDest.cMun = 9999999;
    e.Dest.EnderDest.xMun = "EXTERIOR";
    e.Dest.EnderDest.UF = "EX";
  }
  e.Retirada.xMun = semAcento(e.Retirada.xMun);
  e.Retirada.IE = digits(e.Retirada.IE);
  e.Entrega.xMun = semAcento(e.Entrega.xMun);
  e.InfAdic.infCpl = semAcento(e.InfAdic.infCpl);
  if (e.Transp.Transporta.IE != "ISENTO") e.Transp.Transporta.IE = digits(e.Transp.Transporta.IE);
  // The software house's code comes from the settings, not from the model.
  e.infRespTec.idCSRT = read.infRespTec.idCSRT;
  // Both CSRT fields are copied from the model under test, so the model comparison cannot fail on
  // them.
  e.infRespTec.hashCSRT = read.infRespTec.hashCSRT;

  // Parses the written text once more, apart from the reader, to learn which tags really stand in
  // each item.
  auto doc = pd::XmlDocument::parseUntrusted(xml);
  auto dets = doc.root().find("infNFe").children("det");
  // Bounded by both counts so that neither list is indexed past its end. A difference in length is
  // not reported here; expectSameModel asserts the item count of the two models.
  for (std::size_t i = 0; i < e.Det.Count() && i < dets.size(); ++i) {
    TProd& p = e.Det[i].Prod;
    p.CFOP = digits(p.CFOP);
    p.CEST = digits(p.CEST);
    p.nItemPed = digits(p.nItemPed);
    // The ICMS element wraps one group named after the tax situation, such as ICMS00, and the
    // fields are children of that inner group, hence firstChild.
    if (auto icms = dets[i].child("imposto").child("ICMS")) icmsAsWritten(e.Det[i].Imposto.ICMS, icms.firstChild());
    else e.Det[i].Imposto.ICMS = TICMS();  // a service item carries no ICMS
  }
  return e;
}

// Compares part by part so that a failure names the group that differs, and ends with the whole
// model, which also takes in what has no line of its own here. A field missing from expectedFrom's
// adjustments shows up as a failure in its group.
void expectSameModel(const TNFe& expected, const TNFe& read, const std::string& name) {
  SCOPED_TRACE(name);
  EXPECT_TRUE(expected.infNFe == read.infNFe);
  EXPECT_TRUE(expected.Ide == read.Ide);
  EXPECT_TRUE(expected.Emit == read.Emit);
  EXPECT_TRUE(expected.Avulsa == read.Avulsa);
  EXPECT_TRUE(expected.Dest == read.Dest);
  EXPECT_TRUE(expected.Retirada == read.Retirada);
  EXPECT_TRUE(expected.Entrega == read.Entrega);
  EXPECT_TRUE(expected.autXML == read.autXML);
  // The loop below indexes both lists by the read count, so the counts must agree first. The
  // assertion leaves this function only; roundTrip still goes on to compare the bytes.
  ASSERT_EQ(expected.Det.Count(), read.Det.Count());
  for (std::size_t i = 0; i < read.Det.Count(); ++i) {
    // Traces count from 1, as nItem does in the document, so "item 2" is Det[1].
    SCOPED_TRACE("item " + std::to_string(i + 1));
    EXPECT_TRUE(expected.Det[i].Prod == read.Det[i].Prod);
    EXPECT_TRUE(expected.Det[i].Imposto.ICMS == read.Det[i].Imposto.ICMS);
    EXPECT_TRUE(expected.Det[i].Imposto.IPI == read.Det[i].Imposto.IPI);
    EXPECT_TRUE(expected.Det[i].Imposto.PIS == read.Det[i].Imposto.PIS);
    EXPECT_TRUE(expected.Det[i].Imposto.COFINS == read.Det[i].Imposto.COFINS);
    EXPECT_TRUE(expected.Det[i].Imposto.ISSQN == read.Det[i].Imposto.ISSQN);
    EXPECT_TRUE(expected.Det[i].Imposto.II == read.Det[i].Imposto.II);
    EXPECT_TRUE(expected.Det[i].Imposto.IBSCBS == read.Det[i].Imposto.IBSCBS);
    // After the single taxes, the whole item covers the rest, for instance the returned-goods
    // values held directly on it.
    EXPECT_TRUE(expected.Det[i] == read.Det[i]);
  }
  EXPECT_TRUE(expected.Total == read.Total);
  EXPECT_TRUE(expected.Transp == read.Transp);
  EXPECT_TRUE(expected.Cobr == read.Cobr);
  EXPECT_TRUE(expected.pag == read.pag);
  EXPECT_TRUE(expected.InfAdic == read.InfAdic);
  EXPECT_TRUE(expected.exporta == read.exporta);
  EXPECT_TRUE(expected.compra == read.compra);
  EXPECT_TRUE(expected.infNFeSupl == read.infNFeSupl);
  EXPECT_TRUE(expected.signature == read.signature);
  EXPECT_TRUE(expected.procNFe == read.procNFe);
  EXPECT_TRUE(expected.infRespTec == read.infRespTec);
  EXPECT_TRUE(expected.agropecuario == read.agropecuario);
  EXPECT_TRUE(expected == read);
}

// Signs the document, reads the signed text into a new invoice of the same component,
// compares the models and writes the read one again.
void roundTrip(TZAZiNFe& comp, NotaFiscal& src, const std::string& name) {
  // An exception is turned into a named failure and a return, so the remaining fixtures of the
  // calling loop still run; if it escaped, the test would end at the first bad one.
  try {
    src.Assinar();
  } catch (const std::exception& e) {
    ADD_FAILURE() << name << ": " << e.what();
    return;
  }
  std::string first = src.XMLAssinado();
  // src is a reference into this same collection and is used again after this Add, so growing the
  // collection must not move the invoices it already holds.
  NotaFiscal& back = comp.NotasFiscais.Add();
  try {
    // ASSERT_TRUE returns from the enclosing function without a value, which is why roundTrip has
    // to stay void.
    ASSERT_TRUE(back.LerXML(first));
  } catch (const std::exception& e) {
    ADD_FAILURE() << name << ": " << e.what();
    return;
  }
  // The streamed message is evaluated only when the check fails, which is when the list has an
  // entry; front() is therefore not called on an empty list.
  EXPECT_TRUE(back.AvisosLeitura().empty()) << name << ": " << back.AvisosLeitura().front();
  // The source model is taken after signing. expectedFrom does not adjust the Id or the signature,
  // so the source must already hold the ones that stand in the signed text.
  expectSameModel(expectedFrom(src.NFe(), back.NFe(), first), back.NFe(), name);
  // The read invoice is not signed again. Since first is the signed text, equal bytes mean that
  // the signature was read into the model and written back from it.
  std::string second = back.GerarXML();
  EXPECT_EQ(first, second) << name;
}

}  // namespace

// Runs the plain invoices of both models, then the ICMS variants, then the whole-document
// variants. A fresh component for each document keeps settings and earlier invoices from
// influencing the next one.
TEST(NFeReader, EveryFixtureDocumentReadsBackFieldByFieldAndRewritesToTheSameBytes) {
  {
    auto comp = t::makeComponent();
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    roundTrip(*comp, n, "base55");
  }
  {
    // The model is given twice on purpose: the component is set up for NFC-e and fillBase gets 65.
    // The two have to agree, as in the loop over the document cases below.
    auto comp = t::makeComponent(TpcnModeloDF::moNFCe);
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 65);
    roundTrip(*comp, n, "base65");
  }
  for (const auto& c : t::icmsCases()) {
    auto comp = t::makeComponent();
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    // The variant is laid over the filled base, so it has to come after fillBase.
    t::applyIcmsCase(n.NFe(), c);
    roundTrip(*comp, n, c.name);
  }
  for (const auto& c : t::docCases()) {
    auto comp = t::makeComponent(c.modelo == 65 ? TpcnModeloDF::moNFCe : TpcnModeloDF::moNFe);
    // These settings are in place before roundTrip signs, since the written text takes the
    // responsible party's code from them.
    comp->Configuracoes.RespTec.IdCSRT = 1;
    comp->Configuracoes.RespTec.CSRT = "ref:csrt";
    NotaFiscal& n = comp->NotasFiscais.Add();
    t::fillBase(n.NFe(), c.modelo);
    c.fill(n.NFe());
    roundTrip(*comp, n, c.name);
  }
}

namespace {

// The written text of the base document (unsigned), changed by `change`.
std::string baseXml(int modelo = 55, const std::function<void(TNFe&)>& change = {}) {
  // Each call fills and writes a model of its own, so two calls share nothing. The change runs
  // after the fixture values are set and before writing, and can override any of them.
  TNFe n;
  t::fillBase(n, modelo);
  // An empty std::function is false here; calling it would throw std::bad_function_call.
  if (change) change(n);
  TNFeXmlWriter w(n);
  w.GerarXml();
  return w.XmlText();
}

// Replaces the first match only, so where a text occurs several times the earliest one in the
// document changes. A text that is not found is reported and the XML returned unedited. The check
// is an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::string replaced(std::string xml, const std::string& from, const std::string& to) {
  std::size_t p = xml.find(from);
  EXPECT_NE(p, std::string::npos) << from;
  if (p != std::string::npos) xml.replace(p, from.size(), to);
  return xml;
}

// The outcome of one reading. An empty error means that nothing was thrown; when something was,
// nfe holds whatever the reader had stored up to then.
struct Read {
  TNFe nfe;
  std::vector<std::string> avisos;
  std::string error;
};

Read read(const std::string& xml) {
  Read r;
  // The reader writes straight into the result through this pointer, so the model is still
  // available to the caller after an exception.
  TNFeXmlReader reader(&r.nfe);
  reader.Arquivo = xml;
  try {
    // A return of false without an exception would leave error empty, so it is made a failure of
    // its own here.
    EXPECT_TRUE(reader.LerXml());
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  // Collected outside the try, so warnings gathered before an exception are kept too.
  r.avisos = reader.Avisos();
  return r;
}

}  // namespace

// Shows which root elements are accepted, that a protocol can be read without its invoice, and the
// message for each required piece that is missing.
TEST(NFeReader, RootsProcessedFormsAndMissingPartsFollowTheFrame) {
  std::string nfe = baseXml();
  // Cuts off whatever precedes the NFe element. An XML declaration is allowed only at the very
  // start of a document, and body is going to be nested inside other roots.
  std::string body = nfe.substr(nfe.find("<NFe"));
  std::string prot =
      "<protNFe versao=\"4.00\"><infProt Id=\"ID135250000000001\"><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic>"
      "<chNFe>35250612345678000195550010000012341102030405</chNFe><dhRecbto>2025-06-10T10:31:02-03:00</dhRecbto>"
      "<nProt>135250000000001</nProt><digVal>abc=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
      "</xMotivo></infProt></protNFe>";
  const std::string ns = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

  Read onlyProt = read("<nfeProc " + ns + " versao=\"4.00\">" + prot + "</nfeProc>");
  EXPECT_EQ(onlyProt.error, "");
  EXPECT_EQ(onlyProt.nfe.procNFe.cStat, 100);
  EXPECT_EQ(onlyProt.nfe.procNFe.nProt, "135250000000001");
  // The time is kept as written and the offset beside it: 10:31:02-03:00 gives 10:31:02 and -180,
  // not a time converted to UTC.
  EXPECT_EQ(onlyProt.nfe.procNFe.dhRecbto, DateTime::fromCivil(2025, 6, 10, 10, 31, 2));
  EXPECT_EQ(onlyProt.nfe.procNFe.dhRecbtoOffset, -180);
  EXPECT_TRUE(onlyProt.nfe.infNFe.ID.empty());
  // With no NFe inside the wrapper the reading still succeeds, and the invoice part of the model
  // simply stays empty.
  EXPECT_EQ(onlyProt.nfe.Det.Count(), 0u);

  // The other root name for the same pair of elements, here without a versao attribute, which is
  // not required on the wrapper.
  Read both = read("<procNFe " + ns + ">" + body + prot + "</procNFe>");
  EXPECT_EQ(both.error, "");
  EXPECT_EQ(both.nfe.procNFe.xMotivo, "Autorizado o uso da NF-e");
  EXPECT_EQ(both.nfe.Det.Count(), 1u);

  // Root names are matched by exact case, and a batch is refused even though it contains a good
  // NFe. The "no Id" row renames the attribute instead of cutting it, so the text stays well
  // formed and the reader's own check is what answers.
  struct Case {
    const char* name;
    std::string xml;
    const char* error;
  } cases[] = {
      {"batch", "<enviNFe " + ns + " versao=\"4.00\"><idLote>1</idLote>" + body + "</enviNFe>", "Arquivo xml incorreto."},
      {"upper-case root", "<NFEPROC " + ns + ">" + body + "</NFEPROC>", "Arquivo xml incorreto."},
      {"no Id", replaced(body, " Id=\"NFe", " X=\""), "Não encontrei o atributo: Id"},
      {"no versao", replaced(body, " versao=\"4.00\"", ""), "Não encontrei o atributo: versao"},
      {"versao not a number", replaced(body, " versao=\"4.00\"", " versao=\"quatro\""),
       "Conteúdo inválido para um número em versao: \"quatro\""},
      {"empty text", "", "Arquivo xml da Nfe não carregado."},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.xml).error, c.error) << c.name;

  // Building a reader on a null model is accepted; the refusal comes from LerXml. Only
  // EZAZiException is caught, so an exception of another type would fail the test.
  TNFeXmlReader none(nullptr);
  none.Arquivo = body;
  try {
    none.LerXml();
    ADD_FAILURE() << "no model";
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Destino não informado, informe a classe [TNFe] de destino.");
  }
}

// Numbers and dates are accepted in several notations, but a text that is not wholly of its kind
// stops the reading with the tag and the text quoted, instead of being read in part.
TEST(NFeReader, ValueKindsKeepOffsetsAndRefuseWhatIsNotOfTheirKind) {
  std::string xml = baseXml();
  // A comma as decimal separator, grouping, an offset of another state and a fraction.
  Read r = read(replaced(replaced(replaced(replaced(xml, "versao=\"4.00\"", "versao=\"4,00\""),
                                           "<qCom>2.0000</qCom>", "<qCom>1,5000</qCom>"),
                                  "<vProd>100.00</vProd>", "<vProd>1.234,56</vProd>"),
                         "<dhEmi>2025-06-10T10:30:00-03:00</dhEmi>", "<dhEmi>2025-03-05T10:20:30.123-05:00</dhEmi>"));
  ASSERT_EQ(r.error, "");
  EXPECT_DOUBLE_EQ(r.nfe.infNFe.Versao, 4.00);
  EXPECT_EQ(r.nfe.Det[0].Prod.qCom, Currency::parse("1.5"));
  // With both signs present, the dot groups and the comma separates decimals: 1.234,56 is 1234.56.
  // A lone comma is a decimal sign as well, so 1,5000 is 1.5.
  EXPECT_EQ(r.nfe.Det[0].Prod.vProd, Currency::parse("1234.56"));
  // The fraction .123 is dropped, leaving whole seconds.
  EXPECT_EQ(r.nfe.Ide.dEmi, DateTime::fromCivil(2025, 3, 5, 10, 20, 30));
  EXPECT_EQ(r.nfe.Ide.dhEmiOffset, -300);
  // Written again with its own offset, not the one of the settings for the state.
  TNFeXmlWriter w(r.nfe);
  w.GerarXml();
  // -300 minutes goes back out as -05:00, while the departure date, which was not edited, keeps
  // -03:00. The offset therefore belongs to each date and not to the document.
  EXPECT_EQ(t::tagIn(w.XmlText(), "ide", "dhEmi"), "2025-03-05T10:20:30-05:00");
  EXPECT_EQ(t::tagIn(w.XmlText(), "ide", "dhSaiEnt"), "2025-06-10T11:00:00-03:00");

  Read z = read(replaced(xml, "<dhEmi>2025-06-10T10:30:00-03:00</dhEmi>", "<dhEmi>2025-03-05T10:20:30.123Z</dhEmi>"));
  EXPECT_EQ(z.nfe.Ide.dEmi, DateTime::fromCivil(2025, 3, 5, 10, 20, 30));
  // Z is an offset of zero and not a missing one: an optional without a value would not compare
  // equal to 0.
  EXPECT_EQ(z.nfe.Ide.dhEmiOffset, 0);

  // Each row damages one value. Beyond wrong characters, an integer field refuses a sign and a
  // fraction, and a date must exist in the calendar, so 30 February fails. The row for tpNFDebito
  // adds a tag that the base text lacks.
  struct Bad {
    std::string from, to, error;
  } bad[] = {
      {"<nNF>1234</nNF>", "<nNF>-5</nNF>", "Conteúdo inválido para um número inteiro em nNF: \"-5\""},
      {"<nNF>1234</nNF>", "<nNF>1.5</nNF>", "Conteúdo inválido para um número inteiro em nNF: \"1.5\""},
      {"<cMunFG>3550308</cMunFG>", "<cMunFG>35a0308</cMunFG>",
       "Conteúdo inválido para um número inteiro em cMunFG: \"35a0308\""},
      {"<dhEmi>2025-06-10T10:30:00-03:00</dhEmi>", "<dhEmi>2025-02-30T10:30:00-03:00</dhEmi>",
       "Conteúdo inválido para data em dhEmi: \"2025-02-30T10:30:00-03:00\""},
      {"<finNFe>1</finNFe>", "<finNFe>1</finNFe><tpNFDebito>99</tpNFDebito>",
       "Valor string inválido para TtpNFDebito: 99"},
      // A supplier's amount is never made of the digits it happens to contain.
      {"<vProd>100.00</vProd>", "<vProd>1O0.00</vProd>", "Conteúdo inválido para um valor em vProd: \"1O0.00\""},
      {"<vProd>100.00</vProd>", "<vProd>0x64</vProd>", "Conteúdo inválido para um valor em vProd: \"0x64\""},
      {"<qCom>2.0000</qCom>", "<qCom>NaN</qCom>", "Conteúdo inválido para um valor em qCom: \"NaN\""},
      {"<qCom>2.0000</qCom>", "<qCom>inf</qCom>", "Conteúdo inválido para um valor em qCom: \"inf\""},
      {"versao=\"4.00\"", "versao=\"4.0a\"", "Conteúdo inválido para um número em versao: \"4.0a\""},
  };
  for (const auto& b : bad) EXPECT_EQ(read(replaced(xml, b.from, b.to)).error, b.error) << b.to;
  // The unedited text reads with the field at its empty value, which shows that the error for code
  // 99 above came from the added tag.
  EXPECT_EQ(read(xml).nfe.Ide.tpNFDebito, TtpNFDebito::tdNenhum);
}

// An unknown code in these older lists does not stop the reading: the field takes a default and a
// warning names the place and the text found. An unknown tpNFDebito, by contrast, throws.
TEST(NFeReader, UnknownListCodesAreReportedAndTheReadingGoesOn) {
  std::string xml = replaced(replaced(baseXml(), "<CST>00</CST>", "<CST>12</CST>"), "<tPag>01</tPag>",
                             "<tPag>77</tPag>");
  Read r = read(xml);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.avisos.size(), 2u);
  // The path starts below infNFe, counts items from 1 and includes the name of the situation
  // group. Warnings come in document order, so the item's stands before the payment's.
  EXPECT_EQ(r.avisos[0], "Código desconhecido em det[1]/imposto/ICMS/ICMS00/CST: \"12\"; lido como o valor padrão");
  EXPECT_NE(r.avisos[1].find("pag/detPag/tPag: \"77\""), std::string::npos) << r.avisos[1];
  EXPECT_EQ(r.nfe.Det[0].Imposto.ICMS.CST, TCSTIcms::cstVazio);
  // The default is itself a real form of payment, so the warning is the only sign that the file
  // held something else.
  EXPECT_EQ(r.nfe.pag[0].tPag, TpcnFormaPagamento::fpDinheiro);
  EXPECT_TRUE(read(baseXml()).avisos.empty());
}

// Covers how item taxes settle on a situation code, and the stricter handling of the IBSCBS group,
// where an unknown code throws instead of giving a warning.
TEST(NFeReader, ItemTaxGroupsDeriveTheirSituationsAndRefuseUnknownCodesOfTheNewTaxes) {
  // The first argument goes in before the first closing imposto tag, the second at the head of the
  // ICMS00 group. Both land in the only item of the base text.
  auto withTaxes = [](const std::string& extra, const std::string& icms00 = "") {
    std::string xml = replaced(baseXml(), "</imposto>", extra + "</imposto>");
    return icms00.empty() ? xml : replaced(xml, "<ICMS00>", "<ICMS00>" + icms00);
  };
  // Deliberately left without the closing IBSCBS tag, so that a row can append a further subgroup
  // and then close the element itself.
  const std::string ibs = "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib>"
                          "<gIBSCBS><vBC>100.0000</vBC><vIBS>0.00</vIBS></gIBSCBS>";
  const std::string ajuste = "<gAjusteCompet><competApur>2026-03</competApur><vIBS>1.00</vIBS><vCBS>2.00</vCBS>"
                             "</gAjusteCompet>";

  // An outgoing document: the not-taxed IPI keeps its own CST, the reduction reason is read only
  // beside a reduction, the month of the adjustment is its first day.
  Read r = read(withTaxes("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>" + ibs + ajuste + "</IBSCBS>",
                          "<pRedAdRem>0.00</pRedAdRem><motRedAdRem>9</motRedAdRem>"));
  ASSERT_EQ(r.error, "");
  const TImposto& t = r.nfe.Det[0].Imposto;
  EXPECT_EQ(t.IPI.CST, TpcnCstIpi::ipi53);
  EXPECT_EQ(t.ICMS.CST, TCSTIcms::cst00);
  // What counts is the value of the reduction and not the presence of its tag: at 0.00 the written
  // reason 9 is ignored and the field keeps its default, while at 5.00 the same 9 is read as
  // motOutros.
  EXPECT_EQ(t.ICMS.motRedAdRem, TmotRedAdRem::motTranspColetivo);
  EXPECT_EQ(t.IBSCBS.CST, TCSTIBSCBS::cst000);
  // The reader appends "-01" to the month and reads the result as a date, so 2026-03 becomes 1
  // March 2026.
  EXPECT_EQ(t.IBSCBS.gAjusteCompet.competApur, DateTime::fromCivil(2026, 3, 1));
  EXPECT_DOUBLE_EQ(t.IBSCBS.gAjusteCompet.vCBS, 2.0);
  Read reduzido = read(withTaxes("", "<pRedAdRem>5.00</pRedAdRem><motRedAdRem>9</motRedAdRem>"));
  EXPECT_EQ(reduzido.nfe.Det[0].Imposto.ICMS.motRedAdRem, TmotRedAdRem::motOutros);
  // An IPI with neither group keeps the CST of the document's direction.
  EXPECT_EQ(read(withTaxes("<IPI><cEnq>999</cEnq></IPI>")).nfe.Det[0].Imposto.IPI.CST, TpcnCstIpi::ipi03);

  // Codes of the new taxes the list does not know, and a month that is not one, stop the reading.
  struct Bad {
    // The appended day shows in the messages for a bad month: a missing competApur is quoted as
    // "-01", and one that already has a day as "2026-03-15-01".
    std::string extra, error;
  } bad[] = {
      {"<IBSCBS><CST>999</CST></IBSCBS>", "Valor string inválido para TCSTIBSCBS: 999"},
      {"<IBSCBS><CST>000</CST><gIBSCBS><vBC>1.0000</vBC><gTribRegular><CSTReg>12</CSTReg></gTribRegular>"
       "</gIBSCBS></IBSCBS>",
       "Valor string inválido para TCSTIBSCBS: 12"},
      {ibs + "<gCredPresOper><vBCCredPres>1.00</vBCCredPres><cCredPres>77</cCredPres></gCredPresOper></IBSCBS>",
       "Valor string inválido para TcCredPres: 77"},
      {ibs + "<gAjusteCompet><competApur>2026-13</competApur></gAjusteCompet></IBSCBS>",
       "Conteúdo inválido para data em competApur: \"2026-13-01\""},
      {ibs + "<gAjusteCompet><vIBS>1.00</vIBS></gAjusteCompet></IBSCBS>",
       "Conteúdo inválido para data em competApur: \"-01\""},
      {ibs + "<gAjusteCompet><competApur>2026-03-15</competApur></gAjusteCompet></IBSCBS>",
       "Conteúdo inválido para data em competApur: \"2026-03-15-01\""},
      {ibs + "<gCredPresIBSZFM><competApur>2026-03</competApur><tpCredPresIBSZFM>9</tpCredPresIBSZFM>"
             "</gCredPresIBSZFM></IBSCBS>",
       "Valor string inválido para TTpCredPresIBSZFM: 9"},
  };
  for (const auto& b : bad) EXPECT_EQ(read(withTaxes(b.extra)).error, b.error) << b.extra;
}

// Covers the two levels of escaping in names, the numeric code inside the key, and what happens
// when one model is read into more than once.
TEST(NFeReader, NamesCodesAndRepeatedGroupsReadAsTheLayoutSays) {
  std::string xml = baseXml(55, [](TNFe& n) {
    n.Emit.xNome = "JOÃO &amp; FILHOS";  // escaped once more by the writer
    n.Ide.cNF = -1;
    n.Ide.NFref.New().refNFe = "35240512345678000195550010000001231123456786";
    n.Transp.Vol.New().qVol = 1;
  });
  Read r = read(xml);
  ASSERT_EQ(r.error, "");
  // The ampersand was escaped twice, once in the model and once by the writer. The XML parser
  // undoes one level and the reader the other.
  EXPECT_EQ(r.nfe.Emit.xNome, "JOAO & FILHOS");  // the writer removed the accent
  // A code of zeros keeps its reading and goes out as it came.
  EXPECT_EQ(r.nfe.Ide.cNF, -2);
  // The Id is "NFe" plus the 44 digits of the key. The code follows 35 digits, so it starts at 3 +
  // 35 = 38 and is 8 digits long.
  std::string id = r.nfe.infNFe.ID;
  EXPECT_EQ(id.substr(38, 8), "00000000");
  // The writer is given the read model itself, twice, so a write that put a new code or Id into
  // the model would show at once or on the second pass.
  for (int run = 0; run < 2; ++run) {
    TNFeXmlWriter w(r.nfe);
    w.GerarXml();
    EXPECT_EQ(r.nfe.infNFe.ID, id) << run;
  }

  // Read twice into one model: appended lists double, replaced ones come out once.
  TNFe twice;
  // The reader does not empty the model first. Items and references go from 1 to 2, while volumes
  // and payments are replaced and stay at 1, so a clean reading needs a new model.
  TNFeXmlReader reader(&twice);
  reader.Arquivo = xml;
  reader.LerXml();
  reader.LerXml();
  EXPECT_EQ(twice.Det.Count(), 2u);
  EXPECT_EQ(twice.Ide.NFref.Count(), 2u);
  EXPECT_EQ(twice.Transp.Vol.Count(), 1u);
  EXPECT_EQ(twice.pag.Count(), 1u);
  // The second copy of the item says nItem 1 in the text but becomes 2, because numbering follows
  // the position in the model's list, including items left by an earlier reading.
  EXPECT_EQ(twice.Det[1].Prod.nItem, 2);

  std::string nfce = baseXml(65, [](TNFe& n) { n.infNFeSupl.qrCode = "abc"; });
  Read q = read(nfce);
  ASSERT_EQ(q.error, "");
  // The QR code goes out wrapped in a CDATA section; the reader returns the text inside without
  // the wrapper.
  EXPECT_NE(nfce.find("<![CDATA[abc]]>"), std::string::npos);
  EXPECT_EQ(q.nfe.infNFeSupl.qrCode, "abc");
  EXPECT_EQ(q.nfe.Dest.indIEDest, TindIEDest::inNaoContribuinte);  // no dest in an NFC-e
}

// Covers which fields get a default when their tag is missing, which lose leading zeros, and which
// stay exactly as the model held them.
TEST(NFeReader, HeadDefaultsReferencesAndWhatTheLayoutLeavesAlone) {
  std::string xml = baseXml(55, [](TNFe& n) {
    TNFrefCollectionItem& p = n.Ide.NFref.New();
    p.RefNFP.cUF = 35;
    p.RefNFP.AAMM = "2405";
    p.RefNFP.CNPJCPF = "11144477735";
    p.RefNFP.modelo = "04";
    p.RefNFP.serie = 1;
    p.RefNFP.nNF = 7;
    // A second entry with another kind of reference, so the checks below can show that nothing
    // spills from one entry into its neighbour.
    n.Ide.NFref.New().refCTe = "35250612345678000195570010000000011000000010";
    n.Ide.gPagAntecipado.New().refNFe = "35250612345678000195550010000000021000000025";
    // The delivery address is given without a country, to set against the issuer's address below,
    // whose country is cut out.
    n.Entrega.CNPJCPF = "12345678000195";
    n.Entrega.xLgr = "RUA B";
    n.Entrega.nro = "1";
    n.Entrega.xBairro = "CENTRO";
    n.Entrega.cMun = 3550308;
    n.Entrega.xMun = "SAO PAULO";
    n.Entrega.UF = "SP";
  });
  // The issuer's address without its country, an accented name and a code with leading zeros.
  std::size_t emit = xml.find("<enderEmit>");
  // The search starts at the issuer's address, since another address may hold the same country
  // tag.
  std::size_t pais = xml.find("<cPais>1058</cPais>", emit);
  // Also fails when the tag is missing: find then returns npos, which is larger than any position.
  ASSERT_LT(pais, xml.find("</enderEmit>"));
  xml.erase(pais, std::string("<cPais>1058</cPais>").size());
  xml = replaced(replaced(xml, "<xNome>EMPRESA TESTE LTDA</xNome>", "<xNome>JOÃO &amp;amp; CIA</xNome>"),
                 "<cNF>10203040</cNF>", "<cNF>00203040</cNF>");
  // An advance payment's key on lines of its own, as an indented file holds it.
  xml = replaced(xml, "<refNFe>35250612345678000195550010000000021000000025</refNFe>",
                 "<refNFe>\n      35250612345678000195550010000000021000000025\n    </refNFe>");
  Read r = read(xml);
  ASSERT_EQ(r.error, "");
  // The issuer's missing country is filled in as 1058 BRASIL, but the delivery address in the same
  // state stays at 0 with no name. The default belongs to the issuer's group and is not shared by
  // addresses in general.
  EXPECT_EQ(r.nfe.Emit.EnderEmit.cPais, 1058);
  EXPECT_EQ(r.nfe.Emit.EnderEmit.xPais, "BRASIL");
  EXPECT_EQ(r.nfe.Entrega.cPais, 0);
  EXPECT_EQ(r.nfe.Entrega.xPais, "");
  EXPECT_EQ(r.nfe.Emit.xNome, "JOÃO & CIA");
  EXPECT_EQ(r.nfe.Ide.cNF, 203040);
  ASSERT_EQ(r.nfe.Ide.NFref.Count(), 2u);
  // The model is a text field, yet "04" comes back as "4": the leading zero is lost on the way.
  EXPECT_EQ(r.nfe.Ide.NFref[0].RefNFP.modelo, "4");
  EXPECT_EQ(r.nfe.Ide.NFref[0].RefNFP.CNPJCPF, "11144477735");
  // The kinds of reference an entry does not use stay empty or zero, here and in the second entry.
  EXPECT_EQ(r.nfe.Ide.NFref[0].refCTe, "");
  EXPECT_EQ(r.nfe.Ide.NFref[1].RefNFP.nNF, 0);
  EXPECT_EQ(r.nfe.Ide.NFref[1].refCTe, "35250612345678000195570010000000011000000010");
  ASSERT_EQ(r.nfe.Ide.gPagAntecipado.Count(), 1u);
  // The line breaks and indentation around the key are not part of the value.
  EXPECT_EQ(r.nfe.Ide.gPagAntecipado[0].refNFe, "35250612345678000195550010000000021000000025");
  Read absent = read(replaced(xml, "<cNF>00203040</cNF>", ""));
  // A missing code reads as -2, the same mark that a code of zeros gets, so the model alone does
  // not tell the two apart.
  EXPECT_EQ(absent.nfe.Ide.cNF, -2);

  // A 3.10 document leaves the fields of later layouts as the model held them; an
  // NFC-e without recipient changes only the recipient's indicator.
  std::string nfce = baseXml(65, [](TNFe& n) { n.infNFe.Versao = 3.10; });
  // Precondition for the recipient checks below: the text really has no dest element.
  ASSERT_EQ(nfce.find("<dest>"), std::string::npos);
  // The fields are given values other than their defaults beforehand; otherwise a field that was
  // reset could not be told from one that was left alone.
  TNFe m;
  m.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
  m.Ide.tpNFCredito = TtpNFCredito::tcRetorno;
  m.Ide.indIntermed = TindIntermed::iiOperacaoComIntermediador;
  m.Dest.xNome = "KEPT";
  m.Dest.indIEDest = TindIEDest::inContribuinte;
  TNFeXmlReader reader(&m);
  reader.Arquivo = nfce;
  ASSERT_TRUE(reader.LerXml());
  EXPECT_EQ(m.Ide.tpNFDebito, TtpNFDebito::tdPerdaEmEstoque);
  EXPECT_EQ(m.Ide.tpNFCredito, TtpNFCredito::tcRetorno);
  EXPECT_EQ(m.Ide.indIntermed, TindIntermed::iiOperacaoComIntermediador);
  EXPECT_EQ(m.Dest.xNome, "KEPT");
  EXPECT_EQ(m.Dest.indIEDest, TindIEDest::inNaoContribuinte);
}

// Version 2.00 holds separate dates and a time without an offset, and version 3.10 has payments
// but not the later identification fields. The version in the document decides what the reader
// touches.
TEST(NFeReader, OlderLayoutsReadTheirOwnTags) {
  std::string v2 = baseXml(55, [](TNFe& n) {
    n.infNFe.Versao = 2.00;
    n.Ide.dEmi = DateTime::fromCivil(2010, 5, 4);
    n.Ide.dSaiEnt = DateTime::fromCivil(2010, 5, 5);
    n.Ide.hSaiEnt = DateTime::fromCivil(1899, 12, 30, 8, 30, 0);
  });
  TNFe m;
  m.pag.New().vPag = Currency::fromUnits(7);  // a version 2.00 document leaves payments alone
  TNFeXmlReader r(&m);
  r.Arquivo = v2;
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(m.Ide.dEmi, DateTime::fromCivil(2010, 5, 4));
  EXPECT_EQ(m.Ide.dSaiEnt, DateTime::fromCivil(2010, 5, 5));
  // A time of day alone is held on 30 December 1899, and the reader has to put it back on that
  // same day for the values to be equal.
  EXPECT_EQ(m.Ide.hSaiEnt, DateTime::fromCivil(1899, 12, 30, 8, 30, 0));
  // The dates of this layout carry no offset, so the optional stays without a value and is not set
  // to 0.
  EXPECT_FALSE(m.Ide.dhEmiOffset.has_value());
  ASSERT_EQ(m.pag.Count(), 1u);
  EXPECT_EQ(m.pag[0].vPag, Currency::fromUnits(7));

  // Two different amounts, 60 and 40, make it visible if one payment were dropped or read twice.
  std::string v310 = baseXml(65, [](TNFe& n) {
    n.infNFe.Versao = 3.10;
    n.pag[0].vPag = Currency::fromUnits(60);
    n.pag.New().vPag = Currency::fromUnits(40);
  });
  Read p = read(v310);
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.nfe.pag.Count(), 2u);
  EXPECT_EQ(p.nfe.pag[1].vPag, Currency::fromUnits(40));
  EXPECT_EQ(p.nfe.Ide.tpNFDebito, TtpNFDebito::tdNenhum);
}

// The tail of the document: payments, totals, export, cane and the agricultural group.
TEST(NFeReader, TailGroupsReadTheirEdgesAsTheLayoutSays) {
  std::string xml = baseXml();
  std::size_t a = xml.find("<pag>"), b = xml.find("</pag>");
  ASSERT_NE(a, std::string::npos);
  // Replaces the fixture's payments whole; the 6 is the length of the closing pag tag. The first
  // payment leaves out indPag and the card's integration type, the second gives indPag, so missing
  // and present are seen side by side.
  xml.replace(a, b + 6 - a,
              "<pag><detPag><tPag>03</tPag><vPag>60.00</vPag><card><tBand>01</tBand></card></detPag>"
              "<detPag><indPag>1</indPag><tPag>01</tPag><vPag>45.00</vPag></detPag><vTroco>5.00</vTroco></pag>");
  std::string tail =
      "<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>Santos</xLocEmbarq></exporta>"
      "<cana><safra>2024/2025</safra><ref>05/2024</ref><forDia dia=\"3\"><qtde>1.5</qtde></forDia></cana>"
      "<agropecuario><guiaTransito><UFGuia>MT</UFGuia><tpGuia>1</tpGuia><nGuia>000123</nGuia></guiaTransito>"
      "</agropecuario>";
  std::string withTail = replaced(xml, "</infNFe>", tail + "</infNFe>");
  // This group is put after export, cane and the agricultural group. It is still read, so the tail
  // groups are found by name and not by their place.
  withTail = replaced(withTail, "</infNFe>", "<infAdic><obsCont><xTexto>sem campo</xTexto></obsCont></infAdic></infNFe>");
  Read r = read(withTail);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.nfe.pag.Count(), 2u);
  EXPECT_EQ(r.nfe.pag.vTroco, Currency::fromUnits(5));
  // A missing payment indicator gives the empty value without an error, and so does the missing
  // integration type inside a card group that is present.
  EXPECT_EQ(r.nfe.pag[0].indPag, TpcnIndicadorPagamento::ipNenhum);
  EXPECT_EQ(r.nfe.pag[0].tpIntegra, TtpIntegra::tiNaoInformado);
  EXPECT_EQ(r.nfe.pag[1].indPag, TpcnIndicadorPagamento::ipPrazo);
  EXPECT_EQ(r.nfe.exporta.UFembarq, "SP");
  EXPECT_EQ(r.nfe.exporta.xLocEmbarq, "Santos");
  EXPECT_EQ(r.nfe.exporta.UFSaidaPais, "");
  ASSERT_EQ(r.nfe.cana.fordia.Count(), 1u);
  EXPECT_EQ(r.nfe.cana.fordia[0].dia, 3);
  // The leading zeros of the transit guide's number are dropped, although the field is text.
  EXPECT_EQ(r.nfe.agropecuario.guiaTransito.nGuia, "123");
  ASSERT_GE(r.nfe.InfAdic.obsCont.Count(), 1u);
  // A missing xCampo attribute reads as empty, while a cane day without its dia attribute, in the
  // rows below, fails the reading.
  EXPECT_EQ(r.nfe.InfAdic.obsCont[0].xCampo, "");
  EXPECT_EQ(r.nfe.InfAdic.obsCont[0].xTexto, "sem campo");

  // A cane day that is no whole number, or a guide type or payment indicator that the
  // raising conversions do not know, fails the whole reading.
  struct Bad {
    // The empty replacement removes the attribute and leaves well-formed XML, so the failure comes
    // from the reader. Only the presence of an error is checked here, not its wording.
    const char* from;
    const char* to;
  } bad[] = {{"dia=\"3\"", "dia=\"x3\""},
             {"dia=\"3\"", ""},
             {"<tpGuia>1</tpGuia>", "<tpGuia>9</tpGuia>"},
             {"<indPag>1</indPag>", "<indPag>7</indPag>"}};
  for (const Bad& c : bad) {
    Read f = read(replaced(withTail, c.from, c.to));
    EXPECT_NE(f.error, "") << c.from << " -> " << c.to;
  }
}

// Builds a document of three items out of the single one of the fixture and checks the product
// groups, including values that fall back to an outer group.
TEST(NFeReader, ItemsAreNumberedByPositionAndTheirProductGroupsReadAsLaidOut) {
  std::string xml = baseXml();
  // The space after det matters: without it the search could match other tags that begin with the
  // same letters, such as detPag.
  std::size_t a = xml.find("<det ");
  std::size_t b = xml.find("</det>") + 6;
  ASSERT_NE(a, std::string::npos);
  std::string det = xml.substr(a, b - a);
  // Makes a copy of the item with its own number, with extra placed at the end of the product and
  // tail at the end of the item. The 9 is the length of the attribute it replaces.
  auto numbered = [&](const std::string& n, const std::string& extra, const std::string& tail) {
    std::string d = det;
    d.replace(d.find("nItem=\"1\""), 9, "nItem=\"" + n + "\"");
    d.insert(d.find("</prod>"), extra);
    d.insert(d.find("</det>"), tail);
    return d;
  };
  const std::string groups =
      "<DI><nDI>123</nDI><tpViaTransp>01</tpViaTransp><tpIntermedio>3</tpIntermedio><CPF>12345678909</CPF>"
      "<adi><nAdicao>2</nAdicao><nSeqAdic>7</nSeqAdic></adi></DI>"
      "<rastro><nLote>A</nLote><qLote>1.500</qLote></rastro><rastro><nLote>B</nLote></rastro>"
      "<med><cProdANVISA>1</cProdANVISA><nLote>L1</nLote></med>"
      "<comb><cProdANP>1</cProdANP><UFcons>SP</UFcons></comb>";
  std::string three = numbered("1", groups, "<impostoDevol><pDevol>10.00</pDevol></impostoDevol>") +
                       numbered("5", "<comb><UFcons>SP</UFcons><ICMSCons><UFCons>RJ</UFCons></ICMSCons></comb>",
                                "<impostoDevol><pDevol>5.00</pDevol><IPI><vIPIDevol>2.50</vIPIDevol></IPI>"
                                "</impostoDevol>") +
                       numbered("9", "", "");
  Read r = read(xml.substr(0, a) + three + xml.substr(b));
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.nfe.Det.Count(), 3u);
  // The text numbers the items 1, 5 and 9, but the model gives 1, 2 and 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r.nfe.Det[i].Prod.nItem, i + 1);
  const TProd& p = r.nfe.Det[0].Prod;
  ASSERT_EQ(p.DI.Count(), 1u);
  EXPECT_EQ(p.DI[0].tpViaTransp, TpcnTipoViaTransp::tvMaritima);
  // The import declaration carries a CPF here, and it lands in the field named CNPJ; the model
  // keeps one field for either number.
  EXPECT_EQ(p.DI[0].CNPJ, "12345678909");
  EXPECT_EQ(p.DI[0].adi[0].nSeqAdi, 7);
  ASSERT_EQ(p.rastro.Count(), 2u);
  EXPECT_EQ(p.rastro[1].nLote, "B");
  EXPECT_EQ(p.rastro[0].qLote, Currency::parse("1.5"));
  EXPECT_EQ(p.med[0].nLote, "L1");
  // Without an ICMSCons group the state comes from the fuel group's own UFcons. The second item
  // has both, and there the inner RJ wins over the outer SP.
  EXPECT_EQ(p.comb.ICMSCons.UFcons, "SP");
  EXPECT_EQ(r.nfe.Det[1].Prod.comb.ICMSCons.UFcons, "RJ");
  EXPECT_EQ(r.nfe.Det[0].pDevol, Currency::parse("10"));
  // The returned-goods group is present but has no IPI part, so that amount stays zero; the third
  // item has no such group at all and both amounts stay zero.
  EXPECT_EQ(r.nfe.Det[0].vIPIDevol, Currency{});
  EXPECT_EQ(r.nfe.Det[1].vIPIDevol, Currency::parse("2.5"));
  EXPECT_EQ(r.nfe.Det[2].pDevol, Currency{});

  // The 3.10 layout had no scale indicator, maker or presumed credits: they are left as they were.
  std::string v310 = replaced(baseXml(55, [](TNFe& n) { n.infNFe.Versao = 3.10; }), "</prod>",
                              "<indEscala>S</indEscala><CNPJFab>1</CNPJFab><gCred><cCredPresumido>X</cCredPresumido>"
                              "</gCred></prod>");
  Read o = read(v310);
  ASSERT_EQ(o.error, "");
  EXPECT_EQ(o.nfe.Det[0].Prod.indEscala, TpcnIndEscala::ieNenhum);
  EXPECT_EQ(o.nfe.Det[0].Prod.CNPJFab, "");
  EXPECT_EQ(o.nfe.Det[0].Prod.CredPresumido.Count(), 0u);
  // In a 4.00 document an unknown code in this product field throws, as it does inside the IBSCBS
  // group.
  EXPECT_EQ(read(replaced(xml, "</prod>", "<tpCredPresIBSZFM>9</tpCredPresIBSZFM></prod>")).error,
            "Valor string inválido para TTpCredPresIBSZFM: 9");
}

// Refusals fall into three kinds: text the parser rejects, groups or fields repeated more often
// than the layout allows, and text above the byte limit. The repetition checks also run at the
// limit itself, where the document must still read.
TEST(NFeReader, TruncatedOversizedAndHostileTextIsRefusedWithAClearMessage) {
  std::string xml = baseXml();
  // Messages are matched in part, because the rest depends on where the parser stopped. Both DTD
  // rows expect the declaration itself to be refused, so no entity is expanded and no outside file
  // is needed.
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // part of the message
  } cases[] = {
      {"truncated", xml.substr(0, xml.size() / 2), "XML mal formado"},
      {"entity expansion",
       "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
       "<NFe><infNFe Id=\"&b;\" versao=\"4.00\"/></NFe>",
       "DTD"},
      {"external DTD", "<!DOCTYPE NFe SYSTEM \"http://127.0.0.1:9/nfe.dtd\"><NFe/>", "DTD"},
      {"entity reference without a declaration", "<NFe><infNFe Id=\"&x;\" versao=\"4.00\"/></NFe>", "XML mal formado"},
      {"not XML", "isto não é XML", "XML mal formado"},
  };
  for (const auto& c : cases) {
    Read r = read(c.text);
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
  }

  // A group repeated past the layout's limit refuses the document, naming it: a file of
  // empty items held a model item for each, gigabytes for one text. At the limit it reads.
  auto vezes = [](const std::string& what, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += what;
    return s;
  };
  // The counts include what the fixture already has: 990 added items and its own one make 991. The
  // trailer and NVE rows start from none, so 6 and 9 are exactly one past their limits.
  struct Repetido {
    std::string text;
    const char* error;
  } repetidos[] = {
      {replaced(xml, "<total>", vezes("<det/>", 990) + "<total>"), "O grupo det de infNFe se repete 991 vezes; o leiaute admite até 990."},
      {replaced(xml, "<transp>", "<transp>" + vezes("<reboque/>", 6)), "O grupo reboque de transp se repete 6 vezes; o leiaute admite até 5."},
      {replaced(xml, "<prod>", "<prod>" + vezes("<NVE>AA0001</NVE>", 9)), "O grupo NVE de prod se repete 9 vezes; o leiaute admite até 8."},
  };
  for (const auto& c : repetidos) EXPECT_EQ(read(c.text).error, c.error);
  // A group the layout admits once, given twice, refuses the document: neither
  // copy is read as the issuer, the identification, the totals or the product.
  const std::string ide = xml.substr(xml.find("<ide>"), xml.find("</ide>") + 6 - xml.find("<ide>"));
  // Takes the whole element with its closing tag, whose length is 7, so the copy added further
  // down is complete and the repetition is its only fault.
  const std::string prod = xml.substr(xml.find("<prod>"), xml.find("</prod>") + 7 - xml.find("<prod>"));
  // Two messages are told apart. The same tag twice is reported as appearing 2 times, while two
  // different situation groups in one tax, such as ICMS40 beside ICMS00, are reported as 2
  // situations. Mostly the extra copy stands first, but for ide and prod it follows, so neither
  // order gets through.
  const Repetido duplicados[] = {
      {replaced(xml, "<emit>", "<emit><xNome>OUTRO</xNome></emit><emit>"),
       "O grupo emit de infNFe aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "</ide>", "</ide>" + replaced(ide, "<nNF>1234</nNF>", "<nNF>9999</nNF>")),
       "O grupo ide de infNFe aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "<total>", "<total><ICMSTot/></total><total>"),
       "O grupo total de infNFe aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "</prod>", "</prod>" + prod), "O grupo prod de det aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "<pag>", "<pag><detPag><tPag>01</tPag><vPag>1.00</vPag></detPag></pag><pag>"),
       "O grupo pag de infNFe aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "<ICMS>", "<ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40>"),
       "O grupo ICMS de imposto traz 2 grupos de situação tributária; o leiaute admite um só."},
      {replaced(xml, "<PIS>", "<PIS><PISNT><CST>07</CST></PISNT></PIS><PIS>"),
       "O grupo PIS de imposto aparece 2 vezes; o leiaute admite um só."},
      // Below the top groups as well: a second total, carrier, IPI situation or
      // fuel group is not read over the first nor left unread.
      {replaced(xml, "<ICMSTot>", "<ICMSTot><vNF>99999.00</vNF></ICMSTot><ICMSTot>"),
       "O grupo ICMSTot de total aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "<transp>", "<transp><transporta><xNome>A</xNome></transporta><transporta/>"),
       "O grupo transporta de transp aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "<PIS>", "<PIS><PISAliq><CST>01</CST></PISAliq>"),
       "O grupo PISAliq de PIS aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "<PIS>", "<PIS><PISNT><CST>07</CST></PISNT>"),
       "O grupo PIS de imposto traz 2 grupos de situação tributária; o leiaute admite um só."},
      {replaced(xml, "<PIS>", "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST></IPITrib><IPINT><CST>53</CST></IPINT></IPI><PIS>"),
       "O grupo IPI de imposto traz 2 grupos de situação tributária; o leiaute admite um só."},
      {replaced(xml, "</prod>", "<comb><cProdANP>1</cProdANP></comb><comb><cProdANP>2</cProdANP></comb></prod>"),
       "O grupo comb de prod aparece 2 vezes; o leiaute admite um só."},
      {replaced(xml, "</imposto>", "</imposto><impostoDevol><pDevol>1.00</pDevol></impostoDevol>"
                                   "<impostoDevol><pDevol>2.00</pDevol></impostoDevol>"),
       "O grupo impostoDevol de det aparece 2 vezes; o leiaute admite um só."},
  };
  for (const auto& c : duplicados) EXPECT_EQ(read(c.text).error, c.error);
  // So does a field given twice: neither copy is the invoice's number or total.
  {
    // The total is found by its closing tag, 6 characters long, because the edit must work
    // whatever amount the fixture has. The second vNF goes in right behind the first.
    const std::size_t fimVNF = xml.find("</vNF>") + 6;
    const Repetido campos[] = {
        {replaced(xml, "<nNF>1234</nNF>", "<nNF>1234</nNF><nNF>9999</nNF>"),
         "O campo nNF de ide aparece 2 vezes; o leiaute admite um só."},
        {xml.substr(0, fimVNF) + "<vNF>99999.00</vNF>" + xml.substr(fimVNF),
         "O campo vNF de ICMSTot aparece 2 vezes; o leiaute admite um só."},
        {replaced(xml, "<CNPJ>12345678000195</CNPJ>", "<CNPJ>12345678000195</CNPJ><CNPJ>11222333000181</CNPJ>"),
         "O campo CNPJ de emit aparece 2 vezes; o leiaute admite um só."},
    };
    for (const auto& c : campos) EXPECT_EQ(read(c.text).error, c.error);
  }
  // 989 added items and the fixture's own make exactly 990. Empty items are accepted, so the count
  // alone separates this document from the refused one.
  Read noLimite = read(replaced(xml, "<total>", vezes("<det/>", 989) + "<total>"));
  EXPECT_EQ(noLimite.error, "");
  EXPECT_EQ(noLimite.nfe.Det.Count(), 990u);
  TNFe m;
  TNFeXmlReader limited(&m);
  limited.Arquivo = xml;
  // The limit belongs to the reader object and must be set before LerXml. Going over it raises the
  // parser's exception type, which is the one caught here.
  limited.Limites.maxBytes = 1000;
  try {
    limited.LerXml();
    ADD_FAILURE() << "an oversized text was read";
  } catch (const pd::XmlParseError& e) {
    EXPECT_NE(std::string(e.what()).find("acima do limite de 1000 bytes"), std::string::npos) << e.what();
  }
}

// Loading is all or nothing: a text brings in its documents in order, or it throws and the
// collection keeps what it had. After the first part the count therefore stays at 1 through every
// refusal.
TEST(NFeReader, CollectionLoadsEveryDocumentOfATextInTheOrderTheyStand) {
  auto comp = t::makeComponent();
  NotaFiscal& a = comp->NotasFiscais.Add();
  t::fillBase(a.NFe(), 55);
  // With protocol data in the model, GerarXML writes the invoice inside nfeProc, which gives the
  // test a processed document beside the bare one.
  a.NFe().procNFe.nProt = "135250000000001";
  a.NFe().procNFe.chNFe = "x";
  a.NFe().procNFe.cStat = 100;
  std::string processed = a.GerarXML();
  processed = processed.substr(processed.find("<nfeProc"));
  // Another invoice number, so the order of loading can be seen in the result.
  std::string bare = baseXml(55, [](TNFe& n) { n.Ide.nNF = 77; });
  bare = bare.substr(bare.find("<NFe"));
  // Clear drops the invoice that a refers to, so that reference is not used from here on.
  comp->NotasFiscais.Clear();
  // The documents are separated by a line break in one place and by nothing in the other; the text
  // as a whole has no single root.
  ASSERT_TRUE(comp->NotasFiscais.LoadFromString(bare + "\n" + processed + processed));
  ASSERT_EQ(comp->NotasFiscais.Count(), 3u);
  EXPECT_EQ(comp->NotasFiscais.Items(0).NFe().Ide.nNF, 77);
  EXPECT_EQ(comp->NotasFiscais.Items(1).NFe().procNFe.cStat, 100);
  EXPECT_TRUE(comp->NotasFiscais.Items(2).Confirmada());

  auto file = t::scratchFolder("load") / "notas.xml";
  // Begins with the UTF-8 byte order mark, which must not count as part of the document. Binary
  // mode keeps the bytes as given, and the temporary stream closes at the end of the statement, so
  // the file is complete before it is loaded.
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << bare;
  comp->NotasFiscais.Clear();
  ASSERT_TRUE(comp->NotasFiscais.LoadFromFile(file));
  EXPECT_EQ(comp->NotasFiscais.Items(0).NomeArq, file.string());
  EXPECT_FALSE(comp->NotasFiscais.LoadFromString("<NFe>sem fechamento") && comp->NotasFiscais.Count() > 1);

  // A supplier's file saved in an 8-bit encoding, as its declaration says, reads with
  // its accents; one declared UTF-8 is read as UTF-8.
  std::string latino = replaced(replaced(bare, "EMPRESA TESTE LTDA", "AÇÃO &amp; CIA"), "<NFe",
                                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><NFe");
  // The declaration says ISO-8859-1 while the bytes are made as CP1252; the accented letters used
  // here have the same codes in both.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << orvane::core::utf8ToCp1252(latino);
  comp->NotasFiscais.Clear();
  ASSERT_TRUE(comp->NotasFiscais.LoadFromFile(file));
  EXPECT_EQ(comp->NotasFiscais.Items(0).NFe().Emit.xNome, "AÇÃO & CIA");
  // The kept original is compared with a UTF-8 literal, so it holds the converted text and not the
  // bytes of the file.
  EXPECT_NE(comp->NotasFiscais.Items(0).XMLOriginal().find("AÇÃO"), std::string::npos);
  comp->NotasFiscais.Clear();
  // The same bytes handed over as a string: the conversion follows the declaration and does not
  // depend on loading from a file.
  ASSERT_TRUE(comp->NotasFiscais.LoadFromString(orvane::core::utf8ToCp1252(latino)));
  EXPECT_EQ(comp->NotasFiscais.Items(0).NFe().Emit.xNome, "AÇÃO & CIA");

  // A damaged document after a good one refuses the whole text, naming the
  // element, and the collection keeps only what it held before.
  comp->NotasFiscais.Clear();
  ASSERT_TRUE(comp->NotasFiscais.LoadFromString(bare));
  std::string damaged = processed;
  // The 7 is the length of the opening tag, so the x becomes the first character of the amount and
  // the XML stays well formed.
  damaged.insert(damaged.find("<vProd>") + 7, "x");
  try {
    comp->NotasFiscais.LoadFromString(processed + damaged);
    ADD_FAILURE() << "a damaged document was loaded";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("vProd"), std::string::npos) << e.what();
  }
  // The good document in front of the damaged one was not kept either; the single invoice is the
  // one loaded before.
  EXPECT_EQ(comp->NotasFiscais.Count(), 1u);

  // A text cut short inside its last document (a processed one without its closing,
  // a bare one without its end) refuses the whole text, not only the last document.
  for (const std::string& cortado : {processed + processed.substr(0, processed.find("<protNFe")),
                                     processed + bare.substr(0, bare.size() / 2),
                                     bare + processed.substr(0, processed.size() - 12)}) {
    // The first text ends after a complete NFe whose nfeProc was never closed; that inner invoice
    // must not pass for a bare one. The second stops halfway through a bare NFe, and the third
    // loses its last 12 characters, and with them the closing of the wrapper.
    try {
      comp->NotasFiscais.LoadFromString(cortado);
      ADD_FAILURE() << "a text cut short was loaded: ..." << cortado.substr(cortado.size() - 40);
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("a última NF-e está incompleta; nenhuma foi carregada."), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(comp->NotasFiscais.Count(), 1u);
  }

  // A text of more documents than any real file holds (here empty ones, each of which
  // would keep a whole model) is refused whole.
  std::string vazios;
  // The loop includes 20000, so it makes 20001 documents, one more than is allowed.
  for (int k = 0; k <= 20000; ++k) vazios += "<NFe><infNFe versao=\"4.00\" Id=\"NFe1\"/></NFe>";
  try {
    comp->NotasFiscais.LoadFromString(vazios);
    ADD_FAILURE() << "20001 documents were loaded";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "O texto contém mais de 20000 NF-e; nenhuma foi carregada.");
  }
  EXPECT_EQ(comp->NotasFiscais.Count(), 1u);

  // A file far larger than any text of documents is refused unread, naming it.
  auto grande = file.parent_path() / "grande.xml";
  std::ofstream(grande, std::ios::binary) << bare;
  // resize_file extends the file with zero bytes to one byte over 64 MiB. It still begins with a
  // good document, so the size alone has to cause the refusal.
  std::filesystem::resize_file(grande, (64u << 20) + 1);
  try {
    comp->NotasFiscais.LoadFromFile(grande);
    ADD_FAILURE() << "a file of 64 MiB was read";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find(grande.string()), std::string::npos) << e.what();
  }
  EXPECT_EQ(comp->NotasFiscais.Count(), 1u);
  // A device without a size and without an end is refused at the same bound.
  if (std::filesystem::exists("/dev/zero")) {
    // Such a device reports no useful size, so the bound has to be enforced while reading; a check
    // made only beforehand would let the reading run on without end.
    try {
      comp->NotasFiscais.LoadFromFile("/dev/zero");
      ADD_FAILURE() << "an endless device was read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("/dev/zero tem mais de"), std::string::npos) << e.what();
    }
    EXPECT_EQ(comp->NotasFiscais.Count(), 1u);
  }
}

