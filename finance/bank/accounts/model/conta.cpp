/*
 * Opens and closes the cash days of bank accounts and rebuilds two running balances, the book
 * balance from bank moves and the statement balance from statement lines. Opening and closing
 * first check the account, then ask for a signature, and only then write the closed-day rows and a
 * log row. Closed days feed back into the book balance: a recalculation starts from the last
 * closed day when history exists for it, so plain closing recalculates before it adds its rows.
 * Both recalculations write day-by-day history tables, and the balance queries answer from the
 * latest history row before a given day. The small readers open their own read-only transactions,
 * so they do not see what a caller has written but not yet committed.
 */
#include "finance/bank/accounts/model/conta.h"

#include <map>

#include "session/classe/assinatura.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/moves/model/movbancario.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/empresas_usuario.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/arraywrite.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using core::Date;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Counts in calendar days; a negative `n` goes back, as the statement recalculation does to
// restart one day earlier.
Date diaMaisConta(Date d, int n) { return Date(d.dateTime().addDays(n)); }
// Today by the server's clock, so workstations with different dates agree on which day is open.
Date hojeConta() { return Date(session().serverTimestamp()); }
Date dataDeConta(db::Statement& s, int i) { return s.isNull(i) ? Date() : std::get<Date>(s.value(i)); }
// Null reads as zero. A currency value is taken as it is, a double is converted, and anything else
// is read as a whole number of currency units.
Currency moedaDeConta(db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  const core::Value v = s.value(i);
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return Currency::fromUnits(s.asInt64(i));
}

// Marks the transaction as a balance recalculation for the database's guards.
void marcarRecalculo(db::Transaction& tr) {
  // The variable lives in the USER_TRANSACTION context: it has to be set in the same transaction
  // as the writes it covers, and it is gone when that transaction ends.
  tr.execute("execute block as declare n integer; begin n = rdb$set_context('USER_TRANSACTION', 'ORVANE_SALDOS', "
             "'R'); end");
}

// The signature of the user who opens or closes, and the approval of the
// process when the company has approval types for it. 0 when cancelled.
std::int32_t assinarProcesso(const std::string& texto, std::int32_t processo, const char* acao) {
  // The signer may be someone other than the logged-in user, so the approval below is checked for
  // the signer, and the signer's code is what the caller records in the log.
  PedidoAssinatura p;
  p.texto = texto;
  if (!solicitarAssinatura(p) || p.cdusuario == 0) return 0;
  // A company with no approval types for this process gets a count of 0 and skips the rule: the
  // signature alone is then enough.
  const std::int64_t tipos =
      TGetSQL::getInt("select count(*) from tpaprovacao where cdempresa=:e and cdtpprocessointerno=:p",
                      {{"e", session().cdempresa()}, {"p", processo}});
  if (tipos > 0) {
    app::RegraAprovacao* regra = app::regraAprovacao();
    if (!regra) throw core::ValidationError("A regra de aprovação dos processos não está disponível.");
    // Opening and closing have no amount of their own, so the rule is asked with a zero value.
    if (!regra->UsuarioPodeAprovar(processo, p.cdusuario, Currency(), session().cdempresa()))
      throw core::ValidationError("Usuario " + core::trimBlanks(app::SignatureController::LoginDoUsuario(p.cdusuario)) +
                                  " não tem permissão " + acao + " o caixa financeiro.");
  }
  return p.cdusuario;
}

// The table name also gives the code column ("cd" plus the name) and the generator, so a log table
// must follow that naming to be used here. The name is joined into the SQL text and has to come
// from a literal, as in both calls. `usuario` is the signer, not the session's user.
void inserirLog(db::Transaction& tr, const char* tabela, std::int32_t conta, std::int32_t usuario, Date i, Date f,
                core::DateTime ts) {
  const std::string t = tabela;
  const std::int64_t cd = persistence::TGerar::GerarCodigo(t);
  tr.execute("insert into " + t + " (cdempresa, cd" + t + ", cdusuario, cdconta, cdcomputadori, tsinclusao, dtinicio, "
             "dtfinal) values (:e, :c, :u, :k, :m, :t, :i, :f)",
             {{"e", session().cdempresa()}, {"c", cd}, {"u", usuario}, {"k", conta}, {"m", session().cdcomputador()},
              {"t", ts}, {"i", i}, {"f", f}});
}

// `existe` tells a missing account from one that exists without a balance date; in both cases
// `dtsaldo` is empty.
struct ContaLida {
  bool existe = false;
  std::string nome;
  Date dtsaldo;
};
ContaLida lerConta(std::int64_t e, std::int32_t c) {
  ContaLida l;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, "select nmconta, dtsaldo from conta where cdempresa=:e and cdconta=:c");
  s.setAll({{"e", e}, {"c", c}});
  s.execute();
  if (s.fetch()) {
    l.existe = true;
    l.nome = s.isNull(0) ? std::string() : core::trimRight(s.asString(0));
    l.dtsaldo = dataDeConta(s, 1);
  }
  s.closeCursor();
  tr.commit();
  return l;
}

