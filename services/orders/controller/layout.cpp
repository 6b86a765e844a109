/*
 * Turns the flags of an order type into a list of form targets, each paired with show or hide. A
 * static table ties a flag to the targets it drives alone; `Alvos` walks it in order and then
 * appends the targets that need two flags, a negated flag or the customer/supplier letter. The
 * table does not change once built, so the list depends only on the arguments. `Guias` passes its
 * question on to the order type itself.
 */
#include "services/orders/controller/layout.h"

#include "services/orders/orm/ordserv.h"

namespace orvane::services {

namespace {

// One table row. `flag` is a pointer to a member, so it names a column of the order type rather
// than holding its value; the value is read when the row is applied to an object with `.*`.
struct Regra {
  std::string TTPOrdserv::*flag;
  // These point at string literals, which live as long as the program. A pointer into a temporary
  // std::string would dangle after the table is built.
  std::vector<const char*> alvos;
};

// The table is built on the first call and shared by reference afterwards. Its row order is also
// the order of the first part of the list `Alvos` returns.
const std::vector<Regra>& regras() {
  using T = TTPOrdserv;
  // A row with several targets switches them together: `bodtsaidadigitar` shows or hides both the
  // exit date and the exit hour, while the entry date and hour have a flag each.
  static const std::vector<Regra> r = {
      {&T::bolacrebalanca, {"acao:actlacreaplicado", "acao:actlacreretirado"}},
      {&T::boselobalanca, {"acao:actseloaplicado", "acao:actseloretirado"}},
      {&T::bolocalservico, {"campo:cdlocalservico"}},
      {&T::bokmhorimetro, {"pagina:KM/Horímetro"}},
      {&T::bonurevisao, {"campo:nurevisao", "acao:actnurevisao"}},
      {&T::bovlcusto, {"coluna:itordserv.vlcusto"}},
      {&T::boprlucro, {"coluna:itordserv.prlucro"}},
      {&T::boentrada, {"acao:actchecklistentrada"}},
      {&T::bosaida, {"acao:actchecklistsaida"}},
      {&T::bodtentradadigitar, {"campo:dtentrada"}},
      {&T::bohrentradadigitar, {"campo:hrentrada"}},
      {&T::bodtsaidadigitar, {"campo:dtsaida", "campo:hrsaida"}},
      {&T::bodtaprovacao, {"campo:dtaprovacao"}},
      {&T::bohraprovacao, {"campo:hraprovacao"}},
      {&T::boequipamento, {"grupo:grpequipamento"}},
      {&T::boqtdequipamento, {"campo:nuseqequipamento"}},
      {&T::boequipamentolocal, {"campo:dslocalizacao"}},
      {&T::bonupatrimonio, {"campo:nupatrimonio"}},
      {&T::bonuserie, {"campo:nuserie"}},
      {&T::bonukm, {"campo:nukm"}},
      {&T::bonuano, {"campo:nuano"}},
      {&T::botpvoltagem, {"campo:cdtpvoltagem"}},
      {&T::bocor, {"campo:pnlcdcor"}},
      {&T::bogeral, {"pagina:Geral"}},
      {&T::bodevolucaosemconserto, {"pagina:Devolução"}},
      {&T::boservicoexterno, {"pagina:Serv. Terceiro"}},
      {&T::boacessorio, {"pagina:Acessório"}},
      {&T::bodefapr, {"pagina:Defeito Reclamado"}},
      {&T::bodefenc, {"pagina:Defeito Encontrado"}},
      {&T::boobservacao, {"pagina:Observação"}},
      {&T::bosolucao, {"pagina:Solução"}},
      {&T::bodefeito, {"pagina:Defeito"}},
      {&T::boavaliacaotecnica, {"pagina:Avaliação Técnica"}},
      {&T::boobsinterna, {"pagina:Observação Interna"}},
      {&T::bosolinterna, {"pagina:Solução Interna"}},
      {&T::boosanterior, {"pagina:OS Anterior"}},
      {&T::boequipamentoguia, {"pagina:Equipamento"}},
      {&T::bovendedor, {"campo:pnlcdfuncionariovendedor"}},
      {&T::botecnico, {"campo:pnlcdfuncionariotecnico"}},
      {&T::boatendente, {"campo:pnlcdfuncionarioatendente"}},
      {&T::bocomissaovendedor, {"campo:prcomissaovendedor", "campo:vlcomissaovendedor"}},
      {&T::bocomissaotecnico, {"campo:prcomissaotecnico", "campo:vlcomissaotecnico"}},
      {&T::bocomissaoatendente, {"campo:prcomissaoatendente", "campo:vlcomissaoatendente"}},
      {&T::bocomissaoorcado, {"campo:prcomissaoorcado", "campo:vlcomissaoorcado"}},
      {&T::bocomissaovendedorproduto, {"campo:prcomissaovendedorproduto", "campo:vlcomissaovendedorproduto"}},
      {&T::bocomissaotecnicoproduto, {"campo:prcomissaotecnicoproduto", "campo:vlcomissaotecnicoproduto"}},
      {&T::bocomissaoatendenteproduto, {"campo:prcomissaoatendenteproduto", "campo:vlcomissaoatendenteproduto"}},
      {&T::bocomissaoorcadoproduto, {"campo:prcomissaoorcadoproduto", "campo:vlcomissaoorcadoproduto"}},
      {&T::bocomissaovendedorservico, {"campo:prcomissaovendedorservico", "campo:vlcomissaovendedorservico"}},
      {&T::bocomissaotecnicoservico, {"campo:prcomissaotecnicoservico", "campo:vlcomissaotecnicoservico"}},
      {&T::bocomissaoatendenteservico, {"campo:prcomissaoatendenteservico", "campo:vlcomissaoatendenteservico"}},
      {&T::bocomissaoorcadoservico, {"campo:prcomissaoorcadoservico", "campo:vlcomissaoorcadoservico"}},
      {&T::borevisao, {"acao:actrevisao"}},
      {&T::boreportabertura, {"acao:actabertura", "acao:actaberturaa5"}},
      {&T::boreportentrega, {"acao:actentrega"}},
      {&T::boreportacompanhamento, {"acao:actacompanhamento"}},
      {&T::boreportorcamentocontrato, {"acao:actorcamentocontrato"}},
      {&T::boreportorcamentoavulso, {"acao:actorcamentoavulso"}},
      {&T::boreportorcamento, {"acao:actorcamento"}},
      {&T::boreportentregasemcomprovante, {"acao:actentregasemcomprovante"}},
      {&T::boprodutoexibircdalternativo, {"coluna:itordserv.cdalternativo"}},
      {&T::bogradeprodutolocalizacao, {"coluna:itordserv.dslocalizacao"}},
      {&T::botpgrade, {"coluna:itordserv.cdtpgradevalor"}},
      {&T::bocontato, {"campo:pnlcontato"}},
      {&T::bodtpreventrega, {"campo:dtpreventrega"}},
      {&T::bohrpreventrega, {"campo:hrpreventrega"}},
      {&T::bodtprevorcamento, {"campo:dtprevorcamento"}},
      {&T::bohrprevorcamento, {"campo:hrprevorcamento"}},
      {&T::bopessoa, {"grupo:grpcliente"}},
      {&T::botpfrete, {"campo:cdtpfrete"}},
      {&T::boicms, {"coluna:itordserv.alicms", "coluna:itordserv.vlicms"}},
      {&T::boipi, {"coluna:itordserv.alipi", "coluna:itordserv.vlipi"}},
  };
  return r;
}

}  // namespace

// Hidden targets are listed too, with false, so a target is not dropped when its flag is off.
// Nothing removes duplicates: a target present both in the table and in the lines below would come
// out twice, possibly with different answers.
std::vector<std::pair<std::string, bool>> TLayoutOrdserv::Alvos(const TTPOrdserv& t, bool inserindo) {
  std::vector<std::pair<std::string, bool>> r;
  // `g.flag` binds before `.*`, so this reads the member of `t` that the row names. An empty text,
  // "N" or a lowercase "s" all give false.
  for (const Regra& g : regras())
    for (const char* a : g.alvos) r.emplace_back(a, t.*g.flag == "S");
  // With `boproduto` "S" and `boprodutoinsercao` "N", the tab is hidden while the order is being
  // typed and shown once `inserindo` is false.
  r.emplace_back("pagina:Produto", t.boproduto == "S" && (!inserindo || t.boprodutoinsercao == "S"));
  // One flag picks between two column sets: "S" shows `nmitordserv` and hides `cddigitado` and
  // `nmproduto`, and anything else does the reverse, so the grid never shows both sets.
  const bool nome = t.bodigitarproduto == "S";
  r.emplace_back("coluna:itordserv.nmitordserv", nome);
  r.emplace_back("coluna:itordserv.cddigitado", !nome);
  r.emplace_back("coluna:itordserv.nmproduto", !nome);
  // The two fields exclude each other, and both are hidden when the letter is neither "C" nor "F".
  // The group around the customer has its own row in the table, under `bopessoa`.
  r.emplace_back("campo:pnlcdcliente", t.tpforncliente == "C");
  r.emplace_back("campo:pnlcdfornecedor", t.tpforncliente == "F");
  return r;
}

bool TLayoutOrdserv::Guias(const TTPOrdserv& t) { return t.ExibirGuias(); }

}  // namespace orvane::services
