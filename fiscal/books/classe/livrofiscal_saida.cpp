// The month's own invoices into the book: goods invoices with the four taxes,
// service invoices with PIS and COFINS, marker rows of voided, cancelled and
// denied invoices, the items with an ICMS adjustment code, the CIAP rows and
// the gaps in each series' numbering.
#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/classe/livrofiscal_impl.h"
#include "fiscal/books/controller/lp1aciapi.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

namespace {

using detail::Linha;

// Goods: a series whose `boservico` is not "S" (no value reads "N").
const char* kSqlNotas =
    "select s.nustdocumento, s.cdcliente, s.cdfornecedor, s.nusaida, s.tpentsai, s.cdsaida, s.nudocfiscalicms, "
    "s.dtemissao, s.dtsaida, s.nuchavenfe, s.cdserie, s.vltotal, i.cdspedc197ajuste, i.cditsaida, i.vlicmsajuste, "
    "i.cdcfop, i.borecuperaajusteicms, i.nusticms, i.cdproduto, i.vlcontabil, i.vlbaseicms, i.vlicms, "
    "i.vlbaseicmssubtrib, i.vlicmssubtrib, i.vlbasepis, i.vlpis, i.vlbasecofins, i.vlcofins, i.vlbaseipi, i.vlipi, "
    "i.nustipi, i.borecuperaicms, i.borecuperapis, i.borecuperacofins, i.borecuperaipi, i.qtitem, "
    "c.cduf cdufcliente, f.cduf cduffornecedor, c.tppessoa tppessoacliente, f.tppessoa tppessoafornecedor, "
    "c.nucpf nucpfcliente, f.nucpf nucpffornecedor, c.nucnpj nucnpjcliente, f.nucnpj nucnpjfornecedor, "
    "se.nuserie, se.nmserie, s.nurps "
    "from saida s left join itsaida i on i.cdempresa=s.cdempresa and i.cdsaida=s.cdsaida "
    "left join serie se on se.cdempresa=s.cdempresa and se.cdserie=s.cdserie "
    "left join cliente c on c.cdempresa=s.cdempresa and c.cdcliente=s.cdcliente "
    "left join fornecedor f on f.cdempresa=s.cdempresa and f.cdfornecedor=s.cdfornecedor "
    "where s.cdempresa=:e and s.dtemissao between :i and :f and ";
// The order matters to two readers: Passo needs the items of an invoice on consecutive rows, and
// Numeracao needs the numbers of a series rising. The coalesce keeps invoices whose series has no
// value in `boservico`, or no series row at all.
const char* kFiltroMercadoria =
    "coalesce(se.boservico, 'N')<>'S' and s.nudocfiscalicms in ('55','65','01','2D','02') order by s.cdserie, "
    "s.nusaida, i.cditsaida";
// Sorts by the same number Passo records, the RPS when it isn't zero and `nusaida` otherwise, so
// Numeracao sees them rising. `cdsaida` breaks ties: two invoices with equal numbers would
// otherwise mix their item rows.
const char* kFiltroServico =
    "se.boservico='S' and s.nudocfiscalicms in ('98','01') order by s.cdserie, coalesce(nullif(s.nurps, 0), "
    "s.nusaida), s.cdsaida, i.cditsaida";

// What the numbering check keeps of each invoice once its cursor is gone. Marked invoices are kept
// too, since a cancelled or voided number is used and leaves no gap.
struct NotaVista {
  std::int64_t nusaida;
  std::string nudocfiscalicms;
  std::int32_t cdserie;
  std::string nuserie, nmserie;
};

// Runs the two passes over one shared query, adding item rows into the open book items, and then
// checks the numbering over what both passes saw.
class Notas {
 public:
  explicit Notas(ExecucaoLivro& x) : x_(x) {}

  // Numeracao comes last because it reads the list both passes fill. A series is either goods or
  // service by `boservico`, so its invoices stay together in that list.
  void Executar() {
    Passo(false);
    // The goods pass has closed its PIS and COFINS items by now; cleared pointers keep the service
    // pass from adding to them.
    abertos_.pis = abertos_.cofins = nullptr;
    Passo(true);
    Numeracao();
  }

