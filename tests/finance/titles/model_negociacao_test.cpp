// Renegotiations of receivables on the database: dates and values of the new
// titles, their numbers, histories and commission shares, processing and undo
// through the balance service, the refusals, and a recomputed commission of
// an old title following into the titles that replaced it.
#include <cstdio>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/renegotiations/model/negociacao.h"
#include "finance/titles/renegotiations/orm/negociacao.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// Builds a renegotiation of two receivables and checks what its operations leave in the database
// and in memory. The fixture records the old titles as entries, totals them, generates the new
// instalments and stores the whole; tests then process it, which settles the old titles and
// creates the new ones, or undo it, which reverses both. The header's status decides which of the
// two is allowed, and it is taken from the database rather than from the copy in memory.
// Commission travels the same path, from the entries to the total and then in shares to the new
// titles.
core::Date diaNg(int d, int m, int a) { return core::Date::fromCivil(a, m, d); }

class Negociacao : public SaldosFixture {
 protected:
  // The title's number is its code as text, which is why the histories of the new titles read
  // "1001,1002". The customer must be the renegotiation's own, since processing refuses a title of
  // another one.
  void titulo(std::int32_t cd, double face, double comissao) {
    duplicata(cd, face, comissao);
    exec("update duplicata set cdcliente=10, nuduplicata=:n where cdduplicata=:c",
         {{"c", cd}, {"n", core::formatInt(cd)}});
  }
  // Renegotiation 57 of customer 10 dated 20/03/2026: titles 1001 (600.00,
  // commission 6.00) and 1002 (400.00, commission 4.00).
  TNegociacao negociacao(int parcelas) {
    titulo(1001, 600, 6);
    titulo(1002, 400, 4);
    TNegociacao n;
    n.cdempresa = 1;
    n.cdnegociacao = 57;
    n.cdcliente = 10;
    n.cdstnegociacao = 1;
    n.dtemissao = diaNg(20, 3, 2026);
    n.nuparcela = parcelas;
    n.nudiavencimento = 10;
    n.dshistorico = "ACORDO";
    for (std::int32_t cd : {1001, 1002}) {
      TNegociacaoEntrada* e = n.negociacaoentrada.New();
      e->cdduplicata = cd;
      e->nuduplicata = core::formatInt(cd);
      // The entry keeps the open balance as it was when the title joined. Processing compares it
      // with the title's balance at that moment and refuses if the two differ.
      e->vlduplicata = e->vltotal = valor("select vlsaldo from duplicata where cdduplicata=:c", {{"c", cd}});
      e->vlcomissao = valor("select vlcomissao from duplicata where cdduplicata=:c", {{"c", cd}});
    }
    // The order matters: the totals of the entries must be on the header before Gerar, which
    // divides vltotal into instalments, and the instalments must exist before Gravar stores them.
    negociacao::GravarTotais(n);
    negociacao::Gerar(n);
    negociacao::Gravar(n);
    return n;
  }
};

