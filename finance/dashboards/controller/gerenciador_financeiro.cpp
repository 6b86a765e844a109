/*
 * Builds the monthly charts of the financial dashboard in two steps. Montar maps a chart name to a
 * list of series, each with its own SQL summing one value by year and month, and Preencher then
 * runs those statements and spreads the sums over one row per month. The link between the steps is
 * the field name: it is the alias of the sum in the SQL and the key of the value in the row. Both
 * steps should get the same period, since Montar binds it into the statements and Preencher makes
 * the rows from it.
 */
#include "finance/dashboards/controller/gerenciador_financeiro.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"

namespace orvane::accounting::dashboards {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;

namespace {

// What a monthly sum is made of: the table with its joins, the date column,
// the value and the conditions after the company and the period.
struct Soma {
  std::string de;       // "from ... joins"
  std::string empresa;  // the column of the company
  std::string data;     // the date column
  std::string valor;    // the column summed
  std::string extra;    // " and ..." conditions
};

// The condition on tpentrada discards entries without a matching type, even though the join is a
// left join. Months follow `dtsaida`, which is why the supplier list in Montar also looks at that
// column.
const Soma kCompra{"from entrada left join tpentrada on tpentrada.cdempresa=entrada.cdempresa and "
                   "tpentrada.cdtpentrada=entrada.cdtpentrada",
                   "entrada.cdempresa", "entrada.dtsaida", "entrada.vlliquido", " and tpentrada.boautpagto='S'"};
// Counts only sales whose type has boduplicata='S', by issue date. The customer list in Montar
// repeats this condition, so the two must change together.
const Soma kFaturamento{"from saida left join tpsaida on tpsaida.cdempresa=saida.cdempresa and "
                        "tpsaida.cdtpsaida=saida.cdtpsaida",
                        "saida.cdempresa", "saida.dtemissao", "saida.vlliquido", " and tpsaida.boduplicata='S'"};
// Relies on the naming of the tables: the value column is "vl" plus the table name. For "autpagto"
// and "dtemissao" it gives autpagto.dtemissao as the date and autpagto.vlautpagto as the value.
Soma titulo(const char* t, const char* data) {
  return {std::string("from ") + t, std::string(t) + ".cdempresa", std::string(t) + "." + data,
          std::string(t) + ".vl" + t, ""};
}
// Sums the settlements rather than the titles, so a title settled in two parts counts each part in
// the month of its own date. The join needs a column "cd" plus the table name in both tables, such
// as baixa.cdduplicata and duplicata.cdduplicata.
Soma baixaDe(const char* t) {
  return {std::string("from ") + t + " inner join baixa on baixa.cd" + t + "=" + t + ".cd" + t + " and baixa.cdempresa=" +
              t + ".cdempresa",
          std::string(t) + ".cdempresa", "baixa.dtbaixa", "baixa.vlbaixa", ""};
}
// Puts what is still owed in the month of issue, as the balance stands when the query runs.
const Soma kPendente{"from duplicata", "duplicata.cdempresa", "duplicata.dtemissao", "duplicata.vlsaldo", ""};

// `campo` is written into the SQL as the alias of the sum, so it must be a plain identifier. An
// `extra` condition must refer to :x, because `codigo` is bound exactly when `extra` is not empty;
// the fixed conditions inside a Soma therefore take no parameter.
Consulta consulta(const Soma& s, const std::string& campo, const Date& i, const Date& f, const std::string& extra = {},
                  std::int64_t codigo = 0) {
  Consulta c;
  // Grouping and ordering by 1 and 2 mean the year and the month. Both ends of the period are
  // included, and a month without movement returns no row.
  c.sql = "select extract(year from " + s.data + ") ano, extract(month from " + s.data + ") mes, sum(" + s.valor +
          ") " + campo + " " + s.de + " where " + s.empresa + "=:e and " + s.data + " between :dti and :dtf" + s.extra +
          extra + " group by 1, 2 order by 1, 2";
  c.params = {{"e", session().cdempresa()}, {"dti", i}, {"dtf", f}};
  if (!extra.empty()) c.params.add("x", codigo);
  return c;
}

// A chart of one series per customer or supplier with movement in the period.
struct PorEntidade {
  // Must select the code first and the name second, since they are read by position, and must use
  // the parameters :e, :dti and :dtf.
  const char* lista;     // the list of the entities: code and name
  // Held by value because some charts pass the temporary that baixaDe returns.
  Soma soma;             // the monthly sum
  const char* coluna;    // the entity's column in the sum
  const char* prefixo;   // the fields' prefix
  const char* caption;   // the caption of an entity without code
};

// Runs the list at once, while the chart is being built, and adds one series per row. The sums
// themselves are only prepared here and run later in Preencher.
void porEntidade(GraficoMensal& g, const PorEntidade& p, const Date& i, const Date& f,
                 const std::function<void()>& passo) {
  db::Query q(session().confire());
  q.setSql(p.lista);
  q.setParam("e", session().cdempresa());
  q.setParam("dti", i);
  q.setParam("dtf", f);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    // Called once for each entity found; charts with fixed series never call it.
    if (passo) passo();
    // A null code, from a document without a customer or supplier, is treated as 0.
    const std::int64_t cd = q.field(0).isNull() ? 0 : q.field(0).asInt64();
    SerieGrafico s;
    if (cd == 0) {
      s.caption = p.caption;
      s.fieldname = p.prefixo;
      s.sql = consulta(p.soma, s.fieldname, i, f);
    } else {
      s.caption = core::trimBlanks(q.field(1).asString());
      // The code keeps the fields apart even when two entities share a name: supplier 7 gets
      // "vldespesa7" and supplier 12 "vldespesa12", while the caption shows the name.
      s.fieldname = p.prefixo + std::to_string(cd);
      s.sql = consulta(p.soma, s.fieldname, i, f, std::string(" and ") + p.coluna + "=:x", cd);
    }
    // Must come before the move on the next line, which may leave the field name empty.
    g.campos.push_back(s.fieldname);
    g.series.push_back(std::move(s));
  }
}

}  // namespace

