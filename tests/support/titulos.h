#pragma once
// What a title the person reads names: the windows' titles and the forms'
// title lines, as the sweeps and the hand roads check them. Plain text, so the
// person library of the installed program's road uses it too.
#include <string>
#include <string_view>

namespace orvane::testkit {

// Why a window's title names nothing for the person, or empty when it names
// the window: a title that is empty, a bare number or code ("-1", the code of
// a record not saved yet), or a name with a part missing beside its " - "
// ("Propriedades de  - ").
std::string tituloSemNome(std::string_view titulo);
// Whether a text a screen shows holds -1, the code of a record not saved yet,
// as a word of its own ("Tipo Aprovação -1 - COMPRA").
bool mostraCodigoNovo(std::string_view texto);

}  // namespace orvane::testkit
