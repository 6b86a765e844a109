// The account, movement-type and statement records with their lists: the
// look-ups that add what is not listed, the ignored statement types of an
// account, its users, the sums of moves, the find-or-create of statement types
// and categories, the duplicate test of the import and the learned rules.
#include "finance/bank/accounts/orm/conta.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/bank/statements/orm/extrato.h"
#include "platform/db/query.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

class Registros : public SaldosFixture {};

// The look-ups return a position in the list, or -1 when the code is absent. Some read the table
// on a miss, others look at the list alone.
TEST_F(Registros, TiposDeMovimentacaoContasEMovimentos) {
  TmovimentacaoList tipos;
  EXPECT_EQ(tipos.Indice(13), -1) << "an empty list";
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(999), -1);
  EXPECT_EQ(tipos.Count(), 0) << "a code the table does not hold adds nothing";
  EXPECT_EQ(tipos.nomedocodigo(999), "");
  // The first code added takes position 0, so 0 is a hit here and must not be read as "not found".
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(13), 0);
  EXPECT_EQ(tipos.nmmovimentacao(13), "ADIANTAMENTO DE CLIENTE");
  EXPECT_EQ(tipos.nmmovimentacao(12), "") << "not listed: no read";
  // Unlike nmmovimentacao, nomedocodigo reads the table on a miss and keeps the record in the
  // list.
  EXPECT_EQ(tipos.nomedocodigo(12), "TRANSFERÊNCIA ENTRE CONTAS (ENTRADA)");
  // The table is changed behind the list, so the old name below proves that the list answered.
  exec("update movimentacao set nmmovimentacao='OUTRO' where cdmovimentacao=13");
  EXPECT_EQ(tipos.AdicionarSeNaoExistir(13), 0);
  EXPECT_EQ(tipos.nomedocodigo(13), "ADIANTAMENTO DE CLIENTE") << "a listed code is not read again";
  ASSERT_NE(tipos.AdicionarSeNaoExistirObjeto(201), nullptr);
  EXPECT_EQ(tipos.AdicionarSeNaoExistirObjeto(998), nullptr);
  // The three are 13, 12 (added by nomedocodigo) and 201. Codes 998 and 999 left nothing.
  EXPECT_EQ(tipos.Count(), 3);

  TMovimentacao t;
  // Modules 3 and 4 settle against a title table. Modules 5 and 6 have no table and are plain
  // payments or deposits, while 7 is neither.
  for (auto [modulo, tabela, simples] : {std::tuple{3, "duplicata", false}, {4, "autpagto", false},
                                         {5, "", true}, {6, "", true}, {7, "", false}}) {
    t.cdtpmodulo = modulo;
    EXPECT_EQ(t.tabelaTipo(), tabela) << modulo;
    EXPECT_EQ(t.pagamentooudeposito(), simples) << modulo;
  }

  TMovbancarioList moves;
  // The sum over an empty list is zero.
  EXPECT_EQ(moves.ValorMovimentacacao(7), Currency());
  for (auto [tipo, v] : {std::pair{7, 10.0}, {7, 5.5}, {201, 100.0}}) {
    TMovBancario* m = moves.New();
    m->cdmovimentacao = tipo;
    m->vllancamento = reais(v);
  }
  // 10 + 5.5 for type 7. The 100 of type 201 stays out.
  EXPECT_EQ(moves.ValorMovimentacacao(7), reais(15.5));
  EXPECT_EQ(moves.ValorMovimentacacao(12), Currency()) << "a type without moves";

  // The statement types an account ignores, and the users an account is open to.
  exec("insert into tpextrato (cdempresa, cdtpextrato, nmtpextrato) values (1, 3, 'DEBIT')");
  TContaTpExtratoList ignorados;
  // Ler gives false when the account has no rows, and the list can still be queried afterwards.
  EXPECT_FALSE(ignorados.Ler(1));
  EXPECT_FALSE(ignorados.IgnorarTpExtrato("DEBIT")) << "an account without rows";
  exec("insert into contatpextrato (cdempresa, cdconta, cdtpextrato) values (1, 1, 3)");
  ASSERT_TRUE(ignorados.Ler(1));
  EXPECT_TRUE(ignorados.IgnorarTpExtrato("DEBIT"));
  // Names are compared with regard to case.
  EXPECT_FALSE(ignorados.IgnorarTpExtrato("debit"));
  TcontausuarioList usuarios;
  EXPECT_FALSE(usuarios.Ler(1, "cdconta"));
  // This row opens account 1 to user 5, so user 6 is refused by the same list.
  exec("insert into contausuario (cdempresa, cdcontausuario, cdconta, cdusuario) values (1, 1, 1, 5)");
  ASSERT_TRUE(usuarios.Ler(1, "cdconta"));
  EXPECT_TRUE(usuarios.UsuarioNalista(5));
  EXPECT_FALSE(usuarios.UsuarioNalista(6));
  // The moves below are the session user's: listed too, as an account with a
  // list is moved only by its users.
  exec("insert into contausuario (cdempresa, cdcontausuario, cdconta, cdusuario) values (1, 2, 1, :u)",
       {{"u", std::int64_t{persistence::session().cdusuario()}}});

  // The account's owned lists come empty with it and are read on demand.
  exec("insert into setboleto (cdempresa, cdsetboleto, cdconta, nmsetboleto) values (1, 4, 1, 'X')");
  TConta conta;
  // Selecting the account does not fill its lists, though rows for both exist by now. Code that
  // needs them must call Ler first.
  ASSERT_TRUE(conta.Select(1));
  EXPECT_EQ(conta.setboleto.Count(), 0);
  EXPECT_EQ(conta.ContaTpExtrato.Count(), 0);
  ASSERT_TRUE(conta.setboleto.Ler("cdconta", conta.cdconta));
  EXPECT_EQ(conta.setboleto[0].cdsetboleto, 4);
  ASSERT_TRUE(conta.ContaTpExtrato.Ler(conta.cdconta));
  EXPECT_TRUE(conta.ContaTpExtrato.IgnorarTpExtrato("DEBIT"));

  // The return file of a move, byte for byte.
  TMovBancario m = movimento(1, dia(15), "C", 30, 201);
  // The length is given because the content has a zero byte: 9 characters, \r\n, \0 and \xC7 make
  // 13. Without it the string would stop at 11.
  const std::string arquivo = std::string("02RETORNO\r\n\0\xC7", 13);
  m.SalvarArquivoRetorno(arquivo);
  // Counting in octets shows that the zero byte and the byte above 127 were both stored.
  EXPECT_EQ(texto("select octet_length(arquivoretorno) from movbancarioarquivoretorno where cdmovbancario=:m",
                  {{"m", m.cdmovbancario}}),
            "13");
}

