// The company's issued CT-e merged into an EFD ICMS/IPI file made elsewhere:
// the takers the file lacks, the D block, the assessment with the CT-e ICMS,
// and the block totals and block 9 recounted; a period without CT-e gives the
// source back; a Windows-1252 or marked UTF-8 source reads the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/modulos.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "tests/sped/documentos_fiscais.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"
#include "tests/support/conferir_sped.h"

namespace {

using namespace orvane::sped;

using LinhasJ = std::vector<std::string>;

// Unlike a prefix search, this wants the complete register code, because the closing pipe is part
// of the match.
LinhasJ registrosJ(const LinhasJ& l, const std::string& reg) {
  LinhasJ r;
  for (const std::string& x : l)
    if (x.rfind("|" + reg + "|", 0) == 0) r.push_back(x);
  return r;
}

// The key has 25 fixed digits, the number padded to nine and ten closing digits, 44 in all. The
// merge recognises a document the source already has, so a source line and a cteJ() row of the
// same number must both take their key from here.
std::string chaveJ(int nu) {
  std::string n = std::to_string(nu);
  return "3524011234567800019557001" + std::string(9 - n.size(), '0') + n + "1123456780";
}

// A source file of January 2024 made elsewhere: its D block and assessment as
// given, block 9 counted right.
LinhasJ origemJ(const LinhasJ& blocoD, const LinhasJ& blocoE, const std::string& nome = "CLIENTE RIO") {
  // The first lines have fixed places that tests depend on: 0000 at index 0, the participant at 2,
  // the unit 0190 at 3 and 0990 at 4. Adding a line here means revising the tests that insert,
  // replace or erase by index.
  LinhasJ l = {"|0000|018|0|01012024|31012024|ORVANE TRANSPORTES LTDA|12345678000195||SP|110042490114|3550308|||A|0|",
               "|0001|0|",
               "|0150|52998224725|" + nome + "|1058||52998224725||3304557||RUA D|||LAPA|",
               "|0190|UN|Unidade|",
               "|0990|5|",
               "|B001|1|",
               "|B990|2|",
               "|C001|1|",
               "|C990|2|"};
  l.insert(l.end(), blocoD.begin(), blocoD.end());
  // blocoD comes with its own D001, so one more for D990 itself completes the total. Block E below
  // adds three, for E001, E100 and E990, which blocoE does not contain.
  l.push_back("|D990|" + std::to_string(blocoD.size() + 1) + "|");
  l.push_back("|E001|0|");
  l.push_back("|E100|01012024|31012024|");
  l.insert(l.end(), blocoE.begin(), blocoE.end());
  l.push_back("|E990|" + std::to_string(blocoE.size() + 3) + "|");
  for (const char* b : {"G", "H", "K"}) {
    l.push_back(std::string("|") + b + "001|1|");
    l.push_back(std::string("|") + b + "990|2|");
  }
  l.push_back("|1001|1|");
  l.push_back("|1990|2|");
  std::map<std::string, int> n;
  std::vector<std::string> ordem;
  // Counts the registers and notes each one at its first appearance, so the 9900 lines follow the
  // order of the file rather than the map's alphabetical order.
  for (const std::string& x : l)
    if (n[x.substr(1, 4)]++ == 0) ordem.push_back(x.substr(1, 4));
  l.push_back("|9001|0|");
  for (const std::string& r : ordem) l.push_back("|9900|" + r + "|" + std::to_string(n[r]) + "|");
  l.push_back("|9900|9001|1|");
  // There is a 9900 line for each register in ordem plus four more, for 9001, 9900, 9990 and 9999.
  l.push_back("|9900|9900|" + std::to_string(ordem.size() + 4) + "|");
  l.push_back("|9900|9990|1|");
  l.push_back("|9900|9999|1|");
  // Block 9 is made of those ordem.size() + 4 lines together with 9001, 9990 and 9999, which makes
  // seven more than ordem.size().
  l.push_back("|9990|" + std::to_string(ordem.size() + 7) + "|");
  // The size is taken before this line is added, so one more makes the total include it.
  l.push_back("|9999|" + std::to_string(l.size() + 1) + "|");
  return l;
}

// A source changed after it was made: its 9999 counts its lines again.
LinhasJ recontadoJ(LinhasJ l) {
  // Restates the line total alone. 0990 and the 9900 lines keep the counts from before the change,
  // so a correct result shows that the merge counted them anew.
  l.back() = "|9999|" + std::to_string(l.size()) + "|";
  return l;
}

// Block 9 and every block total equal a recount of the lines.
void conferirContagemJ(const LinhasJ& l) {
  EXPECT_EQ(orvane::testkit::sped::conferirSped(l, orvane::testkit::sped::LeiauteSped::IcmsIpi), std::vector<std::string>{});
  std::map<std::string, int> contagem, nove;
  for (const std::string& x : l) ++contagem[x.substr(1, 4)];
  for (const std::string& x : registrosJ(l, "9900")) {
    // The empty piece before the first pipe is kept here, so REG is at index 1, the register
    // counted at 2 and its count at 3.
    const auto f = orvane::core::split(x, '|');
    nove[f[2]] = std::stoi(f[3]);
  }
  EXPECT_EQ(nove, contagem);
  for (const auto& [reg, c] : contagem) {
    // Picks the closing register of each block, such as 0990 or D990. 9990 also passes this test
    // and is handled with the rest, while 9900 does not.
    if (reg.substr(1) != "990") continue;
    int n = 0;
    for (const auto& [r, k] : contagem)
      if (r[0] == reg[0]) n += k;
    if (reg[0] == '9') n = contagem["9001"] + contagem["9900"] + 2;
    EXPECT_EQ(registrosJ(l, reg).front(), "|" + reg + "|" + std::to_string(n) + "|");
  }
  EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
}

// Fixture for the merge: the January 2024 book exists after SetUp, a test adds CT-e with cteJ(),
// writes a source with gravar() and gets the merged lines from juntar().
class EfdJuncao : public ::testing::Test {
 protected:
  void SetUp() override {
    // What the book asks of the invoices, purchases and products, as the program installs it.
    orvane::app::registerFiscalBookDocuments();
    s.fixedNow = orvane::core::DateTime::fromCivil(2024, 2, 10);
    // The due day 10 and the revenue code 046-2 are what a newly made E116 must carry: 10022024
    // and 046-2.
    x("update empresa set rzsocial='ORVANE TRANSPORTES LTDA', nmempresa='Orvane', nucnpj='12.345.678/0001-95', "
      "cduf=35, cdmunicipio=3550308, nuinscest='110.042.490.114', cdind_perfil='A', cdind_ativ='0', "
      "nudiavencimentoicms='10', cdreceitaicms='046-2', bogerarspedpordata='N', dtiniciolivro='2024-01-01', "
      "bolivrofiscal='S', bolivroignorarerro='S' where cdempresa=1");
    // Customer 2 has the CPF that origemJ() already declares in its 0150, so a CT-e for this taker
    // must add no participant.
    x("insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, nucpf, cduf, cdmunicipio, dsendereco, nmbairro) "
      "values (1, 2, 'CLIENTE RIO', 'F', '529.982.247-25', 33, 3304557, 'RUA D', 'LAPA')");
    // Customer 3 is absent from the source, so a CT-e for this taker must bring in a new 0150,
    // with code 11222333000181.
    x("insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, dsendereco, "
      "nmbairro, dsnumero) values (1, 3, 'DESTINO SA', 'J', '11.222.333/0001-81', 31, 3106200, 'RUA F', 'SAVASSI', "
      "'9')");
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie, nudocfiscalicms) values (1, 3, 0, '5', "
      "'CTe', '57')");
    // The book is generated while there are still no documents. The merge is later asked for by
    // this same code, 202401.
    EXPECT_EQ(orvane::fiscal::TLivroFiscal().Gerar(), 202401);
    // The tests type January's documents in after its book: from here the
    // company does not lock the months of its books (bolivrofiscal), which
    // the files do not read.
    x("update empresa set bolivrofiscal='N' where cdempresa=1");
  }
  void x(const std::string& sql) { s.confire().execute(sql); }

