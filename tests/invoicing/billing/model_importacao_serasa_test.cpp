// The credit bureau's usage sheet, as .xlsx and .xls files made here, turned
// into a billing run's orders: one per customer matched by CNPJ (a number
// cell that lost its leading zero included), one item per row at the
// product's sale price, dated the run's billing date; the rows up to the first
// empty column A; a header alone, cells that do not fit (a fractional or
// negative quantity, a CNPJ of the wrong size, a name longer than a
// product's, a value no amount holds) and customers or products not on file.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/office/workbook.h"
#include "invoicing/billing/model/importacao_serasa.h"
#include "tests/invoicing/fixture.h"
#include "tests/support/xls.h"

namespace {

using namespace orvane;
using invoicingtest::recusa;
using services::TImportacaoSerasa;
namespace fs = std::filesystem;

// A cell: empty, text or number.
struct Celula {
  enum { Vazia, Texto, Numero } tipo = Vazia;
  std::string texto;
  double numero = 0;
  Celula() = default;
  Celula(const char* t) : tipo(Texto), texto(t) {}
  Celula(double n) : tipo(Numero), numero(n) {}
};
using Linhas = std::vector<std::vector<Celula>>;

const Linhas kCabecalho = {{"ASSOCIADO", "CNPJ", "NOME", "PRODUTO", "DESCRICAO", "QUANTIDADE"}};

fs::path planilha(const std::string& nome, bool xls, const Linhas& linhas) {
  const fs::path p = testkit::testDir() / (nome + (xls ? ".xls" : ".xlsx"));
  if (xls) {
    std::string lit = "[";
    for (const auto& l : linhas) {
      lit += "[";
      for (const Celula& c : l) {
        if (c.tipo == Celula::Vazia) lit += "None";
        if (c.tipo == Celula::Numero) lit += std::to_string(c.numero);
        if (c.tipo == Celula::Texto) lit += "\"" + c.texto + "\"";
        lit += ", ";
      }
      lit += "], ";
    }
    testkit::escreverXls(p, lit + "]");
  } else {
    platform::office::Workbook wb(p);
    wb.addSheet("Planilha1");
    for (std::size_t r = 0; r < linhas.size(); ++r)
      for (std::size_t c = 0; c < linhas[r].size(); ++c) {
        const Celula& v = linhas[r][c];
        if (v.tipo == Celula::Texto) wb.write(int(r), int(c), v.texto);
        if (v.tipo == Celula::Numero) wb.write(int(r), int(c), v.numero);
      }
    wb.close();
  }
  return p;
}

Linhas com(Linhas corpo) {
  Linhas l = kCabecalho;
  l.insert(l.end(), corpo.begin(), corpo.end());
  return l;
}

class ImportacaoSerasa : public invoicingtest::NotaFixture {
 protected:
  static void SetUpTestSuite() {
    NotaFixture::SetUpTestSuite();
    s->fixedNow = core::DateTime::fromCivil(2025, 4, 2, 9, 0, 0);
    exec("insert into tpfaturamento (cdempresa, cdtpfaturamento, nmtpfaturamento, bopedido, cdtppedidoarquivo) "
         "values (1, 1, 'SERASA', 'S', 5)");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj) values (1, 801, 'ASSOC A', "
         "'01.234.567/0001-95')");
    exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj) values (1, 802, 'ASSOC B', "
         "'12.345.678/0001-95')");
    produto(71, "CONSULTA PF");
    produto(72, "CONSULTA PJ");
    exec("update produto set vlvenda=2.5 where cdempresa=1 and cdproduto=71");
    exec("update produto set vlvenda=4 where cdempresa=1 and cdproduto=72");
    produto(73, "CONSULTA OURO");
    exec("update produto set vlvenda=500000000000 where cdempresa=1 and cdproduto=73");
    for (int f = 1; f <= 6; ++f)
      exec("insert into faturamento (cdempresa, cdfaturamento, cdtpfaturamento, cdstfaturamento, dtfaturamento, "
           "dtvencimento) values (1, :f, 1, 1, '2025-03-15', '2025-04-10')",
           {{"f", f}});
  }
  static std::string pedidos(int run) {
    return persistence::TGetSQL::getStr(
        "select list(p.cdcliente || ':' || cast(p.vltotal as numeric(18,2)) || '/' || (select count(*) from itpedido i "
        "where i.cdempresa=p.cdempresa and i.cdpedido=p.cdpedido) || '/' || p.cdtppedido || '/' || p.cdstpedido || "
        "'/' || p.dtemissao, ' ') from (select * from pedido where cdempresa=1 and cdfaturamento=:f order by "
        "cdcliente) p",
        {{"f", run}});
  }
};

