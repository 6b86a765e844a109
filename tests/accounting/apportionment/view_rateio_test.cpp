// The apportionment dialog offscreen over a real database copy: the level
// check, applying a type, the CSV import and the confirmation with what it
// writes to the rows, the source's flag and the documents' own accounts.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accounting/apportionment/view/rateio.h"
#include "core/currency.h"
#include "core/errors.h"
#include "platform/db/query.h"
#include "platform/widgets/datagrid.h"
#include "tests/accounting/view_fixture.h"

namespace orvane::accountingtest {
namespace {

using accounting::TrateioParametro;
using accounting::view::Tfrmrateio;
using core::Currency;

Currency reais(const char* texto) { return Currency::parse(texto); }

class DialogoRateio : public TelasContabeis {
 protected:
  void SetUp() override {
    TelasContabeis::SetUp();
    // An invoice 10 with two items and a receivable, a receivable of its own;
    // a goods receipt 30 with an item and a payable, a payable of its own.
    exec("insert into produto (cdempresa, cdproduto, nmproduto) values (1, 7, 'PARAFUSO')");
    exec("insert into saida (cdempresa, cdsaida, nusaida, dtemissao, vltotal, cdplconta, nuplconta, cdcntcusto, "
         "nucntcusto) values (1, 10, '100', '2026-03-05', 0.25, 2, '1.01', 1, '1')");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cddigitado, cdplconta, nuplconta) "
         "values (1, 11, 10, 7, 'P-7', 3, '1.02')");
    exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdproduto, cdplconta, nuplconta) "
         "values (1, 12, 10, 7, 3, '1.02')");
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, dtemissao, cdsaida, vlduplicata, cdplconta, "
         "nuplconta) values (1, 20, '100-1', '2026-03-05', 10, 0.25, 2, '1.01')");
    exec("insert into duplicata (cdempresa, cdduplicata, nuduplicata, dtemissao, vlduplicata, cdplconta, nuplconta, "
         "cdcntcusto, nucntcusto) values (1, 21, '77', '2026-03-06', 0.10, 2, '1.01', 1, '1')");
    exec("insert into entrada (cdempresa, cdentrada, nuentrada, dtemissao, vltotal, cdplconta, nuplconta, "
         "cdcntcusto, nucntcusto) values (1, 30, '300', '2026-04-01', 10, 5, '2.01', 2, '2')");
    exec("insert into itentrada (cdempresa, cditentrada, cdentrada, cdproduto, cddigitado, cdplconta, nuplconta, "
         "cdcntcusto, nucntcusto) values (1, 31, 30, 7, 'P-7', 6, '2.02', 2, '2')");
    exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, dtemissao, cdentrada, vlautpagto) "
         "values (1, 40, '300-1', '2026-04-01', 30, 10)");
    exec("insert into autpagto (cdempresa, cdautpagto, nuautpagto, dtemissao, vlautpagto) "
         "values (1, 41, '88', '2026-04-02', 10)");
  }

  // A stored apportionment row of a source column.
  void rateio(std::int32_t cd, const std::string& coluna, std::int32_t codigo, const char* valor,
              std::int32_t cdplconta = 2, const char* nuplconta = "1.01") {
    exec("insert into rateio (cdempresa, cdrateio, " + coluna +
             ", cdplconta, nuplconta, vlrateio) values (1, :r, :c, :p, :nu, :v)",
         {{"r", cd}, {"c", codigo}, {"p", cdplconta}, {"nu", std::string(nuplconta)}, {"v", reais(valor)}});
  }
  // An apportionment type of nature `natureza` with items of these percentages on `nuplconta`.
  void tipo(std::int32_t cd, int natureza, const std::vector<double>& percentuais, std::int32_t cdplconta,
            const std::string& nuplconta) {
    exec("insert into tprateio (cdempresa, cdtprateio, nmtprateio, cdnatureza) values (1, :c, 'TIPO', :n)",
         {{"c", cd}, {"n", natureza}});
    std::int32_t item = cd * 100;
    for (double p : percentuais)
      exec("insert into ittprateio (cdempresa, cdittprateio, cdtprateio, cdplconta, nuplconta, prrateio) "
           "values (1, :i, :t, :p, :nu, :pr)",
           {{"i", ++item}, {"t", cd}, {"p", cdplconta}, {"nu", nuplconta}, {"pr", p}});
  }
  static TrateioParametro pedido(const std::string& tabela, std::int32_t codigo, const char* valor, int natureza) {
    TrateioParametro p;
    p.tabela = tabela;
    p.codigo = codigo;
    p.valor = reais(valor);
    p.cdnatureza = natureza;
    return p;
  }
  static Tfrmrateio& dialogo(QDialog& d) { return dynamic_cast<Tfrmrateio&>(d); }
  static void clicar(QDialog& d, const char* botao) {
    auto* b = d.findChild<QPushButton*>(botao);
    ASSERT_NE(b, nullptr) << botao;
    b->click();
  }
  static void linha(db::Dataset& q, const char* nuplconta, const char* valor) {
    q.append();
    q.field("nuplconta").setString(nuplconta);
    q.field("vlrateio").setCurrency(reais(valor));
    q.post();
  }
  // The stored values of the source's rows, in key order.
  std::vector<std::string> valores(const std::string& coluna, std::int32_t codigo) {
    db::Query q(conn);
    q.open("select vlrateio from rateio where cdempresa=1 and " + coluna + "=" + std::to_string(codigo) +
           " order by cdrateio");
    std::vector<std::string> v;
    for (q.first(); !q.eof(); q.next()) v.push_back(q.field("vlrateio").asCurrency().toString());
    return v;
  }
  std::string coluna(const std::string& sql) { return getStr(sql); }
};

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

