#pragma once
#include <cstdint>
#include <string>

class QWidget;

namespace orvane::platform::db {
class Dataset;
}
namespace orvane::platform::widgets {
class DataGrid;
}

// What the quotation and request forms share over their item grids.
namespace orvane::purchasing::view::itens {

bool nulo(const platform::db::Dataset& ds, const char* campo);
double numero(const platform::db::Dataset& ds, const char* campo);
std::int64_t inteiro(const platform::db::Dataset& ds, const char* campo);
// "<campo> é um campo obrigatório."
std::string obrigatorio(const std::string& campo);

// The field of the grid's current column; empty without one.
std::string colunaAtual(platform::widgets::DataGrid& grade);
// "Incluir": a new item row while the record is edited; a record still being
// inserted is posted first (and edited again) so the item takes its code.
void novoItem(platform::db::Dataset& mestre, platform::db::Dataset& itens);
// After the record's post, every item takes the record's code in `campo`
// (the code a new record got at its first post).
void levarCodigoAosItens(platform::db::Dataset& mestre, platform::db::Dataset& itens, const char* campo);
// F11 in an item cell while the record is edited: the product, production-order,
// cost-centre or account search writes the chosen code into the cell's field,
// and the weight calculator the unit weight and formula. The product
// search lists the products released for the document (`liberacao`, the
// product's flag column; empty for all); with `multiplos` several can be
// chosen, the first going to the focused item and each further one to a new
// item.
void ligarBusca(QWidget* form, platform::widgets::DataGrid& grade, platform::db::Dataset& mestre,
                platform::db::Dataset& itens, const std::string& liberacao, bool multiplos);

}  // namespace orvane::purchasing::view::itens
