/*
 * Deletes, transfers, copies and reconciles bank moves, keeping each move in step with its
 * settlements, its advance and the other leg of a transfer. Moves and settlements are written
 * through the balance service, while advances are deleted and copied titles inserted by direct SQL
 * on that same transaction, so a thrown ValidationError leaves the whole operation to one
 * transaction. The forms without a BalanceService parameter open that transaction themselves, and
 * the forms with one join the caller's. A transfer is two moves, a debit of type 11 and a credit
 * of type 12, tied only by cdmovbancariodestino on the debit, and deletion follows that link from
 * either end.
 */
#include "finance/bank/moves/model/movbancario.h"

#include <variant>
#include <vector>

#include "session/classe/sessao.h"
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/moves/controller/movbancario.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using core::Date;

namespace {

// Integer columns and counts may arrive as 32 or 64 bits, so both are accepted. Null or any other
// type reads as 0, which suits counts and makes a missing code look like "none".
std::int64_t inteiroDeMovModelo(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

// Null and non-text values give an empty string, so an account without a name leaves a gap in a
// message instead of failing.
std::string textoDe(const core::Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// Clears a link column to SQL NULL; a plain 0 would be stored as a code.
core::Value nulo() { return core::Value(core::Null{}); }

// Reads within the caller's transaction, so it sees what that transaction has already written.
// Callers take false as "no such move in this company" and stop without writing.
bool lerMovimento(db::Transaction& tr, TMovBancario& m, std::int64_t e, std::int32_t cd) {
  return carregarRegistro(tr, m, "select * from movbancario where cdempresa=:e and cdmovbancario=:m",
                          {{"e", e}, {"m", cd}});
}

std::string nomeDaConta(db::Transaction& tr, std::int64_t e, std::int32_t cdconta) {
  return textoDe(tr.scalar("select nmconta from conta where cdempresa=:e and cdconta=:c", {{"e", e}, {"c", cdconta}}));
}

// Shared ending of the two closed-cash messages, one for each leg of a transfer.
const char* recusaCaixa = "Não é possível excluir o registro.";

// The advance table of a move's type: customer for 13, supplier for 14.
std::string tabelaAdiantamento(std::int32_t cdmovimentacao) {
  // The empty result for other types is what makes Delete skip its advance branch. These fixed
  // names are also concatenated into SQL there, so a new one must follow the same pattern of key
  // column, "cd" plus the table name.
  if (cdmovimentacao == 13) return "adntcliente";
  if (cdmovimentacao == 14) return "adntfornecedor";
  return {};
}

// Carries the movement type's chart-of-accounts entry and cost centre onto a move.
void contasDoTipo(db::Transaction& tr, TMovBancario& m) {
  // A type that can't be read leaves the move as it was.
  TMovimentacao t;
  if (!carregarRegistro(tr, t, "select * from movimentacao where cdempresa=:e and cdmovimentacao=:t",
                        {{"e", m.cdempresa}, {"t", m.cdmovimentacao}}))
    return;
  // Code and number are copied as a pair, and only when the type has an entry, so a type without
  // one doesn't blank what the move already holds.
  if (t.cdplconta > 0) {
    m.cdplconta = t.cdplconta;
    m.nuplconta = t.nuplconta;
  }
  if (t.cdcntcusto > 0) {
    m.cdcntcusto = t.cdcntcusto;
    m.nucntcusto = t.nucntcusto;
  }
}

}  // namespace

// Returns false when the move doesn't exist; a refused deletion leaves as an exception instead.
bool TModelMovbancario::Delete(std::int32_t acdmovbancario) {
  bool ok = false;
  BalanceService::emTransacao([&](BalanceService& sv) { ok = Delete(sv, acdmovbancario); });
  return ok;
}

// Settles everything that depends on the move first and removes the move itself last. In each
// branch the refusals come before the first write.
bool TModelMovbancario::Delete(BalanceService& sv, std::int32_t acdmovbancario) {
  db::Transaction& tr = sv.transacao();
  const std::int64_t e = persistence::session().cdempresa();
  TMovBancario m;
  if (!lerMovimento(tr, m, e, acdmovbancario)) return false;
  // Debit leg of a transfer: the credit goes with it, provided its account's cash is open on its
  // date and it isn't reconciled. If the credit is no longer there, only the link is cleared and
  // the debit is still deleted.
  if (m.cdmovimentacao == 11 && m.cdmovbancariodestino != 0) {
    TMovBancario credito;
    const bool achou = lerMovimento(tr, credito, m.cdempresa, m.cdmovbancariodestino);
    if (achou) {
      if (!TControllerMovbancario::CaixaAberto(credito.cdconta, credito.dtemissao))
        throw core::ValidationError("Caixa da conta de destino encontra-se fechado na data " +
                                    core::displayDate(credito.dtemissao) + ".\r" + recusaCaixa);
      if (credito.boconciliado == "S")
        throw core::ValidationError("Movimento de origem (" + core::formatInt(credito.cdmovbancario) + ") da conta " +
                                    nomeDaConta(tr, credito.cdempresa, credito.cdconta) + "\restá conciliado.");
    }
    // The debit must stop naming the credit before the credit is deleted, or it would point to a
    // row that is gone.
    sv.alterarColunasMovimento(m.cdempresa, m.cdmovbancario, {{"cdmovbancariodestino", nulo()}});
    if (achou) sv.excluirMovimento(credito.cdempresa, credito.cdmovbancario);
  } else if (m.cdmovimentacao == 12) {
    TMovBancario debito;
    // The credit leg holds no code of its debit, so the debit is found backwards, by the link that
    // names this move. A credit with no such debit is simply deleted alone.
    if (carregarRegistro(tr, debito, "select * from movbancario where cdempresa=:e and cdmovbancariodestino=:m",
                         {{"e", m.cdempresa}, {"m", m.cdmovbancario}})) {
      if (!TControllerMovbancario::CaixaAberto(debito.cdconta, debito.dtemissao))
        throw core::ValidationError("Caixa da conta de origem (" + nomeDaConta(tr, debito.cdempresa, debito.cdconta) +
                                    ") encontra-se fechado na data " + core::displayDate(debito.dtemissao) + ".\r" +
                                    recusaCaixa);
      if (debito.boconciliado == "S")
        throw core::ValidationError("Movimento de destino (" + core::formatInt(debito.cdmovbancario) + ") da conta " +
                                    nomeDaConta(tr, debito.cdempresa, debito.cdconta) + "\restá conciliado.");
      // Same order as in the other direction: the link is removed before either row it joins.
      sv.alterarColunasMovimento(debito.cdempresa, debito.cdmovbancario, {{"cdmovbancariodestino", nulo()}});
      sv.excluirMovimento(debito.cdempresa, debito.cdmovbancario);
    }
  } else if (const std::string tabela = tabelaAdiantamento(m.cdmovimentacao); !tabela.empty()) {
    const std::string valor = tabela == "adntcliente" ? "vladntcliente" : "vladntfornecedor";
    // An advance counts as used when some of it was consumed or when its balance differs from its
    // value, nulls counting as 0. With value 100.00, used 0 and balance 100.00 it can go; with
    // balance 60.00 the count is 1 and the deletion is refused.
    const std::int64_t usados = inteiroDeMovModelo(tr.scalar(
        "select count(*) from " + tabela + " where cdempresa=:e and cdmovbancario=:m and (coalesce(vlutilizado, 0) > 0 " +
            "or coalesce(vlsaldo, 0) <> coalesce(" + valor + ", 0))",
        {{"e", m.cdempresa}, {"m", m.cdmovbancario}}));
    if (usados > 0) throw core::ValidationError("Saldo adiantamento usado.");
    // The settlements naming the advance lose the link, the advance goes.
    std::vector<std::int32_t> ligadas;
    {
      // For type 13 the join reads a.cdadntcliente=b.cdadntcliente. The codes are collected first
      // and the statement closed with its block, so the settlements aren't altered while the
      // cursor still reads them.
      db::Statement s(tr, "select b.cdbaixa from baixa b join " + tabela + " a on a.cdempresa=b.cdempresa and a.cd" +
                              tabela + "=b.cd" + tabela + " where a.cdempresa=:e and a.cdmovbancario=:m");
      s.setAll({{"e", m.cdempresa}, {"m", m.cdmovbancario}});
      s.execute();
      while (s.fetch()) ligadas.push_back(static_cast<std::int32_t>(inteiroDeMovModelo(s.value(0))));
    }
    // Each settlement is read whole and written back whole, with just the advance's code set to 0.
    // One that can't be read is skipped.
    for (std::int32_t cdbaixa : ligadas) {
      TBaixa b;
      if (!carregarRegistro(tr, b, "select * from baixa where cdempresa=:e and cdbaixa=:b",
                            {{"e", m.cdempresa}, {"b", cdbaixa}}))
        continue;
      if (tabela == "adntcliente")
        b.cdadntcliente = 0;
      else
        b.cdadntfornecedor = 0;
      sv.alterarBaixa(b);
    }
    // Comes after the settlements have let go of the advance and before the move it belongs to is
    // deleted.
    tr.execute("delete from " + tabela + " where cdempresa=:e and cdmovbancario=:m",
               {{"e", m.cdempresa}, {"m", m.cdmovbancario}});
  }
  // Types 200 and 201: deleting the reversal's settlement gives the advance
  // its amount back (the service recomputes it).
  return sv.excluirMovimento(m.cdempresa, m.cdmovbancario);
}

// Returns the code of the debit leg, the one that leads to the other.
std::int32_t TModelMovbancario::Transferencia(std::int32_t acdcontaorigem, std::int32_t acdcontadestino, Date adtf,
                                              Currency avalor) {
  std::int32_t codigo = 0;
  BalanceService::emTransacao(
      [&](BalanceService& sv) { codigo = Transferencia(sv, acdcontaorigem, acdcontadestino, adtf, avalor); });
  return codigo;
}

// For 40.00 the debit gets vllancamento and vlpagamento of 40.00, the credit vllancamento and
// vldeposito of 40.00, both on the same date and not reconciled. Only the debit records the
// destination account.
std::int32_t TModelMovbancario::Transferencia(BalanceService& sv, std::int32_t acdcontaorigem,
                                              std::int32_t acdcontadestino, Date adtf, Currency avalor) {
  db::Transaction& tr = sv.transacao();
  TMovBancario debito;
  debito.cdempresa = persistence::session().cdempresa();
  debito.vllancamento = debito.vlpagamento = avalor;
  debito.cdnatureza = "D";
  debito.boconciliado = "N";
  debito.cdmovimentacao = 11;
  debito.cdconta = acdcontaorigem;
  debito.cdcontadestino = acdcontadestino;
  debito.dtemissao = adtf;
  contasDoTipo(tr, debito);
  sv.incluirMovimento(debito);
  TMovBancario credito;
  credito.cdempresa = debito.cdempresa;
  credito.vllancamento = credito.vldeposito = avalor;
  credito.cdnatureza = "C";
  credito.boconciliado = "N";
  credito.cdmovimentacao = 12;
  credito.cdconta = acdcontadestino;
  credito.dtemissao = adtf;
  contasDoTipo(tr, credito);
  sv.incluirMovimento(credito);
  // The link is a separate update because the credit has no code until it has been inserted.
  // Delete depends on it to find the other leg, so both legs and the link must share one
  // transaction.
  sv.alterarColunasMovimento(debito.cdempresa, debito.cdmovbancario, {{"cdmovbancariodestino", credito.cdmovbancario}});
  return debito.cdmovbancario;
}

// Returns the new move's code, or 0 when the source doesn't exist. Later returns inside the lambda
// end it normally with the move already inserted, so the copy may stand without a settlement.
std::int32_t TModelMovbancario::copiar(std::int32_t acdmovbancario) {
  std::int32_t codigo = 0;
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    const std::int64_t e = persistence::session().cdempresa();
    TMovBancario m;
    if (!lerMovimento(tr, m, e, acdmovbancario)) return;
    TMovBancario novo;
    // Everything is copied, then whatever belongs to the original alone is reset: its code,
    // reconciliation, statement line, transfer link, balance and audit fields. A field added later
    // that is tied to one move must be reset here too.
    novo.CopiarObjeto(m);
    novo.cdmovbancario = 0;
    novo.dtemissao = Date(persistence::session().serverTimestamp());
    novo.boconciliado = "N";
    novo.cdextrato = 0;
    novo.cdmovbancariodestino = 0;
    novo.cdcontadestino = 0;
    novo.vlsaldo = Currency();
    novo.tsinclusao = {};
    novo.tsalteracao = {};
    novo.cdusuarioi = novo.cdusuarioa = 0;
    novo.cdcomputadori = novo.cdcomputadora = 0;
    sv.incluirMovimento(novo);
    codigo = novo.cdmovbancario;

    // Just the settlement with the lowest code is carried over, and a move without settlements
    // ends here.
    TBaixa b;
    if (!carregarRegistro(tr, b,
                          "select first 1 * from baixa where cdempresa=:e and cdmovbancario=:m order by cdbaixa",
                          {{"e", m.cdempresa}, {"m", m.cdmovbancario}}))
      return;
    TBaixa copia = b;
    copia.cdbaixa = 0;
    copia.dtbaixa = novo.dtemissao;
    copia.cdmovbancario = novo.cdmovbancario;
    copia.tsinclusao = {};
    copia.tsalteracao = {};
    copia.cdusuarioi = copia.cdusuarioa = 0;
    copia.cdcomputadori = copia.cdcomputadora = 0;
    // The copied settlement can't settle the original title again, so the title is duplicated as
    // well, as a receivable here or a payable below.
    if (b.cdduplicata != 0) {
      TDuplicata d;
      if (!carregarRegistro(tr, d, "select * from duplicata where cdduplicata=:d", {{"d", b.cdduplicata}})) return;
      // The code is drawn before the insert because the title's number is built from it: code 57
      // gives "RCT57".
      d.cdduplicata = persistence::TGerar::GerarCodigo(tr, "duplicata");
      d.cdstduplicata = 1;
      d.nuduplicata = "RCT" + core::formatInt(d.cdduplicata);
      d.dtemissao = d.dtentrada = d.dtvencimento = d.dtprorrogacao = novo.dtemissao;
      d.cdtpduplicata = 1;
      // The new title starts unsettled: a title of 250.00 gets 0 settled and a balance of 250.00,
      // whatever the original had already received.
      d.vlbaixa = d.vlrecebido = Currency();
      d.vlsaldo = d.vlduplicata;
      d.dtbaixa = {};
      d.tsinclusao = {};
      d.tsalteracao = {};
      d.cdusuarioi = d.cdusuarioa = 0;
      d.cdcomputadori = d.cdcomputadora = 0;
      // The qualified call runs the base class's Insert without virtual dispatch; the row itself
      // is written by the SQL on the next line.
      d.persistence::TRegistroID::Insert(true);
      tr.execute(d.SQLInsert(), d.AllParams());
      copia.cdduplicata = d.cdduplicata;
      // The settlement takes the new title's code and number together, so both name the same
      // title.
      copia.nubaixa = d.nuduplicata;
    } else if (b.cdautpagto != 0) {
      TAutPagto a;
      if (!carregarRegistro(tr, a, "select * from autpagto where cdautpagto=:a", {{"a", b.cdautpagto}})) return;
      // Mirrors the receivable case, with the number prefixed "DSP".
      a.cdautpagto = persistence::TGerar::GerarCodigo(tr, "autpagto");
      a.cdstautpagto = 1;
      a.nuautpagto = "DSP" + core::formatInt(a.cdautpagto);
      a.dtemissao = a.dtentrada = a.dtvencimento = a.dtprorrogacao = novo.dtemissao;
      a.vlbaixa = a.vlrecebido = Currency();
      a.vlsaldo = a.vlautpagto;
      a.dtbaixa = {};
      a.tsinclusao = {};
      a.tsalteracao = {};
      a.cdusuarioi = a.cdusuarioa = 0;
      a.cdcomputadori = a.cdcomputadora = 0;
      a.persistence::TRegistroID::Insert(true);
      tr.execute(a.SQLInsert(), a.AllParams());
      copia.cdautpagto = a.cdautpagto;
      copia.nubaixa = a.nuautpagto;
    } else {
      // A settlement tied to neither kind of title is not copied.
      return;
    }
    // Last step, since the settlement names both the new move and the new title, which must exist
    // by then.
    sv.incluirBaixa(copia);
  });
  return codigo;
}