  // An issued CT-e of January: number, taker (kind, customer), value, ICMS rate.
  void cteJ(int cd, int nu, int tomador, int cliente, double valor, double al, int cfop = 6353) {
    // The customer is stored as both sender and recipient, so the taker kinds used in the tests, 1
    // and 4, lead to the same participant. Rate 0 gives base 0 and ICMS 0.
    x("insert into cte (cdempresa, cdcte, nucte, cdserie, nudocfiscalicms, nustdocumento, cdcfop, cdctetptomador, "
      "cdremetente, cddestinatario, cdctefinalidadeemissao, nusticms, vlservico, vlbaseicms, vlicms, alicms, "
      "cdtpfrete, dtemissao, nuchavenfe, cdmunicipioinicio, cdmunicipiotermino) values (1, " +
      std::to_string(cd) + ", " + std::to_string(nu) + ", 3, '57', '00', " + std::to_string(cfop) + ", " + std::to_string(tomador) + ", " +
      std::to_string(cliente) + ", " + std::to_string(cliente) + ", '0', '00', " + std::to_string(valor) + ", " +
      std::to_string(al == 0 ? 0 : valor) + ", " + std::to_string(valor * al / 100) + ", " + std::to_string(al) +
      ", '0', '2024-01-20', '" + chaveJ(nu) + "', 3550308, 3106200)");
  }

