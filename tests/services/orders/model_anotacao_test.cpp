// The annotations appended to an order's internal notes, and the filter of a
// stage's orders with its count.
#include "services/orders/model/anotacao.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "messaging/email/classe/rtf.h"
#include "services/orders/model/filtro.h"
#include "tests/services/orders/fixture.h"

namespace {

using namespace orvane::services;
using namespace orvane::testkit::ordserv;
namespace core = orvane::core;
namespace msg = orvane::messaging;

// Order 1 has a stage and a status with names; order 2 has stage 0 and no status, for the header
// with blanks.
class Anotacao : public Base {
 protected:
  static void SetUpTestSuite() {
    abrir("Anotacao");
    etapa(41, "BANCADA", 10);
    status(41, "EM CONSERTO");
    ordem(1, 41, 41);
    ordem(2, 0);
    // User 1's name is the one expected in the signature.
    exec("update usuario set nmusuario='MARIA' where cdusuario=1");
    exec("insert into tpanotacao (cdempresa, cdtpanotacao, nmtpanotacao, dslayout) values (1, 1, 'VISITA', 'Local:')");
  }
};

TEST_F(Anotacao, EachAnnotationIsAppendedDatedTypedAndSigned) {
  // The old plain text becomes the first line. Six follow: a blank, the header with the type in
  // capitals, a blank, the text, a blank and the signature.
  const std::string primeira = TModelAnotacao::Adicionar("texto antigo", "ordserv", 1, "Observação", "Trocada a fonte.");
  msg::DocumentoRtf d = msg::lerRtf(primeira);
  EXPECT_EQ(d.linhas(), (std::vector<std::string>{"texto antigo", "",
                                                  "10/03/2027 14:30:00 OBSERVAÇÃO (Status: EM CONSERTO - Etapa: BANCADA)",
                                                  "", "Trocada a fonte.", "", "Assinatura: MARIA"}));
  // Paragraphs count from 0 and blanks count too: 2 is the header, 4 the text, 6 the signature.
  const msg::FormatoTexto cabecalho = d.paragrafos[2].trechos.at(0).formato;
  EXPECT_TRUE(cabecalho.negrito && cabecalho.sublinhado);
  EXPECT_EQ(cabecalho.tamanho, 12);
  EXPECT_EQ(d.paragrafos[4].trechos.at(0).formato.tamanho, 10);
  EXPECT_TRUE(d.paragrafos[6].trechos.at(0).formato.negrito);

  // A second one, by a user whose employee has a job function, keeps the first.
  exec("insert into funcao (cdempresa, cdfuncao, nmfuncao) values (1, 1, 'TÉCNICA')");
  // The employee's name differs from the user's and holds a double quote. The signature must still
  // read MARIA, with the job function on a line below.
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdusuario, cdfuncao) values (1, 1, 'OUTRO "
       "NOME', 1, 1)");
  // 14 lines: the 7 kept, a blank, the header at 8, a blank, the text at 10, a blank, the
  // signature at 12 and the function at 13.
  const std::vector<std::string> duas = msg::lerRtf(TModelAnotacao::Adicionar(primeira, "ordserv", 2, "Aviso", "ok")).linhas();
  ASSERT_EQ(duas.size(), 14u);
  EXPECT_EQ(std::vector<std::string>(duas.begin(), duas.begin() + 7), d.linhas());
  EXPECT_EQ(duas[8], "10/03/2027 14:30:00 AVISO (Status:  - Etapa: )");
  EXPECT_EQ(duas[12], "Assinatura: MARIA");
  EXPECT_EQ(duas[13], "TÉCNICA");

  // For the table "pedido" the text comes back unchanged.
  EXPECT_EQ(TModelAnotacao::Adicionar(primeira, "pedido", 1, "Aviso", "x"), primeira);
  EXPECT_EQ(TModelAnotacao::Tipos().back(), "VISITA");
  EXPECT_EQ(TModelAnotacao::Modelo("VISITA"), "Local:");
  EXPECT_EQ(TModelAnotacao::Modelo("Aviso"), "");
}

