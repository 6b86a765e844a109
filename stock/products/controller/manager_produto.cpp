/*
 * Reads a company's product groups as a tree, and creates, renames and deletes groups and moves
 * products between them. Arvore runs the statement from SqlArvore once, then links, orders and
 * captions the nodes in memory; callers get a flat vector whose nodes refer to each other by
 * index. NovoGrupo gathers the siblings' level numbers and the mask widths and leaves the
 * numbering to NovoNivel, which touches no database. The class holds no state of its own: company
 * and connection come from the session, except in the Arvore overload that is given both. Refusals
 * leave as exceptions, while an empty name is answered through the return value.
 */
#include "stock/products/controller/manager_produto.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <unordered_map>

#include "session/classe/sessao.h"
#include "session/rotina/numbermask.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/aviso_tabela.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "stock/products/orm/grupo.h"

namespace orvane::stock {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// A null, or any type other than the two integers, reads as 0. Arvore relies on this: a null
// parent code becomes 0, which it treats as having no parent.
std::int64_t inteiroManager(const core::Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v)) return *l;
  return 0;
}
double duploManager(const core::Value& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  return 0;
}
std::string textoManager(const core::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

std::string estoqueManager(double qt) { return app::formatNumber("########0.000", qt); }

// The digits of a level number's last segment.
std::string ultimoSegmento(const std::string& nivel) {
  // "01.02.003" gives "003"; a level without a dot is its own last segment.
  const std::size_t p = nivel.rfind('.');
  return p == std::string::npos ? nivel : nivel.substr(p + 1);
}

// Pads with zeros on the left: 7 at width 3 gives "007". A number wider than the segment comes
// back uncut, so the caller has to keep it in range, as NovoNivel does with its limit.
std::string preencher(std::int64_t n, std::int32_t largura) {
  std::string s = std::to_string(n);
  if (static_cast<std::int32_t>(s.size()) < largura) s.insert(0, static_cast<std::size_t>(largura) - s.size(), '0');
  return s;
}

// Keeps just the digits before converting, so "A12" counts as 12, and a segment without digits
// counts as 0 instead of making std::stoll throw.
std::int64_t numeroSegmento(const std::string& s) {
  std::string d;
  for (unsigned char c : s)
    if (std::isdigit(c)) d += static_cast<char>(c);
  return d.empty() ? 0 : std::stoll(d);
}

}  // namespace

// The left join keeps groups without products, and counting p.cdproduto rather than rows gives
// them 0 instead of 1. The second half is an aggregate without "group by", so it yields exactly
// one row, with code 0, even when every product has a group. The columns are read by position, so
// their order must match the reads in Arvore.
std::string TControllerManagerProduto::SqlArvore() {
  return "select g.cdgrupo,g.nmgrupo,g.nunivel,g.cdgrupopai,g.boproduto,count(p.cdproduto) qtproduto,"
         "sum(p.qtestoque) qtestoque from grupo g left join produto p on p.cdgrupo=g.cdgrupo and "
         "g.cdempresa=p.cdempresa where g.cdempresa=:e group by g.nunivel,g.nmgrupo,g.cdgrupo,g.cdgrupopai,"
         "g.boproduto "
         "union all select 0,cast(null as varchar(100)),cast(null as varchar(50)),cast(null as integer),"
         "cast(null as char(1)),count(*),sum(qtestoque) from produto where cdempresa=:e2 and cdgrupo is null";
}

std::vector<NoGrupo> TControllerManagerProduto::Arvore() {
  return Arvore(session().confire(), session().cdempresa());
}

