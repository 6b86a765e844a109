// The receivable and payable searches offscreen, opened as "Abrir" opens
// them: the user's companies in "Empresa" and the actions on the row's
// company, "Alterar" over a selection, the PIS and COFINS criteria of a
// company with F100 settings.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/errors.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_autpagto.h"
#include "ui/search/view/localizar_base.h"
#include "ui/search/view/localizar_duplicata.h"

namespace orvane::finance::titulostela {
namespace {

// The search dialog runs `passos`; the date dialog of "Alterar" takes `data`
// (or is cancelled) and notes its caption and prompt.
class RoteiroBusca : public ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  QDate data;
  bool aceitarData = true;
  std::vector<std::string> datas;
  int executar(QDialog& d) override {
    if (d.objectName() == QStringLiteral("frmdlgdatabalanco")) {
      auto* lbl = d.findChild<QLabel*>("lbldti");
      datas.push_back(d.windowTitle().toStdString() + "|" + (lbl ? lbl->text().toStdString() : std::string()));
      d.findChild<QDateEdit*>("edtdti")->setDate(data);
      return aceitarData ? QDialog::Accepted : QDialog::Rejected;
    }
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class BuscaTitulos : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script(R"(
      UPDATE empresa SET boplconta='N', bocntcusto='N', borepresentante='N' WHERE cdempresa=1;
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'FILIAL NORTE', '98.765.432/0001-10');
      INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (3, 'OUTRO GRUPO', '11.444.777/0001-61');
      INSERT INTO usuarioempresa (cdusuario, cdempresa, dsskin) VALUES (1, 2, 'Standard');
    )");
    sessao->empresa.CarregarEmpresa(1);
    ui::view::setExecucaoDialogo(&roteiro);
    view::registerTitleForms();
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    ui::view::TfrmLocalizarBase::DescartarInstancias();
    for (const char* t : {"autpagto", "duplicata", "negociacao", "parcelamento"}) ui::removerPesquisaTabela(t);
    SessionFixture::TearDown();
  }
  std::vector<std::string> mensagensDesde(std::size_t antes) const {
    std::vector<std::string> out;
    for (std::size_t i = antes; i < person.messages().size(); ++i) out.push_back(person.messages()[i].text);
    return out;
  }
  static std::vector<std::string> coluna(platform::db::Dataset& q, const char* campo) {
    std::vector<std::string> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(campo).asString());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<qlonglong> itens(QComboBox* c) {
    std::vector<qlonglong> out;
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemData(i).toLongLong());
    return out;
  }
  static void irPara(platform::db::Dataset& q, const char* campo, const std::string& valor) {
    for (q.first(); !q.eof(); q.next())
      if (q.field(campo).asString() == valor) return;
    ADD_FAILURE() << valor << " not listed";
  }
  RoteiroBusca roteiro;
};

