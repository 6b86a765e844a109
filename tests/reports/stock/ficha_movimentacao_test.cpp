// The product movement cards of the product query screen (246 and its older
// form 245): each product's documents of the range day by day in the card's
// order with the running quantity from the opening history, the values and
// notes of each source, the negative-stock selection, and the printed card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/classe/query.h"
#include "platform/db/dataset.h"
#include "reports/print/classe/print.h"
#include "reports/stock/impressao/ficha_movimentacao2.h"
#include "reports/stock/impressao/ficha_movimentacaoold.h"
#include "reports/stock/impressao/relatorios_estoque.h"
#include "stock/products/controller/consulta_produto_relatorio.h"
#include "tests/reports/fixture.h"

namespace orvane::reportstest {
namespace {

using core::Date;
using Linhas = std::vector<std::vector<std::string>>;

class FichaMovimentacao : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosEstoque();
    script(
        "insert into tpproduto (cdempresa, cdtpproduto, nmtpproduto, boestoque, boservico) values (1, 901, 'MERC', "
        "'S', 'N');"
        "insert into unidade (cdempresa, cdunidade, nmunidade) values (1, 901, 'UNIDADES');"
        "update cfop set boestoque='S' where cdcfop in (1102, 5102);"
        "insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 901, 'PERDA', 'S');"
        "insert into tpmovto (cdempresa, cdtpmovto, nmtpmovto, tpmovto) values (1, 902, 'PRODUCAO', 'E');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 1, 'ACO FORTE');");
    cliente(1, "OFICINA CENTRAL");
    for (int cd : {1, 2, 3})
      exec("insert into produto (cdempresa, cdproduto, nmproduto, cdtpproduto, cdunidade) values (1, :c, :n, 901, 901)",
           {{"c", cd}, {"n", std::string(cd == 1 ? "PARAFUSO SEXTAVADO ZINCADO DE ROSCA INTEIRA M12" : cd == 2 ? "PORCA" : "ARRUELA")}});
  }
  void historico(int cd, Date dia, double qt, const std::string& custo, const std::string& saldo) {
    exec("insert into hcustomedio (cdempresa, cdproduto, dthistorico, qtestoque, vlcustomedio, vlsaldovalor) values "
         "(1, :c, :d, :q, cast(:v as numeric(18,4)), cast(:s as numeric(18,4)))",
         {{"c", cd}, {"d", dia}, {"q", qt}, {"v", custo}, {"s", saldo}});
  }
  void compra(int cd, int produto, Date dia, double qt, const std::string& valor, const std::string& icms,
              const std::string& recupera, const std::string& saldo) {
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, cdfornecedor, dtemissao, dtsaida) values (1, :c, :n, "
         "1, :d, :d)",
         {{"c", cd}, {"n", 7000 + cd}, {"d", dia}});
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cdcfop, qtitem, vltotal, vlicms, "
         "borecuperaicms, vlcustomedio, vlsaldovalor) values (1, :c, :c, :p, 1102, :q, cast(:v as numeric(18,4)), "
         "cast(:i as numeric(18,4)), :r, 2, cast(:s as numeric(18,4)))",
         {{"c", cd}, {"p", produto}, {"q", qt}, {"v", valor}, {"i", icms}, {"r", recupera}, {"s", saldo}});
  }
  void nota(int cd, int produto, Date dia, double qt, const std::string& tpentsai, int finalidade = 1,
            const std::string& situacao = "00") {
    exec("insert into saida (cdempresa, cdsaida, nusaida, cdcliente, tpentsai, dtemissao, nustdocumento, "
         "cdnfefinalidade) values (1, :c, :n, 1, :t, :d, :s, :f)",
         {{"c", cd}, {"n", 500 + cd}, {"t", tpentsai}, {"d", dia}, {"s", situacao}, {"f", finalidade}});
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdcfop, qtitem, vlcustomedio, vlsaldovalor) "
         "values (1, :c, :c, :p, 5102, :q, 2.5, 30)",
         {{"c", cd}, {"p", produto}, {"q", qt}});
  }
  void movto(int cd, int produto, Date dia, double qt, int tipo, const std::string& unitario,
             const std::string& custo, const std::string& saldo) {
    exec("insert into movto (cdempresa, cdmovto, cdtpmovto, dtemissao) values (1, :c, :t, :d)",
         {{"c", cd}, {"t", tipo}, {"d", dia}});
    exec("insert into itmovto (cdempresa, cditmovto, cdmovto, cdproduto, qtitem, vlunitario, vltotal, vlcustomedio, "
         "vlsaldovalor) values (1, :c, :c, :p, :q, cast(:u as numeric(18,4)), 0, cast(:m as numeric(18,4)), "
         "cast(:s as numeric(18,4)))",
         {{"c", cd}, {"p", produto}, {"q", qt}, {"u", unitario}, {"m", custo}, {"s", saldo}});
  }
  // The request as the product query screen hands it to the print form.
  reports::TParamReport pedido(const char* no, const std::vector<std::string>& produtos, bool negativo = false) {
    stock::FiltroConsultaProduto f;
    f.cdempresa = 1;
    f.produto = produtos;
    f.dti = inicio;
    f.dtf = fim;
    f.estoqueNegativo = negativo;
    const stock::PedidoRelatorioProduto p =
        stock::TControllerConsultaProduto::Pedido(*stock::TControllerConsultaProduto::No(no), f);
    reports::TParamReport r;
    r.inicializar();
    r.cdreport = p.cdreport;
    r.dti = p.dti;
    r.dtf = p.dtf;
    r.cdproduto = p.cdproduto;
    r.cdgrupo = p.cdgrupo;
    r.bogrupo = p.bogrupo;
    r.bonegativo = p.bonegativo;
    return r;
  }
  static Linhas linhas(platform::db::Dataset& m, const std::vector<std::string>& campos) {
    Linhas r;
    for (m.first(); !m.eof(); m.next()) {
      std::vector<std::string> v;
      for (const std::string& c : campos) v.push_back(m.field(c).asString());
      r.push_back(v);
    }
    return r;
  }
  std::vector<std::string> imprimir(reports::TParamReport r) {
    r.dssaida = "pdf";
    r.dspath = pasta.string();
    r.nucodigo = "ficha";
    EXPECT_TRUE(reports::TfrmPrint::print(r));
    return orvane::testreport::lines(pdfText(pasta / "ficha.pdf"));
  }
  const Date inicio = Date::fromCivil(2026, 3, 1), fim = Date::fromCivil(2026, 3, 31);
  const Date dia = Date::fromCivil(2026, 3, 10);
};

