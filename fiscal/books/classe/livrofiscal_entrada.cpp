// The month's purchases into the book: one item per purchase, CFOP and tax
// kind, the items with an ICMS adjustment code, the CIAP rows of the items
// marked for asset recovery and the ICMS adjustments typed on the purchases.
// A purchase whose ICMS adjustment was typed on the header and never spread
// over its items is recalculated and stored first, so that the items read
// into the book carry their shares.
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/classe/documentos_livro.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/classe/livrofiscal_impl.h"
#include "fiscal/books/controller/lp1aciapi.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

namespace {

using detail::Linha;

// One row per purchase item, with the header's columns repeated. Executar groups by watching the
// purchase and CFOP change, so the order by `cdentrada` and then `cdcfop` must stay. The header's
// adjustment is renamed `vlicmsajusteentrada` because columns are looked up by name and the item
// has a `vlicmsajuste` too. A null `nudocfiscalicms` fails the `<>'65'` test, so such a purchase
// is left out as well.
const char* kSqlCompras =
    "select e.cdtpentrada, e.cdcliente, e.cdfornecedor, e.nuentrada, e.cdempresa, e.nudocfiscalicms, e.nuserie, "
    "e.nuchavenfe, e.dtemissao, e.dtsaida, e.cdentrada, e.cdtpfrete, e.boicmsajusteitem, e.vlbaseicmsajuste, "
    "e.vlicmsajuste vlicmsajusteentrada, tf.bocte, te.boretencaoiss, i.cdspedc197ajuste, i.vlicmsajuste, "
    "i.borecuperaajusteicms, i.qtitem, i.cditentrada, i.cdcfop, i.vlcontabil, i.borecuperaicms, i.vlicms, "
    "i.nusticms, i.vlbaseicms, i.vlbaseicmssubtrib, i.vlicmssubtrib, i.borecuperaipi, i.vlbaseipi, i.vlipi, "
    "i.nustipi, i.borecuperapis, i.vlpis, i.nustpis, i.vlbasepis, i.borecuperacofins, i.vlcofins, i.nustcofins, "
    "i.vlbasecofins, i.cdproduto, i.vlicmsdifaliquota, c.cduf cdufcliente, f.cduf cduffornecedor, "
    "c.tppessoa tppessoacliente, f.tppessoa tppessoafornecedor, c.nucpf nucpfcliente, f.nucpf nucpffornecedor, "
    "c.nucnpj nucnpjcliente, f.nucnpj nucnpjfornecedor "
    "from entrada e join itentrada i on i.cdempresa=e.cdempresa and i.cdentrada=e.cdentrada "
    "left join tpfrete tf on tf.cdtpfrete=e.cdtpfrete "
    "left join tpentrada te on te.cdempresa=e.cdempresa and te.cdtpentrada=e.cdtpentrada "
    "left join cliente c on c.cdempresa=e.cdempresa and c.cdcliente=e.cdcliente "
    "left join fornecedor f on f.cdempresa=e.cdempresa and f.cdfornecedor=e.cdfornecedor "
    "where e.cdempresa=:e and e.dtsaida between :i and :f and e.nudocfiscalicms<>'65' "
    "and (te.boretencaoiss is null or te.boretencaoiss='N' or te.boretencaoiss='') "
    "order by e.dtsaida, e.cdentrada, i.cdcfop, i.alipi";

// The month's purchases of the same selection whose header adjustment is not
// typed per item, has a base, and reaches an item without its share.
const char* kSqlAjusteCabecalho =
    "select distinct e.cdentrada from entrada e join itentrada i on i.cdempresa=e.cdempresa and "
    "i.cdentrada=e.cdentrada left join tpentrada te on te.cdempresa=e.cdempresa and te.cdtpentrada=e.cdtpentrada "
    "where e.cdempresa=:e and e.dtsaida between :i and :f and e.nudocfiscalicms<>'65' "
    "and (te.boretencaoiss is null or te.boretencaoiss='N' or te.boretencaoiss='') "
    "and (e.boicmsajusteitem is null or e.boicmsajusteitem<>'S') and e.vlbaseicmsajuste>0 "
    "and (i.vlicmsajuste is null or i.vlicmsajuste=0) order by e.cdentrada";

// Serves one run: it keeps the execution by reference and the four items currently being summed.
class Compras {
 public:
  explicit Compras(ExecucaoLivro& x) : x_(x) {}