// These texts are also the keys Montar compares with, accents and capitals included. A text
// changed or added here needs the same change there, or choosing it ends in the ValidationError.
// The list is built on the first call and the reference stays valid afterwards.
const std::vector<std::string>& TControllerGerenciadorFinanceiro::Itens() {
  static const std::vector<std::string> v = {"Compra Mensal",
                                             "Compra Mensal por Fornecedor",
                                             "Faturamento Mensal",
                                             "Faturamento Mensal por Cliente",
                                             "Receita X Despesa por data de emissão",
                                             "Receita X Despesa por data de vencimento",
                                             "Receita X Despesa por data de baixa",
                                             "Despesa mensal por data da baixa",
                                             "Despesa mensal por data de emissão",
                                             "Despesa mensal por data de vencimento",
                                             "Pagamento Mensal por Fornecedor",
                                             "Contas a receber pendente e recebido",
                                             "Recebido Mensal por Cliente",
                                             "Receita mensal por data da baixa",
                                             "Receita mensal por data de emissão",
                                             "Receita mensal por data de vencimento"};
  return v;
}

// Runs no query of its own except for the charts by customer or supplier, which must first learn
// which entities moved in the period.
GraficoMensal TControllerGerenciadorFinanceiro::Montar(const std::string& item, const Date& i, const Date& f,
                                                       const std::function<void()>& passo) {
  GraficoMensal g;
  g.caption = item;
  // Passes `campo` both as the series' field and as the SQL alias, so the two cannot drift apart.
  auto serie = [&](const char* caption, const char* estilo, const char* campo, const Soma& s) {
    g.series.push_back({caption, estilo, campo, consulta(s, campo, i, f)});
  };
  // Sets the field order separately from the series: the charts of income against expense list
  // vlreceita first but add the expense series first.
  auto campos = [&](std::vector<std::string> c) { g.campos = std::move(c); };
  if (item == "Compra Mensal") {
    campos({"vldespesa"});
    serie("Compra", "", "vldespesa", kCompra);
  } else if (item == "Compra Mensal por Fornecedor") {
    // The suppliers are those of the receipts issued in the period and also of
    // those entered in it: the sums go by entry date, and a receipt issued
    // before the period but entered in it would otherwise have no series.
    porEntidade(g,
                {"select entrada.cdfornecedor, fornecedor.nmfornecedor from entrada left join tpentrada on "
                 "tpentrada.cdempresa=entrada.cdempresa and tpentrada.cdtpentrada=entrada.cdtpentrada left join "
                 "fornecedor on fornecedor.cdempresa=entrada.cdempresa and fornecedor.cdfornecedor=entrada.cdfornecedor "
                 "where entrada.cdempresa=:e and (entrada.dtemissao between :dti and :dtf or entrada.dtsaida "
                 "between :dti and :dtf) and tpentrada.boautpagto='S' "
                 "group by entrada.cdfornecedor, fornecedor.nmfornecedor",
                 kCompra, "entrada.cdfornecedor", "vldespesa", "Compra"},
                i, f, passo);
  } else if (item == "Faturamento Mensal") {
    campos({"vlreceita"});
    serie("Faturamento", "", "vlreceita", kFaturamento);
  } else if (item == "Faturamento Mensal por Cliente") {
    // The list filters by the same date, period and sale type as the sum, so each customer listed
    // has at least one sale to add up.
    porEntidade(g,
                {"select saida.cdcliente, cliente.nmcliente from saida left join tpsaida on "
                 "tpsaida.cdempresa=saida.cdempresa and tpsaida.cdtpsaida=saida.cdtpsaida left join cliente on "
                 "cliente.cdempresa=saida.cdempresa and cliente.cdcliente=saida.cdcliente where saida.cdempresa=:e and "
                 "saida.dtemissao between :dti and :dtf and tpsaida.boduplicata='S' group by saida.cdcliente, "
                 "cliente.nmcliente",
                 kFaturamento, "saida.cdcliente", "vlreceita", "Faturamento"},
                i, f, passo);
  } else if (item == "Receita X Despesa por data de emissão" || item == "Receita X Despesa por data de vencimento") {
    // The charts by due date read `dtprorrogacao`, so a title counts in the month of that date in
    // both series.
    const char* data = item == "Receita X Despesa por data de emissão" ? "dtemissao" : "dtprorrogacao";
    campos({"vlreceita", "vldespesa"});
    serie("Despesa", "Despesa", "vldespesa", titulo("autpagto", data));
    serie("Receita", "Receita", "vlreceita", titulo("duplicata", data));
  } else if (item == "Receita X Despesa por data de baixa") {
    campos({"vlreceita", "vldespesa"});
    serie("Despesa", "Despesa", "vldespesa", baixaDe("autpagto"));
    serie("Receita", "Receita", "vlreceita", baixaDe("duplicata"));
  } else if (item == "Despesa mensal por data da baixa") {
    campos({"vldespesa"});
    serie("Despesa", "Despesa", "vldespesa", baixaDe("autpagto"));
  } else if (item == "Despesa mensal por data de emissão" || item == "Despesa mensal por data de vencimento") {
    campos({"vldespesa"});
    serie("Despesa", "Despesa", "vldespesa",
          titulo("autpagto", item == "Despesa mensal por data de emissão" ? "dtemissao" : "dtprorrogacao"));
  } else if (item == "Pagamento Mensal por Fornecedor") {
    // The inner join and the settlement date limit the list to suppliers paid in the period, the
    // same rows that baixaDe sums.
    porEntidade(g,
                {"select autpagto.cdfornecedor, fornecedor.nmfornecedor from autpagto inner join baixa on "
                 "baixa.cdautpagto=autpagto.cdautpagto and baixa.cdempresa=autpagto.cdempresa left join fornecedor on "
                 "fornecedor.cdempresa=autpagto.cdempresa and fornecedor.cdfornecedor=autpagto.cdfornecedor where "
                 "autpagto.cdempresa=:e and baixa.dtbaixa between :dti and :dtf group by autpagto.cdfornecedor, "
                 "fornecedor.nmfornecedor",
                 baixaDe("autpagto"), "autpagto.cdfornecedor", "vldespesa", "Pagamento"},
                i, f, passo);
  } else if (item == "Contas a receber pendente e recebido") {
    campos({"vlreceita", "vldespesa"});
    serie("Receita", "Receita", "vlreceita", baixaDe("duplicata"));
    // Here vldespesa is just the second field of the chart and holds pending receivables, not
    // expenses. The two series use different dates: a title issued in January with 600 still open
    // and 400 received in March shows 600 in January and 400 in March.
    serie("Pendente", "Despesa", "vldespesa", kPendente);
  } else if (item == "Recebido Mensal por Cliente") {
    porEntidade(g,
                {"select duplicata.cdcliente, cliente.nmcliente from duplicata inner join baixa on "
                 "baixa.cdduplicata=duplicata.cdduplicata and baixa.cdempresa=duplicata.cdempresa left join cliente on "
                 "cliente.cdempresa=duplicata.cdempresa and cliente.cdcliente=duplicata.cdcliente where "
                 "duplicata.cdempresa=:e and baixa.dtbaixa between :dti and :dtf group by duplicata.cdcliente, "
                 "cliente.nmcliente",
                 baixaDe("duplicata"), "duplicata.cdcliente", "vlreceita", "Recebido"},
                i, f, passo);
  } else if (item == "Receita mensal por data da baixa") {
    campos({"vlreceita"});
    serie("Receita", "Receita", "vlreceita", baixaDe("duplicata"));
  } else if (item == "Receita mensal por data de emissão" || item == "Receita mensal por data de vencimento") {
    campos({"vlreceita"});
    serie("Receita", "Receita", "vlreceita",
          titulo("duplicata", item == "Receita mensal por data de emissão" ? "dtemissao" : "dtprorrogacao"));
  } else {
    // Reached for any text that matches none of the names above; no chart is returned.
    throw core::ValidationError("Gráfico \"" + item + "\" desconhecido.");
  }
  return g;
}

