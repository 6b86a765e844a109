/*
 * Merges customers, suppliers and products of a Solvane database into the company's tables and
 * brings the partners' phone texts to one form. Each Importar connects to the source, then works
 * inside one Executar call: it walks the main table, looks up side tables by code, and puts each
 * row into a list of new records or a list of known ones. The lists are written after the walk,
 * parents before the contacts or stock items that carry their codes. A row that cannot be read
 * throws out of the walk, before any list is written.
 */
#include "import/legacy/solvane/importacao/dados.h"

#include <set>
#include <stdexcept>
#include <vector>

#include "session/rotina/strings.h"
#include "core/text.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace solvane {
namespace {

// One case of the phone table: the cleaned text's length, the characters some
// positions must hold ("pos:chars" joined by ';', empty: any), and the result
// made of parts joined by '|' ("a-b" the characters a to b, "D" the area code,
// anything else as written; "=" the text unchanged).
struct CasoFone {
  // Compared for equality with the size of the text once blanks and leading zeros are gone.
  std::size_t tamanho;
  // Positions count from 1. With "3:-;8:-" the third and the eighth character must both be a dash;
  // with "3:-/" the third may be a dash or a slash.
  const char* condicao;
  // Ranges are inclusive and must lie within tamanho, since montar cuts them without checking the
  // text's size again.
  const char* resultado;
};
// Searched from the top, and the first fit wins, so within a length the rows with a condition
// stand before the row without one. With {11, ""} above {11, "3:-/"}, "11-34567890" would become
// "(11)-34567890" instead of "(11)3456-7890".
constexpr CasoFone kCasosFone[] = {
    {8, "", "(|D|)|1-4|-|5-8"},
    {9, "9:.-", "1-8|-"},
    {9, "5:,-", "(|D|)|1-4|-|6-9"},
    {10, "5:-;1:*", "(|D|)|1-9"},
    {10, "", "(|1-2|)|3-6|-|7-10"},
    {11, "3:-/", "(|1-2|)|4-7|-|8-11"},
    {11, "", "(|1-2|)|3-11"},
    {12, "3:-;8:-", "(|1-2|)|4-7|-|9-12"},
    {12, "3:/;8:-", "(|1-2|)|4-7|-|9-12"},
    {12, "3:.;8:-", "(|1-2|)|4-7|-|9-12"},
    {12, "3:-;8:.", "(|1-2|)|4-7|-|9-12"},
    {13, "4:-;9:.", "(|2-3|)|5-8|-|10-13"},
    {13, "1:(;4:);9:-", "="},
    {13, "", "(|3-4|)|6-9|-|10-13"},
};

// Tests the conditions one by one and stops at the first that fails. An empty condition splits
// into nothing to test, so it fits any text of the right length.
bool atende(const std::string& t, const char* condicao) {
  for (const std::string& c : core::split(condicao, ';')) {
    if (c.empty()) continue;
    const auto p = c.find(':');
    const std::size_t pos = static_cast<std::size_t>(core::parseInt64(c.substr(0, p)));
    // The position is checked before it is used as an index: 0 or a place past the end counts as
    // no match. The search starts after the colon, so the position's own digits are not taken for
    // allowed characters.
    if (pos == 0 || pos > t.size() || c.find(t[pos - 1], p + 1) == std::string::npos) return false;
  }
  return true;
}

// Joins the parts in order. For "34567890", area code "11" and "(|D|)|1-4|-|5-8" the parts give
// "(", "11", ")", "3456", "-", "7890", that is "(11)3456-7890".
std::string montar(const std::string& t, const char* resultado, std::string_view ddd) {
  if (std::string_view(resultado) == "=") return t;
  std::string out;
  for (const std::string& parte : core::split(resultado, '|')) {
    const auto h = parte.find('-');
    if (parte == "D") {
      out += ddd;
    } else if (h != std::string::npos && h > 0 && h + 1 < parte.size() &&
               std::isdigit(static_cast<unsigned char>(parte[0]))) {
      const std::size_t a = static_cast<std::size_t>(core::parseInt64(parte.substr(0, h)));
      const std::size_t b = static_cast<std::size_t>(core::parseInt64(parte.substr(h + 1)));
      // From 1-based inclusive to substr's start and length: "5-8" becomes substr(4, 4).
      out += t.substr(a - 1, b - a + 1);
    } else {
      out += parte;
    }
  }
  return out;
}

std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }

