/*
 * Stores products, validates them and keeps their stock counters. The checks throw
 * core::ValidationError, and those that return the record can be chained. Methods that fill or
 * adjust fields change only the object in memory, and saving is left to the caller. The counter
 * methods that take a transaction do the reverse: they update the row through contador and leave
 * loaded objects as they were. setRules and the SQL fragments hold the same formulas for the
 * available quantities, so a change to one must be made in the other. Item types, product types
 * and tax situations are looked up in lists shared by the session.
 */
#include "stock/products/orm/produto.h"

#include <stdexcept>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "stock/products/orm/grupo.h"
#include "stock/products/orm/listas_produtos.h"

namespace orvane::stock {

using namespace persistence;

// Built once on the first call. Every stored field needs an entry here besides its member, and a
// forgotten one still compiles.
const RecordMeta& TProduto::Meta() {
  static const RecordMeta meta = [] {
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&TProduto::cdproduto, "cdproduto", Pk));
    c.push_back(col(&TProduto::cdunidade, "cdunidade", FK));
    c.push_back(col(&TProduto::cdtpproduto, "cdtpproduto", FK));
    c.push_back(col(&TProduto::cdprodutoauxiliar, "cdprodutoauxiliar", FK));
    c.push_back(col(&TProduto::cdgrupo, "cdgrupo", FK));
    c.push_back(col(&TProduto::cdorigem, "cdorigem", FK));
    c.push_back(col(&TProduto::cdfornecedor, "cdfornecedor", FK));
    c.push_back(col(&TProduto::cdcor, "cdcor", FK));
    c.push_back(col(&TProduto::cdtamanho, "cdtamanho", FK));
    c.push_back(col(&TProduto::cdmodbcicms, "cdmodbcicms", FK));
    c.push_back(col(&TProduto::cdgrade, "cdgrade", FK));
    c.push_back(col(&TProduto::cdmodbcsticms, "cdmodbcsticms", FK));
    c.push_back(col(&TProduto::cdplconta, "cdplconta", FK));
    c.push_back(col(&TProduto::cdplcontasaida, "cdplcontasaida", FK));
    c.push_back(col(&TProduto::cdmaterial, "cdmaterial", FK));
    c.push_back(col(&TProduto::cdcntcusto, "cdcntcusto", FK));
    c.push_back(col(&TProduto::cdcntcustosaida, "cdcntcustosaida", FK));
    c.push_back(col(&TProduto::cdforma, "cdforma", FK));
    c.push_back(col(&TProduto::cdtpcomissaoproduto, "cdtpcomissaoproduto", FK));
    c.push_back(col(&TProduto::cdregrast, "cdregrast", FK));
    c.push_back(col(&TProduto::cdindicadortpconta, "cdindicadortpconta", FK));
    c.push_back(col(&TProduto::cdnaturezaconta, "cdnaturezaconta", FK));
    c.push_back(col(&TProduto::nusticms, "nusticms", FK));
    c.push_back(col(&TProduto::cditentrada, "cditentrada", FK));
    c.push_back(col(&TProduto::nustpis, "nustpis", FK));
    c.push_back(col(&TProduto::nustcofins, "nustcofins", FK));
    c.push_back(col(&TProduto::nustipi, "nustipi", FK));
    c.push_back(col(&TProduto::cdbccalculocredito, "cdbccalculocredito", FK));
    c.push_back(col(&TProduto::cdnorma, "cdnorma", FK));
    c.push_back(col(&TProduto::cdunidade2, "cdunidade2", FK));
    c.push_back(col(&TProduto::cdtpitem, "cdtpitem", FK));
    c.push_back(col(&TProduto::cdtpqtitemordproducao, "cdtpqtitemordproducao", FK));
    c.push_back(col(&TProduto::cdindescala, "cdindescala", FK));
    c.push_back(col(&TProduto::cdplcontabil0500, "cdplcontabil0500", FK));
    c.push_back(col(&TProduto::cdlistaservico, "cdlistaservico", FK));
    c.push_back(col(&TProduto::cdgeneroitem, "cdgeneroitem", FK));
    c.push_back(col(&TProduto::nucstibscbs, "nucstibscbs", FK));
    c.push_back(col(&TProduto::nucclasstrib, "nucclasstrib", FK));
    c.push_back(col(&TProduto::cdnbs, "cdnbs", FK));
    c.push_back(col(&TProduto::cdcclass, "cdcclass", FK));
    c.push_back(col(&TProduto::nmproduto, "nmproduto"));
    c.push_back(col(&TProduto::cdalternativo, "cdalternativo"));
    c.push_back(col(&TProduto::qtestoque, "qtestoque"));
    c.push_back(col(&TProduto::qtestmin, "qtestmin"));
    c.push_back(col(&TProduto::qtestmax, "qtestmax"));
    c.push_back(col(&TProduto::qtestprev, "qtestprev"));
    c.push_back(col(&TProduto::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&TProduto::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&TProduto::borecuperapis, "borecuperapis"));
    c.push_back(col(&TProduto::borecuperacofins, "borecuperacofins"));
    c.push_back(col(&TProduto::alipi, "alipi"));
    c.push_back(col(&TProduto::alicms, "alicms"));
    c.push_back(col(&TProduto::alpis, "alpis"));
    c.push_back(col(&TProduto::alcofins, "alcofins"));
    c.push_back(col(&TProduto::boipi, "boipi"));
    c.push_back(col(&TProduto::boicms, "boicms"));
    c.push_back(col(&TProduto::bopis, "bopis"));
    c.push_back(col(&TProduto::bocofins, "bocofins"));
    c.push_back(col(&TProduto::vlcustomedio, "vlcustomedio"));
    c.push_back(col(&TProduto::vlvenda, "vlvenda"));
    c.push_back(col(&TProduto::vlcusto, "vlcusto"));
    c.push_back(col(&TProduto::prlucro, "prlucro"));
    c.push_back(col(&TProduto::dsproduto, "dsproduto"));
    c.push_back(col(&TProduto::vlsaldovalor, "vlsaldovalor"));
    c.push_back(col(&TProduto::bocomissao, "bocomissao"));
    c.push_back(col(&TProduto::prcomissao, "prcomissao"));
    c.push_back(col(&TProduto::dsobservacao, "dsobservacao"));
    c.push_back(col(&TProduto::cdprodutosistemaantigo, "cdprodutosistemaantigo"));
    c.push_back(col(&TProduto::bogerarlivroproducao, "bogerarlivroproducao"));
    c.push_back(col(&TProduto::psliquido, "psliquido"));
    c.push_back(col(&TProduto::psbruto, "psbruto"));
    c.push_back(col(&TProduto::nunivel, "nunivel"));
    c.push_back(col(&TProduto::dslocalizacao, "dslocalizacao"));
    c.push_back(col(&TProduto::nudiasgarantia, "nudiasgarantia"));
    c.push_back(col(&TProduto::vllucro, "vllucro"));
    c.push_back(col(&TProduto::cdcodfornecedor, "cdcodfornecedor"));
    c.push_back(col(&TProduto::nucnpj, "nucnpj"));
    c.push_back(col(&TProduto::clenq, "clenq"));
    c.push_back(col(&TProduto::cdenq, "cdenq"));
    c.push_back(col(&TProduto::nuclfiscal, "nuclfiscal"));
    c.push_back(col(&TProduto::nucontaestoque, "nucontaestoque"));
    c.push_back(col(&TProduto::nuplconta, "nuplconta"));
    c.push_back(col(&TProduto::nuplcontasaida, "nuplcontasaida"));
    c.push_back(col(&TProduto::almva, "almva"));
    c.push_back(col(&TProduto::vlcustoproducao, "vlcustoproducao"));
    c.push_back(col(&TProduto::vlcustoproducaototal, "vlcustoproducaototal"));
    c.push_back(col(&TProduto::alicmsred, "alicmsred"));
    c.push_back(col(&TProduto::boativar, "boativar"));
    c.push_back(col(&TProduto::qtespessura, "qtespessura"));
    c.push_back(col(&TProduto::qtlargura, "qtlargura"));
    c.push_back(col(&TProduto::qtkilometro, "qtkilometro"));
    c.push_back(col(&TProduto::qtpedido, "qtpedido"));
    c.push_back(col(&TProduto::qtordcompra, "qtordcompra"));
    c.push_back(col(&TProduto::boitemvenda, "boitemvenda"));
    c.push_back(col(&TProduto::boitemestoque, "boitemestoque"));
    c.push_back(col(&TProduto::boitemcompra, "boitemcompra"));
    // Derived from qtestoque and qtpedido but stored, so whatever changes either of them must
    // refresh this column too.
    c.push_back(col(&TProduto::qtdisponivel, "qtdisponivel"));
    c.push_back(col(&TProduto::dsfuncaobem, "dsfuncaobem"));
    c.push_back(col(&TProduto::nuvidautil, "nuvidautil"));
    c.push_back(col(&TProduto::nucntcusto, "nucntcusto"));
    c.push_back(col(&TProduto::nucntcustosaida, "nucntcustosaida"));
    c.push_back(col(&TProduto::nucontaativo, "nucontaativo"));
    c.push_back(col(&TProduto::cdcontaativo, "cdcontaativo"));
    c.push_back(col(&TProduto::nmcontaativo, "nmcontaativo"));
    c.push_back(col(&TProduto::bocritico, "bocritico"));
    c.push_back(col(&TProduto::qtmultiplo, "qtmultiplo"));
    c.push_back(col(&TProduto::vlminimo, "vlminimo"));
    c.push_back(col(&TProduto::prdescontomaximo, "prdescontomaximo"));
    c.push_back(col(&TProduto::dsdesenho, "dsdesenho"));
    c.push_back(col(&TProduto::dspolegada, "dspolegada"));
    c.push_back(col(&TProduto::qtcomprimento, "qtcomprimento"));
    c.push_back(col(&TProduto::dstag1, "dstag1"));
    c.push_back(col(&TProduto::dstag2, "dstag2"));
    c.push_back(col(&TProduto::bosaida, "bosaida"));
    c.push_back(col(&TProduto::boentrada, "boentrada"));
    c.push_back(col(&TProduto::boordcompra, "boordcompra"));
    c.push_back(col(&TProduto::bopedido, "bopedido"));
    c.push_back(col(&TProduto::boorcamento, "boorcamento"));
    c.push_back(col(&TProduto::boordserv, "boordserv"));
    c.push_back(col(&TProduto::bomovto, "bomovto"));
    c.push_back(col(&TProduto::bopedidomaterial, "bopedidomaterial"));
    c.push_back(col(&TProduto::vlprazo, "vlprazo"));
    c.push_back(col(&TProduto::prlucroprazo, "prlucroprazo"));
    c.push_back(col(&TProduto::cean, "cean"));
    c.push_back(col(&TProduto::ceantrib, "ceantrib"));
    c.push_back(col(&TProduto::qtestoque2, "qtestoque2"));
    c.push_back(col(&TProduto::prunidade, "prunidade"));
    c.push_back(col(&TProduto::bodividir, "bodividir"));
    c.push_back(col(&TProduto::prqtitem, "prqtitem"));
    c.push_back(col(&TProduto::nucest, "nucest"));
    c.push_back(col(&TProduto::vlatacado, "vlatacado"));
    c.push_back(col(&TProduto::bodescricaonfe, "bodescricaonfe"));
    c.push_back(col(&TProduto::nucor, "nucor"));
    c.push_back(col(&TProduto::boindicadorrelevancia, "boindicadorrelevancia"));
    c.push_back(col(&TProduto::cdbeneficiofiscal, "cdbeneficiofiscal"));
    c.push_back(col(&TProduto::nucnpjfabricante, "nucnpjfabricante"));
    c.push_back(col(&TProduto::dsinfadicional, "dsinfadicional"));
    c.push_back(col(&TProduto::dtestoque, "dtestoque"));
    c.push_back(col(&TProduto::bocombustivel, "bocombustivel"));
    c.push_back(col(&TProduto::borequisicao, "borequisicao"));
    c.push_back(col(&TProduto::qtminimopedido, "qtminimopedido"));
    c.push_back(col(&TProduto::tsestoque, "tsestoque"));
    c.push_back(col(&TProduto::boauxiliar, "boauxiliar"));
    c.push_back(col(&TProduto::qttransporte, "qttransporte"));
    c.push_back(col(&TProduto::qttransportedisponivel, "qttransportedisponivel"));
    c.push_back(col(&TProduto::cddcb, "cddcb"));
    c.push_back(col(&TProduto::dsdcb, "dsdcb"));
    c.push_back(col(&TProduto::dsapresentacao, "dsapresentacao"));
    c.push_back(col(&TProduto::predaliq, "predaliq"));
    c.push_back(col(&TProduto::qtdiametro, "qtdiametro"));
    return RecordMeta("produto", std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<TProduto>(); });
  }();
  return meta;
}