  // Binary mode keeps the CRLF written here unchanged on any platform. latin1 converts the text to
  // Windows-1252 and marca puts the UTF-8 byte order mark in front; a test uses one or the other,
  // or neither.
  std::filesystem::path gravar(const LinhasJ& l, const std::string& nome, bool latin1 = false, bool marca = false) {
    const auto f = orvane::testkit::testDir() / nome;
    std::ofstream out(f, std::ios::binary | std::ios::trunc);
    if (marca) out << "\xEF\xBB\xBF";
    for (const std::string& x : l) out << (latin1 ? orvane::core::utf8ToCp1252(x) : x) << "\r\n";
    return f;
  }
  // A refusal by GerarJuncao passes through as an exception, and the lines are then lost with it.
  // A test that must look at them after a refusal therefore calls the generator itself.
  LinhasJ juntar(const std::filesystem::path& f) {
    LinhasJ l;
    TLivroFiscalDigital g(l);
    g.GerarJuncao(202401, f);
    return l;
  }

  orvane::testkit::TestSession s{"efd_juncao"};
};

// An empty D block as origemJ() expects it: the opening line with indicator 1, and no D990, which
// is added there.
const LinhasJ kSemDocumentosJ = {"|D001|1|"};

// The taker already declared by the source comes once; the new one before 0190.
TEST_F(EfdJuncao, TheIssuedCteJoinTheSourceWithTheirTakersDocumentsAndIcms) {
  // 1000 at 12 brings ICMS 120, while the second CT-e has rate 0 and brings none. The source's
  // debits of 1000,00 must then become 1120.
  cteJ(1, 30, 4, 3, 1000, 12);
  cteJ(2, 31, 1, 2, 200, 0);
  const LinhasJ l = juntar(gravar(
      origemJ(kSemDocumentosJ, {"|E110|1000,00|0|0|0|0|0|0|0|0|1000,00|0|1000,00|0|0|",
                                "|E116|000|1000|10022024|046-2||||ICMS OPERACOES PROPRIAS|012024|"}),
      "juncao_origem.txt"));
  conferirContagemJ(l);
  // Indexes 2 to 5 hold the end of block 0: the participant of the source unchanged, the new one
  // after it, the unit, and 0990 raised from 5 to 6.
  EXPECT_EQ(LinhasJ(l.begin() + 2, l.begin() + 6),
            (LinhasJ{"|0150|52998224725|CLIENTE RIO|1058||52998224725||3304557||RUA D|||LAPA|",
                     "|0150|11222333000181|DESTINO SA|1058|11222333000181|||3106200||RUA F|9||SAVASSI|",
                     "|0190|UN|Unidade|", "|0990|6|"}));
  LinhasJ d;
  for (const std::string& x : l)
    if (x.rfind("|D", 0) == 0) d.push_back(x);
  // D001 turns from 1 to 0 because the block now has data. D990 is 6: the opening line, two D100,
  // two D190 and itself.
  EXPECT_EQ(d, (LinhasJ{"|D001|0|",
                        "|D100|1|0|11222333000181|57|00|5||30|" + chaveJ(30) +
                            "|20012024|20012024|0||1000||0|1000|1000|120|0|||3550308|3106200|",
                        "|D190|000|6353|12|1000|1000|120|0||",
                        "|D100|1|0|52998224725|57|00|5||31|" + chaveJ(31) +
                            "|20012024|20012024|0||200||0|200|||200|||3550308|3106200|",
                        "|D190|000|6353|0|200|0|0|0||", "|D990|6|"}));
  EXPECT_EQ(registrosJ(l, "E110"), LinhasJ{"|E110|1120|0|0|0|0|0|0|0|0|1120|0|1120|0|0|"});
  EXPECT_EQ(registrosJ(l, "E116"), LinhasJ{"|E116|000|1120|10022024|046-2||||ICMS OPERACOES PROPRIAS|012024|"})
      << "the source's obligation updated, not doubled";
}

