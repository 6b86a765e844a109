/*
 * Puts a function in the fiscal book's table of writers that runs TSintegra on the current session
 * for the book's code.
 */
#include "sped/sintegra/classe/instalar_sintegra.h"

#include "fiscal/books/controller/arquivos_livro.h"
#include "fiscal/books/orm/lp1a.h"
#include "persistence/sessioncontext.h"
#include "sped/sintegra/classe/sintegra.h"

namespace orvane::sped {

void instalarSintegra() {
  fiscal::escritoresLivro().sintegra = [](const fiscal::TLp1a& livro) {
    return TSintegra::Gerar_Sintegra(persistence::session().interaction(), livro.cdlp1a);
  };
}

}  // namespace orvane::sped
