/*
 * Answers questions about one customer of the session's company: credit in use, delays, sales
 * history, largest debt, document and address checks, e-mail lists, and the export of fiscal XML
 * files. Most methods build a query from the company and customer codes that ec() supplies, and
 * treat customer code 0 as no customer, returning an empty result without a query. Figures that
 * belong together, such as the code, number, date and value of a sale, come from one helper that
 * each accessor runs again, so nothing is kept between calls. Checks refuse by throwing a
 * ValidationError through recusar(). The one state shared by the process is the XML store, which
 * has to be installed before ExportarNFE is called.
 */
#include "masterdata/customers/model/cliente.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "session/classe/sessao.h"
#include "session/rotina/strings.h"
#include "session/rotina/validadocumento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

constexpr const char* CR = "\r";

// Holds the installed reader of invoice XML. It stays an empty function until setXmlSaidaStore
// runs, which ExportarNFE tests before using it.
XmlSaidaStore& xmlStore() {
  static XmlSaidaStore store;
  return store;
}

// The company is read from the session at each call, so a query follows the company active at that
// moment.
std::int64_t E() { return session().cdempresa(); }
// Today by the server's clock, not the workstation's, so that delays come out the same on every
// machine.
core::Date hoje() { return core::Date(session().serverTimestamp()); }

// 0 Sunday ... 6 Saturday (30/12/1899, day 0, was a Saturday).
int diaDaSemana(core::Date d) { return static_cast<int>(((d.dateTime().dayNumber() + 6) % 7 + 7) % 7); }

// Whole days from b to a: positive when a is later. With a on the 15th and b on the 10th the
// result is 5.
std::int64_t dias(core::Date a, core::Date b) { return a.dateTime().dayNumber() - b.dateTime().dayNumber(); }

core::Date data(const std::string& sql, const db::Params& p) { return core::Date(TGetSQL::getTimeStamp(sql, p)); }

// The two parameters shared by the customer queries. A query with more parameters copies this set
// and adds its own to it.
db::Params ec(std::int64_t cdcliente) { return {{"cdempresa", E()}, {"cdcliente", cdcliente}}; }

// Status values 1 and 4 are what this code counts as an open title. The leading space matters,
// because the text is appended directly to a finished WHERE clause.
const char* kAbertas = " and cdstduplicata in (1,4)";

// Raises the refusal with the field it concerns, if there is one. Being noreturn, it lets callers
// go on without a return or else after it.
[[noreturn]] void recusar(const std::string& texto, const std::string& campo = {}) {
  throw core::ValidationError(texto, campo);
}

}  // namespace

void setXmlSaidaStore(XmlSaidaStore store) { xmlStore() = std::move(store); }

// A column name cannot be bound as a parameter, so it is checked as an identifier before it joins
// the SQL text. Trailing blanks are cut so that flags can be compared directly with "S".
std::string opcaoEmpresa(const std::string& coluna) {
  core::checkSqlIdentifier(coluna);
  return core::trimRight(
      TGetSQL::getStr("select " + coluna + " from empresa where cdempresa=:cdempresa", {{"cdempresa", E()}}));
}

// Takes the option from the company record the session already holds, which saves a query. Without
// a session, or when that record has no such column, it falls back to reading the database.
std::string opcaoSessao(const std::string& coluna) {
  if (const app::TSessao* s = app::TSessao::instance())
    if (const persistence::Column* c = s->empresa.meta().find(coluna))
      return core::trimRight(core::displayText(c->get(s->empresa)));
  return opcaoEmpresa(coluna);
}

// ================================================================ credit and overdue

core::Currency TModelCliente::VlLimiteCredito(std::int64_t c) {
  if (c == 0) return {};
  return TGetSQL::getCurr("select vllimite from cliente where cdempresa=:cdempresa and cdcliente=:cdcliente", ec(c));
}

// Sums the balance of the open titles, whether due or not, since a title uses up credit from the
// day it exists.
core::Currency TModelCliente::VlCreditoUtilizado(std::int64_t c) {
  if (c == 0) return {};
  return TGetSQL::getCurr(
      std::string("select sum(vlsaldo) from duplicata where cdempresa=:cdempresa and cdcliente=:cdcliente") + kAbertas,
      ec(c));
}

// Lets an invoice be weighed against the limit without counting its own titles twice. The explicit
// null test is needed because in SQL null<>5 is not true, so titles without an invoice would drop
// out of the sum.
core::Currency TModelCliente::VlCreditoUtilizadoSemANota(std::int64_t c, std::int64_t cdsaida) {
  if (c == 0) return {};
  db::Params p = ec(c);
  p.add("cdsaida", cdsaida);
  // The credit in use less the titles of that invoice: every open title
  // counts, those of no invoice too, or a customer's manual and partly paid
  // titles would not weigh against the limit.
  return TGetSQL::getCurr(
      "select sum(vlsaldo) from duplicata where cdempresa=:cdempresa and cdcliente=:cdcliente "
      "and cdstduplicata in (1,4) and (cdsaida is null or cdsaida<>:cdsaida)",
      p);
}

// Balance of the open titles past due. On Mondays the cut-off moves back two days, to Saturday: a
// title due on Saturday or Sunday is not yet counted, while one due on Friday is. On other days
// anything due before today counts.
core::Currency TModelCliente::VlAtrasado(std::int64_t c) {
  if (c == 0) return {};
  core::Date ref = hoje();
  // Weekday 1 is Monday, as diaDaSemana counts from Sunday as 0.
  core::Date d2 = diaDaSemana(ref) == 1 ? core::Date(ref.dateTime().addDays(-2)) : ref;
  db::Params p = ec(c);
  p.add("d2", d2);
  return TGetSQL::getCurr(std::string("select sum(vlsaldo) from duplicata where cdempresa=:cdempresa "
                                      "and cdcliente=:cdcliente and dtprorrogacao<:d2") + kAbertas,
                          p);
}

