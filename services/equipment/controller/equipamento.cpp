/*
 * Resolves a typed text to an equipment code, checks the patrimony and quantity rules of a save,
 * and keeps the unit counters of the equipment types in step. The counter update compares the type
 * in `tela_` with the one in `dado_`, so a caller fills `tela_`, saves, updates the counters and
 * only then makes `dado_` equal to `tela_`. The static checks hold no state and refuse by raising
 * ValidationError.
 */
#include "services/equipment/controller/equipamento.h"

#include <charconv>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "services/equipment/model/equipamento.h"
#include "services/rental/controller/transacao.h"

namespace orvane::services {

using persistence::TGetSQL;
namespace db = platform::db;

namespace {

// Type 0, an unknown type and a type without automatic counting are passed over silently. The row
// is read and written in the caller's transaction, so both sides of a type change are committed
// together.
void contar(db::Transaction& tr, std::int32_t cdtpequipamento, double passo) {
  if (cdtpequipamento == 0) return;
  masterdata::Ttpequipamento t;
  if (!t.Select(tr, empresaSessao(), cdtpequipamento) || t.boqtitemautomatico != "S") return;
  t.qtitem += passo;
  t.Update(true);
  tr.execute(t.SQLUpdate(), t.AllParams());
}
}  // namespace

TControllerEquipamento::TControllerEquipamento()
    : tela_(std::make_unique<masterdata::TEquipamento>()), dado_(std::make_unique<masterdata::TEquipamento>()) {}
TControllerEquipamento::~TControllerEquipamento() = default;

std::int32_t TControllerEquipamento::CodigoEquipamentoDigitado(const std::string& texto) {
  if (texto.empty()) return 0;
  // Patrimony and serial number win over the code: a text "120" that is the patrimony number of
  // equipment 7 gives 7, even when an equipment 120 exists.
  for (const char* coluna : {"nupatrimonio", "nuserie"}) {
    const std::int64_t c =
        TGetSQL::getInt(std::string("select first 1 cdequipamento from equipamento where cdempresa = :e and ") + coluna +
                            " = :t order by cdequipamento",
                        {{"e", empresaSessao()}, {"t", texto}});
    if (c != 0) return static_cast<std::int32_t>(c);
  }
  std::int32_t codigo = 0;
  const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
  // The whole text has to be a positive number: "12A" stops before the end and is refused as
  // unknown.
  if (erro == std::errc() && fim == texto.data() + texto.size() && codigo > 0 &&
      TGetSQL::getInt("select count(*) from equipamento where cdempresa = :e and cdequipamento = :c",
                      {{"e", empresaSessao()}, {"c", codigo}}) > 0)
    return codigo;
  throw core::ValidationError("Código " + texto + " inexistente na tabela " + app::TXStr::Maiuscula("equipamento"));
}

void TControllerEquipamento::AtualizarQtitemEquipamento() {
  if (tela_->cdtpequipamento == dado_->cdtpequipamento) return;
  db::Transaction tr(persistence::session().confire());
  contar(tr, tela_->cdtpequipamento, 1);
  contar(tr, dado_->cdtpequipamento, -1);
  tr.commit();
}

void TControllerEquipamento::NovoRegistro() { dado_ = std::make_unique<masterdata::TEquipamento>(); }

void TControllerEquipamento::ValidarPatrimonio(const masterdata::TEquipamento& e) {
  if (e.bopertenceempresa != "S") return;
  if (e.nupatrimonio.empty())
    throw core::ValidationError("Número do Patrimônio é obrigatório quando equipamento pertence a empresa.",
                                "NUPATRIMONIO");
  if (TModelEquipamento::ExistePatrimonioRepetidoEmpresa(std::to_string(e.cdequipamento), e.nupatrimonio))
    throw core::ValidationError("Número do Patrimônio é repetido em outro equipamento que pertence a empresa.",
                                "NUPATRIMONIO");
}

std::int32_t TControllerEquipamento::SaldoParaQuantidade(std::int32_t qtitemAntigo, std::int32_t qtsaldo,
                                                         std::int32_t qtitemNovo) {
  // With 5 units and a balance of 3, 2 are out: a new quantity of 8 gives 3 + 8 − 5 = 6, while 1
  // is refused.
  const std::int32_t fora = qtitemAntigo - qtsaldo;
  if (qtitemNovo < fora)
    throw core::ValidationError("Quantidade não pode ser menor do que as unidades locadas (" + std::to_string(fora) +
                                    ").",
                                "QTITEM");
  return qtsaldo + qtitemNovo - qtitemAntigo;
}

}  // namespace orvane::services
