// The register rows the book prepares: stock at the end of the period (K200),
// production of the period and its consumption (K230/K235), transport services
// by starting municipality (1400) and receipts through payment institutions (1601).
#include "fiscal/books/classe/livrofiscal.h"
#include "fiscal/books/classe/livrofiscal_impl.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

namespace {

using detail::Linha;

template <class F>
void cadaLinha(const std::string& sql, const platform::db::Params& p, F f) {
  platform::db::Transaction tr(persistence::session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(tr, sql);
  st.setAll(p);
  st.execute();
  Linha q(st);
  while (st.fetch()) f(q);
  st.closeCursor();
  tr.commit();
}

void auditoria(const TLp1a& l, persistence::TRegistroOrvane& r) {
  r.cdempresa = l.cdempresa;
  r.cdusuarioi = l.cdusuarioi;
  r.cdusuarioa = l.cdusuarioa;
  r.cdcomputadori = l.cdcomputadori;
  r.cdcomputadora = l.cdcomputadora;
  r.tsinclusao = l.tsinclusao;
  r.tsalteracao = l.tsalteracao;
}

}  // namespace

void TLivroFiscalRegistros::K200(ExecucaoLivro& x) {
  TLp1a& l = x.lp1a;
  std::int32_t contador = 1;
  cadaLinha(
      "select p.cdproduto, h.qtestoque from produto p join hcustomedio h on h.cdempresa=p.cdempresa and "
      "h.cdproduto=p.cdproduto and h.dthistorico=(select max(h2.dthistorico) from hcustomedio h2 where "
      "h2.cdempresa=p.cdempresa and h2.cdproduto=p.cdproduto and h2.dthistorico<=:f) where p.cdempresa=:e and "
      "p.cdtpitem in ('00','01','02','03','04','05','06','10') and h.qtestoque>0 order by p.cdproduto",
      {{"e", l.cdempresa}, {"f", l.dtfinal}}, [&](Linha& q) {
        TK200* k = l.k200.New();
        k->cdempresa = l.cdempresa;
        k->cdlp1a = l.cdlp1a;
        k->cdk200 = contador++;
        k->cdproduto = static_cast<std::int32_t>(q.i("cdproduto"));
        k->cdindest = "0";
        k->qtestoque = q.d("qtestoque");
      });
}

void TLivroFiscalRegistros::K230(ExecucaoLivro& x) {
  TLp1a& l = x.lp1a;
  std::int32_t cdk230 = 1, cdk235 = 1;
  const platform::db::Params p = {{"e", l.cdempresa}, {"i", l.dtinicio}, {"f", l.dtfinal}};
  cadaLinha(
      "select o.cdordproducao, o.cdproduto, o.dtemissao, o.dtentrega from ordproducao o join produto p on "
      "p.cdempresa=o.cdempresa and p.cdproduto=o.cdproduto where o.cdempresa=:e and p.cdtpitem in ('03','04') and "
      "((o.dtemissao between :i and :f and (o.dtentrega is null or o.dtentrega<=:f)) or (o.dtemissao<:i and "
      "o.dtentrega between :i and :f)) order by o.cdordproducao",
      p, [&](Linha& q) {
        TK230* k = l.k230.New();
        k->cdempresa = l.cdempresa;
        k->cdlp1a = l.cdlp1a;
        k->cdk230 = cdk230++;
        k->cdordproducao = static_cast<std::int32_t>(q.i("cdordproducao"));
        k->cdproduto = static_cast<std::int32_t>(q.i("cdproduto"));
        k->dtinicio = q.dt("dtemissao");
        k->dtfinal = q.dt("dtentrega");
      });
  // What each order produced and consumed within the period: its entry moves
  // of the order's own product (not material, item or resource moves, nor
  // another product entered for the order) and its exit moves.
  for (auto& k : l.k230) {
    platform::db::Params po = p;
    po.add("o", k->cdordproducao);
    platform::db::Params pp = po;
    pp.add("p", k->cdproduto);
    cadaLinha(
        "select coalesce(sum(i.qtitem),0) qt from movto m join itmovto i on i.cdempresa=m.cdempresa and "
        "i.cdmovto=m.cdmovto join tpmovto t on t.cdempresa=m.cdempresa and t.cdtpmovto=m.cdtpmovto where "
        "m.cdempresa=:e and m.cdordproducao=:o and m.dtemissao between :i and :f and t.tpmovto='E' and "
        "i.cdproduto=:p and m.cditordproducaomaterial is null and m.cditordproducao is null and "
        "m.cditordproducaorecurso is null",
        pp, [&](Linha& q) { k->qtproducao = q.d("qt"); });
    // One row per day and material: the file admits one K235 per date and item of an
    // order, so the exits of a material on one day add up (the row keeps the first move).
    cadaLinha(
        "select min(i.cditmovto) cditmovto, i.cdproduto, sum(i.qtitem) qtitem, m.dtemissao from movto m join "
        "itmovto i on i.cdempresa=m.cdempresa and i.cdmovto=m.cdmovto join tpmovto t on t.cdempresa=m.cdempresa and "
        "t.cdtpmovto=m.cdtpmovto where m.cdempresa=:e and m.cdordproducao=:o and m.dtemissao between :i and :f and "
        "t.tpmovto='S' group by m.dtemissao, i.cdproduto order by 1",
        po, [&](Linha& q) {
          TK235* r = k->k235.New();
          r->cdempresa = l.cdempresa;
          r->cdk235 = cdk235++;
          r->cdk230 = k->cdk230;
          r->cditmovto = static_cast<std::int32_t>(q.i("cditmovto"));
          r->cdproduto = static_cast<std::int32_t>(q.i("cdproduto"));
          r->dtemissao = q.dt("dtemissao");
          r->qtitem = q.d("qtitem");
        });
  }
}

void TLivroFiscalRegistros::R1400(ExecucaoLivro& x) {
  TLp1a& l = x.lp1a;
  const core::Date fimDe2020 = core::Date::fromCivil(2020, 12, 31);
  if (l.dtfinal.civil().month != 12 && l.dtfinal < fimDe2020) return;
  core::Date inicio = l.dtinicio;
  if (l.dtfinal < fimDe2020) inicio = core::Date::fromCivil(l.dtfinal.civil().year, 1, 1);
  std::int32_t contador = 1;
  // A cancelled, denied or voided CT-e rendered no service: its value is not the
  // municipality's.
  cadaLinha(
      "select t.cdmunicipioinicio, sum(t.vlservico) vlmensal from cte t join municipio m on "
      "m.cdmunicipio=t.cdmunicipioinicio where t.cdempresa=:e and t.dtemissao between :i and :f and m.cduf=:u "
      "and (t.nustdocumento is null or t.nustdocumento not in ('02','03','04','05')) "
      "group by t.cdmunicipioinicio order by t.cdmunicipioinicio",
      {{"e", l.cdempresa}, {"i", inicio}, {"f", l.dtfinal}, {"u", x.empresa.cduf}}, [&](Linha& q) {
        TSped1400* r = l.sped1400.New();
        auditoria(l, *r);
        r->cdsped1400 = contador++;
        r->cdlp1a = l.cdlp1a;
        r->cdtpsped1400 = 5;
        r->cdmunicipio = static_cast<std::int32_t>(q.i("cdmunicipioinicio"));
        r->vlmensal = q.c("vlmensal");
      });
}

void TLivroFiscalRegistros::R1601(ExecucaoLivro& x) {
  TLp1a& l = x.lp1a;
  std::int32_t codigo = 1;
  std::int64_t instituicao = -1;
  TR1601* atual = nullptr;
  // One row per payment institution: the file admits one 1601 per institution, so the
  // settlements of all the accounts an institution keeps add up in it.
  const std::string base =
      "select c.cdfornecedor, sum(b.vlbaixa) vlbaixa from baixa b join movbancario m on m.cdempresa=b.cdempresa and "
      "m.cdmovbancario=b.cdmovbancario join conta c on c.cdempresa=m.cdempresa and c.cdconta=m.cdconta where "
      "b.cdempresa=:e and b.cdduplicata is not null and m.dtemissao between :i and :f and c.cdfornecedor is not null "
      "and ";
  // Each grouping gives its own amount: the settlements with ICMS the ICMS operations,
  // those with ISS the ISS ones. Told apart by a mark, the two rows of an institution never
  // take each other's value, whichever comes first.
  cadaLinha("select * from (select 'I' tipo, x.* from (" + base +
                "b.vlicms>0 group by c.cdfornecedor) x union all select 'S' tipo, y.* from (" + base +
                "b.vliss>0 group by c.cdfornecedor) y) order by 2, 1",
            {{"e", l.cdempresa}, {"i", l.dtinicio}, {"f", l.dtfinal}}, [&](Linha& q) {
              if (q.i("cdfornecedor") != instituicao) {
                instituicao = q.i("cdfornecedor");
                atual = l.r1601.New();
                auditoria(l, *atual);
                atual->cdlp1a = l.cdlp1a;
                atual->cdr1601 = codigo++;
                atual->cdfornecedorinstituicao = instituicao;
              }
              if (q.s("tipo") == "I") atual->vlicms = q.c("vlbaixa");
              else atual->vliss = q.c("vlbaixa");
            });
}

}  // namespace orvane::fiscal
