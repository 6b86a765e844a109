/*
 * Copies a company's data from a Brimsol database into the session's company: master data, open
 * orders, invoices and receipts of a chosen period, and open titles. SequenciaImportacao connects,
 * asks for the period and the company number, and runs the confirmed steps inside one Executar
 * call, deletions before imports. The steps share one shape: Ler opens the source rows, Novo adds
 * a record to a list, Carimbar stamps it and Inserir writes the list. Their order matters, because
 * later steps look up in the destination what earlier ones wrote, such as the products named by
 * order items.
 */
#include "import/legacy/brimsol/importacao/brimsol.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "session/classe/cep.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/text.h"
#include "core/text_choice.h"
#include "finance/balances/model/balance_service.h"
#include "finance/titles/payables/orm/autpagto.h"
#include "finance/titles/payables/orm/baixa.h"
#include "finance/titles/receivables/orm/duplicata.h"
#include "import/legacy/shared/classe/importacao_legado.h"
#include "import/legacy/shared/classe/telefone.h"
#include "invoicing/invoices/controller/saida.h"
#include "invoicing/invoices/orm/itsaida.h"
#include "invoicing/invoices/orm/itsaida_list.h"
#include "invoicing/invoices/orm/saida.h"
#include "invoicing/invoices/orm/saida_list.h"
#include "session/company/orm/rmatividade.h"
#include "masterdata/customers/orm/cliente.h"
#include "session/payment/orm/condpagto.h"
#include "masterdata/reference/model/fiscal.h"
#include "session/reference/orm/tabelas.h"
#include "masterdata/representatives/orm/representante.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "persistence/model/instalacao.h"
#include "persistence/sessioncontext.h"
#include "purchasing/orders/orm/ordcompra.h"
#include "receipts/entries/controller/controller_entrada.h"
#include "receipts/entries/orm/entrada.h"
#include "sales/orders/model/compromisso.h"
#include "sales/orders/orm/itpedido.h"
#include "sales/orders/orm/pedido.h"
#include "stock/lots/orm/itlote.h"
#include "stock/products/orm/produto.h"
#include "stock/products/orm/produto_list.h"

namespace orvane::import {

namespace db = platform::db;
using persistence::session;

namespace brimsol {

// Brimsol's product types and the item types they become.
struct TipoProduto {
  std::string_view brimsol;
  std::string_view cdtpitem;
};
// The match is one way: "2" and "4" both become "01", so the source type cannot be recovered from
// the item type.
constexpr TipoProduto kTiposProduto[] = {{"8", "07"}, {"1", "04"}, {"9", "08"}, {"13", "06"},
                                         {"6", "09"}, {"2", "01"}, {"4", "01"}};
// Given to a type the table lacks, blank included; it is the same item type that "8" receives.
constexpr std::string_view kTipoItemOutro = "07";

// Freight types of the sales orders (`MG_CIF_FOB`) and of the purchase orders
// (`TIPO_FRETE`); any other value leaves the freight type empty.
struct Frete {
  std::string_view brimsol;
  std::string_view cdtpfrete;
};
// The empty entry makes a blank source value "9", which differs from an unknown value such as "7":
// that one matches nothing and leaves the freight type empty.
constexpr Frete kFretesPedido[] = {{"", "9"}, {"1", "0"}, {"2", "2"}};
constexpr Frete kFretesOrdemCompra[] = {{"", "9"}, {"CIF", "0"}, {"FOB", "1"}};

// N is deduced from the array, so tables of different lengths share this loop. The value is
// trimmed but its letter case counts: " CIF " finds "CIF", while "cif" finds nothing and gives an
// empty text.
template <std::size_t N>
std::string frete(const Frete (&tabela)[N], std::string_view valor) {
  const std::string v = core::trimBlanks(std::string(valor));
  for (const Frete& f : tabela)
    if (f.brimsol == v) return std::string(f.cdtpfrete);
  return {};
}
std::string FreteDoPedido(std::string_view mg_cif_fob) { return frete(kFretesPedido, mg_cif_fob); }
std::string FreteDaOrdemCompra(std::string_view tipo_frete) { return frete(kFretesOrdemCompra, tipo_frete); }

// The freight type of an outgoing invoice's `CIF_FOB`: kept, except these.
constexpr Frete kFretesNota[] = {{"10", "9"}};
// Works the other way round from the order tables: an unlisted value is passed on instead of
// emptied. "10" becomes "9", "1" stays "1" and a blank stays blank.
std::string FreteDaNota(std::string_view cif_fob) {
  const std::string v = core::trimBlanks(std::string(cif_fob));
  for (const Frete& f : kFretesNota)
    if (f.brimsol == v) return std::string(f.cdtpfrete);
  return v;
}

// The document status of an invoice by its protocols: a cancelled one is "02".
std::string SituacaoDaNota(std::string_view protocolo_cancelamento) {
  // Any text other than blanks counts as a cancellation protocol. Saidas and SaidasEntrada also
  // use the result to decide whether the invoice's items are read.
  return core::trimBlanks(std::string(protocolo_cancelamento)).empty() ? "00" : "02";
}

// Trimmed before the search, so "13 " gives "06"; a type outside the table, such as "99", gives
// "07".
std::string TipoItemDoTipoProduto(std::string_view tipo_prod) {
  const std::string t = core::trimBlanks(std::string(tipo_prod));
  for (const TipoProduto& p : kTiposProduto)
    if (p.brimsol == t) return std::string(p.cdtpitem);
  return std::string(kTipoItemOutro);
}

namespace {

// texto keeps the value as read, padding included, which matters where it serves as a lookup key;
// aparado is for values whose emptiness decides something or whose blanks must go.
std::string texto(db::Query& q, const char* campo) { return q.field(campo).asString(); }
std::string aparado(db::Query& q, const char* campo) { return core::trimBlanks(texto(q, campo)); }

// An empty text is not a number here, which protects the callers that convert afterwards. The
// length is not limited, so a caller that goes on to std::stoll has to check the size itself, as
// Receber and SequenciaImportacao do.
bool soDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The digits of a legacy code as one number; a code without digits stops the run.
std::int64_t digitos(const std::string& s) {
  const std::string d = app::TXStr::removechar(core::trimBlanks(s));
  // Eighteen digits is the longest length that fits a 64-bit integer whatever the digits are:
  // 999999999999999999 is below 9223372036854775807, while some numbers of nineteen digits are
  // above it. Leading zeros count towards the length but vanish in the number, so "000123" gives
  // 123.
  if (d.empty() || d.size() > 18) throw std::invalid_argument("'" + core::shownValue(s) + "' não é um código válido.");
  return std::stoll(d);
}

// The legacy code a document is kept under: a row without it stops the run.
std::int32_t codigoDocumento(db::Query& q, const char* campo) {
  // The test looks at the text and not at the number, so a code of "0" passes and a blank one is
  // refused with the name of its column.
  if (core::trimBlanks(q.field(campo).asString()).empty())
    throw std::invalid_argument(std::string("Campo ") + campo + " vazio.");
  return q.field(campo).asInteger();
}

// Turns the result of a scalar query into a number whichever numeric type the column has; a double
// loses its fraction. Null, text and the remaining types give 0, which the callers read as "no
// such row".
std::int64_t inteiroDe(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
  if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}

// Holds the state of one run. The base class provides the connections, the run's transaction
// (destino) and the code generator; the methods here are the steps that SequenciaImportacao calls
// inside Executar. chave, numero, inicio and fim must be set before the document steps, because
// their source queries filter by them.
class Brimsol : public TImportacaoLegado {
 public:
  Brimsol() : TImportacaoLegado("Importação Brimsol", 1) {}

  // With "1" typed, chave is "001" and numero is "1". They are not interchangeable: most source
  // tables are filtered by the text chave, LivroEntrada by numero converted to an integer.
  std::string chave;   // "00" + the typed number: orders, invoices and titles
  std::string numero;  // the typed number: the goods-receipt book
  // Both days belong to the period, since the queries filter with "between"; equal dates import a
  // single day.
  core::Date inicio, fim;

  // Takes any record type that has AtribuirInsercao and cdempresa. It must run before the record
  // is inserted, because the company code is set nowhere else in these steps except in the
  // settlements of PagoNoLegado.
  template <class R>
  void Carimbar(R& r) {
    r.AtribuirInsercao(Agora());
    r.cdempresa = session().cdempresa();
  }

  // The state of an abbreviation; an unknown one is 0 and listed at the end.
  std::int32_t EstadoListado(const std::string& sguf) {
    // A blank abbreviation also gives 0 but is not reported, since the source named no state. The
    // set keeps an abbreviation once, however many records carry it.
    const std::int32_t e = Estado(sguf);
    if (e == 0 && !core::trimBlanks(sguf).empty()) desconhecidos_.insert(core::trimBlanks(sguf));
    return e;
  }
  void Terminar() {
    // The records concerned are already written with state 0 by now; this tells the user which
    // abbreviations to register, and stays silent when each one was found.
    if (desconhecidos_.empty()) return;
    std::string msg = "Estados não encontrados no cadastro (gravados sem estado):";
    for (const std::string& s : desconhecidos_) msg += "\n" + s;
    pessoa().inform(msg);
  }

