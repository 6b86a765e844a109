#include "accounting/apportionment/controller/tprateio.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "persistence/orm/tabela.h"
#include "platform/db/dataset.h"

namespace orvane::accounting {

namespace db = platform::db;

namespace {

int naturezaDoItem(const db::Dataset& itens) {
  if (!itens.hasField("cdnatureza")) return 0;
  const db::Field f = itens.field("cdnatureza");
  return f.isNull() ? 0 : f.asInteger();
}

// Every item whose account has a nature must have `cdnatureza`; the first
// that differs is handed to `recusar`. The cursor comes back to its row.
template <class F>
void conferirNaturezas(db::Dataset& itens, int cdnatureza, F&& recusar) {
  if (!itens.active() || itens.isEmpty()) return;
  db::DatasetPositionGuard guarda(itens);
  for (itens.first(); !itens.eof(); itens.next()) {
    const int n = naturezaDoItem(itens);
    if (n != 0 && n != cdnatureza) recusar(itens);
  }
}

}  // namespace

void TControllerTpRateio::ValidarPrrateio(db::Field& sender) {
  const double v = sender.isNull() ? 0.0 : sender.asDouble();
  const std::string nome = sender.displayName();
  if (v == 0) throw core::ValidationError(nome + " não pode ser igual a zero.", sender.name());
  if (v < 0) throw core::ValidationError(nome + " não pode ser negativo.", sender.name());
  if (v > 100) throw core::ValidationError(nome + " não pode ser maior do que 100.", sender.name());
}

void TControllerTpRateio::ValidarNatureza(db::Dataset& itens, int cdnatureza) {
  conferirNaturezas(itens, cdnatureza, [](db::Dataset&) {
    throw core::ValidationError(
        "Não é possível alterar a natureza porque existem plano de contas com natureza diferente.", "cdnatureza");
  });
}

std::string TControllerTpRateio::SomaPercentual(db::Dataset& itens) {
  double soma = 0;
  if (itens.active()) {
    db::DatasetPositionGuard guarda(itens);
    for (itens.first(); !itens.eof(); itens.next())
      soma += itens.field("prrateio").isNull() ? 0.0 : itens.field("prrateio").asDouble();
  }
  return core::formatDouble(soma, ',');
}

void TControllerTpRateio::ConsistirSalvar(db::Dataset& itens, int cdnatureza) {
  conferirNaturezas(itens, cdnatureza, [](db::Dataset& ds) {
    throw core::ValidationError("O plano de contas " + ds.field("nuplconta").asString() +
                                "\rtem a natureza diferente do Rateio de Plano de contas.");
  });
  if (!itens.active() || itens.isEmpty()) {
    std::string exibe = "ittprateio";
    if (persistence::hasSession()) exibe = persistence::session().tabelas().nmexibe("ittprateio");
    throw core::ValidationError("É obrigatório a inserção de registro na tabela \r'" + exibe + "'.");
  }
  const std::string soma = SomaPercentual(itens);
  if (soma != "100")
    throw core::ValidationError("Para o campo " + itens.field("prrateio").displayName() +
                                " não é permitido um somatório (" + soma + ") DIFERENTE de 100.");
}

}  // namespace orvane::accounting
