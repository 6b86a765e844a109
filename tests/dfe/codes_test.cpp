/*
 * Checks that fiscal document enumerations convert to and from their text codes as agreed, using
 * GoogleTest. Two kinds of parser are pinned down: the array form, which takes the text alone and
 * throws EZAZiException on an unknown code, and the list form, which reports through a bool
 * reference and returns a default. Regular enumerations go through checkTable, which runs a table
 * of codes through each conversion supplied. Irregular cases, such as shared codes, empty codes,
 * service names and version numbers, are spelled out one by one. The tests share no fixture; the
 * event parser registry is the one piece of state that a test fills before reading it.
 */
#include <gtest/gtest.h>

#include "dfe/common/conversions.h"
#include "dfe/nfe/codes/conversions.h"

using namespace orvane::dfe;
using namespace orvane::dfe::nfe;

// The two forms differ on the same bad input. StrToModal("1") throws because the code is "01",
// while StrToModalCodigo(ok, "1") returns mdRodoviario with ok false. That value is also the
// proper result for "01", so a caller of the list form has to read ok and not just the result.
TEST(SharedCodes, ArrayFormIsExactAndRaisesListFormIsCaseBlindWithDefault) {
  EXPECT_EQ(StrToTipoAmbiente("2"), TZAZiTipoAmbiente::taHomologacao);
  try {
    StrToTipoAmbiente("3");
    // FAIL() returns from the test, so it is reached just when no exception was thrown, and the
    // message check in the handler is then skipped.
    FAIL();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TZAZiTipoAmbiente: 3");
  }
  EXPECT_THROW(StrToTipoAmbiente(" 1"), EZAZiException);
  // The empty string is a code of its own for TIndicadorEx, meaning tieNenhum, whereas TIndicador
  // has no such value and its parser throws.
  EXPECT_EQ(StrToIndicadorEx(""), TIndicadorEx::tieNenhum);
  EXPECT_THROW(StrToIndicador(""), EZAZiException);
  EXPECT_THROW(StrToModal("1"), EZAZiException);
  // Starts as true so that the first EXPECT_FALSE proves the call cleared the flag.
  bool ok = true;
  EXPECT_EQ(StrToModalCodigo(ok, "1"), TModal::mdRodoviario);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrTotpAmb(ok, "3"), TZAZiTipoAmbiente::taProducao);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrTocRegTrib(ok, "9"), TRegTribISSQN::RTISSNenhum);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TipoIntegracaoToStr(TtpIntegra::tiNaoInformado), "");
  EXPECT_EQ(RegTribISSQNToStr(TRegTribISSQN::RTISSNenhum), "0");
  EXPECT_EQ(tpEmisToStr(TZAZiTipoEmissao::teOffLine), "9");
}

namespace {

// One enumeration's codes in ordinal order, held against both forms of its conversions.
// A form the enumeration does not have is passed as nullptr.
template <class E>
struct CodeTable {
  const char* name;                  // the enumeration's name in the array form's message
  std::vector<std::string> codes;    // the code of each value, in ordinal order
  // A null pointer in this or the next three fields makes checkTable skip that direction, so a
  // table can cover a single conversion.
  std::string (*arrayTo)(E);
  E (*arrayFrom)(std::string_view);
  std::string (*listTo)(E);
  E (*listFrom)(bool&, std::string_view);
  E listDefault;                     // the first listed value
};

// Runs each listed code in both directions, then feeds the parsers a text that is in no table. The
// checks are non-fatal, so one wrong code does not hide the others.
template <class E>
void checkTable(const CodeTable<E>& t) {
  SCOPED_TRACE(t.name);
  for (std::size_t i = 0; i < t.codes.size(); ++i) {
    // The index becomes the enumerator, which needs enumerators numbered from 0 without gaps and
    // codes listed in that same order. For TIndicador, index 0 is tiSim with code "1" and index 1
    // has code "0"; swapping the two strings would make the table fail.
    const E v = static_cast<E>(i);
    const std::string& code = t.codes[i];
    SCOPED_TRACE("value " + std::to_string(i) + " code \"" + code + "\"");
    if (t.arrayTo) {
      EXPECT_EQ(t.arrayTo(v), code);
    }
    if (t.arrayFrom) {
      EXPECT_EQ(t.arrayFrom(code), v);
    }
    if (t.listTo) {
      EXPECT_EQ(t.listTo(v), code);
    }
    if (t.listFrom) {
      // Starts as false here, and as true in the unknown-code check below, so each expectation
      // fails if the parser leaves the flag untouched.
      bool ok = false;
      EXPECT_EQ(t.listFrom(ok, code), v);
      EXPECT_TRUE(ok);
    }
  }
  if (t.arrayFrom) {
    try {
      // The probe must stay out of every table passed in, in either letter case, since list
      // parsers may ignore case.
      t.arrayFrom("x7");
      ADD_FAILURE() << "an unknown code is accepted";
    } catch (const EZAZiException& e) {
      // The name field is part of the expected message, so it must match the library's spelling
      // letter for letter.
      EXPECT_EQ(std::string(e.what()), std::string("Valor string inválido para ") + t.name + ": x7");
    }
  }
  if (t.listFrom) {
    bool ok = true;
    EXPECT_EQ(t.listFrom(ok, "x7"), t.listDefault);
    EXPECT_FALSE(ok);
  }
}

}  // namespace

