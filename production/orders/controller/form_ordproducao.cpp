#include "production/orders/controller/form_ordproducao.h"

#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "stock/products/controller/produto.h"
#include "ui/record/classe/registro.h"

namespace orvane::production {

namespace db = platform::db;
using core::Currency;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The rules that write a field without running its own rule again.
constexpr const char* kRegras = "regras";
constexpr const char* kPrevisao = "previsao";

double numero(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? 0.0 : f.asDouble();
}

Currency moeda(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return f.isNull() ? Currency{} : f.asCurrency();
}

bool marcado(const db::Dataset& ds, const char* campo) {
  const db::Field f = ds.field(campo);
  return !f.isNull() && f.asString() == "S";
}

void setSe(db::Dataset& ds, const char* campo, const core::Value& v) {
  if (ds.hasField(campo)) ds.field(campo).setValue(v);
}

// The hours of a line taken with four decimals, as the totals keep them.
double horas(double h) { return std::round(h * 10000.0) / 10000.0; }

// The next sequence of a new line: the rows before the insertion, plus one.
void proximaSequencia(db::Dataset& ds) {
  ds.field("nusequencia").setInteger(ds.recordCount() + 1);
}

}  // namespace

TControllerFormOrdProducao::ValoresMaterial TControllerFormOrdProducao::CalcularVlFinal(const ImpostosMaterial& m) {
  ValoresMaterial v;
  v.vlpis = m.vltotal.times(m.alpis / 100.0);
  v.vlcofins = m.vltotal.times(m.alcofins / 100.0);
  v.vlicms = m.vltotal.times(m.alicms / 100.0);
  v.vlipi = m.vltotal.times(m.alipi / 100.0);
  v.vlfinal = m.vltotal + m.vlfrete + v.vlipi;
  if (m.recuperaicms) v.vlfinal -= v.vlicms;
  if (m.recuperaipi) v.vlfinal -= v.vlipi;
  if (m.recuperapis) v.vlfinal -= v.vlpis;
  if (m.recuperacofins) v.vlfinal -= v.vlcofins;
  return v;
}

std::map<std::string, std::string> TControllerFormOrdProducao::FlagsTipo(std::int32_t cdtpordproducao) {
  std::map<std::string, std::string> flags;
  db::Query q(session().confire());
  q.setSql("SELECT * FROM TPORDPRODUCAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPORDPRODUCAO=:CDTPORDPRODUCAO");
  q.setParam("CDEMPRESA", session().cdempresa());
  q.setParam("CDTPORDPRODUCAO", cdtpordproducao);
  q.open();
  if (q.isEmpty()) return flags;
  for (int i = 0; i < q.fieldCount(); ++i) {
    const std::string nome = core::lowerAscii(q.fieldDef(i).name);
    if (nome.rfind("bo", 0) != 0) continue;
    const db::Field f = q.field(i);
    flags[nome] = f.isNull() ? "N" : f.asString();
  }
  return flags;
}

const std::vector<TControllerFormOrdProducao::RegraTipo>& TControllerFormOrdProducao::RegrasTipo() {
  static const std::vector<RegraTipo> regras = {
      {"bocliente", {"lblcdcliente", "edtcdcliente", "txtnmcliente"}},
      {"boqualidade", {"tbsqualidade"}},
      {"bodsformula", {"lbldsformula", "edtdsformula"}},
      {"botransportadora", {"lblcdtransportadora", "edtcdtransportadora", "txtnmtransportadora"}},
      {"boqtproducao", {"lblqtproducao", "edtqtproducao"}},
      {"boqtfaturado", {"lblqtfaturado", "edtqtfaturado"}},
      {"botag", {"lbldstag", "edtdstag"}},
      {"boqtpeca", {"lblqtpeca", "edtqtpeca", "lblqtpecaproducao", "edtqtpecaproducao"}},
      {"boqtpeso", {"lblqtpeso", "edtqtpeso", "lblqtpesoproducao", "edtqtpesoproducao"}},
      {"boentradaestoque", {"actGerarEntradaProdutoAcabado"}},
      {"bomaterialbaixarestoque", {"actgerarbaixaMateriaPrima"}},
      {"bogerarrequisicao", {"actgerarrequisicao"}},
      {"borecurso", {"actcalcularprevisao"}},
      {"boprodutoacabado", {"actgerarestoqueprodutoacabado"}},
      {"boarquivo", {"actarquivo"}},
  };
  return regras;
}

