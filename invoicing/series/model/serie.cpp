/*
 * Moves the last number stored in a series back by one or forward, and answers what a fiscal
 * document model allows. Both moves end in one update whose where clause repeats the condition on
 * the stored number, so the database decides and the count of changed rows becomes the answer. The
 * overloads without a transaction open one, delegate and commit; the others leave the commit to
 * the caller. The model rules compare two-character texts and may also consult the session's
 * company or the fiscal lists.
 */
#include "invoicing/series/model/serie.h"

#include "session/rotina/numero.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "session/company/orm/empresa.h"
#include "session/company/orm/serie.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::invoicing {

namespace {
// Shared by Voltar_Numero_Serie and NotaEnvio, so that model "98" is treated specially for the
// same municipality in both.
constexpr std::int32_t kMunicipioNfseServico = 3131307;

std::int32_t municipioEmpresa() { return sessionLists().Empresa().cdmunicipio; }
}  // namespace

bool TModelSerie::Voltar_Numero_Serie(std::int32_t cdserie, std::int64_t nusequencia) {
  platform::db::Transaction tr(persistence::session().confire());
  const bool voltou = Voltar_Numero_Serie(tr, cdserie, nusequencia);
  tr.commit();
  return voltou;
}

bool TModelSerie::Voltar_Numero_Serie(platform::db::Transaction& tr, std::int32_t cdserie, std::int64_t nusequencia) {
  // Zero is a valid target: giving back number 1 leaves the series at 0.
  if (cdserie == 0 || nusequencia < 0) return false;
  const std::int64_t e = persistence::session().cdempresa();
  masterdata::TSerie s;
  if (!s.Select(tr, e, cdserie)) return false;
  // `nusequencia` is the number before the one given back. Deleting document 120 passes 119: a
  // series at 120 goes on, one already at 121 is refused.
  if (s.nusequencia != nusequencia + 1) return false;
  if (s.nudocfiscalicms == "98" && s.boservico == "S" && municipioEmpresa() == kMunicipioNfseServico) return false;
  s.AtribuirEdicao();
  // Conditional on the number read: another workstation taking the next
  // number meanwhile keeps it.
  return tr.execute("update serie set nusequencia = :n, cdusuarioa = :u, cdcomputadora = :c, tsalteracao = :t "
                    "where cdempresa = :e and cdserie = :s and nusequencia = :m",
                    {{"n", nusequencia},
                     {"u", s.cdusuarioa},
                     {"c", s.cdcomputadora},
                     {"t", s.tsalteracao},
                     {"e", e},
                     {"s", cdserie},
                     {"m", nusequencia + 1}}) > 0;
}

bool TModelSerie::Avancar_Numero_Serie(std::int32_t cdserie, std::int64_t nusequencia) {
  platform::db::Transaction tr(persistence::session().confire());
  const bool avancou = Avancar_Numero_Serie(tr, cdserie, nusequencia);
  tr.commit();
  return avancou;
}

bool TModelSerie::Avancar_Numero_Serie(platform::db::Transaction& tr, std::int32_t cdserie, std::int64_t nusequencia) {
  if (cdserie == 0) return false;
  masterdata::TSerie s;
  // This record is not read from the database; it just carries the user, workstation and time into
  // the update.
  s.AtribuirEdicao();
  // A series at 50 asked for 47 matches no row and answers false; asked for 53 it moves to 53.
  return tr.execute("update serie set nusequencia = :n, cdusuarioa = :u, cdcomputadora = :c, tsalteracao = :t "
                    "where cdempresa = :e and cdserie = :s and nusequencia < :n",
                    {{"n", nusequencia},
                     {"u", s.cdusuarioa},
                     {"c", s.cdcomputadora},
                     {"t", s.tsalteracao},
                     {"e", persistence::session().cdempresa()},
                     {"s", cdserie}}) > 0;
}

bool TModelDocFiscalICMS::NotaEnvio(const std::string& m) {
  if (m == "55" || m == "62" || m == "65") return true;
  return m == "98" && municipioEmpresa() == kMunicipioNfseServico;
}

bool TModelDocFiscalICMS::VerificarServicoEmDocumento(const std::string& m, bool boservico) {
  if (!boservico) return false;
  for (const char* c : {"06", "07", "08", "21", "22", "29", "55", "57", "67"})
    if (m == c) return true;
  return false;
}

bool TModelDocFiscalICMS::CheckNuserieInteger(const std::string& m, const std::string& nuserie) {
  const auto& modelos = fiscal::listasFiscais().DocFiscalICMS;
  return modelos.bonuserie(m) && !app::TNumero::IsInteger(nuserie);
}

void TModelDocFiscalICMS::ListaConhecimento(std::string& texto) { texto = "07,08,67 or 57"; }

}  // namespace orvane::invoicing
