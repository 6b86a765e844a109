// The cash-flow export (222) and the accrual export (223) through the print
// form, on a seeded company with a second company beside it: the CSV file the
// person names, read back as a spreadsheet reads it, and the silent end of
// the print after it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "platform/report/engine.h"
#include "reports/finance/impressao/dfc222.h"
#include "reports/print/classe/print.h"
#include "tests/reports/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::reportstest {
namespace {

using core::Date;
using reports::TfrmPrint;
using reports::TParamReport;

const Date kInicio = Date::fromCivil(2024, 3, 1);
const Date kFim = Date::fromCivil(2024, 3, 31);

// A preview that would show the report: it must never be asked for.
struct Previa : platform::report::Previewer {
  int vezes = 0;
  void preview(const platform::report::Document&, const platform::report::PreviewOptions&) override { ++vezes; }
};

class ExportacaoDfc : public ReportsFixture {
 protected:
  void SetUp() override {
    ReportsFixture::SetUp();
    reports::registrarRelatoriosFinanceiros();
    script(
        "insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA');"
        "update empresa set nmempresa='MATRIZ' where cdempresa=1;"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 10, '3.01.001', 'VENDAS');"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 11, '3.01.002', 'SERVICOS');"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 13, '4.01.001', 'DESPESAS');"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 14, '3.02.001', "
        "'DESCONTOS OBTIDOS');"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 15, '4.02.001', "
        "'JUROS ANTECIPACAO');"
        "insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (2, 10, '3.01.001', "
        "'VENDAS OUTRA');"
        "insert into empresacontabil (cdempresa, cdplcontaautpagtodesconto, cdplcontajurosantecipacao) "
        "values (1, 14, 15);"
        "insert into empresacontabil (cdempresa, cdplcontaautpagtodesconto) values (2, 10);"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (1, 1, 'CLIENTE A');"
        "insert into cliente (cdempresa, cdcliente, nmcliente) values (2, 1, 'CLIENTE OUTRA');"
        "insert into fornecedor (cdempresa, cdfornecedor, nmfornecedor) values (1, 1, 'FORNECEDOR A');"
        "insert into conta (cdempresa, cdconta, nmconta, bofluxocaixa) values (1, 1, 'BANCO FLUXO', 'S');"
        "insert into conta (cdempresa, cdconta, nmconta, bofluxocaixa) values (1, 3, 'BANCO FORA', 'N');"
        "insert into conta (cdempresa, cdconta, nmconta, bofluxocaixa) values (2, 1, 'BANCO OUTRA', 'S');");
    platform::report::setPreviewer(&previa);
  }
  void TearDown() override {
    platform::report::setPreviewer(nullptr);
    ReportsFixture::TearDown();
  }
  void saldos(const std::string& sql) { testkit::comMarcaDeSaldos(conn, sql); }
  // A bank move of `empresa` into or out of (`natureza` C or D) bank account `conta`.
  void movimento(int empresa, int cd, int conta, const char* natureza, const char* valor, int plconta = 0) {
    saldos("insert into movbancario (cdempresa, cdmovbancario, cdconta, cdnatureza, dtemissao, vllancamento, "
           "cdplconta) values (" +
           std::to_string(empresa) + ", " + std::to_string(cd) + ", " + std::to_string(conta) + ", '" + natureza +
           "', '2024-03-10', " + valor + ", " + (plconta ? std::to_string(plconta) : "null") + ")");
  }
  void baixa(int empresa, int cd, int mov, const std::string& colunas, const std::string& valores) {
    saldos("insert into baixa (cdempresa, cdbaixa, nubaixa, dtbaixa, cdmovbancario, " + colunas + ") values (" +
           std::to_string(empresa) + ", " + std::to_string(cd) + ", '" + std::to_string(cd) + "-1', '2024-03-10', " +
           std::to_string(mov) + ", " + valores + ")");
  }

  // The request the bank-move query hands for 222 over March.
  static TParamReport fluxo() {
    TParamReport p;
    p.inicializar();
    p.cdreport = 222;
    p.acdnatureza = 2;
    p.adtbaixai = kInicio;
    p.adtbaixaf = kFim;
    return p;
  }

  // Prints `p`, answering the file dialog; the refusal's text, "" after the
  // silent end.
  std::string imprimir(const TParamReport& p, const std::string& nome) {
    person.clear();
    person.answerPath(pasta / nome);
    try {
      TfrmPrint::print(p);
    } catch (const core::Abort&) {
      return {};
    } catch (const std::exception& e) {
      person.forgetAnswers();
      return e.what();
    }
    return "the print went on after the export";
  }

  // The file as a spreadsheet reads it: the header names the columns, each
  // line gives "origem|conta|valor" (with the cost centre when `centro`).
  std::vector<std::string> csv(const std::string& nome, const char* valor, bool centro = false) {
    std::ifstream in(pasta / nome, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string texto = ss.str();
    if (texto.rfind("\xEF\xBB\xBF", 0) == 0) texto.erase(0, 3);
    std::vector<std::string> linhas;
    for (const std::string& l : core::split(texto, '\n')) {
      const std::string s = core::replaceAll(l, "\r", "");
      if (!s.empty()) linhas.push_back(s);
    }
    if (linhas.empty()) return {"(no file)"};
    std::map<std::string, std::size_t> col;
    const auto cab = core::split(linhas[0], ';');
    for (std::size_t i = 0; i < cab.size(); ++i) col[cab[i]] = i;
    std::vector<std::string> r;
    for (std::size_t i = 1; i < linhas.size(); ++i) {
      const auto v = core::split(linhas[i], ';');
      std::string s = v.at(col.at("nmorigem")) + "|" + v.at(col.at("nmplconta")) + "|" + v.at(col.at(valor));
      if (centro) s += "|" + v.at(col.at("nmcntcusto"));
      r.push_back(s);
    }
    return r;
  }

  Previa previa;
};

