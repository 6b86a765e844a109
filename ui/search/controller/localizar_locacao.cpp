/*
 * Builds the rental search in two shapes, chosen by itens: one row per rental item, or one row per
 * contract with its items counted. Both are assembled from the same join fragments, and both bring
 * in LOCACAO, ITLOCACAO and EQUIPAMENTO under those names, which is what lets a single Criterios
 * serve them. The constructor ties each criterion to the table that holds its column. Set itens
 * and the filter fields before the statement is built. StatusComum stands apart from the query and
 * works on the rows the user has chosen.
 */
#include "ui/search/controller/localizar_locacao.h"

#include "core/text.h"
#include "ui/search/controller/filtros.h"

namespace orvane::ui {

namespace {

// Has to follow ITLOCACAO and precede kJuncoesComuns, which reaches type, brand and model through
// EQUIPAMENTO. The fragments are pasted together as they are, so each must keep its trailing
// blank.
constexpr const char* kJuncoesEquipamento =
    "LEFT JOIN EQUIPAMENTO ON ITLOCACAO.CDEQUIPAMENTO=EQUIPAMENTO.CDEQUIPAMENTO and "
    "ITLOCACAO.cdempresa=EQUIPAMENTO.cdempresa ";
// Needs LOCACAO, ITLOCACAO and EQUIPAMENTO joined already. CLIENTE here is the contract's
// customer, not the equipment's owner.
constexpr const char* kJuncoesComuns =
    "LEFT JOIN CLIENTE ON CLIENTE.CDCLIENTE=LOCACAO.CDCLIENTE and LOCACAO.cdempresa=CLIENTE.cdempresa LEFT JOIN "
    "STITLOCACAO ON STITLOCACAO.CDSTITLOCACAO=ITLOCACAO.CDSTITLOCACAO LEFT JOIN STLOCACAO ON "
    "STLOCACAO.CDSTLOCACAO=LOCACAO.CDSTLOCACAO LEFT JOIN TPEQUIPAMENTO ON "
    "TPEQUIPAMENTO.CDTPEQUIPAMENTO=EQUIPAMENTO.CDTPEQUIPAMENTO and EQUIPAMENTO.cdempresa=TPEQUIPAMENTO.cdempresa LEFT "
    "JOIN MARCA ON MARCA.CDMARCA=EQUIPAMENTO.CDMARCA and EQUIPAMENTO.cdempresa=MARCA.cdempresa LEFT JOIN MODELO ON "
    "MODELO.CDMODELO=EQUIPAMENTO.CDMODELO and EQUIPAMENTO.cdempresa=MODELO.cdempresa ";
// Depends on LOCACAO alone, so the two views can place it at different points.
constexpr const char* kJuncoesCobranca =
    "LEFT JOIN TPCOBRANCA ON TPCOBRANCA.CDEMPRESA=LOCACAO.CDEMPRESA AND TPCOBRANCA.CDTPCOBRANCA=LOCACAO.CDTPCOBRANCA "
    "LEFT JOIN TPAG ON TPAG.CDTPAG=LOCACAO.CDTPAG ";

}  // namespace

TLocalizarLocacao::TLocalizarLocacao(platform::db::Connection& connection)
    : TLocalizarBase(connection, "locacao", "locacao") {
  TRegistro::SetQueryLocalizar(query(), true);
  // Type, brand, model and colour describe the equipment, not the contract, hence the table named
  // in the last argument.
  for (const char* t : {"tpequipamento", "marca", "modelo", "cor"}) DeclararLookup(t, {}, {}, "equipamento");
  DeclararLookup("tplocacao");
  DeclararLookup("tpcobranca");
  DeclararLookup("tpag");
  DeclararLookup("stlocacao");
  DeclararPeriodo("dtemissao");
  DeclararFaixaValor("vltotal");
  DeclararLookup("stitlocacao", {}, {}, "itlocacao");
  DeclararPeriodo("dtinicio", {}, "itlocacao");
  DeclararPeriodo("dtfinal", {}, "itlocacao");
  DeclararPeriodo("dtprevista", {}, "itlocacao");
  // Contract and item both have a vltotal column. The item's range is declared under the name
  // vltotalitem, so that Criterios can ask for the two separately.
  DeclararFaixaValor("vltotal", "vltotalitem", "itlocacao");
  DeclararFaixaValor("qtitem", {}, "itlocacao");
  DeclararFaixaValor("nudias", {}, "itlocacao");
  // Declared as dtdevolucao over the column dtentrega of the returns table; Criterios must use the
  // declared name.
  DeclararPeriodo("dtentrega", "dtdevolucao", "locacaodevolucao");
  DeclararLookup("stequipamento", {}, {}, "equipamento");
}

// In the item view QTSAIDALOCACAO belongs to the contract and repeats on each of its items: a
// contract with 3 items and 4 invoice items shows 4 on three rows, so adding the column up would
// give 12. This view starts from the contract, so one without items can still appear, with null
// item columns. PROPRIETARIO is a second join of CLIENTE, through the equipment, and gives its
// owner beside the renting customer.
std::string TLocalizarLocacao::SelectBase() const {
  // The counts of an item's returns and periods, and of the invoice items of
  // the contract, are sub-queries: joined, they would multiply one another.
  if (itens)
    return std::string(
               "SELECT LOCACAO.CDEMPRESA,LOCACAO.CDLOCACAO,ITLOCACAO.CDITLOCACAO,ITLOCACAO.DTINICIO,LOCACAO.DTEMISSAO,"
               "ITLOCACAO.DTPREVISTA,ITLOCACAO.DTFINAL,LOCACAO.CDCLIENTE,CLIENTE.NMCLIENTE,ITLOCACAO.CDEQUIPAMENTO,"
               "ITLOCACAO.vlunitario,ITLOCACAO.QTITEM,ITLOCACAO.QTSALDO,ITLOCACAO.QTDEVOLVIDO,ITLOCACAO.QTSAIDA,"
               "ITLOCACAO.NUDIAS,EQUIPAMENTO.NUSERIE,EQUIPAMENTO.NUPATRIMONIO,PROPRIETARIO.CDCLIENTE CDPROPRIETARIO,"
               "PROPRIETARIO.NMCLIENTE NMPROPRIETARIO,TPEQUIPAMENTO.NMTPEQUIPAMENTO,ITLOCACAO.CDSTITLOCACAO,"
               "STLOCACAO.NMSTLOCACAO,STITLOCACAO.NMSTITLOCACAO,LOCACAO.vlrecebido,locacao.vltotal,MARCA.NMMARCA,"
               "STITLOCACAO.nucor,MODELO.NMMODELO,TPCOBRANCA.NMTPCOBRANCA,TPAG.NMTPAG,"
               "(SELECT COUNT(*) FROM ITSAIDA WHERE ITSAIDA.CDEMPRESA=LOCACAO.CDEMPRESA AND "
               "ITSAIDA.CDLOCACAO=LOCACAO.CDLOCACAO) QTSAIDALOCACAO,"
               "(SELECT COUNT(*) FROM LOCACAODEVOLUCAO D WHERE D.CDEMPRESA=ITLOCACAO.CDEMPRESA AND "
               "D.CDITLOCACAO=ITLOCACAO.CDITLOCACAO) QTDEVOLUCAO,"
               "(SELECT COUNT(*) FROM LOCACAOPERIODO P WHERE P.CDEMPRESA=ITLOCACAO.CDEMPRESA AND "
               "P.CDITLOCACAO=ITLOCACAO.CDITLOCACAO) QTPERIODO FROM LOCACAO ") +
           kJuncoesCobranca +
           "LEFT JOIN ITLOCACAO ON ITLOCACAO.CDEMPRESA=LOCACAO.CDEMPRESA AND ITLOCACAO.CDLOCACAO=LOCACAO.CDLOCACAO " +
           kJuncoesEquipamento +
           "LEFT JOIN CLIENTE PROPRIETARIO ON PROPRIETARIO.CDCLIENTE=EQUIPAMENTO.CDCLIENTE and "
           "EQUIPAMENTO.cdempresa=PROPRIETARIO.cdempresa " +
           kJuncoesComuns + ":criterio";
  // The contract view starts from the items, so a contract without any is not listed. The criteria
  // apply before the grouping, so the counts cover the matching items only: with 5 items of which
  // 2 are of the chosen brand, qtlocacao is 2. Any plain column added to the select must also go
  // into the group by.
  return std::string(
             "SELECT LOCACAO.CDEMPRESA,LOCACAO.CDLOCACAO,LOCACAO.DTEMISSAO,LOCACAO.CDCLIENTE,CLIENTE.NMCLIENTE,"
             "LOCACAO.CDSTLOCACAO,STLOCACAO.NMSTLOCACAO,LOCACAO.vlrecebido,LOCACAO.vlequipamento,locacao.vltotal,"
             "STLOCACAO.nucor,TPCOBRANCA.NMTPCOBRANCA,TPAG.NMTPAG,count(itlocacao.cditlocacao) qtlocacao,"
             "count(itlocacao.qtitem) qtitem,count(itlocacao.qtdevolvido) qtdevolvido,count(itlocacao.QTSAIDA) QTSAIDA,"
             "count(itlocacao.qtsaldo) qtsaldo FROM itLOCACAO LEFT JOIN LOCACAO ON ITLOCACAO.CDEMPRESA=LOCACAO.CDEMPRESA "
             "AND ITLOCACAO.CDLOCACAO=LOCACAO.CDLOCACAO ") +
         kJuncoesEquipamento + kJuncoesComuns + kJuncoesCobranca +
         ":criterio group by LOCACAO.CDEMPRESA,LOCACAO.CDLOCACAO,LOCACAO.DTEMISSAO,LOCACAO.CDCLIENTE,CLIENTE.NMCLIENTE,"
         "LOCACAO.CDSTLOCACAO,STLOCACAO.NMSTLOCACAO,LOCACAO.vlrecebido,LOCACAO.vlequipamento,locacao.vltotal,"
         "STLOCACAO.nucor,TPCOBRANCA.NMTPCOBRANCA,TPAG.NMTPAG";
}

void TLocalizarLocacao::Criterios(std::string& w) const {
  AdicionarFiltroLike(nuserie, "equipamento", "nuserie", w, 0, true);
  AdicionarFiltroLike(nupatrimonio, "equipamento", "nupatrimonio", w, 0, true);
  for (const char* l : {"cdtpequipamento", "cdmarca", "cdmodelo", "cdcor"}) AdicionarCriterio(l, w);
  // The owner is filtered by the equipment's own customer code, not through PROPRIETARIO, because
  // the contract view has no such join.
  AdicionarFiltroCodigo(core::trimBlanks(cdproprietario), "equipamento", "cdcliente", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdequipamento), "itlocacao", "cdequipamento", w, 0);
  AdicionarFiltroCodigo(core::trimBlanks(cdcliente), "locacao", "cdcliente", w, 0);
  for (const char* c : {"cdtplocacao", "cdtpcobranca", "cdtpag", "cdstlocacao", "dtemissao", "vltotal", "cdstitlocacao",
                        "dtinicio", "dtfinal", "dtprevista", "vltotalitem", "qtitem", "nudias"})
    AdicionarCriterio(c, w);
  // Neither view joins the returns: the return date is a condition on the item's returns.
  std::string devolucao;
  // Collected in a string of its own so that it can be placed inside the exists. It stays empty
  // when no return period was given, and then nothing is added.
  AdicionarCriterio("dtdevolucao", devolucao);
  if (!devolucao.empty()) {
    const std::string condicao = core::trimBlanks(devolucao);
    // The period's condition follows the item match directly, so it has to bring its own leading
    // "and", and the table must stay without an alias because the criterion names it. An item with
    // 3 returns in the period still counts once; a join would list it three times and inflate the
    // contract view's counts.
    w += " and exists (select 1 from locacaodevolucao where locacaodevolucao.cdempresa=itlocacao.cdempresa and "
         "locacaodevolucao.cditlocacao=itlocacao.cditlocacao " +
         condicao + ")";
  }
  AdicionarCriterio("cdstequipamento", w);
}

// Returns a status only when all the chosen rows share it: 2, 2, 2 gives 2, while 2, 2, 5 gives no
// value. An empty choice also gives no value, and that check must come first because front() is
// undefined on an empty vector.
std::optional<std::int64_t> TLocalizarLocacao::StatusComum(const std::vector<Escolhido>& escolhidos) {
  if (escolhidos.empty()) return std::nullopt;
  for (const Escolhido& e : escolhidos)
    if (e.status != escolhidos.front().status) return std::nullopt;
  return escolhidos.front().status;
}

}  // namespace orvane::ui
