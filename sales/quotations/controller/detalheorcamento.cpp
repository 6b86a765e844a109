// The item detail dialog's rules: mode, field reactions, the rows below the
// item, the recalculation through the item's markup and the one-transaction OK.
#include "sales/quotations/controller/detalheorcamento.h"

#include <cmath>
#include <functional>
#include <utility>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "platform/db/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/orders/model/regra_aprovacao.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/orm/itorcamento.h"
#include "sales/quotations/orm/orcamento.h"
#include "stock/products/controller/produto.h"
#include "stock/products/model/produto.h"
#include "stock/products/orm/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The order must match subs in the constructor, which pairs the two arrays by position. Moving one
// entry alone would send a query's changes to another table.
const char* const kSubTabelas[] = {"itorcamentomaterial", "itorcamentofrete", "itorcamentocusto", "itorcamentorecurso",
                                   "itorcamentodesenho"};

// Material totals and the reduced ICMS base go through this one function, so both round by the
// same rule.
double arredondarDetalhe(double v) { return app::TXRotinas::roundzv(v, true, false); }

}  // namespace

TControllerDetalheOrcamento::TControllerDetalheOrcamento(const TparamDetalheOrcamento& p)
    : qrydetail(session().confire()),
      qryitorcamentomaterial(session().confire()),
      qryitorcamentofrete(session().confire()),
      qryitorcamentocusto(session().confire()),
      qryitorcamentorecurso(session().confire()),
      qryitorcamentodesenho(session().confire()),
      qrytpequipamento(session().confire()),
      p_(p) {
  // A type that cannot be read is replaced by an empty one, so the flag tests below run on default
  // values instead of on a half-filled record.
  if (!ftporcamento.Select(session().cdempresa(), p.cdtporcamento)) ftporcamento = TTPOrcamento();
  fcdtpregime = ftporcamento.obterTpRegime(TOrcamento::regimeEmpresa());
  qrydetail.setSql(
      "SELECT I.*, PRODUTO.NMPRODUTO, PRODUTO.CDTPPRODUTO, PRODUTO.CDALTERNATIVO, PRODUTO.NUCLFISCAL, UNIDADE.NMUNIDADE "
      "FROM ITORCAMENTO I LEFT JOIN PRODUTO ON PRODUTO.CDEMPRESA=I.CDEMPRESA AND PRODUTO.CDPRODUTO=I.CDPRODUTO "
      "LEFT JOIN UNIDADE ON UNIDADE.CDEMPRESA=PRODUTO.CDEMPRESA AND UNIDADE.CDUNIDADE=PRODUTO.CDUNIDADE "
      "WHERE I.CDEMPRESA=:CDEMPRESA AND I.CDITORCAMENTO=:CDITORCAMENTO");
  // The select joins the product and its unit for display, so the table that receives the changes
  // has to be named.
  qrydetail.setUpdateTable("itorcamento");
  qryitorcamentomaterial.setSql(
      "SELECT M.*, P.NMPRODUTO, P.NUCLFISCAL FROM ITORCAMENTOMATERIAL M LEFT JOIN PRODUTO P ON P.CDEMPRESA=M.CDEMPRESA "
      "AND P.CDPRODUTO=M.CDPRODUTO WHERE M.CDEMPRESA=:CDEMPRESA AND M.CDITORCAMENTO=:CDITORCAMENTO");
  qryitorcamentofrete.setSql(
      "SELECT F.*, P.NMPRODUTO, FO.NMFORNECEDOR FROM ITORCAMENTOFRETE F LEFT JOIN PRODUTO P ON P.CDEMPRESA=F.CDEMPRESA "
      "AND P.CDPRODUTO=F.CDPRODUTO LEFT JOIN FORNECEDOR FO ON FO.CDEMPRESA=F.CDEMPRESA AND "
      "FO.CDFORNECEDOR=F.CDFORNECEDOR WHERE F.CDEMPRESA=:CDEMPRESA AND F.CDITORCAMENTO=:CDITORCAMENTO");
  qryitorcamentocusto.setSql(
      "SELECT C.*, P.NMPRODUTO FROM ITORCAMENTOCUSTO C LEFT JOIN PRODUTO P ON P.CDEMPRESA=C.CDEMPRESA AND "
      "P.CDPRODUTO=C.CDPRODUTO WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDITORCAMENTO=:CDITORCAMENTO");
  qryitorcamentorecurso.setSql(
      "SELECT R.*, T.BOATIVAR, T.NMTPEQUIPAMENTO FROM ITORCAMENTORECURSO R LEFT JOIN TPEQUIPAMENTO T ON "
      "T.CDEMPRESA=R.CDEMPRESA AND T.CDTPEQUIPAMENTO=R.CDTPEQUIPAMENTO WHERE R.CDEMPRESA=:CDEMPRESA AND "
      "R.CDITORCAMENTO=:CDITORCAMENTO");
  qryitorcamentodesenho.setSql(
      "SELECT * FROM ITORCAMENTODESENHO WHERE CDEMPRESA=:CDEMPRESA AND CDITORCAMENTO=:CDITORCAMENTO");
  db::Query* subs[] = {&qryitorcamentomaterial, &qryitorcamentofrete, &qryitorcamentocusto, &qryitorcamentorecurso,
                       &qryitorcamentodesenho};
  for (int k = 0; k < 5; ++k) {
    subs[k]->setUpdateTable(kSubTabelas[k]);
    // The five queries hang on the item and take their rows from it through CDEMPRESA and
    // CDITORCAMENTO.
    subs[k]->setMaster(&qrydetail);
  }
  // With cached updates a post stays in memory. The edits of the six queries reach the database
  // together in Confirmar, and a dialog closed without it writes none of them.
  for (db::Query* q : {&qrydetail, &qryitorcamentomaterial, &qryitorcamentofrete, &qryitorcamentocusto,
                       &qryitorcamentorecurso, &qryitorcamentodesenho})
    q->setCachedUpdates(true);
}

