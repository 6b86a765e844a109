#include "purchasing/quotations/orm/pedidomaterial.h"

#include <vector>

#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::purchasing {

using namespace persistence;
using core::Currency;

const RecordMeta& TPedidoMaterial::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TPedidoMaterial::cdpedidomaterial, "cdpedidomaterial", Pk));
    c.push_back(col(&TPedidoMaterial::cdstpedidomaterial, "cdstpedidomaterial", FK));
    c.push_back(col(&TPedidoMaterial::cdtppedidomaterial, "cdtppedidomaterial", FK));
    c.push_back(col(&TPedidoMaterial::cdorcamento, "cdorcamento", FK));
    c.push_back(col(&TPedidoMaterial::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TPedidoMaterial::dtemprego, "dtemprego"));
    return RecordMeta("pedidomaterial", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TPedidoMaterial>(); });
  }();
  return meta;
}

const RecordMeta& TItPedidoMaterial::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TItPedidoMaterial::cditpedidomaterial, "cditpedidomaterial", Pk));
    c.push_back(col(&TItPedidoMaterial::cdpedidomaterial, "cdpedidomaterial", FK | AObrigatorio));
    c.push_back(col(&TItPedidoMaterial::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TItPedidoMaterial::cddigitado, "cddigitado"));
    c.push_back(col(&TItPedidoMaterial::qtsolicitada, "qtsolicitada"));
    c.push_back(col(&TItPedidoMaterial::qtpeca, "qtpeca"));
    c.push_back(col(&TItPedidoMaterial::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&TItPedidoMaterial::vlorcamento, "vlorcamento"));
    c.push_back(col(&TItPedidoMaterial::dsformula, "dsformula"));
    c.push_back(col(&TItPedidoMaterial::vlultimacotacao, "vlultimacotacao"));
    return RecordMeta("itpedidomaterial", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TItPedidoMaterial>(); });
  }();
  return meta;
}

int TitpedidomaterialList::IndiceProduto(std::int32_t cdproduto) const {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i]->cdproduto == cdproduto) return static_cast<int>(i);
  return -1;
}

void TitpedidomaterialList::Inserir(platform::db::Transaction& tr, core::DateTime agora) {
  for (auto& i : items) {
    if (i->tsinclusao.isEmpty()) i->tsinclusao = agora;
    if (i->tsalteracao.isEmpty()) i->tsalteracao = agora;
    i->Insert(true);
    tr.execute(i->SQLInsert(), i->AllParams());
  }
}

Currency TModelItPedidoMaterial::VlUltimaCotacao(std::int32_t cdproduto, std::int64_t cdempresa) {
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr,
                             "select first 1 i.cditpedidomaterial from itpedidomaterial i where i.cdempresa=:e and "
                             "i.cdproduto=:p and exists (select 1 from itpedidomaterialfornecedor f where "
                             "f.cdempresa=i.cdempresa and f.cditpedidomaterial=i.cditpedidomaterial and "
                             "f.bovencedor='S') order by i.cditpedidomaterial desc");
  st.set("e", cdempresa);
  st.set("p", cdproduto);
  st.execute();
  if (!st.fetch()) return {};
  const std::int64_t item = st.asInt64(0);
  st.closeCursor();
  platform::db::Statement q(tr,
                            "select vlunitario, bovencedor from itpedidomaterialfornecedor where cdempresa=:e and "
                            "cditpedidomaterial=:i order by cdfornecedor");
  q.set("e", cdempresa);
  q.set("i", item);
  q.execute();
  std::vector<std::pair<Currency, bool>> linhas;
  while (q.fetch()) {
    Currency v;
    detail::assignValue(v, q.value(0));
    linhas.emplace_back(v, !q.isNull(1) && q.asString(1) == "S");
  }
  tr.commit();
  for (const auto& [v, vencedor] : linhas)
    if (vencedor) {
      if (!v.isZero()) return v;
      break;
    }
  if (linhas.empty()) return {};
  Currency menor = linhas.front().first;
  for (const auto& l : linhas)
    if (l.first < menor) menor = l.first;
  return menor;
}

void registerPurchaseQuotationRecords() {
  registerRecord(TPedidoMaterial::Meta());
  registerRecord(TItPedidoMaterial::Meta());
}

}  // namespace orvane::purchasing
