/*
 * Builds one period's fiscal book in memory, as a TLp1a and its lists, and hands it to the
 * database step at the end. Gerar drives the run: it reads the company's settings, deals with
 * pending invoices, has the purchase, invoice and CTE readers fill the book, then works out the
 * CIAP coefficient, the tax assessment lines and the optional registers. ExecucaoLivro carries the
 * book, the counters and the messages between the steps. The order matters, since each total reads
 * what earlier steps added. Messages are collected along the way and may stop the book from being
 * stored.
 */
#include "fiscal/books/classe/livrofiscal.h"

#include <set>

#include "session/rotina/rotinas.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/books/classe/documentos_livro.h"
#include "fiscal/books/classe/livrofiscal_impl.h"
#include "fiscal/books/controller/lp1aciapi.h"
#include "fiscal/books/model/lp1a.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::fiscal {

using persistence::TGetSQL;
using persistence::session;

// Reads the company's book settings in one short read-only transaction. When the company has no
// row, the object keeps its default values and no error is raised.
EmpresaLivro EmpresaLivro::ler() {
  EmpresaLivro e;
  platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
  platform::db::Statement st(
      tr,
      "select cduf, cdtplayoutk010, vlsaldocredor, vlsaldocredoripi, vlsaldocredorpis, vlsaldocredorcofins, "
      "dtiniciosaldocredorpiscofins, nutpe111ajusteciapi, boblocok, boblocok230, bosped1400, bolivroignorarerro "
      "from empresa where cdempresa=:e");
  st.set("e", session().cdempresa());
  st.execute();
  detail::Linha q(st);
  if (st.fetch()) {
    e.cduf = static_cast<std::int32_t>(q.i("cduf"));
    e.cdtplayoutk010 = q.s("cdtplayoutk010");
    e.vlsaldocredor = q.c("vlsaldocredor");
    e.vlsaldocredoripi = q.c("vlsaldocredoripi");
    e.vlsaldocredorpis = q.c("vlsaldocredorpis");
    e.vlsaldocredorcofins = q.c("vlsaldocredorcofins");
    e.dtiniciosaldocredorpiscofins = q.dt("dtiniciosaldocredorpiscofins");
    e.nutpe111ajusteciapi = q.s("nutpe111ajusteciapi");
    e.boblocok = q.s("boblocok");
    e.boblocok230 = q.s("boblocok230");
    e.bosped1400 = q.s("bosped1400");
    e.bolivroignorarerro = q.s("bolivroignorarerro");
  }
  st.closeCursor();
  tr.commit();
  return e;
}

// Returns the slot itself, not a copy of the pointer, so callers can clear it or put a new item in
// it. Any code other than ICMS, IPI and PIS lands on the COFINS slot.
TItLp1a*& ItensAbertos::de(std::int32_t k) {
  switch (k) {
    case ImpostoICMS: return icms;
    case ImpostoIPI: return ipi;
    case ImpostoPIS: return pis;
    default: return cofins;
  }
}

// Adds a finished item to the summaries and empties its slot; the item stays in the book's list.
// The summaries take the amounts as they stand now, so the item must be complete. A null slot is
// ignored, which makes a second call harmless. AbrirItem closes only the previous item of the same
// tax, so the last one of each tax needs a call of its own.
void FecharItem(ExecucaoLivro& x, TItLp1a*& item) {
  if (!item) return;
  // The ICMS, PIS and COFINS items add to the per-state summary, each to the
  // row of its own tax kind.
  if (item->cdtpimposto != ImpostoIPI) x.lp1a.ItUfp1a.Adicionaritufp1a(*item, x.fcditufp1a, x.empresa.cduf);
  x.lp1a.itapuracao.Adicionaritapuracao(*item, x.fcditapuracao);
  x.lp1a.ItApuf.Adicionaritapuf(*item);
  item = nullptr;
}

