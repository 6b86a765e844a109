// Voiding skipped CT-e numbers against the local CT-e authority (layout 3.00,
// the last that has the service): the dialog's checks, the voided rows and the
// voiding row with the authority's answer.
#include "core/errors.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/inutilizacao_cte.h"

namespace orvane::transporttest {
namespace {

using transport::TControllerInutilizacaoCte;
using transport::TInutilizarCte;

// Leaves series 58 with CT-e 10 and 13 issued, so numbers 11 and 12 are the skipped ones both
// tests work on.
class InutilizacaoCte : public EmissaoCteFixture {
 protected:
  void SetUp() override {
    EmissaoCteFixture::SetUp();
    exec("update empresacte set cdversaodfcte = 300 where cdempresa = 1");
    exec("update or insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia) "
         "values (1, 58, '57', 'CTE 2', '2', 0) matching (cdempresa, cdserie)");
    // The database refuses to delete a CT-e unless its status is '98' or empty, so the rows of the
    // series are moved to '98' first. Without this the next delete would fail on issued rows left
    // there.
    exec("update cte set nustdocumento = '98' where cdempresa = 1 and cdserie = 58");
    exec("delete from cte where cdempresa = 1 and cdserie = 58");
    exec("delete from cteinutilizacao where cdempresa = 1");
    // CT-e 10 and 13 issued in series 2; 13 on the 20th of March.
    for (const auto& [cd, nu, dia] : {std::tuple<int, int, core::Date>{710, 10, core::Date::fromCivil(2026, 3, 2)},
                                      {713, 13, core::Date::fromCivil(2026, 3, 20)}})
      exec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, dtemissao) values (1, :c, "
           ":n, 58, '57', '00', :d)",
           {{"c", cd}, {"n", nu}, {"d", dia}});
  }
  void TearDown() override {
    // SetUp wrote 300 into the company row; 400 is put back before the base fixture is torn down.
    exec("update empresacte set cdversaodfcte = 400 where cdempresa = 1");
    EmissaoCteFixture::TearDown();
  }
  // Returns the text of the refusal, or an empty string when the controller accepts the range. The
  // parameters come by value, so the end number and date the controller fills in stay out of the
  // caller's copy.
  static std::string recusa(TInutilizarCte p, bool termino = false) {
    try {
      if (termino) TControllerInutilizacaoCte::SairTermino(p);
      else TControllerInutilizacaoCte::SairInicio(p);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(InutilizacaoCte, TheDialogAcceptsOnlyAGapBelowAnIssuedNumber) {
  struct Caso {
    std::int32_t inicio, termino;
    // Chooses which field is being left. The same 11-13 gives two messages: leaving the start
    // reports an occupied range, leaving the end names number 13 itself.
    bool saindoDoTermino;
    std::string mensagem;
  } casos[] = {
      {0, 0, false, "Sequência tem que ser maior que zero."},
      {10, 0, false, "Já existe cte com o número 10 lançada no sistema."},
      {14, 0, false, "Inutilização deve ser usada somente para pulo de número de cte.\rNão existe cte acima do número 14."},
      {11, 13, false, "Já existe cte lançada no sistema na faixa preenchida."},
      {12, 11, false, "Numeração tem que estar em sequência."},
      {11, 13, true, "Já existe cte com o número 13 lançada no sistema."},
      {12, 11, true, "Numeração tem que estar em sequência."},
      {11, 12, false, ""},
  };
  for (const Caso& c : casos) {
    TInutilizarCte p;
    p.cdserie = 58;
    p.nuinicio = c.inicio;
    p.nutermino = c.termino;
    EXPECT_EQ(recusa(p, c.saindoDoTermino), c.mensagem) << c.inicio << "-" << c.termino;
  }
  // An end left at 0 takes the start; the date is that of the next issued CT-e.
  TInutilizarCte p;
  p.cdserie = 58;
  p.nuinicio = 11;
  TControllerInutilizacaoCte::SairInicio(p);
  EXPECT_EQ(p.nutermino, 11);
  // The next issued CT-e above 11 is 13, of 20 March; 10, of 2 March, lies below and has no say in
  // the date.
  EXPECT_EQ(p.dtemissao, core::Date::fromCivil(2026, 3, 20));
  // The range 11-11 has just been accepted, which leaves the justification as the point under
  // test: two spaces count as none.
  p.dsjustificativa = "  ";
  EXPECT_THROW(TControllerInutilizacaoCte::Confirmar(p), core::ValidationError);
}

TEST_F(InutilizacaoCte, AVoidedRangeBecomesRowsIn05WithTheAnswerStored) {
  TInutilizarCte p;
  p.cdserie = 58;
  p.nuinicio = 11;
  p.nutermino = 12;
  // Needed for more than its checks: it fills dtemissao with 20 March, the date the queries below
  // look for in the new rows.
  TControllerInutilizacaoCte::SairInicio(p);
  p.dsjustificativa = "Numeracao pulada por falha do sistema";
  TControllerInutilizacaoCte::Confirmar(p);
  ASSERT_TRUE(TControllerInutilizacaoCte::Inutilizar(p));
  EXPECT_TRUE(disse("Inutilização enviada com sucesso!"));
  EXPECT_EQ(pedidos("inutCTe"), 1);
  EXPECT_EQ(numero("select count(*) from cte where cdempresa = 1 and cdserie = 58 and nustdocumento = '05' and "
                   "nucte in (11, 12) and dtemissao = '2026-03-20' and dsxml containing 'ProcInutCTe'"),
            2);
  EXPECT_EQ(numero("select count(*) from cteinutilizacao where cdempresa = 1"), 1);
  // The voiding row refers to the range by the cdcte keys of the rows made for 11 and 12, not by
  // the numbers, hence the subqueries.
  EXPECT_EQ(numero("select count(*) from cteinutilizacao i where i.cdempresa = 1 and i.dtemissao = '2026-03-20' and "
                   "i.nuprotocolo is not null and i.dsxml containing 'retInutCTe' and "
                   "i.cdcteinicial = (select cdcte from cte where cdempresa = 1 and cdserie = 58 and nucte = 11) and "
                   "i.cdctefinal = (select cdcte from cte where cdempresa = 1 and cdserie = 58 and nucte = 12)"),
            1);

  // The same range again is refused before anything goes out.
  s->person.clear();
  // Numbers 11 and 12 now have rows in '05', so this attempt ends with false and a message, and
  // the request count stays at 1.
  EXPECT_FALSE(TControllerInutilizacaoCte::Inutilizar(p));
  EXPECT_TRUE(disse("Existe(m) número(s) da faixa que não podem ser inutilizados."));
  EXPECT_EQ(pedidos("inutCTe"), 1);

  // A number held in another status (one the first count lets pass) refuses the widest range
  // by its number, before anything goes out.
  exec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento) values (1, 799, 900000000, "
       "58, '57', '01')");
  // Copies series, date and justification, then moves the range above 13. In 14 to 999999999 the
  // series holds one row, 900000000, so the message must name that one.
  TInutilizarCte largo = p;
  largo.nuinicio = 14;
  largo.nutermino = 999999999;
  EXPECT_THROW(
      {
        try {
          TControllerInutilizacaoCte::Inutilizar(largo);
        } catch (const core::ValidationError& x) {
          EXPECT_STREQ(x.what(), "Já existe o cte 900000000 que não pode ser inutilizado.");
          // Thrown on after the text is compared, so that EXPECT_THROW still sees the exception
          // and its type.
          throw;
        }
      },
      core::ValidationError);
  EXPECT_EQ(pedidos("inutCTe"), 1);
}

}  // namespace
}  // namespace orvane::transporttest
