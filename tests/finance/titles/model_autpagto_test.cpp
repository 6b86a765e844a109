// Payable operations on the database, with BalanceCheck silent after every
// step, and the approvals signed by a scripted second user.
#include "session/classe/assinatura.h"
#include "session/classe/senha.h"
#include "finance/titles/payables/controller/autpagto.h"
#include "finance/titles/payables/model/autpagto.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/valores.h"
#include "finance/titles/receivables/controller/duplicata.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "tests/finance/balances/saldos_fixture.h"

namespace orvane::finance::teste {
namespace {

// Seeds titles, advances, settlements and linked documents in a test database, calls the payables
// model and controllers on them (and the receivables controller in the last test), and compares
// the stored rows or the object in memory with literal figures. The session s is shared by the
// helpers and the operations: it owns the connection and records the messages and progress shown
// to the person. Writes that put a title's balance out of step with its settlements go through
// comMarca, while other seeding uses exec. After a change of balances, semDiferencas compares the
// stored figures with the settlements.
class ContasAPagar : public SaldosFixture {
 protected:
  // The result is a snapshot of the row at this moment. Later writes reach it only if the
  // operation given the object refreshes it, as the advance test checks.
  TAutPagto ler(std::int32_t cd) {
    TAutPagto a;
    carregarRegistro(a, "select * from autpagto where cdautpagto=:a", {{"a", cd}});
    return a;
  }
  // The empty case is tested first because back() on an empty list is undefined. A test that
  // expects a message then fails on a comparison with "" instead of crashing.
  std::string ultimaMensagem() { return s->person.messages().empty() ? "" : s->person.messages().back().text; }
  // Joins status, settled amount and open amount, so one comparison covers the three. A title of
  // 300 with 100 settled reads "4 100.0000 200.0000", and an untouched title of 80 reads "1 0.0000
  // 80.0000". A null column would make the whole text null.
  std::string titulo(std::int32_t cd) {
    return texto("select cdstautpagto || ' ' || vlbaixa || ' ' || vlsaldo from autpagto where cdautpagto=:a",
                 {{"a", cd}});
  }
};

TEST_F(ContasAPagar, BaixarComAdiantamentoDoFornecedor) {
  autpagto(1, 300);
  exec("update autpagto set cdfornecedor=20, dshistorico='NF 10' where cdautpagto=1");
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao, dshistorico) values (1, 4, 20, 1, 250, 0, 250, '2026-03-02', 'ADTO 4')");
  TAutPagto a = ler(1);
  // Advance 99 does not exist, so the call answers 0 instead of a settlement code. The figures
  // checked further down show a single settlement of 100, so this attempt left nothing on the
  // title.
  EXPECT_EQ(TModelAutpagto::BaixarComAdiantamento(a, 99, reais(100)), 0) << "no such advance";
  const std::int32_t b = TModelAutpagto::BaixarComAdiantamento(a, 4, reais(100));
  ASSERT_NE(b, 0);
  EXPECT_EQ(titulo(1), "4 100.0000 200.0000");
  EXPECT_EQ(a.vlsaldo, reais(200)) << "the title in memory is read again";
  EXPECT_EQ(texto("select dshistorico from autpagto where cdautpagto=1"), "NF 10 - ADTO 4");
  // The same 100 moves on both sides: the title goes from 300 open to 200, and the advance from
  // 250 available to 150 with 100 used.
  EXPECT_EQ(texto("select vlsaldo || ' ' || vlutilizado from adntfornecedor where cdadntfornecedor=4"),
            "150.0000 100.0000");
  // The value returned by the operation is the code of the new settlement, which is what lets the
  // row be found here. A date selected alone comes back as day/month/year, while a date joined
  // with || in SQL reads as year-month-day.
  EXPECT_EQ(texto("select dtbaixa from baixa where cdbaixa=:b", {{"b", b}}), "20/03/2026") << "the server's day";
  semDiferencas();
  // One cent above the 150.00 left in the advance, yet below the 200.00 still open on the title,
  // so only the advance's limit can cause the refusal.
  EXPECT_EQ(recusa([&] { TModelAutpagto::BaixarComAdiantamento(a, 4, reais(150.01)); }),
            "Valor da baixa é maior do que o adiantamento.\rDigite um valor menor para continuar.");
  EXPECT_TRUE(TModelAutpagto::ExisteBaixaConta(1));
  EXPECT_TRUE(TControllerautpagto::ExisteBaixaConta(1));
  EXPECT_FALSE(TModelAutpagto::ExisteBaixaConta(2));
}

// The advance's history joins the title's within the 250 characters the title
// holds, counted as characters: accented letters are never cut in half.
TEST_F(ContasAPagar, BaixarComAdiantamentoCortaOHistoricoPorCaracteres) {
  autpagto(1, 300);
  // The title's history takes 240 characters and the separator " - " three more, which leaves room
  // for seven of the ten letters. Each Ç is two bytes in UTF-8, so a limit counted in bytes would
  // run out in the middle of the fourth.
  const std::string titulo = std::string(200, 'X') + std::string(40, 'a');
  exec("update autpagto set cdfornecedor=20, dshistorico=:h where cdautpagto=1", {{"h", titulo}});
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao, dshistorico) values (1, 4, 20, 1, 250, 0, 250, '2026-03-02', :h)",
       {{"h", std::string("ÇÇÇÇÇÇÇÇÇÇ")}});
  TAutPagto a = ler(1);
  ASSERT_NE(TModelAutpagto::BaixarComAdiantamento(a, 4, reais(100)), 0);
  EXPECT_EQ(texto("select dshistorico from autpagto where cdautpagto=1"), titulo + " - ÇÇÇÇÇÇÇ");
  semDiferencas();
}