// The code of a row of the source: digits only, within what the register's code holds;
// anything else refuses the whole import before it is written, naming the table and
// the code (a code is never made of the digits it happens to contain).
std::int64_t codigoDe(const std::string& codigo, const char* tabela, std::int64_t maximo = 2147483647) {
  // At most 18 digits always fit in 64 bits, so the parse cannot overflow and the limit is tested
  // on the true value. "007" gives 7; "12A", an empty code and "2147483648" reach the throw.
  if (!codigo.empty() && codigo.size() <= 18 && codigo.find_first_not_of("0123456789") == std::string::npos) {
    const std::int64_t v = core::parseInt64(codigo);
    if (v <= maximo) return v;
  }
  throw std::runtime_error("Código inválido na tabela " + std::string(tabela) + " do Solvane: '" + codigo + "'.");
}

// The company's own area code (from its phone), for the numbers without one.
std::string dddEmpresa(TImportacaoLegado& imp) {
  // A null or missing phone does not come back as a string and is treated as empty text.
  const core::Value v =
      imp.destino().scalar("select nufone1 from empresa where cdempresa=:e", {{"e", session().cdempresa()}});
  const std::string fone = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
  try {
    const std::int32_t ddd = TTelefone::DDD(fone);
    // Two digits are required of the area code: "(05)3456-7890" would give 5 and is refused like a
    // phone without one.
    if (ddd >= 10) return std::to_string(ddd);
  } catch (const std::exception&) {
  }
  throw std::runtime_error(
      "Informe o telefone da empresa com o DDD: os telefones sem DDD do Solvane recebem o da empresa.");
}

// The rows of a table by their code, read once.
class PorCodigo {
 public:
  // The query is owned here and stays open for the whole run, so a lookup per row does not send a
  // new select.
  PorCodigo(TImportacaoLegado& imp, const std::string& sql) : q_(imp.Ler(sql)) {}
  bool achar(const std::string& codigo) {
    // The code is tried as text and then as a number, so "12" is found whether the column holds
    // text or integers. A hit leaves the query on the found row, which q() then reads; the next
    // call moves it.
    return q_->locate("codigo", core::Value{codigo}) ||
           (!codigo.empty() && q_->locate("codigo", core::Value{static_cast<std::int64_t>(core::parseDouble(codigo))}));
  }
  db::Query& q() { return *q_; }

 private:
  std::unique_ptr<db::Query> q_;
};

// Null and any type other than the two integers give 0, which callers treat as "none".
std::int32_t inteiroDe(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return static_cast<std::int32_t>(*l);
  return 0;
}

// The address of a customer or supplier, when the source has one.
template <class P>
void endereco(TImportacaoLegado& imp, PorCodigo& enderecos, const std::string& codigo, P& p) {
  // Returns before touching the record, so a person without an address row keeps the state and
  // country that pessoa set. For the same reason pessoa has to run first.
  if (!enderecos.achar(codigo)) return;
  db::Query& e = enderecos.q();
  p.dsendereco = texto(e, "endereco");
  p.dscomplemento = texto(e, "complemento");
  p.nmbairro = texto(e, "BAIRRO");
  p.nucep = texto(e, "CEP");
  p.dsnumero = texto(e, "NUMERO");
  p.cduf = imp.Estado(texto(e, "uf"));
  // The city is looked up within its state, so an unknown state leaves the municipality as it was.
  if (p.cduf > 0) p.cdmunicipio = imp.Municipio(p.cduf, texto(e, "CIDADE"));
  // Both sides are compared in upper case, and the lowest code wins among equal names. A country
  // not found gives 0 here, overwriting the value from pessoa; the callers put the default back.
  p.cdpais = inteiroDe(imp.destino().scalar("select first 1 cdpais from pais where upper(nmpais)=:n order by cdpais",
                                            {{"n", core::upperLatin(core::trimBlanks(texto(e, "PAIS")))}}));
}

