// "SPED" and "Junção SPED ICMS/IPI com Ct-e" on the "Livro Fiscal" form
// offscreen, with the writer installed as the program installs it: the
// person's answers, the stock box ticked, the file written in ISO-8859-1 with
// CR LF, a company name that no file name may hold, and the merged file saved
// beside its source, never over it.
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

// Runs the book form against a real database with scripted answers. The writers and the main data
// module are process-wide, so SetUp installs them and TearDown must take them out again.
class SpedDoLivro : public orvane::uitest::SessionFixture {
 protected:
  // The base SetUp runs first because the steps after it use its database file and connection. The
  // data module is opened before it is published through setDtmmain.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::sped::view::registerSpedForms();
    orvane::testkit::contadorDaEmpresa(conn);
  }
  // Clears what registration left in the shared writer table and the period dialog, so a later
  // test starts without them. The global pointer is reset while dtm still exists, since the member
  // is destroyed after TearDown.
  void TearDown() override {
    orvane::fiscal::escritoresLivro().efd = {};
    orvane::fiscal::escritoresLivro().efdJuncaoCte = {};
    orvane::sped::TLivroFiscalDigital::instalarDialogoPeriodo({});
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  orvane::persistence::Tdtmmain dtm;
};

// The company name holds a slash on purpose: it must appear whole inside record 0000, yet not in
// the file name proposed by the save dialog.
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
  // A file left by an earlier run would let the checks below pass without anything being written.
  const std::filesystem::path arquivo = file.parent_path() / "sped_livro.txt";
  std::filesystem::remove(arquivo);
  // Answers are queued before the click, because the click runs the question and the save dialog
  // to their end before it returns.
  person.answer(orvane::core::ButtonYes);
  person.answerPath(arquivo);
  QTest::mouseClick(sped, Qt::LeftButton);
  ASSERT_FALSE(person.suggestedNames().empty());
  EXPECT_EQ(person.suggestedNames().back().find('/'), std::string::npos) << person.suggestedNames().back();
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text, "Deseja gerar o arquivo Sped Fiscal (EFD) deste livro?");
  EXPECT_EQ(person.messages().back().text.rfind("Arquivo salvo", 0), 0u) << person.messages().back().text;
  // Binary mode keeps CR LF and the ISO-8859-1 bytes exactly as they were written.
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream b;
  b << in.rdbuf();
  const std::string texto = b.str();
  // Splitting at LF leaves the CR at the end of each line, and one empty piece after the last line
  // break.
  std::vector<std::string> linhas = orvane::core::split(texto, '\n');
  ASSERT_GT(linhas.size(), 2u);
  EXPECT_EQ(linhas.front(), "|0000|018|0|01032024|31032024|A/B Ltda S\xE3o Paulo|||SP||3550308|||A|1|\r")
      << "ISO-8859-1, CR LF";
  EXPECT_NE(texto.find("|H001|0|\r\n|H005|31032024|0,00|01|\r\n"), std::string::npos)
      << "the stock box without a date takes the book's end";
  // Drops that empty piece, so the size is now the number of lines in the file. Record 9999
  // declares this total and counts itself in it.
  linhas.pop_back();
  EXPECT_EQ(linhas.back(), "|9999|" + std::to_string(linhas.size()) + "|\r");
  std::filesystem::remove(arquivo);
}

// Reads raw bytes, so that the source can be compared before and after the merge and CR LF can be
// searched for in the result.
std::string lerArquivoJ(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::stringstream b;
  b << in.rdbuf();
  return b.str();
}

