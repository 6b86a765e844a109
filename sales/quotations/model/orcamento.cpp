/*
 * Runs the business steps around a sales quotation: requisitions and purchase quotations from its
 * materials, payment rows, status history, critical analysis, process methods, import of external
 * orders and copies. The usual path is to read and compute in memory, then write related rows
 * together through `emTransacao`. Copies are split the same way: `PrepararCopia` builds an item
 * with its details and `GravarCopia` inserts it, for a single item as for a whole quotation. Two
 * process-wide callbacks supply the dialogs for critical analysis and justification. Company, user
 * and computer come from the session, which must exist before these methods run.
 */
#include "sales/quotations/model/orcamento.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "session/payment/orm/condpagto.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "production/orders/controller/ordproducao.h"
#include "production/orders/orm/ordproducao.h"
#include "purchasing/quotations/orm/pedidomaterial.h"
#include "sales/orders/model/aprovacao.h"
#include "sales/orders/orm/arredondamento.h"
#include "sales/orders/orm/transacao.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"

namespace orvane::sales {

namespace db = platform::db;
namespace fs = std::filesystem;
using core::Currency;
using persistence::session;
using persistence::TGerar;
using persistence::TGetSQL;

namespace {

// The static lives inside the function, so it exists from its first use and is shared by the whole
// process. It starts empty, so it has to be tested before it is called.
AnaliseCritica& dialogoAnalise() {
  static AnaliseCritica d;
  return d;
}
Justificativa& dialogoJustificativa() {
  static Justificativa d;
  return d;
}

// Runs `f` in a transaction of its own and commits once it has returned; an exception leaves
// before the commit. The result is held in a variable, so `f` must return a value, which is why
// bodies with nothing to report end in `return 0`.
template <class F>
auto emTransacao(F&& f) {
  db::Transaction tr(session().confire());
  auto r = f(tr);
  tr.commit();
  return r;
}

std::int64_t empresa() { return session().cdempresa(); }

core::Date hoje(db::Transaction& tr) { return core::Date(agoraEm(tr)); }

// Opens a transaction just to read the day, for callers that hold none at that point.
core::Date dataBanco() {
  return emTransacao([](db::Transaction& tr) { return hoje(tr); });
}

// Whole days from `b` to `a`, positive when `a` is the later one: 16 May against 1 May gives 15.
std::int64_t dias(core::Date a, core::Date b) {
  return (a.dateTime().ms() - b.dateTime().ms()) / core::DateTime::kMsPerDay;
}

core::Date maisDias(core::Date d, std::int64_t n) { return core::Date(d.dateTime().addDays(n)); }

// A stamped insert of a record without audit columns of its own.
template <class R>
void inserirSimples(db::Transaction& tr, R& r) {
  tr.execute(r.SQLInsert(), r.AllParams());
}

// The customer's flag that a quotation copy hands down to `ObterAlicms` when the tax rates are
// taken again from the type.
std::string bonaceitaretDo(std::int64_t cdcliente) {
  return TGetSQL::getStr("select bonaceitaret from cliente where cdempresa=:e and cdcliente=:c",
                         {{"e", empresa()}, {"c", cdcliente}});
}

}  // namespace

void setAnaliseCritica(AnaliseCritica d) { dialogoAnalise() = std::move(d); }
// Installing an empty callback brings back the default: the session's text prompt for the
// justification, and a plain "not done" for the critical analysis.
void setJustificativa(Justificativa d) { dialogoJustificativa() = std::move(d); }

// With no dialog installed the answer is false, so `SetStatus` then refuses every change that
// demands the analysis.
bool executarAnaliseCritica(const std::string& cdorcamento, const std::string& cditorcamento) {
  return dialogoAnalise() ? dialogoAnalise()(cdorcamento, cditorcamento) : false;
}

namespace {

// An installed dialog replaces the session prompt completely. False means that no text was given;
// the session prompt then leaves `texto` as it was.
bool pedirJustificativa(const std::string& titulo, std::string& texto) {
  if (dialogoJustificativa()) return dialogoJustificativa()(titulo, texto);
  std::optional<std::string> t = session().interaction().askText(titulo, "Justificativa", false);
  if (!t) return false;
  texto = *t;
  return true;
}

}  // namespace

// ------------------------------------------------------------------ requisition

std::int32_t TModelOrcamento::GerarRequisicao(std::int64_t cdempresa, std::int32_t cdorcamento) {
  // One material row of a production order, copied out of the cursor so that the read-only
  // transaction is over before the person is asked anything or codes are drawn.
  struct Material {
    std::int32_t cditordproducaomaterial, cdordproducao, cdproduto;
    std::string cddigitado, dsformula;
    double qtitem, qtpeca, qtpesounitario;
    core::Value dtpreventrega;
    bool requisitado;
  };
  std::vector<Material> materiais;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    // The joins lead from the quotation's items through sales order items to production orders and
    // their materials, so a quotation without production orders yields no row. The subselect
    // counts the requisition items already made for the same material row; that count keeps a
    // second run from requesting it again.
    db::Statement st(
        tr,
        "select itordproducaomaterial.cditordproducaomaterial, itordproducaomaterial.cdordproducao, "
        "itordproducaomaterial.cdproduto, itordproducaomaterial.cddigitado, itordproducaomaterial.dsformula, "
        "itordproducaomaterial.qtitem, itordproducaomaterial.qtpeca, itordproducaomaterial.qtpesounitario, "
        "itordproducaomaterial.dtpreventrega, (select count(*) from itrequisicao r where r.cdempresa="
        "itordproducaomaterial.cdempresa and r.cditordproducaomaterial=itordproducaomaterial.cditordproducaomaterial) "
        "from ordproducao inner join itpedido on itpedido.cdempresa=ordproducao.cdempresa and "
        "itpedido.cditpedido=ordproducao.cditpedido inner join itorcamento on itorcamento.cdempresa=itpedido.cdempresa "
        "and itorcamento.cditorcamento=itpedido.cditorcamento inner join itordproducaomaterial on "
        "itordproducaomaterial.cdempresa=ordproducao.cdempresa and "
        "itordproducaomaterial.cdordproducao=ordproducao.cdordproducao where itorcamento.cdempresa=:e and "
        "itorcamento.cdorcamento=:o order by itordproducaomaterial.cditordproducaomaterial");
    st.set("e", cdempresa);
    st.set("o", cdorcamento);
    st.execute();
    while (st.fetch()) {
      // Null numbers become 0 and null texts become empty. The expected delivery date stays a raw
      // value and goes into the insert as it was read.
      Material m{static_cast<std::int32_t>(st.asInt64(0)),
                 static_cast<std::int32_t>(st.isNull(1) ? 0 : st.asInt64(1)),
                 static_cast<std::int32_t>(st.isNull(2) ? 0 : st.asInt64(2)),
                 st.isNull(3) ? std::string() : st.asString(3),
                 st.isNull(4) ? std::string() : st.asString(4),
                 st.isNull(5) ? 0 : st.asDouble(5),
                 st.isNull(6) ? 0 : st.asDouble(6),
                 st.isNull(7) ? 0 : st.asDouble(7),
                 st.value(8),
                 st.asInt64(9) > 0};
      materiais.push_back(std::move(m));
    }
    tr.commit();
  }
  // -1 tells the caller that the quotation has no production material at all, while materials that
  // exist but leave nothing to request raise an error further down.
  if (materiais.empty()) return -1;
  // These are pointers into `materiais`, valid only because that vector does not change after this
  // point.
  std::vector<const Material*> tomados;
  for (const Material& m : materiais) {
    // A material already on a requisition is passed over without a word, and this test comes
    // first, so the message about a zero quantity appears only for materials still open.
    if (m.requisitado) continue;
    if (m.qtitem == 0) {
      session().interaction().ask(core::MessageKind::Information,
                                  "A quantidade está zerada no produto " + m.cddigitado +
                                      ".\rNão fará parte da requisição.",
                                  core::ButtonOk);
      continue;
    }
    tomados.push_back(&m);
  }
  if (tomados.empty())
    throw core::ValidationError("Requisição não foi gerada.\rA quantidade está zerada nos produtos.");
  const std::int32_t cdrequisicao = TGerar::GerarCodigo("requisicao");
  std::vector<std::int32_t> codigos;
  // One code per material taken, drawn before the write transaction opens; `codigos[i]` belongs to
  // `tomados[i]`, so both must keep the same length and order.
  for (std::size_t i = 0; i < tomados.size(); ++i) codigos.push_back(TGerar::GerarCodigo("itrequisicao"));
  emTransacao([&](db::Transaction& tr) {
    // A single timestamp serves the header and its items, and they are committed together, so the
    // issue date and all audit stamps agree.
    const core::DateTime agora = agoraEm(tr);
    const std::int32_t u = session().cdusuario(), c = session().cdcomputador();
    tr.execute("insert into requisicao (cdempresa, cdrequisicao, dtemissao, cdusuarioi, cdusuarioa, cdcomputadori, "
               "cdcomputadora, tsinclusao, tsalteracao) values (:e, :r, :d, :u, :u, :c, :c, :t, :t)",
               {{"e", cdempresa}, {"r", cdrequisicao}, {"d", core::Date(agora)}, {"u", u}, {"c", c}, {"t", agora}});
    for (std::size_t i = 0; i < tomados.size(); ++i) {
      const Material& m = *tomados[i];
      tr.execute("insert into itrequisicao (cdempresa, cditrequisicao, cdrequisicao, cdproduto, cdordproducao, "
                 "cditordproducaomaterial, cddigitado, qtitem, dtprevista, qtpeca, qtpesounitario, dsformula, "
                 "cdusuarioi, cdusuarioa, cdcomputadori, cdcomputadora, tsinclusao, tsalteracao) values (:e, :i, :r, "
                 ":p, :op, :m, :dig, :q, :dt, :pc, :ps, :f, :u, :u, :c, :c, :t, :t)",
                 {{"e", cdempresa}, {"i", codigos[i]}, {"r", cdrequisicao}, {"p", m.cdproduto},
                  {"op", m.cdordproducao}, {"m", m.cditordproducaomaterial}, {"dig", m.cddigitado}, {"q", m.qtitem},
                  {"dt", m.dtpreventrega}, {"pc", m.qtpeca}, {"ps", m.qtpesounitario}, {"f", m.dsformula},
                  {"u", u}, {"c", c}, {"t", agora}});
    }
    return 0;
  });
  return cdrequisicao;
}

