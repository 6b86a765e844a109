/*
 * Produces two stock reports over a period: a daily stock with one row per product and day, and a
 * movement card of stock tied to customers or suppliers with one row per document. Both read an
 * opening balance per product, then load the period's documents in a few queries and group them by
 * product in memory. The products are then walked in report order and their documents applied day
 * by day to a running balance. The Preencher functions fill a dataset, and the Imprimir functions
 * pass it to a shared preview routine. The queries must deliver each product's documents in date
 * order, since the day loops rely on it.
 */
#include "reports/stock/impressao/produto_estoque_diario.h"

#include <map>
#include <set>
#include <stdexcept>

#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "session/rotina/numbermask.h"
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

// The first `n` characters of `s` (UTF-8), filled with blanks to `n` on the
// left (`direita`) or on the right.
std::string ajustar(const std::string& s, std::size_t n, bool direita, bool cortar = true) {
  std::string r;
  std::size_t k = 0;
  // Steps by whole UTF-8 characters, taking the length from the lead byte, so that an accented
  // letter counts once and is not split. "ação" cut to 3 gives "açã", which is 5 bytes.
  for (std::size_t i = 0; i < s.size();) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    // Checked before the character is added, so at most `n` are kept. With `cortar` false the
    // whole text is kept and `k` may pass `n`.
    if (cortar && k == n) break;
    r.append(s, i, len);
    i += len;
    ++k;
  }
  // The comparison guards an unsigned subtraction: 15 uncut characters for a width of 12 would
  // otherwise wrap to a huge count of blanks.
  const std::string branco(k < n ? n - k : 0, ' ');
  return direita ? branco + r : r + branco;
}

// Adds the product and group conditions to a statement that is still in its where part, so callers
// must append their "order by" afterwards. A list that cannot be read comes out as a
// ValidationError carrying the message.
void listas(const PedidoEstoqueTerceiro& p, const char* alias, std::string& sql) {
  try {
    persistence::TMontarSQL::lista(p.produto, alias, "cdproduto", sql, 0);
    persistence::TMontarSQL::listaGrupo(p.grupo, alias, "cdgrupo", sql, 0);
  } catch (const std::invalid_argument& e) {
    throw core::ValidationError(persistence::MensagemErro(e));
  }
}

// Gives the statements of both reports the same three parameters: company, first day and last day.
// The products statements name no :f, because their opening looks only at what came before :i.
void abrir(db::Query& q, const std::string& sql, const PedidoEstoqueTerceiro& p) {
  q.close();
  q.setSql(sql);
  q.setParam("e", persistence::session().cdempresa());
  q.setParam("i", p.dti);
  q.setParam("f", p.dtf);
  q.open();
}

