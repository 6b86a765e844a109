/*
 * Builds the Sintegra text file of a fiscal book: lines of 126 positions, grouped by register.
 * Gerar_Sintegra loads the book, asks for a path and hands over to gerar, which runs the register
 * methods in a fixed order. Those methods share the book's dates, the current document (fdado),
 * the current group of items (fgrupo), the products met and the error list. TArquivo holds back
 * lines whose place comes later and counts every line for register 90. The file gets its final
 * name only after the error list has been checked.
 */
#include "sped/sintegra/classe/sintegra.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/controller/arquivos_livro.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;
using F = FormaSintegra;

namespace {

constexpr F T = F::Texto;
constexpr F Z = F::Zeros;
constexpr F D = F::Direita;

// The situation of a product sold on a fiscal printer without an ICMS rate, in the
// codes of the printer's totals (60A): "F" under tax substitution, "I" exempt, "N"
// otherwise untaxed. The item's situation (CST with or without its origin digit, or
// the Simples CSOSN) names which.
std::string SituacaoSemAliquota60(std::string_view nusticms) {
  // The set tells a three-digit CSOSN from a CST that carries its origin digit, since both have
  // three characters. "060" is not in it, loses the first digit and gives "F" as "60"; "500" is in
  // it, stays whole and also gives "F"; "102" stays whole and falls through to "N", as does an
  // empty situation.
  static const std::set<std::string> csosn = {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
  std::string c = core::trimBlanks(nusticms);
  if (c.size() == 3 && !csosn.count(c)) c.erase(0, 1);  // the origin digit of a CST
  if (c == "10" || c == "30" || c == "60" || c == "70" || c == "201" || c == "202" || c == "203" || c == "500")
    return "F";
  if (c == "40" || c == "103" || c == "300") return "I";
  return "N";
}

// The layouts of the registers: position, width and form of each field.
const LeiauteSintegra kR10 = {{1, 2, T},   {3, 14, T},  {17, 14, T}, {31, 35, T},  {66, 30, T},  {96, 2, T},
                              {98, 10, Z}, {108, 8, T}, {116, 8, T}, {124, 1, T}, {125, 1, T}, {126, 1, T}};
// Positions count from 1 and each field starts where the one before it ends: 3 + 34 = 37 here, and
// the last field, 115 with 12 positions, ends at 126. LinhaSintegra checks both at run time, so
// changing one width means moving all the fields after it.
const LeiauteSintegra kR11 = {{1, 2, T},   {3, 34, T}, {37, 5, Z},  {42, 22, T},
                              {64, 15, T}, {79, 8, Z}, {87, 28, T}, {115, 12, Z}};
const LeiauteSintegra kR50 = {{1, 2, T},   {3, 14, T},  {17, 14, T}, {31, 8, T},   {39, 2, T},   {41, 2, T},
                              {43, 3, T},  {46, 6, Z},  {52, 4, Z},  {56, 1, T},   {57, 13, Z},  {70, 13, Z},
                              {83, 13, Z}, {96, 13, Z}, {109, 13, Z}, {122, 4, T}, {126, 1, T}};
const LeiauteSintegra kR51 = {{1, 2, T},   {3, 14, T},  {17, 14, T}, {31, 8, T},  {39, 2, T},
                              {41, 3, T},  {44, 6, Z},  {50, 4, Z},  {54, 13, Z}, {67, 13, Z},
                              {80, 13, Z}, {93, 13, Z}, {106, 20, T}, {126, 1, T}};
const LeiauteSintegra kR53 = {{1, 2, T},  {3, 14, T},  {17, 14, T}, {31, 8, T},  {39, 2, T},
                              {41, 2, T}, {43, 3, T},  {46, 6, Z},  {52, 4, Z},  {56, 1, T},
                              {57, 13, Z}, {70, 13, Z}, {83, 13, Z}, {96, 1, T}, {97, 1, T}, {98, 29, T}};
const LeiauteSintegra kR54 = {{1, 2, T},   {3, 14, T},  {17, 2, T},  {19, 3, T},   {22, 6, Z},   {28, 4, Z},
                              {32, 3, T},  {35, 3, Z},  {38, 14, Z}, {52, 11, Z},  {63, 12, Z},  {75, 12, Z},
                              {87, 12, Z}, {99, 12, Z}, {111, 12, Z}, {123, 4, T}};
// The first value has 13 positions and the four after it have 14. The documents' pass therefore
// puts a "0" before 13 digits, while the CT-e's lines format 14 digits directly.
const LeiauteSintegra kR70 = {{1, 2, T},   {3, 14, Z},   {17, 14, T}, {31, 8, Z},   {39, 2, T},   {41, 2, Z},
                              {43, 1, T},  {44, 2, T},   {46, 6, Z},  {52, 4, Z},   {56, 13, Z},  {69, 14, Z},
                              {83, 14, Z}, {97, 14, Z},  {111, 14, Z}, {125, 1, Z}, {126, 1, T}};
const LeiauteSintegra kR71 = {{1, 2, T},   {3, 14, Z},  {17, 14, T}, {31, 8, Z},   {39, 2, T},  {41, 2, Z},
                              {43, 1, T},  {44, 2, T},  {46, 6, Z},  {52, 2, T},   {54, 14, Z}, {68, 14, T},
                              {82, 8, Z},  {90, 2, T},  {92, 3, T},  {95, 6, Z},   {101, 14, Z}, {115, 12, T}};
const LeiauteSintegra kR74 = {{1, 2, T},   {3, 8, T},   {11, 14, Z}, {25, 13, Z}, {38, 13, Z},
                              {51, 1, T},  {52, 14, T}, {66, 14, T}, {80, 2, T},  {82, 45, T}};
const LeiauteSintegra kR75 = {{1, 2, T},  {3, 8, T},   {11, 8, T}, {19, 14, Z}, {33, 8, Z},
                              {41, 53, T}, {94, 6, T}, {100, 5, Z}, {105, 8, T}, {113, 14, Z}};
const LeiauteSintegra kR60M = {{1, 3, T},   {4, 8, T},   {12, 20, T}, {32, 3, Z},  {35, 2, T},  {37, 6, Z},
                               {43, 6, Z},  {49, 6, Z},  {55, 3, Z},  {58, 16, Z}, {74, 16, Z}, {90, 37, T}};
const LeiauteSintegra kR60A = {{1, 3, T}, {4, 8, T}, {12, 20, T}, {32, 4, T}, {36, 12, Z}, {48, 79, T}};
// Unlike 60M and 60A, which hold their three characters in one field, this layout splits them into
// "60" and "D", so its list of values starts with two entries.
const LeiauteSintegra kR60D = {{1, 2, T},   {3, 1, T},   {4, 8, T},  {12, 20, T}, {32, 14, Z}, {46, 13, Z},
                               {59, 16, Z}, {75, 16, Z}, {91, 4, T}, {95, 13, Z}, {108, 19, T}};
const LeiauteSintegra kR61 = {{1, 2, T},   {3, 28, T},  {31, 8, T},  {39, 2, T},   {41, 3, T},
                              {44, 2, T},  {46, 6, Z},  {52, 6, Z},  {58, 13, Z},  {71, 13, Z},
                              {84, 12, Z}, {96, 13, Z}, {109, 13, Z}, {122, 4, T}, {126, 1, T}};
const LeiauteSintegra kR61R = {{1, 3, T},   {4, 6, Z},   {10, 14, Z}, {24, 13, Z},
                               {37, 16, Z}, {53, 16, Z}, {69, 4, Z},  {73, 54, T}};
// The 95 positions of the fourth field take nine pairs of register and count, ten characters each,
// and leave five blanks. Registro90 divides its pairs by this limit.
const LeiauteSintegra kR90 = {{1, 2, T}, {3, 14, T}, {17, 14, T}, {31, 95, T}, {126, 1, T}};

constexpr int kLarguraLinha = 126;

// The code points of a UTF-8 text, each as its own bytes.
std::vector<std::string_view> caracteres(std::string_view s) {
  // The lead byte gives the length of each character. A byte that cannot lead one counts as a
  // character by itself, and a sequence cut off by the end of the text is clipped to what remains,
  // so the loop advances by at least one byte and stays inside the text.
  std::vector<std::string_view> r;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    n = std::min(n, s.size() - i);
    r.push_back(s.substr(i, n));
    i += n;
  }
  return r;
}

// Cuts a text to a number of characters, not bytes, so an accented letter takes one position. With
// `inicio` the first characters stay, otherwise the last ones: "1234567" cut to 6 gives "123456"
// or "234567". A shorter text comes back unpadded.
std::string cortar(std::string_view s, int largura, bool inicio) {
  // Each register is one line of fixed positions: a control character in a value
  // (a name typed on two lines) would break it, so it is written as a blank.
  std::string limpo;
  limpo.reserve(s.size());
  for (std::size_t k = 0; k < s.size(); ++k) {
    // Only the CR of a CR LF pair is dropped here; its LF becomes the blank on the next step. A CR
    // standing alone becomes a blank itself.
    if (s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n') continue;  // CR LF is one break
    limpo += static_cast<unsigned char>(s[k]) < 0x20 ? ' ' : s[k];
  }
  const auto cs = caracteres(limpo);
  std::string r;
  const int n = static_cast<int>(cs.size());
  const int de = inicio || n <= largura ? 0 : n - largura;
  for (int k = de; k < n && k - de < largura; ++k) r += cs[k];
  return r;
}

int comprimento(std::string_view s) { return static_cast<int>(core::utf8Length(s)); }

// The amount in cents, halves away from zero.
std::int64_t centavos(core::Currency v) {
  // The raw amount counts ten-thousandths, so 12.345 is 123450, which with 50 added and divided by
  // 100 gives 1235. A negative amount is negated first because integer division truncates toward
  // zero; that way -12.345 gives -1235 and both signs round alike.
  const std::int64_t r = v.raw();
  return r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100);
}

// The sign is dropped here, and a caller that needs it adds it back. At least three digits come
// out, one for the units and two for the cents: 5 cents give "005".
std::string digitosCentavos(std::int64_t c) {
  std::string s = std::to_string(c < 0 ? -c : c);
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return s;
}

// Two decimals as digits: 12.5 gives "1250", 0 gives "000".
std::string decimaisDois(double v) { return digitosCentavos(std::llround(std::fabs(v) * 100.0)); }

// The shortest decimal text of a rate (up to four decimals): 12.5 gives "12.5", 18 gives "18".
std::string decimalCurto(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.4f", v);
  std::string s = b;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The stripping of zeros stops at the point, so 10 goes from "10.0000" to "10." and then "10",
  // not to "1". A tiny negative rate prints as "-0.0000" and would end as "-0", which the last
  // line turns into "0".
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// The count must not be negative, as the cast would turn it into a huge length. The padding
// functions meet this by cutting the text to the width before they subtract its length.
std::string brancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '0'); }

