/*
 * Copies customers, suppliers, products, an opening inventory and open titles from a Wendt
 * database into the session's company. Each public entry builds its own Wendt object, lets Comecar
 * open the source and ask, runs one import method inside Executar and closes with Terminar. The
 * import methods share one shape: read the source, fill a list in memory row by row, and insert
 * the list after the loop. Titles and inventory keep the source's customer, supplier and product
 * codes, so those registers have to be in place before them.
 */
#include "import/legacy/wendt/importacao/wendt.h"

#include <map>
#include <stdexcept>
#include <string_view>

#include "session/classe/cep.h"
#include "session/rotina/strings.h"
#include "core/text.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/reference/orm/tabelas.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace wendt {
namespace {

// The ICMS situations Wendt writes with three digits and their codes here;
// any other code is kept as its digits.
struct SituacaoIcms {
  std::string_view wendt;
  std::string_view orvane;
};
// Compared after the punctuation is gone, so the left side holds digits only.
constexpr SituacaoIcms kSituacoesIcms[] = {{"060", "60"}, {"040", "40"}, {"041", "41"}, {"000", "00"}};

// "0.60" is first reduced to "060" and then gives "60"; "010" is not in the table and stays "010";
// an empty text stays empty.
std::string situacaoIcms(const std::string& cst) {
  const std::string digitos = app::TXStr::removechar(cst);
  for (const SituacaoIcms& s : kSituacoesIcms)
    if (digitos == s.wendt) return std::string(s.orvane);
  return digitos;
}

// The form with a length cuts the text from the left, for destination fields that take a limited
// size.
std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }
std::string texto(db::Query& q, const char* campo, std::size_t n) { return esquerda(texto(q, campo), n); }

// "NOTA/ORDEM", or the note alone without an order.
std::string numeroTitulo(const std::string& nota, const std::string& ordem) {
  // Blanks are trimmed for the test only: "123" with "2" gives "123/2", "123" with two spaces
  // gives "123", and both parts are joined as they came.
  return core::trimBlanks(ordem).empty() ? nota : nota + "/" + ordem;
}

// The import methods read through the source that Comecar opened, so none may be called before it
// has returned true.
class Wendt : public TImportacaoLegado {
 public:
  Wendt() : TImportacaoLegado("Importação Wendt") {}

  // Opens the source and, for the imports that replace a table, asks first.
  bool Comecar(const std::string& pergunta) {
    // The connection comes before the question, so nobody is asked to confirm a run that has no
    // source.
    if (!ConectarServidor()) return false;
    // An empty question counts as a yes; the title imports use it, as they delete nothing.
    return pergunta.empty() || pessoa().confirm(pergunta);
  }
  // Runs after Executar has returned; an exception leaving Executar skips it, so the closing
  // message is not shown for that run.
  void Terminar() {
    Concluir();
    pessoa().inform("Importação concluída!");
  }

  // The municipality a customer or supplier names by its code, when it names
  // one (0: none): a code of no municipality refuses the run.
  std::int32_t MunicipioDaFonte(db::Query& q) {
    // Null and blank are told apart from a number here. A written "0" is not blank and goes
    // through the lookup below like any other code.
    if (q.field("NFE_CODMUNIC").isNull() || core::trimBlanks(texto(q, "NFE_CODMUNIC")).empty()) return 0;
    const std::int32_t m = q.field("NFE_CODMUNIC").asInteger();
    if (!MunicipioExiste(m)) throw std::invalid_argument("O município " + std::to_string(m) + " não está cadastrado.");
    return m;
  }

