// The PIX payload of a dynamic charge.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/finance/fixture.h"

namespace orvane::finance::bankslips::testing {
namespace {

// The elements of a payload: ID -> value (one level).
std::map<std::string, std::string> elementos(const std::string& payload) {
  // Each element is a two-digit ID, a two-digit length and the value: "5802BR" gives ID 58, length
  // 2 and value BR, and the walk moves on by 4 + 2. Elements inside a value, as in 26 and 62, stay
  // unsplit, and an ID that comes twice keeps its last value.
  std::map<std::string, std::string> out;
  for (std::size_t i = 0; i + 4 <= payload.size();) {
    const std::string id = payload.substr(i, 2);
    const std::size_t n = std::stoul(payload.substr(i + 2, 2));
    out[id] = payload.substr(i + 4, n);
    i += 4 + n;
  }
  return out;
}

TEST(Pix, Crc16IsTheCcittFalseOfThePixStandard) {
  EXPECT_EQ(crc16CcittFalse("123456789"), 0x29B1u);  // the check value of CRC-16/CCITT-FALSE
  // With no input the result is the initial register, since this CRC applies no final XOR.
  EXPECT_EQ(crc16CcittFalse(""), 0xFFFFu);
}

TEST(Pix, DynamicPayloadCarriesTheFieldsAndAValidCrc) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  b.boleto.Cedente().Nome = "Metalúrgica São Jorge Indústria e Comércio";  // longer than 25 characters
  t.QrCode.PIXQRCodeRuzavezo("https://qr.banco999.example/pix/v2/cobv/9d36b84f", "TXID123", t);
  const std::string& p = t.QrCode.emv;
  EXPECT_EQ(t.QrCode.url, "https://qr.banco999.example/pix/v2/cobv/9d36b84f");
  EXPECT_EQ(t.QrCode.txId, "TXID123");
  // Without this stop, p.size() - 8 below would wrap around for a shorter payload.
  ASSERT_GE(p.size(), 8u);
  EXPECT_EQ(p.substr(0, 12), "000201010212");
  EXPECT_NE(p.find("62070503***"), std::string::npos) << "the txid of a dynamic code stays ***";
  EXPECT_EQ(p.substr(p.size() - 8, 4), "6304");

  const auto e = elementos(p);
  EXPECT_EQ(e.at("26"), "0014br.gov.bcb.pix2540qr.banco999.example/pix/v2/cobv/9d36b84f");
  EXPECT_EQ(e.at("52"), "0000");
  EXPECT_EQ(e.at("53"), "986");
  EXPECT_EQ(e.at("58"), "BR");
  // Accents are removed and the name is cut to 25 characters, in the middle of Indústria.
  EXPECT_EQ(e.at("59"), "Metalurgica Sao Jorge Ind");
  EXPECT_EQ(e.at("60"), "Sao Paulo");
  EXPECT_EQ(e.at("61"), "01310100") << "the postcode's digits";