// Takes back the reconciled mark when no statement line supports it, neither one named by the move
// nor one that names the move.
void TModelMovbancario::CheckConciliado(std::int32_t acdmovbancario) {
  BalanceService::emTransacao([&](BalanceService& sv) {
    TMovBancario m;
    if (!lerMovimento(sv.transacao(), m, persistence::session().cdempresa(), acdmovbancario)) return;
    if (m.boconciliado != "S" || m.cdextrato != 0) return;
    // A move reconciled with lines that point to it (one move with one or
    // several lines) has its statement lines too: it stays reconciled.
    const core::Value linhas =
        sv.transacao().scalar("select count(*) from extrato where cdempresa=:e and cdmovbancario=:m",
                              {{"e", m.cdempresa}, {"m", m.cdmovbancario}});
    const std::int64_t* n = std::get_if<std::int64_t>(&linhas);
    const std::int32_t* n32 = std::get_if<std::int32_t>(&linhas);
    if ((n && *n > 0) || (n32 && *n32 > 0)) return;
    sv.alterarColunasMovimento(m.cdempresa, m.cdmovbancario, {{"boconciliado", std::string("N")}});
  });
}

// Marks the move without naming a statement line, so CheckConciliado will undo the mark if nothing
// ties the move to a line. False means the move wasn't found.
bool TModelMovbancario::Conciliar(std::int32_t acdmovbancario) {
  bool ok = false;
  BalanceService::emTransacao([&](BalanceService& sv) {
    TMovBancario m;
    if (!lerMovimento(sv.transacao(), m, persistence::session().cdempresa(), acdmovbancario)) return;
    sv.alterarColunasMovimento(m.cdempresa, m.cdmovbancario, {{"boconciliado", std::string("S")}});
    ok = true;
  });
  return ok;
}

