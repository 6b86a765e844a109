#pragma once

namespace orvane::sped::view {

// The screens and entries of the tax files that the program registers at its
// start: the Sintegra writer of the fiscal book, and the fiscal-book search
// with its "Excluir" and "Sintegra", the company's F100 settings dialogs
// and the 0500 chart form.
void registerForms();

}  // namespace orvane::sped::view