// Counts overdue open titles that still have a balance. Its Monday cut-off goes back three days,
// to Friday, and the comparison is strict, so on a Monday a title due on Friday is not counted but
// one due on Thursday is.
std::int64_t TModelCliente::NuTituloAtrasado(const TCliente& cliente) {
  if (cliente.cdcliente == 0) return 0;
  core::Date ref = hoje();
  core::Date d3 = diaDaSemana(ref) == 1 ? core::Date(ref.dateTime().addDays(-3)) : ref;
  db::Params p = ec(cliente.cdcliente);
  p.add("d3", d3);
  return TGetSQL::getInt(std::string("select count(*) from duplicata where cdempresa=:cdempresa "
                                     "and cdcliente=:cdcliente and vlsaldo>0 and dtprorrogacao<:d3") + kAbertas,
                         p);
}

// Due date of the oldest open title past due, or an empty date when there is none. It compares
// with today itself, without the Monday allowance of VlAtrasado and NuTituloAtrasado.
core::Date TModelCliente::dtmaioratraso(const TCliente& cliente) {
  if (cliente.cdcliente == 0) return {};
  db::Params p = ec(cliente.cdcliente);
  p.add("hoje", hoje());
  return data(std::string("select min(dtprorrogacao) from duplicata where cdempresa=:cdempresa "
                          "and cdcliente=:cdcliente and dtprorrogacao<:hoje") + kAbertas,
              p);
}

// Days from the oldest overdue due date to today. The empty date has to be caught first, or the
// subtraction would give a meaningless number of days. A title due on Sunday already gives 1 on
// Monday.
std::int64_t TModelCliente::NuDiasMaiorAtraso(const TCliente& cliente) {
  core::Date d = dtmaioratraso(cliente);
  return d.isEmpty() ? 0 : dias(hoje(), d);
}

// Value of what is still to be delivered on the customer's orders in status 1 or 3, summed item by
// item at the unit price of the order.
core::Currency TModelCliente::VlPedidoAberto(const TCliente& cliente) {
  if (cliente.cdcliente == 0) return {};
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr,
                   "select itpedido.qtitem,itpedido.qtatendida,itpedido.vlunitario from pedido inner join itpedido "
                   "on itpedido.cdpedido=pedido.cdpedido and pedido.cdempresa=itpedido.cdempresa "
                   "where pedido.cdstpedido in (1,3) and pedido.cdcliente=:cdcliente and pedido.cdempresa=:cdempresa");
  st.setAll(ec(cliente.cdcliente));
  st.execute();
  core::Currency total;
  while (st.fetch()) {
    // With 10 ordered, 4 delivered and a unit price of 2.50, 6 remain and the item adds 15.00.
    double resta = st.asDouble(0) - st.asDouble(1);
    // An item delivered in full or in excess is left out; a negative remainder would otherwise
    // reduce the value of the other items.
    if (resta <= 0) continue;
    core::Value v = st.value(2);
    core::Currency unit;
    // The price may arrive as Currency or as double, depending on the column's type. A null price
    // matches neither and leaves the unit at zero.
    if (auto* x = std::get_if<core::Currency>(&v)) unit = *x;
    else if (auto* x = std::get_if<double>(&v)) unit = core::Currency::fromDouble(*x);
    total = total + core::Currency::fromDouble(resta * unit.toDouble());
  }
  tr.commit();
  return total;
}

// Has no status filter: interest left unpaid counts on settled titles as well as on open ones.
core::Currency TModelCliente::VlJuroNRecebido(const TCliente& cliente) {
  if (cliente.cdcliente == 0) return {};
  return TGetSQL::getCurr(
      "select sum(vljurosnrecebido) from duplicata where cdempresa=:cdempresa and cdcliente=:cdcliente",
      ec(cliente.cdcliente));
}

// ================================================================ delays in a period

namespace {
// Runs avg or max over the days of delay of titles settled late (status 2) and issued in the
// period, both ends included. Titles paid on time are filtered out, so they do not pull the
// average down: delays of 4 and 8 days average 6 however many others were punctual. The function
// name goes into the SQL as it is, so callers must pass a fixed text, never user input.
double agregadoAtraso(const char* funcao, std::int64_t cdcliente, core::Date inicio, core::Date fim) {
  if (cdcliente == 0) return 0;
  db::Params p = ec(cdcliente);
  p.add("inicio", inicio).add("fim", fim);
  core::Value v = session().confire().scalar(
      std::string("select ") + funcao + "(cast(dtbaixa-dtprorrogacao as double precision)) from duplicata "
      "where cdempresa=:cdempresa and cdcliente=:cdcliente and cdstduplicata=2 and dtbaixa>dtprorrogacao "
      "and dtemissao between :inicio and :fim",
      p);
  // The cast in the query makes the result a double. With no late title the aggregate is null,
  // which holds no double and gives 0.
  if (auto* x = std::get_if<double>(&v)) return *x;
  return 0;
}
}  // namespace

// Takes the customer code as text, where blank means no customer. The average is rounded to the
// nearest whole day with halves away from zero, so 2.5 becomes 3.
std::int64_t TModelCliente::NumeroDiasAtraso(core::Date inicio, core::Date fim, const std::string& cdcliente) {
  std::string c = core::trimBlanks(cdcliente);
  if (c.empty()) return 0;
  return std::llround(agregadoAtraso("avg", core::parseInt64(c), inicio, fim));
}

