// The reply sheet of a quotation: the request sheet written for a supplier
// and read back by the workbook reader, then a supplier's filled-in sheet
// imported into the quote rows, and the sheets that are refused with the
// database left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "purchasing/quotations/controller/excel_cotacao.h"
#include "platform/office/leitor.h"
#include "platform/office/workbook.h"
#include "purchasing/quotations/controller/pedidomaterial.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "tests/purchasing/quotations/cotacao_fixture.h"

namespace orvane::purchasingtest {
namespace {

namespace fs = std::filesystem;
using platform::office::Workbook;
using platform::office::WorkbookReader;
using purchasing::TControllerPedidoMaterial;

// Exercises both directions of the exchange over one stored quotation: CotacaoExcel writes the
// request sheet into the folder named by the empresa row, and importarPlanilha reads an answer
// against the order held in the controller's tela. The answers come from resposta(), which repeats
// the cell layout of the request, so a change of layout has to be made there too. estado() puts
// rows that an import may change into one string, so a refusal is checked by comparing it before
// and after.
class PlanilhaCotacao : public CotacaoFixture {
 protected:
  void SetUp() override {
    CotacaoFixture::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    pasta = fs::temp_directory_path() / ("orvane_planilha_" + std::to_string(::getpid()));
    fs::create_directories(pasta);
    exec("update empresa set dspathexportarexcel=:p where cdempresa=1", {{"p", pasta.string()}});
    exec("insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'KG')");
    exec("insert into produto (cdempresa, cdproduto, nmproduto, cdunidade, nuclfiscal) values "
         "(1, 5, 'PARAFUSO SEXTAVADO', 901, '73181500')");
    produto(6, "ARRUELA LISA");
    produto(7, "PORCA");
    fornecedor(10);
    fornecedor(20);
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 3, '30 DIAS')");
    exec("insert into condpagto (cdempresa, cdcondpagto, nmcondpagto) values (1, 4, 'A VISTA')");
    cotacao(1);
    exec("update pedidomaterial set dsobservacao='ENTREGAR NA PORTARIA' where cdempresa=1 and cdpedidomaterial=1");
    item(1, {11, 5, 2});
    item(1, {12, 6, 4});
    linhaFornecedor(1, 1, 10);
    linhaFornecedor(2, 1, 20);
    // Supplier 10 was already asked for item 11; item 12 has no row of it yet.
    exec("insert into itpedidomaterialfornecedor (cdempresa, cditpedidomaterial, cdfornecedor, qtitem, vlfrete, "
         "bovencedor) values (1, 11, 10, 2, 5, 'S')");
  }
  void TearDown() override {
    CotacaoFixture::TearDown();
    std::error_code ec;
    fs::remove_all(pasta, ec);
  }

  // A failed ASSERT_TRUE leaves only this function, which must return void for it; the calling
  // test goes on with the failure recorded.
  void carregar(TControllerPedidoMaterial& c) { ASSERT_TRUE(purchasing::TModelPedidoMaterial::Ler(c.tela, 1)); }

