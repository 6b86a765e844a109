/*
 * Runs the CT-e entry form up to its save. ConsultasCte builds the CT-e query and the detail
 * queries under it; TControllerFormCte hangs rules on their fields and rows, so one value can set
 * off a chain: a freight part changes the service value, then the amount receivable, then the ICMS
 * and the titles. ftela.tela is the working copy with parties, type and route, ftela.dados the
 * CT-e as last read. LigarCampos must run before the rules apply, AtualizarRegistro after a row is
 * shown. Salvar checks, restores, numbers and stores; LigarRegistro adds PassoGravacao to that
 * transaction.
 */
#include "transport/cte/controller/form_cte.h"

#include "ui/record/classe/cadastro_faltante.h"
#include "ui/record/classe/registro.h"

#include <cmath>

#include "session/rotina/rotinas.h"
#include "core/arredondamento.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "fiscal/books/model/lp1a.h"
#include "session/company/orm/empresa.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/customers/model/cliente.h"
#include "session/reference/orm/cfop.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {

const masterdata::TEmpresa& empresa() { return sessaoCte().Empresa(); }

Currency centavos(long double v) { return core::arredondarPar(static_cast<double>(v)); }
// Turns the scaled integer into a plain amount so that rates and divisions work in long double.
// Results go back through centavos, which rounds once at the end instead of at each step.
long double ld(Currency c) { return static_cast<long double>(c.raw()) / Currency::kScale; }
Currency cur(db::Dataset& q, const char* f) { return q.field(f).asCurrency(); }
bool temCampo(db::Dataset& q, const std::string& f) { return q.fieldIndex(f) >= 0; }
// Most field rules ask this first, so that they recompute while the CT-e is being edited and stay
// quiet otherwise.
bool editando(db::Dataset& q) { return q.editing(); }

// These captions double as keys: falhar passes them to mostrarPagina and AplicarModelo to
// paginaVisivel. The ampersand is part of the key.
const char* kServicos = "&Serviços";
const char* kCteOs = "CTE-OS";
const char* kCarga = "&Informação/Carga";
const char* kSeguro = "Seguro &Carga";
const char* kImpostos = "Impostos";
const char* kOutro = "Outro";

}  // namespace

// ---------------------------------------------------------------- datasets

ConsultasCte::ConsultasCte() {
  db::Connection& con = session().confire();
  // The CT-e query is made first because the detail queries take its raw pointer as their master,
  // from which :CDEMPRESA and :CDCTE follow.
  qry = std::make_unique<db::Query>(con);
  qry->setSql(TControllerFormCte::SqlCte());
  qry->setUpdateTable("cte");
  auto detalhe = [&](const std::string& tabela, const std::string& sql) {
    auto d = std::make_unique<db::Query>(con);
    d->setSql(sql);
    d->setUpdateTable(tabela);
    d->setMaster(qry.get());
    return d;
  };
  cteinfdocnfe = detalhe("cteinfdocnfe",
                         "SELECT * FROM CTEINFDOCNFE WHERE CDEMPRESA=:CDEMPRESA AND CDCTE=:CDCTE ORDER BY CDCTEINFDOCNFE");
  cteinfdocnota = detalhe(
      "cteinfdocnota", "SELECT * FROM CTEINFDOCNOTA WHERE CDEMPRESA=:CDEMPRESA AND CDCTE=:CDCTE ORDER BY CDCTEINFDOCNOTA");
  cteinfdocoutro = detalhe("cteinfdocoutro",
                           "SELECT * FROM CTEINFDOCOUTRO WHERE CDEMPRESA=:CDEMPRESA AND CDCTE=:CDCTE ORDER BY "
                           "CDCTEINFDOCOUTRO");
  cteqtdcarga = detalhe(
      "cteqtdcarga", "SELECT * FROM CTEQTDCARGA WHERE CDEMPRESA=:CDEMPRESA AND CDCTE=:CDCTE ORDER BY CDCTEQTDCARGA");
  cteinformacaoseguro = detalhe(
      "cteinformacaoseguro",
      "SELECT S.*, F.NMFORNECEDOR FROM CTEINFORMACAOSEGURO S LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=S.CDEMPRESA AND "
      "F.CDFORNECEDOR=S.CDFORNECEDOR WHERE S.CDEMPRESA=:CDEMPRESA AND S.CDCTE=:CDCTE ORDER BY "
      "S.CDCTEINFORMACAOSEGURO");
  // The insurer's name is written by the insurer's rule.
  cteinformacaoseguro->afterOpen = [](db::Dataset& ds) {
    if (ds.fieldIndex("nmfornecedor") >= 0) ds.setReadOnly("nmfornecedor", false);
  };
  ctetransportadora = detalhe(
      "ctetransportadora",
      "SELECT C.*, T.NMTRANSPORTADORA, P.NMTRANSPORTADORA NMPROPRIETARIO, P.TPPESSOA FROM CTETRANSPORTADORA C "
      "LEFT JOIN TRANSPORTADORA T ON T.CDEMPRESA=C.CDEMPRESA AND T.CDTRANSPORTADORA=C.CDTRANSPORTADORA "
      "LEFT JOIN TRANSPORTADORA P ON P.CDEMPRESA=C.CDEMPRESA AND P.CDTRANSPORTADORA=C.CDPROPRIETARIO "
      "WHERE C.CDEMPRESA=:CDEMPRESA AND C.CDCTE=:CDCTE ORDER BY C.CDTRANSPORTADORA");
  duplicata = detalhe("duplicata",
                      "SELECT D.*, S.NMSTDUPLICATA, P.NMPLCONTA, C.NMCNTCUSTO FROM DUPLICATA D LEFT JOIN STDUPLICATA "
                      "S ON S.CDSTDUPLICATA=D.CDSTDUPLICATA LEFT JOIN PLCONTA P ON P.CDEMPRESA=D.CDEMPRESA AND "
                      "P.CDPLCONTA=D.CDPLCONTA LEFT JOIN CNTCUSTO C ON C.CDEMPRESA=D.CDEMPRESA AND "
                      "C.CDCNTCUSTO=D.CDCNTCUSTO WHERE D.CDEMPRESA=:CDEMPRESA AND D.CDCTE=:CDCTE ORDER BY "
                      "D.CDDUPLICATA");
  ctedocumentoanterior = detalhe(
      "ctedocumentoanterior",
      "SELECT D.*, C.RZSOCIAL FROM CTEDOCUMENTOANTERIOR D LEFT JOIN CLIENTE C ON C.CDEMPRESA=D.CDEMPRESA AND "
      "C.CDCLIENTE=D.CDCLIENTE WHERE D.CDEMPRESA=:CDEMPRESA AND D.CDCTE=:CDCTE ORDER BY D.CDCTEDOCUMENTOANTERIOR");
  // This one hangs from ctedocumentoanterior and not from the CT-e: its rows belong to the
  // previous-document issuer that is current in that query.
  itctedocumentoanterior = std::make_unique<db::Query>(con);
  itctedocumentoanterior->setSql(
      "SELECT * FROM ITCTEDOCUMENTOANTERIOR WHERE CDEMPRESA=:CDEMPRESA AND "
      "CDCTEDOCUMENTOANTERIOR=:CDCTEDOCUMENTOANTERIOR ORDER BY CDITCTEDOCUMENTOANTERIOR");
  itctedocumentoanterior->setUpdateTable("itctedocumentoanterior");
  itctedocumentoanterior->setMaster(ctedocumentoanterior.get());
  // Correction letters and insurance endorsements are for display here. They get no update table
  // and todas() leaves them out, so the save and the row rules below do not touch them.
  cartacorrecaocte = std::make_unique<db::Query>(con);
  cartacorrecaocte->setSql("SELECT * FROM CARTACORRECAOCTE WHERE CDEMPRESA=:CDEMPRESA AND CDCTE=:CDCTE ORDER BY "
                           "NSEQEVENTO");
  cartacorrecaocte->setMaster(qry.get());
  averbacao = std::make_unique<db::Query>(con);
  averbacao->setSql("SELECT * FROM AVERBACAO WHERE CDEMPRESA=:CDEMPRESA AND CDCTE=:CDCTE ORDER BY CDAVERBACAO");
  averbacao->setMaster(qry.get());
  itcontcliente = std::make_unique<db::Query>(con);
  itcontcliente->setSql("SELECT CDITCONTCLIENTE, NMITCONTCLIENTE, NURAMAL FROM ITCONTCLIENTE WHERE "
                        "CDEMPRESA=:CDEMPRESA AND CDCLIENTE=:CDCLIENTE ORDER BY NMITCONTCLIENTE");
  itcontcliente->setParam("CDEMPRESA", session().cdempresa());
  // The code -1 stands for no customer, so the contact list can be opened at once and stays empty
  // until AbrirContatosTomador gives it a real code.
  itcontcliente->setParam("CDCLIENTE", std::int64_t{-1});
  itcontcliente->open();
  // The CT-e query gets its parameters but is not opened here; whoever shows a CT-e sets CDCTE and
  // opens it.
  qry->setParam("CDEMPRESA", session().cdempresa());
  qry->setParam("CDCTE", std::int64_t{-1});
}

ConsultasCte::~ConsultasCte() = default;

// The queries that take part in the save, the CT-e first. Loops that want the details skip qry by
// pointer. ctedocumentoanterior stands before itctedocumentoanterior so that abrirDetalhes opens
// the master before its detail.
std::vector<db::Query*> ConsultasCte::todas() const {
  return {qry.get(),         cteinfdocnfe.get(),        cteinfdocnota.get(),     cteinfdocoutro.get(),
          cteqtdcarga.get(), cteinformacaoseguro.get(), ctetransportadora.get(), duplicata.get(),
          ctedocumentoanterior.get(), itctedocumentoanterior.get()};
}

// Opens what is still closed, so calling it again does no harm and does not reread an open grid.
// The CT-e query itself is left alone.
void ConsultasCte::abrirDetalhes() {
  for (db::Query* d : todas())
    if (d != qry.get() && !d->active()) d->open();
  if (!cartacorrecaocte->active()) cartacorrecaocte->open();
  if (!averbacao->active()) averbacao->open();
}

// Selects one CT-e with the names its codes stand for. The left joins keep the row when a code is
// empty, and the aliases are the names the rules write to, such as NMREMETENTE for the role table
// further down. FIRST 1 keeps the MDF-e subqueries to one value when the CT-e is in several.
std::string TControllerFormCte::SqlCte() {
  return "SELECT CTE.*, T.NMCLIENTE NMTOMADOR, R.NMCLIENTE NMREMETENTE, D.NMCLIENTE NMDESTINATARIO, "
         "E.NMCLIENTE NMEXPEDIDOR, RB.NMCLIENTE NMRECEBEDOR, P.NMPRODUTO, MI.NMMUNICIPIO NMMUNICIPIOINICIO, "
         "MT.NMMUNICIPIO NMMUNICIPIOTERMINO, ME.NMMUNICIPIO NMMUNICIPIOEMISSAO, S.NMSERIE, "
         "(SELECT FIRST 1 M.NUMDFE FROM MDFECTE M WHERE M.CDEMPRESA=CTE.CDEMPRESA AND M.CDCTE=CTE.CDCTE) NUMDFE, "
         "(SELECT FIRST 1 M.CDMDFE FROM MDFECTE M WHERE M.CDEMPRESA=CTE.CDEMPRESA AND M.CDCTE=CTE.CDCTE) CDMDFE "
         "FROM CTE "
         "LEFT JOIN CLIENTE T ON T.CDEMPRESA=CTE.CDEMPRESA AND T.CDCLIENTE=CTE.CDTOMADOR "
         "LEFT JOIN CLIENTE R ON R.CDEMPRESA=CTE.CDEMPRESA AND R.CDCLIENTE=CTE.CDREMETENTE "
         "LEFT JOIN CLIENTE D ON D.CDEMPRESA=CTE.CDEMPRESA AND D.CDCLIENTE=CTE.CDDESTINATARIO "
         "LEFT JOIN CLIENTE E ON E.CDEMPRESA=CTE.CDEMPRESA AND E.CDCLIENTE=CTE.CDEXPEDIDOR "
         "LEFT JOIN CLIENTE RB ON RB.CDEMPRESA=CTE.CDEMPRESA AND RB.CDCLIENTE=CTE.CDRECEBEDOR "
         "LEFT JOIN PRODUTO P ON P.CDEMPRESA=CTE.CDEMPRESA AND P.CDPRODUTO=CTE.CDPRODUTO "
         "LEFT JOIN MUNICIPIO MI ON MI.CDMUNICIPIO=CTE.CDMUNICIPIOINICIO "
         "LEFT JOIN MUNICIPIO MT ON MT.CDMUNICIPIO=CTE.CDMUNICIPIOTERMINO "
         "LEFT JOIN MUNICIPIO ME ON ME.CDMUNICIPIO=CTE.CDMUNICIPIOEMISSAO "
         "LEFT JOIN SERIE S ON S.CDEMPRESA=CTE.CDEMPRESA AND S.CDSERIE=CTE.CDSERIE "
         "WHERE CTE.CDEMPRESA=:CDEMPRESA AND CTE.CDCTE=:CDCTE";
}