// The same average as NumeroDiasAtraso, but left unrounded.
double TModelCliente::DiasMedioAtraso(const TCliente& cliente, core::Date inicio, core::Date fim) {
  return agregadoAtraso("avg", cliente.cdcliente, inicio, fim);
}

double TModelCliente::DiasMaiorAtraso(const TCliente& cliente, core::Date inicio, core::Date fim) {
  return agregadoAtraso("max", cliente.cdcliente, inicio, fim);
}

// ================================================================ delays on the settlements

namespace {

// Results of one pass over the late titles: rounded average delay, largest delay, and the due date
// of the title that had the largest delay.
struct AtrasoBaixas {
  std::int64_t media = 0;
  std::int64_t maior = 0;
  core::Date dataMaior;
};

// One row per title with its latest settlement that was not fully returned.
AtrasoBaixas atrasoBaixas(std::int64_t cdcliente, bool ultimos12) {
  AtrasoBaixas r;
  if (cdcliente == 0) return r;
  // Both queries differ only in the issue date limit, so a change to one has to be made to the
  // other. The condition on vlbaixa also discards titles without any settlement, despite the left
  // join, because a comparison with null is not true.
  std::string sql =
      ultimos12 ? "select max(b.dtbaixa) dtbaixa,d.dtprorrogacao,d.nuduplicata from duplicata d "
                  "left join baixa b on b.cdduplicata=d.cdduplicata where d.cdstduplicata=2 "
                  "and d.dtbaixa>d.dtprorrogacao and b.vlbaixa<>b.vldevolucao and d.cdcliente=:cdcliente "
                  "and d.cdempresa=:cdempresa and d.dtemissao>=:desde group by d.nuduplicata,d.dtprorrogacao"
                : "select max(baixa.dtbaixa) dtbaixa,duplicata.dtprorrogacao,duplicata.nuduplicata from duplicata "
                  "left join baixa on baixa.cdduplicata=duplicata.cdduplicata where duplicata.cdstduplicata=2 "
                  "and duplicata.dtbaixa>duplicata.dtprorrogacao and baixa.vlbaixa<>baixa.vldevolucao "
                  "and duplicata.cdcliente=:cdcliente and duplicata.cdempresa=:cdempresa "
                  "group by duplicata.nuduplicata,duplicata.dtprorrogacao";
  db::Params p = ec(cdcliente);
  // The twelve months are 365 days back from today and apply to the issue date, not to the
  // settlement. The parameter is added only for the query that names it.
  if (ultimos12) p.add("desde", core::Date(hoje().dateTime().addDays(-365)));
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  std::int64_t soma = 0, n = 0, maior = 0;
  while (st.fetch()) {
    core::Value b = st.value(0), v = st.value(1);
    auto* baixa = std::get_if<core::Date>(&b);
    auto* vencimento = std::get_if<core::Date>(&v);
    // A row lacking either date cannot give a delay, so it enters neither the sum nor the count.
    if (!baixa || !vencimento) continue;
    std::int64_t atraso = dias(*baixa, *vencimento);
    soma += atraso;
    ++n;
    // Strictly greater, starting at 0: on a tie the first row read keeps its date, and without a
    // positive delay dataMaior stays empty.
    if (atraso > maior) {
      maior = atraso;
      r.dataMaior = *vencimento;
    }
  }
  tr.commit();
  // The division is guarded for a customer without late titles. Delays of 3 and 4 days sum to 7
  // over 2 titles, and 3.5 rounds to 4.
  r.media = n == 0 ? 0 : std::llround(static_cast<double>(soma) / static_cast<double>(n));
  r.maior = maior;
  return r;
}

}  // namespace

// This and the five accessors below each run the whole query to return one field; a caller that
// needs several of them pays for it each time.
std::int64_t TModelCliente::NuDiasAtrasoMedio(const TCliente& c) { return atrasoBaixas(c.cdcliente, false).media; }
std::int64_t TModelCliente::NuDiasAtrasoMedio12(const TCliente& c) { return atrasoBaixas(c.cdcliente, true).media; }
std::int64_t TModelCliente::NuDiasMaiorAtrasoMedio(const TCliente& c) { return atrasoBaixas(c.cdcliente, false).maior; }
std::int64_t TModelCliente::NuDiasMaiorAtrasoMedio12(const TCliente& c) {
  return atrasoBaixas(c.cdcliente, true).maior;
}
core::Date TModelCliente::DtMaiorAtrasoMedio(const TCliente& c) { return atrasoBaixas(c.cdcliente, false).dataMaior; }
core::Date TModelCliente::DtMaiorAtrasoMedio12(const TCliente& c) { return atrasoBaixas(c.cdcliente, true).dataMaior; }

// ================================================================ sales history

