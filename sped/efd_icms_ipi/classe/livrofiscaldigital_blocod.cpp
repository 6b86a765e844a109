// Block D: the transport documents of the period (D100 of the receipts of
// freight, of the company's own CT-e issued and of its own CT-e of entry) with
// their totals (D190) and adjustments (D195/D197), the communication bills
// received (D500/D590) and the electronic communication invoices of model 62
// (D700/D730).
#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;

namespace {

// The column text of an amount: empty when null.
std::string ColunaD(TLinhaSql& q, const char* n) { return q.nulo(n) ? std::string() : DecimalCurto(q.c(n).toDouble()); }

// The situations whose D100 carries identification only. The comparison is exact, so the text must
// come with its leading zero and no blanks.
bool SituacaoCurtaD(const std::string& st) { return st == "02" || st == "03" || st == "04" || st == "05"; }

// The sum of a receipt's items that take ICMS credit.
std::string SomaCreditoD(const char* coluna) {
  // The subselect refers to alias s, so it fits only a query that reads entrada under that name.
  // The column name is pasted into the SQL and reused as the result's name; callers pass literals.
  // When no item takes credit the sum is null, not zero.
  return std::string("(select sum(i.") + coluna +
         ") from itentrada i where i.cdempresa=s.cdempresa and i.cdentrada=s.cdentrada and i.borecuperaicms='S') as " +
         coluna;
}

// The amounts of an analytic line of a receipt's items.
const char* const kOperacaoD =
    "sum(coalesce(i.vltotal,0)+coalesce(i.vlfrete,0)+coalesce(i.vlseguro,0)+coalesce(i.vloutdespesa,0)+"
    "coalesce(i.vlipi,0)) as vloperacao, sum(coalesce(i.vlbaseicms,0)) as vlbaseicms, sum(coalesce(i.vlicms,0)) as "
    "vlicms, sum(coalesce(i.vlbaseicmssubtrib,0)) as vlbaseicmssubtrib, sum(coalesce(i.vlicmssubtrib,0)) as "
    "vlicmssubtrib, sum(coalesce(i.vlbaseicmsred,0)) as vlbaseicmsred from itentrada i left join produto pr on "
    "pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto where i.cdempresa=:e and i.cdentrada=:c";

// Origin "1" and situation "00" give "100".
std::string CstD(TLinhaSql& q) { return core::trimBlanks(q.s("cdorigem")) + core::trimBlanks(q.s("nusticms")); }

}  // namespace

// Runs the sections in register order. The first document found writes D001 with "0" through
// AbrirBlocoD; if none of the sections finds one, D001 is written here with "1". D990 closes the
// block in both cases.
void TLivroFiscalDigital::GerarBlocoD() {
  fblocodaberto = false;
  // The CFOP lookups are kept for one run of the block only, so a mapping corrected between runs
  // is read again.
  fcfopsimples.clear();
  IniciarPasso("Registro D100");
  // Receipts come first, then the company's own CT-e with a CFOP above 5000, then those below it.
  for (const char* passo : {"entrada", "cte", "cteentrada"}) GerarD100(passo);
  IniciarPasso("Registro D500");
  GerarD500();
  IniciarPasso("Registro D700");
  GerarD700();
  // The flag is still false only when no section wrote a document, so D001 appears exactly once.
  if (!fblocodaberto) Escrever("D001", {"1"});
  IniciarPasso("Registro D990");
  // The counter is raised before the total is taken, so that the closing line is already among the
  // counters. This line is put straight into the output, which is why its count is kept by hand.
  ++fcontador["D990"];
  fdestino->push_back(LinhaEfd("D990", {std::to_string(TotalBloco('D'))}));
}

// Can be called for every document: after the first call it does nothing. It has to come before
// the document's own line, or D001 would not lead the block.
void TLivroFiscalDigital::AbrirBlocoD() {
  if (fblocodaberto) return;
  fblocodaberto = true;
  Escrever("D001", {"0"});
}

// ---------------------------------------------------------------- D100