// ---------------------------------------------------------------- the controller

TControllerFormCte::TControllerFormCte(ConsultasCte& c, platform::widgets::FormSurface& tela, TelaFormCte hooks)
    : c_(c), tela_(tela), hooks_(std::move(hooks)) {}

TControllerFormCte::~TControllerFormCte() = default;

db::Dataset& TControllerFormCte::q() const { return *c_.qry; }

// Always ends in an exception, so callers go on after it as if the check had passed. The page is
// shown before the focus is set, because the control may sit on a page that is not in front.
void TControllerFormCte::falhar(const std::string& controle, const std::string& mensagem, const std::string& pagina) {
  if (!pagina.empty() && hooks_.mostrarPagina) hooks_.mostrarPagina(pagina);
  if (tela_.has(controle)) tela_.setFocus(controle);
  throw core::ValidationError(mensagem);
}

// Leaves an equal value unwritten, so its rule is not set off for nothing. A null field counts as
// different even from zero, so a zero does get written over it.
void TControllerFormCte::setSeDiferente(const std::string& campo, Currency v) {
  if (q().field(campo).isNull() || q().field(campo).asCurrency() != v) q().field(campo).setCurrency(v);
}

// ---- values -------------------------------------------------------------

void TControllerFormCte::set_vlservico() {
  // Adds the six parts of the price, for example freight 1000.00, toll 50.00 and insurance 20.00
  // to 1070.00, and puts the sum in both totals. Writing vlreceber sets off calcularReceber, so
  // taxes and titles follow from here without being called.
  db::Dataset& d = q();
  const Currency s = cur(d, "vlfrete") + cur(d, "vlpedagio") + cur(d, "vladvalorem") + cur(d, "vloutro") +
                     cur(d, "vlicmsservico") + cur(d, "vlseguro");
  d.field("vlservico").setCurrency(s);
  d.field("vlreceber").setCurrency(s);
}

// Takes the reduction percentage off the amount receivable to get the ICMS base. With 1000.00, a
// reduction of 20 and a rate of 12, the reduction is 200.00, the base 800.00 and the tax 96.00. A
// reduction of zero or less returns without writing, and base and tax stay as they are.
void TControllerFormCte::calcularReducao() {
  db::Dataset& d = q();
  const double red = d.field("alredicms").asDouble();
  if (red <= 0) return;
  const double reducao = app::TXRotinas::roundzv(d.field("vlreceber").asCurrency().toDouble() * red / 100, true, false);
  const Currency base = cur(d, "vlreceber") - core::moeda(reducao);
  d.field("vlbaseicms").setCurrency(base);
  d.field("vlicms").setCurrency(centavos(ld(base) * d.field("alicms").asDouble() / 100));
}

void TControllerFormCte::calcularReceber() {
  db::Dataset& d = q();
  const std::string st = d.field("nusticms").asString();
  const Currency receber = cur(d, "vlreceber");
  if (st == "00" || st == "20" || st == "60" || st == "90") {
    // The full amount goes in first and calcularReducao lowers it if there is a reduction. The tax
    // is then worked out again from whichever base resulted, because calcularReducao returns early
    // without one.
    d.field("vlbaseicms").setCurrency(receber);
    calcularReducao();
    d.field("vlicms").setCurrency(centavos(ld(cur(d, "vlbaseicms")) * d.field("alicms").asDouble() / 100));
    if (st == "90") {
      // Situation 90 can carry the ICMS of another state, computed on the unreduced amount when
      // its rate is above zero. The other three situations clear those fields, so that values from
      // an earlier choice do not stay behind.
      if (d.field("aloutra").asDouble() > 0) {
        d.field("vlbaseoutra").setCurrency(receber);
        d.field("vloutra").setCurrency(centavos(ld(receber) * d.field("aloutra").asDouble() / 100));
      }
    } else {
      d.field("aloutra").setNull();
      d.field("vlbaseoutra").setNull();
      d.field("vloutra").setNull();
    }
  } else {
    d.field("vlbaseicms").setCurrency(Currency());
  }
  // The taker's payment settings, then the receivables follow the value.
  if (!AplicarPagtoTomador() && d.field("cdcondpagto").asInteger() != 0 && c_.duplicata->active() &&
      receber > Currency())
    GerarContasReceber();
  // For a type with IBS/CBS the same amount becomes their base and the document total. Writing
  // vbcibscbs sets off the rule that computes both taxes.
  if (ftela.tela.tpcte.boibscbs == "S") {
    d.field("vbcibscbs").setCurrency(receber);
    d.field("vtotdfe").setCurrency(receber);
  }
}

// Looks up the freight table row for this sender and recipient, and does so only where the company
// works with such a table and both parties are filled in.
void TControllerFormCte::BuscarFretePedagio() {
  db::Dataset& d = q();
  if (empresa().bofretepedagio != "S") return;
  const std::int64_t r = d.field("cdremetente").asInt64(), de = d.field("cddestinatario").asInt64();
  if (r == 0 || de == 0) return;
  TFretePedagio& f = ftela.tela.fretepedagio;
  // When a pair of parties has several rows, the lowest code wins, so the choice is the same each
  // time.
  const std::int64_t cd = TGetSQL::getInt(
      "select first 1 cdfretepedagio from fretepedagio where cdempresa=:e and cdremetente=:r and cddestinatario=:d "
      "order by cdfretepedagio",
      {{"e", session().cdempresa()}, {"r", r}, {"d", de}});
  if (cd != 0 && f.Select(cd)) d.field("cdfretepedagio").setInteger(f.cdfretepedagio);
  CalcularFretePedagio();
}

void TControllerFormCte::CalcularFretePedagio() {
  db::Dataset& d = q();
  TFretePedagio& f = ftela.tela.fretepedagio;
  // Without a table row for the parties the freight is the one typed.
  if (f.cdfretepedagio == 0) return;
  // Adds up one measure over the NF-e rows: kind 0 adds their values, kind 1 their gross weights,
  // the remaining kinds their net weights. The sum is multiplied by the row's vlfrete: gross
  // weights of 1500 and 500 at 0.25 make a freight of 500.00.
  long double soma = 0;
  db::Dataset& nfe = *c_.cteinfdocnfe;
  if (nfe.active()) {
    const char* campo = f.cdtpfretepedagio == 1 ? "psbruto" : f.cdtpfretepedagio == 2 ? "psliquido" : "vltotal";
    TcteinfdocnfeList l;
    l.Ler(nfe);
    for (const auto& r : l.items)
      soma += f.cdtpfretepedagio == 0 ? ld(r->vltotal) : (std::string(campo) == "psbruto" ? r->psbruto : r->psliquido);
  }
  // A sum of zero keeps the freight that is there, so a CT-e without NF-e rows does not lose a
  // typed value.
  if (soma > 0) d.field("vlfrete").setCurrency(centavos(soma * ld(f.vlfrete)));
}

// Weights come in kilograms; 1500 becomes 1.5 for TON or TN. The names are matched exactly, and
// another unit, or none, leaves the weight in kilograms.
double TControllerFormCte::pesoNaUnidade(double kg, const std::string& unidade) {
  return unidade == "TON" || unidade == "TN" ? kg / 1000 : kg;
}

// The digits of the mask only count positions; its other characters, wherever they stand, form the
// prefix. With the mask "AB000" the answer "7" becomes "AB007" and "12345" becomes "AB123": a long
// answer loses its end, a short one gets zeros in front. An empty mask returns the answer
// unchanged.
std::string TControllerFormCte::AplicarMascara(const std::string& mascara, const std::string& resposta) {
  if (mascara.empty()) return resposta;
  std::string prefixo;
  std::size_t largura = 0;
  for (char c : mascara) {
    if (c >= '0' && c <= '9')
      ++largura;
    else
      prefixo += c;
  }
  std::string r = resposta.substr(0, largura);
  if (r.size() < largura) r.insert(0, largura - r.size(), '0');
  return prefixo + r;
}

namespace {
// The lines of a text as a memo holds them: a line break ends a line, a break
// at the very end adds none.
std::vector<std::string> linhasDe(const std::string& texto) {
  std::vector<std::string> linhas;
  std::string atual;
  // Tells whether characters have come since the last break. It decides whether an unfinished last
  // line is added, so "a\r\n\r\nb\n" gives "a", "" and "b" with no fourth line.
  bool aberta = false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char ch = texto[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
      linhas.push_back(atual);
      atual.clear();
      aberta = false;
    } else {
      atual += ch;
      aberta = true;
    }
  }
  if (aberta) linhas.push_back(atual);
  return linhas;
}
}  // namespace

// Puts a line at a position counted from zero and returns the text joined with CR LF. An empty
// line or a negative position returns the text as it came, breaks included.
std::string TControllerFormCte::EscreverLinha(const std::string& texto, int indice, const std::string& linha) {
  if (linha.empty() || indice < 0) return texto;
  std::vector<std::string> linhas = linhasDe(texto);
  const int n = static_cast<int>(linhas.size());
  if (indice == n) {
    linhas.push_back(linha);
  } else {
    if (indice != 0 && indice >= n - 1) do {
        linhas.emplace_back();
      } while (static_cast<int>(linhas.size()) - 1 < indice);
    linhas[static_cast<std::size_t>(indice)] = linha;
  }
  std::string out;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += linhas[i];
  }
  return out;
}

// ---- type, purpose and forecast -------------------------------------------

void TControllerFormCte::AplicarFinalidade() {
  // Shows the boxes that the purpose of issue needs. Purposes 1, 2 and 3 refer to another CT-e; 2
  // asks for its date, 1 and 3 for its key, and 3 adds the change of taker.
  const std::string f = q().field("cdctefinalidadeemissao").asString();
  if (f.empty()) return;
  auto mostrar = [this](std::initializer_list<const char*> nomes, bool visivel) {
    for (const char* n : nomes)
      if (tela_.has(n)) tela_.setVisible(n, visivel);
  };
  const bool referenciado = f == "1" || f == "2" || f == "3";
  mostrar({"gbxctereferenciado"}, referenciado);
  mostrar({"gbxanulacao"}, f == "2" || f == "3");
  // With no CT-e referred to, both groups are already hidden, so the controls that depend on them
  // are not set one by one.
  if (!referenciado) return;
  mostrar({"chkboindalteratoma"}, f == "3");
  mostrar({"lbldtemissaocteanulacao", "edtdtemissaocteanulacao"}, f == "2");
  mostrar({"lblnuchavenfereferenciado", "edtnuchavenfereferenciado"}, f != "2");
  if (f != "1") mostrar({"lbltptomadoricms", "rdgtptomadoricms"}, f == "3");
}