// Opening 10, a receipt of 5 and an invoice of 3 on one day: the receipt
// first (15), then the invoice (12), the totals on both lines; the receipt's
// value leaves out its recoverable ICMS, the invoice's is cost × quantity.
TEST_F(FichaMovimentacao, TheReceiptComesBeforeTheInvoiceOfTheSameDay) {
  historico(1, Date::fromCivil(2026, 2, 27), 10, "2", "20");
  historico(1, Date::fromCivil(2026, 3, 5), 99, "9", "999");  // inside the range: not the opening
  nota(1, 1, dia, 3, "S");
  compra(1, 1, dia, 5, "50", "9", "S", "41");
  nota(2, 1, dia, 1, "S", 2);         // complementary: absent
  nota(3, 1, dia, 1, "S", 1, "02");  // cancelled: absent
  const reports::TParamReport r = pedido("246 - Ficha de Movimentação 2", {"1"});
  persistence::TDataClient mtb;
  reports::TImpressaoFichaMovimentacao2::Executar(mtb, r.cdproduto, r.bonegativo, r.bogrupo, r.dtf, r.dti, r.cdgrupo);
  // The run's progress window, advanced as it goes and closed at its end.
  {
    const auto vistas = person.progresses();
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.front().title, "Ficha de Movimentação");
    EXPECT_GT(vistas.front().updates, 2);
    for (const auto& v : vistas) EXPECT_TRUE(v.closed) << v.title;
  }
  EXPECT_EQ(linhas(mtb.m, {"tpentsai", "tipo", "nudocumento", "nmpessoa", "qtitem", "qtestoque", "qtsaldoanterior",
                           "qtentrada", "qtsaida", "vltotal", "vlsaldovalor", "qtsaldo", "vlcustomedioanterior",
                           "dsobservacao"}),
            (Linhas{{"Entrada", "COMPRA", "7001", "ACO FORTE", "5", "15", "15", "5", "-3", "41", "41", "41", "2",
                     "CFOP 1102"},
                    {"Saída", "NF", "501", "OFICINA CENTRAL", "-3", "12", "12", "5", "-3", "7,5", "30", "30", "2",
                     "CFOP 5102"}}));
  mtb.m.first();
  EXPECT_EQ(mtb.m.field("nmproduto").asString(), "PARAFUSO SEXTAVADO ZINCADO DE ROSCA");
  EXPECT_EQ(mtb.m.field("nmunidade").asString(), "UNIDADE");

  const auto l = imprimir(r);
  const std::string t = orvane::testreport::joinLines(l);
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Ficha de Movimentação 2 Página 1 de 1")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Período: 01/03/2026 até 31/03/2026")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Entradas: 5,0000 Saídas: -3,0000")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(
      l, "10/03/2026 Entrada COMPRA 7001 ACO FORTE 5,0000 15,0000 2,0000 41,00 41,00 CFOP 1102"))
      << t;
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Total do produto 2,0000 48,50")) << t;
}

