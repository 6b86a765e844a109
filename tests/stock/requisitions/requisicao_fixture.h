#pragma once
// Requisitions on the stock session: products with stock entered by moves some
// days back, requisitions written straight into the tables, and the person's
// answers to the move generation dialog.
#include <functional>
#include <vector>

#include "stock/moves/controller/gerar_movto.h"
#include "stock/requisitions/orm/requisicao.h"
#include "tests/stock/moves/estoque_fixture.h"

namespace orvane::stock::teste {

// The person at the move generation dialog: `resposta` changes the lines or
// the date and answers whether to press "&OK" (then the dialog's checks run,
// and a refusal is kept in `recusas` with the dialog ending cancelled).
class PessoaGerarMovto : public DialogoGerarMovto {
 public:
  std::function<bool(TControllerGerarMovto&)> resposta = [](TControllerGerarMovto&) { return true; };
  std::vector<std::vector<LinhaGerarMovto>> vistas;  // the lines of each opening
  std::vector<std::string> recusas;
  bool Executar(TControllerGerarMovto& d) override {
    vistas.push_back(d.linhas);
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

class RequisicaoFixture : public EstoqueFixture {
 protected:
  void SetUp() override {
    EstoqueFixture::SetUp();
    instalarDialogoGerarMovto(&pessoa);
    exec("insert into tprequisicao (cdempresa, cdtprequisicao, nmtprequisicao) values (1, 1, 'CONSUMO')");
  }
  void TearDown() override {
    instalarDialogoGerarMovto(nullptr);
    EstoqueFixture::TearDown();
  }

  static core::Date hoje() { return core::Date(persistence::session().serverTimestamp()); }
  static core::Date antes(int dias) { return core::Date(hoje().dateTime().addDays(-dias)); }

  // A product whose stock entered ten days ago.
  void comEstoque(std::int32_t cd, double qt, const std::string& nome = "PRODUTO") {
    produto(cd, nome);
    if (qt != 0) movto(900 + cd, 2, antes(10), {{900 + cd, cd, qt}});
  }

  struct ItemReq {
    std::int32_t cditrequisicao;
    std::int32_t cdproduto;
    double qtitem;
    double qtatendida = 0;
    std::int32_t cditlote = 0;
  };
  // A requisition of status `st` issued `dias` days ago.
  void requisicao(std::int32_t cd, const std::vector<ItemReq>& itens, std::int32_t st = 1, int dias = 5) {
    exec("insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao, cdtprequisicao, dtemissao, nurevisao) "
         "values (1, :c, :s, 1, :d, 0)",
         {{"c", cd}, {"s", st}, {"d", antes(dias)}});
    int n = 0;
    for (const ItemReq& i : itens)
      exec("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cddigitado, qtitem, "
           "qtatendida, nusequencia, cditlote) values (1, :i, :c, :p, :d, :q, :a, :n, :l)",
           {{"i", i.cditrequisicao}, {"c", cd}, {"p", i.cdproduto}, {"d", core::formatInt(i.cdproduto)},
            {"q", i.qtitem}, {"a", i.qtatendida}, {"n", ++n}, {"l", i.cditlote}});
  }
  TRequisicao ler(std::int32_t cd) {
    TRequisicao r;
    EXPECT_TRUE(r.Ler(cd));
    return r;
  }
  // "served:requested" of each item in line order, then "status N".
  std::string estado(std::int32_t cd) {
    return linhas("select qtatendida, qtitem from itrequisicao where cdempresa=1 and cdrequisicao=:c "
                  "order by nusequencia",
                  {{"c", cd}}) +
           " status " + str("select cdstrequisicao from requisicao where cdempresa=1 and cdrequisicao=:c", {{"c", cd}});
  }

  PessoaGerarMovto pessoa;
};

}  // namespace orvane::stock::teste
