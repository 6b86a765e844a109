#pragma once
// A bank account with its slip setting as a person types it into the account
// form ("Conta Corrente") already in "Novo": the name, the type chosen in its
// box, the number, agency and bank, and one slip setting typed into the
// grid of "Configuração do Boleto" after its "Inserir". Shared by the tests
// that make the account from its form and from the forms that need it.
#include <QComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/widgets/datagrid.h"
#include "tests/road/robo.h"

namespace orvane::financetest {

inline void digitarContaBancaria(QWidget* form) {
  namespace robo = orvane::roadtest;
  robo::digitar(robo::filho(form, "nmconta"), "BANCO DO BRASIL");
  ASSERT_TRUE(robo::escolher(robo::filho<QComboBox>(form, "cdtpconta"), "CONTA CORRENTE"));
  robo::digitar(robo::filho(form, "nuconta"), "12345-6");
  robo::digitar(robo::filho(form, "nuagencia"), "0001");
  ASSERT_TRUE(robo::escolher(robo::filho<QComboBox>(form, "cdbanco"), "BANCO DO BRASIL"));
  ASSERT_TRUE(robo::clicarAcao(form, "actsetboletoinserir"));
  QWidget* grade = form->findChild<platform::widgets::DataGrid*>("grdsetboleto");
  ASSERT_TRUE(robo::digitarCelula(grade, "nmsetboleto", "COBRANCA SIMPLES"));
  ASSERT_TRUE(robo::digitarCelula(grade, "cdcedente", "123456"));
  ASSERT_TRUE(robo::digitarCelula(grade, "nucarteira", "17"));
}

}  // namespace orvane::financetest
