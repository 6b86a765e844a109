/*
 * Copies records from a source database into the current company's tables, in three sequences:
 * commercial data, workshop data and stock. Each sequence asks for confirmation, builds an Oskel
 * object and runs its methods as separate steps; a step reads source rows, fills record lists in
 * memory, writes them and commits through Fechar. Later steps lean on earlier ones through the
 * target tables, since documents look up customers, suppliers, products, employees and vehicles
 * there. The product step parks quantity and average cost in qtestmax and vlcustoproducao, which
 * the stock sequence turns into moves and average cost. States and municipalities not found are
 * gathered in one set and shown when the sequence ends.
 */
#include "import/legacy/oskel/importacao/oskel.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "session/classe/cep.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/bank/accounts/orm/conta.h"
#include "finance/bank/accounts/orm/movbancario.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/company/orm/funcionario.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "masterdata/reference/model/fiscal.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/sessioncontext.h"
#include "receipts/entries/orm/entrada.h"
#include "services/orders/orm/ordserv.h"
#include "stock/products/orm/cor.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/hcustomedio.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace oskel {

// Item type and the product group it files the product in.
struct GrupoTipoItem {
  // Compared as exact text, so "1" does not match "01". The view points at a string literal, which
  // outlives the table.
  std::string_view cdtpitem;
  std::int32_t cdgrupo;
};
constexpr GrupoTipoItem kGruposTipoItem[] = {{"01", 1}, {"02", 3}, {"03", 4},  {"04", 5},  {"05", 6},  {"06", 7},
                                            {"07", 8}, {"08", 9}, {"09", 10}, {"10", 11}, {"99", 99}, {"00", 100}};
// This is also the group of type "01", so products of a blank or unlisted type land beside those.
constexpr std::int32_t kGrupoOutroTipoItem = 1;

// Purchase CFOPs Oskel wrote that the items take as another.
struct CfopItem {
  // The code read from the source note, which the receipt's header keeps; the other field is what
  // its items get instead.
  std::int32_t nota;
  std::int32_t item;
};
constexpr CfopItem kCfopsItem[] = {{1228, 1128}};

// Searches the table in order: "04" gives 5, while "11" or a blank type falls through to
// kGrupoOutroTipoItem, which is 1.
std::int32_t GrupoDoTipoItem(std::string_view cdtpitem) {
  for (const GrupoTipoItem& g : kGruposTipoItem)
    if (g.cdtpitem == cdtpitem) return g.cdgrupo;
  return kGrupoOutroTipoItem;
}

// An operation that is empty after cleaning gives CFOP 0 rather than an error. Other text is
// parsed as a 64-bit number and narrowed by Int32DaFonte, which also receives the field's name.
std::int32_t CfopDoTexto(const std::string& operacao) {
  const std::string t = core::trimBlanks(app::TXStr::removechar(operacao));
  if (t.empty()) return 0;
  return Int32DaFonte(core::parseInt64(t), "CFOP");
}

// 1228 comes back as 1128; a code outside the table, such as 1102, comes back unchanged.
std::int32_t CfopDoItem(std::int32_t cdcfop) {
  for (const CfopItem& c : kCfopsItem)
    if (c.nota == cdcfop) return c.item;
  return cdcfop;
}

namespace {

std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }
// Keeps at most the leftmost n of the text, as for the 20 allowed to COMPLEMENTO.
std::string texto(db::Query& q, const char* campo, std::size_t n) { return esquerda(texto(q, campo), n); }

// A whole number written in the text (blanks around allowed).
bool inteiro(const std::string& s, std::int64_t& valor) {
  // The output is written only on success, so a caller that preset it to 0 still has 0 after a
  // refusal. "42", " 42 " and "-7" are accepted; "", "-", "+7" and "4.2" are refused.
  const std::string t = core::trimBlanks(s);
  if (t.empty()) return false;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  // Eighteen digits stay below the 64-bit limit of about 9.22e18, so std::stoll cannot overflow. A
  // longer text is refused even if its value would fit, for instance one padded with zeros.
  if (t.size() > 18) return false;
  valor = std::stoll(t);
  return true;
}

// Accepts a count in whichever type the query returns it. A double loses its fraction, text must
// be a whole number, and anything else, null included, gives 0, which Existe takes as "no row".
std::int64_t inteiroDe(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v)) {
    std::int64_t n = 0;
    if (inteiro(*s, n)) return n;
  }
  return 0;
}

// One object serves one sequence. It keeps the company's cached state and municipality and the set
// of unknown places across the steps, while the lists and code sets belong to each step and are
// built anew.
class Oskel : public TImportacaoLegado {
 public:
  Oskel() : TImportacaoLegado("Importação Oskel", 1) {}

  bool Conectar() {
    pessoa().inform("Conectar ao banco de dados.");
    // Oskel's databases keep triggers of their own that an attachment of
    // another program must not run.
    return ConectarServidor(true);
  }

  // Ends the step: its writes are committed together.
  void Fechar() { Concluir(); }

  // States and municipalities the source names and the company does not know:
  // written as the company's own, listed at the end of the sequence.
  void Terminar() {
    // The set holds each text once and in sorted order, so a state missing from 500 rows takes one
    // line of the message.
    std::string msg = "Importação concluída";
    if (!desconhecidos_.empty()) {
      msg += "\n\nGravados com o estado ou o município da empresa, por não existirem no cadastro:";
      for (const std::string& d : desconhecidos_) msg += "\n" + d;
    }
    pessoa().inform(msg);
  }

  // ---- conversions
  std::int32_t EstadoOuDaEmpresa(const std::string& sguf) {
    // A result above 0 means the state was found. A blank name takes the fallback too, and is
    // listed as an empty pair of quotes.
    const std::int32_t cduf = Estado(sguf);
    if (cduf > 0) return cduf;
    desconhecidos_.insert("Estado \"" + core::trimBlanks(sguf) + "\"");
    return Empresa().first;
  }
  std::int32_t MunicipioOuDaEmpresa(std::int64_t cdmunicipio) {
    // The range is tested before the cast: a 64-bit code such as 4294967297 would otherwise wrap
    // to 1 and might match another municipality. A source code of 0 also falls back and is listed
    // as "Município 0".
    if (cdmunicipio > 0 && cdmunicipio <= std::numeric_limits<std::int32_t>::max() &&
        MunicipioExiste(static_cast<std::int32_t>(cdmunicipio)))
      return static_cast<std::int32_t>(cdmunicipio);
    desconhecidos_.insert("Município " + std::to_string(cdmunicipio));
    return Empresa().second;
  }
  std::int32_t MunicipioDoNomeOuDaEmpresa(const std::string& nome) {
    // The mechanics' table gives the city as text, so the search goes by name, with 0 in the place
    // of the code.
    const std::int32_t m = Municipio(0, nome);
    if (m > 0) return m;
    desconhecidos_.insert("Município \"" + core::trimBlanks(nome) + "\"");
    return Empresa().second;
  }
  std::int32_t Pais(std::int64_t cdpais) {
    // A country that is not found becomes 1058 without entering the list of unknown places, unlike
    // states and municipalities.
    if (cdpais > 0 && Existe("select count(*) from pais where cdpais=:c", cdpais)) return static_cast<std::int32_t>(cdpais);
    return 1058;
  }

