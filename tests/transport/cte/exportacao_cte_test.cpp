// The XML of many CT-e into a folder: blocks of 1,500 codes, the names of
// authorised and cancelled documents, voided numbers left out.
#include <fstream>
#include <iterator>

#include "persistence/sessioncontext.h"
#include "printforms/cte/classe/dacte_fr.h"
#include "tests/platform/dfe/testcert.h"
#include "tests/platform/report/reading.h"
#include "tests/transport/cte/emissao_fixture.h"
#include "transport/cte/controller/faturamento_cte.h"
#include "transport/cte/model/model_cte.h"

namespace orvane::transporttest {
namespace {

using transport::TModelCTE;

// Read as binary so that the comparison is byte for byte; a file that is missing gives an empty
// string.
std::string exportacaoLer(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using ExportacaoCte = EmissaoCteFixture;

// The rows are inserted directly instead of being issued, so keys, dates and XML are fixed values
// and no request goes to the authority.
TEST_F(ExportacaoCte, TheListedCteGoOutByKeyInBlocksOf1500) {
  // The key repeats its row's data: state 35, 2603 for March 2026, the issuer's CNPJ, model 57,
  // series 001 and number 000000801.
  const std::string autorizada = "35260312345678000195570010000008011000008014";
  const std::string cancelada = "35260312345678000195570010000008021000008020";
  // One row for each outcome: 801 is named by its key; 802 is cancelled, so its cancellation XML
  // goes out instead of the document; 803 is a voided number and is left out; 804 has a typed text
  // that is no 44-digit key, so its name is built from number and issue date; 805 has no XML and
  // gives no file.
  struct Linha {
    int cd;
    const char* st;
    std::string chave, xml, cancel;
  } linhas[] = {
      {801, "00", autorizada, "<cteProc>801</cteProc>", ""},
      {802, "02", cancelada, "<cteProc>802</cteProc>", "<retEventoCTe>802</retEventoCTe>"},
      {803, "05", "", "<ProcInutCTe>803</ProcInutCTe>", ""},
      {804, "00", "35-2603-chave-digitada", "<cteProc>804</cteProc>", ""},
      {805, "98", "", "", ""},
  };
  // Empty fields are bound as null, so a row without key or XML looks like one that never received
  // them.
  for (const Linha& l : linhas)
    exec("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, dtemissao, nuchavenfe, "
         "dsxml, dsxmlcancel) values (1, :c, :c, 57, '57', :s, '2026-03-05', :k, :x, :xc)",
         {{"c", l.cd},
          {"s", l.st},
          {"k", l.chave.empty() ? core::Value() : core::Value(l.chave)},
          {"x", l.xml.empty() ? core::Value() : core::Value(l.xml)},
          {"xc", l.cancel.empty() ? core::Value() : core::Value(l.cancel)}});
  // 3,200 codes, the five rows among them.
  std::vector<std::int64_t> codigos;
  // Codes 100000 to 103194 have no row. With the five real ones added last, the list has 3195 + 5
  // = 3200 codes and cuts into 1500, 1500 and 200; the files checked below therefore all come from
  // the short last block.
  for (int i = 0; i < 3195; ++i) codigos.push_back(100000 + i);
  for (const Linha& l : linhas) codigos.push_back(l.cd);
  const std::filesystem::path pasta = testdfe::scratchFolder("cte-exportacao");
  std::vector<std::size_t> blocos;
  ASSERT_TRUE(TModelCTE::Exportarxml(pasta, codigos, &blocos));
  EXPECT_EQ(blocos, (std::vector<std::size_t>{1500, 1500, 200}));
  std::vector<std::string> nomes;
  for (const auto& e : std::filesystem::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{autorizada + ".xml", cancelada + " cancelado.xml",
                                             "NF 804 - Emissao 05-03-2026.xml"}));
  EXPECT_EQ(exportacaoLer(pasta / (autorizada + ".xml")), "<cteProc>801</cteProc>");
  EXPECT_EQ(exportacaoLer(pasta / (cancelada + " cancelado.xml")), "<retEventoCTe>802</retEventoCTe>");
  // Nothing of the list stored: nothing written.
  EXPECT_FALSE(TModelCTE::Exportarxml(pasta, {100000, 100001}));
  // The authority keeps what it settled: a test row goes back to "not sent" before it is removed.
  exec("update cte set nustdocumento = '98' where cdempresa = 1 and cdcte between 801 and 805");
  exec("delete from cte where cdempresa = 1 and cdcte between 801 and 805");
}

// The DACTE PDFs of the listed CT-e and of a period: only CT-e with their
// document, and in a period only those the customer pays when one is named.
TEST_F(ExportacaoCte, DactePdfsOfTheListAndOfAPeriod) {
  // One CT-e is really sent, so it has its key, protocol and XML; 811 below is only saved and must
  // never give a PDF.
  const std::int32_t enviado = cte(810);
  s->person.answer(core::ButtonOk);  // homologation
  ASSERT_TRUE(transport::TControllerFaturamentoCTe::Enviar(enviado));
  const std::int32_t naoEnviado = cte(811);
  const std::string chave = coluna(enviado, "nuchavenfe");
  // Taken from the server's clock, as salvarCteEmissao takes the issue date, so the one-day period
  // below covers both CT-e.
  const core::Date hoje(persistence::session().serverTimestamp());
  auto pdfs = [](const std::filesystem::path& p) {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(p)) v.push_back(e.path().filename().string());
    return v;
  };
  const std::filesystem::path lista = testdfe::scratchFolder("cte-pdf-lista");
  // True although one of the two was skipped: one written PDF is enough.
  EXPECT_TRUE(TModelCTE::GerarPDF(lista, {enviado, naoEnviado}));
  EXPECT_EQ(pdfs(lista), (std::vector<std::string>{chave + "-cte.pdf"}));
  EXPECT_NE(testreport::pdfText(lista / (chave + "-cte.pdf")).find(coluna(enviado, "nuprotocolo")), std::string::npos);
  // The installation's own DACTE (report 510) prints the list as it prints one CT-e.
  {
    std::ifstream in(printforms::ModeloDACTE(), std::ios::binary);
    std::string forma((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string titulo = "value=\"DACTE\"";
    // Stops here if the shipped form no longer has this title, since the replacement below needs a
    // position that was found.
    ASSERT_NE(forma.find(titulo), std::string::npos);
    forma.replace(forma.find(titulo), titulo.size(), "value=\"DACTE PRÓPRIO\"");
    exec("update or insert into report (cdreport, nmreport, dsscript) values (510, 'DACTE', :s) matching (cdreport)",
         {{"s", forma}});
    const std::filesystem::path proprio = testdfe::scratchFolder("cte-pdf-proprio");
    const bool escreveu = TModelCTE::GerarPDF(proprio, {enviado});
    // Removed before the result is checked, so the period cases below print without the stored
    // form whatever the checks find.
    exec("delete from report where cdreport = 510");
    EXPECT_TRUE(escreveu);
    EXPECT_NE(testreport::pdfText(proprio / (chave + "-cte.pdf")).find("DACTE PRÓPRIO"), std::string::npos);
  }

  // The sender, customer 1, is the taker and pays. Without a person, or with a person but no code,
  // there is no filter; customer 1 matches; customer 2 is only the recipient, so nothing is
  // written and the call returns false.
  struct Caso {
    const char* pessoa;
    const char* codigo;
    bool escreve;
  } casos[] = {{"", "", true}, {"cliente", "1", true}, {"cliente", "2", false}, {"cliente", "", true}};
  for (const Caso& c : casos) {
    // Each case has a folder of its own, so the count below sees only the files of that case.
    const std::filesystem::path periodo =
        testdfe::scratchFolder(std::string("cte-pdf-periodo-") + c.pessoa + c.codigo);
    EXPECT_EQ(TModelCTE::exportarpdf(periodo, hoje, hoje, c.pessoa, c.codigo), c.escreve) << c.pessoa << c.codigo;
    EXPECT_EQ(pdfs(periodo).size(), c.escreve ? 1u : 0u) << c.pessoa << c.codigo;
  }
}

}  // namespace
}  // namespace orvane::transporttest
