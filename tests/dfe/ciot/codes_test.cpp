/*
 * Checks the CIOT code conversions and the settings object that is kept in an INI file. The
 * conversion tests compare literal pairs, and reach the raising branches through raised, which
 * turns an exception into its text. INI codes report an unknown value through a flag, whereas
 * message texts and operation numbers raise. The settings test saves one object and loads it into
 * another, then gives that second object an empty file and several damaged ones, so its later
 * checks depend on the first load having worked.
 */
#include <gtest/gtest.h>

#include <string>

#include "dfe/ciot/codes/conversions.h"
#include "dfe/ciot/settings.h"
#include "dfe/common/inifile.h"

using namespace orvane::dfe;
using namespace orvane::dfe::ciot;

namespace {
// Returns the text of the EZAZiException that f throws, or "(nada)" when f returns normally, so a
// missing exception appears as a readable mismatch in EXPECT_EQ. Exceptions of other types pass
// through to the test.
std::string raised(auto f) {
  try {
    f();
  } catch (const EZAZiException& e) {
    return e.what();
  }
  return "(nada)";
}
}  // namespace

// INI codes: unknown codes give ok false and the first value; case is ignored.
TEST(CIOTCodigos, IniCodesReportUnknownThroughOk) {
  // Starts true so that the first EXPECT_FALSE can pass only if the call cleared it. The variable
  // is shared by the later calls, so a known code must also set it back to true, as "5" does after
  // "0".
  bool ok = true;
  EXPECT_EQ(IniToTpTipoPagamento(ok, "0"), TpTipoPagamento::TransferenciaBancaria);
  EXPECT_FALSE(ok);
  EXPECT_EQ(IniToTpTipoPagamento(ok, "5"), TpTipoPagamento::DepositoAgendado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(IniToTpDiferencaFreteBaseCalculo(ok, "2"), TpDiferencaFreteBaseCalculo::QuantidadeMenor);
  EXPECT_TRUE(ok);
  EXPECT_EQ(IniToTpDiferencaFreteBaseCalculo(ok, "0"), TpDiferencaFreteBaseCalculo::QuantidadeDesembarque);
  EXPECT_FALSE(ok);
  EXPECT_EQ(IniToTpTipoCarga(ok, "12"), tpTipoCarga::tpGranelPressurizada);
  EXPECT_TRUE(ok);
  // Every trip kind has its code, the fractioned one too.
  EXPECT_EQ(TpTipoViagemToIni(TpTipoViagem::Fracionado), "4");
  EXPECT_EQ(TpTipoViagemToIni(TpTipoViagem::Frota), "3");
  EXPECT_EQ(IniToTpTipoViagem(ok, "4"), TpTipoViagem::Fracionado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(IniToTpTipoViagem(ok, "5"), TpTipoViagem::Indefinido);
  EXPECT_FALSE(ok);
  // An empty code counts as unknown too: it yields the fallback value and a false flag instead of
  // raising, unlike the empty message text in the next test.
  EXPECT_EQ(IniToTpTipoViagem(ok, ""), TpTipoViagem::Indefinido);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TpTipoCategoriaPagamentoToIni(TpTipoCategoriaPagamento::tcpFrota), "5");
  EXPECT_EQ(TpViagemTipoDeCalculoToIni(TpViagemTipoDeCalculo::SemQuebra), "1");
}

// Message texts read back exactly (case counts) and raise with the type's name.
TEST(CIOTCodigos, MessageTextsAreExact) {
  EXPECT_EQ(StrToTpTipoRodado("Truck"), TpTipoRodado::trTruck);
  EXPECT_EQ(raised([] { StrToTpTipoRodado("truck"); }), "Valor string inválido para TpTipoRodado: truck");
  EXPECT_EQ(StrToTpTipoCarga("12"), tpTipoCarga::tpGranelPressurizada);
  EXPECT_EQ(raised([] { StrToTpTipoCarga("13"); }), "Valor string inválido para tpTipoCarga: 13");
  // The spelling inside the message is fixed as well: it says TpEstadoCIOT although the
  // enumeration is declared as tpEstadoCIOT.
  EXPECT_EQ(raised([] { StrToTpEstadoCIOT("Aberto"); }), "Valor string inválido para TpEstadoCIOT: Aberto");
  EXPECT_EQ(StrToTpEstadoCIOT("Cancelado"), tpEstadoCIOT::ecCancelado);
  EXPECT_EQ(StrToTpTipoProprietario("CTC"), TpTipoProprietario::tpCTC);
  EXPECT_EQ(raised([] { StrToTpTipoPessoa(""); }), "Valor string inválido para tpTipoPessoa: ");
  EXPECT_EQ(StrToTpTipoCarroceria("FechadaOuBau"), TpTipoCarroceria::tcFechadaOuBau);
  // A member may have an empty text, so an empty result here is a valid conversion and not a
  // failure.
  EXPECT_EQ(TpEntregaDocumentacaoToStr(TpEntregaDocumentacao::edNenhum), "");
  EXPECT_EQ(TpTipoProporcaoToStr(TpTipoProporcao::tpValorAbsoluto), "Absoluto");
  EXPECT_EQ(TpTipoPagamentoToStr(TpTipoPagamento::eFRETE), "eFRETE");
  EXPECT_EQ(TpTipoDocumentoPamcardToStr(tpTipoDocumentoPamcard::tdpAutorizacaoSaida), "13");
  EXPECT_EQ(TpTipoContaToInt(tpTipoConta::tcContaPagamentos), 3);
}

// The operation range is tested at both ends: 0 and 29 convert, while their neighbours -1 and 30
// raise with the number in the message.
TEST(CIOTCodigos, OperationsAndServices) {
  EXPECT_EQ(IntToTpOperacao(29), TpOperacao::opPagamentoPedagio);
  EXPECT_EQ(IntToTpOperacao(0), TpOperacao::opLogin);
  EXPECT_EQ(raised([] { IntToTpOperacao(30); }), "Valor inteiro inválido para TpOperacao: 30");
  EXPECT_EQ(raised([] { IntToTpOperacao(-1); }), "Valor inteiro inválido para TpOperacao: -1");
  EXPECT_EQ(TpOperacaoToInt(TpOperacao::opConsultarTipoCarga), 14);
  EXPECT_EQ(TpOperacaoToStr(TpOperacao::opAdicionarViagem), "AdicionarViagem");
  EXPECT_EQ(TpOperacaoToStr(TpOperacao::opRegistrarQtdeMercadoriaDesembarque), "RegistrarQtdeMercadoriaDesembarque");
  EXPECT_EQ(LayOutCIOTToServico(TLayOutCIOT::LayeFreteLogon), "eFreteLogon");
  EXPECT_EQ(LayOutCIOTToServico(TLayOutCIOT::layeFreteProprietarios), "eFreteProprietarios");
  EXPECT_EQ(LayOutCIOTToServico(TLayOutCIOT::LayPamcard), "Pamcard");
  EXPECT_EQ(VersaoCIOTToInt(TVersaoCIOT::ve500), 5);
  EXPECT_DOUBLE_EQ(VersaoCIOTToDbl(TVersaoCIOT::ve500), 5.0);
}

// The CIOT settings: defaults, the assignment that keeps the operator and the account,
// and the INI round trip of all eight values in section "CIOT"; a file without that
// section changes nothing.
TEST(CIOTConfiguracoes, DefaultsAssignmentAndIni) {
  TConfiguracoesCIOT novo;
  EXPECT_EQ(novo.Geral.Integradora, TCIOTIntegradora::ieFrete);
  EXPECT_EQ(novo.Geral.VersaoDF, TVersaoCIOT::ve500);
  EXPECT_TRUE(novo.Geral.Usuario.empty() && novo.Geral.Senha.empty() && novo.Geral.CNPJEmitente.empty() &&
              novo.Geral.HashIntegrador.empty());
  EXPECT_FALSE(novo.Arquivos.EmissaoPathCIOT);
  EXPECT_TRUE(novo.Arquivos.PathCIOT.empty());
  EXPECT_EQ(novo.WebServices.ResourceName, "ZAZiCIOTServicos");

  TConfiguracoesCIOT a;
  a.Geral.Integradora = TCIOTIntegradora::iPamcard;
  a.Geral.Usuario = "operador";
  a.Geral.Senha = "ref:senha";
  a.Geral.CNPJEmitente = "11222333000181";
  a.Geral.HashIntegrador = "ref:hash";
  a.Arquivos.EmissaoPathCIOT = true;
  a.Arquivos.PathCIOT = "/dados/ciot";
  a.Certificados.Senha = "ref:certificado";
  TConfiguracoesCIOT b;
  // Set before Assign, because an empty user afterwards could not show whether the target's own
  // value was kept.
  b.Geral.Usuario = "outro";
  b.Assign(a);
  EXPECT_EQ(b.Geral.Integradora, TCIOTIntegradora::ieFrete);
  EXPECT_EQ(b.Geral.Usuario, "outro");
  EXPECT_TRUE(b.Arquivos.EmissaoPathCIOT);
  EXPECT_EQ(b.Arquivos.PathCIOT, "/dados/ciot");

  TIniFile ini;
  a.GravarIni(ini);
  TConfiguracoesCIOT c;
  c.LerIni(ini);
  EXPECT_EQ(c.Geral.Integradora, TCIOTIntegradora::iPamcard);
  EXPECT_EQ(c.Geral.Usuario, "operador");
  EXPECT_EQ(c.Geral.Senha, "ref:senha");
  EXPECT_EQ(c.Geral.CNPJEmitente, "11222333000181");
  EXPECT_EQ(c.Geral.HashIntegrador, "ref:hash");
  EXPECT_EQ(c.Certificados.Senha, "ref:certificado") << "the account's password is not the certificate's";
  EXPECT_TRUE(c.Arquivos.EmissaoPathCIOT);
  EXPECT_EQ(c.Arquivos.PathCIOT, "/dados/ciot");
  // The integrator is stored as a number, 3 for iPamcard. The default of -1 would reveal a missing
  // key.
  EXPECT_EQ(ini.ReadInteger("CIOT", "Integradora", -1), 3);

  // c still holds the values loaded above, so any reset to defaults would show in the next three
  // checks.
  TIniFile vazio;
  c.LerIni(vazio);
  EXPECT_EQ(c.Geral.Integradora, TCIOTIntegradora::iPamcard);
  EXPECT_EQ(c.Geral.Senha, "ref:senha");
  EXPECT_EQ(c.Arquivos.PathCIOT, "/dados/ciot");

  // A damaged key is refused with its place; no setting of the file is taken.
  struct Dano {
    const char* chave;
    const char* valor;
  };
  // Integradora is tried twice, with a number that is refused and with a name, since the key holds
  // a number.
  for (const Dano& d : {Dano{"Integradora", "9"}, Dano{"Integradora", "eFrete"}, Dano{"VersaoDF", "1"},
                        Dano{"EmissaoPathCIOT", "talvez"}}) {
    SCOPED_TRACE(d.chave);
    TIniFile danificado;
    // These two entries are valid on their own. A reader that applied values as it went would
    // leave "invasor" or "/outra" in c before reaching the damaged key.
    danificado.WriteString("CIOT", "Usuario", "invasor");
    danificado.WriteString("CIOT", "PathCIOT", "/outra");
    danificado.WriteString("CIOT", d.chave, d.valor);
    try {
      c.LerIni(danificado);
      ADD_FAILURE() << "accepted";
    } catch (const orvane::dfe::EZAZiException& e) {
      // The message has to name section and key together, for example "[CIOT] VersaoDF", so that
      // the user can find the entry.
      EXPECT_NE(std::string(e.what()).find(std::string("[CIOT] ") + d.chave), std::string::npos) << e.what();
    }
    EXPECT_EQ(c.Geral.Usuario, "operador");
    EXPECT_EQ(c.Geral.Integradora, TCIOTIntegradora::iPamcard);
    EXPECT_EQ(c.Arquivos.PathCIOT, "/dados/ciot");
  }
}
