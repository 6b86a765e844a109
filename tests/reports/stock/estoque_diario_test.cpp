// The daily stock and the movement card of stock held by or for other
// parties, as the product query screen asks for them: the lines rebuilt from
// the opening and the range's documents, and the previewed sheet read back
// from its PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/db/dataset.h"
#include "platform/report/engine.h"
#include "reports/stock/impressao/produto_estoque_diario.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

using core::Date;

// The preview writes the sheet as a PDF instead of showing it.
struct PreviaPdf : platform::report::Previewer {
  // SetUp points this at the test's own folder. preview() writes there and folha() reads the same
  // path back.
  fs::path arquivo;
  // Counts the sheets previewed, so a test can tell that a card without lines opened none.
  int vezes = 0;
  void preview(const platform::report::Document& d, const platform::report::PreviewOptions&) override {
    ++vezes;
    d.writePdf(arquivo, {"Estoque", "Empresa", "Orvane", "Orvane"});
  }
};

// Holds the catalogue rows the tests share, while each test inserts its own documents and
// histories. The previewer stays registered from SetUp to TearDown, so a print call inside a test
// ends in a PDF that folha() can read.
class EstoqueDiario : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    // The path is set before the previewer is registered, so no preview can run with an empty one.
    previa.arquivo = pasta / "folha.pdf";
    // The engine is handed the address of a member of this fixture, so the registration must not
    // outlive the test; TearDown takes it back.
    platform::report::setPreviewer(&previa);
    // The CFOP flags keep the two reports apart: 1102 and 5102 move own stock only, 1902 and 5902
    // move third-party stock only. The daily stock test uses the first pair and the party card the
    // second. Movement type 901 is an 'S' type, so its quantity is subtracted.
    script(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 901, 'MERC', "
        "'S', 'N');"
        "insert into grupo (cdempresa, cdgrupo, nunivel, nmgrupo) values (1, 901, '01', 'FERRAGENS');"
        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UN');"
        "update cfop set boestoque='S', boestoqueterceiro='N' where cdcfop in (1102, 5102);"
        "update cfop set boestoque='N', boestoqueterceiro='S' where cdcfop in (1902, 5902);"
        "insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 901, 'PERDA', 'S');"
        "insert into tpentrada (cdempresa, cdtpentrada, nmtpentrada, nmreduzido) values (1, 901, 'RETORNO', "
        "'RETORNO');"
        "insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido) values (1, 901, 'REMESSA', 'REMESSA');");
    // The three products differ only in code, name and alternative code. "ALT-1" can therefore
    // appear on a sheet only when the alternative code was asked for.
    for (int cd : {1, 2, 3})
      exec("insert into produto (cdempresa, cdproduto, nmproduto, cdgrupo, cdtpproduto, cdunidade, cdalternativo) "
           "values (1, :c, :n, 901, 901, 901, :a)",
           {{"c", cd}, {"n", std::string(cd == 1 ? "PARAFUSO SEXTAVADO" : cd == 2 ? "PORCA" : "ARRUELA")},
            {"a", "ALT-" + std::to_string(cd)}});
  }
  void TearDown() override {
    // Must come before previa is destroyed with the fixture, or the engine would be left with a
    // dangling pointer.
    platform::report::setPreviewer(nullptr);
    ReportsFixture::TearDown();
  }
  // Fills in the range only. Party kind, party codes and the choice of code keep their defaults
  // until a test sets them.
  reports::PedidoEstoqueTerceiro pedido() {
    reports::PedidoEstoqueTerceiro p;
    p.dti = inicio;
    p.dtf = fim;
    return p;
  }
  // Reads the last previewed sheet as plain lines, so the expected texts need not follow the
  // column spacing of the PDF. Line breaks are kept, so an expected text must lie within one
  // printed line.
  std::string folha() {
    std::string t;
    std::istringstream in(pdfText(previa.arquivo));
    for (std::string l; std::getline(in, l);) {
      std::string s;
      // A blank is kept only after a character that is not a blank. This drops leading blanks,
      // makes each run one, and leaves at most one blank at the end for the next loop to remove.
      for (char c : l)
        if (c != ' ' || (!s.empty() && s.back() != ' ')) s += c;
      while (!s.empty() && s.back() == ' ') s.pop_back();
      if (!s.empty()) t += s + "\n";
    }
    return t;
  }

  // Both ends belong to the range: documents of 1 and 5 March count, the invoice of 6 March does
  // not. The dates written in the SQL scripts depend on these two.
  const Date inicio = Date::fromCivil(2026, 3, 1), fim = Date::fromCivil(2026, 3, 5);
  PreviaPdf previa;
};

