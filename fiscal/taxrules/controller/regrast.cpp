/*
 * Checks a tax-rule line, fills its default situation codes and duplicates whole rules. The checks
 * work directly on the dataset's current row and stop at the first fault by throwing, while the
 * defaults write into that row. For a line to benefit from the defaults, they must be applied
 * before the IPI, PIS and COFINS checks. Copying does not touch a dataset: it loads the source
 * through the ORM, queues the inserts in a command list and runs them at the end.
 */
#include "fiscal/taxrules/controller/regrast.h"

#include <string>

#include "session/classe/sessao.h"
#include "core/errors.h"
#include "core/text.h"
#include "fiscal/taxrules/orm/regrast.h"
#include "masterdata/reference/model/fiscal.h"
#include "persistence/classe/gerar.h"
#include "persistence/lista/comandosql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"

namespace orvane::fiscal {

namespace db = platform::db;
using persistence::TGerar;

namespace {

// Turns a missing session into an exception, so callers can use the reference without a null test.
app::TSessao& sessaoControle() {
  app::TSessao* s = app::TSessao::instance();
  if (!s) throw std::logic_error("the tax-rule checks need a session");
  return *s;
}

constexpr std::size_t kTamanhoNome = 100;  // regrast.nmregrast

struct Obrigatorio {
  const char* campo;
  const char* rotulo;
};

// Fields are tested in the order listed and the first empty one throws, so the order decides which
// message appears. The test is on text: a rate of zero is left for aliquotaDoCodigo to judge.
void exigir(db::Dataset& ds, std::initializer_list<Obrigatorio> campos) {
  for (const Obrigatorio& o : campos)
    if (ds.field(o.campo).asString().empty())
      throw core::ValidationError(std::string(o.rotulo) + " é um campo obrigatório.", o.campo);
}

// The rate of a PIS or COFINS line against what its code asks.
template <class Lista>
void aliquotaDoCodigo(db::Dataset& ds, const Lista& lista, const char* codigo, const char* aliquota,
                      const char* imposto) {
  const std::string cst = ds.field(codigo).asString();
  // Any nonzero value counts as a rate, a negative one included.
  const bool temAliquota = ds.field(aliquota).asDouble() != 0;
  // Both directions are enforced: a code that asks for a rate refuses 0, and one that does not
  // refuses 1.65.
  if (lista.boaliquota(cst)) {
    if (!temAliquota)
      throw core::ValidationError(std::string("Alíquota do ") + imposto +
                                      " é um campo obrigatório para a Situação Tributária " + cst + ".",
                                  aliquota);
  } else if (temAliquota) {
    throw core::ValidationError(std::string("Alíquota do ") + imposto +
                                    " não deve ser preenchida para a Situação Tributária " + cst + ".",
                                aliquota);
  }
}

// A code already present stays, even when it differs from the default.
void preencherVazio(db::Dataset& ds, const char* campo, const char* valor) {
  if (ds.field(campo).asString().empty()) ds.field(campo).setAsString(valor);
}

// The insert of a record, with the text shown should it fail.
void adicionarInsert(persistence::TCmdSQLList& lista, persistence::TRegistroOrvane& r, std::string texto) {
  // The SQL and its parameters are taken here, so keys, name and stamps must be final before the
  // call; later changes to the record are not queued.
  lista.Adicionar(persistence::SqlCommand{std::move(texto), r.SQLInsert(), r.AllParams()});
}

}  // namespace

void TControllerRegrast::ConsistirICMS(db::Dataset& ds) {
  exigir(ds, {{"nusticms", "situação tributária icms"},
              {"alicms", "alíquota icms"},
              {"borecuperaicms", "recupera icms"}});
}

void TControllerRegrast::ConsistirIPI(db::Dataset& ds) {
  exigir(ds, {{"nustipi", "situação tributária ipi"}, {"alipi", "alíquota ipi"}, {"borecuperaipi", "recupera ipi"}});
}

void TControllerRegrast::ConsistirPIS(db::Dataset& ds) {
  exigir(ds, {{"nustpis", "situação tributária pis"}, {"alpis", "alíquota do pis"}, {"borecuperapis", "recupera pis"}});
  // Comes after exigir, so a missing code is reported as missing instead of being looked up in the
  // list.
  aliquotaDoCodigo(ds, sessaoControle().stpis, "nustpis", "alpis", "PIS");
}

void TControllerRegrast::ConsistirCofins(db::Dataset& ds) {
  exigir(ds, {{"nustcofins", "situação tributária cofins"},
              {"alcofins", "alíquota cofins"},
              {"borecuperacofins", "recupera cofins"}});
  aliquotaDoCodigo(ds, sessaoControle().stcofins, "nustcofins", "alcofins", "COFINS");
}

void TControllerRegrast::ConfigurarSituacaoParaSimplesNacional(db::Dataset& ds) {
  if (sessaoControle().empresa.get_cdtpregimeicms() != 2) return;
  // The direction of the CFOP selects the set of defaults: 1102 takes the entry codes, 5102 the
  // exit ones.
  if (masterdata::TModelCFOP::cfopentrada(ds.field("cdcfop").asInteger()))
    ConfigurarSTEntrada(ds);
  else
    ConfigurarSTSaida(ds);
}

void TControllerRegrast::ConfigurarSTEntrada(db::Dataset& ds) {
  preencherVazio(ds, "nustipi", "49");
  preencherVazio(ds, "nustpis", "98");
  preencherVazio(ds, "nustcofins", "98");
}

void TControllerRegrast::ConfigurarSTSaida(db::Dataset& ds) {
  preencherVazio(ds, "nustipi", "99");
  preencherVazio(ds, "nustpis", "49");
  preencherVazio(ds, "nustcofins", "49");
}

std::int32_t TControllerRegrast::Copiar(std::int32_t cdregrast) {
  TRegraST fonte;
  // An unknown rule ends here, before new codes are drawn.
  if (!fonte.LerTudo(cdregrast)) return 0;
  // Every row is built first, with its new code and the same insertion stamp;
  // then all of them are written in one transaction.
  const core::DateTime agora = persistence::session().serverTimestamp();
  persistence::TCmdSQLList lista;
  TRegraST nova;
  nova.CopiarObjeto(fonte);
  nova.cdregrast = TGerar::GerarCodigo("regrast");
  // The name with the new code after it; a long name gives up its last letters so
  // that the whole fits the column (100 characters).
  const std::string codigo = std::to_string(nova.cdregrast);
  std::string nome = fonte.nmregrast;
  // The code is never shortened, only the name. With 98 characters and code 1234 the total is 102,
  // so two characters go and 96 + 4 fits exactly. The length counts characters, not bytes; the
  // code is plain digits, so its size serves for both.
  while (!nome.empty() && core::utf8Length(nome) + codigo.size() > kTamanhoNome) {
    // Its last character, with every byte of it.
    while (!nome.empty() && (static_cast<unsigned char>(nome.back()) & 0xC0) == 0x80) nome.pop_back();
    // Removes the lead byte once the continuation bytes (10xxxxxx) are gone. For "ã", stored as C3
    // A3, the inner loop drops A3 and this drops C3, so no half character remains.
    if (!nome.empty()) nome.pop_back();
  }
  nova.nmregrast = nome + codigo;
  nova.AtribuirInsercao(agora);
  adicionarInsert(lista, nova, nova.Insert(true));
  // Queued parent first: the rule, then each line followed by its own ST rows, whose foreign keys
  // use the codes just drawn.
  for (const auto& linha : fonte.itregrast) {
    TItRegraST l;
    l.CopiarObjeto(*linha);
    l.cdregrast = nova.cdregrast;
    l.cditregrast = TGerar::GerarCodigo("itregrast");
    l.AtribuirInsercao(agora);
    adicionarInsert(lista, l, l.Insert(true));
    for (const auto& row : linha->itregrastmva) {
      TItRegraStMVA m;
      m.CopiarObjeto(*row);
      // Replaces the source line's key copied by CopiarObjeto; otherwise the row would hang from
      // the old line.
      m.cditregrast = l.cditregrast;
      m.cditregrastmva = TGerar::GerarCodigo("itregrastmva");
      m.AtribuirInsercao(agora);
      adicionarInsert(lista, m, m.Insert(true));
    }
  }
  // Nothing of the copy has been inserted until this call; the loops above only built the list.
  lista.ExecutaScript(false, true);
  return nova.cdregrast;
}

}  // namespace orvane::fiscal
