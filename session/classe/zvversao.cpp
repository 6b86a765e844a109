/*
 * Tells which version is running, whether the web database offers a newer or mandatory one, and
 * which users were told of a version. Version checks go through CompararVersoes with NuVersao() as
 * the running side, so a text given to setVersaoExecutavel changes their answers. Offered versions
 * come from a web connection, while the catalogue and the user notices are kept through the
 * company's own database.
 */
#include "session/classe/zvversao.h"

#include <charconv>
#include <vector>

#include "session/classe/sessao.h"
#include "session/orm/registros.h"
#include "core/text.h"
#include "platform/db/errors.h"
#include "persistence/rotina/retornasql.h"

namespace orvane::app {

namespace db = platform::db;

namespace {
// Empty means that no replacement is set and ORVANE_VERSION counts.
std::string& versaoSubstituta() {
  static std::string v;
  return v;
}

// A value that does not hold text, NULL included, reads as empty, which versoesDisponiveis skips.
std::string texto(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return core::trimBlanks(*s);
  return {};
}

// One to four numbers of up to five digits joined by ".".
bool ehVersao(std::string_view v) {
  // "26.6" passes; "26..6", "1.2.3.4.5" and "123456" do not.
  std::size_t partes = 0;
  for (const std::string& p : core::split(v, '.')) {
    if (++partes > 4 || p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos)
      return false;
  }
  return true;
}

// The available versions of the web database (code and number of each row);
// a number that is not a version makes the whole answer refused, naming the
// row, rather than be offered as the newest one.
std::vector<std::string> versoesDisponiveis(db::WebConnection& consite, const std::string& sql) {
  db::WebResult r = consite.query(sql);
  std::vector<std::string> out;
  for (const auto& row : r.rows) {
    // A short row or a blank number is passed over; only a filled number of the wrong form raises
    // the error.
    std::string v = row.size() < 2 ? std::string() : texto(row[1]);
    if (v.empty()) continue;
    if (!ehVersao(v)) {
      const std::string cd = row.empty() ? std::string() : core::displayText(row[0]);
      throw db::DbError(db::DbErrorKind::Other, 0,
                        "A tabela zvversao do banco de dados web tem em nuversao do código " + cd + " o valor \"" +
                            core::shownValue(v) + "\", que não é um número de versão.");
    }
    out.push_back(std::move(v));
  }
  return out;
}
}  // namespace

void TControllerZVVersao::setVersaoExecutavel(std::string versao) { versaoSubstituta() = std::move(versao); }

std::string TControllerZVVersao::GetBuildInfo(int valor) {
  if (valor < 1 || valor > 4) return {};
  std::string full = versaoSubstituta().empty() ? std::string(ORVANE_VERSION) : versaoSubstituta();
  std::vector<std::string> parts = core::split(full, '.');
  parts.resize(4);
  for (auto& p : parts)
    if (p.empty()) p = "0";
  parts.resize(static_cast<std::size_t>(valor));
  return core::join(parts, ".");
}

int TControllerZVVersao::CompararVersoes(std::string_view a, std::string_view b) {
  std::vector<std::string> x = core::split(a, '.'), y = core::split(b, '.');
  std::size_t n = std::max(x.size(), y.size());
  x.resize(n);
  y.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::string p = core::trimBlanks(x[i]), q = core::trimBlanks(y[i]);
    if (p.empty()) p = "0";
    if (q.empty()) q = "0";
    std::uint64_t u = 0, v = 0;
    // The number must take up the whole part. "6b", or a number too large for 64 bits, counts as
    // text, so 26.6 is older than 26.6b.
    auto [pe, pc] = std::from_chars(p.data(), p.data() + p.size(), u);
    auto [qe, qc] = std::from_chars(q.data(), q.data() + q.size(), v);
    bool pn = pc == std::errc() && pe == p.data() + p.size();
    bool qn = qc == std::errc() && qe == q.data() + q.size();
    if (pn && qn) {
      if (u != v) return u < v ? -1 : 1;
    } else if (pn != qn) {
      return pn ? -1 : 1;
    } else if (p != q) {
      return p < q ? -1 : 1;
    }
  }
  return 0;
}

std::string TControllerZVVersao::UltimaVersaoDisponivel(db::WebConnection& consite) {
  const std::string atual = NuVersao();
  std::string melhor;
  for (const std::string& v : versoesDisponiveis(
           consite, "SELECT zvversao.cdzvversao, zvversao.nuversao FROM zvversao where zvversao.cdzvstversao=3")) {
    // Running 26.6 with 26.7, 26.10 and 26.5 on offer gives 26.10: the last is dropped here and
    // the best of the others is kept below.
    if (CompararVersoes(v, atual) <= 0) continue;
    if (melhor.empty() || CompararVersoes(v, melhor) > 0) melhor = v;
  }
  return melhor;
}

bool TControllerZVVersao::HaVersaoNova(const std::string& nuversao) {
  return !core::trimBlanks(nuversao).empty() && CompararVersoes(nuversao, NuVersao()) > 0;
}

// A mandatory version counts only if it is newer than the running one. The rows are checked before
// the comparison, so a malformed number throws even when another row would give true.
bool TControllerZVVersao::HaAtualizacaoObrigatoria(db::WebConnection& consite) {
  const std::string atual = NuVersao();
  for (const std::string& v :
       versoesDisponiveis(consite,
                          "SELECT zvversao.cdzvversao, zvversao.nuversao FROM zvversao where zvversao.cdzvstversao=3 "
                          "and zvversao.boobrigatorio='S'"))
    if (CompararVersoes(v, atual) > 0) return true;
  return false;
}

namespace {
// Without a session this throws std::logic_error instead of reporting that there is no update.
db::WebConnection& sessionWeb() {
  TSessao* s = TSessao::instance();
  if (!s) throw std::logic_error("Não há sessão.");
  return s->consite();
}
}  // namespace

std::string TControllerZVVersao::UltimaVersaoDisponivel() { return UltimaVersaoDisponivel(sessionWeb()); }
bool TControllerZVVersao::HaAtualizacaoObrigatoria() { return HaAtualizacaoObrigatoria(sessionWeb()); }

std::int32_t TControllerZVVersao::RegistrarVersao(const std::string& nuversao) {
  // One row per version name (the name is unique in the catalogue): when
  // another workstation registers the same version at the same moment, its
  // row is read back instead of failing on the unique name.
  TversaoList versoes;
  return versoes.AdicionarSeNaoExistir(nuversao);
}

// The version is registered first because the notice row stores its code. JaAvisouUsuario is not
// consulted here, so each call inserts a row.
void TControllerZVVersao::RegistroAvisoUsuario(std::int32_t cdusuario, const std::string& nuversao) {
  std::int32_t c = RegistrarVersao(nuversao);
  persistence::session().confire().execute("insert into usuarioversao (cdusuario, cdversao) values (:u, :v)",
                                           {{"u", cdusuario}, {"v", c}});
}

// Searches by version name, so asking does not add the version to the catalogue.
bool TControllerZVVersao::JaAvisouUsuario(std::int32_t cdusuario, const std::string& nuversao) {
  return persistence::TGetSQL::getInt(
             "SELECT count(*) FROM usuarioversao inner join versao on versao.cdversao=usuarioversao.cdversao where "
             "cdusuario=:u and versao.nmversao=:v",
             {{"u", cdusuario}, {"v", nuversao}}) > 0;
}

}  // namespace orvane::app