// One CT-e of 1000 with 120 of ICMS is merged into a small source file. The three clicks go
// through the refusal, the missing source and the completed merge in turn.
TEST_F(SpedDoLivro, TheCteMergeWritesANewFileBesideTheSource) {
  exec(
      "update empresa set nmempresa='Orvane', rzsocial='Orvane Transportes', nucnpj='12.345.678/0001-95', cduf=35, "
      "cdmunicipio=3550308, nudiavencimentoicms='10', bospedcte='S', bogerarspedpordata='N', bolivrofiscal='N', dtiniciolivro='2024-01-01' where "
      "cdempresa=1");
  exec(
      "insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, dsendereco, "
      "nmbairro) values (1, 3, 'DESTINO SA', 'J', '11.222.333/0001-81', 31, 3106200, 'RUA F', 'SAVASSI')");
  exec("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 3, 0, '5', "
       "'CTe', '57')");
  exec(
      "insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, cdcfop, cdctetptomador, "
      "cddestinatario, cdctefinalidadeemissao, nusticms, vlservico, vlbaseicms, vlicms, alicms, cdtpfrete, "
      "dtemissao, nuchavenfe) values (1, 1, 30, 3, '57', '00', 6353, 4, 3, '0', '00', 1000, 1000, 120, 12, '0', "
      "'2024-03-20', '35240312345678000195570050000000301123456780')");
  // The book of March, generated once its CT-e was typed.
  exec(
      "insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao, cdfinalidadesped) values (1, "
      "202403, '2024-03-01', '2024-03-31', 0, '0')");
  const std::filesystem::path pasta = file.parent_path();
  const std::filesystem::path origem = pasta / "sped origem.txt", destino = pasta / "sped origem Ct-e.txt";
  std::filesystem::remove(destino);
  {
    std::ofstream out(origem, std::ios::binary | std::ios::trunc);
    // The totals agree with the lines: 3 in block 0, 2 in block D, 4 in block E and 3 in block 9
    // make the 12 of record 9999. E110 starts with debits of 1000, credits of 1200 and a balance
    // of 200.
    for (const char* l : {"|0000|018|0|01032024|31032024|Orvane Transportes|12345678000195||SP||3550308|||A|1|", "|0001|0|",
                          "|0990|3|", "|D001|1|", "|D990|2|", "|E001|0|", "|E100|01032024|31032024|",
                          "|E110|1000,00|0|0|0|1200,00|0|0|0|0|0|0|0|200,00|0|", "|E990|4|", "|9001|0|",
                          "|9990|2|", "|9999|12|"})
      out << l << "\r\n";
  }
  const std::string antes = lerArquivoJ(origem);
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  f.mostrarPagina("EFD PIS/COFINS");
  auto* juncao = f.findChild<QPushButton*>("btnjuncaocte");
  ASSERT_NE(juncao, nullptr);
  ASSERT_TRUE(juncao->isEnabled() && juncao->isVisible());
  // No to the question, then no source chosen: nothing written.
  person.answer(orvane::core::ButtonNo);
  QTest::mouseClick(juncao, Qt::LeftButton);
  // This time the question is accepted but no path is queued, so the choice of the source is
  // cancelled. The empty list of suggested names shows that the save dialog was never reached.
  person.answer(orvane::core::ButtonYes);
  QTest::mouseClick(juncao, Qt::LeftButton);
  EXPECT_TRUE(person.suggestedNames().empty());
  EXPECT_FALSE(std::filesystem::exists(destino));
  // The source, then the source's own name refused, then the name proposed.
  person.answer(orvane::core::ButtonYes);
  // The first path answers the choice of the source. The second answers the save dialog with the
  // source itself and is refused, so the dialog comes again and takes the third.
  person.answerPath(origem);
  person.answerPath(origem);
  person.answerPath(destino);
  QTest::mouseClick(juncao, Qt::LeftButton);
  // The name is proposed twice, once for each time the save dialog opened.
  EXPECT_EQ(person.suggestedNames(), (std::vector<std::string>{"sped origem Ct-e.txt", "sped origem Ct-e.txt"}));
  std::vector<std::string> ditos;
  for (const auto& m : person.messages()) ditos.push_back(m.text);
  // One message belongs to the first click, two to the second and four to the third.
  const std::vector<std::string> esperado = {
      "Deseja gerar o arquivo Sped Fiscal deste livro?", "Deseja gerar o arquivo Sped Fiscal deste livro?",
      "Selecione o arquivo de origem do Sped Fiscal.", "Deseja gerar o arquivo Sped Fiscal deste livro?",
      "Selecione o arquivo de origem do Sped Fiscal.",
      "O arquivo de origem não pode ser substituído: escolha outro nome.", "Arquivo salvo\r" + destino.string()};
  EXPECT_EQ(ditos, esperado);
  EXPECT_EQ(lerArquivoJ(origem), antes) << "the source stays as it was";
  const std::string novo = lerArquivoJ(destino);
  EXPECT_NE(novo.find("|0150|11222333000181|DESTINO SA|"), std::string::npos);
  // The CT-e adds its 120 to the debits, 1000 + 120 = 1120. The credits stay at 1200, so the
  // balance falls from 200 to 1200 - 1120 = 80.
  EXPECT_NE(novo.find("|E110|1120|0|0|0|1200|0|0|0|0|0|0|0|80|0|\r\n"), std::string::npos);
  // The source had D001 with indicator 1 and no document in the block; with a D100 added the
  // indicator becomes 0.
  EXPECT_NE(novo.find("|D001|0|\r\n|D100|1|0|11222333000181|57|00|5||30|"), std::string::npos);
  std::filesystem::remove(origem);
  std::filesystem::remove(destino);
}

}  // namespace