  char crc[5];
  // The CRC covers the payload up to and including "6304", so just its own four digits are left
  // out. %04X keeps leading zeros, and the fifth byte of the buffer is for the null.
  std::snprintf(crc, sizeof crc, "%04X", crc16CcittFalse(p.substr(0, p.size() - 4)));
  EXPECT_EQ(p.substr(p.size() - 4), crc);
}

TEST(Pix, MissingDataAndLimits) {
  Boleto999 b;
  TZAZiTitulo& t = b.titulo();
  EXPECT_EQ(mensagemDe([&] { t.QrCode.PIXQRCodeRuzavezo("", "TX", t); }), "URL e TXID é obrigatório!");
  EXPECT_EQ(mensagemDe([&] { t.QrCode.PIXQRCodeRuzavezo("https://x", "", t); }), "URL e TXID é obrigatório!");

  // No postcode: no element 61; the upper-case scheme is kept.
  b.boleto.Cedente().CEP.clear();
  t.QrCode.PIXQRCodeRuzavezo("HTTPS://qr.example/abc", "TX", t);
  const auto e = elementos(t.QrCode.emv);
  // The element is left out, not written with length 00.
  EXPECT_EQ(e.count("61"), 0u);
  EXPECT_EQ(e.at("26"), "0014br.gov.bcb.pix2522HTTPS://qr.example/abc");
  // No city: refused, since the payers' banks refuse a payload without element 60.
  b.boleto.Cedente().Cidade = "  ";
  EXPECT_EQ(mensagemDe([&] { t.QrCode.PIXQRCodeRuzavezo("https://qr.example/def", "TX2", t); }),
            "Cidade do beneficiário (Cedente) não informada: o código PIX exige a cidade do recebedor.");
  EXPECT_EQ(t.QrCode.txId, "TX") << "a refused payload leaves the last one";
  b.boleto.Cedente().Cidade = "São Paulo";
  // No name, or none left once accents and signs are removed: element 59 is as
  // mandatory as the city.
  for (const char* nome : {"   ", "\xE6\xBC\xA2\xE5\xAD\x97"}) {
    b.boleto.Cedente().Nome = nome;
    EXPECT_EQ(mensagemDe([&] { t.QrCode.PIXQRCodeRuzavezo("https://qr.example/ghi", "TX3", t); }),
              "Nome do beneficiário (Cedente) não informado: o código PIX exige o nome do recebedor.")
        << nome;
  }
  b.boleto.Cedente().Cidade = "\xE2\x82\xAC";
  // The name is valid again, so the city alone causes the refusal: it is not blank as typed, but
  // nothing of it is left for the payload.
  b.boleto.Cedente().Nome = "Metalúrgica";
  EXPECT_EQ(mensagemDe([&] { t.QrCode.PIXQRCodeRuzavezo("https://qr.example/jkl", "TX4", t); }),
            "Cidade do beneficiário (Cedente) não informada: o código PIX exige a cidade do recebedor.");
  EXPECT_EQ(t.QrCode.txId, "TX");
  b.boleto.Cedente().Cidade = "São Paulo";

  // Element 26 holds the GUI and the URL: 77 characters fit, 78 do not.
  t.QrCode.PIXQRCodeRuzavezo("https://" + std::string(77, 'a'), "TX", t);
  EXPECT_EQ(mensagemDe([&] { t.QrCode.PIXQRCodeRuzavezo("https://" + std::string(78, 'a'), "TX", t); }),
            "O tamanho máximo para conteúdo EMV é 99");
  EXPECT_EQ(t.QrCode.url, "https://" + std::string(77, 'a')) << "a refused payload leaves the last one";
}

TEST(Pix, WriterChecksIdsCodesAndMandatoryElements) {
  TZAZiPIXQRCodeRuzavezo code;
  EXPECT_EQ(mensagemDe([&] { code.SetValue(100, "x"); }), "O ID máximo para EMV é 99");
  // 99 and 10000 are the nearest values outside the range.
  EXPECT_EQ(mensagemDe([&] { code.setMerchantCategoryCode(99); }), "MCC fora da Faixa, 0100-9999");
  EXPECT_EQ(mensagemDe([&] { code.setMerchantCategoryCode(10000); }), "MCC fora da Faixa, 0100-9999");
  code.setMerchantCategoryCode(5411);
  EXPECT_EQ(mensagemDe([&] { (void)code.AsString(); }), "Campo obrigatório, não informado: URL");
  code.setURL("https://qr.example/x");
  // Gaps are reported one at a time: with the URL set, the name is next.
  EXPECT_EQ(mensagemDe([&] { (void)code.AsString(); }), "Campo obrigatório, não informado: MerchantName");
  code.setMerchantName("Loja");
  code.setMerchantCity("Recife");
  const auto e = elementos(code.AsString());
  EXPECT_EQ(e.at("52"), "5411");
  code.Clear();
  EXPECT_EQ(mensagemDe([&] { (void)code.AsString(); }), "Campo obrigatório, não informado: URL");
  // The switch lets an incomplete payload out, which makes the defaults of elements 00 and 01
  // visible.
  code.fIgnoreErrors = true;
  EXPECT_EQ(code.AsString().substr(0, 12), "000201010212") << "Clear applies the defaults again";
}

}  // namespace
}  // namespace orvane::finance::bankslips::testing
