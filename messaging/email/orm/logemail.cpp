/*
 * Maps the e-mail log and the stored e-mail events to their tables, and writes a log row for an
 * e-mail that has been sent. registrar_log_email fits the texts to the log, checks the task code
 * and then calls Insert, which stamps the row with session data before it reaches the table.
 * registerMessagingRecords hands these two record descriptions, together with those of the company
 * account, the stage and the stage user, to the persistence layer.
 */
#include "messaging/email/orm/logemail.h"

#include "messaging/email/orm/empresaemailevento.h"
#include "messaging/email/orm/etapa.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::messaging {

using namespace persistence;

const RecordMeta& TLogEmail::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLogEmail::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TLogEmail::cdlogemail, "cdlogemail", Pk));
    c.push_back(col(&TLogEmail::cdusuario, "cdusuario", FK));
    c.push_back(col(&TLogEmail::cdcomputador, "cdcomputador", FK));
    c.push_back(col(&TLogEmail::cdtarefa, "cdtarefa", FK));
    c.push_back(col(&TLogEmail::tsregistro, "tsregistro"));
    c.push_back(col(&TLogEmail::dsmensagem, "dsmensagem"));
    c.push_back(col(&TLogEmail::dsdestinatario, "dsdestinatario"));
    c.push_back(col(&TLogEmail::dscc, "dscc"));
    c.push_back(col(&TLogEmail::dstitulo, "dstitulo"));
    c.push_back(col(&TLogEmail::dsanexo, "dsanexo"));
    // No parent description is passed here, unlike TEventoEmail below: the class lists its own
    // company column, which forms the key together with cdlogemail.
    return RecordMeta("logemail", std::move(c), nullptr, [] { return std::make_unique<TLogEmail>(); });
  }();
  return meta;
}

// Whatever the caller put in these five fields is overwritten, so a log row cannot carry another
// company, user or workstation than the session's.
std::string TLogEmail::Insert(bool boscript) {
  cdempresa = session().cdempresa();
  cdlogemail = TGerar::GerarCodigo("logemail");
  cdusuario = session().cdusuario();
  cdcomputador = session().cdcomputador();
  tsregistro = session().serverTimestamp();
  return TPersistentObject::Insert(boscript);
}

namespace {

// The width of the log's subject column (logemail.dstitulo).
constexpr std::size_t kLarguraTitulo = 250;

// The first `n` characters of a UTF-8 text, no character split.
std::string primeiros(const std::string& s, std::size_t n) {
  // Each round takes one byte and then the continuation bytes after it, those of the form
  // 10xxxxxx, which the mask 0xC0 singles out. "São" has 4 bytes; with n = 2 the rounds end at i =
  // 1 and i = 3, and the result is "Sã". A text shorter than n comes back whole.
  std::size_t i = 0;
  for (std::size_t vistos = 0; i < s.size() && vistos < n; ++vistos)
    do ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
  return s.substr(0, i);
}

}  // namespace

void TLogEmail::registrar_log_email(const std::string& dsmensagem, const std::string& dsdestinatario,
                                    const std::string& dscc, const std::string& dstitulo, const std::string& dsanexo,
                                    const std::string& nmtabela, const std::string& codigo) {
  TLogEmail log;
  // The characters are dropped, not replaced by a blank: "a\r\nb" is logged as "ab".
  for (char c : dsmensagem)
    if (c != '\0' && c != '\r' && c != '\n') log.dsmensagem += c;
  log.dsdestinatario = dsdestinatario;
  log.dscc = dscc;
  // The message has left with its whole subject; the log keeps what its
  // column holds of it rather than losing the row.
  log.dstitulo = primeiros(dstitulo, kLarguraTitulo);
  log.dsanexo = dsanexo;
  // For another table, or without a code, cdtarefa stays 0 and the code is ignored.
  if (nmtabela == "tarefa" && !codigo.empty()) {
    std::int64_t v = 0;
    try {
      v = core::parseInt64(codigo);
    } catch (const std::invalid_argument&) {
      // Text that is no number becomes 0, so that it meets the same refusal as a code out of
      // range.
      v = 0;
    }
    // The range is tested before the cast because cdtarefa has 32 bits. The exception leaves
    // before Insert, so a bad code writes no log row.
    if (v <= 0 || v > INT32_MAX)
      throw core::ValidationError("Código da tarefa inválido no registro do e-mail: " + codigo);
    log.cdtarefa = static_cast<std::int32_t>(v);
  }
  log.Insert();
}

const RecordMeta& TEventoEmail::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TEventoEmail::cdeventoemail, "cdeventoemail", Pk));
    c.push_back(col(&TEventoEmail::nmeventoemail, "nmeventoemail"));
    c.push_back(col(&TEventoEmail::cdreport, "cdreport", FK));
    c.push_back(col(&TEventoEmail::cdreportuser, "cdreportuser", FK));
    c.push_back(col(&TEventoEmail::cdform, "cdform", FK));
    c.push_back(col(&TEventoEmail::dsdestinatario, "dsdestinatario"));
    c.push_back(col(&TEventoEmail::emailcopia, "emailcopia"));
    c.push_back(col(&TEventoEmail::dstitulo, "dstitulo"));
    c.push_back(col(&TEventoEmail::dsassunto, "dsassunto"));
    c.push_back(col(&TEventoEmail::dssql, "dssql"));
    c.push_back(col(&TEventoEmail::dswhere, "dswhere"));
    c.push_back(col(&TEventoEmail::boenviarsilenciosamente, "boenviarsilenciosamente"));
    c.push_back(col(&TEventoEmail::boexecutarsql, "boexecutarsql"));
    c.push_back(col(&TEventoEmail::boservico, "boservico"));
    c.push_back(col(&TEventoEmail::cdtptemporizador, "cdtptemporizador", FK));
    c.push_back(col(&TEventoEmail::hrevento, "hrevento"));
    c.push_back(col(&TEventoEmail::nudia, "nudia"));
    c.push_back(col(&TEventoEmail::dspath, "dspath"));
    c.push_back(col(&TEventoEmail::cdtpdatainicial, "cdtpdatainicial", FK));
    c.push_back(col(&TEventoEmail::dtinicial, "dtinicial"));
    c.push_back(col(&TEventoEmail::cdtpdatafinal, "cdtpdatafinal", FK));
    c.push_back(col(&TEventoEmail::dtfinal, "dtfinal"));
    return RecordMeta("eventoemail", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TEventoEmail>(); });
  }();
  return meta;
}

// A text of blanks counts as missing. The subject is checked first, so an event lacking both
// reports the subject.
void TEventoEmail::verificarConfiguracaoEmail() const {
  if (core::trimBlanks(dstitulo).empty())
    throw core::ValidationError("Título do email não está definido no evento de email " +
                                std::to_string(cdeventoemail) + ".");
  if (core::trimBlanks(dsassunto).empty())
    throw core::ValidationError("Assunto do email não está definido no evento de email " +
                                std::to_string(cdeventoemail) + ".");
}

// Calling each Meta() builds its description if nothing has used it yet. The descriptions are
// static, so the references handed over stay valid while the program runs.
void registerMessagingRecords() {
  for (const RecordMeta* m : {&TLogEmail::Meta(), &TEventoEmail::Meta(), &TEmpresaEmailEvento::Meta(),
                              &TEtapa::Meta(), &TEtapaUsuario::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::messaging
