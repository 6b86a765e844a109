/*
 * Binds the fixed asset and the instalment a book takes from it to the tables ativopiscofins and
 * lp1aativopiscofins. Each Meta pairs member pointers with column names and flags, and adds a
 * factory that makes a new default record. The instalment row points to its book through cdlp1a
 * and to its asset through cdativopiscofins, so one asset can have rows in several books.
 */
#include "fiscal/books/orm/ativopiscofins.h"

namespace orvane::fiscal {

using namespace persistence;

// The lambda runs once, on the first call; the static then keeps that one description and later
// calls return a reference to it. C++ guards this initialization against concurrent first calls.
// The text must equal the column name in the table, while the member pointer gives the C++ type,
// so renaming a member does not rename its column.
const RecordMeta& TAtivoPISCOFINS::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TAtivoPISCOFINS::cdativopiscofins, "cdativopiscofins", Pk));
    c.push_back(col(&TAtivoPISCOFINS::cditentrada, "cditentrada", FK));
    c.push_back(col(&TAtivoPISCOFINS::cdplcontabil0500, "cdplcontabil0500", FK));
    c.push_back(col(&TAtivoPISCOFINS::cdbccalculocredito, "cdbccalculocredito", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::cdpiscofinsbemativo, "cdpiscofinsbemativo", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::cdpiscofinsbemorigem, "cdpiscofinsbemorigem", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::nustpis, "nustpis", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::nustcofins, "nustcofins", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::cdproduto, "cdproduto", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::cdpiscofinsbemutilizacao, "cdpiscofinsbemutilizacao", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::cdfornecedor, "cdfornecedor", FK | AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::nuparcela, "nuparcela", AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::nudocumento, "nudocumento", AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::qtparcela, "qtparcela", AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::dtinicio, "dtinicio", AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::dttermino, "dttermino", AObrigatorio));
    c.push_back(col(&TAtivoPISCOFINS::alpis, "alpis"));
    c.push_back(col(&TAtivoPISCOFINS::alcofins, "alcofins"));
    c.push_back(col(&TAtivoPISCOFINS::dtemissao, "dtemissao"));
    c.push_back(col(&TAtivoPISCOFINS::vldeducao, "vldeducao"));
    c.push_back(col(&TAtivoPISCOFINS::vlsaldo, "vlsaldo"));
    c.push_back(col(&TAtivoPISCOFINS::vlentrada, "vlentrada"));
    // The vector holds unique_ptr and cannot be copied, so it is moved into the description; c
    // must not be used after this.
    return RecordMeta("ativopiscofins", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TAtivoPISCOFINS>(); });
  }();
  return meta;
}

// Built once, like the asset's description. Book, asset and instalment number are marked
// AObrigatorio; the amounts are not.
const RecordMeta& TLp1aAtivoPisCofins::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TLp1aAtivoPisCofins::cdlp1aativopiscofins, "cdlp1aativopiscofins", Pk));
    c.push_back(col(&TLp1aAtivoPisCofins::cdlp1a, "cdlp1a", FK | AObrigatorio));
    c.push_back(col(&TLp1aAtivoPisCofins::cdativopiscofins, "cdativopiscofins", FK | AObrigatorio));
    c.push_back(col(&TLp1aAtivoPisCofins::nuparcela, "nuparcela", AObrigatorio));
    c.push_back(col(&TLp1aAtivoPisCofins::vlbasepis, "vlbasepis"));
    c.push_back(col(&TLp1aAtivoPisCofins::vlpis, "vlpis"));
    c.push_back(col(&TLp1aAtivoPisCofins::vlbasecofins, "vlbasecofins"));
    c.push_back(col(&TLp1aAtivoPisCofins::vlcofins, "vlcofins"));
    c.push_back(col(&TLp1aAtivoPisCofins::vldeducao, "vldeducao"));
    c.push_back(col(&TLp1aAtivoPisCofins::vlsaldo, "vlsaldo"));
    return RecordMeta("lp1aativopiscofins", std::move(c), &TRegistroOrvane::Meta(),
                      [] { return std::make_unique<TLp1aAtivoPisCofins>(); });
  }();
  return meta;
}

}  // namespace orvane::fiscal
