/*
 * Brings customers, suppliers, units, products, purchases and outgoing invoices from a Kestrum
 * server into the session's company. Master data keeps its source code and is inserted or updated;
 * the documents of the chosen period are deleted by their origin mark and inserted again under new
 * codes. Each step reads a source table into record lists and writes them at its end, and later
 * steps find the earlier rows by querying the destination. That makes the order of the steps
 * matter: units come before products, and people and products before the documents that refer to
 * them.
 */
#include "import/legacy/kestrum/importacao/kestrum.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "session/classe/cep.h"
#include "session/rotina/strings.h"
#include "core/text.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/reference/orm/tabelas.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/sessioncontext.h"
#include "receipts/entries/orm/entrada.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace kestrum {
namespace {

// Origin mark that `Marcar` writes on imported documents and `ExcluirDocumentos` searches for.
// With another value, documents already imported would no longer be found, and a new run over
// their period would duplicate them.
constexpr const char* kSistema = "KESTRUM";

// The ICMS situations of the simple national regime on a receipt item, and the
// one of tax already paid by substitution, as situations of this system.
struct Situacao {
  // Code as it is compared: trimmed, and for ICMS situations also without its first character.
  std::string_view kestrum;
  std::string_view orvane;
};
// For example, source situation "0102" loses its first character, matches "102" and is stored as
// "90"; "0500" becomes "60". A code that is not listed stays as it is.
constexpr Situacao kSituacoesEntrada[] = {{"101", "90"}, {"102", "90"}, {"103", "90"}, {"201", "90"},
                                          {"202", "90"}, {"203", "90"}, {"400", "90"}, {"900", "90"},
                                          {"500", "60"}};

// Fiscal-document models Kestrum writes that are another model here.
constexpr Situacao kModelos[] = {{"98", "01"}};

// The invoice kind of an outgoing invoice by its CFOP; other CFOPs keep the kind.
struct TipoPorCfop {
  // Compared with the CFOP as a number, after its dots are removed and it is cut to four digits.
  std::int32_t cdcfop;
  std::int32_t cdtpsaida;
};
// Applied after the kind has been chosen by customer or supplier, so a match here wins: a supplier
// invoice starts as 11, and CFOP 5949 turns it into 8, while 5102 leaves it at 11.
constexpr TipoPorCfop kTiposSaida[] = {{1949, 9}, {2949, 9}, {5202, 3}, {5915, 11}, {5949, 8}, {6949, 8}};

std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }
std::string texto(db::Query& q, const char* campo, std::size_t n) { return esquerda(texto(q, campo), n); }

// A CFOP written with dots: its first four digits.
std::string cfopTexto(const std::string& cfop) { return esquerda(core::removeAll(core::trimBlanks(cfop), '.'), 4); }

// Reads a scalar query result whichever numeric type it arrives in; a double loses its fraction.
// Null, text or any other type gives 0, which the lookups below take as "not found".
std::int64_t inteiro(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}

