/*
 * Builds an EFD ICMS/IPI file for one book and period, register by register. Gerar resets the
 * state, loads the book and company, settles the period and then runs the blocks in a fixed order,
 * with block 9 last because it reports what the others wrote. Lines go to the list fdestino points
 * to and are tallied by register in fcontador. The block closings and the 9900, 9990 and 9999
 * lines are computed from that tally, so a line added without its count makes them wrong.
 */
#include "sped/efd_icms_ipi/classe/livrofiscaldigital.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "sped/efd_icms_ipi/classe/valores_efd.h"

namespace orvane::sped {

using persistence::session;
using persistence::TGetSQL;

namespace {

// A function-local static gives the process one dialog slot, created at first use and empty until
// instalarDialogoPeriodo fills it.
TLivroFiscalDigital::DialogoPeriodo& dialogoPeriodoEfd() {
  static TLivroFiscalDigital::DialogoPeriodo d;
  return d;
}

// The registers block 9 lists, in its order; a 9900 line only for those the file holds.
const char* const kOrdem9900[] = {
    "0000", "0001", "0002", "0005", "0100", "0150", "0190", "0200", "0300", "0305", "0400", "0450", "0460", "0500",
    "0600", "0990", "1001", "1010", "1400", "1601", "1990", "B001", "B990", "C001", "C100", "C300", "C310", "C320",
    "C321", "C350", "C370", "C390", "C400", "C405", "C420", "C425", "C460", "C470", "C490", "C500", "C590", "C111",
    "C113", "C110", "C140", "C141", "C160", "C170", "C190", "C195", "C197", "C990", "D001", "D100", "D190", "D195",
    "D197", "D500", "D590", "D700", "D730", "D990", "E001", "E100", "E110", "E111", "E113", "E115", "E116", "E200",
    "E210", "E250", "E500", "E510", "E520", "E990", "G001", "G110", "G125", "G126", "G130", "G140", "G990", "H001",
    "H005", "H010", "H990", "K001", "K010", "K100", "K200", "K230", "K235", "K990", "9001"};

}  // namespace

// An empty code is reported as absent, even if the list holds a participant without a code.
bool TparticipanteList::ParticipanteExiste(const std::string& cod_part) const {
  if (cod_part.empty()) return false;
  for (const TParticipante& p : items)
    if (p.cod_part == cod_part) return true;
  return false;
}

// A unit without a description is identified by its number and described by its short name: unit 7
// with name KG and a blank description gives "7" and "KG", while with description QUILO it gives
// "KG" and "QUILO".
std::string TUnidadeEfd::unid() const {
  return core::trimBlanks(dsunidade).empty() ? std::to_string(cdunidade) : core::trimBlanks(nmunidade);
}

std::string TUnidadeEfd::descr() const {
  const std::string d = core::trimBlanks(dsunidade);
  return d.empty() ? core::trimBlanks(nmunidade) : d;
}

// Built by hand because the number of fields varies. The due date, not the book's period, decides
// whether mes_ref is added: a due date of 31/12/2010 ends the line after txt_compl, one of
// 01/01/2011 adds the field.
std::string TE116::Texto() const {
  std::string r = "|" + reg + "|" + cod_or + "|" + SetZero(vl_or) + "|" + DataEfd(dt_vcto) + "|" + TextoCampo(cod_rec) +
                  "|" + TextoCampo(num_proc) + "|" + TextoCampo(ind_proc) + "|" + TextoCampo(proc) + "|" +
                  TextoCampo(txt_compl) + "|";
  if (dt_vcto >= core::Date::fromCivil(2011, 1, 1)) r += mes_ref + "|";
  return r;
}

// Returns the entry of the state, adding one on first request, so amounts for the same cduf gather
// in a single entry.
TRegistroST& TRegistroSTList::RegistroUF(std::int32_t cduf) {
  for (TRegistroST& r : items)
    if (r.cduf == cduf) return r;
  TRegistroST& r = items.emplace_back();
  r.cduf = cduf;
  return r;
}

void TLivroFiscalDigital::instalarDialogoPeriodo(DialogoPeriodo d) { dialogoPeriodoEfd() = std::move(d); }

// Uses find instead of the index operator, so asking about a register that was not written adds no
// zero entry to the tally.
int TLivroFiscalDigital::Contador(const std::string& reg) const {
  auto it = fcontador.find(reg);
  return it == fcontador.end() ? 0 : it->second;
}

// The step name is kept even when there is no progress window; fpgb may be null.
void TLivroFiscalDigital::IniciarPasso(const std::string& texto) {
  ftpregistro = texto;
  if (fpgb) {
    fpgb->step(0, texto);
    fpgb->setPosition(1, 0);
  }
}

// Count and line advance together here. Code that pushes to fdestino directly has to raise the
// counter itself, as the block closings do.
void TLivroFiscalDigital::EscreverLinha(const std::string& reg, const std::string& linha) {
  ++fcontador[reg];
  fdestino->push_back(linha);
}

void TLivroFiscalDigital::Escrever(const std::string& reg, std::initializer_list<std::string> campos) {
  EscreverLinha(reg, LinhaEfd(reg, campos));
}

// Sums the counters whose register starts with the block's character: K001 once, K100 once and
// K200 five times give 7 for 'K'.
int TLivroFiscalDigital::TotalBloco(char bloco) const {
  int n = 0;
  for (const auto& [reg, c] : fcontador)
    if (!reg.empty() && reg[0] == bloco) n += c;
  return n;
}

// The dates come from flp1a when called, so queries see the period as ValidarPeriodo left it.
platform::db::Params TLivroFiscalDigital::P() const {
  return {{"e", session().cdempresa()}, {"l", flp1a.cdlp1a}, {"i", flp1a.dtinicio}, {"f", flp1a.dtfinal}};
}

// Companies not set to choose dates keep the book's whole period. Otherwise the user may narrow it
// but not go beyond it: a book of 1 to 31 March accepts 10 to 20 March and refuses a start on 28
// February. With no dialog installed, or a cancelled one, generation is aborted.
void TLivroFiscalDigital::ValidarPeriodo() {
  if (fempresa.bogerarspedpordata != "S") return;
  core::Date inicio = flp1a.dtinicio, fim = flp1a.dtfinal;
  const DialogoPeriodo& d = dialogoPeriodoEfd();
  if (!d || !d(inicio, fim)) throw core::Abort();
  if (inicio < flp1a.dtinicio)
    throw core::ValidationError("Data inicial não pode ser menor do que a data do livro fiscal.");
  if (fim > flp1a.dtfinal) throw core::ValidationError("Data final não pode ser maior do que a data do livro fiscal.");
  flp1a.dtinicio = inicio;
  flp1a.dtfinal = fim;
}

void TLivroFiscalDigital::VerificarErros() {
  if (!fiscal::ConferirListaDeErros(session().interaction(), fmensagem, fcorrecoes)) throw core::Abort();
}

// Clears what an earlier run gathered, so a generator can be used again without old lines or
// counts entering the new file, and points the output back at farquivo.
void TLivroFiscalDigital::IniciarContadores() {
  fcontador.clear();
  farquivo.clear();
  fbloco0fim.clear();
  fdestino = &farquivo;
  fmensagem.clear();
  fcorrecoes.limpar();
  fparticipante.items.clear();
  funidade.clear();
  fitem.clear();
  Fe116.clear();
  fRegistroST.items.clear();
  fvlinventarioh = {};
  fvlicmscte = {};
  fregistrosfora.clear();
  fcontasusadas.clear();
  fcontasativo.clear();
  fp0600 = 0;
}

// The book is loaded before ValidarPeriodo, which compares the chosen dates with the book's own.
// Block 0 is closed after blocks B to 1 and before block 9, whose totals must include its lines.
// The error list is checked at the end, when every block has run.
void TLivroFiscalDigital::Gerar(const TParamLivro& parametro) {
  fparametro = parametro;
  IniciarContadores();
  if (!flp1a.Lerdados(parametro.codigo)) throw core::ValidationError("Livro fiscal não encontrado.");
  if (!fempresa.CarregarEmpresa(session().cdempresa())) throw core::ValidationError("Empresa não encontrada.");
  fsguf = fempresa.uf.sguf;
  // What the opening and register 0100 cannot go without, before anything is asked.
  fiscal::TArquivosLivro::ConferirEmpresa(fiscal::TArquivosLivro::ArquivoSped::IcmsIpi);
  fplcontabil0500.Carregar();
  ValidarPeriodo();
  struct Fim {
    std::unique_ptr<core::Progress>& p;
    ~Fim() { p.reset(); }
  } fim{fpgb};
  // The guard declared above resets the progress on every exit, including an exception thrown
  // inside a block.
  fpgb = session().interaction().startProgress("Sped Fiscal", 2);
  if (fpgb) fpgb->setMax(0, 52);
  GerarBloco0();
  GerarBlocoB();
  GerarBlocoC();
  if (!fparametro.boitemservicoapenas) GerarBlocoD();
  GerarBlocoE();
  GerarBlocoG();
  GerarBlocoH();
  GerarBlocoK();
  GerarBloco1();
  FecharBloco0();
  GerarBloco9();
  VerificarErros();
}

// ---------------------------------------------------------------- B, C, D

void TLivroFiscalDigital::GerarBlocoB() {
  IniciarPasso("Registro B001");
  if (flp1a.dtinicio.civil().year >= 2019) Escrever("B001", {"1"});
  IniciarPasso("Registro B990");
  if (flp1a.dtfinal.civil().year > 2018) {
    // Counted before the total is taken, so the closing line includes itself: B001 and B990 give
    // 2.
    ++fcontador["B990"];
    fdestino->push_back(LinhaEfd("B990", {std::to_string(TotalBloco('B'))}));
  }
}

// ---------------------------------------------------------------- K

void TLivroFiscalDigital::GerarBlocoK() {
  IniciarPasso("Registro K001");
  // The layouts before 2017 have no block K.
  if (flp1a.dtinicio.civil().year < kAnoBlocoK) return;
  if (fempresa.boblocok != "S") {
    Escrever("K001", {"1"});
  } else {
    Escrever("K001", {"0"});
    const auto c = flp1a.dtinicio.civil();
    // Dates are compared as yyyymmdd numbers: a start on 1 December 2022 gives 20221201 and writes
    // no K010, one on 1 January 2023 gives 20230101 and does.
    if (c.year * 10000 + c.month * 100 + c.day > 20221201) Escrever("K010", {flp1a.cdtplayoutk010});
    Escrever("K100", {DataEfd(flp1a.dtinicio), DataEfd(flp1a.dtfinal)});
    for (const auto& k : flp1a.k200)
      Escrever("K200",
               {DataEfd(flp1a.dtfinal), std::to_string(k->cdproduto), DecimalFixo(k->qtestoque, 3), k->cdindest, ""});
    // QTD_ENC and QTD take six decimals at most in the layout: a quantity out of
    // a division (a unit conversion) would write fifteen digits and be refused.
    for (const auto& k : flp1a.k230) {
      // Rounding example: 10 / 3 times 1e6 is 3333333.33, which rounds to 3333333 and is written
      // as 3.333333.
      Escrever("K230", {DataEfd(k->dtinicio), DataEfd(k->dtfinal), std::to_string(k->cdordproducao),
                        std::to_string(k->cdproduto), DecimalCurto(std::nearbyint(k->qtproducao * 1e6) / 1e6)});
      // The K235 lines follow directly after the K230 they belong to, since a child register is
      // tied to its parent by position.
      for (const auto& m : k->k235)
        Escrever("K235", {DataEfd(m->dtemissao), std::to_string(m->cdproduto),
                          DecimalCurto(std::nearbyint(m->qtitem * 1e6) / 1e6), ""});
    }
  }
  IniciarPasso("Registro K990");
  ++fcontador["K990"];
  fdestino->push_back(LinhaEfd("K990", {std::to_string(TotalBloco('K'))}));
}

// ---------------------------------------------------------------- 1

bool TLivroFiscalDigital::Registro1601NoLeiaute() const { return flp1a.dtinicio.civil().year >= kAno1601; }

void TLivroFiscalDigital::GerarBloco1() {
  IniciarPasso("Registro 1001");
  // From July 2012 the block is opened with data because a 1010 always follows. Before that, the
  // indicator depends on whether the book holds any document of type 05 issued in the period.
  if (flp1a.dtinicio >= core::Date::fromCivil(2012, 7, 1)) {
    Escrever("1001", {"0"});
    // For years without register 1601 the indicator is forced to "N", matching the test that skips
    // the 1601 query below.
    const std::string va = flp1a.TemRegistro1400(), cart = Registro1601NoLeiaute() ? flp1a.TemRegistro1601() : "N";
    // The layout of the period's year: nine indicators, the three GIAF ones
    // from 2019 and the ST refund one from 2020.
    const int ano = flp1a.dtinicio.civil().year;
    // Only the fifth and seventh indicators vary. The list has 9 entries up to 2018, 12 in 2019
    // and 13 from 2020.
    std::vector<std::string> f = {"N", "N", "N", "N", va, "N", cart, "N", "N"};
    if (ano >= 2019) f.insert(f.end(), 3, "N");
    if (ano >= 2020) f.push_back("N");
    // Escrever takes an initializer_list, which cannot hold a list sized at run time, so the line
    // is formed first and passed on whole.
    EscreverLinha("1010", LinhaEfd("1010", f));
  } else {
    const std::int64_t n = ConsultarInteiroEfd(
        "select count(*) from saida s where s.cdempresa=:e and s.nustdocumento='05' and s.dtemissao between :i and :f "
        "and exists (select 1 from itlp1a t where t.cdempresa=s.cdempresa and t.cdlp1a=:l and t.cdsaida=s.cdsaida)",
        P());
    Escrever("1001", {n > 0 ? "0" : "1"});
  }
  IniciarPasso("Registro 1400");
  // The left join keeps a row whose type is not found in tpsped1400.
  ConsultarEfd(
      "select t.dstpsped1400, s.cdmunicipio, s.vlmensal from sped1400 s left join tpsped1400 t on "
      "t.cdtpsped1400=s.cdtpsped1400 where s.cdempresa=:e and s.cdlp1a=:l order by s.cdsped1400",
      P(), [this](TLinhaSql& q) {
        Escrever("1400",
                 {q.s("dstpsped1400"), std::to_string(q.i("cdmunicipio")), DecimalCurto(q.c("vlmensal").toDouble())});
      });
  IniciarPasso("Registro 1601");
  if (Registro1601NoLeiaute())
      ConsultarEfd(
        "select r.vlicms, r.vliss, r.vloutros, r.cdfornecedorinstituicao, r.cdfornecedorintermediador, "
        "i.nucnpj as nucnpjinstituicao, i.nucpf as nucpfinstituicao, m.nucnpj as nucnpjintermediador, "
        "m.nucpf as nucpfintermediador from r1601 r left join fornecedor i on i.cdempresa=r.cdempresa and "
        "i.cdfornecedor=r.cdfornecedorinstituicao left join fornecedor m on m.cdempresa=r.cdempresa and "
        "m.cdfornecedor=r.cdfornecedorintermediador where r.cdempresa=:e and r.cdlp1a=:l order by r.cdr1601",
        P(), [this](TLinhaSql& q) {
          // The supplier table is joined twice, once for the institution and once for the
          // intermediary; left joins keep rows that lack either.
          Escrever("1601", {CodigoParticipante(q.s("nucnpjinstituicao"), q.s("nucpfinstituicao"), "fornecedor",
                                               q.i("cdfornecedorinstituicao")),
                            CodigoParticipante(q.s("nucnpjintermediador"), q.s("nucpfintermediador"), "fornecedor",
                                               q.i("cdfornecedorintermediador")),
                            SetZero(q.c("vlicms")), SetZero(q.c("vliss")), SetZero(q.c("vloutros"))});
        });
  IniciarPasso("Registro 1990");
  ++fcontador["1990"];
  fdestino->push_back(LinhaEfd("1990", {std::to_string(TotalBloco('1'))}));
}

// ---------------------------------------------------------------- 9

void TLivroFiscalDigital::GerarBloco9() {
  IniciarPasso("Registro 9001");
  Escrever("9001", {"0"});
  IniciarPasso("Registro 9900");
  // The counts are collected before the first 9900 is written, so writing those lines does not
  // change the list being walked.
  std::vector<std::pair<std::string, int>> presentes;
  for (const char* reg : kOrdem9900) {
    const int n = Contador(reg);
    if (n > 0) presentes.emplace_back(reg, n);
  }
  for (const std::string& reg : fregistrosfora) {
    // Registers already in the fixed order are skipped, which keeps them from getting a second
    // 9900 line.
    if (std::find(std::begin(kOrdem9900), std::end(kOrdem9900), reg) != std::end(kOrdem9900)) continue;
    if (!reg.empty() && reg[0] != '9' && Contador(reg) > 0) presentes.emplace_back(reg, Contador(reg));
  }
  for (const auto& [reg, n] : presentes) Escrever("9900", {reg, std::to_string(n)});
  Escrever("9900", {"9990", "1"});
  Escrever("9900", {"9999", "1"});
  // The 9900 line about 9900 counts itself, so the counter rises first. With 10 registers present
  // there are 10 lines, plus those for 9990 and 9999, plus this one: 13.
  ++fcontador["9900"];
  fdestino->push_back(LinhaEfd("9900", {"9900", std::to_string(Contador("9900"))}));
  IniciarPasso("Registro 9990");
  // The 2 stands for the 9990 and 9999 lines, neither counted yet: one 9001 and 13 lines of 9900
  // give 16.
  Escrever("9990", {std::to_string(Contador("9001") + Contador("9900") + 2)});
  IniciarPasso("Registro 9999");
  // Starts at 1 for the 9999 line itself, which is written after the sum; 9990 is already in the
  // tally.
  int total = 1;
  for (const auto& [reg, n] : fcontador) total += n;
  Escrever("9999", {std::to_string(total)});
}

}  // namespace orvane::sped
