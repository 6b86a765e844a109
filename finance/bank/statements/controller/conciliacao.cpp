/*
 * Decides which reconciling actions a pair of rows allows, compares the sums of a selection, and
 * writes or removes the links between statement lines and bank moves. The methods are static and
 * keep no state; rows come in as Item values. Comparar gives the running text for a selection and,
 * inside Conciliar, the final test on rows read again under lock. A link may sit on the line
 * (cdmovbancario) or on the move (cdextrato), depending on the branch of Conciliar, so desfazer
 * clears both.
 */
#include "finance/bank/statements/controller/conciliacao.h"

#include "session/rotina/numbermask.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/moves/model/movbancario.h"
#include "finance/bank/statements/model/extrato.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;
using persistence::session;

namespace {

using Item = TControllerConciliacao::Item;

// A null row counts as not reconciled, and so does one at "P".
bool conciliadoCc(const Item* i) { return i && i->boconciliado == "S"; }
std::string dinheiroCc(Currency v) { return app::formatNumber("###,###,##0.00", v); }
const char* kRecusaCc = "Não é possível conciliar.";

}  // namespace

std::string TControllerConciliacao::SqlExtrato(std::int64_t e, std::int32_t cdconta, core::Date inicio, core::Date fim) {
  return "SELECT E.*,T.NMTPEXTRATO,C.BOATIVAR,C.NMCATEXTRATO FROM EXTRATO E LEFT JOIN TPEXTRATO T ON "
         "T.CDTPEXTRATO=E.CDTPEXTRATO AND E.CDEMPRESA=T.CDEMPRESA LEFT JOIN CATEXTRATO C ON "
         "C.CDCATEXTRATO=E.CDCATEXTRATO AND C.CDEMPRESA=E.CDEMPRESA WHERE E.CDEMPRESA=" +
         core::formatInt(e) + " AND E.CDCONTA=" + core::formatInt(cdconta) + " AND E.DTEMISSAO BETWEEN " +
         core::quoteSql(core::sqlDate(inicio)) + " AND " + core::quoteSql(core::sqlDate(fim)) +
         " ORDER BY E.DTEMISSAO,E.CDEXTRATO";
}

std::string TControllerConciliacao::TextoConciliacao(const std::string& bo) {
  return bo == "S" ? "Conciliado" : bo == "P" ? "Pré-Conciliado" : "Não conciliado";
}

// Asks for exactly "N", so a line at "P" or with an empty flag is denied a new move, and
// GerarDespesa inherits that.
bool TControllerConciliacao::GerarMovimento(const Item* l) { return l && l->boconciliado == "N"; }

bool TControllerConciliacao::GerarDespesa(const Item* l) { return GerarMovimento(l) && l->vlpagamento > Currency(); }

bool TControllerConciliacao::UmParaUm(const Item* l, const Item* m) {
  if (!l || !m || l->boconciliado != "N" || m->boconciliado != "N") return false;
  // The zero tests matter because the unused side is 0 in both rows. A payment line of 100.00 and
  // a payment move of 90.00 agree on deposit 0 = 0 and must still fail.
  return (l->vlpagamento == m->vlpagamento && !l->vlpagamento.isZero()) ||
         (l->vldeposito == m->vldeposito && !l->vldeposito.isZero());
}

bool TControllerConciliacao::Desconciliar(const Item* l) { return l && l->boconciliado == "S"; }

// A reconciled row clears the text (altera with an empty texto). No reference, or one without a
// positive amount, changes nothing. A selected row without an amount on the reference's side gives
// the refusal text. Only a full comparison sets alteraConciliar.
TControllerConciliacao::Comparacao TControllerConciliacao::Comparar(bool noExtrato, const Item* linha,
                                                                    const Item* movimento,
                                                                    const std::vector<Item>& selecionados) {
  Comparacao c;
  if (conciliadoCc(linha) || conciliadoCc(movimento)) {
    c.altera = true;
    return c;
  }
  const Item* ref = noExtrato ? movimento : linha;
  if (!ref) return c;
  bool pagamento = false;
  if (ref->vlpagamento > Currency()) pagamento = true;
  else if (!(ref->vldeposito > Currency())) return c;
  Currency soma;
  // An empty selection sums to 0, so conciliar stays false. The flags of the selected rows are not
  // looked at, which is why Conciliar tests them itself.
  for (const Item& i : selecionados) {
    const Currency v = pagamento ? i.vlpagamento : i.vldeposito;
    if (!(v > Currency())) {
      c.altera = true;
      c.texto = kRecusaCc;
      return c;
    }
    soma += v;
  }
  const Currency referencia = pagamento ? ref->vlpagamento : ref->vldeposito;
  const char* rotuloRef = noExtrato ? "(Sistema)" : "(Extrato)";
  const char* rotuloSoma = noExtrato ? "(Extrato)" : "(Sistema)";
  // Example: a reference of 150.00 with 100.00 selected gives ">" and Verde; 50.00 more gives "=",
  // Azul and conciliar true; another 10.00 gives "<" and Vermelho.
  const char* sinal = referencia > soma ? ">" : referencia < soma ? "<" : "=";
  c.altera = true;
  c.texto = std::string(pagamento ? "Pagamento: R$ " : "Depósito: R$ ") + dinheiroCc(referencia) + " " + rotuloRef + " " +
            sinal + " R$ " + dinheiroCc(soma) + " " + rotuloSoma;
  c.cor = referencia == soma ? Cor::Azul : referencia > soma ? Cor::Verde : Cor::Vermelho;
  c.alteraConciliar = true;
  c.conciliar = referencia == soma;
  return c;
}