TEST_F(ImportacaoSerasa, OneOrderPerCustomerOneItemPerRowUpToTheFirstEmptyRow) {
  const Linhas linhas = com({{1001, 1234567000195.0, "ASSOC A", 10, "CONSULTA PF  ", 3},
                             {1001, "1234567000195", "ASSOC A", 11, "CONSULTA PJ", 2},
                             {1002, "12.345.678/0001-95", "ASSOC B", 10, "CONSULTA PF", 1},
                             {},
                             {9999, "99999999000199", "NINGUEM", 10, "NADA", 1}});
  int run = 1;
  for (bool xls : {false, true}) {
    SCOPED_TRACE(xls ? ".xls" : ".xlsx");
    const std::size_t janelas = s->person.progresses().size();
    ASSERT_TRUE(TImportacaoSerasa::Executar(run, planilha("uso", xls, linhas)));
    // 3 × 2.50 + 2 × 4.00 for ASSOC A; dated the run's billing date.
    EXPECT_EQ(pedidos(run), "801:15.50/2/5/1/2025-03-15 802:2.50/1/5/1/2025-03-15");
    // One progress window followed the run (three rows through reading,
    // checking and building, two orders through configuring and writing),
    // each step with its text, closed at the end.
    const auto vistas = s->person.progresses();
    ASSERT_EQ(vistas.size(), janelas + 1);
    EXPECT_EQ(vistas.back().title, "Importar Serasa");
    EXPECT_GE(vistas.back().updates, 3 * 3 + 2 * 2);
    EXPECT_EQ(vistas.back().texts,
              (std::vector<std::string>{"Cliente: 1001", "Cliente: 1001", "Cliente: 1002", "Consistir Arquivo",
                                        "Consistir Arquivo", "Consistir Arquivo", "Cliente: ASSOC A",
                                        "Cliente: ASSOC A", "Cliente: ASSOC B", "Configurar Pedido",
                                        "Configurar Pedido", "Inserindo pedido", "Inserindo pedido"}));
    EXPECT_TRUE(vistas.back().closed);
    ++run;
  }
}