// Builds control names from a prefix, the date or hour stem and an ending: "edt", "dtprevisao" and
// "i" name the first date box. Kinds 2 to 5 show the first box, kind 5 is a period and also shows
// the second box and both labels, and kind 1 shows none.
void TControllerFormCte::MostrarPrevisao(bool hora, std::int32_t tipo) {
  const char* p = hora ? "hrprevisao" : "dtprevisao";
  auto mostrar = [this, p](const char* prefixo, const char* fim, bool visivel) {
    const std::string n = std::string(prefixo) + p + fim;
    if (tela_.has(n)) tela_.setVisible(n, visivel);
  };
  const bool primeira = tipo >= 2 && tipo <= 5, periodo = tipo == 5;
  mostrar("edt", "i", primeira);
  mostrar("edt", "f", periodo);
  mostrar("lbl", "i", periodo);
  mostrar("lbl", "f", periodo);
}

std::int32_t TControllerFormCte::TipoPrevisao(bool hora, const std::string& nome) {
  return hora ? listasCte().ctetpprevisaoentregah.codigodonome(nome) : listasCte().ctetpprevisaoentrega.codigodonome(nome);
}

// ---- parties ------------------------------------------------------------

masterdata::TCliente& TControllerFormCte::parte(const std::string& campo) {
  // Gives a reference into ftela.tela, so changing the result changes the working copy. A field
  // name that is none of the first four yields the taker, the same fallback that papel uses.
  TCte& t = ftela.tela;
  if (campo == "cdremetente") return t.remetente;
  if (campo == "cddestinatario") return t.destinatario;
  if (campo == "cdexpedidor") return t.expedidor;
  if (campo == "cdrecebedor") return t.recebedor;
  return t.tomador;
}

namespace {
// One role a customer can have on the CT-e: the fields of its code and name, its label in small
// and capital initial for messages, its code as the party responsible for the insurance, and its
// code as taker in cdctetptomador.
struct Papel {
  const char* campo;
  const char* nome;
  const char* rotulo;
  const char* Rotulo;
  const char* responsavel;
  int tomador;
};
// The rows must stay in taker order, 1 to 5: AbrirContatosTomador takes row t - 1 directly. The
// insurance codes do not follow that order, the taker's being "5".
const Papel kPapeis[] = {
    {"cdremetente", "nmremetente", "remetente", "Remetente", "0", 1},
    {"cdexpedidor", "nmexpedidor", "expedidor", "Expedidor", "1", 2},
    {"cdrecebedor", "nmrecebedor", "recebedor", "Recebedor", "2", 3},
    {"cddestinatario", "nmdestinatario", "destinatário", "Destinatário", "3", 4},
    {"cdtomador", "nmtomador", "tomador", "Tomador", "5", 5},
};
const Papel& papel(const std::string& campo) {
  for (const Papel& p : kPapeis)
    if (campo == p.campo) return p;
  return kPapeis[4];
}
}  // namespace

// Carries a party's insurer and policy to the insurance grid. It first tries to update a line that
// already names this party as responsible; failing that, it adds a line when the grid is empty and
// the company's default responsible is this party. In other cases the grid stays as typed.
void TControllerFormCte::seguroDaParte(const std::string& responsavel, const masterdata::TCliente& p, bool postar) {
  db::Dataset& s = *c_.cteinformacaoseguro;
  if (!s.active()) return;
  const masterdata::TClienteCTE& cfg = p.clientecte;
  const int linhas = s.recordCount();
  if (cfg.cdfornecedor != 0) {
    // For the taker, the current line counts if it is marked "5", however many lines there are.
    // For another party there must be exactly one line; the comma expression moves to it before
    // its responsible is read.
    const bool atualiza = responsavel == "5" ? linhas >= 1 && s.field("cdtpcteresponsavelseguro").asString() == "5"
                                             : linhas == 1 && (s.first(), s.field("cdtpcteresponsavelseguro").asString() ==
                                                                              responsavel);
    if (atualiza) {
      if (!s.editing()) s.edit();
      s.field("cdfornecedor").setInt64(cfg.cdfornecedor);
      s.field("nuapolice").setString(cfg.nuapolice);
      if (postar) s.post();
      return;
    }
  }
  if (empresa().cdtpcteresponsavelseguro == responsavel && linhas == 0) {
    // While this flag is set, the rule on vlmercadoria keeps away from the insurance grid, so it
    // cannot edit and post the line being added. The flag is taken down on failure too, or that
    // rule would stay off.
    emSeguro_ = true;
    try {
      s.append();
      if (cfg.cdfornecedor != 0) {
        s.field("cdfornecedor").setInt64(cfg.cdfornecedor);
        s.field("nuapolice").setString(cfg.nuapolice);
      }
      // Only the sender's call asks for the post. For the other parties the line stays open for
      // typing, and Consistir posts it before the save.
      if (postar) s.post();
    } catch (...) {
      emSeguro_ = false;
      throw;
    }
    emSeguro_ = false;
  }
}

void TControllerFormCte::validarParte(const std::string& campo) {
  db::Dataset& d = q();
  const Papel& pp = papel(campo);
  const std::int64_t codigo = d.field(campo).asInt64();
  const int tipo = d.field("cdctetptomador").asInteger();
  // An emptied code, or a taker's code while the taker is one of the other parties, clears the
  // shown name and does nothing more. This is also where the write of null to cdtomador ends up
  // when the kind of taker changes.
  if (codigo == 0 || (campo == "cdtomador" && tipo != 5)) {
    if (temCampo(d, pp.nome)) d.field(pp.nome).setNull();
    return;
  }
  masterdata::TCliente& c = parte(campo);
  // The customer is read into a local object first. The party in ftela.tela is replaced only after
  // the checks, so a refused code leaves the earlier party there.
  masterdata::TCliente lido;
  if (!lido.Select(codigo))
    falhar("edt" + campo, "Código " + std::to_string(codigo) + " inexistente na tabela Cliente");
  if (lido.ConsistirMunicipioPais(pp.rotulo) || lido.ConsistirNumero(pp.Rotulo)) {
    if (tela_.has("edt" + campo)) tela_.setFocus("edt" + campo);
    throw core::Abort();
  }
  c.CopiarObjeto(lido);
  c.clientecte.Select(codigo);
  // A customer without a row of CT-e settings gets blank ones. Otherwise insurer, policy and
  // contract of the previously chosen customer could remain in the object.
  if (c.clientecte.cdcliente != codigo) c.clientecte.CopiarObjeto(masterdata::TClienteCTE());
  masterdata::TModelCliente::Verificarcdindiedest(c);
  const bool remetente = campo == "cdremetente";
  if (remetente && lido.cdproduto != 0) d.field("cdproduto").setInteger(lido.cdproduto);
  if (temCampo(d, pp.nome)) d.field(pp.nome).setString(lido.nmcliente);
  if (hooks_.dica) hooks_.dica(std::string("edt") + pp.nome, c.hint_rzsocial());
  seguroDaParte(pp.responsavel, c, remetente);
  if (remetente && !c.clientecte.dsobservacaoremetente.empty())
    d.field("dsobservacao")
        .setString(TControllerCTE::adicionarLinha(d.field("dsobservacao").asString(),
                                                  c.clientecte.dsobservacaoremetente));
  // The sender's place becomes the start of the transport and the recipient's its end. Writing the
  // UF clears a municipality that lies in another one, and the new municipality goes in after
  // that.
  if (remetente) {
    d.field("cdufinicio").setInteger(lido.cduf);
    d.field("cdmunicipioinicio").setInteger(lido.cdmunicipio);
  } else if (campo == "cddestinatario") {
    d.field("cduftermino").setInteger(lido.cduf);
    d.field("cdmunicipiotermino").setInteger(lido.cdmunicipio);
  }
  // The CFOP is set after the party object and the places, because it is worked out from both the
  // row and ftela.tela.
  TControllerCTE::set_cfop(d, ftela.tela);
  // When this party is the one that pays, the contact chosen before belongs to somebody else and
  // is cleared, and the contract number is taken from the party's own settings.
  if (tipo == pp.tomador) {
    if (temCampo(d, "cditcontcliente")) d.field("cditcontcliente").setNull();
    if (tipo != 5) d.field("nucontrato").setString(c.clientecte.nucontrato);
  }
  AbrirContatosTomador();
  // The taker's payment settings, once there is a value to receive.
  AplicarPagtoTomador();
  if (campo == "cdremetente" || campo == "cddestinatario") BuscarFretePedagio();
}

void TControllerFormCte::AtualizarDicasPartes() {
  if (!hooks_.dica) return;
  // Browsing never stops on a party without a person kind (its notice comes when it is chosen).
  for (const Papel& p : kPapeis) {
    const masterdata::TCliente& c = parte(p.campo);
    // A party that fails this test gets an empty hint, which also removes the hint of the CT-e
    // shown before.
    const bool pode = q().field(p.campo).asInt64() != 0 && c.cdcliente != 0 && !c.tppessoa.empty();
    hooks_.dica(std::string("edt") + p.nome, pode ? c.hint_rzsocial() : std::string());
  }
}

void TControllerFormCte::AbrirContatosTomador() {
  // No designated customer leaves the list empty.
  db::Query& c = *c_.itcontcliente;
  // The kind of taker leads to the field that holds the customer: 4 takes row 3 of the table, so
  // the code is read from cddestinatario. A kind outside 1 to 5 gives no customer.
  const std::int32_t t = q().field("cdctetptomador").asInteger();
  const std::int64_t cliente = t >= 1 && t <= 5 ? q().field(kPapeis[t - 1].campo).asInt64() : 0;
  c.close();
  c.setParam("CDEMPRESA", session().cdempresa());
  c.setParam("CDCLIENTE", cliente != 0 ? cliente : std::int64_t{-1});
  c.open();
}

// Keeps the UF and the municipality of one place in step; the suffix picks the place, "inicio" for
// cdufinicio and cdmunicipioinicio. With municipio true the municipality was changed and decides
// the UF; otherwise the UF was changed and a municipality that does not belong to it is cleared.
void TControllerFormCte::validarLocal(const std::string& sufixo, bool municipio) {
  db::Dataset& d = q();
  const std::string cm = "cdmunicipio" + sufixo, cu = "cduf" + sufixo, nm = "nmmunicipio" + sufixo;
  if (municipio) {
    const std::int64_t m = d.field(cm).asInt64();
    if (m == 0) {
      if (temCampo(d, nm)) d.field(nm).setNull();
      return;
    }
    masterdata::TMunicipio mun;
    if (!mun.Select(m)) falhar("edt" + cm, "Registro inexistente.");
    if (temCampo(d, nm)) d.field(nm).setString(mun.nmmunicipio);
    // This write brings the UF's rule back into this method. It finds the municipality already in
    // that UF and changes nothing, so the two rules do not chase each other.
    if (d.field(cu).asInteger() != mun.cduf) d.field(cu).setInteger(mun.cduf);
    return;
  }
  if (d.field(cu).isNull()) {
    d.field(cm).setNull();
    return;
  }
  const std::int64_t m = d.field(cm).asInt64();
  if (m != 0 && TGetSQL::getInt("select cduf from municipio where cdmunicipio=:m", {{"m", m}}) != d.field(cu).asInteger())
    d.field(cm).setNull();
}

// ---- binding ------------------------------------------------------------

bool TControllerFormCte::RecusarSeNoLivro() const {
  // Puts the stored issue date to the check on generated fiscal books. The result says whether
  // there was a stored date to look at: false for a new or empty CT-e, true otherwise. Consistir
  // uses it to decide whether the typed date must be checked as well.
  db::Dataset& d = q();
  if (!d.active() || d.isEmpty() || d.field("cdcte").isNull()) return false;
  // The date as stored: a new CT-e posted while its grids are typed is not stored yet.
  const core::Value guardada = TGetSQL::scalar("select dtemissao from cte where cdempresa=:e and cdcte=:c",
                                               {{"e", session().cdempresa()}, {"c", d.field("cdcte").asInt64()}});
  if (core::isNull(guardada)) return false;
  if (const auto* data = std::get_if<core::Date>(&guardada)) fiscal::TControllerLp1a::RecusarSeLivroGerado(*data);
  return true;
}

