#include "finance/titles/collection/model/debito_automatico.h"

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

// Field kinds: text cut and blank-filled on the right; number zero-filled on
// the left; date yyyymmdd; amount as its digits with 2 or 5 decimals; a code;
// digits on the left filled with blanks; text on the right filled with blanks.
enum class Tipo { A, N, D, V2, V5, C, Esquerda, Direita };
struct Campo {
  int pos;
  int tam;
  Tipo tipo;
  const char* nome;
};
using Valor = std::variant<std::string, core::Date, core::Currency>;

// The record layouts: position, width, kind and name of every field after
// the record letter.
constexpr Campo kA[] = {{2, 1, Tipo::C, "CodigoRemessa"},   {3, 20, Tipo::A, "CodigoConvenio"},
                        {23, 20, Tipo::A, "NomeEmpresa"},   {43, 3, Tipo::N, "CodigoBanco"},
                        {46, 20, Tipo::A, "NomeBanco"},     {66, 8, Tipo::D, "Geracao"},
                        {74, 6, Tipo::N, "NSA"},            {80, 2, Tipo::C, "LayoutVersao"},
                        {82, 17, Tipo::A, "Servico"},       {99, 52, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kB[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "DataOpcaoExclusao"},
                        {53, 97, Tipo::A, "ReservadoFuturo"},            {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kC[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 40, Tipo::A, "Ocorrencia1"},
                        {85, 40, Tipo::A, "Ocorrencia2"},                {125, 25, Tipo::A, "ReservadoFuturo"},
                        {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kD[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresaAnterior"},
                        {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},
                        {45, 25, Tipo::A, "IdentificacaoClienteEmpresaAtual"},
                        {70, 60, Tipo::A, "Ocorrencia"},
                        {130, 20, Tipo::A, "ReservadoFuturo"},
                        {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kH[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresaAnterior"},
                        {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},
                        {45, 25, Tipo::A, "IdentificacaoClienteEmpresaAtual"},
                        {70, 58, Tipo::A, "Ocorrencia"},
                        {128, 22, Tipo::A, "ReservadoFuturo"},
                        {150, 1, Tipo::C, "CodigoMovimento"}};
// E: the amount's kind (2 or 5 decimals) follows the currency.
constexpr Campo kE05[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                          {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "Vencimento"},
                          {53, 15, Tipo::V2, "Valor"},                     {68, 2, Tipo::C, "DebitoMoeda"},
                          {70, 59, Tipo::A, "UsoEmpresa"},                 {129, 1, Tipo::C, "UsoEmpresaXY"},
                          {130, 1, Tipo::C, "TipoIdentificacao"},          {131, 15, Tipo::N, "CPFCNPJ"},
                          {146, 4, Tipo::A, "ReservadoFuturo"},            {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kE04[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"},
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
constexpr Campo kF05[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                          {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "Vencimento"},
                          {53, 15, Tipo::V2, "Valor"},                     {68, 2, Tipo::C, "CodigoRetorno"},
                          {70, 60, Tipo::A, "UsoEmpresa"},                 {130, 1, Tipo::C, "TipoIdentificacao"},
                          {131, 15, Tipo::N, "CPFCNPJ"},                   {146, 4, Tipo::A, "ReservadoFuturo"},
                          {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kF04[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                          {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 8, Tipo::D, "Vencimento"},
                          {53, 15, Tipo::V2, "Valor"},                     {68, 2, Tipo::C, "CodigoRetorno"},
                          {70, 70, Tipo::A, "UsoEmpresa"},                 {140, 10, Tipo::A, "ReservadoFuturo"},
                          {150, 1, Tipo::C, "CodigoMovimento"}};
constexpr Campo kI[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"}, {27, 1, Tipo::C, "TipoIdentificacao"},
                        {28, 14, Tipo::N, "CPFCNPJ"},                    {42, 40, Tipo::A, "Nome"},
                        {82, 30, Tipo::A, "Cidade"},                     {112, 2, Tipo::A, "UF"},
                        {114, 37, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kJ[] = {{2, 6, Tipo::N, "NSA"},           {8, 8, Tipo::D, "Geracao"},
                        {16, 6, Tipo::N, "TotalRegistros"}, {22, 17, Tipo::V2, "ValorTotal"},
                        {39, 8, Tipo::D, "Processamento"}, {47, 104, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kK[] = {{2, 25, Tipo::A, "IdentificacaoClienteEmpresa"}, {27, 4, Tipo::N, "AgenciaDebito"},
                        {31, 14, Tipo::N, "IdentificacaoClienteBanco"},  {45, 2, Tipo::N, "TipoTratamento"},
                        {47, 15, Tipo::V2, "Valor"},                     {62, 4, Tipo::Direita, "CodigoReceita"},
                        {66, 1, Tipo::C, "TipoIdentificacao"},           {67, 15, Tipo::N, "CPFCNPJ"},
                        {82, 69, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kL[] = {{2, 8, Tipo::D, "FaturamentoContas"},   {10, 8, Tipo::D, "VencimentoFatura"},
                        {18, 8, Tipo::D, "RemessaArquivoBanco"}, {26, 8, Tipo::D, "RemessaContasFisicas"},
                        {34, 117, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kT[] = {{2, 6, Tipo::N, "Total"}, {8, 17, Tipo::V2, "ValorTotal"}, {25, 126, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kX[] = {{2, 4, Tipo::A, "CodigoAgencia"},  {6, 30, Tipo::A, "NomeAgencia"},
                        {36, 30, Tipo::A, "EnderecoAgencia"}, {66, 5, Tipo::A, "Numero"},
                        {71, 8, Tipo::A, "CEP"},            {79, 20, Tipo::A, "NomeCidade"},
                        {99, 2, Tipo::A, "UF"},             {101, 1, Tipo::C, "SituacaoAgencia"},
                        {102, 49, Tipo::A, "ReservadoFuturo"}};
constexpr Campo kZ[] = {{2, 6, Tipo::N, "Total"}, {8, 17, Tipo::V2, "ValorTotal"}, {25, 126, Tipo::A, "ReservadoFuturo"}};

constexpr std::size_t kLargura = 150;

std::string aspasDebito(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] void excedeDebito(const Campo& c, char letra) {
  throw core::ValidationError("Campo " + std::string(c.nome) + " do registro " + std::string(1, letra) + " excede " +
                              core::formatInt(c.tam) + " posições.");
}

std::string digitosDoValor(core::Currency v, int decimais, const Campo& c, char letra) {
  if (v < core::Currency{})
    throw core::ValidationError("Campo " + std::string(c.nome) + " do registro " + std::string(1, letra) +
                                " não aceita valor negativo.");
  const std::int64_t raw = v.raw();
  const std::int64_t escalado = decimais == 5 ? raw * 10 : (raw + 50) / 100;
  return core::formatInt(escalado);
}

// One record line in Windows-1252, its fields formatted by the layout.
std::string registroDebito(char letra, std::span<const Campo> campos, const std::vector<Valor>& valores) {
  std::string linha(1, letra);
  for (std::size_t i = 0; i < campos.size(); ++i) {
    const Campo& c = campos[i];
    if (static_cast<std::size_t>(c.pos) != linha.size() + 1)
      throw std::logic_error(std::string("layout de registro ") + letra + " fora de ordem em " + c.nome);
    const Valor& v = valores.at(i);
    const auto tam = static_cast<std::size_t>(c.tam);
    std::string s;
    switch (c.tipo) {
      case Tipo::A: {
        s = core::utf8ToCp1252(core::trimBlanks(std::get<std::string>(v)));
        s = s.size() > tam ? s.substr(0, tam) : s + std::string(tam - s.size(), ' ');
        break;
      }
      case Tipo::N: {
        s = core::utf8ToCp1252(core::trimBlanks(std::get<std::string>(v)));
        if (s.size() > tam) excedeDebito(c, letra);
        s = std::string(tam - s.size(), '0') + s;
        break;
      }
      case Tipo::D: {
        const core::Date d = std::get<core::Date>(v);
        if (d.isEmpty()) {
          s = std::string(tam, '0');
        } else {
          const auto k = d.civil();
          s = bankslips::zeroFillCut(core::formatInt(k.year), 4) + bankslips::zeroFillCut(core::formatInt(k.month), 2) +
              bankslips::zeroFillCut(core::formatInt(k.day), 2);
        }
        break;
      }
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
        s += std::string(tam - s.size(), ' ');
        break;
      }
      case Tipo::Direita: {
        s = core::utf8ToCp1252(core::trimBlanks(std::get<std::string>(v)));
        if (s.size() > tam) excedeDebito(c, letra);
        s = std::string(tam - s.size(), ' ') + s;
        break;
      }
      case Tipo::C: {
        s = std::get<std::string>(v);
        s += std::string(tam > s.size() ? tam - s.size() : 0, ' ');
        break;
      }
    }
    linha += s;
  }
  if (linha.size() != kLargura)
    throw core::ValidationError("Registro " + aspasDebito(std::string(1, letra)) + " inválido, deve conter 150 posições.");
  return linha;
}

// The fields of a return line by the layout, as text (UTF-8).
std::vector<std::string> camposDebito(const bankslips::CnabLine& l, std::span<const Campo> layout) {
  std::vector<std::string> out;
  out.reserve(layout.size());
  for (const Campo& c : layout) out.emplace_back(l.copy(static_cast<std::size_t>(c.pos), static_cast<std::size_t>(c.tam)));
  return out;
}

std::string textoDebito(const std::string& s) { return core::trimRight(s); }
std::int32_t numeroDebito(const std::string& s) {
  const std::string t = core::trimBlanks(s);
  if (t.empty()) return 0;
  for (char c : t)
    if (c < '0' || c > '9') return 0;
  return static_cast<std::int32_t>(core::parseInt64(t));
}
core::Date dataDebito(const std::string& s) {
  if (s.size() != 8) return {};
  for (char c : s)
    if (c < '0' || c > '9') return {};
  const int a = static_cast<int>(core::parseInt64(s.substr(0, 4)));
  const int m = static_cast<int>(core::parseInt64(s.substr(4, 2)));
  const int d = static_cast<int>(core::parseInt64(s.substr(6, 2)));
  if (a == 0 || m < 1 || m > 12 || d < 1 || d > 31) return {};
  return core::Date::fromCivil(a, m, d);
}
core::Currency valorDebito(const std::string& s, int decimais) {
  const std::string t = core::trimBlanks(s);
  if (t.empty()) return {};
  for (char c : t)
    if (c < '0' || c > '9') return {};
  const std::int64_t n = core::parseInt64(t);
  return decimais == 5 ? core::Currency::fromRaw(n / 10) : core::Currency::fromRaw(n * 100);
}

std::string naoImplementado(const char* o, const std::string& codigo, const char* fim) {
  return std::string(o) + " " + aspasDebito(codigo) + " " + fim;
}

}  // namespace

TZAZiDebitoAutomatico::TZAZiDebitoAutomatico() { LimparRegistros(); }

core::DateTime TZAZiDebitoAutomatico::Agora() const { return relogio_ ? relogio_() : bankslips::relogioDoSistema(); }

// ---------------------------------------------------------------- codes

std::string TZAZiDebitoAutomatico::GetTipoArquivo(TZAZiDebitoTipoArquivo v) {
  return v == taRemessa ? "1" : v == taRetorno ? "2" : "-1";
}
std::string TZAZiDebitoAutomatico::GetLayoutVersao(TZAZiDebitoLayoutVersao v) {
  return v == lv4 ? "04" : v == lv5 ? "05" : "-1";
}
std::string TZAZiDebitoAutomatico::GetMovimentoCadastro(TZAZiDebitoMovimentoCadastro v) {
  return v == mcExclusao ? "1" : v == mcInclusao ? "2" : "-1";
}
std::string TZAZiDebitoAutomatico::GetMovimentoAlteracao(TZAZiDebitoMovimentoAlteracao v) {
  return v == maAlteracao ? "0" : v == maExclusao ? "1" : "-1";
}
std::string TZAZiDebitoAutomatico::GetDebitoMoeda(TZAZiDebitoMoeda v) {
  return v == mUFIR ? "01" : v == mREAL ? "03" : "-1";
}
std::string TZAZiDebitoAutomatico::GetUsoEmpresaXY(TZAZiDebitoUsoEmpresaXY v) {
  return v == ueX ? "X" : v == ueY ? "Y" : " ";
}
std::string TZAZiDebitoAutomatico::GetMovimentoDebito(TZAZiDebitoMovimentoDebito v) {
  return v == mdDebitoNormal ? "0" : v == mdCancelamento ? "1" : "-1";
}
std::string TZAZiDebitoAutomatico::GetSituacaoAgencia(TZAZiDebitoSituacaoAgencia v) {
  return v == saAtiva ? "A" : v == saRegimeEncerramento ? "B" : "-1";
}
std::string TZAZiDebitoAutomatico::GetTipoIdentificacao(TZAZiDebitoCPFCNPJ v) {
  return v == cCNPJ ? "1" : v == cCPF ? "2" : "-1";
}

namespace {
constexpr const char* kRetornos[] = {"00", "01", "02", "04", "05", "10", "12", "13", "14", "15",
                                     "18", "19", "20", "30", "31", "96", "97", "98", "99"};
}

std::string TZAZiDebitoAutomatico::GetRetorno(TZAZiDebitoRetorno v) {
  const auto i = static_cast<std::size_t>(v);
  return i < std::size(kRetornos) ? kRetornos[i] : "-1";
}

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
  RegistroA.Geracao = Agora();
  RegistroZ = TRegistroZ();
}

int TZAZiDebitoAutomatico::CalcTotalRegistros() const {
  return RegistrosC.Count() + RegistrosD.Count() + RegistrosE.Count() + RegistrosI.Count() + RegistrosJ.Count() +
         RegistrosK.Count() + RegistrosL.Count() + 2;
}

core::Currency TZAZiDebitoAutomatico::CalcValorTotalRegistros() const {
  core::Currency t;
  for (const TRegistroE& e : RegistrosE) t += e.Valor;
  return t;
}

// ---------------------------------------------------------------- writing

namespace {
std::string cpfcnpjDebito(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '(' && c != ')' && c != ',' && c != '-' && c != '.' && c != '/') out += c;
  return out;
}
}  // namespace

std::string TZAZiDebitoAutomatico::GerarRemessa() {
  struct Limpar {
    TZAZiDebitoAutomatico& d;
    ~Limpar() { d.LimparRegistros(); }
  } limpar{*this};

  std::error_code ec;
  fs::create_directories(fs::path(DirArqRemessa), ec);
  if (DirArqRemessa.empty() || !fs::is_directory(fs::path(DirArqRemessa), ec))
    throw core::ValidationError("Diretório inválido: " + aspasDebito(DirArqRemessa) + ".");
  std::string nome = core::trimBlanks(NomeArqRemessa);
  if (nome.empty()) {
    const auto agora = Agora().civil();
    auto dois = [](int v) { return bankslips::zeroFillCut(core::formatInt(v), 2); };
    nome = core::formatInt(agora.year) + dois(agora.month) + dois(agora.day) + dois(agora.hour) + dois(agora.minute) +
           dois(agora.second);
  }
  if (core::lowerAscii(fs::path(nome).extension().string()) != ".rem") nome += ".rem";
  const std::string caminho = bankslips::caminhoNaPasta(DirArqRemessa, nome);

  const bool v5 = RegistroA.LayoutVersao == lv5;
  std::vector<std::string> linhas;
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
  core::Currency soma;
  for (const TRegistroE& r : RegistrosE) {
    std::vector<Valor> v = {r.IdentificacaoClienteEmpresa, r.AgenciaDebito, r.IdentificacaoClienteBanco,
                            r.Vencimento, r.Valor, GetDebitoMoeda(r.DebitoMoeda), r.UsoEmpresa};
    std::vector<Campo> layout = v5 ? std::vector<Campo>(std::begin(kE05), std::end(kE05))
                                   : std::vector<Campo>(std::begin(kE04), std::end(kE04));
    if (r.DebitoMoeda == mUFIR) layout[4].tipo = Tipo::V5;
    if (v5) {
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
  const int total = RegistrosC.Count() + RegistrosD.Count() + RegistrosE.Count() + RegistrosI.Count() +
                    RegistrosJ.Count() + RegistrosL.Count() + k + 2;
  linhas.push_back(registroDebito('Z', kZ, {core::formatInt(total), soma, std::string()}));

  // Written beside its final name and renamed into place: a failure leaves no file.
  const fs::path temporario(caminho + ".parcial");
  {
    std::ofstream out(temporario, std::ios::binary | std::ios::trunc);
    if (!out) throw core::ValidationError("Não foi possível criar o arquivo " + aspasDebito(temporario.string()) + ".");
    for (const std::string& l : linhas) out << l << "\r\n";
    out.close();
    if (out.fail()) {
      fs::remove(temporario, ec);
      throw core::ValidationError("Erro ao gravar o arquivo " + aspasDebito(caminho) + ".");
    }
  }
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
  if (!fs::is_regular_file(arquivo, ec)) {
    std::string pasta = DirArqRetorno;
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    arquivo = fs::path(pasta + NomeArqRetorno);
  }
  const std::string caminho = arquivo.string();
  if (!fs::is_regular_file(arquivo, ec)) throw core::ValidationError("Arquivo " + aspasDebito(caminho) + " não encontrado.");
  std::string bytes;
  {
    std::ifstream in(arquivo, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string textoArquivo = core::decodeLegacyText(bytes);
  if (core::startsWith(textoArquivo, "\xEF\xBB\xBF")) textoArquivo.erase(0, 3);
  while (!textoArquivo.empty() && (textoArquivo.back() == '\x1A' || textoArquivo.back() == '\n' ||
                                   textoArquivo.back() == '\r'))
    textoArquivo.pop_back();
  std::vector<bankslips::CnabLine> linhas;
  if (!textoArquivo.empty())
    for (std::string l : core::split(core::replaceAll(core::replaceAll(textoArquivo, "\r\n", "\n"), "\r", "\n"), '\n'))
      linhas.emplace_back(std::move(l));
  if (linhas.empty())
    throw core::ValidationError("O arquivo de retorno " + aspasDebito(caminho) + " está vazio. Não há dados para processar.");
  const bankslips::CnabLine& primeira = linhas.front();
  if (primeira.size() != kLargura || primeira.at(1) != 'A' || primeira.at(2) != '2')
    throw core::ValidationError(aspasDebito(caminho) + " não é um arquivo de retorno válido.");

  LimparRegistros();
  bool v5 = false;
  for (const bankslips::CnabLine& l : linhas) {
    const std::string letra(l.copy(1, 1));
    const char c = letra.empty() ? '\0' : letra[0];
    switch (c) {
      case 'A': {
        const auto f = camposDebito(l, kA);
        RegistroA.CodigoRemessa = SetTipoArquivo(f[0]);
        RegistroA.CodigoConvenio = textoDebito(f[1]);
        RegistroA.NomeEmpresa = textoDebito(f[2]);
        RegistroA.CodigoBanco = numeroDebito(f[3]);
        RegistroA.NomeBanco = textoDebito(f[4]);
        RegistroA.Geracao = dataDebito(f[5]).dateTime();
        RegistroA.NSA = numeroDebito(f[6]);
        RegistroA.LayoutVersao = SetLayoutVersao(f[7]);
        RegistroA.ReservadoFuturo = textoDebito(f[9]);
        v5 = RegistroA.LayoutVersao == lv5;
        break;
      }
      case 'B': {
        const auto f = camposDebito(l, kB);
        TRegistroB& r = RegistrosB.New();
        r.IdentificacaoClienteEmpresa = textoDebito(f[0]);
        r.AgenciaDebito = f[1];
        r.IdentificacaoClienteBanco = f[2];
        r.DataOpcaoExclusao = dataDebito(f[3]);
        r.ReservadoFuturo = textoDebito(f[4]);
        r.CodigoMovimento = SetMovimentoCadastro(f[5]);
        break;
      }
      case 'C': {
        const auto f = camposDebito(l, kC);
        TRegistroC& r = RegistrosC.New();
        r.IdentificacaoClienteEmpresa = textoDebito(f[0]);
        r.AgenciaDebito = f[1];
        r.IdentificacaoClienteBanco = f[2];
        r.Ocorrencia1 = textoDebito(f[3]);
        r.Ocorrencia2 = textoDebito(f[4]);
        r.ReservadoFuturo = textoDebito(f[5]);
        r.CodigoMovimento = SetMovimentoCadastro(f[6]);
        break;
      }
      case 'D':
      case 'H': {
        const auto f = camposDebito(l, c == 'D' ? std::span<const Campo>(kD) : std::span<const Campo>(kH));
        TRegistroD& r = c == 'D' ? RegistrosD.New() : RegistrosH.New();
        r.IdentificacaoClienteEmpresaAnterior = textoDebito(f[0]);
        r.AgenciaDebito = f[1];
        r.IdentificacaoClienteBanco = f[2];
        r.IdentificacaoClienteEmpresaAtual = textoDebito(f[3]);
        r.Ocorrencia = textoDebito(f[4]);
        r.ReservadoFuturo = textoDebito(f[5]);
        r.CodigoMovimento = SetMovimentoAlteracao(f[6]);
        break;
      }
      case 'E': {
        const auto f = camposDebito(l, v5 ? std::span<const Campo>(kE05) : std::span<const Campo>(kE04));
        TRegistroE& r = RegistrosE.New();
        r.IdentificacaoClienteEmpresa = textoDebito(f[0]);
        r.AgenciaDebito = f[1];
        r.IdentificacaoClienteBanco = f[2];
        r.Vencimento = dataDebito(f[3]);
        r.DebitoMoeda = SetDebitoMoeda(f[5]);
        r.Valor = valorDebito(f[4], r.DebitoMoeda == mUFIR ? 5 : 2);
        r.UsoEmpresa = textoDebito(f[6]);
        if (v5) {
          r.UsoEmpresaXY = SetUsoEmpresaXY(f[7]);
          r.TipoIdentificacao = SetTipoIdentificacao(f[8]);
          r.CPFCNPJ = f[9];
          r.ReservadoFuturo = textoDebito(f[10]);
          r.CodigoMovimento = SetMovimentoDebito(f[11]);
        } else {
          r.UsoEmpresaValorTotalTributos = valorDebito(core::trimBlanks(f[7]), 2);
          r.UsoEmpresaXY = SetUsoEmpresaXY(f[8]);
          r.ReservadoFuturo = textoDebito(f[9]);
          r.CodigoMovimento = SetMovimentoDebito(f[10]);
        }
        break;
      }
      case 'F': {
        const auto f = camposDebito(l, v5 ? std::span<const Campo>(kF05) : std::span<const Campo>(kF04));
        TRegistroF& r = RegistrosF.New();
        r.IdentificacaoClienteEmpresa = textoDebito(f[0]);
        r.AgenciaDebito = f[1];
        r.IdentificacaoClienteBanco = f[2];
        r.Vencimento = dataDebito(f[3]);
        r.Valor = valorDebito(f[4], 2);
        r.CodigoRetorno = SetRetorno(f[5]);
        r.UsoEmpresa = textoDebito(f[6]);
        if (v5) {
          r.TipoIdentificacao = SetTipoIdentificacao(f[7]);
          r.CPFCNPJ = f[8];
          r.ReservadoFuturo = textoDebito(f[9]);
          r.CodigoMovimento = SetMovimentoDebito(f[10]);
        } else {
          r.ReservadoFuturo = textoDebito(f[7]);
          r.CodigoMovimento = SetMovimentoDebito(f[8]);
        }
        break;
      }
      case 'I': {
        const auto f = camposDebito(l, kI);
        TRegistroI& r = RegistrosI.New();
        r.IdentificacaoClienteEmpresa = textoDebito(f[0]);
        r.TipoIdentificacao = SetTipoIdentificacao(f[1]);
        r.CPFCNPJ = f[2];
        r.Nome = textoDebito(f[3]);
        r.Cidade = textoDebito(f[4]);
        r.UF = textoDebito(f[5]);
        r.ReservadoFuturo = textoDebito(f[6]);
        break;
      }
      case 'J': {
        const auto f = camposDebito(l, kJ);
        TRegistroJ& r = RegistrosJ.New();
        r.NSA = numeroDebito(f[0]);
        r.Geracao = dataDebito(f[1]);
        r.TotalRegistros = numeroDebito(f[2]);
        r.ValorTotal = valorDebito(f[3], 2);
        r.Processamento = dataDebito(f[4]);
        r.ReservadoFuturo = textoDebito(f[5]);
        break;
      }
      case 'K': {
        const auto f = camposDebito(l, kK);
        TRegistroK& r = RegistrosK.New();
        r.IdentificacaoClienteEmpresa = textoDebito(f[0]);
        r.AgenciaDebito = f[1];
        r.IdentificacaoClienteBanco = f[2];
        const std::string tt = core::trimBlanks(f[3]);
        r.TipoTratamento = !tt.empty() && tt.find_first_not_of("0123456789") == std::string::npos
                               ? static_cast<std::int32_t>(core::parseInt64(tt))
                               : 1;
        r.Valor = valorDebito(f[4], 2);
        r.CodigoReceita = core::trimBlanks(f[5]);
        r.TipoIdentificacao = SetTipoIdentificacao(f[6]);
        r.CPFCNPJ = f[7];
        r.ReservadoFuturo = textoDebito(f[8]);
        break;
      }
      case 'L': {
        const auto f = camposDebito(l, kL);
        TRegistroL& r = RegistrosL.New();
        r.FaturamentoContas = dataDebito(f[0]);
        r.VencimentoFatura = dataDebito(f[1]);
        r.RemessaArquivoBanco = dataDebito(f[2]);
        r.RemessaContasFisicas = dataDebito(f[3]);
        r.ReservadoFuturo = textoDebito(f[4]);
        break;
      }
      case 'T': {
        const auto f = camposDebito(l, kT);
        TRegistroT& r = RegistrosT.New();
        r.Total = numeroDebito(f[0]);
        r.ValorTotal = valorDebito(f[1], 2);
        r.ReservadoFuturo = textoDebito(f[2]);
        break;
      }
      case 'X': {
        const auto f = camposDebito(l, kX);
        TRegistroX& r = RegistrosX.New();
        r.CodigoAgencia = textoDebito(f[0]);
        r.NomeAgencia = textoDebito(f[1]);
        r.EnderecoAgencia = textoDebito(f[2]);
        r.Numero = textoDebito(f[3]);
        r.CEP = f[4];
        r.NomeCidade = textoDebito(f[5]);
        r.UF = textoDebito(f[6]);
        r.SituacaoAgencia = SetSituacaoAgencia(f[7]);
        r.ReservadoFuturo = textoDebito(f[8]);
        break;
      }
      case 'Z': {
        const auto f = camposDebito(l, kZ);
        RegistroZ.Total = numeroDebito(f[0]);
        RegistroZ.ValorTotal = valorDebito(f[1], 2);
        RegistroZ.ReservadoFuturo = textoDebito(f[2]);
        break;
      }
      default:
        throw core::ValidationError("Registro " + aspasDebito(letra) + " não identificado.");
    }
  }
}

}  // namespace orvane::finance