// Each conflicting level raises its text while the dialog is prepared: no
// dialog opens and nothing is written. A payable without a receipt has no
// conflict with the receipt's rows and opens.
TEST_F(DialogoRateio, AnApportionmentAtAnotherLevelOfTheFamilyOpensNothing) {
  struct Caso {
    const char* tabela;
    std::int32_t codigo;
    const char* coluna;  // of the row already there
    std::int32_t valor;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"autpagto", 40, "cdentrada", 30,
       "Não é possível fazer o rateio pelo contas a pagar porque já está feito pelo nota fiscal de compra."},
      {"autpagto", 40, "cditentrada", 31,
       "Não é possível fazer o rateio pelo contas a pagar porque já está feito pelo item da nota fiscal de compra."},
      {"duplicata", 20, "cdsaida", 10,
       "Não é possível fazer o rateio pelo contas a receber porque já está feito pelo nota fiscal."},
      {"duplicata", 20, "cditsaida", 12,
       "Não é possível fazer o rateio pelo contas a receber porque já está feito pelo item da nota fiscal."},
      {"entrada", 30, "cdautpagto", 40,
       "Não é possível fazer o rateio pela nota fiscal de compra porque já está feito pelo contas a pagar da nota "
       "fiscal de compra."},
      {"entrada", 30, "cditentrada", 31,
       "Não é possível fazer o rateio pela nota fiscal de compra porque já está feito pelo item da nota fiscal de "
       "compra."},
      {"itentrada", 31, "cdentrada", 30,
       "Não é possível fazer o rateio pelo item da nota fiscal de compra porque já está feito pela nota fiscal de "
       "compra."},
      {"itentrada", 31, "cdautpagto", 40,
       "Não é possível fazer o rateio pelo item da nota fiscal de compra porque já está feito pelo contas a pagar da "
       "nota fiscal de compra."},
      {"saida", 10, "cdduplicata", 20,
       "Não é possível fazer o rateio pela nota fiscal porque já está feito pelo contas a receber da nota fiscal."},
      {"saida", 10, "cditsaida", 11,
       "Não é possível fazer o rateio pela nota fiscal porque já está feito pelo item da nota fiscal."},
      {"itsaida", 11, "cdsaida", 10,
       "Não é possível fazer o rateio pelo item da nota fiscal porque já está feito pela nota fiscal."},
      {"itsaida", 11, "cdduplicata", 20,
       "Não é possível fazer o rateio pelo item da nota fiscal porque já está feito pelo contas a receber da nota "
       "fiscal."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tabela) + " / " + c.coluna);
    exec("delete from rateio");
    rateio(900, c.coluna, c.valor, "0.25");
    roteiro.mostrados = 0;
    std::string erro;
    try {
      Tfrmrateio::RateioValor(pedido(c.tabela, c.codigo, "0.25", 1));
    } catch (const core::ValidationError& e) {
      erro = e.what();
    }
    EXPECT_EQ(erro, c.mensagem);
    EXPECT_EQ(roteiro.mostrados, 0);
    EXPECT_EQ(getInt("select count(*) from rateio"), 1);
  }
  // The payable of its own, with the receipt apportioned: it opens, with its caption.
  std::string caption;
  roteiro.mostrados = 0;
  roteiro.passos = [&](QDialog& d) {
    caption = dialogo(d).controlador().caption();
    return int(QDialog::Rejected);
  };
  EXPECT_FALSE(Tfrmrateio::RateioValor(pedido("autpagto", 41, "10", 2)));
  EXPECT_EQ(roteiro.mostrados, 1);
  EXPECT_EQ(caption, "Contas a Pagar 88 - Emissão 02/04/2026");
}

