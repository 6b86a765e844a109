// The distribution request as bytes and the answer reader with every packing of its
// items, including broken and hostile ones.
#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <tuple>

#include "dfe/common/distdfe.h"
#include "dfe/common/errors.h"
#include "dfe/nfe/component.h"
#include "platform/dfe/compression.h"
#include "platform/dfe/crypto.h"

using namespace orvane::dfe;
namespace nfe = orvane::dfe::nfe;
namespace pd = orvane::platform::dfe;

namespace {

// Carries no space of its own; each user puts one before it.
const std::string kNs = "xmlns=\"http://www.portalfiscal.inf.br/nfe\"";

TDistDFeInt request() { return TDistDFeInt("1.01", true, "chNFe", "consChNFe", "nfeDadosMsg", kNs); }

// Stops before cUFAutor, which is written only when it is set. Nothing in the tests sets the
// environment, so tpAmb 2 is what a request built by request() writes by itself.
std::string head() { return "<nfeDadosMsg><distDFeInt " + kNs + " versao=\"1.01\"><tpAmb>2</tpAmb>"; }

// 44 digits. Tests cut it at 43 or 40 characters to build keys that differ in the last digit or
// are malformed.
const std::string kKey = "35261211222333000181550010000000701102030417";

// The later tests replace exact pieces of this text, such as <vNF>150.00</vNF>, so a change to a
// value or to the tag order here has to be carried over to them.
std::string resNFe(const std::string& key, const std::string& xNome = "FORNECEDOR LTDA") {
  return "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>" + key +
         "</chNFe><CNPJ>11222333000181</CNPJ><xNome>" + xNome +
         "</xNome><IE>110042490114</IE><dhEmi>2026-12-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.00</vNF>"
         "<digVal>abc=</digVal><dhRecbto>2026-12-10T10:01:00-03:00</dhRecbto><nProt>135260000000001</nProt>"
         "<cSitNFe>1</cSitNFe></resNFe>";
}

// ultNSU 3 and maxNSU 9 are fixed and do not follow the items passed in, so a test may send any
// number of them.
std::string answer(const std::string& items) {
  return "<retDistDFeInt " + kNs +
         " versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1</verAplic><cStat>138</cStat><xMotivo>Documento localizado"
         "</xMotivo><dhResp>2026-12-18T10:00:00-03:00</dhResp><ultNSU>000000000000003</ultNSU><maxNSU>"
         "000000000000009</maxNSU><loteDistDFeInt>" +
         items + "</loteDistDFeInt></retDistDFeInt>";
}

// The NSU goes in unpadded and unchecked, which lets a test send "1" or forty digits.
std::string item(const std::string& nsu, const std::string& schema, const std::string& base64) {
  return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + base64 + "</docZip>";
}

std::string zlibOf(const std::string& s) {
  // compressBound gives only an upper limit. compress puts the real length in n, and the resize
  // below drops the unused tail, which would otherwise be encoded as trailing zero bytes.
  uLongf n = compressBound(s.size());
  std::string out(n, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(s.data()), s.size());
  out.resize(n);
  return out;
}

std::string zipOf(const std::string& s) {
  zip_error_t e;
  zip_error_init(&e);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &e);
  // Takes a second reference, because zip_close gives up the archive's own one. Without it the
  // buffer would be gone before the finished archive could be read back.
  zip_source_keep(buffer);
  zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &e);
  // The last argument 0 leaves s with the caller. libzip reads the bytes only when the archive is
  // closed, so s has to stay alive until then.
  zip_source_t* entry = zip_source_buffer(z, s.data(), s.size(), 0);
  zip_file_add(z, "doc.xml", entry, ZIP_FL_OVERWRITE);
  // The archive is written into the buffer here, which is why the buffer is opened for reading
  // only afterwards.
  zip_close(z);
  zip_source_open(buffer);
  // The length is found by seeking to the end and asking for the position; the second seek goes
  // back so that the read starts at the first byte.
  zip_source_seek(buffer, 0, SEEK_END);
  zip_int64_t size = zip_source_tell(buffer);
  zip_source_seek(buffer, 0, SEEK_SET);
  std::string out(static_cast<std::size_t>(size), '\0');
  zip_source_read(buffer, out.data(), size);
  zip_source_close(buffer);
  // Gives back the reference taken by zip_source_keep.
  zip_source_free(buffer);
  zip_error_fini(&e);
  return out;
}

}  // namespace

