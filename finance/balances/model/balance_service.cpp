/*
 * Writes settlements and bank moves and keeps the stored balances of titles, advances and accounts
 * in step with them. A full write checks the values and the closed cash days, locks the rows whose
 * balance it affects, writes its own row and then has the balances recomputed from the rows. The
 * column updates at the end of each section skip those checks and the recomputation. Deleting a
 * move deletes its settlements first, through the same path as a single deletion. The methods
 * share one transaction and a cache of prepared statements, and leave the commit to the caller,
 * except for `emTransacao`, which opens and commits a transaction of its own.
 */
#include "finance/balances/model/balance_service.h"

#include <utility>

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;

// The titles and advances that one settlement touches. A code of 0 means none of that kind; from
// `alvosDaBaixa`, a cdempresa of 0 means that the settlement was not found.
struct BalanceService::Alvos {
  std::int64_t cdempresa = 0;
  std::int32_t cdduplicata = 0;
  std::int32_t cdautpagto = 0;
  std::int32_t cdadntcliente = 0;
  std::int32_t cdadntfornecedor = 0;
};

namespace {

// Gives the first column of the first row and closes the cursor, so the statement can be used
// again at once. A missing row and a null column both come back as null; `conferir` needs an extra
// count to tell them apart.
core::Value valor(db::Statement& st, const db::Params& p) {
  st.setAll(p);
  st.execute();
  core::Value v = st.fetch() ? st.value(0) : core::Value(core::Null{});
  st.closeCursor();
  return v;
}

// Integers count as whole currency units, and null or another type gives zero.
Currency moedaDe(const core::Value& v) {
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return Currency::fromUnits(*i);
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return {};
}

// A money value loses its decimals: 12.90 gives 12. Null gives 0, which callers read as no code or
// no rows.
std::int64_t inteiroDe(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* c = std::get_if<Currency>(&v)) return c->raw() / Currency::kScale;
  return 0;
}

// A timestamp is cut to its day; null gives the empty date, which `conferirCaixa` takes as nothing
// to check.
core::Date dataDe(const core::Value& v) {
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* d = std::get_if<core::DateTime>(&v)) return core::Date(*d);
  return {};
}


}  // namespace

BalanceService::BalanceService(db::Transaction& tr) : tr_(tr) {}

BalanceService::~BalanceService() = default;

// Runs `work` in a new transaction on the session's connection. An exception from `work` passes by
// the commit.
void BalanceService::emTransacao(const std::function<void(BalanceService&)>& work) {
  db::Transaction tr(persistence::session().confire());
  {
    // The inner block ends the service, and with it the cached statements, before the transaction
    // is committed.
    BalanceService s(tr);
    work(s);
  }
  tr.commit();
}

// Prepares each SQL text once per service. The same text gives the same statement, so its cursor
// must be closed before the text is used again, also by a nested call. The statements are held by
// pointer, so a reference stays good while the cache grows.
db::Statement& BalanceService::st(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) it = cache_.emplace(sql, std::make_unique<db::Statement>(tr_, sql)).first;
  return *it->second;
}

// One statement without a cursor: the mark is set at every write of the
// service and taken off after it.
void BalanceService::marcar(const std::string& v) {
  // An empty text sets the context variable to null, which removes it. The value is built into the
  // SQL, since EXECUTE BLOCK is sent here without parameters; it must stay a plain literal without
  // quotes.
  const std::string sql = "execute block as declare n integer; begin n = rdb$set_context('USER_TRANSACTION', "
                          "'ORVANE_SALDOS', " +
                          (v.empty() ? std::string("null") : "'" + v + "'") + "); end";
  st(sql).execute();
  marca_ = v;
}

// Locks a row (SELECT ... WITH LOCK). A row changed by a transaction that
// committed while this one waited raises an update conflict; the statement is
// run again and then sees, and locks, the committed row.
void BalanceService::bloquear(const std::string& sql, const db::Params& params) {
  // Gives up by passing the conflict on at the twentieth attempt; other errors go to the caller at
  // once.
  for (int tentativa = 1;; ++tentativa) {
    try {
      db::Statement& s = st(sql);
      s.setAll(params);
      s.execute();
      // Firebird locks the rows of WITH LOCK as they are fetched, so the empty loop is what takes
      // the lock.
      while (s.fetch()) {
      }
      s.closeCursor();
      return;
    } catch (const db::DbError& e) {
      if (!e.isConflict() || tentativa >= 20) throw;
    }
  }
}