const std::vector<TControllerFormOrdProducao::RegraTipo>& TControllerFormOrdProducao::RegrasEmpresa() {
  static const std::vector<RegraTipo> regras = {
      {"boordcompra", {"actgerarordcomprafrete", "actgerarordcompra", "actgerarordcompracusto"}},
      {"bosolicitacaocompra", {"actgerarSolicitacao"}},
      {"borequisicao", {"actgerarrequisicao"}},
      {"boacabamentoconcluido", {"actacabamentoconcluido"}},
      {"boprodutoqtestoque2", {"grdmaterial.qtitem2", "grdmaterial.nmunidade2"}},
  };
  return regras;
}

int TControllerFormOrdProducao::DiasUteis(int dias) { return dias - 2 * (dias / 7); }

int TControllerFormOrdProducao::DiasCorridos(int diasUteis) {
  return diasUteis <= 4 ? diasUteis : 7 * (diasUteis / 5) + diasUteis % 5;
}

double TControllerFormOrdProducao::CalcularPerda(double qtitem, double qttamborenvasado, double qtsobra,
                                                 double qtresiduo) {
  return std::nearbyint((qtitem - 285.0 * qttamborenvasado - qtsobra - qtresiduo) * 100.0) / 100.0;
}

std::int32_t TControllerFormOrdProducao::MenorTipo() {
  return static_cast<std::int32_t>(TGetSQL::getInt(
      "SELECT MIN(CDTPORDPRODUCAO) FROM TPORDPRODUCAO WHERE CDEMPRESA=:CDEMPRESA", {{"CDEMPRESA", session().cdempresa()}}));
}

TControllerFormOrdProducao::TControllerFormOrdProducao(DatasetsOrdProducao ds) : ds_(ds) {
  // A line typed under a new order posts the order first, which stays in edit.
  for (db::Dataset* d : {&ds_.produto, &ds_.material, &ds_.recurso, &ds_.custo, &ds_.frete})
    d->beforeInsert = [this](db::Dataset&) {
      if (ds_.qry.state() != db::Dataset::State::Insert) return;
      ds_.qry.post();
      ds_.qry.edit();
    };
  ligarCabecalho();
  ligarProduto();
  ligarMaterial();
  ligarRecurso();
  ligarCusto();
  ligarFrete();
}

double TControllerFormOrdProducao::qtitemCabecalho() const { return numero(ds_.qry, "qtitem"); }

void TControllerFormOrdProducao::editarCabecalho() {
  if (!ds_.qry.editing()) ds_.qry.edit();
}

void TControllerFormOrdProducao::moverProducao(Currency delta) {
  if (delta == Currency{}) return;
  editarCabecalho();
  ds_.qry.field("vlproducaop").setCurrency(moeda(ds_.qry, "vlproducaop") + delta);
  ds_.qry.field("vlproducao").setCurrency(moeda(ds_.qry, "vlproducao") + delta.times(qtitemCabecalho()));
}

