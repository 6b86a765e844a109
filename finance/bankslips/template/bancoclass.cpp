/*
 * Supplies the general rules from which a bank layout builds a slip: the 44-digit bar code, the
 * digitable line taken from it, printed fields and the codes of remittance files. Title data comes
 * in as an argument, while beneficiary and boleto settings are reached through the owning
 * TZAZiBanco. MontarCodigoBarras joins the free field to bank, due date and value, and the result
 * is the input of MontarLinhaDigitavel. Check digits share one calculator, fpModulo, so a
 * calculation has to set its parameters before Calcular and read the digit before another starts.
 */
#include "finance/bankslips/template/bancoclass.h"

#include <cstdlib>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"

// The template layout: constants, bar code, digitable line, check digits,
// printed fields, mandatory data and the rules that turn title data into codes.
namespace orvane::finance::bankslips {

namespace {

const core::Date kBaseFator = core::Date::fromCivil(2000, 7, 3);

bool is44Digits(const std::string& s) { return s.size() == 44 && isAllDigits(s); }

}  // namespace

// The owner is held by address and used by the accessors below, so it has to outlive this object.
TZAZiBancoClass::TZAZiBancoClass(TZAZiBanco& owner) : fpAOwner(&owner) {}

TZAZiBancoClass::~TZAZiBancoClass() = default;

TZAZiBoleto& TZAZiBancoClass::Boleto() const { return fpAOwner->ZAZiBoleto(); }
TZAZiCedente& TZAZiBancoClass::Cedente() const { return fpAOwner->ZAZiBoleto().Cedente(); }
core::DateTime TZAZiBancoClass::Agora() const { return fpAOwner->ZAZiBoleto().Agora(); }

bool TZAZiBancoClass::PossuiRemessa(TZAZiLayoutRemessa) const { return false; }

std::string TZAZiBancoClass::GetLocalPagamento() {
  return core::replaceAll("Pagar preferencialmente nas agencias do %s", "%s", fpNome);
}

std::string TZAZiBancoClass::CalcularDVCodigoBarras(const std::string& codigoBarras) {
  // The 44 digits of a bar code less the check digit itself, which sits in position 5.
  if (codigoBarras.size() != 43 || !isAllDigits(codigoBarras))
    throw EZAZiBoleto("Código de barras sem o dígito deve ter 43 dígitos: " + codigoBarras);
  // Puts the standard settings back first, since MontarLinhaDigitavel leaves modulus-10 ones in
  // the shared calculator.
  fpModulo.CalculoPadrao();
  fpModulo.Documento = codigoBarras;
  fpModulo.Calcular();
  // Remainders 0 and 1 (digit 0 of the modulus-11 rule) give 1: the digit is never 0.
  int d = fpModulo.DigitoFinal();
  return std::string(1, static_cast<char>('0' + (d == 0 ? 1 : d)));
}

std::string TZAZiBancoClass::DefineFatorVencimento(core::Date vencimento) {
  if (vencimento.isEmpty()) return "0000";
  // Signed count: 21/02/2025 is 8999 days on and gives 9999, the next day gives 9000 % 9000 + 1000
  // = 1000. A count of -999 keeps its sign in the remainder and gives 1, written 0001.
  std::int64_t dias = daysBetween(kBaseFator, vencimento);
  // Dates up to 07/10/1997 give 0000; from 03/07/2000 the factor runs 1000..9999
  // and rolls over to 1000 every 9000 days (the first time after 21/02/2025).
  std::int64_t fator = dias <= -1000 ? 0 : dias % 9000 + 1000;
  if (fator <= 0) fator = 0;
  return zeroFillCut(core::formatInt(fator), 4);
}

std::string TZAZiBancoClass::DefineValorMoraJuros(int tamanho, const TZAZiTitulo& titulo) {
  // The decimals become implied: 1.25 with two decimal places is sent as 125, padded with zeros to
  // tamanho.
  std::int64_t v = scaleHalfEven(titulo.ValorMoraJuros, fpCasasDecimaisMoraJuros);
  return zeroFill(core::formatInt(v), tamanho, "valor de juros de mora");
}

std::string TZAZiBancoClass::DefineBaseDigitoNossoNumero(const TZAZiTitulo& titulo) {
  // Plain concatenation, so carteira 09 and number 123 give 09123; the digits and their order
  // decide the check digit.
  return titulo.Carteira() + titulo.NossoNumero();
}

// Reads the result left in fpModulo, so it is valid only right after Calcular.
std::string TZAZiBancoClass::DefineDigitoModulo() { return core::formatInt(fpModulo.DigitoFinal()); }

// An empty free field fails the 25-digit test of MontarCodigoBarrasCampoLivre, so a layout has to
// supply its own before MontarCodigoBarras can succeed.
std::string TZAZiBancoClass::DefineCampoLivreCodigoBarras(const TZAZiTitulo&) { return {}; }

void TZAZiBancoClass::DefineNossoNumeroRemessa(std::string& nossoNumero, std::string& digito,
                                               const TZAZiTitulo& titulo) {
  nossoNumero = titulo.NossoNumero();
  digito = CalcularDigitoVerificador(titulo);
}

std::string TZAZiBancoClass::MontaInstrucoesCNAB400(const TZAZiTitulo&, int) { return {}; }

// --- codes ------------------------------------------------------------------------

std::string TZAZiBancoClass::DefineEspecieDoc(const TZAZiTitulo& titulo) {
  const std::string especie = core::upperAscii(core::trimBlanks(titulo.EspecieDoc));
  if (Boleto().LayoutRemessa == c240) {
    // The position in the table is the code: CH is 01, DM 02 and CPR 25. Inserting or reordering
    // entries changes the codes that follow.
    static constexpr std::string_view k240[] = {"CH", "DM",  "DMI", "DS", "DSI", "DR", "LC",  "NCC", "NCE",
                                                "NCI", "NCR", "NP",  "NPR", "TM",  "TS", "NS",  "RC",  "FAT",
                                                "ND",  "AP",  "ME",  "PC",  "NF",  "DD", "CPR"};
    for (std::size_t i = 0; i < std::size(k240); ++i)
      if (especie == k240[i]) return zeroFillCut(core::formatInt(static_cast<std::int64_t>(i + 1)), 2);
    return "99";
  }
  static constexpr std::pair<std::string_view, std::string_view> k400[] = {
      {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
      {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"BDP", "32"}, {"OU", "99"}};
  for (const auto& [sigla, codigo] : k400)
    if (especie == sigla) return std::string(codigo);
  // No match returns the title's own text, so a value such as 15 passes through unchanged.
  return titulo.EspecieDoc;
}

std::string TZAZiBancoClass::DefineTipoInscricaoSacado(const TZAZiTitulo& titulo) {
  switch (titulo.Sacado.Pessoa) {
    case pFisica: return "01";
    case pJuridica: return "02";
    default: return "99";
  }
}

std::string TZAZiBancoClass::DefineTipoInscricaoAvalista(const TZAZiTitulo& titulo) {
  switch (titulo.Sacado.SacadoAvalista.Pessoa) {
    case pFisica: return "1";
    case pJuridica: return "2";
    case pOutras: return "9";
    default: return "0";
  }
}

std::string TZAZiBancoClass::DefineCarteiraEnvio(const TZAZiTitulo& titulo) {
  return titulo.CarteiraEnvio == tceCedente ? "2" : "1";
}

std::string TZAZiBancoClass::DefineCodigosInstrucao(const TZAZiTitulo& titulo) {
  // An instruction code cut to two characters would ask the bank for another one.
  auto instrucao = [](const std::string& v) { return zeroFill(core::trimBlanks(v), 2, "código de instrução"); };
  const core::Date venc = titulo.Vencimento();
  // A protest date after the due date wins over the cases below. Due on the 10th, protest on the
  // 15th and no first instruction give 0605.
  if (!titulo.DataProtesto().isEmpty() && titulo.DataProtesto() > venc) {
    std::string i1 = instrucao(titulo.Instrucao1);
    if (i1 == "00") i1 = "06";
    return i1 + zeroFill(core::formatInt(daysBetween(venc, titulo.DataProtesto())), 2, "dias para protesto");
  }
  // Comes after the protest test and before the write-off one, so this code replaces the write-off
  // days.
  if (TipoOcorrenciaToCodRemessa(titulo.OcorrenciaOriginal.Tipo) == "31") return "9999";
  if (!titulo.DataBaixa.isEmpty() && titulo.DataBaixa > venc)
    return instrucao(titulo.Instrucao2) +
           zeroFill(core::formatInt(daysBetween(venc, titulo.DataBaixa)), 2, "dias para baixa");
  return instrucao(titulo.Instrucao1) + instrucao(titulo.Instrucao2);
}

std::string TZAZiBancoClass::DefineCaracTitulo(const TZAZiTitulo& titulo) {
  switch (titulo.CaracTitulo) {
    case tcVinculada: return "2";
    case tcCaucionada: return "3";
    case tcDescontada: return "4";
    case tcVendor: return "5";
    default: return "1";
  }
}

std::string TZAZiBancoClass::DefineCodigoNegativacao(const TZAZiTitulo& titulo) {
  switch (titulo.CodigoNegativacao) {
    case cnProtestarCorrido: return "1";
    case cnProtestarUteis: return "2";
    case cnNaoProtestar: return "3";
    case cnNegativar: return "7";
    case cnNaoNegativar: return "8";
    default: return "0";
  }
}

std::string TZAZiBancoClass::DefineTipoDiasProtesto(const TZAZiTitulo& titulo) {
  switch (titulo.TipoDiasProtesto()) {
    case diCorridos: return "1";
    case diUteis: return "2";
  }
  return "3";
}

// The printed slip shows S instead of A for an accepted title; that form comes from
// DefineAceiteImpressao.
std::string TZAZiBancoClass::DefineAceite(const TZAZiTitulo& titulo) { return titulo.Aceite == atSim ? "A" : "N"; }

std::string TZAZiBancoClass::DefineCodigoMoraJuros(const TZAZiTitulo& titulo) {
  // A code set on the title wins, even when the interest value is zero.
  if (!titulo.CodigoMora().empty()) return titulo.CodigoMora();
  if (titulo.ValorMoraJuros <= 0) return "3";
  // Monthly rates and monthly amounts share code 2; the daily kinds fall to 1.
  return titulo.CodigoMoraJuros == cjTaxaMensal || titulo.CodigoMoraJuros == cjValorMensal ? "2" : "1";
}

std::string TZAZiBancoClass::DefineDataMoraJuros(const TZAZiTitulo& titulo, std::string_view formato) {
  // The zeros follow the length of the format, so an 8-character format gives 00000000 and the
  // field keeps its width.
  if (titulo.ValorMoraJuros <= 0 || titulo.DataMoraJuros.isEmpty()) return std::string(formato.size(), '0');
  return formatDate(titulo.DataMoraJuros, formato);
}

std::string TZAZiBancoClass::DefineCodigoDesconto(const TZAZiTitulo& titulo) {
  if (titulo.ValorDesconto.raw() <= 0) return "0";
  return titulo.TipoDesconto == tdPercentualAteDataInformada ? "2" : "1";
}

std::string TZAZiBancoClass::DefineDataDesconto(const TZAZiTitulo& titulo, std::string_view formato) {
  if (titulo.ValorDesconto.raw() <= 0 || titulo.DataDesconto.isEmpty()) return std::string(formato.size(), '0');
  return formatDate(titulo.DataDesconto, formato);
}

std::string TZAZiBancoClass::DefineCodigoMulta(const TZAZiTitulo& titulo) {
  return titulo.PercentualMulta <= 0 ? "0" : "2";
}

std::string TZAZiBancoClass::DefineDataMulta(const TZAZiTitulo& titulo, std::string_view formato) {
  // Order matters: without a fine the date is zeros even if one was set, and a fine without a date
  // of its own starts the day after the due date.
  if (titulo.PercentualMulta <= 0) return std::string(formato.size(), '0');
  if (!titulo.DataMulta.isEmpty()) return formatDate(titulo.DataMulta, formato);
  if (titulo.Vencimento().isEmpty()) return std::string(formato.size(), '0');
  return formatDate(addDays(titulo.Vencimento(), 1), formato);
}

std::string TZAZiBancoClass::DefineTipoInscricaoCedente() { return Cedente().TipoInscricao == pFisica ? "1" : "2"; }

std::string TZAZiBancoClass::DefineResponEmissao() {
  switch (Cedente().ResponEmissao) {
    case tbBancoEmite: return "1";
    case tbBancoReemite: return "4";
    case tbBancoNaoReemite: return "5";
    default: return "2";
  }
}

std::string TZAZiBancoClass::DefineConvenio(int tamanho) { return zeroFill(Cedente().Convenio, tamanho, "convênio"); }

// Cut or filled to one character, so an empty digit is written as 0, whereas
// DefineDigitoAgenciaConta leaves a blank.
std::string TZAZiBancoClass::DefineDigitoAgencia() { return zeroFillCut(Cedente().AgenciaDigito, 1); }
std::string TZAZiBancoClass::DefineDigitoConta() { return zeroFillCut(Cedente().ContaDigito, 1); }
std::string TZAZiBancoClass::DefineDigitoAgenciaConta() { return spaceFill(Cedente().DigitoVerificadorAgenciaConta, 1); }

std::string TZAZiBancoClass::DefineComplementoHeader240() {
  // 20 + 20 + 29 makes 69 characters, a fixed width that a change of the text must keep.
  return std::string(20, ' ') + spaceFill("REMESSA-PRODUCAO", 20) + std::string(29, ' ');
}

std::string TZAZiBancoClass::DefineCodigoBeneficiario() { return {}; }

std::string TZAZiBancoClass::DefineTipoDocumento() { return Cedente().TipoDocumento == 2 ? "2" : "1"; }

std::string TZAZiBancoClass::DefineAceiteImpressao(const TZAZiTitulo& titulo) {
  return titulo.Aceite == atSim ? "S" : "N";
}

std::string TZAZiBancoClass::TipoDescontoToString(TZAZiTipoDesconto valor) {
  // Uses the enum's numeric value as one character, so the values must stay within 0 to 9 and in
  // their order.
  return std::string(1, static_cast<char>('0' + static_cast<int>(valor)));
}

// --- mandatory data ---------------------------------------------------------------

void TZAZiBancoClass::EhObrigatorioAgencia() {
  // Trimmed before the test, so a field of blanks counts as missing; the other EhObrigatorio
  // checks below do the same.
  if (core::trimBlanks(Cedente().Agencia()).empty()) throw EZAZiBoleto("Agência não informada");
}
void TZAZiBancoClass::EhObrigatorioAgenciaDV() {
  if (core::trimBlanks(Cedente().AgenciaDigito).empty()) throw EZAZiBoleto("Dígito da agência não informado");
}
void TZAZiBancoClass::EhObrigatorioConta() {
  if (core::trimBlanks(Cedente().Conta()).empty()) throw EZAZiBoleto("Conta não informada");
}
void TZAZiBancoClass::EhObrigatorioContaDV() {
  if (core::trimBlanks(Cedente().ContaDigito).empty()) throw EZAZiBoleto("Dígito da conta não informado");
}
void TZAZiBancoClass::EhObrigatorioNomeBeneficiario() {
  if (core::trimBlanks(Cedente().Nome).empty()) throw EZAZiBoleto("Nome do cedente não informado");
}
void TZAZiBancoClass::NaoPermiteFiltroWSNenhum() {}

// --- nosso numero, occurrences ----------------------------------------------------

std::string TZAZiBancoClass::CalcularDigitoVerificador(const TZAZiTitulo& titulo) {
  fpModulo.CalculoPadrao();
  // Positive layout settings override the standard weights; zero keeps the default, which is why
  // CalculoPadrao has to come first.
  if (fpModuloMultiplicadorInicial > 0) fpModulo.MultiplicadorInicial = fpModuloMultiplicadorInicial;
  if (fpModuloMultiplicadorFinal > 0) fpModulo.MultiplicadorFinal = fpModuloMultiplicadorFinal;
  if (fpModuloMultiplicadorAtual > 0) fpModulo.MultiplicadorAtual = fpModuloMultiplicadorAtual;
  fpModulo.Documento = DefineBaseDigitoNossoNumero(titulo);
  fpModulo.Calcular();
  return DefineDigitoModulo();
}

int TZAZiBancoClass::CalcularTamMaximoNossoNumero(const std::string&, const std::string&, const std::string&) {
  return fpTamanhoMaximoNossoNum;
}

std::string TZAZiBancoClass::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia) { return {}; }
// Whatever code comes in, the answer is the registration type, so a result here does not show that
// the code was recognised.
TZAZiTipoOcorrencia TZAZiBancoClass::CodOcorrenciaToTipo(int) { return toRemessaRegistrar; }
std::string TZAZiBancoClass::TipoOcorrenciaToCod(TZAZiTipoOcorrencia) { return {}; }
std::string TZAZiBancoClass::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia, int) { return {}; }
std::string TZAZiBancoClass::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia, const std::string&) { return {}; }
std::string TZAZiBancoClass::CompOcorrenciaOutrosDadosToDescricao(TZAZiComplementoOcorrenciaOutrosDados) { return {}; }
std::string TZAZiBancoClass::CompOcorrenciaOutrosDadosToCodigo(TZAZiComplementoOcorrenciaOutrosDados) { return {}; }
TZAZiTipoOcorrencia TZAZiBancoClass::CodOcorrenciaToTipoRemessa(int) { return toRemessaRegistrar; }
std::string TZAZiBancoClass::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia) { return "01"; }

