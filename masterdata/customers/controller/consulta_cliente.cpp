/*
 * Builds the SQL text of a customer's history lists and works out the interest, fine and total of
 * a receivable. Constant tables, built on first use, hold the statement bodies, the kinds with
 * their views and tables, and the refresh order, tied together by the same key strings. A request
 * looks its key up in a statement table and appends the company and customer filter; nothing is
 * executed here. The receivables figures do not touch those tables: they combine the row's values
 * with interest callbacks kept in one shared, replaceable object.
 */
#include "masterdata/customers/controller/consulta_cliente.h"

#include <cfenv>
#include <cmath>

#include "persistence/rotina/interbase.h"

namespace orvane::masterdata {

namespace {

// " where <empresa>.cdempresa=<n> and <cliente>.cdcliente=<n>" (no alias: bare columns).
std::string filtro(const std::string& empresa, const std::string& cliente, std::int64_t cdcliente,
                   std::int64_t cdempresa) {
  // An alias gets its dot here, so "o" becomes "o." while an empty alias stays empty and leaves
  // the column bare.
  const auto a = [](const std::string& alias) { return alias.empty() ? alias : alias + "."; };
  // For alias "o", customer 15 and company 1 this gives " where o.cdempresa=1 and o.cdcliente=15".
  // Both numbers are 64-bit integers and the customer comes first in the parameters, so swapped
  // arguments would still compile.
  return " where " + a(empresa) + "cdempresa=" + std::to_string(cdempresa) + " and " + a(cliente) + "cdcliente=" +
         std::to_string(cdcliente);
}

// " left join <tabela> <x> on <x>.cd<tabela>=<a>.cd<tabela>": a table shared by every company.
std::string juncaoGeral(const std::string& tabela, const std::string& x, const std::string& a) {
  return " left join " + tabela + " " + x + " on " + x + ".cd" + tabela + "=" + a + ".cd" + tabela;
}
// The same for a table of the company: both the company and the code match.
std::string juncao(const std::string& tabela, const std::string& x, const std::string& a) {
  // The key column must bear the same name, "cd" plus the table name, on both sides. Being a left
  // join, it keeps the row when the code is empty or has no match; the looked-up name is then
  // null.
  return " left join " + tabela + " " + x + " on " + x + ".cdempresa=" + a + ".cdempresa and " + x + ".cd" + tabela +
         "=" + a + ".cd" + tabela;
}

// The payment, representative, status and charge joins of a quote or an order.
std::string juncoesDocumento(const std::string& a, const std::string& status) {
  // Takes the aliases c, r, s, t and g, so the document's own alias must be none of these. The
  // payment type "tpag" is joined by code alone, the others by company and code.
  return juncao("condpagto", "c", a) + juncao("representante", "r", a) + juncao(status, "s", a) +
         juncao("tpcobranca", "t", a) + juncaoGeral("tpag", "g", a);
}
// The brand, model, kind and colour joins of an equipment.
std::string juncoesEquipamento(const std::string& e) {
  // Uses the aliases m, d, t and c; a statement that adds these joins must keep its other aliases
  // clear of them, as the rental statement does with l, i, s and e.
  return juncao("marca", "m", e) + juncao("modelo", "d", e) + juncao("tpequipamento", "t", e) + juncao("cor", "c", e);
}

// The items of a document with their products: `doc` is the document's table
// (items in "it" + doc), `cab` the document's alias.
std::string itens(const std::string& colunas, const std::string& doc, const std::string& cab) {
  // With doc "orcamento" and cab "pe" this reads "from itorcamento i inner join orcamento pe" on
  // company and cdorcamento. The document is joined because the filter takes the customer from it.
  // The product is a left join, so an item whose product is not found still appears.
  return "select " + colunas + " from it" + doc + " i inner join " + doc + " " + cab + " on " + cab +
         ".cdempresa=i.cdempresa and " + cab + ".cd" + doc + "=i.cd" + doc + juncao("produto", "p", "i");
}

// A statement of the history: its text up to the filter and the aliases the
// filter uses for the company and the customer.
struct Consulta {
  // The text must end where a where clause can follow, since the filter is appended to it
  // directly. The two aliases are separate because company and customer may be read from different
  // tables, as in the rental statement.
  std::string chave, texto, empresa, cliente;
};

// The keys here are the same ten as in Tipos(). A kind with items must also select its link
// column, such as CDSAIDA for "saida", so that master and item rows can be matched. The rental
// statement yields one row per rented item, so a rental of three items gives three rows.
const std::vector<Consulta>& consultas() {
  static const std::vector<Consulta> c = {
      {"orcamento",
       "select o.CDorcamento,o.DTEMISSAO,c.NMCONDPAGTO,t.NMTPCOBRANCA,g.NMTPAG,r.NMREPRESENTANTE,s.NMSTorcamento,"
       "o.VLTOTAL from orcamento o" + juncoesDocumento("o", "storcamento"),
       "o", "o"},
      {"pedido",
       "select PEDIDO.CDPEDIDO,PEDIDO.NUPEDIDO,PEDIDO.DTEMISSAO,c.NMCONDPAGTO,t.NMTPCOBRANCA,g.NMTPAG,"
       "r.NMREPRESENTANTE,s.NMSTPEDIDO,PEDIDO.VLTOTAL from pedido" + juncoesDocumento("PEDIDO", "stpedido"),
       "PEDIDO", "PEDIDO"},
      {"saida",
       "select s.NUSAIDA,s.DTEMISSAO,s.DTSAIDA,s.NUDOCFISCALICMS,t.NMTPSAIDA,s.CDCFOP,r.NMREPRESENTANTE,"
       "c.NMCONDPAGTO,s.VLTOTAL,s.VLICMS,s.VLIPI,d.NMSTDOCUMENTO,s.CDSAIDA from saida s" +
           juncao("representante", "r", "s") + juncao("tpsaida", "t", "s") + juncao("condpagto", "c", "s") +
           " left join stdocumento d on d.nustdocumento=s.nustdocumento",
       "s", "s"},
      {"duplicata",
       "select DUPLICATA.NUDUPLICATA,DUPLICATA.DTEMISSAO,DUPLICATA.DTPRORROGACAO,DUPLICATA.DTBAIXA,"
       "DUPLICATA.VLDUPLICATA,DUPLICATA.VLSALDO,DUPLICATA.VLRECEBIDO,DUPLICATA.VLJUROSNRECEBIDO,"
       "DUPLICATA.CDDUPLICATA,DUPLICATA.DSHISTORICO,DUPLICATA.PRMORADIARIA,DUPLICATA.PRMULTA,DUPLICATA.VLMULTA,"
       "t.NMTPCOBRANCA,g.NMTPag,s.NUCOR,s.NMSTDUPLICATA from duplicata" +
           juncaoGeral("stduplicata", "s", "DUPLICATA") + juncaoGeral("tpag", "g", "DUPLICATA") +
           juncao("tpcobranca", "t", "DUPLICATA"),
       "DUPLICATA", "DUPLICATA"},
      {"adntcliente", "select CDADNTCLIENTE,DTEMISSAO,DTENTRADA,VLADNTCLIENTE,VLSALDO,VLUTILIZADO from adntcliente",
       "", ""},
      {"movbancario",
       "select m.CDMOVBANCARIO,v.NMMOVIMENTACAO,m.DTEMISSAO,c.NMCONTA,m.VLLANCAMENTO from movbancario m" +
           juncao("conta", "c", "m") + juncao("movimentacao", "v", "m"),
       "m", "m"},
      {"cheque",
       "select c.CDCHEQUE,c.NUCHEQUE,c.DTEMISSAO,c.DTENTRADA,c.dtvencimento,c.VLCHEQUE,s.NMSTCHEQUE,b.NMBANCO,"
       "c.NUAGENCIA,c.NUCONTACORRENTE from cheque c" +
           juncaoGeral("banco", "b", "c") + juncao("stcheque", "s", "c"),
       "c", "c"},
      {"ordserv",
       "select o.CDORDSERV,o.NUORDSERV,o.DTENTRADA,o.DTSAIDA,e.NMETAPA,t.nmtpordserv,s.NMSTORDSERV,o.VLTOTAL "
       "from ordserv o" +
           juncao("etapa", "e", "o") + juncao("stordserv", "s", "o") + juncao("tpordserv", "t", "o"),
       "o", "o"},
      {"equipamento",
       "select e.cdequipamento,e.nuserie,e.nupatrimonio,t.nmtpequipamento,m.nmmarca,d.nmmodelo,c.nmcor "
       "from equipamento e" + juncoesEquipamento("e"),
       "e", "e"},
      {"locacao",
       "select l.cdlocacao,l.dtemissao,l.dtprevista,i.vlTOTAL VLLOCACAO,i.QTITEM,s.nmstitlocacao nmstlocacao,"
       "e.cdequipamento,e.nuserie,e.nupatrimonio,t.nmtpequipamento,m.nmmarca,d.nmmodelo,c.nmcor "
       "from locacao l inner join itlocacao i on i.cdempresa=l.cdempresa and i.cdlocacao=l.cdlocacao" +
           juncaoGeral("stitlocacao", "s", "i") +
           " inner join equipamento e on e.cdempresa=i.cdempresa and e.cdequipamento=i.cdequipamento" +
           juncoesEquipamento("e"),
       "e", "l"},
  };
  return c;
}

// Holds just the kinds whose visaoItem is filled in Tipos(). The filter names a customer and not a
// document, so a statement returns the items of all that customer's documents of the kind; the
// first column is the link to the master row.
const std::vector<Consulta>& consultasItens() {
  static const std::vector<Consulta> c = {
      {"orcamento", itens("i.CDorcamento,i.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.qtaprovado,i.VLUNITARIO,i.VLTOTAL",
                          "orcamento", "pe"),
       "pe", "pe"},
      {"pedido", itens("i.CDPEDIDO,i.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.QTATENDIDA,i.VLUNITARIO,i.VLTOTAL", "pedido",
                       "pe"),
       "pe", "pe"},
      {"saida", itens("i.CDSAIDA,i.NUPEDIDO,i.CDITSAIDA,i.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.VLUNITARIO,i.VLICMS,"
                      "i.VLIPI,i.VLTOTAL", "saida", "s"),
       "s", "s"},
      {"ordserv", itens("i.CDORDSERV,i.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.VLUNITARIO,i.VLTOTAL", "ordserv", "o"), "i",
       "o"},
  };
  return c;
}

// The statement of `chave` among `lista` with its filter; empty for an unknown key.
std::string montar(const std::vector<Consulta>& lista, const std::string& chave, std::int64_t cdcliente,
                   std::int64_t cdempresa) {
  // Keys are compared exactly, including case, and the first match wins.
  for (const Consulta& c : lista)
    if (c.chave == chave) return c.texto + filtro(c.empresa, c.cliente, cdcliente, cdempresa);
  return {};
}

}  // namespace

// The table list of a kind covers its master and its item statement, because Disponivel() decides
// on it. A join added to a statement needs its table added here too.
const std::vector<TipoConsulta>& TControllerClienteConsulta::Tipos() {
  static const std::vector<TipoConsulta> tipos = {
      {"orcamento", "Orçamento", "tbvorcamento", "tbvitorcamento", "CDORCAMENTO",
       {"orcamento", "condpagto", "representante", "storcamento", "tpcobranca", "tpag", "itorcamento", "produto"}},
      {"pedido", "Pedido", "tbvpedido", "tbvitpedido", "CDPEDIDO",
       {"pedido", "condpagto", "representante", "stpedido", "tpcobranca", "tpag", "itpedido", "produto"}},
      {"saida", "Nota Fiscal", "tbvsaida", "tbvitsaida", "CDSAIDA",
       {"saida", "representante", "tpsaida", "condpagto", "stdocumento", "itsaida", "produto"}},
      {"duplicata", "Contas a Receber", "tbvDuplicata", "", "", {"duplicata", "stduplicata", "tpag", "tpcobranca"}},
      {"adntcliente", "Adiantamento", "tbvadntcliente", "", "", {"adntcliente"}},
      {"movbancario", "Mov. Bancário", "tbvmovbancario", "", "", {"movbancario", "conta", "movimentacao"}},
      {"cheque", "Cheque", "tbvcheque", "", "", {"cheque", "banco", "stcheque"}},
      {"ordserv", "Ordem Serviço", "tbvordserv", "tbvitordserv", "CDORDSERV",
       {"ordserv", "etapa", "stordserv", "tpordserv", "itordserv", "produto"}},
      {"equipamento", "Equipamento do Cliente", "tbvequipamento", "", "",
       {"equipamento", "marca", "modelo", "tpequipamento", "cor"}},
      {"locacao", "Locação", "tbvlocacao", "", "",
       {"locacao", "itlocacao", "stitlocacao", "equipamento", "marca", "modelo", "tpequipamento", "cor"}},
  };
  return tipos;
}

// The pointer leads into the static list, so it stays valid and must not be freed. It is null for
// an unknown key, which callers have to check.
const TipoConsulta* TControllerClienteConsulta::Tipo(const std::string& chave) {
  for (const auto& t : Tipos())
    if (t.chave == chave) return &t;
  return nullptr;
}

// Holds the same keys as Tipos() in a different order; a new kind has to be added to both lists.
const std::vector<std::string>& TControllerClienteConsulta::OrdemAtualizacao() {
  static const std::vector<std::string> ordem = {"saida",   "duplicata",   "adntcliente", "pedido",  "movbancario",
                                                 "ordserv", "equipamento", "locacao",     "cheque",  "orcamento"};
  return ordem;
}

// Replaces whatever sql held, also with an empty string when the key is unknown. It does not look
// at whether the tables exist; that is the job of Disponivel().
void TControllerClienteConsulta::makesqlconsulta(const std::string& chave, std::string& sql, std::int64_t cdcliente,
                                                 std::int64_t cdempresa) {
  sql = montar(consultas(), chave, cdcliente, cdempresa);
}

void TControllerClienteConsulta::makesqlitconsulta(const std::string& chave, std::string& sql,
                                                   std::int64_t cdcliente, std::int64_t cdempresa) {
  sql = montar(consultasItens(), chave, cdcliente, cdempresa);
}

bool TControllerClienteConsulta::Disponivel(const std::string& chave) {
  const TipoConsulta* t = Tipo(chave);
  if (!t) return false;
  // One missing table, even one read just by the item statement, makes the whole kind unavailable.
  // The search stops at the first one missing.
  for (const auto& tabela : t->tabelas)
    if (!persistence::TInterbase::ExisteTabela(tabela)) return false;
  return true;
}

// Orders and invoices open just from their number column, the other openable kinds from any
// column. For example "pedido" with "NUPEDIDO" gives the table "pedido" and the column "cdpedido",
// while "pedido" with "VLTOTAL" gives nothing.
std::optional<AberturaConsulta> TControllerClienteConsulta::Abertura(const std::string& chave,
                                                                    const std::string& coluna) {
  // Lowers the ASCII letters of the first argument alone, so the name compared against must be
  // written in lower case.
  auto igual = [](std::string a, const char* b) {
    for (char& c : a)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return a == b;
  };
  if (chave == "duplicata") return AberturaConsulta{"duplicata", "cdduplicata"};
  if (chave == "adntcliente") return AberturaConsulta{"adntcliente", "cdadntcliente"};
  if (chave == "locacao") return AberturaConsulta{"locacao", "cdlocacao"};
  if (chave == "ordserv") return AberturaConsulta{"ordserv", "cdordserv"};
  if (chave == "pedido" && igual(coluna, "nupedido")) return AberturaConsulta{"pedido", "cdpedido"};
  if (chave == "saida" && igual(coluna, "nusaida")) return AberturaConsulta{"saida", "cdsaida"};
  return std::nullopt;
}

// Returns one object shared by the whole program, so assigning its callbacks changes every later
// calculation.
TControllerClienteConsulta::RegrasJuros& TControllerClienteConsulta::regrasJuros() {
  static RegrasJuros r;
  return r;
}

CalculoDuplicata TControllerClienteConsulta::Calcular(std::int64_t cdduplicata, core::Currency vlsaldo,
                                                      core::Date dtprorrogacao, double prmoradiaria, double prmulta,
                                                      core::Currency vlmulta, core::Date hoje) {
  CalculoDuplicata c;
  // A settled title keeps zero figures and temTotal false, which tells the caller that no total
  // was computed.
  if (vlsaldo.isZero()) return c;
  const RegrasJuros& r = regrasJuros();
  // The two callbacks are tested separately, since either may be empty. They are called whether or
  // not the title is overdue, so the second one gets both dates and decides for itself.
  if (r.saldoJuros) c.vljurosdia += r.saldoJuros("duplicata", cdduplicata);
  if (r.juroDocumento) c.vljurosdia += r.juroDocumento(vlsaldo, prmoradiaria, dtprorrogacao, hoje);
  // The fine starts the day after the due date; on the due date itself there is none.
  if (dtprorrogacao < hoje) {
    // In cents, ties to the even cent; the small rounding first takes away the
    // binary error of the product.
    double cents = static_cast<double>(vlsaldo.raw()) / 100.0 * prmulta / 100.0;
    // This std::round ignores the current rounding mode. It turns a product such as 2.4999999999
    // cents back into 2.5, so that the next step sees a real tie.
    cents = std::round(cents * 1e6) / 1e6;
    const int modo = std::fegetround();
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back for the surrounding code. A balance of 1.25 at 2% gives 2.5 cents and becomes 2;
    // 1.75 gives 3.5 and becomes 4.
    std::fesetround(FE_TONEAREST);
    cents = std::nearbyint(cents);
    std::fesetround(modo);
    // The raw value counts ten-thousandths, hence 100 per cent: a balance of 100.50 at 2% is 201
    // cents, stored as raw 20100, or 2.01.
    c.vlmultadia = core::Currency::fromRaw(static_cast<std::int64_t>(cents) * 100);
    // The fine already on the row is taken off the computed one and the result never drops below
    // zero: 2.01 against 0.50 leaves 1.51, against 3.00 leaves nothing.
    if (c.vlmultadia <= vlmulta) c.vlmultadia = core::Currency();
    else if (vlmulta > core::Currency()) c.vlmultadia -= vlmulta;
  }
  c.vltotal = vlsaldo + c.vljurosdia + c.vlmultadia;
  c.temTotal = true;
  return c;
}

}  // namespace orvane::masterdata
