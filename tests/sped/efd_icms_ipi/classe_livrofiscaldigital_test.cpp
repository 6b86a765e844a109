// The EFD ICMS/IPI file of a seeded book of March 2024: every line in the
// line form, block 9 and every block total recounted from the lines written,
// and the registers each block writes, checked by the lines the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "sped/efd_icms_ipi/classe/instalar.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "tests/sped/documentos_fiscais.h"
#include "tests/support/testsession.h"
#include "tests/support/conferir_sped.h"

namespace {

using namespace orvane::sped;
using namespace orvane::sped::teste;
using orvane::core::Date;

// Each test starts from the same seeded company 1 and book 202403, changes the rows its case is
// about, and calls gerar(). The expected lines are written out in full, so changing one seed value
// in SetUp can move registers in several tests.
class EfdIcmsIpi : public ::testing::Test {
 protected:
  // The order of the statements matters: the updates need company 1 to exist already, the products
  // name units 1 and 7 and product type 1, and product 30 gets its cost centre 5 after that row is
  // inserted.
  void SetUp() override {
    // The fixture types its documents in after the books it makes: the company
    // does not lock the months of its books (bolivrofiscal), which the files
    // do not read.
    x("update empresa set bolivrofiscal='N' where cdempresa=1");
    // Several switches set here decide which blocks appear: activity '0' gives the IPI lines of
    // block E, boblocok 'S' opens block K with data, and bosubstituto 'N' keeps the ST lines out.
    // With bogerarspedpordata 'N' the file covers the whole month of the book and the period
    // dialog is not needed. The accountant's own columns are null, so register 0100 is filled from
    // supplier 900.
    x("update empresa set rzsocial='ORVANE INDUSTRIA LTDA', nmempresa='Orvane', nucnpj='12.345.678/0001-95', "
      "cduf=35, cdmunicipio=3550308, nuinscest='110.042.490.114', cdind_perfil='A', cdind_ativ='0', nucrc='1SP123', "
      "cdfornecedor=900, nmcontador=null, nucpfcontador=null, nudiavencimentoicms='10', boblocok='S', "
      "bosubstituto='N', cdreceitaicms='046-2', nucep='01001-000', dsendereco='RUA A', dsnumero='1', "
      "nmbairro='CENTRO', nufone1='(11) 3333-4444', email='a@orvane.com', bogerarspedpordata='N' where cdempresa=1");
    // Supplier 900 plays two parts: it is the accountant of register 0100 and the issuer of the
    // asset's invoice, which makes it a participant in 0150 and the CNPJ in G130. It has no
    // district on purpose of the error list, where that gap is the warning of the last case in
    // RunsThatStopAndRunsThatSave.
    x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, nucpf, nucnpj, email, cdmunicipio, "
      "nucep, dsendereco) values (1, 900, 'CONTABIL X', 'CONTABIL X', '123.456.789-09', '11.222.333/0001-81', "
      "'c@x.com', 3550308, "
      "'01002-000', 'RUA B')");
    x("insert into empresaclascontribuinte (cdempresa, cdclassificacaocontribuinte) values (1, '00')");
    livro(202403, "2024-03-01", "2024-03-31");
    // Tax type 1 is the ICMS and type 2, in the next row, the IPI. Here 1000 of debits less 400 of
    // credits leaves 600 to pay, the figure E110 and E116 repeat; the IPI row has 100 against 150,
    // so 50 of credit is carried into E520.
    x("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto, vldebito, vlcredito, "
      "vlsaldodevedor, vlimposto, vldoutros) values (1, 1, 202403, 1, 1000, 400, 600, 600, 0)");
    x("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto, vldebito, vlcredito, "
      "vlsaldodevedor, vlsaldocredor) values (1, 2, 202403, 2, 100, 150, 0, 50)");
    x("insert into e111ajuste (cdempresa, cde111ajuste, cditregapuracao, cdtpe111ajuste, nutpe111ajuste, vlajuste, "
      "nme111ajuste) values (1, 1, 1, 1, 'SP020001', 12.5, 'CREDITO CIAP')");
    // Units, product types and products: a unit with a description, one without.
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade, dsunidade) values (1, 1, 'KG', 'Quilograma') "
      "matching (cdempresa, cdunidade)");
    // Unit 7 has no description, so 0190 declares it by its code with the short name as the
    // description, and the lines of product 20 then carry 7 where those of the other products
    // carry KG.
    x("update or insert into unidade (cdempresa, cdunidade, nmunidade, dsunidade) values (1, 7, 'CX', null) matching "
      "(cdempresa, cdunidade)");
    x("update or insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 1, "
      "'MERCADORIA', 'S', 'N') matching (cdempresa, cdtpproduto)");
    x("update or insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 5, '1.01', 'FABRICA') "
      "matching (cdempresa, cdcntcusto)");
    // The points in this NCM matter: the eight digits are written without them, yet the product
    // still lands in the list of messages. The other two products have plain eight-digit codes and
    // raise no such line.
    produto(10, "PARAFUSO", 1, "00", "7318.15.00");
    produto(20, "CAIXA", 7, "04", "48191000");
    produto(30, "TORNO", 1, "08", "84581100");
    // These columns feed four registers: the account goes to 0300 and 0500, the life of 120 months
    // and the function to 0305, and cost centre 5 to 0305 and 0600 under its number 1.01.
    x("update produto set cdcontaativo='1.2.01', nucontaativo=3, nmcontaativo='MAQUINAS', cdnaturezaconta='01', "
      "cdindicadortpconta='A', cdcntcusto=5, nuvidautil=120, dsfuncaobem='TORNEAR PECAS' where cdproduto=30");
    // A stock history.
    x("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values (1, "
      "10, '2024-03-20', 2.5, 3.3333, 8.33)");
    // The last movement of product 20 is from December 2023, so its balance stands at both
    // inventory dates, 31/12/2023 and 31/03/2024. Product 10 moved on 20 March and is counted at
    // the second date alone.
    x("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values (1, "
      "20, '2023-12-15', 4, 1.5, 6)");
    // One asset row.
    x("insert into lp1aciapi (cdempresa, cdlp1aciapi, cdlp1a, cdproduto, cddigitado, cdtpciapi, nuparcela, "
      "nudocumento, vlicms, vlajuste, boativado, cdtpmercadoriaativo, cdindicadoremitente, nudocfiscalicms, "
      "vlicmssubtrib, vlicmsfrete, vlicmsdifaliquota, nuitem, cdindividualbem, nuserie, dtemissao, qtitem, "
      "cdfornecedor) values (1, 1, 202403, 30, '30', 1, 3, 77, 4800, 100, 'S', 1, 1, '55', 0, 0, 0, 1, 'TORNO-1', "
      "'1', '2024-01-10', 1, 900)");
    // The coefficient has digits beyond the eighth decimal, so G110 shows that it is rounded when
    // written: 0.5000000049 comes out as 0,5. It agrees with 500 taxed out of 1000 of exits.
    x("update lp1a set prcoeficienteciapi=0.5000000049, vltributadaciapi=500, vlsaidaciapi=1000 where cdlp1a=202403");
    // Two 1400 rows.
    x("insert into tpsped1400 (cdtpsped1400, nmtpsped1400, dstpsped1400) values (1, 'Transporte', 'SPDIPAM11')");
    x("insert into sped1400 (cdempresa, cdsped1400, cdlp1a, cdtpsped1400, cdmunicipio, vlmensal) values (1, 1, "
      "202403, 1, 3550308, 1500.50)");
    x("insert into sped1400 (cdempresa, cdsped1400, cdlp1a, cdtpsped1400, cdmunicipio, vlmensal) values (1, 2, "
      "202403, 1, 3509502, 300)");
    // Block K rows.
    x("insert into k200 (cdempresa, cdk200, cdlp1a, cdproduto, cdindest, qtestoque) values (1, 1, 202403, 20, '0', "
      "12.5)");
    x("insert into k230 (cdempresa, cdk230, cdlp1a, cdordproducao, cdproduto, dtinicio, qtproducao) values (1, 1, "
      "202403, 44, 20, '2024-03-02', 12.5)");
    // An order whose quantity came out of a division (a unit conversion).
    x("insert into k230 (cdempresa, cdk230, cdlp1a, cdordproducao, cdproduto, dtinicio, qtproducao) values (1, 2, "
      "202403, 45, 20, '2024-03-04', 3.33333333333333)");
    // Seven sixes, one more decimal than K235 takes, so the written value shows rounding and not
    // cutting: 0,666667.
    x("insert into k235 (cdempresa, cdk235, cdk230, cdproduto, dtemissao, qtitem) values (1, 1, 1, 10, '2024-03-03', "
      "0.6666666)");
    // The code in p picks the book that Gerar reads. A test that makes another book with livro()
    // has to set it again, and set it back if it returns to March 2024.
    p.codigo = 202403;
  }
  // The dialog is installed through a static function and would outlive the test that set it, so
  // an empty one is put back after each test.
  void TearDown() override { TLivroFiscalDigital::instalarDialogoPeriodo({}); }
  void x(const std::string& sql) { s.confire().execute(sql); }
  // Adds a book with its dates and a few totals, but no assessment, stock or asset rows: a test
  // that needs those inserts them for the same code. The dates are pasted into the SQL between
  // quotes, so they must be ISO text, and a code can be used once per test, 202403 being taken by
  // SetUp.
  void livro(int cd, const char* i, const char* f) {
    x(std::string("insert into lp1a (cdempresa, cdlp1a, dtinicio, dtfinal, cdfinalidadesped, cdtplayoutk010, "
                  "nufuncionarios, vlfolhapagamento, vlcofins, qtenergia) values (1, ") +
      std::to_string(cd) + ", '" + i + "', '" + f + "', '0', '1', 5, 12000, 300, 1500.5)");
  }
  void produto(int cd, const char* nm, int un, const char* tipo, const char* ncm) {
    x("insert into produto (cdempresa, cdproduto, nmproduto, boativar, cdtpproduto, cdunidade, cdtpitem, nuclfiscal) "
      "values (1, " +
      std::to_string(cd) + ", '" + nm + "', 'S', 1, " + std::to_string(un) + ", '" + tipo + "', '" + ncm + "')");
  }
  // The documents a test has typed in are saved first, so that the generator finds them in the
  // database. If Gerar throws, the lines are lost with the local vector and mensagens keeps what
  // the previous run left; a test that needs either after a stop builds its own generator.
  std::vector<std::string> gerar() {
    docs.gravar();
    std::vector<std::string> linhas;
    TLivroFiscalDigital g(linhas);
    g.Gerar(p);
    mensagens = g.mensagens();
    return linhas;
  }
  // The code is matched with both its bars at the start of the line, so a value equal to a
  // register's code further along is not taken for one. The lines come back in file order, which
  // the comparisons with whole vectors depend on.
  static std::vector<std::string> registro(const std::vector<std::string>& linhas, const std::string& reg) {
    std::vector<std::string> r;
    for (const std::string& l : linhas)
      if (l.rfind("|" + reg + "|", 0) == 0) r.push_back(l);
    return r;
  }
  // Gives the first line of the register, or an empty string when the file has none. Tests use
  // that to state absence, comparing with "" or calling empty(), so a register that repeats should
  // be read through registro() instead.
  static std::string linha(const std::vector<std::string>& linhas, const std::string& reg) {
    const auto r = registro(linhas, reg);
    return r.empty() ? std::string() : r.front();
  }
  // Block 9 and every block total against a recount of the file's own lines.
  static void conferir(const std::vector<std::string>& linhas) {
    // The shared checker returns its findings as text and an empty list means none, so a failure
    // prints them. The recount below does not use it and works from the lines alone.
    EXPECT_EQ(orvane::testkit::sped::conferirSped(linhas, orvane::testkit::sped::LeiauteSped::IcmsIpi), std::vector<std::string>{});
    // A line is a bar, four capitals or digits, a bar, and then nothing or fields that end in a
    // bar. "|K001|1|" passes and "|K001|1" does not. A carriage return at the end fails too, so
    // lines read back from a saved file must be stripped of it first.
    const std::regex forma(R"(^\|[0-9A-Z]{4}\|(.*\|)?$)");
    std::map<std::string, int> contagem;
    for (const std::string& l : linhas) {
      // This assertion leaves conferir but not the test that called it, so the caller goes on with
      // its own checks. It also guards the next line: a matching line has at least six characters,
      // enough for substr(1, 4).
      ASSERT_TRUE(std::regex_match(l, forma)) << l;
      ++contagem[l.substr(1, 4)];
    }
    int linhas9900 = 0;
    std::map<std::string, int> declarados;
    for (const std::string& l : registro(linhas, "9900")) {
      // The bars at both ends give an empty first and last piece: "|9900|0190|2|" splits into "",
      // 9900, 0190, 2 and "". Hence the size of five, the register at index 2 and its count at
      // index 3. The same shift applies wherever a field is picked by index in these tests.
      const auto f = orvane::core::split(l, '|');
      ASSERT_EQ(f.size(), 5u) << l;
      EXPECT_NE(f[3], "0") << l;
      EXPECT_EQ(declarados.count(f[2]), 0u) << "declared twice: " << l;
      declarados[f[2]] = std::stoi(f[3]);
      ++linhas9900;
    }
    // Indexing the map with a register that 9900 left out inserts a 0, which differs from its
    // count of at least 1 and fails here. The size compared next catches the opposite case, a
    // register declared in 9900 that no line carries.
    for (const auto& [reg, n] : contagem) EXPECT_EQ(declarados[reg], n) << reg;
    EXPECT_EQ(declarados.size(), contagem.size());
    // A std::string is walked and not the bare literal, whose closing zero character would be
    // taken for one more block.
    for (const char b : std::string("0BCDEGHK19")) {
      int n = 0;
      for (const auto& [reg, c] : contagem)
        if (reg[0] == b) n += c;
      // The closing register is the block's letter followed by 990, and its total includes itself
      // and the opening line: a block B of just B001 and B990 declares 2. A block the file does
      // not have is skipped, as K is for a book before its layout.
      const std::string fecho = std::string(1, b) + "990";
      if (contagem.count(fecho)) {
        EXPECT_EQ(linha(linhas, fecho), "|" + fecho + "|" + std::to_string(n) + "|");
      }
    }
    // Block 9 holds the 9900 lines plus three: 9001, 9990 itself and 9999.
    EXPECT_EQ(linha(linhas, "9990"), "|9990|" + std::to_string(linhas9900 + 3) + "|");
    // The last line counts every line of the file, itself included, so it equals the size of the
    // vector.
    EXPECT_EQ(linhas.back(), "|9999|" + std::to_string(linhas.size()) + "|");
  }
  std::vector<std::string> mensagens;
  // The session is declared before docs, which is built from it: members are constructed in this
  // order and destroyed in the reverse one, so docs must not move above it.
  orvane::testkit::TestSession s{"efd_icms_ipi"};
  orvane::sped::teste::DocumentosFiscais docs{s};
  TParamLivro p;
};