// ---------------------------------------------------------------- settlements

BalanceService::Alvos BalanceService::alvosDaBaixa(std::int64_t cdempresa, std::int32_t cdbaixa,
                                                   Currency* vlbaixa, Currency* vlliquido,
                                                   std::int32_t* cdmovbancario) {
  // Reads what the settlement points to as it is stored now. If there is no such row, the result
  // stays all zero and the output pointers are left untouched.
  Alvos a;
  db::Statement& s = st(
      "select cdduplicata, cdautpagto, cdadntcliente, cdadntfornecedor, cdmovbancario, vlbaixa, vlliquido "
      "from baixa where cdempresa=:e and cdbaixa=:b");
  s.setAll({{"e", cdempresa}, {"b", cdbaixa}});
  s.execute();
  if (s.fetch()) {
    a.cdempresa = cdempresa;
    a.cdduplicata = static_cast<std::int32_t>(s.isNull(0) ? 0 : s.asInt64(0));
    a.cdautpagto = static_cast<std::int32_t>(s.isNull(1) ? 0 : s.asInt64(1));
    a.cdadntcliente = static_cast<std::int32_t>(s.isNull(2) ? 0 : s.asInt64(2));
    a.cdadntfornecedor = static_cast<std::int32_t>(s.isNull(3) ? 0 : s.asInt64(3));
    if (cdmovbancario) *cdmovbancario = static_cast<std::int32_t>(s.isNull(4) ? 0 : s.asInt64(4));
    if (vlbaixa) *vlbaixa = moedaDe(s.value(5));
    if (vlliquido) *vlliquido = moedaDe(s.value(6));
  }
  s.closeCursor();
  return a;
}

// Refuses a row that would settle more than the title's balance or consume
// more than the advance's (the row `cdbaixa` itself left out of the sums).
void BalanceService::conferir(const Alvos& a, std::int64_t e, std::int32_t b, Currency vlbaixa, Currency vlliquido,
                              std::int32_t cdmovbancario) {
  // Locks the title before reading its face and adding up its rows, so that two settlements of one
  // title cannot both pass against the same balance.
  auto titulo = [&](const char* tabela, const char* face, std::int32_t codigo) {
    if (codigo == 0) return;
    const std::string t = tabela;
    bloquear("select cd" + t + " from " + t + " where cd" + t + "=:c with lock", {{"c", codigo}});
    // A null face can mean a missing title or an empty column. The count decides: a missing title
    // is not checked, an empty face counts as zero.
    core::Value vf = valor(st("select " + std::string(face) + " from " + t + " where cd" + t + "=:c"), {{"c", codigo}});
    if (core::isNull(vf) && inteiroDe(valor(st("select count(*) from " + t + " where cd" + t + "=:c"), {{"c", codigo}})) == 0)
      return;
    const Currency total = moedaDe(vf);
    // The row's own stored amount is left out, so that a change does not count it twice. With a
    // face of 100.00, 60.00 in other rows and this one raised from 20.00 to 45.00, the sum is
    // 105.00 and the message offers 40.00.
    const Currency outros = moedaDe(valor(
        st("select coalesce(sum(vlbaixa), 0) from baixa where cd" + t + "=:c and not (cdempresa=:e and cdbaixa=:b)"),
        {{"c", codigo}, {"e", e}, {"b", b}}));
    if (outros + vlbaixa > total)
      throw core::ValidationError("Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a " +
                                  app::formatNumber("###,###,##0.00", total - outros) + " para continuar.");
  };
  // What a title's settlement takes in (or pays out) is never below zero:
  // deductions larger than the settled value would take money from the title.
  if ((a.cdduplicata != 0 || a.cdautpagto != 0) && vlliquido < Currency())
    throw core::ValidationError("Valor liquido não pode ser menor do zero.");
  titulo("duplicata", "vlduplicata", a.cdduplicata);
  titulo("autpagto", "vlautpagto", a.cdautpagto);

  // The same check for an advance, which is keyed with the company and consumed by the net value
  // instead of `vlbaixa`. A missing advance is passed over.
  auto adiantamento = [&](const char* tabela, std::int32_t codigo) {
    if (codigo == 0) return;
    const std::string t = tabela;
    bloquear("select cd" + t + " from " + t + " where cdempresa=:e and cd" + t + "=:a with lock", {{"e", e}, {"a", codigo}});
    db::Statement& s = st("select vl" + t + ", cdmovbancario from " + t + " where cdempresa=:e and cd" + t + "=:a");
    s.setAll({{"e", e}, {"a", codigo}});
    s.execute();
    if (!s.fetch()) {
      s.closeCursor();
      return;
    }
    const Currency total = moedaDe(s.value(0));
    const std::int64_t origem = s.isNull(1) ? 0 : s.asInt64(1);
    s.closeCursor();
    // The advance's creation row (on its own move) does not consume it.
    if (origem != 0 && cdmovbancario == origem) return;
    // These are the rows `recalcularAdiantamento` counts as consuming, less the one being written.
    // If the two conditions parted, the check would allow a balance that the recalculation does
    // not arrive at.
    const Currency outros = moedaDe(valor(
        st("select coalesce(sum(vlliquido), 0) from baixa where cdempresa=:e and cd" + t +
           "=:a and cdbaixa<>:b and (cdmovbancario is null or cdmovbancario<>:m)"),
        {{"e", e}, {"a", codigo}, {"b", b}, {"m", origem}}));
    if (outros + vlliquido > total)
      throw core::ValidationError("Valor da baixa é maior do que o adiantamento.\rDigite um valor menor para continuar.");
  };
  adiantamento("adntcliente", a.cdadntcliente);
  adiantamento("adntfornecedor", a.cdadntfornecedor);
}

