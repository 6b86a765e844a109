// The files attached to a record, with their rows in a real database and
// their copies in a real folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <fstream>
#include <functional>

#include "core/errors.h"
#include "session/classe/arquivo.h"
#include "tests/ui/fixture.h"
#include "tests/ui/foto.h"
#include "ui/dialogs/controller/arquivo.h"
#include "ui/dialogs/view/arquivo.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/foto.h"
#include "ui/record/controller/exportar.h"

namespace orvane::uitest {
namespace {

namespace fs = std::filesystem;
using ui::TArquivosRegistro;

// Stands in for the modal loop while the fixture has it installed: a dialog that asks to be run
// arrives in `executar`, where the test's step acts on it instead of a person, and the result goes
// back as if the loop had ended.
class PassoViewArquivoTest : public ui::view::ExecucaoDialogo {
 public:
  // Runs between show and hide. When no step is set, the dialog is shown and hidden at once, and
  // one that nothing accepted reports Rejected.
  std::function<void(QDialog&)> fazer;
  int executar(QDialog& d) override {
    d.show();
    if (fazer) fazer(d);
    d.hide();
    return d.result();
  }
};

// Notes the paths handed over for opening instead of starting a program, and answers true, so the
// caller takes the file as opened.
class Abertos : public ui::AbridorArquivos {
 public:
  std::vector<fs::path> abertos;
  bool abrir(const fs::path& a) override {
    abertos.push_back(a);
    return true;
  }
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so comparing with
// a non-empty text also fails when the copy is absent.
std::string conteudo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the tests two folders under one base: `origem` holds the files a person would pick, and
// `pasta` is where the stored copies must appear. Keeping them apart lets a test tell a copy from
// its source.
class Arquivos : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Both hooks receive addresses of fixture members, so TearDown has to clear them before the
    // fixture is destroyed.
    ui::view::setExecucaoDialogo(&passo);
    ui::setAbridorArquivos(&abertos);
    // The folder takes its name from the stem of the fixture's `file`, so fixtures with different
    // files do not share stored copies.
    base = testkit::testDir() / ("arquivos-" + file.stem().string());
    pasta = base / "guardados";
    origem = base / "origem";
    fs::create_directories(pasta);
    fs::create_directories(origem);
    // The target folder comes from this column of the company row. The first attachment test sets
    // it to null later to see the adding refused.
    exec("update empresa set dspathcliente=:p where cdempresa=1", {{"p", pasta.string()}});
  }
  void TearDown() override {
    ui::setAbridorArquivos(nullptr);
    ui::view::setExecucaoDialogo(nullptr);
    SessionFixture::TearDown();
  }
  // The unnamed stream is closed at the end of its statement, so the content is on file before the
  // path is returned. Using a name again overwrites the earlier file.
  fs::path criar(const std::string& nome, const std::string& texto) {
    std::ofstream(origem / nome, std::ios::binary) << texto;
    return origem / nome;
  }
  // The text of the latest message, or an empty string when there was none, which spares calling
  // back() on an empty list.
  std::string ultima() const { return person.messages().empty() ? std::string() : person.messages().back().text; }
  fs::path base, pasta, origem;
  PassoViewArquivoTest passo;
  Abertos abertos;
};

TEST(ArquivoExtensao, ThreeOrFourLettersAfterTheLastDotOrNone) {
  // The length decides: "docx" has four characters and counts, "gz" has two and "abcde" five, so
  // both give an empty extension. In "v1.2.txt" the part after the last dot is taken, not "2.txt".
  for (auto [nome, ext] : {std::pair{"a.pdf", "pdf"}, {"relatorio.docx", "docx"}, {"a.gz", ""}, {"a.x", ""},
                           {"a.abcde", ""}, {"semponto", ""}, {"v1.2.txt", "txt"}})
    EXPECT_EQ(app::TArquivo::ExtensaoAnexo(nome), ext) << nome;
}

TEST_F(Arquivos, FilesAreCopiedUnderTheirRowKeyAndAFailedCopyLeavesNoRow) {
  TArquivosRegistro m("cliente", "10", "arquivo");
  // The return value counts the files that went in, not those offered; further down two are
  // offered and 1 comes back.
  EXPECT_EQ(m.Adicionar({criar("a.pdf", "pdf!"), criar("b.docx", "docx!")}), 2);
  auto itens = m.Ler();
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(m.caption(itens.size()), "Arquivos (2)");
  EXPECT_EQ(itens[0].filename, "a.pdf");
  // The stored name is the row's key plus the original extension, so a row with key 7 and filename
  // a.pdf would lie in 7.pdf. Two files of the same name therefore do not collide.
  EXPECT_EQ(conteudo(pasta / (std::to_string(itens[0].codigo) + ".pdf")), "pdf!");
  EXPECT_EQ(conteudo(pasta / (std::to_string(itens[1].codigo) + ".docx")), "docx!");
  EXPECT_EQ(getInt("select count(*) from clientearquivo where cdcliente=10 and tsinclusao is not null"), 2);

  // The next key's file is already in the folder: the copy is refused, the
  // stored file stays, no row points at it, and the next file goes in.
  const std::int64_t proximo = itens[1].codigo + 1;
  // Blocks the copy in advance by guessing the key as the last one plus one. The message expected
  // below contains this path, so a wrong guess would show up there.
  std::ofstream(pasta / (std::to_string(proximo) + ".txt")) << "antigo";
  EXPECT_EQ(m.Adicionar({criar("c.txt", "novo"), criar("d.txt", "d")}), 1);
  EXPECT_EQ(ultima(), "Erro ao copiar " + (origem / "c.txt").string() + " para " +
                          (pasta / (std::to_string(proximo) + ".txt")).string());
  EXPECT_EQ(conteudo(pasta / (std::to_string(proximo) + ".txt")), "antigo");
  itens = m.Ler();
  ASSERT_EQ(itens.size(), 3u);
  EXPECT_EQ(itens[2].filename, "d.txt");
  // Together with the untouched "antigo" above, this shows that a refused copy leaves neither a
  // row without its file nor an overwritten file.
  EXPECT_EQ(getInt("select count(*) from clientearquivo where filename='c.txt'"), 0);

  // Without a folder nothing is added.
  exec("update empresa set dspathcliente=null where cdempresa=1");
  try {
    m.Adicionar({criar("e.txt", "e")});
    // Reached when nothing was thrown. FAIL records the failure and returns from the test.
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Caminho não está definido no Cadastro=>Empresa.");
  }
  EXPECT_EQ(m.Ler().size(), 3u);
}

TEST_F(Arquivos, ExportViewAndDeleteWorkOnTheStoredCopies) {
  TArquivosRegistro m("cliente", "10", "arquivo");
  // Two files with the same extension, so the checks that follow must tell them apart by key and
  // name.
  m.Adicionar({criar("a.pdf", "A"), criar("b.pdf", "B")});
  const auto itens = m.Ler();
  const fs::path destino = base / "exportados";
  fs::create_directories(destino);
  person.answerPath(destino);  // the second file's folder is not chosen
  m.Exportar(itens);
  EXPECT_EQ(conteudo(destino / "a.pdf"), "A");
  EXPECT_FALSE(fs::exists(destino / "b.pdf"));

  // Goes through the installed opener, which is why the path can be compared with
  // `arquivoGuardado` afterwards.
  EXPECT_TRUE(m.Visualizar(itens[1]));
  ASSERT_EQ(abertos.abertos.size(), 1u);
  EXPECT_EQ(abertos.abertos[0], m.arquivoGuardado(itens[1]));
  // The row stays and the copy goes, so the false that follows comes from the absent file.
  fs::remove(m.arquivoGuardado(itens[1]));
  EXPECT_FALSE(m.Visualizar(itens[1]));

  // Deleting asks first. After No, both rows must still be there; after Yes, the row and its
  // stored copy go together.
  person.answer(core::ButtonNo);
  EXPECT_FALSE(m.Excluir({itens[0]}));
  EXPECT_EQ(m.Ler().size(), 2u);
  person.answer(core::ButtonYes);
  EXPECT_TRUE(m.Excluir({itens[0]}));
  EXPECT_EQ(m.Ler().size(), 1u);
  // The item was read before the deletion, so its path can still be worked out although the row is
  // gone.
  EXPECT_FALSE(fs::exists(m.arquivoGuardado(itens[0])));
}

// The dialog's "Novo", "Visualizar" and "Excluir" keep the files where the
// shared attachment routines put them and find them: a name without extension
// under the bare key, and also a copy kept as key followed by a dot.
TEST_F(Arquivos, TheDialogAddsOpensAndRemovesThroughTheSharedRoutines) {
  ui::view::Tfrmdlgarquivo d("cliente", "10", "arquivo", "");
  // Both files answer a single prompt, unlike `answerPath`, which gives one path.
  person.answerPaths({criar("LEIAME", "leia"), criar("c.docx", "docx")});
  d.actnovoExecute();
  std::vector<app::TArquivoAnexo> anexos;
  // Reads the rows without the dialog, so the list can be checked against a second source.
  ASSERT_TRUE(app::TArquivo::CarregarArquivoBanco("clientearquivo", "cdcliente=10", anexos));
  ASSERT_EQ(anexos.size(), 2u);
  ASSERT_EQ(d.lsvarquivo()->topLevelItemCount(), 2);
  EXPECT_EQ(d.lsvarquivo()->topLevelItem(0)->text(1).toStdString(), anexos[0].chave);
  const std::int64_t leiame = std::stoll(anexos[0].chave);
  EXPECT_EQ(conteudo(pasta / anexos[0].chave), "leia");
  // Without an extension the dot is left out too: the copy must not be stored as the key followed
  // by a dot.
  EXPECT_FALSE(fs::exists(pasta / (anexos[0].chave + ".")));
  EXPECT_EQ(app::TArquivo::ArquivoAnexo(pasta, leiame, "LEIAME"), pasta / anexos[0].chave);
  EXPECT_EQ(conteudo(pasta / (anexos[1].chave + ".docx")), "docx");

  // A file written as "key." is opened and removed as well.
  exec("insert into clientearquivo (cdempresa, cdclientearquivo, cdcliente, filename) values (1, 900, 10, 'NOTAS')");
  // Written by hand, because adding through the dialog gives the bare key, as checked above. The
  // row with key 900 is expected last in the list, at index 2.
  std::ofstream(pasta / "900.", std::ios::binary) << "notas";
  d.Preencher();
  ASSERT_EQ(d.lsvarquivo()->topLevelItemCount(), 3);
  // Opens the two files without extension and skips the docx in between, so `abertos` must hold
  // two paths in this order.
  for (int i : {0, 2}) {
    d.lsvarquivo()->setCurrentItem(d.lsvarquivo()->topLevelItem(i));
    d.actvisualizarExecute();
  }
  ASSERT_EQ(abertos.abertos.size(), 2u);
  EXPECT_EQ(abertos.abertos[0], pasta / anexos[0].chave);
  EXPECT_EQ(abertos.abertos[1], pasta / "900.");

  // Opening the rows moved the current item and its selection. Clearing first makes the selection
  // exactly rows 0 and 2.
  d.lsvarquivo()->clearSelection();
  for (int i : {0, 2}) d.lsvarquivo()->topLevelItem(i)->setSelected(true);
  // One Yes covers both selected files; the docx at index 1 must survive with its row.
  person.answer(core::ButtonYes);
  d.actexcluirExecute();
  EXPECT_FALSE(fs::exists(pasta / anexos[0].chave));
  EXPECT_FALSE(fs::exists(pasta / "900."));
  EXPECT_TRUE(fs::exists(pasta / (anexos[1].chave + ".docx")));
  EXPECT_EQ(getInt("select count(*) from clientearquivo where cdcliente=10"), 1);
}

TEST_F(Arquivos, TheDialogListsTheFilesAndItsNoteIsWrittenWithTheChangeStamps) {
  {
    // The inner scope destroys this dialog before the next one is built. With no files the title
    // is the singular without a count.
    ui::view::Tfrmdlgarquivo vazio("cliente", "10", "arquivo", "");
    EXPECT_EQ(vazio.windowTitle(), "Arquivo");
  }
  // "Novo" takes the files chosen together, in their order.
  ui::view::Tfrmdlgarquivo d("cliente", "10", "arquivo", "");
  person.answerPaths({criar("a.pdf", "A"), criar("b.pdf", "B")});
  d.actnovoExecute();
  EXPECT_EQ(d.windowTitle(), "Arquivos (2)");
  EXPECT_EQ(d.lsvarquivo()->topLevelItem(0)->text(0), "a.pdf");
  ASSERT_EQ(d.lsvarquivo()->topLevelItemCount(), 2);
  EXPECT_FALSE(d.actobservacao()->isEnabled());
  d.lsvarquivo()->topLevelItem(1)->setSelected(true);
  EXPECT_TRUE(d.actobservacao()->isEnabled());
  // Another window over the dialog keeps them; leaving the list disables them.
  QFocusEvent janela(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  // sendEvent delivers the event before it returns, so the actions can be checked on the next
  // line. The focus reason is what separates this case from the Tab one below.
  QApplication::sendEvent(d.lsvarquivo(), &janela);
  EXPECT_TRUE(d.actobservacao()->isEnabled());
  QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(d.lsvarquivo(), &saida);
  for (QAction* a : {d.actexportar(), d.actexcluir(), d.actvisualizar(), d.actobservacao()})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(d.actnovo()->isEnabled());
  // Leaving the list did not deselect the row. Selecting it again would change nothing, so it is
  // deselected first to give a real selection change, which enables the actions.
  d.lsvarquivo()->topLevelItem(1)->setSelected(false);
  d.lsvarquivo()->topLevelItem(1)->setSelected(true);
  EXPECT_TRUE(d.actobservacao()->isEnabled());
  // The cast to a reference throws std::bad_cast if a dialog of another type is run, so a wrong
  // window cannot pass unnoticed.
  passo.fazer = [](QDialog& memo) {
    auto& mm = dynamic_cast<ui::view::TfrmdbMemo&>(memo);
    // The apostrophe and the accented letter must come back unchanged in the list's third column.
    mm.mem()->setPlainText("Contrato assinado por D'Ávila");
    mm.accept();
  };
  d.actobservacaoExecute();
  EXPECT_EQ(d.lsvarquivo()->topLevelItem(1)->text(2), "Contrato assinado por D'Ávila");
  uitest::fotografar(d, "arquivos", false);
  EXPECT_EQ(getInt("select count(*) from clientearquivo where filename='b.pdf' and tsalteracao is not null "
                   "and cdusuarioa=1"),
            1);
  EXPECT_FALSE(d.actobservacao()->isEnabled());
}

TEST_F(Arquivos, APictureGoesIntoTheFirstRowAndABadFileLeavesTheRowsPictureAlone) {
  // The test creates the table itself and then registers it in the catalogue. The COMMIT in
  // between completes the table's creation before the procedure runs.
  script(
      "CREATE TABLE produtofoto (cdempresa BIGINT NOT NULL, cdprodutofoto INTEGER NOT NULL, cdproduto INTEGER, "
      "foto BLOB, dsobservacao BLOB SUB_TYPE TEXT, cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, "
      "cdcomputadora INTEGER, tsinclusao TIMESTAMP, tsalteracao TIMESTAMP, PRIMARY KEY (cdempresa, cdprodutofoto));\n"
      "COMMIT;\nEXECUTE PROCEDURE catalogar_tabela (794, 'produtofoto', 'Foto do Produto');\nCOMMIT;\n");
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  const fs::path png = origem / "foto.png";
  ASSERT_TRUE(img.save(QString::fromStdString(png.string()), "PNG"));
  // Plays one complete visit: a new dialog, a chosen file, and closing with OK or without. Going
  // through `acao` turns a thrown error into a message, so the bad files below are checked with
  // `ultima()`.
  auto rodar = [&](const fs::path& arquivo, bool ok) {
    ui::view::TfrmDialogoFoto d("produto", 5, 1);
    person.answerPath(arquivo);
    ui::view::acao(&d, [&] { d.actadicionarExecute(); });
    d.fechar(ok);
  };
  try {
    // No path was answered here, and the call is made without `acao`, so the exception reaches the
    // test.
    ui::view::TfrmDialogoFoto d("produto", 5, 1);
    d.actadicionarExecute();
    FAIL();
  } catch (const core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Não foi possível realizar a leitura do arquivo.");
  }
  rodar(png, true);
  EXPECT_EQ(getInt("select count(*) from produtofoto where cdproduto=5 and foto is not null and cdprodutofoto>0"), 1);
  // Closed with OK although the file was refused: the row count stays 1 and its picture is not
  // emptied.
  rodar(criar("nao-e-imagem.png", "texto"), true);
  EXPECT_EQ(ultima(), "Arquivo inválido! Selecione outro arquivo para continuar.");
  EXPECT_EQ(getInt("select count(*) from produtofoto"), 1);
  EXPECT_EQ(getInt("select count(*) from produtofoto where foto is not null"), 1);  // the picture stays
  // A file past the reader's limit is refused by its size, without being read
  // (a sparse file: nothing of it lies on the disk).
  const fs::path grande = origem / "grande.png";
  { std::ofstream(grande, std::ios::binary).put('\x89'); }
  // 256 shifted left by 20 bits is 268435456 bytes; one byte more is the smallest size over the
  // limit.
  fs::resize_file(grande, (std::uintmax_t{256} << 20) + 1);
  rodar(grande, true);
  EXPECT_EQ(ultima(), "O arquivo " + grande.string() + " tem mais de 256 MB e não pode ser lido.");
  EXPECT_EQ(getInt("select count(*) from produtofoto where foto is not null"), 1);
  // Empties the picture but keeps the row. The valid file is then chosen and the dialog closed
  // without OK, so a null picture afterwards proves that nothing was stored.
  exec("update produtofoto set foto=null");
  rodar(png, false);
  EXPECT_EQ(getInt("select count(*) from produtofoto where foto is null"), 1);
}

}  // namespace
}  // namespace orvane::uitest
