// The recomputations of the balance service: titles and advances from their
// settlement rows, accounts from their bank moves.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>

#include "finance/balances/model/balance_service.h"
#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/errors.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;

namespace {

// Null gives zero, integers count as whole currency units (5 becomes 5.00) and a type not listed
// gives zero. The sums of `kSomas` can so arrive in whichever of these numeric types the database
// picks for them.
Currency moeda(const db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  core::Value v = s.value(i);
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*n);
  if (const auto* n = std::get_if<std::int32_t>(&v)) return Currency::fromUnits(*n);
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return {};
}

// Null, or a value that is neither a date nor a timestamp, gives the empty date; a timestamp loses
// its time of day. `nulo` turns the empty date back into null on the way to the database.
core::Date data(const db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  core::Value v = s.value(i);
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* d = std::get_if<core::DateTime>(&v)) return core::Date(*d);
  return {};
}

// Null reads as 0, so an absent code and code 0 are the same thing to the callers.
std::int64_t inteiro(const db::Statement& s, int i) { return s.isNull(i) ? 0 : s.asInt64(i); }

// Zero is written as null, so a title without settlements does not get a user code 0 in
// cdusuariobaixa.
core::Value nulo(std::int64_t v) { return v ? core::Value(v) : core::Value(core::Null{}); }
core::Value nulo(core::Date d) { return d.isEmpty() ? core::Value(core::Null{}) : core::Value(d); }

}  // namespace

// `baixado` is the settled total, shown with two decimals. `gravarTitulo` throws this text when
// the face value lies under that total.
std::string BalanceService::MensagemValorAbaixoDoBaixado(bool receber, const std::string& numero, Currency baixado) {
  return std::string("O valor do ") + (receber ? "contas a receber " : "contas a pagar ") + numero +
         " não pode ser menor do que o valor já baixado (" + app::formatNumber("###,###,##0.00", baixado) + ").";
}

// Titles are found by their code alone, without the company code that goes with advances, accounts
// and moves.
void BalanceService::recalcularDuplicata(std::int32_t cdduplicata) { recalcularTitulo("duplicata", cdduplicata); }
void BalanceService::recalcularAutpagto(std::int32_t cdautpagto) { recalcularTitulo("autpagto", cdautpagto); }

namespace {
// The sums of a title's settlement rows, as a select list or a subquery each.
const char* const kSomas[] = {"count(*)",         "coalesce(sum(vlbaixa), 0)",     "coalesce(sum(vlliquido), 0)",
                              "coalesce(sum(vldesconto), 0)", "coalesce(sum(vlmulta), 0)", "coalesce(sum(vljuro), 0)",
                              "coalesce(sum(vldevolucao), 0)", "coalesce(sum(vlabatimento), 0)",
                              "coalesce(max(cdbaixa), 0)"};

// Reads the columns of `kSomas` from column i on, so both must keep the same order and a new sum
// goes into both. The callers' select lists put 4, 1 or 0 other columns first. Being a template,
// it takes the service's nested sums type without naming it.
template <class Somas>
void lerSomas(const db::Statement& s, int i, Somas& r) {
  r.n = inteiro(s, i);
  r.vlbaixa = moeda(s, i + 1);
  r.vlliquido = moeda(s, i + 2);
  r.vldesconto = moeda(s, i + 3);
  r.vlmulta = moeda(s, i + 4);
  r.vljuro = moeda(s, i + 5);
  r.vldevolucao = moeda(s, i + 6);
  r.vlabatimento = moeda(s, i + 7);
  r.maiorCodigo = inteiro(s, i + 8);
}
}  // namespace

