/*
 * Writes BRB's CNAB 400 remittances, builds the 25-digit key behind the bar code and the printed
 * nosso numero, and reads CNAB 400 returns into titles. MontarChaveASBACE is the common source:
 * the bar code takes the key whole, while the printed number and the detail record take its last
 * twelve characters. The header and detail writers hand their values to buildCnabRecord by
 * position, so the order of a value list must follow its column table. The return reader checks
 * the header first and then fills titles from the details through a callback.
 */
#include "finance/bankslips/banks/brb/brb.h"

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// BRB: records are tables of columns filled by buildCnabRecord, the occurrence
// codes a constant array read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// The last column of kHeader400 ends here. The builder and the remittance both receive this width,
// so a header made longer or shorter must change it too.
constexpr std::size_t kLarguraHeader = 39;

constexpr CnabField kHeader400[] = {
    {1, 6, K::Fixed, "identificação do arquivo"},
    {7, 9, K::Num, "versão do layout"},
    {10, 12, K::Num, "agência"},
    {13, 18, K::Num, "conta"},
    {19, 19, K::Num, "dígito da conta"},
    {20, 27, K::Num, "data de gravação"},
    {28, 33, K::Num, "hora de gravação"},
    {34, 39, K::Num, "quantidade de registros"},
};

// These 37 columns run from 1 to 400 without gaps, and GerarRegistroTransacao400 gives 37 values
// in the same order. A column added or split here needs its value at the same place there, with ""
// for the blank ones.
constexpr CnabField kTransacao400[] = {
    {1, 2, K::Fixed, "tipo de registro"},
    {3, 5, K::Num, "agência"},
    {6, 11, K::Num, "conta"},
    {12, 12, K::Num, "dígito da conta"},
    {13, 26, K::Alpha, "inscrição do pagador"},
    {27, 61, K::Alpha, "nome do pagador"},
    {62, 96, K::Alpha, "endereço do pagador"},
    {97, 111, K::Alpha, "cidade do pagador"},
    {112, 113, K::Alpha, "UF do pagador"},
    {114, 121, K::Num, "CEP do pagador"},
    {122, 122, K::Fixed, "tipo de pagador"},
    {123, 135, K::Alpha, "seu número"},
    {136, 136, K::Alpha, "modalidade"},
    {137, 144, K::Num, "data de emissão"},
    {145, 146, K::Fixed, "espécie"},
    {147, 147, K::Fixed, "zero"},
    {148, 148, K::Fixed, "zero"},
    {149, 150, K::Fixed, "prazo"},
    {151, 153, K::Fixed, "banco"},
    {154, 157, K::Num, "convênio"},
    {158, 187, K::Blank, "brancos"},
    {188, 195, K::Num, "vencimento"},
    {196, 209, K::Num, "valor do título"},
    {210, 221, K::Num, "nosso número"},
    {222, 223, K::Fixed, "código dos juros"},
    {224, 237, K::Num, "juros"},
    {238, 251, K::Num, "abatimento"},
    {252, 253, K::Fixed, "código do desconto"},
    {254, 261, K::Num, "data do desconto"},
    {262, 275, K::Num, "desconto"},
    {276, 277, K::Num, "instrução 1"},
    {278, 279, K::Num, "dias da instrução 1"},
    {280, 281, K::Num, "instrução 2"},
    {282, 283, K::Num, "dias da instrução 2"},
    {284, 288, K::Num, "percentual da multa"},
    {289, 328, K::Alpha, "nome do beneficiário"},
    {329, 400, K::Blank, "brancos"},
};

// Codes 6 and 9 share one type, so the type alone cannot give the code back; LerRetorno400 keeps
// the two characters it read in CodigoLido.
constexpr CodigoOcorrencia kRetorno[] = {
    {0, toRetornoBaixadoPorDevolucao}, {2, toRetornoRegistroConfirmado}, {5, toRetornoLiquidadoSemRegistro},
    {6, toRetornoLiquidado},           {9, toRetornoLiquidado},
};

std::string n(std::int64_t v) { return core::formatInt(v); }

