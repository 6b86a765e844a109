#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvane::masterdata {
class TEmpresa;
}

namespace orvane::app {

class FormComponents;

// A module switch of the company record (a bo<module> column): on exactly when
// its value is "S".
bool ChaveModulo(const masterdata::TEmpresa& empresa, std::string_view nome);
// The names of every module switch the main window reads.
std::vector<std::string> NomesChavesModulo();

// What the switches read of modules that are not part of this library.
struct DadosModulos {
  // Whether some product type of the company uses grade values.
  bool gradeValorAtivado = false;
};

// Shows and enables the main window's actions of the modules the company uses
// and hides and disables the others, with the submenus that only hold them.
// Runs after the user's rights were applied: a switch never enables or shows
// what the rights disabled or hid.
void AplicarModulosEmpresa(FormComponents& janela, const masterdata::TEmpresa& empresa, const DadosModulos& dados);

}  // namespace orvane::app