  // The legacy key of a row kept as the new code: a row without it would
  // become code 0, so it refuses the step.
  static std::int64_t Chave(db::Query& q, const char* campo) {
    const db::Field f = q.field(campo);
    // Null and a text of blanks both count as missing. A written 0 is not blank, so it passes.
    if (f.isNull() || core::trimBlanks(f.asString()).empty())
      throw std::invalid_argument(std::string("Campo ") + campo + " vazio.");
    return f.asInt64();
  }

  // Whether the statement (code :c, company :e when it names one) counts a row.
  bool Existe(const std::string& sql, std::int64_t codigo) {
    db::Params p{{"c", codigo}};
    // The country query has no company in it, so the company is bound only when the statement
    // mentions it. This is a plain text search: another parameter whose name begins with e would
    // trigger it as well.
    if (sql.find(":e") != std::string::npos) p.add("e", session().cdempresa());
    return inteiroDe(destino().scalar(sql, p)) > 0;
  }
  // The company's codes of a table.
  std::set<std::int64_t> Codigos(const std::string& tabela, const std::string& coluna) {
    // Steps load this set once and test codes in memory instead of querying for each row. Those
    // that add codes to their copy also use it to catch repeats within the source.
    std::set<std::int64_t> s;
    // Table and column names cannot be bound as parameters, so both pass checkSqlIdentifier before
    // they enter the statement.
    db::Statement st(destino(), "select " + core::checkSqlIdentifier(coluna) + " from " +
                                    core::checkSqlIdentifier(tabela) + " where cdempresa=:e");
    st.set("e", session().cdempresa());
    st.execute();
    while (st.fetch()) s.insert(st.asInt64(0));
    return s;
  }

  template <class R>
  void Carimbar(R& r) {
    // The insertion stamp is set even on rows that will be updated; Fornecedores and Produtos call
    // AtribuirEdicao after it for those. The company must be set here, because the source rows do
    // not carry it.
    r.AtribuirInsercao(Agora());
    r.cdempresa = session().cdempresa();
  }
  template <class R>
  void InserirUm(R& r) {
    // Writes at once instead of through a list, so the row is already in its table when the
    // documents that refer to it are inserted.
    Carimbar(r);
    r.Insert(true);
    destino().execute(r.SQLInsert(), r.AllParams());
  }

  // The account the settlements of the step go to, asked; 0 when the person
  // gives up (the step is not run).
  std::int32_t ContaBaixa() {
    std::string lista;
    {
      db::Statement st(destino(), "select cdconta, nmconta from conta where cdempresa=:e order by cdconta");
      st.set("e", session().cdempresa());
      st.execute();
      while (st.fetch()) lista += "\n" + std::to_string(st.asInt64(0)) + " - " + st.asString(1);
    }
    // Stops before asking, since without an account no answer could be valid.
    if (lista.empty()) throw std::runtime_error("A empresa não tem conta para lançar as baixas.");
    auto r = pessoa().askText("Conta", "Digite o código da conta das baixas:" + lista, false);
    // Closing the question and leaving it blank both give 0, on which Receber and Pagar return
    // before they read or write a row.
    if (!r || core::trimBlanks(*r).empty()) return 0;
    std::int64_t c = 0;
    // The text is parsed first, so the query runs only with a valid number. The account must
    // belong to the current company, not merely exist.
    if (!inteiro(*r, c) || !Existe("select count(*) from conta where cdempresa=:e and cdconta=:c", c))
      throw std::runtime_error("Conta '" + core::trimBlanks(*r) + "' não encontrada.");
    return static_cast<std::int32_t>(c);
  }

  // ---- step 1
  void Contas() {
    auto q = Ler("select * from contasbancarias");
    Iniciar(q->recordCount(), "conta");
    finance::TcontaList lista;
    // Taken once before the loop, so the accounts share one balance date even if the run crosses
    // midnight.
    const core::Date hoje(Agora());
    for (; !q->eof(); q->next()) {
      Avancar();
      finance::TConta& c = *Novo(lista);
      // The source key becomes the account's code, so later steps can name the account by the
      // number the source used.
      c.cdconta = Int32DaFonte(Chave(*q, "chave"), "chave");
      c.nuagencia = texto(*q, "agencia");
      c.nuconta = texto(*q, "conta");
      c.cdbanco = q->field("numbanco").asInteger();
      c.nmconta = texto(*q, "correntista");
      c.cdstconta = 1;
      c.cdtpconta = 1;
      c.dtsaldo = hoje;
      Carimbar(c);
    }
    Inserir(lista);
    Fechar();
  }

