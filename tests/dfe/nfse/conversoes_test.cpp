// The provider base's code conversions, reached through the provider interface as the
// writers and readers reach them.
#include <gtest/gtest.h>

#include <functional>

#include "tests/dfe/nfse/familia_teste.h"

using namespace orvane::dfe::nfse;
namespace tn = orvane::testnfse;

namespace {

// Pins a provider's conversions between enumeration values, layout codes and descriptions, against
// literal tables and against each other. The tests share one provider whose environment is a
// function-local static: it is built on the first call and kept until the program ends, so the
// returned reference stays good from test to test. When the city yields no provider the exception
// fails the calling test instead of letting it dereference null. Literal tables fix single results
// in each direction, while voltaAoValor walks whole value ranges to show that reading undoes
// writing.
IZAZiNFSeXProvider& provedor() {
  static auto amb = tn::novoAmbiente("conversoes", "https://127.0.0.1:1/nfse");
  if (amb->comp->Provider() == nullptr) throw std::runtime_error("no provider for the test city");
  return *amb->comp->Provider();
}

// Every value of an enumeration whose code is not empty reads back as itself; the
// table of a conversion has no repeated code and no value coded twice.
template <class E>
void voltaAoValor(const char* nome, int quantos, std::function<std::string(E)> paraTexto,
                  std::function<E(bool&, std::string_view)> deTexto, std::vector<E> excecoes = {}) {
  // Values are taken as the integers 0 to quantos - 1, so the enumeration has to be numbered from
  // zero without gaps. A value at or past the count goes untested without any failure.
  for (int i = 0; i < quantos; ++i) {
    const E v = static_cast<E>(i);
    const std::string c = paraTexto(v);
    // A value without a code cannot be found again from the empty text, so it is passed over:
    // ttSimplesNacional writes "" here. Value 0 is still tried, because the empty text is expected
    // to read as the first value unless the caller lists it in excecoes.
    if (c.empty() && i != 0) continue;
    if (std::find(excecoes.begin(), excecoes.end(), v) != excecoes.end()) continue;
    // Starts false so that the check below proves the conversion set it, not merely left it alone.
    bool ok = false;
    EXPECT_EQ(static_cast<int>(deTexto(ok, c)), i) << nome << " \"" << c << "\"";
    EXPECT_TRUE(ok) << nome << " \"" << c << "\"";
  }
}

}  // namespace

TEST(NfseConversoes, CodesOfTheLayout) {
  IZAZiNFSeXProvider& p = provedor();
  struct Caso {
    std::string obtido, esperado;
  };
  // An empty expected text means the layout has no code for that value, and the conversion says so
  // without failing. Codes do not follow the position in the enumeration: drProfissionalParceiro
  // is "9" and drOutrasDeducoes is "99".
  const Caso casos[] = {
      {p.SituacaoLoteRpsToStr(TSituacaoLoteRps::sLoteProcessadoSucesso), "4"},
      {p.SituacaoLoteRpsToStr(TSituacaoLoteRps::sLoteProcessadoAviso), ""},
      {p.SimNaoToStr(TnfseSimNao::snNao), "2"},
      {p.SimNaoOpcToStr(TnfseSimNaoOpc::snoNenhum), ""},
      {p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retNenhum), ""},
      {p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retOutros), "14"},
      {p.RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retMovimentoMensal), ""},
      {p.SituacaoTributariaToStr(TnfseSituacaoTributaria::stSubstituicao), "3"},
      {p.SituacaoTributariaToStr(TnfseSituacaoTributaria::stRetidoForaMunicipio), ""},
      {p.ResponsavelRetencaoToStr(TnfseResponsavelRetencao::rtIntermediario), "2"},
      {p.ResponsavelRetencaoToStr(TnfseResponsavelRetencao::rtPrestador), ""},
      {p.TipoPessoaToStr(TTipoPessoa::tpPJforaPais), "5"},
      {p.ExigibilidadeISSToStr(TnfseExigibilidadeISS::exiISSFixo), "8"},
      {p.TipoRPSToStr(TTipoRPS::trNone), "0"},
      {p.SituacaoTribToStr(TSituacaoTrib::tsTibutadaNoTomador), "tt"},
      {p.SituacaoTribToStr(TSituacaoTrib::tsFixo), ""},
      {p.TributacaoToStr(TTributacao::ttMEI), "M"},
      {p.TipoDeducaoToStr(TTipoDeducao::tdPercentual), "3"},
      {p.TipoDeducaoToStr(TTipoDeducao::tdServicos), ""},
      {p.DeducaoPorToStr(TDeducaoPor::dpPercentual), "Percentual"},
      {p.TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttExpServicos), "P"},
      {p.TipoTributacaoRPSToStr(TTipoTributacaoRPS::ttSimplesNacional), ""},
      {p.CondicaoPagToStr(TnfseCondicaoPagamento::cpCartaoDebito), "4"},
      {p.CondicaoPagToStr(TnfseCondicaoPagamento::cpCartaoCredito), "5"},
      {p.CondicaoPagToStr(TnfseCondicaoPagamento::cpPIX), ""},
      {p.StatusRPSToStr(TStatusRPS::srCancelado), "2"},
      {p.tpDedRedToStr(TtpDedRed::drProfissionalParceiro), "9"},
      {p.tpDedRedToStr(TtpDedRed::drOutrasDeducoes), "99"},
  };
  // EXPECT lets the loop go on, so one run shows each row that differs. The index counts from
  // zero: "case 3" is the snoNenhum row.
  for (std::size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(casos[i].obtido, casos[i].esperado) << "case " << i;
}

