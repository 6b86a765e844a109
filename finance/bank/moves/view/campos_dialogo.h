#pragma once
#include <cstdint>
#include <string>

#include "core/currency.h"
#include "core/datetime.h"

class QComboBox;
class QDate;
class QDialog;
class QPushButton;
class QString;
class QVBoxLayout;

// The small pieces the money dialogs share (the transfer, expense, bank-move,
// advance and reversal dialogs): money and dates on screen, combos of codes,
// the "&Ok" / "&Cancelar" row.
namespace orvane::finance::view::campos {

QString dinheiro(core::Currency v);
QDate paraQDate(core::Date d);
core::Date deQDate(const QDate& d);
// Code and name of the rows of a two-column query (the company as :e) into a
// combo, the code as data, after an empty first item.
void encher(QComboBox* cbx, const std::string& sql);
void escolher(QComboBox* cbx, std::int32_t codigo);
std::int32_t codigo(QComboBox* cbx);
// "&Ok" (returned) and "&Cancelar" (rejects) at the foot of `raiz`.
QPushButton* botoes(QDialog* d, QVBoxLayout* raiz);

}  // namespace orvane::finance::view::campos