TEST_F(ContasAPagar, BaixarComAdiantamentoFalhandoEmQualquerEscritaNaoGravaNada) {
  autpagto(1, 300);
  exec("insert into adntfornecedor (cdempresa, cdadntfornecedor, cdfornecedor, cdstadntfornecedor, vladntfornecedor, "
       "vlutilizado, vlsaldo, dtemissao) values (1, 4, 20, 1, 250, 0, 250, '2026-03-02')");
  // Installed after the seeding, so the rows the operation starts from are already in place.
  instalarFalhas(s->confire());
  TAutPagto a = ler(1);
  EXPECT_GE(falharCadaEscrita(s->confire(), [&] { EXPECT_NE(TModelAutpagto::BaixarComAdiantamento(a, 4, reais(100)), 0); }),
            3)
      << "the settlement, the title and the advance";
  // One settlement of 100 is what remains after the failing attempts and the one that succeeds.
  // Had a failed attempt kept part of its work, the open amount here or the advance's balance
  // below would not match.
  EXPECT_EQ(titulo(1), "4 100.0000 200.0000");
  EXPECT_EQ(texto("select vlsaldo || ' ' || vlutilizado from adntfornecedor where cdadntfornecedor=4"),
            "150.0000 100.0000");
  semDiferencas();
}

TEST_F(ContasAPagar, AjusteBaixaReparaOQueOSqlMudou) {
  autpagto(1, 300);
  autpagto(2, 80);
  // The arguments are the amount, the receivable and the payable. Zero stands for the side that is
  // not used, so this settles 100 of payable 1.
  baixa(100, 0, 1);
  // Puts the title back to fully open while its settlement of 100 still exists. The difference is
  // reported as stored value, then recomputed value: 300 -> 200.
  comMarca("update autpagto set vlsaldo=300, cdstautpagto=1 where cdautpagto=1");
  const std::string d = diferencas();
  EXPECT_NE(d.find("autpagto cdautpagto=1 vlsaldo 300 -> 200"), std::string::npos) << d;
  // Code 0 goes over the company's titles instead of a single one. Title 2 agrees with its
  // settlements and is not counted, so the result is the number of rows repaired, not the number
  // examined.
  EXPECT_EQ(TModelAutpagto::AjusteBaixa(0), 1);
  EXPECT_EQ(ultimaMensagem(), "Ajuste Realizado em 1 registros.");
  ASSERT_FALSE(s->person.progresses().empty());
  EXPECT_EQ(s->person.progresses().back().texts, std::vector<std::string>{"Contas a pagar 1"})
      << "one step per title repaired";
  EXPECT_TRUE(s->person.progresses().back().closed);
  EXPECT_EQ(titulo(1), "4 100.0000 200.0000");
  semDiferencas();
  // A second run finds nothing to repair and returns 0, but the person is still told the count.
  EXPECT_EQ(TModelAutpagto::AjusteBaixa(0), 0);
  EXPECT_EQ(ultimaMensagem(), "Ajuste Realizado em 0 registros.");
  comMarca("update autpagto set vlbaixa=5, vlsaldo=1 where cdautpagto=2");
  EXPECT_EQ(TModelAutpagto::AjusteBaixa(2), 1);
  EXPECT_EQ(titulo(2), "1 0.0000 80.0000") << "no settlements: the whole amount open";
  semDiferencas();
  // Another company's title is not the session's to repair.
  exec("insert into empresa (cdempresa, nmempresa) values (2, 'OUTRA')");
  // This row contradicts itself too (face 50, open 1, settled 5, no settlement), so a repair would
  // have changed it. Even when its code is given explicitly the call returns 0 and the figures
  // stay.
  comMarca("insert into autpagto (cdempresa, cdautpagto, nuautpagto, vlautpagto, vlsaldo, vlbaixa, cdstautpagto) "
           "values (2, 9, '9', 50, 1, 5, 1)");
  EXPECT_EQ(TModelAutpagto::AjusteBaixa(9), 0);
  EXPECT_EQ(texto("select vlsaldo || ' ' || vlbaixa from autpagto where cdautpagto=9"), "1.0000 5.0000");
}

