#pragma once
// The small builders the customer and supplier searches' two sources share
// (ui/search/view/localizar_cliente.cpp and localizar_cliente_normal.cpp).
#include <cstdint>
#include <string>

#include <QString>

#include "platform/widgets/column.h"

class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orvane::platform::db {
class Query;
}  // namespace orvane::platform::db

namespace orvane::ui::view::localizar_pessoa {

QPushButton* botao(const char* nome, const char* texto, QWidget* pai);
// The number typed into a code edit; 0 for an empty or non-numeric text.
std::int64_t numero(const QLineEdit* e);
// A text criterion that turns what is typed into upper case.
QLineEdit* maiusculo(const char* nome, QWidget* pai);
// An edit mask of the kind "999.999.999-99;1;_" as a Qt input mask.
QString mascara(const std::string& m);
// A masked text as the filter builders read it: unfilled places are blanks.
std::string textoMascarado(const QLineEdit* e);
QRadioButton* opcao(QButtonGroup* g, const char* nome, const char* texto, QWidget* pai);
// "Início" / "Qualquer parte" of a name criterion, "Qualquer parte" at start.
QGroupBox* inicioQualquer(const char* nome, QWidget* pai);
// Up and Down move the current row of `q` when it holds rows; true when the
// key was taken.
bool moverComSetas(const QKeyEvent* k, platform::db::Query& q);
// Leaving one end of a code range ("<prefixo>i", "<prefixo>f") with a code
// fills the other end when it is empty.
void completarFaixa(QWidget& dialogo, const QString& saindo, const QString& prefixo);
platform::widgets::Column coluna(const char* campo, const char* caption, bool visivel = true, const char* nome = "");

}  // namespace orvane::ui::view::localizar_pessoa