namespace {
std::string cd(const TProduto& p) { return core::formatInt(p.cdproduto); }
// Writes a number with the first character of the configured decimal separator, for the generated
// description.
std::string num(double v) { return core::formatDouble(v, app::TXRotinas::SetDecimalSeparator()[0]); }
}  // namespace

// Only "S" counts as active; an empty flag is refused like "N". Returns the record so that checks
// can follow one another in one expression.
TProduto& TProduto::CheckBoAtivar() {
  if (boativar != "S") throw core::ValidationError("O produto " + cd(*this) + " - " + nmproduto + " está desativado.");
  return *this;
}

TProduto& TProduto::checkTpItem() {
  if (cdtpitem.empty())
    throw core::ValidationError("O produto " + cd(*this) + " - " + nmproduto + " não está preenchido o Tipo de Ítem.");
  return *this;
}

// LimparCamposNaoServico empties this field for service products, so they fail this check until it
// is filled again.
TProduto& TProduto::ConsistirNuclfiscal() {
  if (nuclfiscal.empty()) throw core::ValidationError("O produto " + nmproduto + " não está preenchido o NCM.");
  return *this;
}

TProduto& TProduto::ConsistirNmproduto() {
  // Counts characters, not bytes: "ação" counts as 4 although it takes 6 bytes in UTF-8. A name of
  // exactly 120 passes and one of 121 is refused.
  std::size_t n = core::utf8Length(nmproduto);
  if (n > 120)
    throw core::ValidationError("Nome do produto " + nmproduto + "\r" + "não pode ser maior do que 120 caracteres.\r" +
                                "Atualmente tem " + core::formatInt(static_cast<std::int64_t>(n)) + ".");
  return *this;
}

