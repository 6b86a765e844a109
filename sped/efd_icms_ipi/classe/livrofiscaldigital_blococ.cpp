// Block C goods documents: the entries and exits of the book's period in five
// passes, each document's C100 with its complements (C110/C111), titles
// (C140/C141), items (C170), analytic totals (C190) and adjustments
// (C195/C197). Items and units met here are declared in block 0.
#include <cmath>
#include <cstdio>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;

// The rows a pass keeps per document.
namespace blococ {

// An instalment of a receivable or payable.
struct TParcelaC {
  // Compared with the issue date in two places: a single instalment due that day makes the
  // document a cash one in C100, and one due that day is left out of C140.
  core::Date dtvencimento;
  core::Currency vldocumento;
};

// A complementary text of a document and its processes.
struct TComplementoC {
  // Key of the text's own row, not of the document. LerComplementosC uses it to hang the
  // processes, read by a second query, on the right text.
  std::int64_t chave = 0;
  std::string cdefd0450, dscomplemento;
  std::vector<std::pair<std::string, std::string>> processos;  // nuprocesso, cdtpc111
};

// A fiscal document a document refers to (C113).
struct TReferenciaC {
  // ind_oper is "0" for an entry and "1" for an exit. ind_emit comes as a constant from the SQL: 0
  // when the document referred to is an own exit, 1 when it is an entry.
  std::string ind_oper, ind_emit, cod_part, cod_mod, ser, sub, chv_doce;
  std::int64_t num_doc = 0;
  core::Date dt_doc;
};

// An item of a document, as C170 writes it.
struct TItemC {
  // cdunidade is the unit of the product's own record, not of the item row. RegistroC170 uses it
  // to declare the unit and to find the UNID it writes.
  std::int32_t cdproduto = 0, cdunidade = 0, cdcfop = 0;
  std::string nmproduto, cdtpitem, nuclfiscal, nmunidade, dsunidade;
  double qtitem = 0, alicms = 0, alicmssubtrib = 0, alipi = 0, alpis = 0, alcofins = 0;
  core::Currency vltotal, vldesconto, vlbaseicms, vlicms, vlbaseicmssubtrib, vlicmssubtrib, vlbaseipi, vlipi,
      vlbasepis, vlpis, vlbasecofins, vlcofins;
  // The two recovery flags hold "S" when the tax is taken as credit. They decide which tax columns
  // an entry's C170 fills; an exit fills them whatever the flags say.
  std::string nusticms, cdorigem, nustipi, nustpis, nustcofins, borecuperaicms, borecuperaipi;
};

// A grouped row of the analytic totals: a ready group of an exit, or a row an
// entry merges into its groups.
struct TGrupoC190 {
  // For an exit, cdorigem is the product's origin. For an entry, cdorigem is the item's origin and
  // only raises a message when empty, while cdorigemproduto is the one the C190 is grouped by and
  // written with.
  std::string cdorigem, cdorigemproduto, nusticms, cddigitado, borecuperaicms, borecuperaipi, borecuperaipiespecial;
  std::int32_t cdcfop = 0;
  double alicms = 0;
  // An exit's vltotal is already the full operation value, summed in SQL. An entry's vltotal is
  // the bare item total, and RegistroC190Entrada adds freight, insurance, expenses and taxes from
  // the separate fields.
  core::Currency vltotal, vlfrete, vlseguro, vldesconto, vloutdespesa, vlipi, vfcpst, vlbaseicms, vlicms,
      vlbaseicmssubtrib, vlicmssubtrib;
  core::Currency vlreducao;  // the base the items' own reduction left untaxed
};

}  // namespace blococ

namespace {

using namespace blococ;

// VL_RED_BC: the base the items' reduction left untaxed, for the situations
// of a reduced base (20 and 70) only.
core::Currency ReducaoC190(const std::string& nusticms, core::Currency reducao) {
  // A three-character situation carries the origin in front, so "020" is compared as "20".
  const std::string st = nusticms.size() == 3 ? nusticms.substr(1) : nusticms;
  // Outside 20 and 70 the amount is dropped even when the items carry one: 150.00 under "00" gives
  // nothing, under "20" or "120" it gives 150.00. A negative reduction is dropped too.
  if ((st != "20" && st != "70") || reducao.raw() < 0) return {};
  return reducao;
}

// CST_ICMS: a three-character situation already carries the origin.
std::string CstIcmsC(const std::string& origem, const std::string& st) {
  // Origin "1" with situation "20" gives "120"; a situation stored as "060" passes through
  // unchanged, so the origin is not put in front twice.
  return st.size() == 3 ? st : origem + st;
}

// A situation of PIS, COFINS or IPI: cut to two characters, padded with "0".
std::string CstDoisC(std::string st) {
  // An empty situation stays empty. Without this return the padding below would turn it into "00",
  // which reads as a filled-in code.
  if (st.empty()) return {};
  // The first two characters are kept, so "012" becomes "01"; a single "7" is padded to "07".
  if (st.size() > 2) st.resize(2);
  while (st.size() < 2) st.insert(st.begin(), '0');
  return st;
}

// The column text of an amount: empty when null.
std::string ColunaC(TLinhaSql& q, const char* n) {
  // A null column and a zero one differ in the file: null leaves the field blank, zero is written
  // as a number.
  return q.nulo(n) ? std::string() : DecimalCurto(q.c(n).toDouble());
}

// Year and month as one number that sorts in calendar order across a year's end: December 2022 is
// 202212 and January 2023 is 202301.
int AnoMesC(core::Date d) {
  const auto c = d.civil();
  return c.year * 100 + c.month;
}

// Fixed-width text for the parts of an access key. Too long a text loses its beginning, not its
// end: width 3 turns "7" into "007" and "1234" into "234".
std::string PreencherC(std::string s, std::size_t n) {
  if (s.size() > n) s = s.substr(s.size() - n);
  while (s.size() < n) s.insert(s.begin(), '0');
  return s;
}

// Spliced into the SQL of the instalments, complements and references, and of the entries'
// documents and groups. Model 65 and the service models 56 and 98 are not in it, so those
// documents get none of the lists filtered by it.
const char* const kModelosC = "('01','04','1B','55')";

}  // namespace

// The lists of one C100 pass, each keyed by the document's code. GerarC100Saida and
// GerarC100Entrada fill them before the document query runs, so a document costs a map lookup
// instead of a query per register. The Registro functions read them through fpassoc, which must
// therefore point to a pass while they run.
struct TLivroFiscalDigital::TPassoC {
  using TParcelaC = blococ::TParcelaC;
  using TComplementoC = blococ::TComplementoC;
  using TItemC = blococ::TItemC;
  using TGrupoC190 = blococ::TGrupoC190;
  // Each document's instalments stay in the order of the SQL, by due date and then by key; C141
  // numbers them in that order.
  std::map<std::int64_t, std::vector<TParcelaC>> recebiveis, pagaveis;
  // Tell whether the pass loaded that list at all. RegistroC140 skips a kind that was not loaded;
  // exits to customers load receivables, passes over suppliers load payables.
  bool comrecebiveis = false, compagaveis = false;
  std::map<std::int64_t, std::vector<TComplementoC>> complementos;
  std::map<std::int64_t, std::vector<blococ::TReferenciaC>> referencias;
  // The position in the list becomes the item number of C170, so the SQL's order by is part of the
  // output.
  std::map<std::int64_t, std::vector<TItemC>> itens;
  // For an exit, each element is one C190 line. For an entry, the elements are finer rows that
  // RegistroC190Entrada still merges.
  std::map<std::int64_t, std::vector<TGrupoC190>> grupos;
};

// Beside the pass list, which the members' cleanup needs whole.
TLivroFiscalDigital::TLivroFiscalDigital(std::vector<std::string>& linha) : farquivo(linha) { fdestino = &farquivo; }
TLivroFiscalDigital::~TLivroFiscalDigital() = default;

// Runs the registers in the order of the file. C001 is not written first: the first document to be
// written opens the block through AbrirBlocoC with "0" for a block with data, and only when none
// did is C001 written here with "1".
void TLivroFiscalDigital::GerarBlocoC() {
  // Cleared on each run, otherwise a second generation on the same object would skip C001.
  fblococaberto = false;
  IniciarPasso("Registro C100");
  GerarC100();
  IniciarPasso("Registro C165");
  // The series D invoices: their summary, or under profile A one by one.
  IniciarPasso(core::trimBlanks(fempresa.cdind_perfil) == "A" ? "Registro C350" : "Registro C300");
  GerarC300();
  IniciarPasso("Registro C400");
  GerarC400();
  IniciarPasso("Registro C500");
  GerarC500();
  // Tested after the last group of registers, since any of them may have opened the block by then.
  if (!fblococaberto) Escrever("C001", {"1"});
  IniciarPasso("Registro C990");
  // The counter goes up before TotalBloco is called on the next line, so that the closing line can
  // be part of the block's total. The line is pushed straight to the destination instead of going
  // through Escrever, which is why its count is raised by hand.
  ++fcontador["C990"];
  fdestino->push_back(LinhaEfd("C990", {std::to_string(TotalBloco('C'))}));
}

// May be called before every document: only the first call writes C001. Call it right before
// writing and not earlier, because a document that is then skipped would leave a block marked as
// having data without any.
void TLivroFiscalDigital::AbrirBlocoC() {
  if (fblococaberto) return;
  fblococaberto = true;
  Escrever("C001", {"0"});
}

// The party kinds are separate passes because each joins its own table. Exits with neither
// customer nor supplier have a pass of their own, selected by the empty table name; entries have
// no such pass.
void TLivroFiscalDigital::GerarC100() {
  // With only service items wanted, the supplier entries are the single pass that runs: no exits
  // and no customer entries.
  if (fparametro.boitemservicoapenas) {
    GerarC100Entrada("fornecedor");
    return;
  }
  GerarC100Entrada("cliente");
  GerarC100Entrada("fornecedor");
  GerarC100Saida("");
  GerarC100Saida("cliente");
  GerarC100Saida("fornecedor");
}

// ---------------------------------------------------------------- the lists of a pass