// A stock move in comes before an invoice out of the same day; a stock move
// without value balance shows no average cost; a product without movement
// has no line whatever its opening.
TEST_F(FichaMovimentacao, AStockMoveInComesBeforeAnInvoiceOutOfTheSameDay) {
  historico(3, Date::fromCivil(2026, 2, 1), 8, "1", "8");
  nota(1, 2, dia, 2, "S");
  movto(1, 2, dia, 4, 902, "3", "0", "12");
  movto(2, 2, Date::fromCivil(2026, 3, 11), 1, 901, "3", "0", "0");
  persistence::TDataClient mtb;
  reports::TImpressaoFichaMovimentacao2::Executar(mtb, "2\n3", false, false, fim, inicio, "");
  EXPECT_EQ(linhas(mtb.m, {"cdproduto", "tpentsai", "tipo", "qtitem", "qtestoque", "vlcustomedio"}),
            (Linhas{{"2", "Entrada", "MOVTO", "4", "4", "3"},
                    {"2", "Saída", "NF", "-2", "2", "2,5"},
                    {"2", "Saida", "MOVTO", "-1", "1", "0"}}));
}

// A receipt for a production order names the order and the order's stock
// move out of the product; a stock move of an order invoiced names the
// order's first invoice, with its CFOP for a move in.
TEST_F(FichaMovimentacao, TheNotesNameTheProductionOrderAndItsDocuments) {
  script(
      "insert into pedido (cdempresa, cdpedido, cdcliente) values (1, 1, 1);"
      "insert into itpedido (cdempresa, cditpedido, cdpedido, cdproduto) values (1, 1, 1, 2);"
      "insert into ordproducao (cdempresa, cdordproducao, cditpedido, cdproduto) values (1, 40, 1, 2);");
  compra(1, 2, dia, 5, "10", "0", "N", "10");
  exec("update itentrada set cdordproducao=40 where cditentrada=1");
  movto(1, 2, dia, 4, 902, "3", "0", "12");
  movto(2, 2, dia, 1, 901, "3", "0", "9");
  exec("update movto set cdordproducao=40");
  nota(1, 2, Date::fromCivil(2026, 4, 2), 2, "S");  // the order's invoice, after the range
  exec("update itsaida set cditpedido=1");
  persistence::TDataClient mtb;
  reports::TImpressaoFichaMovimentacao2::Executar(mtb, "2", false, false, fim, inicio, "");
  EXPECT_EQ(linhas(mtb.m, {"tipo", "dsobservacao"}),
            (Linhas{{"COMPRA", "CFOP 1102 OP 40 Baixa 2"},
                    {"MOVTO", "OP 40 NF Fatura 501 CFOP 5102"},
                    {"MOVTO", "OP 40 NF Fatura 501"}}));
}

