/*
 * Maps the approval types and their lists of users and groups to table columns, and answers
 * lookups over those lists. Each Meta() builds its description on first use and returns the same
 * object afterwards, with a factory for empty records. The registration function at the end passes
 * these descriptions to the record registry, along with the records of quotations, orders,
 * requests and ratings.
 */
#include "purchasing/approval/orm/tpaprovacao.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "purchasing/quotations/orm/pedidomaterial.h"
#include "purchasing/rating/orm/avaliacaoiqf.h"
#include "purchasing/requests/orm/solicitacao.h"

#include <algorithm>

#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::purchasing {

using namespace persistence;
namespace db = platform::db;

const RecordMeta& TTpAprovacaoUsuarios::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpAprovacaoUsuarios::cdtpaprovacao, "cdtpaprovacao", Pk));
    // The type and the user are both key columns, so one user can appear under several types.
    c.push_back(col(&TTpAprovacaoUsuarios::cdusuario, "cdusuario", Pk));
    return RecordMeta("tpaprovacaousuarios", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpAprovacaoUsuarios>(); });
  }();
  return meta;
}

const RecordMeta& TTpAprovacaoGrupos::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpAprovacaoGrupos::cdtpaprovacao, "cdtpaprovacao", Pk));
    c.push_back(col(&TTpAprovacaoGrupos::cdgrupos, "cdgrupos", Pk));
    return RecordMeta("tpaprovacaogrupos", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpAprovacaoGrupos>(); });
  }();
  return meta;
}

const RecordMeta& TTpAprovacao::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TTpAprovacao::cdtpaprovacao, "cdtpaprovacao", Pk));
    c.push_back(col(&TTpAprovacao::cdtpprocessointerno, "cdtpprocessointerno", FK | AObrigatorio));
    c.push_back(col(&TTpAprovacao::nmtpaprovacao, "nmtpaprovacao", AObrigatorio));
    c.push_back(col(&TTpAprovacao::vlinicio, "vlinicio"));
    c.push_back(col(&TTpAprovacao::vlfim, "vlfim"));
    c.push_back(col(&TTpAprovacao::cdcodigo, "cdcodigo"));
    c.push_back(col(&TTpAprovacao::cdcodigoorigem, "cdcodigoorigem"));
    return RecordMeta("tpaprovacao", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TTpAprovacao>(); });
  }();
  return meta;
}

bool TtpaprovacaousuariosList::UsuarioNaLista(std::int32_t acdusuario) const {
  return std::any_of(begin(), end(), [&](const auto& r) { return r->cdusuario == acdusuario; });
}

// One group in common is enough; an empty argument or an empty list gives false.
bool TtpaprovacaogruposList::GruposNaLista(const std::vector<std::int32_t>& grupos) const {
  for (const auto& r : *this)
    if (std::find(grupos.begin(), grupos.end(), r->cdgrupos) != grupos.end()) return true;
  return false;
}

// Loads the session company's types that match a code. The column name picks the table: cdgrupos
// searches the group lists, cdtpprocessointerno the types themselves, and other names the user
// lists. The result says whether the query found a type, not whether one was added: it is true
// even when each was already in the list.
bool TtpaprovacaoList::Ler(const std::string& nmcampo, std::int64_t codigo, bool bolimpar) {
  if (bolimpar) Clear();
  const std::string tabela = nmcampo == "cdgrupos"              ? "tpaprovacaogrupos"
                             : nmcampo == "cdtpprocessointerno" ? "tpaprovacao"
                                                                : "tpaprovacaousuarios";
  // The name becomes part of the SQL text, so it passes the identifier check first; the company
  // and the code are bound as parameters.
  const std::string& coluna = core::checkSqlIdentifier(nmcampo);
  std::vector<std::int32_t> tipos;
  {
    // The codes are collected and this transaction is closed before the records themselves are
    // read below.
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select distinct cdtpaprovacao from " + tabela + " where cdempresa=:e and " + coluna +
                             "=:c order by cdtpaprovacao");
    st.set("e", session().cdempresa());
    st.set("c", codigo);
    st.execute();
    while (st.fetch()) tipos.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  for (std::int32_t t : tipos) {
    // Avoids duplicates when the list was not cleared: with types 3 and 5 loaded and codes 5 and 8
    // found, only 8 is added.
    if (std::any_of(begin(), end(), [&](const auto& r) { return r->cdtpaprovacao == t; })) continue;
    TTpAprovacao* novo = New();
    // New() has already appended the record, so when Select fails the empty entry must be removed
    // from the end.
    if (!novo->Select(session().cdempresa(), t)) items.pop_back();
  }
  return !tipos.empty();
}

void registerPurchasingRecords() {
  // Taking these addresses relies on each Meta() returning a static object that outlives the loop.
  for (const RecordMeta* m : {&TTpAprovacao::Meta(), &TTpAprovacaoUsuarios::Meta(), &TTpAprovacaoGrupos::Meta()})
    registerRecord(*m);
  registerPurchaseQuotationRecords();
  registerPurchaseOrderRecords();
  registerPurchaseRequestRecords();
  registerRatingRecords();
}

}  // namespace orvane::purchasing
