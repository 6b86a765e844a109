/*
 * Attaches the rules of a production order's form to its header dataset and its line datasets, so
 * that typing one field fills those that depend on it and posting or deleting a line renews the
 * header's totals. The constructor installs a common insertion rule first and then the handlers of
 * each dataset, some of which wrap an earlier handler. Header figures come in pairs, such as
 * vlmaterialp per unit and vlmaterial for the order's quantity; freight is the exception. Rules
 * belong to named groups, which a handler suspends while it writes fields whose own rules must not
 * answer. Planning and automatic appointments run on request over the same datasets.
 */
#include "production/orders/controller/form_ordproducao.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "production/appointments/orm/apontamento.h"
#include "production/orders/orm/ordproducao.h"
#include "production/orders/model/ordproducao.h"
#include "stock/products/controller/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The rules that write a field without running its own rule again.
constexpr const char* kRegras = "regras";
// Group of the rules tying the two day counts to the forecast date. Any one of the three fields
// writes the other two, so the group is suspended during those writes; otherwise the rules would
// call one another in a circle.
constexpr const char* kPrevisao = "previsao";

// Null reads as zero, so sums and products work on rows that are still being filled in.
double numero(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? 0.0 : f.asDouble();
}

// The money counterpart of numero: null becomes a zero Currency, which also serves as the old
// value when a difference is taken on a new row.
Currency moeda(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? Currency{} : f.asCurrency();
}

// Just "S" counts as set. Null and any other text read as false.
bool marcado(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return !f.isNull() && f.asString() == "S";
}

// Names, units and similar display columns are not present in every dataset that shares a rule, so
// a missing column is skipped. Columns a rule depends on are written with field() directly
// instead.
void setSe(db::Dataset& ds, const char* campo, const core::Value& v) {
  if (ds.hasField(campo)) ds.field(campo).setValue(v);
}

// The hours of a line taken with four decimals, as the totals keep them.
double horas(double h) { return std::round(h * 10000.0) / 10000.0; }

// The next sequence of a new line: the rows before the insertion, plus one.
void proximaSequencia(db::Dataset& ds) {
  ds.field("nusequencia").setInteger(ds.recordCount() + 1);
}

// What each place of the order asks of a product typed into it, so that the
// stock moves of the order never meet a product they cannot move.
// A line of outsourced services or of freight asks the product checks only.
enum class LugarProduto { Cabecalho, Acabado, MateriaPrima, Linha };

// A product that cannot be loaded passes without a message. The header has its own tests and
// returns before CheckDados; the other places run CheckDados, and raw materials go on to the stock
// tests. `campo` is the field the error is reported on, since the same test serves several fields.
void conferirProdutoOrdem(std::int32_t cdproduto, LugarProduto lugar, const char* campo) {
  stock::TProduto p;
  if (!p.Select(session().cdempresa(), std::int64_t{cdproduto})) return;
  // A lambda, so the product type is queried only on the paths that reach it; item type "09" gets
  // by without it in the header as well as in the raw materials.
  auto tipoControla = [&] {
    return TGetSQL::getStr("SELECT BOESTOQUE FROM TPPRODUTO WHERE CDEMPRESA=:E AND CDTPPRODUTO=:C",
                           {{"E", session().cdempresa()}, {"C", std::int64_t{p.cdtpproduto}}}) == "S";
  };
  if (lugar == LugarProduto::Cabecalho) {
    // Item type "09" is excused from stock control here, but not from the next test, which asks
    // the item type itself whether it may be used in a production order.
    if (p.cdtpitem != "09" && !tipoControla()) {
      const std::string nome = TGetSQL::getStr("SELECT NMTPPRODUTO FROM TPPRODUTO WHERE CDEMPRESA=:E AND CDTPPRODUTO=:C",
                                               {{"E", session().cdempresa()}, {"C", std::int64_t{p.cdtpproduto}}});
      throw core::ValidationError("Produto está configurado com o tipo " + nome + "\rcomo não controla estoque.", campo);
    }
    // The item types as stored (the session's list is a copy of this table).
    if (TGetSQL::getStr("SELECT BOORDPRODUCAO FROM TPITEM WHERE CDTPITEM=:T", {{"T", p.cdtpitem}}) != "S")
      throw core::ValidationError("Produto está configurado com o tipo  de item " +
                                      TGetSQL::getStr("SELECT NMTPITEM FROM TPITEM WHERE CDTPITEM=:T", {{"T", p.cdtpitem}}) +
                                      "\rque não pode ser usado na ordem de produção.",
                                  campo);
    return;
  }
  stock::TControllerProduto::CheckDados(p, "ordproducao", false);
  // Finished products and service or freight lines end here, and so does a raw material of item
  // type "09". What follows refuses a raw material whose type does not control stock or that is
  // itself excluded from stock moves.
  if (lugar != LugarProduto::MateriaPrima || p.cdtpitem == "09") return;
  if (!tipoControla()) throw core::ValidationError("Este produto está configurado como não controla estoque.", campo);
  if (p.bomovto != "S")
    throw core::ValidationError("Este produto está configurado para não dar baixa em movimentação de estoque..", campo);
}

}  // namespace

// The four taxes are taken on vltotal without the freight. IPI is added on top of the price, while
// the other three are treated as already inside it, so they only matter when recovered. With a
// total of 1000, freight 50, ICMS 18% and IPI 10%, vlfinal is 1000 + 50 + 100 = 1150. The method
// reads no dataset, so it can be used apart from the form.
TControllerFormOrdProducao::ValoresMaterial TControllerFormOrdProducao::CalcularVlFinal(const ImpostosMaterial& m) {
  ValoresMaterial v;
  v.vlpis = m.vltotal.times(m.alpis / 100.0);
  v.vlcofins = m.vltotal.times(m.alcofins / 100.0);
  v.vlicms = m.vltotal.times(m.alicms / 100.0);
  v.vlipi = m.vltotal.times(m.alipi / 100.0);
  v.vlfinal = m.vltotal + m.vlfrete + v.vlipi;
  // A recoverable tax is not a cost and comes off. Continuing the example, recovering the ICMS
  // gives 1150 - 180 = 970, and recovering the IPI too gives 870, which cancels the IPI added
  // above.
  if (m.recuperaicms) v.vlfinal -= v.vlicms;
  if (m.recuperaipi) v.vlfinal -= v.vlipi;
  if (m.recuperapis) v.vlfinal -= v.vlpis;
  if (m.recuperacofins) v.vlfinal -= v.vlcofins;
  return v;
}

// Reads the order type's row into a map of texts. An unknown type gives an empty map, with which
// Tipo answers false to any flag and CodigoTipo answers 0.
std::map<std::string, std::string> TControllerFormOrdProducao::FlagsTipo(std::int32_t cdtpordproducao) {
  std::map<std::string, std::string> flags;
  db::Query q(session().confire());
  q.setSql("SELECT * FROM TPORDPRODUCAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPORDPRODUCAO=:CDTPORDPRODUCAO");
  q.setParam("CDEMPRESA", session().cdempresa());
  q.setParam("CDTPORDPRODUCAO", cdtpordproducao);
  q.open();
  if (q.isEmpty()) return flags;
  for (int i = 0; i < q.fieldCount(); ++i) {
    // Names are lowered because the rules and Tipo look them up in lower case, whatever case the
    // database reports.
    const std::string nome = core::lowerAscii(q.fieldDef(i).name);
    const db::Field f = q.field(i);
    // Switches are recognised by the "bo" prefix, so a new switch column is picked up without a
    // change here. A null switch becomes "N". Of the remaining columns just the three default
    // codes below are kept, with null as "0".
    if (nome.rfind("bo", 0) == 0)
      flags[nome] = f.isNull() ? "N" : f.asString();
    else if (nome == "cdfuncionario" || nome == "cdequipamento" || nome == "cdfuncionarioresponsavel")
      flags[nome] = f.isNull() ? "0" : f.asString();
  }
  return flags;
}

// A flag that is absent from the map is off, the same as one stored as "N".
bool TControllerFormOrdProducao::Tipo(const char* flag) const {
  const auto it = tipo_.find(flag);
  return it != tipo_.end() && it->second == "S";
}

// Missing, empty and "0" give 0, which callers take as no default. Other text must begin with a
// number, or std::stoi throws.
std::int32_t TControllerFormOrdProducao::CodigoTipo(const char* campo) const {
  const auto it = tipo_.find(campo);
  if (it == tipo_.end() || it->second.empty()) return 0;
  return std::stoi(it->second);
}

// Whole minutes count and the seconds are dropped: 5,430,000 ms is 90 minutes, thus 1 + 30/60 =
// 1.5 hours. The result is not rounded and may pass 24, so it fits spans of several days.
double TControllerFormOrdProducao::HorasDuracao(std::int64_t ms) {
  const std::int64_t minutos = ms / 60000;
  return static_cast<double>(minutos / 60) + static_cast<double>(minutos % 60) / 60.0;
}

// A typed duration is rounded to two decimals, unlike HorasDuracao: 1:40 is 100 minutes and gives
// 1.67 here, against 1.6666... there.
double TControllerFormOrdProducao::HorasDigitadas(core::Time duracao) {
  const std::int64_t minutos = duracao.msOfDay() / 60000;
  return std::nearbyint(static_cast<double>(minutos) / 60.0 * 100.0) / 100.0;
}

// Compares what the quotation item foresaw for `qtitem` units with what the order has bought and
// had appointed so far. The sale side is found through the order item that came from the
// quotation; purchases and appointments are found by the production order.
TControllerFormOrdProducao::Painel TControllerFormOrdProducao::CalcularPainel(std::int32_t cdordproducao,
                                                                              std::int32_t cditpedido, double qtitem) {
  Painel p;
  // Without an order item there is no sale to compare with, so the panel is returned at its
  // defaults and purchases and appointments are not read either.
  if (cditpedido == 0) return p;
  const std::int64_t empresa = session().cdempresa();
  db::Query q(session().confire());
  q.setSql(
      "SELECT I.VLMATERIALP, I.VLCUSTOP, I.QTOPERACAOP, I.VLRECURSOP, I.VLIMPOSTOP, I.VLLUCROP, I.VLUNITARIO "
      "FROM ITPEDIDO P JOIN ITORCAMENTO I ON I.CDEMPRESA=P.CDEMPRESA AND I.CDITORCAMENTO=P.CDITORCAMENTO "
      "WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDITPEDIDO=:CDITPEDIDO");
  q.setParam("CDEMPRESA", empresa);
  q.setParam("CDITPEDIDO", cditpedido);
  q.open();
  // An order item without a quotation item leaves the sale figures at their defaults, but the
  // purchases and appointments below are still added up.
  if (!q.isEmpty()) {
    p.vlmateriaprima = moeda(q, "vlmaterialp").times(qtitem);
    p.vlservicoterceiro = moeda(q, "vlcustop").times(qtitem);
    p.qthoras = numero(q, "qtoperacaop") * qtitem;
    p.vlrecurso = moeda(q, "vlrecursop").times(qtitem);
    p.vlcusto = moeda(q, "vlcustop").times(qtitem);
    p.vlimposto = moeda(q, "vlimpostop").times(qtitem);
    p.vllucro = moeda(q, "vllucrop").times(qtitem);
    p.vlvenda = moeda(q, "vlunitario").times(qtitem);
  }
  // The purchase orders of the order, by the company's tax regime.
  db::Query e(session().confire());
  e.setSql("SELECT CDTPREGIMETRIBUTARIO, BORET FROM EMPRESA WHERE CDEMPRESA=:CDEMPRESA");
  e.setParam("CDEMPRESA", empresa);
  e.open();
  // Regime "2" and the boret switch choose how the purchase taxes count below. If the company's
  // row is not found, both are false and the other branch applies.
  const bool simples = !e.isEmpty() && e.field("cdtpregimetributario").asString() == "2";
  const bool ret = !e.isEmpty() && marcado(e, "boret");
  db::Query c(session().confire());
  c.setSql(
      "SELECT VLTOTAL, VLFRETE, VLICMSSUBTRIB, VLDESCONTO, VLICMS, VLIPI FROM ITORDCOMPRA "
      "WHERE CDEMPRESA=:CDEMPRESA AND CDORDPRODUCAO=:CDORDPRODUCAO");
  c.setParam("CDEMPRESA", empresa);
  c.setParam("CDORDPRODUCAO", cdordproducao);
  c.open();
  for (c.first(); !c.eof(); c.next()) {
    // Base cost of a purchase item: 1000 of total, 50 of freight and 30 of substitution tax less
    // 80 of discount make 1000.
    Currency v = moeda(c, "vltotal") + moeda(c, "vlfrete") + moeda(c, "vlicmssubtrib") - moeda(c, "vldesconto");
    // In regime "2" the ICMS comes off unless boret is set: with 180 of ICMS the 1000 become 820.
    // In the other regimes the IPI is added: with 100 of IPI they become 1100.
    if (simples) {
      if (!ret) v -= moeda(c, "vlicms");
    } else {
      v += moeda(c, "vlipi");
    }
    p.vlordcompra += v;
  }
  db::Query a(session().confire());
  // An aggregate without grouping returns one row even when nothing matches, and COALESCE turns
  // its null sums into zeros, so no test for an empty result is needed.
  a.setSql(
      "SELECT COALESCE(SUM(QTDURACAO), 0) AS QTDURACAO, COALESCE(SUM(VLTOTAL), 0) AS VLTOTAL FROM APONTAMENTO "
      "WHERE CDEMPRESA=:CDEMPRESA AND CDORDPRODUCAO=:CDORDPRODUCAO");
  a.setParam("CDEMPRESA", empresa);
  a.setParam("CDORDPRODUCAO", cdordproducao);
  a.open();
  p.qtapontamento = numero(a, "qtduracao");
  p.vlapontamento = moeda(a, "vltotal");
  // The net figure takes off actual purchases and appointments, together with the quoted tax. The
  // quoted material, resource and cost figures are shown but not subtracted, as they would count
  // the same spending twice. Sale 10000, purchases 3000, appointments 2000 and tax 1500 leave
  // 3500.
  p.vlliquido = p.vlvenda - p.vlordcompra - p.vlapontamento - p.vlimposto;
  return p;
}