std::string TLivroFiscalDigital::CstSimplesNacional(const std::string& cst, std::int32_t cdcfop) {
  // These codes all become 90; the last one begins with the letter O, not a zero.
  if (cst == "80" || cst == "81" || cst == "O90") return "90";
  // Any other situation passes unchanged; only "SS" has to be resolved through the CFOP.
  if (cst != "SS") return cst;
  auto it = fcfopsimples.find(cdcfop);
  if (it == fcfopsimples.end()) {
    std::string st;
    ConsultarEfd("select nusticms from cfop where cdcfop=:c", {{"c", cdcfop}},
                 [&st](TLinhaSql& q) { st = core::trimBlanks(q.s("nusticms")); });
    // The answer is stored even when empty, so each CFOP is queried once per run.
    it = fcfopsimples.emplace(cdcfop, st).first;
  }
  // A CFOP without a row and one with a blank situation end alike: the exception stops the work
  // instead of letting a D190 out without a usable code.
  if (it->second.empty())
    throw core::ValidationError("CFOP " + std::to_string(cdcfop) + " não mapeado para simples nacional. " +
                                "Favor entrar em contato com a Orvane.");
  return it->second;
}

// One callback serves the three passes, because both selects rename their columns to common names
// such as nusaida, codigo and vltotal. A column added for use in the shared part therefore needs
// its counterpart in the other select.
void TLivroFiscalDigital::GerarD100(const std::string& passo) {
  const bool receb = passo == "entrada";
  std::string sql;
  if (receb) {
    // Issuer and operation are constants here, as the rows are receipts from suppliers. Base and
    // ICMS are not the header's amounts but the sums of the items that take credit.
    sql = "select s.nudocfiscalicms, s.nustdocumento, 1 as indemit, 0 as ind_oper, s.nuserie, s.nusubserie, "
          "s.nuentrada as nusaida, s.cdentrada as codigo, s.nuchavenfe, s.dtemissao, s.dtsaida, s.cdtpctebpe, "
          "s.vltotal, s.vldesconto, s.vlproduto, s.cdtpfrete, " +
          SomaCreditoD("vlbaseicms") + ", " + SomaCreditoD("vlicms") +
          ", s.cdcfop, s.cdmunicipioinicio, s.cdmunicipiotermino, s.vlicmsajuste, f.cdfornecedor, f.nucnpj, f.nucpf "
          "from entrada s join fornecedor f on f.cdempresa=s.cdempresa and f.cdfornecedor=s.cdfornecedor where "
          "s.cdempresa=:e and s.nudocfiscalicms in ('08','57','67','07') and s.dtsaida between :i and :f order by "
          "s.dtsaida, s.nuentrada, s.cdentrada";
  } else {
    // The taker of a CT-e is one of its parties, by its kind.
    sql = "select se.nudocfiscalicms, c.nustdocumento, 0 as indemit, 1 as ind_oper, se.nuserie, '' as nusubserie, "
          "c.nucte as nusaida, c.cdcte as codigo, c.nuchavenfe, c.dtemissao, c.dtemissao as dtsaida, "
          "c.cdctefinalidadeemissao, c.nuchavenfereferenciado, c.vlservico as vltotal, 0 as vldesconto, c.vlservico as "
          "vlproduto, c.cdtpfrete, c.vlbaseicms, c.vlicms, c.alicms, c.nusticms, c.cdcfop, c.cdmunicipioinicio, "
          "c.cdmunicipiotermino, t.cdcliente, t.nucnpj, t.nucpf from cte c join serie se on se.cdempresa=c.cdempresa "
          "and se.cdserie=c.cdserie left join cliente t on t.cdempresa=c.cdempresa and t.cdcliente=case "
          "c.cdctetptomador when 1 then c.cdremetente when 2 then c.cdexpedidor when 3 then c.cdrecebedor when 4 then "
          "c.cddestinatario when 5 then c.cdtomador end where c.cdempresa=:e and c.dtemissao between :i and :f and "
          "c.cdcfop " +
          std::string(passo == "cte" ? ">" : "<") + " 5000 order by c.dtemissao, c.nucte, c.cdcte";
  }
  // The layout depends on the start of the book's period, not on each document's date, so all D100
  // lines of one book have the same number of fields.
  const bool municipios = flp1a.dtinicio >= core::Date::fromCivil(2018, 1, 1);
  ConsultarEfd(sql, P(), [&](TLinhaSql& q) {
    const std::string modelo = q.s("nudocfiscalicms"), st = q.s("nustdocumento"), numero = q.s("nusaida");
    if (fpgb) fpgb->step(1, ftpregistro + " - " + passo + " " + numero);
    AbrirBlocoD();
    // Only situation 05 excuses the electronic models 57 and 67 from having a key; the other short
    // situations still need one.
    if ((modelo == "57" || modelo == "67") && st != "05" && q.s("nuchavenfe").empty())
      fcorrecoes.bloquear(fmensagem, "Conhecimento de transporte eletrônico " + numero + " sem chave.");
    const std::string serie = core::trimControl(core::trimBlanks(q.s("nuserie")));
    // The account is looked up by CFOP for the company's own CT-e only; receipts leave the field
    // empty.
    const std::string cod_cta =
        receb ? std::string() : ContaDoPlano(static_cast<std::int32_t>(q.i("cdcfop")), "");
    std::vector<std::string> f;
    const bool curto = SituacaoCurtaD(st);
    if (curto) {
      // A cancelled, denied or voided document is named only: its operation,
      // issuer, model, situation, series, number and key.
      f = {std::to_string(q.i("ind_oper")), std::to_string(q.i("indemit")), "", modelo, st, serie, q.s("nusubserie"),
           numero, q.s("nuchavenfe")};
      // Nine fields and thirteen empty ones make 22, the same length as the full form below. The
      // counts must stay equal, or the municipalities added next would land in the wrong
      // positions.
      f.insert(f.end(), 13, std::string());
    } else {
      // An empty purpose is reported without holding back the line.
      if (!receb && q.nulo("cdctefinalidadeemissao"))
        fmensagem.push_back("CT-e " + numero + " está com a Finalidade de emissão vazio.");
      const std::string finalidade = q.s("cdctefinalidadeemissao");
      // The untaxed part is the service value less the ICMS base: 1000,00 with a base of 800,00
      // leaves 200,00. A base above the value would turn it negative, so it is held at zero.
      core::Currency nt = q.c("vlproduto") - q.c("vlbaseicms");
      if (nt.raw() < 0) nt = {};
      // Both CT-e passes share a select that fixes ind_oper at 1, so the entry pass has to put its
      // 0 here. The referenced key is filled only for purposes 3 and 6.
      f = {passo == "cteentrada" ? "0" : std::to_string(q.i("ind_oper")),
           std::to_string(q.i("indemit")),
           receb ? CodigoParticipante(q, "fornecedor") : CodigoParticipante(q, "cliente"),
           modelo,
           st,
           serie,
           q.s("nusubserie"),
           numero,
           q.s("nuchavenfe"),
           DataEfd(q.dt("dtemissao")),
           DataEfd(q.dt("dtsaida")),
           receb ? q.s("cdtpctebpe") : finalidade,
           finalidade == "3" || finalidade == "6" ? q.s("nuchavenfereferenciado") : std::string(),
           SetZero(q.c("vltotal")),
           SetZero(q.c("vldesconto"), "00"),
           q.s("cdtpfrete"),
           SetZero(q.c("vlproduto")),
           SetZero(q.c("vlbaseicms"), "00"),
           SetZero(q.c("vlicms"), "00"),
           SetZero(nt),
           "",
           cod_cta};
    }
    // Short documents get both fields too, but empty, which brings either form to 24. The null
    // test keeps a missing municipality from being written as a number.
    if (municipios) {
      f.push_back(curto || q.nulo("cdmunicipioinicio") ? std::string() : std::to_string(q.i("cdmunicipioinicio")));
      f.push_back(curto || q.nulo("cdmunicipiotermino") ? std::string() : std::to_string(q.i("cdmunicipiotermino")));
    }
    EscreverLinha("D100", LinhaEfd("D100", f));
    // A CT-e of the company has its single rate and situation in its own row, so one D190 comes
    // straight from it; receipts need their items grouped.
    if (!receb) {
      // Leaves this row's callback only; the query goes on with the next document. A short
      // document of the company's own has no D190.
      if (curto) return;
      // Only the pass above CFOP 5000 adds to this total, and short documents have already left.
      if (passo == "cte") fvlicmscte += q.c("vlicms");
      const std::int32_t cfop = static_cast<std::int32_t>(q.i("cdcfop"));
      // The origin is fixed at "0", so situation "00" gives "000". "SS" is replaced through the
      // CFOP first, which may throw.
      Escrever("D190", {"0" + CstSimplesNacional(core::trimBlanks(q.s("nusticms")), cfop), std::to_string(cfop),
                        ColunaD(q, "alicms"), SetZero(q.c("vltotal")), SetZero(q.c("vlbaseicms")),
                        SetZero(q.c("vlicms")), "0", ""});
      return;
    }
    // The analytic lines must come before the adjustments. RegistroC195 is shared with block C,
    // and "D" selects this block's registers.
    RegistroD190Entrada(q.i("codigo"), numero);
    RegistroC195(q, true, "D", "Conhecimento de transporte " + numero);
  });
}