TControllerDetalheOrcamento::~TControllerDetalheOrcamento() = default;

std::string TControllerDetalheOrcamento::Titulo() const {
  return std::string("Detalhar Item Orçamento") + (ftporcamento.bocaldeiraria == "S" ? " - CALDEIRARIA" : "");
}

// The answer comes from the product's type, read again at each call. The type is a joined column
// of the item's query, so the dataset must be open and on its row.
bool TControllerDetalheOrcamento::servico() const {
  return TGetSQL::getStr("select boservico from tpproduto where cdempresa=:e and cdtpproduto=:t",
                         {{"e", session().cdempresa()}, {"t", campos::inteiro(qrydetail, "cdtpproduto")}}) == "S";
}

// Opens the item and its rows, installs the rules, decides whether editing is allowed and then
// brings taxes and totals up to date. The rules must be in place before the taxes, because
// AplicarImpostosTipo relies on the materials' beforePost to compute their net cost.
void TControllerDetalheOrcamento::Abrir() {
  qrydetail.setParam("CDEMPRESA", session().cdempresa());
  qrydetail.setParam("CDITORCAMENTO", std::int64_t{p_.cditorcamento});
  qrydetail.open();
  for (db::Query* q : {&qryitorcamentomaterial, &qryitorcamentofrete, &qryitorcamentocusto, &qryitorcamentorecurso,
                       &qryitorcamentodesenho})
    if (!q->active()) q->open();
  if (qrydetail.isEmpty()) throw core::ValidationError("Item do orçamento " + std::to_string(p_.cditorcamento) + " inexistente.");
  // The rules hang on the fields, which the open datasets define.
  instalarRegras();
  const double aprovado = campos::num(qrydetail, "qtaprovado");
  // The cases go from strongest to weakest. A caller that forbids editing wins. An item with
  // nothing approved is editable. With 5 units approved it is read-only unless the type's
  // boitematendidoalterar is "S", and then the user's right to approve decides.
  if (!p_.boeditar) editando_ = false;
  else if (aprovado == 0) editando_ = true;
  else if (ftporcamento.boitematendidoalterar != "S") editando_ = false;
  else editando_ = regra::usuarioPodeAprovar(14, static_cast<std::int32_t>(session().cdusuario()), Currency(),
                                             session().cdempresa());
  qrytpequipamento.setSql(std::string("select cdtpequipamento, nmtpequipamento from tpequipamento where cdempresa=:e") +
                          (editando_ && ftporcamento.bohidetpequipamentodisable == "S" ? " and boativar='S'" : "") +
                          " order by nmtpequipamento");
  qrytpequipamento.setParam("e", session().cdempresa());
  qrytpequipamento.open();
  // A read-only item stops here, before any edit or recalculation, so it is shown with the values
  // it was stored with.
  if (!editando_) return;
  qrydetail.edit();
  // The rates go in first, since the calculation below reads them from the item.
  AplicarImpostosTipo();
  CalcularItem("vlproducaop");
}