void TControllerFormCte::LigarCampos() {
  db::Dataset& d = q();
  // The field rules of the CT-e are registered under this group name. suspendGroup("cte") silences
  // them together while NovoRegistro, Consistir and PreservarDocumento write values that must not
  // set off calculations.
  const std::string g = "cte";
  // A stored CT-e whose month is in a generated fiscal book is only viewed.
  d.beforeEdit = [this](db::Dataset&) { RecusarSeNoLivro(); };
  for (const char* f : {"vlfrete", "vlpedagio", "vladvalorem", "vloutro", "vlicmsservico", "vlseguro"})
    d.onValidate(f, [this](db::Field&) { if (editando(q())) set_vlservico(); }, g);
  d.onValidate("vlreceber", [this](db::Field&) { if (editando(q())) calcularReceber(); }, g);
  d.onValidate("pradvalorem", [this](db::Field&) {
    db::Dataset& x = q();
    if (!editando(x)) return;
    // The ad valorem charge is the goods value times its rate, raised so that the ICMS is
    // contained in it. Goods of 10000.00 at 0.5 make 50.00; with ICMS at 12 that is divided by
    // 0.88, about 56.82. Without an ICMS rate the charge stays at 50.00.
    long double v = ld(cur(x, "vlmercadoria")) * x.field("pradvalorem").asDouble() / 100;
    const double al = x.field("alicms").asDouble();
    if (al > 0) v = v / (1 - al / 100.0L);
    x.field("vladvalorem").setCurrency(centavos(v));
  }, g);
  d.onValidate("nusticms", [this](db::Field&) {
    db::Dataset& x = q();
    if (!editando(x)) return;
    const std::string st = x.field("nusticms").asString();
    // Situations 00, 20 and 60 start again from the full amount receivable. 40, 41, 51 and 90
    // start with base, tax and rate at zero. Another code, such as the "SS" given by the CFOP
    // rule, leaves the three as they are.
    if (st == "00" || st == "20" || st == "60") {
      x.field("vlbaseicms").setCurrency(cur(x, "vlreceber"));
    } else if (st == "40" || st == "41" || st == "51" || st == "90") {
      x.field("vlbaseicms").setCurrency(Currency());
      x.field("vlicms").setCurrency(Currency());
      x.field("alicms").setDouble(0);
    }
    const std::string msg = TGetSQL::getStr("select dsmensagemcte from sticms where nusticms=:s", {{"s", st}});
    // A message kept for the situation replaces the whole observation, not just a line of it.
    // AplicarStatus follows because the ICMS boxes shown depend on the situation.
    if (!msg.empty()) x.field("dsobservacao").setString(msg);
    AplicarStatus();
  }, g);
  d.onValidate("alredicms", [this](db::Field&) { if (editando(q())) calcularReducao(); }, g);
  d.onValidate("alicms", [this](db::Field&) {
    db::Dataset& x = q();
    if (editando(x))
      x.field("vlicms").setCurrency(centavos(ld(cur(x, "vlbaseicms")) * x.field("alicms").asDouble() / 100));
  }, g);
  d.onValidate("aloutra", [this](db::Field&) {
    db::Dataset& x = q();
    if (editando(x))
      x.field("vloutra").setCurrency(centavos(ld(cur(x, "vlbaseoutra")) * x.field("aloutra").asDouble() / 100));
  }, g);
  // One rule serves both rates and the base: whichever changes, both taxes are computed again. A
  // base of 2000.00 at 1.5 gives 30.00.
  auto ibs = [this](db::Field&) {
    db::Dataset& x = q();
    if (!editando(x)) return;
    const long double base = ld(cur(x, "vbcibscbs"));
    x.field("vcbs").setCurrency(centavos(base * x.field("pcbs").asDouble() / 100));
    x.field("vibsuf").setCurrency(centavos(base * x.field("pibsuf").asDouble() / 100));
  };
  for (const char* f : {"pcbs", "pibsuf", "vbcibscbs"}) d.onValidate(f, ibs, g);
  d.onValidate("qteixos", [this](db::Field&) {
    db::Dataset& x = q();
    // The toll follows the axles only when the CT-e has a freight table row; 6 axles at 12.50 make
    // 75.00. Without a row the typed toll stands. Writing it sets off set_vlservico, so the totals
    // follow.
    if (!editando(x) || x.field("cdfretepedagio").asInteger() == 0) return;
    x.field("vlpedagio").setCurrency(
        centavos(static_cast<long double>(x.field("qteixos").asInteger()) * ld(ftela.tela.fretepedagio.vlpedagio)));
  }, g);
  for (const Papel& p : kPapeis) {
    // The field name is copied into the rule, which runs long after this loop has ended.
    const std::string campo = p.campo;
    d.onValidate(campo, [this, campo](db::Field&) { if (editando(q())) validarParte(campo); }, g);
  }
  for (const char* s : {"emissao", "inicio", "termino"}) {
    const std::string sufixo = s;
    d.onValidate("cdmunicipio" + sufixo, [this, sufixo](db::Field&) { if (editando(q())) validarLocal(sufixo, true); }, g);
    d.onValidate("cduf" + sufixo, [this, sufixo](db::Field&) { if (editando(q())) validarLocal(sufixo, false); }, g);
  }
  // The type brings its defaults, its series and the fiscal model.
  d.onValidate("cdtpcte", [this](db::Field& f) {
    if (f.isNull()) return;
    db::Dataset& x = q();
    TTpCTE& tp = ftela.tela.tpcte;
    tp.Select(f.asInt64());
    tp.serie.Select(tp.cdserie);
    if (editando(x)) {
      // Copies a default only when the type has one, so a zero in the type does not wipe out what
      // the CT-e already holds. Writing these fields sets off their own rules, such as those of
      // the taker and the product.
      auto inteiro = [&](const char* campo, std::int32_t v) { if (v > 0) x.field(campo).setInteger(v); };
      inteiro("cdcteformaimpressao", tp.cdcteformaimpressao);
      inteiro("cdctetpservico", tp.cdctetpservico);
      inteiro("cdctetpprevisaoentrega", tp.cdctetpprevisaoentrega);
      inteiro("cdctetpprevisaoentregah", tp.cdctetpprevisaoentregah);
      inteiro("cdctemodal", tp.cdctemodal);
      if (!tp.cdctefinalidadeemissao.empty()) x.field("cdctefinalidadeemissao").setString(tp.cdctefinalidadeemissao);
      inteiro("cdcteformapagamento", tp.cdcteformapagamento);
      inteiro("cdcteformaemissao", tp.cdcteformaemissao);
      inteiro("cdproduto", tp.cdproduto);
      inteiro("cdctetptomador", tp.cdctetptomador);
      if (!tp.dsobservacao.empty()) x.field("dsobservacao").setString(tp.dsobservacao);
      if (!tp.nusticms.empty()) x.field("nusticms").setString(tp.nusticms);
    }
    if (hooks_.colunaVisivel) hooks_.colunaVisivel("grdctetransportadora", "vldescontoextra", tp.bodescontoextra == "S");
    // A type is refused when its series is switched off or lacks a fiscal model. Both checks come
    // before series and model are written to the row, so a refused type leaves those two as they
    // were.
    if (tp.serie.boativar != "S")
      falhar("cbxcdtpcte", "Série " + tp.serie.nmserie + " desativada.\rEscolha outro tipo de documento para continuar.");
    if (tp.serie.nudocfiscalicms.empty())
      falhar("cbxcdtpcte",
             "Documento Fiscal não está configurado no tipo de documento.\rAltere o tipo de documento para continuar.");
    x.field("cdserie").setInteger(tp.cdserie);
    x.field("nudocfiscalicms").setString(tp.serie.nudocfiscalicms);
    if (tp.boibscbs == "S") {
      if (!tp.nucstibscbs.empty()) x.field("nucstibscbs").setString(tp.nucstibscbs);
      if (!tp.nucclasstrib.empty()) x.field("nucclasstrib").setString(tp.nucclasstrib);
      if (tp.pibsuf != 0) x.field("pibsuf").setDouble(tp.pibsuf);
      if (tp.pcbs != 0) x.field("pcbs").setDouble(tp.pcbs);
    }
    if (tela_.has("pnl")) tela_.setText("pnl", Legenda());
  }, g);
  d.onValidate("nudocfiscalicms", [this](db::Field&) { AplicarModelo(); }, g);
  d.onValidate("cdctetpservico", [this](db::Field&) { AplicarModelo(); }, g);
  d.onValidate("cdctetptomador", [this](db::Field& f) {
    db::Dataset& x = q();
    const int t = f.asInteger();
    // The freight code by kind of taker, with position 0 unused: the sender gives "1", the
    // recipient "2", the others "0". The range test keeps an unknown kind from reading outside the
    // table and stores an empty text. NovoRegistro holds the same table, and the two must agree.
    static const char* const fretes[] = {"", "1", "0", "0", "2", "0"};
    x.field("cdtpfrete").setString(t >= 1 && t <= 5 ? fretes[t] : "");
    if (!editando(x)) return;
    if (t != 5) x.field("cdtomador").setNull();
    for (const char* n : {"lblcdtomador", "edtcdtomador", "edtnmtomador"})
      if (tela_.has(n)) tela_.setVisible(n, t == 5);
    TControllerCTE::set_cfop(x, ftela.tela);
    if (temCampo(x, "cditcontcliente")) x.field("cditcontcliente").setNull();
    AbrirContatosTomador();
    // The titles follow the new taker (there are titles only with a value to receive).
    if (x.field("cdcondpagto").asInteger() != 0 && x.field("vlreceber").asCurrency() > Currency() && !semCondpagto_)
      ValidarCondpagto();
    // The contract belongs to whoever pays, so it is taken from the party now marked as taker, or
    // becomes empty when that party has none.
    for (const Papel& p : kPapeis)
      if (p.tomador == t) x.field("nucontrato").setString(parte(p.campo).clientecte.nucontrato);
  }, g);
  d.onValidate("cdctefinalidadeemissao", [this](db::Field& f) {
    const std::string v = f.asString();
    if (v.empty()) falhar("cbxcdctefinalidadeemissao", "finalidade emissão de cte é um campo obrigatório.");
    // A normal CT-e refers to no other one, so the references left from an earlier purpose are
    // cleared. AplicarFinalidade hides the boxes, but hiding alone would leave their values in the
    // row.
    if (v == "0" && editando(q()))
      for (const char* c : {"nuctereferenciado", "boindalteratoma", "nuchavenfereferenciado", "cdctereferenciado",
                            "tptomadoricms", "nuchavecteanulacao"})
        q().field(c).setNull();
    AplicarFinalidade();
    AplicarStatus();
  }, g);
  d.onValidate("nuctereferenciado", [this](db::Field& f) {
    db::Dataset& x = q();
    if (f.isNull() || f.asInteger() == 0) {
      for (const char* c : {"nuchavenfereferenciado", "dtemissaocteanulacao", "boindalteratoma"}) x.field(c).setNull();
      return;
    }
    TCte ref;
    // The number typed is looked up within the series of this CT-e, so a CT-e of another series is
    // reported as missing.
    const std::int32_t cd = TControllerCTE::CodigoCTE(f.asInteger(), x.field("cdserie").asInteger());
    if (cd == 0 || !ref.Select(cd))
      falhar("edtnuctereferenciado", "CTE " + std::to_string(f.asInteger()) + " inexistente.");
    x.field("cdctereferenciado").setInteger(ref.cdcte);
    x.field("dtemissaocteanulacao").setDate(ref.dtemissao);
    // The key goes to a different field for purpose 2 than for the others, matching the box that
    // AplicarFinalidade shows or hides.
    x.field(x.field("cdctefinalidadeemissao").asString() == "2" ? "nuchavecteanulacao" : "nuchavenfereferenciado")
        .setString(ref.nuchavenfe);
  }, g);
  d.onValidate("cdcteformaemissao", [this](db::Field& f) {
    if (f.asInteger() == 2) {
      const std::string nome = hooks_.textoCampo ? hooks_.textoCampo("cdcteformaemissao") : std::string();
      falhar("cbxcdcteformaemissao", "A forma de emissão " + nome + " está desativada.");
    }
    // The new value is passed on instead of being read back from the row, because this runs while
    // the field is still being validated.
    MostrarContingencia(f.asInteger());
  }, g);
  d.onValidate("cdcfop", [this](db::Field& f) {
    if (f.isNull()) return;
    db::Dataset& x = q();
    const masterdata::TcfopList& l = sessaoCte().Cfop();
    // The CFOP comes from the list kept in the session. Its two checks also apply when nothing is
    // being edited; what it fills in does not.
    const int i = l.indice(f.asInteger());
    if (i < 0) falhar("edtcdcfop", "Código " + f.asString() + " inexistente na tabela Cfop");
    const masterdata::TCFOP& cfop = l[static_cast<std::size_t>(i)];
    if (cfop.bocte != "S") falhar("edtcdcfop", "Código " + f.asString() + " não configurado para emissão de CTe!");
    if (!editando(x)) return;
    // The CFOP's fixed message opens the observation, the type's observation follows it.
    std::string obs = EscreverLinha(x.field("dsobservacao").asString(), 0, cfop.dsmensagem);
    if (!cfop.dsmensagem.empty())
      obs = EscreverLinha(obs, static_cast<int>(linhasDe(cfop.dsmensagem).size()), ftela.tela.tpcte.dsobservacao);
    if (obs != x.field("dsobservacao").asString()) x.field("dsobservacao").setString(obs);
    // A company in the Simples Nacional gets "SS" whatever the CFOP says. For the others the
    // CFOP's own situation is taken if it has one, except with 1206 and 2206, which keep the
    // situation already in the row.
    if (empresa().bo_simples_nacional())
      x.field("nusticms").setString("SS");
    else if (cfop.cdcfop != 2206 && cfop.cdcfop != 1206 && !cfop.nusticms.empty())
      x.field("nusticms").setString(cfop.nusticms);
    if (cfop.boicmsoutra != "S")
      for (const char* c : {"vlbaseoutra", "vloutra", "aloutra"}) x.field(c).setNull();
    if (tela_.has("gbxicmsoutra")) tela_.setVisible("gbxicmsoutra", cfop.boicmsoutra == "S");
  }, g);
  d.onValidate("cdproduto", [this](db::Field& f) {
    db::Dataset& x = q();
    const std::string nome = XRegistro::CodeToName("produto", f.asInt64());
    if (f.asInt64() == 0 || nome.empty())
      falhar("edtcdproduto", "Código " + std::to_string(f.asInt64()) + " inexistente na tabela Produto");
    if (temCampo(x, "nmproduto")) x.field("nmproduto").setString(nome);
  }, g);
  d.onValidate("cdcondpagto", [this](db::Field&) {
    // semCondpagto_ holds this rule back while the condition is written by code that must not have
    // the titles rebuilt.
    if (editando(q()) && !semCondpagto_) ValidarCondpagto();
  }, g);
  d.onValidate("cdtpcobranca", [this](db::Field& f) {
    db::Dataset& dp = *c_.duplicata;
    if (!editando(q()) || !dp.active() || dp.isEmpty()) return;
    // The form of collection goes to all titles, which moves the grid's cursor through them; the
    // row that was current is kept here and restored at the end.
    const int atual = dp.recNo();
    for (dp.first(); !dp.eof(); dp.next()) {
      dp.edit();
      if (f.isNull() || f.asInteger() == 0) dp.field("cdtpcobranca").setNull();
      else dp.field("cdtpcobranca").setInteger(f.asInteger());
      dp.post();
    }
    dp.setRecNo(atual);
  }, g);

  // Insurance lines take the goods value and the company's insurer.
  c_.cteinformacaoseguro->onNewRecord = [this](db::Dataset& s) {
    s.field("cdcteinformacaoseguro").setInteger(TGerar::GerarCodigo("cteinformacaoseguro"));
    if (!cur(q(), "vlmercadoria").isZero()) s.field("vlcarga").setCurrency(cur(q(), "vlmercadoria"));
    // The company's insurer and policy go in before the responsible. Writing the responsible sets
    // off its rule, which replaces both with those of the party concerned when that party has an
    // insurer. In the opposite order the company's data would win.
    if (empresa().cdfornecedorseguradora > 0) s.field("cdfornecedor").setInt64(empresa().cdfornecedorseguradora);
    if (!empresa().nuapolice.empty()) s.field("nuapolice").setString(empresa().nuapolice);
    if (!empresa().cdtpcteresponsavelseguro.empty())
      s.field("cdtpcteresponsavelseguro").setString(empresa().cdtpcteresponsavelseguro);
  };
  // The insurer of a line: a supplier configured as insurer, its name shown.
  c_.cteinformacaoseguro->onValidate("cdfornecedor", [this](db::Field& f) {
    db::Dataset& s = *c_.cteinformacaoseguro;
    if (f.isNull() || f.asInt64() == 0) {
      if (temCampo(s, "nmfornecedor")) s.field("nmfornecedor").setNull();
      return;
    }
    const db::Params f_{{"e", session().cdempresa()}, {"f", f.asInt64()}};
    if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f", f_) == 0)
      falhar("grdcteinformacaoseguro", "Fornecedor inexistente.", kSeguro);
    if (TGetSQL::getStr("select bocteseguradora from fornecedor where cdempresa=:e and cdfornecedor=:f", f_) != "S")
      falhar("grdcteinformacaoseguro", "Fornecedor não está configurado como transportadora.", kSeguro);
    if (temCampo(s, "nmfornecedor"))
      s.field("nmfornecedor")
          .setString(TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f", f_));
  }, g);
  // The responsible party's insurer and policy, when its CT-e settings carry one.
  c_.cteinformacaoseguro->onValidate("cdtpcteresponsavelseguro", [this](db::Field& f) {
    const std::string r = f.asString();
    for (const Papel& p : kPapeis)
      if (r == p.responsavel) {
        const masterdata::TClienteCTE& cfg = parte(p.campo).clientecte;
        if (cfg.cdfornecedor == 0) return;
        db::Dataset& s = *c_.cteinformacaoseguro;
        s.field("cdfornecedor").setInt64(cfg.cdfornecedor);
        s.field("nuapolice").setString(cfg.nuapolice);
        return;
      }
  }, g);
  // The goods value is the cargo value of a CT-e's only insurance line.
  d.onValidate("vlmercadoria", [this](db::Field& f) {
    db::Dataset& s = *c_.cteinformacaoseguro;
    // Follows only a single line: with several, how the goods value is shared among them is the
    // user's choice. emSeguro_ keeps this away from a line that seguroDaParte is still adding.
    if (!editando(q()) || emSeguro_ || !s.active() || s.recordCount() != 1) return;
    if (!s.editing()) {
      s.first();
      s.edit();
    }
    s.field("vlcarga").setCurrency(f.isNull() ? Currency() : f.asCurrency());
    s.post();
  }, g);
  c_.cteinformacaoseguro->beforePost = [this](db::Dataset& s) {
    const char* faltando = s.field("cdtpcteresponsavelseguro").asString().empty() ? "responsável"
                           : s.field("nuapolice").asString().empty()             ? "número da apólice"
                           : s.field("vlcarga").isNull()                         ? "valor da carga"
                                                                                 : nullptr;
    if (faltando) falhar("grdcteinformacaoseguro", std::string(faltando) + " é um campo obrigatório.", kSeguro);
  };
  c_.cteinfdocnfe->onNewRecord = [](db::Dataset& n) {
    n.field("cdcteinfdocnfe").setInteger(TGerar::GerarCodigo("cteinfdocnfe"));
    n.field("vltotal").setCurrency(Currency());
    n.field("vlfrete").setCurrency(Currency());
  };
  c_.cteinfdocnfe->beforePost = [this](db::Dataset& n) {
    // A row may go without an access key, but a key that is given must have 44 characters. Only
    // the length is tested here.
    const std::size_t t = n.field("nuchavenfe").asString().size();
    if (t > 0 && t < 44)
      falhar("grdcteinfdocnfe", "Tamanho do Número da Chave Eletrônica está menor que 44 dígitos.", kCarga);
    if (t > 44) falhar("grdcteinfdocnfe", "Tamanho do Número da Chave Eletrônica está maior que 44 dígitos.", kCarga);
    // Noted before the post because afterwards the row is no longer in the insert state, and
    // afterPost could not tell a new NF-e from a changed one.
    nfeNova_ = n.state() == db::Dataset::State::Insert;
  };
  c_.cteinfdocnfe->afterPost = [this](db::Dataset& n) {
    // A new NF-e row adds its number to the observation.
    if (nfeNova_) {
      // Taken down before the CT-e is edited, so the note number is added once for one new row.
      // Changing an existing row adds nothing to the observation.
      nfeNova_ = false;
      if (!q().editing()) q().edit();
      q().field("dsobservacao").setString(q().field("dsobservacao").asString() + n.field("nunota").asString() + "\r");
    }
    aposNfe();
  };
  c_.cteinfdocnota->onNewRecord = [](db::Dataset& n) {
    n.field("cdcteinfdocnota").setInteger(TGerar::GerarCodigo("cteinfdocnota"));
    for (const char* v : {"vlbaseicms", "vlicms", "vlbaseicmssubtrib", "vlicmssubtrib", "vlproduto", "vltotal", "vlfrete"})
      n.field(v).setCurrency(Currency());
  };
  c_.cteinfdocnota->beforePost = [this](db::Dataset& n) {
    // Rows of this grid always carry fiscal model "01", whatever was there before.
    n.field("nudocfiscalicms").setString("01");
    if (n.field("cdcfop").asInteger() == 0) falhar("grdcteinfdocnota", "CFOP é um campo obrigatório.", kCarga);
    if (n.field("nuserie").asString().empty())
      falhar("grdcteinfdocnota", "número de série é um campo obrigatório.", kCarga);
    if (n.field("nunota").asString().empty())
      falhar("grdcteinfdocnota", "número da nota é um campo obrigatório.", kCarga);
  };
  c_.cteinfdocoutro->onNewRecord = [](db::Dataset& n) {
    n.field("cdcteinfdocoutro").setInteger(TGerar::GerarCodigo("cteinfdocoutro"));
    n.field("vltotal").setCurrency(Currency());
    n.field("vlfrete").setCurrency(Currency());
  };
  // Another document needs its number; one of type 99 ("outros") says what it is.
  c_.cteinfdocoutro->beforePost = [this](db::Dataset& n) {
    if (core::trimBlanks(n.field("nunota").asString()).empty())
      falhar("grdcteinfdocoutro", "número do documento é um campo obrigatório.", kCarga);
    if (n.field("nuctetpdocoutros").asString() == "99" && core::trimBlanks(n.field("dsoutros").asString()).empty())
      falhar("grdcteinfdocoutro", "Descrição do documento é um campo obrigatório para o tipo Tipo Documento.", kCarga);
  };
  c_.ctedocumentoanterior->onNewRecord = [](db::Dataset& n) {
    n.field("cdctedocumentoanterior").setInteger(TGerar::GerarCodigo("ctedocumentoanterior"));
  };
  // The issuer of previous documents: a customer whose status allows documents.
  c_.ctedocumentoanterior->onValidate("cdcliente", [this](db::Field& f) {
    db::Dataset& a = *c_.ctedocumentoanterior;
    if (f.asInt64() == 0) {
      a.field("rzsocial").setNull();
      return;
    }
    masterdata::TCliente c;
    // Three outcomes are told apart: no code clears the name, an unknown customer is refused, and
    // a known one must have a status with bogerarinfo before its name is shown.
    if (!c.Select(f.asInt64()))
      falhar("grdctedocumentoanterior", "Código " + f.asString() + " inexistente na tabela Cliente",
             "Documento &Anterior");
    if (!XRegistro::CodeToBool("stcliente", "bogerarinfo", c.cdstcliente))
      falhar("grdctedocumentoanterior",
             "Cliente está no status " + XRegistro::CodeToName("stcliente", c.cdstcliente) + "\rque não permite ser " +
                 "inserido no " + fexibe + ".",
             "Documento &Anterior");
    a.field("rzsocial").setString(c.rzsocial);
  }, "cte");
  c_.itctedocumentoanterior->onValidate("nuctetpdocumentoanterior", [this](db::Field& f) {
    const TCteTpDocumentoAnteriorList& l = listasCte().ctetpdocumentoanterior;
    if (l.desativado(f.asString()))
      falhar("grditctedocumentoanterior",
             "Tipo de documento de documento anterior " + l.nome(f.asString()) + " desativado.", "Documento &Anterior");
  }, "cte");
  c_.cteqtdcarga->beforePost = [this](db::Dataset& n) {
    if (n.field("cdunidade").asInteger() == 0) falhar("grdcteqtdcarga", "Unidade é um campo obrigatório.", kCarga);
    if (n.field("cdctetpmedida").asInteger() == 0) falhar("grdcteqtdcarga", "medida é um campo obrigatório.", kCarga);
    // The code is drawn after both checks, so a refused row uses none up. A row that is edited
    // later keeps the one it has.
    if (n.field("cdcteqtdcarga").isNull()) n.field("cdcteqtdcarga").setInteger(TGerar::GerarCodigo("cteqtdcarga"));
  };
  LigarReceber();
  // Every detail row belongs to the company and the CT-e; a detail typed under
  // a new CT-e posts the CT-e row first.
  for (db::Query* det : c_.todas()) {
    if (det == c_.qry.get()) continue;
    // A detail needs its CT-e in the database, so a new CT-e is posted here. It is then put back
    // into edit, because the rules of the detail rows write totals into it.
    det->beforeInsert = [this](db::Dataset&) {
      if (q().state() == db::Dataset::State::Insert) q().post();
      if (q().state() == db::Dataset::State::Browse && !q().isEmpty()) q().edit();
    };
    // Keeps the rule set further up for this query so that it can be called from the new one. The
    // rules for new rows must therefore be set before this loop; one set later would replace the
    // wrapper and lose company and CT-e code.
    auto proprio = det->onNewRecord;
    if (det == c_.itctedocumentoanterior.get()) {
      // The documents of an issuer depend on the issuer's row instead of the CT-e's. That row is
      // posted if it is new, and without one there is nothing to attach the document to.
      det->beforeInsert = [this](db::Dataset&) {
        db::Dataset& m = *c_.ctedocumentoanterior;
        if (m.state() == db::Dataset::State::Insert) m.post();
        if (m.isEmpty()) throw core::ValidationError("Informe o emitente do documento anterior.");
      };
      det->onNewRecord = [this](db::Dataset& n) {
        n.field("cdempresa").setInt64(session().cdempresa());
        n.field("cdctedocumentoanterior").setInteger(c_.ctedocumentoanterior->field("cdctedocumentoanterior").asInteger());
        n.field("cditctedocumentoanterior").setInteger(TGerar::GerarCodigo("itctedocumentoanterior"));
      };
      continue;
    }
    det->onNewRecord = [this, proprio](db::Dataset& n) {
      n.field("cdempresa").setInt64(session().cdempresa());
      n.field("cdcte").setInteger(q().field("cdcte").asInteger());
      if (proprio) proprio(n);
    };
  }
  LigarFretes();
  LigarCarga();
  // Every detail row carries who made and last changed it, after its own checks.
  for (db::Query* det : c_.todas()) {
    if (det == c_.qry.get() || det == c_.duplicata.get()) continue;
    auto proprio = det->beforePost;
    // The row's own checks come first, so a row they refuse is not stamped. The titles are left
    // out of this loop, as is the CT-e itself.
    det->beforePost = [proprio](db::Dataset& n) {
      if (proprio) proprio(n);
      ui::TRegistro::set_update(n);
    };
  }
}

void TControllerFormCte::aposNfe() {
  db::Dataset& d = q();
  db::Dataset& n = *c_.cteinfdocnfe;
  TcteinfdocnfeList l;
  {
    // The position is kept around the reading, so the user stays on the NF-e just posted.
    const int atual = n.recNo();
    l.Ler(n);
    n.setRecNo(atual);
  }
  if (!d.editing()) d.edit();
  Currency total, frete;
  for (const auto& r : l.items) {
    total += r->vltotal;
    frete += r->vlfrete;
  }
  // Goods value and freight are computed again from the whole grid, which also makes changes to
  // existing rows come out right. Writing vlmercadoria passes the new value on to a single
  // insurance line.
  d.field("vlmercadoria").setCurrency(total);
  if (empresa().bofretepedagio != "S") {
    // Without a freight table, the freights of the rows replace the one on the CT-e only when they
    // add up to something; otherwise the typed freight stays. With a table the route's rate
    // decides.
    if (frete > Currency()) d.field("vlfrete").setCurrency(frete);
  } else {
    CalcularFretePedagio();
  }
  AtualizarPesoCarga();
}

void TControllerFormCte::ConferirNotaXML(const NotaXmlCte& nota) {
  if (nota.cdemitente == 0)
    throw core::ValidationError("Remetente " + nota.rzsocialemitente + " não está cadastrado na tabela Cliente.");
  // A CT-e marked as globalizado may come from notes whose recipients are not registered; the
  // sender has to be registered either way.
  if (nota.cddestinatario == 0 && q().field("indglobalizado").asString() != "S")
    throw core::ValidationError("Destinatário " + nota.rzsocialdestinatario +
                                " não está cadastrado na tabela Cliente.");
}

void TControllerFormCte::AdicionarNotaXML(const NotaXmlCte& nota) {
  db::Dataset& d = q();
  // Checked before the CT-e is put into edit, so a refused note changes nothing.
  ConferirNotaXML(nota);
  if (!d.editing()) d.edit();
  // The parties are written only when they differ, because each write runs the whole of
  // validarParte, with its lookups and the search for a freight row.
  if (d.field("cdremetente").asInt64() != nota.cdemitente) d.field("cdremetente").setInt64(nota.cdemitente);
  if (nota.cddestinatario != 0 && d.field("cddestinatario").asInt64() != nota.cddestinatario)
    d.field("cddestinatario").setInt64(nota.cddestinatario);
  // The note's freight code tells who pays: "0" makes the sender the taker, "1" the recipient.
  // Another code leaves the taker as it is.
  if (nota.cdtpfrete == "0") d.field("cdctetptomador").setInteger(1);
  if (nota.cdtpfrete == "1") d.field("cdctetptomador").setInteger(4);
  const TFretePedagio& f = ftela.tela.fretepedagio;
  // The unit is read after the parties are written, since choosing them can bring in another
  // freight table row. Note weights are in kilograms: 1500 goes in as 1.5 when the row's unit is
  // TON.
  const std::string unidade =
      f.cdunidade != 0 ? XRegistro::CodeToName("unidade", f.cdunidade) : std::string();
  db::Dataset& n = *c_.cteinfdocnfe;
  n.append();
  n.field("nuchavenfe").setString(nota.nuchavenfe);
  n.field("nuserie").setString(nota.nuserie);
  n.field("nunota").setString(nota.nunota);
  n.field("vltotal").setCurrency(nota.vltotal);
  n.field("psliquido").setDouble(pesoNaUnidade(nota.psliquido, unidade));
  n.field("psbruto").setDouble(pesoNaUnidade(nota.psbruto, unidade));
  if (!nota.dtemissao.isEmpty()) n.field("dtemissao").setDate(nota.dtemissao);
  n.field("vlfrete").setCurrency(nota.vlfrete);
  n.field("dsxml").setString(nota.dsxml);
  // This post runs the row's checks and then aposNfe, so goods value, freight and cargo weight
  // already include the note when the carrier is handled below.
  n.post();
  // The driver of the NF-e's vehicle becomes the first carrier line. The NF-e
  // row is posted first, so that a line its checks refuse leaves the NF-e in.
  db::Dataset& t = *c_.ctetransportadora;
  if (nota.nuplaca.empty() || !t.isEmpty() || !lotacao()) return;
  const std::int64_t motorista = masterdata::TTransportadora::ObterCdTransportadoraPelaPlaca(nota.nuplaca);
  if (motorista == 0) return;
  t.append();
  try {
    t.field("cdtransportadora").setInt64(motorista);
    t.post();
  } catch (...) {
    // The unfinished carrier line is removed before the refusal goes on to the caller; left open,
    // it would get in the way of later work in the grid.
    t.cancel();
    throw;
  }
}

// ---------------------------------------------------------------- a new CT-e

void TControllerFormCte::NovoRegistro() {
  db::Dataset& d = q();
  const masterdata::TEmpresa& e = empresa();
  // The rules are held back while the defaults go in, since they would otherwise compute and look
  // up things for a row that is only half filled.
  d.suspendGroup("cte");
  try {
    if (d.field("cdempresa").isNull()) d.field("cdempresa").setInt64(session().cdempresa());
    // The code comes before the details are reopened, because they follow the CT-e's code and
    // would otherwise still show the rows of the one before.
    d.field("cdcte").setInteger(TGerar::GerarCodigo("cte"));
    // The detail rows shown become the new CT-e's (none), not those of the
    // CT-e shown before: a rebuild of the titles deletes only its own rows.
    for (db::Query* det : c_.todas())
      if (det != c_.qry.get() && det->active()) {
        det->close();
        det->open();
      }
    d.field("dsobservacao").setString("");
    d.field("cdctetpprevisaoentrega").setInteger(1);
    d.field("cdctetpprevisaoentregah").setInteger(1);
    d.field("indglobalizado").setString("N");
    d.field("cdctemodal").setInteger(1);
    d.field("cdctetpservico").setInteger(1);
    d.field("cdctefinalidadeemissao").setString("0");
    d.field("cdcteformaemissao").setInteger(1);
    d.field("cdcteformaimpressao").setInteger(1);
    d.field("boindalteratoma").setString("N");
    d.field("cdctetptomador").setInteger(e.cdctetptomador != 0 ? e.cdctetptomador : 4);
    d.field("cdcteformapagamento").setInteger(1);
    const core::DateTime agora = session().serverTimestamp();
    d.field("dtemissao").setDate(core::Date(agora));
    d.field("hremissao").setValue(core::Time(agora));
    d.field("nustdocumento").setString(stcte::naoEnviado);
    if (e.cduf != 0) d.field("cdufemissao").setInteger(e.cduf);
    if (e.cdmunicipio != 0) {
      d.field("cdmunicipioemissao").setInteger(e.cdmunicipio);
      if (temCampo(d, "nmmunicipioemissao"))
        d.field("nmmunicipioemissao").setString(XRegistro::CodeToName("municipio", e.cdmunicipio));
    }
    if (e.nurntrc.empty()) {
      // The rules are released before the insert is cancelled, and the throw below then passes
      // through the catch. The groupSuspended test there keeps them from being released a second
      // time.
      d.resumeGroup("cte");
      d.cancel();
      // Offered where the company keeps it: its options, "RNTRC da empresa".
      throw core::MissingSetting("Número do RNTRC é um campo obrigatório no cadastro=>Empresa.", "empresa", {},
                                 session().cdempresa(), "nurntrc");
    }
    d.field("nurntrc").setString(e.nurntrc);
    d.field("boindicadorlotacao").setString("S");
    if (e.nudiaprevisaoentregacte > 0)
      d.field("dtprevisaoentrega").setDate(core::Date(agora.addDays(e.nudiaprevisaoentregacte)));
  } catch (...) {
    if (d.groupSuspended("cte")) d.resumeGroup("cte");
    throw;
  }
  d.resumeGroup("cte");
  {
    // The taker was set while its rule was held back, so the freight code that rule would give is
    // set here: the default taker 4 gives "2".
    static const char* const fretes[] = {"", "1", "0", "0", "2", "0"};
    const int t = d.field("cdctetptomador").asInteger();
    d.field("cdtpfrete").setString(t >= 1 && t <= 5 ? fretes[t] : "");
  }
  // The first type brings its series, model and defaults through its validator.
  if (const std::int64_t tp = XRegistro::PrimeiroRegistro("tpcte"); tp != 0) d.field("cdtpcte").setInt64(tp);
  // The company's own product, forecast kinds and form of payment come after the type's
  // defaults and stand over them.
  d.suspendGroup("cte");
  // The rules are held back again for these fields, so the product's name has to be written along
  // with its code.
  if (e.cdprodutocte != 0) {
    d.field("cdproduto").setInteger(e.cdprodutocte);
    if (temCampo(d, "nmproduto")) d.field("nmproduto").setString(XRegistro::CodeToName("produto", e.cdprodutocte));
  }
  if (e.cdctetpprevisaoentrega != 0) d.field("cdctetpprevisaoentrega").setInteger(e.cdctetpprevisaoentrega);
  if (e.cdctetpprevisaoentregah != 0) d.field("cdctetpprevisaoentregah").setInteger(e.cdctetpprevisaoentregah);
  if (e.cdcteformapagamento > 0) d.field("cdcteformapagamento").setInteger(e.cdcteformapagamento);
  d.resumeGroup("cte");
  AplicarModelo();
  // The defaults set above with the rules held: the purpose's groups, the contingency box
  // and the forecast boxes.
  AplicarFinalidade();
  MostrarContingencia();
  MostrarPrevisao(false, d.field("cdctetpprevisaoentrega").asInteger());
  MostrarPrevisao(true, d.field("cdctetpprevisaoentregah").asInteger());
  if (tela_.has("pnl")) tela_.setText("pnl", Legenda());
}

// ---------------------------------------------------------------- refresh and status

AcoesStatusCte TControllerFormCte::acoesStatus(const std::string& s, bool bocteexcluir) {
  // Derives what may be done from the status alone. With "98" a CT-e can be validated, sent,
  // edited and exported; with "99" it can be sent but not edited; with "00" it counts as
  // authorised. Editing and copying are barred for the five statuses listed, and deleting also
  // needs the company not to have bocteexcluir set.
  AcoesStatusCte a;
  a.validar = s == "98";
  a.enviar = a.importarxml = s == "98" || s == "99";
  a.exportarxml = s == "00" || s == "02" || s == "98";
  a.autorizado = s == "00";
  a.editar = a.copiar = !(s == "02" || s == "05" || s == "96" || s == "97" || s == "99");
  a.excluir = TCte::PodeExcluir(s) && !bocteexcluir;
  a.imprimir = s != "05";
  return a;
}

void TControllerFormCte::AplicarModelo() {
  db::Dataset& d = q();
  // A new row still being typed may count as empty, so emptiness alone is no reason to leave while
  // editing. AplicarStatus starts with the same test.
  if (!d.active() || (d.isEmpty() && !d.editing())) return;
  // Model 67 is the CT-e OS, with its own page. Another model, even an empty one, shows the cargo
  // and road pages and the four parties. Previous documents also need service type 2.
  const bool m57 = d.field("nudocfiscalicms").asString() != "67";
  if (hooks_.paginaVisivel) {
    hooks_.paginaVisivel(kCarga, m57);
    hooks_.paginaVisivel("Rodo&viário", m57);
    hooks_.paginaVisivel("Documento &Anterior", m57 && d.field("cdctetpservico").asInteger() == 2);
    hooks_.paginaVisivel(kCteOs, !m57);
  }
  for (const char* p : {"remetente", "destinatario", "expedidor", "recebedor"})
    for (const std::string& n : {std::string("lblcd") + p, std::string("edtcd") + p, std::string("edtnm") + p})
      if (tela_.has(n)) tela_.setVisible(n, m57);
  // The taker's own box only for "another customer".
  const bool outro = d.field("cdctetptomador").asInteger() == 5;
  for (const char* n : {"lblcdtomador", "edtcdtomador", "edtnmtomador"})
    if (tela_.has(n)) tela_.setVisible(n, outro);
}

void TControllerFormCte::AplicarStatus() {
  db::Dataset& d = q();
  if (!d.active() || (d.isEmpty() && !d.editing())) return;
  const std::string s = d.field("nustdocumento").asString();
  const bool navegando = !d.editing();
  const AcoesStatusCte a = acoesStatus(s, empresa().bocteexcluir == "S");
  // Visibility follows the status, while enabling also needs the form not to be in edit. The
  // button therefore stays in place during typing but cannot be used. Controls a screen does not
  // have are skipped.
  auto acao = [&](const char* n, bool visivel, bool ativo) {
    if (!tela_.has(n)) return;
    tela_.setVisible(n, visivel);
    tela_.setEnabled(n, ativo);
  };
  acao("actvalidar", a.validar, a.validar && navegando);
  acao("actenviar", a.enviar, a.enviar && navegando);
  acao("actimportaxml", a.importarxml, a.importarxml && navegando);
  acao("actexportarxml", a.exportarxml, a.exportarxml && navegando);
  for (const char* n : {"actgerarpdf", "actcartacorrecao", "actenviaremail", "actemailremetente",
                        "actemaildestinatario", "actgerarmdfe"})
    acao(n, a.autorizado, a.autorizado && navegando);
  if (tela_.has("actcancelarcte")) tela_.setEnabled("actcancelarcte", a.autorizado && navegando);
  // The titles of an authorised CT-e are rebuilt or redefined from the form.
  acao("actgerarduplicata", a.autorizado, a.autorizado && navegando);
  acao("actredefinir", a.autorizado, a.autorizado && navegando);
  if (tela_.has("actrpa")) tela_.setEnabled("actrpa", navegando);
  if (tela_.has("actadicionarduplicata"))
    tela_.setEnabled("actadicionarduplicata", d.state() != db::Dataset::State::Insert);
  // The document numbers are added to the observation while the CT-e is typed.
  if (tela_.has("actadicionarnota")) tela_.setVisible("actadicionarnota", !navegando);
  // The carrier's receipt is corrected on an authorised CT-e that is not being edited.
  acao("acteditarrpa", a.autorizado && navegando, a.autorizado && navegando);
  AplicarAcoesFrete();
  if (hooks_.paginaVisivel) hooks_.paginaVisivel("Carta C&orreção", a.autorizado);
  // Edit, copy, delete and print are set here only while browsing; during editing they keep
  // whatever state they have.
  if (navegando) {
    for (const char* n : {"acteditar", "actcopiar"})
      if (tela_.has(n)) tela_.setEnabled(n, a.editar);
    if (tela_.has("actexcluir")) tela_.setEnabled("actexcluir", a.excluir);
    if (tela_.has("actimprimir")) tela_.setEnabled("actimprimir", a.imprimir);
  }
  // The ICMS boxes follow the situation, those of a complement the purpose.
  const std::string st = d.field("nusticms").asString();
  // Base and tax are shown for 00, 20 and 60, and for a complement whatever its situation, so that
  // a complement of tax alone can be typed. The rate has no such exception.
  const bool normal = st == "00" || st == "20" || st == "60";
  for (const char* n : {"lblalredicms", "edtalredicms"})
    if (tela_.has(n)) tela_.setVisible(n, st == "20" || st == "90");
  for (const char* n : {"lblalicms", "edtalicms"})
    if (tela_.has(n)) tela_.setVisible(n, normal);
  for (const char* n : {"lblvlcreditooutogardo", "edtvlcreditooutogardo"})
    if (tela_.has(n)) tela_.setVisible(n, st == "90");
  const bool complemento = d.field("cdctefinalidadeemissao").asString() == "1";
  for (const char* n : {"lblvlbaseicms", "edtvlbaseicms", "lblvlicms", "edtvlicms"})
    if (tela_.has(n)) tela_.setVisible(n, normal || complemento);
  // Date and hour of issue are open for typing only where the company allows it; elsewhere they
  // keep the server time given by NovoRegistro.
  if (tela_.has("edtdtemissao")) {
    const bool digitar = empresa().boctedigitardtemissao == "S";
    tela_.setEnabled("edtdtemissao", digitar);
    if (tela_.has("edthremissao")) tela_.setEnabled("edthremissao", digitar);
  }
}

// Builds the panel text in parts, leaving out those the CT-e does not have yet: a row without
// number, key or series shows little more than the form's title. Where no naming service is set,
// the status appears as its code.
std::string TControllerFormCte::Legenda() const {
  db::Dataset& d = q();
  std::string s = fexibe;
  if (!d.active() || d.isEmpty()) return s;
  s += " " + d.field("nucte").asString();
  if (!d.field("nucte").isNull()) {
    // The status by its name in the session's list of document statuses.
    const std::string st = d.field("nustdocumento").asString();
    const auto& nome = ui::servicosRegistro().nomeStdocumento;
    s += " (" + (nome ? nome(st) : st) + ")";
  }
  if (!d.field("nuchavenfe").asString().empty())
    s += " - Chave " + app::TXRotinas::getchave(d.field("nuchavenfe").asString());
  if (d.field("cdserie").asInteger() != 0) s += " Série " + XRegistro::CodeToName("serie", d.field("cdserie").asInt64());
  return s;
}

// The contingency box belongs to the FS-DA form of issue only.
void TControllerFormCte::MostrarContingencia(int forma) {
  if (tela_.has("gbxcontingencia")) tela_.setVisible("gbxcontingencia", forma == 5);
}

void TControllerFormCte::MostrarContingencia() { MostrarContingencia(q().field("cdcteformaemissao").asInteger()); }

void TControllerFormCte::AtualizarRegistro() {
  db::Dataset& d = q();
  if (!d.active() || d.isEmpty()) return;
  // Both copies are filled from the same datasets. tela changes as the user types; dados stays as
  // read here, and PreservarDocumento later restores the document fields from it. A CT-e shown
  // without this call would be saved without that protection.
  for (TCte* t : {&ftela.tela, &ftela.dados}) {
    t->Select(d);
    t->cteinfdocnfe.Ler(*c_.cteinfdocnfe);
    t->cteinfdocnota.Ler(*c_.cteinfdocnota);
    t->cteinfdocoutro.Ler(*c_.cteinfdocoutro);
    t->cteqtdcarga.Ler(*c_.cteqtdcarga);
    t->CTEInformacaoSeguro.Ler(*c_.cteinformacaoseguro);
    t->ctetransportadora.Ler(*c_.ctetransportadora);
    t->duplicata.Ler(*c_.duplicata);
    db::Dataset& da = *c_.ctedocumentoanterior;
    if (da.active() && c_.itctedocumentoanterior->active() && !da.isEmpty()) {
      // The issuers are read from the first row on together with their documents, and the cursor
      // then returns to where the user had it.
      const int atual = da.recNo();
      da.first();
      t->CTEDocumentoAnterior.Ler(da, *c_.itctedocumentoanterior);
      if (atual > 0) da.setRecNo(atual);
    } else {
      t->CTEDocumentoAnterior.Clear();
    }
  }
  ftela.tela.AtualizarCliente();
  // The CT-e settings of the parties are loaded here because the field rules do not run when a row
  // is merely shown, yet the contract and insurance rules rely on them as soon as editing starts.
  for (const char* p : {"cdremetente", "cddestinatario", "cdexpedidor", "cdrecebedor", "cdtomador"}) {
    masterdata::TCliente& c = parte(p);
    if (c.cdcliente != 0) c.clientecte.Select(c.cdcliente);
  }
  TTpCTE& tp = ftela.tela.tpcte;
  if (tp.Select(d.field("cdtpcte").asInt64())) tp.serie.Select(tp.cdserie);
  if (hooks_.colunaVisivel) hooks_.colunaVisivel("grdctetransportadora", "vldescontoextra", tp.bodescontoextra == "S");
  AplicarFinalidade();
  MostrarContingencia();
  MostrarPrevisao(false, d.field("cdctetpprevisaoentrega").asInteger());
  MostrarPrevisao(true, d.field("cdctetpprevisaoentregah").asInteger());
  AtualizarDicasPartes();
  AbrirContatosTomador();
  AplicarStatus();
  AplicarModelo();
  if (tela_.has("pnl")) tela_.setText("pnl", Legenda());
}

// ---------------------------------------------------------------- the save

std::string TControllerFormCte::RemoverSubcontratada(const std::string& observacao) {
  // Leaves out the lines that begin with exactly "Subcontratada" and joins the rest with CR LF:
  // "Carga\nSubcontratada X\nFim" becomes "Carga\r\nFim". Another capitalisation, or a space in
  // front, keeps the line.
  std::string out, linha;
  bool primeira = true;
  auto fechar = [&] {
    if (linha.compare(0, 13, "Subcontratada") != 0) {
      // The separator goes before each kept line but the first, so removing the opening line
      // leaves no break at the start of the text.
      if (!primeira) out += "\r\n";
      out += linha;
      primeira = false;
    }
    linha.clear();
  };
  for (std::size_t i = 0; i < observacao.size(); ++i) {
    const char ch = observacao[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < observacao.size() && observacao[i + 1] == '\n') ++i;
      fechar();
    } else {
      linha += ch;
    }
  }
  // Closes the last line, which has no break after it. After a final break this adds an empty
  // line, so the break survives.
  fechar();
  return out;
}

