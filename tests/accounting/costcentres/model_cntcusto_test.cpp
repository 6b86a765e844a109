// The cost centres: creation below a parent, the field validations, removal
// with its clearing, and the paste of a branch below another cost centre.
#include "accounting/costcentres/controller/cntcusto.h"
#include "accounting/accounts/orm/referencias.h"
#include "accounting/costcentres/model/cntcusto.h"
#include "tests/accounting/fixture.h"

namespace orvane::accountingtest {
namespace {

using accounting::TabelaReferencias;
using accounting::TCntcusto;
using accounting::TControllerCntcusto;
using accounting::TModelCntCusto;

// Adds to the shared fixture a count of the rows that still name a cost centre, which the removal,
// transfer and paste tests expect to be zero once the references have been moved or cleared.
class Centros : public ArvoreFixture {
 protected:
  // Walks the reference list of cntcusto and adds up, for each table and column it gives, the rows
  // of company 1 holding the code. A row naming the code in two listed columns counts twice, so
  // only zero has a plain meaning. Tables outside the list are not seen here and need their own
  // query.
  std::int64_t nomeiam(std::int64_t codigo) {
    std::int64_t n = 0;
    const TabelaReferencias tabela("cntcusto");
    // Table and column names cannot be bound as SQL parameters, so they are joined into the text;
    // the code itself is bound.
    for (const auto& l : tabela.linhas())
      n += num("select count(*) from " + l.ref.tabela + " where cdempresa=1 and " + l.ref.coluna + "=:c",
               {{"c", codigo}});
    return n;
  }
};

TEST_F(Centros, ASubItemTakesTheNextLevelCodeAndItsParentsFlags) {
  // Parent 0 asks for a root code. With no cost centre yet the answer is "1"; once root 1 exists
  // it is "2", and the sub-item 1.01 does not advance that count.
  EXPECT_EQ(TControllerCntcusto::ObterNuNivel(0), "1");
  centro(1, 0, "1", "ADMINISTRACAO");
  exec("update cntcusto set boduplicata='S', boautpagto='N' where cdcntcusto=1");
  const std::int32_t cd = TControllerCntcusto::Inserir("RH", 1);
  TCntcusto c;
  ASSERT_TRUE(c.Select(std::int64_t{cd}));
  EXPECT_EQ(c.nunivel, "1.01");
  // The first two letters, S and N, are copied from the parent; the third is the new row's own
  // synthetic flag, N because nothing lies below it.
  EXPECT_EQ(c.boduplicata + c.boautpagto + c.bobloqueio, "SNN");
  EXPECT_EQ(c.boativar, "") << "left empty, which counts as active";
  // Inserting below a cost centre makes that parent synthetic, although the sub-item itself is
  // not.
  EXPECT_EQ(str("select bobloqueio from cntcusto where cdcntcusto=1"), "S");
  EXPECT_EQ(TControllerCntcusto::ObterNuNivel(0), "2");
  const std::int32_t raiz = TControllerCntcusto::Inserir("FABRICA", 0);
  EXPECT_EQ(str("select nunivel from cntcusto where cdcntcusto=:c", {{"c", std::int64_t{raiz}}}), "2");

  // The flag is cleared only when no sub-item is left, so the same call is made twice: first with
  // 1.01 in place, then after its row is deleted.
  TControllerCntcusto::DesativarBloqueio(1);
  EXPECT_EQ(str("select bobloqueio from cntcusto where cdcntcusto=1"), "S") << "it still has a sub-item";
  exec("delete from cntcusto where cdcntcusto=:c", {{"c", std::int64_t{cd}}});
  TControllerCntcusto::DesativarBloqueio(1);
  EXPECT_EQ(str("select bobloqueio from cntcusto where cdcntcusto=1"), "N");
}

TEST_F(Centros, TheFieldValidationsRefuseInTheirOrder) {
  // One row for each state the checks tell apart: 1 synthetic, 2 a plain leaf, 3 both synthetic
  // and inactive, 4 with an empty active flag.
  centro(1, 0, "1", "ADM", "S");
  centro(2, 1, "1.01", "RH");
  centro(3, 1, "1.02", "ANTIGO", "S", "N");
  centro(4, 1, "1.03", "SEM FLAG", "N", "");
  db::Dataset ds;
  // The three fields share the ending "entrega", which is passed to the validation so that it
  // works on this set of fields and not on the unsuffixed ones.
  ds.defineFields({db::FieldDef::text("nucntcustoentrega", 100),
                   db::FieldDef::of("cdcntcustoentrega", db::FieldType::Integer),
                   db::FieldDef::text("nmcntcustoentrega", 100)});
  ds.open();
  ds.append();
  struct Case {
    std::string digitado;
    bool bloqueio;
    std::string erro;
    std::int32_t cd;
  };
  // The cases run in order on the same dataset row. Code "1" appears twice to show that the
  // synthetic check depends on bloqueio: refused with true, accepted as code 1 with false. "1.03"
  // shows that an empty active flag does not count as inactive.
  const Case casos[] = {
      {"", true, "", 0},
      {"1.02", false, "O centro de custo 1.02 - ANTIGO.\restá desativado.", 0},
      {"1", true, "Não é possível usar o centro de custo 1 - ADM.\rÉ uma centro de custo sintético porque possui subitens.",
       0},
      {"1", false, "", 1},
      {"1.03", true, "", 4},
      {"1.01", true, "", 2},
  };
  for (const Case& c : casos) {
    ds.field("nucntcustoentrega").setString(c.digitado);
    EXPECT_EQ(recusa([&] { TControllerCntcusto::ValidarNucntcusto(ds, "entrega", c.bloqueio, true); }), c.erro)
        << c.digitado;
    // The code field is compared only after an accepted value; the cases claim nothing about what
    // a refusal leaves in it.
    if (c.erro.empty()) {
      EXPECT_EQ(ds.field("cdcntcustoentrega").asInteger(), c.cd) << c.digitado;
    }
  }
  // An unknown level code: an error box, the fields cleared, a silent end.
  ds.field("nucntcustoentrega").setString("7");
  // The text reaches the person through the message box and the exception is only an Abort, so a
  // caller catching ValidationError alone would not see this refusal.
  EXPECT_THROW(TControllerCntcusto::ValidarNucntcusto(ds, "entrega", true, true), core::Abort);
  ASSERT_FALSE(s->person.messages().empty());
  EXPECT_EQ(s->person.messages().back().text, "Código 7 inexistente na tabela Centro de Custo");
  EXPECT_EQ(s->person.messages().back().kind, core::MessageKind::Error);
  EXPECT_TRUE(ds.field("cdcntcustoentrega").isNull());

  // The purchase-request check refuses a synthetic one whatever the caller asks.
  ds.field("nucntcustoentrega").setString("1");
  db::Field f = ds.field("nucntcustoentrega");
  EXPECT_EQ(recusa([&] { TModelCntCusto::ValidarNucntcusto(f, ds, "entrega", true); }),
            "Não é possível usar o centro de custo 1 - ADM.\rÉ uma conta sintética porque possui subitens.");
  // The field handle f was taken before this change, yet the refusal names 9: the handle reads the
  // row's current value. Unlike the controller's check, the model's one carries the unknown-code
  // text in the refusal itself.
  ds.field("nucntcustoentrega").setString("9");
  EXPECT_EQ(recusa([&] { TModelCntCusto::ValidarNucntcusto(f, ds, "entrega", true); }),
            "Código 9 inexistente na tabela Centro de Custo");

  db::Dataset d2;
  d2.defineFields({db::FieldDef::text("nucntcusto", 100), db::FieldDef::of("cdcntcusto", db::FieldType::Integer)});
  d2.open();
  d2.append();
  EXPECT_EQ(recusa([&] { TModelCntCusto::ConfigurarDataset("9", d2); }), "Centro de Custo 9 inexistente.");
  // 1.02 is the row that is both synthetic and inactive, so accepting it shows that this method
  // checks existence alone. The dataset has no name field, and none is needed.
  EXPECT_TRUE(TModelCntCusto::ConfigurarDataset("1.02", d2)) << "neither flag is looked at";
  EXPECT_EQ(d2.field("cdcntcusto").asInteger(), 3);
  EXPECT_EQ(TModelCntCusto::NomedoNivel("1.01"), "RH");
}

// Sub-items name their parent too: removal waits for the clearing, which
// turns them into roots; a column clearing leaves stops it.
TEST_F(Centros, RemovalClearsTheReferencesAndTurnsSubItemsIntoRoots) {
  centro(1, 0, "1", "ADM", "S");
  centro(2, 1, "1.01", "RH");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdcntcusto, nucntcusto) "
       "values (1, 1, 'ANA', 1, '1')");
  TCntcusto c;
  ASSERT_TRUE(c.Select(std::int64_t{1}));
  // Each label ends in a carriage return. The first comes from the sub-item, whose cdcntcustopai
  // refers back to the same table.
  EXPECT_EQ(c.TabelaRelacionada(), "Centro de Custo Pai\rFuncionário\r");
  EXPECT_TRUE(c.ExisteRegistroRelacionado());
  // An empty result means that nothing was removed, here because the sub-item and the employee
  // still name the row. A removal that succeeds returns text, as the last Excluir below does.
  EXPECT_EQ(c.Delete(), "");
  exec("insert into rateio (cdempresa, cdrateio, cdcntcusto, vlrateio) values (1, 1, 1, 10)");
  // The apportionment row is a reference that clearing does not touch. Excluir must then leave the
  // other references as they were too, or a failed removal would strip the employee and the
  // sub-item of their cost centre.
  EXPECT_EQ(TModelCntCusto::Excluir(1), "");
  EXPECT_EQ(num("select count(*) from funcionario where cdcntcusto=1"), 1) << "nothing cleared";
  EXPECT_EQ(num("select count(*) from cntcusto where cdcntcustopai=1"), 1);
  exec("delete from rateio");
  EXPECT_NE(TModelCntCusto::Excluir(1), "");
  EXPECT_EQ(nomeiam(1), 0);
  EXPECT_EQ(num("select count(*) from cntcusto where cdcntcusto=1"), 0);
  EXPECT_EQ(num("select count(*) from cntcusto where cdcntcusto=2 and cdcntcustopai is null"), 1);
  EXPECT_EQ(num("select count(*) from funcionario where cdcntcusto is null and nucntcusto is null"), 1);
}