// Sets the fields customers and suppliers share. The callers then set their own name, which may
// fall back on rzsocial, and let endereco replace state and country where an address exists.
template <class P>
void pessoa(TImportacaoLegado& imp, db::Query& q, P& p, const std::string& ddd) {
  p.rzsocial = texto(q, "NOME");
  p.nucnpj = texto(q, "CNPJ");
  p.nucpf = texto(q, "CPF");
  p.nuinscest = texto(q, "IE");
  p.nuidentid = texto(q, "RG");
  p.cduf = imp.Estado(texto(q, "UF"));
  p.nufone1 = TFone::set_fone(texto(q, "TELEFONE"), ddd);
  p.nufax = TFone::set_fone(texto(q, "FAX"), ddd);
  p.nufone2 = TFone::set_fone(texto(q, "CELULAR"), ddd);
  p.dsobservacao = texto(q, "OBSERVACOES");
  p.cdpais = 1058;
}

// The table and key names are joined into the SQL and are literals at each call; the company and
// the code go in as parameters.
bool existe(TImportacaoLegado& imp, const char* tabela, const char* chave, std::int64_t codigo) {
  return inteiroDe(imp.destino().scalar(std::string("select count(*) from ") + tabela + " where cdempresa=:e and " +
                                            chave + "=:c",
                                        {{"e", session().cdempresa()}, {"c", codigo}})) > 0;
}

// A code of a record the company holds comes once: a second row of it would
// update the record again, the later row silently taking the place of the
// first. (A repeated new code is refused by the server at its insert.)
void umaVez(std::set<std::int64_t>& vistos, std::int64_t cd, const std::string& codigo, const char* tabela) {
  if (!vistos.insert(cd).second)
    throw std::invalid_argument("O código " + codigo + " aparece mais de uma vez na tabela " + tabela +
                                " do Solvane.");
}

// Concluir comes after the Executar call has returned, so a run that throws does not reach it.
bool terminar(TImportacaoLegado& imp, bool escreveu) {
  imp.Concluir();
  return escreveu;
}

}  // namespace
}  // namespace solvane

// Blanks go first, then leading zeros, so that the length can choose the case: "0 11 3456 7890"
// becomes "1134567890", ten characters, and then "(11)3456-7890".
std::string TFone::set_fone(std::string_view fone, std::string_view ddd) {
  std::string t = core::removeAll(fone, ' ');
  std::size_t zeros = 0;
  while (zeros < t.size() && t[zeros] == '0') ++zeros;
  t.erase(0, zeros);
  // A zero inside the parenthesis is not a leading character of the text and is dropped
  // separately: "(011)3456-7890" becomes "(11)3456-7890", which the table keeps as it is.
  if (t.rfind("(0", 0) == 0) t.erase(1, 1);
  for (const solvane::CasoFone& c : solvane::kCasosFone)
    if (c.tamanho == t.size() && solvane::atende(t, c.condicao)) return solvane::montar(t, c.resultado, ddd);
  // No case fits: the cleaned text is returned as it stands. Nine plain digits end here, for
  // instance.
  return t;
}