  // The purchases with a header ICMS adjustment not yet on their items are
  // recalculated whole (the adjustment spread with every other total and
  // share) and stored, each purchase in its own transaction, before the book
  // reads them. A purchase its recalculation refuses ends the run.
  void RecalcularCompras() {
    // The codes are collected and the reading transaction is ended before the first recalculation,
    // because each recalculation stores in a transaction of its own.
    std::vector<std::int32_t> compras;
    {
      platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
      platform::db::Statement st(tr, kSqlAjusteCabecalho);
      st.setAll({{"e", x_.lp1a.cdempresa}, {"i", x_.lp1a.dtinicio}, {"f", x_.lp1a.dtfinal}});
      st.execute();
      while (st.fetch()) compras.push_back(static_cast<std::int32_t>(st.asInt64(0)));
      tr.commit();
    }
    const auto& recalcular = documentoLivro(documentosLivro().recalcularCompra, "recalcularCompra");
    for (std::int32_t cd : compras) {
      x_.progresso.step(0, "Compra");
      // Starts empty and is handed to the recalculation; the message below can name the purchase
      // only if it was filled before the error was raised.
      std::string nuentrada;
      try {
        recalcular(cd, nuentrada);
      } catch (const core::ValidationError& erro) {
        // Only validation errors gain the purchase's number; other exceptions pass through
        // unchanged.
        throw core::ValidationError("Não foi possível recalcular a compra " + nuentrada + ".\r" + erro.what());
      }
    }
    if (!compras.empty()) persistence::avisarTabela("entrada");
  }

