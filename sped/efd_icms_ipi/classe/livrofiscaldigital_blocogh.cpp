// Blocks G (the ICMS credit of fixed assets, CIAP) and H (inventory).
#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;

// Writes the block as one opening line, a G110 summary with its asset detail when the book has
// CIAP rows, and a closing line. For each asset row the order is G125, G130, G140, so the document
// and the item follow the asset they belong to.
void TLivroFiscalDigital::GerarBlocoG() {
  IniciarPasso("Registro G001");
  // A period starting before 2011 gets no block G at all: the return comes before both G001 and
  // G990.
  if (flp1a.dtinicio.civil().year < 2011) return;
  const bool ciapi = !flp1a.lp1aciapi.empty();
  Escrever("G001", {ciapi ? "0" : "1"});
  if (ciapi) {
    // Rounded to 8 decimals before use, so the credit below is computed from the same coefficient
    // that is passed to its own field. For example 0.123456789 becomes 0.12345679.
    const double coeficiente = std::round(flp1a.prcoeficienteciapi * 1e8) / 1e8;
    const core::Currency parcelas = flp1a.lp1aciapi.vlajuste();
    // The credit is the sum of the instalments times the coefficient: instalments of 1000.00 at
    // 0.75 give 750.00.
    Escrever("G110", {DataEfd(flp1a.dtinicio), DataEfd(flp1a.dtfinal), SetZero(flp1a.lp1aciapi.SaldoAnterior()),
                      SetZero(parcelas), SetZero(flp1a.vltributadaciapi), SetZero(flp1a.vlsaidaciapi),
                      DecimalCurto(coeficiente), SetZero(parcelas.times(coeficiente)), "0"});
    flp1a.lp1aciapi.VerificarRepetido();
    // The left joins keep an asset row whose product, unit, supplier or customer is not
    // registered; an inner join would drop its lines.
    ConsultarEfd(
        "select a.*, t.sgtpciapi, p.nmproduto, u.cdunidade as un_cdunidade, u.nmunidade, u.dsunidade, "
        "f.nucnpj as nucnpjfornecedor, f.nucpf as nucpffornecedor, c.nucnpj as nucnpjcliente, c.nucpf as nucpfcliente "
        "from lp1aciapi a left join tpciapi t on t.cdtpciapi=a.cdtpciapi left join produto p on "
        "p.cdempresa=a.cdempresa and p.cdproduto=a.cdproduto left join unidade u on u.cdempresa=p.cdempresa and "
        "u.cdunidade=p.cdunidade left join fornecedor f on f.cdempresa=a.cdempresa and f.cdfornecedor=a.cdfornecedor "
        "left join cliente c on c.cdempresa=a.cdempresa and c.cdcliente=a.cdcliente where a.cdempresa=:e and "
        "a.cdlp1a=:l order by a.cdproduto, a.cdlp1aciapi",
        P(), [this](TLinhaSql& q) {
          // A zero ICMS only queues a message; the asset's three lines are still written.
          if (q.c("vlicms").isZero())
            fmensagem.push_back("Ciapi - Ativo imobilizado " + q.s("nmproduto") + " da nota " + q.s("nudocumento") +
                                " não possui valor de icms.");
          Escrever("G125", {q.s("cdindividualbem"), DataEfd(flp1a.dtinicio), q.s("sgtpciapi"), SetZero(q.c("vlicms")),
                            SetZero(q.c("vlicmssubtrib")), SetZero(q.c("vlicmsfrete")),
                            SetZero(q.c("vlicmsdifaliquota")), q.s("nuparcela"), SetZero(q.c("vlajuste"))});
          std::string part;
          // The first document that is not empty wins, so the order decides: a row with a
          // supplier's CPF and a customer's CNPJ takes the customer's CNPJ.
          for (const char* c : {"nucnpjfornecedor", "nucnpjcliente", "nucpfcliente", "nucpffornecedor"}) {
            part = DocumentoParticipante(q.s(c));
            if (!part.empty()) break;
          }
          // A party without documents by the code its 0150 line has.
          if (part.empty() && q.i("cdfornecedor") != 0)
            part = CodigoParticipante("", "", "fornecedor", q.i("cdfornecedor"));
          // The customer's code is tried only when the supplier gave nothing; with neither, the
          // field stays empty.
          if (part.empty() && q.i("cdcliente") != 0) part = CodigoParticipante("", "", "cliente", q.i("cdcliente"));
          Escrever("G130", {q.s("cdindicadoremitente"), part, q.s("nudocfiscalicms"), core::trimBlanks(q.s("nuserie")),
                            q.s("nudocumento"), q.s("nuchavenfe"), DataEfd(q.dt("dtemissao")), ""});
          const TUnidadeEfd u{static_cast<std::int32_t>(q.i("un_cdunidade")), q.s("nmunidade"), q.s("dsunidade")};
          Escrever("G140", {q.s("nuitem"), q.s("cdproduto"), SetZero(core::Currency::fromDouble(q.d("qtitem"))),
                            u.unid(), SetZero(q.c("vlicms")), SetZero(q.c("vlicmssubtrib")),
                            SetZero(q.c("vlicmsfrete")), SetZero(q.c("vlicmsdifaliquota"))});
        });
  }
  IniciarPasso("Registro G990");
  // This line goes straight to the destination, so it is counted by hand, and before TotalBloco,
  // because the block total includes its own closing line.
  ++fcontador["G990"];
  fdestino->push_back(LinhaEfd("G990", {std::to_string(TotalBloco('G'))}));
}