// Call it after the settlement is written or deleted, because the recalculations read the rows
// back from the database. Codes of 0 are passed over.
void BalanceService::recalcular(const Alvos& a) {
  if (a.cdduplicata) recalcularDuplicata(a.cdduplicata);
  if (a.cdautpagto) recalcularAutpagto(a.cdautpagto);
  if (a.cdadntcliente) recalcularAdntCliente(a.cdempresa, a.cdadntcliente);
  if (a.cdadntfornecedor) recalcularAdntFornecedor(a.cdempresa, a.cdadntfornecedor);
}

// A row in contafechada for the account and day closes that day. Without an account or a date
// there is nothing to check. `exclusao` changes the message, not the rule.
void BalanceService::conferirCaixa(std::int64_t e, std::int32_t cdconta, core::Date dia, bool exclusao) {
  if (cdconta == 0 || dia.isEmpty()) return;
  const core::Value n = valor(st("select count(*) from contafechada where cdempresa=:e and cdconta=:c and dtemissao=:d"),
                              {{"e", e}, {"c", cdconta}, {"d", dia}});
  if (inteiroDe(n) > 0)
    throw core::ValidationError("Caixa encontra-se fechado na data " + core::displayDate(dia) + ".\r" +
                                (exclusao ? "Não é possível excluir o registro." : "Altere a data para poder continuar."));
}

// Looks up the account and day of the stored move. No move, or one that is not found, leads to
// account 0 and so passes.
void BalanceService::conferirCaixaDoMovimento(std::int64_t e, std::int32_t cdmovbancario, bool exclusao) {
  if (cdmovbancario == 0) return;
  db::Statement& s = st("select cdconta, dtemissao from movbancario where cdempresa=:e and cdmovbancario=:m");
  s.setAll({{"e", e}, {"m", cdmovbancario}});
  s.execute();
  std::int32_t conta = 0;
  core::Date dia;
  if (s.fetch()) {
    conta = static_cast<std::int32_t>(s.isNull(0) ? 0 : s.asInt64(0));
    dia = dataDe(s.value(1));
  }
  s.closeCursor();
  conferirCaixa(e, conta, dia, exclusao);
}

