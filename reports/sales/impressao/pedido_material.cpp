/*
 * Writes one memory row per item of a stored command and then pads the table with filler rows up
 * to the form's line count. The item codes are collected first, so the quotations and the last
 * purchases take one query each; maps from item to row number then let the main loop jump to the
 * matching rows. A count of free lines runs down while items are written, and what remains decides
 * how many fillers follow.
 */
#include "reports/sales/impressao/pedido_material.h"

#include <map>
#include <vector>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// The trailing digit is the supplier column, 1 to 3 for quotations and 4 for the last purchase, so
// "nufone12" is `nufone1` of the second supplier. The totals stop at 3 because the last purchase
// brings only a unit price. `dtprventrega` is a text field, so its dates are written as text.
std::vector<FieldDef> camposCotacao() {
  std::vector<FieldDef> f;
  for (const char* c : {"nmfuncionario", "nmfinalidadeordcompra", "nmcntcusto", "nmtpfornecedor", "nmunidade",
                        "nmtppedidomaterial", "dsaplicacao"})
    f.push_back(FieldDef::text(c, 100));
  f.push_back(FieldDef::text("nmproduto", 250));
  f.push_back(FieldDef::text("dsformula", 50));
  f.push_back(FieldDef::text("cddigitado", 60));
  for (const char* c : {"nmfornecedor", "bovencedor", "nmcondpagto", "dtprventrega", "nmcontato"})
    for (int k = 1; k <= 4; ++k) f.push_back(FieldDef::text(c + std::to_string(k), 100));
  for (int k = 1; k <= 4; ++k) f.push_back(FieldDef::text("nufone1" + std::to_string(k), 14));
  f.push_back(FieldDef::of("qtsolicitada", FieldType::Double));
  f.push_back(FieldDef::of("qtpeca", FieldType::Double));
  for (const char* c : {"cdpedidomaterial", "cditpedidomaterial", "nuitem"}) f.push_back(FieldDef::of(c, FieldType::Integer));
  for (int k = 1; k <= 4; ++k) f.push_back(FieldDef::numeric("vlunitario" + std::to_string(k), 4));
  for (const char* c : {"vltotal", "vlfinal", "vlreal", "vlipi"})
    for (int k = 1; k <= 3; ++k) f.push_back(FieldDef::numeric(c + std::to_string(k), 4));
  for (const char* c : {"dtemissao", "dtemprego", "dtcompra4"}) f.push_back(FieldDef::of(c, FieldType::Date));
  f.push_back(FieldDef::of("logomarca", FieldType::Blob));
  f.push_back(FieldDef::of("dsobservacao_", FieldType::TextBlob));
  return f;
}

// Codes 7, 9 and 12 give "7,9,12" for an IN list. Without codes it returns "0", because an empty
// pair of parentheses is not valid SQL.
std::string listaItens(const std::vector<std::int64_t>& codigos) {
  std::string r;
  for (std::int64_t c : codigos) r += (r.empty() ? "" : ",") + std::to_string(c);
  return r.empty() ? "0" : r;
}

// A null column leaves the target field as append left it. Dates are written in display form
// because their targets are text fields; other types, prices included, pass through unchanged.
void copiarTexto(db::Dataset& m, const std::string& campo, db::Query& q, const char* coluna) {
  const db::Field f = q.field(coluna);
  if (f.isNull()) return;
  if (f.type() == FieldType::Date) m.field(campo).setString(core::displayDate(f.asDate()));
  else m.field(campo).setValue(f.value());
}

}  // namespace

