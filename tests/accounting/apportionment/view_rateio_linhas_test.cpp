// The apportionment dialog's ways of filling its rows offscreen over a real
// database copy: an apportionment type, a CSV file and the grid's search.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accounting/apportionment/controller/rateio.h"
#include "core/errors.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/accounting/apportionment/rateio_fixture.h"

namespace orvane::accountingtest {
namespace {

// A type's shares are rounded to cents with a half cent going to the even
// cent, and what the rounding leaves over goes to the last row; the value to
// spread is itself first rounded to cents the same way, so a value with four
// decimals is compared and spread as it will be stored.
TEST_F(DialogoRateio, ATypeSpreadsTheValueInCentsWithTheRestOnTheLastRow) {
  struct Caso {
    const char* valor;
    std::vector<double> percentuais;
    std::vector<std::string> esperado;
  };
  const Caso casos[] = {
      {"0.25", {50, 50}, {"0.12", "0.13"}},
      {"0.10", {33.33, 33.33, 33.34}, {"0.03", "0.03", "0.04"}},
      {"0.125", {50, 50}, {"0.06", "0.06"}},  // V becomes 0.12
      {"0.135", {100}, {"0.14"}},
      {"10.005", {100}, {"10"}},
      // Half cents that a product in floating point puts just above or below the half.
      {"1.09", {50, 50}, {"0.54", "0.55"}},
      {"0.14", {75, 25}, {"0.1", "0.04"}},
  };
  std::int32_t cd = 0, doc = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    ++cd;
    ++doc;
    tipo(cd, 1, c.percentuais, 2, "1.01");
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, dtemissao, vlduplicata, cdplconta, nuplconta) "
         "values (1, :d, 'X', '2026-03-01', :v, 2, '1.01')",
         {{"d", doc}, {"v", reais(c.valor)}});
    busca.codigos.push_back(cd);
    person.clear();
    std::vector<std::string> naTela;
    roteiro.passos = [&](QDialog& d) {
      clicar(d, "btntprateio");
      db::Query& q = dialogo(d).controlador().qry();
      for (q.first(); !q.eof(); q.next()) naTela.push_back(q.field("vlrateio").asCurrency().toString());
      clicar(d, "btnok");
      return d.result();
    };
    EXPECT_TRUE(Tfrmrateio::RateioValor(pedido("duplicata", doc, c.valor, 1))) << ultima();
    EXPECT_TRUE(disse("Tipo de Rateio aplicado."));
    EXPECT_EQ(naTela, c.esperado);
    EXPECT_EQ(valores("cdduplicata", doc), c.esperado);
    EXPECT_EQ(coluna("select borateio from duplicata where cdempresa=1 and cdduplicata=" + std::to_string(doc)), "S");
  }
}


// F11 in the grid opens the search of the current column: the account search
// restricted to the request's nature, whose choice fills the row.
TEST_F(DialogoRateio, F11SearchesTheAccountOfTheRequestsNature) {
  busca.textos.push_back("1.02");
  roteiro.passos = [&](QDialog& d) {
    db::Query& q = dialogo(d).controlador().qry();
    linha(q, "1.01", "0.10");
    auto* grid = d.findChild<platform::widgets::DataGrid*>("grd");
    EXPECT_NE(grid, nullptr);
    grid->view()->setCurrentIndex(grid->view()->model()->index(0, 0));
    QTest::keyClick(grid->view(), Qt::Key_F11);
    EXPECT_EQ(q.field("cdplconta").asInteger(), 3);
    EXPECT_EQ(q.field("nmplconta").asString(), "JUROS RECEBIDOS");
    clicar(d, "btnok");
    return d.result();
  };
  ASSERT_TRUE(Tfrmrateio::RateioValor(pedido("duplicata", 21, "0.10", 1))) << ultima();
  EXPECT_EQ(busca.chamadas, (std::vector<std::string>{"Pesquisar plconta 1"}));
  EXPECT_EQ(getInt("select cdplconta from rateio where cdduplicata=21"), 3);
}