TEST_F(EfdIcmsIpi, TheFileOfMarch2024CountsItsOwnLines) {
  // These two dates ask for the inventories of block H, one H005 group per date, and need not lie
  // within the book's month.
  p.dtestoque1 = Date::fromCivil(2023, 12, 31);
  p.dtestoque2 = Date::fromCivil(2024, 3, 31);
  const auto l = gerar();
  conferir(l);
  // The run's progress window, advanced as it goes and closed at its end.
  {
    const auto vistas = s.person.progresses();
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.front().title, "Sped Fiscal");
    EXPECT_GT(vistas.front().updates, 2);
    // Profile A: the series D step is named by its one-by-one register.
    const auto& t = vistas.front().texts;
    EXPECT_NE(std::find(t.begin(), t.end(), "Registro C350"), t.end());
    EXPECT_EQ(std::find(t.begin(), t.end(), "Registro C300"), t.end());
    for (const auto& v : vistas) EXPECT_TRUE(v.closed) << v.title;
  }
  EXPECT_EQ(linha(l, "0000"),
            "|0000|018|0|01032024|31032024|ORVANE INDUSTRIA LTDA|12345678000195||SP|110042490114|"
            "3550308|||A|0|");
  EXPECT_EQ(linha(l, "0002"), "|0002|00|");
  EXPECT_EQ(linha(l, "0100"),
            "|0100|CONTABIL X|12345678909|1SP123|11222333000181|01002000|RUA B||||||c@x.com|3550308|");
  // Units and items: KG declared with its description; unit 7 without one by its code.
  EXPECT_EQ(registro(l, "0190"), (std::vector<std::string>{"|0190|KG|Quilograma|", "|0190|7|CX|"}));
  // The order is that in which the generator first meets the products: 30 through the asset row,
  // 20 through the K200 and K230 rows, 10 as the component in K235. Reordering those blocks'
  // collection changes this list. The two digits near the end of each line are the first two of
  // the NCM, such as 84 for 84581100.
  const auto itens = registro(l, "0200");
  ASSERT_EQ(itens.size(), 3u);
  EXPECT_EQ(itens[0], "|0200|30|TORNO|||KG|08|84581100||84||||") << "the asset first, then block K's";
  EXPECT_EQ(itens[1], "|0200|20|CAIXA|||7|04|48191000||48||||");
  EXPECT_EQ(itens[2], "|0200|10|PARAFUSO|||KG|00|73181500||73||||") << "the NCM with points as its eight digits";
  // The carriage return inside the text is part of the message, which is compared whole.
  EXPECT_NE(std::find(mensagens.begin(), mensagens.end(),
                      "Produto 10 - PARAFUSO\restá com a quantidade de digitos diferente de 8 no NCM."),
            mensagens.end());
  // Assets, accounts and cost centres.
  EXPECT_EQ(registro(l, "0300"), (std::vector<std::string>{"|0300|TORNO-1|1|TORNO||1.2.01|48|"}));
  EXPECT_EQ(registro(l, "0305"), (std::vector<std::string>{"|0305|1.01|TORNEAR PECAS|120|"}));
  EXPECT_EQ(registro(l, "0500"), (std::vector<std::string>{"|0500|01032024|01|A|3|1.2.01|MAQUINAS|"}));
  EXPECT_EQ(registro(l, "0600"), (std::vector<std::string>{"|0600|01032024|1.01|FABRICA|"}));
  // The supplier of the asset row is a participant.
  EXPECT_EQ(registro(l, "0150").size(), 1u);
  // B, C, D opened without data.
  EXPECT_EQ(linha(l, "B001"), "|B001|1|");
  EXPECT_EQ(linha(l, "B990"), "|B990|2|");
  EXPECT_EQ(linha(l, "C001"), "|C001|1|");
  EXPECT_EQ(linha(l, "D001"), "|D001|1|");
  // Block K.
  EXPECT_EQ(linha(l, "K001"), "|K001|0|");
  EXPECT_EQ(linha(l, "K010"), "|K010|1|");
  // The date is the last day of the period. Quantities are not written alike across registers:
  // K200 keeps three decimals, so 12.5 becomes 12,500, while K230 drops the closing zeros and
  // writes 12,5.
  EXPECT_EQ(linha(l, "K200"), "|K200|31032024|20|12,500|0||");
  // The quantity has at most six decimals in the layout.
  EXPECT_EQ(registro(l, "K230"),
            (std::vector<std::string>{"|K230|02032024||44|20|12,5|", "|K230|04032024||45|20|3,333333|"}));
  EXPECT_EQ(linha(l, "K235"), "|K235|03032024|10|0,666667||");
  // Block G.
  EXPECT_EQ(linha(l, "G110"), "|G110|01032024|31032024|4800|100|500|1000|0,5|50|0|");
  // The asset's invoice is of January, but this row of kind 1 is written as SI and dated the first
  // day of the period. The 3 is the instalment's number and the 100 its value.
  EXPECT_EQ(linha(l, "G125"), "|G125|TORNO-1|01032024|SI|4800|0|0|0|3|100|");
  EXPECT_EQ(linha(l, "G130"), "|G130|1|11222333000181|55|1|77||10012024||");
  EXPECT_EQ(linha(l, "G140"), "|G140|1|30|1|KG|4800|0|0|0|");
  // Block H: each date's H005 before its H010 lines, the value the sum of the lines.
  std::vector<std::string> h;
  for (const std::string& x : l)
    if (x.rfind("|H0", 0) == 0) h.push_back(x);
  // At the first date there is just product 20: 4 x 1,5 = 6,00. At the second, product 10 adds 2,5
  // x 3,3333 = 8,33 and the total is 14,33. Quantities have three decimals, unit costs six and
  // values two.
  EXPECT_EQ(h, (std::vector<std::string>{"|H001|0|", "|H005|31122023|6,00|01|", "|H010|20|7|4,000|1,500000|6,00|0|||||",
                                         "|H005|31032024|14,33|01|", "|H010|10|KG|2,500|3,333300|8,33|0|||||",
                                         "|H010|20|7|4,000|1,500000|6,00|0|||||"}));
  // Block 1 of 03/2024 with two 1400 rows.
  EXPECT_EQ(linha(l, "1001"), "|1001|0|");
  // Thirteen flags, one for each optional part of block 1. The fifth is S because the book has
  // 1400 rows. The total in 1990 below is 5: 1001, 1010, two lines of 1400 and 1990.
  EXPECT_EQ(linha(l, "1010"), "|1010|N|N|N|N|S|N|N|N|N|N|N|N|N|");
  EXPECT_EQ(registro(l, "1400"),
            (std::vector<std::string>{"|1400|SPDIPAM11|3550308|1500,5|", "|1400|SPDIPAM11|3509502|300|"}));
  EXPECT_EQ(linha(l, "1990"), "|1990|5|");
  // Block E of an SP company with ICMS to pay.
  EXPECT_EQ(linha(l, "E110"), "|E110|1000|0|0|0|400|0|0|0|0|600|0|600|0|0|");
  EXPECT_EQ(registro(l, "E111"), (std::vector<std::string>{"|E111|SP020001|CREDITO CIAP|12,5|"}));
  EXPECT_TRUE(registro(l, "E115").empty());
  // The due date is day 10, from the company, in the month after the book's, and the closing
  // 032024 is the month the tax refers to. The revenue code 046-2 is also the company's.
  EXPECT_EQ(registro(l, "E116"),
            (std::vector<std::string>{"|E116|000|600|10042024|046-2||||ICMS OPERACOES PROPRIAS|032024|"}));
  EXPECT_TRUE(registro(l, "E200").empty()) << "neither a substitute nor a special ST debit";
  EXPECT_EQ(linha(l, "E500"), "|E500|0|01032024|31032024|");
  EXPECT_EQ(linha(l, "E520"), "|E520|0|100|150|0|0|50|0|");
}

