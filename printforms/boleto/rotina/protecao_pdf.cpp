/*
 * Encrypts a finished PDF in memory through libqpdf's C interface and makes random owner
 * passwords. The bytes go into a qpdf document, an in-memory writer receives the encryption
 * settings, and the result is copied out of the library's buffer. The function pointers live in
 * one process-wide object that the first protection builds and later ones share. The document
 * handle belongs to a single call.
 */
#include "printforms/boleto/rotina/protecao_pdf.h"

#include <qpdf/qpdf-c.h>

#include <memory>
#include <stdexcept>

#include "platform/os/biblioteca.h"
#include "platform/os/random.h"

namespace orvane::printforms {

namespace {

// libqpdf (and the TLS library it brings for its ciphers) is loaded when the
// first slip is protected, not at the program's start; its C interface, whose
// few functions are looked up once.
struct Qpdf {
  // Must stay the first member: members are initialised in declaration order, and every pointer
  // below is looked up through it.
  platform::os::BibliotecaSobDemanda biblioteca{ORVANE_QPDF_SONAME};
  decltype(&qpdf_init) init = biblioteca.funcao<decltype(&qpdf_init)>("qpdf_init");
  decltype(&qpdf_cleanup) cleanup = biblioteca.funcao<decltype(&qpdf_cleanup)>("qpdf_cleanup");
  decltype(&qpdf_set_suppress_warnings) suppressWarnings =
      biblioteca.funcao<decltype(&qpdf_set_suppress_warnings)>("qpdf_set_suppress_warnings");
  decltype(&qpdf_read_memory) readMemory = biblioteca.funcao<decltype(&qpdf_read_memory)>("qpdf_read_memory");
  decltype(&qpdf_init_write_memory) initWriteMemory =
      biblioteca.funcao<decltype(&qpdf_init_write_memory)>("qpdf_init_write_memory");
  decltype(&qpdf_set_static_ID) setStaticId = biblioteca.funcao<decltype(&qpdf_set_static_ID)>("qpdf_set_static_ID");
  decltype(&qpdf_set_r6_encryption_parameters2) setR6 =
      biblioteca.funcao<decltype(&qpdf_set_r6_encryption_parameters2)>("qpdf_set_r6_encryption_parameters2");
  decltype(&qpdf_write) write = biblioteca.funcao<decltype(&qpdf_write)>("qpdf_write");
  decltype(&qpdf_get_buffer_length) bufferLength =
      biblioteca.funcao<decltype(&qpdf_get_buffer_length)>("qpdf_get_buffer_length");
  decltype(&qpdf_get_buffer) buffer = biblioteca.funcao<decltype(&qpdf_get_buffer)>("qpdf_get_buffer");
  decltype(&qpdf_get_error) error = biblioteca.funcao<decltype(&qpdf_get_error)>("qpdf_get_error");
  decltype(&qpdf_get_error_full_text) errorText =
      biblioteca.funcao<decltype(&qpdf_get_error_full_text)>("qpdf_get_error_full_text");
};

// The local static is built on the first call, once even with several threads. If loading throws,
// it stays unbuilt and the next call tries again.
Qpdf& qpdf() {
  static Qpdf q;
  return q;
}

}  // namespace

std::string ProtegerPdf(const std::string& pdf, const std::string& senhaUsuario, const std::string& senhaProprietario) {
  Qpdf* q = nullptr;
  try {
    q = &qpdf();
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Não foi possível proteger o PDF: ") + e.what());
  }
  qpdf_data documento = q->init();
  // Releases the document on every way out, including the exceptions thrown by `falhou`.
  std::unique_ptr<qpdf_data, void (*)(qpdf_data*)> fim(&documento, q->cleanup);
  q->suppressWarnings(documento, QPDF_TRUE);
  // The code is a set of bits, and only the error bit stops the work: a PDF read with mere
  // warnings is still protected.
  auto falhou = [&](QPDF_ERROR_CODE codigo) {
    if (!(codigo & QPDF_ERRORS)) return;
    // The library's message names the document, never the passwords.
    const qpdf_error e = q->error(documento);
    throw std::runtime_error(std::string("Não foi possível proteger o PDF: ") +
                             (e ? q->errorText(documento, e) : "erro da biblioteca de PDF"));
  };
  // The library reads from `pdf` without taking a copy, so the string has to outlive the document,
  // as it does here. The name only labels error messages.
  falhou(q->readMemory(documento, "boleto.pdf", pdf.data(), pdf.size(), nullptr));
  // The writer has to exist before the ID and encryption settings, which apply to it.
  falhou(q->initWriteMemory(documento));
  q->setStaticId(documento, QPDF_FALSE);
  q->setR6(documento, senhaUsuario.c_str(), senhaProprietario.c_str(),
           /*allow_accessibility*/ QPDF_FALSE, /*allow_extract*/ QPDF_FALSE, /*allow_assemble*/ QPDF_FALSE,
           /*allow_annotate_and_form*/ QPDF_FALSE, /*allow_form_filling*/ QPDF_FALSE,
           /*allow_modify_other*/ QPDF_FALSE, qpdf_r3p_full, /*encrypt_metadata*/ QPDF_TRUE);
  falhou(q->write(documento));
  // The buffer belongs to the library and goes away with the document, so it is copied before
  // `fim` runs. The explicit length matters because PDF data may contain zero bytes.
  return std::string(reinterpret_cast<const char*>(q->buffer(documento)), q->bufferLength(documento));
}

std::string SenhaProprietarioAleatoria() {
  unsigned char bytes[32];
  platform::os::randomBytes(bytes, sizeof bytes);
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  // Each byte gives two digits, high half first: 0xA7 becomes "a7", so 32 bytes give 64
  // characters.
  for (unsigned char b : bytes) {
    s += kHex[b >> 4];
    s += kHex[b & 15];
  }
  return s;
}

}  // namespace orvane::printforms