// 222: a receivable apportioned in thirds, a payable with a discount, a bank
// move without settlement; beside them what the cash flow leaves out: a
// settlement in a bank account outside the cash flow, one paid from an
// advance, and the other company's settlement.
TEST_F(ExportacaoDfc, TheCashFlowSpreadsEachSettlementToTheCent) {
  saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, borateio, vlduplicata, "
         "dtprorrogacao) values (1, 1, 'D1', 1, 'S', 300, '2024-03-05');"
         "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdplconta, vlautpagto, "
         "dtprorrogacao) values (1, 2, 'P2', 1, 13, 100, '2024-03-05');"
         "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdplconta, vlduplicata, "
         "dtprorrogacao) values (1, 3, 'D3', 1, 10, 80, '2024-03-05');"
         "insert into adntcliente (cdempresa, cdadntcliente, cdcliente) values (1, 1, 1);"
         "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdplconta, vlduplicata, "
         "dtprorrogacao) values (2, 4, 'D4', 1, 10, 70, '2024-03-05');");
  // The receivable's thirds: two on sales, the last on services.
  for (int i = 1; i <= 3; ++i)
    exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, vlrateio) values (1, :r, 1, :c, "
         ":n, 100)",
         {{"r", i}, {"c", i < 3 ? 10 : 11}, {"n", i < 3 ? "3.01.001" : "3.01.002"}});
  movimento(1, 1, 1, "C", "100");
  movimento(1, 2, 1, "D", "90");
  movimento(1, 3, 1, "C", "50", 11);
  movimento(1, 4, 3, "C", "80");
  movimento(1, 5, 1, "C", "80");
  movimento(2, 6, 1, "C", "70");
  baixa(1, 1, 1, "cdduplicata, vlbaixa, vlliquido", "1, 100, 100");
  baixa(1, 2, 2, "cdautpagto, vlbaixa, vldesconto, vlliquido", "2, 90, 10, 90");
  baixa(1, 3, 4, "cdduplicata, vlbaixa, vlliquido", "3, 80, 80");
  baixa(1, 4, 5, "cdduplicata, cdadntcliente, vlbaixa, vlliquido", "3, 1, 80, 80");
  baixa(2, 5, 6, "cdduplicata, vlbaixa, vlliquido", "4, 70, 70");

  const std::vector<std::string> recebidos = {"recebimento|SERVICOS|50", "recebimento|VENDAS|33,33",
                                              "recebimento|VENDAS|33,33", "recebimento|SERVICOS|33,34"};
  const std::vector<std::string> pagos = {"pagamento|DESPESAS|90", "recebimento|DESCONTOS OBTIDOS|10"};
  struct Caso {
    const char* nome;
    int natureza;
    bool vencimento;
    const char* clientes;
    const char* fornecedores;
    std::vector<std::string> linhas;
    const char* recusa;
    const char* planos = "";
  };
  std::vector<std::string> ambos = pagos;
  ambos.insert(ambos.end(), recebidos.begin(), recebidos.end());
  const std::vector<Caso> casos = {
      {"ambos", 2, false, "", "", ambos, ""},
      {"credito", 1, false, "", "", recebidos, ""},
      {"debito", 0, false, "", "", pagos, ""},
      // With a due-date range the bank moves stay out.
      {"vencimento", 2, true, "", "", {pagos[0], pagos[1], recebidos[1], recebidos[2], recebidos[3]}, ""},
      {"fornecedor", 2, false, "", "1", pagos, ""},
      {"parceiros", 2, false, "1", "1", {}, "Não existem registros para serem exportados."},
      {"codigo", 2, false, "1 or 1=1", "", {}, "Código inválido na lista de clientes: 1 or 1=1."},
      // An account chosen: its own shares of the apportioned settlement, never
      // the shares of the lines of other accounts.
      {"conta", 2, false, "", "", {recebidos[1], recebidos[2]}, "", "10"},
  };
  for (const Caso& c : casos) {
    TParamReport p = fluxo();
    p.acdnatureza = c.natureza;
    if (c.vencimento) {
      p.adtvencimentoi = kInicio;
      p.adtvencimentof = kFim;
    }
    p.cdcliente = c.clientes;
    p.cdfornecedor = c.fornecedores;
    p.cdplconta = c.planos;
    const std::string arquivo = std::string(c.nome) + ".csv";
    EXPECT_EQ(imprimir(p, arquivo), c.recusa) << c.nome;
    if (*c.recusa) {
      EXPECT_FALSE(fs::exists(pasta / arquivo)) << c.nome;
      continue;
    }
    std::vector<std::string> linhas = csv(arquivo, "vlliquido");
    std::sort(linhas.begin(), linhas.end());
    std::vector<std::string> esperado = c.linhas;
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(linhas, esperado) << c.nome;
    // The file ends the print: a confirmation and nothing after it.
    ASSERT_EQ(person.messages().size(), 1u) << c.nome;
    EXPECT_EQ(person.messages()[0].text, "Exportação concluída.");
  }
  EXPECT_EQ(previa.vezes, 0);
  EXPECT_FALSE(fs::exists(pasta / "ambos.csv.csv")) << "the name keeps its one extension";
}