// Ties the move to a statement line. With abodtconciliacao "S" the move and its settlements also
// take the line's date; otherwise, or when the line has no date, only the two reconciliation
// columns change.
void TModelMovbancario::ConciliarComExtrato(BalanceService& sv, std::int32_t cdmovbancario, std::int32_t cdextrato,
                                            const std::string& abodtconciliacao) {
  db::Transaction& tr = sv.transacao();
  TMovBancario m;
  if (!lerMovimento(tr, m, persistence::session().cdempresa(), cdmovbancario)) return;
  m.boconciliado = "S";
  m.cdextrato = cdextrato;
  if (abodtconciliacao == "S") {
    const core::Value dia =
        tr.scalar("select dtemissao from extrato where cdempresa=:e and cdextrato=:x", {{"e", m.cdempresa}, {"x", cdextrato}});
    // The column may come back as a date or a timestamp; the latter loses its time. Anything else
    // leaves the date empty, which leads to the columns-only update at the end.
    Date data;
    if (const auto* d = std::get_if<Date>(&dia)) data = *d;
    if (const auto* d = std::get_if<core::DateTime>(&dia)) data = Date(*d);
    if (!data.isEmpty()) {
      m.dtemissao = data;
      std::vector<std::int32_t> baixas;
      {
        db::Statement s(tr, "select cdbaixa from baixa where cdempresa=:e and cdmovbancario=:m order by cdbaixa");
        s.setAll({{"e", m.cdempresa}, {"m", m.cdmovbancario}});
        s.execute();
        while (s.fetch()) baixas.push_back(static_cast<std::int32_t>(inteiroDeMovModelo(s.value(0))));
      }
      // The date moves the account's balances: a full write of the move, then
      // of each settlement.
      sv.alterarMovimento(m);
      // Settlements follow the move's date, so a move of the 10th matched to a line of the 12th
      // has them all dated the 12th.
      for (std::int32_t cd : baixas) {
        TBaixa b;
        if (!carregarRegistro(tr, b, "select * from baixa where cdempresa=:e and cdbaixa=:b", {{"e", m.cdempresa}, {"b", cd}}))
          continue;
        b.dtbaixa = data;
        sv.alterarBaixa(b);
      }
      return;
    }
  }
  sv.alterarColunasMovimento(m.cdempresa, m.cdmovbancario,
                             {{"boconciliado", std::string("S")}, {"cdextrato", cdextrato}});
}

