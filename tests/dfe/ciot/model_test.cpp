/*
 * Checks the CIOT data model by itself, without any XML: what a fresh TCIOT and its new collection
 * entries hold, and which identifiers change when they are set.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "dfe/ciot/model/ciot.h"

using namespace orvane::dfe::ciot;

TEST(CIOTModelo, NewDocumentDefaults) {
  TCIOT c;
  EXPECT_EQ(c.Integradora.Operacao, TpOperacao::opLogin);
  EXPECT_EQ(c.Integradora.Integradora, TCIOTIntegradora::iNone);
  EXPECT_EQ(c.AdicionarOperacao.Viagens.Count(), 0u);
  EXPECT_EQ(c.AdicionarOperacao.Frete.Itens.New().TarifaQuantidade, 4);
  EXPECT_EQ(c.AdicionarViagem.Viagens.New().TipoPagamento, TpTipoPagamento::TransferenciaBancaria);
  // Indexes start at zero. The New() above left one entry, so 1 is already past the end and throws
  // instead of growing the list.
  EXPECT_THROW(c.AdicionarViagem.Viagens.Items(1), std::out_of_range);
  EXPECT_EQ(&c.AdicionarViagem.Viagens.Items(0), &*c.AdicionarViagem.Viagens.begin());
}

// The plate drops blanks and the signs - / * _ \ and keeps letters as typed; other
// identifiers are held as given.
TEST(CIOTModelo, PlateIsNormalised) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"ABC-1D23", "ABC1D23"}, {" abc/1_d23 ", "abc1d23"}, {"A*B\\C1234", "ABC1234"}};
  for (const auto& k : cases) {
    TVeiculoCollectionItem v;
    v.setPlaca(k.in);
    EXPECT_EQ(v.Placa(), k.out) << k.in;
  }
  TPessoa p;
  // Punctuation stays in the model, so dropping it is left to whoever writes the message.
  p.CpfOuCnpj = "12.345.678/0001-90";
  p.Endereco.CEP = "01310-100";
  EXPECT_EQ(p.CpfOuCnpj, "12.345.678/0001-90");
  EXPECT_EQ(p.Endereco.CEP, "01310-100");
}
