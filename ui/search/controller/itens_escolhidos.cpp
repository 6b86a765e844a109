/*
 * Keeps the picked items in one in-memory dataset whose rows stay unique by the key field. Both
 * ways of adding end in Adicionar, which looks for a duplicate, then asks the optional callback,
 * and only then appends. The scans move a dataset's own cursor, so each one runs under a position
 * guard.
 */
#include "ui/search/controller/itens_escolhidos.h"

namespace orvane::ui {

namespace db = platform::db;

TItensEscolhidos::TItensEscolhidos(std::vector<db::FieldDef> campos, std::string chave, std::string mestre,
                                   std::string emissao)
    : lista_(std::make_unique<db::Dataset>()),
      chave_(std::move(chave)),
      mestre_(std::move(mestre)),
      emissao_(std::move(emissao)) {
  lista_->defineFields(std::move(campos));
  lista_->open();
}

TItensEscolhidos::~TItensEscolhidos() = default;

bool TItensEscolhidos::Contem(std::int64_t chave) const {
  db::Dataset& l = *lista_;
  db::DatasetPositionGuard guarda(l);
  for (l.first(); !l.eof(); l.next())
    if (l.field(chave_).asInt64() == chave) return true;
  return false;
}

bool TItensEscolhidos::Adicionar(const db::Dataset& item, const core::Value& emissao) {
  if (Contem(item.field(chave_).asInt64())) return false;
  if (aceita && !aceita(item)) return false;
  db::Dataset& l = *lista_;
  l.append();
  for (const db::FieldDef& f : l.fieldDefs())
    if (f.name != emissao_ && item.hasField(f.name)) l.field(f.name).setValue(item.field(f.name).value());
  // The copy loop leaves this field out because a non-null argument wins over the item's own date;
  // a null argument falls back to the item's field, and the date stays null when the item row has
  // none.
  if (!emissao_.empty())
    l.field(emissao_).setValue(!core::isNull(emissao) || !item.hasField(emissao_) ? emissao : item.field(emissao_).value());
  l.post();
  return true;
}

int TItensEscolhidos::AdicionarDoMestre(db::Dataset& itens, std::int64_t cdmestre, const core::Value& emissao) {
  if (!itens.active()) return 0;
  int n = 0;
  db::DatasetPositionGuard guarda(itens);
  // Adicionar copies from the current row of `itens`, so the scan itself selects what is added;
  // duplicates and refused rows are not counted.
  for (itens.first(); !itens.eof(); itens.next())
    if (itens.field(mestre_).asInt64() == cdmestre && Adicionar(itens, emissao)) ++n;
  return n;
}

void TItensEscolhidos::Limpar() { lista_->emptyDataset(); }

std::vector<std::int64_t> TItensEscolhidos::Codigos() const {
  std::vector<std::int64_t> v;
  db::Dataset& l = *lista_;
  db::DatasetPositionGuard guarda(l);
  for (l.first(); !l.eof(); l.next()) v.push_back(l.field(chave_).asInt64());
  return v;
}

}  // namespace orvane::ui
