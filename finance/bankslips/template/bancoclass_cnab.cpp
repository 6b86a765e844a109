/*
 * Builds the header and trailer records of a bank slip remittance and turns a return file's
 * records into titles on the Boleto's list. Writers pair a column table with a value list in the
 * same order and pass both to buildCnabRecord. For returns, the Conferir methods check the file's
 * structure, and the readers that follow rely on that check. The readers match bank and
 * beneficiary, then walk the lines through LerLinhas, which puts the line number on errors. Small
 * Define methods supply the columns, so the shared readers hold few positions of their own. The
 * 240 batch counters are shared state that the trailer writer clears.
 */
#include <algorithm>
#include <exception>
#include <filesystem>

#include "core/text.h"
#include "finance/bankslips/core/banco.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/documento.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/bancoclass.h"

// The template's CNAB 400 and 240 headers and trailers, its return readers, the
// check of a return file's beneficiary and the remittance file name.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// Columns count from 1 and both ends are inclusive, so 1 to 11 is eleven characters.
// GerarRegistroHeader400 passes twelve values in this order, with an empty string for each blank
// field. Adding, removing or moving a row here means changing that list in the same way.
constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 46, K::Num, "código da empresa"},
    {47, 76, K::Alpha, "nome da empresa"},
    {77, 79, K::Num, "número do banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 107, K::Blank, "brancos"},
    {108, 110, K::AlphaRight, "parâmetro de movimento"},
    {111, 117, K::Num, "número da remessa"},
    {118, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial do registro"},
};

// Shared by both 400 trailer writers, which pass the type, an empty filler and the record's own
// number.
constexpr CnabField kTrailer400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 394, K::Blank, "brancos"},
    {395, 400, K::Num, "sequencial do registro"},
};

// The account block at 59 to 72 is a single 14-character field because its content varies: a
// beneficiary code, or account, account digit and agency/account digit. LerRetorno240 splits the
// same columns again when it reads a header.
constexpr CnabField kHeaderArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 18, K::Num, "tipo de inscrição da empresa"},
    {19, 32, K::Num, "inscrição da empresa"},
    {33, 52, K::Alpha, "convênio"},  // as DefineConvenio forms it (blanks for a bank without one)
    {53, 57, K::Num, "agência"},
    {58, 58, K::Alpha, "dígito da agência"},
    {59, 72, K::Alpha, "conta"},
    {73, 102, K::Alpha, "nome da empresa"},
    {103, 132, K::Alpha, "nome do banco"},
    {133, 142, K::Blank, "brancos"},
    {143, 143, K::Fixed, "código remessa"},
    {144, 151, K::Num, "data de geração"},
    {152, 157, K::Num, "hora de geração"},
    {158, 163, K::Num, "sequencial do arquivo"},
    {164, 166, K::Num, "versão do layout do arquivo"},
    {167, 171, K::Num, "densidade de gravação"},
    {172, 240, K::Alpha, "complemento"},
};

// The registration number is 15 wide here against 14 in the file header, so the fields from the
// agreement to the company name sit one column further right: the account block starts at 60, not
// 59. The two tables can't share positions.
constexpr CnabField kHeaderLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 9, K::Fixed, "tipo de operação"},
    {10, 11, K::Fixed, "tipo de serviço"},
    {12, 13, K::Blank, "brancos"},
    {14, 16, K::Num, "versão do layout do lote"},
    {17, 17, K::Blank, "branco"},
    {18, 18, K::Num, "tipo de inscrição da empresa"},
    {19, 33, K::Num, "inscrição da empresa"},
    {34, 53, K::Alpha, "convênio"},
    {54, 58, K::Num, "agência"},
    {59, 59, K::Alpha, "dígito da agência"},
    {60, 73, K::Alpha, "conta"},
    {74, 103, K::Alpha, "nome da empresa"},
    {104, 143, K::Blank, "mensagem 1"},
    {144, 183, K::Blank, "mensagem 2"},
    {184, 191, K::Num, "número da remessa"},
    {192, 199, K::Num, "data de gravação"},
    {200, 207, K::Zero, "data do crédito"},
    {208, 240, K::Blank, "brancos"},
};

// Only the count and the value of titles in collection carry figures. The linked, pledged and
// discounted groups are Zero fields, for which GerarRegistroTrailler240 passes empty text.
constexpr CnabField kTrailerLote240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Num, "quantidade de registros do lote"},
    {24, 29, K::Num, "quantidade de títulos em cobrança"},
    {30, 46, K::Num, "valor dos títulos em cobrança"},
    {47, 52, K::Zero, "quantidade vinculada"},
    {53, 69, K::Zero, "valor vinculado"},
    {70, 75, K::Zero, "quantidade caucionada"},
    {76, 92, K::Zero, "valor caucionado"},
    {93, 98, K::Zero, "quantidade descontada"},
    {99, 115, K::Zero, "valor descontado"},
    {116, 123, K::Blank, "aviso de lançamento"},
    {124, 240, K::Blank, "brancos"},
};

// The number of batches is Fixed because the writer puts exactly one batch, 0001, in each file.
constexpr CnabField kTrailerArquivo240[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 17, K::Blank, "brancos"},
    {18, 23, K::Fixed, "quantidade de lotes"},
    {24, 29, K::Num, "quantidade de registros"},
    {30, 35, K::Fixed, "quantidade de contas"},
    {36, 240, K::Blank, "brancos"},
};

std::string numero(std::int64_t v) { return core::formatInt(v); }

// Digits without their leading zeros; the text itself when it holds anything but digits.
std::string semZeros(std::string_view v) {
  // An all-zero text comes out empty, just like an empty one, so "0000" and "" compare as equal in
  // the callers.
  std::size_t i = 0;
  while (i < v.size() && v[i] == '0') ++i;
  return std::string(v.substr(i));
}

// Compares a file column with a configured value as numbers, ignoring zero padding and the
// punctuation of the configured side. A file text of "00123 " matches a configured "12-3", since
// both reduce to "123". Anything but digits in the file column is a mismatch, while a blank column
// matches a configured value that is empty or zero.
bool mesmoNumero(std::string_view doArquivo, std::string_view configurado) {
  std::string a(doArquivo);
  a = core::trimBlanks(a);
  if (!a.empty() && !isAllDigits(a)) return false;
  return semZeros(a) == semZeros(digitsOnly(configurado));
}

// Brings a check digit to one upper-case character so that "x" equals "X". A blank digit counts as
// "0", which lets a file's "0" match a beneficiary configured without a digit.
std::string digitoNormalizado(std::string_view v) {
  std::string t = core::upperAscii(core::trimBlanks(std::string(v)));
  return t.empty() ? "0" : t.substr(0, 1);
}


