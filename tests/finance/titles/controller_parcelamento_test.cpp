// The split rules of receivables and payables on a real session: the equal
// split with its dates, the rebalancing of the rows, the numbering, the
// payment term's days, the re-split refusals and replacements, and the
// payable's start date, interval and first instalment.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/instalments/controller/gerar_parcelamento.h"
#include "finance/titles/instalments/model/parcelas.h"
#include "platform/db/dataset.h"
#include "tests/ui/fixture.h"

namespace orvane::finance::titulostela {
namespace {

namespace db = platform::db;
using core::Currency;
using core::Date;

Currency reaisGp(double v) { return Currency::fromDouble(v); }
// Arguments come as day, month, year, the way the dates read in the expected texts, and are turned
// round for fromCivil.
Date dia(int d, int m, int a) { return Date::fromCivil(a, m, d); }

// An empty date becomes "-", so a row without a due date still gives a line that can be compared.
// "dd/mm/yyyy" needs 11 bytes with its terminator, which fits the 16 of the buffer.
std::string dataTexto(const Date& d) {
  if (d.isEmpty()) return "-";
  const core::CivilDateTime c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

// "dd/mm/yyyy value" per row, the value with two decimals.
std::vector<std::string> linhas(db::Dataset& m, const char* valor, const char* extra = nullptr) {
  std::vector<std::string> out;
  // The loop below leaves the cursor past the last row. The guard puts it back, so reading the
  // rows does not disturb a test that goes on to look at the current one.
  db::DatasetPositionGuard g(m);
  for (m.first(); !m.eof(); m.next()) {
    char v[32];
    std::snprintf(v, sizeof v, "%.2f", m.field(valor).asCurrency().toDouble());
    // A null due date is turned into an empty Date before it reaches dataTexto, so asDate is not
    // asked of a null field.
    std::string s = dataTexto(m.field("dtvencimento").isNull() ? Date() : m.field("dtvencimento").asDate()) + " " + v;
    if (extra) s += " " + (m.field(extra).isNull() ? std::string("-") : m.field(extra).asString());
    out.push_back(s);
  }
  return out;
}

// Gives the raw Currency of each row in grid order, so a comparison is exact and does not pass
// through a two-decimal text as in linhas.
std::vector<Currency> valores(db::Dataset& m, const char* campo) {
  std::vector<Currency> out;
  db::DatasetPositionGuard g(m);
  for (m.first(); !m.eof(); m.next()) out.push_back(m.field(campo).asCurrency());
  return out;
}

// Runs f and gives the text of its ValidationError, or "(aceito)" when f returns normally. An
// exception of another type is not caught here, so it fails the test instead of passing for a
// refusal.
std::string recusaGp(const std::function<void()>& f) {
  try {
    f();
  } catch (const core::ValidationError& e) {
    return e.what();
  }
  return "(aceito)";
}

class Parcelamento : public uitest::SessionFixture {
 protected:
  // The base SetUp comes first because the script needs the session's connection. The term's days
  // are stored as 60, 30, 90 so that a test can see them sorted, and the CT-e names five different
  // parties so that picking the wrong payer shows up.
  void SetUp() override {
    SessionFixture::SetUp();
    script(R"(
      UPDATE empresa SET boplconta='N', bocntcusto='N', tpsequencianuduplicata=3, prmoradiaria=3, prmulta=2
        WHERE cdempresa=1;
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cdstcliente)
        VALUES (1, 10, 'COMERCIO ACAO', 'COMERCIO ACAO LTDA', 'J', 1);
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cdstcliente)
        VALUES (1, 13, 'RECEBEDOR', 'RECEBEDOR LTDA', 'J', 1);
      INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cdstfornecedor)
        VALUES (1, 20, 'ACO FORTE', 'ACO FORTE LTDA', 'J', 1);
      INSERT INTO condpagto (cdempresa, cdcondpagto, nmcondpagto) VALUES (1, 7, '30/60/90');
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 1, 7, 60);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 2, 7, 30);
      INSERT INTO itcondpagto (cdempresa, cditcondpagto, cdcondpagto, nudias) VALUES (1, 3, 7, 90);
      INSERT INTO saida (cdempresa, cdsaida, nusaida, vlliquido, dtemissao, cdcliente, dshistorico)
        VALUES (1, 1, 123, 100, '2025-04-01', 10, 'NF 123');
      INSERT INTO cte (cdempresa, cdcte, nucte, vlreceber, dtemissao, cdremetente, cdexpedidor, cdrecebedor,
        cddestinatario, cdtomador, cdctetptomador) VALUES (1, 2, 456, 90, '2025-04-01', 10, 11, 13, 14, 15, 3);
      INSERT INTO entrada (cdempresa, cdentrada, nuentrada, vltotal, dtemissao, dtsaida, cdfornecedor)
        VALUES (1, 8, 5012, 900, '2025-03-01', '2025-03-05', 20);
    )");
    // The script has just changed company 1 (numbering setting 3, daily interest 3, fine 2), so
    // the company is loaded after it.
    sessao->empresa.CarregarEmpresa(1);
  }
  // The doc argument is a column name, not a number: "cdsaida" ties the title to invoice 1, and
  // another name, here "cdcte", to document 2. The extra columns and their values each start with
  // a comma and must match in count. A saldo below valor makes the title partly settled, while
  // vlbaixa stays 0.
  void duplicata(std::int32_t cd, const std::string& doc, double valor, double saldo, const std::string& extra = {},
                 const std::string& extraValores = {}) {
    // A balance of its own stands for settlements made elsewhere (under the service's mark).
    testkit::comMarcaDeSaldos(conn, "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, cdcliente, dtemissao, "
         "dtentrada, dtvencimento, dtprorrogacao, vlduplicata, vlsaldo, vlbaixa, " + doc + extra +
             ") values (1, :c, :n, 1, 1, 10, '2025-04-01', '2025-04-01', '2025-05-01', '2025-05-01', :v, :s, 0, " +
             (doc == "cdsaida" ? "1" : "2") + extraValores + ")",
         {{"c", cd}, {"n", "X/" + std::to_string(cd)}, {"v", reaisGp(valor)}, {"s", reaisGp(saldo)}});
  }
  // Each payable made here hangs on receipt 8 and supplier 20, which the script inserts, so
  // Redefinir(8) finds them all. As with receivables, a saldo below valor stands for a partial
  // settlement.
  void autpagto(std::int32_t cd, double valor, double saldo) {
    testkit::comMarcaDeSaldos(conn, "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, cdfornecedor, cdentrada, dtemissao, "
         "dtentrada, dtvencimento, dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, vlrecebido) values (1, :c, :n, 1, 20, 8, "
         "'2025-03-01', '2025-03-05', '2025-04-05', '2025-04-05', :v, :s, 0, 0)",
         {{"c", cd}, {"n", "5012/" + std::to_string(cd)}, {"v", reaisGp(valor)}, {"s", reaisGp(saldo)}});
  }
  // The header of a free receivable split issued on 20/03/2025.
  void livre(TControllerGerarParcelamentoDuplicata& c, double total, int n, const std::string& diaVenc) {
    // The header is blanked before Iniciar, so a controller used several times in one test does
    // not carry over a flag such as boavista or a document number from the previous split.
    c.cab = {};
    c.Iniciar();
    c.cab.cdcliente = 10;
    c.ClienteSaiu();
    c.cab.dtemissao = dia(20, 3, 2025);
    c.cab.vltotal = reaisGp(total);
    c.cab.nuparcela = n;
    c.cab.nudiavencimento = diaVenc;
  }
  // Row k (1-based) set to v and posted, as typed in the grid.
  static void digitar(db::Dataset& m, const char* campo, int k, double v) {
    m.setRecNo(k);
    m.edit();
    // Both the assignment and the post may refuse the value. The edit is cancelled only if the row
    // is still being edited, so the grid returns to its stored value, and the exception goes on to
    // recusaGp with its text.
    try {
      m.field(campo).setCurrency(reaisGp(v));
      m.post();
    } catch (...) {
      if (m.editing()) m.cancel();
      throw;
    }
  }
};