// A source that declares one of the CT-e already gets only the other, and
// its assessment only the ICMS of the one added.
TEST_F(EfdJuncao, ADocumentTheSourceHasIsNotAddedAgain) {
  cteJ(1, 30, 4, 3, 1000, 12);
  cteJ(2, 31, 1, 2, 500, 12);
  const std::string d100 = "|D100|1|0|11222333000181|57|00|5||30|" + chaveJ(30) +
                           "|20012024|20012024|0||1000||0|1000|1000|120|0|||3550308|3106200|";
  // The source already counts the 120 of CT-e 30 in its E110 and E116. Adding that CT-e again
  // would give 300 instead of the 180 expected below.
  const LinhasJ l = juntar(gravar(origemJ({"|D001|0|", d100, "|D190|000|6353|12|1000|1000|120|0||"},
                                          {"|E110|120|0|0|0|0|0|0|0|0|120|0|120|0|0|",
                                           "|E116|000|120|10022024|046-2||||ICMS OPERACOES PROPRIAS|012024|"}),
                                  "juncao_ja.txt"));
  conferirContagemJ(l);
  LinhasJ d100s;
  // With the empty first piece kept by the split, index 9 of a D100 is the document number.
  for (const std::string& x : l)
    if (x.rfind("|D100|", 0) == 0) d100s.push_back(orvane::core::split(x, '|')[9]);
  EXPECT_EQ(d100s, (LinhasJ{"30", "31"})) << "each CT-e once";
  EXPECT_EQ(registrosJ(l, "E110"), LinhasJ{"|E110|180|0|0|0|0|0|0|0|0|180|0|180|0|0|"}) << "120 + 60 of the one added";
}

// The assessment by the source's own debits and credits, with CT-e ICMS 120.
TEST_F(EfdJuncao, TheAssessmentBalancesFollowTheDebitsAndCredits) {
  // The 120 of this CT-e raises the debits from 1000 to 1120 in all three cases; what differs is
  // how the source's credits and deductions absorb it.
  cteJ(1, 30, 4, 3, 1000, 12);
  struct Caso {
    const char* nome;
    LinhasJ e;       // the source's E110 and E116
    LinhasJ depois;  // the merged ones
  } casos[] = {
      {"credit carried",
       {"|E110|1000,00|0|0|0|1200,00|0|0|0|0|0|0|0|200,00|0|"},
       {"|E110|1120|0|0|0|1200|0|0|0|0|0|0|0|80|0|"}},
      {"credit no longer enough",
       {"|E110|1000|0|0|0|1050|0|0|0|0|0|0|0|50|0|"},
       {"|E110|1120|0|0|0|1050|0|0|0|0|70|0|70|0|0|",
        "|E116|000|70|10022024|046-2||||ICMS OPERACOES PROPRIAS|012024|"}},
      {"deductions",
       {"|E110|1000|0|0|0|0|0|0|0|0|1000|100|900|0|5|", "|E116|000|900|10022024|046-2||||X|012024|",
        "|E116|090|5|10022024|317-8||||Y|012024|"},
       {"|E110|1120|0|0|0|0|0|0|0|0|1120|100|1020|0|5|", "|E116|000|1020|10022024|046-2||||X|012024|",
        "|E116|090|5|10022024|317-8||||Y|012024|"}},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The counter gives each case a file of its own.
    const LinhasJ l = juntar(gravar(origemJ(kSemDocumentosJ, c.e), "juncao_e" + std::to_string(++n) + ".txt"));
    LinhasJ e;
    for (const std::string& x : l)
      if (x.rfind("|E11", 0) == 0) e.push_back(x);
    EXPECT_EQ(e, c.depois);
    conferirContagemJ(l);
  }
}