namespace {

// One row of saida. The default values, code 0 and an empty date, stand for no sale found.
struct Venda {
  std::int64_t cdsaida = 0;
  std::string nusaida;
  core::Date dtemissao;
  core::Currency vltotal;
};

// Reads the first row of a query that must select cdsaida, nusaida, dtemissao and vltotal in
// exactly this order, because the columns are taken by position. Without a row the result keeps
// its defaults.
Venda venda(const std::string& sql, const db::Params& p) {
  Venda v;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  if (st.fetch()) {
    v.cdsaida = st.asInt64(0);
    v.nusaida = core::trimRight(st.isNull(1) ? std::string() : st.asString(1));
    core::Value d = st.value(2), t = st.value(3);
    if (auto* x = std::get_if<core::Date>(&d)) v.dtemissao = *x;
    if (auto* x = std::get_if<core::Currency>(&t)) v.vltotal = *x;
    else if (auto* x = std::get_if<double>(&t)) v.vltotal = core::Currency::fromDouble(*x);
  }
  // At most one row was fetched, so the cursor may still be open and is closed before the
  // transaction ends.
  st.closeCursor();
  tr.commit();
  return v;
}

// Starts at "from" so that it can follow any select list, and serves both the outer query and the
// subquery. The named parameters then occur twice in the text, but ec() supplies each of them
// once.
const char* kVendas = "from saida where cdempresa=:cdempresa and cdcliente=:cdcliente";

// First sale by issue date. When several invoices share that date, the lowest cdsaida is taken, so
// all four accessors describe the same invoice.
Venda primeira(const TCliente& c) {
  if (c.cdcliente == 0) return {};
  return venda(std::string("select first 1 cdsaida,nusaida,dtemissao,vltotal ") + kVendas +
                   " and dtemissao=(select min(dtemissao) " + kVendas + ") order by cdsaida",
               ec(c.cdcliente));
}

// Mirror of primeira(): the latest issue date and, within it, the highest cdsaida.
Venda ultima(const TCliente& c) {
  if (c.cdcliente == 0) return {};
  return venda(std::string("select first 1 cdsaida,nusaida,dtemissao,vltotal ") + kVendas +
                   " and dtemissao=(select max(dtemissao) " + kVendas + ") order by cdsaida desc",
               ec(c.cdcliente));
}

// Works in two steps: finds the highest total, then an invoice with exactly that total.
Venda maior(const TCliente& c) {
  if (c.cdcliente == 0) return {};
  core::Currency vl = TGetSQL::getCurr(std::string("select max(vltotal) ") + kVendas, ec(c.cdcliente));
  // A customer without invoices, or whose totals are all zero or less, has no largest invoice.
  if (vl.raw() <= 0) return {};
  db::Params p = ec(c.cdcliente);
  p.add("vltotal", vl);
  return venda(std::string("select first 1 cdsaida,nusaida,dtemissao,vltotal ") + kVendas + " and vltotal=:vltotal",
               p);
}

}  // namespace

core::Date TModelCliente::DTPrimeiraVenda(const TCliente& c) { return primeira(c).dtemissao; }
std::int64_t TModelCliente::CdSaidaPrimeiraVenda(const TCliente& c) { return primeira(c).cdsaida; }
std::string TModelCliente::NuSaidaPrimeiraVenda(const TCliente& c) { return primeira(c).nusaida; }
core::Currency TModelCliente::VLPrimeiraVenda(const TCliente& c) { return primeira(c).vltotal; }
core::Date TModelCliente::DTUltimaVenda(const TCliente& c) { return ultima(c).dtemissao; }
std::int64_t TModelCliente::CdSaidaUltimaVenda(const TCliente& c) { return ultima(c).cdsaida; }
std::string TModelCliente::NuSaidaUltimaVenda(const TCliente& c) { return ultima(c).nusaida; }
core::Currency TModelCliente::VLUltimaVenda(const TCliente& c) { return ultima(c).vltotal; }
// Needs only the maximum, so it asks for it directly instead of going through maior() and its
// second query.
core::Currency TModelCliente::VLMaiorFatura(const TCliente& c) {
  if (c.cdcliente == 0) return {};
  return TGetSQL::getCurr(std::string("select max(vltotal) ") + kVendas, ec(c.cdcliente));
}
std::int64_t TModelCliente::CdSaidaMaiorFatura(const TCliente& c) { return maior(c).cdsaida; }
std::string TModelCliente::NuSaidaMaiorFatura(const TCliente& c) { return maior(c).nusaida; }
core::Date TModelCliente::DTMaiorFatura(const TCliente& c) { return maior(c).dtemissao; }

// ================================================================ largest accumulated debt

namespace {

// The peak of the accumulated debt and the issue date on which it was reached.
struct Acumulo {
  core::Currency valor;
  core::Date data;
};

// Finds the highest sum of titles running at the same time, by walking through them in order of
// issue. Example: 100 issued on the 1st and due on the 10th, 200 issued on the 5th and due on the
// 20th, 50 issued on the 15th. The sum goes 100, 300, then 250, because the first title has
// expired by the 15th; the result is 300 on the 5th. Status is not read, so a title counts until
// its due date even if paid earlier.
Acumulo maiorAcumulo(std::int64_t cdcliente) {
  struct Titulo {
    core::Date emissao, vencimento;
    core::Currency valor;
  };
  Acumulo r;
  if (cdcliente == 0) return r;
  std::vector<Titulo> titulos;
  {
    // The inner block ends the statement and the transaction before the calculation, which works
    // on the rows in memory.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select dtemissao,dtprorrogacao,vlduplicata from duplicata where cdempresa=:cdempresa "
                     "and cdcliente=:cdcliente order by dtemissao,cdduplicata");
    st.setAll(ec(cdcliente));
    st.execute();
    while (st.fetch()) {
      Titulo t;
      core::Value e = st.value(0), v = st.value(1), vl = st.value(2);
      if (auto* x = std::get_if<core::Date>(&e)) t.emissao = *x;
      if (auto* x = std::get_if<core::Date>(&v)) t.vencimento = *x;
      if (auto* x = std::get_if<core::Currency>(&vl)) t.valor = *x;
      titulos.push_back(t);
    }
    tr.commit();
  }
  if (titulos.empty()) return r;
  std::vector<Titulo> abertos{titulos[0]};
  // The first title is the starting point of both the running sum and the best one, which is why
  // the loop begins at index 1.
  core::Currency soma = titulos[0].valor, melhor = titulos[0].valor;
  core::Date ultimaEmissao = titulos[0].emissao, melhorData = titulos[0].emissao;
  for (std::size_t i = 1; i < titulos.size(); ++i) {
    ultimaEmissao = titulos[i].emissao;
    soma = soma + titulos[i].valor;
    abertos.push_back(titulos[i]);
    // Drops the titles that expired before the current issue date. erase() returns the next
    // element, so the iterator advances only when nothing was removed.
    for (auto it = abertos.begin(); it != abertos.end();) {
      // The current title never leaves in its own step, because its issue date is not before
      // ultimaEmissao. One due on the very day of a new issue still counts.
      if (it->emissao < ultimaEmissao && it->vencimento < ultimaEmissao) {
        soma = soma - it->valor;
        it = abertos.erase(it);
      } else {
        ++it;
      }
    }
    // Compared only after the expired titles have left, so the sum holds just those running on
    // that date. On a tie the earlier date stays.
    if (soma > melhor) {
      melhor = soma;
      melhorData = ultimaEmissao;
    }
  }
  if (soma.raw() > 0) r = {melhor, melhorData};
  return r;
}

}  // namespace

