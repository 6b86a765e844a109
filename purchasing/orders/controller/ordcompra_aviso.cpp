/*
 * Tells the approvers of a purchasing document that it awaits them. The order's part reloads the
 * order, decides whether it calls for a notice and packs its values as placeholder replacements.
 * The general part then looks up the approval type, the template and the recipients, and gives up
 * with false at the first one of the type and template it can't find. Reads and writes share one
 * transaction, so an order saved but not yet committed is already visible here.
 */
#include "purchasing/orders/controller/ordcompra_aviso.h"

#include <algorithm>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "messaging/messages/model/mensagem.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "purchasing/orders/orm/ordcompra.h"

namespace orvane::purchasing {

namespace db = platform::db;
using persistence::session;

namespace {

// The pairs are applied in turn, so a later pair also acts on text that an earlier one put in.
std::string trocar(std::string texto, const std::vector<std::pair<std::string, std::string>>& trocas) {
  for (const auto& [de, para] : trocas) {
    // An empty search text matches at every position, and the loop below would never end.
    if (de.empty()) continue;
    // The search resumes after the inserted value, so a value containing its own placeholder is
    // not replaced again. In "Ordem <cdordcompra>" with 57, the match is at 6 and the search goes
    // on from 8.
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
      texto.replace(p, de.size(), para);
  }
  return texto;
}

// Accepts an integer of either width from the database; null or another type gives 0.
std::int64_t inteiro(const core::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}

}  // namespace

bool avisarAprovadores(db::Transaction& tr, const AvisoAprovadores& aviso) {
  // Checked before anything else, so saving the same document again doesn't repeat the notice.
  if (messaging::TModelMensagem::MensagemDoDocumento(tr, aviso.coluna, aviso.codigo) != 0) return false;
  const core::Value tipo = tr.scalar(
      "select first 1 cdtpaprovacao from tpaprovacao where cdtpprocessointerno=:p and cdempresa=:e order by "
      "cdtpaprovacao",
      {{"p", aviso.cdtpprocessointerno}, {"e", aviso.cdempresa}});
  if (core::isNull(tipo)) return false;
  db::Statement modelo(tr, "select nmmensagempadrao, dsobservacao from mensagempadrao where cdmensagempadrao=:m");
  modelo.set("m", static_cast<std::int64_t>(aviso.cdmensagempadrao));
  modelo.execute();
  if (!modelo.fetch()) return false;
  const std::string titulo = trocar(modelo.asString(0), aviso.trocasTitulo);
  const std::string corpo = trocar(modelo.asString(1), aviso.trocasCorpo);
  // The type's users in their order, then the users of its groups.
  std::vector<std::int32_t> destinatarios;
  db::Statement usuarios(tr,
                         "select cdusuario from tpaprovacaousuarios where cdempresa=:e and cdtpaprovacao=:t "
                         "order by cdusuario");
  usuarios.set("e", aviso.cdempresa);
  usuarios.set("t", inteiro(tipo));
  usuarios.execute();
  while (usuarios.fetch()) destinatarios.push_back(static_cast<std::int32_t>(usuarios.asInt64(0)));
  db::Statement grupos(tr,
                       "select distinct g.cdusuario from tpaprovacaogrupos t join grpusu g on g.cdgrupos=t.cdgrupos "
                       "where t.cdempresa=:e and t.cdtpaprovacao=:t order by g.cdusuario");
  grupos.set("e", aviso.cdempresa);
  grupos.set("t", inteiro(tipo));
  grupos.execute();
  while (grupos.fetch()) {
    const auto u = static_cast<std::int32_t>(grupos.asInt64(0));
    // The query's distinct removes repeats between groups; this test removes users already named
    // directly. Direct users 3 and 8 with group users 5 and 8 give 3, 8, 5.
    if (std::find(destinatarios.begin(), destinatarios.end(), u) == destinatarios.end()) destinatarios.push_back(u);
  }
  messaging::TModelMensagem::Avisar(tr, aviso.coluna, aviso.codigo, titulo, corpo, destinatarios);
  return true;
}

// For callers without a transaction of their own; the commit runs whether or not a notice was
// written.
bool TControllerOrdcompraAvisoMensagem::Executar(std::int32_t cdordcompra) {
  db::Transaction tr(session().confire());
  const bool enviado = Executar(tr, cdordcompra);
  tr.commit();
  return enviado;
}

// The order is looked up under the session's company, and a missing one gives false. From there on
// the company stored in the order is used.
bool TControllerOrdcompraAvisoMensagem::Executar(db::Transaction& tr, std::int32_t cdordcompra) {
  TOrdCompra o;
  if (!o.Select(tr, session().cdempresa(), cdordcompra)) return false;
  if (o.cdstordcompra != 1) return false;
  TTpOrdCompra tipo;
  // The tests run left to right: a type code of 0 skips the lookup, and the flag is read only from
  // a type that was found. Only exactly "S" asks for approval.
  if (o.cdtpordcompra == 0 || !tipo.Select(tr, o.cdempresa, o.cdtpordcompra) || tipo.boaprovacao != "S") return false;
  AvisoAprovadores aviso;
  aviso.coluna = "cdordcompra";
  aviso.codigo = o.cdordcompra;
  aviso.cdempresa = o.cdempresa;
  aviso.cdtpprocessointerno = 1;
  aviso.cdmensagempadrao = 1;
  const std::string codigo = std::to_string(o.cdordcompra);
  aviso.trocasTitulo = {{"<cdordcompra>", codigo},
                        {"<dtemissao>", core::displayDate(o.dtemissao)},
                        {"<vltotal>", app::TXStr::FormatarMoedaRs(o.vltotal, 0, "")}};
  aviso.trocasCorpo = {{"<cdpedidomaterial>", codigo}};
  return avisarAprovadores(tr, aviso);
}

}  // namespace orvane::purchasing
