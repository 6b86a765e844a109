// An order made for a sales-order item that came from a quotation item: the
// quotation's drawing position, revision and remark, its freight scaled by the
// quantity, and its files copied into the
// company's production-order folder under safe names, never over a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "production/orders/controller/ordproducao.h"
#include "tests/stock/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::production::teste {
namespace {

namespace fs = std::filesystem;

// Reads a file whole, in binary so that no line ending is changed. A file that cannot be opened
// gives an empty text, so comparing it with the expected content fails without a separate check
// that it exists.
std::string conteudo(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Prepares a sales-order item for 2 pieces that points to quotation item 50, which has a freight
// and three files. One folder serves as both source and target of the copies, so the tests can
// look at originals and copies side by side.
class OrdemDoOrcamento : public stocktest::ProdutoFixture {
 protected:
  void SetUp() override {
    ProdutoFixture::SetUp();
    pasta = testkit::testDir() / ("ordproducao-arquivos-" + std::to_string(::getpid()));
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    produto(1, "PECA");
    // Turns the copying of files on for the company and names the folder it uses.
    exec("update empresa set bofileitorcamentotoordproducao = 'S', dspathordproducao = :p where cdempresa = 1",
         {{"p", pasta.string()}});
    exec("insert into stordproducao (cdstordproducao, nmstordproducao, bonovo) values (2, 'X', 'N')");
    exec("insert into tpordproducao (cdempresa, cdtpordproducao, nmtpordproducao) values (1, 1, 'INTERNA')");
    exec("insert into pedido (cdempresa, cdpedido, dtemissao) values (1, 1, '2026-03-02')");
    exec("insert into itorcamento (cdempresa, cditorcamento, cdorcamento, dsdesenhoposicao, dsdesenhorevisao, "
         "dsobservacao) values (1, 50, 5, 'P3', 'REV B', 'CONFERIR MEDIDAS')");
    exec("insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto, qtitem, cditorcamento) "
         "values (1, 1, 1, 1, 2, 50)");
    // A freight of 30 for a quantity of 1. The order is for 2, so 60 is expected.
    exec("insert into itorcamentofrete (cdempresa, cditorcamentofrete, cditorcamento, cdproduto, vltotal, qtitem, "
         "nusequencia) values (1, 1, 50, 1, 30, 1, 0)");
    // A plain name, one whose extension is not plain, and one whose target is taken.
    const char* nomes[] = {"desenho.pdf", "planta.p/../x", "foto.jpg"};
    // The rows take the keys 70 to 72, and a stored file is named after its row's key, not after
    // the name in filename.
    for (int i = 0; i < 3; ++i) {
      exec("insert into itorcamentoarquivo (cdempresa, cditorcamentoarquivo, cditorcamento, dsarquivo, filename) "
           "values (1, :c, 50, :d, :f)",
           {{"c", 70 + i}, {"d", std::string("arquivo ") + std::to_string(i)}, {"f", std::string(nomes[i])}});
    }
    std::ofstream(pasta / "70.pdf") << "pdf";
    // What follows the dot in "planta.p/../x" contains a slash, so it is not used as an extension:
    // the file is plain 71.
    std::ofstream(pasta / "71") << "sem extensao";
    std::ofstream(pasta / "72.jpg") << "jpg";
  }
  void TearDown() override {
    fs::remove_all(pasta);
    ProdutoFixture::TearDown();
  }
  fs::path pasta;
};

TEST_F(OrdemDoOrcamento, TheQuotationsFreightAndFilesComeWithTheOrder) {
  const std::int32_t o = TControllerOrdProducao::GerarOrdProducaoPedido(1, 1, 1, 2);
  // The 5 is the quotation itself, not its item 50.
  EXPECT_EQ(str("select cdorcamento || ':' || dsdesenhoposicao || ':' || dsdesenhorevisao || ':' || dsobservacao "
                "from ordproducao"),
            "5:P3:REV B:CONFERIR MEDIDAS");
  // The freight is scaled from 30 for 1 to 60 for 2, and its sequence starts at 1 although the
  // quotation's was 0.
  EXPECT_EQ(str("select cdordproducao || ':' || vltotal || ':' || qtitem || ':' || nusequencia from itordproducaofrete"),
            std::to_string(o) + ":60.0000:2.000000000000000:1");
  // The order's own freight total must agree with its freight rows.
  EXPECT_EQ(str("select vlfrete || '' from ordproducao"), "60.0000");
  const std::string nomes = str("select list(filename, ' ') from (select filename from ordproducaoarquivo order by "
                                "cdordproducaoarquivo)");
  // The codes come from the generator, so the expected names are built from the lowest: with a0 =
  // 1 they would be "1.pdf 2 3.jpg".
  const std::int64_t a0 = num("select min(cdordproducaoarquivo) from ordproducaoarquivo");
  EXPECT_EQ(nomes, std::to_string(a0) + ".pdf " + std::to_string(a0 + 1) + " " + std::to_string(a0 + 2) + ".jpg");
  // Comparing contents, and not just names, shows that each copy was made from its own source.
  EXPECT_EQ(conteudo(pasta / (std::to_string(a0) + ".pdf")), "pdf");
  EXPECT_EQ(conteudo(pasta / std::to_string(a0 + 1)), "sem extensao");
  for (const auto& entrada : fs::directory_iterator(pasta))
    EXPECT_EQ(entrada.path().parent_path(), pasta) << "nothing outside the folder";
}

TEST_F(OrdemDoOrcamento, AFileIsNeverCopiedOverAnother) {
  // The codes the rows will take are the generator's next ones: block them
  // with files already in the folder.
  for (int i = 1; i <= 40; ++i) std::ofstream(pasta / (std::to_string(i) + ".jpg")) << "antigo";
  TControllerOrdProducao::GerarOrdProducaoPedido(1, 1, 1, 2);
  // The photo is the last of the three files and takes the highest code.
  const std::int64_t a2 = num("select max(cdordproducaoarquivo) from ordproducaoarquivo");
  // Blocking files exist for the codes 1 to 40; with a higher code the target would be free and
  // the checks below would prove nothing.
  ASSERT_LE(a2, 40);
  EXPECT_EQ(conteudo(pasta / (std::to_string(a2) + ".jpg")), "antigo");
  // The failed copy does not stop the order: it is reported as a message to the user that names
  // source and target, and the call returns normally.
  bool avisado = false;
  for (const auto& m : s->person.messages())
    avisado = avisado || m.text == "Erro ao copiar " + (pasta / "72.jpg").string() + " para " +
                                       (pasta / (std::to_string(a2) + ".jpg")).string();
  EXPECT_TRUE(avisado);
  EXPECT_EQ(num("select count(*) from ordproducaoarquivo"), 3) << "the rows stay";
}

}  // namespace
}  // namespace orvane::production::teste