namespace {

Currency moedaCc(const core::Value& v) {
  if (const auto* c = std::get_if<Currency>(&v)) return *c;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return Currency::fromUnits(*i);
  if (const auto* i = std::get_if<std::int32_t>(&v)) return Currency::fromUnits(*i);
  if (const auto* d = std::get_if<double>(&v)) return Currency::fromDouble(*d);
  return {};
}

// The rows as stored, locked for the write: a line or move reconciled, or an
// amount changed, on another workstation since the grids were read decides here.
// A row gone meanwhile reads as reconciled, so nothing is written for it.
Item gravado(db::Transaction& tr, const char* tabela, const Item& i) {
  // tabela names the table and, after "cd", its key column: "extrato" gives cdextrato. It goes
  // straight into the SQL, so it has to be a fixed name from the code, not input.
  const std::string t = tabela;
  db::Statement s(tr, "select boconciliado, coalesce(vlpagamento, 0), coalesce(vldeposito, 0) from " + t +
                          " where cdempresa=:e and cd" + t + "=:c with lock");
  s.setAll({{"e", session().cdempresa()}, {"c", i.codigo}});
  s.execute();
  Item r;
  r.codigo = i.codigo;
  r.vinculo = i.vinculo;
  r.boconciliado = "S";
  if (s.fetch()) {
    r.boconciliado = s.isNull(0) ? std::string() : core::trimBlanks(s.asString(0));
    r.vlpagamento = moedaCc(s.value(1));
    r.vldeposito = moedaCc(s.value(2));
  }
  s.closeCursor();
  return r;
}

std::vector<Item> gravados(db::Transaction& tr, const char* tabela, const std::vector<Item>& itens) {
  std::vector<Item> r;
  r.reserve(itens.size());
  for (const Item& i : itens) r.push_back(gravado(tr, tabela, i));
  return r;
}

}  // namespace

// With no line selected, or with several, movimentosTela is ignored and the focused move is used.
// A missing focused row returns false before a transaction opens; a failed test throws inside it,
// before the first write.
bool TControllerConciliacao::Conciliar(const std::vector<Item>& linhasTela, const std::vector<Item>& movimentosTela,
                                       const Item* linhaTela, const Item* movimentoTela, const std::string& bodt) {
  auto recusar = [] { throw core::ValidationError(kRecusaCc); };
  const std::int64_t e = session().cdempresa();
  if (linhasTela.size() == 1) {
    std::vector<Item> movsTela = movimentosTela;
    if (movsTela.empty()) {
      if (!movimentoTela) return false;
      movsTela.push_back(*movimentoTela);
    }
    BalanceService::emTransacao([&](BalanceService& sv) {
      const Item l = gravado(sv.transacao(), "extrato", linhasTela.front());
      const std::vector<Item> movs = gravados(sv.transacao(), "movbancario", movsTela);
      for (const Item& m : movs)
        if (m.boconciliado == "S") recusar();
      const Comparacao c = Comparar(false, &l, nullptr, movs);
      if (l.boconciliado == "S" || !c.conciliar) recusar();
      // No move code is passed for the line; instead each move is given the line's code. That lets
      // several moves belong to one line, such as 30.00 and 70.00 for a line of 100.00.
      TModelExtrato::Conciliar(sv.transacao(), l.codigo);
      for (const Item& m : movs) TModelMovbancario::ConciliarComExtrato(sv, m.codigo, l.codigo, bodt);
    });
    return true;
  }
  if (!movimentoTela) return false;
  if (linhasTela.empty()) {
    if (!linhaTela) return false;
    BalanceService::emTransacao([&](BalanceService& sv) {
      const Item linha = gravado(sv.transacao(), "extrato", *linhaTela);
      const Item movimento = gravado(sv.transacao(), "movbancario", *movimentoTela);
      if (!UmParaUm(&linha, &movimento)) recusar();
      // In the one-to-one case the link goes the other way: the line is given the move's code and
      // the move gets only its flag.
      sv.alterarColunasMovimento(e, movimento.codigo, {{"boconciliado", std::string("S")}});
      TModelExtrato::ConciliarComMovbancario(sv.transacao(), linha.codigo, movimento.codigo);
    });
    return true;
  }
  BalanceService::emTransacao([&](BalanceService& sv) {
    const Item movimento = gravado(sv.transacao(), "movbancario", *movimentoTela);
    const std::vector<Item> linhas = gravados(sv.transacao(), "extrato", linhasTela);
    for (const Item& l : linhas)
      if (l.boconciliado == "S") recusar();
    // The mirrored case: the move is the reference and the selected lines are summed, so one move
    // of 100.00 can close lines of 40.00 and 60.00, each of them given the move's code.
    const Comparacao c = Comparar(true, nullptr, &movimento, linhas);
    if (movimento.boconciliado == "S" || !c.conciliar) recusar();
    sv.alterarColunasMovimento(e, movimento.codigo, {{"boconciliado", std::string("S")}});
    for (const Item& l : linhas) TModelExtrato::ConciliarComMovbancario(sv.transacao(), l.codigo, movimento.codigo);
  });
  return true;
}