// One result shared by the whole process, replaced after each book recalculation that commits. A
// refused or failed run leaves the earlier figures in place.
TRecalcularSaldoConta::Resultado& resultadoRecalculo() {
  static TRecalcularSaldoConta::Resultado r;
  return r;
}

// The closing itself inside the caller's transaction: the closed-day rows
// from the first open day to `adtf` with one timestamp, and the log. False
// when no day is left to close.
bool fecharNaTransacao(db::Transaction& tr, std::int64_t e, std::int32_t conta, Date adtf, std::int32_t usuario) {
  const ContaLida c = lerConta(e, conta);
  if (!c.existe) throw core::ValidationError("Conta " + core::formatInt(conta) + " inexistente.");
  const Date ultimo = TModelContaFechada::Maxdtemissao(e, conta);
  // The first open day is the one after the last closed day, or the balance date when nothing was
  // closed yet. Closed through the 10th and asked to close to the 12th, it inserts the 11th and
  // 12th; asked for the 10th, it starts at the 11th, which is past the end, and returns false.
  const Date primeiro = ultimo.isEmpty() ? c.dtsaldo : diaMaisConta(ultimo, 1);
  if (primeiro.isEmpty() || primeiro > adtf) return false;
  const core::DateTime ts = session().serverTimestamp();
  // The person sees each day as it is closed.
  auto progresso = session().interaction().startProgress("", 1);
  progresso->setMax(0, 100);
  // The repeated names :u, :k and :t fill both the insertion and the change stamps. These rows
  // carry the session's user, while the log row carries the signer.
  db::Statement ins(tr, "insert into contafechada (cdempresa, cdconta, dtemissao, cdusuarioi, cdusuarioa, cdcomputadori, "
                        "cdcomputadora, tsinclusao, tsalteracao) values (:e, :c, :d, :u, :u, :k, :k, :t, :t)");
  // Both ends are included, and days without moves get a row too, so the closed days run without
  // gaps from the first open day.
  for (Date d = primeiro; d <= adtf; d = diaMaisConta(d, 1)) {
    progresso->step(0, core::displayDate(d));
    ins.setAll({{"e", e}, {"c", conta}, {"d", d}, {"u", session().cdusuario()}, {"k", session().cdcomputador()}, {"t", ts}});
    ins.execute();
  }
  // The log names the first day closed.
  inserirLog(tr, "logcontafechada", conta, usuario, primeiro, adtf, ts);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- opening and closing

bool TModelConta::AbrirCaixa(std::int32_t acdconta, Date adt) {
  // Reopening a day reopens every later closed day as well, because a day counts as closed when it
  // is not after the last closed one. With days closed through the 20th, opening the 15th deletes
  // the rows from the 15th to the 20th. False means the signature was cancelled.
  const std::int64_t e = session().cdempresa();
  const ContaLida c = lerConta(e, acdconta);
  // An account of another company, or of none, is refused before anyone signs.
  if (!c.existe) throw core::ValidationError("Conta " + core::formatInt(acdconta) + " inexistente.");
  // An account without a balance date has no lower limit, so this check is skipped for it.
  if (!c.dtsaldo.isEmpty() && adt < c.dtsaldo)
    throw core::ValidationError("Data (" + core::displayDate(adt) + ") não pode ser menor do que a data do saldo (" +
                                core::displayDate(c.dtsaldo) + ").\rAltere a data para continuar.");
  const std::int32_t usuario = assinarProcesso("Favor informar usuario e senha para abrir o caixa", 7, "abrir");
  if (usuario == 0) return false;
  const Date ultimo = TModelContaFechada::Maxdtemissao(e, acdconta);
  db::Transaction tr(session().confire());
  const core::DateTime ts = session().serverTimestamp();
  // The opening is logged even when no closed day is found to delete.
  inserirLog(tr, "logcontaaberta", acdconta, usuario, adt, adt, ts);
  // The account is marked changed by whoever opened its cash.
  tr.execute("update conta set cdusuarioa=:u, cdcomputadora=:k, tsalteracao=:t where cdempresa=:e and cdconta=:c",
             {{"u", session().cdusuario()}, {"k", session().cdcomputador()}, {"t", ts}, {"e", e}, {"c", acdconta}});
  // Nothing closed from that day on: nothing to delete.
  if (!ultimo.isEmpty() && ultimo >= adt)
    tr.execute("delete from contafechada where cdempresa=:e and cdconta=:c and dtemissao between :i and :f",
               {{"e", e}, {"c", acdconta}, {"i", adt}, {"f", ultimo}});
  tr.commit();
  return true;
}

namespace {

// An account of another company, or of none, is refused before anyone signs
// or anything is recalculated.
void exigirConta(std::int64_t e, std::int32_t conta) {
  if (!lerConta(e, conta).existe) throw core::ValidationError("Conta " + core::formatInt(conta) + " inexistente.");
}

}  // namespace

// Returns false when the signature is cancelled and also when no day up to `adtf` is left to
// close.
bool TModelConta::fecharCaixa(std::int64_t acdempresa, std::int32_t acdconta, Date adtf) {
  exigirConta(acdempresa, acdconta);
  const std::int32_t usuario = assinarProcesso("Favor informar usuario e senha para fechar o caixa", 8, "fechar");
  if (usuario == 0) return false;
  // Must come before the closing: once a day is closed, later recalculations take its balance from
  // the history and no longer from its moves. It commits by itself, so the refreshed balances stay
  // even if the closing below fails.
  TRecalcularSaldoConta::RecalcularSaldo(acdempresa, acdconta);
  db::Transaction tr(session().confire());
  const bool ok = fecharNaTransacao(tr, acdempresa, acdconta, adtf, usuario);
  tr.commit();
  return ok;
}

// Closes like `fecharCaixa`, but first sends the day's totals to the accounts set on their
// movement types. Transfers and closed-day rows share the one transaction that `emTransacao`
// commits. The book balance is not recalculated as a separate step here, since the service keeps
// it in step with each move it writes.
bool TModelConta::fecharCaixaTransferencia(std::int64_t acdempresa, std::int32_t acdconta, Date adtf) {
  exigirConta(acdempresa, acdconta);
  const std::int32_t usuario = assinarProcesso("Favor informar usuario e senha para fechar o caixa", 8, "fechar");
  if (usuario == 0) return false;
  bool ok = false;
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    // The day's moves of the closed account, by movement type; none when a
    // transfer was already made that day.
    std::map<std::int32_t, std::pair<std::int32_t, Currency>> porTipo;  // type -> (its account, sum)
    bool transferiu = false;
    {
      // The left join keeps moves whose movement type is not found; their destination reads as 0
      // and they are passed over below.
      db::Statement s(tr,
                      "select m.cdmovimentacao, t.cdconta, m.vllancamento from movbancario m left join movimentacao t on "
                      "t.cdempresa=m.cdempresa and t.cdmovimentacao=m.cdmovimentacao where m.cdempresa=:e and "
                      "m.cdconta=:c and m.dtemissao=:d");
      s.setAll({{"e", acdempresa}, {"c", acdconta}, {"d", adtf}});
      s.execute();
      while (s.fetch()) {
        const std::int32_t tipo = static_cast<std::int32_t>(s.asInt64(0));
        // A single move of type 11 on this account and day holds back all the transfers, so
        // closing the day again after a reopening does not send the money twice.
        if (tipo == 11) transferiu = true;
        // The references point into the map, so the sum grows in place. Two moves of one type,
        // 100.00 and 50.00, end as one transfer of 150.00.
        auto& [destino, soma] = porTipo[tipo];
        destino = s.isNull(1) ? 0 : static_cast<std::int32_t>(s.asInt64(1));
        soma += moedaDeConta(s, 2);
      }
      s.closeCursor();
    }
    if (!transferiu) {
      for (const auto& [tipo, par] : porTipo) {
        const auto& [destino, soma] = par;
        // Nothing is sent without a destination, to the account itself, or for a sum of zero.
        if (destino == 0 || destino == acdconta || soma == Currency()) continue;
        TModelMovbancario::Transferencia(sv, acdconta, destino, adtf, soma);
      }
    }
    // Comes after the transfers because the service refuses a move on a closed cash day. It also
    // runs when no transfer was made.
    ok = fecharNaTransacao(tr, acdempresa, acdconta, adtf, usuario);
  });
  return ok;
}