// Both fills call this first, so a missing date is reported before a column is defined or a query
// opened.
void exigirPeriodo(const PedidoEstoqueTerceiro& p) {
  if (p.dti.isEmpty()) throw core::ValidationError("Data inicial é um campo obrigatório.");
  if (p.dtf.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
}

// A document of one product: its day, kind and figures.
struct Documento {
  core::Date dia;
  // Stored without a sign; `entra` says whether it is added to the balance or taken from it.
  double qtitem = 0;
  // Filled for the daily stock only; the card leaves both at their defaults.
  core::Currency vlcusto, vlsaldovalor;
  bool entra = false;
  // Filled for the movement card only; the daily stock leaves them empty.
  std::string nudocumento, tpentsai, nmreduzido;
};

// The rows of a query sorted by product, kept per product (one pass).
template <class F>
std::map<std::int32_t, std::vector<Documento>> porProduto(db::Query& q, F documento) {
  std::map<std::int32_t, std::vector<Documento>> r;
  // The map does the grouping, so rows of different products may come mixed, as in the card's
  // queries. Within a product the query's order is kept, and it must be by date.
  for (q.first(); !q.eof(); q.next()) r[q.field("cdproduto").asInteger()].push_back(documento(q));
  return r;
}

// Returns a reference into the map, so the map must outlive its use. A product without documents
// gets the shared empty list, which spares the callers a separate case and adds no entry to the
// map.
const std::vector<Documento>& de(const std::map<std::int32_t, std::vector<Documento>>& m, std::int32_t cd) {
  static const std::vector<Documento> vazio;
  auto it = m.find(cd);
  return it == m.end() ? vazio : it->second;
}

// Loads the template from the program's folder, binds the data and variables it uses, and only
// then prepares and previews it. The result is true whenever no exception is thrown.
bool mostrar(const char* modelo, db::Dataset& m, const char* titulo) {
  report::Report r(report::Template::load(platform::os::executableDir() / modelo));
  r.bind("frxDBDataset1", m);
  r.setFunctions(&TFastFunctions::funcoes());
  const app::TSessao* sessao = app::TSessao::instance();
  // Without a session object the company name is printed empty.
  r.setVariable("vNMEmpresa", sessao ? sessao->empresa.nmempresa : std::string());
  // Read once and used for both date and time, so the two cannot fall on different sides of
  // midnight.
  const core::DateTime agora = app::TXDataHora::tsBanco();
  r.setVariable("vData", core::displayDate(core::Date(agora)));
  r.setVariable("vHora", core::displayTime(core::Time(agora)));
  const report::Document doc = r.prepare();
  report::preview(doc, {titulo, 1, true});
  return true;
}

}  // namespace

