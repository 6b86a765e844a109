// The tax-rule engine's choices before an item is filled: the rule of a
// product, the destination state and CFOP of a request, and the situation code
// a product or a rule gives for one tax. The application to items is in
// regrast_aplicacao.cpp, the writers in regrast_escrita.cpp.
#include "fiscal/taxrules/model/regrast.h"

#include <stdexcept>

#include "session/classe/sessao.h"
#include "fiscal/taxrules/model/itregrast.h"
#include "fiscal/taxrules/model/regrast_impl.h"
#include "fiscal/taxrules/orm/listas_fiscais.h"
#include "session/reference/orm/cfop.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::fiscal {

namespace db = platform::db;

namespace regra {

// Throws instead of handing back a null pointer, so callers such as ufEmpresa dereference the
// result without a check of their own.
app::TSessao& sessao() {
  app::TSessao* s = app::TSessao::instance();
  if (!s) throw std::logic_error("the tax-rule engine needs a session");
  return *s;
}

std::int32_t ufEmpresa() { return sessao().empresa.cduf; }

// With comST the lines come with their ST rows filled in. Scans A and B and the order scan look
// into itregrastmva and therefore need it; scans C and D read the lines alone.
void lerLinhas(std::int32_t cdregrast, bool comST, TitregrastList& linhas) {
  if (comST)
    linhas.LerTudo(cdregrast);
  else
    linhas.Ler("cdregrast", cdregrast);
}

// A line fits when its CFOP goes the request's direction, the state check does not reject it (true
// means rejected) and its regime is 0, meaning any regime, or equals the request's. `s` is the
// state already resolved by ObterCdUF, not the raw r.cduf.
bool cabe(const TItRegraST& linha, const TRegistroRegraST& r, std::int32_t s) {
  return masterdata::TCFOP::tpentsai(linha.cdcfop) == r.tpentsai &&
         !TModelItRegrast::check_uf_dentro_ou_fora(linha, s) &&
         (linha.cdtpregimeitregrast == 0 || linha.cdtpregimeitregrast == r.tpregime);
}

}  // namespace regra

namespace {

// The four rule columns of a product: its own, its group's and the two groups
// above; empty when the product does not exist.
struct ColunasRegra {
  bool achou = false;
  core::Value v[4];
};

// The left joins keep the product's row even when it has no group or the group has no parent; the
// missing levels then come back null. The climb ends two levels above the product's group.
ColunasRegra lerColunasRegra(std::int32_t cdproduto) {
  ColunasRegra out;
  if (cdproduto == 0) return out;
  // The text of MakesqlRegraST, with the company and the product bound.
  static const char* const kSql =
      "select P.cdregrast,g.cdregrast,g1.cdregrast,g2.cdregrast from produto P LEFT JOIN GRUPO G ON "
      "G.CDGRUPO=p.cdgrupo and g.cdempresa=p.cdempresa left join grupo g1 on g1.cdgrupo=g.cdgrupopai and "
      "g1.cdempresa=g.cdempresa left join grupo g2 on g2.cdgrupo=g1.cdgrupopai and g2.cdempresa=g1.cdempresa "
      "where p.cdempresa=:cdempresa and P.cdproduto=:cdproduto";
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, kSql);
  st.set("cdempresa", persistence::session().cdempresa());
  st.set("cdproduto", cdproduto);
  st.execute();
  if (st.fetch()) {
    out.achou = true;
    // The select order is the precedence: the product's own rule first, then the nearest group.
    // Both readers walk the array from the front and rely on it.
    for (int i = 0; i < 4; ++i) out.v[i] = st.value(i);
  }
  tr.commit();
  return out;
}

const char* const kTipos[] = {"icms", "ipi", "pis", "cofins"};

// The comparison is exact, so "ICMS" is refused. EncontrouRegraST builds a column name from this
// text, which cannot be bound as a parameter, so the list here bounds what reaches the SQL.
void exigirTipo(const std::string& tipo) {
  for (const char* t : kTipos)
    if (tipo == t) return;
  throw std::invalid_argument("tipo de situação tributária desconhecido: " + tipo);
}

// Knows just inside and outside: state 99 counts as outside here, unlike in ObterCFOPII, which has
// a separate CFOP for it.
std::int32_t normalDoEstado(const TRegistroRegraST& r) {
  return TModelRegraSt::ObterCdUF(r.cduf) == regra::ufEmpresa() ? r.cdcfopduf : r.cdcfopfuf;
}

}  // namespace