// The transfer refuses a synthetic destination before writing anything and
// otherwise repoints code and level code; the posting check stops at the first
// table of its order and leaves appointments out; the purchase-request item is
// listed under both of its labels.
TEST_F(Centros, TransferPostingsAndRelatedTables) {
  centro(1, 0, "1", "ADM", "S");
  centro(2, 1, "1.01", "RH");
  centro(3, 0, "2", "FABRICA");
  exec("insert into apontamento (cdempresa, cdapontamento, cdcntcusto, nucntcusto) values (1, 1, 2, '1.01')");
  std::string tabela = "x";
  EXPECT_FALSE(TModelCntCusto::ExisteLancamento(2, tabela)) << "appointments are not postings";
  // The invoice is inserted before the receivable, so the answer "duplicata" comes from the
  // method's table order and not from the order of insertion.
  exec("insert into saida (cdempresa, cdsaida, cdcntcusto, nucntcusto) values (1, 1, 2, '1.01')");
  exec("insert into duplicata (cdempresa, cdduplicata, cdcntcusto, nucntcusto) values (1, 1, 2, '1.01')");
  EXPECT_TRUE(TModelCntCusto::ExisteLancamento(2, tabela));
  EXPECT_EQ(tabela, "duplicata") << "receivables come first";
  exec("insert into itsolicitacao (cdempresa, cditsolicitacao, cdsolicitacao, cdproduto, qtitem, cddigitado, cdcntcusto) "
       "values (1, 1, 1, 1, 1, '1', 2)");
  TCntcusto rh;
  ASSERT_TRUE(rh.Select(std::int64_t{2}));
  // Four rows give five labels, because the single itsolicitacao row appears under two of them.
  EXPECT_EQ(rh.TabelaRelacionada(),
            "Apontamento\rContas a Receber\rItem da solicitação de compra\rNota Fiscal\rItem de Solicitação\r");

  EXPECT_EQ(recusa([] { TCntcusto::Transferir(2, 1); }), "Centro de Custo de destino 1 - ADM\rpossui itens.");
  EXPECT_EQ(num("select count(*) from duplicata where cdcntcusto=2"), 1) << "nothing moved";
  // A destination that does not exist gives false, whereas a synthetic one raises a refusal.
  EXPECT_FALSE(TCntcusto::Transferir(2, 99));
  EXPECT_TRUE(TCntcusto::Transferir(2, 3));
  // The pair is the destination's code and level code, 3 and "2". Both columns have to change
  // together, or the row would name two different cost centres. The appointment moves as well,
  // though it is not a posting.
  EXPECT_EQ(str("select cdcntcusto||' '||nucntcusto from duplicata"), "3 2");
  EXPECT_EQ(str("select cdcntcusto||' '||nucntcusto from saida"), "3 2");
  EXPECT_EQ(str("select cdcntcusto||' '||nucntcusto from apontamento"), "3 2");
  EXPECT_EQ(num("select cdcntcusto from itsolicitacao"), 3);
  EXPECT_EQ(nomeiam(2), 0);
  EXPECT_EQ(num("select count(*) from cntcusto where cdcntcusto=2"), 1) << "the origin stays";
}

