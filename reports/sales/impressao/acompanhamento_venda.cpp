/*
 * Builds a customer-by-product grid in memory from four queries: customer details, contacts, the
 * periods each customer bought in, and the sums per product and period. The period query decides
 * which column a period takes and records it in a map keyed by customer and period text. The
 * product query then finds its cell through that map, so the periods have to be read first and
 * both queries must give the same text for the same period. Rows gather in an ordered map and
 * reach the memory table only at the end.
 */
#include "reports/sales/impressao/acompanhamento_venda.h"

#include <map>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

namespace {

// Used both for the number of fields defined per group and for the cut-off of the periods read, so
// a column index kept in `coluna` stays within the fields that exist.
constexpr std::size_t kColunasPeriodo = 12;

// Turns a zero-based index into the two-digit suffix of the field names: 0 gives "01", 8 gives
// "09", 9 gives "10" and 11 gives "12".
std::string colunaNN(std::size_t i) { return (i < 9 ? "0" : "") + std::to_string(i + 1); }

// Splits the criteria at line feeds and drops carriage returns, so texts with either kind of line
// ending give the same pieces.
std::vector<std::string> linhasCriterio(const std::string& texto) {
  std::vector<std::string> r(1);
  for (char c : texto) {
    if (c == '\n') r.emplace_back();
    else if (c != '\r') r.back() += c;
  }
  // Pads to four entries so that w[0] to w[3] can be indexed without a check. A text of two lines
  // gets two empty ones, and the empty kind is then refused by Processar; lines past the fourth
  // are kept but not read.
  r.resize(std::max<std::size_t>(r.size(), 4));
  return r;
}

// Each name is looked up both as a column of the customers' query and as a field of the memory
// table, so a name added here has to exist in both.
const char* const kCamposCliente[] = {"rzsocial", "nmcliente", "dsendereco", "dsnumero", "dscomplemento", "nmbairro",
                                "nmmunicipio", "nmrepresentante", "email", "sguf", "nucnpj", "nufone1",
                                "nufone3", "nuinscest"};

}  // namespace

