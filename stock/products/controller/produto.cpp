/*
 * Applies the product rules that document lines and the product form depend on: whether a product
 * may be used, which product a typed code means, its rates and last purchase, unit conversion and
 * duplicates. Failures are reported in three ways. The Check methods and CodigoProdutoDigitado
 * raise ValidationError, VerificarTblOrigem informs the user and gives false, and the Repete
 * methods fill a message and give true. The methods keep no state between calls and only read the
 * database. Typed text becomes a number only through codigoInteiro, whose -1 the callers must
 * handle.
 */
#include "stock/products/controller/produto.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/tabelaibttax.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/products/controller/produto_impl.h"
#include "stock/products/orm/listas_produtos.h"
#include "stock/products/orm/produto.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace produto_impl {

std::int64_t E() { return session().cdempresa(); }

// Only the characters 0 to 9 count, whatever the locale, so a sign, dot or blank makes the text no
// number. The empty text needs its own test, because std::all_of is true for an empty range.
bool soDigitos(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives -1 for text that is no code: "0012" gives 12 and "12a" gives -1. Each number of 18 digits
// fits 64 bits, so std::stoll cannot overflow; a caller that needs 32 bits must test the range
// itself.
std::int64_t codigoInteiro(const std::string& texto) {
  if (!soDigitos(texto) || texto.size() > 18) return -1;
  return std::stoll(texto);
}

std::string cdnm(const TProduto& p) { return std::to_string(p.cdproduto) + " - " + p.nmproduto; }

}  // namespace produto_impl

using namespace produto_impl;