// Counts any move of the account with that number, whatever its type. The move being edited is
// left out by its code, so keeping its own number isn't a duplicate. It reads in a transaction of
// its own, not one the caller may have open.
bool TModelMovbancario::NumeroChequeDuplicado(std::int32_t cdconta, const std::string& nucheque,
                                              std::int32_t cdmovbancario) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const std::int64_t n = inteiroDeMovModelo(
      tr.scalar("select count(*) from movbancario where cdempresa=:e and cdconta=:c and numovbancario=:n "
                "and cdmovbancario<>:m",
                {{"e", persistence::session().cdempresa()}, {"c", cdconta}, {"n", nucheque}, {"m", cdmovbancario}}));
  tr.commit();
  return n > 0;
}

// Needs a session whose company uses the chart of accounts, and the move's movimentacao already
// loaded, as nothing is read here. Modules 3 and 4, whose moves get their value from settlement
// rows, fall to false.
bool TModelMovbancario::LiberarPlanoContas(const TMovBancario& movbancario) {
  app::TSessao* s = app::TSessao::instance();
  if (!s || s->empresa.boplconta != "S") return false;
  switch (movbancario.movimentacao.cdtpmodulo) {
    case 1: case 2: case 5: case 6: case 7: case 8: return true;
    default: return false;
  }
}

}  // namespace orvane::finance
