/*
 * Reads an e-mail body, RTF or plain text, into paragraphs made of equally formatted runs, and
 * writes such a document back as RTF. lerCorpo picks the reader. For RTF, Leitor moves one
 * position through the text, keeps a stack of group states, and sends each character to the font
 * table, the colour table or the current paragraph. escreverRtf stays within what Leitor
 * understands, so fonts, colours, sizes and alignment have to be changed on both sides together.
 */
#include "messaging/email/classe/rtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace orvane::messaging {

namespace {

// Encodes one code point as one to four bytes: U+20AC becomes 0xE2 0x82 0xAC. Values from 0x110000
// up write nothing.
void utf8Rtf(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x110000) {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// Windows-1252 to Unicode (0x80-0x9f differ from Latin-1).
std::uint32_t cp1252(unsigned char c) {
  static constexpr std::uint16_t t[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  // Outside 0x80 to 0x9F the byte is its own code point; 0x80 reads entry 0 and gives U+20AC.
  return c >= 0x80 && c < 0xa0 ? t[c - 0x80] : c;
}

// Destinations whose content the editor never shows.
bool destinoIgnorado(const std::string& w) {
  static const char* const lista[] = {"stylesheet", "info",      "pict",     "object",   "header",   "footer",
                                      "headerl",    "headerr",   "headerf",  "footerl",  "footerr",  "footerf",
                                      "footnote",   "listtable", "listoverridetable",    "rsidtbl",  "generator",
                                      "xmlnstbl",   "themedata", "colorschememapping",   "latentstyles",
                                      "datastore",  "revtbl",    "filetbl",  "fldinst",  "pntext",   "pntxta",
                                      "pntxtb",     "mmathPr",   "wgrffmtfilter",        "pgdsctbl", "private",
                                      "nonshppict", "shp",       "bkmkstart", "bkmkend", "xe",       "tc",
                                      "template",   "title",     "author",   "operator", "comment",  "company"};
  // The match is exact and minds the case. A word missing from the list does not hide its text
  // unless the group is marked with "\*".
  return std::find_if(std::begin(lista), std::end(lista), [&](const char* n) { return w == n; }) != std::end(lista);
}

// What an RTF group limits to itself: "{" saves a copy and "}" brings it back, so bold set inside
// a group ends with it. Values that must outlive a group, such as the tables, the alignment and
// the pending skip count, are members of Leitor instead.
struct Estado {
  FormatoTexto formato;
  // -1 means no font was chosen, and the run then gets an empty font name.
  int fonte = -1;
  int uc = 1;            // characters that follow a \u
  bool ignorar = false;  // inside a skipped destination
  // Names the table being read. Inner groups inherit it through the copied state, and the "}" of
  // the table's group ends it.
  enum class Tabela { Nenhuma, Fontes, Cores } tabela = Tabela::Nenhuma;
};

// Reads one text once: the position and the document move on with the reading, so each text needs
// a new object. It keeps a reference to the text, which must outlive it.
class Leitor {
 public:
  explicit Leitor(const std::string& s) : s_(s) {}

  DocumentoRtf ler() {
    // The first paragraph exists before anything is read, because texto and aplicarAlinhamento
    // work on the last one.
    doc_.paragrafos.emplace_back();
    std::vector<Estado> pilha;
    Estado atual;
    bool primeiroGrupo = true;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '{') {
        ++i_;
        // Saved before the "\*" test, so the skipping applies to this group and ends at its "}".
        pilha.push_back(atual);
        // "{\*\dest": an ignorable destination.
        if (s_.compare(i_, 2, "\\*") == 0) {
          atual.ignorar = true;
          i_ += 2;
        }
        if (primeiroGrupo) primeiroGrupo = false;
        continue;
      }
      if (c == '}') {
        ++i_;
        // Stores a font name that had no closing ";", and does so before the state of the outer
        // group returns.
        if (atual.tabela == Estado::Tabela::Fontes && fonteAtual_ >= 0 && !nomeFonte_.empty()) fecharFonte();
        // A "}" without an open group ends the reading; what was read up to there is still
        // returned.
        if (pilha.empty()) break;
        atual = pilha.back();
        pilha.pop_back();
        continue;
      }
      if (c == '\\') {
        controle(atual);
        continue;
      }
      ++i_;
      // Raw line breaks are layout in RTF. They are passed over before the skip count, so they do
      // not use it up.
      if (c == '\r' || c == '\n') continue;
      if (pular_ > 0) {
        --pular_;
        continue;
      }
      texto(atual, std::string(1, c));
    }
    // A paragraph the last \par opened and nothing filled is not a line.
    if (doc_.paragrafos.size() > 1 && doc_.paragrafos.back().trechos.empty()) doc_.paragrafos.pop_back();
    // Runs after the removal above, so a text holding nothing but one \par ends with no paragraphs
    // at all.
    if (doc_.paragrafos.size() == 1 && doc_.paragrafos.back().trechos.empty()) doc_.paragrafos.clear();
    return doc_;
  }

 private:
  void fecharFonte() {
    // The collected name may still carry its ";" and blanks at the ends. The buffer is emptied
    // afterwards, or the next name would be joined to this one.
    std::string n = nomeFonte_;
    while (!n.empty() && (n.back() == ';' || n.back() == ' ')) n.pop_back();
    while (!n.empty() && n.front() == ' ') n.erase(n.begin());
    fontes_[fonteAtual_] = n;
    nomeFonte_.clear();
  }

  // Takes one decoded character and decides where it belongs. The tables come first: their text is
  // names and separators and must not reach a paragraph.
  void texto(Estado& e, const std::string& utf) {
    if (e.tabela == Estado::Tabela::Fontes) {
      nomeFonte_ += utf;
      if (utf == ";" && fonteAtual_ >= 0) fecharFonte();
      return;
    }
    if (e.tabela == Estado::Tabela::Cores) {
      if (utf == ";") {
        // Each ";" closes one entry, and its place in the list is the number \cf uses. In
        // "\colortbl;\red255\green0\blue0;" the first ";" stores an undefined entry 0, so red is
        // entry 1.
        cores_.push_back(corAtual_);
        corAtual_ = {};
      }
      return;
    }
    if (e.ignorar) return;
    FormatoTexto f = e.formato;
    if (e.fonte >= 0) {
      auto it = fontes_.find(e.fonte);
      // The default font and a number absent from the table both give an empty name, which
      // escreverRtf writes as font 0.
      f.fonte = it == fontes_.end() || e.fonte == fontePadrao_ ? std::string() : it->second;
    }
    auto& trechos = doc_.paragrafos.back().trechos;
    // Characters arrive one at a time; joining those of equal format keeps a run from being split
    // into single characters.
    if (!trechos.empty() && trechos.back().formato == f)
      trechos.back().texto += utf;
    else
      trechos.push_back({utf, f});
  }

  void novoParagrafo(const Estado& e) {
    Paragrafo p;
    // The alignment carries over to the next paragraph until \pard or another alignment word
    // changes it.
    p.alinhamento = alinhamento_;
    doc_.paragrafos.push_back(std::move(p));
    (void)e;
  }

  // Reads one control symbol or control word, starting at the backslash, and leaves i_ behind it.
  // A word is letters, an optional signed number and one optional blank.
  void controle(Estado& e) {
    ++i_;  // the backslash
    if (i_ >= s_.size()) return;
    const char c = s_[i_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++i_;
      switch (c) {
        case '\'': {
          // Two hex digits; an escape without them is dropped and what follows is text.
          int v = 0;
          for (int n = 0; n < 2; ++n) {
            // Past the end of the text this yields a zero byte, which is no hex digit, so a
            // cut-off escape returns here.
            const char h = i_ + n < s_.size() ? s_[i_ + n] : '\0';
            if (!std::isxdigit(static_cast<unsigned char>(h))) return;
            // For "\'e9" v becomes 14, then 14 * 16 + 9 = 233, which cp1252 leaves as U+00E9.
            v = v * 16 + (h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
          }
          i_ += 2;
          if (pular_ > 0) {
            --pular_;
            return;
          }
          std::string u;
          utf8Rtf(u, cp1252(static_cast<unsigned char>(v)));
          texto(e, u);
          return;
        }
        case '\\':
        case '{':
        case '}':
          if (pular_ > 0) {
            --pular_;
            return;
          }
          texto(e, std::string(1, c));
          return;
        case '~': texto(e, "\xc2\xa0"); return;
        case '_': texto(e, "-"); return;
        case '*': e.ignorar = true; return;
        case '\r':
        case '\n':
          // A backslash before a line break acts as \par. With CR LF the LF is left for ler, which
          // drops it, so just one paragraph is opened.
          if (!e.ignorar && e.tabela == Estado::Tabela::Nenhuma) novoParagrafo(e);
          return;
        default: return;  // \- \| \: and the like
      }
    }
    std::size_t j = i_;
    while (j < s_.size() && std::isalpha(static_cast<unsigned char>(s_[j]))) ++j;
    const std::string palavra = s_.substr(i_, j - i_);
    bool temParam = false;
    long param = 0;
    std::size_t k = j;
    bool neg = false;
    if (k < s_.size() && s_[k] == '-') {
      neg = true;
      ++k;
    }
    // A number has at most ten digits; further ones stay in the text.
    std::size_t digitos = k;
    while (digitos < s_.size() && std::isdigit(static_cast<unsigned char>(s_[digitos])) && digitos - k < 10) ++digitos;
    // A "-" without digits after it is not taken: j still points at it, so it is read as text.
    if (digitos > k) {
      temParam = true;
      param = std::stol(s_.substr(k, digitos - k));
      if (neg) param = -param;
      j = digitos;
    }
    // One blank and no more: in "\b  x" the second blank is text.
    if (j < s_.size() && s_[j] == ' ') ++j;  // the delimiting blank belongs to the word
    // Set before the word is carried out, because \bin moves i_ on from the first byte of its
    // data.
    i_ = j;
    palavraDeControle(e, palavra, temParam, param);
  }

  // Carries out one control word. The order matters: skipped data and tables are settled first, so
  // that \f inside the font table names an entry there and does not change the font of the text.
  void palavraDeControle(Estado& e, const std::string& w, bool temParam, long p) {
    // A switch without a number turns on: "\b" and "\b1" set bold, "\b0" clears it.
    auto liga = [&](bool& campo) { campo = !temParam || p != 0; };
    if (w == "bin") {
      // The bytes are raw data and may contain braces or backslashes, so they are jumped over
      // unread. A negative count moves nothing.
      i_ += static_cast<std::size_t>(std::max<long>(0, p));
      return;
    }
    if (w == "fonttbl") {
      e.tabela = Estado::Tabela::Fontes;
      return;
    }
    if (w == "colortbl") {
      e.tabela = Estado::Tabela::Cores;
      corAtual_ = {};
      return;
    }
    if (destinoIgnorado(w)) {
      e.ignorar = true;
      return;
    }
    if (e.tabela == Estado::Tabela::Fontes) {
      if (w == "f") fonteAtual_ = static_cast<int>(p);
      return;
    }
    if (e.tabela == Estado::Tabela::Cores) {
      if (w == "red") corAtual_.r = p, corAtual_.definida = true;
      if (w == "green") corAtual_.g = p, corAtual_.definida = true;
      if (w == "blue") corAtual_.b = p, corAtual_.definida = true;
      return;
    }
    if (w == "deff") fontePadrao_ = static_cast<int>(p);
    else if (w == "uc") e.uc = static_cast<int>(std::max<long>(0, p));
    else if (w == "u") {
      // The parameter is a signed 16-bit number, so the upper half arrives negative: -10179 +
      // 65536 = 55357, which is 0xD83D.
      std::uint32_t cp = static_cast<std::uint32_t>(p < 0 ? p + 65536 : p);
      if (cp >= 0xD800 && cp <= 0xDBFF) {
        alto_ = cp;
      } else {
        if (cp >= 0xDC00 && cp <= 0xDFFF && alto_) cp = 0x10000 + ((alto_ - 0xD800) << 10) + (cp - 0xDC00);
        alto_ = 0;
        std::string u;
        utf8Rtf(u, cp);
        texto(e, u);
      }
      pular_ = e.uc;
    } else if (w == "par" || w == "line") {
      // Both words open a new paragraph, so \line is not kept apart from \par.
      if (!e.ignorar) novoParagrafo(e);
    } else if (w == "pard") {
      alinhamento_ = Alinhamento::Esquerda;
      aplicarAlinhamento();
    } else if (w == "ql") {
      alinhamento_ = Alinhamento::Esquerda;
      aplicarAlinhamento();
    } else if (w == "qc") {
      alinhamento_ = Alinhamento::Centro;
      aplicarAlinhamento();
    } else if (w == "qr") {
      alinhamento_ = Alinhamento::Direita;
      aplicarAlinhamento();
    } else if (w == "qj") {
      alinhamento_ = Alinhamento::Justificado;
      aplicarAlinhamento();
    } else if (w == "plain") {
      e.formato = {};
      e.fonte = -1;
    } else if (w == "b") liga(e.formato.negrito);
    else if (w == "i") liga(e.formato.italico);
    else if (w == "ul") liga(e.formato.sublinhado);
    else if (w == "ulnone") e.formato.sublinhado = false;
    else if (w == "strike") liga(e.formato.tachado);
    else if (w == "f") e.fonte = static_cast<int>(p);
    // Half points in a signed 16-bit number, as every parameter of the format; a
    // size past it is no size (the editor's), not a font of millions of points.
    else if (w == "fs") e.formato.tamanho = temParam && p > 0 && p <= 32767 ? p / 2.0 : 0;
    else if (w == "cf") {
      // Entry 0, an undefined entry and a number beyond the table all mean no colour of its own.
      // That needs the colour table to come before the text, as it does in what escreverRtf
      // writes.
      if (p > 0 && static_cast<std::size_t>(p) < cores_.size() && cores_[p].definida) {
        e.formato.temCor = true;
        // Packed as 0xRRGGBB, with each part cut to eight bits: 255, 128, 0 give 0xFF8000.
        e.formato.cor = (static_cast<std::uint32_t>(cores_[p].r & 255) << 16) |
                        (static_cast<std::uint32_t>(cores_[p].g & 255) << 8) |
                        static_cast<std::uint32_t>(cores_[p].b & 255);
      } else {
        e.formato.temCor = false;
        e.formato.cor = 0;
      }
    } else if (w == "tab") texto(e, "\t");
    else if (w == "emdash") texto(e, "\xe2\x80\x94");
    else if (w == "endash") texto(e, "\xe2\x80\x93");
    else if (w == "bullet") texto(e, "\xe2\x80\xa2");
    else if (w == "lquote") texto(e, "\xe2\x80\x98");
    else if (w == "rquote") texto(e, "\xe2\x80\x99");
    else if (w == "ldblquote") texto(e, "\xe2\x80\x9c");
    else if (w == "rdblquote") texto(e, "\xe2\x80\x9d");
  }

  // A paragraph's alignment is that of the last paragraph mark read in it.
  void aplicarAlinhamento() {
    if (!doc_.paragrafos.empty()) doc_.paragrafos.back().alinhamento = alinhamento_;
  }

  struct Cor {
    long r = 0, g = 0, b = 0;
    // Stays false for an entry that is just a ";", which tells "no colour" from black.
    bool definida = false;
  };

  const std::string& s_;
  std::size_t i_ = 0;
  DocumentoRtf doc_;
  std::map<int, std::string> fontes_;
  int fontePadrao_ = 0;
  // The number of the font table entry being read; -1 until the table gives its first \f.
  int fonteAtual_ = -1;
  std::string nomeFonte_;
  std::vector<Cor> cores_;
  Cor corAtual_;
  int pular_ = 0;
  // The first half of a surrogate pair still waiting for its second, or 0.
  std::uint32_t alto_ = 0;
  Alinhamento alinhamento_ = Alinhamento::Esquerda;
};

// Decodes one UTF-8 character at s[i]; an invalid byte reads as itself (Latin-1).
std::uint32_t proximo(const std::string& s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The number of bytes that follow the first one. A sequence that would run past the end counts
  // as invalid. The caller must pass i inside the text, or size() - 1 could wrap.
  const std::size_t n = c >= 0xf0 && c < 0xf8 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
  if (n == 0 || i + n > s.size() - 1) {
    ++i;
    return c;
  }
  // Keeps the payload bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes.
  std::uint32_t cp = c & (0x3fu >> n);
  for (std::size_t k = 1; k <= n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xc0) != 0x80) {
      // Moves on by just the first byte, so the byte that broke the sequence is decoded on its own
      // next.
      ++i;
      return c;
    }
    cp = (cp << 6) | (d & 0x3f);
  }
  i += n + 1;
  return cp;
}