void TControllerConciliacao::desfazer(BalanceService& sv, const std::vector<std::int32_t>& linhas) {
  db::Transaction& tr = sv.transacao();
  const std::int64_t e = session().cdempresa();
  for (std::int32_t x : linhas) {
    // Has to be read before the updates below, which clear it.
    const core::Value v =
        tr.scalar("select cdmovbancario from extrato where cdempresa=:e and cdextrato=:x", {{"e", e}, {"x", x}});
    std::int64_t mov = 0;
    if (const auto* n = std::get_if<std::int64_t>(&v)) mov = *n;
    if (const auto* n = std::get_if<std::int32_t>(&v)) mov = *n;
    if (mov != 0) {
      // Every line of that move, and the move.
      tr.execute("update extrato set boconciliado='N',cdmovbancario=null where cdempresa=:e and cdmovbancario=:m",
                 {{"e", e}, {"m", mov}});
      tr.execute("update movbancario set boconciliado='N',cdextrato=null where cdempresa=:e and cdmovbancario=:m",
                 {{"e", e}, {"m", mov}});
    }
    // The line, and every move reconciled with it.
    tr.execute("update extrato set boconciliado='N',cdmovbancario=null where cdempresa=:e and cdextrato=:x",
               {{"e", e}, {"x", x}});
    tr.execute("update movbancario set boconciliado='N',cdextrato=null where cdempresa=:e and cdextrato=:x",
               {{"e", e}, {"x", x}});
  }
}

bool TControllerConciliacao::Desconciliar(const std::vector<std::int32_t>& linhas) {
  if (linhas.empty()) return false;
  // Asked before the transaction opens, so no row locks are held while the person decides.
  if (!session().interaction().confirm("Tem certeza que deseja desconciliar?")) return false;
  BalanceService::emTransacao([&](BalanceService& sv) { desfazer(sv, linhas); });
  return true;
}

bool TControllerConciliacao::ExcluirLinhas(const std::vector<std::int32_t>& linhas) {
  if (linhas.empty()) return false;
  if (!session().interaction().confirm("Tem certeza que deseja excluir?")) return false;
  BalanceService::emTransacao([&](BalanceService& sv) {
    // The links go first: desfazer finds the move through the line's row, and after the delete
    // that move would stay at "S".
    desfazer(sv, linhas);
    for (std::int32_t x : linhas)
      sv.transacao().execute("delete from extrato where cdempresa=:e and cdextrato=:x",
                             {{"e", session().cdempresa()}, {"x", x}});
  });
  return true;
}

// Any other number adds no condition. Filtro(1, 0) gives "BOCONCILIADO='N' and VLPAGAMENTO>0",
// Filtro(2, 1) only "VLDEPOSITO>0", Filtro(2, 2) an empty text. Lines at "P" match neither 0 nor 1
// of the first choice.
std::string TControllerConciliacao::Filtro(int conciliacao, int valor) {
  std::string a = conciliacao == 0 ? "BOCONCILIADO='S'" : conciliacao == 1 ? "BOCONCILIADO='N'" : "";
  const std::string b = valor == 0 ? "VLPAGAMENTO>0" : valor == 1 ? "VLDEPOSITO>0" : "";
  if (!a.empty() && !b.empty()) return a + " and " + b;
  return a.empty() ? b : a;
}

}  // namespace orvane::finance