// A product or group code carrying a quote or a semicolon is refused before
// any query runs; the intended filter's rows stay what they are.
TEST_F(FichaMovimentacao, ACodeCarryingAQuoteIsRefused) {
  nota(1, 2, dia, 2, "S");
  persistence::TDataClient mtb;
  for (const char* codigo : {"2' or '1'='1", "2; delete from produto"}) {
    EXPECT_NE(recusa([&] {
                reports::TImpressaoFichaMovimentacao2::Executar(mtb, codigo, false, false, fim, inicio, "");
              }),
              "")
        << codigo;
    EXPECT_NE(recusa([&] {
                reports::TImpressaoFichaMovimentacao2::Executar(mtb, "", false, false, fim, inicio, codigo);
              }),
              "")
        << codigo;
  }
  reports::TImpressaoFichaMovimentacao2::Executar(mtb, "2", false, false, fim, inicio, "");
  EXPECT_EQ(mtb.m.recordCount(), 1);
}

// "Estoque Negativo" keeps only the products whose running quantity goes
// below zero on some line.
TEST_F(FichaMovimentacao, NegativeStockKeepsOnlyProductsThatGoBelowZero) {
  historico(1, Date::fromCivil(2026, 2, 27), 10, "2", "20");
  nota(1, 1, dia, 3, "S");
  nota(2, 3, dia, 1, "S");
  const reports::TParamReport r = pedido("246 - Ficha de Movimentação 2", {"1", "3"}, true);
  persistence::TDataClient mtb;
  reports::TImpressaoFichaMovimentacao2::Executar(mtb, r.cdproduto, r.bonegativo, r.bogrupo, r.dtf, r.dti, r.cdgrupo);
  EXPECT_EQ(linhas(mtb.m, {"cdproduto", "qtestoque"}), (Linhas{{"3", "-1"}}));
}

// The older card: the opening texts on every line, the quantity cut at 12
// characters; a stock move in with a stored cost of zero shows its unit value.
TEST_F(FichaMovimentacao, TheOlderCardRepeatsTheOpeningTexts) {
  historico(1, Date::fromCivil(2026, 2, 27), 1234567, "2", "2469134");
  movto(1, 1, dia, 4, 902, "3", "0", "12");
  movto(2, 1, Date::fromCivil(2026, 3, 12), 2, 902, "3", "2,75", "17");
  const reports::TParamReport r = pedido("245 - Ficha de Movimentação", {"1"});
  persistence::TDataClient mtb;
  reports::TImpressaoFichaMovimentacaoOld::Executar(mtb, r.cdproduto, r.bonegativo, r.bogrupo, r.dtf, r.dti,
                                                     r.cdgrupo);
  EXPECT_EQ(linhas(mtb.m, {"QTSALDOANT", "QTSALDOV", "dtemissao", "qtestoque", "vlcustomedio"}),
            (Linhas{{"1.234.567,00", "2.469.134,00", "10/03/2026", "1234571", "3"},
                    {"1.234.567,00", "2.469.134,00", "12/03/2026", "1234573", "2,75"}}));
  EXPECT_FALSE(mtb.m.hasField("nmpessoa"));

  const auto l = imprimir(r);
  const std::string t = orvane::testreport::joinLines(l);
  EXPECT_TRUE(orvane::testreport::hasLine(l, "Ficha de Movimentação Página 1 de 1")) << t;
  EXPECT_TRUE(orvane::testreport::hasLine(
      l, "Produto: 1 PARAFUSO SEXTAVADO ZINCADO DE ROSCA UNIDADE Saldo anterior: 1.234.567,00 Valor: 2.469.134,00")) << t;
}

}  // namespace
}  // namespace orvane::reportstest