// Splits the receipt's items by the credit flag into two queries, so each item counts in exactly
// one of them. Items with credit are grouped by rate and keep base and ICMS; the others are
// grouped without the rate and show zero for all three.
void TLivroFiscalDigital::RegistroD190Entrada(std::int64_t cdentrada, const std::string& numero) {
  const platform::db::Params p = {{"e", session().cdempresa()}, {"c", cdentrada}};
  // Runs once per analytic group, so a receipt may be reported several times. The line is still
  // written, without its origin.
  auto origem = [&](TLinhaSql& q) {
    if (core::trimBlanks(q.s("cdorigem")).empty())
      fmensagem.push_back("A nota " + numero + " possui produto(s) com a origem não preenchido.");
  };
  // kOperacaoD ends inside its where clause, which is why the text added here starts with "and".
  // The operation value adds the charges to the item total: 100,00 with 10,00 of freight and 5,00
  // of IPI gives 115,00.
  ConsultarEfd(std::string("select pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, ") + kOperacaoD +
                   " and i.borecuperaicms='S' group by pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by "
                   "pr.cdorigem, i.nusticms, i.cdcfop, i.alicms",
               p, [&](TLinhaSql& q) {
                 origem(q);
                 Escrever("D190", {CstD(q), std::to_string(q.i("cdcfop")), ColunaD(q, "alicms"),
                                   SetZero(q.c("vloperacao")), SetZero(q.c("vlbaseicms")), SetZero(q.c("vlicms")),
                                   SetZero(q.c("vlbaseicmsred")), ""});
               });
  // The coalesce sends items with a null flag here; without it they would match neither query. Two
  // such items at 12% and 7% with the same origin, situation and CFOP share one line.
  ConsultarEfd(std::string("select pr.cdorigem, i.nusticms, i.cdcfop, ") + kOperacaoD +
                   " and coalesce(i.borecuperaicms,'N')<>'S' group by pr.cdorigem, i.nusticms, i.cdcfop order by "
                   "pr.cdorigem, i.nusticms, i.cdcfop",
               p, [&](TLinhaSql& q) {
                 origem(q);
                 Escrever("D190", {CstD(q), std::to_string(q.i("cdcfop")), "0", SetZero(q.c("vloperacao")), "0", "0",
                                   SetZero(q.c("vlbaseicmsred")), ""});
               });
}

