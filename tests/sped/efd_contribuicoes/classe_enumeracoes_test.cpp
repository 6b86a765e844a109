/*
 * Checks the conversion between enumeration values and the codes written in the file. CodigoEnum
 * turns a value into its code and LerEnum turns a code into a value, both guided by the table that
 * Descritor gives for the type. One test runs each listed type through a round trip, and the
 * others pin table sizes, readings that are not a plain lookup, and the errors for codes a type
 * does not accept. A value's number is its position in the table, so the order of an enumeration
 * and that of its codes must change together.
 */
#include "sped/efd_contribuicoes/classe/enumeracoes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvane::sped::contribuicoes {
namespace {

// Every value written and read back is itself, except where a code stands for
// two values (the first reads back) or an empty code for a value other than
// the one the reading gives an empty field.
template <class E>
void idaEVolta(const char* nome) {
  const DescritorEnum& d = Descritor<E>();
  std::map<std::string, int> primeiro;
  // emplace leaves an existing key alone, so a code that appears twice keeps the position of its
  // first value.
  for (int i = 0; i < static_cast<int>(d.codigos.size()); ++i) primeiro.emplace(d.codigos[i], i);
  for (int i = 0; i < static_cast<int>(d.codigos.size()); ++i) {
    const std::string c = CodigoEnum(static_cast<E>(i));
    const int lido = static_cast<int>(LerEnum<E>(c));
    int esperado = primeiro.at(c);
    // The rules are applied from weakest to strongest: the first position with this code, then the
    // table's value for an empty field, then the type's special reading.
    if (c.empty() && d.modo == ModoLeitura::Posicao) esperado = d.vazio;
    // The special reading is optional, hence the test before the call. A negative result means it
    // has nothing to say about this code.
    if (d.especial && d.especial(c) >= 0) esperado = d.especial(c);
    EXPECT_EQ(lido, esperado) << nome << " value " << i << " code '" << c << "'";
  }
}

TEST(EnumeracoesEfd, EveryTableRoundTrips) {
// The list macro expands this once per type, so a type added to the list is tested without a
// change here. #E gives the type's name for the failure message.
#define EFDPC_TESTA(E) idaEVolta<E>(#E);
  ORVANE_EFDPC_DESCRITORES(EFDPC_TESTA)
#undef EFDPC_TESTA
}

TEST(EnumeracoesEfd, TheTablesHoldTheirCodeCounts) {
  EXPECT_EQ(Descritor<TZAZiCstPis>().codigos.size(), 34u);
  EXPECT_EQ(Descritor<TZAZiCstCofins>().codigos.size(), 34u);
  EXPECT_EQ(Descritor<TZAZiCstIcms>().codigos.size(), 122u);
  // The table has 122 codes and the last value is 121, so table and enumeration end together. An
  // entry missing from either would shift the codes after it. The same holds for stpisNenhum, 33
  // of 34.
  EXPECT_EQ(static_cast<int>(sticmsEstrangeiraAdqMercIntTributacaoMonofasicaCombustiveisCobradoAnteriormente), 121);
  EXPECT_EQ(static_cast<int>(stpisNenhum), 33);
  EXPECT_EQ(CodigoEnum(csticms841), "841");
  EXPECT_EQ(CodigoEnum(stpisValorAliquotaPorST), "05");
  EXPECT_EQ(CodigoEnum(stcofinsOutrasOperacoes), "99");
}

TEST(EnumeracoesEfd, ReadingsFollowTheirRules) {
  EXPECT_EQ(CodigoEnum(vlVersao101), "002");
  // Writing and reading are not symmetric here: vlVersao101 is written as "002", but "002" reads
  // back as vlVersao200.
  EXPECT_EQ(LerEnum<TZAZiVersaoLeiauteSPEDContribuicoes>("002"), vlVersao200);
  EXPECT_EQ(LerEnum<TZAZiIndPgto>("9"), tpSemPagamento);
  // An empty field has its own meaning per type: no value here, but an ordinary one for
  // TZAZiIndSitEsp and TZAZiIndNatPJ below.
  EXPECT_EQ(LerEnum<TZAZiIndPgto>(""), tpNenhum);
  EXPECT_EQ(LerEnum<TZAZiIndPgto>("1"), tpPrazo);
  EXPECT_EQ(LerEnum<TZAZiIndPgto>("2"), tpSemPagamento);  // as written from July 2012
  EXPECT_EQ(LerEnum<TZAZiIndSitEsp>(""), indSitAbertura);
  EXPECT_EQ(LerEnum<TZAZiIndNatPJ>(""), indNatPJSocEmpresariaGeral);
  EXPECT_EQ(LerEnum<TZAZiCstIcms>("102"), sticmsSimplesNacionalTributadaSemPermissaoCredito);
  EXPECT_EQ(LerEnum<TZAZiCstIcms>("300"), csticms300);
  // A code outside the list falls back to a value for some types, as here and with "13", "2" and
  // "x" below. The types in the next test raise instead.
  EXPECT_EQ(LerEnum<TZAZiCstIcms>("777"), sticmsNenhum);
  EXPECT_EQ(CodigoEnum(static_cast<TZAZiNatBcCred>(3)), "03");
  EXPECT_EQ(CodigoEnum(bccVazio), "");
  EXPECT_EQ(LerEnum<TZAZiNatBcCred>(""), bccVazio);
  EXPECT_EQ(LerEnum<TZAZiIndRegCum>("9"), codRegimeCompetEscritDetalhada);
  EXPECT_EQ(LerEnum<TZAZiCodIncTrib>("3"), codEscrOpIncAmbos);
  EXPECT_EQ(LerEnum<TZAZiIndCodIncidencia>("07"), codIndTabVII);
  EXPECT_EQ(LerEnum<TZAZiIndCodIncidencia>("13"), codIndiTabNaoTem);
  EXPECT_EQ(LerEnum<TZAZiOrigemProcesso>("2"), opNenhum);
  EXPECT_EQ(LerEnum<TZAZiNaturezaFrtContratado>("7"), nfcOutras);
  EXPECT_EQ(LerEnum<TZAZiIdentBemImob>("3"), iocInstalacoes);
  EXPECT_EQ(LerEnum<TZAZiIdentBemImob>("2"), iocOutros);
  EXPECT_EQ(LerEnum<TZAZiIndEscrituracao>("x"), IndEscriConsolidado);
  EXPECT_EQ(LerEnum<TZAZiCstPis>("50"), stpisCredVincExclRecTribMercInt);
}

TEST(EnumeracoesEfd, UnknownCodesRaiseTheirMessages) {
  struct Caso {
    std::function<void()> ler;
    // A null message means that only the raising is checked, not the text.
    const char* mensagem;
  };
  const Caso casos[] = {
      {[] { LerEnum<TZAZiVersaoLeiauteSPEDContribuicoes>("009"); },
       "Valor informado [009] deve estar entre ['001', '002', '003', '004', '005', '006']"},
      {[] { LerEnum<TZAZiNaturezaConta>("06"); }, "Valor informado [06] deve estar entre (01,02,03,04,05 e 09)"},
      {[] { LerEnum<TZAZiIndCTA>("X"); }, "Valor informado [X] deve estar entre (S e A)"},
      {[] { LerEnum<TZAZiCodSitF>("01"); }, "Valor informado [01] deve estar entre (00,02 e 99)"},
      {[] { LerEnum<TZAZiCodAj>("13"); }, "Valor informado [13] deve estar entre (01 a 12, ou 25)"},
      // A numeric reading of a text that is no number is an error, not a value.
      {[] { LerEnum<TZAZiIndMov>("A"); }, "Valor informado [A] deve estar entre (0,1)"},
      {[] { LerEnum<TZAZiNatBcCred>("X1"); }, nullptr},
      {[] { LerEnum<TZAZiCodSit>("09"); }, nullptr},
      {[] { CodigoEnum(static_cast<TZAZiCodCont>(40)); }, "Valor informado inválido para ser convertido em TZAZiCodCont"},
  };
  for (const Caso& c : casos) {
    try {
      c.ler();
      ADD_FAILURE() << "no error for " << (c.mensagem ? c.mensagem : "a code out of the list");
    } catch (const std::runtime_error& e) {
      if (c.mensagem) {
        EXPECT_STREQ(e.what(), c.mensagem);
      }
    }
  }
}

}  // namespace
}  // namespace orvane::sped::contribuicoes
