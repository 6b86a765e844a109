// The Qt-free rules of the "Livro Fiscal" form and of the asset form: the
// new-book and delete checks, the live assessment, the 1400 and 1601 checks,
// the tax-file checks and names, the opening and closing term, the asset plan
// and its PIS/COFINS credits.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/errors.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/controller/frm_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "fiscal/books/orm/ativopiscofins.h"
#include "platform/db/dataset.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace {

using namespace orvane::fiscal;
using orvane::core::Currency;
using orvane::core::Date;
namespace db = orvane::platform::db;

Currency Rf(double v) { return Currency::fromDouble(v); }
// Arguments run day, month, year, the reverse of fromCivil, so Df(1, 3, 2024) is 1 March 2024.
Date Df(int d, int m, int y) { return Date::fromCivil(y, m, d); }

// Runs f and hands back the text of the ValidationError it throws, or of a type derived from it.
// An empty string means f finished without one. An exception of another type is not caught here
// and fails the test that called it. The return value of f is dropped.
template <class F>
std::string erro(F f) {
  try {
    f();
  } catch (const orvane::core::ValidationError& e) {
    return e.what();
  }
  return "";
}

TEST(FormularioLivro, OtherDebitsRecomputeTheLineAsItIsTyped) {
  db::Dataset ds;
  std::vector<db::FieldDef> f;
  for (const char* c : {"vldebito", "vldoutros", "vldestorno", "vldtotal", "vlcredito", "vlcoutros", "vlcestorno",
                        "vlcsubtotal", "vlcsaldocredor", "vlctotal", "vlsaldodevedor", "vldeducoes", "vlimposto",
                        "vlsaldocredor", "vl_aj_creditos", "vldressarcimento"})
    f.push_back(db::FieldDef::numeric(c, 4));
  // The fields are defined before the dataset opens, and append supplies the row that the setters
  // below write to. Only three amounts are filled; the expected totals hold only if the untouched
  // ones count as zero.
  ds.defineFields(f);
  ds.open();
  ds.append();
  ds.field("vldebito").setCurrency(Rf(500));
  ds.field("vlcredito").setCurrency(Rf(450));
  ds.field("vldoutros").setCurrency(Rf(100));
  // The second argument decides whether vldressarcimento triggers a recalculation: with 1 it does
  // not, with 2 it does. The other two fields are asked with 1 only.
  EXPECT_TRUE(TControllerFrmLivro::CampoRecalcula("vldoutros", 1));
  EXPECT_TRUE(TControllerFrmLivro::CampoRecalcula("vldeducoes", 1));
  EXPECT_FALSE(TControllerFrmLivro::CampoRecalcula("vldressarcimento", 1));
  EXPECT_TRUE(TControllerFrmLivro::CampoRecalcula("vldressarcimento", 2));
  // Debits of 500 plus other debits of 100 give a vldtotal of 600. Taking off the credit of 450
  // leaves 150 in vlsaldodevedor, and with no deductions vlimposto is 150 too. Nothing is left
  // over as credit, so vlsaldocredor is 0.
  TControllerFrmLivro::Recalcular(ds, false);
  EXPECT_EQ(ds.field("vldtotal").asCurrency(), Rf(600));
  EXPECT_EQ(ds.field("vlsaldodevedor").asCurrency(), Rf(150));
  EXPECT_EQ(ds.field("vlimposto").asCurrency(), Rf(150));
  EXPECT_EQ(ds.field("vlsaldocredor").asCurrency(), Rf(0));
}

