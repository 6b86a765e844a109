// The supplier quality rating of purchase orders offscreen: the first opening
// of the dialog, a rating the classification took in, the question of the
// e-mail of a rejection, and the direct approval of the purchase-order list.
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "purchasing/quotations/orm/gravacao.h"
#include "purchasing/rating/controller/avaliacaoiqf.h"
#include "purchasing/rating/view/avaliacaoiqf.h"
#include "masterdata/customers/view/funcoes_catalogo.h"
#include "reports/catalogue/controller/funcoes.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace {

namespace db = orvane::platform::db;
using orvane::purchasing::TControllerAvaliacaoIQF;
using orvane::purchasing::view::Tfrmdlgavaliacaoiqf;

// Shows the dialog without a modal loop and answers with `resultado`.
class Execucao : public orvane::ui::view::ExecucaoDialogo {
 public:
  // Accepted stands for OK and Rejected for Cancel. The value persists between calls, so a test
  // that cancels has to set it back before its next accepted run.
  int resultado = QDialog::Accepted;
  // Stands in for the user's input. It stays set until replaced, so it runs again for each later
  // dialog; an empty function means the dialog is answered untouched.
  std::function<void(QDialog&)> antes;
  // The hook runs after show() and before the answer is returned, so its edits are already in the
  // dialog's datasets when the caller acts on the result.
  int executar(QDialog& d) override {
    d.show();
    if (antes) antes(d);
    return resultado;
  }
};

class AvaliacaoIQF : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture goes first because the data module opens its own connection with settings
  // built from the fixture's file. Both global pointers refer to members of this fixture, so they
  // must be set before any dialog is created.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    // Criterion 2 is the only inactive one, so a correct rating has three answers, for criteria 1,
    // 3 and 4. Type 3 is rated per order, while type 4 also sets boiqfitem and is rated per item.
    script(R"(
      INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 1, 'ATIVO', 'S');
      INSERT INTO clfornecedor (cdclfornecedor, nmclfornecedor, bocredenciado) VALUES (1, 'A', 'S');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, cdstfornecedor, cdclfornecedor, bocritico)
        VALUES (1, 500, 'FORNECEDOR A', 1, 1, 'S');
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boiqf) VALUES (1, 3, 'COMPRA', 'S');
      INSERT INTO tpordcompra (cdempresa, cdtpordcompra, nmtpordcompra, boiqf, boiqfitem) VALUES (1, 4, 'POR ITEM', 'S', 'S');
      INSERT INTO tpcriterioiqf (cdempresa, cdtpcriterioiqf, nmtpcriterioiqf, boativo) VALUES (1, 1, 'PRAZO', 'S');
      INSERT INTO tpcriterioiqf (cdempresa, cdtpcriterioiqf, nmtpcriterioiqf, boativo) VALUES (1, 2, 'EMBALAGEM', 'N');
      INSERT INTO tpcriterioiqf (cdempresa, cdtpcriterioiqf, nmtpcriterioiqf, boativo) VALUES (1, 3, 'QUALIDADE', 'S');
      INSERT INTO tpcriterioiqf (cdempresa, cdtpcriterioiqf, nmtpcriterioiqf, boativo) VALUES (1, 4, 'QUANTIDADE', 'S');
    )");
    orvane::ui::view::setExecucaoDialogo(&execucao);
  }
  void TearDown() override {
    // The globals are cleared while dtm and execucao still exist; otherwise they would dangle into
    // the next test once this fixture is destroyed.
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // A received order (status 2) of supplier 500 with two items.
  std::int32_t ordem(int tipo = 3) {
    // Takes the highest key plus one; coalesce makes the first order 1 when the table is empty.
    const std::int32_t cd = static_cast<std::int32_t>(getInt("select coalesce(max(cdordcompra), 0) + 1 from ordcompra"));
    exec("insert into ordcompra (cdempresa, cdordcompra, cdstordcompra, cdtpordcompra, cdfornecedor, dtemissao, "
         "dtentrega, cdtpfrete) values (1, :o, 2, :t, 500, '2026-03-01', '2026-03-01', '9')",
         {{"o", cd}, {"t", tipo}});
    // Item keys are built from the order key: order 1 gets items 11 and 12. The per-item test
    // recomputes them as o * 10 + 1 and o * 10 + 2, so the formula must change in both places.
    for (int i = 1; i <= 2; ++i)
      exec("insert into itordcompra (cdempresa, cditordcompra, cdordcompra, qtitem, qtatendida, nusequencia) "
           "values (1, :i, :o, 10, 10, :n)",
           {{"i", cd * 10 + i}, {"o", cd}, {"n", i}});
    return cd;
  }
  // Flattens the answers of an order into one string such as "PRAZO=S,QUALIDADE=N". The inner
  // query sorts by the answer's key, and the expected strings depend on that order. Ratings are
  // not told apart by item, so it suits orders with a single rating.
  std::string respostas(std::int32_t cdordcompra) {
    return getStr("select list(r, ',') from (select c.nmtpcriterioiqf || '=' || i.boresposta r from itavaliacaoiqf i "
                  "join avaliacaoiqf a on a.cdempresa=i.cdempresa and a.cdavaliacaoiqf=i.cdavaliacaoiqf join "
                  "tpcriterioiqf c on c.cdempresa=i.cdempresa and c.cdtpcriterioiqf=i.cdtpcriterioiqf where "
                  "a.cdordcompra=:o order by i.cditavaliacaoiqf)",
                  {{"o", cdordcompra}});
  }
  std::int64_t status(std::int32_t cdordcompra) {
    return getInt("select cdstordcompra from ordcompra where cdordcompra=:o", {{"o", cdordcompra}});
  }

  orvane::persistence::Tdtmmain dtm;
  Execucao execucao;
};