TEST(Parcelas, EqualSharesRoundToTheEvenCentAndTheLastTakesTheRest) {
  // Each share but the last is total / n rounded to cents, with ties going to the even cent, and
  // the last is what remains. 100 in 6 gives 16.67 five times, 83.35 in all, and leaves 16.65.
  // 1.00 in 8 is 0.125 a share, which rounds to 0.12; seven of them make 0.84 and leave 0.16.
  struct Caso {
    double total;
    int n;
    std::vector<double> esperado;
  } casos[] = {
      {1000, 3, {333.33, 333.33, 333.34}},
      {100, 6, {16.67, 16.67, 16.67, 16.67, 16.67, 16.65}},
      {1.00, 8, {0.12, 0.12, 0.12, 0.12, 0.12, 0.12, 0.12, 0.16}},
      {0.25, 2, {0.12, 0.13}},
      {900, 3, {300, 300, 300}},
  };
  for (const Caso& c : casos) {
    std::vector<Currency> e;
    for (double v : c.esperado) e.push_back(reaisGp(v));
    EXPECT_EQ(parcelas::DividirIgual(reaisGp(c.total), c.n), e) << c.total << " in " << c.n;
  }
  // 0.05 in 6 rounds to 0.01 a share, so the first five already use up the total and nothing is
  // left for the sixth. With 100 in 6 the first five reach 83.35, which leaves a positive last
  // share.
  EXPECT_TRUE(parcelas::PrimeirasAlcancamTotal(reaisGp(0.05), 6));
  EXPECT_FALSE(parcelas::PrimeirasAlcancamTotal(reaisGp(100), 6));
  // Day 31 is lowered in short months; December is followed by January.
  const std::vector<Date> datas = parcelas::Vencimentos(2024, 12, 31, 3);
  EXPECT_EQ(datas, (std::vector<Date>{dia(31, 12, 2024), dia(31, 1, 2025), dia(28, 2, 2025)}));
}

