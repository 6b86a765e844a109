#pragma once
#include <string>
#include <vector>

namespace orvane::dfe {

// One message of a fiscal-document component: the recipients, the texts, the files to
// attach and the document itself as an attachment held in memory.
// The components build one as {Para, Assunto, Mensagem, CC, BCC, ReplyTo, Anexos}:
// the members keep this order.
struct TMensagemDFe {
  std::string Para;
  std::string Assunto;
  std::vector<std::string> Mensagem;
  std::vector<std::string> CC;
  std::vector<std::string> BCC;
  std::vector<std::string> ReplyTo;
  std::vector<std::string> Anexos;  // file names
  std::string Documento;            // the document's bytes
  std::string NomeDocumento;        // its attachment name
};

// The mail link of a fiscal-document component: what sends its messages. The
// component holds it (not owned); without one, its mail calls refuse.
class TZAZiMailLink {
 public:
  virtual ~TZAZiMailLink() = default;
  // Sends the message; raises on failure.
  virtual void Enviar(const TMensagemDFe& mensagem) = 0;
};

}  // namespace orvane::dfe