void TControllerFormOrdProducao::ligarCabecalho() {
  db::Dataset& q = ds_.qry;
  // A new order: the record controller's code first, then the lowest type,
  // one unit, the server's date and the status a new order takes.
  auto antes = q.onNewRecord;
  q.onNewRecord = [antes](db::Dataset& d) {
    if (antes) antes(d);
    d.field("cdempresa").setInt64(session().cdempresa());
    if (const std::int32_t tipo = MenorTipo(); tipo != 0) d.field("cdtpordproducao").setInteger(tipo);
    d.field("qtitem").setDouble(1);
    d.field("dtemissao").setValue(TGetSQL::scalar("SELECT CURRENT_DATE FROM RDB$DATABASE"));
    d.field("dtprventrega").setValue(d.field("dtemissao").value());
    const std::int64_t novo = TGetSQL::getInt("SELECT MIN(CDSTORDPRODUCAO) FROM STORDPRODUCAO WHERE BONOVO='S'");
    if (novo != 0) {
      d.field("cdstordproducao").setInt64(novo);
      setSe(d, "nmstordproducao",
            TGetSQL::scalar("SELECT NMSTORDPRODUCAO FROM STORDPRODUCAO WHERE CDSTORDPRODUCAO=:S", {{"S", novo}}));
    }
    ui::TRegistro::set_insert(d);
  };
  // The typed product code gives the product.
  q.onChange("cddigitado", [this](db::Field& f) {
    db::Dataset& d = ds_.qry;
    if (f.isNull() || f.asString().empty()) {
      d.field("cdproduto").setNull();
      setSe(d, "nmproduto", core::Null{});
      return;
    }
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) return;
    if (d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() != cd) d.field("cdproduto").setInteger(cd);
    setSe(d, "nmproduto",
          TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
  });
  // The forecast in calendar and working days from the emission date; each
  // rule writes the other two fields without running their rules.
  auto inteiro = [](const db::Field& f) {
    if (f.isNull()) return 0;
    const std::string t = f.asString();
    return t.empty() ? 0 : std::stoi(t);
  };
  auto emissao = [this]() {
    const db::Field e = ds_.qry.field("dtemissao");
    return e.isNull() ? core::DateTime{} : e.asDate().dateTime();
  };
  q.onChange(
      "nudias",
      [this, inteiro, emissao](db::Field& f) {
        db::Dataset& d = ds_.qry;
        const int n = inteiro(f);
        d.suspendGroup(kPrevisao);
        d.field("dtprventrega").setDate(core::Date(emissao().addDays(n)));
        d.field("nudiasuteis").setString(std::to_string(DiasUteis(n)));
        d.resumeGroup(kPrevisao);
      },
      kPrevisao);
  q.onChange(
      "nudiasuteis",
      [this, inteiro, emissao](db::Field& f) {
        db::Dataset& d = ds_.qry;
        const int n = DiasCorridos(inteiro(f));
        d.suspendGroup(kPrevisao);
        d.field("nudias").setString(std::to_string(n));
        d.field("dtprventrega").setDate(core::Date(emissao().addDays(n)));
        d.resumeGroup(kPrevisao);
      },
      kPrevisao);
  q.onChange(
      "dtprventrega",
      [this, emissao](db::Field& f) {
        if (f.isNull() || ds_.qry.field("dtemissao").isNull()) return;
        const std::int64_t dias = f.asDate().dateTime().dayNumber() - emissao().dayNumber();
        if (dias < 0) return;
        db::Dataset& d = ds_.qry;
        d.suspendGroup(kPrevisao);
        d.field("nudias").setString(std::to_string(dias));
        d.field("nudiasuteis").setString(std::to_string(DiasUteis(static_cast<int>(dias))));
        d.resumeGroup(kPrevisao);
      },
      kPrevisao);
  // A forecast before the emission is refused before it is written.
  q.onValidate("dtprventrega", [this, emissao](db::Field& f) {
    if (f.isNull() || ds_.qry.field("dtemissao").isNull()) return;
    if (f.asDate().dateTime().dayNumber() < emissao().dayNumber())
      throw core::ValidationError("A data de previsão de entrega não pode ser anterior à data de emissão.",
                                  "dtprventrega");
  });
  auto perda = [this](db::Field&) {
    db::Dataset& d = ds_.qry;
    d.field("qtperda").setDouble(CalcularPerda(numero(d, "qtitem"), numero(d, "qttamborenvasado"),
                                               numero(d, "qtsobra"), numero(d, "qtresiduo")));
  };
  for (const char* c : {"qttamborenvasado", "qtresiduo", "qtsobra"}) q.onChange(c, perda);
  q.onValidate("qtitem", [](db::Field& f) {
    if (f.isNull()) return;
    if (f.asDouble() == 0) throw core::ValidationError("Quantidade não pode ser zero.", "qtitem");
    if (f.asDouble() < 0) throw core::ValidationError("Quantidade não pode ser negativa.", "qtitem");
  });
  // The quantity carries the per-unit figures to the order.
  q.onChange("qtitem", [this, perda](db::Field& f) {
    perda(f);
    db::Dataset& d = ds_.qry;
    const double qt = qtitemCabecalho();
    for (const char* c : {"vlmaterial", "vlrecurso", "vloperacao", "vlpreparacao", "vlcusto", "vlfrete", "vlproducao"})
      d.field(c).setCurrency(moeda(d, (std::string(c) + "p").c_str()).times(qt));
    d.field("qtoperacao").setDouble(numero(d, "qtoperacaop") * qt);
    d.field("qtpreparacao").setDouble(numero(d, "qtpreparacaop") * qt);
    d.field("qthora").setDouble(numero(d, "qthorap") * qt);
  });
}

