// The série D file: the lines of each "02" invoice of the period at their
// widths, the fields where the accounting software reads them, numbers that
// do not fit refused rather than cut, signs and quantities, the proposed
// name, and nothing written when the save dialog is closed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "import/accounting/exportacao/saida_alterdata_saca.h"
#include "tests/support/testkit.h"
#include "tests/support/testsession.h"

namespace {

using orvane::core::Currency;
using orvane::core::Date;
using orvane::import::TExportar;

// The text of the refusal `f` raises; "" when it raises nothing.
template <class F>
std::string recusa(F&& f) {
  try {
    f();
  } catch (const orvane::core::ValidationError& e) {
    return e.what();
  }
  return {};
}

class SerieD : public ::testing::Test {
 protected:
  void SetUp() override {
    x("update empresa set cdalterdata='42', nmempresa='LOJA' where cdempresa=1");
    x("insert into serie (cdempresa, cdserie, nusequencia, nuserie, nmserie) values (1, 1, 0, 'D1', 'SERIE D')");
    x("UPDATE OR INSERT INTO uf (cduf, nmuf, sguf, alicms, alipi) VALUES (35, 'SAO PAULO', 'SP', 18, 0) MATCHING (cduf)");
    x("UPDATE OR INSERT INTO municipio (cdmunicipio, cduf, nmmunicipio) VALUES (3550308, 35, 'SÃO PAULO') "
      "MATCHING (cdmunicipio)");
    x("insert into cliente (cdempresa, cdcliente, nmcliente, dsendereco, nmbairro, nucep, nufone1, nucnpj, nuinscest, "
      "cdmunicipio, cduf) values (1, 7, 'JOSÉ DA CONCEIÇÃO COMÉRCIO DE ALIMENTOS E BEBIDAS LTDA', 'RUA A, 10', "
      "'CENTRO', '01234-567', '1133334444', '12.345.678/0001-95', '123.456', 3550308, 35)");
    x("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN')");
    x("insert into produto (cdempresa, cdproduto, nmproduto, nuclfiscal, cdunidade) values (1, 30, 'PÃO', "
      "'19059090', 901)");
    nota(1, 15, "02", 12.34);
    item(1, 1, 2.5, 10, 2.34);
    item(2, 1, 1, 2.34, 0);
    nota(2, 16, "55", 99);  // another model
    nota(3, 20, "02", 0);
    x("update saida set dtemissao='2024-04-01' where cdsaida=3");  // another month
  }
  void x(const std::string& sql) { s.confire().execute(sql); }
  void nota(int cd, int nu, const char* modelo, double total) {
    x("insert into saida (cdempresa, cdsaida, cdserie, nusaida, nudocfiscalicms, tpentsai, dtemissao, dtsaida, "
      "cdcliente, cdcfop, vltotal) values (1, " + std::to_string(cd) + ", 1, " + std::to_string(nu) + ", '" + modelo +
      "', 'S', '2024-03-05', '2024-03-06', 7, 5102, " + std::to_string(total) + ")");
  }
  void item(int cd, int saida, double qt, double unitario, double desconto) {
    x("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, qtitem, vlunitario, vltotal, nusticms, "
      "vlbaseicms, vldesconto, vlipi) values (1, " + std::to_string(cd) + ", " + std::to_string(saida) + ", 30, " +
      std::to_string(qt) + ", " + std::to_string(unitario) + ", " + std::to_string(qt * unitario) + ", '0', 0, " +
      std::to_string(desconto) + ", 0)");
  }
  // Positions as the layout counts them: from 1, both ends included.
  static std::string em(const std::string& l, int de, int ate) {
    return l.substr(static_cast<std::size_t>(de - 1), static_cast<std::size_t>(ate - de + 1));
  }
  orvane::testkit::TestSession s{"serie_d"};
};

TEST_F(SerieD, EachInvoiceOfThePeriodGivesItsLinesAtTheirPlaces) {
  const std::vector<std::string> l = TExportar::Linhas(Date::fromCivil(2024, 3, 1), Date::fromCivil(2024, 3, 31));
  ASSERT_EQ(l.size(), 5u) << "header, blank line, values and two items";
  EXPECT_EQ(l[0].size(), 896u);
  EXPECT_EQ(l[1], std::string(250, ' '));
  EXPECT_EQ(l[2].size(), 866u);
  EXPECT_EQ(l[3].size(), 418u);
  struct Campo {
    int linha, de, ate;
    const char* valor;
  };
  for (Campo c : {Campo{0, 1, 5, "00042"}, Campo{0, 6, 10, "NF   "}, Campo{0, 11, 15, "D1   "},
                  Campo{0, 16, 28, "15           "}, Campo{0, 29, 31, "000"}, Campo{0, 32, 37, "050324"},
                  Campo{0, 38, 43, "060324"}, Campo{0, 44, 58, "***************"},
                  Campo{0, 59, 74, "0000000000000007"}, Campo{0, 75, 114, "JOSE DA CONCEICAO COMERCIO DE ALIMENTOS "},
                  Campo{0, 170, 184, "SAO PAULO      "}, Campo{0, 185, 192, "01234567"}, Campo{0, 193, 194, "SP"},
                  Campo{0, 207, 220, "12345678000195"}, Campo{0, 245, 245, "S"}, Campo{0, 246, 251, "000001"},
                  Campo{0, 253, 256, "5102"}, Campo{0, 474, 480, "3550308"}, Campo{0, 892, 896, "00000"},
                  Campo{2, 1, 12, "000000001234"}, Campo{2, 25, 36, "000000001234"}, Campo{2, 89, 100, "000000001234"},
                  Campo{2, 202, 203, "02"}, Campo{3, 1, 20, "19059090            "}, Campo{3, 21, 23, "UN "},
                  Campo{3, 24, 33, "0000002500"}, Campo{3, 34, 45, "000000002500"}, Campo{3, 56, 58, "000"},
                  Campo{3, 91, 102, "000000000234"}, Campo{3, 103, 106, "PAO "}, Campo{3, 384, 392, "       30"},
                  Campo{3, 407, 418, "000000001000"}, Campo{4, 24, 33, "0000001000"},
                  Campo{4, 91, 102, "000000000000"}}) {
    SCOPED_TRACE(std::to_string(c.linha) + ":" + std::to_string(c.de));
    EXPECT_EQ(em(l[static_cast<std::size_t>(c.linha)], c.de, c.ate), c.valor);
  }
  EXPECT_EQ(TExportar::Valor(Currency::fromDouble(0), 12), std::string(12, '0'));
}

TEST_F(SerieD, TheFileTakesTheProposedNameAndAClosedDialogWritesNothing) {
  EXPECT_EQ(TExportar::NomeArquivo("LOJA", Date::fromCivil(2024, 3, 1)), "Serie D LOJA 202403.txt");
  const auto arquivo = orvane::testkit::testDir() / "serie_d.txt";
  s.person.answerPath(arquivo);
  ASSERT_TRUE(orvane::import::ExportarSaidaPeriodo(Date::fromCivil(2024, 3, 31), Date::fromCivil(2024, 3, 1)));
  std::ifstream in(arquivo, std::ios::binary);
  std::string linha;
  int linhas = 0;
  while (std::getline(in, linha)) {
    ++linhas;
    EXPECT_EQ(linha.back(), '\r') << "lines end CR LF";
  }
  EXPECT_EQ(linhas, 5);
  std::filesystem::remove(arquivo);
  EXPECT_FALSE(orvane::import::ExportarSaidaPeriodo(Date::fromCivil(2024, 3, 31), Date::fromCivil(2024, 3, 1)))
      << "no path given: the dialog closed";
  EXPECT_FALSE(std::filesystem::exists(arquivo));
}

// An address or name typed with a line break or a tab keeps every line of the
// file whole: the break goes out as a blank, not as a new line.
TEST_F(SerieD, ALineBreakInATextFieldDoesNotSplitTheLine) {
  x("update cliente set dsendereco='RUA A' || ascii_char(13) || ascii_char(10) || '10', "
    "nmcliente='ANA' || ascii_char(9) || 'LIMA', nuinscest='12' || ascii_char(10) || '3' where cdcliente=7");
  const std::vector<std::string> l = TExportar::Linhas(Date::fromCivil(2024, 3, 1), Date::fromCivil(2024, 3, 31));
  ASSERT_EQ(l.size(), 5u);
  ASSERT_EQ(l[0].size(), 896u);
  EXPECT_EQ(l[0].find_first_of("\r\n\t"), std::string::npos);
  EXPECT_EQ(em(l[0], 75, 82), "ANA LIMA");
  EXPECT_EQ(em(l[0], 115, 123), "RUA A  10");
  EXPECT_EQ(em(l[0], 221, 224), "12 3");
}

// A disk that refuses the bytes (/dev/full: no space left) and one that takes
// them and keeps nothing (/dev/null: read back empty) are no saved file.
TEST_F(SerieD, AWriteTheDiskDidNotKeepIsRefusedNotSaved) {
  for (const char* destino : {"/dev/full", "/dev/null"}) {
    SCOPED_TRACE(destino);
    s.person.answerPath(destino);
    EXPECT_EQ(recusa([] {
                orvane::import::ExportarSaidaPeriodo(Date::fromCivil(2024, 3, 31), Date::fromCivil(2024, 3, 1));
              }),
              std::string("Não foi possível gravar o arquivo ") + destino +
                  ".\rVerifique o espaço livre e a permissão de gravação da pasta.");
    EXPECT_TRUE(std::filesystem::exists(destino)) << "a device is never removed";
  }
}

// The accountant's side: the saved file read back line by line against the
// layout, every position of every line either its field or its run of blanks
// or zeros; the next invoice's lines follow the first one's items.
TEST_F(SerieD, TheSavedFileReadsBackPositionByPositionAgainstTheLayout) {
  nota(4, 17, "02", 50);
  item(3, 4, 1, 50, 0);
  const auto arquivo = orvane::testkit::testDir() / "serie_d_leitor.txt";
  s.person.answerPath(arquivo);
  ASSERT_TRUE(orvane::import::ExportarSaidaPeriodo(Date::fromCivil(2024, 3, 31), Date::fromCivil(2024, 3, 1)));
  std::vector<std::string> linhas;
  {
    std::ifstream in(arquivo, std::ios::binary);
    std::string tudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i < tudo.size();) {
      const std::size_t fim = tudo.find("\r\n", i);
      ASSERT_NE(fim, std::string::npos) << "every line ends CR LF";
      linhas.push_back(tudo.substr(i, fim - i));
      i = fim + 2;
    }
  }
  std::filesystem::remove(arquivo);
  // A field: its positions and what it holds; "B" a run of blanks, "Z" of zeros.
  struct Campo {
    int de, ate;
    std::string valor;
  };
  auto pad = [](std::string v, std::size_t n) { return v + std::string(n - v.size(), ' '); };
  auto ler = [](const std::string& linha, std::size_t largura, const std::vector<Campo>& layout) {
    ASSERT_EQ(linha.size(), largura);
    int proxima = 1;
    for (const Campo& c : layout) {
      ASSERT_EQ(c.de, proxima) << "layout gap";
      const std::string v = linha.substr(static_cast<std::size_t>(c.de - 1), static_cast<std::size_t>(c.ate - c.de + 1));
      const std::string esperado = c.valor == "B"   ? std::string(v.size(), ' ')
                                   : c.valor == "Z" ? std::string(v.size(), '0')
                                                    : c.valor;
      EXPECT_EQ(v, esperado) << c.de << "-" << c.ate;
      proxima = c.ate + 1;
    }
    EXPECT_EQ(proxima, static_cast<int>(largura) + 1);
  };
  auto cabecalho = [&](const char* nusaida, const char* cdsaida) {
    return std::vector<Campo>{
        {1, 5, "00042"}, {6, 10, "NF   "}, {11, 15, "D1   "}, {16, 28, pad(nusaida, 13)}, {29, 31, "000"},
        {32, 37, "050324"}, {38, 43, "060324"}, {44, 58, "***************"}, {59, 74, "0000000000000007"},
        {75, 114, "JOSE DA CONCEICAO COMERCIO DE ALIMENTOS "}, {115, 154, pad("RUA A, 10", 40)},
        {155, 169, pad("CENTRO", 15)}, {170, 184, pad("SAO PAULO", 15)}, {185, 192, "01234567"}, {193, 194, "SP"},
        {195, 206, pad("1133334444", 12)}, {207, 220, "12345678000195"}, {221, 236, pad("123.456", 16)},
        {237, 241, "B"}, {242, 244, "000"}, {245, 245, "S"}, {246, 251, cdsaida}, {252, 252, "B"}, {253, 256, "5102"},
        {257, 397, "B"}, {398, 405, "Z"}, {406, 419, "B"}, {420, 433, "Z"}, {434, 454, "B"}, {455, 473, "Z"},
        {474, 480, "3550308"}, {481, 606, "B"}, {607, 614, "Z"}, {615, 628, "B"}, {629, 642, "Z"}, {643, 789, "B"},
        {790, 797, "Z"}, {798, 811, "B"}, {812, 825, "Z"}, {826, 891, "B"}, {892, 896, "Z"}};
  };
  auto valores = [](const char* total) {
    return std::vector<Campo>{{1, 12, total}, {13, 24, "Z"}, {25, 36, total}, {37, 88, "Z"}, {89, 100, total},
                              {101, 200, "Z"}, {201, 201, "B"}, {202, 203, "02"}, {204, 210, "B"}, {211, 242, "Z"},
                              {243, 247, "B"}, {248, 289, "Z"}, {290, 290, "B"}, {291, 350, "Z"}, {351, 353, "B"},
                              {354, 435, "Z"}, {436, 514, "B"}, {515, 520, "Z"}, {521, 533, "B"}, {534, 545, "Z"},
                              {546, 546, "B"}, {547, 589, "Z"}, {590, 680, "B"}, {681, 748, "Z"}, {749, 768, "B"},
                              {769, 772, "Z"}, {773, 775, "B"}, {776, 847, "Z"}, {848, 866, "B"}};
  };
  auto item = [&](const char* qt, const char* total, const char* desconto, const char* unitario) {
    return std::vector<Campo>{{1, 20, pad("19059090", 20)}, {21, 23, "UN "}, {24, 33, qt}, {34, 45, total},
                              {46, 55, "0000000000"}, {56, 58, "000"}, {59, 63, "Z"}, {64, 75, "Z"}, {76, 87, "Z"},
                              {88, 90, "B"}, {91, 102, desconto}, {103, 137, pad("PAO", 35)}, {138, 140, "000"},
                              {141, 154, "B"}, {155, 265, "Z"}, {266, 383, "B"}, {384, 392, "       30"},
                              {393, 406, "B"}, {407, 418, unitario}};
  };
  ASSERT_EQ(linhas.size(), 9u) << "5 lines for the first invoice, 4 for the second";
  const std::vector<Campo> branca{{1, 250, "B"}};
  {
    SCOPED_TRACE("nota 15");
    ler(linhas[0], 896, cabecalho("15", "000001"));
    ler(linhas[1], 250, branca);
    ler(linhas[2], 866, valores("000000001234"));
    ler(linhas[3], 418, item("0000002500", "000000002500", "000000000234", "000000001000"));
    ler(linhas[4], 418, item("0000001000", "000000000234", "000000000000", "000000000234"));
  }
  {
    SCOPED_TRACE("nota 17");
    ler(linhas[5], 896, cabecalho("17", "000004"));
    ler(linhas[6], 250, branca);
    ler(linhas[7], 866, valores("000000005000"));
    ler(linhas[8], 418, item("0000001000", "000000005000", "000000000000", "000000005000"));
  }
}

}  // namespace