// Produces pure ASCII that Leitor reads back as the same characters, except that control
// characters other than the tab are dropped.
std::string escaparRtf(const std::string& s) {
  std::string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::uint32_t cp = proximo(s, i);
    if (cp == '\\' || cp == '{' || cp == '}') {
      // Without the backslash these three would start a control word or open or close a group.
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp == 0xa0) {
      out += "\\~";
    } else if (cp < 0x80) {
      if (cp >= 0x20) out += static_cast<char>(cp);
    } else {
      auto u = [&](std::uint32_t v) {
        const int sv = v > 0x7fff ? static_cast<int>(v) - 65536 : static_cast<int>(v);
        out += "\\u" + std::to_string(sv) + "?";
      };
      if (cp > 0xffff) {
        const std::uint32_t v = cp - 0x10000;
        u(0xD800 + (v >> 10));
        u(0xDC00 + (v & 0x3ff));
      } else {
        u(cp);
      }
    }
  }
  return out;
}

std::string numero(double v) {
  char b[32];
  // RTF counts sizes in half points: 10.5 gives 21. The 0.5 rounds to the nearest, where the cast
  // alone would cut.
  std::snprintf(b, sizeof b, "%d", static_cast<int>(v * 2 + 0.5));
  return b;
}

}  // namespace