// Looks only at the last closed day: closed through the 10th, the 8th counts as closed and the
// 11th as open. Unless `silencioso` is set, an open day raises an error, so callers see false only
// in silent mode.
bool TModelConta::ContaEstaFechadaNaData(std::int64_t e, std::int32_t conta, Date adt, bool silencioso) {
  const Date ultimo = TModelContaFechada::Maxdtemissao(e, conta);
  if (!ultimo.isEmpty() && ultimo >= adt) return true;
  if (!silencioso)
    throw core::ValidationError("Conta " + lerConta(e, conta).nome + " não está fechada na data " + core::displayDate(adt) +
                                ".");
  return false;
}

// True as soon as one of the accounts is closed for today. Code 0 stands for no account and is
// skipped, and the silent check keeps an open account from raising an error.
bool TModelConta::CaixaFechado(const std::vector<std::int32_t>& contas) {
  const Date hoje = hojeConta();
  for (std::int32_t c : contas)
    if (c != 0 && ContaEstaFechadaNaData(session().cdempresa(), c, hoje, true)) return true;
  return false;
}

// Not a plain test: when the answer is true, the user has also been shown a message. Code 0 gives
// false without a query.
bool TModelConta::Desativada(std::int32_t cdconta) {
  if (cdconta == 0) return false;
  if (TGetSQL::getInt("select count(*) from conta where cdempresa=:e and cdconta=:c and cdstconta=2",
                      {{"e", session().cdempresa()}, {"c", cdconta}}) == 0)
    return false;
  session().interaction().inform("Conta está desativada.");
  return true;
}