core::Currency TModelCliente::vlMaiorAcumulo(const TCliente& c) { return maiorAcumulo(c.cdcliente).valor; }
core::Date TModelCliente::dtMaiorAcumulo(const TCliente& c) { return maiorAcumulo(c.cdcliente).data; }

// ================================================================ checks

namespace {

// No letter or digit at all: the empty masks count as no document.
bool semDocumento(const std::string& s) {
  for (char c : s)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
  return true;
}

// Checks the document that matches the person type: CNPJ for "J", CPF for "F"; other types pass
// unchecked. A document with no letter or digit is accepted as not informed, and the all-zero one
// is accepted only for a customer abroad. The validators return the error text, empty when the
// document is valid.
void checarDocumentos(const std::string& tppessoa, const std::string& nucnpj, const std::string& nucpf,
                      bool exterior, const std::string& nmcliente, const std::string& campoCnpj,
                      const std::string& campoCpf) {
  if (tppessoa == "J") {
    if (semDocumento(nucnpj)) return;
    if (CNPJZerado(nucnpj) && exterior) return;
    std::string erro = ValidarCNPJ(nucnpj);
    if (!erro.empty()) recusar("CNPJ inválido do Cliente " + nmcliente + CR + erro, campoCnpj);
  } else if (tppessoa == "F") {
    if (semDocumento(nucpf)) return;
    if (nucpf == "000.000.000-00" && exterior) return;
    std::string erro = ValidarCPF(nucpf);
    if (!erro.empty()) recusar("CPF inválido do Cliente " + nmcliente + CR + erro, campoCpf);
  }
}

// Gives an empty text for a null field and also for one the dataset does not have, so the checks
// work with datasets that carry only some of the customer columns.
std::string texto(db::Dataset& ds, const char* campo) {
  if (!ds.hasField(campo) || ds.field(campo).isNull()) return {};
  return ds.field(campo).asString();
}

// Counterpart of texto() for codes, with 0 for a missing or null field.
std::int64_t inteiro(db::Dataset& ds, const char* campo) {
  if (!ds.hasField(campo) || ds.field(campo).isNull()) return 0;
  return ds.field(campo).asInt64();
}

}  // namespace

// Any country other than 1058 counts as abroad. A missing or null cdpais reads as empty text and
// therefore also counts as abroad, which lets the all-zero documents through.
void TModelCliente::CheckCNPJCPF(db::Dataset& ds) {
  checarDocumentos(texto(ds, "tppessoa"), texto(ds, "nucnpj"), texto(ds, "nucpf"), texto(ds, "cdpais") != "1058",
                   texto(ds, "nmcliente"), "nucnpj", "nucpf");
}

// The same check on a loaded customer. The caller names the field to be reported, and it serves
// for either document.
void TModelCliente::CheckCNPJCPF(const TCliente& c, const std::string& sender) {
  checarDocumentos(c.tppessoa, c.nucnpj, c.nucpf, c.cdpais != 1058, c.nmcliente, sender, sender);
}

// Refuses an address that another customer of the company already has, but only if the company
// option is "S". All eight parts must be equal. Nulls are turned into empty text or 0 on both
// sides, in the SQL by coalesce and here by texto() and inteiro(), since null never equals
// anything in SQL.
void TModelCliente::EnderecoRepetido(db::Dataset& ds) {
  if (opcaoEmpresa("boclienteenderecorepetido") != "S") return;
  std::string sql =
      "select first 1 cdcliente,nmcliente from cliente where cdempresa=:cdempresa "
      "and coalesce(dsendereco,'')=:dsendereco and coalesce(dsnumero,'')=:dsnumero "
      "and coalesce(dscomplemento,'')=:dscomplemento and coalesce(nmbairro,'')=:nmbairro "
      "and coalesce(nucep,'')=:nucep and coalesce(cdmunicipio,0)=:cdmunicipio and coalesce(cduf,0)=:cduf "
      "and coalesce(cdpais,0)=:cdpais";
  db::Params p{{"cdempresa", E()},
               {"dsendereco", texto(ds, "dsendereco")},
               {"dsnumero", texto(ds, "dsnumero")},
               {"dscomplemento", texto(ds, "dscomplemento")},
               {"nmbairro", texto(ds, "nmbairro")},
               {"nucep", texto(ds, "nucep")},
               {"cdmunicipio", inteiro(ds, "cdmunicipio")},
               {"cduf", inteiro(ds, "cduf")},
               {"cdpais", inteiro(ds, "cdpais")}};
  std::int64_t proprio = inteiro(ds, "cdcliente");
  // A record being edited must not collide with itself. A new one has no code yet, so there is
  // nothing to exclude.
  if (proprio != 0) {
    sql += " and cdcliente<>:cdcliente";
    p.add("cdcliente", proprio);
  }
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  if (st.fetch()) {
    std::string texto = "Endereço repetido no cliente" + std::string(CR) + core::formatInt(st.asInt64(0)) + " - " +
                        (st.isNull(1) ? std::string() : st.asString(1));
    // The cursor and the transaction are finished first, because recusar() throws and the lines
    // after this block would not run.
    st.closeCursor();
    tr.commit();
    recusar(texto);
  }
  st.closeCursor();
  tr.commit();
}

