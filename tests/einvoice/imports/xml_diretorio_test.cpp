// The import of a folder of issued NF-e files: the walk of the tree, what is
// imported, passed over and listed, the products with non-standard codes and
// the series and invoice types the documents find.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/text.h"
#include "einvoice/imports/importacao/xml_diretorio.h"
#include "einvoice/imports/importacao/xml_importador.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/einvoice/imports/fixture.h"

namespace orvane::einvoicetest {

namespace nfe = dfe::nfe;
using einvoice::TImportacaoXMLDiretorio;

class XmlDiretorioTest : public ImportFixture {};

TEST_F(XmlDiretorioTest, ATreeOfFilesBecomesInvoicesAndTheRefusedOnesAreListed) {
  const std::string nota601 = documento(601);
  arquivo("lote/601.XML", nota601);
  arquivo("lote/sub/602.xml", documento(602));
  arquivo("lote/sub/copia-601.xml", nota601);
  arquivo("lote/603.xml", documento(603, [](nfe::TNFe& n) { n.Emit.CNPJCPF = "11222333000181"; }));
  arquivo("lote/604.xml", documento(604, {}, false));
  arquivo("lote/605.txt", documento(605));
  arquivo("lote/606.xml", documento(606, [](nfe::TNFe& n) { n.Ide.tpAmb = dfe::TZAZiTipoAmbiente::taHomologacao; }));
  arquivo("lote/lixo.xml", "nada aqui");
  // A link back to the folder above is walked once, not for ever.
  std::filesystem::create_directory_symlink(dir / "lote", dir / "lote" / "sub" / "volta");

  s->person.answerPath(dir / "lote");
  ASSERT_TRUE(TImportacaoXMLDiretorio::Executar());
  EXPECT_EQ(texto("select list(nusaida || ':' || nustdocumento, ',') from (select * from saida order by nusaida)"),
            "601:00,602:00");
  EXPECT_EQ(numero("select count(*) from saidaxml where cdtpsaidaxml = 1"), 2);
  EXPECT_EQ(numero("select count(*) from itsaida"), 2);
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_EQ(s->person.shownTexts()[0],
            "Nota 603 pertence a outro CNPJ 11222333000181.\n"
            "Nota 606 enviada no ambiente de homologação.\n"
            "XML inválido do arquivo " + (dir / "lote" / "lixo.xml").string());

  // No folder chosen: nothing happens.
  EXPECT_FALSE(TImportacaoXMLDiretorio::Executar());
}

TEST_F(XmlDiretorioTest, NonStandardProductCodesTakeTheProductGeneratorsCodes) {
  // A clean slate: the earlier cases' imported invoices are authorised, which the
  // database refuses to delete; they are put back to not sent first.
  exec("update saida set nustdocumento = '98'");
  exec("delete from saida");
  arquivo("p/a.xml", documento(611, [](nfe::TNFe& n) { n.Det[0].Prod.cProd = "ABC-1"; }));
  arquivo("p/b.xml", documento(612, [](nfe::TNFe& n) {
            n.Det[0].Prod.cProd = "DEF-2";
            n.Det[0].Prod.xProd = "OUTRO PRODUTO";
          }));
  arquivo("p/c.xml", documento(613, [](nfe::TNFe& n) { n.Det[0].Prod.cProd = "0000ABC-1"; }));
  const std::int64_t maior = numero("select max(cdproduto) from produto");
  ASSERT_TRUE(TImportacaoXMLDiretorio::Executar(dir / "p"));
  EXPECT_TRUE(s->person.messages().empty());
  const std::string a = texto("select cdproduto from produto where cdalternativo = 'ABC-1'");
  const std::string b = texto("select cdproduto from produto where cdalternativo = 'DEF-2'");
  ASSERT_FALSE(a.empty());
  EXPECT_GT(std::stoll(a), maior);
  EXPECT_EQ(std::stoll(b), std::stoll(a) + 1);
  EXPECT_EQ(texto("select list(distinct cdproduto) from itsaida i inner join saida s on s.cdsaida = i.cdsaida "
                  "where s.nusaida in (611, 613)"),
            a);
}

TEST_F(XmlDiretorioTest, SeriesAndInvoiceTypesOfTheDocuments) {
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
       "values (1, 3, '55', 'ANTIGA', '3', 0, 'N')");
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, boativar) "
       "values (1, 4, '55', 'FILIAL', '4', 0, 'S')");
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, cdserie, tpentsai, tpforncliente, cdcfopduf) "
       "values (1, 5, 'REMESSA', 2, 'S', 'C', 5949)");
  auto serie = [](int numero) { return [numero](nfe::TNFe& n) { n.Ide.serie = numero; }; };
  arquivo("s/621.xml", documento(621, serie(3)));  // inactive series
  arquivo("s/622.xml", documento(622, serie(9)));  // unknown series
  arquivo("s/623.xml", documento(623, serie(4)));  // series without types: the CFOP's type of series 1
  arquivo("s/624.xml", documento(624, [](nfe::TNFe& n) {
            n.Ide.serie = 4;
            n.Det[0].Prod.CFOP = "5949";  // only a type of series 2 knows it
          }));
  arquivo("s/625.xml", documento(625, [](nfe::TNFe& n) {
            n.Ide.serie = 4;
            n.Det[0].Prod.CFOP = "5910";  // no type knows it
          }));
  ASSERT_TRUE(TImportacaoXMLDiretorio::Executar(dir / "s"));
  std::vector<std::string> caixas;
  for (const auto& m : s->person.messages()) caixas.push_back(m.text);
  EXPECT_EQ(caixas, (std::vector<std::string>{"Série 3 está desativada.", "Série 9 inexistente da nota 622."}));
  EXPECT_TRUE(s->person.shownTexts().empty()) << s->person.shownTexts().front();
  EXPECT_EQ(texto("select list(nusaida || ':' || cdserie || ':' || coalesce(cdtpsaida, 0) || ':' || tpforncliente || ':' || "
                  "coalesce(cdcliente, 0) || ':' || coalesce(cdfornecedor, 0), ',') from (select * from saida where "
                  "nusaida between 621 and 625 order by nusaida)"),
            "623:4:1:C:11222333000181:0,624:4:5:C:11222333000181:0,625:4:0:F:0:11222333000181");
  EXPECT_EQ(numero("select count(*) from fornecedor where cdfornecedor = 11222333000181"), 1);
}

