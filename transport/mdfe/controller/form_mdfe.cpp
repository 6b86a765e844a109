/*
 * Drives the entry of a manifest: builds the header query with its detail and lookup queries, and
 * hangs rules on their fields and row events, so a typed value fills in or refuses related data at
 * once. LigarCampos has to run before those rules act, and NovoRegistro relies on them when it
 * sets the type. A CT-e or NF-e entered in a document row is checked against the unloading place,
 * copied into the row and, once posted, summed into the unloading row and the header. Consistir
 * then checks the whole and numbers it for the save. Refusals leave as exceptions.
 */
#include "transport/mdfe/controller/form_mdfe.h"

#include "ui/dialogs/controller/selecionar_entrada.h"
#include "core/errors.h"
#include "session/company/orm/empresa.h"
#include "session/rotina/rotinas.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/validacao.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "transport/cte/orm/cte.h"
#include "transport/mdfe/model/mdfe_gerar.h"
#include "transport/mdfe/orm/mdfe.h"
#include "transport/vehicles/model/veiculo.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {

const masterdata::TEmpresa& empresaMdfe() { return sessaoCte().Empresa(); }
std::int64_t cdempresaMdfe() { return session().cdempresa(); }
// Display columns such as nmserie or nmcliente come from joins. The rules ask here before writing
// one, so they also work on a dataset whose SELECT does not bring it.
bool temCampoMdfe(db::Dataset& q, const std::string& f) { return q.fieldIndex(f) >= 0; }
// Null reads as 0 here and in int64De, so the rules can treat an unset code and a zero code as the
// same "not filled in".
std::int32_t intDe(db::Dataset& q, const char* f) { return q.field(f).isNull() ? 0 : q.field(f).asInteger(); }
std::int64_t int64De(db::Dataset& q, const char* f) { return q.field(f).isNull() ? 0 : q.field(f).asInt64(); }
core::Interaction& pessoa() { return session().interaction(); }

// The display name of a field, for the messages that name it.
std::string nomeDe(db::Dataset& d, const char* f) {
  // A field without a display name is named by its column, so the message never has a blank where
  // the field should be.
  const std::string n = d.field(f).displayName();
  return n.empty() ? f : n;
}

constexpr const char* kDocumentos = "Informações dos documentos";
constexpr const char* kSeguradora = "Seguradora";

}  // namespace

// ------------------------------------------------------------ the datasets

ConsultasMdfe::ConsultasMdfe() {
  db::Connection& con = session().confire();
  qry = std::make_unique<db::Query>(con);
  qry->setSql(TControllerFormMdfe::SqlMdfe());
  qry->setUpdateTable("mdfe");
  // The details' :CDEMPRESA and :CDMDFE are never set by hand. They carry the names of header
  // columns and get their values through the master link, so the header query must keep selecting
  // both. Edits go to the named table, whatever the SELECT joins to it.
  auto detalhe = [&](const std::string& tabela, const std::string& sql) {
    auto d = std::make_unique<db::Query>(con);
    d->setSql(sql);
    d->setUpdateTable(tabela);
    d->setMaster(qry.get());
    return d;
  };
  // The two municipality lists have no master, as each follows a different state of the header:
  // loading follows cdufinicio, unloading cduffim. atualizarListas sets :CDUF and opens them.
  for (auto* l : {&municipiocarregamento, &municipiodescarregamento}) {
    *l = std::make_unique<db::Query>(con);
    (*l)->setSql("SELECT CDMUNICIPIO, NMMUNICIPIO FROM MUNICIPIO WHERE CDUF=:CDUF ORDER BY NMMUNICIPIO");
  }
  // Read beside the details but not one of them: it has no update table, is absent from todas(),
  // and gets :E and :M from atualizarListas.
  averbacao = std::make_unique<db::Query>(con);
  averbacao->setSql("SELECT * FROM AVERBACAO WHERE CDEMPRESA=:E AND CDMDFE=:M ORDER BY CDAVERBACAO");
  mdfecarregamento = detalhe("mdfecarregamento",
                             "SELECT * FROM MDFECARREGAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER BY "
                             "TSINCLUSAO, CDMUNICIPIO");
  mdfeufpercurso = detalhe("mdfeufpercurso",
                           "SELECT * FROM MDFEUFPERCURSO WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER BY "
                           "CDMDFEUFPERCURSO");
  mdfedescarregamento = detalhe("mdfedescarregamento",
                                "SELECT * FROM MDFEDESCARREGAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER "
                                "BY TSINCLUSAO, CDMUNICIPIO");
  // DTEMISSAO and NUCHAVENFE come from the CT-e by a left join, so a row whose CT-e is not set yet
  // still shows. validarCte fills both in the row while it is being typed.
  mdfecte = detalhe("mdfecte",
                    "SELECT M.*, C.DTEMISSAO, C.NUCHAVENFE FROM MDFECTE M LEFT JOIN CTE C ON C.CDEMPRESA=M.CDEMPRESA "
                    "AND C.CDCTE=M.CDCTE WHERE M.CDEMPRESA=:CDEMPRESA AND M.CDMDFE=:CDMDFE ORDER BY M.CDMDFECTE");
  mdfenfe = detalhe("mdfenfe",
                    "SELECT * FROM MDFENFE WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER BY CDMDFENFE");
  mdfelacre = detalhe("mdfelacre",
                      "SELECT * FROM MDFELACRE WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER BY CDMDFELACRE");
  mdfetransportadora = detalhe(
      "mdfetransportadora",
      "SELECT M.*, T.NMTRANSPORTADORA, T.NUCPF FROM MDFETRANSPORTADORA M LEFT JOIN TRANSPORTADORA T ON "
      "T.CDEMPRESA=M.CDEMPRESA AND T.CDTRANSPORTADORA=M.CDTRANSPORTADORA WHERE M.CDEMPRESA=:CDEMPRESA AND "
      "M.CDMDFE=:CDMDFE ORDER BY M.CDTRANSPORTADORA");
  mdfeveiculo = detalhe("mdfeveiculo",
                        "SELECT M.*, V.NUPLACA FROM MDFEVEICULO M LEFT JOIN VEICULO V ON V.CDEMPRESA=M.CDEMPRESA AND "
                        "V.CDVEICULO=M.CDVEICULO WHERE M.CDEMPRESA=:CDEMPRESA AND M.CDMDFE=:CDMDFE ORDER BY "
                        "M.CDVEICULO");
  mdfepedagio = detalhe(
      "mdfepedagio",
      "SELECT P.*, F.NMFORNECEDOR, R.NMFORNECEDOR NMRESPONSAVEL FROM MDFEPEDAGIO P LEFT JOIN FORNECEDOR F ON "
      "F.CDEMPRESA=P.CDEMPRESA AND F.CDFORNECEDOR=P.CDFORNECEDOR LEFT JOIN FORNECEDOR R ON R.CDEMPRESA=P.CDEMPRESA "
      "AND R.CDFORNECEDOR=P.CDRESPONSAVEL WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDMDFE=:CDMDFE ORDER BY "
      "P.CDMDFEPEDAGIO");
  mdfeaverbacao = detalhe("mdfeaverbacao",
                          "SELECT * FROM MDFEAVERBACAO WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER BY "
                          "CDMDFEAVERBACAO");
  mdfeinfprazo = detalhe("mdfeinfprazo",
                         "SELECT * FROM MDFEINFPRAZO WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER BY NPARCELA, "
                         "CDMDFEINFPRAZO");
  mdfecomp = detalhe("mdfecomp",
                     "SELECT * FROM MDFECOMP WHERE CDEMPRESA=:CDEMPRESA AND CDMDFE=:CDMDFE ORDER BY CDMDFECOMP");
  // The documents of the current unloading municipality.
  auto domunicipio = [this](const db::Dataset& d) {
    // Without a current unloading row no document is shown, and a document without a municipality
    // is hidden under every unloading row. For example, with municipality 10 current, rows holding
    // 20 or null are left out.
    const db::Dataset& u = *mdfedescarregamento;
    if (!u.active() || u.isEmpty()) return false;
    return !d.field("cdmunicipio").isNull() && d.field("cdmunicipio").asInt64() == u.field("cdmunicipio").asInt64();
  };
  // Both document sets hold the rows of the whole manifest and show those of one municipality.
  // Code that must reach every row has to switch the filter off first, as esvaziar and Consistir
  // do.
  for (db::Query* d : {mdfecte.get(), mdfenfe.get()}) {
    d->setFilterPredicate(domunicipio);
    d->setFiltered(true);
  }
  // The predicate reads the current unloading row, which the document sets do not watch. Switching
  // the filter off and on makes them evaluate it again for the new row.
  mdfedescarregamento->afterScroll = [this](db::Dataset&) {
    for (db::Query* d : {mdfecte.get(), mdfenfe.get()})
      if (d->active()) {
        // A row still being typed is posted before the filter moves, so the change of municipality
        // does not catch it half entered.
        if (d->editing()) d->post();
        d->setFiltered(false);
        d->setFiltered(true);
      }
  };
  qry->setParam("CDEMPRESA", session().cdempresa());
  // The key starts at -1, so opening the header before a manifest is chosen does not bring one by
  // chance.
  qry->setParam("CDMDFE", std::int64_t{-1});
}

