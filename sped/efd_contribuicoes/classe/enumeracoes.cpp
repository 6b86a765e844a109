/*
 * Converts between the text codes of the file and enumerator positions, with one static table per
 * enumeration. LerCodigo turns a code into an index of the table's list and EscreverCodigo turns
 * an index back into its code, so each list must keep the order of the enumerators in the header.
 * The helpers in the unnamed namespaces build the longer lists, check digits and word the reading
 * error. The macro further down defines one specialization of Descritor per enumeration, which
 * CodigoEnum and LerEnum call.
 */
#include "sped/efd_contribuicoes/classe/enumeracoes.h"

#include <stdexcept>

#include "core/text.h"
#include "sped/efd_contribuicoes/classe/zazi_txtclass.h"

namespace orvane::sped::contribuicoes {

namespace {

// Prefers the table's own text; otherwise lists the codes that are not empty. TZAZiIndPgto given
// "7" yields "Valor informado [7] deve estar entre (0,1,9)", its "" being left out.
std::string mensagemLeitura(const DescritorEnum& d, std::string_view codigo) {
  if (d.erroLeitura) return FormatarMensagem(d.erroLeitura, {codigo});
  std::vector<std::string> validos;
  for (const std::string& c : d.codigos)
    if (!c.empty()) validos.push_back(c);
  return FormatarMensagem("Valor informado [%s] deve estar entre (", {codigo}) + core::join(validos, ",") + ")";
}

// Accepts plain digits only, so a sign, a space or a comma makes it return false, as does an empty
// text. Callers use `n` only when it returns true.
bool lerInteiro(std::string_view s, std::int64_t& n) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return core::scaleDecimal(s, 0, n);
}

}  // namespace

// A position outside the list raises only where the table has an `erroEscrita`; elsewhere it
// becomes an empty field, the same text that a "" entry in the list writes.
std::string EscreverCodigo(const DescritorEnum& d, int pos) {
  if (pos < 0 || pos >= static_cast<int>(d.codigos.size())) {
    if (d.erroEscrita) throw std::runtime_error(d.erroEscrita);
    return {};
  }
  return d.codigos[static_cast<std::size_t>(pos)];
}

// The steps run from the most specific to the most general: special reading, empty code, exact
// match, number as position, reserve, exception. Changing the order changes what ambiguous codes
// read as.
int LerCodigo(const DescritorEnum& d, std::string_view codigo) {
  if (d.especial) {
    const int e = d.especial(codigo);
    if (e >= 0) return e;
  }
  // Must come before the search: in this mode `vazio` decides what an empty field means, wherever
  // "" stands in the list. In Tabela mode "" is searched for like any other code.
  if (d.modo == ModoLeitura::Posicao && codigo.empty()) return d.vazio;
  // Where a code is repeated the lowest position wins, so a later duplicate can be written but is
  // not what this loop gives back.
  for (std::size_t i = 0; i < d.codigos.size(); ++i)
    if (d.codigos[i] == codigo) return static_cast<int>(i);
  // Lets unpadded or padded numbers through: for TZAZiCodIncTrib "02" is not in the list, but 2 -
  // 1 gives position 1, whose code is "2".
  if (d.modo == ModoLeitura::Posicao) {
    std::int64_t n = 0;
    if (lerInteiro(codigo, n)) {
      const std::int64_t pos = n + d.deslocamento;
      // The range is checked in 64 bits before narrowing, so a huge number cannot wrap round into
      // a valid position.
      if (pos >= 0 && pos < static_cast<std::int64_t>(d.codigos.size())) return static_cast<int>(pos);
    }
  }
  // A table with a reserve therefore never reaches the exception below.
  if (d.reserva >= 0) return d.reserva;
  throw std::runtime_error(mensagemLeitura(d, codigo));
}