// Moves read from a dataset, one progress line each; a column that cannot be
// read leaves the rest of its row read.
TEST_F(Registros, MovimentosLidosDeUmDataset) {
  movimento(1, dia(15), "C", 30, 201);
  movimento(1, dia(16), "D", 12, 200);
  db::Query q(s->confire());
  q.setSql("select * from movbancario order by cdmovbancario");
  q.open();
  // The same rows with a chart-of-accounts code that is no number in the first.
  std::vector<db::FieldDef> defs = q.fieldDefs();
  const int plconta = q.fieldIndex("cdplconta");
  // The column is declared as text so that the dataset can hold "x1", which no numeric column
  // would take.
  defs[static_cast<std::size_t>(plconta)].type = db::FieldType::Text;
  db::Dataset ds;
  ds.defineFields(defs);
  bool primeira = true;
  for (q.first(); !q.eof(); q.next()) {
    std::vector<core::Value> v = q.rowValues();
    // The first row gets a code that cannot be read as a number, the second an empty one.
    v[static_cast<std::size_t>(plconta)] = std::string(primeira ? "x1" : "");
    primeira = false;
    ds.appendValues(v);
  }
  ds.open();
  // The count is taken before the read, as the fixture may have shown windows already.
  const int janelas = s->person.progressWindows();
  TMovbancarioList lista;
  ASSERT_TRUE(lista.Ler(ds));
  // One window serves the whole list, not one per row.
  EXPECT_EQ(s->person.progressWindows(), janelas + 1);
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista[0].cdplconta, 0) << "the unreadable column stays empty";
  EXPECT_EQ(lista[0].vllancamento, reais(30)) << "the rest of the row is read";
  EXPECT_EQ(lista[0].dtemissao, dia(15));
  EXPECT_EQ(lista[1].cdnatureza, "D");
  EXPECT_EQ(lista.ValorMovimentacacao(200), reais(12));
  db::Dataset vazio;
  // A read without rows gives false and also drops the two moves of the previous read.
  EXPECT_FALSE(lista.Ler(vazio));
  EXPECT_EQ(lista.Count(), 0);
}

