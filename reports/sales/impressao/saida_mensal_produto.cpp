/*
 * Builds, runs and previews a report of quantity, average unit value and total per period and
 * entity, for several kinds of document. `montarSqlPeriodo` checks the request and writes the one
 * query, `PreencherSaidaMensal` copies its rows into a dataset with fixed column names, and
 * `mostrar` binds that dataset to a template. The `entidadePrimeiro` flag travels through all of
 * them and must be the same in each, since it decides the row order, the title and the template.
 */
#include "reports/sales/impressao/saida_mensal_produto.h"

#include <stdexcept>

#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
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

// Table and entity names are joined into the SQL text, so they are checked against fixed lists
// first; the company and the dates stay parameters.
std::string montarSqlPeriodo(const PedidoSaidaMensal& p, bool entidadePrimeiro) {
  // "saidaS" reads the ordinary `saida` table with one more condition, which compares the count of
  // all receivables with the count of those in other statuses. With three receivables, one of them
  // open, 3 differs from 2 and the invoice stays; with no receivables, 0 equals 0 and it drops
  // out.
  const bool abertas = p.tabela == "saidaS";
  const std::string t = abertas ? "saida" : p.tabela;
  if (t != "saida" && t != "entrada" && t != "movto" && t != "pedido" && t != "ordserv" && t != "orcamento")
    throw core::ValidationError("Tabela de documentos desconhecida: " + p.tabela);
  if (abertas && entidadePrimeiro) throw core::ValidationError("As notas com título em aberto são do relatório por período.");
  const std::string e = core::lowerAscii(p.entidade);
  // These two flags decide both which entities are accepted and which tables are joined below, so
  // an accepted entity has its table in the query. "movto" therefore takes only "produto" and
  // "cntcusto".
  const bool comCliente = t != "movto";
  const bool comFornecedor = t != "pedido" && t != "ordserv" && t != "orcamento" && t != "movto";
  if (!(e == "produto" || e == "cntcusto" || (e == "cliente" && comCliente) || (e == "fornecedor" && comFornecedor)))
    throw core::ValidationError("Entidade desconhecida para " + p.tabela + ": " + p.entidade);
  if (p.dti.isEmpty() || p.dtf.isEmpty()) throw core::ValidationError("Data inicial e final são campos obrigatórios.");
  const std::string it = "it" + t;
  const std::string data = t + (t == "ordserv" ? ".dtentrada" : ".dtemissao");
  // Service orders count net of the item's discount. The coalesce keeps an item without a discount
  // from turning into null and falling out of the sum.
  const std::string valor = t == "ordserv" ? "(" + it + ".vltotal - coalesce(" + it + ".vldesconto, 0))" : it + ".vltotal";
  // Year and month are separate columns, so January of two years gives two periods. A daily report
  // puts the whole date in `mes` and selects no `ano`.
  const std::string periodo = p.diario ? data + " as mes"
                                       : "extract(year from " + data + ") as ano, extract(month from " + data + ") as mes";
  const std::string grupoPeriodo =
      p.diario ? data : "extract(year from " + data + "), extract(month from " + data + ")";
  // Whatever the entity, its code and name come out as `cdproduto` and `nmproduto`, so one dataset
  // layout serves them all.
  const std::string entidade = e + ".cd" + e + " as cdproduto, " + e + ".nm" + e + " as nmproduto";
  // The average is weighted by quantity: 2 units at 10 and 8 units at 5 give 60 / 10 = 6, not 7.5.
  // The `1E0` makes the division floating point, and a quantity summing to zero gives null instead
  // of a division error.
  const std::string medidas = "sum(" + it + ".qtitem) as qtitem, sum(" + valor + ") * 1E0 / nullif(sum(" + it +
                              ".qtitem), 0) as vlunitario, sum(" + valor + ") as vltotal";
  // `produto` is joined even when the lines are of another entity, because the group filter below
  // names it.
  std::string sql = "select " + (entidadePrimeiro ? entidade + ", " + periodo : periodo + ", " + entidade) + ", " +
                    medidas + " from " + t + " join " + it + " on " + it + ".cd" + t + "=" + t + ".cd" + t + " and " +
                    it + ".cdempresa=" + t + ".cdempresa left join produto on produto.cdempresa=" + it +
                    ".cdempresa and produto.cdproduto=" + it + ".cdproduto";
  // An inner join: items without a cost centre have no line in that report, while a document
  // without a customer or supplier is kept by the left joins.
  if (e == "cntcusto")
    sql += " join cntcusto on cntcusto.cdempresa=" + it + ".cdempresa and cntcusto.cdcntcusto=" + it + ".cdcntcusto";
  if (comCliente) sql += " left join cliente on cliente.cdempresa=" + t + ".cdempresa and cliente.cdcliente=" + t + ".cdcliente";
  if (comFornecedor)
    sql += " left join fornecedor on fornecedor.cdempresa=" + t + ".cdempresa and fornecedor.cdfornecedor=" + t +
           ".cdfornecedor";
  sql += " where " + t + ".cdempresa=:e and " + data + " between :i and :f ";
  // A cancelled, denied or voided invoice sold nothing.
  if (t == "saida") sql += "and coalesce(saida.nustdocumento,'') not in ('02','03','04','05') ";
  // An invoice with a receivable still open (status 1 or 4).
  if (abertas)
    sql += "and (select count(*) from duplicata d where d.cdempresa=saida.cdempresa and d.cdsaida=saida.cdsaida) <> "
           "(select count(*) from duplicata d where d.cdempresa=saida.cdempresa and d.cdsaida=saida.cdsaida and "
           "d.cdstduplicata not in (1, 4)) ";
  // The lists add their conditions to the text, so they belong after the where and before the
  // group by. A list can only be filled where its column is in the query: `uf` and `tpcliente`
  // need the `cliente` join, which "movto" lacks.
  try {
    using persistence::TMontarSQL;
    TMontarSQL::lista(p.representante, t, "cdrepresentante", sql, 0);
    TMontarSQL::lista(p.cliente, t, "cdcliente", sql, 0);
    TMontarSQL::lista(p.fornecedor, t, "cdfornecedor", sql, 0);
    TMontarSQL::lista(p.produto, it, "cdproduto", sql, 0, p.excluirProdutos);
    TMontarSQL::lista(p.grupo, "produto", "cdgrupo", sql, 0);
    TMontarSQL::lista(p.uf, "cliente", "cduf", sql, 0);
    TMontarSQL::lista(p.tpcliente, "cliente", "cdtpcliente", sql, 0);
    TMontarSQL::lista(p.tpdocumento, t, "cdtp" + t, sql, 0);
    TMontarSQL::lista(p.stordserv, t, "cdstordserv", sql, 0);
    TMontarSQL::lista(p.etapa, t, "cdetapa", sql, 0);
    if (t != "entrada") TMontarSQL::lista(p.cntcusto, it, "cdcntcusto", sql, 0);
  } catch (const std::invalid_argument& ex) {
    throw core::ValidationError(persistence::MensagemErro(ex));
  }
  const std::string grupoEntidade = e + ".cd" + e + ", " + e + ".nm" + e;
  if (entidadePrimeiro) {
    // The code follows the name in the order, so two entities of the same name do not mix their
    // periods.
    sql += " group by " + grupoEntidade + ", " + grupoPeriodo + " order by " + e + ".nm" + e + ", " + e + ".cd" + e +
           ", " + grupoPeriodo;
  } else {
    sql += " group by " + grupoPeriodo + ", " + grupoEntidade + " order by " + grupoPeriodo;
    // Within a period, products come with the largest quantity first; customers and suppliers go
    // by gross weight, except for service orders.
    if (e == "produto") sql += ", sum(" + it + ".qtitem) desc";
    else if ((e == "cliente" || e == "fornecedor") && t != "movto" && t != "ordserv") sql += ", sum(" + t + ".psbruto) desc";
  }
  return sql;
}

