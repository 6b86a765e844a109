/*
 * Writes and reads Banco do Nordeste's CNAB 400 files and builds the printed fields and bar code
 * of its slips. For a remittance, the header and transaction writers turn the beneficiary and one
 * title into a list of texts, and buildCnabRecord lays that list over a column table by position.
 * For a return, LerRetorno400 checks the bank in the header, overwrites the beneficiary with the
 * file's and fills the titles through a callback of LerDetalhes400. No counters are kept here: a
 * detail's sequence number comes from the lines already in the remittance, so the header must be
 * added first.
 */
#include "finance/bankslips/banks/nordeste/nordeste.h"

#include "core/text.h"
#include "finance/bankslips/banks/hsbc/hsbc.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/cedente.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/tabelas.h"

// Banco do Nordeste: records are tables of columns filled by buildCnabRecord, code
// tables constant arrays read through the lookups of tabelas.h.
namespace orvane::finance::bankslips {

namespace {

using K = CnabKind;

// Columns count from 1 and include both ends. The values in GerarRegistroHeader400 are matched by
// position, thirteen here and thirteen there, and blank columns take an empty string. Adding or
// moving a row means changing that list in the same place.
constexpr CnabField kHeader400[] = {
    {1, 11, K::Fixed, "identificação do arquivo"},
    {12, 26, K::Alpha, "serviço"},
    {27, 30, K::Num, "agência"},
    {31, 32, K::Fixed, "zeros"},
    {33, 39, K::Num, "conta"},
    {40, 40, K::Num, "dígito da conta"},
    {41, 46, K::Blank, "brancos"},
    {47, 76, K::Alpha, "nome do beneficiário"},
    {77, 79, K::Fixed, "banco"},
    {80, 94, K::Alpha, "nome do banco"},
    {95, 100, K::Num, "data de gravação"},
    {101, 394, K::Blank, "brancos"},
    {395, 400, K::Fixed, "sequencial"},
};

// Has 43 rows, matched by position with the 43 values in GerarRegistroTransacao400. The rows run
// on without a gap, so widening one moves the start of those after it.
constexpr CnabField kTransacao400[] = {
    {1, 1, K::Fixed, "tipo de registro"},
    {2, 17, K::Blank, "brancos"},
    {18, 21, K::Num, "agência"},
    {22, 23, K::Fixed, "zeros"},
    {24, 30, K::Num, "conta"},
    {31, 31, K::Num, "dígito da conta"},
    {32, 33, K::Num, "multa"},
    {34, 37, K::Blank, "brancos"},
    {38, 62, K::Alpha, "seu número"},
    {63, 69, K::Num, "nosso número"},
    {70, 70, K::Num, "dígito do nosso número"},
    {71, 80, K::Zero, "número do contrato"},
    {81, 86, K::Zero, "data do segundo desconto"},
    {87, 99, K::Num, "valor do desconto"},
    {100, 107, K::Blank, "brancos"},
    {108, 108, K::Fixed, "carteira"},
    {109, 110, K::Num, "ocorrência"},
    {111, 120, K::Alpha, "número do documento"},
    {121, 126, K::Num, "vencimento"},
    {127, 139, K::Num, "valor do título"},
    {140, 146, K::Zero, "zeros"},
    {147, 147, K::Blank, "branco"},
    {148, 149, K::Alpha, "espécie"},
    {150, 150, K::Fixed, "aceite"},
    {151, 156, K::Num, "data de emissão"},
    {157, 160, K::Num, "instruções"},
    {161, 173, K::Num, "juros"},
    {174, 179, K::Num, "data do desconto"},
    {180, 192, K::Num, "valor do desconto"},
    {193, 205, K::Num, "valor do IOF"},
    {206, 218, K::Num, "valor do abatimento"},
    {219, 220, K::Fixed, "tipo de inscrição do pagador"},
    {221, 234, K::Num, "inscrição do pagador"},
    {235, 274, K::Alpha, "nome do pagador"},
    {275, 314, K::Alpha, "endereço do pagador"},
    {315, 326, K::Alpha, "complemento do pagador"},
    {327, 334, K::Alpha, "CEP do pagador"},
    {335, 349, K::Alpha, "cidade do pagador"},
    {350, 351, K::Alpha, "UF do pagador"},
    {352, 391, K::Alpha, "mensagem"},
    {392, 393, K::Num, "dias para protesto"},
    {394, 394, K::Fixed, "moeda"},
    {395, 400, K::Num, "sequencial"},
};

// Searched by type when writing. A type with no row here goes out as movement "01", so a new
// instruction has to be added to the table or it would be sent as an entry.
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

struct Especie {
  std::string_view especie, codigo;
};
// Letters to the bank's code, "DM" giving "01". Codes typed directly as two digits do not need a
// row.
constexpr Especie kEspecies400[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                                    {"CS", "04"}, {"ND", "11"}, {"DS", "12"}};

// Searched by code when reading; a gap such as 3 or 5 becomes toRetornoOutrasOcorrencias. Only
// code 6 gives toRetornoLiquidado, which LerRetorno400 uses to decide whether columns 296 to 301
// are a date or flags.
constexpr CodigoOcorrencia kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {4, toRetornoAlteracaoUsoCedente},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoPorConta},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaSimples},
    {10, toRetornoBaixaPorProtesto},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaAutomatica},
    {18, toRetornoAcertoDepositaria},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoAcertoControleParticipante},
    {22, toRetornoAlteracaoSeuNumero},
    {51, toRetornoRegistroRecusado},
};

