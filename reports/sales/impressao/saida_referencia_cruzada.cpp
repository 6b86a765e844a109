/*
 * Builds a cross table with one line per product, customer, representative or state and twelve
 * month columns. `montarSql` checks the request and returns one row per key, year and month,
 * sorted so that a key's rows are adjacent; `PreencherReferenciaCruzada` depends on that order to
 * fold them into a line. `ImprimirReferenciaCruzada` then previews the lines, or tells the user
 * that there are none.
 */
#include "reports/sales/impressao/saida_referencia_cruzada.h"

#include <stdexcept>

#include "session/classe/sessao.h"
#include "core/currency.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/montarsql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/os/system.h"
#include "platform/report/engine.h"
#include "reports/functions/classe/fast_functions.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
namespace report = platform::report;
using db::FieldDef;
using db::FieldType;

namespace {

// The position is the month number less one, so the order must stay that of the calendar.
const char* const kMesesReferencia[] = {"qtjaneiro", "qtfevereiro", "qtmarco",    "qtabril",   "qtmaio",     "qtjunho",
                                        "qtjulho",   "qtagosto",    "qtsetembro", "qtoutubro", "qtnovembro", "qtdezembro"};

// Decides whether city and state take part. The query, the filling and the choice of template all
// ask here, so that they agree on those columns.
bool porClienteComUf(const PedidoReferenciaCruzada& p) { return p.tabela == "saida" && p.agrupamento == "cliente"; }

// Table, grouping and measure become part of the SQL text, which is why they are checked before
// any of it is built.
std::string montarSql(const PedidoReferenciaCruzada& p) {
  const std::string& t = p.tabela;
  const std::string& g = p.agrupamento;
  if (t != "saida" && t != "entrada" && t != "movto")
    throw core::ValidationError("Tabela de documentos desconhecida: " + t);
  if (g != "produto" && g != "cliente" && g != "representante" && g != "uf")
    throw core::ValidationError("Agrupamento desconhecido: " + g);
  if (t != "saida" && g != "produto")
    throw core::ValidationError("Somente as notas fiscais agrupam por " + g + ".");
  // Only the `saida` query joins `cliente`, the table the state filter names.
  if (t != "saida" && !p.uf.empty())
    throw core::ValidationError("O filtro de estado vale somente para as notas fiscais.");
  // Just the form of the name is checked here. It must also be a column of the item table that can
  // be summed, or the database refuses the query.
  if (!core::isSqlIdentifier(p.medida)) throw core::ValidationError("Medida inválida: " + p.medida);
  if (p.dti.isEmpty() || p.dtf.isEmpty()) throw core::ValidationError("Data inicial e final são campos obrigatórios.");
  const std::string it = "it" + t;
  // Entries are placed in their month by `dtsaida`, the other documents by `dtemissao`.
  const std::string data = t + (t == "entrada" ? ".dtsaida" : ".dtemissao");
  const bool comUf = porClienteComUf(p);
  std::string medida = "sum(" + it + "." + p.medida + ")";
  // The value of an entry includes freight and IPI: an item of 100 with freight 10 and IPI 5
  // counts 115. Each part has its own coalesce, since one null would make the whole item null.
  if (p.medida == "vltotal" && t == "entrada")
    medida = "sum(coalesce(" + it + ".vltotal, 0) + coalesce(" + it + ".vlfrete, 0) + coalesce(" + it + ".vlipi, 0))";
  const std::string cd = g + ".cd" + g, nm = g + ".nm" + g;
  // The document type and the product are inner joins, so an item lacking either is left out of
  // the sums.
  std::string sql = "select " + cd + " as cd, " + medida + " as qttotal, " + nm + " as nm" +
                    (comUf ? ", municipio.nmmunicipio, uf.sguf" : "") + ", extract(month from " + data +
                    ") as mes, extract(year from " + data + ") as ano from " + it + " join " + t + " on " + t + ".cd" +
                    t + "=" + it + ".cd" + t + " and " + t + ".cdempresa=" + it + ".cdempresa join tp" + t + " on tp" +
                    t + ".cdempresa=" + t + ".cdempresa and tp" + t + ".cdtp" + t + "=" + t + ".cdtp" + t +
                    " join produto on produto.cdempresa=" + it + ".cdempresa and produto.cdproduto=" + it + ".cdproduto";
  if (t == "saida") {
    // Grouped by customer, the customer is the key of the line and must exist. For the other
    // groupings the left join keeps invoices without one.
    sql += std::string(g == "cliente" ? " join" : " left join") +
           " cliente on cliente.cdempresa=saida.cdempresa and cliente.cdcliente=saida.cdcliente left join municipio on "
           "municipio.cdmunicipio=cliente.cdmunicipio";
    // A customer without a state still gets a line here, whereas grouping by state below needs the
    // inner join. The two cases exclude each other, so `uf` is joined at most once.
    if (comUf) sql += " left join uf on uf.cduf=cliente.cduf";
    if (g == "representante")
      sql += " join representante on representante.cdempresa=saida.cdempresa and "
             "representante.cdrepresentante=saida.cdrepresentante";
    if (g == "uf") sql += " join uf on uf.cduf=cliente.cduf";
  }
  sql += " where " + t + ".cdempresa=:e and " + data + " between :i and :f ";
  // A cancelled, denied or voided invoice sold nothing.
  if (t == "saida") sql += "and coalesce(saida.nustdocumento,'') not in ('02','03','04','05') ";
  try {
    using persistence::TMontarSQL;
    TMontarSQL::lista(p.grupo, "produto", "cdgrupo", sql, 0);
    // Harmless to the other tables, where a filled list was already refused above.
    TMontarSQL::lista(p.uf, "cliente", "cduf", sql, 0);
    TMontarSQL::lista(p.condpagto, t, "cdcondpagto", sql, 0);
    TMontarSQL::lista(p.cntcusto, it, "cdcntcusto", sql, 0);
    TMontarSQL::lista(p.produto, it, "cdproduto", sql, 0);
    // For entries and movements these two lists are passed over without a message.
    if (t == "saida") {
      TMontarSQL::lista(p.representante, "saida", "cdrepresentante", sql, 0);
      TMontarSQL::lista(p.tpsaida, "saida", "cdtpsaida", sql, 0);
    }
  } catch (const std::invalid_argument& e) {
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  // The code must stay in the order next to the name: two customers of the same name would
  // otherwise have their months interleaved and be split into several lines.
  const std::string grupos = nm + ", " + cd + (comUf ? ", municipio.nmmunicipio, uf.sguf" : "");
  sql += " group by " + grupos + ", extract(year from " + data + "), extract(month from " + data + ") order by " +
         grupos + ", extract(year from " + data + "), extract(month from " + data + ")";
  return sql;
}

}  // namespace

// For example "entrada", "vltotal" and "produto" give "Valor comprado mensal (por produto)". A
// measure without a wording here gives an empty title, though the report still runs.
std::string TituloReferenciaCruzada(const std::string& t, const std::string& m, const std::string& g) {
  std::string inicio;
  if (m == "qtitem") inicio = t == "movto" ? "Quantidade consumida mensal (por " : "Quantidade vendida mensal (por ";
  else if (m == "vltotal")
    inicio = t == "movto" ? "Valor consumido mensal (por " : t == "entrada" ? "Valor comprado mensal (por "
                                                                            : "Valor vendido mensal (por ";
  else if (m == "vlicms") inicio = "Valor do ICMS mensal (por ";
  else if (m == "vlipi") inicio = "Valor do IPI mensal (por ";
  else if (m == "vlbaseicms") inicio = "Valor da Base ICMS mensal (por ";
  else if (m == "vlbaseipi") inicio = "Valor da Base IPI mensal (por ";
  else if (m == "vlfrete") inicio = "Valor de frete mensal (por ";
  else if (m == "vlcomissao") inicio = "Valor de comissao (por ";  // the system's own wording
  return inicio.empty() ? std::string() : inicio + g + ")";
}

// Reads the sorted rows once, opening a line when the code changes and adding the following rows
// to it until the next change.
bool PreencherReferenciaCruzada(const PedidoReferenciaCruzada& p, db::Dataset& m) {
  std::vector<FieldDef> campos{FieldDef::of("cd", FieldType::BigInt), FieldDef::text("nm", 100)};
  for (const char* c : kMesesReferencia) campos.push_back(FieldDef::of(c, FieldType::Double));
  campos.insert(campos.end(), {FieldDef::numeric("vltotal", 4), FieldDef::text("nmempresa", 100),
                               FieldDef::text("nmtitulo", 200), FieldDef::of("dti", FieldType::Date),
                               FieldDef::of("dtf", FieldType::Date), FieldDef::text("sguf", 2),
                               FieldDef::text("nmmunicipio", 100)});
  estoque::definir(m, campos);
  db::Query q(persistence::session().confire());
  q.setSql(montarSql(p));
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("i", p.dti);
  q.setParam("f", p.dtf);
  q.open();
  const app::TSessao* sessao = app::TSessao::instance();
  const std::string empresa = sessao ? sessao->empresa.nmempresa : std::string();
  const std::string titulo = TituloReferenciaCruzada(p.tabela, p.medida, p.agrupamento);
  const bool comUf = porClienteComUf(p);
  bool temLinha = false;
  std::int64_t atual = 0;
  for (; !q.eof(); q.next()) {
    const std::int64_t cd = q.field("cd").asInt64();
    // `temLinha` covers the first row, whose code could equal the initial zero of `atual`.
    if (!temLinha || cd != atual) {
      // The line in progress is posted before the next one is appended; the last has no successor
      // and is posted after the loop.
      if (temLinha) m.post();
      m.append();
      m.field("nmtitulo").setString(titulo);
      m.field("nmempresa").setString(empresa);
      m.field("dti").setDate(p.dti);
      m.field("dtf").setDate(p.dtf);
      m.field("cd").setInt64(cd);
      m.field("nm").setValue(q.field("nm").value());
      if (comUf) {
        m.field("nmmunicipio").setValue(q.field("nmmunicipio").value());
        m.field("sguf").setValue(q.field("sguf").value());
      }
      // The total starts at zero because each row adds to what it holds. The month columns start
      // null, so a month without documents stays null instead of showing zero.
      m.field("vltotal").setCurrency({});
      temLinha = true;
      atual = cd;
    }
    const int mes = q.field("mes").asInteger();
    const double v = q.field("qttotal").asDouble();
    // A period over twelve months has two rows for a month of the year: the
    // column holds both, as the line's total does, so the columns add up to it.
    if (mes >= 1 && mes <= 12) {
      auto coluna = m.field(kMesesReferencia[mes - 1]);
      // From November 2022 to December 2023, a November of 10 and another of 4 give 14 in
      // `qtnovembro`; the first is stored as it is, since the column is still null.
      coluna.setDouble(coluna.isNull() ? v : coluna.asDouble() + v);
    }
    m.field("vltotal").setCurrency(m.field("vltotal").asCurrency() + core::Currency::fromDouble(v));
  }
  if (temLinha) m.post();
  m.first();
  // False means that no row matched; the caller decides how to report it.
  return temLinha;
}

bool ImprimirReferenciaCruzada(const PedidoReferenciaCruzada& p) {
  db::Dataset m;
  if (!PreencherReferenciaCruzada(p, m)) {
    persistence::session().interaction().inform("Não existem registros para este critério.");
    return false;
  }
  // The customer template is chosen by the same test that filled `nmmunicipio` and `sguf`.
  const char* modelo = porClienteComUf(p) ? "referencia_cruzada_cliente.rpt" : "referencia_cruzada.rpt";
  report::Report r(report::Template::load(platform::os::executableDir() / modelo));
  r.bind("frxDBDataset1", m);
  r.setFunctions(&TFastFunctions::funcoes());
  const app::TSessao* sessao = app::TSessao::instance();
  const std::string empresa = sessao ? sessao->empresa.nmempresa : std::string();
  const std::string titulo = TituloReferenciaCruzada(p.tabela, p.medida, p.agrupamento);
  r.setVariable("vporqual", p.agrupamento);
  r.setVariable("vtitulo", titulo);
  // Tells the template which dataset columns hold the key and its description; they keep these
  // names for every grouping.
  r.setVariable("vcd", std::string("cd"));
  r.setVariable("vnm", std::string("nm"));
  // Quantities go without a mask; the other measures are shown as money with two decimals.
  r.setVariable("vmascara", std::string(p.medida == "qtitem" ? "" : "%2.2m"));
  r.setVariable("vnmempresa", empresa);
  r.setVariable("vNMEmpresa", empresa);
  r.setVariable("vdti", core::displayDate(p.dti));
  r.setVariable("vdtf", core::displayDate(p.dtf));
  report::preview(r.prepare(), {titulo, 1, true});
  return true;
}

}  // namespace orvane::reports