  // ---- step 2
  void Fornecedores() {
    // Loaded before the loop and left unchanged, so it separates stored suppliers, which are
    // rewritten with the source's data, from new ones, which are inserted.
    const std::set<std::int64_t> existentes = Codigos("fornecedor", "cdfornecedor");
    auto q = Ler("select * from fornecedor");
    Iniciar(q->recordCount(), "Fornecedor");
    masterdata::TfornecedorList novos, conhecidos;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t codigo = Chave(*q, "codigo");
      // Only the destination list differs; the code below fills both kinds alike.
      masterdata::TFornecedor& f = existentes.count(codigo) ? *Novo(conhecidos) : *Novo(novos);
      f.cdfornecedor = codigo;
      f.rzsocial = f.nmfornecedor = texto(*q, "RAZAO");
      f.dsendereco = texto(*q, "ENDERECO");
      f.nmbairro = texto(*q, "BAIRRO");
      f.dsnumero = texto(*q, "NUMERO");
      f.email = texto(*q, "EMAIL");
      f.dsobservacao = texto(*q, "OBSERVACAO");
      f.nufone1 = TTelefone::formartarTelefone(texto(*q, "FONE1"));
      f.nufone2 = TTelefone::formartarTelefone(texto(*q, "FONE2"));
      f.nufax = TTelefone::formartarTelefone(texto(*q, "FAX"));
      f.nuinscest = texto(*q, "INSCRICAO");
      // Derived from the registration just read: blank gives 3, anything else gives 1. For
      // customers the same field comes from CONTRIBUINTE_ICMS instead.
      f.cdindiedest = core::trimBlanks(f.nuinscest).empty() ? 3 : 1;
      f.cdmunicipio = MunicipioOuDaEmpresa(q->field("CODIGO_MUNICIPIO").asInt64());
      f.dscomplemento = texto(*q, "COMPLEMENTO", 20);
      f.nuidentid = texto(*q, "IDENTIDADE");
      f.homepage = texto(*q, "WEBSITE");
      f.dtcadastro = q->field("DATACADASTRO").asDate();
      f.nucep = app::TCep::FormatarCep(texto(*q, "CEP"));
      f.cdpais = Pais(q->field("COD_PAIS").asInt64());
      // Upper-casing lets "Jurídico" match. Other text, blank included, files the supplier as "F".
      // Each branch clears the other kind's document, so a supplier carries only one of the two.
      if (core::upperLatin(core::trimBlanks(texto(*q, "TIPO_PESSOA"))) == "JURÍDICO") {
        f.tppessoa = "J";
        f.nucnpj = texto(*q, "CGC");
        f.nucpf.clear();
      } else {
        f.tppessoa = "F";
        f.nucnpj.clear();
        f.nucpf = texto(*q, "CPF", 15);
      }
      f.cduf = EstadoOuDaEmpresa(texto(*q, "ESTADO", 2));
      // Any answer other than SIM leaves the field as the new record has it.
      if (core::upperLatin(core::trimBlanks(texto(*q, "OPTANTE_SIMPLES"))) == "SIM") f.cdtpregime = 1;
      f.cdstfornecedor = 1;
      Carimbar(f);
      // Must follow Carimbar, which has just stamped the row as an insertion; a stored supplier
      // goes to Atualizar and needs the edit stamp.
      if (existentes.count(codigo)) f.AtribuirEdicao();
    }
    Inserir(novos);
    Atualizar(conhecidos);
    Fechar();
  }

  // ---- step 3
  void Clientes() {
    std::set<std::int64_t> existentes = Codigos("cliente", "cdcliente");
    auto q = Ler("select * from CLIENTE");
    Iniciar(q->recordCount(), "Cliente");
    masterdata::TclienteList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t codigo = Chave(*q, "codigo");
      // The insertion fails for a customer already stored and for a code met earlier in this
      // source. Stored customers are therefore left untouched, and the first of two rows with the
      // same code wins.
      if (!existentes.insert(codigo).second) continue;
      masterdata::TCliente& c = *Novo(lista);
      c.cdcliente = codigo;
      c.nmcliente = texto(*q, "NOME");
      c.rzsocial = texto(*q, "RAZAO");
      c.dsendereco = texto(*q, "ENDERECO");
      c.nmbairro = texto(*q, "BAIRRO");
      c.nucep = app::TCep::FormatarCep(texto(*q, "CEP"));
      c.nufone1 = TTelefone::formartarTelefone(texto(*q, "FONE"));
      c.nufone2 = TTelefone::formartarTelefone(texto(*q, "FONE2"));
      c.nufax = TTelefone::formartarTelefone(texto(*q, "FAX"));
      c.nufone3 = TTelefone::formartarTelefone(texto(*q, "CELULAR"));
      c.vllimite = q->field("LIMITECREDITO").asCurrency();
      c.email = texto(*q, "EMAIL");
      c.dsobservacao = texto(*q, "OBSERVACAO");
      c.dscomplemento = texto(*q, "COMPLEMENTO", 20);
      c.nuinscest = texto(*q, "INSCRICAO");
      c.cdmunicipio = MunicipioOuDaEmpresa(q->field("CODIGO_MUNICIPIO").asInt64());
      c.dsnumero = texto(*q, "NUMERO");
      c.cduf = EstadoOuDaEmpresa(texto(*q, "ESTADO"));
      c.nuinscmunicipal = texto(*q, "INSCRICAO_MUNICIPAL");
      c.dtcadastro = q->field("DATACADASTRO").asDate();
      c.dtfundacao = q->field("DATA_FUNDACAO").asDate();
      c.cdpais = Pais(q->field("COD_PAIS").asInt64());
      // Only NÃO, giving 3, and SIM, giving 1, set the indicator; other text leaves the record's
      // initial value.
      const std::string contribuinte = core::upperLatin(core::trimBlanks(texto(*q, "CONTRIBUINTE_ICMS")));
      if (contribuinte == "NÃO") c.cdindiedest = 3;
      if (contribuinte == "SIM") c.cdindiedest = 1;
      if (core::upperLatin(core::trimBlanks(texto(*q, "TIPO"))) == "JURÍDICO") {
        c.tppessoa = "J";
        c.nucnpj = texto(*q, "CGC");
      } else {
        c.tppessoa = "F";
        c.nucpf = texto(*q, "CPF");
        c.nuidentid = texto(*q, "CARTEIRA", 15);
      }
      c.cdstcliente = 1;
      Carimbar(c);
    }
    Inserir(lista);
    Fechar();
  }

  // ---- steps 4 and 5
  void Preencher(db::Query& q, stock::TProduto& p, bool servico) {
    // Serves both product tables, which name their price columns differently; the flag picks the
    // names. The caller decides the product's code, and TratarInsert comes last so that it
    // receives the filled and stamped record.
    p.nmproduto = texto(q, "descricao");
    p.cdunidade = Unidade(texto(q, "unidade"));
    p.prcomissao = q.field("comissao").asDouble();
    // TratarCST calls back to learn whether a code exists in sticms, so each check it makes costs
    // one query.
    p.nusticms = masterdata::TModelStICMS::TratarCST(texto(q, "cst"), [this](const std::string& c) {
      return inteiroDe(destino().scalar("select count(*) from sticms where nusticms=:n", {{"n", c}})) > 0;
    });
    if (servico) {
      p.vlvenda = q.field("preco_venda").asCurrency();
      p.vlcusto = q.field("preco_custo").asCurrency();
      p.dsproduto = texto(q, "DESCRICAO_DETALHADA");
      p.cdtpitem = "09";
    } else {
      // Parked here, not a production cost: Estoque later reads this average cost, and the
      // quantity put in qtestmax below, then resets both. A change to either field must be made in
      // both methods.
      p.vlcustoproducao = q.field("preco_medio").asCurrency();
      p.vlvenda = q.field("precovenda").asCurrency();
      p.vlcusto = q.field("precocusto").asCurrency();
      p.qtestmin = q.field("estoqueminimo").asDouble();
      p.dsproduto = texto(q, "descricaoresumida");
      p.qtestmax = q.field("quantidade").asDouble();
      p.prlucro = q.field("margemlucro").asDouble();
      p.cdtpitem = core::trimBlanks(texto(q, "tipo_item"));
      p.dsobservacao = texto(q, "observacao");
      p.nucest = texto(q, "cod_cest");
      // Cleaned first and cut afterwards, so characters that removechar drops do not use up the
      // eight places.
      p.nuclfiscal = esquerda(app::TXStr::removechar(texto(q, "classe_ipi")), 8);
      p.cdtpproduto = 1;
    }
    // Applies to both tables: a row of the product table typed "09" also becomes type 2, and
    // Estoque, which selects type 1, then passes over it.
    if (p.cdtpitem == "09") p.cdtpproduto = 2;
    p.nunivel = p.cdtpitem;
    p.cdgrupo = GrupoDoTipoItem(p.cdtpitem);
    p.cdorigem = "0";
    Carimbar(p);
    stock::TModelProduto::TratarInsert(p);
  }

  void Produtos() {
    const std::set<std::int64_t> existentes = Codigos("produto", "cdproduto");
    std::set<std::int64_t> usados;  // codes given to new products of this step
    auto q = Ler("select * from produto");
    Iniciar(q->recordCount(), "Produto");
    // New products keep the source's number, known ones rewrite the stored product of the same
    // number, and generated ones receive a fresh code with the source's text kept in
    // cdalternativo.
    stock::TProdutoList novos, conhecidos, gerados;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::string codigo = core::trimBlanks(texto(*q, "codigo"));
      std::int64_t n = 0;
      stock::TProduto* p = nullptr;
      // Suppose 12 is not stored yet and the source has "12", "012", "A7" and "0". The first
      // becomes product 12; the other three go to the generated list. "012" goes there because it
      // parses to 12, which is already in usados.
      if (!inteiro(codigo, n) || n == 0 || usados.count(n)) {
        p = Novo(gerados);
        p->cdalternativo = codigo;
      } else if (existentes.count(n)) {
        p = Novo(conhecidos);
        p->cdproduto = Int32DaFonte(n, "codigo");
      } else {
        p = Novo(novos);
        p->cdproduto = Int32DaFonte(n, "codigo");
        usados.insert(n);
      }
      Preencher(*q, *p, false);
      // Generated products have no code of their own yet at this point. The test on the
      // alternative code helps keep rows meant for insertion from being marked as edited.
      if (existentes.count(p->cdproduto) && p->cdalternativo.empty()) p->AtribuirEdicao();
    }
    Inserir(novos);
    Atualizar(conhecidos);
    // Fresh codes are drawn only after the products that keep their source number have been
    // written.
    for (int i = 0; i < gerados.Count(); ++i) gerados[i].cdproduto = NovoCodigo("produto");
    Inserir(gerados);
    Fechar();
  }

  void Servicos() {
    auto q = Ler("select * from SERVICO");
    Iniciar(q->recordCount(), "SERVICO");
    stock::TProdutoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      stock::TProduto& p = *Novo(lista);
      const std::string codigo = core::trimBlanks(texto(*q, "codigo"));
      std::int64_t n = 0;
      // A numeric code gets a prefix, so service 15 becomes "S15" and is not confused with a
      // product whose alternative code is "15". A code such as "AB3" is kept as it is.
      p.cdalternativo = inteiro(codigo, n) ? "S" + codigo : codigo;
      Preencher(*q, p, true);
    }
    // Services are not matched against stored products: each row gets a fresh code, and the
    // source's own code survives only as the alternative one.
    for (int i = 0; i < lista.Count(); ++i) lista[i].cdproduto = NovoCodigo("produto");
    Inserir(lista);
    Fechar();
  }

  // ---- steps 6 and 7
  void ClienteMinimo(std::set<std::int64_t>& clientes, std::int64_t codigo, const std::string& nome) {
    // The set is tested and updated in one call, so ten titles of one missing customer create it
    // once. A customer created here keeps just this data: a later Clientes skips stored codes and
    // will not complete it.
    if (!clientes.insert(codigo).second) return;
    masterdata::TCliente c;
    c.cdcliente = codigo;
    c.nmcliente = c.rzsocial = nome;
    c.cdstcliente = 1;
    InserirUm(c);
  }
  void FornecedorMinimo(std::set<std::int64_t>& fornecedores, std::int64_t codigo, const std::string& nome) {
    // Works like ClienteMinimo, but a supplier created here can still be completed, because
    // Fornecedores updates stored codes.
    if (!fornecedores.insert(codigo).second) return;
    // The name is demanded only when the supplier has to be created; a known supplier has already
    // returned above, even if the row's name is blank.
    if (core::trimBlanks(nome).empty()) throw core::ValidationError("Nome do Fornecedor é um campo obrigatório.");
    masterdata::TFornecedor f;
    f.cdfornecedor = codigo;
    f.nmfornecedor = f.rzsocial = nome;
    f.cdstfornecedor = 1;
    InserirUm(f);
  }

  void Receber(bool quitadas) {
    std::int32_t conta = 0;
    // Asked before the source is read, so giving up leaves the method without a single write.
    if (quitadas && (conta = ContaBaixa()) == 0) return;
    std::set<std::int64_t> clientes = Codigos("cliente", "cdcliente");
    auto q = Ler(quitadas ? "select * from FATURAS_ACUMULADAS" : "select * from faturas");
    Iniciar(q->recordCount(), "duplicata");
    finance::TduplicataList lista;
    // Entry i here settles title i of the list. Both grow once per accepted row, and the skip
    // below comes before either does; a skip placed between the two would tie settlements to the
    // wrong titles.
    std::vector<finance::TMovBancario> movimentos;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t cliente = q->field("codigocliente").asInt64();
      if (quitadas && cliente == 0) continue;
      ClienteMinimo(clientes, cliente, texto(*q, "nomecliente"));
      finance::TDuplicata& d = *Novo(lista);
      d.cdduplicata = NovoCodigo("duplicata");
      d.nuduplicata = texto(*q, "os");
      d.cdcliente = cliente;
      d.dtemissao = d.dtentrada = q->field("data").asDate();
      d.dtvencimento = d.dtprorrogacao = q->field("datavencimento").asDate();
      // The balance starts at the full amount even for settled titles; it is the settlement made
      // in Baixar that brings it down.
      d.vlduplicata = d.vlsaldo = q->field("valorparcela").asCurrency();
      d.dsobservacao = texto(*q, "obs");
      d.cdstduplicata = 1;
      if (!quitadas) d.cdtpduplicata = 1;
      Carimbar(d);
      if (quitadas) {
        finance::TMovBancario& m = movimentos.emplace_back();
        m.cdconta = conta;
        // The due date serves as payment date and the whole instalment as the amount: a title of
        // 150.00 due on the 10th is settled on the 10th for 150.00.
        m.dtemissao = d.dtvencimento;
        m.cdnatureza = "C";
        m.boconciliado = "N";
        m.cdmovimentacao = 1;
        m.vllancamento = d.vlduplicata;
        m.cdcliente = cliente;
      }
    }
    // Titles are written before Baixar runs, since its settlements refer to them and the balance
    // service works on them.
    Inserir(lista);
    // The function passed in holds what differs between receivables and payables: which title
    // field the settlement fills and where its number comes from.
    Baixar(movimentos, [&](finance::TBaixa& b, std::size_t i) {
      b.cdduplicata = lista[static_cast<int>(i)].cdduplicata;
      b.nubaixa = lista[static_cast<int>(i)].nuduplicata;
    });
    Fechar();
  }

  // Each move and its settlement of the title `i`, through the balance
  // service: the title's balance and status and the account's balance follow.
  void Baixar(std::vector<finance::TMovBancario>& movimentos,
              const std::function<void(finance::TBaixa&, std::size_t)>& titulo) {
    // Open titles produce no moves, so Receber(false) and Pagar(false) end here.
    if (movimentos.empty()) return;
    finance::BalanceService saldos(destino());
    for (std::size_t i = 0; i < movimentos.size(); ++i) {
      finance::TMovBancario& m = movimentos[i];
      m.cdempresa = session().cdempresa();
      m.AtribuirInsercao(Agora());
      // Comes first because the settlement copies the move's code from m a few lines below.
      saldos.incluirMovimento(m);
      finance::TBaixa b;
      b.cdempresa = m.cdempresa;
      b.cdmovbancario = m.cdmovbancario;
      b.cdtpbaixa = 1;
      // Date and amounts come from the move, not from the title: a payable of 100.00 paid with
      // 95.00 gets a settlement of 95.00.
      b.dtbaixa = m.dtemissao;
      b.vlbaixa = b.vlliquido = m.vllancamento;
      // Called before incluirBaixa, so the service receives a settlement already tied to its
      // title.
      titulo(b, i);
      saldos.incluirBaixa(b);
    }
  }

  // ---- step 8
  void Compras() {
    // Items go before headers, because the condition finds them through the headers that the next
    // call removes.
    ExcluirDaEmpresa("itentrada", "cdentrada in (select cdentrada from entrada where cdempresa=:cdempresa_importacao)");
    ExcluirDaEmpresa("entrada");
    std::set<std::int64_t> fornecedores = Codigos("fornecedor", "cdfornecedor");
    std::set<std::int64_t> produtos = Codigos("produto", "cdproduto");
    std::map<std::string, std::int32_t> alternativos;
    {
      // Descending order with overwriting leaves the lowest product code for a repeated text: if
      // products 40 and 7 share "A1", 40 is stored first and 7 then replaces it.
      db::Statement st(destino(), "select cdalternativo, cdproduto from produto where cdempresa=:e and "
                                  "cdalternativo is not null order by cdproduto desc");
      st.set("e", session().cdempresa());
      st.execute();
      while (st.fetch()) alternativos[core::trimBlanks(st.asString(0))] = static_cast<std::int32_t>(st.asInt64(1));
    }
    auto q = Ler("select * from entrada");
    Iniciar(q->recordCount(), "entrada");
    persistence::TRecordList<receipts::TEntrada> entradas;
    receipts::TItEntradaList itens;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int32_t> cabecalhos;  // (note, supplier) -> header
    for (; !q->eof(); q->next()) {
      Avancar(0, "entrada " + texto(*q, "nf"));
      std::int64_t nf = 0;
      // The note number is part of the header's key, so a row without a valid one refuses the step
      // instead of being skipped.
      if (!inteiro(texto(*q, "nf"), nf))
        throw std::invalid_argument("'" + core::shownValue(texto(*q, "nf")) + "' não é um número de nota.");
      const std::int64_t fornecedor = q->field("codfornecedor").asInt64();
      const std::int32_t cfop = CfopDoTexto(texto(*q, "operacao"));
      // The source repeats the note's data on each item row, and only the first row of a pair
      // creates the header. Three rows of note 100 from supplier 5 give one header and up to three
      // items; note 100 from supplier 6 gets a header of its own.
      auto [it, novo] = cabecalhos.emplace(std::make_pair(nf, fornecedor), 0);
      if (novo) {
        FornecedorMinimo(fornecedores, fornecedor, texto(*q, "razao"));
        receipts::TEntrada& e = *Novo(entradas);
        // The code is also stored in the map, which is how later rows of the same note reach their
        // header.
        e.cdentrada = it->second = NovoCodigo("entrada");
        e.cdfornecedor = fornecedor;
        // Rebuilt from the number, so "00123" is stored as "123" and both spellings fall under the
        // same header.
        e.nuentrada = std::to_string(nf);
        e.dtemissao = q->field("data_emissao").asDate();
        e.dtsaida = q->field("dataentrada").asDate();
        e.vltotal = q->field("totalnota").asCurrency();
        e.nuserie = texto(*q, "serie");
        e.nuchavenfe = texto(*q, "chave_nf_e");
        e.cdcfop = cfop;
        e.nudocfiscalicms = "55";
        e.nustdocumento = "00";
        e.cdtpentrada = 1;
        e.tpforncliente = "F";
        Carimbar(e);
      }
      const std::string cod = core::trimBlanks(texto(*q, "codproduto"));
      std::int64_t n = 0;
      std::int32_t cdproduto = 0;
      // The product's own number is tried first, then the alternative code, which reaches products
      // that received a generated code on import.
      if (inteiro(cod, n) && produtos.count(n)) cdproduto = static_cast<std::int32_t>(n);
      if (cdproduto == 0) {
        auto a = alternativos.find(cod);
        if (a != alternativos.end()) cdproduto = a->second;
      }
      // A row whose product is found neither way adds no item. Its header was made above and keeps
      // the total written on the note.
      if (cdproduto == 0) continue;
      receipts::TITentrada& i = *Novo(itens);
      i.cditentrada = NovoCodigo("itentrada");
      i.cdentrada = it->second;
      i.cdproduto = cdproduto;
      i.cddigitado = cod;
      i.vldesconto = q->field("desconto").asCurrency();
      i.alipi = q->field("ipi").asDouble();
      i.vlipi = q->field("valor_ipi").asCurrency();
      i.qtitem = q->field("quantidade").asDouble();
      i.vlunitario = q->field("precounitario").asDouble();
      i.vltotal = q->field("total_produto").asCurrency();
      i.vlbaseicms = q->field("basecalculoicm").asCurrency();
      i.alicms = q->field("icm").asDouble();
      i.vlicms = q->field("totalicm").asCurrency();
      i.vlfrete = q->field("frete").asCurrency();
      i.vloutdespesa = q->field("despesas").asCurrency();
      i.vlseguro = q->field("p_seguro").asCurrency();
      // The header keeps the CFOP as read; only the item takes the replacement, so a 1228 note has
      // items with 1128.
      i.cdcfop = CfopDoItem(cfop);
      i.vlbaseicmssubtrib = q->field("BASECALCULOSUBSTITUICAO").asCurrency();
      i.alicmssubtrib = q->field("ICMSUB").asDouble();
      i.prmrgvladicionadoicmssubtrib = q->field("mva").asDouble();
      i.alicmsred = q->field("TAXAREDUCAO").asDouble();
      std::string cst = masterdata::TModelStICMS::TratarCST(texto(*q, "cst"), [this](const std::string& c) {
        return inteiroDe(destino().scalar("select count(*) from sticms where nusticms=:n", {{"n", c}})) > 0;
      });
      // Preencher keeps what TratarCST returns, but here "N" and a blank result are both replaced
      // by "90".
      if (cst == "N" || core::trimBlanks(cst).empty()) cst = "90";
      i.nusticms = cst;
      i.nustpis = i.nustcofins = texto(*q, "ACST_PIS_COFINS");
      i.alpis = q->field("ALQ_PIS").asDouble();
      i.alcofins = q->field("ALQ_COFINS").asDouble();
      i.vlpis = q->field("VALOR_PIS").asCurrency();
      i.vlcofins = q->field("VALOR_COFINS").asCurrency();
      i.vlbasepis = i.vlbasecofins = q->field("BASE_PIS_COFINS").asCurrency();
      Carimbar(i);
    }
    // Headers are written before the items that carry their codes.
    Inserir(entradas);
    Inserir(itens);
    Fechar();
  }

  // ---- steps 9 and 10
  void Pagar(bool quitadas) {
    std::int32_t conta = 0;
    if (quitadas && (conta = ContaBaixa()) == 0) return;
    std::set<std::int64_t> fornecedores = Codigos("fornecedor", "cdfornecedor");
    auto q = Ler(quitadas ? "select * from DUPLICATAPAGA" : "select * from DUPLICATAS");
    Iniciar(q->recordCount(), "autpagto");
    finance::TautpagtoList lista;
    std::vector<finance::TMovBancario> movimentos;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t fornecedor = q->field("codFornecedor").asInt64();
      if (quitadas && fornecedor == 0) continue;
      if (quitadas) FornecedorMinimo(fornecedores, fornecedor, texto(*q, "razao"));
      finance::TAutPagto& a = *Novo(lista);
      // The title takes the source's key as its code, where Receber draws a new one.
      a.cdautpagto = Int32DaFonte(Chave(*q, "chave"), "chave");
      a.cdfornecedor = fornecedor;
      a.nuautpagto = texto(*q, "NF");
      a.dtemissao = a.dtentrada = q->field("data").asDate();
      a.dtvencimento = a.dtprorrogacao = q->field("datavencimento").asDate();
      a.vlautpagto = a.vlsaldo = q->field("valorparcela").asCurrency();
      a.dsobservacao = texto(*q, "observacao");
      a.dshistorico = texto(*q, "historico");
      a.cdstautpagto = 1;
      Carimbar(a);
      if (quitadas) {
        finance::TMovBancario& m = movimentos.emplace_back();
        m.cdconta = conta;
        // The source records the payment's own date and amount here, so they may differ from the
        // due date and the instalment, unlike in Receber.
        m.dtemissao = q->field("datapagamento").asDate();
        m.cdnatureza = "D";
        m.boconciliado = "N";
        m.cdmovimentacao = 6;
        m.vllancamento = q->field("valorpago").asCurrency();
        m.cdfornecedor = fornecedor;
      }
    }
    Inserir(lista);
    // Relies on the same pairing by position as Receber: one move for each title, in the same
    // order.
    Baixar(movimentos, [&](finance::TBaixa& b, std::size_t i) {
      b.cdautpagto = lista[static_cast<int>(i)].cdautpagto;
      b.nubaixa = lista[static_cast<int>(i)].nuautpagto;
    });
    Fechar();
  }

  // ---- workshop
  void Mecanicos() {
    std::set<std::int64_t> existentes = Codigos("funcionario", "cdfuncionario");
    auto q = Ler("select * from MECANICO");
    Iniciar(q->recordCount(), "funcionario");
    masterdata::TfuncionarioList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t codigo = q->field("CODIGO").asInt64();
      // The same rule as for customers: codes already stored, or repeated in the source, are left
      // out.
      if (!existentes.insert(codigo).second) continue;
      masterdata::TFuncionario& f = *Novo(lista);
      f.cdfuncionario = Int32DaFonte(codigo, "CODIGO");
      f.nmfuncionario = texto(*q, "NOME");
      f.dsendereco = texto(*q, "ENDERECO");
      f.nmbairro = texto(*q, "BAIRRO");
      f.dsnumero = texto(*q, "NUMERO");
      f.nufone1 = TTelefone::formartarTelefone(texto(*q, "FONE1"));
      f.nufone2 = TTelefone::formartarTelefone(texto(*q, "FONE2"));
      f.nufone3 = TTelefone::formartarTelefone(texto(*q, "CELULAR"));
      f.cduf = EstadoOuDaEmpresa(texto(*q, "UF"));
      f.nucep = app::TCep::FormatarCep(texto(*q, "CEP"));
      f.dtcadastro = q->field("DATACADASTRO").asDate();
      f.dtnascimento = q->field("DATAANIVERSARIO").asDate();
      f.email = texto(*q, "EMAIL");
      f.nucpf = texto(*q, "CPF");
      f.nuidentid = texto(*q, "CARTEIRAIDENTIDADE", 15);
      f.cdpais = 1058;
      f.cdmunicipio = MunicipioDoNomeOuDaEmpresa(texto(*q, "CIDADE"));
      f.cdstfuncionario = 1;
      Carimbar(f);
    }
    Inserir(lista);
    Fechar();
  }

  // The code of a name in a table of names of the company (upper case),
  // created in the step when missing; 0 for a blank name.
  std::int32_t Nome(std::map<std::string, std::int32_t>& nomes, const char* tabela, const char* codigo,
                    const char* nome, const std::string& texto) {
    // Names are matched trimmed and in upper case, so " preto" and "PRETO" share one code, and the
    // upper-case form is what gets stored.
    const std::string n = core::upperLatin(core::trimBlanks(texto));
    if (n.empty()) return 0;
    auto it = nomes.find(n);
    if (it != nomes.end()) return it->second;
    const std::int32_t c = NovoCodigo(tabela);
    // Table and column names enter the statement as plain text, so callers must pass fixed names,
    // never source data; the name itself is bound. The row is written at once, before the
    // equipment that refers to it.
    destino().execute(std::string("insert into ") + tabela + " (cdempresa, " + codigo + ", " + nome +
                          ", cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) "
                          "values (:e, :c, :n, :u, :u, :m, :m, :t, :t)",
                      {{"e", session().cdempresa()}, {"c", c}, {"n", n}, {"u", session().cdusuario()},
                       {"m", session().cdcomputador()}, {"t", Agora()}});
    // Remembered so that the next row with this name reuses the code instead of inserting it
    // again.
    nomes.emplace(n, c);
    return c;
  }
  std::map<std::string, std::int32_t> Nomes(const char* tabela, const char* codigo, const char* nome) {
    std::map<std::string, std::int32_t> m;
    // Descending order makes the lowest code win when stored names become equal in upper case:
    // with "Abc" as 3 and "ABC" as 9, the map ends with 3.
    db::Statement st(destino(), std::string("select ") + codigo + ", " + nome + " from " + tabela +
                                    " where cdempresa=:e order by " + codigo + " desc");
    st.set("e", session().cdempresa());
    st.execute();
    while (st.fetch()) m[core::upperLatin(core::trimBlanks(st.asString(1)))] = static_cast<std::int32_t>(st.asInt64(0));
    return m;
  }

  void Veiculos() {
    const std::set<std::int64_t> clientes = Codigos("cliente", "cdcliente");
    auto modelos = Nomes("modelo", "cdmodelo", "nmmodelo");
    auto marcas = Nomes("marca", "cdmarca", "nmmarca");
    std::map<std::string, std::int32_t> cores;  // only the colours of this step
    auto q = Ler("select * from VEICULO");
    Iniciar(q->recordCount(), "equipamento");
    masterdata::TequipamentoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TEquipamento& e = *Novo(lista);
      e.cdequipamento = NovoCodigo("equipamento");
      // The plate is stored as the serial number, and OrdensServico finds the vehicle by that
      // field.
      e.nuserie = texto(*q, "PLACA");
      e.dsobservacao = texto(*q, "OBSERVACAO");
      e.cdmodelo = Nome(modelos, "modelo", "cdmodelo", "nmmodelo", texto(*q, "MODELO"));
      e.cdmarca = Nome(marcas, "marca", "cdmarca", "nmmarca", texto(*q, "MARCA"));
      e.cdcor = Nome(cores, "cor", "cdcor", "nmcor", texto(*q, "COR"));
      std::int64_t cliente = 0;
      // A code that is no number, or a customer the company does not have, leaves the vehicle
      // without an owner; no minimal customer is created here.
      if (inteiro(texto(*q, "CODIGOCLIENTE"), cliente) && clientes.count(cliente)) e.cdcliente = cliente;
      e.nupatrimonio = texto(*q, "PLACA_ANTIGA");
      e.nmequipamento = texto(*q, "CHASSI");
      e.nuano = texto(*q, "ANO");
      e.cdstequipamento = 1;
      e.cdtpequipamento = 1;
      Carimbar(e);
    }
    Inserir(lista);
    Fechar();
  }

  void OrdensServico() {
    // The company's orders go with their items, in the step that writes the new ones.
    ExcluirDaEmpresa("itordserv", "cdordserv in (select cdordserv from ordserv where cdempresa=:cdempresa_importacao)");
    ExcluirDaEmpresa("ordserv");
    // This is the inherited member that takes a caption, not the template of the same name
    // declared after the class.
    Passo("Carregar Produtos");
    std::map<std::int64_t, std::int32_t> tipos;  // product -> its type
    std::map<std::string, std::int32_t> alternativos;
    {
      // One query fills both maps, so a product found by its alternative code also has an entry in
      // tipos. The descending order again lets the lowest code win for a repeated text.
      db::Statement st(destino(), "select cdproduto, cdtpproduto, cdalternativo from produto where cdempresa=:e "
                                  "order by cdproduto desc");
      st.set("e", session().cdempresa());
      st.execute();
      while (st.fetch()) {
        tipos[st.asInt64(0)] = static_cast<std::int32_t>(st.asInt64(1));
        if (!st.asString(2).empty()) alternativos[core::trimBlanks(st.asString(2))] = static_cast<std::int32_t>(st.asInt64(0));
      }
    }
    std::set<std::int32_t> servicos;
    {
      // The product types flagged as services; they decide below whether an item's total counts as
      // service or as goods.
      db::Statement st(destino(), "select cdtpproduto from tpproduto where cdempresa=:e and boservico='S'");
      st.set("e", session().cdempresa());
      st.execute();
      while (st.fetch()) servicos.insert(static_cast<std::int32_t>(st.asInt64(0)));
    }
    Passo("Carregar Clientes");
    std::set<std::int64_t> clientes = Codigos("cliente", "cdcliente");
    Passo("Carregar funcionarios");
    const std::set<std::int64_t> funcionarios = Codigos("funcionario", "cdfuncionario");
    Passo("Carregar Equipamentos");
    std::map<std::string, std::int32_t> placas;
    {
      // Plates are kept exactly as stored, without trimming or upper-casing, so the order's plate
      // must be the same text. For a repeated plate the lowest equipment code wins.
      db::Statement st(destino(), "select cdequipamento, nuserie from equipamento where cdempresa=:e "
                                  "and nuserie is not null order by cdequipamento desc");
      st.set("e", session().cdempresa());
      st.execute();
      while (st.fetch()) placas[st.asString(1)] = static_cast<std::int32_t>(st.asInt64(0));
    }
    persistence::TRecordList<services::TOrdServ> ordens;
    services::TitordservList itens;
    // Shared by both calls of par, so an order number that appears among the closed and the open
    // orders also refuses the step.
    std::set<std::int32_t> codigos;
    // Reads one pair of tables, order headers and their items. Closed and open orders use the same
    // column names, so only the table names vary.
    auto par = [&](const char* cabecalho, const char* tabelaItens) {
      auto q = Ler(std::string("select * from ") + cabecalho);
      Iniciar(q->recordCount(), "ordserv");
      for (; !q->eof(); q->next()) {
        Avancar();
        const std::string os = core::trimBlanks(texto(*q, "OS"));
        if (os == "00") continue;
        std::int64_t codigo = 0;
        // Text that is no number is tried again without its first two characters, taking up to ten
        // after them: "AB1234" gives 1234. Texts of one or two characters try an empty string
        // instead, which inteiro refuses.
        if (!inteiro(os, codigo) && !inteiro(os.size() > 2 ? os.substr(2, 10) : std::string(), codigo))
          throw std::invalid_argument("'" + core::shownValue(os) + "' não é um número de ordem de serviço.");
        if (!codigos.insert(Int32DaFonte(codigo, "OS")).second)
          throw std::invalid_argument("A ordem de serviço " + std::to_string(codigo) + " aparece duas vezes.");
        services::TOrdServ& o = *Novo(ordens);
        o.cdordserv = o.nuordserv = Int32DaFonte(codigo, "OS");
        std::int64_t n = 0;
        if (inteiro(texto(*q, "codigocliente"), n)) o.cdcliente = n;
        if (inteiro(texto(*q, "codvendedor"), n) && funcionarios.count(n)) o.cdfuncionariovendedor = static_cast<std::int32_t>(n);
        auto placa = placas.find(texto(*q, "PLACA"));
        // A plate that is not found gives 0 rather than an error.
        o.cdequipamento = placa == placas.end() ? 0 : placa->second;
        o.vldesconto = q->field("VALOR_DESCONTO").asCurrency();
        o.vltotal = q->field("VALOR_OS").asCurrency();
        o.dtfatura = q->field("DATAVENDA").asDate();
        o.dsobservacao = texto(*q, "OBSERVACAO");
        o.dtentrada = q->field("DATAEMISSAO").asDate();
        o.dtentregue = q->field("DATA_FECHAMENTO").asDate();
        o.hrentregue = q->field("HORA_FECHAMENTO").asTime();
        if (inteiro(texto(*q, "KMENTRADA"), n)) o.nukm = Int32DaFonte(n, "KMENTRADA");
        o.cdprioridade = o.cdetapa = o.cdtpordserv = 1;
        // An order with a delivery date gets status 2, one without it status 1.
        o.cdstordserv = o.dtentregue.isEmpty() ? 1 : 2;
        Carimbar(o);
        // Reached when the code is missing, is no number or is not stored. Text that is no number
        // refuses the step; otherwise the customer is created with the name written on the order.
        if (!clientes.count(o.cdcliente)) {
          if (!inteiro(texto(*q, "codigocliente"), n) && !texto(*q, "codigocliente").empty())
            throw std::invalid_argument("'" + core::shownValue(texto(*q, "codigocliente")) + "' não é um código de cliente.");
          o.cdcliente = n = q->field("codigocliente").asInt64();
          ClienteMinimo(clientes, n, texto(*q, "nomecliente"));
        }
        // Bound with the text exactly as the header has it, not the trimmed text or the number
        // derived from it, so that it equals the value in the item rows.
        auto i = Ler(std::string("select * from ") + tabelaItens + " where OS=:os", {{"os", texto(*q, "OS")}});
        for (; !i->eof(); i->next()) {
          services::TItOrdserv& it = *Novo(itens);
          it.cdordserv = o.cdordserv;
          it.cditordserv = NovoCodigo("itordserv");
          it.cddigitado = core::trimBlanks(texto(*i, "CODIGOMERCADORIA"));
          std::int64_t p = 0;
          if (inteiro(it.cddigitado, p) && tipos.count(p)) it.cdproduto = static_cast<std::int32_t>(p);
          // As in Compras, the alternative code is the second chance, but here an item without a
          // product is still kept.
          if (it.cdproduto == 0) {
            auto a = alternativos.find(it.cddigitado);
            if (a != alternativos.end()) it.cdproduto = a->second;
          }
          it.qtitem = i->field("QUANTIDADE").asDouble();
          it.dsobservacao = texto(*i, "OBSERVACAO");
          it.vldesconto = i->field("VALOR_DESCONTO").asCurrency();
          it.prdesconto = i->field("PERC_DESCONTO").asDouble();
          it.vlunitario = i->field("PRECOBRUTOUNITARIO").asCurrency();
          it.vltotal = i->field("PRECO").asCurrency();
          Carimbar(it);
          o.qtitem += it.qtitem;
          // Items without a product count in the quantity but in neither sum: totals of 100 for a
          // service, 50 for goods and 20 without a product give vlservico 100 and vlproduto 50.
          // The order's own total comes from the source header.
          if (it.cdproduto != 0) {
            if (servicos.count(tipos[it.cdproduto]))
              o.vlservico = o.vlservico + it.vltotal;
            else
              o.vlproduto = o.vlproduto + it.vltotal;
          }
        }
      }
    };
    if (pessoa().ask(core::MessageKind::Information, "Importar ordem de serviço fechada?",
                     core::ButtonYes | core::ButtonNo) == core::ButtonYes)
      par("FECHA_SERVICO", "ITENS_FECHASERVICO");
    if (pessoa().ask(core::MessageKind::Information, "Importar ordem de serviço Aberta?",
                     core::ButtonYes | core::ButtonNo) == core::ButtonYes)
      par("SERVICO", "ITENS_SERVICO");
    // Both table pairs are read before anything is inserted, and orders go before the items that
    // carry their codes.
    Inserir(ordens);
    Inserir(itens);
    Fechar();
  }

  // ---- stock
  // The stock parked in the maximum stock becomes the product's stock by a
  // move of the difference on the given day (an entry, or an exit when the
  // product holds more), valued at the parked cost, and the average-cost
  // history and the average cost of that day; the stock itself is the stock
  // moves' to write.
  void Estoque(core::Date data) {
    stock::TProdutoList produtos;
    // Only products with a parked quantity are read, and the loop clears that quantity, so
    // repeating the step does not move the same stock twice.
    produtos.LerSql(destino(), "select * from produto where cdempresa=:e and cdtpproduto=1 and qtestmax>0 "
                    "order by cdproduto", {{"e", session().cdempresa()}});
    Iniciar(produtos.Count(), "Ajuste Estoque e Registro do Custo Médio");
    stock::ThcustomedioList historico;
    stock::TmovtoList movtos;
    stock::TitmovtoList itens;
    for (int i = 0; i < produtos.Count(); ++i) {
      Avancar();
      stock::TProduto& p = produtos[i];
      stock::THCustoMedio& h = *Novo(historico);
      h.cdempresa = p.cdempresa;
      h.cdproduto = p.cdproduto;
      h.dthistorico = data;
      h.vlcustomedio = p.vlcustoproducao;
      h.qtestoque = p.qtestmax;
      // Cost times quantity: 10 units at 2.50 give a balance value of 25.00.
      h.vlsaldovalor = h.vlcustomedio.times(h.qtestoque);
      h.AtribuirInsercao(Agora());
      // Must be computed before the parked quantity is cleared at the end of the loop.
      const double diferenca = p.qtestmax - p.qtestoque;
      // Quantities are doubles, so a difference of up to 1e-9 counts as none. Such a product gets
      // no move, but its history and average cost are still written.
      if (std::fabs(diferenca) > 1e-9) {
        stock::TMovto& m = *Novo(movtos);
        m.cdempresa = p.cdempresa;
        m.cdmovto = NovoCodigo("movto");
        // The type carries the direction and the quantity stays positive. Parked 10 against 4 held
        // gives 6, so type 2 with 6; parked 3 against 8 held gives -5, so type 1 with 5.
        m.cdtpmovto = diferenca > 0 ? 2 : 1;
        m.dtemissao = data;
        m.VerificarSepodeInserir();
        m.AtribuirInsercao(Agora());
        stock::TItmovto& it = *Novo(itens);
        it.cdempresa = p.cdempresa;
        it.cditmovto = NovoCodigo("itmovto");
        it.cdmovto = m.cdmovto;
        it.cdproduto = p.cdproduto;
        it.cddigitado = std::to_string(p.cdproduto);
        it.qtitem = std::fabs(diferenca);
        it.vlunitario = p.vlcustoproducao;
        it.vltotal = p.vlcustoproducao.times(it.qtitem);
        it.AtribuirInsercao(Agora());
      }
      // The cost moves to its final field before the parked copy is cleared two lines below.
      p.vlcustomedio = p.vlcustoproducao;
      p.qtestmax = 0;
      p.vlcustoproducao = core::Currency();
      p.AtribuirEdicao();
    }
    // The products as read (their stock unchanged) before the moves change it.
    Atualizar(produtos);
    Inserir(movtos);
    Inserir(itens);
    Inserir(historico);
    Fechar();
  }

 private:
  // The company's state and municipality, read once.
  std::pair<std::int32_t, std::int32_t> Empresa() {
    if (!empresa_) {
      db::Statement st(destino(), "select cduf, cdmunicipio from empresa where cdempresa=:e");
      st.set("e", session().cdempresa());
      st.execute();
      // Set to zeros before the fetch, so a company row that is not found yields 0 for both and is
      // not queried again.
      empresa_.emplace(0, 0);
      if (st.fetch()) empresa_.emplace(static_cast<std::int32_t>(st.asInt64(0)), static_cast<std::int32_t>(st.asInt64(1)));
    }
    return *empresa_;
  }
  std::optional<std::pair<std::int32_t, std::int32_t>> empresa_;
  // Filled by the methods that fall back to the company's place and shown by Terminar; it lasts as
  // long as the object, which is one sequence.
  std::set<std::string> desconhecidos_;
};