TEST_F(Negociacao, SharesDatesAndCommission) {
  // The first due date is the first chosen day after the issue date: issued on the 10th with day
  // 15 it falls in the same month, but issued on the 15th itself it moves to the next. Day 31
  // becomes 28 in February and returns to 31 in March, so the chosen day is kept and not the
  // shortened one. The last instalment takes the remainder: 0.25 in three gives 0.08, 0.08 and
  // 0.09.
  struct Caso {
    core::Date emissao;
    int dia, n;
    double total;
    std::vector<std::string> esperado;
  } casos[] = {
      {diaNg(10, 1, 2025), 15, 3, 1000, {"2025-01-15 333.33", "2025-02-15 333.33", "2025-03-15 333.34"}},
      {diaNg(15, 1, 2025), 15, 1, 50, {"2025-02-15 50.00"}},
      {diaNg(31, 1, 2025), 31, 3, 0.25, {"2025-02-28 0.08", "2025-03-31 0.08", "2025-04-30 0.09"}},
      {diaNg(20, 12, 2025), 5, 2, 1.00, {"2026-01-05 0.50", "2026-02-05 0.50"}},
  };
  for (const Caso& c : casos) {
    TNegociacao n;
    n.cdcliente = 10;
    n.dtemissao = c.emissao;
    n.nudiavencimento = c.dia;
    n.nuparcela = c.n;
    n.vltotal = reais(c.total);
    negociacao::Gerar(n);
    std::vector<std::string> obtido;
    for (const auto& s : n.negociacaoSaida.items) {
      const core::CivilDateTime d = s->dtvencimento.civil();
      char b[40];
      // Dates and amounts are compared as one text per instalment, so a failure shows the whole
      // schedule. The dates come from the civil parts and do not depend on a locale.
      std::snprintf(b, sizeof b, "%04d-%02d-%02d %.2f", d.year, d.month, d.day, s->vlduplicata.toDouble());
      obtido.push_back(b);
    }
    EXPECT_EQ(obtido, c.esperado);
  }
  TNegociacao n;
  n.cdcliente = 10;
  n.dtemissao = diaNg(1, 3, 2026);
  n.nudiavencimento = 5;
  n.nuparcela = 8;
  // An eighth of 1.00 is 0.125, which becomes 0.12. Seven of those make 0.84, so the last
  // instalment is 0.16.
  n.vltotal = reais(1.00);
  negociacao::Gerar(n);
  EXPECT_EQ(n.negociacaoSaida[0].vlduplicata, reais(0.12));
  EXPECT_EQ(n.negociacaoSaida[7].vlduplicata, reais(0.16));
  // Commission 10.00 over 333.33, 333.33, 333.34.
  TNegociacao c;
  c.negociacaoentrada.New()->vlcomissao = reais(10);
  for (double v : {333.33, 333.33, 333.34}) c.negociacaoSaida.New()->vlduplicata = reais(v);
  // The base is the sum of the new rows themselves, as no header total is set here. 10.00 x 333.33
  // / 1000.00 gives 3.33 twice; the last row takes what is left, 3.34, where its own proportion
  // would round to 3.33 and lose a cent.
  negociacao::CalcularComissao(c);
  EXPECT_EQ(c.negociacaoSaida[0].vlcomissao, reais(3.33));
  EXPECT_EQ(c.negociacaoSaida[1].vlcomissao, reais(3.33));
  EXPECT_EQ(c.negociacaoSaida[2].vlcomissao, reais(3.34));
  TNegociacao z;
  z.cdcliente = 10;
  z.dtemissao = diaNg(1, 3, 2026);
  z.nudiavencimento = 5;
  z.nuparcela = 6;
  // Five cents cannot give six instalments at least one cent each, so generation is refused.
  z.vltotal = reais(0.05);
  EXPECT_EQ(recusa([&] { negociacao::Gerar(z); }), "Valor total não permite gerar 6 parcelas.");
  // The total is still too small here, yet the missing customer is what gets reported, so that
  // check comes before the one on the total.
  z.cdcliente = 0;
  EXPECT_EQ(recusa([&] { negociacao::Gerar(z); }), "cliente é um campo obrigatório.");
}