// 222: an invoice's items share its settlement and the settlement's interest,
// each amount closing to the cent on its last line; a receipt's items pay a
// payable the same way.
TEST_F(ExportacaoDfc, TheCashFlowSharesADocumentsItems) {
  exec("insert into plconta (cdempresa, cdplconta, nunivel, nmplconta) values (1, 16, '3.03.001', 'JUROS RECEBIDOS')");
  exec("update empresacontabil set cdplcontaduplicatajuros=16 where cdempresa=1");
  exec("insert into saida (cdempresa, cdsaida, nusaida, vltotal, vlliquido) values (1, 7, 77, 300, 300)");
  exec("insert into entrada (cdempresa, cdentrada, nuentrada, vltotal, vlliquido) values (1, 8, '88', 8, 8)");
  int item = 0;
  for (const char* v : {"100", "100", "100"})
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, vlcontabil, bogerafinanceiro) values "
         "(1, :i, 7, 10, cast(:v as numeric(18,4)), 'S')",
         {{"i", ++item}, {"v", v}});
  for (const char* v : {"1", "3", "4"})
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdplconta, vlcontabil, bogerafinanceiro) "
         "values (1, :i, 8, 13, cast(:v as numeric(18,4)), 'S')",
         {{"i", ++item}, {"v", v}});
  saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, vlduplicata) values "
         "(1, 1, 'D1', 1, 7, 300);"
         "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdentrada, vlautpagto) values "
         "(1, 2, 'P2', 1, 8, 8)");
  // A payable apportioned in thirds, settled with 100.01: each third rounds
  // up to 33.34, and the last line gives the extra cent back.
  saldos("insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, borateio, vlautpagto) values "
         "(1, 3, 'P3', 1, 'S', 300)");
  for (int i = 1; i <= 3; ++i)
    exec("insert into rateio (cdempresa, cdrateio, cdautpagto, cdplconta, nuplconta, vlrateio) values (1, :r, 3, 13, "
         "'4.01.001', 100)",
         {{"r", i}});
  movimento(1, 1, 1, "C", "101");
  movimento(1, 2, 1, "D", "1");
  movimento(1, 3, 1, "D", "100.01");
  baixa(1, 1, 1, "cdduplicata, vlbaixa, vljuro, vlliquido", "1, 100, 1, 101");
  baixa(1, 2, 2, "cdautpagto, vlbaixa, vlliquido", "2, 1, 1");
  baixa(1, 3, 3, "cdautpagto, vlbaixa, vlliquido", "3, 100.01, 100.01");
  EXPECT_EQ(imprimir(fluxo(), "itens.csv"), "");
  EXPECT_EQ(csv("itens.csv", "vlliquido"),
            (std::vector<std::string>{"pagamento|DESPESAS|33,34", "pagamento|DESPESAS|33,34",
                                      "pagamento|DESPESAS|33,33", "pagamento|DESPESAS|0,12", "pagamento|DESPESAS|0,38", "pagamento|DESPESAS|0,5",
                                      "recebimento|VENDAS|33,33", "recebimento|VENDAS|33,33",
                                      "recebimento|VENDAS|33,34", "recebimento|JUROS RECEBIDOS|0,33",
                                      "recebimento|JUROS RECEBIDOS|0,33", "recebimento|JUROS RECEBIDOS|0,34"}));
}

