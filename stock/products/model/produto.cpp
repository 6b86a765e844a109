/*
 * Answers questions about a product straight from the database and applies its settings to
 * document items and datasets. The write side copies accounts and cost centres onto the items
 * through one shared update, and sets the unit price of a line when its unit is validated. The
 * read side finds the last purchase, the stock at a date and the lowest stock from a date on, the
 * latter two from the average-cost history. The tax checks compare the product's ICMS situation
 * with its CEST and with a CFOP. Rule breaches are raised as validation errors, except where a
 * silent result is asked for.
 */
#include "stock/products/model/produto.h"

#include <algorithm>
#include <vector>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::session;
using persistence::SqlCommand;
using persistence::TGetSQL;

namespace {

// Read from the session at each call, so the queries follow the company logged in at that moment.
std::int64_t EProduto() { return session().cdempresa(); }

// A code typed as text: its value, or -1 when the text is not a code.
std::int64_t codigoDoTexto(const std::string& texto) {
  // At most nine digits pass, so the largest value, 999999999, fits a 32-bit code and the
  // conversion cannot overflow. Signs and inner blanks are refused.
  const std::string t = core::trimBlanks(texto);
  if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stoll(t);
}

// One UPDATE of the items of table `itens` of the product: `destino` and
// `nudestino` take the product's `origem` and `nuorigem` when its `origem` is
// above 0; "Aplicado." afterwards.
void aplicar(std::int32_t acdproduto, const std::string& itens, const std::string& destino,
             const std::string& nudestino, const std::string& origem, const std::string& nuorigem) {
  // The update has no date or document filter: it reaches every item of the product in the
  // company's table. The column names are joined into the SQL and must be fixed names, as in the
  // four callers.
  if (acdproduto == 0) return;
  db::Params chave{{"e", EProduto()}, {"p", std::int64_t{acdproduto}}};
  const std::int64_t codigo =
      TGetSQL::getInt("select " + origem + " from produto where cdempresa=:e and cdproduto=:p", chave);
  // A product without a code leaves the items alone and shows no message, unlike the application
  // to a period, which writes null in that case.
  if (codigo <= 0) return;
  const std::string nivel =
      TGetSQL::getStr("select " + nuorigem + " from produto where cdempresa=:e and cdproduto=:p", chave);
  SqlCommand c;
  // text is the same statement as sql with the values written out, so a change to one must be made
  // to the other.
  c.text = "update " + itens + " set " + destino + "=" + std::to_string(codigo) + ", " + nudestino + "=" +
           core::quoteSql(nivel) + " where cdempresa=" + std::to_string(EProduto()) +
           " and cdproduto=" + std::to_string(acdproduto);
  c.sql = "update " + itens + " set " + destino + "=:c, " + nudestino + "=:n where cdempresa=:e and cdproduto=:p";
  c.params = db::Params{{"c", codigo}, {"n", nivel}, {"e", EProduto()}, {"p", std::int64_t{acdproduto}}};
  persistence::TCmdSQLList::Exec(c);
  session().interaction().inform("Aplicado.");
}

// The latest receipt with an item of the product whose type creates payables:
// its issue date, then the item's unit price.
std::string ultimaCompra(const std::string& coluna) {
  // Receipts of the same issue date are ranked by their code, then by their item's code, so the
  // choice is the same at each call. The date and the price queries share this order and so
  // describe the same item.
  return "select first 1 " + coluna + " from entrada "
         "inner join itentrada on itentrada.cdempresa=entrada.cdempresa and itentrada.cdentrada=entrada.cdentrada "
         "inner join tpentrada on tpentrada.cdempresa=entrada.cdempresa and tpentrada.cdtpentrada=entrada.cdtpentrada "
         "where entrada.cdempresa=:e and itentrada.cdproduto=:p and tpentrada.boautpagto='S' "
         "order by entrada.dtemissao desc, entrada.cdentrada desc, itentrada.cditentrada desc";
}

// One day of the average-cost history: the stock that holds from dia until the next row's day.
struct Historico {
  core::Date dia;
  double qtestoque = 0;
};

// The query must give the date first and the quantity second. The rows are copied out in the
// query's order before the transaction ends; menor relies on that order when quantities are equal.
std::vector<Historico> historico(const std::string& sql, const db::Params& params) {
  std::vector<Historico> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, sql);
  st.setAll(params);
  st.execute();
  while (st.fetch()) {
    Historico h;
    const core::Value v = st.value(0);
    if (const auto* d = std::get_if<core::Date>(&v)) h.dia = *d;
    h.qtestoque = st.asDouble(1);
    out.push_back(h);
  }
  tr.commit();
  return out;
}