TEST(DistribuicaoPedido, TheRequestBytesForEachPartyAndQuery) {
  // The table fixes two rules. Punctuation is dropped from the party, then 11 digits become a CPF
  // and 12 or 14 a CNPJ, padded with zeros to 14. A given NSU wins over a key, and a key over
  // ultNSU: the third case has both 77 and a key and asks by NSU. With nothing given, the query is
  // distNSU from zero. Numbers are padded to 15 digits, so 1234 becomes 000000000001234.
  struct Case {
    std::string party, ultNSU, nsu, key, expected;
  } cases[] = {
      {"123.456.789-09", "1234", "", "", "<CPF>12345678909</CPF><distNSU><ultNSU>000000000001234</ultNSU></distNSU>"},
      {"123456789012", "", "", "", "<CNPJ>00123456789012</CNPJ><distNSU><ultNSU>000000000000000</ultNSU></distNSU>"},
      {"11.222.333/0001-81", "", "77", kKey,
       "<CNPJ>11222333000181</CNPJ><consNSU><NSU>000000000000077</NSU></consNSU>"},
      {"11222333000181", "", "", kKey,
       "<CNPJ>11222333000181</CNPJ><consChNFe><chNFe>" + kKey + "</chNFe></consChNFe>"},
      {"11222333000181", "999999999999999", "", "",
       "<CNPJ>11222333000181</CNPJ><distNSU><ultNSU>999999999999999</ultNSU></distNSU>"},
  };
  for (const Case& c : cases) {
    // A new request for each case, so that no field of the case before takes part in choosing the
    // query.
    TDistDFeInt r = request();
    r.cUFAutor = 35;
    r.CNPJCPF = c.party;
    r.ultNSU = c.ultNSU;
    r.NSU = c.nsu;
    r.Chave = c.key;
    EXPECT_EQ(r.GerarXML(), head() + "<cUFAutor>35</cUFAutor>" + c.expected + "</distDFeInt></nfeDadosMsg>")
        << c.party;
  }
  // cUFAutor is left untouched here, so its tag must be left out instead of being written as 0.
  TDistDFeInt r = request();
  r.CNPJCPF = "11222333000181";
  EXPECT_EQ(r.GerarXML().find("cUFAutor"), std::string::npos) << "no cUFAutor for 0";
  r.ultNSU = "1000000000000000";  // 16 digits cannot be written
  EXPECT_THROW(r.GerarXML(), EZAZiException);
}