// Takes the company number for "J", the personal one for "F" and nothing for other types. Digits
// and letters stay, letters in upper case, and punctuation goes: "12.3ab/4-5" gives "123AB45".
std::string DocumentoEmitente(const std::string& tppessoa, const std::string& nucnpj, const std::string& nucpf) {
  const std::string& doc = tppessoa == "J" ? nucnpj : tppessoa == "F" ? nucpf : std::string();
  std::string out;
  for (char ch : doc) {
    if (ch >= '0' && ch <= '9') out += ch;
    else if (ch >= 'a' && ch <= 'z') out += static_cast<char>(ch - 'a' + 'A');
    else if (ch >= 'A' && ch <= 'Z') out += ch;
  }
  return out;
}

namespace detail {

// Collects messages instead of raising, so one run can report many documents. A party code of 0
// means the row has no such party, and customer and supplier are tested separately, so one row may
// give two messages.
void VerificarUF(ExecucaoLivro& x, Linha& q, const DocumentoLinha& d) {
  const std::string inicio = std::string("A nota fiscal de ") + d.palavra + " " + core::formatInt(q.i(d.numero));
  if (q.i("cdcliente") != 0 && q.i("cdufcliente") == 0)
    x.fmensagem.push_back(inicio + " o cliente " + core::formatInt(q.i("cdcliente")) + " não tem a UF preenchida.");
  if (q.i("cdfornecedor") != 0 && q.i("cduffornecedor") == 0)
    x.fmensagem.push_back(inicio + " o Fornecedor " + core::formatInt(q.i("cdfornecedor")) +
                          " não tem a UF preenchida.");
}

TItLp1a* AbrirItem(ExecucaoLivro& x, ItensAbertos& abertos, Linha& q, std::int32_t k, const DocumentoLinha& d) {
  TItLp1a*& aberto = abertos.de(k);
  // `aberto` refers to the slot, so the previous item must be closed before the slot is filled
  // again below. Without this its amounts would never reach the summaries.
  FecharItem(x, aberto);
  TItLp1a* it = x.lp1a.itlp1a.New();
  it->cdempresa = x.lp1a.cdempresa;
  it->cdlp1a = x.lp1a.cdlp1a;
  it->cditlp1a = x.lp1a.GerarCodigoItLp1a();
  it->cdtpimposto = k;
  it->cdtpop1a = 3;
  it->nmespecie = q.s("nudocfiscalicms");
  // A direction fixed by the kind of document wins; only when that text is empty does the row's
  // own column decide.
  it->tpsaient = *d.tpsaient ? std::string(d.tpsaient) : q.s("tpentsai");
  it->nuserie = q.s("nuserie");
  it->nudocumento = q.i(d.numero);
  it->cdcliente = q.i("cdcliente");
  it->cdfornecedor = q.i("cdfornecedor");
  it->dtemissao = q.dt("dtemissao");
  it->dtentrada = q.dt("dtsaida");
  it->cdcfop = static_cast<std::int32_t>(q.i("cdcfop"));
  if (it->cdcliente != 0) {
    it->nuemitente = DocumentoEmitente(q.s("tppessoacliente"), q.s("nucnpjcliente"), q.s("nucpfcliente"));
    it->cduf = static_cast<std::int32_t>(q.i("cdufcliente"));
  }
  // Tested after the customer, so in a row with both parties the supplier's document and state are
  // the ones that stay.
  if (it->cdfornecedor != 0) {
    it->nuemitente = DocumentoEmitente(q.s("tppessoafornecedor"), q.s("nucnpjfornecedor"), q.s("nucpffornecedor"));
    it->cduf = static_cast<std::int32_t>(q.i("cduffornecedor"));
  }
  // A consumer document without the buyer's state is an operation in the company's own state.
  if (it->cduf == 0 && (it->nmespecie == "02" || it->nmespecie == "2D" || it->nmespecie == "65"))
    it->cduf = x.empresa.cduf;
  aberto = it;
  return it;
}

// Starts a CIAP row at its first instalment, taking the document number from the column named by
// `numero`. The code comes from the counter CiapiAnterior also uses, so rows from both places
// never share one within a run. The adjustment is left for CalcularCiapi.
TLp1aCiapi& NovaCiapi(ExecucaoLivro& x, Linha& q, const char* numero) {
  TLp1aCiapi* r = x.lp1a.lp1aciapi.New();
  r->cdempresa = x.lp1a.cdempresa;
  r->cdlp1a = x.lp1a.cdlp1a;
  r->cdlp1aciapi = x.fcdlp1aciapi++;
  r->nudocumento = static_cast<std::int32_t>(q.i(numero));
  r->cdproduto = static_cast<std::int32_t>(q.i("cdproduto"));
  r->cddigitado = r->cdindividualbem = core::formatInt(r->cdproduto);
  r->dtemissao = q.dt("dtemissao");
  r->nudocfiscalicms = q.s("nudocfiscalicms");
  r->nuserie = q.s("nuserie");
  r->nuchavenfe = q.s("nuchavenfe");
  r->cdtpciapi = 2;
  r->cdtpmercadoriaativo = 1;
  r->nuitem = 1;
  r->nuparcela = 1;
  r->boativado = "S";
  r->vlicms = q.c("vlicms");
  return *r;
}

// The order is fixed: the adjustment is stored first, the opening balance is then obtained from
// the row, and Atualizar works on both.
void CalcularCiapi(ExecucaoLivro& x, Linha& q, TLp1aCiapi& r) {
  r.vlajuste = TControllerLp1aCiapi::calcularvlajuste(r, x.lp1a.dtfinal, x.lp1a.prcoeficienteciapi, q.dt("dtsaida"));
  r.vlsaldoanterior = r.ObterValorAjuste();
  r.Atualizar();
}

}  // namespace detail

