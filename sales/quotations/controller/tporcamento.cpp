/*
 * Checks a quotation type before it is saved, copies a stored type and builds the caption of a
 * criteria type. The save checks work directly on the dataset row and stop at the first refusal,
 * throwing a validation error that names the field. Copying goes through the ORM record instead
 * and inserts it at once.
 */
#include "sales/quotations/controller/tporcamento.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "sales/quotations/orm/tporcamento.h"

namespace orvane::sales {

namespace db = platform::db;

namespace {

// Null, blanks only and the text "0" all count as empty, so a type code of zero is refused like a
// missing one.
bool vazio(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() || core::trimBlanks(f.asString()).empty() || f.asString() == "0";
}

// Clears the type when its flag is off; requires it when on.
void tipoCotacao(db::Dataset& qry, const char* flag, const char* tipo, const char* mensagem) {
  if (qry.field(flag).asString() != "S") {
    if (!qry.field(tipo).isNull()) qry.field(tipo).setNull();
    return;
  }
  if (vazio(qry, tipo)) throw core::ValidationError(mensagem, tipo);
}

}  // namespace

void TControllerTpOrcamento::ConsistirSalvar(db::Dataset& qry, std::int32_t regimeEmpresa) {
  tipoCotacao(qry, "bogerarcotacaoitorcamento", "cdtppedidomaterialitorcamento",
              "Tipo de cotação para MP do item do orçamento é um campo obrigatório.");
  tipoCotacao(qry, "bogerarcotacao", "cdtppedidomaterial",
              "Tipo de cotação para MP do método processo do produto é um campo obrigatório.");
  const db::Field r = qry.field("cdtpregime");
  // A null regime becomes 0, and 0 is left out of the comparison, so a type without a regime
  // passes.
  const std::int64_t regime = r.isNull() ? 0 : r.asInt64();
  if (regime != 0 && regime == regimeEmpresa)
    throw core::ValidationError("Tipo de Regime não pode ser o mesmo que o tipo de regime da empresa.", "cdtpregime");
}

std::int32_t TControllerTpOrcamento::Copiar(std::int32_t cdtporcamento) {
  TTPOrcamento origem;
  if (!origem.Select(persistence::session().cdempresa(), cdtporcamento)) return 0;
  TTPOrcamento copia;
  copia.CopiarObjeto(origem);
  // The code is drawn first because the copy's name is built from it.
  copia.cdtporcamento = persistence::TGerar::GerarCodigo("tporcamento");
  copia.nmtporcamento = persistence::nomeDaCopia("tporcamento", "nmtporcamento", origem.nmtporcamento, copia.cdtporcamento);
  copia.tsinclusao = copia.tsalteracao = {};
  copia.Insert();
  return copia.cdtporcamento;
}

std::string TControllerTpOrcamento::TituloCriterio(const std::string& codigo, const std::string& nome) {
  if (codigo == "-1") return "Tipo de Critério de Orçamento - " + nome;
  return "Tipo de Critério de Orçamento " + codigo + " - " + nome;
}

}  // namespace orvane::sales