 private:
  // Reads one row per invoice item, with the invoice's own columns repeated on each. A change of
  // `cdsaida` starts an invoice and a change of CFOP within it starts new book items.
  void Passo(bool servico) {
    platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, std::string(kSqlNotas) + (servico ? kFiltroServico : kFiltroMercadoria));
    st.setAll({{"e", x_.lp1a.cdempresa}, {"i", x_.lp1a.dtinicio}, {"f", x_.lp1a.dtfinal}});
    st.execute();
    Linha q(st);
    std::int64_t anterior = -1;
    std::int32_t cfop = -1;
    bool regular = false, linhas = false;
    while (st.fetch()) {
      linhas = true;
      x_.progresso.step(0, "Nota Fiscal");
      if (q.i("cdsaida") != anterior) {
        anterior = q.i("cdsaida");
        // An authorised NFS-e carries the city's number; the series numbered its RPS.
        const std::int64_t numero = servico && q.i("nurps") != 0 ? q.i("nurps") : q.i("nusaida");
        // Recorded before the situation is looked at, so that marked invoices also count as used
        // numbers.
        notas_.push_back({numero, q.s("nudocfiscalicms"), static_cast<std::int32_t>(q.i("cdserie")), q.s("nuserie"),
                          q.s("nmserie")});
        // No CFOP is -1, so the first item opens new book items even when the previous invoice
        // ended on the same CFOP.
        cfop = -1;
        // Within this block `st` is the situation code and hides the statement of the same name.
        const std::string st = q.s("nustdocumento");
        regular = false;
        if (!servico && st == "05") Marcadores(q, "NOTA FISCAL INUTILIZADA");
        else if (st == "02" || st == "03") Marcadores(q, "NOTA FISCAL CANCELADA");
        else if (!servico && st == "04") Marcadores(q, "NOTA FISCAL DENEGADA");
        else {
          regular = true;
          // Throws when the invoice has no items, so the code below works on a real item row.
          Verificar(q);
          VerificarUF(q);
        }
      }
      // Passes over the remaining item rows of a marked invoice, whose marker rows were written at
      // its first one.
      if (!regular) continue;
      if (!servico && q.i("cdspedc197ajuste") != 0) {
        TItemAjusteICMS& a = x_.lp1a.itsaida.New();
        a.cdlp1a = x_.lp1a.cdlp1a;
        a.cditem = static_cast<std::int32_t>(q.i("cditsaida"));
        a.cdempresa = x_.lp1a.cdempresa;
        a.vlicmsajuste = q.c("vlicmsajuste");
        a.cdspedc197ajuste = static_cast<std::int32_t>(q.i("cdspedc197ajuste"));
      }
      // Compares only with the previous item, and items come in `cditsaida` order: CFOPs 5102,
      // 5102, 5405, 5102 open items three times, not twice. The opening must precede the additions
      // below, which dereference the open items.
      if (q.i("cdcfop") != cfop) {
        Abrir(q, ImpostoPIS);
        Abrir(q, ImpostoCOFINS);
        if (!servico) {
          Abrir(q, ImpostoICMS);
          Abrir(q, ImpostoIPI);
        }
        cfop = static_cast<std::int32_t>(q.i("cdcfop"));
      }
      // Own invoices can also document an entry. Those add tax only where the item recovers it,
      // while a `tpentsai` other than "E", even an empty one, counts as an exit.
      const bool saida = q.s("tpentsai") != "E";
      AdicionarPisCofins(*abertos_.pis, q, "pis", saida);
      AdicionarPisCofins(*abertos_.cofins, q, "cofins", saida);
      if (!servico) {
        AdicionarIcms(*abertos_.icms, q, saida);
        AdicionarIpi(*abertos_.ipi, q, saida);
        if (q.s("borecuperaajusteicms") == "S") Ciapi(q);
      }
    }
    st.closeCursor();
    tr.commit();
    if (!servico || linhas)
      for (std::int32_t k : {ImpostoPIS, ImpostoCOFINS, ImpostoICMS, ImpostoIPI}) FecharItem(x_, abertos_.de(k));
  }

