/*
 * Matches open statement lines with bank moves, or drafts new moves from rules, and later writes
 * the approved pairs. Propor loads the lines, keeps the kind in tipo_ and fills propostas_ through
 * proporExistente or proporNovo. The caller can change the aprovado marks in that same vector
 * before Aplicar walks it, so Propor has to run first, and a new Propor drops the earlier
 * proposals. No transaction stays open between the two, which is why Aplicar reads the reconciled
 * flags again.
 */
#include "finance/bank/statements/controller/aprovar_conciliado.h"

#include <set>

#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/moves/model/movbancario.h"
#include "finance/bank/statements/model/extrato.h"
#include "finance/bank/statements/orm/extrato.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

// Null columns read as empty text, 0, zero money or an empty date in these four readers, so a
// Linha or Proposta has no null state. Trailing blanks go here, which lets a padded flag compare
// equal to "S".
std::string textoAc(db::Statement& s, int i) { return s.isNull(i) ? std::string() : core::trimRight(s.asString(i)); }
std::int32_t inteiroAc(db::Statement& s, int i) { return s.isNull(i) ? 0 : static_cast<std::int32_t>(s.asInt64(i)); }
Currency moedaAc(db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  const core::Value v = s.value(i);
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*n);
  return {};
}
core::Date dataAc(db::Statement& s, int i) {
  if (s.isNull(i)) return {};
  const core::Value v = s.value(i);
  if (const auto* d = std::get_if<core::Date>(&v)) return *d;
  if (const auto* d = std::get_if<core::DateTime>(&v)) return core::Date(*d);
  return {};
}

// The moves already proposed in this run.
std::set<std::int32_t>& propostosAc(std::vector<TControllerAprovarConciliado::Proposta>& ps,
                                    std::set<std::int32_t>& usados) {
  usados.clear();
  for (const auto& p : ps) usados.insert(p.cdmovbancario);
  return usados;
}

}  // namespace

// The returned reference is to the member vector, which the next call empties and refills. A key
// with no row is skipped silently, and a line with no match adds nothing.
const std::vector<TControllerAprovarConciliado::Proposta>& TControllerAprovarConciliado::Propor(
    const std::vector<std::int32_t>& extratos, const std::string& tipo) {
  tipo_ = tipo;
  propostas_.clear();
  std::vector<Linha> linhas;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement s(tr,
                    "select e.cdextrato, e.cdconta, e.cdtpextrato, e.cdcatextrato, e.dtemissao, e.nuextrato, "
                    "e.cdnatureza, t.nmtpextrato, c.nmcatextrato, e.boconciliado, e.vlpagamento, e.vldeposito "
                    "from extrato e left join tpextrato t on t.cdempresa=e.cdempresa and t.cdtpextrato=e.cdtpextrato "
                    "left join catextrato c on c.cdempresa=e.cdempresa and c.cdcatextrato=e.cdcatextrato "
                    "where e.cdempresa=:e and e.cdextrato=:x");
    for (std::int32_t x : extratos) {
      s.setAll({{"e", session().cdempresa()}, {"x", x}});
      s.execute();
      if (s.fetch()) {
        Linha l;
        l.cdextrato = inteiroAc(s, 0);
        l.cdconta = inteiroAc(s, 1);
        l.cdtpextrato = inteiroAc(s, 2);
        l.cdcatextrato = inteiroAc(s, 3);
        l.dtemissao = dataAc(s, 4);
        l.nuextrato = textoAc(s, 5);
        l.cdnatureza = textoAc(s, 6);
        l.nmtpextrato = textoAc(s, 7);
        l.nmcatextrato = textoAc(s, 8);
        l.boconciliado = textoAc(s, 9);
        l.vlpagamento = moedaAc(s, 10);
        l.vldeposito = moedaAc(s, 11);
        // Only "S" is left out. A line at "P" or with a null flag still gets a proposal.
        if (l.boconciliado != "S") linhas.push_back(l);
      }
      s.closeCursor();
    }
    tr.commit();
  }
  auto progresso = session().interaction().startProgress("Pré-Conciliar", 1);
  progresso->setMax(0, static_cast<double>(linhas.size()));
  for (const Linha& l : linhas) {
    progresso->step(0, "Extrato " + core::formatInt(l.cdextrato));
    // Each call sees the proposals of the earlier lines, so the order of extratos decides which
    // line gets a move that would fit two. Every kind but "lk" searches the existing moves.
    if (tipo == "lk") proporNovo(l);
    else proporExistente(l);
  }
  return propostas_;
}