ConsultasMdfe::~ConsultasMdfe() = default;

// The header and its twelve details, header first. The two municipality lists and averbacao are
// left out because they are only read, so loops that post or open the details do not touch them.
std::vector<db::Query*> ConsultasMdfe::todas() const {
  return {qry.get(),       mdfecarregamento.get(),   mdfeufpercurso.get(), mdfedescarregamento.get(),
          mdfecte.get(),   mdfenfe.get(),            mdfelacre.get(),      mdfetransportadora.get(),
          mdfeveiculo.get(), mdfepedagio.get(),      mdfeaverbacao.get(),  mdfeinfprazo.get(),
          mdfecomp.get()};
}

void ConsultasMdfe::abrirDetalhes() {
  // Details already open are left as they are, which keeps their position and pending rows. The
  // header is skipped, as opening it is the caller's step.
  for (db::Query* d : todas())
    if (d != qry.get() && !d->active()) d->open();
  atualizarListas();
}

void ConsultasMdfe::atualizarListas() {
  db::Dataset& d = *qry;
  // A header being inserted counts as a row even when the dataset has no stored record yet, so the
  // lists already follow the states typed into a new manifest.
  const bool linha = d.active() && (d.editing() || !d.isEmpty());
  auto uf = [&](const char* campo) { return linha && !d.field(campo).isNull() ? d.field(campo).asInteger() : 0; };
  // Reopening loses the list's position and costs a query, so a list already open for the same
  // state stays. A list never opened is opened even for state 0, which is what a missing state
  // gives.
  auto reabrir = [](db::Query& l, std::int32_t& atual, std::int32_t cduf) {
    if (l.active() && atual == cduf) return;
    atual = cduf;
    l.close();
    l.setParam("cduf", cduf);
    l.open();
  };
  reabrir(*municipiocarregamento, ufcarregamento, uf("cdufinicio"));
  reabrir(*municipiodescarregamento, ufdescarregamento, uf("cduffim"));
  // Unlike the municipality lists this one is always reopened, since its rows can change while the
  // manifest stays the same. Without a header row it asks for manifest 0.
  averbacao->close();
  averbacao->setParam("e", cdempresaMdfe());
  averbacao->setParam("m", linha && !d.field("cdmdfe").isNull() ? d.field("cdmdfe").asInteger() : 0);
  averbacao->open();
}

// ------------------------------------------------------------ the rules

std::string TControllerFormMdfe::SqlMdfe() {
  // The status is an inner join, so a manifest whose cdstmdfe has no STMDFE row does not load at
  // all. The other names are left joins, because product, supplier, customer, carrier and series
  // may be empty.
  return "SELECT MDFE.*, P.NMPRODUTO, F.NMFORNECEDOR, C.NMCLIENTE, T.NMTRANSPORTADORA, S.NMSTMDFE, SE.NMSERIE "
         "FROM MDFE "
         "INNER JOIN STMDFE S ON S.CDSTMDFE=MDFE.CDSTMDFE "
         "LEFT JOIN PRODUTO P ON P.CDEMPRESA=MDFE.CDEMPRESA AND P.CDPRODUTO=MDFE.CDPRODUTO "
         "LEFT JOIN FORNECEDOR F ON F.CDEMPRESA=MDFE.CDEMPRESA AND F.CDFORNECEDOR=MDFE.CDFORNECEDOR "
         "LEFT JOIN CLIENTE C ON C.CDEMPRESA=MDFE.CDEMPRESA AND C.CDCLIENTE=MDFE.CDCLIENTE "
         "LEFT JOIN TRANSPORTADORA T ON T.CDEMPRESA=MDFE.CDEMPRESA AND T.CDTRANSPORTADORA=MDFE.CDTRANSPORTADORA "
         "LEFT JOIN SERIE SE ON SE.CDEMPRESA=MDFE.CDEMPRESA AND SE.CDSERIE=MDFE.CDSERIE "
         "WHERE MDFE.CDEMPRESA=:CDEMPRESA AND MDFE.CDMDFE=:CDMDFE";
}

TControllerFormMdfe::TControllerFormMdfe(ConsultasMdfe& c, platform::widgets::FormSurface& tela, TelaFormMdfe hooks)
    : c_(c), tela_(tela), hooks_(std::move(hooks)) {}

TControllerFormMdfe::~TControllerFormMdfe() = default;

db::Dataset& TControllerFormMdfe::q() const { return *c_.qry; }

// Never returns: callers go on as if the checked value were good, without a return of their own.
// The page is shown before the focus is set, since the control may sit on a page that is not in
// front. A control the form does not have is skipped, and the message still goes out.
void TControllerFormMdfe::falhar(const std::string& controle, const std::string& mensagem, const std::string& pagina) {
  if (!pagina.empty() && hooks_.mostrarPagina) hooks_.mostrarPagina(pagina);
  if (tela_.has(controle)) tela_.setFocus(controle);
  throw core::ValidationError(mensagem);
}

// A limit of 0 or less means no limit. It runs before the insert, so the count does not include
// the new row: with n = 3 the third row is accepted at count 2 and the fourth refused at count 3.
void TControllerFormMdfe::limite(db::Dataset& d, std::int32_t n, const std::string& texto, const std::string& grade) {
  if (n > 0 && d.active() && d.recordCount() >= n)
    falhar(grade, "Quantidade de " + texto + " não pode mais do que " + std::to_string(n) + ".");
}

// Deletes the rows whatever the filter shows. A pending edit is cancelled rather than posted, so
// its checks cannot refuse a row that is about to go.
void TControllerFormMdfe::esvaziar(db::Dataset& d) {
  if (!d.active()) return;
  if (d.editing()) d.cancel();
  const bool filtrado = d.filtered();
  // With the filter left on, only the current municipality's documents would be deleted and the
  // others would stay behind unseen.
  d.setFiltered(false);
  d.first();
  while (!d.isEmpty()) d.deleteRecord();
  d.setFiltered(filtrado);
}