// The amounts of the template's CNAB 400 detail and segment U.
constexpr ColunaValor kValoresDetalhe400[] = {
    {153, 13, ValorRetorno::Documento},       {215, 13, ValorRetorno::IOF},
    {228, 13, ValorRetorno::Abatimento},      {241, 13, ValorRetorno::Desconto},
    {267, 13, ValorRetorno::MoraJuros},       {280, 13, ValorRetorno::OutrosCreditos},
    {254, 13, ValorRetorno::Recebido},        {176, 13, ValorRetorno::DespesaCobranca},
    {189, 13, ValorRetorno::OutrasDespesas},
};
// Each entry gives a start column, a width and the title value it fills. The fields are 15 wide
// and mostly adjoin; columns 93 to 107, between Recebido and OutrasDespesas, are not read.
constexpr ColunaValor kValoresSegmentoU240[] = {
    {18, 15, ValorRetorno::MoraJuros},      {33, 15, ValorRetorno::Desconto},
    {48, 15, ValorRetorno::Abatimento},     {63, 15, ValorRetorno::IOF},
    {78, 15, ValorRetorno::Recebido},       {108, 15, ValorRetorno::OutrasDespesas},
    {123, 15, ValorRetorno::OutrosCreditos},
};

// Resets the CNAB 240 batch counters however the trailer ends.
struct ZeraContadores {
  // References to the bank object's own counters, so the destructor clears the real ones and not
  // copies. The guard must not outlive that object.
  int& lote;
  int& cobranca;
  double& valor;
  // Runs after the return value is built and also when building a record throws, so counts from
  // one remittance don't leak into the next.
  ~ZeraContadores() {
    lote = 0;
    cobranca = 0;
    valor = 0;
  }
};

}  // namespace

// --- remittance records -------------------------------------------------------------

void TZAZiBancoClass::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  TZAZiBoleto& boleto = Boleto();
  const TZAZiCedente& cedente = Cedente();
  // A file date already set on the Boleto wins; today's date is used only when it is empty.
  const core::Date data = boleto.DataArquivo.isEmpty() ? core::Date(Agora()) : boleto.DataArquivo;
  aRemessa.Add(core::upperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", cedente.CodigoCedente, cedente.Nome, numero(fpNumero), fpNome,
       formatDate(data, "ddmmyy"), "", fpCodParametroMovimento, numero(numeroRemessa), "", "000001"})));
}

void TZAZiBancoClass::GerarRegistroTrailler400(TCnabRemessa& aRemessa) {
  // Count() is read before Add stores the trailer, hence the plus one: with 5 entries already
  // there, the trailer is numbered 6.
  aRemessa.Add(core::upperAscii(buildCnabRecord(400, kTrailer400, {"9", "", numero(aRemessa.Count() + 1)})));
}

// Numbers the trailer from Linhas() instead of Count(), which matters when one entry holds several
// lines joined together. The upper-casing step is left out because this record has only digits and
// blanks.
void TZAZiBancoClass::GerarTrailler400PorLinhas(TCnabRemessa& aRemessa) {
  aRemessa.Add(buildCnabRecord(400, kTrailer400, {"9", "", numero(aRemessa.Linhas() + 1)}));
}

// Returns the file header and the batch header as one text joined by a line break. The trailer
// writer allows for that by subtracting LinhasPrimeiroItem() when it has to count the details
// itself.
std::string TZAZiBancoClass::GerarRegistroHeader240(int numeroRemessa) {
  TZAZiCedente& cedente = Cedente();
  // An account digit of two or more characters also carries the agency/account digit in its last
  // position: "12" gives "2". It is stored on the beneficiary itself, so the change outlasts this
  // call, and only when that digit is still blank. It has to happen before the account block below
  // is put together.
  if (core::utf8Length(cedente.ContaDigito) > 1 && core::trimBlanks(cedente.DigitoVerificadorAgenciaConta).empty())
    cedente.DigitoVerificadorAgenciaConta = cedente.ContaDigito.substr(cedente.ContaDigito.size() - 1);
  const std::string codigoBeneficiario = core::trimBlanks(DefineCodigoBeneficiario());
  // With a beneficiary code the whole 14-column block is that code, padded with zeros. Otherwise
  // it is the account in 12 digits followed by its two check digits: account 12345 with digits 6
  // and 7 gives "00000001234567".
  const std::string blocoConta = !codigoBeneficiario.empty()
                                     ? zeroFill(codigoBeneficiario, 14, "código do beneficiário")
                                     : zeroFill(cedente.Conta(), 12, "conta") + DefineDigitoConta() +
                                           DefineDigitoAgenciaConta();
  // The clock is read once, so the file header's date and time and the batch header's date belong
  // to the same instant, even around midnight.
  const core::DateTime agora = Agora();
  const std::string data = formatDate(core::Date(agora), "ddmmyyyy");
  const std::string banco = numero(fpNumero);
  const std::string tipoInscricao = DefineTipoInscricaoCedente();
  const std::string convenio = DefineConvenio(20);
  const std::string digitoAgencia = DefineDigitoAgencia();
  const std::string documento = lettersAndDigits(cedente.CNPJCPF());

  std::string registro = buildCnabRecord(
      240, kHeaderArquivo240,
      {banco, "0000", "0", "", tipoInscricao, documento, convenio, digitsOnly(cedente.Agencia()), digitoAgencia,
       blocoConta, cedente.Nome, fpNome, "", "1", data, formatTime(agora, "hhnnss"), numero(numeroRemessa),
       numero(fpLayoutVersaoArquivo), fpDensidadeGravacao, DefineComplementoHeader240()});

  // More than 11 characters is checked as a CNPJ, anything shorter as a CPF. The batch header
  // takes the number only if it passes and is otherwise given an empty value, while the file
  // header above carries it as configured.
  const bool documentoValido = documento.size() > 11 ? cnpjValido(documento) : cpfValido(documento);
  registro += "\r\n";
  registro += buildCnabRecord(
      240, kHeaderLote240,
      {banco, "0001", "1", "R", "01", "", numero(fpLayoutVersaoLote), "", tipoInscricao,
       documentoValido ? documento : std::string(), convenio, cedente.Agencia(), digitoAgencia, blocoConta,
       cedente.Nome, "", "", numero(numeroRemessa), data, "", ""});
  return registro;
}

