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

bool TControllerConciliacao::GerarMovimento(const Item* l) { return l && l->boconciliado == "N"; }

bool TControllerConciliacao::GerarDespesa(const Item* l) { return GerarMovimento(l) && l->vlpagamento > Currency(); }

bool TControllerConciliacao::UmParaUm(const Item* l, const Item* m) {
  if (!l || !m || l->boconciliado != "N" || m->boconciliado != "N") return false;
  return (l->vlpagamento == m->vlpagamento && !l->vlpagamento.isZero()) ||
         (l->vldeposito == m->vldeposito && !l->vldeposito.isZero());
}

bool TControllerConciliacao::Desconciliar(const Item* l) { return l && l->boconciliado == "S"; }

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
  const char* sinal = referencia > soma ? ">" : referencia < soma ? "<" : "=";
  c.altera = true;
  c.texto = std::string(pagamento ? "Pagamento: R$ " : "Depósito: R$ ") + dinheiroCc(referencia) + " " + rotuloRef + " " +
            sinal + " R$ " + dinheiroCc(soma) + " " + rotuloSoma;
  c.cor = referencia == soma ? Cor::Azul : referencia > soma ? Cor::Verde : Cor::Vermelho;
  c.alteraConciliar = true;
  c.conciliar = referencia == soma;
  return c;
}

bool TControllerConciliacao::Conciliar(const std::vector<Item>& linhas, const std::vector<Item>& movimentos,
                                       const Item* linha, const Item* movimento, const std::string& bodt) {
  auto recusar = [] { throw core::ValidationError(kRecusaCc); };
  const std::int64_t e = session().cdempresa();
  if (linhas.size() == 1) {
    const Item& l = linhas.front();
    std::vector<Item> movs = movimentos;
    if (movs.empty()) {
      if (!movimento) return false;
      movs.push_back(*movimento);
    }
    for (const Item& m : movs)
      if (m.boconciliado == "S") recusar();
    const Comparacao c = Comparar(false, &l, nullptr, movs);
    if (l.boconciliado == "S" || !c.conciliar) recusar();
    BalanceService::emTransacao([&](BalanceService& sv) {
      TModelExtrato::Conciliar(sv.transacao(), l.codigo);
      for (const Item& m : movs) TModelMovbancario::ConciliarComExtrato(sv, m.codigo, l.codigo, bodt);
    });
    return true;
  }
  if (!movimento) return false;
  if (linhas.empty()) {
    if (!linha) return false;
    if (!UmParaUm(linha, movimento)) recusar();
    BalanceService::emTransacao([&](BalanceService& sv) {
      sv.alterarColunasMovimento(e, movimento->codigo, {{"boconciliado", std::string("S")}});
      TModelExtrato::ConciliarComMovbancario(sv.transacao(), linha->codigo, movimento->codigo);
    });
    return true;
  }
  for (const Item& l : linhas)
    if (l.boconciliado == "S") recusar();
  const Comparacao c = Comparar(true, nullptr, movimento, linhas);
  if (movimento->boconciliado == "S" || !c.conciliar) recusar();
  BalanceService::emTransacao([&](BalanceService& sv) {
    sv.alterarColunasMovimento(e, movimento->codigo, {{"boconciliado", std::string("S")}});
    for (const Item& l : linhas) TModelExtrato::ConciliarComMovbancario(sv.transacao(), l.codigo, movimento->codigo);
  });
  return true;
}

void TControllerConciliacao::desfazer(BalanceService& sv, const std::vector<std::int32_t>& linhas) {
  db::Transaction& tr = sv.transacao();
  const std::int64_t e = session().cdempresa();
  for (std::int32_t x : linhas) {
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
  if (!session().interaction().confirm("Tem certeza que deseja desconciliar?")) return false;
  BalanceService::emTransacao([&](BalanceService& sv) { desfazer(sv, linhas); });
  return true;
}

bool TControllerConciliacao::ExcluirLinhas(const std::vector<std::int32_t>& linhas) {
  if (linhas.empty()) return false;
  if (!session().interaction().confirm("Tem certeza que deseja excluir?")) return false;
  BalanceService::emTransacao([&](BalanceService& sv) {
    desfazer(sv, linhas);
    for (std::int32_t x : linhas)
      sv.transacao().execute("delete from extrato where cdempresa=:e and cdextrato=:x",
                             {{"e", session().cdempresa()}, {"x", x}});
  });
  return true;
}

std::string TControllerConciliacao::Filtro(int conciliacao, int valor) {
  std::string a = conciliacao == 0 ? "BOCONCILIADO='S'" : conciliacao == 1 ? "BOCONCILIADO='N'" : "";
  const std::string b = valor == 0 ? "VLPAGAMENTO>0" : valor == 1 ? "VLDEPOSITO>0" : "";
  if (!a.empty() && !b.empty()) return a + " and " + b;
  return a.empty() ? b : a;
}

}  // namespace orvane::finance