// A CT-e the company received, saved as its goods receipt, that the source
// lacks joins it with its supplier and its ICMS credit: E110's credits take
// its D190 VL_ICMS and the balances follow; a source that has it is left as
// it is.
TEST_F(EfdJuncao, AReceivedCteTheSourceLacksBringsItsCreditToTheAssessment) {
  x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, "
    "dsendereco, nmbairro) values (1, 5, 'TRANSPORTADORA', 'TRANSPORTADORA SA', 'J', '22.333.444/0001-05', 35, "
    "3550308, 'RUA E', 'CENTRO')");
  x("insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada) values (1, 1, 'FRETE')");
  x("update or insert into tpfrete (cdtpfrete, nmtpfrete, bocte) values ('1', 'DESTINATARIO', 'S') matching "
    "(cdtpfrete)");
  x("update or insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 1, 'UN') matching (cdempresa, "
    "cdunidade)");
  x("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdunidade, cdtpitem, cdorigem) values (1, 10, "
    "'FRETE', 'S', 1, '07', '0')");
  orvane::sped::teste::DocumentosFiscais docs(s);
  orvane::sped::teste::definirDoc(
      docs.compra(200),
      "cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, nudocfiscalicms, nustdocumento, nuserie, "
      "dtemissao, dtsaida, vltotal, vlproduto, nuchavenfe, cdtpctebpe, cdtpfrete, cdcfop, cdmunicipioinicio, "
      "cdmunicipiotermino",
      "1, 200, 700, 5, 1, '57', '00', '1', '2024-01-08', '2024-01-10', 500, 500, '" + chaveJ(700) +
          "', '0', '1', 1353, 3550308, 3304557");
  // 500 at 12 gives 60, and borecuperaicms 'S' marks it as recoverable. This is the amount
  // expected in D190 and among the credits of E110.
  orvane::sped::teste::definirDoc(
      docs.itemCompra(200),
      "cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, qtitem, cdcfop, vltotal, vlcontabil, nusticms, "
      "cdorigem, alicms, borecuperaicms, vlbaseicms, vlicms",
      "1, 1, 200, 10, '10', 1, 1353, 500, 500, '00', '0', 12, 'S', 500, 60");
  // The receipt reaches the database at this point, so it has to come before the merge that looks
  // for it.
  docs.gravar();
  const LinhasJ e = {"|E110|1000|0|0|0|0|0|0|0|0|1000|0|1000|0|0|",
                     "|E116|000|1000|10022024|046-2||||ICMS OPERACOES PROPRIAS|012024|"};
  LinhasJ l = juntar(gravar(origemJ(kSemDocumentosJ, e), "juncao_recebido.txt"));
  conferirContagemJ(l);
  ASSERT_EQ(registrosJ(l, "D100").size(), 1u);
  EXPECT_EQ(orvane::core::split(registrosJ(l, "D100").front(), '|')[2], "0") << "an entry";
  EXPECT_EQ(registrosJ(l, "D190"), LinhasJ{"|D190|000|1353|12|500|500|60|0||"});
  // The 60 goes into the credits and the debits stay at 1000, so the balance and the amount due
  // fall to 940, and E116 with them.
  EXPECT_EQ(registrosJ(l, "E110"), LinhasJ{"|E110|1000|0|0|0|60|0|0|0|0|940|0|940|0|0|"});
  EXPECT_EQ(registrosJ(l, "E116"), LinhasJ{"|E116|000|940|10022024|046-2||||ICMS OPERACOES PROPRIAS|012024|"});
  // The merged file as a source: nothing is added again.
  const LinhasJ de = juntar(gravar(l, "juncao_recebido_de_novo.txt"));
  conferirContagemJ(de);
  EXPECT_EQ(registrosJ(de, "D100"), registrosJ(l, "D100"));
  EXPECT_EQ(registrosJ(de, "E110"), registrosJ(l, "E110"));
}