TEST_F(Parcelamento, FreeReceivableSplitDatesValuesAndNumbering) {
  // One controller serves several splits in a row. Each Gerar replaces the rows of the one before,
  // so the expected lists hold just the latest split.
  TControllerGerarParcelamentoDuplicata c;
  livre(c, 1000, 3, "10");
  c.Gerar();
  EXPECT_EQ(linhas(c.mtb(), "vlduplicata", "CDCLIENTE"),
            (std::vector<std::string>{"10/04/2025 333.33 10", "10/05/2025 333.33 10", "10/06/2025 333.34 10"}));
  // "a vista": the first due date would fall before the issue, so it falls on the issue.
  c.cab.boavista = true;
  // Only the first date is moved: day 10 of March lies before the issue of the 20th and becomes
  // 20/03. The others keep day 10 and come one month earlier than in the split without the flag.
  c.Gerar();
  EXPECT_EQ(linhas(c.mtb(), "vlduplicata"),
            (std::vector<std::string>{"20/03/2025 333.33", "10/04/2025 333.33", "10/05/2025 333.34"}));
  // Day 31 from February 2024 on.
  livre(c, 1000, 2, "31");
  c.cab.dtemissao = dia(15, 1, 2024);
  c.Gerar();
  // The first due date falls in the month after the issue, although 31 January would still be
  // later than the 15th. The cut to 29 in February is not carried on: March goes back to day 31.
  EXPECT_EQ(linhas(c.mtb(), "vlduplicata"), (std::vector<std::string>{"29/02/2024 500.00", "31/03/2024 500.00"}));

  // The day is typed as text. One that is not a number gets the same refusal as an empty one,
  // while -1 and 32, just outside the accepted range, each have their own message.
  struct Dia {
    std::string texto, mensagem;
  } dias[] = {{"", "Dia de vencimento é um campo obrigatório."},
              {"x", "Dia de vencimento é um campo obrigatório."},
              {"-1", "Dia de vencimento não pode ser negativo."},
              {"32", "Dia de vencimento não pode ser maior do que 31."}};
  for (const Dia& d : dias) {
    c.cab.nudiavencimento = d.texto;
    EXPECT_EQ(recusaGp([&] { c.Gerar(); }), d.mensagem) << d.texto;
  }
  // The day is made valid again so that the zero total is what Gerar refuses.
  c.cab.nudiavencimento = "10";
  c.cab.vltotal = Currency();
  EXPECT_EQ(recusaGp([&] { c.Gerar(); }), "Valor nao poder ser zero.\rDigite algum valor para continuar.");

  // Without a document number: 1/3, 2/3, 3/3, with the company's rates.
  livre(c, 1000, 3, "10");
  c.cab.dshistorico = "VENDA BALCAO";
  c.Gerar();
  // For a free receivable split Confirmar gives the code of the first title stored, which the
  // query for the lowest code below confirms.
  const std::int32_t primeiro = c.Confirmar();
  ASSERT_GT(primeiro, 0);
  // Each new title starts with its balance equal to its value and its extended date equal to its
  // due date. The 2 and 3 at the end are the fine and daily interest set on the company in SetUp.
  EXPECT_EQ(getStr("select list(nuduplicata || ' ' || vlsaldo || ' ' || dtvencimento || ' ' || dtprorrogacao || ' ' || "
                   "dshistorico || ' ' || cast(prmulta as integer) || ' ' || cast(prmoradiaria as integer), '; ') from (select * from duplicata "
                   "order by cdduplicata)"),
            "1/3 333.3300 2025-04-10 2025-04-10 VENDA BALCAO 2 3; 2/3 333.3300 2025-05-10 2025-05-10 VENDA BALCAO 2 3; "
            "3/3 333.3400 2025-06-10 2025-06-10 VENDA BALCAO 2 3");
  EXPECT_EQ(getInt("select min(cdduplicata) from duplicata"), primeiro);
  // With a document number: 77/1 ...
  livre(c, 100, 2, "5");
  // The company's setting 3 gives letters when an invoice is split again, but a free split with a
  // typed number uses plain row numbers.
  c.cab.nudocumento = "77";
  c.Gerar();
  c.Confirmar();
  // The filter on '77/' leaves out the three titles stored by the split before, which are still in
  // the table.
  EXPECT_EQ(getStr("select list(nuduplicata, ' ') from (select nuduplicata from duplicata where nuduplicata "
                   "starting with '77/' order by cdduplicata)"),
            "77/1 77/2");
}