// The order of the tests decides. State code 99 gives 3 whatever the person type, and a person of
// type "F" gives 2 even with a registration filled in. For the rest, a registration such as
// "12345" gives 1, while an empty one or the text "Isento" gives 2.
std::int32_t TModelCliente::get_cdindiedest(std::int32_t cduf, const std::string& tppessoa,
                                             const std::string& nuinscest) {
  if (cduf == 99) return 3;
  if (tppessoa == "F") return 2;
  if (!nuinscest.empty() && nuinscest != "Isento") return 1;
  return 2;
}

// Only type "J" needs the indicator; 0 means it was not filled in.
void TModelCliente::Verificarcdindiedest(const TCliente& c) {
  if (c.tppessoa == "J" && c.cdindiedest == 0)
    recusar("No cliente " + core::formatInt(c.cdcliente) + " - " + c.nmcliente + CR +
            "o indicador de Inscrição estadual não está preenchido.");
}

// The status must allow both receivables and information, "S" in both flags; one alone is not
// enough. aexibe is the name of the target shown in the message.
void TModelCliente::ConsistirStatus(const std::string& aexibe, const TCliente& acliente) {
  TStCliente st;
  st.Select(acliente.cdstcliente);
  if (!(st.bogerarentrada == "S" && st.bogerarinfo == "S"))
    recusar("Cliente está no status " + st.nmstcliente + CR + "que não permite ser inserido na " + aexibe + ".");
}

// Tells whether the customer has any row in the table "cliente" + tabela. The composed name is
// checked as an identifier because it becomes part of the SQL text.
bool TModelCliente::setrestricao(const TCliente& c, const std::string& tabela) {
  std::string t = "cliente" + tabela;
  core::checkSqlIdentifier(t);
  return TGetSQL::getInt("select count(*) from " + t + " where cdempresa=:cdempresa and cdcliente=:cdcliente",
                         ec(c.cdcliente)) > 0;
}

// ================================================================ texts of fiscal files

std::string TModelCliente::CodigoParticipante(const TCliente& c) {
  std::string d = c.tppessoa == "F" ? digitos(c.nucpf) : app::TCheckDocument::SemMascara(c.nucnpj);
  // Leading zeros are removed, so the digits 00123 become 123. A document made only of zeros finds
  // no other character and becomes empty.
  std::size_t i = d.find_first_not_of('0');
  d = i == std::string::npos ? std::string() : d.substr(i);
  if (!d.empty()) return d;
  // Without a usable document the customer's own code identifies it; a customer without a code
  // gives an empty text.
  return c.cdcliente != 0 ? core::formatInt(c.cdcliente) : std::string();
}

// Removes any mask and applies it again, so documents stored with and without punctuation come out
// alike. ObterCnpjCpf, in contrast, returns the text as stored.
std::string TModelCliente::nuemitente(const TCliente& c) {
  if (c.tppessoa == "J") return app::TCheckDocument::formatarcnpjcpf(app::TCheckDocument::SemMascara(c.nucnpj));
  if (c.tppessoa == "F") return app::TCheckDocument::formatarcnpjcpf(digitos(c.nucpf));
  return {};
}

std::string TModelCliente::ObterCnpjCpf(const TCliente& c) {
  if (c.tppessoa == "J") return c.nucnpj;
  if (c.tppessoa == "F") return c.nucpf;
  return {};
}

// Code 0 is refused without a query. Unlike most lookups here, a missing customer raises an error
// instead of giving an empty text.
std::string TModelCliente::ObterRzSocial(std::int64_t cdcliente) {
  TCliente c;
  if (cdcliente == 0 || !c.Select(cdcliente))
    recusar("Código " + core::formatInt(cdcliente) + " inexistente na tabela Cliente");
  return c.rzsocial;
}

// The length alone decides the column: 11 characters for a CPF, 14 for a CNPJ, anything else finds
// nothing. The document has to come without its mask, since a masked CPF also has 14 characters.
// The search tries both the bare and the formatted text, as either may be stored.
std::string TModelCliente::NomePeloCPNPJCPF(const std::string& documento) {
  std::size_t n = core::utf8Length(documento);
  const char* coluna;
  std::string formatado;
  if (n == 11) coluna = "nucpf", formatado = app::TXStr::formatarCPF(documento);
  else if (n == 14) coluna = "nucnpj", formatado = app::TXStr::formatarCNPJ(documento);
  else return {};
  return core::trimRight(TGetSQL::getStr(std::string("select first 1 nmcliente from cliente where cdempresa=:cdempresa "
                                                     "and (") + coluna + "=:documento or " + coluna + "=:formatado)",
                                         {{"cdempresa", E()}, {"documento", documento}, {"formatado", formatado}}));
}

