// Bodies of e-mail templates and messages: any bytes are read as the editor loads a
// body (rich text or plain lines) and as rich text after a header, what was read is
// written back as rich text and read again, and the bytes and the read lines are
// made plain text as HTML. Nothing crashes, hangs or grows past the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "messaging/email/classe/html.h"
#include "messaging/email/classe/rtf.h"

namespace msg = orvane::messaging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string texto(reinterpret_cast<const char*>(data), size);
  const msg::DocumentoRtf doc = msg::lerCorpo(texto);
  (void)msg::lerRtf(msg::escreverRtf(doc));
  (void)msg::lerRtf("{\\rtf1 " + texto);
  (void)msg::htmlParaTexto(texto);
  (void)msg::htmlParaTexto(msg::linhasParaHtml(doc.linhas()));
  return 0;
}