core::DateTime BalanceService::agora() {
  // Read from the server once and kept, so that rows written through one service share their
  // insertion time and the customer's advance history uses the same day.
  if (agora_.isEmpty()) agora_ = persistence::session().serverTimestamp();
  return agora_;
}

// The insertion stamps of a new row where they are empty: the session's user
// and computer, and the server time this service read first.
void BalanceService::carimbarInclusao(TBaixa& b) {
  persistence::SessionContext& sessao = persistence::session();
  if (b.cdempresa == 0) b.cdempresa = sessao.cdempresa();
  if (b.cdusuarioi == 0) b.cdusuarioi = sessao.cdusuario();
  if (b.cdcomputadori == 0) b.cdcomputadori = sessao.cdcomputador();
  if (b.cdusuarioa == 0) b.cdusuarioa = sessao.cdusuario();
  if (b.cdcomputadora == 0) b.cdcomputadora = sessao.cdcomputador();
  // The change time is filled in together with the insertion time; a row that brings its own
  // insertion time keeps its change time, even an empty one.
  if (b.tsinclusao.isEmpty()) {
    b.tsinclusao = agora();
    if (b.tsalteracao.isEmpty()) b.tsalteracao = b.tsinclusao;
  }
}

namespace {

// A title's settlement carries each of its amounts as zero or more, whichever
// road writes it (the form, a list, a bank return, a batch): a negative settled
// value would give the title back balance it never had, a negative deduction or
// addition would move the net the other way. The net itself is not below zero.
void conferirValoresDaBaixa(const TBaixa& b) {
  // Rows that name no title, such as those of an advance alone, are not held to these rules.
  if (b.cdduplicata == 0 && b.cdautpagto == 0) return;
  // Pairs each amount with its message. A new amount that must not be negative needs just one more
  // line here.
  const std::pair<const Currency TBaixa::*, const char*> valores[] = {
      {&TBaixa::vlbaixa, "Valor da baixa não pode ser menor do zero."},
      {&TBaixa::vlmulta, "Valor da multa não pode ser menor do zero."},
      {&TBaixa::vljuro, "Valor do juros não pode ser menor do zero."},
      {&TBaixa::vltarifa, "Valor da Tarifa não pode ser menor do zero."},
      {&TBaixa::vltaxa, "Valor Taxa não pode ser menor do zero."},
      {&TBaixa::vljurosantecipacao, "Valor Juros de Antecipação não pode ser menor do zero."},
      {&TBaixa::vldesconto, "Valor do desconto não pode ser menor do zero."},
      {&TBaixa::vlabatimento, "Valor do abatimento não pode ser menor do zero."},
      {&TBaixa::vldevolucao, "Valor da devolucao não pode ser menor do zero."},
      {&TBaixa::vlcambialpositivo, "Valor Cambial não pode ser menor do zero."},
      {&TBaixa::vlcambialnegativo, "Valor Cambial não pode ser menor do zero."},
  };
  // Zero passes. With several negative amounts, the first in the order of the list gives the
  // message.
  for (const auto& [campo, texto] : valores)
    if (b.*campo < Currency()) throw core::ValidationError(texto);
  if (b.vlliquido < Currency()) throw core::ValidationError("Valor liquido não pode ser menor do zero.");
}

}  // namespace

