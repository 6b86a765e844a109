// The checks the invoice-type form runs before saving, in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/types/controller/tpsaida.h"
#include "invoicing/types/model/tpsaida.h"
#include "invoicing/types/orm/tpsaida.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;

// Runs the checks that Consistir makes on an invoice type, then looks up types by CFOP in a loaded
// list and copies a type in the database. The refusal tests start from one valid type and change
// it case by case, comparing the text that recusa gives back, which is empty when nothing is
// refused. The lookup and copy tests share one stored row, so the list has to be read before the
// lookups, and the row is changed only after the first copy.
class TpSaidaControllerTest : public NotaFixture {};

TEST_F(TpSaidaControllerTest, ChecksBeforeSavingRunInTheFormsOrder) {
  serie(9411, "55", 1);
  serie(9412, "2D", 1);
  // Builds a fresh valid exit type on each call, so a refusal can only come from the change a case
  // makes and no change leaks into the next case.
  auto valido = [] {
    TTpSaida t;
    t.cdempresa = 1;
    t.nmtpsaida = "VENDA";
    t.nmreduzido = "VENDA";
    t.cdserie = 9411;
    t.tpentsai = "S";
    t.tpforncliente = "C";
    t.cdcfopduf = 5102;
    t.cdcfopfuf = 6102;
    return t;
  };
  struct Caso {
    const char* nome;
    // A plain function pointer, so the lambdas in the table must not capture anything; a value a
    // case needs has to be written inside its body.
    void (*mudar)(TTpSaida&);
    std::string esperado;
  };
  // Two cases break more than one rule to pin the order: without both names only the name is
  // reported, and with ICMS, ISS and IPI all marked the ICMS and ISS text wins over the IPI and
  // ISS one.
  const std::vector<Caso> casos = {
      {"valid", [](TTpSaida&) {}, ""},
      {"no name, no short name", [](TTpSaida& t) {
         t.nmtpsaida.clear();
         t.nmreduzido.clear();
       },
       "nome é um campo obrigatório."},
      {"no short name", [](TTpSaida& t) { t.nmreduzido.clear(); }, "nome reduzido é um campo obrigatório."},
      {"no series", [](TTpSaida& t) { t.cdserie = 0; }, "série é um campo obrigatório."},
      {"receipt series without point of sale", [](TTpSaida& t) { t.cdserie = 9412; },
       "Empresa não está configurada como emissor de PDV.\rAltere as configurações no cadastro=>empresa para "
       "continuar."},
      {"payables to a customer", [](TTpSaida& t) { t.boautpagto = "S"; },
       "Para Gerar Contas a pagar o parâmetro Tipo de Pessoa tem que ser \"Fornecedor\"."},
      {"ICMS and ISS, IPI too", [](TTpSaida& t) { t.boicms = t.boiss = t.boipi = "S"; },
       "Não é permitido marcar ICMS e ISS no mesmo tipo de documento."},
      {"IPI and ISS", [](TTpSaida& t) { t.boiss = t.boipi = "S"; },
       "Não é permitido marcar IPI e ISS no mesmo tipo de documento."},
      {"exit in state with 6", [](TTpSaida& t) { t.cdcfopduf = 6102; }, "CFOP de dentro do estado deve começar com 5."},
      {"exit out of state with 5", [](TTpSaida& t) { t.cdcfopfufsubtrib = 5405; },
       "CFOP de fora do estado deve começar com 6."},
      {"entry in state with 5", [](TTpSaida& t) { t.tpentsai = "E"; }, "CFOP de dentro do estado deve começar com 1."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TTpSaida t = valido();
    c.mudar(t);
    EXPECT_EQ(recusa([&] { TControllerFaturamentoTpSaida::Consistir(t); }), c.esperado);
  }
  // Series 9412, refused in the table above, passes once the company has this flag. The flag sits
  // on the company and not on the type, so it is cleared again afterwards.
  l->empresa.bopdv = "S";
  TTpSaida pdv = valido();
  pdv.cdserie = 9412;
  EXPECT_EQ(recusa([&] { TControllerFaturamentoTpSaida::Consistir(pdv); }), "");
  l->empresa.bopdv.clear();
}

// The type of a CFOP among the listed types, and what happens when none has it.
TEST_F(TpSaidaControllerTest, TheTypeOfACfopAndTheCopyOfAType) {
  serie(9403, "55", 1);
  // 6101 is stored only in the second set, which lets the lookups below show which columns each of
  // them searches.
  exec("insert into tpsaida (cdempresa, cdtpsaida, nmtpsaida, nmreduzido, cdserie, tpentsai, tpforncliente, "
       "cdcfopduf, cdcfopfuf, cdcfopfufoutro) values (1, 9403, 'VENDA', 'VENDA', 9403, 'S', 'C', 5102, 6102, 6101)");
  TtpsaidaList lista;
  ASSERT_TRUE(lista.Ler("cdtpsaida", std::int64_t{9403}));
  EXPECT_EQ(lista.cdtpsaidafromcfop(6101), 9403) << "the second set counts";
  // Without a match this lookup falls back to type 1 instead of refusing.
  EXPECT_EQ(lista.cdtpsaidafromcfop(5949), 1) << "no listed type has it";
  EXPECT_EQ(lista.cdtpsaidadocfop(6102, 9403, false, false), 9403);
  EXPECT_EQ(recusa([&] { lista.cdtpsaidadocfop(6101, 9403, false, false); }),
            "Não existe tipo de nota fiscal configurado para o cfop 6101.")
      << "only the six main CFOPs configure a type";
  // Emptied first so that the count below covers these calls alone. With the third argument true a
  // missing type gives 0 instead of a refusal, and the fourth decides whether the user also gets
  // the message.
  s->person.clear();
  EXPECT_EQ(lista.cdtpsaidadocfop(5949, 9403, true, false), 0);
  EXPECT_TRUE(s->person.messages().empty());
  EXPECT_EQ(lista.cdtpsaidadocfop(5949, 9403, true, true), 0);
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text, "Não existe tipo de nota fiscal configurado para o cfop 5949.");

  const std::int64_t antes = num("select count(*) from tpsaida");
  EXPECT_EQ(TModelTpSaida::Copiar(9499), -1);
  EXPECT_EQ(num("select count(*) from tpsaida"), antes);
  // The copy's short name is the source's with the new code appended, so a copy numbered 9404
  // would be VENDA9404; the 6101 in the query shows that the second set is copied too.
  const std::int32_t copia = TModelTpSaida::Copiar(9403);
  ASSERT_GT(copia, 0);
  EXPECT_EQ(num("select count(*) from tpsaida where cdempresa = 1 and cdtpsaida = :c and nmreduzido = :n and "
                "cdcfopfufoutro = 6101",
                {{"c", copia}, {"n", "VENDA" + std::to_string(copia)}}),
            1);
  // A short name that fills its column keeps the code at its end.
  const std::string cheio(100, 'V');
  exec("update tpsaida set nmreduzido = :n where cdempresa = 1 and cdtpsaida = 9403", {{"n", cheio}});
  const std::int32_t outra = TModelTpSaida::Copiar(9403);
  ASSERT_GT(outra, 0);
  const std::string sufixo = std::to_string(outra);
  // The name is cut, not the code: with a four-digit code, 96 letters remain and the code takes
  // the last four of the 100 places.
  EXPECT_EQ(num("select count(*) from tpsaida where cdempresa = 1 and cdtpsaida = :c and nmreduzido = :n",
                {{"c", outra}, {"n", cheio.substr(0, 100 - sufixo.size()) + sufixo}}),
            1);
}

}  // namespace