void TControllerFormCte::LigarRegistro(ui::TRegistro& reg,
                                       std::function<void(db::Transaction&)> passoDaTela) {
  reg.setSchemaAdapter(c_.todas());
  for (db::Query* d : c_.todas())
    if (d != c_.qry.get()) reg.addDataset(*d);
  // The controller's step runs before the screen's, both with the transaction of the save. The
  // step holds a pointer to this controller, which must therefore still exist when the registry
  // saves.
  reg.setPassoGravacao([this, passoDaTela = std::move(passoDaTela)](db::Transaction& tr) {
    PassoGravacao(tr);
    if (passoDaTela) passoDaTela(tr);
  });
}

bool TControllerFormCte::Salvar(ui::TRegistro& reg) {
  db::Dataset& d = q();
  if (!d.editing()) return false;
  // The observation as typed is kept so that a failed or refused save gives the user back the same
  // text instead of the one cleaned for storage.
  const std::string digitado = d.field("dsobservacao").asString();
  const std::string guardado = Consistir();
  // Only a stored CT-e has document fields to protect. This comes after the checks, whose postings
  // can still change the row, and before Numerar, which looks at the number restored here.
  if (d.state() == db::Dataset::State::Edit) PreservarDocumento();
  Numerar();
  d.field("dsobservacao").setString(guardado);
  bool gravou = false;
  try {
    gravou = reg.Salvar(false);
  } catch (...) {
    if (d.editing()) d.field("dsobservacao").setString(digitado);
    throw;
  }
  if (!gravou) {
    if (d.editing()) d.field("dsobservacao").setString(digitado);
    return false;
  }
  // Notices gathered during the save are shown only once it has succeeded.
  ftela.mostrarAvisos();
  return true;
}

