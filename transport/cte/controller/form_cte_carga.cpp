// The documents carried of the CT-e form: the cargo weight row, the cargo
// quantity in the company's unit, the repeated-note question and the note date.
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "session/company/orm/empresa.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/formsurface.h"
#include "transport/cte/controller/form_cte.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;

namespace {

const char* const kCargaDocs = "&Informação/Carga";

// The name comes back trimmed and in upper case, because the callers compare it with upper-case
// literals such as "KG".
std::string nomeUnidade(std::int64_t cdunidade) {
  return core::upperAscii(core::trimBlanks(TGetSQL::getStr(
      "select nmunidade from unidade where cdempresa=:e and cdunidade=:u",
      {{"e", session().cdempresa()}, {"u", cdunidade}})));
}

// The table and column names are joined into the SQL text, so they must be literals from the code;
// only the company and the searched value are bound. When several rows share the name, the lowest
// code wins. Callers read 0 as "not found".
std::int64_t codigoPorNome(const char* tabela, const char* codigo, const char* nome, const std::string& valor) {
  return TGetSQL::getInt(std::string("select first 1 ") + codigo + " from " + tabela + " where cdempresa=:e and upper(" +
                             nome + ")=:n order by " + codigo,
                         {{"e", session().cdempresa()}, {"n", core::upperAscii(valor)}});
}

// Expects a name already in upper case, as nomeUnidade returns it.
bool tonelada(const std::string& u) { return u == "TN" || u == "TON"; }

}  // namespace

// Gives 0 when the cargo rows are closed or empty, or when no row has a usable unit. With the
// company in KG, a row of 2.5 TON gives 2500; with the company in TON, a row of 2500 KG gives 2.5.
double TControllerFormCte::QtCargaUnidadeEmpresa() const {
  db::Dataset& c = *c_.cteqtdcarga;
  if (!c.active() || c.isEmpty()) return 0;
  const std::string empresa = core::upperAscii(sessaoCte().Empresa().nmunidadectecarga);
  // The first row in a usable unit gives the quantity: the rows are measures of
  // one cargo (gross, cubed, declared weight...), not parts to be added.
  double total = 0;
  // The walk moves the dataset's cursor, so the current row is remembered here and put back after
  // the loop.
  const int atual = c.recNo();
  for (c.first(); !c.eof(); c.next()) {
    const std::string u = nomeUnidade(c.field("cdunidade").asInt64());
    const double q = c.field("qtitem").asDouble();
    if (u == empresa) total = q;
    else if (tonelada(u) && empresa == "KG") total = q * 1000;
    else if (u == "KG" && tonelada(empresa)) total = q / 1000;
    else continue;
    break;
  }
  if (atual > 0) c.setRecNo(atual);
  return total;
}

void TControllerFormCte::ValorMercadoriaDosDocumentos() {
  db::Dataset& d = q();
  core::Currency total;
  for (db::Dataset* docs : {static_cast<db::Dataset*>(c_.cteinfdocnfe.get()), static_cast<db::Dataset*>(c_.cteinfdocnota.get()),
                            static_cast<db::Dataset*>(c_.cteinfdocoutro.get())}) {
    if (!docs->active() || docs->isEmpty()) continue;
    // A row still being edited is posted first, so that its typed value is part of the sum.
    if (docs->editing()) docs->post();
    const int atual = docs->recNo();
    for (docs->first(); !docs->eof(); docs->next())
      if (!docs->field("vltotal").isNull()) total += docs->field("vltotal").asCurrency();
    if (atual > 0) docs->setRecNo(atual);
  }
  // The total is written even when no document carries a value, so the goods value then becomes
  // zero.
  if (!d.editing()) d.edit();
  d.field("vlmercadoria").setCurrency(total);
}