std::string Paragrafo::texto() const {
  std::string t;
  for (const Trecho& x : trechos) t += x.texto;
  return t;
}

std::vector<std::string> DocumentoRtf::linhas() const {
  std::vector<std::string> out;
  // An empty paragraph gives an empty line, so the lines match the paragraphs one to one.
  for (const Paragrafo& p : paragrafos) out.push_back(p.texto());
  return out;
}

// Looks at the start alone, after blanks and line breaks. An empty or blank text is not RTF.
bool ehRtf(const std::string& t) {
  const std::size_t i = t.find_first_not_of(" \t\r\n");
  return i != std::string::npos && t.compare(i, 5, "{\\rtf") == 0;
}

// The reader is a temporary used up within this expression, so its reference to rtf stays valid
// while it reads.
DocumentoRtf lerRtf(const std::string& rtf) { return Leitor(rtf).ler(); }

DocumentoRtf lerTextoSimples(const std::string& texto) {
  DocumentoRtf d;
  std::string linha;
  auto fechar = [&] {
    Paragrafo p;
    // An empty line becomes a paragraph without runs, so blank lines in the text are kept.
    if (!linha.empty()) p.trechos.push_back({linha, {}});
    d.paragrafos.push_back(std::move(p));
    linha.clear();
  };
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r' || texto[i] == '\n') {
      // Counts CR LF as one break: "a\r\n\r\nb" gives three paragraphs, the middle one empty.
      if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      fechar();
    } else {
      linha += texto[i];
    }
  }
  // A last line without a break is still closed; a text that ends in a break gets no extra
  // paragraph.
  if (!linha.empty()) fechar();
  return d;
}