// Saving a root passes its active flag down and sets each synthetic flag from
// the sub-items found; the receivable and payable flags are not touched.
TEST_F(Centros, ARootPassesItsActiveFlagDownItsBranch) {
  // The synthetic flags start out wrong on purpose: 1 and 2 have sub-items but hold N, while the
  // leaf 3 holds S. Only the root is inactive, so an N further down must have come from it.
  centro(1, 0, "1", "ADM", "N", "N");
  centro(2, 1, "1.01", "RH", "N", "S");
  centro(3, 2, "1.01.001", "FOLHA", "S", "S");
  centro(4, 0, "2", "FABRICA", "S", "S");
  exec("update cntcusto set boduplicata='S' where cdcntcusto=3");
  EXPECT_FALSE(TModelCntCusto::AplicarSubitemDuplicataAutpagto(99));
  EXPECT_TRUE(TModelCntCusto::AplicarSubitemDuplicataAutpagto(1));
  auto flags = [&](std::int64_t cd) {
    // The receivable flag may be null, and joining a null in SQL makes the whole text null, hence
    // the dash in its place.
    return str("select bobloqueio||boativar||coalesce(boduplicata,'-') from cntcusto where cdcntcusto=:c", {{"c", cd}});
  };
  EXPECT_EQ(flags(1), "SN-");
  EXPECT_EQ(flags(2), "SN-");
  // The leaf loses its wrong synthetic flag and takes the root's inactive one, while its own
  // receivable flag stays S.
  EXPECT_EQ(flags(3), "NNS");
  EXPECT_EQ(flags(4), "SS-") << "another root is left alone";
  EXPECT_TRUE(TModelCntCusto::AplicarSubitemDuplicataAutpagto(4));
  EXPECT_EQ(str("select bobloqueio from cntcusto where cdcntcusto=4"), "N") << "a root without sub-items";
}