TEST(NfseConversoes, ReadingCodes) {
  IZAZiNFSeXProvider& p = provedor();
  // Values are held as int because the rows mix enumerations of different types in one table.
  struct Caso {
    int obtido, esperado;
    bool ok, okEsperado;
  };
  // Each row owns one slot. Items in a braced list are evaluated left to right, so the StrTo call
  // fills its slot before the third item copies it into the row; moving the ok member ahead of
  // obtido would copy the flag too early. Rows use slots 0 to 12, and a new row needs an unused
  // index below 16.
  bool ok[16] = {};
  const Caso casos[] = {
      // The empty text reads as "no"; any other unknown code as the first value, not ok.
      {int(p.StrToSimNao(ok[0], "")), int(TnfseSimNao::snNao), ok[0], true},
      {int(p.StrToSimNao(ok[1], "3")), int(TnfseSimNao::snSim), ok[1], false},
      // Two values share the empty code: the first of the table wins.
      {int(p.StrToResponsavelRetencao(ok[2], "")), int(TnfseResponsavelRetencao::rtPrestador), ok[2], true},
      {int(p.StrToTipoDeducao(ok[3], "9")), int(TTipoDeducao::tdNenhum), ok[3], false},
      // Letter case does not matter; blanks do.
      {int(p.StrToSituacaoTrib(ok[4], "IM")), int(TSituacaoTrib::tsImune), ok[4], true},
      {int(p.StrToTributacao(ok[5], "k")), int(TTributacao::ttExigibilidadeSusp), ok[5], true},
      {int(p.StrToDeducaoPor(ok[6], "valor")), int(TDeducaoPor::dpValor), ok[6], true},
      {int(p.StrToTipoPessoa(ok[7], " 2")), int(TTipoPessoa::tpPFNaoIdentificada), ok[7], false},
      {int(p.StrToRegimeEspecialTributacao(ok[8], "15")), int(TnfseRegimeEspecialTributacao::retNenhum), ok[8],
       false},
      {int(p.StrToCondicaoPag(ok[9], "5")), int(TnfseCondicaoPagamento::cpCartaoCredito), ok[9], true},
      {int(p.StrTotpDedRed(ok[10], "10")), int(TtpDedRed::drAlimentacao), ok[10], false},
      {int(p.StrToSituacaoLoteRps(ok[11], "5")), int(TSituacaoLoteRps::sLoteNaoRecibo), ok[11], false},
      {int(p.StrToTipoRPS(ok[12], "0")), int(TTipoRPS::trNone), ok[12], true},
  };
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    EXPECT_EQ(casos[i].obtido, casos[i].esperado) << "case " << i;
    // The value alone cannot show a failed read: "3" gives snSim, which is also a real answer, and
    // just the flag tells them apart.
    EXPECT_EQ(casos[i].ok, casos[i].okEsperado) << "case " << i;
  }
}