// The versions, the blocks that depend on the year and the switches of block K.
TEST_F(EfdIcmsIpi, BlocksFollowTheBookYearAndTheCompanySwitches) {
  // Each row is one book with the version and the opening lines expected of it; an empty k001
  // means a file with no block K. The rows show when parts appear: B in the 2019 book, K010 in the
  // 2023 one, and G missing in 2010.
  const struct Caso {
    int cd;
    const char* inicio;
    const char* fim;
    const char* boblocok;
    const char* cod_ver;
    bool b001, k010, g001;
    const char* k001;
  } casos[] = {{201801, "2018-01-01", "2018-01-31", "S", "012", false, false, true, "|K001|0|"},
               {201901, "2019-01-01", "2019-01-31", "S", "013", true, false, true, "|K001|0|"},
               {202001, "2020-01-01", "2020-01-31", "N", "014", true, false, true, "|K001|1|"},
               {202212, "2022-12-01", "2022-12-31", "S", "016", true, false, true, "|K001|0|"},
               {202301, "2023-01-01", "2023-01-31", "S", "017", true, true, true, "|K001|0|"},
               {201612, "2016-12-01", "2016-12-31", "S", "010", false, false, true, ""},
               {201001, "2010-01-01", "2010-01-31", "S", "003", false, false, false, ""}};
  // All the books live in the same database, so each has its own code, and boblocok is written on
  // every round because the value from the round before would still be there. None of these books
  // has rows of its own in k200 or k230, so the 0 or 1 expected in K001 follows the switch.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inicio);
    livro(c.cd, c.inicio, c.fim);
    x(std::string("update empresa set boblocok='") + c.boblocok + "' where cdempresa=1");
    p.codigo = c.cd;
    const auto l = gerar();
    conferir(l);
    EXPECT_EQ(orvane::core::split(linha(l, "0000"), '|')[2], c.cod_ver);
    EXPECT_EQ(!linha(l, "B001").empty(), c.b001);
    if (c.b001) {
      EXPECT_EQ(linha(l, "B990"), "|B990|2|");
    }
    EXPECT_EQ(!linha(l, "K010").empty(), c.k010);
    EXPECT_EQ(!linha(l, "G001").empty(), c.g001);
    EXPECT_EQ(linha(l, "K001"), c.k001);
    if (std::string(c.boblocok) == "N") {
      EXPECT_EQ(linha(l, "K990"), "|K990|2|");
    }
    if (!*c.k001) {
      EXPECT_TRUE(linha(l, "K990").empty()) << "no block K before its layout";
    }
    // The company keeps its classification row in every round, so the lack of 0002 here is due to
    // the period of the book.
    if (std::string(c.inicio) == "2019-01-01") {
      EXPECT_TRUE(linha(l, "0002").empty());
    }
  }
}

// The layout version of register 0000 follows the published table, not a
// plain year count: 2012 had two versions and the first years one less.
TEST(EfdIcmsIpiVersao, TheLayoutVersionOfEachStart) {
  // In the later rows the version is the year less 2006: 2013 gives 007 and 2024 gives 018. Up to
  // June 2012 it is the year less 2007, so 2009 gives 002 and June 2012 gives 005; the pair of
  // June and July 2012 pins the step between the two.
  const struct { int ano, mes; const char* cod_ver; } casos[] = {
      {2009, 1, "002"}, {2011, 12, "004"}, {2012, 6, "005"}, {2012, 7, "006"},
      {2013, 1, "007"}, {2020, 5, "014"}, {2024, 3, "018"}, {2026, 12, "020"}};
  for (const auto& c : casos) {
    EXPECT_EQ(VersaoLeiauteEfd(Date::fromCivil(c.ano, c.mes, 1)), c.cod_ver) << c.ano << "-" << c.mes;
  }
}

