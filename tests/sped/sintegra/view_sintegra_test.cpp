// "Sintegra" on the "Livro Fiscal" form offscreen, with the writer installed
// as the program installs it: the question, the proposed name, the file of
// 126-byte lines ended by CR LF and "Arquivo sintegra gerado.", after the
// company's contact refused before the question.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/view/livro.h"
#include "persistence/model/main.h"
#include "sped/ui/view/formularios.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"

namespace {

// Works on the form itself, so no dialog driver is installed. Questions, file choice and messages
// go through the fixture's `person`, whose answers are set before each click.
class SintegraDoLivro : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::sped::view::registerForms();
  }
  void TearDown() override {
    // registerForms filled this shared writer slot. It is emptied so that the next test does not
    // inherit the writer.
    orvane::fiscal::escritoresLivro().sintegra = {};
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(SintegraDoLivro, TheSintegraButtonWritesTheBookFile) {
  // nmcontador starts null because the first click must be refused for the missing contact; it is
  // filled further down. The accented letter in rzsocial is two UTF-8 bytes here and is checked as
  // one byte in the file.
  exec(
      "update empresa set nmempresa='Orvane', rzsocial='Orvane Ind\xC3\xBAstria', nucnpj='12.345.678/0001-95', "
      "cduf=35, cdmunicipio=3550308, dsendereco='RUA A', dsnumero='1', nmcontador=null, cdfornecedor=null "
      "where cdempresa=1");
  exec(
      "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped, "
      "cdfinalidadesintegra) values (1, 202403, '2024-03-01', '2024-03-31', 0, '0', 1)");
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  // The click below is a mouse event on the widget, so the page holding the button is shown first.
  f.mostrarPagina("Sintegra");
  auto* botao = f.findChild<QPushButton*>("btnsintegra");
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isEnabled()) << "the writer is installed";
  const std::filesystem::path arquivo = file.parent_path() / "sintegra_livro.txt";
  std::filesystem::remove(arquivo);
  // The company without a contact for record 11: refused before the question,
  // naming it, with the company's form offered; declined, nothing more.
  person.answer(orvane::core::ButtonNo);
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text,
            "O arquivo Sintegra não foi gerado. Falta preencher:\r- contato (o contador): \"Contador\" no grupo "
            "Contador da empresa\rDeseja cadastrar agora?");
  EXPECT_TRUE(person.suggestedNames().empty());
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  exec("update empresa set nmcontador='CARLOS CONTADOR' where cdempresa=1");
  // Messages are cleared between clicks, so each group of checks speaks of one click only.
  person.clear();
  // Declined: nothing asked further, no file.
  person.answer(orvane::core::ButtonNo);
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_TRUE(person.suggestedNames().empty());
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answerPath(arquivo);
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_EQ(person.suggestedNames().back(), "sintegra Orvane 202403.txt");
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text, "Deseja gerar o arquivo sintegra deste livro?");
  EXPECT_EQ(person.messages().back().text, "Arquivo sintegra gerado.\r" + arquivo.string());
  EXPECT_TRUE(person.shownTexts().empty()) << "no error list: the company was checked before";
  // Binary mode keeps the CR of each line on every platform, which the length check relies on.
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream b;
  b << in.rdbuf();
  const std::string texto = b.str();
  // The text ends with LF, so splitting three lines gives four parts, the last of them empty.
  const std::vector<std::string> linhas = orvane::core::split(texto, '\n');
  ASSERT_EQ(linhas.size(), 4u) << "10, 11, 90 and the end of the last line";
  for (std::size_t k = 0; k < 3; ++k) {
    // Splitting removed the LF but not the CR: 126 characters plus one.
    ASSERT_EQ(linhas[k].size(), 127u) << linhas[k];
    EXPECT_EQ(linhas[k].back(), '\r');
  }
  // The name field takes 35 bytes from offset 30. The name has 16 characters once the accented
  // letter is a single byte, and 19 blanks fill the rest. Left in UTF-8, it would shift the
  // columns after it by one.
  EXPECT_EQ(linhas[0].substr(30, 35), "Orvane Ind\xFAstria" + std::string(19, ' ')) << "ISO-8859-1";
  EXPECT_EQ(linhas[2].substr(0, 2), "90");
  std::filesystem::remove(arquivo);
}

}  // namespace
