// The printed forms' ways of writing values, and the QR-code picture.
#include <gtest/gtest.h>

#include "platform/report/engine.h"
#include "printforms/common/rotina/formatos.h"
#include "printforms/common/rotina/modelo.h"
#include "printforms/common/rotina/qrcode.h"

namespace {

using namespace orvane::printforms;

// Checks the text formatters, the QR-code drawing, the default-printer choice and the margin
// rewriting of the printed forms by comparing results with literal values. The formatters and
// margins run through tables of cases. The bitmap and print-option tests first fill their object
// with recognisable old values, so that the checks show what a call replaced and what it left
// alone.
TEST(Formatos, DocumentosCepsFonesChavesEValores) {
  struct Caso {
    std::string obtido, esperado;
  };
  // Punctuation is stripped before the digits are counted: 14 make a CNPJ, 11 a CPF, and other
  // text such as EX123 comes back unchanged. A numeric CEP is padded to eight digits, a short text
  // CEP to five and then given 000. A trunk zero goes from 011933334444, but 0800 keeps its own.
  // CortarTexto counts characters, not UTF-8 bytes: Açúcar is six characters in eight bytes.
  const Caso casos[] = {
      {FormatarCNPJouCPF("12345678000195"), "12.345.678/0001-95"},
      {FormatarCNPJouCPF("12.345.678/0001-95"), "12.345.678/0001-95"},
      {FormatarCNPJouCPF("12345678909"), "123.456.789-09"},
      {FormatarCNPJouCPF("EX123"), "EX123"},
      {FormatarCNPJ("345678000195"), "00.345.678/0001-95"},
      {FormatarCEP(1001000), "01001-000"},
      {FormatarCEP(0), "00000-000"},
      {FormatarCEP("123"), "00123-000"},
      {FormatarCEP("12345"), "12345-000"},
      {FormatarCEP("89010-025"), "89010-025"},
      {FormatarFone(""), ""},
      {FormatarFone("0"), ""},
      {FormatarFone("33334444"), "3333-4444"},
      {FormatarFone("933334444"), "93333-4444"},
      {FormatarFone("(11) 3333-4444"), "(11)3333-4444"},
      {FormatarFone("011933334444"), "(11)93333-4444"},
      {FormatarFone("551133334444"), "+55(11)3333-4444"},
      {FormatarFone("5511933334444"), "+55(11)93333-4444"},
      {FormatarFone("08001234567"), "0800-123-4567"},
      {FormatarFone("55011933334444"), "+55(11)93333-4444"},
      {FormatarFone("+55 (011) 3333-4444"), "+55(11)3333-4444"},
      {FormatarFone("123455511933334444"), "+55(11)93333-4444"},
      {FormatarChaveAcesso("NFe35250612345678000195550010000012341102030401"),
       "3525 0612 3456 7800 0195 5500 1000 0012 3411 0203 0401"},
      {FormatarNumeroDocumento(1234), "000.001.234"},
      {FormatarValor(orvane::core::Currency::parse("1234.5")), "1.234,50"},
      {FormatarValor(0.5, 3), "0,500"},
      {FormatarDataHora(orvane::core::DateTime::fromCivil(2025, 6, 10, 9, 5, 7)), "10/06/2025 09:05:07"},
      {FormatarData(orvane::core::DateTime()), ""},
      {NormalizarMunicipio("São José d'Oeste (RS)."), "SAO JOSE D'OESTE RS"},
      {NormalizarMunicipio("Guaçuí-ES / Ñandú Ýpsilon"), "GUACUI-ES  NANDU YPSILON"},
      {NormalizarMunicipio("Sant§ana"), "SANT ANA"},
      {CortarTexto("Açúcar mascavo", 6), "Açúcar"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.obtido, c.esperado);
}

TEST(DesenharQRCode, UmPixelPorModuloSoPretoOuBranco) {
  TBitmap b;
  b.Width = b.Height = 3;
  // A colour that is neither black nor white, so a pixel left undrawn fails the colour check
  // below.
  b.Pixels.assign(9, 0x123456);
  DesenharQRCode("https://127.0.0.1/qrcode?p=35250612345678000195650010000012341102030401|2|1|1|ABCDEF", b,
                 TQRCodeEncoding::qrUTF8NoBOM);
  // The expected size comes from encoding the same text, one pixel per module, so no symbol size
  // is fixed here.
  const orvane::platform::report::BarcodeShape shape =
      orvane::platform::report::qrCodeShape("https://127.0.0.1/qrcode?p=35250612345678000195650010000012341102030401|2|1|1|ABCDEF");
  EXPECT_EQ(b.Width, static_cast<int>(shape.width));
  EXPECT_EQ(b.Height, static_cast<int>(shape.height));
  int pretos = 0;
  for (std::uint32_t p : b.Pixels) {
    ASSERT_TRUE(p == 0 || p == 0xFFFFFFu);
    pretos += p == 0;
  }
  // An entirely white picture would pass the colour check, so at least one dark module is
  // required.
  EXPECT_GT(pretos, 0);
  // The quiet zone: the first row is white.
  for (int x = 0; x < b.Width; ++x) EXPECT_EQ(b.Pixel(x, 0), 0xFFFFFFu);
}

TEST(DesenharQRCode, TextoLongoDemaisDeixaAFiguraComoEstava) {
  TBitmap b;
  b.Width = b.Height = 2;
  b.Pixels.assign(4, 0x123456);
  // 8000 lowercase letters exceed what the largest QR symbol holds. The failure must come before
  // the bitmap is resized or painted.
  EXPECT_ANY_THROW(DesenharQRCode(std::string(8000, 'x'), b, TQRCodeEncoding::qrAuto));
  EXPECT_EQ(b.Width, 2);
  EXPECT_EQ(b.Pixels[0], 0x123456u);
}

TEST(SelecionarImpressoraPadrao, SemImpressoraOnomeFicaVazio) {
  orvane::platform::report::PrintOptions o;
  o.printerName = "antiga";
  o.copies = 3;
  EXPECT_NO_THROW(SelecionarImpressoraPadrao(o));
  // Compared with the machine's own default, so the test holds with or without a printer.
  EXPECT_EQ(o.printerName, orvane::platform::report::defaultPrinterName());
  EXPECT_EQ(o.copies, 1);
}

// The component's margins above 0 reach every page line of the template (a later
// line replaces what an earlier set), also a template that has none; all 0 leave it.
TEST(ComMargens, TodaLinhaDePaginaOuUmaNova) {
  struct Caso {
    std::string modelo;
    double esquerda, topo;
    std::string esperado;
  };
  const std::string banda = "band title T height=5\n";
  // A margin of 0 keeps the template's number: left 20 and top 0 turn 1,2,3,4 into 20,2,3,4.
  // Without a page line, one is appended after the bands, with 10 for the sides not given.
  const Caso casos[] = {
      {"page size=A4 margins=1,2,3,4\n" + banda, 20, 0, "page size=A4 margins=20,2,3,4\n" + banda},
      {"page margins=1,2,3,4\n" + banda + "page orientation=landscape margins=5,6,7,8\n", 20, 30,
       "page margins=20,30,3,4\n" + banda + "page orientation=landscape margins=20,30,7,8\n"},
      {banda, 20, 0, banda + "page margins=20,10,10,10\n"},
      {"page margins=1,2,3,4\n" + banda, 0, 0, "page margins=1,2,3,4\n" + banda},
  };
  for (const Caso& c : casos) {
    const std::string obtido = ComMargens(c.modelo, c.esquerda, c.topo, 0, 0);
    EXPECT_EQ(obtido, c.esperado) << c.modelo;
    EXPECT_NO_THROW(orvane::platform::report::Template::parse(obtido)) << obtido;
  }
}

}  // namespace
