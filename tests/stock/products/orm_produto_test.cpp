// The product record's own rules: its checks with their texts, the default
// CFOP, the stock and counter bookkeeping and the auxiliary-product switch.
#include "stock/products/orm/produto.h"

#include <functional>

#include "tests/stock/fixture.h"
#include "tests/support/testkit.h"

namespace orvane::stocktest {
namespace {

using stock::TProduto;

// The flags, item type and NCM stay unset, so the checks refuse this product until a test fills
// them.
TProduto parafuso() {
  TProduto p;
  p.cdempresa = 1;
  p.cdproduto = 7;
  p.nmproduto = "PARAFUSO";
  return p;
}

// An empty code passes, since whether one is required is not decided here. Seven is a minimum and
// not an exact length, as the 8 characters show, and seven zeros have a refusal of their own.
TEST(ProdutoChecks, CestAndNameLengths) {
  struct Caso {
    std::string cest;
    std::string texto;
  } casos[] = {
      {"", ""},
      {"1234567", ""},
      {"12345678", ""},
      {"0000000", "Código cest está como 0000000 no produto 7 - PARAFUSO."},
      {"123456", "Código cest está com menos de 7 caracteres no produto 7 - PARAFUSO."},
      {"1", "Código cest está com menos de 7 caracteres no produto 7 - PARAFUSO."},
  };
  for (const Caso& c : casos) {
    TProduto p = parafuso();
    p.nucest = c.cest;
    EXPECT_EQ(recusa([&] { p.CheckCest(); }), c.texto) << c.cest;
  }

  TProduto p = parafuso();
  // The limit counts characters, not bytes: Ç and Ã take two bytes each in UTF-8, and a byte count
  // would refuse this name.
  p.nmproduto = std::string(118, 'A') + "ÇÃ";  // 120 characters, 122 bytes
  EXPECT_EQ(recusa([&] { p.ConsistirNmproduto(); }), "");
  p.nmproduto = std::string(121, 'A');
  std::string t = recusa([&] { p.ConsistirNmproduto(); });
  EXPECT_EQ(t, "Nome do produto " + p.nmproduto + "\rnão pode ser maior do que 120 caracteres.\rAtualmente tem 121.");
}

TEST(ProdutoChecks, EmptyFieldsAndInactiveProduct) {
  TProduto p = parafuso();
  EXPECT_EQ(recusa([&] { p.CheckBoAtivar(); }), "O produto 7 - PARAFUSO está desativado.");
  EXPECT_EQ(recusa([&] { p.checkTpItem(); }),
            "O produto 7 - PARAFUSO não está preenchido o Tipo de Ítem.");
  EXPECT_EQ(recusa([&] { p.ConsistirNuclfiscal(); }), "O produto PARAFUSO não está preenchido o NCM.");
  p.boativar = "S";
  p.cdtpitem = "04";
  p.nuclfiscal = "73181500";
  // The checks return the product, which lets them be chained; the first one that refuses would
  // end the chain with its exception.
  EXPECT_EQ(recusa([&] { p.CheckBoAtivar().checkTpItem().ConsistirNuclfiscal(); }), "");
}

TEST(ProdutoTexts, ClassificationCodeAndNfeText) {
  // Codes of 5 and 6 digits are filled with zeros up to 7, so 12345 becomes 0012345. Shorter ones
  // such as 1234 and 0 stay as they are.
  const std::pair<std::int32_t, std::string> casos[] = {
      {12345, "0012345"}, {123456, "0123456"}, {1234, "1234"}, {1234567, "1234567"}, {0, "0"}};
  for (const auto& [codigo, texto] : casos) {
    TProduto p;
    p.cdcclass = codigo;
    EXPECT_EQ(p.cdcclassZero(), texto) << codigo;
  }
  TProduto p = parafuso();
  p.dsproduto = "PARAFUSO SEXTAVADO";
  p.cdalternativo = "PS-1";
  p.cdcodfornecedor = "F9";
  EXPECT_EQ(p.xProd(), "PARAFUSO");
  // The description replaces the name only once this flag is 'S'; having a description is not
  // enough.
  p.bodescricaonfe = "S";
  EXPECT_EQ(p.xProd(), "PARAFUSO SEXTAVADO");
  EXPECT_EQ(p.msgdesativado(), "Código: 7\rNome: PARAFUSOCód Alternativo: PS-1Cód Fábrica: F9");
}

TEST(ProdutoBookkeeping, StockQuantities) {
  struct Caso {
    bool baixa;
    double estoque, disponivel, transporte;
  } casos[] = {{false, 15, 12, 14}, {true, -5, -8, -6}};
  // An entry of 10 on a stock of 5 gives 15, less 3 ordered is 12 and less 1 in transport is 14.
  // An issue gives 5 - 10 = -5, then -8 and -6: a negative balance is kept, not cut to zero.
  for (const Caso& c : casos) {
    TProduto p;
    p.qtestoque = 5;
    p.qtpedido = 3;
    p.qttransporte = 1;
    p.AtualizarQtEstoque(10, c.baixa);
    EXPECT_EQ(p.qtestoque, c.estoque);
    EXPECT_EQ(p.qtdisponivel, c.disponivel);
    EXPECT_EQ(p.qttransportedisponivel, c.transporte);
  }
  TProduto p;
  // An empty date takes the first one given. After that the date can only move back: April is
  // ignored and January replaces March.
  p.AtualizarDtEstoque(core::Date::fromCivil(2026, 3, 10));
  EXPECT_EQ(p.dtestoque, core::Date::fromCivil(2026, 3, 10));
  p.AtualizarDtEstoque(core::Date::fromCivil(2026, 4, 1));
  EXPECT_EQ(p.dtestoque, core::Date::fromCivil(2026, 3, 10)) << "the earlier date stays";
  p.AtualizarDtEstoque(core::Date::fromCivil(2026, 1, 2));
  EXPECT_EQ(p.dtestoque, core::Date::fromCivil(2026, 1, 2));
}

TEST(ProdutoDefaults, ImportDefaultsLeaveQuotationAndRequisitionFlags) {
  TProduto p;
  // Both flags are set to 'N' beforehand so that a default written over them would show.
  p.boorcamento = "N";
  p.borequisicao = "N";
  p.ConfiguracaoPadraoInsercao();
  EXPECT_EQ(p.boentrada + p.bosaida + p.boordcompra + p.boordserv + p.bopedido + p.bopedidomaterial + p.bomovto +
                p.boativar,
            "SSSSSSSS");
  EXPECT_EQ(p.boorcamento + p.borequisicao, "NN");
  EXPECT_EQ(p.cdtpproduto, 1);
  EXPECT_EQ(p.cdgrupo, 100);
  EXPECT_EQ(p.nunivel + "/" + p.cdtpitem, "00/00");
}

// These tests need the fixture's database, unlike the plain record tests above.
class ProdutoBanco : public ProdutoFixture {};

TEST_F(ProdutoBanco, DefaultCfop) {
  struct Caso {
    std::string combustivel, sticms, tpitem;
    std::int32_t cfop;
  } casos[] = {
      {"S", "10", "04", 5656}, {"N", "10", "04", 5405}, {"N", "60", "00", 5405},
      {"N", "00", "04", 5101}, {"N", "00", "00", 5102}, {"N", "", "", 5102},
  };
  for (const Caso& c : casos) {
    TProduto p;
    p.bocombustivel = c.combustivel;
    p.nusticms = c.sticms;
    p.cdtpitem = c.tpitem;
    EXPECT_EQ(p.getcfop(), c.cfop) << c.combustivel << c.sticms << c.tpitem;
  }
}

TEST_F(ProdutoBanco, StockMoveCheckRefusesInOrder) {
  // The product starts with all four faults at once, so the text raised shows which check comes
  // first.
  TProduto p = parafuso();
  p.cdtpproduto = 2;  // a type that does not control stock
  p.cdtpitem = "09";  // services: not released for stock moves
  const std::string quem = "produto 7 - PARAFUSO";
  const std::string textos[] = {
      quem + "\restá desativado.",
      quem + "\restá configurado para não ser usado na movimentação de estoque.",
      quem + "\restá com o tipo de item Serviços\rque está configurado para não ser usado na movimentação de estoque.",
      quem + "\rnão pode ser usado porque está configurado que não controla estoque.",
      "",
  };
  // Each step mends the fault the previous text named.
  std::function<void()> consertos[] = {[&] { p.boativar = "S"; }, [&] { p.bomovto = "S"; },
                                       [&] { p.cdtpitem = "04"; }, [&] { p.cdtpproduto = 1; }};
  // Five expectations but four repairs: the last pass finds nothing left to refuse.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(recusa([&] { p.CheckMovto(); }), textos[i]) << i;
    if (i < 4) consertos[i]();
  }
  p.cdtpitem = "XX";
  EXPECT_EQ(recusa([&] { p.CheckMovto(); }),
            quem + "\restá com o tipo de item \rque está configurado para não ser usado na movimentação de estoque.")
      << "an item type the list lacks is not released";
}

TEST_F(ProdutoBanco, AuxiliaryFlagOnlyOnExistingProducts) {
  produto(7, "PARAFUSO");
  // An unknown code gives an empty name and creates no row; an existing one returns the product's
  // name and sets the flag.
  EXPECT_EQ(TProduto::AtivarBoAuxiliar(8), "");
  EXPECT_EQ(num("select count(*) from produto where cdproduto=8"), 0);
  EXPECT_EQ(TProduto::AtivarBoAuxiliar(7), "PARAFUSO");
  EXPECT_EQ(str("select boauxiliar from produto where cdproduto=7"), "S");
  TProduto::DesativarBoAuxiliar(7);
  EXPECT_EQ(str("select boauxiliar from produto where cdproduto=7"), "N");
  TProduto::DesativarBoAuxiliar(8);
  EXPECT_EQ(num("select count(*) from produto"), 1);
}

TEST_F(ProdutoBanco, CountersAreRelativeUpdatesInTheCallersTransaction) {
  produto(7, "PARAFUSO");
  exec(::orvane::testkit::comEstoque("update produto set qtestoque=10, qtpedido=6, qttransporte=4, qttransportedisponivel=6 where cdproduto=7"));
  {
    db::Transaction tr(s->confire());
    // The last two arguments are subtracted from each other: 5 - 1 = 4 and then 2 - 0 = 2 bring
    // the 6 ordered down to 0, which leaves all 10 available. Had the second call worked from a
    // value read earlier, 4 would remain.
    TProduto::AtualizarQtPedido(tr, 7, 5, 1);  // pending 4
    TProduto::AtualizarQtPedido(tr, 7, 2, 0);  // pending 2: both apply, none overwrites the other
    // Transport grows by 3 - 1 = 2, from 4 to 6, and its available quantity falls to 10 - 6 = 4.
    TProduto::AdicionarTransporte(tr, 7, 3, 1);
    tr.commit();
  }
  const char* colunas[] = {"qtpedido", "qtdisponivel", "qttransporte", "qttransportedisponivel"};
  const double esperado[] = {0, 10, 6, 4};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(persistence::TGetSQL::getDouble(std::string("select ") + colunas[i] + " from produto where cdproduto=7"),
              esperado[i])
        << colunas[i];
  {
    db::Transaction tr(s->confire());
    TProduto::AtualizarQtTransporte(tr, 7, 2, 0);
    TProduto::AtualizarQtTransporteDisponivel(tr, 7, 1, 0);
    // The counters run inside the transaction handed to them and must not commit it, or this
    // rollback would come too late and the 6 would have changed.
    tr.rollback();
  }
  EXPECT_EQ(num("select qttransporte from produto where cdproduto=7"), 6) << "the caller's rollback undoes them";
}

}  // namespace
}  // namespace orvane::stocktest