// Locks the title and reads its face value, status and commission (and, when
// `somas` is given, the sums of its settlement rows in the same statement);
// false when the title does not exist. A title changed by a transaction that
// committed while this one waited raises an update conflict: the read runs
// again and then sees, and locks, the committed row and its settlements.
bool BalanceService::lerTitulo(const char* tabela, std::int32_t codigo, TituloLido& t, SomasTitulo* somas) {
  const std::string n = tabela;
  const bool receber = n == "duplicata";
  t.receber = receber;
  // The literal 0 fills the commission's place for a payable, so the title's number is column 3
  // for both tables and the sums start at column 4.
  std::string sql = std::string("select ") +
                    (receber ? "vlduplicata, cdstduplicata, vlcomissao" : "vlautpagto, cdstautpagto, 0") + ", nu" + n;
  // The sums are subqueries because Firebird does not accept WITH LOCK on a select that
  // aggregates. The statement stays a plain read of one title row.
  if (somas)
    for (const char* c : kSomas) sql += std::string(", (select ") + c + " from baixa where baixa.cd" + n + "=" + n + ".cd" + n + ")";
  db::Statement& q = st(sql + " from " + n + " where cd" + n + "=:c with lock");
  // Up to 20 attempts: the twentieth conflict goes to the caller, as does at once an error that is
  // not a conflict.
  for (int tentativa = 1;; ++tentativa) {
    try {
      q.setAll({{"c", codigo}});
      q.execute();
      const bool achou = q.fetch();
      if (achou) {
        t.face = moeda(q, 0);
        t.status = inteiro(q, 1);
        t.comissao = receber ? moeda(q, 2) : Currency();
        t.numero = q.isNull(3) ? std::string() : core::trimRight(q.asString(3));
        if (somas) lerSomas(q, 4, *somas);
      }
      while (q.fetch()) {
      }
      q.closeCursor();
      return achou;
    } catch (const db::DbError& e) {
      if (!e.isConflict() || tentativa >= 20) throw;
    }
  }
}

// Sums the settlement rows in a statement of its own. The caller must already hold the title's
// lock, as `recalcularTitulo` does, or a settlement written in between could be missing from the
// totals.
BalanceService::SomasTitulo BalanceService::somarBaixas(const char* tabela, std::int32_t codigo) {
  const std::string t = tabela;
  std::string lista;
  for (const char* c : kSomas) lista += (lista.empty() ? "" : ", ") + std::string(c);
  db::Statement& s = st("select " + lista + " from baixa where cd" + t + "=:c");
  s.setAll({{"c", codigo}});
  s.execute();
  // An aggregate without GROUP BY returns one row even when no settlement matches, so the fetch
  // needs no test: the count is then 0 and the coalesced sums are zero.
  s.fetch();
  SomasTitulo r;
  lerSomas(s, 0, r);
  s.closeCursor();
  return r;
}

// The date and inserting user of the title's highest-coded settlement.
void BalanceService::ultimaBaixa(const char* tabela, std::int32_t codigo, SomasTitulo& somas) {
  const std::string t = tabela;
  // Cleared first, so that a title without rows has its settlement date and user written as null.
  somas.dtbaixa = {};
  somas.usuario = 0;
  db::Statement& u = st("select first 1 dtbaixa, cdusuarioi from baixa where cd" + t + "=:c order by cdbaixa desc");
  u.setAll({{"c", codigo}});
  u.execute();
  if (u.fetch()) {
    somas.dtbaixa = data(u, 0);
    somas.usuario = inteiro(u, 1);
  }
  u.closeCursor();
}