TEST_F(ContasAPagar, CopiaAbertaSemAprovacaoNemBaixa) {
  autpagto(1, 300);
  // Fills the columns a copy must not inherit: approvals, the link to an entry, the sent flag, and
  // who created the row and when.
  exec("update autpagto set cdusuarioaprovacao=7, tsaprovacao='2026-03-05 10:00:00', cdusuarioautpagto=7, "
       "cdentrada=3, boenviado='S', cdusuarioi=9, tsinclusao='2026-01-01 08:00:00' where cdautpagto=1");
  baixa(100, 0, 1);
  EXPECT_EQ(TControllerautpagto::Copiar(999), 0);
  const std::int32_t c = TControllerautpagto::Copiar(1);
  ASSERT_NE(c, 0);
  // The coalesce calls matter because one null would turn the whole joined text into null. The
  // expected text shows the copy numbered with its own code, fully open at 300 despite the
  // source's settlement of 100, and created by user 1 at the session's time.
  EXPECT_EQ(texto("select nuautpagto || ' ' || cdstautpagto || ' ' || vlbaixa || ' ' || vlsaldo || ' ' || "
                  "coalesce(cdusuarioaprovacao, 0) || ' ' || coalesce(cdusuarioautpagto, 0) || ' ' || "
                  "coalesce(cdentrada, 0) || ' ' || boenviado || ' ' || borateio || ' ' || cdusuarioi || ' ' || "
                  "tsinclusao from autpagto where cdautpagto=:c",
                  {{"c", c}}),
            core::formatInt(c) + " 1 0.0000 300.0000 0 0 0 N N 1 2026-03-20 10:00:00.0000");
  semDiferencas();
}

// The freight payable of a freelance carrier's receipt: open, due today, with
// its whole amount open and the receipt named in its history.
TEST_F(ContasAPagar, OFreteDoRpaEUmTituloAbertoParaHoje) {
  // The arguments are the receipt, the supplier and the amount. As with a copied title, the new
  // title's number is its own code.
  const std::int32_t c = TModelAutpagto::InserirAutPagtoRPA(12, 20, reais(350.5));
  ASSERT_NE(c, 0);
  EXPECT_EQ(texto("select nuautpagto || ' ' || cdempresa || ' ' || cdfornecedor || ' ' || cdstautpagto || ' ' || "
                  "dtemissao || ' ' || dtentrada || ' ' || dtvencimento || ' ' || dtprorrogacao || ' ' || "
                  "vlautpagto || ' ' || vlsaldo || ' ' || dshistorico from autpagto where cdautpagto=:c",
                  {{"c", c}}),
            core::formatInt(c) +
                " 1 20 1 2026-03-20 2026-03-20 2026-03-20 2026-03-20 350.5000 350.5000 Pagto de Frete do RPA 12");
  EXPECT_NE(TModelAutpagto::InserirAutPagtoRPA(13, 20, reais(10)), c) << "each receipt its own code";
  semDiferencas();
}