// Up to two inventories, one per date filled in, each with its own H005 group. Without dates the
// block is just its opening and closing lines.
void TLivroFiscalDigital::GerarBlocoH() {
  IniciarPasso("Registro H001");
  const core::Date d1 = fparametro.dtestoque1, d2 = fparametro.dtestoque2;
  if (d1.isEmpty() && d2.isEmpty()) {
    Escrever("H001", {"1"});
  } else {
    Escrever("H001", {"0"});
    if (!d1.isEmpty()) InventarioH(d1);
    if (!d2.isEmpty()) InventarioH(d2);
  }
  IniciarPasso("Registro H990");
  ++fcontador["H990"];
  fdestino->push_back(LinhaEfd("H990", {std::to_string(TotalBloco('H'))}));
}

// The stock of the company's products at `data` (their average-cost history
// of that day or the latest before it): H005 with the sum of the H010 values
// as written, then the H010 lines. Units and items met here are declared in
// block 0.
void TLivroFiscalDigital::InventarioH(core::Date data) {
  // H005 comes before the H010 lines but carries their sum, so they are held here until the query
  // has run through.
  std::vector<std::string> h010;
  std::int64_t centavos = 0;
  // The subquery picks each product's latest history row up to the date. A product with no history
  // by then, or whose quantity in that row is not positive, is left out.
  ConsultarEfd(
      "select p.cdproduto, p.nmproduto, p.cdunidade, p.alicms, p.cdtpitem, p.nuclfiscal, p.cdgeneroitem, "
      "p.nucontaestoque, g.nucontaestoque as g_nucontaestoque, u.nmunidade, u.dsunidade, h.qtestoque, h.vlcustomedio "
      "from produto p join hcustomedio h on h.cdempresa=p.cdempresa and h.cdproduto=p.cdproduto and h.dthistorico="
      "(select max(x.dthistorico) from hcustomedio x where x.cdempresa=p.cdempresa and x.cdproduto=p.cdproduto and "
      "x.dthistorico<=:d) join tpproduto tp on tp.cdempresa=p.cdempresa and tp.cdtpproduto=p.cdtpproduto join tpitem "
      "ti on ti.cdtpitem=p.cdtpitem left join grupo g on g.cdempresa=p.cdempresa and g.cdgrupo=p.cdgrupo left join "
      "unidade u on u.cdempresa=p.cdempresa and u.cdunidade=p.cdunidade where p.cdempresa=:e and tp.boestoque='S' "
      "and ti.boh010='S' and h.qtestoque>0 and coalesce(h.vlsaldovalor,0)>=0 and coalesce(h.vlcustomedio,0)>=0 order "
      "by p.cdproduto",
      {{"e", session().cdempresa()}, {"d", data}}, [&](TLinhaSql& q) {
        const std::int32_t un = static_cast<std::int32_t>(q.i("cdunidade"));
        // Must run before the IndiceUnidade lookup below, whose result indexes funidade directly.
        if (un != 0) AdicionarUnidade(un, q.s("nmunidade"), q.s("dsunidade"));
        AdicionarItem(q);
        std::string unid;
        if (un == 0) {
          fmensagem.push_back("Produto " + q.s("cdproduto") + " - " + q.s("nmproduto") +
                              " sem unidade no inventário (H010).");
          // Without a unit of its own, the product takes the one held by its entry in fitem; if no
          // entry matches, the field goes out blank.
          for (const TItem& i : fitem)
            if (i.cod_item == q.i("cdproduto")) unid = i.unid_inv;
        } else {
          unid = funidade[static_cast<std::size_t>(IndiceUnidade(un))].unid();
        }
        const double qt = q.d("qtestoque");
        const core::Currency custo = q.c("vlcustomedio");
        const core::Currency valor = custo.times(qt);
        // raw() counts ten-thousandths, so this rounds to whole cents, halves away from zero:
        // 12.3450 is raw 123450, plus 50 and divided by 100 gives 1235, or 12.35.
        const std::int64_t cv = (valor.raw() >= 0 ? valor.raw() + 50 : valor.raw() - 50) / 100;
        // Summing the rounded cents keeps H005 equal to its lines: two items of 12.345 give 24.70,
        // not 24.69.
        centavos += cv;
        // The product's own stock account comes first, its group's is the fallback.
        const std::string conta = q.s("nucontaestoque").empty() ? q.s("g_nucontaestoque") : q.s("nucontaestoque");
        // Counted here because the held lines are later inserted into the destination in bulk.
        ++fcontador["H010"];
        h010.push_back(LinhaEfd("H010", {q.s("cdproduto"), unid, DecimalFixo(qt, 3), DecimalFixo(custo.toDouble(), 6),
                                         DecimalFixo(static_cast<double>(cv) / 100.0, 2), "0", "", "", conta, ""}));
      });
  std::vector<std::string> h005 = {DataEfd(data), DecimalFixo(static_cast<double>(centavos) / 100.0, 2)};
  // MOT_INV is a field of the layouts from 2013, whatever the inventory's date.
  if (flp1a.dtinicio.civil().year > 2012) h005.push_back("01");
  // Has to be written before the held lines are appended. A date without stock still gets its
  // H005, with a total of zero.
  EscreverLinha("H005", LinhaEfd("H005", h005));
  fdestino->insert(fdestino->end(), h010.begin(), h010.end());
}

}  // namespace orvane::sped