  // What the company's orders (those of the condition on the order `p`) hold
  // of their products, read in the run: the open quantities of their open and
  // partial items, for shipping too under a status that holds stock.
  sales::Commitments Retido(const std::string& condicao = {}, const db::Params& params = {}) {
    // condicao is pasted at the end of the where clause, so it must begin with " and"; it can use
    // the aliases i, p and s. Its parameters come in params, without "e", which is added below.
    sales::Commitments c;
    db::Statement st(destino(),
                     "select i.cdproduto, i.qtitem, i.qtatendida, i.cdstitpedido, s.boestoquedisponivel from itpedido i "
                     "join pedido p on p.cdempresa=i.cdempresa and p.cdpedido=i.cdpedido left join stpedido s on "
                     "s.cdempresa=p.cdempresa and s.cdstpedido=p.cdstpedido where i.cdempresa=:e and "
                     "i.cdproduto is not null" +
                         condicao);
    db::Params p = params;
    p.add("e", session().cdempresa());
    st.setAll(p);
    st.execute();
    while (st.fetch()) {
      // Null quantities and a null status are taken as 0, so an incomplete item is still judged by
      // openQuantity instead of failing on the read.
      const double q = sales::openQuantity(st.isNull(1) ? 0 : st.asDouble(1), st.isNull(2) ? 0 : st.asDouble(2),
                                           st.isNull(3) ? 0 : static_cast<std::int32_t>(st.asInt64(3)));
      if (q == 0) continue;
      sales::Commitment& k = c[static_cast<std::int32_t>(st.asInt64(0))];
      // Items of one product add up across orders: open quantities of 6 and 4 give ordered 10, and
      // shipping 6 when only the first order's status holds stock.
      k.ordered += q;
      // The flag is null when the order's status is not registered (the left join keeps the
      // order); such an item counts as ordered but not for shipping.
      if (!st.isNull(4) && st.asString(4) == "S") k.shipping += q;
    }
    st.closeCursor();
    return c;
  }
  // Adds b into a and leaves b as it is. A product that a does not have yet gets its entry through
  // the index operator, so the two sides need not hold the same products.
  static void Somar(sales::Commitments& a, const sales::Commitments& b) {
    for (const auto& [produto, k] : b) {
      a[produto].ordered += k.ordered;
      a[produto].shipping += k.shipping;
    }
  }
  // The orders go with what they held of their products.
  void ExcluirPedidos() {
    // Retido computes the commitments from the order rows, so it has to run before they are
    // deleted; afterwards it would find nothing to give back. The empty second argument says that
    // nothing is held once the orders are gone.
    sales::moveCommitments(destino(), Retido(), {});
    Excluir({{"itpedido", "pedido"}, {"pedido", nullptr}});
  }

  // The company's invoices and receipts go by their own deletion roads, one
  // by one inside the run: what each moved (stock, lots, orders served,
  // returns, rentals) is taken back with it, and the rules of those roads
  // (a document in the tax service, a booked period, a settled title) refuse
  // the run.
  void ExcluirNotasECompras() {
    const std::int64_t e = session().cdempresa();
    db::Transaction& tr = destino();
    const db::Params pe{{"e", e}};
    // Collects the codes completely and closes the cursor before returning, so that the deletions
    // do not run on a table while a cursor is still reading it.
    auto codigos = [&](const char* sql) {
      std::vector<std::int32_t> v;
      db::Statement st(tr, sql);
      st.setAll(pe);
      st.execute();
      while (st.fetch()) v.push_back(static_cast<std::int32_t>(st.asInt64(0)));
      st.closeCursor();
      return v;
    };
    // The invoices are undone before the receipts, so what they took from stock is back when the
    // receipts are withdrawn.
    const std::vector<std::int32_t> saidas = codigos("select cdsaida from saida where cdempresa=:e order by cdsaida");
    Iniciar(static_cast<int>(saidas.size()), "saida");
    for (std::int32_t cd : saidas) {
      Avancar();
      // The deletion road is given a filled invoice, so the header, the items and the items' lots
      // are loaded here first. The lots come in one query for the whole invoice and are handed to
      // their items below.
      invoicing::TSaida nota;
      nota.Select(tr, e, cd);
      const db::Params p{{"e", e}, {"s", cd}};
      nota.itsaida.LerSql(tr, "select * from itsaida where cdempresa=:e and cdsaida=:s order by cditsaida", p);
      stock::TitlotesaidaList lotes;
      lotes.LerSql(tr,
                   "select l.* from itlotesaida l inner join itsaida i on i.cdempresa=l.cdempresa and "
                   "i.cditsaida=l.cditsaida where i.cdempresa=:e and i.cdsaida=:s order by l.cditlotesaida",
                   p);
      // A lot belongs to the item with the same cditsaida. Its pointer is moved into that item,
      // which leaves l null; the break is therefore needed, since the next comparison would
      // dereference it.
      for (auto& l : lotes.items)
        for (auto& it : nota.itsaida.items)
          if (it->cditsaida == l->cditsaida) {
            it->itlotesaida.items.push_back(std::move(l));
            break;
          }
      invoicing::TControllerSaida::excluirNota(tr, nota);
    }
    const std::vector<std::int32_t> entradas =
        codigos("select cdentrada from entrada where cdempresa=:e order by cdentrada");
    Iniciar(static_cast<int>(entradas.size()), "entrada");
    for (std::int32_t cd : entradas) {
      Avancar();
      receipts::TEntrada compra;
      // A receipt that LerTudo does not load is passed over here, and its rows are left to the
      // plain deletion after the loop.
      if (!compra.LerTudo(cd)) continue;
      receipts::TControllerEntrada::Excluir(tr, compra);
    }
    // Whatever rows the roads left (items of no stored header).
    Excluir({{"itsaida", "saida"}, {"saida", nullptr}, {"itentrada", "entrada"}, {"entrada", nullptr}});
  }

  // Deletes the company's rows of the tables, children first, inside the run.
  void Excluir(std::initializer_list<std::pair<const char*, const char*>> tabelas) {
    // A pair names a table and, for an item table, its parent. {"itpedido", "pedido"} deletes
    // where "cdpedido in (select cdpedido from pedido where cdempresa=...)". The condition reads
    // the parent's rows, so a child listed after its parent would find none and keep its own. The
    // company parameter is not passed here: the condition relies on the one ExcluirDaEmpresa
    // binds.
    for (const auto& [tabela, pai] : tabelas) {
      if (pai)
        ExcluirDaEmpresa(tabela, std::string("cd") + pai + " in (select cd" + pai + " from " + pai +
                                     " where cdempresa=:cdempresa_importacao)");
      else
        ExcluirDaEmpresa(tabela);
    }
  }

  // ---- master data
  void RamosAtividade() {
    // The plainest form of a step: the record count sets the length of the bar, the rows fill a
    // list, and the list is written at the end. A row that raises an error therefore stops the
    // step before any row of the list is written.
    auto q = Ler("select * from RAMOATIV");
    Iniciar(q->recordCount(), "rmatividade");
    masterdata::TrmatividadeList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TRmatividade& r = *Novo(lista);
      r.cdrmatividade = q->field("RAMO").asInteger();
      r.nmrmatividade = texto(*q, "RAMODES");
      Carimbar(r);
    }
    Inserir(lista);
  }

  // A source row holds a term and its instalments side by side, in the columns FP_PARC1 to
  // FP_PARC12; here it becomes one condpagto and one itcondpagto per instalment, which holds the
  // days.
  void CondicoesPagamento() {
    auto q = Ler("select * from forpag");
    Iniciar(q->recordCount(), "condpagto");
    masterdata::TcondpagtoList lista;
    masterdata::TitcondpagtoList parcelas;
    for (; !q->eof(); q->next()) {
      Avancar(0, "condpagto " + texto(*q, "FP_CODIGO"));
      masterdata::TCondpagto& c = *Novo(lista);
      // A payment term's code is an integer: longer digits would wrap into another term.
      const std::int64_t cd = digitos(texto(*q, "FP_CODIGO"));
      if (cd > 2147483647) throw std::invalid_argument("'" + core::shownValue(texto(*q, "FP_CODIGO")) + "' não é um código válido.");
      c.cdcondpagto = static_cast<std::int32_t>(cd);
      c.nmcondpagto = aparado(*q, "FP_DESCR");
      c.cdstcondpagto = 1;
      Carimbar(c);
      const int np = q->field("FP_NP").asInteger();
      for (int k = 1; k <= 12; ++k) {
        // The first instalment is written whatever FP_NP says, so a term with 0 or 1 gets one row.
        // With 3, k runs through 1, 2 and 3 and stops at 4, because 3 <= 3. A count above 12 ends
        // with the twelve columns that are read.
        if (k > 1 && np <= k - 1) break;
        masterdata::TItcondpagto& p = *Novo(parcelas);
        p.cditcondpagto = NovoCodigo("itcondpagto");
        p.cdcondpagto = c.cdcondpagto;
        p.nudias = q->field(("FP_PARC" + std::to_string(k)).c_str()).asInteger();
        Carimbar(p);
      }
    }
    // Terms go in before the instalments that carry their code.
    Inserir(lista);
    Inserir(parcelas);
  }

  void Representantes() {
    auto q = Ler("select * from vendedor");
    Iniciar(q->recordCount(), "representante");
    masterdata::TrepresentanteList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      masterdata::TRepresentante& r = *Novo(lista);
      r.cdrepresentante = q->field("VENDEDOR").asInteger();
      // The source has one name, which fills both the short name and the legal name.
      r.nmrepresentante = r.rzsocial = texto(*q, "NOMEVEN");
      r.nufone1 = TTelefone::formartarTelefone(texto(*q, "FONEVEND"));
      r.cduf = EstadoListado(texto(*q, "UFVEND"));
      r.email = texto(*q, "EMAIL");
      r.cdstrepresentante = 1;
      r.tppessoa = "F";
      Carimbar(r);
    }
    Inserir(lista);
  }

  // An inscription counts only for someone who is not "F": "J" with "123" gives 1, "J" with a
  // blank gives 3, and "F" gives 3 even with an inscription.
  static std::int32_t indiedest(const std::string& tppessoa, const std::string& nuinscest) {
    if (tppessoa == "F") return 3;
    return core::trimBlanks(nuinscest).empty() ? 3 : 1;
  }