TEST_F(Negociacao, ProcessingSettlesTheOldTitlesAndUndoReopensThem) {
  TNegociacao n = negociacao(3);
  negociacao::Processar(n);
  EXPECT_EQ(texto("select list(cdstduplicata || ' ' || vlsaldo, '; ') from (select * from duplicata where cdduplicata "
                  "in (1001, 1002) order by cdduplicata)"),
            "2 0.0000; 2 0.0000");
  // Total 1000.00 and commission 10.00 are split in three with the last row taking the odd cent.
  // Issued on 20/03 with day 10, the first instalment falls in April because March's 10th has
  // passed.
  EXPECT_EQ(texto("select list(nuduplicata || ' ' || vlsaldo || ' ' || vlcomissao || ' ' || cdcliente || ' ' || "
                  "dtvencimento, '; ') from (select * from duplicata where cdnegociacaosaida is not null order by "
                  "nuduplicata)"),
            "NG57/A 333.3300 3.3300 10 2026-04-10; NG57/B 333.3300 3.3300 10 2026-05-10; "
            "NG57/C 333.3400 3.3400 10 2026-06-10");
  EXPECT_EQ(texto("select dshistorico from duplicata where nuduplicata='NG57/A'"),
            "NEGOCIACAO DOS TITULOS: 1001,1002. ACORDO");
  // The remarks hold only the list of old titles, while the history above also carries the
  // renegotiation's own text.
  EXPECT_EQ(texto("select dsobservacao from duplicata where nuduplicata='NG57/A'"), "NEGOCIACAO DOS TITULOS: 1001,1002.");
  EXPECT_EQ(num("select cdstnegociacao from negociacao where cdnegociacao=57"), 2);
  semDiferencas();
  EXPECT_EQ(recusa([&] { negociacao::Processar(n); }), "Status da negociação não permite processar a negociação.");

  // The second new title in a bank collection keeps the renegotiation processed.
  const std::int32_t segunda = n.negociacaoSaida[1].cdduplicata;
  exec("insert into itcobranca (cdempresa, cditcobranca, cdduplicata) values (1, 1, :d)", {{"d", segunda}});
  EXPECT_EQ(recusa([&] { negociacao::Desfazer(n); }),
            "Não é possível desfazer a negociação porque o contas a receber NG57/B faz parte de uma cobrança bancária.");
  // Two old titles and three new ones: the refusal over a single new title keeps the others from
  // being removed too.
  EXPECT_EQ(num("select count(*) from duplicata"), 5);
  exec("delete from itcobranca");

  negociacao::Desfazer(n);
  EXPECT_EQ(texto("select list(cdstduplicata || ' ' || vlsaldo, '; ') from (select * from duplicata order by "
                  "cdduplicata)"),
            "1 600.0000; 1 400.0000");
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  // Undo keeps the generated instalments and clears only their link and number, so the
  // renegotiation can be processed again without being generated anew.
  EXPECT_EQ(num("select count(*) from negociacaosaida where cdduplicata is null and nuduplicata is null"), 3);
  EXPECT_EQ(num("select cdstnegociacao from negociacao where cdnegociacao=57"), 1);
  semDiferencas();
}

// Two workstations hold the same renegotiation: what one did since the other loaded
// its copy is not done again, nor undone by the stale copy.
TEST_F(Negociacao, AStaleCopyNeitherProcessesNorUndoesAgain) {
  TNegociacao n = negociacao(2);
  TNegociacao outra;
  ASSERT_TRUE(negociacao::Ler(outra, 57));
  negociacao::Processar(n);
  // This copy was loaded before the processing, so its own status still says open. The refusal has
  // to come from the status stored in the database.
  EXPECT_EQ(recusa([&] { negociacao::Processar(outra); }), "Status da negociação não permite processar a negociação.");
  // One settlement for each of the two old titles; a second processing would have made four.
  EXPECT_EQ(num("select count(*) from baixa"), 2);

  // Undone and processed again here, the copy loaded while it was first processed
  // undoes the titles now stored, not the ones it knew (which would leave the new
  // titles open beside the reopened old ones); undone once, it is not undone again.
  ASSERT_TRUE(negociacao::Ler(outra, 57));
  negociacao::Desfazer(n);
  negociacao::Processar(n);
  negociacao::Desfazer(outra);
  EXPECT_EQ(num("select count(*) from duplicata"), 2);
  EXPECT_EQ(num("select count(*) from negociacaosaida where cdduplicata is not null"), 0);
  // In memory n was last processed, but the other copy has undone it since. Its stale status does
  // not let the undo run twice.
  EXPECT_EQ(recusa([&] { negociacao::Desfazer(n); }), "Status da negociação não permite desfazer a negociação.");
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  EXPECT_EQ(texto("select list(cdstduplicata || ' ' || vlsaldo, '; ') from (select * from duplicata order by "
                  "cdduplicata)"),
            "1 600.0000; 1 400.0000");
  semDiferencas();
}