// ------------------------------------------------------------------ purchase quotations

namespace {

// Fills a purchase quotation in memory only. Its code is already drawn, so items can refer to it
// before the caller inserts it.
purchasing::TPedidoMaterial novaCotacao(std::int32_t cdtppedidomaterial, core::Date dia) {
  purchasing::TPedidoMaterial p;
  p.cdempresa = empresa();
  p.cdpedidomaterial = TGerar::GerarCodigo("pedidomaterial");
  p.cdstpedidomaterial = 1;
  p.cdtppedidomaterial = cdtppedidomaterial;
  p.dtemissao = dia;
  p.dtemprego = dia;
  return p;
}

}  // namespace

// Makes one purchase quotation with a single item for each distinct material. The quantities come
// from the process materials stored for the items' products, not from the quotation's own material
// rows, and equal materials are added up: 2 per unit on 5 units plus 3 per unit on 4 units
// requests 22.
void TModelOrcamento::GerarCotacao(TOrcamento& orcamento, std::string& codigos) {
  codigos.clear();
  orcamento.itorcamento.Ler(orcamento.cdorcamento);
  std::vector<std::pair<std::int32_t, double>> produtos;  // material product, accumulated quantity
  for (const auto& i : orcamento.itorcamento.items) {
    stock::TitprodutomaterialList materiais;
    materiais.Ler(i->cdproduto, "cdproduto");
    for (const auto& m : materiais.items) {
      // The linear search keeps the materials in the order they were first met, which is also the
      // order of the purchase quotations and of the codes returned.
      auto it = std::find_if(produtos.begin(), produtos.end(),
                             [&](const auto& p) { return p.first == m->cdprodutomaterial; });
      // `insert` returns the position of the new element, which is usable even when the vector had
      // to move its storage.
      if (it == produtos.end()) it = produtos.insert(produtos.end(), {m->cdprodutomaterial, 0.0});
      it->second += m->qtitem * i->qtitem;
    }
  }
  // `codigos` was cleared at the start, so an empty text tells the caller that nothing was made.
  if (produtos.empty()) return;
  const core::Date dia = dataBanco();
  std::vector<purchasing::TPedidoMaterial> cotacoes;
  purchasing::TitpedidomaterialList itens;
  for (const auto& [produto, qt] : produtos) {
    cotacoes.push_back(novaCotacao(orcamento.tporcamento.cdtppedidomaterial, dia));
    purchasing::TItPedidoMaterial* it = itens.New();
    it->cdempresa = empresa();
    it->cditpedidomaterial = TGerar::GerarCodigo("itpedidomaterial");
    it->cdpedidomaterial = cotacoes.back().cdpedidomaterial;
    it->cdproduto = produto;
    it->cddigitado = std::to_string(produto);
    it->qtsolicitada = qt;
  }
  emTransacao([&](db::Transaction& tr) {
    const core::DateTime agora = agoraEm(tr);
    for (auto& c : cotacoes) inserirEm(tr, c, agora);
    itens.Inserir(tr, agora);
    return 0;
  });
  // Filled only after the commit, so a failed write hands back no codes. They are separated by a
  // carriage return with none at the end: 41 and 42 give "41\r42".
  for (std::size_t k = 0; k < cotacoes.size(); ++k)
    codigos += (k ? "\r" : "") + std::to_string(cotacoes[k].cdpedidomaterial);
}