void TControllerFormOrdProducao::ligarProduto() {
  db::Dataset& p = ds_.produto;
  p.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducao").setInt64(persistence::TGerar::GerarCodigo("itordproducao"));
    d.field("qtitem").setDouble(0);
    d.field("qtproducao").setDouble(0);
    d.field("cdstitordproducao").setInteger(1);
    ui::TRegistro::set_insert(d);
  };
  p.onChange("cddigitado", [this](db::Field& f) {
    db::Dataset& d = ds_.produto;
    if (f.isNull() || f.asString().empty()) {
      d.field("cdproduto").setNull();
      setSe(d, "nmproduto", core::Null{});
      return;
    }
    const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
    if (cd == 0) return;
    d.field("cdproduto").setInteger(cd);
    setSe(d, "nmproduto",
          TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                          {{"E", session().cdempresa()}, {"P", cd}}));
  });
}

void TControllerFormOrdProducao::calcularVlFinal() {
  db::Dataset& m = ds_.material;
  ImpostosMaterial i;
  i.vltotal = moeda(m, "vltotal");
  i.vlfrete = moeda(m, "vlfrete");
  i.alicms = numero(m, "alicms");
  i.alipi = numero(m, "alipi");
  i.alpis = numero(m, "alpis");
  i.alcofins = numero(m, "alcofins");
  i.recuperaicms = marcado(m, "borecuperaicms");
  i.recuperaipi = marcado(m, "borecuperaipi");
  i.recuperapis = marcado(m, "borecuperapis");
  i.recuperacofins = marcado(m, "borecuperacofins");
  const ValoresMaterial v = CalcularVlFinal(i);
  const Currency anterior = moeda(m, "vlfinal");
  m.suspendGroup(kRegras);
  m.field("vlpis").setCurrency(v.vlpis);
  m.field("vlcofins").setCurrency(v.vlcofins);
  m.field("vlicms").setCurrency(v.vlicms);
  m.field("vlipi").setCurrency(v.vlipi);
  m.field("vlfinal").setCurrency(v.vlfinal);
  m.resumeGroup(kRegras);
  if (v.vlfinal != anterior && ds_.qry.editing()) moverProducao(v.vlfinal - anterior);
}