  // The source's own codes become cdcliente, so the old rows have to be gone before the new list
  // is inserted.
  void Clientes() {
    ExcluirDaEmpresa("cliente");
    auto q = Ler("select * from CLIENTES");
    Iniciar(q->recordCount(), "Cliente");
    masterdata::TclienteList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      // The element belongs to lista; the reference only fills it in, and Inserir writes it after
      // the loop.
      masterdata::TCliente& c = *Novo(lista);
      c.cdcliente = q->field("CODIGO").asInt64();
      c.rzsocial = texto(*q, "RAZAOSOCIAL", 100);
      c.nmcliente = texto(*q, "NOME", 100);
      c.nmmae = texto(*q, "MAE", 100);
      c.nmpai = texto(*q, "PAI", 100);
      c.dtcadastro = q->field("DTCADASTRO").asDate();
      c.dtnascimento = q->field("DTNASC").asDate();
      c.cdpais = 1058;
      c.nucpf = texto(*q, "CPF");
      c.nucnpj = texto(*q, "CGC");
      // The CNPJ alone decides: a row with neither document becomes "F", and a row with both
      // becomes "J".
      c.tppessoa = core::trimBlanks(c.nucnpj).empty() ? "F" : "J";
      c.vllimite = q->field("LIMITE").asCurrency();
      c.nuidentid = texto(*q, "IDENTIDADE", 15);
      c.nuinscest = texto(*q, "INSEST");
      // A blank state registration gives 3, any other text gives 1.
      c.cdindiedest = core::trimBlanks(c.nuinscest).empty() ? 3 : 1;
      c.nufone1 = TTelefone::formartarTelefone(texto(*q, "FONE"));
      c.nufone2 = TTelefone::formartarTelefone(texto(*q, "FONE_TRA"));
      c.nufax = TTelefone::formartarTelefone(texto(*q, "FAX"));
      c.dsendereco = texto(*q, "ENDERECO", 100);
      c.nmbairro = texto(*q, "BAIRRO", 100);
      c.nucep = app::TCep::FormatarCep(texto(*q, "CEP"));
      c.nmconjuge = texto(*q, "CONJUGE");
      c.cduf = Estado(texto(*q, "ESTADO"));
      c.email = texto(*q, "EMAIL_CLI", 100);
      c.cdstcliente = 1;
      // Throws for an unknown municipality, which ends the loop before any customer of the list is
      // inserted.
      c.cdmunicipio = MunicipioDaFonte(*q);
      c.AtribuirInsercao(Agora());
    }
    Inserir(lista);
  }

  // Works as Clientes does, with the source's codes kept, but without cutting the texts to a
  // length.
  void Fornecedores() {
    ExcluirDaEmpresa("fornecedor");
    auto q = Ler("select * from FORNECEDOR");
    Iniciar(q->recordCount(), "Fornecedor");
    masterdata::TfornecedorList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TFornecedor& f = *Novo(lista);
      f.cdfornecedor = q->field("CODIGO").asInt64();
      // The source has a single name, which fills both the legal and the everyday one.
      f.nmfornecedor = f.rzsocial = texto(*q, "NOME");
      f.dsendereco = texto(*q, "ENDERECO");
      f.nmbairro = texto(*q, "BAIRRO");
      f.nucep = app::TCep::FormatarCep(texto(*q, "CEP"));
      f.nufone1 = TTelefone::formartarTelefone(texto(*q, "FONE"));
      f.nufax = TTelefone::formartarTelefone(texto(*q, "FAX"));
      f.dsobservacao = texto(*q, "OBS");
      f.homepage = texto(*q, "PAGINA");
      f.email = texto(*q, "END_ELETRONICO");
      f.nucnpj = texto(*q, "CGC");
      f.nuinscest = texto(*q, "INSCEST");
      f.cdindiedest = core::trimBlanks(f.nuinscest).empty() ? 3 : 1;
      f.cduf = Estado(texto(*q, "UF"));
      f.cdmunicipio = MunicipioDaFonte(*q);
      f.nmcontato = texto(*q, "CONTATO");
      f.nuagencia = texto(*q, "AGENCIA");
      f.nucntcorrente = texto(*q, "CONTA");
      f.cdstfornecedor = 1;
      f.cdpais = 1058;
      // Fixed for every supplier, unlike the customers, whose type follows from their documents.
      f.tppessoa = "J";
      f.AtribuirInsercao(Agora());
    }
    Inserir(lista);
  }

  // Also keeps the source's codes, which the inventory later uses to find its products.
  void Produtos() {
    ExcluirDaEmpresa("produto");
    auto q = Ler("select * from PRODUTOS");
    Iniciar(q->recordCount(), "Produto");
    stock::TProdutoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      stock::TProduto& p = *Novo(lista);
      p.cdproduto = q->field("CODIGO").asInteger();
      p.nmproduto = texto(*q, "DESCRICAO");
      p.qtestmin = q->field("ESTMIN").asDouble();
      p.qtestmax = q->field("ESTMAX").asDouble();
      p.vlvenda = q->field("PRVENDA").asCurrency();
      p.vlcusto = q->field("PRCOMPRA").asCurrency();
      p.prlucro = q->field("MARLUCRO").asDouble();
      p.dsobservacao = texto(*q, "OBS");
      p.psliquido = q->field("PESOL").asDouble();
      p.psbruto = q->field("PESOB").asDouble();
      // The product type, level, group and origin are the same for every product; only the item
      // type between them comes from the source.
      p.cdtpproduto = 1;
      p.cdtpitem = TipoItem(texto(*q, "TIPO_ITEM"));
      p.nunivel = "07";
      p.cdgrupo = 8;
      p.cdorigem = "0";
      // Punctuation is dropped, so "8471.30.12" is stored as "84713012".
      p.nuclfiscal = app::TXStr::removechar(texto(*q, "CLASFIS"));
      p.nucest = app::TXStr::removechar(texto(*q, "CEST"));
      p.nusticms = situacaoIcms(texto(*q, "CST"));
      p.cdunidade = Unidade(texto(*q, "UNIDADE"));
      p.AtivarProduto();
      p.AtribuirInsercao(Agora());
    }
    Inserir(lista);
  }

  // Gives each product with stock one move holding one item. Both lists are filled in memory
  // first, tied together by the codes drawn in the loop.
  void Inventario() {
    // The items go with their moves (each taking back the stock it moved):
    // none is left naming a move that is gone.
    ExcluirDaEmpresa("itmovto", "cdmovto in (select cdmovto from movto where cdempresa=:cdempresa_importacao)");
    // Has to come second: the filter above finds the items through the rows of movto, and would
    // find none once these were gone.
    ExcluirDaEmpresa("movto");
    // Taken once before the loop, so all moves carry the same date even when the run passes
    // midnight.
    const core::Date hoje(Agora());
    auto q = Ler("select * from PRODUTOS");
    Iniciar(q->recordCount(), "Importar Inventário de Produto");
    stock::TmovtoList movtos;
    stock::TitmovtoList itens;
    for (; !q->eof(); q->next()) {
      Avancar();
      const double estoque = q->field("estoque").asDouble();
      // Zero and negative stock give no move. The row has already been counted by Avancar, which
      // keeps the progress in step with recordCount.
      if (estoque <= 0) continue;
      stock::TMovto& m = *Novo(movtos);
      // Drawn before anything is inserted, because the item below needs it as its link to the
      // move.
      m.cdmovto = NovoCodigo("movto");
      m.cdtpmovto = 2;
      m.dtemissao = hoje;
      m.AtribuirInsercao(Agora());
      stock::TItmovto& i = *Novo(itens);
      i.cditmovto = NovoCodigo("itmovto");
      i.cdmovto = m.cdmovto;
      i.cdproduto = q->field("codigo").asInteger();
      // The item names the product by the source's code, so the products have to be registered
      // before the inventory is run.
      Cadastrado("produto", "O produto", i.cdproduto);
      i.cddigitado = texto(*q, "codigo");
      i.qtitem = estoque;
      i.vlunitario = q->field("prmedio").asCurrency();
      // Worked out from the unit price as stored, so the two agree: 12 pieces at 2.50 give 30.00.
      i.vltotal = i.vlunitario.times(estoque);
      i.AtribuirInsercao(Agora());
    }
    // Moves go in before the items that name them.
    Inserir(movtos);
    Inserir(itens);
  }

  // The comparison is strict: with a cut-off of 31/03/2024 a title due that day stays out and one
  // due on 01/04/2024 comes in. Existing titles are kept, and each new one gets a code of its own.
  void Receber(core::Date corte) {
    auto q = Ler("select * from CRECEBER where vencimento > :corte", {{"corte", corte}});
    Iniciar(q->recordCount(), "duplicata");
    finance::TduplicataList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      finance::TDuplicata& d = *Novo(lista);
      d.cdduplicata = NovoCodigo("duplicata");
      d.nuduplicata = numeroTitulo(texto(*q, "NOTA"), texto(*q, "ORDEM"));
      d.cdcliente = q->field("CLIENTE").asInt64();
      Cadastrado("cliente", "O cliente", d.cdcliente);
      // The source's single issue date serves as entry date too, and the due date below as the
      // extended one.
      d.dtemissao = d.dtentrada = q->field("EMISSAO").asDate();
      d.dtvencimento = d.dtprorrogacao = q->field("VENCIMENTO").asDate();
      // The balance starts at the full value, so the title enters as wholly unpaid.
      d.vlduplicata = d.vlsaldo = q->field("VALOR").asCurrency();
      d.dshistorico = texto(*q, "HISTORICO");
      d.dsobservacao = texto(*q, "OBS");
      d.cdstduplicata = 1;
      d.AtribuirInsercao(Agora());
    }
    Inserir(lista);
  }

  // The payables twin of Receber, with the same strict cut-off; the number comes from DOCUMENTO
  // instead of NOTA.
  void Pagar(core::Date corte) {
    auto q = Ler("select * from CPAGAR where vencimento > :corte", {{"corte", corte}});
    Iniciar(q->recordCount(), "autpagto");
    finance::TautpagtoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      finance::TAutPagto& a = *Novo(lista);
      a.cdautpagto = NovoCodigo("autpagto");
      a.nuautpagto = numeroTitulo(texto(*q, "DOCUMENTO"), texto(*q, "ORDEM"));
      a.cdfornecedor = q->field("FORNECEDOR").asInt64();
      Cadastrado("fornecedor", "O fornecedor", a.cdfornecedor);
      a.dtemissao = a.dtentrada = q->field("EMISSAO").asDate();
      a.dtvencimento = a.dtprorrogacao = q->field("VENCIMENTO").asDate();
      // As with the receivables, the whole value is still owed.
      a.vlautpagto = a.vlsaldo = q->field("VALOR").asCurrency();
      a.dshistorico = texto(*q, "HISTORICO");
      a.dsobservacao = texto(*q, "OBS");
      a.cdstautpagto = 1;
      a.AtribuirInsercao(Agora());
    }
    Inserir(lista);
  }

};