// Besides the main row, a customer takes its address and its e-mail from side tables, each found
// by the same code.
bool TImportacaoSolvaneCliente::Importar() {
  TImportacaoLegado imp("Importação Solvane");
  if (!imp.ConectarArquivo()) return false;
  // A row the layout does not fit, or one the server refuses, refuses the
  // whole run naming the row; nothing of it is written.
  bool escreveu = false;
  imp.Executar([&] {
    // Taken before the source is read, so a company phone without an area code ends the run at
    // once.
    const std::string ddd = solvane::dddEmpresa(imp);
    auto q = imp.Ler("select * from clientes");
    solvane::PorCodigo enderecos(imp, "select * from cli_enderecos");
    solvane::PorCodigo adicionais(imp, "select * from CLI_ADICIONAIS");
    imp.Iniciar(q->recordCount(), "Importando Cliente");
    // Kept apart because new records are inserted and known ones updated.
    masterdata::TclienteList novos, conhecidos;
    std::set<std::int64_t> vistos;
    masterdata::TitcontclienteList contatos;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      const std::string codigo = core::trimBlanks(solvane::texto(*q, "CODIGO"));
      // The row with code 0 is passed over; it is still counted as progress.
      if (codigo == "0") continue;
      const std::int64_t cd = solvane::codigoDe(codigo, "clientes");
      const bool conhecido = solvane::existe(imp, "cliente", "cdcliente", cd);
      if (conhecido) solvane::umaVez(vistos, cd, codigo, "clientes");
      masterdata::TCliente& c = conhecido ? *imp.Novo(conhecidos) : *imp.Novo(novos);
      // The stored record is read first and the source's fields are laid over it, so fields the
      // source does not give keep their stored values.
      if (conhecido) c.Select(imp.destino(), session().cdempresa(), cd);
      c.cdcliente = cd;
      solvane::pessoa(imp, *q, c, ddd);
      // Needs rzsocial, so it follows pessoa: a blank trade name takes the legal name.
      c.nmcliente = core::trimBlanks(solvane::texto(*q, "FANTASIA")).empty() ? c.rzsocial : solvane::texto(*q, "FANTASIA");
      c.tppessoa = solvane::texto(*q, "FIS_JUR");
      c.vllimite = q->field("LIMITE_CREDITO").asCurrency();
      c.cdstcliente = 1;
      if (adicionais.achar(codigo)) c.email = solvane::texto(adicionais.q(), "email");
      solvane::endereco(imp, enderecos, codigo, c);
      if (c.cdpais == 0) c.cdpais = 1058;
      // A known customer stops here: contacts are created just for new ones, so running the import
      // again does not add the same contact twice.
      if (conhecido) {
        c.AtribuirEdicao();
        continue;
      }
      c.AtribuirInsercao(imp.Agora());
      const std::string contato = solvane::texto(*q, "contato");
      if (!core::trimBlanks(contato).empty()) {
        masterdata::TItContCliente& k = *imp.Novo(contatos);
        k.cditcontcliente = imp.NovoCodigo("itcontcliente");
        k.nmitcontcliente = contato;
        k.cdcliente = cd;
        k.AtribuirInsercao(imp.Agora());
      }
    }
    // Customers go before contacts, whose cdcliente names them.
    imp.Inserir(novos);
    imp.Atualizar(conhecidos);
    imp.Inserir(contatos);
    // Contacts need no count of their own, since each belongs to a new customer already counted.
    escreveu = novos.Count() + conhecidos.Count() > 0;
  });
  return solvane::terminar(imp, escreveu);
}

