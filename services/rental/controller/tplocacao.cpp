/*
 * Copies a rental type or an equipment type under a new code, through one template that is given
 * the table and the record's code and name members.
 */
#include "services/rental/controller/tplocacao.h"

#include "masterdata/equipment/orm/equipamento.h"
#include "persistence/classe/gerar.h"
#include "services/rental/controller/transacao.h"
#include "services/rental/orm/locacao.h"

namespace orvane::services {

namespace {
// `tabela` also names the code sequence and, after "nm", the name column: "tplocacao" gives
// "nmtplocacao". The new code is set before the name because nomeDaCopia needs it.
template <class R, class Codigo, class Nome>
std::int32_t copiar(const char* tabela, std::int32_t codigo, Codigo R::*cd, Nome R::*nm) {
  return emTransacaoLocacao([&](platform::db::Transaction& tr) -> std::int32_t {
    R tipo;
    if (!tipo.Select(tr, empresaSessao(), codigo)) return 0;
    tipo.*cd = persistence::TGerar::GerarCodigo(tr, tabela);
    tipo.*nm = persistence::nomeDaCopia(tabela, std::string("nm") + tabela, tipo.*nm, tipo.*cd);
    inserirNa(tr, tipo);
    return tipo.*cd;
  });
}
}  // namespace

std::int32_t TControllerTpLocacao::Copiar(std::int32_t cdtplocacao) {
  return copiar("tplocacao", cdtplocacao, &TTpLocacao::cdtplocacao, &TTpLocacao::nmtplocacao);
}

std::int32_t TControllerTpLocacao::CopiarTpEquipamento(std::int32_t cdtpequipamento) {
  return copiar("tpequipamento", cdtpequipamento, &masterdata::Ttpequipamento::cdtpequipamento,
                &masterdata::Ttpequipamento::nmtpequipamento);
}

}  // namespace orvane::services
