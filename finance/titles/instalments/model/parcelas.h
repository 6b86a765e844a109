#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

// The rules every splitting of an amount into instalments shares: the split
// dialogs of receivables and payables, the instalment plans of payables and
// the renegotiations of receivables.
namespace orvane::finance::parcelas {

// A share of `total` in `n`: rounded to cents, a half cent to the even cent.
core::Currency Parcela(core::Currency total, int n);
// The equal split: every instalment the share, the last one the rest when the
// earlier ones stay below the total (otherwise the share as well).
std::vector<core::Currency> DividirIgual(core::Currency total, int n);
// True when the n − 1 first shares already reach the total, so that the last
// instalment would take nothing.
bool PrimeirasAlcancamTotal(core::Currency total, int n);

// Day `dia` of the month, lowered to the month's last day when it is shorter.
core::Date DiaDoMes(int ano, int mes, int dia);
// The month after (December: January of the next year).
void ProximoMes(int& ano, int& mes);
// `n` due dates on day `dia` from the month `mes` of `ano` on, one a month.
std::vector<core::Date> Vencimentos(int ano, int mes, int dia, int n);
core::Date MaisDias(core::Date d, int dias);
// The due dates of a plan or a renegotiation: `n` months on day `dia`, from
// the month of `emissao` when `dia` comes after its day, else the next month.
std::vector<core::Date> VencimentosAposEmissao(core::Date emissao, int dia, int n);

// The letter that numbers the instalment at position `p` (from 0) among its
// siblings: the character of code 65 + p ("A", "B", ...; past "Z" it goes on
// by character code), written as a whole UTF-8 character, since past "~" a
// single byte would be no valid text for the title's number.
std::string Letra(std::size_t p);

// Rebalancing after the row at position `k` (1-based) of `valores` was
// posted or deleted: when the rows add up to more than 0 and not to `total`,
// the rows after `k` (or, for the last row, the rows before it) are written
// again so that the rows add up to `total`. False when nothing changed.
bool Rebalancear(std::vector<core::Currency>& valores, int k, core::Currency total);

}  // namespace orvane::finance::parcelas