std::string TControllerFormCte::Consistir() {
  db::Dataset& d = q();
  // A book generated while the CT-e was open holds it as stored; a stored
  // CT-e moved into a booked month is refused alike.
  if (d.state() == db::Dataset::State::Edit && RecusarSeNoLivro() && !d.field("dtemissao").isNull())
    fiscal::TControllerLp1a::RecusarSeLivroGerado(d.field("dtemissao").asDate());
  // The cleaned text is returned and not written, so a refusal further down leaves the observation
  // on screen as it was. Salvar writes it just before storing.
  const std::string observacao = RemoverSubcontratada(d.field("dsobservacao").asString());
  // The rows being typed are posted first, the documents carried too, so that
  // what their posting computes (goods value, freight) is in the stored row.
  for (db::Query* det : {c_.ctetransportadora.get(), c_.cteinformacaoseguro.get(), c_.cteqtdcarga.get(),
                         c_.duplicata.get(), c_.cteinfdocnfe.get(), c_.cteinfdocnota.get(), c_.cteinfdocoutro.get()})
    if (det->active() && det->editing()) det->post();
  const std::string st = d.field("nusticms").asString();
  if (st == "00" && d.field("alicms").asDouble() == 0)
    falhar("edtalicms", "Alíquota de ICMS é um campo obrigatório quando a Situação Tributária for 00.", kImpostos);
  if (st.empty()) falhar("cbxnusticms", "Situação Tributária do ICMS é um campo obrigatório.", kImpostos);
  // Prefers the text shown on screen, so a code that has no entry in its list counts as missing.
  // Without that hook the stored value is used.
  auto texto = [this, &d](const char* campo) {
    if (hooks_.textoCampo) return hooks_.textoCampo(campo);
    return d.field(campo).isNull() ? std::string() : d.field(campo).asString();
  };
  if (texto("cdcteformaemissao").empty())
    falhar("cbxcdcteformaemissao", "Forma de emissão é um campo obrigatório.", kOutro);
  if (texto("cdcteformaimpressao").empty())
    falhar("cbxcteformaimpressao", "Forma de impressão é um campo obrigatório.", kOutro);
  if (d.field("cdctetptomador").asInteger() == 5) {
    const std::int64_t tomador = d.field("cdtomador").asInt64();
    if (d.field("cdremetente").asInt64() == tomador)
      falhar("edtcdremetente",
             "Quando o tomador do serviço for \"Outro\" o remetente não pode ser o mesmo que o tomador.");
    if (d.field("cddestinatario").asInt64() == tomador)
      falhar("edtcddestinatario",
             "Quando o tomador do serviço for \"Outro\" o destinatário não pode ser o mesmo que o tomador.");
  }
  // Charter and travel time go together: service type 6 needs a charter type, a charter type needs
  // the time, and a time left over without a charter is cleared.
  const bool fretamento = d.field("cdctetpfretamento").asInteger() != 0;
  if (d.field("cdctetpservico").asInteger() == 6 && !fretamento)
    falhar("cbxCDCTETPFRETAMENTO",
           "Para o tipo de serviço " + texto("cdctetpservico") + "\r" +
               "é obrigatorio o preencimento do tipo de fretamento.",
           kCteOs);
  if (fretamento && d.field("tsviagem").isNull())
    falhar("edttsviagem", "Data e hora da Viagem é um campo obrigatório quando tipo de fretamento for Continuo.",
           kCteOs);
  if (!fretamento && !d.field("tsviagem").isNull()) d.field("tsviagem").setNull();
  if (d.field("alicms").asDouble() == 0) {
    // A zero rate is stored as no ICMS at all. The rules are held back because the one on alicms
    // would write a tax value again right after it was cleared.
    d.suspendGroup("cte");
    for (const char* c : {"vlbaseicms", "vlicms", "alicms"}) d.field(c).setNull();
    d.resumeGroup("cte");
  }
  const bool normal = d.field("cdctefinalidadeemissao").asString() == "0";
  // A CT-e of normal purpose must have receivables; the other purposes may go without.
  if (normal && c_.duplicata->isEmpty())
    falhar("cbxcdcondpagto",
           "Contas a Receber é obrigatório para a Finalidade de Emissão " + texto("cdctefinalidadeemissao") + ".",
           kServicos);
  const masterdata::TEmpresa& e = empresa();
  if (normal && c_.cteinformacaoseguro->isEmpty() && e.cdfornecedorseguradora != 0 &&
      !e.cdtpcteresponsavelseguro.empty()) {
    // The new line is filled by the grid's own rule with goods value, insurer, policy and
    // responsible. Its post then runs the same checks as a typed line, so a company without a
    // policy number still gets the refusal here.
    c_.cteinformacaoseguro->append();
    c_.cteinformacaoseguro->post();
  }
  // The axles of the carrier lines; a CT-e without lines keeps the axles typed.
  if (c_.ctetransportadora->active() && !c_.ctetransportadora->isEmpty()) AtualizarEixos();
  return observacao;
}