// Each filter is turned into a condition and counted against three orders of stage 42.
TEST_F(Anotacao, TheFilterCountsWhatItReturnsWithTypedValuesBound) {
  // The doubled quote is SQL's way to write one: the stored serial is AB'C%1.
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, nuserie, cdmarca) values (1, 1, 'A', "
       "'AB''C%1', 7)");
  exec("insert into equipamento (cdempresa, cdequipamento, nmequipamento, nuserie, cdmarca) values (1, 2, 'B', "
       "'ABXC91', 7)");
  // Orders 11 and 12 belong to customer 5 and 13 to customer 6; 11 has equipment 1, the others
  // equipment 2.
  for (auto [o, eq, cliente, dt] : {std::tuple{11, 1, 5, core::Date::fromCivil(2027, 3, 1)},
                                   {12, 2, 5, core::Date::fromCivil(2027, 3, 2)},
                                   {13, 2, 6, core::Date::fromCivil(2027, 3, 5)}})
    exec("insert into ordserv (cdempresa, cdordserv, nuordserv, cdetapa, cdequipamento, cdcliente, dtentrada) values "
         "(1, :o, :o, 42, :q, :c, :d)",
         {{"o", o}, {"q", eq}, {"c", cliente}, {"d", dt}});
  struct Caso {
    const char* nome;
    TFiltroOrdserv f;
    std::int64_t n;
  };
  // Stage 42 is set in every filter, so the orders made in the suite's setup, in stages 41 and 0,
  // stay out of the counts.
  auto f = [](auto&& ajustar) {
    TFiltroOrdserv x;
    x.cdetapa = 42;
    ajustar(x);
    return x;
  };
  // Customer 5 finds 11 and 12, and so does the period of 1 to 2 March; 2 March alone finds 12.
  // Brand 7 is on both pieces of equipment, so it finds all three.
  const Caso casos[] = {
      {"the stage alone", f([](TFiltroOrdserv&) {}), 3},
      {"a serial with a quote and a percent", f([](TFiltroOrdserv& x) { x.nuserie = "B'C%"; }), 1},
      {"a quote that would end the text", f([](TFiltroOrdserv& x) { x.nuserie = "' or ''='"; }), 0},
      {"customer 0 adds nothing", f([](TFiltroOrdserv& x) { x.cdcliente = "0"; }), 3},
      {"a customer", f([](TFiltroOrdserv& x) { x.cdcliente = "5"; }), 2},
      {"an entry date alone is that day", f([](TFiltroOrdserv& x) { x.dtentrada = core::Date::fromCivil(2027, 3, 2); }), 1},
      {"an entry period",
       f([](TFiltroOrdserv& x) {
         x.dtentrada = core::Date::fromCivil(2027, 3, 1);
         x.dtentradafinal = core::Date::fromCivil(2027, 3, 2);
       }),
       2},
      {"a brand", f([](TFiltroOrdserv& x) { x.cdmarca = 7; }), 3},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const TCondicaoOrdserv c = TModelFiltroOrdserv::Condicao(k.f);
    // Two quotes leave room for one literal of the condition's own. The serials typed with quotes
    // would add more if they were pasted in.
    EXPECT_LE(std::count(c.where.begin(), c.where.end(), '\''), 2) << c.where;  // no typed value in the text
    EXPECT_EQ(TModelFiltroOrdserv::Contar(c), k.n);
  }
  EXPECT_EQ(TModelFiltroOrdserv::Pergunta(2), "Filtro retorna 2. Deseja prosseguir?");
  TFiltroOrdserv invalido;
  // The customer is typed as text, so what is not a number is refused before a condition exists.
  invalido.cdcliente = "5 or 1=1";
  EXPECT_THROW(TModelFiltroOrdserv::Condicao(invalido), core::ValidationError);
}

}  // namespace