// Letters stay in the result on purpose: the documents' pass looks for them afterwards and reports
// the participant's number when it finds one.
std::string semPontuacao(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c != '.' && c != '/' && c != '-') r += c;
  return core::trimBlanks(r);
}

std::string dataBr(core::Date d) {
  const auto c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d", c.day, c.month, c.year);
  return b;
}

// The comparison is exact, blanks included, so a value that may come padded has to be trimmed by
// the caller.
bool um(const std::string& v, std::initializer_list<const char*> l) {
  for (const char* x : l)
    if (v == x) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- forms

std::string LinhaSintegra(std::string_view reg, const LeiauteSintegra& leiaute, const std::vector<std::string>& valores) {
  // Every line of the file is formed here. A mismatch between values and layout throws instead of
  // giving a shifted line, and the count is checked first because the loop reads both lists by the
  // same index.
  const std::string nome(reg);
  if (valores.size() != leiaute.size())
    throw core::ValidationError("Registro " + nome + " com " + std::to_string(valores.size()) + " campos para " +
                                std::to_string(leiaute.size()) + ".");
  std::string linha;
  int proxima = 1;
  for (std::size_t k = 0; k < leiaute.size(); ++k) {
    const CampoSintegra& c = leiaute[k];
    // A gap or an overlap in a layout table stops here with the number of the field at fault,
    // before the value is formatted.
    if (c.inicio != proxima)
      throw core::ValidationError("Registro " + nome + ": campo " + std::to_string(k + 1) + " na posição " +
                                  std::to_string(c.inicio) + " em vez de " + std::to_string(proxima) + ".");
    const std::string& v = valores[k];
    switch (c.forma) {
      case F::Texto: linha += TextoSintegra(v, c.largura); break;
      case F::Zeros: linha += ZerosSintegra(v, c.largura); break;
      case F::Direita: {
        // Right-aligned form: the value is cut from its start like the others, but the blanks go
        // in front of it.
        const std::string t = cortar(v, c.largura, true);
        linha += brancos(c.largura - comprimento(t)) + t;
        break;
      }
    }
    proxima += c.largura;
  }
  if (comprimento(linha) != kLarguraLinha)
    throw core::ValidationError("Registro " + nome + " com " + std::to_string(comprimento(linha)) +
                                " caracteres em vez de 126.");
  return linha;
}

// Blanks are added at the right and what exceeds the width is lost from the end. A value already
// at its width passes unchanged, so it does no harm that some fields are formatted here first and
// once more by the layout.
std::string TextoSintegra(std::string_view s, int largura) {
  const std::string t = cortar(s, largura, true);
  return t + brancos(largura - comprimento(t));
}

// An empty value becomes all zeros, and the CT-e's register counts on that for a payer it cannot
// name. A value longer than the field loses its last characters, so the width has to fit the
// largest number expected.
std::string ZerosSintegra(std::string_view s, int largura) {
  const std::string t = cortar(s, largura, true);
  return zeros(largura - comprimento(t)) + t;
}

// Amounts are written in cents without a separator: 12.50 in 13 positions gives "0000000001250".
// ValorSemSinal below does the same but drops a minus sign.
std::string ValorSintegra(core::Currency v, int largura) {
  const std::int64_t c = centavos(v);
  const std::string d = (c < 0 ? "-" : "") + digitosCentavos(c);
  return ZerosSintegra(d, largura);
}

std::string ValorSemSinal(core::Currency v, int largura) { return ZerosSintegra(digitosCentavos(centavos(v)), largura); }

// The digits number at least three, so one zero in front completes the four positions: 7 gives
// "700" and then "0700", 12.5 gives "1250" and 0 gives "0000".
std::string AliquotaR4(double al) {
  std::string s = decimaisDois(al);
  if (s.size() < 4) s.insert(0, "0");
  while (s.size() < 4) s += '0';
  return s.substr(0, 4);
}

std::string AliquotaCurta(double al, int largura) {
  std::string s = decimalCurto(al);
  // The zero keeps two whole digits in front of the decimals. Without it 7 and 70 would both fill
  // eight positions as "70000000"; with it 7 gives "07000000". A rate of 12.5 loses its point and
  // gives "12500000".
  if (al < 10) s.insert(0, "0");
  s.erase(std::remove(s.begin(), s.end(), '.'), s.end());
  s = s.substr(0, static_cast<std::size_t>(largura));
  while (static_cast<int>(s.size()) < largura) s += '0';
  return s;
}

std::string QuantidadeSintegra(double q, int largura) {
  // Quantities go in thousandths: 2.5 gives 2500, and 0.005 gives 5, which is filled up to "0005"
  // so that a whole digit stands before the three decimals. The sign is tested against the rounded
  // number, so -0.0001 comes out as zero without a minus.
  const std::int64_t m = std::llround(std::fabs(q) * 1000.0);
  std::string s = std::to_string(m);
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  return ZerosSintegra((q < 0 && m != 0 ? "-" : "") + s, largura);
}

std::string DataSintegra(core::Date d) {
  // An empty date fills its eight positions with zeros, so the length is the same as for a real
  // date in yyyymmdd order.
  if (d.isEmpty()) return zeros(8);
  const auto c = d.civil();
  char b[16];
  std::snprintf(b, sizeof b, "%04d%02d%02d", c.year, c.month, c.day);
  return b;
}

std::string DigitosSintegra(std::string_view s) { return SoDigitos(s); }

// The state decides the form, so it must be the participant's own. No digits, or the state DF,
// gives "ISENTO"; for MG nine digits such as 123456789 are filled to thirteen, "0000123456789";
// for the other states the digits go as they are.
std::string InscricaoSintegra(std::string_view ie, std::string_view uf) {
  const std::string d = DigitosSintegra(ie), estado = core::trimBlanks(std::string(uf));
  if (d.empty() || estado == "DF") return "ISENTO";
  if (estado == "MG" && d.size() < 13) return ZerosSintegra(d, 13);
  return d;
}

// ---------------------------------------------------------------- run

TSintegra::TSintegra() = default;
TSintegra::~TSintegra() = default;

// Characters that Windows does not allow in a file name become underscores. The name ends with
// year and month of the period's start: company "A/B" and a start in March 2024 give "sintegra A_B
// 202403.txt".
std::string TSintegra::NomeArquivo(const std::string& nmempresa, core::Date dtinicio) {
  std::string nome;
  for (char ch : nmempresa) nome += std::string("\\/:*?\"<>|").find(ch) == std::string::npos ? ch : '_';
  return "sintegra " + nome + " " + DataSintegra(dtinicio).substr(0, 6) + ".txt";
}

// There are three outcomes. A book that cannot be loaded throws; a cancelled dialog or a file
// refused after the error check gives an empty result; otherwise the path written comes back. The
// path is asked for before any register is built.
std::optional<std::filesystem::path> TSintegra::Gerar_Sintegra(core::Interaction& p, std::int32_t cdlp1a) {
  TSintegra s;
  if (!s.carregar(cdlp1a)) throw core::ValidationError("Livro fiscal não encontrado.");
  const std::string nmempresa = persistence::TGetSQL::getStr("select nmempresa from empresa where cdempresa=:e",
                                                              {{"e", session().cdempresa()}});
  const auto arquivo = p.chooseSaveFile("Salvar arquivo", "*.txt", NomeArquivo(nmempresa, s.flp1a.dtinicio));
  if (!arquivo || !s.gerar(*arquivo)) return std::nullopt;
  return arquivo;
}

bool TSintegra::carregar(std::int32_t cdlp1a) { return flp1a.Lerdados(cdlp1a); }

// The progress display is optional here: an empty fpgb means the step is not shown and the work
// goes on.
void TSintegra::Passo(const std::string& texto) {
  if (fpgb) fpgb->step(0, texto);
}

// The file is written under a temporary name beside the chosen one and takes
// its name when complete. A register whose place comes after registers still
// being made (51 to 54 and 70 come out of the documents' pass with 50, 71 with
// the CT-e's 70, 75 before 74) waits in a file of its own beside it until its
// place comes. Every line is counted by its register for register 90.
class TSintegra::TArquivo {
 public:
  // The temporary file stands in the destination's own folder, so the final rename does not have
  // to cross file systems. A file that cannot be created is reported at once, before the
  // selections run.
  explicit TArquivo(std::filesystem::path destino) : destino_(std::move(destino)) {
    temp_ = destino_;
    temp_ += ".tmp";
    // Binary mode matters because gravar writes CR LF itself; in text mode Windows would add a
    // second CR to each line.
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) falhar();
  }
  // Leaving without concluir, by an error or by a refused list, removes the temporary file and the
  // waiting ones. The streams are closed first because Windows does not delete an open file, and
  // failures go to `ec` because a destructor must not throw.
  ~TArquivo() {
    if (concluido_) return;
    out_.close();
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    for (auto& [reg, e] : espera_) {
      e.out.close();
      std::filesystem::remove(e.caminho, ec);
    }
  }
  TArquivo(const TArquivo&) = delete;
  TArquivo& operator=(const TArquivo&) = delete;

  // The count goes under the key given here, not under the line's own first characters. The 60M,
  // 60A and 60D lines share the key "60", while "61R" has its own, so that quantos("61") tells
  // whether there were daily lines.
  void escrever(const std::string& reg, const std::string& linha) {
    gravar(out_, linha);
    ++contagem_[reg];
  }
  // The waiting file opens with the register's first line, so a register without lines leaves no
  // file behind. For "x.txt" and register 54 it is "x.txt.r54.tmp". The line is counted now, which
  // is why descarregar does not count it again.
  void guardar(const std::string& reg, const std::string& linha) {
    Espera& e = espera_[reg];
    if (!e.out.is_open()) {
      e.caminho = destino_;
      e.caminho += ".r" + reg + ".tmp";
      e.out.open(e.caminho, std::ios::binary | std::ios::trunc);
      if (!e.out) falhar();
    }
    gravar(e.out, linha);
    ++contagem_[reg];
  }
  // The waiting lines of the register, at this place of the file.
  void descarregar(const std::string& reg) {
    // A register that never had a line has no entry and is passed over. Call this after the
    // register's last guardar: a later line would open a new waiting file, which stays out of the
    // result unless it is discharged too.
    const auto it = espera_.find(reg);
    if (it == espera_.end()) return;
    // Closing first sends the buffered lines to disk, so that the reader below sees all of them,
    // and the state tested next tells whether that last write failed.
    it->second.out.close();
    if (!it->second.out) falhar();
    {
      std::ifstream in(it->second.caminho, std::ios::binary);
      // Copying an empty file this way would set the failure flag of the output. It cannot be
      // empty here, since an entry is made only together with its first line.
      if (!in || !(out_ << in.rdbuf())) falhar();
    }
    std::error_code ec;
    std::filesystem::remove(it->second.caminho, ec);
    espera_.erase(it);
  }
  std::size_t quantos(const std::string& reg) const {
    const auto it = contagem_.find(reg);
    return it == contagem_.end() ? 0 : it->second;
  }
  std::size_t total() const {
    std::size_t n = 0;
    for (const auto& [reg, k] : contagem_) n += k;
    return n;
  }
  // The state is tested after the close because the last buffered bytes may fail only then.
  // `concluido_` is set last, so that a failed rename still lets the destructor remove the
  // temporary file. After success the destructor cleans nothing, so every waiting register must
  // have been discharged before this call.
  void concluir() {
    out_.close();
    if (!out_) falhar();
    std::error_code ec;
    std::filesystem::rename(temp_, destino_, ec);
    if (ec) falhar();
    concluido_ = true;
  }

 private:
  struct Espera {
    std::filesystem::path caminho;
    std::ofstream out;
  };
  // The conversion to Latin-1 is the last step, after the line has been measured in characters of
  // the UTF-8 text.
  static void gravar(std::ofstream& o, const std::string& linha) { o << ParaLatin1(linha) << "\r\n"; }
  [[noreturn]] void falhar() const {
    throw core::ValidationError("Não foi possível gravar o arquivo " + destino_.string() + ".");
  }

  std::filesystem::path destino_, temp_;
  std::ofstream out_;
  std::map<std::string, Espera> espera_;
  std::map<std::string, std::size_t> contagem_;
  bool concluido_ = false;
};