DocumentoRtf lerCorpo(const std::string& texto) { return ehRtf(texto) ? lerRtf(texto) : lerTextoSimples(texto); }

// Works in two passes, because the font and colour tables stand before the text that refers to
// them: the first collects the distinct fonts and colours, the second writes paragraphs with their
// positions in those lists.
std::string escreverRtf(const DocumentoRtf& doc) {
  // Entry 0 is the empty name, the font of runs that name none. \deff0 points at it, so on reading
  // it becomes empty again.
  std::vector<std::string> fontes{""};
  std::vector<std::uint32_t> cores;
  for (const Paragrafo& p : doc.paragrafos)
    for (const Trecho& t : p.trechos) {
      if (!t.formato.fonte.empty() && std::find(fontes.begin(), fontes.end(), t.formato.fonte) == fontes.end())
        fontes.push_back(t.formato.fonte);
      if (t.formato.temCor && std::find(cores.begin(), cores.end(), t.formato.cor) == cores.end())
        cores.push_back(t.formato.cor);
    }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
  for (std::size_t i = 0; i < fontes.size(); ++i)
    out += "{\\f" + std::to_string(i) + "\\fnil " + escaparRtf(fontes[i].empty() ? "Sans Serif" : fontes[i]) + ";}";
  // The lone ";" is entry 0, no colour, so the first collected colour gets number 1.
  out += "}{\\colortbl;";
  for (std::uint32_t c : cores)
    out += "\\red" + std::to_string((c >> 16) & 255) + "\\green" + std::to_string((c >> 8) & 255) + "\\blue" +
           std::to_string(c & 255) + ";";
  out += "}\r\n";
  for (std::size_t n = 0; n < doc.paragrafos.size(); ++n) {
    const Paragrafo& p = doc.paragrafos[n];
    // Clears the alignment carried over from the paragraph before.
    out += "\\pard";
    switch (p.alinhamento) {
      case Alinhamento::Esquerda: out += "\\ql"; break;
      case Alinhamento::Centro: out += "\\qc"; break;
      case Alinhamento::Direita: out += "\\qr"; break;
      case Alinhamento::Justificado: out += "\\qj"; break;
    }
    out += " ";
    for (const Trecho& t : p.trechos) {
      const FormatoTexto& f = t.formato;
      // Each run has its own group, so its format ends at the "}" and nothing has to be switched
      // off.
      out += "{";
      if (f.negrito) out += "\\b";
      if (f.italico) out += "\\i";
      if (f.sublinhado) out += "\\ul";
      if (f.tachado) out += "\\strike";
      if (!f.fonte.empty())
        out += "\\f" + std::to_string(std::find(fontes.begin(), fontes.end(), f.fonte) - fontes.begin());
      if (f.tamanho > 0) out += "\\fs" + numero(f.tamanho);
      // The + 1 steps over the empty entry 0: the first colour in the list is written as \cf1.
      if (f.temCor) out += "\\cf" + std::to_string(std::find(cores.begin(), cores.end(), f.cor) - cores.begin() + 1);
      // The blank ends a control word; without one it would be text.
      if (out.back() != '{') out += " ";
      out += escaparRtf(t.texto) + "}";
    }
    // Written between paragraphs and not after the last, since \par opens a new paragraph when
    // read.
    if (n + 1 < doc.paragrafos.size()) out += "\\par\r\n";
  }
  out += "}";
  return out;
}

}  // namespace orvane::messaging
