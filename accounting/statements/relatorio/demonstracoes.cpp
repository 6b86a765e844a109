/*
 * Fills the datasets that the statement reports print from. registrarRelatoriosDemonstracao ties
 * report numbers to steps, and each step reads a Demonstracao for one accounting basis through
 * ler, lays out form.fmtbl anew with definir, appends the rows, sorts them and points dbd[0] at
 * the result. The income statement and one trial balance also put the period's taxes in
 * form.fmtbl2, reached through dbd[1]. Rows are appended by position, so the values must follow
 * the order of the field definitions. The statement is read before the layout is touched.
 */
#include "accounting/statements/relatorio/demonstracoes.h"

#include <string>
#include <vector>

#include "accounting/statements/controller/demonstracao.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/value.h"
#include "persistence/sessioncontext.h"
#include "reports/finance/impressao/filtro_dfc.h"
#include "reports/print/classe/print.h"

namespace orvane::accounting {

namespace {

namespace db = platform::db;
using db::FieldDef;
using db::FieldType;
using reports::TfrmPrint;
using reports::TRelatoriosCodificados;
using core::Value;

// Turns the form's fields into the statement's filter. The two dates are mandatory and checked
// first, so a missing one raises ValidationError before any code list is parsed and before the
// callers have changed a dataset.
FiltroDemonstracao filtro(const TfrmPrint& form) {
  const persistence::TReportDados& d = form.fdados;
  if (d.dti.isEmpty()) throw core::ValidationError("Data de início é um campo obrigatório.");
  if (d.dtf.isEmpty()) throw core::ValidationError("Data final é um campo obrigatório.");
  FiltroDemonstracao f;
  f.dti = d.dti;
  f.dtf = d.dtf;
  using reports::financeiro::codigos;
  f.plcontas = codigos(d.cdplconta, "contas");
  f.cntcustos = codigos(d.cdcntcusto, "centros de custo");
  f.clientes = codigos(d.cdcliente, "clientes");
  f.fornecedores = codigos(d.cdfornecedor, "fornecedores");
  f.funcionarios = codigos(d.cdfuncionario, "funcionários");
  f.somenteTitulos = d.boautpagtoduplicata;
  return f;
}

Demonstracao ler(BaseContabil base, const TfrmPrint& form, const char* texto) {
  // Held in a local because the constructor below works with a reference to it; it must live until
  // the whole statement has been read.
  auto progresso = persistence::session().interaction().startProgress(texto, 1);
  return Demonstracao(base, filtro(form), *progresso, texto);
}

// Empty text becomes a null field. numeroOuNulo does the same for an absent number, while a number
// that is present stays, even when it is 0.
Value textoOuNulo(const std::string& s) { return s.empty() ? Value() : Value(s); }
Value numeroOuNulo(const std::optional<double>& d) { return d ? Value(*d) : Value(); }

// The old sort is dropped before the fields are replaced: its keys are field names, and the new
// layout may lack them. nunivel1 to nunivel5, for example, exist only in the income statement.
void definir(db::Dataset& m, std::vector<FieldDef> campos) {
  m.close();
  m.setSort({});
  m.defineFields(std::move(campos));
  m.open();
}

FieldDef moeda(const char* nome) { return FieldDef::numeric(nome, 4); }

// The one row of the period's taxes; the trial balance with the statement has
// no ISS column and counts the receipts' ICMS adjustments.
void impostos(TfrmPrint& form, bool balancete) {
  const ImpostosPeriodo t = impostosDoPeriodo(form.fdados.dti, form.fdados.dtf, balancete);
  std::vector<FieldDef> campos;
  std::vector<Value> linha;
  // Adds the definition and its value together, so that both lists stay in step for appendValues.
  // The row has nine columns, or eight when balancete is true.
  auto campo = [&](const char* nome, core::Currency v) {
    campos.push_back(moeda(nome));
    linha.emplace_back(v);
  };
  campo("vlicmsentrada", t.vlicmsentrada);
  campo("vlipientrada", t.vlipientrada);
  campo("vlpisentrada", t.vlpisentrada);
  campo("vlcofinsentrada", t.vlcofinsentrada);
  campo("vlicmssaida", t.vlicmssaida);
  campo("vlipisaida", t.vlipisaida);
  campo("vlpissaida", t.vlpissaida);
  // Left out of the fields and of the row at once, so vlcofinssaida moves from ninth to eighth
  // place in both.
  if (!balancete) campo("vlisssaida", t.vlisssaida);
  campo("vlcofinssaida", t.vlcofinssaida);
  definir(form.fmtbl2.m, std::move(campos));
  form.fmtbl2.m.appendValues(linha);
  form.fmtbl2.m.first();
  form.dbd[1] = &form.fmtbl2.m;
}

// Writes one wide row per account: three columns of its own, then five groups of five columns for
// the levels, 28 in all. The fields are defined in the same order in which the loop below adds the
// values.
void dre(TfrmPrint& form, BaseContabil base, const char* texto) {
  const Demonstracao d = ler(base, form, texto);
  std::vector<FieldDef> campos{FieldDef::of("cdplconta", FieldType::Integer), FieldDef::text("nunivel", 100),
                               FieldDef::text("nmplconta", 100)};
  for (int j = 1; j <= 5; ++j) {
    const std::string n = std::to_string(j);
    campos.push_back(FieldDef::text("nunivel" + n, 100));
    campos.push_back(FieldDef::text("nmplconta" + n, 100));
    campos.push_back(FieldDef::of("prplconta" + n, FieldType::Double));
    campos.push_back(FieldDef::of("prTplconta" + n, FieldType::Double));
    campos.push_back(moeda(("vlplconta" + n).c_str()));
  }
  db::Dataset& m = form.fmtbl.m;
  definir(m, std::move(campos));
  for (const LinhaDre& l : linhasDre(d)) {
    std::vector<Value> v{Value(l.cdplconta), Value(l.nunivel), Value(l.nmplconta)};
    // Only the first five levels have columns. An account with two levels gives 3 + 2 * 5 = 13
    // values, and the three missing levels add 15 nulls, which again makes 28.
    for (std::size_t j = 0; j < 5; ++j) {
      if (j < l.niveis.size()) {
        const NivelDre& n = l.niveis[j];
        v.insert(v.end(), {textoOuNulo(n.nunivel), textoOuNulo(n.nmplconta), numeroOuNulo(n.prplconta),
                           numeroOuNulo(n.prTplconta), Value(n.vlplconta)});
      } else {
        v.insert(v.end(), 5, Value());
      }
    }
    m.appendValues(v);
  }
  form.fmtbl.adicionarIndice("nunivel", "nunivel1;nunivel2;nunivel3;nunivel4;nunivel5", true, false);
  m.first();
  form.dbd[0] = &m;
  impostos(form, false);
}

// Writes one row per posting, along with the lines of the accounts above them. The company code is
// the session's and is the same on every row.
void analitico(TfrmPrint& form, BaseContabil base) {
  const char* texto = "Lendo registros de baixa";
  const Demonstracao d = ler(base, form, texto);
  db::Dataset& m = form.fmtbl.m;
  definir(m, {FieldDef::of("cdempresa", FieldType::BigInt), FieldDef::of("cdplconta", FieldType::Integer),
              FieldDef::of("cdplcontapai", FieldType::Integer), FieldDef::text("nunivel", 100),
              FieldDef::text("nmplconta", 100), FieldDef::text("nubaixa", 20), FieldDef::text("nmproduto", 400),
              moeda("vltotal"), moeda("vlsaldo"), FieldDef::of("dtbaixa", FieldType::Date)});
  const Value empresa(persistence::session().cdempresa());
  // An account's own line (an ancestor without postings) has no date and no
  // value, so the page shows nothing under its heading.
  for (const LinhaAnalitica& l : linhasAnaliticas(d)) {
    // The date alone tells a posting from an account's own line. It decides vltotal and dtbaixa;
    // vlsaldo is written for both kinds.
    const bool lancamento = !l.dtbaixa.isEmpty();
    m.appendValues({empresa, Value(l.cdplconta), Value(l.cdplcontapai), Value(l.nunivel), Value(l.nmplconta),
                    textoOuNulo(l.nubaixa), textoOuNulo(l.nmproduto), lancamento ? Value(l.vltotal) : Value(),
                    Value(l.vlsaldo), lancamento ? Value(l.dtbaixa) : Value()});
  }
  // Within an account the postings run by date, then by nubaixa, then by value.
  form.fmtbl.adicionarIndice("nunivel", "nunivel;dtbaixa;nubaixa;vltotal", true, false);
  m.first();
  form.dbd[0] = &m;
}

// Every account with postings and every ancestor of one, with its total.
void balancete(TfrmPrint& form, BaseContabil base, const char* texto, bool comDre) {
  const Demonstracao d = ler(base, form, texto);
  db::Dataset& m = form.fmtbl.m;
  std::vector<FieldDef> campos;
  // These two columns come first, and the row loop below must put their values first under the
  // same condition: six columns with comDre, four without.
  if (comDre) {
    campos.push_back(FieldDef::of("cdplconta", FieldType::Integer));
    campos.push_back(FieldDef::of("cdplcontapai", FieldType::Integer));
  }
  // Taken by value because the elements of an initializer list are const and could not be moved
  // from.
  for (FieldDef f : {FieldDef::text("nunivel", 100), FieldDef::text("nmplconta", 100), moeda("vltotal"),
                     moeda("vlsaldo")})
    campos.push_back(std::move(f));
  definir(m, std::move(campos));
  for (const ContaDemonstracao& c : d.contas()) {
    std::vector<Value> v;
    if (comDre) v.insert(v.end(), {Value(c.cdplconta), Value(c.cdplcontapai)});
    // vltotal is zero on every row here; the account's amount goes in vlsaldo.
    v.insert(v.end(), {Value(c.nunivel), Value(c.nmplconta), Value(core::Currency()), Value(c.vlsaldo)});
    m.appendValues(v);
  }
  form.fmtbl.adicionarIndice("nunivel", "nunivel", true, false);
  m.first();
  form.dbd[0] = &m;
  if (comDre) impostos(form, true);
}

}  // namespace

void registrarRelatoriosDemonstracao() {
  using B = BaseContabil;
  // A pointer to a literal, so the copies captured by the steps stay valid after this function has
  // returned.
  const char* caixa = "Lendo registros de caixa de contas a receber";
  TRelatoriosCodificados::registrar(74, [=](TfrmPrint& f) { dre(f, B::Competencia, caixa); });
  TRelatoriosCodificados::registrar(77, [=](TfrmPrint& f) { dre(f, B::Caixa, caixa); });
  TRelatoriosCodificados::registrar(
      81, [](TfrmPrint& f) { dre(f, B::Baixa, "Lendo registros de baixa de contas a receber"); });
  TRelatoriosCodificados::registrar(75, [](TfrmPrint& f) { analitico(f, B::Competencia); });
  TRelatoriosCodificados::registrar(78, [](TfrmPrint& f) { analitico(f, B::Caixa); });
  TRelatoriosCodificados::registrar(82, [](TfrmPrint& f) { analitico(f, B::Baixa); });
  TRelatoriosCodificados::registrar(76, [](TfrmPrint& f) { balancete(f, B::Competencia, "Lendo registros de Caixa", false); });
  TRelatoriosCodificados::registrar(79, [](TfrmPrint& f) { balancete(f, B::Caixa, "Lendo registros de Caixa", false); });
  TRelatoriosCodificados::registrar(80, [](TfrmPrint& f) { balancete(f, B::Baixa, "Lendo registros de baixa", false); });
  // Same basis as 76, but with the account codes and the taxes added.
  TRelatoriosCodificados::registrar(94, [](TfrmPrint& f) { balancete(f, B::Competencia, "Lendo registros de Caixa", true); });
}

}  // namespace orvane::accounting