// Unlike `GerarCotacao`, this makes a single purchase quotation, linked to the sales quotation by
// `cdorcamento`, with one item per distinct product. It reads the quotation's own material rows
// and takes its type from `cdtppedidomaterialitorcamento`.
std::int32_t TModelOrcamento::GerarCotacaoItOrcamento(TOrcamento& orcamento) {
  purchasing::TPedidoMaterial cotacao =
      novaCotacao(orcamento.tporcamento.cdtppedidomaterialitorcamento, dataBanco());
  cotacao.cdorcamento = orcamento.cdorcamento;
  purchasing::TitpedidomaterialList itens;
  orcamento.itorcamento.Ler(orcamento.cdorcamento);
  const bool peca = orcamento.tporcamento.bocaldeiraria == "S";
  for (auto& i : orcamento.itorcamento.items) {
    i->itorcamentomaterial.LerItem(i->cditorcamento);
    // Material rows hold quantities per unit of the markup multiplier.
    const double k = i->multiplicador(peca);
    for (const auto& m : i->itorcamentomaterial.items) {
      int x = itens.IndiceProduto(m->cdproduto);
      // The first row of a product sets its price, formula, typed code and last quoted value.
      // Later rows of the same product, even under another quotation item, only add to the amounts
      // below.
      if (x < 0) {
        purchasing::TItPedidoMaterial* it = itens.New();
        it->cdempresa = empresa();
        it->cditpedidomaterial = TGerar::GerarCodigo("itpedidomaterial");
        it->cdpedidomaterial = cotacao.cdpedidomaterial;
        it->cdproduto = m->cdproduto;
        it->cddigitado = m->cddigitado;
        it->vlorcamento = m->vlunitario;
        it->dsformula = m->dsformula;
        it->vlultimacotacao = purchasing::TModelItPedidoMaterial::VlUltimaCotacao(m->cdproduto, empresa());
        x = itens.Count() - 1;
      }
      purchasing::TItPedidoMaterial& it = itens[x];
      // Only the quantity is scaled by the multiplier; pieces and unit weight are added as they
      // stand. With a multiplier of 10, rows of 2 and 3 for one product request 50.
      it.qtsolicitada += m->qtitem * k;
      it.qtpeca += m->qtpeca;
      it.qtpesounitario += m->qtpesounitario;
    }
  }
  emTransacao([&](db::Transaction& tr) {
    const core::DateTime agora = agoraEm(tr);
    inserirEm(tr, cotacao, agora);
    itens.Inserir(tr, agora);
    return 0;
  });
  return cotacao.cdpedidomaterial;
}

// ------------------------------------------------------------------ payment rows

bool TModelOrcamento::GerarDuplicata(TOrcamento& o) {
  // Cleared before the payment condition is tested, so a return of false also means that the
  // payment rows held in memory are gone.
  o.orcamentotpag.Clear();
  if (o.cdcondpagto == 0) return false;
  masterdata::TCondpagto& c = o.condpagto();
  c.Select(empresa(), o.cdcondpagto);
  c.itcondpagto.Ler("cdcondpagto=" + std::to_string(o.cdcondpagto), "nudias");
  // `GerarParcela` receives the issue date and the total in this record and leaves its result in
  // `c.parcela`. The condition's own lines must be loaded by then, which is why they are read just
  // above.
  masterdata::TRecParcela r;
  r.dtemissao = o.dtemissao;
  r.valor = o.vltotal;
  c.GerarParcela(r);
  for (const auto& p : c.parcela.items) {
    // The rows are built in memory with their codes drawn; inserting them is left to the caller.
    // Payment means, card brand and charge type are the same on each row, and only due date and
    // value differ.
    TOrcamentoTPag* l = o.orcamentotpag.New();
    l->cdempresa = o.cdempresa;
    l->cdorcamentotpag = TGerar::GerarCodigo("orcamentotpag");
    l->cdorcamento = o.cdorcamento;
    l->cdtpag = o.cdtpag;
    l->cdtband = o.cdtband;
    l->cdtpcobranca = o.cdtpcobranca;
    l->dtprorrogacao = p->dtvencimento;
    l->vlorcamentotpag = p->valor;
  }
  return true;
}

// ------------------------------------------------------------------ status

bool TModelOrcamento::SetStatus(TOrcamento& o, std::int32_t cdstorcamento) {
  // The analysis is demanded only when the quotation type and the target status both ask for it,
  // and the dialog is the last condition, so it does not open otherwise. A refusal returns here,
  // before a history code is drawn or anything is written.
  if (o.tporcamento.boanalisecritica == "S" &&
      persistence::XRegistro::CodeToBool("storcamento", "boanalisecritica", cdstorcamento) &&
      !executarAnaliseCritica(std::to_string(o.cdorcamento), ""))
    return false;
  std::string justificativa;
  // Declining the justification does not stop the change; the history row is then stored with an
  // empty text.
  if (o.tporcamento.bojustificarmudancastatus == "S" && !pedirJustificativa("Justificar mudança de status", justificativa))
    justificativa.clear();
  THStOrcamento h;
  h.cdempresa = empresa();
  h.cdhstorcamento = TGerar::GerarCodigo("hstorcamento");
  h.cdorcamento = o.cdorcamento;
  h.cdstorcamento = cdstorcamento;
  h.cdusuario = session().cdusuario();
  h.cdcomputador = session().cdcomputador();
  h.dsjustificativa = justificativa;
  // The new status and its history row are committed together, so neither can be stored without
  // the other.
  emTransacao([&](db::Transaction& tr) {
    tr.execute("update orcamento set cdstorcamento=:s where cdempresa=:e and cdorcamento=:o",
               {{"s", cdstorcamento}, {"e", empresa()}, {"o", o.cdorcamento}});
    h.tshistorico = agoraEm(tr);
    inserirSimples(tr, h);
    return 0;
  });
  // The object in memory follows only after the commit, so it keeps its old status when the write
  // throws.
  o.cdstorcamento = cdstorcamento;
  return true;
}

// Asks only when the type requires a justification and the caller brought none. A text passed in
// comes back unchanged, even when the type does not require one.
std::string TModelOrcamento::JustificativaMudancaStatus(const TOrcamento& o, std::string justificativa) {
  if (o.tporcamento.bojustificarmudancastatus == "S" && justificativa.empty() &&
      !pedirJustificativa("Justificar mudança de status", justificativa))
    justificativa.clear();
  return justificativa;
}

// Writes the history row alone. Unlike `SetStatus`, it neither updates the quotation's row nor
// `o.cdstorcamento`, and it does not ask for the critical analysis, so those steps stay with the
// caller.
bool TModelOrcamento::RegistrarMudancaStatus(TOrcamento& o, std::int32_t cdstorcamento, std::string justificativa) {
  justificativa = JustificativaMudancaStatus(o, std::move(justificativa));
  THStOrcamento h;
  h.cdempresa = empresa();
  h.cdhstorcamento = TGerar::GerarCodigo("hstorcamento");
  h.cdorcamento = o.cdorcamento;
  h.cdstorcamento = cdstorcamento;
  h.cdusuario = session().cdusuario();
  h.cdcomputador = session().cdcomputador();
  h.dsjustificativa = justificativa;
  return emTransacao([&](db::Transaction& tr) {
    h.tshistorico = agoraEm(tr);
    inserirSimples(tr, h);
    return true;
  });
}

