// The order's approvals through the company's approval types and the
// signature (login and password asked of the person): a discount above an
// item's maximum (internal process 9) and a status change (internal process
// 16, which applies only from its origin status).
#include "session/classe/senha.h"
#include "core/currency.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/model/pedido.h"
#include "tests/sales/orders/fixture.h"

namespace orvane::salestest {
namespace {

using core::Currency;
using sales::TModelPedido;

class AprovacaoPedido : public PedidoFixture {
 protected:
  void SetUp() override {
    PedidoFixture::SetUp();
    sales::instalarAprovacoes();
    usuario(20, "GERENTE", "Gerente-1");
    usuario(21, "ESTAGIARIO", "Estagio-2");
  }
  void TearDown() override {
    sales::setAprovadorDesconto(nullptr);
    PedidoFixture::TearDown();
  }
  void usuario(int cd, const std::string& login, const std::string& senha) {
    exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
         "(:c, :l, :s, 'A', :l, current_date)",
         {{"c", cd}, {"l", login}, {"s", app::TSenha::encriptarsenha(senha)}});
  }
  // An approval type of the process listing the user; destination and origin codes.
  void tipo(int cd, int processo, int usuario, int destino = 0, int origem = 0) {
    exec("insert into tpaprovacao (cdempresa, cdtpaprovacao, cdtpprocessointerno, nmtpaprovacao, vlinicio, vlfim, "
         "cdcodigo, cdcodigoorigem) values (1, :t, :p, 'TIPO', 0, 0, :d, :o)",
         {{"t", cd}, {"p", processo}, {"d", destino}, {"o", origem}});
    exec("insert into tpaprovacaousuarios (cdempresa, cdtpaprovacao, cdusuario) values (1, :t, :u)",
         {{"t", cd}, {"u", usuario}});
  }
  void assina(const std::string& login, const std::string& senha) {
    s->person.answerText(login);
    s->person.answerText(senha);
  }
  std::int32_t gravado(std::int32_t cdstpedido) {
    TPedido p = novo(cdstpedido, {{1, 2}});
    salvar(p, nullptr);
    return p.cdpedido;
  }
  // Three items of 10.00, each with a maximum discount of 5 %.
  TPedido comMaximo() {
    TPedido p = novo(1, {{1, 1}, {2, 1}, {3, 1}});
    for (auto& i : p.itpedido.items) i->prdescontomaximo = 5;
    return p;
  }
};

TEST_F(AprovacaoPedido, ADiscountAboveTheMaximumIsSignedOnceByAnApproverAndStampedWithTheSigner) {
  // No approval type of the process: refused without asking anyone.
  TPedido sem = comMaximo();
  EXPECT_EQ(recusa([&] { sem.itpedido.RatearPRDesconto(Currency(), 10, "N"); }),
            "Valor do desconto não pode ser maior que a porcentagem de desconto permitido para o produto (5,000 %).");
  EXPECT_EQ(sem.itpedido[0].cdusuariodesconto, 0);

  tipo(1, 9, 20);
  // A signer the type does not list.
  TPedido recusado = comMaximo();
  assina("ESTAGIARIO", "Estagio-2");
  EXPECT_EQ(recusa([&] { recusado.itpedido.RatearPRDesconto(Currency(), 10, "N"); }),
            "Usuario ESTAGIARIO não tem permissão para aprovar desconto acima do permitido.");
  EXPECT_EQ(recusado.itpedido[0].vldesconto, Currency());

  // The approver signs once for the three items: each carries the signer.
  TPedido p = comMaximo();
  assina("GERENTE", "Gerente-1");
  p.itpedido.RatearPRDesconto(Currency::fromUnits(3), 10, "N");
  for (auto& i : p.itpedido.items) {
    EXPECT_EQ(i->cdusuariodesconto, 20);
    EXPECT_EQ(i->prdescontoaprovado, 10);
    EXPECT_EQ(i->vldesconto, Currency::fromUnits(1));
    EXPECT_FALSE(i->tsdesconto.isEmpty());
  }
}

TEST_F(AprovacaoPedido, AStatusChangeAsksTheSignatureOnlyFromTheOriginStatusOfItsType) {
  // Into status 5 from status 1 needs an approver; from any other status it does not.
  tipo(1, 16, 20, 5, 1);
  const std::int32_t outraOrigem = gravado(3);
  EXPECT_TRUE(TModelPedido::SetStatus(outraOrigem, 5)) << "no signature asked (none is scripted)";
  EXPECT_EQ(lido(outraOrigem).cdstpedido, 5);

  // Cancelled signature: nothing changes.
  const std::int32_t p = gravado(1);
  const Contadores antes = contadores(1);
  EXPECT_FALSE(TModelPedido::SetStatus(p, 5));
  EXPECT_EQ(lido(p).cdstpedido, 1);
  EXPECT_EQ(contadores(1), antes);

  // A signer without the right is refused by login.
  assina("ESTAGIARIO", "Estagio-2");
  EXPECT_EQ(recusa([&] { TModelPedido::SetStatus(p, 5); }),
            "Usuario ESTAGIARIO não tem permissão para alterar o status do pedido.");
  EXPECT_EQ(lido(p).cdstpedido, 1);
  EXPECT_EQ(contadores(1), antes);

  // The approver: the status changes and the shipping pair moves.
  assina("GERENTE", "Gerente-1");
  EXPECT_TRUE(TModelPedido::SetStatus(p, 5));
  EXPECT_EQ(lido(p).cdstpedido, 5);
  EXPECT_EQ(contadores(1).qttransporte, antes.qttransporte + 2);

  // Back to 1: no type names 1 as its destination.
  EXPECT_TRUE(TModelPedido::SetStatus(p, 1));
  EXPECT_EQ(lido(p).cdstpedido, 1);
}

}  // namespace
}  // namespace orvane::salestest
