// The automatic settlement of an NFC-e's cash titles.
#include <set>
#include <string>

#include "core/interaction.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

namespace {

// Settles the titles of an NFC-e that fall due on their day of issue. For each one, the payment
// means leads to a collection type, which supplies the bank account and the movement code; a
// missing link is reported to the user and the title is left open. With all links present, a bank
// movement and a settlement pointing to it are recorded, and the title's balance in memory goes to
// zero.
struct TipoCobranca {
  bool achou = false;
  std::int32_t cdtpcobranca = 0;
  std::string nmtpcobranca;
  std::int32_t cdconta = 0;
  std::int32_t cdmovimentacao = 0;
};

// The company's collection type of the payment means: the first that names
// both its account and its movement, else the first of all (what it lacks is
// then told).
TipoCobranca tipoCobranca(std::int64_t cdempresa, std::int32_t cdtpag) {
  TipoCobranca t;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdtpcobranca, nmtpcobranca, cdconta, cdmovimentacao from tpcobranca where cdempresa = "
                       ":e and cdtpag = :t order by case when cdconta is not null and cdmovimentacao is not null then "
                       "0 else 1 end, cdtpcobranca");
  st.setAll({{"e", cdempresa}, {"t", cdtpag}});
  st.execute();
  // Only the first row of the ordering is used; with no row, achou stays false and the codes stay
  // 0.
  if (st.fetch()) {
    t.achou = true;
    t.cdtpcobranca = static_cast<std::int32_t>(sales::inteiroDe(st.value(0)));
    t.nmtpcobranca = st.isNull(1) ? std::string() : core::trimRight(st.asString(1));
    t.cdconta = static_cast<std::int32_t>(sales::inteiroDe(st.value(2)));
    t.cdmovimentacao = static_cast<std::int32_t>(sales::inteiroDe(st.value(3)));
  }
  tr.commit();
  return t;
}

// Gives a label for messages: code 3 named "Cartão" becomes "3 - Cartão", and a code without a
// name stays "3".
std::string nomeTpag(std::int32_t cdtpag) {
  const std::string n = core::trimRight(
      persistence::TGetSQL::getStr("select nmtpag from tpag where cdtpag = :c", {{"c", cdtpag}}));
  return std::to_string(cdtpag) + (n.empty() ? "" : " - " + n);
}

constexpr const char* kSemBaixa = "Não foi possível fazer a baixa automática do contas a receber\r";

}  // namespace

// Returns true when at least one title was settled. A title that cannot be settled does not stop
// the others, and documents other than "65" are left alone.
bool TModelSaida::BaixaAutomaticaNFCe(TSaida& saida) {
  if (saida.nudocfiscalicms != "65") return false;
  bool baixou = false;
  std::set<std::string> avisados;
  const std::int64_t e = saida.cdempresa != 0 ? saida.cdempresa : session().cdempresa();
  for (auto& p : saida.duplicata.items) {
    finance::TDuplicata& d = *p;
    if (d.dtvencimento != d.dtemissao) continue;
    const TipoCobranca t = tipoCobranca(e, d.cdtpag);
    // Each missing link is told once, naming the payment means or the
    // collection type that lacks it.
    auto avisar = [&](const std::string& motivo, const std::string& qual) {
      // The key joins the reason and the name, so two titles with the same unlinked payment means
      // give one message, while a different means gives its own.
      if (avisados.insert(motivo + qual).second)
        session().interaction().inform(std::string(kSemBaixa) + motivo + "\r" + qual);
    };
    const std::string tipo = "Tipo de cobrança: " + std::to_string(t.cdtpcobranca) +
                             (t.nmtpcobranca.empty() ? "" : " - " + t.nmtpcobranca);
    if (!t.achou) {
      avisar("porque não tem a vinculação do tipo de cobrança com o tipo de pagamento.",
             "Tipo de pagamento: " + nomeTpag(d.cdtpag));
      continue;
    }
    // The checks run in the order of the chain, so only the first missing link of a title is told.
    if (t.cdconta == 0) {
      avisar("porque não tem a vinculação da conta com o tipo de cobrança.", tipo);
      continue;
    }
    if (t.cdmovimentacao == 0) {
      avisar("porque não tem a vinculação da movimentação com o tipo de cobrança.", tipo);
      continue;
    }
    // Only a wholly open title is settled: one of 100.00 with a balance of 40.00 is left alone.
    // The zeroed balance below also keeps a settled title from being taken again on a second call
    // with the same object.
    if (d.vlduplicata != d.vlsaldo) continue;
    // Each title gets its own call, with its movement and settlement inside it.
    finance::BalanceService::emTransacao([&](finance::BalanceService& servico) {
      finance::TMovBancario m;
      m.cdempresa = e;
      m.cdconta = t.cdconta;
      m.cdmovimentacao = t.cdmovimentacao;
      m.dtemissao = d.dtemissao;
      m.vllancamento = d.vlduplicata;
      m.vldeposito = d.vlduplicata;
      m.cdnatureza = "C";
      m.boconciliado = "N";
      servico.incluirMovimento(m);
      finance::TBaixa b;
      b.cdempresa = e;
      // The settlement refers to the movement by its code, so the movement has to be included
      // first.
      b.cdmovbancario = m.cdmovbancario;
      b.cdtpbaixa = 1;
      b.cdduplicata = d.cdduplicata;
      b.nubaixa = d.nuduplicata;
      b.dtbaixa = d.dtemissao;
      b.dtapuracao = d.dtemissao;
      // The full title value is used for the movement and the settlement alike, which the balance
      // test above makes possible.
      b.vlbaixa = d.vlduplicata;
      b.vlliquido = d.vlduplicata;
      servico.incluirBaixa(b);
    });
    d.vlsaldo = core::Currency();
    baixou = true;
  }
  return baixou;
}

}  // namespace orvane::invoicing
