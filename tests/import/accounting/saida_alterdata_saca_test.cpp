// The série D file: the lines of each "02" invoice of the period at their
// widths, the fields where the accounting software reads them, numbers that
// do not fit refused rather than cut, signs and quantities, the proposed
// name, and nothing written when the save dialog is closed.
#include <gtest/gtest.h>

#include <fstream>

#include "core/errors.h"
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