// A type of another tax regime than the company's brings its own rates to
// the item, unless the item keeps the markup free of taxes; the materials'
// net costs follow them.
void TControllerDetalheOrcamento::AplicarImpostosTipo() {
  const TTPOrcamento& t = ftporcamento;
  // The value 0 means the type sets no regime, and the item then keeps its own rates, as it does
  // when the regime equals the company's.
  if (t.cdtpregime == 0 || t.cdtpregime == TOrcamento::regimeEmpresa()) return;
  const db::Field semImpostos = qrydetail.field("bonaplicarimpostomarckup");
  if (!semImpostos.isNull() && semImpostos.asString() == "S") return;
  // While calado_ is above 0 the item's field rules do nothing, so a dozen rates can be written
  // without a recalculation for each. It is a counter rather than a flag because silenced calls
  // nest: the inner one must not wake the rules for the outer one. The guard lowers it on an
  // exception as well.
  ++calado_;
  struct Fim {
    int& c;
    ~Fim() { --c; }
  } fim{calado_};
  db::Query& i = qrydetail;
  auto taxa = [&i](const char* c, double v) { i.field(c).setDouble(v); };
  auto limpar = [&i](const char* c) { i.field(c).setNull(); };
  const bool simples = t.bo_simples_nacional();
  // A service takes ISS and loses the goods taxes, ICMS and IPI. Under the Simples regime a single
  // rate is then written, otherwise the four federal ones, each from the type's service columns.
  if (servico()) {
    taxa("aliss", t.aliss);
    for (const char* c : {"alicms", "alipi", "cdtpipi", "cdtpicms"}) limpar(c);
    if (simples) {
      taxa("alsimples", t.alsimplesservico);
    } else {
      taxa("alpis", t.alpisservico);
      taxa("alcofins", t.alcofinsservico);
      taxa("alirpj", t.alirpjservico);
      taxa("alcsll", t.alcsllservico);
    }
  } else if (simples) {
    taxa("alsimples", t.alsimples);
  } else {
    limpar("aliss");
    const db::Params produto{{"e", session().cdempresa()}, {"p", campos::inteiro(i, "cdproduto")}};
    if (t.boaplicaricms == "S")
      taxa("alicms", t.ObterAlicms(TGetSQL::getStr("select nuclfiscal from produto where cdempresa=:e and cdproduto=:p",
                                                   produto),
                                   p_.bonaceitaret));
    if (t.cdtpipi != 0) i.field("cdtpipi").setInt64(t.cdtpipi);
    else limpar("cdtpipi");
    // With the flag at "S" the product's own IPI rate wins over the type's.
    taxa("alipi", t.boipiproduto == "S"
                      ? TGetSQL::getDouble("select alipi from produto where cdempresa=:e and cdproduto=:p", produto)
                      : t.alipi);
    taxa("alpis", t.alpis);
    taxa("alcofins", t.alcofins);
    taxa("alirpj", t.alirpj);
    taxa("alcsll", t.alcsll);
  }
  // Each material's taxes and net cost again (its post computes them); the
  // item is recomputed once afterwards.
  db::Query& m = qryitorcamentomaterial;
  // Each post would otherwise recalculate the whole item through afterPost: three materials, three
  // calculations. The handler is set aside for the loop, and Abrir makes the one calculation
  // afterwards.
  auto depois = std::exchange(m.afterPost, nullptr);
  // Puts the handler back even when a post throws. It refers to depois, which is declared earlier
  // and so is destroyed later.
  struct Religar {
    db::Query& m;
    std::function<void(db::Dataset&)>& f;
    ~Religar() { m.afterPost = std::move(f); }
  } religar{m, depois};
  for (m.first(); !m.eof(); m.next()) {
    // No field is changed here. The edit and post exist to run beforePost, which computes the
    // taxes and vlfinal again.
    m.edit();
    m.post();
  }
}

