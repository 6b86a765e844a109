/*
 * Binds the login and parametro tables to their record classes. Each Meta pairs members with
 * columns, flags keys and required columns, and supplies a factory for a blank record.
 */
#include "session/orm/login.h"

namespace orvane::app {

using namespace persistence;

const RecordMeta& TLogin::Meta() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLogin::cdlogin, "cdlogin", Pk));
    c.push_back(col(&TLogin::cdusuario, "cdusuario", FK | AObrigatorio));
    c.push_back(col(&TLogin::cdcomputador, "cdcomputador", FK | AObrigatorio));
    c.push_back(col(&TLogin::tslogin, "tslogin", AObrigatorio));
    return RecordMeta("login", std::move(c), &TPersistentObject::Meta(), [] { return std::make_unique<TLogin>(); });
  }();
  return meta;
}

const RecordMeta& TParametro::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TParametro::cdparametro, "cdparametro", Pk));
    c.push_back(col(&TParametro::qttempominutos, "qttempominutos", AObrigatorio));
    c.push_back(col(&TParametro::qterrosenhaerrada, "qterrosenhaerrada", AObrigatorio));
    // Not flagged as required. TModelUsuario::SenhaErrada takes anything but "S" here as blocking
    // switched off.
    c.push_back(col(&TParametro::bobloqueiousuariosenhaerrada, "bobloqueiousuariosenhaerrada"));
    c.push_back(col(&TParametro::bodesativaporfaltauso, "bodesativaporfaltauso"));
    return RecordMeta("parametro", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TParametro>(); });
  }();
  return meta;
}

}  // namespace orvane::app
