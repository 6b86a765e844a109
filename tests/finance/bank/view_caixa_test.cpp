// The cash box screen offscreen: its actions with their captions and
// shortcuts, a deposit, a transfer of part of it and the day's closing
// through the screen's dialogs.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "finance/bank/accounts/view/conta.h"
#include "finance/bank/moves/view/caixa.h"
#include "finance/bank/moves/view/dialogos.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "platform/db/dataset.h"
#include "tests/ui/fixture.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dialogos.h"

namespace {

namespace fv = orvane::finance::view;
namespace fin = orvane::finance;

class RoteiroCx : public orvane::ui::view::ExecucaoDialogo {
 public:
  std::function<int(QDialog&)> passos;
  int executar(QDialog& d) override {
    d.show();
    return passos ? passos(d) : QDialog::Rejected;
  }
};

class TelaCaixa : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    script("INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
           "VALUES (1, 1, 1, 1, 'BANCO', current_date - 3, 0, 0);"
           "INSERT INTO conta (cdempresa, cdconta, cdstconta, cdtpconta, nmconta, dtsaldo, vlsaldoinicial, vlsaldo) "
           "VALUES (1, 2, 1, 2, 'CAIXA', current_date - 3, 0, 0);"
           "INSERT INTO movimentacao (cdempresa, cdmovimentacao, cdtpmodulo, nmmovimentacao) VALUES (1, 20, 2, 'DEPOSITO');"
           "UPDATE empresa SET nudiasanteriormovbancario=-1, nudiasposteriormovbancario=-1, bocntcusto='N', "
           "boplconta='N' WHERE cdempresa=1;");
    orvane::ui::view::setExecucaoDialogo(&roteiro);
    fin::instalarAssinatura([](fin::PedidoAssinatura& p) {
      p.cdusuario = 1;
      return true;
    });
  }
  void TearDown() override {
    orvane::ui::view::setExecucaoDialogo(nullptr);
    fin::instalarAssinatura({});
    SessionFixture::TearDown();
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  RoteiroCx roteiro;
};

TEST_F(TelaCaixa, AcoesComLegendasEAtalhos) {
  fv::Tfrmcaixafinanceiro tela;
  EXPECT_EQ(tela.windowTitle(), QStringLiteral("Caixa Financeiro"));
  const std::vector<std::tuple<std::string, QString, QString>> esperadas = {
      {"actmovbancario", "Movimento Caixa", "Ctrl+N"}, {"actAbrir", "Abrir", "Ctrl+A"},
      {"actEditar", "Editar", "Ctrl+E"},               {"actExcluir", "Excluir", "Ctrl+X"},
      {"acttransferencia", "Transferência", "Ctrl+T"}, {"actdespesa", "Despesa", "Ctrl+D"},
      {"actreceita", "Receita", "Ctrl+R"},             {"actadntcliente", "Adiantamento Cliente", "Ctrl+L"},
      {"actabrircaixa", "Abrir", "Ctrl+Shift+F5"},     {"actfecharcaixa", "Fechar", "Ctrl+Shift+F6"},
      {"actsaldoconta", "Saldo Conta", "Ctrl+Shift+F7"}, {"actsaldoextrato", "Saldo Extrato", "Ctrl+Shift+F8"},
      {"actretorno", "Retorno Cobrança", "Ctrl+Shift+F9"}, {"actImprimir", "Imprimir", "Ctrl+I"},
      {"actdetail", "Grade", "F8"},                    {"actfechar", "Fechar", "Ctrl+F4"}};
  for (const auto& [nome, caption, atalho] : esperadas) {
    QAction* a = tela.acao(nome);
    EXPECT_EQ(a->text(), caption) << nome;
    EXPECT_EQ(a->shortcut().toString(), atalho) << nome;
  }
  EXPECT_FALSE(tela.acao("actretorno")->isEnabled()) << "no account chosen";
  EXPECT_FALSE(tela.acao("acttransferencia")->isEnabled()) << "no account chosen";
}

// A deposit, a transfer of part of it to the cash box and the day's closing.
TEST_F(TelaCaixa, DepositoTransferenciaEFechamento) {
  fv::Tfrmcaixafinanceiro tela;
  tela.cbxconta()->setCurrentIndex(tela.cbxconta()->findData(1));
  ASSERT_TRUE(tela.acao("actmovbancario")->isEnabled());
  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmmovbancario*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    f->cbxmovimentacao()->setCurrentIndex(f->cbxmovimentacao()->findData(20));
    f->edtvalor()->setText(QStringLiteral("300,00"));
    emit f->edtvalor()->editingFinished();
    f->edthistorico()->setText(QStringLiteral("DEPOSITO"));
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actmovbancario")->trigger();
  ASSERT_EQ(tela.qry().recordCount(), 1) << ultima();
  EXPECT_EQ(tela.controlador().linhas()[0].vldeposito, orvane::core::Currency::fromUnits(300));

  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<fv::Tfrmdlgtransferenciabancaria*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(f->cbxdestino()->currentData().toInt(), 2);
    f->edtvalor()->setText(QStringLiteral("120,00"));
    f->edthistorico()->setText(QStringLiteral("SUPRIMENTO"));
    f->btnok()->click();
    return d.result();
  };
  tela.acao("acttransferencia")->trigger();
  EXPECT_EQ(ultima(), "Transferência realizada.");
  ASSERT_EQ(tela.qry().recordCount(), 2);
  EXPECT_EQ(tela.controlador().linhas()[1].vlsaldo, orvane::core::Currency::fromUnits(180));
  tela.qry().setRecNo(2);
  EXPECT_FALSE(tela.acao("actEditar")->isEnabled()) << "a transfer side";
  EXPECT_TRUE(tela.acao("actExcluir")->isEnabled());

  roteiro.passos = [&](QDialog& d) {
    auto* f = dynamic_cast<orvane::ui::view::Tfrmdlgdatabalanco*>(&d);
    if (!f) return static_cast<int>(QDialog::Rejected);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Fechamento do Caixa"));
    f->btnok()->click();
    return d.result();
  };
  tela.acao("actfecharcaixa")->trigger();
  EXPECT_EQ(ultima().rfind("Fechamento de caixa realizado até a data ", 0), 0u) << ultima();
  EXPECT_EQ(tela.controlador().linhas()[0].caixa, "FECHADO");
}

}  // namespace