// Steps 1, 2 and 5 of the lowest stock; `rows` empty and the result set when
// the answer is known without a minimum.
bool linhasDesdeData(std::int64_t acdempresa, std::int32_t acdproduto, core::Date adtestoque,
                     std::vector<Historico>& rows, double& resultado) {
  // Both exits with false leave the caller's date as it was, since no row of a lowest stock was
  // chosen.
  const db::Params p{{"e", acdempresa}, {"p", std::int64_t{acdproduto}}, {"d", adtestoque}};
  rows = historico(
      "select dthistorico, qtestoque from hcustomedio where cdempresa=:e and cdproduto=:p and dthistorico>=:d "
      "order by dthistorico",
      p);
  // No movement since the date means that the stock has not changed, so the product's latest row
  // gives the answer.
  if (rows.empty()) {
    resultado = TGetSQL::getDouble(
        "select first 1 qtestoque from hcustomedio where cdempresa=:e and cdproduto=:p order by dthistorico desc",
        {{"e", acdempresa}, {"p", std::int64_t{acdproduto}}});
    return false;
  }
  // When the first row is later than the date, the stock on the date itself is that of the row
  // before, which is put in front. With rows of 30 on 1 March, 12 on 10 March and 25 on 20 March,
  // asking from 5 March compares 30, 12 and 25 and finds 12.
  if (rows.front().dia != adtestoque) {
    auto antes = historico(
        "select first 1 dthistorico, qtestoque from hcustomedio where cdempresa=:e and cdproduto=:p and "
        "dthistorico<:d order by dthistorico desc",
        p);
    // With no earlier row, the product had no stock on the date asked for, and the lowest figure
    // is taken as 0.
    if (antes.empty()) {
      resultado = 0;
      rows.clear();
      return false;
    }
    rows.insert(rows.begin(), antes.front());
  }
  return true;
}

// Needs at least one row. Of equal quantities the first is chosen, which is the earliest day as
// the rows are in date order. The reference points into rows, which must outlive it.
const Historico& menor(const std::vector<Historico>& rows) {
  return *std::min_element(rows.begin(), rows.end(),
                           [](const Historico& a, const Historico& b) { return a.qtestoque < b.qtestoque; });
}

std::string nomeUnidade(std::int32_t cdunidade) {
  return TGetSQL::getStr("select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
                         {{"e", EProduto()}, {"u", std::int64_t{cdunidade}}});
}

}  // namespace

// Stock can be taken from a product whose type moves stock and is not a service. A type with no
// service mark counts as not a service, but one with no stock mark is refused. Text that is not a
// code gives false without a query.
bool TModelProduto::AceitaBaixa(const std::string& cdproduto) {
  const std::int64_t codigo = codigoDoTexto(cdproduto);
  if (codigo < 0) return false;
  return TGetSQL::getInt(
             "select count(*) from produto inner join tpproduto on tpproduto.cdempresa=produto.cdempresa and "
             "tpproduto.cdtpproduto=produto.cdtpproduto where produto.cdempresa=:e and produto.cdproduto=:p and "
             "coalesce(tpproduto.boservico,'N')<>'S' and tpproduto.boestoque='S'",
             {{"e", EProduto()}, {"p", codigo}}) == 1;
}

// A product that does not exist has no type to read and is not reported as a service.
bool TModelProduto::SeProdutoServico(std::int32_t value) {
  return TGetSQL::getStr(
             "select tpproduto.boservico from produto inner join tpproduto on tpproduto.cdempresa=produto.cdempresa "
             "and tpproduto.cdtpproduto=produto.cdtpproduto where produto.cdempresa=:e and produto.cdproduto=:p",
             {{"e", EProduto()}, {"p", std::int64_t{value}}}) == "S";
}

void TModelProduto::AddFornecedorEntrada(std::int32_t acdproduto, masterdata::TfornecedorList& afornecedor) {
  // The codes are gathered first and the transaction closed, so that the supplier list is filled
  // with no cursor open here.
  std::vector<std::int64_t> codigos;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select distinct entrada.cdfornecedor from entrada inner join itentrada on "
                     "itentrada.cdempresa=entrada.cdempresa and itentrada.cdentrada=entrada.cdentrada where "
                     "entrada.cdempresa=:e and itentrada.cdproduto=:p and entrada.cdfornecedor is not null");
    st.setAll({{"e", EProduto()}, {"p", std::int64_t{acdproduto}}});
    st.execute();
    while (st.fetch()) codigos.push_back(st.asInt64(0));
    tr.commit();
  }
  // Suppliers already in the list are not added twice, so the caller may pass one that is partly
  // filled.
  for (std::int64_t c : codigos) afornecedor.AdicionarSeNaoExistir(c);
}