// Writes what the sums make of the title and returns the number of rows updated. With `versao` 0
// the row must already be locked by this transaction. With a version, the update matches the row
// as it was read, and a return of 0 tells the caller that it has changed since.
std::int64_t BalanceService::gravarTitulo(const char* tabela, std::int32_t codigo, const TituloLido& titulo,
                                          const SomasTitulo& somas, std::int64_t versao) {
  const std::string t = tabela;
  const std::string status = titulo.receber ? "cdstduplicata" : "cdstautpagto";
  const Currency vlsaldo = titulo.face - somas.vlbaixa;
  // A face of 100.00 with 120.00 settled gives -20.00 and is refused. This is where a
  // recalculation meets a face value lowered under its settled total.
  if (vlsaldo < Currency())
    throw core::ValidationError(MensagemValorAbaixoDoBaixado(titulo.receber, titulo.numero, somas.vlbaixa));
  std::int64_t novo = titulo.status;
  // Status 3 is kept whatever the sums say. Otherwise no rows give 1, rows that leave a zero
  // balance give 2 and rows that leave a balance give 4: a face of 100.00 becomes 4 with 60.00
  // settled and 2 with 100.00. The count is tested first, so a zero face without rows gives 1.
  if (titulo.status != 3) novo = somas.n == 0 ? 1 : (vlsaldo.isZero() ? 2 : 4);

  db::Params p{{"vb", somas.vlbaixa},     {"vs", vlsaldo},           {"vr", somas.vlliquido},
               {"vd", somas.vldesconto},  {"vm", somas.vlmulta},     {"vj", somas.vljuro},
               {"vdv", somas.vldevolucao}, {"va", somas.vlabatimento}, {"dt", nulo(somas.dtbaixa)},
               {"us", nulo(somas.usuario)}, {"st", novo},             {"c", codigo}};
  std::string sql = "update " + t +
                    " set vlbaixa=:vb, vlsaldo=:vs, vlrecebido=:vr, vldesconto=:vd, vlmulta=:vm, vljuros=:vj, "
                    "vldevolucao=:vdv, vlabatimento=:va, dtbaixa=:dt, cdusuariobaixa=:us, " + status + "=:st";
  if (titulo.receber) {
    // The open commission follows the unsettled share of the face: with a face of 200.00, 50.00
    // settled and a commission of 10.00, `pr` is 75 and the open part 7.50. A zero face leaves it
    // at zero and avoids the division.
    Currency aberta;
    if (!titulo.face.isZero()) {
      const long double pr = (static_cast<long double>(titulo.face.raw()) - somas.vlbaixa.raw()) * 100 / titulo.face.raw();
      // In the percentage the scale of the raw values cancels out, but the raw commission brings
      // it in again, hence the last division by kScale.
      aberta = finance::moeda(pr * titulo.comissao.raw() / 100 / Currency::kScale);
    }
    sql += ", vlcomissaoaberta=:vca";
    p.add("vca", aberta);
  }
  // Firebird gives a row a new record version when another transaction updates it, so the added
  // condition matches no row if the title was changed after it was read.
  if (versao != 0) {
    sql += " where cd" + t + "=:c and rdb$record_version=:rv";
    p.add("rv", versao);
  } else {
    sql += " where cd" + t + "=:c";
  }
  db::Statement& w = st(sql);
  w.setAll(p);
  return w.execute();
}

