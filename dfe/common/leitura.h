#pragma once
#include <initializer_list>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/currency.h"
#include "core/datetime.h"
#include "dfe/common/conversions.h"
#include "platform/dfe/xml.h"

// The field kinds with which the readers of documents and answers take values out of
// XML elements. An absent element reads as empty text, zero or no date. Failures raise
// EZAZiException naming the element and the value; the answer readers turn them into a
// false result.
namespace orvane::dfe::leitura {

using platform::dfe::XmlElement;

// The element's text without leading and trailing blanks and control characters.
std::string Texto(XmlElement e);
std::string Texto(XmlElement parent, std::string_view tag);

// A whole number written with digits only; empty text reads 0. A sign, a separator or
// any other character is refused (a number is never made of the digits it contains).
std::int64_t Inteiro64(std::string_view text, std::string_view nome);
int Inteiro(std::string_view text, std::string_view nome);
int Inteiro(XmlElement parent, std::string_view tag);
std::int64_t Inteiro64(XmlElement parent, std::string_view tag);

// A decimal number: "." and "," both separate the decimals, and when several stand in
// the text only the last one does (1.234,56 is 1234.56). Empty text reads 0; a text that
// is no finite number (a letter, "nan", "inf", "0x1A") raises naming the element, so
// that a value is never made of what it happens to contain; so is a number of fifteen
// whole digits or more, which no layout has.
double Decimal(std::string_view text, std::string_view nome);
double Decimal(XmlElement parent, std::string_view tag);
// The same kept with four decimal places, exactly.
core::Currency Dec4(std::string_view text, std::string_view nome);
core::Currency Dec4(XmlElement parent, std::string_view tag);
// Former names of Dec4 kept for the distribution's summaries.
core::Currency Dec4Conferido(std::string_view text, std::string_view nome);
core::Currency Dec4Conferido(XmlElement parent, std::string_view tag);
// A decimal number that must be one ("4.00", "4,00"); raises otherwise, empty text too.
double NumeroObrigatorio(std::string_view text, std::string_view nome);

// "yyyy-mm-dd" (also the date part of a date-time); empty text reads as no date.
core::DateTime Data(std::string_view text, std::string_view nome);
core::DateTime Data(XmlElement parent, std::string_view tag);
// "yyyy-mm-ddThh:mm:ss" with an optional fraction and an optional "Z" or UTC offset.
// The value is the clock time as written; the offset, when one is written, is given
// back in minutes east of UTC so that the date-time can be written again as it was.
core::DateTime DataHora(std::string_view text, std::string_view nome, std::optional<int>* offset = nullptr);
core::DateTime DataHora(XmlElement parent, std::string_view tag, std::optional<int>* offset = nullptr);
// "dd/mm/yyyy", optionally with "hh:mm[:ss]" after a blank or a "T", as the municipal
// answers write dates; blank or all-zero text reads as no date, anything else raises.
core::DateTime DataDiaMesAno(std::string_view text, std::string_view nome);
// A date of a web-service answer, written either way: day first ("dd/mm/yyyy[ hh:mm[:ss]]")
// or year first ("yyyy-mm-dd[Thh:mm:ss...]"); blank or all-zero text reads as no date,
// anything else raises.
core::DateTime DataResposta(std::string_view text, std::string_view nome);
// "hh:mm:ss" as a time of day.
core::DateTime Hora(std::string_view text, std::string_view nome);
core::DateTime Hora(XmlElement parent, std::string_view tag);

// The trimmed text of the child CNPJ, or of the child CPF when that is empty.
std::string CNPJCPF(XmlElement parent);

// The values of an XML signature element (children found by local name); a part that
// is missing stays empty.
struct ValoresAssinatura {
  std::string URI, DigestValue, SignatureValue, X509Certificate;
};
ValoresAssinatura Assinatura(XmlElement signature);

// Writes a date-time read with its offset back in the same form.
std::string DataHoraComOffset(core::DateTime dt, int offsetMinutes);

// The children `tag` of `p`, refused whole when repeated past the `max` the layout
// gives the group, naming it and its parent: a text of many empty groups would
// otherwise hold a model item for each.
std::vector<XmlElement> Repetidos(XmlElement p, std::string_view tag, std::size_t max);
// The events a situation answer may attach to one document: the schemas leave the
// list unbounded, and an event's sequence number has at most three digits.
inline constexpr std::size_t kEventosDeUmDocumento = 999;
// A list its schema leaves unbounded (the MDF-e an issuer has not closed), or one a
// writer may carry past its layout's count with an alert (the national DPS's order items
// and deduction documents), is read up to this many entries, as many as one text of
// documents may hold, and refused past it.
inline constexpr std::size_t kMaxRepeticoes = 20000;
// The same for a group counted in a text of another kind (the numbered sections of an
// INI text, the members of a JSON list): `quantos` groups `tag` of `pai`.
void Repetidos(std::size_t quantos, std::string_view tag, std::string_view pai, std::size_t max);
// The tags of an answer that the layout admits once under `p` (its status,
// protocol, key): one of them given twice refuses the answer, naming it, rather
// than the first copy being taken as what the authority said.
void Unicos(XmlElement p, std::initializer_list<std::string_view> tags);

// The text of a stream from where it stands, but never more than one byte past what a
// reader of outside text takes (platform::dfe::ParseLimits): a longer stream comes back
// longer than the limit, and the reader's own size check refuses it, without the whole
// stream ever being held in memory.
std::string TextoDoFluxo(std::istream& in);
// The same up to `maximo` bytes instead.
std::string TextoDoFluxo(std::istream& in, std::size_t maximo);

// The bytes of `file` into `texto`, read in pieces and never more than one past
// `maximo`, so that neither a huge file, one that grows while it is read, nor a device
// that never ends is held in memory. False, with the reason in `erro`, when the file
// cannot be opened ("Arquivo: <file> não encontrado.") or holds more than `maximo`
// bytes ("O arquivo <file> tem <n> bytes, mais do que <oque>.", or "tem mais de
// <maximo> bytes" when its size shows only in the reading); `texto` is then empty.
bool LerArquivoLimitado(const std::filesystem::path& file, std::uintmax_t maximo, std::string_view oque,
                        std::string& texto, std::string& erro);
// The same raising the reason as `E`, the reader's own family of errors.
template <class E = EZAZiException>
std::string TextoDoArquivo(const std::filesystem::path& file, std::uintmax_t maximo, std::string_view oque) {
  std::string texto, erro;
  if (!LerArquivoLimitado(file, maximo, oque, texto, erro)) throw E(erro);
  return texto;
}

// JSON texts from outside nest their groups a few levels deep; the parser builds one
// value per level, so a text of brackets alone would take many times its size while
// being read. ConferirNiveisJson refuses, before any parsing, a text whose groups
// (counted outside strings) nest past `maxNiveis`, raising EZAZiException "Objeto JSON
// incorreto ou inválido: grupos aninhados em mais de <n> níveis.".
inline constexpr std::size_t kMaxNiveisJson = 64;
void ConferirNiveisJson(std::string_view texto, std::size_t maxNiveis = kMaxNiveisJson);

// A value of outside input as an error message shows it, cut short (at a character's
// start) when long, so that a huge value never makes a huge message (core::shownValue).
std::string ValorMostrado(std::string texto);
// A JSON value so: texts quoted, anything else as JSON; a group nested deep or holding
// many values shows as its brackets only (writing it out would walk it as deep as the
// outside text nests it).
template <class Json>
std::string ValorMostrado(const Json& v) {
  if (v.is_string()) return ValorMostrado("\"" + v.template get<std::string>() + "\"");
  if (v.is_object() || v.is_array()) {
    constexpr std::size_t kValores = 64, kNiveis = 8;
    std::vector<std::pair<const Json*, std::size_t>> pilha{{&v, 1}};
    std::size_t vistos = 0;
    while (!pilha.empty()) {
      auto [j, nivel] = pilha.back();
      pilha.pop_back();
      if (++vistos > kValores || nivel > kNiveis) return v.is_object() ? "{…}" : "[…]";
      if (j->is_object() || j->is_array())
        for (const auto& filho : *j) pilha.emplace_back(&filho, nivel + 1);
    }
  }
  return ValorMostrado(v.dump());
}

// A voiding approval's range against the one asked for: the children of `infInut` the
// answer carries, each tag with the number asked (and the CNPJ's digits). Empty when they
// agree; otherwise the refusal's text, naming the first that differs.
std::string FaixaDeOutraInutilizacao(XmlElement infInut,
                                     std::initializer_list<std::pair<const char*, std::int64_t>> faixa,
                                     const std::string& cnpj);

}  // namespace orvane::dfe::leitura