// The answer is false only when a document that needs a key is linked and no linked document has
// one. A title without documents, or with a document of type 01, passes; of an outgoing document
// and a CT-e linked together, one key is enough.
TEST_F(ContasAPagar, NotaEnviadaAntesDaBaixa) {
  autpagto(1, 300);
  EXPECT_TRUE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1)) << "no linked document";
  exec("insert into saida (cdempresa, cdsaida, nudocfiscalicms) values (1, 8, '55')");
  exec("update autpagto set cdsaida=8 where cdautpagto=1");
  EXPECT_FALSE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1)) << "an NF-e without its key";
  exec("update saida set nuchavenfe='35260312345678000195550010000000081000000087' where cdsaida=8");
  EXPECT_TRUE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1));
  // The key is removed together with the change of type, so the answer can only come from the
  // type.
  exec("update saida set nuchavenfe=null, nudocfiscalicms='01' where cdsaida=8");
  EXPECT_TRUE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1)) << "not an NF-e";
  // An unsent NF-e and a CT-e: the CT-e's key marks the title as sent.
  exec("update saida set nudocfiscalicms='55' where cdsaida=8");
  exec("insert into cte (cdempresa, cdcte, nucte, nudocfiscalicms) values (1, 4, 4, '57')");
  exec("update autpagto set cdcte=4 where cdautpagto=1");
  EXPECT_FALSE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1)) << "neither document has its key";
  exec("update cte set nuchavenfe='35260312345678000195570010000000041000000045' where cdcte=4");
  EXPECT_TRUE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1));
  // Without the outgoing document the CT-e decides alone: true while it has its key, false once
  // the key is cleared below.
  exec("update autpagto set cdsaida=null where cdautpagto=1");
  EXPECT_TRUE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1)) << "a CT-e with its key alone";
  exec("update cte set nuchavenfe=null where cdcte=4");
  EXPECT_FALSE(TControllerautpagto::verificarSeNota55JaFoiEnviada(1)) << "a CT-e without its key";
}

