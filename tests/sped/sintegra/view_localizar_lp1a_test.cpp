// "Localizar Livro Fiscal" offscreen, opened as the record form's search of
// table lp1a opens it, with the tax-file screens installed as the program
// installs them: its dates, "&Ok" on an empty result, "Excluir" of the latest
// book only (asked, with the user's delete right, everything the book holds
// removed), and "Sintegra" of the book under the cursor.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "fiscal/books/controller/arquivos_livro.h"
#include "persistence/model/main.h"
#include "platform/db/query.h"
#include "sped/ui/view/formularios.h"
#include "tests/ui/fixture.h"
#include "tests/ui/roteiro_dialogo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/search/view/localizar_lp1a.h"

namespace orvane::uitest {
namespace {

using ui::view::TfrmLocalizarBase;
using ui::view::TfrmLocalizarlp1a;

// Each test puts its actions in conduzir.passo and then calls PesquisarTabela. The step runs
// against the open dialog inside that call, so what it sees is kept in locals of the test and
// compared after the call returns.
class BuscaLivro : public SessionFixture {
 protected:
  // The base SetUp goes first because `file`, `conn` and exec come from the fixture. The dialog
  // driver is in place before a test opens the search.
  void SetUp() override {
    SessionFixture::SetUp();
    dtm.confire.open(testkit::settingsFor(file));
    persistence::setDtmmain(&dtm);
    ui::view::setExecucaoDialogo(&conduzir);
    sped::view::registerForms();
    // Gives books 202401, 202402 and 202403 of company 1, for January to March 2024.
    for (int m : {1, 2, 3}) livro(202400 + m, m);
    exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
    // A later book of another company. If the company were ignored, 202404 would show up in the
    // lists below and 202403 would no longer count as the latest.
    exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal) values (2, 202404, '2024-04-01', '2024-04-30')");
    testkit::contadorDaEmpresa(conn);
  }
  // The driver and dtm are members of this object but are registered by pointer outside it, so
  // both registrations are cleared before the object goes away. The base TearDown comes last.
  void TearDown() override {
    ui::view::setExecucaoDialogo(nullptr);
    TfrmLocalizarBase::DescartarInstancias();
    ui::removerPesquisaTabela("lp1a");
    // Passing an empty function to each installer undoes what registerForms put there, so the next
    // test starts without these handlers.
    for (auto f : {&TfrmLocalizarlp1a::InstalarExclusao, &TfrmLocalizarlp1a::InstalarSintegra,
                   &TfrmLocalizarlp1a::InstalarSpedContribuicao})
      f({});
    fiscal::escritoresLivro().sintegra = {};
    fiscal::escritoresLivro().efdPisCofins = {};
    persistence::setDtmmain(nullptr);
    SessionFixture::TearDown();
  }
  // The last day is the first day plus one month minus one day. For mes 2 that is 2024-02-01, then
  // 2024-03-01, then 2024-02-29, so leap years need no special case.
  void livro(int cd, int mes) {
    const std::string m = (mes < 10 ? "0" : "") + std::to_string(mes);
    exec("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdfinalidadesintegra) values (1, " +
         std::to_string(cd) + ", '2024-" + m + "-01', dateadd(-1 day to dateadd(1 month to date '2024-" + m +
         "-01')), 1)");
  }
  // The cast is to a reference, so a dialog of another class throws std::bad_cast instead of
  // yielding a null pointer.
  static TfrmLocalizarlp1a& busca(QDialog& d) { return dynamic_cast<TfrmLocalizarlp1a&>(d); }
  static QAction* acao(QDialog& d, const char* nome) { return d.findChild<QAction*>(nome); }
  // Moves the cursor to the book `cd` of the result.
  static void posicionar(TfrmLocalizarlp1a& f, int cd) {
    platform::db::Query& q = f.modelo().query();
    // Returning from inside the loop leaves the cursor on the row found, which is the book the
    // actions then work on. If the code is absent the failure is recorded, but the caller goes on
    // with the cursor at the end.
    for (q.first(); !q.eof(); q.next())
      if (q.field("cdlp1a").asInt64() == cd) return;
    ADD_FAILURE() << "book " << cd << " not listed";
  }
  std::string ultima() const { return person.messages().empty() ? "" : person.messages().back().text; }
  persistence::Tdtmmain dtm;
  ConduzirDialogo conduzir;
};

TEST_F(BuscaLivro, TheDatesNarrowTheBooksAndAnEmptyResultKeepsOkDisabled) {
  struct Caso {
    const char* nome;
    // A default QDate is invalid and here means that the field is left unfilled.
    QDate inicio, inicio2;
    std::vector<std::int64_t> livros;  // in the order listed
  };
  // The range of the third case takes in its upper end: from 15 January to 1 March, 202401 (1
  // January) drops out while 202402 and 202403 (1 March) stay.
  const std::vector<Caso> casos = {
      {"no date: the company's books, newest first", {}, {}, {202403, 202402, 202401}},
      {"only the first Inicio date: the books starting that day", {2024, 2, 1}, {}, {202402}},
      {"both Inicio dates", {2024, 1, 15}, {2024, 3, 1}, {202403, 202402}},
      {"nothing starts then", {2024, 2, 2}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<std::int64_t> vistos;
    bool ok = false;
    conduzir.passo = [&](QDialog& d) {
      auto& f = busca(d);
      EXPECT_EQ(d.windowTitle().toStdString(), "Localizar Livro Fiscal");
      // Clears the criteria first, so that a case without dates really searches without them.
      f.LimparCriterio();
      auto* i = d.findChild<QDateEdit*>("edtdtinicioi");
      auto* i2 = d.findChild<QDateEdit*>("edtdtiniciof");
      // A failed ASSERT leaves only this lambda. The test body continues, with the failure
      // recorded.
      ASSERT_NE(i, nullptr);
      ASSERT_NE(i2, nullptr);
      if (c.inicio.isValid()) i->setDate(c.inicio);
      if (c.inicio2.isValid()) i2->setDate(c.inicio2);
      f.btnFindClick();
      platform::db::Query& q = f.modelo().query();
      for (q.first(); !q.eof(); q.next()) vistos.push_back(q.field("cdlp1a").asInt64());
      ok = f.btnOk()->isEnabled();
      // Only the first case lists three books, so at most one picture is written, and only when
      // the variable is set.
      if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR"); dir && vistos.size() == 3)
        d.grab().save(QString::fromUtf8(dir) + "/localizar-livro.png");
      if (!vistos.empty()) {
        // Reading the list left the cursor past the last row. Going back to the first makes "&Ok"
        // return the newest listed book, which is what the final check expects.
        q.first();
        f.btnOk()->click();
      }
    };
    const std::int64_t escolhido = ui::PesquisarTabela("lp1a");
    EXPECT_EQ(vistos, c.livros);
    EXPECT_EQ(ok, !c.livros.empty());
    EXPECT_EQ(escolhido, c.livros.empty() ? 0 : c.livros.front());
  }
}

TEST_F(BuscaLivro, ExcluirDeletesOnlyTheLatestBookWithWhatItHolds) {
  exec("insert into itlp1a (cdempresa, cditlp1a, cdlp1a) values (1, 1, 202403)");
  exec("insert into itapuracao (cdempresa, cditapuracao, cdlp1a, cdtpimposto, cdcfop) values (1, 1, 202403, 1, 5102)");
  exec("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto) values (1, 1, 202403, 1)");
  exec("insert into sped1400 (cdempresa, cdsped1400, cdlp1a) values (1, 1, 202403)");
  // A row of the earlier book in one of the same tables, to show that the deletion goes by book
  // and not just by company.
  exec("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto) values (1, 2, 202402, 1)");
  // An invoice of March the book took, typed before the book closed the month.
  exec("update empresa set bolivrofiscal='N' where cdempresa=1");
  exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao) values (1, 1, 1, '2024-03-05')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdlp1a) values (1, 1, 1, 202403)");
  exec("update empresa set bolivrofiscal='S' where cdempresa=1");
  // Adds up the book's rows in six tables. Book 202403 has one in each, hence 6; book 202402 has
  // its lp1a row and one in itregapuracao, hence 2.
  auto contar = [&](int cd) {
    std::int64_t n = 0;
    for (const char* t : {"itlp1a", "itapuracao", "itregapuracao", "sped1400", "itsaida", "lp1a"})
      n += getInt(std::string("select count(*) from ") + t + " where cdempresa=1 and cdlp1a=:l", {{"l", cd}});
    return n;
  };
  ASSERT_EQ(contar(202403), 6);
  struct Passo {
    int livro;
    core::Button resposta;
    std::string mensagem;
    bool excluido;
  };
  // The accepted deletion comes last, so the first two passes still find three books. The Yes
  // prepared for 202402 shows that consent does not get past the refusal.
  for (const Passo& p : {Passo{202402, core::ButtonYes, "Só é permitido excluir o último livro fiscal.", false},
                         Passo{202403, core::ButtonNo, "Deseja excluir o livro fiscal 202403?", false},
                         Passo{202403, core::ButtonYes, "Deseja excluir o livro fiscal 202403?", true}}) {
    SCOPED_TRACE(p.livro);
    // Drops the messages of the pass before, so that front() below is the first one of this pass.
    person.clear();
    person.answer(p.resposta);
    std::vector<std::int64_t> depois;
    conduzir.passo = [&](QDialog& d) {
      auto& f = busca(d);
      f.btnFindClick();
      posicionar(f, p.livro);
      QAction* excluir = acao(d, "actexcluir");
      ASSERT_NE(excluir, nullptr);
      // Triggering a disabled QAction does nothing, so without this check a disabled action would
      // only show up later as a missing message.
      ASSERT_TRUE(excluir->isEnabled());
      excluir->trigger();
      // Reads the same query without another btnFindClick, so two rows after the deletion mean
      // that the dialog refreshed its own result.
      platform::db::Query& q = f.modelo().query();
      for (q.first(); !q.eof(); q.next()) depois.push_back(q.field("cdlp1a").asInt64());
    };
    ui::PesquisarTabela("lp1a");
    ASSERT_FALSE(person.messages().empty());
    EXPECT_EQ(person.messages().front().text, p.mensagem);
    EXPECT_EQ(depois.size(), p.excluido ? 2u : 3u) << "the result read again after the deletion";
  }
  EXPECT_EQ(contar(202403), 0) << "no row of the book, the invoice item's mark cleared";
  // A count of 0 would also result if the invoice item had been deleted. This tells the cases
  // apart: the item remains and only its cdlp1a is null.
  EXPECT_EQ(getInt("select count(*) from itsaida where cditsaida=1 and cdlp1a is null"), 1);
  EXPECT_EQ(contar(202402), 2) << "the book before it untouched";
}

