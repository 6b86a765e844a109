/*
 * Checks a disagreement with a CT-e, stores it as a row and then passes the row's code to a send
 * function installed at run time. Confirmar relies on Registrar committing its own transaction
 * before anything is sent, so a send that fails or is not available leaves the request stored.
 */
#include "receipts/entries/controller/cte_desacordo.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/dfe/checks.h"

namespace orvane::receipts {

using core::ValidationError;
using persistence::session;

std::int32_t TControllerCteDesacordo::Registrar(std::int32_t cduf, const std::string& chave,
                                                const std::string& justificativa) {
  if (cduf == 0) throw ValidationError("UF é campo obrigatório.", "cduf");
  // Only the digits are checked and stored, so a key typed with dots or spaces is accepted and one
  // without digits counts as missing.
  const std::string digitos = platform::dfe::onlyDigits(chave);
  if (digitos.empty()) throw ValidationError("Nº Chave é campo obrigatório.", "nuchavenfe");
  const std::string texto = core::trimBlanks(justificativa);
  if (texto.empty()) throw ValidationError("Justificativa é campo obrigatório.", "dsobservacao");
  // Length is measured after trimming, so padding with blanks does not help to reach 15; both 15
  // and 255 characters are accepted.
  if (core::utf8Length(texto) < 15)
    throw ValidationError("Justificativa tem que ter mais que 14 caracteres.", "dsobservacao");
  // The event's statement (xObs) holds up to 255 characters: a longer one would be
  // stored and then refused by the authority's schema.
  if (core::utf8Length(texto) > 255)
    throw ValidationError("Justificativa tem que ter no máximo 255 caracteres.", "dsobservacao");
  const std::int32_t cd = persistence::TGerar::GerarCodigo("ctedesacordo");
  platform::db::Transaction tr(session().confire());
  tr.execute(
      "insert into ctedesacordo (cdempresa, cdctedesacordo, cduf, nuchavenfe, dsobservacao, cdusuarioi, "
      "cdcomputadori, tsinclusao) values (:e, :c, :u, :k, :j, :us, :co, current_timestamp)",
      {{"e", session().cdempresa()},
       {"c", cd},
       {"u", cduf},
       {"k", digitos},
       {"j", texto},
       {"us", session().cdusuario()},
       {"co", session().cdcomputador()}});
  tr.commit();
  return cd;
}

// Returns a reference to one function shared by the whole process, so assigning to enviar()
// installs the sender. It starts out empty.
std::function<bool(std::int32_t)>& TControllerCteDesacordo::enviar() {
  static std::function<bool(std::int32_t)> f;
  return f;
}

bool TControllerCteDesacordo::Confirmar(std::int32_t cduf, const std::string& chave, const std::string& justificativa) {
  const std::int32_t cd = Registrar(cduf, chave, justificativa);
  // Calling an empty std::function would throw std::bad_function_call, hence the test first.
  if (!enviar()) {
    session().interaction().inform("Desacordo registrado.\rO envio do evento à Sefaz ainda não está disponível.");
    return false;
  }
  // A refused send returns false without a message from here.
  if (!enviar()(cd)) return false;
  session().interaction().inform("Evento de desacordo enviado.");
  return true;
}

}  // namespace orvane::receipts