TEST(SharedCodes, EveryCodeOfTheGeneralTablesInBothForms) {
  using TI = TZAZiTipoImpressao;
  // The template argument is written out because E cannot be deduced from a braced list.
  checkTable<TI>({"TZAZiTipoImpressao", {"0", "1", "2", "3", "4", "5"}, TipoImpressaoToStr, StrToTipoImpressao,
                  tpImpToStr, StrTotpImp, TI::tiSemGeracao});
  using TE = TZAZiTipoEmissao;
  checkTable<TE>({"TZAZiTipoEmissao", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, TipoEmissaoToStr,
                  StrToTipoEmissao, tpEmisToStr, StrTotpEmis, TE::teNormal});
  using TA = TZAZiTipoAmbiente;
  checkTable<TA>({"TZAZiTipoAmbiente", {"1", "2"}, TipoAmbienteToStr, StrToTipoAmbiente, tpAmbToStr, StrTotpAmb,
                  TA::taProducao});
  using TP = TZAZiProcessoEmissao;
  checkTable<TP>({"TZAZiProcessoEmissao", {"0", "1", "2", "3", "4"}, ProcessoEmissaoToStr, StrToProcessoEmissao,
                  procEmiToStr, StrToprocEmi, TP::peAplicativoContribuinte});
  checkTable<TTipoNFe>({"TTipoNFe", {"0", "1"}, TipoNFToStr, nullptr, tpNFToStr, StrTotpNF, TTipoNFe::tnEntrada});
  checkTable<TIndicador>({"TIndicador", {"1", "0"}, IndicadorToStr, StrToIndicador, IndicadorListaToStr,
                          StrToIndicadorLista, TIndicador::tiSim});
  checkTable<TIndicadorEx>({"TIndicadorEx", {"", "1", "0"}, IndicadorExToStr, StrToIndicadorEx,
                            IndicadorExListaToStr, StrToIndicadorExLista, TIndicadorEx::tieNenhum});
  // Codes need not follow the ordinals: the third value, ordinal 2, has code "9".
  checkTable<TindIEDest>({"TindIEDest", {"1", "2", "9"}, IndIEDestToStr, StrToIndIEDest, IndIEDestListaToStr,
                          StrToIndIEDestLista, TindIEDest::inContribuinte});
  checkTable<TindIncentivo>({"TindIncentivo", {"1", "2"}, IndIncentivoToStr, nullptr, IndIncentivoListaToStr,
                             StrToindIncentivo, TindIncentivo::iiSim});
  // The list of the ISSQN regime starts with "none", the array keeps the ordinal order.
  checkTable<TRegTribISSQN>({"TRegTribISSQN", {"1", "2", "3", "4", "5", "6", "0"}, RegTribISSQNToStr, nullptr,
                             cRegTribToStr, StrTocRegTrib, TRegTribISSQN::RTISSNenhum});
  checkTable<TtpIntegra>({"TtpIntegra", {"", "1", "2"}, TipoIntegracaoToStr, nullptr, tpIntegraToStr,
                          StrTotpIntegra, TtpIntegra::tiNaoInformado});
  // No list form is passed, so the last field is filled in but not read.
  checkTable<TIndAceitacao>({"TIndAceitacao", {"0", "1"}, IndAceitacaoToStr, StrToIndAceitacao, nullptr, nullptr,
                             TIndAceitacao::iaNaoAceite});
  checkTable<TSituacaoDFe>({"TSituacaoDFe", {"1", "2", "3", "4"}, nullptr, nullptr, nullptr, StrToSituacaoDFe,
                            TSituacaoDFe::snAutorizado});
  // Codes start at "01" while ordinals start at 0, so code "01" belongs to ordinal 0. In the next
  // table, codes start at "00" and the number equals the ordinal.
  checkTable<TModal>({"TModal", {"01", "02", "03", "04", "05", "06"}, ModalToStr, StrToModal, ModalCodigoToStr,
                      StrToModalCodigo, TModal::mdRodoviario});
  checkTable<TTipoRodado>({"TTipoRodado", {"00", "01", "02", "03", "04", "05", "06"}, TipoRodadoToStr,
                           StrToTipoRodado, tpRodToStr, StrTotpRod, TTipoRodado::trNaoAplicavel});
  checkTable<TTipoCarroceria>({"TTipoCarroceria", {"00", "01", "02", "03", "04", "05"}, TipoCarroceriaToStr,
                               StrToTipoCarroceria, tpCarToStr, StrTotpCar, TTipoCarroceria::tcNaoAplicavel});
  checkTable<TUnidTransp>({"TUnidTransp", {"1", "2", "3", "4", "5", "6", "7"}, UnidTranspToStr, StrToUnidTransp,
                           tpUnidTranspToStr, StrTotpUnidTransp, TUnidTransp::utRodoTracao});
  checkTable<TUnidCarga>({"TUnidCarga", {"1", "2", "3", "4"}, UnidCargaToStr, StrToUnidCarga, tpUnidCargaToStr,
                          StrTotpUnidCarga, TUnidCarga::ucContainer});
  checkTable<TtpProp>({"TtpProp", {"0", "1", "2"}, TipoProprietarioToStr, StrToTipoProprietario, tpPropToStr,
                       StrTotpProp, TtpProp::tpTACAgregado});
  checkTable<TUnidMed>({"TUnidMed", {"00", "01", "02", "03", "04", "05"}, UnidMedToStr, StrToUnidMed, cUnidToStr,
                        StrTocUnid, TUnidMed::uM3});
  checkTable<TTipoNavegacao>({"TTipoNavegacao", {"0", "1"}, TipoNavegacaoToStr, StrToTipoNavegacao, tpNavToStr,
                              StrTotpNav, TTipoNavegacao::tnInterior});
}