namespace {

// The SQL must name its columns codigo, dtvencimento and vldocumento, whichever table the
// instalments come from; the callers alias them so.
void LerParcelasC(const std::string& sql, const platform::db::Params& p,
                  std::map<std::int64_t, std::vector<TParcelaC>>& destino) {
  ConsultarEfd(sql, p,
               [&](TLinhaSql& q) { destino[q.i("codigo")].push_back({q.dt("dtvencimento"), q.c("vldocumento")}); });
}

// `doc` is "saida" or "entrada" and becomes part of table and column names: "saida" gives the
// table saidaefd0450 and the key cdsaidaefd0450. `periodo` is a condition over the alias s, the
// document. Texts are read first and their processes second, then joined in memory by the text's
// key.
void LerComplementosC(const std::string& doc, const std::string& periodo, const platform::db::Params& p,
                      std::map<std::int64_t, std::vector<TComplementoC>>& destino) {
  // Shared by both queries so that they choose the same documents. It relies on the complement
  // table being aliased c in each.
  const std::string junta = " join " + doc + " s on s.cdempresa=c.cdempresa and s.cd" + doc + "=c.cd" + doc +
                            " where c.cdempresa=:e and s.nudocfiscalicms in " + kModelosC + " and " + periodo;
  ConsultarEfd("select c.cd" + doc + " as codigo, c.cd" + doc + "efd0450 as chave, c.cdefd0450, c.dscomplemento from " +
                   doc + "efd0450 c" + junta + " order by c.cd" + doc + ", c.cd" + doc + "efd0450",
               p, [&](TLinhaSql& q) {
                 // Control characters are taken out of the free text, since a line break inside it
                 // would split the register's line. The process list starts empty and is filled
                 // below.
                 destino[q.i("codigo")].push_back(
                     {q.i("chave"), q.s("cdefd0450"), core::trimControl(core::trimBlanks(q.s("dscomplemento"))), {}});
               });
  // No texts means no processes to attach, so the second query is spared.
  if (destino.empty()) return;
  // Keyed by the text's key and not by the document's, as a document may have several texts, each
  // with its own processes.
  std::map<std::int64_t, std::vector<std::pair<std::string, std::string>>> processos;
  ConsultarEfd("select x.cd" + doc + "efd0450 as chave, x.nuprocesso, x.cdtpc111 from " + doc + "c111 x join " + doc +
                   "efd0450 c on c.cdempresa=x.cdempresa and c.cd" + doc + "efd0450=x.cd" + doc + "efd0450" + junta +
                   " order by x.cd" + doc + "efd0450, x.cd" + doc + "c111",
               p, [&](TLinhaSql& q) { processos[q.i("chave")].emplace_back(q.s("nuprocesso"), q.s("cdtpc111")); });
  for (auto& [codigo, lista] : destino)
    for (TComplementoC& c : lista) {
      auto it = processos.find(c.chave);
      // A text without processes keeps its empty list, and RegistroC110 then writes its C110 with
      // no C111 below.
      if (it != processos.end()) c.processos = it->second;
    }
}

// The documents referred to: `tipo` gives the participant kind of a row
// (empty: the row's own CNPJ column names it).
void LerReferenciasC(const std::string& sql, const platform::db::Params& p,
                     const std::function<std::string(TLinhaSql&)>& tipo,
                     std::map<std::int64_t, std::vector<TReferenciaC>>& destino) {
  ConsultarEfd(sql, p, [&](TLinhaSql& q) {
    TReferenciaC& r = destino[q.i("codigo")].emplace_back();
    r.ind_oper = q.s("tpentsai") == "E" ? "0" : "1";
    r.ind_emit = q.s("ind_emit");
    // The kind is also a column suffix: "cliente" reads nucnpjcliente, nucpfcliente and cdcliente.
    // An empty kind reads the plain nucnpj and nucpf and passes code 0, since there is no party
    // code to fall back on.
    const std::string k = tipo(q);
    r.cod_part = CodigoParticipante(q.s("nucnpj" + k), q.s("nucpf" + k), k, k.empty() ? 0 : q.i("cd" + k));
    r.cod_mod = q.s("nudocfiscalicms");
    r.ser = core::trimControl(core::trimBlanks(q.s("nuserie")));
    r.sub = core::trimBlanks(q.s("nusubserie"));
    r.num_doc = q.i("nudocumento");
    r.dt_doc = q.dt("dtemissao");
    r.chv_doce = core::trimBlanks(q.s("nuchavenfe"));
  });
}

// Fills an item from columns taken by name. kColunasItemC supplies them except codigo and
// cdorigem, which each caller selects itself because the origin comes from the product on exits
// and from the item on entries. A new field needs its column there and its line here.
void LerItensC(const std::string& sql, const platform::db::Params& p,
               std::map<std::int64_t, std::vector<TItemC>>& destino) {
  ConsultarEfd(sql, p, [&](TLinhaSql& q) {
    TItemC& i = destino[q.i("codigo")].emplace_back();
    i.cdproduto = static_cast<std::int32_t>(q.i("cdproduto"));
    i.cdunidade = static_cast<std::int32_t>(q.i("cdunidade"));
    i.cdcfop = static_cast<std::int32_t>(q.i("cdcfop"));
    i.nmproduto = q.s("nmproduto");
    i.cdtpitem = q.s("cdtpitem");
    i.nuclfiscal = q.s("nuclfiscal");
    i.nmunidade = q.s("nmunidade");
    i.dsunidade = q.s("dsunidade");
    i.qtitem = q.d("qtitem");
    i.alicms = q.d("alicms");
    i.alicmssubtrib = q.d("alicmssubtrib");
    i.alipi = q.d("alipi");
    i.alpis = q.d("alpis");
    i.alcofins = q.d("alcofins");
    i.vltotal = q.c("vltotal");
    i.vldesconto = q.c("vldesconto");
    i.vlbaseicms = q.c("vlbaseicms");
    i.vlicms = q.c("vlicms");
    i.vlbaseicmssubtrib = q.c("vlbaseicmssubtrib");
    i.vlicmssubtrib = q.c("vlicmssubtrib");
    i.vlbaseipi = q.c("vlbaseipi");
    i.vlipi = q.c("vlipi");
    i.vlbasepis = q.c("vlbasepis");
    i.vlpis = q.c("vlpis");
    i.vlbasecofins = q.c("vlbasecofins");
    i.vlcofins = q.c("vlcofins");
    // The codes are trimmed because RegistroC170 tests them with empty(), compares them with texts
    // such as "60" and counts their characters; trailing blanks of a fixed-width column would
    // defeat all three.
    i.nusticms = core::trimBlanks(q.s("nusticms"));
    i.cdorigem = core::trimBlanks(q.s("cdorigem"));
    i.nustipi = core::trimBlanks(q.s("nustipi"));
    i.nustpis = core::trimBlanks(q.s("nustpis"));
    i.nustcofins = core::trimBlanks(q.s("nustcofins"));
    i.borecuperaicms = q.s("borecuperaicms");
    i.borecuperaipi = q.s("borecuperaipi");
  });
}

// Reads the grouped rows of both kinds of document into the same structure. The code columns are
// trimmed for the same reason as an item's: they are compared and joined character by character.
void LerGruposC(const std::string& sql, const platform::db::Params& p,
                std::map<std::int64_t, std::vector<TGrupoC190>>& destino) {
  ConsultarEfd(sql, p, [&](TLinhaSql& q) {
    TGrupoC190& g = destino[q.i("codigo")].emplace_back();
    g.cdorigem = core::trimBlanks(q.s("cdorigem"));
    g.cdorigemproduto = core::trimBlanks(q.s("cdorigemproduto"));
    g.nusticms = core::trimBlanks(q.s("nusticms"));
    g.cddigitado = q.s("cddigitado");
    g.borecuperaicms = q.s("borecuperaicms");
    g.borecuperaipi = q.s("borecuperaipi");
    g.borecuperaipiespecial = q.s("borecuperaipiespecial");
    g.cdcfop = static_cast<std::int32_t>(q.i("cdcfop"));
    g.alicms = q.d("alicms");
    // Pairs each amount's column name with the address of its field, so a new amount needs one
    // more pair here besides its field and its column in the SQL.
    for (auto [campo, destinoValor] :
         {std::pair{"vltotal", &g.vltotal}, {"vlfrete", &g.vlfrete}, {"vlseguro", &g.vlseguro},
          {"vldesconto", &g.vldesconto}, {"vloutdespesa", &g.vloutdespesa}, {"vlipi", &g.vlipi},
          {"vfcpst", &g.vfcpst}, {"vlbaseicms", &g.vlbaseicms}, {"vlicms", &g.vlicms},
          {"vlbaseicmssubtrib", &g.vlbaseicmssubtrib}, {"vlicmssubtrib", &g.vlicmssubtrib},
          {"vlreducao", &g.vlreducao}})
      *destinoValor = q.c(campo);
  });
}

// The item columns both kinds of document share (`i` the item, `pr` the
// product, `un` its unit).
const char* const kColunasItemC =
    "i.cdproduto, i.qtitem, pr.cdunidade, un.nmunidade, un.dsunidade, pr.nmproduto, pr.cdtpitem, pr.nuclfiscal, "
    "i.vltotal, i.vldesconto, i.nusticms, i.cdcfop, i.vlbaseicms, i.alicms, i.vlicms, i.vlbaseicmssubtrib, "
    "i.alicmssubtrib, i.vlicmssubtrib, i.nustipi, i.vlbaseipi, i.alipi, i.vlipi, i.nustpis, i.vlbasepis, i.alpis, "
    "i.vlpis, i.nustcofins, i.vlbasecofins, i.alcofins, i.vlcofins, i.borecuperaicms, i.borecuperaipi";

}  // namespace

// ---------------------------------------------------------------- exits

