/*
 * Replays a period's stock documents day by day to rebuild average costs, stock balances and cost
 * history. Recalcular clears the working state and runs RecalcularUmaVez, which locks the
 * products, loads their opening balances, deletes the history from the start date on and opens
 * five date-ordered streams. replay feeds each row to aplicar, which changes the product's balance
 * in memory and queues the item values and the day's history. AtualizarDados and AtualizarProdutos
 * write the queues at the end, and one commit closes the run, so the order of these steps matters.
 */
#include "stock/cost/recalculo/custo_medio.h"

#include <algorithm>

#include "platform/db/arraywrite.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/model/firedacarraydml.h"
#include "stock/moves/orm/saldo_documento.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/retry.h"
#include "stock/moves/orm/valores.h"

namespace orvane::stock {

using namespace persistence;
namespace db = platform::db;

namespace {

// Every stream has the same columns, in this order (NULL where a kind of
// document has none): product, item code, move code, quantity, real cost, unit
// value, total value, the CFOP's cost flag, the product's auxiliary flag, the
// document number, the import flag, production order, the type's value flag
// and the document's date.
enum Coluna {
  // The values are used as column indexes starting at 0. Adding or moving a column means changing
  // this list and the three stream selects together, or Stream reads one field as another.
  cProduto, cCodigo, cMovto, cQtitem, cCustoReal, cUnitario, cTotal, cCfopCusto, cAuxiliar, cDocumento,
  cImportacao, cOrdProducao, cBovalor, cData
};

// Purchases are dated by entrada.dtsaida and bring their real cost; the typed NULLs hold the
// places of columns that purchases lack. Both the product type and the CFOP must be marked as
// moving stock.
const char* const kSelectCompra =
    "SELECT itentrada.cdproduto, itentrada.cditentrada, CAST(NULL AS INTEGER), itentrada.qtitem, "
    "itentrada.vlcustoreal, "
    "CAST(NULL AS NUMERIC(18,4)), CAST(NULL AS NUMERIC(18,4)), CAST(NULL AS CHAR(1)), produto.boauxiliar, "
    "entrada.nuentrada, CAST(NULL AS CHAR(1)), CAST(NULL AS INTEGER), CAST(NULL AS CHAR(1)), entrada.dtsaida "
    "FROM itentrada "
    "JOIN entrada ON entrada.cdempresa=itentrada.cdempresa AND entrada.cdentrada=itentrada.cdentrada "
    "JOIN produto ON produto.cdempresa=itentrada.cdempresa AND produto.cdproduto=itentrada.cdproduto "
    "JOIN tpproduto ON tpproduto.cdempresa=produto.cdempresa AND tpproduto.cdtpproduto=produto.cdtpproduto "
    "JOIN cfop ON cfop.cdcfop=itentrada.cdcfop "
    "WHERE itentrada.cdempresa=:cdempresa AND entrada.dtsaida BETWEEN :dti AND :dtf AND tpproduto.boestoque='S' "
    "AND cfop.boestoque='S'";

// Builds the invoice stream for one direction, "S" or "E". The IS NULL tests are needed because in
// SQL a comparison with NULL is not true: without them, an invoice with no cdnfefinalidade or
// nustdocumento would drop out of the replay.
std::string selectNota(const char* tpentsai) {
  return std::string(
             "SELECT itsaida.cdproduto, itsaida.cditsaida, CAST(NULL AS INTEGER), itsaida.qtitem, itsaida.vlcustoreal, "
             "CAST(NULL AS NUMERIC(18,4)), CAST(NULL AS NUMERIC(18,4)), cfop.bocustomedio, produto.boauxiliar, "
             "saida.nusaida, saida.boimportacao, CAST(NULL AS INTEGER), CAST(NULL AS CHAR(1)), saida.dtemissao "
             "FROM itsaida "
             "JOIN saida ON saida.cdempresa=itsaida.cdempresa AND saida.cdsaida=itsaida.cdsaida "
             "JOIN cfop ON cfop.cdcfop=itsaida.cdcfop "
             "JOIN produto ON produto.cdempresa=itsaida.cdempresa AND produto.cdproduto=itsaida.cdproduto "
             "JOIN tpproduto ON tpproduto.cdempresa=produto.cdempresa AND tpproduto.cdtpproduto=produto.cdtpproduto "
             "WHERE itsaida.cdempresa=:cdempresa AND saida.dtemissao BETWEEN :dti AND :dtf AND cfop.boestoque='S' "
             "AND saida.tpentsai='") +
         tpentsai +
         "' AND tpproduto.boestoque='S' AND (saida.cdnfefinalidade IS NULL OR saida.cdnfefinalidade<>2) "
         "AND (saida.nustdocumento IS NULL OR saida.nustdocumento NOT IN ('02','06','07'))";
}

// Builds the stock-movement stream for one direction. There is no real cost here; the unit and
// total values come from the item, and bovalor from the movement's type.
std::string selectMovto(const char* tpmovto) {
  return std::string(
             "SELECT itmovto.cdproduto, itmovto.cditmovto, itmovto.cdmovto, itmovto.qtitem, "
             "CAST(NULL AS NUMERIC(18,4)), itmovto.vlunitario, itmovto.vltotal, CAST(NULL AS CHAR(1)), "
             "produto.boauxiliar, CAST(NULL AS VARCHAR(20)), CAST(NULL AS CHAR(1)), movto.cdordproducao, "
             "tpmovto.bovalor, movto.dtemissao "
             "FROM itmovto "
             "JOIN movto ON movto.cdempresa=itmovto.cdempresa AND movto.cdmovto=itmovto.cdmovto "
             "JOIN tpmovto ON tpmovto.cdempresa=movto.cdempresa AND tpmovto.cdtpmovto=movto.cdtpmovto "
             "JOIN produto ON produto.cdempresa=itmovto.cdempresa AND produto.cdproduto=itmovto.cdproduto "
             "JOIN tpproduto ON tpproduto.cdempresa=produto.cdempresa AND tpproduto.cdtpproduto=produto.cdtpproduto "
             "WHERE itmovto.cdempresa=:cdempresa AND movto.dtemissao BETWEEN :dti AND :dtf AND "
             "tpproduto.boestoque='S' AND tpmovto.tpmovto='") +
         tpmovto + "'";
}

// The filter is added as one more AND, so sql must end inside its WHERE clause and an ORDER BY has
// to be appended afterwards, as the makesql methods do.
std::string comFiltro(std::string sql, const FiltroProduto& f) {
  if (!f.sql.empty()) sql += " AND " + f.sql;
  return sql;
}

// NULL and empty text count as no. Only the first character is compared, so trailing padding does
// not matter.
bool sim(db::Statement& st, int coluna) {
  if (st.isNull(coluna)) return false;
  std::string v = st.asString(coluna);
  return !v.empty() && v[0] == 'S';
}

// Binds the values the statement names (a run's values are offered to every
// statement; each takes those it has).
void ligar(db::Statement& st, const db::Params& params) {
  // Names are matched without regard to case, and a value the statement does not name is skipped.
  // That lets callers bind in several passes, the filter's values first and the run's own next.
  for (const auto& [nome, valor] : params.items())
    for (const std::string& n : st.paramNames())
      if (core::equalsIgnoreCase(n, nome)) {
        st.set(nome, valor);
        break;
      }
}

// Packs product and day into one map key, the product in the upper 32 bits: product 3 on day
// number 5 gives 3 * 4294967296 + 5 = 12884901893. The cast to unsigned keeps a negative day
// number from spilling into the product's half.
std::int64_t chave(std::int32_t cdproduto, core::Date dia) {
  return (static_cast<std::int64_t>(cdproduto) << 32) | static_cast<std::uint32_t>(dia.dateTime().dayNumber());
}

}  // namespace

// One stream: a query over the whole period, read forward once.
class TCustoMedio::Stream {
 public:
  // Reads the first row at once, so temLinha and dia can be consulted as soon as the stream
  // exists.
  Stream(db::Transaction& tr, Fluxo k, const std::string& sql, const db::Params& params) : tipo(k), st(tr, sql) {
    ligar(st, params);
    st.execute();
    avancar();
  }
  // Moves to the next row and copies it into the fields. At the end the fields keep the last row's
  // values, so callers must test temLinha before using them.
  void avancar() {
    temLinha = st.fetch();
    if (!temLinha) return;
    cdproduto = static_cast<std::int32_t>(st.asInt64(cProduto));
    codigo = static_cast<std::int32_t>(st.asInt64(cCodigo));
    cdmovto = static_cast<std::int32_t>(st.asInt64(cMovto));
    qtitem = numero(st.value(cQtitem));
    vlcustoreal = moeda(st.value(cCustoReal));
    vlunitario = moeda(st.value(cUnitario));
    vltotal = moeda(st.value(cTotal));
    cfopCusto = sim(st, cCfopCusto);
    auxiliar = sim(st, cAuxiliar);
    importacao = sim(st, cImportacao);
    cdordproducao = static_cast<std::int32_t>(st.asInt64(cOrdProducao));
    bovalor = sim(st, cBovalor);
    dia = data(st.value(cData));
  }
  // "Lançado na ..." of the current row.
  std::string documento() {
    // The number is read from the statement's current row, so this has to be called before avancar
    // moves on.
    switch (tipo) {
      case Compra: return "Lançado na compra " + core::trimRight(st.asString(cDocumento));
      case NotaSaida:
      case NotaEntrada: return "Lançado na nota fiscal " + core::trimRight(st.asString(cDocumento));
      default: return "Lançado na movimentação de estoque " + core::formatInt(cdmovto);
    }
  }