// One step of a sequence: a row the layout does not fit (a key missing, a
// value that is no number, a code beyond its column) refuses the step naming
// the row where it stood; the step's writes are given up, the steps before it
// stay as they were committed.
template <class F>
void Passo(Oskel& o, F&& passo) {
  // The text is the closing note for a refused step. Success needs nothing here, because each step
  // commits itself through Fechar.
  o.Executar(std::forward<F>(passo), "nada deste passo foi gravado.");
}

bool sim(Oskel& o, const char* pergunta) { return o.pessoa().confirm(pergunta); }

}  // namespace
}  // namespace oskel

// Each sequence has its own confirmation, so declining one still offers the next. Stock comes last
// because it works on the quantities and costs that the product step parked.
void TImportacaoOskel::Importar() {
  SequenciaImportacaoComercial();
  SequenciaImportacaoOficina();
  SequenciaImportacaoEstoque();
}

// The order of the questions matters. Customers and suppliers come before the documents that would
// otherwise create them with a name only, and products and services come before purchases, whose
// items are dropped when their product is unknown. Each step can be declined on its own.
void TImportacaoOskel::SequenciaImportacaoComercial() {
  if (!session().interaction().confirm("Realizar a importação do banco Comercial.fdb?")) return;
  oskel::Oskel o;
  if (!o.Conectar()) return;
  if (oskel::sim(o, "Importar conta?")) oskel::Passo(o, [&] { o.Contas(); });
  if (oskel::sim(o, "Importar fornecedor?")) oskel::Passo(o, [&] { o.Fornecedores(); });
  if (oskel::sim(o, "Importar cliente?")) oskel::Passo(o, [&] { o.Clientes(); });
  if (oskel::sim(o, "Importar produto?")) oskel::Passo(o, [&] { o.Produtos(); });
  if (oskel::sim(o, "Importar serviço?")) oskel::Passo(o, [&] { o.Servicos(); });
  if (oskel::sim(o, "Importar contas a receber quitada?")) oskel::Passo(o, [&] { o.Receber(true); });
  if (oskel::sim(o, "Importar contas a receber em aberto?")) oskel::Passo(o, [&] { o.Receber(false); });
  if (oskel::sim(o, "Importar compra?")) oskel::Passo(o, [&] { o.Compras(); });
  if (oskel::sim(o, "Importar contas a pagar quitada?")) oskel::Passo(o, [&] { o.Pagar(true); });
  if (oskel::sim(o, "Importar contas a pagar em aberto?")) oskel::Passo(o, [&] { o.Pagar(false); });
  o.Terminar();
}

