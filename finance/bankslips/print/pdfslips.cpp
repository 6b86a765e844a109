/*
 * Draws boleto titles into a PDF, one page for a title, with the receipt on top and the
 * compensation form below. Imprimir first runs the base class checks, then asks the bank object
 * for the bar code and printed fields of a title and lays them out downwards through the running
 * position y. The small helpers draw a labelled box and a section header, so both sections share
 * one look. The file name, filter and title index come from the settings that the GerarPDF calls
 * prepare.
 */
#include "finance/bankslips/print/pdfslips.h"

#include "core/text.h"
#include "finance/bankslips/core/boleto.h"
#include "finance/bankslips/core/errors.h"
#include "finance/bankslips/template/bancoclass.h"
#include "finance/bankslips/template/cnabfield.h"
#include "platform/report/pdfwriter.h"

namespace orvane::finance::bankslips {
namespace {

using platform::report::PdfWriter;
using platform::report::TextStyle;

// The left edge, the full width and the height of one row. Box widths in a row add up to 190, for
// example 28 + 37 + 20 + 15 + 40 + 50.
constexpr double kEsquerda = 10, kLargura = 190, kLinha = 9;

// Works on whole cents: -1234567 gives inteiro 12345 and centavos 67, and the result is
// -12.345,67.
std::string valorBR(core::Currency v) {
  std::int64_t c = toCents(v);
  const bool negativo = c < 0;
  // The sign goes first because the remainder of a negative number is negative and would spoil the
  // digit characters.
  if (negativo) c = -c;
  std::string inteiro = std::to_string(c / 100), agrupado;
  for (std::size_t i = 0; i < inteiro.size(); ++i) {
    if (i > 0 && (inteiro.size() - i) % 3 == 0) agrupado += '.';
    agrupado += inteiro[i];
  }
  const int centavos = static_cast<int>(c % 100);
  return (negativo ? "-" : "") + agrupado + "," + static_cast<char>('0' + centavos / 10) +
         static_cast<char>('0' + centavos % 10);
}

std::string data(core::Date d) { return d.isEmpty() ? std::string() : core::displayDate(d); }

// A labelled box of the slip.
void campo(PdfWriter& pdf, double x, double y, double w, const std::string& rotulo, const std::string& valor,
           bool direita = false, bool negrito = false) {
  // The label takes 0.3 to 3.3 and the value 3.5 to 8.5 of the 9-high box, so a smaller kLinha
  // would push the value out.
  pdf.rect(x, y, w, kLinha, 0.15);
  pdf.text(x + 1, y + 0.3, w - 2, 3, rotulo, {5.5});
  TextStyle estilo{8, negrito, direita ? TextStyle::Right : TextStyle::Left};
  pdf.text(x + 1, y + 3.5, w - 2, 5, valor, estilo);
}

// Texts of one title worked out once, so the receipt and the form show the same values.
struct Slip {
  std::string banco, linhaDigitavel, codigoBarras, nossoNumero, codigoCedente, carteira, aceite;
};

// Logo (or bank name), bank code and the text on the right of a section's first line.
void cabecalho(PdfWriter& pdf, double y, const std::string& nomeBanco, const TPicture& logo, const Slip& s,
               const std::string& direita) {
  // A logo that the writer cannot draw is treated like an absent one, and the bank name takes its
  // place.
  const bool comLogo = !logo.Vazio() && pdf.image(kEsquerda, y, 32, 8, logo.Dados);
  if (!comLogo) pdf.text(kEsquerda, y, 40, 8, nomeBanco, {9, true});
  pdf.line(kEsquerda + 42, y, kEsquerda + 42, y + 8, 0.4);
  pdf.text(kEsquerda + 42, y, 22, 8, s.banco, {13, true, TextStyle::Center});
  pdf.line(kEsquerda + 64, y, kEsquerda + 64, y + 8, 0.4);
  pdf.text(kEsquerda + 66, y, kLargura - 66, 8, direita, {10, true, TextStyle::Right});
  pdf.line(kEsquerda, y + 8, kEsquerda + kLargura, y + 8, 0.4);
}

}  // namespace

void PdfSlipPrinter::Imprimir() {
  // Must run first: it proves that a component is linked, which the dereference below needs, and
  // that the list has a title.
  TZAZiBoletoFCClass::Imprimir();
  if (Filtro != fiPDF)
    throw EZAZiBoleto("Impressão direta e pré-visualização de boletos não estão disponíveis nesta versão; gere o PDF");
  // Refused before the writer is created, so no unprotected file appears.
  if (!PdfSenha.empty())
    throw EZAZiBoleto("Proteção do PDF do boleto por senha não está disponível nesta versão; o arquivo não foi gerado");

  TZAZiBoleto& boleto = *ZAZiBoleto();
  TZAZiBanco& banco = boleto.Banco();
  TListadeBoletos& lista = boleto.ListadeBoletos();
  const TZAZiCedente& cedente = boleto.Cedente();
  TPicture logo;
  CarregaLogo(logo, banco.Numero());
  const std::string nomeBanco = banco.Nome();
  const std::string codigoBanco = zeroFillCut(core::formatInt(banco.Numero()), 3) + "-" + core::formatInt(banco.Digito());

  try {
    PdfWriter pdf(NomeArquivo(), {"Boleto", SoftwareHouse, SoftwareHouse, SoftwareHouse});
    // With index 2 the loop runs once, for title 2; with -1 and three titles it runs from 0 to 2.
    const int primeiro = IndiceImprimirIndividual >= 0 ? IndiceImprimirIndividual : 0;
    const int ultimo = IndiceImprimirIndividual >= 0 ? IndiceImprimirIndividual : lista.Count() - 1;
    for (int i = primeiro; i <= ultimo; ++i) {
      TZAZiTitulo& t = lista.GetObject(i);
      if (i > primeiro) pdf.newPage();
      Slip s;
      s.banco = codigoBanco;
      s.codigoBarras = banco.MontarCodigoBarras(t);
      // Derived from the bar code just built, so the digits read by eye and by scanner agree; the
      // bar code must come first.
      s.linhaDigitavel = banco.MontarLinhaDigitavel(s.codigoBarras, t);
      s.nossoNumero = banco.MontarCampoNossoNumero(t);
      s.codigoCedente = banco.MontarCampoCodigoCedente(t);
      s.carteira = banco.MontarCampoCarteira(t);
      s.aceite = TextoAceiteTitulo(t);
      const std::string beneficiario =
          cedente.Nome + (cedente.CNPJCPF().empty() ? std::string() : " - " + cedente.CNPJCPF());
      const std::string pagador =
          t.Sacado.NomeSacado + (t.Sacado.CNPJCPF.empty() ? std::string() : " - " + t.Sacado.CNPJCPF);
      const std::string endereco = core::trimBlanks(t.Sacado.Logradouro + " " + t.Sacado.Numero + " " +
                                                    t.Sacado.Complemento + " " + t.Sacado.Bairro);
      const std::string cidade = core::trimBlanks(t.Sacado.Cidade + " " + t.Sacado.UF + " " + t.Sacado.CEP);

      // Payer's receipt.
      double y = 10;
      const std::string recibo = LayOut == lCarne ? "Parcela " + core::formatInt(t.Parcela()) + "/" +
                                                        core::formatInt(t.TotalParcelas()) + " - Recibo do Pagador"
                                                  : std::string("Recibo do Pagador");
      cabecalho(pdf, y, nomeBanco, logo, s, recibo);
      y += 10;
      campo(pdf, kEsquerda, y, 140, "Beneficiário", beneficiario);
      campo(pdf, kEsquerda + 140, y, 50, "Vencimento", data(t.Vencimento()), true, true);
      y += kLinha;
      campo(pdf, kEsquerda, y, 140, "Pagador", pagador);
      campo(pdf, kEsquerda + 140, y, 50, "Agência/Código do Beneficiário", s.codigoCedente, true);
      y += kLinha;
      campo(pdf, kEsquerda, y, 45, "Nº do documento", t.NumeroDocumento);
      campo(pdf, kEsquerda + 45, y, 45, "Nosso número", s.nossoNumero);
      campo(pdf, kEsquerda + 90, y, 50, "Data do documento", data(t.DataDocumento));
      campo(pdf, kEsquerda + 140, y, 50, "Valor do documento", valorBR(t.ValorDocumento()), true, true);
      y += kLinha + 2;
      pdf.text(kEsquerda, y, kLargura, 5, s.linhaDigitavel, {9, false, TextStyle::Right});
      y += 8;
      // Dashes of 1.5 with gaps of 1.5 mark where the receipt is separated from the form.
      for (double x = kEsquerda; x < kEsquerda + kLargura; x += 3) pdf.line(x, y, x + 1.5, y, 0.2);

      // Compensation form.
      y += 6;
      // The form starts at y 63, its header carries the digitable line, and the bar code ends up
      // at y 174; changing a row height above moves all that follows.
      cabecalho(pdf, y, nomeBanco, logo, s, s.linhaDigitavel);
      y += 10;
      campo(pdf, kEsquerda, y, 140, "Local de pagamento", t.LocalPagamento);
      campo(pdf, kEsquerda + 140, y, 50, "Vencimento", data(t.Vencimento()), true, true);
      y += kLinha;
      campo(pdf, kEsquerda, y, 140, "Beneficiário", beneficiario);
      campo(pdf, kEsquerda + 140, y, 50, "Agência/Código do Beneficiário", s.codigoCedente, true);
      y += kLinha;
      campo(pdf, kEsquerda, y, 28, "Data do documento", data(t.DataDocumento));
      campo(pdf, kEsquerda + 28, y, 37, "Nº do documento", t.NumeroDocumento);
      campo(pdf, kEsquerda + 65, y, 20, "Espécie doc.", t.EspecieDoc);
      campo(pdf, kEsquerda + 85, y, 15, "Aceite", s.aceite);
      campo(pdf, kEsquerda + 100, y, 40, "Data do processamento", data(core::Date(t.DataProcessamento)));
      campo(pdf, kEsquerda + 140, y, 50, "Nosso número", s.nossoNumero, true);
      y += kLinha;
      campo(pdf, kEsquerda, y, 28, "Uso do banco", t.UsoBanco);
      campo(pdf, kEsquerda + 28, y, 25, "Carteira", s.carteira);
      campo(pdf, kEsquerda + 53, y, 20, "Espécie", t.EspecieMod.empty() ? "R$" : t.EspecieMod);
      campo(pdf, kEsquerda + 73, y, 32, "Quantidade", "");
      campo(pdf, kEsquerda + 105, y, 35, "Valor", "");
      campo(pdf, kEsquerda + 140, y, 50, "(=) Valor do documento", valorBR(t.ValorDocumento()), true, true);
      y += kLinha;

      // A copy, so the default and bank messages are not added to the title itself and do not pile
      // up when it is printed again.
      TStringList instrucoes = t.Mensagem;
      boleto.AdicionarMensagensPadroes(t, instrucoes);
      for (const std::string& o : banco.OrientacoesBanco()) instrucoes.push_back(o);
      std::string texto;
      for (const std::string& l : instrucoes)
        if (!l.empty()) texto += l + "\n";
      pdf.rect(kEsquerda, y, 140, 5 * kLinha, 0.15);
      pdf.text(kEsquerda + 1, y + 0.3, 138, 3, "Instruções (texto de responsabilidade do beneficiário)", {5.5});
      const bool temPix = !t.QrCode.emv.empty();
      // With a QR code the text stops at offset 101, short of the code at 104; without one it may
      // use the whole box.
      pdf.text(kEsquerda + 1, y + 4, temPix ? 100 : 138, 5 * kLinha - 5, texto, {7, false, TextStyle::Left, true});
      if (temPix) {
        // The code spans 4 to 38 and its caption 38.5 to 41.5, inside the box height of 45.
        pdf.qrCode(kEsquerda + 104, y + 4, 34, t.QrCode.emv);
        pdf.text(kEsquerda + 104, y + 38.5, 34, 3, "Pague com Pix", {5.5, false, TextStyle::Center});
      }
      const char* direita[] = {"(-) Desconto / Abatimento", "(-) Outras deduções", "(+) Mora / Multa",
                               "(+) Outros acréscimos", "(=) Valor cobrado"};
      for (int k = 0; k < 5; ++k) campo(pdf, kEsquerda + 140, y + k * kLinha, 50, direita[k], "");
      y += 5 * kLinha;

      pdf.rect(kEsquerda, y, kLargura, 18, 0.15);
      pdf.text(kEsquerda + 1, y + 0.3, 30, 3, "Pagador", {5.5});
      pdf.text(kEsquerda + 1, y + 3.5, kLargura - 2, 4, pagador, {8});
      pdf.text(kEsquerda + 1, y + 7.5, kLargura - 2, 4, endereco, {8});
      pdf.text(kEsquerda + 1, y + 11.5, kLargura - 2, 4, cidade, {8});
      if (!t.Sacado.Avalista().empty())
        pdf.text(kEsquerda + 1, y + 14.5, kLargura - 2, 3.5,
                 "Sacador/Avalista: " + t.Sacado.Avalista() + " " + t.Sacado.SacadoAvalista.CNPJCPF, {6.5});
      y += 20;
      // Interleaved 2 of 5 encodes digits in pairs, which the even 44 digits of the bar code
      // satisfy.
      pdf.interleaved2of5(kEsquerda, y, 103, 13, s.codigoBarras);
      pdf.text(kEsquerda + 110, y, 80, 4, "Autenticação mecânica - Ficha de Compensação", {6, false, TextStyle::Right});
    }
    pdf.finish();
  } catch (const platform::report::ReportError& e) {
    // Writer errors are turned into the exception type used in the rest of this printer, so
    // callers handle one type.
    throw EZAZiBoleto(e.what());
  }
}

}  // namespace orvane::finance::bankslips