namespace {

TEST(SerieDCampos, NumbersKeepTheirSignAndNoGroupingAndNeverLoseDigits) {
  EXPECT_EQ(TExportar::Valor(Currency::fromDouble(12.34), 12), "000000001234");
  EXPECT_EQ(TExportar::Valor(Currency::fromDouble(-12.34), 12), "-00000001234");
  EXPECT_EQ(TExportar::Valor(Currency::fromDouble(0.005), 12), "000000000001");
  EXPECT_EQ(TExportar::Quantidade(2.5, 10), "0000002500");
  EXPECT_EQ(TExportar::Quantidade(1234.5, 10), "0001234500");
  EXPECT_EQ(TExportar::Quantidade(-2, 10), "-000002000");
  EXPECT_EQ(TExportar::Numero("7", 4, ' '), "   7");
  EXPECT_THROW(TExportar::Valor(Currency::fromDouble(12345678901.0), 12), std::length_error);
  EXPECT_THROW(TExportar::Numero("123456", 5), std::length_error);
  EXPECT_THROW(TExportar::Digitos("01234-5678", 8), std::length_error);
}

// A text field takes its width in the file's code page whatever the text
// holds: a stray byte, a cut sequence or a letter the code page lacks is one
// '?' and the fields after it stay at their places.
TEST(SerieDCampos, ADamagedTextKeepsItsWidthInTheFile) {
  struct Caso {
    std::string texto;
    const char* gravado;
  };
  for (const Caso& c : {Caso{"JOS\xC9 LIMA", "JOS? LI"}, Caso{"AB\xE3\x81", "AB??   "}, Caso{"\x80\xBF" "A", "??A    "},
                        Caso{"P\xC3\x83O", "P\xC3O    "}, Caso{"A\xF0\x9F\x98\x80" "B", "A?B    "},
                        Caso{"\xC3", "?      "}}) {
    const std::string campo = orvane::core::utf8ToCp1252(TExportar::Texto(c.texto, 7));
    EXPECT_EQ(campo, c.gravado) << c.texto;
  }
}

}  // namespace

namespace {

TEST_F(SerieD, ANumberWiderThanItsFieldIsRefusedNamingTheInvoiceAndTheField) {
  x("update empresa set cdalterdata='123456' where cdempresa=1");
  try {
    TExportar::Linhas(Date::fromCivil(2024, 3, 1), Date::fromCivil(2024, 3, 31));
    ADD_FAILURE() << "the code was cut";
  } catch (const orvane::core::ValidationError& e) {
    EXPECT_STREQ(e.what(), "Nota 15: código da empresa no Alterdata 123456 não cabe nas 5 posições do campo.");
  }
  x("update empresa set cdalterdata='42' where cdempresa=1");
  x("update itsaida set vltotal=-25 where cditsaida=1");
  const auto l = TExportar::Linhas(Date::fromCivil(2024, 3, 1), Date::fromCivil(2024, 3, 31));
  EXPECT_EQ(l[3].substr(33, 12), "-00000002500") << "the sign where the field begins";
}

}  // namespace
