/*
 * Writes the header and title records of a CNAB 400 remittance for bank 389, builds the nosso
 * número and the barcode's free field, and translates occurrence codes to types and back.
 * MontarNossoNumeroCompleto is the shared piece: it ends in the digit from
 * CalcularDigitoVerificador, and the printed field, the barcode and the title record all take
 * their number from it. The beneficiary's data is read from Cedente() on every call, so these
 * results follow whatever it holds at that moment. The header has to be added to the TCnabRemessa
 * before the titles, because a title's sequence number comes from the count of lines already
 * there.
 */
#include "finance/bankslips/banks/mercantil/mercantil.h"

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/template/tabelas.h"

// Banco Mercantil: records are tables of columns filled by buildCnabRecord, code
// tables constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// Positions are 1-based and inclusive, and the columns run without a gap from 1 to 400.
// GerarRegistroHeader400 passes its values in this same order, with an empty one for the blank
// columns, so a column added or moved here needs its value added or moved there.
constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 30, K::Alpha, "agência"},
    {31, 45, K::Num, "inscrição do beneficiário"},
    {46, 46, K::Blank, "branco"},
    {47, 76, K::Alpha, "nome do beneficiário"},
    {77, 79, K::Fixed, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 381, K::Blank, "brancos"},
    {382, 389, K::Fixed, "densidade"},
    {390, 394, K::Num, "número da remessa"},
    {395, 400, K::Fixed, "sequencial"},
};

// Same rules as the header's table: contiguous to 400 and matched by order with the values in
// GerarRegistroTransacao400. The title's value appears twice, with 10 digits at 98 to 107 and 13
// digits at 127 to 139; the narrower column has room for up to 99,999,999.99.
constexpr CnabField kTransacao400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 4, K::Fixed, "código da multa"},
    {5, 17, K::Num, "percentual da multa"},
    {18, 23, K::Num, "data da multa"},
    {24, 28, K::Blank, "brancos"},
    {29, 37, K::Num, "código do beneficiário"},
    {38, 62, K::Alpha, "seu número"},
    {63, 77, K::Num, "nosso número"},
    {78, 82, K::Blank, "brancos"},
    {83, 97, K::Num, "inscrição do beneficiário"},
    {98, 107, K::Num, "valor do título"},
    {108, 108, K::Fixed, "um"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "número do documento"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 142, K::Fixed, "banco"},
    {143, 147, K::Zero, "agência cobradora"},
    {148, 149, K::Fixed, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 158, K::Num, "instrução 1"},
    {159, 160, K::Num, "instrução 2"},
    {161, 173, K::Num, "juros"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Zero, "zeros"},
    {206, 218, K::Zero, "zeros"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "bairro do pagador"},
    {327, 334, K::Num, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 381, K::Alpha, "avalista"},
    {382, 393, K::Blank, "brancos"},
    {394, 394, K::Fixed, "um"},
    {395, 400, K::Num, "sequencial"},
};