// Maps each switch of the order type to the form elements it governs: a plain name is a control,
// page or action, and a name with a dot is a grid and its column. Row order matters where an
// element appears twice: grdmaterial.vlfrete is under bomaterialvalor and again under
// bomaterialfrete further down. The list is built on the first call and shared by reference
// afterwards.
const std::vector<TControllerFormOrdProducao::RegraTipo>& TControllerFormOrdProducao::RegrasTipo() {
  static const std::vector<RegraTipo> regras = {
      // The header.
      {"bocliente", {"lblcdcliente", "edtcdcliente", "txtnmcliente"}},
      {"boqualidade", {"tbsqualidade"}},
      {"bodsformula", {"lbldsformula", "edtdsformula"}},
      {"botransportadora", {"lblcdtransportadora", "edtcdtransportadora", "txtnmtransportadora"}},
      {"boqtproducao", {"lblqtproducao", "edtqtproducao"}},
      {"boqtfaturado", {"lblqtfaturado", "edtqtfaturado"}},
      {"boentradaestoque", {"actGerarEntradaProdutoAcabado"}},
      {"bomaterialbaixarestoque", {"actgerarbaixaMateriaPrima"}},
      {"botag", {"lbldstag", "edtdstag"}},
      {"boqtpeca", {"lblqtpeca", "edtqtpeca", "lblqtpecaproducao", "edtqtpecaproducao"}},
      {"boqtpeso", {"lblqtpeso", "edtqtpeso", "lblqtpesoproducao", "edtqtpesoproducao"}},
      {"bogerarrequisicao", {"actgerarrequisicao"}},
      {"bogerarcorte", {"actgerarcorte"}},
      {"bodimensional", {"actdimensional"}},
      {"boinspecao", {"actinspecao"}},
      {"botratamento", {"acttratamento"}},
      {"botpgradevalor", {"lblcdtpgradevalor", "cbxcdtpgradevalor"}},
      {"boetapa", {"lblcdetapa", "cbxcdetapa"}},
      {"bosaida", {"lblnusaida", "txtnusaida"}},
      {"boentrada", {"lblnuentrada", "txtnuentrada"}},
      {"boorcamento", {"lblcdorcamento", "txtcdorcamento", "lblnmprodutoprincipal", "txtnmprodutoprincipal"}},
      {"boprodutovlunitario", {"lblvlunitario", "edtvlunitario"}},
      {"bopedido", {"gbxpedido"}},
      {"boveiculo", {"gbxveiculo"}},
      {"bodsobservacaointerna", {"tbsobservacaointerna"}},
      {"botpmotivorevisao", {"lblcdtpmotivorevisao", "cbxcdtpmotivorevisao"}},
      {"boequipamento", {"lblcdequipamento", "cbxcdequipamento"}},
      {"boequipamento2", {"lblcdequipamento2", "cbxcdequipamento2"}},
      {"bomunicipio", {"lblcdmunicipio", "cbxcdmunicipio"}},
      {"boprvinstalacao", {"lbldtprvinstalacao", "edtdtprvinstalacao"}},
      {"boestrutura", {"tbsestrutura"}},
      {"boapontamentotratamento", {"tbsapontamentotratamento"}},
      {"bodetalhe", {"tbsdetalhe"}},
      {"bodtentrega", {"lbldtentrega", "edtdtentrega"}},
      {"bodtprevisao", {"lbldtprventrega", "edtdtprventrega"}},
      {"bodsdesenho", {"lbldsdesenho", "edtdsdesenho", "lbldsdesenhoposicao", "edtdsdesenhoposicao",
                       "lbldsdesenhorevisao", "edtdsdesenhorevisao"}},
      {"boarquivo",
       {"actarquivo", "actarquivodesenho", "actarquivocertificado", "actarquivolaudo", "actarquivoitorcamento"}},
      {"bodsobservacao", {"tbsobservacao"}},
      {"boconsulta", {"tbsconsulta"}},
      {"bocadastro", {"tbscadastro", "lblcddigitado", "edtcddigitado", "lblqtitem", "edtqtitem"}},
      {"bocusto", {"tbscusto"}},
      {"bofrete", {"tbsfrete", "lblvlfrete", "edtvlfrete"}},
      {"boproduto", {"gbxproduto"}},
      {"boitordproducaolotesaida", {"tbslotesaida"}},
      // "Outros".
      {"booutros", {"tbsoutros"}},
      // Finished products.
      {"boprodutoacabado", {"actgerarestoqueprodutoacabado", "tbsitordproducao"}},
      {"boprodutobag", {"grditordproducao.nubag"}},
      {"boprodutodimensao", {"grditordproducao.qtlargura", "grditordproducao.qtcomprimento", "grditordproducao.qtespessura"}},
      {"boprodutohora", {"grditordproducao.hrinicio", "grditordproducao.hrfim"}},
      {"boprodutolote", {"grditordproducao.nulote"}},
      {"boprodutomateriaprima", {"grditordproducao.cddigitadomateriaprima", "grditordproducao.nmprodutomateriaprima"}},
      {"boprodutoncm", {"grditordproducao.nuclfiscal"}},
      {"boprodutoqtitem", {"grditordproducao.qtitem"}},
      {"boprodutoqtproducao", {"grditordproducao.qtproducao"}},
      {"boprodutoobservacao", {"grditordproducao.dsobservacao"}},
      {"boprodutostatus", {"grditordproducao.cdstitordproducao"}},
      {"boprodutocdunidade", {"grditordproducao.nmunidade"}},
      // Appointments.
      {"boapontamento", {"tbsapontamento"}},
      {"boapontamentoproducao",
       {"grdapontamento.qtproducao", "grdapontamento.qtpeca", "grdapontamento.qtrefugo", "grdapontamento.qtretrabalho",
        "grdapontamento.cdstapontamento", "grdapontamento.cdtpparada"}},
      {"boapontamentofuncionario", {"grdapontamento.cdfuncionario", "grdapontamento.nmfuncionario"}},
      {"boapontamentocntcusto", {"grdapontamento.nucntcusto"}},
      {"boapontamentotphoraextra", {"grdapontamento.cdtphoraextra"}},
      {"boapontamentovlunitario", {"grdapontamento.vlunitario"}},
      {"boapontamentovltotal", {"grdapontamento.vltotal"}},
      {"boapontamentoobservacao", {"grdapontamento.dsobservacao", "grdapontamento.dsdesenho"}},
      {"boapontamentocilindro",
       {"grdapontamento.nucilindro", "grdapontamento.qtdiametroinicial", "grdapontamento.qtdiametrofinal",
        "grdapontamento.qtdesbastediametro", "grdapontamento.qtespessurainicial", "grdapontamento.qtespessurafinal",
        "grdapontamento.qtdesbasteespessura", "grdapontamento.qtcomprimentoinicial",
        "grdapontamento.qtcomprimentofinal", "grdapontamento.dstaper"}},
      // Raw materials (a later row wins where two govern one column).
      {"bomaterial", {"tbsmaterial"}},
      {"bomaterialfaixa", {"grdmaterial.qtfaixai", "grdmaterial.qtfaixaf"}},
      {"bomaterialvalor", {"grdmaterial.vlunitario", "grdmaterial.vltotal", "grdmaterial.vlfrete"}},
      {"bomaterialicms", {"grdmaterial.alicms", "grdmaterial.vlicms", "grdmaterial.borecuperaicms"}},
      {"bomaterialipi", {"grdmaterial.alipi", "grdmaterial.vlipi", "grdmaterial.borecuperaipi"}},
      {"bomaterialpis", {"grdmaterial.alpis", "grdmaterial.vlpis", "grdmaterial.borecuperapis"}},
      {"bomaterialcofins", {"grdmaterial.alcofins", "grdmaterial.vlcofins", "grdmaterial.borecuperacofins"}},
      {"bomaterialvlfinal", {"grdmaterial.vlfinal"}},
      {"botpequipamento", {"grdmaterial.cdtpequipamento", "grdmaterial.nmtpequipamento"}},
      {"bomaterialobservacao", {"grdmaterial.dsobservacao"}},
      {"bomaterialprevisao", {"grdmaterial.dtpreventrega"}},
      {"bomaterialfrete", {"grdmaterial.vlfrete"}},
      {"bomaterialmedida", {"grdmaterial.dsformula"}},
      {"bomaterialposicao", {"grdmaterial.dsposicao"}},
      {"bomaterialnuclfiscal", {"grdmaterial.nuclfiscal"}},
      {"bomaterialqtpeca", {"grdmaterial.qtpeca"}},
      {"bomaterialpsunitario", {"grdmaterial.qtpesounitario"}},
      {"bomaterialqtitem", {"grdmaterial.qtitem"}},
      {"bomaterialqtestoque", {"grdmaterial.qtestoqueatual"}},
      {"bomaterialqtconsumo", {"grdmaterial.qtconsumo"}},
      {"bomaterialnumistura", {"grdmaterial.numistura"}},
      // Resources.
      {"borecurso", {"tbsrecurso", "actcalcularprevisao", "lblcdtpequipamento", "cbxcdtpequipamento"}},
      {"bopreparacao", {"grdrecurso.qtpreparacao", "grdrecurso.vlpreparacao", "grdrecurso.vltotalpreparacao"}},
      {"borecursoterminoprevista", {"grdrecurso.dtterminoprevista", "grdrecurso.hrterminoprevista"}},
      {"borecursoinicio", {"grdrecurso.dtinicio", "grdrecurso.hrinicio"}},
      {"borecursoliberacao", {"grdrecurso.qtliberacao", "grdrecurso.cdtpduracaoliberacao"}},
      {"borecursofuncionarioexecucao", {"grdrecurso.cdfuncionarioexecucao", "grdrecurso.nmfuncionarioexecucao"}},
      {"borecursofuncionarioinspecao", {"grdrecurso.cdfuncionarioinspecao", "grdrecurso.nmfuncionarioinspecao"}},
      {"botpduracao", {"grdrecurso.cdtpduracao"}},
      // The checklists.
      {"boopacabamento", {"tbsopacabamento"}},
      {"boopchecklist", {"tbsopchecklist"}},
      {"boophidraulica", {"tbsophidraulica"}},
      {"booplinhaleve", {"tbsoplinhaleve"}},
      {"boopmontagem", {"tbsopmontagem"}},
      {"boopinspecaoe", {"tbsopinspecaoe"}},
      {"boopinspecaof", {"tbsopinspecaof"}},
  };
  return regras;
}