// ---------------------------------------------------------------- D500, D700

namespace {

// The communication receipts of the period that the book holds: each once,
// however many CFOP rows the book has of it.
std::string SelecaoComunicacaoD(const std::string& modelos) {
  // The models come as a ready SQL list, parentheses and quotes included, such as "('21','22')".
  // The book is tested with exists because a join to itlp1a would return the document once per
  // matching row. The fixed 'E' makes the callers write operation "0".
  return "select s.nudocfiscalicms, s.nustdocumento, 1 as indemit, s.nuserie, s.nusubserie, s.nuentrada as nusaida, "
         "s.cdentrada as codigo, s.nuchavenfe, s.dtemissao, s.dtsaida, s.vltotal, s.vldesconto, s.vlproduto, "
         "s.vloutdespesa, " +
         SomaCreditoD("vlbaseicms") + ", " + SomaCreditoD("vlicms") +
         ", s.vlpis, s.vlcofins, s.cdcfop, 'E' as tpentsai, f.cdfornecedor, f.nucnpj, f.nucpf from entrada s join "
         "fornecedor f on f.cdempresa=s.cdempresa and f.cdfornecedor=s.cdfornecedor where s.cdempresa=:e and "
         "s.nudocfiscalicms in " +
         modelos +
         " and s.dtsaida between :i and :f and exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and "
         "t.cdentrada=s.cdentrada and t.cdlp1a=:l and t.cdtpimposto=1) order by s.dtsaida, s.nuentrada, s.cdentrada";
}

// One of the two numbers is enough; only when both are blank does it throw. Callers run it before
// opening the block or writing the document's line, so the failure comes ahead of any output for
// that document.
void ExigirDocumentoFornecedorD(TLinhaSql& q) {
  if (core::trimBlanks(q.s("nucpf")).empty() && core::trimBlanks(q.s("nucnpj")).empty())
    throw core::ValidationError("O fornecedor da compra " + q.s("nusaida") + " está com o cnpj/cpf vazio.");
}

}  // namespace