  void Clientes() {
    auto q = Ler("select * from CLIENTES");
    Iniciar(q->recordCount(), "Cliente");
    masterdata::TclienteList lista;
    for (; !q->eof(); q->next()) {
      Avancar(0, "Cliente " + texto(*q, "COD_CLI"));
      masterdata::TCliente& c = *Novo(lista);
      // Orders, invoices and titles find their customer through digitos applied to their own code
      // column, so the number stored here has to be the one digitos gives for the same code.
      c.cdcliente = q->field("COD_CLI").asInt64();
      c.rzsocial = texto(*q, "RAZAO");
      // A blank trade name falls back to the complete name, so that the customer does not stay
      // without a name in lists and searches by nmcliente.
      c.nmcliente = core::trimBlanks(texto(*q, "NOMEFAN")).empty() ? texto(*q, "NOME_COMPLETO") : texto(*q, "NOMEFAN");
      c.dsendereco = texto(*q, "END_CLI");
      c.dsnumero = texto(*q, "NUMERO_ENDERECO");
      c.dscomplemento = texto(*q, "COMPLEMENTO_END_FATURAMENTO");
      c.nmbairro = texto(*q, "BAI_CLI");
      // The source has a single city code, so it serves both the main and the billing address. A
      // blank one leaves the two unset instead of turning into a number.
      if (!aparado(*q, "CIDADE_IBGE").empty())
        c.cdmunicipio = c.cdmunicipiocbrnc = q->field("CIDADE_IBGE").asInteger();
      c.cduf = EstadoListado(texto(*q, "EST_CLI"));
      c.nucep = app::TCep::FormatarCep(texto(*q, "CEP_CLI"));
      c.cdpais = 1058;
      c.dtcadastro = q->field("CAD_CLI").asDate();
      c.nucnpj = texto(*q, "CGC_CLI");
      c.nuinscest = texto(*q, "INS_CLI");
      c.nucpf = texto(*q, "CPF_CLI");
      c.nufone1 = TTelefone::formartarTelefone(texto(*q, "FON_CLI"));
      c.nufone2 = TTelefone::formartarTelefone(texto(*q, "FON_CLI2"));
      c.nufax = TTelefone::formartarTelefone(texto(*q, "FAX"));
      // A blank seller leaves the representative at its default, and the check below is passed
      // over for 0, so a customer without a seller is accepted.
      if (!aparado(*q, "VENDEDOR").empty()) c.cdrepresentante = q->field("VENDEDOR").asInteger();
      c.dtnascimento = q->field("DT_NASC").asDate();
      c.nuidentid = esquerda(texto(*q, "RG_CLI"), 15);
      c.dsendcbrnc = texto(*q, "END_COB");
      c.dsnumcbrnc = texto(*q, "NUM_END_COBRANCA");
      c.dscomcbrnc = texto(*q, "COMPLEMENTO_END_COBRANCA");
      c.nmbaicbrnc = texto(*q, "BAI_COB");
      c.cdufcbrnc = EstadoListado(texto(*q, "EST_COB"));
      c.nucepcbrnc = texto(*q, "CEP_COB");
      c.tppessoa = texto(*q, "PESSOA");
      c.homepage = texto(*q, "SITE");
      c.dsobservacao = texto(*q, "OBSERVACAO");
      c.email = texto(*q, "EMAIL");
      c.cdrmatividade = q->field("RAMO").asInteger();
      // The business lines and representatives come before the customers in
      // the run: a customer naming one the company lacks is refused.
      if (c.cdrmatividade != 0) Cadastrado("rmatividade", "O ramo de atividade", c.cdrmatividade);
      if (c.cdrepresentante != 0) Cadastrado("representante", "O representante", c.cdrepresentante);
      c.cdindiedest = indiedest(c.tppessoa, c.nuinscest);
      c.cdstcliente = 1;
      Carimbar(c);
    }
    Inserir(lista);
  }

  void Fornecedores() {
    const std::string excluido = persistence::installationSetting(brimsol::kSettingFornecedorExcluido);
    // The codes to leave out are bound as parameters, and the one from the installation setting
    // adds its condition only when the setting is filled. A null COD_FOR fails these comparisons
    // in SQL and is left out too.
    std::string sql = "select * from FORNEC where COD_FOR <> :z15 and COD_FOR <> :z14";
    platform::db::Params pr{{"z15", std::string(15, '0')}, {"z14", std::string(14, '0')}};
    if (!excluido.empty()) {
      sql += " and COD_FOR <> :excluido";
      pr.add("excluido", excluido);
    }
    auto q = Ler(sql, pr);
    // The contacts are read once and grouped by their supplier's code as it is
    // written, in the order they were read.
    struct Contato {
      std::int32_t codigo;
      std::string nome, email, fone1, fone2, ramal, departamento, observacao;
    };
    // A multimap keeps entries with equal keys in the order of insertion, which preserves the
    // reading order of a supplier's contacts. One pass over the table replaces a query per
    // supplier.
    std::multimap<std::string, Contato> contatos;
    for (auto ct = Ler("select * from CONTATOSFOR"); !ct->eof(); ct->next())
      contatos.emplace(texto(*ct, "CODFOR"),
                       Contato{ct->field("codcont").asInteger(), texto(*ct, "NOMECONT"), texto(*ct, "EMAILCONT"),
                               texto(*ct, "TELCONT"), texto(*ct, "CELCONT"), texto(*ct, "ramalcont"),
                               texto(*ct, "dptocont"), texto(*ct, "OBSCONT")});
    Iniciar(q->recordCount(), "Fornecedor");
    masterdata::TfornecedorList lista;
    masterdata::TitcontfornecedorList itens;
    for (; !q->eof(); q->next()) {
      Avancar(0, "Fornecedor " + texto(*q, "COD_FOR"));
      masterdata::TFornecedor& f = *Novo(lista);
      f.cdfornecedor = digitos(texto(*q, "COD_FOR"));
      f.nmfornecedor = aparado(*q, "NOMEFAN");
      // The trade name comes from NOMEFAN; when that is blank the complete name stands in, cut to
      // 100 and trimmed again, because the cut can leave a blank at the end.
      if (f.nmfornecedor.empty()) f.nmfornecedor = core::trimBlanks(esquerda(texto(*q, "NOME_COMPLETO"), 100));
      f.rzsocial = aparado(*q, "NOME_FOR");
      f.tppessoa = texto(*q, "TIPOPES");
      f.dsendereco = texto(*q, "END_FOR");
      f.nmbairro = texto(*q, "BAI_FOR");
      if (!aparado(*q, "CIDADE_IBGE").empty()) {
        // The state is taken from the city code and not from an abbreviation: IBGE codes have
        // seven digits and begin with the two of the state, so 3550308 / 100000 gives 35. A city
        // that is not registered leaves both fields unset, so the supplier does not point to a
        // missing row.
        const std::int32_t m = q->field("CIDADE_IBGE").asInteger();
        if (MunicipioExiste(m)) {
          f.cdmunicipio = m;
          f.cduf = m / 100000;
        }
      }
      f.nucep = app::TCep::FormatarCep(texto(*q, "CEP_FOR"));
      f.nufone1 = TTelefone::formartarTelefone(texto(*q, "FON_FOR"));
      f.nufone2 = TTelefone::formartarTelefone(texto(*q, "FON_FOR2"));
      f.nufax = TTelefone::formartarTelefone(texto(*q, "FAX_FOR"));
      f.nucnpj = texto(*q, "CGC_FOR");
      f.nuinscest = texto(*q, "INS_FOR");
      f.nucpf = esquerda(texto(*q, "CPF_FOR"), 15);
      f.nuidentid = esquerda(texto(*q, "RG_FOR"), 15);
      f.email = texto(*q, "EMAIL_FOR");
      f.homepage = texto(*q, "SITE");
      f.dsnumero = esquerda(texto(*q, "NUMERO_ENDERECO"), 10);
      f.dsobservacao = texto(*q, "HISTORICO");
      f.dtcadastro = q->field("CAD_FOR").asDate();
      f.cdpais = 1058;
      // Only an exact "S" makes the supplier active (1); another value, blank included, gives 2.
      f.cdstfornecedor = texto(*q, "ativo") == "S" ? 1 : 2;
      f.cdindiedest = indiedest(f.tppessoa, f.nuinscest);
      Carimbar(f);
      // Both sides use the code as read, not the number from digitos, so the two tables have to
      // write it alike. Contacts whose supplier was left out of the query are not looked up and so
      // are not imported.
      const auto [de, ate] = contatos.equal_range(texto(*q, "COD_FOR"));
      for (auto c = de; c != ate; ++c) {
        const Contato& k = c->second;
        masterdata::TItContFornecedor& i = *Novo(itens);
        // The contact keeps its source code, unlike the payment instalments, which get generated
        // ones.
        i.cditcontfornecedor = k.codigo;
        i.cdfornecedor = f.cdfornecedor;
        i.nmitcontfornecedor = k.nome;
        i.email = k.email;
        i.nufone1 = TTelefone::formartarTelefone(k.fone1);
        i.nufone2 = TTelefone::formartarTelefone(k.fone2);
        i.nuramal = k.ramal;
        i.nmdepartamento = k.departamento;
        i.dsobservacao = k.observacao;
        Carimbar(i);
      }
    }
    // Suppliers are written before the contacts that carry their code.
    Inserir(lista);
    Inserir(itens);
  }