TEST_F(ImportacaoSerasa, AHeaderAloneWritesNothingAndABadRowStopsBeforeWriting) {
  const std::int64_t antes = num("select count(*) from pedido");
  for (bool xls : {false, true}) {
    SCOPED_TRACE(xls ? ".xls" : ".xlsx");
    EXPECT_TRUE(TImportacaoSerasa::Executar(3, planilha("cabecalho", xls, kCabecalho)));
    EXPECT_EQ(recusa([&] {
                TImportacaoSerasa::Executar(
                    3, planilha("fracao", xls,
                                com({{1002, "12.345.678/0001-95", "ASSOC B", 10, "CONSULTA PF", 1},
                                     {1002, "12.345.678/0001-95", "ASSOC B", 10, "CONSULTA PF", 2.5}})));
              }),
              "Célula F3: '2.5' não é um valor inteiro válido.");
    EXPECT_EQ(recusa([&] {
                TImportacaoSerasa::Executar(
                    3, planilha("codigo", xls, com({{"A-1", "12.345.678/0001-95", "ASSOC B", 10, "CONSULTA PF", 1}})));
              }),
              "Célula A2: 'A-1' não é um valor inteiro válido.");
    // A huge cell shows only its start, cut before a character.
    const std::string codigoLongo = std::string(59, '1') + "Ç" + std::string(5000, '9');
    EXPECT_EQ(recusa([&] {
                TImportacaoSerasa::Executar(
                    3, planilha("codigo", xls,
                                com({{codigoLongo.c_str(), "12.345.678/0001-95", "ASSOC B", 10, "CONSULTA PF", 1}})));
              }),
              "Célula A2: '" + std::string(59, '1') + "…' não é um valor inteiro válido.");
    // Cells that cannot name a customer or a product, or a negative usage,
    // refuse the sheet by their place; a good row before them writes nothing.
    const std::string longo(121, 'X'), cnpjLongo(70, '1');
    const struct {
      Celula cnpj, produto, quantidade;
      std::string mensagem;
    } danificadas[] = {
        {"12.345.678", "CONSULTA PF", 1, "Célula B3: '12.345.678' não é um CNPJ válido."},
        {cnpjLongo.c_str(), "CONSULTA PF", 1,
         "Célula B3: '" + std::string(60, '1') + "…' não é um CNPJ válido."},
        {"12.345.678/0001-95", longo.c_str(), 1, "Célula E3: o nome do produto passa de 120 caracteres."},
        {"12.345.678/0001-95", "CONSULTA PF", -3, "Célula F3: a quantidade usada não pode ser negativa."},
        {"12.345.678/0001-95", "CONSULTA PF", 99999999999.0,
         "Célula F3: '99999999999' não é um valor inteiro válido."},
        {"12.345.678/0001-95", "CONSULTA OURO", 5000,
         "Célula F3: a quantidade dá um valor fora do intervalo ao preço do produto."},
    };
    for (const auto& d : danificadas)
      EXPECT_EQ(recusa([&] {
                  TImportacaoSerasa::Executar(
                      3, planilha("danificada", xls,
                                  com({{1002, "12.345.678/0001-95", "ASSOC B", 10, "CONSULTA PF", 1},
                                       {1002, d.cnpj, "ASSOC B", 10, d.produto, d.quantidade}})));
                }),
                d.mensagem);
  }
  // A file that is no workbook at all, or a cut one, is refused as a whole.
  for (const std::string& conteudo : {std::string("isto não é uma planilha"), std::string("PK\x03\x04" "cortado")}) {
    const fs::path p = testkit::testDir() / "danificada.xlsx";
    std::ofstream(p, std::ios::binary) << conteudo;
    EXPECT_EQ(recusa([&] { TImportacaoSerasa::Executar(3, p); }).rfind("danificada.xlsx: ", 0), 0u) << conteudo;
  }
  EXPECT_EQ(num("select count(*) from pedido"), antes);

  // Customers and products not on file are listed together, in sheet order;
  // a row without customer reports only the customer.
  s->person.clear();
  EXPECT_FALSE(TImportacaoSerasa::Executar(
      4, planilha("faltas", false,
                  com({{9999, 99999999000199.0, "NINGUEM", 10, "NADA", 1},
                       {1002, "12.345.678/0001-95", "ASSOC B", 10, "RAIO X", 1}}))));
  ASSERT_EQ(s->person.shownTexts().size(), 1u);
  EXPECT_EQ(s->person.shownTexts()[0],
            "Cliente 9999 - 99.999.999/0001-99\rNINGUEM inexistente.\nProduto RAIO X inexistente.\n");
  EXPECT_EQ(num("select count(*) from pedido"), antes);
}

TEST_F(ImportacaoSerasa, AnAlphanumericCnpjMatchesWithOrWithoutItsPunctuation) {
  exec("insert into cliente (cdempresa, cdcliente, nmcliente, nucnpj) values (1, 803, 'ASSOC C', "
       "'12.ABC.345/01DE-35')");
  ASSERT_TRUE(TImportacaoSerasa::Executar(
      5, planilha("alfanumerico", false,
                  com({{1003, "12abc34501de35", "ASSOC C", 10, "CONSULTA PF", 2},
                       {1003, "12.ABC.345/01DE-35", "ASSOC C", 10, "CONSULTA PF", 1}}))));
  EXPECT_EQ(pedidos(5), "803:7.50/2/5/1/2025-03-15");
}

}  // namespace