// An empty code passes, since the length test starts at 1. "0000000" has the full length and would
// get through that test, so it is refused separately.
void TProduto::CheckCest() const {
  if (nucest == "0000000")
    throw core::ValidationError("Código cest está como 0000000 no produto " + cd(*this) + " - " + nmproduto + ".");
  std::size_t n = core::utf8Length(nucest);
  if (n >= 1 && n <= 6)
    throw core::ValidationError("Código cest está com menos de 7 caracteres no produto " + cd(*this) + " - " +
                                nmproduto + ".");
}

// Four conditions must hold: the product is active, it allows movements, its item type allows them
// and its product type controls stock. The first failure decides the message. The database is
// asked last, so a product refused by the earlier tests costs no query.
void TProduto::CheckMovto() const {
  std::string quem = "produto " + cd(*this) + " - " + nmproduto;
  if (boativar != "S") throw core::ValidationError(quem + "\restá desativado.");
  if (bomovto != "S")
    throw core::ValidationError(quem + "\r" + "está configurado para não ser usado na movimentação de estoque.");
  const TtpitemList& tpitem = listasProdutos().tpitem;
  if (!tpitem.bomovto(cdtpitem))
    throw core::ValidationError(quem + "\r" + "está com o tipo de item " + tpitem.nmtpitem(cdtpitem) + "\r" +
                                "que está configurado para não ser usado na movimentação de estoque.");
  // Uses the cdempresa of the record and not the session's, so the product must have been loaded
  // first. Any answer other than "S" blocks the movement.
  std::string boestoque = TGetSQL::getStr(
      "SELECT BOESTOQUE FROM TPPRODUTO WHERE CDEMPRESA=:E AND CDTPPRODUTO=:C", {{"E", cdempresa}, {"C", cdtpproduto}});
  if (boestoque != "S")
    throw core::ValidationError(quem + "\r" + "não pode ser usado porque está configurado que não controla estoque.");
}