// 223: a receivable with advance interest over three apportionment lines, an
// invoice apportioned as a whole (its items not read again), a payable on its
// own account, and the other company's title, by issue date.
TEST_F(ExportacaoDfc, TheAccrualExportSplitsEachTitleOnce) {
  exec("insert into cntcusto (cdempresa, cdcntcusto, nunivel, nmcntcusto) values (1, 1, '1.01.001', 'LOJA')");
  saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, borateio, vlduplicata, "
         "vljurosantecipacao, dtemissao) values (1, 1, 'D1', 1, 'S', 300, 4, '2024-03-05');"
         "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, vlduplicata, dtemissao) "
         "values (1, 2, 'D2', 1, 7, 100, '2024-03-06');"
         "insert into autpagto (cdempresa, cdautpagto, nuautpagto, cdfornecedor, cdplconta, vlautpagto, dtemissao) "
         "values (1, 3, 'P3', 1, 13, 70, '2024-03-07');"
         "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdplconta, vlduplicata, dtemissao) "
         "values (2, 4, 'D4', 1, 10, 50, '2024-03-05');"
         "insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdplconta, vlduplicata, dtemissao) "
         "values (1, 5, 'D5', 1, 10, 60, '2024-04-01');");
  for (int i = 1; i <= 3; ++i)
    exec("insert into rateio (cdempresa, cdrateio, cdduplicata, cdplconta, nuplconta, cdcntcusto, vlrateio) values "
         "(1, :r, 1, 10, '3.01.001', 1, 100)",
         {{"r", i}});
  exec("insert into saida (cdempresa, cdsaida, nusaida, borateio, vltotal, vlliquido) values (1, 7, 77, 'S', 200, 200)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, vlcontabil, bogerafinanceiro) values "
       "(1, 71, 7, 10, 200, 'S')");
  exec("insert into rateio (cdempresa, cdrateio, cdsaida, cdplconta, nuplconta, vlrateio) values "
       "(1, 10, 7, 11, '3.01.002', 150)");
  exec("insert into rateio (cdempresa, cdrateio, cdsaida, cdplconta, nuplconta, vlrateio) values "
       "(1, 11, 7, 10, '3.01.001', 50)");

  TParamReport p;
  p.inicializar();
  p.cdreport = 223;
  p.acdnatureza = 2;
  p.adtemissaoi = kInicio;
  p.adtemissaof = kFim;
  EXPECT_EQ(imprimir(p, "dre"), "");
  EXPECT_EQ(csv("dre.csv", "vlautpagto", true),
            (std::vector<std::string>{"PAGAMENTO|DESPESAS|70|", "PAGAMENTO|JUROS ANTECIPACAO|4|",
                                      "RECEBIMENTO|VENDAS|100|LOJA", "RECEBIMENTO|VENDAS|100|LOJA",
                                      "RECEBIMENTO|VENDAS|100|LOJA", "RECEBIMENTO|VENDAS|25|",
                                      "RECEBIMENTO|SERVICOS|75|"}));
  EXPECT_EQ(person.messages().size(), 1u);
  EXPECT_EQ(previa.vezes, 0);

  p.acdnatureza = 0;
  EXPECT_EQ(imprimir(p, "pagar.csv"), "");
  EXPECT_EQ(csv("pagar.csv", "vlautpagto"), (std::vector<std::string>{"PAGAMENTO|DESPESAS|70"}));
}