// Writes one row per product and day with documents. The balance, cost and value at the end of the
// day go in as numbers, and the opening figures go in as texts repeated on each row of the
// product.
void PreencherEstoqueDiario(const PedidoEstoqueTerceiro& p, db::Dataset& m) {
  exigirPeriodo(p);
  estoque::definir(m, {FieldDef::text("cdproduto", 20), FieldDef::text("nmproduto", 100),
                       FieldDef::text("unidade", 20), FieldDef::text("QTSALDOANT", 20), FieldDef::text("QTSALDOV", 20),
                       FieldDef::text("QTCUSTOM", 20), FieldDef::text("dtemissao", 10),
                       FieldDef::numeric("SALDOQTDE", 4), FieldDef::numeric("SALDOVALOR", 4),
                       FieldDef::numeric("CUSTOM", 4)});
  auto progresso = persistence::session().interaction().startProgress("Estoque Diário", 1);
  progresso->setMax(0, 5);
  progresso->step(0, "Criar Tabela temporária");
  const bool alternativo = p.codigo == "Código Alternativo";
  const std::string coluna = alternativo ? "p.cdalternativo" : "p.cdproduto";
  // The opening is the newest history row strictly before the first day, as documents of that day
  // are applied later. The three subqueries share this text so that quantity, cost and value are
  // picked by the same rule.
  const std::string historico =
      "from hcustomedio h where h.cdempresa=p.cdempresa and h.cdproduto=p.cdproduto and h.dthistorico<:i "
      "order by h.dthistorico desc";
  std::string sql = "select p.cdproduto, p.cdalternativo, p.nmproduto, u.nmunidade, "
                    "(select first 1 h.qtestoque " + historico + ") as qtestoque, "
                    "(select first 1 h.vlcustomedio " + historico + ") as vlcustomedio, "
                    "(select first 1 h.vlsaldovalor " + historico + ") as vlsaldovalor "
                    "from produto p left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade "
                    "left join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
                    "where p.cdempresa=:e";
  listas(p, "p", sql);
  // With the group break the group level must sort first, or the products of one group would not
  // come together. The code shown is also the one sorted by.
  sql += std::string(" order by ") + (p.quebrarGrupo ? "p.nunivel, " : "") + coluna;
  progresso->step(0, "Abrir Tabela de Produtos");
  db::Query produtos(persistence::session().confire());
  abrir(produtos, sql, p);

  // Puts the same product and group filter on each document query as on the products. It writes
  // the conditions for alias p, which is why these queries join produto under that name.
  auto documentos = [&](const std::string& s) {
    std::string t = s;
    listas(p, "p", t);
    return t;
  };
  progresso->step(0, "Abrir Tabela de Compra");
  db::Query compras(persistence::session().confire());
  // Leaves out service products and items whose CFOP does not move stock. The day that counts is
  // `dtsaida`, in the filter as in the sorting.
  abrir(compras,
        documentos("select i.cdproduto, e.dtsaida as dia, i.qtitem, i.vlcustomedio, i.vlsaldovalor from entrada e "
                   "join itentrada i on i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada "
                   "join cfop c on c.cdcfop=i.cdcfop "
                   "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
                   "join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
                   "where e.cdempresa=:e and tp.boservico='N' and c.boestoque='S' and e.dtsaida between :i and :f") +
            " order by i.cdproduto, e.dtsaida, e.nuentrada, i.cditentrada",
        p);
  progresso->step(0, "Abrir Tabela de Movimentação de Estoque");
  db::Query movtos(persistence::session().confire());
  // Moves have no CFOP, so these two tests are absent here. Within a day they are sorted by
  // `tpmovto` and then by code, which decides whose cost and value are left at the end.
  abrir(movtos,
        documentos("select i.cdproduto, m.dtemissao as dia, i.qtitem, i.vlunitario, i.vlsaldovalor, t.tpmovto "
                   "from movto m join itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto "
                   "join tpmovto t on t.cdempresa=m.cdempresa and t.cdtpmovto=m.cdtpmovto "
                   "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
                   "where m.cdempresa=:e and m.dtemissao between :i and :f") +
            " order by i.cdproduto, m.dtemissao, t.tpmovto, m.cdmovto, i.cditmovto",
        p);
  progresso->step(0, "Abrir Tabela de Nota Fiscal");
  db::Query notas(persistence::session().confire());
  abrir(notas,
        documentos("select i.cdproduto, s.dtemissao as dia, i.qtitem, i.vlcustomedio, i.vlsaldovalor, s.tpentsai "
                   "from saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida "
                   "join cfop c on c.cdcfop=i.cdcfop "
                   "join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto "
                   "join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
                   "where s.cdempresa=:e and tp.boservico='N' and c.boestoque='S' and s.dtemissao between :i and :f") +
            " order by i.cdproduto, s.dtemissao, s.tpentsai, s.nusaida, i.cditsaida",
        p);

  // The three lists are built before the product loop, so the loop itself runs no further query
  // per product.
  const auto doCompra = porProduto(compras, [](db::Query& q) {
    Documento d;
    d.dia = q.field("dia").asDate();
    d.qtitem = q.field("qtitem").asDouble();
    d.vlcusto = q.field("vlcustomedio").asCurrency();
    d.vlsaldovalor = q.field("vlsaldovalor").asCurrency();
    d.entra = true;
    return d;
  });
  const auto daNota = porProduto(notas, [](db::Query& q) {
    Documento d;
    d.dia = q.field("dia").asDate();
    d.qtitem = q.field("qtitem").asDouble();
    d.vlcusto = q.field("vlcustomedio").asCurrency();
    d.vlsaldovalor = q.field("vlsaldovalor").asCurrency();
    // An invoice can also bring stock in: "E" adds, and any other kind subtracts.
    d.entra = core::trimBlanks(q.field("tpentsai").asString()) == "E";
    return d;
  });
  const auto doMovto = porProduto(movtos, [](db::Query& q) {
    Documento d;
    d.dia = q.field("dia").asDate();
    d.qtitem = q.field("qtitem").asDouble();
    d.vlsaldovalor = q.field("vlsaldovalor").asCurrency();
    // The cost of a move is its unit value while there is value in stock.
    d.vlcusto = d.vlsaldovalor > core::Currency() ? q.field("vlunitario").asCurrency() : core::Currency();
    d.entra = core::trimBlanks(q.field("tpmovto").asString()) == "E";
    return d;
  });

  // The bar starts a new scale here, one step per product instead of one per table.
  progresso->setMax(0, produtos.recordCount());
  for (produtos.first(); !produtos.eof(); produtos.next()) {
    const std::int32_t cd = produtos.field("cdproduto").asInteger();
    const std::string codigo = alternativo ? produtos.field("cdalternativo").asString() : std::to_string(cd);
    const std::string nome = produtos.field("nmproduto").asString();
    progresso->step(0, "Produto: " + codigo + " - " + nome);
    const std::vector<Documento>& c = de(doCompra, cd);
    const std::vector<Documento>& n = de(daNota, cd);
    const std::vector<Documento>& v = de(doMovto, cd);
    double qt = produtos.field("qtestoque").asDouble();
    // Passes over products with nothing in the period and no positive opening stock.
    if (c.empty() && n.empty() && v.empty() && qt <= 0) continue;
    // An opening quantity of zero has no cost to show, so the stored one is replaced by zero. A
    // negative quantity keeps its cost.
    core::Currency custo = qt != 0 ? produtos.field("vlcustomedio").asCurrency() : core::Currency();
    core::Currency valor = produtos.field("vlsaldovalor").asCurrency();
    // These texts must be made before the day loop, which overwrites `qt`, `custo` and `valor`.
    // The opening value is the one text that is padded but not cut.
    const std::string tcodigo = ajustar(codigo, 15, true), tnome = ajustar(nome, 35, false),
                      tunidade = ajustar(produtos.field("nmunidade").asString(), 7, false),
                      tqt = ajustar(app::formatNumber("###,###,##0.0000", qt), 12, true),
                      tcusto = ajustar(app::formatNumber("###,###,##0.0000", custo), 12, true),
                      tvalor = ajustar(app::formatNumber("###,###,##0.00", valor), 12, false, false);
    // The days with documents, in order; each day takes its purchases, then
    // its invoices, then its moves.
    std::set<core::Date> dias;
    for (const auto* l : {&c, &n, &v})
      for (const Documento& d : *l) dias.insert(d.dia);
    // One position per list, kept from day to day, so that each document is taken once and each
    // list is walked a single time.
    std::size_t ic = 0, in = 0, iv = 0;
    for (const core::Date& dia : dias) {
      auto tomar = [&](const std::vector<Documento>& l, std::size_t& i) {
        // Takes documents up to and including the day and stops at the first later one. A list out
        // of date order would put documents on the wrong day.
        for (; i < l.size() && !(dia < l[i].dia); ++i) {
          const Documento& d = l[i];
          qt += d.entra ? d.qtitem : -d.qtitem;
          // Unlike the quantity, cost and value are not accumulated: each document carries its own
          // resulting figures, and the last one taken stands.
          custo = d.vlcusto;
          valor = d.vlsaldovalor;
        }
      };
      // The order of these calls matters for cost and value. From 10 in stock, a purchase of 5, an
      // invoice out of 3 and a move out of 2 leave 10, with the cost and value of the move.
      tomar(c, ic);
      tomar(n, in);
      tomar(v, iv);
      m.appendValues({tcodigo, tnome, tunidade, tqt, tvalor, tcusto, core::displayDate(dia),
                      core::Currency::fromDouble(qt), valor, custo});
    }
  }
  m.first();
}

