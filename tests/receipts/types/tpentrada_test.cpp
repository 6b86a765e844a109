// The entry types: the checks a type must pass (every broken rule listed
// under one heading), the CFOP an incoming document takes, the list lookups,
// the freight modes of the session, and the "Tipo Compra" form offscreen over
// a real database copy: a new type's defaults, the short name asked first,
// the checks stopping the save, the copy's names, the rows the company hides
// and the form's place in the main window.
#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "core/errors.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "receipts/entries/model/instalar.h"
#include "receipts/entries/model/tpentrada.h"
#include "receipts/entries/orm/tpentrada.h"
#include "receipts/entries/orm/tpfrete.h"
#include "receipts/entries/view/aquisicao_tpentrada.h"
#include "receipts/entries/view/registro.h"
#include "tests/ui/fixture.h"

namespace {

namespace db = orvane::platform::db;
using orvane::receipts::TTpEntrada;
using orvane::receipts::view::Tfrmtpentrada;
using State = db::Dataset::State;

// Turns the outcome of Consistir into a string the tests can compare: the text of the
// ValidationError, or an empty string when the check passes. Another exception type is not caught
// here and fails the test that called it.
std::string erroDe(const TTpEntrada& t) {
  try {
    t.Consistir();
  } catch (const orvane::core::ValidationError& e) {
    return e.what();
  }
  return {};
}

TEST(TipoCompra, EveryBrokenRuleIsOneLineUnderOneHeading) {
  // The smallest type the checks accept: a name, an in-state CFOP starting with 1 and an
  // out-of-state one starting with 2. The other two CFOP fields stay at their defaults, so an
  // unset CFOP is not reported.
  TTpEntrada ok;
  ok.nmtpentrada = "COMPRA";
  ok.cdcfopduf = 1102;
  ok.cdcfopfufsubtrib = 2403;
  EXPECT_EQ(erroDe(ok), "");

  // Starts from the valid type, so the message holds just the two rules broken here: ICMS together
  // with ISS retention, and 2102 in an in-state field, which must start with 1. Each broken rule
  // adds one line led by \r after the heading.
  TTpEntrada t = ok;
  t.boicms = t.boretencaoiss = "S";
  t.cdcfopduf = 2102;
  EXPECT_EQ(erroDe(t),
            "Inconsistência no cadastro do tipo de compra: \rNão é permitido marcar ICMS e Retenção de ISS no mesmo "
            "tipo de compra.\rCFOP de dentro do estado deve começar com 1.");

  // Breaks the rules together to fix their order in the message. A name of blanks counts as empty.
  // The four CFOP fields are checked one by one, so the in-state line appears twice (5102 and
  // 2403) and so does the out-of-state line (1102 and 6403).
  TTpEntrada todos;
  todos.nmtpentrada = "  ";
  todos.boicms = todos.boipi = todos.boretencaoiss = todos.bofrete = todos.boautpagto = "S";
  todos.nudocfiscalicms = "67";
  todos.cdcfopduf = 5102;
  todos.cdcfopdufsubtrib = 2403;
  todos.cdcfopfuf = 1102;
  todos.cdcfopfufsubtrib = 6403;
  todos.tpforncliente = "C";
  EXPECT_EQ(erroDe(todos),
            "Inconsistência no cadastro do tipo de compra: "
            "\rNome é um campo obrigatório."
            "\rNão é permitido marcar ICMS e Retenção de ISS no mesmo tipo de compra."
            "\rNão é permitido marcar IPI e Retenção de ISS no mesmo tipo de compra."
            "\rFrete não é permitido para documento fiscal icms 67."
            "\rNão é permitido marcar frete e Retenção de ISS no mesmo tipo de compra."
            "\rCFOP de dentro do estado deve começar com 1.\rCFOP de dentro do estado deve começar com 1."
            "\rCFOP de fora do estado deve começar com 2.\rCFOP de fora do estado deve começar com 2."
            "\rContas a pagar não pode estar ativado quando o tipo de pessoa é Cliente.");
}

TEST(TipoCompra, ATypeWithoutAnyTaxAndTheFlagPairs) {
  // The same object is carried through the whole test, each step adding one field to the flags
  // already set.
  TTpEntrada t;
  EXPECT_TRUE(t.NaoTemImposto());
  t.bopis = "S";
  EXPECT_FALSE(t.NaoTemImposto2());
  // The budget flag alone fails the check; it passes once the mandatory-budget flag is "S" as
  // well.
  t.boorcamento = "S";
  EXPECT_FALSE(t.VerificarPreenchimentoOrcamento());
  t.boorcamentoobrigatorio = "S";
  EXPECT_TRUE(t.VerificarPreenchimentoOrcamento());
  // With payables on, the payment check fails until a cdtpag is filled in.
  t.boautpagto = "S";
  EXPECT_FALSE(t.ISPreencherTpag());
  t.cdtpag = 15;
  EXPECT_TRUE(t.ISPreencherTpag());
  t.bocntcusto = "S";
  EXPECT_FALSE(t.IsPreencherCntcusto()) << "no cost centre typed";
}

class TiposCompra : public orvane::uitest::SessionFixture {
 protected:
  // The base fixture comes first because the settings are built from its database file. The global
  // pointer refers to a member of this fixture, and the tax situation list is shared, so TearDown
  // has to release both before the next test.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::fiscal::listasFiscais().sticms.Ler("", "", false);
  }
  void TearDown() override {
    orvane::fiscal::listasFiscais().Clear();
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // Text of the latest message shown to the user. The empty check is needed because back() on an
  // empty list is undefined.
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  // Triggers a form action by its object name. It returns void because ASSERT_NE needs that; a
  // missing action ends this helper but not the test that called it.
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(TiposCompra, TheCfopOfAnIncomingDocumentFollowsTheIssuersCfopStateAndSituation) {
  TTpEntrada t;
  t.cdcfopduf = 1102;
  t.cdcfopdufsubtrib = 1403;
  t.cdcfopfuf = 2102;
  t.cdcfopfufsubtrib = 2403;
  // The last argument of ObterCFOP is the company's state. A leading 6, or an issuer from another
  // state, selects the out-of-state pair: 5102 from PR gives 2102, and so does 6102 from SP.
  // Situations 10 and 60 take the substitution field of the pair. A leading 7 or an empty CFOP
  // gives 0.
  struct Caso {
    const char *cfop, *cst, *uf;
    std::int32_t esperado;
  };
  for (const Caso& c : {Caso{"5102", "00", "SP", 1102}, Caso{"5102", "00", "PR", 2102}, Caso{"6102", "00", "SP", 2102},
                        Caso{"5405", "10", "SP", 1403}, Caso{"6403", "60", "SP", 2403}, Caso{"7101", "00", "SP", 0},
                        Caso{"", "00", "SP", 0}})
    EXPECT_EQ(t.ObterCFOP(c.cfop, c.cst, c.uf, "SP"), c.esperado) << c.cfop << " " << c.cst << " " << c.uf;
  // Here the state codes decide alone, without an issuer CFOP: 35 against 35 is in-state, 41
  // against 35 is not. An empty or unknown situation, or state 0, gives 0.
  struct PorEstado {
    const char* cst;
    std::int32_t cduf, esperado;
  };
  for (const PorEstado& c : {PorEstado{"00", 35, 1102}, PorEstado{"10", 35, 1403}, PorEstado{"00", 41, 2102},
                             PorEstado{"60", 41, 2403}, PorEstado{"", 35, 0}, PorEstado{"00", 0, 0},
                             PorEstado{"XX", 35, 0}})
    EXPECT_EQ(t.getcdcfop(c.cst, c.cduf, 35), c.esperado) << c.cst << " " << c.cduf;
}

TEST_F(TiposCompra, TheListFindsByCfopAndLoadsAMissingType) {
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, cdcfopduf, cdcfopfufsubtrib) values "
       "(1, 7, 'REVENDA', 1102, 2403)");
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada) values (2, 8, 'OUTRA EMPRESA')");
  orvane::receipts::TtpentradaList l;
  ASSERT_TRUE(l.Ler("", "cdtpentrada", false));
  EXPECT_EQ(l.Count(), 1) << "the session company's rows only";
  // 2403 is stored in the out-of-state substitution field of type 7, so the search is not limited
  // to the first CFOP field. A CFOP without a match yields 1, although the list holds no type 1.
  EXPECT_EQ(l.cdtpentradafromcfop(2403), 7);
  EXPECT_EQ(l.cdtpentradafromcfop(1556), 1) << "no type uses it";
  // This list is never read, so type 7 has to come from the database on the first call. The second
  // call finds it already there, and a type that cannot be loaded returns -1 and leaves the count
  // at 1.
  orvane::receipts::TtpentradaList vazia;
  EXPECT_EQ(vazia.AdicionarSeNaoExistir(7), 0);
  EXPECT_EQ(vazia.AdicionarSeNaoExistir(7), 0) << "listed once";
  EXPECT_EQ(vazia.AdicionarSeNaoExistir(8), -1) << "another company's type";
  EXPECT_EQ(vazia.Count(), 1);
}