  // Writes one ICMS and one IPI row carrying the invoice's identity and the text, with no amounts.
  // They bypass the open items, so a marked invoice adds nothing to the totals.
  void Marcadores(Linha& q, const char* texto) {
    for (std::int32_t k : {ImpostoICMS, ImpostoIPI}) {
      TItLp1a* it = x_.lp1a.itlp1a.New();
      it->cdempresa = x_.lp1a.cdempresa;
      it->cdlp1a = x_.lp1a.cdlp1a;
      it->cditlp1a = x_.lp1a.GerarCodigoItLp1a();
      it->cdsaida = static_cast<std::int32_t>(q.i("cdsaida"));
      it->nuserie = q.s("nuserie");
      it->cdtpimposto = k;
      it->cdtpop1a = 1;
      it->nudocumento = q.i("nusaida");
      it->dtemissao = q.dt("dtemissao");
      it->nmespecie = q.s("nudocfiscalicms");
      it->dsobservacao = texto;
    }
  }

  // Collects problems in the message list and goes on, so one run shows many of them. Only an
  // invoice without items stops the book, by exception.
  void Verificar(Linha& q) {
    const std::string nu = core::formatInt(q.i("nusaida"));
    const std::string modelo = q.s("nudocfiscalicms");
    const std::string st = q.s("nustdocumento");
    const std::string chave = q.s("nuchavenfe");
    // The access key of an electronic invoice has 44 digits; another length means it has not been
    // through authorisation.
    if ((modelo == "55" || modelo == "65") && core::utf8Length(chave) != 44 &&
        (st == "00" || st == "99" || st == "02" || st == "06"))
      x_.fmensagem.push_back("Não foi enviada a nota fiscal de emissão própria " + nu + " (emissão " +
                             app::TXDataHora::FormatDateTime("dd/mm/yyyy", q.dt("dtemissao").dateTime()) +
                             ", valor R$ " + detail::valorTexto(q.c("vltotal")) +
                             ", cfop " + core::formatInt(q.i("cdcfop")) + "). " +
                             "Envie a nota para a receita ou mude a situação do documento!");
    if (st.empty())
      x_.fmensagem.push_back("A nota fiscal " + nu + " " +
                             "está com a situação do documento vazio. Preencha a situação do documento para continuar!");
    // The models left out here are consumer sales, which may name no buyer.
    if (modelo != "02" && modelo != "65" && modelo != "2D" && q.i("cdcliente") == 0 && q.i("cdfornecedor") == 0)
      x_.fmensagem.push_back("A nota fiscal de saída " + nu + " " + "não possui cliente e nem fornecedor.");
    // The left join still returns one row for an invoice without items, with its item columns
    // null.
    if (q.i("cditsaida") == 0)
      throw core::ValidationError("A nota fiscal de emissão própria " + nu + " não possui itens.");
  }

  static constexpr detail::DocumentoLinha kDocumento{"nusaida", "", "nota fiscal"};

  void VerificarUF(Linha& q) { detail::VerificarUF(x_, q, kDocumento); }

  // Ties the opened book item to its invoice, which the shared helper does not know how to name.
  void Abrir(Linha& q, std::int32_t k) {
    detail::AbrirItem(x_, abertos_, q, k, kDocumento)->cdsaida = static_cast<std::int32_t>(q.i("cdsaida"));
  }

  // Splits the accounting value into base and others. With 1000.00 and a base of 800.00, 200.00
  // goes to others; an entry without credit puts the whole 1000.00 there. A base above the
  // accounting value leaves no negative remainder.
  static void AdicionarPisCofins(TItLp1a& it, Linha& q, const char* t, bool saida) {
    const core::Currency contabil = q.c("vlcontabil");
    it.vlcontabil += contabil;
    const bool pis = std::string_view(t) == "pis";
    if (saida || q.s(pis ? "borecuperapis" : "borecuperacofins") == "S") {
      // Set by the first item that counts for the tax and not undone by later ones, so a single
      // such item marks the whole row.
      it.cdtpop1a = 1;
      const core::Currency base = q.c(pis ? "vlbasepis" : "vlbasecofins");
      it.vlbase += base;
      it.vlimposto += q.c(pis ? "vlpis" : "vlcofins");
      const core::Currency resto = contabil - base;
      if (resto > core::Currency()) it.vloutras += resto;
    } else {
      it.vloutras += contabil;
    }
  }