// Builds the whole file and returns true when it has taken its final name. The lists and sets are
// cleared first, because products or errors left from an earlier run of the same object would
// enter this one.
bool TSintegra::gerar(const std::filesystem::path& arquivo) {
  ferro.clear();
  fbloqueios.limpar();
  fproduto.clear();
  fcodigos.clear();
  f75.clear();
  fcom75.clear();
  // Runs on every way out, an exception included. Resetting farquivo is what calls the destructor
  // of TArquivo and so removes the temporary files of a run that was not concluded.
  struct Fim {
    TSintegra& s;
    ~Fim() {
      s.fpgb.reset();
      s.farquivo.reset();
    }
  } fim{*this};
  farquivo = std::make_unique<TArquivo>(arquivo);
  fpgb = session().interaction().startProgress("Sintegra", 1);
  // Comes first, as its lines open the file and it reads what later steps need: the company's tax
  // numbers for 74 and 90 and the setting that decides on register 61.
  RegistrosEmpresa();
  Documentos();
  for (const char* reg : {"51", "53", "54"}) farquivo->descarregar(reg);
  Registros60();
  if (fbo61 == "S") Registros61();
  // The CT-e's lines join the register 70 lines kept from the receipts, so 70 can be discharged
  // only after this call.
  RegistrosCte();
  farquivo->descarregar("70");
  farquivo->descarregar("71");
  // The order of these three lines matters. Registros75 fills fcom75, Registros74 consults it and
  // adds a 75 line for stock products that have none, and only then is 75 discharged, behind the
  // 74 lines already written. Registro90 counts after all of them.
  Registros75();
  Registros74();
  farquivo->descarregar("75");
  Registro90();
  fpgb.reset();
  // The file takes its name only when its list lets it (the temporary one
  // goes away otherwise).
  if (!fiscal::ConferirListaDeErros(session().interaction(), ferro, fbloqueios)) return false;
  farquivo->concluir();
  return true;
}

namespace {

// The base set of parameters: company of the session, start and end of the period. Callers add to
// a copy where a selection needs a day, a series or a product.
platform::db::Params parametros(const fiscal::TLp1a& l) {
  return {{"e", session().cdempresa()}, {"i", l.dtinicio}, {"f", l.dtfinal}};
}

}  // namespace

// ---------------------------------------------------------------- 10, 11

// Registers 10 and 11, from one reading of the company.
void TSintegra::RegistrosEmpresa() {
  // Gaps in the company's data do not stop the run: they go to the error list and the lines are
  // still written, so that one run gathers all the problems before ConferirListaDeErros decides.
  std::string rzsocial, municipio, sguf, fax;
  std::string endereco, numero, complemento, bairro, cep, contador, fone;
  ConsultarEfd(
      "select e.nucnpj, e.nuinscest, e.rzsocial, m.nmmunicipio, u.sguf, e.nufax, e.dsendereco, e.dsnumero, "
      "e.dscomplemento, e.nmbairro, e.nucep, e.nmcontador, c.rzsocial as rzsocialcontador, e.nufone1, "
      "e.bolivrofiscalsintegraecfitem from empresa e left join municipio m on m.cdmunicipio=e.cdmunicipio "
      "left join uf u on u.cduf=e.cduf left join fornecedor c on c.cdempresa=e.cdempresa and "
      "c.cdfornecedor=e.cdfornecedor where e.cdempresa=:e",
      parametros(flp1a), [&](TLinhaSql& q) {
        fcnpjempresa = DigitosSintegra(q.s("nucnpj"));
        fieempresa = DigitosSintegra(q.s("nuinscest"));
        rzsocial = q.s("rzsocial");
        municipio = q.s("nmmunicipio");
        sguf = q.s("sguf");
        fax = DigitosSintegra(q.s("nufax"));
        endereco = core::trimBlanks(q.s("dsendereco"));
        numero = core::trimBlanks(q.s("dsnumero"));
        complemento = q.s("dscomplemento");
        bairro = q.s("nmbairro");
        cep = DigitosSintegra(q.s("nucep"));
        contador = core::trimBlanks(q.s("nmcontador"));
        // The accountant's name typed in the company comes first; the name of the linked supplier
        // serves when that one is blank. Only when both are blank is the gap reported below.
        if (contador.empty()) contador = core::trimBlanks(q.s("rzsocialcontador"));
        fone = DigitosSintegra(q.s("nufone1"));
        fbo61 = q.s("bolivrofiscalsintegraecfitem");
      });
  farquivo->escrever("10", LinhaSintegra("10", kR10,
                                 {"10", fcnpjempresa, fieempresa, rzsocial, municipio, sguf, fax,
                                  DataSintegra(flp1a.dtinicio), DataSintegra(flp1a.dtfinal), "3", "3",
                                  std::to_string(flp1a.cdfinalidadesintegra)}));
  if (endereco.empty()) fbloqueios.bloquear(ferro, "Endereço da empresa não está preenchido.");
  if (numero.empty()) fbloqueios.bloquear(ferro, "Número do Endereço da empresa não está preenchido.");
  if (contador.empty()) fbloqueios.bloquear(ferro, "Contador da empresa não está preenchido.");
  farquivo->escrever("11", LinhaSintegra(
      "11", kR11, {"11", endereco, DigitosSintegra(numero), complemento, bairro, cep, contador, fone}));
}

// ---------------------------------------------------------------- documents

namespace {

// Each column comes twice, with the suffix f for the supplier and c for the customer, and the pass
// picks one by adding the letter to the name, "nucnpj" + "f". Receipts use the same text, so both
// selections must keep the aliases f, uf1, c and uf2.
const char* const kPartesSaida =
    "f.nucnpj as nucnpjf, f.nuinscest as nuinscestf, f.tppessoa as tppessoaf, f.nucpf as nucpff, uf1.sguf as sguff, "
    "c.nucnpj as nucnpjc, c.nuinscest as nuinscestc, c.tppessoa as tppessoac, c.nucpf as nucpfc, uf2.sguf as sgufc ";

}  // namespace