TEST(NfseConversoes, EveryCodeReadsBackAsItsValue) {
  IZAZiNFSeXProvider& p = provedor();
// Pastes the name into both method names, so a conversion pair called XToStr and StrToX needs one
// line. E is given explicitly because the compiler cannot deduce it from lambdas passed as
// std::function. The ## before __VA_ARGS__ drops the comma when no exceptions are listed.
#define ORVANE_VOLTA(Nome, E, n, ...)                                                                 \
  voltaAoValor<E>(#Nome, n, [&](E v) { return p.Nome##ToStr(v); },                                 \
                  [&](bool& ok, std::string_view s) { return p.StrTo##Nome(ok, s); }, ##__VA_ARGS__)
  ORVANE_VOLTA(SituacaoLoteRps, TSituacaoLoteRps, 8);
  ORVANE_VOLTA(SimNao, TnfseSimNao, 2);
  ORVANE_VOLTA(SimNaoOpc, TnfseSimNaoOpc, 3);
  ORVANE_VOLTA(RegimeEspecialTributacao, TnfseRegimeEspecialTributacao, 24);
  ORVANE_VOLTA(SituacaoTributaria, TnfseSituacaoTributaria, 6);
  // The empty text reads as rtPrestador, as the reading test pins, so rtNenhum cannot come back
  // from it and is excepted.
  ORVANE_VOLTA(ResponsavelRetencao, TnfseResponsavelRetencao, 4, {TnfseResponsavelRetencao::rtNenhum});
  ORVANE_VOLTA(TipoPessoa, TTipoPessoa, 5);
  ORVANE_VOLTA(ExigibilidadeISS, TnfseExigibilidadeISS, 8);
  ORVANE_VOLTA(TipoRPS, TTipoRPS, 4);
  ORVANE_VOLTA(SituacaoTrib, TSituacaoTrib, 7);
  ORVANE_VOLTA(Tributacao, TTributacao, 9);
  ORVANE_VOLTA(TipoDeducao, TTipoDeducao, 15);
  ORVANE_VOLTA(DeducaoPor, TDeducaoPor, 3);
  // Holds for this provider's table. The CTA provider writes "2" for four of these kinds, so the
  // same round trip would fail there.
  ORVANE_VOLTA(TipoTributacaoRPS, TTipoTributacaoRPS, 11);
  ORVANE_VOLTA(CondicaoPag, TnfseCondicaoPagamento, 8);
  ORVANE_VOLTA(StatusRPS, TStatusRPS, 2);
  ORVANE_VOLTA(tpDedRed, TtpDedRed, 10);
#undef ORVANE_VOLTA
}

TEST(NfseConversoes, Descriptions) {
  IZAZiNFSeXProvider& p = provedor();
  struct Caso {
    std::string obtido, esperado;
  };
  // Texts are compared byte by byte, so accents count: snNao gives "Não" but stNormal gives "2 -
  // Nao". The number in a description does not come from the enumerator's name: no114 shows 104,
  // no52 shows 9, and no104 has no description.
  const Caso casos[] = {
      {p.SituacaoLoteRpsToDescr(TSituacaoLoteRps::sLoteNaoRecibo), "Lote Não Recebido"},
      {p.SituacaoLoteRpsToDescr(TSituacaoLoteRps::sLoteValidado), ""},
      {p.SimNaoDescricao(TnfseSimNao::snSim), "Sim"},
      {p.SimNaoDescricao(TnfseSimNao::snNao), "Não"},
      {p.RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao::retNenhum), ""},
      {p.RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao::retEmpresaIndividualRELI),
       "11 - Empresa Individual de Resp. Limitada (EIRELI)"},
      {p.SituacaoTributariaDescricao(TnfseSituacaoTributaria::stNormal), "2 - Nao"},
      {p.SituacaoTributariaDescricao(TnfseSituacaoTributaria::stNenhum), ""},
      {p.ResponsavelRetencaoDescricao(TnfseResponsavelRetencao::rtPrestador), "3 - Prestador"},
      {p.ResponsavelRetencaoDescricao(TnfseResponsavelRetencao::rtNenhum), ""},
      {p.ExigibilidadeISSDescricao(TnfseExigibilidadeISS::exiSuspensaProcessoAdministrativo),
       "7 - Suspensa Processo Administrativo"},
      {p.TributacaoDescricao(TTributacao::ttExigibilidadeSusp), "K - Exigibilidade Susp.Dec.J/Proc.A"},
      {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no114),
       "104 - ISS devido para origem prestado outro Município"},
      {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no104), ""},
      {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no52), "9 - Tributacao No Municipio Sem Retenção de ISS"},
      {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no108), "108 - ISS devido para outro Muinicipio (Simples Nacional)"},
      {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no991),
       "991 - Nota Fiscal de Serviços Avulsa (ISS pago antecipadamente pelo prestador)"},
      {p.NaturezaOperacaoDescricao(TnfseNaturezaOperacao::noNenhum), ""},
  };
  for (std::size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(casos[i].obtido, casos[i].esperado) << "case " << i;
}
