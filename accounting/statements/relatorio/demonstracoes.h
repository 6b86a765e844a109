#pragma once

// The data steps of the statements' report numbers: the income statement
// (74, 77, 81), its analytic form (75, 78, 82) and the trial balances (76, 79,
// 80, and 94 with the period's taxes), each over its accounting basis.
namespace orvane::accounting {

void registrarRelatoriosDemonstracao();

}  // namespace orvane::accounting