// The inner query sorts the codes before they are joined with commas.
std::string TModelConta::ListaContasAtiva() {
  return TGetSQL::getStr("select list(cdconta, ',') from (select cdconta from conta where cdempresa=:e and cdstconta=1 "
                         "order by cdconta)",
                         {{"e", session().cdempresa()}});
}

// The codes are separated by a lone carriage return, without a line feed, so a caller that splits
// the text must split on that character.
std::string TModelConta::ObterSetBoleto(std::int32_t acdconta) {
  return TGetSQL::getStr("select list(cdsetboleto, ascii_char(13)) from (select cdsetboleto from setboleto where "
                         "cdempresa=:e and cdconta=:c order by cdsetboleto)",
                         {{"e", session().cdempresa()}, {"c", acdconta}});
}

// An unknown code, or one from another company, is not counted and gives false.
bool TModelConta::SeTipoContaEhCaixa(std::int32_t codigo) {
  return TGetSQL::getInt("select count(*) from conta where cdempresa=:e and cdconta=:c and cdtpconta=2",
                         {{"e", session().cdempresa()}, {"c", codigo}}) > 0;
}

// `max` returns one row even when the account has no closed day, with a null that becomes an empty
// date; callers test for that. Days inserted by a transaction still open are not seen.
Date TModelContaFechada::Maxdtemissao(std::int64_t e, std::int32_t conta) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, "select max(dtemissao) from contafechada where cdempresa=:e and cdconta=:c");
  s.setAll({{"e", e}, {"c", conta}});
  s.execute();
  Date d;
  if (s.fetch()) d = dataDeConta(s, 0);
  s.closeCursor();
  tr.commit();
  return d;
}

// ---------------------------------------------------------------- balances

namespace {

// Gives the balance at the start of `dt`, since only rows strictly before that day count. With
// rows for the 1st and the 3rd, the 3rd gets the balance of the 1st and the 4th gets that of the
// 3rd. `tabela`, `coluna` and `inicial` become SQL text and must be literals.
Currency saldoHistorico(const char* tabela, const char* coluna, const char* inicial, std::int64_t e, std::int32_t conta,
                        Date dt, bool* achou = nullptr) {
  const std::string t = tabela, c = coluna;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, "select first 1 vlsaldo from " + t + " where cdempresa=:e and cdconta=:c and " + c +
                          "<:d order by " + c + " desc");
  s.setAll({{"e", e}, {"c", conta}, {"d", dt}});
  s.execute();
  Currency v;
  const bool tem = s.fetch();
  if (tem) v = moedaDeConta(s, 0);
  s.closeCursor();
  // Only an account without an earlier row falls back to the opening value; when `inicial` is null
  // the result stays zero.
  if (!tem && inicial) {
    db::Statement i(tr, std::string("select ") + inicial + " from conta where cdempresa=:e and cdconta=:c");
    i.setAll({{"e", e}, {"c", conta}});
    i.execute();
    if (i.fetch()) v = moedaDeConta(i, 0);
    i.closeCursor();
  }
  tr.commit();
  // Lets a caller tell a stored balance of zero from having no earlier row.
  if (achou) *achou = tem;
  return v;
}

// `empresas` holds one company code per line, and blank lines are ignored. Only active accounts
// marked for cash flow are summed.
Currency somaContas(const char* tabela, const char* coluna, const std::string& empresas, Date dti, bool bosaldodia) {
  // With `bosaldodia` the date given is ignored, and the total is the balance at the start of
  // today.
  const Date d = bosaldodia ? hojeConta() : dti;
  std::vector<std::int64_t> lista;
  for (const std::string& l : core::split(empresas, '\n')) {
    const std::string t = core::trimBlanks(l);
    if (t.empty()) continue;
    try {
      lista.push_back(core::parseInt64(t));
    } catch (...) {
      throw core::ValidationError("Empresa " + t + " inválida.");
    }
  }
  // Without companies, the logged-in one; the companies named must be the user's.
  if (lista.empty()) lista.push_back(session().cdempresa());
  // Checked before any balance is read, so a list with a company outside the user's reach yields
  // no partial total.
  persistence::EmpresasDoUsuario().conferir(lista);
  Currency total;
  for (std::int64_t e : lista) {
    std::vector<std::int32_t> contas;
    {
      // The codes are collected and this transaction finished first, because each balance read
      // below opens its own.
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement s(tr, "select cdconta from conta where cdempresa=:e and cdstconta=1 and bofluxocaixa='S'");
      s.set("e", e);
      s.execute();
      while (s.fetch()) contas.push_back(static_cast<std::int32_t>(s.asInt64(0)));
      s.closeCursor();
      tr.commit();
    }
    // Without a fallback expression, an account with no history before the day adds zero; its
    // opening value is not used, unlike in `ValorSaldoData`.
    for (std::int32_t c : contas) total += saldoHistorico(tabela, coluna, nullptr, e, c, d);
  }
  return total;
}

}  // namespace