// The account and cost centre typed in the header, found by their level numbers: an
// unknown, an inactive or a parent cost centre is refused with its text; an unknown
// account likewise; a good one gives its code and name.
TEST_F(Parcelamento, TheHeadersCostCentreAndAccountAreCheckedByTheirLevel) {
  // Level 9 is the parent of 9.01 and 9.02, and 9.02 is inactive. The cases below thus reach each
  // refusal by its own row, and 9.99 has no row at all.
  exec("insert into cntcusto (cdempresa, cdcntcusto, nmcntcusto, nunivel, boativar, bobloqueio) values "
       "(1, 91, 'ADMINISTRATIVO', '9', 'S', 'S')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, cdcntcustopai, nmcntcusto, nunivel, boativar, bobloqueio) values "
       "(1, 92, 91, 'VENDAS', '9.01', 'S', 'N')");
  exec("insert into cntcusto (cdempresa, cdcntcusto, cdcntcustopai, nmcntcusto, nunivel, boativar, bobloqueio) values "
       "(1, 93, 91, 'ANTIGO', '9.02', 'N', 'N')");
  TControllerGerarParcelamentoDuplicata c;
  livre(c, 100, 1, "10");
  struct Caso {
    const char* nivel;
    std::string mensagem;
    std::int32_t codigo;
  } casos[] = {
      {"9.99", "Código 9.99 inexistente no Centro de Custo.", 0},
      {"9.02", "Centro de Custo 9.02 - ANTIGO\restá desativado.", 0},
      {"9", "Centro de Custo 9 - ADMINISTRATIVO\rpossui subitens.", 0},
      {"9.01", "(aceito)", 92},
  };
  // The accepted level comes last because the header keeps its result: the name checked after the
  // loop is the one found for 9.01. A refused level leaves the code at 0.
  for (const Caso& k : casos) {
    c.cab.nucntcusto = k.nivel;
    EXPECT_EQ(recusaGp([&] { c.CntcustoSaiu(); }), k.mensagem) << k.nivel;
    EXPECT_EQ(c.cab.cdcntcusto, k.codigo) << k.nivel;
  }
  EXPECT_EQ(c.cab.nmcntcusto, "VENDAS");
  c.cab.nuplconta = "8.88";
  EXPECT_EQ(recusaGp([&] { c.PlcontaSaiu(); }), "Código 8.88 inexistente na tabela Plano Contas");
  EXPECT_EQ(c.cab.cdplconta, 0);
}