TEST_F(BuscaLivro, ExcluirNeedsTheDeleteRightOfTheBookForm) {
  // The right is withheld on frmlivro, the book's form, not on the search itself.
  direitos({{"frmlivro", "actexcluir", "N", "S"}});
  conduzir.passo = [&](QDialog& d) {
    auto& f = busca(d);
    f.btnFindClick();
    posicionar(f, 202403);
    // The refusal appears as a message, so the action is still enabled and the right is checked
    // when it runs.
    acao(d, "actexcluir")->trigger();
  };
  ui::PesquisarTabela("lp1a");
  EXPECT_EQ(ultima(), "Usuário sem permissão para excluir o livro fiscal.");
  EXPECT_EQ(getInt("select count(*) from lp1a where cdempresa=1 and cdlp1a=202403"), 1);
}

TEST_F(BuscaLivro, SintegraWritesTheFileOfTheBookUnderTheCursor) {
  exec("update empresa set nmempresa='Orvane', dsendereco='RUA A', dsnumero='1', nmcontador='X' where cdempresa=1");
  const std::filesystem::path arquivo = file.parent_path() / "sintegra_busca.txt";
  // Any file of an earlier run is removed, so finding it afterwards proves that this run wrote it.
  std::filesystem::remove(arquivo);
  person.answerPath(arquivo);
  conduzir.passo = [&](QDialog& d) {
    auto& f = busca(d);
    f.btnFindClick();
    posicionar(f, 202402);
    QAction* sintegra = acao(d, "actsintegra");
    ASSERT_NE(sintegra, nullptr);
    ASSERT_TRUE(sintegra->isEnabled());
    sintegra->trigger();
    QAction* contribuicao = acao(d, "actspedcontribuicao");
    ASSERT_NE(contribuicao, nullptr);
    EXPECT_TRUE(contribuicao->isEnabled()) << "installed with the tax-file screens";
  };
  ui::PesquisarTabela("lp1a");
  // The name is built from nmempresa and the book's code. 202402 is neither the first nor the last
  // row listed, so the cursor decided it.
  EXPECT_EQ(person.suggestedNames(), std::vector<std::string>{"sintegra Orvane 202402.txt"});
  EXPECT_EQ(ultima(), "Arquivo sintegra gerado.\r" + arquivo.string());
  ASSERT_TRUE(std::filesystem::exists(arquivo));
  // Three lines of 126 characters plus CR LF make 3 x 128 = 384 bytes.
  EXPECT_EQ(std::filesystem::file_size(arquivo), 3u * 128u) << "10, 11 and 90 of February";
  std::filesystem::remove(arquivo);
}

