// What a tax-rule line must hold before it is saved, the default situation
// codes of a company of ICMS regime 2, and the copy of a whole rule.
#include "app/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/controller/frm_regrast.h"
#include "fiscal/taxrules/orm/regrast.h"
#include "masterdata/reference/model/fiscal.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

namespace orvane::fiscal {

namespace db = platform::db;

namespace {

// The column name goes into the exception so the field can be focused; the label goes into the
// text shown.
struct Obrigatorio {
  const char* campo;
  const char* rotulo;
};

// Each field read as text; the first empty one is refused with its label.
void obrigatorios(db::Dataset& ds, std::initializer_list<Obrigatorio> campos) {
  for (const Obrigatorio& c : campos)
    if (core::trimBlanks(ds.field(c.campo).asString()).empty())
      throw core::ValidationError(std::string(c.rotulo) + " é um campo obrigatório.", c.campo);
}

// The rate against the code: required when the code asks for one, absent otherwise.
template <class Lista>
void aliquotaDoCodigo(db::Dataset& ds, const Lista& lista, const char* codigo, const char* aliquota,
                      const char* imposto) {
  // Trimmed before the lookup, so blanks around a stored code do not change the answer of the
  // list.
  const std::string cd = core::trimBlanks(ds.field(codigo).asString());
  // A null rate is not told apart here; obrigatorios has to run first to refuse an empty one.
  const bool zero = ds.field(aliquota).asDouble() == 0;
  if (lista.boaliquota(cd) && zero)
    throw core::ValidationError(std::string("Alíquota do ") + imposto +
                                    " é um campo obrigatório para a Situação Tributária " + cd + ".",
                                aliquota);
  // The mirror case: a code that takes no rate accepts 0 only, so a leftover 1.65 is refused.
  if (!lista.boaliquota(cd) && !zero)
    throw core::ValidationError(std::string("Alíquota do ") + imposto +
                                    " não deve ser preenchida para a Situação Tributária " + cd + ".",
                                aliquota);
}

// Writes only over blank text, so a code the person chose is kept.
void seVazio(db::Dataset& ds, const char* campo, const char* valor) {
  if (core::trimBlanks(ds.field(campo).asString()).empty()) ds.field(campo).setString(valor);
}

}  // namespace

void TControllerFrmRegrast::ConsistirICMS(db::Dataset& ds) {
  obrigatorios(ds, {{"nusticms", "situação tributária icms"},
                    {"alicms", "alíquota icms"},
                    {"borecuperaicms", "recupera icms"}});
}

void TControllerFrmRegrast::ConsistirIPI(db::Dataset& ds) {
  obrigatorios(ds, {{"nustipi", "situação tributária ipi"}, {"alipi", "alíquota ipi"}, {"borecuperaipi", "recupera ipi"}});
}

void TControllerFrmRegrast::ConsistirPIS(db::Dataset& ds) {
  obrigatorios(ds, {{"nustpis", "situação tributária pis"},
                    {"alpis", "alíquota do pis"},
                    {"borecuperapis", "recupera pis"}});
  // Runs after the mandatory fields, so both the code and the rate are known to be filled when
  // they are compared.
  aliquotaDoCodigo(ds, app::TSessao::instance()->stpis, "nustpis", "alpis", "PIS");
}

void TControllerFrmRegrast::ConsistirCofins(db::Dataset& ds) {
  obrigatorios(ds, {{"nustcofins", "situação tributária cofins"},
                    {"alcofins", "alíquota cofins"},
                    {"borecuperacofins", "recupera cofins"}});
  aliquotaDoCodigo(ds, app::TSessao::instance()->stcofins, "nustcofins", "alcofins", "COFINS");
}

void TControllerFrmRegrast::ConfigurarSituacaoParaSimplesNacional(db::Dataset& ds) {
  // Lines of companies in any other regime keep their empty codes, which the mandatory checks then
  // refuse.
  if (app::TSessao::instance()->empresa.get_cdtpregimeicms() != 2) return;
  const bool entrada = masterdata::TModelCFOP::cfopentrada(ds.field("cdcfop").asInteger());
  // For an entry CFOP such as 1102 the three blanks become 49, 98 and 98; for an exit such as 5102
  // they become 99, 49 and 49.
  seVazio(ds, "nustipi", entrada ? "49" : "99");
  seVazio(ds, "nustpis", entrada ? "98" : "49");
  seVazio(ds, "nustcofins", entrada ? "98" : "49");
}

// The rule, its lines and their ST rows are copied in one transaction: a
// failure part-way leaves no partial copy.
std::int32_t TControllerFrmRegrast::Copiar(std::int32_t cdregrast) {
  TRegraST origem;
  // Returns before a transaction is opened or a code is drawn.
  if (!origem.LerTudo(cdregrast)) return 0;
  persistence::SessionContext& s = persistence::session();
  db::Transaction tr(s.confire());
  // Read once, so the rule, its lines and their ST rows all carry the same insertion moment.
  const core::DateTime agora = s.serverTimestamp();
  // Company and stamps are set before SQLInsert and AllParams are called, so the statement carries
  // them. Callers must have set the new keys by then.
  auto inserir = [&](persistence::TRegistroOrvane& r) {
    r.cdempresa = s.cdempresa();
    r.AtribuirInsercao(agora);
    tr.execute(r.SQLInsert(), r.AllParams());
  };
  TRegraST nova;
  nova.CopiarObjeto(origem);
  // CopiarObjeto comes first and the new key after it; in the other order the source's values
  // could overwrite the key.
  nova.cdregrast = persistence::TGerar::GerarCodigo(tr, "regrast");
  // A rule named "Venda" copied under code 57 becomes "Venda57".
  nova.nmregrast = origem.nmregrast + core::formatInt(nova.cdregrast);
  inserir(nova);
  for (const auto& linha : origem.itregrast) {
    TItRegraST l;
    l.CopiarObjeto(*linha);
    // Ties the line to the new rule rather than to the source.
    l.cdregrast = nova.cdregrast;
    l.cditregrast = persistence::TGerar::GerarCodigo(tr, "itregrast");
    inserir(l);
    // The ST rows come after their line is inserted, because they refer to the code just drawn for
    // it.
    for (const auto& st : linha->itregrastmva) {
      TItRegraStMVA m;
      m.CopiarObjeto(*st);
      m.cditregrast = l.cditregrast;
      m.cditregrastmva = persistence::TGerar::GerarCodigo(tr, "itregrastmva");
      inserir(m);
    }
  }
  // Reached only when every insert has succeeded; an exception before this leaves the transaction
  // uncommitted.
  tr.commit();
  return nova.cdregrast;
}

}  // namespace orvane::fiscal