void TControllerFormOrdProducao::ligarMaterial() {
  db::Dataset& m = ds_.material;
  m.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaomaterial").setInt64(persistence::TGerar::GerarCodigo("itordproducaomaterial"));
    d.suspendGroup(kRegras);
    d.field("qtitem").setDouble(1);
    d.field("qtconsumo").setDouble(0);
    proximaSequencia(d);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  m.onChange(
      "cddigitado",
      [this](db::Field& f) {
        db::Dataset& d = ds_.material;
        if (f.isNull() || f.asString().empty()) {
          for (const char* c : {"cdproduto", "nmproduto", "vlunitario", "nuclfiscal", "borecuperaicms", "borecuperaipi",
                                "borecuperapis", "borecuperacofins", "alicms", "alipi", "alpis", "alcofins",
                                "nmunidade", "nmunidade2", "prunidade", "qtestoque"})
            setSe(d, c, core::Null{});
          return;
        }
        const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
        if (cd == 0) return;
        db::Query p(session().confire());
        p.setSql(
            "SELECT P.NMPRODUTO, P.BODIVIDIR, P.VLCUSTO, P.NUCLFISCAL, P.BORECUPERAICMS, P.BORECUPERAIPI, "
            "P.BORECUPERAPIS, P.BORECUPERACOFINS, P.ALICMS, P.ALIPI, P.ALPIS, P.ALCOFINS, P.PRUNIDADE, P.QTESTOQUE, "
            "U.NMUNIDADE, U2.NMUNIDADE AS NMUNIDADE2 FROM PRODUTO P "
            "LEFT JOIN UNIDADE U ON U.CDEMPRESA=P.CDEMPRESA AND U.CDUNIDADE=P.CDUNIDADE "
            "LEFT JOIN UNIDADE U2 ON U2.CDEMPRESA=P.CDEMPRESA AND U2.CDUNIDADE=P.CDUNIDADE2 "
            "WHERE P.CDEMPRESA=:CDEMPRESA AND P.CDPRODUTO=:CDPRODUTO");
        p.setParam("CDEMPRESA", session().cdempresa());
        p.setParam("CDPRODUTO", cd);
        p.open();
        if (p.isEmpty()) return;
        d.suspendGroup(kRegras);
        if (d.field("cdproduto").isNull() || d.field("cdproduto").asInteger() != cd) d.field("cdproduto").setInteger(cd);
        for (const char* c : {"nmproduto", "bodividir", "nuclfiscal", "borecuperaicms", "borecuperaipi", "borecuperapis",
                              "borecuperacofins", "nmunidade", "nmunidade2", "prunidade", "qtestoque"})
          setSe(d, c, p.field(c).value());
        if (moeda(d, "vlunitario") == Currency{}) d.field("vlunitario").setValue(p.field("vlcusto").value());
        for (const char* c : {"alicms", "alipi", "alpis", "alcofins"})
          if (numero(p, c) != 0) d.field(c).setDouble(numero(p, c));
        d.resumeGroup(kRegras);
        // The quantity rule with the row's current values.
        d.field("qtitem").setValue(d.field("qtitem").value());
        d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
        calcularVlFinal();
      },
      kRegras);
  m.onChange(
      "qtitem",
      [this](db::Field& f) {
        db::Dataset& d = ds_.material;
        if (f.isNull()) throw core::ValidationError("quantidade é um campo obrigatório.", "qtitem");
        d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
        const double pr = d.hasField("prunidade") ? numero(d, "prunidade") : 0;
        if (pr > 0) {
          d.suspendGroup(kRegras);
          d.field("qtitem2").setDouble(
              stock::TControllerProduto::CalcularQtItem2(d.hasField("bodividir") ? d.field("bodividir").asString() : "",
                                                         numero(d, "qtitem"), pr));
          d.resumeGroup(kRegras);
          calcularVlFinal();
        }
      },
      kRegras);
  m.onChange(
      "qtitem2",
      [this](db::Field&) {
        db::Dataset& d = ds_.material;
        const double pr = d.hasField("prunidade") ? numero(d, "prunidade") : 0;
        if (pr <= 0) return;
        d.suspendGroup(kRegras);
        d.field("qtitem").setDouble(stock::TControllerProduto::CalcularQtitem(
            d.hasField("bodividir") ? d.field("bodividir").asString() : "", numero(d, "qtitem2"), pr));
        d.resumeGroup(kRegras);
      },
      kRegras);
  for (const char* c : {"qtpeca", "qtpesounitario"})
    m.onChange(
        c,
        [this](db::Field&) {
          db::Dataset& d = ds_.material;
          d.field("qtitem").setDouble(numero(d, "qtpeca") * numero(d, "qtpesounitario"));
        },
        kRegras);
  m.onChange(
      "vlunitario",
      [this](db::Field& f) {
        db::Dataset& d = ds_.material;
        if (f.isNull()) throw core::ValidationError("valor unitário é um campo obrigatório.", "vlunitario");
        d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
      },
      kRegras);
  for (const char* c : {"vltotal", "vlfrete", "alicms", "alipi", "alpis", "alcofins", "borecuperaicms", "borecuperaipi",
                        "borecuperapis", "borecuperacofins"})
    m.onChange(c, [this](db::Field&) { calcularVlFinal(); }, kRegras);
  m.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  m.afterPost = [this](db::Dataset&) { TotalizarMaterial(); };
  m.afterDelete = [this](db::Dataset&) { TotalizarMaterial(); };
}

// The lines' sum of `coluna` per unit of the order and for its quantity.
void TControllerFormOrdProducao::totalizarLinhas(const db::Dataset& linhas, const char* coluna,
                                                 const char* porUnidade, const char* total) {
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  editarCabecalho();
  const Currency p = Currency::fromDouble(linhas.sumDouble(coluna));
  ds_.qry.field(porUnidade).setCurrency(p);
  ds_.qry.field(total).setCurrency(p.times(qtitemCabecalho()));
}

void TControllerFormOrdProducao::TotalizarMaterial() {
  totalizarLinhas(ds_.material, "vlfinal", "vlmaterialp", "vlmaterial");
}