TLivroFiscal::TLivroFiscal() : flp1a(std::make_unique<TLp1a>()) {}

std::int32_t TLivroFiscal::InserirLivro() { return TLivroFiscal().Gerar(); }

core::Currency TLivroFiscal::SaldoCredor(std::int32_t k, bool temlivro) const {
  const TLp1a& l = *flp1a;
  // True only for the book that starts on the day after the month end of the configured date. If
  // UltimoDiaDoMes gives 31 March, the added day is 1 April, and only a book with that dtinicio
  // matches.
  const bool inicioPisCofins =
      !fempresa.dtiniciosaldocredorpiscofins.isEmpty() &&
      core::Date(TControllerLp1a::UltimoDiaDoMes(fempresa.dtiniciosaldocredorpiscofins).dateTime().addDays(1)) ==
          l.dtinicio;
  // Comes before the look at earlier books, so in that one period the company's configured balance
  // wins over a balance carried from a previous book.
  if ((k == ImpostoPIS || k == ImpostoCOFINS) && inicioPisCofins)
    return k == ImpostoPIS ? fempresa.vlsaldocredorpis : fempresa.vlsaldocredorcofins;
  // In a first book ICMS and IPI start from the company's balances. PIS and COFINS start from zero
  // unless the case above applied.
  if (!temlivro) {
    if (k == ImpostoICMS) return fempresa.vlsaldocredor;
    if (k == ImpostoIPI) return fempresa.vlsaldocredoripi;
    return {};
  }
  // Takes the nearest earlier book, not strictly the previous month, so a month without a book
  // does not lose the balance.
  return TGetSQL::getCurr(
      "select first 1 vlsaldocredor from itregapuracao where cdempresa=:e and cdtpimposto=:k and cdlp1a<:l order by "
      "cdlp1a desc",
      {{"e", l.cdempresa}, {"k", k}, {"l", l.cdlp1a}});
}