// Only builds the text; it does not look at boativar. The two extra codes appear only when filled.
std::string TProduto::msgdesativado() const {
  std::string s = "Código: " + cd(*this) + "\r" + "Nome: " + nmproduto;
  if (!cdalternativo.empty()) s += "Cód Alternativo: " + cdalternativo;
  if (!cdcodfornecedor.empty()) s += "Cód Fábrica: " + cdcodfornecedor;
  return s;
}

// The first match wins, so the order of the tests is the rule. A product with bocombustivel "S"
// and cdtpitem "04" gives 5656, not 5101, and a nusticms that the fiscal list marks in
// boicmssubtrib also goes before the item type.
std::int32_t TProduto::getcfop() const {
  if (bocombustivel == "S") return 5656;
  if (fiscal::listasFiscais().sticms.boicmssubtrib(nusticms)) return 5405;
  if (cdtpitem == "04") return 5101;
  return 5102;
}

std::string TProduto::cdcclassZero() const {
  std::string s = core::formatInt(cdcclass);
  // The two steps work in sequence: 12345 becomes "012345" here, and the next line makes it
  // "0012345". A code of six digits takes only the second step.
  if (s.size() == 5) s = "0" + s;
  if (s.size() == 6) s = "0" + s;
  return s;
}

// Saves a query when the record already holds this code. In that case nothing is read again, so
// unsaved changes stay and changes made in the database are not seen; call Select for fresh data.
void TProduto::SeCodigoDiferenteSelect(std::int32_t value) {
  if (cdproduto != value) Select(session().cdempresa(), value);
}