// Codes and stamps are filled into the caller's object. A settlement of one title alone takes a
// shorter road that sums the rows once; one that touches an advance, both titles or none goes
// through `conferir` and `recalcular`.
void BalanceService::incluirBaixa(TBaixa& b) {
  Marca marca(*this, "S");
  conferirValoresDaBaixa(b);
  if (b.cdempresa == 0) b.cdempresa = persistence::session().cdempresa();
  if (b.cdbaixa == 0) b.cdbaixa = persistence::TGerar::GerarCodigo(tr_, "baixa");
  if (b.cdtpbaixa == 0) b.cdtpbaixa = 1;
  carimbarInclusao(b);
  // Needs the company filled in above, since the move is looked up by company and code.
  conferirCaixaDoMovimento(b.cdempresa, b.cdmovbancario, false);
  // True for exactly one of the two titles and no advance: the unequal test rules out both titles
  // as well as neither.
  const bool soTitulo = b.cdadntcliente == 0 && b.cdadntfornecedor == 0 && ((b.cdduplicata != 0) != (b.cdautpagto != 0));
  if (soTitulo) {
    if (b.cdduplicata) incluirBaixaDeTitulo(b, "duplicata", b.cdduplicata);
    else incluirBaixaDeTitulo(b, "autpagto", b.cdautpagto);
    return;
  }
  Alvos a{b.cdempresa, b.cdduplicata, b.cdautpagto, b.cdadntcliente, b.cdadntfornecedor};
  // Runs before the insert and leaves the locks in place, so the balances checked here are still
  // the valid ones when the row is written.
  conferir(a, b.cdempresa, b.cdbaixa, b.vlbaixa, b.vlliquido, b.cdmovbancario);
  db::Statement& s = st(b.SQLInsert());
  s.setAll(b.AllParams());
  s.execute();
  recalcular(a);
}

// Reads and locks the title with its sums in one statement, checks and inserts the row, then adds
// it to the sums in memory instead of summing again. That holds because the lock stays with this
// transaction. If the title does not exist, the row is still inserted and no balance is written.
void BalanceService::incluirBaixaDeTitulo(TBaixa& b, const char* tabela, std::int32_t codigo) {
  TituloLido titulo;
  SomasTitulo somas;
  const bool existe = lerTitulo(tabela, codigo, titulo, &somas);
  if (existe) {
    // The row is not stored yet, so the sums do not contain it. With a face of 100.00 and 80.00
    // settled, 20.00 passes and 20.01 is refused.
    if (somas.vlbaixa + b.vlbaixa > titulo.face)
      throw core::ValidationError("Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a " +
                                  app::formatNumber("###,###,##0.00", titulo.face - somas.vlbaixa) + " para continuar.");
  }
  db::Statement& s = st(b.SQLInsert());
  s.setAll(b.AllParams());
  s.execute();
  if (!existe) return;
  // Each sum that `gravarTitulo` writes must be carried forward here; one left out would be stored
  // without this row's share.
  ++somas.n;
  somas.vlbaixa += b.vlbaixa;
  somas.vlliquido += b.vlliquido;
  somas.vldesconto += b.vldesconto;
  somas.vlmulta += b.vlmulta;
  somas.vljuro += b.vljuro;
  somas.vldevolucao += b.vldevolucao;
  somas.vlabatimento += b.vlabatimento;
  // A row with the highest code is the last settlement. One that came with a lower code leaves
  // that place to an older row, which is looked up.
  if (b.cdbaixa > somas.maiorCodigo) {
    somas.dtbaixa = b.dtbaixa;
    somas.usuario = b.cdusuarioi;
  } else {
    ultimaBaixa(tabela, codigo, somas);
  }
  gravarTitulo(tabela, codigo, titulo, somas);
}

// A change can move the settlement to another title, advance or bank move, so both the old and the
// new ones are checked or recomputed.
void BalanceService::alterarBaixa(TBaixa& b) {
  Marca marca(*this, "S");
  if (b.cdempresa == 0) b.cdempresa = persistence::session().cdempresa();
  std::int32_t movAnterior = 0;
  // Read before the update, as afterwards the old targets could no longer be found.
  Alvos antes = alvosDaBaixa(b.cdempresa, b.cdbaixa, nullptr, nullptr, &movAnterior);
  if (antes.cdempresa == 0) throw core::ValidationError("Baixa " + core::formatInt(b.cdbaixa) + " não encontrada.");
  conferirValoresDaBaixa(b);
  // The day of the old move must be open too, or a settlement could be taken out of a closed day.
  conferirCaixaDoMovimento(b.cdempresa, movAnterior, false);
  if (b.cdmovbancario != movAnterior) conferirCaixaDoMovimento(b.cdempresa, b.cdmovbancario, false);
  b.persistence::TRegistroOrvane::Update(true);
  Alvos depois{b.cdempresa, b.cdduplicata, b.cdautpagto, b.cdadntcliente, b.cdadntfornecedor};
  conferir(depois, b.cdempresa, b.cdbaixa, b.vlbaixa, b.vlliquido, b.cdmovbancario);
  db::Statement& s = st(b.SQLUpdate());
  s.setAll(b.AllParams());
  s.execute();
  recalcular(depois);
  // Holds just the targets the settlement has left. If it moves from title 5 to title 8, the call
  // above recomputes 8 and this one 5; targets that stayed the same are not done twice.
  Alvos resto;
  resto.cdempresa = b.cdempresa;
  if (antes.cdduplicata != depois.cdduplicata) resto.cdduplicata = antes.cdduplicata;
  if (antes.cdautpagto != depois.cdautpagto) resto.cdautpagto = antes.cdautpagto;
  if (antes.cdadntcliente != depois.cdadntcliente) resto.cdadntcliente = antes.cdadntcliente;
  if (antes.cdadntfornecedor != depois.cdadntfornecedor) resto.cdadntfornecedor = antes.cdadntfornecedor;
  recalcular(resto);
}

