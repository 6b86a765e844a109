// The series number given back after a numbering was cancelled, and the
// series of a document's model and series number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invoicing/series/model/serie.h"
#include "invoicing/series/orm/serie_list.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/classe/gerar.h"
#include "tests/invoicing/fixture.h"

namespace {

using namespace orvane::invoicing;
using orvane::invoicingtest::NotaFixture;
using orvane::invoicingtest::recusa;

class SerieTest : public NotaFixture {
 protected:
  static std::int64_t sequencia(std::int32_t cdserie) {
    return num("select nusequencia from serie where cdempresa = 1 and cdserie = :c", {{"c", cdserie}});
  }
};

// Only the last number handed out goes back: with 100 handed out, giving back
// 50 would hand out 51..100 again while the forms that took them may still be
// unsaved.
TEST_F(SerieTest, TheSeriesNumberGoesBackOnlyFromItsLastNumber) {
  serie(9421, "55", 100);
  EXPECT_FALSE(TModelSerie::Voltar_Numero_Serie(9421, 49)) << "a later number was handed out";
  EXPECT_EQ(sequencia(9421), 100);
  EXPECT_TRUE(TModelSerie::Voltar_Numero_Serie(9421, 99));
  EXPECT_EQ(sequencia(9421), 99);
  EXPECT_TRUE(TModelSerie::Voltar_Numero_Serie(9421, 98)) << "then the one before it";
  EXPECT_FALSE(TModelSerie::Voltar_Numero_Serie(9421, 98));
  EXPECT_FALSE(TModelSerie::Voltar_Numero_Serie(9421, 99)) << "never upwards";
  EXPECT_EQ(sequencia(9421), 98);
  EXPECT_FALSE(TModelSerie::Voltar_Numero_Serie(9421, -1));
  EXPECT_FALSE(TModelSerie::Voltar_Numero_Serie(0, 10));
  EXPECT_FALSE(TModelSerie::Voltar_Numero_Serie(9499, 10));
  EXPECT_EQ(sequencia(9421), 98);
  // Inside a deletion's transaction the number goes back with it, or not at all.
  {
    orvane::platform::db::Transaction tr(s->confire());
    EXPECT_TRUE(TModelSerie::Voltar_Numero_Serie(tr, 9421, 97));
    tr.rollback();
  }
  EXPECT_EQ(sequencia(9421), 98);
  exec("update serie set nusequencia = 49 where cdempresa = 1 and cdserie = 9421");

  // The number given back is taken again; numbers held by invoices are skipped.
  using orvane::persistence::TGerar;
  EXPECT_EQ(TGerar::GerarCodigo("serie", "9421", 1, "saida"), 50);
  exec("insert into saida (cdempresa, cdsaida, nusaida, cdserie) values (1, 9421, 51, 9421)");
  EXPECT_EQ(TGerar::GerarCodigo("serie", "9421", 1, "saida"), 52);
}

// Raising the series to the highest number of its invoices: once, and never
// below a number another workstation took meanwhile.
TEST_F(SerieTest, TheSeriesNumberIsRaisedOnlyUpwards) {
  serie(9422, "55", 100);
  EXPECT_TRUE(TModelSerie::Avancar_Numero_Serie(9422, 105));
  EXPECT_EQ(sequencia(9422), 105);
  EXPECT_FALSE(TModelSerie::Avancar_Numero_Serie(9422, 105)) << "once";
  EXPECT_EQ(orvane::persistence::TGerar::GerarCodigo("serie", "9422", 1, "saida"), 106);
  EXPECT_FALSE(TModelSerie::Avancar_Numero_Serie(9422, 105)) << "106 was taken since the highest invoice was read";
  EXPECT_EQ(sequencia(9422), 106);
  EXPECT_FALSE(TModelSerie::Avancar_Numero_Serie(0, 200));
  EXPECT_FALSE(TModelSerie::Avancar_Numero_Serie(9498, 200));
  {
    orvane::platform::db::Transaction tr(s->confire());
    EXPECT_TRUE(TModelSerie::Avancar_Numero_Serie(tr, 9422, 110));
    tr.rollback();
  }
  EXPECT_EQ(sequencia(9422), 106) << "raised inside a transaction that did not commit";
}

TEST_F(SerieTest, TheSeriesOfAModelComparesTheNumberAsWritten) {
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boativar) values "
       "(1, 9431, '55', '001', 1, 'S')");
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boativar) values "
       "(1, 9432, '55', '1', 1, 'S')");
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nuserie, nusequencia, boativar) values "
       "(1, 9433, '55', '2', 1, 'N')");
  TserieList l;
  EXPECT_EQ(l.cdseriedocfiscalicms(1, 55, false, 10), 9432);
  EXPECT_EQ(recusa([&] { l.cdseriedocfiscalicms(2, 55, false, 10); }), "Série 2 está desativada.");
  EXPECT_EQ(recusa([&] { l.cdseriedocfiscalicms(3, 55, false, 10); }), "Série 3 inexistente da nota 10.");
  s->person.clear();
  EXPECT_EQ(l.cdseriedocfiscalicms(3, 55, true, 10), 0);
  ASSERT_EQ(s->person.messages().size(), 1u);
  EXPECT_EQ(s->person.messages()[0].text, "Série 3 inexistente da nota 10.");
}