// Rejections flagged by a "1" in columns 280 to 356 of the return detail: the
// bank's texts that its return samples quote, keyed by column. Every column is one
// of the bank's 77 reasons (column - 279), so a column whose text is not shipped
// reads as its code and the hyphen the texts begin with ("02-"), never as
// "outros motivos": the description is the only place the reader keeps the code.
constexpr TextoCodigo kMotivosColuna[] = {
    {280, "01-Falta valor do IOC."},
    {296, "17-Falta Valor do Título."},
    {301, "22-Data Desconto Posterior ao Vencimento."},
    {320, "41-Dígito Nosso Número com Erro."},
    {325, "46-Proibido Taxa – Multa p/ Correspondente."},
    {356, "77-Dias vencidos superior ao prazo de devolução."},
};

std::string n(std::int64_t v) { return core::formatInt(v); }
std::string ddmmyy(core::Date d) { return formatDate(d, "ddmmyy"); }
// An empty date or one before 1 January 2000 counts as no date, so a discount date of 31/12/1999
// is written as "000000".
bool desde2000(core::Date d) { return !d.isEmpty() && !(d < core::Date::fromCivil(2000, 1, 1)); }
// Cuts to one character because the account digit has one column: "12" gives "1", and an empty
// text gives `vazio`.
std::string primeiro(std::string_view v, std::string_view vazio) {
  return v.empty() ? std::string(vazio) : std::string(v.substr(0, 1));
}

}  // namespace

// The agency and account sizes are also the widths LerRetorno400 reads from the header: 4 from
// column 27 and 7 from column 33, which ends right before the digit in column 40.
TZAZiBancoNordeste::TZAZiBancoNordeste(TZAZiBanco& owner) : TZAZiBancoClass(owner) {
  fpNumero = 4;
  fpDigito = 3;
  fpNome = "Banco do Nordeste";
  fpTamanhoMaximoNossoNum = 7;
  fpTamanhoAgencia = 4;
  fpTamanhoConta = 7;
  fpTamanhoCarteira = 2;
}

// Only CNAB 400 remittances are written.
bool TZAZiBancoNordeste::PossuiRemessa(TZAZiLayoutRemessa layout) const { return layout == c400; }

// The empty body means no agency digit is demanded by this method; the return reader likewise
// stores a fixed "0" for it.
void TZAZiBancoNordeste::EhObrigatorioAgenciaDV() {}

// The result must stay one character long: it fills column 70 of the detail and one position of
// the bar code's free field.
std::string TZAZiBancoNordeste::CalcularDigitoVerificador(const TZAZiTitulo& titulo) {
  return n(DigitoModulo11(titulo.NossoNumero(), 8));
}

// Portfolios sharing an operation kind are folded together, "01" and "04" both giving "21". A
// value not listed, such as "21" itself, comes back unchanged, so applying the mapping twice does
// no harm.
std::string TZAZiBancoNordeste::CarteiraToTipoOperacao(const std::string& carteira) {
  if (carteira == "01" || carteira == "04") return "21";
  if (carteira == "02" || carteira == "05") return "41";
  if (carteira == "06") return "31";
  if (carteira == "I") return "51";
  return carteira;
}

std::string TZAZiBancoNordeste::MontarCampoNossoNumero(const TZAZiTitulo& titulo) {
  return titulo.NossoNumero() + "-" + CalcularDigitoVerificador(titulo);
}