TEST_F(AvaliacaoIQF, AFirstOpeningAsksTheActiveCriteriaAndOkWritesTheRatingAndEvaluatesTheOrder) {
  const std::int32_t o = ordem();
  {
    // Constructing the dialog directly, without AvaliarIQF, shows the prepared rows before any
    // save. An item of 0 means the order is rated as a whole, which is stored as a null
    // cditordcompra.
    Tfrmdlgavaliacaoiqf d(o, 0);
    // Nothing is written before "&OK"; one "S" per active criterion, dated by the server.
    EXPECT_EQ(getInt("select count(*) from avaliacaoiqf"), 0);
    ASSERT_EQ(d.qry().recordCount(), 1);
    EXPECT_EQ(d.qry().field("dtemissao").asDate(), orvane::purchasing::dataServidor());
    EXPECT_FALSE(d.qry().field("hremissao").isNull());
    EXPECT_TRUE(d.qry().field("cdstavaliacaoiqf").isNull());
    // Four criteria exist but EMBALAGEM is inactive, which leaves three rows.
    ASSERT_EQ(d.qryit().recordCount(), 3);
    d.qryit().first();
    EXPECT_EQ(d.qryit().field("nmtpcriterioiqf").asString(), "PRAZO");
    EXPECT_EQ(d.qryit().field("boresposta").asString(), "S");
    EXPECT_TRUE(d.btnok()->isEnabled());
    EXPECT_TRUE(d.btnreavaliar()->isHidden());
  }
  // Cancelled: nothing.
  execucao.resultado = QDialog::Rejected;
  EXPECT_FALSE(Tfrmdlgavaliacaoiqf::AvaliarIQF(o, 0));
  EXPECT_EQ(getInt("select count(*) from avaliacaoiqf"), 0);
  EXPECT_EQ(status(o), 2);

  execucao.resultado = QDialog::Accepted;
  // The cast holds because AvaliarIQF is the only thing that runs a dialog while this hook is set.
  // The rating is left in edit mode, whereas the answer is posted, so OK has to save a pending
  // edit of the rating too.
  execucao.antes = [](QDialog& d) {
    auto& dlg = static_cast<Tfrmdlgavaliacaoiqf&>(d);
    dlg.qry().edit();
    dlg.qry().field("cdstavaliacaoiqf").setInt64(1);
    dlg.qry().field("nurnc").setInt64(15);
    // Edits apply to the current row, so the cursor must first move to criterion 3, QUALIDADE.
    // That is the one answer expected as N below.
    dlg.qryit().locate("cdtpcriterioiqf", std::int64_t{3});
    dlg.qryit().edit();
    dlg.qryit().field("boresposta").setString("N");
    dlg.qryit().post();
  };
  EXPECT_TRUE(Tfrmdlgavaliacaoiqf::AvaliarIQF(o, 0));
  EXPECT_EQ(getInt("select count(*) from avaliacaoiqf where cdordcompra=:o and cdstavaliacaoiqf=1 and nurnc=15 and "
                   "cditordcompra is null and cdusuarioi is not null",
                   {{"o", o}}),
            1);
  EXPECT_EQ(respostas(o), "PRAZO=S,QUALIDADE=N,QUANTIDADE=S");
  EXPECT_EQ(status(o), 4);
  // The change to status 4 must leave exactly one history row, not one per criterion.
  EXPECT_EQ(getInt("select count(*) from hstordcompra where cdordcompra=:o and cdstordcompra=4", {{"o", o}}), 1);

  // Opened again: the stored rating, nothing new.
  execucao.antes = {};
  Tfrmdlgavaliacaoiqf d(o, 0);
  EXPECT_EQ(d.qry().field("nurnc").asInt64(), 15);
  EXPECT_EQ(d.qryit().recordCount(), 3);
  EXPECT_EQ(getInt("select count(*) from avaliacaoiqf"), 1);
}

