// The automatic settlement of an NFC-e's cash titles.
#include "core/interaction.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/titles/payables/orm/baixa.h"
#include "invoicing/invoices/model/saida.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/orm/transacao.h"

namespace orvane::invoicing {

namespace db = platform::db;
using persistence::session;

namespace {

struct TipoCobranca {
  bool achou = false;
  std::int32_t cdconta = 0;
  std::int32_t cdmovimentacao = 0;
};

// The company's first collection type of the payment means.
TipoCobranca tipoCobranca(std::int64_t cdempresa, std::int32_t cdtpag) {
  TipoCobranca t;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdconta, cdmovimentacao from tpcobranca where cdempresa = :e and cdtpag = :t order by "
                       "cdtpcobranca");
  st.setAll({{"e", cdempresa}, {"t", cdtpag}});
  st.execute();
  if (st.fetch()) {
    t.achou = true;
    t.cdconta = static_cast<std::int32_t>(sales::inteiroDe(st.value(0)));
    t.cdmovimentacao = static_cast<std::int32_t>(sales::inteiroDe(st.value(1)));
  }
  return t;
}

constexpr const char* kSemBaixa = "Não foi possível fazer a baixa automática do contas a receber\r";

}  // namespace

bool TModelSaida::BaixaAutomaticaNFCe(TSaida& saida) {
  if (saida.nudocfiscalicms != "65") return false;
  bool baixou = false;
  const std::int64_t e = saida.cdempresa != 0 ? saida.cdempresa : session().cdempresa();
  for (auto& p : saida.duplicata.items) {
    finance::TDuplicata& d = *p;
    if (d.dtvencimento != d.dtemissao) continue;
    const TipoCobranca t = tipoCobranca(e, d.cdtpag);
    if (!t.achou) {
      session().interaction().inform(std::string(kSemBaixa) +
                                     "porque não tem a vinculação do tipo de cobrança com o tipo de pagamento.");
      continue;
    }
    if (t.cdconta == 0) {
      session().interaction().inform(std::string(kSemBaixa) +
                                     "porque não tem a vinculação da conta com o tipo de cobrança.");
      continue;
    }
    if (t.cdmovimentacao == 0) {
      session().interaction().inform(std::string(kSemBaixa) +
                                     "porque não tem a vinculação da movimentação com o tipo de cobrança.");
      continue;
    }
    if (d.vlduplicata != d.vlsaldo) continue;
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
      b.cdmovbancario = m.cdmovbancario;
      b.cdtpbaixa = 1;
      b.cdduplicata = d.cdduplicata;
      b.nubaixa = d.nuduplicata;
      b.dtbaixa = d.dtemissao;
      b.dtapuracao = d.dtemissao;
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
