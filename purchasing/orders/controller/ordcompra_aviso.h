#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvane::platform::db {
class Transaction;
}

namespace orvane::purchasing {

// A notice to the approvers of a purchasing document: the first approval type
// of the process (in code order) names them, its users and the users of its
// groups, each once; the message comes from a template (`mensagempadrao`)
// whose placeholders are replaced literally, every occurrence. Nothing is sent
// while a message about the document exists, nor without an approval type or
// a template. Written with its deliveries in the caller's transaction; true
// when a notice was written.
struct AvisoAprovadores {
  std::string coluna;  // "cdordcompra", "cdpedidomaterial" or "cdsolicitacao"
  std::int32_t codigo = 0;
  std::int64_t cdempresa = 0;
  std::int32_t cdtpprocessointerno = 0;
  std::int32_t cdmensagempadrao = 0;
  std::vector<std::pair<std::string, std::string>> trocasTitulo;
  std::vector<std::pair<std::string, std::string>> trocasCorpo;
};
bool avisarAprovadores(platform::db::Transaction& tr, const AvisoAprovadores& aviso);

// The notice of an open purchase order whose type needs approval (process 1,
// template 1: "<cdordcompra>", "<dtemissao>" and "<vltotal>" in the title,
// "<cdpedidomaterial>" in the body, all given the order's values).
class TControllerOrdcompraAvisoMensagem {
 public:
  TControllerOrdcompraAvisoMensagem() = delete;
  static bool Executar(std::int32_t cdordcompra);
  static bool Executar(platform::db::Transaction& tr, std::int32_t cdordcompra);
};

}  // namespace orvane::purchasing