TEST_F(AvaliacaoIQF, ARatingPerItemSelectsByTheItemAndEvaluatesTheOrderOnceEveryItemIsRated) {
  // Type 4 carries boiqfitem, which makes the order wait for a rating of each item.
  const std::int32_t o = ordem(4);
  execucao.antes = [](QDialog& d) {
    auto& dlg = static_cast<Tfrmdlgavaliacaoiqf&>(d);
    dlg.qry().edit();
    dlg.qry().field("cdstavaliacaoiqf").setInt64(1);
  };
  ASSERT_TRUE(Tfrmdlgavaliacaoiqf::AvaliarIQF(o, o * 10 + 1));
  EXPECT_EQ(getInt("select cditordcompra from avaliacaoiqf"), o * 10 + 1);
  EXPECT_EQ(status(o), 2) << "one item left";
  {
    // The second item has no rating of its own yet.
    Tfrmdlgavaliacaoiqf d(o, o * 10 + 2);
    // The new row is already tied to its order and item before saving: for order 1 that is item
    // 12. Finding the first item's rating here would give 11.
    EXPECT_TRUE(d.qry().field("cdordcompra").asInt64() == o && d.qry().field("cditordcompra").asInt64() == o * 10 + 2);
  }
  ASSERT_TRUE(Tfrmdlgavaliacaoiqf::AvaliarIQF(o, o * 10 + 2));
  EXPECT_EQ(getInt("select count(*) from avaliacaoiqf where cdordcompra=:o", {{"o", o}}), 2);
  EXPECT_EQ(status(o), 4);
}

TEST_F(AvaliacaoIQF, ARatingTheClassificationTookInIsReadOnlyUntilRatedAgain) {
  const std::int32_t o = ordem();
  // The lock comes from this classification history row pointing at the order; no rating row is
  // stored in this test.
  exec("insert into hclfornecedor (cdempresa, cdhclfornecedor, cdclfornecedor, cdfornecedor, tsavaliacao, vliqf, "
       "cdordcompra) values (1, 1, 1, 500, '2026-03-02 10:00:00', 90, :o)",
       {{"o", o}});
  Tfrmdlgavaliacaoiqf d(o, 0);
  EXPECT_TRUE(d.somenteLeitura());
  EXPECT_FALSE(d.btnok()->isEnabled());
  EXPECT_FALSE(d.btnreavaliar()->isHidden());

  // Answers are queued before the call that asks. After No, the dialog stays locked and the
  // history row survives.
  person.answer(orvane::core::ButtonNo);
  d.Reavaliar();
  EXPECT_TRUE(d.somenteLeitura());
  EXPECT_EQ(getInt("select count(*) from hclfornecedor"), 1);

  // Two answers are queued because Reavaliar shows two messages: Yes for the confirmation, then OK
  // for the notice that the IQF must be recalculated.
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonOk);
  d.Reavaliar();
  EXPECT_FALSE(d.somenteLeitura());
  EXPECT_TRUE(d.btnok()->isEnabled());
  EXPECT_TRUE(d.btnreavaliar()->isHidden());
  EXPECT_EQ(person.messages().back().text,
            "Favor recalcular o IQF para atualizar a classificação do fornecedor após a nova avaliação.");
  // Rating again removes the classification row, which is what had locked the rating.
  EXPECT_EQ(getInt("select count(*) from hclfornecedor"), 0);
}

