// The component's text, file and stream entry points and its mail refusal.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dfe/nfe/component.h"
#include "tests/dfe/nfe_fixture.h"
#include "tests/support/fluxo_sem_fim.h"
#include "tests/platform/dfe/testcert.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;
namespace t = orvane::testdfe;

TEST(NFeComponentIO, StreamsIniJsonAndTxt) {
  auto comp = t::makeComponent();
  NotaFiscal& a = comp->NotasFiscais.Add();
  t::fillBase(a.NFe());
  a.NFe().Ide.nNF = 101;
  std::string first = a.GerarXML();
  // Clear() below frees the invoices, so what is compared later is copied now.
  const std::string id = a.NumID();
  std::ostringstream out;
  ASSERT_TRUE(a.GravarStream(out));
  EXPECT_EQ(out.str(), first);
  std::string ini = comp->NotasFiscais.GerarIni();
  std::string json = comp->NotasFiscais.GerarJSON();
  EXPECT_NE(ini.find("[Identificacao]"), std::string::npos);
  EXPECT_NE(json.find("\"nNF\""), std::string::npos);

  // A stream is read from its start, whatever was read of it before.
  std::stringstream both(first + first);
  std::string skipped;
  std::getline(both, skipped, '>');
  comp->NotasFiscais.Clear();
  EXPECT_EQ(comp->NotasFiscais.GerarIni(), "");
  ASSERT_TRUE(comp->NotasFiscais.LoadFromStream(both));
  EXPECT_EQ(comp->NotasFiscais.Count(), 2u);
  EXPECT_EQ(comp->NotasFiscais.Items(1).NFe().Ide.nNF, 101);
  // A stream that never ends is refused at the loaders' bound and loads nothing.
  orvane::testsupport::FluxoSemFim semFim;
  try {
    comp->NotasFiscais.LoadFromStream(semFim);
    ADD_FAILURE() << "an endless stream was read";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()), "O texto tem mais de 67108864 bytes, mais do que um arquivo de NF-e.");
  }
  EXPECT_EQ(comp->NotasFiscais.Count(), 2u);

  // The interchange forms add one invoice each and generate it.
  ASSERT_TRUE(comp->NotasFiscais.LoadFromIni(ini));
  ASSERT_TRUE(comp->NotasFiscais.LoadFromJSON(json));
  ASSERT_EQ(comp->NotasFiscais.Count(), 4u);
  EXPECT_EQ(comp->NotasFiscais.Items(2).NumID(), id);
  EXPECT_EQ(comp->NotasFiscais.Items(3).NumID(), id);
  // A text that does not read leaves no invoice behind, blank or half read.
  EXPECT_THROW(comp->NotasFiscais.LoadFromIni(ini + "\n[pag001]\ntPag=01\nindPag=5\n"), EZAZiException);
  EXPECT_THROW(comp->NotasFiscais.LoadFromJSON("{\"NFe\": [1,"), EZAZiException);
  EXPECT_EQ(comp->NotasFiscais.Count(), 4u);
  // A file or stream that never ends (a device given for a batch) is refused once it
  // passes any batch's size, and no invoice comes of it.
  const std::string alemDoLote = " mais de 67108864 bytes, mais do que um arquivo de NF-e.";
  try {
    comp->NotasFiscais.LoadFromFile("/dev/zero");
    ADD_FAILURE() << "a device was read as a batch";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo /dev/zero tem" + alemDoLote);
  }
  std::ifstream zeros("/dev/zero", std::ios::binary);
  try {
    comp->NotasFiscais.LoadFromStream(zeros);
    ADD_FAILURE() << "an endless stream was read as a batch";
  } catch (const EZAZiNFeException& e) {
    EXPECT_EQ(std::string(e.what()), "O texto tem" + alemDoLote);
  }
  EXPECT_EQ(comp->NotasFiscais.Count(), 4u);

  // TXT: the count line, and nothing for an empty collection.
  auto folder = t::scratchFolder("nfe-txt");
  ASSERT_TRUE(comp->NotasFiscais.GravarTXT((folder / "lote.txt").string()));
  std::ifstream txt(folder / "lote.txt");
  std::string line;
  std::getline(txt, line);
  EXPECT_EQ(line, "NOTA FISCAL|4");
  comp->NotasFiscais.Clear();
  EXPECT_FALSE(comp->NotasFiscais.GravarTXT((folder / "vazio.txt").string()));
}

TEST(NFeComponentIO, MailWithoutALinkIsRefused) {
  auto comp = t::makeComponent();
  NotaFiscal& a = comp->NotasFiscais.Add();
  t::fillBase(a.NFe());
  try {
    a.EnviarEmail("cliente@example.com", "NF-e", {"Segue a nota."}, false);
    FAIL() << "sent without a mail link";
  } catch (const EZAZiNFeException& e) {
    EXPECT_STREQ(e.what(), "Componente ZAZiMail não associado");
  }
  EXPECT_THROW(comp->EnviarEmail(TMensagemDFe{}), EZAZiNFeException);
  EXPECT_EQ(comp->Status(), TStatusZAZiNFe::stIdle);
}