// Block E: E115 of Minas Gerais, the special debit, ST per state, the due day.
TEST_F(EfdIcmsIpi, TheAssessmentBlockOfEachCase) {
  const std::string mg = "update empresa set cduf=(select cduf from uf where sguf='MG') where cdempresa=1";
  // Creates the book, runs the whole file and returns the codes of its E115 lines in order. Each
  // call needs a new book code, and p.codigo is left on the last one, which is why it is set back
  // to 202403 further down.
  auto e115 = [&](int cd, const char* i, const char* f) {
    livro(cd, i, f);
    p.codigo = cd;
    std::vector<std::string> codigos;
    for (const std::string& l : registro(gerar(), "E115")) codigos.push_back(orvane::core::split(l, '|')[2]);
    return codigos;
  };
  x(mg);
  // The three periods surround two changes: September 2012 has a fourth code, MG000003, that
  // February 2022 no longer has, and from the March 2022 book on the list is empty.
  EXPECT_EQ(e115(202202, "2022-02-01", "2022-02-28"), (std::vector<std::string>{"MG000001", "MG000002", "MG000004"}));
  EXPECT_EQ(e115(201209, "2012-09-01", "2012-09-30"),
            (std::vector<std::string>{"MG000001", "MG000002", "MG000003", "MG000004"}));
  EXPECT_TRUE(e115(202203, "2022-03-01", "2022-03-31").empty());

  // DEB_ESP is what the obligations beyond the ICMS to pay add: the entries'
  // rate difference (090) and the special debit (003), each only when it is a
  // debit, so that E116 adds up to VL_ICMS_RECOLHER + DEB_ESP (the checker).
  x("insert into itapuracao (cdempresa, cditapuracao, cdlp1a, cdtpimposto, cdcfop, tpsaient, vloutrosdebitos) values "
    "(1, 1, 202403, 1, 2352, 'E', 0)");
  p.codigo = 202403;
  // The first figure goes to vl_deb_esp of the assessment and the second to vloutrosdebitos of the
  // CFOP 2352 entry. A negative one counts as nothing and does not offset the other: 150 and 20
  // give 170, but 150 and -130 give 150. Each positive one adds its own E116 line after the 000 of
  // the ICMS itself.
  const struct {
    double especial, diferenca;
    const char* debesp;
    std::vector<std::string> codigos;  // COD_OR of the E116 lines
  } especiais[] = {{-150, 20, "20", {"000", "090"}},
                   {150, 20, "170", {"000", "090", "003"}},
                   {150, -130, "150", {"000", "003"}},
                   {-150, -130, "0", {"000"}}};
  std::vector<std::string> l;
  for (const auto& c : especiais) {
    SCOPED_TRACE(c.debesp);
    x("update itregapuracao set vl_deb_esp=" + std::to_string(c.especial) + " where cditregapuracao=1");
    x("update itapuracao set vloutrosdebitos=" + std::to_string(c.diferenca) + " where cditapuracao=1");
    l = gerar();
    conferir(l);
    // Index 15 is the last field of E110, the special debits.
    EXPECT_EQ(orvane::core::split(linha(l, "E110"), '|')[15], c.debesp);
    std::vector<std::string> codigos;
    for (const std::string& e : registro(l, "E116")) codigos.push_back(orvane::core::split(e, '|')[2]);
    EXPECT_EQ(codigos, c.codigos);
  }
  // The freight difference goes to E111 only in MG.
  x("update itapuracao set vloutrosdebitos=20 where cditapuracao=1");
  l = gerar();
  // The company is still in MG here, and this line comes before the seeded adjustment, so linha()
  // returns it. Once the company is back in SP, the one E111 line left is the seeded SP020001.
  EXPECT_EQ(linha(l, "E111"), "|E111|MG059998|ICMS DIFERENCIAL DE ALIQUOTAS FRETE|20|");
  x("update empresa set cduf=35 where cdempresa=1");
  l = gerar();
  EXPECT_EQ(registro(l, "E111").size(), 1u) << "no MG code for an SP company";

  // A substitute with ST sales to SP.
  x("update itregapuracao set vl_deb_esp=0 where cditregapuracao=1");
  x("update empresa set bosubstituto='S' where cdempresa=1");
  // One exit row to state 35 with 180 of retained tax. It makes one E200 for SP, fills the
  // retention and balance fields of E210 and becomes an E250 with code 002, due on the 9th and not
  // on the company's day 10.
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, tpsaient, cduf, vlbaseicmssubtrib, vlicmssubtrib) "
    "values (1, 1, 202403, 1, 'S', 35, 1000, 180)");
  l = gerar();
  conferir(l);
  EXPECT_EQ(registro(l, "E200"), (std::vector<std::string>{"|E200|SP|01032024|31032024|"}));
  EXPECT_EQ(registro(l, "E210"), (std::vector<std::string>{"|E210|1|0|0|0|0|0|180|0|0|180|0|180|0|0|"}));
  // The obligations add up to the ICMS to pay: the retention owed to the
  // company's own state.
  EXPECT_EQ(registro(l, "E250"), (std::vector<std::string>{"|E250|002|180|09042024|2097|||||032024|"}));

  // A special ST debit of 50 without ST sales.
  x("delete from itlp1a");
  x("update empresa set bosubstituto='N' where cdempresa=1");
  x("update itregapuracao set vl_deb_st=50 where cditregapuracao=1");
  l = gerar();
  conferir(l);
  EXPECT_EQ(registro(l, "E210"), (std::vector<std::string>{"|E210|1|0|0|0|0|0|0|0|0|0|0|0|0|50|"}));
  EXPECT_EQ(registro(l, "E250"), (std::vector<std::string>{"|E250|001|50|09042024|2097|||||032024|"}));
}

TEST_F(EfdIcmsIpi, TheDueDayOfTheIcmsObligation) {
  // Day 31 falls on 30 April, the last day of the month after the book's. With no day filled in,
  // the person is asked: Yes takes the first of the month, and No stops the run.
  const struct {
    const char* dia;
    orvane::core::Button resposta;
    const char* vencimento;  // empty: no file
  } casos[] = {{"10", orvane::core::ButtonNone, "10042024"},
               {"31", orvane::core::ButtonNone, "30042024"},
               {"", orvane::core::ButtonYes, "01042024"},
               {"", orvane::core::ButtonNo, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dia);
    x(std::string("update empresa set nudiavencimentoicms='") + c.dia + "' where cdempresa=1");
    s.person.clear();
    // An answer queued for one case must not be left for the next, so the queue is emptied before
    // each. ButtonNone marks a case in which no question is expected and none is queued.
    s.person.forgetAnswers();
    if (c.resposta != orvane::core::ButtonNone) s.person.answer(c.resposta);
    if (*c.vencimento) {
      const auto l = gerar();
      EXPECT_EQ(orvane::core::split(linha(l, "E116"), '|')[4], c.vencimento);
    } else {
      EXPECT_THROW(gerar(), orvane::core::Abort);
    }
  }
  // The second character is a capital O and not a zero. A reading that stopped at the first bad
  // character would take it for day 1; the whole text has to be a number, and the message must say
  // so.
  x("update empresa set nudiavencimentoicms='1O' where cdempresa=1");
  try {
    gerar();
    ADD_FAILURE() << "a due day that is not a whole number";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_NE(std::string(e.what()).find("não é um número inteiro"), std::string::npos) << e.what();
  }
}

