#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"

namespace orvane::app {

// The string toolbox: SQL literal texts, amounts and quantities for screens and
// fixed-width files, padding, cutting and alignment, cleaning, lists and names.
// Texts are UTF-8; lengths, widths and positions count characters (1-based).
// A "character" argument is a one-character text; only its first character is used,
// and an empty one adds nothing. `alin` "E" (any case) fills at the left, so the
// text ends up right-aligned; anything else fills at the right.
class TXStr {
 public:
  TXStr() = delete;

  // SQL literal texts.
  static std::string get_aspas(std::string_view texto);
  static std::string getnull(std::string_view texto, std::string_view tipo);
  static std::string GetNullString(std::string_view texto);
  static std::string getNullBlob(std::string_view texto);
  static std::string getNullInteger(std::int64_t inteiro);
  static std::string getNullDouble(double dobro);
  static std::string getcurrencys(core::Currency vl);
  static std::string getnullcurrencys(core::Currency vl);
  static std::string getfloats(double qt);
  static std::string getbooleans(bool bo);
  static std::string GetNullDate(core::DateTime dt);
  static std::string GetNullDate(core::Date dt) { return GetNullDate(dt.dateTime()); }
  static std::string GetNullts(core::DateTime ts);
  static std::string GetNullTime(core::Time hr);
  static std::string GethrBanco(core::Time hr);
  static std::string GettsBanco(core::DateTime dt);
  static std::string BooleanToStr(bool bo);
  static bool StrToBoolean(std::string_view valor);

  // Amounts and numbers as display or file text.
  static std::string getmoeda(core::Currency vl);
  static std::string FormatarMoeda(core::Currency valor, int tam, std::string_view alin);
  static std::string FormatarMoedaRs(core::Currency valor, int tam, std::string_view alin);
  static std::string FormatarMoedaA(core::Currency valor, int tam, std::string_view alin);
  static std::string FormatarMoedaSPonto_(core::Currency valor, int tam);
  static std::string FormatarMoeda2(core::Currency valor, int tamanho);
  static std::string Formatarinteiro(core::Currency valor, int tam);
  static std::string FormatarDecimal(core::Currency valor, int tam, std::string_view alin);
  static std::string FormatarDecimal2(core::Currency valor, int tam, std::string_view alin,
                                      std::string_view caracter);
  static std::string FormatarDecimal3(double valor, int Tamanho);
  static std::string FormatarDecimal3sponto(core::Currency valor, int tam, std::string_view alin,
                                            std::string_view caracter);
  // Two decimals without trailing zero decimals (12,50 gives 12,5; 12,00 gives 12); a zero
  // amount gives "0", or an empty text when `vldefault` is "00".
  static std::string set_zero(core::Currency vl, std::string_view vldefault);
  static std::string FormatarDataAbreviada(core::DateTime Data, int tam, std::string_view alin,
                                           std::string_view caracter);

  // Filling, cutting and alignment.
  static std::string FormatarTextoEsquerda(std::string_view texto, int tam, std::string_view caracter);
  static std::string FormatarTextoDireita(std::string_view texto, int tam, std::string_view caracter);
  static std::string FormatarTextoCentralizado(std::string_view texto, int tam, std::string_view caracter);
  static std::string CentralizarString(std::string_view texto, int Tamanho, std::string_view caracter);
  static std::string FormatarTexto(std::string_view texto, std::string_view direcao, int tam,
                                   std::string_view caracter);
  static std::string LeftVazio(std::string_view value, int atamanho);
  static std::string RightVazio(std::string_view value, int atamanho);
  static std::string LeftZerado(std::string_view value, int atamanho);
  static std::string RightZerado(std::string_view value, int atamanho);
  static std::string espaco(int valor);
  static std::string fSpace(int Count);
  // The lines of `linha` as blank-padded segments of 59 characters, 125 from the ninth
  // segment on (the width is chosen when a line starts), joined without separator.
  static std::string MontarLinha(std::string_view linha);

  // Removing and filtering characters.
  static std::string removechar(std::string_view texto);
  static std::string removernumeros(std::string_view texto);
  static std::string RemoverChar(std::string_view texto, std::string_view simbolo);
  static std::string RemoveCharInicio(std::string_view sTexto, std::string_view sub);
  static std::string RemoverEspacosVazios(std::string_view Texto);
  static std::string RemoverEspacosVaziosInicio(std::string_view sTexto);
  static std::string RetiraAcentos(std::string_view txt, bool boaspas);
  static std::string RemoverPipe(std::string_view linha);
  // Key filter of edit boxes: `key` (a code point) becomes 0 unless it is backspace,
  // carriage return, "-", ".", "/", a digit or an ASCII letter.
  static void ApenasCaracteresAlfaNumericos(char32_t& key);

  // Searching (positions in characters, 1-based; 0 when not found).
  static std::size_t get_ultima_posicao(std::string_view substring, std::string_view texto);
  static std::size_t LastPos(std::string_view Substr, std::string_view S);
  static bool ExisteString(std::string_view StrText, std::string_view strChar);

  // Lists and lines (input breaks CR, LF or CR LF; a line list text ends every line with CR LF).
  static void prepararlista(std::vector<std::string>& lst, std::string_view nm, std::string_view id);
  static std::string SepararLista(std::string_view texto, std::string_view simbolo);
  static std::string set_criterio_report(std::string_view nm);
  static std::string TratarInformacaoAdicional(std::string_view value);
  static std::string Retornar1Linha(std::string_view avalue);
  static std::string ClassificarTextoCrescente(std::string_view alista);

  // Other operations.
  // Proper case of a name: each word upper-case first (accented letters too), the
  // particles de, do, dos, das, da in lower case except as the last word.
  static std::string Maiuscula(std::string_view Texto);
  // Every parameter (the marker up to the next blank or carriage return) replaced by
  // `parametro`, quoted when `bostring`; the marker is ":" or `nmparametro`.
  static std::string StringParametro(std::string_view texto, std::string_view parametro, bool bostring);
  static std::string StringParametro(std::string_view texto, std::string_view parametro,
                                     std::string_view nmparametro, bool bostring);
  // NN.NNN.NNN/NNNN-NN and NNN.NNN.NNN-NN of digit texts, without filtering.
  static std::string formatarCNPJ(std::string_view nucnpj);
  static std::string formatarCPF(std::string_view nucpf);
  static std::string qUTF8Encode(std::string_view value);
};

}  // namespace orvane::app