TEST(DistribuicaoResposta, EveryPackingIsReadAndNamesStayInTheirFolder) {
  nfe::RegistrarConversoesNFe();
  // Differs from kKey only in the last digit, so at most one of the two can have a correct check
  // digit; the reader is still expected to take both.
  std::string other = kKey.substr(0, 43) + "9";
  // 50 characters with 38 digits of a key in the middle. Pasted into a file name, it would lead
  // out of the /down folder.
  std::string hostile = resNFe("../../" + other.substr(0, 38) + "/etc/x", "../../x");
  // The first four items carry a summary as gzip, zlib, zip and plain text under the same schema,
  // so the reader can tell the packing only from the bytes. The bomb is 20 MiB of one letter,
  // which packs very small: the limit has to be applied to the output, not to the packet. The
  // entity text would grow to just 80 letters, 8 times 10, so that size limit is not what stops
  // it.
  std::string items =
      item("000000000000001", "resNFe_v1.01.xsd", pd::base64Encode(pd::gzipCompress(resNFe(kKey)))) +
      item("000000000000002", "resNFe_v1.01.xsd", pd::base64Encode(zlibOf(resNFe(other)))) +
      item("000000000000003", "resNFe_v1.01.xsd", pd::base64Encode(zipOf(hostile))) +
      item("000000000000004", "resNFe_v1.01.xsd", pd::base64Encode(resNFe(kKey))) +
      // cut short, not Base64, a gzip bomb beyond 16 MiB, and an entity bomb
      item("000000000000005", "resNFe_v1.01.xsd", pd::base64Encode(pd::gzipCompress(resNFe(kKey)).substr(0, 20))) +
      item("000000000000006", "resNFe_v1.01.xsd", "@@@@") +
      item("000000000000007", "resNFe_v1.01.xsd", pd::base64Encode(pd::gzipCompress(std::string(20u << 20, 'a')))) +
      item("000000000000008", "resNFe_v1.01.xsd",
           pd::base64Encode("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                            "<resNFe>&b;</resNFe>")) +
      item("000000000000009", "procCTe_v4.00.xsd", pd::base64Encode(pd::gzipCompress("<cteProc/>")));
  TRetDistDFeInt r("NFe");
  r.PastaDoItem = [](const TdocZipCollectionItem&) { return std::filesystem::path("/down"); };
  r.XmlRetorno = answer(items);
  // True although several items cannot be read: a bad packet is reported on its own item and does
  // not fail the batch.
  ASSERT_TRUE(r.LerXml()) << r.ErroLeitura;
  ASSERT_EQ(r.docZip.Count(), 9u);
  EXPECT_EQ(r.cStat, 138);
  EXPECT_EQ(r.maxNSU, "000000000000009");
  EXPECT_EQ(r.docZip[0].NomeArq, "/down/" + kKey + "-resNFe.xml");
  EXPECT_EQ(r.docZip[0].resDFe.xNome, "FORNECEDOR LTDA");
  // The summary was packed without an XML declaration, so the reader puts one in front. Searching
  // back from position 0 tests for a prefix.
  EXPECT_EQ(r.docZip[0].XML.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe", 0), 0u);
  EXPECT_EQ(r.docZip[1].NomeArq, "/down/" + other + "-resNFe.xml");
  // A key made of path parts is no key: the packet is refused and names no file.
  EXPECT_NE(r.docZip[2].ErroLeitura.find("chNFe"), std::string::npos) << r.docZip[2].ErroLeitura;
  EXPECT_TRUE(r.docZip[2].NomeArq.empty());
  EXPECT_EQ(r.docZip[3].NomeArq, "/down/" + kKey + "-resNFe.xml") << "plain text is taken as it is";
  // Positions 4 to 7 hold NSU 5 to 8, the four packets that cannot be unpacked or parsed.
  for (std::size_t i = 4; i < 8; ++i) {
    EXPECT_TRUE(r.docZip[i].XML.empty()) << i;
    EXPECT_TRUE(r.docZip[i].NomeArq.empty()) << i;
  }
  EXPECT_TRUE(r.docZip[8].NomeArq.empty()) << "another family's item gets no name";

  // A schema outside the list stops the reading after the items before it.
  TRetDistDFeInt s("NFe");
  // The value looked up is "sch" plus the schema name up to "_v", so resXYZ_v1.00.xsd appears in
  // the message as schresXYZ. Unlike a bad packet, an unknown schema fails the whole reading.
  s.XmlRetorno = answer(item("1", "resNFe_v1.01.xsd", pd::base64Encode(resNFe(kKey))) +
                        item("2", "resEvento_v1.01.xsd", pd::base64Encode("<x/>")) +
                        item("3", "resXYZ_v1.00.xsd", pd::base64Encode("<x/>")));
  EXPECT_FALSE(s.LerXml());
  EXPECT_EQ(s.docZip.Count(), 2u);
  EXPECT_EQ(s.ErroLeitura, "Documento de NSU 3: \"schresXYZ\" não é um valor TSchemaDFe válido.");
  // An NSU that is no NSU at all is named by its start.
  s.XmlRetorno = answer(item(std::string(40, '9'), "resXYZ_v1.00.xsd", pd::base64Encode("<x/>")));
  EXPECT_FALSE(s.LerXml());
  EXPECT_EQ(s.ErroLeitura, "Documento de NSU " + std::string(20, '9') + "...: \"schresXYZ\" não é um valor TSchemaDFe válido.");

  // A batch holds at most 50 documents: one more refuses the answer before any item is
  // unpacked (each could unpack to megabytes).
  auto lote = [&](int n) {
    std::string itens;
    for (int i = 1; i <= n; ++i) itens += item(std::to_string(i), "resNFe_v1.01.xsd", pd::base64Encode(resNFe(kKey)));
    TRetDistDFeInt l("NFe");
    l.XmlRetorno = answer(itens);
    const bool lido = l.LerXml();
    // The results are copied out because the reader ends with this call.
    return std::tuple{lido, l.docZip.Count(), l.ErroLeitura};
  };
  EXPECT_EQ(std::get<1>(lote(50)), 50u);
  // Nothing is kept, not even the first 50 items.
  auto [lido, itens, erro] = lote(51);
  EXPECT_FALSE(lido);
  EXPECT_EQ(itens, 0u);
  EXPECT_EQ(erro, "O grupo docZip de loteDistDFeInt se repete 51 vezes; o leiaute admite até 50.");
}

// The documents of one batch unpack within one budget: those past it are not unpacked,
// are named as unread and keep nothing, while the ones before them stay whole.
TEST(DistribuicaoResposta, ABatchUnpacksWithinItsBudget) {
  nfe::RegistrarConversoesNFe();
  const std::string doc = resNFe(kKey);
  std::string itens;
  for (int i = 1; i <= 4; ++i)
    itens += item(std::to_string(i), "resNFe_v1.01.xsd", pd::base64Encode(pd::gzipCompress(doc)));
  TRetDistDFeInt r("NFe");
  // Room for two and a half documents, measured on unpacked size: two fit, and the third would
  // need three times doc.size().
  r.LimiteLote = doc.size() * 2 + doc.size() / 2;
  r.XmlRetorno = answer(itens);
  // Running out of budget is an error of the items concerned, not of the answer.
  ASSERT_TRUE(r.LerXml()) << r.ErroLeitura;
  ASSERT_EQ(r.docZip.Count(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The fourth is refused as well as the third, so half a document of unused room lets nothing
    // later through.
    const bool dentro = i < 2;
    EXPECT_EQ(r.docZip[i].ErroLeitura.empty(), dentro);
    EXPECT_EQ(r.docZip[i].XML.empty(), !dentro);
    EXPECT_EQ(r.docZip[i].resDFe.chDFe, dentro ? kKey : std::string());
  }
}

// The last or highest number given twice is no answer: the next query would ask
// from a number chosen by the order of the copies.
TEST(DistribuicaoResposta, ANumberGivenTwiceRefusesTheAnswer) {
  TRetDistDFeInt r("NFe");
  std::string a = answer("");
  // The 8 characters of <maxNSU> are replaced by a second ultNSU followed by the same tag, which
  // leaves one ultNSU of 3 and another of 99.
  r.XmlRetorno = a.replace(a.find("<maxNSU>"), 8, "<ultNSU>000000000000099</ultNSU><maxNSU>");
  EXPECT_FALSE(r.LerXml());
  EXPECT_EQ(r.ErroLeitura, "A tag ultNSU de retDistDFeInt aparece 2 vezes; o leiaute admite uma só.");
}

// A summary that fails halfway keeps nothing of what was read before the failure:
// no key, no name, no document; the failure is told, so that it is asked for again.
TEST(DistribuicaoResposta, ASummaryNotReadWholeKeepsNothingOfIt) {
  nfe::RegistrarConversoesNFe();
  const std::string bom = resNFe(kKey);
  // Works on a new copy each time, so a case carries only its own defect. The text to replace must
  // occur in the summary: otherwise find returns npos and replace throws out_of_range.
  auto trocar = [&](const std::string& de, const std::string& para) {
    std::string s = bom;
    s.replace(s.find(de), de.size(), para);
    return s;
  };
  // Each pair holds the field the error has to name and a summary spoilt in that field: 31
  // February, a letter O in an amount, hour 25, a situation outside the list, an empty type, a key
  // ending in X. The last three repeat a tag with a different value.
  const std::pair<const char*, std::string> casos[] = {
      {"dhEmi", trocar("2026-12-10T10:00:00", "2026-02-31T10:00:00")},
      {"vNF", trocar("<vNF>150.00</vNF>", "<vNF>15O.00</vNF>")},
      {"dhRecbto", trocar("2026-12-10T10:01:00", "2026-12-10T25:01:00")},
      {"cSitNFe", trocar("<cSitNFe>1</cSitNFe>", "<cSitNFe>9</cSitNFe>")},
      {"tpNF", trocar("<tpNF>1</tpNF>", "<tpNF></tpNF>")},
      {"chNFe", trocar(kKey, kKey.substr(0, 43) + "X")},
      // A value given twice is not read as whichever copy comes first.
      {"cSitNFe", trocar("<cSitNFe>1</cSitNFe>", "<cSitNFe>1</cSitNFe><cSitNFe>3</cSitNFe>")},
      {"chNFe", trocar("<CNPJ>", "<chNFe>" + kKey.substr(0, 43) + "9</chNFe><CNPJ>")},
      {"vNF", trocar("<vNF>150.00</vNF>", "<vNF>150.00</vNF><vNF>1.00</vNF>")}};
  // An intact summary goes first, to show that failures further on leave it whole.
  std::string itens = item("000000000000001", "resNFe_v1.01.xsd", pd::base64Encode(pd::gzipCompress(bom)));
  int nsu = 2;
  for (const auto& [campo, xml] : casos)
    itens += item("00000000000000" + std::to_string(nsu++), "resNFe_v1.01.xsd", pd::base64Encode(pd::gzipCompress(xml)));
  TRetDistDFeInt r("NFe");
  r.XmlRetorno = answer(itens);
  ASSERT_TRUE(r.LerXml()) << r.ErroLeitura;
  // Required before the loop, which reads one item for each case after the intact one.
  ASSERT_EQ(r.docZip.Count(), std::size(casos) + 1);
  EXPECT_TRUE(r.docZip[0].ErroLeitura.empty());
  // The amount is held as an integer with four decimals: 150.00 is 150 times 10000.
  EXPECT_EQ(r.docZip[0].resDFe.vNF.raw(), 1500000);
  for (std::size_t i = 1; i <= std::size(casos); ++i) {
    const TdocZipCollectionItem& d = r.docZip[i];
    // One position back, because item 0 is the intact summary.
    const char* campo = casos[i - 1].first;
    EXPECT_NE(d.ErroLeitura.find(campo), std::string::npos) << campo << ": " << d.ErroLeitura;
    EXPECT_TRUE(d.resDFe.chDFe.empty()) << campo;
    // CNPJ and xNome stand before dhEmi in the text and are valid in these summaries, so finding
    // them empty shows that a partly filled record is cleared as a whole.
    EXPECT_TRUE(d.resDFe.CNPJCPF.empty()) << campo;
    EXPECT_TRUE(d.resDFe.xNome.empty()) << campo;
    EXPECT_TRUE(d.XML.empty()) << campo;
    EXPECT_TRUE(d.NomeArq.empty()) << campo;
  }

  // A full document whose Id carries no key is refused the same way.
  TRetDistDFeInt p("NFe");
  // After "NFe" the Id has 40 digits and the four characters "../x", 44 in all. The length is that
  // of a key, so only a look at the characters can refuse it.
  p.XmlRetorno = answer(item("000000000000001", "procNFe_v4.00.xsd",
                             pd::base64Encode("<nfeProc " + kNs + "><NFe><infNFe Id=\"NFe" + kKey.substr(0, 40) +
                                              "../x\"/></NFe></nfeProc>")));
  ASSERT_TRUE(p.LerXml()) << p.ErroLeitura;
  EXPECT_NE(p.docZip[0].ErroLeitura.find("Id"), std::string::npos) << p.docZip[0].ErroLeitura;
  EXPECT_TRUE(p.docZip[0].resDFe.chDFe.empty());
  EXPECT_TRUE(p.docZip[0].NomeArq.empty());

  // So are a full document whose protocol, and events whose summary or registration,
  // give a value twice: the situation kept would be the first copy's.
  const std::string ch = "<chNFe>" + kKey + "</chNFe>";
  // Schema, repeated tag and document. The two copies always differ, for instance cStat 100 and
  // then 101, so taking either would be a choice. For procEventoNFe the repeat is tried once in
  // the registration (cStat) and once in the event itself (nSeqEvento).
  const std::tuple<const char*, const char*, std::string> repetidos[] = {
      {"procNFe_v4.00.xsd", "cStat",
       "<nfeProc " + kNs + "><NFe><infNFe Id=\"NFe" + kKey + "\"/></NFe><protNFe><infProt>" + ch +
           "<nProt>135260000000001</nProt><cStat>100</cStat><cStat>101</cStat></infProt></protNFe></nfeProc>"},
      {"resEvento_v1.01.xsd", "tpEvento",
       "<resEvento " + kNs + "><cOrgao>35</cOrgao><CNPJ>11222333000181</CNPJ>" + ch +
           "<tpEvento>110111</tpEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento></resEvento>"},
      {"procEventoNFe_v1.00.xsd", "cStat",
       "<procEventoNFe " + kNs + "><evento><infEvento Id=\"ID110111" + kKey + "01\">" + ch +
           "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento></infEvento></evento><retEvento><infEvento>" + ch +
           "<cStat>135</cStat><cStat>573</cStat></infEvento></retEvento></procEventoNFe>"},
      {"procEventoNFe_v1.00.xsd", "nSeqEvento",
       "<procEventoNFe " + kNs + "><evento><infEvento Id=\"ID110111" + kKey + "01\">" + ch +
           "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><nSeqEvento>2</nSeqEvento></infEvento></evento>"
           "</procEventoNFe>"}};
  for (const auto& [schema, campo, xml] : repetidos) {
    TRetDistDFeInt d("NFe");
    d.XmlRetorno = answer(item("000000000000001", schema, pd::base64Encode(pd::gzipCompress(xml))));
    ASSERT_TRUE(d.LerXml()) << d.ErroLeitura;
    const TdocZipCollectionItem& z = d.docZip[0];
    // Looks for "A tag " before the name, the start of the message for a repeated tag, so that
    // another error that merely mentions the field does not pass.
    EXPECT_NE(z.ErroLeitura.find(std::string("A tag ") + campo), std::string::npos) << schema << ": " << z.ErroLeitura;
    EXPECT_TRUE(z.XML.empty()) << schema;
    EXPECT_TRUE(z.NomeArq.empty()) << schema;
  }
}

// A processed event of a correction letter: its detail and its registration
// are read, and it is named by the digits of its Id.
TEST(DistribuicaoResposta, AProcessedEventGivesItsDetailAndItsRegistration) {
  nfe::RegistrarConversoesNFe();
  // "ID", the event type 110110, the 44 digits of the key and the sequence 01.
  const std::string id = "ID110110" + kKey + "01";
  // The event and its registration both have an infEvento with chNFe, tpEvento and nSeqEvento.
  // Each must be read from its own group, and a tag found once in each group is no repetition. The
  // two Ids differ, so a mix-up between the groups would show.
  const std::string proc =
      "<procEventoNFe " + kNs + " versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"" + id +
      "\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + kKey +
      "</chNFe><dhEvento>2026-12-11T09:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
      "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
      "<xCorrecao>Peso bruto de 10 kg</xCorrecao><xCondUso>A Carta de Correcao</xCondUso></detEvento></infEvento>"
      "</evento><retEvento versao=\"1.00\"><infEvento Id=\"ID135260000000002\"><tpAmb>2</tpAmb><verAplic>SP_4"
      "</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
      "<chNFe>" + kKey + "</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento>"
      "<nSeqEvento>1</nSeqEvento><CNPJDest>99888777000166</CNPJDest><dhRegEvento>2026-12-11T09:00:05-03:00"
      "</dhRegEvento><nProt>135260000000002</nProt></infEvento></retEvento></procEventoNFe>";
  TRetDistDFeInt r("NFe");
  r.PastaDoItem = [](const TdocZipCollectionItem&) { return std::filesystem::path("/eventos"); };
  r.XmlRetorno = answer(item("000000000000010", "procEventoNFe_v1.00.xsd", pd::base64Encode(pd::gzipCompress(proc))));
  ASSERT_TRUE(r.LerXml()) << r.ErroLeitura;
  ASSERT_EQ(r.docZip.Count(), 1u);
  const TprocEvento& p = r.docZip[0].procEvento;
  // Id keeps its "ID" prefix here; only the file name leaves it out.
  EXPECT_EQ(p.Id, id);
  EXPECT_EQ(p.chDFe, kKey);
  EXPECT_EQ(p.nSeqEvento, 1);
  EXPECT_EQ(p.detEvento.xCorrecao, "Peso bruto de 10 kg");
  EXPECT_EQ(p.detEvento.descEvento, "Carta de Correcao");
  // From the registration: 135 and the protocol exist only in retEvento, while the checks on
  // detEvento read the event's own group.
  EXPECT_EQ(p.RetInfEvento.cStat, 135);
  EXPECT_EQ(p.RetInfEvento.nProt, "135260000000002");
  EXPECT_EQ(p.RetInfEvento.CNPJDest, "99888777000166");
  // Folder, then the 52 digits of the Id, then a suffix for the kind of document. Type and
  // sequence are part of the name, so two events of one invoice do not share a file.
  EXPECT_EQ(r.docZip[0].NomeArq, "/eventos/110110" + kKey + "01-procEventoNFe.xml");
  EXPECT_EQ(r.docZip[0].XML.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe", 0), 0u);
}