// ------------------------------------------------------------------ critical analysis

bool TModelOrcamento::AnaliseCriticaFoiFeito(std::int32_t cdorcamento) {
  return TGetSQL::getInt("select count(*) from analisecritica where cdempresa=:e and cdorcamento=:o",
                         {{"e", empresa()}, {"o", cdorcamento}}) > 0;
}

namespace {

// Turns a typed code into a number, or -1 when it is empty or holds anything but digits, a sign
// included. The limit of 18 digits keeps `stoll` from overflowing, since the largest 64-bit value
// has 19: "120" gives 120 and "12a" gives -1.
std::int64_t codigoDe(const std::string& texto) {
  const std::string t = core::trimBlanks(texto);
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoll(t);
}

}  // namespace

// A text that is not a code is queried as -1 instead of raising an error.
bool TModelOrcamento::AnaliseCriticaItemFoiFeito(const std::string& cditorcamento) {
  return TGetSQL::getInt("select count(*) from analisecritica where cdempresa=:e and cditorcamento=:i",
                         {{"e", empresa()}, {"i", codigoDe(cditorcamento)}}) > 0;
}

// Status 3 is the same one that makes `calcular_acrescimo_analise_critica` leave the surcharge
// alone.
bool TModelOrcamento::AnaliseCriticaItemRestrita(const std::string& cditorcamento) {
  return TGetSQL::getInt("select count(*) from analisecritica where cdempresa=:e and cdstanalisecritica=3 and "
                         "cditorcamento=:i",
                         {{"e", empresa()}, {"i", codigoDe(cditorcamento)}}) > 0;
}

// Replaces the item's surcharge with the sum of the answer values of its critical analysis and
// moves the quotation's total by the difference. With a total of 1000, an old surcharge of 50 and
// answers adding up to 80, the total goes to 950 and then to 1030.
void TModelOrcamento::calcular_acrescimo_analise_critica(const std::string& cditorcamento) {
  const std::int64_t item = codigoDe(cditorcamento);
  if (item < 0) return;
  emTransacao([&](db::Transaction& tr) {
    // The left joins keep the item's row when it has no analysis or no answers; status and sum
    // then come back null.
    db::Statement st(
        tr,
        "select itorcamento.vlacrescimo,itorcamento.cdorcamento,analisecritica.cdstanalisecritica,"
        "sum(itanalisecriticaresposta.vlunitario) vlunitario from itorcamento left join analisecritica on "
        "analisecritica.cdempresa=itorcamento.cdempresa and analisecritica.cditorcamento=itorcamento.cditorcamento "
        "left join itanalisecritica on itanalisecritica.cdempresa=analisecritica.cdempresa and "
        "itanalisecritica.cdanalisecritica=analisecritica.cdanalisecritica left join itanalisecriticaresposta on "
        "itanalisecriticaresposta.cdempresa=itanalisecritica.cdempresa and "
        "itanalisecriticaresposta.cditanalisecritica=itanalisecritica.cditanalisecritica where "
        "itorcamento.cdempresa=:e and itorcamento.cditorcamento=:i group by itorcamento.vlacrescimo,"
        "itorcamento.cdorcamento,analisecritica.cdstanalisecritica");
    st.set("e", empresa());
    st.set("i", item);
    st.execute();
    if (!st.fetch()) return 0;
    Currency antigo, soma;
    persistence::detail::assignValue(antigo, st.value(0));
    const std::int64_t cdorcamento = st.asInt64(1);
    const std::int64_t status = st.isNull(2) ? 0 : st.asInt64(2);
    persistence::detail::assignValue(soma, st.value(3));
    st.closeCursor();
    // An analysis in status 3 changes neither the surcharge nor the total.
    if (status == 3) return 0;
    const db::Params o{{"e", empresa()}, {"o", cdorcamento}};
    // The old surcharge is taken out and the new one put in by relative updates, so the database
    // works on the total it has stored and not on one read earlier. All three updates share this
    // transaction; with only part of them the total would no longer match the item.
    tr.execute("update orcamento set vltotal=vltotal-:v where cdempresa=:e and cdorcamento=:o",
               {{"v", antigo}, {"e", empresa()}, {"o", cdorcamento}});
    tr.execute("update itorcamento set vlacrescimo=:v where cdempresa=:e and cditorcamento=:i",
               {{"v", soma}, {"e", empresa()}, {"i", item}});
    tr.execute("update orcamento set vltotal=vltotal+:v where cdempresa=:e and cdorcamento=:o",
               {{"v", soma}, {"e", empresa()}, {"o", cdorcamento}});
    return 0;
  });
}

// ------------------------------------------------------------------ process method

namespace {

// The item's product gets the item's material, resource and cost rows as its
// process method (its old rows deleted), within `tr`.
void metodoDoItem(db::Transaction& tr, TITOrcamento& i, core::DateTime agora) {
  const std::int64_t e = empresa();
  // A table name cannot be bound as a parameter, so it is joined in from this fixed list, while
  // the codes are bound.
  for (const char* t : {"itprodutomaterial", "itprodutorecurso", "itprodutocusto"})
    tr.execute(std::string("delete from ") + t + " where cdempresa=:e and cdproduto=:p", {{"e", e}, {"p", i.cdproduto}});
  // The caller must have loaded the three detail lists before this point. The deletes above run in
  // any case, so an empty list leaves the product without rows of that kind.
  for (const auto& m : i.itorcamentomaterial.items) {
    stock::TItProdutoMaterial r;
    r.cdempresa = e;
    r.cditprodutomaterial = TGerar::GerarCodigo("itprodutomaterial");
    // Here `cdproduto` is the product being made, and the product consumed goes to
    // `cdprodutomaterial`. On the quotation's material row the consumed product is the one called
    // `cdproduto`, so the two are easily swapped.
    r.cdproduto = i.cdproduto;
    r.cdmaterial = m->cdmaterial;
    r.cdprodutomaterial = m->cdproduto;
    r.cdforma = m->cdforma;
    r.qtitem = m->qtitem;
    r.qtpesounitario = m->qtpesounitario;
    r.qtpeca = m->qtpeca;
    r.cddigitado = m->cddigitado;
    r.dsposicao = m->dsposicao;
    r.alicms = m->alicms;
    r.alipi = m->alipi;
    r.alpis = m->alpis;
    r.alcofins = m->alcofins;
    r.borecuperaicms = m->borecuperaicms;
    r.borecuperaipi = m->borecuperaipi;
    r.borecuperapis = m->borecuperapis;
    r.borecuperacofins = m->borecuperacofins;
    r.dsformula = m->dsformula;
    r.dsobservacao = m->dsobservacao;
    inserirEm(tr, r, agora);
  }
  for (const auto& x : i.itorcamentorecurso.items) {
    stock::TItProdutoRecurso r;
    r.cdempresa = e;
    r.cditprodutorecurso = TGerar::GerarCodigo("itprodutorecurso");
    r.cdproduto = i.cdproduto;
    r.cdtpequipamento = x->cdtpequipamento;
    r.cdtpduracao = x->cdtpduracao;
    r.qtpreparacao = x->qtpreparacao;
    r.qtoperacao = x->qtoperacao;
    r.dsobservacao = x->dsobservacao;
    r.nusequencia = x->nusequencia;
    inserirEm(tr, r, agora);
  }
  for (const auto& x : i.itorcamentocusto.items) {
    stock::titprodutocusto r;
    r.cdempresa = e;
    r.cditprodutocusto = TGerar::GerarCodigo("itprodutocusto");
    r.cdproduto = i.cdproduto;
    // The same shift of names as for materials: the cost row's `cdproduto` becomes
    // `cdprodutocusto`, and the item's product is the owner.
    r.cdprodutocusto = x->cdproduto;
    r.qtitem = x->qtitem;
    r.cddigitado = x->cddigitado;
    inserirEm(tr, r, agora);
  }
}

}  // namespace