  const Fluxo tipo;
  bool temLinha = false;
  std::int32_t cdproduto = 0, codigo = 0, cdmovto = 0, cdordproducao = 0;
  double qtitem = 0;
  core::Currency vlcustoreal, vlunitario, vltotal;
  bool cfopCusto = false, auxiliar = false, importacao = false, bovalor = false;
  core::Date dia;

 private:
  db::Statement st;
};

TCustoMedio::TCustoMedio() = default;
TCustoMedio::~TCustoMedio() = default;

// The date must come first in the order of this and the other stream queries: replay stops at the
// first row later than its day and would miss earlier ones behind it. The number and item code
// make the sequence within a day repeatable.
std::string TCustoMedio::makesqlentrada() const {
  return comFiltro(kSelectCompra, ffiltro) + " ORDER BY entrada.dtsaida, entrada.nuentrada, itentrada.cditentrada";
}
std::string TCustoMedio::makesqlsaidaSaida() const {
  return comFiltro(selectNota("S"), ffiltro) +
         " ORDER BY saida.dtemissao, saida.tpentsai, saida.nusaida, itsaida.cditsaida";
}
std::string TCustoMedio::makesqlsaidaEntrada() const {
  return comFiltro(selectNota("E"), ffiltro) +
         " ORDER BY saida.dtemissao, saida.tpentsai, saida.nusaida, itsaida.cditsaida";
}
std::string TCustoMedio::makesqlmovtoEntrada() const {
  return comFiltro(selectMovto("E"), ffiltro) + " ORDER BY movto.dtemissao, itmovto.cdmovto, itmovto.cditmovto";
}
std::string TCustoMedio::makesqlmovtoSaida() const {
  return comFiltro(selectMovto("S"), ffiltro) + " ORDER BY movto.dtemissao, itmovto.cdmovto, itmovto.cditmovto";
}

// The opening balance is the newest history row strictly before dti: for a run from 1 March, a row
// of 28 February counts and one of 1 March does not. The left join keeps products without history,
// and auxiliary products are left out, which is what replay relies on to detect them.
std::string TCustoMedio::makesqlProduto() const {
  return comFiltro(
      "SELECT produto.cdproduto, produto.nmproduto, h.qtestoque, h.vlcustomedio, h.vlsaldovalor, "
      "tpproduto.bocustomediomateriaprima FROM produto "
      "LEFT JOIN tpproduto ON tpproduto.cdempresa=produto.cdempresa AND tpproduto.cdtpproduto=produto.cdtpproduto "
      "LEFT JOIN hcustomedio h ON h.cdempresa=produto.cdempresa AND h.cdproduto=produto.cdproduto AND "
      "h.dthistorico=(SELECT MAX(h2.dthistorico) FROM hcustomedio h2 WHERE h2.cdempresa=produto.cdempresa AND "
      "h2.cdproduto=produto.cdproduto AND h2.dthistorico<:dti) "
      "WHERE produto.cdempresa=:cdempresa AND (produto.boauxiliar IS NULL OR produto.boauxiliar<>'S')",
      ffiltro);
}

// Deletes from the start date with no upper limit, so history dated after the end of the period
// goes too.
std::string TCustoMedio::sqlExcluirHistorico() const {
  std::string sql = "DELETE FROM hcustomedio WHERE cdempresa=:cdempresa AND dthistorico>=:dti";
  // The filter text is written against produto and tpproduto, which the DELETE does not have; the
  // subquery supplies both and turns the filter into a list of product codes.
  if (!ffiltro.sql.empty())
    sql +=
        " AND cdproduto IN (SELECT produto.cdproduto FROM produto LEFT JOIN tpproduto ON "
        "tpproduto.cdempresa=produto.cdempresa AND tpproduto.cdtpproduto=produto.cdtpproduto WHERE "
        "produto.cdempresa=:cdempresa AND (produto.boauxiliar IS NULL OR produto.boauxiliar<>'S') AND " +
        ffiltro.sql + ")";
  return sql;
}

void TCustoMedio::LerProduto(db::Transaction& tr) {
  db::Statement st(tr, makesqlProduto());
  ligar(st, ffiltro.params);
  ligar(st, {{"cdempresa", session().cdempresa()}, {"dti", fdti}});
  st.execute();
  while (st.fetch()) {
    Produto p;
    p.cdproduto = static_cast<std::int32_t>(st.asInt64(0));
    p.nmproduto = st.asString(1);
    p.saldo.qtestoque = numero(st.value(2));
    p.saldo.vlcustomedio = moeda(st.value(3));
    p.saldo.vlsaldovalor = moeda(st.value(4));
    p.bocustomediomateriaprima = sim(st, 5);
    // The index holds the position in fp, taken before the push. Positions stay valid while the
    // vector grows, where pointers to its elements would not.
    fpIndice[p.cdproduto] = fp.size();
    fp.push_back(std::move(p));
  }
  st.closeCursor();
}

// Locks the run's products until the transaction ends, so that another writer cannot change them
// between the calculation and the update. The codes are gathered and the cursor closed first, and
// then the rows are locked in blocks.
void TCustoMedio::TravarProdutos(db::Transaction& tr) {
  std::vector<std::int32_t> codigos;
  {
    db::Statement st(tr, makesqlProduto());
    ligar(st, ffiltro.params);
    ligar(st, {{"cdempresa", session().cdempresa()}, {"dti", fdti}});
    st.execute();
    while (st.fetch()) codigos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    st.closeCursor();
  }
  // Taking the locks in ascending code order makes two overlapping runs meet at the same first
  // product, where one waits, instead of each holding what the other needs.
  std::sort(codigos.begin(), codigos.end());
  constexpr std::size_t kBloco = 500;
  // Blocks limit the number of parameters in a statement: 1201 products are locked in three, of
  // 500, 500 and 201 codes.
  for (std::size_t de = 0; de < codigos.size(); de += kBloco) {
    const std::size_t ate = std::min(codigos.size(), de + kBloco);
    std::string in;
    db::Params p;
    p.add("e", session().cdempresa());
    for (std::size_t i = de; i < ate; ++i) {
      // Numbering restarts in each block, so a full block uses p0 to p499.
      const std::string nome = "p" + core::formatInt(static_cast<std::int64_t>(i - de));
      in += (i > de ? ",:" : ":") + nome;
      p.add(nome, codigos[i]);
    }
    db::Statement st(tr, "SELECT cdproduto FROM produto WHERE cdempresa=:e AND cdproduto IN (" + in +
                             ") ORDER BY cdproduto WITH LOCK");
    ligar(st, p);
    st.execute();
    while (st.fetch()) {
      // each row fetched is a row locked
    }
    st.closeCursor();
  }
}

// Rows before the start date stay, and those are the ones that supply the opening balances.
// Clearing the later ones makes room for the rows that AtualizarDados inserts for the same dates.
void TCustoMedio::ExcluirHistorico(db::Transaction& tr) {
  db::Statement st(tr, sqlExcluirHistorico());
  ligar(st, ffiltro.params);
  ligar(st, {{"cdempresa", session().cdempresa()}, {"dti", fdti}});
  st.execute();
}

// Applies the stream's rows up to and including dia, leaving the stream on its first later row.
// The next call goes on from there, so the days must be passed in ascending order.
void TCustoMedio::replay(Stream& f, core::Date dia) {
  while (f.temLinha && f.dia <= dia) {
    auto it = fpIndice.find(f.cdproduto);
    if (it == fpIndice.end()) {
      // The row is left current on purpose: the check after the loop needs it to name the product
      // and its document.
      if (f.auxiliar) break;
      f.avancar();  // a product the run does not replay
      continue;
    }
    aplicar(f, fp[it->second]);
    f.avancar();
  }
  // Tests whatever row is current, whether the loop broke on it or stopped because its date is
  // later. The exception leaves before the commit, so the run writes nothing.
  if (f.temLinha && f.auxiliar)
    throw core::ValidationError("Produto " + core::formatInt(f.cdproduto) + " " + "está configurado como auxiliar.\r" +
                                f.documento() + ".");
}

// s refers to the balance inside fp, so each document starts from what the previous one left. Each
// case lets a rule in regra update that balance and queues the values to be stored in the item;
// the history of the day is noted afterwards with the resulting balance.
void TCustoMedio::aplicar(Stream& f, Produto& p) {
  SaldoCusto& s = p.saldo;
  switch (f.tipo) {
    case Compra:
      fitentrada.push_back({f.codigo, regra::compra(s, quatroCasas(f.qtitem), f.vlcustoreal)});
      break;
    case NotaEntrada:
      fitsaida.push_back(
          {f.codigo, regra::notaEntrada(s, quatroCasas(f.qtitem), f.vlcustoreal, f.importacao || f.cfopCusto)});
      break;
    case NotaSaida:
      fitsaida.push_back({f.codigo, regra::notaSaida(s, quatroCasas(f.qtitem))});
      break;
    case MovtoEntrada: {
      core::Currency w;
      // Carries a value from movtoEntrada over to movtoEntradaProducao, which takes it together
      // with the cost of the materials.
      ValorItemMovto item = regra::movtoEntrada(s, f.qtitem, f.vlunitario, f.vltotal, f.bovalor, w);
      // The cost of the consumed materials applies when the option is on, the movement's type
      // carries no value of its own, the movement belongs to a production order and the product's
      // type asks for it. The flag is tested first because fmateriais is prepared only when it is
      // set.
      if (fbocustomediomateriaprima && !f.bovalor && f.cdordproducao > 0 && p.bocustomediomateriaprima)
        regra::movtoEntradaProducao(s, item, f.qtitem, w, materiaisConsumidos(f.cdordproducao));
      fitmovto.push_back({f.codigo, item});
      break;
    }
    case MovtoSaida: {
      const double n = quatroCasas(f.qtitem);
      ValorItemMovto item = regra::movtoSaida(s, n, f.vltotal, f.bovalor);
      // An exit is queued only when the rule marks the item for updating, unlike an entry, which
      // is queued each time.
      if (item.atualizar) fitmovto.push_back({f.codigo, item});
      // A negative stock does not stop the run. It is recorded with the movement, day and
      // quantity, and ExibirTexto reports it at the end.
      if (s.qtestoque < 0) frecerro.push_back({f.cdmovto, p.cdproduto, s.qtestoque, f.dia, n, p.nmproduto});
      break;
    }
  }
  AtualizarHCustoMedio(p.cdproduto, f.dia, s);
}

// Adds average cost times quantity over the exits of a production order: 2 units at 10.00 and 3 at
// 5.00 give 35.00. An order without exits gives zero. The cursor is closed so the same statement
// can be executed for the next order.
core::Currency TCustoMedio::materiaisConsumidos(std::int32_t cdordproducao) {
  fmateriais->set("o", cdordproducao);
  fmateriais->execute();
  core::Currency total;
  while (fmateriais->fetch()) total += vezes(moeda(fmateriais->value(1)), numero(fmateriais->value(0)));
  fmateriais->closeCursor();
  return total;
}

// Keeps one history row per product and day, holding the last balance. If a product has three
// documents on one day, the first creates the row and the other two overwrite its balance, so the
// third one's is stored.
void TCustoMedio::AtualizarHCustoMedio(std::int32_t acdproduto, core::Date adtemissao, const SaldoCusto& saldo) {
  auto [it, novo] = fhIndice.try_emplace(chave(acdproduto, adtemissao), fh.size());
  if (novo) fh.push_back({acdproduto, adtemissao, {}});
  fh[it->second].saldo = saldo;
}

namespace {
db::FieldDef inteiro(const char* n) { return db::FieldDef::of(n, db::FieldType::Integer); }
db::FieldDef empresa() { return db::FieldDef::of("cdempresa", db::FieldType::BigInt); }
db::FieldDef valor(const char* n) { return db::FieldDef::numeric(n, 4); }
}  // namespace

// Each queue is copied into an in-memory dataset and written as a batch within the run's
// transaction. The values of a row must be appended in the order in which the fields were defined.
void TCustoMedio::AtualizarDados(db::Transaction& tr, core::Progress& progresso) {
  const std::int64_t e = session().cdempresa();
  auto itens = [&](const char* chaveItem, const std::vector<ItemValor>& fila, FixedStatement instrucao) {
    db::Dataset ds;
    ds.defineFields({inteiro(chaveItem), empresa(), valor("vlcustomedio"), valor("vlsaldovalor")});
    ds.open();
    for (const ItemValor& i : fila) ds.appendValues({i.codigo, e, i.valor.vlcustomedio, i.valor.vlsaldovalor});
    TModelFiredacArrayDML::runFixed(instrucao, ds, &tr);
  };
  progresso.step(1, "Atualizar Compra");
  itens("cditentrada", fitentrada, FixedStatement::updateItEntrada);
  progresso.step(1, "Atualizar Nota Fiscal");
  itens("cditsaida", fitsaida, FixedStatement::updateItSaida);

  progresso.step(1, "Atualizar Movimentação de Estoque");
  {
    db::Dataset ds;
    ds.defineFields({inteiro("cditmovto"), empresa(), valor("vlunitario"), valor("vltotal"), valor("vlcustomedio"),
                     valor("vlsaldovalor")});
    ds.open();
    for (const ItemMovtoValor& i : fitmovto)
      ds.appendValues({i.cditmovto, e, i.valor.vlunitario, i.valor.vltotal, i.valor.vlcustomedio,
                       i.valor.vlsaldovalor});
    TModelFiredacArrayDML::runFixed(FixedStatement::updateItMovto, ds, &tr);
  }

  progresso.step(1, "Inserir Histórico Custo Médio");
  db::Dataset ds;
  // The quantity sits between the cost and the value here, unlike in SaldoCusto's use elsewhere in
  // this file; the append below follows the same order.
  ds.defineFields({inteiro("cdproduto"), db::FieldDef::of("dthistorico", db::FieldType::Date), valor("vlcustomedio"),
                   db::FieldDef::of("qtestoque", db::FieldType::Double), valor("vlsaldovalor")});
  ds.open();
  for (const Historico& h : fh)
    ds.appendValues({h.cdproduto, h.dthistorico, h.saldo.vlcustomedio, h.saldo.qtestoque, h.saldo.vlsaldovalor});
  TModelFiredacArrayDML::InsertHCustoMedio(ds, &tr);
}

// Writes the final balances to the loaded products, including those without a document in the
// period, which get their opening balance. With 8 available, 10 in stock and a new stock of 13,
// the available quantity becomes 8 + 13 - 10 = 11.
void TCustoMedio::AtualizarProdutos(db::Transaction& tr) {
  std::vector<std::vector<core::Value>> disponiveis, saldos;
  disponiveis.reserve(fp.size());
  saldos.reserve(fp.size());
  const std::int64_t e = session().cdempresa();
  for (const Produto& p : fp) {
    // The values follow the order in which the parameters first appear in each statement; :q is
    // used twice in the first update but supplied once.
    disponiveis.push_back({p.saldo.qtestoque, e, p.cdproduto});
    saldos.push_back({p.saldo.qtestoque, p.saldo.vlcustomedio, p.saldo.vlsaldovalor, e, p.cdproduto});
  }
  if (saldos.empty()) return;
  // What is available moves with the stock, by the difference, as the
  // triggers of the moves do; written before the stock it is measured from.
  db::ArrayWriter(tr,
                  "update produto set qtdisponivel=coalesce(qtdisponivel,0)+:q-coalesce(qtestoque,0), "
                  "qttransportedisponivel=coalesce(qttransportedisponivel,0)+:q-coalesce(qtestoque,0) "
                  "where cdempresa=:e and cdproduto=:c")
      .execute(disponiveis);
  // The stock, average cost and stock value worked out; nothing is pending.
  db::ArrayWriter(tr,
                  "update produto set qtestoque=:q, vlcustomedio=:v, vlsaldovalor=:s, dtestoque=null "
                  "where cdempresa=:e and cdproduto=:c")
      .execute(saldos);
}

void TCustoMedio::ExibirTexto() {
  const std::string texto = RelatorioRecErro(frecerro);
  if (!texto.empty()) session().interaction().showText(texto, "Estoque Negativo");
}

// A write conflict can make the body run again, so everything a previous attempt gathered is
// cleared first. Otherwise items would be queued twice and the replay would start from leftover
// balances. fmateriais is dropped because it belongs to that attempt's transaction.
void TCustoMedio::Recalcular(const Roteiro& roteiro) {
  db::retryOnConflict([&] {
    fp.clear();
    fpIndice.clear();
    fh.clear();
    fhIndice.clear();
    fitentrada.clear();
    fitsaida.clear();
    fitmovto.clear();
    frecerro.clear();
    fmateriais.reset();
    RecalcularUmaVez(roteiro);
  });
}

void TCustoMedio::RecalcularUmaVez(const Roteiro& roteiro) {
  SessionContext& s = session();
  auto progresso = s.interaction().startProgress("Recálculo do Custo Médio", 2);
  db::Transaction tr(s.confire());
  EscritaDoRecalculo(tr, fdti);
  // The locks come before the balances are read and before anything is deleted, so a conflict over
  // a product shows up before the long part of the work.
  TravarProdutos(tr);
  progresso->setMax(0, 7);
  progresso->step(0, roteiro.prefixo + "Carregar Produtos");
  LerProduto(tr);
  progresso->step(0, roteiro.prefixo + "Excluir Histórico");
  ExcluirHistorico(tr);

  db::Params params = ffiltro.params;
  params.add("cdempresa", s.cdempresa()).add("dti", fdti).add("dtf", fdtf);
  std::vector<std::unique_ptr<Stream>> fluxos;
  // The position in this array is the Fluxo value used as index in the loop below, so the order of
  // the queries must match that enumeration.
  const std::array<std::string, 5> sql = {makesqlentrada(), makesqlsaidaSaida(), makesqlsaidaEntrada(),
                                          makesqlmovtoEntrada(), makesqlmovtoSaida()};
  for (int k = Compra; k <= MovtoSaida; ++k) {
    progresso->step(0, roteiro.prefixo + "Abrindo tabela " + roteiro.abertura[static_cast<std::size_t>(k)]);
    fluxos.push_back(std::make_unique<Stream>(tr, static_cast<Fluxo>(k), sql[static_cast<std::size_t>(k)], params));
  }
  if (fbocustomediomateriaprima) {
    // Prepared once and executed again for each production order; only the order's number changes
    // between executions.
    fmateriais = std::make_unique<db::Statement>(
        tr,
        "SELECT itmovto.qtitem, itmovto.vlcustomedio FROM itmovto JOIN movto ON movto.cdempresa=itmovto.cdempresa "
        "AND movto.cdmovto=itmovto.cdmovto JOIN tpmovto ON tpmovto.cdempresa=movto.cdempresa AND "
        "tpmovto.cdtpmovto=movto.cdtpmovto WHERE itmovto.cdempresa=:e AND movto.cdordproducao=:o AND "
        "tpmovto.tpmovto='S'");
    fmateriais->set("e", s.cdempresa());
  }

  const std::int64_t primeiro = fdti.dateTime().dayNumber();
  // Both ends count, so 1 to 31 March gives 31 days. An end before the start would give zero or
  // less, which the progress bar receives as 0.
  const std::int64_t dias = fdtf.dateTime().dayNumber() - primeiro + 1;
  progresso->setMax(0, static_cast<double>(dias > 0 ? dias : 0));
  progresso->setPosition(0, 0);
  // A day on which no stream has a row changes nothing: the loop goes from one
  // day with rows to the next, so a long period with few documents costs only
  // its documents.
  for (core::Date dia = fdti; dia <= fdtf;) {
    progresso->setPosition(0, static_cast<double>(dia.dateTime().dayNumber() - primeiro));
    progresso->step(0, roteiro.legendaDia + core::displayDate(dia));
    // Within a day the kinds of document are applied in the script's order, and since each starts
    // from the balance left by the one before, changing that order can change the costs.
    for (Fluxo k : roteiro.ordem) replay(*fluxos[static_cast<std::size_t>(k)], dia);
    core::Date seguinte = core::Date(dia.dateTime().addDays(1));
    bool resta = false;
    core::Date proximo;
    for (const auto& f : fluxos)
      if (f->temLinha && (!resta || f->dia < proximo)) {
        proximo = f->dia;
        resta = true;
      }
    if (!resta) break;
    // Goes to the earliest waiting row: after 3 March, with the next row on 10 March, the loop
    // continues on the 10th. Taking the later of the two dates also keeps the loop advancing if a
    // stream still holds a row of a day already replayed.
    dia = seguinte < proximo ? proximo : seguinte;
  }
  // Ends the reading statements before the writes start and while their transaction is still open.
  fluxos.clear();
  fmateriais.reset();

  progresso->setMax(1, 5);
  progresso->setPosition(1, 0);
  AtualizarDados(tr, *progresso);
  progresso->step(0, "Atualizar Produtos");
  AtualizarProdutos(tr);
  // History, item values and product balances become visible together; an exception before this
  // point skips the commit.
  tr.commit();
  progresso.reset();
  // Shown after the commit and with the progress closed, so the product locks are not held while
  // the user reads the report.
  ExibirTexto();
}

}  // namespace orvane::stock