// Participants: one line per document; a zero CNPJ keyed by the CPF; parties
// abroad, without documents, keyed by their kind and code.
TEST_F(EfdIcmsIpi, EachParticipantIsDeclaredOnce) {
  x("insert into cliente (cdempresa, cdcliente, rzsocial, nucnpj, cduf, cdmunicipio, dsendereco, nmbairro) values "
    "(1, 1, 'CLIENTE UM', '22.333.444/0001-55', 35, 3550308, 'RUA C', 'CENTRO')");
  // A CNPJ of zeros counts as not filled in, so this customer is keyed by the CPF, 98765432100.
  x("insert into cliente (cdempresa, cdcliente, rzsocial, nucnpj, nucpf, cduf, cdmunicipio, dsendereco, nmbairro) "
    "values (1, 2, 'CLIENTE DOIS', '00.000.000/0000-00', '987.654.321-00', 35, 3550308, 'RUA D', 'CENTRO')");
  x("insert into cliente (cdempresa, cdcliente, rzsocial, nucpf, cduf, cdmunicipio, dsendereco, nmbairro) values (1, "
    "15, 'CLIENTE QUINZE', '111.444.777-35', 35, 3550308, 'RUA E', 'CENTRO')");
  // A supplier abroad: no CNPJ nor CPF, its code of the supplier's.
  x("insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor, rzsocial, cduf, cdpais, cdmunicipio, dsendereco, "
    "nmbairro) values (1, 15, 'FORNECEDOR QUINZE', 'FORNECEDOR QUINZE', 99, 2496, 9999999, 'RUA F', 'CENTRO')");
  int cd = 100;
  // Adds one invoice ("saida") or receipt ("entrada") for the given party and enters it in book
  // 202403. The table's name is also used to build its key column, cdsaida or cdentrada, and the
  // counter serves as the code of both the document and its book row.
  auto documento = [&](const char* tabela, const char* parte, int cdparte) {
    const std::string t = tabela;
    ++cd;
    // Invoices and receipts are different classes; casting to their shared base gives both arms of
    // the conditional one type.
    orvane::persistence::TPersistentObject& d =
        t == "saida" ? static_cast<orvane::persistence::TPersistentObject&>(docs.nota(cd)) : docs.compra(cd);
    definirDoc(d, "cdempresa, cd" + t + ", nudocfiscalicms, dtemissao, dtsaida, " + parte,
                  "1, " + std::to_string(cd) + ", '55', '2024-03-10', '2024-03-10', " + std::to_string(cdparte));
    // The document is saved before the book row that names it.
    docs.gravar();
    x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, cd" + t + ") values (1, " + std::to_string(cd) +
      ", 202403, 1, " + std::to_string(cd) + ")");
  };
  documento("saida", "cdcliente", 1);
  // The same customer on an exit and on an entry: the list below must hold its CNPJ once.
  documento("entrada", "cdcliente", 1);
  documento("saida", "cdcliente", 2);
  documento("saida", "cdcliente", 15);
  documento("entrada", "cdfornecedor", 15);
  // A foreign customer.
  x("insert into cliente (cdempresa, cdcliente, rzsocial, cduf, cdpais, cdmunicipio, dsendereco, nmbairro) values "
    "(1, 16, 'FOREIGN CO', 99, 2496, 9999999, 'MAIN ST', 'DOWNTOWN')");
  documento("saida", "cdcliente", 16);
  const auto l = gerar();
  conferir(l);
  std::vector<std::string> codigos;
  for (const std::string& x : registro(l, "0150")) codigos.push_back(orvane::core::split(x, '|')[2]);
  // The order is by source and not by when the documents were typed in: the parties of the exits
  // come first, then those of the entries, then the supplier of the asset row. So C16, added last,
  // stands before F15.
  EXPECT_EQ(codigos,
            (std::vector<std::string>{"22333444000155", "98765432100", "11144477735", "C16", "F15", "11222333000181"}));
  for (const std::string& m : mensagens) {
    EXPECT_EQ(m.find("FOREIGN CO sem cnpj"), std::string::npos) << m;
    EXPECT_EQ(m.find("está com o país"), std::string::npos) << m;
  }
  // BAIRRO has sixty characters in the layout: a longer one stops the file.
  x("update cliente set nmbairro='DOWNTOWN OF THE OLD HARBOUR DISTRICT BY THE NORTHERN GREAT RIVER' where "
    "cdcliente=16");
  // gerar() would drop the messages when Gerar throws, so the generator is built here and asked
  // for them after the stop.
  std::vector<std::string> linhas;
  TLivroFiscalDigital g(linhas);
  EXPECT_THROW(g.Gerar(p), orvane::core::Abort);
  const auto m = g.mensagens();
  EXPECT_NE(std::find(m.begin(), m.end(), "Está com o bairro de mais de 60 caracteres o cliente FOREIGN CO."), m.end());
  // This reads l, the finished run from before the long district. The customer has no country
  // filled in and is written with 1058.
  EXPECT_EQ(linha(l, "0150"), "|0150|22333444000155|CLIENTE UM|1058|22333444000155|||3550308||RUA C|||CENTRO|");
}

