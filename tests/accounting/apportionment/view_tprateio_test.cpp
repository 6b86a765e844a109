// The apportionment-type form offscreen over a real database copy.
#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/apportionment/view/tprateio.h"
#include "core/errors.h"
#include "platform/db/query.h"
#include "tests/accounting/view_fixture.h"
#include "tests/ui/foto.h"
#include "ui/record/classe/registro.h"

namespace orvane::accountingtest {
namespace {

using accounting::view::TfrmTpRateio;

class FormTpRateio : public TelasContabeis {
 protected:
  void SetUp() override {
    TelasContabeis::SetUp();
    exec("insert into sttprateio (cdempresa, cdsttprateio, nmsttprateio, bonovo, boalterar, boexcluir) "
         "values (1, 3, 'ATIVO', 'S', 'S', 'S')");
  }
  // A new type of nature 1 with items of these percentages on 1.01 and 1.02 in turn.
  static void novo(TfrmTpRateio& f, const std::vector<double>& percentuais) {
    f.acao("actnovo")->trigger();
    db::Dataset& q = f.qry();
    ASSERT_EQ(q.state(), db::Dataset::State::Insert);
    q.field("nmtprateio").setString("ADMINISTRACAO");
    q.field("cdnatureza").setInteger(1);
    int i = 0;
    for (double p : percentuais) {
      f.NovoItem();
      db::Dataset& it = f.qryittprateio();
      ASSERT_EQ(it.state(), db::Dataset::State::Insert);
      it.field("nuplconta").setString(i++ % 2 ? "1.02" : "1.01");
      it.field("prrateio").setDouble(p);
      it.post();
    }
  }
};

// The percentages must add up to exactly 100: 33.33, 33.33 and 33.34 save the
// type with its items (and the status marked as new); three of 33.33 are
// refused, showing the sum as the person reads it, and nothing is written.
TEST_F(FormTpRateio, TheItemsMustAddUpToAHundredPercent) {
  struct Caso {
    std::vector<double> percentuais;
    const char* recusa;
  };
  const Caso casos[] = {
      {{33.33, 33.33, 33.33}, "Para o campo % Rateio não é permitido um somatório (99,99) DIFERENTE de 100."},
      {{}, "É obrigatório a inserção de registro na tabela \r'Item do Tipo de Rateio'."},
      {{33.33, 33.33, 33.34}, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recusa);
    TfrmTpRateio f;
    f.show();
    person.clear();
    novo(f, c.percentuais);
    f.acao("actsalvar")->trigger();
    if (*c.recusa) {
      EXPECT_EQ(ultima(), c.recusa);
      EXPECT_TRUE(f.qry().editing());
      EXPECT_EQ(getInt("select count(*) from tprateio"), 0);
      EXPECT_EQ(getInt("select count(*) from ittprateio"), 0);
    } else {
      EXPECT_TRUE(person.messages().empty()) << ultima();
      EXPECT_EQ(getInt("select count(*) from tprateio where cdsttprateio=3 and nmtprateio='ADMINISTRACAO'"), 1);
      EXPECT_EQ(getInt("select count(*) from ittprateio i join tprateio t on t.cdempresa=i.cdempresa and "
                       "t.cdtprateio=i.cdtprateio"),
                3);
      EXPECT_EQ(getStr("select list(nuplconta || '=' || cast(prrateio as numeric(9, 2)), ' ') from "
                       "(select nuplconta, prrateio from ittprateio order by cdittprateio)"),
                "1.01=33.33 1.02=33.33 1.01=33.34");
      // Opened again: the items with their accounts' nature, which a change of the type's nature meets.
      const std::int64_t cd = getInt("select cdtprateio from tprateio");
      ASSERT_TRUE(f.controlador().RegistroAbrir(cd));
      EXPECT_EQ(f.qryittprateio().recordCount(), 3);
      EXPECT_EQ(f.qryittprateio().field("cdnatureza").asInteger(), 1);
      EXPECT_EQ(f.qryittprateio().field("nmplconta").asString(), "VENDAS");
      orvane::uitest::fotografar(f, "tprateio");
      f.acao("acteditar")->trigger();
      ASSERT_TRUE(f.qry().editing()) << ultima();
      EXPECT_THROW(f.qry().field("cdnatureza").setInteger(2), core::ValidationError);
    }
  }
}

// "Cancelar" drops the new type and the items typed below it: nothing is written.
TEST_F(FormTpRateio, CancelWritesNeitherTheTypeNorItsItems) {
  TfrmTpRateio f;
  f.show();
  novo(f, {60, 40});
  f.acao("actcancelar")->trigger();
  EXPECT_FALSE(f.qry().editing());
  EXPECT_FALSE(f.qryittprateio().hasPendingChanges());
  EXPECT_EQ(getInt("select count(*) from tprateio"), 0);
  EXPECT_EQ(getInt("select count(*) from ittprateio"), 0);
}

// A percentage is refused as it is typed: zero, negative or above 100; the
// field keeps what it held. An account of the other nature is refused too,
// and so is a change of the type's nature while its items' accounts have
// the old one.
TEST_F(FormTpRateio, ItemValuesAreRefusedAsTheyAreTyped) {
  TfrmTpRateio f;
  f.show();
  novo(f, {});
  f.NovoItem();
  db::Dataset& it = f.qryittprateio();
  struct Caso {
    double valor;
    const char* recusa;
  };
  for (const Caso& c : {Caso{0, "% Rateio não pode ser igual a zero."}, Caso{-5, "% Rateio não pode ser negativo."},
                        Caso{120, "% Rateio não pode ser maior do que 100."}, Caso{100, ""}}) {
    SCOPED_TRACE(c.valor);
    std::string erro;
    try {
      it.field("prrateio").setDouble(c.valor);
    } catch (const core::ValidationError& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, c.recusa);
    if (*c.recusa) {
      EXPECT_TRUE(it.field("prrateio").isNull());
    }
  }
  std::string erro;
  try {
    it.field("nuplconta").setString("2.01");
  } catch (const core::ValidationError& e) {
    erro = e.what();
  }
  EXPECT_NE(erro.find("Digite um plano de contas de receita."), std::string::npos) << erro;
  it.field("nuplconta").setString("1.01");
  EXPECT_EQ(it.field("cdplconta").asInteger(), 2);
  it.post();
  erro.clear();
  try {
    f.qry().field("cdnatureza").setInteger(2);
  } catch (const core::ValidationError& e) {
    erro = e.what();
  }
  EXPECT_EQ(erro, "Não é possível alterar a natureza porque existem plano de contas com natureza diferente.");
  EXPECT_EQ(f.qry().field("cdnatureza").asInteger(), 1);
}

// "Imprimir" drops down the user reports of the form, each printed on the type
// shown.
TEST_F(FormTpRateio, ThePrintMenuListsTheFormsUserReports) {
  exec("insert into tpreport (cdtpreport, nmtpreport) values (1, 'CADASTRO')");
  exec("insert into form (cdform, nmform, nmcomponente) values (66, 'FRMTPRATEIO', 'FRMTPRATEIO')");
  exec("insert into reportuser (cdempresa, cdreportuser, cdstreport, cdtpreport, cdform, nmreportuser, dstitulo, "
       "nusequenciamenu, boimprimir, boemail, boimprimirdireto) values (1, 901, 1, 1, 66, 'R', 'TIPOS DE RATEIO', 1, "
       "'S', 'N', 'V')");
  TfrmTpRateio f;
  f.show();
  QAction* imprimir = f.findChild<QAction*>("actimprimir");
  ASSERT_NE(imprimir, nullptr);
  ASSERT_NE(imprimir->menu(), nullptr);
  const QList<QAction*> entradas = imprimir->menu()->actions();
  ASSERT_FALSE(entradas.isEmpty());
  EXPECT_EQ(entradas.back()->text().toStdString(), "901 - TIPOS DE RATEIO");
  EXPECT_EQ(reinterpret_cast<db::Dataset*>(entradas.back()->property("dados").value<quintptr>()), &f.qry());
}

}  // namespace
}  // namespace orvane::accountingtest