TEST_F(Registros, TiposCategoriasDuplicadosERegrasDoExtrato) {
  TtpextratoList tipos;
  // The table has no types yet, so getcodigo creates DEBIT and returns its new code.
  const std::int32_t debito = tipos.getcodigo("DEBIT");
  EXPECT_NE(debito, 0);
  EXPECT_EQ(tipos.getcodigo("DEBIT"), debito) << "the same name in one list";
  TtpextratoList outra;
  // A second list starts empty, so its answer must come from the table. Creating the type again
  // would make the count below 2.
  EXPECT_EQ(outra.getcodigo("DEBIT"), debito) << "found in the table";
  EXPECT_EQ(num("select count(*) from tpextrato"), 1);

  TcatextratoList categorias;
  const std::int32_t a = categorias.getcodigo("Tarifa");
  const std::int32_t b = categorias.getcodigo("TARIFA");
  EXPECT_NE(a, b) << "names that differ in case are two categories";
  // One S for each new category: both are created active. The empty separator joins them.
  EXPECT_EQ(texto("select list(boativar, '') from catextrato"), "SS");
  EXPECT_EQ(categorias.NomedoCodigo(b), "TARIFA");
  EXPECT_EQ(categorias.NomedoCodigo(0), "");
  // Asking for the name of code 0 adds a record: Tarifa, TARIFA and the empty one.
  EXPECT_EQ(categorias.Count(), 3) << "code 0 leaves its empty record";

  TextratoList linhas;
  TExtrato candidato;
  candidato.cdtpextrato = debito;
  candidato.cdcatextrato = a;
  candidato.vlextrato = reais(-12.5);
  candidato.dtemissao = dia(16);
  candidato.nuextrato = "123";
  EXPECT_FALSE(linhas.ExisteOFX(candidato)) << "an empty list";
  TExtrato* l = linhas.New();
  l->cdtpextrato = debito;
  l->cdcatextrato = a;
  l->vlextrato = reais(-12.5);
  l->dtemissao = dia(16);
  l->nuextrato = "123";
  // The listed line agrees with the candidate in type, category, value, date and number.
  EXPECT_TRUE(linhas.ExisteOFX(candidato));
  // Each change touches one field, so any single difference makes another line. The number is
  // compared as text ("0123" is not "123") and the value to the cent.
  for (auto muda : std::vector<std::function<void(TExtrato&)>>{
           [](TExtrato& e) { e.nuextrato = "0123"; }, [](TExtrato& e) { e.vlextrato = reais(-12.51); },
           [](TExtrato& e) { e.dtemissao = dia(17); }, [&](TExtrato& e) { e.cdcatextrato = b; }}) {
    // Starts from a fresh copy each time, so the changes do not add up.
    TExtrato outro = candidato;
    muda(outro);
    EXPECT_FALSE(linhas.ExisteOFX(outro));
  }

  TlinkextratoList regras;
  EXPECT_EQ(regras.AdicionarSeNaoExistir(debito, a), -1);
  EXPECT_EQ(regras.Count(), 0) << "a pair without a rule leaves the list unchanged";
  exec("insert into linkextrato (cdempresa, cdlinkextrato, cdmovimentacao, cdtpextrato, cdcatextrato, dshistorico) "
       "values (1, 1, 7, :t, :c, 'TARIFA BANCARIA')",
       {{"t", debito}, {"c", a}});
  // The rule belongs to the pair: the same type with category b does not find it.
  EXPECT_EQ(regras.AdicionarSeNaoExistir(debito, b), -1);
  EXPECT_EQ(regras.AdicionarSeNaoExistir(debito, a), 0);
  EXPECT_EQ(regras[0].dshistorico, "TARIFA BANCARIA");
  // The same position comes back and the count stays at 1, so the rule is not listed twice.
  EXPECT_EQ(regras.AdicionarSeNaoExistir(debito, a), 0) << "found in the list";
  EXPECT_EQ(regras.Count(), 1);
}

}  // namespace
}  // namespace orvane::finance::teste
