// "Gerar SPED PIS/COFINS" on the "Livro Fiscal" form offscreen, with the
// generator installed as the program installs it: the question, the folder,
// "Sped PIS/COFINS gerado." and the file under its own name; the box "Todas as
// NF de Serviço de Entrada" brings a service receipt without credits into block A.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "platform/db/query.h"
#include "sped/ui/view/plcontabil0500.h"
#include "tests/ui/janelas_em_passos.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/cadastro.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/view/livro.h"
#include "persistence/model/main.h"
#include "sped/ui/view/formularios.h"
#include "tests/support/conferir_sped.h"
#include "tests/support/testkit.h"
#include "tests/ui/fixture.h"

namespace {

class PisCofinsNoLivro : public orvane::uitest::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(orvane::testkit::settingsFor(file));
    orvane::persistence::setDtmmain(&dtm);
    orvane::sped::view::registerForms();
    orvane::testkit::contadorDaEmpresa(conn);
    // The tests type their documents in after the book they make: the
    // company does not lock the months of its books, which the files do not read.
    exec("update empresa set bolivrofiscal='N' where cdempresa=1");
  }
  void TearDown() override {
    orvane::fiscal::escritoresLivro().sintegra = {};
    orvane::fiscal::escritoresLivro().efdPisCofins = {};
    orvane::fiscal::escritoresLivro().efdPisCofinsFilial = {};
    orvane::fiscal::escritoresLivro().efdPisCofinsCte = {};
    orvane::ui::view::setExecucaoDialogo(nullptr);
    orvane::persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The A100 lines of the file.
  static std::vector<std::string> a100(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    std::vector<std::string> r;
    for (const std::string& l : orvane::core::split(b.str(), '\n'))
      if (l.rfind("|A100|", 0) == 0) r.push_back(l);
    return r;
  }
  // A document of a month its book already closes, as typed before the book
  // was generated: the database refuses it once the book is there.
  void documento(const std::string& sql) {
    exec("update empresa set bolivrofiscal='N' where cdempresa=1");
    exec(sql);
    exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  }
  orvane::persistence::Tdtmmain dtm;
};

TEST_F(PisCofinsNoLivro, TheButtonWritesTheBookFileIntoTheChosenFolder) {
  exec("update empresa set nmempresa='ACME', rzsocial='ACME LTDA', nucnpj='12.345.678/0001-95', cduf=35, "
       "cdmunicipio=3550308, cdtpregime=3, cdindicadorincidencia='2', cdind_reg_cum='9', bogerarspedpordata='N', bolivrofiscal='N' "
       "where cdempresa=1");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202403, '2024-03-01', "
       "'2024-03-31', 0)");
  exec("insert into docfiscalicms (nudocfiscalicms, nmdocfiscalicms, boservico) values ('SE', 'SERVICO', 'S')");
  exec("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cdpais, cduf, "
       "cdmunicipio) values (1, 7, 'OFICINA', 'OFICINA LTDA', 'J', '11.222.333/0001-81', 1058, 35, 3550308)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpitem, cdlistaservico) values (1, 20, "
       "'MANUTENCAO', 'S', '09', 1401)");
  documento("insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, nuserie, dtemissao, dtsaida, "
       "nudocfiscalicms, vlservico, vlpis, vlcofins) values (1, 1, 55, 7, 'A', '2024-03-04', '2024-03-04', 'SE', 500, "
       "0, 0)");
  documento("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, nustpis, "
       "nustcofins) values (1, 1, 1, 20, 1933, 1, 500, '70', '70')");
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  f.mostrarPagina("EFD PIS/COFINS");
  auto* botao = f.findChild<QPushButton*>("btnpiscofins");
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isEnabled()) << "the generator is installed";
  auto* todas = f.findChild<QCheckBox*>("ckbtodasservico");
  ASSERT_NE(todas, nullptr);
  const std::filesystem::path pasta = file.parent_path() / "piscofins_livro";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  const std::filesystem::path arquivo = pasta / "PISCOFINS ACME 202403.txt";
  // Declined: no folder asked, no file.
  person.answer(orvane::core::ButtonNo);
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_FALSE(std::filesystem::exists(arquivo));
  // Without the box the receipt without credits stays out of block A.
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answerPath(pasta);
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?");
  EXPECT_EQ(person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << person.messages().back().text;
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  EXPECT_TRUE(a100(arquivo).empty());
  // With it, the receipt is a contracted service of a third party.
  QTest::mouseClick(todas, Qt::LeftButton, {}, QPoint(6, todas->height() / 2));  // on its box
  ASSERT_TRUE(todas->isChecked());
  // The file of the first run is there: replaced only when the person says so.
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answerPath(pasta);
  person.answer(orvane::core::ButtonNo);
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_TRUE(a100(arquivo).empty()) << "the file as it was";
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answerPath(pasta);
  person.answer(orvane::core::ButtonYes);
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_GE(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[person.messages().size() - 2].text,
            "O arquivo " + arquivo.string() + " já existe.\rDeseja substituí-lo?");
  EXPECT_EQ(person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << person.messages().back().text;
  const auto linhas = a100(arquivo);
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].rfind("|A100|0|1|11222333000181|00|A||55|", 0), 0u) << linhas[0];
  // Nothing due, and the file still carries M200 and M600 as the validator asks.
  EXPECT_EQ(orvane::testkit::sped::conferirSped(orvane::testkit::sped::linhasDoArquivo(arquivo),
                                                orvane::testkit::sped::LeiauteSped::Contribuicoes),
            std::vector<std::string>{});
  std::filesystem::remove_all(pasta);
}