// Adds a row holding the value unless one is there already: trailer 12 named by two CT-e gives one
// row. Zero, negative values and a closed dataset are ignored, so callers can pass an unset code.
// The new row passes through the dataset's own limit and validators, which may refuse it.
void TControllerFormMdfe::adicionarSeFaltar(db::Dataset& d, const std::string& campo, std::int64_t valor) {
  if (valor <= 0 || !d.active()) return;
  // Posted first so that the locate sees the pending row's value and the append does not start on
  // top of an open edit.
  if (d.editing()) d.post();
  if (d.locate(campo, core::Value(valor))) return;
  d.append();
  d.field(campo).setInt64(valor);
  d.post();
}

// Gives a detail row the header's key. The header must have its cdmdfe by then, otherwise the row
// is tied to manifest 0.
void TControllerFormMdfe::vincular(db::Dataset& x) const {
  x.field("cdempresa").setInt64(cdempresaMdfe());
  x.field("cdmdfe").setInteger(intDe(q(), "cdmdfe"));
}

void TControllerFormMdfe::NovoRegistro() {
  db::Dataset& d = q();
  const masterdata::TEmpresa& e = empresaMdfe();
  // Forgets the number held for the previous manifest, so Consistir asks for a new one.
  reservado_ = 0;
  // The group's validators and change events are silenced while the defaults go in. Otherwise they
  // would run against a header that is only half filled. Both ways out, normal and by exception,
  // must resume the group, or the form would stay without its rules.
  d.suspendGroup("mdfe");
  try {
    if (d.field("cdempresa").isNull()) d.field("cdempresa").setInt64(cdempresaMdfe());
    d.field("cdmdfe").setInteger(TGerar::GerarCodigo("mdfe"));
    // A manifest starts in the status registered as the new one for "mdfe". The beforeEdit and
    // beforeDelete rules later decide by this field.
    d.field("cdstmdfe").setInteger(static_cast<std::int32_t>(XRegistro::Codigo_status_novo("mdfe")));
    if (temCampoMdfe(d, "nmstmdfe"))
      d.field("nmstmdfe").setString(XRegistro::CodeToName("stmdfe", d.field("cdstmdfe").asInt64()));
    const core::DateTime agora = session().serverTimestamp();
    d.field("dtemissao").setDate(core::Date(agora));
    d.field("hremissao").setValue(core::Time(agora));
    d.field("qtcte").setInteger(0);
    d.field("qtnfe").setInteger(0);
    d.field("qtcarga").setDouble(0);
    d.field("vlcarga").setCurrency(Currency());
    d.field("nuseqevento").setInteger(0);
    d.field("cdmdferespseg").setInteger(1);
    // Company defaults are written only when set, so 0 never stands in the record as if it were a
    // chosen code.
    if (e.cdmdfetptransp != 0) d.field("cdmdfetptransp").setInteger(e.cdmdfetptransp);
    if (e.cduf != 0) d.field("cduf").setInteger(e.cduf);
    // The company keeps its cargo unit by name, so the code is looked up, the lowest one when the
    // name repeats. No match leaves the unit empty, and Consistir refuses the save until one is
    // chosen.
    const std::int64_t unidade =
        TGetSQL::getInt("select first 1 cdunidade from unidade where cdempresa=:e and nmunidade=:n order by cdunidade",
                        {{"e", cdempresaMdfe()}, {"n", e.nmunidadectecarga}});
    if (unidade > 0) d.field("cdunidade").setInt64(unidade);
  } catch (...) {
    d.resumeGroup("mdfe");
    throw;
  }
  d.resumeGroup("mdfe");
  // The type sets its defaults through its own validator.
  const std::int64_t tipo =
      TGetSQL::getInt("select min(cdtpmdfe) from tpmdfe where cdempresa=:e", {{"e", cdempresaMdfe()}});
  // Set after the group is resumed, so that validarTipo runs. Its values therefore win over the
  // company's: with cduf 35 from the company and 41 in the type, the header ends with 41, while a
  // type with cduf 0 leaves 35.
  if (tipo > 0) d.field("cdtpmdfe").setInt64(tipo);
}

// Refuses a type that does not exist, has no series or points to an inactive one, before anything
// is written to the header. The series is then always taken from the type.
void TControllerFormMdfe::validarTipo(std::int32_t cdtpmdfe) {
  TTpMDFE tp;
  if (!tp.Select(cdtpmdfe)) falhar("cbxcdtpmdfe", "Tipo de MDFE " + std::to_string(cdtpmdfe) + " inexistente.");
  if (tp.cdserie == 0) falhar("cbxcdtpmdfe", "Série não está definida no tipo de MDFE.");
  masterdata::TSerie serie;
  serie.Select(tp.cdserie);
  if (serie.boativar != "S") falhar("cbxcdtpmdfe", "Série " + serie.nmserie + " desativada.");
  db::Dataset& d = q();
  d.field("cdserie").setInteger(tp.cdserie);
  if (temCampoMdfe(d, "nmserie")) d.field("nmserie").setString(serie.nmserie);
  const std::pair<const char*, std::int32_t> padroes[] = {
      {"cdunidade", tp.cdunidade},   {"cdmdfetpemitente", tp.cdmdfetpemitente},
      {"cdmdfemodalidade", tp.cdmdfemodalidade}, {"cdmdfeformaemissao", tp.cdmdfeformaemissao},
      {"cduf", tp.cduf},             {"cdveiculo", tp.cdveiculo}};
  // A zero in the type means it has no opinion, so what the header already holds stays.
  for (const auto& [campo, valor] : padroes)
    if (valor != 0) d.field(campo).setInteger(valor);
  // The plate comes after the loop because its validator reads cdmdfetpemitente from the header,
  // and the loop may just have changed it.
  if (tp.cdveiculo != 0)
    d.field("nuplaca").setString(XRegistro::StrdoCodigo("veiculo", "nuplaca", tp.cdveiculo));
}

// Sums the current unloading row's visible documents into that row, then the unloading rows into
// the header. It runs after a document is posted or deleted.
void TControllerFormMdfe::somarDocumentos() {
  db::Dataset& u = *c_.mdfedescarregamento;
  // Posting inside this method can fire events that lead back here. The flag ends such a nested
  // call at once, and Fim lowers it again on every exit, exceptions included.
  if (somando_ || !u.active() || u.isEmpty()) return;
  somando_ = true;
  struct Fim {
    bool& b;
    ~Fim() { b = false; }
  } fim{somando_};
  // The unloading row: its CT-e, or its NF-e when it has any.
  auto somar = [](db::Dataset& d, Currency& valor, double& peso) {
    int n = 0;
    if (!d.active()) return n;
    // Puts the document grid back on the row the person was on, which the loop would otherwise
    // leave at the end.
    db::DatasetPositionGuard g(d);
    for (d.first(); !d.eof(); d.next()) {
      valor += d.field("vlcarga").asCurrency();
      peso += d.field("qtcarga").asDouble();
      ++n;
    }
    return n;
  };
  Currency vcte, vnfe;
  double pcte = 0, pnfe = 0;
  const int ctes = somar(*c_.mdfecte, vcte, pcte), nfes = somar(*c_.mdfenfe, vnfe, pnfe);
  if (!u.editing()) u.edit();
  u.field("qtcte").setInteger(ctes);
  u.field("qtnfe").setInteger(nfes);
  // Both counts are kept, but value and weight come from one kind: with two CT-e worth 300 and one
  // NF-e worth 120, the row gets qtcte 2, qtnfe 1 and vlcarga 120. Adding both would count the
  // same goods twice when the NF-e travels under a CT-e.
  if (ctes > 0 || nfes > 0) {
    u.field("vlcarga").setCurrency(nfes > 0 ? vnfe : vcte);
    u.field("qtcarga").setDouble(nfes > 0 ? pnfe : pcte);
  }
  // Posted before the header is summed, so that the pass over the rows reads this row's new
  // totals.
  u.post();
  // The header: the sums over the unloading rows.
  Currency valor;
  double peso = 0;
  std::int64_t qcte = 0, qnfe = 0;
  {
    // A separate cursor walks the rows, so the unloading grid does not move and its afterScroll
    // does not refilter the documents in the middle of the sum.
    std::unique_ptr<db::Dataset> todas = u.cloneCursor();
    for (todas->first(); !todas->eof(); todas->next()) {
      valor += todas->field("vlcarga").asCurrency();
      peso += todas->field("qtcarga").asDouble();
      qcte += todas->field("qtcte").asInteger();
      qnfe += todas->field("qtnfe").asInteger();
    }
  }
  db::Dataset& d = q();
  // The header is left in edit, not posted: its totals are stored with the save.
  if (!d.editing()) d.edit();
  d.field("vlcarga").setCurrency(valor);
  d.field("qtcarga").setDouble(peso);
  d.field("qtcte").setInteger(static_cast<std::int32_t>(qcte));
  d.field("qtnfe").setInteger(static_cast<std::int32_t>(qnfe));
}

