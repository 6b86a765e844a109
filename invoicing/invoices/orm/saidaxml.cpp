/*
 * Stores, reads and deletes the XML texts of an invoice, kept per company, invoice and XML type.
 * Each operation has two forms: one works inside the caller's transaction and leaves the commit to
 * it, the other opens its own transaction and delegates to the first. The company is always the
 * session's.
 */
#include "invoicing/invoices/orm/saidaxml.h"

#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"

namespace orvane::einvoice {

namespace db = platform::db;
using persistence::session;

void TModelSaidaXML::AdicionarEnviado(std::int32_t acdsaida, std::int32_t acdtpsaidaxml, const std::string& adsxml,
                                      bool boexcluir) {
  db::Transaction tr(session().confire());
  AdicionarEnviado(tr, acdsaida, acdtpsaidaxml, adsxml, boexcluir);
  tr.commit();
}

// Does not commit, so the XML stands or falls with the caller's other work.
void TModelSaidaXML::AdicionarEnviado(db::Transaction& tr, std::int32_t acdsaida, std::int32_t acdtpsaidaxml,
                                      const std::string& adsxml, bool boexcluir) {
  const std::int64_t e = session().cdempresa();
  db::Statement st(tr, "select count(*) from saidaxml where cdempresa = :e and cdsaida = :s and cdtpsaidaxml = :t");
  st.setAll({{"e", e}, {"s", acdsaida}, {"t", acdtpsaidaxml}});
  st.execute();
  st.fetch();
  const core::Value n = st.value(0);
  // The count may arrive as a 64-bit or a 32-bit integer, so both are tried; a value of another
  // type counts as no row.
  const bool existe = (std::get_if<std::int64_t>(&n) && *std::get_if<std::int64_t>(&n) > 0) ||
                      (std::get_if<std::int32_t>(&n) && *std::get_if<std::int32_t>(&n) > 0);
  if (existe) {
    // Without boexcluir the stored XML wins and the new text is dropped silently.
    if (!boexcluir) return;
    // Delete and insert share the transaction, so the replacement is committed as one step.
    tr.execute("delete from saidaxml where cdempresa = :e and cdsaida = :s and cdtpsaidaxml = :t",
               {{"e", e}, {"s", acdsaida}, {"t", acdtpsaidaxml}});
  }
  tr.execute("insert into saidaxml (cdempresa, cdsaidaxml, cdtpsaidaxml, cdsaida, cdusuario, cdcomputador, "
             "tsinclusao, dsxml) values (:e, :c, :t, :s, :u, :w, current_timestamp, :x)",
             {{"e", e},
              {"c", persistence::TGerar::GerarCodigo("saidaxml")},
              {"t", acdtpsaidaxml},
              {"s", acdsaida},
              {"u", session().cdusuario()},
              {"w", session().cdcomputador()},
              {"x", adsxml}});
}

std::string TModelSaidaXML::dsxml(std::int64_t acdsaida, std::int32_t acdtpsaidaxml) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  return dsxml(tr, acdsaida, acdtpsaidaxml);
}

// Returns the text with the lowest cdsaidaxml when several match.
std::string TModelSaidaXML::dsxml(db::Transaction& tr, std::int64_t acdsaida, std::int32_t acdtpsaidaxml) {
  db::Statement st(tr, "select dsxml from saidaxml where cdempresa = :e and cdsaida = :s and cdtpsaidaxml = :t "
                       "order by cdsaidaxml");
  st.setAll({{"e", session().cdempresa()}, {"s", acdsaida}, {"t", acdtpsaidaxml}});
  st.execute();
  if (!st.fetch()) return {};
  const core::Value v = st.value(0);
  const auto* s = std::get_if<std::string>(&v);
  // A null column gives an empty string, just as a missing row does, so the caller cannot tell
  // them apart.
  return s ? *s : std::string();
}

void TModelSaidaXML::ExcluirEnviado(std::int32_t acdsaida, std::int32_t acdtpsaidaxml) {
  db::Transaction tr(session().confire());
  ExcluirEnviado(tr, acdsaida, acdtpsaidaxml);
  tr.commit();
}

// Removes every row of that type for the invoice; having none is not treated as an error here.
void TModelSaidaXML::ExcluirEnviado(db::Transaction& tr, std::int32_t acdsaida, std::int32_t acdtpsaidaxml) {
  tr.execute("delete from saidaxml where cdempresa = :e and cdsaida = :s and cdtpsaidaxml = :t",
             {{"e", session().cdempresa()}, {"s", acdsaida}, {"t", acdtpsaidaxml}});
}

}  // namespace orvane::einvoice
