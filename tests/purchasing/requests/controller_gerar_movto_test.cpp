// The move generation dialog's purchase modes as purchasing installs them: a
// request from a requisition, a quotation and a purchase order from a
// request, with the person ticking lines and answering the boxes.
#include <gtest/gtest.h>

#include <functional>

#include "purchasing/requests/controller/servicos_estoque.h"
#include "stock/moves/controller/gerar_movto.h"
#include "stock/requisitions/model/requisicao.h"
#include "stock/requisitions/orm/requisicao.h"
#include "stock/requisitions/orm/servicos_requisicao.h"
#include "tests/purchasing/requests/solicitacao_fixture.h"

namespace orvane::purchasingtest {
namespace {

using stock::TControllerGerarMovto;

// The person at the dialog: `resposta` changes the lines and boxes and
// answers whether to press "&OK"; a refusal of the checks is kept.
class Pessoa : public stock::DialogoGerarMovto {
 public:
  // The default presses OK and changes nothing, so a test that sets no type gets a refusal instead
  // of a generated document.
  std::function<bool(TControllerGerarMovto&)> resposta = [](TControllerGerarMovto&) { return true; };
  std::vector<std::vector<stock::LinhaGerarMovto>> vistas;
  std::vector<std::string> captions;
  std::vector<std::string> recusas;
  // Records the lines and caption before `resposta` runs, so `vistas` holds what was offered and
  // not what the person changed. A ValidationError from Confirmar is kept in `recusas` and ends
  // like Cancel, with false; an exception of another type passes through to the test.
  bool Executar(TControllerGerarMovto& d) override {
    vistas.push_back(d.linhas);
    captions.push_back(d.caption() + " / " + d.tabelaTipo());
    if (!resposta(d)) return false;
    try {
      d.Confirmar();
    } catch (const core::ValidationError& e) {
      recusas.emplace_back(e.what());
      return false;
    }
    return true;
  }
};

class GerarMovtoCompras : public SolicitacaoFixture {
 protected:
  // The base goes first because the inserts need its database. The dialog is installed as a plain
  // pointer to the member `pessoa`, so it stays valid only while this fixture lives.
  void SetUp() override {
    SolicitacaoFixture::SetUp();
    purchasing::instalarServicosEstoque();
    stock::instalarDialogoGerarMovto(&pessoa);
    produto(5, "PARAFUSO");
    produto(6, "PORCA");
  }
  // Takes back the installed pointers before `pessoa` is destroyed; otherwise a later test in the
  // same process could reach a dead dialog. The base is torn down last.
  void TearDown() override {
    stock::instalarDialogoGerarMovto(nullptr);
    stock::instalarComprasGerarMovto(nullptr);
    stock::instalarComprasRequisicao(nullptr);
    SolicitacaoFixture::TearDown();
  }
  // Keeps the order of the lines, so comparing with a list checks the order offered as well as the
  // selection.
  std::vector<std::int32_t> codigos(const std::vector<stock::LinhaGerarMovto>& linhas) {
    std::vector<std::int32_t> v;
    for (const auto& l : linhas) v.push_back(l.cdittabela);
    return v;
  }
  Pessoa pessoa;
};

TEST_F(GerarMovtoCompras, AQuotationOfTheTickedItemsNotQuotedYet) {
  solicitacao(1);
  item(1, {11, 5, 2});
  item(1, {12, 6, 3});
  item(1, {13, 5, 4});
  // Item 13 already has a quotation item. Item 11 is of the same product 5 and is still offered
  // below, so the match is by request item and not by product.
  exec("insert into itpedidomaterial (cdempresa, cditpedidomaterial, cdpedidomaterial, cdproduto, cditsolicitacao) "
       "values (1, 900, 90, 5, 13)");
  purchasing::TSolicitacao r;
  ler(r, 1);

  // Cancel generates nothing; no type is refused.
  pessoa.resposta = [](TControllerGerarMovto&) { return false; };
  // Cancel and a refusal both return 0; only the refusal leaves a text in `recusas`.
  EXPECT_EQ(purchasing::GerarCotacaoSolicitacao(r), 0);
  pessoa.resposta = [](TControllerGerarMovto&) { return true; };
  EXPECT_EQ(purchasing::GerarCotacaoSolicitacao(r), 0);
  EXPECT_EQ(pessoa.recusas.back(), "tipo é um campo obrigatório.");
  EXPECT_EQ(pessoa.captions.back(), "Gerar Cotação / tppedidomaterial");
  EXPECT_EQ(codigos(pessoa.vistas.back()), (std::vector<std::int32_t>{11, 12}));
  EXPECT_EQ(pessoa.vistas.back()[1].nmproduto, "PORCA");

  // Unticking the first line leaves out item 11, so of the offered 11 and 12 only 12 reaches the
  // quotation.
  pessoa.resposta = [](TControllerGerarMovto& d) {
    d.cdtipo = 3;
    d.linhas[0].boativar = "N";
    return true;
  };
  const std::int32_t cd = purchasing::GerarCotacaoSolicitacao(r);
  ASSERT_GT(cd, 0);
  EXPECT_EQ(inteiro("select count(*) from itpedidomaterial where cdpedidomaterial=:c", {{"c", cd}}), 1);
  EXPECT_EQ(inteiro("select cditsolicitacao from itpedidomaterial where cdpedidomaterial=:c", {{"c", cd}}), 12);
  EXPECT_EQ(inteiro("select cdstsolicitacao from solicitacao where cdsolicitacao=1"), 2);
  // The caller's object follows the stored row, so a form that holds it need not read the request
  // again.
  EXPECT_EQ(r.cdstsolicitacao, 2);
}

TEST_F(GerarMovtoCompras, APurchaseOrderNeedsSupplierAndTermsAndTheOrderSide) {
  fornecedor(100);
  solicitacao(1, 6);
  // Item 11 is served in full, 2 of 2, and item 12 only in part, 1 of 3. That leaves 12 as the one
  // line to offer.
  item(1, {11, 5, 2, 2});
  item(1, {12, 6, 3, 1});
  purchasing::TSolicitacao r;
  ler(r, 1);
  struct Caso {
    std::int64_t fornecedor;
    std::int32_t condicao;
    const char* recusa;
  } casos[] = {
      {0, 4, "FORNECEDOR é um campo obrigatório."},
      {100, 0, "CONDIÇÃO DE PAGAMENTO é um campo obrigatório."},
  };
  // Each case leaves exactly one field at zero with the type filled in, so the refusal can only
  // come from that field.
  for (const Caso& c : casos) {
    pessoa.resposta = [&](TControllerGerarMovto& d) {
      d.cdtipo = 1;
      d.cdfornecedor = c.fornecedor;
      d.cdcondpagto = c.condicao;
      return true;
    };
    EXPECT_EQ(purchasing::GerarOrdCompraSolicitacao(r), 0);
    EXPECT_EQ(pessoa.recusas.back(), c.recusa);
  }
  // Only the item not fully served is offered.
  EXPECT_EQ(codigos(pessoa.vistas.back()), std::vector<std::int32_t>{12});
  EXPECT_EQ(pessoa.captions.back(), "Gerar Ordem Compra / tpordcompra");

  // Runs while the dialog is open: supplier 100 exists and gives its name, 101 is refused with a
  // message. The valid values are set last, so Confirmar sees a complete form.
  pessoa.resposta = [](TControllerGerarMovto& d) {
    d.cdfornecedor = 100;
    EXPECT_EQ(d.ValidarFornecedor(), "FORNECEDOR 100");
    d.cdfornecedor = 101;
    EXPECT_EQ(recusa([&] { d.ValidarFornecedor(); }), "Código 101 inexistente na tabela fornecedor.");
    d.cdtipo = 1;
    d.cdfornecedor = 100;
    d.cdcondpagto = 4;
    return true;
  };
  pessoa.recusas.clear();
  // The dialog's own checks pass here. The message comes out of the generating call itself, beyond
  // the catch in Executar, so the test has to catch it.
  EXPECT_EQ(recusa([&] { purchasing::GerarOrdCompraSolicitacao(r); }),
            "A geração de ordem de compra a partir da solicitação de compras ainda não está disponível.");

  // Once the order side installs its generator, the chosen lines reach it.
  double quantidade = 0;
  purchasing::instalarGeradorOrdCompra(
      [&](std::int32_t tipo, std::int32_t condicao, std::int64_t fornecedor, purchasing::TSolicitacao& s) {
        EXPECT_EQ(tipo, 1);
        EXPECT_EQ(condicao, 4);
        EXPECT_EQ(fornecedor, 100);
        // The generator receives the request with the chosen lines only; -1 marks a wrong number
        // of items.
        quantidade = s.itsolicitacao.Count() == 1 ? s.itsolicitacao[0].qtitem : -1;
        return 55;
      });
  EXPECT_EQ(purchasing::GerarOrdCompraSolicitacao(r), 55);
  // The whole qtitem of item 12 is passed on, 3, and not the 2 still to be served.
  EXPECT_EQ(quantidade, 3);
  // The installed lambda refers to the local `quantidade`, so it must be removed before the test
  // returns.
  purchasing::instalarGeradorOrdCompra(nullptr);
}

TEST_F(GerarMovtoCompras, ARequestOfTheRequisitionItemsNotRequestedYet) {
  requisicao(77, 1);
  exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cddigitado, qtitem, qtatendida, "
       "dsobservacao) values (1, 771, 77, 5, '5', 10, 4, 'COM PRESSA')");
  exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cddigitado, qtitem, qtatendida) "
       "values (1, 772, 77, 6, '6', 3, 0)");
  solicitacao(1);
  // Request item 11 already holds requisition item 772, which leaves 771 as the only one to offer.
  item(1, {11, 6, 3, 0, 77, 772});
  stock::TRequisicao r;
  ASSERT_TRUE(r.Ler(77));
  pessoa.resposta = [](TControllerGerarMovto& d) {
    d.cdtipo = 1;
    return true;
  };
  const std::int32_t cd = TControllerGerarMovto::GerarSolicitacao(r);
  ASSERT_GT(cd, 0);
  EXPECT_EQ(pessoa.captions.back(), "Gerar Solicitação de Compras / tpsolicitacao");
  EXPECT_EQ(codigos(pessoa.vistas.back()), std::vector<std::int32_t>{771});
  // The quantity offered is what the requisition item still lacks: 10 asked less 4 served gives 6.
  EXPECT_EQ(pessoa.vistas.back()[0].qtitem, 6);
  EXPECT_EQ(texto("select dsobservacao from itsolicitacao where cdsolicitacao=:c", {{"c", cd}}), "COM PRESSA");
  EXPECT_EQ(statusRequisicao(77), 8);
  EXPECT_EQ(r.cdstrequisicao, 8);

  // The requisition's item delete finds the request item and unlinks it when
  // the person agrees.
  s->person.answer(core::ButtonYes);
  // The answer has to be queued before this call, because the question is asked inside it. The
  // count below shows that the request item survives and loses only its link.
  EXPECT_TRUE(stock::TModelRequisicao::ExcluirItem(771));
  EXPECT_EQ(inteiro("select count(*) from itsolicitacao where cdsolicitacao=:c and cditrequisicao is null",
                    {{"c", cd}}),
            1);
}

}  // namespace
}  // namespace orvane::purchasingtest