// The period of a company that narrows it, the error list, and a stop that saves nothing.
TEST_F(EfdIcmsIpi, RunsThatStopAndRunsThatSave) {
  x("update empresa set bogerarspedpordata='S' where cdempresa=1");
  // The dialog receives both dates by reference and answers true to accept them. This start, 29
  // February, is one day before the book's first day, the nearest date that must be refused.
  TLivroFiscalDigital::instalarDialogoPeriodo([](Date& i, Date& f) {
    i = Date::fromCivil(2024, 2, 29);
    f = Date::fromCivil(2024, 3, 31);
    return true;
  });
  try {
    gerar();
    ADD_FAILURE() << "a start before the book";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Data inicial não pode ser menor do que a data do livro fiscal.");
  }
  TLivroFiscalDigital::instalarDialogoPeriodo([](Date& i, Date& f) {
    i = Date::fromCivil(2024, 3, 5);
    f = Date::fromCivil(2024, 3, 20);
    return true;
  });
  auto l = gerar();
  EXPECT_EQ(orvane::core::split(linha(l, "0000"), '|')[4], "05032024");
  EXPECT_EQ(orvane::core::split(linha(l, "0000"), '|')[5], "20032024");
  EXPECT_EQ(linha(l, "E100"), "|E100|05032024|20032024|");
  TLivroFiscalDigital::instalarDialogoPeriodo([](Date&, Date&) { return false; });
  EXPECT_THROW(gerar(), orvane::core::Abort) << "the dialog cancelled";
  // The cancelling dialog is still installed, so the switch has to go back to 'N' or every run
  // below would stop at it.
  x("update empresa set bogerarspedpordata='N' where cdempresa=1");

  // The error list. A line the validator refuses the file for keeps the file
  // from being written whatever the answer to viewing the list, and the file
  // there before stays as it was; the list read, its first blocking line a
  // person mends in a form is offered there. A list of warnings only (the
  // fixture's NCM with points, written as its eight digits, and the
  // accounting firm without its district) gives the file either way; read,
  // its first line a form mends is offered once the file is saved.
  const std::filesystem::path arquivo = s.file().parent_path() / "efd_teste.txt";
  instalarEfdIcmsIpi();
  // From here on this variable hides the fixture's livro() function, so no further book can be
  // made by that name in this test.
  orvane::fiscal::TLp1a livro;
  ASSERT_TRUE(livro.Lerdados(202403));
  std::optional<orvane::core::MissingSetting> oferta;
  // Runs the menu's own path with the three answers in the order they are asked: the first
  // question, the path to save to, and whether to view the list. An Abort is an expected end and
  // is swallowed; a MissingSetting is copied into oferta; anything else escapes and fails the
  // test.
  auto rodar = [&](orvane::core::Button erros) {
    s.person.clear();
    s.person.forgetAnswers();
    s.person.answer(orvane::core::ButtonYes);
    s.person.answerPath(arquivo);
    s.person.answer(erros);
    oferta.reset();
    try {
      // The slash in the company's name is there for the check of the suggested file name further
      // down, where it would read as a folder.
      orvane::fiscal::TArquivosLivro::Sped(s.person, livro, {}, "A/B Ltda", "SP");
    } catch (const orvane::core::Abort&) {
    } catch (const orvane::core::MissingSetting& e) {
      oferta = e;
    }
  };
  // Opened in binary, so the CR LF line ends are compared as they were written.
  auto conteudo = [&arquivo] {
    std::ifstream in(arquivo, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
  };
  struct Caso {
    const char* nome;
    const char* falta;  // what makes the case; nothing: the fixture as it is
    const char* volta;
    const char* linha;
    bool bloqueia;
    const char* cadastro;  // the form offered, the list read; nothing: none
    const char* campo;
  };
  // Each volta restores the fixture's value after both runs, so the cases do not add up. A
  // blocking case with no form means that the list is shown and nothing is offered. "warnings
  // only" must stay last, because the checks after the loop read the file it leaves.
  const Caso casos[] = {
      {"an NCM of six digits", "update produto set nuclfiscal='7318.15' where cdproduto=10",
       "update produto set nuclfiscal='7318.15.00' where cdproduto=10",
       "Produto 10 - PARAFUSO\restá com a quantidade de digitos diferente de 8 no NCM.", true, "produto", "nuclfiscal"},
      {"a product without its unit (0200 UNID_INV is required)", "update produto set cdunidade=null where cdproduto=10",
       "update produto set cdunidade=1 where cdproduto=10",
       "Produto 10 - PARAFUSO unidade é um campo obrigatório no cadastro de produto.", true, "produto", "cdunidade"},
      {"a unit whose short name is longer than UNID's six characters",
       "update unidade set nmunidade='QUILOGR' where cdunidade=1", "update unidade set nmunidade='KG' where cdunidade=1",
       "Unidade 1 - QUILOGR tem a sigla com mais de 6 caracteres, acima do que o registro 0190 comporta.", true,
       "unidade", "nmunidade"},
      {"the accounting firm's address longer than END's sixty characters",
       "update fornecedor set dsendereco='RUA DOUTOR JOAQUIM DE ALMEIDA PRADO FILHO, CONJUNTO RESIDENCIAL' where "
       "cdfornecedor=900",
       "update fornecedor set dsendereco='RUA B' where cdfornecedor=900",
       "Está com o endereço de mais de 60 caracteres o contador CONTABIL X.", true, "fornecedor", "dsendereco"},
      {"the company's district longer than BAIRRO's sixty characters",
       "update empresa set nmbairro='JARDIM DAS ACACIAS E DAS PALMEIRAS IMPERIAIS DO VALE DO PARAIBA' where "
       "cdempresa=1",
       "update empresa set nmbairro='CENTRO' where cdempresa=1",
       "Está com o bairro de mais de 60 caracteres a empresa Orvane.", true, "empresa", "nmbairro"},
      {"a cost centre whose name is longer than CCUS's sixty characters",
       "update cntcusto set nmcntcusto='FABRICA DE PECAS USINADAS E MONTAGEM DE CONJUNTOS MECANICOS PESADOS' where "
       "cdcntcusto=5",
       "update cntcusto set nmcntcusto='FABRICA' where cdcntcusto=5",
       "Centro de custo 1.01 - FABRICA DE PECAS USINADAS E MONTAGEM DE CONJUNTOS MECANICOS PESADOS tem o nome com "
       "mais de 60 caracteres, acima do que o registro 0600 comporta.",
       true, "cntcusto", "nmcntcusto"},
      {"an asset account whose name is longer than NOME_CTA's sixty characters",
       "update produto set nmcontaativo='MAQUINAS E EQUIPAMENTOS INDUSTRIAIS DE USINAGEM E TORNEARIA PESADA' where "
       "cdproduto=30",
       "update produto set nmcontaativo='MAQUINAS' where cdproduto=30",
       "Conta 1.2.01 - MAQUINAS E EQUIPAMENTOS INDUSTRIAIS DE USINAGEM E TORNEARIA PESADA tem o nome com mais de 60 "
       "caracteres, acima do que o registro 0500 comporta.",
       true, nullptr, nullptr},
      {"a CT-e whose taker kind names no one",
       "insert into cte (cdempresa, cdcte, nucte, cdctetptomador, dtemissao, nustdocumento, cdremetente) values (1, 1, "
       "321, 0, '2024-03-12', '00', 1)",
       "execute block as begin update cte set nustdocumento='98' where cdcte=1; delete from cte where cdcte=1; end",
       "Tomador de servição não definido para o Ct-e 321.", true, nullptr, nullptr},
      {"warnings only", nullptr, nullptr, "Está com o bairro vazio o fornecedor CONTABIL X.", false, "fornecedor",
       "nmbairro"},
  };
  // The CT-e case names this customer in cdremetente, so the row has to exist before the loop.
  x("insert into cliente (cdempresa, cdcliente, rzsocial, tppessoa, nucnpj, cduf, cdmunicipio, dsendereco, nmbairro) "
    "values (1, 1, 'CLIENTE UM', 'J', '22.333.444/0001-05', 35, 3550308, 'RUA C', 'CENTRO')");
  for (const Caso& c : casos)
    for (const orvane::core::Button ver : {orvane::core::ButtonYes, orvane::core::ButtonNo}) {
      SCOPED_TRACE(std::string(c.nome) + (ver == orvane::core::ButtonYes ? ", the list viewed" : ", not viewed"));
      if (c.falta) x(c.falta);
      {
        // The old content is put back before each run, so finding it afterwards shows that this
        // run did not write, and finding anything else that it did.
        std::ofstream antigo(arquivo, std::ios::binary | std::ios::trunc);
        antigo << "ANTIGO\r\n";
      }
      rodar(ver);
      const std::vector<std::string>& vistos = s.person.shownTexts();
      if (c.bloqueia) {
        EXPECT_EQ(conteudo(), "ANTIGO\r\n") << "the file there before stays as it was";
        if (ver == orvane::core::ButtonYes) {
          ASSERT_EQ(vistos.size(), 1u);
          EXPECT_EQ(vistos[0].rfind("Erros (o arquivo não é gerado enquanto houver um deles):", 0), 0u) << vistos[0];
          EXPECT_NE(vistos[0].find(c.linha), std::string::npos) << vistos[0];
          // An offer is expected exactly when the case names a form. Its text is the same line as
          // in the list, and it points to the field to be filled in.
          EXPECT_EQ(bool(oferta), c.cadastro != nullptr);
          if (oferta && c.cadastro) {
            EXPECT_EQ(std::string(oferta->what()), c.linha);
            EXPECT_EQ(oferta->cadastro(), c.cadastro);
            EXPECT_EQ(oferta->campoCadastro(), c.campo);
          }
        } else {
          EXPECT_TRUE(vistos.empty());
          EXPECT_FALSE(oferta);
          // When the list is declined, the closing notice must still quote the blocking line, so
          // the person learns why no file was made.
          const std::string& aviso = s.person.messages().back().text;
          EXPECT_EQ(aviso.rfind("O arquivo não foi gerado: ", 0), 0u) << aviso;
          EXPECT_NE(aviso.find(c.linha), std::string::npos) << aviso;
        }
      } else {
        EXPECT_EQ(conteudo().rfind("|0000|018|", 0), 0u) << "the file written, without a byte-order mark";
        EXPECT_EQ(s.person.messages().back().text, "Arquivo salvo\r" + arquivo.string());
        if (ver == orvane::core::ButtonYes) {
          ASSERT_EQ(vistos.size(), 1u);
          EXPECT_EQ(vistos[0].rfind("Avisos (o arquivo é gerado com eles):", 0), 0u) << vistos[0];
          EXPECT_NE(vistos[0].find(c.linha), std::string::npos) << vistos[0];
          ASSERT_TRUE(oferta);
          EXPECT_EQ(std::string(oferta->what()), c.linha);
          EXPECT_EQ(oferta->cadastro(), c.cadastro);
          EXPECT_EQ(oferta->campoCadastro(), c.campo);
        } else {
          EXPECT_TRUE(vistos.empty());
          EXPECT_FALSE(oferta);
        }
      }
      // No temporary file may remain, whether the run saved or stopped. The path is copied first
      // because += appends to the object it is called on.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(arquivo) += ".tmp"));
      EXPECT_EQ(s.person.suggestedNames().back().find('/'), std::string::npos) << s.person.suggestedNames().back();
      if (c.volta) x(c.volta);
    }
  // The file of the warnings' run.
  const std::string texto = conteudo();
  EXPECT_NE(texto.find("|E116|000|600|"), std::string::npos);
  // Every line ends in CR LF, so splitting at LF leaves an empty last piece and a CR on each of
  // the others. Both are removed before conferir, whose line form does not accept the CR.
  std::vector<std::string> gravadas = orvane::core::split(texto, '\n');
  ASSERT_FALSE(gravadas.empty());
  EXPECT_TRUE(gravadas.back().empty()) << "every line ends with CR LF";
  gravadas.pop_back();
  for (std::string& g : gravadas) {
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g.back(), '\r');
    g.pop_back();
  }
  conferir(gravadas);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(arquivo) += ".tmp"));

  // A stop raised while writing (an asset product repeated) leaves the file saved before as it was.
  x("insert into lp1aciapi (cdempresa, cdlp1aciapi, cdlp1a, cdproduto, cddigitado, cdtpciapi, nuparcela, "
    "nudocumento, vlicms, vlajuste, boativado, cdtpmercadoriaativo, cdindicadoremitente, nudocfiscalicms, "
    "vlicmssubtrib, vlicmsfrete, vlicmsdifaliquota, nuitem, cdindividualbem, nuserie) values (1, 2, 202403, 30, "
    "'30', 1, 3, 78, 4800, 100, 'S', 1, 1, '55', 0, 0, 0, 1, 'TORNO-2', '1')");
  ASSERT_TRUE(livro.Lerdados(202403));
  s.person.clear();
  s.person.forgetAnswers();
  s.person.answer(orvane::core::ButtonYes);
  s.person.answerPath(arquivo);
  EXPECT_THROW(orvane::fiscal::TArquivosLivro::Sped(s.person, livro, {}, "Orvane", "SP"), std::exception);
  std::ifstream de_novo(arquivo, std::ios::binary);
  std::stringstream b2;
  b2 << de_novo.rdbuf();
  EXPECT_EQ(b2.str(), texto);
  std::filesystem::remove(arquivo);
  // The installed writer is reached through a shared object, so it is emptied here and not left
  // for whatever runs next.
  orvane::fiscal::escritoresLivro().efd = {};
}