// The total must equal V to the cent: one cent off keeps the dialog open with
// its text and writes nothing; corrected, OK writes the rows and the flag and
// clears the title's own account. "&Cancelar" writes nothing.
TEST_F(DialogoRateio, TheTotalMustMatchTheValueToTheCent) {
  int tentativas = 0;
  roteiro.passos = [&](QDialog& d) {
    db::Query& q = dialogo(d).controlador().qry();
    linha(q, "1.01", "0.05");
    linha(q, "1.02", "0.04");
    clicar(d, "btnok");
    ++tentativas;
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(ultima(), "Total do Rateio está diferente do valor de origem.");
    EXPECT_EQ(getInt("select count(*) from rateio"), 0) << "nothing written on a refusal";
    // Corrected.
    q.last();
    q.edit();
    q.field("vlrateio").setCurrency(reais("0.05"));
    q.post();
    clicar(d, "btnok");
    return d.result();
  };
  ASSERT_TRUE(Tfrmrateio::RateioValor(pedido("duplicata", 21, "0.10", 1))) << ultima();
  EXPECT_EQ(tentativas, 1);
  EXPECT_EQ(valores("cdduplicata", 21), (std::vector<std::string>{"0.05", "0.05"}));
  EXPECT_EQ(coluna("select borateio from duplicata where cdduplicata=21"), "S");
  EXPECT_EQ(coluna("select coalesce(nuplconta, '-') || coalesce(nucntcusto, '-') from duplicata where cdduplicata=21"),
            "--");

  roteiro.passos = [&](QDialog& d) {
    db::Query& q = dialogo(d).controlador().qry();
    q.first();
    q.deleteRecord();
    linha(q, "1.02", "0.05");
    clicar(d, "btncancelar");
    return d.result();
  };
  const std::string antes = coluna("select list(cdrateio || '=' || cdplconta, ' ') from rateio");
  EXPECT_FALSE(Tfrmrateio::RateioValor(pedido("duplicata", 21, "0.10", 1)));
  EXPECT_EQ(coluna("select list(cdrateio || '=' || cdplconta, ' ') from rateio"), antes);
}

