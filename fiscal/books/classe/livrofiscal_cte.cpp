// The month's issued CT-e into the book: an ICMS and an IPI row each, marker
// rows of voided and cancelled ones, the unsent ones and the gaps in each
// series' numbering.
#include "core/text.h"
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/classe/livrofiscal_impl.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

namespace {

using detail::Linha;

// The CT-e's customer: the party its taker type names (as TCte::get_cdcliente).
const char* const kClienteDoCte =
    "case t.cdctetptomador when 1 then t.cdremetente when 2 then t.cdexpedidor when 3 then t.cdrecebedor "
    "when 4 then t.cddestinatario else t.cdtomador end";

// One CT-e with its customer and series already joined. Codes and amounts default to zero and
// texts to empty, which is also what a missing customer or series leaves behind.
struct CteLido {
  std::int32_t cdcte = 0, cdserie = 0, cdcfop = 0, cduf = 0;
  std::int64_t nucte = 0, cdcliente = 0;
  std::string nustdocumento, nuserie, nuemitente;
  core::Date dtemissao;
  core::Currency vlservico, vlbaseicms, vlicms;
};

// Loads the whole month into memory and ends the read transaction before any row is built, which
// lets TabelaCTE walk the list twice. The order by series and number is what its gap check relies
// on. The left joins keep a CT-e whose customer or series is not found.
std::vector<CteLido> lerCte(const TLp1a& l) {
  std::vector<CteLido> out;
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(
      tr,
      "select t.cdcte, t.nucte, t.cdserie, t.nustdocumento, t.dtemissao, t.cdcfop, t.vlservico, t.vlbaseicms, "
      "t.vlicms, c.cdcliente, c.cduf, c.tppessoa, c.nucnpj, c.nucpf, se.nuserie from cte t "
      "left join cliente c on c.cdempresa=t.cdempresa and c.cdcliente=" + std::string(kClienteDoCte) + " "
      "left join serie se on se.cdempresa=t.cdempresa and se.cdserie=t.cdserie "
      "where t.cdempresa=:e and t.dtemissao between :i and :f order by t.cdserie, t.nucte");
  st.setAll({{"e", l.cdempresa}, {"i", l.dtinicio}, {"f", l.dtfinal}});
  st.execute();
  Linha q(st);
  while (st.fetch()) {
    CteLido c;
    c.cdcte = static_cast<std::int32_t>(q.i("cdcte"));
    c.nucte = q.i("nucte");
    c.cdserie = static_cast<std::int32_t>(q.i("cdserie"));
    c.nustdocumento = q.s("nustdocumento");
    c.dtemissao = q.dt("dtemissao");
    c.cdcfop = static_cast<std::int32_t>(q.i("cdcfop"));
    c.vlservico = q.c("vlservico");
    c.vlbaseicms = q.c("vlbaseicms");
    c.vlicms = q.c("vlicms");
    c.cdcliente = q.i("cdcliente");
    c.cduf = static_cast<std::int32_t>(q.i("cduf"));
    c.nuemitente = DocumentoEmitente(q.s("tppessoa"), q.s("nucnpj"), q.s("nucpf"));
    c.nuserie = q.s("nuserie");
    out.push_back(std::move(c));
  }
  st.closeCursor();
  tr.commit();
  return out;
}

// Fills what every CT-e row has in common, whether normal or marker: exit direction, operation
// kind 1 and the issue date used as entry date too. Amounts, remarks and `cdcte` are left to the
// caller.
TItLp1a* linhaCte(ExecucaoLivro& x, const CteLido& c, std::int32_t k) {
  TItLp1a* it = x.lp1a.itlp1a.New();
  it->cdempresa = x.lp1a.cdempresa;
  it->cdlp1a = x.lp1a.cdlp1a;
  // A number within this run only; InserirBanco replaces it with a reserved code.
  it->cditlp1a = x.lp1a.GerarCodigoItLp1a();
  it->tpsaient = "S";
  it->cdtpop1a = 1;
  it->nmespecie = "CTE";
  it->nuserie = c.nuserie;
  it->nudocumento = c.nucte;
  it->dtemissao = it->dtentrada = c.dtemissao;
  it->cdcfop = c.cdcfop;
  it->cdcliente = c.cdcliente;
  it->cduf = c.cduf;
  it->nuemitente = c.nuemitente;
  it->cdtpimposto = k;
  return it;
}

// Adds one finished row to the state, CFOP and group assessments. The amounts must be in the row
// before the call, since the row is what the sums are taken from.
void assessments(ExecucaoLivro& x, const TItLp1a& it) {
  x.lp1a.ItUfp1a.Adicionaritufp1a(it, x.fcditufp1a, x.empresa.cduf);
  x.lp1a.itapuracao.Adicionaritapuracao(it, x.fcditapuracao);
  x.lp1a.ItApuf.Adicionaritapuf(it);
}

}  // namespace