// Walks day by day instead of adding months, so a start on the 31st needs no special case. From
// 30/01/2024 to 02/02/2024 it tests four days and gives two rows, 202401 and 202402. An empty
// start, or a start after the end, gives no rows.
std::vector<LinhaMensal> TControllerGerenciadorFinanceiro::PreencherDateDataSet(const Date& dti, const Date& dtf) {
  std::vector<LinhaMensal> r;
  for (Date d = dti; !dti.isEmpty() && d <= dtf; d = Date(d.dateTime().addDays(1))) {
    const std::int32_t chave = ChaveMes(d);
    // Days only move forward, so comparing with the last row is enough to keep one row per month,
    // in ascending order.
    if (!r.empty() && r.back().chave == chave) continue;
    const core::CivilDateTime c = d.civil();
    r.push_back({chave, RotuloMes(c.year, c.month), {}});
  }
  return r;
}

// Fills existing rows and never adds one: a sum whose month is not among `linhas` is dropped.
void TControllerGerenciadorFinanceiro::PreencherDadosDataSet(std::vector<LinhaMensal>& linhas,
                                                             const std::string& fieldname, const Consulta& sql) {
  db::Query q(session().confire());
  sql.aplicar(q);
  q.open();
  for (q.first(); !q.eof(); q.next()) {
    // Builds the same yyyymm key as ChaveMes: year 2024 and month 3 give 202403.
    const std::int32_t chave = static_cast<std::int32_t>(q.field("ano").asInt64() * 100 + q.field("mes").asInt64());
    for (LinhaMensal& l : linhas)
      if (l.chave == chave) {
        // Read by name, so `fieldname` must be the alias used in the statement.
        const db::Field v = q.field(fieldname);
        // A null sum is stored as zero, whereas a month the query did not return gets no entry for
        // this field. Code that reads the row has to allow for a missing key.
        l.valores[fieldname] = v.isNull() ? Currency() : v.asCurrency();
      }
  }
}

std::vector<LinhaMensal> TControllerGerenciadorFinanceiro::Preencher(const GraficoMensal& g, const Date& dti,
                                                                     const Date& dtf) {
  // The rows must exist before the series run, as the filling step only looks months up.
  std::vector<LinhaMensal> r = PreencherDateDataSet(dti, dtf);
  // Each series costs one query, so a chart by customer with 50 customers runs 50 of them.
  for (const SerieGrafico& s : g.series) PreencherDadosDataSet(r, s.fieldname, s.sql);
  return r;
}

}  // namespace orvane::accounting::dashboards