void TLivroFiscal::CiapiAnterior(ExecucaoLivro& x) {
  TLp1a& l = *flp1a;
  const std::int64_t anterior = TGetSQL::getInt("select max(cdlp1a) from lp1a where cdempresa=:e and cdlp1a<:l",
                                                {{"e", l.cdempresa}, {"l", l.cdlp1a}});
  if (anterior != 0) {
    TLp1aCiapiList antigas;
    // Only active rows go on, and one that reached instalment 48 stops. A row at 47 is carried as
    // 48 here and is no longer read for the following book.
    antigas.LerSql(
        "select * from lp1aciapi where cdempresa=:e and cdlp1a=:l and boativado='S' and nuparcela<>48 order by "
        "cdlp1aciapi",
        {{"e", l.cdempresa}, {"l", anterior}});
    for (auto& a : antigas) {
      x.progresso.step(0, "Ciapi mês anterior");
      TLp1aCiapi* r = l.lp1aciapi.New();
      // Copies the old row whole, its key included, so the book, the code and the carried values
      // have to be set after it. Last month's deduction and balance become this month's previous
      // ones.
      r->CopiarObjeto(*a);
      r->cdlp1a = l.cdlp1a;
      r->cdlp1aciapi = x.fcdlp1aciapi++;
      r->nuparcela = a->nuparcela + 1;
      r->boativado = "S";
      r->vldeducaoanterior = a->vldeducao;
      r->vlsaldoanterior = a->vlsaldo;
      r->vlajuste = TControllerLp1aCiapi::calcularvlajuste(*r, l.dtfinal, l.prcoeficienteciapi, {});
      r->Atualizar();
    }
  }
  // Outside the test above, so this month's new rows are checked even when there is no earlier
  // book.
  l.lp1aciapi.VerificarRepetido();
  if (!l.lp1aciapi.empty() && fempresa.nutpe111ajusteciapi.empty())
    fmensagem.push_back(
        "Não está configurado o código do tipo de ajuste de crédito para o Ciap em \r"
        "Cadastro=>Empresa=>Parâmetros=>Tributação=>Livro Fiscal=>Sped Fiscal.");
}

void TLivroFiscal::LinhasApuracao(ExecucaoLivro&) {
  TLp1a& l = *flp1a;
  const bool temlivro =
      TGetSQL::getInt("select count(*) from lp1a where cdempresa=:e and cdlp1a<:l", {{"e", l.cdempresa}, {"l", l.cdlp1a}}) > 0;
  Tspedc197AjusteList codigos;
  codigos.LerSql("select * from spedc197ajuste where cdempresa=:e", {{"e", l.cdempresa}});
  const TitapufList& g = l.ItApuf;
  std::int32_t codigo = 1;
  // The lines get codes 1 to 4 in this order, one for each tax even when the period had no
  // movement. Debits come from the outgoing totals and credits from the incoming ones.
  for (std::int32_t k : {ImpostoPIS, ImpostoCOFINS, ImpostoICMS, ImpostoIPI}) {
    TItRegApuracao* r = l.itregapuracao.New();
    r->cdempresa = l.cdempresa;
    r->cdlp1a = l.cdlp1a;
    r->cditregapuracao = codigo++;
    r->cdtpimposto = k;
    r->cdusuarioi = l.cdusuarioi;
    r->cdusuarioa = l.cdusuarioa;
    r->cdcomputadori = l.cdcomputadori;
    r->cdcomputadora = l.cdcomputadora;
    r->tsinclusao = l.tsinclusao;
    r->tsalteracao = l.tsalteracao;
    r->vldebito = g.vlimposto("S", k);
    r->vldtotal = r->vldebito;
    r->vlcredito = g.vlimposto("E", k);
    r->vlcsaldocredor = SaldoCredor(k, temlivro);
    if (k == ImpostoICMS) {
      r->vl_aj_creditos = l.itentrada.vlicmsajusteCredito(codigos) + l.itsaida.vlicmsajusteCredito(codigos) +
                          l.entradaAjusteICMS.vlicmsajusteCredito(codigos);
      r->vl_deb_esp = l.itentrada.vlicmsajusteDebito(codigos, true) + l.itsaida.vlicmsajusteDebito(codigos, false) +
                      l.entradaAjusteICMS.vlicmsajusteDebito(codigos);
      r->vl_deb_st = l.itentrada.vlicmsajusteDebitost(codigos);
      // Uses the sum over the CIAP rows, so the carried rows and the coefficient must be in place
      // before this method runs. An adjustment total of 1000 with a coefficient of 0.8 gives 800.
      r->vlcoutros = core::Currency::fromDouble(
          app::TXRotinas::roundzv(l.lp1aciapi.vlajuste().toDouble() * l.prcoeficienteciapi, true, false));
    }
    // IPI is settled here and the other taxes by CalcularLivro. With a credit of 100, a carried
    // balance of 50 and a debit of 120, the total credit is 150 and 30 is left as credit balance;
    // a debit of 200 would leave 50 to pay. Equal totals set neither balance.
    if (k == ImpostoIPI) {
      r->vlcsubtotal = r->vlcredito;
      r->vlctotal = r->vlcredito + r->vlcsaldocredor;
      if (r->vlctotal < r->vldtotal) {
        r->vlsaldodevedor = r->vldtotal - r->vlctotal;
        r->vlimposto = r->vlsaldodevedor;
      } else if (r->vlctotal > r->vldtotal) {
        r->vlsaldocredor = r->vlctotal - r->vldtotal;
      }
    } else {
      // Has to follow the ICMS block, so the adjustments are already on the row when it is worked
      // out.
      r->CalcularLivro();
    }
    if (k == ImpostoICMS) TModelItRegApuracao::AdicionarCreditoCiapi(*r, r->vlcoutros, fempresa.nutpe111ajusteciapi);
  }
}

