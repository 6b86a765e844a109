// The check of an item before the invoice form posts it: the field to focus
// and the messages shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/invoices/model/itsaida.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::core::Currency;
using orvane::invoicingtest::C;
using orvane::invoicingtest::NotaFixture;

class ItSaidaModelTest : public NotaFixture {};

// Each row departs from the complete first one, and both results are compared: the field handed
// back for the focus and the messages shown, in their order.
TEST_F(ItSaidaModelTest, TheFormsItemCheckNamesTheFieldToFocus) {
  produto(9321, "PORCA");
  struct Caso {
    const char* nome;
    const char* locacao;
    std::int32_t cdcfop;
    const char* digitado;
    double qt;
    std::int32_t finalidade;
    double unitario;
    const char* pis;
    const char* cofins;
    const char* campo;
    std::vector<std::string> mensagens;
  };
  // The item never gets a rental code, so the `locacao` flag alone decides whether that is an
  // error. Purpose 3, the adjustment invoice, lifts the need for a quantity.
  const std::vector<Caso> casos = {
      {"all filled", "N", 5102, "9321", 1, 1, 10, "01", "01", "", {}},
      {"rental without code", "S", 5102, "9321", 1, 1, 10, "01", "01", "cdlocacao",
       {"código da locação é um campo obrigatório."}},
      {"no CFOP", "N", 0, "9321", 1, 1, 10, "01", "01", "cdcfop", {"código do cfop é um campo obrigatório."}},
      {"no product", "N", 5102, "", 1, 1, 10, "01", "01", "cddigitado",
       {"código do produto é um campo obrigatório."}},
      {"no quantity", "N", 5102, "9321", 0, 1, 10, "01", "01", "qtitem", {"quantidade é um campo obrigatório."}},
      {"adjustment invoice without quantity", "N", 5102, "9321", 0, 3, 10, "01", "01", "", {}},
      // Every later check is shown; the field is the last one's.
      {"no CFOP, negative price, situations differ", "N", 0, "9321", 1, 1, -1, "01", "02", "nustpis",
       {"código do cfop é um campo obrigatório.", "Valor unitário negativo!",
        "Situação Tributária do PIS e COFINS estão diferentes."}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The session's messages outlive one pass of the loop, so they are cleared or a case would
    // also see those of the cases before it.
    s->person.clear();
    TITSaida it;
    it.cdempresa = 1;
    it.cdproduto = 9321;
    it.cddigitado = c.digitado;
    it.cdcfop = c.cdcfop;
    it.qtitem = c.qt;
    it.vlunitario = c.unitario;
    it.nustpis = c.pis;
    it.nustcofins = c.cofins;
    // Starts with a text that is no field name, so an expected empty string proves that the check
    // cleared it.
    std::string campo = "antes";
    TModelItSaida::consistir(it, c.locacao, campo, c.finalidade);
    EXPECT_EQ(campo, c.campo);
    std::vector<std::string> vistas;
    for (const auto& m : s->person.messages()) vistas.emplace_back(m.text);
    EXPECT_EQ(vistas, c.mensagens);
  }
}

// The model's own tax calculations by the type's switches: a value typed on
// the item does not hold for ICMS, the Simples Nacional regime bears none, a
// service always bears INSS and never IPI, ISS falls on services alone, and a
// SUFRAMA customer still valid on the issue date bears no IPI.
TEST_F(ItSaidaModelTest, TheModelsTaxCalculationsFollowTheTypesSwitchesAndTheProductsKind) {
  // The third argument 2 makes 9402 a service; 9401 stays goods. The ISS, INSS and IPI cases below
  // turn on this difference.
  produto(9401, "PARAFUSO");
  produto(9402, "MONTAGEM", 2);
  const orvane::core::Date emissao = orvane::core::Date::fromCivil(2027, 1, 3);
  // Sets the total along with quantity and price, because the calculations are handed an item
  // already totalled.
  auto item = [](TITSaida& it, std::int32_t produto, double qt, double unitario) {
    it.cdempresa = 1;
    it.cdproduto = produto;
    it.qtitem = qt;
    it.vlunitario = unitario;
    it.vltotal = Currency::parse(std::to_string(qt * unitario));
  };
  {
    SCOPED_TRACE("ICMS");
    TITSaida it;
    item(it, 9401, 1, 100);
    it.vldesconto = C("10");
    it.vlfrete = C("5");
    it.vloutdespesa = C("5");
    it.alicms = 18;
    it.boicmsajuste = "S";
    it.vlicms = C("1");
    // 100 - 10 discount + 5 freight = 95, with the other 5 of expenses left out by the last
    // argument "S"; 18 % of 95 is 17.10.
    TModelItSaida::CalcularICMS(it, "S", 1, "N", "S");
    EXPECT_EQ(it.vlbaseicms, C("95")) << "other expenses as a reimbursement stay out";
    EXPECT_EQ(it.vlicms, C("17.10")) << "the typed value does not hold";
    it.alicmsred = 10;
    // With "N" the expenses count: 100 - 10 + 5 + 5 = 100. The 10 % reduction splits that into 90
    // taxed and 10 not taxed, and 18 % of 90 is 16.20.
    TModelItSaida::CalcularICMS(it, "S", 1, "N", "N");
    EXPECT_EQ(it.vlbaseicmsoriginal, C("100"));
    EXPECT_EQ(it.vlbaseicms, C("90"));
    EXPECT_EQ(it.vlbaseicmsntributavel, C("10"));
    EXPECT_EQ(it.vlicms, C("16.20"));
    // The third argument changes from 1 to 2, the Simples Nacional regime, which clears the rate
    // and the values left by the call before. The four amounts are checked as one sum.
    TModelItSaida::CalcularICMS(it, "S", 2, "N", "N");
    EXPECT_EQ(it.alicms, 0);
    EXPECT_EQ(it.vlicms + it.vlbaseicms + it.vlbaseicmsoriginal + it.vlbaseicmsntributavel, Currency());
  }
  {
    SCOPED_TRACE("INSS and ISS");
    // `alinss` and `aliss` are the rates expected afterwards: a tax that does not apply also loses
    // its rate, as 2.5 becomes 0 for the goods.
    struct Caso {
      std::int32_t produto;
      const char *boinss, *boiss, *arredondar;
      const char *vlinss, *vliss, *vlbaseiss;
      double alinss, aliss;
    };
    // 2.5 % of 5.00 is 0.125: half up at the third decimal gives 0.13, half to even 0.12.
    for (const Caso& c : {Caso{9402, "N", "S", "S", "0.55", "0.13", "5", 11, 2.5},
                          Caso{9402, "N", "S", "N", "0.55", "0.12", "5", 11, 2.5},
                          Caso{9401, "S", "S", "N", "0.55", "0", "0", 11, 0},
                          Caso{9401, "N", "N", "N", "0", "0", "0", 0, 0}}) {
      SCOPED_TRACE(std::to_string(c.produto) + c.boinss + c.boiss + c.arredondar);
      TITSaida it;
      item(it, c.produto, 1, 5);
      it.alinss = 11;
      it.aliss = 2.5;
      // 11 % of 5.00 is 0.55. The service bears it even with the switch at "N", the goods only
      // with "S"; for ISS, "S" is not enough to charge the goods.
      TModelItSaida::CalcularINSS(it, c.boinss, c.arredondar);
      TModelItSaida::CalcularISS(it, c.arredondar, c.boiss);
      EXPECT_EQ(it.vlinss, C(c.vlinss));
      EXPECT_DOUBLE_EQ(it.alinss, c.alinss);
      EXPECT_EQ(it.vliss, C(c.vliss));
      EXPECT_EQ(it.vlbaseiss, C(c.vlbaseiss));
      EXPECT_DOUBLE_EQ(it.aliss, c.aliss);
    }
  }
  {
    SCOPED_TRACE("IPI");
    struct Caso {
      std::int32_t produto;
      const char *suframa, *tppessoa, *ipicliente;
      orvane::core::Date validade;
      const char* vlipi;
    };
    // One date is the issue date itself and the other the day before, so the pair pins the limit:
    // a registration ending on the day of issue still counts.
    const orvane::core::Date vale = emissao, venceu = orvane::core::Date::fromCivil(2027, 1, 2);
    // The base is 2 x 50 + 10 freight = 110, and 10 % gives 11. The exemption needs a SUFRAMA
    // number, a valid date, a "CLIENTE" and the customer's switch at "S" together; three cases
    // each break one of the last three. The last case is the service.
    for (const Caso& c : {Caso{9401, "", "CLIENTE", "S", vale, "11"}, Caso{9401, "12345", "CLIENTE", "S", vale, "0"},
                          Caso{9401, "12345", "CLIENTE", "S", venceu, "11"},
                          Caso{9401, "12345", "CLIENTE", "N", vale, "11"},
                          Caso{9401, "12345", "FORNECEDOR", "S", vale, "11"}, Caso{9402, "", "CLIENTE", "S", vale, "0"}}) {
      SCOPED_TRACE(std::to_string(c.produto) + "/" + c.suframa + "/" + c.tppessoa + "/" + c.ipicliente);
      TITSaida it;
      item(it, c.produto, 2, 50);
      it.vlfrete = C("10");
      it.alipi = 10;
      TModelItSaida::CalcularIPI(it, "S", emissao, c.validade, c.suframa, c.tppessoa, "N", c.ipicliente);
      EXPECT_EQ(it.vlipi, C(c.vlipi));
      // Where no IPI is due, the base is cleared as well.
      EXPECT_EQ(it.vlbaseipi, C(std::string(c.vlipi) == "0" ? "0" : "110"));
    }
  }
}

}  // namespace
