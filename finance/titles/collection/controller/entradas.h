#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::finance {

struct DialogoRetorno;

// A slip e-mail as the collection and receivable screens hand it on.
struct PedidoEmailBoleto {
  std::string titulo, assunto;
  std::vector<std::string> anexos;  // file names
  std::string destinatarios, copias;
  bool direto = false;
  // The record shown whose columns fill the placeholders of title and body
  // ("<NUDUPLICATA>"); none leaves them as they are.
  const platform::db::Dataset* linha = nullptr;
};

// What the collection rules ask of the screens, installed by the collection
// screens' registration (tests install the person's answers):
// - EscolherSetBoleto: the person picks one of the company's bank-slip
//   settings on active accounts (of `acdconta` when not 0); 0 when cancelled.
// - ConfirmarRetorno: shows the titles of a bank return with the receivables
//   matched; true when the person confirms with "&OK".
// - EnviarEmailBoleto: hands a slip e-mail to the e-mail composer; true
//   when it was sent.
struct EntradasCobranca {
  std::function<std::int32_t(std::int32_t acdconta)> EscolherSetBoleto;
  std::function<bool(DialogoRetorno& dialogo)> ConfirmarRetorno;
  std::function<bool(const PedidoEmailBoleto& pedido)> EnviarEmailBoleto;
};
EntradasCobranca& entradasCobranca();

// The entry points, raising a clear message when the screen is not installed.
std::int32_t escolherSetBoleto(std::int32_t acdconta);
bool confirmarRetorno(DialogoRetorno& dialogo);
bool enviarEmailBoleto(const PedidoEmailBoleto& pedido);

}  // namespace orvane::finance
