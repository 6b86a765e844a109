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
    std::string campo = "antes";
    TModelItSaida::consistir(it, c.locacao, campo, c.finalidade);
    EXPECT_EQ(campo, c.campo);
    std::vector<std::string> vistas;
    for (const auto& m : s->person.messages()) vistas.emplace_back(m.text);
    EXPECT_EQ(vistas, c.mensagens);
  }
}

}  // namespace