// The digits of `v` without its leading zeros, zero-filled to `largura`; a number
// that needs more digits raises naming `campo` (it is never cut, which would name
// another beneficiary or another title).
std::string numeroNaLargura(std::string_view v, int largura, std::string_view campo) {
  std::string digitos = digitsOnly(v);
  // Leading zeros go before the width is checked, so "0058" still fits three columns as "058". A
  // value of zeros alone becomes empty here and is filled up again below.
  const std::size_t primeiro = digitos.find_first_not_of('0');
  digitos.erase(0, primeiro == std::string::npos ? digitos.size() : primeiro);
  return zeroFill(digitos, largura, campo);
}

// `v` read as a whole number, or the error naming `campo`.
std::int64_t inteiro(std::string_view v, std::string_view campo) {
  // -1 stands for unreadable text, so the one test below refuses both text and negative numbers.
  const std::int64_t r = toIntOr(v, -1);
  if (r < 0) throw EZAZiBoleto(std::string(campo) + " não é um número inteiro: \"" + std::string(v) + "\"");
  return r;
}

// A kind outside these four, an empty one included, is written as "39"; outer blanks and lower
// case do not prevent a match.
std::string especie(const TZAZiTitulo& t) {
  const std::string e = core::upperAscii(core::trimBlanks(t.EspecieDoc));
  if (e == "DM") return "21";
  if (e == "NP") return "22";
  if (e == "RC") return "25";
  if (e == "DP") return "31";
  return "39";
}

}  // namespace

// Agency (3) and account (6) have the widths the key gives them, and the file version 75 is what
// the header writes in columns 7 to 9.
TZAZiBancoBRB::TZAZiBancoBRB(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 70;
  fpDigito = 1;
  fpNome = "BRB";
  fpTamanhoMaximoNossoNum = 12;
  fpTamanhoAgencia = 3;
  fpTamanhoConta = 6;
  fpTamanhoCarteira = 3;
  fpLayoutVersaoArquivo = 75;
}

// Only CNAB 400 remittances are written.
bool TZAZiBancoBRB::PossuiRemessa(TZAZiLayoutRemessa layout) const { return layout == c400; }

// --- ASBACE key, bar code, printed fields ------------------------------------------------

std::string TZAZiBancoBRB::CalculaDigitosChaveASBACE(std::string_view chave) {
  // The cut lets a caller pass the finished 25-digit key as well as its first 23 characters.
  return DigitosChaveASBACE(chave.substr(0, 23));
}

// With agency 058, account 604312, digit 7, modality 1 and number 1 the parts join as 000 058
// 604312 7 1 000001 070, which is 23 characters; the two check digits over them complete the 25.
std::string TZAZiBancoBRB::MontarChaveASBACE(const TZAZiTitulo& titulo) {
  const TZAZiCedente& c = Cedente();
  const std::string modalidade = core::trimBlanks(c.Modalidade);
  if (modalidade.empty()) throw EZAZiBoleto("Campo Modalidade não informado, impossivel continuar.");
  // Reading the number as an integer drops its padding: "000000000123" becomes "123" and then
  // "000123" in the key. A number with more than six significant digits raises instead of being
  // cut.
  const std::string nossoNumero = n(toIntOr(titulo.NossoNumero(), 0));  // digits only (the title's setter)
  const std::string chave = "000" + numeroNaLargura(c.Agencia(), 3, "agência") +
                            numeroNaLargura(c.Conta(), 6, "conta") +
                            zeroFill(core::trimBlanks(c.ContaDigito), 1, "dígito da conta") + modalidade.substr(0, 1) +
                            zeroFill(nossoNumero, 6, "nosso número") + "070";
  return chave + CalculaDigitosChaveASBACE(chave);
}

// Offset 13 skips "000", agency, account and account digit (3 + 3 + 6 + 1). The remaining twelve
// characters fill the twelve nosso numero columns of the detail record exactly.
std::string TZAZiBancoBRB::MontarCampoNossoNumero(const TZAZiTitulo& titulo) {
  return MontarChaveASBACE(titulo).substr(13, 12);
}