namespace {

// Both ends are included and zeros are added on the left up to `digitos`: (0, 8, 2) gives "00" to
// "08". A `de` above `ate` gives an empty list.
std::vector<std::string> sequencia(int de, int ate, int digitos) {
  std::vector<std::string> r;
  for (int i = de; i <= ate; ++i) {
    std::string s = std::to_string(i);
    while (static_cast<int>(s.size()) < digitos) s = "0" + s;
    r.push_back(s);
  }
  return r;
}

// The 34 codes follow the enumerators generated by ORVANE_EFDPC_CST_PC in the header; the closing
// "" is position 33, the Nenhum value.
std::vector<std::string> codigosCstPisCofins() {
  return {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
          "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99", ""};
}

// Position 0 is the empty code, then each origin digit takes eleven positions: 1 + 11 * origin +
// index of the ending. "260" is 1 + 22 + 8 = 31.
std::vector<std::string> codigosCstIcms() {
  static const char* const finais[] = {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90"};
  std::vector<std::string> r{""};
  for (char origem : std::string_view("012345678")) {
    for (const char* f : finais) r.push_back(std::string(1, origem) + f);
  }
  // These start at position 100. "300", "400" and "500" already exist as origin plus "00", and
  // "102" and "202" appear twice here, so reading gives the earlier position: "300" reads as 34,
  // not 106.
  for (const char* c : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900", "002", "015", "053",
                        "061", "102", "115", "153", "161", "202", "215", "253", "261"})
    r.push_back(c);
  return r;
}

// "002" stands at positions 1 and 2, and the table search would stop at 1. This picks vlVersao200
// instead; -1 sends the other codes on to the table.
int lerVersao(std::string_view c) { return c == "002" ? static_cast<int>(vlVersao200) : -1; }

}  // namespace