// --- bar code and printed fields ----------------------------------------------------

std::string TZAZiBancoClass::MontarCodigoBarras(const TZAZiTitulo& titulo) {
  return MontarCodigoBarrasCampoLivre(titulo, DefineCampoLivreCodigoBarras(titulo));
}

std::string TZAZiBancoClass::MontarCodigoBarrasCampoLivre(const TZAZiTitulo& titulo, const std::string& livre) {
  const std::int64_t centavos = toCents(titulo.ValorDocumento());
  // The value has ten positions, so 9999999999 cents is the largest that fits.
  if (centavos < 0 || centavos > 9999999999LL)
    throw EZAZiBoleto("Valor do documento fora da faixa do código de barras (até R$ 99.999.999,99): " +
                      titulo.ValorDocumento().toString());
  if (livre.size() != 25 || !isAllDigits(livre))
    throw EZAZiBoleto("Campo livre do código de barras do banco " + fpNome + " deve ter 25 dígitos: \"" + livre +
                      "\"");
  // Bank 1, factor 1000 and R$ 123,45 start the code as 001 9 1000 0000012345; with the 25 free
  // digits that makes 3 + 1 + 4 + 10 + 25 = 43.
  std::string codigo = zeroFill(core::formatInt(fpNumero), 3, "número do banco");
  codigo += '9';
  codigo += DefineFatorVencimento(titulo.Vencimento());
  codigo += zeroFill(core::formatInt(centavos), 10, "valor do documento");
  codigo += livre;
  const std::string dv = CalcularDVCodigoBarras(codigo);
  // The check digit covers the other 43 digits and is inserted as the fifth.
  std::string barras = codigo.substr(0, 4) + dv + codigo.substr(4);
  if (!is44Digits(barras)) throw EZAZiBoleto("Código de barras inválido (deve ter 44 dígitos): " + barras);
  return barras;
}

