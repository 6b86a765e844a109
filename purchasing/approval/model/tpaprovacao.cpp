/*
 * Decides who may approve or see an internal process, and which approval type fits a value or a
 * status code, by querying the tables on each call. The user questions read the user's groups,
 * load the company's types for the process and stop at the first one that lists the user. The
 * value and status questions do not look at users. The company is the one the caller passes, not
 * the session's.
 */
#include "purchasing/approval/model/tpaprovacao.h"

#include <vector>

#include "core/errors.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/approval/orm/tpaprovacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// A user without groups gives an empty vector, so only a direct listing can then match.
std::vector<std::int32_t> gruposDoUsuario(std::int32_t cdusuario) {
  std::vector<std::int32_t> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cdgrupos from grpusu where cdusuario=:u");
  st.set("u", cdusuario);
  st.execute();
  while (st.fetch()) out.push_back(static_cast<std::int32_t>(st.asInt64(0)));
  tr.commit();
  return out;
}

// The order by is what makes the "first type" the one with the lowest code for the functions that
// walk this list.
void tiposDoProcesso(TtpaprovacaoList& tipos, std::int32_t processo, std::int64_t empresa) {
  tipos.LerSql("select * from tpaprovacao where cdempresa=:e and cdtpprocessointerno=:p order by cdtpaprovacao",
               {{"e", empresa}, {"p", processo}});
}

// Whether the type lists the user, directly or through one of the groups.
bool listaUsuario(TTpAprovacao& tipo, std::int32_t usuario, const std::vector<std::int32_t>& grupos) {
  const db::Params p{{"e", tipo.cdempresa}, {"t", tipo.cdtpaprovacao}};
  tipo.tpaprovacaousuarios.LerSql("select * from tpaprovacaousuarios where cdempresa=:e and cdtpaprovacao=:t", p);
  // A direct listing settles the answer and spares the query for the groups.
  if (tipo.tpaprovacaousuarios.UsuarioNaLista(usuario)) return true;
  tipo.tpaprovacaogrupos.LerSql("select * from tpaprovacaogrupos where cdempresa=:e and cdtpaprovacao=:t", p);
  return tipo.tpaprovacaogrupos.GruposNaLista(grupos);
}

// The first type of the process that lists the user; null when none does.
TTpAprovacao* tipoDoUsuario(TtpaprovacaoList& tipos, std::int32_t processo, std::int32_t usuario,
                            std::int64_t empresa) {
  const std::vector<std::int32_t> grupos = gruposDoUsuario(usuario);
  tiposDoProcesso(tipos, processo, empresa);
  // The pointer returned belongs to `tipos`, so the caller must keep that list alive while using
  // it.
  for (auto& t : tipos)
    if (listaUsuario(*t, usuario, grupos)) return t.get();
  return nullptr;
}

}  // namespace

bool TModelTpAprovacao::UsuarioPodeAprovar(std::int32_t processo, std::int32_t usuario, core::Currency valor,
                                           std::int64_t empresa) {
  TtpaprovacaoList tipos;
  const TTpAprovacao* t = tipoDoUsuario(tipos, processo, usuario, empresa);
  if (!t) return false;
  // With bounds 100 and 500, a value of 500 passes and 501 raises; with 0 and 500 the band is not
  // applied, so 900 passes. Only the first type that lists the user is tested: a later one with a
  // wider band is not tried.
  const bool faixa = (processo == 1 || processo == 2) && t->vlinicio != core::Currency() && t->vlfim != core::Currency();
  if (faixa && (valor < t->vlinicio || valor > t->vlfim))
    throw core::ValidationError("Valor da ordem de compra excede a faixa de aprovação do usuário.");
  return true;
}

bool TModelTpAprovacao::UsuarioPodeExibir(std::int32_t processo, std::int32_t usuario, std::int64_t empresa) {
  TtpaprovacaoList tipos;
  return tipoDoUsuario(tipos, processo, usuario, empresa) != nullptr;
}

// Tests for a value inside a band: with bands 0 to 100 and 200 to 500, 300 gives true, but 150 and
// 600 give false. A band of 0 to 0 matches only a value of 0.
bool TModelTpAprovacao::ValorAcima(std::int32_t processo, core::Currency valor, std::int64_t empresa) {
  TtpaprovacaoList tipos;
  tiposDoProcesso(tipos, processo, empresa);
  for (const auto& t : tipos)
    if (t->vlinicio <= valor && valor <= t->vlfim) return true;
  return false;
}

bool TModelTpAprovacao::Existe_inteiro(const std::string& nmcampo, std::int64_t codigo, std::int64_t empresa) {
  // The column name is joined into the SQL text, since a parameter cannot stand for an identifier;
  // this check limits it to two known names.
  if (nmcampo != "cdtpaprovacao" && nmcampo != "cdtpprocessointerno") return false;
  return TGetSQL::getInt("select count(*) from tpaprovacao where cdempresa=:e and " + nmcampo + "=:c",
                         {{"e", empresa}, {"c", codigo}}) > 0;
}

// The origin is not looked at, so a type with any origin code can match the destination.
std::int32_t TModelTpAprovacao::ExisteStPedido(std::int32_t processo, std::int32_t destino, std::int64_t empresa) {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdtpaprovacao from tpaprovacao where cdempresa=:e and cdtpprocessointerno=:p and cdcodigo=:d "
      "order by cdtpaprovacao",
      {{"e", empresa}, {"p", processo}, {"d", destino}}));
}

// The origin must match too, so this can find nothing where ExisteStPedido finds a type for the
// same destination.
std::int32_t TModelTpAprovacao::ExisteStPedidoOrigemDestino(std::int32_t processo, std::int32_t origem,
                                                            std::int32_t destino, std::int64_t empresa) {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "select first 1 cdtpaprovacao from tpaprovacao where cdempresa=:e and cdtpprocessointerno=:p and cdcodigo=:d "
      "and cdcodigoorigem=:o order by cdtpaprovacao",
      {{"e", empresa}, {"p", processo}, {"d", destino}, {"o", origem}}));
}

}  // namespace orvane::purchasing
