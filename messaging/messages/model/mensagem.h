#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/datetime.h"

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::app {
class TUsuarioList;
}

namespace orvane::messaging {

// Internal messages: a message row and one delivery per recipient, each
// delivery with its own state (1 new, 2 read, 3 deleted). A message and its
// deliveries are written in one transaction. The window is
// messaging/messages/view/mensagem.h.
class TModelMensagem {
 public:
  // A message from `acdusuarioemitente` to the user codes of
  // `acdusuariodestinario` (one per line), with status 0; its code.
  static std::int32_t EnviarMensagem(std::int32_t acdusuarioemitente, const std::string& acdusuariodestinario,
                                     const std::string& atitulo, const std::string& amensagem);
  // The same for a message written in the window (status 1) to the given users.
  static std::int32_t Escrever(std::int32_t acdusuarioemitente, const std::vector<std::int32_t>& destinatarios,
                               const std::string& atitulo, const std::string& amensagem, std::int32_t cdstmensagem = 1);
  // The message of a purchase order and its deliveries, in one transaction.
  static void ExcluirMensagem(std::int64_t acdempresa, std::int32_t acdordcompra);
  // The same in the caller's transaction.
  static void ExcluirMensagem(platform::db::Transaction& tr, std::int64_t acdempresa, std::int32_t acdordcompra);

  // A system notice about a document (`coluna` "cdordcompra",
  // "cdpedidomaterial" or "cdsolicitacao" holding `codigo`): status 1, no
  // sender, sent at the server's date and time, one new delivery per user, in
  // the caller's transaction; its code.
  static std::int32_t Avisar(platform::db::Transaction& tr, const std::string& coluna, std::int32_t codigo,
                             const std::string& atitulo, const std::string& amensagem,
                             const std::vector<std::int32_t>& destinatarios);
  // The first message about the document; 0 when none.
  static std::int32_t MensagemDoDocumento(platform::db::Transaction& tr, const std::string& coluna,
                                          std::int32_t codigo);
  // The user's new deliveries in the company.
  static int QuantidadeAviso(std::int64_t acdempresa, std::int32_t acdusuario);

  // The users of a recipient text: upper-cased, cut at every ";", each piece
  // trimmed and found by login name in the list, in order. A piece without
  // user (an empty last piece too) stops with "Usuário <piece> não encontrado.".
  static std::vector<std::int32_t> Destinatarios(const std::string& texto, const app::TUsuarioList& usuarios);

  // One row of the user's inbox (newest first).
  struct Entrega {
    std::int32_t cdlink = 0;
    std::string nmmensagem;
    std::string nmremetente;
    std::int32_t cdstlink = 0;
  };
  static std::vector<Entrega> Caixa(std::int64_t acdempresa, std::int32_t acdusuario);
  // The title and text of a delivery's message.
  static bool Ler(std::int32_t cdlink, std::string& titulo, std::string& texto);
  // The delivery's new state (2 read, 3 deleted).
  static void MudarEstado(std::int32_t cdlink, std::int32_t cdstlink);
};

}  // namespace orvane::messaging