TEST_F(AvaliacaoIQF, ARejectionAsksAboutTheEmailOnceAndNeedsTheTypesEmailEvent) {
  const std::int32_t o = ordem();
  // Rates the order with the given status and returns the exception text, or an empty string on
  // success, so each case is a single comparison. The hook copies st because it stays stored in
  // execucao after this call has returned.
  auto avaliar = [&](int st) {
    execucao.antes = [st](QDialog& d) {
      auto& dlg = static_cast<Tfrmdlgavaliacaoiqf&>(d);
      dlg.qry().edit();
      dlg.qry().field("cdstavaliacaoiqf").setInt64(st);
    };
    try {
      Tfrmdlgavaliacaoiqf::AvaliarIQF(o, 0);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const std::string pergunta = "Enviar email para fornecedor para comunicar da reprovação?";
  // A first rating with status 1 asks nothing. It also sets the starting point for the move from 1
  // to 3.
  ASSERT_EQ(avaliar(1), "");
  EXPECT_TRUE(person.messages().empty());
  // 1 to 3: the question; Yes without the type's event is refused, the rating stays.
  person.answer(orvane::core::ButtonYes);
  EXPECT_EQ(avaliar(3), "Não está configurado o evento de email no tipo de ordem de compra.");
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text, pergunta);
  // The refusal comes after the save: although AvaliarIQF threw, status 3 is stored and the order
  // remains evaluated.
  EXPECT_EQ(getInt("select cdstavaliacaoiqf from avaliacaoiqf"), 3);
  EXPECT_EQ(status(o), 4);
  // Saved again in 3: nothing asked.
  person.clear();
  // The question depends on the change of status, not on the status itself, so going from 3 to 3
  // neither asks nor throws.
  EXPECT_EQ(avaliar(3), "");
  EXPECT_TRUE(person.messages().empty());
}

TEST_F(AvaliacaoIQF, TheDirectApprovalRatesEveryActiveCriterionYesAndEvaluatesTheOrderOnce) {
  const std::int32_t o = ordem();
  // No dialog is involved, so the controller alone must create the rating, its answers and the
  // order's new status.
  TControllerAvaliacaoIQF::AprovarDireto(o);
  EXPECT_EQ(getInt("select count(*) from avaliacaoiqf where cdordcompra=:o and cdstavaliacaoiqf=1 and "
                   "hremissao is not null",
                   {{"o", o}}),
            1);
  EXPECT_EQ(respostas(o), "PRAZO=S,QUALIDADE=S,QUANTIDADE=S");
  EXPECT_EQ(status(o), 4);
  EXPECT_EQ(getInt("select count(*) from hstordcompra where cdordcompra=:o and cdstordcompra=4", {{"o", o}}), 1);
  // An order already rated is refused and nothing changes.
  EXPECT_THROW(TControllerAvaliacaoIQF::AprovarDireto(o), orvane::core::ValidationError);
  // The counts taken after the refusal show that no second rating, no extra answers and no further
  // history row were left behind.
  EXPECT_EQ(getInt("select count(*) from avaliacaoiqf"), 1);
  EXPECT_EQ(getInt("select count(*) from itavaliacaoiqf"), 3);
  EXPECT_EQ(getInt("select count(*) from hstordcompra where cdordcompra=:o", {{"o", o}}), 1);
}

TEST_F(AvaliacaoIQF, TheCatalogueOffersTheRoutinesOverTheRatings) {
  namespace funcoes = orvane::reports::funcoes;
  // Registration has to come before the lookups, which find a routine by its group and its exact
  // caption, accents included.
  orvane::masterdata::registrarFuncoesCatalogo();
  EXPECT_TRUE(funcoes::disponivel("Fornecedor", "Calcular IQF"));
  EXPECT_TRUE(funcoes::disponivel("Ordem Compra", "Gerar Avaliação do Histórico IQF"));
}

}  // namespace