TEST(FormularioLivro, RegisterRowsAreCheckedBeforeTheyPost) {
  db::Dataset r1400;
  r1400.defineFields({db::FieldDef::of("cdtpsped1400", db::FieldType::Integer),
                      db::FieldDef::of("cdmunicipio", db::FieldType::Integer),
                      db::FieldDef::numeric("vlmensal", 4)});
  r1400.open();
  r1400.append();
  // The row is still blank, so several fields are missing at once, yet only the type is reported:
  // the check stops at its first failure. Each step below fills just enough to reach the next
  // message.
  EXPECT_EQ(erro([&] { TControllerFrmLivro::Validar1400(r1400); }), "Tipo Valor Agregado é um campo obrigatório.");
  r1400.field("cdtpsped1400").setInteger(5);
  r1400.field("cdmunicipio").setInteger(3550308);
  // vlmensal has not been written yet, so an amount left blank is refused with the message for
  // zero. A negative amount has a message of its own.
  EXPECT_EQ(erro([&] { TControllerFrmLivro::Validar1400(r1400); }), "Valor mensal não pode ser zero.");
  r1400.field("vlmensal").setCurrency(Rf(-1));
  EXPECT_EQ(erro([&] { TControllerFrmLivro::Validar1400(r1400); }), "Valor mensal não pode ser negativo.");
  r1400.field("vlmensal").setCurrency(Rf(10));
  EXPECT_EQ(erro([&] { TControllerFrmLivro::Validar1400(r1400); }), "");

  db::Dataset r1601;
  r1601.defineFields({db::FieldDef::of("cdfornecedorinstituicao", db::FieldType::BigInt),
                      db::FieldDef::numeric("vlicms", 4),
                      db::FieldDef::numeric("vliss", 4),
                      db::FieldDef::numeric("vloutros", 4)});
  r1601.open();
  r1601.append();
  EXPECT_EQ(erro([&] { TControllerFrmLivro::Validar1601(r1601); }),
            "Código do fornecedor da Instituição é um campo obrigatório.");
  r1601.field("cdfornecedorinstituicao").setInt64(2);
  // vlicms and vloutros stay blank here. The message names ISS, so a blank amount draws no
  // complaint the way a negative one does.
  r1601.field("vliss").setCurrency(Rf(-1));
  EXPECT_EQ(erro([&] { TControllerFrmLivro::Validar1601(r1601); }), "Valor ISS não pode ser negativo.");
}

TEST(FormularioLivro, TaxFileChecksAndTheDefaultFileName) {
  // The refusal needs three things together: state MG, a date before March 2022 and a count of
  // zero. Each of the next three lines changes one of them and the check passes.
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarFuncionarios("MG", Df(1, 2, 2022), 0); }),
            "número de funcionário é um campo obrigatório.");
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarFuncionarios("MG", Df(1, 3, 2022), 0); }), "");
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarFuncionarios("SP", Df(1, 2, 2022), 0); }), "");
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarFuncionarios("MG", Df(1, 2, 2022), 3); }), "");
  // The \r belongs to the message and is compared with the rest of it.
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarAlterdata(""); }),
            "Código da empresa no Alterdata não está definido no cadastro empresa.\rFavor alterar antes de continuar.");
  // The date contributes its year and two-digit month, so 1 March 2024 ends the name with 202403.
  EXPECT_EQ(TControllerFrmLivro::NomeArquivoSped("Orvane Ltda", Df(1, 3, 2024)), "Sped Fiscal Orvane Ltda 202403.txt");
  // The slash and the colon each become an underscore while the space stays, so "A/B: C" turns
  // into "A_B_ C".
  EXPECT_EQ(TControllerFrmLivro::NomeArquivoSped("A/B: C", Df(1, 3, 2024)), "Sped Fiscal A_B_ C 202403.txt");
}

TEST(FormularioLivro, TheTermStopsAtTheFirstBadAnswer) {
  struct Caso {
    // Answers in the order the questions come: book type, order number, page number, start date,
    // end date. In a refused case the list ends with the bad answer.
    std::vector<std::string> respostas;
    std::string mensagem;
  };
  // The order number has two refusals: "0" is an integer but not positive, "abc" is not an
  // integer. 31/02/2024 looks like a date but is not in the calendar. A term that starts and ends
  // on 1 February is accepted, while one ending the day before its start is refused.
  for (const Caso& c : std::vector<Caso>{
           {{""}, "tipo de livro é um campo obrigatório."},
           {{"6"}, "Código do tipo do livro inválido!\rDigite um código entre 1 e 5 para imprimir."},
           {{"1", "0"}, "Número de ordem dever ser um número inteiro positivo."},
           {{"1", "abc"}, "Número de ordem deve ser um número inteiro."},
           {{"1", "1", "x"}, "Número da página deve ser um número inteiro."},
           {{"1", "1", "10", "31/02/2024"}, "Data inicial inválida."},
           {{"1", "1", "10", "01/02/2024", "31/01/2024"}, "Data do término deve ser maior do que a data de início."},
           {{"1", "1", "10", "01/02/2024", "01/02/2024"}, ""}}) {
    orvane::testkit::ScriptedInteraction p;
    for (const std::string& r : c.respostas) p.answerText(r);
    TControllerFrmLivro::Termo t;
    EXPECT_EQ(erro([&] { TControllerFrmLivro::PerguntarTermo(p, t); }), c.mensagem) << c.respostas.back();
    // Only the order number's box starts filled.
    if (c.mensagem.empty()) {
      // Only the accepted case reaches the fifth box, so the full list of defaults can be compared
      // there.
      EXPECT_EQ(p.textDefaults(), (std::vector<std::string>{"", "1", "", "", ""}));
    }
  }
}