// Past "Z" the new titles' letter goes on by character code; past "~" a single
// byte would be no valid text, so every title of a long renegotiation is stored.
TEST_F(Negociacao, ALongRenegotiationLettersEveryTitleAsText) {
  TNegociacao n = negociacao(70);
  negociacao::Processar(n);
  EXPECT_EQ(num("select count(*) from duplicata where cdnegociacaosaida is not null"), 70);
  std::string ultima = "NG57/";
  // Letters count from 65, the code of "A", by position: position 25 gives 90, "Z", and position
  // 69 gives 134, which takes two bytes in UTF-8.
  core::appendUtf8(ultima, static_cast<char32_t>(65 + 69));
  for (const auto& [p, esperado] : {std::pair<std::size_t, std::string>{0, "NG57/A"}, {25, "NG57/Z"}, {69, ultima}}) {
    EXPECT_EQ(texto("select nuduplicata from duplicata where cdduplicata=:d", {{"d", n.negociacaoSaida[p].cdduplicata}}),
              esperado);
    // The number is stored on the title and on the renegotiation's row alike, so the two must
    // agree for the unusual letters as well.
    EXPECT_EQ(texto("select nuduplicata from negociacaosaida where cdnegociacaosaida=:s",
                    {{"s", n.negociacaoSaida[p].cdnegociacaosaida}}),
              esperado);
  }
  semDiferencas();
}

// A long history of the renegotiation joined to the titles' list is cut with it
// to 100 characters, not refused by the database; the remarks keep the list whole.
TEST_F(Negociacao, ALongHistoryIsCutToTheTitlesHistory) {
  TNegociacao n = negociacao(1);
  // Set in memory after the fixture has stored the renegotiation, so Processar uses the text of
  // the object it is given.
  n.dshistorico = std::string(200, 'X') + std::string(55, 'Y');
  negociacao::Processar(n);
  const std::string h = texto("select dshistorico from duplicata where nuduplicata='NG57'");
  // The list with its closing space takes 35 characters, which leaves 65 of the 200 X. With a
  // single instalment the number is plain NG57, with no letter.
  EXPECT_EQ(h, "NEGOCIACAO DOS TITULOS: 1001,1002. " + std::string(65, 'X'));
  EXPECT_EQ(texto("select dsobservacao from duplicata where nuduplicata='NG57'"), "NEGOCIACAO DOS TITULOS: 1001,1002.");
}

TEST_F(Negociacao, RefusalsWriteNothing) {
  TNegociacao n = negociacao(2);
  // The new rows now add up to 1000.01 against 1000.00 entering. The cent is taken back after the
  // check so that the next refusal has one cause only.
  n.negociacaoSaida[1].vlduplicata += reais(0.01);
  EXPECT_EQ(recusa([&] { negociacao::Processar(n); }), "O valor da saída é diferente do valor da entrada.");
  n.negociacaoSaida[1].vlduplicata -= reais(0.01);
  exec("update duplicata set cdcliente=11 where cdduplicata=1002");
  EXPECT_EQ(recusa([&] { negociacao::Processar(n); }),
            "O contas a receber 1002 não pertence ao mesmo cliente da negociação.");
  exec("update duplicata set cdcliente=10 where cdduplicata=1002");
  // The entry recorded 400 as open. With 300 on the title, settling the recorded amount would take
  // more than is left.
  comMarca("update duplicata set vlsaldo=300 where cdduplicata=1002");
  EXPECT_EQ(recusa([&] { negociacao::Processar(n); }),
            "O saldo do contas a receber 1002 mudou depois de entrar na negociação.\rRefaça a negociação para processar.");
  comMarca("update duplicata set vlsaldo=400 where cdduplicata=1002");
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  EXPECT_EQ(num("select count(*) from duplicata"), 2);
  instalarFalhas(s->confire());
  EXPECT_GE(falharCadaEscrita(s->confire(), [&] { negociacao::Processar(n); }), 3);
  // Two old titles and the two new ones of the single successful run. New titles left behind by a
  // failed attempt would raise the count.
  EXPECT_EQ(num("select count(*) from duplicata"), 4);
  semDiferencas();
}