void TLivroFiscal::AtivoPisCofins() {
  TLp1a& l = *flp1a;
  TativopiscofinsList ativos;
  // Takes the assets whose term covers the first day of the period and that still have instalments
  // to go. The asset's own row is only read here; the new instalment number and balance go to the
  // book's row.
  ativos.LerSql(
      "select * from ativopiscofins where cdempresa=:e and nuparcela<qtparcela and dtinicio<=:i and dttermino>=:i "
      "order by cdativopiscofins",
      {{"e", l.cdempresa}, {"i", l.dtinicio}});
  std::int32_t codigo = 1;
  for (auto& a : ativos) {
    TLp1aAtivoPisCofins* r = l.Lp1aAtivoPisCofins.New();
    r->cdlp1a = l.cdlp1a;
    r->cdempresa = l.cdempresa;
    r->cdlp1aativopiscofins = codigo++;
    r->cdativopiscofins = a->cdativopiscofins;
    r->nuparcela = a->nuparcela + 1;
    // The instalment never takes more than the balance, and the last one takes what is
    // left: the asset's value divided into its instalments leaves cents behind otherwise.
    core::Currency deducao = a->vldeducao;
    // An asset of 100.00 in three instalments of 33.33 has 33.34 left after two, so the third
    // takes 33.34 and the balance ends at zero.
    if (r->nuparcela >= a->qtparcela || a->vlsaldo < deducao) deducao = a->vlsaldo;
    // A balance already below zero would otherwise give a negative deduction and negative taxes.
    // The row is still written, with a deduction of zero.
    if (deducao < core::Currency()) deducao = core::Currency();
    r->vlbasepis = r->vlbasecofins = r->vldeducao = deducao;
    // The rates are percentages: a deduction of 1000.00 at 1.65 gives 16.50.
    r->vlpis = deducao.times(a->alpis / 100.0);
    r->vlcofins = deducao.times(a->alcofins / 100.0);
    r->vlsaldo = a->vlsaldo - deducao;
    r->cdusuarioi = l.cdusuarioi;
    r->cdusuarioa = l.cdusuarioa;
    r->cdcomputadori = l.cdcomputadori;
    r->cdcomputadora = l.cdcomputadora;
    r->tsinclusao = l.tsinclusao;
    r->tsalteracao = l.tsalteracao;
  }
}