TEST(AtivoPisCofins, ThePlanStartsInTheIssueMonthAndSkipsWhatTheBooksCovered) {
  TAtivoPISCOFINS a;
  a.dtemissao = Df(15, 3, 2024);
  a.vlentrada = Rf(1200);
  a.qtparcela = 12;
  // 1200 over 12 instalments is 100 a month, starting on the first day of the issue month. The
  // date passed in, 31 January, lies before that start, so no instalment is counted and the
  // balance stays whole. The end is the last day of the month twelve months after the start month:
  // March 2024 gives 31 March 2025.
  TControllerAtivoPisCofins::CalcularPlano(a, Df(31, 1, 2024));
  EXPECT_EQ(a.dtinicio, Df(1, 3, 2024));
  EXPECT_EQ(a.vldeducao, Rf(100));
  EXPECT_EQ(a.nuparcela, 0);
  EXPECT_EQ(a.vlsaldo, Rf(1200));
  EXPECT_EQ(a.dttermino, Df(31, 3, 2025));
  // Up to 30 April the months of March and April are covered: two instalments of 100 bring the
  // balance from 1200 to 1000.
  TControllerAtivoPisCofins::CalcularPlano(a, Df(30, 4, 2024));
  EXPECT_EQ(a.nuparcela, 2);
  EXPECT_EQ(a.vlsaldo, Rf(1000));
  // The same asset is reused on purpose: its nuparcela of 2 from the previous call shows what a
  // call with no instalments and an empty date leaves alone.
  a.qtparcela = 0;
  a.dtemissao = Df(9, 7, 2024);
  TControllerAtivoPisCofins::CalcularPlano(a, {});
  EXPECT_EQ(a.dtinicio, Df(1, 7, 2024));
  EXPECT_EQ(a.nuparcela, 2);  // only "Início" changes
  // The rate is a percentage: 1000 at 1.65 gives 16.50. A rate of zero throws instead of yielding
  // a credit of zero.
  EXPECT_EQ(TControllerAtivoPisCofins::CalcularPis(Rf(1000), 1.65), Rf(16.5));
  EXPECT_EQ(erro([] { TControllerAtivoPisCofins::CalcularPis(Rf(1000), 0); }),
            "Alíquota de PIS menor ou igual a zero.\rDigite um valor maior do que zero para continuar.");
}

// Builds a book in memory and stores nothing. Its code is the year times 100 plus the month of the
// start date, so 1 February 2024 gives 202402. The default count of zero employees is what the MG
// check refuses for a book of February 2022.
TLp1a livroDe(Date inicio, Date fim, std::int32_t funcionarios = 0) {
  TLp1a l;
  l.cdlp1a = inicio.civil().year * 100 + inicio.civil().month;
  l.dtinicio = inicio;
  l.dtfinal = fim;
  l.nufuncionarios = funcionarios;
  return l;
}