// Returns false when there is no such settlement. The targets are read before the row goes and
// recomputed after it, so the sums no longer contain it.
bool BalanceService::excluirBaixa(std::int64_t e, std::int32_t cdbaixa) {
  Marca marca(*this, "S");
  std::int32_t mov = 0;
  Alvos a = alvosDaBaixa(e, cdbaixa, nullptr, nullptr, &mov);
  if (a.cdempresa == 0) return false;
  conferirCaixaDoMovimento(e, mov, true);
  db::Statement& d = st("delete from baixa where cdempresa=:e and cdbaixa=:b");
  d.setAll({{"e", e}, {"b", cdbaixa}});
  d.execute();
  recalcular(a);
  return true;
}

namespace {
// "update <t> set a=:a,b=:b where cdempresa=:_e and cd<t>=:_c" with checked names.
std::string atualizacaoColunas(const std::string& tabela, const db::Params& colunas) {
  // Column names go into the SQL text and are therefore checked as identifiers, while values stay
  // parameters. Each parameter is named after its column, so `colunas` must not hold k_empresa or
  // k_codigo.
  std::string set;
  for (const auto& [nome, v] : colunas.items())
    set += (set.empty() ? "" : ",") + core::checkSqlIdentifier(nome) + "=:" + nome;
  return "update " + tabela + " set " + set + " where cdempresa=:k_empresa and cd" + tabela + "=:k_codigo";
}
}  // namespace

// Meant for columns that no balance is made of, since nothing is checked or recomputed here. An
// empty list returns early, as it would give an UPDATE without a SET.
void BalanceService::alterarColunasBaixa(std::int64_t e, std::int32_t cdbaixa, const db::Params& colunas) {
  if (colunas.empty()) return;
  Marca marca(*this, "C");
  db::Params p = colunas;
  p.add("k_empresa", e);
  p.add("k_codigo", cdbaixa);
  tr_.execute(atualizacaoColunas("baixa", colunas), p);
}

// ---------------------------------------------------------------- bank moves

namespace {
// Copies the amount into the payment or deposit column by its nature and clears the other, so a
// move turned from D to C keeps no old payment. Another nature leaves both columns as they are.
void normalizar(TMovBancario& m) {
  if (m.cdnatureza == "D") {
    m.vlpagamento = m.vllancamento;
    m.vldeposito = {};
  } else if (m.cdnatureza == "C") {
    m.vldeposito = m.vllancamento;
    m.vlpagamento = {};
  }
  if (m.boconciliado.empty()) m.boconciliado = "N";
}

// A move carries its amount as a positive value; its nature says the way.
void conferirValor(const TMovBancario& m) {
  if (m.vllancamento < core::Currency())
    throw core::ValidationError("Valor do movimento não pode ser negativo.");
}

// An account with users listed (contausuario) is moved only by them, whatever
// screen, batch or import writes the move; an account without a list is open
// to every user.
void conferirUsuarioConta(db::Transaction& tr, std::int64_t e, std::int32_t cdconta) {
  // With users 3 and 7 listed, user 4 gets a count of 2 and a sum of 0 and is refused; user 7 gets
  // a sum of 1 and passes. Without rows the count is 0 and the account is open.
  if (cdconta == 0) return;
  db::Statement s(tr,
                  "select count(*), coalesce(sum(case when cdusuario=:u then 1 else 0 end), 0) from contausuario "
                  "where cdempresa=:e and cdconta=:c");
  s.setAll({{"u", std::int64_t{persistence::session().cdusuario()}}, {"e", e}, {"c", std::int64_t{cdconta}}});
  s.execute();
  const bool fechada = s.fetch() && inteiroDe(s.value(0)) > 0 && inteiroDe(s.value(1)) == 0;
  s.closeCursor();
  if (fechada)
    throw core::ValidationError("Usuário sem permissão para movimentar a conta " + core::formatInt(cdconta) + ".");
}
}  // namespace

