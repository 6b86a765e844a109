// Where invoices are saved: the folder built from the settings and the document (a
// supplier's document too), and the writing of the file itself.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/dfe/nfe_fixture.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;
namespace fs = std::filesystem;

namespace {

bool below(const fs::path& p, const fs::path& folder) {
  fs::path rel = p.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}

// Every file and folder under `root` that is neither `inside`, below it nor one of the
// folders that lead to it.
std::vector<std::string> outside(const fs::path& root, const fs::path& inside) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!below(e.path(), inside) && !below(inside, e.path())) found.push_back(e.path().string());
  return found;
}

void separateEverything(TArquivosConfNFe& a, const fs::path& base) {
  a.PathNFe = base;
  a.PathInu = base;
  a.SepararPorCNPJ = true;
  a.SepararPorIE = true;
  a.SepararPorModelo = true;
}

}  // namespace

TEST(NFeFiles, TheIssuersCnpjAndIeNameFoldersByTheirLettersAndDigitsOnly) {
  fs::path root = t::scratchFolder("pastas");
  fs::path base = root / "nfe";
  TArquivosConfNFe a;
  separateEverything(a, base);
  struct Case {
    const char* cnpj;
    const char* ie;
    const char* folder;  // below base
  } cases[] = {
      {"12.345.678/0001-95", "110.042.490.114", "12345678000195/110042490114/NFe"},
      {"12345678000195", "../../fora", "12345678000195/FORA/NFe"},
      {"/etc", "/tmp/x", "ETC/TMPX/NFe"},
      {"..", "..\\..\\x", "X/NFe"},
      {"", "ISENTO", "ISENTO/NFe"},
  };
  for (const auto& c : cases) {
    fs::path got = a.GetPathNFe(orvane::core::DateTime(), c.cnpj, c.ie, 55);
    EXPECT_EQ(got, base / c.folder) << c.cnpj << " " << c.ie;
    EXPECT_TRUE(fs::is_directory(got)) << got;
  }
  EXPECT_TRUE(outside(root, base).empty());
}

TEST(NFeFiles, AFolderThatWouldLeaveTheConfiguredOneIsRefusedAndNothingIsCreated) {
  fs::path root = t::scratchFolder("fuga");
  fs::path base = root / "nfe";
  TArquivosConfNFe a;
  separateEverything(a, base);
  // The model description of a voiding folder comes from the caller.
  std::string absoluta = (root / "absoluta").string();
  for (std::string modelo : {std::string("../../../fora"), absoluta, std::string("a/../../../../fora")}) {
    try {
      a.GetPathInu("12345678000195", "110042490114", modelo);
      ADD_FAILURE() << "a folder outside the configured one was accepted: " << modelo;
    } catch (const EZAZiException& e) {
      EXPECT_NE(std::string(e.what()).find("fica fora da pasta configurada"), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(outside(root, base).empty());
  EXPECT_FALSE(fs::exists(root / "fora"));
}

TEST(NFeFiles, ASuppliersDocumentWithAHostileIeIsSavedInsideTheInvoiceFolder) {
  fs::path root = t::scratchFolder("fornecedor");
  fs::path base = root / "a" / "b" / "nfe";
  // A supplier's document whose IE tries to climb out of the folder.
  std::string xml;
  {
    auto issuer = t::makeComponent();
    NotaFiscal& n = issuer->NotasFiscais.Add();
    t::fillBase(n.NFe(), 55);
    xml = n.GerarXML();
  }
  std::size_t p = xml.find("<IE>110042490114</IE>");
  ASSERT_NE(p, std::string::npos);
  xml.replace(p, 21, "<IE>../../../x</IE>");

  auto comp = t::makeComponent();
  separateEverything(comp->Configuracoes.Arquivos, base);
  ASSERT_TRUE(comp->NotasFiscais.LoadFromString(xml));
  NotaFiscal& n = comp->NotasFiscais.Items(0);
  ASSERT_EQ(n.NFe().Emit.IE, "../../../x");
  ASSERT_TRUE(n.GravarXML());
  EXPECT_EQ(fs::path(n.NomeArq), base / "12345678000195" / "X" / "NFe" / (n.NumID() + "-nfe.xml"));
  EXPECT_TRUE(fs::is_regular_file(n.NomeArq));
  EXPECT_TRUE(outside(root, base).empty());
}

TEST(NFeFiles, SavingReportsAFileThatCannotBeFlushedClosedOrCreated) {
  auto comp = t::makeComponent();
  NotaFiscal& n = comp->NotasFiscais.Add();
  t::fillBase(n.NFe(), 55);
  n.GerarXML();
  // /dev/full opens and takes a short text into the buffer, then refuses it when it is
  // flushed at closing; a long one is refused while it is written.
  EXPECT_FALSE(n.GravarXML("full", "/dev"));
  std::string document = n.XMLOriginal();
  n.SetXMLOriginal("<NFe/>");
  EXPECT_FALSE(n.GravarXML("full", "/dev"));
  n.SetXMLOriginal(document);
  fs::path root = t::scratchFolder("sem-pasta");
  std::ofstream(root / "arquivo") << "não é uma pasta";
  EXPECT_FALSE(n.GravarXML("", (root / "arquivo" / "nfe").string()));
  EXPECT_TRUE(n.GravarXML("", root.string()));
  EXPECT_TRUE(fs::is_regular_file(root / (n.NumID() + "-nfe.xml")));

  // Saving at signing time raises instead.
  comp->Configuracoes.Arquivos.Salvar = true;
  n.NomeArq = "/dev/full";
  try {
    n.Assinar();
    ADD_FAILURE() << "a signed document was reported saved on a full device";
  } catch (const EZAZiNFeException& e) {
    EXPECT_NE(std::string(e.what()).find("Não foi possível gravar o arquivo /dev/full"), std::string::npos)
        << e.what();
  }
}
