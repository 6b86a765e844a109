// The carrier grid of the CT-e form's "Rodoviário" tab: the driver, the
// vehicles and their owner, the freight with its deductions and withholdings,
// the supplier advance, the axles and the owner's payable.
#include <cmath>

#include "session/rotina/strings.h"
#include "core/arredondamento.h"
#include "core/errors.h"
#include "finance/bank/advances/model/adiantamentos.h"
#include "finance/bank/advances/orm/adntfornecedor.h"
#include "finance/bank/settlements/controller/entradas.h"
#include "masterdata/carriers/orm/transportadora.h"
#include "masterdata/carriers/orm/veiculo.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/uf.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/dfe/inscricaoestadual.h"
#include "platform/widgets/formsurface.h"
#include "transport/cte/controller/form_cte.h"
#include "transport/cte/model/ctetransportadora.h"

namespace orvane::transport {

namespace db = platform::db;
using namespace persistence;
using core::Currency;

namespace {

const char* const kRodoviario = "Rodo&viário";
const char* const kGrupoFrete = "frete";
const char* const kSaldoNegativo = "Valor do Saldo não pode ser negativo.\rAltere os valores parar poder continuar.";

const masterdata::TEmpresa& empresa() { return sessaoCte().Empresa(); }

// A code counts as unset when it is null, empty or the exact text "0". The test is on text, so
// "00" counts as filled.
bool vazioFrete(db::Field f) { return f.isNull() || f.asString().empty() || f.asString() == "0"; }

}  // namespace

// Hooks the carrier grid's events and field validations. The afterOpen, onNewRecord, beforeInsert
// and beforeDelete handlers found here are captured and still called, while beforePost, afterPost,
// afterDelete and afterScroll are replaced. A second call would wrap the wrappers again. The
// validations are registered under kGrupoFrete, the same name SuspendHandlers takes when a method
// writes fields without setting them off.
void TControllerFormCte::LigarFretes() {
  db::Query& t = *c_.ctetransportadora;
  // The handlers below write these looked-up columns, so their read-only mark has to go. A column
  // that the query does not return is skipped.
  auto liberar = [](db::Dataset& ds) {
    for (const char* f : {"nmtransportadora", "nmproprietario", "tppessoa"})
      if (ds.fieldIndex(f) >= 0) ds.setReadOnly(f, false);
  };
  // A query that is already open will not raise afterOpen for this opening, so it is treated at
  // once. Later openings go through the hook.
  if (t.active()) liberar(t);
  auto abrir = t.afterOpen;
  t.afterOpen = [abrir, liberar](db::Dataset& ds) {
    if (abrir) abrir(ds);
    liberar(ds);
  };
  auto novo = t.onNewRecord;
  // The earlier handler runs first, so the RPA note and the "S" set here win over what it may have
  // put in those two fields.
  t.onNewRecord = [novo](db::Dataset& n) {
    if (novo) novo(n);
    n.field("dsobservacao").setString(sessaoCte().Empresa().dscteobservacaorpa);
    n.field("bocalcularimposto").setString("S");
  };
  // A line needs a carrier and an owner, and its balance may be zero but not negative. These
  // checks run at post because the fields can be filled in any order before it.
  t.beforePost = [this](db::Dataset& n) {
    if (n.field("cdtransportadora").asInt64() == 0)
      falhar("grdctetransportadora", "código da transportadora é um campo obrigatório.", kRodoviario);
    // "proprietario" unaccented, as the refusal has always read.
    if (n.field("cdproprietario").asInt64() == 0)
      falhar("grdctetransportadora", "código da proprietario é um campo obrigatório.", kRodoviario);
    if (n.field("vlsaldo").asCurrency() < Currency()) falhar("grdctetransportadora", kSaldoNegativo, kRodoviario);
  };
  t.afterPost = [this](db::Dataset&) { AtualizarEixos(); };
  t.afterDelete = [this](db::Dataset&) { AtualizarEixos(); };
  // Carrier lines are added and removed only on a CT-e of a full load ("Indicador Lotação").
  auto antesInserir = t.beforeInsert;
  // The load test comes before the captured handler, so a refused insertion leaves no side effect
  // of that handler behind. The delete hook below keeps the same order.
  t.beforeInsert = [this, antesInserir](db::Dataset& ds) {
    if (!lotacao()) throw core::Abort();
    if (antesInserir) antesInserir(ds);
  };
  auto antesExcluir = t.beforeDelete;
  t.beforeDelete = [this, antesExcluir](db::Dataset& ds) {
    if (!lotacao()) throw core::Abort();
    if (antesExcluir) antesExcluir(ds);
  };
  // The actions depend on the full-load flag and on the current line, so both a change of the flag
  // and a move to another line recompute them.
  q().onValidate("boindicadorlotacao", [this](db::Field&) { AplicarAcoesFrete(); }, kGrupoFrete);
  t.afterScroll = [this](db::Dataset&) { AplicarAcoesFrete(); };

  const std::string g = kGrupoFrete;
  // Choosing a carrier fills its name and the plates of its vehicles. The vehicle codes and the
  // owner are not written here: they follow from the plates through validarPlaca. Clearing the
  // carrier blanks the names, the owner and the three vehicle codes.
  t.onValidate("cdtransportadora", [this](db::Field& f) {
    db::Dataset& n = *c_.ctetransportadora;
    if (vazioFrete(f)) {
      for (const char* c : {"nmtransportadora", "nmproprietario", "tppessoa", "nudependentes", "cdproprietario",
                            "cdveiculo", "cdveiculocarreta", "cdveiculocarreta2"})
        n.field(c).setNull();
      return;
    }
    masterdata::TTransportadora m;
    if (!m.Select(f.asInt64()))
      falhar("grdctetransportadora", "Código " + f.asString() + " inexistente na tabela Transportadora", kRodoviario);
    // This check stands before the first write, so a carrier it refuses has not yet changed the
    // name or the plates.
    m.ConsistirDtVencimentoCNH();
    n.field("nmtransportadora").setString(m.nmtransportadora);
    const std::pair<std::int32_t, const char*> placas[] = {
        {m.cdveiculo, "nuplaca"}, {m.cdveiculocarreta, "nuplacacarreta"}, {m.cdveiculocarreta2, "nuplacacarreta2"}};
    for (const auto& [cd, campo] : placas) {
      // A vehicle code of 0 means the carrier has no such vehicle, and the plate already on the
      // line is left alone.
      if (cd == 0) continue;
      masterdata::TVeiculo v;
      if (v.Select(cd) && !v.nuplaca.empty()) n.field(campo).setString(v.nuplaca);
    }
  }, g);
  // Only the first plate passes true: that vehicle decides the owner of the line, while the two
  // trailer plates just resolve to their codes.
  t.onValidate("nuplaca", [this](db::Field&) { validarPlaca("nuplaca", "cdveiculo", true); }, g);
  t.onValidate("nuplacacarreta", [this](db::Field&) { validarPlaca("nuplacacarreta", "cdveiculocarreta", false); }, g);
  t.onValidate("nuplacacarreta2", [this](db::Field&) { validarPlaca("nuplacacarreta2", "cdveiculocarreta2", false); },
               g);
  t.onValidate("cdproprietario", [this](db::Field&) { validarProprietario(); }, g);
  for (const char* campo : {"vlfrete", "vlpedagio", "vladiantamento", "vldesconto", "vlacrescimo", "vlseguroambiental",
                            "vldescontoextra", "bocalcularimposto"}) {
    // The name is copied into the closure because CalcularTransportadora must know which field was
    // edited to decide what to derive from what.
    const std::string nome = campo;
    t.onValidate(campo, [this, nome](db::Field&) { CalcularTransportadora(nome); }, g);
  }
  // The sign is checked before the calculation, so a negative rate never reaches the derived
  // values.
  t.onValidate("prdesconto", [this](db::Field& f) {
    if (f.asDouble() < 0) falhar("grdctetransportadora", "% do desconto não pode ser negativo.", kRodoviario);
    CalcularTransportadora("prdesconto");
  }, g);
  // Derives the freight from a price per unit of load. Zero gives a zero freight without reading
  // the quantity.
  t.onValidate("vlfretepeso", [this](db::Field& f) {
    db::Dataset& n = *c_.ctetransportadora;
    if (f.asCurrency().isZero()) {
      n.field("vlfrete").setCurrency(Currency());
      return;
    }
    // raw() is an integer in units of 1/kScale, so it is divided back before the multiplication,
    // and rounding happens once, at the end. A price of 100.00 on a quantity of 2.5 gives 250.00.
    const long double v = static_cast<long double>(f.asCurrency().raw()) / Currency::kScale * QtCargaUnidadeEmpresa();
    n.field("vlfrete").setCurrency(core::arredondarPar(static_cast<double>(v)));
  }, g);
  // Ties a supplier advance to the line. The checks go from what the line itself knows (owner,
  // balance) to what needs the database (existence, supplier, open balance). Clearing the advance
  // clears the amount used as well.
  t.onValidate("cdadntfornecedor", [this](db::Field& f) {
    db::Dataset& n = *c_.ctetransportadora;
    if (vazioFrete(f)) {
      db::SuspendHandlers s(n, kGrupoFrete);
      n.field("vlutilizado").setNull();
      return;
    }
    const std::int64_t dono = n.field("cdproprietario").asInt64();
    if (dono == 0) falhar("grdctetransportadora", "Não está identificado o proprietário do veiculo.", kRodoviario);
    const Currency saldo = n.field("vlsaldo").asCurrency();
    if (saldo.isZero()) falhar("grdctetransportadora", "Valor do Saldo está zerado.", kRodoviario);
    const db::Params p{{"e", session().cdempresa()}, {"a", f.asInt64()}};
    if (TGetSQL::getInt("select count(*) from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a", p) == 0)
      falhar("grdctetransportadora",
             "Código " + f.asString() + " de adiantamento de fornecedor inexistente.", kRodoviario);
    // fornecedorDoDono answers 0 when the owner matches no supplier, so an advance that belongs to
    // a supplier is refused in that case too.
    if (TGetSQL::getInt("select cdfornecedor from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a", p) !=
        fornecedorDoDono(dono))
      falhar("grdctetransportadora", "Adiantamento pertence a um fornecedor diferente do proprietario.", kRodoviario);
    const Currency adiantamento =
        TGetSQL::getCurr("select vlsaldo from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a", p);
    db::SuspendHandlers s(n, kGrupoFrete);
    // The smaller of the two balances is proposed: a freight balance of 800.00 against an advance
    // of 500.00 gives 500.00, and one of 300.00 gives 300.00. With handlers suspended, the
    // vlutilizado check is not run on a value that already fits.
    n.field("vlutilizado").setCurrency(saldo < adiantamento ? saldo : adiantamento);
  }, g);
  // An amount without an advance is wiped instead of refused. Otherwise it has two ceilings, the
  // balance of the freight and that of the advance, and may equal either. With 800.00 and 500.00,
  // typing 600.00 passes the first test and fails the second.
  t.onValidate("vlutilizado", [this](db::Field& f) {
    db::Dataset& n = *c_.ctetransportadora;
    if (vazioFrete(n.field("cdadntfornecedor"))) {
      if (!f.isNull()) {
        db::SuspendHandlers s(n, kGrupoFrete);
        f.setNull();
      }
      return;
    }
    const Currency v = f.asCurrency(), saldo = n.field("vlsaldo").asCurrency();
    auto rs = [](Currency c) { return app::TXStr::FormatarMoedaRs(c, 0, ""); };
    if (v > saldo)
      falhar("grdctetransportadora",
             "Valor utilizado (" + rs(v) + ") maior do que o saldo (" + rs(saldo) + ") do frete.", kRodoviario);
    const Currency adiantamento =
        TGetSQL::getCurr("select vlsaldo from adntfornecedor where cdempresa=:e and cdadntfornecedor=:a",
                         {{"e", session().cdempresa()}, {"a", n.field("cdadntfornecedor").asInt64()}});
    if (v > adiantamento)
      falhar("grdctetransportadora",
             "Valor utilizado (" + rs(v) + ") maior do que o saldo (" + rs(adiantamento) + ") do adiantamento.",
             kRodoviario);
  }, g);
}

// Carriers and suppliers are separate tables, so the owner is matched by document: nucpf for a
// person of type "F", nucnpj for the others. Returns 0 when the owner is unknown, has no document
// or has no supplier with that document in this company.
std::int64_t TControllerFormCte::fornecedorDoDono(std::int64_t cdproprietario) const {
  masterdata::TTransportadora dono;
  if (!dono.Select(cdproprietario)) return 0;
  const bool fisica = dono.tppessoa == "F";
  const std::string doc = fisica ? dono.nucpf : dono.nucnpj;
  if (doc.empty()) return 0;
  return TGetSQL::getInt(std::string("select first 1 cdfornecedor from fornecedor where cdempresa=:e and ") +
                             (fisica ? "nucpf" : "nucnpj") + "=:d",
                         {{"e", session().cdempresa()}, {"d", doc}});
}

// Writes the owner's descriptive columns, or clears them for a null pointer. It leaves
// cdproprietario alone, which is up to the caller.
void TControllerFormCte::mostrarDono(const masterdata::TTransportadora* dono) {
  db::Dataset& n = *c_.ctetransportadora;
  db::SuspendHandlers s(n, kGrupoFrete);
  if (!dono) {
    for (const char* c : {"nmproprietario", "tppessoa", "nudependentes"}) n.field(c).setNull();
    return;
  }
  n.field("nmproprietario").setString(dono->nmtransportadora);
  n.field("tppessoa").setString(dono->tppessoa);
  n.field("nudependentes").setInteger(dono->nudependentes);
}

// Turns a typed plate into a vehicle code, within the current company. For the first vehicle
// (cavalo) it goes on to the owner and the recalculation. The code after each falhar relies on it
// not returning.
void TControllerFormCte::validarPlaca(const char* campo, const char* cdcampo, bool cavalo) {
  db::Dataset& n = *c_.ctetransportadora;
  const std::string placa = n.field(campo).asString();
  if (placa.empty()) {
    n.field(cdcampo).setNull();
    if (cavalo) {
      mostrarDono(nullptr);
      // The owner's columns were just cleared, so the code is nulled with handlers suspended and
      // validarProprietario does not repeat that work.
      db::SuspendHandlers s(n, kGrupoFrete);
      n.field("cdproprietario").setNull();
    }
    return;
  }
  const std::int64_t cd = TGetSQL::getInt("select first 1 cdveiculo from veiculo where cdempresa=:e and nuplaca=:p",
                                          {{"e", session().cdempresa()}, {"p", placa}});
  masterdata::TVeiculo v;
  if (cd == 0 || !v.Select(cd))
    falhar("grdctetransportadora", "Código " + placa + " inexistente na tabela Veículo", kRodoviario);
  // The vehicle's own check comes before its code is written to the line.
  v.ConsistirCTe();
  n.field(cdcampo).setInteger(v.cdveiculo);
  if (!cavalo) return;
  if (v.cdtransportadora == 0)
    falhar("grdctetransportadora", "O veículo " + placa + " não tem um proprietário associado.", kRodoviario);
  masterdata::TTransportadora dono;
  if (!dono.Select(v.cdtransportadora))
    falhar("grdctetransportadora",
           "Código " + std::to_string(v.cdtransportadora) + " inexistente na tabela Transportadora", kRodoviario);
  // A company owner's state registration is checked against its state.
  if (dono.tppessoa == "J" && (dono.nuinscest.empty() ||
      !platform::dfe::inscricaoEstadualValida(dono.nuinscest, sessaoCte().Uf().sguf(dono.cduf))))
    falhar("grdctetransportadora", "Número da Inscrição Estadual inválida do dono do veículo.", kRodoviario);
  // The order matters: CalcularTransportadora reads both the owner code and tppessoa from the
  // line, so they must already hold the new owner.
  n.field("cdproprietario").setInt64(dono.cdtransportadora);
  mostrarDono(&dono);
  CalcularTransportadora("cdproprietario");
}

// Refreshes what depends on the owner. A code of 0 or one not found clears the display without an
// error.
void TControllerFormCte::validarProprietario() {
  db::Dataset& n = *c_.ctetransportadora;
  const std::int64_t cd = n.field("cdproprietario").asInt64();
  masterdata::TTransportadora dono;
  if (cd == 0 || !dono.Select(cd)) {
    mostrarDono(nullptr);
    return;
  }
  // The tax regime is demanded only from owners that are not of type "F", and only when the
  // company has this rule switched on.
  if (dono.tppessoa != "F" && dono.tpregime.empty() && empresa().boctetransportadoratpregime == "S")
    falhar("grdctetransportadora",
           "Obrigatório identificar o tipo de regime da transportadora proprietária do veículo.", kRodoviario);
  mostrarDono(&dono);
  const std::int64_t fornecedor = fornecedorDoDono(cd);
  if (fornecedor == 0) return;
  // An owner who is a supplier with open advances sees them; the one to use
  // is then taken in the line's advance column.
  finance::TAdntFornecedorList abertos;
  // The chooser is a callback that may not be set, in which case the advances are not even looked
  // up.
  const auto& escolher = finance::entradasBaixa().EscolherAdiantamento;
  if (escolher &&
      finance::TModelAdntfornecedor::fornecedorPossuiAdiantamento(session().cdempresa(), fornecedor, abertos) &&
      !abertos.empty())
    escolher("Proprietário possui adiantamento", nullptr, &abertos);
  // The owner's own discount rate.
  if (dono.prdesconto > 0) {
    // Suspended so that the prdesconto handler does not start a calculation in the middle of the
    // owner change; validarPlaca runs one when it is done.
    db::SuspendHandlers s(n, kGrupoFrete);
    n.field("prdesconto").setDouble(dono.prdesconto);
  }
}

// Loads the line into a model, lets CalcularIRRF derive the deductions and the balance, and writes
// the results back. emFrete_ stops a nested call. A typed discount of 50.00 on a freight of
// 3000.00 keeps a rate of 1.6666... percent; both raw values share one scale, so it cancels out.
void TControllerFormCte::CalcularTransportadora(const std::string& campo) {
  if (emFrete_) return;
  db::Dataset& n = *c_.ctetransportadora;
  TCTETransportadora r;
  r.Select(n);
  r.cdcte = q().field("cdcte").asInteger();
  // The person type affects the withholdings. It is taken from the line if present and otherwise
  // from the owner's record.
  std::string tppessoa = n.fieldIndex("tppessoa") >= 0 ? n.field("tppessoa").asString() : std::string();
  if (tppessoa.empty() && r.cdproprietario != 0) {
    masterdata::TTransportadora dono;
    if (dono.Select(r.cdproprietario)) tppessoa = dono.tppessoa;
  }
  r.CalcularIRRF(q().field("dtemissao").asDate(), tppessoa, campo, q().field("vlfrete").asCurrency());
  // The CT-e form keeps the rate of a typed discount unrounded.
  if (campo == "vldesconto" && !r.vlfrete.isZero())
    r.prdesconto = static_cast<double>(static_cast<long double>(r.vldesconto.raw()) / r.vlfrete.raw() * 100);
  // Set together with the suspension, so that the writes below cannot start another calculation.
  // Both exits must lower it again, or later edits would no longer recalculate.
  emFrete_ = true;
  db::SuspendHandlers s(n, kGrupoFrete);
  try {
    // Writes only a null or different value, so unchanged fields are not touched, and a null with
    // a computed zero becomes zero.
    auto valor = [&](const char* f, Currency v) {
      if (n.field(f).isNull() || n.field(f).asCurrency() != v) n.field(f).setCurrency(v);
    };
    valor("vldesconto", r.vldesconto);
    if (n.field("prdesconto").asDouble() != r.prdesconto) n.field("prdesconto").setDouble(r.prdesconto);
    valor("vlsestsenat", r.vlsestsenat);
    valor("vlinss", r.vlinss);
    valor("vlirrf", r.vlirrf);
    valor("vlbaseirpf", r.vlbaseirpf);
    valor("vldependente", r.vldependente);
    valor("vladiantamento", r.vladiantamento);
    valor("vlsaldo", r.vlsaldo);
  } catch (...) {
    emFrete_ = false;
    throw;
  }
  emFrete_ = false;
}

// Recounts the axles over the whole grid after a line is posted or deleted, instead of adjusting
// the old total.
void TControllerFormCte::AtualizarEixos() {
  db::Dataset& n = *c_.ctetransportadora;
  TctetransportadoraList l;
  {
    const int atual = n.recNo();
    l.Ler(n);
    // Reading the list goes through the dataset, so the user's line is restored. An empty grid has
    // no position to return to.
    if (atual > 0) n.setRecNo(atual);
  }
  std::int32_t eixos = 0;
  // GetQtEixos works on the loaded vehicles, so the three records are fetched first. Lines giving
  // 5 and 3 axles make a total of 8.
  for (auto& r : l.items) {
    r->veiculo.Select(r->cdveiculo);
    r->veiculocarreta.Select(r->cdveiculocarreta);
    r->veiculocarreta2.Select(r->cdveiculocarreta2);
    eixos += r->GetQtEixos();
  }
  db::Dataset& d = q();
  // An equal total returns before edit(), so the CT-e row is not put into edit for nothing.
  if (d.field("qteixos").asInteger() == eixos) return;
  if (!d.editing()) d.edit();
  d.field("qteixos").setInteger(eixos);
}

// Decides which payable actions the current line allows. The CT-e must be authorised. The two
// exclude each other: generating needs no payable yet (cdautpagto 0), an owner and a positive
// freight, while settling needs an existing payable with an open balance.
TControllerFormCte::AcoesFrete TControllerFormCte::acoesFrete() const {
  AcoesFrete a;
  db::Dataset& d = q();
  db::Dataset& n = *c_.ctetransportadora;
  if (!d.active() || d.isEmpty() || !n.active() || n.isEmpty()) return a;
  if (d.field("nustdocumento").asString() != stcte::autorizado) return a;
  const std::int64_t autpagto = n.field("cdautpagto").asInt64();
  a.gerar = autpagto == 0 && n.field("cdproprietario").asInt64() != 0 && n.field("vlfrete").asCurrency() > Currency();
  a.baixar = autpagto != 0 &&
             TGetSQL::getCurr("select vlsaldo from autpagto where cdempresa=:e and cdautpagto=:a",
                              {{"e", session().cdempresa()}, {"a", autpagto}}) > Currency();
  return a;
}

void TControllerFormCte::AplicarAcoesFrete() {
  const AcoesFrete a = acoesFrete();
  // Adding and removing lines needs the CT-e in edit; the payable actions below do not.
  const bool linhas = q().editing() && lotacao();
  for (const char* n : {"actctetransportadorainserir", "actctetransportadoraexcluir"})
    if (tela_.has(n)) tela_.setEnabled(n, linhas);
  if (tela_.has("actgerarautpagto")) tela_.setEnabled("actgerarautpagto", a.gerar);
  if (tela_.has("actbaixarautpagto")) tela_.setEnabled("actbaixarautpagto", a.baixar);
}

// The permission is computed again here, so the result does not depend on how fresh the button's
// state is. Returns false on an empty grid.
bool TControllerFormCte::GerarContasPagar() {
  db::Dataset& n = *c_.ctetransportadora;
  if (!n.active() || n.isEmpty()) return false;
  if (!acoesFrete().gerar)
    throw core::ValidationError("Contas a Pagar já foi gerado para o frete deste motorista.");
  const bool gerou = TModelCTETransportadora::GerarAutpagtoLinha(q().field("cdcte").asInteger(),
                                                                 n.field("cdtransportadora").asInt64());
  if (gerou) session().interaction().inform("Contas a Pagar gerado!");
  return gerou;
}

// Checks what the RPA needs, throwing on the first gap. The result says whether it is to be
// printed: both the CT-e and the company must say "S", and false is no error.
bool TControllerFormCte::ConsistirRPA() {
  db::Dataset& d = q();
  db::Dataset& n = *c_.ctetransportadora;
  if (n.active() && !n.isEmpty() && n.field("cdproprietario").asInt64() != 0) {
    masterdata::TTransportadora dono;
    if (dono.Select(n.field("cdproprietario").asInt64()) && dono.tppessoa == "F" && dono.nuinss.empty())
      throw core::ValidationError("Número do INSS não está preenchido no Proprietário.");
  }
  if (empresa().bocteseguradora == "S" && (!n.active() || n.isEmpty() || n.field("nuseguradora").asString().empty()))
    throw core::ValidationError("Número da seguradora é um campo obrigatório na guia Rodoviário.");
  if (d.field("nuchavenfe").asString().empty()) throw core::ValidationError("CTE ainda não foi enviado.");
  return d.field("boimpressaorpa").asString() == "S" && empresa().bocteimpressaorpa == "S";
}

bool TControllerFormCte::lotacao() const { return q().field("boindicadorlotacao").asString() == "S"; }

}  // namespace orvane::transport
