/*
 * Describes the lists of documents kept for a customer and builds the SQL that fills them. Tipos
 * holds the table of kinds, and its text key is what the other methods take to pick a query, test
 * the tables behind it or name the record to open from a row. The expected path is Disponivel for
 * the kind, then makesqlconsulta for the documents and makesqlitconsulta for their items. Calcular
 * stands apart: it works out interest, penalty and total of one receivable, with the interest
 * coming from callbacks shared through regrasJuros.
 */
#include "masterdata/customers/consultacliente.h"

#include <cfenv>
#include <cmath>

#include "persistence/rotina/interbase.h"

namespace orvane::masterdata {

namespace {

// Builds the closing where clause that limits a query to one customer of one company. It starts
// with a space because it is glued straight onto the last join. With alias "o", customer 15 and
// company 1 it gives " where o.cdempresa=1 and o.cdcliente=15"; an empty alias drops the dot too.
// Both values are integers, so they need no quoting.
std::string filtro(const std::string& alias, std::int64_t cdcliente, std::int64_t cdempresa) {
  const std::string a = alias.empty() ? "" : alias + ".";
  return " where " + a + "cdempresa=" + std::to_string(cdempresa) + " and " + a + "cdcliente=" +
         std::to_string(cdcliente);
}

}  // namespace

// Each entry gives the key, the caption, the view names, the item key column and the tables read.
// The item view and key column are filled just for the kinds makesqlitconsulta can answer, and the
// key column also appears in the document query, so items can be matched to their document. The
// table list must cover each table joined by both queries: Disponivel trusts it, and a join added
// without its table here would let a query run against a missing table.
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

// Finds a kind by its exact, case-sensitive key, or gives null when there is none, so callers must
// test the result. The pointer goes into the static list of Tipos and therefore stays valid after
// the call.
const TipoConsulta* TControllerClienteConsulta::Tipo(const std::string& chave) {
  for (const auto& t : Tipos())
    if (t.chave == chave) return &t;
  return nullptr;
}

// Holds the same keys as Tipos in another sequence. The two lists are kept by hand, so a new kind
// has to be entered in both.
const std::vector<std::string>& TControllerClienteConsulta::OrdemAtualizacao() {
  static const std::vector<std::string> ordem = {"saida",   "duplicata",   "adntcliente", "pedido",  "movbancario",
                                                 "ordserv", "equipamento", "locacao",     "cheque",  "orcamento"};
  return ordem;
}

// Leaves sql empty for an unknown key, so a caller can tell that there is nothing to run.
// Descriptions come through left joins, which keep a document listed when its payment term,
// representative or status is null or gone. Most joins repeat cdempresa because codes are numbered
// within a company; tpag, banco, stdocumento, stduplicata and stitlocacao are joined by their code
// alone.
void TControllerClienteConsulta::makesqlconsulta(const std::string& chave, std::string& sql, std::int64_t cdcliente,
                                                 std::int64_t cdempresa) {
  sql.clear();
  if (chave == "orcamento") {
    sql = "select o.CDorcamento,o.DTEMISSAO,c.NMCONDPAGTO,t.NMTPCOBRANCA,g.NMTPAG,r.NMREPRESENTANTE,s.NMSTorcamento,"
          "o.VLTOTAL from orcamento o "
          "left join condpagto c on c.cdempresa=o.cdempresa and c.cdcondpagto=o.cdcondpagto "
          "left join representante r on r.cdempresa=o.cdempresa and r.cdrepresentante=o.cdrepresentante "
          "left join storcamento s on s.cdempresa=o.cdempresa and s.cdstorcamento=o.cdstorcamento "
          "left join tpcobranca t on t.cdempresa=o.cdempresa and t.cdtpcobranca=o.cdtpcobranca "
          "left join tpag g on g.cdtpag=o.cdtpag" +
          filtro("o", cdcliente, cdempresa);
  } else if (chave == "pedido") {
    sql = "select PEDIDO.CDPEDIDO,PEDIDO.NUPEDIDO,PEDIDO.DTEMISSAO,c.NMCONDPAGTO,t.NMTPCOBRANCA,g.NMTPAG,"
          "r.NMREPRESENTANTE,s.NMSTPEDIDO,PEDIDO.VLTOTAL from pedido "
          "left join condpagto c on c.cdempresa=PEDIDO.cdempresa and c.cdcondpagto=PEDIDO.cdcondpagto "
          "left join representante r on r.cdempresa=PEDIDO.cdempresa and r.cdrepresentante=PEDIDO.cdrepresentante "
          "left join stpedido s on s.cdempresa=PEDIDO.cdempresa and s.cdstpedido=PEDIDO.cdstpedido "
          "left join tpcobranca t on t.cdempresa=PEDIDO.cdempresa and t.cdtpcobranca=PEDIDO.cdtpcobranca "
          "left join tpag g on g.cdtpag=PEDIDO.cdtpag" +
          filtro("PEDIDO", cdcliente, cdempresa);
  } else if (chave == "saida") {
    // CDSAIDA is selected besides the visible number NUSAIDA because it is the key that ties the
    // invoice to its items and that Abertura names for opening it.
    sql = "select s.NUSAIDA,s.DTEMISSAO,s.DTSAIDA,s.NUDOCFISCALICMS,t.NMTPSAIDA,s.CDCFOP,r.NMREPRESENTANTE,"
          "c.NMCONDPAGTO,s.VLTOTAL,s.VLICMS,s.VLIPI,d.NMSTDOCUMENTO,s.CDSAIDA from saida s "
          "left join representante r on r.cdempresa=s.cdempresa and r.cdrepresentante=s.cdrepresentante "
          "left join tpsaida t on t.cdempresa=s.cdempresa and t.cdtpsaida=s.cdtpsaida "
          "left join condpagto c on c.cdempresa=s.cdempresa and c.cdcondpagto=s.cdcondpagto "
          "left join stdocumento d on d.nustdocumento=s.nustdocumento" +
          filtro("s", cdcliente, cdempresa);
  } else if (chave == "duplicata") {
    sql = "select DUPLICATA.NUDUPLICATA,DUPLICATA.DTEMISSAO,DUPLICATA.DTPRORROGACAO,DUPLICATA.DTBAIXA,"
          "DUPLICATA.VLDUPLICATA,DUPLICATA.VLSALDO,DUPLICATA.VLRECEBIDO,DUPLICATA.VLJUROSNRECEBIDO,"
          "DUPLICATA.CDDUPLICATA,DUPLICATA.DSHISTORICO,DUPLICATA.PRMORADIARIA,DUPLICATA.PRMULTA,DUPLICATA.VLMULTA,"
          "t.NMTPCOBRANCA,g.NMTPag,s.NUCOR,s.NMSTDUPLICATA from duplicata "
          "left join stduplicata s on s.cdstduplicata=DUPLICATA.cdstduplicata "
          "left join tpag g on g.cdtpag=DUPLICATA.cdtpag "
          "left join tpcobranca t on t.cdempresa=DUPLICATA.cdempresa and t.cdtpcobranca=DUPLICATA.cdtpcobranca" +
          filtro("DUPLICATA", cdcliente, cdempresa);
  } else if (chave == "adntcliente") {
    // A single table with no alias, hence the empty alias handed to filtro, which then writes bare
    // column names.
    sql = "select CDADNTCLIENTE,DTEMISSAO,DTENTRADA,VLADNTCLIENTE,VLSALDO,VLUTILIZADO from adntcliente" +
          filtro("", cdcliente, cdempresa);
  } else if (chave == "movbancario") {
    sql = "select m.CDMOVBANCARIO,v.NMMOVIMENTACAO,m.DTEMISSAO,c.NMCONTA,m.VLLANCAMENTO from movbancario m "
          "left join conta c on c.cdempresa=m.cdempresa and c.cdconta=m.cdconta "
          "left join movimentacao v on v.cdempresa=m.cdempresa and v.cdmovimentacao=m.cdmovimentacao" +
          filtro("m", cdcliente, cdempresa);
  } else if (chave == "cheque") {
    sql = "select c.CDCHEQUE,c.NUCHEQUE,c.DTEMISSAO,c.DTENTRADA,c.dtvencimento,c.VLCHEQUE,s.NMSTCHEQUE,b.NMBANCO,"
          "c.NUAGENCIA,c.NUCONTACORRENTE from cheque c "
          "left join banco b on b.cdbanco=c.cdbanco "
          "left join stcheque s on s.cdempresa=c.cdempresa and s.cdstcheque=c.cdstcheque" +
          filtro("c", cdcliente, cdempresa);
  } else if (chave == "ordserv") {
    sql = "select o.CDORDSERV,o.NUORDSERV,o.DTENTRADA,o.DTSAIDA,e.NMETAPA,t.nmtpordserv,s.NMSTORDSERV,o.VLTOTAL "
          "from ordserv o "
          "left join etapa e on e.cdempresa=o.cdempresa and e.cdetapa=o.cdetapa "
          "left join stordserv s on s.cdempresa=o.cdempresa and s.cdstordserv=o.cdstordserv "
          "left join tpordserv t on t.cdempresa=o.cdempresa and t.cdtpordserv=o.cdtpordserv" +
          filtro("o", cdcliente, cdempresa);
  } else if (chave == "equipamento") {
    sql = "select e.cdequipamento,e.nuserie,e.nupatrimonio,t.nmtpequipamento,m.nmmarca,d.nmmodelo,c.nmcor "
          "from equipamento e "
          "left join marca m on m.cdempresa=e.cdempresa and m.cdmarca=e.cdmarca "
          "left join modelo d on d.cdempresa=e.cdempresa and d.cdmodelo=e.cdmodelo "
          "left join tpequipamento t on t.cdempresa=e.cdempresa and t.cdtpequipamento=e.cdtpequipamento "
          "left join cor c on c.cdempresa=e.cdempresa and c.cdcor=e.cdcor" +
          filtro("e", cdcliente, cdempresa);
  } else if (chave == "locacao") {
    // Gives one row per rented item, not per rental: a rental with three items appears three
    // times, and VLLOCACAO is the total of the item. The inner joins leave out a rental without
    // items or an item whose equipment row is missing. The company is filtered on the equipment,
    // which the joins tie to the company of the rental.
    sql = "select l.cdlocacao,l.dtemissao,l.dtprevista,i.vlTOTAL VLLOCACAO,i.QTITEM,s.nmstitlocacao nmstlocacao,"
          "e.cdequipamento,e.nuserie,e.nupatrimonio,t.nmtpequipamento,m.nmmarca,d.nmmodelo,c.nmcor "
          "from locacao l "
          "inner join itlocacao i on i.cdempresa=l.cdempresa and i.cdlocacao=l.cdlocacao "
          "left join stitlocacao s on s.cdstitlocacao=i.cdstitlocacao "
          "inner join equipamento e on e.cdempresa=i.cdempresa and e.cdequipamento=i.cdequipamento "
          "left join marca m on m.cdempresa=e.cdempresa and m.cdmarca=e.cdmarca "
          "left join modelo d on d.cdempresa=e.cdempresa and d.cdmodelo=e.cdmodelo "
          "left join tpequipamento t on t.cdempresa=e.cdempresa and t.cdtpequipamento=e.cdtpequipamento "
          "left join cor c on c.cdempresa=e.cdempresa and c.cdcor=e.cdcor "
          "where e.cdempresa=" +
          std::to_string(cdempresa) + " and l.cdcliente=" + std::to_string(cdcliente);
  }
}

// Fetches the items of all documents of the customer in one query rather than those of one
// document; the document key comes first in each select so that the rows can be matched to their
// parent. The customer is known just to the parent table, which is why it is inner joined.
// Products are left joined, so an item stays listed without its product. Kinds without items leave
// sql empty.
void TControllerClienteConsulta::makesqlitconsulta(const std::string& chave, std::string& sql,
                                                   std::int64_t cdcliente, std::int64_t cdempresa) {
  sql.clear();
  if (chave == "orcamento") {
    sql = "select i.CDorcamento,p.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.qtaprovado,i.VLUNITARIO,i.VLTOTAL "
          "from itorcamento i inner join orcamento pe on pe.cdempresa=i.cdempresa and pe.cdorcamento=i.cdorcamento "
          "left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto" +
          filtro("pe", cdcliente, cdempresa);
  } else if (chave == "pedido") {
    sql = "select i.CDPEDIDO,p.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.QTATENDIDA,i.VLUNITARIO,i.VLTOTAL "
          "from itpedido i inner join pedido pe on pe.cdempresa=i.cdempresa and pe.cdpedido=i.cdpedido "
          "left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto" +
          filtro("pe", cdcliente, cdempresa);
  } else if (chave == "saida") {
    sql = "select i.CDSAIDA,i.NUPEDIDO,i.CDITSAIDA,p.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.VLUNITARIO,i.VLICMS,i.VLIPI,"
          "i.VLTOTAL from itsaida i inner join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida "
          "left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto" +
          filtro("s", cdcliente, cdempresa);
  } else if (chave == "ordserv") {
    sql = "select i.CDORDSERV,p.CDDIGITADO,p.NMPRODUTO,i.QTITEM,i.VLUNITARIO,i.VLTOTAL "
          "from itordserv i inner join ordserv o on o.cdempresa=i.cdempresa and o.cdordserv=i.cdordserv "
          "left join produto p on p.cdempresa=i.cdempresa and p.cdproduto=i.cdproduto where i.cdempresa=" +
          std::to_string(cdempresa) + " and o.cdcliente=" + std::to_string(cdcliente);
  }
}

// A single missing table makes the whole kind unavailable, item tables included: without itpedido
// the orders are not offered even though their own query could run. An unknown key is unavailable
// as well.
bool TControllerClienteConsulta::Disponivel(const std::string& chave) {
  const TipoConsulta* t = Tipo(chave);
  if (!t) return false;
  for (const auto& tabela : t->tabelas)
    if (!persistence::TInterbase::ExisteTabela(tabela)) return false;
  return true;
}

// Tells which record a list row opens: the table and the column holding its key. For orders and
// invoices the answer depends on the column: "NUPEDIDO" on an order gives pedido and cdpedido,
// while "VLTOTAL" gives nothing. The other kinds named here ignore the column, and those not named
// give nullopt.
std::optional<AberturaConsulta> TControllerClienteConsulta::Abertura(const std::string& chave,
                                                                    const std::string& coluna) {
  // Column names may arrive in capitals, as the queries write them, so the ASCII letters are
  // folded first. The folding works on a copy, and the second argument must already be in lower
  // case.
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

// One set of callbacks for the whole program, returned by reference so that it can be filled in
// from outside. It has to be filled before Calcular runs, since an unset callback simply adds no
// interest.
TControllerClienteConsulta::RegrasJuros& TControllerClienteConsulta::regrasJuros() {
  static RegrasJuros r;
  return r;
}

// Works on the open balance: a zero balance returns at once with temTotal not set, which tells a
// settled receivable from one whose total was computed. Interest is the sum of what the two
// callbacks give, and they are asked even before the due date; the penalty is added just when the
// extended due date is before today, so a receivable due today has none.
CalculoDuplicata TControllerClienteConsulta::Calcular(std::int64_t cdduplicata, core::Currency vlsaldo,
                                                      core::Date dtprorrogacao, double prmoradiaria, double prmulta,
                                                      core::Currency vlmulta, core::Date hoje) {
  CalculoDuplicata c;
  if (vlsaldo.isZero()) return c;
  const RegrasJuros& r = regrasJuros();
  if (r.saldoJuros) c.vljurosdia += r.saldoJuros("duplicata", cdduplicata);
  if (r.juroDocumento) c.vljurosdia += r.juroDocumento(vlsaldo, prmoradiaria, dtprorrogacao, hoje);
  if (dtprorrogacao < hoje) {
    // In cents, ties to the even cent; the small rounding first takes away the
    // binary error of the product.
    double cents = static_cast<double>(vlsaldo.raw()) / 100.0 * prmulta / 100.0;
    cents = std::round(cents * 1e6) / 1e6;
    // The rounding mode belongs to the whole thread, so it is saved and put back around this one
    // call. Example: a balance of 150.25 at 2 percent gives 300.5 cents, which becomes 300, so
    // 3.00; 151.75 gives 303.5, which becomes 304, so 3.04.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    cents = std::nearbyint(cents);
    std::fesetround(modo);
    c.vlmultadia = core::Currency::fromRaw(static_cast<std::int64_t>(cents) * 100);
    // The penalty already recorded is taken off, so that just the remainder is charged. With 3.00
    // computed, a recorded 1.00 leaves 2.00, while a recorded 3.00 or more leaves zero instead of
    // a negative amount.
    if (c.vlmultadia <= vlmulta) c.vlmultadia = core::Currency();
    else if (vlmulta > core::Currency()) c.vlmultadia -= vlmulta;
  }
  c.vltotal = vlsaldo + c.vljurosdia + c.vlmultadia;
  c.temTotal = true;
  return c;
}

}  // namespace orvane::masterdata
