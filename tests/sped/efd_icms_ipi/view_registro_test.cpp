// "SPED" on the "Livro Fiscal" form offscreen, with the writer installed as
// the program installs it: the person's answers, the stock box ticked, the
// file written in ISO-8859-1 with CR LF, and a company name that no file name
// may hold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/view/livro.h"
#include "persistence/model/main.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/view/registro.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"

namespace {

class SpedDoLivro : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::sped::view::registerSpedForms();
  }
  void TearDown() override {
    orvane::fiscal::escritoresLivro().efd = {};
    orvane::sped::TLivroFiscalDigital::instalarDialogoPeriodo({});
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(SpedDoLivro, TheSpedButtonWritesTheBookFile) {
  exec(
      "update empresa set nmempresa='A/B Ltda', rzsocial='A/B Ltda São Paulo', cduf=35, cdmunicipio=3550308, "
      "cdind_perfil='A', cdind_ativ='1', nudiavencimentoicms='10', boblocok='N', bogerarspedpordata='N', "
      "dtiniciolivro='2024-01-01' where cdempresa=1");
  exec(
      "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) values (1, "
      "202403, '2024-03-01', '2024-03-31', 0, '0')");
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  f.mostrarPagina("EFD ICMS/IPI");
  auto* sped = f.findChild<QPushButton*>("btnsped");
  ASSERT_NE(sped, nullptr);
  ASSERT_TRUE(sped->isEnabled()) << "the writer is installed";
  auto* estoque = f.findChild<QCheckBox*>("ckbestoque");
  ASSERT_NE(estoque, nullptr);
  QTest::mouseClick(estoque, Qt::LeftButton);
  ASSERT_TRUE(estoque->isChecked());
  const std::filesystem::path arquivo = file.parent_path() / "sped_livro.txt";
  std::filesystem::remove(arquivo);
  person.answer(orvane::core::ButtonYes);
  person.answerPath(arquivo);
  QTest::mouseClick(sped, Qt::LeftButton);
  ASSERT_FALSE(person.suggestedNames().empty());
  EXPECT_EQ(person.suggestedNames().back().find('/'), std::string::npos) << person.suggestedNames().back();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text, "Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?");
  EXPECT_EQ(person.messages().back().text, "Arquivo salvo");
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream b;
  b << in.rdbuf();
  const std::string texto = b.str();
  std::vector<std::string> linhas = orvane::core::split(texto, '\n');
  ASSERT_GT(linhas.size(), 2u);
  EXPECT_EQ(linhas.front(), "|0000|018|0|01032024|31032024|A/B Ltda S\xE3o Paulo|||SP||3550308|||A|1|\r")
      << "ISO-8859-1, CR LF";
  EXPECT_NE(texto.find("|H001|0|\r\n|H005|31032024|0,00|01|\r\n"), std::string::npos)
      << "the stock box without a date takes the book's end";
  linhas.pop_back();
  EXPECT_EQ(linhas.back(), "|9999|" + std::to_string(linhas.size()) + "|\r");
  std::filesystem::remove(arquivo);
}

}  // namespace
