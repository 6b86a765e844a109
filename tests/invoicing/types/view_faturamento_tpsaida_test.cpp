// The invoice-type form offscreen over a real database copy: a new type's
// defaults, the save checks in order with their texts (each leaving the type
// in edit), the substitution checks as the row is written, the copy's short
// name, the two bound rows, the rows the company hides, the search rows and
// the form's place in the main window.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "session/classe/catalogo.h"
#include "session/view/formularios.h"
#include "invoicing/invoices/model/instalar.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/invoices/view/faturamento_saida.h"
#include "invoicing/types/view/faturamento_tpsaida.h"
#include "persistence/classe/gerar.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "platform/widgets/verticalgrid.h"
#include "tests/road/robo.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"

namespace {

namespace db = orvane::platform::db;
using orvane::invoicing::view::Tfrmtpsaida;
using State = db::Dataset::State;

class FormularioTpSaida : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script(
        "insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nusequencia, boativar) values "
        "(1, 1, '55', 'SERIE 1', 1, 'S');");
    sessao->cfop.Ler("", false);
    orvane::invoicing::instalarListasNota(*sessao);
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
  }
  void TearDown() override {
    orvane::persistence::setDtmmain(nullptr);
    orvane::invoicing::sessionLists() = orvane::invoicing::SessionLists();
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  void executar(QWidget& f, const char* acao) {
    QAction* a = f.findChild<QAction*>(acao);
    ASSERT_NE(a, nullptr) << acao;
    a->trigger();
  }
  // "Novo" with name, short name and series filled.
  void novo(Tfrmtpsaida& form) {
    executar(form, "actnovo");
    ASSERT_EQ(form.qry().state(), State::Insert) << ultima();
    form.qry().field("nmtpsaida").setString("VENDA DE MERCADORIA");
    form.qry().field("nmreduzido").setString("VENDA");
    form.qry().field("cdserie").setInt64(1);
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(FormularioTpSaida, ANewTypeIsAnExitForCustomersWithThreeDecimals) {
  Tfrmtpsaida form;
  form.show();
  novo(form);
  EXPECT_EQ(form.qry().field("tpentsai").asString(), "S");
  EXPECT_EQ(form.qry().field("tpforncliente").asString(), "C");
  EXPECT_EQ(form.qry().field("nucasadecimalquantidade").asInt64(), 3);
}

// Each refusal keeps the type in edit and stores nothing; the table holds the
// CFOPs typed before saving and the text the person reads.
TEST_F(FormularioTpSaida, EachCfopRefusalIsReportedInOrderAndTheTypeStaysInEdit) {
  struct Caso {
    const char* nome;
    int duf, fuf, dufst, fufst;
    const char* autpagto;
    const char* texto;
  };
  const Caso casos[] = {
    {"entry CFOP on an exit", 1102, 6102, 0, 0, "N", "CFOP de dentro do estado deve começar com 5."},
    {"in-state only", 5102, 0, 0, 0, "N", "CFOP de fora do estado é obrigatório caso preencha o CFOP de dentro do estado."},
    {"out-of-state only", 0, 6102, 0, 0, "N",
     "CFOP de dentro do estado é obrigatório caso preencha o CFOP de fora do estado."},
    {"substitution in-state only", 5102, 6102, 5405, 0, "N",
     "CFOP de substituição tributária de fora do estado é obrigatório caso preencha o CFOP de substituição "
     "tributária de dentro do estado."},
    {"substitution out-of-state only", 5102, 6102, 0, 6401, "N",
     "CFOP de substituição tributária de dentro do estado é obrigatório caso preencha o CFOP de substituição "
     "tributária de fora do estado."},
    {"plain field with a substitution CFOP", 5405, 6102, 0, 0, "N", "CFOP 5405 é de substituição tributária."},
    {"substitution field with a plain CFOP", 5102, 6102, 5102, 6401, "N",
     "CFOP 5102 não é de substituição tributária."},
  };
  Tfrmtpsaida form;
  form.show();
  novo(form);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (auto [campo, v] : {std::pair{"cdcfopduf", c.duf}, std::pair{"cdcfopfuf", c.fuf},
                            std::pair{"cdcfopdufsubtrib", c.dufst}, std::pair{"cdcfopfufsubtrib", c.fufst}}) {
      if (v) form.qry().field(campo).setInt64(v);
      else form.qry().field(campo).setNull();
    }
    executar(form, "actsalvar");
    EXPECT_EQ(ultima(), c.texto);
    EXPECT_EQ(form.qry().state(), State::Insert);
  }
  EXPECT_EQ(getInt("select count(*) from tpsaida"), 0);

  // Payables only on an entry type, then everything holds.
  form.qry().field("cdcfopdufsubtrib").setNull();
  form.qry().field("cdcfopfufsubtrib").setNull();
  form.qry().field("cdcfopduf").setInt64(5102);
  form.qry().field("tpforncliente").setString("F");
  form.qry().field("boautpagto").setString("S");
  executar(form, "actsalvar");
  EXPECT_EQ(ultima(), "O parâmetro \"Gerar Contas a Pagar\" só pode ser ativado se for movimentação de entrada.");
  form.qry().field("boautpagto").setString("N");
  const std::size_t antes = person.messages().size();
  executar(form, "actsalvar");
  EXPECT_EQ(person.messages().size(), antes) << ultima();
  EXPECT_EQ(form.qry().state(), State::Browse);
  EXPECT_EQ(getStr("select cdcfopduf || '/' || cdcfopfuf from tpsaida where nmreduzido='VENDA'"), "5102/6102");
}

TEST_F(FormularioTpSaida, AnEntryCfopMarkedForAnyStatePassesTheDigitCheck) {
  exec("update cfop set boufdiferente='S' where cdcfop=1102");
  sessao->cfop.Ler("", false);
  Tfrmtpsaida form;
  form.show();
  novo(form);
  form.qry().field("cdcfopduf").setInt64(1102);
  form.qry().field("cdcfopfuf").setInt64(6102);
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Browse) << ultima();
}

