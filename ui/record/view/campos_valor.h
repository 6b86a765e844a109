#pragma once
#include <string_view>

#include "platform/widgets/column.h"
#include "platform/widgets/numberformat.h"

class QWidget;

namespace orvane::platform::db {
class Dataset;
}

// Number boxes and columns of the record forms (beside the other shared
// pieces of ui/record/view/form_registro.h).
namespace orvane::ui::view::registro {

// An amount, rate or quantity box, right-aligned: shown through `mascara`
// ("1.234,50") while it has no focus, typed as a plain number.
QWidget* valor(platform::db::Dataset& ds, const char* nome, QWidget* pai,
               std::string_view mascara = platform::widgets::kMoneyMask);
// A grid column over a field shown through a number mask (a rate kept as a
// double shows "2,00", not "2").
platform::widgets::Column colunaValor(const char* campo, const char* titulo, bool somenteLeitura = false,
                                      std::string_view mascara = platform::widgets::kMoneyMask);
// The column, whichever way it was made, shown through a number mask.
platform::widgets::Column comoValor(platform::widgets::Column c,
                                    std::string_view mascara = platform::widgets::kMoneyMask);

}  // namespace orvane::ui::view::registro