std::string TZAZiBancoBRB::MontarCodigoBarras(const TZAZiTitulo& titulo) {
  return MontarCodigoBarrasCampoLivre(titulo, MontarChaveASBACE(titulo));
}

std::string TZAZiBancoBRB::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  // The account as 000.000 (the thousands separator of a Brazilian setting).
  std::string conta = zeroFillCut(n(inteiro(core::trimBlanks(c.Conta()), "Conta")), 6);
  // Dots are set from the right, so the positions still to be visited do not move: "604312"
  // becomes "604.312".
  for (std::size_t p = conta.size(); p > 3; p -= 3) conta.insert(p - 3, ".");
  return "000-" + zeroFillCut(core::trimBlanks(c.Agencia()), 3) + "." + conta + "-" +
         zeroFillCut(core::trimBlanks(c.ContaDigito), 1);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoBRB::CodOcorrenciaToTipo(int codigo) {
  return tipoDoCodigo({kRetorno}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoBRB::GerarRegistroHeader400(int, TCnabRemessa& aRemessa) {
  // The remittance number is ignored, since this header has no column for it.
  const TZAZiCedente& c = Cedente();
  const core::DateTime agora = Agora();
  // The record count is taken from the title list plus one for this header, so three titles give
  // 4; it relies on one detail record per title.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
                   kLarguraHeader, kHeader400,
                   {"DCB001", n(fpLayoutVersaoArquivo), digitsOnly(c.Agencia()), digitsOnly(c.Conta()),
                    core::trimBlanks(c.ContaDigito), formatDate(core::Date(agora), "yyyymmdd"),
                    formatTime(agora, "hhnnss"), n(Boleto().ListadeBoletos().Count() + 1)})),
               kLarguraHeader);
}

void TZAZiBancoBRB::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;

  // Interest, fine, payment limit and protest share two instruction places.
  std::string i1 = "00", dias1 = "00", i2 = "00", dias2 = "00";
  const bool juros = t.ValorMoraJuros > 0;
  if (juros) i1 = "01";
  if (t.PercentualMulta > 0) i2 = "03";
  // The limit takes the first free place, after interest when there is some. Due on the 10th with
  // a limit on the 20th gives "94" and 10 days; a limit on the due date itself gives "13" and 0.
  if (!t.DataLimitePagto.isEmpty()) {
    const std::string codigo = t.Vencimento() != t.DataLimitePagto ? "94" : "13";
    const std::string dias = n(daysBetween(t.Vencimento(), t.DataLimitePagto));
    if (i1 == "00") {
      i1 = codigo;
      dias1 = dias;
    } else if (i2 == "00") {
      i2 = codigo;
      dias2 = dias;
    }
  }
  // A protest date on or before the due date gives no instruction. For working days the title's
  // own count is used, because the calendar difference would also count the days between that are
  // not working days.
  if (!t.DataProtesto().isEmpty() && t.DataProtesto() > t.Vencimento()) {
    const std::string dias =
        n(t.TipoDiasProtesto() == diUteis ? t.DiasDeProtesto() : daysBetween(t.Vencimento(), t.DataProtesto()));
    if (i1 != "00") {
      // The first instruction makes room for the protest in the second place; what
      // the second place holds would be lost, so such a title is not written.
      if (i2 != "00")
        throw EZAZiBoleto("BRB: o título " + t.NumeroDocumento + " (nosso número " + t.NossoNumero() +
                          ") precisa das instruções " + i1 + ", " + i2 +
                          " e 09 (protesto); o registro de remessa tem lugar para duas.");
      i2 = i1;
      dias2 = dias1;
    }
    // Protest holds the first place whenever it applies. A title with interest and protest
    // therefore leaves as "09" with its days, then "01" with "00".
    i1 = "09";
    dias1 = dias;
  }
  const bool desconto = t.ValorDesconto > core::Currency();

  std::string tipoPagador = "9";
  if (s.Pessoa == pFisica) tipoPagador = "1";
  else if (s.Pessoa == pJuridica) tipoPagador = "2";
  const std::string convenio = core::trimBlanks(c.Convenio);
  // A blank modality reads as 1 and so reaches the key builder, which raises for it. Modalities 1
  // and 2 send the key's last twelve characters; another modality sends twelve zeros.
  const std::int64_t modalidade = toIntOr(core::trimBlanks(c.Modalidade), 1);
  const std::string nossoNumero =
      modalidade == 1 || modalidade == 2 ? MontarCampoNossoNumero(t) : std::string(12, '0');

  // The interest and the fine are scaled by two decimals, so a fine of 2.00 percent goes out as
  // 200. Without a discount its code is "00" and its date eight zeros, while an empty agreement is
  // written as "0050".
  std::string registro = buildCnabRecord(
      400, kTransacao400,
      {"01", c.Agencia(), c.Conta(), core::trimBlanks(c.ContaDigito), lettersAndDigits(s.CNPJCPF), s.NomeSacado,
       s.Logradouro + ", " + s.Numero + " " + s.Complemento, s.Cidade, s.UF, digitsOnly(s.CEP), tipoPagador,
       t.SeuNumero, core::trimBlanks(c.Modalidade), formatDate(t.DataDocumento, "ddmmyyyy"), especie(t), "0", "0",
       "02", "070", convenio.empty() ? std::string("0050") : firstChars(convenio, 4), "",
       formatDate(t.Vencimento(), "ddmmyyyy"), centsText(t.ValorDocumento()), nossoNumero, juros ? "50" : "00",
       n(scaleHalfEven(t.ValorMoraJuros, 2)), centsText(t.ValorAbatimento), desconto ? "53" : "00",
       desconto ? formatDate(t.DataDesconto, "ddmmyyyy") : "00000000", centsText(t.ValorDesconto), i1, dias1, i2,
       dias2, n(scaleHalfEven(t.PercentualMulta, 2)), c.Nome, ""});
  // Set after the record is built, so a title refused above for needing three instructions keeps
  // its earlier values.
  t.Instrucao1 = i1;
  t.Instrucao2 = i2;
  aRemessa.Add(core::upperLatin(registro));
}