  // The company's units by their exact name.
  std::map<std::string, std::int32_t> Unidades() {
    std::map<std::string, std::int32_t> m;
    // The descending order settles repeated names: each later row overwrites the earlier one, so
    // the lowest code wins. With "UN" stored under 9 and 4, the map ends with 4. Names are
    // compared exactly, so "un" and "UN" are two units.
    db::Statement st(destino(), "select cdunidade, nmunidade from unidade where cdempresa=:e order by cdunidade desc");
    st.set("e", session().cdempresa());
    st.execute();
    while (st.fetch()) m[st.asString(1)] = static_cast<std::int32_t>(st.asInt64(0));
    return m;
  }

  void UnidadesMedida() {
    const std::map<std::string, std::int32_t> existentes = Unidades();
    auto q = Ler("select * from UNIMED");
    Iniciar(q->recordCount(), "Unidade");
    masterdata::TunidadeList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      // A unit the company already has under exactly this name keeps its code, so products that
      // already use it are not affected and the new ones find it by name.
      if (existentes.count(texto(*q, "UNIMEDI"))) continue;
      masterdata::TUnidade& u = *Novo(lista);
      u.cdunidade = NovoCodigo("unidade");
      u.nmunidade = texto(*q, "UNIMEDI");
      Carimbar(u);
    }
    Inserir(lista);
  }

  void Produtos() {
    // Read from the destination, so UnidadesMedida must have written its units before this step.
    // The lambda below gives 0 for a name that is not there.
    const std::map<std::string, std::int32_t> unidades = Unidades();
    auto unidade = [&](const std::string& nome) {
      auto it = unidades.find(nome);
      return it == unidades.end() ? 0 : it->second;
    };
    auto q = Ler("select * from PRODUTO");
    Iniciar(q->recordCount(), "Produto");
    stock::TProdutoList lista;
    for (; !q->eof(); q->next()) {
      Avancar();
      stock::TProduto& p = *Novo(lista);
      // The product gets a generated code and its legacy code goes into cdalternativo. That column
      // is the link to the source: ProdutoAlternativo searches it for each document line, so a
      // change to how it is filled breaks the match.
      p.cdproduto = NovoCodigo("produto");
      p.cdalternativo = texto(*q, "PRODUTO");
      p.nmproduto = texto(*q, "PR_DESCR");
      p.cdunidade = unidade(texto(*q, "COD_UNID"));
      p.cdunidade2 = unidade(texto(*q, "UMREF"));
      p.nuclfiscal = esquerda(texto(*q, "CLAS_FISC"), 8);
      p.prcomissao = q->field("COMISSAO").asDouble();
      p.qtestmin = q->field("EST_MIN").asDouble();
      // The source has one weight, used as both gross and net. A weight of 0 becomes 1 in both,
      // while 2.5 stays 2.5 in both.
      p.psbruto = p.psliquido = q->field("PESO").asDouble();
      if (p.psbruto == 0) p.psbruto = p.psliquido = 1;
      p.alicms = q->field("ICMS_ESP").asDouble();
      p.dsobservacao = texto(*q, "OBS");
      p.nusticms = masterdata::TModelStICMS::TratarNUSTICMS(texto(*q, "TRIBU_COD"));
      p.cdorigem = texto(*q, "ORIGEM_MERCADORIA");
      p.nucest = texto(*q, "CEST");
      // The source marks what is inactive and the record marks what is active, so the letter is
      // inverted: "S" gives "N", and another value or a blank gives "S".
      p.boativar = texto(*q, "INATIVO") == "S" ? "N" : "S";
      p.cdtpproduto = 1;
      p.cdgrupo = 8;
      p.cdtpitem = TipoItemDoTipoProduto(texto(*q, "tipo_prod"));
      p.nunivel = "07";
      Carimbar(p);
    }
    Inserir(lista);
  }

  // ---- open orders
  // The company product of a legacy product code; 0 when none.
  std::int32_t ProdutoAlternativo(const std::string& cod) {
    // A blank code returns before the query; otherwise it could match a product whose own
    // alternative code is blank.
    if (core::trimBlanks(cod).empty()) return 0;
    // When several products share the alternative code, the lowest cdproduto is taken, so repeated
    // runs choose the same one. No row comes back as a null value, which inteiroDe turns into 0.
    return static_cast<std::int32_t>(inteiroDe(destino().scalar(
        "select first 1 cdproduto from produto where cdempresa=:e and cdalternativo=:a order by cdproduto",
        {{"e", session().cdempresa()}, {"a", cod}})));
  }

  // A product for a document line whose legacy product the company lacks.
  std::int32_t ProdutoDoItem(db::Query& q) {
    stock::TProduto p;
    // The offset moves these products into a code range of their own: a generated 12 becomes
    // 300012, apart from the products that Produtos creates from the same counter.
    p.cdproduto = NovoCodigo("produto") + 300000;
    p.cdalternativo = texto(q, "COD_PRODUTO");
    p.nmproduto = texto(q, "NOM_PRODUTO");
    p.nuclfiscal = app::TXStr::removechar(texto(q, "CLASS_FISCAL"));
    const auto unidades = Unidades();
    auto u = unidades.find(texto(q, "COD_UNIDADE"));
    // A unit name that the company lacks gives 0, as in Produtos; the unit itself is not created
    // here.
    p.cdunidade = u == unidades.end() ? 0 : u->second;
    const std::string cst = texto(q, "COD_SITTRIBUTARIAICMS");
    // Drops the first character, so "060" gives "60". The test for an empty text is needed because
    // substr(1) on an empty string throws.
    p.nusticms = cst.empty() ? std::string() : cst.substr(1);
    p.cdtpproduto = 1;
    p.cdgrupo = 7;
    p.cdorigem = "0";
    p.nunivel = "08";
    p.AtivarProduto();
    Carimbar(p);
    p.Insert(true);
    // Inserted at once instead of waiting in a list: the next line with the same legacy code then
    // finds the product through ProdutoAlternativo, and no second one is created.
    destino().execute(p.SQLInsert(), p.AllParams());
    return p.cdproduto;
  }
  // linhas is the number of PC_OBS columns the source table has for the caller: 3 for sales
  // orders, 6 for the others. The first line is kept even when blank and later blank ones are
  // skipped, so "A", "" and "C" give "A" and "C" with one carriage return between them.
  static std::string observacoes(db::Query& q, int linhas) {
    std::string o = texto(q, "PC_OBS1");
    for (int i = 2; i <= linhas; ++i) {
      const std::string l = texto(q, ("PC_OBS" + std::to_string(i)).c_str());
      if (!core::trimBlanks(l).empty()) o += '\r' + l;
    }
    return o;
  }
  // An order item's step on the second bar: its product, cut or filled to 60.
  void AvancarItem(db::Query& i) {
    Avancar(1, app::TXStr::FormatarTextoDireita("Produto " + texto(i, "PEDPROD") + " - " + texto(i, "DESCRICAO"), 60,
                                                " "));
  }
  // The items of each order are replaced in the step that writes its header:
  // an order that cannot be written keeps the items it had.
  void Pedidos() {
    // Status 0 selects the open orders; those with another status are not read, and their copies
    // in the destination are not touched.
    auto q = Ler("select * from PEDVEN where EMPRESA=:e and PC_STATUS=0", {{"e", chave}});
    Iniciar(q->recordCount(), "Pedido");
    persistence::TRecordList<sales::TPedido> pedidos;
    persistence::TRecordList<sales::TITPedido> itens;
    // The open orders hold their open quantities of the products, as the
    // orders typed in do; the items an order replaces give back theirs.
    sales::Commitments antes;
    for (; !q->eof(); q->next()) {
      Avancar(0, "Pedido - " + texto(*q, "PC_NRPED"));
      sales::TPedido& p = *Novo(pedidos);
      // The order keeps its source number as its code, so a repeated import meets the same order
      // again and can replace its items.
      p.cdpedido = q->field("PC_NRPED").asInteger();
      p.nupedido = texto(*q, "PC_NRPED");
      p.cdcliente = digitos(texto(*q, "PC_CLI"));
      // Checked before the order's old items are deleted, so an order whose customer is not
      // registered stops the run at this point.
      Cadastrado("cliente", "O cliente", p.cdcliente);
      p.cdrepresentante = q->field("PC_VEND").asInteger();
      p.dtemissao = q->field("PC_EMISSAO").asDate();
      p.dtprventrega = q->field("PC_ENTREG").asDate();
      p.cdcondpagto = q->field("PC_PGTO").asInteger();
      p.vltotal = q->field("PC_TOTPED").asCurrency();
      p.cdstpedido = 1;
      p.prcomissao = q->field("COMISSAO").asDouble();
      p.nmcontato = texto(*q, "CONTATO");
      p.vlipi = q->field("VALOR_IPI").asCurrency();
      p.vlacrescimo = q->field("OUTRAS_DESPESAS").asCurrency();
      p.vlicmssubtrib = q->field("VALOR_ST").asCurrency();
      p.cdtpfrete = FreteDoPedido(texto(*q, "MG_CIF_FOB"));
      p.dsobservacao = observacoes(*q, 3);
      p.cdtppedido = 1;
      Carimbar(p);
      // What the stored order holds has to be read before the next line deletes its items, because
      // Retido computes it from them. For an order that is new here it adds nothing.
      Somar(antes, Retido(" and i.cdpedido=:p", {{"p", p.cdpedido}}));
      ExcluirDaEmpresa("itpedido", "cdpedido=:p", {{"p", p.cdpedido}});
      auto i = Ler("select * from ITEMPED where empresa=:e and pedido=:p", {{"e", chave}, {"p", texto(*q, "PC_NRPED")}});
      Iniciar(i->recordCount(), "Produto", 1);
      for (; !i->eof(); i->next()) {
        AvancarItem(*i);
        sales::TITPedido& t = *Novo(itens);
        // The item keeps its source identifier, and a blank one stops the run. The old items of
        // the order were deleted above, so their codes are free for the rows that replace them.
        t.cditpedido = codigoDocumento(*i, "ID_ITEMPED");
        t.cdpedido = p.cdpedido;
        t.nuitpedido = i->field("NR_ITEM").asInteger();
        t.qtitem = i->field("QT_VEND").asDouble();
        t.qtatendida = i->field("QT_BAIXADA").asDouble();
        t.cddigitado = texto(*i, "PEDPROD");
        // A product that is not found stays 0 in a sales order; it is not created as in purchase
        // orders. Such an item is imported with the typed code in cddigitado and holds no stock.
        t.cdproduto = ProdutoAlternativo(t.cddigitado);
        t.vlunitario = i->field("PEDVLUNI").asCurrency();
        t.vltotal = i->field("VL_TOTAL").asCurrency();
        t.nucotacao = texto(*i, "NR_PED_CLI");
        t.nuitem = texto(*i, "NR_ITEM_ORC");
        t.dsobservacao = texto(*i, "SUPERDESCR");
        t.dtprventrega = i->field("DATA_PREV_ENTREGA").asDate();
        t.alipi = i->field("IPI").asDouble();
        t.alicms = i->field("ALIQUOTA_ICMS").asDouble();
        t.cdstitpedido = 1;
        Carimbar(t);
      }
    }
    Inserir(pedidos);
    Inserir(itens);
    // One query is enough for the whole batch, because the loop above gives each order the status
    // 1.
    const bool reserva = sales::statusReservesShipping(destino(), 1);
    sales::Commitments depois;
    for (const auto& t : itens.items) {
      // The open quantity comes from the same function as in Retido, so the figures before and
      // after are comparable. Items without a product are skipped, as Retido skips null ones:
      // there is no product to commit.
      const double aberto = sales::openQuantity(t->qtitem, t->qtatendida, t->cdstitpedido);
      if (aberto == 0 || t->cdproduto == 0) continue;
      depois[t->cdproduto].ordered += aberto;
      if (reserva) depois[t->cdproduto].shipping += aberto;
    }
    // The old and new figures go in together, so only the change counts: a product that held 5 and
    // now has 8 open rises by 3. It must follow the inserts and run once, or the quantities would
    // be counted twice.
    sales::moveCommitments(destino(), antes, depois);
  }