void TLivroFiscalDigital::GerarC100Saida(const std::string& tabela) {
  // One pass over the exits of one party kind: `tabela` is "cliente", "fornecedor" or empty for
  // exits without either. The lists are loaded first, then the document query writes each exit and
  // its children as its row arrives. The new pass replaces whatever fpassoc held.
  fpassoc = std::make_unique<TPassoC>();
  TPassoC& passo = *fpassoc;
  const platform::db::Params p = P();
  // The period and the documents of this pass's party, so that each list reads only them.
  const std::string periodo =
      "s.dtemissao between :i and :f" +
      (tabela.empty() ? std::string(" and s.cdcliente is null and s.cdfornecedor is null")
                      : " and s.cd" + tabela + " is not null");
  // The service models 56 and 98 join only when service items are wanted. Model 65 is an exit's
  // model here and does not appear in the entries' lists.
  const std::string modelos = fparametro.boitemservico ? "('01','04','1B','55','65','56','98')" : "('01','04','1B','55','65')";
  // Refers to the alias tp, so a query that appends it must join tpproduto under that name. A
  // product with no type, or with a null flag, counts as goods and stays.
  const std::string semServico = fparametro.boitemservico ? "" : " and coalesce(tp.boservico,'N')<>'S'";
  // A pass without documents reads none of its lists.
  if (ConsultarInteiroEfd("select count(*) from saida s where s.cdempresa=:e and " + periodo +
                              " and s.nudocfiscalicms in " + modelos,
                          p) == 0) {
    // The pass is released on this way out too, so no empty pass stays behind.
    fpassoc.reset();
    return;
  }
  // Instalments: receivables to customers, payables to suppliers.
  if (tabela == "cliente") {
    passo.comrecebiveis = true;
    // Ordered by due date within the document, which makes the C141 numbers follow the due dates.
    // The amount is aliased to vldocumento, the name LerParcelasC reads.
    LerParcelasC(std::string("select d.cdsaida as codigo, d.dtvencimento, d.vlduplicata as vldocumento from duplicata d "
                             "join saida s on s.cdempresa=d.cdempresa and s.cdsaida=d.cdsaida where d.cdempresa=:e and "
                             "s.nudocfiscalicms in ") +
                     kModelosC + " and " + periodo + " order by d.cdsaida, d.dtvencimento, d.cdduplicata",
                 p, passo.recebiveis);
  } else if (tabela == "fornecedor") {
    // An exit to a supplier may still be tied to payables, so these are the instalments it shows,
    // marked "1" in C140.
    passo.compagaveis = true;
    LerParcelasC(std::string("select a.cdsaida as codigo, a.dtvencimento, a.vlautpagto as vldocumento from autpagto a "
                             "join saida s on s.cdempresa=a.cdempresa and s.cdsaida=a.cdsaida where a.cdempresa=:e and "
                             "s.nudocfiscalicms in ") +
                     kModelosC + " and " + periodo + " order by a.cdsaida, a.dtvencimento, a.cdautpagto",
                 p, passo.pagaveis);
  }
  LerComplementosC("saida", periodo, p, passo.complementos);
  // The own exits and the entries the goods documents refer to, with the party of each.
  const std::string partes =
      ", o.cdcliente, o.cdfornecedor, c.nucnpj as nucnpjcliente, c.nucpf as nucpfcliente, f.nucnpj as "
      "nucnpjfornecedor, f.nucpf as nucpffornecedor from saidareferenciada r join saida s on s.cdempresa=r.cdempresa "
      "and s.cdsaida=r.cdsaida ";
  // Closes both halves of the union below with the same party joins and filter; they need the
  // aliases r, s and o that each half sets up.
  const std::string dasPartes =
      std::string(" left join cliente c on c.cdempresa=o.cdempresa and c.cdcliente=o.cdcliente left join fornecedor "
                  "f on f.cdempresa=o.cdempresa and f.cdfornecedor=o.cdfornecedor where r.cdempresa=:e and "
                  "s.nudocfiscalicms in ") +
      kModelosC + " and " + periodo;
  // The first half gives own exits and the second entries, put together by document. The number
  // and key typed on the reference row win over those of the document it points to, through
  // coalesce. The final order by 1, 2 goes by column position, so codigo and ordem must stay the
  // first two columns of both halves.
  LerReferenciasC(
      "select r.cdsaida as codigo, r.cdsaidareferenciada as ordem, o.tpentsai, o.nudocfiscalicms, o.dtemissao, "
      "se.nuserie, cast('' as varchar(20)) as nusubserie, 0 as ind_emit, coalesce(r.nudocumento, o.nusaida) as "
      "nudocumento, coalesce(r.nuchavenfe, o.nuchavenfe) as nuchavenfe" +
          partes +
          "join saida o on o.cdempresa=r.cdempresa and o.cdsaida=r.cdsaidaorigem left join serie se on "
          "se.cdempresa=o.cdempresa and se.cdserie=o.cdserie" +
          dasPartes +
          " union all select r.cdsaida as codigo, r.cdsaidareferenciada as ordem, cast('E' as char(1)) as tpentsai, "
          "o.nudocfiscalicms, o.dtemissao, o.nuserie, o.nusubserie, 1 as ind_emit, coalesce(r.nudocumento, "
          "o.nuentrada) as nudocumento, coalesce(r.nuchavenfe, o.nuchavenfe) as nuchavenfe" +
          partes + "join entrada o on o.cdempresa=r.cdempresa and o.cdentrada=r.cdentradaorigem" + dasPartes +
          " order by 1, 2",
      p, [](TLinhaSql& q) { return std::string(q.i("cdcliente") != 0 ? "cliente" : "fornecedor"); },
      passo.referencias);
  // Links the item i to its document s, product pr and product type tp. The type is a left join,
  // so a product without one is not lost.
  const std::string doperiodo =
      " join saida s on s.cdempresa=i.cdempresa and s.cdsaida=i.cdsaida join produto pr on pr.cdempresa=i.cdempresa and "
      "pr.cdproduto=i.cdproduto left join tpproduto tp on tp.cdempresa=pr.cdempresa and tp.cdtpproduto=pr.cdtpproduto ";
  // The items are filtered by this pass's models and period, the same as the documents, so no list
  // is read for documents of another pass.
  const std::string filtro = " where i.cdempresa=:e and " + periodo + " and s.nudocfiscalicms in " + modelos + semServico;
  // The origin of an exit's item is read from the product. The lines are ordered by product and
  // then by item key, so the C170 numbers follow the product code and not the order of typing.
  LerItensC(std::string("select i.cdsaida as codigo, pr.cdorigem, ") + kColunasItemC + " from itsaida i" + doperiodo +
                "left join unidade un on un.cdempresa=pr.cdempresa and un.cdunidade=pr.cdunidade" + filtro +
                " order by i.cdsaida, i.cdproduto, i.cditsaida",
            p, passo.itens);
  // The operation value is put together per item: 100.00 of goods, 10.00 of freight, 5.00 of ST
  // and a discount of 3.00 give 112.00. Each coalesce matters, as one null term would make the
  // item's whole sum null and drop it from the total. Models 56 and 98 are not in this list, so
  // they get no C190, while 65 is and does.
  LerGruposC(
      "select i.cdsaida as codigo, pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, sum(coalesce(i.vltotal,0)+"
      "coalesce(i.vlfrete,0)+coalesce(i.vlicmssubtrib,0)+coalesce(i.vlseguro,0)-coalesce(i.vldesconto,0)+"
      "coalesce(i.vloutdespesa,0)+coalesce(i.vlipi,0)+coalesce(i.vfcpst,0)) as vltotal, sum(coalesce(i.vlbaseicms,0)) "
      "as vlbaseicms, sum(coalesce(i.vlicms,0)) as vlicms, sum(coalesce(i.vlbaseicmssubtrib,0)) as vlbaseicmssubtrib, "
      "sum(coalesce(i.vlicmssubtrib,0)) as vlicmssubtrib, sum(coalesce(i.vlipi,0)) as vlipi, "
      "sum(coalesce(i.vlbaseicmsntributavel,0)) as vlreducao from itsaida i" +
          doperiodo + " where i.cdempresa=:e and " + periodo + " and s.nudocfiscalicms in ('01','04','1B','55','65')" +
          semServico +
          " group by i.cdsaida, pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by i.cdsaida, pr.cdorigem, "
          "i.nusticms, i.cdcfop, i.alicms",
      p, passo.grupos);

  // The documents.
  std::string sql =
      "select s.nudocfiscalicms, s.nustdocumento, 0 as indemit, se.nuserie, s.nusaida, s.cdsaida as codigo, "
      "s.nuchavenfe, s.dtemissao, s.dtsaida, s.vltotal, s.vldesconto, s.vlproduto, s.vlservico, s.cdtpfrete, "
      "s.vlfrete, s.vloutdespesa, s.vlseguro, s.vlbaseicms, s.vlicms, s.vlbaseicmssubtrib, s.vlicmssubtrib, s.vlipi, "
      "s.vlpis, s.vlcofins, s.vlpissubtrib, s.vlcofinssubtrib, s.vlbaseicmsajuste, s.vlicmsajuste, s.alicmsajuste, "
      "s.boicmsajusteitem, s.cdspedc197ajuste, s.tpentsai, ";
  // The pass without a party has no table to take a state from. The constant 0 keeps the column
  // present for the reader and tells RegistroC190Saida that there is no state to register.
  sql += tabela.empty() ? "0 as cduf" : "p.cd" + tabela + ", p.nucnpj, p.nucpf, p.cduf";
  sql += " from saida s left join tpsaida ts on ts.cdempresa=s.cdempresa and ts.cdtpsaida=s.cdtpsaida";
  // An inner join: an exit whose party row does not exist is not written.
  if (!tabela.empty())
    sql += " join " + tabela + " p on p.cdempresa=s.cdempresa and p.cd" + tabela + "=s.cd" + tabela;
  sql += " join serie se on se.cdempresa=s.cdempresa and se.cdserie=s.cdserie where s.cdempresa=:e and " + periodo;
  // Repeats the test already inside `periodo`; it does not change the rows.
  if (tabela.empty()) sql += " and s.cdcliente is null and s.cdfornecedor is null";
  sql += " and s.nudocfiscalicms in " + modelos;
  // Without service items, the exit must have a type that is not marked for ISS and be entered in
  // this book under tax type 1. The test for a type not null makes the left join on tpsaida behave
  // as an inner one. With service items on, none of this is asked and the period and model decide
  // alone.
  if (!fparametro.boitemservico)
    sql += " and ts.cdtpsaida is not null and coalesce(ts.boiss,'N')<>'S' and exists (select 1 from itlp1a t where "
           "t.cdempresa=s.cdempresa and t.cdsaida=s.cdsaida and t.cdlp1a=:l and t.cdtpimposto=1)";
  // Documents go out by series and number; the code settles ties so that two runs give the same
  // file.
  sql += " order by se.nuserie, s.nusaida, s.cdsaida";
  // Taken from the start of the book and not from each document, so one file follows one rule for
  // denied and unused numbers.
  const bool desde2023 = flp1a.dtinicio >= core::Date::fromCivil(2023, 1, 1);
  // Each row is written at once: the C100 line and then its children, which must follow their
  // parent directly in the file.
  ConsultarEfd(sql, p, [&](TLinhaSql& q) {
    const std::string modelo = q.s("nudocfiscalicms"), st = q.s("nustdocumento"), numero = q.s("nusaida");
    if (fpgb) fpgb->step(1, ftpregistro + " Nota Fiscal " + numero + " " + DataEfd(q.dt("dtemissao")) + " " + tabela);
    // An own electronic document needs its key. Situations 04 and 05 are let through because a
    // number denied or never used may have none.
    if (q.s("nuchavenfe").empty() && modelo == "55" && st != "04" && st != "05")
      fcorrecoes.bloquear(fmensagem,
                          "Nota fiscal " + numero + " de emissão própria não possui o número da chave da NFE.");
    // These four situations carry identification only: a short C100, no participant, amounts or
    // children.
    if (st == "02" || st == "03" || st == "04" || st == "05") {
      // Leaves before AbrirBlocoC, so a period whose only documents are skipped here is still
      // reported as having no data.
      if (desde2023 && (st == "04" || st == "05")) return;
      AbrirBlocoC();
      RegistroC100Curto(q, false);
      return;
    }
    std::string dt_e_s;
    const core::Date saida = q.dt("dtsaida");
    // The exit date is written only when its month is not after the month of issue: issued on 30
    // January and gone on 2 February compares 202302 with 202301, and the field stays blank. Gone
    // on 31 January, it is written.
    if (!q.nulo("dtsaida") && AnoMesC(saida) <= AnoMesC(q.dt("dtemissao"))) dt_e_s = DataEfd(saida);
    AbrirBlocoC();
    const std::int64_t codigo = q.i("codigo");
    // Chooses the list IndicadorPagamento looks in. An exit document whose direction is not "S" is
    // looked up among the payables.
    const bool recebiveis = q.s("tpentsai") == "S";
    RegistroC100(q, tabela, false, dt_e_s, recebiveis);
    RegistroC110(codigo);
    RegistroC113(codigo);
    // Model 01 shows its titles whenever it has them; model 55 only when the run asks for it. The
    // other models have none written.
    if (modelo == "01" || (modelo == "55" && fparametro.boduplicata))
      RegistroC140(codigo, numero, q.dt("dtemissao"), recebiveis);
    // An NFC-e is told by its totals alone: the validator refuses item lines
    // under model 65, whatever the file's item option.
    if (modelo != "65" && (fparametro.boitem || modelo != "55")) RegistroC170(codigo, numero, false);
    // The state comes from the party's row and matters only to ST, which block E assesses per
    // state.
    RegistroC190Saida(codigo, numero, q.i("cduf"));
    RegistroC195(q, false, "C", "Nota fiscal " + numero);
  });
  // The lists go away once the last exit is written; no Registro function of this pass may be
  // called after this.
  fpassoc.reset();
}