void TModelProduto::aplicarplcontaentrada(std::int32_t acdproduto) {
  aplicar(acdproduto, "itentrada", "cdplconta", "nuplconta", "cdplconta", "nuplconta");
}
void TModelProduto::aplicarcntcustoentrada(std::int32_t acdproduto) {
  aplicar(acdproduto, "itentrada", "cdcntcusto", "nucntcusto", "cdcntcusto", "nucntcusto");
}
// The product keeps separate accounts for exits, while the items have one pair of columns; hence
// the source and target names differ here.
void TModelProduto::aplicarplcontasaida(std::int32_t acdproduto) {
  aplicar(acdproduto, "itsaida", "cdplconta", "nuplconta", "cdplcontasaida", "nuplcontasaida");
}
void TModelProduto::aplicarcntcustosaida(std::int32_t acdproduto) {
  aplicar(acdproduto, "itsaida", "cdcntcusto", "nucntcusto", "cdcntcustosaida", "nucntcustosaida");
}

// The product's own CEST check runs first. Then an empty CEST is refused if the product's ICMS
// situation is one of tax substitution; for other situations it may stay empty.
void TModelProduto::CheckCestPreenchidoSubstituicaoTributaria(TProduto& aproduto) {
  aproduto.CheckCest();
  if (fiscal::listasFiscais().sticms.boicmssubtrib(aproduto.nusticms) && aproduto.nucest.empty())
    throw core::ValidationError("Código cest não preenchido no produto de Substituição Tributária.");
}

bool TModelProduto::CheckCFOPSTICMS(std::int32_t cdcfop, const std::string& nusticms, bool bosilencioso) {
  const auto& cfops = app::TSessao::instance()->cfop;
  const auto& sticms = fiscal::listasFiscais().sticms;
  // A CFOP or tax situation missing from the loaded lists cannot be judged, so the pair is
  // accepted.
  if (cfops.indice(cdcfop) < 0 || sticms.indice(nusticms) < 0) return true;
  const bool stSubtrib = sticms.boicmssubtrib(nusticms);
  const bool cfopSubtrib = cfops.boicmssubtrib(cdcfop);
  // A product under tax substitution needs a CFOP of the same kind, unless the CFOP is marked as
  // accepting such products.
  if (stSubtrib && !cfopSubtrib && !cfops.boaceitaicmssubtrib(cdcfop)) {
    if (bosilencioso) return false;
    throw core::ValidationError(
        "Produto está configurado como Substituição Tributária mas está sendo lançado em um CFOP que não é "
        "Substituição Tributária.\rFavor alterar o CFOP.");
  }
  // The reverse case: a CFOP of tax substitution refuses an ordinary product, unless its tax
  // situation is marked as allowed there. In both cases bosilencioso turns the exception into
  // false.
  if (!sticms.bocfopsubtrib(nusticms) && !stSubtrib && cfopSubtrib) {
    if (bosilencioso) return false;
    throw core::ValidationError(
        "Produto não está configurado como Substituição Tributária mas está sendo lançado em um CFOP que é "
        "Substituição Tributária.\rFavor alterar o CFOP.");
  }
  return true;
}

bool TModelProduto::ConfigurarDataset(std::int32_t acdproduto, db::Dataset& dataset) {
  // The code is checked before the field is set, so an unknown product raises an error and leaves
  // the dataset as it was. The result is true in every other case.
  if (TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:p",
                      {{"e", EProduto()}, {"p", std::int64_t{acdproduto}}}) == 0)
    throw core::ValidationError("Código " + std::to_string(acdproduto) + " inexistente na tabela Produto.");
  dataset.field("cdproduto").setInteger(acdproduto);
  return true;
}

core::Date TModelProduto::DTUltimaCompra(std::int32_t value) {
  // With no purchase the value holds no date, and the empty date is returned.
  const core::Value v = TGetSQL::scalar(ultimaCompra("entrada.dtemissao"), {{"e", EProduto()}, {"p", std::int64_t{value}}});
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  return {};
}

core::Currency TModelProduto::VlUltimaCompra(std::int32_t value) {
  return TGetSQL::getCurr(ultimaCompra("itentrada.vlunitario"), {{"e", EProduto()}, {"p", std::int64_t{value}}});
}

// The company is given by the caller and not taken from the session, so another company's stock
// can be asked for.
double TModelProduto::EstoqueNaData(std::int64_t acdempresa, std::int32_t acdproduto, core::Date adtestoque) {
  return TGetSQL::getDouble(
      "select first 1 qtestoque from hcustomedio where cdempresa=:e and cdproduto=:p and dthistorico<=:d "
      "order by dthistorico desc",
      {{"e", acdempresa}, {"p", std::int64_t{acdproduto}}, {"d", adtestoque}});
}