TEST_F(TiposCompra, TheFreightModesLoadAtLoginAndAnUnlistedModeIsNoTransportMode) {
  // The flag must be stored before LerDados, which fills the list; the lists are installed on the
  // session before that call too.
  exec("update tpfrete set bocte='S' where cdtpfrete='0'");
  orvane::receipts::instalarListasCompra(*sessao);
  sessao->LerDados();
  const orvane::receipts::TtpfreteList& l = orvane::receipts::listaTpfrete();
  EXPECT_EQ(l.Count(), 6);
  EXPECT_TRUE(l.bocte("0"));
  EXPECT_FALSE(l.bocte("1"));
  EXPECT_FALSE(l.bocte("7")) << "not listed";
  EXPECT_EQ(l.nome("9"), "Sem Ocorrência de Transporte");
  EXPECT_EQ(l.nome("7"), "");
}

TEST_F(TiposCompra, ANewTypeAsksTheShortNameThenPassesTheChecksBeforeItIsStored) {
  Tfrmtpentrada form;
  form.show();
  executar(form, "actnovo");
  ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
  EXPECT_EQ(form.qry().field("tpforncliente").asString(), "F");
  // ICMS and ISS retention conflict from the start, yet the first save reports just the missing
  // short name: that question comes before the type's own checks. Both refused saves leave the
  // dataset in Insert, so the typed values can be corrected.
  form.qry().field("nmtpentrada").setString("COMPRA");
  form.qry().field("boicms").setString("S");
  form.qry().field("boretencaoiss").setString("S");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "nome reduzido é um campo obrigatório.");
  EXPECT_EQ(form.qry().state(), State::Insert);
  form.qry().field("nmreduzido").setString("CP");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "Inconsistência no cadastro do tipo de compra: \rNão é permitido marcar ICMS e Retenção de ISS "
                      "no mesmo tipo de compra.");
  EXPECT_EQ(form.qry().state(), State::Insert);
  EXPECT_EQ(getInt("select count(*) from tpentrada where nmtpentrada='COMPRA'"), 0);
  form.qry().field("boretencaoiss").setString("N");
  // A successful save shows no message, and ultima() would still return the earlier error, so
  // success is measured by an unchanged message count.
  const std::size_t antes = person.messages().size();
  executar(form, "actsalvar");
  EXPECT_EQ(person.messages().size(), antes) << ultima();
  EXPECT_EQ(form.qry().state(), State::Browse);
  // "FS" joins the default "F" of a new type with the "S" typed for ICMS.
  EXPECT_EQ(getStr("select tpforncliente || boicms from tpentrada where nmtpentrada='COMPRA'"), "FS");
}