void TPedidoMaterial::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere,
                                const std::string& dsrelatorio) {
  db::Dataset& m = mtb.m;
  estoque::definir(m, camposCotacao());
  std::vector<std::string> comandos;
  persistence::XRegistro::getsqlcommandText(dsrelatorio, comandos);
  // Only the first command of the definition is used; further ones are ignored.
  if (comandos.empty()) throw core::ValidationError("O relatório 447 precisa de 1 comando(s) SQL na sua definição.");
  db::Query q(persistence::session().confire());
  estoque::abrir(q, app::TXStr::StringParametro(comandos[0], sqlwhere, false));
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());

  // The quotations and last purchases of every item, each read once.
  std::vector<std::int64_t> itens;
  for (q.first(); !q.eof(); q.next()) itens.push_back(q.field("cditpedidomaterial").asInt64());
  const std::int64_t empresa = persistence::session().cdempresa();
  db::Query cotacoes(persistence::session().confire());
  cotacoes.setSql(
      "select i.cditpedidomaterial, f.cdfornecedor, f.nmfornecedor, i.bovencedor, pf.nmitcontfornecedor as nmcontato, "
      "f.nufone1, i.vlunitario, i.vltotal, i.vlfinal, i.vlreal, i.vlipi, c.nmcondpagto, pf.dtprventrega "
      "from itpedidomaterialfornecedor i "
      "left join itpedidomaterial it on it.cdempresa=i.cdempresa and it.cditpedidomaterial=i.cditpedidomaterial "
      "left join pedidomaterialfornecedor pf on pf.cdempresa=i.cdempresa and pf.cdfornecedor=i.cdfornecedor and "
      "pf.cdpedidomaterial=it.cdpedidomaterial "
      "left join fornecedor f on f.cdempresa=i.cdempresa and f.cdfornecedor=i.cdfornecedor "
      "left join condpagto c on c.cdempresa=pf.cdempresa and c.cdcondpagto=pf.cdcondpagto "
      "where i.cdempresa=:e and i.cditpedidomaterial in (" + listaItens(itens) + ") "
      "order by i.cditpedidomaterial, f.cdfornecedor");
  cotacoes.setParam("e", empresa);
  cotacoes.open();
  // A multimap keeps equal keys in the order they were inserted, so the query's ORDER BY by
  // supplier code still holds inside each item's range.
  std::multimap<std::int64_t, int> cotacaoDoItem;  // item -> row of `cotacoes`
  for (cotacoes.first(); !cotacoes.eof(); cotacoes.next())
    cotacaoDoItem.emplace(cotacoes.field("cditpedidomaterial").asInt64(), cotacoes.recNo());
  db::Query compras(persistence::session().confire());
  compras.setSql("select cditpedidomaterial, vlunitario, dtemissao, nmfornecedor, nmcontato, nufone1 from "
                 "itpedidomaterialultimacompra where cdempresa=:e and cditpedidomaterial in (" + listaItens(itens) + ")");
  compras.setParam("e", empresa);
  compras.open();
  // If an item has several rows here, the first one read is kept.
  std::map<std::int64_t, int> compraDoItem;
  for (compras.first(); !compras.eof(); compras.next())
    compraDoItem.emplace(compras.field("cditpedidomaterial").asInt64(), compras.recNo());

  // The pairs are resolved once, before the loop. Memory fields without a column of the same name
  // are left out, so the stored command can omit columns.
  std::vector<std::pair<std::string, int>> copiados;  // memory field, query column
  for (int i = 0; i < m.fieldCount(); ++i) {
    const int c = q.fieldIndex(core::upperAscii(m.fieldDef(i).name));
    if (c >= 0) copiados.emplace_back(m.fieldDef(i).name, c);
  }
  q.first();
  // The form's line count is taken from the first row, before the loop moves on; without rows it
  // is 0 and no filler is written.
  int livres = q.isEmpty() ? 0 : q.field("nulinhas").asInteger();
  int n = 0;
  std::int64_t ultimoItem = 0;
  for (; !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    m.append();
    for (const auto& [campo, coluna] : copiados) m.field(campo).setValue(q.field(coluna).value());
    const std::int64_t item = q.field("cditpedidomaterial").asInt64();
    int k = 0;
    // Stops after three quotations; the fourth and later ones of an item are not shown. The
    // counter also forms the field suffix, so the lowest supplier code lands in column 1.
    for (auto [it, fim] = cotacaoDoItem.equal_range(item); it != fim && k < 3; ++it) {
      cotacoes.setRecNo(it->second);
      const std::string s = std::to_string(++k);
      for (const char* c : {"nmfornecedor", "bovencedor", "nmcontato", "vlunitario", "vltotal", "vlfinal", "vlreal",
                            "vlipi", "nmcondpagto", "dtprventrega"})
        copiarTexto(m, c + s, cotacoes, c);
      copiarTexto(m, "nufone1" + s, cotacoes, "nufone1");
    }
    m.field("dtcompra4").setNull();
    if (auto c = compraDoItem.find(item); c != compraDoItem.end()) {
      compras.setRecNo(c->second);
      copiarTexto(m, "vlunitario4", compras, "vlunitario");
      // `dtcompra4` is a real date field, so the value is set directly and not turned into text by
      // copiarTexto.
      m.field("dtcompra4").setValue(compras.field("dtemissao").value());
      copiarTexto(m, "nmfornecedor4", compras, "nmfornecedor");
      copiarTexto(m, "nmcontato4", compras, "nmcontato");
      copiarTexto(m, "nufone14", compras, "nufone1");
    }
    // For an item with a production order the name comes from `nmproduto1`. This has to follow the
    // general copy, which would overwrite it, and precede the length count below, which must
    // measure the name that is printed.
    if (q.fieldIndex("CDORDPRODUCAO") >= 0 && !q.field("cdordproducao").isNull() && q.fieldIndex("NMPRODUTO1") >= 0)
      m.field("nmproduto").setValue(q.field("nmproduto1").value());
    m.field("nuitem").setInteger(++n);
    m.post();
    ultimoItem = item;
    // The lines the item takes on the printed form.
    --livres;
    // A command without this column counts each item as a single line.
    const int letras = q.fieldIndex("NULETRANMPRODUTO") >= 0 ? q.field("nuletranmproduto").asInteger() : 0;
    if (letras > 0) {
      // Counts characters and not bytes, so accented letters do not make a name look longer than
      // it is.
      const int tamanho = static_cast<int>(core::utf8Length(m.field("nmproduto").asString()));
      const int linhas = tamanho / letras;
      // One line was already taken off above, so only the extra ones are subtracted. With 30
      // letters per line, a name of 60 takes one more line and a name of 70 takes two more.
      if (linhas > 1) livres -= tamanho % letras == 0 ? linhas - 1 : linhas;
    }
  }
  // The fillers repeat the last row's repeated fields.
  std::vector<std::pair<std::string, core::Value>> repetidos;
  // The main loop ended past the last row, so the cursor is moved back before the values are read.
  if (!q.isEmpty()) {
    q.last();
    for (const auto& [campo, coluna] : copiados)
      if (!campo.empty() && campo.back() == '_') repetidos.emplace_back(campo, q.field(coluna).value());
  }
  // With 20 lines and three one-line items, 17 fillers follow, numbered 4 to 20. When the items
  // use up the form or exceed it, the count is zero or negative and the loop does not run.
  for (int k = 1; k <= livres; ++k) {
    m.append();
    for (const auto& [campo, valor] : repetidos) m.field(campo).setValue(valor);
    // Codes counted on from the last item read make the fillers sort after it under the index set
    // below.
    m.field("cditpedidomaterial").setInteger(static_cast<std::int32_t>(ultimoItem + k));
    m.field("nuitem").setInteger(n + k);
    m.post();
  }
  m.setIndexFieldNames("cditpedidomaterial");
  m.first();
}

}  // namespace orvane::reports
