/*
 * Builds the remittance records of a test bank with number 999 and translates occurrence codes
 * both ways, on top of the shared bank class. Four column tables describe the records, and each
 * generator passes buildCnabRecord a list of values in the same order as the table's rows. The
 * 400-column generator appends one record per title to the remittance, while the 240-column one
 * returns two or three segments as one string. The 240 path keeps state between titles: a record
 * counter that the file header resets, and the running totals of titles and value.
 */
#include "tests/finance/banco999.h"

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"

namespace orvane::finance::bankslips::testing {
namespace {

using K = CnabKind;

// Columns are 1-based and inclusive, and each row starts right after the previous one ends,
// covering 1 to 400 without gaps. Values are matched to rows by position, not by label, so adding,
// removing or moving a row means the same change in the list inside GerarRegistroTransacao400.
// Blank and zero rows take a slot there too, filled with an empty string.
constexpr CnabField kDetalhe400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 3, K::Num, "tipo de inscrição da empresa"},
    {4, 17, K::Num, "inscrição da empresa"},
    {18, 21, K::Num, "agência"},
    {22, 31, K::Num, "conta"},
    {32, 32, K::Alpha, "dígito da conta"},
    {33, 37, K::Blank, "brancos"},
    {38, 62, K::Alpha, "uso da empresa"},
    {63, 70, K::Num, "nosso número"},
    {71, 71, K::Alpha, "dígito do nosso número"},
    {72, 73, K::Num, "carteira"},
    {74, 108, K::Blank, "brancos"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "número do documento"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 147, K::Zero, "banco e agência cobradora"},
    {148, 149, K::Alpha, "espécie"},
    {150, 150, K::Alpha, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 160, K::Alpha, "instruções"},
    {161, 173, K::Num, "juros por dia"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Num, "valor do IOF"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 220, K::Num, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "bairro do pagador"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 394, K::Alpha, "sacador avalista"},
    {395, 400, K::Num, "sequencial do registro"},
};

// Mandatory first segment of a title, with the bank's side and the money terms. Dates take 8
// columns here and amounts 15, against 6 and 13 in the 400 layout, so the date masks and the width
// given to DefineValorMoraJuros differ between the two generators.
constexpr CnabField kSegmentoP[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 13, K::Num, "sequencial no lote"},
    {14, 14, K::Fixed, "segmento"},
    {15, 15, K::Blank, "branco"},
    {16, 17, K::Num, "movimento"},
    {18, 22, K::Num, "agência"},
    {23, 23, K::Alpha, "dígito da agência"},
    {24, 35, K::Num, "conta"},
    {36, 36, K::Alpha, "dígito da conta"},
    {37, 37, K::Blank, "dígito agência/conta"},
    {38, 45, K::Num, "nosso número"},
    {46, 46, K::Alpha, "dígito do nosso número"},
    {47, 57, K::Blank, "brancos"},
    {58, 58, K::Num, "carteira"},
    {59, 59, K::Fixed, "cadastramento"},
    {60, 60, K::Num, "tipo de documento"},
    {61, 61, K::Num, "emissão"},
    {62, 62, K::Num, "distribuição"},
    {63, 77, K::Alpha, "número do documento"},
    {78, 85, K::Num, "vencimento"},
    {86, 100, K::Num, "valor do título"},
    {101, 106, K::Zero, "agência cobradora"},
    {107, 108, K::Num, "espécie"},
    {109, 109, K::Alpha, "aceite"},
    {110, 117, K::Num, "data de emissão"},
    {118, 118, K::Alpha, "código de juros"},
    {119, 126, K::Num, "data de juros"},
    {127, 141, K::Num, "juros"},
    {142, 142, K::Num, "código de desconto"},
    {143, 150, K::Num, "data do desconto"},
    {151, 165, K::Num, "valor do desconto"},
    {166, 180, K::Num, "valor do IOF"},
    {181, 195, K::Num, "valor do abatimento"},
    {196, 220, K::Alpha, "uso da empresa"},
    {221, 221, K::Num, "código de protesto"},
    {222, 223, K::Num, "dias para protesto"},
    {224, 227, K::Zero, "baixa"},
    {228, 229, K::Fixed, "moeda"},
    {230, 239, K::Zero, "contrato"},
    {240, 240, K::Blank, "branco"},
};

// Second segment, with the payer and the guarantor. The payer's registration type has a single
// column (18), where the 400 layout gives it two (219 to 220).
constexpr CnabField kSegmentoQ[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 13, K::Num, "sequencial no lote"},
    {14, 14, K::Fixed, "segmento"},
    {15, 15, K::Blank, "branco"},
    {16, 17, K::Num, "movimento"},
    {18, 18, K::Num, "tipo de inscrição do pagador"},
    {19, 33, K::Num, "inscrição do pagador"},
    {34, 73, K::Alpha, "nome do pagador"},
    {74, 113, K::Alpha, "endereço do pagador"},
    {114, 128, K::Alpha, "bairro do pagador"},
    {129, 136, K::Num, "CEP do pagador"},
    {137, 151, K::Alpha, "cidade do pagador"},
    {152, 153, K::Alpha, "UF do pagador"},
    {154, 154, K::Num, "tipo de inscrição do avalista"},
    {155, 169, K::Num, "inscrição do avalista"},
    {170, 209, K::Alpha, "nome do avalista"},
    {210, 212, K::Zero, "banco correspondente"},
    {213, 240, K::Blank, "brancos"},
};

