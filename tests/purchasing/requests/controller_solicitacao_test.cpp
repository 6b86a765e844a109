// What a save and a delete of a request do beyond its rows: the requisitions
// no item holds any more are open again; and the revision row of a save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "purchasing/orders/orm/producao_compras.h"
#include "purchasing/requests/controller/solicitacao.h"
#include "tests/purchasing/requests/solicitacao_fixture.h"

namespace orvane::purchasingtest {
namespace {

using purchasing::TControllersolicitacao;

class ControllerSolicitacao : public SolicitacaoFixture {};

TEST_F(ControllerSolicitacao, ARequisitionNoItemHoldsIsOpenAgain) {
  struct Caso {
    const char* nome;
    std::vector<std::int32_t> removidos;  // items the form removed
    std::int64_t st77, st78;
  } casos[] = {
      {"nothing removed", {}, 8, 8},
      {"one of the two items of requisition 78", {12}, 8, 8},
      {"the only item of requisition 77", {11}, 1, 8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec("delete from itsolicitacao");
    exec("delete from solicitacao");
    exec("delete from requisicao");
    requisicao(77, 8);
    requisicao(78, 8);
    solicitacao(1);
    item(1, {11, 5, 1, 0, 77, 771});
    item(1, {12, 5, 1, 0, 78, 781});
    item(1, {13, 5, 1, 0, 78, 782});
    TControllersolicitacao ctl;
    ler(ctl.dado, 1);
    for (std::int32_t i : c.removidos) exec("delete from itsolicitacao where cditsolicitacao=:i", {{"i", i}});
    ler(ctl.tela, 1);
    ctl.Salvar();
    EXPECT_EQ(statusRequisicao(77), c.st77);
    EXPECT_EQ(statusRequisicao(78), c.st78);
  }
  // A delete opens every requisition of the stored items and gives their
  // production orders back; the form holds no request after the delete.
  exec("insert into ordproducao (cdempresa, cdordproducao) values (1, 10)");
  exec("update itsolicitacao set cdordproducao=10 where cditsolicitacao=12");
  struct Devolvidas : purchasing::ProducaoCompras {
    std::vector<std::int32_t> ordens;
    void VoltarStatusSolicitacao(platform::db::Transaction&, std::int32_t cd, std::int64_t) override {
      ordens.push_back(cd);
    }
  } devolvidas;
  purchasing::instalarProducaoCompras(&devolvidas);
  TControllersolicitacao ctl;
  ler(ctl.dado, 1);
  ctl.Delete();
  purchasing::instalarProducaoCompras(nullptr);
  EXPECT_EQ(statusRequisicao(77), 1);
  EXPECT_EQ(statusRequisicao(78), 1);
  EXPECT_EQ(devolvidas.ordens, std::vector<std::int32_t>{10});
}

// Saving an open request whose type needs approval tells the approvers of
// process 15 once; a request of a type without approval, or no longer open,
// tells nobody.
TEST_F(ControllerSolicitacao, AnOpenRequestNeedingApprovalTellsTheApproversOnce) {
  exec("insert into tpsolicitacao (cdempresa, cdtpsolicitacao, nmtpsolicitacao, boaprovacao) values (1, 2, 'APROVAR', 'S')");
  exec("insert into mensagempadrao (cdmensagempadrao, nmmensagempadrao, dsobservacao) values "
       "(3, 'Solicitação <cdsolicitacao> de <dtemissao>', 'Aprovar a solicitação <cdsolicitacao>.')");
  exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao) "
       "values (1, 41, 15, 'SOLICITACAO')");
  exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, 41, 1)");
  struct Caso {
    const char* nome;
    std::int32_t cd, tipo, status;
    bool aviso;
  } casos[] = {
      {"open, its type needs approval", 61, 2, 1, true},
      {"a type without approval", 62, 1, 1, false},
      {"served already", 63, 2, 5, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    solicitacao(c.cd, c.status);
    exec("update solicitacao set cdtpsolicitacao=:t where cdsolicitacao=:c", {{"t", c.tipo}, {"c", c.cd}});
    TControllersolicitacao ctl;
    ler(ctl.dado, c.cd);
    ler(ctl.tela, c.cd);
    ctl.Salvar();
    EXPECT_EQ(inteiro("select count(*) from mensagem where cdsolicitacao=:c", {{"c", c.cd}}), c.aviso ? 1 : 0);
  }
  EXPECT_EQ(texto("select m.nmmensagem || '|' || m.dsmensagem || '|' || l.cdusuario from mensagem m join link l on "
                  "l.cdempresa=m.cdempresa and l.cdmensagem=m.cdmensagem where m.cdsolicitacao=61"),
            "Solicitação 61 de 01/02/2025|Aprovar a solicitação 61.|1");
  TControllersolicitacao again;
  ler(again.dado, 61);
  ler(again.tela, 61);
  again.Salvar();
  EXPECT_EQ(inteiro("select count(*) from mensagem where cdsolicitacao=61"), 1) << "once";
}

TEST_F(ControllerSolicitacao, TheRevisionTextIsJsonWithTheStoredValuesAndTheChangedItems) {
  solicitacao(1);
  item(1, {11, 5, 2});
  item(1, {12, 6, 3});
  TControllersolicitacao ctl;
  ler(ctl.dado, 1);
  ler(ctl.tela, 1);
  ctl.tela.dsobservacao = "NOVA";
  ctl.tela.nurevisao = 4;
  ctl.tela.cdusuarioa = 1;
  ctl.tela.cdcomputadora = 1;
  ctl.tela.tsalteracao = core::DateTime::fromCivil(2025, 3, 1, 10, 0);
  // The save stamps the items it writes.
  ctl.tela.itsolicitacao[1].qtitem = 5;
  ctl.tela.itsolicitacao[1].tsalteracao = ctl.tela.tsalteracao;
  auto* novo = ctl.tela.itsolicitacao.New();  // added on the form: not recorded
  novo->cditsolicitacao = 13;
  novo->cdproduto = 7;

  const purchasing::Tsolicitacaorevisao r = ctl.GerarJsonRevisao();
  EXPECT_EQ(r.nurevisao, 3);
  const nlohmann::json j = nlohmann::json::parse(
      texto("select dsrevisao from solicitacaorevisao where cdsolicitacaorevisao=:c", {{"c", r.cdsolicitacaorevisao}}));
  EXPECT_EQ(j["solicitacao"]["cdsolicitacao"], "1");
  EXPECT_EQ(j["solicitacao"]["dsobservacao"], "URGENTE");
  EXPECT_EQ(j["solicitacao"]["nurevisao"], "3");
  EXPECT_FALSE(j["solicitacao"].contains("cdfuncionario"));
  ASSERT_EQ(j["itens"].size(), 1u);
  EXPECT_EQ(j["itens"][0]["itsolicitacao"]["cditsolicitacao"], "12");
  EXPECT_EQ(j["itens"][0]["itsolicitacao"]["qtitem"], "3");

  // No item changed: an empty array; no items: no array.
  TControllersolicitacao igual;
  ler(igual.dado, 1);
  ler(igual.tela, 1);
  igual.tela.nurevisao = 4;
  const nlohmann::json k = nlohmann::json::parse(igual.TextoRevisao());
  EXPECT_TRUE(k["itens"].is_array() && k["itens"].empty());
  igual.dado.itsolicitacao.Clear();
  EXPECT_FALSE(nlohmann::json::parse(igual.TextoRevisao()).contains("itens"));
}

}  // namespace
}  // namespace orvane::purchasingtest
