/*
 * Lists the invoice items whose product name today differs from the description in the invoice's
 * stored XML. One query reads the items of the whole period and a map groups them by invoice; a
 * second walks the invoices with their XML. Names are then compared position by position, which
 * relies on the items' code order being the order of the document. An XML that cannot be read, or
 * a different number of items, gives one explanatory row in place of the comparison.
 */
#include "reports/sales/impressao/produto_alterado190.h"

#include <map>
#include <vector>

#include "core/errors.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/dfe/errors.h"
#include "platform/dfe/xml.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

struct ItemNota {
  std::int32_t cdproduto = 0;
  std::string nmproduto;
};

// The descriptions of the document's items in their order.
std::vector<std::string> descricoesXml(const std::string& xml) {
  const platform::dfe::XmlDocument doc = platform::dfe::XmlDocument::parseUntrusted(xml);
  const platform::dfe::XmlElement inf = doc.root() ? doc.root().find("infNFe") : platform::dfe::XmlElement();
  // This text reaches the report: Imprimir catches it as a std::exception and prints it after "xml
  // inválido: ".
  if (!inf) throw std::runtime_error("documento sem infNFe");
  std::vector<std::string> r;
  for (const platform::dfe::XmlElement& det : inf.children("det")) r.push_back(det.child("prod").child("xProd").text());
  return r;
}

// Cuts to `n` bytes without leaving half a UTF-8 character. If a two-byte letter straddles byte
// 100, the cut leaves its lead byte alone at the end, and the last test removes it, giving 99
// bytes.
std::string cortarNome(std::string s, std::size_t n) {
  if (s.size() <= n) return s;
  s.resize(n);
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty() && static_cast<unsigned char>(s.back()) >= 0xC0) s.pop_back();
  return s;
}

}  // namespace

// The end date comes before the start date here; both have the same type, so the compiler would
// not notice a swapped call.
bool TImpressao190::Imprimir(persistence::TDataClient& mtb, core::Date dtf, core::Date dti) {
  db::Dataset& m = mtb.m;
  estoque::definir(m, {FieldDef::of("nusaida", FieldType::BigInt), FieldDef::of("dtemissao", FieldType::Date),
                       FieldDef::of("cdproduto", FieldType::Integer), FieldDef::text("nmproduto", 100),
                       FieldDef::text("nome", 100), FieldDef::text("nudocfiscalicms", 3)});
  if (dti.isEmpty() || dtf.isEmpty()) throw core::ValidationError("Data inicial e final são campos obrigatórios.");
  const std::string periodo =
      "s.cdempresa=:e and s.dtemissao between :i and :f and s.nustdocumento='00'";
  // Binds the three parameters that `periodo` names, so each statement opened through it has to
  // contain that condition. BETWEEN includes both end dates.
  auto abrir = [&](db::Query& q, const std::string& sql) {
    q.setSql(sql);
    q.setParam("e", persistence::session().cdempresa());
    q.setParam("i", dti);
    q.setParam("f", dtf);
    q.open();
  };
  // The items of every invoice of the period, read once, with their products' current names.
  db::Query itens(persistence::session().confire());
  abrir(itens,
        "select i.cdsaida, i.cdproduto, p.nmproduto from saida s join itsaida i on i.cdempresa=s.cdempresa and "
        "i.cdsaida=s.cdsaida left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where " +
            periodo + " order by i.cdsaida, i.cditsaida");
  std::map<std::int64_t, std::vector<ItemNota>> porNota;
  for (; !itens.eof(); itens.next())
    porNota[itens.field("cdsaida").asInt64()].push_back(
        {itens.field("cdproduto").asInteger(), itens.field("nmproduto").asString()});

  db::Query notas(persistence::session().confire());
  abrir(notas,
        "select s.cdsaida, s.nusaida, s.dtemissao, s.nudocfiscalicms, x.dsxml from saida s join saidaxml x on "
        "x.cdempresa=s.cdempresa and x.cdsaida=s.cdsaida and x.cdtpsaidaxml=1 where " +
            periodo + " order by s.nusaida, s.cdsaida");
  auto progresso = persistence::session().interaction().startProgress("Nota Fiscal", 1);
  progresso->setMax(0, notas.recordCount());
  for (; !notas.eof(); notas.next()) {
    const std::string nusaida = notas.field("nusaida").asString();
    progresso->step(0, "Nota Fiscal " + nusaida);
    const std::string xml = notas.field("dsxml").asString();
    // An invoice with an empty document is passed over without a row.
    if (xml.empty()) continue;
    // Code 0 stands for a row about the whole invoice and is written as an empty value.
    auto linha = [&](std::int32_t cdproduto, const std::string& nmproduto, const std::string& nome) {
      m.appendValues({notas.field("nusaida").value(), notas.field("dtemissao").value(),
                      cdproduto ? core::Value(cdproduto) : core::Value(), nmproduto, cortarNome(nome, 100),
                      notas.field("nudocfiscalicms").value()});
    };
    std::vector<std::string> documento;
    // A stored document that cannot be read is listed, in words of its own
    // (the parser's text is not shown in the report).
    try {
      documento = descricoesXml(xml);
    } catch (const platform::dfe::XmlParseError&) {
      linha(0, {}, "xml inválido: o documento guardado não pôde ser lido");
      continue;
    } catch (const std::exception& e) {
      linha(0, {}, std::string("xml inválido: ") + e.what());
      continue;
    }
    // An invoice without items gets an empty list here, so its document is still checked by the
    // count below.
    const std::vector<ItemNota>& nota = porNota[notas.field("cdsaida").asInt64()];
    // Equal sizes are also what lets the loop below index both lists with one counter.
    if (documento.size() != nota.size()) {
      linha(0, {}, "quantidade de itens diferente");
      continue;
    }
    // The comparison is exact and uses the full description, so a difference in case or blanks is
    // listed too; the text is shortened only when the row is written.
    for (std::size_t i = 0; i < nota.size(); ++i)
      if (nota[i].nmproduto != documento[i]) linha(nota[i].cdproduto, nota[i].nmproduto, documento[i]);
  }
  m.first();
  return true;
}

}  // namespace orvane::reports