// ---------------------------------------------------------------- entries

void TLivroFiscalDigital::GerarC100Entrada(const std::string& tabela) {
  // The counterpart of GerarC100Saida for entries from one party kind, which is never empty here.
  // It differs in how documents are chosen, in where the tax amounts of C100 come from and in
  // leaving the C190 grouping to be finished in memory.
  fpassoc = std::make_unique<TPassoC>();
  TPassoC& passo = *fpassoc;
  const platform::db::Params p = P();
  // Entries are chosen by their date when the company or the run says so;
  // otherwise the book's rows say which they are, so an entry of the book
  // whose date was changed afterwards is still reported.
  const bool pelaData = fempresa.bogerarspedpordata == "S" || fparametro.boitemservico;
  // On entries dtsaida serves as the date of entry. An entry of this book redated from 20 January
  // to 3 February is still taken by the second half of the or. The brackets around that or are
  // needed, as more conditions are joined with and after it.
  const std::string periodo =
      (pelaData ? std::string("s.dtsaida between :i and :f")
                : std::string("(s.dtsaida between :i and :f or exists (select 1 from itlp1a t where "
                              "t.cdempresa=s.cdempresa and t.cdentrada=s.cdentrada and t.cdlp1a=:l and "
                              "t.cdtpimposto=1))")) +
      " and s.cd" + tabela + " is not null";
  const std::string semServico = fparametro.boitemservico ? "" : " and coalesce(tp.boservico,'N')<>'S'";
  // Follows the service option like the documents' own filter, so items of models 56 and 98 are
  // read only when such entries can be written.
  const std::string modelosItens =
      fparametro.boitemservico ? "('01','04','1B','55','56','98')" : std::string("('01','04','1B','55')");
  // A shortcut only: it counts all six models whatever the options, so it may let through a pass
  // for which the document query then finds nothing. It must not be narrower than that query.
  if (ConsultarInteiroEfd("select count(*) from entrada s where s.cdempresa=:e and " + periodo +
                              " and s.nudocfiscalicms in ('01','04','1B','55','56','98')",
                          p) == 0) {
    fpassoc.reset();
    return;
  }
  // Customer entries load no instalments: their C100 takes the indicator for a document without
  // titles, and RegistroC140 writes nothing for them.
  if (tabela == "fornecedor") {
    passo.compagaveis = true;
    LerParcelasC(std::string("select a.cdentrada as codigo, a.dtvencimento, a.vlautpagto as vldocumento from autpagto "
                             "a join entrada s on s.cdempresa=a.cdempresa and s.cdentrada=a.cdentrada where "
                             "a.cdempresa=:e and s.nudocfiscalicms in ") +
                     kModelosC + " and " + periodo + " order by a.cdentrada, a.dtvencimento, a.cdautpagto",
                 p, passo.pagaveis);
  }
  LerComplementosC("entrada", periodo, p, passo.complementos);
  // The own exits the entries' items return, and the earlier entries they refer to.
  platform::db::Params pr = p;
  // Added to a copy because only the references query names :cnpj; the others go on with the
  // common parameters.
  pr.add("cnpj", fempresa.nucnpj);
  // First the own exits that the items point to, with the company's own CNPJ as participant, then
  // the earlier entries. distinct is there because several items may return the same exit, which
  // must give one C113. The constant grupo puts the exits before the entries, and order by 1, 2, 3
  // depends on the place of the first three columns.
  LerReferenciasC(
      "select distinct i.cdentrada as codigo, 0 as grupo, o.cdsaida as ordem, o.tpentsai, o.nudocfiscalicms, "
      "o.dtemissao, se.nuserie, cast('' as varchar(20)) as nusubserie, 0 as ind_emit, cast(:cnpj as varchar(20)) as "
      "nucnpj, cast(null as varchar(20)) as nucpf, o.nusaida as nudocumento, o.nuchavenfe, 0 as cdcliente, 0 as "
      "cdfornecedor, cast(null as varchar(20)) as nucnpjcliente, cast(null as varchar(20)) as nucpfcliente, "
      "cast(null as varchar(20)) as nucnpjfornecedor, cast(null as varchar(20)) as nucpffornecedor from itentrada i "
      "join entrada s on s.cdempresa=i.cdempresa and s.cdentrada=i.cdentrada join saida o on "
      "o.cdempresa=i.cdempresa and o.cdsaida=i.cdsaida left join serie se on se.cdempresa=o.cdempresa and "
      "se.cdserie=o.cdserie where i.cdempresa=:e and s.nudocfiscalicms in ('01','04','1B','55') and " +
          periodo +
          " union all select r.cdentrada as codigo, 1 as grupo, r.cdentradareferenciada as ordem, cast('E' as "
          "char(1)) as tpentsai, o.nudocfiscalicms, o.dtemissao, o.nuserie, cast('' as varchar(20)) as nusubserie, "
          "1 as ind_emit, cast(null as varchar(20)) as nucnpj, cast(null as varchar(20)) as nucpf, o.nuentrada as "
          "nudocumento, o.nuchavenfe, o.cdcliente, o.cdfornecedor, c.nucnpj as nucnpjcliente, c.nucpf as "
          "nucpfcliente, f.nucnpj as nucnpjfornecedor, f.nucpf as nucpffornecedor from entradareferenciada r join "
          "entrada s on s.cdempresa=r.cdempresa and s.cdentrada=r.cdentrada join entrada o on "
          "o.cdempresa=r.cdempresa and o.cdentrada=r.cdentradaorigem left join cliente c on "
          "c.cdempresa=o.cdempresa and c.cdcliente=o.cdcliente left join fornecedor f on f.cdempresa=o.cdempresa and "
          "f.cdfornecedor=o.cdfornecedor where r.cdempresa=:e and s.nudocfiscalicms in ('01','04','1B','55') and " +
          periodo + " order by 1, 2, 3",
      pr,
      [](TLinhaSql& q) {
        // A returned own exit has both codes at 0 and gives the empty kind, so the participant is
        // read from the plain nucnpj column, filled with the company's CNPJ. When both codes are
        // set, the supplier wins.
        return std::string(q.i("cdfornecedor") > 0 ? "fornecedor" : q.i("cdcliente") > 0 ? "cliente" : "");
      },
      passo.referencias);
  const std::string doperiodo =
      " join entrada s on s.cdempresa=i.cdempresa and s.cdentrada=i.cdentrada join produto pr on "
      "pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto left join tpproduto tp on tp.cdempresa=pr.cdempresa and "
      "tp.cdtpproduto=pr.cdtpproduto ";
  // Here the origin is the one recorded on the entry's item and not the product's, the opposite of
  // the exits.
  LerItensC(std::string("select i.cdentrada as codigo, i.cdorigem, ") + kColunasItemC + " from itentrada i" + doperiodo +
                "left join unidade un on un.cdempresa=pr.cdempresa and un.cdunidade=pr.cdunidade where i.cdempresa=:e "
                "and " +
                periodo + " and s.nudocfiscalicms in " + modelosItens + semServico +
                " order by i.cdentrada, i.cdproduto, i.cditentrada",
            p, passo.itens);
  // Grouped more finely than C190 needs: the recovery flags and both origins are part of the key
  // because they decide how a row's amounts are used. The amounts stay in separate columns for
  // that reason. max(cddigitado) merely picks one product code per group, to be named in the
  // message about a missing origin.
  LerGruposC(
      "select i.cdentrada as codigo, i.cdorigem, pr.cdorigem as cdorigemproduto, i.nusticms, i.cdcfop, i.alicms, "
      "i.borecuperaipi, i.borecuperaipiespecial, i.borecuperaicms, max(i.cddigitado) as cddigitado, "
      "sum(coalesce(i.vltotal,0)) as vltotal, sum(coalesce(i.vlfrete,0)) as vlfrete, sum(coalesce(i.vlseguro,0)) as "
      "vlseguro, sum(coalesce(i.vldesconto,0)) as vldesconto, sum(coalesce(i.vloutdespesa,0)) as vloutdespesa, "
      "sum(coalesce(i.vlipi,0)) as vlipi, sum(coalesce(i.vfcpst,0)) as vfcpst, sum(coalesce(i.vlbaseicms,0)) as "
      "vlbaseicms, sum(coalesce(i.vlicms,0)) as vlicms, sum(coalesce(i.vlbaseicmssubtrib,0)) as vlbaseicmssubtrib, "
      "sum(coalesce(i.vlicmssubtrib,0)) as vlicmssubtrib, sum(coalesce(i.vlbaseicmsred,0)) as vlreducao from "
      "itentrada i" +
          doperiodo + " where i.cdempresa=:e and " + periodo + " and s.nudocfiscalicms in " + kModelosC + semServico +
          " group by i.cdentrada, i.cdorigem, pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, i.borecuperaipi, "
          "i.borecuperaipiespecial, i.borecuperaicms order by i.cdentrada, pr.cdorigem, i.nusticms, i.cdcfop, "
          "i.alicms, i.borecuperaicms",
      p, passo.grupos);

  // Builds a subquery that sums one item column of the entry under a condition. The condition is
  // pasted in as SQL, so it must use the alias i.
  auto soma = [](const char* coluna, const char* condicao, const char* nome) {
    return std::string("(select sum(i.") + coluna + ") from itentrada i where i.cdempresa=s.cdempresa and "
           "i.cdentrada=s.cdentrada and " + condicao + ") as " + nome;
  };
  // The ICMS and IPI amounts of an entry's C100 come from the items that recover the tax, not from
  // the header. IPI that is not recovered becomes vlipioutdespesa and is added to the other
  // expenses. With 100.00 of IPI, 60.00 of it recovered, the C100 has 60.00 as IPI and 40.00 more
  // in expenses. With no such item the sum is null.
  std::string sql =
      "select s.cdempresa, s.nudocfiscalicms, s.nustdocumento, 1 as indemit, s.nuserie, s.nuentrada as nusaida, "
      "s.cdentrada as codigo, s.nuchavenfe, s.dtemissao, s.dtsaida, s.vltotal, s.vldesconto, s.vlproduto, "
      "s.vlservico, s.cdtpfrete, s.vlfrete, s.vloutdespesa, s.vlseguro, " +
      soma("vlbaseicms", "i.borecuperaicms='S'", "vlbaseicms") + ", " +
      soma("vlicms", "i.borecuperaicms='S'", "vlicms") + ", " +
      soma("vlbaseicmssubtrib", "i.borecuperaicms='S'", "vlbaseicmssubtrib") + ", " +
      soma("vlicmssubtrib", "i.borecuperaicms='S'", "vlicmssubtrib") + ", " +
      soma("vlipi", "i.borecuperaipi='S'", "vlipi") + ", " +
      soma("vlipi", "coalesce(i.borecuperaipi,'N')<>'S'", "vlipioutdespesa") +
      ", s.vlpis, s.vlcofins, s.vlpissubtrib, s.vlcofinssubtrib, 'E' as tpentsai, p.nucnpj, p.cd" + tabela +
      ", p.nucpf, p.cduf, s.vlbaseicmsajuste, s.vlicmsajuste, s.alicmsajuste, s.boicmsajusteitem, "
      "s.cdspedc197ajuste, s.boicmssubtribntotal from entrada s join " +
      tabela + " p on p.cdempresa=s.cdempresa and p.cd" + tabela + "=s.cd" + tabela +
      " join tpentrada te on te.cdempresa=s.cdempresa and te.cdtpentrada=s.cdtpentrada where s.cdempresa=:e and " +
      periodo;
  // Three cases: service models alone, goods and service models together, or goods models alone.
  // Only the last also asks that the entry be in this book under tax type 1.
  if (fparametro.boitemservicoapenas)
    sql += " and s.nudocfiscalicms in ('56','98')";
  else if (fparametro.boitemservico)
    sql += " and s.nudocfiscalicms in ('01','04','1B','55','56','98')";
  else
    sql += std::string(" and s.nudocfiscalicms in ") + kModelosC +
           " and exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and t.cdentrada=s.cdentrada and "
           "t.cdlp1a=:l and t.cdtpimposto=1)";
  // An entry must have at least one item that passes the service filter, so one made up of
  // services alone is left out when services are not wanted, instead of giving a C100 with no item
  // below it.
  sql += " and exists (select 1 from itentrada i join produto pr on pr.cdempresa=i.cdempresa and "
         "pr.cdproduto=i.cdproduto left join tpproduto tp on tp.cdempresa=pr.cdempresa and tp.cdtpproduto=pr.cdtpproduto "
         "where i.cdempresa=s.cdempresa and i.cdentrada=s.cdentrada" +
         semServico + ") order by s.nuserie, s.nuentrada, s.cdentrada";
  ConsultarEfd(sql, p, [&](TLinhaSql& q) {
    const std::string modelo = q.s("nudocfiscalicms"), st = q.s("nustdocumento"), numero = q.s("nusaida");
    if (fpgb) fpgb->step(1, ftpregistro + " - entrada - " + tabela);
    // Asked only of entries dated after 31 March 2012. It is tested before the situation, so a
    // cancelled entry without a key is blocked as well.
    if (q.s("nuchavenfe").empty() && modelo == "55" && q.dt("dtsaida") > core::Date::fromCivil(2012, 3, 31))
      fcorrecoes.bloquear(fmensagem, "Compra " + numero + " não possui o número da chave da NFE.");
    // Opened before the situation is looked at, because on this side every row that arrives gives
    // a C100, short or full.
    AbrirBlocoC();
    if (st == "02" || st == "03" || st == "04" || st == "05") {
      RegistroC100Curto(q, true);
      return;
    }
    // Only a full document has its key compared; the short ones have already returned.
    ValidarChaveEntrada(q);
    const std::int64_t codigo = q.i("codigo");
    // The entry date is written as it is, even beyond the month of issue, unlike an exit's. The
    // last argument makes the payment indicator look at the payables.
    RegistroC100(q, tabela, true, DataEfd(q.dt("dtsaida")), false);
    // Possible because the book's rows may bring in an entry dated outside the period. It is a
    // message only, and the document is still written.
    if (q.dt("dtsaida") > flp1a.dtfinal) {
      const auto d = q.dt("dtsaida").civil();
      // Ten characters of date and the closing null fit in the 16; snprintf cuts instead of
      // overrunning.
      char b[16];
      std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.day, d.month, d.year);
      fmensagem.push_back("A nota " + numero + " está com a data de entrada (" + b +
                          ") maior do a data do livro fiscal.");
    }
    RegistroC110(codigo);
    RegistroC113(codigo);
    // Entries show titles for model 01 alone, with no option for model 55 as the exits have.
    if (modelo == "01") RegistroC140(codigo, numero, q.dt("dtemissao"), false);
    // An entry's items are written whatever the item option says.
    RegistroC170(codigo, numero, true);
    RegistroC190Entrada(codigo, numero, q.s("boicmssubtribntotal") == "S");
    RegistroC195(q, true, "C", "Compra " + numero);
  });
  fpassoc.reset();
}