// Code 0 is refused without a query. A group that does not exist in the session's company also
// gives false, because its flag is read only after a successful Select.
bool TProduto::podeAdicionarProdutoGrupo(std::int32_t cdgrupo) {
  if (cdgrupo == 0) return false;
  TGrupo g;
  return g.Select(session().cdempresa(), cdgrupo) && g.boproduto == "S";
}

// Turns a typed product code into the code to show: the supplier's code first, then the
// alternative one. In every other case the text comes back exactly as typed. With "15" typed and a
// product 15 whose cdcodfornecedor is "A-9", the result is "A-9".
std::string TProduto::ObterCddigitado(const std::string& codigo) {
  std::int64_t c = 0;
  try {
    c = core::parseInt64(codigo);
  } catch (const std::invalid_argument&) {
    // Text that is not a number cannot be a cdproduto, so it is taken as already being the wanted
    // code.
    return codigo;
  }
  TProduto p;
  if (!p.Select(session().cdempresa(), c)) return codigo;
  if (!p.cdcodfornecedor.empty()) return p.cdcodfornecedor;
  if (!p.cdalternativo.empty()) return p.cdalternativo;
  return codigo;
}

// Overwrites these fields whatever they held, so call it before filling in a new product. The type
// and group codes are fixed and are not looked up here.
void TProduto::ConfiguracaoPadraoInsercao() {
  boentrada = bosaida = boordcompra = boordserv = bopedido = bopedidomaterial = bomovto = boativar = "S";
  cdtpproduto = 1;
  nunivel = "00";
  cdgrupo = 100;
  cdtpitem = "00";
}

// Turns on every usage flag together with boativar, so a use that had been switched off on its
// own, such as boorcamento "N", is switched on again.
void TProduto::AtivarProduto() {
  boativar = boentrada = bomovto = bosaida = bopedido = boorcamento = boordserv = boordcompra = bopedidomaterial = "S";
}

// Does nothing unless the product type is marked as a service. For services it resets the goods
// tax fields, so values typed before the type was changed are lost. The emptied nucest still
// passes CheckCest.
void TProduto::LimparCamposNaoServico() {
  if (!listasProdutos().tpproduto.boservico(cdtpproduto)) return;
  nusticms = "90";
  nuclfiscal.clear();
  nucest.clear();
  alicms = alicmsred = alipi = 0;
  borecuperaicms = borecuperaipi = bogerarlivroproducao = "N";
}