// 223: an invoice with one item apportioned and one not is read by two
// queries; its receivable's advance interest is still one line.
TEST_F(ExportacaoDfc, TheAccrualExportWritesATitlesInterestOnce) {
  saldos("insert into duplicata (cdempresa, cdduplicata, nuduplicata, cdcliente, cdsaida, vlduplicata, "
         "vljurosantecipacao, dtemissao) values (1, 6, 'D6', 1, 8, 100, 3, '2024-03-05')");
  exec("insert into saida (cdempresa, cdsaida, nusaida, vltotal, vlliquido) values (1, 8, 88, 100, 100)");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, vlcontabil, bogerafinanceiro, borateio) "
       "values (1, 81, 8, 10, 60, 'S', 'S')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdplconta, vlcontabil, bogerafinanceiro) values "
       "(1, 82, 8, 10, 40, 'S')");
  exec("insert into rateio (cdempresa, cdrateio, cditsaida, cdplconta, nuplconta, vlrateio) values "
       "(1, 20, 81, 11, '3.01.002', 60)");
  TParamReport p;
  p.inicializar();
  p.cdreport = 223;
  p.acdnatureza = 1;
  p.adtemissaoi = kInicio;
  p.adtemissaof = kFim;
  EXPECT_EQ(imprimir(p, "juros.csv"), "");
  EXPECT_EQ(csv("juros.csv", "vlautpagto"),
            (std::vector<std::string>{"PAGAMENTO|JUROS ANTECIPACAO|3", "RECEBIMENTO|VENDAS|40",
                                      "RECEBIMENTO|SERVICOS|60"}));
}

}  // namespace
}  // namespace orvane::reportstest
