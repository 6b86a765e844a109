/*
 * Attaches the rules of a chemical heat to four datasets: the heat, its elements, its certificates
 * and the production orders of a certificate. The constructor installs handlers that fill keys,
 * look up typed codes and refuse invalid rows by throwing ValidationError. Parents are posted
 * before a child row is inserted, so the child can take its key from them. AntesDeSalvar makes the
 * last checks and numbers the heat, and has to run before the heat itself is posted.
 */
#include "production/quality/controller/corridaquimica.h"

#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "production/orders/model/ordproducao.h"
#include "production/quality/model/corridaquimica.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// Counts 0 as empty as well as null and blank, so the handlers below do not look up a code of 0.
bool vazio(const db::Field& f) { return f.isNull() || f.asString().empty() || f.asString() == "0"; }

// Stores a heat still being inserted, so that child rows have a parent, and reopens it so the
// person can go on editing. A heat in any other state is left alone.
void postarCorrida(db::Dataset& corrida) {
  if (corrida.state() != db::Dataset::State::Insert) return;
  corrida.post();
  corrida.edit();
}

}  // namespace

TControllerCorridaQuimica::TControllerCorridaQuimica(db::Dataset& corrida, db::Dataset& elementos,
                                                     db::Dataset& certificados, db::Dataset& ordens)
    : corrida_(corrida), elementos_(elementos), certificados_(certificados), ordens_(ordens) {
  // The earlier handler is copied before being replaced and runs first, so the values set here win
  // over its own.
  auto antes = corrida_.onNewRecord;
  corrida_.onNewRecord = [antes](db::Dataset& d) {
    if (antes) antes(d);
    d.field("cdempresa").setInt64(session().cdempresa());
    // 0 marks a heat not numbered yet; AntesDeSalvar swaps it for the next number.
    d.field("nucorridaquimica").setInteger(0);
    // The date comes from the database server, not from the workstation clock; RDB$DATABASE is
    // Firebird's one-row system table.
    d.field("dtemissao").setValue(TGetSQL::scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    ui::TRegistro::set_insert(d);
  };

  elementos_.beforeInsert = [this](db::Dataset&) { postarCorrida(corrida_); };
  elementos_.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    // The heat's key can be read here because beforeInsert has already posted a new heat.
    d.field("cdcorridaquimica").setValue(corrida_.field("cdcorridaquimica").value());
    ui::TRegistro::set_insert(d);
  };
  elementos_.onChange("cdelementoquimico", [this](db::Field& f) {
    if (vazio(f)) return;
    const core::Value nome =
        TGetSQL::scalar("SELECT NMELEMENTOQUIMICO FROM ELEMENTOQUIMICO WHERE CDEMPRESA=:E AND CDELEMENTOQUIMICO=:C",
                        {{"E", session().cdempresa()}, {"C", f.asInt64()}});
    // Null stands for a code with no row in this company.
    if (std::holds_alternative<core::Null>(nome))
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Elemento Químico",
                                  "cdelementoquimico");
    elementos_.field("nmelementoquimico").setValue(nome);
  });
  elementos_.beforePost = [](db::Dataset& d) {
    if (d.field("qtitem").isNull()) throw core::ValidationError("quantidade é um campo obrigatório.", "qtitem");
    ui::TRegistro::set_update(d);
  };

  certificados_.beforeInsert = [this](db::Dataset&) { postarCorrida(corrida_); };
  certificados_.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdcertificadoqualidade").setInt64(persistence::TGerar::GerarCodigo("certificadoqualidade"));
    d.field("cdcorridaquimica").setValue(corrida_.field("cdcorridaquimica").value());
    d.field("dtemissao").setValue(TGetSQL::scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    ui::TRegistro::set_insert(d);
  };
  certificados_.onChange("nupedido", [this](db::Field& f) {
    if (vazio(f)) return;
    db::Dataset& c = certificados_;
    // The person types the order's number, but the certificate stores its code; getInt yielding 0
    // is treated as not found.
    const std::int64_t pedido = TGetSQL::getInt("SELECT CDPEDIDO FROM PEDIDO WHERE CDEMPRESA=:E AND NUPEDIDO=:N",
                                                {{"E", session().cdempresa()}, {"N", f.asString()}});
    if (pedido == 0)
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Pedido", "nupedido");
    c.field("cdpedido").setInt64(pedido);
    c.field("nmcliente").setValue(TGetSQL::scalar(
        "SELECT C.NMCLIENTE FROM PEDIDO P JOIN CLIENTE C ON C.CDEMPRESA=P.CDEMPRESA AND C.CDCLIENTE=P.CDCLIENTE WHERE "
        "P.CDEMPRESA=:E AND P.CDPEDIDO=:P",
        {{"E", session().cdempresa()}, {"P", pedido}}));
  });
  // The security number is given once, as the certificate is first posted,
  // and stays as issued.
  certificados_.beforePost = [](db::Dataset& d) {
    // Null and 0 both count as not yet issued; any other number is kept on later posts.
    if (d.field("nuseguranca").isNull() || d.field("nuseguranca").asInteger() == 0)
      d.field("nuseguranca").setInteger(TModelCorridaQuimica::NumeroSeguranca());
    ui::TRegistro::set_update(d);
  };

  ordens_.beforeInsert = [this](db::Dataset&) {
    // An open certificate is posted first, so the order row refers to a stored one and the query
    // on CERTIFICADOQUALIDADE further down can find it.
    if (certificados_.editing()) certificados_.post();
    if (certificados_.isEmpty()) throw core::ValidationError("Certificado é um campo obrigatório.");
  };
  ordens_.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdcertificadoordproducao").setInt64(persistence::TGerar::GerarCodigo("certificadoordproducao"));
    d.field("cdcertificadoqualidade").setValue(certificados_.field("cdcertificadoqualidade").value());
    ui::TRegistro::set_insert(d);
  };
  ordens_.onChange("cdordproducao", [this](db::Field& f) {
    if (vazio(f)) return;
    db::Query o(session().confire());
    // The left join still returns an order that has no status. Such an order fails the "S" test
    // below instead of being reported as nonexistent.
    o.setSql(
        "SELECT S.NMSTORDPRODUCAO, S.BOCORRIDAQUIMICA FROM ORDPRODUCAO O "
        "LEFT JOIN STORDPRODUCAO S ON S.CDSTORDPRODUCAO=O.CDSTORDPRODUCAO "
        "WHERE O.CDEMPRESA=:CDEMPRESA AND O.CDORDPRODUCAO=:CDORDPRODUCAO");
    o.setParam("CDEMPRESA", session().cdempresa());
    o.setParam("CDORDPRODUCAO", f.asInt64());
    o.open();
    if (o.isEmpty())
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Ordem Produção", "cdordproducao");
    if (o.field("bocorridaquimica").asString() != "S")
      throw core::ValidationError("Ordem de Produção " + f.asString() + " está no status " +
                                      o.field("nmstordproducao").asString() +
                                      ".\rNão permite ser inserido em Corrida Química.",
                                  "cdordproducao");
    // The certificate the row belongs to.
    const db::Value certificado = ordens_.field("cdcertificadoqualidade").value();
    const std::int64_t pedido =
        TGetSQL::getInt("SELECT COALESCE(CDPEDIDO, 0) FROM CERTIFICADOQUALIDADE WHERE CDEMPRESA=:E AND "
                        "CDCERTIFICADOQUALIDADE=:C",
                        {{"E", session().cdempresa()}, {"C", certificado}});
    // If the row belongs to the certificate on screen, the value on screen is used, since it may
    // hold a change not yet posted. For a row of certificate 8 while the screen stands on 9, the
    // stored value counts.
    const std::int64_t daTela = certificados_.field("cdcertificadoqualidade").value() == certificado
                                    ? certificados_.field("cdpedido").asInt64()
                                    : pedido;
    const std::string doPedido = TModelOrdProducao::getCdpedido(f.asString());
    // An order without a sales order counts as 0, so it matches only a certificate without one. An
    // order of 31 passes on a certificate of 31 and is refused on one of 40.
    if ((doPedido.empty() ? 0 : core::parseInt64(doPedido)) != daTela)
      throw core::ValidationError("Ordem de Produção não pertence ao Pedido selecionado.", "cdordproducao");
  });
  ordens_.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
}