// Returns the batch trailer and the file trailer as one text and ends the remittance's counting.
// It must run after the last detail record has been added, because both trailers state totals.
std::string TZAZiBancoClass::GerarRegistroTrailler240(TCnabRemessa& aRemessa) {
  ZeraContadores zera{fpQtdRegsLote, fpQtdRegsCobranca, fpVlrRegsCobranca};
  // Without counts from the detail writer, the records written after the headers
  // are the batch's detail records.
  if (fpQtdRegsLote == 0) fpQtdRegsLote = aRemessa.Linhas() - aRemessa.LinhasPrimeiroItem();
  // The batch count adds the batch header and trailer to the details, and the file count further
  // below adds the file header and trailer as well. Six detail records give 8 in the batch trailer
  // and 10 in the file trailer. The value is written in cents, so 1234.56 becomes 123456.
  const std::string banco = numero(fpNumero);
  std::string registro = buildCnabRecord(
      240, kTrailerLote240,
      {banco, "0001", "5", "", numero(fpQtdRegsLote + 2), numero(fpQtdRegsCobranca),
       numero(scaleHalfEven(fpVlrRegsCobranca, 2)), "", "", "", "", "", "", "", ""});
  registro += "\r\n";
  registro += buildCnabRecord(240, kTrailerArquivo240,
                              {banco, "9999", "9", "", "000001", numero(fpQtdRegsLote + 4), "000000", ""});
  return registro;
}

// The template writes no detail record of its own: this adds nothing, and the 240 counterpart
// returns an empty text.
void TZAZiBancoClass::GerarRegistroTransacao400(TZAZiTitulo&, TCnabRemessa&) {}

std::string TZAZiBancoClass::GerarRegistroTransacao240(TZAZiTitulo&) { return {}; }

// --- return columns -----------------------------------------------------------------

std::string TZAZiBancoClass::DefineNossoNumeroRetorno(const CnabLine& linha) {
  // LerNossoNumeroCompleto asks for the full maximum width, whatever narrower width
  // DefineTamanhoNossoNumeroRetorno may give. A negative width is read as zero columns.
  const int tamanho = Boleto().LerNossoNumeroCompleto ? fpTamanhoMaximoNossoNum : DefineTamanhoNossoNumeroRetorno();
  return linha.digitos(DefinePosicaoNossoNumeroRetorno(), tamanho > 0 ? tamanho : 0, "nosso número");
}

int TZAZiBancoClass::DefineTamanhoConta() { return fpAOwner->TamanhoConta(); }
int TZAZiBancoClass::DefineTamanhoAgencia() { return fpAOwner->TamanhoAgencia(); }
// The 240 columns here and in the methods below are those of segment T or of the file header, the
// 400 ones those of the detail record. The layout set on the Boleto chooses between them, so it
// must be set before a file is read.
int TZAZiBancoClass::DefinePosicaoNossoNumeroRetorno() { return Boleto().LayoutRemessa == c240 ? 46 : 71; }
int TZAZiBancoClass::DefineTamanhoNossoNumeroRetorno() { return fpTamanhoMaximoNossoNum; }
int TZAZiBancoClass::DefinePosicaoCarteiraRetorno() { return Boleto().LayoutRemessa == c240 ? 39 : 22; }
// Puts the slashes into an eight-digit date: "05032024" at columns 138 to 145 becomes
// "05/03/2024". The digits are not checked.
std::string TZAZiBancoClass::DefineDataOcorrenciaRetorno(const CnabLine& l) {
  return std::string(l.copy(138, 2)) + "/" + std::string(l.copy(140, 2)) + "/" + std::string(l.copy(142, 4));
}
std::string TZAZiBancoClass::DefineSeuNumeroRetorno(const CnabLine& l) { return std::string(l.copy(106, 25)); }
std::string TZAZiBancoClass::DefinerCnpjCPFRetorno240(const CnabLine& l) { return digitsOnly(l.copy(19, 14)); }
// The width follows the bank's document number size, and a size below zero reads nothing.
std::string TZAZiBancoClass::DefineNumeroDocumentoRetorno(const CnabLine& l) {
  return std::string(l.copy(59, fpTamanhoNumeroDocumento > 0 ? fpTamanhoNumeroDocumento : 0));
}
int TZAZiBancoClass::DefinePosicaoAgenciaRetorno() { return Boleto().LayoutRemessa == c240 ? 53 : 26; }
// Has a column in the 240 layout only and throws for 400. LerRetorno400 doesn't call it and passes
// an empty agency digit to the check instead.
int TZAZiBancoClass::DefinePosicaoAgenciaDigiretorno() {
  if (Boleto().LayoutRemessa == c240) return 58;
  throw EZAZiBoleto("Método DefinePosicaoAgenciaDigiretorno  não implementado CNAB400!");
}
int TZAZiBancoClass::DefinePosicaoContaRetorno() { return Boleto().LayoutRemessa == c240 ? 59 : 30; }
// Throws for the 400 layout too. There the account digit is taken from the column right after the
// account, wherever DefinePosicaoContaRetorno and DefineTamanhoConta put it.
int TZAZiBancoClass::DefinePosicaoContaDigitoRetorno() {
  if (Boleto().LayoutRemessa == c240) return 71;
  throw EZAZiBoleto("Método DefinePosicaoContaDigitoRetorno  não implementado CNAB400!");
}

// Called for each segment T once the occurrence type and the code as read are on the title, so the
// reasons can be interpreted against them. Blank or zero codes are told to be ignored.
void TZAZiBancoClass::DefineRejeicaoComplementoRetorno(const CnabLine& linha, TZAZiTitulo& titulo) {
  LerMotivosRetorno(linha, titulo, {214, 5, 2, MotivoIgnorado::BrancosOuZeros});
}

// Does nothing here. LerRetorno240 calls it last for each segment U, when the title already has
// its values and dates.
void TZAZiBancoClass::DefineCanalLiquidacaoRetorno240(const CnabLine&, TZAZiTitulo&) {}

// Does nothing here. LerRetorno400 calls it for a type 4 record, passing the title of the latest
// detail before it.
void TZAZiBancoClass::LerRetorno400Transacao4(TZAZiTitulo&, const CnabLine&) {}

// --- return readers -----------------------------------------------------------------