// A source whose D block has documents keeps its D001 and its lines around the new ones.
TEST_F(EfdJuncao, ASourceWithItsOwnDocumentsKeepsThemAroundTheNewOnes) {
  cteJ(1, 30, 4, 3, 1000, 12);
  const std::string d100 = "|D100|0|1|52998224725|57|00|1||7|" + chaveJ(7) +
                           "|05012024|05012024|0||50||1|50|0|0|50|||3550308|3106200|";
  // The D500 at the end shows where the new lines go: after the last D100 group of the source and
  // ahead of its next register, so the block stays in register order.
  const LinhasJ l = juntar(gravar(
      origemJ({"|D001|0|", d100, "|D190|090|1353|0|50|0|0|0||", "|D500|0|1|52998224725|22|00|1||8|05012024|"
               "05012024|30|0|30|||0|0|0||0|0||1|"},
              {"|E110|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"}),
      "juncao_d.txt"));
  conferirContagemJ(l);
  LinhasJ d;
  for (const std::string& x : l)
    if (x.rfind("|D", 0) == 0) d.push_back(x.substr(0, 6));
  EXPECT_EQ(d, (LinhasJ{"|D001|", "|D100|", "|D190|", "|D100|", "|D190|", "|D500|", "|D990|"}));
  EXPECT_EQ(registrosJ(l, "D100").front(), d100);
  // The source's assessment was all zeros, so the 120 is the whole debit and the whole balance,
  // and an E116 has to be created for it.
  EXPECT_EQ(registrosJ(l, "E110"), LinhasJ{"|E110|120|0|0|0|0|0|0|0|0|120|0|120|0|0|"});
  EXPECT_EQ(registrosJ(l, "E116").size(), 1u);
}

