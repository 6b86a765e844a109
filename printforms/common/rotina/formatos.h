#pragma once
#include <string>
#include <string_view>

#include "core/currency.h"
#include "core/datetime.h"

// The ways the printed forms write numbers, dates, documents, postal codes, phones,
// access keys and municipalities. Amounts take a comma as decimal separator and a
// point between thousands; nothing goes through the C locale.
namespace orvane::printforms {

// ",0.00" and its relatives: `casas` decimals, thousands grouped (1234.5 -> "1.234,50").
std::string FormatarValor(core::Currency valor, int casas = 2);
std::string FormatarValor(double valor, int casas = 2);
// With a display mask (",0.00", "#,##0.000"...).
std::string FormatarValorMascara(std::string_view mascara, double valor);
// "DD/MM/YYYY" and "DD/MM/YYYY hh:nn:ss"; empty for the empty date.
std::string FormatarData(core::DateTime d);
std::string FormatarDataHora(core::DateTime d);
// "hh:nn:ss".
std::string FormatarHora(core::DateTime d);

std::string SomenteNumeros(std::string_view s);
// The digits: 14 as 99.999.999/9999-99, 11 as 999.999.999-99; any other length
// the value unchanged.
std::string FormatarCNPJouCPF(std::string_view s);
// The digits padded on the left with zeros to 14, as 99.999.999/9999-99.
std::string FormatarCNPJ(std::string_view s);
// A postal code: fewer than 5 digits padded on the left to 5, exactly 5 padded on the
// right to 8, otherwise padded on the left to 8; "99999-999" (0 gives 00000-000).
std::string FormatarCEP(std::string_view digitos);
std::string FormatarCEP(int cep);
// A phone by its count of digits (leading zeros dropped); empty for none.
std::string FormatarFone(std::string_view fone);
// The digits from the first pair of consecutive digits on, in groups of four
// joined by one blank.
std::string FormatarChaveAcesso(std::string_view chave);
// The number padded to 9 digits, "999.999.999".
std::string FormatarNumeroDocumento(long long numero);
// Accents removed, letters in capitals, digits, blanks, apostrophes and hyphens
// kept, other ASCII signs left out and other characters turned into blanks.
std::string NormalizarMunicipio(std::string_view nome);
// The text cut to `tamanho` characters (UTF-8 aware).
std::string CortarTexto(std::string_view s, int tamanho);

}  // namespace orvane::printforms
