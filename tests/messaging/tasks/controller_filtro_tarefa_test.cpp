// The WHERE texts of the task and list filters: the joining words, the
// quoting of typed texts, the dates from their type, the fields that add
// nothing.
#include <gtest/gtest.h>

#include "messaging/tasks/controller/filtro_tarefa.h"

namespace {

namespace msg = orvane::messaging;
using orvane::core::Date;

TEST(FiltroTarefa, EachFilledFieldAddsItsCondition) {
  struct Caso {
    msg::FiltroTarefa f;
    const char* esperado;
  };
  // Each case starts from a default filter, so the fields it does not name stay unset.
  auto com = [](auto mudar) {
    msg::FiltroTarefa f;
    mudar(f);
    return f;
  };
  // The texts are compared exactly, blanks included: a name condition opens with two blanks and
  // ends with one, a code condition opens with one and ends with none. Status 0, customer 0, a
  // code that is not a number ("1a") and an end date without its start add no condition and leave
  // a single blank.
  const Caso casos[] = {
      {com([](auto& f) { f.descricao = "abc"; }), "  where T.nmtarefa like '%abc%' "},
      {com([](auto& f) { f.codigo = "15"; f.tipo = 3; }), " where t.cdtarefa=15  and T.cdtptarefa=3"},
      {com([](auto& f) { f.descricao = "d'x"; f.acompanhamento = "ok"; }),
       "  where T.nmtarefa like '%d''x%'  and TA.dsobservacao like '%ok%' "},
      {com([](auto& f) { f.emissao = Date::fromCivil(2024, 3, 5); }), "  where T.dtemissao='03/05/2024' "},
      {com([](auto& f) {
         f.emissao = Date::fromCivil(2024, 3, 5);
         f.emissaoate = Date::fromCivil(2024, 3, 31);
       }),
       "  where T.dtemissao between '03/05/2024' and '03/31/2024' "},
      {com([](auto& f) { f.status = 0; f.cliente = 0; f.previsaoate = Date::fromCivil(2024, 3, 31); }), " "},
      {com([](auto& f) { f.codigo = "1a"; }), " "},
      {msg::FiltroTarefa{}, " "},
  };
  for (const Caso& c : casos) EXPECT_EQ(msg::MontarFiltroTarefa(c.f), c.esperado);
  msg::FiltroLista l;
  l.lista = "Obra";
  l.status = 2;
  EXPECT_EQ(msg::MontarFiltroLista(l), "  where T.nmlista like '%Obra%'  and T.cdstlista=2");
}

}  // namespace