  // Recalculates first, then reads the items in one pass, summing them into four open items per
  // purchase and CFOP. Item rows with CFOP 1102, 1102 and 1403 in one purchase open four items at
  // the first, add to them at the second, and at the third close them and open four more.
  void Executar() {
    RecalcularCompras();
    platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, kSqlCompras);
    st.setAll({{"e", x_.lp1a.cdempresa}, {"i", x_.lp1a.dtinicio}, {"f", x_.lp1a.dtfinal}});
    st.execute();
    Linha q(st);
    // Neither marker matches a real code, and a null column reads as 0, so the first row always
    // opens its items before anything is added to them.
    std::int64_t anterior = -1;
    std::int32_t cfop = -1;
    while (st.fetch()) {
      x_.progresso.step(0, "Compra");
      // A purchase of model "57" needs a freight type flagged as CT-e. The problem is listed once
      // per item row, and the row is still booked.
      if (q.s("nudocfiscalicms") == "57" && q.s("bocte") != "S")
        x_.fmensagem.push_back("Preenchimento inválido do tipo de frete para a compra " +
                               core::formatInt(q.i("nuentrada")) + ".");
      if (q.i("cdentrada") != anterior) {
        anterior = q.i("cdentrada");
        VerificarUF(q);
        // Forces new items for the new purchase even when its first CFOP equals the last one of
        // the purchase before; otherwise two documents would be summed together.
        cfop = -1;
      }
      // A null code reads as 0, so only items with an adjustment code are kept. InserirBanco later
      // uses this list to write the book's code on them.
      if (q.i("cdspedc197ajuste") != 0) {
        TItemAjusteICMS& a = x_.lp1a.itentrada.New();
        a.cdlp1a = x_.lp1a.cdlp1a;
        a.cditem = static_cast<std::int32_t>(q.i("cditentrada"));
        a.cdempresa = x_.lp1a.cdempresa;
        a.vlicmsajuste = q.c("vlicmsajuste");
        a.cdspedc197ajuste = static_cast<std::int32_t>(q.i("cdspedc197ajuste"));
      }
      // Opening an item closes the previous one of the same tax, so a CFOP change needs no
      // separate closing step.
      if (q.i("cdcfop") != cfop) {
        for (std::int32_t k : {ImpostoICMS, ImpostoIPI, ImpostoPIS, ImpostoCOFINS}) Abrir(q, k);
        cfop = static_cast<std::int32_t>(q.i("cdcfop"));
      }
      AdicionarPisCofins(*abertos_.pis, q, "pis");
      AdicionarPisCofins(*abertos_.cofins, q, "cofins");
      AdicionarIcms(*abertos_.icms, q);
      AdicionarIpi(*abertos_.ipi, q);
      // Runs for each item row, not for each CFOP, since every recovered asset needs its own CIAP
      // row.
      if (q.s("borecuperaajusteicms") == "S") Ciapi(q);
    }
    st.closeCursor();
    tr.commit();
    // Items are otherwise closed only when the next ones open, so the last group has to be closed
    // here or it would miss the assessments. In a month without purchases nothing was opened and
    // the pointers are still null.
    for (std::int32_t k : {ImpostoPIS, ImpostoCOFINS, ImpostoICMS, ImpostoIPI}) FecharItem(x_, abertos_.de(k));
    x_.lp1a.entradaAjusteICMS.LerSql(
        "select a.* from entradaajusteicms a join entrada e on e.cdempresa=a.cdempresa and e.cdentrada=a.cdentrada "
        "where a.cdempresa=:e and e.dtsaida between :i and :f order by a.cdentradaajusteicms",
        {{"e", x_.lp1a.cdempresa}, {"i", x_.lp1a.dtinicio}, {"f", x_.lp1a.dtfinal}});
    // Set in memory only; InserirBanco writes the code to the stored adjustments.
    for (auto& a : x_.lp1a.entradaAjusteICMS) a->cdlp1a = x_.lp1a.cdlp1a;
  }

 private:
  // Purchases are always entries, so the direction is the fixed "E" instead of being read from the
  // row.
  static constexpr detail::DocumentoLinha kDocumento{"nuentrada", "E", "compra"};

  void VerificarUF(Linha& q) { detail::VerificarUF(x_, q, kDocumento); }

  void Abrir(Linha& q, std::int32_t k) {
    detail::AbrirItem(x_, abertos_, q, k, kDocumento)->cdentrada = static_cast<std::int32_t>(q.i("cdentrada"));
  }

  // Splits the item's value between base and remainder. With a value of 1000, a base of 600 and
  // recoverable ICMS of 108, 600 goes to the base, 108 to the tax and 400 to exempt or other,
  // depending on the ICMS situation. Without recovery, or with zero ICMS, the whole 1000 goes
  // there.
  static void AdicionarIcms(TItLp1a& it, Linha& q) {
    const core::Currency contabil = q.c("vlcontabil");
    const bool isenta = detail::IsentaIcms(q.s("nusticms"));
    it.vlcontabil += contabil;
    if (q.s("borecuperaicms") == "S" && !q.c("vlicms").isZero()) {
      // The item was opened with kind 3; a single recoverable row turns it into kind 1, and later
      // rows do not turn it back.
      it.cdtpop1a = 1;
      it.vlbase += q.c("vlbaseicms");
      it.vlimposto += q.c("vlicms");
      const core::Currency resto = contabil - q.c("vlbaseicms");
      // A base larger than the value leaves a negative remainder, which is dropped: 100 with a
      // base of 120 adds nothing.
      if (contabil > core::Currency() && resto > core::Currency()) (isenta ? it.vlisentas : it.vloutras) += resto;
    } else {
      (isenta ? it.vlisentas : it.vloutras) += contabil;
    }
    // Tax substitution amounts are added whether or not the ICMS is recoverable.
    it.vlbaseicmssubtrib += q.c("vlbaseicmssubtrib");
    it.vlicmssubtrib += q.c("vlicmssubtrib");
  }