TEST_F(Parcelamento, RebalancingFollowsTheRowThatWasPosted) {
  // Rows before the typed one keep their values and the rows after it share the rest: 500 in row 2
  // leaves 1000 - 333.33 - 500 = 166.67 for row 3. The last row has none after it, so typing 100
  // there spreads 900 over the two before, 450 each.
  struct Caso {
    int linha;
    double valor;
    std::vector<double> esperado;
  } casos[] = {
      {1, 400, {400, 300, 300}},
      {3, 100, {450, 450, 100}},
      {2, 500, {333.33, 500, 166.67}},
  };
  for (const Caso& k : casos) {
    TControllerGerarParcelamentoDuplicata c;
    livre(c, 1000, 3, "10");
    c.Gerar();
    digitar(c.mtb(), "vlduplicata", k.linha, k.valor);
    std::vector<Currency> e;
    for (double v : k.esperado) e.push_back(reaisGp(v));
    EXPECT_EQ(valores(c.mtb(), "vlduplicata"), e) << "row " << k.linha;
    // Rebalancing writes to other rows, so the cursor has to be brought back to the typed one;
    // otherwise the user's grid would jump.
    EXPECT_EQ(c.mtb().recNo(), k.linha) << "the current row stays";
  }
  TControllerGerarParcelamentoDuplicata c;
  livre(c, 1000, 3, "10");
  c.Gerar();
  // Deleting a row spreads its value over the others.
  c.mtb().setRecNo(2);
  // Row 2 takes 333.33 away with it, and the sum must still be the full 1000 afterwards.
  c.mtb().deleteRecord();
  EXPECT_EQ(c.grade().Soma(), reaisGp(1000));
  livre(c, 1000, 3, "10");
  c.Gerar();
  // 1200 in row 1 would leave -200 to share among the other two, so the post is refused.
  EXPECT_EQ(recusaGp([&] { digitar(c.mtb(), "vlduplicata", 1, 1200); }),
            "Valor nao poder ser negativo.\rDigite algum valor para continuar.");
  // The payable's free generation does not rebalance; its re-split does.
  TControllerGerarParcelamentoAutpagto p;
  p.Iniciar();
  p.cab.cdfornecedor = 20;
  p.cab.vltotal = reaisGp(900);
  p.cab.nuparcela = 3;
  p.cab.nudiavencimento = "10";
  p.Gerar();
  digitar(p.mtb(), "vlautpagto", 1, 100);
  // The rows now add up to 700 against a total of 900. A free payable split allows this while
  // typing and checks the sum when it is confirmed.
  EXPECT_EQ(valores(p.mtb(), "vlautpagto"), (std::vector<Currency>{reaisGp(100), reaisGp(300), reaisGp(300)}));
  autpagto(1, 450, 450);
  autpagto(2, 450, 450);
  TControllerGerarParcelamentoAutpagto r;
  // The two payables of 450 are taken from receipt 8 as a re-split, so typing 100 in row 1 moves
  // the remaining 800 to row 2.
  r.Redefinir(8);
  digitar(r.mtb(), "vlautpagto", 1, 100);
  EXPECT_EQ(valores(r.mtb(), "vlautpagto"), (std::vector<Currency>{reaisGp(100), reaisGp(800)}));
}

TEST_F(Parcelamento, ReSplittingAnInvoiceByItsTermReplacesItsTitles) {
  duplicata(1, "cdsaida", 60, 60);
  duplicata(2, "cdsaida", 40, 40);
  TControllerGerarParcelamentoDuplicata c;
  // The first argument is the invoice and the second the CT-e; the one not used is 0.
  c.Redefinir(1, 0);
  EXPECT_EQ(c.cab.nudocumento, "123");
  EXPECT_EQ(c.cab.cdcliente, 10);
  EXPECT_EQ(c.mtb().recordCount(), 2) << "the invoice's titles are shown";
  // Choosing the term fills the rows without a call to Gerar. Its days count from the issue of
  // 01/04 in rising order, whatever order they are stored in: 30 days give 01/05, 60 give 31/05
  // and 90 give 30/06.
  c.EscolherCondPagto(7);
  EXPECT_EQ(linhas(c.mtb(), "vlduplicata"),
            (std::vector<std::string>{"01/05/2025 33.33", "31/05/2025 33.33", "30/06/2025 33.34"}));
  EXPECT_EQ(c.Confirmar(), 1);
  // With setting 3 the number carries the row's letter and the last row's letter, so three rows
  // give A-C, B-C and C-C. The titles of 60 and 40 are gone, and the new ones keep their link to
  // the invoice.
  EXPECT_EQ(getStr("select list(nuduplicata || ' ' || vlduplicata || ' ' || cdsaida, '; ') from (select * from "
                   "duplicata order by cdduplicata)"),
            "123/A-C 33.3300 1; 123/B-C 33.3300 1; 123/C-C 33.3400 1");
  // Confirming also writes the chosen term to the invoice, while its history text stays as it was.
  EXPECT_EQ(getInt("select cdcondpagto from saida where cdsaida=1"), 7);
  EXPECT_EQ(getStr("select dshistorico from saida where cdsaida=1"), "NF 123");

  // Other numbering settings, on the rule itself: 1 gives /A, 4 gives /1-3, one row none.
  EXPECT_EQ(masterdata::TEmpresa::Obtertpsequencianuautpagto(1, 3, 1), "/A");
  // The arguments are the setting, the number of rows and the row.
  EXPECT_EQ(masterdata::TEmpresa::Obtertpsequencianuautpagto(4, 3, 1), "/1-3");
  EXPECT_EQ(masterdata::TEmpresa::Obtertpsequencianuautpagto(3, 1, 1), "");
}