// Agency "0016", account "0001193" and digit "2" print as "0016 / 0001193-2".
std::string TZAZiBancoNordeste::MontarCampoCodigoCedente(const TZAZiTitulo&) {
  const TZAZiCedente& c = Cedente();
  return c.Agencia() + " / " + c.Conta() + "-" + c.ContaDigito;
}

// Uses the same mapping as the bar code, so the printed portfolio and the free field agree.
std::string TZAZiBancoNordeste::MontarCampoCarteira(const TZAZiTitulo& titulo) {
  return CarteiraToTipoOperacao(titulo.Carteira());
}

std::string TZAZiBancoNordeste::MontarCodigoBarras(const TZAZiTitulo& titulo) {
  const TZAZiCedente& c = Cedente();
  // The free field has to be 25 characters: agency 4, account 7, its digit 1, nosso numero 7, its
  // digit 1, operation kind 2 and three zeros. Punctuation is removed before the fill so that it
  // takes no position. The nosso numero and the operation kind go in as they are and must already
  // have their widths.
  const std::string campoLivre = zeroFillCut(digitsOnly(c.Agencia()), 4) + zeroFillCut(digitsOnly(c.Conta()), 7) +
                                 primeiro(c.ContaDigito, "0") + titulo.NossoNumero() +
                                 CalcularDigitoVerificador(titulo) + CarteiraToTipoOperacao(titulo.Carteira()) + "000";
  return MontarCodigoBarrasCampoLivre(titulo, campoLivre);
}

// --- codes ----------------------------------------------------------------------------

TZAZiTipoOcorrencia TZAZiBancoNordeste::CodOcorrenciaToTipo(int codigo) {
  return tipoDoCodigo({kRetorno}, codigo).value_or(toRetornoOutrasOcorrencias);
}

// Not used by LerRetorno400 in this class, which describes its flags with MotivoRejeicaoColuna
// instead.
std::string TZAZiBancoNordeste::CodMotivoRejeicaoToDescricao(TZAZiTipoOcorrencia tipo, int codMotivo) {
  return TZAZiBancoHSBC::MotivoRejeicao(tipo, codMotivo);
}

// The caller must keep `coluna` within 280 to 356, since the reason number is simply the column
// less 279. Column 320 has a row and gives its text; column 319 has none and gives "40-".
std::string TZAZiBancoNordeste::MotivoRejeicaoColuna(int coluna) {
  if (auto texto = textoDoCodigo({kMotivosColuna}, coluna)) return std::string(*texto);
  return doisDigitos(coluna - 279) + "-";
}

// --- CNAB 400 ---------------------------------------------------------------------------

void TZAZiBancoNordeste::GerarRegistroHeader400(int, TCnabRemessa& aRemessa) {
  // The sequence number is fixed at "000001", so this has to be the first line of the remittance.
  // The remittance number passed in is not written, as the layout above has no column for it.
  const TZAZiCedente& c = Cedente();
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kHeader400,
      {"01REMESSA01", "COBRANCA", digitsOnly(c.Agencia()), "00", digitsOnly(c.Conta()), primeiro(c.ContaDigito, "0"),
       "", c.Nome, "004", "B. DO NORDESTE", ddmmyy(core::Date(Agora())), "", "000001"})));
}