// Computes the ICMS value on the total less its reduction. With a total of 1000, alicmsred 20 and
// alicms 18, the base is 1000 - 200 = 800 and vlicms is 144. Without a reduction the base is the
// whole total. Only the reduction is rounded with arredondarDetalhe.
void TControllerDetalheOrcamento::icms() {
  const double total = campos::moeda(qrydetail, "vltotal").toDouble();
  double base = total;
  const double red = campos::num(qrydetail, "alicmsred");
  if (red != 0) base = total - arredondarDetalhe(total * red / 100.0);
  qrydetail.field("vlicms").setCurrency(Currency::fromDouble(campos::num(qrydetail, "alicms") * base / 100.0));
}

// Attaches the reactions to the item and to its five row sets. A change to a row's quantity or
// price updates that row's total, posting the row recalculates the item, and a change to one of
// the item's own inputs recalculates it at once. Handlers that write to fields with rules of their
// own raise calado_ where those rules must not answer.
void TControllerDetalheOrcamento::instalarRegras() {
  db::Query& i = qrydetail;
  for (const char* c : {"qtitem", "alipi", "alpis", "alcofins", "alirpj", "alcsll", "alirpj2", "alcsll2", "alsimples",
                        "cdtpicms", "cdtpipi", "boipibcicms", "prlucro", "prdespesaadministrativa", "prdespesacomercial",
                        "prdespesafrete", "prdespesaembalagem", "prdespesaseguro", "vldesconto", "vldescontoitem",
                        "vldescontoproducao", "vlproducaop"}) {
    const std::string nome(c);
    i.onValidate(c, [this, nome](db::Field&) {
      // CalcularItem writes several of these same fields. The test keeps its writes from starting
      // another calculation, and the name tells it which field the user changed.
      if (calado_ == 0) CalcularItem(nome);
    });
  }
  for (const char* c : {"alicms", "alicmsred"}) {
    const std::string nome(c);
    i.onValidate(c, [this, nome](db::Field&) {
      if (calado_ != 0) return;
      // vlicms is refreshed before the item is calculated, because CalcularItem loads its input
      // from the fields.
      icms();
      CalcularItem(nome);
    });
  }
  i.onValidate("aliss", [this](db::Field& f) {
    if (calado_ != 0) return;
    if (ftporcamento.boiss == "S")
      qrydetail.field("vliss").setCurrency(
          Currency::fromDouble((f.isNull() ? 0 : f.asDouble()) * campos::moeda(qrydetail, "vltotal").toDouble() / 100.0));
    CalcularItem("aliss");
  });
  // A drawing other items carry: their rows may be copied into this one's.
  i.onValidate("dsdesenho", [this](db::Field& f) {
    if (calado_ != 0 || f.isNull() || ftporcamento.boitemdesenhoanterior != "S") return;
    const std::int32_t escolhido = ItemDoDesenho(p_.cditorcamento, f.asString(), campos::inteiro(qrydetail, "cdproduto"));
    // A result of 0 means no item was chosen, and the rows stay as they are.
    if (escolhido != 0)
      CopiarLinhasDesenho(escolhido, qryitorcamentomaterial, qryitorcamentocusto, qryitorcamentorecurso);
  });
  // Materials.
  db::Query& m = qryitorcamentomaterial;
  m.onNewRecord = [this](db::Dataset& d) {
    // Filling a new row must not run the rules of qtitem and vlunitario, which would compute a
    // total from a row still half filled.
    ++calado_;
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cditorcamentomaterial").setInt64(persistence::TGerar::GerarCodigo("itorcamentomaterial"));
    d.field("cditorcamento").setInt64(p_.cditorcamento);
    d.field("qtitem").setDouble(0);
    d.field("vlunitario").setCurrency({});
    d.field("vltotal").setCurrency({});
    d.field("nufator").setDouble(1);
    d.field("nusequencia").setInt64(qryitorcamentomaterial.recordCount() + 1);
    --calado_;
  };
  // Makes the rule for either factor of the total, with its own field and caption for the error. A
  // quantity of 2.5 at 10.00 gives 25.00. The returned function copies both pointers, since it is
  // called long after this one has ended.
  auto totalMaterial = [this](const char* campo, const char* nome) {
    return [this, campo, nome](db::Field& f) {
      if (calado_ != 0) return;
      if (f.isNull()) throw core::ValidationError(std::string(nome) + " é um campo obrigatório.", campo);
      db::Query& q = qryitorcamentomaterial;
      q.field("vltotal").setCurrency(Currency::fromDouble(
          arredondarDetalhe(campos::num(q, "qtitem") * campos::moeda(q, "vlunitario").toDouble())));
    };
  };
  m.onValidate("qtitem", totalMaterial("qtitem", "quantidade"));
  m.onValidate("vlunitario", totalMaterial("vlunitario", "valor unitário"));
  for (const char* c : {"qtpeca", "qtpesounitario"})
    m.onValidate(c, [this](db::Field&) {
      db::Query& q = qryitorcamentomaterial;
      // Pieces times unit weight give the quantity: 4 pieces of 2.5 make 10. Writing qtitem sets
      // off its own rule, which then updates the total.
      q.field("qtitem").setDouble(campos::num(q, "qtpeca") * campos::num(q, "qtpesounitario"));
    });
  // Turns the typed code into a product and fills the line from it. The checks come before the
  // first write, so a refused product leaves the line's other fields as they were. An unknown code
  // or an unreadable product aborts the entry.
  m.onValidate("cddigitado", [this](db::Field& f) {
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) throw core::Abort();
    stock::TProduto p;
    if (!p.Select(session().cdempresa(), cd)) throw core::Abort();
    stock::TControllerProduto::CheckDados(p, "orcamento", true);
    // A raw material leaves stock: its product type keeps stock and its
    // item type moves it (services excepted).
    if (p.cdtpitem != "09") {
      if (TGetSQL::getStr("select boestoque from tpproduto where cdempresa=:e and cdtpproduto=:t",
                          {{"e", session().cdempresa()}, {"t", std::int64_t{p.cdtpproduto}}}) != "S")
        throw core::ValidationError("Este produto está configurado como não controla estoque.", "cddigitado");
      if (TGetSQL::getStr("select bomovto from tpitem where cdtpitem=:t", {{"t", p.cdtpitem}}) != "S")
        throw core::ValidationError("Este produto está configurado para não dar baixa em movimentação de estoque..",
                                    "cddigitado");
    }
    db::Query& q = qryitorcamentomaterial;
    // From here the writes are silent, so the price rule does not run. That is why the total is
    // computed by hand at the end.
    ++calado_;
    struct Fim {
      int& c;
      ~Fim() { --c; }
    } fim{calado_};
    if (campos::inteiro(q, "cdproduto") != cd) q.field("cdproduto").setInt64(cd);
    q.field("nmproduto").setString(p.nmproduto);
    q.field("vlunitario").setCurrency(p.vlcusto);
    const Currency ultima = stock::TModelProduto::VlUltimaCompra(cd);
    q.field("vlultimacompra").setCurrency(ultima);
    const core::Date data = stock::TModelProduto::DTUltimaCompra(cd);
    // A product never bought has no date, and the field is emptied so that the previous product's
    // date does not remain.
    if (data.isEmpty()) q.field("dtultimacompra").setNull();
    else q.field("dtultimacompra").setDate(data);
    q.field("nuclfiscal").setString(p.nuclfiscal);
    // The taxes that give a credit lower the line's net cost.
    for (auto [c, v] : {std::pair{"borecuperaicms", &p.borecuperaicms}, std::pair{"borecuperacofins", &p.borecuperacofins},
                        std::pair{"borecuperapis", &p.borecuperapis}, std::pair{"borecuperaipi", &p.borecuperaipi}})
      q.field(c).setString(*v);
    for (auto [c, v] : {std::pair{"alicms", p.alicms}, std::pair{"alipi", p.alipi}, std::pair{"alpis", p.alpis},
                        std::pair{"alcofins", p.alcofins}})
      q.field(c).setDouble(v);
    // The line's total follows its price (the quantity as it stands).
    q.field("vltotal").setCurrency(
        Currency::fromDouble(arredondarDetalhe(campos::num(q, "qtitem") * campos::moeda(q, "vlunitario").toDouble())));
  });
  // The record's class does the tax arithmetic: the row is loaded into it, calculated under the
  // regime in fcdtpregime, and five results are copied back. Doing this at the post covers every
  // way a material changes, including the plain edit and post in AplicarImpostosTipo.
  m.beforePost = [this](db::Dataset& d) {
    titorcamentomaterial r;
    r.Select(d);
    r.setvalorfinal(fcdtpregime);
    for (auto [c, v] : {std::pair{"vlpis", r.vlpis}, std::pair{"vlcofins", r.vlcofins}, std::pair{"vlicms", r.vlicms},
                        std::pair{"vlipi", r.vlipi}, std::pair{"vlfinal", r.vlfinal}})
      d.field(c).setCurrency(v);
    ui::TRegistro::set_update(d);
  };
  // Freight and outsourced services.
  for (db::Query* q : {&qryitorcamentofrete, &qryitorcamentocusto}) {
    const bool custo = q == &qryitorcamentocusto;
    const std::string tabela = custo ? "itorcamentocusto" : "itorcamentofrete";
    // The handlers keep q by value. It points to a member of this controller, so it remains valid
    // after the loop.
    q->onNewRecord = [this, q, custo, tabela](db::Dataset& d) {
      ++calado_;
      d.field("cdempresa").setInt64(session().cdempresa());
      d.field("cd" + tabela).setInt64(persistence::TGerar::GerarCodigo(tabela));
      d.field("cditorcamento").setInt64(p_.cditorcamento);
      d.field("qtitem").setDouble(1);
      d.field("vlunitario").setCurrency({});
      d.field("vltotal").setCurrency({});
      d.field("nusequencia").setInt64(q->recordCount() + 1);
      // Of the two tables, the factor is filled only for itorcamentocusto.
      if (custo) d.field("nufator").setDouble(1);
      --calado_;
    };
    for (const char* c : {"qtitem", "vlunitario"})
      q->onValidate(c, [this, q](db::Field&) {
        if (calado_ != 0) return;
        q->field("vltotal").setCurrency(
            Currency::fromDouble(campos::moeda(*q, "vlunitario").toDouble() * campos::num(*q, "qtitem")));
      });
    q->beforePost = [custo](db::Dataset& d) {
      // For itorcamentocusto the total is computed again at the post, whatever was left in
      // vltotal. A freight row keeps its total as it stands, so one typed after quantity and price
      // survives.
      if (custo)
        d.field("vltotal").setCurrency(
            Currency::fromDouble(campos::moeda(d, "vlunitario").toDouble() * campos::num(d, "qtitem")));
      ui::TRegistro::set_update(d);
    };
  }
  // Resources.
  db::Query& r = qryitorcamentorecurso;
  r.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cditorcamentorecurso").setInt64(persistence::TGerar::GerarCodigo("itorcamentorecurso"));
    d.field("cditorcamento").setInt64(p_.cditorcamento);
    d.field("qtpreparacao").setDouble(0);
    d.field("qtoperacao").setDouble(0);
    d.field("vltotaloperacao").setCurrency({});
    d.field("nusequencia").setInt64(qryitorcamentorecurso.recordCount() + 1);
    d.field("cdtpduracao").setInt64(1);
  };
  // Copies the type's rates into the row, which from then on does not follow changes to the type.
  // Name and boativar come from a join when the query is read, so for a newly chosen type they are
  // filled in by hand. An empty or unknown code changes nothing.
  r.onValidate("cdtpequipamento", [this](db::Field& f) {
    if (f.isNull()) return;
    db::Query t(session().confire());
    t.setSql("select nmtpequipamento, boativar, vlpreparacao, vloperacao from tpequipamento where cdempresa=:e and "
             "cdtpequipamento=:c");
    t.setParam("e", session().cdempresa());
    t.setParam("c", f.asInt64());
    t.open();
    if (t.isEmpty()) return;
    if (t.field("boativar").asString() == "N")
      throw core::ValidationError("Tipo de equipamento " + t.field("nmtpequipamento").asString() + " está desativado.",
                                  "cdtpequipamento");
    db::Query& q = qryitorcamentorecurso;
    q.field("vlpreparacao").setCurrency(t.field("vlpreparacao").asCurrency());
    q.field("vloperacao").setCurrency(t.field("vloperacao").asCurrency());
    q.field("boativar").setString(t.field("boativar").asString());
    q.field("nmtpequipamento").setString(t.field("nmtpequipamento").asString());
  });
  r.beforePost = [](db::Dataset& d) {
    // Times are rounded to four decimals before they are multiplied: 1.23456 becomes 1.2346, which
    // at 100.00 gives 123.46.
    const auto quatro = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    d.field("vltotalpreparacao")
        .setCurrency(Currency::fromDouble(quatro(campos::num(d, "qtpreparacao")) * campos::moeda(d, "vlpreparacao").toDouble()));
    d.field("vltotaloperacao")
        .setCurrency(Currency::fromDouble(quatro(campos::num(d, "qtoperacao")) * campos::moeda(d, "vloperacao").toDouble()));
    ui::TRegistro::set_update(d);
  };
  // Drawings: the item's weight follows them.
  db::Query& dz = qryitorcamentodesenho;
  dz.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cditorcamentodesenho").setInt64(persistence::TGerar::GerarCodigo("itorcamentodesenho"));
    d.field("cditorcamento").setInt64(p_.cditorcamento);
  };
  dz.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  dz.afterPost = [this](db::Dataset&) {
    double soma = 0;
    // The sum runs on a cloned cursor, so the row selected on screen does not move. Weights of 2
    // and 3.5 give qtpesop 5.5, and with 4 units qtpeso is 22.
    std::unique_ptr<db::Dataset> c = qryitorcamentodesenho.cloneCursor();
    for (c->first(); !c->eof(); c->next()) soma += campos::num(*c, "qtpeso");
    // Writing the weight needs the item in edit mode, which also leaves it to be posted later by
    // Confirmar.
    if (!qrydetail.editing()) qrydetail.edit();
    ++calado_;
    qrydetail.field("qtpesop").setDouble(soma);
    qrydetail.field("qtpeso").setDouble(campos::num(qrydetail, "qtitem") * soma);
    --calado_;
  };
  for (db::Query* q : {&qryitorcamentomaterial, &qryitorcamentofrete, &qryitorcamentocusto, &qryitorcamentorecurso}) {
    // Material, freight, cost and resource rows change the item's price, so both a post and a
    // delete recalculate it, with no field named as the origin.
    q->afterPost = [this](db::Dataset&) { CalcularItem(); };
    q->afterDelete = [this](db::Dataset&) { CalcularItem(); };
  }
}