TEST_F(BuscaLivro, SpedContribuicaoWritesThePisCofinsFileOfTheBookUnderTheCursor) {
  exec("update empresa set nmempresa='ACME', rzsocial='ACME LTDA', nucnpj='12.345.678/0001-95', cduf=35, "
       "cdmunicipio=3550308, cdindicadorincidencia='2', cdind_reg_cum='9', bogerarspedpordata='N' where cdempresa=1");
  const std::filesystem::path pasta = file.parent_path() / "piscofins_busca";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  person.answer(core::ButtonYes);
  // The answer is a folder here, and the file's name inside it comes from the program, unlike the
  // Sintegra test, where the path answered is the file itself.
  person.answerPath(pasta);
  conduzir.passo = [&](QDialog& d) {
    auto& f = busca(d);
    f.btnFindClick();
    posicionar(f, 202402);
    QAction* contribuicao = acao(d, "actspedcontribuicao");
    ASSERT_NE(contribuicao, nullptr);
    ASSERT_TRUE(contribuicao->isEnabled());
    contribuicao->trigger();
  };
  ui::PesquisarTabela("lp1a");
  ASSERT_FALSE(person.messages().empty());
  EXPECT_EQ(person.messages().front().text, "Deseja gerar o arquivo Sped PIS/COFINS deste livro?");
  // rfind with position 0 tests only the beginning of the text, so whatever follows in the message
  // is left open.
  EXPECT_EQ(ultima().rfind("Sped PIS/COFINS gerado.", 0), 0u) << ultima();
  const std::filesystem::path arquivo = pasta / "PISCOFINS ACME 202402.txt";
  ASSERT_TRUE(std::filesystem::exists(arquivo)) << "the February book under the cursor";
  std::ifstream in(arquivo, std::ios::binary);
  std::string primeira;
  std::getline(in, primeira);
  EXPECT_EQ(primeira.rfind("|0000|006|0|", 0), 0u) << primeira;
  // Shows the conversions: dates as day, month, year, the CNPJ reduced to its digits, and cduf 35
  // written as SP.
  EXPECT_NE(primeira.find("|01022024|29022024|ACME LTDA|12345678000195|SP|3550308|"), std::string::npos) << primeira;
  std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace orvane::uitest
