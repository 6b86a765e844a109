// The products of a folder's NF-e items: an empty catalogue numbered from the
// product generator, an existing one completed with the items no product
// answers to, and the files passed over.
#include "einvoice/imports/importacao/xml_produto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/imports/fixture.h"

namespace orvane::einvoicetest {

namespace nfe = dfe::nfe;
using einvoice::TImportacaoXMLProduto;

namespace {

// A document whose items carry these codes.
std::function<void(nfe::TNFe&)> codigos(std::vector<std::string> c) {
  // The codes are copied into the returned function, since c is gone by the time documento calls
  // it. The fixture's document already has its first item, so only the later ones are added: {"7",
  // "ABC"} adds one item, numbered 2.
  return [c](nfe::TNFe& n) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (i > 0) testdfe::addItem(n, static_cast<int>(i) + 1);
      n.Det[i].Prod.cProd = c[i];
      n.Det[i].Prod.xProd = "ITEM " + c[i];
    }
  };
}

}  // namespace

class XmlProdutoTest : public ImportFixture {};

// Four files hold the codes 7, ABC, 0007, 99 and 98, but two products come out. "7" and "0007" are
// one product stored as 7, and ABC is repeated in both documents. The .txt file and the sub-folder
// are passed over, so 99 and 98 never appear. ABC takes the first number although 7 stands first
// in its document.
TEST_F(XmlProdutoTest, AnEmptyCatalogueIsNumberedFromTheProductGenerator) {
  exec("delete from produto");
  arquivo("p/a.xml", documento(701, codigos({"7", "ABC"})));
  arquivo("p/b.xml", documento(702, codigos({"0007", "ABC"})));
  arquivo("p/c.txt", documento(703, codigos({"99"})));
  arquivo("p/sub/d.xml", documento(704, codigos({"98"})));
  // Executar is called without a folder here, so the path comes from the person; the next test
  // passes it as an argument.
  s->person.answerPath(dir / "p");
  ASSERT_TRUE(TImportacaoXMLProduto::Executar());
  EXPECT_TRUE(s->person.shownTexts().empty());
  const std::string lista = texto("select list(cdproduto || ':' || cdalternativo || ':' || nmproduto || ':' || "
                                  "boativar || cdgrupo || cdtpitem, ',') from (select * from produto order by cdproduto)");
  // Deleting the products does not rewind the generator, so the first number is read back and the
  // expected list is built relative to it.
  const std::int64_t primeiro = numero("select min(cdproduto) from produto");
  EXPECT_EQ(lista, std::to_string(primeiro) + ":ABC:ITEM ABC:S10000," + std::to_string(primeiro + 1) +
                       ":7:ITEM 7:S10000");
  // Asking the generator itself shows that both codes were drawn from it: after two products the
  // next number is the first plus 2.
  EXPECT_EQ(persistence::TGerar::GerarCodigo("produto"), primeiro + 2);
}

// Codes 1 and 2 are taken. "0001" answers to product 1 and "F-22" to product 2 through its
// supplier code, so neither is added. Free numeric codes keep their own number, while XY-9 gets
// the next one, 7, and keeps its text in cdalternativo.
TEST_F(XmlProdutoTest, AnExistingCatalogueGetsOnlyTheItemsNoProductAnswersTo) {
  exec("delete from produto");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade) values (1, 1, 'UM', 'S', 1)");
  exec("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade, cdcodfornecedor) "
       "values (1, 2, 'DOIS', 'S', 1, 'F-22')");
  arquivo("p/a.xml", documento(711, codigos({"0001", "F-22", "3", "4", "5", "6", "XY-9"})));
  arquivo("p/b.xml", documento(712, codigos({"XY-9", "56"}), false));  // not authorised: asked, declined
  arquivo("p/c.xml", documento(713, codigos({"57"}), false));          // not authorised: asked, accepted
  arquivo("p/d.xml", documento(714, [](nfe::TNFe& n) {
            n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao;
            n.Det[0].Prod.cProd = "58";
          }));
  // Damaged files are listed with the reader's reason and add no product.
  std::string letra = documento(715, codigos({"59"}));
  // The offset 7 is the length of "<vProd>", so the x lands at the start of the value and the
  // number no longer parses.
  letra.insert(letra.find("<vProd>") + 7, "x");
  arquivo("p/e.xml", letra);
  arquivo("p/f.xml", "");
  // An item field longer than the layout allows refuses the whole document,
  // named, before its unit or any of its products is written.
  arquivo("p/g.xml", documento(716, [](nfe::TNFe& n) {
            testdfe::addItem(n, 2);
            n.Det[0].Prod.cProd = "60";
            n.Det[0].Prod.uCom = "CXZ";
            n.Det[1].Prod.cProd = "61";
            n.Det[1].Prod.NCM = "123456789";
          }));
  // Answers are consumed in the order of the questions: No goes to note 712 and Yes to 713. That
  // is why 56 is absent and 57 present below.
  s->person.answer(core::ButtonNo);
  s->person.answer(core::ButtonYes);
  ASSERT_TRUE(TImportacaoXMLProduto::Executar(dir / "p"));
  ASSERT_EQ(s->person.messages().size(), 2u);
  EXPECT_EQ(s->person.messages()[0].text, "Nota 712 não possui a autorização da SEFAZ.\nImportar assim mesmo?");
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  const std::string e = (dir / "p/e.xml").string(), f = (dir / "p/f.xml").string();
  EXPECT_EQ(s->person.shownTexts()[0].rfind("XML inválido do arquivo " + e + ": Conteúdo inválido para um valor em vProd: \"x", 0), 0u)
      << s->person.shownTexts()[0];
  // The unreadable files come first, and the homologation notice of d.xml closes the text although
  // its name sorts before theirs.
  EXPECT_NE(s->person.shownTexts()[0].find("\nXML inválido do arquivo " + f + "\nXML inválido do arquivo " +
                                            (dir / "p/g.xml").string() + ": item 2: NCM com 9 caracteres, máximo 8" +
                                            "\nNota 714 enviada no ambiente de homologação."),
            std::string::npos)
      << s->person.shownTexts()[0];
  EXPECT_EQ(texto("select list(cdproduto || ':' || coalesce(cdalternativo, ''), ',') from (select * from produto "
                  "where cdproduto between 3 and 57 order by cdproduto)"),
            "3:,4:,5:,6:,7:XY-9,57:");
  EXPECT_EQ(numero("select count(*) from produto where cdproduto in (56, 58, 59, 60, 61)"), 0);
  EXPECT_EQ(numero("select count(*) from unidade where nmunidade = 'CXZ'"), 0);
  // The two products inserted above plus 3, 4, 5, 6, 7 and 57 make eight.
  EXPECT_EQ(numero("select count(*) from produto"), 8);
}

}  // namespace orvane::einvoicetest