// Optional third segment, for the fine and two free messages. Its first 17 columns are laid out as
// in segments P and Q.
constexpr CnabField kSegmentoR[] = {
    {1, 3, K::Num, "banco"},
    {4, 7, K::Fixed, "lote"},
    {8, 8, K::Fixed, "tipo de registro"},
    {9, 13, K::Num, "sequencial no lote"},
    {14, 14, K::Fixed, "segmento"},
    {15, 15, K::Blank, "branco"},
    {16, 17, K::Num, "movimento"},
    {18, 65, K::Zero, "descontos 2 e 3"},
    {66, 66, K::Num, "código da multa"},
    {67, 74, K::Num, "data da multa"},
    {75, 89, K::Num, "multa"},
    {90, 99, K::Blank, "informação ao pagador"},
    {100, 139, K::Alpha, "mensagem 3"},
    {140, 179, K::Alpha, "mensagem 4"},
    {180, 240, K::Blank, "brancos"},
};

std::string n(std::int64_t v) { return core::formatInt(v); }
// Amounts travel as whole cents with no decimal separator: 1234.56 becomes "123456".
std::string centavos(core::Currency v) { return n(toCents(v)); }
// Gives an empty string past the end of the list, so a title with one message, or none, still
// fills both message columns of segment R.
std::string linha(const TStringList& l, std::size_t i) { return i < l.size() ? l[i] : std::string(); }

}  // namespace

// The sizes set here agree with the widths used below: 8 columns for nosso número in every layout
// that carries it, and 4, 7 and 2 digits for agency, account and carteira in the barcode's free
// field. Change them together.
TBanco999::TBanco999(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 999;
  fpDigito = 9;
  fpNome = "Banco Teste";
  fpTamanhoMaximoNossoNum = 8;
  fpTamanhoAgencia = 4;
  fpTamanhoConta = 7;
  fpTamanhoCarteira = 2;
  fpLayoutVersaoArquivo = 87;
  fpLayoutVersaoLote = 45;
  fpCodigosMoraAceitos = "123";
  fpOrientacoesBanco = TStringList(1, "Pagável em qualquer banco até o vencimento.");
}

bool TBanco999::PossuiRemessa(TZAZiLayoutRemessa) const { return true; }

// The free field of a boleto barcode has 25 digits: 2 + 8 + 4 + 7 + 4 here. NossoNumero is the one
// part not padded in this method, so the total holds only when it already has 8 digits.
std::string TBanco999::DefineCampoLivreCodigoBarras(const TZAZiTitulo& titulo) {
  const TZAZiCedente& c = Cedente();
  return zeroFill(titulo.Carteira(), 2, "carteira") + titulo.NossoNumero() + zeroFill(digitsOnly(c.Agencia()), 4, "agência") +
         zeroFill(digitsOnly(c.Conta()), 7, "conta") + zeroFill(c.CodigoCedente, 4, "código do beneficiário");
}

// Any type without its own case is sent as "01", so a new instruction needs a case here to get a
// code of its own.
std::string TBanco999::TipoOcorrenciaToCodRemessa(TZAZiTipoOcorrencia tipo) {
  switch (tipo) {
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtesto: return "31";
    default: return "01";
  }
}

// Return codes are numbered apart from the remittance ones, so the two mappings are not inverses:
// 9 is a write-off coming back, but "09" asks for a protest going out.
TZAZiTipoOcorrencia TBanco999::CodOcorrenciaToTipo(int codigo) {
  switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    default: return toRetornoOutrasOcorrencias;
  }
}

// Types without a text give an empty string.
std::string TBanco999::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) {
  switch (tipo) {
    case toRetornoRegistroConfirmado: return "02-Entrada Confirmada";
    case toRetornoRegistroRecusado: return "03-Entrada Rejeitada";
    case toRetornoLiquidado: return "06-Liquidação";
    case toRetornoBaixado: return "09-Baixa";
    default: return {};
  }
}

// The order of the tests matters: 0 means accepted whatever the type, 8 has its own text only for
// a refused registration, and 16 has one for any type. Code 8 on a settlement therefore gives
// "8-Outros motivos", without the leading zero of the fixed texts.
std::string TBanco999::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  if (codMotivo == 0) return "00-Ocorrência aceita";
  if (tipo == toRetornoRegistroRecusado && codMotivo == 8) return "08-Nosso número inválido";
  if (codMotivo == 16) return "16-Data de vencimento inválida";
  return n(codMotivo) + "-Outros motivos";
}

// Restarts the record numbering before the base class writes the header. Without this, a second
// file from the same object would carry on from the last number of the first.
std::string TBanco999::GerarRegistroHeader240(int numeroRemessa) {
  sequencialLote_ = 0;
  return TZAZiBancoClass::GerarRegistroHeader240(numeroRemessa);
}