TEST_F(Parcelamento, ReSplitRefusalsAndTheCtesPayer) {
  // The first case has both a title in bank collection and a partly settled one, and expects the
  // collection text, which fixes the order of the two checks. The third has a full balance, so the
  // bank number alone causes the refusal.
  struct Caso {
    std::function<void()> preparar;
    std::string mensagem;
  } casos[] = {
      {[&] {
         duplicata(1, "cdsaida", 60, 60);
         exec("insert into itcobranca (cdempresa, cditcobranca, cdduplicata) values (1, 1, 1)");
         duplicata(2, "cdsaida", 40, 30);
       },
       "Redefinir contas a receber nao é possível.\rExiste algum contas a receber que faz parte da cobrança bancária."},
      {[&] {
         duplicata(1, "cdsaida", 60, 60);
         duplicata(2, "cdsaida", 40, 30);
       },
       "Redefinir contas a receber nao é possível.\rExiste algum contas a receber quitado integral ou parcialmente."},
      {[&] { duplicata(1, "cdsaida", 60, 60, ", nunossonumero", ", '0001'"); },
       "Redefinir contas a receber nao é possível.\rExiste algum contas a receber que possui informação de boleto."},
  };
  for (const Caso& k : casos) {
    // The collection items point at titles, so they are deleted before the titles are.
    exec("delete from itcobranca");
    exec("delete from duplicata");
    k.preparar();
    TControllerGerarParcelamentoDuplicata c;
    EXPECT_EQ(recusaGp([&] { c.Redefinir(1, 0); }), k.mensagem);
    // A refused Redefinir must not leave the controller in re-split mode, where a later
    // confirmation would replace titles.
    EXPECT_FALSE(c.redefinindo());
  }
  // A title settled after the dialog opened stops the confirmation; nothing changes.
  exec("delete from itcobranca");
  exec("delete from duplicata");
  duplicata(1, "cdsaida", 100, 100);
  TControllerGerarParcelamentoDuplicata c;
  c.Redefinir(1, 0);
  c.EscolherCondPagto(7);
  // The balance changes behind the open controller, whose rows were read while the title was still
  // unsettled. Confirmar therefore has to look at the stored titles again before replacing them.
  testkit::comMarcaDeSaldos(conn, "update duplicata set vlsaldo=50 where cdduplicata=1");
  EXPECT_NE(recusaGp([&] { c.Confirmar(); }), "(aceito)");
  // The old title is still the only one: the refusal comes with neither a deletion nor a new row
  // left behind.
  EXPECT_EQ(getInt("select count(*) from duplicata"), 1);

  // A CT-e whose taker is 3 belongs to its receiver.
  duplicata(5, "cdcte", 90, 90);
  TControllerGerarParcelamentoDuplicata t;
  t.Redefinir(0, 2);
  // The CT-e's parties all have different codes, so 13 can only come from cdrecebedor and not,
  // say, from cdtomador, which is 15.
  EXPECT_EQ(t.cab.cdcliente, 13);
  EXPECT_EQ(t.cab.nmcliente, "RECEBEDOR");
  t.cab.nudiavencimento = "1";
  t.cab.nuparcela = 2;
  t.Gerar();
  // A re-split gives 1 for an invoice, a CT-e and a receipt alike. It is not the code of a new
  // title: here code 1 still belongs to the invoice's title, which this re-split leaves alone.
  EXPECT_EQ(t.Confirmar(), 1);
  EXPECT_EQ(getStr("select list(nuduplicata || ' ' || cdcliente || ' ' || vlduplicata, '; ') from (select * from "
                   "duplicata where cdcte=2 order by cdduplicata)"),
            "456/A-B 13 45.0000; 456/B-B 13 45.0000");
}