// Gives out codes, checks the cash days, reads the titles with their sums, refuses overdrawn ones,
// inserts the rows as one array and then updates each title. The first read takes no lock; the
// record version lets the final update notice a change. Codes and stamps are set in the caller's
// `baixas`, which must not be resized meanwhile, because pointers to its rows are kept.
void BalanceService::incluirBaixasDeTitulos(std::vector<TBaixa>& baixas) {
  if (baixas.empty()) return;
  Marca marca(*this, "S");
  const std::int64_t empresa = persistence::session().cdempresa();
  // Comparing the two tests refuses a row with both titles as well as one with neither. This runs
  // before codes are taken or rows written, so one unfit row stops the whole batch.
  for (const TBaixa& b : baixas)
    if (b.cdadntcliente != 0 || b.cdadntfornecedor != 0 || (b.cdduplicata != 0) == (b.cdautpagto != 0))
      throw std::invalid_argument("incluirBaixasDeTitulos: each settlement belongs to one title only");

  // Codes: one step of the generator for all, unless a row already holds one of them.
  std::int64_t semCodigo = 0;
  for (const TBaixa& b : baixas) semCodigo += b.cdbaixa == 0 ? 1 : 0;
  if (semCodigo > 0) {
    const std::int64_t ultimo =
        persistence::TGerar::GerarCodigo(tr_, "baixa", {}, static_cast<std::int32_t>(semCodigo));
    // The generator returns the last code of the block: for 3 rows and a return of 12 the block
    // runs from 10 to 12.
    const std::int64_t primeiro = ultimo - semCodigo + 1;
    db::Statement& ocupados = st("select count(*) from baixa where cdempresa=:e and cdbaixa between :a and :b");
    ocupados.setAll({{"e", empresa}, {"a", primeiro}, {"b", ultimo}});
    ocupados.execute();
    ocupados.fetch();
    // One code of the block already in use is enough to drop the block; each row then asks the
    // generator for its own code.
    const bool livres = inteiro(ocupados, 0) == 0;
    ocupados.closeCursor();
    std::int64_t proximo = primeiro;
    for (TBaixa& b : baixas) {
      // A row that came with a code keeps it, so the new rows need not have the highest codes of
      // their title. The update at the end allows for that.
      if (b.cdbaixa != 0) continue;
      b.cdbaixa = livres ? static_cast<std::int32_t>(proximo++) : persistence::TGerar::GerarCodigo(tr_, "baixa");
    }
  }
  // A set, so that many settlements standing on one bank move check its closed day once.
  std::set<std::pair<std::int64_t, std::int32_t>> movimentos;
  for (TBaixa& b : baixas) {
    if (b.cdempresa == 0) b.cdempresa = empresa;
    if (b.cdtpbaixa == 0) b.cdtpbaixa = 1;
    carimbarInclusao(b);
    if (b.cdmovbancario != 0) movimentos.insert({b.cdempresa, b.cdmovbancario});
  }
  for (const auto& [e, m] : movimentos) conferirCaixaDoMovimento(e, m, false);

  // The titles, each read once with the sums of its rows.
  struct Pendente {
    const char* tabela;
    std::int32_t codigo;
    bool existe = false;
    TituloLido titulo;
    SomasTitulo somas;
    std::vector<const TBaixa*> novas;
    Currency novo;  // the sum of the new rows
  };
  // Filled completely before `porCodigo` takes pointers into it, since a later push_back could
  // move the elements.
  std::vector<Pendente> pendentes;
  std::map<std::pair<const char*, std::int32_t>, std::size_t> indice;
  for (const TBaixa& b : baixas) {
    const char* tabela = b.cdduplicata ? "duplicata" : "autpagto";
    const std::int32_t codigo = b.cdduplicata ? b.cdduplicata : b.cdautpagto;
    // try_emplace offers the next position: a title seen for the first time takes it and gets a
    // new `Pendente`, a repeated one keeps its old position and receives one more row.
    auto [it, novo] = indice.try_emplace({tabela, codigo}, pendentes.size());
    if (novo) pendentes.push_back({tabela, codigo});
    pendentes[it->second].novas.push_back(&b);
  }
  for (const char* tabela : {"duplicata", "autpagto"}) {
    const std::string n = tabela;
    const bool receber = n == "duplicata";
    // The queries below return rows in no set order; this map leads from a returned code back to
    // its title.
    std::map<std::int32_t, Pendente*> porCodigo;
    for (Pendente& p : pendentes)
      if (p.tabela == tabela) porCodigo[p.codigo] = &p;
    if (porCodigo.empty()) continue;
    // The titles go into the transaction's work table; joined to it they are
    // read, with their record versions, and summed by index.
    st("delete from tmptitulo").execute();
    {
      // One line for each title. A code listed twice would double its sums in the join with the
      // settlements.
      std::vector<std::vector<core::Value>> codigos;
      codigos.reserve(porCodigo.size());
      for (const auto& [codigo, p] : porCodigo) codigos.push_back({codigo});
      db::ArrayWriter(tr_, "insert into tmptitulo (codigo) values (:c)").execute(codigos);
    }
    // An inner join: a code without a title returns no row, and its `existe` stays false.
    db::Statement& q = st("select t.codigo, " + std::string(receber ? "d.vlduplicata, d.cdstduplicata, d.vlcomissao"
                                                                     : "d.vlautpagto, d.cdstautpagto, 0") +
                          ", d.rdb$record_version, d.nu" + n + " from tmptitulo t join " + n + " d on d.cd" + n +
                          "=t.codigo");
    q.execute();
    while (q.fetch()) {
      Pendente* p = porCodigo.at(static_cast<std::int32_t>(inteiro(q, 0)));
      p->existe = true;
      p->titulo.receber = receber;
      p->titulo.face = moeda(q, 1);
      p->titulo.status = inteiro(q, 2);
      p->titulo.comissao = receber ? moeda(q, 3) : Currency();
      p->titulo.versao = inteiro(q, 4);
      p->titulo.numero = q.isNull(5) ? std::string() : core::trimRight(q.asString(5));
    }
    q.closeCursor();
    std::string somas;
    for (const char* c : kSomas) somas += std::string(", ") + c;
    // A title without settlements forms no group here and keeps the sums it was created with.
    db::Statement& g = st("select t.codigo" + somas + " from tmptitulo t join baixa on baixa.cd" + n +
                          "=t.codigo group by t.codigo");
    g.execute();
    while (g.fetch()) lerSomas(g, 1, porCodigo.at(static_cast<std::int32_t>(inteiro(g, 0)))->somas);
    g.closeCursor();
    st("delete from tmptitulo").execute();
  }
  auto recusar = [](Currency disponivel) {
    throw core::ValidationError("Valor da baixa não pode ser maior do que o saldo.\rDigite um valor menor ou igual a " +
                                app::formatNumber("###,###,##0.00", disponivel) + " para continuar.");
  };
  for (Pendente& p : pendentes) {
    // Rows naming a title that was not found take no part in this check, and the update at the end
    // skips them too.
    if (!p.existe) continue;
    // The new rows of a title are checked together. With a face of 100.00 and 70.00 settled, rows
    // of 20.00 and 15.00 would each fit alone, but 105.00 does not, and the message offers 30.00.
    for (const TBaixa* b : p.novas) p.novo += b->vlbaixa;
    if (p.somas.vlbaixa + p.novo > p.titulo.face) recusar(p.titulo.face - p.somas.vlbaixa);
  }

  // The rows, by one prepared insert.
  {
    // The insert text of the first row serves the whole batch and values are bound by position, so
    // the count check below must hold for each row.
    db::ArrayWriter escrita(tr_, baixas.front().SQLInsert());
    std::vector<std::vector<core::Value>> linhas;
    linhas.reserve(baixas.size());
    // The insert names every column once, in the record's column order: the
    // order of its parameters and of AllParams.
    for (const TBaixa& b : baixas) {
      const db::Params todos = b.AllParams();
      if (todos.items().size() != escrita.paramNames().size())
        throw std::logic_error("incluirBaixasDeTitulos: the settlement's columns and parameters differ");
      std::vector<core::Value> linha;
      linha.reserve(todos.items().size());
      for (const auto& [nome, v] : todos.items()) linha.push_back(v);
      linhas.push_back(std::move(linha));
    }
    escrita.execute(linhas);
  }

  // Each title from its sums and its new rows, written over the version read.
  // A title another transaction changed since (committed, or holding it until
  // it ends) is locked, read and checked again with the rows now written.
  for (Pendente& p : pendentes) {
    if (!p.existe) continue;
    SomasTitulo s = p.somas;
    std::int64_t maiorNova = 0;
    const TBaixa* ultima = nullptr;
    for (const TBaixa* b : p.novas) {
      ++s.n;
      s.vlbaixa += b->vlbaixa;
      s.vlliquido += b->vlliquido;
      s.vldesconto += b->vldesconto;
      s.vlmulta += b->vlmulta;
      s.vljuro += b->vljuro;
      s.vldevolucao += b->vldevolucao;
      s.vlabatimento += b->vlabatimento;
      if (b->cdbaixa > maiorNova) {
        maiorNova = b->cdbaixa;
        ultima = b;
      }
    }
    // If a new row has the title's highest code, its date and user are at hand. Otherwise the
    // database is asked, which by now holds the new rows too.
    if (ultima && maiorNova > s.maiorCodigo) {
      s.dtbaixa = ultima->dtbaixa;
      s.usuario = ultima->cdusuarioi;
      s.maiorCodigo = maiorNova;
    } else {
      ultimaBaixa(p.tabela, p.codigo, s);
    }
    std::int64_t escritas = 0;
    // A conflict is treated like an update that matched no row: `escritas` stays 0 and the title
    // goes on to the locked path below.
    try {
      escritas = gravarTitulo(p.tabela, p.codigo, p.titulo, s, p.titulo.versao);
    } catch (const db::DbError& e) {
      if (!e.isConflict()) throw;
    }
    if (escritas == 1) continue;
    TituloLido atual;
    SomasTitulo todas;
    // Locks the title and sums again. The insert has already run, so these sums include the
    // batch's rows, and `p.novas` must not be added a second time. A title no longer there is
    // skipped.
    if (!lerTitulo(p.tabela, p.codigo, atual, &todas)) continue;
    // `p.novo` is taken out to tell what was available: a face of 100.00 with 50.00 settled
    // elsewhere and 60.00 here sums to 110.00, so the message offers 50.00. The rows are already
    // inserted at this point, so the caller must not commit after the exception.
    if (todas.vlbaixa > atual.face) recusar(atual.face - (todas.vlbaixa - p.novo));
    ultimaBaixa(p.tabela, p.codigo, todas);
    // No version is passed, because the row is now locked.
    gravarTitulo(p.tabela, p.codigo, atual, todas);
  }
}