// Opens the preview even when the dataset has no rows, unlike the movement card.
bool ImprimirProdutoEstoqueDiario(const PedidoEstoqueTerceiro& p) {
  db::Dataset m;
  PreencherEstoqueDiario(p, m);
  return mostrar("estoque_diario.rpt", m, "Estoque Diário");
}

// Writes one row per document with the balance after it, and returns whether there was at least
// one row.
bool PreencherFichaMovimentacaoTerceiro(const PedidoEstoqueTerceiro& p, db::Dataset& m) {
  exigirPeriodo(p);
  // The word becomes part of table and column names, such as "hestoquecliente" and "cdcliente",
  // which cannot be bound as parameters. Hence only these two are let through, before any SQL is
  // built.
  if (p.tipo != "cliente" && p.tipo != "fornecedor")
    throw core::ValidationError("Tipo de terceiro desconhecido: " + p.tipo);
  estoque::definir(m, {FieldDef::text("cdproduto", 20), FieldDef::text("nmproduto", 100),
                       FieldDef::text("nmunidade", 20), FieldDef::text("nudocumento", 20),
                       FieldDef::text("tpentsai", 10), FieldDef::text("nmreduzido", 10),
                       FieldDef::of("dtemissao", FieldType::Date), FieldDef::of("qtitem", FieldType::Double),
                       FieldDef::of("qtsaldo", FieldType::Double), FieldDef::of("qtanterior", FieldType::Double)});
  auto progresso = persistence::session().interaction().startProgress("Ficha de Movimentação", 1);
  progresso->setMax(0, 4);
  progresso->step(0, "Criar Tabela temporária");
  const std::string parte = "cd" + p.tipo;
  std::string partes;
  try {
    // The party condition is written once, for alias h of the history table, and reused for the
    // documents by changing the alias.
    persistence::TMontarSQL::lista(p.parte, "h", parte, partes, 0);
  } catch (const std::invalid_argument& e) {
    throw core::ValidationError(persistence::MensagemErro(e));
  }
  // The card filters by product and party. The copy passes `listas` an empty group, both for the
  // products and for the documents.
  PedidoEstoqueTerceiro semGrupo = p;
  semGrupo.grupo.clear();
  // The opening is what every listed party held: each one's latest balance
  // before the start, added up (one party's row alone would leave out the
  // others, whose documents still move the balance).
  std::string sql = "select p.cdproduto, p.nmproduto, u.nmunidade, "
                    "(select sum(h.qtestoque) from hestoque" + p.tipo +
                    " h where h.cdempresa=p.cdempresa and h.cdproduto=p.cdproduto" + partes +
                    " and h.dthistorico=(select max(x.dthistorico) from hestoque" + p.tipo +
                    " x where x.cdempresa=h.cdempresa and x." + parte + "=h." + parte +
                    " and x.cdproduto=h.cdproduto and x.dthistorico<:i)) as qtanterior "
                    "from produto p left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade "
                    "left join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto "
                    "where p.cdempresa=:e";
  listas(semGrupo, "p", sql);
  sql += " order by p.nunivel, p.cdproduto";
  progresso->step(0, "Abrir Tabela de Produtos");
  db::Query produtos(persistence::session().confire());
  abrir(produtos, sql, p);
  // Builds the conditions of a document query: the products on the item's alias i, the parties on
  // the document's own. For customers "h.cdcliente" becomes "e.cdcliente" for entries and
  // "s.cdcliente" for invoices.
  auto filtro = [&](const char* documento) {
    std::string t;
    listas(semGrupo, "i", t);
    std::string l = core::replaceAll(partes, "h." + parte, std::string(documento) + "." + parte);
    return t + l;
  };
  progresso->step(0, "Abrir Tabela de Compra");
  db::Query entradas(persistence::session().confire());
  // Here the CFOP must be marked for third-party stock, a different flag from that of the daily
  // stock. The rows come by date across products, and `porProduto` separates them.
  abrir(entradas,
        "select i.cdproduto, e.nuentrada as nudocumento, e.dtsaida as dia, t.nmreduzido, i.qtitem from entrada e "
        "join itentrada i on i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada "
        "join cfop c on c.cdcfop=i.cdcfop "
        "left join tpentrada t on t.cdempresa=e.cdempresa and t.cdtpentrada=e.cdtpentrada "
        "where e.cdempresa=:e and c.boestoqueterceiro='S' and e.dtsaida between :i and :f" +
            filtro("e") + " order by e.dtsaida, e.nuentrada, i.cditentrada",
        p);
  progresso->step(0, "Abrir Tabela de Nota Fiscal");
  db::Query saidas(persistence::session().confire());
  abrir(saidas,
        "select i.cdproduto, s.nusaida as nudocumento, s.dtemissao as dia, s.tpentsai, t.nmreduzido, i.qtitem "
        "from saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida "
        "join cfop c on c.cdcfop=i.cdcfop "
        "left join tpsaida t on t.cdempresa=s.cdempresa and t.cdtpsaida=s.cdtpsaida "
        "where s.cdempresa=:e and c.boestoqueterceiro='S' and s.dtemissao between :i and :f" +
            filtro("s") + " order by s.dtemissao, s.tpentsai, s.nusaida, i.cditsaida",
        p);
  auto documento = [](db::Query& q) {
    Documento d;
    d.dia = q.field("dia").asDate();
    d.qtitem = q.field("qtitem").asDouble();
    d.nudocumento = q.field("nudocumento").asString();
    // Cuts the name to three characters: "Venda" becomes "Ven". A shorter one such as "NF" is
    // padded to "NF ", so the next line trims it again.
    d.nmreduzido = ajustar(core::trimBlanks(q.field("nmreduzido").asString()), 3, false);
    d.nmreduzido = core::trimBlanks(d.nmreduzido);
    // One reader serves both queries. The entries query has no `tpentsai` column, and its rows
    // count as "E".
    d.tpentsai = q.fieldIndex("tpentsai") >= 0 ? core::trimBlanks(q.field("tpentsai").asString()) : "E";
    d.entra = d.tpentsai == "E";
    return d;
  };
  const auto deEntrada = porProduto(entradas, documento);
  const auto deSaida = porProduto(saidas, documento);
  progresso->setMax(0, produtos.recordCount());
  bool linhas = false;
  for (produtos.first(); !produtos.eof(); produtos.next()) {
    const std::int32_t cd = produtos.field("cdproduto").asInteger();
    progresso->step(0, "Produto: " + std::to_string(cd));
    const std::vector<Documento>& e = de(deEntrada, cd);
    const std::vector<Documento>& s = de(deSaida, cd);
    const double anterior = produtos.field("qtanterior").asDouble();
    if (e.empty() && s.empty() && anterior <= 0) continue;
    // The running balance starts at the opening, while `anterior` stays as it is for the rows.
    double saldo = anterior;
    std::set<core::Date> dias;
    for (const auto* l : {&e, &s})
      for (const Documento& d : *l) dias.insert(d.dia);
    std::size_t ie = 0, is = 0;
    for (const core::Date& dia : dias) {
      auto tomar = [&](const std::vector<Documento>& l, std::size_t& i) {
        for (; i < l.size() && !(dia < l[i].dia); ++i) {
          const Documento& d = l[i];
          // The balance is updated before the row is written. From an opening of 10, an entry of 5
          // and an exit of 3 give rows with 15 and 12, both showing 10 as the opening.
          saldo += d.entra ? d.qtitem : -d.qtitem;
          m.appendValues({std::to_string(cd), produtos.field("nmproduto").value(), produtos.field("nmunidade").value(),
                          d.nudocumento, d.tpentsai, d.nmreduzido, d.dia, d.qtitem, saldo, anterior});
          linhas = true;
        }
      };
      // On the same day entries go before invoices, which fixes the order of the rows and the
      // balances between them.
      tomar(e, ie);
      tomar(s, is);
    }
  }
  m.first();
  return linhas;
}

// Without a single document row the user gets a message and the result is false; the template is
// then not loaded.
bool ImprimirProdutoFichaMovimentacaoTerceiro(const PedidoEstoqueTerceiro& p) {
  db::Dataset m;
  if (!PreencherFichaMovimentacaoTerceiro(p, m)) {
    persistence::session().interaction().inform("Não existem Registros para este Relatório.");
    return false;
  }
  return mostrar("ficha_movimentacao_terceiro.rpt", m, "Ficha de Movimentação");
}

}  // namespace orvane::reports
