// The registration of the bank layouts: every bank number the component maps to a
// `TipoCobranca` selects a registered layout of that bank, and every such layout has
// fixtures in the banks' test list (so the tables of tests cover it).
#include <algorithm>
#include <typeindex>

#include "finance/bankslips/banks/ailos/ailos.h"
#include "finance/bankslips/banks/bancobrasil/bancobrasil.h"
#include "finance/bankslips/banks/bancos.h"
#include "finance/bankslips/banks/banestes/banestes.h"
#include "finance/bankslips/banks/banrisul/banrisul.h"
#include "finance/bankslips/banks/bradesco/bradesco.h"
#include "finance/bankslips/banks/brb/brb.h"
#include "finance/bankslips/banks/caixa/caixa.h"
#include "finance/bankslips/banks/hsbc/hsbc.h"
#include "finance/bankslips/banks/itau/itau.h"
#include "finance/bankslips/banks/mercantil/mercantil.h"
#include "finance/bankslips/banks/nordeste/nordeste.h"
#include "finance/bankslips/banks/safra/safra.h"
#include "finance/bankslips/banks/santander/santander.h"
#include "finance/bankslips/banks/sicoob/sicoob.h"
#include "finance/bankslips/banks/sicredi/sicredi.h"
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

// Every `TipoCobranca` value by value: the bank number, the layout class and the name
// the facade then gives; a width set on the layout stays while the same value is set
// again and is the constructor's again after another layout was selected between.
TEST(LayoutsBancarios, EverySelectionValueCreatesItsBanksLayout) {
  registrarLayoutsBancarios();
  const struct {
    TZAZiTipoCobranca tipo;
    int numero;
    std::type_index classe;
    const char* nome;
  } casos[] = {
      {cobNenhum, 0, typeid(TZAZiBancoClass), "Não definido"},
      {cobBancoDoBrasil, 1, typeid(TZAZiBancoBrasil), "Banco do Brasil"},
      {cobBancoDoNordeste, 4, typeid(TZAZiBancoNordeste), "Banco do Nordeste"},
      {cobBanestes, 21, typeid(TZAZiBancoBanestes), "Banestes"},
      {cobSantander, 33, typeid(TZAZiBancoSantander), "BANCO SANTANDER"},
      {cobBanrisul, 41, typeid(TZAZiBanrisul), "Banrisul"},
      {cobBRB, 70, typeid(TZAZiBancoBRB), "BRB"},
      {cobBancoCECRED, 85, typeid(TZAZiBancoAilos), "AILOS"},
      {cobCaixaEconomica, 104, typeid(RAVIrOdiziZurerered), "Caixa Economica Federal"},
      {cobBradesco, 237, typeid(TZAZiBancoBradesco), "BRADESCO"},
      {cobItau, 341, typeid(DEVUzAdeveDero), "BANCO ITAU SA"},
      {cobBancoMercantil, 389, typeid(TZAZiBancoMercantil), "Banco Mercantil"},
      {cobHSBC, 399, typeid(TZAZiBancoHSBC), "HSBC"},
      {cobBancoSafra, 422, typeid(TZAZiBancoSafra), "Banco Safra"},
      {cobSicred, 748, typeid(TZAZiBancoSicredi), "Sicredi"},
      {cobBancoob, 756, typeid(TZAZiBancoSicoob), "SICOOB"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(nome(c.tipo));
    TZAZiBoleto boleto;
    TZAZiBanco& banco = boleto.Banco();
    const TZAZiTipoCobranca outro = c.tipo == cobNenhum ? cobItau : cobNenhum;
    banco.setTipoCobranca(outro);
    banco.setTipoCobranca(c.tipo);
    EXPECT_EQ(banco.TipoCobranca(), c.tipo);
    EXPECT_EQ(banco.Numero(), c.numero);
    EXPECT_EQ(std::type_index(typeid(banco.BancoClass())), c.classe);
    EXPECT_EQ(banco.Nome(), c.nome);

    const int largura = banco.TamanhoMaximoNossoNum();
    TZAZiBancoClass* layout = &banco.BancoClass();
    banco.setTamanhoMaximoNossoNum(largura + 3);
    banco.setTipoCobranca(c.tipo);
    EXPECT_EQ(&banco.BancoClass(), layout) << "the same value keeps the layout object";
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), largura + 3);
    banco.setTipoCobranca(outro);
    banco.setTipoCobranca(c.tipo);
    EXPECT_EQ(banco.TamanhoMaximoNossoNum(), largura) << "a fresh layout has its constructor's width";
  }
}

// The place-of-payment text follows the selection; a title keeps the text of the
// layout it was created under.
TEST(LayoutsBancarios, PlaceOfPaymentFollowsTheSelectedLayout) {
  registrarLayoutsBancarios();
  TZAZiBoleto boleto;
  TZAZiBanco& banco = boleto.Banco();
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Não definido");
  TZAZiTitulo& antes = boleto.CriarTituloNaLista();
  banco.setTipoCobranca(cobBanestes);
  EXPECT_EQ(banco.LocalPagamento(), banco.BancoClass().GetLocalPagamento());
  EXPECT_EQ(banco.LocalPagamento(), "Pagar preferencialmente nas agencias do Banestes");
  banco.setTipoCobranca(cobCaixaEconomica);
  EXPECT_EQ(banco.LocalPagamento(), "Preferencialmente nas Casas Lotéricas até o valor limite");
  EXPECT_EQ(antes.LocalPagamento, "Pagar preferencialmente nas agencias do Não definido");
  EXPECT_EQ(boleto.CriarTituloNaLista().LocalPagamento, "Preferencialmente nas Casas Lotéricas até o valor limite");
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing
