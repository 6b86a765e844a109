#include "session/classe/novobanco.h"

#include <filesystem>
#include <stdexcept>

#include "session/classe/modulos.h"
#include "session/classe/senha.h"
#include "core/text.h"
#include "database/image.h"
#include "database/schema.h"

namespace orvane::app {

namespace db = platform::db;

const char* versaoPrograma() { return ORVANE_VERSION; }

void criarBancoDados(const db::ConnectionSettings& settings, const std::string& senhaAdministrador,
                     bool forcedWrites) {
  if (senhaAdministrador.empty()) throw std::invalid_argument("A senha do administrador não pode ficar vazia.");
  // The schema comes as the image the build made of the scripts: running them
  // here took seconds. The image's objects belong to SYSDBA, so a database
  // that another user creates still runs the scripts. Either way the schema
  // goes in without forced writes (every step flushed to the disk would take
  // minutes); they are switched on once the database is complete.
  const bool imagem = settings.embedded && (settings.user.empty() || core::upperAscii(settings.user) == "SYSDBA");
  if (imagem)
    database::writeSchemaImage(settings.database);
  else
    db::Connection::createDatabase(settings, false);
  try {
    db::Connection c;
    c.open(settings);
    if (!imagem) database::applySchema(c);
    db::Transaction tr(c);
    tr.execute("insert into empresa (cdempresa, nmempresa, rzsocial, nuversao) values (1, :nm, :nm, :versao)",
               {{"nm", std::string("EMPRESA")}, {"versao", std::string(versaoPrograma())}});
    tr.execute(
        "insert into usuario (cdusuario, cdempresa, usulogin, ususenha, usustatus, nmusuario, tppermissao, "
        "bocancelamento, dtsenha) values (1, 1, 'ADMINISTRADOR', :senha, 'A', 'Administrador', 'P', 'N', current_date)",
        {{"senha", TSenha::encriptarsenha(senhaAdministrador)}});
    tr.execute("insert into aplusu (cdusuario, cdaplicacao) values (1, 1)");
    // The first company uses every module; the administrator switches off
    // those it does not use.
    std::string chaves;
    for (const std::string& nome : NomesChavesModulo()) chaves += (chaves.empty() ? "" : ", ") + nome + " = 'S'";
    tr.execute("update empresa set " + chaves + " where cdempresa = 1");
    tr.commit();
    c.close();
    if (forcedWrites) db::Connection::setForcedWrites(settings, true);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(settings.database, ec);
    throw;
  }
}

}  // namespace orvane::app
