/*
 * Holds the program's single DocumentosLivro, created on the first call.
 */
#include "fiscal/books/classe/documentos_livro.h"

namespace orvane::fiscal {

DocumentosLivro& documentosLivro() {
  static DocumentosLivro d;
  return d;
}

}  // namespace orvane::fiscal