void TZAZiBancoClass::checarBancoRetorno(std::int64_t n) const {
  if (n != fpNumero) throw EZAZiBoleto(Boleto().NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
}

// Must be called from inside a catch block. The bare throw re-raises the exception being handled
// to learn its type, and without one the program would terminate.
void TZAZiBancoClass::falhaLeitura(std::size_t linha) const {
  std::string causa;
  try {
    throw;
  } catch (const CnabRetornoError&) {
    throw;  // it names its line already
  } catch (const std::exception& e) {
    causa = e.what();
  } catch (...) {
    causa = "erro desconhecido";
  }
  // The caller's handler is still active here, so the original exception travels nested in the new
  // one and its type and details aren't lost.
  std::throw_with_nested(EZAZiBoleto("Erro na linha " + std::to_string(linha) + " do arquivo de retorno: " + causa));
}

// Agency at 18, five wide, and account at 24, twelve wide. Column 23 between them is skipped, and
// the check that uses these columns passes no digits.
TZAZiBancoClass::ColunasBeneficiario TZAZiBancoClass::ColunasBeneficiarioSegmentoT() { return {18, 5, 24, 12}; }

// Checks each title's own agency and account, not just the header's. The empty document and digits
// make ValidarDadosRetorno skip those comparisons, and c.codigoCedente decides whether the account
// column is compared with the beneficiary code or with the account. It does nothing when the
// beneficiary is to be taken from the file.
void TZAZiBancoClass::ChecarBeneficiarioSegmentoT(const CnabLine& linha) {
  if (Boleto().LeCedenteRetorno) return;
  const ColunasBeneficiario c = ColunasBeneficiarioSegmentoT();
  ValidarDadosRetorno(std::string(linha.field(c.agencia, c.tamanhoAgencia)),
                      std::string(linha.field(c.conta, c.tamanhoConta)), {}, c.codigoCedente, {}, {});
}

void TZAZiBancoClass::LerLinhas(const TLinhasRetorno& aRetorno,
                                const std::function<void(const CnabLine&, std::size_t)>& ler) {
  for (std::size_t i = 1; i < aRetorno.size(); ++i) {
    try {
      ler(aRetorno[i], i + 1);
    } catch (...) {
      falhaLeitura(i + 1);
    }
  }
}

// True for a file with no movement: exactly two records, the second being a file trailer (type 9
// in column 8).
bool TZAZiBancoClass::semLote(const TLinhasRetorno& aRetorno) {
  return aRetorno.size() == 2 && aRetorno[1].at(8) == '9';
}

// Empties the Boleto's list and rebuilds it, one title for each segment T; the segments after it
// fill that same title. T and U are called without a test, so the caller must supply both, while
// outro is optional.
void TZAZiBancoClass::LerSegmentos240(const TLinhasRetorno& aRetorno, const LeituraSegmentos240& leitura) {
  TZAZiBoleto& boleto = Boleto();
  TListadeBoletos& lista = boleto.ListadeBoletos();
  lista.Clear();
  // Half the record count is enough room when each title takes at least a T and a U.
  lista.Reserve(aRetorno.size() / 2);
  TZAZiTitulo* atual = nullptr;
  LerLinhas(aRetorno, [&](const CnabLine& linha, std::size_t numero) {
    if ((leitura.semUltimaLinha && numero == aRetorno.size()) || linha.at(8) != '3') return;
    const char segmento = linha.at(14);
    if (segmento == 'T') {
      // The beneficiary is checked before the title is created, so a refused record adds none to
      // the list.
      ChecarBeneficiarioSegmentoT(linha);
      atual = &boleto.CriarTituloNaLista();
      leitura.T(linha, *atual);
    } else if (segmento == 'U' && atual) {
      leitura.U(linha, *atual);
    } else if (leitura.outro) {
      // Receives the segments other than T and U, and also a U that comes before any T. In that
      // case atual is still null, so the handler must test it.
      leitura.outro(linha, segmento, atual);
    }
  });
}

// Rebuilds the Boleto's list with one title for each record whose type is in leitura.tipos; other
// types are passed over in silence. With semUltimaLinha the last record is left out whatever its
// type.
void TZAZiBancoClass::LerDetalhes400(const TLinhasRetorno& aRetorno, const LeituraDetalhes400& leitura) {
  TZAZiBoleto& boleto = Boleto();
  TListadeBoletos& lista = boleto.ListadeBoletos();
  lista.Clear();
  lista.Reserve(aRetorno.size());
  LerLinhas(aRetorno, [&](const CnabLine& linha, std::size_t numero) {
    if (leitura.semUltimaLinha && numero == aRetorno.size()) return;
    const char tipo = linha.at(1);
    if (tipo == '\0' || leitura.tipos.find(tipo) == std::string_view::npos) return;
    // Runs before CriarTituloNaLista, so a record it refuses by throwing leaves no half-read title
    // behind.
    if (leitura.conferir) leitura.conferir(linha);
    leitura.detalhe(linha, boleto.CriarTituloNaLista());
  });
}

// --- structure of a return file -----------------------------------------------------

std::string_view TZAZiBancoClass::SegmentosRetorno240() { return "TU"; }
// The types allowed between header and trailer. ConferirRetorno400 handles 0 and 9 by itself, so
// they don't belong in this list.
std::string_view TZAZiBancoClass::TiposRegistroRetorno400(const TLinhasRetorno&) { return "1"; }
// An empty list means that the trailer's totals aren't compared; its position and sequence number
// still are.
std::span<const TZAZiBancoClass::TotalTrailer400> TZAZiBancoClass::TotaisTrailer400() { return {}; }

namespace {

// Quotes a character for an error message. A '\0' stands for a column holding something other than
// an ASCII character, which can't be shown as one char.
std::string aspas(char c) { return c == '\0' ? std::string("um caractere que não é ASCII") : "\"" + std::string(1, c) + "\""; }

}  // namespace

// Walks the file as a small state machine: a file header, then batches of header, details and
// trailer, then a file trailer. It changes nothing on the Boleto, so a malformed file is refused
// before any title is created. Empty lines are neither checked nor counted.
void TZAZiBancoClass::ConferirRetorno240(const TLinhasRetorno& aRetorno) {
  const std::string_view segmentos = SegmentosRetorno240();
  // Three counts run side by side. For a file with one batch of T, U, T, U, detalhesLote ends at
  // 4, registrosLote at 6 with the batch's header and trailer, and registros at 8 with the file's
  // own.
  std::int64_t registros = 0, lotes = 0, registrosLote = 0, detalhesLote = 0;
  bool noLote = false, fim = false;
  std::string doTitulo;  // the segments of the title being read, from its T
  const CnabLine* ultimo = nullptr;
  for (const CnabLine& l : aRetorno) {
    if (l.empty()) continue;
    ultimo = &l;
    ++registros;
    const char tipo = l.at(8);
    if (fim) l.recusar(8, 8, "tipo de registro", "há registros depois do trailer do arquivo");
    if (registros == 1 && tipo != '0')
      l.recusar(8, 8, "tipo de registro", "o arquivo não começa pelo header de arquivo (tipo 0)");
    switch (tipo) {
      case '0':
        if (registros != 1) l.recusar(8, 8, "tipo de registro", "header de arquivo repetido");
        break;
      case '1':
        if (noLote) l.recusar(8, 8, "tipo de registro", "header de lote antes do trailer do lote anterior");
        noLote = true;
        ++lotes;
        // The batch header counts as the batch's first record, but it is not a detail, so the
        // detail sequence starts from zero.
        registrosLote = 1;
        detalhesLote = 0;
        doTitulo.clear();
        break;
      case '3': {
        if (!noLote) l.recusar(8, 8, "tipo de registro", "registro de detalhe fora de um lote");
        ++registrosLote;
        const std::int64_t sequencial = l.inteiro(9, 5, "sequencial do registro no lote");
        // The increment belongs to the comparison and happens for each detail. The column has five
        // digits, so the expected number wraps: detail 99999 carries 99999 and detail 100000
        // carries 0.
        if (sequencial != ++detalhesLote % 100000)
          l.recusar(9, 13, "sequencial do registro no lote",
                    "é o detalhe " + std::to_string(detalhesLote) + " do lote e traz o número " +
                        std::to_string(sequencial));
        const char segmento = l.at(14);
        if (segmento == '\0' || segmento == ' ' || segmentos.find(segmento) == std::string_view::npos)
          l.recusar(14, 14, "segmento", aspas(segmento) + " não é um segmento do retorno deste banco");
        // Every title's values and dates are in its segment U, right after its T.
        if (doTitulo == "T" && segmento != 'U')
          l.recusar(14, 14, "segmento",
                    "segmento " + std::string(1, segmento) + " no lugar do segmento U do título da linha anterior");
        // doTitulo collects the letters of the current title. Exactly "T" means that its U is
        // still due, and empty means that no title is open in this batch. So T, U, T, U passes,
        // while U first, T then T, or T, U, U is refused.
        if (segmento == 'T') {
          doTitulo = "T";
        } else {
          if (doTitulo.empty())
            l.recusar(14, 14, "segmento", "segmento " + std::string(1, segmento) + " sem o segmento T do seu título");
          // Only U is barred from repeating, since it holds the title's values. Another segment
          // the bank allows may come more than once after it.
          if (segmento == 'U' && doTitulo.find(segmento) != std::string::npos)
            l.recusar(14, 14, "segmento", "segmento " + std::string(1, segmento) + " repetido no mesmo título");
          doTitulo += segmento;
        }
        break;
      }
      case '5': {
        if (!noLote) l.recusar(8, 8, "tipo de registro", "trailer de lote sem o header do lote");
        // A title whose T is the batch's last detail has no U and so no values, and the batch
        // trailer is the first place where that shows.
        if (doTitulo == "T")
          l.recusar(8, 8, "tipo de registro", "trailer de lote no lugar do segmento U do título da linha anterior");
        // The trailer counts itself, so this increment must come before the comparison.
        ++registrosLote;
        const std::int64_t n = l.inteiro(18, 6, "quantidade de registros do lote");
        if (n != registrosLote)
          l.recusar(18, 23, "quantidade de registros do lote",
                    "o trailer conta " + std::to_string(n) + " registros e o lote tem " + std::to_string(registrosLote));
        // Closing the batch is what allows another batch header or the file trailer next. Clearing
        // doTitulo keeps a segment in the next batch from attaching to a title of this one.
        noLote = false;
        doTitulo.clear();
        break;
      }
      case '9': {
        if (noLote) l.recusar(8, 8, "tipo de registro", "trailer de arquivo antes do trailer do lote");
        const std::int64_t nLotes = l.inteiro(18, 6, "quantidade de lotes do arquivo");
        if (nLotes != lotes)
          l.recusar(18, 23, "quantidade de lotes do arquivo",
                    "o trailer conta " + std::to_string(nLotes) + " lotes e o arquivo tem " + std::to_string(lotes));
        // registros already includes the file header and this trailer, because it is raised at the
        // top of the loop.
        const std::int64_t n = l.inteiro(24, 6, "quantidade de registros do arquivo");
        if (n != registros)
          l.recusar(24, 29, "quantidade de registros do arquivo",
                    "o trailer conta " + std::to_string(n) + " registros e o arquivo tem " + std::to_string(registros));
        // From here on, another record that isn't empty is refused at the top of the loop.
        fim = true;
        break;
      }
      default:
        l.recusar(8, 8, "tipo de registro", aspas(tipo) + " não é um tipo de registro do CNAB 240");
    }
  }
  // With no records at all, ultimo is null and the check passes; LerRetorno240 returns at once for
  // an empty list.
  if (ultimo && !fim) ultimo->recusar(8, 8, "tipo de registro", "o arquivo termina sem o trailer de arquivo (tipo 9)");
}

// The 400 counterpart has no batches: a header first, allowed types after it, a trailer last, and
// a running number in each record. Only after that whole pass are the bank's declared trailer
// totals worked out.
void TZAZiBancoClass::ConferirRetorno400(const TLinhasRetorno& aRetorno) {
  const std::string_view tipos = TiposRegistroRetorno400(aRetorno);
  std::int64_t registros = 0;
  const CnabLine* trailer = nullptr;
  const CnabLine* ultimo = nullptr;
  for (const CnabLine& l : aRetorno) {
    if (l.empty()) continue;
    ultimo = &l;
    ++registros;
    const char tipo = l.at(1);
    if (trailer) l.recusar(1, 1, "tipo de registro", "há registros depois do trailer (tipo 9)");
    if (registros == 1) {
      if (tipo != '0') l.recusar(1, 1, "tipo de registro", "o arquivo não começa pelo header (tipo 0)");
    } else if (tipo == '9') {
      // Kept as a pointer into aRetorno because the totals can be compared only once every record
      // has been seen. A record after it is refused by the test above.
      trailer = &l;
    } else if (tipo == '0') {
      l.recusar(1, 1, "tipo de registro", "header repetido");
    } else if (tipo == '\0' || tipo == ' ' || tipos.find(tipo) == std::string_view::npos) {
      l.recusar(1, 1, "tipo de registro", aspas(tipo) + " não é um tipo de registro do retorno deste banco");
    }
    // Numbering runs from 1 at the header through the trailer, so the third record that isn't
    // empty must carry 000003.
    const std::int64_t sequencial = l.inteiro(395, 6, "número sequencial do registro");
    if (sequencial != registros)
      l.recusar(395, 400, "número sequencial do registro",
                "é o registro " + std::to_string(registros) + " do arquivo e traz o número " +
                    std::to_string(sequencial));
  }
  if (!ultimo) return;
  if (!trailer) ultimo->recusar(1, 1, "tipo de registro", "o arquivo termina sem o trailer (tipo 9)");
  // Each total walks the records again with its own type and columns. Registros counts every
  // record, header and trailer included; Detalhes counts those of total.tipo; otherwise the value
  // column of those records is summed as whole digits, without a decimal point.
  for (const TotalTrailer400& total : TotaisTrailer400()) {
    std::int64_t esperado = 0;
    if (total.conta == TotalTrailer400::Conta::Registros) {
      esperado = registros;
    } else {
      for (const CnabLine& l : aRetorno) {
        if (l.empty() || l.at(1) != total.tipo) continue;
        if (total.conta == TotalTrailer400::Conta::Detalhes) ++esperado;
        else esperado += l.inteiro(total.colunaValor, total.tamanhoValor, "valor somado no trailer");
      }
    }
    const std::int64_t lido = trailer->inteiro(total.coluna, total.tamanho, total.campo);
    // The message needs the last column, not the width: a total at column 18 with width 8 is
    // reported as 18 to 25.
    if (lido != esperado)
      trailer->recusar(total.coluna, total.coluna + total.tamanho - 1, total.campo,
                       "o trailer traz " + std::to_string(lido) + " e o arquivo soma " + std::to_string(esperado));
  }
}

// Fills the title's QR code only when both the address and the transaction id are present. A
// failure to build it drops the code but not the title, so one bad PIX text doesn't stop the
// return file.
void TZAZiBancoClass::GerarPixRetorno(TZAZiTitulo& titulo, std::string_view url, std::string_view txId) {
  const std::string u = core::trimBlanks(std::string(url)), t = core::trimBlanks(std::string(txId));
  if (u.empty() || t.empty()) return;
  try {
    titulo.QrCode.PIXQRCodeRuzavezo(u, t, titulo);
  } catch (const EZAZiBoleto&) {
    // Replaced by a fresh object because the failed call may have left some of its fields filled.
    titulo.QrCode = TZAZiBoletoPIXQRCode();
  } catch (const EZAZiPixException&) {
    titulo.QrCode = TZAZiBoletoPIXQRCode();
  }
}

// Returns true or throws; it has no false result. Blank data in the file is taken as nothing to
// compare, so callers pass empty strings for what their record doesn't carry. With
// LeCedenteRetorno the file defines the beneficiary and nothing is compared.
bool TZAZiBancoClass::ValidarDadosRetorno(const std::string& aAgencia, const std::string& aContaCedente,
                                          const std::string& aCNPJCPF, bool aValidaCodCedente,
                                          const std::string& aAgenciaDigito, const std::string& aContaDigito) {
  if (Boleto().LeCedenteRetorno) return true;
  const TZAZiCedente& cedente = Cedente();
  // Leading zeros are ignored on both sides, so a CPF padded to 14 columns, "00012345678901",
  // matches a configured 12345678901. A blank or all-zero number isn't compared.
  const std::string documento = lettersAndDigits(aCNPJCPF);
  if (!documento.empty() && !isZeroNumber(documento) &&
      semZeros(documento) != semZeros(lettersAndDigits(cedente.CNPJCPF())))
    throw EZAZiBoleto("CNPJ\\CPF: " + aCNPJCPF + " do arquivo não corresponde aos dados do Cedente!");
  // The account column decides whether this block runs at all: when it is blank, the agency isn't
  // compared either.
  if (!core::trimBlanks(aContaCedente).empty()) {
    bool confere = mesmoNumero(aAgencia, cedente.Agencia());
    // With aValidaCodCedente the account column holds the beneficiary code, and for the same
    // reason the account digit is left out further below.
    confere = confere && mesmoNumero(aContaCedente, aValidaCodCedente ? cedente.CodigoCedente : cedente.Conta());
    // A digit column the file leaves blank states no digit, so it cannot contradict one.
    // When only a digit differs, the message shows it, or the numbers it names would
    // read as the beneficiary's own.
    std::string agencia = aAgencia, conta = aContaCedente;
    if (confere && !core::trimBlanks(aAgenciaDigito).empty() &&
        digitoNormalizado(aAgenciaDigito) != digitoNormalizado(cedente.AgenciaDigito)) {
      confere = false;
      agencia += "-" + core::trimBlanks(aAgenciaDigito);
    }
    if (confere && !core::trimBlanks(aContaDigito).empty() && !aValidaCodCedente &&
        digitoNormalizado(aContaDigito) != digitoNormalizado(cedente.ContaDigito)) {
      confere = false;
      conta += "-" + core::trimBlanks(aContaDigito);
    }
    if (!confere)
      throw EZAZiBoleto("Agencia: " + agencia + " \\ Conta: " + conta +
                        " do arquivo não correspondem aos dados do Cedente!");
  }
  return true;
}

// Checks the bank, the beneficiary and the company code first and only then writes to the
// beneficiary and rebuilds the title list. The header's number and dates are put on the Boleto
// before those beneficiary checks, so they remain there if one of them throws.
void TZAZiBancoClass::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));

  const std::string codigoEmpresa(header.field(27, 20));
  const std::string nomeEmpresa(header.field(47, 30));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(109, 5, "número do arquivo"));
  // An empty date leaves the Boleto's present one untouched; the credit date below follows the
  // same rule.
  if (const core::Date d = header.data(95, 6, "data de gravação"); !d.isEmpty()) boleto.DataArquivo = d;
  if (const core::Date d = header.data(380, 6, "data do crédito"); !d.isEmpty()) boleto.DataCreditoLanc = d;

  // The beneficiary of a detail record: agency, account and its digit, and the
  // registration number with its kind.
  const int posAgencia = DefinePosicaoAgenciaRetorno(), tamAgencia = DefineTamanhoAgencia();
  // The account width also places the account digit: with the account at column 30 and a width of
  // 7, the digit is read from column 37.
  const int posConta = DefinePosicaoContaRetorno(), tamConta = DefineTamanhoConta();
  struct Beneficiario {
    std::string agencia, conta, contaDigito, documento;
    TZAZiPessoa pessoa = pJuridica;
    // Compares all five members, which lets the detail loop skip the check for records that repeat
    // the beneficiary already accepted.
    bool operator==(const Beneficiario&) const = default;
  };
  auto beneficiarioDe = [&](const CnabLine& l) {
    Beneficiario b;
    b.agencia = l.field(posAgencia, tamAgencia);
    b.conta = l.field(posConta, tamConta);
    b.contaDigito = l.copy(posConta + tamConta, 1);
    // The number field covers columns 4 to 17. A person's 11 digits are at its right end, 7 to 17,
    // so the three columns before them are left out; a company's number takes all 14.
    if (toIntOr(l.copy(2, 2), 0) == 11) {
      b.documento = l.copy(7, 11);
      b.pessoa = pFisica;
    } else {
      b.documento = l.copy(4, 14);
    }
    return b;
  };
  auto validar = [&](const Beneficiario& b) {
    ValidarDadosRetorno(b.agencia, b.conta, b.documento, false, {}, b.contaDigito);
  };

  // The beneficiary of the file, from its first detail record.
  const CnabLine* detalhe = nullptr;
  // Looks for the first type 1 record. When there is none, detalhe stays null, doArquivo keeps its
  // empty members and no beneficiary check is made.
  for (std::size_t i = 1; i < aRetorno.size() && !detalhe; ++i)
    if (aRetorno[i].at(1) == '1') detalhe = &aRetorno[i];
  Beneficiario doArquivo;
  if (detalhe) {
    doArquivo = beneficiarioDe(*detalhe);
    validar(doArquivo);
  }
  const std::string& agencia = doArquivo.agencia;
  const std::string& conta = doArquivo.conta;
  const std::string& contaDigito = doArquivo.contaDigito;
  const std::string& documento = doArquivo.documento;
  const TZAZiPessoa pessoa = doArquivo.pessoa;
  // The configured code is padded to the column's 20 digits before the comparison, so 12345 is
  // expected as fifteen zeros followed by 12345.
  if (!boleto.LeCedenteRetorno && codigoEmpresa != zeroFillCut(cedente.CodigoCedente, 20))
    throw EZAZiBoleto("Código da Empresa do arquivo inválido");

  // Done in both modes, but only when a detail record supplied the kind; otherwise the default in
  // Beneficiario would overwrite the configured one.
  if (detalhe) cedente.TipoInscricao = pessoa;
  if (boleto.LeCedenteRetorno) {
    // A registration number that the setter refuses is passed over, so the rest of the beneficiary
    // is still taken from the file.
    try {
      cedente.setCNPJCPF(documento);
    } catch (const EZAZiBoleto&) {
    }
    cedente.CodigoCedente = codigoEmpresa;
    cedente.Nome = nomeEmpresa;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = "0";
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
  }

  TListadeBoletos& lista = boleto.ListadeBoletos();
  lista.Clear();
  lista.Reserve(aRetorno.size());
  // Stays null until the first detail, so a type 4 record before it has no title to complete and
  // is skipped.
  TZAZiTitulo* atual = nullptr;
  // Every record after the header; the file's structure (record types, sequence
  // numbers, its trailer) was checked whole by ConferirRetorno400 before.
  LerLinhas(aRetorno, [&](const CnabLine& linha, std::size_t) {
    const char tipo = linha.at(1);
    if (tipo == '4' && atual) {
      LerRetorno400Transacao4(*atual, linha);
    } else if (tipo == '1') {
      // Every detail names its beneficiary; one that is not the configured one
      // stops the file instead of settling another account's title.
      if (const Beneficiario deste = beneficiarioDe(linha); !(deste == doArquivo)) validar(deste);
      atual = &boleto.CriarTituloNaLista();
      TZAZiTitulo& t = *atual;
      t.SeuNumero = linha.field(38, 25);
      t.NumeroDocumento = linha.field(117, 10);
      const int ocorrencia = static_cast<int>(linha.inteiro(109, 2, "código de ocorrência"));
      t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
      // The text is kept next to the type, so the code stays as the file has it, leading zero
      // included.
      t.OcorrenciaOriginal.CodigoLido = linha.copy(109, 2);

      // Adds to both lists together, so a code and its description share the same index.
      auto motivo = [&](const std::string& codigo, std::string descricao) {
        t.MotivoRejeicaoComando.push_back(codigo);
        t.DescricaoMotivoRejeicaoComando.push_back(std::move(descricao));
      };
      // Codes of digits only are looked up as numbers, others as text. The occurrence type is part
      // of the lookup, so it must be set on the title first.
      auto descricao = [&](const std::string& codigo) {
        return isAllDigits(codigo)
                   ? CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(toIntOr(codigo, 0)))
                   : CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, codigo);
      };
      // This occurrence has its answer in the single column 295, not in the reason columns.
      // Anything but "A" is described as refused, and the character read is kept as the code.
      if (ocorrencia == 19) {
        std::string c(linha.copy(295, 1));
        if (c == "A") motivo("A", "A - Aceito");
        else motivo(c, "D - Desprezado");
      } else {
        // For these occurrences a first code of zero has a meaning of its own, so it gets a
        // looked-up description instead of "Sem Motivo".
        static constexpr int kSempre[] = {2, 6, 9, 10, 12, 13, 14, 15, 17, 33};
        const bool sempre = std::find(std::begin(kSempre), std::end(kSempre), ocorrencia) != std::end(kSempre);
        // Reads five two-character codes at columns 319, 321, 323, 325 and 327. The first is
        // recorded in any case and the others only when not zero. For an occurrence outside the
        // list, "0000080000" gives "00" with "Sem Motivo" and then "08". A code with letters reads
        // as -1, so it isn't taken for zero.
        for (int k = 0; k < 5; ++k) {
          std::string codigo(linha.copy(319 + 2 * k, 2));
          if (codigo == "  " || codigo.empty()) codigo = "00";
          const bool zero = toIntOr(codigo, -1) == 0;
          if (k == 0 && !sempre && zero) motivo("00", "Sem Motivo");
          else if (k == 0 || !zero) motivo(codigo, descricao(codigo));
        }
      }
      t.DataOcorrencia = linha.data(111, 6, "data da ocorrência");
      const core::Date vencimento = linha.data(147, 6, "vencimento");
      if (!vencimento.isEmpty()) t.setVencimento(vencimento);
      LerValoresRetorno(linha, t, kValoresDetalhe400);
      // Must follow LerValoresRetorno, which reads the received amount that is copied here.
      t.ValorPago = t.ValorRecebido;
      t.setCarteira(linha.copy(DefinePosicaoCarteiraRetorno(), 3));
      t.setNossoNumero(DefineNossoNumeroRetorno(linha));
      // A bank column that isn't a number is stored as -1 and doesn't stop the reading.
      t.Liquidacao.Banco = static_cast<int>(toIntOr(linha.copy(166, 3), -1));
      t.Liquidacao.Agencia = linha.copy(169, 4);
      t.Liquidacao.Origem.clear();
      t.DataCredito = linha.data(296, 6, "data do crédito");
    }
  });
}