// Same shape as RegrasTipo, but a separate list of switches. Some names occur in both with
// different targets: bosaida governs the nusaida label and text there and actconsultasaida here.
// The two sets of flags must therefore not be merged into one map.
const std::vector<TControllerFormOrdProducao::RegraTipo>& TControllerFormOrdProducao::RegrasEmpresa() {
  static const std::vector<RegraTipo> regras = {
      {"boordcompra", {"actgerarordcomprafrete", "actgerarordcompra", "actgerarordcompracusto", "actconsultaordcompra"}},
      {"bosolicitacaocompra", {"actgerarSolicitacao", "actconsultasolicitacao"}},
      {"borequisicao", {"actgerarrequisicao", "actconsultarim"}},
      {"bosaida", {"actconsultasaida"}},
      {"bomovto", {"actconsultamovto"}},
      {"boentrada", {"actconsultaentrada"}},
      {"boacabamentoconcluido", {"actacabamentoconcluido"}},
      {"borequisicaoproducao", {"lblcdrequisicaoproducao", "txtcdrequisicaoproducao"}},
      {"boprodutoqtestoque2", {"grdmaterial.qtitem2", "grdmaterial.nmunidade2"}},
  };
  return regras;
}

// Takes two days off for each full week and counts the remaining days as working days, whatever
// weekday the period starts on: 10 days give 10 - 2 = 8, 14 give 10 and 6 stay 6. Holidays are not
// considered.
int TControllerFormOrdProducao::DiasUteis(int dias) { return dias - 2 * (dias / 7); }

// Five working days become a full week and the rest is added: 8 gives 7 + 3 = 10 and 12 gives 14 +
// 2 = 16. Applying DiasUteis to the result gives the starting number back. The other way round it
// need not: 5 calendar days count as 5 working days, which come back as 7.
int TControllerFormOrdProducao::DiasCorridos(int diasUteis) {
  return diasUteis <= 4 ? diasUteis : 7 * (diasUteis / 5) + diasUteis % 5;
}

double TControllerFormOrdProducao::CalcularPerda(double qtitem, double qttamborenvasado, double qtsobra,
                                                 double qtresiduo) {
  // An order with no drum filled had no filling run: nothing of it is lost.
  if (!(qttamborenvasado > 0)) return 0;
  // What is left of the quantity after the filled drums, the leftover and the residue, to two
  // decimals: 1000 with 3 drums, 100 left over and 20 of residue gives 1000 - 855 - 100 - 20 = 25.
  // The result is negative when more was accounted for than the order's quantity.
  return std::nearbyint((qtitem - 285.0 * qttamborenvasado - qtsobra - qtresiduo) * 100.0) / 100.0;
}

// The caller takes 0 as no type available and leaves the field of the new order alone.
std::int32_t TControllerFormOrdProducao::MenorTipo() {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "SELECT MIN(CDTPORDPRODUCAO) FROM TPORDPRODUCAO WHERE CDEMPRESA=:CDEMPRESA", {{"CDEMPRESA", session().cdempresa()}}));
}

// The handlers installed here capture this object, so it must live as long as the datasets can
// raise events. The shared beforeInsert has to be set before the ligar methods run, because
// ligarProduto wraps the one it finds on its dataset.
TControllerFormOrdProducao::TControllerFormOrdProducao(DatasetsOrdProducao ds) : ds_(ds) {
  // A line typed under a new order posts the order first, which stays in edit.
  for (db::Dataset* d : {&ds_.produto, &ds_.material, &ds_.recurso, &ds_.custo, &ds_.frete, &ds_.lote, &ds_.apontamento})
    d->beforeInsert = [this](db::Dataset&) {
      // An order that is already stored, or just being edited, needs no posting. For a new one,
      // post runs the header's own checks, and an exception from them stops the insertion of the
      // line as well.
      if (ds_.qry.state() != db::Dataset::State::Insert) return;
      ds_.qry.post();
      ds_.qry.edit();
    };
  ligarCabecalho();
  ligarProduto();
  ligarMaterial();
  ligarRecurso();
  ligarCusto();
  ligarFrete();
  ligarLote();
  ligarApontamento();
}

double TControllerFormOrdProducao::qtitemCabecalho() const { return numero(ds_.qry, "qtitem"); }

// The totals are written from line events, when the header may be merely browsing. Calling edit on
// a header already in edit or insert is avoided, so a new order keeps its insert state.
void TControllerFormOrdProducao::editarCabecalho() {
  if (!ds_.qry.editing()) ds_.qry.edit();
}

// Carries a change in one line's total into the production value without adding up the lines
// again. With 5 units in the order, a line going from 100 to 130 adds 30 to vlproducaop and 150 to
// vlproducao. A zero difference returns early, so the header is not put in edit for nothing.
void TControllerFormOrdProducao::moverProducao(Currency delta) {
  if (delta == Currency{}) return;
  editarCabecalho();
  ds_.qry.field("vlproducaop").setCurrency(moeda(ds_.qry, "vlproducaop") + delta);
  ds_.qry.field("vlproducao").setCurrency(moeda(ds_.qry, "vlproducao") + delta.times(qtitemCabecalho()));
}

// Installs the header's rules. Handlers already present on onNewRecord and beforePost are kept and
// called from the new ones, so this must run after they were assigned.
void TControllerFormOrdProducao::ligarCabecalho() {
  db::Dataset& q = ds_.qry;
  // A new order: the record controller's code first, then the lowest type,
  // one unit, the server's date and the status a new order takes.
  auto antes = q.onNewRecord;
  q.onNewRecord = [antes](db::Dataset& d) {
    if (antes) antes(d);
    d.field("cdempresa").setInt64(session().cdempresa());
    // The lowest type code is a starting point the user can change. With no type registered the
    // field stays empty.
    if (const std::int32_t tipo = MenorTipo(); tipo != 0) d.field("cdtpordproducao").setInteger(tipo);
    d.field("qtitem").setDouble(1);
    d.field("qtquociente").setDouble(1);
    d.field("qthoraorcada").setDouble(0);
    d.field("qtproducao").setDouble(0);
    d.field("dtemissao").setValue(TGetSQL::scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    // Written after the emission date, since the forecast's own check compares it with the
    // emission. Starting equal, the two give a count of 0 days.
    d.field("dtprventrega").setValue(d.field("dtemissao").value());
    // Among the statuses marked as new, the lowest code is taken. Without such a status, code and
    // name both stay empty.
    const std::int64_t novo = TGetSQL::getInt("SELECT MIN(CDSTORDPRODUCAO) FROM STORDPRODUCAO WHERE BONOVO='S'");
    if (novo != 0) {
      d.field("cdstordproducao").setInt64(novo);
      setSe(d, "nmstordproducao",
            TGetSQL::scalar("SELECT NMSTORDPRODUCAO FROM STORDPRODUCAO WHERE CDSTORDPRODUCAO=:S", {{"S", novo}}));
    }
    ui::TRegistro::set_insert(d);
  };
  // The product of an order whose product entered stock stays.
  q.onValidate("cddigitado", [this](db::Field& f) {
    db::Dataset& d = ds_.qry;
    if (d.field("cdordproducao").isNull() || d.field("cdproduto").isNull()) return;
    const std::string texto = f.isNull() ? std::string() : core::trimBlanks(f.asString());
    const std::int32_t cd = texto.empty() ? 0 : stock::TControllerProduto::CodigoProdutoDigitado(texto);
    // The resolved product is compared, not the text: typing the same product under another of its
    // codes is not a change. An emptied field resolves to 0 and does count as one.
    if (cd == d.field("cdproduto").asInteger()) return;
    if (TModelOrdProducao::OrdemProducaoTemEntradaEstoque(d.field("cdordproducao").asInteger(), session().cdempresa()))
      throw core::ValidationError(
          "Não é possível alterar o código do produto porque já existe entrada de estoque para esta ordem de "
          "produção.",
          "cddigitado");
  });
  // The typed product code gives the product.
  q.onChange("cddigitado", [this](db::Field& f) {
    db::Dataset& d = ds_.qry;
    // Emptying the code clears the product and its name together, so the order does not keep a
    // product the user can no longer see.
    if (f.isNull() || f.asString().empty()) {
      d.field("cdproduto").setNull();
      setSe(d, "nmproduto", core::Null{});
      return;
    }
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) return;
    conferirProdutoOrdem(cd, LugarProduto::Cabecalho, "cddigitado");
    // Written only when it differs, so the product field raises no needless change, for instance
    // when the quotation rule has just set the same product.
    if (d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() != cd) d.field("cdproduto").setInteger(cd);
    const platform::db::Params k{{"E", session().cdempresa()}, {"P", cd}};
    // A type that makes what is in stock takes the product's stock as the quantity.
    if (Tipo("boprodutobuscarestoque"))
      d.field("qtitem").setDouble(
          TGetSQL::getDouble("SELECT COALESCE(QTESTOQUE, 0) FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P", k));
    // The code and name shown come from the same product read by key `k`. The setters skip a
    // display column the header query does not have.
    setSe(d, "nmproduto", TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P", k));
    // The product's unit as the company names it; none when the company has no such unit.
    setSe(d, "nmunidade",
          TGetSQL::scalar("SELECT U.NMUNIDADE FROM PRODUTO P JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND "
                          "U.CDUNIDADE=P.CDUNIDADE WHERE P.CDEMPRESA=:E AND P.CDPRODUTO=:P",
                          k));
  });
  // A code typed for the carrier, the analyst or the inspector names one of
  // the company's, whose name is shown; an empty one clears the name.
  for (const auto& [campo, nome, tabela, coluna, titulo] :
       {std::tuple{"cdtransportadora", "nmtransportadora", "transportadora", "nmtransportadora", "Transportadora"},
        std::tuple{"cdfuncionarioanalista", "nmfuncionarioanalista", "funcionario", "nmfuncionario", "Funcionário"},
        std::tuple{"cdfuncionarioinspecao", "nmfuncionarioinspecao", "funcionario", "nmfuncionario", "Funcionário"}})
    q.onValidate(campo, [this, campo = campo, nome = nome, tabela = std::string(tabela), coluna = coluna,
                         titulo = titulo](db::Field& f) {
      db::Dataset& d = ds_.qry;
      const std::string texto = f.isNull() ? std::string() : core::trimBlanks(f.asString());
      // An empty code is accepted, as these people and the carrier are optional here.
      if (texto.empty()) {
        setSe(d, nome, core::Null{});
        return;
      }
      // Table and column names are joined into the text because they cannot be parameters; they
      // come from the fixed list above, and the typed code goes in as a parameter. The key column
      // is "CD" plus the table name, as in cdtransportadora.
      const core::Value n = TGetSQL::scalar(std::string("SELECT ") + coluna + " FROM " + tabela +
                                                " WHERE CDEMPRESA=:E AND CD" + tabela + "=:C",
                                            {{"E", session().cdempresa()}, {"C", f.asInt64()}});
      if (std::holds_alternative<core::Null>(n))
        throw core::ValidationError("Código " + texto + " inexistente na tabela " + titulo, campo);
      // The name is shown after the code was found, so a refused code does not leave another
      // person's name beside the old code.
      setSe(d, nome, n);
    });
  // The quotation gives its product and its customer's name.
  q.onValidate("cdorcamento", [](db::Field& f) {
    // A blank quotation is allowed and needs no lookup. The existence check is kept apart from the
    // change rule below, so that an unknown number is refused before any other field is filled.
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
    if (TGetSQL::getInt("SELECT COUNT(*) FROM ORCAMENTO WHERE CDEMPRESA=:E AND CDORCAMENTO=:O",
                        {{"E", session().cdempresa()}, {"O", f.asInt64()}}) == 0)
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Orçamento", "cdorcamento");
  });
  // Emptying the quotation leaves the product it once brought in the order. The customer is joined
  // from the left, so a quotation without a customer still gives its product.
  q.onChange("cdorcamento", [this](db::Field& f) {
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) return;
    db::Dataset& d = ds_.qry;
    db::Query o(session().confire());
    o.setSql("SELECT O.CDPRODUTO, O.CDDIGITADO, C.NMCLIENTE FROM ORCAMENTO O LEFT JOIN CLIENTE C ON "
             "C.CDEMPRESA=O.CDEMPRESA AND C.CDCLIENTE=O.CDCLIENTE WHERE O.CDEMPRESA=:E AND O.CDORCAMENTO=:O");
    o.setParam("E", session().cdempresa());
    o.setParam("O", f.asInt64());
    o.open();
    if (o.isEmpty()) return;
    if (!o.field("cdproduto").isNull()) d.field("cdproduto").setValue(o.field("cdproduto").value());
    // The typed code runs the product's rules.
    d.field("cddigitado").setValue(o.field("cddigitado").value());
    setSe(d, "nmcliente", o.field("nmcliente").value());
  });
  // The unit value gives the order's total.
  q.onChange("vlunitario", [this](db::Field&) {
    db::Dataset& d = ds_.qry;
    d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(qtitemCabecalho()));
  });
  // The forecast in calendar and working days from the emission date; each
  // rule writes the other two fields without running their rules.
  auto inteiro = [](const db::Field& f) {
    // Null and blank text count as 0 days. Narrowing to int loses nothing for typed counts,
    // because their validation limits them to 36500.
    if (f.isNull()) return 0;
    const std::string t = core::trimBlanks(f.asString());
    return t.empty() ? 0 : static_cast<int>(core::parseInt64(t));
  };
  // The start day for the calculations below, taken from the date alone without a time of day.
  auto emissao = [this]() {
    const db::Field e = ds_.qry.field("dtemissao");
    return e.isNull() ? core::DateTime{} : e.asDate().dateTime();
  };
  // The day counts are kept as text: what is typed must be a whole number of
  // days the dates can hold (up to a century), or the old count comes back.
  for (auto [campo, nome] : {std::pair{"nudias", "Nº dias"}, {"nudiasuteis", "Nº dias úteis"}})
    q.onValidate(
        campo,
        [nome = std::string(nome)](db::Field& f) {
          if (f.isNull()) return;
          const std::string t = core::trimBlanks(f.asString());
          if (t.empty()) return;
          // The starting -1 makes text that is not a number fail the range test below, so letters,
          // negatives and values that are too large share one message.
          std::int64_t n = -1;
          try {
            n = core::parseInt64(t);
          } catch (const std::exception&) {
          }
          if (n < 0 || n > 36500)
            throw core::ValidationError(nome + " deve ser um número inteiro de 0 a 36500.", f.name());
        },
        kPrevisao);
  // Typing 10 days with an emission on 1 March gives a forecast of 11 March and 10 - 2 = 8 working
  // days.
  q.onChange(
      "nudias",
      [this, inteiro, emissao](db::Field& f) {
        db::Dataset& d = ds_.qry;
        const int n = inteiro(f);
        d.suspendGroup(kPrevisao);
        d.field("dtprventrega").setDate(core::Date(emissao().addDays(n)));
        d.field("nudiasuteis").setString(std::to_string(DiasUteis(n)));
        d.resumeGroup(kPrevisao);
      },
      kPrevisao);
  // The calendar days are derived first and the date from them: 8 working days give 10 days, and
  // the forecast is the emission plus 10. The typed count itself is not rewritten.
  q.onChange(
      "nudiasuteis",
      [this, inteiro, emissao](db::Field& f) {
        db::Dataset& d = ds_.qry;
        const int n = DiasCorridos(inteiro(f));
        d.suspendGroup(kPrevisao);
        d.field("nudias").setString(std::to_string(n));
        d.field("dtprventrega").setDate(core::Date(emissao().addDays(n)));
        d.resumeGroup(kPrevisao);
      },
      kPrevisao);
  // The reverse direction: the date gives the day counts. Without a forecast or an emission there
  // is no span to measure, so the counts stay as they were.
  q.onChange(
      "dtprventrega",
      [this, emissao](db::Field& f) {
        if (f.isNull() || ds_.qry.field("dtemissao").isNull()) return;
        const std::int64_t dias = f.asDate().dateTime().dayNumber() - emissao().dayNumber();
        // An earlier date is refused by the validation that follows; here it just yields no
        // negative count.
        if (dias < 0) return;
        db::Dataset& d = ds_.qry;
        d.suspendGroup(kPrevisao);
        d.field("nudias").setString(std::to_string(dias));
        d.field("nudiasuteis").setString(std::to_string(DiasUteis(static_cast<int>(dias))));
        d.resumeGroup(kPrevisao);
      },
      kPrevisao);
  // A forecast before the emission is refused before it is written.
  q.onValidate("dtprventrega", [this, emissao](db::Field& f) {
    if (f.isNull() || ds_.qry.field("dtemissao").isNull()) return;
    if (f.asDate().dateTime().dayNumber() < emissao().dayNumber())
      throw core::ValidationError("A data de previsão de entrega não pode ser anterior à data de emissão.",
                                  "dtprventrega");
  });
  // The emission date carries the dates the type does not ask for.
  q.onChange("dtemissao", [this](db::Field& f) {
    db::Dataset& d = ds_.qry;
    if (!Tipo("bodtentrega")) d.field("dtentrega").setValue(f.value());
    if (!Tipo("bodtprevisao") && !f.isNull()) d.field("dtprventrega").setValue(f.value());
  });
  // Shared by the three drum fields and by the quantity rule, since the loss depends on all four.
  auto perda = [this](db::Field&) {
    db::Dataset& d = ds_.qry;
    d.field("qtperda").setDouble(CalcularPerda(numero(d, "qtitem"), numero(d, "qttamborenvasado"),
                                               numero(d, "qtsobra"), numero(d, "qtresiduo")));
  };
  for (const char* c : {"qttamborenvasado", "qtresiduo", "qtsobra"}) q.onChange(c, perda);
  q.onValidate("qtitem", [this](db::Field& f) {
    // An empty quantity is let through at this point; the check before posting refuses it for
    // types that show the product page, save those fed by outgoing lots.
    if (f.isNull()) return;
    // The lots out set the quantity of a type that takes them.
    if (f.asDouble() == 0 && !Tipo("boitordproducaolotesaida")) throw core::ValidationError("Quantidade não pode ser zero.", "qtitem");
    if (f.asDouble() < 0) throw core::ValidationError("Quantidade não pode ser negativa.", "qtitem");
  });
  // The quantity carries the per-unit figures to the order.
  q.onChange("qtitem", [this, perda](db::Field& f) {
    // The loss depends on the quantity too and is renewed here, because `perda` is not registered
    // on qtitem by itself.
    perda(f);
    db::Dataset& d = ds_.qry;
    // The per-unit columns are the source and the order columns are derived. A vlmaterialp of
    // 120.50 with a quantity of 4 gives vlmaterial 482.00, and returning the quantity to 1 gives
    // 120.50 again. The column read is the name in the list with a "p" added.
    const double qt = qtitemCabecalho();
    // The freight lines are the whole order's: not multiplied.
    for (const char* c : {"vlmaterial", "vlrecurso", "vloperacao", "vlpreparacao", "vlcusto", "vlproducao"})
      d.field(c).setCurrency(moeda(d, (std::string(c) + "p").c_str()).times(qt));
    d.field("vlfrete").setCurrency(moeda(d, "vlfretep"));
    d.field("qtoperacao").setDouble(numero(d, "qtoperacaop") * qt);
    d.field("qtpreparacao").setDouble(numero(d, "qtpreparacaop") * qt);
    d.field("qthora").setDouble(numero(d, "qthorap") * qt);
    // A total is recomputed only when there is a unit value; with none, multiplying would
    // overwrite vltotal with zero.
    if (!d.field("vlunitario").isNull()) d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(qt));
  });
  // A type that shows the header's product makes the order for it: an order
  // without its product or quantity would reach the stock moves with nothing
  // to move.
  auto gravar = q.beforePost;
  // The handler found earlier is called last, so it does not run for an order these checks refuse.
  // Types without the product page skip the checks, as the user would have no field in which to
  // correct the order.
  q.beforePost = [this, gravar](db::Dataset& d) {
    if (Tipo("bocadastro")) {
      if (d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() == 0)
        throw core::ValidationError("Produto é um campo obrigatório.", "cddigitado");
      // When outgoing lots give the quantity, it may still be zero at this point: ligarLote sets
      // it from the lots after the first of them is posted, and the order must already be stored
      // by then.
      if (!Tipo("boitordproducaolotesaida") && numero(d, "qtitem") <= 0)
        throw core::ValidationError("Quantidade não pode ser zero.", "qtitem");
    }
    if (gravar) gravar(d);
  };
}