  void OrdensCompra() {
    // Goes the same way as Pedidos, with suppliers in place of customers and with no commitments
    // to move, since only sales orders hold stock in these steps.
    auto q = Ler("select * from PEDCOMP where EMPRESA=:e and PC_STATUS=0", {{"e", chave}});
    Iniciar(q->recordCount(), "ordcompra");
    persistence::TRecordList<purchasing::TOrdCompra> ordens;
    persistence::TRecordList<purchasing::TITordcompra> itens;
    for (; !q->eof(); q->next()) {
      Avancar(0, "ordcompra - " + texto(*q, "PC_NRPED"));
      purchasing::TOrdCompra& o = *Novo(ordens);
      o.cdfornecedor = digitos(texto(*q, "PC_FOR"));
      Cadastrado("fornecedor", "O fornecedor", o.cdfornecedor);
      o.cdordcompra = q->field("PC_NRPED").asInteger();
      o.dtemissao = q->field("PC_EMISSAO").asDate();
      o.dtentrega = q->field("PC_ENTREG").asDate();
      o.vltotal = q->field("PC_TOTPED").asCurrency();
      o.cdstordcompra = 1;
      o.dsobservacao = observacoes(*q, 6);
      o.cdcondpagto = q->field("FOR_PAGAMENTO").asInteger();
      o.vlfrete = q->field("FRETE").asCurrency();
      o.vldesconto = q->field("DESCONTO_VALOR").asCurrency();
      o.tsaprovacao = q->field("DATA_APROVACAO").asDateTime();
      o.cdtpfrete = FreteDaOrdemCompra(texto(*q, "TIPO_FRETE"));
      o.cdtpordcompra = 1;
      Carimbar(o);
      // The stored items go before the new ones are collected; without this a repeated import
      // would meet the same item codes again.
      ExcluirDaEmpresa("itordcompra", "cdordcompra=:o", {{"o", o.cdordcompra}});
      auto i = Ler("select * from ITEMCOMP where empresa=:e and PEDIDO=:p", {{"e", chave}, {"p", texto(*q, "PC_NRPED")}});
      Iniciar(i->recordCount(), "Produto", 1);
      for (; !i->eof(); i->next()) {
        AvancarItem(*i);
        purchasing::TITordcompra& t = *Novo(itens);
        t.cditordcompra = codigoDocumento(*i, "ID_ITEMCOMP");
        t.cdordcompra = o.cdordcompra;
        t.nuitordcompra = i->field("NR_ITEM").asInteger();
        t.qtitem = i->field("QT_VEND").asDouble();
        t.cddigitado = texto(*i, "PEDPROD");
        t.cdproduto = ProdutoAlternativo(t.cddigitado);
        // Unlike in a sales order, a product the company lacks is created from the data on the
        // line, so the item does not stay without one.
        if (t.cdproduto == 0) t.cdproduto = ProdutoDoItem(*i);
        t.vlunitario = i->field("PEDVLUNI").asDouble();
        t.vltotal = i->field("VL_TOTAL").asCurrency();
        t.vlipi = i->field("VL_IPI").asCurrency();
        t.qtatendida = i->field("QT_BAIXADA").asDouble();
        t.dsobservacao = texto(*i, "SUPERDESCR");
        t.dsformula = texto(*i, "DIMENSOES");
        t.alipi = i->field("TX_IPI").asDouble();
        t.bocertificado = texto(*i, "CERTIFICADO");
        t.alicms = i->field("TX_ICMS").asDouble();
        t.dtpreventrega = i->field("DATA_PREV_ENTREGA").asDate();
        t.cdstitordcompra = 1;
        Carimbar(t);
      }
    }
    Inserir(ordens);
    Inserir(itens);
  }

  // ---- fiscal documents of the period
  static constexpr const char* kAutorizada = "Autorizado o uso da NF-e";

  // The entry book's rows of the company and the period, authorised or not.
  std::unique_ptr<db::Query> LivroEntrada(bool autorizadas) {
    // The flag splits the book in two parts with no row in common: Entradas takes the rows that
    // are not authorised, as receipts, and SaidasEntrada the authorised ones, as the company's own
    // invoices. The null test is needed because "<>" is not true for a null status, and such rows
    // would fall out of both parts. std::stoll cannot overflow, since SequenciaImportacao admits
    // at most 9 digits.
    return Ler(std::string("select * from LIVROENT where EMPRESA=:e and DT_ENTR between :i and :f and ") +
                   (autorizadas ? "desc_status_nfe = :a" : "(desc_status_nfe <> :a or desc_status_nfe is null)"),
               {{"e", static_cast<std::int64_t>(std::stoll(numero))}, {"i", inicio}, {"f", fim},
                {"a", std::string(kAutorizada)}});
  }
  std::unique_ptr<db::Query> ItensLivro(db::Query& c) {
    // The number alone does not identify a row of the book, because different parties can use the
    // same one; party, company, model and series complete the key.
    return Ler("select * from ITEMENT where NRNOTA=:n and FORCLI=:c and empresa=:e and modelo=:m and serie=:s",
               {{"n", texto(c, "NOTA")}, {"c", texto(c, "FORCLI")}, {"e", texto(c, "EMPRESA")},
                {"m", texto(c, "MODELO")}, {"s", texto(c, "SERIE")}});
  }
  // coluna holds the party's code and tipo says whose it is: "F" fills the supplier, "C" the
  // customer, and another letter leaves both unset. It is a template because receipts and invoices
  // both have the two fields.
  template <class D>
  void Parte(db::Query& q, const char* coluna, const char* tipo, D& d) {
    const std::string t = core::trimBlanks(texto(q, tipo));
    if (t == "F") d.cdfornecedor = digitos(texto(q, coluna));
    if (t == "C") d.cdcliente = digitos(texto(q, coluna));
    // The document's party is one the company has, as for titles and orders.
    if (t == "F" && d.cdfornecedor != 0) Cadastrado("fornecedor", "O fornecedor", d.cdfornecedor);
    if (t == "C" && d.cdcliente != 0) Cadastrado("cliente", "O cliente", d.cdcliente);
  }
  // The referenced NF-e of an invoice, when the source names one.
  void Referenciada(db::Query& q, std::int32_t cdsaida) {
    // This local chave is the referenced invoice's key and hides the member chave, the company
    // key, inside this method.
    const std::string chave = aparado(q, "CHAVE_NFE_REFERENCIADA");
    if (chave.empty()) return;
    destino().execute(
        "insert into saidareferenciada (cdempresa, cdsaidareferenciada, cdsaida, nuchavenfe, cdusuarioi, cdusuarioa, "
        "cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) values (:e, :c, :s, :k, :u, :u, :m, :m, :t, :t)",
        {{"e", session().cdempresa()}, {"c", NovoCodigo("saidareferenciada")}, {"s", cdsaida}, {"k", chave},
         {"u", session().cdusuario()}, {"m", session().cdcomputador()}, {"t", Agora()}});
  }

