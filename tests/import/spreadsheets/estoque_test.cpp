// The stock processes of the product query screen on spreadsheets: the opening
// stock replacing the company's cost history at its stock date (checked
// before anything is written, written in one transaction) and the adjustment
// to counted quantities by stock moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "import/spreadsheets/controller/servicos_estoque.h"
#include "import/spreadsheets/importacao/ajuste_estoque.h"
#include "import/spreadsheets/importacao/inventario.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/import/spreadsheets/planilha_fixture.h"
#include "tests/stock/moves/estoque_fixture.h"

namespace orvane::importtest {
namespace {

namespace fs = std::filesystem;
using core::Date;
using import::TImportarAjusteEstoque;
using import::TImportarInventario;

class Planilhas : public stock::teste::EstoqueFixture {
 protected:
  void SetUp() override {
    EstoqueFixture::SetUp();
    arquivo = fs::temp_directory_path() /
              (std::string("orvane_estoque_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
               ".xlsx");
  }
  void TearDown() override {
    fs::remove(arquivo);
    EstoqueFixture::TearDown();
  }
  void escolher(const std::vector<Celula>& celulas) {
    gravarPlanilha(arquivo, celulas);
    person.answerPath(arquivo);
  }
  // A product with its stock entered by a move ten days back.
  void comEstoque(std::int32_t cd, double qt, const std::string& alternativo = "") {
    produto(cd);
    if (!alternativo.empty())
      exec("update produto set cdalternativo=:a where cdempresa=1 and cdproduto=:p", {{"a", alternativo}, {"p", cd}});
    if (qt != 0) {
      const Date d(core::Date(persistence::session().serverTimestamp()).dateTime().addDays(-10));
      movto(900 + cd, 2, d, {{900 + cd, cd, qt}});
    }
  }
  fs::path arquivo;
};

const Date kEstoque = Date::fromCivil(2023, 12, 31);

TEST_F(Planilhas, OpeningStockReplacesTheCompanysHistoryAtItsStockDate) {
  exec("update empresa set dtestoque='2023-12-31' where cdempresa=1");
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  for (int cd : {1, 2, 3}) produto(cd);
  exec("update produto set vlvenda=5, vlcusto=4 where cdempresa=1");
  historico(1, Date::fromCivil(2023, 6, 1), 99, 1, 99);
  exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque) values (2, 1, '2023-06-01', 7)");
  escolher({{"A1", std::string("Código")}, {"A2", std::string("1")}, {"B2", 10.0}, {"C2", 2.5}, {"D2", 12.9},
            {"A3", std::int32_t{2}}, {"B3", 4.0}, {"C3", 1.25}, {"E3", 3.5}});
  ASSERT_TRUE(TImportarInventario::Processar(kEstoque));
  ASSERT_FALSE(person.messages().empty());
  EXPECT_NE(person.messages().front().text.find("Será excluído todo histório de estoque e custo médio, sendo "
                                                "necessário recalcular o custo médio com a data posterior a 31/12/2023."),
            std::string::npos)
      << person.messages().front().text;
  EXPECT_EQ(linhas("select cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor from hcustomedio where "
                   "cdempresa=1 order by cdproduto"),
            "1:31/12:10:2.5:25 2:31/12:4:1.25:5 3:31/12:0:0:0");
  EXPECT_EQ(num("select count(*) from hcustomedio where cdempresa=2"), 1) << "another company's history stays";
  EXPECT_EQ(linhas("select cdproduto, vlvenda, vlcusto from produto where cdempresa=1 order by cdproduto"),
            "1:12.9:4 2:5:3.5 3:5:4");
}

TEST_F(Planilhas, OpeningStockWritesNothingWhenARowIsRefused) {
  exec("update empresa set dtestoque='2023-12-31' where cdempresa=1");
  for (int cd : {1, 2, 3}) produto(cd);
  exec("update produto set boauxiliar='S' where cdproduto=3");
  historico(1, Date::fromCivil(2023, 6, 1), 99, 1, 99);
  // A repeated and an unknown code: both listed, nothing written.
  escolher({{"A2", std::string("1")}, {"B2", 10.0}, {"D2", 9.0}, {"A3", std::string("1")}, {"A4", std::string("77")}});
  EXPECT_FALSE(TImportarInventario::Processar(kEstoque));
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_EQ(person.shownTexts()[0],
            "Código 1 inexistente na tabela Produto\nCódigo 77 inexistente na tabela Produto");
  // An auxiliary product stops the run with its message.
  escolher({{"A2", std::string("1")}, {"D2", 9.0}, {"A3", std::string("3")}});
  EXPECT_EQ(recusa([] { TImportarInventario::Processar(kEstoque); }), "Produto 3 está configurado como auxiliar.");
  EXPECT_EQ(linhas("select cdproduto, qtestoque from hcustomedio where cdempresa=1"), "1:99");
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and vlvenda=9"), 0) << "no price written";
  // A quantity that is no number refuses the sheet, naming its cell, before anything is written.
  escolher({{"A2", std::string("1")}, {"D2", 9.0}, {"A3", std::string("2")}, {"B3", std::string("dez")}});
  EXPECT_NE(recusa([] { TImportarInventario::Processar(kEstoque); }).find("B3"), std::string::npos);
  EXPECT_EQ(linhas("select cdproduto, qtestoque from hcustomedio where cdempresa=1"), "1:99");
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and vlvenda=9"), 0) << "no price written";
  // A quantity, a cost or a price below zero is a damaged sheet.
  struct Negativa {
    Celula celula;
    const char* mensagem;
  } negativas[] = {{{"B3", -1.0}, "Célula B3 contém uma quantidade negativa: -1."},
                   {{"C3", -2.5}, "Célula C3 contém um valor negativo: -2.5."},
                   {{"E3", -0.01}, "Célula E3 contém um valor negativo: -0.01."}};
  for (const Negativa& n : negativas) {
    std::vector<Celula> folha{{"A2", std::string("1")}, {"D2", 9.0}, {"A3", std::string("2")}, n.celula};
    if (n.celula.endereco != "B3") folha.push_back({"B3", 1.0});
    escolher(folha);
    EXPECT_EQ(recusa([] { TImportarInventario::Processar(kEstoque); }), n.mensagem);
  }
  // A cost no amount holds, and a quantity and cost whose stock value none holds, name their place.
  escolher({{"A2", std::string("1")}, {"D2", 9.0}, {"A3", std::string("2")}, {"B3", 1.0}, {"C3", 1e20}});
  EXPECT_EQ(recusa([] { TImportarInventario::Processar(kEstoque); }),
            "Célula C3 contém um valor fora do intervalo: 100000000000000000000.");
  escolher({{"A2", std::string("1")}, {"D2", 9.0}, {"A3", std::string("2")}, {"B3", 1e12}, {"C3", 1e6}});
  EXPECT_EQ(recusa([] { TImportarInventario::Processar(kEstoque); }).rfind("Linha 3: o valor do estoque", 0), 0u);
  EXPECT_EQ(linhas("select cdproduto, qtestoque from hcustomedio where cdempresa=1"), "1:99");
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and vlvenda=9"), 0) << "no price written";
  // A file that is no spreadsheet (text saved under the name) is refused whole.
  std::ofstream(arquivo, std::ios::trunc) << "codigo;quantidade\n1;10\n";
  person.answerPath(arquivo);
  EXPECT_EQ(recusa([] { TImportarInventario::Processar(kEstoque); }), "Arquivo não é uma planilha .xlsx.");
  EXPECT_EQ(linhas("select cdproduto, qtestoque from hcustomedio where cdempresa=1"), "1:99");
}

TEST_F(Planilhas, OpeningStockNeedsTheCompanysStockDate) {
  EXPECT_EQ(recusa([] { TImportarInventario::Processar(kEstoque); }),
            "Para importar o inventário de estoque a data de estoque deve estar preenchida no Cadastro=>Empresa.\r"
            "Favor alterar preencher a data para continuar.");
  exec("update empresa set dtestoque='2023-12-31' where cdempresa=1");
  EXPECT_EQ(recusa([] { TImportarInventario::Processar(Date::fromCivil(2024, 1, 1)); }),
            "Não pode importar inventário de estoque com a data diferente a data do estoque (31/12/2023) no "
            "Cadastro=>Empresa.\rFavor alterar a data.");
  EXPECT_TRUE(person.messages().empty()) << "refused before the sheet's layout is shown";
}

// Stock 8 counted 10: an entry of 2; 12 counted 10: an exit of 2; 10
// counted 10: no move; 5 by its alternative code with an empty count: an
// exit of 5; a product listed twice is moved from what its first row left.
TEST_F(Planilhas, AdjustmentMovesEachProductToItsCount) {
  comEstoque(1, 8);
  comEstoque(2, 12);
  comEstoque(3, 10);
  comEstoque(4, 5, "ALT-4");
  escolher({{"A1", std::string("Código")}, {"A2", std::int32_t{1}}, {"C2", 10.0}, {"A3", std::string("2")},
            {"C3", 10.0}, {"A4", std::string("3")}, {"C4", 10.0}, {"B5", std::string("ALT-4")},
            {"A6", std::int32_t{2}}, {"C6", 7.0}, {"C7", 3.0}, {"A8", std::int32_t{1}}, {"C8", 99.0}});
  EXPECT_TRUE(TImportarAjusteEstoque::Processar());
  EXPECT_EQ(qtestoque(1), 10) << "the sheet ends at the first row without code";
  EXPECT_EQ(qtestoque(2), 7);
  EXPECT_EQ(qtestoque(3), 10);
  EXPECT_EQ(qtestoque(4), 0) << "an empty count brings the stock to 0";
  EXPECT_EQ(linhas("select i.cdproduto, m.cdtpmovto, i.qtitem from itmovto i join movto m on m.cdempresa=i.cdempresa "
                   "and m.cdmovto=i.cdmovto where i.cdempresa=1 and m.cdmovto not between 901 and 904 order by "
                   "i.cditmovto"),
            "1:2:2 2:1:2 4:1:5 2:1:3");
}

// A move made at another workstation while the sheet is being read (after
// the product's row) still ends at the count: the stock is taken where the
// moves are written, not where the row was read.
TEST_F(Planilhas, AdjustmentCountsAMoveMadeWhileTheSheetIsRead) {
  comEstoque(1, 8);
  comEstoque(2, 12);
  escolher({{"A2", std::int32_t{1}}, {"C2", 10.0}, {"A3", std::int32_t{2}}, {"C3", 10.0}});
  person.onProgressStep("2 ", [this] { movto(950, 2, Date(persistence::session().serverTimestamp()), {{950, 1, 3}}); });
  EXPECT_TRUE(TImportarAjusteEstoque::Processar());
  EXPECT_EQ(qtestoque(1), 10);
  EXPECT_EQ(qtestoque(2), 10);
}

// A row the run cannot take leaves every product as it was: a code of no
// product (listed, also one past the range of codes), a count that is no number or below zero at row 50 (rows
// 2 to 49 stay unadjusted), a product the stock moves refuse.
TEST_F(Planilhas, AdjustmentIsAllOrNothing) {
  for (int cd = 1; cd <= 48; ++cd) comEstoque(cd, 1);
  comEstoque(60, 4);
  exec("update produto set bomovto='N' where cdempresa=1 and cdproduto=60");
  const auto folha = [](const Celula& ultima) {
    std::vector<Celula> c{{"A1", std::string("Código")}};
    for (int linha = 2; linha <= 49; ++linha) {
      c.push_back({"A" + std::to_string(linha), std::int32_t{linha - 1}});
      c.push_back({"C" + std::to_string(linha), 5.0});
    }
    c.push_back({"A50", ultima.endereco == "A50" ? ultima.valor : core::Value(std::string("1"))});
    if (ultima.endereco == "C50") c.push_back(ultima);
    return c;
  };
  const std::int64_t moves = num("select count(*) from itmovto");
  escolher(folha({"A50", std::string("777")}));
  EXPECT_FALSE(TImportarAjusteEstoque::Processar());
  ASSERT_EQ(person.shownTexts().size(), 1u);
  EXPECT_EQ(person.shownTexts()[0], "Código 777 inexistente na tabela Produto");
  for (const char* fora : {"99999999999", "-3000000000"}) {
    escolher(folha({"A50", std::string(fora)}));
    EXPECT_FALSE(TImportarAjusteEstoque::Processar()) << fora;
    EXPECT_EQ(person.shownTexts().back(), std::string("Código ") + fora + " inexistente na tabela Produto");
  }
  escolher(folha({"C50", std::string("DEZ")}));
  EXPECT_NE(recusa([] { TImportarAjusteEstoque::Processar(); }).find("C50"), std::string::npos);
  escolher(folha({"C50", -3.0}));
  EXPECT_EQ(recusa([] { TImportarAjusteEstoque::Processar(); }), "Célula C50 contém uma quantidade negativa: -3.");
  escolher(folha({"A50", std::int32_t{60}}));
  EXPECT_EQ(recusa([] { TImportarAjusteEstoque::Processar(); }),
            "produto 60 - PRODUTO\restá configurado para não ser usado na movimentação de estoque.");
  EXPECT_EQ(num("select count(*) from itmovto"), moves);
  EXPECT_EQ(num("select count(*) from produto where cdempresa=1 and cdproduto between 1 and 48 and qtestoque=1"), 48);
  EXPECT_EQ(qtestoque(60), 4);
}

TEST_F(Planilhas, TheProductQueryScreensNodesRunTheProcessesOnceInstalled) {
  auto& s = stock::TControllerConsultaProduto::servicos();
  const auto antes = s;
  import::instalarServicosEstoque();
  comEstoque(1, 8);
  escolher({{"A2", std::int32_t{1}}, {"C2", 3.0}});
  stock::NoConsultaProduto no;
  no.texto = "Ajuste de Estoque dos Produtos da Planilha";
  EXPECT_TRUE(stock::TControllerConsultaProduto::Disponivel(no));
  stock::TControllerConsultaProduto::ExecutarFuncao(no, {});
  EXPECT_EQ(qtestoque(1), 3);
  s = antes;
}

}  // namespace
}  // namespace orvane::importtest
