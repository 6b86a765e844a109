#pragma once
// The editors the product form builds beyond the shared ones of the record
// forms (stock/products/view/produto_paginas.cpp).
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/widgets/column.h"

class QWidget;

namespace orvane::platform::db {
class Dataset;
}

namespace orvane::stock {
struct LinhaGrade;
}

namespace orvane::stock::view::campos {

// A number or money edit with its mask ("###,###,##0.00"; empty: the field's).
QWidget* numero(platform::db::Dataset& ds, const char* campo, QWidget* pai, const char* mascara);
// A tax situation chosen by its number from a situation list (sticms, stpis,
// stcofins, the entry lists), shown as "number - name".
QWidget* situacao(platform::db::Dataset& ds, const char* campo, const std::string& tabela, QWidget* pai);
// A text edit with its search button (also F11), which runs only while editing.
QWidget* busca(platform::db::Dataset& ds, const char* campo, QWidget* pai, std::function<void()> buscar);
// A name shown beside a code, never typed.
QWidget* nome(platform::db::Dataset& ds, const char* campo, QWidget* pai);
// The rows of a vertical grid of flags and values by category; the rows of
// `fora` are not shown.
std::vector<platform::widgets::Column> colunasGrade(const std::vector<LinhaGrade>& linhas,
                                                    const std::set<std::string>& fora);

}  // namespace orvane::stock::view::campos