  void Entradas() {
    // Takes the part of the book that is not authorised; the authorised rows belong to
    // SaidasEntrada and would be imported twice if both steps read them.
    auto q = LivroEntrada(false);
    Iniciar(q->recordCount(), "Compra");
    persistence::TRecordList<receipts::TEntrada> entradas;
    receipts::TItEntradaList itens;
    std::vector<std::pair<std::int32_t, std::string>> xmls;
    for (; !q->eof(); q->next()) {
      Avancar();
      receipts::TEntrada& e = *Novo(entradas);
      e.cdtpentrada = 1;
      e.cdentrada = codigoDocumento(*q, "CONTROLE");
      // Converted through a number, so leading zeros go: "000123" is stored as "123". Pagar
      // searches for receipts by this text.
      e.nuentrada = std::to_string(q->field("NOTA").asInt64());
      e.nuserie = texto(*q, "SERIE");
      e.dtemissao = q->field("DT_EMIS").asDate();
      e.dtsaida = q->field("DT_ENTR").asDate();
      Parte(*q, "FORCLI", "TIPO", e);
      e.cdcfop = q->field("CLAS_FISC").asInteger();
      e.vltotal = q->field("VL_CONT").asCurrency();
      e.vlbaseicms = q->field("BASECAL").asCurrency();
      e.vlipi = q->field("VL_IPI").asCurrency();
      e.vlbaseipi = q->field("BASE_IPI").asCurrency();
      e.vlproduto = q->field("TOTALPRODUTOS").asCurrency();
      e.qtvolume = q->field("VOLUME").asInteger();
      e.dsobservacao = observacoes(*q, 6);
      e.psliquido = q->field("PESOLIQ").asDouble();
      e.psbruto = q->field("PESOBRU").asDouble();
      e.nuplaca = texto(*q, "PLACA");
      e.vlfrete = q->field("FRETE").asCurrency();
      e.nudocfiscalicms = aparado(*q, "MODELO");
      // A model of one digit is filled to two: "1" becomes "01", while "55" stays as it is.
      if (e.nudocfiscalicms.size() == 1) e.nudocfiscalicms = "0" + e.nudocfiscalicms;
      e.vldesconto = q->field("DESCONTO").asCurrency();
      e.nuchavenfe = texto(*q, "ID_NFE");
      e.nusubserie = texto(*q, "SUBSERIE");
      e.cdtpfrete = "9";
      e.nustdocumento = "00";
      Carimbar(e);
      // The XML is set aside until the receipts are written, because its row carries the receipt's
      // code. Rows with a blank XML get none.
      if (!core::trimBlanks(texto(*q, "XML")).empty()) xmls.emplace_back(e.cdentrada, texto(*q, "XML"));
      for (auto i = ItensLivro(*q); !i->eof(); i->next()) {
        receipts::TITentrada& t = *Novo(itens);
        t.cdentrada = e.cdentrada;
        t.cditentrada = NovoCodigo("itentrada");
        ItemLivro(*i, t);
        // The item's tax code has to be set by ItemLivro before this test; other codes leave the
        // field at its default.
        if (t.nusticms == "00") t.borecuperaicms = "S";
        Carimbar(t);
      }
    }
    Inserir(entradas);
    Inserir(itens);
    for (const auto& [cdentrada, xml] : xmls)
      destino().execute(
          "insert into entradaxml (cdempresa, cdentrada, dsxml, cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, "
          "tsinclusao, tsalteracao) values (:e, :c, :x, :u, :u, :m, :m, :t, :t)",
          {{"e", session().cdempresa()}, {"c", cdentrada}, {"x", xml}, {"u", session().cdusuario()},
           {"m", session().cdcomputador()}, {"t", Agora()}});
  }

  // What an entry-book item gives a receipt item and an own-issued invoice item alike.
  template <class I>
  void ItemLivro(db::Query& i, I& t) {
    // A template over the item type, so both kinds of item must keep these field names. It does
    // not set the item's own code, its document or the stamp: the caller does that, since those
    // differ between the two.
    t.vlunitario = i.field("NF_VLUNI").asDouble();
    t.vltotal = i.field("NF_VLTOT").asCurrency();
    t.vlipi = i.field("NF_VLIPI").asCurrency();
    t.cddigitado = texto(i, "NF_PROD");
    // When the product is not found the field stays 0 and cddigitado still shows the source code;
    // no product is created for items of the entry book.
    t.cdproduto = ProdutoAlternativo(t.cddigitado);
    t.qtitem = i.field("QTD_ITEM").asDouble();
    t.vlicms = i.field("NF_VLICMS").asCurrency();
    t.alicms = i.field("ICMS").asDouble();
    t.alipi = i.field("ALIQIPI").asDouble();
    t.vlbaseipi = i.field("BASE_IPI").asCurrency();
    t.nustipi = texto(i, "CST_IPI");
    const std::string tribu = texto(i, "tribu_cod");
    // Skips the first character and takes the next two: "060" gives "60". A text of one character
    // or none gives an empty code.
    t.nusticms = tribu.size() > 1 ? tribu.substr(1, 2) : std::string();
    t.vlbasepis = i.field("BASE_PIS").asCurrency();
    t.nustpis = texto(i, "CST_PIS");
    t.alpis = i.field("ALIQ_PIS").asDouble();
    t.vlpis = i.field("VALOR_PIS").asCurrency();
    t.vlbasecofins = i.field("BASE_COFINS").asCurrency();
    t.nustcofins = texto(i, "CST_COFINS");
    t.alcofins = i.field("ALIQ_COFINS").asDouble();
    t.vlcofins = i.field("VALOR_COFINS").asCurrency();
    t.vlbaseicmssubtrib = i.field("BASE_ST").asCurrency();
    t.alicmssubtrib = i.field("ALIQ_ICMSST").asDouble();
    t.vlicmssubtrib = i.field("VALOR_ICMSST").asCurrency();
    t.vldesconto = i.field("DESCONTO").asCurrency();
    t.vlseguro = i.field("SEGURO").asCurrency();
    t.vloutdespesa = i.field("OUTRAS_DESPESAS").asCurrency();
    t.vlfrete = i.field("FRETE").asCurrency();
    t.cdcfop = i.field("CFOP").asInteger();
  }

  // Each invoice's items are replaced in the step that writes it.
  void Saidas() {
    // Filters by the text key chave, unlike the entry book, which needs the number.
    auto q = Ler("select * from NOTAS where EMPRESA=:e and EMISNOTA between :i and :f",
                 {{"e", chave}, {"i", inicio}, {"f", fim}});
    Iniciar(q->recordCount(), "Nota Fiscal");
    invoicing::TSaidaList saidas;
    invoicing::TItsaidaList itens;
    for (; !q->eof(); q->next()) {
      Avancar(0, "Nota Fiscal - " + texto(*q, "NRNOTA"));
      invoicing::TSaida& s = *Novo(saidas);
      // The invoice number serves as its code too, so the same invoice gets the same code on each
      // import. The code is a 32-bit integer and nusaida a 64-bit one.
      s.cdsaida = codigoDocumento(*q, "NRNOTA");
      s.nusaida = q->field("NRNOTA").asInt64();
      s.vltotal = q->field("TOTALNOTA").asCurrency();
      s.vldesconto = q->field("DESCONTO").asCurrency();
      s.vlproduto = q->field("TOTALPRODUTOS").asCurrency();
      s.nuplaca = texto(*q, "PLACA");
      s.qtvolume = q->field("VOLUME").asInteger();
      s.dsmarca = texto(*q, "MARCA");
      s.dsespecie = texto(*q, "ESPECIE");
      s.dtemissao = q->field("EMISNOTA").asDate();
      Parte(*q, "CLINOTA", "TIPO_CLI_FOR", s);
      s.cdrepresentante = q->field("VENNOTA").asInteger();
      s.cdcfop = q->field("NATOPNO").asInteger();
      s.vlfrete = q->field("FRETE").asCurrency();
      s.vlipi = q->field("NF_VLIPI").asCurrency();
      s.vlicms = q->field("ICMSNOTA").asCurrency();
      s.vliss = q->field("VALORISS").asCurrency();
      s.vlbaseicms = q->field("BASECALC").asCurrency();
      s.vlbaseipi = q->field("BASEIPI").asCurrency();
      s.vlbaseiss = q->field("BASEISS").asCurrency();
      s.psbruto = q->field("PESOBRU").asDouble();
      s.psliquido = q->field("PESO_LIQUIDO").asDouble();
      s.dsobservacao = observacoes(*q, 6);
      s.cdtpsaida = 1;
      s.vlcomissao = q->field("COMISSAO").asCurrency();
      s.nuchavenfe = texto(*q, "ID_NFE");
      s.cdtpfrete = FreteDaNota(texto(*q, "CIF_FOB"));
      s.nulote = q->field("LOTE_NFE").asInteger();
      s.nuprotocoloautorizacao = texto(*q, "PROTOCOLO_NFE");
      s.nuprotocolocancelamento = texto(*q, "PROTOCOLO_CANCELAMENTO");
      s.nudocfiscalicms = texto(*q, "MODELO");
      s.cdnfefinalidade = q->field("FINALIDADE_NF").asInteger();
      // The null tests leave the field at its own default instead of storing whatever a null would
      // convert to; the hour below is treated likewise.
      if (!q->field("DATA_SAIDA").isNull()) s.dtsaida = q->field("DATA_SAIDA").asDate();
      if (!q->field("HORA_SAIDA").isNull()) s.hrsaida = q->field("HORA_SAIDA").asTime();
      s.dscancelamento = texto(*q, "JUSTIFICATIVA_CANCELAMENTO");
      if (aparado(*q, "CONSUMIDOR_FINAL") == "1") s.boconsumidorfinal = "S";
      // Looked up only when the vehicle's state is filled, so an invoice without one keeps the
      // default of cduf.
      if (!aparado(*q, "UF_VEICULO").empty()) s.cduf = EstadoListado(texto(*q, "UF_VEICULO"));
      s.cdserie = 1;
      s.tpentsai = "S";
      s.nustdocumento = SituacaoDaNota(texto(*q, "PROTOCOLO_CANCELAMENTO"));
      Carimbar(s);
      Referenciada(*q, s.cdsaida);
      // A cancelled invoice has no items.
      if (s.nustdocumento != "00") continue;
      // The new items get generated codes, so they would not collide with the old ones; without
      // this deletion a repeated import would leave the invoice with both sets.
      ExcluirDaEmpresa("itsaida", "cdsaida=:s", {{"s", s.cdsaida}});
      auto i = Ler("select * from ITEMNOTA where empresa=:e and NRNOTA=:n", {{"e", chave}, {"n", texto(*q, "NRNOTA")}});
      for (; !i->eof(); i->next()) {
        invoicing::TITSaida& t = *Novo(itens);
        t.cdsaida = s.cdsaida;
        t.cditsaida = NovoCodigo("itsaida");
        t.qtitem = i->field("QTD_ITEM").asDouble();
        // No weight is read from the item, so its quantity serves for both: 12 units give a gross
        // and a net weight of 12.
        t.psbruto = t.psliquido = t.qtitem;
        t.vlunitario = i->field("NF_VLUNI").asDouble();
        t.vltotal = i->field("NF_VLTOT").asCurrency();
        t.cddigitado = texto(*i, "NF_PROD");
        t.cdproduto = ProdutoAlternativo(t.cddigitado);
        // A line whose product is unknown creates it, as in purchase orders. A later line with the
        // same legacy code then finds it in the search above.
        if (t.cdproduto == 0) t.cdproduto = ProdutoDoItem(*i);
        t.vlipi = i->field("NF_VLIPI").asCurrency();
        t.alipi = i->field("ALIQIPI").asDouble();
        t.vlbaseipi = i->field("BASE_IPI").asCurrency();
        t.nustipi = texto(*i, "CST_IPI");
        t.alicms = i->field("ICMS").asDouble();
        t.vlicms = i->field("NF_VLICMS").asCurrency();
        t.vlbaseicms = i->field("BASEIT").asCurrency();
        t.nusticms = masterdata::TModelStICMS::TratarNUSTICMS(texto(*i, "TRIBU_COD"));
        t.nucotacao = texto(*i, "NR_PED_CLI");
        t.nupedido = texto(*i, "NF_PED");
        t.vliss = i->field("NF_VLISS").asCurrency();
        t.aliss = i->field("ALIQISS").asDouble();
        t.cdcfop = i->field("CFOP").asInteger();
        t.nustpis = texto(*i, "CST_PIS");
        t.alpis = i->field("ALIQ_PIS").asDouble();
        t.vlpis = i->field("VALOR_PIS").asCurrency();
        t.nustcofins = texto(*i, "CST_COFINS");
        t.alcofins = i->field("ALIQ_COFINS").asDouble();
        t.vlbasecofins = i->field("BASE_COFINS").asCurrency();
        t.vlcofins = i->field("VALOR_COFINS").asCurrency();
        t.vlbaseicmssubtrib = i->field("BASE_ST").asCurrency();
        t.alicmssubtrib = i->field("ALIQ_ICMSST").asDouble();
        t.vlicmssubtrib = i->field("VALOR_ICMSST").asCurrency();
        t.vldesconto = i->field("DESCONTO").asCurrency();
        t.vloutdespesa = i->field("OUTRAS_DESPESAS").asCurrency();
        Carimbar(t);
      }
    }
    Inserir(saidas);
    Inserir(itens);
  }