// Leaves the cargo rows untouched when they are closed, when the company's unit has no code, or
// when neither weight measure is registered.
void TControllerFormCte::AtualizarPesoCarga() {
  db::Dataset& c = *c_.cteqtdcarga;
  if (!c.active()) return;
  const std::string nome = sessaoCte().Empresa().nmunidadectecarga;
  const std::int64_t unidade = nome.empty() ? 0 : codigoPorNome("unidade", "cdunidade", "nmunidade", nome);
  if (unidade == 0) return;
  const std::int64_t peso = codigoPorNome("ctetpmedida", "cdctetpmedida", "nmctetpmedida", "peso");
  const std::int64_t bruto = codigoPorNome("ctetpmedida", "cdctetpmedida", "nmctetpmedida", "peso bruto");
  if (peso == 0 && bruto == 0) return;
  TcteinfdocnfeList nfe;
  {
    const int atual = c_.cteinfdocnfe->recNo();
    nfe.Ler(*c_.cteinfdocnfe);
    if (atual > 0) c_.cteinfdocnfe->setRecNo(atual);
  }
  TcteinfdocnotaList notas;
  if (c_.cteinfdocnota->active()) {
    const int atual = c_.cteinfdocnota->recNo();
    notas.Ler(*c_.cteinfdocnota);
    if (atual > 0) c_.cteinfdocnota->setRecNo(atual);
  }
  double bruto_total = 0;
  for (const auto& r : nfe.items) bruto_total += r->psbruto;
  for (const auto& r : notas.items) bruto_total += r->psbruto;
  bool achou = false;
  // The test for m != 0 matters when only one measure is registered: the missing one is 0 here,
  // and a row without a measure would otherwise match it.
  for (c.first(); !c.eof(); c.next()) {
    const std::int64_t m = c.field("cdctetpmedida").asInt64();
    if (c.field("cdunidade").asInt64() == unidade && m != 0 && (m == peso || m == bruto)) {
      achou = true;
      break;
    }
  }
  // The break above left the cursor on the matching row, so this edit changes that row.
  if (achou) {
    c.edit();
  } else {
    c.append();
    c.field("cdunidade").setInt64(unidade);
    c.field("cdctetpmedida").setInt64(peso != 0 ? peso : bruto);
  }
  // The weight replaces the old quantity, so running this again does not accumulate: NF-e rows of
  // 100 and 250 plus a note of 50 give 400 each time.
  c.field("qtitem").setDouble(bruto_total);
  c.post();
}

// Runs as each field is validated, so it waits until both number and series are filled.
void TControllerFormCte::ChecarNotaRepetida(db::Dataset& linha, const std::string& tabela) {
  const std::string numero = linha.field("nunota").asString(), serie = linha.field("nuserie").asString();
  if (numero.empty() || serie.empty()) return;
  // The query below compares notes by sender, so without one the check cannot be made.
  const std::int64_t remetente = q().field("cdremetente").asInt64();
  if (remetente == 0) {
    if (tela_.has("edtcdremetente")) tela_.setFocus("edtcdremetente");
    throw core::ValidationError("Preencha o campo Remetente \rantes de preencher as informações da nota.");
  }
  // Reduces the argument to one of two literals before it is joined into the SQL text.
  const std::string t = tabela == "cteinfdocnota" ? "cteinfdocnota" : "cteinfdocnfe";
  // The CT-e being edited is excluded, so its own stored rows do not count as repeats.
  const std::int64_t n = TGetSQL::getInt(
      "select count(*) from " + t + " n inner join cte c on c.cdempresa=n.cdempresa and c.cdcte=n.cdcte where "
      "n.cdempresa=:e and n.nunota=:n and n.nuserie=:s and c.cdremetente=:r and n.cdcte<>:c",
      {{"e", session().cdempresa()}, {"n", numero}, {"s", serie}, {"r", remetente},
       {"c", q().field("cdcte").asInt64()}});
  // Any answer other than Yes aborts the validation.
  if (n > 0 && session().interaction().ask(core::MessageKind::Information, "Número da Nota repetido.\rDeseja continuar?",
                                           core::ButtonYes | core::ButtonNo) != core::ButtonYes)
    throw core::Abort();
}

// An empty date passes, and so does a note issued on the same day as the CT-e; only a later one is
// refused.
void TControllerFormCte::ChecarDataNota(db::Dataset& linha) {
  if (linha.field("dtemissao").isNull()) return;
  if (linha.field("dtemissao").asDate() > q().field("dtemissao").asDate())
    falhar("grdcteinfdocnfe",
           "Data de emissão da nota fiscal não pode ser maior do a data do CTE.\rAltere o valor para continuar.",
           kCargaDocs);
}

// The handlers capture this controller, so they must not run after it is destroyed.
void TControllerFormCte::LigarCarga() {
  db::Query& nfe = *c_.cteinfdocnfe;
  db::Query& nota = *c_.cteinfdocnota;
  for (const char* f : {"nuchavenfe", "nuserie", "nunota"})
    nfe.onValidate(f, [this](db::Field&) { ChecarNotaRepetida(*c_.cteinfdocnfe, "cteinfdocnfe"); }, "cte");
  for (const char* f : {"nuserie", "nunota"})
    nota.onValidate(f, [this](db::Field&) { ChecarNotaRepetida(*c_.cteinfdocnota, "cteinfdocnota"); }, "cte");
  // The pointer d is captured by value, so each handler keeps checking its own dataset after the
  // loop ends.
  for (db::Query* d : {c_.cteinfdocnfe.get(), c_.cteinfdocnota.get(), c_.cteinfdocoutro.get()})
    d->onValidate("dtemissao", [this, d](db::Field&) { ChecarDataNota(*d); }, "cte");
}

}  // namespace orvane::transport