TEST_F(BuscaTitulos, TheSearchesOfferOnlyTheUsersCompaniesAndActInTheRowsCompany) {
  script(R"(
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (1, 40, '1.01', 'VENDAS', 1);
    INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (2, 41, '1.01', 'VENDAS', 1);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (1, 11, 'M1', 1, 1, '2025-03-01', '2025-04-01', 100, 100, 0);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (2, 12, 'F1', 1, 1, '2025-03-02', '2025-04-01', 100, 100, 0);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (2, 13, 'F2', 1, 1, '2025-03-03', '2025-04-01', 50, 50, 0);
    INSERT INTO duplicata (cdempresa, cdduplicata, nuduplicata, cdstduplicata, cdtpduplicata, dtemissao, dtvencimento,
      vlduplicata, vlsaldo, vlbaixa) VALUES (3, 14, 'X1', 1, 1, '2025-03-04', '2025-04-01', 70, 70, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa) VALUES (1, 81, 'PM1', 1, '2025-03-01', '2025-04-01', 100, 100, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa) VALUES (2, 82, 'PF1', 1, '2025-03-02', '2025-04-01', 100, 100, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa) VALUES (3, 83, 'PX1', 1, '2025-03-03', '2025-04-01', 100, 100, 0);
  )");
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    QComboBox* empresa = f.cbxempresa();
    EXPECT_TRUE(empresa->isVisibleTo(&f));
    EXPECT_EQ(itens(empresa), (std::vector<qlonglong>{1, 2})) << "company 3 is not the user's";
    EXPECT_EQ(empresa->currentData().toLongLong(), 1);
    try {
      f.modelo().DefinirEmpresa(3);
      ADD_FAILURE() << "company 3 taken";
    } catch (const core::ValidationError& e) {
      EXPECT_STREQ(e.what(), "O usuário não tem acesso à empresa 3.");
    }
    platform::db::Query& q = f.modelo().query();
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUDUPLICATA"), (std::vector<std::string>{"M1"}));
    empresa->setCurrentIndex(empresa->findData(QVariant::fromValue<qlonglong>(2)));
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUDUPLICATA"), (std::vector<std::string>{"F1", "F2"}));

    // Settling and slips work in the session company.
    irPara(q, "NUDUPLICATA", "F1");
    f.findChild<QAction*>("actbaixar")->trigger();
    EXPECT_EQ(person.messages().back().text,
              "Não é possível baixar contas a receber de outra empresa (F1, empresa 2).\rEntre na empresa 2 para isso.");
    f.findChild<QAction*>("actemailcarne")->trigger();
    EXPECT_EQ(person.messages().back().text,
              "Não é possível emitir carne de contas a receber de outra empresa (F1, empresa 2).\rEntre na empresa 2 "
              "para isso.");

    // The account comes from the row's company chart, for the whole selection at once.
    f.grd()->view()->selectAll();
    busca.textos = {"9.99", "1.01"};
    const std::size_t antes = person.messages().size();
    f.findChild<QAction*>("actalterarplconta")->trigger();
    EXPECT_EQ(mensagensDesde(antes), (std::vector<std::string>{"Plano de contas 9.99 não cadastrado na empresa 2."}));
    EXPECT_EQ(getInt("select count(*) from duplicata where cdplconta is not null"), 0);
    f.findChild<QAction*>("actalterarplconta")->trigger();
    EXPECT_EQ(getStr("select list(nuduplicata || ':' || cdplconta || ':' || nuplconta || ':' || cdusuarioa, ' ') "
                     "from (select * from duplicata where cdplconta is not null order by cdduplicata)"),
              "F1:41:1.01:1 F2:41:1.01:1");

    // The manual title of company 2 is deleted there.
    f.grd()->view()->clearSelection();
    irPara(q, "NUDUPLICATA", "F2");
    person.answer(core::ButtonYes);
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(getInt("select count(*) from duplicata where cdduplicata=13"), 0);
    EXPECT_EQ(coluna(q, "NUDUPLICATA"), (std::vector<std::string>{"F1"}));
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(ui::PesquisarTabela("duplicata"), 0);
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 0", "Pesquisar plconta 0"}));

  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    QComboBox* empresa = f.cbxempresa();
    EXPECT_EQ(itens(empresa), (std::vector<qlonglong>{1, 2}));
    platform::db::Query& q = f.modelo().query();
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    empresa->setCurrentIndex(empresa->findData(QVariant::fromValue<qlonglong>(2)));
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUAUTPAGTO"), (std::vector<std::string>{"PF1"}));
    irPara(q, "NUAUTPAGTO", "PF1");
    f.findChild<QAction*>("actbaixa")->trigger();
    EXPECT_EQ(person.messages().back().text,
              "Não é possível baixar contas a pagar de outra empresa (PF1, empresa 2).\rEntre na empresa 2 para isso.");
    person.answer(core::ButtonYes);
    f.findChild<QAction*>("actexcluir")->trigger();
    EXPECT_EQ(getInt("select count(*) from autpagto where cdautpagto=82"), 0);
    // "Limpar Critério" goes back to the session company.
    f.LimparCriterio();
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    f.btnFindClick();
    EXPECT_EQ(coluna(q, "NUAUTPAGTO"), (std::vector<std::string>{"PM1"}));
    return int(QDialog::Rejected);
  };
  EXPECT_EQ(ui::PesquisarTabela("autpagto"), 0);
}

TEST_F(BuscaTitulos, TheEmpresaChoiceIsHiddenForAUserOfOneCompany) {
  exec("delete from usuarioempresa");
  bool visto = false;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarDuplicata&>(d);
    visto = true;
    EXPECT_FALSE(f.cbxempresa()->isVisibleTo(&f));
    EXPECT_EQ(itens(f.cbxempresa()), (std::vector<qlonglong>{1}));
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("duplicata");
  EXPECT_TRUE(visto);
}