// Takes the beneficiary from the file header, checks it, and then lets LerSegmentos240 create a
// title from each T and complete it from its U. The beneficiary is written only after the check
// has passed.
void TZAZiBancoClass::LerRetorno240(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  checarBancoRetorno(toIntOr(header.copy(1, 3), -1));

  boleto.DataArquivo = header.data(144, 8, "data de geração do arquivo");
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(158, 6, "número do arquivo"));
  const std::string nomeEmpresa(header.field(73, 30));
  const std::string documento = DefinerCnpjCPFRetorno240(header);
  const std::string convenio(header.field(33, 20));
  const std::string agencia(header.field(DefinePosicaoAgenciaRetorno(), 5));
  const std::string agenciaDigito(header.copy(DefinePosicaoAgenciaDigiretorno(), 1));
  // A bank that identifies the beneficiary by a code has it in all 14 columns of the account
  // block, the same rule GerarRegistroHeader240 uses when writing. It is settled before the
  // beneficiary is changed below, and it decides which columns are read, compared and stored.
  const bool porCodigo = !DefineCodigoBeneficiario().empty();
  const std::string conta(porCodigo ? header.field(59, 14) : header.field(DefinePosicaoContaRetorno(), 12));
  // With a code there is no separate digit, and the empty text makes the check skip it.
  const std::string contaDigito(porCodigo ? std::string_view() : header.copy(DefinePosicaoContaDigitoRetorno(), 1));

  ValidarDadosRetorno(agencia, conta, documento, porCodigo, agenciaDigito, contaDigito);

  if (boleto.LeCedenteRetorno) {
    cedente.Nome = nomeEmpresa;
    try {
      cedente.setCNPJCPF(documento);
    } catch (const EZAZiBoleto&) {
    }
    cedente.Convenio = convenio;
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = core::trimBlanks(agenciaDigito);
    // Stores the value where porCodigo says it belongs; the configured account and its digit stay
    // as they are when the file carries a code.
    if (porCodigo) {
      cedente.CodigoCedente = conta;
    } else {
      cedente.setConta(conta);
      cedente.ContaDigito = core::trimBlanks(contaDigito);
    }
    cedente.TipoInscricao = header.at(18) == '1' ? pFisica : pJuridica;
  }

  // Detail records only (type 3 in column 8); the file's structure (batches, segments,
  // the trailers' counts) was checked whole by ConferirRetorno240 before.
  LerSegmentos240(aRetorno, {
      .T = [&](const CnabLine& linha, TZAZiTitulo& t) {
        t.SeuNumero = core::trimBlanks(DefineSeuNumeroRetorno(linha));
        t.NumeroDocumento = core::trimBlanks(DefineNumeroDocumentoRetorno(linha));
        t.setCarteira(linha.copy(DefinePosicaoCarteiraRetorno(), fpTamanhoCarteira > 0 ? fpTamanhoCarteira : 0));
        // Must be a digit, or the file is refused. Of the digits, 1 to 5 set the title's kind,
        // while 0 and 6 to 9 are accepted and leave the title's current kind.
        const char carac = linha.at(58);
        if (carac < '0' || carac > '9')
          throw EZAZiBoleto("característica do título (coluna 58) não é um dígito: \"" +
                            std::string(linha.copy(58, 1)) + "\"");
        switch (carac) {
          case '1': t.CaracTitulo = tcSimples; break;
          case '2': t.CaracTitulo = tcVinculada; break;
          case '3': t.CaracTitulo = tcCaucionada; break;
          case '4': t.CaracTitulo = tcDescontada; break;
          case '5': t.CaracTitulo = tcVendor; break;
          default: break;
        }
        const core::Date vencimento = linha.data(74, 8, "vencimento");
        if (!vencimento.isEmpty()) t.setVencimento(vencimento);
        t.setValorDocumento(linha.valor(82, 15, "valor do título"));
        t.setNossoNumero(DefineNossoNumeroRetorno(linha));
        t.ValorDespesaCobranca = linha.valor(199, 15, "tarifa de cobrança");
        // Set before DefineRejeicaoComplementoRetorno runs, since that method receives the title
        // and may need its occurrence.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(linha.inteiro(16, 2, "código de movimento")));
        t.OcorrenciaOriginal.CodigoLido = linha.copy(16, 2);
        DefineRejeicaoComplementoRetorno(linha, t);
      },
      .U = [&](const CnabLine& linha, TZAZiTitulo& t) {
        // The title is the one its T created, so these amounts add to what was read there: the
        // face value and the collection fee come from T, not from this table.
        LerValoresRetorno(linha, t, kValoresSegmentoU240);
        t.DataOcorrencia = linha.data(138, 8, "data da ocorrência");
        t.DataCredito = linha.data(146, 8, "data do crédito");
        DefineCanalLiquidacaoRetorno240(linha, t);
      }});
}