namespace {

// The goods items of the period's documents in the order of the documents'
// pass (date, number, code), then rate descending, CFOP and item. Each row
// says whether its document is one of the pass (`napassagem`) and whether
// its product goes into register 75 (`bo75`): the goods of the period's
// documents but the exits of model 2D, those in situation 03 and CFOP 5206,
// and the receipts of the freight and service models. The exits are read by
// their date's index and their items by the exit ("+0" keeps the server from
// walking the items by another index first).
const char* const kItensSaida =
    "select i.cdsaida as cddocumento, i.cdproduto, i.qtitem, i.vltotal, i.vldesconto, i.vlbaseicms, i.vlicms, "
    "i.alicms, i.vlbaseicmssubtrib, i.vlicmssubtrib, i.vfcpst, i.alicmssubtrib, i.vlbaseipi, i.vlipi, i.alipi, "
    "i.vlfrete, i.vlseguro, i.vloutdespesa, i.borecuperaicms, i.borecuperaipi, i.nusticms, pr.cdorigem, i.cdcfop, "
    "case when coalesce(r.nudocfiscalicms,'') not in ('2D','02','65') and r.boservico<>'S' then 'S' else 'N' end "
    "as napassagem, case when pr.cdproduto is not null and t.boservico<>'S' and coalesce(i.cdcfop,0)<>5206 and "
    "r.cdserie is not null and coalesce(r.nudocfiscalicms,'')<>'2D' and coalesce(s.nustdocumento,'')<>'03' then 'S' "
    "else 'N' end as bo75 "
    "from saida s join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida+0 left join serie r on "
    "r.cdempresa=s.cdempresa and r.cdserie=s.cdserie left join produto pr on pr.cdempresa=i.cdempresa and "
    "pr.cdproduto=i.cdproduto left join tpproduto t on t.cdempresa=pr.cdempresa and t.cdtpproduto=pr.cdtpproduto "
    "where s.cdempresa=:e and s.dtemissao between :i and :f and coalesce(t.boservico,'N')<>'S' order by "
    "s.dtemissao, s.nusaida, s.cdsaida, i.alicms desc, i.cdcfop, i.cditsaida";
// The order must stay that of the receipts' selection: date, number, code. `napassagem` must
// likewise repeat its condition on model 29, or the items and the documents would fall out of
// step. The column borecuperaipiespecial exists here but not for exits, so Itens reads it for
// receipts alone.
const char* const kItensEntrada =
    "select i.cdentrada as cddocumento, i.cdproduto, i.qtitem, i.vltotal, i.vldesconto, i.vlbaseicms, i.vlicms, "
    "i.alicms, i.vlbaseicmssubtrib, i.vlicmssubtrib, i.vfcpst, i.alicmssubtrib, i.vlbaseipi, i.vlipi, i.alipi, "
    "i.vlfrete, i.vlseguro, i.vloutdespesa, i.borecuperaicms, i.borecuperaipi, i.borecuperaipiespecial, "
    "i.nusticms, pr.cdorigem, i.cdcfop, case when coalesce(e.nudocfiscalicms,'')<>'29' then 'S' else 'N' end as "
    "napassagem, case when coalesce(e.nudocfiscalicms,'') not in ('08','07','57','22','06','21','29') then 'S' else "
    "'N' end as bo75 from itentrada i join entrada e on e.cdempresa=i.cdempresa and "
    "e.cdentrada=i.cdentrada join produto pr on pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto join "
    "tpproduto t on t.cdempresa=pr.cdempresa and t.cdtpproduto=pr.cdtpproduto where e.cdempresa=:e and "
    "e.dtsaida between :i and :f and t.boservico<>'S' order by e.dtsaida, e.nuentrada, e.cdentrada, i.alicms "
    "desc, i.cdcfop, i.cditentrada";

}  // namespace

// One open selection, stepped beside the others in one transaction.
struct TSintegra::TCursor {
  // `q` reads from `st` and so must be declared after it. The first row is fetched on opening,
  // which lets `tem` tell at once whether `q` stands on a row; read `q` only while it is true.
  platform::db::Statement st;
  TLinhaSql q;
  bool tem = false;

  TCursor(platform::db::Transaction& tr, const std::string& sql, const platform::db::Params& p) : st(tr, sql), q(st) {
    st.setAll(ParametrosDaInstrucao(sql, p));
    st.execute();
    tem = st.fetch();
  }
  void avancar() { tem = st.fetch(); }
};

namespace {

// The selections of the documents' pass: the goods exits but the consumer
// invoices and the service series, and the receipts but model 29, by date,
// number and code (the order of their items' selections); the exits by their
// date's index ("+0": not all of a series' exits by its number's index).
const char* const kSaidas =
    "from saida s join serie r on r.cdempresa=s.cdempresa and r.cdserie=s.cdserie+0 left join fornecedor f on "
    "f.cdempresa=s.cdempresa and f.cdfornecedor=s.cdfornecedor left join uf uf1 on uf1.cduf=f.cduf left join "
    "cliente c on c.cdempresa=s.cdempresa and c.cdcliente=s.cdcliente left join uf uf2 on uf2.cduf=c.cduf "
    "where s.cdempresa=:e and s.dtemissao between :i and :f and coalesce(r.nudocfiscalicms,'') not in "
    "('2D','02','65') and r.boservico<>'S'";
// Receipts are placed in the period by e.dtsaida, which the pass renames to dtemissao so that both
// kinds of document compare by one column.
const char* const kEntradas =
    "from entrada e left join fornecedor f on f.cdempresa=e.cdempresa and f.cdfornecedor=e.cdfornecedor left "
    "join uf uf1 on uf1.cduf=f.cduf left join cliente c on c.cdempresa=e.cdempresa and c.cdcliente=e.cdcliente "
    "left join uf uf2 on uf2.cduf=c.cduf where e.cdempresa=:e and e.dtsaida between :i and :f and "
    "coalesce(e.nudocfiscalicms,'')<>'29'";

}  // namespace

// Has to be called for each item row before the cursor moves on, also for rows that are skipped,
// or a product would be left out of register 75. Repeated products fall together in the set.
void TSintegra::Anotar75(TCursor& itens) {
  if (itens.q.s("bo75") == "S") f75.insert(itens.q.i("cdproduto"));
}

// Steps over the rows of documents that are not in the pass; true when the
// next row is the document's.
bool TSintegra::Alinhar(TCursor& itens, const std::string& cddocumento) {
  // The cursor moves forward only. When the answer is false it rests on the first row of a later
  // document, or at the end, so that the later document finds its items untouched. This works
  // because items and documents come in the same order.
  while (itens.tem && itens.q.s("napassagem") != "S") {
    Anotar75(itens);
    itens.avancar();
  }
  return itens.tem && itens.q.s("cddocumento") == cddocumento;
}

void TSintegra::PularItens(TCursor& itens, const std::string& cddocumento) {
  while (Alinhar(itens, cddocumento)) {
    Anotar75(itens);
    itens.avancar();
  }
}