TEST_F(Parcelamento, PayableDatesIntervalFirstInstalmentAndSums) {
  TControllerGerarParcelamentoAutpagto c;
  // Sets again each field that the cases vary. The document number is cleared by hand so that the
  // 77 typed in one case does not reach the next.
  auto cabecalho = [&](int inicial, int n, int dias, const std::string& diaVenc) {
    c.Iniciar();
    c.cab.cdfornecedor = 20;
    c.FornecedorSaiu();
    c.cab.dtemissao = c.cab.dtentrada = dia(1, 3, 2025);
    c.cab.dtinicial = dia(20, 3, 2025);
    c.cab.vltotal = reaisGp(900);
    c.cab.nuparcelainicial = inicial;
    c.cab.nuparcela = n;
    c.cab.nudias = dias;
    c.cab.nudiavencimento = diaVenc;
    c.cab.nudocumento.clear();
  };
  cabecalho(1, 3, 0, "20");
  c.Gerar();
  EXPECT_EQ(linhas(c.mtb(), "vlautpagto", "NUAUTPAGTO"),
            (std::vector<std::string>{"20/03/2025 300.00 1/3", "20/04/2025 300.00 2/3", "20/05/2025 300.00 3/3"}));
  // Day 20 was still possible on the start date itself, 20/03, and gave a first instalment in
  // March. Day 19 has already passed by then, so the whole series moves to April.
  cabecalho(1, 3, 0, "19");
  c.Gerar();
  EXPECT_EQ(linhas(c.mtb(), "vlautpagto"),
            (std::vector<std::string>{"19/04/2025 300.00", "19/05/2025 300.00", "19/06/2025 300.00"}));
  // An interval above zero takes the place of the fixed day: the dates are 30, 60 and 90 days
  // after 01/04. The second, 31/05, shows that day 1 is not used.
  cabecalho(1, 3, 30, "1");
  c.cab.dtinicial = dia(1, 4, 2025);
  c.Gerar();
  EXPECT_EQ(linhas(c.mtb(), "vlautpagto"),
            (std::vector<std::string>{"01/05/2025 300.00", "31/05/2025 300.00", "30/06/2025 300.00"}));
  // Instalments 4 to 6 make 6 - 4 + 1 = 3 rows. The total of 900 is divided among those three, not
  // among six, and the numbering starts at 4.
  cabecalho(4, 6, 0, "10");
  c.Gerar();
  EXPECT_EQ(linhas(c.mtb(), "vlautpagto", "NUAUTPAGTO"),
            (std::vector<std::string>{"10/04/2025 300.00 4/6", "10/05/2025 300.00 5/6", "10/06/2025 300.00 6/6"}));
  c.cab.nudocumento = "77";
  c.Gerar();
  EXPECT_EQ(linhas(c.mtb(), "vlautpagto", "NUAUTPAGTO"),
            (std::vector<std::string>{"10/04/2025 300.00 77/4", "10/05/2025 300.00 77/5", "10/06/2025 300.00 77/6"}));

  // The start date against the issue and entry dates.
  cabecalho(1, 3, 0, "10");
  // 28/02 lies before both the issue and the entry of 01/03, and the issue is reported first.
  // Moving the issue back to 01/02 lets the entry date's refusal appear.
  c.cab.dtinicial = dia(28, 2, 2025);
  EXPECT_EQ(recusaGp([&] { c.Gerar(); }), "Data de início não pode ser menor do que a data de emissão.");
  c.cab.dtemissao = dia(1, 2, 2025);
  EXPECT_EQ(recusaGp([&] { c.Gerar(); }), "Data de início não pode ser menor do que a data de entrada.");
  // The start date is still too early here, yet the supplier's text comes out, so the supplier is
  // checked before the dates.
  c.cab.cdfornecedor = 0;
  EXPECT_EQ(recusaGp([&] { c.Gerar(); }), "fornecedor é um campo obrigatório.");

  // The rows' sum may not fall short of the total; above it, it is taken as typed.
  cabecalho(1, 3, 0, "20");
  c.Gerar();
  // The three rows of 100 add up to 300, because typing in one does not change the others.
  digitar(c.mtb(), "vlautpagto", 1, 100);
  digitar(c.mtb(), "vlautpagto", 2, 100);
  digitar(c.mtb(), "vlautpagto", 3, 100);
  EXPECT_EQ(recusaGp([&] { c.Confirmar(); }),
            "A soma dos valores do contas a pagar (R$ 300,00) é menor do que o valor total (R$ 900,00).");
  EXPECT_EQ(getInt("select count(*) from autpagto"), 0);
  // A row of no value or below zero is no payable: refused as it is typed, and a
  // total of zero generates none.
  const std::pair<double, const char*> semValor[] = {
      {0, "Valor nao poder ser zero.\rDigite algum valor para continuar."},
      {-100, "Valor nao poder ser negativo.\rDigite algum valor para continuar."}};
  for (const auto& [v, mensagem] : semValor) {
    EXPECT_EQ(recusaGp([&] { digitar(c.mtb(), "vlautpagto", 3, v); }), mensagem) << v;
    // Index 2 is row 3. It still holds the 100.00 typed earlier, so a refused value leaves no
    // trace in the grid.
    EXPECT_EQ(linhas(c.mtb(), "vlautpagto")[2], "20/05/2025 100.00") << v;
  }
  c.cab.vltotal = Currency();
  EXPECT_EQ(recusaGp([&] { c.Gerar(); }), "Valor nao poder ser zero.\rDigite algum valor para continuar.");
  cabecalho(1, 3, 0, "20");
  c.Gerar();
  digitar(c.mtb(), "vlautpagto", 1, 100);
  digitar(c.mtb(), "vlautpagto", 2, 100);
  // 100 + 100 + 800 is 1000, above the header's 900, and the stored sum is what was typed.
  digitar(c.mtb(), "vlautpagto", 3, 800);
  ASSERT_GT(c.Confirmar(), 0);
  EXPECT_EQ(getStr("select sum(vlautpagto) from autpagto"), "1000");
  // Emptied so that the list below holds just the two titles of the next split.
  exec("delete from autpagto");
  // "Emissão igual vencimento": each title's issue and entry dates are its due date.
  cabecalho(1, 2, 0, "20");
  c.cab.boemissaovencimento = true;
  c.Gerar();
  ASSERT_GT(c.Confirmar(), 0);
  EXPECT_EQ(getStr("select list(nuautpagto || ' ' || dtemissao || ' ' || dtentrada || ' ' || dtvencimento || ' ' || "
                   "vlsaldo || ' ' || cdfornecedor, '; ') from (select * from autpagto order by cdautpagto)"),
            "1/2 2025-03-20 2025-03-20 2025-03-20 450.0000 20; 2/2 2025-04-20 2025-04-20 2025-04-20 450.0000 20");
}