// Rebuilds the start of the access key from the entry's data and compares it with the key typed.
// The parts are state 2, year and month 4, CNPJ 14, model 2, series 3 and number 9, which makes 34
// characters; what follows them in the key is not checked. When they differ, each part is compared
// by its position to say which is wrong.
void TLivroFiscalDigital::ValidarChaveEntrada(TLinhaSql& q) {
  const std::string chave = q.s("nuchavenfe");
  // An absent key is the caller's matter, which reports it according to the model and date.
  if (chave.empty()) return;
  const std::string numero = q.s("nusaida"), modelo = q.s("nudocfiscalicms");
  const auto c = q.dt("dtemissao").civil();
  const std::string uf = PreencherC(std::to_string(q.i("cduf")), 2);
  // An issue date in March 2023 gives "2303".
  const std::string aamm = PreencherC(std::to_string(c.year % 100), 2) + PreencherC(std::to_string(c.month), 2);
  const std::string cnpj = SoDigitos(q.s("nucnpj"));
  // Padded to the width the key uses: series "1" becomes "001". An empty series becomes "000".
  const std::string serie = PreencherC(core::trimBlanks(q.s("nuserie")), 3);
  const std::string nudoc = PreencherC(numero, 9);
  const std::string esperada = uf + aamm + cnpj + modelo + serie + nudoc;
  // The usual way out. An issuer number that is not 14 digits long shifts everything after it and
  // fails here, but the checks below go by fixed positions in the key, so the later parts are
  // still judged properly.
  if (chave.size() >= 34 && chave.compare(0, 34, esperada) == 0) return;
  // substr throws when its start lies past the end, so a short key gives an empty part here and is
  // reported as not matching.
  auto parte = [&chave](std::size_t inicio, std::size_t n) {
    return inicio < chave.size() ? chave.substr(inicio, n) : std::string();
  };
  const std::string inicio = "A chave " + chave + " da nota de compra " + numero + " não é uma chave válida.\r";
  // State and date only leave a message; the CNPJ, model, series and number go through bloquear.
  if (parte(0, 2) != uf)
    fmensagem.push_back(inicio + "O código da unidade federativa (" + uf +
                        ") do emitente não confere com o código da unidade federativa (" + parte(0, 2) + ") da chave.");
  if (parte(2, 4) != aamm)
    fmensagem.push_back(inicio + "O ano e mês (" + aamm + ") da data de emissão da nota não confere com o ano mês (" +
                        parte(2, 4) + ") da chave.");
  // Situation 08 is exempt from the CNPJ comparison, so a key issued under another CNPJ is
  // accepted there while the other parts are still compared.
  if (q.s("nustdocumento") != "08" && parte(6, 14) != cnpj)
    fcorrecoes.bloquear(fmensagem, inicio + "O CNPJ (" + cnpj + ") do emitente da nota não confere com o cnpj (" +
                                       parte(6, 14) + ") da chave.");
  if (parte(20, 2) != modelo)
    fcorrecoes.bloquear(fmensagem, inicio + "O modelo (" + modelo + ") da nota não confere com o modelo (" +
                                       parte(20, 2) + ")da chave.");
  if (parte(22, 3) != serie)
    fcorrecoes.bloquear(fmensagem, inicio + "A série (" + serie + ") da nota não confere não confere com a série (" +
                                       parte(22, 3) + ")da chave.");
  if (parte(25, 9) != nudoc)
    fcorrecoes.bloquear(fmensagem, inicio + "O número (" + nudoc + ") da nota não confere com o número (" +
                                       parte(25, 9) + ")da chave.");
}

// ---------------------------------------------------------------- C100

std::string TLivroFiscalDigital::IndicadorPagamento(std::int64_t codigo, core::Date emissao, bool recebiveis) const {
  // Gives "0" for a single instalment due on the issue date, "1" for any other set of instalments,
  // and "2" or, for books starting before July 2012, "9" when there are none. Issued on the 10th
  // with one instalment due on the 10th gives "0"; due on the 25th, or two both due on the 10th,
  // gives "1".
  const auto& lista = recebiveis ? fpassoc->recebiveis : fpassoc->pagaveis;
  auto it = lista.find(codigo);
  // A list that the pass did not load is an empty map and ends here as well, so "no titles" also
  // covers a kind that was not read.
  if (it == lista.end() || it->second.empty())
    return flp1a.dtinicio >= core::Date::fromCivil(2012, 7, 1) ? "2" : "9";
  if (it->second.size() == 1 && it->second.front().dtvencimento == emissao) return "0";
  return "1";
}

void TLivroFiscalDigital::RegistroC100(TLinhaSql& q, const std::string& tabela, bool entrada,
                                       const std::string& dt_e_s, bool recebiveis) {
  const std::string modelo = q.s("nudocfiscalicms");
  // A consumer document goes out without participant and with the ST, IPI, PIS and COFINS fields
  // blank.
  const bool nfce = modelo == "65" && !entrada;
  std::string cod_part;
  if (!nfce) {
    cod_part = CodigoParticipante(q, tabela);
    // The missing participant does not stop the line: C100 is written with the field blank and the
    // message tells the user.
    if (cod_part.empty())
      fmensagem.push_back("A nota " + q.s("nusaida") +
                          " não tem participante com CNPJ, CPF ou código: o campo COD_PART vai vazio no registro C100.");
  }
  const std::string frete = q.s("cdtpfrete");
  // Exits always show their ST. An entry shows it only when the company is a substitute; otherwise
  // both ST fields are "0", as in its C170 and C190.
  const bool st = !entrada || fempresa.bosubstituto == "S";
  // The fields go by position, 28 in all, and the blank ones hold a place. Adding or removing one
  // shifts those after it, and RegistroC100Curto must then change its own count.
  std::vector<std::string> f = {
      q.s("tpentsai") == "S" ? "1" : "0",
      q.s("indemit"),
      cod_part,
      modelo,
      q.s("nustdocumento"),
      core::trimControl(core::trimBlanks(q.s("nuserie"))),
      q.s("nusaida"),
      q.s("nuchavenfe"),
      DataEfd(q.dt("dtemissao")),
      dt_e_s,
      ColunaC(q, "vltotal"),
      IndicadorPagamento(q.i("codigo"), q.dt("dtemissao"), recebiveis),
      ColunaC(q, "vldesconto"),
      "",
      DecimalCurto((q.c("vlproduto") + q.c("vlservico")).toDouble()),
      frete.empty() || frete == " " ? std::string("9") : frete,
      ColunaC(q, "vlfrete"),
      ColunaC(q, "vlseguro"),
      entrada ? DecimalCurto((q.c("vloutdespesa") + q.c("vlipioutdespesa")).toDouble()) : ColunaC(q, "vloutdespesa"),
      ColunaC(q, "vlbaseicms"),
      ColunaC(q, "vlicms"),
      nfce ? std::string() : st ? ColunaC(q, "vlbaseicmssubtrib") : std::string("0"),
      nfce ? std::string() : st ? ColunaC(q, "vlicmssubtrib") : std::string("0"),
      nfce ? std::string() : ColunaC(q, "vlipi"),
      nfce ? std::string() : ColunaC(q, "vlpis"),
      nfce ? std::string() : ColunaC(q, "vlcofins"),
      nfce ? std::string() : ColunaC(q, "vlpissubtrib"),
      nfce ? std::string() : ColunaC(q, "vlcofinssubtrib")};
  EscreverLinha("C100", LinhaEfd("C100", f));
}