// Merges two streams of documents, exits and receipts, each beside a stream of its items, so that
// no selection is run again per document. Each document fills fdado and the participant's fields,
// which Itens and the methods under it then read.
void TSintegra::Documentos() {
  const platform::db::Params p = parametros(flp1a);
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  {
    if (fpgb) {
      // The number of documents in the whole period sets the length of the progress bar. Both
      // counts reuse the FROM texts of the pass, so they count the same documents, and
      // rdb$database serves as a table of one row.
      const std::string contar = std::string("select (select count(*) ") + kSaidas + ") + (select count(*) " +
                                 kEntradas + ") from rdb$database";
      fpgb->setMax(0, static_cast<double>(ConsultarInteiroEfd(contar, p)));
    }
    platform::db::Statement temItem(tr, "select first 1 1 from itsaida where cdempresa=:e and cdsaida=:c");
    // A day at a time, so that what the server sorts is one day's rows: the
    // documents go by date, and by day the exits before the receipts.
    for (core::Date d = flp1a.dtinicio; !d.isEmpty() && !(flp1a.dtfinal < d);
         d = core::Date(d.dateTime().addDays(1))) {
      // Start and end are the same day, which turns the period's selections into one day's without
      // another text. An empty start date gives no turn of the loop.
      const platform::db::Params dia{{"e", session().cdempresa()}, {"i", d}, {"f", d}};
      TCursor saidas(tr,
                     std::string("select s.cdsaida as cddocumento, s.nusaida as nudocumento, s.nustdocumento, "
                                 "s.dtemissao, s.nudocfiscalicms, s.tpentsai, r.nuserie, cast(null as varchar(2)) as "
                                 "nusubserie, s.cdtpfrete, s.cdcfop, s.cdfornecedor, s.cdcliente, ") +
                         kPartesSaida + kSaidas + " order by s.dtemissao, s.nusaida, s.cdsaida",
                     dia);
      TCursor entradas(tr,
                       std::string("select e.cdentrada as cddocumento, e.nuentrada as nudocumento, '00' as "
                                   "nustdocumento, e.dtsaida as dtemissao, e.nudocfiscalicms, e.nuserie, e.nusubserie, "
                                   "e.cdtpfrete, e.cdcfop, e.cdfornecedor, e.cdcliente, ") +
                           kPartesSaida + kEntradas + " order by e.dtsaida, e.nuentrada, e.cdentrada",
                       dia);
      TCursor itensSaida(tr, kItensSaida, dia), itensEntrada(tr, kItensEntrada, dia);
      while (saidas.tem || entradas.tem) {
        const bool saida =
            !entradas.tem || (saidas.tem && !(entradas.q.dt("dtemissao") < saidas.q.dt("dtemissao")));
        TCursor& doc = saida ? saidas : entradas;
        TCursor& itens = saida ? itensSaida : itensEntrada;
        TLinhaSql& l = doc.q;
        // A fresh record for each document keeps the sub-series and freight type of a receipt from
        // passing to the next exit, which sets neither.
        fdado = TDado();
        fdado.tpsaidaentrada = saida ? "S" : "E";
        fdado.tpdocumento = saida ? "Nota Fiscal" : "Compra";
        fdado.cddocumento = l.s("cddocumento");
        const std::string nu = core::trimBlanks(l.s("nudocumento"));
        // The field has six positions. A longer number keeps its last six digits, 1234567 giving
        // "234567", and a shorter one is filled with zeros, 42 giving "000042".
        fdado.nudocumento = comprimento(nu) > 6 ? cortar(nu, 6, false) : ZerosSintegra(nu, 6);
        fdado.nuserie = TextoSintegra(l.s("nuserie"), 3);
        const std::string serie = core::trimBlanks(l.s("nuserie"));
        // Register 70 has one position for the series where the other registers have three, so its
        // first character is kept apart.
        fdado.nuseriefrete = serie.empty() ? " " : cortar(serie, 1, true);
        fdado.cdcfop = ZerosSintegra(l.s("cdcfop"), 4);
        fdado.dtemissao = DataSintegra(l.dt("dtemissao"));
        fdado.nudocfiscalicms = l.s("nudocfiscalicms") == "1B" ? "01" : l.s("nudocfiscalicms");
        if (saida) {
          fdado.tpemitente = "P";
        } else {
          fdado.tpemitente = "T";
          std::string sub = core::trimBlanks(l.s("nusubserie"));
          while (comprimento(sub) < 2) sub += ' ';
          fdado.nusubserie = sub;
          fdado.cdtpfrete = "1";
        }
        Passo(fdado.tpdocumento + " " + fdado.nudocumento);
        if (!Alinhar(itens, fdado.cddocumento)) {
          // A receipt without goods is not in the file, nor is an exit whose items
          // are all services; an exit without any item is, to be told so.
          bool fora = !saida;
          if (saida) {
            temItem.setAll({{"e", session().cdempresa()}, {"c", l.i("cddocumento")}});
            temItem.execute();
            // A row found means that the exit has items and none of them are goods, so it is left
            // out. Without any row the exit goes on: a cancelled one still gets its line, and any
            // other reaches Itens, which throws because it has no items.
            fora = temItem.fetch();
            temItem.closeCursor();
          }
          if (fora) {
            doc.avancar();
            continue;
          }
        }
        const std::string st = l.s("nustdocumento");
        // A cancelled exit is written before the participant is looked at, so a gap there is not
        // reported for it.
        if (saida && um(st, {"02", "03", "04", "05"})) {
          Registro50Cancelado(st == "04" ? "2" : st == "05" ? "4" : st == "03" ? "X" : "S");
          // The items of the cancelled exit must still be passed over. Otherwise the cursor would
          // stay on them, and the next exits would seem to have no goods.
          PularItens(itens, fdado.cddocumento);
          doc.avancar();
          continue;
        }
        // The participant: the supplier when the document has one, else the customer.
        const bool fornecedor = !l.s("cdfornecedor").empty() && l.s("cdfornecedor") != "0";
        // A code of "0" counts as no participant, the same as an empty one.
        const bool cliente = !l.s("cdcliente").empty() && l.s("cdcliente") != "0";
        const std::string sf = fornecedor ? "f" : "c";
        const std::string tp = l.s("tppessoa" + sf);
        const std::string rotulo = "Documento " + fdado.tpdocumento + " " + fdado.nudocumento;
        // Blanks are set first so that a document whose participant is absent or invalid does not
        // carry the previous document's data. Its lines are still written, and the error stays in
        // the list.
        fnucnpj = brancos(14);
        fnuinscest = brancos(14);
        fsguf = brancos(2);
        if (!fornecedor && !cliente) {
          fbloqueios.bloquear(ferro, rotulo + " está sem participante.");
        } else if (tp != "J" && tp != "F") {
          fbloqueios.bloquear(ferro, rotulo + " com participante de tipo de pessoa inválido.");
        } else {
          const std::string uf = core::trimBlanks(l.s("sguf" + sf));
          // The state is set right-aligned in its two positions, so that a blank one gives two
          // blanks.
          fsguf = brancos(2 - std::min(2, comprimento(uf))) + cortar(uf, 2, true);
          const std::string documento = semPontuacao(l.s((tp == "J" ? "nucnpj" : "nucpf") + sf));
          if (documento.find_first_not_of("0123456789") != std::string::npos)
            fbloqueios.bloquear(ferro, rotulo + " com CNPJ/CPF do participante com letras: " + documento + ".");
          // One field of fourteen positions serves companies and persons: a person's eleven digits
          // get three zeros in front. The person's registration is passed as empty, which
          // InscricaoSintegra turns into "ISENTO".
          fnucnpj = ZerosSintegra(documento, 14);
          fnuinscest = TextoSintegra(InscricaoSintegra(tp == "J" ? l.s("nuinscest" + sf) : std::string(), uf), 14);
        }
        Itens(itens, fdado.cddocumento);
        doc.avancar();
      }
      // The rows after the day's last document.
      for (TCursor* c : {&itensSaida, &itensEntrada})
        for (; c->tem; c->avancar()) Anotar75(*c);
    }
  }
  tr.commit();
}

// Both the model and the CFOP have to match. The CFOP is compared as text of four digits, so it
// must have passed through ZerosSintegra.
bool TSintegra::Transporte(const std::string& cfop) const {
  return um(fdado.nudocfiscalicms, {"08", "57", "07"}) && um(cfop, {"1352", "1353", "2352", "2353"});
}

// Documents of these models get a register 50 line but no 51, 53 or 54.
bool TSintegra::ModeloSemItem() const { return um(fdado.nudocfiscalicms, {"06", "21", "22"}); }

void TSintegra::Registro50Cancelado(const std::string& situacao) {
  farquivo->escrever("50", LinhaSintegra("50", kR50,
                                 {"50", zeros(14), zeros(14), fdado.dtemissao, "  ", fdado.nudocfiscalicms,
                                  fdado.nuserie, fdado.nudocumento, "0000", fdado.tpemitente, zeros(13), zeros(13),
                                  zeros(13), zeros(13), zeros(13), "0000", situacao}));
}

// Reads the document's rows once, writes a 54 line per item and adds the items up into groups of
// equal CFOP and rate. A group is written when the next item differs from it, which relies on the
// rows coming sorted by rate and CFOP.
bool TSintegra::Itens(TCursor& itens, const std::string& cddocumento) {
  const bool saida = fdado.tpsaidaentrada == "S";
  fgrupo.limpar();
  fvlfrete = {};
  fcdcfopanterior.clear();
  int nuitem = 0;
  std::string cfop;
  auto item = [&](TLinhaSql& q) {
    ++nuitem;
    // An item without a CFOP of its own takes the document's, already filled to four digits.
    cfop = q.s("cdcfop").empty() || q.s("cdcfop") == "0" ? fdado.cdcfop : ZerosSintegra(q.s("cdcfop"), 4);
    const std::string cdproduto = ZerosSintegra(q.s("cdproduto"), 14);
    const std::string qtitem = QuantidadeSintegra(q.d("qtitem"), 11);
    const core::Currency vlproduto = q.c("vltotal"), vldesconto = q.c("vldesconto"), vlfrete = q.c("vlfrete"),
                         vlseguro = q.c("vlseguro"), vloutdespesa = q.c("vloutdespesa");
    fvlfrete += vlfrete;
    TImposto icms, ipi, st;
    st.vl = q.c("vlicmssubtrib") + q.c("vfcpst");
    st.vlbase = q.c("vlbaseicmssubtrib");
    const core::Currency acessorias = vlfrete + vlseguro + vloutdespesa;
    ipi.al = q.d("alipi");
    ipi.vlbase = q.c("vlbaseipi");
    ipi.vl = q.c("vlipi");
    // With products at 100, freight 10, a discount of 5 and tax substitution 8 the total is 113;
    // an IPI of 10 makes it 123. A receipt marked borecuperaipiespecial keeps the 113.
    core::Currency total = vlfrete + vlproduto + vlseguro + vloutdespesa - vldesconto + st.vl;
    if (saida || q.s("borecuperaipiespecial") != "S") total += ipi.vl;
    // IPI that a receipt does not recover is cleared after it has entered the total, and this
    // order matters: with a total of 110 that includes 10 of IPI on a base of 100, the "other"
    // value is 0 when the tax is recovered and the full 110 when it is not.
    if (!saida && q.s("borecuperaipi") != "S") ipi.vlbase = ipi.vl = {};
    ipi.vloutras = total - ipi.vlbase - ipi.vl;
    if (ipi.vloutras < core::Currency()) ipi.vloutras = {};
    icms.al = q.d("alicms");
    icms.vlbase = q.c("vlbaseicms");
    icms.vl = q.c("vlicms");
    if (!saida && q.s("borecuperaicms") != "S") icms.vlbase = icms.vl = {};
    const std::string cst = core::trimBlanks(q.s("nusticms"));
    if (um(cst, {"30", "40", "41"})) {
      icms.vlisentas = total - icms.vlbase;
      icms.vloutras = {};
    } else {
      // With a base the recovered IPI is taken out too: total 110, base 100 and IPI 10 leave 0. If
      // a receipt does not recover the IPI, it was cleared above and its 10 stays in the "other"
      // value. Without a base the whole total goes there, and below zero the value is set to zero.
      icms.vloutras = icms.vlbase.isZero() ? total : total - icms.vlbase - ipi.vl;
    }
    if (icms.vloutras < core::Currency()) icms.vloutras = {};
    if ((saida || !Transporte(cfop)) && !ModeloSemItem() && cfop != "5206") {
      // A two-digit CST gets the product's origin in front, origin "0" and "60" giving "060"; a
      // code that already has three characters goes as it is.
      const std::string nucst = comprimento(cst) == 3 ? cst : core::trimBlanks(q.s("cdorigem")) + cst;
      farquivo->guardar("54", LinhaSintegra(
          "54", kR54,
          {"54", fnucnpj, fdado.nudocfiscalicms, fdado.nuserie, fdado.nudocumento, cfop, nucst,
           std::to_string(nuitem), cdproduto, qtitem, ValorSintegra(vlproduto, 12), ValorSintegra(vldesconto, 12),
           ValorSintegra(icms.vlbase, 12), ValorSintegra(st.vlbase, 12), ValorSintegra(ipi.vl, 12),
           AliquotaR4(icms.al)}));
    }
    if (!fcdcfopanterior.empty() && (cfop != fcdcfopanterior || icms.al != fgrupo.icms.al)) {
      if (Transporte(cfop)) {
        EscreverGrupo(fcdcfopanterior, true);
        fvlfrete = {};
      } else {
        EscreverGrupo(fcdcfopanterior, false);
      }
      // The sums start anew only after the finished group has been written, and before the current
      // item is added to the next one.
      fgrupo.limpar();
    }
    fgrupo.vltotal += total;
    fgrupo.icms.vlbase += icms.vlbase;
    fgrupo.icms.vl += icms.vl;
    fgrupo.icms.vlisentas += icms.vlisentas;
    fgrupo.icms.vloutras += icms.vloutras;
    // The rate is stored, not added, since all items of a group share it. The comparison that
    // closes the group reads it from here.
    fgrupo.icms.al = icms.al;
    fgrupo.ipi.vlbase += ipi.vlbase;
    fgrupo.ipi.vl += ipi.vl;
    fgrupo.ipi.vloutras += ipi.vloutras;
    fgrupo.st.vlbase += st.vlbase;
    fgrupo.st.vl += st.vl;
    fgrupo.vlacessorias += acessorias;
    fcdcfopanterior = cfop;
  };
  while (Alinhar(itens, cddocumento)) {
    Anotar75(itens);
    item(itens.q);
    itens.avancar();
  }
  // This exception ends the whole run, not just the document, and the temporary files go away with
  // it.
  if (nuitem == 0)
    throw core::ValidationError("Documento " + fdado.tpdocumento + " " + fdado.nudocumento +
                                " está sem os itens.\rFavor verificar.");
  // The freight of the document's items goes into one extra 54 line, with the number 991 in place
  // of the item's and no product or quantity.
  if (!fvlfrete.isZero() && !ModeloSemItem()) {
    farquivo->guardar("54", LinhaSintegra("54", kR54,
                                   {"54", fnucnpj, fdado.nudocfiscalicms, fdado.nuserie, fdado.nudocumento, cfop,
                                    "   ", "991", brancos(14), "00000000000", ValorSintegra(fvlfrete, 12), zeros(12),
                                    zeros(12), zeros(12), zeros(12), "0000"}));
  }
  fvlfrete = {};
  // The last group has no following item to close it, so it is written here with the last item's
  // CFOP.
  EscreverGrupo(cfop, Transporte(cfop));
  return true;
}

