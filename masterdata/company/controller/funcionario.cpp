/*
 * Holds the employee rules that need no form: three of the methods refuse bad input by throwing
 * core::ValidationError, and the fourth picks a phone mask from the state's row. Nothing is kept
 * between calls.
 */
#include "masterdata/company/controller/funcionario.h"

#include <climits>

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/lookups/classe/documento.h"
#include "persistence/rotina/retornasql.h"
#include "platform/db/dataset.h"

namespace orvane::masterdata {

void TControllerFuncionario::ConsistirAntesDePostar(platform::db::Dataset& ds,
                                                    const std::function<void(const std::string&)>& mostrarPagina) {
  // The page is shown before the throw, because nothing after it would run. An empty
  // `mostrarPagina` is allowed.
  auto recusar = [&](const char* campo, const char* mensagem) {
    if (mostrarPagina) mostrarPagina("Cadastro");
    throw core::ValidationError(mensagem, campo);
  };
  const core::Date admissao = ds.field("dtadmissao").asDate(), demissao = ds.field("dtdemissao").asDate();
  // Equal dates pass, and a missing date skips the comparison.
  if (!admissao.isEmpty() && !demissao.isEmpty() && demissao < admissao)
    recusar("dtadmissao", "Data de admissão não pode ser maior do que a data de demissão.");
  if (ds.field("vlsalario").asCurrency() < core::Currency())
    recusar("vlsalario", "Valor do Salário Fixo não pode ser negativo.");
  if (ds.field("vlsalariohora").asCurrency() < core::Currency())
    recusar("vlsalariohora", "Valor do Salário Hora não pode ser negativo.");
  if (ds.field("prcomissao").asDouble() < 0) recusar("prcomissao", "% de comissão não pode ser negativo.");
  ConsistirCPFDataSet(ds, "funcionario", "Funcionário", true);
}

void TControllerFuncionario::ConsistirNome(const std::string& nome) {
  if (core::trimBlanks(nome).empty()) throw core::ValidationError("nome é um campo obrigatório.", "nmfuncionario");
}

std::int64_t TControllerFuncionario::CodigoNovo(const std::string& texto) {
  std::int64_t v = 0;
  try {
    v = core::parseInt64(texto);
  } catch (const std::invalid_argument&) {
    throw core::ValidationError("Favor digitar um número inteiro para continuar.");
  }
  // 3000000000 parses as 64 bits but exceeds 2147483647, so it gets the same message as text that
  // is no number. Zero and negative codes pass here; TModelFuncionario::AlterarCodigo refuses
  // them.
  if (v < INT32_MIN || v > INT32_MAX) throw core::ValidationError("Favor digitar um número inteiro para continuar.");
  return v;
}

std::string TControllerFuncionario::MascaraFone(std::int32_t cduf) {
  // State 0 stands for no state: no query is made and the shorter mask is returned.
  const std::string nove =
      cduf == 0 ? std::string()
                : core::trimBlanks(persistence::TGetSQL::getStr("select bodigito9 from uf where cduf=:u", {{"u", cduf}}));
  return nove == "S" ? "(99)99999-9999" : "(99)9999-9999";
}

}  // namespace orvane::masterdata