  void SaidasEntrada() {
    // The authorised rows of the entry book become invoices marked "E" in tpentsai, while those of
    // Saidas are marked "S".
    auto q = LivroEntrada(true);
    Iniciar(q->recordCount(), "Nota Fiscal");
    invoicing::TSaidaList saidas;
    invoicing::TItsaidaList itens;
    for (; !q->eof(); q->next()) {
      Avancar(0, "Nota Fiscal - " + texto(*q, "NOTA"));
      invoicing::TSaida& s = *Novo(saidas);
      // The code is generated, because a number from the entry book can repeat between parties and
      // could also be that of an invoice which Saidas stored under its own number.
      s.cdsaida = NovoCodigo("saida");
      s.nusaida = q->field("NOTA").asInt64();
      s.dtemissao = q->field("DT_EMIS").asDate();
      s.dtsaida = q->field("DT_ENTR").asDate();
      Parte(*q, "FORCLI", "TIPO", s);
      s.cdcfop = q->field("CLAS_FISC").asInteger();
      s.vltotal = q->field("VL_CONT").asCurrency();
      s.vlbaseicms = q->field("BASECAL").asCurrency();
      s.vlipi = q->field("VL_IPI").asCurrency();
      s.vlbaseipi = q->field("BASE_IPI").asCurrency();
      s.vlproduto = q->field("TOTALPRODUTOS").asCurrency();
      s.qtvolume = q->field("VOLUME").asInteger();
      s.dsobservacao = observacoes(*q, 6);
      s.psliquido = q->field("PESOLIQ").asDouble();
      s.psbruto = q->field("PESOBRU").asDouble();
      s.nuplaca = texto(*q, "PLACA");
      s.vlfrete = q->field("FRETE").asCurrency();
      s.vldesconto = q->field("DESCONTO").asCurrency();
      s.nudocfiscalicms = texto(*q, "MODELO");
      s.nuchavenfe = texto(*q, "ID_NFE");
      s.nuprotocoloautorizacao = texto(*q, "PROTOCOLO_NFE");
      s.nuprotocolocancelamento = texto(*q, "PROTOCOLO_CANCELAMENTO");
      s.cdnfefinalidade = q->field("FINALIDADE_NF").asInteger();
      s.nulote = q->field("LOTE_NFE").asInteger();
      s.cdtpfrete = "9";
      s.nustdocumento = SituacaoDaNota(texto(*q, "PROTOCOLO_CANCELAMENTO"));
      s.cdserie = s.cdtpsaida = 1;
      s.tpentsai = "E";
      Carimbar(s);
      Referenciada(*q, s.cdsaida);
      // The header is kept, with its cancelled status, but its items are not read.
      if (s.nustdocumento != "00") continue;
      for (auto i = ItensLivro(*q); !i->eof(); i->next()) {
        invoicing::TITSaida& t = *Novo(itens);
        t.cdsaida = s.cdsaida;
        t.cditsaida = NovoCodigo("itsaida");
        ItemLivro(*i, t);
        Carimbar(t);
      }
    }
    Inserir(saidas);
    Inserir(itens);
  }

  // ---- open titles
  void Pagar() {
    // A title is open while its payment date is null; a part already paid can still stand in
    // VL_PAGO and is handled after the insert.
    auto q = Ler("select * from APAGAR where empresa=:e and pgtodt is null", {{"e", chave}});
    Iniciar(q->recordCount(), "Contas a Pagar");
    finance::TautpagtoList lista;
    for (; !q->eof(); q->next()) {
      Avancar(0, "Contas a Pagar - " + texto(*q, "COD_DOC"));
      finance::TAutPagto& a = *Novo(lista);
      a.cdautpagto = NovoCodigo("autpagto");
      a.cdfornecedor = digitos(texto(*q, "COD_FOR"));
      Cadastrado("fornecedor", "O fornecedor", a.cdfornecedor);
      const std::string nf = aparado(*q, "nf_entrada");
      // The receipt is searched only when the invoice field is all digits; a text such as "S/N"
      // leaves cdentrada at its default. Supplier, model, series and number must agree, the lowest
      // code is taken, and no match gives 0. The receipts have to be imported before this step for
      // the link to be found.
      if (soDigitos(nf))
        a.cdentrada = static_cast<std::int32_t>(inteiroDe(destino().scalar(
            "select first 1 cdentrada from entrada where cdempresa=:e and cdfornecedor=:f and nudocfiscalicms=:m "
            "and nuserie=:s and nuentrada=:n order by cdentrada",
            {{"e", session().cdempresa()}, {"f", a.cdfornecedor}, {"m", texto(*q, "modelo")},
             {"s", texto(*q, "serie")}, {"n", nf}})));
      a.nuautpagto = texto(*q, "COD_DOC");
      a.dtprorrogacao = q->field("VECTO").asDate();
      a.dtvencimento = q->field("DTVENC_ORIGINAL").asDate();
      // VECTO is the date now in force and DTVENC_ORIGINAL the first one. With 10 May and 30
      // April, the title falls due on 30 April and is extended to 10 May; without an original date
      // both are 10 May.
      if (a.dtvencimento.isEmpty()) a.dtvencimento = a.dtprorrogacao;
      a.vlautpagto = q->field("APAGAR").asCurrency();
      a.dshistorico = texto(*q, "DESDESP");
      a.dtemissao = q->field("DT_EMI").asDate();
      a.dtentrada = q->field("ENTRADA").asDate();
      a.vldesconto = q->field("DESCONTO").asCurrency();
      a.dtbaixa = q->field("PGTODT").asDate();
      a.vlbaixa = a.vlrecebido = q->field("VL_PAGO").asCurrency();
      // Starts at the full value even when a part was paid, because the settlement made afterwards
      // takes that part off: a title of 100 with 30 paid is written with 100 and ends with 70.
      a.vlsaldo = a.vlautpagto;
      a.vljuros = q->field("JUROS").asCurrency();
      a.vldevolucao = q->field("VLDEVOL").asCurrency();
      a.nucntcusto = texto(*q, "CENTRO_COD");
      a.cdstautpagto = 1;
      // Checked while the list is being filled, so a damaged title stops the run before any title
      // of this step is written.
      PagoAteOValor(a.vlbaixa, a.vlautpagto, a.nuautpagto);
      Carimbar(a);
    }
    Inserir(lista);
    // The settlements come in a second pass because each one refers to its title by code, and the
    // title has to be in the database by then.
    for (int i = 0; i < lista.Count(); ++i)
      PagoNoLegado(lista[i].vlbaixa, lista[i].nuautpagto, [&](finance::TBaixa& b) { b.cdautpagto = lista[i].cdautpagto; });
  }