TEST_F(Negociacao, ARecomputedCommissionFollowsIntoTheNewTitlesInTheCallersTransaction) {
  TNegociacao n = negociacao(2);
  negociacao::Processar(n);
  // Title 1001 goes from 6.00 to 12.00 of commission, so the entering total becomes 12.00 + 4.00 =
  // 16.00. Over two equal new titles that is 8.00 each instead of 5.00.
  exec("update duplicata set vlcomissao=12 where cdduplicata=1001");
  // Nothing is written when the caller's work fails afterwards.
  EXPECT_THROW(BalanceService::emTransacao([&](BalanceService& sv) {
                 // The recomputation has written through the caller's service by the time the
                 // exception leaves the block. The 5.0000 read afterwards shows its writes are
                 // rolled back with the caller's transaction rather than committed on their own.
                 EXPECT_TRUE(negociacao::RecalcularComissao(sv, 1001));
                 throw core::ValidationError("desistiu");
               }),
               core::ValidationError);
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select * from duplicata where cdnegociacaosaida is not null "
                  "order by nuduplicata)"),
            "5.0000 5.0000");
  BalanceService::emTransacao([&](BalanceService& sv) {
    // Title 999 entered no renegotiation, so there is nothing to recompute and the answer is
    // false, without an exception.
    EXPECT_FALSE(negociacao::RecalcularComissao(sv, 999));
    EXPECT_TRUE(negociacao::RecalcularComissao(sv, 1001));
  });
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select * from duplicata where cdnegociacaosaida is not null "
                  "order by nuduplicata)"),
            "8.0000 8.0000");
  EXPECT_EQ(valor("select vlcomissao from negociacao where cdnegociacao=57"), reais(16));
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select * from negociacaosaida order by cdnegociacaosaida)"),
            "8.0000 8.0000");
  semDiferencas();
}

// "Recalcular Comissão" of a period: the renegotiations dated within it take
// their titles' commissions as they stand now; one dated outside keeps its own.
TEST_F(Negociacao, ThePeriodsRenegotiationsTakeTheCommissionsTheirTitlesHaveNow) {
  TNegociacao n = negociacao(2);
  negociacao::Processar(n);
  const core::Currency cabecalho = valor("select vlcomissao from negociacao where cdnegociacao=57");
  exec("update duplicata set vlcomissao=12 where cdduplicata=1001");
  const auto saidas = [&] {
    return texto("select list(vlcomissao, ' ') from (select * from duplicata where cdnegociacaosaida is not null "
                 "order by nuduplicata)");
  };
  // The renegotiation is dated 20/03, outside April. The call still returns true, so true does not
  // mean that something was recomputed.
  EXPECT_TRUE(negociacao::RecalcularComissaoPeriodo(diaNg(1, 4, 2026), diaNg(30, 4, 2026)));
  EXPECT_EQ(saidas(), "5.0000 5.0000");
  // The period ends on the very day of the renegotiation, which shows that the last day is
  // included.
  EXPECT_TRUE(negociacao::RecalcularComissaoPeriodo(diaNg(1, 3, 2026), diaNg(20, 3, 2026)));
  EXPECT_EQ(saidas(), "8.0000 8.0000");
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select * from negociacaosaida order by cdnegociacaosaida)"),
            "8.0000 8.0000");
  // The entry rows are refreshed as well: 1001 takes its present 12.00 and 1002 keeps 4.00.
  EXPECT_EQ(texto("select list(vlcomissao, ' ') from (select * from negociacaoentrada order by cdduplicata)"),
            "12.0000 4.0000");
  // Recomputing from a single title rewrites the header to 16.00, while recomputing a period
  // leaves it. The value read before the change is therefore the expected one.
  EXPECT_EQ(valor("select vlcomissao from negociacao where cdnegociacao=57"), cabecalho)
      << "the header is not rewritten on this road";
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