TEST(ArquivosLivro, TheSpedRunTakesTheStockOfTheBoxOrOfDecemberForAFebruaryBook) {
  struct Caso {
    Date inicio, fim;
    // The stock box of the options; data and data2 are the two dates typed beside it. The last two
    // members hold the first stock flag and date that the parameters should carry.
    bool estoque;
    Date data, data2;
    bool esperado;
    Date esperada;
  };
  const Date fev = Df(1, 2, 2024), fimfev = Df(29, 2, 2024), mar = Df(1, 3, 2024), fimmar = Df(31, 3, 2024);
  // With the box clear, a February book takes 31 December of the year before and a March book
  // takes no stock. With it ticked, a missing date falls back to the end of the book, 31 March,
  // and a typed date wins even in February, here the 15th.
  for (const Caso& c : {Caso{fev, fimfev, false, {}, {}, true, Df(31, 12, 2023)},
                        Caso{mar, fimmar, false, {}, {}, false, {}},
                        Caso{mar, fimmar, true, {}, Df(31, 1, 2024), true, fimmar},
                        Caso{fev, fimfev, true, Df(15, 2, 2024), {}, true, Df(15, 2, 2024)}}) {
    // Labels a failure with the month times ten plus the box: 20 is February with the box clear,
    // 31 is March with it ticked.
    SCOPED_TRACE(c.inicio.civil().month * 10 + c.estoque);
    OpcoesSped o;
    o.item = true;
    o.estoque = c.estoque;
    o.dtestoque = c.data;
    o.dtestoque2 = c.data2;
    const TParamLivro p = TArquivosLivro::ParametrosSped(livroDe(c.inicio, c.fim), o);
    EXPECT_EQ(p.codigo, livroDe(c.inicio, c.fim).cdlp1a);
    EXPECT_TRUE(p.boitem);
    EXPECT_FALSE(p.boduplicata);
    EXPECT_EQ(p.boestoque1, c.esperado);
    EXPECT_EQ(p.dtestoque1, c.esperada);
    // The second date passes through unchanged, and its flag stays off even in the case that
    // supplies 31 January.
    EXPECT_EQ(p.dtestoque2, c.data2);
    EXPECT_FALSE(p.boestoque2);
  }
}

