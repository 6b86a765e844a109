// Outside input of every shape through every formatter and check: nothing throws
// (except where a conversion error is the documented answer), valid UTF-8 stays
// valid, and the fixed-width operations keep their width.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "session/rotina/classe_interna.h"
#include "session/rotina/datahora.h"
#include "session/rotina/numero.h"
#include "session/rotina/strings.h"
#include "session/rotina/tipo.h"
#include "session/rotina/validadocumento.h"
#include "core/text.h"

using namespace orvane::app;
using orvane::core::isValidUtf8;
using orvane::core::utf8Length;

namespace {

// The list is static, so it is built once and the returned reference stays valid after the call.
// It mixes valid UTF-8 with broken sequences; the test tells them apart with isValidUtf8, so new
// inputs can go in at any place.
const std::vector<std::string>& nastyInputs() {
  static const std::vector<std::string> inputs = {
      "",
      std::string(10000, '9'),
      std::string(5000, 'x') + "ç",
      "abc-!@#$%^&*()_+[]{};'\\\",<>/?|`~",
      "ÁÉÍÓÚ çãõ ÑÜ ‘aspas’ – € 😀",
      "  \t\r\n ",
      ":::: :x :y\r:",
      "0.00.000.",
      std::string("a\0b", 3),
      "\xC3",            // truncated sequence
      "\x80\x80\xBF",    // continuation bytes alone
      "\xFF\xFE\xC3(",   // bytes that are never UTF-8
  };
  return inputs;
}

// The order of this list is part of the test: the width check picks results by index, so an entry
// added before the thirteenth shifts those numbers. The input also serves as filler, separator,
// alignment and parameter value in several calls, which tests those arguments too.
std::vector<std::string> textResults(const std::string& s) {
  return {
      TXStr::get_aspas(s), TXStr::getnull(s, "string"), TXStr::GetNullString(s), TXStr::getNullBlob(s),
      TXStr::FormatarTextoEsquerda(s, 7, "0"), TXStr::FormatarTextoDireita(s, 7, "ç"),
      TXStr::FormatarTextoCentralizado(s, 7, "*"), TXStr::CentralizarString(s, 7, s), TXStr::FormatarTexto(s, s, 7, s),
      TXStr::LeftVazio(s, 7), TXStr::RightVazio(s, 7), TXStr::LeftZerado(s, 7), TXStr::RightZerado(s, 7),
      TXStr::MontarLinha(s), TXStr::removechar(s), TXStr::removernumeros(s), TXStr::RemoverChar(s, s),
      TXStr::RemoveCharInicio(s, s), TXStr::RemoverEspacosVazios(s), TXStr::RemoverEspacosVaziosInicio(s),
      TXStr::RetiraAcentos(s, true), TXStr::RemoverPipe(s), TXStr::SepararLista(s, s), TXStr::set_criterio_report(s),
      TXStr::TratarInformacaoAdicional(s), TXStr::Retornar1Linha(s), TXStr::ClassificarTextoCrescente(s),
      TXStr::Maiuscula(s), TXStr::StringParametro(s, s, true), TXStr::StringParametro(s, "1", s, false),
      TXStr::formatarCNPJ(s), TXStr::formatarCPF(s), TXStr::qUTF8Encode(s),
      TXDataHora::CodigoMes(s), TXDataHora::trocar_dt_eua_para_dt_brasil(s), TXDataHora::ajustardata(s),
      TNumero::SomenteNumeros(s), TNumero::Nucep(s), TNumero::DDNumeroFone(s),
      TCheckDocument::Formatacnpj(s), TCheckDocument::Formatacpf(s), TCheckDocument::formatarcnpjcpf(s),
      MascaraCPFCNPJ(s),
  };
}

}  // namespace

