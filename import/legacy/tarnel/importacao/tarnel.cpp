/*
 * Brings a Tarnel database into the company's tables, either as one run of master data and notes
 * or one named step at a time. A Tarnel object is the import itself: it opens the legacy file and
 * a second city database beside it, and each of its methods copies one subject. Most steps read a
 * source table, fill record lists and insert parents before items; stock, accounts, settlements
 * and equipment balances are written directly. Later steps check codes against the company's
 * tables, so the partners and products they name must already be there. Small tables at the top
 * translate tax and status codes.
 */
#include "import/legacy/tarnel/importacao/tarnel.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/text.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/payment/orm/condpagto.h"
#include "masterdata/equipment/orm/equipamento.h"
#include "session/reference/orm/situacao.h"
#include "services/equipment/model/equipamento.h"
#include "services/orders/orm/ordserv.h"
#include "services/rental/model/itlocacao.h"
#include "services/rental/orm/locacao.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "invoicing/types/orm/tpsaida.h"
#include "receipts/entries/orm/entrada.h"
#include "receipts/entries/orm/tpentrada.h"
#include "stock/moves/orm/movto.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"
#include "persistence/sessioncontext.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace tarnel {

// Tarnel's ICMS situations and the codes stored here; any other code is kept.
struct Situacao {
  // The source's code, compared whole after trimming.
  std::string_view tarnel;
  // The code stored in its place.
  std::string_view orvane;
};
// Mostly the source's three digits without the first, as "210" to "10"; "06" and "061" do not
// follow that and both become "60". Each source code stands here once, so the order of the entries
// does not matter.
constexpr Situacao kSituacoesIcms[] = {
    {"06", "60"},  {"000", "00"}, {"010", "10"}, {"020", "20"}, {"040", "40"}, {"041", "41"}, {"050", "50"},
    {"051", "51"}, {"060", "60"}, {"061", "60"}, {"070", "70"}, {"090", "90"}, {"100", "00"}, {"160", "60"},
    {"170", "70"}, {"190", "90"}, {"200", "00"}, {"210", "10"}, {"220", "20"}, {"260", "60"}, {"290", "90"},
    {"390", "90"}, {"460", "60"}, {"510", "10"}, {"550", "50"}, {"560", "60"}, {"590", "90"}};

// CFOPs Tarnel wrote that become others: of purchase items and of purchase headers.
struct Cfop {
  // The number found in the source.
  std::int32_t tarnel;
  // The number stored instead; 0 leaves the item without a CFOP.
  std::int32_t orvane;
};
// Items and headers have separate tables because they do not translate alike: 147 becomes 1407 on
// an item and stays 147 on a header.
constexpr Cfop kCfopsItemCompra[] = {{110, 0},     {147, 1407},  {1047, 1407},  {1104, 1401}, {156, 1556},
                                     {11556, 1556}, {1335, 1353}, {11401, 1401}, {11101, 1101}};
constexpr Cfop kCfopsCompra[] = {{1335, 1353}, {11556, 1556}, {11401, 1401}, {1104, 1401}};

// The document status of an issued note's `NTF_STATUS`; any other leaves it unset.
struct Status {
  std::string_view tarnel;
  std::string_view nustdocumento;
};
constexpr Status kStatusNota[] = {{"A", "00"}, {"C", "02"}, {"I", "05"}, {"G", "98"}};

// Trims, translates, and keeps an unlisted code, so "41" stays "41". A blank code or a stray ","
// or "'" becomes "90", so the result is never empty.
std::string SituacaoIcms(const std::string& codigo) {
  const std::string c = core::trimBlanks(codigo);
  std::string r = c;
  for (const Situacao& x : kSituacoesIcms)
    if (x.tarnel == c) r = std::string(x.orvane);
  if (r.empty() || r == "," || r == "'") r = "90";
  return r;
}

// N is deduced from the array, so a table can grow without a count to maintain. The result is not
// looked up again: 1104 becomes 1401 and stops there.
template <std::size_t N>
std::int32_t cfop(const Cfop (&tabela)[N], std::int32_t v) {
  for (const Cfop& c : tabela)
    if (c.tarnel == v) return c.orvane;
  return v;
}
std::int32_t CfopItemCompra(std::int32_t cdcfop) { return cfop(kCfopsItemCompra, cdcfop); }
std::int32_t CfopCompra(std::int32_t cdcfop) { return cfop(kCfopsCompra, cdcfop); }

// Saidas relies on the empty answer for an unlisted status: such a note keeps its header but gets
// no items.
std::string StatusNota(const std::string& ntf_status) {
  const std::string s = core::trimBlanks(ntf_status);
  for (const Status& x : kStatusNota)
    if (x.tarnel == s) return std::string(x.nustdocumento);
  return {};
}

namespace {

std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }

// Guards the conversions further down: a text that passes is not empty and holds no sign, blank or
// separator, so std::stoi and std::stoll can read it once its length is limited too.
bool soDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Accepts the numeric types a query may return. A double loses its fraction; null and text give 0,
// so "no row" and "zero" look the same to the caller.
std::int64_t inteiroDe(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}
std::string textoDe(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

// Each public step is written to run inside Executar, after Abrir has returned true. Between steps
// the object keeps two things: the city connection and the caches of account and cost centre
// levels.
class Tarnel : public TImportacaoLegado {
 public:
  Tarnel() : TImportacaoLegado("Importação Tarnel", 1) {}
  // An exception leaving a destructor would end the program, so a failure to close the city
  // database is dropped.
  ~Tarnel() override {
    if (cep_.isOpen()) {
      try {
        cep_.close();
      } catch (...) {
      }
    }
  }

  // The legacy file, then "db_cep.fdb" of its folder, both on the company's
  // server with its account. False for an empty name.
  bool Abrir() {
    // Three outcomes: no answer at all raises, an empty path returns false and ends the import
    // quietly, and a path goes on to be opened.
    std::optional<std::filesystem::path> arquivo = pessoa().chooseOpenFile("", "");
    if (!arquivo) throw std::runtime_error("Não foi possível realizar a leitura do arquivo.");
    if (arquivo->empty()) return false;
    AbrirArquivo(*arquivo);
    // A copy, so pointing it at the city database leaves the company's own settings as they are.
    db::ConnectionSettings s = session().confire().settings();
    const std::string cep = (arquivo->parent_path() / "db_cep.fdb").string();
    const db::DatabaseLocation onde = db::parseDatabaseLocation(s.database);
    // Embedded, or without a host, the bare path is enough. Otherwise the company's server is put
    // in front: host "srv" and port "3050" give "srv/3050:" and then the path; without a port it
    // is "srv:" and the path.
    if (s.embedded || onde.host.empty())
      s.database = cep;
    else
      s.database = onde.host + (onde.port.empty() ? "" : "/" + onde.port) + ":" + cep;
    cep_.open(s);
    return true;
  }

  // Fills what customers and suppliers share; the caller adds code, name and status afterwards. It
  // returns early when there is no address, no city or no municipality, so a field that every
  // partner needs has to be set above those returns.
  template <class P>
  void Parceiro(db::Query& q, P& p) {
    p.AtribuirInsercao(Agora());
    p.cdempresa = session().cdempresa();
    p.rzsocial = texto(q, "CLI_NOME");
    p.email = texto(q, "CLI_EMAIL");
    p.nuinscest = texto(q, "CLI_INS_ESTADUAL");
    p.dtcadastro = q.field("CLI_DATA_CADASTRO").asDate();
    p.homepage = texto(q, "CLI_SITE");
    p.dsobservacao = texto(q, "CLI_OBS");
    // "J" is a company; anything else, blank included, is a natural person. Each branch clears the
    // other kind's document, so a record never carries both.
    if (core::trimBlanks(texto(q, "CLI_FIS_JUR")) == "J") {
      p.tppessoa = "J";
      p.cdsexo.clear();
      p.nucnpj = app::TXStr::formatarCNPJ(core::trimBlanks(texto(q, "CLI_CNPJ")));
      p.nucpf.clear();
    } else {
      p.tppessoa = "F";
      p.cdsexo = texto(q, "CLI_SEXO");
      p.nucpf = app::TXStr::formatarCPF(core::trimBlanks(texto(q, "CLI_CPF")));
      p.nuidentid = texto(q, "CLI_RG");
      p.nucnpj.clear();
      p.nmpai = texto(q, "CLI_NOME_PAI");
      p.nmmae = texto(q, "CLI_NOME_MAE");
      p.dtnascimento = q.field("CLI_DAT_NASC").asDate();
    }
    // One address is used: the first row returned, if there is any.
    auto e = Ler("select * from end_endereco where end_cli_id=:c", {{"c", q.field("CLI_ID").asInt64()}});
    if (e->eof()) return;
    p.dsendereco = texto(*e, "END_LOGRADOURO");
    p.dsnumero = texto(*e, "END_NR");
    p.dscomplemento = esquerda(texto(*e, "END_COMPLEMENTO"), 20);
    p.nmbairro = texto(*e, "END_BAIRRO");
    p.nucep = texto(*e, "END_CEP");
    p.cdpais = e->field("END_COD_PAIS").asInteger();
    p.nufax = esquerda(texto(*e, "END_TEL_FAX"), 14);
    p.nufone1 = esquerda(texto(*e, "END_TEL_RES"), 14);
    p.nufone2 = esquerda(texto(*e, "END_TEL_COM"), 14);
    p.nufone3 = esquerda(texto(*e, "END_TEL_CEL"), 14);
    if (core::trimBlanks(texto(*e, "END_CID_ID")).empty()) return;
    // Cities live in the second database, hence a query on cep_ instead of Ler.
    db::Query c(cep_);
    c.setSql("select * from CID_CIDADE where cid_id=:c");
    c.setParam("c", e->field("END_CID_ID").asInt64());
    c.open();
    if (c.eof()) return;
    const std::int32_t m = c.field("CID_COD_MINIC_NFE").asInteger();
    // A city without a code leaves state and municipality unset and is no error.
    if (m == 0) return;
    // A municipality code has seven digits, the first two its state's; any
    // other number would give a state that is none.
    if (m < 1000000 || m > 9999999)
      throw std::invalid_argument("O código de município " + std::to_string(m) + " da cidade " +
                                  texto(*e, "END_CID_ID") + " não tem sete dígitos.");
    // A code of no municipality would leave the partner naming nothing.
    if (!MunicipioExiste(m))
      throw std::invalid_argument("O município " + std::to_string(m) + " da cidade " + texto(*e, "END_CID_ID") +
                                  " não está cadastrado.");
    p.cdmunicipio = m;
    // Holds because of the seven-digit check above: 3550308 / 100000 = 35.
    p.cduf = m / 100000;
  }

  // Reads the same partners as Fornecedores, so a partner becomes a customer and a supplier under
  // one code. Row 0 is left out.
  void Clientes() {
    auto q = Ler("select * from CLI_CLIENTE where CLI_ID<>0");
    Iniciar(q->recordCount(), "cliente");
    masterdata::TclienteList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TCliente& c = *Novo(lista);
      Parceiro(*q, c);
      c.cdcliente = q->field("CLI_ID").asInt64();
      // rzsocial is set by Parceiro, so this line has to follow it: a blank nickname takes the
      // legal name.
      c.nmcliente = core::trimBlanks(texto(*q, "CLI_APELIDO")).empty() ? c.rzsocial : texto(*q, "CLI_APELIDO");
      c.cdstcliente = 1;
    }
    Inserir(lista);
  }

  // The titles and notes name a partner by CLI_ID without saying which kind it is; having it on
  // both sides under that code lets either be found.
  void Fornecedores() {
    auto q = Ler("select * from CLI_CLIENTE where CLI_ID<>0");
    Iniciar(q->recordCount(), "fornecedor");
    masterdata::TfornecedorList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TFornecedor& f = *Novo(lista);
      Parceiro(*q, f);
      f.cdfornecedor = q->field("CLI_ID").asInt64();
      f.nmfornecedor = core::trimBlanks(texto(*q, "CLI_APELIDO")).empty() ? f.rzsocial : texto(*q, "CLI_APELIDO");
      f.cdstfornecedor = 1;
    }
    Inserir(lista);
  }

  // Two tables in a row: the conditions are inserted before their instalments are read, since each
  // instalment names its condition by the legacy identifier.
  void CondicoesPagamento() {
    auto q = Ler("select * from CADCONDPAGTO");
    Iniciar(q->recordCount(), "Condição Pagamento");
    masterdata::TcondpagtoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TCondpagto& c = *Novo(lista);
      c.cdcondpagto = q->field("id").asInteger();
      c.nmcondpagto = texto(*q, "DESCRICAO");
      c.cdstcondpagto = 1;
      c.boentrada = c.bosaida = c.bocte = "S";
      c.nucor = 1;
      c.AtribuirInsercao(Agora());
      c.cdempresa = session().cdempresa();
    }
    Inserir(lista);
    // q is reused; the first result is finished with by now.
    q = Ler("select * from CADCONDPAGTOPARCELAS");
    Iniciar(q->recordCount(), "Item Condição Pagamento");
    masterdata::TitcondpagtoList parcelas;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TItcondpagto& p = *Novo(parcelas);
      p.cditcondpagto = q->field("id").asInteger();
      p.cdcondpagto = q->field("ID_CONDPAGTO").asInteger();
      p.nudias = q->field("DIAS_PARCELA").asInteger();
      p.AtribuirInsercao(Agora());
      p.cdempresa = session().cdempresa();
    }
    Inserir(parcelas);
  }

  // ---- goods and documents
  void Produtos() {
    // Codes stay as in the source, so the note items, stock and service orders imported later find
    // their products by PRO_ID.
    auto q = Ler("select * from PRO_PRODUTO");
    Iniciar(q->recordCount(), "produto");
    stock::TProdutoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      stock::TProduto& p = *Novo(lista);
      p.AtribuirInsercao(Agora());
      p.cdempresa = session().cdempresa();
      p.cdproduto = q->field("PRO_ID").asInteger();
      p.cdalternativo = texto(*q, "PRO_CODIGO");
      p.nmproduto = texto(*q, "PRO_DESCRICAO");
      p.cdcodfornecedor = texto(*q, "PRO_COD_PRO_FORNEC");
      p.cean = texto(*q, "PRO_COD_BARRAS");
      // The source names the unit by text: " un " is looked up as "UN". The lowest code wins among
      // equal names, and an unknown unit gives 0.
      p.cdunidade = static_cast<std::int32_t>(inteiroDe(destino().scalar(
          "select first 1 cdunidade from unidade where cdempresa=:e and nmunidade=:n order by cdunidade",
          {{"e", session().cdempresa()}, {"n", core::upperLatin(core::trimBlanks(texto(*q, "PRO_TIPO_UNIDADE")))}})));
      p.vlvenda = q->field("PRO_PRECO1").asCurrency();
      p.nuclfiscal = esquerda(app::TXStr::removechar(texto(*q, "PRO_CLASS_FISCAL")), 8);
      // One source code feeds two fields: "060" gives situation "60" here and origin "0" from its
      // first character on the next line.
      p.nusticms = SituacaoIcms(texto(*q, "PRO_COD_TRIB"));
      p.cdorigem = esquerda(core::trimBlanks(texto(*q, "PRO_COD_TRIB")), 1);
      p.vlcusto = q->field("PRO_CUSTO_TOTAL").asCurrency();
      p.cdtpproduto = 1;
      p.cdtpitem = p.nunivel = "07";
      p.cdgrupo = 8;
      p.nucest = texto(*q, "PRO_CEST");
      // Just "SIM" makes a product inactive; a blank or any other text leaves it active.
      p.boativar = core::trimBlanks(texto(*q, "PRO_INATIVO")) == "SIM" ? "N" : "S";
    }
    Inserir(lista);
  }

  // The purchases are written as records only: no stock, value balance,
  // sub-product or purchase-order effect runs, and no trigger is touched.
  void Compras() {
    // The three lookup lists are read once, before the loop, and asked again for each note or
    // item.
    receipts::TtpentradaList tipos;
    tipos.Ler("");
    masterdata::TstpisList pis;
    pis.Ler("");
    masterdata::TstcofinsList cofins;
    cofins.Ler("");
    auto q = Ler("select * from NTF_NOTA_FISCAL WHERE NTF_TIPO_ENT_SAI='E'");
    Iniciar(q->recordCount(), "Compra");
    persistence::TRecordList<receipts::TEntrada> entradas;
    receipts::TItEntradaList itens;
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::string cfoTexto = app::TXStr::removechar(texto(*q, "NTF_CFO_ID"));
      // Notes whose CFOP begins with 8101 are not brought over, nor are their items, which are
      // read further down.
      if (cfoTexto.substr(0, 4) == "8101") continue;
      const std::int64_t parceiro = q->field("NTF_CLI_ID").asInt64();
      // A purchase whose partner is no supplier of the company is left out without an error,
      // unlike a sale, which is refused. Running this step before the suppliers would therefore
      // import nothing for them.
      if (inteiroDe(destino().scalar("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                     {{"e", session().cdempresa()}, {"f", parceiro}})) == 0)
        continue;
      receipts::TEntrada& e = *Novo(entradas);
      e.AtribuirInsercao(Agora());
      e.cdempresa = session().cdempresa();
      e.cdentrada = q->field("NTF_ID").asInteger();
      e.nuserie = "1";
      // An empty CFOP counts as 0. The number is brought into 32 bits first and then translated by
      // the header table.
      e.cdcfop = CfopCompra(cfoTexto.empty() ? 0 : Int32DaFonte(core::parseInt64(cfoTexto), "NTF_CFO_ID"));
      // Uses the translated CFOP, so it has to follow the line above.
      e.cdtpentrada = tipos.cdtpentradafromcfop(e.cdcfop);
      e.nuentrada = texto(*q, "NTF_NUM_NOTA");
      e.dtemissao = q->field("NTF_DAT_EMISSAO").asDate();
      e.dtsaida = q->field("NTF_DAT_ENTRADA_SAIDA").asDate();
      // A note without an entry date takes its issue date.
      if (e.dtsaida.isEmpty()) e.dtsaida = e.dtemissao;
      e.nuchavenfe = texto(*q, "NTF_NFE_CHAVE");
      // The access key tells the model: without one the note is stored as "01", with one as "55".
      e.nudocfiscalicms = core::trimBlanks(e.nuchavenfe).empty() ? "01" : "55";
      e.vlcofins = q->field("NTF_CALC_IMPO_VALOR_COFINS").asCurrency();
      e.vlpis = q->field("NTF_CALC_IMPO_VALOR_PIS").asCurrency();
      e.vldesconto = q->field("NTF_DESC_TOTAL_NOTA").asCurrency();
      e.vloutdespesa = q->field("NTF_CALC_IMPO_OUTRAS").asCurrency();
      e.vltotal = q->field("NTF_VALOR_TOTAL_NOTA").asCurrency();
      e.vlservico = q->field("NTF_VALOR_TOTAL_SERV").asCurrency();
      e.vlproduto = q->field("NTF_VALOR_TOTAL_ITENS").asCurrency();
      e.vlipi = q->field("NTF_CALC_IMPO_VALOR_TOT_IPI").asCurrency();
      e.vlseguro = q->field("NTF_CALC_IMPO_VALOR_SEGURO").asCurrency();
      e.vlfrete = q->field("NTF_CALC_IMPO_VALOR_FRETE").asCurrency();
      e.vlicmssubtrib = q->field("NTF_CALC_IMPO_VALOR_ICMS_SUB").asCurrency();
      e.vliss = q->field("NTF_CALC_IMPO_VALOR_TOT_ISS").asCurrency();
      e.vlbaseicmssubtrib = q->field("NTF_CALC_IMPO_BSE_C_ICMS_SUB").asCurrency();
      e.vlicms = q->field("NTF_CALC_IMPO_VALOR_ICMS").asCurrency();
      e.vlbaseicms = q->field("NTF_CALC_IMPO_BASE_CALC_ICMS").asCurrency();
      e.nustdocumento = "00";
      e.cdfornecedor = parceiro;
      e.tpforncliente = "F";
      // One query per note, tied by the note's legacy number, which is also its new code.
      for (auto i = Ler("select * from INP_ITENS_NOTA_PRODUTO where INP_NTF_ID=:n", {{"n", e.cdentrada}}); !i->eof();
           i->next()) {
        // A line without a product is skipped; the note keeps its totals as read.
        if (i->field("INP_PRO_ID").asInt64() == 0) continue;
        receipts::TITentrada& t = *Novo(itens);
        t.AtribuirInsercao(Agora());
        t.cdempresa = session().cdempresa();
        t.cditentrada = i->field("INP_ID").asInteger();
        t.cdentrada = i->field("INP_NTF_ID").asInteger();
        t.cdcfop = CfopItemCompra(i->field("INP_CFO_ID").asInteger());
        t.cdproduto = i->field("INP_PRO_ID").asInteger();
        // Checked at the item, so that a missing product is reported at the row that names it.
        Cadastrado("produto", "O produto", t.cdproduto);
        t.cddigitado = std::to_string(t.cdproduto);
        t.qtitem = i->field("INP_QTDE").asDouble();
        t.vlunitario = i->field("INP_VALOR_UNIT").asDouble();
        t.vldesconto = i->field("INP_DESC").asCurrency();
        t.vltotal = i->field("INP_VALOR_TOTAL").asCurrency();
        t.prdesconto = i->field("INP_PERC_DESC").asDouble();
        t.prcomissao = i->field("INP_PERC_COMISSAO").asDouble();
        t.alipi = i->field("INP_IPI").asDouble();
        t.vlipi = i->field("INP_IPI_VLR_CUSTO").asCurrency();
        t.vlbaseipi = i->field("inp_bs_ipi").asCurrency();
        // Items go through the same translation as the products, so both use one set of codes.
        t.nusticms = SituacaoIcms(texto(*i, "INP_SIT_TRIBUTARIA"));
        t.alicms = i->field("INP_ICMS").asDouble();
        t.vlicms = i->field("INP_VLR_ICMS").asCurrency();
        t.vlbaseicms = i->field("INP_BS_ICMS").asCurrency();
        t.alicmsred = i->field("INP_REDUCAO_BASE_CALC").asDouble();
        t.alicmssubtrib = i->field("INP_ICMS_SAI_SUBST").asDouble();
        t.prmrgvladicionadoicmssubtrib = i->field("INP_MVA").asDouble();
        // nustseexistir is given the raw text and decides against the list read at the start; the
        // same goes for COFINS below.
        t.nustpis = pis.nustseexistir(texto(*i, "inP_cst_pis"));
        t.alpis = i->field("INP_PIS").asDouble();
        t.vlpis = i->field("INP_vlr_PIS").asCurrency();
        t.vlbasepis = i->field("INP_bc_PIS").asCurrency();
        t.nustcofins = cofins.nustseexistir(texto(*i, "INP_cst_COFINS"));
        t.alcofins = i->field("INP_COFINS").asDouble();
        t.vlcofins = i->field("INP_vlr_COFINS").asCurrency();
        t.vlbasecofins = i->field("INP_bc_COFINS").asCurrency();
        // Worked out from the item's own fields, so it stays last, after the amounts and taxes are
        // set.
        t.vlcustoreal = t.CalcularVlCustoReal();
      }
    }
    // Headers go before items, which refer to them by cdentrada.
    Inserir(entradas);
    Inserir(itens);
  }

  // Differs from Compras in three ways: the CFOP is not translated, the partner may be a customer
  // or a supplier, and items are copied just for notes with status "00".
  void Saidas() {
    invoicing::TtpsaidaList tipos;
    tipos.Ler("", "", false);
    auto q = Ler("select * from NTF_NOTA_FISCAL WHERE NTF_TIPO_ENT_SAI='S'");
    Iniciar(q->recordCount(), "Nota Fiscal");
    invoicing::TSaidaList saidas;
    invoicing::TItsaidaList itens;
    for (; !q->eof(); q->next()) {
      Avancar();
      invoicing::TSaida& s = *Novo(saidas);
      s.AtribuirInsercao(Agora());
      s.cdempresa = session().cdempresa();
      s.cdsaida = q->field("NTF_ID").asInteger();
      s.cdserie = 1;
      const std::string cfoTexto = app::TXStr::removechar(texto(*q, "NTF_CFO_ID"));
      // Empty counts as 0; a number too large for the column is refused by Int32DaFonte.
      s.cdcfop = cfoTexto.empty() ? 0 : Int32DaFonte(core::parseInt64(cfoTexto), "NTF_CFO_ID");
      s.cdtpsaida = tipos.cdtpsaidafromcfop(s.cdcfop);
      s.nusaida = q->field("NTF_NUM_NOTA").asInt64();
      // The CFOP gives the direction: 5102 is "S" and 1202 is "E". An empty one, read as 0, also
      // falls under "E".
      if (s.cdcfop > 5000) s.tpentsai = "S";
      if (s.cdcfop < 5000) s.tpentsai = "E";
      s.dtemissao = q->field("NTF_DAT_EMISSAO").asDate();
      s.dtsaida = q->field("NTF_DAT_ENTRADA_SAIDA").asDate();
      const std::int64_t parceiro = q->field("NTF_CLI_ID").asInt64();
      // The customers are asked first, so a partner registered on both sides is stored as the
      // customer.
      if (inteiroDe(destino().scalar("select count(*) from cliente where cdempresa=:e and cdcliente=:c",
                                     {{"e", session().cdempresa()}, {"c", parceiro}})) > 0) {
        s.cdcliente = parceiro;
        s.tpforncliente = "C";
      } else {
        // Not a customer: the note is a supplier's, and the supplier must be one.
        Cadastrado("fornecedor", "O parceiro (cliente ou fornecedor)", parceiro);
        s.cdfornecedor = parceiro;
        s.tpforncliente = "F";
      }
      // Blank and "0" become "01"; any other model keeps its first two characters.
      s.nudocfiscalicms = esquerda(core::trimBlanks(texto(*q, "NTF_MODELO")), 2);
      if (s.nudocfiscalicms.empty() || s.nudocfiscalicms == "0") s.nudocfiscalicms = "01";
      // Service notes take type and series from their own entry in the list, replacing the values
      // set above. Without such an entry the run stops, since the note would have no type.
      if (s.nudocfiscalicms == "98") {
        s.cdtpsaida = tipos.cdtpsaida98();
        if (s.cdtpsaida == 0)
          throw std::runtime_error(
              "Existe nota de serviço (Doc Fiscal ICMS 98) mas não tem tipo de nota fiscal de serviço.");
        s.cdserie = tipos.cdserie98();
      }
      s.vlcofins = q->field("NTF_CALC_IMPO_VALOR_COFINS").asCurrency();
      s.vlpis = q->field("NTF_CALC_IMPO_VALOR_PIS").asCurrency();
      // Cut to 44 characters, the length of an access key.
      s.nuchavenfe = esquerda(texto(*q, "NTF_NFE_CHAVE"), 44);
      s.vldesconto = q->field("NTF_DESC_TOTAL_NOTA").asCurrency();
      s.vloutdespesa = q->field("NTF_CALC_IMPO_OUTRAS").asCurrency();
      s.dsmarca = texto(*q, "NTF_TRANSP_MARCA");
      s.dsespecie = texto(*q, "NTF_TRANSP_ESPECIE");
      s.vltotal = q->field("NTF_VALOR_TOTAL_NOTA").asCurrency();
      s.vlservico = q->field("NTF_VALOR_TOTAL_SERV").asCurrency();
      s.vlproduto = q->field("NTF_VALOR_TOTAL_ITENS").asCurrency();
      s.vlipi = q->field("NTF_CALC_IMPO_VALOR_TOT_IPI").asCurrency();
      s.vlseguro = q->field("NTF_CALC_IMPO_VALOR_SEGURO").asCurrency();
      s.vlfrete = q->field("NTF_CALC_IMPO_VALOR_FRETE").asCurrency();
      s.vlicmssubtrib = q->field("NTF_CALC_IMPO_VALOR_ICMS_SUB").asCurrency();
      s.vliss = q->field("NTF_CALC_IMPO_VALOR_TOT_ISS").asCurrency();
      s.vlbaseicmssubtrib = q->field("NTF_CALC_IMPO_BSE_C_ICMS_SUB").asCurrency();
      s.vlicms = q->field("NTF_CALC_IMPO_VALOR_ICMS").asCurrency();
      s.vlbaseicms = q->field("NTF_CALC_IMPO_BASE_CALC_ICMS").asCurrency();
      s.nustdocumento = StatusNota(texto(*q, "NTF_STATUS"));
      // The header is already in the list at this point, so a cancelled note ("C", stored as "02")
      // is kept without items. The same happens to a status that is not listed.
      if (s.nustdocumento != "00") continue;
      for (auto i = Ler("select * from INP_ITENS_NOTA_PRODUTO where INP_NTF_ID=:n", {{"n", s.cdsaida}}); !i->eof();
           i->next()) {
        invoicing::TITSaida& t = *Novo(itens);
        t.AtribuirInsercao(Agora());
        t.cdempresa = session().cdempresa();
        t.cditsaida = i->field("INP_ID").asInteger();
        t.cdsaida = i->field("INP_NTF_ID").asInteger();
        t.cdproduto = i->field("INP_PRO_ID").asInteger();
        // An item of a product the company lacks is reported here, before anything of the notes is
        // inserted.
        Cadastrado("produto", "O produto", t.cdproduto);
        t.cddigitado = std::to_string(t.cdproduto);
        t.qtitem = i->field("INP_QTDE").asDouble();
        t.vlunitario = i->field("INP_VALOR_UNIT").asDouble();
        t.dsinfadicional = texto(*i, "INP_DESCRICAO");
        t.vldesconto = i->field("INP_DESC").asCurrency();
        t.vltotal = i->field("INP_VALOR_TOTAL").asCurrency();
        t.alicms = i->field("INP_ICMS").asDouble();
        t.vlicms = i->field("INP_VLR_ICMS").asCurrency();
        t.alipi = i->field("INP_IPI").asDouble();
        t.vlipi = i->field("INP_IPI_VLR_CUSTO").asCurrency();
        t.prdesconto = i->field("INP_PERC_DESC").asDouble();
        t.alicmsred = i->field("INP_REDUCAO_BASE_CALC").asDouble();
        t.cdcfop = i->field("INP_CFO_ID").asInteger();
        t.prcomissao = i->field("INP_PERC_COMISSAO").asDouble();
        t.alicmssubtrib = i->field("INP_ICMS_SAI_SUBST").asDouble();
        t.alpis = i->field("INP_PIS").asDouble();
        t.alcofins = i->field("INP_COFINS").asDouble();
        t.prmrgvladicionadoicmssubtrib = i->field("INP_MVA").asDouble();
        t.nusticms = SituacaoIcms(texto(*i, "INP_SIT_TRIBUTARIA"));
        // Last for the same reason as in the purchases: it works from the fields set above.
        t.vlcustoreal = t.CalcularVlCustoReal();
      }
    }
    // The items name their note by cdsaida, so the notes are inserted first.
    Inserir(saidas);
    Inserir(itens);
  }

  // The company's stock brought to the legacy stock: one move per product
  // that differs, an entry (type 2) or an exit (type 1) of the difference on
  // the server's date, all in the step.
  void Estoque() {
    // Taken once, so the moves of one run share a date.
    const core::Date hoje(Agora());
    auto q = Ler("select * from PRO_PRODUTO");
    Iniciar(q->recordCount(), "produto");
    for (; !q->eof(); q->next()) {
      Avancar();
      const std::int64_t id = q->field("PRO_ID").asInt64();
      auto v = Ler("select * from VLR_VALORES_PRODUTO where vlr_pro_id=:p", {{"p", id}});
      // A product without a value row counts as zero stock, so a quantity the company holds for it
      // is taken out.
      const double legado = v->eof() ? 0 : v->field("VLR_ESTOQUE").asDouble();
      const core::Value atual = destino().scalar("select qtestoque from produto where cdempresa=:e and cdproduto=:p",
                                                 {{"e", session().cdempresa()}, {"p", id}});
      double estoque = 0;
      // The column may come back as a double or as an integer, so both are read; a null gives 0.
      if (auto* d = std::get_if<double>(&atual)) estoque = *d;
      else estoque = static_cast<double>(inteiroDe(atual));
      // With 12 in the source and 5 here the difference is 7, an entry of 7. With 3 and 5 it is
      // -2, an exit of 2. The sign picks the move type and the item stores the absolute value.
      const double diferenca = legado - estoque;
      // Quantities are doubles, so a remainder of rounding is treated as equal. This also passes
      // over a product missing here whose legacy stock is zero, before it could be refused below.
      if (std::abs(diferenca) < 1e-9) continue;
      // A stock the company's products do not hold is no stock to bring over.
      const std::int32_t cdproduto = Int32DaFonte(id, "PRO_ID");
      Cadastrado("produto", "O produto", cdproduto);
      stock::TMovto m;
      m.cdempresa = session().cdempresa();
      // The code is taken before the item is built, since the item refers to it.
      m.cdmovto = NovoCodigo("movto");
      m.cdtpmovto = diferenca > 0 ? 2 : 1;
      m.dtemissao = hoje;
      m.VerificarSepodeInserir();
      m.AtribuirInsercao(Agora());
      m.cdempresa = session().cdempresa();
      stock::TItmovto i;
      i.cdempresa = m.cdempresa;
      i.cdmovto = m.cdmovto;
      i.cditmovto = NovoCodigo("itmovto");
      i.cdproduto = cdproduto;
      i.cddigitado = std::to_string(id);
      i.qtitem = std::abs(diferenca);
      i.AtribuirInsercao(Agora());
      i.cdempresa = m.cdempresa;
      // The move is written before its item. Both go to the database straight away, product by
      // product, instead of being gathered in lists.
      for (persistence::TRegistroOrvane* r : {static_cast<persistence::TRegistroOrvane*>(&m),
                                              static_cast<persistence::TRegistroOrvane*>(&i)}) {
        r->Insert(true);
        destino().execute(r->SQLInsert(), r->AllParams());
      }
    }
  }

  // ---- finance
  void Inserir1(const std::string& tabela, const std::string& colunas, const std::string& valores, db::Params p) {
    // p was passed by value, so the additions stay here. The names e, u, m and t belong to this
    // method: callers must not use them, and their values must follow the order of their columns.
    // Creation and change get the same user, computer and time.
    p.add("e", session().cdempresa());
    p.add("u", session().cdusuario());
    p.add("m", session().cdcomputador());
    p.add("t", Agora());
    destino().execute("insert into " + tabela + " (cdempresa, " + colunas +
                          ", cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) values (:e, " +
                          valores + ", :u, :u, :m, :m, :t, :t)",
                      p);
  }

  // Accounts keep their legacy identifier as code, which is how Contabil later finds them from a
  // title. Identifiers of 0 and below are left out.
  void PlanoContas() {
    auto q = Ler("select * from PCO_PLANO_CONTAS where PCO_ID > 0");
    Iniciar(q->recordCount(), "Plano de Contas");
    for (; !q->eof(); q->next()) {
      Avancar();
      // The account's own code text becomes its level, the text that Nivel reads back.
      Inserir1("plconta", "cdplconta, nmplconta, nunivel, bovisible, bobloqueio", ":c, :n, :v, 'S', 'N'",
               {{"c", q->field("PCO_ID").asInt64()}, {"n", texto(*q, "PCO_DESCRICAO_CONTA")},
                {"v", texto(*q, "PCO_COD_CONTA")}});
    }
  }

  // The source gives no level for a cost centre, so its identifier serves as one: centre 12 gets
  // level "12". Name and description take the same text.
  void CentrosCusto() {
    auto q = Ler("select * from CCO_CENTRO_CUSTO");
    Iniciar(q->recordCount(), "Centro de Custo");
    for (; !q->eof(); q->next()) {
      Avancar();
      Inserir1("cntcusto", "cdcntcusto, nmcntcusto, dscntcusto, nunivel, boduplicata, boautpagto, bovisible, bobloqueio",
               ":c, :n, :n, :v, 'N', 'S', 'S', 'N'",
               {{"c", q->field("CCO_ID").asInt64()}, {"n", texto(*q, "CCO_DESCRICAO")},
                {"v", std::to_string(q->field("CCO_ID").asInt64())}});
    }
  }

  // The account (or cost centre) number of a legacy identifier; empty when
  // the company has none. Read once per identifier and run.
  std::string Nivel(std::map<std::int64_t, std::string>& cache, const char* tabela, std::int64_t id) {
    // The map is keyed by identifier alone, so each table needs a map of its own; account 5 and
    // centre 5 would otherwise share an entry.
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    const std::string chave = std::string("cd") + tabela;
    const std::string n = textoDe(destino().scalar(
        "select nunivel from " + std::string(tabela) + " where cdempresa=:e and " + chave + "=:c",
        {{"e", session().cdempresa()}, {"c", id}}));
    // An empty answer is stored too, so a missing account is asked for once and not at every
    // title.
    return cache[id] = n;
  }
  // A title keeps its account and cost centre just when the company has them; otherwise the code
  // stays 0 instead of pointing nowhere. Importing the titles before plconta and cntcusto
  // therefore leaves these fields empty.
  template <class T>
  void Contabil(db::Query& q, T& t) {
    if (const std::int64_t pco = q.field("LAN_PCO_ID").asInt64(); pco != 0) {
      t.nuplconta = Nivel(contas_, "plconta", pco);
      t.cdplconta = t.nuplconta.empty() ? 0 : static_cast<std::int32_t>(pco);
    }
    if (const std::int64_t cco = q.field("LAN_CCO_ID").asInt64(); cco != 0) {
      t.nucntcusto = Nivel(centros_, "cntcusto", cco);
      t.cdcntcusto = t.nucntcusto.empty() ? 0 : static_cast<std::int32_t>(cco);
    }
  }
  // The settlements of a title, through the balance service: its balance and
  // status follow what was paid.
  // Paid beyond the title's value is a damaged source, refused at the title's
  // row before the settlements that would refuse it with a typing hint.
  void Quitacoes(std::int64_t lan, core::Currency valor, const std::string& numero,
                 const std::function<void(finance::TBaixa&)>& titulo, std::vector<finance::TBaixa>& baixas) {
    // Running total of one title. For a title of 100.00 with payments of 60.00 and 50.00 the
    // second brings it to 110.00, and the run is refused there.
    core::Currency pago;
    for (auto b = Ler("select * from QUI_QUITACAO where QUI_LAN_ID=:l", {{"l", lan}}); !b->eof(); b->next()) {
      pago = pago + b->field("QUI_VALOR_PAGO").asCurrency();
      if (pago > valor)
        throw std::invalid_argument("O valor pago " + app::formatNumber("###,###,##0.00", pago) + " do título " +
                                    core::trimBlanks(numero) + " é maior do que o seu valor " +
                                    app::formatNumber("###,###,##0.00", valor) + ".");
      // The vector is shared by the titles of the run and may move its elements when it grows, so
      // this reference is used within the present turn of the loop and not kept.
      finance::TBaixa& x = baixas.emplace_back();
      x.cdempresa = session().cdempresa();
      x.dtbaixa = b->field("QUI_DAT_BAIXA").asDate();
      x.vljuro = b->field("QUI_JUROS_PAGO").asCurrency();
      x.vldesconto = b->field("QUI_DESCONTO").asCurrency();
      x.vlbaixa = b->field("QUI_VALOR_PAGO").asCurrency();
      x.vlliquido = x.vlbaixa;
      x.cdtpbaixa = 1;
      x.AtribuirInsercao(Agora());
      x.cdempresa = session().cdempresa();
      // The caller's function ties the settlement to its title. It differs between payables and
      // receivables, and it runs last, so nothing here overwrites what it sets.
      titulo(x);
    }
  }
  // Called after the titles are inserted, because the service adjusts the balance and status of a
  // title that must already exist.
  void Baixar(std::vector<finance::TBaixa>& baixas) {
    if (baixas.empty()) return;
    finance::BalanceService saldos(destino());
    for (finance::TBaixa& b : baixas) saldos.incluirBaixa(b);
  }
  // The movement of a title: issue date and interest rate.
  std::pair<core::Date, double> Movimento(const char* tipo, std::int64_t mov) {
    // Type and number are both needed to find the movement. Without one, the issue date is empty
    // and the interest rate 0.
    auto m = Ler("select * from MOV_MOVIMENTO where MOV_TIPO=:t and MOV_ID=:m", {{"t", std::string(tipo)}, {"m", mov}});
    if (m->eof()) return {};
    return {m->field("MOV_DAT_EMISSAO").asDate(), m->field("MOV_PERC_JUROS").asDouble()};
  }

  // The partner of a title is one the company has (the partners are
  // imported before the titles); 0 names none.
  void Parte(const char* tabela, const char* nome, std::int64_t codigo) {
    if (codigo != 0) Cadastrado(tabela, nome, codigo);
  }

  // Fills what payables and receivables share; the caller then adds code, number, value and
  // partner.
  template <class T>
  void Titulo(db::Query& q, T& t, const char* tipo) {
    const auto [emissao, juros] = Movimento(tipo, q.field("LAN_MOV_ID").asInt64());
    t.AtribuirInsercao(Agora());
    t.cdempresa = session().cdempresa();
    t.dtemissao = emissao;
    t.dtentrada = q.field("LAN_DAT_LANCAMENTO").asDate();
    // The extended due date starts equal to the due date. When the source has none, both take the
    // issue date from the movement.
    t.dtvencimento = t.dtprorrogacao = q.field("LAN_DAT_VENCIMENTO").asDate();
    if (t.dtvencimento.isEmpty()) t.dtvencimento = t.dtprorrogacao = emissao;
    t.prmoradiaria = juros;
    t.dsobservacao = texto(q, "LAN_HISTORICO");
    Contabil(q, t);
  }

  void Pagar() {
    // Payables without a positive value are not brought over; receivables have no such filter.
    auto q = Ler("select * from LAN_LANCAMENTO where LAN_TIPO='P' and LAN_VALOR>0");
    Iniciar(q->recordCount(), "Contas a Pagar");
    finance::TautpagtoList lista;
    std::vector<finance::TBaixa> baixas;
    for (; !q->eof(); q->next()) {
      Avancar();
      finance::TAutPagto& a = *Novo(lista);
      Titulo(*q, a, "P");
      a.cdstautpagto = 1;
      a.cdautpagto = q->field("LAN_ID").asInteger();
      // Invoice and instalment make the number: "123" and "1" give "123 1". The cut to 20 applies
      // to the invoice part.
      a.nuautpagto = esquerda(texto(*q, "LAN_NUM_FATURA"), 20) + " " + texto(*q, "LAN_NUM_PARC");
      // Value and balance start equal; Baixar then lowers the balance through the settlements.
      a.vlautpagto = a.vlsaldo = q->field("LAN_VALOR").asCurrency();
      a.cdfornecedor = q->field("LAN_CLI_ID").asInt64();
      Parte("fornecedor", "O fornecedor", a.cdfornecedor);
      const std::string nf = core::trimBlanks(texto(*q, "LAN_NUM_FATURA"));
      // Numbers of up to nine digits are looked up; other texts link no purchase.
      if (soDigitos(nf) && nf.size() < 10) {
        db::Statement st(destino(), "select first 1 cdentrada, cdfornecedor from entrada where cdempresa=:e and "
                                    "nuentrada=:n order by cdentrada");
        st.set("e", session().cdempresa());
        st.set("n", nf);
        st.execute();
        // The number alone may belong to another supplier's note, so the link is made just when
        // the note found has the supplier of this title.
        if (st.fetch() && st.asInt64(1) == a.cdfornecedor) a.cdentrada = static_cast<std::int32_t>(st.asInt64(0));
      }
      const std::int32_t cod = a.cdautpagto;
      const std::string num = a.nuautpagto;
      // Gathers this title's settlements and checks their sum against its value; nothing is
      // written by this call.
      Quitacoes(q->field("LAN_ID").asInt64(), a.vlautpagto, num,
                [&](finance::TBaixa& b) { b.cdautpagto = cod; b.nubaixa = num; }, baixas);
    }
    // The titles have to be in the table before their settlements are applied.
    Inserir(lista);
    Baixar(baixas);
  }

  // The mirror of Pagar for receivables: titles are collected with their settlements, inserted,
  // and then settled.
  void Receber() {
    auto q = Ler("select * from LAN_LANCAMENTO where LAN_TIPO='R'");
    Iniciar(q->recordCount(), "Contas a Receber");
    finance::TduplicataList lista;
    std::vector<finance::TBaixa> baixas;
    for (; !q->eof(); q->next()) {
      Avancar();
      finance::TDuplicata& d = *Novo(lista);
      Titulo(*q, d, "R");
      d.cdtpduplicata = d.cdstduplicata = 1;
      d.cdduplicata = q->field("LAN_ID").asInteger();
      d.cdcliente = q->field("LAN_CLI_ID").asInt64();
      Parte("cliente", "O cliente", d.cdcliente);
      d.nuduplicata = texto(*q, "LAN_NUM_FATURA") + " " + texto(*q, "LAN_NUM_PARC");
      d.vlduplicata = d.vlsaldo = q->field("LAN_VALOR").asCurrency();
      // A number that is not a whole number links no invoice, as for the payables.
      const std::string nf = core::trimBlanks(texto(*q, "LAN_NUM_FATURA"));
      // The length limit also keeps std::stoll below within range: nine digits give at most
      // 999999999. The invoice number is compared as a number here, whereas a purchase's is
      // compared as text.
      if (soDigitos(nf) && nf.size() < 10) {
        db::Statement st(destino(), "select first 1 cdsaida, cdcliente from saida where cdempresa=:e and nusaida=:n "
                                    "order by cdsaida");
        st.set("e", session().cdempresa());
        st.set("n", static_cast<std::int64_t>(std::stoll(nf)));
        st.execute();
        // As for the payables, the invoice is linked just when its customer is the title's.
        if (st.fetch() && st.asInt64(1) == d.cdcliente) d.cdsaida = static_cast<std::int32_t>(st.asInt64(0));
      }
      const std::int32_t cod = d.cdduplicata;
      const std::string num = d.nuduplicata;
      // A receivable of value 0 passes with no payments; the first positive one would exceed it
      // and refuse the run.
      Quitacoes(q->field("LAN_ID").asInt64(), d.vlduplicata, num,
                [&](finance::TBaixa& b) { b.cdduplicata = cod; b.nubaixa = num; }, baixas);
    }
    Inserir(lista);
    Baixar(baixas);
  }

  // ---- equipment
  // The code of a brand or model name (upper case): known in the run, else
  // the company's, else created in the group.
  std::int32_t Nome(std::map<std::string, std::int32_t>& nomes, const char* tabela, const std::string& texto) {
    // " Acme " and "ACME" become one key, so they share one code. A blank name gives 0 and creates
    // nothing.
    const std::string n = core::upperLatin(core::trimBlanks(texto));
    if (n.empty()) return 0;
    auto it = nomes.find(n);
    if (it != nomes.end()) return it->second;
    // The column names follow from the table: "marca" gives "cdmarca" and "nmmarca".
    const std::string codigo = std::string("cd") + tabela, nome = std::string("nm") + tabela;
    std::int32_t c = static_cast<std::int32_t>(inteiroDe(destino().scalar(
        "select first 1 " + codigo + " from " + tabela + " where cdempresa=:e and upper(" + nome + ")=:n order by " +
            codigo,
        {{"e", session().cdempresa()}, {"n", n}})));
    // 0 means the company has no such name, so it is created at once and its code is ready for the
    // record being filled.
    if (c == 0) {
      c = NovoCodigo(tabela);
      Inserir1(tabela, codigo + ", " + nome, ":c, :n", {{"c", c}, {"n", n}});
    }
    // Remembered in the caller's map, which must therefore be used for one table.
    return nomes[n] = c;
  }

  void Equipamentos() {
    // One map for each table, living as long as this step.
    std::map<std::string, std::int32_t> marcas, modelos;
    auto q = Ler("select * from PAT_PATRIMONIO");
    Iniciar(q->recordCount(), "Equipamento");
    masterdata::TequipamentoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TEquipamento& e = *Novo(lista);
      e.AtribuirInsercao(Agora());
      e.cdempresa = session().cdempresa();
      e.cdequipamento = q->field("PAT_ID").asInteger();
      e.cdstequipamento = 1;
      e.nmequipamento = esquerda(texto(*q, "PAT_DESCRICAO"), 100);
      // A blank description is replaced by the code, so the equipment is never nameless.
      if (core::trimBlanks(e.nmequipamento).empty()) e.nmequipamento = std::to_string(e.cdequipamento);
      e.cdmarca = Nome(marcas, "marca", texto(*q, "PAT_MARCA"));
      e.cdmodelo = Nome(modelos, "modelo", texto(*q, "PAT_MODELO"));
      // Whole units: a quantity no unit count holds refuses the run.
      e.qtitem = q->field("PAT_QTDE").asInteger();
      // A quantity of 0 is taken as one unit.
      if (e.qtitem == 0) e.qtitem = 1;
      // The full quantity starts as available. Locacoes takes the rented units off it, which is
      // why the equipment has to be imported before the rentals.
      e.qtsaldo = e.qtitem;
      e.nuserie = esquerda(texto(*q, "PAT_SERIE"), 50);
      e.nupatrimonio = esquerda(texto(*q, "PAT_NUMERO"), 100);
      e.dsmodelo = esquerda(texto(*q, "PAT_CARACTERISTICAS"), 15);
      e.vlequipamento = q->field("PAT_VALOR_CUSTO").asCurrency();
      e.cdcliente = q->field("PAT_CLI_ID").asInt64();
      // Equipment may have no customer; a code other than 0 must be one of the company's.
      Parte("cliente", "O cliente", e.cdcliente);
    }
    Inserir(lista);
  }

  // ---- rentals
  void Locacoes() {
    // Needs the customers and the equipment in place. The contracts keep the legacy CON_ID as
    // code, which CodigosLocacao later relies on.
    auto q = Ler("select * from CON_CONTRATO");
    Iniciar(q->recordCount(), "Contrato");
    services::TlocacaoList contratos;
    services::TitlocacaoList itens;
    for (; !q->eof(); q->next()) {
      Avancar();
      services::TLocacao& l = *Novo(contratos);
      l.AtribuirInsercao(Agora());
      l.cdempresa = session().cdempresa();
      l.cdlocacao = q->field("CON_ID").asInteger();
      l.cdcliente = q->field("CON_CLI_ID").asInt64();
      Parte("cliente", "O cliente", l.cdcliente);
      l.cdstlocacao = l.cdtplocacao = 1;
      l.dtemissao = q->field("CON_DATA").asDate();
      l.dsendereco = texto(*q, "CON_ENDERECO");
      l.nufone1 = TTelefone::formartarTelefone(texto(*q, "CON_TELEFONE"));
      l.dtfinal = q->field("CON_DATABAIXA").asDate();
      l.vltotal = q->field("CON_VALOR").asCurrency();
      l.cduf = Estado(texto(*q, "CON_ESTADO"));
      for (auto i = Ler("select * from ITC_ITENS_CONTRATO where ITC_CON_ID=:c", {{"c", l.cdlocacao}}); !i->eof();
           i->next()) {
        services::TItLocacao& t = *Novo(itens);
        t.AtribuirInsercao(Agora());
        t.cdempresa = l.cdempresa;
        // Items get a code of their own here instead of one from the source.
        t.cditlocacao = NovoCodigo("itlocacao");
        t.cdlocacao = i->field("ITC_CON_ID").asInteger();
        t.dtinicio = i->field("ITC_DATA_LOC").asDate();
        t.hrinicio = i->field("ITC_HORA_LOC").asTime();
        t.qtitem = i->field("ITC_QTDE").asInteger();
        t.vlunitario = i->field("ITC_VALOR_UNIT").asCurrency();
        t.dtfinal = i->field("ITC_DATA_DEV").asDate();
        t.hrfinal = i->field("ITC_HORA_DEV").asTime();
        t.vltotal = i->field("ITC_VALOR_TOTAL").asCurrency();
        t.qtdevolvido = i->field("ITC_QTD_DEV").asInteger();
        // Without a return date the whole quantity is still out; with one, the source's remaining
        // balance counts. A line of 4 with 3 returned and a balance of 1 keeps 1.
        t.qtsaldo = t.dtfinal.isEmpty() ? t.qtitem : i->field("ITC_QTD_SALDO").asInteger();
        t.cdequipamento = i->field("ITC_PAT_ID").asInteger();
        Cadastrado("equipamento", "O equipamento", t.cdequipamento);
        t.cddigitado = texto(*i, "ITC_PAT_ID");
        // 1 while there is no return date, 2 once there is one, even if some units are still out.
        t.cdstitlocacao = t.dtfinal.isEmpty() ? 1 : 2;
        // Units still out are taken from the equipment's balance, as a rental
        // saved here takes them (and its return or deletion gives them back);
        // a balance short of them refuses the run at this row.
        if (t.qtsaldo > 0) {
          // Read anew for each item, since earlier items have already lowered it: with a balance
          // of 5, a first line of 3 leaves 2, and a second line of 3 is refused.
          const std::int32_t saldo = services::TModelEquipamento::Saldo(destino(), t.cdequipamento);
          if (saldo < t.qtsaldo)
            throw std::invalid_argument("O equipamento " + std::to_string(t.cdequipamento) +
                                        " não tem saldo para o contrato " + std::to_string(t.cdlocacao) +
                                        ": saldo " + std::to_string(saldo) + ", locados " +
                                        std::to_string(t.qtsaldo) + ".");
          services::TModelEquipamento::MoverSaldo(destino(), t.cdequipamento, -t.qtsaldo);
        }
      }
    }
    // The balances were moved during the walk, before these inserts; they belong to the same
    // Executar call as the contracts.
    Inserir(contratos);
    Inserir(itens);
  }

  // The imported rentals move to the contract numbers the users know, with
  // their items, returns, history and invoice items, all in the group.
  void CodigosLocacao() {
    // First pass: each contract gets its known number in cdantigo. The rows are found by CON_ID,
    // which equals cdlocacao just until the codes are exchanged, so this loop has to finish before
    // the second one begins.
    auto q = Ler("select * from CON_CONTRATO");
    Iniciar(q->recordCount(), "Contrato");
    for (; !q->eof(); q->next()) {
      Avancar();
      destino().execute("update locacao set cdantigo=:n where cdempresa=:e and cdlocacao=:c",
                        {{"n", q->field("CON_NUMERO").asInteger()}, {"e", session().cdempresa()},
                         {"c", q->field("CON_ID").asInteger()}});
    }
    // The list is read back after the marking. Contracts whose number is null or 0 keep the code
    // they have.
    services::TlocacaoList contratos;
    contratos.LerSql(destino(), "select * from locacao where cdempresa=:e and cdantigo is not null and cdantigo<>0 "
                                "order by cdlocacao",
                     {{"e", session().cdempresa()}});
    for (int i = 0; i < contratos.Count(); ++i) services::TModelLocacao::TrocarCodigoAntigo(destino(), contratos[i]);
  }

  // ---- service orders
  // A time written "hh:mm" or "hh:mm:ss"; any other text (the legacy "SAIDA") none.
  static core::Time Hora(const std::string& texto) {
    // "8:05" gives 8, 5 and 0 seconds, "14:30:15" all three. "SAIDA" has a single part and "24:00"
    // an hour out of range, so both give an empty time.
    const std::vector<std::string> p = core::split(core::trimBlanks(texto), ':');
    if (p.size() < 2 || p.size() > 3) return {};
    int v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < p.size(); ++i) {
      // Checked before std::stoi, which would throw on text; two digits at most keep the value
      // small.
      if (!soDigitos(p[i]) || p[i].size() > 2) return {};
      v[i] = std::stoi(p[i]);
    }
    if (v[0] > 23 || v[1] > 59 || v[2] > 59) return {};
    return core::Time::fromCivil(v[0], v[1], v[2]);
  }
  // Brands, models and equipment types are created as they are met, while orders and their items
  // wait in lists until the walk ends.
  void OrdensServico() {
    std::map<std::string, std::int32_t> tipos, modelos, marcas;
    services::TtpordservList tiposOrdem;
    auto q = Ler("select * from ORD_ORDEM_SERVICO");
    Iniciar(q->recordCount(), "Ordem de Serviço");
    persistence::TRecordList<services::TOrdServ> ordens;
    services::TitordservList itens;
    std::vector<std::int32_t> semHora;  // orders without an entry time
    for (; !q->eof(); q->next()) {
      Avancar();
      services::TOrdServ& o = *Novo(ordens);
      o.AtribuirInsercao(Agora());
      o.cdempresa = session().cdempresa();
      o.cdordserv = q->field("ORD_ID").asInteger();
      o.cdstordserv = o.cdprioridade = o.cdetapa = 1;
      o.nuordserv = q->field("ORD_NUMERO_SERVICO").asInteger();
      o.dtentrada = q->field("ORD_DATA_DIA").asDate();
      o.dtsaida = q->field("ORD_DATA_SAIDA").asDate();
      o.dtentregue = q->field("ORD_DATA_ENTREGA").asDate();
      o.cdcliente = q->field("ORD_CLI_ID").asInt64();
      Parte("cliente", "O cliente", o.cdcliente);
      o.vldesconto = q->field("ORD_DESCONTO").asCurrency();
      o.vltotal = q->field("ORD_TOTAL").asCurrency();
      o.hrentrada = Hora(texto(*q, "ORD_HORA_ENTRADA"));
      // An unreadable time and real midnight both have 0 milliseconds, so the text decides:
      // "00:00" is midnight and is kept, while "SAIDA" or a blank puts the order on the list to be
      // set to null.
      if (o.hrentrada.msOfDay() == 0 && core::trimBlanks(texto(*q, "ORD_HORA_ENTRADA")).rfind("00:00", 0) != 0)
        semHora.push_back(o.cdordserv);
      // A null exit time leaves the field untouched.
      if (!q->field("ORD_HORA_SAIDA").isNull()) o.hrsaida = q->field("ORD_HORA_SAIDA").asTime();
      o.dsobservacao = texto(*q, "ORD_OBS");
      o.cdtpequipamento = Nome(tipos, "tpequipamento", texto(*q, "ORD_PRO_TIPO"));
      o.cdmodelo = Nome(modelos, "modelo", texto(*q, "ORD_PRO_MODELO"));
      o.cdmarca = Nome(marcas, "marca", texto(*q, "ORD_PRO_MARCA"));
      o.dsdefrec = texto(*q, "ORD_DESCRICAO_PROBLEMA");
      // A blank type leaves the order without one; a new name is added to the database in upper
      // case.
      if (const std::string tipo = core::upperLatin(core::trimBlanks(texto(*q, "ORD_TIPO"))); !tipo.empty())
        o.cdtpordserv = tiposOrdem.AdicionarBancoSeNaoExistir(destino(), tipo);
      o.nuserie = texto(*q, "ORD_PRO_NUM_SERIE");
      o.nupatrimonio = texto(*q, "ORD_PATRIMONIO");
      for (auto i = Ler("select * from SRV_SERVICO_VEICULO where SRV_ORD_ID=:o", {{"o", o.cdordserv}}); !i->eof();
           i->next()) {
        services::TItOrdserv& t = *Novo(itens);
        t.AtribuirInsercao(Agora());
        t.cdempresa = o.cdempresa;
        t.cditordserv = i->field("SRV_ID").asInteger();
        t.cdordserv = i->field("SRV_ORD_ID").asInteger();
        t.cdproduto = i->field("SRV_PRO_ID").asInteger();
        // The products have to be imported before the orders that use them.
        Cadastrado("produto", "O produto", t.cdproduto);
        t.cddigitado = texto(*i, "SRV_PRO_ID");
        t.qtitem = i->field("SRV_QTD").asDouble();
        t.vldesconto = i->field("SRV_DESCONTO").asCurrency();
        t.vlunitario = i->field("SRV_VALOR").asCurrency();
        t.vltotal = i->field("SRV_TOTAL").asCurrency();
        t.alicms = i->field("SRV_ALIQ_ICMS_SIMPLES").asDouble();
        t.vlicms = i->field("SRV_ICMS").asCurrency();
      }
    }
    Inserir(ordens);
    // The rows must exist before they can be updated, so this follows the insert of the orders.
    for (std::int32_t c : semHora)
      destino().execute("update ordserv set hrentrada=null where cdempresa=:e and cdordserv=:o",
                        {{"e", session().cdempresa()}, {"o", c}});
    Inserir(itens);
  }

 private:
  // Levels by legacy identifier, filled by Nivel: one map for accounts, one for cost centres.
  std::map<std::int64_t, std::string> contas_, centros_;

 public:
 private:
  // The city database: opened by Abrir, read by Parceiro, closed by the destructor.
  db::Connection cep_;
};

}  // namespace
}  // namespace tarnel