// Each bill writes its D500 and then its D590 lines from the items, split by the credit flag in
// the same way as the D190 of a receipt.
void TLivroFiscalDigital::GerarD500() {
  ConsultarEfd(SelecaoComunicacaoD("('21','22')"), P(), [&](TLinhaSql& q) {
    if (fpgb) fpgb->step(1, ftpregistro + " " + q.s("nusaida"));
    ExigirDocumentoFornecedorD(q);
    AbrirBlocoD();
    // ColunaD leaves null amounts empty, so a bill without any item that takes credit shows an
    // empty base and ICMS instead of zeros.
    Escrever("D500", {q.s("tpentsai") == "S" ? "1" : "0", std::to_string(q.i("indemit")),
                      CodigoParticipante(q, "fornecedor"), q.s("nudocfiscalicms"), q.s("nustdocumento"),
                      core::trimBlanks(q.s("nuserie")), q.s("nusubserie"), q.s("nusaida"), DataEfd(q.dt("dtemissao")),
                      DataEfd(q.dt("dtsaida")), ColunaD(q, "vltotal"), ColunaD(q, "vldesconto"),
                      ColunaD(q, "vlproduto"), "", "", ColunaD(q, "vloutdespesa"), ColunaD(q, "vlbaseicms"),
                      ColunaD(q, "vlicms"), "", ColunaD(q, "vlpis"), ColunaD(q, "vlcofins"),
                      ContaDoPlano(static_cast<std::int32_t>(q.i("cdcfop")), ""), "1"});
    // Both item queries below are tied to this one bill through its code.
    const platform::db::Params p = {{"e", session().cdempresa()}, {"c", q.i("codigo")}};
    // Items with credit: one line per origin, situation, CFOP and rate. Unlike D190, the line also
    // carries the base and amount of the tax substitution.
    ConsultarEfd(std::string("select pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, ") + kOperacaoD +
                     " and i.borecuperaicms='S' group by pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by "
                     "pr.cdorigem, i.nusticms, i.cdcfop, i.alicms",
                 p, [&](TLinhaSql& r) {
                   Escrever("D590", {CstD(r), std::to_string(r.i("cdcfop")), ColunaD(r, "alicms"),
                                     SetZero(r.c("vloperacao")), SetZero(r.c("vlbaseicms")), SetZero(r.c("vlicms")),
                                     SetZero(r.c("vlbaseicmssubtrib")), SetZero(r.c("vlicmssubtrib")),
                                     SetZero(r.c("vlbaseicmsred")), ""});
                 });
    // The remaining items, null flags included. Rate, base and ICMS are written as zero, but the
    // substitution and reduction amounts keep their sums.
    ConsultarEfd(std::string("select pr.cdorigem, i.nusticms, i.cdcfop, ") + kOperacaoD +
                     " and coalesce(i.borecuperaicms,'N')<>'S' group by pr.cdorigem, i.nusticms, i.cdcfop order by "
                     "pr.cdorigem, i.nusticms, i.cdcfop",
                 p, [&](TLinhaSql& r) {
                   Escrever("D590", {CstD(r), std::to_string(r.i("cdcfop")), "0", SetZero(r.c("vloperacao")), "0",
                                     "0", SetZero(r.c("vlbaseicmssubtrib")), SetZero(r.c("vlicmssubtrib")),
                                     SetZero(r.c("vlbaseicmsred")), ""});
                 });
  });
}