// The order matters: the lock first, then the sums and the last settlement, so that the title
// cannot change under the totals before they are written. Code 0 and a missing title are ignored.
void BalanceService::recalcularTitulo(const char* tabela, std::int32_t codigo) {
  if (codigo == 0) return;
  Marca marca(*this, "S");
  TituloLido titulo;
  if (!lerTitulo(tabela, codigo, titulo)) return;
  SomasTitulo somas = somarBaixas(tabela, codigo);
  ultimaBaixa(tabela, codigo, somas);
  gravarTitulo(tabela, codigo, titulo, somas);
}

void BalanceService::recalcularAdntCliente(std::int64_t e, std::int32_t cd) { recalcularAdiantamento("adntcliente", e, cd); }
void BalanceService::recalcularAdntFornecedor(std::int64_t e, std::int32_t cd) {
  recalcularAdiantamento("adntfornecedor", e, cd);
}

// The balance is the advance's value less the net (`vlliquido`) of the rows that consume it,
// whereas a title counts `vlbaixa`. `conferir` picks the consuming rows by the same condition, so
// a change to it belongs in both places.
void BalanceService::recalcularAdiantamento(const char* tabela, std::int64_t e, std::int32_t codigo) {
  if (codigo == 0) return;
  Marca marca(*this, "S");
  const std::string t = tabela;
  bloquear("select cd" + t + " from " + t + " where cdempresa=:e and cd" + t + "=:a with lock", {{"e", e}, {"a", codigo}});
  db::Statement& q = st("select vl" + t + ", cdmovbancario from " + t + " where cdempresa=:e and cd" + t + "=:a");
  q.setAll({{"e", e}, {"a", codigo}});
  q.execute();
  if (!q.fetch()) {
    q.closeCursor();
    return;
  }
  const Currency total = moeda(q, 0);
  // Without a move of its own the advance has origin 0; the filter then lets through rows with any
  // other move code, as well as those with none.
  const std::int64_t origem = inteiro(q, 1);
  q.closeCursor();
  // The rows that consume the advance: every row naming it but its creation
  // row, which stands on the advance's own move.
  const std::string consome = " from baixa where cdempresa=:e and cd" + t + "=:a and (cdmovbancario is null or cdmovbancario<>:m)";
  db::Statement& s = st("select coalesce(sum(vlliquido), 0)" + consome);
  s.setAll({{"e", e}, {"a", codigo}, {"m", origem}});
  s.execute();
  s.fetch();
  const Currency usado = moeda(s, 0);
  s.closeCursor();
  const Currency saldo = total - usado;
  // An advance of 500.00 with consuming rows of 200.00 and 300.00 has 500.00 used, balance zero
  // and status 2. Another balance gives 1 and writes the settlement date as null.
  const std::int64_t status = saldo.isZero() ? 2 : 1;
  core::Date dtbaixa;
  if (status == 2) {
    // The row with the highest code decides, which need not be the one with the latest date.
    db::Statement& u = st("select first 1 dtbaixa" + consome + " order by cdbaixa desc");
    u.setAll({{"e", e}, {"a", codigo}, {"m", origem}});
    u.execute();
    if (u.fetch()) dtbaixa = data(u, 0);
    u.closeCursor();
  }
  db::Statement& w = st("update " + t + " set vlutilizado=:u, vlsaldo=:s, cdst" + t + "=:st, dtbaixa=:dt where cdempresa=:e and cd" +
                        t + "=:a");
  w.setAll({{"u", usado}, {"s", saldo}, {"st", status}, {"dt", nulo(dtbaixa)}, {"e", e}, {"a", codigo}});
  w.execute();
  // The customer's advance balance as the day ends: the history the daily
  // balance and position reports read.
  if (t == "adntcliente") {
    db::Statement& c = st("select cdcliente from adntcliente where cdempresa=:e and cdadntcliente=:a");
    c.setAll({{"e", e}, {"a", codigo}});
    c.execute();
    const std::int64_t cliente = c.fetch() ? inteiro(c, 0) : 0;
    c.closeCursor();
    if (cliente != 0) {
      // Must follow the update above: the subquery adds up the stored balances of the customer's
      // advances, this one included. A second change on the same day overwrites that day's row,
      // and earlier days stay as they are.
      db::Statement& h = st(
          "update or insert into hadntcliente (cdempresa, cdcliente, dtadntcliente, vlsaldo) values (:e, :c, :d, "
          "(select coalesce(sum(vlsaldo), 0) from adntcliente where cdempresa=:e and cdcliente=:c)) "
          "matching (cdempresa, cdcliente, dtadntcliente)");
      h.setAll({{"e", e}, {"c", cliente}, {"d", core::Date(agora())}});
      h.execute();
    }
  }
}

