// The reconciliation marks of statement lines: written in the caller's
// transaction, audit columns untouched, only the session company's line.
#include "finance/bank/statements/model/extrato.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// Reads a statement line back as one string, so a single comparison covers the mark, the link and
// the audit columns.
class Extratos : public SaldosFixture {
 protected:
  // The company is a parameter, so a test can also look at a line outside the session's company. A
  // null cdmovbancario reads as 0.
  std::string linha(std::int64_t empresa, std::int32_t cd) {
    return texto("select boconciliado || ' ' || coalesce(cdmovbancario, 0) || ' ' || cdusuarioa || ' ' || tsalteracao "
                 "from extrato where cdempresa=:e and cdextrato=:x",
                 {{"e", empresa}, {"x", cd}});
  }
};

TEST_F(Extratos, ConciliarMarcaALinhaNaTransacaoDoChamador) {
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  // Both companies hold a line with code 40, so an update that filtered by code alone would change
  // two rows.
  for (std::int64_t e : {1, 2})
    exec("insert into extrato (cdempresa, cdextrato, cdconta, dtemissao, cdnatureza, vlextrato, boconciliado, "
         "cdusuarioa, tsalteracao) values (:e, 40, 1, '2026-03-17', 'D', -50, 'N', 3, '2026-03-01 08:00:00')",
         {{"e", e}});
  const std::string intocada = "N 0 3 2026-03-01 08:00:00.0000";

  // Commits whatever f returns, so a false result below is not the effect of a rollback.
  auto emTransacao = [&](auto&& f) {
    db::Transaction tr(s->confire());
    const bool r = f(tr);
    tr.commit();
    return r;
  };
  {
    // Rolled back with the caller's transaction.
    db::Transaction tr(s->confire());
    EXPECT_TRUE(TModelExtrato::Conciliar(tr, 40));
    tr.rollback();
  }
  // Had Conciliar committed by itself, the mark would have survived the rollback.
  EXPECT_EQ(linha(1, 40), intocada);

  EXPECT_TRUE(emTransacao([](db::Transaction& tr) { return TModelExtrato::Conciliar(tr, 40); }));
  EXPECT_EQ(linha(1, 40), "S 0 3 2026-03-01 08:00:00.0000") << "the audit columns stay";
  EXPECT_EQ(linha(2, 40), intocada) << "another company's line";
  // The result tells that the line was found, not that its value changed.
  EXPECT_TRUE(emTransacao([](db::Transaction& tr) { return TModelExtrato::Conciliar(tr, 40); })) << "again: same mark";
  EXPECT_EQ(linha(1, 40), "S 0 3 2026-03-01 08:00:00.0000");

  EXPECT_TRUE(emTransacao([](db::Transaction& tr) { return TModelExtrato::ConciliarComMovbancario(tr, 40, 77); }));
  // The link goes from 0 to 77 while the mark stays S.
  EXPECT_EQ(linha(1, 40), "S 77 3 2026-03-01 08:00:00.0000");
  EXPECT_EQ(linha(2, 40), intocada);

  EXPECT_FALSE(emTransacao([](db::Transaction& tr) { return TModelExtrato::Conciliar(tr, 41); })) << "no such line";
  EXPECT_FALSE(emTransacao([](db::Transaction& tr) { return TModelExtrato::ConciliarComMovbancario(tr, 41, 77); }));
  // The misses on code 41 inserted nothing, so the two original lines remain.
  EXPECT_EQ(num("select count(*) from extrato"), 2);
}

}  // namespace
}  // namespace orvane::finance::teste