// What the fiscal document model decides: electronic sending (model 98 only
// in the municipality that issues service invoices that way), services on the
// document, a whole-number series, and the transport-document models.
TEST_F(SerieTest, TheDocumentModelDecidesSendingServicesAndTheSeriesNumber) {
  struct Envio {
    const char* modelo;
    std::int32_t municipio;
    bool envia;
  };
  const Envio envios[] = {{"55", 0, true},          {"62", 0, true},  {"65", 0, true},
                          {"98", 3550308, false},   {"98", 3131307, true}, {"57", 3131307, false},
                          {"01", 0, false}};
  for (const Envio& e : envios) {
    SCOPED_TRACE(std::string(e.modelo) + " " + std::to_string(e.municipio));
    l->empresa.cdmunicipio = e.municipio;
    EXPECT_EQ(TModelDocFiscalICMS::NotaEnvio(e.modelo), e.envia);
  }
  l->empresa.cdmunicipio = 0;

  for (const char* m : {"06", "07", "08", "21", "22", "29", "55", "57", "67"}) {
    EXPECT_TRUE(TModelDocFiscalICMS::VerificarServicoEmDocumento(m, true)) << m;
    EXPECT_FALSE(TModelDocFiscalICMS::VerificarServicoEmDocumento(m, false)) << m;
  }
  for (const char* m : {"65", "01", "98"}) EXPECT_FALSE(TModelDocFiscalICMS::VerificarServicoEmDocumento(m, true)) << m;

  exec("insert into docfiscalicms (nudocfiscalicms, nmdocfiscalicms, bonuserie) values ('X1', 'SERIE NUMERICA', 'S')");
  exec("insert into docfiscalicms (nudocfiscalicms, nmdocfiscalicms, bonuserie) values ('X2', 'SERIE LIVRE', 'N')");
  orvane::fiscal::listasFiscais().DocFiscalICMS.Ler("", "", false);
  EXPECT_TRUE(TModelDocFiscalICMS::CheckNuserieInteger("X1", "A1")) << "a letter in a numeric series";
  EXPECT_FALSE(TModelDocFiscalICMS::CheckNuserieInteger("X1", "12"));
  EXPECT_FALSE(TModelDocFiscalICMS::CheckNuserieInteger("X2", "A1"));
  EXPECT_FALSE(TModelDocFiscalICMS::CheckNuserieInteger("ZZ", "A1")) << "a model not listed";

  std::string texto;
  TModelDocFiscalICMS::ListaConhecimento(texto);
  EXPECT_EQ(texto, "07,08,67 or 57");
}

// The series of a representative's address, letter case included; a series
// not yet listed is read and kept.
TEST_F(SerieTest, TheSeriesOfAnAddressAndItsNamesAreLookedUpInTheList) {
  exec("insert into serie (cdempresa, cdserie, nudocfiscalicms, nmserie, nuserie, nusequencia, email) values "
       "(1, 9441, '55', 'REPRESENTANTE', '7', 1, 'Vendas@Exemplo.com.br')");
  TserieList l;
  EXPECT_EQ(l.CodigodoEmail("Vendas@Exemplo.com.br"), 0) << "not listed yet";
  std::string nome, numero;
  l.Nome(9441, nome);
  l.NuSerie(9441, numero);
  EXPECT_EQ(nome, "REPRESENTANTE");
  EXPECT_EQ(numero, "7");
  EXPECT_EQ(l.Count(), 1);
  EXPECT_EQ(l.Indice(9441), 0);
  EXPECT_EQ(l.Indice(9442), -1);
  EXPECT_EQ(l.CodigodoEmail("Vendas@Exemplo.com.br"), 9441);
  EXPECT_EQ(l.CodigodoEmail("vendas@exemplo.com.br"), 0);
  EXPECT_EQ(l.AdicionarSeNaoExistir(9499), -1) << "no such series";
}

}  // namespace