// Loads the item and four of its row sets into record objects, lets CalcularMarkup work on them
// and copies the results back to the dataset. The argument names the field that started it, which
// decides how the two discounts are treated. Nothing is posted for the item here; it is only left
// in edit mode.
void TControllerDetalheOrcamento::CalcularItem(const std::string& campo) {
  // Types that do not calculate keep the values typed, and an empty dataset has no row to write
  // to.
  if (ftporcamento.bocalculo != "S" || !qrydetail.active() || qrydetail.isEmpty()) return;
  ++calado_;
  struct Fim {
    int& c;
    ~Fim() { --c; }
  } fim{calado_};
  // A material still being edited is posted so that its net cost counts. That post calls this
  // method again through afterPost; the inner call finds the row no longer in edit, so it ends
  // there, and the outer one then goes on with its own field name.
  if (qryitorcamentomaterial.editing()) qryitorcamentomaterial.post();
  TITOrcamento item;
  item.Select(qrydetail);
  // The rows are read through clones, which leaves the current row of each grid where the user had
  // it.
  auto ler = [](db::Query& q, auto& lista) {
    std::unique_ptr<db::Dataset> c = q.cloneCursor();
    for (c->first(); !c->eof(); c->next()) lista.New()->Select(*c);
  };
  ler(qryitorcamentorecurso, item.itorcamentorecurso);
  ler(qryitorcamentocusto, item.itorcamentocusto);
  ler(qryitorcamentofrete, item.itorcamentofrete);
  ler(qryitorcamentomaterial, item.itorcamentomaterial);
  MarkupOpcoes o;
  o.boservico = servico();
  o.bocalculo = true;
  o.bocaldeiraria = ftporcamento.bocaldeiraria == "S";
  o.cdtpregime = fcdtpregime;
  o.cdtpregimetributario = TOrcamento::regimeTributarioEmpresa();
  // The name is put in lower case because the comparisons below use lower-case names.
  o.anmsender = core::lowerAscii(campo);
  o.boircsnabaterlucro = ftporcamento.boircsnabaterlucro;
  item.CalcularMarkup(o);
  if (!qrydetail.editing()) qrydetail.edit();
  for (const persistence::Column* c : item.meta().columns()) {
    if (c->has(persistence::Pk) || c->has(persistence::Ignore)) continue;
    const std::string& n = c->name();
    // Only calculated kinds of column go back, chosen by prefix: "vltotal" is written and
    // "cdproduto" is not. The two tax codes are named one by one since their prefix would exclude
    // them, and qtaprovado is left out although it begins with "qt". A new column with one of
    // these prefixes joins the write-back by itself.
    const bool escrito = n.rfind("vl", 0) == 0 || n.rfind("al", 0) == 0 || n.rfind("pr", 0) == 0 ||
                         n.rfind("qt", 0) == 0 || n == "cdtpicms" || n == "cdtpipi";
    if (!escrito || n == "qtaprovado") continue;
    // The two discounts are different expressions of one another, so a typed one updates the other
    // and is not overwritten itself. When any other field starts the calculation, neither is
    // written.
    if (n == "vldescontoproducao" && o.anmsender != "vldescontoitem") continue;
    if (n == "vldescontoitem" && o.anmsender != "vldescontoproducao") continue;
    const int idx = qrydetail.fieldIndex(n);
    // A column of the record that the query does not bring is skipped.
    if (idx < 0) continue;
    qrydetail.field(idx).setValue(item.SqlValue(*c));
  }
}