// Installs the rules of the finished products. Product and raw material can fill each other
// according to the type's switches, and a flag keeps that from going round in circles.
void TControllerFormOrdProducao::ligarProduto() {
  db::Dataset& p = ds_.produto;
  // The lot and product of the row current before an insertion, for the
  // types that copy them into the new row.
  auto lembrar = [this](db::Dataset& d) {
    // A row being inserted, or an empty list, has nothing to copy from, so the values remembered
    // earlier stay. Without this the blank new row would replace them before they were used.
    if (d.state() == db::Dataset::State::Insert || d.isEmpty()) return;
    loteAnterior_ = d.field("nulote").isNull() ? "" : d.field("nulote").asString();
    produtoAnterior_ = d.field("cddigitado").isNull() ? "" : d.field("cddigitado").asString();
  };
  p.afterScroll = lembrar;
  // `antes` captures the handler set in the constructor before this assignment replaces it. The
  // row is remembered first, while it is still current; then the shared handler posts a new order.
  p.beforeInsert = [this, lembrar, antes = p.beforeInsert](db::Dataset& d) {
    lembrar(d);
    if (antes) antes(d);
  };
  // Quantities start at zero, unlike the raw materials, whose quantity starts at one.
  p.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducao").setInt64(persistence::TGerar::GerarCodigo("itordproducao"));
    d.field("qtitem").setDouble(0);
    d.field("qtproducao").setDouble(0);
    d.field("cdstitordproducao").setInteger(1);
    if (Tipo("boprodutocopiarlote")) d.field("nulote").setString(loteAnterior_);
    // Writing the typed code runs its change rule, which fills the product, its name and its unit.
    // An empty remembered code is skipped, as it would merely run the clearing branch.
    if (Tipo("boprodutocopiarcddigitado") && !produtoAnterior_.empty())
      d.field("cddigitado").setString(produtoAnterior_);
    ui::TRegistro::set_insert(d);
  };
  p.onChange("cddigitado", [this](db::Field& f) {
    db::Dataset& d = ds_.produto;
    // The raw material is not cleared with the product; it has its own code and its own rule.
    if (f.isNull() || f.asString().empty()) {
      d.field("cdproduto").setNull();
      for (const char* c : {"nmproduto", "nuclfiscal", "nmunidade"}) setSe(d, c, core::Null{});
      return;
    }
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) return;
    conferirProdutoOrdem(cd, LugarProduto::Acabado, "cddigitado");
    if (d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() != cd) d.field("cdproduto").setInteger(cd);
    setSe(d, "nmproduto",
          TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
    setSe(d, "nuclfiscal",
          TGetSQL::scalar("SELECT NUCLFISCAL FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
    setSe(d, "nmunidade",
          TGetSQL::scalar("SELECT U.NMUNIDADE FROM PRODUTO P JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND "
                          "U.CDUNIDADE=P.CDUNIDADE WHERE P.CDEMPRESA=:E AND P.CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
    // The product's first similar one becomes the raw material, by its
    // alternative code when it has one.
    if (Tipo("boprodutosimilarmateria") && !similarEmCurso_) {
      // Where a product has several similar ones, the lowest product code wins. A blank
      // alternative code counts as missing, and then the product code is used as text, because the
      // field expects a typed code.
      const core::Value similar = TGetSQL::scalar(
          "SELECT FIRST 1 COALESCE(NULLIF(TRIM(P.CDALTERNATIVO), ''), CAST(P.CDPRODUTO AS VARCHAR(30))) FROM "
          "PRODUTOSIMILAR S JOIN PRODUTO P ON P.CDEMPRESA=S.CDEMPRESA AND P.CDPRODUTO=S.CDPRODUTO WHERE "
          "S.CDEMPRESA=:E AND S.CDPRODUTOORIGEM=:P ORDER BY S.CDPRODUTO",
          {{"E", session().cdempresa()}, {"P", cd}});
      if (!std::holds_alternative<core::Null>(similar)) {
        // Marks that the raw material is being filled from the product. Its rule tests the flag
        // and does not copy the code back, which would start this rule again for another product.
        similarEmCurso_ = true;
        // The destructor lowers the flag even when the raw material's code is refused with an
        // exception; a flag left up would switch both copies off for later rows.
        struct Fim {
          bool& b;
          ~Fim() { b = false; }
        } fim{similarEmCurso_};
        d.field("cddigitadomateriaprima").setString(core::trimRight(core::displayText(similar)));
      }
    }
  });
  p.onChange("cddigitadomateriaprima", [this](db::Field& f) {
    db::Dataset& d = ds_.produto;
    // Emptying the raw material clears its product and name, but not the finished product beside
    // it.
    if (f.isNull() || f.asString().empty()) {
      d.field("cdprodutomateriaprima").setNull();
      setSe(d, "nmprodutomateriaprima", core::Null{});
      return;
    }
    const std::string digitado = f.asString();
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(digitado);
    if (cd == 0) return;
    conferirProdutoOrdem(cd, LugarProduto::Acabado, "cddigitadomateriaprima");
    if (d.field("cdprodutomateriaprima").isNull() || d.field("cdprodutomateriaprima").asInteger() != cd)
      d.field("cdprodutomateriaprima").setInteger(cd);
    setSe(d, "nmprodutomateriaprima",
          TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
    // Some types make the finished product equal to the raw material typed. This is skipped while
    // the similar product is being filled in, when the code came from the finished product in the
    // first place.
    if (Tipo("boprodutocopiarmateriaprima") && !similarEmCurso_) d.field("cddigitado").setString(digitado);
  });
  for (const char* c : {"qtespessura", "qtlargura", "qtcomprimento"}) {
    // Null and zero are accepted, since not every shape needs the three dimensions.
    p.onValidate(c, [c](db::Field& f) {
      if (!f.isNull() && f.asDouble() < 0) throw core::ValidationError("Campo não pode ser negativo.", c);
    });
    // The row's dimensions in the material and shape of the order's product
    // give the row's quantity as their theoretical weight.
    p.onChange(c, [this](db::Field&) {
      if (!Tipo("boprodutocopiardimensional")) return;
      // A temporary product is put together to have its weight computed: material and shape come
      // from the order's product, the dimensions from this row. Nothing of it is stored except the
      // weight, which becomes the row's quantity.
      db::Dataset& d = ds_.produto;
      stock::TProduto ordem;
      if (!ds_.qry.field("cdproduto").isNull())
        ordem.Select(session().cdempresa(), ds_.qry.field("cdproduto").asInt64());
      stock::TProduto peca;
      peca.cdmaterial = ordem.cdmaterial;
      peca.cdforma = ordem.cdforma;
      // With no shape, or one that is not found, an empty shape is used in place of whatever a
      // failed read may have left in the object.
      if (peca.cdforma == 0 || !peca.forma.Select(std::int64_t{peca.cdforma})) peca.forma = stock::TForma();
      peca.qtlargura = numero(d, "qtlargura");
      peca.qtespessura = numero(d, "qtespessura");
      peca.qtcomprimento = numero(d, "qtcomprimento");
      d.field("qtitem").setDouble(peca.PesoTeorico());
    });
  }
  // The produced quantity of the finished products becomes the consumption
  // of the order's only raw material.
  p.afterPost = [this](db::Dataset&) {
    // With no raw material there is nothing to write to, and with several there is no telling how
    // to divide the quantity, so exactly one is required.
    if (!Tipo("boprodutoaddqtproducaoqtconsumo") || ds_.material.recordCount() != 1) return;
    db::Dataset& m = ds_.material;
    // The sum runs over the finished products together and replaces the consumption: rows of 40
    // and 60 give 100. Posting a row again therefore does not add it twice.
    const double total = ds_.produto.sumDouble("qtproducao");
    if (!m.editing()) m.edit();
    m.field("qtconsumo").setDouble(total);
  };
  // Each check applies when the type's switch asks for it. The update stamp comes last, so a
  // refused row is not stamped.
  p.beforePost = [this](db::Dataset& d) {
    if (Tipo("boprodutomateriaprima") && d.field("cddigitadomateriaprima").isNull())
      throw core::ValidationError("Matéria-prima é um campo obrigatório.", "cddigitadomateriaprima");
    if (Tipo("boprodutoobrigatorio") && d.field("cdproduto").isNull())
      throw core::ValidationError("Produto é um campo obrigatório.", "cddigitado");
    ui::TRegistro::set_update(d);
  };
}

// Recomputes taxes and final value of the current raw material from its total, freight, rates and
// recovery switches. The arithmetic is in CalcularVlFinal; this method reads the row, writes the
// result and passes the difference to the order.
void TControllerFormOrdProducao::calcularVlFinal() {
  db::Dataset& m = ds_.material;
  ImpostosMaterial i;
  i.vltotal = moeda(m, "vltotal");
  i.vlfrete = moeda(m, "vlfrete");
  i.alicms = numero(m, "alicms");
  i.alipi = numero(m, "alipi");
  i.alpis = numero(m, "alpis");
  i.alcofins = numero(m, "alcofins");
  i.recuperaicms = marcado(m, "borecuperaicms");
  i.recuperaipi = marcado(m, "borecuperaipi");
  i.recuperapis = marcado(m, "borecuperapis");
  i.recuperacofins = marcado(m, "borecuperacofins");
  const ValoresMaterial v = CalcularVlFinal(i);
  // Read before the new value is written, as the order moves by the difference between the two.
  const Currency anterior = moeda(m, "vlfinal");
  m.suspendGroup(kRegras);
  m.field("vlpis").setCurrency(v.vlpis);
  m.field("vlcofins").setCurrency(v.vlcofins);
  m.field("vlicms").setCurrency(v.vlicms);
  m.field("vlipi").setCurrency(v.vlipi);
  m.field("vlfinal").setCurrency(v.vlfinal);
  m.resumeGroup(kRegras);
  // The production value follows at once only while the header is being edited. With 3 units, a
  // final value going from 970 to 1000 adds 30 per unit and 90 to the order.
  if (v.vlfinal != anterior && ds_.qry.editing()) moverProducao(v.vlfinal - anterior);
}

void TControllerFormOrdProducao::ligarMaterial() {
  db::Dataset& m = ds_.material;
  m.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaomaterial").setInt64(persistence::TGerar::GerarCodigo("itordproducaomaterial"));
    // The starting values are written with the rules suspended, because totals and taxes have no
    // meaning before a product is chosen. Suspending also keeps a bare insertion from moving the
    // order's value.
    d.suspendGroup(kRegras);
    d.field("qtitem").setDouble(1);
    d.field("qtconsumo").setDouble(0);
    proximaSequencia(d);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  m.onChange(
      "cddigitado",
      [this](db::Field& f) {
        db::Dataset& d = ds_.material;
        // Clearing the code removes whatever was copied from the product, rates and recovery
        // switches included, so nothing of the former product influences the next one.
        if (f.isNull() || f.asString().empty()) {
          for (const char* c : {"cdproduto", "nmproduto", "vlunitario", "nuclfiscal", "borecuperaicms", "borecuperaipi",
                                "borecuperapis", "borecuperacofins", "alicms", "alipi", "alpis", "alcofins",
                                "nmunidade", "nmunidade2", "prunidade", "qtestoque"})
            setSe(d, c, core::Null{});
          return;
        }
        const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
        if (cd == 0) return;
        conferirProdutoOrdem(cd, LugarProduto::MateriaPrima, "cddigitado");
        // One query brings everything the line copies from the product, with both units joined
        // from the left so that a product lacking either still gives its row.
        db::Query p(session().confire());
        p.setSql(
            "SELECT P.NMPRODUTO, P.BODIVIDIR, P.VLCUSTO, P.NUCLFISCAL, P.BORECUPERAICMS, P.BORECUPERAIPI, "
            "P.BORECUPERAPIS, P.BORECUPERACOFINS, P.ALICMS, P.ALIPI, P.ALPIS, P.ALCOFINS, P.PRUNIDADE, P.QTESTOQUE, "
            "U.NMUNIDADE, U2.NMUNIDADE AS NMUNIDADE2 FROM PRODUTO P "
            "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
            "LEFT JOIN UNIDADE U2 ON U2.CDEMPRESA=P.CDEMPRESA AND U2.CDUNIDADE=P.CDUNIDADE2 "
            "WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDPRODUTO=:CDPRODUTO");
        p.setParam("CDEMPRESA", session().cdempresa());
        p.setParam("CDPRODUTO", cd);
        p.open();
        if (p.isEmpty()) return;
        // Without the suspension, each rate and switch copied below would compute the taxes again
        // from a half-filled row. One calculation at the end replaces them.
        d.suspendGroup(kRegras);
        if (d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() != cd) d.field("cdproduto").setInteger(cd);
        for (const char* c : {"nmproduto", "bodividir", "nuclfiscal", "borecuperaicms", "borecuperaipi", "borecuperapis",
                              "borecuperacofins", "nmunidade", "nmunidade2", "prunidade", "qtestoque"})
          setSe(d, c, p.field(c).value());
        // A unit value already on the line is kept; the product's cost is a proposal for a line
        // whose value is zero or empty.
        if (moeda(d, "vlunitario") == Currency{}) d.field("vlunitario").setValue(p.field("vlcusto").value());
        // A rate of zero or null in the product does not overwrite the line's rate, so a rate
        // typed before stays.
        for (const char* c : {"alicms", "alipi", "alpis", "alcofins"})
          if (numero(p, c) != 0) d.field(c).setDouble(numero(p, c));
        d.resumeGroup(kRegras);
        // The quantity rule with the row's current values.
        d.field("qtitem").setValue(d.field("qtitem").value());
        d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
        calcularVlFinal();
      },
      kRegras);
  // An empty quantity or unit value, or a negative quantity, is refused: the one typed before stays.
  m.onValidate(
      "qtitem",
      [this](db::Field& f) {
        db::Dataset& d = ds_.material;
        if (f.isNull()) throw core::ValidationError("quantidade é um campo obrigatório.", "qtitem");
        // A raw material is consumed, never given back by its order: a negative
        // line would issue stock in reverse and ask it of the requisitions and purchases.
        if (f.asDouble() < 0) throw core::ValidationError("Quantidade não pode ser negativa.", "qtitem");
        d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
        // `prunidade` is the factor between the line's two units. Without a positive factor, or
        // without the column, there is no second quantity to derive.
        const double pr = d.hasField("prunidade") ? numero(d, "prunidade") : 0;
        if (pr > 0) {
          // The second quantity has a rule that computes the first from it. Suspending the group
          // keeps the typed value from being converted there and back, which could change it
          // through rounding.
          d.suspendGroup(kRegras);
          d.field("qtitem2").setDouble(
              stock::TControllerProduto::CalcularQtItem2(d.hasField("bodividir") ? d.field("bodividir").asString() : "",
                                                         numero(d, "qtitem"), pr));
          d.resumeGroup(kRegras);
          calcularVlFinal();
        }
      },
      kRegras);
  m.onChange(
      "qtitem2",
      [this](db::Field&) {
        // The opposite conversion, for a user who types the quantity in the second unit. The group
        // is suspended for the same reason: the rule of qtitem would write qtitem2 over what was
        // just typed.
        db::Dataset& d = ds_.material;
        const double pr = d.hasField("prunidade") ? numero(d, "prunidade") : 0;
        if (pr <= 0) return;
        d.suspendGroup(kRegras);
        d.field("qtitem").setDouble(stock::TControllerProduto::CalcularQtitem(
            d.hasField("bodividir") ? d.field("bodividir").asString() : "", numero(d, "qtitem2"), pr));
        d.resumeGroup(kRegras);
      },
      kRegras);
  for (const char* c : {"qtpeca", "qtpesounitario"})
    m.onChange(
        c,
        [this](db::Field&) {
          // Pieces times unit weight give the quantity: 12 pieces of 2.5 make 30. The group is not
          // suspended, so the quantity's own rule goes on to check it and to renew the total.
          db::Dataset& d = ds_.material;
          d.field("qtitem").setDouble(numero(d, "qtpeca") * numero(d, "qtpesounitario"));
        },
        kRegras);
  m.onValidate(
      "vlunitario",
      [this](db::Field& f) {
        db::Dataset& d = ds_.material;
        // Zero is a valid unit value, while an empty one is refused. Writing the total then runs
        // the tax rule below.
        if (f.isNull()) throw core::ValidationError("valor unitário é um campo obrigatório.", "vlunitario");
        d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
      },
      kRegras);
  // Everything CalcularVlFinal reads is listed here, so a new input to it also needs an entry. The
  // fields it writes are set under suspension and do not lead back here.
  for (const char* c : {"vltotal", "vlfrete", "alicms", "alipi", "alpis", "alcofins", "borecuperaicms", "borecuperaipi",
                        "borecuperapis", "borecuperacofins"})
    m.onChange(c, [this](db::Field&) { calcularVlFinal(); }, kRegras);
  // An unknown or deactivated equipment type is refused: the code goes back.
  m.onValidate(
      "cdtpequipamento",
      [this](db::Field& f) {
        db::Dataset& d = ds_.material;
        // The equipment type is optional on a raw material; emptying it just clears the name.
        if (f.isNull() || f.asString().empty()) {
          setSe(d, "nmtpequipamento", core::Null{});
          return;
        }
        db::Query t(session().confire());
        t.setSql("SELECT NMTPEQUIPAMENTO, BOATIVAR FROM TPEQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA AND "
                 "CDTPEQUIPAMENTO=:CDTPEQUIPAMENTO");
        t.setParam("CDEMPRESA", session().cdempresa());
        t.setParam("CDTPEQUIPAMENTO", f.asInt64());
        t.open();
        if (t.isEmpty())
          throw core::ValidationError("Código do Tipo de equipamento " + f.asString() + " inexistente.",
                                      "cdtpequipamento");
        // A type is inactive when the switch says "N"; a null switch counts as active.
        if (!t.field("boativar").isNull() && t.field("boativar").asString() == "N")
          throw core::ValidationError("Tipo de equipamento " + t.field("nmtpequipamento").asString() +
                                          " está desativado.",
                                      "cdtpequipamento");
        setSe(d, "nmtpequipamento", t.field("nmtpequipamento").value());
      },
      kRegras);
  m.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  // Posting and deleting sum the lines again, so the header's material value does not depend on
  // the running differences having been complete.
  m.afterPost = [this](db::Dataset&) { TotalizarMaterial(); };
  m.afterDelete = [this](db::Dataset&) { TotalizarMaterial(); };
}

// The lines' sum of `coluna` per unit of the order and for its quantity.
void TControllerFormOrdProducao::totalizarLinhas(const db::Dataset& linhas, const char* coluna,
                                                 const char* porUnidade, const char* total) {
  // Closing or reloading the order can leave line events without a header row to write to. A first
  // order still being typed is empty but editing, and it is served.
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  editarCabecalho();
  // The lines describe one unit of the order. Lines of 100 and 50 in an order of 3 give 150 per
  // unit and 450 in total.
  const Currency p = Currency::fromDouble(linhas.sumDouble(coluna));
  ds_.qry.field(porUnidade).setCurrency(p);
  ds_.qry.field(total).setCurrency(p.times(qtitemCabecalho()));
}

void TControllerFormOrdProducao::TotalizarMaterial() {
  totalizarLinhas(ds_.material, "vlfinal", "vlmaterialp", "vlmaterial");
}

// Copies the screen's rows, saved or not, into an order object, has it calculate the planning and
// writes hours and dates back to the header and the steps. The lines must be read before Calcular,
// and GerarPlanejamento runs after it on the same object.
void TControllerFormOrdProducao::AtualizarPlanejamento() {
  db::Dataset& q = ds_.qry;
  db::Dataset& r = ds_.recurso;
  if (!q.active() || (q.isEmpty() && !q.editing())) return;
  // Values typed in the current step are posted first, so that they take part in the calculation
  // and the write-back below finds no open edit.
  if (r.editing()) r.post();
  TOrdProducao tela;
  tela.Select(q);
  // Reading a list moves its dataset's cursor; the guard puts it back so that the grids do not
  // jump. A dataset that is not open leaves its list as it was created.
  auto ler = [](auto& lista, db::Dataset& d) {
    if (!d.active()) return;
    db::DatasetPositionGuard g(d);
    lista.Ler(d);
  };
  ler(tela.ItOrdProducaoMaterial, ds_.material);
  ler(tela.ItOrdProducaoRecurso, r);
  ler(tela.ItOrdProducaoCusto, ds_.custo);
  ler(tela.ItOrdProducaofrete, ds_.frete);
  ler(tela.itordproducaolotesaida, ds_.lote);
  ler(tela.Apontamento, ds_.apontamento);
  ler(tela.ItOrdProducao, ds_.produto);
  tela.Calcular();
  tela.GerarPlanejamento();
  if (!q.editing()) q.edit();
  q.field("qthrorcada").setDouble(tela.qthrorcada);
  q.field("qtduracao").setDouble(tela.qtduracao);
  if (marcado(q, "bodtinicio")) {
    // 30 December 1899 is day zero of the date count used by Delphi and OLE. It stands for no date
    // here, so it is stored as null.
    const core::Date vazia = core::Date::fromCivil(1899, 12, 30);
    auto data = [&q, &vazia](const char* campo, core::Date d) {
      if (d.isEmpty() || d == vazia)
        q.field(campo).setNull();
      else
        q.field(campo).setDate(d);
    };
    data("dtinicio", tela.dtinicio);
    data("dtmatprima", tela.dtmatprima);
    data("dtterminoprevista", tela.dtterminoprevista);
  }
  if (!r.active() || r.isEmpty()) return;
  // The steps written back row by row, without their checks and totals.
  const int linha = r.recNo();
  // The calculated values must not start the field rules, which would compute totals and move the
  // order's value once more.
  r.suspendGroup(kRegras);
  // Taking the handler away keeps TotalizarRecurso from running after each row posted below. The
  // step's beforePost stays in place, so its required field and update stamp still apply.
  auto depois = std::move(r.afterPost);
  r.afterPost = {};
  // Puts everything back on leaving the method, also when a post throws halfway. The open edit is
  // cancelled first, because the return to the former row should not post a half-written step.
  struct Volta {
    db::Dataset& r;
    int linha;
    std::function<void(db::Dataset&)>& depois;
    ~Volta() {
      if (r.editing()) r.cancel();
      r.afterPost = std::move(depois);
      r.resumeGroup(kRegras);
      if (linha > 0 && linha <= r.recordCount()) r.setRecNo(linha);
    }
  } volta{r, linha, depois};
  r.first();
  // Steps and rows are matched by position, not by key. This holds because the list was read from
  // this dataset in its present order; a sort or filter changed in between would give a step
  // another one's dates.
  for (const auto& etapa : tela.ItOrdProducaoRecurso) {
    if (r.eof()) break;
    r.edit();
    r.field("qtduracao").setDouble(etapa->qtduracao);
    // Here only an empty date becomes null, unlike the header's helper of the same name.
    auto data = [&r](const char* campo, core::Date d) {
      if (d.isEmpty()) r.field(campo).setNull();
      else r.field(campo).setDate(d);
    };
    data("dtinicioprevista", etapa->dtinicioprevista);
    data("dtterminoprevista", etapa->dtterminoprevista);
    r.field("hrinicioprevista").setValue(etapa->hrinicioprevista);
    r.field("hrterminoprevista").setValue(etapa->hrterminoprevista);
    r.post();
    r.next();
  }
}

// Installs the rules of the steps. Set-up and operation have a quantity, an hourly value and a
// total of their own, and both totals enter the order's production value.
void TControllerFormOrdProducao::ligarRecurso() {
  db::Dataset& r = ds_.recurso;
  r.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaorecurso").setInt64(persistence::TGerar::GerarCodigo("itordproducaorecurso"));
    // With the rules active, writing these zeros would compute totals and could move the order's
    // value for a step that is not filled in yet.
    d.suspendGroup(kRegras);
    for (const char* c : {"qtpreparacao", "qtoperacao"}) d.field(c).setDouble(0);
    for (const char* c : {"vlpreparacao", "vloperacao"}) d.field(c).setCurrency(Currency{});
    proximaSequencia(d);
    d.field("cdstitordproducaorecurso").setInteger(1);
    d.field("cdtpduracao").setInteger(1);
    d.field("nuquociente").setInteger(0);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  // The running totals of set-up and operation move the order's value at once.
  auto total = [this](const char* qt, const char* vl, const char* tot) {
    return [this, qt, vl, tot](db::Field&) {
      db::Dataset& d = ds_.recurso;
      // The old total has to be read before it is overwritten, as the order moves by the
      // difference. At 80 an hour, going from 1.25 to 1.5 hours takes the total from 100 to 120
      // and moves the order by 20 per unit.
      const Currency antes = moeda(d, tot);
      const Currency novo = moeda(d, vl).times(horas(numero(d, qt)));
      d.field(tot).setCurrency(novo);
      // The step's total is the sum of both parts, so changing one keeps the other.
      d.field("vltotal").setCurrency(moeda(d, "vltotalpreparacao") + moeda(d, "vltotaloperacao"));
      moverProducao(novo - antes);
    };
  };
  for (const char* c : {"qtpreparacao", "vlpreparacao"})
    r.onChange(c, total("qtpreparacao", "vlpreparacao", "vltotalpreparacao"), kRegras);
  for (const char* c : {"qtoperacao", "vloperacao"})
    r.onChange(c, total("qtoperacao", "vloperacao", "vltotaloperacao"), kRegras);
  // An unknown or deactivated equipment type is refused: the code and the
  // hourly values stay as they were.
  r.onValidate(
      "cdtpequipamento",
      [this](db::Field& f) {
        if (f.isNull() || f.asString().empty()) return;
        db::Query t(session().confire());
        t.setSql(
            "SELECT NMTPEQUIPAMENTO, BOATIVAR, VLPREPARACAO, VLOPERACAO FROM TPEQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA "
            "AND CDTPEQUIPAMENTO=:CDTPEQUIPAMENTO");
        t.setParam("CDEMPRESA", session().cdempresa());
        t.setParam("CDTPEQUIPAMENTO", f.asInt64());
        t.open();
        if (t.isEmpty())
          throw core::ValidationError("Código do Tipo de equipamento " + f.asString() + " inexistente.", "cdtpequipamento");
        if (!t.field("boativar").isNull() && t.field("boativar").asString() == "N")
          throw core::ValidationError("Tipo de equipamento " + t.field("nmtpequipamento").asString() + " está desativado.",
                                      "cdtpequipamento");
        db::Dataset& d = ds_.recurso;
        // Written after the checks, so a refused type does not change the step's prices. The group
        // is not suspended: each value runs its total rule and the order follows.
        d.field("vlpreparacao").setCurrency(moeda(t, "vlpreparacao"));
        d.field("vloperacao").setCurrency(moeda(t, "vloperacao"));
      },
      kRegras);
  // The executing and the inspecting employee: a code names an employee of
  // the company (an unknown one is refused, not kept).
  for (const auto& [campo, nome] : {std::pair{"cdfuncionarioexecucao", "nmfuncionarioexecucao"},
                                    std::pair{"cdfuncionarioinspecao", "nmfuncionarioinspecao"}})
    r.onValidate(
        campo,
        [this, campo = campo, nome = nome](db::Field& f) {
          db::Dataset& d = ds_.recurso;
          // The employee is optional, and emptying the code clears the name shown.
          if (f.isNull()) {
            setSe(d, nome, core::Null{});
            return;
          }
          const core::Value n = TGetSQL::scalar("SELECT NMFUNCIONARIO FROM FUNCIONARIO WHERE CDEMPRESA=:E AND CDFUNCIONARIO=:F",
                                                {{"E", session().cdempresa()}, {"F", f.asInt64()}});
          if (std::holds_alternative<core::Null>(n)) {
            setSe(d, nome, core::Null{});
            throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Funcionário.", campo);
          }
          setSe(d, nome, n);
        },
        kRegras);
  r.beforePost = [](db::Dataset& d) {
    // A step without an equipment type has no resource to price or plan, so it is not posted.
    if (d.field("cdtpequipamento").isNull())
      throw core::ValidationError("recurso é um campo obrigatório.", "cdtpequipamento");
    ui::TRegistro::set_update(d);
  };
  // The sums taken from the rows replace the header's resource figures, after an edit as well as
  // after a deletion.
  r.afterPost = [this](db::Dataset&) { TotalizarRecurso(); };
  r.afterDelete = [this](db::Dataset&) { TotalizarRecurso(); };
}

// Does for the steps what totalizarLinhas does for the other lines, but for values and hours, with
// set-up and operation kept apart. It does not touch vlproducao, which the running differences
// maintain.
void TControllerFormOrdProducao::TotalizarRecurso() {
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  editarCabecalho();
  db::Dataset& q = ds_.qry;
  const db::Dataset& r = ds_.recurso;
  const Currency operacaop = Currency::fromDouble(r.sumDouble("vltotaloperacao"));
  const Currency preparacaop = Currency::fromDouble(r.sumDouble("vltotalpreparacao"));
  const double qtoperacaop = r.sumDouble("qtoperacao"), qtpreparacaop = r.sumDouble("qtpreparacao");
  // The quantity is read once, after the sums, and used for each order figure below: 2 hours of
  // operation per unit in an order of 5 give 10.
  const double qt = qtitemCabecalho();
  q.field("vloperacaop").setCurrency(operacaop);
  q.field("vlpreparacaop").setCurrency(preparacaop);
  q.field("vlrecursop").setCurrency(operacaop + preparacaop);
  q.field("qtoperacaop").setDouble(qtoperacaop);
  q.field("qtpreparacaop").setDouble(qtpreparacaop);
  q.field("qthorap").setDouble(qtpreparacaop + qtoperacaop);
  q.field("vloperacao").setCurrency(operacaop.times(qt));
  q.field("vlpreparacao").setCurrency(preparacaop.times(qt));
  // Adding the two multiplied parts, and not multiplying their sum, keeps vlrecurso equal to
  // vloperacao plus vlpreparacao even if a product is rounded.
  q.field("vlrecurso").setCurrency(operacaop.times(qt) + preparacaop.times(qt));
  q.field("qtoperacao").setDouble(qtoperacaop * qt);
  q.field("qtpreparacao").setDouble(qtpreparacaop * qt);
  q.field("qthora").setDouble(qtpreparacaop * qt + qtoperacaop * qt);
}

void TControllerFormOrdProducao::ligarCusto() {
  db::Dataset& c = ds_.custo;
  c.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaocusto").setInt64(persistence::TGerar::GerarCodigo("itordproducaocusto"));
    // The zero values and the quantity of one are written without running the total rule, so a new
    // line does not touch the order.
    d.suspendGroup(kRegras);
    d.field("vlunitario").setCurrency(Currency{});
    d.field("vltotal").setCurrency(Currency{});
    d.field("qtdias").setInteger(1);
    d.field("qtitem").setDouble(1);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  c.onChange(
      "cddigitado",
      [this](db::Field& f) {
        db::Dataset& d = ds_.custo;
        // Clearing the code also empties the total, which came from the product's sale price.
        if (f.isNull() || f.asString().empty()) {
          for (const char* n : {"cdproduto", "nmproduto", "vltotal"}) setSe(d, n, core::Null{});
          return;
        }
        const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
        if (cd == 0) return;
        produtoDaLinha(d, cd);
      },
      kRegras);
  for (const char* n : {"qtitem", "vlunitario"})
    c.onChange(
        n,
        [this](db::Field&) {
          db::Dataset& d = ds_.custo;
          // The same scheme as in the steps: old total, new total, and the difference to the
          // order. Two units at 30 after two at 25 move the production value by 10 per unit.
          const Currency antes = moeda(d, "vltotal");
          const Currency novo = moeda(d, "vlunitario").times(numero(d, "qtitem"));
          d.field("vltotal").setCurrency(novo);
          moverProducao(novo - antes);
        },
        kRegras);
  // Totals are summed after the post, when the row's final values are in the dataset.
  c.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  c.afterPost = [this](db::Dataset&) { TotalizarCusto(); };
  c.afterDelete = [this](db::Dataset&) { TotalizarCusto(); };
}

// The product a service or freight line names: checked, then its name and sale price.
void TControllerFormOrdProducao::produtoDaLinha(db::Dataset& d, std::int32_t cd) {
  // The check runs first, so a refused product leaves the line's product, name and value
  // untouched.
  conferirProdutoOrdem(cd, LugarProduto::Linha, "cddigitado");
  if (d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() != cd) d.field("cdproduto").setInteger(cd);
  // A quantity already typed is kept; only an empty one becomes one.
  if (d.field("qtitem").isNull()) d.field("qtitem").setDouble(1);
  const db::Params p{{"E", session().cdempresa()}, {"P", cd}};
  setSe(d, "nmproduto", TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P", p));
  // The sale price goes into the line's total, not into its unit value. The header takes it up
  // when the line is posted and the lines are summed.
  d.field("vltotal").setValue(TGetSQL::scalar("SELECT VLVENDA FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P", p));
}

void TControllerFormOrdProducao::TotalizarCusto() {
  totalizarLinhas(ds_.custo, "vltotal", "vlcustop", "vlcusto");
}

// Installs the rules of the freight lines. They resemble the service lines, but feed vlfretep and
// vlfrete in place of the production value.
void TControllerFormOrdProducao::ligarFrete() {
  db::Dataset& fr = ds_.frete;
  fr.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaofrete").setInt64(persistence::TGerar::GerarCodigo("itordproducaofrete"));
    d.suspendGroup(kRegras);
    d.field("qtitem").setDouble(1);
    d.field("vltotal").setCurrency(Currency{});
    d.field("vlunitario").setCurrency(Currency{});
    proximaSequencia(d);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  fr.onChange(
      "cddigitado",
      [this](db::Field& f) {
        db::Dataset& d = ds_.frete;
        // Null and blank text both come out as code 0 and leave the line as it is; nothing is
        // cleared here, unlike in the service lines.
        const std::int32_t cd =
            f.isNull() ? 0 : stock::TControllerProduto::CodigoProdutoDigitado(core::trimBlanks(f.asString()));
        if (cd == 0) return;
        produtoDaLinha(d, cd);
      },
      kRegras);
  // The running freight totals of the order move at once (not its production
  // value); a freight line is the whole order's, so its total is not
  // multiplied by the quantity.
  for (const char* n : {"qtitem", "vlunitario"})
    fr.onChange(
        n,
        [this](db::Field&) {
          db::Dataset& d = ds_.frete;
          const Currency antes = moeda(d, "vltotal");
          const Currency novo = moeda(d, "vlunitario").times(numero(d, "qtitem"));
          d.field("vltotal").setCurrency(novo);
          // An unchanged total does not put the header in edit.
          if (novo == antes) return;
          editarCabecalho();
          // With vlfretep at 200, a line going from 50 to 80 makes it 230, and vlfrete takes the
          // same 230 whatever the order's quantity.
          ds_.qry.field("vlfretep").setCurrency(moeda(ds_.qry, "vlfretep") + novo - antes);
          ds_.qry.field("vlfrete").setCurrency(moeda(ds_.qry, "vlfretep"));
        },
        kRegras);
  fr.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  fr.afterPost = [this](db::Dataset&) { TotalizarFrete(); };
  fr.afterDelete = [this](db::Dataset&) { TotalizarFrete(); };
}

// The full sum replaces the running figure after a post or a deletion. Both columns get the same
// value: lines of 200 and 50 give 250 in each, even for an order of 10 units.
void TControllerFormOrdProducao::TotalizarFrete() {
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  editarCabecalho();
  const Currency p = Currency::fromDouble(ds_.frete.sumDouble("vltotal"));
  ds_.qry.field("vlfretep").setCurrency(p);
  ds_.qry.field("vlfrete").setCurrency(p);
}

// Installs the rules of the outgoing lots. A lot's data is copied from a purchase-order item, and
// the lots together give the order's quantity.
void TControllerFormOrdProducao::ligarLote() {
  db::Dataset& l = ds_.lote;
  l.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    // The real code is drawn when the row is posted, so a lot that is typed and abandoned uses up
    // no number. Zero marks the row as still without one.
    d.field("cditordproducaolotesaida").setInteger(0);
    d.suspendGroup(kRegras);
    d.field("qtitem").setDouble(0);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  // The lot is a purchase-order item; one another order used is refused.
  l.onChange(
      "cditordcompra",
      [this](db::Field& f) {
        if (f.isNull() || f.asString().empty()) return;
        db::Dataset& d = ds_.lote;
        // Copied now because limpar empties this very field, and the message for a used lot still
        // needs the number typed.
        const std::string digitado = f.asString();
        db::Query i(session().confire());
        i.setSql(
            "SELECT I.CDORDPRODUCAO, I.PSBRUTO, I.PSTARA, I.QTUMIDADE, I.QTITEM, I.CDORDCOMPRA, I.VLUNITARIO, "
            "I.VLTOTAL, I.NUSEQUENCIA, I.NULOTE, T.NMTPITORDCOMPRA FROM ITORDCOMPRA I "
            "LEFT JOIN TPITORDCOMPRA T ON T.CDEMPRESA=I.CDEMPRESA AND T.CDTPITORDCOMPRA=I.CDTPITORDCOMPRA "
            "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDITORDCOMPRA=:CDITORDCOMPRA");
        i.setParam("CDEMPRESA", session().cdempresa());
        i.setParam("CDITORDCOMPRA", f.asInt64());
        i.open();
        // Empties the row's lot data after a refusal, the typed code included. The group is
        // suspended because the code's own rule is the one running.
        auto limpar = [&d] {
          d.suspendGroup(kRegras);
          for (const char* c : {"psbruto", "pstara", "qtumidade", "nmtpitordcompra", "cditordcompra", "qtitem"})
            setSe(d, c, core::Null{});
          d.resumeGroup(kRegras);
        };
        if (i.isEmpty()) {
          limpar();
          throw core::ValidationError("Registro inexistente.", "cditordcompra");
        }
        const std::int32_t outra = i.field("cdordproducao").asInteger();
        const std::int32_t esta = ds_.qry.field("cdordproducao").asInteger();
        // An item bound to this same order may be typed again; one bound to no order reads as 0
        // and is free.
        if (outra != 0 && outra != esta) {
          limpar();
          throw core::ValidationError(
              "Lote " + digitado + " já foi usado na ordem de produção " + std::to_string(outra) + ".", "cditordcompra");
        }
        // Quantity, unit value and total are copied as the purchase stored them. With the rules
        // active, the first two would recompute the total.
        d.suspendGroup(kRegras);
        for (const char* c : {"nmtpitordcompra", "psbruto", "pstara", "qtumidade", "qtitem", "cdordcompra", "vlunitario",
                              "vltotal", "nusequencia", "nulote"})
          setSe(d, c, i.field(c).value());
        d.resumeGroup(kRegras);
      },
      kRegras);
  for (const char* c : {"qtitem", "vlunitario"})
    l.onChange(
        c,
        [this](db::Field&) {
          // After the copy, a change of quantity or price on the screen does recompute the total:
          // 250 at 4 gives 1000.
          db::Dataset& d = ds_.lote;
          d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
        },
        kRegras);
  l.beforePost = [](db::Dataset& d) {
    // A lot without weight would add nothing to the order's quantity, which the lots determine.
    if (numero(d, "qtitem") == 0) throw core::ValidationError("Quantidade não pode ser zero.", "qtitem");
    // The code is drawn once, at the first post of a new row; a later edit keeps it.
    if (d.state() == db::Dataset::State::Insert && d.field("cditordproducaolotesaida").asInteger() == 0)
      d.field("cditordproducaolotesaida").setInt64(persistence::TGerar::GerarCodigo("itordproducaolotesaida"));
    ui::TRegistro::set_update(d);
  };
  // The order's quantity is what its lots weigh: the lots on screen read
  // again, the order posted with their weight (its own checks run) and kept
  // in edit; the lot row stays current, also when a step fails.
  l.afterPost = [this](db::Dataset& d) {
    // With no lots left there is no weight to take, so the order keeps its quantity.
    if (d.recordCount() == 0) return;
    db::DatasetPositionGuard linha(d);
    TitordproducaolotesaidaList lotes;
    lotes.Ler(d);
    editarCabecalho();
    // Writing the quantity runs the header's rule, which scales materials, resources and costs to
    // the new weight before the order is posted.
    ds_.qry.field("qtitem").setDouble(lotes.qtitem());
    ds_.qry.post();
    ds_.qry.edit();
  };
}

// Sets the appointment's hourly value from the type of its equipment, raised by the overtime
// percentage if there is one. Both the equipment rule and the overtime rule call it, and it starts
// from the type's price each time, so percentages do not pile up.
void TControllerFormOrdProducao::apontamentoEquipamento() {
  db::Dataset& d = ds_.apontamento;
  const db::Field f = d.field("cdequipamento");
  if (f.isNull() || f.asString().empty()) return;
  db::Query e(session().confire());
  e.setSql(
      "SELECT T.VLOPERACAO, E.CDTPEQUIPAMENTO FROM EQUIPAMENTO E LEFT JOIN TPEQUIPAMENTO T ON T.CDEMPRESA=E.CDEMPRESA AND "
      "T.CDTPEQUIPAMENTO=E.CDTPEQUIPAMENTO WHERE E.CDEMPRESA=:CDEMPRESA AND E.CDEQUIPAMENTO=:CDEQUIPAMENTO");
  e.setParam("CDEMPRESA", session().cdempresa());
  e.setParam("CDEQUIPAMENTO", f.asInt64());
  e.open();
  // Equipment without a type still gives a row, thanks to the left join, so an empty result means
  // that the code itself is unknown.
  if (e.isEmpty())
    throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Equipamento", "cdequipamento");
  // The step of the order its equipment's type does, when the appointment has none.
  if (d.field("cditordproducaorecurso").isNull() || d.field("cditordproducaorecurso").asInt64() == 0) {
    // Without an equipment type, or without a step of that type in the order, `etapa` is 0 and the
    // appointment stays without a step.
    const db::Field tipo = e.field("cdtpequipamento");
    const std::int32_t etapa =
        tipo.isNull() ? 0
                      : TItOrdProducaoRecurso::getCditordproducaorecurso(
                            ds_.qry.field("cdordproducao").isNull() ? 0 : ds_.qry.field("cdordproducao").asInteger(),
                            tipo.asInteger());
    if (etapa != 0) d.field("cditordproducaorecurso").setInt64(etapa);
  }
  Currency vl = moeda(e, "vloperacao");
  const db::Field extra = d.field("cdtphoraextra");
  // An empty overtime code leaves the plain value. With one, 80 an hour at 50% becomes 80 × 1.5 =
  // 120.
  if (!extra.isNull() && !extra.asString().empty()) {
    const double pr = TGetSQL::getDouble("SELECT PRHORAEXTRA FROM TPHORAEXTRA WHERE CDEMPRESA=:E AND CDTPHORAEXTRA=:T",
                                         {{"E", session().cdempresa()}, {"T", extra.asInt64()}});
    vl = vl.times(1.0 + pr / 100.0);
  }
  d.field("vlunitario").setCurrency(vl);
}

// Installs the rules of the appointments. Hours give the duration, equipment and overtime give the
// hourly value, and posting brings times, date and total into agreement.
void TControllerFormOrdProducao::ligarApontamento() {
  db::Dataset& a = ds_.apontamento;
  a.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cdapontamento").setInt64(persistence::TGerar::GerarCodigo("apontamento"));
    // The database server's clock is read once and used for the four start and end fields, so they
    // agree whatever the workstation's clock says.
    const core::DateTime agora = TGetSQL::getTimeStamp("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE");
    // Start and end are the same moment here, and writing them with the rules active would compute
    // a duration for each field.
    d.suspendGroup(kRegras);
    d.field("hrfim").setValue(core::Time(agora));
    d.field("tsfim").setDateTime(agora);
    d.field("tsinicio").setDateTime(agora);
    d.field("hrinicio").setValue(core::Time(agora));
    d.field("hrduracao").setValue(core::Time::fromCivil(0, 0, 0));
    d.field("cdstapontamento").setInteger(2);
    d.field("cdtphoraextra").setInteger(1);
    d.field("cdtpapontamento").setInteger(1);
    for (const char* c : {"qtproducao", "qtrefugo", "qtduracao"}) d.field(c).setDouble(0);
    if (Tipo("boapontamentodtemissao") && !ds_.qry.field("dtemissao").isNull())
      d.field("dtemissao").setValue(ds_.qry.field("dtemissao").value());
    else
      d.field("dtemissao").setDate(core::Date(agora));
    d.resumeGroup(kRegras);
    // The type's default employee and equipment are set after the rules are resumed, so that their
    // own rules run: the employee is checked and named, and the equipment brings its hourly value
    // and step.
    if (const std::int32_t f = CodigoTipo("cdfuncionario"); f != 0) d.field("cdfuncionario").setInteger(f);
    if (const std::int32_t e = CodigoTipo("cdequipamento"); e != 0) d.field("cdequipamento").setInteger(e);
    ui::TRegistro::set_insert(d);
  };
  // The hour fields give the duration of the day's span.
  for (const char* c : {"hrinicio", "hrfim"})
    a.onChange(
        c,
        [this](db::Field&) {
          db::Dataset& d = ds_.apontamento;
          if (d.field("hrinicio").isNull() || d.field("hrfim").isNull()) return;
          // An end before the start is read as the next day: 22:00 to 06:00 is -16 hours, and
          // adding 24 gives 8.
          std::int64_t ms = d.field("hrfim").asTime().msOfDay() - d.field("hrinicio").asTime().msOfDay();
          if (ms < 0) ms += core::DateTime::kMsPerDay;
          // Writing hrduracao would run its own rule, which rounds to two decimals. Suspended,
          // 1:40 keeps 1.6666... in qtduracao where the rule would put 1.67.
          d.suspendGroup(kRegras);
          d.field("hrduracao").setValue(core::Time(core::DateTime::fromMs(ms)));
          d.field("qtduracao").setDouble(HorasDuracao(ms));
          d.resumeGroup(kRegras);
        },
        kRegras);
  a.onChange(
      "hrduracao",
      [this](db::Field& f) {
        if (f.isNull()) return;
        // A duration typed directly changes the quantity of hours, but not the start and end.
        ds_.apontamento.field("qtduracao").setDouble(HorasDigitadas(f.asTime()));
      },
      kRegras);
  a.onChange(
      "cdequipamento", [this](db::Field&) { apontamentoEquipamento(); }, kRegras);
  a.onChange(
      "cdtphoraextra",
      [this](db::Field&) {
        // The overtime percentage is applied to the equipment's price, so without equipment there
        // is nothing to recompute.
        const db::Field e = ds_.apontamento.field("cdequipamento");
        if (!e.isNull() && !e.asString().empty()) apontamentoEquipamento();
      },
      kRegras);
  // An employee who may not appoint is refused, not kept on the appointment.
  a.onValidate(
      "cdfuncionario",
      [this](db::Field& f) {
        db::Dataset& d = ds_.apontamento;
        if (f.isNull() || f.asString().empty()) {
          setSe(d, "nmfuncionario", core::Null{});
          return;
        }
        db::Query q(session().confire());
        q.setSql(
            "SELECT F.NMFUNCIONARIO, C.BOAPONTAMENTO FROM FUNCIONARIO F LEFT JOIN FUNCAO C ON C.CDEMPRESA=F.CDEMPRESA AND "
            "C.CDFUNCAO=F.CDFUNCAO WHERE F.CDEMPRESA=:CDEMPRESA AND F.CDFUNCIONARIO=:CDFUNCIONARIO");
        q.setParam("CDEMPRESA", session().cdempresa());
        q.setParam("CDFUNCIONARIO", f.asInt64());
        q.open();
        if (q.isEmpty())
          throw core::ValidationError("Código " + f.asString() + " inexistente na tabela Funcionário", "cdfuncionario");
        // The permission belongs to the employee's function. An employee without a function gets a
        // null from the left join, which does not count as "S", and is refused.
        if (!marcado(q, "boapontamento"))
          throw core::ValidationError("Função do funcionário não permite apontar.", "cdfuncionario");
        setSe(d, "nmfuncionario", q.field("nmfuncionario").value());
      },
      kRegras);
  // Builds the rule of one measurement: what was removed is the initial less the final figure. A
  // diameter of 300 brought to 297.5 gives 2.5, and while the final one is empty the result equals
  // the initial.
  auto desbaste = [this](const char* inicial, const char* final_, const char* resultado) {
    return [this, inicial, final_, resultado](db::Field&) {
      db::Dataset& d = ds_.apontamento;
      d.field(resultado).setDouble(numero(d, inicial) - numero(d, final_));
    };
  };
  for (const char* c : {"qtdiametroinicial", "qtdiametrofinal"})
    a.onChange(c, desbaste("qtdiametroinicial", "qtdiametrofinal", "qtdesbastediametro"), kRegras);
  for (const char* c : {"qtespessurainicial", "qtespessurafinal"})
    a.onChange(c, desbaste("qtespessurainicial", "qtespessurafinal", "qtdesbasteespessura"), kRegras);
  a.beforePost = [this](db::Dataset& d) {
    // The day, hours and duration are brought into line below, and their own rules would recompute
    // what is being written.
    d.suspendGroup(kRegras);
    // Resumes the rules also when one of the checks below throws; otherwise the row would stay on
    // screen with its rules off.
    struct Retomar {
      db::Dataset& d;
      ~Retomar() { d.resumeGroup(kRegras); }
    } retomar{d};
    if (!Tipo("boapontamentodatahora")) {
      // The times of the appointment's day.
      const core::Time ini = d.field("hrinicio").asTime(), fim = d.field("hrfim").asTime();
      // In this mode start and end belong to the same day, the appointment's, so an end before the
      // start is an error. Equal times pass.
      if (fim.msOfDay() < ini.msOfDay())
        throw core::ValidationError("Hora de início não pode ser maior do que a hora fim.", "hrfim");
      const core::DateTime dia = d.field("dtemissao").asDate().dateTime();
      // The timestamps are the day plus the time of day, cut to whole seconds: 08:30:15.700 is
      // stored as 08:30:15.
      d.field("tsinicio").setDateTime(core::DateTime::fromMs(dia.ms() + ini.msOfDay() / 1000 * 1000));
      d.field("tsfim").setDateTime(core::DateTime::fromMs(dia.ms() + fim.msOfDay() / 1000 * 1000));
    } else {
      // Start and end as timestamps: the duration is their whole span.
      const core::DateTime ini = d.field("tsinicio").asDateTime(), fim = d.field("tsfim").asDateTime();
      if (fim.ms() < ini.ms()) throw core::ValidationError("Início não pode ser maior do que Fim.", "tsfim");
      const std::int64_t ms = fim.ms() - ini.ms();
      d.field("dtemissao").setDate(core::Date(ini));
      d.field("hrinicio").setValue(core::Time(ini));
      d.field("hrfim").setValue(core::Time(fim));
      d.field("hrduracao").setValue(core::Time(core::DateTime::fromMs(ms)));
      // Taken from the whole span in milliseconds, so 26 hours count as 26, which a time of day
      // could not hold.
      d.field("qtduracao").setDouble(HorasDuracao(ms));
    }
    // Computed last, once the duration is settled: 1.5 hours at 80 give 120.
    d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtduracao")));
    ui::TRegistro::set_update(d);
  };
}

// Collects the appointments on screen that the database does not have yet. The guard returns the
// cursor to the user's row, and a closed dataset gives an empty list.
std::vector<TApontamento> TControllerFormOrdProducao::ApontamentosNovos() const {
  std::vector<TApontamento> novos;
  db::Dataset& a = ds_.apontamento;
  if (!a.active()) return novos;
  db::DatasetPositionGuard guarda(a);
  for (a.first(); !a.eof(); a.next()) {
    TApontamento ap;
    ap.Select(a);
    // Appointments not tied to a step, or without a code, are left out before the database is
    // asked.
    if (ap.cditordproducaorecurso == 0 || ap.cdapontamento == 0) continue;
    // The code is drawn when the row is created, so having one does not mean it was saved; the
    // table itself has to be asked.
    if (TGetSQL::getInt("SELECT COUNT(*) FROM APONTAMENTO WHERE CDEMPRESA=:E AND CDAPONTAMENTO=:A",
                        {{"E", session().cdempresa()}, {"A", ap.cdapontamento}}) > 0)
      continue;
    if (ap.cdempresa == 0) ap.cdempresa = session().cdempresa();
    novos.push_back(std::move(ap));
  }
  return novos;
}

// Replaces the order's appointments with one per finished product, using the product's hours and
// the header's employee and equipment. The requirements are checked before anything is deleted, so
// a refusal for a missing field leaves the former appointments in place.
void TControllerFormOrdProducao::GerarApontamentoProdutoAcabado() {
  if (!Tipo("boapontamentoprodutoacabado")) return;
  if (!Tipo("booutros"))
    throw core::ValidationError(
        "Para gerar apontamento do produto acabado a propriedade \"Outros\" deve estar ativada no tipo de ordem de "
        "produção.");
  db::Dataset& q = ds_.qry;
  if (q.field("cdfuncionario").isNull() || q.field("cdfuncionario").asInteger() == 0)
    throw core::ValidationError("Funcionário é um campo obrigatório.", "cdfuncionario");
  db::Dataset& p = ds_.produto;
  // The products are gone through once just to check their hours. Testing while generating would
  // leave part of the appointments made when a later row lacks a time.
  bool preenchido = true;
  for (p.first(); !p.eof(); p.next())
    if (p.field("hrinicio").isNull() || p.field("hrfim").isNull()) preenchido = false;
  p.first();
  if (!preenchido) throw core::ValidationError("Horário é um campo obrigatório no produto acabado.", "hrfim");
  db::Dataset& a = ds_.apontamento;
  a.first();
  while (!a.isEmpty()) a.deleteRecord();
  for (p.first(); !p.eof(); p.next()) {
    // Appending runs the rules for a new appointment, which supply its code, status and the type's
    // defaults; the lines below then overwrite what the header and the product determine.
    a.append();
    a.field("cdfuncionario").setValue(q.field("cdfuncionario").value());
    // A header without equipment leaves the type's default equipment in place.
    if (!q.field("cdequipamento").isNull() && q.field("cdequipamento").asInteger() != 0)
      a.field("cdequipamento").setValue(q.field("cdequipamento").value());
    // Writing the hours runs their rules, so the duration need not be set here.
    a.field("hrinicio").setValue(p.field("hrinicio").value());
    a.field("hrfim").setValue(p.field("hrfim").value());
    a.field("dtemissao").setValue(q.field("dtemissao").value());
    // Posting validates the hours, builds the timestamps on the order's emission date and computes
    // the value.
    a.post();
  }
  p.first();
}

}  // namespace orvane::production
