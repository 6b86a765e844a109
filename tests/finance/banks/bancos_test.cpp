// The registration of the bank layouts: every bank number the component maps to a
// `TipoCobranca` selects a registered layout of that bank, and every such layout has
// fixtures in the banks' test list (so the tables of tests cover it).
#include <algorithm>

#include "finance/bankslips/banks/bancos.h"
#include "tests/finance/banks/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

TEST(LayoutsBancarios, EveryMappedBankNumberSelectsARegisteredLayoutOfThatBank) {
  registrarLayoutsBancarios();
  const struct {
    int numero;  // as a return file or a bank record gives it
    int banco;   // the number of the layout it selects
  } casos[] = {{1, 1},     {4, 4},     {8, 33},    {21, 21},   {33, 33},   {41, 41},
               {70, 70},   {85, 85},   {104, 104}, {237, 237}, {341, 341}, {353, 33},
               {389, 389}, {399, 399}, {422, 422}, {748, 748}, {756, 756}};
  const auto& testados = bancosDosTestes();
  for (const auto& c : casos) {
    const TZAZiTipoCobranca tipo = TZAZiBoleto::GetTipoCobranca(c.numero);
    EXPECT_TRUE(TZAZiBanco::LayoutRegistrado(tipo)) << c.numero;
    TZAZiBoleto boleto;
    EXPECT_EQ(mensagemDe([&] { boleto.Banco().setTipoCobranca(tipo); }), "") << c.numero;
    EXPECT_EQ(boleto.Banco().Numero(), c.banco) << c.numero;
    EXPECT_TRUE(std::any_of(testados.begin(), testados.end(), [&](const BancoDosTestes& b) { return b.tipo == tipo; }))
        << c.numero << " has no row in bancosDosTestes()";
  }
  EXPECT_EQ(mensagemDe([] { TZAZiBoleto::GetTipoCobranca(2); }),
            "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 2");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing
