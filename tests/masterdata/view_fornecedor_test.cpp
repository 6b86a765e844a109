// The fornecedor form offscreen over a real database copy.
#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/masterdata/view_fixture.h"

namespace {}  // namespace
