#pragma once
// The sums under a grid read whole: every shown column with a summary is at
// least as wide as its footer text in the footer's bold font.
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include "platform/widgets/datagrid.h"

namespace orvane::uitest {

inline void somasInteiras(platform::widgets::DataGrid& g) {
  QFont negrito = g.footer()->font();
  negrito.setBold(true);
  const auto& colunas = g.columns();
  for (std::size_t k = 0; k < colunas.size(); ++k) {
    if (!colunas[k].visible || colunas[k].footer == platform::widgets::Summary::None) continue;
    EXPECT_GE(g.view()->horizontalHeader()->sectionSize(static_cast<int>(k)),
              QFontMetrics(negrito).horizontalAdvance(g.footerText(colunas[k].key())) + 6)
        << colunas[k].key() << " " << g.footerText(colunas[k].key()).toStdString();
  }
}

}  // namespace orvane::uitest