// Rewrites the documents of all the company's customers in the standard format. The updates are
// collected while reading and run together only after the read transaction has ended.
void TModelCliente::formatar_cnpj_cpf() {
  persistence::TCmdSQLList script;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select cdcliente,nucnpj,nucpf,tppessoa from cliente where cdempresa=:cdempresa");
    st.set("cdempresa", E());
    st.execute();
    while (st.fetch()) {
      std::int64_t codigo = st.asInt64(0);
      std::string tp = st.isNull(3) ? std::string() : core::trimRight(st.asString(3));
      bool cpf = tp == "F";
      std::string coluna = cpf ? "nucpf" : "nucnpj";
      std::string atual = st.isNull(cpf ? 2 : 1) ? std::string() : st.asString(cpf ? 2 : 1);
      // A customer without the document keeps it empty: zeros would read as
      // the placeholder of a customer abroad, refused on its next save.
      if (app::TCheckDocument::SemMascara(atual).empty()) continue;
      // The column and the formatter both follow the person type; anything but "F" is treated as a
      // CNPJ.
      std::string valor = cpf ? FormatarCPF(atual) : FormatarCNPJ(atual);
      std::string e = core::formatInt(E());
      // Each command carries the same update twice, as literal SQL and as a parameterized
      // statement with its values. A change to one form has to be repeated in the other.
      script.Adicionar(persistence::SqlCommand{
          "update cliente set " + coluna + "=" + core::quoteSql(valor) + " where cdempresa=" + e +
              " and cdcliente=" + core::formatInt(codigo),
          "update cliente set " + coluna + "=:valor where cdempresa=:cdempresa and cdcliente=:cdcliente",
          {{"valor", valor}, {"cdempresa", E()}, {"cdcliente", codigo}}});
    }
    tr.commit();
  }
  // The message appears only if there was something to update and the script reported success.
  if (script.Count() > 0 && script.ExecutaScript()) session().interaction().inform("Formatação concluída.");
}

// ================================================================ e-mail lists

void TModelCliente::Listaemail(std::int64_t cdcliente, std::vector<std::string>& lst, const std::string& finalidade) {
  // Appends to lst without clearing it. "nfe" and "boleto" filter by the matching flag; any other
  // purpose takes every address of the customer.
  if (cdcliente == 0) return;
  TitclienteemailList l;
  l.LerMestre("cdcliente", cdcliente);
  for (const auto& e : l.items) {
    if (finalidade == "nfe" && e->bonfe != "S") continue;
    if (finalidade == "boleto" && e->boboleto != "S") continue;
    lst.push_back(e->email);
  }
}

// Splits the invoice addresses into a main one and the remaining copies. The list should arrive
// empty, because an entry already in it would come first and be taken as the main address. When no
// address is found, the e-mail of the customer record is used and the list stays empty.
void TModelCliente::BuscarListaEmail(std::int64_t cdcliente, std::vector<std::string>& lst, std::string& email1) {
  if (cdcliente == 0) return;
  Listaemail(cdcliente, lst, "nfe");
  if (!lst.empty()) {
    email1 = lst.front();
    lst.erase(lst.begin());
    return;
  }
  TCliente c;
  c.Select(cdcliente);
  email1 = c.email;
}

// Adds the flag for sending the PDF to what BuscarListaEmail finds. For code 0 none of the output
// arguments is touched, so callers must initialize them.
void TModelCliente::get_email_cliente(std::int64_t cdcliente, bool& bonenviarpdf, std::string& email1,
                                      std::vector<std::string>& lst) {
  if (cdcliente == 0) return;
  TCliente c;
  c.Select(cdcliente);
  bonenviarpdf = c.bonenviarpdf == "S";
  BuscarListaEmail(cdcliente, lst, email1);
}

std::string TModelCliente::getListaEmailBoleto(std::int64_t cdcliente) {
  if (cdcliente == 0) return {};
  return TitclienteemailList::listaemailboletos(cdcliente);
}

// Prefers the addresses marked for payment slips and falls back to the e-mail of the customer
// record.
std::string TModelCliente::GetListaEmail(std::int64_t cdcliente) {
  if (cdcliente == 0) return {};
  std::string l = getListaEmailBoleto(cdcliente);
  if (!l.empty()) return l;
  TCliente c;
  c.Select(cdcliente);
  return c.email;
}

// Takes the customer by non-const reference because it reloads the e-mail items inside it before
// building the list.
std::string TModelCliente::ObterListaEmailNFE(TCliente& c) {
  c.itclienteemail.LerMestre("cdcliente", c.cdcliente);
  std::string l = c.itclienteemail.ListaEmailNFE();
  return l.empty() ? c.email : l;
}

// ================================================================ XML export

namespace {

// Slashes would be read as folder separators in a file name, so a date shown as 05/03/2024 becomes
// 05-03-2024.
std::string dataArquivo(core::Date d) { return core::replaceAll(core::displayDate(d), "/", "-"); }

// A file name made of stored texts (an access key, a document number): a
// separator or a character no file system takes becomes "_", so the file
// always lands in the chosen folder.
std::string nomeArquivo(std::string nome) {
  for (char& c : nome) {
    // Plain char may be signed. Without this conversion the bytes of accented UTF-8 letters would
    // be negative, fall below 0x20 and turn into "_".
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|')
      c = '_';
  }
  return nome;
}

void gravar(const std::filesystem::path& arquivo, const std::string& conteudo) {
  // Binary mode keeps the bytes of the XML unchanged, line ends included. An existing file of the
  // same name is replaced.
  std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
  if (!out) throw std::system_error(errno, std::generic_category(), "Não foi possível gravar " + arquivo.string());
  out << conteudo;
  // Closing before the last test matters: buffered data may reach the disk only now, so a full
  // disk shows up here and not at the write above.
  out.close();
  if (!out) throw std::system_error(errno, std::generic_category(), "Não foi possível gravar " + arquivo.string());
}

}  // namespace

