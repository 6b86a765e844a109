/*
 * Maps a customer advance to the table adntcliente for the persistence layer and finds the
 * customer of an advance inside a loaded list. The column table is built once and shared, so it
 * has to stay in step with the fields of the record.
 */
#include "finance/bank/advances/orm/adntcliente.h"

namespace orvane::finance {

using namespace persistence;

// Built on the first call and kept until the program ends; later calls return the same object. A
// field added to the record stays unmapped until it gets its own col() line here.
const RecordMeta& TAdntCliente::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TAdntCliente::cdadntcliente, "cdadntcliente", Pk));
    c.push_back(col(&TAdntCliente::cdcliente, "cdcliente", FK | AObrigatorio));
    c.push_back(col(&TAdntCliente::cdstadntcliente, "cdstadntcliente", FK | AObrigatorio));
    c.push_back(col(&TAdntCliente::cdadntclienteorigem, "cdadntclienteorigem", FK));
    c.push_back(col(&TAdntCliente::cdrepresentante, "cdrepresentante", FK));
    c.push_back(col(&TAdntCliente::cdmovbancario, "cdmovbancario", FK));
    c.push_back(col(&TAdntCliente::cdtpadntcliente, "cdtpadntcliente", FK));
    c.push_back(col(&TAdntCliente::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&TAdntCliente::vladntcliente, "vladntcliente", AObrigatorio));
    c.push_back(col(&TAdntCliente::vlutilizado, "vlutilizado", AObrigatorio));
    c.push_back(col(&TAdntCliente::vlsaldo, "vlsaldo", AObrigatorio));
    c.push_back(col(&TAdntCliente::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&TAdntCliente::prcomissao, "prcomissao"));
    c.push_back(col(&TAdntCliente::vlcomissao, "vlcomissao"));
    c.push_back(col(&TAdntCliente::dsobservacao, "dsobservacao"));
    c.push_back(col(&TAdntCliente::dshistorico, "dshistorico"));
    c.push_back(col(&TAdntCliente::dtentrada, "dtentrada"));
    c.push_back(col(&TAdntCliente::dtbaixa, "dtbaixa"));
    c.push_back(col(&TAdntCliente::qtitem, "qtitem"));
    return RecordMeta("adntcliente", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TAdntCliente>(); });
  }();
  return meta;
}

// indice() gives the position in items, negative when the code is not listed, so the sign is
// tested before indexing.
std::int64_t TadntclienteList::cdcliente(std::int32_t codigo) const {
  int i = indice(codigo);
  return i < 0 ? 0 : items[i]->cdcliente;
}

}  // namespace orvane::finance
