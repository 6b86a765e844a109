/*
 * Runs the database operations on payable titles that reach beyond one record: repairing and
 * settling through the balance service, checking for settlements, creating a freight payable and
 * changing dates in bulk. Balance work happens inside a BalanceService::emTransacao callback,
 * where an early return leaves the outer result at 0. The other writes use a transaction of their
 * own or gather commands in a list that runs at the end. The company, the server date and the
 * channel for messages come from the session.
 */
#include "finance/titles/payables/model/autpagto.h"

#include <variant>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_check.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/payables/orm/valores.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "session/classe/principal.h"

namespace orvane::finance {

namespace db = platform::db;
using core::Currency;

namespace {
// Reads a scalar as an integer whether it arrives with 64 or 32 bits. Null or a value of another
// type becomes 0, which the callers take as no rows.
std::int64_t inteiroDe(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
}  // namespace

// The count is set inside the callback and told only after emTransacao has returned, so the
// message does not wait on the user in the middle of the work. A title of another company leaves
// it at 0, and the message still appears.
int TModelAutpagto::AjusteBaixa(std::int32_t acdautpagto) {
  const std::int64_t e = persistence::session().cdempresa();
  int n = 0;
  BalanceService::emTransacao([&](BalanceService& sv) {
    if (acdautpagto != 0) {
      // Only a title of the session's company is the session's to repair.
      if (inteiroDe(sv.transacao().scalar("select count(*) from autpagto where cdempresa=:e and cdautpagto=:a",
                                          {{"e", e}, {"a", acdautpagto}})) == 0)
        return;
      sv.recalcularAutpagto(acdautpagto);
      n = 1;
    } else {
      const std::unique_ptr<core::Progress> progresso =
          persistence::session().interaction().startProgress("Ajuste de baixa", 1);
      n = BalanceCheck::Reparar(sv, e, BalanceCheck::Alcance::Autpagto, 0, progresso.get());
    }
  });
  persistence::session().interaction().ask(core::MessageKind::Information,
                                           "Ajuste Realizado em " + core::formatInt(n) + " registros.", core::ButtonOk);
  return n;
}

std::int32_t TModelAutpagto::BaixarComAdiantamento(TAutPagto& autpagto, std::int32_t cdadntfornecedor,
                                                   Currency vlutilizado) {
  std::int32_t codigo = 0;
  BalanceService::emTransacao([&](BalanceService& sv) {
    db::Transaction& tr = sv.transacao();
    TAdntFornecedor a;
    // The advance is looked up in the title's company, or in the session's when the title carries
    // none. If it is not found, codigo stays 0 and nothing is settled or read again.
    if (!carregarRegistro(tr, a, "select * from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a",
                          {{"e", autpagto.cdempresa ? autpagto.cdempresa : persistence::session().cdempresa()},
                           {"a", cdadntfornecedor}}))
      return;
    TBaixa b;
    b.cdempresa = a.cdempresa;
    b.cdautpagto = autpagto.cdautpagto;
    b.vlbaixa = b.vlliquido = vlutilizado;
    b.cdadntfornecedor = cdadntfornecedor;
    b.dtbaixa = core::Date(persistence::session().serverTimestamp());
    sv.incluirBaixa(b);
    if (!a.dshistorico.empty()) {
      // The base is the history held in autpagto, not the stored one. "Frete" with an advance's
      // "Sinal" gives "Frete - Sinal"; a blank history takes "Sinal" alone, without the dash.
      std::string historico = core::trimRight(autpagto.dshistorico);
      historico += historico.empty() ? a.dshistorico : " - " + a.dshistorico;
      tr.execute("update autpagto set dshistorico=:h where cdautpagto=:a",
                 {{"h", app::PrimeirosCaracteres(historico, 250)}, {"a", autpagto.cdautpagto}});
    }
    codigo = b.cdbaixa;
  });
  // The balance service received only the settlement, so the caller's object keeps its old balance
  // and history until this read.
  if (codigo != 0)
    carregarRegistro(autpagto, "select * from autpagto where cdautpagto=:a", {{"a", autpagto.cdautpagto}});
  return codigo;
}

bool TModelAutpagto::ExisteBaixaConta(std::int32_t value) {
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  const std::int64_t n = inteiroDe(tr.scalar("select count(*) from baixa where cdempresa=:e and cdautpagto=:a",
                                             {{"e", persistence::session().cdempresa()}, {"a", value}}));
  tr.commit();
  return n > 0;
}

// The verdict is left to TautpagtoList::VerificarBaixa, which throws at the first title that
// blocks. A receipt without titles passes.
void TModelAutpagto::VerificarBaixaExclusao(std::int32_t acdentrada) {
  TautpagtoList lista;
  lista.LerSql("select * from autpagto where cdempresa=" + core::formatInt(persistence::session().cdempresa()) +
               " and cdentrada=" + core::formatInt(acdentrada));
  lista.VerificarBaixa();
}

std::int32_t TModelAutpagto::InserirAutPagtoRPA(std::int32_t pcdrpa, std::int64_t pcdfornecedor, Currency pvalor) {
  TAutPagto a;
  db::Transaction tr(persistence::session().confire());
  a.cdempresa = persistence::session().cdempresa();
  // The code must come first, because the title's number is that same code as text. Generating it
  // in the inserting transaction keeps both steps together.
  a.cdautpagto = persistence::TGerar::GerarCodigo(tr, "autpagto");
  a.nuautpagto = core::formatInt(a.cdautpagto);
  a.cdfornecedor = pcdfornecedor;
  a.cdstautpagto = 1;
  a.dtemissao = a.dtentrada = a.dtvencimento = a.dtprorrogacao = core::Date(persistence::session().serverTimestamp());
  // Nothing is settled yet, so the balance starts equal to the amount.
  a.vlautpagto = a.vlsaldo = pvalor;
  a.dshistorico = "Pagto de Frete do RPA " + core::formatInt(pcdrpa);
  a.persistence::TRegistroID::Insert(true);
  tr.execute(a.SQLInsert(), a.AllParams());
  tr.commit();
  return a.cdautpagto;
}

// Inside the switch, continue drops the title and goes on to the next, while break leads to the
// Update and the queued command below. The loop itself writes nothing.
int TModelAutpagto::AlterarDatas(AlteracaoData tipo, const std::vector<std::int32_t>& titulos, core::Date nova) {
  core::Interaction& pessoa = persistence::session().interaction();
  persistence::TCmdSQLList lista;
  auto daNota = [&](const TAutPagto& t) {
    pessoa.inform("O contas a pagar " + t.nuautpagto + " faz parte de uma nota fiscal de compra.\r"
                  "Alteração será ignorada para este contas a pagar.");
  };
  for (std::int32_t cd : titulos) {
    TAutPagto t;
    if (!carregarRegistro(t, "select * from autpagto where cdautpagto=:a", {{"a", cd}})) continue;
    switch (tipo) {
      case AlteracaoData::Vencimento:
        // Refusals are silent here. A title issued on 10/03 accepts 10/03 as its new due date, but
        // not 09/03.
        if (t.vlsaldo.isZero() || t.cdstautpagto != 1 || nova < t.dtemissao) continue;
        t.dtvencimento = t.dtprorrogacao = nova;
        break;
      case AlteracaoData::EmissaoEntrada:
        // The comparisons are strict: for a title settled and due on 15/05, a new issue date of
        // 15/05 passes these two checks and 16/05 is refused.
        if (!t.dtbaixa.isEmpty() && t.dtbaixa < nova) {
          pessoa.inform("O contas a pagar " + t.nuautpagto + " está com a data da baixa " +
                        core::displayDate(t.dtbaixa) + " está menor do que a nova data de emissão.");
          continue;
        }
        if (t.dtvencimento < nova) {
          pessoa.inform("O contas a pagar " + t.nuautpagto + " está com a data de vencimento " +
                        core::displayDate(t.dtvencimento) + " está menor do que a nova data de emissão.");
          continue;
        }
        if (t.cdentrada >= 1) {
          daNota(t);
          continue;
        }
        t.dtemissao = t.dtentrada = nova;
        break;
      case AlteracaoData::EmissaoIgualVencimento:
        if (!t.dtbaixa.isEmpty() && t.dtbaixa < t.dtvencimento) {
          pessoa.inform("O contas a pagar " + t.nuautpagto + " está com a data da baixa " +
                        core::displayDate(t.dtbaixa) + " está menor do que a data de vencimento.");
          continue;
        }
        if (t.cdentrada >= 1) {
          daNota(t);
          continue;
        }
        t.dtemissao = t.dtentrada = t.dtvencimento;
        break;
    }
    t.Update(true);
    lista.Adicionar(comandoAlterar(t));
  }
  const int n = lista.Count();
  // The queued updates run together here; when no title qualified, nothing runs and the result is
  // 0.
  if (n > 0) lista.ExecutaScript();
  return n;
}

}  // namespace orvane::finance
