/*
 * Puts receivables into collections, stores written remittance files with their collection and
 * tells whether a customer has automatic debit. AdicionarDuplicataOutraCobranca and Adicionar each
 * open a transaction of their own and commit it at the end, so their rows appear together or not
 * at all. ReservarDuplicata works inside the caller's transaction instead, because the row lock it
 * takes has to last until the caller has written its own row. Company, user and timestamps come
 * from the session.
 */
#include "finance/titles/collection/model/cobranca.h"

#include <fstream>
#include <iterator>
#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "finance/titles/collection/orm/cobranca.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::finance {

namespace db = platform::db;
using persistence::session;

namespace {
// A number may arrive as 64 or 32 bits, so both are tried; null or another type reads as 0, which
// the caller takes as no row found.
std::int64_t inteiroDaCobranca(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
std::string textoDaCobranca(const core::Value& v) {
  if (const auto* t = std::get_if<std::string>(&v)) return core::trimRight(*t);
  return {};
}
}  // namespace

std::vector<std::int64_t> TModelCobranca::ReservarDuplicata(db::Transaction& tr, std::int64_t cdempresa,
                                                           std::int32_t cdduplicata, std::int32_t cdcobranca) {
  {
    db::Statement st(tr, "select cdduplicata from duplicata where cdempresa=:e and cdduplicata=:d with lock");
    st.setAll({{"e", cdempresa}, {"d", cdduplicata}});
    st.execute();
    // The loop is run for its effect alone: the lock is taken as the row is fetched. It has to
    // come before the second select, or another transaction could add the receivable after the
    // holders were read.
    while (st.fetch()) {
    }
    st.closeCursor();
  }
  std::vector<std::int64_t> outras;
  // A receivable held by collections 7 and 9, asked for on behalf of 7, gives only 9.
  db::Statement st(tr,
                   "select distinct cdcobranca from itcobranca where cdempresa=:e and cdduplicata=:d and "
                   "cdcobranca<>:c order by cdcobranca");
  st.setAll({{"e", cdempresa}, {"d", cdduplicata}, {"c", cdcobranca}});
  st.execute();
  while (st.fetch()) outras.push_back(st.asInt64(0));
  st.closeCursor();
  return outras;
}

bool TModelCobranca::AdicionarDuplicataOutraCobranca(std::int32_t origem, std::int32_t destino) {
  TitcobrancaList de, para;
  de.Ler("cdcobranca", origem);
  para.Ler("cdcobranca", destino);
  // Read once, so that the rows of one copy share the same insertion time.
  const core::DateTime agora = session().serverTimestamp();
  db::Transaction tr(session().confire());
  bool algum = false;
  for (const auto& item : de) {
    if (para.ExisteDuplicata(item->cdduplicata)) continue;
    // The status is asked again inside the transaction, since the origin's list says nothing of
    // receivables settled after they were put there.
    const std::int64_t aberta = inteiroDaCobranca(
        tr.scalar("select count(*) from duplicata where cdduplicata=:d and cdempresa=:e and cdstduplicata in (1,4)",
                  {{"d", item->cdduplicata}, {"e", session().cdempresa()}}));
    if (aberta == 0) continue;
    TItCobranca* novo = para.New();
    novo->cdempresa = session().cdempresa();
    novo->cditcobranca = persistence::TGerar::GerarCodigo(tr, "itcobranca");
    novo->cdcobranca = destino;
    novo->cdduplicata = item->cdduplicata;
    novo->nuduplicata =
        textoDaCobranca(tr.scalar("select nuduplicata from duplicata where cdduplicata=:d", {{"d", item->cdduplicata}}));
    novo->AtribuirInsercao(agora);
    tr.execute(novo->SQLInsert(), novo->AllParams());
    algum = true;
  }
  tr.commit();
  return algum;
}

bool TModelClienteDebitoAutomatico::ClientePossuiDebitoAutomatico(std::int64_t acdcliente) {
  return persistence::TGetSQL::getInt("select count(*) from clientedebitoautomatico where cdempresa=:e and cdcliente=:c",
                                      {{"e", session().cdempresa()}, {"c", acdcliente}}) > 0;
}

bool TModelCobrancaArquivo::Adicionar(const TCobranca& cobranca, const std::string& filename,
                                      std::optional<std::int32_t> nuremessaLido) {
  std::string texto;
  {
    std::ifstream in(filename, std::ios::binary);
    if (!in) throw core::ValidationError("Não foi possível ler o arquivo de remessa " + filename);
    texto.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  db::Transaction tr(session().confire());
  TCobrancaArquivo a;
  a.cdempresa = cobranca.cdempresa ? cobranca.cdempresa : session().cdempresa();
  // The counter moves only from the value read: with 41 read and 42 in the file, a counter already
  // at 42 matches no row and the method gives up. A null counter compares as 0. Without
  // nuremessaLido the counter is left alone.
  if (nuremessaLido &&
      tr.execute("update setboleto set nuremessa=:n where cdempresa=:e and cdsetboleto=:s and "
                 "coalesce(nuremessa,0)=:lido",
                 {{"n", cobranca.nuremessa}, {"e", a.cdempresa}, {"s", cobranca.cdsetboleto}, {"lido", *nuremessaLido}}) == 0) {
    tr.rollback();
    return false;
  }
  a.cdcobrancaarquivo = persistence::TGerar::GerarCodigo(tr, "cobrancaarquivo");
  a.cdcobranca = cobranca.cdcobranca;
  a.nuremessa = cobranca.nuremessa;
  a.filename = filename;
  a.AtribuirInsercao(session().serverTimestamp());
  tr.execute(a.SQLInsert(), a.AllParams());
  // The file's text (written in Windows-1252), kept in its text blob.
  tr.execute("update cobrancaarquivo set dsarquivo=:t where cdempresa=:e and cdcobrancaarquivo=:c",
             {{"t", core::cp1252ToUtf8(texto)}, {"e", a.cdempresa}, {"c", a.cdcobrancaarquivo}});
  // The collection's own number changes in the same transaction as the stored file, so the two
  // cannot disagree after a failure.
  tr.execute("update cobranca set nuremessa=:n, tsalteracao=:ts, cdusuarioa=:u, cdcomputadora=:cp where "
             "cdempresa=:e and cdcobranca=:c",
             {{"n", cobranca.nuremessa},
              {"ts", session().serverTimestamp()},
              {"u", session().cdusuario()},
              {"cp", session().cdcomputador()},
              {"e", a.cdempresa},
              {"c", cobranca.cdcobranca}});
  tr.commit();
  return true;
}

}  // namespace orvane::finance