// More files than are loaded ahead at a time, in two folders and a subfolder,
// with files that do not load (not XML, empty, an infNFe without its Id) and
// one of another issuer among them: the invoices are the good files', each
// with its own key and stored text, and the list holds the refusals in the
// files' order, as the same files imported one by one give it.
TEST_F(XmlDiretorioTest, BadFilesAmongManyGoodOnesAreListedInTheFilesOrder) {
  std::vector<std::filesystem::path> ordem;
  std::vector<std::pair<int, std::string>> boas;  // number, key
  std::map<int, std::string> textos;
  auto boa = [&](const std::string& nome, int numero) {
    const std::string t = documento(numero);
    boas.emplace_back(numero, ultimaChave);
    textos[numero] = t;
    ordem.push_back(arquivo(nome, t));
  };
  for (int k = 1; k <= 24; ++k) {
    const int numero = 700 + k;
    const std::string nome = std::string(k <= 12 ? "v/a/" : "v/b/") + std::to_string(numero) + ".xml";
    if (numero == 703) {
      ordem.push_back(arquivo(nome, "nada aqui"));
    } else if (numero == 705) {
      ordem.push_back(arquivo(nome, ""));
    } else if (numero == 714) {
      std::string t = documento(numero);
      const std::size_t id = t.find(" Id=\"NFe");
      ASSERT_NE(id, std::string::npos);
      t.replace(id, 4, " Xd=");
      ordem.push_back(arquivo(nome, t));
    } else if (numero == 720) {
      // A recipient's name beyond the layout: listed, the run goes on.
      std::string t = documento(numero);
      const std::size_t i = t.find("<xNome>", t.find("<dest>")) + 7;
      t.replace(i, t.find("</xNome>", i) - i, std::string(70, 'A'));
      ordem.push_back(arquivo(nome, t));
    } else if (numero == 717) {
      ordem.push_back(arquivo(nome, documento(numero, [](nfe::TNFe& n) { n.Emit.CNPJCPF = "11222333000181"; })));
    } else {
      boa(nome, numero);
    }
    if (k == 12) boa("v/a/sub/799.xml", 799);  // the subfolder after the files of a
  }
  arquivo("v/b/notas.txt", documento(798));
  std::sort(boas.begin(), boas.end());

  const std::string esperado = "XML inválido do arquivo " + (dir / "v/a/703.xml").string() +
                               "\nXML inválido do arquivo " + (dir / "v/a/705.xml").string() +
                               "\nXML inválido do arquivo " + (dir / "v/b/714.xml").string() +
                               ": Não encontrei o atributo: Id" +
                               "\nNota 717 pertence a outro CNPJ 11222333000181." +
                               "\nXML inválido do arquivo " + (dir / "v/b/720.xml").string() +
                               ": dest/xNome com 70 caracteres, máximo 60";
  {
    // The same files one by one on the calling thread, nothing written.
    einvoice::OpcoesImportacaoXML opcoes;
    opcoes.interativo = false;
    opcoes.diretorio = true;
    opcoes.detectarDuplicata = persistence::XRegistro::RegistroExiste("saida");
    einvoice::NFeXmlImporter um(opcoes);
    for (const auto& f : ordem) um.importar(einvoice::lerArquivoTexto(f.string()), f.string());
    EXPECT_EQ(core::join(um.erros(), "\n"), esperado);
    EXPECT_EQ(um.documentos(), boas.size());
  }

  ASSERT_TRUE(TImportacaoXMLDiretorio::Executar(dir / "v"));
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_EQ(s->person.shownTexts()[0], esperado);
  std::string chaves;
  for (const auto& [numero, chave] : boas) chaves += (chaves.empty() ? "" : ",") + std::to_string(numero) + ":" + chave;
  EXPECT_EQ(texto("select list(nusaida || ':' || nuchavenfe, ',') from (select * from saida where nusaida between 700 "
                  "and 799 order by nusaida)"),
            chaves);
  for (const auto& [numero, t] : textos)
    EXPECT_EQ(texto("select x.dsxml from saidaxml x inner join saida s on s.cdempresa = x.cdempresa and s.cdsaida = "
                    "x.cdsaida where s.nusaida = :n and x.cdtpsaidaxml = 1",
                    {{"n", std::int64_t{numero}}}),
              t)
        << numero;
}

}  // namespace orvane::einvoicetest