// A row without an account is refused on OK; an account of the other nature
// is refused as it is typed.
TEST_F(DialogoRateio, EveryRowNeedsAnAccountOfTheRequestsNature) {
  roteiro.passos = [&](QDialog& d) {
    db::Query& q = dialogo(d).controlador().qry();
    q.append();
    std::string recusa;
    try {
      q.field("nuplconta").setString("2.01");
    } catch (const core::ValidationError& e) {
      recusa = e.what();
    }
    EXPECT_NE(recusa.find("O plano de contas de despesa 2.01 - ALUGUEL"), std::string::npos) << recusa;
    q.field("vlrateio").setCurrency(reais("0.10"));
    q.post();
    clicar(d, "btnok");
    EXPECT_EQ(ultima(), "Plano de Contas é um campo obrigatório.");
    return d.result();
  };
  EXPECT_FALSE(Tfrmrateio::RateioValor(pedido("duplicata", 21, "0.10", 1)));
  EXPECT_EQ(getInt("select count(*) from rateio"), 0);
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

// Emptying an apportionment: a title shows its notice, loses its rows and its
// flag; an invoice item loses its rows and flag and takes back the invoice's
// account and cost centre.
TEST_F(DialogoRateio, AnEmptiedApportionmentRemovesTheRowsAndTheFlag) {
  rateio(901, "cdduplicata", 21, "0.10");
  exec("update duplicata set borateio='S' where cdduplicata=21");
  rateio(902, "cditsaida", 12, "0.25", 3, "1.02");
  exec("update itsaida set borateio='S', cdplconta=null, nuplconta=null where cditsaida=12");
  roteiro.passos = [&](QDialog& d) {
    db::Query& q = dialogo(d).controlador().qry();
    EXPECT_EQ(q.recordCount(), 1);
    while (!q.isEmpty()) q.deleteRecord();
    clicar(d, "btnok");
    return d.result();
  };
  person.clear();
  ASSERT_TRUE(Tfrmrateio::RateioValor(pedido("duplicata", 21, "0.10", 1))) << ultima();
  EXPECT_EQ(ultima(), "Para zerar o rateio é necessário selecionar o plano de contas para o documento.");
  EXPECT_EQ(getInt("select count(*) from rateio where cdduplicata=21"), 0);
  EXPECT_EQ(coluna("select borateio from duplicata where cdduplicata=21"), "N");

  person.clear();
  ASSERT_TRUE(Tfrmrateio::RateioValor(pedido("itsaida", 12, "0.25", 1))) << ultima();
  EXPECT_TRUE(person.messages().empty()) << "no notice for an item";
  EXPECT_EQ(getInt("select count(*) from rateio where cditsaida=12"), 0);
  EXPECT_EQ(coluna("select borateio || ';' || cdplconta || ';' || nuplconta || ';' || cdcntcusto || ';' || nucntcusto "
                   "from itsaida where cditsaida=12"),
            "N;2;1.01;1;1");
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
      {"ruim.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;10\nVENDAS;;10\n", {}, "Linha inválida"},
      {"numero.csv", "CONTA;CENTRO;FUNCIONARIO;VALOR\nVENDAS;;;dez\n", {}, "Valor inválido"},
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
}

// Apportioning a goods receipt clears the accounts of its items; the
// receipt's own account is cleared too unless the company keeps it
// (`boentradarateionremover` "S"). An invoice clears its own and its items'.
TEST_F(DialogoRateio, AnApportionedDocumentLosesItsOwnAccounts) {
  struct Caso {
    const char* remover;
    const char* entrada;  // nuplconta of the receipt afterwards
  };
  for (const Caso& c : {Caso{"N", "-"}, Caso{"S", "2.01"}}) {
    SCOPED_TRACE(c.remover);
    exec("delete from rateio");
    exec("update entrada set cdplconta=5, nuplconta='2.01', cdcntcusto=2, nucntcusto='2', borateio=null");
    exec("update itentrada set cdplconta=6, nuplconta='2.02', cdcntcusto=2, nucntcusto='2'");
    sessao->empresa.boentradarateionremover = c.remover;
    roteiro.passos = [&](QDialog& d) {
      linha(dialogo(d).controlador().qry(), "2.02", "10");
      clicar(d, "btnok");
      return d.result();
    };
    ASSERT_TRUE(Tfrmrateio::RateioValor(pedido("entrada", 30, "10", 2))) << ultima();
    EXPECT_EQ(coluna("select coalesce(nuplconta, '-') from entrada where cdentrada=30"), c.entrada);
    EXPECT_EQ(coluna("select borateio from entrada where cdentrada=30"), "S");
    EXPECT_EQ(getInt("select count(*) from itentrada where cdentrada=30 and (cdplconta is not null or nuplconta is "
                     "not null or cdcntcusto is not null or nucntcusto is not null)"),
              0);
  }
  roteiro.passos = [&](QDialog& d) {
    linha(dialogo(d).controlador().qry(), "1.01", "0.25");
    clicar(d, "btnok");
    return d.result();
  };
  ASSERT_TRUE(Tfrmrateio::RateioValor(pedido("saida", 10, "0.25", 1))) << ultima();
  EXPECT_EQ(getInt("select count(*) from saida where cdsaida=10 and cdplconta is null and nucntcusto is null"), 1);
  EXPECT_EQ(getInt("select count(*) from itsaida where cdsaida=10 and cdplconta is null and nuplconta is null"), 2);
}

// The rows, the flag and the clearing are one transaction: when the flag's
// write fails, no row is written, the title keeps its account, and the
// dialog stays open with every change pending.
TEST_F(DialogoRateio, AFailedWriteOnOkLeavesTheDatabaseUnchanged) {
  script("CREATE EXCEPTION ex_rateio_teste 'flag refused';"
         "SET TERM ^ ;"
         "CREATE TRIGGER tg_rateio_teste FOR duplicata BEFORE UPDATE AS BEGIN "
         "IF (NEW.borateio = 'S') THEN EXCEPTION ex_rateio_teste; END^"
         "SET TERM ; ^");
  bool pendente = false;
  roteiro.passos = [&](QDialog& d) {
    db::Query& q = dialogo(d).controlador().qry();
    linha(q, "1.01", "0.10");
    clicar(d, "btnok");
    pendente = q.hasPendingChanges();
    return d.result();
  };
  EXPECT_FALSE(Tfrmrateio::RateioValor(pedido("duplicata", 21, "0.10", 1)));
  EXPECT_TRUE(pendente);
  EXPECT_NE(ultima().find("flag refused"), std::string::npos) << ultima();
  EXPECT_EQ(getInt("select count(*) from rateio"), 0);
  EXPECT_EQ(coluna("select nuplconta from duplicata where cdduplicata=21"), "1.01");
}

}  // namespace
}  // namespace orvane::accountingtest