std::vector<NoGrupo> TControllerManagerProduto::Arvore(db::Connection& con, std::int64_t cdempresa) {
  // The root takes index 0 before any row is read, because the linking below uses 0 as its index
  // wherever its row comes in the result.
  std::vector<NoGrupo> nos(1);
  {
    db::Transaction tr(con, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, SqlArvore());
    st.set("e", cdempresa);
    st.set("e2", cdempresa);
    st.execute();
    while (st.fetch()) {
      const std::int64_t cd = inteiroManager(st.value(0));
      // Code 0 fills the root in place. The reference holds for this row only, since the next
      // emplace_back may move the vector's elements.
      NoGrupo& no = cd == 0 ? nos[0] : nos.emplace_back();
      no.cdgrupo = static_cast<std::int32_t>(cd);
      no.nmgrupo = textoManager(st.value(1));
      no.nunivel = textoManager(st.value(2));
      no.cdgrupopai = static_cast<std::int32_t>(inteiroManager(st.value(3)));
      no.boproduto = textoManager(st.value(4));
      no.qtproduto = inteiroManager(st.value(5));
      no.qtestoque = duploManager(st.value(6));
    }
  }
  // Children in level-number order under their parents; the root takes the
  // groups at the top and those whose parent is missing.
  std::vector<int> ordem(nos.size() - 1);
  for (std::size_t i = 1; i < nos.size(); ++i) ordem[i - 1] = static_cast<int>(i);
  // Comparing text gives number order while segments are zero-padded to one width, as preencher
  // writes them: "01.02" sorts before "01.10", whereas "1.10" would sort before "1.2".
  std::sort(ordem.begin(), ordem.end(), [&nos](int a, int b) { return nos[a].nunivel < nos[b].nunivel; });
  std::unordered_map<std::int32_t, int> porCodigo;
  porCodigo.reserve(nos.size());
  for (std::size_t i = 1; i < nos.size(); ++i) porCodigo[nos[i].cdgrupo] = static_cast<int>(i);
  // Walking the sorted indexes, not the vector itself, is what leaves each list of children in
  // order.
  for (int i : ordem) {
    // end() stands both for no parent and for a parent code that is not found, so one test sends
    // either case to the root.
    const auto pai = nos[i].cdgrupopai != 0 ? porCodigo.find(nos[i].cdgrupopai) : porCodigo.end();
    nos[pai == porCodigo.end() ? 0 : pai->second].filhos.push_back(i);
  }
  // Depths from the root down (a cycle of parents is never reached).
  std::vector<int> pilha{0};
  // Each group was put in exactly one list of children, so it is pushed at most once and the loop
  // ends. Groups on a cycle keep depth 0 and so show their whole level number in the caption.
  while (!pilha.empty()) {
    const int i = pilha.back();
    pilha.pop_back();
    for (int f : nos[i].filhos) {
      nos[f].profundidade = nos[i].profundidade + 1;
      pilha.push_back(f);
    }
  }
  // Captions come last because they depend on the depth.
  for (NoGrupo& no : nos) no.caption = Caption(no);
  return nos;
}

std::string TControllerManagerProduto::Caption(const NoGrupo& no) {
  const std::string contagem =
      no.qtproduto > 0 ? " (" + std::to_string(no.qtproduto) + " - " + estoqueManager(no.qtestoque) + ")" : "";
  if (no.cdgrupo == 0) return "Grupo" + contagem;
  // At depth 2, level "01.02" shows as "02", since the parent's node already shows the "01"; at
  // depth 1 the level is shown whole.
  const std::string segmento = no.profundidade <= 1 ? no.nunivel : ultimoSegmento(no.nunivel);
  return segmento + " - " + no.nmgrupo + contagem;
}

std::string TControllerManagerProduto::Contagem(std::int32_t cdgrupo) {
  const std::string onde = cdgrupo == 0 ? "cdgrupo is null" : "cdgrupo=:g";
  db::Params p{{"e", session().cdempresa()}};
  // The parameter is added just when the condition above names it; the root's condition has no :g.
  if (cdgrupo != 0) p.add("g", cdgrupo);
  const std::int64_t n = TGetSQL::getInt("select count(*) from produto where cdempresa=:e and " + onde, p);
  if (n == 0) return {};
  const double qt = TGetSQL::getDouble("select coalesce(sum(qtestoque), 0) from produto where cdempresa=:e and " + onde, p);
  return " (" + std::to_string(n) + "-" + estoqueManager(qt) + ")";
}

std::vector<std::int32_t> TControllerManagerProduto::Larguras() {
  std::vector<std::int32_t> posicao, largura;
  // Without a session object the list stays empty, which ExigirMascara reads as no mask.
  if (const app::TSessao* s = app::TSessao::instance()) s->empresa.set_ponto_maskara("grupo", posicao, largura);
  return largura;
}

