#pragma once
#include <cstdint>
#include <string>

#include "core/datetime.h"

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::purchasing {

// "Gerar Solicitação de Compra" without the screen: the materials of a
// production order that no purchase request holds yet, as rows of a memory
// table the dialog shows (purchasing/requests/view/dialogo_gerar_solicitacao.h),
// and the request made of the ticked rows.
class TControllerGerarSolicitacao {
 public:
  // The fields of the rows: boativar (tick "S"/"N"), cdordproducao,
  // cditordproducaomaterial, cdproduto, nmproduto, cddigitado, qtitem,
  // dtprventrega, nuitem.
  static void DefinirCampos(platform::db::Dataset& linhas);
  // The rows of the source: only "ordproducao" has materials; every row
  // ticked. Refuses a source without materials left ("Não existem itens com
  // quantidade disponível para gerar a Solicitação de Compra.").
  static void Carregar(platform::db::Dataset& linhas, const std::string& tabela, std::int64_t codigo);
  // The raw-material date of the production order (empty when it has none).
  static core::Date DataMateriaPrima(std::int64_t cdordproducao);
  // Writes the forecast date into every row (clears it with an empty date).
  static void AplicarPrevisao(platform::db::Dataset& linhas, core::Date previsao);
  // The checks of "OK": type and requester, some row ticked, some ticked row
  // with a quantity above 0.
  static void Consistir(const platform::db::Dataset& linhas, std::int32_t cdtpsolicitacao, std::int32_t cdfuncionario);
  // The request of the ticked rows, in row order (no status, account or cost
  // centre on the items); its code.
  static std::int32_t Gerar(platform::db::Dataset& linhas, std::int32_t cdtpsolicitacao, core::Date dtprevista,
                            std::int32_t cdfuncionario, std::int32_t cdtpaplicacao);
};

}  // namespace orvane::purchasing