// Checks a CT-e against the manifest and copies its data into the header, the current CT-e row and
// the vehicle, driver and loading rows. The questions about the unloading place come first, so
// declining one of them leaves the manifest unchanged.
void TControllerFormMdfe::validarCte(std::int32_t cdcte) {
  db::Dataset& d = q();
  db::Dataset& linha = *c_.mdfecte;
  TCte cte;
  if (!cte.Select(cdcte)) falhar("grdmdfecte", "Código " + std::to_string(cdcte) + " inexistente na tabela Cte");
  db::Dataset& u = *c_.mdfedescarregamento;
  const std::int32_t ufdesc = intDe(d, "cduffim");
  // A difference of state is a question, not a refusal. Termination state 99 passes without one,
  // as do municipalities 9999999 and 1 in the check below.
  if (cte.cduftermino != ufdesc && cte.cduftermino != 99) {
    const std::string a = XRegistro::StrdoCodigo("uf", "sguf", cte.cduftermino);
    const std::string b = XRegistro::StrdoCodigo("uf", "sguf", ufdesc);
    if (!pessoa().confirm("UF de término do CTE (" + a + ")\rdiferente da UF do descarregamento (" + b +
                          ").\rContinuar assim mesmo?"))
      throw core::Abort();
  }
  const std::int64_t mundesc = u.active() && !u.isEmpty() ? u.field("cdmunicipio").asInt64() : 0;
  if (cte.cdmunicipiotermino != mundesc && cte.cdmunicipiotermino != 9999999 && cte.cdmunicipiotermino != 1) {
    if (!pessoa().confirm("Munícipio do CTE (" + XRegistro::CodeToName("municipio", cte.cdmunicipiotermino) +
                          ")\rdiferente do munícipio do descarregamento.\rContinuar assim mesmo?"))
      throw core::Abort();
  }
  cte.LerTudo(cdcte);
  // Must come before the loading municipality is added further down: setting cdufinicio fires its
  // change rule, which empties the loading rows, and would take the new one with them.
  if (intDe(d, "cdufinicio") == 0 && cte.cdufinicio != 0) d.field("cdufinicio").setInteger(cte.cdufinicio);
  for (const auto& t : cte.ctetransportadora) {
    // The first vehicle found fills an empty header and later ones are compared with it. With the
    // header empty and carriers using vehicles 5 and 8, 5 is taken and 8 raises the question.
    if (intDe(d, "cdveiculo") == 0 && t->cdveiculo != 0) {
      d.field("cdveiculo").setInteger(t->cdveiculo);
      d.field("nuplaca").setString(XRegistro::StrdoCodigo("veiculo", "nuplaca", t->cdveiculo));
    }
    if (t->cdveiculo != 0 && intDe(d, "cdveiculo") != t->cdveiculo &&
        !pessoa().confirm("O veículo do CTE não é o mesmo do MDFE.\rDeseja continuar?"))
      throw core::Abort();
    // An unset trailer is 0 and is dropped by adicionarSeFaltar. A trailer equal to the header's
    // vehicle is refused by the validator of mdfeveiculo.
    for (std::int32_t reboque : {t->cdveiculocarreta, t->cdveiculocarreta2})
      adicionarSeFaltar(*c_.mdfeveiculo, "cdveiculo", reboque);
  }
  // Only the rows in the company's cargo unit: kilograms and cubic metres do not add up.
  const double qt = cte.getQtdcarga();
  if (temCampoMdfe(linha, "dtemissao")) linha.field("dtemissao").setDate(cte.dtemissao);
  // Writing the number would start the nucte validator and a second search for the CT-e. It
  // returns at once because the cdcte validator has raised sincronizandoCte_ before calling here.
  linha.field("nucte").setInteger(cte.nucte);
  linha.field("vlcarga").setCurrency(cte.vlmercadoria);
  linha.field("qtcarga").setDouble(qt);
  // The CT-e record keeps its own access key in nuchavenfe, so that field feeds both key columns
  // of the row.
  linha.field("nuchavecte").setString(cte.nuchavenfe);
  if (temCampoMdfe(linha, "nuchavenfe")) linha.field("nuchavenfe").setString(cte.nuchavenfe);
  for (const auto& t : cte.ctetransportadora) adicionarSeFaltar(*c_.mdfetransportadora, "cdtransportadora", t->cdtransportadora);
  adicionarSeFaltar(*c_.mdfecarregamento, "cdmunicipio", cte.cdmunicipioinicio);
  // Insurance is taken from the CT-e's first entry, and only while the header has no insurer, so a
  // later CT-e does not replace the policy. The supplier still passes the header's validator,
  // which can refuse it.
  if (int64De(d, "cdfornecedor") == 0 && !cte.CTEInformacaoSeguro.empty() &&
      cte.CTEInformacaoSeguro[0].cdfornecedor != 0) {
    const auto& s = cte.CTEInformacaoSeguro[0];
    d.field("cdfornecedor").setInt64(s.cdfornecedor);
    d.field("napol").setString(s.nuapolice);
    if (!s.nuaverbacao.empty()) {
      db::Dataset& a = *c_.mdfeaverbacao;
      if (a.editing()) a.post();
      a.append();
      a.field("naver").setString(s.nuaverbacao);
      a.post();
    }
  }
}