std::string TZAZiBancoClass::MontarCampoNossoNumero(const TZAZiTitulo& titulo) { return titulo.NossoNumero(); }

std::string TZAZiBancoClass::MontarLinhaDigitavel(const std::string& cb, const TZAZiTitulo&) {
  if (!is44Digits(cb)) throw EZAZiBoleto("Código de barras inválido (deve ter 44 dígitos): " + cb);
  // Sets the whole modulus-10 configuration on each call, because fpModulo may still hold what the
  // bar code digit used.
  auto digito10 = [this](const std::string& campo) {
    fpModulo.MultiplicadorInicial = 1;
    fpModulo.MultiplicadorFinal = 2;
    fpModulo.MultiplicadorAtual = 2;
    fpModulo.FormulaDigito = frModulo10;
    fpModulo.Documento = campo;
    fpModulo.Calcular();
    return static_cast<char>('0' + fpModulo.DigitoFinal());
  };
  // Positions are 1-based in the layout: substr(p - 1, n).
  std::string c1 = cb.substr(0, 3) + "9" + cb.substr(19, 5);
  // Taken over the nine digits before the new one is appended. The free field, positions 20 to 44,
  // is split 5, 10 and 10 over the three groups.
  c1 += digito10(c1);
  std::string c2 = cb.substr(24, 10);
  c2 += digito10(c2);
  std::string c3 = cb.substr(34, 10);
  c3 += digito10(c3);
  std::string linha;
  // The finished length: 12 + 13 + 13 for the groups with dots and spaces, 2 for the check digit
  // and 14 for the rest.
  linha.reserve(54);
  linha.append(c1, 0, 5).append(".").append(c1, 5, 5).append(" ");
  linha.append(c2, 0, 5).append(".").append(c2, 5, 6).append(" ");
  linha.append(c3, 0, 5).append(".").append(c3, 5, 6).append(" ");
  // The check digit of the whole bar code stands alone, followed by the four factor and ten value
  // digits.
  linha.append(cb, 4, 1).append(" ");
  linha.append(cb, 5, 14);
  return linha;
}

