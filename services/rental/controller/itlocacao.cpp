#include "services/rental/controller/itlocacao.h"

#include <variant>

#include "persistence/sessioncontext.h"

namespace orvane::services {

namespace db = platform::db;

namespace {
std::int64_t numeroDe(const core::Value& v) {
  if (const auto* a = std::get_if<std::int32_t>(&v)) return *a;
  if (const auto* b = std::get_if<std::int64_t>(&v)) return *b;
  return 0;
}
}  // namespace

bool TControllerItLocacao::ExisteFaturamento(db::Transaction& tr, std::int32_t cditlocacao,
                                             std::int32_t cditsaidaIgnorar) {
  return numeroDe(tr.scalar("select count(*) from itsaida where cdempresa = :e and cditlocacao = :i and "
                           "cditsaida <> :s",
                           {{"e", persistence::session().cdempresa()}, {"i", cditlocacao}, {"s", cditsaidaIgnorar}})) > 0;
}

std::int32_t TControllerItLocacao::getStatusAnteriorAtual(db::Transaction& tr, std::int32_t cditlocacao,
                                                          std::int32_t posicao, std::int32_t ignorar) {
  if (posicao < 1) return 0;
  db::Statement st(tr, std::string("select cdstitlocacao from hstitlocacao where cdempresa = :e and cditlocacao = :i") +
                           (ignorar != 0 ? " and cdstitlocacao <> :g" : "") +
                           " order by tsinclusao desc, cdhstitlocacao desc");
  db::Params p{{"e", persistence::session().cdempresa()}, {"i", cditlocacao}};
  if (ignorar != 0) p.add("g", ignorar);
  st.setAll(p);
  st.execute();
  std::int32_t status = 0;
  for (std::int32_t n = 0; n < posicao; ++n) {
    if (!st.fetch()) {
      status = 0;
      break;
    }
    status = static_cast<std::int32_t>(numeroDe(st.value(0)));
  }
  st.closeCursor();
  return status;
}

}  // namespace orvane::services
