// The header rules of the service-order form: type, customer, supplier,
// equipment, employees, durations, collection type and the order's discount.
#include "services/orders/controller/form_ordserv.h"

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "services/orders/controller/ordserv.h"
#include "services/orders/orm/ordserv.h"

namespace orvane::services {

namespace db = platform::db;
using persistence::TGetSQL;

namespace {

// Ties the header fields of a service order to their rules through handlers on the order dataset,
// so that typing a value brings in whatever follows from it. Validate handlers can refuse a value
// by throwing, change handlers react once it is taken, and screen work goes out through the
// aoMudar hooks when they are set. Handlers are registered in named groups, so a rule that writes
// back into a watched field can silence a group meanwhile. The two order discount rules derive
// each other's field and end in RecalcularTotais. Nothing reacts until instalar has run, which
// also attaches the rules of the detail lists.
constexpr const char* kRegrasOrdserv = "regras-ordserv";

// The employee roles of the header, each with the name the header query joins.
struct PapelFuncionario {
  const char* codigo;
  const char* nome;
};
// A new role needs only a row here, as instalar attaches the same rule to each pair. A misspelt
// name column would go unnoticed, because escreverJuntado skips a column the dataset lacks.
constexpr PapelFuncionario kPapeis[] = {
    {"cdfuncionarioatendente", "nmfuncionarioatendente"},
    {"cdfuncionariotecnico", "nmfuncionariotecnico"},
    {"cdfuncionariovendedor", "nmfuncionariovendedor"},
    {"cdfuncionarioconserto", "nmfuncionarioconserto"},
    {"cdfuncionarioentregue", "nmfuncionarioentregue"},
    {"cdfuncionarioorcado", "nmfuncionarioorcado"},
    {"cdfuncionariodevolvidoconserto", "nmfuncionariodevolvidoconserto"},
};

// Null and blanks-only text both count as empty. A typed 0 does not: it goes on to the lookup and
// is judged there.
bool vazioOs(const db::Field& f) { return f.isNull() || core::trimBlanks(f.asString()).empty(); }

// Never returns, so callers carry on below the call as if the code exists. The field name travels
// with the error.
[[noreturn]] void inexistenteOs(const std::string& codigo, const std::string& tabela, const std::string& campo) {
  throw core::ValidationError("Código " + codigo + " inexistente na tabela " + tabela, campo);
}

}  // namespace

// The struct holds references, so the datasets must outlive the controller. The handlers attached
// by instalar capture this, so the controller must also stay in place for as long as the datasets
// can call them.
TControllerFormOrdserv::TControllerFormOrdserv(TDadosFormOrdserv d) : d_(d) {}

// Lifts the read-only mark for this one write and puts it back only if it was set. A column the
// query does not join is skipped, which lets one rule serve datasets with different columns.
void TControllerFormOrdserv::escreverJuntado(db::Dataset& ds, const char* campo, const core::Value& v) {
  if (!ds.hasField(campo)) return;
  const bool travado = ds.field(campo).def().readOnly;
  if (travado) ds.setReadOnly(campo, false);
  ds.field(campo).setValue(v);
  if (travado) ds.setReadOnly(campo, true);
}
TControllerFormOrdserv::~TControllerFormOrdserv() = default;

// Works on milliseconds of the day: 08:30 to 10:00 is 36,000,000 - 30,600,000 = 5,400,000 ms,
// giving 01:30.
core::Time TControllerFormOrdserv::Duracao(core::Time inicio, core::Time fim) {
  return core::Time(core::DateTime::fromMs(fim.msOfDay() - inicio.msOfDay()));
}

void TControllerFormOrdserv::instalar() {
  db::Query& q = d_.qry;
  // An inactive type throws here, before the change handler below lays out the screen or copies a
  // remark.
  q.onValidate("cdtpordserv", [this](db::Field& f) { tipo(f); }, kRegrasOrdserv);
  q.onChange(
      "cdtpordserv",
      [this](db::Field& f) {
        if (vazioOs(f)) return;
        if (aoMudarTipo) aoMudarTipo();
        // Only a type that has a remark overwrites the order's; otherwise the text already there
        // stays.
        const std::string obs = persistence::XRegistro::CodeToName("tpordserv", f.asString(), "dsobservacao");
        if (!obs.empty()) d_.qry.field("dsobservacao").setString(obs);
      },
      kRegrasOrdserv);
  for (auto [campo, tabela, exibe] : {std::tuple{"cdcliente", "cliente", "Cliente"},
                                      {"cdfornecedor", "fornecedor", "Fornecedor"}}) {
    // Plain pointers are captured because lambdas cannot capture structured bindings before C++20.
    // They stay valid after the loop since they point at string literals.
    const char *t = tabela, *x = exibe;
    q.onValidate(campo, [this, t, x](db::Field& f) { pessoa(f, t, x, false); }, kRegrasOrdserv);
    q.onChange(campo, [this, t, x](db::Field& f) { pessoa(f, t, x, true); }, kRegrasOrdserv);
  }
  q.onValidate("cdequipamento", [this](db::Field& f) { equipamento(f); }, kRegrasOrdserv);
  for (const PapelFuncionario& p : kPapeis) {
    const std::string nome = p.nome;
    q.onValidate(p.codigo, [this, nome](db::Field& f) { funcionario(f, nome); }, kRegrasOrdserv);
  }
  // The end time triggers the duration; the start is read as it stands at that moment.
  q.onChange(
      "hrorcadof",
      [this](db::Field&) {
        d_.qry.field("hrorcadohora")
            .setValue(Duracao(d_.qry.field("hrorcado").asTime(), d_.qry.field("hrorcadof").asTime()));
      },
      kRegrasOrdserv);
  q.onChange(
      "hrconsertof",
      [this](db::Field&) {
        d_.qry.field("hrconsertohora")
            .setValue(Duracao(d_.qry.field("hrconserto").asTime(), d_.qry.field("hrconsertof").asTime()));
      },
      kRegrasOrdserv);
  q.onChange("cdtpcobranca", [this](db::Field& f) { tpcobranca(f); }, kRegrasOrdserv);
  q.onChange(
      "cdprioridade", [this](db::Field&) { if (aoMudarPrioridade) aoMudarPrioridade(); }, kRegrasOrdserv);
  q.onChange(
      "boitemdesconto", [this](db::Field&) { if (aoMudarModoDesconto) aoMudarModoDesconto(); }, kRegrasOrdserv);
  // These two have a group of their own so that each can write the other's field, and
  // RecalcularTotais both, without setting them off again.
  q.onChange("prdesconto", [this](db::Field& f) { descontoOrdemPercentual(f); }, TControllerFormOrdserv::kGrupoDescontos);
  q.onChange("vldesconto", [this](db::Field& f) { descontoOrdemValor(f); }, TControllerFormOrdserv::kGrupoDescontos);
  instalarItens();
}

// An inactive type takes no order: the previous type and its layout stay.
void TControllerFormOrdserv::tipo(db::Field& f) {
  if (vazioOs(f)) return;
  if (!persistence::XRegistro::CodeToBool("tpordserv", "boativar", f.asInt64()))
    throw core::ValidationError("Código do tipo de ordem de serviço está inativo.\rEscolha outro tipo de ordem de "
                                "serviço para continuar!",
                                "cdtpordserv");
}

// A party the company does not have is refused (the code before it stays).
// One whose status takes no order is refused once taken: its code and name
// are emptied. Otherwise its name, and the contacts read again.
void TControllerFormOrdserv::pessoa(db::Field& f, const char* tabela, const char* exibe, bool tomado) {
  // The table name builds the column and status table names: "cliente" gives nmcliente,
  // cdstcliente and stcliente. It comes from the literals in instalar, while the typed code goes
  // in as a parameter.
  const std::string t = tabela;
  const std::string nome = "nm" + t;
  if (vazioOs(f)) {
    // The checking pass leaves the row alone; the name is emptied only once the blank has been
    // taken.
    if (tomado) {
      escreverJuntado(d_.qry, nome.c_str(), core::Null{});
      if (aoMudarPessoa) aoMudarPessoa();
    }
    return;
  }
  db::Query c(persistence::session().confire());
  // The left join keeps a party without a status in the result, so an empty result means the party
  // itself is unknown.
  c.setSql("select c." + nome + " nome, c.cdst" + t + " status, s.nmst" + t + " nmstatus, s.bogerarinfo from " + t +
           " c left join st" + t + " s on s.cdempresa=c.cdempresa and s.cdst" + t + "=c.cdst" + t +
           " where c.cdempresa=:e and c.cd" + t + "=:c");
  c.setParam("e", empresaOrdserv());
  c.setParam("c", f.asInt64());
  c.open();
  if (c.isEmpty()) inexistenteOs(f.asString(), exibe, f.name());
  if (!tomado) return;
  if (!c.field("status").isNull() && core::trimBlanks(c.field("bogerarinfo").asString()) != "S") {
    {
      // Emptying the code would otherwise run this same rule again for a blank and call the hook
      // an extra time.
      db::SuspendHandlers calar(d_.qry, kRegrasOrdserv);
      f.setNull();
      escreverJuntado(d_.qry, nome.c_str(), core::Null{});
    }
    // Called before the throw, as nothing after it runs and the screen has to follow the emptied
    // party.
    if (aoMudarPessoa) aoMudarPessoa();
    throw core::ValidationError(std::string(t == "cliente" ? "Cliente" : "fornecedor") + " está no status " +
                                    c.field("nmstatus").asString() + "\rque não permite ser inserido na Ordem de "
                                                                     "Serviço.",
                                f.name());
  }
  escreverJuntado(d_.qry, nome.c_str(), c.field("nome").asString());
  if (aoMudarPessoa) aoMudarPessoa();
}

// The equipment's data into the order: its name, serial and asset numbers
// always, its type, brand, model, colour and voltage when it has them, and
// its customer when the type asks. A code the company does not have empties
// the name, serial and asset and is refused.
void TControllerFormOrdserv::equipamento(db::Field& f) {
  db::Query& q = d_.qry;
  // Serves both a blank code, which is accepted, and an unknown one. Type, brand, model, colour
  // and voltage are left as they were.
  const auto limpar = [&q] {
    escreverJuntado(q, "nmequipamento", core::Null{});
    q.field("nuserie").setNull();
    q.field("nupatrimonio").setNull();
  };
  if (vazioOs(f)) return limpar();
  db::Query e(persistence::session().confire());
  e.setSql(
      "select nmequipamento, nuserie, nupatrimonio, cdtpequipamento, cdmarca, cdmodelo, cdcor, cdtpvoltagem, "
      "cdcliente from equipamento where cdempresa=:e and cdequipamento=:q");
  e.setParam("e", empresaOrdserv());
  e.setParam("q", f.asInt64());
  e.open();
  if (e.isEmpty()) {
    limpar();
    inexistenteOs(f.asString(), "Equipamento", "cdequipamento");
  }
  escreverJuntado(q, "nmequipamento", e.field("nmequipamento").value());
  q.field("nuserie").setValue(e.field("nuserie").value());
  q.field("nupatrimonio").setValue(e.field("nupatrimonio").value());
  // A null or zero in the equipment's record keeps what the order already has.
  for (const char* c : {"cdtpequipamento", "cdmarca", "cdmodelo", "cdcor", "cdtpvoltagem"})
    if (!e.field(c).isNull() && e.field(c).asInt64() != 0) q.field(c).setValue(e.field(c).value());
  // Writing the customer sets off the customer rules as well, so pessoa can still refuse the
  // equipment's customer for its status.
  if (!e.field("cdcliente").isNull() && e.field("cdcliente").asInt64() != 0 && !vazioOs(q.field("cdtpordserv")) &&
      persistence::XRegistro::CodeToBool("tpordserv", "bobuscarequipamentocliente", q.field("cdtpordserv").asInt64()))
    q.field("cdcliente").setValue(e.field("cdcliente").value());
}

bool TControllerFormOrdserv::AplicarEquipamento(std::int32_t cdequipamento) {
  if (cdequipamento == 0) return false;
  if (!persistence::XRegistro::CodigoExiste("equipamento", cdequipamento)) return false;
  db::Query& q = d_.qry;
  // Edit mode starts only once the code is known to exist, so a bad code leaves the order
  // untouched. The write below sets off equipamento, which copies the data.
  if (!q.editing()) q.edit();
  q.field("cdequipamento").setInteger(cdequipamento);
  return true;
}

void TControllerFormOrdserv::funcionario(db::Field& f, const std::string& nome) {
  if (vazioOs(f)) {
    escreverJuntado(d_.qry, nome.c_str(), core::Null{});
    return;
  }
  // The name doubles as the existence test, so an employee with an empty name is refused like an
  // unknown code.
  const std::string n = persistence::XRegistro::CodeToName("funcionario", f.asInt64());
  if (n.empty()) inexistenteOs(f.asString(), "funcionário", f.name());
  escreverJuntado(d_.qry, nome.c_str(), n);
}

void TControllerFormOrdserv::DuracaoDevolucao() {
  db::Query& q = d_.qry;
  // The person can leave the field while only browsing, when nothing may be written.
  if (!q.editing()) return;
  q.field("hrdevolucaosemconsertohora")
      .setValue(Duracao(q.field("hrdevolucaosemconserto").asTime(), q.field("hrdevolucaosemconsertof").asTime()));
}

// The collection type's payment means, when it has one.
void TControllerFormOrdserv::tpcobranca(db::Field& f) {
  if (vazioOs(f)) return;
  const std::int64_t tpag = persistence::XRegistro::InteirodoCodigo("tpcobranca", "cdtpag", f.asInt64());
  if (tpag > 0) d_.qry.field("cdtpag").setInt64(tpag);
}

void TControllerFormOrdserv::descontoOrdemPercentual(db::Field& f) {
  db::Query& q = d_.qry;
  // Posting first means that an item row refused by its own rules stops the discount before any
  // header field changes.
  if (d_.itens.editing()) d_.itens.post();
  const double pr = f.isNull() ? 0 : f.asDouble();
  const core::Currency produtos = q.field("vlproduto").isNull() ? core::Currency() : q.field("vlproduto").asCurrency();
  {
    // Without this the amount's rule would turn it back into a percentage and recalculate once
    // more. The block ends before RecalcularTotais, which does its own suspending.
    db::SuspendHandlers calar(q, TControllerFormOrdserv::kGrupoDescontos);
    q.field("vldesconto").setCurrency(TControllerOrdserv::DescontoDoPercentual(pr, produtos));
  }
  RecalcularTotais();
}

void TControllerFormOrdserv::descontoOrdemValor(db::Field& f) {
  db::Query& q = d_.qry;
  if (d_.itens.editing()) d_.itens.post();
  const core::Currency v = f.isNull() ? core::Currency() : f.asCurrency();
  const core::Currency produtos = q.field("vlproduto").isNull() ? core::Currency() : q.field("vlproduto").asCurrency();
  {
    db::SuspendHandlers calar(q, TControllerFormOrdserv::kGrupoDescontos);
    // An amount of 25.00 on products of 200.00 gives 12.5, rounded to what Currency holds. With no
    // products the rate is 0, which avoids dividing by zero.
    q.field("prdesconto")
        .setDouble(produtos.isZero() ? 0
                                     : core::Currency::fromDouble(v.toDouble() / produtos.toDouble() * 100).toDouble());
  }
  RecalcularTotais();
}

}  // namespace orvane::services