std::string TZAZiBancoClass::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  // Agency 1234-5 and account 67890-1 print as 1234-5/67890-1.
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TZAZiBancoClass::MontarCampoCarteira(const TZAZiTitulo& titulo) { return titulo.Carteira(); }

double TZAZiBancoClass::CalcularPadraoJuros(const TZAZiTitulo& titulo) {
  // Interest of one day of delay as the title states it.
  const double valor = titulo.ValorDocumento().toDouble();
  // For R$ 1.000,00, a monthly rate of 3 gives 1000 * 3 / 100 / 30 = 1.00 a day; months count as
  // 30 days. A kind not listed gives 0.
  switch (titulo.CodigoMoraJuros) {
    case cjValorDia: return titulo.ValorMoraJuros;
    case cjTaxaMensal: return valor * titulo.ValorMoraJuros / 100.0 / 30.0;
    case cjValorMensal: return titulo.ValorMoraJuros / 30.0;
    case cjTaxaDiaria: return valor * titulo.ValorMoraJuros / 100.0;
    default: return 0;
  }
}

double TZAZiBancoClass::CalcularPadraoMulta(const TZAZiTitulo& titulo) {
  // Here the field named as a percentage holds an amount; otherwise 2 on R$ 1.000,00 gives 20.00.
  if (titulo.MultaValorFixo) return titulo.PercentualMulta;
  return titulo.ValorDocumento().toDouble() * titulo.PercentualMulta / 100.0;
}

}  // namespace orvane::finance::bankslips
