#pragma once
#include <cstdint>
#include <span>

#include "finance/bankslips/template/cnabfield.h"

// The steps of the return readers that the layouts share, each driven by the
// bank's own table: the amounts of a detail record and its reason codes.
namespace orvane::finance::bankslips {

class TZAZiTitulo;

// The amount of the title a return column fills.
enum class ValorRetorno : std::uint8_t {
  Documento,  // through setValorDocumento
  MoraJuros,
  Desconto,
  Abatimento,
  IOF,
  Pago,
  Recebido,
  OutrasDespesas,
  OutrosCreditos,
  DespesaCobranca,
};

// One amount of a detail record: its first column (1-based), its width in
// characters (cents) and the amount it fills.
struct ColunaValor {
  std::uint16_t coluna;
  std::uint8_t tamanho;
  ValorRetorno valor;
};

// The amounts of the FEBRABAN CNAB 240 segment U.
inline constexpr ColunaValor kValoresSegmentoU[] = {
    {18, 15, ValorRetorno::MoraJuros},      {33, 15, ValorRetorno::Desconto},
    {48, 15, ValorRetorno::Abatimento},     {63, 15, ValorRetorno::IOF},
    {78, 15, ValorRetorno::Pago},           {93, 15, ValorRetorno::Recebido},
    {108, 15, ValorRetorno::OutrasDespesas}, {123, 15, ValorRetorno::OutrosCreditos},
};

// The field's name of an amount in the messages of a refused file.
std::string_view nomeDoValor(ValorRetorno v);

// Fills the title's amounts from the columns of `linha` the table names, in the
// table's order; a column of blanks gives 0, one that holds anything but digits
// refuses the file (CnabRetornoError).
void LerValoresRetorno(const CnabLine& linha, TZAZiTitulo& titulo, std::span<const ColunaValor> colunas);

// Which reason codes a return reader passes over.
enum class MotivoIgnorado : std::uint8_t {
  Brancos,         // a code of blanks (or none, past the end of the line)
  BrancosOuZeros,  // as Brancos, and "00"
  SemNumero,       // a code that is not a number above zero
};

// Where a detail record keeps its reason codes and how they are read: `quantos`
// codes of `largura` characters from column `coluna`, each one kept is kept as
// read and described under the title's occurrence by its number (a code that is
// not a number reads 0) or, with `descricaoPorTexto`, by the code as read.
struct RegraMotivos {
  std::uint16_t coluna;
  std::uint8_t quantos;
  std::uint8_t largura = 2;
  MotivoIgnorado ignorar = MotivoIgnorado::Brancos;
  bool descricaoPorTexto = false;
};

// The reason codes of the CNAB 240 segment T (columns 214 to 223).
inline constexpr RegraMotivos kMotivosSegmentoT{214, 5};

}  // namespace orvane::finance::bankslips