TEST_F(FormularioTpSaida, ACopyOfVendaUnderCodeTwelveIsVendaTwelve) {
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido, cdserie, tpentsai, tpforncliente, boicms) "
       "values (1, 11, 'VENDA DE MERCADORIA', 'VENDA', 1, 'S', 'C', 'S')");
  orvane::persistence::TGerar::AlterarSequencia("tpsaida", 11, "");
  Tfrmtpsaida form;
  form.show();
  ASSERT_TRUE(form.Abrir(11)) << ultima();
  executar(form, "actcopiar");
  EXPECT_EQ(form.qry().field("cdtpsaida").asInt64(), 12) << ultima();
  EXPECT_EQ(form.qry().field("nmreduzido").asString(), "VENDA12");
  EXPECT_EQ(form.qry().field("nmtpsaida").asString(), "VENDA DE MERCADORIA");
  EXPECT_EQ(getStr("select boicms from tpsaida where cdtpsaida=12"), "S");
}

// The collection-type row binds `cdtpcobranca` and the national service code
// row `cdnfsetribnac`, which its search writes only while the type is edited.
TEST_F(FormularioTpSaida, TheCollectionAndNationalCodeRowsAreBoundAndTheSearchWritesOnlyInEdit) {
  Tfrmtpsaida form;
  form.show();
  EXPECT_GE(form.grade().model().rowOf("cdtpcobranca"), 0);
  EXPECT_GE(form.grade().model().rowOf("cdnfsetribnac"), 0);
  busca.textos = {"0101"};
  form.buscar("cdnfsetribnac");
  EXPECT_TRUE(busca.chamadas.empty()) << "browsing: no search";
  novo(form);
  form.qry().field("cdcfopduf").setInt64(5102);
  form.qry().field("cdcfopfuf").setInt64(6102);
  form.buscar("cdnfsetribnac");
  ASSERT_EQ(busca.chamadas.size(), 1u);
  EXPECT_EQ(busca.chamadas[0], "LocalizarString nfsetribnac");
  busca.textos = {""};
  form.buscar("cdnbs");
  EXPECT_TRUE(form.qry().field("cdnbs").isNull()) << "a cancelled search writes nothing";
  // The city's own code of the service, typed beside the national one.
  ASSERT_GE(form.grade().model().rowOf("nutribmunicipio"), 0);
  form.qry().field("nutribmunicipio").setString("010700188");
  // A national code its table does not hold is refused (the invoice would take
  // no other), offering to make it there.
  executar(form, "actsalvar");
  EXPECT_EQ(form.qry().state(), State::Insert);
  EXPECT_NE(ultima().find("Código Tributação Nacional 0101 não está cadastrado."), std::string::npos) << ultima();
  EXPECT_NE(ultima().find("Deseja cadastrar agora?"), std::string::npos) << ultima();
  exec("insert into nfsetribnac (cdnfsetribnac, nmnfsetribnac) values (101, 'ANALISE E DESENVOLVIMENTO DE SISTEMAS')");
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select cdnfsetribnac || '/' || nutribmunicipio from tpsaida where nmreduzido='VENDA'"),
            "0101/010700188");
}