void TLivroFiscalDigital::RegistroC100Curto(TLinhaSql& q, bool entrada) {
  // Works for both directions; an entry is "0" whatever its row says. The participant is blank, as
  // these situations carry none.
  std::vector<std::string> f = {entrada || q.s("tpentsai") != "S" ? "0" : "1",
                                q.s("indemit"),
                                "",
                                q.s("nudocfiscalicms"),
                                q.s("nustdocumento"),
                                core::trimControl(core::trimBlanks(q.s("nuserie"))),
                                q.s("nusaida"),
                                q.s("nuchavenfe")};
  // Eight fields are filled and twenty added blank, which makes the same 28 as the full C100.
  f.resize(f.size() + 20);
  EscreverLinha("C100", LinhaEfd("C100", f));
}

// ---------------------------------------------------------------- C110, C111, C140, C141

void TLivroFiscalDigital::RegistroC110(std::int64_t codigo) {
  // Writes a document's texts, each followed at once by its own processes, as C111 belongs to the
  // C110 above it. A document without texts writes nothing.
  auto it = fpassoc->complementos.find(codigo);
  if (it == fpassoc->complementos.end()) return;
  for (const TComplementoC& c : it->second) {
    Escrever("C110", {c.cdefd0450, c.dscomplemento});
    for (const auto& [nu, tp] : c.processos) Escrever("C111", {nu, tp});
  }
}

// The documents referred to, after the complement of code 1000 that 0450 declares.
void TLivroFiscalDigital::RegistroC113(std::int64_t codigo) {
  // No references means no C110 either, so the fixed text does not appear without a C113 below it.
  auto it = fpassoc->referencias.find(codigo);
  if (it == fpassoc->referencias.end() || it->second.empty()) return;
  Escrever("C110", {"1000", "DOCUMENTO FISCAL REFERENCIADO"});
  for (const TReferenciaC& r : it->second)
    Escrever("C113", {r.ind_oper, r.ind_emit, r.cod_part, r.cod_mod, r.ser, r.sub, std::to_string(r.num_doc),
                      DataEfd(r.dt_doc), r.chv_doce});
}

void TLivroFiscalDigital::RegistroC140(std::int64_t codigo, const std::string& nudocumento, core::Date emissao,
                                       bool recebiveis) {
  (void)recebiveis;
  // Payables first, then receivables; only instalments due on another day than the issue.
  for (const bool proprio : {false, true}) {
    // `proprio` stands for the receivables. A kind that this pass did not load is passed over.
    if (proprio ? !fpassoc->comrecebiveis : !fpassoc->compagaveis) continue;
    const auto& lista = proprio ? fpassoc->recebiveis : fpassoc->pagaveis;
    auto it = lista.find(codigo);
    if (it == lista.end()) continue;
    // The instalments on credit. They are gathered first because C140 comes before its C141 lines
    // and already states their number and sum.
    std::vector<TParcelaC> aprazo;
    core::Currency total;
    for (const TParcelaC& p : it->second)
      if (!(p.dtvencimento == emissao)) {
        aprazo.push_back(p);
        total += p.vldocumento;
      }
    // A document paid wholly on the day of issue has no C140. With 100.00 due that day and two of
    // 50.00 later, C140 says 2 instalments and 100.00, and two C141 follow.
    if (aprazo.empty()) continue;
    Escrever("C140", {proprio ? "0" : "1", "00", "", nudocumento, std::to_string(aprazo.size()),
                      DecimalCurto(total.toDouble())});
    // Numbering starts again at 1 under each C140 and counts only the instalments written.
    int n = 0;
    for (const TParcelaC& p : aprazo)
      Escrever("C141", {std::to_string(++n), DataEfd(p.dtvencimento), DecimalCurto(p.vldocumento.toDouble())});
  }
}

// ---------------------------------------------------------------- C170

void TLivroFiscalDigital::RegistroC170(std::int64_t codigo, const std::string& numero, bool entrada) {
  // Writes a document's items after checking each one, and declares in block 0 the products and
  // units it meets. The checks only report: a faulty item is still written, so the user gets all
  // the messages in one run.
  auto it = fpassoc->itens.find(codigo);
  if (it == fpassoc->itens.end()) return;
  // A company that is not a substitute writes "0" in the three ICMS-ST fields of each item,
  // whatever the item holds.
  const bool substituto = fempresa.bosubstituto == "S";
  // Books ending in 2019 or later have one more field at the end of C170.
  const bool abatimento = flp1a.dtfinal.civil().year > 2018;
  int recno = 0;
  for (const TItemC& i : it->second) {
    const std::string cd = std::to_string(i.cdproduto), id = cd + " - " + i.nmproduto;
    // The product code for the messages, cut to ten characters and padded on the left with blanks
    // so that codes line up: 123 gets seven blanks in front.
    std::string cd10 = cd.substr(0, std::min<std::size_t>(10, cd.size()));
    while (cd10.size() < 10) cd10.insert(cd10.begin(), ' ');
    // A missing origin only leaves a message, while a missing CFOP or ICMS situation goes through
    // bloquear.
    if (i.cdorigem.empty())
      fmensagem.push_back("O produto " + id + " não foi preenchido a origem. Altere a nota " + numero +
                          " para poder continuar.");
    if (i.cdcfop == 0)
      fcorrecoes.bloquear(fmensagem, "O produto " + id + " não foi preenchido o CFOP. Altere a nota " + numero +
                                         " para poder continuar.");
    if (i.nusticms.empty())
      fcorrecoes.bloquear(fmensagem, "O produto " + id +
                                         " não foi preenchido a Situação Tributária do ICMs. Altere a nota " + numero +
                                         " para poder continuar.");
    // Exits are checked for a situation that does not fit the rate; entries for recovery flags
    // without an amount, besides a situation of the wrong length.
    if (!entrada) {
      if (i.nusticms == "60" && i.alicms > 0)
        fmensagem.push_back("Produto " + cd10 + " na nota fiscal " + numero +
                            " foi lançado com Situação Tributária do ICMS como 60 e destaque de imposto.");
      if (i.nusticms == "10" && i.alicms > 0)
        fmensagem.push_back("Produto " + cd10 + " na nota fisal " + numero +
                            " foi lançado com Situação Tributária do ICMS como 10 e destaque de imposto.");
      if (i.nusticms == "00" && i.alicms == 0)
        fmensagem.push_back("Produto " + cd10 + " na nota fiscal " + numero +
                            " foi lançado com Situação Tributária do ICMS como 00 e alíquota de ICMS igual a zero.");
    } else {
      if (i.borecuperaipi == "S" && i.vlipi.isZero())
        fmensagem.push_back("Está marcado Recupera IPI mas não existe valor de IPI em compra " + numero +
                            " no produto " + id);
      if (i.borecuperaicms == "S" && i.vlicms.isZero())
        fmensagem.push_back("Está marcado Recupera ICMS mas não existe valor de ICMS em compra " + numero +
                            " no produto " + id);
      // The origin is kept apart from the situation on an entry's item. With three characters
      // CstIcmsC writes the situation alone and the item's origin is ignored, hence the message.
      if (i.nusticms.size() == 3)
        fmensagem.push_back("Situação Tributária de ICMS " + i.nusticms + " incorreta na nota " + numero +
                            " no produto " + id);
      if (i.nusticms == "00" && i.alicms == 0)
        fmensagem.push_back("Produto " + cd10 +
                            " na nota de compra foi lançado com Situação Tributária do ICMS como 00 e alíquota de "
                            "ICMS igual a zero.");
      if (i.borecuperaicms == "S" && i.vlicms.isZero())
        fmensagem.push_back("Está marcado como recupera icms mas não há destaque de imposto no produto " + id +
                            ". Altere a nota " + numero + " para poder continuar.");
    }
    // The item and its unit are declared in block 0 (0200 and 0190), by the rule 0190 writes UNID.
    AdicionarUnidade(i.cdunidade, i.nmunidade, i.dsunidade);
    // Called for each item, so the same product comes here many times over a period; the unit goes
    // first, as the item refers to it by code.
    AdicionarItem(i.cdproduto, i.nmproduto, i.nuclfiscal, i.cdtpitem, i.cdunidade);
    // Looked up after the unit was added, so it is normally found. If it is not, the unit's code
    // stands in as text, or nothing when the product has no unit.
    const int k = IndiceUnidade(i.cdunidade);
    const std::string unid = k >= 0 ? funidade[static_cast<std::size_t>(k)].unid()
                                    : (i.cdunidade == 0 ? std::string() : std::to_string(i.cdunidade));
    // On an entry without ICMS recovery the ICMS fields are "0", while without IPI recovery the
    // IPI fields are blank. Exits show both.
    const bool icms = i.borecuperaicms == "S" || !entrada;
    const bool ipi = i.borecuperaipi == "S" || !entrada;
    std::string cstipi = i.nustipi;
    if (!cstipi.empty()) {
      // 99 is the outgoing code and 49 the incoming one: CFOP 1102 with 99 is written 49, CFOP
      // 5102 keeps 99. Incoming CFOPs begin with 1, 2 or 3, so they are below 5000.
      if (cstipi == "99" && i.cdcfop < 5000) cstipi = "49";
      cstipi = CstDoisC(cstipi);
    }
    // Fields by position, 36 of them before the one added from 2019 on; the empty texts hold
    // places. The quantity is rounded to five decimals first, so 1.2345678 goes out as 1.23457.
    std::vector<std::string> f = {
        std::to_string(++recno),
        cd,
        "",
        DecimalCurto(std::nearbyint(i.qtitem * 1e5) / 1e5),
        unid,
        SetZero(i.vltotal),
        SetZero(i.vldesconto, "00"),
        "0",
        CstIcmsC(i.cdorigem, i.nusticms),
        i.cdcfop == 0 ? std::string() : std::to_string(i.cdcfop),
        "",
        icms ? SetZero(i.vlbaseicms) : "0",
        icms ? SetZero(core::Currency::fromDouble(i.alicms)) : "0",
        icms ? SetZero(i.vlicms) : "0",
        icms && substituto ? SetZero(i.vlbaseicmssubtrib, "00") : "0",
        icms && substituto ? DecimalCurto(i.alicmssubtrib) : "0",
        icms && substituto ? SetZero(i.vlicmssubtrib, "00") : "0",
        "",
        cstipi,
        "",
        ipi ? SetZero(i.vlbaseipi) : "",
        ipi ? SetZero(core::Currency::fromDouble(i.alipi)) : "",
        ipi ? SetZero(i.vlipi) : "",
        CstDoisC(i.nustpis),
        SetZero(i.vlbasepis, "00"),
        DecimalCurto(i.alpis),
        "",
        "",
        SetZero(i.vlpis),
        CstDoisC(i.nustcofins),
        SetZero(i.vlbasecofins, "00"),
        DecimalCurto(i.alcofins),
        "",
        "",
        SetZero(i.vlcofins),
        ContaDoPlano(i.cdcfop, i.nustpis)};
    // An empty last field: it must exist for the line to have the right number of fields, though
    // no value is given.
    if (abatimento) f.emplace_back();
    EscreverLinha("C170", LinhaEfd("C170", f));
  }
}