// Writes the process method on two levels. The quotation's own product gets one material row per
// item, then each item's product gets that item's materials, resources and costs through
// `metodoDoItem`. Both levels are committed together; false means that the quotation does not
// exist and nothing was changed.
bool TModelOrcamento::CreateMetodoProcesso(std::int32_t cdorcamento) {
  TOrcamento o;
  if (!o.Select(empresa(), cdorcamento)) return false;
  o.itorcamento.Ler(cdorcamento);
  for (auto& i : o.itorcamento.items) {
    i->itorcamentomaterial.LerItem(i->cditorcamento);
    i->itorcamentorecurso.LerItem(i->cditorcamento);
    i->itorcamentocusto.LerItem(i->cditorcamento);
  }
  // Codes first: the generators run outside the transaction.
  std::vector<std::int32_t> codigos;
  for (std::size_t k = 0; k < o.itorcamento.items.size(); ++k) codigos.push_back(TGerar::GerarCodigo("itprodutomaterial"));
  emTransacao([&](db::Transaction& tr) {
    const core::DateTime agora = agoraEm(tr);
    // Only the material rows of the quotation's product are replaced at this level; this step does
    // not touch its resource and cost rows.
    tr.execute("delete from itprodutomaterial where cdempresa=:e and cdproduto=:p", {{"e", empresa()}, {"p", o.cdproduto}});
    for (std::size_t k = 0; k < o.itorcamento.items.size(); ++k) {
      const TITOrcamento& i = *o.itorcamento.items[k];
      stock::TItProdutoMaterial r;
      r.cdempresa = empresa();
      r.cditprodutomaterial = codigos[k];
      r.cdproduto = o.cdproduto;
      r.cdmaterial = i.cdmaterial;
      r.cdprodutomaterial = i.cdproduto;
      r.qtitem = i.qtitem;
      r.qtpeca = i.qtpeca;
      r.cddigitado = i.cddigitado;
      r.alicms = i.alicms;
      r.alipi = i.alipi;
      r.alpis = i.alpis;
      r.alcofins = i.alcofins;
      r.dsformula = i.dsformula;
      r.dsobservacao = i.dsobservacao;
      inserirEm(tr, r, agora);
    }
    // Since `metodoDoItem` deletes before it inserts, two items with the same product do not add
    // up: the rows of the later item are the ones that remain.
    for (auto& i : o.itorcamento.items) metodoDoItem(tr, *i, agora);
    return 0;
  });
  return true;
}

// The variant for one item rewrites the method of that item's product only. A missing item returns
// false before anything is deleted.
bool TModelItorcamento::CreateMetodoProcesso(std::int32_t cditorcamento) {
  TITOrcamento i;
  if (!i.Select(empresa(), cditorcamento)) return false;
  i.itorcamentomaterial.LerItem(cditorcamento);
  i.itorcamentorecurso.LerItem(cditorcamento);
  i.itorcamentocusto.LerItem(cditorcamento);
  emTransacao([&](db::Transaction& tr) {
    metodoDoItem(tr, i, agoraEm(tr));
    return 0;
  });
  return true;
}

// An empty date passes without a query, and today's date passes too; only an earlier day is
// refused.
void TModelOrcamento::DataPrevisaoMenorDataAtual(const TOrcamento& o) {
  if (!o.dtprventrega.isEmpty() && o.dtprventrega < dataBanco())
    throw core::ValidationError("Data de previsão de entrega menor do que a data atual.");
}

// ------------------------------------------------------------------ the external order source

void TModelOrcamento::AtribuirPedidoPavo(TOrcamento& o, const TPAVO_Pedidos& p, core::DateTime ts) {
  // Maps an external order onto a quotation in memory, under a newly drawn code; the caller stores
  // it. The external number is kept twice, as `cdorcamentomobile` and as the text `nuorcamento`.
  // The order's lines are brought in separately by `ImportarItPedidoPavo`.
  o.cdempresa = empresa();
  o.cdorcamento = TGerar::GerarCodigo("orcamento");
  o.cdorcamentomobile = p.codigo_pedido;
  o.nuorcamento = std::to_string(p.codigo_pedido);
  o.cdrepresentante = p.codigo_vendedor;
  o.cdcliente = p.codigo_cliente;
  o.cdcondpagto = p.codigo_prazo_pagamento;
  o.cdtpcobranca = p.codigo_forma_pagamento;
  o.cdtporcamento = p.codigo_tipo_pedido;
  o.dtemissao = p.data_pedido;
  o.dsobservacao = p.observacao;
  // An imported quotation starts in this fixed status, whereas a copied one looks up the status
  // for new quotations.
  o.cdstorcamento = 6;
  o.tsinclusao = o.tsalteracao = ts;
  o.cdusuarioi = o.cdusuarioa = session().cdusuario();
  o.cdcomputadori = o.cdcomputadora = session().cdcomputador();
}

bool TModelItorcamento::ImportarItOrcamentoPavo(std::int32_t cdorcamento, TITOrcamento& i, const TPAVO_Pedidos_Itens& p,
                                                core::DateTime ts) {
  // Fills the item in memory under a new code; inserting it and adding its value to the quotation
  // are done by `ImportarItPedidoPavo`.
  i.cdstitorcamento = 1;
  i.cdempresa = empresa();
  i.cditorcamento = TGerar::GerarCodigo("itorcamento");
  i.cdorcamento = cdorcamento;
  i.tsinclusao = i.tsalteracao = ts;
  i.cdusuarioi = i.cdusuarioa = session().cdusuario();
  i.cdcomputadori = i.cdcomputadora = session().cdcomputador();
  i.nuitem = std::to_string(p.item);
  i.cdproduto = p.codigo_produto;
  i.cddigitado = std::to_string(p.codigo_produto);
  i.qtitem = p.quantidade_vendida;
  i.vlunitario = p.preco_venda;
  // The product is computed in long double and turned into money once at the end: 3 units at 2.50
  // give 7.50.
  i.vltotal = moeda(static_cast<long double>(i.qtitem) * ld(i.vlunitario));
  return true;
}