// Checked ahead of the numbering because NovoNivel, given no widths, would refuse with "não tem
// mais níveis", which hides the real cause.
void TControllerManagerProduto::ExigirMascara() {
  if (!Larguras().empty()) return;
  throw core::MissingSetting("A máscara do grupo não está definida no cadastro da empresa.", "empresa", {},
                             session().cdempresa(), "dsmaskgrupo");
}

std::string TControllerManagerProduto::NovoNivel(const std::string& nivelPai, const std::vector<std::string>& irmaos,
                                                 const std::vector<std::int32_t>& larguras) {
  // The index of the new segment in the mask: an empty parent gives 0, and "01.02" has one dot and
  // gives 2, the third segment.
  const std::size_t nivel = nivelPai.empty() ? 0 : static_cast<std::size_t>(std::count(nivelPai.begin(), nivelPai.end(), '.')) + 1;
  if (nivel >= larguras.size()) throw core::ValidationError("A máscara do grupo não tem mais níveis.");
  const std::int32_t largura = larguras[nivel];
  const std::string prefixo = nivelPai.empty() ? std::string() : nivelPai + ".";
  std::int64_t maior = 0;
  std::set<std::int64_t> usados;
  for (const std::string& i : irmaos) {
    // Only the segment at the new group's own level counts. Under "01", a sibling "01.07" gives 7;
    // at the top the first segment is taken.
    const std::int64_t n = numeroSegmento(nivelPai.empty() ? core::split(i, '.').front() : ultimoSegmento(i));
    usados.insert(n);
    maior = std::max(maior, n);
  }
  // Numbers go on from the highest, so gaps are left alone while there is room: siblings 1 and 3
  // give 4. Without siblings the first number is 1.
  std::int64_t proximo = maior + 1;
  // The first number too wide for the segment: width 2 gives 100, so 1 to 99 can be used.
  const std::int64_t limite = [largura] {
    std::int64_t l = 1;
    for (int i = 0; i < largura; ++i) l *= 10;
    return l;
  }();
  if (proximo >= limite) {
    // The first number no sibling holds.
    proximo = 0;
    // Gaps are filled only now: at width 2, siblings 1, 3 and 99 give 2. As 0 is never handed out,
    // it can mark that nothing was found.
    for (std::int64_t n = 1; n < limite; ++n)
      if (!usados.count(n)) {
        proximo = n;
        break;
      }
    if (proximo == 0) throw core::ValidationError("Não há número livre para um novo grupo neste nível.");
  }
  return prefixo + preencher(proximo, largura);
}

std::int32_t TControllerManagerProduto::NovoGrupo(std::int32_t cdgrupopai, const std::string& nome) {
  const std::string nm = core::trimBlanks(core::upperLatin(app::TXStr::RetiraAcentos(nome, false)));
  if (nm.empty()) return 0;
  // Asked before any table is read, so a company without a mask is refused early.
  ExigirMascara();
  const std::int64_t e = session().cdempresa();
  TGrupo g;
  std::string nivelPai;
  if (cdgrupopai != 0) {
    TGrupo pai;
    if (!pai.Select(e, cdgrupopai)) throw core::ValidationError("Código " + std::to_string(cdgrupopai) + " inexistente na tabela Grupo");
    // The child starts as a copy of its parent and so inherits its settings. Whatever belongs to
    // the parent alone has to be overwritten below: name, level, codes and audit data. A new
    // column of that kind needs the same care.
    g = pai;
    nivelPai = pai.nunivel;
    // A flag the parent leaves empty is "N" in the child.
    for (const persistence::Column* c : TGrupo::Meta().columns())
      if (c->name().rfind("bo", 0) == 0) {
        const core::Value v = c->get(g);
        const std::string* t = std::get_if<std::string>(&v);
        if (!t || t->empty()) c->set(g, std::string("N"));
      }
    g.cdgrupopai = cdgrupopai;
  } else {
    // MoverProdutos accepts only groups marked "S", so a group at the top can take products from
    // the start; a child follows its parent's flag.
    g.boproduto = "S";
  }
  g.nmgrupo = nm;
  std::vector<std::string> irmaos;
  {
    db::Params p{{"e", e}};
    std::string onde = "cdgrupopai is null";
    if (cdgrupopai != 0) {
      onde = "cdgrupopai=:p";
      p.add("p", cdgrupopai);
    }
    db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "select nunivel from grupo where cdempresa=:e and " + onde + " order by nunivel");
    st.setAll(p);
    st.execute();
    while (st.fetch()) irmaos.push_back(textoManager(st.value(0)));
  }
  // The level is settled before a code is generated, so a full level is refused without asking for
  // one.
  g.nunivel = NovoNivel(nivelPai, irmaos, Larguras());
  g.cdgrupo = persistence::TGerar::GerarCodigo("grupo");
  g.cdempresa = e;
  // Clears the parent's audit data, which came with the copy.
  g.cdusuarioi = g.cdusuarioa = g.cdcomputadori = g.cdcomputadora = 0;
  g.tsinclusao = g.tsalteracao = {};
  g.Insert();
  // Announced after the insert, so whoever reads the table again on the notice can find the new
  // row.
  persistence::avisarTabela("grupo");
  return g.cdgrupo;
}