TEST_F(Centros, APasteRebuildsTheBranchBelowItsNewParentAndRepointsEveryColumn) {
  centro(1, 0, "1", "ADM", "S");
  centro(2, 1, "1.01", "RH", "S");
  centro(3, 2, "1.01.001", "FOLHA");
  centro(4, 0, "2", "FABRICA");
  // The destination's two flags are set so that the pasted branch can be seen taking them; the
  // copied rows are not given them here.
  exec("update cntcusto set boduplicata='S', boautpagto='S' where cdcntcusto=4");
  exec("insert into funcionario (cdempresa, cdfuncionario, nmfuncionario, cdcntcusto, nucntcusto) "
       "values (1, 1, 'ANA', 3, '1.01.001')");
  exec("insert into duplicata (cdempresa, cdduplicata, cdcntcusto, nucntcusto) values (1, 1, 3, '1.01.001')");
  exec("insert into itsaida (cdempresa, cditsaida, cdsaida, cdcntcusto, nucntcusto) values (1, 1, 1, 2, '1.01')");
  // A table the reference list does not name: an apportionment type's item.
  exec("insert into tprateio (cdempresa, cdtprateio, nmtprateio) values (1, 1, 'RATEIO')");
  exec("insert into ittprateio (cdempresa, cdittprateio, cdtprateio, cdcntcusto, nucntcusto, prrateio) "
       "values (1, 1, 1, 3, '1.01.001', 100)");
  // Both refused destinations lie inside the branch being copied: 3 is below 2, and 2 is below 1.
  // Pasting there would hang a branch below itself.
  EXPECT_EQ(recusa([] { TModelCntCusto::Colar(2, 3); }), "Selecione somente um nível acima do copiado para colar.");
  EXPECT_EQ(recusa([] { TModelCntCusto::Colar(1, 2); }), "Selecione somente um nível acima do copiado para colar.");

  TModelCntCusto::Colar(2, 4);
  // The pasted rows get new codes, so they are found by their new level codes: the prefix 1.01
  // becomes 2.01, and 1.01.001 becomes 2.01.001.
  const auto rh = num("select cdcntcusto from cntcusto where nunivel='2.01'");
  const auto folha = num("select cdcntcusto from cntcusto where nunivel='2.01.001'");
  // Reads as name RH, parent 4, synthetic because FOLHA came along below it, then the receivable
  // and payable flags taken from the new parent.
  EXPECT_EQ(str("select nmcntcusto||cdcntcustopai||bobloqueio||boduplicata||boautpagto from cntcusto where "
                "cdcntcusto=:c",
                {{"c", rh}}),
            "RH4SSS");
  EXPECT_EQ(num("select cdcntcustopai from cntcusto where cdcntcusto=:c", {{"c", folha}}), rh);
  EXPECT_EQ(str("select cdcntcusto||' '||nucntcusto from funcionario"), std::to_string(folha) + " 2.01.001");
  EXPECT_EQ(str("select cdcntcusto||' '||nucntcusto from duplicata"), std::to_string(folha) + " 2.01.001");
  EXPECT_EQ(str("select cdcntcusto||' '||nucntcusto from itsaida"), std::to_string(rh) + " 2.01");
  // nomeiam would not notice a leftover here, so the repointing of this table is checked directly.
  EXPECT_EQ(str("select cdcntcusto||' '||nucntcusto from ittprateio"), std::to_string(folha) + " 2.01.001");
  for (std::int64_t antigo : {2, 3}) {
    EXPECT_EQ(num("select count(*) from cntcusto where cdcntcusto=:c", {{"c", antigo}}), 0);
    EXPECT_EQ(nomeiam(antigo), 0) << antigo;
  }
  // The old parent lost its only sub-item and can take postings again; the destination, a leaf
  // until now, becomes synthetic.
  EXPECT_EQ(str("select bobloqueio from cntcusto where cdcntcusto=1"), "N");
  EXPECT_EQ(str("select bobloqueio from cntcusto where cdcntcusto=4"), "S");
}

}  // namespace
}  // namespace orvane::accountingtest