// Installs the rules on the datasets. Field rules go into the group "mdfe", which NovoRegistro
// suspends while it writes defaults. Row events are plain assignments that replace what was there,
// except where the earlier handler is kept and called.
void TControllerFormMdfe::LigarCampos() {
  db::Dataset& d = q();
  const std::string g = "mdfe";
  // The header is posted (by the save) only with its issuing state; the record
  // controller's stamping follows. A detail row takes the header's key when it is
  // made, so the header stays in insert until the save (the number's checks and
  // its reservation go by that).
  auto gravar = d.beforePost;
  // The handler already present is captured and called after the check, so it must be installed
  // before this method runs. One assigned afterwards would replace both.
  d.beforePost = [this, gravar](db::Dataset& x) {
    if (intDe(x, "cduf") == 0) falhar("cbxcduf", "uf é um campo obrigatório.");
    if (gravar) gravar(x);
  };
  d.onValidate("cdtpmdfe", [this](db::Field& f) {
    if (!f.isNull() && f.asInteger() != 0) validarTipo(f.asInteger());
  }, g);
  d.onChange("cdmdfetpemitente", [this](db::Field&) { AtualizarRegistro(); }, g);
  // Loading municipalities belong to the loading state, so a new state empties them and then
  // reloads the list they are chosen from.
  d.onChange("cdufinicio", [this](db::Field&) {
    esvaziar(*c_.mdfecarregamento);
    c_.atualizarListas();
  }, g);
  d.onChange("cduffim", [this](db::Field&) {
    c_.atualizarListas();
    // The documents go before the unloading rows they hang on. Once those rows are gone, the
    // filter would hide the documents and somarDocumentos would have no row to work on.
    esvaziar(*c_.mdfecte);
    esvaziar(*c_.mdfenfe);
    esvaziar(*c_.mdfedescarregamento);
  }, g);
  for (const char* f : {"vcontrato", "vadiant"})
    d.onValidate(f, [this, f](db::Field& x) {
      // The control's name is built from the field's, so "vadiant" focuses "edtvadiant". Null and
      // zero pass.
      if (!x.isNull() && x.asCurrency() < Currency()) falhar(std::string("edt") + f, nomeDe(q(), f) + " não pode ser negativo.");
    }, g);
  d.onValidate("nuplaca", [this](db::Field& f) {
    const std::string placa = f.asString();
    // An empty plate is allowed and clears the vehicle, so the code cannot outlive the plate it
    // came from.
    if (placa.empty()) {
      q().field("cdveiculo").setNull();
      return;
    }
    const std::int64_t v = TGetSQL::getInt("select first 1 cdveiculo from veiculo where cdempresa=:e and nuplaca=:p",
                                           {{"e", cdempresaMdfe()}, {"p", placa}});
    // A plate of no vehicle yet: the refusal offers to make the vehicle.
    if (v == 0) {
      if (tela_.has("edtnuplaca")) tela_.setFocus("edtnuplaca");
      throw core::MissingSetting("Placa " + placa + " inexistente.", "veiculo", "nuplaca");
    }
    // The vehicle's RNTRC for the issuer type and the pairing of its kind and wheels.
    TModelVeiculo::ConsistirVeiculoPlaca(q(), "nuplaca", intDe(q(), "cdmdfetpemitente"), true);
  }, g);
  d.onValidate("cdcliente", [this](db::Field& f) {
    if (f.isNull() || f.asInt64() == 0) {
      if (temCampoMdfe(q(), "nmcliente")) q().field("nmcliente").setNull();
      return;
    }
    const std::string nome = XRegistro::CodeToName("cliente", f.asInt64());
    // The name is fetched first, and existence is checked only when it comes back empty. A
    // customer registered without a name is thus accepted, and the usual case costs one lookup.
    if (nome.empty() && !XRegistro::RegistroExiste("cliente", "cdcliente=" + std::to_string(f.asInt64())))
      falhar("edtcdcliente", "Cliente " + std::to_string(f.asInt64()) + " inexistente.");
    if (temCampoMdfe(q(), "nmcliente")) q().field("nmcliente").setString(nome);
  }, g);
  d.onValidate("cdfornecedor", [this](db::Field& f) {
    if (f.isNull() || f.asInt64() == 0) {
      if (temCampoMdfe(q(), "nmfornecedor")) q().field("nmfornecedor").setNull();
      return;
    }
    const platform::db::Params ps{{"e", cdempresaMdfe()}, {"f", f.asInt64()}};
    if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f", ps) == 0)
      falhar("edtcdfornecedor", "Código " + std::to_string(f.asInt64()) + " inexistente na tabela Fornecedor",
             kSeguradora);
    // Status 0 passes. Any other must have bogerarinfo "S" to let the supplier into the document.
    const std::int64_t st = TGetSQL::getInt("select cdstfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f", ps);
    if (st != 0 && XRegistro::StrdoCodigo("stfornecedor", "bogerarinfo", st) != "S")
      falhar("edtcdfornecedor", "Fornecedor está no status " + XRegistro::CodeToName("stfornecedor", st) +
                                    "\rque não permite ser inserido no " + "MDF-e" + ".", kSeguradora);
    // The required document depends on the kind of person: "J" needs a CNPJ and "F" a CPF. Any
    // other value is not checked here.
    const std::string tp = TGetSQL::getStr("select tppessoa from fornecedor where cdempresa=:e and cdfornecedor=:f", ps);
    if (tp == "J" && TGetSQL::getStr("select nucnpj from fornecedor where cdempresa=:e and cdfornecedor=:f", ps).empty())
      falhar("edtcdfornecedor", "Não está preenchido o cnpj no Fornecedor.", kSeguradora);
    if (tp == "F" && TGetSQL::getStr("select nucpf from fornecedor where cdempresa=:e and cdfornecedor=:f", ps).empty())
      falhar("edtcdfornecedor", "Não está preenchido o cpf no Fornecedor.", kSeguradora);
    if (temCampoMdfe(q(), "nmfornecedor")) q().field("nmfornecedor").setString(XRegistro::CodeToName("fornecedor", f.asInt64()));
  }, g);
  d.onValidate("cdproduto", [this](db::Field& f) {
    if (f.isNull() || f.asInt64() == 0) {
      if (temCampoMdfe(q(), "nmproduto")) q().field("nmproduto").setNull();
      return;
    }
    const platform::db::Params ps{{"e", cdempresaMdfe()}, {"p", f.asInt64()}};
    if (TGetSQL::getInt("select count(*) from produto where cdempresa=:e and cdproduto=:p", ps) == 0)
      falhar("edtcdproduto", "Código " + std::to_string(f.asInt64()) + " inexistente na tabela Produto");
    if (TGetSQL::getStr("select boativar from produto where cdempresa=:e and cdproduto=:p", ps) != "S")
      falhar("edtcdproduto", "produto está desativado.");
    if (temCampoMdfe(q(), "nmproduto")) q().field("nmproduto").setString(XRegistro::CodeToName("produto", f.asInt64()));
  }, g);
  // The status alone decides: a blank record gets the row's cdstmdfe and answers PodeAlterar, so
  // nothing else needs loading. The delete rule below asks PodeExcluir in the same way.
  d.beforeEdit = [](db::Dataset& x) {
    TMDFE m;
    m.cdstmdfe = x.field("cdstmdfe").asInteger();
    if (!m.PodeAlterar())
      throw core::ValidationError("MDF-e no status " + XRegistro::CodeToName("stmdfe", m.cdstmdfe) +
                                  " não pode ser alterado.");
  };
  d.beforeDelete = [](db::Dataset& x) {
    TMDFE m;
    m.cdstmdfe = x.field("cdstmdfe").asInteger();
    if (!m.PodeExcluir())
      throw core::ValidationError("MDF-e no status " + XRegistro::CodeToName("stmdfe", m.cdstmdfe) +
                                  " não pode ser excluído.");
  };

  // The handlers keep this pointer and read the limits at each insert, so the company object must
  // live as long as they can fire.
  const masterdata::TEmpresa* e = &empresaMdfe();
  c_.mdfecarregamento->beforeInsert = [this, e](db::Dataset& x) {
    limite(x, e->qtmdfecarregamento, "carregamento", "grdmdfecarregamento");
  };
  c_.mdfecarregamento->onNewRecord = [this](db::Dataset& x) { vincular(x); };
  c_.mdfecarregamento->beforePost = [this](db::Dataset& x) {
    if (intDe(x, "cdmunicipio") == 0)
      falhar("grdmdfecarregamento", "Município de Carregamento é um campo obrigatório.");
  };
  c_.mdfeufpercurso->beforeInsert = [this, e](db::Dataset& x) {
    limite(x, e->qtmdfepercurso, "percurso", "grdmdfeufpercurso");
  };
  c_.mdfeufpercurso->onNewRecord = [this](db::Dataset& x) {
    x.field("cdmdfeufpercurso").setInteger(TGerar::GerarCodigo("mdfeufpercurso"));
    vincular(x);
  };
  // The unloading state is needed first, because the list of municipalities is drawn from it and a
  // change of state empties these rows.
  c_.mdfedescarregamento->beforeInsert = [this, e](db::Dataset& x) {
    if (intDe(q(), "cduffim") == 0) falhar("cbxcduffim", "UF de Descarregamento não está preenchido.");
    limite(x, e->qtmdfedescarregamento, "descarregamento", "grdmdfedescarregamento");
  };
  // The sums start at zero rather than null, so a row without documents adds nothing to the
  // header.
  c_.mdfedescarregamento->onNewRecord = [this](db::Dataset& x) {
    vincular(x);
    x.field("qtcte").setInteger(0);
    x.field("qtnfe").setInteger(0);
    x.field("vlcarga").setCurrency(Currency());
    x.field("qtcarga").setDouble(0);
  };
  c_.mdfedescarregamento->beforePost = [this](db::Dataset& x) {
    if (intDe(x, "cdmunicipio") == 0) falhar("grdmdfedescarregamento", "Município é um campo obrigatório.");
  };
  // Returns the municipality a new document belongs to. A pending unloading row is posted first,
  // which makes its own check demand a municipality. beforeInsert calls this for the refusal
  // alone, and onNewRecord for the value.
  auto municipioAtual = [this]() -> std::int32_t {
    db::Dataset& u = *c_.mdfedescarregamento;
    if (u.editing()) u.post();
    if (!u.active() || u.isEmpty())
      falhar("grdmdfedescarregamento", "Município é um campo obrigatório.", kDocumentos);
    return u.field("cdmunicipio").asInteger();
  };
  c_.mdfecte->beforeInsert = [this, e, municipioAtual](db::Dataset& x) {
    municipioAtual();
    limite(x, e->qtmdfecte, "CTE´s", "grdmdfecte");
  };
  c_.mdfecte->onNewRecord = [this, municipioAtual](db::Dataset& x) {
    x.field("cdmdfecte").setInteger(TGerar::GerarCodigo("mdfecte"));
    vincular(x);
    // The document filter compares this field, so a row without it would vanish from the grid.
    x.field("cdmunicipio").setInteger(municipioAtual());
    x.field("nucte").setInteger(0);
  };
  // A person types the CT-e's number, which repeats across series: it is
  // resolved to the CT-e (chosen in a list when several carry it); the code
  // then brings the CT-e's data, its number among them.
  c_.mdfecte->onValidate("nucte", [this](db::Field& f) {
    // nucte and cdcte set each other: the number finds the code, and the code brings the number
    // back. The flag marks a change made by the program. Typing 120 that resolves to code 7 sets
    // cdcte to 7, whose validator writes 120 here again, and that second call stops on this line.
    if (sincronizandoCte_) return;
    db::Dataset& linha = *c_.mdfecte;
    const std::int64_t numero = f.isNull() ? 0 : f.asInt64();
    std::int64_t cd = 0;
    if (numero != 0) {
      // The same CT-e twice in one manifest is refused before it is looked up.
      persistence::ValidarValorDuplicado(linha, "nucte", linha);
      cd = ui::TfrmSelecionarEntrada::GetCdCte(numero);
      // Zero means no CT-e carries the number and is refused. A negative result is no refusal:
      // below, it clears the code and puts the number back to 0.
      if (cd == 0) falhar("grdmdfecte", "CTE " + std::to_string(numero) + " inexistente.");
    }
    // Has to come down on the exception path too. A CT-e refused with the flag still up would
    // leave later typed numbers unresolved.
    sincronizandoCte_ = true;
    try {
      if (cd > 0) {
        linha.field("cdcte").setInt64(cd);
      } else {
        linha.field("cdcte").setNull();
        if (cd < 0) f.setInteger(0);
      }
    } catch (...) {
      sincronizandoCte_ = false;
      throw;
    }
    sincronizandoCte_ = false;
  }, g);
  c_.mdfecte->onValidate("cdcte", [this](db::Field& f) {
    if (f.isNull() || f.asInteger() == 0) return;
    // Another manifest carrying the CT-e is only noticed.
    const std::int64_t outro = TGetSQL::getInt(
        "select first 1 numdfe from mdfecte where cdempresa=:e and cdcte=:c and cdmdfe<>:m",
        {{"e", cdempresaMdfe()}, {"c", f.asInteger()}, {"m", intDe(q(), "cdmdfe")}});
    if (outro > 0) pessoa().inform("CTe repetido no Mdfe-e " + std::to_string(outro) + ".");
    // This validator runs both inside the nucte one, with the flag already up, and on its own.
    // Restoring the earlier value, not false, keeps the outer call covered until it ends.
    const bool antes = sincronizandoCte_;
    sincronizandoCte_ = true;
    try {
      validarCte(f.asInteger());
    } catch (...) {
      sincronizandoCte_ = antes;
      throw;
    }
    sincronizandoCte_ = antes;
  }, g);
  c_.mdfecte->beforePost = [this](db::Dataset& x) {
    // In a new manifest the header may have no number yet, so this can copy a null. Consistir
    // writes the final number into the rows.
    x.field("numdfe").setValue(q().field("numdfe").value());
  };
  // The totals follow the documents as they are typed, summed as the save sums them.
  for (db::Dataset* doc : {c_.mdfecte.get(), c_.mdfenfe.get()}) {
    doc->afterPost = [this](db::Dataset&) { somarDocumentos(); };
    doc->afterDelete = [this](db::Dataset&) { somarDocumentos(); };
  }
  c_.mdfenfe->beforeInsert = [this, e, municipioAtual](db::Dataset& x) {
    municipioAtual();
    limite(x, e->qtmdfenfe, "NFE´s", "grdmdfenfe");
  };
  c_.mdfenfe->onNewRecord = [this, municipioAtual](db::Dataset& x) {
    x.field("cdmdfenfe").setInteger(TGerar::GerarCodigo("mdfenfe"));
    vincular(x);
    x.field("cdmunicipio").setInteger(municipioAtual());
  };
  c_.mdfenfe->onValidate("cdsaida", [this](db::Field& f) {
    if (f.isNull() || f.asInteger() == 0) return;
    const platform::db::Params ps{{"e", cdempresaMdfe()}, {"s", f.asInteger()}};
    if (TGetSQL::getInt("select count(*) from saida where cdempresa=:e and cdsaida=:s", ps) == 0)
      falhar("grdmdfenfe", "Nota Fiscal " + std::to_string(f.asInteger()) + " inexistente.");
    db::Dataset& n = *c_.mdfenfe;
    // The invoice's recipient (its supplier when it has one, else its customer) against the unloading place.
    const std::int64_t fornecedor =
        TGetSQL::getInt("select coalesce(cdfornecedor, 0) from saida where cdempresa=:e and cdsaida=:s", ps);
    // The name serves as table and, after "cd", as key column, giving "cdfornecedor" or
    // "cdcliente". It comes from these two literals alone, while the values go in as parameters.
    const std::string tabela = fornecedor != 0 ? "fornecedor" : "cliente";
    const std::int64_t destinatario =
        fornecedor != 0 ? fornecedor
                        : TGetSQL::getInt("select coalesce(cdcliente, 0) from saida where cdempresa=:e and cdsaida=:s", ps);
    const platform::db::Params pd{{"e", cdempresaMdfe()}, {"c", destinatario}};
    const std::int32_t uf = static_cast<std::int32_t>(TGetSQL::getInt(
        "select coalesce(cduf, 0) from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", pd));
    const std::int64_t municipio = TGetSQL::getInt(
        "select coalesce(cdmunicipio, 0) from " + tabela + " where cdempresa=:e and cd" + tabela + "=:c", pd);
    const std::int32_t ufdesc = intDe(q(), "cduffim");
    // An invoice with neither supplier nor customer has recipient 0 and raises neither question.
    if (destinatario != 0 && uf != ufdesc && uf != 99 &&
        !pessoa().confirm("UF de término da nota fiscal (" + XRegistro::StrdoCodigo("uf", "sguf", uf) +
                          ")\rdiferente da UF do descarregamento (" + XRegistro::StrdoCodigo("uf", "sguf", ufdesc) +
                          ").\rContinuar assim mesmo?"))
      throw core::Abort();
    const std::int64_t mundesc = int64De(n, "cdmunicipio");
    if (destinatario != 0 && municipio != mundesc && municipio != 9999999 && municipio != 1 &&
        !pessoa().confirm("Munícipio da Nota Fiscal (" + XRegistro::CodeToName("municipio", municipio) +
                          ")\rdiferente do munícipio do descarregamento.\rContinuar assim mesmo?"))
      throw core::Abort();
    if (intDe(q(), "cdufinicio") == 0 && uf != 0) q().field("cdufinicio").setInteger(uf);
    n.field("nusaida").setInteger(static_cast<std::int32_t>(
        TGetSQL::getInt("select nusaida from saida where cdempresa=:e and cdsaida=:s", ps)));
    n.field("nuchavenfe").setString(TGetSQL::getStr("select nuchavenfe from saida where cdempresa=:e and cdsaida=:s", ps));
    // The invoice's total and gross weight become the row's cargo, which somarDocumentos adds up
    // once the row is posted.
    n.field("vlcarga").setCurrency(TGetSQL::getCurr("select vltotal from saida where cdempresa=:e and cdsaida=:s", ps));
    n.field("qtcarga").setDouble(TGetSQL::getDouble("select psbruto from saida where cdempresa=:e and cdsaida=:s", ps));
  }, g);
  c_.mdfetransportadora->beforeInsert = [this, e](db::Dataset& x) {
    limite(x, e->qtmdfetransportadora, "condutores", "grdmdfetransportadora");
  };
  c_.mdfetransportadora->onNewRecord = [this](db::Dataset& x) { vincular(x); };
  c_.mdfetransportadora->onValidate("cdtransportadora", [this](db::Field& f) {
    if (f.isNull() || f.asInt64() == 0) return;
    const platform::db::Params ps{{"e", cdempresaMdfe()}, {"t", f.asInt64()}};
    if (TGetSQL::getInt("select count(*) from transportadora where cdempresa=:e and cdtransportadora=:t", ps) == 0)
      falhar("grdmdfetransportadora",
             "Código " + std::to_string(f.asInt64()) + " inexistente na tabela Transportadora");
    // Drivers are entered through the carrier table, so a company ("J") is refused and a CPF is
    // required. Carriers copied from a CT-e by validarCte pass the same checks.
    if (TGetSQL::getStr("select tppessoa from transportadora where cdempresa=:e and cdtransportadora=:t", ps) == "J")
      falhar("grdmdfetransportadora", "Transportadora deve ser pessoa física.");
    const std::string cpf = TGetSQL::getStr("select nucpf from transportadora where cdempresa=:e and cdtransportadora=:t", ps);
    if (cpf.empty()) falhar("grdmdfetransportadora", "CPF não está preenchido no cadastro da transportadora.");
    db::Dataset& x = *c_.mdfetransportadora;
    if (temCampoMdfe(x, "nucpf")) x.field("nucpf").setString(cpf);
    if (temCampoMdfe(x, "nmtransportadora"))
      x.field("nmtransportadora").setString(XRegistro::CodeToName("transportadora", f.asInt64()));
  }, g);
  c_.mdfetransportadora->beforePost = [this](db::Dataset& x) {
    // The field's validator lets 0 and null through so the cell can be cleared. The row is stopped
    // here instead.
    if (int64De(x, "cdtransportadora") == 0) falhar("grdmdfetransportadora", "Motorista é um campo obrigatório.");
  };
  c_.mdfeveiculo->beforeInsert = [this, e](db::Dataset& x) {
    limite(x, e->qtmdfereboque, "reboque", "grdmdfeveiculo");
  };
  c_.mdfeveiculo->onNewRecord = [this](db::Dataset& x) { vincular(x); };
  c_.mdfeveiculo->onValidate("cdveiculo", [this](db::Field& f) {
    db::Dataset& x = *c_.mdfeveiculo;
    if (f.isNull() || f.asInteger() == 0) {
      if (temCampoMdfe(x, "nuplaca")) x.field("nuplaca").setNull();
      return;
    }
    // Compared with the header's vehicle at the moment the trailer is entered, whether typed or
    // brought by a CT-e.
    if (f.asInteger() == intDe(q(), "cdveiculo"))
      falhar("grdmdfeveiculo", "Reboque não pode ser o mesmo veículo do MDFE.");
    if (temCampoMdfe(x, "nuplaca")) x.field("nuplaca").setString(XRegistro::StrdoCodigo("veiculo", "nuplaca", f.asInteger()));
  }, g);
  // Draws the code when the row is posted, not when it is opened, so an abandoned row uses none. A
  // row that already has a code or a key keeps it, which lets stored rows be edited.
  auto codigoAoGravar = [this](db::Query& x, const char* chave, const char* tabela) {
    x.beforePost = [this, chave, tabela](db::Dataset& r) {
      if (intDe(r, chave) == 0) r.field(chave).setInteger(TGerar::GerarCodigo(tabela));
      if (intDe(r, "cdmdfe") == 0 || r.field("cdempresa").isNull()) vincular(r);
    };
  };
  codigoAoGravar(*c_.mdfelacre, "cdmdfelacre", "mdfelacre");
  codigoAoGravar(*c_.mdfeaverbacao, "cdmdfeaverbacao", "mdfeaverbacao");
  codigoAoGravar(*c_.mdfepedagio, "cdmdfepedagio", "mdfepedagio");
  // The handler installed just above is kept and called last, so a toll row refused for a missing
  // supplier or receipt draws no code.
  auto pedagio = c_.mdfepedagio->beforePost;
  c_.mdfepedagio->beforePost = [this, pedagio](db::Dataset& r) {
    if (int64De(r, "cdfornecedor") == 0) falhar("grdmdfepedagio", "fornecedor é um campo obrigatório.");
    if (r.field("nucomprovante").asString().empty())
      falhar("grdmdfepedagio", "número do comprovante é um campo obrigatório.");
    pedagio(r);
  };
  for (const char* f : {"cdfornecedor", "cdresponsavel"})
    c_.mdfepedagio->onValidate(f, [this](db::Field& x) {
      if (x.isNull() || x.asInt64() == 0) return;
      const platform::db::Params ps{{"e", cdempresaMdfe()}, {"f", x.asInt64()}};
      if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f", ps) == 0)
        falhar("grdmdfepedagio", "Código " + std::to_string(x.asInt64()) + " inexistente na tabela Fornecedor");
      // Both the toll supplier and the party responsible for paying must be companies. An empty
      // cell passes here; only the supplier is demanded when the row is posted.
      if (TGetSQL::getStr("select tppessoa from fornecedor where cdempresa=:e and cdfornecedor=:f", ps) != "J")
        falhar("grdmdfepedagio", "Permitido somente fornecedor pessoa jurídica.");
    }, g);
  // Instalments and payment components share one handler. The kind is worked out per pass and
  // captured by value, and it picks the key column and the code sequence.
  for (db::Query* x : {c_.mdfeinfprazo.get(), c_.mdfecomp.get()}) {
    const bool prazo = x == c_.mdfeinfprazo.get();
    x->onNewRecord = [this, prazo](db::Dataset& r) {
      r.field(prazo ? "cdmdfeinfprazo" : "cdmdfecomp").setInteger(TGerar::GerarCodigo(prazo ? "mdfeinfprazo" : "mdfecomp"));
      vincular(r);
      r.field("cdmdfeinfpag").setInteger(1);
    };
  }
  c_.mdfecomp->onValidate("vcomp", [this](db::Field& x) {
    if (!x.isNull() && x.asCurrency() < Currency())
      falhar("grdmdfecomp", nomeDe(*c_.mdfecomp, "vcomp") + " não pode ser negativo.");
  }, g);
}

