// Instalment plans of payables on the database: generation with its dates,
// values and refusals, processing through the balance service (old titles
// settled, new ones numbered after the plan), undo, and the refusals that
// keep the plan's writes whole.
#include <cstdio>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/instalments/model/parcelamento.h"
#include "finance/titles/instalments/orm/parcelamento.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// Builds an instalment plan from two payables of one supplier and checks its generation,
// processing and undo against the stored rows. The fixture's plan is totalled, generated and
// stored in that order, since each step works on what the previous one left in the object.
// Processing settles the entering titles and creates one payable per instalment; undo removes
// those payables and reopens the old ones. Tests keep using the same object afterwards, because
// processing fills in the codes of the new titles that later queries look for.
core::Date diaPl(int d, int m, int a) { return core::Date::fromCivil(a, m, d); }

// Day and month are padded to two digits, so the texts match the literals in the table of cases.
// The result takes ten characters and a terminator, within the sixteen of the buffer.
std::string dataPl(const core::Date& d) {
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

class PlanoParcelamento : public SaldosFixture {
 protected:
  void titulo(std::int32_t cd, double face) {
    autpagto(cd, face);
    exec("update autpagto set cdfornecedor=20 where cdautpagto=:c", {{"c", cd}});
  }
  // Plan 57 of supplier 20 dated 20/03/2026 with titles 1001 (100.00) and 1002 (200.00) entering.
  TParcelamento plano(int parcelas, double desconto = 0) {
    // Inside the class this method hides the namespace of the same name for ordinary use. In
    // plano::Gerar the name stands before "::", where C++ looks only for namespaces and types, so
    // those calls still reach the model.
    titulo(1001, 100);
    titulo(1002, 200);
    TParcelamento p;
    p.cdempresa = 1;
    p.cdparcelamento = 57;
    p.cdfornecedor = 20;
    p.cdstparcelamento = 1;
    p.dtemissao = diaPl(20, 3, 2026);
    p.vldesconto = reais(desconto);
    p.nuparcela = parcelas;
    p.nudiavencimento = 10;
    for (std::int32_t cd : {1001, 1002}) {
      TParcelamentoEntrada* e = p.parcelamentoentrada.New();
      e->cdautpagto = cd;
      e->cdfornecedor = 20;
      e->nuautpagto = core::formatInt(cd);
      // Holds the open balance at the time of entering. Processing refuses when the title's
      // balance has changed since, so the value must come from the database and not from the face
      // passed above.
      e->vlautpagto = e->vltotal = valor("select vlsaldo from autpagto where cdautpagto=:c", {{"c", cd}});
    }
    plano::GravarTotais(p);
    plano::Gerar(p);
    plano::Gravar(p);
    return p;
  }
};

TEST_F(PlanoParcelamento, GenerationDatesValuesAndRefusals) {
  // A due day equal to the issue day moves to the next month, so 15/01 with day 15 starts on
  // 15/02. Day 31 is shortened to 28/02 and 30/04 but is 31 again in March, because each month
  // starts from the chosen day. A plan issued in December goes over into the next year.
  struct Datas {
    core::Date emissao;
    int dia, n;
    std::vector<std::string> esperado;
  } datas[] = {
      {diaPl(10, 1, 2025), 15, 3, {"15/01/2025", "15/02/2025", "15/03/2025"}},
      {diaPl(15, 1, 2025), 15, 1, {"15/02/2025"}},
      {diaPl(31, 1, 2025), 31, 3, {"28/02/2025", "31/03/2025", "30/04/2025"}},
      {diaPl(15, 12, 2025), 10, 2, {"10/01/2026", "10/02/2026"}},
  };
  for (const Datas& d : datas) {
    TParcelamento p;
    p.cdfornecedor = 20;
    p.dtemissao = d.emissao;
    p.nudiavencimento = d.dia;
    p.nuparcela = d.n;
    p.vltotal = reais(300);
    plano::Gerar(p);
    std::vector<std::string> obtido;
    for (const auto& s : p.parcelamentosaida.items) obtido.push_back(dataPl(s->dtvencimento));
    EXPECT_EQ(obtido, d.esperado) << dataPl(d.emissao);
  }
  // Instalments are rounded to the cent and the last one closes the sum. 100 in 6 gives 16.67 five
  // times, or 83.35, and leaves 16.65, so the last can be the smaller one. 1.00 in 8 gives 0.12
  // seven times and leaves 0.16.
  struct Valores {
    double total;
    int n;
    double primeira, ultima;
  } valores[] = {{100, 6, 16.67, 16.65}, {1.00, 8, 0.12, 0.16}, {0.25, 2, 0.12, 0.13}, {100, 3, 33.33, 33.34}};
  for (const Valores& v : valores) {
    TParcelamento p;
    p.cdfornecedor = 20;
    p.dtemissao = diaPl(1, 3, 2026);
    p.nudiavencimento = 5;
    p.nuparcela = v.n;
    p.vltotal = reais(v.total);
    plano::Gerar(p);
    EXPECT_EQ(p.parcelamentosaida[0].vlautpagto, reais(v.primeira)) << v.total << " in " << v.n;
    EXPECT_EQ(p.parcelamentosaida[static_cast<std::size_t>(v.n - 1)].vlautpagto, reais(v.ultima));
    // Whatever the rounding did to the individual rows, their sum must be exactly the plan's
    // total, because processing refuses a plan whose two sides differ.
    EXPECT_EQ(p.parcelamentosaida.Vlautpagto(), reais(v.total));
  }
  // Each entry spoils one more field of the same plan. After the second change the total of 0.05
  // is still invalid, yet the due day is reported, so the supplier is checked first, then the
  // number of instalments, the due day and the total.
  struct Recusa {
    std::function<void(TParcelamento&)> mudar;
    std::string mensagem;
  } recusas[] = {
      {[](TParcelamento& p) { p.vltotal = reais(0.05); }, "Valor total não permite gerar 6 parcelas."},
      {[](TParcelamento& p) { p.nudiavencimento = 32; }, "Nº dia de vencimento deve ser menor que 32."},
      {[](TParcelamento& p) { p.nudiavencimento = 0; }, "Nº dia de vencimento deve ser maior que zero."},
      {[](TParcelamento& p) { p.nuparcela = 0; }, "Nº parcela deve ser maior que zero."},
      {[](TParcelamento& p) { p.cdfornecedor = 0; }, "fornecedor é um campo obrigatório."},
  };
  // Valid as it stands, 10.00 in six instalments for supplier 20, so the first refusal is due to
  // the first change alone.
  TParcelamento p;
  p.dtemissao = diaPl(1, 3, 2026);
  p.cdfornecedor = 20;
  p.nudiavencimento = 5;
  p.nuparcela = 6;
  p.vltotal = reais(10);
  // Each change stacks on the earlier ones: the check that comes first in order wins.
  for (const Recusa& r : recusas) {
    r.mudar(p);
    EXPECT_EQ(recusa([&] { plano::Gerar(p); }), r.mensagem);
    // A refused generation adds no rows, so the plan is not left with part of a schedule.
    EXPECT_TRUE(p.parcelamentosaida.empty());
  }
}

TEST_F(PlanoParcelamento, ProcessingSettlesTheOldTitlesAndUndoReopensThem) {
  TParcelamento p = plano(3);
  EXPECT_EQ(p.vltotal, reais(300));
  // Only the third row gets a history of its own. Its title shows the list, " - " and this text,
  // while the first title shows the list alone.
  p.parcelamentosaida[2].dshistorico = "ACORDO";
  plano::Gravar(p);
  plano::Processar(p);
  EXPECT_EQ(texto("select list(cdstautpagto || ' ' || vlsaldo, '; ') from (select * from autpagto where cdautpagto in "
                  "(1001, 1002) order by cdautpagto)"),
            "2 0.0000; 2 0.0000");
  EXPECT_EQ(texto("select list(nuautpagto || ' ' || vlsaldo || ' ' || cdfornecedor || ' ' || dtvencimento || ' ' || "
                  "dtemissao, '; ') from (select * from autpagto where cdautpagto not in (1001, 1002) order by "
                  "cdautpagto)"),
            "PA57/A 100.0000 20 2026-04-10 2026-03-20; PA57/B 100.0000 20 2026-05-10 2026-03-20; "
            "PA57/C 100.0000 20 2026-06-10 2026-03-20");
  EXPECT_EQ(texto("select dshistorico from autpagto where nuautpagto='PA57/A'"), "PARCELAMENTO DOS TITULOS: 1001,1002.");
  EXPECT_EQ(texto("select dshistorico from autpagto where nuautpagto='PA57/C'"),
            "PARCELAMENTO DOS TITULOS: 1001,1002. - ACORDO");
  // Each settlement takes the number of the title it settles and its full balance, and is tied to
  // the plan's entry row. That tie tells it apart from a settlement made by hand.
  EXPECT_EQ(texto("select list(b.nubaixa || ' ' || b.dtbaixa || ' ' || b.vlbaixa, '; ') from (select * from baixa "
                  "order by cdbaixa) b join parcelamentoentrada e on e.cdparcelamentoentrada=b.cdparcelamentoentrada"),
            "1001 2026-03-20 100.0000; 1002 2026-03-20 200.0000");
  // The link is kept on both sides: the plan's row holds the title's code and number, and the
  // title holds the row's code. The count is 3 only if the three pairs agree in full.
  EXPECT_EQ(num("select count(*) from parcelamentosaida s join autpagto a on a.cdautpagto=s.cdautpagto and "
                "a.cdparcelamentosaida=s.cdparcelamentosaida and a.nuautpagto=s.nuautpagto"),
            3);
  EXPECT_EQ(num("select cdstparcelamento from parcelamento where cdparcelamento=57"), 2);
  semDiferencas();
  EXPECT_EQ(recusa([&] { plano::Processar(p); }), "Status do parcelamento não permite processar o parcelamento.");

  plano::Desfazer(p);
  EXPECT_EQ(texto("select list(cdstautpagto || ' ' || vlsaldo, '; ') from (select * from autpagto order by cdautpagto)"),
            "1 100.0000; 1 200.0000");
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  // After the undo the rows keep their amounts of 100 but lose the title's code and number, so the
  // plan is back to what it was before processing.
  EXPECT_EQ(texto("select list(coalesce(cdautpagto, 0) || ' ' || coalesce(nuautpagto, '-') || ' ' || vlautpagto, '; ') "
                  "from (select * from parcelamentosaida order by cdparcelamentosaida)"),
            "0 - 100.0000; 0 - 100.0000; 0 - 100.0000");
  EXPECT_EQ(num("select cdstparcelamento from parcelamento where cdparcelamento=57"), 1);
  semDiferencas();

  // Processed again, to the transfer supplier, with one row: PA57.
  TParcelamento q;
  ASSERT_TRUE(plano::Ler(q, 57));
  // The second supplier receives the new title: the old ones belong to 20, and PA57 is created for
  // 30.
  q.cdfornecedor2 = 30;
  // The three rows of the earlier generation are dropped before a single one is generated for the
  // whole 300.00. A plan with one instalment numbers its title without a letter.
  q.parcelamentosaida.Clear();
  q.nuparcela = 1;
  plano::GravarTotais(q);
  plano::Gerar(q);
  plano::Gravar(q);
  plano::Processar(q);
  EXPECT_EQ(texto("select nuautpagto || ' ' || cdfornecedor || ' ' || vlsaldo from autpagto where cdparcelamentosaida "
                  "is not null"),
            "PA57 30 300.0000");
  semDiferencas();
}

// Two workstations hold the same plan: what one did since the other loaded its copy
// is not done again, and a stale copy undoes the titles now stored.
TEST_F(PlanoParcelamento, AStaleCopyNeitherProcessesNorUndoesAgain) {
  TParcelamento p = plano(2);
  TParcelamento outro;
  // Loaded while the plan is still open, so this copy's own status would allow the processing that
  // is refused below.
  ASSERT_TRUE(plano::Ler(outro, 57));
  plano::Processar(p);
  EXPECT_EQ(recusa([&] { plano::Processar(outro); }), "Status do parcelamento não permite processar o parcelamento.");
  EXPECT_EQ(num("select count(*) from baixa"), 2);

  ASSERT_TRUE(plano::Ler(outro, 57));
  plano::Desfazer(p);
  plano::Processar(p);
  plano::Desfazer(outro);
  // Only the two original titles remain. The stale copy had loaded the codes of the first
  // processing, so the titles of the second were found through the database.
  EXPECT_EQ(num("select count(*) from autpagto"), 2);
  EXPECT_EQ(num("select count(*) from parcelamentosaida where cdautpagto is not null"), 0);
  EXPECT_EQ(recusa([&] { plano::Desfazer(p); }), "Status do parcelamento não permite desfazer o parcelamento.");
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  EXPECT_EQ(texto("select list(cdstautpagto || ' ' || vlsaldo, '; ') from (select * from autpagto order by cdautpagto)"),
            "1 100.0000; 1 200.0000");
  semDiferencas();
}

// Past "Z" the instalment letter goes on by character code; past "~" a single
// byte would be no valid text, so the letter is written as a whole character.
TEST_F(PlanoParcelamento, APlanOfManyInstalmentsNumbersEveryTitleAsText) {
  // 300.00 in 70 gives 4.29 for the first 69, or 296.01, and 3.99 for the last, so each row still
  // has a positive amount.
  TParcelamento p = plano(70);
  plano::Processar(p);
  EXPECT_EQ(num("select count(*) from autpagto where cdparcelamentosaida is not null"), 70);
  // Position 25 counted from "A" is the last plain letter: 65 + 25 = 90, "Z".
  EXPECT_EQ(texto("select a.nuautpagto from autpagto a join parcelamentosaida s on s.cdautpagto=a.cdautpagto where "
                  "s.cdparcelamentosaida=:s",
                  {{"s", p.parcelamentosaida[25].cdparcelamentosaida}}),
            "PA57/Z");
  const std::string ultimo = texto("select a.nuautpagto from autpagto a join parcelamentosaida s on "
                                   "s.cdautpagto=a.cdautpagto where s.cdparcelamentosaida=:s",
                                   {{"s", p.parcelamentosaida[69].cdparcelamentosaida}});
  std::string esperado = "PA57/";
  // Position 69 gives code 134, above the single-byte range of UTF-8, so it is written as two
  // bytes.
  core::appendUtf8(esperado, static_cast<char32_t>(65 + 69));
  EXPECT_EQ(ultimo, esperado);
  // Equality between the number on the plan's row and the one on the title is part of the join, so
  // a row whose letter was stored differently would be missing from the 70.
  EXPECT_EQ(num("select count(*) from parcelamentosaida s join autpagto a on a.cdautpagto=s.cdautpagto and "
                "a.nuautpagto=s.nuautpagto"),
            70);
  semDiferencas();
}

TEST_F(PlanoParcelamento, ALongRowHistoryIsCutToTheTitlesHistory) {
  TParcelamento p = plano(1);
  // 255 characters but 256 bytes, since the final Ç takes two. Joined to the list of titles it
  // goes well past what the title's history holds.
  p.parcelamentosaida[0].dshistorico = std::string(200, 'X') + std::string(54, 'Y') + "Ç";
  plano::Gravar(p);
  plano::Processar(p);
  const std::string h = texto("select dshistorico from autpagto where nuautpagto='PA57'");
  // The list and its separator take 39 characters, leaving 211 for the row's text: the 200 X and
  // 11 Y. The Ç falls outside the cut, so the last eleven bytes checked below are plain letters.
  EXPECT_EQ(core::utf8Length(h), 250u);
  EXPECT_EQ(h.substr(0, 50), "PARCELAMENTO DOS TITULOS: 1001,1002. - XXXXXXXXXXX");
  EXPECT_EQ(h.substr(h.size() - 11), std::string(11, 'Y'));
  EXPECT_EQ(texto("select dsobservacao from autpagto where nuautpagto='PA57'"), "PARCELAMENTO DOS TITULOS: 1001,1002.");
  semDiferencas();
}

TEST_F(PlanoParcelamento, RefusalsWriteNothing) {
  TParcelamento p = plano(3);
  // 0.01 more than the entering titles.
  p.parcelamentosaida[0].vlautpagto += reais(0.01);
  // The instalments add up to 300.01 against 300.00 entering. The cent is removed again so that
  // the following refusals do not depend on it.
  EXPECT_EQ(recusa([&] { plano::Processar(p); }), "O valor da saída é diferente do valor da entrada.");
  p.parcelamentosaida[0].vlautpagto -= reais(0.01);
  // A discount is taken out of the instalments.
  p.vldesconto = reais(30);
  // With 30.00 of discount the instalments should add up to 270.00, but the rows still hold the
  // 300.00 generated without it.
  EXPECT_EQ(recusa([&] { plano::Processar(p); }), "O valor da saída é diferente do valor da entrada.");
  p.vldesconto = Currency();
  // A title paid in part since it entered the plan.
  comMarca("update autpagto set vlsaldo=150 where cdautpagto=1002");
  // The entry recorded 200 as open and the title now has 150. The balance is put back afterwards,
  // because the same plan has to be processed further down.
  EXPECT_EQ(recusa([&] { plano::Processar(p); }),
            "O saldo do contas a pagar 1002 mudou depois de entrar no parcelamento.\rRefaça o parcelamento para processar.");
  comMarca("update autpagto set vlsaldo=200 where cdautpagto=1002");
  EXPECT_EQ(num("select count(*) from baixa"), 0);
  EXPECT_EQ(num("select count(*) from autpagto"), 2);

  // Every failing write of the processing leaves the tables as they were.
  instalarFalhas(s->confire());
  EXPECT_GE(falharCadaEscrita(s->confire(), [&] { plano::Processar(p); }), 3);
  // Two old titles and the three new ones of the one run that succeeds; a failed attempt that kept
  // a title would raise the count.
  EXPECT_EQ(num("select count(*) from autpagto"), 5);

  // A new title with a settlement of its own keeps the plan processed.
  const std::int32_t novo = p.parcelamentosaida[0].cdautpagto;
  // Confirms that the code held in memory is that of the stored PA57/A, the title named in the
  // refusal below.
  EXPECT_EQ(texto("select nuautpagto from autpagto where cdautpagto=:a", {{"a", novo}}), "PA57/A");
  // Settles 10 of the new title, a payable, hence the zero in the receivable's place. Undoing
  // would remove a title that already has a payment against it.
  baixa(10, 0, novo);
  EXPECT_EQ(recusa([&] { plano::Desfazer(p); }), "Não é possível desfazer o parcelamento.\rO contas a pagar PA57/A possui baixa.");
  EXPECT_EQ(num("select cdstparcelamento from parcelamento where cdparcelamento=57"), 2);
  // The five titles and the processed status show that the refusal comes before the other two
  // instalments are touched.
  EXPECT_EQ(num("select count(*) from autpagto"), 5);
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