// Balance at the start of `dt`, so the moves of `dt` itself are left out. Before the first history
// row it is the account's opening balance, with null taken as zero.
Currency TModelConta::ValorSaldoData(Date dt, std::int32_t codigo) {
  return saldoHistorico("hcontasaldo", "dthcontasaldo", "coalesce(vlsaldoinicial, 0)", session().cdempresa(), codigo, dt);
}
Currency TModelConta::ValorExtratoData(std::int32_t acdconta, Date dt) {
  return saldoHistorico("hcontaextrato", "dthcontaextrato", "coalesce(vlextratoinicial, 0)", session().cdempresa(),
                        acdconta, dt);
}
// Covers every active account of the session's company, marked for cash flow or not, and uses
// opening balances where history is lacking. Its total can therefore differ from
// `ValorSaldoInicialContas` for the same day.
Currency TModelConta::ValorSaldoInicial(Date dti) {
  Currency total;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement s(tr, "select cdconta from conta where cdempresa=:e and cdstconta=1");
  s.set("e", session().cdempresa());
  s.execute();
  std::vector<std::int32_t> contas;
  while (s.fetch()) contas.push_back(static_cast<std::int32_t>(s.asInt64(0)));
  s.closeCursor();
  tr.commit();
  for (std::int32_t c : contas) total += ValorSaldoData(dti, c);
  return total;
}
Currency TModelConta::ValorSaldoInicialContas(const std::string& e, Date dti, bool bosaldodia) {
  return somaContas("hcontasaldo", "dthcontasaldo", e, dti, bosaldodia);
}
Currency TModelConta::ValorExtratoInicialContas(const std::string& e, Date dti, bool bosaldodia) {
  return somaContas("hcontaextrato", "dthcontaextrato", e, dti, bosaldodia);
}

// ---------------------------------------------------------------- recalculations

TRecalcularSaldoConta::Resultado TRecalcularSaldoConta::ultimo() { return resultadoRecalculo(); }

namespace {

// The progress window of a recalculation, one step for each row it reads
// (the rows that `deOnde`, a FROM and WHERE text, selects).
std::unique_ptr<core::Progress> leituraComProgresso(db::Transaction& tr, const std::string& deOnde,
                                                    const db::Params& p) {
  // Counted in the caller's transaction, so rows it has already deleted are left out. The caller's
  // own select has to repeat the same conditions, or the steps will not add up to the maximum.
  db::Statement n(tr, "select count(*) from " + deOnde);
  n.setAll(p);
  n.execute();
  const double linhas = n.fetch() ? static_cast<double>(n.asInt64(0)) : 0.0;
  n.closeCursor();
  auto progresso = session().interaction().startProgress("Lendo registro. Aguarde...", 1);
  progresso->setMax(0, linhas);
  return progresso;
}

}  // namespace