// Writes fgrupo as one 70 line for transport, or as a 50 line followed by 51 and, when there is
// tax substitution, 53. The 50 line goes straight into the file while the others wait, because all
// 50 lines of the period come before the first 51.
void TSintegra::EscreverGrupo(const std::string& cfop, bool transporte) {
  const TGrupo& g = fgrupo;
  if (transporte) {
    farquivo->guardar("70", LinhaSintegra(
        "70", kR70,
        {"70", fnucnpj, fnuinscest, fdado.dtemissao, fsguf, fdado.nudocfiscalicms, fdado.nuseriefrete,
         fdado.nusubserie, fdado.nudocumento, cfop, ValorSintegra(g.vltotal, 13), "0" + ValorSintegra(g.icms.vlbase, 13),
         "0" + ValorSintegra(g.icms.vl, 13), "0" + ValorSintegra(g.icms.vlisentas, 13),
         "0" + ValorSintegra(g.icms.vloutras, 13), core::trimBlanks(fdado.cdtpfrete).empty() ? "0" : fdado.cdtpfrete,
         "N"}));
    return;
  }
  farquivo->escrever("50", LinhaSintegra(
      "50", kR50,
      {"50", fnucnpj, fnuinscest, fdado.dtemissao, fsguf, fdado.nudocfiscalicms, fdado.nuserie, fdado.nudocumento,
       cfop, fdado.tpemitente, ValorSintegra(g.vltotal, 13), ValorSintegra(g.icms.vlbase, 13),
       ValorSintegra(g.icms.vl, 13), ValorSintegra(g.icms.vlisentas, 13), ValorSintegra(g.icms.vloutras, 13),
       AliquotaR4(g.icms.al), "N"}));
  if (ModeloSemItem()) return;
  farquivo->guardar("51", LinhaSintegra("51", kR51,
                                 {"51", fnucnpj, fnuinscest, fdado.dtemissao, fsguf, fdado.nuserie, fdado.nudocumento,
                                  cfop, ValorSintegra(g.vltotal, 13), ValorSintegra(g.ipi.vl, 13), zeros(13),
                                  ValorSintegra(g.ipi.vloutras, 13), brancos(20), "N"}));
  if (g.st.vl > core::Currency())
    farquivo->guardar("53", LinhaSintegra(
        "53", kR53,
        {"53", fnucnpj, fnuinscest, fdado.dtemissao, fsguf, fdado.nudocfiscalicms, fdado.nuserie, fdado.nudocumento,
         cfop, fdado.tpemitente, ValorSintegra(g.st.vlbase, 13), ValorSintegra(g.st.vl, 13),
         ValorSintegra(g.vlacessorias, 13), "N", "1", brancos(29)}));
}

// ---------------------------------------------------------------- 60, 61

void TSintegra::Registros60() {
  // Each day's 60M, then its 60A and 60D.
  ConsultarEfd(
      "select dtemissao, nuserie, nuordseq, mddocfiscal, cooinicial, coofinal, nureducaoz, nucro, vlbruta, "
      "vlequipamento from reg60m where cdempresa=:e and dtemissao between :i and :f order by nuserie, dtemissao",
      parametros(flp1a), [&](TLinhaSql& q) {
        const core::Date d = q.dt("dtemissao");
        // The values are trimmed so that a padded "0" is recognised. The message goes directly
        // into ferro, without fbloqueios, and the 60M line is written all the same.
        const std::string ini = core::trimBlanks(q.s("cooinicial")), fim = core::trimBlanks(q.s("coofinal"));
        if (ini == "0")
          ferro.push_back("Registro 60M está com o COO inicial igual a 0 no dia " + dataBr(d) + ".");
        if (fim == "0") ferro.push_back("Registro 60M está com o COO final igual a 0 no dia " + dataBr(d) + ".");
        farquivo->escrever("60", LinhaSintegra(
            "60M", kR60M,
            {"60M", DataSintegra(d), q.s("nuserie"), q.s("nuordseq"), q.s("mddocfiscal"), ini, fim,
             core::trimBlanks(q.s("nureducaoz")), core::trimBlanks(q.s("nucro")), ValorSemSinal(q.c("vlbruta"), 16),
             ValorSemSinal(q.c("vlequipamento"), 16), brancos(37)}));
        struct {
          core::Date data;
          std::string nuserie;
        } dia{d, q.s("nuserie")};
        // Day and series of the printer narrow the two inner selections to what belongs under this
        // 60M line. They run inside the outer reading, so 60A and 60D follow their own 60M in the
        // file.
        platform::db::Params p = parametros(flp1a);
        p.add("d", dia.data);
        p.add("s", dia.nuserie);
        ConsultarEfd(
            "select staliquota, vltotalparcial from reg60a where cdempresa=:e and dtemissao=:d and nuserie=:s "
            "order by staliquota",
            p, [&](TLinhaSql& a) {
              farquivo->escrever("60", LinhaSintegra("60A", kR60A,
                                                     {"60A", DataSintegra(dia.data), dia.nuserie, a.s("staliquota"),
                                                      ValorSemSinal(a.c("vltotalparcial"), 12), brancos(79)}));
            });
        // One line per product, situation and rate of the day's sales on this printer. Discounts
        // are taken off the total, and a product sold at two rates gets two lines.
        ConsultarEfd(
            "select i.cdproduto, i.nusticms, i.alicms, sum(i.qtitem) as qtitem, sum(i.vlicms) as vlicms, "
            "sum(i.vlbaseicms) as vlbaseicms, sum(i.vltotal-coalesce(i.vldesconto,0)) as vltotal from itsaida i join "
            "saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida join tpsaida t on t.cdempresa=s.cdempresa and "
            "t.cdtpsaida=s.cdtpsaida where s.cdempresa=:e and s.dtemissao=:d and t.nuserie=:s and "
            "coalesce(s.nustdocumento,'') not in ('02','03','04','05') group by i.cdproduto, "
            "i.nusticms, i.alicms order by i.cdproduto, i.nusticms, i.alicms",
            p, [&](TLinhaSql& t) {
              const double al = t.d("alicms");
              // The four positions hold what 60A holds for a total: a taxed product's rate
              // with two decimals (7 gives 0700, 12.5 gives 1250), else its situation.
              const std::string st = al != 0 ? AliquotaR4(al) : SituacaoSemAliquota60(t.s("nusticms"));
              farquivo->escrever("60", LinhaSintegra(
                  "60D", kR60D,
                  {"60", "D", DataSintegra(dia.data), dia.nuserie, t.s("cdproduto"), QuantidadeSintegra(t.d("qtitem"), 13),
                   ValorSemSinal(t.c("vltotal"), 16), ValorSemSinal(t.c("vlbaseicms"), 16),
                   st, ValorSemSinal(t.c("vlicms"), 13), brancos(19)}));
              // A product sold here must also have its register 75 line. GuardarProduto ignores
              // repeats, and since this runs before Registros75 these products stand first there.
              AdicionarProduto(t.i("cdproduto"));
            });
        });
}

// A cancelled, denied or voided sale sold nothing: no value of it goes to the day's
// summaries (60D, 61) nor to the month's (61R).
#define EM_VIGOR "coalesce(s.nustdocumento,'') not in ('02','03','04','05')"