// The codes and values are parallel vectors, paired by index. "A" and "a" differ in case alone,
// which shows which entry wins: ProcurarEnumerado settles on index 0 and returns 1,
// StrToEnumeradoVar on index 1 and returns 2. An unknown text such as "z" gives the first value,
// and a value absent from the vector gives an empty text.
TEST(SharedCodes, GenericLookupsFirstAndLastMatch) {
  std::vector<std::string> codes{"A", "a", "B"};
  std::vector<int> values{1, 2, 3};
  bool ok;
  EXPECT_EQ(ProcurarEnumerado(ok, "a", codes, values), 1);
  EXPECT_EQ(StrToEnumeradoVar(ok, "a", codes, values), 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToEnumeradoVar(ok, "z", codes, values), 1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TextoDoEnumerado(9, codes, values), "");
  EXPECT_EQ(EnumeradoVarToStr(3, codes, values), "B");
}

TEST(SharedCodes, TaxSituationCodes) {
  // Writing and reading back does not preserve this value: cstICMSOutraUF is written as "90", but
  // "90" is read as cst90. It takes "91" to get cstICMSOutraUF from text.
  EXPECT_EQ(CSTICMSToStr(TCSTIcms::cstICMSOutraUF), "90");
  EXPECT_EQ(StrToCSTICMS("91"), TCSTIcms::cstICMSOutraUF);
  EXPECT_EQ(StrToCSTICMS("90"), TCSTIcms::cst90);
  EXPECT_EQ(StrToCSTICMS("10part"), TCSTIcms::cstPart10);
  EXPECT_THROW(StrToCSTICMS("10PART"), EZAZiException);
  bool ok;
  // The Var form accepts "10PART", which the exact form above rejects. Its list is also shorter:
  // "12" gives cstVazio with ok false here, yet StrToCSTICMS knows it as cst12.
  EXPECT_EQ(StrToCSTICMSVar(ok, "10PART"), TCSTIcms::cstPart10);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToCSTICMSVar(ok, "12"), TCSTIcms::cstVazio);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToCSTICMS("12"), TCSTIcms::cst12);
  EXPECT_EQ(CSTICMSVarToStr(TCSTIcms::cst72), "");
  EXPECT_EQ(CSTICMSToDescricao(TCSTIcms::cstVazio), "VAZIO");
  EXPECT_EQ(CSTICMSToDescricao(TCSTIcms::cst72), "72");
  // Several codes can share a group, so the result may differ from the value's own number:
  // csosn400 falls in group "102".
  EXPECT_EQ(CSOSNToGrupoICMSSN(TCSOSNIcms::csosn400), "102");
  EXPECT_EQ(CSOSNToGrupoICMSSN(TCSOSNIcms::csosnVazio), "");
  EXPECT_EQ(CSTIBSCBSToStr(TCSTIBSCBS::cstNenhum), "");
  EXPECT_EQ(StrToCSTIBSCBS("000"), TCSTIBSCBS::cst000);
  EXPECT_THROW(StrToCSTIBSCBS("0"), EZAZiException);
  EXPECT_THROW(StrToTipoOperGov("5"), EZAZiException);
  EXPECT_EQ(TipoEnteGovToStr(TtpEnteGov::tcgComiteGestorIBS), "6");
  EXPECT_EQ(OrigemToStr(TOrigemMercadoria::oeVazio), "");
  // An empty origin is a valid code, so ok becomes true; it was left false by the failed lookup of
  // "12".
  EXPECT_EQ(StrToorig(ok, ""), TOrigemMercadoria::oeVazio);
  EXPECT_TRUE(ok);
  EXPECT_EQ(CSTPISToStr(TCSTPis::pis99), "99");
  EXPECT_EQ(StrToCSTCOFINS(ok, "49"), TCSTCofins::cof49);
}