// Picks a base day and balance, replays the later moves in order of date and code, and collects
// the moves to correct and one history row per day before writing them. False means the account
// does not exist; an account without a balance date raises an error. Everything is one
// transaction, so a failure keeps the old balances.
bool TRecalcularSaldoConta::RecalcularSaldo(std::int64_t e, std::int32_t conta) {
  Resultado res;
  const Date hoje = hojeConta();
  db::Transaction tr(session().confire());
  marcarRecalculo(tr);
  // Holds the account's row until the transaction ends, so two recalculations of the same account
  // cannot interleave.
  tr.execute("select cdconta from conta where cdempresa=:e and cdconta=:c with lock", {{"e", e}, {"c", conta}});
  // S is the base day and B the running balance, which starts as the balance at the end of S.
  Date S;
  Currency B;
  {
    db::Statement s(tr, "select dtsaldo, vlsaldoinicial from conta where cdempresa=:e and cdconta=:c");
    s.setAll({{"e", e}, {"c", conta}});
    s.execute();
    if (!s.fetch()) {
      s.closeCursor();
      tr.rollback();
      return false;
    }
    S = dataDeConta(s, 0);
    B = moedaDeConta(s, 1);
    s.closeCursor();
  }
  if (S.isEmpty()) {
    tr.rollback();
    throw core::ValidationError("A data do saldo da conta não foi preenchido.");
  }
  // History older than the balance date has no meaning once the opening balance is set at that
  // date.
  tr.execute("delete from hcontasaldo where cdempresa=:e and cdconta=:c and dthcontasaldo<:d", {{"e", e}, {"c", conta}, {"d", S}});
  // A closed day keeps its balance: its history row, or, without one, the
  // latest earlier row of the account in its own company.
  {
    db::Statement s(tr, "select max(dtemissao) from contafechada where cdempresa=:e and cdconta=:c");
    s.setAll({{"e", e}, {"c", conta}});
    s.execute();
    Date C;
    if (s.fetch()) C = dataDeConta(s, 0);
    s.closeCursor();
    if (!C.isEmpty() && C > S) {
      db::Statement h(tr, "select first 1 dthcontasaldo, vlsaldo from hcontasaldo where cdempresa=:e and cdconta=:c and "
                          "dthcontasaldo<=:d and dthcontasaldo>=:s order by dthcontasaldo desc");
      h.setAll({{"e", e}, {"c", conta}, {"d", C}, {"s", S}});
      h.execute();
      if (h.fetch()) {
        // The base moves to the closed day even when the row found is older: closed through the
        // 10th with the latest row on the 8th at 500.00, the replay starts after the 10th from
        // 500.00. With no row at all, the base stays at the balance date and the closed days are
        // replayed too.
        S = C;
        B = moedaDeConta(h, 1);
      }
      h.closeCursor();
    }
  }
  // Removes the base day's row as well; it returns as the first element of `historicos`, so the
  // insert below meets no duplicate.
  tr.execute("delete from hcontasaldo where cdempresa=:e and cdconta=:c and dthcontasaldo>=:d", {{"e", e}, {"c", conta}, {"d", S}});
  struct Historico {
    Date dia;
    Currency saldo, entrada, saida;
  };
  std::vector<Historico> historicos{{S, B, {}, {}}};
  // A move whose stored figures differ from the replay; the others are left untouched.
  struct Reescrita {
    std::int32_t codigo;
    Currency lancamento, deposito, pagamento, saldo;
  };
  std::vector<Reescrita> reescritas;
  Date dia = diaMaisConta(S, 1);
  Currency entrada, saida;
  Date alterado;
  {
    // Reading starts the day after S, because the moves of S are already part of B.
    auto progresso = leituraComProgresso(tr, "movbancario where cdempresa=:e and cdconta=:c and dtemissao>=:d",
                                         {{"e", e}, {"c", conta}, {"d", diaMaisConta(S, 1)}});
    db::Statement s(tr, "select cdempresa,cdmovbancario,vllancamento,vldeposito,vlpagamento,vlsaldo,dtemissao,cdnatureza "
                        "from movbancario where cdempresa=:e and cdconta=:c and dtemissao>=:d order by dtemissao, "
                        "cdmovbancario");
    s.setAll({{"e", e}, {"c", conta}, {"d", diaMaisConta(S, 1)}});
    s.execute();
    bool primeiro = true;
    while (s.fetch()) {
      const Date d = dataDeConta(s, 6);
      progresso->step(0, "Data: " + core::displayDate(d));
      // The first move sets the day being summed, so no row is made for empty days between S and
      // that move; a balance query there finds the row of S.
      if (primeiro) {
        dia = d;
        primeiro = false;
      }
      // A new date ends the previous day: its closing balance and sums are stored, then each empty
      // day in between repeats the balance with zero sums. Moves on the 3rd and the 6th give rows
      // for the 3rd, 4th and 5th here, and the 6th is still being summed.
      if (d != dia) {
        historicos.push_back({dia, B, entrada, saida});
        entrada = saida = {};
        for (Date g = diaMaisConta(dia, 1); g < d; g = diaMaisConta(g, 1)) historicos.push_back({g, B, {}, {}});
        dia = d;
      }
      const Currency v = moedaDeConta(s, 2);
      // Only "C" adds to the balance; any other nature, null included, subtracts. The trim drops
      // the padding of a fixed-width column.
      const bool credito = !s.isNull(7) && core::trimBlanks(s.asString(7)) == "C";
      // Deposit and payment are derived again from the amount and the nature; the stored columns
      // serve only for the comparison below.
      Currency dep, pag;
      if (credito) {
        B += v;
        dep = v;
      } else {
        B -= v;
        pag = v;
      }
      entrada += dep;
      saida += pag;
      // An empty deposit or payment column reads as zero, as the service writes it.
      const bool igual = !s.isNull(5) && moedaDeConta(s, 3) == dep && moedaDeConta(s, 4) == pag && moedaDeConta(s, 5) == B;
      // A null balance also counts as different. After 100.00, a debit of 30.00 stored with
      // payment 30.00 and balance 70.00 is not queued; stored with 75.00, it is.
      if (!igual) reescritas.push_back({static_cast<std::int32_t>(s.asInt64(1)), v, dep, pag, B});
      alterado = d;
    }
    s.closeCursor();
    // No later move ends the last day, so it is stored here. With no moves after S this is the day
    // after S, carrying the base balance.
    if (!primeiro || dia > S) historicos.push_back({dia, B, entrada, saida});
  }
  // Carries the balance up to yesterday: last day the 10th and today the 13th add the 11th and
  // 12th.
  for (Date g = diaMaisConta(dia, 1); g < hoje; g = diaMaisConta(g, 1)) historicos.push_back({g, B, {}, {}});
  // The date is that of the last move replayed, or null when there was none after the base day.
  tr.execute("update conta set vlsaldo=:s, dtsaldoalterado=:a where cdempresa=:e and cdconta=:c",
             {{"s", B}, {"a", alterado.isEmpty() ? core::Value() : core::Value(alterado)}, {"e", e}, {"c", conta}});
  // The changed moves and the history rows, many to a round trip.
  {
    db::ArrayWriter u(tr, "update movbancario set vllancamento=:vllancamento,vldeposito=:vldeposito,"
                          "vlpagamento=:vlpagamento,vlsaldo=:vlsaldo where cdempresa=:cdempresa and "
                          "cdmovbancario=:cdmovbancario");
    std::vector<std::vector<core::Value>> linhas;
    linhas.reserve(reescritas.size());
    // Values are matched by position, so their order must follow the order of the parameters in
    // the update text.
    for (const Reescrita& r : reescritas) linhas.push_back({r.lancamento, r.deposito, r.pagamento, r.saldo, e, r.codigo});
    if (!linhas.empty()) u.execute(linhas);
  }
  {
    db::ArrayWriter i(tr, "insert into hcontasaldo (cdempresa, cdconta, dthcontasaldo, cdsthcontasaldo, vlsaldo, "
                          "vlentrada, vlsaida) values (:e, :c, :d, 1, :s, :en, :sa)");
    std::vector<std::vector<core::Value>> linhas;
    linhas.reserve(historicos.size());
    for (const Historico& h : historicos) linhas.push_back({e, conta, h.dia, h.saldo, h.entrada, h.saida});
    if (!linhas.empty()) i.execute(linhas);
  }
  tr.commit();
  // Published only after the commit, so the figures describe balances that were really stored.
  res.movimentosReescritos = static_cast<int>(reescritas.size());
  res.historicos = static_cast<int>(historicos.size());
  resultadoRecalculo() = res;
  return true;
}