void TAcompanhamentoVenda::Processar(persistence::TDataClient& mtb, const std::string& sqlwhere) {
  const std::vector<std::string> w = linhasCriterio(sqlwhere);
  const std::string tipo = core::trimBlanks(w[3]);
  std::string periodo, juncaoMes, ordemPeriodo;
  // The kind picks one SQL expression for the period, which is used again in the select and the
  // GROUP BY of the period and product queries. That shared expression is what makes their keys
  // meet in `coluna`.
  if (tipo == "anual") {
    periodo = "extract(year from saida.dtemissao)";
    ordemPeriodo = periodo + " desc";
  } else if (tipo == "mensal") {
    // The text is the month's code, a slash and the year, so the same month of two years gives two
    // periods. It refers to the table `mes`, hence the extra join.
    periodo = "cast(mes.cdmes as varchar(2)) || '/' || extract(year from saida.dtemissao)";
    juncaoMes = " left join mes on mes.cdmes=extract(month from saida.dtemissao)";
    // Latest first by year and month, not by the text.
    ordemPeriodo = "extract(year from saida.dtemissao) desc, extract(month from saida.dtemissao) desc";
  } else if (tipo == "data") {
    // Here the column stays a date; it becomes text only when read, in one form for the key and
    // another for the heading.
    periodo = "saida.dtemissao";
    ordemPeriodo = periodo + " desc";
  } else {
    // Thrown before the memory table is defined, so an unknown kind leaves the caller's table as
    // it was.
    throw core::ValidationError("Tipo de acompanhamento desconhecido: " + tipo);
  }

  db::Dataset& m = mtb.m;
  std::vector<FieldDef> campos{FieldDef::text("rzsocial", 100),     FieldDef::text("nmcliente", 100),
                               FieldDef::text("dsendereco", 100),   FieldDef::text("dsnumero", 10),
                               FieldDef::text("dscomplemento", 10), FieldDef::text("nmbairro", 100),
                               FieldDef::text("nmmunicipio", 100),  FieldDef::text("nmrepresentante", 100),
                               FieldDef::text("email", 100),        FieldDef::text("sguf", 2),
                               FieldDef::text("nucnpj", 20),        FieldDef::text("nufone1", 14),
                               FieldDef::text("nufone3", 14),       FieldDef::text("nuinscest", 20),
                               FieldDef::text("nmcontato", 100),    FieldDef::text("nmproduto", 100)};
  // The twelve quantities have to stay next to each other and in order, and so do the twelve
  // values, because the cells are later addressed as the position of column 01 plus an offset. A
  // field placed between them would shift the figures into the wrong columns.
  for (std::size_t i = 0; i < kColunasPeriodo; ++i) campos.push_back(FieldDef::of("qtitem" + colunaNN(i), FieldType::Double));
  for (std::size_t i = 0; i < kColunasPeriodo; ++i) campos.push_back(FieldDef::numeric("vltotal" + colunaNN(i), 4));
  campos.push_back(FieldDef::of("cdcliente", FieldType::BigInt));
  campos.push_back(FieldDef::of("cdsaida", FieldType::Integer));
  for (std::size_t i = 0; i < kColunasPeriodo; ++i) campos.push_back(FieldDef::text("dtemissao" + colunaNN(i), 20));
  estoque::definir(m, campos);
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);

  db::Query clientes(persistence::session().confire());
  // The first criteria line has to bring its own WHERE, as an AND is appended right after it. The
  // GROUP BY folds the joined sales and items back into one row per customer of a company.
  estoque::abrir(clientes,
                 "select saida.cdempresa, cliente.rzsocial, cliente.nmcliente, cliente.email, "
                 "representante.nmrepresentante, cliente.dsendereco, cliente.dsnumero, cliente.dscomplemento, "
                 "cliente.nmbairro, municipio.nmmunicipio, uf.sguf, cliente.nucnpj, cliente.nufone1, cliente.nufone3, "
                 "cliente.nuinscest, saida.cdcliente from saida "
                 "join tpsaida on tpsaida.cdempresa=saida.cdempresa and tpsaida.cdtpsaida=saida.cdtpsaida "
                 "join cliente on cliente.cdempresa=saida.cdempresa and cliente.cdcliente=saida.cdcliente "
                 "join itsaida on itsaida.cdempresa=saida.cdempresa and itsaida.cdsaida=saida.cdsaida "
                 "join produto on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto "
                 "left join municipio on municipio.cdmunicipio=cliente.cdmunicipio "
                 "left join representante on representante.cdempresa=cliente.cdempresa and "
                 "representante.cdrepresentante=cliente.cdrepresentante "
                 "left join uf on uf.cduf=cliente.cduf " + w[0] +
                     " and tpsaida.boduplicata='S' group by saida.cdempresa, cliente.rzsocial, cliente.nmcliente, "
                     "cliente.email, representante.nmrepresentante, cliente.dsendereco, cliente.dsnumero, "
                     "cliente.dscomplemento, cliente.nmbairro, municipio.nmmunicipio, uf.sguf, cliente.nucnpj, "
                     "cliente.nufone1, cliente.nufone3, cliente.nuinscest, saida.cdcliente order by saida.cdcliente");

  // The first contact of each customer.
  std::map<std::int64_t, std::string> contatos;
  {
    db::Query q(persistence::session().confire());
    q.setSql("select cdcliente, nmitcontcliente from itcontcliente where cdempresa=:e order by cdcliente, "
             "cditcontcliente");
    q.setParam("e", persistence::session().cdempresa());
    q.open();
    // emplace ignores a key that is already present, so with rows ordered by contact code the
    // lowest code of each customer is the one kept.
    for (; !q.eof(); q.next()) contatos.emplace(q.field("cdcliente").asInt64(), q.field("nmitcontcliente").asString());
  }

  // Each customer's periods, latest first, at most twelve; their headings.
  std::map<std::int64_t, std::vector<std::string>> periodos;
  // Customer and period key to the zero-based column; a period missing here has no column in the
  // report.
  std::map<std::pair<std::int64_t, std::string>, std::size_t> coluna;
  {
    db::Query q(persistence::session().confire());
    // For the monthly kind the year and the month are also grouped, because the ORDER BY sorts by
    // them and not by the period's text.
    estoque::abrir(q, "select saida.cdcliente, " + periodo + " as dtemissao from saida "
                      "join itsaida on itsaida.cdempresa=saida.cdempresa and itsaida.cdsaida=saida.cdsaida "
                      "join produto on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto "
                      "left join representante on representante.cdempresa=saida.cdempresa and "
                      "representante.cdrepresentante=saida.cdrepresentante "
                      "left join cliente on cliente.cdempresa=saida.cdempresa and cliente.cdcliente=saida.cdcliente "
                      "left join municipio on municipio.cdmunicipio=cliente.cdmunicipio "
                      "left join uf on uf.cduf=cliente.cduf" + juncaoMes + " " + w[1] +
                          " group by saida.cdcliente, " + periodo +
                          (tipo == "mensal" ? ", extract(year from saida.dtemissao), extract(month from saida.dtemissao)"
                                            : std::string()) +
                          " order by saida.cdcliente, " + ordemPeriodo);
    for (; !q.eof(); q.next()) {
      const std::int64_t cliente = q.field("cdcliente").asInt64();
      std::vector<std::string>& v = periodos[cliente];
      // Rows come latest first, so those past the twelfth are the older ones. They get no entry in
      // `coluna`, which is how their product lines are dropped later.
      if (v.size() >= kColunasPeriodo) continue;
      const db::Field f = q.field("dtemissao");
      // For dates the key and the heading are different texts; the product loop must build its key
      // with the same sqlDate call or it would find no column.
      const std::string chave = tipo == "data" ? core::sqlDate(f.asDate()) : f.asString();
      // The size is taken before the push, so it is the index the new heading will have. Yearly
      // sales in 2024, 2023 and 2021 get 0, 1 and 2, that is columns 01 to 03; the year without
      // sales takes no column.
      coluna[{cliente, chave}] = v.size();
      v.push_back(tipo == "data" ? core::displayDate(f.asDate()) : f.asString());
    }
  }

  std::map<std::int64_t, int> linhaCliente;  // customer -> row of `clientes`
  // Keeps row numbers instead of copies, so the product loop can move `clientes` straight to a
  // customer's row.
  for (clientes.first(); !clientes.eof(); clientes.next())
    linhaCliente.emplace(clientes.field("cdcliente").asInt64(), clientes.recNo());

  db::Query produtos(persistence::session().confire());
  // No ORDER BY is needed, since `linhasProduto` sorts by its key. Products are grouped by name,
  // so two codes sharing a name come as one summed line.
  estoque::abrir(produtos,
                 "select saida.cdcliente, " + periodo + " as dtemissao, produto.nmproduto, sum(itsaida.vltotal) as "
                 "vltotal, sum(itsaida.qtitem) as qtitem from saida "
                 "join itsaida on itsaida.cdempresa=saida.cdempresa and itsaida.cdsaida=saida.cdsaida "
                 "join produto on produto.cdempresa=itsaida.cdempresa and produto.cdproduto=itsaida.cdproduto "
                 "join grupo on grupo.cdempresa=produto.cdempresa and grupo.cdgrupo=produto.cdgrupo "
                 "left join representante on representante.cdempresa=saida.cdempresa and "
                 "representante.cdrepresentante=saida.cdrepresentante" +
                     (tipo == "mensal" ? " join mes on mes.cdmes=extract(month from saida.dtemissao)" : "") + " " +
                     w[2] + " group by saida.cdcliente, " + periodo + ", produto.nmproduto");
  progresso->setMax(0, produtos.recordCount());
  std::map<std::pair<std::int64_t, std::string>, std::vector<core::Value>> linhasProduto;
  const int qt0 = m.fieldIndex("qtitem01"), vl0 = m.fieldIndex("vltotal01");
  for (; !produtos.eof(); produtos.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    const std::int64_t cliente = produtos.field("cdcliente").asInt64();
    auto c = linhaCliente.find(cliente);
    // A customer left out by the first criteria line, or without a sale that passes `boduplicata`,
    // has no row to take the address from, so the product line is skipped.
    if (c == linhaCliente.end()) continue;
    const db::Field f = produtos.field("dtemissao");
    auto col = coluna.find({cliente, tipo == "data" ? core::sqlDate(f.asDate()) : f.asString()});
    if (col == coluna.end()) continue;  // older than the twelve latest
    const std::string produto = produtos.field("nmproduto").asString();
    std::vector<core::Value>& v = linhasProduto[{cliente, produto}];
    // Only the first line of a customer and product builds the row; later periods just fill their
    // own cells. Cells of periods in which the product was not sold keep the default value.
    if (v.empty()) {
      v.resize(static_cast<std::size_t>(m.fieldCount()));
      clientes.setRecNo(c->second);
      for (const char* k : kCamposCliente) v[static_cast<std::size_t>(m.fieldIndex(k))] = clientes.field(k).value();
      auto contato = contatos.find(cliente);
      if (contato != contatos.end()) v[static_cast<std::size_t>(m.fieldIndex("nmcontato"))] = contato->second;
      v[static_cast<std::size_t>(m.fieldIndex("nmproduto"))] = produto;
      v[static_cast<std::size_t>(m.fieldIndex("cdcliente"))] = cliente;
      // All of the customer's headings go into the row, including periods in which this product
      // had no sale, so every row of one customer shows the same headings.
      const std::vector<std::string>& ps = periodos[cliente];
      for (std::size_t i = 0; i < ps.size(); ++i)
        v[static_cast<std::size_t>(m.fieldIndex("dtemissao" + colunaNN(i)))] = ps[i];
    }
    // Column index 2 fills `qtitem03` and `vltotal03`. The figures are assigned and not added,
    // because the GROUP BY yields one line per customer, period and product name.
    v[static_cast<std::size_t>(qt0) + col->second] = produtos.field("qtitem").asDouble();
    v[static_cast<std::size_t>(vl0) + col->second] = produtos.field("vltotal").asCurrency();
  }
  // In the order of the key: the customer, then the product.
  for (const auto& [chave, v] : linhasProduto) m.appendValues(v);
  m.first();
}

}  // namespace orvane::reports