// The CSV import reads the whole file before adding a row: a header alone
// adds nothing; "CONTA;;;1.500,00" adds one row of 1500.00 for that account
// with the request's default cost centre and no employee; a bad line adds
// nothing at all. A value of more than two decimals is kept as it will be
// stored, in cents rounded half to even.
TEST_F(DialogoRateio, ACsvFileAddsItsLinesWithTheRequestsDefaults) {
  const std::filesystem::path dir = file.parent_path();
  auto arquivo = [&](const char* nome, const std::string& texto) {
    const std::filesystem::path p = dir / nome;
    std::ofstream(p, std::ios::binary) << texto;
    return p;
  };
  auto utf16 = [](std::string_view ascii) {
    std::string s = "\xFF\xFE";
    for (char c : ascii) s += {c, '\0'};
    return s;
  };
  struct Caso {
    const char* nome;
    std::string texto;
    std::vector<std::string> linhas;  // nuplconta/nucntcusto/cdfuncionario/vlrateio
    const char* erro;
  };
  const Caso casos[] = {
      {"cabecalho.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\r\n", {}, ""},
      {"uma.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\r\nJuros Recebidos;;;1.500,00\r\n", {"1.02/2/-/1500"}, ""},
      {"centavos.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;0,125\nVENDAS;;;0,135\n",
       {"1.01/2/-/0.12", "1.01/2/-/0.14"}, ""},
      {"desconhecida.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nNAO EXISTE;COMERCIAL;;0,5\n", {"1.01/2/-/0.5"}, ""},
      {"ruim.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;10\nVENDAS;;10\n", {}, "Linha 3 do arquivo CSV: Linha inválida"},
      {"numero.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;dez\n", {}, "Linha 2 do arquivo CSV: Valor inválido"},
      // A decimal point is not a thousands mark: 1.50 is not 150, nor 1.5 fifteen.
      {"ponto.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;1.50\n", {}, "Linha 2 do arquivo CSV: Valor inválido no arquivo CSV: 1.50"},
      {"ponto1.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;10,00\nVENDAS;;;1.5\n", {},
       "Linha 3 do arquivo CSV: Valor inválido no arquivo CSV: 1.5"},
      // Nor is a number in exponent form an amount.
      {"expoente.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;1e3\n", {}, "Linha 2 do arquivo CSV: Valor inválido no arquivo CSV: 1e3"},
      {"expoente1.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;1.5e2\n", {}, "Linha 2 do arquivo CSV: Valor inválido no arquivo CSV: 1.5e2"},
      {"milhar.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;1.234,5\n", {"1.01/2/-/1234.5"}, ""},
      {"utf16.csv", utf16("C;;;V\nV;;;1.5\n"), {}, "Linha 2 do arquivo CSV: Valor inválido no arquivo CSV: 1.5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    person.answerPath(arquivo(c.nome, c.texto));
    person.clear();
    TrateioParametro p = pedido("duplicata", 21, "1500", 1);
    p.cdplconta = 2;
    p.cdcntcusto = 2;
    std::vector<std::string> lidas;
    roteiro.passos = [&](QDialog& d) {
      clicar(d, "btnimportarcsv");
      db::Query& q = dialogo(d).controlador().qry();
      for (q.first(); !q.eof(); q.next())
        lidas.push_back(q.field("nuplconta").asString() + "/" + q.field("nucntcusto").asString() + "/" +
                        (q.field("cdfuncionario").isNull() ? "-" : q.field("cdfuncionario").asString()) + "/" +
                        q.field("vlrateio").asCurrency().toString());
      return int(QDialog::Rejected);
    };
    Tfrmrateio::RateioValor(p);
    EXPECT_EQ(lidas, c.linhas);
    if (*c.erro) {
      EXPECT_NE(ultima().find(c.erro), std::string::npos) << ultima();
    } else {
      EXPECT_TRUE(person.messages().empty()) << ultima();
    }
  }
  EXPECT_EQ(getInt("select count(*) from rateio"), 0);

  // A file far larger than any apportionment (sparse on disk) is refused unread.
  const std::filesystem::path grande = arquivo("grande.csv", "");
  std::filesystem::resize_file(grande, 1ull << 30);
  accounting::TImportarCSVList lista;
  try {
    lista.LerArquivo(grande);
    ADD_FAILURE() << "a gigabyte was read as an apportionment";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo " + grande.string() + " tem 1073741824 bytes, mais do que um arquivo CSV de rateio.");
  }
  EXPECT_TRUE(lista.items.empty());
  std::filesystem::remove(grande);
  // A device that never ends, given as the file, is read no further than the bound.
  try {
    lista.LerArquivo("/dev/zero");
    ADD_FAILURE() << "an endless device was read as an apportionment";
  } catch (const core::ValidationError& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo /dev/zero passa de 16777216 bytes, mais do que um arquivo CSV de rateio.");
  }
  EXPECT_TRUE(lista.items.empty());
}


}  // namespace
}  // namespace orvane::accountingtest