// Follows the same path as the D500 bills, with a longer parent line and a single item query,
// because the items are not split by the credit flag.
void TLivroFiscalDigital::GerarD700() {
  ConsultarEfd(SelecaoComunicacaoD("('62')"), P(), [&](TLinhaSql& q) {
    if (fpgb) fpgb->step(1, ftpregistro + " " + q.s("nusaida"));
    ExigirDocumentoFornecedorD(q);
    AbrirBlocoD();
    // The fields are positional, so empty texts hold the places that have no value here. Unlike
    // D500 there is no subseries, and the document key is included.
    std::vector<std::string> f = {q.s("tpentsai") == "S" ? "1" : "0",
                                  std::to_string(q.i("indemit")),
                                  CodigoParticipante(q, "fornecedor"),
                                  q.s("nudocfiscalicms"),
                                  q.s("nustdocumento"),
                                  core::trimBlanks(q.s("nuserie")),
                                  q.s("nusaida"),
                                  DataEfd(q.dt("dtemissao")),
                                  DataEfd(q.dt("dtsaida")),
                                  ColunaD(q, "vltotal"),
                                  ColunaD(q, "vldesconto"),
                                  ColunaD(q, "vlproduto"),
                                  "",
                                  "",
                                  ColunaD(q, "vloutdespesa"),
                                  ColunaD(q, "vlbaseicms"),
                                  ColunaD(q, "vlicms"),
                                  "",
                                  ColunaD(q, "vlpis"),
                                  ColunaD(q, "vlcofins"),
                                  q.s("nuchavenfe"),
                                  "0",
                                  "0"};
    // Eight empty fields complete the 23 above to 31. A field added to the list has to be taken
    // off this count if it fills one of these places.
    f.insert(f.end(), 8, std::string());
    EscreverLinha("D700", LinhaEfd("D700", f));
    // No condition is added after kOperacaoD, so all items of the invoice enter the groups,
    // whatever their credit flag.
    ConsultarEfd(std::string("select pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, ") + kOperacaoD +
                     " group by pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by pr.cdorigem, i.nusticms, "
                     "i.cdcfop, i.alicms",
                 {{"e", session().cdempresa()}, {"c", q.i("codigo")}}, [&](TLinhaSql& r) {
                   // Rate, base and ICMS are the group's own in every line, and there are no
                   // substitution fields as in D590.
                   Escrever("D730", {CstD(r), std::to_string(r.i("cdcfop")), ColunaD(r, "alicms"),
                                     SetZero(r.c("vloperacao")), SetZero(r.c("vlbaseicms")), SetZero(r.c("vlicms")),
                                     SetZero(r.c("vlbaseicmsred")), ""});
                 });
  });
}

}  // namespace orvane::sped
