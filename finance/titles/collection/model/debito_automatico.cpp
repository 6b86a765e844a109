/*
 * Writes and reads the 150-character record files of automatic debit exchanged with a bank. Column
 * tables, one or two per record letter, drive both directions: registroDebito builds a line from
 * values, RegistroLido takes a line apart. GerarRemessa formats the records held in the component,
 * adds the trailer and renames the finished file into place. LerRetorno parses a file into a
 * second component and moves its records over only once the trailer agrees. GerarRemessa empties
 * the records when it ends, so a caller has to fill them again for each file.
 */
#include "finance/titles/collection/model/debito_automatico.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <variant>

#include "core/errors.h"
#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/remessa.h"
#include "finance/bankslips/template/cnabfield.h"

namespace orvane::finance {

namespace fs = std::filesystem;

namespace {

// Field kinds: text cut and blank-filled on the right; an identification
// (agreement, customer at the company), blank-filled on the right and never
// cut, since a cut one names another agreement or customer; number
// zero-filled on the left; date yyyymmdd; amount as its digits with 2 or 5
// decimals; a code; digits on the left filled with blanks; text on the right
// filled with blanks.
enum class Tipo { A, Id, N, D, V2, V5, C, Esquerda, Direita };
// pos counts from 1 and column 1 is the record letter, so a layout starts at 2 and each field
// begins at the pos plus tam of the one before: in kA, 3 with width 20 leads to 23. registroDebito
// checks this while writing; for layouts that are only read (B, F, H, T, X) the sums have to be
// done by hand when a width changes.
struct Campo {
  int pos;
  int tam;
  Tipo tipo;
  const char* nome;
};
using Valor = std::variant<std::string, core::Date, core::Currency>;

// The record layouts: position, width, kind and name of every field after
// the record letter.
constexpr Campo kA[] = {{2, 1, Tipo::C, "CodigoRemessa"},   {3, 20, Tipo::Id, "CodigoConvenio"},
                        {23, 20, Tipo::A, "NomeEmpresa"},   {43, 3, Tipo::N, "CodigoBanco"},
                        {46, 20, Tipo::A, "NomeBanco"},     {66, 8, Tipo::D, "Geracao"},
                        {74, 6, Tipo::N, "NSA"},            {80, 2, Tipo::C, "LayoutVersao"},
                        {82, 17, Tipo::A, "Servico"},       {99, 52, Tipo::A, "ReservadoFuturo"}};
// LerRetorno addresses these fields by index, 0 to 5 here. A field inserted in the middle shifts
// those after it, and the matching case there has to change with the table.
constexpr Campo kB[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "DataOpcaoExclusao"},
                        {53, 97, Tipo::A, "ReservadoFuturo"},            {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kC[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 40, Tipo::A, "Ocorrencia1"},
                        {85, 40, Tipo::A, "Ocorrencia2"},                {125, 25, Tipo::A, "ReservadoFuturo"},
                        {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kD[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresaAnterior"},
                        {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},
                        {45, 25, Tipo::Id, "IdentificacaoClienteEmpresaAtual"},
                        {70, 60, Tipo::A, "Ocorrencia"},
                        {130, 20, Tipo::A, "ReservadoFuturo"},
                        {150, 1, Tipo::C, "CodigoMovimento"}};
// Differs from kD only in giving the occurrence 58 columns instead of 60 and the reserve 22
// instead of 20. The indexes are the same, which lets one case of LerRetorno read both.
constexpr Campo kH[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresaAnterior"},
                        {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},
                        {45, 25, Tipo::Id, "IdentificacaoClienteEmpresaAtual"},
                        {70, 58, Tipo::A, "Ocorrencia"},
                        {128, 22, Tipo::A, "ReservadoFuturo"},
                        {150, 1, Tipo::C, "CodigoMovimento"}};
// E: the amount's kind (2 or 5 decimals) follows the currency.
constexpr Campo kE05[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                          {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "Vencimento"},
                          {53, 15, Tipo::V2, "Valor"},                     {68, 2, Tipo::C, "DebitoMoeda"},
                          {70, 59, Tipo::A, "UsoEmpresa"},                 {129, 1, Tipo::C, "UsoEmpresaXY"},
                          {130, 1, Tipo::C, "TipoIdentificacao"},          {131, 15, Tipo::N, "CPFCNPJ"},
                          {146, 4, Tipo::A, "ReservadoFuturo"},            {150, 1, Tipo::C, "CodigoMovimento"}};
// Indexes 0 to 6 name the same fields as in kE05, and the amount is index 4 in both, which
// GerarRemessa relies on when it changes that field's kind. The tails differ: here an amount of
// ten columns stands at 119, while kE05 carries the document type and number from 130 on.
constexpr Campo kE04[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"},
                          {27, 4, Tipo::N, "AgenciaDebito"},
                          {31, 14, Tipo::N, "IdentificacaoClienteBanco"},
                          {45, 8, Tipo::D, "Vencimento"},
                          {53, 15, Tipo::V2, "Valor"},
                          {68, 2, Tipo::C, "DebitoMoeda"},
                          {70, 49, Tipo::A, "UsoEmpresa"},
                          {119, 10, Tipo::Esquerda, "UsoEmpresaValorTotalTributos"},
                          {129, 1, Tipo::C, "UsoEmpresaXY"},
                          {130, 20, Tipo::A, "ReservadoFuturo"},
                          {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kF05[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                          {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "Vencimento"},
                          {53, 15, Tipo::V2, "Valor"},                     {68, 2, Tipo::C, "CodigoRetorno"},
                          {70, 60, Tipo::A, "UsoEmpresa"},                 {130, 1, Tipo::C, "TipoIdentificacao"},
                          {131, 15, Tipo::N, "CPFCNPJ"},                   {146, 4, Tipo::A, "ReservadoFuturo"},
                          {150, 1, Tipo::C, "CodigoMovimento"}};
// Without the document fields of kF05 the company's text takes 70 columns instead of 60, and the
// movement code is index 8 here against 10 there.
constexpr Campo kF04[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                          {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "Vencimento"},
                          {53, 15, Tipo::V2, "Valor"},                     {68, 2, Tipo::C, "CodigoRetorno"},
                          {70, 70, Tipo::A, "UsoEmpresa"},                 {140, 10, Tipo::A, "ReservadoFuturo"},
                          {150, 1, Tipo::C, "CodigoMovimento"}};
// The document number has 14 columns here, one fewer than in kE05, kF05 and kK.
constexpr Campo kI[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"}, {27, 1, Tipo::C, "TipoIdentificacao"},
                        {28, 14, Tipo::N, "CPFCNPJ"},                    {42, 40, Tipo::A, "Nome"},
                        {82, 30, Tipo::A, "Cidade"},                     {112, 2, Tipo::A, "UF"},
                        {114, 37, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kJ[] = {{2, 6, Tipo::N, "NSA"},           {8, 8, Tipo::D, "Geracao"},
                        {16, 6, Tipo::N, "TotalRegistros"}, {22, 17, Tipo::V2, "ValorTotal"},
                        {39, 8, Tipo::D, "Processamento"}, {47, 104, Tipo::A, "ReservadoFuturo"}};
// CodigoReceita is the one field aligned to the right with blanks, so it needs its own kind when
// written and a trim on both sides when read.
constexpr Campo kK[] = {{2, 25, Tipo::Id, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 2, Tipo::N, "TipoTratamento"},
                        {47, 15, Tipo::V2, "Valor"},                     {62, 4, Tipo::Direita, "CodigoReceita"},
                        {66, 1, Tipo::C, "TipoIdentificacao"},           {67, 15, Tipo::N, "CPFCNPJ"},
                        {82, 69, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kL[] = {{2, 8, Tipo::D, "FaturamentoContas"},   {10, 8, Tipo::D, "VencimentoFatura"},
                        {18, 8, Tipo::D, "RemessaArquivoBanco"}, {26, 8, Tipo::D, "RemessaContasFisicas"},
                        {34, 117, Tipo::A, "ReservadoFuturo"}};
// Same columns as kZ, but LerRetorno only stores these totals; it is the Z count that is compared
// with the file.
constexpr Campo kT[] = {{2, 6, Tipo::N, "Total"}, {8, 17, Tipo::V2, "ValorTotal"}, {25, 126, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kX[] = {{2, 4, Tipo::A, "CodigoAgencia"},  {6, 30, Tipo::A, "NomeAgencia"},
                        {36, 30, Tipo::A, "EnderecoAgencia"}, {66, 5, Tipo::A, "Numero"},
                        {71, 8, Tipo::A, "CEP"},            {79, 20, Tipo::A, "NomeCidade"},
                        {99, 2, Tipo::A, "UF"},             {101, 1, Tipo::C, "SituacaoAgencia"},
                        {102, 49, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kZ[] = {{2, 6, Tipo::N, "Total"}, {8, 17, Tipo::V2, "ValorTotal"}, {25, 126, Tipo::A, "ReservadoFuturo"}};

// The width includes the record letter and leaves out the line end.
constexpr std::size_t kLargura = 150;

std::string aspasDebito(const std::string& s) { return "\"" + s + "\""; }

// It never returns, and the callers depend on that: they go on to compute tam - s.size(), which is
// unsigned and would wrap round for a longer text.
[[noreturn]] void excedeDebito(const Campo& c, char letra) {
  throw core::ValidationError("Campo " + std::string(c.nome) + " do registro " + std::string(1, letra) + " excede " +
                              core::formatInt(c.tam) + " posições.");
}

// Gives the bare digits without filling, so that the caller chooses the side. A negative amount is
// refused because the layouts have no column for a sign.
std::string digitosDoValor(core::Currency v, int decimais, const Campo& c, char letra) {
  if (v < core::Currency{})
    throw core::ValidationError("Campo " + std::string(c.nome) + " do registro " + std::string(1, letra) +
                                " não aceita valor negativo.");
  const std::int64_t raw = v.raw();
  // The raw amount has 4 decimals. For 5 decimals it gains a zero; for 2 it is rounded half up:
  // 1.2350 is raw 12350, plus 50 is 12400, divided by 100 gives 124, that is 1.24.
  const std::int64_t escalado = decimais == 5 ? raw * 10 : (raw + 50) / 100;
  return core::formatInt(escalado);
}

// One record line in Windows-1252, its fields formatted by the layout.
std::string registroDebito(char letra, std::span<const Campo> campos, const std::vector<Valor>& valores) {
  // The values must come in the order of the layout and with the type its kind expects: text for
  // the text, number and code kinds, Date for D, Currency for the amounts. A missing value makes
  // at() throw and a wrong type makes std::get throw, so a mismatch does not reach the file.
  std::string linha(1, letra);
  for (std::size_t i = 0; i < campos.size(); ++i) {
    const Campo& c = campos[i];
    // The line starts with the letter, so its size is 1 when the field at column 2 is due. A gap
    // or overlap in a table stops here, as does a code that came out longer than its field.
    if (static_cast<std::size_t>(c.pos) != linha.size() + 1)
      throw std::logic_error(std::string("layout de registro ") + letra + " fora de ordem em " + c.nome);
    const Valor& v = valores.at(i);
    const auto tam = static_cast<std::size_t>(c.tam);
    std::string s;
    switch (c.tipo) {
      case Tipo::A: {
        // Converted before it is measured, because widths count Windows-1252 bytes: "São" is 4
        // bytes in UTF-8 and 3 after the conversion. Cutting first could also split a character.
        s = core::utf8ToCp1252(core::trimBlanks(std::get<std::string>(v)));
        s = s.size() > tam ? s.substr(0, tam) : s + std::string(tam - s.size(), ' ');
        break;
      }
      case Tipo::Id: {
        s = core::utf8ToCp1252(core::trimBlanks(std::get<std::string>(v)));
        if (s.size() > tam) excedeDebito(c, letra);
        s += std::string(tam - s.size(), ' ');
        break;
      }
      case Tipo::N: {
        s = core::utf8ToCp1252(core::trimBlanks(std::get<std::string>(v)));
        if (s.size() > tam) excedeDebito(c, letra);
        // With width 3, "33" becomes "033"; an empty text becomes all zeros.
        s = std::string(tam - s.size(), '0') + s;
        break;
      }
      case Tipo::D: {
        const core::Date d = std::get<core::Date>(v);
        // An empty date is written as eight zeros, since it has no civil parts to format.
        if (d.isEmpty()) {
          s = std::string(tam, '0');
        } else {
          const auto k = d.civil();
          s = bankslips::zeroFillCut(core::formatInt(k.year), 4) + bankslips::zeroFillCut(core::formatInt(k.month), 2) +
              bankslips::zeroFillCut(core::formatInt(k.day), 2);
        }
        break;
      }
      // Both kinds differ only in the decimals asked of digitosDoValor. An amount of 12.34 in 15
      // columns becomes 000000000001234 with 2 decimals and 000000001234000 with 5.
      case Tipo::V2:
      case Tipo::V5: {
        s = digitosDoValor(std::get<core::Currency>(v), c.tipo == Tipo::V5 ? 5 : 2, c, letra);
        if (s.size() > tam) excedeDebito(c, letra);
        s = std::string(tam - s.size(), '0') + s;
        break;
      }
      case Tipo::Esquerda: {
        s = digitosDoValor(std::get<core::Currency>(v), 2, c, letra);
        if (s.size() > tam) excedeDebito(c, letra);
        // Here the blanks follow the digits: 1234.56 in ten columns is 123456 and four blanks.
        s += std::string(tam - s.size(), ' ');
        break;
      }
      case Tipo::Direita: {
        s = core::utf8ToCp1252(core::trimBlanks(std::get<std::string>(v)));
        if (s.size() > tam) excedeDebito(c, letra);
        // The blanks go in front, so a code of three characters in four columns begins with one
        // blank.
        s = std::string(tam - s.size(), ' ') + s;
        break;
      }
      case Tipo::C: {
        // Codes are taken as they are, without trimming, since a single blank is itself a code
        // (see GetUsoEmpresaXY). A longer code is not cut: it lengthens the line, and the column
        // check of the next field or the length check at the end then refuses the record.
        s = std::get<std::string>(v);
        s += std::string(tam > s.size() ? tam - s.size() : 0, ' ');
        break;
      }
    }
    linha += s;
  }
  // Catches what the check at the start of a field cannot see, the last field being too long or
  // the layout ending before column 150.
  if (linha.size() != kLargura)
    throw core::ValidationError("Registro " + aspasDebito(std::string(1, letra)) + " inválido, deve conter 150 posições.");
  return linha;
}

// One record of a return, read field by field by its layout. The file is the
// bank's word on money: a field that does not fit its kind refuses the file
// with its line, columns and name (bankslips::CnabRetornoError), never reads 0.
class RegistroLido {
 public:
  // Keeps a reference to the line and a view of the layout and copies neither, so both must
  // outlive the object. LerRetorno builds one per record over lines and constant tables that stay
  // put during the loop.
  RegistroLido(const bankslips::CnabLine& l, std::span<const Campo> layout) : l_(l), layout_(layout) {}
  const Campo& campo(std::size_t i) const { return layout_[i]; }
  // A text field, blanks on the right removed.
  std::string texto(std::size_t i) const { return core::trimRight(std::string(copia(i))); }
  // A text field as it is (agency and account kept with their zeros).
  std::string bruto(std::size_t i) const { return std::string(copia(i)); }
  // A 9(n) field kept as its digits.
  std::string digitos(std::size_t i) const { return l_.digitos(pos(i), tam(i), campo(i).nome); }
  std::int32_t numero(std::size_t i) const {
    // The cast keeps the value because the widest field read this way has 6 digits. Document
    // numbers, of 14 or 15 digits, go through digitos instead.
    return static_cast<std::int32_t>(l_.inteiro(pos(i), tam(i), campo(i).nome));
  }
  core::Date data(std::size_t i) const {
    return l_.data(pos(i), tam(i), campo(i).nome, bankslips::OrdemData::AnoMesDia);
  }
  // An amount of 2 decimals, or of 5 (UFIR).
  core::Currency valor(std::size_t i, int decimais = 2) const {
    if (decimais == 2) return l_.valor(pos(i), tam(i), campo(i).nome);
    // The digits carry 5 decimals and the raw amount 4, so the last one is dropped: 123456, which
    // is 1.23456, becomes raw 12345, or 1.2345.
    return core::Currency::fromRaw(l_.inteiro(pos(i), tam(i), campo(i).nome) / 10);
  }
  // Digits on the left, blanks on the right (an amount of 2 decimals).
  core::Currency valorAEsquerda(std::size_t i) const {
    const std::string d = digitos(i);
    if (d.size() > 15) l_.recusar(pos(i), pos(i) + tam(i) - 1, campo(i).nome, "\"" + d + "\" é grande demais");
    // No digits at all count as zero. Otherwise two decimals become four: 1234 times 100 is raw
    // 123400, or 12.34. The limit of 15 digits above keeps the product within 64 bits.
    return core::Currency::fromRaw((d.empty() ? 0 : core::parseInt64(d)) * 100);
  }
  // A code, turned into its value by `converter`; a code outside its table refuses the file.
  template <class F>
  auto codigo(std::size_t i, F converter) const {
    // The converters know only the code, so their ValidationError is caught here and raised again
    // with the line, the columns and the field name. For the layout version, at 80 with width 2,
    // the columns given are 80 to 81.
    try {
      return converter(std::string(copia(i)));
    } catch (const core::ValidationError& e) {
      l_.recusar(pos(i), pos(i) + tam(i) - 1, campo(i).nome, e.what());
    }
  }

 private:
  std::size_t pos(std::size_t i) const { return static_cast<std::size_t>(campo(i).pos); }
  std::size_t tam(std::size_t i) const { return static_cast<std::size_t>(campo(i).tam); }
  std::string_view copia(std::size_t i) const { return l_.copy(pos(i), tam(i)); }
  // Not owned; see the constructor.
  const bankslips::CnabLine& l_;
  std::span<const Campo> layout_;
};

std::string naoImplementado(const char* o, const std::string& codigo, const char* fim) {
  return std::string(o) + " " + aspasDebito(codigo) + " " + fim;
}

}  // namespace

TZAZiDebitoAutomatico::TZAZiDebitoAutomatico() { LimparRegistros(); }

// A clock set in relogio_ takes precedence over the system's. The header's default date and the
// default file name both come through here, so a fixed clock makes both predictable.
core::DateTime TZAZiDebitoAutomatico::Agora() const { return relogio_ ? relogio_() : bankslips::relogioDoSistema(); }

// ---------------------------------------------------------------- codes

std::string TZAZiDebitoAutomatico::GetTipoArquivo(TZAZiDebitoTipoArquivo v) {
  return v == taRemessa ? "1" : v == taRetorno ? "2" : "-1";
}
std::string TZAZiDebitoAutomatico::GetLayoutVersao(TZAZiDebitoLayoutVersao v) {
  return v == lv4 ? "04" : v == lv5 ? "05" : "-1";
}
std::string TZAZiDebitoAutomatico::GetMovimentoCadastro(TZAZiDebitoMovimentoCadastro v) {
  // For any value but these two the result is "-1". In a field of one column that is one character
  // too many, so registroDebito throws instead of writing the record.
  return v == mcExclusao ? "1" : v == mcInclusao ? "2" : "-1";
}
std::string TZAZiDebitoAutomatico::GetMovimentoAlteracao(TZAZiDebitoMovimentoAlteracao v) {
  // The codes are not those of GetMovimentoCadastro: exclusion is 1 in both, but the other
  // movement is 0 here and 2 there.
  return v == maAlteracao ? "0" : v == maExclusao ? "1" : "-1";
}
std::string TZAZiDebitoAutomatico::GetDebitoMoeda(TZAZiDebitoMoeda v) {
  return v == mUFIR ? "01" : v == mREAL ? "03" : "-1";
}
std::string TZAZiDebitoAutomatico::GetUsoEmpresaXY(TZAZiDebitoUsoEmpresaXY v) {
  // A blank is a regular code here, meaning that neither X nor Y applies, so there is no "-1" as
  // in the other functions.
  return v == ueX ? "X" : v == ueY ? "Y" : " ";
}
std::string TZAZiDebitoAutomatico::GetMovimentoDebito(TZAZiDebitoMovimentoDebito v) {
  return v == mdDebitoNormal ? "0" : v == mdCancelamento ? "1" : "-1";
}
std::string TZAZiDebitoAutomatico::GetSituacaoAgencia(TZAZiDebitoSituacaoAgencia v) {
  return v == saAtiva ? "A" : v == saRegimeEncerramento ? "B" : "-1";
}
std::string TZAZiDebitoAutomatico::GetTipoIdentificacao(TZAZiDebitoCPFCNPJ v) {
  // CNPJ is 1 and CPF is 2; SetTipoIdentificacao has to keep the same order.
  return v == cCNPJ ? "1" : v == cCPF ? "2" : "-1";
}

namespace {
// The index is the numeric value of TZAZiDebitoRetorno, and the codes have gaps: index 3 is "04",
// not "03". A new code has to be put at the same place here and in the enum, or both GetRetorno
// and SetRetorno translate the codes after it wrongly.
constexpr const char* kRetornos[] = {"00", "01", "02", "04", "05", "10", "12", "13", "14", "15",
                                     "18", "19", "20", "30", "31", "96", "97", "98", "99"};
}

std::string TZAZiDebitoAutomatico::GetRetorno(TZAZiDebitoRetorno v) {
  const auto i = static_cast<std::size_t>(v);
  // The bound is checked before the table is read. A negative value turns into a very large
  // unsigned one and also gives "-1".
  return i < std::size(kRetornos) ? kRetornos[i] : "-1";
}

// The Set functions are the way back from file code to enum. Except for SetUsoEmpresaXY they throw
// on a code they do not know, and RegistroLido::codigo turns that into a refusal of the file that
// names the columns.
TZAZiDebitoTipoArquivo TZAZiDebitoAutomatico::SetTipoArquivo(const std::string& c) {
  if (c == "1") return taRemessa;
  if (c == "2") return taRetorno;
  throw core::ValidationError(naoImplementado("Código de Remessa", c, "não implementado."));
}
TZAZiDebitoLayoutVersao TZAZiDebitoAutomatico::SetLayoutVersao(const std::string& c) {
  if (c == "04") return lv4;
  if (c == "05") return lv5;
  throw core::ValidationError(naoImplementado("Versão do Layout", c, "não implementada."));
}
TZAZiDebitoMovimentoCadastro TZAZiDebitoAutomatico::SetMovimentoCadastro(const std::string& c) {
  if (c == "1") return mcExclusao;
  if (c == "2") return mcInclusao;
  throw core::ValidationError(naoImplementado("Código do Movimento", c, "não implementado."));
}
TZAZiDebitoMovimentoAlteracao TZAZiDebitoAutomatico::SetMovimentoAlteracao(const std::string& c) {
  if (c == "0") return maAlteracao;
  if (c == "1") return maExclusao;
  throw core::ValidationError(naoImplementado("Código do Movimento", c, "não implementado."));
}
TZAZiDebitoMoeda TZAZiDebitoAutomatico::SetDebitoMoeda(const std::string& c) {
  if (c == "01") return mUFIR;
  if (c == "03") return mREAL;
  throw core::ValidationError(naoImplementado("Código da Moeda", c, "não implementada."));
}
TZAZiDebitoUsoEmpresaXY TZAZiDebitoAutomatico::SetUsoEmpresaXY(const std::string& c) {
  if (c == "X") return ueX;
  if (c == "Y") return ueY;
  // Whatever is neither X nor Y, a blank included, reads as empty, so this field never refuses a
  // file.
  return ueVazio;
}
TZAZiDebitoMovimentoDebito TZAZiDebitoAutomatico::SetMovimentoDebito(const std::string& c) {
  if (c == "0") return mdDebitoNormal;
  if (c == "1") return mdCancelamento;
  throw core::ValidationError(naoImplementado("Código do Movimento", c, "não implementado."));
}
TZAZiDebitoSituacaoAgencia TZAZiDebitoAutomatico::SetSituacaoAgencia(const std::string& c) {
  if (c == "A") return saAtiva;
  if (c == "B") return saRegimeEncerramento;
  throw core::ValidationError(naoImplementado("Situação da Agência", c, "não implementada."));
}
TZAZiDebitoRetorno TZAZiDebitoAutomatico::SetRetorno(const std::string& c) {
  for (std::size_t i = 0; i < std::size(kRetornos); ++i)
    if (c == kRetornos[i]) return static_cast<TZAZiDebitoRetorno>(i);
  // Brings the code to two characters for the message only: "7" is shown as "07", and a longer
  // text is cut to its first two.
  const std::string dois = c.size() >= 2 ? c.substr(0, 2) : std::string(2 - c.size(), '0') + c;
  throw core::ValidationError(naoImplementado("Código de Retorno", dois, "não implementado."));
}
TZAZiDebitoCPFCNPJ TZAZiDebitoAutomatico::SetTipoIdentificacao(const std::string& c) {
  if (c == "1") return cCNPJ;
  if (c == "2") return cCPF;
  throw core::ValidationError(naoImplementado("Tipo de Identificação", c, "não implementado."));
}

// ---------------------------------------------------------------- totals

void TZAZiDebitoAutomatico::LimparRegistros() {
  // Leaves folders, file names and clock as they are and resets only the records. The constructor,
  // the end of GerarRemessa and the start of LerRetorno all go through here, so a new record list
  // has to be cleared here too.
  RegistrosB.Clear();
  RegistrosC.Clear();
  RegistrosD.Clear();
  RegistrosE.Clear();
  RegistrosF.Clear();
  RegistrosH.Clear();
  RegistrosI.Clear();
  RegistrosJ.Clear();
  RegistrosK.Clear();
  RegistrosL.Clear();
  RegistrosT.Clear();
  RegistrosX.Clear();
  RegistroA = TRegistroA();
  // A fresh header is dated now, so a caller that sets no date still writes a valid one. It has to
  // follow the assignment above, which replaces the whole header.
  RegistroA.Geracao = Agora();
  RegistroZ = TRegistroZ();
}

int TZAZiDebitoAutomatico::CalcTotalRegistros() const {
  // The 2 stands for the header and the trailer, so three E records alone give 5. B, F, H, T and X
  // are left out because GerarRemessa does not write them.
  return RegistrosC.Count() + RegistrosD.Count() + RegistrosE.Count() + RegistrosI.Count() + RegistrosJ.Count() +
         RegistrosK.Count() + RegistrosL.Count() + 2;
}

core::Currency TZAZiDebitoAutomatico::CalcValorTotalRegistros() const {
  core::Currency t;
  // Only E records add to the total; amounts in J and K do not. GerarRemessa sums the same records
  // for the trailer.
  for (const TRegistroE& e : RegistrosE) t += e.Valor;
  return t;
}

// ---------------------------------------------------------------- writing

namespace {
// Strips the punctuation of a formatted document so that it fits a number field: 123.456.789-00
// becomes 12345678900, which registroDebito then fills with zeros to 14 or 15 columns.
std::string cpfcnpjDebito(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '(' && c != ')' && c != ',' && c != '-' && c != '.' && c != '/') out += c;
  return out;
}
}  // namespace

std::string TZAZiDebitoAutomatico::GerarRemessa() {
  // The destructor clears the records on every way out, thrown errors included. After a refused
  // remittance the caller therefore has to fill header and records again before trying once more.
  struct Limpar {
    TZAZiDebitoAutomatico& d;
    ~Limpar() { d.LimparRegistros(); }
  } limpar{*this};

  std::error_code ec;
  fs::create_directories(fs::path(DirArqRemessa), ec);
  // The result of creating the folder is not looked at, since the folder may already exist; what
  // decides is whether a directory is there afterwards. An empty path is refused instead of
  // standing for the current folder.
  if (DirArqRemessa.empty() || !fs::is_directory(fs::path(DirArqRemessa), ec))
    throw core::ValidationError("Diretório inválido: " + aspasDebito(DirArqRemessa) + ".");
  std::string nome = core::trimBlanks(NomeArqRemessa);
  if (nome.empty()) {
    // Without a name the file is called by year, month, day, hour, minute and second. Each part
    // after the year has two digits, so March is 03 and names sort by time.
    const auto agora = Agora().civil();
    auto dois = [](int v) { return bankslips::zeroFillCut(core::formatInt(v), 2); };
    nome = core::formatInt(agora.year) + dois(agora.month) + dois(agora.day) + dois(agora.hour) + dois(agora.minute) +
           dois(agora.second);
  }
  // The comparison ignores case, so lote.REM stays as it is, while lote.txt becomes lote.txt.rem.
  if (core::lowerAscii(fs::path(nome).extension().string()) != ".rem") nome += ".rem";
  const std::string caminho = bankslips::caminhoNaPasta(DirArqRemessa, nome);

  // The version in the header picks the layout of E and decides whether K records are written. It
  // applies to the whole file, as LerRetorno also assumes.
  const bool v5 = RegistroA.LayoutVersao == lv5;
  // The lines are all formatted in memory before a file is opened, so a field that does not fit
  // stops the remittance with nothing on disk.
  std::vector<std::string> linhas;
  // The file type is always written as remittance, whatever RegistroA.CodigoRemessa holds, and the
  // service name is fixed.
  linhas.push_back(registroDebito('A', kA,
                            {GetTipoArquivo(taRemessa), RegistroA.CodigoConvenio, RegistroA.NomeEmpresa,
                             core::formatInt(RegistroA.CodigoBanco), RegistroA.NomeBanco, core::Date(RegistroA.Geracao),
                             core::formatInt(RegistroA.NSA), GetLayoutVersao(RegistroA.LayoutVersao),
                             std::string("DEBITO AUTOMATICO"), RegistroA.ReservadoFuturo}));
  for (const TRegistroC& r : RegistrosC)
    linhas.push_back(registroDebito('C', kC,
                              {r.IdentificacaoClienteEmpresa, r.AgenciaDebito, r.IdentificacaoClienteBanco,
                               r.Ocorrencia1, r.Ocorrencia2, r.ReservadoFuturo, GetMovimentoCadastro(r.CodigoMovimento)}));
  for (const TRegistroD& r : RegistrosD)
    linhas.push_back(registroDebito('D', kD,
                              {r.IdentificacaoClienteEmpresaAnterior, r.AgenciaDebito, r.IdentificacaoClienteBanco,
                               r.IdentificacaoClienteEmpresaAtual, r.Ocorrencia, r.ReservadoFuturo,
                               GetMovimentoAlteracao(r.CodigoMovimento)}));
  // Added up along with the E lines, for the trailer.
  core::Currency soma;
  for (const TRegistroE& r : RegistrosE) {
    // The seven values shared by both versions, matching indexes 0 to 6 of kE05 and kE04; the rest
    // is appended by version below.
    std::vector<Valor> v = {r.IdentificacaoClienteEmpresa, r.AgenciaDebito, r.IdentificacaoClienteBanco,
                            r.Vencimento, r.Valor, GetDebitoMoeda(r.DebitoMoeda), r.UsoEmpresa};
    // A copy is made for each record because the tables are constant and the kind of the amount
    // depends on that record's currency.
    std::vector<Campo> layout = v5 ? std::vector<Campo>(std::begin(kE05), std::end(kE05))
                                   : std::vector<Campo>(std::begin(kE04), std::end(kE04));
    // Index 4 is the amount in both versions. In UFIR it carries 5 decimals in the same 15
    // columns, so 1.2345 is written as 123450 behind zeros.
    if (r.DebitoMoeda == mUFIR) layout[4].tipo = Tipo::V5;
    if (v5) {
      // The order has to follow kE05 from index 7 on: X or Y, document type, document number,
      // reserve, movement. In the other branch the taxes amount comes first, as in kE04.
      for (Valor x : std::vector<Valor>{GetUsoEmpresaXY(r.UsoEmpresaXY), GetTipoIdentificacao(r.TipoIdentificacao),
                                        cpfcnpjDebito(r.CPFCNPJ), r.ReservadoFuturo, GetMovimentoDebito(r.CodigoMovimento)})
        v.push_back(x);
    } else {
      for (Valor x : std::vector<Valor>{r.UsoEmpresaValorTotalTributos, GetUsoEmpresaXY(r.UsoEmpresaXY),
                                        r.ReservadoFuturo, GetMovimentoDebito(r.CodigoMovimento)})
        v.push_back(x);
    }
    linhas.push_back(registroDebito('E', layout, v));
    soma += r.Valor;
  }
  for (const TRegistroI& r : RegistrosI)
    linhas.push_back(registroDebito('I', kI,
                              {r.IdentificacaoClienteEmpresa, GetTipoIdentificacao(r.TipoIdentificacao),
                               cpfcnpjDebito(r.CPFCNPJ), r.Nome, r.Cidade, r.UF, r.ReservadoFuturo}));
  for (const TRegistroJ& r : RegistrosJ)
    linhas.push_back(registroDebito('J', kJ,
                              {core::formatInt(r.NSA), r.Geracao, core::formatInt(r.TotalRegistros), r.ValorTotal,
                               r.Processamento, r.ReservadoFuturo}));
  // Counts the K records really written. With layout 04 they are skipped, and the trailer must not
  // count them.
  int k = 0;
  if (v5) {
    for (const TRegistroK& r : RegistrosK) {
      linhas.push_back(registroDebito('K', kK,
                                {r.IdentificacaoClienteEmpresa, r.AgenciaDebito, r.IdentificacaoClienteBanco,
                                 core::formatInt(r.TipoTratamento), r.Valor, r.CodigoReceita,
                                 GetTipoIdentificacao(r.TipoIdentificacao), cpfcnpjDebito(r.CPFCNPJ), r.ReservadoFuturo}));
      ++k;
    }
  }
  for (const TRegistroL& r : RegistrosL)
    linhas.push_back(registroDebito('L', kL,
                              {r.FaturamentoContas, r.VencimentoFatura, r.RemessaArquivoBanco, r.RemessaContasFisicas,
                               r.ReservadoFuturo}));
  // The trailer counts each line of the file, itself and the header included: two C, five E and no
  // others give 9. A record kind added to this method has to be added here as well.
  const int total = RegistrosC.Count() + RegistrosD.Count() + RegistrosE.Count() + RegistrosI.Count() +
                    RegistrosJ.Count() + RegistrosL.Count() + k + 2;
  linhas.push_back(registroDebito('Z', kZ, {core::formatInt(total), soma, std::string()}));

  // Written beside its final name and renamed into place: a failure leaves no file.
  const fs::path temporario(caminho + ".parcial");
  {
    // Binary mode keeps the line ends exactly as written, CR and LF, on any platform. An old
    // partial file is overwritten.
    std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
    if (!out) throw core::ValidationError("Não foi possível criar o arquivo " + aspasDebito(temporario.string()) + ".");
    for (const std::string& l : linhas) out << l << "\r\n";
    // Closed before the check because buffered data may reach the disk only now; a full disk can
    // show up here and not in the writes above.
    out.close();
    if (out.fail()) {
      fs::remove(temporario, ec);
      throw core::ValidationError("Erro ao gravar o arquivo " + aspasDebito(caminho) + ".");
    }
  }
  // The partial file is in the same folder, so this is a rename and not a copy between disks. A
  // file already there under the final name is replaced.
  fs::rename(temporario, fs::path(caminho), ec);
  if (ec) {
    fs::remove(temporario, ec);
    throw core::ValidationError("Não foi possível gravar o arquivo " + aspasDebito(caminho) + ".");
  }
  return caminho;
}

// ---------------------------------------------------------------- reading

void TZAZiDebitoAutomatico::LerRetorno() {
  if (core::trimBlanks(NomeArqRetorno).empty()) throw core::ValidationError(aspasDebito("NomeArqRetorno") + " deve ser informado.");
  std::error_code ec;
  fs::path arquivo(NomeArqRetorno);
  // The name is first tried as a path of its own and only then inside DirArqRetorno, so a caller
  // may give a full path and leave the folder empty.
  if (!fs::is_regular_file(arquivo, ec)) {
    std::string pasta = DirArqRetorno;
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    arquivo = fs::path(pasta + NomeArqRetorno);
  }
  const std::string caminho = arquivo.string();
  if (!fs::is_regular_file(arquivo, ec)) throw core::ValidationError("Arquivo " + aspasDebito(caminho) + " não encontrado.");
  // The trailer counts the records in six digits: no return holds more than
  // 999999 records of 150 characters and their line ends, twice that in UTF-16.
  // A larger file is not read into memory at all.
  constexpr std::uintmax_t kMaxBytesRetorno = 999999ull * (kLargura + 2) * 2;
  // The limit comes to 999999 times 152 times 2, or 303999696 bytes.
  const std::uintmax_t tamanhoArquivo = fs::file_size(arquivo, ec);
  if (!ec && tamanhoArquivo > kMaxBytesRetorno)
    throw core::ValidationError("O arquivo de retorno " + aspasDebito(caminho) + " tem " +
                                std::to_string(tamanhoArquivo) +
                                " bytes, mais do que cabe em um arquivo de débito automático.");
  std::string bytes;
  {
    std::ifstream in(arquivo, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string textoArquivo = core::decodeLegacyText(bytes);
  // The UTF-8 byte order mark would push the header's letter out of column 1, and a good file
  // would be refused.
  if (core::startsWith(textoArquivo, "\xEF\xBB\xBF")) textoArquivo.erase(0, 3);
  // Removes the line ends at the close of the file and the old DOS end mark 0x1A. Left in place
  // they would become extra lines after the trailer, which the loop below refuses.
  while (!textoArquivo.empty() && (textoArquivo.back() == '\x1A' || textoArquivo.back() == '\n' ||
                                   textoArquivo.back() == '\r'))
    textoArquivo.pop_back();
  // Each line keeps its number, counted from 1, for the messages. CR LF, a lone CR and a lone LF
  // all end a line; CR LF is replaced first, or it would count as two.
  std::vector<bankslips::CnabLine> linhas;
  if (!textoArquivo.empty())
    for (std::string l : core::split(core::replaceAll(core::replaceAll(textoArquivo, "\r\n", "\n"), "\r", "\n"), '\n'))
      linhas.emplace_back(std::move(l), linhas.size() + 1);
  if (linhas.empty())
    throw core::ValidationError("O arquivo de retorno " + aspasDebito(caminho) + " está vazio. Não há dados para processar.");
  const bankslips::CnabLine& primeira = linhas.front();
  // Tells a return from any other file before parsing starts. The 2 in the second column marks a
  // return, so a remittance, which carries 1 there, is refused here.
  if (primeira.size() != kLargura || primeira.at(1) != 'A' || primeira.at(2) != '2')
    throw core::ValidationError(aspasDebito(caminho) + " não é um arquivo de retorno válido.");

  // The file is read whole into a component of its own and taken only when
  // every record fits its layout: a refused file leaves the records as they were.
  TZAZiDebitoAutomatico lido;
  // The constructor has already dated the header with the system clock. The caller's clock is
  // handed over and the records cleared again, so that the date comes from that clock.
  lido.relogio_ = relogio_;
  lido.LimparRegistros();
  // v5 is set by the header and steers how E and F are read. This works because the first line has
  // been checked to be an A record and a second one is refused.
  bool v5 = false, trailer = false;
  for (const bankslips::CnabLine& l : linhas) {
    const char c = l.at(1);
    if (trailer) l.recusar(1, 1, "código do registro", "há registros depois do trailer (registro Z)");
    // Compared by address, so only the first line itself may be a header, whatever a later line
    // contains.
    if (c == 'A' && &l != &linhas.front()) l.recusar(1, 1, "código do registro", "header (registro A) repetido");
    // Comes before any field is read, as the layouts take all 150 columns for granted.
    if (l.size() != kLargura)
      l.recusar(1, kLargura, "registro",
                "o registro tem " + core::formatInt(static_cast<std::int64_t>(l.size())) + " caracteres, e não 150");
    switch (c) {
      case 'A': {
        const RegistroLido f(l, kA);
        TRegistroA& r = lido.RegistroA;
        r.CodigoRemessa = f.codigo(0, SetTipoArquivo);
        r.CodigoConvenio = f.texto(1);
        r.NomeEmpresa = f.texto(2);
        r.CodigoBanco = f.numero(3);
        r.NomeBanco = f.texto(4);
        r.Geracao = f.data(5).dateTime();
        r.NSA = f.numero(6);
        r.LayoutVersao = f.codigo(7, SetLayoutVersao);
        r.ReservadoFuturo = f.texto(9);
        // From here on the E and F records are read by the layout of this version.
        v5 = r.LayoutVersao == lv5;
        break;
      }
      case 'B': {
        const RegistroLido f(l, kB);
        TRegistroB& r = lido.RegistrosB.New();
        r.IdentificacaoClienteEmpresa = f.texto(0);
        // Agency and account are kept as they stand, zeros included, because they are identifiers:
        // 0012 must not turn into 12.
        r.AgenciaDebito = f.bruto(1);
        r.IdentificacaoClienteBanco = f.bruto(2);
        r.DataOpcaoExclusao = f.data(3);
        r.ReservadoFuturo = f.texto(4);
        r.CodigoMovimento = f.codigo(5, SetMovimentoCadastro);
        break;
      }
      case 'C': {
        const RegistroLido f(l, kC);
        TRegistroC& r = lido.RegistrosC.New();
        r.IdentificacaoClienteEmpresa = f.texto(0);
        r.AgenciaDebito = f.bruto(1);
        r.IdentificacaoClienteBanco = f.bruto(2);
        r.Ocorrencia1 = f.texto(3);
        r.Ocorrencia2 = f.texto(4);
        r.ReservadoFuturo = f.texto(5);
        r.CodigoMovimento = f.codigo(6, SetMovimentoCadastro);
        break;
      }
      case 'D':
      case 'H': {
        // Both letters fill the same record type but go to separate lists, so the caller can still
        // tell them apart.
        const RegistroLido f(l, c == 'D' ? std::span<const Campo>(kD) : std::span<const Campo>(kH));
        TRegistroD& r = c == 'D' ? lido.RegistrosD.New() : lido.RegistrosH.New();
        r.IdentificacaoClienteEmpresaAnterior = f.texto(0);
        r.AgenciaDebito = f.bruto(1);
        r.IdentificacaoClienteBanco = f.bruto(2);
        r.IdentificacaoClienteEmpresaAtual = f.texto(3);
        r.Ocorrencia = f.texto(4);
        r.ReservadoFuturo = f.texto(5);
        r.CodigoMovimento = f.codigo(6, SetMovimentoAlteracao);
        break;
      }
      case 'E': {
        const RegistroLido f(l, v5 ? std::span<const Campo>(kE05) : std::span<const Campo>(kE04));
        TRegistroE& r = lido.RegistrosE.New();
        r.IdentificacaoClienteEmpresa = f.texto(0);
        r.AgenciaDebito = f.bruto(1);
        r.IdentificacaoClienteBanco = f.bruto(2);
        r.Vencimento = f.data(3);
        // Index 5 is read before index 4 on purpose: the currency decides whether the amount has 5
        // decimals or 2. The digits 123450 are 1.2345 in UFIR and 1234.50 in reais.
        r.DebitoMoeda = f.codigo(5, SetDebitoMoeda);
        r.Valor = f.valor(4, r.DebitoMoeda == mUFIR ? 5 : 2);
        r.UsoEmpresa = f.texto(6);
        if (v5) {
          r.UsoEmpresaXY = f.codigo(7, SetUsoEmpresaXY);
          r.TipoIdentificacao = f.codigo(8, SetTipoIdentificacao);
          // Kept as text, since a document number is not a quantity and its zeros on the left may
          // count.
          r.CPFCNPJ = f.digitos(9);
          r.ReservadoFuturo = f.texto(10);
          r.CodigoMovimento = f.codigo(11, SetMovimentoDebito);
        } else {
          // The tail of layout 04 has its own order and indexes; the taxes amount is aligned to
          // the left, unlike the main amount.
          r.UsoEmpresaValorTotalTributos = f.valorAEsquerda(7);
          r.UsoEmpresaXY = f.codigo(8, SetUsoEmpresaXY);
          r.ReservadoFuturo = f.texto(9);
          r.CodigoMovimento = f.codigo(10, SetMovimentoDebito);
        }
        break;
      }
      case 'F': {
        const RegistroLido f(l, v5 ? std::span<const Campo>(kF05) : std::span<const Campo>(kF04));
        TRegistroF& r = lido.RegistrosF.New();
        r.IdentificacaoClienteEmpresa = f.texto(0);
        r.AgenciaDebito = f.bruto(1);
        r.IdentificacaoClienteBanco = f.bruto(2);
        r.Vencimento = f.data(3);
        r.Valor = f.valor(4);
        // The bank's result for the debit. A code that is not in kRetornos refuses the whole file,
        // so an unknown result is not taken for a paid or an unpaid one.
        r.CodigoRetorno = f.codigo(5, SetRetorno);
        r.UsoEmpresa = f.texto(6);
        // Only layout 05 carries the document. In 04 the indexes after the company's text move
        // down by two, so the movement is 8 and not 10.
        if (v5) {
          r.TipoIdentificacao = f.codigo(7, SetTipoIdentificacao);
          r.CPFCNPJ = f.digitos(8);
          r.ReservadoFuturo = f.texto(9);
          r.CodigoMovimento = f.codigo(10, SetMovimentoDebito);
        } else {
          r.ReservadoFuturo = f.texto(7);
          r.CodigoMovimento = f.codigo(8, SetMovimentoDebito);
        }
        break;
      }
      case 'I': {
        const RegistroLido f(l, kI);
        TRegistroI& r = lido.RegistrosI.New();
        r.IdentificacaoClienteEmpresa = f.texto(0);
        r.TipoIdentificacao = f.codigo(1, SetTipoIdentificacao);
        // This field has 14 columns here and 15 in the other records, so texts from the two may
        // differ in their zeros on the left.
        r.CPFCNPJ = f.digitos(2);
        r.Nome = f.texto(3);
        r.Cidade = f.texto(4);
        r.UF = f.texto(5);
        r.ReservadoFuturo = f.texto(6);
        break;
      }
      case 'J': {
        const RegistroLido f(l, kJ);
        TRegistroJ& r = lido.RegistrosJ.New();
        r.NSA = f.numero(0);
        r.Geracao = f.data(1);
        r.TotalRegistros = f.numero(2);
        r.ValorTotal = f.valor(3);
        r.Processamento = f.data(4);
        r.ReservadoFuturo = f.texto(5);
        break;
      }
      case 'K': {
        const RegistroLido f(l, kK);
        TRegistroK& r = lido.RegistrosK.New();
        r.IdentificacaoClienteEmpresa = f.texto(0);
        r.AgenciaDebito = f.bruto(1);
        r.IdentificacaoClienteBanco = f.bruto(2);
        // A treatment left blank is the first.
        r.TipoTratamento = core::trimBlanks(f.bruto(3)).empty() ? 1 : f.numero(3);
        r.Valor = f.valor(4);
        // The code is aligned to the right, so its blanks are in front; texto trims only the end
        // and would keep them.
        r.CodigoReceita = core::trimBlanks(f.bruto(5));
        r.TipoIdentificacao = f.codigo(6, SetTipoIdentificacao);
        r.CPFCNPJ = f.digitos(7);
        r.ReservadoFuturo = f.texto(8);
        break;
      }
      case 'L': {
        const RegistroLido f(l, kL);
        TRegistroL& r = lido.RegistrosL.New();
        r.FaturamentoContas = f.data(0);
        r.VencimentoFatura = f.data(1);
        r.RemessaArquivoBanco = f.data(2);
        r.RemessaContasFisicas = f.data(3);
        r.ReservadoFuturo = f.texto(4);
        break;
      }
      case 'T': {
        const RegistroLido f(l, kT);
        TRegistroT& r = lido.RegistrosT.New();
        // Stored as read, for the caller; nothing here is compared with the records before it.
        r.Total = f.numero(0);
        r.ValorTotal = f.valor(1);
        r.ReservadoFuturo = f.texto(2);
        break;
      }
      case 'X': {
        const RegistroLido f(l, kX);
        TRegistroX& r = lido.RegistrosX.New();
        r.CodigoAgencia = f.texto(0);
        r.NomeAgencia = f.texto(1);
        r.EnderecoAgencia = f.texto(2);
        r.Numero = f.texto(3);
        // Kept with its blanks and zeros, as a postal code may begin with 0.
        r.CEP = f.bruto(4);
        r.NomeCidade = f.texto(5);
        r.UF = f.texto(6);
        r.SituacaoAgencia = f.codigo(7, SetSituacaoAgencia);
        r.ReservadoFuturo = f.texto(8);
        break;
      }
      case 'Z': {
        const RegistroLido f(l, kZ);
        TRegistroZ& r = lido.RegistroZ;
        r.Total = f.numero(0);
        r.ValorTotal = f.valor(1);
        r.ReservadoFuturo = f.texto(2);
        // The trailer counts every record of the file, header and trailer included.
        if (r.Total != static_cast<std::int32_t>(linhas.size()))
          l.recusar(2, 7, f.campo(0).nome,
                    "o trailer conta " + core::formatInt(r.Total) + " registros e o arquivo tem " +
                        core::formatInt(static_cast<std::int64_t>(linhas.size())));
        // Set only after the count has matched. From now on any further line is refused at the top
        // of the loop.
        trailer = true;
        break;
      }
      default:
        l.recusar(1, 1, "código do registro",
                  "Registro " + aspasDebito(std::string(l.copy(1, 1))) + " não identificado.");
    }
  }
  // A file cut off in transfer has valid records but no trailer, so it is refused here, with the
  // last line as the place of the error.
  if (!trailer) linhas.back().recusar(1, 1, "código do registro", "o arquivo termina sem o trailer (registro Z)");

  // Reached only when the whole file has been accepted. Records and header replace the old ones,
  // while folders, names and clock stay. A record list added to the class needs its own move here,
  // or what was read into it is lost with lido.
  RegistroA = std::move(lido.RegistroA);
  RegistrosB = std::move(lido.RegistrosB);
  RegistrosC = std::move(lido.RegistrosC);
  RegistrosD = std::move(lido.RegistrosD);
  RegistrosE = std::move(lido.RegistrosE);
  RegistrosF = std::move(lido.RegistrosF);
  RegistrosH = std::move(lido.RegistrosH);
  RegistrosI = std::move(lido.RegistrosI);
  RegistrosJ = std::move(lido.RegistrosJ);
  RegistrosK = std::move(lido.RegistrosK);
  RegistrosL = std::move(lido.RegistrosL);
  RegistrosT = std::move(lido.RegistrosT);
  RegistrosX = std::move(lido.RegistrosX);
  RegistroZ = std::move(lido.RegistroZ);
}

}  // namespace orvane::finance