TEST(SharedCodes, EventKindsStatesRegistryAndSchemaKinds) {
  // Two event kinds share the code 110112, so the text alone cannot tell them apart. Reading it
  // back depends on the parser of the document family.
  EXPECT_EQ(TipoEventoToStr(TZAZiTipoEvento::teCancSubst), "110112");
  EXPECT_EQ(TipoEventoToStr(TZAZiTipoEvento::teEncerramento), "110112");
  EXPECT_EQ(TipoEventoToNome(TZAZiTipoEvento::teCancSubst), "CancelamentoPorSubstituicao");
  EXPECT_EQ(TipoEventoToNome(TZAZiTipoEvento::teVinculoPgto), "VinculoPagamento");
  EXPECT_EQ(TipoEventoToNome(TZAZiTipoEvento::teInclusaoDFe), "");
  // This has to come before the registration below, because the first parser of a family stays. In
  // the reverse order, "110111" would come back as teCCe.
  RegistrarConversoesNFe();
  RegistrarTipoDFe([](bool& ok, std::string_view) {
    ok = true;
    return TZAZiTipoEvento::teCCe;
  }, "nfe");  // a second parser under the same family is ignored
  bool ok;
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "nfe"), TZAZiTipoEvento::teCancelamento);
  EXPECT_TRUE(ok);
  // No parser is registered for this family, which is reported through ok and teNaoMapeado,
  // without an exception.
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "BPe"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(CUFtoUF(35), "SP");
  EXPECT_EQ(CUFtoUF(99), "");
  // State letters are matched exactly, so lower case gives -1, the result for an unknown state.
  EXPECT_EQ(UFtoCUF("sp"), -1);
  EXPECT_EQ(UFtoCUF("AC"), 12);
  // The name is cut at the underscore and given the prefix "sch": "resNFe_v1.01.xsd" becomes
  // "schresNFe". A name that already starts with "sch" is not prefixed again.
  EXPECT_EQ(StrToSchemaDFe("resNFe_v1.01.xsd"), TSchemaDFe::schresNFe);
  EXPECT_EQ(StrToSchemaDFe("procEventoNFe_v1.00.xsd"), TSchemaDFe::schprocEventoNFe);
  EXPECT_EQ(StrToSchemaDFe("schprocCTe"), TSchemaDFe::schprocCTe);
  EXPECT_EQ(StrToSchemaDFe("RESNFE_v1"), TSchemaDFe::schresNFe);
  try {
    // The prefix test is case-sensitive although the lookup is not. "SCH" is therefore not taken
    // as the prefix, and the name searched for becomes "schSCHresNFe", as the message shows.
    StrToSchemaDFe("SCHresNFe_v1");
    FAIL();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "\"schSCHresNFe\" não é um valor TSchemaDFe válido.");
  }
}