  // The supplier's answer, written as the supplier's spreadsheet program would
  // keep it: the header cells, then one line per product from row 11.
  struct Linha {
    // All text, so that a test can pass 10,5 or dez just as a supplier might type it; an empty
    // quantity, price, rate or NCM leaves its cell unwritten.
    std::string produto, qtde, valor, icms, ipi, ncm;
  };
  // b6 is a Value because the delivery cell takes a date in some tests and text in others. Each
  // call writes the same file name, so an earlier answer is gone once the next is written.
  fs::path resposta(const std::string& b1, const std::string& b3, const core::Value& b6, const std::string& b7,
                    const std::vector<Linha>& linhas) {
    const fs::path p = pasta / "resposta.xlsx";
    Workbook wb(p);
    wb.addSheet("Cotação");
    wb.write(0, 1, b1);
    wb.write(2, 1, b3);
    wb.write(5, 1, b6);
    wb.write(6, 1, b7);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      // Rows count from 0 in write, so the first product goes to row 11 of the sheet and the
      // second to row 12, the row that the refusal messages name.
      const int r = 10 + static_cast<int>(i);
      const Linha& l = linhas[i];
      wb.write(r, 0, std::int64_t(i + 1));
      wb.write(r, 1, l.produto);
      for (auto [c, v] : {std::pair{4, &l.qtde}, {7, &l.valor}, {8, &l.icms}, {9, &l.ipi}, {11, &l.ncm}})
        if (!v->empty()) wb.write(r, c, *v);
    }
    wb.close();
    return p;
  }
  // What the import may touch: the supplier rows and every quote row.
  std::string estado() {
    std::string out;
    db::Transaction tr(s->confire(), db::Transaction::Mode::ReadOnly);
    // In SQL, joining a null to text gives null, so without coalesce one empty column would wipe
    // out the whole row's text.
    db::Statement a(tr, "select cdfornecedor || ':' || coalesce(cdcondpagto, 0) || ':' || coalesce(dtprventrega, '') "
                        "from pedidomaterialfornecedor where cdempresa=1 order by cdfornecedor");
    a.execute();
    while (a.fetch()) out += a.asString(0) + " ";
    db::Statement b(tr, "select cditpedidomaterial || '/' || cdfornecedor || ':' || coalesce(qtitem, 0) || ':' || "
                        "coalesce(vlunitario, 0) || ':' || coalesce(vlfinal, 0) || ':' || coalesce(dtpreventrega, '') "
                        "from itpedidomaterialfornecedor where cdempresa=1 order by 1");
    b.execute();
    while (b.fetch()) out += b.asString(0) + " ";
    tr.commit();
    return out;
  }

  fs::path pasta;
};

TEST_F(PlanilhaCotacao, TheRequestSheetCarriesTheOrderTheSupplierAndOneRowPerItem) {
  const std::string caminho = purchasing::TPlanilhaCotacao::CotacaoExcel(1, 10);
  ASSERT_FALSE(caminho.empty());
  EXPECT_EQ(fs::path(caminho).parent_path(), pasta);
  EXPECT_EQ(fs::path(caminho).extension(), ".xlsx");
  WorkbookReader r(caminho);
  EXPECT_EQ(r.cell("A1"), "Solicitação de Cotação Nº");
  EXPECT_EQ(r.cell("B1"), "1");
  EXPECT_EQ(r.cell("B2"), "05/03/2025");
  EXPECT_EQ(r.cell("B3"), "10");
  EXPECT_EQ(r.cell("C3"), "FORNECEDOR 10");
  EXPECT_EQ(r.cell("A8"), "Entrega (CIF/FOB/FOB Transportadora)");
  EXPECT_EQ(r.cell("B9"), "ENTREGAR NA PORTARIA");
  const char* heads[] = {"Item", "Descrição", "Dimensões", "Peça", "Qtde unitária", "Unid", "Quantidade TOTAL",
                         "Valor Unitário", "% ICMS (incluso)", "% IPI (excluso)", "Valor total item com impostos",
                         "NCM", "Observações"};
  for (int c = 0; c < 13; ++c) EXPECT_EQ(r.cell(9, c), heads[c]) << c;
  EXPECT_EQ(r.cell("A11") + "|" + r.cell("B11") + "|" + r.cell("E11") + "|" + r.cell("F11"),
            "1|PARAFUSO SEXTAVADO|2|KG");
  EXPECT_EQ(r.cell("A12") + "|" + r.cell("B12") + "|" + r.cell("E12"), "2|ARRUELA LISA|4");
  // The order has two items, so row 13 is the first one without a product; H11 is the unit price,
  // left for the supplier to fill in.
  EXPECT_EQ(r.cell("B13"), "");
  EXPECT_EQ(r.cell("H11"), "");
  // No sheet for a supplier or an order that does not exist.
  EXPECT_EQ(purchasing::TPlanilhaCotacao::CotacaoExcel(1, 99), "");
  EXPECT_EQ(purchasing::TPlanilhaCotacao::CotacaoExcel(99, 10), "");
}