// ---------------------------------------------------------------- the rule of a product

std::string TModelRegraSt::MakesqlRegraST(std::int32_t cdproduto) {
  // Same joins as the bound query in lerColunasRegra, with the values written into the text; a
  // change to the group climb has to be made in both.
  return "select P.cdregrast,g.cdregrast,g1.cdregrast,g2.cdregrast from produto P LEFT JOIN GRUPO G ON "
         "G.CDGRUPO=p.cdgrupo and g.cdempresa=p.cdempresa left join grupo g1 on g1.cdgrupo=g.cdgrupopai and "
         "g1.cdempresa=g.cdempresa left join grupo g2 on g2.cdgrupo=g1.cdgrupopai and g2.cdempresa=g1.cdempresa "
         "where p.cdempresa=" +
         std::to_string(persistence::session().cdempresa()) + " and P.cdproduto=" + std::to_string(cdproduto);
}

// Null and 0 both mean "no rule at this level" and the search climbs on: columns null, 0, 12, 7
// give 12.
std::int32_t TModelRegraSt::ObterCdRegraST(std::int32_t cdproduto) {
  ColunasRegra c = lerColunasRegra(cdproduto);
  for (const core::Value& v : c.v) {
    if (core::isNull(v)) continue;
    std::int32_t codigo = 0;
    if (const auto* i = std::get_if<std::int32_t>(&v)) codigo = *i;
    else if (const auto* l = std::get_if<std::int64_t>(&v)) codigo = static_cast<std::int32_t>(*l);
    if (codigo != 0) return codigo;
  }
  return 0;
}

// Also accepts a code held as text, which ObterCdRegraST passes over. The result may therefore be
// non-numeric, and Set_RegraST checks for digits before converting it.
std::string TModelRegraSt::get_cdregrast(std::int32_t cdproduto) {
  ColunasRegra c = lerColunasRegra(cdproduto);
  for (const core::Value& v : c.v) {
    if (core::isNull(v)) continue;
    std::string texto;
    if (const auto* i = std::get_if<std::int32_t>(&v)) texto = std::to_string(*i);
    else if (const auto* l = std::get_if<std::int64_t>(&v)) texto = std::to_string(*l);
    else if (const auto* s = std::get_if<std::string>(&v)) texto = *s;
    if (!texto.empty()) return texto;
  }
  return {};
}

// ---------------------------------------------------------------- the CFOP of a request

std::int32_t TModelRegraSt::ObterCdUF(std::int32_t cduf) { return cduf == 0 ? regra::ufEmpresa() : cduf; }

// The abroad CFOPs are not looked at: a request that fills just those counts as having none, and
// ObterCFOP answers 0 for it.
bool TModelRegraSt::AlgumCFOPPreenchido(const TRegistroRegraST& r) {
  return r.cdcfopduf != 0 || r.cdcfopfuf != 0 || r.cdcfopdufsubtrib != 0 || r.cdcfopfufsubtrib != 0;
}

// Both CFOPs of the pair are required. With cdcfopduf 5102 and the other three 0, neither this
// test nor the substitution one holds, and ObterCFOP goes on to the ICMS code.
bool TModelRegraSt::SomenteCFOPNormalPreenchido(const TRegistroRegraST& r) {
  return r.cdcfopduf != 0 && r.cdcfopfuf != 0 && r.cdcfopdufsubtrib == 0 && r.cdcfopfufsubtrib == 0;
}

bool TModelRegraSt::SomenteCFOPSubTribPreenchido(const TRegistroRegraST& r) {
  return r.cdcfopdufsubtrib != 0 && r.cdcfopfufsubtrib != 0 && r.cdcfopduf == 0 && r.cdcfopfuf == 0;
}

std::int32_t TModelRegraSt::ObterCFOPII(std::int32_t cduf, std::int32_t cdcfopduf, std::int32_t cdcfopeuf,
                                        std::int32_t cdcfopfuf) {
  // Tested on the resolved state, so 0 ends here. With company state 35, states 0 and 35 give
  // cdcfopduf, 99 gives cdcfopeuf and 31 gives cdcfopfuf.
  if (ObterCdUF(cduf) == regra::ufEmpresa()) return cdcfopduf;
  if (cduf == 99) return cdcfopeuf;
  return cdcfopfuf;
}