// Refuses a number already used in the same series of the company: 15 may exist in series 1 and in
// series 2, but not twice in one. It acts on a manifest being inserted that has both number and
// series. The row's own key is excluded from the search.
void TControllerFormMdfe::ValidarNumero() {
  db::Dataset& d = q();
  if (d.state() != db::Dataset::State::Insert || d.field("numdfe").isNull() || intDe(d, "cdserie") == 0) return;
  const std::int64_t outro = TGetSQL::getInt(
      "select first 1 cdmdfe from mdfe where cdempresa=:e and cdserie=:s and numdfe=:n and cdmdfe<>:m",
      {{"e", cdempresaMdfe()}, {"s", intDe(d, "cdserie")}, {"n", intDe(d, "numdfe")}, {"m", intDe(d, "cdmdfe")}});
  if (outro > 0) falhar("edtnumdfe", "Número de MDFE duplicado!");
}

// Copies the part of the form that the record's own checks need, null amounts as zero. It is not a
// full copy of the header: number, vehicle and insurance are left out, so the record must not be
// saved from it.
void TControllerFormMdfe::CopiarParaRegistro(TMDFE& m) const {
  db::Dataset& d = q();
  m.vcontrato = d.field("vcontrato").isNull() ? Currency() : d.field("vcontrato").asCurrency();
  m.vadiant = d.field("vadiant").isNull() ? Currency() : d.field("vadiant").asCurrency();
  m.cdufinicio = intDe(d, "cdufinicio");
  m.cduffim = intDe(d, "cduffim");
  m.cdtpmdfe = intDe(d, "cdtpmdfe");
  m.cdstmdfe = intDe(d, "cdstmdfe");
  if (c_.mdfeinfprazo->active()) m.mdfeinfprazo.Ler(*c_.mdfeinfprazo);
  if (c_.mdfecomp->active()) m.mdfecomp.Ler(*c_.mdfecomp);
  if (c_.mdfeufpercurso->active()) m.mdfeufpercurso.Ler(*c_.mdfeufpercurso);
}