// ---------------------------------------------------------------- C190

void TLivroFiscalDigital::RegistroC190Saida(std::int64_t codigo, const std::string& numero, std::int64_t cduf) {
  // The SQL already grouped the exit's items by origin, situation, CFOP and rate, so each row is
  // one C190 and nothing is added up here.
  auto it = fpassoc->grupos.find(codigo);
  if (it == fpassoc->grupos.end()) return;
  const bool substituto = fempresa.bosubstituto == "S";
  for (const TGrupoC190& g : it->second) {
    // Reported once per group without origin; the line is still written, with the situation alone
    // in front.
    if (g.cdorigem.empty())
      fmensagem.push_back("A nota fiscal " + numero + " possui produto(s) com a origem não preenchido.");
    const core::Currency reducao = ReducaoC190(g.nusticms, g.vlreducao);
    Escrever("C190", {CstIcmsC(g.cdorigem, g.nusticms), std::to_string(g.cdcfop),
                      SetZero(core::Currency::fromDouble(g.alicms)), SetZero(g.vltotal), SetZero(g.vlbaseicms),
                      SetZero(g.vlicms), substituto ? SetZero(g.vlbaseicmssubtrib) : "0",
                      substituto ? SetZero(g.vlicmssubtrib) : "0", reducao.raw() > 0 ? SetZero(reducao) : "0",
                      SetZero(g.vlipi), ""});
    // The state of destination of a sale with ST is assessed in block E (E200); its
    // amounts are those the book holds for that state.
    if (cduf != 0 && !g.vlicmssubtrib.isZero()) fRegistroST.RegistroUF(static_cast<std::int32_t>(cduf));
  }
}

// Merges the entry's fine rows into the groups C190 wants, then writes them. `stforatotal` says
// that the document's total does not contain the ST, so the operation value must not either.
void TLivroFiscalDigital::RegistroC190Entrada(std::int64_t codigo, const std::string& numero, bool stforatotal) {
  auto it = fpassoc->grupos.find(codigo);
  if (it == fpassoc->grupos.end()) return;
  const bool substituto = fempresa.bosubstituto == "S";
  // The first four fields are the key of a group; the amounts start at zero and are added up row
  // by row.
  struct Grupo {
    std::string cdorigem, nusticms;
    std::int32_t cdcfop = 0;
    double alicms = 0;
    core::Currency vloperacao, vlbaseicms, vlicms, vlbaseicmssubtrib, vlicmssubtrib, vlipi, vlreducao;
  };
  // A vector searched from the start keeps the groups in the order the SQL brought them, which is
  // the order of the lines. The few groups of one document make the search cheap.
  std::vector<Grupo> grupos;
  for (const TGrupoC190& r : it->second) {
    if (r.cdorigemproduto.empty())
      fmensagem.push_back("A nota de compra " + numero + " possui produto(s) com a origem não preenchido.");
    if (r.cdorigem.empty())
      fmensagem.push_back("A nota de compra " + numero + " tem o produto " + r.cddigitado +
                          " com a origem não preenchido.");
    // A group is one origin, situation, CFOP and rate taken: a row without
    // credit takes rate 0 and never joins a credited group.
    const bool credito = r.borecuperaicms == "S";
    // Two rows alike in origin, situation and CFOP at 18%, one credited and one not, give two
    // groups: one at 18 with base and tax, one at 0 with the operation value only.
    const double taxa = credito ? r.alicms : 0;
    Grupo* g = nullptr;
    for (Grupo& x : grupos)
      if (x.cdorigem == r.cdorigemproduto && x.nusticms == r.nusticms && x.cdcfop == r.cdcfop && x.alicms == taxa) {
        g = &x;
        break;
      }
    if (!g) {
      // Adding to the vector may move its elements, so g is found anew for each row and must not
      // be kept beyond it.
      g = &grupos.emplace_back();
      g->cdorigem = r.cdorigemproduto;
      g->nusticms = r.nusticms;
      g->cdcfop = r.cdcfop;
      g->alicms = taxa;
    }
    // With 1000.00 of goods, 50.00 of freight, 80.00 of ST, 30.00 of discount and 100.00 of IPI,
    // the row adds 1200.00. If the ST is outside the total, 80.00 comes off and leaves 1120.00;
    // with the special IPI recovery 100.00 more comes off and leaves 1020.00.
    g->vloperacao += r.vltotal + r.vlfrete + r.vlicmssubtrib + r.vlseguro - r.vldesconto + r.vloutdespesa + r.vlipi +
                     r.vfcpst;
    if (stforatotal) g->vloperacao -= r.vlicmssubtrib;
    if (r.borecuperaipiespecial == "S") g->vloperacao -= r.vlipi;
    // A row without credit adds to the operation value but leaves base, tax, ST and reduction
    // untouched.
    if (credito) {
      g->vlbaseicms += r.vlbaseicms;
      g->vlicms += r.vlicms;
      if (substituto) {
        g->vlbaseicmssubtrib += r.vlbaseicmssubtrib;
        g->vlicmssubtrib += r.vlicmssubtrib;
      }
    }
    // IPI follows its own flag: a row may recover IPI without recovering ICMS, and the other way
    // round.
    if (r.borecuperaipi == "S") g->vlipi += r.vlipi;
    if (credito) g->vlreducao += r.vlreducao;
  }
  auto d = [](core::Currency c) { return DecimalCurto(c.toDouble()); };
  for (const Grupo& g : grupos) {
    // The reduction is judged on the group's sum and not row by row.
    const core::Currency reducao = ReducaoC190(g.nusticms, g.vlreducao);
    Escrever("C190", {CstIcmsC(g.cdorigem, g.nusticms), std::to_string(g.cdcfop), DecimalCurto(g.alicms),
                      d(g.vloperacao), d(g.vlbaseicms), d(g.vlicms), d(g.vlbaseicmssubtrib), d(g.vlicmssubtrib),
                      d(reducao), d(g.vlipi), ""});
  }
}

// ---------------------------------------------------------------- C195, C197

// C195/C197 of a goods document, D195/D197 of a transport receipt (`bloco` "D",
// whose adjustments are always per item).
void TLivroFiscalDigital::RegistroC195(TLinhaSql& q, bool entrada, const std::string& bloco,
                                       const std::string& documento) {
  // The document's own adjustment amount decides. When it is zero nothing is written, even if
  // items carry adjustment codes.
  if (q.c("vlicmsajuste").isZero()) return;
  const std::string r195 = bloco + "195", r197 = bloco + "197";
  // An adjustment code's registration: its number and name for C197, and the observation that C195
  // refers to.
  struct Ajuste {
    std::int64_t cd = 0;
    std::string nu, nm, obs;
  };
  // Holds the codes met in this document. `carregar` returns a reference into it that lasts only
  // until the next code is loaded, so each caller uses it at once.
  std::vector<Ajuste> carregados;
  auto carregar = [&](std::int64_t cd) -> const Ajuste& {
    Ajuste& a = carregados.emplace_back();
    a.cd = cd;
    // Set only if the query brings a row, which tells an unregistered code apart from one
    // registered with blank fields.
    bool cadastrado = false;
    ConsultarEfd(
        "select nuspedc197ajuste, nmspedc197ajuste, cdsped0460 from spedc197ajuste where cdempresa=:e and "
        "cdspedc197ajuste=:k",
        {{"e", session().cdempresa()}, {"k", cd}}, [&a, &cadastrado](TLinhaSql& r) {
          a.nu = r.s("nuspedc197ajuste");
          a.nm = r.s("nmspedc197ajuste");
          // A null observation is written blank; converted straight to a number it would not be
          // told apart from a code.
          a.obs = r.nulo("cdsped0460") ? std::string() : std::to_string(r.i("cdsped0460"));
          cadastrado = true;
        });
    // A C195/C197 without its code and observation is refused by the authority's validator.
    if (!cadastrado)
      fcorrecoes.bloquear(fmensagem, cd == 0 ? documento + " possui valor de ajuste do ICMS sem o código do ajuste."
                                             : documento + " usa o código de ajuste do ICMS " + std::to_string(cd) +
                                                   ", que não está cadastrado.");
    // Loading a code also writes its C195, so `carregar` must be called once per run of a code and
    // before any C197 that belongs to it.
    Escrever(r195, {a.obs, a.nm});
    return a;
  };
  // A single adjustment for the whole goods document: one C195 and one C197 with the header's
  // amounts and no product. A transport receipt never takes this way.
  if (bloco == "C" && q.s("boicmsajusteitem") != "S") {
    // A null code is loaded as 0, which is not skipped but reported as an amount without a code.
    const Ajuste& a = carregar(q.nulo("cdspedc197ajuste") ? 0 : q.i("cdspedc197ajuste"));
    TC197 t;
    t.nuspedc197ajuste = a.nu;
    t.nmspedc197ajuste = a.nm;
    t.vlbaseicmsajuste = q.c("vlbaseicmsajuste");
    t.vlicmsajuste = q.c("vlicmsajuste");
    t.alicmsajuste = q.d("alicmsajuste");
    EscreverLinha("C197", t.GerarTxt("C197"));
    return;
  }
  const std::string doc = entrada ? "entrada" : "saida";
  // The product being added up. A cdproduto of 0 means that nothing is waiting to be written.
  TC197 acumulado;
  // No code yet. Rows with code 0 are skipped, so the first real one differs from this and opens
  // its C195.
  std::int64_t atual = -1;
  // Starts a product from its first row, with the code's number and name beside the row's amounts
  // and rate.
  auto reiniciar = [&acumulado](const Ajuste& a, TLinhaSql& r) {
    acumulado.nuspedc197ajuste = a.nu;
    acumulado.nmspedc197ajuste = a.nm;
    acumulado.cdproduto = static_cast<std::int32_t>(r.i("cdproduto"));
    acumulado.vlbaseicmsajuste = r.c("vlbaseicmsajuste");
    acumulado.vlicmsajuste = r.c("vlicmsajuste");
    acumulado.alicmsajuste = r.d("alicmsajuste");
  };
  // Rows are added up by comparing each with the one before, which works only because of the order
  // by code and product. Under code 5, product 10 with 3.00 and 2.00 and product 11 with 4.00 give
  // one C195, a C197 of 5.00 and a C197 of 4.00.
  ConsultarEfd("select cdspedc197ajuste, cdproduto, vlbaseicmsajuste, alicmsajuste, vlicmsajuste from it" + doc +
                   " where cdempresa=:e and cd" + doc + "=:c and cdspedc197ajuste is not null order by "
                   "cdspedc197ajuste, cdproduto, cdit" + doc,
               {{"e", session().cdempresa()}, {"c", q.i("codigo")}}, [&](TLinhaSql& r) {
                 const std::int64_t cd = r.i("cdspedc197ajuste");
                 if (cd == 0) return;
                 if (cd != atual) {
                   // The last product of the previous code closes under its own C195;
                   // one of no value is not written, and never under the next code.
                   if (acumulado.cdproduto != 0 && acumulado.vlicmsajuste.raw() > 0)
                     EscreverLinha(r197, acumulado.GerarTxt(r197));
                   // Emptied after the code's last product is settled, so that it cannot be
                   // written again under the code now starting.
                   acumulado.cdproduto = 0;
                   const Ajuste& a = carregar(cd);
                   atual = cd;
                   reiniciar(a, r);
                 } else if (acumulado.cdproduto == r.i("cdproduto")) {
                   // Same code and product: base and tax add up, while the rate stays that of the
                   // first row.
                   acumulado.vlbaseicmsajuste += r.c("vlbaseicmsajuste");
                   acumulado.vlicmsajuste += r.c("vlicmsajuste");
                 } else {
                   EscreverLinha(r197, acumulado.GerarTxt(r197));
                   // The code is unchanged, so its registration is still the last one loaded and
                   // no new C195 is written.
                   reiniciar(carregados.back(), r);
                 }
               });
  // The loop writes a product only when the next one arrives, so the last one has to be written
  // here.
  if (acumulado.cdproduto != 0) EscreverLinha(r197, acumulado.GerarTxt(r197));
}

