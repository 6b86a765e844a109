/*
 * Checks the conversions between service invoice codes and their enum values, and the country and
 * currency tables, by comparing literal inputs with literal results. Many of the tables behave in
 * one of two ways: list pairs report a miss through a bool and hand back a fallback value, while
 * strict tables raise EZAZiException with the type name and the refused text. mensagemDe turns
 * such a raise into a string that can be compared. idaEVolta walks a strict table in both
 * directions, taking the position in its list as the enum's number. The tests share no state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dfe/nfse/codes/conversao.h"
#include "dfe/nfse/codes/paises.h"

using namespace orvane::dfe::nfse;

namespace {

// Runs f and gives back the text of the EZAZiException it raises. An exception of another type is
// not caught here, so it leaves the helper and fails the test on its own.
template <class F>
std::string mensagemDe(F&& f) {
  try {
    f();
  } catch (const EZAZiException& e) {
    return e.what();
  }
  // Reached when f returns normally. The placeholder equals no expected message, so a missing
  // refusal shows up as a text difference.
  return "(nada levantado)";
}

}  // namespace

TEST(NfseLookups, GenericListsLastMatchFirstValueAndFoldedCase) {
  const std::vector<std::string> t{"1", "2", "3"};
  const std::vector<int> v{0, 1, 2};
  // texts and values are parallel lists: position i of one belongs to position i of the other. On
  // a miss the expected value is the first of the list, so "z" in {"A", "B"}, {1, 2} gives 1 and
  // not 0.
  struct Caso {
    std::vector<std::string> texts;
    std::vector<int> values;
    std::string s;
    int esperado;
    bool ok;
  } casos[] = {
      {t, v, "2", 1, true},
      {t, v, "4", 0, false},
      {t, v, " 2", 0, false},
      {{"S", "N"}, {0, 1}, "s", 0, true},
      {{"S", "N"}, {0, 1}, "n", 1, true},
      {{"", "1"}, {3, 4}, "", 3, true},
      {t, v, "", 0, false},
      {{"A", "B"}, {1, 2}, "z", 1, false},
      // the later of two equal entries, in any letter case
      {{"x", "X"}, {5, 7}, "x", 7, true},
      // accented letters fold too, not only ASCII
      {{"SÃO"}, {9}, "são", 9, true},
  };
  for (const auto& c : casos) {
    // The flag starts as the opposite of what is expected, so a lookup that left it untouched
    // would fail for hits and misses alike.
    bool ok = !c.ok;
    EXPECT_EQ(StrToEnumValor(ok, c.s, c.texts, c.values), c.esperado) << "\"" << c.s << "\"";
    EXPECT_EQ(ok, c.ok) << "\"" << c.s << "\"";
  }
  EXPECT_EQ(EnumValorToStr(1, {"a", "b", "c"}, {0, 1, 1}), "c");
  EXPECT_EQ(EnumValorToStr(9, t, v), "");
  // Here the empty text is a real hit, since 0 is paired with "". The check above gets the same
  // text for a value in no position, so the result alone does not tell the two apart.
  EXPECT_EQ(EnumValorToStr(0, {"", "x"}, {0, 1}), "");
}

// Names are looked up without their "pro": "Ginfes" gives proGinfes, while "proPadraoNacional",
// already prefixed, is not found. Blanks count, so " Ginfes" misses.
TEST(NfseLookups, ProviderNamesTakePrefixAndIgnoreCase) {
  struct {
    const char* nome;
    TnfseProvedor esperado;
  } casos[] = {
      {"Ginfes", TnfseProvedor::proGinfes},
      {"GINFES", TnfseProvedor::proGinfes},
      {"Tinus", TnfseProvedor::proTinus},
      {"fintelISS", TnfseProvedor::profintelISS},
      {"FintelIss", TnfseProvedor::profintelISS},
      {"PadraoNacional", TnfseProvedor::proPadraoNacional},
      {"padraonacional", TnfseProvedor::proPadraoNacional},
      {"Prescon", TnfseProvedor::proPrescon},
      {"XTRTecnologia", TnfseProvedor::proXTRTecnologia},
      {"", TnfseProvedor::proNenhum},
      {"Nenhum", TnfseProvedor::proNenhum},
      {"proPadraoNacional", TnfseProvedor::proNenhum},
      {" Ginfes", TnfseProvedor::proNenhum},
      {"Inexistente", TnfseProvedor::proNenhum},
  };
  for (const auto& c : casos) EXPECT_EQ(StrToProvedor(c.nome), c.esperado) << c.nome;
  // Pins the numeric value of four providers spread over the enum. An enumerator added or moved
  // ahead of them that shifts the numbers fails here.
  EXPECT_EQ(static_cast<int>(TnfseProvedor::proGinfes), 49);
  EXPECT_EQ(static_cast<int>(TnfseProvedor::proTinus), 135);
  EXPECT_EQ(static_cast<int>(TnfseProvedor::profintelISS), 40);
  EXPECT_EQ(static_cast<int>(TnfseProvedor::proXTRTecnologia), 142);
}

TEST(NfseServiceCodes, ServicesVersionsAndQueries) {
  EXPECT_EQ(MetodoToStr(TMetodo::tmTodos), "Todos");
  EXPECT_EQ(MetodoToStr(TMetodo::tmConsultarParam), "Consultar Parâmetros");
  EXPECT_EQ(ModoEnvioToStr(TmodoEnvio::meUnitario), "Gerar NFSe");
  EXPECT_EQ(ParamMunicToStr(TParamMunic::pmBeneficios), "Beneficios");
  bool ok = false;
  EXPECT_EQ(StrTotpRetorno(ok, "pdf"), TtpRetorno::trPDF);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrTotpRetorno(ok, "HTML"), TtpRetorno::trXml);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToVersaoNFSe(ok, "9.99"), TVersaoNFSe::ve100);
  EXPECT_FALSE(ok);
  // The status list has no row for the empty text, so "" is a miss that falls back to snNormal. In
  // StrToRegRec, tested further down, "" is a hit.
  EXPECT_EQ(StrToStatusNFSe(ok, ""), TStatusNFSe::snNormal);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrTotpPeriodo(ok, "2"), TtpPeriodo::tpCompetencia);
  EXPECT_EQ(StrToServicoAPIPadraoNacional("ObterDANFSE"), TServicoAPIPadraoNacional::sapObterDANFSE);
  EXPECT_EQ(mensagemDe([] { StrToServicoAPIPadraoNacional("consultarnfserps"); }),
            "Valor string inválido para TServicoAPIPadraoNacional: consultarnfserps");
  // The walk needs the enum to be contiguous from 0 and ve302 to be its last value; a version
  // added after ve302 is not covered until this bound moves. The two loops below rest on the same
  // rule.
  for (int i = 0; i <= static_cast<int>(TVersaoNFSe::ve302); ++i) {
    auto v = static_cast<TVersaoNFSe>(i);
    EXPECT_EQ(StrToVersaoNFSe(ok, VersaoNFSeToStr(v)), v);
    // A miss gives ve100 too, as "9.99" showed, so for ve100 itself it is the flag that proves its
    // code was found.
    EXPECT_TRUE(ok) << i;
  }
  for (int i = 0; i <= static_cast<int>(TStatusNFSe::snSubstituido); ++i) {
    auto v = static_cast<TStatusNFSe>(i);
    EXPECT_EQ(StrToStatusNFSe(ok, StatusNFSeToStr(v)), v);
    EXPECT_TRUE(ok) << i;
  }
  for (int i = 0; i <= static_cast<int>(TtpConsulta::tcPorChave); ++i) {
    auto v = static_cast<TtpConsulta>(i);
    EXPECT_EQ(StrTotpConsulta(ok, tpConsultaToStr(v)), v);
    EXPECT_TRUE(ok) << i;
  }
}

TEST(NfseMunicipalCodes, NatureTableIsExactListPairsAreNot) {
  EXPECT_EQ(NaturezaOperacaoToStr(TnfseNaturezaOperacao::no17), "17");
  EXPECT_EQ(NaturezaOperacaoToStr(TnfseNaturezaOperacao::no991), "991");
  EXPECT_EQ(NaturezaOperacaoToStr(TnfseNaturezaOperacao::noNenhum), "");
  EXPECT_EQ(StrToNaturezaOperacao("15"), TnfseNaturezaOperacao::no15);
  EXPECT_EQ(StrToNaturezaOperacao("17"), TnfseNaturezaOperacao::no17);
  EXPECT_EQ(StrToNaturezaOperacao(""), TnfseNaturezaOperacao::noNenhum);
  // Two blanks follow the colon: one belongs to the message, the other is the first character of
  // the refused text, which is repeated untrimmed.
  EXPECT_EQ(mensagemDe([] { StrToNaturezaOperacao(" 1"); }), "Valor string inválido para TnfseNaturezaOperacao:  1");
  // The codes are a table and not a range: "15" and "17" are read above, but "16" between them is
  // refused.
  EXPECT_THROW(StrToNaturezaOperacao("16"), EZAZiException);
  EXPECT_EQ(StrToLogradouroLocalPrestacaoServico("2"), TLogradouroLocalPrestacaoServico::llpPrestador);
  EXPECT_EQ(mensagemDe([] { StrToLogradouroLocalPrestacaoServico("3"); }),
            "Valor string inválido para TLogradouroLocalPrestacaoServico: 3");
  bool ok = false;
  EXPECT_EQ(StrToOperacao(ok, "j"), TOperacao::toIntermediacao);
  EXPECT_TRUE(ok);
  EXPECT_EQ(RegRecToStr(TRegRec::regNenhum), "");
  EXPECT_EQ(FrmRecToStr(TFrmRec::frmNenhum), "");
  EXPECT_EQ(StrToRegRec(ok, ""), TRegRec::regNenhum);
  EXPECT_TRUE(ok);
  // "01" gives the same value as the empty text two checks above, and only the flag separates an
  // unknown code from a field left blank.
  EXPECT_EQ(StrToRegRec(ok, "01"), TRegRec::regNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToRegRec(ok, "12"), TRegRec::regMEI);
  EXPECT_EQ(StrToFrmRec(ok, "07"), TFrmRec::frmFixoMensal);
  EXPECT_EQ(StrToTipoEmissao(ok, "c"), TTipoEmissao::teContigenciaNFSe);
  EXPECT_EQ(StrToTipoLancamento(ok, "p"), TTipoLancamento::tlSimplesNacional);
  EXPECT_EQ(UnidadeToStr(TUnidade::tuQuilo), "7");
  EXPECT_EQ(CanhotoToStr(TnfseCanhoto::tcRodape), "2");
}

TEST(NfseNationalCodes, EventsAndNationalLayoutPairs) {
  bool ok = false;
  EXPECT_EQ(StrTotpEvento(ok, "E101101"), TtpEvento::teCancelamento);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrTotpEvento(ok, "e305103"), TtpEvento::teDesbloqueioPorOficio);
  // An unknown event falls back to teCancelamento, a real event, so a caller that ignores the flag
  // would take it for a cancellation.
  EXPECT_EQ(StrTotpEvento(ok, "e999999"), TtpEvento::teCancelamento);
  EXPECT_FALSE(ok);
  EXPECT_EQ(tpEventoToStr(TtpEvento::teNenhum), "");
  EXPECT_EQ(tpEventoDescricao(TtpEvento::teNenhum), "");
  EXPECT_EQ(tpEventoToStr(TtpEvento::teRejeicaoTomador), "e203206");
  EXPECT_EQ(tpEventoDescricao(TtpEvento::teConfirmacaoTacita), "Confirmação Tácita");
  EXPECT_EQ(StrTotpImunidade(ok, ""), TtpImunidade::timNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrTotpImunidade(ok, "0"), TtpImunidade::timImunidade);
  EXPECT_EQ(StrTomdPrestacao(ok, ""), TmdPrestacao::mpNenhum);
  EXPECT_TRUE(ok);
  // The fallback differs from the value of a blank field: "" is a hit for mpNenhum, while the
  // unlisted "7" is a miss that gives mpDesconhecido.
  EXPECT_EQ(StrTomdPrestacao(ok, "7"), TmdPrestacao::mpDesconhecido);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToCST(ok, "10"), TCST::cstVazio);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToCST(ok, "98"), TCST::cst98);
  EXPECT_EQ(CSTPisToStr(TCSTPis::cstPis49), "49");
  EXPECT_EQ(mecAFComexTToStr(TmecAFComexT::matsZPE), "26");
  EXPECT_EQ(categVeicToStr(TcategVeic::cvVeiculoIsento), "10");
  EXPECT_EQ(vincPrestToStr(TvincPrest::vpDesconhecido), "9");
  EXPECT_EQ(cMotivoToStr(TcMotivo::cmOutros), "99");
  EXPECT_EQ(tpBMToStr(TtpBM::tbNenhum), "");
  EXPECT_EQ(tpRetPisCofinsDescricao(TtpRetPisCofins::trpcRetido), "PIS/COFINS Retidos");
  EXPECT_EQ(tpRetPisCofinsDescricao(static_cast<TtpRetPisCofins>(10)), "-");
}

TEST(NfseReformCodes, StrictTablesRaiseWithTheTypeName) {
  EXPECT_EQ(StrTocMotivoEmisTI(""), TcMotivoEmisTI::meNenhum);
  EXPECT_THROW(StrTofinNFSe(""), EZAZiException);
  // A text of blanks alone reads as ifNao, yet blanks around a code are not trimmed away: " 1" is
  // refused a few checks below.
  EXPECT_EQ(StrToindFinal("  "), TindFinal::ifNao);
  EXPECT_EQ(StrToindFinal("1"), TindFinal::ifSim);
  EXPECT_EQ(indFinalToStr(TindFinal::ifNao), "0");
  EXPECT_EQ(mensagemDe([] { StrToindFinal(" 1"); }), "Valor string inválido para TindFinal:  1");
  EXPECT_EQ(mensagemDe([] { StrTotpReeRepRes("1"); }), "Valor string inválido para TtpReeRepRes: 1");
  EXPECT_EQ(mensagemDe([] { StrTotipoChaveDFe("4"); }), "Valor string inválido para TtipoChaveDFe: 4");
  EXPECT_EQ(tipoChaveDFeToStr(TtipoChaveDFe::tcOutro), "9");
  EXPECT_EQ(StrToIdLocalIncidencia("7"), TIdLocalIncidencia::liViaExplorada);
  EXPECT_EQ(StrToindDest("1"), TindDest::idTomadorAdquirenteIguais);
  // g starts at a value other than the expected one, so reading the empty text has to write
  // togNenhum to pass.
  TtpOperGovNFSe g = TtpOperGovNFSe::togFornecimento;
  EXPECT_TRUE(TryStrTotpOperGovNFSe("", g));
  EXPECT_EQ(g, TtpOperGovNFSe::togNenhum);
  EXPECT_FALSE(TryStrTotpOperGovNFSe("6", g));
  EXPECT_EQ(StrTotpOperGovNFSe("5"), TtpOperGovNFSe::togFornecimentoRecebimento);
  EXPECT_EQ(mensagemDe([] { StrTotpOperGovNFSe("x"); }), "Valor string inválido para TtpOperGovNFSe: x");
}

// Every row of the reform tables, both ways: the value's code, and the code
// read back to the value.
template <class E, class To, class From>
void idaEVolta(const char* tipo, To to, From from, const std::vector<std::string>& codigos) {
  // Position i in codigos is the enum value i, so a list must follow the declaration order of its
  // enum, start at 0 and leave no gaps.
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    const auto v = static_cast<E>(i);
    EXPECT_EQ(to(v), codigos[i]) << tipo << " #" << i;
    EXPECT_EQ(static_cast<std::size_t>(from(codigos[i])), i) << tipo << " " << codigos[i];
  }
}

TEST(NfseReformCodes, EveryRowBothWays) {
  idaEVolta<TcMotivoEmisTI>("TcMotivoEmisTI", cMotivoEmisTIToStr, StrTocMotivoEmisTI, {"", "1", "2", "3", "4"});
  idaEVolta<TIdLocalIncidencia>("TIdLocalIncidencia", IdLocalIncidenciaToStr, StrToIdLocalIncidencia,
                                {"0", "1", "2", "3", "4", "5", "6", "7"});
  idaEVolta<TfinNFSe>("TfinNFSe", finNFSeToStr, StrTofinNFSe, {"0", "1", "2"});
  // The order looks reversed but follows the enum: ifSim is value 0 with code "1", ifNao is value
  // 1 with code "0".
  idaEVolta<TindFinal>("TindFinal", indFinalToStr, StrToindFinal, {"1", "0"});
  idaEVolta<TindDest>("TindDest", indDestToStr, StrToindDest, {"0", "1"});
  idaEVolta<TtipoChaveDFe>("TtipoChaveDFe", tipoChaveDFeToStr, StrTotipoChaveDFe, {"1", "2", "3", "9"});
  idaEVolta<TtpReeRepRes>("TtpReeRepRes", tpReeRepResToStr, StrTotpReeRepRes, {"01", "02", "03", "04", "99"});
  idaEVolta<TtpOperGovNFSe>("TtpOperGovNFSe", tpOperGovNFSeToStr, StrTotpOperGovNFSe, {"", "1", "2", "3", "4", "5"});
  // Letter case and blanks count: each table refuses a padded code with its type name.
  EXPECT_EQ(mensagemDe([] { StrToIdLocalIncidencia(" 0"); }), "Valor string inválido para TIdLocalIncidencia:  0");
  EXPECT_EQ(mensagemDe([] { StrTocMotivoEmisTI("5"); }), "Valor string inválido para TcMotivoEmisTI: 5");
  EXPECT_EQ(mensagemDe([] { StrToindDest("2"); }), "Valor string inválido para TindDest: 2");
  EXPECT_EQ(mensagemDe([] { StrTofinNFSe("3"); }), "Valor string inválido para TfinNFSe: 3");
}

TEST(NfseCountries, CountryAndCurrencyTables) {
  EXPECT_EQ(CodPaisToSiglaISO2(1058), "BR");
  EXPECT_EQ(SiglaISO2ToCodPais("BR"), 1058);
  EXPECT_EQ(CodPaisToCodISO(1058), 76);
  EXPECT_EQ(CodISOToCodPais(76), 1058);
  EXPECT_EQ(CodPaisToNomePais(1058), "BRASIL");
  // Unlike the list pairs, the country lookup does not fold case; a miss is 0, with no flag and no
  // exception.
  EXPECT_EQ(SiglaISO2ToCodPais("br"), 0);
  // the rows the two tables hold apart
  EXPECT_EQ(CodPaisToSiglaISO2(2003), "CW");
  // Reading back is not the inverse for this row: 2003 gives "CW", but "CW" gives 200. Code 6980
  // and "MF" part in the same way below.
  EXPECT_EQ(SiglaISO2ToCodPais("CW"), 200);
  EXPECT_EQ(CodPaisToCodISO(2003), 0);
  EXPECT_EQ(CodPaisToNomePais(1988), "COVEITE");
  EXPECT_EQ(CodPaisToNomePais(175), "ALBANIA, REPUBLICA DA");
  EXPECT_EQ(CodPaisToSiglaISO2(6980), "MF");
  EXPECT_EQ(SiglaISO2ToCodPais("MF"), 6998);
  EXPECT_EQ(CodPaisToSiglaISO2(4525), "PT");
  EXPECT_EQ(CodPaisToCodISO(4525), 0);
  EXPECT_EQ(CodPaisToSiglaISO2(9999), "");
  EXPECT_EQ(CodPaisToNomePais(0), "");
  // Several countries have no ISO number and give 0, such as 2003 and 4525; asked backwards, 0
  // gives 0 and does not pick one of them.
  EXPECT_EQ(CodISOToCodPais(0), 0);
}

// The currency table: the BACEN codes the layouts list, each with the ISO 4217 numeric
// code of its currency (where the code is paired with a second currency of its country,
// the row of the currency the code names, whichever comes first); codes it leaves out
// give 0.
TEST(NfseCountries, CurrencyCodesToIso4217) {
  // Each pair is the BACEN code and the expected ISO number. As integers they lose leading zeros,
  // so the three-digit ISO code 008 is written 8.
  const std::pair<int, int> casos[] = {
      // BRL, AFN, ZAR, ALL, ARS, AUD, CAD, JPY, CNY, RUB, INR, BDT, KRW
      {790, 986}, {5, 971}, {785, 710}, {490, 8}, {706, 32}, {150, 36}, {165, 124}, {470, 392}, {795, 156},
      {830, 643}, {860, 356}, {905, 50}, {930, 410},
      // paired, their own currency first
      {45, 222}, {20, 590}, {440, 332}, {173, 516}, {665, 64}, {197, 990}, {720, 170},
      // paired, the sibling first: still the code's own currency (CLP, COU, CUP, MXN, UYU)
      {715, 152}, {721, 970}, {725, 192}, {741, 484}, {745, 858},
      // not the layouts' (the dollar, the euro), not in the BACEN table, MRO without a numeric code
      {220, 0}, {978, 0}, {425, 0}, {218, 0}, {671, 0}, {831, 0}, {670, 0}, {0, 0},
  };
  for (const auto& [bacen, iso] : casos) EXPECT_EQ(CodMoedaToCodISO(bacen), iso) << bacen;
}