// Each tax file asks its question first and ends silently on No or on a
// dialog closed; the EFD ICMS/IPI file of an MG book before March 2022 needs
// the employee count before anything is asked, and offers its default name.
TEST(ArquivosLivro, TheTaxFilesCheckAskAndOfferTheirDialogsBeforeTheirWriter) {
  using orvane::testkit::ScriptedInteraction;
  orvane::testkit::TestSession sessao{"arquivos_livro"};
  orvane::testkit::contadorDaEmpresa(sessao.confire());
  // The street of Sintegra's record 11, checked before its question.
  sessao.confire().execute("update empresa set dsendereco='RUA A', dsnumero='1' where cdempresa=1");
  const TLp1a fev = livroDe(Df(1, 2, 2022), Df(28, 2, 2022));
  const TLp1a mar = livroDe(Df(1, 3, 2022), Df(31, 3, 2022));
  {
    ScriptedInteraction p;
    // Caught by hand instead of through erro because the field the error points to is checked as
    // well as its text. The empty message list afterwards proves the refusal came before the
    // question.
    try {
      TArquivosLivro::Sped(p, fev, {}, "Orvane", "MG");
      ADD_FAILURE();
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "número de funcionário é um campo obrigatório.");
      EXPECT_EQ(e.field(), "nufuncionarios");
    }
    EXPECT_TRUE(p.messages().empty());
  }
  struct Caso {
    const char* nome;
    // The interaction is a parameter so that one case can run twice, once answering No and once
    // Yes. The lambdas capture the books by reference, so those must outlive the list.
    std::function<bool(ScriptedInteraction&)> acao;
    std::vector<std::string> perguntas;  // what the person is told, in order, answering Yes
    bool escritorLogo = false;           // the writer comes right after the question
  };
  const std::vector<Caso> casos = {
      {"sped", [&](ScriptedInteraction& p) { return TArquivosLivro::Sped(p, mar, {}, "Orvane: Ltda", "MG"); },
       {"Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?"}},
      {"sped de fevereiro com empregados",
       [&](ScriptedInteraction& p) {
         // The same MG period that was refused above, now with 3 employees, gets as far as the
         // question.
         return TArquivosLivro::Sped(p, livroDe(fev.dtinicio, fev.dtfinal, 3), {}, "X", "MG");
       },
       {"Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?"}},
      {"sintegra", [&](ScriptedInteraction& p) { return TArquivosLivro::Sintegra(p, mar); },
       {"Deseja gerar o arquivo sintegra deste livro?"}, true},
      {"junção", [&](ScriptedInteraction& p) { return TArquivosLivro::JuncaoCte(p, mar); },
       {"Deseja gerar o arquivo Sped Fiscal deste livro?", "Selecione o arquivo de origem do Sped Fiscal."}},
      {"pis/cofins", [&](ScriptedInteraction& p) { return TArquivosLivro::PisCofins(p, mar, true); },
       {"Deseja gerar o arquivo Sped PIS/COFINS deste livro?"}},
      {"pis/cofins ct-e", [&](ScriptedInteraction& p) { return TArquivosLivro::PisCofinsCte(p, mar); },
       {"Deseja gerar o arquivo Sped PIS/COFINS deste livro?"}},
      {"pis/cofins da filial", [&](ScriptedInteraction& p) { return TArquivosLivro::PisCofinsFilial(p, mar); },
       {"Deseja gerar o arquivo Sped PIS/COFINS deste livro?", "Selecione o arquivo da filial para continuar."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ScriptedInteraction nao;
    nao.answer(orvane::core::ButtonNo);
    EXPECT_FALSE(c.acao(nao));
    // ASSERT rather than EXPECT, because the next line reads the first message and an empty list
    // must stop the test.
    ASSERT_EQ(nao.messages().size(), 1u);
    EXPECT_EQ(nao.messages()[0].text, c.perguntas[0]);
    EXPECT_TRUE(nao.suggestedNames().empty());
    ScriptedInteraction sim;  // Yes, and every dialog closed
    sim.answer(orvane::core::ButtonYes);
    // Sintegra opens no dialog after its question, so Yes leads straight to the missing writer's
    // error. The other files stop at the closed dialog and return false.
    if (c.escritorLogo)
      EXPECT_EQ(erro([&] { c.acao(sim); }), "Gerador do arquivo ainda não disponível.");
    else
      EXPECT_FALSE(c.acao(sim));
    std::vector<std::string> ditos;
    for (const auto& m : sim.messages()) ditos.push_back(m.text);
    // Comparing the whole list also catches an extra or reordered message.
    EXPECT_EQ(ditos, c.perguntas);
  }
  // The name offered; a file chosen while no writer is installed stays unwritten.
  ScriptedInteraction p;
  p.answer(orvane::core::ButtonYes);
  const auto arquivo = orvane::testkit::testDir() / "livro_sped.txt";
  p.answerPath(arquivo);
  EXPECT_EQ(erro([&] { TArquivosLivro::Sped(p, mar, {}, "Orvane: Ltda", "MG"); }),
            "Gerador do arquivo ainda não disponível.");
  // The colon in the company name becomes an underscore and the March 2022 book supplies 202203.
  EXPECT_EQ(p.suggestedNames(), std::vector<std::string>{"Sped Fiscal Orvane_ Ltda 202203.txt"});
  EXPECT_FALSE(std::filesystem::exists(arquivo));
}

class FormularioLivroBanco : public ::testing::Test {
 protected:
  // Inserts the book for company 1 by SQL, without going through the checks under test, so a test
  // can lay out the periods it needs.
  void livro(std::int32_t cd, Date i, Date f) {
    s.confire().execute(
        "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) values (1, :c, "
        ":i, :f, 0, '0')",
        {{"c", cd}, {"i", i}, {"f", f}});
  }
  orvane::testkit::TestSession s{"livro_formulario"};
};

TEST_F(FormularioLivroBanco, OnlyTheLatestBookMayGoAndANewOneNeedsItsMonthOver) {
  livro(202401, Df(1, 1, 2024), Df(31, 1, 2024));
  livro(202402, Df(1, 2, 2024), Df(29, 2, 2024));
  // A book is identified by its start date. January is blocked by the February book behind it;
  // February has none after it.
  EXPECT_FALSE(TControllerFrmLivro::PodeExcluir(Df(1, 1, 2024)));
  EXPECT_TRUE(TControllerFrmLivro::PodeExcluir(Df(1, 2, 2024)));
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarExcluir(Df(1, 1, 2024)); }),
            "Livro não pode ser excluído porque existem livro com data superior.\rExcluia os livros com data "
            "superior antes de excluir este livro.");
  // The last stored book ends on 29 February. That day is refused and the next one passes, so the
  // limit falls between the two.
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarNovo(Df(29, 2, 2024)); }),
            "Livro não pode ser gerado acima da data atual.");
  EXPECT_EQ(erro([] { TControllerFrmLivro::VerificarNovo(Df(1, 3, 2024)); }), "");
}

}  // namespace