// Replaces cdalternativo, nmproduto and dsproduto when the product type asks for generated names.
// cdproduto is part of the text and must be assigned before the call. With material "ACO", cdnorma
// 12 and product 345, the name becomes "ACO 12-345".
void TProduto::GerarNomeAutomaticamente(bool bobeneficiado) {
  if (!listasProdutos().tpproduto.bogerarnomeautomatico(cdtpproduto)) return;
  std::int64_t e = session().cdempresa();
  // A failed Select resets the member record, so the name of a material read earlier cannot end up
  // in this product's text. The standard below is treated the same way.
  if (!material.Select(e, cdmaterial)) material = TMaterial();
  if (!norma.Select(e, cdnorma)) norma = TNorma();
  std::string codigo = material.nmmaterial;
  // The old name is searched before it is overwritten below. This keeps the mark when the name is
  // generated again with bobeneficiado false.
  if (bobeneficiado || nmproduto.find(" BENEF - ") != std::string::npos) codigo += " BENEF - ";
  codigo += " " + core::formatInt(cdnorma) + "-" + cd(*this);
  cdalternativo = codigo;
  nmproduto = cdalternativo;
  std::string unidade = TGetSQL::getStr("SELECT NMUNIDADE FROM UNIDADE WHERE CDEMPRESA=:E AND CDUNIDADE=:C",
                                        {{"E", e}, {"C", cdunidade}});
  dsproduto = material.nmmaterial + " " + core::formatInt(cdnorma) + "-" + cd(*this) + " - ESP " + num(qtespessura) +
              " X LARG " + num(qtlargura) + " X COMP " + num(qtcomprimento) + " = PESO " + num(psliquido) + " " +
              unidade + " - " + norma.nmnorma;
  if (!dstag1.empty()) dsproduto += " - " + dstag1;
  if (!dstag2.empty()) dsproduto += " - " + dstag2;
}

// Keeps the earliest date: with 10 March stored, 5 March replaces it and 12 March does not. An
// empty date takes the first one given.
void TProduto::AtualizarDtEstoque(core::Date adtemissao) {
  if (dtestoque.isEmpty() || dtestoque > adtemissao) dtestoque = adtemissao;
}

// The amount is given as a positive number and abobaixa chooses the direction. With qtestoque 100
// and qtpedido 20, taking out 30 leaves 70 in stock and 50 available.
void TProduto::AtualizarQtEstoque(double aqtitem, bool abobaixa) {
  qtestoque = abobaixa ? qtestoque - aqtitem : qtestoque + aqtitem;
  setRules();
}

// Must run after any change in memory to qtestoque, qtpedido or qttransporte; otherwise the two
// available quantities keep their old values.
void TProduto::setRules() {
  qtdisponivel = qtestoque - qtpedido;
  qttransportedisponivel = qtestoque - qttransporte;
}

namespace {
// One relative update of the product's counters in the caller's transaction,
// as one of the stock writers the database lets change the available
// quantities (trigger produto_estoque).
void contador(platform::db::Transaction& tr, const char* sets, std::int32_t acdproduto, double pendente) {
  // The block marks the transaction with ORVANE_ESTOQUE for the duration of the update and then
  // puts the previous value back, so nested or later writers see the mark as they left it. The
  // WHEN ANY part restores it on failure too and raises the error again. The fragment in sets is
  // joined in as SQL text and must stay a constant; amounts go in as :Q, which a fragment may use
  // several times.
  tr.execute(std::string("EXECUTE BLOCK (Q DOUBLE PRECISION = :Q, E BIGINT = :E, C INTEGER = :C) AS "
                         "DECLARE VARIABLE M VARCHAR(10); BEGIN "
                         "M = RDB$GET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE'); "
                         "RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', 'S'); "
                         "UPDATE PRODUTO SET ") +
                 sets +
                 " WHERE CDEMPRESA=:E AND CDPRODUTO=:C; "
                 "RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', M); "
                 "WHEN ANY DO BEGIN RDB$SET_CONTEXT('USER_TRANSACTION', 'ORVANE_ESTOQUE', M); EXCEPTION; END END",
             {{"Q", pendente}, {"E", session().cdempresa()}, {"C", acdproduto}});
}
}  // namespace