namespace {
// Writes `nusticms` on a match alone; callers empty it beforehand so that no earlier text passes
// for an answer.
std::int32_t cfopDoEstado(const TitregrastList& linhas, std::int32_t cduf, std::string& nusticms) {
  for (const auto& l : linhas) {
    if (l->cduf == cduf) {
      nusticms = l->nusticms;
      return l->cdcfop;
    }
  }
  return 0;
}
}  // namespace

std::int32_t TModelRegraSt::ObterCFOPdeAcordoUF(std::int32_t cdregrast, std::int32_t cduf, std::string& nusticms) {
  nusticms.clear();
  // State 0 is not turned into the company's state here; it ends the search before any query.
  if (cduf == 0 || cdregrast == 0) return 0;
  TitregrastList linhas;
  regra::lerLinhas(cdregrast, false, linhas);
  return cfopDoEstado(linhas, cduf, nusticms);
}

std::int32_t TModelRegraSt::ObterCFOP(const TRegistroRegraST& r, std::int32_t cdregrast, const std::string& nusticms,
                                      std::string& nusticmsProduto) {
  return ObterCFOP(r, nullptr, cdregrast, nusticms, nusticmsProduto);
}

// `linhas`, when given, are the rule's lines the caller has just read: the
// per-state step looks there instead of reading them again.
std::int32_t TModelRegraSt::ObterCFOP(const TRegistroRegraST& r, const TitregrastList* linhas, std::int32_t cdregrast,
                                      const std::string& nusticms, std::string& nusticmsProduto) {
  nusticmsProduto.clear();
  if (!AlgumCFOPPreenchido(r)) return 0;
  if (SomenteCFOPNormalPreenchido(r)) return ObterCFOPII(r.cduf, r.cdcfopduf, r.cdcfopeuf, r.cdcfopfuf);
  if (SomenteCFOPSubTribPreenchido(r))
    return ObterCFOPII(r.cduf, r.cdcfopdufsubtrib, r.cdcfopeufsubtrib, r.cdcfopfufsubtrib);
  // Reached when the request mixes normal and substitution CFOPs or fills half a pair. A product
  // code without substitution goes straight to the normal CFOP at the end.
  if (listasFiscais().sticms.boicmssubtrib(nusticms)) {
    std::int32_t c = 0;
    // The same guard as in ObterCFOPdeAcordoUF. Without it a request with state 0 would match a
    // line whose cduf is 0.
    if (linhas && r.cduf != 0 && cdregrast != 0)
      c = cfopDoEstado(*linhas, r.cduf, nusticmsProduto);
    else if (!linhas)
      c = ObterCFOPdeAcordoUF(cdregrast, r.cduf, nusticmsProduto);
    if (c != 0) return c;
    c = ObterCFOPII(r.cduf, r.cdcfopdufsubtrib, r.cdcfopeufsubtrib, r.cdcfopfufsubtrib);
    if (c != 0) return c;
    const std::int32_t normal = normalDoEstado(r);
    // No substitution CFOP for this destination: the normal one stands in, provided the session's
    // CFOP list holds an ICMS code for it. With 5102, 6102 and 5405 filled, cdcfopfufsubtrib 0 and
    // no line for the state, another state gets 6102 or, lacking that code, 0.
    if (normal == 0 || regra::sessao().cfop.nusticms(normal).empty()) return 0;
  }
  return ObterCFOPII(r.cduf, r.cdcfopduf, r.cdcfopeuf, r.cdcfopfuf);
}

// ---------------------------------------------------------------- situation codes

