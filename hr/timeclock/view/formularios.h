#pragma once

namespace orvane::hr::view {

// The main window's forms of human resources and the time clock ("Ponto
// Trabalho", "Turno", "RH Ocorrência", "RH Master", "Controle Hora Extra",
// "Treinamento", "Profissional"), their openers, the four HR searches and the
// report catalogue's "Ajustar quantidade hora extra".
void registerForms();

}  // namespace orvane::hr::view
