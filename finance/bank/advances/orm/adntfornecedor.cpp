/*
 * Maps a supplier advance to the table adntfornecedor for the persistence layer and finds the
 * supplier of an advance inside a loaded list, in the same way as the customer twin.
 */
#include "finance/bank/advances/orm/adntfornecedor.h"

namespace orvane::finance {

using namespace persistence;

// The static is filled by a lambda that runs once, on the first call. The columns are held by
// unique_ptr, so the vector is moved into the RecordMeta. Unlike the customer's status,
// cdstadntfornecedor is mandatory but not marked FK.
const RecordMeta& TAdntFornecedor::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TAdntFornecedor::cdadntfornecedor, "cdadntfornecedor", Pk));
    c.push_back(col(&TAdntFornecedor::cdadntfornecedororigem, "cdadntfornecedororigem", FK));
    c.push_back(col(&TAdntFornecedor::cdmovbancario, "cdmovbancario", FK));
    c.push_back(col(&TAdntFornecedor::cdordcompra, "cdordcompra", FK));
    c.push_back(col(&TAdntFornecedor::cdtpadntfornecedor, "cdtpadntfornecedor", FK));
    c.push_back(col(&TAdntFornecedor::cdfornecedor, "cdfornecedor", FK | AObrigatorio));
    c.push_back(col(&TAdntFornecedor::cdstadntfornecedor, "cdstadntfornecedor", AObrigatorio));
    c.push_back(col(&TAdntFornecedor::vladntfornecedor, "vladntfornecedor", AObrigatorio));
    c.push_back(col(&TAdntFornecedor::vlutilizado, "vlutilizado", AObrigatorio));
    c.push_back(col(&TAdntFornecedor::vlsaldo, "vlsaldo", AObrigatorio));
    c.push_back(col(&TAdntFornecedor::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TAdntFornecedor::dsobservacao, "dsobservacao"));
    c.push_back(col(&TAdntFornecedor::dshistorico, "dshistorico"));
    c.push_back(col(&TAdntFornecedor::dtentrada, "dtentrada"));
    c.push_back(col(&TAdntFornecedor::dtbaixa, "dtbaixa"));
    c.push_back(col(&TAdntFornecedor::qtitem, "qtitem"));
    return RecordMeta("adntfornecedor", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TAdntFornecedor>(); });
  }();
  return meta;
}

// The negative result of indice() must be caught before items is indexed; 0 then stands for an
// advance that is not in this list.
std::int64_t TAdntFornecedorList::cdfornecedor(std::int32_t codigo) const {
  int i = indice(codigo);
  return i < 0 ? 0 : items[i]->cdfornecedor;
}

}  // namespace orvane::finance
