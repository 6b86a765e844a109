// The split dialogs offscreen, reached from "Parcelamento" of the receivable
// and payable forms: typed header, "Gerar", a refusal shown with the dialog
// left open, "OK" writing the titles and the form opening the first one.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

#include "finance/titles/instalments/view/gerar_parcelamento.h"
#include "finance/titles/payables/view/autpagto.h"
#include "finance/titles/receivables/view/duplicata.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"

namespace orvane::finance::titulostela {
namespace {

class RoteiroParcelamento : public ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

void digitarGp(QDialog& d, const char* nome, const QString& texto) {
  auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(nome));
  ASSERT_NE(e, nullptr) << nome;
  e->setText(texto);
  Q_EMIT e->editingFinished();
}
void clicarGp(QDialog& d, const char* nome) {
  auto* b = d.findChild<QPushButton*>(QString::fromLatin1(nome));
  ASSERT_NE(b, nullptr) << nome;
  b->click();
}

class TelaParcelamento : public uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script(R"(
      UPDATE empresa SET boplconta='N', bocntcusto='N', borepresentante='N', boduplicatalimitecredito='N'
        WHERE cdempresa=1;
      INSERT INTO stcliente (cdempresa, cdstcliente, nmstcliente, bogerarinfo) VALUES (1, 1, 'ATIVO', 'N');
      INSERT INTO cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, cdstcliente)
        VALUES (1, 10, 'COMERCIO ACAO', 'COMERCIO ACAO LTDA', 'J', 1);
      INSERT INTO stfornecedor (cdempresa, cdstfornecedor, nmstfornecedor, bogerarinfo) VALUES (1, 1, 'ATIVO', 'N');
      INSERT INTO fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, cdstfornecedor)
        VALUES (1, 20, 'ACO FORTE', 'ACO FORTE LTDA', 'J', 1);
    )");
    sessao->empresa.CarregarEmpresa(1);
    ui::view::setExecucaoDialogo(&roteiro);
  }
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  RoteiroParcelamento roteiro;
};

TEST_F(TelaParcelamento, TheReceivableFormSplitsAnAmountAndOpensTheFirstTitle) {
  view::TfrmDuplicata f;
  f.show();
  int linhas = -1;
  std::string recusa;
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<view::TfrmdlgGerarParcelamentoDuplicata*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return int(QDialog::Rejected);
    EXPECT_FALSE(dlg->cbxcondpagto->isVisible()) << "the term belongs to a re-split";
    digitarGp(d, "edtcdcliente", QStringLiteral("10"));
    EXPECT_EQ(dlg->lblnmcliente->text(), QStringLiteral("COMERCIO ACAO"));
    digitarGp(d, "edtvltotal", QStringLiteral("1.000,00"));
    dlg->edtnuparcela->setValue(3);
    digitarGp(d, "edtnudiavencimento", QStringLiteral("32"));
    clicarGp(d, "btngerar");
    recusa = ultima();
    digitarGp(d, "edtnudiavencimento", QStringLiteral("10"));
    clicarGp(d, "btngerar");
    linhas = dlg->controller().mtb().recordCount();
    clicarGp(d, "btnok");
    return d.result();
  };
  f.findChild<QAction*>(QStringLiteral("actparcelamento"))->trigger();
  EXPECT_EQ(recusa, "Dia de vencimento não pode ser maior do que 31.");
  EXPECT_EQ(linhas, 3);
  EXPECT_EQ(ultima(), "Parcelamento de contas a receber gerado!");
  EXPECT_EQ(getStr("select list(nuduplicata || ' ' || vlsaldo || ' ' || cdcliente, '; ') from (select * from duplicata "
                   "order by cdduplicata)"),
            "1/3 333.3300 10; 2/3 333.3300 10; 3/3 333.3400 10");
  EXPECT_EQ(f.qry().field("cdduplicata").asInt64(), getInt("select min(cdduplicata) from duplicata"));

  // Cancelled: nothing written, nothing said.
  const std::size_t ditas = person.messages().size();
  roteiro.passos = [](QDialog& d) {
    clicarGp(d, "btncancelar");
    return d.result();
  };
  f.findChild<QAction*>(QStringLiteral("actparcelamento"))->trigger();
  EXPECT_EQ(person.messages().size(), ditas);
  EXPECT_EQ(getInt("select count(*) from duplicata"), 3);
}

TEST_F(TelaParcelamento, ThePayableFormRefusesASumAboveTheTotalThenWritesTheSplit) {
  view::TfrmAutPagto f;
  f.show();
  std::string recusa;
  roteiro.passos = [&](QDialog& d) {
    auto* dlg = dynamic_cast<view::TfrmdlgGerarParcelamentoAutpagto*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return int(QDialog::Rejected);
    digitarGp(d, "edtcdfornecedor", QStringLiteral("20"));
    EXPECT_EQ(dlg->lblnmfornecedor->text(), QStringLiteral("ACO FORTE"));
    digitarGp(d, "edtnudocumento", QStringLiteral("77"));
    digitarGp(d, "edtvltotal", QStringLiteral("900,00"));
    dlg->edtnuparcelainicial->setValue(4);
    dlg->edtnuparcela->setValue(6);
    dlg->ckbemissaovencimento->setChecked(true);
    clicarGp(d, "btngerar");
    platform::db::Dataset& m = dlg->controller().mtb();
    m.first();
    m.edit();
    m.field("vlautpagto").setCurrency(core::Currency::fromDouble(400));
    m.post();
    clicarGp(d, "btnok");
    recusa = ultima();
    EXPECT_FALSE(d.result() == QDialog::Accepted) << "the dialog stays open";
    m.edit();
    m.field("vlautpagto").setCurrency(core::Currency::fromDouble(300));
    m.post();
    clicarGp(d, "btnok");
    return d.result();
  };
  f.findChild<QAction*>(QStringLiteral("actparcelamento"))->trigger();
  EXPECT_EQ(recusa, "A soma dos valores do contas a pagar (R$ 1.000,00) é maior do que o valor total (R$ 900,00).");
  EXPECT_EQ(ultima(), "Parcelamento de contas a pagar gerado!");
  EXPECT_EQ(getStr("select list(nuautpagto || ' ' || vlsaldo || ' ' || cdfornecedor || ' ' || "
                   "iif(dtemissao=dtvencimento and dtentrada=dtvencimento, 'S', 'N'), '; ') from (select * from "
                   "autpagto order by cdautpagto)"),
            "77/4 300.0000 20 S; 77/5 300.0000 20 S; 77/6 300.0000 20 S");
  EXPECT_EQ(f.qry().field("cdautpagto").asInt64(), getInt("select min(cdautpagto) from autpagto"));
}

}  // namespace
}  // namespace orvane::finance::titulostela