// Return occurrences: code, type and the text of TipoOcorrenciaToDescricao.
struct Ocorrencia {
  int codigo;
  TZAZiTipoOcorrencia tipo;
  std::string_view texto;
};
// Codes and types are each unique here, so a listed code converted to its type and back gives the
// same code. The lookups stop at the first match, and a repeated type would hide the later row's
// code and text.
constexpr Ocorrencia kOcorrencias[] = {
    {2, toRetornoRegistroConfirmado, "Entrada confirmada"},
    {3, toRetornoRegistroRecusado, "Entrada rejeitada"},
    {4, toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
    {6, toRetornoLiquidado, "Liquidado"},
    {9, toRetornoBaixaAutomatica, "Baixa Automática"},
    {10, toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
    {12, toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
    {13, toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
    {14, toRetornoVencimentoAlterado, "Alteração de vencimento"},
    {15, toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
    {16, toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
    {19, toRetornoProtestado, "Alteração de instrução protesto"},
    {22, toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
    {23, toRetornoDebitoEmConta, "Liquidado por débito em conta"},
    {24, toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
    {31, toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
    {55, toRetornoAlteracaoInstrucao, "Instrução codificada"},
    {56, toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
    {65, toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
    {83, toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
    {85, toRetornoBaixaPorProtesto, "Baixa de título protestado"},
};

// The pointer refers to an element of the constant table, so it stays valid and nobody frees it.
// It is null for a type without a row, which callers must test before reading.
const Ocorrencia* ocorrenciaDoTipo(TZAZiTipoOcorrencia tipo) {
  for (const Ocorrencia& o : kOcorrencias)
    if (o.tipo == tipo) return &o;
  return nullptr;
}

// Read from code to type only, by CodOcorrenciaToTipoRemessa; title records are written from
// kMovimento400, whose rows differ. For example, 7 is read here as toRemessaAlterarUsoEmpresa,
// while 8 is written there for toRemessaAlterarNumeroControle.
constexpr CodigoOcorrencia kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarUsoEmpresa},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
    {34, toRemessaBaixaporPagtoDiretoCedente},
    {90, toRemessaOutrasAlteracoes},
};

// The detail's occurrence codes (the remittance's own mapping).
constexpr CodigoOcorrencia kMovimento400[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {18, toRemessaCancelarInstrucaoProtestoBaixa},
    {19, toRemessaCancelarInstrucaoProtesto},
    {31, toRemessaOutrasOcorrencias},
};

std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }

// `v` filled with zeros on the right to `largura`, keeping its first characters.
std::string zerosADireita(std::string_view v, std::size_t largura) {
  // Cutting first keeps the size at or below the width, so the unsigned subtraction in the next
  // step can't wrap around. With width 4, "12" becomes "1200" and "12345" becomes "1234".
  std::string r(v.substr(0, std::min(v.size(), largura)));
  r.append(largura - r.size(), '0');
  return r;
}

// Digits only, zero-filled on the left to `largura` (an instruction "9" is 09).
std::string digitosAEsquerda(std::string_view v, int largura, std::string_view campo) {
  return zeroFill(digitsOnly(v), largura, campo);
}

}  // namespace

TZAZiBancoMercantil::TZAZiBancoMercantil(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpDigito = 1;
  fpNome = "Banco Mercantil";
  fpNumero = 389;
  // The same six digits are fixed in CalcularDigitoVerificador and MontarNossoNumeroCompleto.
  // Changing the length in one place only would break the 15-character number.
  fpTamanhoMaximoNossoNum = 6;
  fpTamanhoCarteira = 2;
}

// The bank has no CNAB 240 detail records: such a remittance is refused.
bool TZAZiBancoMercantil::PossuiRemessa(TZAZiLayoutRemessa layout) const { return layout == c400; }

int TZAZiBancoMercantil::DefineTamanhoConta() { return 7; }

std::string TZAZiBancoMercantil::Modalidade() const {
  // Only a value of exactly two characters after trimming is used; an empty one, "1" or "123"
  // gives "22". The fixed width keeps the portfolio and number at their places in the complete
  // number.
  const std::string m = core::trimBlanks(Cedente().Modalidade);
  return m.size() == 2 ? m : "22";
}

// The modulus-11 digit covers agency, modality, portfolio and the six-digit number, in that order.
// Agency 0001, modality 22, portfolio 06 and number 123456 give the base 00012206123456.
std::string TZAZiBancoMercantil::CalcularDigitoVerificador(const TZAZiTitulo& titulo) {
  const std::string base =
      digitsOnly(Cedente().Agencia() + Modalidade() + titulo.Carteira() + zerosADireita(titulo.NossoNumero(), 6));
  return core::formatInt(DigitoModulo11(base));
}

std::string TZAZiBancoMercantil::MontarNossoNumeroCompleto(const TZAZiTitulo& titulo) {
  // Four characters of agency, two of modality, two of portfolio, six of number and one check
  // digit make 15, the width of columns 63 to 77 of the title record. This relies on the portfolio
  // having two characters, as it is joined without padding.
  return zerosADireita(Cedente().Agencia(), 4) + Modalidade() + titulo.Carteira() +
         zerosADireita(titulo.NossoNumero(), 6) + CalcularDigitoVerificador(titulo);
}

std::string TZAZiBancoMercantil::MontarCampoNossoNumero(const TZAZiTitulo& titulo) {
  const std::string completo = MontarNossoNumeroCompleto(titulo);
  // Skips the four agency characters and keeps the other 11: 000122061234567 is shown as
  // 22061234567.
  return completo.size() > 4 ? completo.substr(4, 11) : std::string();
}

std::string TZAZiBancoMercantil::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

std::string TZAZiBancoMercantil::MontarCodigoBarras(const TZAZiTitulo& titulo) {
  // The parts must add up to the 25 positions of a barcode's free field: 15 of complete number, 9
  // of beneficiary code and 1 indicator. The indicator is 0 when the title has a discount above
  // zero and 2 otherwise.
  const std::string campoLivre = MontarNossoNumeroCompleto(titulo) +
                                 zerosADireita(core::trimBlanks(Cedente().CodigoCedente), 9) +
                                 (titulo.ValorDesconto > core::Currency() ? "0" : "2");
  return MontarCodigoBarrasCampoLivre(titulo, campoLivre);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoMercantil::CodOcorrenciaToTipo(int codigo) {
  for (const Ocorrencia& o : kOcorrencias)
    if (o.codigo == codigo) return o.tipo;
  // A code outside the table is one the collection reports as unknown to the layout.
  return toRetornoOutrasOcorrencias;
}

std::string TZAZiBancoMercantil::TipoOcorrenciaToCod(TZAZiTipoOcorrencia tipo) {
  const Ocorrencia* o = ocorrenciaDoTipo(tipo);
  // A type without a row gives an empty string, including the toRetornoOutrasOcorrencias that
  // CodOcorrenciaToTipo returns for an unlisted code.
  return o ? doisDigitos(o->codigo) : std::string();
}

std::string TZAZiBancoMercantil::TipoOcorrenciaToDescricao(TZAZiTipoOcorrencia tipo) {
  const Ocorrencia* o = ocorrenciaDoTipo(tipo);
  // The code is part of the text, as in "02-Entrada confirmada"; a type without a row gives "00-".
  return o ? doisDigitos(o->codigo) + "-" + std::string(o->texto) : "00-";
}

TZAZiTipoOcorrencia TZAZiBancoMercantil::CodOcorrenciaToTipoRemessa(int codigo) {
  // Code 1 has no row and becomes toRemessaRegistrar through this default, as does any other
  // unlisted code.
  return tipoDoCodigo({kRemessa}, codigo).value_or(toRemessaRegistrar);
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoMercantil::GerarRegistroHeader400(int numeroRemessa, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  // The sequence is the constant 000001, so this record must be the first line added. The fixed
  // texts are exactly as long as their columns; the three trailing spaces of the density value
  // complete its eight positions.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", digitsOnly(c.Agencia()), lettersAndDigits(c.CNPJCPF()), "", c.Nome, "389",
       "BANCO MERCANTIL", ddmmyy(core::Date(Agora())), "", "01600   ", core::formatInt(numeroRemessa), "000001"})));
}

void TZAZiBancoMercantil::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  // Empty for a type without a row, toRemessaRegistrar among them, and the record then carries 01.
  // A new movement needs its row in kMovimento400 to go out under its own code.
  const std::optional<int> movimento = codigoDoTipo({kMovimento400}, t.OcorrenciaOriginal.Tipo);
  const std::string seuNumero = core::trimBlanks(t.SeuNumero);
  // Stays 99 for a payer who is neither pFisica nor pJuridica.
  std::string tipoSacado = "99";
  if (s.Pessoa == pFisica) tipoSacado = "01";
  else if (s.Pessoa == pJuridica) tipoSacado = "02";
  // The seu número gets zeros on the left up to 25 characters; the size test matters because an
  // unsigned 25 minus a longer length would wrap to a huge count. The fine's date is the day after
  // the due date, so a title due on 31 January carries 1 February. A five-digit CEP is completed
  // on the right, 30110 becoming 30110000. The sequence is the line count plus one: after the
  // header alone, the first title gets 2.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao400,
      {"1", t.PercentualMulta > 0 ? "092" : "000", core::formatInt(scaleHalfEven(t.PercentualMulta, 2)),
       ddmmyy(addDays(t.Vencimento(), 1)), "", core::trimBlanks(c.CodigoCedente),
       std::string(seuNumero.size() < 25 ? 25 - seuNumero.size() : 0, '0') + seuNumero, MontarNossoNumeroCompleto(t),
       "", lettersAndDigits(c.CNPJCPF()), centsText(t.ValorDocumento()), "1",
       movimento ? doisDigitos(*movimento) : "01", t.NumeroDocumento, ddmmyy(t.Vencimento()),
       centsText(t.ValorDocumento()), "389", "", "01", t.Aceite == atSim ? "S" : "N", ddmmyy(t.DataDocumento),
       digitosAEsquerda(t.Instrucao1, 2, "instrução 1"), digitosAEsquerda(t.Instrucao2, 2, "instrução 2"),
       core::formatInt(scaleHalfEven(t.ValorMoraJuros, 2)),
       t.DataDesconto.isEmpty() ? "000000" : ddmmyy(t.DataDesconto), centsText(t.ValorDesconto), "", "", tipoSacado,
       lettersAndDigits(s.CNPJCPF), s.NomeSacado, s.Logradouro + s.Numero, s.Bairro, zerosADireita(digitsOnly(s.CEP), 8), s.Cidade, s.UF,
       t.Sacado.Avalista(), "", "1", core::formatInt(aRemessa.Linhas() + 1)})));
}

}  // namespace orvane::finance::bankslips