// Two passes over the same list: the first builds the rows, the second looks for gaps in the
// numbering.
void TLivroFiscalCTE::TabelaCTE(ExecucaoLivro& x) {
  const std::vector<CteLido> ctes = lerCte(x.lp1a);
  if (ctes.empty()) return;
  for (const CteLido& c : ctes) {
    x.progresso.step(0, "CTE");
    // Only a message: a CT-e in situation "98" goes on and is booked with its amounts like the
    // others.
    if (c.nustdocumento == "98") x.fmensagem.push_back("O cte " + core::formatInt(c.nucte) + " não foi enviado.");
    // Voided ("05") and cancelled ("02") documents get one row per tax with a remark and no
    // amounts, and skip the assessments, so they appear in the book without changing a total. The
    // second pass still sees them, so their numbers do not count as gaps.
    if (c.nustdocumento == "05" || c.nustdocumento == "02") {
      for (std::int32_t k : {ImpostoICMS, ImpostoIPI}) {
        TItLp1a* m = linhaCte(x, c, k);
        m->cdcte = c.cdcte;
        m->dsobservacao = c.nustdocumento == "05" ? "CTE INUTILIZADO" : "CTE CANCELADO";
      }
      continue;
    }
    TItLp1a* icms = linhaCte(x, c, ImpostoICMS);
    icms->cdcte = c.cdcte;
    icms->vlcontabil = c.vlservico;
    icms->vlbase = c.vlbaseicms;
    icms->vlimposto = c.vlicms;
    assessments(x, *icms);
    // The IPI row has neither base nor tax; the whole service value goes under `vloutras`, so it
    // still adds up to `vlcontabil`.
    TItLp1a* ipi = linhaCte(x, c, ImpostoIPI);
    ipi->vlcontabil = c.vlservico;
    ipi->vloutras = c.vlservico;
    assessments(x, *ipi);
  }
  // `esperado` is the next number due in the current series. No series has been met yet, hence -1.
  std::int64_t esperado = 0;
  std::int32_t serie = -1;
  for (const CteLido& c : ctes) {
    x.progresso.step(0, "CTE");
    // A new series starts from its first number in the month, so a gap between the previous
    // month's last number and this one is not reported.
    if (c.cdserie != serie) {
      serie = c.cdserie;
      esperado = c.nucte;
    }
    if (c.nucte > esperado) {
      // One missing number is named alone, several as a range. After 10, `esperado` is 11: reading
      // 12 reports 11, while reading 14 reports 11 to 13.
      if (c.nucte - 1 == esperado)
        x.fmensagem.push_back("Pulo de CTE " + core::formatInt(esperado) + " na série " + c.nuserie + ".");
      else
        x.fmensagem.push_back("Pulo de CTE entre os números " + core::formatInt(esperado) + " e " +
                              core::formatInt(c.nucte - 1) + " na série " + c.nuserie + ".");
    }
    esperado = std::max(esperado, c.nucte) + 1;
  }
}

}  // namespace orvane::fiscal