TEST(NFeCodes, ListPairsWithMarkersAndLaterMatchRule) {
  bool ok;
  // The fallback for an unknown code is not the "none" value: "9" gives dbiMargemValorAgregado
  // with ok false, while an empty text is a real code for dbiNenhum.
  EXPECT_EQ(StrTomodBC(ok, "9"), TpcnDeterminacaoBaseIcms::dbiMargemValorAgregado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrTomodBC(ok, ""), TpcnDeterminacaoBaseIcms::dbiNenhum);
  EXPECT_TRUE(ok);
  // An empty text is accepted as crtRegimeNormal, but that value is written as "3", so an empty
  // field does not survive a round trip.
  EXPECT_EQ(StrToCRT(ok, ""), TpcnCRT::crtRegimeNormal);
  EXPECT_TRUE(ok);
  EXPECT_EQ(CRTToStr(TpcnCRT::crtRegimeNormal), "3");
  EXPECT_EQ(StrTomodBCST(ok, ""), TpcnDeterminacaoBaseIcmsST::dbisNenhum);
  EXPECT_EQ(modBCSTToStr(TpcnDeterminacaoBaseIcmsST::dbisNenhum), "");
  EXPECT_EQ(StrTotBand(ok, ""), TpcnBandeiraCartao::bcNenhum);
  EXPECT_EQ(StrTomotDesICMS(ok, "16"), TpcnMotivoDesoneracaoICMS::mdiOlimpiadaRio2016);
  EXPECT_EQ(StrToECFModRef(ok, "2b"), TpcnECFModRef::ECFModRef2B);
  EXPECT_THROW(StrToTipoGuia(" 1"), EZAZiException);
  EXPECT_EQ(StrToTipoNFDebito(""), TtpNFDebito::tdNenhum);
  try {
    StrToTipoNFDebito("09");
    FAIL();
  } catch (const EZAZiException& e) {
    EXPECT_STREQ(e.what(), "Valor string inválido para TtpNFDebito: 09");
  }
  EXPECT_EQ(indTotToStr(TpcnIndicadorTotal::itSomaTotalNFe), "1");
  EXPECT_EQ(StrTotPag(ok, "91"), TpcnFormaPagamento::fpPagamentoPosterior);
  EXPECT_EQ(StrTotPag(ok, "17"), TpcnFormaPagamento::fpPagamentoInstantaneo);
  EXPECT_EQ(tpAtoToStr(TtpAto::taTermoAcordo), "08");
  EXPECT_EQ(StrTotpAutor(ok, "8"), TpcnTipoAutor::taEmpresaSucessora);
  EXPECT_EQ(tpAutorToStr(TpcnTipoAutor::taRFB), "6");
  EXPECT_EQ(StrTotpAutorizacao(ok, ""), TAutorizacao::taNaoInformar);
  EXPECT_TRUE(ok);
  // This parser settles the shared code 110112 as teCancSubst, never teEncerramento.
  EXPECT_EQ(StrToTpEventoNFe(ok, "110112"), TZAZiTipoEvento::teCancSubst);
  EXPECT_EQ(StrToTpEventoNFe(ok, "210240"), TZAZiTipoEvento::teManifDestOperNaoRealizada);
  EXPECT_EQ(StrToTpEventoNFe(ok, "999999"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_FALSE(ok);
  // teNaoMapeado has a code of its own, "-99999", so the same value can mean success or failure.
  // Only ok separates it from the "999999" case.
  EXPECT_EQ(StrToTpEventoNFe(ok, "-99999"), TZAZiTipoEvento::teNaoMapeado);
  EXPECT_TRUE(ok);
}

TEST(NFeCodes, PrintedTexts) {
  // The caller's text replaces the standard one for fpOutro alone, and just when it is not empty;
  // for fpCheque, "x" is ignored.
  EXPECT_EQ(tPagToDescricao(TpcnFormaPagamento::fpOutro, "Permuta"), "Permuta");
  EXPECT_EQ(tPagToDescricao(TpcnFormaPagamento::fpOutro, ""), "Outro");
  EXPECT_EQ(tPagToDescricao(TpcnFormaPagamento::fpCheque, "x"), "Cheque");
  EXPECT_EQ(tBandToDescricao(TpcnBandeiraCartao::bcNenhum), "");
  // The same freight value prints differently by layout version, so the version must be that of
  // the document being printed.
  EXPECT_EQ(modFreteToDesStr(TpcnModalidadeFrete::mfContaDestinatario, TpcnVersaoDF::ve400), "1 - DESTINATARIO");
  EXPECT_EQ(modFreteToDesStr(TpcnModalidadeFrete::mfContaDestinatario, TpcnVersaoDF::ve310), "1 - DEST/REM");
  // Unknown vehicle codes are echoed directly before the fallback text, with no separator.
  // VeiculosVinStr, below, returns the fallback without the input.
  EXPECT_EQ(VeiculosTipoStr(27), "27NÃO DEFINIDO");
  EXPECT_EQ(VeiculosCorDENATRANStr("X"), "XNÃO DEFINIDA");
  EXPECT_EQ(VeiculosRestricaoStr(7), "7NÃO DEFINIDO");
  EXPECT_EQ(VeiculosVinStr("r"), "NÃO DEFINIDA");
}

TEST(NFeCodes, ServiceSchemaModelAndVersionCodes) {
  bool ok;
  EXPECT_EQ(ServicoToLayOut(ok, "RecepcaoEvento"), TLayOut::LayNFeEventoAN);
  EXPECT_EQ(ServicoToLayOut(ok, "nfeautorizacao"), TLayOut::LayNfeAutorizacao);
  EXPECT_TRUE(ok);
  // Service names ignore case but must match in full. The trailing "4" makes this one unknown, so
  // the default LayNfeRecepcao comes back with ok false.
  EXPECT_EQ(ServicoToLayOut(ok, "NfeAutorizacao4"), TLayOut::LayNfeRecepcao);
  EXPECT_FALSE(ok);
  EXPECT_EQ(LayOutToServico(TLayOut::LayNfeConsulta), "NfeConsultaProtocolo");
  EXPECT_EQ(LayOutToServico(TLayOut::LayNFeURLQRCode), "");
  EXPECT_EQ(SchemaNFeToStr(LayOutToSchema(TLayOut::LayNfeInutilizacao)), "InutNFe");
  EXPECT_EQ(SchemaNFeToStr(LayOutToSchema(TLayOut::LayNfeRetAutorizacao)), "retEnviNFe");
  // A layout without a schema yields the text "Erro" and no exception, so a caller building a file
  // name must check for it.
  EXPECT_EQ(SchemaNFeToStr(LayOutToSchema(TLayOut::LayURLConsultaNFCe)), "Erro");
  EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schEnvCCe), "e110110");
  EXPECT_EQ(SchemaEventoToStr(TSchemaNFe::schconsSitNFe), "");
  // Each version covers a range and not one exact number: 3.09 still gives ve300 and 3.10 starts
  // ve310. Numbers beyond the ends go to the nearest version, 1.10 to ve200 and 5.00 to ve400,
  // with ok still true.
  struct V {
    double d;
    TpcnVersaoDF v;
  } vs[] = {{1.10, TpcnVersaoDF::ve200}, {2.00, TpcnVersaoDF::ve200}, {3.09, TpcnVersaoDF::ve300},
            {3.10, TpcnVersaoDF::ve310}, {4.00, TpcnVersaoDF::ve400}, {5.00, TpcnVersaoDF::ve400}};
  for (auto [d, v] : vs) {
    EXPECT_EQ(DblToVersaoDF(ok, d), v) << d;
    EXPECT_TRUE(ok);
  }
  EXPECT_EQ(VersaoDFToStr(TpcnVersaoDF::ve310), "3.10");
  EXPECT_DOUBLE_EQ(VersaoDFToDbl(TpcnVersaoDF::ve310), 3.1);
  EXPECT_EQ(ModeloDFToPrefixo(TpcnModeloDF::moNFCe), "NFCe");
  // An unknown model falls back to moNFe, so ok is what tells "57" from a genuine match.
  EXPECT_EQ(StrToModeloDF(ok, "57"), TpcnModeloDF::moNFe);
  EXPECT_FALSE(ok);
}
