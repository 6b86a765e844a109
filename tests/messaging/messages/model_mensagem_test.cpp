// Internal messages: a message and its deliveries written together, the
// unread count of a recipient, reading and deleting for one recipient only,
// recipient names refused before anything is written, the purchase order's
// notice removed with its deliveries.
#include <gtest/gtest.h>

#include "core/errors.h"
#include "messaging/messages/model/mensagem.h"
#include "tests/messaging/email/fixture.h"

namespace {

namespace msg = orvane::messaging;
using msg::TModelMensagem;

class Mensagens : public orvane::emailtest::EmailFixture {
 protected:
  void SetUp() override {
    EmailFixture::SetUp();
    exec("insert into usuario (cdusuario, usulogin, nmusuario) values (2, 'ANA', 'ANA')");
    exec("insert into usuario (cdusuario, usulogin, nmusuario) values (3, 'BETO', 'BETO')");
    sessao->usuarios.LerSql("select * from usuario");
  }
  std::int64_t escritas() { return contar("select count(*) from mensagem") + contar("select count(*) from link"); }
};

TEST_F(Mensagens, TwoNewDeliveriesCountUntilReadAndADeleteIsTheRecipientsOwn) {
  TModelMensagem::Escrever(1, TModelMensagem::Destinatarios("ana; beto", sessao->usuarios), "Reunião", "Às 10h");
  TModelMensagem::Escrever(1, {2}, "Pauta", "Itens");
  EXPECT_EQ(TModelMensagem::QuantidadeAviso(1, 2), 2);
  EXPECT_EQ(TModelMensagem::QuantidadeAviso(1, 3), 1);
  EXPECT_EQ(TModelMensagem::QuantidadeAviso(2, 2), 0);
  auto caixa = TModelMensagem::Caixa(1, 2);
  ASSERT_EQ(caixa.size(), 2u);
  EXPECT_EQ(caixa[0].nmmensagem, "Pauta");  // newest first
  std::string titulo, texto;
  ASSERT_TRUE(TModelMensagem::Ler(caixa[0].cdlink, titulo, texto));
  EXPECT_EQ(texto, "Itens");
  TModelMensagem::MudarEstado(caixa[0].cdlink, 2);
  EXPECT_EQ(TModelMensagem::QuantidadeAviso(1, 2), 1);
  TModelMensagem::MudarEstado(caixa[1].cdlink, 3);
  caixa = TModelMensagem::Caixa(1, 2);
  ASSERT_EQ(caixa.size(), 1u);
  EXPECT_EQ(caixa[0].cdstlink, 2);
  ASSERT_EQ(TModelMensagem::Caixa(1, 3).size(), 1u);
  EXPECT_EQ(TModelMensagem::Caixa(1, 3)[0].nmmensagem, "Reunião");
}

TEST_F(Mensagens, AnUnknownNameStopsBeforeAnyWrite) {
  struct Caso {
    const char* texto;
    const char* erro;
  };
  for (const Caso& c : {Caso{"a;beto", "Usuário A não encontrado."}, Caso{"beto;", "Usuário  não encontrado."}}) {
    try {
      TModelMensagem::Destinatarios(c.texto, sessao->usuarios);
      ADD_FAILURE() << c.texto;
    } catch (const orvane::core::ValidationError& e) {
      EXPECT_EQ(std::string(e.what()), c.erro);
    }
  }
  EXPECT_EQ(escritas(), 0);
}

// The message event's road: recipients one per line, status 0; the purchase
// order's notice goes with all its deliveries, an order without one deletes nothing.
TEST_F(Mensagens, SentByCodeAndRemovedWithItsOrder) {
  const auto cd = TModelMensagem::EnviarMensagem(1, "2\r3\r", "Aprovação", "Pedido 5");
  EXPECT_EQ(contar("select count(*) from mensagem where cdstmensagem=0 and cdusuario=1"), 1);
  EXPECT_EQ(contar("select count(*) from link where cdstlink=1"), 2);
  exec("update mensagem set cdordcompra=5 where cdmensagem=:c", {{"c", cd}});
  TModelMensagem::ExcluirMensagem(1, 6);
  EXPECT_EQ(escritas(), 3);
  TModelMensagem::ExcluirMensagem(1, 5);
  EXPECT_EQ(escritas(), 0);
}

}  // namespace