bool mostrar(const PedidoSaidaMensal& p, bool entidadePrimeiro) {
  db::Dataset m;
  // Filling comes first, so a refused request or an empty period throws before any template is
  // loaded. The result is therefore true whenever the function returns.
  PreencherSaidaMensal(p, entidadePrimeiro, m);
  report::Report r(report::Template::load(platform::os::executableDir() /
                                          (entidadePrimeiro ? "saida_mensal_pp.rpt" : "saida_mensal_pm.rpt")));
  r.bind("frxDBDataset1", m);
  r.setFunctions(&TFastFunctions::funcoes());
  const app::TSessao* sessao = app::TSessao::instance();
  r.setVariable("vNMEmpresa", sessao ? sessao->empresa.nmempresa : std::string());
  const std::string titulo = TituloSaidaMensal(p, entidadePrimeiro);
  r.setVariable("vtitulo", titulo);
  r.setVariable("vperiodo", std::string(p.diario ? "Data" : "Mês"));
  r.setVariable("vcaption", p.caption);
  r.setVariable("vdti", core::displayDate(p.dti));
  r.setVariable("vdtf", core::displayDate(p.dtf));
  report::preview(r.prepare(), {titulo, 1, true});
  return true;
}

}  // namespace

std::string TituloSaidaMensal(const PedidoSaidaMensal& p, bool entidadePrimeiro) {
  if (p.diario) return "Diário " + p.caption + (entidadePrimeiro ? " Q/P" : " Q/D");
  return "Mensal " + p.caption + (entidadePrimeiro ? " Q/P" : " Q/M");
}

void PreencherSaidaMensal(const PedidoSaidaMensal& p, bool entidadePrimeiro, db::Dataset& m) {
  // `appendValues` below relies on this column order. `mes` is a real date in a daily report and a
  // month's name in a monthly one.
  estoque::definir(m, {FieldDef::text("ano", 10),
                       p.diario ? FieldDef::of("mes", FieldType::Date) : FieldDef::text("mes", 10),
                       FieldDef::text("cdproduto", 10), FieldDef::text("nmproduto", 200), FieldDef::numeric("qtitem", 4),
                       FieldDef::numeric("vlunitario", 4), FieldDef::numeric("vltotal", 4)});
  db::Query q(persistence::session().confire());
  q.setSql(montarSqlPeriodo(p, entidadePrimeiro));
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("i", p.dti);
  q.setParam("f", p.dtf);
  q.open();
  if (q.isEmpty()) throw core::ValidationError("Não existem registros para este critério.");
  for (; !q.eof(); q.next()) {
    // `ano` stays null in a daily report, where the query has no such column to read.
    core::Value ano, mes;
    if (p.diario) {
      mes = q.field("mes").value();
    } else {
      ano = q.field("ano").asString();
      mes = app::TXDataHora::NomeMes(q.field("mes").asInteger());
    }
    m.appendValues({ano, mes, q.field("cdproduto").asString(), q.field("nmproduto").value(),
                    core::Currency::fromDouble(q.field("qtitem").asDouble()),
                    core::Currency::fromDouble(q.field("vlunitario").asDouble()),
                    core::Currency::fromDouble(q.field("vltotal").asDouble())});
  }
  m.first();
}

bool ImprimirSaidaMensalProdutoPM(const PedidoSaidaMensal& p) { return mostrar(p, false); }
bool ImprimirSaidaMensalProdutoPP(const PedidoSaidaMensal& p) { return mostrar(p, true); }

}  // namespace orvane::reports