// Anything that is not text, a null included, becomes an empty string.
std::string textoDe(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// Holds one run: the base class gives the source reader, the destination connection, the progress
// bars and the list writing, and the methods here are the steps and their lookups.
class Kestrum : public TImportacaoLegado {
 public:
  // The second bar shows item texts padded to 60 characters: in a fixed-pitch
  // font they line up.
  Kestrum() : TImportacaoLegado("Importação Kestrum") { FonteFixa(1, "Lucida Console"); }

  // Both days are included. The same period selects the documents to delete and the source rows to
  // read, so the two always cover the same days.
  core::Date inicio, fim;
  // Numbers of the purchases left without a CFOP by both header and items; filled by `Compras` and
  // shown once the run has ended.
  std::vector<std::string> comprasSemCfop;

  // The company row whose column equals the value: its code, 0 when none (an
  // empty value matches nobody).
  std::int64_t Codigo(const char* tabela, const char* chave, const char* coluna, const std::string& valor) {
    if (core::trimBlanks(valor).empty()) return 0;
    // Table and column names cannot be bound as parameters, so they are joined into the text and
    // must be literals from this code; only the value is bound. The ordering makes duplicates give
    // the lowest code.
    return inteiro(destino().scalar(std::string("select first 1 ") + chave + " from " + tabela +
                                        " where cdempresa=:e and " + coluna + "=:v order by " + chave,
                                    {{"e", session().cdempresa()}, {"v", valor}}));
  }
  // The source keeps either document in one column, so the value is tried as CNPJ first and as CPF
  // only when that finds nobody. The result is 0 when neither matches.
  std::int64_t Pessoa(const char* tabela, const char* chave, const std::string& documento) {
    std::int64_t c = Codigo(tabela, chave, "nucnpj", documento);
    return c ? c : Codigo(tabela, chave, "nucpf", documento);
  }
  // Looks only at rows already in the destination; records still waiting in a step's list are not
  // seen.
  bool Existe(const char* tabela, const char* chave, std::int64_t codigo) {
    return inteiro(destino().scalar(std::string("select count(*) from ") + tabela + " where cdempresa=:e and " +
                                        chave + "=:c",
                                    {{"e", session().cdempresa()}, {"c", codigo}})) > 0;
  }
  // Takes a whole count query with the parameter `:c`. Its callers use it on code tables that have
  // no company filter.
  bool NaTabela(const char* sql, const std::string& codigo) {
    return inteiro(destino().scalar(sql, {{"c", codigo}})) > 0;
  }

  // Inserts the new records and updates the known ones.
  template <class L>
  void Gravar(L& novos, L& conhecidos) {
    Inserir(novos);
    Atualizar(conhecidos);
  }

  void Clientes() {
    auto q = Ler("select * from cadcliente");
    // Every customer has its municipality, or none is written.
    for (; !q->eof(); q->next())
      if (core::trimBlanks(texto(*q, "COD_IBGE")).empty())
        throw std::runtime_error("O cliente " + texto(*q, "id") + " - " + texto(*q, "NOMEFANTASIA") +
                                 "\rnão está preenchido o município.");
    Iniciar(q->recordCount(), "Cliente");
    masterdata::TclienteList novos, conhecidos;
    // The check above left the query at its end, so it has to go back to the first row, or no
    // customer would be imported.
    for (q->first(); !q->eof(); q->next()) {
      Avancar();
      const std::int64_t codigo = q->field("id").asInt64();
      const bool existe = Existe("cliente", "cdcliente", codigo);
      masterdata::TCliente& c = existe ? *Novo(conhecidos) : *Novo(novos);
      // Loading the stored row first lets the columns that are not assigned below keep their
      // present values.
      if (existe) c.Select(destino(), session().cdempresa(), codigo);
      c.cdcliente = codigo;
      c.rzsocial = texto(*q, "RAZAOSOCIAL", 100);
      c.nmcliente = texto(*q, "NOMEFANTASIA", 100);
      c.dsendereco = texto(*q, "LOGRADOURO", 100);
      c.dscomplemento = texto(*q, "COMPLEMENTO", 100);
      c.nmbairro = texto(*q, "BAIRRO", 100);
      c.dsnumero = texto(*q, "NRLOGRADOURO");
      c.nucep = app::TCep::FormatarCep(texto(*q, "CEP"));
      c.nufone1 = TTelefone::formartarTelefone(texto(*q, "TELEFONE"));
      c.nufax = TTelefone::formartarTelefone(texto(*q, "FAX"));
      c.email = texto(*q, "EMAIL", 100);
      c.homepage = texto(*q, "HOMEPAGE", 100);
      c.dtcadastro = q->field("DATACADASTRO").asDate();
      c.vllimite = q->field("LIMITECREDITO").asCurrency();
      c.nucntcontabil = texto(*q, "CONTACONTABILCLI");
      c.nuinscest = texto(*q, "INSCESTADUAL");
      c.nuinscmunicipal = texto(*q, "INSCMUNICIPAL");
      const std::string ibge = core::trimBlanks(texto(*q, "COD_IBGE"));
      c.cdmunicipio = Int32DaFonte(core::parseInt64(ibge), "COD_IBGE");
      // The first two digits of an IBGE municipality code are its state: "3550308" gives
      // municipality 3550308 and state 35.
      c.cduf = Int32DaFonte(core::parseInt64(ibge.substr(0, 2)), "COD_IBGE");
      c.nuidentid = texto(*q, "RG", 15);
      c.dsobservacao = texto(*q, "OBSERVACAO");
      c.cdpais = q->field("COD_PAIS").asInteger();
      c.cdstcliente = 1;
      // Only the exact text "CNPJ" makes a company; any other type, or none, makes a natural
      // person. The unused document is cleared so that a known customer who changed type does not
      // keep both.
      if (core::trimBlanks(texto(*q, "TIPOCODIGO")) == "CNPJ") {
        c.tppessoa = "J";
        c.nucnpj = texto(*q, "CODIGO");
        c.nucpf.clear();
      } else {
        c.tppessoa = "F";
        c.nucnpj.clear();
        c.nucpf = texto(*q, "CODIGO");
        // Counts characters, not bytes. A longer CPF stops the run and names the customer, rather
        // than being cut as the other texts are.
        if (core::utf8Length(c.nucpf) > 15)
          throw std::runtime_error("Cliente " + std::to_string(codigo) + " - " + c.nmcliente + "\restá com o cpf (" +
                                   c.nucpf + ") acima de 15 caracteres.");
      }
      Carimbar(c, existe);
    }
    Gravar(novos, conhecidos);
  }

  // Must run after the fields are filled, as the last step for a record. A known record gets the
  // edit stamp and the time of the change, a new one the insertion stamp.
  template <class R>
  void Carimbar(R& r, bool existe) {
    if (existe) {
      r.AtribuirEdicao();
      r.tsalteracao = Agora();
    } else {
      r.AtribuirInsercao(Agora());
    }
  }

  void Fornecedores() {
    auto q = Ler("select * from CADFORNECEDOR ORDER BY ID");
    Iniciar(q->recordCount(), "Fornecedor");
    masterdata::TfornecedorList novos, conhecidos;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t codigo = q->field("id").asInt64();
      const bool existe = Existe("fornecedor", "cdfornecedor", codigo);
      masterdata::TFornecedor& f = existe ? *Novo(conhecidos) : *Novo(novos);
      if (existe) f.Select(destino(), session().cdempresa(), codigo);
      f.cdfornecedor = codigo;
      f.nmfornecedor = texto(*q, "NOMEFANTASIA");
      f.rzsocial = texto(*q, "RAZAOSOCIAL");
      f.dsendereco = texto(*q, "LOGRADOURO");
      f.dsnumero = texto(*q, "NRLOGRADOURO");
      f.nmbairro = texto(*q, "BAIRRO");
      f.dscomplemento = texto(*q, "COMPLEMENTO", 20);
      f.email = texto(*q, "EMAIL");
      f.homepage = texto(*q, "homepage");
      f.dsobservacao = texto(*q, "OBSERVACAO");
      f.nufone1 = TTelefone::formartarTelefone(texto(*q, "TELEFONE"));
      f.nufax = TTelefone::formartarTelefone(texto(*q, "FAX"));
      f.nuinscest = texto(*q, "INSCESTADUAL");
      f.nucep = app::TCep::FormatarCep(texto(*q, "CEP"));
      f.cdstfornecedor = 1;
      const std::string ibge = core::trimBlanks(texto(*q, "COD_IBGE"));
      // Unlike customers, a supplier may come without a municipality and then gets 0.
      const std::int32_t municipio = ibge.empty() ? 0 : Int32DaFonte(core::parseInt64(ibge), "COD_IBGE");
      // A municipality the destination does not know is also stored as 0, but the state below is
      // still taken from the code: an unknown "3599999" gives municipality 0 and state 35.
      f.cdmunicipio = municipio && MunicipioExiste(municipio) ? municipio : 0;
      f.cduf = ibge.size() >= 2 ? Int32DaFonte(core::parseInt64(ibge.substr(0, 2)), "COD_IBGE") : 0;
      f.nuidentid = texto(*q, "RG");
      // Code 55 is stored as 1058; other codes pass unchanged.
      f.cdpais = q->field("COD_PAIS").asInteger() == 55 ? 1058 : q->field("COD_PAIS").asInteger();
      f.dtcadastro = q->field("DATACADASTRO").asDate();
      if (core::trimBlanks(texto(*q, "TIPOCODIGO")) == "CNPJ") {
        f.tppessoa = "J";
        f.nucnpj = texto(*q, "CODIGO");
        f.nucpf.clear();
      } else {
        f.tppessoa = "F";
        f.nucnpj.clear();
        // Cut to 15 characters here, where the customer import refuses a longer one.
        f.nucpf = texto(*q, "CODIGO", 15);
      }
      Carimbar(f, existe);
    }
    Gravar(novos, conhecidos);
  }

  // Must run before `Produtos`, which finds its units by the name stored here.
  void Unidades() {
    auto q = Ler("select * from CADUNIDADE");
    Iniciar(q->recordCount(), "Unidade");
    masterdata::TunidadeList novos, conhecidos;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t codigo = q->field("id").asInt64();
      const bool existe = Existe("unidade", "cdunidade", codigo);
      masterdata::TUnidade& u = existe ? *Novo(conhecidos) : *Novo(novos);
      if (existe) u.Select(destino(), session().cdempresa(), codigo);
      u.cdunidade = Int32DaFonte(codigo, "id");
      // The unit's name receives the source's short code, not a description, because product rows
      // refer to their unit by that code.
      u.nmunidade = texto(*q, "CODIGO");
      Carimbar(u, existe);
    }
    Gravar(novos, conhecidos);
  }

  // Gives 0 when the name is blank or no unit of the company has it; the caller decides whether
  // that needs a default.
  std::int32_t Unidade(const std::string& nome) {
    return static_cast<std::int32_t>(Codigo("unidade", "cdunidade", "nmunidade", nome));
  }

  // Selects the source table, the code offset and the fixed classification used by `Produtos`.
  enum class Tabela { Produto, Servico, Equipamento };

  // Three source tables, each with its own ids, end up in the single product table; the fields
  // common to them are set first and the rest by branch.
  void Produtos(Tabela t) {
    const char* sql = t == Tabela::Produto ? "select * from CADPRODUTO"
                      : t == Tabela::Servico ? "select * from CADSERVICO"
                                             : "select * from CADEQUIPAMENTOS";
    auto q = Ler(sql);
    Iniciar(q->recordCount(), t == Tabela::Produto ? "Produto" : t == Tabela::Servico ? "Serviço" : "Equipamento");
    // The offsets keep equal ids apart: id 12 becomes product 12, equipment 200012 and service
    // 300012. They rely on product ids staying below 200000 and equipment ids below 100000.
    const std::int64_t deslocamento = t == Tabela::Servico ? 300000 : t == Tabela::Equipamento ? 200000 : 0;
    stock::TProdutoList novos, conhecidos;
    for (; !q->eof(); q->next()) {
      Avancar();
      // A service or an equipment shifted past the product codes' range would
      // wrap onto another product.
      const std::int64_t codigo = Int32DaFonte(q->field("id").asInt64() + deslocamento, "id");
      const bool existe = Existe("produto", "cdproduto", codigo);
      stock::TProduto& p = existe ? *Novo(conhecidos) : *Novo(novos);
      if (existe) p.Select(destino(), session().cdempresa(), codigo);
      p.cdproduto = static_cast<std::int32_t>(codigo);  // within range, checked above
      p.cdalternativo = texto(*q, "codigo");
      p.nmproduto = texto(*q, "descricao");
      p.cdorigem = "0";
      if (t == Tabela::Produto) {
        p.nuclfiscal = app::TXStr::removechar(texto(*q, "CLASSFISCAL"));
        p.cdunidade = Unidade(texto(*q, "COD_UNIDADE"));
        p.psbruto = q->field("pesobruto").asDouble();
        p.psliquido = q->field("PESOLIQUIDO").asDouble();
        // A missing weight counts as 1, so that a product is never stored with a zero weight;
        // services and equipment get 1 directly.
        if (p.psbruto == 0) p.psbruto = 1;
        if (p.psliquido == 0) p.psliquido = 1;
        p.alicms = q->field("ALIQ_ICMS").asDouble();
        p.alipi = q->field("ALIQ_IPI").asDouble();
        p.qtestmin = q->field("ESTOQUEMINIMO").asDouble();
        p.cdtpproduto = 1;
        p.cdtpitem = p.nunivel = "07";
        p.cdgrupo = 8;
      } else if (t == Tabela::Servico) {
        p.cdunidade = Unidade(texto(*q, "COD_UNIDADE"));
        p.psbruto = p.psliquido = 1;
        p.cdtpproduto = 2;
        p.cdtpitem = p.nunivel = "09";
        p.cdgrupo = 10;
      } else {
        p.nuclfiscal = app::TXStr::removechar(texto(*q, "CLASSFISCAL"));
        p.cdunidade = Unidade(texto(*q, "UNIDADE"));
        // Only equipment falls back to unit 1; a product or service whose unit is unknown keeps 0.
        if (p.cdunidade == 0) p.cdunidade = 1;
        p.psbruto = p.psliquido = 1;
        p.alicms = q->field("ALIQICMS").asDouble();
        p.alipi = q->field("ALIQIPI").asDouble();
        p.cdtpproduto = 1;
        p.cdtpitem = p.nunivel = "08";
        p.cdgrupo = 9;
      }
      p.AtivarProduto();
      // A known product keeps the time it was first included; only one without it takes the time
      // of this run.
      p.tsinclusao = p.tsinclusao.isEmpty() ? Agora() : p.tsinclusao;
      Carimbar(p, existe);
    }
    Gravar(novos, conhecidos);
  }

  // The product of an item by its alternative code; 0 when none.
  std::int32_t ProdutoAlternativo(const std::string& cod) {
    // When several products share an alternative code the lowest product code wins, so a product
    // is preferred to an equipment or service, whose codes are shifted upwards.
    return static_cast<std::int32_t>(Codigo("produto", "cdproduto", "cdalternativo", cod));
  }
  // Returns an empty string when the product has no row or the column is null, so callers need a
  // single test for "not filled".
  std::string ColunaProduto(std::int32_t cdproduto, const char* coluna) {
    return textoDe(destino().scalar(std::string("select ") + coluna + " from produto where cdempresa=:e and cdproduto=:p",
                                    {{"e", session().cdempresa()}, {"p", cdproduto}}));
  }
  // Writes at once instead of waiting for a list, so a later item of the same product already
  // reads the new value.
  void AtualizarProduto(std::int32_t cdproduto, const char* coluna, const std::string& valor) {
    destino().execute(std::string("update produto set ") + coluna + "=:v where cdempresa=:e and cdproduto=:p",
                      {{"v", valor}, {"e", session().cdempresa()}, {"p", cdproduto}});
  }

  // Removes the documents of the period an earlier Kestrum import brought in.
  void ExcluirDocumentos(const char* tabela, const char* itens, const char* chave, const char* data,
                         const std::string& mais) {
    const db::Params p{{"i", inicio}, {"f", fim}, {"s", std::string(kSistema)}};
    // The origin mark limits the deletion to imported documents; those issued in this system stay,
    // even within the period.
    const std::string cond = std::string(data) + " between :i and :f and nmsistemaorigem=:s" + mais;
    // Items go first because they are found through their headers; once the headers were gone the
    // subquery would match nothing and the items would remain. The parameter
    // `:cdempresa_importacao` is not in `p`, so `ExcluirDaEmpresa` has to supply it.
    ExcluirDaEmpresa(itens, std::string(chave) + " in (select " + chave + " from " + tabela +
                                " where cdempresa=:cdempresa_importacao and " + cond + ")",
                     p);
    ExcluirDaEmpresa(tabela, cond, p);
  }

  // Runs after the headers are inserted, since it updates existing rows. An unmarked document
  // would survive the next run over its period and appear twice.
  void Marcar(const char* tabela, const char* chave, const std::vector<std::int32_t>& codigos) {
    for (std::int32_t c : codigos)
      destino().execute(std::string("update ") + tabela + " set nmsistemaorigem=:s where cdempresa=:e and " + chave + "=:c",
                        {{"s", std::string(kSistema)}, {"e", session().cdempresa()}, {"c", c}});
  }

  void Compras() {
    // A row whose model is null is left out too, because in SQL the comparison with '99' is then
    // not true.
    auto q = Ler("select * from ESTOQUEENTRADACONSUMO where modelo <> '99' and DT_ENTRADA between :i and :f",
                 {{"i", inicio}, {"f", fim}});
    // Filters by `dtsaida`, which for a purchase holds the entry date, matching the `DT_ENTRADA`
    // used to read the source.
    ExcluirDocumentos("entrada", "itentrada", "cdentrada", "dtsaida", "");
    Iniciar(q->recordCount(), "Compra");
    persistence::TRecordList<receipts::TEntrada> entradas;
    receipts::TItEntradaList itens;
    std::vector<std::int32_t> codigos;
    for (; !q->eof(); q->next()) {
      Avancar();
      receipts::TEntrada& e = *Novo(entradas);
      e.cdentrada = NovoCodigo("entrada");
      codigos.push_back(e.cdentrada);
      const std::string numero = texto(*q, "NUM_NF");
      e.cdtpentrada = 1;
      e.tpforncliente = "F";
      const std::string cfop = cfopTexto(texto(*q, "COD_CFOP"));
      // "1.102" is read as 1102. A blank CFOP leaves 0, which the fallback after the items looks
      // for.
      if (!cfop.empty()) e.cdcfop = Int32DaFonte(core::parseInt64(cfop), "CFOP");
      e.nuentrada = numero;
      e.dtemissao = q->field("DT_EMISSAO").asDate();
      // This must stay the entry date: a purchase issued on 30 January and entered on 2 February
      // belongs to a February run, and the deletion of the next February run finds it by this
      // column.
      e.dtsaida = q->field("DT_ENTRADA").asDate();
      e.vlbaseicms = q->field("BASE_ICMS").asCurrency();
      e.vlicms = q->field("VL_ICMS").asCurrency();
      e.vlbaseicmssubtrib = q->field("BASE_ICMSSUBST").asCurrency();
      e.vlicmssubtrib = q->field("VL_ICMSSUBST").asCurrency();
      e.vlbasepis = q->field("BASE_PIS").asCurrency();
      e.vlpis = q->field("VL_PIS").asCurrency();
      e.vlbasecofins = q->field("BASE_COFINS").asCurrency();
      e.vlcofins = q->field("VL_COFINS").asCurrency();
      e.vlipi = q->field("VL_IPI").asCurrency();
      e.vlfrete = q->field("VL_FRETE").asCurrency();
      e.vlseguro = q->field("VL_SEGURO").asCurrency();
      e.vloutdespesa = q->field("VL_OUTROS").asCurrency();
      e.vldesconto = q->field("VL_DESCONTO").asCurrency();
      e.vliss = q->field("VL_ISS").asCurrency();
      e.vlirrf = q->field("VL_IRF").asCurrency();
      e.vlinss = q->field("VL_INSS").asCurrency();
      e.cdtpfrete = "9";
      e.nuchavenfe = texto(*q, "CHAVEACESSONFE");
      e.nustdocumento = "00";
      std::string modelo = core::trimBlanks(texto(*q, "modelo"));
      for (const Situacao& m : kModelos)
        if (modelo == m.kestrum) modelo = std::string(m.orvane);
      // Checked after the translation, so "98" is looked up as "01". An unknown model stops the
      // run and names the purchase to correct in the source.
      if (!NaTabela("select count(*) from docfiscalicms where nudocfiscalicms=:c", modelo))
        throw std::runtime_error("Documento fiscal ICMS " + modelo + " não existe.\rFavor alterar a compra " + numero +
                                 ".");
      e.nudocfiscalicms = modelo;
      e.nuserie = texto(*q, "cod_serie");
      e.vltotal = q->field("vl_nota").asCurrency();
      // The discount is added back to the total: a total of 950.00 with a discount of 50.00 gives
      // 1000.00.
      e.vlproduto = e.vltotal + e.vldesconto;
      e.cdfornecedor = Pessoa("fornecedor", "cdfornecedor", texto(*q, "COD_FORNECEDOR"));
      // The items are read before the header is finished because their last CFOP may be needed by
      // it. They go into the shared list and are written after the loop.
      const std::int32_t ultimoCfop = ItensCompra(*q, e, numero, itens);
      // Without a CFOP of its own the receipt takes its last item's; with no item it stays without.
      if (e.cdcfop == 0) e.cdcfop = ultimoCfop;
      if (e.cdcfop == 0) comprasSemCfop.push_back(numero);
      e.AtribuirInsercao(Agora());
    }
    // Headers are written before the items that carry their code, and marked last, when their rows
    // exist.
    Inserir(entradas);
    Inserir(itens);
    Marcar("entrada", "cdentrada", codigos);
  }

  // Adds the items of one purchase to the caller's list and returns the CFOP of the last one, or 0
  // when there are none. Product corrections found on the way are written to the destination
  // immediately.
  std::int32_t ItensCompra(db::Query& cab, receipts::TEntrada& e, const std::string& numero,
                           receipts::TItEntradaList& itens) {
    auto q = Ler("select * from ESTOQUEENTRADACONSUMOITENS where id_entrada=:id", {{"id", cab.field("ID_ENTRADA").value()}});
    // Restarts the second progress bar for each purchase, while the first keeps counting
    // purchases.
    Iniciar(q->recordCount(), "", 1);
    std::int32_t ultimoCfop = 0;
    for (; !q->eof(); q->next()) {
      const std::string cod = texto(*q, "cod_item");
      Avancar(1, app::TXStr::RightVazio("Produto " + cod, 60));
      const std::string cfop = cfopTexto(texto(*q, "COD_CFOP"));
      if (cfop.empty())
        throw std::runtime_error("Produto " + cod + "\rda nota " + numero + " está sem cfop.");
      receipts::TITentrada& i = *Novo(itens);
      i.cditentrada = NovoCodigo("itentrada");
      i.cdentrada = e.cdentrada;
      i.cdproduto = ProdutoAlternativo(cod);
      // A purchase never creates a product: an unknown code stops the run, whereas an outgoing
      // invoice adds the product.
      if (i.cdproduto == 0)
        throw std::runtime_error("Produto " + cod + " não encontrado na nota de compra " + numero + ".");
      i.cdorigem = core::trimBlanks(ColunaProduto(i.cdproduto, "cdorigem"));
      // An empty origin is filled with "0" on both the item and the product, so the next item of
      // that product finds it set.
      if (i.cdorigem.empty()) {
        i.cdorigem = "0";
        AtualizarProduto(i.cdproduto, "cdorigem", "0");
      }
      i.cddigitado = cod;
      // Rounded as a double: a quantity beyond the 64-bit range cannot overflow.
      i.qtitem = i.psliquido = i.psbruto = std::round(q->field("QTDE").asDouble() * 100000) / 100000;
      i.vlunitario = q->field("VL_UNITARIO").asDouble();
      i.vltotal = q->field("VL_TOTAL").asCurrency();
      i.vldesconto = q->field("VL_DESCONTO").asCurrency();
      i.prdesconto = q->field("ALIQ_DESCONTO").asDouble();
      i.vlbaseipi = q->field("BASE_IPI").asCurrency();
      i.vlipi = q->field("VL_IPI").asCurrency();
      i.alipi = q->field("ALIQ_IPI").asDouble();
      i.vlbasepis = q->field("BASE_PIS").asCurrency();
      i.vlpis = q->field("VL_PIS").asCurrency();
      i.vlbasecofins = q->field("BASE_COFINS").asCurrency();
      i.vlcofins = q->field("VL_COFINS").asCurrency();
      i.vlbaseicms = q->field("BASE_ICMS").asCurrency();
      i.vlicms = q->field("VL_ICMS").asCurrency();
      i.alicms = q->field("ALIQ_ICMS").asDouble();
      i.vlbaseicmssubtrib = q->field("BASE_ICMSSUBST").asCurrency();
      i.alicmssubtrib = q->field("ALIQ_ICMSSUBST").asDouble();
      i.prmrgvladicionadoicmssubtrib = q->field("ALIQ_IVA").asDouble();
      i.vlfrete = q->field("VL_FRETE").asCurrency();
      i.vloutdespesa = q->field("VL_OUTRAS").asCurrency();
      i.vlseguro = q->field("VL_SEGURO").asCurrency();
      i.cdcfop = Int32DaFonte(core::parseInt64(cfop), "CFOP");
      ultimoCfop = i.cdcfop;
      const std::string st = core::trimBlanks(texto(*q, "COD_SITTRIBUTARIAICMS"));
      // Drops the first character: "060" gives "60" and "0102" gives "102". A code of one
      // character or none gives an empty situation, which is refused below unless the CFOP allows
      // it.
      i.nusticms = st.size() > 1 ? st.substr(1) : std::string();
      for (const Situacao& s : kSituacoesEntrada)
        if (i.nusticms == s.kestrum) {
          i.nusticms = std::string(s.orvane);
          break;
        }
      // The product takes over situation "60" from its purchase, whether the source wrote it so or
      // it came from "500".
      if (i.nusticms == "60") AtualizarProduto(i.cdproduto, "nusticms", "60");
      // Situation "00" without any ICMS value becomes "90". This has to come before the next test,
      // so that such an item is not marked as recovering ICMS.
      if (i.nusticms == "00" && i.vlicms.raw() == 0) i.nusticms = "90";
      if (i.nusticms == "00") i.borecuperaicms = "S";
      // Items with these two CFOPs may lack a situation and get "90" instead of stopping the run;
      // a situation they do bring is kept.
      if ((i.cdcfop == 1933 || i.cdcfop == 2933) && i.nusticms.empty()) i.nusticms = "90";
      if (i.nusticms.empty())
        throw std::runtime_error("Produto " + cod + "\rda nota " + numero + " está sem ST ICMS.");
      // Calculated by the item from its own values, so it stays after they are all set.
      i.vlcontabil = i.CalcularVlContabil(false);
      i.AtribuirInsercao(Agora());
    }
    return ultimoCfop;
  }

  // Stops the run when a filled code is missing from its table, naming the tax, the invoice and
  // the product. A blank code is accepted.
  void ConferirSituacao(const char* tabela, const char* coluna, const char* nome, const std::string& codigo,
                        const std::string& nota, const std::string& produto) {
    if (core::trimBlanks(codigo).empty()) return;
    // The joined text is a temporary, but it lives until the whole condition is evaluated, so the
    // pointer remains valid during the query.
    if (!NaTabela((std::string("select count(*) from ") + tabela + " where " + coluna + "=:c").c_str(), codigo))
      throw std::runtime_error(std::string("Situação Tributária do ") + nome + " (" + codigo + ") inexistente\rna nota " +
                               nota + " e no produto " + produto + ".");
  }

  void Notas() {
    // Invoices with status "05" are kept. The `coalesce` lets those with a null status be deleted,
    // since a plain comparison with null would never be true.
    ExcluirDocumentos("saida", "itsaida", "cdsaida", "dtemissao",
                      " and coalesce(nustdocumento, '') <> '05'");
    auto q = Ler("select * from NOTACABECALHO where COD_SERIE in ('1', '001') and DT_EMISSAO between :i and :f",
                 {{"i", inicio}, {"f", fim}});
    Iniciar(q->recordCount(), "Nota Fiscal");
    invoicing::TSaidaList saidas;
    invoicing::TItsaidaList itens;
    std::vector<std::int32_t> codigos;
    for (; !q->eof(); q->next()) {
      const std::string numero = texto(*q, "NUM_NF");
      Avancar(0, "Nota Fiscal - " + numero);
      const std::string cfopBruto = texto(*q, "COD_CFOP");
      const std::string cfop = cfopTexto(cfopBruto);
      // Tested before a record is created, so a skipped invoice uses no code. The cut to four
      // digits means "8.101" and "8.101.1" are both skipped.
      if (cfop == "8101") continue;
      invoicing::TSaida& s = *Novo(saidas);
      s.cdsaida = NovoCodigo("saida");
      codigos.push_back(s.cdsaida);
      s.nudocfiscalicms = "55";
      // Starting kind; an invoice to a supplier changes it to 11 and the CFOP table may change
      // either.
      s.cdtpsaida = 1;
      // A blank number becomes 0 instead of failing the conversion.
      s.nusaida = Int32DaFonte(core::parseInt64(core::trimBlanks(numero).empty() ? "0" : numero), "NUMERO");
      s.dtemissao = s.dtsaida = q->field("DT_EMISSAO").asDate();
      s.hrsaida = q->field("HR_ENTSAI").asTime();
      s.cdserie = 1;
      const std::string cliente = core::trimBlanks(texto(*q, "COD_CLIENTE"));
      s.tpforncliente = "C";
      s.cdcliente = Pessoa("cliente", "cdcliente", cliente);
      // The supplier is tried only when the source names no customer document. A document that
      // matches no customer leaves the customer code at 0 and the type at "C".
      if (cliente.empty() && s.cdcliente == 0) {
        s.tpforncliente = "F";
        s.cdfornecedor = Pessoa("fornecedor", "cdfornecedor", core::trimBlanks(texto(*q, "COD_fornecedor")));
        s.cdtpsaida = 11;
      }
      // An empty CFOP or one with a character that is not a digit is refused here, before the
      // conversion, so that the message can show the text as the source wrote it.
      bool ok = !cfop.empty();
      for (char c : cfop) ok = ok && c >= '0' && c <= '9';
      if (!ok) throw std::runtime_error("A nota " + numero + " está com o cfop '" + cfopBruto + "'.");
      s.cdcfop = Int32DaFonte(core::parseInt64(cfop), "CFOP");
      // A CFOP missing from the table gives an empty description and does not stop the run.
      s.dsnaturezaoperacao = esquerda(
          textoDe(destino().scalar("select nmcfop from cfop where cdcfop=:c", {{"c", s.cdcfop}})), 60);
      for (const TipoPorCfop& t : kTiposSaida)
        if (t.cdcfop == s.cdcfop) s.cdtpsaida = t.cdtpsaida;
      s.tpentsai = esquerda(texto(*q, "TIPO"), 1);
      s.vlbaseicms = q->field("BASE_ICMS").asCurrency();
      s.vlicms = q->field("VL_ICMS").asCurrency();
      s.vlbaseicmssubtrib = q->field("BASE_SUBST").asCurrency();
      s.vlicmssubtrib = q->field("VL_SUBST").asCurrency();
      s.vlbaseipi = q->field("BASE_IPI").asCurrency();
      s.vlipi = q->field("VL_IPI").asCurrency();
      s.vlbasepis = q->field("BASE_PIS").asCurrency();
      s.vlpis = q->field("VL_PIS").asCurrency();
      s.vlbasecofins = q->field("BASE_COFINS").asCurrency();
      s.vlcofins = q->field("VL_COFINS").asCurrency();
      s.vlbaseiss = q->field("BASE_ISS").asCurrency();
      s.vliss = q->field("VL_ISS").asCurrency();
      s.vlbaseinss = q->field("BASE_INSS").asCurrency();
      s.vlinss = q->field("VL_INSS").asCurrency();
      s.vlbaseirrf = q->field("BASE_IRF").asCurrency();
      s.vlirrf = q->field("VL_IRF").asCurrency();
      s.vlproduto = q->field("VL_PRODUTOS").asCurrency();
      s.vlservico = q->field("VL_SERVICOS").asCurrency();
      s.vlfrete = q->field("VL_FRETE").asCurrency();
      s.vlseguro = q->field("VL_SEGURO").asCurrency();
      s.vloutdespesa = q->field("VL_OUTRAS").asCurrency();
      s.vldesconto = q->field("VL_DESCONTO").asCurrency();
      s.psbruto = q->field("PESO_BRUTO").asDouble();
      s.psliquido = q->field("PESO_LIQUIDO").asDouble();
      s.dscancelamento = texto(*q, "MOTIVO_CANCELAMENTO");
      s.nuchavenfe = texto(*q, "CHAVEACESSO_NFE");
      s.nulote = q->field("NUM_LOTE").asInteger();
      s.nuprotocoloautorizacao = texto(*q, "PROTOCOLO_NFE");
      s.nuprotocolocancelamento = texto(*q, "PROTOCOLO_CANCELAMENTO");
      const std::string status = core::trimBlanks(texto(*q, "STATUS_NFE"));
      // Only these two exact words change the status; any other text, an empty one included,
      // counts as a normal invoice.
      s.nustdocumento = status == "Cancelada" ? "02" : status == "Denegada" ? "04" : "00";
      s.vltotal = q->field("VL_NF").asCurrency();
      // A cancelled or denied invoice keeps its number, key and protocols but loses its customer
      // or supplier and its product and total values. Its items are not read, so it cannot create
      // products either.
      if (s.nustdocumento != "00") {
        s.cdcliente = 0;
        s.cdfornecedor = 0;
        s.vlproduto = core::Currency();
        s.vltotal = core::Currency();
      } else {
        ItensNota(*q, s, numero, itens);
      }
      s.AtribuirInsercao(Agora());
    }
    // The same order as for purchases: headers, then items, then the origin mark. Products added
    // for the items are already in the destination by now.
    Inserir(saidas);
    Inserir(itens);
    Marcar("saida", "cdsaida", codigos);
  }

  // Adds the items of one normal invoice to the caller's list. Unlike the purchase items it
  // translates no ICMS situation, so "0102" is stored as "102".
  void ItensNota(db::Query& cab, invoicing::TSaida& s, const std::string& numero, invoicing::TItsaidaList& itens) {
    auto q = Ler("select * from NOTAPRODUTOS where id_nf=:id", {{"id", cab.field("ID_NF").value()}});
    Iniciar(q->recordCount(), "", 1);
    for (; !q->eof(); q->next()) {
      const std::string cod = texto(*q, "COD_PRODUTO");
      Avancar(1, app::TXStr::RightVazio("Produto " + cod + " - " + texto(*q, "NOM_PRODUTO"), 60));
      // Compared with the text as written, dots included, so only this exact form skips the item.
      if (core::trimBlanks(texto(*q, "COD_CFOP")) == "8.101.1") continue;
      const std::string stipi = texto(*q, "COD_SITTRIBUTARIAIPI");
      const std::string stpis = texto(*q, "COD_SITTRIBUTARIAPIS");
      const std::string stcofins = texto(*q, "COD_SITTRIBUTARIACOFINS");
      // The three situations are checked before the item is created; blank ones pass and are
      // stored blank.
      ConferirSituacao("stipi", "nustipi", "IPI", stipi, numero, cod);
      ConferirSituacao("stpis", "nustpis", "pis", stpis, numero, cod);
      ConferirSituacao("stcofins", "nustcofins", "cofins", stcofins, numero, cod);
      invoicing::TITSaida& i = *Novo(itens);
      i.cditsaida = NovoCodigo("itsaida");
      i.cdsaida = s.cdsaida;
      const std::string st = core::trimBlanks(texto(*q, "COD_SITTRIBUTARIAICMS"));
      i.nusticms = st.size() > 1 ? st.substr(1) : std::string();
      i.cdproduto = ProdutoAlternativo(cod);
      if (i.cdproduto != 0) {
        // A known product only has an empty origin filled in; its other data stays as it is.
        if (core::trimBlanks(ColunaProduto(i.cdproduto, "cdorigem")).empty()) AtualizarProduto(i.cdproduto, "cdorigem", "0");
      } else {
        i.cdproduto = NovoProduto(*q, cod, i.nusticms);
      }
      i.cddigitado = cod;
      i.qtitem = q->field("QTDE").asDouble();
      i.vlunitario = q->field("VL_UNITARIO").asDouble();
      i.vltotal = q->field("VL_TOTAL").asCurrency();
      i.vlbaseicms = q->field("BASE_ICMS").asCurrency();
      i.alicms = q->field("ALIQ_ICMS").asDouble();
      i.vlicms = q->field("VL_ICMS").asCurrency();
      i.vlbaseipi = q->field("BASE_IPI").asCurrency();
      i.alipi = q->field("ALIQ_IPI").asDouble();
      i.vlipi = q->field("VL_IPI").asCurrency();
      i.alpis = q->field("ALIQ_PIS").asDouble();
      i.vlpis = q->field("VL_PIS").asCurrency();
      i.alcofins = q->field("ALIQ_COFINS").asDouble();
      i.vlbasecofins = q->field("BASE_COFINS").asCurrency();
      i.vlcofins = q->field("VL_COFINS").asCurrency();
      i.prmrgvladicionadoicmssubtrib = q->field("ALIQ_IVA").asDouble();
      i.vlbaseicmssubtrib = q->field("BASE_ICMSSUBST").asCurrency();
      i.alicmssubtrib = q->field("ALIQ_ICMSSUBST").asDouble();
      i.vlicmssubtrib = q->field("VL_ICMSSUBST").asCurrency();
      i.prdesconto = q->field("ALIQ_DESCONTO").asDouble();
      i.vldesconto = q->field("VL_DESCONTO").asCurrency();
      i.cdcfop = Int32DaFonte(core::parseInt64(cfopTexto(texto(*q, "COD_CFOP"))), "COD_CFOP");
      i.psbruto = q->field("PESO_BRUTO").asDouble();
      i.psliquido = q->field("PESO_LIQUIDO").asDouble();
      // A missing weight is replaced by the quantity: 12 units without a weight get 12. This needs
      // `qtitem` to be set already.
      if (i.psbruto == 0) i.psbruto = i.qtitem;
      if (i.psliquido == 0) i.psliquido = i.qtitem;
      i.vlfrete = q->field("VL_FRETE").asCurrency();
      i.vloutdespesa = q->field("VL_OUTRAS").asCurrency();
      i.vlseguro = q->field("VL_SEGURO").asCurrency();
      i.nustipi = stipi;
      i.nustpis = stpis;
      i.nustcofins = stcofins;
      // Stays after the amounts, which it is calculated from.
      i.vlcontabil = i.ObterVLContabil();
      i.AtribuirInsercao(Agora());
    }
  }

  // Creates a product from an invoice item whose code is unknown and returns its new code. It is
  // inserted at once, not with the invoice items, so that the next item with the same code finds
  // it through `ProdutoAlternativo` instead of creating a second one.
  std::int32_t NovoProduto(db::Query& q, const std::string& cod, const std::string& nusticms) {
    // The writer takes a list, so a single product travels in a list of its own.
    stock::TProdutoList uma;
    stock::TProduto& p = *Novo(uma);
    p.cdproduto = NovoCodigo("produto") + 300000;
    p.cdalternativo = cod;
    p.nmproduto = texto(q, "NOM_PRODUTO");
    p.nuclfiscal = app::TXStr::removechar(texto(q, "CLASS_FISCAL"));
    p.cdunidade = Unidade(texto(q, "COD_UNIDADE"));
    // Comes from the item that first used the code; later items do not change it.
    p.nusticms = nusticms;
    p.cdtpproduto = 1;
    p.cdgrupo = 7;
    p.cdorigem = "0";
    p.nunivel = "08";
    p.AtribuirInsercao(Agora());
    Inserir(uma);
    return p.cdproduto;
  }
};

}  // namespace
}  // namespace kestrum