// Rewrites the running balance of the moves from `desde` on, then the daily history, then the
// account. It trusts the stored balances before `desde`, so the caller must pass the earliest day
// it touched.
void BalanceService::recalcularConta(std::int64_t e, std::int32_t cdconta, core::Date desde) {
  if (cdconta == 0) return;
  Marca marca(*this, "S");
  bloquear("select cdconta from conta where cdempresa=:e and cdconta=:c with lock", {{"e", e}, {"c", cdconta}});
  db::Statement& q = st("select dtsaldo, vlsaldoinicial, vlsaldo from conta where cdempresa=:e and cdconta=:c");
  q.setAll({{"e", e}, {"c", cdconta}});
  q.execute();
  if (!q.fetch()) {
    q.closeCursor();
    return;
  }
  const core::Date dtsaldo = data(q, 0);
  const Currency inicial = moeda(q, 1), saldoGravado = moeda(q, 2);
  q.closeCursor();

  // Moves after `dtsaldo` count; the first day rewritten is the move's day.
  const core::Date primeiro(dtsaldo.dateTime().addDays(1));
  // With dtsaldo on the 10th, a `desde` of the 5th starts on the 11th and a `desde` of the 20th on
  // the 20th. Moves up to dtsaldo belong to the opening balance and are not rewritten.
  const core::Date inicio = desde > primeiro ? desde : primeiro;
  // The opening balance stands when no counted move lies before `inicio`.
  Currency saldo = inicial;
  {
    // This is the reverse of the order in which the moves are run through below. If the two
    // differed, a wrong row would pass for the last move before `inicio`.
    db::Statement& b = st(
        "select first 1 vlsaldo from movbancario where cdempresa=:e and cdconta=:c and dtemissao>:s and dtemissao<:d "
        "order by dtemissao desc, cdmovbancario desc");
    b.setAll({{"e", e}, {"c", cdconta}, {"s", dtsaldo}, {"d", inicio}});
    b.execute();
    if (b.fetch()) saldo = moeda(b, 0);
    b.closeCursor();
  }

  struct Linha {
    std::int32_t codigo;
    core::Date dia;
    bool credito;
    Currency valor, gravado;
  };
  // The moves are read into memory first, so that the updates of the same table do not run under
  // the open cursor.
  std::vector<Linha> linhas;
  {
    db::Statement& m = st(
        "select cdmovbancario, dtemissao, cdnatureza, vllancamento, vlsaldo from movbancario where cdempresa=:e and "
        "cdconta=:c and dtemissao>=:d order by dtemissao, cdmovbancario");
    m.setAll({{"e", e}, {"c", cdconta}, {"d", inicio}});
    m.execute();
    // A null balance becomes the lowest raw value, which the running balance is not expected to
    // reach, so the move counts as different and gets written.
    while (m.fetch())
      linhas.push_back({static_cast<std::int32_t>(m.asInt64(0)), data(m, 1), m.asString(2).substr(0, 1) == "C",
                        moeda(m, 3), m.isNull(4) ? Currency::fromRaw(INT64_MIN) : moeda(m, 4)});
    m.closeCursor();
  }

  struct Dia {
    Currency entrada, saida, saldo;
  };
  std::map<core::Date, Dia> dias;
  // Kept apart because `saldo` moves on in the loop, while the history starts again from this
  // point.
  const Currency antesDoInicio = saldo;
  db::Statement& up = st("update movbancario set vlsaldo=:v where cdempresa=:e and cdmovbancario=:m");
  // From 100.00, a credit of 50.00 and a debit of 30.00 on one day store 150.00 and 120.00 on the
  // moves, and the day ends with 50.00 in, 30.00 out and a balance of 120.00.
  for (const Linha& l : linhas) {
    Dia& d = dias[l.dia];
    if (l.credito) {
      saldo += l.valor;
      d.entrada += l.valor;
    } else {
      saldo -= l.valor;
      d.saida += l.valor;
    }
    d.saldo = saldo;
    // Moves whose stored balance is already right are not written again.
    if (l.gravado != saldo) {
      up.setAll({{"v", saldo}, {"e", e}, {"m", l.codigo}});
      up.execute();
    }
  }

  // The book history from the first day rewritten: existing days take the
  // balance at their end (days without moves carry the balance before them),
  // days with moves get a row.
  std::vector<core::Date> existentes;
  {
    db::Statement& h = st(
        "select dthcontasaldo from hcontasaldo where cdempresa=:e and cdconta=:c and dthcontasaldo>=:d order by "
        "dthcontasaldo");
    h.setAll({{"e", e}, {"c", cdconta}, {"d", inicio}});
    h.execute();
    while (h.fetch()) existentes.push_back(data(h, 0));
    h.closeCursor();
  }
  if (!existentes.empty()) {
    Currency corrente = antesDoInicio;
    db::Statement& uh = st(
        "update hcontasaldo set vlsaldo=:s, vlentrada=:en, vlsaida=:sa where cdempresa=:e and cdconta=:c and "
        "dthcontasaldo=:d");
    auto it = dias.begin();
    for (const core::Date& dia : existentes) {
      Dia d{};
      // Passes over days that have moves but no history row yet, so that their closing balance is
      // carried on. If the balance before is 100.00 and the 12th closes at 120.00, existing rows
      // for the 11th and 14th get 100.00 and 120.00, both with zero in and out.
      while (it != dias.end() && it->first < dia) {
        corrente = it->second.saldo;
        ++it;
      }
      if (it != dias.end() && it->first == dia) {
        d = it->second;
        corrente = d.saldo;
      } else {
        d.saldo = corrente;
      }
      uh.setAll({{"s", d.saldo}, {"en", d.entrada}, {"sa", d.saida}, {"e", e}, {"c", cdconta}, {"d", dia}});
      uh.execute();
    }
  }
  db::Statement& ih = st(
      "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, cdsthcontasaldo, vlsaldo, vlentrada, vlsaida) "
      "values (:e, :c, :d, 1, :s, :en, :sa)");
  for (const auto& [dia, d] : dias) {
    // The binary search relies on the query above returning the days in ascending order.
    if (std::binary_search(existentes.begin(), existentes.end(), dia)) continue;
    ih.setAll({{"e", e}, {"c", cdconta}, {"d", dia}, {"s", d.saldo}, {"en", d.entrada}, {"sa", d.saida}});
    ih.execute();
  }

  // Without moves from `inicio` on, `saldo` is still the balance before that day, which corrects
  // the account after its last move was deleted.
  if (saldo != saldoGravado) {
    db::Statement& w = st("update conta set vlsaldo=:s where cdempresa=:e and cdconta=:c");
    w.setAll({{"s", saldo}, {"e", e}, {"c", cdconta}});
    w.execute();
  }
}

}  // namespace orvane::finance