std::string TModelRegraSt::GetST(const std::string& tabela, std::int32_t cdproduto, std::int32_t cdcfop,
                                 const std::string& tipo) {
  // Checked before the empty answers below, so an unknown kind throws even for product 0, while an
  // empty kind just yields an empty text.
  if (!tipo.empty()) exigirTipo(tipo);
  if (cdproduto == 0 || cdcfop == 0 || tipo.empty() || (tipo == "ipi" && tabela == "entrada")) return {};
  if (tipo == "icms") {
    std::string codigo = persistence::XRegistro::StrdoCodigo("produto", "nusticms", cdproduto);
    if (!codigo.empty()) {
      if (tabela == "entrada") {
        // Must come before the length test, since "500" has three characters too. Two-character
        // codes such as "00" pass through unchanged.
        if (codigo == "500") return "60";
        if (codigo.size() == 3) return "90";
      } else if (tabela == "saida") {
        if (codigo == "60" && regra::sessao().empresa.bo_simples_nacional()) return "500";
      }
      return codigo;
    }
  }
  // Reached by IPI, PIS and COFINS, and by ICMS when the product holds no code of its own.
  return EncontrouRegraST(cdcfop, ObterCdRegraST(cdproduto), tipo);
}

std::string TModelRegraSt::EncontrouRegraST(std::int32_t cdcfop, std::int32_t cdregrast, const std::string& tipo) {
  // Repeated because this method can be called without GetST; here an empty kind is refused as
  // well.
  exigirTipo(tipo);
  if (cdregrast == 0) return {};
  // The first line of the rule with that CFOP, in key order.
  db::Transaction tr(persistence::session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nust" + tipo +
                           " from itregrast where cdempresa=:cdempresa and cdregrast=:cdregrast and cdcfop=:cdcfop "
                           "order by cditregrast");
  st.set("cdempresa", persistence::session().cdempresa());
  st.set("cdregrast", cdregrast);
  st.set("cdcfop", cdcfop);
  st.execute();
  std::string out;
  if (st.fetch() && !st.isNull(0)) out = st.asString(0);
  tr.commit();
  return out;
}

void TModelRegraSt::set_st(TaxItem& item) {
  // The order must match kTipos, because the loop pairs the two arrays by index. An empty answer
  // leaves the item's current code in place.
  std::string* campos[] = {&item.nusticms, &item.nustipi, &item.nustpis, &item.nustcofins};
  for (int i = 0; i < 4; ++i) {
    std::string codigo = GetST("saida", item.cdproduto, item.cdcfop, kTipos[i]);
    if (!codigo.empty()) *campos[i] = std::move(codigo);
  }
}

bool TModelRegraSt::Set_RegraST(std::int32_t cdproduto, std::int32_t cdcfop, TRegrastRecord& registro) {
  if (cdproduto == 0 || cdcfop == 0) return false;
  const std::string cdregrast = get_cdregrast(cdproduto);
  if (cdregrast.empty() || cdregrast.find_first_not_of("0123456789") != std::string::npos) return false;
  TitregrastList linhas;
  linhas.LerSql(
      "SELECT * FROM ITREGRAST WHERE CDEMPRESA=:CDEMPRESA AND CDREGRAST=:CDREGRAST AND CDCFOP=:CDCFOP ORDER BY "
      "CDITREGRAST",
      {{"CDEMPRESA", persistence::session().cdempresa()}, {"CDREGRAST", static_cast<std::int32_t>(std::stol(cdregrast))}, {"CDCFOP", cdcfop}});
  const TItRegraST* linha = nullptr;
  for (const auto& l : linhas) {
    // A single line is taken whatever its regime. With regimes 1, 3, 0 the second line is taken;
    // with 1 and 2 there is none, and the record is left untouched.
    if (linhas.Count() >= 2 && l->cdtpregimeitregrast != 0 && l->cdtpregimeitregrast != 3) continue;
    linha = l.get();
    break;
  }
  if (!linha) return false;
  registro.nusticms = linha->nusticms;
  registro.nustipi = linha->nustipi;
  registro.nustcofins = linha->nustcofins;
  registro.nustpis = linha->nustpis;
  registro.alicms = linha->alicms;
  registro.alipi = linha->alipi;
  registro.boipibcicms = linha->boipibcicms;
  registro.alcofins = linha->alcofins;
  registro.alpis = linha->alpis;
  TitregrastmvaList st;
  st.Ler("cditregrast", linha->cditregrast);
  const int i = st.indicecduf(regra::ufEmpresa());
  // Without an ST row for the company's state the three ST fields keep what the caller's record
  // already held, and the result is still true.
  if (i >= 0) {
    registro.alicmssubtrib = st[i].alicmssubtrib;
    registro.prmrgvladicionadoicmssubtrib = st[i].almva;
    registro.pfcpst = st[i].pfcpst;
  }
  return true;
}

}  // namespace orvane::fiscal