// --- file name ------------------------------------------------------------------------

std::string TZAZiBancoClass::CalcularNomeArquivoRemessa() {
  TZAZiBoleto& boleto = Boleto();
  if (!boleto.NomeArqRemessa.empty()) return caminhoNaPasta(boleto.DirArqRemessa, boleto.NomeArqRemessa);
  const std::string prefixo = "cb" + formatDate(core::Date(Agora()), "ddmm");
  // Kept between 1 and 9 digits; a setting of zero or less counts as 1.
  const int digitos = FDigitosSequencialArquivoRemessa > 0 ? std::min(FDigitosSequencialArquivoRemessa, 9) : 1;
  // Ends up as ten to the power of digitos and serves as an exclusive limit. Two digits allow 1 to
  // 99, so a number fits its width and isn't cut.
  std::int64_t maximo = 1;
  for (int i = 0; i < digitos; ++i) maximo *= 10;
  for (std::int64_t seq = 1; seq < maximo; ++seq) {
    std::string caminho = caminhoNaPasta(boleto.DirArqRemessa, prefixo + zeroFillCut(numero(seq), digitos) + ".rem");
    std::error_code ec;
    // A name counts as free only when the lookup itself succeeded. If the folder can't be
    // examined, each candidate is passed over and the search ends in the exception below.
    if (!std::filesystem::exists(std::filesystem::path(caminho), ec) && !ec) return caminho;
  }
  throw EZAZiBoleto("Não há mais nomes livres para arquivos de remessa de hoje (" + prefixo + "*.rem) em " +
                    boleto.DirArqRemessa);
}

}  // namespace orvane::finance::bankslips