// "Gerar SPED PIS/COFINS com arquivo da filial": two branch files chosen
// together, then the folder; their establishments come before the company's.
TEST_F(PisCofinsNoLivro, TheBranchButtonReadsTheFilesChosenTogether) {
  exec("update empresa set nmempresa='ACME', rzsocial='ACME LTDA', nucnpj='12.345.678/0001-95', cduf=35, "
       "cdmunicipio=3550308, cdtpregime=3, cdindicadorincidencia='2', cdind_reg_cum='9', bogerarspedpordata='N', bolivrofiscal='N' "
       "where cdempresa=1");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202403, '2024-03-01', "
       "'2024-03-31', 0)");
  const std::filesystem::path pasta = file.parent_path() / "piscofins_filial";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta / "saida");
  std::vector<std::filesystem::path> filiais;
  for (const char* cnpj : {"12345678000276", "12345678000357"}) {
    filiais.push_back(pasta / (std::string(cnpj) + ".txt"));
    std::ofstream out(filiais.back(), std::ios::binary);
    out << "|0000|006|0|||01032024|31032024|FILIAL|" << cnpj << "|SP|3550308||00|0|\r\n|0001|0|\r\n|0140||FILIAL|"
        << cnpj << "|SP||3550308|||\r\n|9999|4|\r\n";
  }
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  f.mostrarPagina("EFD PIS/COFINS");
  auto* botao = f.findChild<QPushButton*>("btnpiscofinsfilial");
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isEnabled()) << "the generator is installed";
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonOk);
  person.answerPaths(filiais);
  person.answerPath(pasta / "saida");
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages()[1].text, "Selecione o arquivo da filial para continuar.");
  EXPECT_EQ(person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << person.messages().back().text;
  std::ifstream in(pasta / "saida" / "PISCOFINS ACME 202403.txt", std::ios::binary);
  std::vector<std::string> estabelecimentos;
  for (std::string l; std::getline(in, l);)
    if (l.rfind("|0140|", 0) == 0) estabelecimentos.push_back(orvane::core::split(l, '|')[4]);
  EXPECT_EQ(estabelecimentos, (std::vector<std::string>{"12345678000276", "12345678000357", "12345678000195"}));
  std::filesystem::remove_all(pasta);
}

// "Gerar SPED PIS/COFINS Ct-e": the file made elsewhere and the folder chosen,
// the joined file written under the generator's name.
TEST_F(PisCofinsNoLivro, TheCteButtonJoinsTheIssuedCteIntoTheChosenFile) {
  exec("update empresa set nmempresa='ACME', nucnpj='12.345.678/0001-95', alpiscte=1.65, alcofinscte=7.6, "
       "cdtpregime=3, bolivrofiscal='N' where cdempresa=1");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202403, '2024-03-01', "
       "'2024-03-31', 0)");
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia) values (1, 6, '57', '7', 0)");
  documento("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, cdcfop, vlreceber, vlicms, "
       "dtemissao) values (1, 1, 10, 6, '57', '00', 5353, 100, 12, '2024-03-12')");
  const std::filesystem::path pasta = file.parent_path() / "piscofins_cte";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta / "saida");
  const std::filesystem::path origem = pasta / "origem.txt";
  std::ofstream(origem, std::ios::binary) << "|0000|006|0|||01032024|31032024|ACME|12345678000195|SP|3550308||00|0|\r\n"
                                             "|D001|1|\r\n|D990|2|\r\n|9001|0|\r\n|9990|2|\r\n|9999|6|\r\n";
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  f.mostrarPagina("EFD PIS/COFINS");
  auto* botao = f.findChild<QPushButton*>("btnpiscofinscte");
  ASSERT_NE(botao, nullptr);
  ASSERT_TRUE(botao->isEnabled()) << "the junction is installed";
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answerPath(origem);
  person.answerPath(pasta / "saida");
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << person.messages().back().text;
  std::ifstream in(pasta / "saida" / "PISCOFINS ACME 202403.txt", std::ios::binary);
  std::vector<std::string> d;
  for (std::string l; std::getline(in, l);)
    if (l.rfind("|D", 0) == 0) d.push_back(l.substr(0, 6));
  EXPECT_EQ(d, (std::vector<std::string>{"|D001|", "|D010|", "|D200|", "|D201|", "|D205|", "|D990|"}));
  std::filesystem::remove_all(pasta);
}