// Each early return, for no connection, no period or a refused confirmation, happens before
// anything is deleted or written.
void TImportacaoKestrum::Executar() {
  kestrum::Kestrum k;
  if (!k.ConectarServidor()) return;
  // Both ends start as today, so accepting the proposed period imports a single day.
  k.inicio = k.fim = core::Date(k.Agora());
  if (!PerguntarPeriodo(k.pessoa(), k.inicio, k.fim, "Faixa de data para importação")) return;
  if (!k.pessoa().confirm("As compras e notas fiscais importadas do Kestrum de " + core::displayDate(k.inicio) +
                          " a " + core::displayDate(k.fim) +
                          " serão excluídas e importadas novamente; as emitidas neste sistema ficam. Deseja continuar?"))
    return;
  // The steps run as one unit: an exception in any of them, such as an item without a CFOP, also
  // undoes the customers and products written before it.
  k.Executar([&k] {
    k.Clientes();
    k.Fornecedores();
    k.Unidades();
    k.Produtos(kestrum::Kestrum::Tabela::Produto);
    k.Produtos(kestrum::Kestrum::Tabela::Servico);
    k.Produtos(kestrum::Kestrum::Tabela::Equipamento);
    k.Compras();
    k.Notas();
  });
  k.Concluir();
  std::string msg = "Importação concluída!";
  // These purchases were imported all the same; the message lists their numbers separated by
  // commas, as in "101, 205", so that the user can complete them.
  if (!k.comprasSemCfop.empty()) {
    msg += "\rCompras sem CFOP: ";
    for (std::size_t i = 0; i < k.comprasSemCfop.size(); ++i) msg += (i ? ", " : "") + k.comprasSemCfop[i];
    msg += ".";
  }
  k.pessoa().inform(msg);
}

}  // namespace orvane::import
