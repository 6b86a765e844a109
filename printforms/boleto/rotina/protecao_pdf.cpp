#include "printforms/boleto/rotina/protecao_pdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

#include "platform/os/random.h"

namespace orvane::printforms {

std::string ProtegerPdf(const std::string& pdf, const std::string& senhaUsuario, const std::string& senhaProprietario) {
  try {
    QPDF documento;
    documento.setSuppressWarnings(true);
    documento.processMemoryFile("boleto.pdf", pdf.data(), pdf.size());
    QPDFWriter w(documento);
    w.setOutputMemory();
    w.setStaticID(false);
    w.setR6EncryptionParameters(senhaUsuario.c_str(), senhaProprietario.c_str(),
                                /*allow_accessibility*/ false, /*allow_extract*/ false,
                                /*allow_assemble*/ false, /*allow_annotate_and_form*/ false,
                                /*allow_form_filling*/ false, /*allow_modify_other*/ false, qpdf_r3p_full,
                                /*encrypt_metadata*/ true);
    w.write();
    const auto buffer = w.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
  } catch (const std::exception& e) {
    // The library's message names the document, never the passwords.
    throw std::runtime_error(std::string("Não foi possível proteger o PDF: ") + e.what());
  }
}

std::string SenhaProprietarioAleatoria() {
  unsigned char bytes[32];
  platform::os::randomBytes(bytes, sizeof bytes);
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (unsigned char b : bytes) {
    s += kHex[b >> 4];
    s += kHex[b & 15];
  }
  return s;
}

}  // namespace orvane::printforms