// Mechanics and vehicles come before the orders, which look up the seller among the employees and
// the vehicle by its plate. The new object brings its own connection and its own list of unknown
// places.
void TImportacaoOskel::SequenciaImportacaoOficina() {
  if (!session().interaction().confirm("Realizar a importação do banco Oficina.fdb?")) return;
  oskel::Oskel o;
  if (!o.Conectar()) return;
  if (oskel::sim(o, "Importar mecânico?")) oskel::Passo(o, [&] { o.Mecanicos(); });
  if (oskel::sim(o, "Importar veículo?")) oskel::Passo(o, [&] { o.Veiculos(); });
  if (oskel::sim(o, "Importar Ordem de Serviço?")) oskel::Passo(o, [&] { o.OrdensServico(); });
  o.Terminar();
}

// No source connection is opened here, because Estoque reads and writes only the company's own
// tables.
void TImportacaoOskel::SequenciaImportacaoEstoque() {
  if (!session().interaction().confirm("Realizar a importação do estoque?")) return;
  oskel::Oskel o;
  // Today is the date proposed; the step uses whatever PerguntarData leaves in it and does not run
  // when that returns false.
  core::Date data(o.Agora());
  if (PerguntarData(o.pessoa(), data, "Informe a data do estoque", "Data do estoque"))
    oskel::Passo(o, [&] { o.Estoque(data); });
  o.Terminar();
}

}  // namespace orvane::import