// Writes the daily lines of the consumer invoices and then the monthly summary per product. Both
// selections use the same models, dates and situations, so they summarise the same sales.
void TSintegra::Registros61() {
  // One line per model, series, day and rate of the consumer invoices.
  ConsultarEfd(
      "select r.nudocfiscalicms as modelo, r.nuserie, s.dtemissao, i.alicms, min(s.nusaida) as primeiro, "
      "max(s.nusaida) as ultimo, sum(i.vltotal-coalesce(i.vldesconto,0)+coalesce(i.vlfrete,0)) as vltotal, "
      "sum(i.vlbaseicms) as vlbaseicms, sum(i.vlicms) as vlicms from itsaida i join saida s on "
      "s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida join serie r on r.cdempresa=s.cdempresa and "
      "r.cdserie=s.cdserie where s.cdempresa=:e and s.nudocfiscalicms in ('02','65') and s.dtemissao between :i "
      "and :f and " EM_VIGOR " group by r.nudocfiscalicms, r.nuserie, s.dtemissao, i.alicms order by s.dtemissao, "
      "r.nudocfiscalicms, r.nuserie, i.alicms desc",
      parametros(flp1a), [&](TLinhaSql& q) {
        const std::string modelo = q.s("modelo");
        const core::Currency total = q.c("vltotal");
        // What the base leaves of the total is the line's "other" value, so
        // that base, exempt and other add up to the total.
        core::Currency outras = total - q.c("vlbaseicms");
        // With a total of 100 and a base of 60 the "other" value is 40. A base above the total
        // would make it negative, so it then becomes zero.
        if (outras.raw() < 0) outras = {};
        farquivo->escrever("61", LinhaSintegra(
            "61", kR61,
            {"61", brancos(28), DataSintegra(q.dt("dtemissao")), modelo,
             modelo == "65" ? brancos(3) : ZerosSintegra(core::trimBlanks(q.s("nuserie")), 3), "  ", q.s("primeiro"),
             q.s("ultimo"), ValorSemSinal(total, 13), ValorSemSinal(q.c("vlbaseicms"), 13),
             ValorSemSinal(q.c("vlicms"), 12), zeros(13), ValorSemSinal(outras, 13), AliquotaR4(q.d("alicms")), " "}));
      });
  // The products' summary only beside the day's lines.
  if (farquivo->quantos("61") == 0) return;
  ConsultarEfd(
      "select extract(year from s.dtemissao) as ano, extract(month from s.dtemissao) as mes, i.cdproduto, "
      "i.alicms, sum(i.qtitem) as qtitem, sum(i.vltotal-coalesce(i.vldesconto,0)) as vltotal, sum(i.vlbaseicms) "
      "as vlbaseicms from itsaida i join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida where "
      "s.cdempresa=:e and s.nudocfiscalicms in ('02','65') and s.dtemissao between :i and :f and " EM_VIGOR
      " group by 1, 2, 3, 4 "
      "order by 1, 2, 3, 4",
      parametros(flp1a), [&](TLinhaSql& q) {
        const core::Currency total = q.c("vltotal");
        const core::Currency base = q.c("vlbaseicms");
        // Month and year are joined without filling because the layout puts the zero in front:
        // March 2024 gives "32024" and then "032024". The rate is completed in the same way, 7
        // giving "700" and then "0700". A product without a base shows its total as the base.
        farquivo->escrever("61R", LinhaSintegra(
            "61R", kR61R,
            {"61R", std::to_string(q.i("mes")) + std::to_string(q.i("ano")), q.s("cdproduto"),
             QuantidadeSintegra(q.d("qtitem"), 13), ValorSemSinal(total, 16),
             ValorSemSinal(base.isZero() ? total : base, 16), decimaisDois(q.d("alicms")), brancos(54)}));
      });
}

// ---------------------------------------------------------------- CT-e

void TSintegra::RegistrosCte() {
  // Each pair holds a suffix and the CT-e's column that names the party. The loop makes two joins
  // and four columns per pair, so the reading below can pick a party by adding its suffix to a
  // column name.
  static const char* const kPartes[][2] = {
      {"r", "cdremetente"}, {"d", "cddestinatario"}, {"e", "cdexpedidor"}, {"b", "cdrecebedor"}, {"t", "cdtomador"}};
  std::string colunas, juncoes;
  for (const auto& [s, c] : kPartes) {
    const std::string a = std::string("p") + s, u = std::string("u") + s;
    colunas += ", " + a + ".nucnpj as nucnpj" + s + ", " + a + ".nucpf as nucpf" + s + ", " + a +
               ".nuinscest as nuinscest" + s + ", " + u + ".sguf as sguf" + s;
    juncoes += " left join cliente " + a + " on " + a + ".cdempresa=c.cdempresa and " + a + ".cdcliente=c." + c +
               " left join uf " + u + " on " + u + ".cduf=" + a + ".cduf";
  }
  // These variables live outside the reading because a CT-e comes back as one row per invoice it
  // carries. The first row sets them and writes the 70 line; the 71 lines of the same CT-e reuse
  // them.
  std::string cteatual;
  bool cancelado = false;
  std::string tcnpj, tie, tuf, ocnpj, oie, ouf, nucte, data;
  ConsultarEfd(
      "select c.cdctetptomador, c.dtemissao, c.cdcte, c.nucte, c.cdcfop, c.vlreceber, c.vlbaseicms, c.vlicms, "
      "c.cdcteformapagamento, c.nustdocumento, c.nusticms" +
          colunas +
          ", n.dtemissao as dtemissaon, n.nunota, n.nuserie, n.vltotal from cte c" + juncoes +
          " left join cteinfdocnfe n on n.cdempresa=c.cdempresa and n.cdcte=c.cdcte where c.cdempresa=:e and "
          "c.dtemissao between :i and :f order by c.nucte, c.cdcte, n.cdcteinfdocnfe",
      parametros(flp1a), [&](TLinhaSql& q) {
        // The rows are ordered by number and code, which keeps those of one CT-e together, so a
        // change of code is enough to recognise the next one.
        if (q.s("cdcte") != cteatual) {
          cteatual = q.s("cdcte");
          nucte = ZerosSintegra(core::trimBlanks(q.s("nucte")), 6);
          data = DataSintegra(q.dt("dtemissao"));
          cancelado = um(q.s("nustdocumento"), {"02", "03", "04", "05"});
          Passo("CT-e " + nucte);
          if (cancelado) {
            farquivo->guardar("70", LinhaSintegra("70", kR70,
                                           {"70", zeros(14), zeros(14), data, "  ", "57", "1", "  ", nucte, "0000",
                                            zeros(13), zeros(14), zeros(14), zeros(14), zeros(14), "0", "S"}));
            // This leaves the first row of a cancelled CT-e. Its further rows do not enter this
            // block again and are stopped by `cancelado` below, so it gets one zeroed 70 line and
            // no 71.
            return;
          }
          auto cnpj = [&q](const std::string& s) {
            const std::string c = DigitosSintegra(q.s("nucnpj" + s));
            // The CNPJ comes first; a party without one gives its CPF with three zeros in front, 3
            // + 11 = 14 positions. With neither, the text stays empty.
            if (!c.empty()) return c;
            const std::string f = DigitosSintegra(q.s("nucpf" + s));
            return f.empty() ? std::string() : "000" + f;
          };
          // The payer's type is the index: 1 gives r, 2 e, 3 b, 4 d and 5 t, which is not the
          // order of kPartes. The range test must come before the access; a type outside it is
          // reported, and the CT-e's line is written with an empty payer.
          static const char* const kTomador[] = {"", "r", "e", "b", "d", "t"};
          const std::int64_t tipo = q.i("cdctetptomador");
          if (tipo >= 1 && tipo <= 5) {
            const std::string s = kTomador[tipo];
            tcnpj = ZerosSintegra(cnpj(s), 14);
            tuf = core::trimBlanks(q.s("sguf" + s));
            tie = InscricaoSintegra(q.s("nuinscest" + s), tuf);
          } else {
            fbloqueios.bloquear(ferro, "CT-e " + nucte + " com tipo de tomador inválido.");
            tcnpj.clear();  // zeros in its numeric position
            tie = tuf = "";
          }
          // The other party of the 71 lines: when the sender (type 1) pays it is the recipient,
          // and for the other types it is the sender.
          const std::string o = tipo == 1 ? "d" : "r";
          ocnpj = cnpj(o);
          ouf = core::trimBlanks(q.s("sguf" + o));
          oie = InscricaoSintegra(q.s("nuinscest" + o), ouf);
          const core::Currency receber = q.c("vlreceber");
          const std::string cfop = ZerosSintegra(q.s("cdcfop"), 4);
          const core::Currency isentas = core::trimBlanks(q.s("nusticms")) == "40" ? receber : core::Currency();
          const core::Currency outras = um(cfop, {"5932", "6932"}) ? receber : core::Currency();
          std::string modo = q.s("cdcteformapagamento");
          // The value 3 is written as 1, and a blank one becomes "0" on the next line; the
          // remaining values pass unchanged.
          if (modo == "3") modo = "1";
          if (core::trimBlanks(modo).empty()) modo = "0";  // neither CIF nor FOB
          farquivo->guardar("70", LinhaSintegra(
              "70", kR70,
              {"70", tcnpj, tie, data, tuf, "57", "1", "  ", nucte, cfop, ValorSintegra(receber, 13),
               ValorSintegra(q.c("vlbaseicms"), 14), ValorSintegra(q.c("vlicms"), 14), ValorSintegra(isentas, 14),
               ValorSintegra(outras, 14), modo, "N"}));
        }
        // The left join gives a CT-e without invoices one row whose number is empty, and that row
        // makes no 71 line.
        if (cancelado || core::trimBlanks(q.s("nunota")).empty()) return;
        farquivo->guardar("71", LinhaSintegra(
            "71", kR71,
            {"71", tcnpj, tie, data, tuf, "57", "1", "  ", nucte, ouf, ocnpj, oie, DataSintegra(q.dt("dtemissaon")),
             "55", core::trimBlanks(q.s("nuserie")), core::trimBlanks(q.s("nunota")), ValorSintegra(q.c("vltotal"), 14),
             brancos(12)}));
      });
}