bool TControllerManagerProduto::Renomear(std::int32_t cdgrupo, const std::string& nome) {
  // The same normalisation as in NovoGrupo, so renamed and new groups are stored in one form.
  const std::string nm = core::trimBlanks(core::upperLatin(app::TXStr::RetiraAcentos(nome, false)));
  if (nm.empty()) return false;
  session().confire().execute("update grupo set nmgrupo=:n where cdempresa=:e and cdgrupo=:g",
                              {{"n", nm}, {"e", session().cdempresa()}, {"g", cdgrupo}});
  return true;
}

void TControllerManagerProduto::Excluir(std::int32_t cdgrupo) {
  const std::int64_t e = session().cdempresa();
  // The name is read before the delete, while the row surely still exists, because the refusal
  // message needs it.
  const std::string nome = TGetSQL::getStr("select nmgrupo from grupo where cdempresa=:e and cdgrupo=:g",
                                           {{"e", e}, {"g", cdgrupo}});
  try {
    session().confire().execute("delete from grupo where cdempresa=:e and cdgrupo=:g", {{"e", e}, {"g", cdgrupo}});
  } catch (const db::DbError&) {
    // Any database error becomes this refusal, whatever its cause; the original error text is not
    // passed on.
    throw core::ValidationError("Não foi possível excluir o Grupo " + std::to_string(cdgrupo) + " - " + nome);
  }
}

void TControllerManagerProduto::MoverProdutos(const std::vector<std::int32_t>& produtos, std::int32_t cdgrupo) {
  const std::int64_t e = session().cdempresa();
  if (TGetSQL::getStr("select boproduto from grupo where cdempresa=:e and cdgrupo=:g", {{"e", e}, {"g", cdgrupo}}) !=
      "S")
    throw core::ValidationError("Este grupo não permite adicionar produto(s) nele.");
  // Products carry their group's level number beside its code, so both are written together in the
  // update below.
  const std::string nivel =
      TGetSQL::getStr("select nunivel from grupo where cdempresa=:e and cdgrupo=:g", {{"e", e}, {"g", cdgrupo}});
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadWrite);
  db::Statement st(tr, "update produto set cdgrupo=:g, nunivel=:n where cdempresa=:e and cdproduto=:p");
  // One statement is executed again with new parameters for each product. An exception on one of
  // them leaves the loop before the commit; an empty list commits no changes.
  for (std::int32_t p : produtos) {
    st.setAll({{"g", cdgrupo}, {"n", nivel}, {"e", e}, {"p", p}});
    st.execute();
  }
  tr.commit();
}

std::string TControllerManagerProduto::SqlProdutos() {
  // :CDGRUPO and :CDGRUPO2 must be given the same value. A null group never equals a number in
  // SQL, so products without one need the separate test for 0. A product without a matching type
  // is still listed, with BOMETODOPROCESSO null.
  return "SELECT P.*,T.BOMETODOPROCESSO FROM PRODUTO P LEFT JOIN TPPRODUTO T ON T.CDEMPRESA=P.CDEMPRESA AND "
         "T.CDTPPRODUTO=P.CDTPPRODUTO WHERE p.cdempresa=:CDEMPRESA and ((:CDGRUPO=0 and P.CDGRUPO is null) or "
         "P.CDGRUPO=:CDGRUPO2)";
}

}  // namespace orvane::stock