// The CFPS a city's NFS-e requires is typed in its own row, under the municipal taxation
// code, and kept with the type.
TEST_F(FormularioTpSaida, TheCfpsIsTypedUnderTheMunicipalTaxationCodeAndSaved) {
  Tfrmtpsaida form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  novo(form);
  form.qry().field("cdcfopduf").setInt64(5102);
  form.qry().field("cdcfopfuf").setInt64(6102);
  orvane::platform::widgets::RecordModel& m = form.grade().model();
  const int linha = m.rowOf("nucfps");
  ASSERT_GE(linha, 0);
  EXPECT_EQ(linha, m.rowOf("nutribmunicipio") + 1);
  EXPECT_EQ(m.data(m.index(linha, 0), Qt::DisplayRole).toString().trimmed(), "CFPS");
  // The rate rows under ISS and the retentions keep the type's own captions.
  for (const auto& [coluna, legenda] : std::vector<std::pair<const char*, const char*>>{
           {"aliss", "Aliquota"}, {"alcontribsocial", "Aliquota"}, {"alinss", "Aliquota"}, {"alirrf", "Aliquota IRRF"}})
    EXPECT_EQ(m.data(m.index(m.rowOf(coluna), 0), Qt::DisplayRole).toString().trimmed().toStdString(), legenda)
        << coluna;
  const QModelIndex valor = m.index(linha, 1);
  form.grade().scrollTo(valor);
  form.grade().setCurrentIndex(valor);
  form.grade().edit(valor);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "9201");
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(form.qry().field("nucfps").asString(), "9201");
  executar(form, "actsalvar");
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nucfps from tpsaida where nmreduzido='VENDA'"), "9201");
}

// A type as a person types it: "Novo" on the toolbar, name, short name and
// series in the header, the in-state and out-of-state CFOPs in the grid,
// "Salvar"; the stored row holds what was typed.
TEST_F(FormularioTpSaida, APersonTypesANewTypeAndSavesIt) {
  namespace robo = orvane::roadtest;
  Tfrmtpsaida form;
  form.resize(1366, 768);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(robo::clicarAcao(&form, "actnovo"));
  robo::digitar(robo::controle(&form, "nmtpsaida"), QStringLiteral("VENDA DE MERCADORIA"));
  robo::digitar(robo::controle(&form, "edtnmreduzido"), QStringLiteral("VENDA"));
  ASSERT_TRUE(robo::escolher(robo::filho<QComboBox>(&form, "cbxcdserie"), QStringLiteral("SERIE 1")));
  ASSERT_TRUE(robo::digitarLinha(&form.grade(), "cdcfopduf", QStringLiteral("5102")));
  ASSERT_TRUE(robo::digitarLinha(&form.grade(), "cdcfopfuf", QStringLiteral("6102")));
  orvane::uitest::fotografar(form, "tpsaida-novo");
  ASSERT_TRUE(robo::clicarAcao(&form, "actsalvar"));
  ASSERT_EQ(form.qry().state(), State::Browse) << ultima();
  EXPECT_EQ(getStr("select nmtpsaida || '|' || nmreduzido || '|' || cdserie || '|' || cdcfopduf || '|' || cdcfopfuf "
                   "from tpsaida where nmreduzido='VENDA'"),
            "VENDA DE MERCADORIA|VENDA|1|5102|6102");
}

TEST_F(FormularioTpSaida, RowsOfFeaturesTheCompanyDoesNotUseAreHidden) {
  exec("update empresa set bolocacao='N', bocntcusto='S', boplconta='N', boordserv='N', cdtpregimetributario='3' "
       "where cdempresa=1");
  Tfrmtpsaida form;
  form.show();
  for (const char* c : {"bolocacao", "boplconta", "boplcontafornecedor", "boordserv", "cdtpregimeicms"})
    EXPECT_FALSE(form.linhaDisponivel(c)) << c;
  EXPECT_TRUE(form.linhaDisponivel("bocntcusto"));
  EXPECT_TRUE(form.linhaDisponivel("bocntcustofornecedor"));
}

TEST_F(FormularioTpSaida, TheMenuEntryOpensTheForm) {
  orvane::invoicing::view::registerForms();
  EXPECT_TRUE(orvane::app::ActionCatalogue::instance().isBuilt("acttpsaida"));
  const auto* r = orvane::app::view::moduleForm("acttpsaida");
  ASSERT_NE(r, nullptr);
  std::unique_ptr<QWidget> w(r->criar(nullptr));
  EXPECT_EQ(w->objectName().toStdString(), "frmtpsaida");
  orvane::app::view::clearFormRegistrations();
}

}  // namespace