// Takes the unserved part of an item off the ordered quantity. With stock 100, ordered 30, aqtitem
// 10 and aqtatendida 4, :Q is 6, so ordered becomes 24 and available 76. The subtraction is
// repeated in QTDISPONIVEL because the right-hand sides read the row's values from before the
// update.
void TProduto::AtualizarQtPedido(platform::db::Transaction& tr, std::int32_t acdproduto, double aqtitem,
                                 double aqtatendida) {
  contador(tr,
           "QTPEDIDO=COALESCE(QTPEDIDO,0)-:Q, QTDISPONIVEL=COALESCE(QTESTOQUE,0)-(COALESCE(QTPEDIDO,0)-:Q), "
           "QTTRANSPORTEDISPONIVEL=COALESCE(QTESTOQUE,0)-COALESCE(QTTRANSPORTE,0)",
           acdproduto, aqtitem - aqtatendida);
}

// Takes the unserved part off the transport quantity and recomputes both available quantities from
// the stock. With stock 100, transport 20 and :Q 6, transport becomes 14 and its available
// quantity 86.
void TProduto::AtualizarQtTransporte(platform::db::Transaction& tr, std::int32_t acdproduto, double aqtitem,
                                     double aqtatendida) {
  contador(tr,
           "QTTRANSPORTE=COALESCE(QTTRANSPORTE,0)-:Q, QTDISPONIVEL=COALESCE(QTESTOQUE,0)-COALESCE(QTPEDIDO,0), "
           "QTTRANSPORTEDISPONIVEL=COALESCE(QTESTOQUE,0)-(COALESCE(QTTRANSPORTE,0)-:Q)",
           acdproduto, aqtitem - aqtatendida);
}

// Unlike AtualizarQtTransporte, it adds :Q to the stored available quantity instead of recomputing
// it from the stock, so a difference already in that column remains. QTDISPONIVEL is not touched.
void TProduto::AtualizarQtTransporteDisponivel(platform::db::Transaction& tr, std::int32_t acdproduto,
                                               double aqtitem, double aqtatendida) {
  contador(tr,
           "QTTRANSPORTE=COALESCE(QTTRANSPORTE,0)-:Q, "
           "QTTRANSPORTEDISPONIVEL=COALESCE(QTTRANSPORTEDISPONIVEL,0)+:Q",
           acdproduto, aqtitem - aqtatendida);
}

// The exact reverse of AtualizarQtTransporteDisponivel: the same two arguments passed to both
// bring the counters back. With 10 and 4, transport rises by 6 and its available quantity falls by
// 6.
void TProduto::AdicionarTransporte(platform::db::Transaction& tr, std::int32_t acdproduto, double aqtitem,
                                   double aqtatendida) {
  contador(tr,
           "QTTRANSPORTE=COALESCE(QTTRANSPORTE,0)+:Q, "
           "QTTRANSPORTEDISPONIVEL=COALESCE(QTTRANSPORTEDISPONIVEL,0)-:Q",
           acdproduto, aqtitem - aqtatendida);
}

// Works on a copy read here, so a product the caller has already loaded keeps its old boauxiliar.
// An unknown code is ignored.
void TProduto::DesativarBoAuxiliar(std::int32_t acdproduto) {
  TProduto p;
  if (!p.Select(session().cdempresa(), acdproduto)) return;
  p.boauxiliar = "N";
  p.Update();
}

// Returns the product's name after saving, or an empty text when the code has no row in the
// session's company.
std::string TProduto::AtivarBoAuxiliar(std::int32_t acdproduto) {
  TProduto p;
  if (!p.Select(session().cdempresa(), acdproduto)) return {};
  p.boauxiliar = "S";
  p.Update();
  return p.nmproduto;
}

}  // namespace orvane::stock