// Three items read back by the spreadsheet imports' reader: rows 11 to 13
// under the 13 headings of row 10, numbers as numbers, nothing below.
TEST_F(PlanilhaCotacao, AThreeItemSheetReadsBackUnderItsHeadings) {
  // A third item beside the two of SetUp, with a quantity of 1.5 to show that a fraction survives
  // the trip.
  item(1, {13, 7, 1.5});
  const std::string caminho = purchasing::TPlanilhaCotacao::CotacaoExcel(1, 10);
  ASSERT_FALSE(caminho.empty());
  WorkbookReader r(caminho);
  for (int c = 0; c < 13; ++c) EXPECT_FALSE(r.cell(9, c).empty()) << c;
  EXPECT_EQ(r.cell(9, 13), "");
  for (int linha = 11; linha <= 13; ++linha) {
    SCOPED_TRACE(linha);
    EXPECT_DOUBLE_EQ(r.number("A" + std::to_string(linha)), linha - 10);
  }
  EXPECT_EQ(r.cell("B13"), "PORCA");
  EXPECT_DOUBLE_EQ(r.number("E13"), 1.5);
  EXPECT_EQ(r.cell("A14"), "");
}

TEST_F(PlanilhaCotacao, TheSuppliersAnswerPricesItsQuoteRows) {
  const core::Date entrega = core::Date::fromCivil(2025, 4, 10);
  // A lower-case name with blanks around it, a decimal point and a decimal
  // comma, an NCM that differs from the product's.
  const fs::path p = resposta("1", "10", entrega, " a vista ",
                              {{"  parafuso sextavado ", "2", "10.5", "18", "10", "73181600"},
                               {"Arruela Lisa", "", "10,5", "", "", ""}});
  TControllerPedidoMaterial c;
  carregar(c);
  // Answers one file prompt. importarPlanilha without a path asks for the file, and the second
  // call at the end finds no answer left, so it returns false.
  s->person.answerPath(p);
  EXPECT_TRUE(c.importarPlanilha());
  const std::string dia = "2025-04-10";
  // The typed ' a vista ' finds A VISTA, code 4: blanks at the ends and letter case do not count.
  // The delivery day goes to the supplier's row and to both of its quote rows.
  EXPECT_EQ(texto("select cdcondpagto || ' ' || dtprventrega from pedidomaterialfornecedor where cdempresa=1 and "
                  "cdfornecedor=10"),
            "4 " + dia);
  // The stored row keeps its freight and winner flag: 2 × 10.50 = 21, IPI 2.10,
  // final 21 + 2.10 + 5 = 28.10. The new row takes the item's line as it stands.
  EXPECT_EQ(texto("select cast(qtitem as numeric(18,2)) || ' ' || vlunitario || ' ' || vltotal || ' ' || vlicms || ' ' || vlipi || ' ' || "
                  "vlfinal || ' ' || bovencedor || ' ' || dtpreventrega from itpedidomaterialfornecedor where "
                  "cdempresa=1 and cditpedidomaterial=11 and cdfornecedor=10"),
            "2.00 10.5000 21.0000 3.7800 2.1000 28.1000 S " + dia);
  // The ICMS checked above is 18% of 21, or 3.78; it is stored but not added to the final value.
  // Item 12 had no row of supplier 10, so the import made one, without the winner flag, and read
  // 10,5 as 10.5.
  EXPECT_EQ(texto("select vlunitario || ' ' || bovencedor || ' ' || dtpreventrega from itpedidomaterialfornecedor "
                  "where cdempresa=1 and cditpedidomaterial=12 and cdfornecedor=10"),
            "10.5000 N " + dia);
  // A different NCM gives a message and does not stop the import, which returned true above. Other
  // messages may stand beside it, so the whole list is searched.
  bool ncm = false;
  for (const auto& m : s->person.messages())
    ncm |= m.text == "O ncm (73181600) da cotação é diferente do ncm (73181500) do produto PARAFUSO SEXTAVADO.";
  EXPECT_TRUE(ncm);
  // No file chosen: nothing read.
  EXPECT_FALSE(c.importarPlanilha());
}