bool TControllerAprovarConciliado::proporExistente(const Linha& l) {
  // "cp" compares payments only; "dv" needs an amount.
  std::string sql = "select cdmovbancario from movbancario where boconciliado='N' and cdempresa=:e and cdconta=:c ";
  db::Params p{{"e", session().cdempresa()}, {"c", l.cdconta}};
  // The cheque number takes the place of the date here: the move may have been issued on another
  // day than the line.
  if (tipo_ == "cp") {
    if (l.vlpagamento <= Currency()) return false;
    sql += "and vlpagamento=:v and numovbancario=:n ";
    p.add("v", l.vlpagamento).add("n", l.nuextrato);
  } else if (l.vlpagamento > Currency()) {
    // Any kind other than "cp" gets here. A payment amount wins over a deposit when the line has
    // both.
    sql += "and vlpagamento=:v and dtemissao=:d ";
    p.add("v", l.vlpagamento).add("d", l.dtemissao);
  } else if (l.vldeposito > Currency()) {
    sql += "and vldeposito=:v and dtemissao=:d ";
    p.add("v", l.vldeposito).add("d", l.dtemissao);
  } else {
    return false;
  }
  sql += "order by dtemissao desc, cdmovbancario";
  std::set<std::int32_t> usados;
  propostosAc(propostas_, usados);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  std::int32_t achado = 0;
  {
    db::Statement s(tr, sql);
    s.setAll(p);
    s.execute();
    while (s.fetch()) {
      const std::int32_t cd = inteiroAc(s, 0);
      if (usados.count(cd) == 0) {
        achado = cd;
        break;
      }
    }
    s.closeCursor();
  }
  if (achado != 0) {
    db::Statement s(tr,
                    "SELECT MOVBANCARIO.BOCONCILIADO,MOVBANCARIO.DTEMISSAO,MOVBANCARIO.CDMOVBANCARIO,mv.NMMOVIMENTACAO,"
                    "MOVBANCARIO.DSHISTORICO,MOVBANCARIO.VLPAGAMENTO,MOVBANCARIO.VLSALDO,MOVBANCARIO.VLDEPOSITO,"
                    "MOVBANCARIO.NUMOVBANCARIO,MOVBANCARIO.VLLANCAMENTO,MOVBANCARIO.CDNATUREZA,"
                    "MOVBANCARIO.CDMOVIMENTACAO FROM MOVBANCARIO left JOIN MOVIMENTACAO MV on "
                    "mv.cdmovimentacao=MOVBANCARIO.cdmovimentacao and MOVBANCARIO.cdempresa=mv.cdempresa WHERE "
                    "MOVBANCARIO.cdempresa=:e and MOVBANCARIO.CDMOVBANCARIO=:m");
    s.setAll({{"e", session().cdempresa()}, {"m", achado}});
    s.execute();
    if (s.fetch()) {
      Proposta pr;
      pr.dtemissao = dataAc(s, 1);
      pr.cdmovbancario = inteiroAc(s, 2);
      pr.nmmovimentacao = textoAc(s, 3);
      pr.dshistorico = textoAc(s, 4);
      pr.vlpagamento = moedaAc(s, 5);
      pr.vlsaldo = moedaAc(s, 6);
      pr.vldeposito = moedaAc(s, 7);
      pr.numovbancario = textoAc(s, 8);
      pr.vllancamento = moedaAc(s, 9);
      pr.cdnatureza = textoAc(s, 10);
      pr.cdmovimentacao = inteiroAc(s, 11);
      pr.linha = l;
      propostas_.push_back(pr);
    }
    s.closeCursor();
  }
  tr.commit();
  return achado != 0;
}

// Needs a rule for the line's type and category; a negative index means there is none and the line
// gets no proposal. The move itself is not written until Aplicar.
bool TControllerAprovarConciliado::proporNovo(const Linha& l) {
  TlinkextratoList regras;
  const int i = regras.AdicionarSeNaoExistir(l.cdtpextrato, l.cdcatextrato);
  if (i < 0) return false;
  const TLinkExtrato& r = *regras.items[static_cast<std::size_t>(i)];
  TmovimentacaoList tipos;
  Proposta p;
  p.novo = true;
  p.cdmovimentacao = r.cdmovimentacao;
  p.nmmovimentacao = tipos.nomedocodigo(r.cdmovimentacao);
  p.dtemissao = l.dtemissao;
  // The code is taken now: a proposal left out leaves a gap.
  p.cdmovbancario = persistence::TGerar::GerarCodigo("movbancario");
  if (!r.dshistorico.empty()) p.dshistorico = r.dshistorico;
  p.cdnatureza = l.cdnatureza;
  // Nature "D" fills the payment side, any other nature the deposit side, and vllancamento repeats
  // the amount. A "D" line with payment 80.00 gives vlpagamento 80.00, vllancamento 80.00 and
  // vldeposito 0.
  if (l.cdnatureza == "D") p.vlpagamento = p.vllancamento = l.vlpagamento;
  else p.vldeposito = p.vllancamento = l.vldeposito;
  // Without a rule account cdplconta stays 0, which tells Aplicar to keep the account of the
  // movement type.
  if (!r.nuplconta.empty()) {
    p.nuplconta = r.nuplconta;
    p.cdplconta = r.cdplconta;
  }
  p.linha = l;
  propostas_.push_back(p);
  return true;
}