// Adds one line per title. The species and protest checks throw before Add is reached, so a
// refused title leaves no partial line behind.
void TZAZiBancoNordeste::GerarRegistroTransacao400(TZAZiTitulo& t, TCnabRemessa& aRemessa) {
  const TZAZiCedente& c = Cedente();
  const TZAZiSacado& s = t.Sacado;
  const std::optional<int> codigo = codigoDoTipo({kMovimento400}, t.OcorrenciaOriginal.Tipo);

  // The species may come as letters or as the bank's code. "DM" becomes "01" through the table,
  // "07" is taken as it is, and "XX" or an empty species throws.
  const std::string especieDoc = core::trimBlanks(t.EspecieDoc);
  std::string especie;
  for (const Especie& e : kEspecies400)
    if (especieDoc == e.especie) especie = e.codigo;
  if (especie.empty()) {
    if (especieDoc.size() != 2 || !isAllDigits(especieDoc))
      throw EZAZiBoleto("Espécie de documento informada incorretamente!");
    especie = especieDoc;
  }

  // The portfolio in column 108 follows the beneficiary's settings, not the title's own portfolio:
  // simple collection gives "1" when the bank issues the slip and "4" otherwise, linked collection
  // "2" or "5", and any other kind stays "I".
  std::string carteira = "I";
  const bool bancoEmite = c.ResponEmissao == tbBancoEmite;
  if (c.CaracTitulo == tcSimples) carteira = bancoEmite ? "1" : "4";
  else if (c.CaracTitulo == tcVinculada) carteira = bancoEmite ? "2" : "5";

  // Two instructions share the four columns 157 to 160, two digits apiece: "5" and "12" give
  // "0512".
  const std::string i1 = core::trimBlanks(t.Instrucao1), i2 = core::trimBlanks(t.Instrucao2);
  const std::string instrucoes = i1.empty() && i2.empty()
                                     ? "0000"
                                     : zeroFill(i1, 2, "instrução 1") + zeroFill(i2, 2, "instrução 2");

  // Columns 32 and 33 take a percentage, so a fixed amount is converted: 10.00 on a title of
  // 500.00 is 10 / 500 * 100 = 2. A title without value gives 0 instead of dividing by zero. The
  // cast in the record drops decimals.
  double multa = t.PercentualMulta;
  if (t.MultaValorFixo) {
    const double valor = t.ValorDocumento().toDouble();
    multa = valor > 0 ? t.PercentualMulta / valor * 100.0 : 0.0;
  }
  // Two digits hold the protest days: more than 99 cannot be written.
  const int diasProtesto = t.DiasDeProtesto();
  if (diasProtesto > 99)
    throw EZAZiBoleto("Banco do Nordeste: dias de protesto (DiasDeProtesto) acima de 99 não cabem na remessa: " +
                      n(diasProtesto));

  std::string tipoSacado = "99";
  if (s.Pessoa == pFisica) tipoSacado = "01";
  else if (s.Pessoa == pJuridica) tipoSacado = "02";
  // Values follow the order of kTransacao400, with an empty string for blank and zero columns.
  // Amounts go in cents without a separator, so interest of 1.25 is "125". Protest days below 1
  // are written as "99". The sequence is the number of lines so far plus one, which makes the
  // first title after the header number 2.
  aRemessa.Add(toUpperAscii(buildCnabRecord(
      400, kTransacao400,
      {"1", "", n(toIntOr(digitsOnly(c.Agencia()), 0)), "00", n(toIntOr(digitsOnly(c.Conta()), 0)),
       primeiro(c.ContaDigito, "0"), n(static_cast<std::int64_t>(multa)), "", t.SeuNumero, t.NossoNumero(),
       CalcularDigitoVerificador(t), "", "", centsText(t.ValorDesconto), "", carteira,
       codigo ? doisDigitos(*codigo) : "01", t.NumeroDocumento, ddmmyy(t.Vencimento()),
       centsText(t.ValorDocumento()), "", "", especie, t.Aceite == atSim ? "S" : "N", ddmmyy(t.DataDocumento),
       instrucoes, n(scaleHalfEven(t.ValorMoraJuros, 2)), desde2000(t.DataDesconto) ? ddmmyy(t.DataDesconto) : "000000",
       centsText(t.ValorDesconto), centsText(t.ValorIOF), centsText(t.ValorAbatimento), tipoSacado,
       lettersAndDigits(s.CNPJCPF), s.NomeSacado, s.Logradouro + " " + s.Numero, s.Complemento, digitsOnly(s.CEP),
       s.Cidade, s.UF, t.Mensagem.empty() ? std::string() : t.Mensagem.front(),
       diasProtesto < 1 ? "99" : n(diasProtesto), "0", n(aRemessa.Linhas() + 1)})));
}

// --- return ----------------------------------------------------------------------------

