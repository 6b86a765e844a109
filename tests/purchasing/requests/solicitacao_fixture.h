/*
 * Gives the request tests their rows by plain SQL, without going through the models under test, so
 * a fault there cannot hide in the setup. A test writes the header with solicitacao(), then its
 * lines with item(), and loads both with ler(). The rows come with approval data, dates and notes
 * filled in, which lets a test see what an operation keeps or clears.
 */
#pragma once
// Purchase requests and requisitions written straight into the tables.
#include <string>

#include "purchasing/requests/orm/solicitacao.h"
#include "tests/purchasing/compras_fixture.h"

namespace orvane::purchasingtest {

class SolicitacaoFixture : public ComprasFixture {
 protected:
  // Request type 1 is the one solicitacao() writes; quotation type 3 is the one the tests choose
  // when they generate a quotation.
  void SetUp() override {
    ComprasFixture::SetUp();
    exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao) values (1, 1, 'COMPRA')");
    exec("insert into tppedidomaterial (cdempresa, cdtppedidomaterial, nmtppedidomaterial) values (1, 3, 'COTACAO')");
  }

  void solicitacao(std::int32_t cd, std::int32_t cdst = 1) {
    exec("insert into solicitacao (cdempresa, cdsolicitacao, cdtpsolicitacao, cdstsolicitacao, cdfuncionario, "
         "cdfuncionarioaprova, cdtpaplicacao, dtemissao, dtaprovacao, dtprevista, dsobservacao, nurevisao) values "
         "(1, :c, 1, :s, 7, 8, 9, '2025-02-01', '2025-02-02', '2025-02-20', 'URGENTE', 3)",
         {{"c", cd}, {"s", cdst}});
  }
  // Tests fill this by position, as in {11, 5, 2}, so a new member belongs at the end.
  struct Item {
    std::int32_t cditsolicitacao;
    std::int32_t cdproduto;
    double qtitem = 1;
    double qtatendida = 0;
    std::int32_t cdrequisicao = 0;
    std::int32_t cditrequisicao = 0;
    std::int32_t cdplconta = 0;
    std::int32_t cdordproducao = 0;
  };
  void item(std::int32_t cdsolicitacao, const Item& i) {
    // Zero stands for "no link" and is stored as null, as the queries for unlinked items expect.
    auto nulo = [](std::int32_t v) { return v == 0 ? core::Value() : core::Value(v); };
    exec("insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, cddigitado, qtitem, "
         "qtatendida, cdrequisicao, cditrequisicao, cdplconta, nuplconta, cdordproducao, cdfuncionarioaprovacao, "
         "boaprovado, dsaprovacao, dsjustificativa, tsaprovacao, dtnecessidade, vlunitario, cdstitsolicitacao, "
         "dsobservacao) values (1, :i, :s, :p, :d, :q, :a, :r, :ir, :pc, :npc, :op, 8, 'S', 'OK', 'PRECISA', "
         "'2025-02-02 10:00:00', '2025-02-15', 4.5, 2, 'NOTA')",
         {{"i", i.cditsolicitacao}, {"s", cdsolicitacao}, {"p", i.cdproduto}, {"d", std::to_string(i.cdproduto)},
          {"q", i.qtitem}, {"a", i.qtatendida}, {"r", nulo(i.cdrequisicao)}, {"ir", nulo(i.cditrequisicao)},
          {"pc", nulo(i.cdplconta)}, {"npc", i.cdplconta == 0 ? core::Value() : core::Value(std::string("1.1"))},
          {"op", nulo(i.cdordproducao)}});
  }
  // Loads the request with its items.
  void ler(purchasing::TSolicitacao& s, std::int32_t cd) {
    // A failed ASSERT leaves only this method, so the calling test goes on with an unloaded
    // request.
    ASSERT_TRUE(s.Select(cd));
    s.itsolicitacao.LerMestre("cdsolicitacao", cd);
  }
  void requisicao(std::int32_t cd, std::int32_t cdst) {
    exec("insert into requisicao (cdempresa, cdrequisicao, cdstrequisicao, dtemissao, cdfuncionario, dsobservacao, "
         "dtprevista) values (1, :c, :s, '2025-01-05', 7, 'OBRA', '2025-01-30')",
         {{"c", cd}, {"s", cdst}});
  }
  // Reads the stored row, so a test can compare it with the status held in an object.
  std::int64_t statusRequisicao(std::int32_t cd) {
    return inteiro("select cdstrequisicao from requisicao where cdempresa=1 and cdrequisicao=:c", {{"c", cd}});
  }
};

}  // namespace orvane::purchasingtest