// The month's NF-e of CFOP 5102, which no account of the 0500 chart takes:
// the run's list names the CFOP and, once read, offers to make the account
// there. Declined, the list said what is missing and nothing is written;
// accepted, the account typed and saved in the form that opens, the run
// starts again and writes the file.
TEST_F(PisCofinsNoLivro, TheErrorListOffersTheAccountOfTheCfopAndRunsAgainOnceItIsMade) {
  exec("update empresa set nmempresa='ACME', rzsocial='ACME LTDA', nucnpj='12.345.678/0001-95', cduf=35, "
       "cdmunicipio=3550308, cdtpregime=3, cdindicadorincidencia='2', cdind_reg_cum='9', bogerarspedpordata='N', bolivrofiscal='N' "
       "where cdempresa=1");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202403, '2024-03-01', "
       "'2024-03-31', 0)");
  exec("update or insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 1, 'UN') matching (cdempresa, "
       "cdunidade)");
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boservico) values (1, 1, '55', "
       "'1', 0, 'N')");
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, rzsocial, tppessoa, nucnpj, cdpais, cduf, cdmunicipio, "
       "dsendereco) values (1, 1, 'LOJA', 'LOJA LTDA', 'J', '11.222.333/0001-81', 1058, 35, 3550308, 'RUA A')");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade, cdtpitem, nuclfiscal) values (1, "
       "10, 'PARAFUSO', 'S', 1, '00', '7318.15.00')");
  documento("insert into saida (cdempresa, cdsaida, nusaida, cdserie, dtemissao, dtsaida, nustdocumento, nudocfiscalicms, "
       "cdcliente, tpentsai, nuchavenfe, vltotal, vlproduto) values (1, 1, 101, 1, '2024-03-05', '2024-03-05', '00', "
       "'55', 1, 'S', '35240312345678000195550010000001011000001010', 100, 100)");
  documento("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vltotal, nusticms, nustpis, "
       "vlbasepis, alpis, vlpis, nustcofins, vlbasecofins, alcofins, vlcofins) values (1, 1, 1, 10, 5102, 1, 100, "
       "'00', '01', 100, 1.65, 1.65, '01', 100, 7.6, 7.6)");
  exec("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdsaida, cdtpimposto, cdcfop) values (1, 1, 202403, 1, 1, "
       "5102)");
  orvane::uitest::JanelasEmPassos janelas;
  orvane::ui::view::setExecucaoDialogo(&janelas);
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  f.mostrarPagina("EFD PIS/COFINS");
  auto* botao = f.findChild<QPushButton*>("btnpiscofins");
  ASSERT_NE(botao, nullptr);
  const std::filesystem::path pasta = file.parent_path() / "piscofins_conta";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  const std::filesystem::path arquivo = pasta / "PISCOFINS ACME 202403.txt";
  const std::string falta = "O cfop 5102 não está configurado o plano de conta 0500 PIS/COFINS";
  // The question, the folder, the list viewed: a warning, so the file is
  // written and told; then the offer of the account, declined.
  person.answer(orvane::core::ButtonYes);
  person.answerPath(pasta);
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonOk);
  person.answer(orvane::core::ButtonNo);
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_EQ(person.shownTexts()[0], "Avisos (o arquivo é gerado com eles):\r\n" + falta);
  ASSERT_GE(person.messages().size(), 2u);
  EXPECT_EQ(person.messages()[person.messages().size() - 2].text, "Sped PIS/COFINS gerado.\r" + arquivo.string());
  EXPECT_EQ(person.messages().back().text, falta + "\rDeseja cadastrar agora?");
  EXPECT_EQ(janelas.vistas, 0);
  EXPECT_TRUE(std::filesystem::exists(arquivo));
  EXPECT_EQ(getInt("select count(*) from plcontabil0500"), 0);
  // Accepted: the account's form, new, at its name; typed and saved; the
  // run again replaces the month's file once the person says so.
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answerPath(pasta);
  person.answer(orvane::core::ButtonYes);
  person.answer(orvane::core::ButtonYes);  // the month's file replaced
  person.answer(orvane::core::ButtonOk);
  person.answer(orvane::core::ButtonYes);  // the offer
  person.answer(orvane::core::ButtonYes);  // the run again: the question
  person.answerPath(pasta);
  person.answer(orvane::core::ButtonYes);  // the month's file replaced
  janelas.passos.push_back([](QDialog& d) {
    auto* c = d.findChild<orvane::sped::view::TfrmPlContabil0500*>();
    ASSERT_NE(c, nullptr);
    QWidget* nome = orvane::ui::view::registro::controleDoCampo(c, "nmplcontabil0500");
    ASSERT_NE(nome, nullptr);
    EXPECT_TRUE(nome->hasFocus()) << "at the field to fill";
    QTest::keyClicks(nome, "RECEITA DE VENDAS");
    for (const auto& [campo, valor] : {std::pair{"nunivel", "3"}, {"dsconta", "3.1.01"}}) {
      QWidget* w = orvane::ui::view::registro::controleDoCampo(c, campo);
      ASSERT_NE(w, nullptr) << campo;
      w->setFocus();
      QTest::keyClicks(w, valor);
    }
    c->qry().field("tpindcta").setString("A");
    c->qry().field("cdtpplcontabil0500").setString("04");
    c->acao("actitplcontabil0500inserir")->trigger();
    c->qryitplcontabil0500().field("cdcfop").setAsString("5102");
    auto* tb = c->findChild<QToolBar*>("tlb");
    ASSERT_NE(tb, nullptr);
    QTest::mouseClick(tb->widgetForAction(c->acao("actsalvar")), Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_EQ(janelas.vistas, 1);
  EXPECT_EQ(getInt("select count(*) from itplcontabil0500 where cdcfop=5102"), 1);
  ASSERT_EQ(person.shownTexts().size(), 1u) << "the list once, before the account";
  EXPECT_EQ(person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << person.messages().back().text;
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  std::ifstream in(arquivo, std::ios::binary);
  std::stringstream b;
  b << in.rdbuf();
  EXPECT_NE(b.str().find("|0500|"), std::string::npos);
  EXPECT_NE(b.str().find("|3.1.01|"), std::string::npos) << "the item's account";
  std::filesystem::remove_all(pasta);
}

// The accountant's postal code typed with a ninth digit: cut to the eight of
// its field it would be another address. The run names the register and the
// field and writes no file; mended in the supplier's record, the file carries it.
TEST_F(PisCofinsNoLivro, AValueWiderThanItsFieldStopsTheFileNamingTheField) {
  exec("update empresa set nmempresa='ACME', rzsocial='ACME LTDA', nucnpj='12.345.678/0001-95', cduf=35, "
       "cdmunicipio=3550308, cdtpregime=3, cdindicadorincidencia='2', cdind_reg_cum='9', bogerarspedpordata='N', bolivrofiscal='N' "
       "where cdempresa=1");
  exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdtpescrituracao) values (1, 202403, '2024-03-01', "
       "'2024-03-31', 0)");
  exec("update fornecedor set nucep='013101000' where cdempresa=1 and cdfornecedor=990001");
  orvane::fiscal::view::Tfrmlivro f;
  f.resize(1366, 768);
  f.show();
  ASSERT_TRUE(f.Abrir(202403));
  f.mostrarPagina("EFD PIS/COFINS");
  auto* botao = f.findChild<QPushButton*>("btnpiscofins");
  ASSERT_NE(botao, nullptr);
  const std::filesystem::path pasta = file.parent_path() / "piscofins_largura";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  const std::filesystem::path arquivo = pasta / "PISCOFINS ACME 202403.txt";
  person.answer(orvane::core::ButtonYes);
  person.answerPath(pasta);
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_NE(person.messages().back().text.find(
                "Registro 0100, campo CEP: \"013101000\" não cabe nos 8 caracteres do campo."),
            std::string::npos)
      << person.messages().back().text;
  EXPECT_TRUE(std::filesystem::is_empty(pasta)) << "no file, whole or in part";
  exec("update fornecedor set nucep='01310-100' where cdempresa=1 and cdfornecedor=990001");
  person.clear();
  person.answer(orvane::core::ButtonYes);
  person.answerPath(pasta);
  QTest::mouseClick(botao, Qt::LeftButton);
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().back().text.rfind("Sped PIS/COFINS gerado.", 0), 0u) << person.messages().back().text;
  std::ifstream in(arquivo, std::ios::binary);
  std::string l0100;
  for (std::string l; std::getline(in, l);)
    if (l.rfind("|0100|", 0) == 0) l0100 = l;
  EXPECT_NE(l0100.find("|01310100|"), std::string::npos) << l0100;
  std::filesystem::remove_all(pasta);
}

}  // namespace
