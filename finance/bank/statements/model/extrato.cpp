/*
 * Sets the reconciled mark on one statement line of the session's company, with or without a bank
 * move, through one shared update.
 */
#include "finance/bank/statements/model/extrato.h"

#include "persistence/sessioncontext.h"

namespace orvane::finance {

namespace db = platform::db;

namespace {

bool marcar(db::Transaction& tr, std::int32_t cdextrato, const core::Value& cdmovbancario, bool comMovimento) {
  db::Params p{{"e", persistence::session().cdempresa()}, {"x", cdextrato}};
  // The parameter is bound only when the chosen statement contains :m.
  if (comMovimento) p.add("m", cdmovbancario);
  const char* sql = comMovimento ? "update extrato set boconciliado='S', cdmovbancario=:m "
                                   "where cdempresa=:e and cdextrato=:x"
                                 : "update extrato set boconciliado='S' where cdempresa=:e and cdextrato=:x";
  // No matching row means false.
  return tr.execute(sql, p) > 0;
}

}  // namespace

bool TModelExtrato::Conciliar(db::Transaction& tr, std::int32_t acdextrato) {
  return marcar(tr, acdextrato, core::Null{}, false);
}

bool TModelExtrato::ConciliarComMovbancario(db::Transaction& tr, std::int32_t acdextrato, std::int32_t acdmovbancario) {
  // Move code 0 means no move and is written as null, not as 0.
  return marcar(tr, acdextrato,
                acdmovbancario ? core::Value(std::int64_t{acdmovbancario}) : core::Value(core::Null{}), true);
}

}  // namespace orvane::finance