TEST(Robustness, EveryFormatterAndCheckTakesAnyText) {
  for (const std::string& s : nastyInputs()) {
    // The trace gives the size and at most 40 bytes, so the input of 10000 digits does not flood
    // the output.
    SCOPED_TRACE(testing::Message() << "input of " << s.size() << " bytes: " << s.substr(0, 40));
    std::vector<std::string> results;
    // Ends the test on a throw, since results would stay empty and the index checks below would
    // read past its end.
    ASSERT_NO_THROW(results = textResults(s));
    // Broken input only has to come through without an exception; valid output is demanded only
    // for valid input.
    if (isValidUtf8(s)) {
      for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_TRUE(isValidUtf8(results[i])) << "result " << i;
      // These are the operations that both fill and cut to seven characters. Index 7,
      // CentralizarString, is left out because it does not cut longer text, and index 8 because
      // there the input itself is the alignment letter. The length is counted in characters, as
      // one filler is the two-byte "ç".
      for (std::size_t i : {4, 5, 6, 9, 10, 11, 12}) EXPECT_EQ(utf8Length(results[i]), 7u) << "result " << i;
    }
    std::vector<std::string> lst;
    EXPECT_NO_THROW(TXStr::prepararlista(lst, s, s));
    // The calls share one block, so the first exception skips the ones after it for that input.
    EXPECT_NO_THROW({
      TXStr::get_ultima_posicao(s, s);
      TXStr::LastPos(s, s);
      TXStr::ExisteString(s, s);
      TXStr::StrToBoolean(s);
      TXDataHora::isDate(s);
      TXDataHora::DiadaSemana(s, orvane::core::DateTime());
      TNumero::apenas_numero(s);
      TNumero::IsInteger(s);
      TNumero::NumeroFone(s);
      TCheckDocument::CPFVazio(s);
      TCheckDocument::IsValidEmail(s);
      TCheckDocument::ValidaPis(s);
      TListaMascaraNIvel::IndicedoNivel(s);
    });
    // DigitaData gets variables of its own, which leaves the shared input unchanged for the calls
    // that follow.
    std::string typed = s;
    char32_t key = U'1';
    EXPECT_NO_THROW(TXDataHora::DigitaData(typed, key));

    // The documented conversion errors, and nothing else.
    try {
      // Only invalid_argument is accepted; another exception type leaves the try block and fails
      // the test.
      TNumero::DDDFone(s);
    } catch (const std::invalid_argument&) {
    }
    TListaMascaraNIvel lista;
    // The three calls are a chain, and an exception ends it early. With an empty input the mask
    // has no levels, so FormatarNunivel throws out_of_range and ObterItemdoNivel is not reached.
    try {
      lista.CarregarLista(s);
      lista.FormatarNunivel("", 1);
      lista.ObterItemdoNivel(s);
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) {
    }
  }
}

TEST(Robustness, ExtremeNumbersAndWidths) {
  using orvane::core::Currency;
  // INT64_MIN has no positive counterpart in 64 bits, so code that simply negates the raw value to
  // get its magnitude would overflow. The texts are not compared here; only the absence of an
  // exception counts.
  for (Currency v : {Currency::fromRaw(INT64_MAX), Currency::fromRaw(INT64_MIN), Currency()}) {
    SCOPED_TRACE(v.raw());
    EXPECT_NO_THROW({
      TXStr::FormatarMoeda(v, 1000, "E");
      TXStr::FormatarMoedaSPonto_(v, -5);
      TXStr::FormatarMoeda2(v, 0);
      TXStr::Formatarinteiro(v, 3);
      TXStr::FormatarDecimal3sponto(v, 20, "D", "");
      TXStr::set_zero(v, "00");
    });
  }
  // Very large, the smallest positive, infinite and not-a-number values: cases where a conversion
  // to an integer would be out of range or meaningless.
  for (double v : {1e300, -1e300, 5e-324, std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(v);
    EXPECT_NO_THROW({
      TXStr::FormatarDecimal3(v, 10);
      TXStr::getNullDouble(v);
      TXStr::getfloats(v);
      TNumero::Extenso(v, true, 3);
      TXDataHora::TransformarHoraEmMinuto(v);
    });
  }
  // 1e300 has 301 integer digits and three decimals follow without a separator, so 301 + 3 = 304
  // characters, although the width asked for is 2.
  EXPECT_EQ(TXStr::FormatarDecimal3(1e300, 2).size(), 304u);  // a mask sets a minimum, never a maximum
}