// Follows the customers' course, with two differences: the kind of person comes from the CNPJ, and
// new suppliers have required fields.
bool TImportacaoSolvaneFornecedor::Importar() {
  TImportacaoLegado imp("Importação Solvane");
  if (!imp.ConectarArquivo()) return false;
  // A row the layout does not fit, or one the server refuses, refuses the
  // whole run naming the row; nothing of it is written.
  bool escreveu = false;
  imp.Executar([&] {
    const std::string ddd = solvane::dddEmpresa(imp);
    auto q = imp.Ler("select * from fornecedores");
    solvane::PorCodigo enderecos(imp, "select * from for_enderecos");
    imp.Iniciar(q->recordCount(), "Importando Fornecedor");
    masterdata::TfornecedorList novos, conhecidos;
    std::set<std::int64_t> vistos;
    masterdata::TitcontfornecedorList contatos;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      const std::string codigo = core::trimBlanks(solvane::texto(*q, "CODIGO"));
      if (codigo == "0") continue;
      const std::int64_t cd = solvane::codigoDe(codigo, "fornecedores");
      const bool conhecido = solvane::existe(imp, "fornecedor", "cdfornecedor", cd);
      if (conhecido) solvane::umaVez(vistos, cd, codigo, "fornecedores");
      masterdata::TFornecedor& f = conhecido ? *imp.Novo(conhecidos) : *imp.Novo(novos);
      if (conhecido) f.Select(imp.destino(), session().cdempresa(), cd);
      f.cdfornecedor = cd;
      solvane::pessoa(imp, *q, f, ddd);
      f.nmfornecedor = core::trimBlanks(solvane::texto(*q, "FANTASIA")).empty() ? f.rzsocial
                                                                               : solvane::texto(*q, "FANTASIA");
      // Decided by the CNPJ: blank makes a natural person, anything else a company.
      f.tppessoa = core::trimBlanks(f.nucnpj).empty() ? "F" : "J";
      f.cdstfornecedor = 1;
      solvane::endereco(imp, enderecos, codigo, f);
      if (f.cdpais == 0) f.cdpais = 1058;
      if (conhecido) {
        f.AtribuirEdicao();
        continue;
      }
      // Checked for new suppliers alone, as known ones have already left the loop body. The name
      // falls back on the legal name, so a row with both blank stops at this message, and one with
      // just the trade name stops at the next.
      if (core::trimBlanks(f.nmfornecedor).empty()) throw std::runtime_error("Nome do Fornecedor é um campo obrigatório.");
      if (core::trimBlanks(f.rzsocial).empty()) throw std::runtime_error("Razão Social é um campo obrigatório.");
      f.AtribuirInsercao(imp.Agora());
      if (f.dtcadastro.isEmpty()) f.dtcadastro = core::Date(imp.Agora());
      const std::string contato = solvane::texto(*q, "contato");
      if (!core::trimBlanks(contato).empty()) {
        masterdata::TItContFornecedor& k = *imp.Novo(contatos);
        k.cditcontfornecedor = imp.NovoCodigo("itcontfornecedor");
        k.nmitcontfornecedor = contato;
        k.cdfornecedor = cd;
        k.AtribuirInsercao(imp.Agora());
      }
    }
    imp.Inserir(novos);
    imp.Atualizar(conhecidos);
    imp.Inserir(contatos);
    escreveu = novos.Count() + conhecidos.Count() > 0;
  });
  return solvane::terminar(imp, escreveu);
}