// An observation named by entries and invoices is declared once; an asset
// whose product has no cost centre keeps its 0300 and is listed as a problem.
TEST_F(EfdIcmsIpi, ObservationsOnceAndAssetsWithoutCostCentre) {
  x("insert into sped0460 (cdempresa, cdsped0460, nmsped0460) values (1, 3, 'Credito presumido')");
  // Adjustment 4 points to observation 3, and an item of the receipt and one of the invoice both
  // point to the adjustment. The observation is thus reached twice, and 0460 must list it once.
  x("insert into spedc197ajuste (cdempresa, cdspedc197ajuste, cdtpspedc197ajuste, nuspedc197ajuste, "
    "nmspedc197ajuste, boicmssubtrib, cdsped0460) values (1, 4, 1, 'SP10090718', 'Credito', 'N', 3)");
  definirDoc(docs.compra(1), "cdempresa, cdentrada, nudocfiscalicms, dtsaida", "1, 1, '55', '2024-03-05'");
  definirDoc(docs.itemCompra(1), "cdempresa, cditentrada, cdentrada, cdproduto, cdspedc197ajuste", "1, 1, 1, 10, 4");
  definirDoc(docs.nota(1), "cdempresa, cdsaida, nudocfiscalicms, dtemissao", "1, 1, '55', '2024-03-06'");
  definirDoc(docs.itemNota(1), "cdempresa, cditsaida, cdsaida, cdproduto, cdspedc197ajuste", "1, 1, 1, 10, 4");
  // Without a cost centre there is nothing for 0600 to declare, yet the asset itself stays in 0300
  // and the gap is reported as a message.
  x("update produto set cdcntcusto=null where cdproduto=30");
  const auto l = gerar();
  conferir(l);
  EXPECT_EQ(registro(l, "0460"), (std::vector<std::string>{"|0460|3|Credito presumido|"}));
  EXPECT_EQ(registro(l, "0300").size(), 1u);
  EXPECT_TRUE(registro(l, "0600").empty());
  EXPECT_NE(std::find(mensagens.begin(), mensagens.end(), "Ciapi - Ativo imobilizado 30 - TORNO sem centro de custo."),
            mensagens.end());
}

// One asset in two rows of the book (its balance and a movement of another kind)
// is declared once in 0300/0305; each row keeps its G125.
TEST_F(EfdIcmsIpi, AnAssetOfTwoRowsIsDeclaredOnce) {
  // Same product and same individual asset as the seeded row, but of kind 2 and with its own
  // values. Block G works by row and writes two G125 lines, while block 0 works by asset and
  // declares it once.
  x("insert into lp1aciapi (cdempresa, cdlp1aciapi, cdlp1a, cdproduto, cddigitado, cdtpciapi, nuparcela, "
    "nudocumento, vlicms, vlajuste, boativado, cdtpmercadoriaativo, cdindicadoremitente, nudocfiscalicms, "
    "vlicmssubtrib, vlicmsfrete, vlicmsdifaliquota, nuitem, cdindividualbem, nuserie, dtemissao, qtitem, "
    "cdfornecedor) values (1, 2, 202403, 30, '30', 2, 1, 77, 480, 10, 'S', 1, 1, '55', 0, 0, 0, 1, 'TORNO-1', "
    "'1', '2024-03-10', 1, 900)");
  const auto l = gerar();
  conferir(l);
  EXPECT_EQ(registro(l, "0300"), (std::vector<std::string>{"|0300|TORNO-1|1|TORNO||1.2.01|48|"}));
  EXPECT_EQ(registro(l, "0305").size(), 1u);
  EXPECT_EQ(registro(l, "G125").size(), 2u);
}

// An asset product without its own account takes its group's in 0300 and 0500; what
// neither holds (a level of 0 counts as none) is named for the product.
TEST_F(EfdIcmsIpi, AnAssetWithoutItsAccountTakesItsGroupsAndTheGapsAreNamed) {
  x("insert into grupo (cdempresa, cdgrupo, nmgrupo, cdcontaativo, nmcontaativo, cdnaturezaconta, cdindicadortpconta) "
    "values (1, 2, 'MAQUINAS', '1.2.09', 'EQUIPAMENTOS', '01', 'A')");
  // Account, name, nature and indicator are then read from the group. The level and the useful
  // life are set to 0 and the group has no level to lend, so those two gaps, and no others, must
  // appear in the messages.
  x("update produto set cdgrupo=2, cdcontaativo=null, nucontaativo=0, nmcontaativo=null, cdnaturezaconta=null, "
    "cdindicadortpconta=null, nuvidautil=0 where cdproduto=30");
  const auto l = gerar();
  conferir(l);
  EXPECT_EQ(registro(l, "0300"), (std::vector<std::string>{"|0300|TORNO-1|1|TORNO||1.2.09|48|"}));
  EXPECT_EQ(registro(l, "0500"), (std::vector<std::string>{"|0500|01032024|01|A||1.2.09|EQUIPAMENTOS|"}));
  std::vector<std::string> faltas;
  for (const std::string& m : mensagens)
    if (m.rfind("Obrigatório o preencimento do campo ", 0) == 0) faltas.push_back(m);
  EXPECT_EQ(faltas, (std::vector<std::string>{"Obrigatório o preencimento do campo Nível da Conta Ativo no produto\r30 - TORNO.",
                                              "Obrigatório o preencimento do campo Vida Util no produto\r30 - TORNO."}));
}

// The IPI assessment: totals per CFOP and situation of the book's invoices and
// receipts (an item without its situation among the other entries or exits,
// as E510 cannot go without one); a company that is not industrial has none.
TEST_F(EfdIcmsIpi, TheIpiTotalsPerCfopAndSituation) {
  definirDoc(docs.nota(1), "cdempresa, cdsaida, nudocfiscalicms, dtemissao", "1, 1, '55', '2024-03-06'");
  // A 1202 item on the company's own invoice is an entry by its CFOP, so without a situation it
  // goes to 49; the 5102 item next to it is an exit and goes to 99. The 5933 item is left out of
  // E510 altogether.
  definirDoc(docs.itemNota(1), "cdempresa, cditsaida, cdsaida, cdcfop, vltotal", "1, 1, 1, 1202, 100");
  definirDoc(docs.itemNota(1), "cdempresa, cditsaida, cdsaida, cdcfop, vltotal, vlbaseipi, vlipi",
                "1, 2, 1, 5102, 200, 200, 20");
  definirDoc(docs.itemNota(1), "cdempresa, cditsaida, cdsaida, cdcfop, vltotal", "1, 3, 1, 5933, 50");
  definirDoc(docs.compra(1), "cdempresa, cdentrada, nudocfiscalicms, dtsaida", "1, 1, '55', '2024-03-05'");
  const char* colunasItemCompra =
      "cdempresa, cditentrada, cdentrada, cdcfop, nustipi, borecuperaipi, vltotal, vlbaseipi, vlipi";
  // Both receipt items carry '50', and borecuperaipi decides the rest. With 'N' the tax stays in
  // the value, 300 + 30 = 330, with base and tax 0 under 49. With 'S' the value is 110 and the
  // base of 100 and tax of 10 are kept under 00. That is why one CFOP has two E510 lines.
  definirDoc(docs.itemCompra(1), colunasItemCompra, "1, 1, 1, 1102, '50', 'N', 300, 300, 30");
  definirDoc(docs.itemCompra(1), colunasItemCompra, "1, 2, 1, 1102, '50', 'S', 100, 100, 10");
  docs.gravar();
  // The book rows here are of tax type 2, the IPI; the other tests enter their documents under
  // type 1.
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, cdsaida) values (1, 1, 202403, 2, 1)");
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, cdentrada) values (1, 2, 202403, 2, 1)");
  auto l = gerar();
  conferir(l);
  EXPECT_EQ(registro(l, "E510"), (std::vector<std::string>{"|E510|1202|49|100|0|0|", "|E510|5102|99|220|200|20|",
                                                           "|E510|1102|49|330|0|0|", "|E510|1102|00|110|100|10|"}));
  x("update empresa set cdind_ativ='1' where cdempresa=1");
  l = gerar();
  conferir(l);
  for (const char* reg : {"E500", "E510", "E520"}) EXPECT_TRUE(registro(l, reg).empty()) << reg;
  EXPECT_TRUE(registro(l, "0002").empty()) << "no classification for activity 1";
}

// Block 1 and block G by the book's period.
TEST_F(EfdIcmsIpi, BlockOneFollowsTheLayoutOfTheYear) {
  // The number of flags in 1010 grows with the layout: nine in 2016, twelve in 2019 and thirteen
  // in 2020. The May 2012 book has no 1010 at all, and its block 1 opens without data.
  const struct {
    int cd;
    const char* inicio;
    const char* fim;
    const char* r1001;
    const char* r1010;
    const char* r1601;  // empty: a layout without the register
  } casos[] = {{201601, "2016-01-01", "2016-01-31", "|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|", ""},
               {201901, "2019-01-01", "2019-01-31", "|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|", ""},
               {202001, "2020-01-01", "2020-01-31", "|1001|0|", "|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|",
                "|1601|11222333000181||10|0|0|"},
               {201205, "2012-05-01", "2012-05-31", "|1001|1|", "", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicio);
    livro(c.cd, c.inicio, c.fim);
    // Every book gets an r1601 row, so the lack of the register in the other three comes from the
    // period and not from missing data. In 2020 the same row also turns the seventh flag of 1010
    // to S.
    x("insert into r1601 (cdempresa, cdr1601, cdlp1a, cdfornecedorinstituicao, vlicms) values (1, " +
      std::to_string(c.cd) + ", " + std::to_string(c.cd) + ", 900, 10)");
    p.codigo = c.cd;
    const auto l = gerar();
    conferir(l);
    EXPECT_EQ(linha(l, "1001"), c.r1001);
    EXPECT_EQ(linha(l, "1010"), c.r1010);
    EXPECT_EQ(linha(l, "1601"), c.r1601) << "no intermediary";
    // The asset row belongs to book 202403, so block G of these books opens and closes with no
    // data.
    EXPECT_EQ(linha(l, "G001"), "|G001|1|");
    EXPECT_EQ(linha(l, "G990"), "|G990|2|");
  }
  // A book before July 2012 with a cancelled invoice of its own.
  definirDoc(docs.nota(9), "cdempresa, cdsaida, nudocfiscalicms, nustdocumento, dtemissao",
                "1, 9, '55', '05', '2012-05-10'");
  docs.gravar();
  // The same May 2012 book opened block 1 with indicator 1 in the loop above; this one invoice
  // turns it to 0.
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, cdsaida) values (1, 9, 201205, 1, 9)");
  p.codigo = 201205;
  EXPECT_EQ(linha(gerar(), "1001"), "|1001|0|");
}