// Posts the open rows, checks the equipment types, posts the item and sends all pending changes
// together. A read-only item returns false with nothing written. A refused check throws before
// anything has reached the database.
bool TControllerDetalheOrcamento::Confirmar() {
  if (!editando_) return false;
  for (db::Query* q : {&qryitorcamentorecurso, &qryitorcamentocusto, &qryitorcamentofrete, &qryitorcamentomaterial,
                       &qryitorcamentodesenho})
    if (q->editing()) q->post();
  {
    std::unique_ptr<db::Dataset> c = qryitorcamentorecurso.cloneCursor();
    for (c->first(); !c->eof(); c->next())
      if (c->field("boativar").asString() != "S")
        throw core::ValidationError("Tipo de Equipamento " + c->field("cdtpequipamento").asString() + " - " +
                                    c->field("nmtpequipamento").asString() + "\restá desativado.");
  }
  if (qrydetail.editing()) qrydetail.post();
  // A failure leaves every change pending (the edits stay on screen); a
  // lost connection goes on to the reconnection offer.
  try {
    db::applyUpdates(session().confire(), {&qrydetail, &qryitorcamentomaterial, &qryitorcamentofrete,
                                           &qryitorcamentocusto, &qryitorcamentorecurso, &qryitorcamentodesenho});
  } catch (const db::DbError& e) {
    if (e.kind() == db::DbErrorKind::ConnectionLost) throw;
    throw core::ValidationError("Ocorreram erros na atualização no banco de dados.");
  }
  return true;
}

}  // namespace orvane::sales
