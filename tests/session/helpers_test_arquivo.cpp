// Files in blob tables, attachments copied into the company's folder, and the
// file dialogs and text files, on a database with two companies.
#include "session/classe/arquivo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/interbase.h"
#include "platform/db/errors.h"
#include "platform/db/script.h"
#include "tests/support/testsession.h"

namespace {

namespace app = orvane::app;
namespace db = orvane::platform::db;
namespace core = orvane::core;
namespace fs = std::filesystem;
using app::TArquivo;

// An unopenable file reads as an empty string, since the stream state isn't checked. Comparing
// with non-empty text therefore also proves that the file exists, while comparing with "" would
// not.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The bytes go out untranslated, and the stream closes on return,
// so the code under test can read the file straight away. The folder must already exist: a failed
// open passes silently.
void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Spliced in as the last columns of a CREATE TABLE, so it ends without a comma.
const char* const kAudit =
    "cdusuarioi INTEGER, cdusuarioa INTEGER, cdcomputadori INTEGER, cdcomputadora INTEGER, tsinclusao TIMESTAMP, "
    "tsalteracao TIMESTAMP";

// One session and its database serve all the tests of the suite, so rows written by one test are
// still there for the next; only the folder, the clock and the scripted answers start afresh.
// Queries therefore narrow by key or company, or compare counts before and after.
class ArquivoTest : public ::testing::Test {
 protected:
  // Order matters: the session comes first because the table checks and scripts run on its
  // connection, then the tables, then the rows that go into them. Each CREATE is guarded, as
  // creating an existing table would fail.
  static void SetUpTestSuite() {
    s = new orvane::testkit::TestSession("helpers_arquivo");
    // A std::string, because the SQL pieces around it are literals, and two character pointers
    // cannot be joined with +.
    const std::string a = kAudit;
    // The CT-e and statement-file tables come with the schema.
    if (!orvane::persistence::TInterbase::ExisteTabela("cte"))
      db::runScript(s->confire(), "CREATE TABLE cte (cdempresa BIGINT NOT NULL, cdcte INTEGER NOT NULL, dsxml BLOB SUB_TYPE TEXT, " + a + ");"
                                  "EXECUTE PROCEDURE catalogar_tabela(9960, 'cte', 'CT-e');");
    if (!orvane::persistence::TInterbase::ExisteTabela("extratofile"))
      db::runScript(s->confire(), "CREATE TABLE extratofile (cdempresa BIGINT NOT NULL, cdextratofile INTEGER NOT NULL, dsfile BLOB, filename VARCHAR(250), " + a + ");"
                                  "EXECUTE PROCEDURE catalogar_tabela(9964, 'extratofile', 'Extrato');");
    // Company 2 gets rows under the same keys the tests use for company 1, such as cte 5 and
    // orcamento 8. A statement that forgot to filter by company would change or list these and be
    // caught.
    db::runScript(s->confire(), "INSERT INTO empresa (cdempresa, nmempresa, nucnpj) VALUES (2, 'Segunda', '98.765.432/0001-10');"
                                "INSERT INTO orcamento (cdempresa, cdorcamento) VALUES (1, 8);"
                                "INSERT INTO orcamento (cdempresa, cdorcamento) VALUES (2, 8);"
                                "INSERT INTO cte (cdempresa, cdcte, dsxml) VALUES (2, 5, 'da segunda');"
                                "INSERT INTO arquivocertificado (cdempresa, filecertificado) VALUES (2, 'certificado da segunda');"
                                "INSERT INTO orcamentoarquivo (cdempresa, cdorcamentoarquivo, cdorcamento, filename) VALUES (2, 900, 8, 'outra.pdf');");
    // The bank's return-file table comes with the schema.
    if (!orvane::persistence::TInterbase::ExisteTabela("movbancarioarquivoretorno"))
      db::runScript(s->confire(),
                    "CREATE TABLE movbancarioarquivoretorno (cdempresa BIGINT NOT NULL, cdmovbancario INTEGER NOT NULL, "
                    "arquivoretorno BLOB);"
                    "EXECUTE PROCEDURE catalogar_tabela(9962, 'movbancarioarquivoretorno', 'Arquivo de Retorno');");
    // The receipts' XML table belongs to the goods receipt; the rows these tests need.
    if (!orvane::persistence::TInterbase::ExisteCampoNaTabela("entradaxml", "dsxml"))
      db::runScript(s->confire(),
                    "CREATE TABLE entradaxml (cdempresa BIGINT NOT NULL, cdentrada INTEGER NOT NULL, dsxml BLOB SUB_TYPE "
                    "TEXT, " + a + ");"
                    "EXECUTE PROCEDURE catalogar_tabela(9961, 'entradaxml', 'XML da Entrada');");
    if (!orvane::persistence::TInterbase::ExisteCampoNaTabela("empresa", "dspathorcamento"))
      db::runScript(s->confire(), "ALTER TABLE empresa ADD dspathorcamento VARCHAR(250)");
    // Left until the whole schema is in place, so that the reload covers the tables and the column
    // added above.
    s->reloadTables();
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }
  void SetUp() override {
    // The counter separates the tests of one process and the pid separates processes running side
    // by side: process 4321 gets arquivo-4321-1, then arquivo-4321-2.
    static std::atomic<int> n{0};
    dir = orvane::testkit::testDir() / ("arquivo-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    fs::create_directories(dir / "anexos");
    fs::create_directories(dir / "destino");
    // Messages left by an earlier test must go, because AFailedCopyAddsNoRow expects exactly one.
    s->person.clear();
    // With the clock fixed, timestamps can be compared exactly. The SQL form puts the month first,
    // so 6 May 2024 reads 05/06/2024 07:08:09.
    s->fixedNow = core::DateTime::fromCivil(2024, 5, 6, 7, 8, 9);
  }
  void TearDown() override {
    s->fixedNow = {};
    // FilesIntoBlobRows switches to company 2 midway; resetting here protects the next test even
    // if that one ends early by an exception.
    s->company = 1;
    std::error_code ec;
    // The error_code overload doesn't throw, so a leftover that can't be deleted won't fail the
    // test.
    fs::remove_all(dir, ec);
  }
  static core::Value value(const std::string& sql) { return s->confire().scalar(sql); }
  // Turns a single result of varying type into text, so expectations can be plain strings. A null
  // becomes "NULL", distinct from an empty text. A type not handled here, such as a floating-point
  // number, ends in std::bad_variant_access at the last line.
  static std::string text(const std::string& sql) {
    core::Value v = value(sql);
    if (core::isNull(v)) return "NULL";
    if (auto* b = std::get_if<core::Blob>(&v)) return b->bytes;
    if (auto* t = std::get_if<core::DateTime>(&v)) return core::sqlTimestamp(*t);
    if (auto* i = std::get_if<std::int64_t>(&v)) return core::formatInt(*i);
    if (auto* i = std::get_if<std::int32_t>(&v)) return core::formatInt(*i);
    return std::get<std::string>(v);
  }

  static orvane::testkit::TestSession* s;
  fs::path dir;
};

orvane::testkit::TestSession* ArquivoTest::s = nullptr;

TEST_F(ArquivoTest, TextsIntoBlobRowsOfTheCompany) {
  // Accents, an ampersand and single quotes: the quotes would end an SQL literal early if the text
  // were pasted into the statement unescaped.
  const std::string xml = "<cteProc>ação & 'aspas'</cteProc>";
  EXPECT_TRUE(TArquivo::SaveStringToBlo("cte", 5, "dsxml", xml));
  EXPECT_EQ(text("select dsxml from cte where cdempresa=1 and cdcte=5"), xml);
  // In SQL, joining with a null gives null, so this one comparison also shows that none of the
  // four columns was left empty.
  EXPECT_EQ(text("select cdusuarioi || '/' || cdusuarioa || '/' || cdcomputadori || '/' || cdcomputadora from cte where cdempresa=1"),
            "1/1/1/1");
  EXPECT_EQ(text("select tsinclusao from cte where cdempresa=1"), "05/06/2024 07:08:09");

  // An existing row is edited without touching its audit columns.
  s->fixedNow = core::DateTime::fromCivil(2025, 1, 1);
  EXPECT_TRUE(TArquivo::SaveStringToBlo("cte", 5, "dsxml", "segunda versão"));
  EXPECT_EQ(text("select dsxml from cte where cdempresa=1 and cdcte=5"), "segunda versão");
  // The clock now stands in 2025, so a row stamped again would show that year here.
  EXPECT_EQ(text("select tsalteracao from cte where cdempresa=1"), "05/06/2024 07:08:09");
  EXPECT_EQ(text("select count(*) from cte where cdempresa=1"), "1");
  EXPECT_EQ(text("select dsxml from cte where cdempresa=2 and cdcte=5"), "da segunda");

  EXPECT_TRUE(TArquivo::SaveStringToBlo("entradaxml", 9, "dsxml", "<nfeProc/>"));
  EXPECT_EQ(text("select dsxml from entradaxml where cdentrada=9 and cdempresa=1"), "<nfeProc/>");
  // The field argument carries SQL text instead of a plain column name and must be refused with
  // std::invalid_argument.
  EXPECT_THROW(TArquivo::SaveStringToBlo("cte", 6, "dsxml = null --", "x"), std::invalid_argument);
}

TEST_F(ArquivoTest, FilesIntoBlobRows) {
  // The length is given because the text holds a zero byte: without it the string would stop after
  // "MOV". The 10 bytes are MOV, the zero, 0xff, CR, LF and 001.
  const std::string bytes("MOV\0\xff\r\n001", 10);
  writeFile(dir / "retorno.ret", bytes);
  // The return-file table gets only key, company and file: it has no audit columns.
  EXPECT_TRUE(TArquivo::SaveFile("movbancarioarquivoretorno", 3, "arquivoretorno", dir / "retorno.ret"));
  EXPECT_EQ(text("select arquivoretorno from movbancarioarquivoretorno where cdmovbancario=3 and cdempresa=1"), bytes);

  // A file that cannot be read leaves no row behind.
  EXPECT_THROW(TArquivo::SaveFile("cte", 40, "dsxml", dir / "nao-existe.xml"), std::runtime_error);
  EXPECT_EQ(text("select count(*) from cte where cdcte=40"), "0");

  writeFile(dir / "cert.pfx", "certificado 1");
  EXPECT_TRUE(TArquivo::FileToBlob("arquivocertificado", 1, "filecertificado", dir / "cert.pfx"));
  writeFile(dir / "cert.pfx", "certificado 2");
  // The second call must replace the company's certificate, not add another: the count stays at 1
  // and company 2 keeps its own.
  EXPECT_TRUE(TArquivo::FileToBlob("arquivocertificado", 1, "filecertificado", dir / "cert.pfx"));
  EXPECT_EQ(text("select count(*) from arquivocertificado where cdempresa=1"), "1");
  EXPECT_EQ(text("select filecertificado from arquivocertificado where cdempresa=1"), "certificado 2");
  EXPECT_EQ(text("select filecertificado from arquivocertificado where cdempresa=2"), "certificado da segunda");

  writeFile(dir / "cte.xml", "<cte/>");
  // Unlike SaveStringToBlo, which created the missing cte 5 in the test above, FileToBlob needs
  // the cte row to be there: key 77 raises a DbError and nothing is inserted.
  EXPECT_THROW(TArquivo::FileToBlob("cte", 77, "dsxml", dir / "cte.xml"), db::DbError);
  EXPECT_EQ(text("select count(*) from cte where cdcte=77"), "0");
  // FileToBlob takes no company argument; it follows the session's, so this switch is what makes
  // key 5 mean company 2's row.
  s->company = 2;
  EXPECT_TRUE(TArquivo::FileToBlob("cte", 5, "dsxml", dir / "cte.xml"));
  EXPECT_EQ(text("select dsxml from cte where cdempresa=2 and cdcte=5"), "<cte/>");

  s->company = 1;
  writeFile(dir / "extrato.ofx", "OFXHEADER:100");
  EXPECT_TRUE(TArquivo::Adicionar_Arquivo_Extrato(dir / "extrato.ofx"));
  EXPECT_EQ(text("select count(*) from extratofile where cdempresa=1"), "1");
  EXPECT_EQ(text("select filename from extratofile"), (dir / "extrato.ofx").string());
  EXPECT_EQ(text("select dsfile from extratofile"), "OFXHEADER:100");
  EXPECT_EQ(text("select tsinclusao from extratofile"), "05/06/2024 07:08:09");
  // The caller passes no key, so the test can only require that it isn't zero.
  EXPECT_NE(text("select cdextratofile from extratofile"), "0");
}

TEST_F(ArquivoTest, AttachmentsAreCopiedThenRegistered) {
  db::runScript(s->confire(), "UPDATE empresa SET dspathorcamento=NULL");
  s->person.answerPath(dir / "contrato.docx");
  // A try block instead of EXPECT_THROW, because the exact message matters too. ADD_FAILURE
  // catches the case where nothing is thrown.
  try {
    TArquivo::AdicionarArquivoCaminho("8", "orcamentoarquivo", "orcamento", 7);
    ADD_FAILURE() << "no refusal";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Caminho não está definido no Cadastro=>Empresa.");
  }
  // The dialog was not shown: the scripted choice is still there.
  EXPECT_EQ(TArquivo::AbrirArquivo(app::topendialogrecord{}), (dir / "contrato.docx").string());

  db::runScript(s->confire(), "UPDATE empresa SET dspathorcamento=" + core::quoteSql((dir / "anexos").string()) + " WHERE cdempresa=1");
  writeFile(dir / "contrato.docx", "docx");
  writeFile(dir / "LEIAME", "leia");
  // Several files chosen at once, each with its row and its copy.
  s->person.answerPaths({dir / "contrato.docx", dir / "LEIAME"});
  // The scripted choice is used up by this call, so the repeat below finds none and counts as
  // cancelled. ASSERT stops the test here, as the later steps need both attachments.
  ASSERT_TRUE(TArquivo::AdicionarArquivoCaminho("8", "orcamentoarquivo", "orcamento", 7));
  EXPECT_FALSE(TArquivo::AdicionarArquivoCaminho("8", "orcamentoarquivo", "orcamento", 7));  // cancelled

  // The stale entry tells two behaviours apart: an empty filter returns false and leaves the list
  // alone, while a successful load replaces it, giving 2 items and not 3.
  std::vector<app::TArquivoAnexo> items{{"velho", "", ""}};
  EXPECT_FALSE(TArquivo::CarregarArquivoBanco("orcamentoarquivo", "", items));
  EXPECT_EQ(items.size(), 1u);
  ASSERT_TRUE(TArquivo::CarregarArquivoBanco("orcamentoarquivo", "cdorcamento=8", items));
  ASSERT_EQ(items.size(), 2u);  // company 2's attachment of quotation 8 is not listed
  EXPECT_EQ(items[0].filename, "contrato.docx");
  EXPECT_EQ(items[1].filename, "LEIAME");
  // The copy is named after the row's key plus the original extension: with key 12, contrato.docx
  // is stored as 12.docx. The original name lives only in the row's filename.
  EXPECT_EQ(readFile(dir / "anexos" / (items[0].chave + ".docx")), "docx");
  EXPECT_EQ(readFile(dir / "anexos" / items[1].chave), "leia");  // "key." is the bare key on Windows
  EXPECT_EQ(text("select tsinclusao from orcamentoarquivo where cdorcamentoarquivo=" + items[0].chave), "05/06/2024 07:08:09");

  // Exports never overwrite.
  EXPECT_EQ(TArquivo::Exportar_Arquivo_Banco_path(dir / "destino", "orcamento", items[0].chave, "", "arquivo"),
            dir / "destino" / "contrato.docx");
  EXPECT_EQ(readFile(dir / "destino" / "contrato.docx"), "docx");
  EXPECT_THROW(TArquivo::Exportar_Arquivo_Banco_path(dir / "destino", "orcamento", items[0].chave, "", "arquivo"),
               std::runtime_error);
  s->person.answerPath(dir / "destino");
  // The same name clash through the dialog version: it returns false and leaves a message for the
  // user, where the path version above throws.
  EXPECT_FALSE(TArquivo::Exportar_Arquivo_Banco("orcamento", items[0].chave, "", "arquivo"));
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_TRUE(core::startsWith(s->person.messages().back().text, "Erro ao copiar "));
  s->person.answerPath(dir / "destino");
  EXPECT_TRUE(TArquivo::Exportar_Arquivo_Banco("orcamento", items[1].chave, "", "arquivo"));
  EXPECT_EQ(readFile(dir / "destino" / "LEIAME"), "leia");
  EXPECT_FALSE(TArquivo::Exportar_Arquivo_Banco("orcamento", items[1].chave, "", "arquivo"));  // no folder chosen

  // A stored name never leads the copy out of the chosen folder.
  db::runScript(s->confire(), "UPDATE orcamentoarquivo SET filename='../fora.docx' WHERE cdorcamentoarquivo=" + items[0].chave);
  // Joined as it stands, destino/../fora.docx would land one level up, in dir. Only the last part
  // of the stored name may count.
  TArquivo::Exportar_Arquivo_Banco_path(dir / "destino", "orcamento", items[0].chave, "", "arquivo");
  EXPECT_TRUE(fs::exists(dir / "destino" / "fora.docx"));
  EXPECT_FALSE(fs::exists(dir / "fora.docx"));
}

TEST_F(ArquivoTest, AFailedCopyAddsNoRow) {
  db::runScript(s->confire(), "UPDATE empresa SET dspathorcamento=" + core::quoteSql((dir / "anexos").string()) + " WHERE cdempresa=1");
  // Every key the generator may hand out already names a file in the folder.
  for (int k = 1; k <= 50; ++k) writeFile(dir / "anexos" / (std::to_string(k) + ".txt"), "ocupado");
  // The extension must be .txt for the clash to happen: key 3 would be copied to 3.txt, one of the
  // occupied names.
  writeFile(dir / "nota.txt", "nota");
  // Earlier tests may have left attachments in the shared database, so the count is compared with
  // itself, not with a fixed number.
  const std::string before = text("select count(*) from orcamentoarquivo");
  s->person.answerPath(dir / "nota.txt");
  // The result is true even though the copy failed; the message checked below is the only sign of
  // the failure, so callers can't rely on the return value for it.
  EXPECT_TRUE(TArquivo::AdicionarArquivoCaminho("8", "orcamentoarquivo", "orcamento", 7));
  EXPECT_EQ(text("select count(*) from orcamentoarquivo"), before);
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_TRUE(core::startsWith(s->person.messages()[0].text, "Erro ao copiar " + (dir / "nota.txt").string() + " para "));
}

TEST_F(ArquivoTest, DialogsAndTextFiles) {
  EXPECT_EQ(TArquivo::AbrirArquivo(app::topendialogrecord{"Título", "*.txt", "Textos|*.txt", true}), "");
  try {
    // With no scripted answer either, this form throws, where the record form above returned an
    // empty string.
    TArquivo::AbrirArquivo("Título", "");
    ADD_FAILURE() << "no refusal";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível realizar a leitura do arquivo.");
  }
  s->person.answerPath("/tmp/nota-nfe.XML");
  EXPECT_EQ(TArquivo::AbrirArquivoXML(), "/tmp/nota-nfe.XML");
  s->person.answerPath(dir / "saida");
  // The filter supplies the extension only when the chosen name has none: saida becomes saida.txt,
  // while saida.csv below is kept despite the *.txt filter.
  EXPECT_EQ(TArquivo::SalvarArquivo("saida", "*.txt"), (dir / "saida.txt").string());
  s->person.answerPath(dir / "saida.csv");
  EXPECT_EQ(TArquivo::SalvarArquivo("", "*.txt"), (dir / "saida.csv").string());
  EXPECT_EQ(TArquivo::SalvarArquivo("", ""), "");

  // Label and mask pairs become entries joined by ";;". A label that already shows its mask in
  // parentheses is kept as it is; otherwise the mask is added, so "Arquivo Texto|*.txt" gives
  // "Arquivo Texto (*.txt)". Text without a bar passes unchanged, and semicolons between masks
  // turn into spaces.
  EXPECT_EQ(TArquivo::FiltroDialogo("Arquivos XML (*.XML)|*.XML|Arquivos NFE (*-nfe.XML)|*-nfe.XML|Todos os Arquivos (*.*)|*.*"),
            "Arquivos XML (*.XML);;Arquivos NFE (*-nfe.XML);;Todos os Arquivos (*.*)");
  EXPECT_EQ(TArquivo::FiltroDialogo("Arquivo Texto|*.txt|Todos os arquivos|*.*"), "Arquivo Texto (*.txt);;Todos os arquivos (*.*)");
  EXPECT_EQ(TArquivo::FiltroDialogo("*.txt"), "*.txt");
  EXPECT_EQ(TArquivo::FiltroDialogo("Planilhas|*.xls;*.xlsx"), "Planilhas (*.xls *.xlsx)");

  s->person.answerPath(dir / "viewer");
  EXPECT_TRUE(TArquivo::SalvarRichEditComoTexto("conteúdo\r\n"));
  EXPECT_EQ(readFile(dir / "viewer.txt"), "conteúdo\r\n");
  EXPECT_FALSE(TArquivo::SalvarRichEditComoTexto("x"));

  // Whatever the encoding, the result is UTF-8 without a byte order mark, with CR LF after every
  // line, the last one included; only an empty file stays empty. The Windows-1252 case has no
  // mark: its bytes E7 E3 aren't valid UTF-8, which is what gives it away, and its lone CR also
  // counts as a line end.
  struct Case {
    const char* what;
    // A std::string with an explicit length where needed, since UTF-16 text is full of zero bytes:
    // 2 for the mark plus 3 characters of 2 bytes make 8. Literals are split after a hex escape
    // because a following "a" would be read as one more hex digit.
    std::string bytes;
    std::string want;
  } cases[] = {
      {"UTF-8 with BOM", "\xEF\xBB\xBF" "ação\nfim", "ação\r\nfim\r\n"},
      {"UTF-8", "linha 1\r\nlinha 2\r\n", "linha 1\r\nlinha 2\r\n"},
      {"Windows-1252", "a\xE7\xE3o\rfim", "ação\r\nfim\r\n"},
      {"UTF-16 LE", std::string("\xFF\xFE" "a\0\xE7\0\n\0", 8), "aç\r\n"},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\xE7", 6), "aç\r\n"},
      {"empty file", "", ""},
  };
  for (const Case& c : cases) {
    writeFile(dir / "t.txt", c.bytes);
    EXPECT_EQ(TArquivo::TextoDoArquivo((dir / "t.txt").string()), c.want) << c.what;
  }
  // An empty name gives empty text, but a name whose file is missing is an error.
  EXPECT_EQ(TArquivo::TextoDoArquivo(""), "");
  EXPECT_THROW(TArquivo::TextoDoArquivo((dir / "nada.txt").string()), std::runtime_error);
  // A file past the limit is refused before it is read (this one is sparse: it takes no disk).
  {
    const fs::path enorme = dir / "enorme.txt";
    writeFile(enorme, "");
    fs::resize_file(enorme, std::uintmax_t{300} * 1024 * 1024);
    try {
      TArquivo::TextoDoArquivo(enorme.string());
      ADD_FAILURE() << "read a file of 300 MB";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "O arquivo " + enorme.string() + " tem mais de 256 MB e não pode ser lido.");
    }
    fs::remove(enorme);
  }

  const fs::path temp = app::TXRotinas::GetDiretorioTemporario();
  fs::create_directories(temp);
  // This file lies outside the test's own folder, so TearDown won't remove it: the pid keeps
  // parallel runs apart, and the test deletes it itself at the end.
  const std::string name = "helpers-" + std::to_string(::getpid()) + ".txt";
  // The old content is 22 bytes and the new one 10, so a write that didn't truncate would leave a
  // tail that the comparison below catches.
  writeFile(temp / name, "antigo e mais comprido");
  EXPECT_EQ(TArquivo::SalvarArquivoTexto("um\ndois", name), (temp / name).string());
  EXPECT_EQ(readFile(temp / name), "um\r\ndois\r\n");
  fs::remove(temp / name);
}

}  // namespace