// The record's sequence number is the count of lines already in the remittance plus one, read
// before the new line is added: with only a header present, the first title gets 2.
void TBanco999::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  std::string nossoNumero, digito;
  DefineNossoNumeroRemessa(nossoNumero, digito, t);
  const TZAZiSacado& s = t.Sacado;
  aRemessa.Add(buildCnabRecord(
      400, kDetalhe400,
      {"1", c.TipoInscricao == pFisica ? "01" : "02", lettersAndDigits(c.CNPJCPF()), digitsOnly(c.Agencia()),
       digitsOnly(c.Conta()), c.ContaDigito, "", t.SeuNumero, nossoNumero, digito, t.Carteira(), "",
       TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo), t.NumeroDocumento, formatDate(t.Vencimento(), "ddmmyy"),
       centavos(t.ValorDocumento()), "", DefineEspecieDoc(t), DefineAceite(t), formatDate(t.DataDocumento, "ddmmyy"),
       DefineCodigosInstrucao(t), DefineValorMoraJuros(13, t), DefineDataDesconto(t, "ddmmyy"),
       centavos(t.ValorDesconto), centavos(t.ValorIOF), centavos(t.ValorAbatimento), DefineTipoInscricaoSacado(t),
       digitsOnly(s.CNPJCPF), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro, digitsOnly(s.CEP), s.Cidade,
       s.UF, s.SacadoAvalista.NomeAvalista, n(aRemessa.Count() + 1)}));
}

// Each segment takes the next number of the shared counter, so with three segments the first title
// uses 1 to 3 and the second starts at 4. The lot is fixed at "0001", so all titles go in a single
// lot.
std::string TBanco999::GerarRegistroTransacao240(TZAZiTitulo& t) {
  const TZAZiCedente& c = Cedente();
  const std::string banco = n(fpNumero);
  const std::string movimento = TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
  std::string nossoNumero, digito;
  DefineNossoNumeroRemessa(nossoNumero, digito, t);
  const TZAZiSacado& s = t.Sacado;
  const TZAZiSacadoAvalista& a = s.SacadoAvalista;

  // The one-column carteira field is filled from DefineCaracTitulo, not from the title's Carteira
  // as in the 400 record.
  std::string registros = buildCnabRecord(
      240, kSegmentoP,
      {banco, "0001", "3", n(++sequencialLote_), "P", "", movimento, digitsOnly(c.Agencia()), DefineDigitoAgencia(),
       digitsOnly(c.Conta()), DefineDigitoConta(), "", nossoNumero, digito, "", DefineCaracTitulo(t), "1",
       DefineTipoDocumento(), DefineResponEmissao(), DefineCarteiraEnvio(t), t.NumeroDocumento,
       formatDate(t.Vencimento(), "ddmmyyyy"), centavos(t.ValorDocumento()), "", DefineEspecieDoc(t), DefineAceite(t),
       formatDate(t.DataDocumento, "ddmmyyyy"), DefineCodigoMoraJuros(t), DefineDataMoraJuros(t, "ddmmyyyy"),
       DefineValorMoraJuros(15, t), DefineCodigoDesconto(t), DefineDataDesconto(t, "ddmmyyyy"),
       centavos(t.ValorDesconto), centavos(t.ValorIOF), centavos(t.ValorAbatimento), t.SeuNumero,
       DefineCodigoNegativacao(t), n(t.DiasDeProtesto()), "", "09", "", ""});
  // Line breaks go only between segments; the returned text has none after the last one.
  registros += "\r\n";
  // substr(1) drops the first character of the two-digit type used in the 400 record, so "01"
  // becomes "1" and fits the single column. It throws if the string is empty.
  registros += buildCnabRecord(
      240, kSegmentoQ,
      {banco, "0001", "3", n(++sequencialLote_), "Q", "", movimento, DefineTipoInscricaoSacado(t).substr(1),
       digitsOnly(s.CNPJCPF), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Bairro, digitsOnly(s.CEP), s.Cidade,
       s.UF, DefineTipoInscricaoAvalista(t), digitsOnly(a.CNPJCPF), a.NomeAvalista, "", ""});
  // Skipping segment R also leaves its number unused by this title, so the next title's segment P
  // follows directly after Q and the numbering has no gap.
  if (segmentos >= 3) {
    registros += "\r\n";
    registros += buildCnabRecord(
        240, kSegmentoR,
        {banco, "0001", "3", n(++sequencialLote_), "R", "", movimento, "", DefineCodigoMulta(t),
         DefineDataMulta(t, "ddmmyyyy"), n(scaleHalfEven(t.PercentualMulta, 2)), "", linha(t.Mensagem, 0),
         linha(t.Mensagem, 1), ""});
  }
  // Counts titles, not records: a title adds one here whether it produced two segments or three.
  fpQtdRegsCobranca += 1;
  fpVlrRegsCobranca += t.ValorDocumento().toDouble();
  return registros;
}

}  // namespace orvane::finance::bankslips::testing