  // An open title paid beyond its value is a damaged source: refused at its
  // row, before the settlements that would refuse it with a typing hint.
  static void PagoAteOValor(core::Currency pago, core::Currency valor, const std::string& numero) {
    // A payment equal to the value is accepted: 100.00 of 100.00 passes and leaves nothing open,
    // 100.01 is refused.
    if (pago > valor)
      throw std::invalid_argument("O valor pago " + app::formatNumber("###,###,##0.00", pago) + " do título " +
                                  core::trimBlanks(numero) + " é maior do que o seu valor " +
                                  app::formatNumber("###,###,##0.00", valor) + ".");
  }

  // What the legacy system holds as already paid of an open title becomes its
  // settlement (without a bank move), so that its balance is what remains.
  void PagoNoLegado(core::Currency pago, const std::string& numero,
                    const std::function<void(finance::TBaixa&)>& titulo) {
    // A title with nothing paid gets no settlement; a negative amount is treated the same way.
    if (pago <= core::Currency()) return;
    // Created at the first paid title, over the run's transaction, and then kept for the following
    // ones, so Pagar and Receber work with the same service.
    if (!saldos_) saldos_ = std::make_unique<finance::BalanceService>(destino());
    finance::TBaixa b;
    b.cdempresa = session().cdempresa();
    b.cdtpbaixa = 1;
    b.nubaixa = numero;
    // The settlement carries the date of the run, because the titles selected as open have no
    // payment date in the source.
    b.dtbaixa = core::Date(Agora());
    b.vlbaixa = b.vlliquido = pago;
    // The caller fills in the code of its title, payable or receivable, which is why this one
    // method serves both. It has to happen before incluirBaixa, which needs to know the title.
    titulo(b);
    saldos_->incluirBaixa(b);
  }

  void Receber() {
    auto q = Ler("select * from ARECEB where empresa=:e and DT_rec is null", {{"e", chave}});
    Iniciar(q->recordCount(), "Contas a Receber");
    finance::TduplicataList lista;
    for (; !q->eof(); q->next()) {
      Avancar(0, "Contas a Receber - " + texto(*q, "CLI_DUP"));
      finance::TDuplicata& d = *Novo(lista);
      d.cdduplicata = NovoCodigo("duplicata");
      d.cdstduplicata = 1;
      d.cdtpduplicata = 1;
      const std::string pedido = aparado(*q, "pedido");
      // The size test comes before std::stoll, which throws on a number beyond 64 bits; 18 digits
      // always fit. Text that is not a number, or is longer, leaves the title without an invoice.
      if (soDigitos(pedido) && pedido.size() <= 18)
        d.cdsaida = static_cast<std::int32_t>(inteiroDe(destino().scalar(
            "select first 1 cdsaida from saida where cdempresa=:e and nusaida=:n order by cdsaida",
            {{"e", session().cdempresa()}, {"n", static_cast<std::int64_t>(std::stoll(pedido))}})));
      d.cdcliente = digitos(texto(*q, "CLI_DUP"));
      Cadastrado("cliente", "O cliente", d.cdcliente);
      d.vlduplicata = q->field("VL_DUPLIC").asCurrency();
      d.vljuros = q->field("JUROS").asCurrency();
      d.vlbaixa = q->field("VL_PAGO").asCurrency();
      // The full value, for the same reason as in Pagar: the settlement made after the insert
      // takes off what was already paid.
      d.vlsaldo = d.vlduplicata;
      d.dtemissao = q->field("DT_EMIS").asDate();
      // The source gives one due date here, so the original and the extended date start equal.
      d.dtvencimento = d.dtprorrogacao = q->field("DT_VEN").asDate();
      d.dtbaixa = q->field("DT_REC").asDate();
      d.vldesconto = q->field("DESCONTO").asCurrency();
      d.nuduplicata = texto(*q, "PED_DUP");
      d.vldevolucao = q->field("DEVOL_DP").asCurrency();
      d.nuplconta = texto(*q, "COD_CONT");
      d.cdrepresentante = q->field("DUP_VEND").asInteger();
      d.dshistorico = texto(*q, "HISTORICO");
      d.nucntcusto = texto(*q, "CENTRO_COD");
      PagoAteOValor(d.vlbaixa, d.vlduplicata, d.nuduplicata);
      Carimbar(d);
    }
    Inserir(lista);
    // Runs after the insert, since the settlement refers to the stored title by its code.
    for (int i = 0; i < lista.Count(); ++i)
      PagoNoLegado(lista[i].vlbaixa, lista[i].nuduplicata,
                   [&](finance::TBaixa& b) { b.cdduplicata = lista[i].cdduplicata; });
  }

  void Concluir() {
    // The service was built on the run's transaction, so it is released before the base class
    // finishes the run.
    saldos_.reset();
    TImportacaoLegado::Concluir();
  }

 private:
  // Null until the first title with a paid part, and again after Concluir.
  std::unique_ptr<finance::BalanceService> saldos_;
  std::set<std::string> desconhecidos_;
};

// The box starts with "N"; only an upper-case "S" means yes; cancelling means no.
bool sim(Brimsol& b, const char* pergunta) {
  auto r = core::askTextFrom(b.pessoa(), "Configuração Importação", pergunta, "N");
  return r && *r == "S";
}

}  // namespace
}  // namespace brimsol

// Collects what the run needs and then calls the steps in their order. A failed connection or a
// cancelled period ends it before anything is asked or written.
void TImportacaoBrimsol::SequenciaImportacao() {
  brimsol::Brimsol b;
  if (!b.ConectarArquivo()) return;
  // Both ends of the period are proposed as the day of the run, which PerguntarPeriodo lets the
  // user change.
  b.inicio = b.fim = core::Date(b.Agora());
  if (!PerguntarPeriodo(b.pessoa(), b.inicio, b.fim, "Faixa de data para importação")) return;
  std::string numero = "1";
  // Cancelling this box does not stop the import: the number stays "1", the value proposed.
  if (auto r = core::askTextFrom(b.pessoa(), "Informe o número da empresa", "Digite o número da empresa", numero))
    numero = *r;
  numero = core::trimBlanks(numero);
  // Trimmed just before, so " 2 " is accepted; an empty answer is refused here, because soDigitos
  // is false for it.
  if (!brimsol::soDigitos(numero))
    throw std::runtime_error("O número da empresa deve ser formado só por dígitos.");
  // The goods-receipt book keys its rows by the number as an integer column.
  if (numero.size() > 9)
    throw std::runtime_error("O número da empresa " + numero + " tem dígitos demais (até 9).");
  // Both forms have to be set before Executar, since the steps read them. At most 9 digits are
  // left at this point, and 999999999 is within a 32-bit integer.
  b.numero = numero;
  b.chave = "00" + numero;

  // The whole run is one transaction: a source that fails on the way leaves the
  // company as it was, deletions included.
  b.Executar([&b] {
    // Each question is put just before its step, inside the run, and a "no" passes over that step
    // alone. Invoices are undone before the orders are deleted, because undoing them takes back
    // what they served of those orders.
    if (brimsol::sim(b, "Excluir Nota Fiscal e Compra (S/N)"))
      b.ExcluirNotasECompras();
    if (brimsol::sim(b, "Excluir pedidos (S/N)")) b.ExcluirPedidos();
    if (brimsol::sim(b, "Excluir ordens de compra (S/N)"))
      b.Excluir({{"itordcompra", "ordcompra"}, {"ordcompra", nullptr}});
    if (brimsol::sim(b, "Excluir Contas a pagar e a receber (S/N)"))
      b.Excluir({{"duplicata", nullptr}, {"autpagto", nullptr}});
    // The order follows the references: instalments before their terms, customers before the
    // business lines and representatives they name, contacts before suppliers, and products before
    // their units.
    if (brimsol::sim(b, "Excluir dados cadastrais (S/N)"))
      b.Excluir({{"itcondpagto", "condpagto"}, {"condpagto", nullptr}, {"cliente", nullptr}, {"rmatividade", nullptr},
                 {"representante", nullptr}, {"itcontfornecedor", "fornecedor"}, {"fornecedor", nullptr},
                 {"produto", nullptr}, {"unidade", nullptr}});
    // Business lines and representatives come before the customers, who are checked against them,
    // and units before the products, which look them up by name.
    if (brimsol::sim(b, "Importar dados cadastrais (S/N)")) {
      b.RamosAtividade();
      b.CondicoesPagamento();
      b.Representantes();
      b.Clientes();
      b.Fornecedores();
      b.UnidadesMedida();
      b.Produtos();
    }
    // Without the master data step, the customers and suppliers named by the documents must
    // already be registered, or the Cadastrado checks stop the run.
    if (brimsol::sim(b, "Importar pedidos em aberto (S/N)")) b.Pedidos();
    if (brimsol::sim(b, "Importar ordens de compra em aberto (S/N)")) b.OrdensCompra();
    if (brimsol::sim(b, "Importar Nota Fiscal e Compra (S/N)")) {
      b.Entradas();
      b.Saidas();
      b.SaidasEntrada();
    }
    // Comes after the invoices and receipts, because Pagar looks for the receipt and Receber for
    // the invoice of each title; titles imported without them simply keep no link.
    if (brimsol::sim(b, "Importar Contas a pagar e a receber (S/N)")) {
      b.Pagar();
      b.Receber();
    }
  });
  // Reached only when Executar returns; an exception from a step passes over both calls, so the
  // list of unknown states is shown for a completed run alone.
  b.Concluir();
  b.Terminar();
}

}  // namespace orvane::import