TEST_F(TiposCompra, ACopyTakesItsCodeAfterTheNameAndTheShortName) {
  exec("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido, boicms, cdcfopduf) values "
       "(1, 14, 'Compra', 'CP', 'S', 1102)");
  // The row was inserted with an explicit code, so the sequence is moved to 14 for the copy to
  // receive 15.
  orvane::persistence::TGerar::AlterarSequencia("tpentrada", 14, "");
  Tfrmtpentrada form;
  form.show();
  ASSERT_TRUE(form.Abrir(14)) << ultima();
  executar(form, "actcopiar");
  EXPECT_EQ(form.qry().field("cdtpentrada").asInt64(), 15) << ultima();
  EXPECT_EQ(form.qry().field("nmtpentrada").asString(), "Compra15");
  // The new code is appended to both names while the other fields are carried over: "CP15", then
  // "S", then 1102.
  EXPECT_EQ(getStr("select nmreduzido || boicms || cdcfopduf from tpentrada where cdtpentrada=15"), "CP15S1102");
  EXPECT_EQ(orvane::receipts::TModelTpEntrada::Copiar(99), 0) << "no such type";
  // A stored type that breaks the checks is not copied.
  exec("update tpentrada set cdcfopduf=2102 where cdtpentrada=14");
  // 2102 in the in-state field breaks the leading 1 rule, so Copiar throws. The count stays at 2:
  // type 14 and its earlier copy 15.
  EXPECT_THROW(orvane::receipts::TModelTpEntrada::Copiar(14), orvane::core::ValidationError);
  EXPECT_EQ(getInt("select count(*) from tpentrada"), 2);
}

TEST_F(TiposCompra, RowsTheCompanyDoesNotUseStayHidden) {
  // The company flags are written before the form is created. Each of the first three rows follows
  // the flag of the same name; boretencaoiss has no such flag in this update and stays visible.
  exec("update empresa set boordproducao='N', bocntcusto='S', boplconta='N' where cdempresa=1");
  Tfrmtpentrada form;
  form.show();
  EXPECT_FALSE(form.linhaDisponivel("boordproducao"));
  EXPECT_TRUE(form.linhaDisponivel("bocntcusto"));
  EXPECT_FALSE(form.linhaDisponivel("boplconta"));
  EXPECT_TRUE(form.linhaVisivel("boretencaoiss"));
}

TEST_F(TiposCompra, TheMenuEntryOpensTheForm) {
  // Registration must precede the lookup, since moduleForm finds the entry by its action name. The
  // fixture's TearDown does not clear registrations, so the test does it itself at the end.
  orvane::receipts::view::registerForms();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("acttpentrada"));
  const auto* r = orvane::app::view::moduleForm("acttpentrada");
  ASSERT_NE(r, nullptr);
  // Created without a parent, the form is owned by this pointer alone.
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmtpentrada");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