void TControllerFormCte::PreservarDocumento() {
  db::Dataset& d = q();
  const TCte& o = ftela.dados;
  // The copy must be of the same CT-e; if another one was read last, its key and XML would end up
  // in this row.
  if (o.cdcte != d.field("cdcte").asInteger()) return;
  d.suspendGroup("cte");
  auto texto = [&](const char* f, const std::string& v) {
    if (d.field(f).asString() != v) {
      if (v.empty()) d.field(f).setNull(); else d.field(f).setString(v);
    }
  };
  // Key, protocol, XML, status, number and series go back to what was last read, whatever the
  // form's rules have written since. Choosing another type, for example, writes that type's
  // series; with series 3 in the copy, 3 is put back. Empty text and zero are stored as null.
  texto("nuchavenfe", o.nuchavenfe);
  texto("nuprotocolo", o.nuprotocolo);
  texto("dsxml", o.dsxml);
  texto("nustdocumento", o.nustdocumento);
  if (d.field("nucte").asInteger() != o.nucte) {
    if (o.nucte == 0) d.field("nucte").setNull(); else d.field("nucte").setInteger(o.nucte);
  }
  if (d.field("cdserie").asInteger() != o.cdserie) {
    if (o.cdserie == 0) d.field("cdserie").setNull(); else d.field("cdserie").setInteger(o.cdserie);
  }
  d.resumeGroup("cte");
}