// The arguments after the type fill DescritorEnum in member order, and those left out keep their
// defaults. It is variadic because the commas inside a braced list split macro arguments. The
// local static is built on the first call and lives on, so the returned reference stays valid.
#define ORVANE_EFDPC_DEFINE(E, ...)                 \
  template <>                                       \
  const DescritorEnum& Descritor<E>() {             \
    static const DescritorEnum d{#E, __VA_ARGS__}; \
    return d;                                       \
  }

using enum ModoLeitura;

// In these tables a trailing number is a position, not a code, and must be revised when a list
// changes.
ORVANE_EFDPC_DEFINE(TZAZiVersaoLeiauteSPEDContribuicoes, {"001", "002", "002", "003", "004", "005", "006"}, Tabela, 0,
                    0, -1, "Valor informado [%s] deve estar entre ['001', '002', '003', '004', '005', '006']",
                    "Valor informado inválido para ser convertido em TZAZiCodVer", lerVersao)
ORVANE_EFDPC_DEFINE(TZAZiIndMov, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiTipoEscrit, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndSitEsp, {"0", "1", "2", "3", "4", ""})
ORVANE_EFDPC_DEFINE(TZAZiIndNatPJ, {"00", "01", "02", "03", "04", "05", ""})
ORVANE_EFDPC_DEFINE(TZAZiIndAtiv, {"0", "1", "2", "3", "4", "9"})
ORVANE_EFDPC_DEFINE(TZAZiCodIncTrib, {"1", "2", "3"}, Posicao, 0, -1)
ORVANE_EFDPC_DEFINE(TZAZiIndAproCred, {"1", "2"}, Posicao, 0, -1)
ORVANE_EFDPC_DEFINE(TZAZiCodTipoCont, {"1", "2"}, Posicao, 0, -1)
ORVANE_EFDPC_DEFINE(TZAZiIndRegCum, {"1", "2", "9"}, Posicao, 0, -1)
ORVANE_EFDPC_DEFINE(TZAZiTipoItem, {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"})
ORVANE_EFDPC_DEFINE(TZAZiIndCodIncidencia, [] {
  // The leading "" holds position 0 for codIndiTabNaoTem, so "07" lands on 7. The reserve of 0
  // makes unknown codes read as that same value.
  std::vector<std::string> c{""};
  for (const std::string& s : sequencia(1, 12, 2)) c.push_back(s);
  return c;
}(), Tabela, 0, 0, 0)
ORVANE_EFDPC_DEFINE(TZAZiNaturezaConta, {"01", "02", "03", "04", "05", "09"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02,03,04,05 e 09)")
ORVANE_EFDPC_DEFINE(TZAZiIndCTA, {"S", "A"}, Tabela, 0, 0, -1, "Valor informado [%s] deve estar entre (S e A)")
ORVANE_EFDPC_DEFINE(TZAZiIndOper, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndEmit, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndTipoOper, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiEmitente, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndPgto, {"0", "1", "9", ""}, Posicao, 3)
ORVANE_EFDPC_DEFINE(TZAZiIndFrt, {"0", "1", "2", "3", "4", "9", ""}, Posicao, 6)
ORVANE_EFDPC_DEFINE(TZAZiCodSit, sequencia(0, 8, 2))
ORVANE_EFDPC_DEFINE(TZAZiCodSitF, {"00", "02", "99"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (00,02 e 99)",
                    "Valor informado inválido para ser convertido em TZAZiCodSitF")
ORVANE_EFDPC_DEFINE(TZAZiDoctoImporta, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndMovFisica, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiApuracaoIPI, {"0", "1", ""}, Posicao, 2)
ORVANE_EFDPC_DEFINE(TZAZiIndEscrituracao, {"1", "2"}, Tabela, 0, 0, 0)
ORVANE_EFDPC_DEFINE(TZAZiLocalExecServico, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiNaturezaFrtContratado, {"0", "1", "2", "3", "4", "5", "9"}, Tabela, 0, 0, 6)
ORVANE_EFDPC_DEFINE(TZAZiIndRec, sequencia(0, 9, 1))
ORVANE_EFDPC_DEFINE(TZAZiOrigemProcesso, {"1", "3", "9", ""}, Tabela, 0, 0, 3)
ORVANE_EFDPC_DEFINE(TZAZiNatBcCred, [] {
  // With "" at position 0, each code equals its position, and "5" reads like "05" through the
  // number step.
  std::vector<std::string> c{""};
  for (const std::string& s : sequencia(1, 18, 2)) c.push_back(s);
  return c;
}())
ORVANE_EFDPC_DEFINE(TZAZiIndOrigCred, {"0", "1", ""}, Posicao, 2)
ORVANE_EFDPC_DEFINE(TZAZiIdentBemImob, {"01", "03", "04", "05", "06", "99"}, Posicao, 5, 0, 5, nullptr, nullptr,
                    [](std::string_view c) -> int {
                      // Indexed by the number of the code; -1 marks numbers without a value of
                      // their own. "03" gives 1 and "06" gives 4, while "02" and "99" give 5. No
                      // result is negative, so LerCodigo never goes on to the list for this type.
                      static const int posicoes[] = {-1, 0, -1, 1, 2, 3, 4};
                      std::int64_t n = 0;
                      if (!lerInteiro(c, n)) return 5;
                      // The range test comes first because it guards the array index.
                      return n >= 1 && n <= 6 && posicoes[n] >= 0 ? posicoes[n] : 5;
                    })
ORVANE_EFDPC_DEFINE(TZAZiIndUtilBemImob, {"1", "2", "3", "9"}, Posicao, 3, -1, 3)
ORVANE_EFDPC_DEFINE(TZAZiIndNrParc, {"1", "2", "3", "4", "5", "9"}, Posicao, 5, -1, 5)
ORVANE_EFDPC_DEFINE(TZAZiIndTpOperacaoReceita, {"0", "1", "2"})
ORVANE_EFDPC_DEFINE(TZAZiInd_Rec, {"01", "02", "03", "04", "05", "99"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02,03,04,05 e 99)")
ORVANE_EFDPC_DEFINE(TZAZiIndNatRetFonte, {"01", "02", "03", "04", "05", "99"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02,03,04,05 e 99)")
ORVANE_EFDPC_DEFINE(TZAZiIndNatDeducao, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndOrigemDiversas, {"01", "02", "03", "04", "99"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02,03,04 e 99)")
ORVANE_EFDPC_DEFINE(TZAZiCodCred,
                    {"101", "102", "103", "104", "105", "106", "108", "109", "199", "201", "202", "203", "204",
                     "205", "206", "208", "299", "301", "302", "303", "304", "305", "306", "307", "308", "399"},
                    Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (101 a 109, 199, 201 a 208 e 299, 301 a 308 e 399)")
ORVANE_EFDPC_DEFINE(TZAZiIndCredOri, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndDescCred, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiIndAJ, {"0", "1"})
ORVANE_EFDPC_DEFINE(TZAZiCodAj, [] {
  // "01" to "12" take positions 0 to 11 and "25" takes 12. Tabela mode needs the exact text, so
  // "1" raises.
  std::vector<std::string> c = sequencia(1, 12, 2);
  c.push_back("25");
  return c;
}(), Tabela, 0, 0, -1, "Valor informado [%s] deve estar entre (01 a 12, ou 25)",
                    "Valor informado inválido para ser convertido em TZAZiCodAj")
ORVANE_EFDPC_DEFINE(TZAZiNatCredDesc, {"01", "02", "03", "04"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02,03 e 04)")
ORVANE_EFDPC_DEFINE(TZAZiIndTipCoop, {"01", "02", "03", "04", "05", "06", "99"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02,03,04,05,06 ou 99)",
                    "Valor informado inválido para ser convertido em TZAZiIndTipCoop")
ORVANE_EFDPC_DEFINE(TZAZiCodCont,
                    {"01", "02", "03", "04", "31", "32", "51", "52", "53", "54", "70", "71", "72", "99"}, Tabela, 0,
                    0, -1, "Valor informado [%s] deve estar entre (01,02,03,04,31,32,51,52,53,54,70,71,72 ou 99)",
                    "Valor informado inválido para ser convertido em TZAZiCodCont")
ORVANE_EFDPC_DEFINE(TZAZiTabCodAjBaseCalcContrib, {"01", "02", "21", "25", "41", "42"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02,21,25,41 e 42)",
                    "Valor informado inválido para ser convertido em TZAZiTabCodAjBaseCalcContrib")
ORVANE_EFDPC_DEFINE(TZAZiIndicadorApropAjuste, {"01", "02", "03"}, Tabela, 0, 0, -1,
                    "Valor informado [%s] deve estar entre (01,02 e 03)",
                    "Valor informado inválido para ser convertido em TZAZiIndicadorApropAjuste")
ORVANE_EFDPC_DEFINE(TZAZiCstPis, codigosCstPisCofins(), Tabela, 0, 0, static_cast<int>(stpisNenhum))
ORVANE_EFDPC_DEFINE(TZAZiCstCofins, codigosCstPisCofins(), Tabela, 0, 0, static_cast<int>(stcofinsNenhum))
ORVANE_EFDPC_DEFINE(TZAZiCstPisCofins, {"01", "06", "07", "08", "09", "49", "99", ""}, Tabela, 0, 0,
                    static_cast<int>(stpiscofinsNenhum))
ORVANE_EFDPC_DEFINE(TZAZiCstIpi,
                    {"00", "01", "02", "03", "04", "05", "49", "50", "51", "52", "53", "54", "55", "99", ""}, Tabela,
                    0, 0, static_cast<int>(stipiVazio))
ORVANE_EFDPC_DEFINE(TZAZiCstIcms, codigosCstIcms(), Tabela, 0, 0, static_cast<int>(sticmsNenhum))

#undef ORVANE_EFDPC_DEFINE

}  // namespace orvane::sped::contribuicoes