// Brings the lines of an external order into the quotation, skipping products it already has,
// whether stored or in `itens`. Running it again therefore adds only what is new. As `itens` grows
// during the loop, a product repeated in the order comes in once, from its first line by item
// number. Returns true when at least one line was added.
bool TModelOrcamento::ImportarItPedidoPavo(std::int32_t codigo_pedido, TOrcamento& o, bool boinserir,
                                           TitorcamentoList& itens) {
  const core::DateTime ts = session().serverTimestamp();
  Tpavo_pedidos_itensList pedido;
  pedido.LerSql("select * from pavo_pedidos_itens where codigo_pedido=:p order by item", {{"p", codigo_pedido}});
  pedido.Conferir();
  TitorcamentoList gravados;
  gravados.Ler(o.cdorcamento);
  bool algum = false;
  for (const auto& p : pedido.items) {
    if (gravados.ExisteProduto(p->codigo_produto) || itens.ExisteProduto(p->codigo_produto)) continue;
    TITOrcamento* i = itens.New();
    TModelItorcamento::ImportarItOrcamentoPavo(o.cdorcamento, *i, *p, ts);
    // The total in memory grows even when `boinserir` is false. In that case nothing is written
    // here, and both the items and the header are left to the caller.
    o.vltotal += i->vltotal;
    algum = true;
    if (boinserir) {
      // Each item is committed together with the updated quotation, one transaction per item, so
      // an error midway keeps the earlier items along with the header that already counts them.
      emTransacao([&](db::Transaction& tr) {
        tr.execute(i->SQLInsert(), i->AllParams());
        atualizarEm(tr, o, ts);
        return 0;
      });
    }
  }
  return algum;
}

// ------------------------------------------------------------------ raw-material value

Currency TModelItorcamento::ValorMateriaPrimaOrcamento(std::int32_t cdordproducao, const std::string& abosemipi) {
  // Goes back from the production order to its sales order item and on to the quotation item. A
  // missing link gives zero instead of an error.
  const std::int64_t e = empresa();
  const std::int64_t cditpedido = TGetSQL::getInt("select cditpedido from ordproducao where cdempresa=:e and "
                                                  "cdordproducao=:o",
                                                  {{"e", e}, {"o", cdordproducao}});
  if (cditpedido == 0) return {};
  const std::int64_t cditorcamento = TGetSQL::getInt(
      "select cditorcamento from itpedido where cdempresa=:e and cditpedido=:i", {{"e", e}, {"i", cditpedido}});
  if (cditorcamento == 0) return {};
  TITOrcamento i;
  if (!i.Select(e, cditorcamento)) return {};
  i.itorcamentomaterial.LerItem(i.cditorcamento);
  i.itorcamentocusto.LerItem(i.cditorcamento);
  i.itorcamentofrete.LerItem(i.cditorcamento);
  Currency g = i.itorcamentomaterial.Vlbruto();
  // The gross material value loses its IPI only when the caller passes "S".
  if (abosemipi == "S") g -= i.itorcamentomaterial.vlipi();
  // Costs, materials and freight are added per unit and then multiplied by the item's quantity: 10
  // + 50 + 5 on 4 units gives 260.
  return moeda((ld(i.itorcamentocusto.VlTotal()) + ld(g) + ld(i.itorcamentofrete.VlTotal())) *
               static_cast<long double>(i.qtitem));
}

// ------------------------------------------------------------------ copies

namespace {

// Replaces the copied tax rates with those of the quotation type, in three cases: services, goods
// under the simples nacional and other goods. Each case writes only its own fields, and the others
// keep what came from the source item; goods under the simples nacional, for example, change
// `alsimples` alone.
void atribuirImpostosTipo(TITOrcamento& d, const TTPOrcamento& t, bool servico, const std::string& bonaceitaret,
                          const stock::TProduto& produto) {
  if (servico) {
    d.aliss = t.aliss;
    d.alicms = 0;
    d.alipi = 0;
    d.cdtpipi = 0;
    d.cdtpicms = 0;
    if (t.bo_simples_nacional()) {
      d.alsimples = t.alsimplesservico;
    } else {
      d.alpis = t.alpisservico;
      d.alcofins = t.alcofinsservico;
      d.alirpj = t.alirpjservico;
      d.alcsll = t.alcsllservico;
    }
  } else if (t.bo_simples_nacional()) {
    d.alsimples = t.alsimples;
  } else {
    d.aliss = 0;
    d.alicms = t.ObterAlicms(produto.nuclfiscal, bonaceitaret);
    d.cdtpipi = t.cdtpipi;
    // The IPI rate follows the product when the type says so with `boipiproduto`, and the type's
    // own rate otherwise.
    d.alipi = t.boipiproduto == "S" ? produto.alipi : t.alipi;
    d.alpis = t.alpis;
    d.alcofins = t.alcofins;
    d.alirpj = t.alirpj;
    d.alcsll = t.alcsll;
  }
}

// The pointer to member names the key field of the row type, so one template serves all five
// detail tables. The rows are built in memory under new codes, tied to the new item, and with
// empty audit times so that they do not carry those of the source.
template <class L, class R>
void copiarLinhas(L& destino, const L& origem, std::int32_t cditorcamento, const char* tabela,
                  std::int32_t R::*codigo) {
  destino.Clear();
  for (const auto& r : origem.items) {
    auto* n = destino.New();
    n->CopiarObjeto(*r);
    n->cditorcamento = cditorcamento;
    n->*codigo = TGerar::GerarCodigo(tabela);
    n->tsinclusao = {};
    n->tsalteracao = {};
  }
}

}  // namespace