// Writes one XML file per invoice in status "00" or "02" issued in the period, for one customer
// or, without bocliente, for the whole company. Returns true if at least one file was written.
bool TModelCliente::ExportarNFE(const TCliente& cliente, const std::filesystem::path& path, core::Date inicio,
                                core::Date fim, bool bocliente) {
  // Tested before any query, because calling the empty store would fail in the middle of the
  // export.
  if (!xmlStore()) throw std::logic_error("O XML das notas fiscais de saída não está disponível.");
  struct Nota {
    std::string chave, nusaida, status;
    std::int64_t cdsaida;
    core::Date emissao;
  };
  // The invoices are collected first, so the read transaction is over before the store is called
  // and files are written.
  std::vector<Nota> notas;
  {
    std::string sql =
        "select nuchavenfe,nusaida,cdsaida,nustdocumento,dtemissao from saida where cdempresa=:cdempresa "
        "and nustdocumento in ('02','00') and dtemissao between :inicio and :fim";
    db::Params p{{"cdempresa", E()}, {"inicio", inicio}, {"fim", fim}};
    if (bocliente) {
      sql += " and cdcliente=:cdcliente";
      p.add("cdcliente", cliente.cdcliente);
    }
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, sql);
    st.setAll(p);
    st.execute();
    while (st.fetch()) {
      Nota n;
      n.chave = st.isNull(0) ? std::string() : core::trimRight(st.asString(0));
      n.nusaida = st.isNull(1) ? std::string() : core::trimRight(st.asString(1));
      n.cdsaida = st.asInt64(2);
      n.status = st.isNull(3) ? std::string() : core::trimRight(st.asString(3));
      core::Value d = st.value(4);
      if (auto* x = std::get_if<core::Date>(&d)) n.emissao = *x;
      notas.push_back(n);
    }
    tr.commit();
  }
  bool escreveu = false;
  for (const Nota& n : notas) {
    std::string xml = xmlStore()(2, n.cdsaida);
    // Version 2 is preferred and version 1 is the fallback; an invoice with neither is passed over
    // and does not count as written.
    if (xml.empty()) xml = xmlStore()(1, n.cdsaida);
    if (xml.empty()) continue;
    // The access key names the file when there is one; otherwise the number and issue date do, as
    // in "NF 123 - Emissao 05-03-2024".
    std::string nome = !n.chave.empty() ? n.chave : "NF " + n.nusaida + " - Emissao " + dataArquivo(n.emissao);
    if (n.status == "02") nome += "_cancelada";
    gravar(path / nomeArquivo(nome + ".xml"), xml);
    escreveu = true;
  }
  return escreveu;
}

// Counterpart of ExportarNFE for freight documents, with the XML read from the table itself. The
// result tells whether the query found any row, not whether a file was written: a status other
// than "00" and "02" can return true with no file.
bool TModelCliente::Exportarcte(const TCliente& cliente, const std::filesystem::path& path, core::Date inicio,
                                core::Date fim, const std::string& nustdocumento, bool bocliente) {
  std::string sql =
      "select nuchavenfe,dsxml,dsxmlcancel,cdcte,dtemissao from cte where cdempresa=:cdempresa "
      "and nustdocumento=:nustdocumento and dtemissao between :inicio and :fim";
  db::Params p{{"cdempresa", E()}, {"nustdocumento", nustdocumento}, {"inicio", inicio}, {"fim", fim}};
  if (bocliente) {
    // The type code says which party takes the service, so the customer must appear in the column
    // belonging to that code. A sender matches only with type 1 and a recipient only with type 4.
    sql +=
        " and ((cdremetente=:c and cdctetptomador=1) or (cddestinatario=:c and cdctetptomador=4) or "
        "(cdtomador=:c and cdctetptomador=5) or (cdrecebedor=:c and cdctetptomador=3) or "
        "(cdexpedidor=:c and cdctetptomador=2))";
    p.add("c", cliente.cdcliente);
  }
  bool linhas = false;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  while (st.fetch()) {
    linhas = true;
    if (nustdocumento != "00" && nustdocumento != "02") continue;
    std::string chave = st.isNull(0) ? std::string() : core::trimRight(st.asString(0));
    // Column 1 holds the XML used for status "00" and column 2 the cancellation XML used for "02".
    // The file suffix below follows the same choice.
    int coluna = nustdocumento == "00" ? 1 : 2;
    std::string conteudo = st.isNull(coluna) ? std::string() : st.asString(coluna);
    core::Value d = st.value(4);
    core::Date emissao;
    if (auto* x = std::get_if<core::Date>(&d)) emissao = *x;
    std::string nome = !chave.empty() ? chave
                                      : "cte " + core::formatInt(st.asInt64(3)) + " - Emissao " + dataArquivo(emissao);
    nome += nustdocumento == "00" ? ".xml" : "-ProcCancCTe.xml";
    gravar(path / nomeArquivo(nome), conteudo);
  }
  tr.commit();
  return linhas;
}

}  // namespace orvane::masterdata