// An empty tbl runs the general group; a name runs the step that matches it. Titles, accounts,
// stock, equipment, rentals and service orders run by name alone, so their order is the caller's:
// accounts before titles, equipment before rentals, rentals before "cdlocacao". A name that
// matches no step writes nothing and still reaches Concluir.
void TImportacaoTarnel::SequenciaImportacao(const std::string& tbl) {
  tarnel::Tarnel t;
  if (!t.Abrir()) return;
  // A source the layout does not fit (a column it lacks, a code that is no
  // number or too large for its column) refuses the whole run, naming the row.
  t.Executar([&t, &tbl] {
    // The order matters: Compras skips notes whose supplier is missing, and Saidas checks partners
    // and products, so both come after the master data.
    if (tbl.empty()) {
      t.CondicoesPagamento();
      t.Fornecedores();
      t.Clientes();
      t.Produtos();
      t.Compras();
      t.Saidas();
    }
    if (tbl == "autpagto") t.Pagar();
    if (tbl == "cntcusto") t.CentrosCusto();
    if (tbl == "plconta") t.PlanoContas();
    if (tbl == "duplicata") t.Receber();
    if (tbl == "cdlocacao") t.CodigosLocacao();
    if (tbl == "estoque") t.Estoque();
    if (tbl == "locacao") t.Locacoes();
    if (tbl == "equipamento") t.Equipamentos();
    if (tbl == "ordserv") t.OrdensServico();
    if (tbl == "produto") t.Produtos();
    if (tbl == "fornecedor") t.Fornecedores();
    if (tbl == "cliente") t.Clientes();
    if (tbl == "saida") t.Saidas();
    if (tbl == "entrada") t.Compras();
  });
  t.Concluir();
}

}  // namespace orvane::import