// The last check before the save. It returns false only when the person declines the question
// about neighbouring states; other refusals are thrown. On true, pending detail rows are posted
// and the header and its CT-e rows hold the number.
bool TControllerFormMdfe::Consistir() {
  db::Dataset& d = q();
  if (intDe(d, "cdunidade") == 0) falhar("cbxcdunidade", "unidade é um campo obrigatório.");
  // For issuer type 1 the insurance must name who is responsible, and responsible 2 must also give
  // a CNPJ or CPF.
  if (intDe(d, "cdmdfetpemitente") == 1) {
    if (intDe(d, "cdmdferespseg") == 0)
      falhar("cbxcdmdferespseg", "Responsável pelo seguro é um campo obrigatório.", kSeguradora);
    if (intDe(d, "cdmdferespseg") == 2 && d.field("nucnpjcpf").asString().empty())
      falhar("edtnucnpjcpf",
             "CNPJ/CPF do Responsável pelo seguro é um campo obrigatório,\rquando o Responsável pelo seguro for "
             "\"RESPONSAVEL PELA CONTRATACAO DO SERVICO DE TRANSPORTE\".",
             kSeguradora);
  }
  // The document belongs to responsible 2 alone. One left over after switching back to another
  // option is wiped, so it is not stored.
  if (intDe(d, "cdmdferespseg") != 2 && !d.field("nucnpjcpf").asString().empty()) d.field("nucnpjcpf").setString("");
  // Done before the route is examined, so that a state still being typed counts as a row. Each
  // post runs the detail's own checks, which can stop the save here.
  for (db::Query* x : c_.todas())
    if (x != c_.qry.get() && x->editing()) x->post();

  const std::int32_t ini = intDe(d, "cdufinicio"), fim = intDe(d, "cduffim");
  if (ini == 0) falhar("cbxcdufinicio", "Uf de carregamento é um campo obrigatório.");
  if (fim == 0) falhar("cbxcduffim", "Uf de descarregamento é um campo obrigatório.");
  const bool percurso = c_.mdfeufpercurso->active() && !c_.mdfeufpercurso->isEmpty();
  // Three cases: the same state needs no route and is not questioned; neighbouring states need
  // none, and one that was entered has to be confirmed; any other pair must have at least one
  // state in between.
  if (ini != fim) {
    if (TModelUF::UFSaoLmite(ini, fim)) {
      if (percurso && !pessoa().confirm("Uf de carregamento e descarregamento têm a mesma fronteira.\rDeseja inserir "
                                        "assim mesmo?"))
        return false;
    } else if (!percurso) {
      falhar("grdmdfeufpercurso",
             "Preenchimento UF de percurso de acordo UF de carregamento e UF de descarregamento.");
    }
  }
  // A throwaway record, filled from the form just to run the contract value check on what is
  // typed, before anything is saved.
  TMDFE m;
  CopiarParaRegistro(m);
  m.CheckVContrato();
  // The number is taken after every check has passed, so a refused save does not use one up.
  // reservado_ keeps it for another attempt: if 41 was drawn and the header is without a number
  // again, 41 is reused.
  if (d.field("numdfe").isNull() || intDe(d, "numdfe") == 0) {
    if (reservado_ == 0) reservado_ = ProximoNumeroMDFE(intDe(d, "cdserie"));
    d.field("numdfe").setInteger(reservado_);
  }
  // The CT-e rows carry the manifest's number (the CT-e's cancellation names it).
  db::Dataset& c = *c_.mdfecte;
  if (c.active()) {
    // The filter shows one municipality, so it is lifted to reach the CT-e of the others and then
    // set back as it was.
    const bool filtrado = c.filtered();
    c.setFiltered(false);
    for (c.first(); !c.eof(); c.next())
      if (c.field("numdfe").isNull() || c.field("numdfe").asInteger() != intDe(d, "numdfe")) {
        // Rows that already carry the number are not touched, so saving again without a change of
        // number leaves them alone.
        c.edit();
        c.field("numdfe").setInteger(intDe(d, "numdfe"));
        c.post();
      }
    c.setFiltered(filtrado);
  }
  return true;
}

