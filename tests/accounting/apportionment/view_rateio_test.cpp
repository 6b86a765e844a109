// The apportionment dialog offscreen over a real database copy: the level
// check and the confirmation with what it writes to the rows, the source's
// flag and the documents' own accounts.
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/db/query.h"
#include "tests/accounting/apportionment/rateio_fixture.h"
#include "tests/ui/foto.h"

namespace orvane::accountingtest {
namespace {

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
    uitest::fotografar(d, "rateio", false);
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