std::int32_t TLivroFiscal::Gerar() {
  TLp1a& l = *flp1a;
  ftsinclusao = session().serverTimestamp();
  l.cdempresa = session().cdempresa();
  fempresa = EmpresaLivro::ler();
  TControllerLp1a::DefinirDtInicoFinal(l.dtinicio, l.dtfinal);
  TControllerLp1a::VerificarDtFinal(l.dtfinal);
  const DocumentosLivro& documentos = documentosLivro();
  // Asked before the cost replay and before anything is added to the book, so a run stopped here
  // has done none of that work.
  switch (documentoLivro(documentos.notasPendentes, "notasPendentes")(l.dtinicio, l.dtfinal)) {
    case NotasPendentes::Nenhuma:
      break;
    case NotasPendentes::Aberta:
      // The invoice is on the screen to be settled: nothing more to say.
      throw core::Abort();
    case NotasPendentes::Aguardando:
      throw core::ValidationError(
          "O livro fiscal não foi gerado: o período tem nota(s) que a SEFAZ ou a prefeitura ainda não confirmou.\r"
          "Abra cada uma em Movimentação > Nota Fiscal e use \"NFE\" > \"Consultar\" (numa NFS-e, \"NFSE\" > "
          "\"Consultar NFSe por RPS\"; numa nota não enviada, \"Enviar\"); depois gere o livro de novo.");
  }
  // The cost replay is needed, and its function has to be installed, only when some product of the
  // company has a stock date.
  if (TGetSQL::getInt("select count(*) from produto where cdempresa=:e and dtestoque is not null",
                      {{"e", l.cdempresa}}) > 0)
    documentoLivro(documentos.recalcularCustoMedio, "recalcularCustoMedio")(l.dtinicio);

  auto progresso = session().interaction().startProgress("Inicializar Valores", 1);
  progresso->setMax(0, 12);
  progresso->setText(0, "Criar registro do livro");
  const core::CivilDateTime ci = l.dtinicio.civil();
  // Year and month make the code, so March 2024 is 202403. Codes therefore grow with time, also
  // across years (202312 is below 202401), and the searches for earlier books by a smaller cdlp1a
  // depend on it.
  l.cdlp1a = ci.year * 100 + ci.month;
  l.cdtpescrituracao = 0;
  l.cdfinalidadesped = "0";
  l.cdfinalidadesintegra = 1;
  l.cdtplayoutk010 = fempresa.cdtplayoutk010;
  l.cdusuarioi = l.cdusuarioa = session().cdusuario();
  l.cdcomputadori = l.cdcomputadora = session().cdcomputador();
  l.tsinclusao = l.tsalteracao = ftsinclusao;

  std::int32_t cditapuf = 1;
  // Creates the 24 summary rows, four taxes by six CFOP groups, numbered from 1. They come before
  // the readers because FecharItem adds each closed item to this list.
  for (std::int32_t k : {ImpostoICMS, ImpostoIPI, ImpostoPIS, ImpostoCOFINS})
    for (auto [cfop, tp] :
         {std::pair{1000, "E"}, {2000, "E"}, {3000, "E"}, {5000, "S"}, {6000, "S"}, {7000, "S"}}) {
      TItApuf* g = l.ItApuf.New();
      g->cdempresa = l.cdempresa;
      g->cdlp1a = l.cdlp1a;
      g->cditapuf = cditapuf++;
      g->cdcfop = cfop;
      g->tpsaient = tp;
      g->cdtpimposto = k;
    }

  // The steps below report through this object's progress, so `progresso` may be released only
  // after the last call that receives `x`.
  ExecucaoLivro x{l, fmensagem, fempresa, *progresso};
  progresso->setPosition(0, 1);
  progresso->setText(0, "Compra");
  TLivroFiscalEntrada::TabelaEntrada(x);
  progresso->setPosition(0, 2);
  progresso->setText(0, "Nota Fiscal");
  TLivroFiscalSaida::TabelaSaida(x);
  progresso->setPosition(0, 3);
  progresso->setText(0, "CTE");
  TLivroFiscalCTE::TabelaCTE(x);
  progresso->setPosition(0, 4);
  progresso->setText(0, "UF");

  progresso->setPosition(0, 5);
  progresso->setText(0, "Apuração");
  CfopCiapi cfop;
  {
    // The CFOP flags are read once into sets, so the totals below need no query per item. The
    // lambdas copy the sets and stay valid after this block ends.
    std::set<std::int32_t> saida, tributada;
    platform::db::Transaction tr(session().confire(), platform::db::Transaction::Mode::ReadOnly);
    platform::db::Statement st(tr, "select cdcfop, bosaidaciapi, botributadaciapi from cfop");
    st.execute();
    detail::Linha q(st);
    while (st.fetch()) {
      if (q.s("bosaidaciapi") == "S") saida.insert(static_cast<std::int32_t>(q.i("cdcfop")));
      if (q.s("botributadaciapi") == "S") tributada.insert(static_cast<std::int32_t>(q.i("cdcfop")));
    }
    st.closeCursor();
    tr.commit();
    cfop.bosaidaciapi = [saida](std::int32_t c) { return saida.count(c) > 0; };
    cfop.botributadaciapi = [tributada](std::int32_t c) { return tributada.count(c) > 0; };
  }
  const core::Currency saidas = l.itapuracao.vlcontabilSicms(cfop);
  const core::Currency tributadas = l.itapuracao.vlbaseSicmsCIAPI(cfop);
  // The taxed share of the outgoing value: 80,000 taxed out of 100,000 gives 0.8. A period with no
  // outgoing value gets 0 instead of a division by zero.
  l.prcoeficienteciapi = saidas.isZero() ? 0 : tributadas.toDouble() / saidas.toDouble();
  // CIAP rows added while the documents were read could not know this coefficient, so they are
  // gone over now. The rows carried from the previous book come afterwards and use it directly.
  TControllerLp1aCiapi::RecalcularVlAjuste(l.lp1aciapi, l.dtfinal, l.prcoeficienteciapi);
  l.vltributadaciapi = tributadas;
  l.vlsaidaciapi = saidas;
  progresso->setPosition(0, 6);
  progresso->setText(0, "Apuração UF");
  progresso->setPosition(0, 7);
  progresso->setText(0, "Ciapi");
  CiapiAnterior(x);
  progresso->setPosition(0, 8);
  progresso->setText(0, "Registro Apuração");
  LinhasApuracao(x);
  progresso->setPosition(0, 9);
  progresso->setText(0, "Ativo PIS/COFINS");
  AtivoPisCofins();
  // K230 depends on both settings: without "S" in boblocok its own switch is not looked at.
  if (fempresa.boblocok == "S") {
    progresso->setPosition(0, 10);
    progresso->setText(0, "Registro K200");
    TLivroFiscalRegistros::K200(x);
    if (fempresa.boblocok230 == "S") {
      progresso->setPosition(0, 11);
      progresso->setText(0, "Registro K230/K235");
      TLivroFiscalRegistros::K230(x);
    }
  } else {
    progresso->setPosition(0, 11);
  }
  progresso->setPosition(0, 12);
  progresso->setText(0, "Registro 1400");
  if (fempresa.bosped1400 == "S") TLivroFiscalRegistros::R1400(x);
  // Takes the end date first, the reverse of notasPendentes. Both are of the same type, so the
  // compiler would not notice a swap.
  documentoLivro(documentos.distribuirRetencao, "distribuirRetencao")(l.dtfinal, l.dtinicio);
  TLivroFiscalRegistros::R1601(x);
  progresso.reset();

  // All messages are shown together, after the whole run. Unless the company's setting is "S" the
  // run then aborts, so InserirBanco is not reached and the book is not stored.
  if (!fmensagem.empty()) {
    std::string texto;
    for (const std::string& m : fmensagem) texto += m + "\n";
    session().interaction().showText(texto, "Livro Fiscal");
    if (fempresa.bolivroignorarerro != "S") throw core::Abort();
  }
  TLivroFiscalArrayDML::InserirBanco(l);
  return l.cdlp1a;
}

}  // namespace orvane::fiscal