// A product may also bring an opening stock, written as one move with one item.
bool TImportacaoSolvaneProduto::Importar() {
  TImportacaoLegado imp("Importação Solvane");
  if (!imp.ConectarArquivo()) return false;
  // A row the layout does not fit, or one the server refuses, refuses the
  // whole run naming the row; nothing of it is written.
  bool escreveu = false;
  imp.Executar([&] {
    // Simple national (regimes 1 and 2): the situation is the CSOSN.
    const std::int32_t regime = solvane::inteiroDe(imp.destino().scalar(
        "select coalesce(cdtpregime, 0) from empresa where cdempresa=:e", {{"e", session().cdempresa()}}));
    // Decides which source column is read for the tax situation below and how many digits are
    // taken from it.
    const bool simples = regime == 1 || regime == 2;
    auto q = imp.Ler("select * from estoque");
    solvane::PorCodigo adicionais(imp, "select * from est_adicionais");
    const core::Date hoje(imp.Agora());
    imp.Iniciar(q->recordCount(), "Importando Produto");
    stock::TProdutoList novos, conhecidos;
    std::set<std::int64_t> vistos;
    stock::TmovtoList movtos;
    stock::TitmovtoList itens;
    for (; !q->eof(); q->next()) {
      imp.Avancar();
      const std::string codigo = core::trimBlanks(solvane::texto(*q, "CODIGO"));
      if (codigo == "0") continue;
      // The cast loses nothing: codigoDe has already refused codes above 2147483647.
      const std::int32_t cd = static_cast<std::int32_t>(solvane::codigoDe(codigo, "estoque"));
      const bool conhecido = solvane::existe(imp, "produto", "cdproduto", cd);
      if (conhecido) solvane::umaVez(vistos, cd, codigo, "estoque");
      stock::TProduto& p = conhecido ? *imp.Novo(conhecidos) : *imp.Novo(novos);
      if (conhecido) p.Select(imp.destino(), session().cdempresa(), cd);
      p.cdproduto = cd;
      p.nmproduto = solvane::texto(*q, "NOME");
      p.dsproduto = solvane::texto(*q, "DESCRICAO");
      p.cdunidade = imp.Unidade(solvane::texto(*q, "UND_V"));
      p.vlcusto = q->field("PRECO_CUSTO").asCurrency();
      p.vlvenda = q->field("PRECO_CONS").asCurrency();
      p.dsobservacao = solvane::texto(*q, "OBS");
      if (adicionais.achar(codigo)) {
        db::Query& a = adicionais.q();
        // The last price serves as sale price when the main table has none.
        if (p.vlvenda.raw() == 0) p.vlvenda = a.field("ultimo_preco").asCurrency();
        p.nuclfiscal = solvane::texto(a, "ncm");
        const std::string st = core::trimBlanks(solvane::texto(a, simples ? "CSOSN" : "st"));
        // The first character is the origin and the rest the situation: "0102" gives "0" and "102"
        // under the simple regime, "060" gives "0" and "60" otherwise. With one character there is
        // an origin and no situation.
        p.nusticms = st.size() > 1 ? st.substr(1, simples ? 3 : 2) : std::string();
        p.cdorigem = st.substr(0, 1);
        if (!simples) {
          p.nustpis = solvane::texto(a, "pis_st");
          p.alpis = a.field("pis_aliq").asDouble();
          p.nustcofins = solvane::texto(a, "cofins_st");
          p.alcofins = a.field("cofins_aliq").asDouble();
        }
        p.cdtpitem = imp.TipoItem(solvane::texto(a, "tipo_item"));
        db::Statement g(imp.destino(), "select first 1 cdgrupo, nunivel from grupo where cdempresa=:e and nunivel=:n");
        g.setAll({{"e", session().cdempresa()}, {"n", solvane::texto(a, "tipo_item")}});
        g.execute();
        // Without a group of that level, the product keeps the group and level it had.
        if (g.fetch()) {
          p.cdgrupo = static_cast<std::int32_t>(g.asInt64(0));
          p.nunivel = g.asString(1);
        }
      }
      // Known products leave before the stock part, so a repeated run does not add their opening
      // stock again.
      if (conhecido) {
        p.AtribuirEdicao();
        continue;
      }
      p.AtribuirInsercao(imp.Agora());
      const double qtd = q->field("qtd").asDouble();
      // Zero and negative quantities create no move.
      if (qtd > 0) {
        stock::TMovto& m = *imp.Novo(movtos);
        m.cdmovto = imp.NovoCodigo("movto");
        m.cdtpmovto = 2;
        m.dtemissao = hoje;
        m.AtribuirInsercao(imp.Agora());
        stock::TItmovto& i = *imp.Novo(itens);
        i.cditmovto = imp.NovoCodigo("itmovto");
        // Move and item get their codes during the walk, which lets the item refer to its move
        // before either is written.
        i.cdmovto = m.cdmovto;
        i.cdproduto = cd;
        i.qtitem = qtd;
        i.cddigitado = codigo;
        i.AtribuirInsercao(imp.Agora());
      }
    }
    // Products first, then the moves, then the items that refer to both.
    imp.Inserir(novos);
    imp.Atualizar(conhecidos);
    imp.Inserir(movtos);
    imp.Inserir(itens);
    escreveu = novos.Count() + conhecidos.Count() > 0;
  });
  return solvane::terminar(imp, escreveu);
}

// Says nothing when Importar gives false, which covers a source not connected and a run without
// rows.
void ImportarSolvaneCliente() {
  if (TImportacaoSolvaneCliente().Importar()) session().interaction().inform("Importação concluída!");
}
void ImportarSolvaneFornecedor() {
  if (TImportacaoSolvaneFornecedor().Importar()) session().interaction().inform("Importação concluída!");
}
void ImportarSolvaneProduto() {
  if (TImportacaoSolvaneProduto().Importar()) session().interaction().inform("Importação concluída!");
}

}  // namespace orvane::import