  // The same split as for ICMS, but there is no exempt case: what lies outside the base goes to
  // `vloutras`. The text `t` picks the columns, and anything other than "pis" reads those of
  // COFINS.
  static void AdicionarPisCofins(TItLp1a& it, Linha& q, const char* t) {
    const core::Currency contabil = q.c("vlcontabil");
    it.vlcontabil += contabil;
    const bool pis = std::string_view(t) == "pis";
    const core::Currency imposto = q.c(pis ? "vlpis" : "vlcofins");
    if (q.s(pis ? "borecuperapis" : "borecuperacofins") == "S" && !imposto.isZero()) {
      it.cdtpop1a = 1;
      const core::Currency base = q.c(pis ? "vlbasepis" : "vlbasecofins");
      it.vlbase += base;
      it.vlimposto += imposto;
      const core::Currency resto = contabil - base;
      if (contabil > core::Currency() && resto > core::Currency()) it.vloutras += resto;
    } else {
      it.vloutras += contabil;
    }
  }

  // Unlike the other taxes, recovery here depends on the flag alone, so a recoverable row with
  // zero IPI still adds its base and sets kind 1.
  static void AdicionarIpi(TItLp1a& it, Linha& q) {
    const core::Currency contabil = q.c("vlcontabil");
    it.vlcontabil += contabil;
    if (q.s("borecuperaipi") == "S") {
      it.cdtpop1a = 1;
      it.vlbase += q.c("vlbaseipi");
      it.vlimposto += q.c("vlipi");
      // Recomputed from the running totals instead of added to. After an unrecovered row of 100, a
      // recoverable one of 220 with base 200 and IPI 20 gives 320 - 200 - 20 = 100, so the first
      // row's share is kept.
      it.vloutras = it.vlcontabil - it.vlbase - it.vlimposto;
    } else if (q.s("nustipi") == "03") {
      const core::Currency resto = contabil - q.c("vlbaseipi") - q.c("vlipi");
      if (resto > core::Currency()) it.vlisentas += resto;
    } else {
      it.vloutras += contabil;
    }
  }

  // With both ICMS amounts at zero or null the problem is listed, yet the CIAP row is still
  // created; whether the run stops is decided elsewhere from the message list.
  void Ciapi(Linha& q) {
    if (q.c("vlicms").isZero() && q.c("vlicmsdifaliquota").isZero())
      x_.fmensagem.push_back(
          "Não é possível recuperar o ciapi com icms ou icms diferencial de alíquota zerado. Produto " +
          core::formatInt(q.i("cdproduto")) + " " + "Nota compra " + core::formatInt(q.i("nuentrada")) + ".");
    TLp1aCiapi& r = detail::NovaCiapi(x_, q, "nuentrada");
    r.cditentrada = static_cast<std::int32_t>(q.i("cditentrada"));
    r.cdfornecedor = q.i("cdfornecedor");
    r.cdindicadoremitente = 1;
    r.qtitem = q.d("qtitem");
    r.vlicmsdifaliquota = q.c("vlicmsdifaliquota");
    // Kept last, after the item's quantity and rate difference are in the row.
    detail::CalcularCiapi(x_, q, r);
  }

  ExecucaoLivro& x_;
  // Borrowed pointers, null until the first row is read; this class never frees the items.
  ItensAbertos abertos_;
};

}  // namespace

// A fresh object for each call, so no open item is carried from one run into the next.
void TLivroFiscalEntrada::TabelaEntrada(ExecucaoLivro& x) { Compras(x).Executar(); }

}  // namespace orvane::fiscal