// Purchase 10 and invoice 3 on one day give one line at opening + 7; a return
// invoice raises the balance; a move on the last day gives its line. A
// product with stock and no documents gives none, and documents outside the
// range count nowhere.
TEST_F(EstoqueDiario, EachDayWithDocumentsGivesOneLineAfterItsLastDocument) {
  // The history row of 1 March (99) lies inside the range and must not become the opening, which
  // is the row of 27 February: 4 units at cost 2, value 8.
  script(
      "insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
      "(1, 1, '2026-02-27', 4, 2, 8);"
      "insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
      "(1, 1, '2026-03-01', 99, 9, 891);"
      "insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
      "(1, 2, '2026-02-27', 5, 1, 5);"
      "insert into entrada (cdempresa, cdentrada, nuentrada, dtsaida) values (1, 1, 100, '2026-03-01');"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vlcustomedio, "
      "vlsaldovalor) values (1, 1, 1, 1, 1102, 10, 3, 42);"
      "insert into saida (cdempresa, cdsaida, nusaida, tpentsai, dtemissao) values (1, 1, 200, 'S', '2026-03-01');"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vlcustomedio, vlsaldovalor) "
      "values (1, 1, 1, 1, 5102, 3, 3, 33);"
      "insert into saida (cdempresa, cdsaida, nusaida, tpentsai, dtemissao) values (1, 2, 201, 'E', '2026-03-03');"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vlcustomedio, vlsaldovalor) "
      "values (1, 2, 2, 1, 5102, 2, 3, 39);"
      "insert into saida (cdempresa, cdsaida, nusaida, tpentsai, dtemissao) values (1, 3, 202, 'S', '2026-03-06');"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vlcustomedio, vlsaldovalor) "
      "values (1, 3, 3, 1, 5102, 50, 3, 0);"
      "insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, 1, 901, '2026-03-05');"
      "insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vlsaldovalor) values "
      "(1, 1, 1, 1, 1, 3.5, 36);");
  platform::db::Dataset m;
  reports::PreencherEstoqueDiario(pedido(), m);
  std::vector<std::string> v;
  // The code comes padded with blanks on the left, hence the trim before comparing.
  for (m.first(); !m.eof(); m.next())
    v.push_back(core::trimBlanks(m.field("cdproduto").asString()) + " " + m.field("dtemissao").asString() + " " +
                m.field("SALDOQTDE").asString() + " " + m.field("SALDOVALOR").asString() + " " +
                m.field("CUSTOM").asString());
  // Quantities: 4 + 10 - 3 = 11, then 11 + 2 = 13, then 13 - 1 = 12. The value is the one stored
  // on the day's last document, so 1 March shows the invoice's 33 and not the receipt's 42. The
  // last cost, 3,5, is the move's unit value and not 36 / 12.
  EXPECT_EQ(v, (std::vector<std::string>{"1 01/03/2026 11 33 3", "1 03/03/2026 13 39 3", "1 05/03/2026 12 36 3,5"}));
  m.first();
  // The header texts have fixed widths: the code is right-aligned in 15 characters, the name
  // padded to 35 and the unit to 7.
  EXPECT_EQ(m.field("cdproduto").asString(), std::string(14, ' ') + "1");
  EXPECT_EQ(m.field("nmproduto").asString(), "PARAFUSO SEXTAVADO" + std::string(17, ' '));
  EXPECT_EQ(m.field("unidade").asString(), "UN     ");
  // The opening quantity and cost are right-aligned in 12 characters, while the opening value
  // below is left-aligned in the same width.
  EXPECT_EQ(m.field("QTSALDOANT").asString(), "      4,0000");
  EXPECT_EQ(m.field("QTCUSTOM").asString(), "      2,0000");
  EXPECT_EQ(m.field("QTSALDOV").asString(), "8,00        ");

  // Through the product query screen's node, with the alternative code.
  stock::FiltroConsultaProduto f;
  f.dti = inicio;
  f.dtf = fim;
  f.codigo = "Código Alternativo";
  const stock::NoConsultaProduto* no = stock::TControllerConsultaProduto::No("Estoque Diário");
  // Stops the test here, because the node is dereferenced on the next line.
  ASSERT_NE(no, nullptr);
  const stock::PedidoEstoqueProduto pe = stock::TControllerConsultaProduto::PedidoEstoque(*no, f);
  reports::PedidoEstoqueTerceiro p = pedido();
  // Only the choice of code is taken from the screen's request; the dates come from pedido() and
  // are the same range.
  p.codigo = pe.codigo;
  EXPECT_TRUE(reports::ImprimirProdutoEstoqueDiario(p));
  EXPECT_EQ(previa.vezes, 1);
  const std::string t = folha();
  for (const char* linha : {"Estoque Diário", "Código: ALT-1 Produto: PARAFUSO SEXTAVADO Unidade: UN",
                            "Saldo Anterior: 4,0000 8,00 2,0000", "Emissão Saldo QTDE Saldo Valor Custo Médio",
                            "01/03/2026 11,0000 33,00 3,0000", "05/03/2026 12,0000 36,00 3,5000", "Page 1 of 1"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;
  // PORCA has an opening of 5 but no documents, so it must not get a header either.
  EXPECT_EQ(t.find("PORCA"), std::string::npos) << t;
}

// A supplier's goods received on day 1 (10) and returned on day 3 (4) give
// two lines, 10 then 6, over a zero opening; another supplier's receipt is
// not on the card; a card without lines prints nothing and says so.
TEST_F(EstoqueDiario, ThePartyHeldCardRunsTheBalanceOverTheListedParties) {
  // Supplier 8's receipt of 50 falls between supplier 7's two documents. If the party filter
  // failed, there would be a third line and the last balance would be 56 instead of 6.
  script(
      "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, dtsaida) values "
      "(1, 1, 300, 7, 901, '2026-03-01');"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem) values "
      "(1, 1, 1, 3, 1902, 10);"
      "insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, cdtpentrada, dtsaida) values "
      "(1, 2, 301, 8, 901, '2026-03-02');"
      "insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem) values "
      "(1, 2, 2, 3, 1902, 50);"
      "insert into saida (cdempresa, cdsaida, nusaida, cdfornecedor, cdtpsaida, tpentsai, dtemissao) values "
      "(1, 1, 400, 7, 901, 'S', '2026-03-03');"
      "insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem) values (1, 1, 1, 3, 5902, 4);");
  reports::PedidoEstoqueTerceiro p = pedido();
  p.tipo = "fornecedor";
  p.parte = {"7"};
  platform::db::Dataset m;
  ASSERT_TRUE(reports::PreencherFichaMovimentacaoTerceiro(p, m));
  std::vector<std::string> v;
  for (m.first(); !m.eof(); m.next())
    v.push_back(m.field("cdproduto").asString() + " " + m.field("nudocumento").asString() + " " +
                m.field("tpentsai").asString() + " " + m.field("nmreduzido").asString() + " " +
                m.field("qtitem").asString() + " " + m.field("qtsaldo").asString() + " " +
                m.field("qtanterior").asString());
  // The type names are cut to three letters, RETORNO to RET and REMESSA to REM. The quantity of an
  // outgoing document stays positive; only the balance falls, 10 - 4 = 6.
  EXPECT_EQ(v, (std::vector<std::string>{"3 300 E RET 10 10 0", "3 400 S REM 4 6 0"}));

  EXPECT_TRUE(reports::ImprimirProdutoFichaMovimentacaoTerceiro(p));
  const std::string t = folha();
  for (const char* linha : {"Ficha de Movimentação", "Código: 3 Produto: ARRUELA",
                            "Unidade de Estoque Atual: UN Saldo Anterior: 0,0000",
                            "Doc Emissão E/S TD Quantidade Saldo QTDE", "300 01/03/2026 E RET 10,0000 10,0000",
                            "400 03/03/2026 S REM 4,0000 6,0000"})
    EXPECT_NE(t.find(linha), std::string::npos) << linha << "\n" << t;

  // The same code under the other kind: the documents name supplier 7, and none names a client, so
  // the card is empty.
  p.tipo = "cliente";
  p.parte = {"7"};
  // Earlier messages are dropped so that the count below covers this call alone.
  person.clear();
  EXPECT_FALSE(reports::ImprimirProdutoFichaMovimentacaoTerceiro(p));
  ASSERT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(person.messages()[0].text, "Não existem Registros para este Relatório.");
  // Still the one sheet of the successful print above, so the empty card never reached the
  // previewer.
  EXPECT_EQ(previa.vezes, 1);

  // Two suppliers listed: the opening adds each one's latest balance before
  // the start (7 held 3 after 5, 8 held 20), and both suppliers' documents run it.
  script(
      "insert into hestoquefornecedor (cdempresa, cdfornecedor, cdproduto, dthistorico, qtestoque) values "
      "(1, 7, 3, '2026-02-10', 5);"
      "insert into hestoquefornecedor (cdempresa, cdfornecedor, cdproduto, dthistorico, qtestoque) values "
      "(1, 7, 3, '2026-02-20', 3);"
      "insert into hestoquefornecedor (cdempresa, cdfornecedor, cdproduto, dthistorico, qtestoque) values "
      "(1, 8, 3, '2026-02-15', 20);"
      "insert into hestoquefornecedor (cdempresa, cdfornecedor, cdproduto, dthistorico, qtestoque) values "
      "(1, 8, 3, '2026-03-01', 99);");
  p.tipo = "fornecedor";
  p.parte = {"7", "8"};
  // The dataset still holds the first card's two lines; the three lines expected below show that
  // filling replaces them.
  ASSERT_TRUE(reports::PreencherFichaMovimentacaoTerceiro(p, m));
  v.clear();
  for (m.first(); !m.eof(); m.next())
    v.push_back(m.field("nudocumento").asString() + " " + m.field("qtsaldo").asString() + " " +
                m.field("qtanterior").asString());
  // The opening is 3 + 20 = 23, then 23 + 10 = 33, 33 + 50 = 83 and 83 - 4 = 79. Supplier 8's 99
  // is dated on the first day, not before it, so it stays out. The opening is repeated on each
  // line.
  EXPECT_EQ(v, (std::vector<std::string>{"300 33 23", "301 83 23", "400 79 23"}));

  // A party code that is not a number and a kind that is not one are refused.
  p.parte = {"7) or (1=1"};
  // Only the presence of a message is checked here, not its wording.
  EXPECT_NE(recusa([&] { reports::PreencherFichaMovimentacaoTerceiro(p, m); }), "");
  // A valid party is put back so that the next refusal can come only from the kind.
  p.parte = {"7"};
  p.tipo = "cliente; drop";
  EXPECT_EQ(recusa([&] { reports::PreencherFichaMovimentacaoTerceiro(p, m); }),
            "Tipo de terceiro desconhecido: cliente; drop");
}

}  // namespace
}  // namespace orvane::reportstest