// ---------------------------------------------------------------- 74, 75

namespace {

// The names that GuardarProduto reads. Selections that use this text must call the product p and
// the unit u.
const char* const kColunasProduto =
    "p.cdproduto, p.nmproduto, p.nuclfiscal, p.cdunidade, u.nmunidade, p.alipi, p.alicms";

}  // namespace

void TSintegra::GuardarProduto(TLinhaSql& q) {
  TProdutoSintegra r;
  r.cdproduto = q.i("cdproduto");
  // The first reading of a product wins and later ones are dropped, so fproduto holds each code
  // once and in order of arrival.
  if (!fcodigos.insert(r.cdproduto).second) return;
  r.nmproduto = q.s("nmproduto");
  r.nuclfiscal = q.s("nuclfiscal");
  r.cdunidade = q.i("cdunidade");
  r.nmunidade = q.s("nmunidade");
  r.alipi = q.d("alipi");
  r.alicms = q.d("alicms");
  fproduto.push_back(std::move(r));
}

void TSintegra::AdicionarProduto(std::int64_t cdproduto) {
  // Spares the selection for a product already held, which is common because 60D repeats products
  // from day to day. A code not found in the table adds nothing.
  if (fcodigos.count(cdproduto)) return;
  platform::db::Params p = parametros(flp1a);
  p.add("p", cdproduto);
  ConsultarEfd(std::string("select ") + kColunasProduto +
                   " from produto p left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where "
                   "p.cdempresa=:e and p.cdproduto=:p",
               p, [&](TLinhaSql& q) { GuardarProduto(q); });
}

// The validity of the product's line is the book's period. The two rates have different forms: an
// IPI of 10 goes as "1000", filled to "01000", while an ICMS of 18 goes as "18000000".
std::string TSintegra::Linha75(const TProdutoSintegra& p) const {
  return LinhaSintegra("75", kR75,
                       {"75", DataSintegra(flp1a.dtinicio), DataSintegra(flp1a.dtfinal), std::to_string(p.cdproduto),
                        DigitosSintegra(p.nuclfiscal), p.nmproduto, p.nmunidade, decimaisDois(p.alipi),
                        AliquotaCurta(p.alicms, 8), zeros(14)});
}

void TSintegra::Registros75() {
  // The products the documents' items named, with their columns, in code
  // order after those of register 60D: one reading of the company's products.
  if (!f75.empty())
    ConsultarEfd(std::string("select ") + kColunasProduto +
                     " from produto p left join unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade "
                     "where p.cdempresa=:e order by p.cdproduto",
                 parametros(flp1a), [&](TLinhaSql& q) {
                   // The selection reads all products of the company and the set picks out those
                   // needed. GuardarProduto then drops the ones that 60D already brought in.
                   if (f75.count(q.i("cdproduto"))) GuardarProduto(q);
                 });
  if (fpgb) {
    fpgb->setMax(0, static_cast<double>(fproduto.size()));
    fpgb->setPosition(0, 0);
  }
  for (const TProdutoSintegra& p : fproduto) {
    const std::string rotulo = std::to_string(p.cdproduto) + " - " + p.nmproduto;
    Passo("Produto " + rotulo);
    // A product without a unit is reported and gets no line here, nor does it enter fcom75, which
    // lists only products whose 75 line exists.
    if (p.cdunidade == 0) {
      fbloqueios.bloquear(ferro, "Unidade não preenchida no produto " + rotulo + ".");
      continue;
    }
    Escrever75(p);
  }
}

// The line and the mark in fcom75 go together: a line without its mark would let Registros74 write
// the same product a second time.
void TSintegra::Escrever75(const TProdutoSintegra& p) {
  farquivo->guardar("75", Linha75(p));
  fcom75.insert(p.cdproduto);
}

void TSintegra::Registros74() {
  // The stock is written only when the period starts in February, and it is that of the previous
  // 31 December: a start on 1 February 2024 gives "20231231". Any other month, or an empty date,
  // leaves the register out.
  if (flp1a.dtinicio.isEmpty() || flp1a.dtinicio.civil().month != 2) return;
  const int ano = flp1a.dtinicio.civil().year - 1;
  platform::db::Params p = parametros(flp1a);
  p.add("d", core::Date::fromCivil(ano, 12, 31));
  const std::string data = std::to_string(ano) + "1231";
  std::vector<std::string> linhas;
  // The subselection takes each product's latest cost record up to that day, so a product that did
  // not move in December is still found by an older record. Products without stock, or with a
  // negative balance or cost, are left out.
  ConsultarEfd(
      "select pr.cdproduto, pr.nmproduto, pr.cdunidade, u.nmunidade, pr.alicms, pr.alipi, pr.nuclfiscal, "
      "h.qtestoque, h.vlcustomedio, h.vlsaldovalor from produto pr join unidade u on u.cdempresa=pr.cdempresa and "
      "u.cdunidade=pr.cdunidade join tpproduto t on t.cdempresa=pr.cdempresa and t.cdtpproduto=pr.cdtpproduto join "
      "hcustomedio h on h.cdempresa=pr.cdempresa and h.cdproduto=pr.cdproduto and h.dthistorico=(select "
      "max(h2.dthistorico) from hcustomedio h2 where h2.cdempresa=pr.cdempresa and h2.cdproduto=pr.cdproduto and "
      "h2.dthistorico<=:d) where pr.cdempresa=:e and coalesce(pr.cdtpitem,'') not in ('08','07') and "
      "t.boestoque='S' and h.qtestoque>0 and coalesce(h.vlsaldovalor,0)>=0 and coalesce(h.vlcustomedio,0)>=0 "
      "order by pr.cdproduto",
      p, [&](TLinhaSql& q) {
        const std::string codigo = ZerosSintegra(q.s("cdproduto"), 14);
        Passo("Produto " + q.s("cdproduto") + " - " + q.s("nmproduto"));
        // A product may be in stock without having moved in the period, and then it has no 75 line
        // yet. It is added here, which is why 75 is discharged only after this method.
        if (!fcom75.count(q.i("cdproduto"))) {
          TProdutoSintegra r;
          r.cdproduto = q.i("cdproduto");
          r.nmproduto = q.s("nmproduto");
          r.nuclfiscal = q.s("nuclfiscal");
          r.nmunidade = q.s("nmunidade");
          r.alipi = q.d("alipi");
          r.alicms = q.d("alicms");
          // The gap is reported but both lines are still written, unlike in Registros75, where the
          // product is skipped.
          if (core::trimBlanks(r.nmunidade).empty())
            fbloqueios.bloquear(ferro,
                                "Unidade não preenchida no produto " + q.s("cdproduto") + " - " + r.nmproduto + ".");
          Escrever75(r);
        }
        farquivo->escrever("74", LinhaSintegra("74", kR74,
                                       {"74", data, codigo, QuantidadeSintegra(q.d("qtestoque"), 13),
                                        ValorSintegra(q.c("vlsaldovalor"), 13), "1", fcnpjempresa, brancos(14),
                                        brancos(2), brancos(45)}));
      });
}

// ---------------------------------------------------------------- 90

void TSintegra::Registro90() {
  const TArquivo& a = *farquivo;
  // 50, 51, 53, 54, 70 and 75 are listed even with a count of zero; 60, 61, 71 and 74 only when
  // they have lines. That makes six to ten pairs before the total is added.
  std::vector<std::pair<std::string, std::size_t>> pares = {
      {"50", a.quantos("50")}, {"51", a.quantos("51")}, {"53", a.quantos("53")}, {"54", a.quantos("54")}};
  if (a.quantos("60") > 0) pares.emplace_back("60", a.quantos("60"));
  // The monthly 61R lines are counted under their own key and join the daily ones here, as one
  // count for register 61.
  if (a.quantos("61") > 0) pares.emplace_back("61", a.quantos("61") + a.quantos("61R"));
  pares.emplace_back("70", a.quantos("70"));
  if (a.quantos("71") > 0) pares.emplace_back("71", a.quantos("71"));
  if (a.quantos("74") > 0) pares.emplace_back("74", a.quantos("74"));
  pares.emplace_back("75", a.quantos("75"));
  // Decided before the total's pair is added, since the total includes the register 90 lines
  // themselves: 500 lines so far and one of these give 501. Eight pairs and the total make nine,
  // which fill one line; from nine pairs on a second line is needed.
  const std::size_t n90 = pares.size() <= 8 ? 1 : 2;
  // Every register is written by now: 10, 11 and all the lists.
  pares.emplace_back("99", a.total() + n90);
  auto texto = [](std::size_t de, std::size_t ate, const std::vector<std::pair<std::string, std::size_t>>& v) {
    std::string r;
    // Each pair is two characters of register and eight digits of count: 12 lines of register 50
    // give "5000000012".
    for (std::size_t k = de; k < ate; ++k) r += v[k].first + ZerosSintegra(std::to_string(v[k].second), 8);
    return r;
  };
  const std::string n = std::to_string(n90);
  if (n90 == 1) {
    farquivo->escrever("90", LinhaSintegra("90", kR90, {"90", fcnpjempresa, fieempresa, texto(0, pares.size(), pares), n}));
  } else {
    // The first line takes nine pairs and the second the rest, the total last. Both carry the
    // number of register 90 lines in their final position.
    farquivo->escrever("90", LinhaSintegra("90", kR90, {"90", fcnpjempresa, fieempresa, texto(0, 9, pares), n}));
    farquivo->escrever("90", LinhaSintegra("90", kR90, {"90", fcnpjempresa, fieempresa, texto(9, pares.size(), pares), n}));
  }
}

}  // namespace orvane::sped