namespace {

// The document tables whose release flag a product carries.
constexpr std::array<const char*, 9> kTabelasLiberacao = {
    "saida", "entrada", "pedido", "ordcompra", "orcamento", "pedidomaterial", "ordserv", "requisicao", "movto"};

// The comparison is exact and the list is in lower case, so callers lower the name first.
bool tabelaLiberacao(const std::string& t) {
  return std::find(kTabelasLiberacao.begin(), kTabelasLiberacao.end(), t) != kTabelasLiberacao.end();
}

// The release flag of the product for a document table.
std::string liberacao(const TProduto& p, const std::string& tabela) {
  // The column name is built from the table's, "saida" giving "bosaida". A column that does not
  // exist gives an empty text, which is not "S" and so counts as not released.
  const auto* c = p.meta().find("bo" + tabela);
  return c ? core::displayText(c->get(p)) : std::string();
}

std::string obrigatorio(const TProduto& p, const std::string& campo) {
  return "Produto " + cdnm(p) + "\r" + campo + " é um campo obrigatório no cadastro de produto.\r" +
         "Altere o cadastro do produto para continuar.";
}

std::string nmexibe(const std::string& tabela) { return session().tabelas().nmexibe(tabela); }

// Reduces a typed NCM to its digits: "8471.30.12" gives "84713012".
std::string digitos(const std::string& t) {
  std::string out;
  for (char c : t)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

// ================================================================ checks

void TControllerProduto::Checkboativar(TProduto& produto) {
  if (produto.boativar != "S") throw core::ValidationError("Produto está desativado.\r" + produto.msgdesativado());
}

void TControllerProduto::Checkcdtpitem(TProduto& produto) {
  if (produto.cdtpitem.empty()) throw core::ValidationError(obrigatorio(produto, "tipo de item"));
}

// Raises at the first rule that fails, so the order decides which message is seen. bonuclfiscal
// only controls whether an NCM can be required; one that is filled in is checked for form either
// way.
void TControllerProduto::CheckDados(TProduto& produto, const std::string& atblorigem, bool bonuclfiscal) {
  Checkboativar(produto);
  if (produto.boauxiliar == "S") throw core::ValidationError("Produto auxiliar.\r" + produto.msgdesativado());
  Checkcdtpitem(produto);
  if (produto.cdorigem.empty()) throw core::ValidationError(obrigatorio(produto, "origem"));
  const std::string& ncm = produto.nuclfiscal;
  // "847130" has six characters and is refused here for an item type that requires an NCM. "00"
  // passes and is judged in the next block.
  if (bonuclfiscal && listasProdutos().tpitem.bonuclfiscal(produto.cdtpitem) &&
      (ncm.empty() || (ncm.size() < 8 && ncm != "00")))
    throw core::ValidationError("NCM é um campo obrigatório no cadastro do produto\rquando o tipo de item for \"" +
                                produto.cdtpitem + "\".\rFavor alterar o produto " + cdnm(produto) + "\r" +
                                "para poder continuar.");
  // An empty NCM that was not required skips these tests. The digits are counted, not the
  // characters: "8471.30.12" is ten characters long and passes with its eight digits.
  if (!ncm.empty()) {
    if (ncm == "00") {
      if (produto.cdtpitem != "09")
        throw core::ValidationError("NCM 00 só pode ser usado se o tipo de item for 09 - Serviço.");
    } else if (digitos(ncm).size() != 8) {
      throw core::ValidationError(
          "O NCM deve ter 8 caracteres se for preenchido.\rAltere o cadastro do produto para poder continuar.");
    } else if (digitos(ncm) == "12345678") {
      throw core::ValidationError("NCM " + ncm + " inválido no produto " + produto.nmproduto + ".");
    }
  }
  if (produto.cdtpproduto == 0) throw core::ValidationError(obrigatorio(produto, "tipo de produto"));
  if (produto.cdgrupo == 0) throw core::ValidationError(obrigatorio(produto, "Grupo"));
  if (produto.cdunidade == 0) throw core::ValidationError(obrigatorio(produto, "unidade"));
  // A document table outside the list has no release flag, so the product is accepted for it.
  const std::string tabela = core::lowerAscii(atblorigem);
  if (!tabelaLiberacao(tabela) || liberacao(produto, tabela) == "S") return;
  std::string texto = "Produto " + cdnm(produto) + "\r";
  if (!produto.cdalternativo.empty()) texto += "Código alternativo " + produto.cdalternativo + "\r";
  if (!produto.cdcodfornecedor.empty()) texto += "Código de Fábrica " + produto.cdcodfornecedor + "\r";
  throw core::ValidationError(texto + "não está liberado para " + nmexibe(tabela) + ".");
}

bool TControllerProduto::VerificarTblOrigem(std::int32_t codigo, const std::string& tblorigem) {
  if (tblorigem.empty()) return true;
  const std::string tabela = core::lowerAscii(tblorigem);
  TProduto p;
  p.Select(std::int64_t{codigo});
  // A table name outside the list ends in the message and false here, whereas CheckDados lets it
  // pass.
  if (tabelaLiberacao(tabela) && liberacao(p, tabela) == "S") return true;
  session().interaction().inform("Produto não está liberado para " + nmexibe(tabela) + ".");
  return false;
}

// ================================================================ typed code

namespace {

// The first product (by code) whose column holds exactly the text: the
// alternative code compares case- and accent-blind in the database, so the
// candidates are compared again here.
std::int32_t porTextoExato(const char* coluna, const std::string& texto) {
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, std::string("select cdproduto, ") + coluna + " from produto where cdempresa=:e and " + coluna +
                           "=:t order by cdproduto");
  // A text longer than the column holds is no product's code.
  const std::vector<std::string>& nomes = st.paramNames();
  // The column's size is taken from the prepared statement's parameter, so no length is repeated
  // in the code. A size of 0 sets no limit.
  for (std::size_t i = 0; i < nomes.size(); ++i)
    if (nomes[i] == "t" && st.paramDefs()[i].size > 0 &&
        core::utf8Length(texto) > static_cast<std::size_t>(st.paramDefs()[i].size))
      return 0;
  st.setAll({{"e", E()}, {"t", texto}});
  st.execute();
  std::int32_t achado = 0;
  // Stops at the first exact match, and the ordering makes that the lowest code. If "ab1" is typed
  // and the database returns product 5 with "AB1" and product 9 with "ab1", row 5 is passed over
  // and 9 is the result.
  while (achado == 0 && st.fetch())
    if (st.asString(1) == texto) achado = static_cast<std::int32_t>(st.asInt64(0));
  st.closeCursor();
  tr.commit();
  return achado;
}

}  // namespace

// The order of the lookups settles clashes. If "100" is the factory code of product 7, the result
// is 7 even when a product 100 exists; an alternative code "100" would be tried last.
std::int32_t TControllerProduto::CodigoProdutoDigitado(const std::string& codigo) {
  if (codigo.empty()) return 0;
  if (const std::int32_t p = porTextoExato("cdcodfornecedor", codigo); p != 0) return p;
  // The range is tested before the query and the cast, so a longer number is not cut down to
  // another product's code. Text that is no number arrives as -1, fails the first test and goes on
  // to the alternative code.
  if (const std::int64_t n = codigoInteiro(codigo);
      n > 0 && n <= INT32_MAX &&
      TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:p", {{"e", E()}, {"p", n}}) > 0)
    return static_cast<std::int32_t>(n);
  if (const std::int32_t p = porTextoExato("cdalternativo", codigo); p != 0) return p;
  throw core::ValidationError("Código " + codigo + " inexistente na tabela Produto");
}

// ================================================================ rates

double TControllerProduto::VerificarComissao(std::int32_t acdproduto, double prcomissao) {
  // The product's own rate comes before the caller's. With flag "S", a product rate of 3 wins over
  // a given 5, and a product rate of 0 gives 5. Without the flag the result is 0.
  TProduto p;
  p.Select(std::int64_t{acdproduto});
  if (p.bocomissao != "S") return 0;
  return p.prcomissao != 0 ? p.prcomissao : prcomissao;
}

double TControllerProduto::ObterPrtotaltributo(std::int32_t cdcfop, const std::string& nuclfiscal,
                                               const std::string& cdorigem) {
  auto* sessao = app::TSessao::instance();
  // An operation without this calculation, a missing argument and an NCM not found all give 0, so
  // the caller cannot tell them from a true rate of 0. The CFOP is looked up only once the three
  // arguments are filled.
  if (cdcfop == 0 || nuclfiscal.empty() || cdorigem.empty() || !sessao->cfop.bocalcularibpt(cdcfop)) return 0;
  // The table keys the NCM as a number: its digits, the dots of a typed NCM left out.
  const std::string ncm = digitos(nuclfiscal);
  // Text without a single digit must stop here, because std::stoll throws on an empty text.
  if (ncm.empty() || ncm.size() > 9) return 0;
  fiscal::TtabelaibttaxList t;
  if (!t.LerSql("select first 1 * from tabelaibttax where cduf=:u and cdncm=:n",
                {{"u", std::int64_t{sessao->empresa.cduf}}, {"n", std::stoll(ncm)}}))
    return 0;
  // One table row holds several rates; whether the product's origin counts as national selects the
  // one returned.
  return t[0].aliquota(sessao->origem.bonacional(cdorigem));
}

namespace {
// Builds the query for one column of the latest purchase item. Items of the same date are ordered
// by entry code and then item code, both descending, so the choice among them is fixed. The column
// name is joined into the text and must come from the code, not from a user.
std::string ultimaCompra(const std::string& coluna, bool comIcms) {
  return "select first 1 itentrada." + coluna +
         " from itentrada inner join entrada on entrada.cdempresa=itentrada.cdempresa and "
         "entrada.cdentrada=itentrada.cdentrada inner join cfop on cfop.cdcfop=itentrada.cdcfop "
         "where itentrada.cdempresa=:e and itentrada.cdproduto=:p and cfop.bocompra='S' and entrada.dtsaida<=:d" +
         std::string(comIcms ? " and itentrada.alicms>0" : "") +
         " order by entrada.dtsaida desc, entrada.cdentrada desc, itentrada.cditentrada desc";
}
}  // namespace

core::Currency TControllerProduto::getVlUltimaCompra(std::int32_t codigo, core::Date data) {
  return TGetSQL::getCurr(ultimaCompra("vlunitario", false), {{"e", E()}, {"p", std::int64_t{codigo}}, {"d", data}});
}

// Items without ICMS are skipped, so this may read an older purchase than getVlUltimaCompra. With
// a rate of 0 on the 10th and 18 on the 5th, the value comes from the 10th and the rate from the
// 5th.
core::Currency TControllerProduto::getAlICMSUltimaCompra(std::int32_t codigo, core::Date data) {
  return core::Currency::fromDouble(
      TGetSQL::getDouble(ultimaCompra("alicms", true), {{"e", E()}, {"p", std::int64_t{codigo}}, {"d", data}}));
}

// ================================================================ two units

double TControllerProduto::CalcularQtitem(const std::string& abodividir, double qtitem2, double prunidade) {
  // With a factor of 12 and 3 in the second unit, "S" gives 36 and another flag gives 0.25. The
  // test for 0 keeps the division from running without a factor.
  if (prunidade == 0) return 0;
  return abodividir == "S" ? qtitem2 * prunidade : qtitem2 / prunidade;
}

// The inverse of CalcularQtitem for the same flag and factor: 36 with "S" and 12 gives 3 again,
// and 0.25 without "S" gives 3 too.
double TControllerProduto::CalcularQtItem2(const std::string& abodividir, double qtitem, double prunidade) {
  if (prunidade == 0) return 0;
  return abodividir == "S" ? qtitem / prunidade : qtitem * prunidade;
}

// ================================================================ duplicates

bool TControllerProduto::existeNomeProduto(const std::string& nome, const std::string& codigo) {
  // Without a code the name is upper-cased and all of the company's products count, inactive ones
  // included. With a code the name is compared as given, only active products count, and the
  // product itself is left out.
  if (codigo.empty())
    return TGetSQL::getInt("select count(*) from produto where cdempresa=:e and nmproduto=:n",
                           {{"e", E()}, {"n", core::upperLatin(nome)}}) > 0;
  return TGetSQL::getInt(
             "select count(*) from produto where cdempresa=:e and boativar='S' and cdproduto<>:c and nmproduto=:n",
             {{"e", E()}, {"c", std::max<std::int64_t>(codigoInteiro(codigo), -1)}, {"n", nome}}) > 0;
}

namespace {

// The first other product whose column holds the text: "code - name", or "".
std::string outroProduto(const std::string& coluna, const core::Value& valor, const std::string& cdproduto) {
  // A product code that is empty or no number becomes -1, which equals no positive code, so no
  // such product is excluded from the search.
  db::Params p{{"e", E()}, {"v", valor}, {"c", std::max<std::int64_t>(codigoInteiro(cdproduto), -1)}};
  // The coalesce is needed because joining a null name would make the whole text null, and a
  // duplicate without a name could not be reported.
  const std::string sql = "select first 1 cdproduto || ' - ' || coalesce(nmproduto, '') from produto where "
                          "cdempresa=:e and " + coluna + "=:v and cdproduto<>:c order by cdproduto";
  return TGetSQL::getStr(sql, p);
}

// The arrays run in parallel: position i holds a column, the start of its message and the end. The
// first hit fills mensagem and gives true; with no hit mensagem is left untouched.
bool repete(const std::string& texto, const std::string& cdproduto, std::string& mensagem,
            const std::array<const char*, 3>& colunas, const std::array<const char*, 3>& inicios,
            const std::array<const char*, 3>& fins) {
  // Only the first two columns hold text. The third check compares the numeric product code and
  // needs the conversion that follows.
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string outro = outroProduto(colunas[i], texto, cdproduto);
    if (!outro.empty()) {
      mensagem = std::string(inicios[i]) + outro + ".\r" + fins[i];
      return true;
    }
  }
  const std::int64_t n = codigoInteiro(texto);
  // A text such as "A-12" cannot equal a product code, and a number beyond 32 bits is not searched
  // for either.
  if (n > 0 && n <= INT32_MAX) {
    const std::string outro = outroProduto("cdproduto", n, cdproduto);
    if (!outro.empty()) {
      mensagem = std::string(inicios[2]) + outro + ".\r" + fins[2];
      return true;
    }
  }
  return false;
}

}  // namespace

// True means the code is taken. The alternative codes are searched first, so a text that clashes
// in several columns is reported as a repeated alternative code.
bool TControllerProduto::RepeteCdDigitado(const std::string& cddigitado, const std::string& cdproduto,
                                          std::string& mensagem) {
  const char* fim = "Digite um código alternativo diferente para prosseguir.";
  return repete(cddigitado, cdproduto, mensagem, {"cdalternativo", "cdcodfornecedor", "cdproduto"},
                {"Código Alternativo igual ao produto \r", "Código Alternativo igual ao código de fábrica no produto \r",
                 "Código Alternativo igual ao código do produto \r"},
                {fim, fim, fim});
}

// Same search as RepeteCdDigitado with the factory codes first, so the order of the columns and of
// the messages must be changed together.
bool TControllerProduto::RepeteCdProdFabrica(const std::string& cdprodfabrica, const std::string& cdproduto,
                                             std::string& mensagem) {
  const char* outros = "Digite um código de fábrica diferente para prosseguir.";
  return repete(cdprodfabrica, cdproduto, mensagem, {"cdcodfornecedor", "cdalternativo", "cdproduto"},
                {"Código de Fábrica igual ao produto\r", "Código de Fábrica igual ao código alternativo no produto\r",
                 "Código de fábrica igual ao código do produto\r"},
                {"Digite um código fábrica diferente para prosseguir.", outros, outros});
}

// The link is read one way: cdembalagem must be listed as packaging of cdproduto, and the reverse
// is not looked up.
bool TControllerProduto::embalagemFazParteProduto(std::int32_t cdproduto, std::int32_t cdembalagem) {
  return TGetSQL::getInt(
             "select count(*) from itprodutoembalagem where cdempresa=:e and cdproduto=:p and cdprodutoembalagem=:m",
             {{"e", E()}, {"p", std::int64_t{cdproduto}}, {"m", std::int64_t{cdembalagem}}}) > 0;
}

}  // namespace orvane::stock
