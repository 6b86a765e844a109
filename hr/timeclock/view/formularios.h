#pragma once
#include <string>

class QAction;
class QToolBar;
class QWidget;

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::hr::view {

// The main window's forms of human resources and the time clock ("Ponto
// Trabalho", "Turno", "RH Ocorrência", "RH Master", "Controle Hora Extra",
// "Treinamento", "Profissional"), their openers, the four HR searches and the
// report catalogue's "Ajustar quantidade hora extra".
void registerForms();

// "Imprimir" (Ctrl+I) of an HR record form, on its toolbar: the drop-down
// lists the active user reports registered for the form (its code in the
// form register, by the form's name), each printed on the record of `qry`
// shown (`tabela` gives the condition).
QAction* botaoImprimir(QWidget* form, QToolBar* barra, const std::string& tabela, platform::db::Dataset& qry);

}  // namespace orvane::hr::view