// The six approval steps, each signed by user 7 on this workstation; the
// history names the logged-in user.
TEST_F(ContasAPagar, AsSeisAprovacoesComOSegundoUsuario) {
  autpagto(1, 300);
  // The password is stored through the same TSenha encryption the application provides, because
  // the controller receives it below as typed text.
  exec("insert into usuario (cdusuario, usulogin, ususenha, usustatus, nmusuario, dtsenha) values "
       "(7, 'MARIA', :s, 'A', 'Maria', current_date)",
       {{"s", app::TSenha::encriptarsenha("segredo")}});
  // The person types a login and a password at each attempt, checked as the
  // signature dialog checks them.
  std::vector<std::string> pedidos;
  std::string senha = "segredo";
  // Stands in for the signature dialog: it records the request, reports the signer through
  // p.cdusuario and returns true only when signed. The controller is created per request, so wrong
  // attempts do not add up between requests. senha is captured by reference, so changing it later
  // affects the next signature without installing the callback again.
  instalarAssinatura([&](PedidoAssinatura& p) {
    pedidos.push_back(p.texto);
    app::SignatureController ctl(s->person);
    for (;;) {
      switch (ctl.ok("MARIA", senha)) {
        case app::SignatureController::Resultado::Assinado: p.cdusuario = ctl.cdusuario(); return true;
        case app::SignatureController::Resultado::Cancelado: return false;
        case app::SignatureController::Resultado::Ficar: break;
      }
    }
  });
  auto colunas = [&] {
    return texto("select coalesce(cdusuarioaprovacao, 0) || ' ' || coalesce(cdusuarioautpagto, 0) || ' ' || "
                 "coalesce(cdusuarioaprovacaofinanceiro, 0) || ' ' || coalesce(cdusuariodesaprovacao, 0) || ' ' || "
                 "coalesce(cast(tsaprovacao as varchar(30)), '-') || ' ' || coalesce(cast(tsautpagto as varchar(30)), '-') || ' ' || "
                 "coalesce(cast(tsaprovacaofinanceiro as varchar(30)), '-') from autpagto where cdautpagto=1");
  };
  // The inner select fixes the order of the rows before list() joins them. An entry such as 1A1 is
  // the kind of approval, A or D for given or withdrawn, and the user.
  auto historico = [&] {
    return texto("select list(cdtphaprovacaoautpagto || cdtipo || cdusuario, ',') from (select * from "
                 "haprovacaoautpagto where cdautpagto=1 order by cdhaprovacaoautpagto)");
  };
  const std::string ts = "2026-03-20 10:00:00.0000";
  TAutPagto a = ler(1);
  ASSERT_TRUE(a.Aprovar());
  EXPECT_EQ(colunas(), "7 0 0 0 " + ts + " - -");
  ASSERT_TRUE(a.AprovarAutpagto());
  EXPECT_EQ(colunas(), "7 7 0 0 " + ts + " " + ts + " -");
  ASSERT_TRUE(a.AprovarFinanceiro());
  EXPECT_EQ(colunas(), "7 7 7 0 " + ts + " " + ts + " " + ts);
  // Approvals are withdrawn in the reverse order of giving them. Withdrawing the financial one
  // clears its user and time but leaves cdusuariodesaprovacao at 0; withdrawing the next one sets
  // it to 7.
  ASSERT_TRUE(a.DesaprovarFinanceiro());
  EXPECT_EQ(colunas(), "7 7 0 0 " + ts + " " + ts + " -");
  ASSERT_TRUE(a.DesaprovarAutpagto());
  EXPECT_EQ(colunas(), "7 0 0 7 " + ts + " - -");
  ASSERT_TRUE(a.Desaprovar());
  EXPECT_EQ(colunas(), "0 0 0 7 - - -");
  // The history holds user 1, the session's, although the title's columns hold signer 7. The
  // payment and the financial approvals are both recorded as kind 2.
  EXPECT_EQ(historico(), "1A1,2A1,2A1,2D1,2D1,1D1");
  ASSERT_EQ(pedidos.size(), 6u);
  EXPECT_EQ(pedidos[0].rfind("Aprovar o pagamento do Contas a Pagar 1\r", 0), 0u) << pedidos[0];

  senha = "errada";  // three wrong passwords close the signature as cancelled
  const std::string antes = retratoDasTabelas(s->confire());
  EXPECT_FALSE(a.Aprovar());
  EXPECT_FALSE(a.AprovarFinanceiro());
  EXPECT_EQ(retratoDasTabelas(s->confire()), antes) << "a cancelled signature writes nothing";
  // The callback holds references to this test's local variables, so it must be removed before
  // they go out of scope.
  instalarAssinatura(nullptr);
}

TEST_F(ContasAPagar, AjustarBaixaDoContasAReceber) {
  duplicata(5, 300);
  baixa(100, 5);
  comMarca("update duplicata set vlsaldo=300, vlbaixa=0, cdstduplicata=1 where cdduplicata=5");
  TDuplicata d;
  EXPECT_FALSE(TControllerDuplicata::AjustarBaixa(d)) << "a title without code";
  d.cdduplicata = 5;
  // Only the code is set on the object. The repaired balance and status are read back into it, so
  // 200 and status 4 come from the call and not from the caller.
  EXPECT_TRUE(TControllerDuplicata::AjustarBaixa(d));
  EXPECT_EQ(d.vlsaldo, reais(200));
  EXPECT_EQ(d.cdstduplicata, 4);
  EXPECT_TRUE(TControllerDuplicata::ExisteBaixaConta(5));
  EXPECT_FALSE(TControllerDuplicata::ExisteBaixaConta(6));
  semDiferencas();
  // With its only settlement gone the title is whole again.
  comMarca("delete from baixa where cdduplicata=5");
  // The object still carries 200 and status 4 from the previous repair, so these checks also show
  // that stale amounts, user and date are overwritten when no settlement is left.
  EXPECT_TRUE(TControllerDuplicata::AjustarBaixa(d));
  EXPECT_EQ(d.vlsaldo, reais(300));
  EXPECT_TRUE(d.vlbaixa.isZero());
  EXPECT_TRUE(d.vlrecebido.isZero());
  EXPECT_EQ(d.cdusuariobaixa, 0);
  EXPECT_TRUE(d.dtbaixa.isEmpty());
  semDiferencas();
}

}  // namespace
}  // namespace orvane::finance::teste