// Works on the session's company and continues from the last run instead of replaying the whole
// statement. Unlike the book recalculation, it rewrites the balance of every line it reads and
// makes no rows for days without lines.
bool TModelConta::RecalcularExtrato(std::int32_t acdconta) {
  const std::int64_t e = session().cdempresa();
  db::Transaction tr(session().confire());
  Date dtextrato, alterado;
  Currency inicial;
  {
    db::Statement s(tr, "select dtextrato, dtextratoalterado, vlextratoinicial from conta where cdempresa=:e and cdconta=:c");
    s.setAll({{"e", e}, {"c", acdconta}});
    s.execute();
    if (s.fetch()) {
      dtextrato = dataDeConta(s, 0);
      alterado = dataDeConta(s, 1);
      inicial = moedaDeConta(s, 2);
    }
    s.closeCursor();
  }
  // An account that does not exist also ends here, since its dates stay empty.
  if (dtextrato.isEmpty()) {
    tr.rollback();
    throw core::ValidationError("A data inicial do extrato não está definido na conta.");
  }
  Date S = dtextrato;
  Currency B = inicial;
  // Restarts one day before the last day handled, so late lines of those two days are picked up.
  // Last handled the 10th: S is the 9th, B is the balance before the 9th, and lines from the 9th
  // on are added again.
  if (!alterado.isEmpty() && alterado > dtextrato) {
    S = diaMaisConta(alterado, -1);
    B = saldoHistorico("hcontaextrato", "dthcontaextrato", nullptr, e, acdconta, S);
  }
  marcarRecalculo(tr);
  // Lines up to the statement start go, and the moves pointing to them are unlinked.
  tr.execute("update movbancario set cdextrato=null, boconciliado='N' where cdempresa=:e and cdconta=:c and cdextrato in "
             "(select cdextrato from extrato where cdempresa=:e and cdconta=:c and dtemissao<=:d)",
             {{"e", e}, {"c", acdconta}, {"d", dtextrato}});
  // Has to follow the unlinking, whose subselect still needs these lines to find their moves.
  tr.execute("delete from extrato where cdempresa=:e and cdconta=:c and dtemissao<=:d", {{"e", e}, {"c", acdconta}, {"d", dtextrato}});
  // Days after the statement start and before S keep their rows; those from S on are built again
  // below.
  tr.execute("delete from hcontaextrato where cdempresa=:e and cdconta=:c and (dthcontaextrato<=:d or dthcontaextrato>=:s)",
             {{"e", e}, {"c", acdconta}, {"d", dtextrato}, {"s", S}});
  struct Historico {
    Date dia;
    Currency saldo, entrada, saida;
  };
  std::vector<Historico> historicos;
  // Only a run without an earlier handled day adds the opening row, dated at the statement start.
  if (alterado.isEmpty()) historicos.push_back({dtextrato, inicial, {}, {}});
  std::vector<std::pair<std::int32_t, Currency>> saldos;
  // The day being summed; empty until the first line is read, so no row is stored before it.
  Date M;
  {
    // Read after the deletions: the lines that are left.
    auto progresso = leituraComProgresso(tr, "extrato e where e.cdempresa=:e and e.cdconta=:c and e.dtemissao>=:s",
                                         {{"e", e}, {"c", acdconta}, {"s", S}});
    db::Statement s(tr, "select e.cdextrato,e.dtemissao,e.vlextrato,e.vlpagamento,e.vldeposito,e.vlsaldo,c.BOATIVAR,"
                        "e.cdnatureza from extrato e left join catextrato c on c.cdempresa=e.cdempresa and "
                        "c.cdcatextrato=e.cdcatextrato where e.cdempresa=:e and e.cdconta=:c and e.dtemissao>=:s "
                        "order by e.dtemissao, e.cdextrato");
    s.setAll({{"e", e}, {"c", acdconta}, {"s", S}});
    s.execute();
    Currency entrada, saida;
    while (s.fetch()) {
      const Date d = dataDeConta(s, 1);
      progresso->step(0, "Data: " + core::displayDate(d));
      if (!M.isEmpty() && d != M) {
        historicos.push_back({M, B, entrada, saida});
        entrada = saida = {};
      }
      M = d;
      // A line counts unless its category says "N"; a line without a category counts too.
      const bool conta = s.isNull(6) || core::trimBlanks(s.asString(6)) != "N";
      if (conta) {
        // The amount comes from the deposit or payment column according to the nature, and any
        // nature other than "C" subtracts.
        if (!s.isNull(7) && core::trimBlanks(s.asString(7)) == "C") {
          B += moedaDeConta(s, 4);
          entrada += moedaDeConta(s, 4);
        } else {
          B -= moedaDeConta(s, 3);
          saida += moedaDeConta(s, 3);
        }
        saldos.emplace_back(static_cast<std::int32_t>(s.asInt64(0)), B);
      } else {
        // A line left out stores a balance of zero and does not touch B: at 200.00, such a line
        // shows 0.00 and a following credit of 50.00 shows 250.00.
        saldos.emplace_back(static_cast<std::int32_t>(s.asInt64(0)), Currency());
      }
    }
    s.closeCursor();
    // Stores the last day, which no later line ends. It is skipped only when the opening row
    // already stands for that same day.
    if (!M.isEmpty() && (M != S || !alterado.isEmpty() || historicos.empty() || historicos.front().dia != M))
      historicos.push_back({M, B, entrada, saida});
  }
  // The last day read becomes the restart point of the next run. With no lines it is null, and the
  // next run begins again at the statement start with the opening value.
  tr.execute("update conta set vlextrato=:v, dtextratoalterado=:a where cdempresa=:e and cdconta=:c",
             {{"v", B}, {"a", M.isEmpty() ? core::Value() : core::Value(M)}, {"e", e}, {"c", acdconta}});
  {
    // Matching on company, account and day makes an existing row for the day be overwritten
    // instead of duplicated.
    db::Statement i(tr, "update or insert into hcontaextrato (cdempresa, cdconta, dthcontaextrato, cdsthcontaextrato, vlsaldo, "
                        "vlentrada, vlsaida) values (:e, :c, :d, 1, :s, :en, :sa) matching (cdempresa, cdconta, "
                        "dthcontaextrato)");
    for (const Historico& h : historicos) {
      i.setAll({{"e", e}, {"c", acdconta}, {"d", h.dia}, {"s", h.saldo}, {"en", h.entrada}, {"sa", h.saida}});
      i.execute();
    }
  }
  {
    // The lines are updated only now, after the cursor that read the same table was closed.
    db::Statement u(tr, "UPDATE EXTRATO SET VLSALDO=:VLSALDO WHERE CDEMPRESA=:CDEMPRESA AND CDEXTRATO=:CDEXTRATO");
    for (const auto& [cd, v] : saldos) {
      u.setAll({{"VLSALDO", v}, {"CDEMPRESA", e}, {"CDEXTRATO", cd}});
      u.execute();
    }
  }
  tr.commit();
  return true;
}

}  // namespace orvane::finance