void TZAZiBancoNordeste::LerRetorno400(const TLinhasRetorno& aRetorno) {
  if (aRetorno.empty()) return;
  TZAZiBoleto& boleto = Boleto();
  TZAZiCedente& cedente = Cedente();
  const CnabLine& header = aRetorno[0];
  // A bank field that is not a number becomes -1, which matches no bank. The check comes before
  // anything is stored in the slip or the beneficiary.
  checarBancoRetorno(toIntOr(header.copy(77, 3), -1));

  const std::string nome(header.field(47, 30));
  const std::string agencia(header.field(27, static_cast<std::size_t>(fpTamanhoAgencia)));
  const std::string conta(header.field(33, static_cast<std::size_t>(fpTamanhoConta)));
  const std::string contaDigito(header.copy(40, 1));
  boleto.NumeroArquivo = static_cast<std::int32_t>(header.inteiro(109, 5, "número do arquivo"));
  // No day is "00", so the first two columns are enough to tell a missing date, and the stored
  // date is then left alone.
  if (header.copy(95, 2) != "00") boleto.DataArquivo = header.data(95, 6, "data de gravação do arquivo");
  if (header.copy(120, 2) != "00") boleto.DataCreditoLanc = header.data(120, 6, "data do crédito");

  std::string documento;
  int tipoInscricao = 0;
  // The header has no document, so it comes from the first line after it. Type 11 has its 11
  // digits right-aligned in the 14 columns, starting at 7 instead of 4; both readings end at
  // column 17. A file with only a header leaves the document empty.
  if (aRetorno.size() > 1) {
    tipoInscricao = static_cast<int>(toIntOr(aRetorno[1].copy(2, 2), 0));
    documento = tipoInscricao == 11 ? aRetorno[1].copy(7, 11) : aRetorno[1].copy(4, 14);
  }
  // Must run before the block below, which replaces the very beneficiary the file is compared
  // with.
  ValidarDadosRetorno(agencia, conta, documento, false, {}, {});
  // Checked or not, the beneficiary is the file's from here on.
  {
    cedente.Nome = nome;
    // A document the setter refuses does not stop the reading; the remaining fields are still
    // taken from the file.
    try {
      cedente.setCNPJCPF(documento);
    } catch (const EZAZiBoleto&) {
    }
    cedente.setAgencia(agencia);
    cedente.AgenciaDigito = "0";
    cedente.setConta(conta);
    cedente.ContaDigito = contaDigito;
    // Both the short codes 1 and 2 and the codes 11 and 14 are accepted; any other value keeps the
    // type already set.
    if (tipoInscricao == 1 || tipoInscricao == 11) cedente.TipoInscricao = pFisica;
    else if (tipoInscricao == 2 || tipoInscricao == 14) cedente.TipoInscricao = pJuridica;
  }

  // Records are known by their type; the file's structure was checked whole before.
  LerDetalhes400(aRetorno, {
      .detalhe = [&](const CnabLine& l, TZAZiTitulo& t) {
        t.SeuNumero = l.copy(38, 25);
        t.NumeroDocumento = l.copy(117, 10);
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(static_cast<int>(l.inteiro(109, 2, "código de ocorrência")));
        t.OcorrenciaOriginal.CodigoLido = l.copy(109, 2);
        if (l.copy(111, 2) != "00") t.DataOcorrencia = l.data(111, 6, "data da ocorrência");
        // The due date is replaced only when the file has one, so a zeroed or empty field keeps
        // what the title holds.
        if (l.copy(147, 2) != "00") {
          const core::Date vencimento = l.data(147, 6, "vencimento");
          if (!vencimento.isEmpty()) t.setVencimento(vencimento);
        }
        t.setValorDocumento(l.valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = l.valor(176, 13, "tarifa de cobrança");
        t.ValorOutrasDespesas = l.valor(189, 13, "outras despesas");
        t.ValorIOF = l.valor(215, 13, "valor do IOF");
        t.ValorAbatimento = l.valor(228, 13, "valor do abatimento");
        t.ValorDesconto = l.valor(241, 13, "valor do desconto");
        t.ValorRecebido = l.valor(254, 13, "valor recebido");
        t.ValorMoraJuros = l.valor(267, 13, "juros de mora").toDouble();
        // Takes seven digits only; the check digit in column 70 is left out, as
        // CalcularDigitoVerificador derives it again.
        t.setNossoNumero(l.digitos(63, 7, "nosso número"));
        t.setCarteira(l.copy(108, 1));
        const bool liquidado = t.OcorrenciaOriginal.Tipo == toRetornoLiquidado;
        if (liquidado && !isZeroNumber(l.copy(296, 6))) t.DataCredito = l.data(296, 6, "data do crédito");
        // On a settled title, columns 296 to 301 are the credit date, and a "1" in a date such as
        // 110125 would otherwise be listed as reasons between 17 and 22. On other titles the same
        // columns are flags like the rest.
        for (int coluna = 280; coluna <= 356; ++coluna) {
          if (liquidado && coluna >= 296 && coluna <= 301) continue;  // the credit date
          if (l.at(static_cast<std::size_t>(coluna)) == '1')
            t.DescricaoMotivoRejeicaoComando.push_back(MotivoRejeicaoColuna(coluna));
        }
      }});
}

}  // namespace orvane::finance::bankslips