void TControllerFormOrdProducao::ligarRecurso() {
  db::Dataset& r = ds_.recurso;
  r.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaorecurso").setInt64(persistence::TGerar::GerarCodigo("itordproducaorecurso"));
    d.suspendGroup(kRegras);
    for (const char* c : {"qtpreparacao", "qtoperacao"}) d.field(c).setDouble(0);
    for (const char* c : {"vlpreparacao", "vloperacao"}) d.field(c).setCurrency(Currency{});
    proximaSequencia(d);
    d.field("cdstitordproducaorecurso").setInteger(1);
    d.field("cdtpduracao").setInteger(1);
    d.field("nuquociente").setInteger(0);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  // The running totals of set-up and operation move the order's value at once.
  auto total = [this](const char* qt, const char* vl, const char* tot) {
    return [this, qt, vl, tot](db::Field&) {
      db::Dataset& d = ds_.recurso;
      const Currency antes = moeda(d, tot);
      const Currency novo = moeda(d, vl).times(horas(numero(d, qt)));
      d.field(tot).setCurrency(novo);
      d.field("vltotal").setCurrency(moeda(d, "vltotalpreparacao") + moeda(d, "vltotaloperacao"));
      moverProducao(novo - antes);
    };
  };
  for (const char* c : {"qtpreparacao", "vlpreparacao"})
    r.onChange(c, total("qtpreparacao", "vlpreparacao", "vltotalpreparacao"), kRegras);
  for (const char* c : {"qtoperacao", "vloperacao"})
    r.onChange(c, total("qtoperacao", "vloperacao", "vltotaloperacao"), kRegras);
  r.onChange(
      "cdtpequipamento",
      [this](db::Field& f) {
        if (f.isNull() || f.asString().empty()) return;
        db::Query t(session().confire());
        t.setSql(
            "SELECT NMTPEQUIPAMENTO, BOATIVAR, VLPREPARACAO, VLOPERACAO FROM TPEQUIPAMENTO WHERE CDEMPRESA=:CDEMPRESA "
            "AND CDTPEQUIPAMENTO=:CDTPEQUIPAMENTO");
        t.setParam("CDEMPRESA", session().cdempresa());
        t.setParam("CDTPEQUIPAMENTO", f.asInt64());
        t.open();
        if (t.isEmpty())
          throw core::ValidationError("Código do Tipo de equipamento " + f.asString() + " inexistente.", "cdtpequipamento");
        if (!t.field("boativar").isNull() && t.field("boativar").asString() == "N")
          throw core::ValidationError("Tipo de equipamento " + t.field("nmtpequipamento").asString() + " está desativado.",
                                      "cdtpequipamento");
        db::Dataset& d = ds_.recurso;
        d.field("vlpreparacao").setCurrency(moeda(t, "vlpreparacao"));
        d.field("vloperacao").setCurrency(moeda(t, "vloperacao"));
      },
      kRegras);
  r.beforePost = [](db::Dataset& d) {
    if (d.field("cdtpequipamento").isNull())
      throw core::ValidationError("recurso é um campo obrigatório.", "cdtpequipamento");
    ui::TRegistro::set_update(d);
  };
  r.afterPost = [this](db::Dataset&) { TotalizarRecurso(); };
  r.afterDelete = [this](db::Dataset&) { TotalizarRecurso(); };
}

void TControllerFormOrdProducao::TotalizarRecurso() {
  if (!ds_.qry.active() || (ds_.qry.isEmpty() && !ds_.qry.editing())) return;
  editarCabecalho();
  db::Dataset& q = ds_.qry;
  const db::Dataset& r = ds_.recurso;
  const Currency operacaop = Currency::fromDouble(r.sumDouble("vltotaloperacao"));
  const Currency preparacaop = Currency::fromDouble(r.sumDouble("vltotalpreparacao"));
  const double qtoperacaop = r.sumDouble("qtoperacao"), qtpreparacaop = r.sumDouble("qtpreparacao");
  const double qt = qtitemCabecalho();
  q.field("vloperacaop").setCurrency(operacaop);
  q.field("vlpreparacaop").setCurrency(preparacaop);
  q.field("vlrecursop").setCurrency(operacaop + preparacaop);
  q.field("qtoperacaop").setDouble(qtoperacaop);
  q.field("qtpreparacaop").setDouble(qtpreparacaop);
  q.field("qthorap").setDouble(qtpreparacaop + qtoperacaop);
  q.field("vloperacao").setCurrency(operacaop.times(qt));
  q.field("vlpreparacao").setCurrency(preparacaop.times(qt));
  q.field("vlrecurso").setCurrency(operacaop.times(qt) + preparacaop.times(qt));
  q.field("qtoperacao").setDouble(qtoperacaop * qt);
  q.field("qtpreparacao").setDouble(qtpreparacaop * qt);
  q.field("qthora").setDouble(qtpreparacaop * qt + qtoperacaop * qt);
}