// Without the accountant of register 0100 or the opening's profile and
// activity no file is made: the run is refused before its first question,
// naming everything missing and leading to where it is filled.
TEST_F(EfdIcmsIpi, WithoutTheAccountantOrTheProfileNothingIsAskedOrWritten) {
  struct Caso {
    const char* falta;
    const char* desfaz;
    std::vector<std::string> nomeia;
    const char* cadastro;  // the form the refusal leads to, at `campo`
    const char* campo;
  };
  // The refusal lists every gap, but the form and field offered are those of the first one named:
  // three gaps in the first case lead to nucrc. The last two cases both lack the e-mail, and lead
  // to the supplier's form when the company has a supplier for accountant and to the company's
  // form when it has none.
  const Caso casos[] = {
      {"update empresa set nucrc=null, cdind_perfil=null, cdind_ativ=null where cdempresa=1",
       "update empresa set nucrc='1SP123', cdind_perfil='A', cdind_ativ='0' where cdempresa=1",
       {"CRC do contador", "perfil do arquivo (IND_PERFIL: A, B ou C)", "atividade (IND_ATIV: 0 industrial"},
       "empresa", "nucrc"},
      {"update empresa set cdind_perfil='D' where cdempresa=1", "update empresa set cdind_perfil='A' where cdempresa=1",
       {"perfil do arquivo (IND_PERFIL: A, B ou C)"}, "empresa", "cdind_perfil"},
      {"update fornecedor set nucpf=null, rzsocial=null where cdfornecedor=900",
       "update fornecedor set nucpf='123.456.789-09', rzsocial='CONTABIL X' where cdfornecedor=900",
       {"nome do contador", "CPF do contador"}, "empresa", "nmcontador"},
      {"update fornecedor set email=null where cdfornecedor=900",
       "update fornecedor set email='c@x.com' where cdfornecedor=900", {"e-mail do contador"}, "fornecedor", "email"},
      {"update empresa set cdfornecedor=null, nmcontador='FULANO', nucpfcontador='123.456.789-09' where cdempresa=1",
       "update empresa set cdfornecedor=900, nmcontador=null, nucpfcontador=null where cdempresa=1",
       {"e-mail do contador: em \"Contabilidade\""}, "empresa", "cdfornecedor"},
  };
  const std::filesystem::path arquivo = s.file().parent_path() / "efd_recusado.txt";
  instalarEfdIcmsIpi();
  orvane::fiscal::TLp1a livro;
  ASSERT_TRUE(livro.Lerdados(202403));
  for (const Caso& c : casos) {
    x(c.falta);
    s.person.clear();
    s.person.forgetAnswers();
    // These answers are queued so that a run that wrongly went ahead would reach the file and fail
    // the checks below, and not stop for want of an answer.
    s.person.answer(orvane::core::ButtonYes);
    s.person.answerPath(arquivo);
    try {
      orvane::fiscal::TArquivosLivro::Sped(s.person, livro, {}, "Orvane", "SP");
      ADD_FAILURE() << c.falta << ": not refused";
    } catch (const orvane::core::MissingSetting& e) {
      const std::string texto = e.what();
      EXPECT_EQ(texto.rfind("O arquivo Sped Fiscal não foi gerado. Falta preencher:", 0), 0u) << texto;
      for (const std::string& n : c.nomeia) EXPECT_NE(texto.find(n), std::string::npos) << n << " in " << texto;
      // Each missing item stands after a carriage return, so counting them shows that nothing
      // beyond the expected items was named.
      EXPECT_EQ(std::count(texto.begin(), texto.end(), '\r'), static_cast<long>(c.nomeia.size())) << texto;
      EXPECT_EQ(e.cadastro(), c.cadastro) << c.falta;
      EXPECT_EQ(e.campoCadastro(), c.campo) << c.falta;
    }
    EXPECT_TRUE(s.person.messages().empty()) << c.falta << ": nothing asked before the refusal";
    EXPECT_FALSE(std::filesystem::exists(arquivo));
    // The writer itself refuses it too, whoever calls it.
    EXPECT_THROW(gerar(), orvane::core::MissingSetting) << c.falta;
    x(c.desfaz);
  }
  // The Yes and the path queued for the last case were not used up, so they are dropped before the
  // one answer this run needs.
  s.person.forgetAnswers();
  s.person.answer(orvane::core::ButtonNo);  // the error list (the NCM with points) not shown
  EXPECT_EQ(linha(gerar(), "0100"),
            "|0100|CONTABIL X|12345678909|1SP123|11222333000181|01002000|RUA B||||||c@x.com|3550308|");
}

// Edges of block 0 and of blocks E and H, each by the lines written.
TEST_F(EfdIcmsIpi, EdgesOfTheOpeningTheAssessmentAndTheInventory) {
  // A complementary note used by an entry and an invoice, and an invoice that refers to another.
  x("insert into efd0450 (cdempresa, cdefd0450, nmefd0450) values (1, 5, 'NOTA FISCAL DE AJUSTE')");
  definirDoc(docs.nota(1), "cdempresa, cdsaida, nudocfiscalicms, dtemissao", "1, 1, '55', '2024-03-06'");
  definirDoc(docs.nota(2), "cdempresa, cdsaida, nudocfiscalicms, dtemissao", "1, 2, '55', '2024-02-06'");
  definirDoc(docs.compra(1), "cdempresa, cdentrada, nudocfiscalicms, dtsaida", "1, 1, '55', '2024-03-05'");
  docs.gravar();
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, cdsaida) values (1, 1, 202403, 1, 1)");
  x("insert into itlp1a (cdempresa, cditlp1a, cdlp1a, cdtpimposto, cdentrada) values (1, 2, 202403, 1, 1)");
  x("insert into saidaefd0450 (cdempresa, cdsaidaefd0450, cdsaida, cdefd0450) values (1, 1, 1, 5)");
  x("insert into entradaefd0450 (cdempresa, cdentradaefd0450, cdentrada, cdefd0450) values (1, 1, 1, 5)");
  x("insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, cdsaidaorigem) values (1, 1, 1, 2)");
  // Both balances due are made negative while the debits and credits stay as seeded, to show that
  // the field is floored at 0 and the others do not change.
  x("update itregapuracao set vlsaldodevedor=-25 where cditregapuracao=1");
  x("update itregapuracao set vlsaldodevedor=-50 where cditregapuracao=2");
  // The inventory date is of 2012 but the book is of 2024, and the reason field is still written:
  // the layout follows the book and not the date counted. No product has history that early, so
  // the total is 0,00.
  p.dtestoque1 = Date::fromCivil(2012, 12, 31);
  auto l = gerar();
  conferir(l);
  EXPECT_EQ(registro(l, "0450"),
            (std::vector<std::string>{"|0450|5|NOTA FISCAL DE AJUSTE|", "|0450|1000|DOCUMENTO FISCAL REFERENCIADO|"}));
  EXPECT_EQ(orvane::core::split(linha(l, "E110"), '|')[11], "0") << "a negative balance due is written 0";
  EXPECT_EQ(linha(l, "E520"), "|E520|0|100|150|0|0|50|0|") << "so is the IPI's";
  EXPECT_EQ(linha(l, "H005"), "|H005|31122012|0,00|01|") << "MOT_INV is in the layout of 2024";
  // An obligation due before 2011 has no reference month.
  livro(201011, "2010-11-01", "2010-11-30");
  // A book made by livro() has no assessment, so this row supplies the 75 to pay. November 2010
  // falls due on 10 December 2010, still before 2011, and the E116 line ends after the
  // description, without the month field.
  x("insert into itregapuracao (cdempresa, cditregapuracao, cdlp1a, cdtpimposto, vlimposto) values (1, 9, 201011, 1, "
    "75)");
  p.codigo = 201011;
  p.dtestoque1 = Date::fromCivil(2010, 10, 31);
  l = gerar();
  conferir(l);
  EXPECT_EQ(linha(l, "E116"), "|E116|000|75|10122010|046-2||||ICMS OPERACOES PROPRIAS|");
  EXPECT_EQ(linha(l, "H005"), "|H005|31102010|0,00|") << "no MOT_INV in the layout of 2010";
}

}  // namespace