// Inserts the move and recomputes the account from its day on, so that later moves take the new
// amount into their running balances.
void BalanceService::incluirMovimento(TMovBancario& m) {
  Marca marca(*this, "S");
  if (m.cdempresa == 0) m.cdempresa = persistence::session().cdempresa();
  conferirValor(m);
  if (m.cdmovbancario == 0) m.cdmovbancario = persistence::TGerar::GerarCodigo(tr_, "movbancario");
  normalizar(m);
  m.persistence::TRegistroOrvane::Insert(true);
  // The account is locked before the checks and the insert, so moves of one account are written
  // one after the other.
  bloquear("select cdconta from conta where cdempresa=:e and cdconta=:c with lock", {{"e", m.cdempresa}, {"c", m.cdconta}});
  conferirUsuarioConta(tr_, m.cdempresa, m.cdconta);
  conferirCaixa(m.cdempresa, m.cdconta, m.dtemissao, false);
  db::Statement& s = st(m.SQLInsert());
  s.setAll(m.AllParams());
  s.execute();
  recalcularConta(m.cdempresa, m.cdconta, m.dtemissao);
  // The recalculation writes the running balance to the database, not to `m`, so it is read back
  // for the caller.
  m.vlsaldo = moedaDe(valor(st("select vlsaldo from movbancario where cdempresa=:e and cdmovbancario=:m"),
                            {{"e", m.cdempresa}, {"m", m.cdmovbancario}}));
}

void BalanceService::alterarMovimento(TMovBancario& m) {
  Marca marca(*this, "S");
  conferirValor(m);
  if (m.cdempresa == 0) m.cdempresa = persistence::session().cdempresa();
  db::Statement& s = st("select cdconta, dtemissao from movbancario where cdempresa=:e and cdmovbancario=:m");
  s.setAll({{"e", m.cdempresa}, {"m", m.cdmovbancario}});
  s.execute();
  if (!s.fetch()) {
    s.closeCursor();
    throw core::ValidationError("Movimento " + core::formatInt(m.cdmovbancario) + " não encontrado.");
  }
  // The stored account and day say where the old amount must be taken out; `m` already holds the
  // new ones.
  const std::int32_t contaAntes = static_cast<std::int32_t>(s.isNull(0) ? 0 : s.asInt64(0));
  const core::Date diaAntes = dataDe(s.value(1));
  s.closeCursor();
  // Both accounts are locked before anything is checked or written; for an unchanged account the
  // second pass locks the same row again.
  for (std::int32_t c : {contaAntes, m.cdconta})
    bloquear("select cdconta from conta where cdempresa=:e and cdconta=:c with lock", {{"e", m.cdempresa}, {"c", c}});
  conferirUsuarioConta(tr_, m.cdempresa, contaAntes);
  if (m.cdconta != contaAntes) conferirUsuarioConta(tr_, m.cdempresa, m.cdconta);
  // Both days must be open, the one the move leaves and the one it goes to.
  conferirCaixa(m.cdempresa, contaAntes, diaAntes, false);
  conferirCaixa(m.cdempresa, m.cdconta, m.dtemissao, false);
  normalizar(m);
  m.persistence::TRegistroOrvane::Update(true);
  db::Statement& u = st(m.SQLUpdate());
  u.setAll(m.AllParams());
  u.execute();
  // Two accounts are each recomputed from their own day. Within one account the earlier day
  // counts: a move shifted from the 9th to the 12th changes the balances from the 9th on.
  if (contaAntes != m.cdconta) {
    recalcularConta(m.cdempresa, contaAntes, diaAntes);
    recalcularConta(m.cdempresa, m.cdconta, m.dtemissao);
  } else {
    recalcularConta(m.cdempresa, m.cdconta, std::min(diaAntes, m.dtemissao));
  }
  m.vlsaldo = moedaDe(valor(st("select vlsaldo from movbancario where cdempresa=:e and cdmovbancario=:m"),
                            {{"e", m.cdempresa}, {"m", m.cdmovbancario}}));
}