void TControllerFormCte::Numerar() {
  db::Dataset& d = q();
  // A number once given is kept, so saving again takes no new one from the series.
  if (!d.field("nucte").isNull() && d.field("nucte").asInteger() != 0) return;
  // The series of the chosen type comes first; the one in the row serves when the type has none.
  const std::int32_t serie = ftela.tela.tpcte.cdserie != 0 ? ftela.tela.tpcte.cdserie : d.field("cdserie").asInteger();
  // The number comes from the series of the CT-e's type: without a type
  // (none made yet, the refusal offers to make one) there is none to take.
  if (serie == 0)
    ui::recusarCadastro("Tipo de CT-e é um campo obrigatório.", "cbxcdtpcte", "tpcte");
  std::int32_t n = 0;
  // Draws numbers until one is not used in this series. If 101 already belongs to a CT-e, for
  // instance an imported one, the loop goes on to the next.
  do {
    n = TGerar::GerarCodigo("serie", std::to_string(serie), 1, "cte");
  } while (TControllerCTE::CodigoCTE(n, serie) != 0);
  if (!d.editing()) d.edit();
  d.field("nucte").setInteger(n);
  if (tela_.has("edtcodigo")) tela_.setText("edtcodigo", std::to_string(n));
  // The receivables take the number.
  db::Dataset& dp = *c_.duplicata;
  if (dp.active() && !dp.isEmpty()) {
    const int total = dp.recordCount();
    int i = 0;
    for (dp.first(); !dp.eof(); dp.next(), ++i) {
      dp.edit();
      // The titles were made before the CT-e had a number. Each now gets one built from the CT-e
      // number, its position counted from 0 and the count of titles, which is why the total is
      // taken before the loop.
      dp.field("nuduplicata").setString(TCte::NumeroDuplicata(n, i, total));
      dp.post();
    }
  }
}

void TControllerFormCte::PassoGravacao(db::Transaction& tr) {
  TCmdSQLList sql;
  // The carriers and the issue date are read again from the form, because ftela.tela dates from
  // when the row was shown and both may have changed since.
  ftela.tela.ctetransportadora.Ler(*c_.ctetransportadora);
  ftela.tela.dtemissao = q().field("dtemissao").asDate();
  ftela.salvar(&sql, &tr);
  // The statements gathered by ftela.salvar run in the transaction of the save, so they are stored
  // or undone together with the CT-e row.
  sql.Executar(tr);
}

}  // namespace orvane::transport