TEST_F(PlanilhaCotacao, ARefusedSheetLeavesTheDatabaseAsItWas) {
  const fs::path texto = pasta / "resposta.csv";
  std::ofstream(texto) << "Solicitação de Cotação Nº;1\n";
  // Cell B6 gets a real date here. The date cases put text in it: amanhã fails as a whole number,
  // while 99999999999 and -5 are whole numbers that name no accepted day.
  const core::Date entrega = core::Date::fromCivil(2025, 4, 10);
  // A valid line to stand in front of a bad one. The bad line is then in row 12, and an unchanged
  // database shows that the good line before it was not kept either.
  const Linha boa{"PARAFUSO SEXTAVADO", "2", "10", "18", "10", ""};
  // The é takes two bytes in UTF-8, the 60th and 61st, so a cut after 60 bytes would split it; the
  // expected message stops at the 59 nines before it.
  const std::string precoLongo = std::string(59, '9') + "é" + std::string(5000, '9');
  struct Caso {
    const char* nome;
    // A function, so that the sheet is written when its case runs. The answers share one file
    // name, and writing them while the table is built would leave only the last.
    std::function<fs::path()> planilha;
    // The complete message. A product name that finds nothing is reported as product 0, while
    // porca, which exists but is not on the order, is reported by its code 7.
    std::string recusa;
  } casos[] = {
      {"another quotation", [&] { return resposta("2", "10", entrega, "A VISTA", {boa}); },
       "Esta planilha é da cotação 2"},
      {"a supplier not asked", [&] { return resposta("1", "30", entrega, "A VISTA", {boa}); },
       "O fornecedor 30 não está nesta cotação."},
      {"a product of another quotation",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"porca", "1", "2", "", "", ""}}); },
       "O produto 7 não está nesta cotação."},
      {"a product that does not exist",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"REBITE", "1", "2", "", "", ""}}); },
       "O produto 0 não está nesta cotação."},
      {"a price that is no number",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"ARRUELA LISA", "1", "dez", "", "", ""}}); },
       "'dez' não é um número válido (célula H12)."},
      {"a huge price cell, shown by its start",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"ARRUELA LISA", "1", precoLongo, "", "", ""}}); },
       "'" + std::string(59, '9') + "…' não é um número válido (célula H12)."},
      {"a delivery day that is no number", [&] { return resposta("1", "10", "amanhã", "A VISTA", {boa}); },
       "'amanhã' não é um número inteiro válido (célula B6)."},
      {"a delivery day past the dates kept",
       [&] { return resposta("1", "10", std::string("99999999999"), "A VISTA", {boa}); },
       "'99999999999' não é uma data válida (célula B6)."},
      {"a delivery day before 1900", [&] { return resposta("1", "10", std::string("-5"), "A VISTA", {boa}); },
       "'-5' não é uma data válida (célula B6)."},
      {"a price the money type cannot hold",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"ARRUELA LISA", "1", "1e20", "", "", ""}}); },
       "'1e20' é um valor fora do intervalo aceito (célula H12)."},
      {"a quantity whose total the money type cannot hold",
       [&] {
         // The product of the two numbers, 1e12 × 1000000 = 1e18, is what does not fit, so the
         // refusal names the cells of the row and not a single one.
         return resposta("1", "10", entrega, "A VISTA", {boa, {"ARRUELA LISA", "1e12", "1000000", "", "", ""}});
       },
       "Os valores da linha 12 passam do intervalo aceito (células E12 a K12)."},
      {"a negative price",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"ARRUELA LISA", "1", "-2,50", "", "", ""}}); },
       "'-2,50' não pode ser negativo (célula H12)."},
      {"a negative quantity",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"ARRUELA LISA", "-3", "2", "", "", ""}}); },
       "'-3' não pode ser negativo (célula E12)."},
      {"a negative IPI rate",
       [&] { return resposta("1", "10", entrega, "A VISTA", {boa, {"ARRUELA LISA", "1", "2", "", "-5", ""}}); },
       "'-5' não pode ser negativo (célula J12)."},
      {"a file that is not a workbook", [&] { return texto; }, "Arquivo não é uma planilha .xlsx."},
  };
  // Taken once, before the first case, so a change left by one case would show in those that
  // follow.
  const std::string antes = estado();
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TControllerPedidoMaterial c;
    carregar(c);
    const fs::path p = k.planilha();
    EXPECT_EQ(recusa([&] { c.importarPlanilha(p); }), k.recusa);
    EXPECT_EQ(estado(), antes);
  }
}

}  // namespace
}  // namespace orvane::purchasingtest