// Returns false when the move does not exist. Account, day and statement line are read first,
// because they are needed after the row is gone.
bool BalanceService::excluirMovimento(std::int64_t e, std::int32_t cdmovbancario) {
  Marca marca(*this, "S");
  db::Statement& s =
      st("select cdconta, dtemissao, cdextrato from movbancario where cdempresa=:e and cdmovbancario=:m");
  s.setAll({{"e", e}, {"m", cdmovbancario}});
  s.execute();
  if (!s.fetch()) {
    s.closeCursor();
    return false;
  }
  const std::int32_t conta = static_cast<std::int32_t>(s.isNull(0) ? 0 : s.asInt64(0));
  const core::Date dia = dataDe(s.value(1));
  const std::int64_t extrato = s.isNull(2) ? 0 : s.asInt64(2);
  s.closeCursor();
  bloquear("select cdconta from conta where cdempresa=:e and cdconta=:c with lock", {{"e", e}, {"c", conta}});
  conferirUsuarioConta(tr_, e, conta);
  conferirCaixa(e, conta, dia, true);
  // The reconciliation goes with the move: the statement lines matched with it,
  // and the other moves matched with the same line, are open again.
  tr_.execute("update extrato set boconciliado='N', cdmovbancario=null where cdempresa=:e and cdmovbancario=:m",
              {{"e", e}, {"m", cdmovbancario}});
  // A line can be matched with several moves, so its other moves lose the match as well and can be
  // reconciled again.
  if (extrato != 0) {
    tr_.execute("update extrato set boconciliado='N', cdmovbancario=null where cdempresa=:e and cdextrato=:x",
                {{"e", e}, {"x", extrato}});
    tr_.execute("update movbancario set boconciliado='N', cdextrato=null where cdempresa=:e and cdextrato=:x and "
                "cdmovbancario<>:m",
                {{"e", e}, {"x", extrato}, {"m", cdmovbancario}});
  }
  // The codes are collected and the cursor closed before the first deletion, since `excluirBaixa`
  // deletes from the same table.
  std::vector<std::int32_t> baixas;
  {
    db::Statement& b = st("select cdbaixa from baixa where cdempresa=:e and cdmovbancario=:m order by cdbaixa");
    b.setAll({{"e", e}, {"m", cdmovbancario}});
    b.execute();
    while (b.fetch()) baixas.push_back(static_cast<std::int32_t>(b.asInt64(0)));
    b.closeCursor();
  }
  // Must come before the move is deleted: `excluirBaixa` finds the cash day through the move. Each
  // call also recomputes the settlement's titles and advances.
  for (std::int32_t b : baixas) excluirBaixa(e, b);
  db::Statement& d = st("delete from movbancario where cdempresa=:e and cdmovbancario=:m");
  d.setAll({{"e", e}, {"m", cdmovbancario}});
  d.execute();
  recalcularConta(e, conta, dia);
  return true;
}

// Like `alterarColunasBaixa`: no cash day or user check and no recalculation, so amount, nature,
// date and account belong in `alterarMovimento`.
void BalanceService::alterarColunasMovimento(std::int64_t e, std::int32_t cdmovbancario, const db::Params& colunas) {
  if (colunas.empty()) return;
  Marca marca(*this, "C");
  db::Params p = colunas;
  p.add("k_empresa", e);
  p.add("k_codigo", cdmovbancario);
  tr_.execute(atualizacaoColunas("movbancario", colunas), p);
}

}  // namespace orvane::finance
