/*
 * Maps a company's event e-mail account to the table "empresaemailevento", adding its columns to
 * those TPersistentObject describes.
 */
#include "messaging/email/orm/empresaemailevento.h"

namespace orvane::messaging {

using namespace persistence;

const RecordMeta& TEmpresaEmailEvento::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    // The company's code is the only key this class adds.
    c.push_back(col(&TEmpresaEmailEvento::cdempresa, "cdempresa", Pk));
    c.push_back(col(&TEmpresaEmailEvento::tpenvio, "tpenvio"));
    c.push_back(col(&TEmpresaEmailEvento::smtphost, "smtphost"));
    c.push_back(col(&TEmpresaEmailEvento::smtpport, "smtpport"));
    c.push_back(col(&TEmpresaEmailEvento::smtpuser, "smtpuser"));
    // The password field is a TSegredo, so it needs colSegredo where the plain fields take col.
    c.push_back(masterdata::colSegredo(&TEmpresaEmailEvento::smtppass, "smtppass"));
    c.push_back(col(&TEmpresaEmailEvento::bossl, "bossl"));
    c.push_back(col(&TEmpresaEmailEvento::dspath, "dspath"));
    return RecordMeta("empresaemailevento", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<TEmpresaEmailEvento>(); });
  }();
  return meta;
}

}  // namespace orvane::messaging