  // What the base does not cover goes to exempt or others by the item's ICMS code: 1000.00 with a
  // base of 700.00 and an exempt code adds 300.00 to exempt. An entry without credit sends its
  // full value to one of the two.
  static void AdicionarIcms(TItLp1a& it, Linha& q, bool saida) {
    const core::Currency contabil = q.c("vlcontabil");
    const bool isenta = detail::IsentaIcms(q.s("nusticms"));
    it.vlcontabil += contabil;
    if (saida || q.s("borecuperaicms") == "S") {
      it.cdtpop1a = 1;
      it.vlbase += q.c("vlbaseicms");
      it.vlimposto += q.c("vlicms");
      const core::Currency resto = contabil - q.c("vlbaseicms");
      if (resto > core::Currency()) {
        if (isenta) it.vlisentas += resto;
        else if (contabil > core::Currency()) it.vloutras += resto;
      }
    } else {
      (isenta ? it.vlisentas : it.vloutras) += contabil;
    }
    // Tax substitution amounts add up whether or not the item's own ICMS is recovered.
    it.vlbaseicmssubtrib += q.c("vlbaseicmssubtrib");
    it.vlicmssubtrib += q.c("vlicmssubtrib");
  }

  // The accounting value includes the IPI itself, so both base and tax come off before the
  // remainder: 1100.00 less 1000.00 and 100.00 leaves nothing for exempt or others.
  static void AdicionarIpi(TItLp1a& it, Linha& q, bool saida) {
    const core::Currency contabil = q.c("vlcontabil");
    it.vlcontabil += contabil;
    if (saida || q.s("borecuperaipi") == "S") {
      it.cdtpop1a = 1;
      it.vlbase += q.c("vlbaseipi");
      it.vlimposto += q.c("vlipi");
    }
    const core::Currency resto = contabil - q.c("vlbaseipi") - q.c("vlipi");
    if (resto > core::Currency()) {
      const std::string st = q.s("nustipi");
      (st == "52" || st == "53" ? it.vlisentas : it.vloutras) += resto;
    }
  }

  void Ciapi(Linha& q) {
    TLp1aCiapi& r = detail::NovaCiapi(x_, q, "nusaida");
    r.cditsaida = static_cast<std::int32_t>(q.i("cditsaida"));
    r.cdcliente = q.i("cdcliente");
    r.cdindicadoremitente = 0;
    detail::CalcularCiapi(x_, q, r);
  }

  // Walks the list holding the next number due. After 10 and 11, a 13 reports 12 alone; after 10,
  // a 15 reports 11 to 14.
  void Numeracao() {
    std::int64_t esperado = 0;
    std::int32_t serie = -1;
    for (const NotaVista& n : notas_) {
      x_.progresso.step(0, "Nota Fiscal");
      if (n.nudocfiscalicms == "2D") continue;
      if (n.cdserie != serie) {
        // The first number seen in a series is taken as its start, so a gap before the period's
        // first invoice is not reported.
        serie = n.cdserie;
        esperado = n.nusaida;
      }
      if (n.nusaida > esperado) {
        const std::string nome = n.nuserie + " - " + n.nmserie + ".";
        if (n.nusaida - 1 == esperado)
          x_.fmensagem.push_back("Pulo de nota " + core::formatInt(esperado) + " na série " + nome);
        else
          x_.fmensagem.push_back("Pulo de nota entre os números " + core::formatInt(esperado) + " e " +
                                 core::formatInt(n.nusaida - 1) + " " + "na série " + nome);
      }
      esperado = std::max(esperado, n.nusaida) + 1;
    }
  }

  // A reference: the execution must outlive this object, which lives for a single call.
  ExecucaoLivro& x_;
  ItensAbertos abertos_;
  std::vector<NotaVista> notas_;
};

}  // namespace

void TLivroFiscalSaida::TabelaSaida(ExecucaoLivro& x) { Notas(x).Executar(); }

}  // namespace orvane::fiscal