// The cut-off date of the titles: those due after it are imported.
bool corte(core::Date& data) {
  // Sets the proposed date, which the question receives by reference and may replace. The callers
  // use the date only when the result is true.
  data = core::Date::fromCivil(2024, 3, 31);
  return PerguntarData(session().interaction(), data, "Importação Wendt", "Importar os títulos com vencimento após");
}

}  // namespace
}  // namespace wendt

using wendt::Wendt;
using wendt::corte;

// Asks before running, because Clientes deletes the company's customers as its first step.
void TImportacaoWendt::Cliente() {
  Wendt w;
  if (!w.Comecar("Os clientes da empresa serão excluídos e importados novamente. Deseja continuar?")) return;
  w.Executar([&w] { w.Clientes(); });
  w.Terminar();
}

// Same sequence as for the customers; a refusal returns before Executar, with nothing deleted.
void TImportacaoWendt::Fornecedor() {
  Wendt w;
  if (!w.Comecar("Os fornecedores da empresa serão excluídos e importados novamente. Deseja continuar?")) return;
  w.Executar([&w] { w.Fornecedores(); });
  w.Terminar();
}

// A refusal leaves the products untouched here too.
void TImportacaoWendt::Produto() {
  Wendt w;
  if (!w.Comecar("Os produtos da empresa serão excluídos e importados novamente. Deseja continuar?")) return;
  w.Executar([&w] { w.Produtos(); });
  w.Terminar();
}

// The question speaks of all stock moves, since Inventario deletes every one of the company's and
// not just earlier inventories.
void TImportacaoWendt::InventarioProduto() {
  Wendt w;
  if (!w.Comecar("As movimentações de estoque da empresa serão excluídas e o inventário dos produtos importado. "
                 "Deseja continuar?"))
    return;
  w.Executar([&w] { w.Inventario(); });
  w.Terminar();
}

void TImportacaoWendt::Duplicata() {
  Wendt w;
  // No confirmation is needed, as titles are only added; the cut-off date is asked once the source
  // is open.
  if (!w.Comecar({})) return;
  core::Date d;
  // Giving up the date ends the entry before Executar, so nothing is written.
  if (!corte(d)) return;
  w.Executar([&w, d] { w.Receber(d); });
  w.Terminar();
}

// Follows the same steps as Duplicata, with Pagar doing the work.
void TImportacaoWendt::Autpagto() {
  Wendt w;
  if (!w.Comecar({})) return;
  core::Date d;
  if (!corte(d)) return;
  w.Executar([&w, d] { w.Pagar(d); });
  w.Terminar();
}

}  // namespace orvane::import