void TControllerCorridaQuimica::AntesDeSalvar() {
  // With no change pending in the heat, nothing is checked or numbered.
  if (!corrida_.editing()) return;
  if (certificados_.editing()) certificados_.post();
  const db::Field numero = corrida_.field("nucorridaquimica");
  // A new heat carries 0 and is numbered below; a number the person cleared
  // is asked for.
  if (numero.isNull()) throw core::ValidationError("número do Corrida Química é um campo obrigatório.", "nucorridaquimica");
  const std::int32_t n = numero.asInteger();
  // The heat's own code is left out of the count, so saving heat 5 again with its number 120
  // passes, while another heat holding 120 in the same company is refused. A 0 skips the query
  // because it is not a real number yet.
  if (n != 0 && TGetSQL::getInt("SELECT COUNT(*) FROM CORRIDAQUIMICA WHERE CDEMPRESA=:E AND NUCORRIDAQUIMICA=:N AND "
                                "CDCORRIDAQUIMICA<>:C",
                                {{"E", session().cdempresa()},
                                 {"N", n},
                                 {"C", corrida_.field("cdcorridaquimica").asInt64()}}) > 0)
    throw core::ValidationError("Número do corridaquimica duplicado!", "nucorridaquimica");
  // Numbering comes last, so a save refused by the checks above does not ask for a number.
  if (n == 0) corrida_.field("nucorridaquimica").setInteger(TModelCorridaQuimica::ProximoNumero());
}

}  // namespace orvane::production