// "Alterar" of the payables search over the whole selection: each action's
// rule per title, the messages in grid order (latest issue first), the change stamps, a cancelled
// date changing nothing, and the action withheld from a user without the right.
TEST_F(BuscaTitulos, ThePayablesDateActionsChangeWhatTheirRuleAllowsAndTellTheRest) {
  const char* titulos = R"(
    DELETE FROM autpagto;
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 91, 'D1', 1, '2025-03-04', '2025-03-04',
      '2025-04-01', '2025-04-01', 100, 100, 0, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 92, 'D2', 1, '2025-03-03', '2025-03-03',
      '2025-04-01', '2025-04-01', 100, 100, 0, 5);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, dtbaixa, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 93, 'D3', 4, '2025-03-02',
      '2025-03-02', '2025-04-01', '2025-04-01', '2025-03-05', 100, 60, 40, 0);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtentrada, dtvencimento,
      dtprorrogacao, vlautpagto, vlsaldo, vlbaixa, cdentrada) VALUES (1, 94, 'D4', 1, '2025-03-25', '2025-03-25',
      '2025-03-10', '2025-03-10', 100, 100, 0, 0);
  )";
  const std::string nota = "faz parte de uma nota fiscal de compra.\rAlteração será ignorada para este contas a pagar.";
  struct Caso {
    const char* acao;
    QDate data;
    std::vector<std::string> datas;  // the date dialog's caption and prompt
    std::vector<std::string> esperado;  // number, issue, entry, due and prorogation dates, in code order
    std::vector<std::string> mensagens;
    int alterados;
  } casos[] = {
      {"actalterarvencimento",
       QDate(2025, 3, 20),
       {"Alterar data do vencimento|Informe a nova data do vencimento"},
       {"D1 2025-03-04 2025-03-04 2025-03-20 2025-03-20", "D2 2025-03-03 2025-03-03 2025-03-20 2025-03-20",
        "D3 2025-03-02 2025-03-02 2025-04-01 2025-04-01", "D4 2025-03-25 2025-03-25 2025-03-10 2025-03-10"},
       {},
       2},
      {"actalteraremissao",
       QDate(2025, 3, 15),
       {"Alterar data de emissão|Informe a nova data de emissão"},
       {"D1 2025-03-15 2025-03-15 2025-04-01 2025-04-01", "D2 2025-03-03 2025-03-03 2025-04-01 2025-04-01",
        "D3 2025-03-02 2025-03-02 2025-04-01 2025-04-01", "D4 2025-03-25 2025-03-25 2025-03-10 2025-03-10"},
       {"O contas a pagar D4 está com a data de vencimento 10/03/2025 está menor do que a nova data de emissão.",
        "O contas a pagar D2 " + nota,
        "O contas a pagar D3 está com a data da baixa 05/03/2025 está menor do que a nova data de emissão."},
       1},
      {"actemissaovencimento",
       QDate(),
       {},
       {"D1 2025-04-01 2025-04-01 2025-04-01 2025-04-01", "D2 2025-03-03 2025-03-03 2025-04-01 2025-04-01",
        "D3 2025-03-02 2025-03-02 2025-04-01 2025-04-01", "D4 2025-03-10 2025-03-10 2025-03-10 2025-03-10"},
       {"O contas a pagar D2 " + nota,
        "O contas a pagar D3 está com a data da baixa 05/03/2025 está menor do que a data de vencimento."},
       2},
  };
  auto linhas = [&] {
    std::vector<std::string> out;
    platform::db::Query q(conn);
    q.open("select nuautpagto || ' ' || dtemissao || ' ' || dtentrada || ' ' || dtvencimento || ' ' || dtprorrogacao "
           "from autpagto order by cdautpagto");
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field(0).asString());
    return out;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acao);
    script(titulos);
    roteiro.datas.clear();
    roteiro.data = c.data;
    std::vector<std::string> mensagens;
    roteiro.passos = [&](QDialog& d) {
      auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
      f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
      f.btnFindClick();
      f.grd()->view()->selectAll();
      if (!c.datas.empty()) {
        // Cancelling the date changes nothing.
        roteiro.aceitarData = false;
        f.findChild<QAction*>(c.acao)->trigger();
        EXPECT_EQ(getInt("select count(*) from autpagto where tsalteracao is not null"), 0);
        roteiro.aceitarData = true;
      }
      roteiro.datas.clear();
      const std::size_t antes = person.messages().size();
      f.findChild<QAction*>(c.acao)->trigger();
      mensagens = mensagensDesde(antes);
      return int(QDialog::Rejected);
    };
    ui::PesquisarTabela("autpagto");
    EXPECT_EQ(roteiro.datas, c.datas);
    EXPECT_EQ(linhas(), c.esperado);
    EXPECT_EQ(mensagens, c.mensagens);
    EXPECT_EQ(getInt("select count(*) from autpagto where tsalteracao is not null and cdusuarioa=1"), c.alterados)
        << "the titles changed carry the change stamps";
  }

  // "Plano de Contas" on the whole selection.
  script("INSERT INTO plconta (cdempresa, cdplconta, nunivel, nmplconta, cdnatureza) VALUES (1, 50, '2.01', 'FRETES', 2)");
  busca.textos = {"2.01"};
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    f.btnFindClick();
    f.grd()->view()->selectAll();
    f.findChild<QAction*>("actalterarplconta")->trigger();
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  EXPECT_EQ(getStr("select list(distinct cdplconta || ':' || nuplconta) from autpagto"), "50:2.01");

  // Without the right the action is not offered.
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  direitos({{"frmLocalizarAutPagto", "actalterarvencimento", "N", "S"}});
  bool desligada = false;
  roteiro.passos = [&](QDialog& d) {
    desligada = !d.findChild<QAction*>("actalterarvencimento")->isEnabled();
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  EXPECT_TRUE(desligada);
}

