/*
 * Splits the employees returned by a query into two datasets, by asking an installed rule about
 * each one for the given period. The rule sits in a single shared slot that another module must
 * fill before Processar is called. An empty answer sends the employee to the first dataset with a
 * composed address; any other answer is stored as the reason in the second.
 */
#include "reports/hr/impressao/funcionario_cesta_basica.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/query.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "reports/stock/impressao/estoque_comum.h"

namespace orvane::reports {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;

// Returns the slot by reference so that a rule can be assigned to it. Until then it holds an empty
// function, which tests as false.
RestricaoCestaBasica& restricaoCestaBasica() {
  static RestricaoCestaBasica r;
  return r;
}

void TFuncionarioCestaBasica::Processar(persistence::TDataClient& fmtbl, persistence::TDataClient& fmtbl2,
                                        const std::string& sql, core::Date dti, core::Date dtf) {
  // Calling an empty std::function would throw bad_function_call; this gives a readable message
  // before either dataset is touched.
  if (!restricaoCestaBasica()) throw core::ValidationError("A regra da cesta básica não está disponível.");
  db::Query q(persistence::session().confire());
  estoque::abrir(q, sql);
  db::Dataset& direito = fmtbl.m;
  db::Dataset& excluido = fmtbl2.m;
  estoque::definir(direito, {FieldDef::of("cdfuncionario", FieldType::Integer), FieldDef::text("nmfuncionario", 100),
                             FieldDef::text("dsendereco", 200)});
  estoque::definir(excluido, {FieldDef::of("cdfuncionario", FieldType::Integer), FieldDef::text("nmfuncionario", 100),
                              FieldDef::text("nmtpabono", 100)});
  auto progresso = persistence::session().interaction().startProgress("Lendo registros. Aguarde...", 1);
  progresso->setMax(0, q.recordCount());
  // There is no call to first(), so the loop relies on the query standing on its first row after
  // opening.
  for (; !q.eof(); q.next()) {
    progresso->step(0, "Lendo registros. Aguarde...");
    const std::int32_t cd = q.field("cdfuncionario").asInteger();
    const std::string motivo = restricaoCestaBasica()(cd, dti, dtf);
    if (!motivo.empty()) {
      excluido.appendValues({cd, q.field("nmfuncionario").value(), motivo});
      continue;
    }
    std::string endereco = core::trimBlanks(q.field("dsendereco").asString());
    for (const char* c : {"dsnumero", "dscomplemento", "nmbairro", "nmmunicipio", "sguf", "nucep"}) {
      const std::string v = core::trimBlanks(q.field(c).asString());
      if (v.empty()) continue;
      // No comma is added while the address is still empty, so a missing street leaves none in
      // front. "Rua A", "10", a blank and "Centro" give "Rua A, 10, Centro".
      if (!endereco.empty()) endereco += ", ";
      endereco += v;
    }
    direito.appendValues({cd, q.field("nmfuncionario").value(), endereco});
  }
  direito.setIndexFieldNames("nmfuncionario");
  excluido.setIndexFieldNames("nmfuncionario");
  // Moved after the index is set, so that each dataset starts at the first name.
  direito.first();
  excluido.first();
}

}  // namespace orvane::reports
