/*
 * Changes stock balances through database procedures, after checking dates against the company's
 * initial stock date and its last fiscal book. A document feeds its lines to somar() or marcar(),
 * which gather them per product and day; gravar() then drops what cancelled out, checks the
 * remaining days and sends the differences. Average-cost replays take another road: they pass
 * VerificarRecalculoNoLivro() and then mark their transaction. Nothing here commits, so a mark and
 * the writes it covers must share the caller's transaction.
 */
#include "stock/moves/orm/saldo_documento.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/moves/orm/empresa_estoque.h"

namespace orvane::stock {

namespace db = platform::db;

void VerificarDataEstoqueInicial(core::Date data) {
  const EmpresaEstoque e = EmpresaEstoque::ler();
  // The initial date itself is refused: with it on the 31st, the 1st of the next month is the
  // first day accepted. An empty initial date switches the rule off.
  if (!e.dtestoque.isEmpty() && data <= e.dtestoque)
    throw core::ValidationError("Só pode inserir, alterar ou excluir com data acima da Data Estoque Inicial (" +
                                core::displayDate(e.dtestoque) + ") em Cadastro=>Empresa");
}

// The initial stock date is tested first, so its message wins when both rules refuse. `operacao`
// is joined to the text as it stands and must bring its own separator at the end.
void VerificarPeriodoEstoque(core::Date data, const std::string& operacao) {
  VerificarDataEstoqueInicial(data);
  const core::Date livro = fiscal::TModelLp1a::dtfinal();
  if (livro.isEmpty() || data > livro) return;
  throw core::ValidationError(operacao + "não poderá ser realizada porque está abaixo ou igual a data do último livro "
                                         "fiscal (" +
                              core::displayDate(livro) + ").");
}

namespace {
// The same mark as in EscritaDoRecalculo(), written as a block without result or parameters so
// that it can sit in a statement list. The variable lives in the transaction's context and ends
// with it.
const char* const kMarcaRecalculo =
    "execute block as begin rdb$set_context('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'R'); end";

std::string diaTexto(core::Date d) { return core::displayDate(d); }
core::Date diaSeguinte(core::Date d) { return core::Date(d.dateTime().addDays(1)); }
}  // namespace

// Passes at once when the company keeps no fiscal book, when none exists, or when the last one
// ends before `adti`. With a book ending on the 31st, a replay from the 1st of the next month
// passes, while one from the 31st needs both the company's setting and the user's right.
void VerificarRecalculoNoLivro(core::Date adti, const std::vector<std::string>& produtos) {
  const EmpresaEstoque e = EmpresaEstoque::ler();
  if (!e.bolivrofiscal) return;
  const core::Date livro = fiscal::TControllerLp1a::UltimoDia();
  if (livro.isEmpty() || livro < adti) return;
  // The company's setting is decided before the user is looked up, so the user's right cannot
  // override it.
  if (!e.borecalculocustomedioslp1a) {
    if (produtos.size() == 1)
      throw core::ValidationError("O produto " + produtos.front() + "\r" +
                                  " precisa rodar o recálculo do custo médio \r" + "a partir da data " +
                                  diaTexto(adti) + " mas não é possível" + "por causa da data do último livro fiscal " +
                                  diaTexto(livro) + ".\r" + "Exclua o livro para poder continuar.");
    throw core::ValidationError("Não pode rodar o recálculo do custo médio com data retroativa a " +
                                diaTexto(diaSeguinte(livro)) + ".\r" + "Altere a data para poder continuar.");
  }
  auto& s = persistence::session();
  if (core::trimBlanks(persistence::TGetSQL::getStr("select borecalculoretroativo from usuario where cdusuario=:u",
                                                    {{"u", s.cdusuario()}})) == "S")
    return;
  std::string texto = "Não pode rodar o recálculo do custo médio com data (" + diaTexto(adti) + ") retroativa a " +
                      diaTexto(diaSeguinte(livro)) + ".\r" + "Altere a data para poder continuar.\r" + "Produto(s): ";
  // The first day offered is the one after the book's end, since a replay starting on the last
  // booked day is refused too.
  for (const std::string& p : produtos) {
    std::int64_t cd = 0;
    try {
      // The codes arrive as text but the name lookup needs a number; a code that does not parse
      // ends with its own message instead of the list.
      cd = core::parseInt64(core::trimBlanks(p));
    } catch (const std::exception&) {
      throw core::ValidationError("Código " + p + " inválido.");
    }
    texto += "\r" + p + " - " + persistence::XRegistro::CodeToName("produto", cd);
  }
  throw core::ValidationError(texto);
}

void EscritaDoRecalculo(db::Transaction& tr, core::Date adti) {
  // The check throws before the mark is set, so a refused replay leaves the transaction unmarked.
  VerificarRecalculoNoLivro(adti);
  tr.scalar("select rdb$set_context('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'R') from rdb$database");
}

persistence::SqlCommand MarcaDoRecalculo(core::Date adti, const std::vector<std::string>& produtos) {
  VerificarRecalculoNoLivro(adti, produtos);
  return persistence::SqlCommand{kMarcaRecalculo, kMarcaRecalculo, {}};
}

void AjustarDisponivel(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdproduto) {
  // Product 0 goes to the procedure as NULL, its sign for the whole company.
  tr.execute("execute procedure estoque_disponivel (:e, :p)",
             {{"e", cdempresa}, {"p", cdproduto == 0 ? core::Value() : core::Value(std::int64_t{cdproduto})}});
}

void MoverCompromisso(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cdproduto, double pedido,
                      double transporte) {
  tr.execute("execute procedure estoque_compromisso (:e, :p, :q, :t)",
             {{"e", cdempresa}, {"p", std::int64_t{cdproduto}}, {"q", pedido}, {"t", transporte}});
}

const char* const kMoverLote = "execute procedure estoque_lote (:e, :l, :q, :n, :s, :d)";

void MoverLote(db::Transaction& tr, std::int64_t cdempresa, std::int32_t cditlote, double estoque, double entrada,
               double saida, core::Date data) {
  // Lines without a lot end here, so callers need not test for one.
  if (cditlote == 0) return;
  tr.execute(kMoverLote, {{"e", cdempresa},
                          {"l", std::int64_t{cditlote}},
                          {"q", estoque},
                          {"n", entrada},
                          {"s", saida},
                          {"d", data.isEmpty() ? core::Value() : core::Value(data)}});
}

// Gives each product once, however many days it moves on. Unlike gravar(), it does not ask whether
// the product's type keeps stock.
std::set<std::int32_t> SaldoDocumentoEstoque::produtos() const {
  std::set<std::int32_t> out;
  for (const auto& [chave, v] : fvariacoes)
    if (v.move()) out.insert(chave.first);
  return out;
}

bool SaldoDocumentoEstoque::Variacao::move() const {
  // Quantities are floating sums, so 0.1 + 0.2 - 0.3 leaves a tiny residue that must count as
  // nothing; money is exact and is compared directly. A mark counts even when both sums are zero.
  return marca || std::fabs(qt) > 1e-9 || valor != core::Currency();
}

void SaldoDocumentoEstoque::marcar(std::int32_t cdproduto, core::Date data) {
  if (cdproduto == 0) return;
  fvariacoes[{cdproduto, data.dateTime().ms()}].marca = true;
}

// With the old copy at 10 and the new one at 12 on the same day, -10 and +12 meet in one entry and
// leave 2. If the day changed, two entries remain, -10 on the old day and +12 on the new, and both
// days are checked. Entries that cancel out stay in the map, so vazio() is still false for them.
void SaldoDocumentoEstoque::somar(std::int32_t cdproduto, core::Date data, double qt, core::Currency valor) {
  if (cdproduto == 0) return;
  Variacao& v = fvariacoes[{cdproduto, data.dateTime().ms()}];
  v.qt += qt;
  v.valor += valor;
}

void SaldoDocumentoEstoque::gravar(db::Transaction& tr, std::int64_t cdempresa, const std::string& operacao) const {
  // Only the products whose type keeps stock; each asked once.
  std::set<std::int32_t> produtos, semEstoque;
  for (const auto& [chave, v] : fvariacoes)
    if (v.move()) produtos.insert(chave.first);
  for (std::int32_t p : produtos) {
    const core::Value bo =
        tr.scalar("select t.boestoque from produto p join tpproduto t on t.cdempresa = p.cdempresa and t.cdtpproduto = "
                  "p.cdtpproduto where p.cdempresa = :e and p.cdproduto = :p",
                  {{"e", cdempresa}, {"p", p}});
    // A product that is not found, or whose type has NULL here, yields no string and is treated as
    // keeping no stock.
    const auto* t = std::get_if<std::string>(&bo);
    if (!t || core::trimRight(*t) != "S") semEstoque.insert(p);
  }
  // Each day is checked once even when several products share it. The set is in ascending order,
  // so the earliest refused day is the one reported.
  std::set<std::int64_t> datas;
  for (const auto& [chave, v] : fvariacoes)
    if (v.move() && !semEstoque.count(chave.first)) datas.insert(chave.second);
  // A document without its date yet falls in no period (nor does the replay read it).
  for (std::int64_t d : datas)
    if (d != 0) VerificarPeriodoEstoque(core::Date(core::DateTime::fromMs(d)), operacao);
  // Writing starts only after the loop above has passed every day, so a period refusal leaves no
  // product half moved.
  for (const auto& [chave, v] : fvariacoes) {
    if (!v.move() || semEstoque.count(chave.first)) continue;
    const core::Date data(core::DateTime::fromMs(chave.second));
    tr.execute("execute procedure estoque_produto (:e, :p, :q, :v, :d)",
               {{"e", cdempresa},
                {"p", chave.first},
                {"q", v.qt},
                {"v", v.valor},
                {"d", data.isEmpty() ? core::Value() : core::Value(data)}});
  }
}

}  // namespace orvane::stock