TEST_F(BuscaTitulos, ThePisAndCofinsCriteriaAreOfferedOnlyWithF100Settings) {
  script(R"(
    INSERT INTO empresaf100 (cdempresa, nustpis, nustcofins) VALUES (1, '50', '50');
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa, nustpis, alpis, vlbasepis, vlpis, nustcofins, alcofins, vlbasecofins, vlcofins) VALUES (1, 61, 'C50', 1,
      '2025-03-01', '2025-04-01', 1000, 1000, 0, '50', 1.65, 1000, 16.5, '50', 7.6, 1000, 76);
    INSERT INTO autpagto (cdempresa, cdautpagto, nuautpagto, cdstautpagto, dtemissao, dtvencimento, vlautpagto, vlsaldo,
      vlbaixa, nustpis, alpis, vlbasepis, vlpis, nustcofins, alcofins, vlbasecofins, vlcofins) VALUES (1, 62, 'C70', 1,
      '2025-03-02', '2025-04-01', 500, 500, 0, '70', 0, 0, 0, '70', 0, 0, 0);
  )");
  struct Caso {
    const char* nome;
    std::function<void(QDialog&)> preencher;
    std::vector<std::string> esperado;
  };
  auto st = [](const char* combo, const char* valor) {
    return [=](QDialog& d) {
      auto* c = d.findChild<QComboBox*>(combo);
      c->setCurrentIndex(c->findData(QString::fromLatin1(valor)));
    };
  };
  auto faixa = [](const char* nome, double de, double ate) {
    return [=](QDialog& d) {
      d.findChild<QDoubleSpinBox*>(QString::fromLatin1(nome) + "i")->setValue(de);
      d.findChild<QDoubleSpinBox*>(QString::fromLatin1(nome) + "f")->setValue(ate);
    };
  };
  const Caso casos[] = {
      {"ST PIS 50", st("cbxnustpis", "50"), {"C50"}},
      {"ST COFINS 70", st("cbxnustcofins", "70"), {"C70"}},
      {"PIS rate", faixa("edtalpis", 1.65, 1.65), {"C50"}},
      {"PIS base", faixa("edtvlbasepis", 900, 1100), {"C50"}},
      {"COFINS value", faixa("edtvlcofins", 70, 80), {"C50"}},
      {"COFINS rate above", faixa("edtalcofins", 8, 9), {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::string> achados;
    roteiro.passos = [&](QDialog& d) {
      auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
      EXPECT_TRUE(d.findChild<QGroupBox*>("gbxpis")->isVisibleTo(&d));
      EXPECT_TRUE(d.findChild<QGroupBox*>("gbxcofins")->isVisibleTo(&d));
      f.LimparCriterio();
      c.preencher(d);
      f.btnFindClick();
      achados = coluna(f.modelo().query(), "NUAUTPAGTO");
      return int(QDialog::Rejected);
    };
    ui::PesquisarTabela("autpagto");
    EXPECT_EQ(achados, c.esperado);
  }
  auto visiveis = [](ui::view::TfrmLocalizarAutPagto& f) {
    std::vector<std::string> out;
    for (const auto& col : f.grd()->columns())
      if (col.visible && (col.caption.find("PIS") != std::string::npos || col.caption.find("COFINS") != std::string::npos))
        out.push_back(col.caption);
    return out;
  };
  roteiro.passos = [&](QDialog& d) {
    EXPECT_EQ(visiveis(dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d)),
              (std::vector<std::string>{"ST PIS", "Base PIS", "% PIS", "PIS", "ST COFINS", "Base COFINS", "% COFINS",
                                        "COFINS"}));
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");

  // Without the settings the tabs and columns are hidden and their criteria stay empty.
  exec("delete from empresaf100");
  ui::view::TfrmLocalizarBase::DescartarInstancias();
  view::registerTitleForms();
  std::vector<std::string> achados;
  roteiro.passos = [&](QDialog& d) {
    auto& f = dynamic_cast<ui::view::TfrmLocalizarAutPagto&>(d);
    EXPECT_FALSE(d.findChild<QGroupBox*>("gbxpis")->isVisibleTo(&d));
    EXPECT_TRUE(visiveis(f).empty());
    st("cbxnustpis", "50")(d);
    f.findChild<QCheckBox*>("ckbsaldoaberto")->setChecked(true);
    f.btnFindClick();
    achados = coluna(f.modelo().query(), "NUAUTPAGTO");
    return int(QDialog::Rejected);
  };
  ui::PesquisarTabela("autpagto");
  EXPECT_EQ(achados, (std::vector<std::string>{"C50", "C70"}));
}

}  // namespace
}  // namespace orvane::finance::titulostela