// Builds the copy of an item with its detail rows in memory; `GravarCopia` inserts it later. The
// order of the steps matters: the new item code must exist before the detail rows are copied,
// since each row receives it, and the rows must be refreshed before markup and totals are
// calculated.
void TModelItorcamento::PrepararCopia(TITOrcamento& d, std::int32_t cdorcamento, const std::string& bonaceitaret,
                                      const TITOrcamento& origem, const TTPOrcamento& t) {
  // The person follows the copy of each item step by step.
  std::unique_ptr<core::Progress> progresso = session().interaction().startProgress("Copiar item", 1);
  progresso->setMax(0, 7);
  progresso->step(0, "Copiar item");
  d.CopiarObjeto(origem);
  d.cdempresa = empresa();
  stock::TProduto& produto = d.produtoCarregado();
  d.prdescontomaximo = produto.prdescontomaximo;
  d.cdorcamento = cdorcamento;
  d.cditorcamento = TGerar::GerarCodigo("itorcamento");
  d.tsinclusao = d.tsalteracao = {};
  // The approved quantity, discounts and surcharge of the source are dropped, so nothing granted
  // for the old item counts for the new one.
  d.qtaprovado = 0;
  d.prdesconto = 0;
  d.prdescontoaprovado = 0;
  d.vldesconto = Currency();
  d.pracrescimo = 0;
  d.vlacrescimo = Currency();
  // Only a starting value: `atribuirImpostosTipo` sets it to 0 for a service, so this line has to
  // come before that call.
  d.cdtpicms = 2;
  d.vlcustoproduto = produto.vlcusto;
  // The cost comes from the product as it is now, not from the source item, whose cost may be out
  // of date.
  d.vlcustototal = centavo(static_cast<long double>(d.qtitem) * ld(d.vlcustoproduto));
  const MarkupOpcoes opcoes = opcoesMarkup(t, d.cdproduto);
  if (t.bocopiaratualizarimpostos == "S") atribuirImpostosTipo(d, t, opcoes.boservico, bonaceitaret, produto);
  if (d.cdtpipi == 2) {
    d.vlipip = Currency();
    // IPI worked out on the item's total at this point: a total of 200 at 10 percent gives 20.
    d.vlipi = moeda(ld(d.vltotal) * static_cast<long double>(d.alipi) / 100.0L);
    d.vltotalcipi = d.vltotal;
  }
  // ICMS and ISS are not kept side by side. When both rates are above zero, a service keeps ISS
  // and anything else keeps ICMS, and the value of the dropped tax is cleared with its rate.
  if (d.alicms > 0 && d.aliss > 0) {
    if (opcoes.boservico) {
      d.alicms = 0;
      d.vlicms = Currency();
    } else {
      d.aliss = 0;
      d.vliss = Currency();
    }
  }
  // The detail rows of the source, each under a new code.
  TITOrcamento fonte;
  // Only the code is set on this scratch record, which is enough to read the source's rows while
  // `origem` stays constant and needs no details loaded. The drawings are read by a call of their
  // own.
  fonte.cditorcamento = origem.cditorcamento;
  fonte.LerDetalhes();
  fonte.itorcamentodesenho.LerItem(origem.cditorcamento);
  progresso->step(0, "Copiar recurso");
  copiarLinhas(d.itorcamentorecurso, fonte.itorcamentorecurso, d.cditorcamento, "itorcamentorecurso",
               &TItorcamentoRecurso::cditorcamentorecurso);
  // With this flag the copied resource rows take the current prices of their equipment type, and
  // the totals follow: 2 of preparation at 80 gives 160. When the equipment type is not found,
  // prices and totals become zero.
  if (t.boatualizarvaloratual == "S") {
    for (auto& r : d.itorcamentorecurso.items) {
      Currency prep, oper;
      db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
      db::Statement st(tr, "select vlpreparacao, vloperacao from tpequipamento where cdempresa=:e and cdtpequipamento=:t");
      st.set("e", empresa());
      st.set("t", r->cdtpequipamento);
      st.execute();
      if (st.fetch()) {
        persistence::detail::assignValue(prep, st.value(0));
        persistence::detail::assignValue(oper, st.value(1));
      }
      st.closeCursor();
      tr.commit();
      r->vlpreparacao = prep;
      r->vloperacao = oper;
      r->vltotalpreparacao = moeda(ld(prep) * static_cast<long double>(r->qtpreparacao));
      r->vltotaloperacao = moeda(ld(oper) * static_cast<long double>(r->qtoperacao));
    }
  }
  progresso->step(0, "Copiar custo");
  copiarLinhas(d.itorcamentocusto, fonte.itorcamentocusto, d.cditorcamento, "itorcamentocusto",
               &titorcamentocusto::cditorcamentocusto);
  progresso->step(0, "Copiar frete");
  copiarLinhas(d.itorcamentofrete, fonte.itorcamentofrete, d.cditorcamento, "itorcamentofrete",
               &TItorcamentoFrete::cditorcamentofrete);
  progresso->step(0, "Copiar material");
  copiarLinhas(d.itorcamentomaterial, fonte.itorcamentomaterial, d.cditorcamento, "itorcamentomaterial",
               &titorcamentomaterial::cditorcamentomaterial);
  for (auto& m : d.itorcamentomaterial.items) {
    m->vlultimacompra = stock::TModelProduto::VlUltimaCompra(m->cdproduto);
    const core::Date dt = stock::TModelProduto::DTUltimaCompra(m->cdproduto);
    // With no purchase on record, the date copied from the source row stays.
    if (!dt.isEmpty()) m->dtultimacompra = dt;
    // The recovery flags are switched off before the row is recalculated, so `Calcular` and
    // `setvalorfinal` already see the new setting.
    if (t.boitemmaterialnrecupera == "S")
      m->borecuperaicms = m->borecuperaipi = m->borecuperapis = m->borecuperacofins = "N";
    m->Calcular(opcoes.cdtpregime);
    m->setvalorfinal(opcoes.cdtpregime);
  }
  progresso->step(0, "Copiar desenho");
  copiarLinhas(d.itorcamentodesenho, fonte.itorcamentodesenho, d.cditorcamento, "itorcamentodesenho",
               &TItOrcamentoDesenho::cditorcamentodesenho);
  progresso->step(0, "Copiar Calcular Markup");
  // Markup and totals come last, when all rows have been copied and refreshed; run earlier, they
  // would miss the new equipment prices and material values.
  d.CalcularMarkup(opcoes);
  d.Calcular();
}

// The item goes in before its detail rows, which refer to it by `cditorcamento`. Attached files
// are not part of this; `CopiarArquivo` handles them.
void TModelItorcamento::GravarCopia(db::Transaction& tr, TITOrcamento& i, core::DateTime agora) {
  inserirEm(tr, i, agora);
  for (auto& r : i.itorcamentorecurso.items) inserirEm(tr, *r, agora);
  for (auto& r : i.itorcamentocusto.items) inserirEm(tr, *r, agora);
  for (auto& r : i.itorcamentofrete.items) inserirEm(tr, *r, agora);
  for (auto& r : i.itorcamentomaterial.items) inserirEm(tr, *r, agora);
  for (auto& r : i.itorcamentodesenho.items) inserirEm(tr, *r, agora);
}

// The preparation, with its queries, code generation and progress display, is finished before the
// write transaction opens, which keeps that transaction short.
void TModelItorcamento::Copiar(TITOrcamento& destino, std::int32_t cdorcamento, const std::string& bonaceitaret,
                               const TITOrcamento& origem, const TTPOrcamento& tipo) {
  PrepararCopia(destino, cdorcamento, bonaceitaret, origem, tipo);
  emTransacao([&](db::Transaction& tr) {
    GravarCopia(tr, destino, agoraEm(tr));
    return 0;
  });
}

namespace {

// The extension a stored copy keeps: the file name's, when it has one to four
// letters or digits; none otherwise.
std::string extensao(const std::string& filename) {
  const std::string e = fs::path(filename).extension().string();
  // The extension includes its dot, so lengths 2 to 5 stand for one to four characters:
  // "planta.pdf" gives ".pdf", while "planta.backup" gives none.
  if (e.size() < 2 || e.size() > 5) return {};
  // Starts after the dot. The cast is needed because `isalnum` is undefined for negative `char`
  // values, which accented letters can have.
  for (std::size_t k = 1; k < e.size(); ++k)
    if (!std::isalnum(static_cast<unsigned char>(e[k]))) return {};
  return e;
}

}  // namespace