double TModelProduto::MenorEstoqueAPartirdaData(std::int64_t acdempresa, std::int32_t acdproduto, double aqtitem,
                                                core::Date& adtestoque) {
  std::vector<Historico> rows;
  double resultado = 0;
  if (!linhasDesdeData(acdempresa, acdproduto, adtestoque, rows, resultado)) return resultado;
  const Historico& m = menor(rows);
  // The date moves only when the lowest stock does not cover the quantity. With a lowest stock of
  // 12 on 10 March, a quantity of 15 sets the date to 10 March, while a quantity of 12 leaves it
  // alone.
  if (m.qtestoque < aqtitem) adtestoque = m.dia;
  return m.qtestoque;
}

double TModelProduto::MenorEstoqueAPartirdaData(std::int64_t acdempresa, std::int32_t acdproduto,
                                                core::Date& adtestoque) {
  std::vector<Historico> rows;
  double resultado = 0;
  if (!linhasDesdeData(acdempresa, acdproduto, adtestoque, rows, resultado)) return resultado;
  const Historico& m = menor(rows);
  // Without a quantity to compare, the date moves to the day of the lowest stock in any case. That
  // day may lie before the date asked for, when the row put in front is the lowest.
  adtestoque = m.dia;
  return m.qtestoque;
}

// The first and last days of a promotion both count. Where promotions overlap, the one that began
// first applies, then the one that ends first; the percentages are not added up.
double TModelProduto::PorcentagemDescontoPromocional(std::int32_t acdproduto, core::Date adtemissao) {
  return TGetSQL::getDouble(
      "select first 1 prdesconto from descontopromocional where cdempresa=:e and cdproduto=:p and dtinicio<=:d "
      "and dttermino>=:d order by dtinicio, dttermino",
      {{"e", EProduto()}, {"p", std::int64_t{acdproduto}}, {"d", adtemissao}});
}

core::Currency TModelProduto::ValorVendaUnidade(db::Dataset& dataset, const std::string& campo) {
  const std::int32_t unidade = dataset.field(campo).asInteger();
  const std::int64_t produto = dataset.field("cdproduto").asInteger();
  const db::Params chave{{"e", EProduto()}, {"p", produto}};
  core::Currency preco;
  // A line without a unit is priced as if it were in the product's own unit.
  const bool unidadeDoProduto = unidade == 0 || unidade == dataset.field("cdunidadeproduto").asInteger();
  // A second unit that is the product's own unit sells at the sale price, so
  // a missing wholesale price refuses only the second unit proper.
  if (unidade != 0 && unidade == dataset.field("cdunidade2").asInteger() && !unidadeDoProduto) {
    preco = TGetSQL::getCurr("select vlatacado from produto where cdempresa=:e and cdproduto=:p", chave);
    // A wholesale price of zero means that none was set, so the line is refused and not sold for
    // nothing.
    if (preco.isZero())
      throw core::ValidationError(
          "Não está definido o valor de atacado para a Unidade " + nomeUnidade(unidade) + ".", campo);
  }
  if (unidadeDoProduto)
    preco = TGetSQL::getCurr("select vlvenda from produto where cdempresa=:e and cdproduto=:p", chave);
  // A unit that is neither of the product's two leaves the price at zero; the validation below
  // refuses such a unit before it asks for a price.
  return preco;
}

void TModelProduto::qrydetailCDUNIDADEValidate(db::Dataset& dataset, const std::string& campo) {
  // Outside editing the unit is not checked and the price is not touched, so moving through stored
  // lines does not reprice them.
  if (!dataset.editing()) return;
  const std::int32_t unidade = dataset.field(campo).asInteger();
  if (unidade != 0 && unidade != dataset.field("cdunidade2").asInteger() &&
      unidade != dataset.field("cdunidadeproduto").asInteger())
    throw core::ValidationError("Unidade " + nomeUnidade(unidade) + " não está assoaciado ao produto.", campo);
  // Comes after the unit check. If either this lookup or the check raises an error, the old unit
  // price stays in the line.
  dataset.field("vlunitario").setCurrency(ValorVendaUnidade(dataset, campo));
}

// Marks a new product as active and stamps it with the session's company, user and workstation,
// replacing whatever the object held. Nothing is stored here, so it must run before the insertion
// is built.
void TModelProduto::TratarInsert(TProduto& produto) {
  produto.boativar = "S";
  produto.cdempresa = EProduto();
  produto.cdusuarioi = session().cdusuario();
  produto.cdcomputadori = session().cdcomputador();
}

}  // namespace orvane::stock