// The second payable has 300 left of 400, so it counts as partly settled and blocks the re-split
// of the whole receipt. Once its balance is full again, the same controller accepts the receipt.
TEST_F(Parcelamento, ReSplittingAReceiptReplacesItsPayables) {
  autpagto(1, 500, 500);
  autpagto(2, 400, 300);
  TControllerGerarParcelamentoAutpagto c;
  EXPECT_EQ(recusaGp([&] { c.Redefinir(8); }),
            "Redefinir contas a pagar não é possível.\rExiste algum contas a pagar quitado integral ou parcialmente.");
  EXPECT_FALSE(c.redefinindo());
  testkit::comMarcaDeSaldos(conn, "update autpagto set vlsaldo=400 where cdautpagto=2");
  c.Redefinir(8);
  EXPECT_EQ(c.cab.nudocumento, "5012");
  // The start date is the receipt's dtsaida, 5 March, and not its issue date of 1 March. Day 10 is
  // then still ahead in March, which is why the first instalment below falls on 10/03.
  EXPECT_EQ(c.cab.dtinicial, dia(5, 3, 2025));
  c.cab.nuparcela = 3;
  c.cab.nudiavencimento = "10";
  c.cab.dshistorico = "COMPRA 5012";
  c.Gerar();
  // The payables carry a single letter without the last row's letter: the setting made in SetUp is
  // the one for receivables.
  EXPECT_EQ(linhas(c.mtb(), "vlautpagto", "NUAUTPAGTO"),
            (std::vector<std::string>{"10/03/2025 300.00 5012/A", "10/04/2025 300.00 5012/B",
                                      "10/05/2025 300.00 5012/C"}));
  EXPECT_EQ(c.Confirmar(), 1);
  EXPECT_EQ(getStr("select list(nuautpagto || ' ' || vlsaldo || ' ' || cdentrada, '; ') from (select * from autpagto "
                   "order by cdautpagto)"),
            "5012/A 300.0000 8; 5012/B 300.0000 8; 5012/C 300.0000 8");
  // The history typed in the header is written back to the receipt on confirmation, as well as the
  // titles being replaced.
  EXPECT_EQ(getStr("select dshistorico from entrada where cdentrada=8"), "COMPRA 5012");

  // Past "~" the letter is written as a whole character, so a long split is stored.
  TControllerGerarParcelamentoAutpagto longo;
  longo.Redefinir(8);
  // Row k takes the character 64 + k, so row 1 is "A" and row 62 is "~", the last printable ASCII
  // one. Seventy rows go eight past it.
  longo.cab.nuparcela = 70;
  longo.cab.nudiavencimento = "10";
  longo.Gerar();
  ASSERT_GT(longo.Confirmar(), 0);
  std::string ultima = "5012/";
  // Row 70 gives character 134, which takes two bytes in UTF-8. Built with appendUtf8, the
  // expected number matches a whole character and not a single raw byte.
  core::appendUtf8(ultima, static_cast<char32_t>(64 + 70));
  // The count is 70 and not 73 because this re-split replaced the three payables stored just
  // before.
  EXPECT_EQ(getStr("select count(*) || ' ' || max(cdentrada) from autpagto"), "70 8");
  // Codes rise in row order, so the highest code belongs to the last instalment.
  EXPECT_EQ(getStr("select first 1 nuautpagto from autpagto order by cdautpagto desc"), ultima);
}

}  // namespace
}  // namespace orvane::finance::titulostela