void TControllerFormMdfe::AtualizarRegistro() {
  db::Dataset& d = q();
  if (!d.active()) return;
  c_.atualizarListas();
  // The NF-e page is offered for issuer type 2 only. It is decided again whenever cdmdfetpemitente
  // changes, including when the manifest's type sets it.
  if (hooks_.paginaVisivel) hooks_.paginaVisivel("NF-e's", !d.isEmpty() && intDe(d, "cdmdfetpemitente") == 2);
}

// Builds the caption from the parts that are filled: number 15 in a status named A and series 1
// adds " 15 (A) Série 1" to fexibe, with the formatted key before the series once there is one.
// The status is shown only beside a number.
std::string TControllerFormMdfe::Titulo() const {
  db::Dataset& d = q();
  std::string t = fexibe;
  if (!d.active() || d.isEmpty()) return t;
  t += " " + (d.field("numdfe").isNull() ? std::string() : d.field("numdfe").asString());
  if (!d.field("numdfe").isNull() && temCampoMdfe(d, "nmstmdfe")) t += " (" + d.field("nmstmdfe").asString() + ")";
  if (const std::string chave = d.field("nuchavenfe").asString(); !chave.empty())
    t += " - Chave " + app::TXRotinas::getchave(chave);
  if (temCampoMdfe(d, "nmserie") && !d.field("nmserie").asString().empty())
    t += " Série " + d.field("nmserie").asString();
  return t;
}

}  // namespace orvane::transport