void TControllerFormOrdProducao::ligarCusto() {
  db::Dataset& c = ds_.custo;
  c.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaocusto").setInt64(persistence::TGerar::GerarCodigo("itordproducaocusto"));
    d.suspendGroup(kRegras);
    d.field("vlunitario").setCurrency(Currency{});
    d.field("vltotal").setCurrency(Currency{});
    d.field("qtdias").setInteger(1);
    d.field("qtitem").setDouble(1);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  c.onChange(
      "cddigitado",
      [this](db::Field& f) {
        db::Dataset& d = ds_.custo;
        if (f.isNull() || f.asString().empty()) {
          for (const char* n : {"cdproduto", "nmproduto", "vltotal"}) setSe(d, n, core::Null{});
          return;
        }
        const std::int32_t cd = stock::TControllerProduto::CodigoProdutoDigitado(f.asString());
        if (cd == 0) return;
        d.field("cdproduto").setInteger(cd);
        if (d.field("qtitem").isNull()) d.field("qtitem").setDouble(1);
        setSe(d, "nmproduto",
              TGetSQL::scalar("SELECT NMPRODUTO FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                              {{"E", session().cdempresa()}, {"P", cd}}));
        d.field("vltotal").setValue(TGetSQL::scalar("SELECT VLVENDA FROM PRODUTO WHERE CDEMPRESA=:E AND CDPRODUTO=:P",
                                                    {{"E", session().cdempresa()}, {"P", cd}}));
      },
      kRegras);
  for (const char* n : {"qtitem", "vlunitario"})
    c.onChange(
        n,
        [this](db::Field&) {
          db::Dataset& d = ds_.custo;
          const Currency antes = moeda(d, "vltotal");
          const Currency novo = moeda(d, "vlunitario").times(numero(d, "qtitem"));
          d.field("vltotal").setCurrency(novo);
          moverProducao(novo - antes);
        },
        kRegras);
  c.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  c.afterPost = [this](db::Dataset&) { TotalizarCusto(); };
  c.afterDelete = [this](db::Dataset&) { TotalizarCusto(); };
}

void TControllerFormOrdProducao::TotalizarCusto() {
  totalizarLinhas(ds_.custo, "vltotal", "vlcustop", "vlcusto");
}

void TControllerFormOrdProducao::ligarFrete() {
  db::Dataset& fr = ds_.frete;
  fr.onNewRecord = [this](db::Dataset& d) {
    d.field("cdempresa").setInt64(session().cdempresa());
    d.field("cdordproducao").setValue(ds_.qry.field("cdordproducao").value());
    d.field("cditordproducaofrete").setInt64(persistence::TGerar::GerarCodigo("itordproducaofrete"));
    d.suspendGroup(kRegras);
    d.field("qtitem").setDouble(1);
    d.field("vltotal").setCurrency(Currency{});
    d.field("vlunitario").setCurrency(Currency{});
    proximaSequencia(d);
    d.resumeGroup(kRegras);
    ui::TRegistro::set_insert(d);
  };
  for (const char* n : {"qtitem", "vlunitario"})
    fr.onChange(
        n,
        [this](db::Field&) {
          db::Dataset& d = ds_.frete;
          d.field("vltotal").setCurrency(moeda(d, "vlunitario").times(numero(d, "qtitem")));
        },
        kRegras);
  fr.beforePost = [](db::Dataset& d) { ui::TRegistro::set_update(d); };
  fr.afterPost = [this](db::Dataset&) { TotalizarFrete(); };
  fr.afterDelete = [this](db::Dataset&) { TotalizarFrete(); };
}

void TControllerFormOrdProducao::TotalizarFrete() {
  totalizarLinhas(ds_.frete, "vltotal", "vlfretep", "vlfrete");
}

}  // namespace orvane::production
