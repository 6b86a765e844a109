#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Rich text (RTF 1.x) as the e-mail editor reads and writes it: paragraphs of
// runs with their character format. What the editor does not show (pictures,
// objects, style sheets, document information, fields' instructions, any
// unknown destination) is skipped.
namespace orvane::messaging {

struct FormatoTexto {
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  bool tachado = false;
  std::string fonte;      // empty: the editor's font
  double tamanho = 0;     // points; 0: the editor's size
  bool temCor = false;
  std::uint32_t cor = 0;  // 0xRRGGBB when temCor
  bool operator==(const FormatoTexto&) const = default;
};

enum class Alinhamento { Esquerda, Centro, Direita, Justificado };

struct Trecho {
  std::string texto;  // UTF-8
  FormatoTexto formato;
  bool operator==(const Trecho&) const = default;
};

struct Paragrafo {
  std::vector<Trecho> trechos;
  Alinhamento alinhamento = Alinhamento::Esquerda;
  std::string texto() const;
  bool operator==(const Paragrafo&) const = default;
};

struct DocumentoRtf {
  std::vector<Paragrafo> paragrafos;
  // The text of each paragraph.
  std::vector<std::string> linhas() const;
  bool operator==(const DocumentoRtf&) const = default;
};

// True when the text is rich text ("{\rtf" at its start, blanks before it allowed).
bool ehRtf(const std::string& texto);
// Reads rich text: character formats (\b \i \ul \strike \f \fs \cf \plain),
// paragraph formats (\pard \ql \qc \qr \qj), \par and \line, \'hh in the
// document's code page (Windows-1252 unless \ansicpg says 1252's neighbours
// are meant: only 1252 and Latin-1 are known, others read as 1252), \uN with
// its \ucN replacement, escaped symbols; skips every group it does not show.
// Malformed text reads as far as it goes; nothing is ever executed or fetched.
DocumentoRtf lerRtf(const std::string& rtf);
// Plain text: one paragraph per line, no format.
DocumentoRtf lerTextoSimples(const std::string& texto);
// RTF or plain text, as the editor loads a body.
DocumentoRtf lerCorpo(const std::string& texto);
// Rich text of the document: a font table and a colour table of what it uses,
// runs as groups, non-ASCII characters as \uN with a '?' replacement.
std::string escreverRtf(const DocumentoRtf& doc);

}  // namespace orvane::messaging