// Without CT-e in the period a right source comes back line for line up to
// block 9 (which counts the same), read as UTF-8 with its mark or as Windows-1252.
// A source that is not this book's EFD ICMS/IPI file is refused whole, naming
// the line, and nothing is merged.
TEST_F(EfdJuncao, ASourceOfAnotherPeriodCompanyOrLayoutIsRefused) {
  cteJ(1, 30, 4, 3, 1000, 12);
  const LinhasJ bom = origemJ(kSemDocumentosJ, {"|E110|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"});
  // Swaps one line and leaves the number of lines alone, so the total in 9999 still holds and the
  // refusal can be pinned on the replaced line.
  auto com = [&bom](std::size_t n, const std::string& linha) {
    LinhasJ l = bom;
    l[n] = linha;
    return l;
  };
  // The place of E110 is searched for rather than fixed, so it follows changes in origemJ().
  // Indexes start at 0 and the messages count from 1, hence the + 1 below.
  std::size_t e110 = 0;
  while (bom[e110].rfind("|E110|", 0) != 0) ++e110;
  const std::string linhaE110 = std::to_string(e110 + 1);
  const std::string total = std::to_string(bom.size());
  // Cut after block E, run on past the 9999, a second file appended.
  const LinhasJ cortado(bom.begin(), bom.begin() + static_cast<std::ptrdiff_t>(e110 + 2));
  LinhasJ depois = bom;
  depois.push_back("|C001|1|");
  // The whole file twice over. Its line after the first 9999 is another 0000, and the expected
  // refusal speaks of the repeated 0000, not of a line following the end.
  LinhasJ dois = bom;
  dois.insert(dois.end(), bom.begin(), bom.end());
  const struct {
    LinhasJ linhas;
    std::string mensagem;
  } casos[] = {
      {com(0, "|0000|018|0|01022024|29022024|ORVANE TRANSPORTES LTDA|12345678000195||SP|110042490114|3550308|||A|0|"),
       "O arquivo de origem é do período de 01/02/2024 a 29/02/2024 (linha 1) e o livro fiscal de 01/01/2024 a "
       "31/01/2024."},
      {com(0, "|0000|018|0|01012024|31012024|OUTRA LTDA|11222333000181||SP|110042490114|3550308|||A|0|"),
       "O arquivo de origem é do CNPJ 11222333000181 (linha 1), não do CNPJ da empresa 12345678000195."},
      {com(3, "10123456780001950001234567SP"), "A linha 4 do arquivo de origem não é um registro do Sped Fiscal."},
      {com(0, "|0001|0|"), "A linha 1 do arquivo de origem não é o registro 0000 do Sped Fiscal."},
      {{}, "O arquivo de origem está vazio."},
      {com(e110, "|E110|0|0|0|"), "Registro E110 incompleto na linha " + linhaE110 + " do arquivo de origem."},
      {com(e110, "|E110|0|0|0|0|0|0|0|0|0|0|0|1.0O0,00|0|0|"),
       "Valor \"1.0O0,00\" inválido na linha " + linhaE110 + " do arquivo de origem."},
      {cortado, "O arquivo de origem termina na linha " + std::to_string(e110 + 2) +
                    " sem o registro 9999 de encerramento; está incompleto."},
      {com(bom.size() - 1, "|9999|7|"), "O registro 9999 da linha " + total + " conta 7 linhas e o arquivo de origem tem " +
                                            total + "; está incompleto ou foi alterado."},
      {depois, "A linha " + std::to_string(bom.size() + 1) +
                   " do arquivo de origem vem depois do registro 9999 de encerramento."},
      {dois, "A linha " + std::to_string(bom.size() + 1) + " do arquivo de origem repete o registro 0000."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    LinhasJ l;
    TLivroFiscalDigital g(l);
    try {
      g.GerarJuncao(202401, gravar(c.linhas, "recusada.txt"));
      ADD_FAILURE() << "merged";
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
    }
    // The output must still be empty after a refusal, so a caller cannot mistake half a merge for
    // a result.
    EXPECT_TRUE(l.empty());
  }
  std::filesystem::remove(orvane::testkit::testDir() / "recusada.txt");
  // A source larger than any file the system reads whole is refused before it is read
  // (a sparse file: no disk is spent on it).
  const auto grande = orvane::testkit::testDir() / "grande.txt";
  { std::ofstream out(grande, std::ios::binary | std::ios::trunc); }
  // One megabyte over the limit of 256 MB. The stream above is already closed, so the new size is
  // set on a finished, empty file.
  std::filesystem::resize_file(grande, std::uintmax_t{257} * 1024 * 1024);
  LinhasJ l;
  TLivroFiscalDigital g(l);
  try {
    g.GerarJuncao(202401, grande);
    ADD_FAILURE() << "merged";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo " + grande.string() + " tem mais de 256 MB e não pode ser lido.");
  }
  EXPECT_TRUE(l.empty());
  std::filesystem::remove(grande);
}

TEST_F(EfdJuncao, APeriodWithoutCteGivesTheSourceBack) {
  // The name has accented letters on purpose: they take two bytes in UTF-8 and one in
  // Windows-1252, so a wrong guess of the encoding would change the line.
  const LinhasJ origem = origemJ(kSemDocumentosJ, {"|E110|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"}, "CLIENTE SÃO JOÃO");
  // Block 9 is set aside because it is written anew; its counts are checked separately by
  // conferirContagemJ().
  auto semBloco9 = [](LinhasJ l) {
    std::erase_if(l, [](const std::string& x) { return x.rfind("|9", 0) == 0; });
    return l;
  };
  int n = 0;
  // Three forms of one source: plain UTF-8, Windows-1252, and UTF-8 with its mark. All must come
  // back as the same UTF-8 lines.
  for (const auto& [latin1, marca] : {std::pair{false, false}, {true, false}, {false, true}}) {
    SCOPED_TRACE(++n);
    const LinhasJ l = juntar(gravar(origem, "juncao_vazio" + std::to_string(n) + ".txt", latin1, marca));
    EXPECT_EQ(semBloco9(l), semBloco9(origem));
    conferirContagemJ(l);
  }
  EXPECT_EQ(registrosJ(origem, "D001"), LinhasJ{"|D001|1|"});
  EXPECT_EQ(registrosJ(origem, "D990"), LinhasJ{"|D990|2|"});
}

// The accounts of the new D100 lines the source's chart lacks go before its
// 0600, else before 0990; one it declares is not declared again.
TEST_F(EfdJuncao, TheAccountsOfTheNewLinesJoinTheSourceChart) {
  x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, "
    "dtplcontabil0500, tpindcta, nunivel, dsconta) values (1, 1, '04', 'FRETES ESTADUAIS', '2023-02-01', 'A', 3, "
    "'3.01.01')");
  x("insert into plcontabil0500 (cdempresa, cdplcontabil0500, cdtpplcontabil0500, nmplcontabil0500, tpindcta, "
    "nunivel, dsconta) values (1, 2, '04', 'FRETES INTERESTADUAIS', 'A', 3, '3.01.02')");
  // The CFOP leads to the account: 5353 to 3.01.01, which the source already declares, and 6353 to
  // 3.01.02, which it lacks.
  x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 1, 1, 5353)");
  x("insert into itplcontabil0500 (cdempresa, cditplcontabil0500, cdplcontabil0500, cdcfop) values (1, 2, 2, 6353)");
  cteJ(1, 30, 4, 3, 1000, 12);
  cteJ(2, 31, 1, 2, 200, 0, 5353);
  const std::string ja = "|0500|01012020|04|A|3|3.01.01|FRETES|";
  for (const bool com0600 : {false, true}) {
    SCOPED_TRACE(com0600);
    LinhasJ origem = origemJ(kSemDocumentosJ, {"|E110|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"});
    // Index 4 is the place of 0990, so the account lands right before it and after 0190. The 0600
    // of the second round then goes between the two.
    origem.insert(origem.begin() + 4, ja);
    if (com0600) origem.insert(origem.begin() + 5, "|0600|01012020|1.01|FABRICA|");
    const LinhasJ l = juntar(gravar(recontadoJ(origem), com0600 ? "juncao_0600.txt" : "juncao_0500.txt"));
    conferirContagemJ(l);
    // This account was stored without a date, and its 0500 is expected with the first day of the
    // book, 01012024.
    const std::string nova = "|0500|01012024|04|A|3|3.01.02|FRETES INTERESTADUAIS|";
    LinhasJ bloco0;
    // The participants are cut down to their register, since here it matters that there are two in
    // the right place and not what they say.
    for (const std::string& x : l)
      if (x.rfind("|0", 0) == 0) bloco0.push_back(x.substr(0, 6) == "|0150|" ? x.substr(0, 6) : x);
    // The source's own 0500 keeps its date and its name FRETES, although the chart in the database
    // has other ones for 3.01.01.
    LinhasJ esperado = {l[0], "|0001|0|", "|0150|", "|0150|", "|0190|UN|Unidade|", ja, nova};
    if (com0600) esperado.push_back("|0600|01012020|1.01|FABRICA|");
    // One more than the lines listed so far, because 0990 counts itself.
    esperado.push_back("|0990|" + std::to_string(esperado.size() + 1) + "|");
    EXPECT_EQ(bloco0, esperado);
    for (const std::string& x : registrosJ(l, "D100")) {
      const auto f = orvane::core::split(x, '|');
      // Index 23 is the account of a D100 and index 9 its number, counted with the empty first
      // piece. CT-e 30 has CFOP 6353 and CT-e 31 has 5353.
      EXPECT_EQ(f.at(23), f.at(9) == "30" ? "3.01.02" : "3.01.01") << x;
    }
  }
}

// A source without 0190 takes the participants right before 0990.
TEST_F(EfdJuncao, WithoutUnitsTheTakersGoBeforeTheBlockEnd) {
  cteJ(1, 30, 4, 3, 1000, 12);
  LinhasJ origem = origemJ(kSemDocumentosJ, {"|E110|0|0|0|0|0|0|0|0|0|0|0|0|0|0|"});
  // Removes 0190, the line before which new participants would otherwise go. The file is one line
  // shorter, so recontadoJ() has to correct 9999 or the source would be refused.
  origem.erase(origem.begin() + 3);
  const LinhasJ l = juntar(gravar(recontadoJ(origem), "juncao_sem0190.txt"));
  // The first 21 characters are the register and the participant code with their pipes, enough to
  // tell the new taker from the one at index 2.
  EXPECT_EQ(l[3].substr(0, 21), "|0150|11222333000181|");
  // The total is 5 again: the lost unit line is made up for by the new participant.
  EXPECT_EQ(l[4], "|0990|5|");
}

}  // namespace