// Copies the attachment rows and their files to an item that already has its code. A stored file
// is named after its row's code plus the extension, so when row 15, "planta.pdf", is copied as row
// 92, 15.pdf is copied to 92.pdf in the company's folder.
void TModelItorcamento::CopiarArquivo(TITOrcamento& destino, std::int32_t origem) {
  const std::string pasta = TGetSQL::getStr("select dspathitorcamento from empresa where cdempresa=:e", {{"e", empresa()}});
  destino.itorcamentoarquivo.Clear();
  TitorcamentoarquivoList fonte;
  fonte.LerItem(origem);
  for (const auto& f : fonte.items) {
    TItorcamentoArquivo* a = destino.itorcamentoarquivo.New();
    a->CopiarObjeto(*f);
    a->cditorcamento = destino.cditorcamento;
    a->cditorcamentoarquivo = TGerar::GerarCodigo("itorcamentoarquivo");
    a->tsinclusao = a->tsalteracao = {};
    a->Insert();
    const std::string ext = extensao(f->filename);
    const fs::path de = fs::path(pasta) / (std::to_string(f->cditorcamentoarquivo) + ext);
    const fs::path para = fs::path(pasta) / (std::to_string(a->cditorcamentoarquivo) + ext);
    std::error_code erro;
    // A missing source and an already existing target both count as failures, so nothing is
    // overwritten. The `error_code` overloads report file errors as a result instead of throwing,
    // and the loop goes on with the next file after the message.
    const bool copiado = fs::exists(de, erro) && !fs::exists(para, erro) &&
                         fs::copy_file(de, para, fs::copy_options::none, erro) && !erro;
    if (!copiado)
      session().interaction().ask(core::MessageKind::Error,
                                  "Erro ao copiar " + de.string() + " para " + para.string(), core::ButtonOk);
  }
}

// Copies a whole quotation through the members `origem` and `destino`, which stay filled for the
// caller. Items are prepared and the person is asked before the transaction opens, and then header
// and items are inserted together. Returns the new code, or 0 when the source does not exist.
std::int32_t TModelOrcamentoCopiar::Copiar(std::int32_t cdorcamento) {
  const std::int64_t e = empresa();
  if (!origem.Select(e, cdorcamento)) return 0;
  const std::string bonaceitaret = bonaceitaretDo(origem.cdcliente);
  destino.CopiarObjeto(origem);
  destino.cdorcamento = TGerar::GerarCodigo("orcamento");
  destino.cdstorcamento = static_cast<std::int32_t>(persistence::XRegistro::Codigo_status_novo("orcamento"));
  destino.dtfechamento = {};
  destino.prdesconto = 0;
  destino.vldesconto = Currency();
  destino.pracrescimo = 0;
  destino.vlacrescimo = Currency();
  destino.tsinclusao = destino.tsalteracao = {};
  destino.cdusuarioi = destino.cdcomputadori = 0;
  origem.itorcamento.Ler(cdorcamento);
  origem.itorcamento.checkCddigitadoEmpty();
  // The type has to be loaded before the item loop, which passes `destino.tporcamento` to each
  // `PrepararCopia`.
  destino.LerTipo();
  destino.itorcamento.Clear();
  for (const auto& i : origem.itorcamento.items)
    TModelItorcamento::PrepararCopia(*destino.itorcamento.New(), destino.cdorcamento, bonaceitaret, *i,
                                     destino.tporcamento);
  // The question appears only when the type allows the update. On a yes, each item takes its
  // product's current sale price and is recalculated here, before the header sums the items below.
  if (destino.tporcamento.bocopiaratualizarvlunitario == "S" &&
      session().interaction().ask(core::MessageKind::Confirmation, "Atualizar preço de venda?",
                                  core::ButtonYes | core::ButtonNo) == core::ButtonYes) {
    for (auto& i : destino.itorcamento.items) {
      i->vlunitario = i->produtoCarregado().vlvenda;
      i->Calcular();
    }
  }
  destino.vltotalcipi = destino.itorcamento.vltotalcipi();
  destino.orcamentotpag.Clear();
  destino.Calcular();
  return emTransacao([&](db::Transaction& tr) {
    const core::DateTime agora = agoraEm(tr);
    const core::Date dia(agora);
    // Validity and delivery keep their distance from the issue date, so both are moved while
    // `dtemissao` still holds the source's day. Issued on 1 May and valid until 16 May, a copy
    // made on 10 June is valid until 25 June.
    if (!destino.dtvalidade.isEmpty()) destino.dtvalidade = maisDias(dia, dias(destino.dtvalidade, destino.dtemissao));
    if (!destino.dtprventrega.isEmpty())
      destino.dtprventrega = maisDias(dia, dias(destino.dtprventrega, destino.dtemissao));
    destino.dtemissao = dia;
    destino.AtribuirInsercao(agora);
    tr.execute(destino.SQLInsert(), destino.AllParams());
    for (auto& i : destino.itorcamento.items) TModelItorcamento::GravarCopia(tr, *i, agora);
    return destino.cdorcamento;
  });
}

// ------------------------------------------------------------------ approvals

void instalarAprovacoesOrcamento() {
  // `aprovarDesconto` works on a sales order item, so a temporary one carries over the typed code
  // and the maximum discount. Quotation discounts thus go through the same approval as order
  // discounts.
  setAprovadorDescontoOrcamento([](const TITOrcamento& item, double prdesconto) {
    TITPedido i;
    i.cddigitado = item.cddigitado;
    i.prdescontomaximo = item.prdescontomaximo;
    return aprovarDesconto(i, prdesconto);
  });
}

// Applies the quotation item's process method to the production orders made from it. The order
// codes are collected first, so the read transaction is closed before any order is changed.
// Returns false when the item has no production order, or at the first order that fails, by which
// time the earlier ones have been processed.
bool TModelItorcamento::AtualizarMetodoProcesso(std::int32_t cditorcamento) {
  const std::int64_t empresa = session().cdempresa();
  std::vector<std::int32_t> ordens;
  {
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr,
                     "select o.cdordproducao from itpedido i join ordproducao o on o.cdempresa=i.cdempresa and "
                     "o.cditpedido=i.cditpedido where i.cdempresa=:e and i.cditorcamento=:i "
                     "order by i.cditpedido, o.cdordproducao");
    st.setAll({{"e", empresa}, {"i", std::int64_t{cditorcamento}}});
    st.execute();
    while (st.fetch()) ordens.push_back(static_cast<std::int32_t>(st.asInt64(0)));
    tr.commit();
  }
  bool feito = false;
  for (std::int32_t cd : ordens) {
    production::TOrdProducao ordem;
    // An order that can no longer be read is skipped and does not count as done.
    if (!ordem.Select(empresa, cd)) continue;
    if (!production::TControllerOrdProducao::gerarMetodoProcessoItOrcamento(ordem, cditorcamento)) return false;
    feito = true;
  }
  return feito;
}

// Stops at the first item that yields false, which includes an item without production orders; the
// items before it have already been processed. An empty list also gives false.
bool TModelOrcamento::AtualizarMetodoProcesso(const std::vector<std::int32_t>& itens) {
  if (itens.empty()) return false;
  for (std::int32_t cd : itens)
    if (!TModelItorcamento::AtualizarMetodoProcesso(cd)) return false;
  return true;
}

}  // namespace orvane::sales