// --- return ----------------------------------------------------------------------------

void TZAZiBancoBRB::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  const CnabLine& header = aRetorno[0];
  // Only columns 3 to 9 identify the file, whatever their case. The test comes before the first
  // change to the boleto, so a refused file leaves its date alone.
  if (core::upperAscii(header.copy(3, 7)) != "RETORNO")
    throw EZAZiBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
  boleto.DataArquivo = header.data(95, 8, "data de gravação do arquivo");

  // Records are known by their type; the file's structure was checked whole before.
  LerDetalhes400(aRetorno, {
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        // Amounts take 13 columns here, against 14 for most amounts of the remittance detail, so
        // the two sets of positions cannot be shared.
        t.SeuNumero = l.copy(93, 13);
        t.NumeroDocumento = l.copy(129, 12);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(109, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        t.DataOcorrencia = l.data(111, 8, "data da ocorrência");
        // A return without a due date leaves the title's own in place; the write-off date below is
        // treated the same way.
        if (!l.data(149, 8, "vencimento").isEmpty()) {
          const core::Date vencimento = l.data(149, 8, "vencimento");
          if (!vencimento.isEmpty()) t.setVencimento(vencimento);
        }
        t.setValorDocumento(l.valor(157, 13, "valor do título"));
        t.ValorIOF = l.valor(219, 13, "valor do IOF");
        t.ValorAbatimento = l.valor(232, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(245, 13, "valor do desconto");
        t.ValorMoraJuros = l.valor(206, 13, "juros de mora").toDouble();
        t.ValorOutrosCreditos = l.valor(284, 13, "outros créditos");
        t.ValorRecebido = l.valor(258, 13, "valor recebido");
        t.setNossoNumero(l.digitos(71, 12, "nosso número"));
        t.ValorDespesaCobranca = l.valor(180, 13, "tarifa de cobrança");
        if (!l.data(300, 8, "data da baixa").isEmpty()) t.DataBaixa = l.data(300, 8, "data da baixa");
      }});
}

}  // namespace orvane::finance::bankslips