// ---------------------------------------------------------------- C500, C590

void TLivroFiscalDigital::GerarC500() {
  // The end of the book picks one of three layouts of C500: from 2022 on, 2020 and 2021, or
  // earlier.
  const int ano = flp1a.dtfinal.civil().year;
  const platform::db::Params p = P();
  auto soma = [](const char* coluna, const char* nome) {
    return std::string("(select sum(i.") + coluna +
           ") from itentrada i where i.cdempresa=s.cdempresa and i.cdentrada=s.cdentrada and i.borecuperaicms='S') "
           "as " +
           nome;
  };
  std::vector<std::int64_t> contas;
  // Supplier entries of models 28, 06, 66 and 29 dated in the period and entered in this book;
  // here an entry's date alone does not bring it in. Base and ICMS come only from items that
  // recover ICMS, while the ST amounts come from the header.
  ConsultarEfd(
      "select s.nudocfiscalicms, s.nustdocumento, s.nuserie, s.nusubserie, s.nuentrada, s.cdentrada as codigo, "
      "s.nuchavenfe, s.dtemissao, s.dtsaida, s.vltotal, s.vldesconto, s.vlservico, s.vlproduto, s.vloutdespesa, " +
          soma("vlbaseicms", "vlbaseicms") + ", " + soma("vlicms", "vlicms") +
          ", s.vlbaseicmssubtrib, s.vlicmssubtrib, s.vlpis, s.vlcofins, s.cdgrupotensaoc500, s.cdtpligacaoc500, "
          "s.cdclconsumoagua, s.cdclconsumoenergia, f.nucnpj, f.nucpf from entrada s join fornecedor f on "
          "f.cdempresa=s.cdempresa and f.cdfornecedor=s.cdfornecedor where s.cdempresa=:e and s.nudocfiscalicms in "
          "('28','06','66','29') and s.dtsaida between :i and :f and exists (select 1 from itlp1a t where "
          "t.cdempresa=s.cdempresa and t.cdentrada=s.cdentrada and t.cdlp1a=:l and t.cdtpimposto=1) order by "
          "s.dtsaida, s.nuentrada, s.cdentrada",
      p, [&](TLinhaSql& q) {
        const std::string modelo = q.s("nudocfiscalicms"), numero = q.s("nuentrada");
        if (fpgb) fpgb->step(1, ftpregistro + " " + numero);
        const bool energia = modelo == "06" || modelo == "66";
        // The participant is identified by CNPJ or CPF alone: no kind and code 0 are passed, so a
        // supplier with neither leaves the field blank and a message.
        const std::string cod_part = CodigoParticipante(q.s("nucnpj"), q.s("nucpf"), "", 0);
        if (cod_part.empty())
          fmensagem.push_back("A nota de compra " + numero +
                              " tem fornecedor sem CNPJ e CPF: o campo COD_PART vai vazio no registro C500.");
        // The consumption class depends on the model: the water class for 29, the energy class for
        // 06 and 66, blank for 28. Connection type and voltage group exist for energy only.
        const std::string cod_cons =
            modelo == "29" ? q.s("cdclconsumoagua") : energia ? q.s("cdclconsumoenergia") : std::string();
        const std::string ligacao = energia ? q.s("cdtpligacaoc500") : std::string();
        const std::string tensao = energia ? q.s("cdgrupotensaoc500") : std::string();
        const core::Currency servico = q.c("vlservico"), produto = q.c("vlproduto");
        // The amount supplied is the service value when there is one, otherwise the goods value,
        // otherwise zero; the two are not added together.
        const core::Currency forn = servico.raw() > 0 ? servico : produto.raw() > 0 ? produto : core::Currency();
        const std::string serie = core::trimControl(core::trimBlanks(q.s("nuserie")));
        const std::string chave = q.s("nuchavenfe");
        AbrirBlocoC();
        std::vector<std::string> f;
        // Built as a whole for this layout, because besides the added fields it writes "0" in two
        // places that the older one leaves blank.
        if (ano >= 2022) {
          // The key of a model 66 document is asked for only in this layout; the line is written
          // all the same.
          if (modelo == "66" && chave.empty())
            fcorrecoes.bloquear(fmensagem,
                                "A nota de compra " + numero + " do documento fiscal 66 está sem a chave eletrônica.");
          auto v = [&q](const char* c) { return SetZero(q.c(c)); };
          f = {"0",
               "1",
               cod_part,
               modelo,
               q.s("nustdocumento"),
               serie,
               q.s("nusubserie"),
               cod_cons,
               numero,
               DataEfd(q.dt("dtemissao")),
               DataEfd(q.dt("dtsaida")),
               v("vltotal"),
               v("vldesconto"),
               SetZero(forn),
               "0",
               "0",
               v("vloutdespesa"),
               v("vlbaseicms"),
               v("vlicms"),
               v("vlbaseicmssubtrib"),
               v("vlicmssubtrib"),
               "",
               v("vlpis"),
               v("vlcofins"),
               ligacao,
               tensao,
               chave,
               chave.empty() ? std::string() : std::string("1"),
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "",
               "0"};
        } else {
          f = {"0",
               "1",
               cod_part,
               modelo,
               q.s("nustdocumento"),
               serie,
               q.s("nusubserie"),
               cod_cons,
               numero,
               DataEfd(q.dt("dtemissao")),
               DataEfd(q.dt("dtsaida")),
               ColunaC(q, "vltotal"),
               ColunaC(q, "vldesconto"),
               DecimalCurto(forn.toDouble()),
               "",
               "",
               ColunaC(q, "vloutdespesa"),
               ColunaC(q, "vlbaseicms"),
               ColunaC(q, "vlicms"),
               ColunaC(q, "vlbaseicmssubtrib"),
               ColunaC(q, "vlicmssubtrib"),
               "",
               ColunaC(q, "vlpis"),
               ColunaC(q, "vlcofins"),
               ligacao,
               tensao};
          // The years 2020 and 2021 use the older fields with six more at the end; before 2020 the
          // line stops at the voltage group.
          if (ano >= 2020) {
            // The recipient here is the company itself: "1" if it has a state registration with
            // digits in it, "9" if not, and its own municipality.
            f.insert(f.end(), {chave, chave.empty() ? std::string() : std::string("1"), "",
                               SoDigitos(fempresa.nuinscest).empty() ? "9" : "1", std::to_string(fempresa.cdmunicipio),
                               ""});
          }
        }
        EscreverLinha("C500", LinhaEfd("C500", f));
        // Called right after the parent line, so that the C590 lines stand below their C500.
        GerarC590(q.i("codigo"));
      });
}

// The analytic totals of one C500, from two queries: items that recover ICMS, grouped with their
// rate, then those that do not, grouped without it. An item is counted in one of them only if its
// flag is "S" or "N".
void TLivroFiscalDigital::GerarC590(std::int64_t cdentrada) {
  const platform::db::Params p = {{"e", session().cdempresa()}, {"c", cdentrada}};
  // Ends in "and " on purpose: each query appends its condition on the recovery flag and its own
  // group by. The key columns are put in front by the caller.
  const std::string operacao =
      "sum(coalesce(i.vltotal,0)+coalesce(i.vlfrete,0)+coalesce(i.vlseguro,0)+coalesce(i.vloutdespesa,0)+"
      "coalesce(i.vlipi,0)) as vloperacao, sum(coalesce(i.vlbaseicms,0)) as vlbaseicms, sum(coalesce(i.vlicms,0)) as "
      "vlicms, sum(coalesce(i.vlbaseicmssubtrib,0)) as vlbaseicmssubtrib, sum(coalesce(i.vlicmssubtrib,0)) as "
      "vlicmssubtrib, sum(coalesce(i.vlbaseicmsred,0)) as vlbaseicmsred from itentrada i left join produto pr on "
      "pr.cdempresa=i.cdempresa and pr.cdproduto=i.cdproduto where i.cdempresa=:e and i.cdentrada=:c and ";
  ConsultarEfd("select pr.cdorigem, i.nusticms, i.cdcfop, i.alicms, " + operacao +
                   "i.borecuperaicms='S' group by pr.cdorigem, i.nusticms, i.cdcfop, i.alicms order by pr.cdorigem, "
                   "i.nusticms, i.cdcfop, i.alicms",
               p, [this](TLinhaSql& q) {
                 // The origin comes from the product and the situation from the item, both trimmed
                 // so that they join into one code: "0" and "90" give "090".
                 Escrever("C590", {core::trimBlanks(q.s("cdorigem")) + core::trimBlanks(q.s("nusticms")),
                                   std::to_string(q.i("cdcfop")), ColunaC(q, "alicms"), SetZero(q.c("vloperacao")),
                                   SetZero(q.c("vlbaseicms")), SetZero(q.c("vlicms")),
                                   SetZero(q.c("vlbaseicmssubtrib")), SetZero(q.c("vlicmssubtrib")),
                                   SetZero(q.c("vlbaseicmsred")), ""});
               });
  // Without credit the rate has no part in the key: items at 12% and 18% with the same origin,
  // situation and CFOP become one line, with "0" as rate, base and tax and only the operation
  // value, ST and reduction filled in.
  ConsultarEfd("select pr.cdorigem, i.nusticms, i.cdcfop, " + operacao +
                   "i.borecuperaicms='N' group by pr.cdorigem, i.nusticms, i.cdcfop order by pr.cdorigem, "
                   "i.nusticms, i.cdcfop",
               p, [this](TLinhaSql& q) {
                 Escrever("C590", {core::trimBlanks(q.s("cdorigem")) + core::trimBlanks(q.s("nusticms")),
                                   std::to_string(q.i("cdcfop")), "0", SetZero(q.c("vloperacao")), "0", "0",
                                   SetZero(q.c("vlbaseicmssubtrib")), SetZero(q.c("vlicmssubtrib")),
                                   SetZero(q.c("vlbaseicmsred")), ""});
               });
}

}  // namespace orvane::sped