bool TControllerAprovarConciliado::Aplicar(const std::string& bodtconciliacao) {
  bool algum = false;
  // aprovado starts true, so proposals nobody touched count as approved.
  for (const Proposta& p : propostas_) algum = algum || p.aprovado;
  if (!algum) return false;
  BalanceService::emTransacao([&](BalanceService& sv) { Aplicar(sv, bodtconciliacao); });
  return true;
}

// Works inside the service's transaction and does not commit, so a caller can join it to other
// writes. A refusal throws in mid-loop, when earlier proposals may already have been written to
// that transaction, so it must not be committed afterwards.
void TControllerAprovarConciliado::Aplicar(BalanceService& sv, const std::string& bodtconciliacao) {
  db::Transaction& tr = sv.transacao();
  const std::int64_t e = session().cdempresa();
  TmovimentacaoList tipos;
  std::set<std::int32_t> linhas;
  for (const Proposta& p : propostas_) {
    if (!p.aprovado) continue;
    // What another workstation reconciled meanwhile is not reconciled again.
    const core::Value flag = tr.scalar("select boconciliado from extrato where cdempresa=:e and cdextrato=:x",
                                       {{"e", e}, {"x", p.linha.cdextrato}});
    // Two cases refuse a line: its stored flag is "S", or an earlier approved proposal of this run
    // had the same line, as when a key was passed twice to Propor. insert().second is false in the
    // latter case.
    if (const auto* f = std::get_if<std::string>(&flag); (f && core::trimBlanks(*f) == "S") || !linhas.insert(p.linha.cdextrato).second)
      throw core::ValidationError("Extrato " + core::formatInt(p.linha.cdextrato) + " já foi conciliado.");
    if (p.novo) {
      TMovBancario m;
      m.cdmovbancario = p.cdmovbancario;
      m.cdextrato = p.linha.cdextrato;
      m.cdconta = p.linha.cdconta;
      m.cdmovimentacao = p.cdmovimentacao;
      m.dtemissao = p.dtemissao;
      m.vllancamento = p.vllancamento;
      m.cdnatureza = p.cdnatureza;
      m.vldeposito = p.vldeposito;
      m.vlpagamento = p.vlpagamento;
      m.dshistorico = p.dshistorico;
      m.boconciliado = "S";
      if (const TMovimentacao* t = tipos.AdicionarSeNaoExistirObjeto(p.cdmovimentacao)) {
        m.cdplconta = t->cdplconta;
        m.nuplconta = t->nuplconta;
        m.cdcntcusto = t->cdcntcusto;
        m.nucntcusto = t->nucntcusto;
      }
      // The rule's chart account, taught for this kind of line, comes first.
      if (p.cdplconta != 0) {
        m.cdplconta = p.cdplconta;
        m.nuplconta = p.nuplconta;
      }
      sv.incluirMovimento(m);
    } else {
      // Stricter than the line's test: a flag that does not come back as text is refused too.
      const core::Value mv = tr.scalar("select boconciliado from movbancario where cdempresa=:e and cdmovbancario=:m",
                                       {{"e", e}, {"m", p.cdmovbancario}});
      if (const auto* f = std::get_if<std::string>(&mv); !f || core::trimBlanks(*f) == "S")
        throw core::ValidationError("Movimento " + core::formatInt(p.cdmovbancario) + " já foi conciliado.");
    }
    // Runs for both kinds and is given only the move's code, so a new move has to be inserted
    // before it.
    TModelMovbancario::ConciliarComExtrato(sv, p.cdmovbancario, p.linha.cdextrato, bodtconciliacao);
    TModelExtrato::Conciliar(tr, p.linha.cdextrato);
  }
}

}  // namespace orvane::finance
