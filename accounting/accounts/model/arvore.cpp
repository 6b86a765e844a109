/*
 * Reads a whole tree of accounts or cost centres into memory, plans the move of a sub-tree on that
 * snapshot and builds the SQL that carries it out. planejarMovimento checks the destination and
 * numbers the copies; gravarMovimento turns the plan, with the caller's inserts, into one ordered
 * list for a single transaction. Level codes are derived from rows read earlier, so reading,
 * planning and writing belong together inside comNovoNivel, where a retry starts from fresh rows.
 */
#include "accounting/accounts/model/arvore.h"

#include <algorithm>
#include <functional>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::session;

// A snapshot: later changes are not seen, so a retry needs a new Arvore. Table and column names
// cannot be bound, hence the identifier check.
Arvore::Arvore(const std::string& tabela) : tabela_(tabela) {
  const std::string& t = core::checkSqlIdentifier(tabela);
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select cd" + t + ", cd" + t + "pai, nunivel, nm" + t + " from " + t +
                           " where cdempresa=:e order by nunivel");
  st.setAll({{"e", session().cdempresa()}});
  st.execute();
  while (st.fetch())
    itens_.push_back({st.asInt64(0), st.asInt64(1), core::trimBlanks(st.asString(2)), st.asString(3)});
  tr.commit();
}

const Arvore::Item* Arvore::item(std::int64_t codigo) const {
  for (const Item& i : itens_)
    if (i.codigo == codigo) return &i;
  return nullptr;
}

// A row that names itself as parent is left out, otherwise altura and the copying in
// planejarMovimento would recurse on it without end. The pointers refer into itens_ and last no
// longer than this Arvore.
std::vector<const Arvore::Item*> Arvore::filhos(std::int64_t codigo) const {
  std::vector<const Item*> out;
  for (const Item& i : itens_)
    if (i.pai == codigo && i.codigo != codigo) out.push_back(&i);
  return out;
}

int Arvore::altura(std::int64_t codigo) const {
  int h = 0;
  for (const Item* f : filhos(codigo)) h = std::max(h, altura(f->codigo) + 1);
  return h;
}

// Walks from `codigo` up through the parents. The limit of 1000 steps ends the walk if parent
// links form a loop; a code missing from the tree also gives false.
bool Arvore::naSubarvore(std::int64_t codigo, std::int64_t ancestral) const {
  for (int guarda = 0; codigo != 0 && guarda < 1000; ++guarda) {
    if (codigo == ancestral) return true;
    const Item* i = item(codigo);
    if (!i) return false;
    codigo = i->pai;
  }
  return false;
}

std::vector<CopiaItem> planejarMovimento(const Arvore& arvore, const MascaraNivel& mascara, std::int64_t origem,
                                         std::int64_t destino) {
  const bool contas = arvore.tabela() == "plconta";
  const std::string palavra = contas ? "plano de contas" : "centro de custo";
  const Arvore::Item* o = arvore.item(origem);
  const Arvore::Item* p = arvore.item(destino);
  if (!o || !p) return {};
  if (arvore.naSubarvore(destino, origem))
    throw core::ValidationError("Não é possível colar o " + palavra + " " + o->nunivel + " - " + o->nome +
                                " nele mesmo ou em um de seus subníveis.");
  // The left side is the depth of the deepest copy: a destination at depth 2 and an item with one
  // level below it give 2 + 1 + 1 = 4, which a mask of 3 levels refuses and one of 4 accepts.
  if (MascaraNivel::profundidadeDe(p->nunivel) + 1 + arvore.altura(origem) > mascara.profundidade())
    throw core::ValidationError("Não é possível colar o " + palavra + " " + o->nunivel + " - " + o->nome +
                                " em " + p->nunivel + " - " + p->nome +
                                ": seus subníveis passariam do último nível da máscara.");
  // If the item already lies directly below `destino`, its own level code counts as taken, because
  // the old row still exists while the copies are inserted.
  std::vector<std::string> irmaos;
  for (const Arvore::Item* f : arvore.filhos(destino)) irmaos.push_back(f->nunivel);
  std::vector<CopiaItem> plano;
  std::function<void(const Arvore::Item&, std::size_t, const std::string&)> copiar =
      [&](const Arvore::Item& item, std::size_t paiIndice, const std::string& nunivel) {
        // An index, not a reference, because the recursive calls grow `plano` and may move its
        // elements. Until the new codes exist, paiNovo holds the parent's index.
        const std::size_t eu = plano.size();
        plano.push_back({item.codigo, 0, 0, nunivel, item.nome, !arvore.filhos(item.codigo).empty()});
        plano[eu].paiNovo = static_cast<std::int64_t>(paiIndice);
        std::int64_t n = 0;
        for (const Arvore::Item* f : arvore.filhos(item.codigo)) copiar(*f, eu, mascara.formatar(nunivel, ++n));
      };
  copiar(*o, static_cast<std::size_t>(-1), mascara.proximo(p->nunivel, irmaos));
  // Codes only once the whole sub-tree is known to fit.
  for (CopiaItem& c : plano) c.novo = persistence::TGerar::GerarCodigo(arvore.tabela());
  // Turns each parent index into that parent's new code: a sub-item with paiNovo 0 gets
  // plano[0].novo. The first entry has no parent in the plan and takes `destino`.
  for (std::size_t i = 0; i < plano.size(); ++i) {
    const std::size_t pai = static_cast<std::size_t>(plano[i].paiNovo);
    plano[i].paiNovo = i == 0 ? destino : plano[pai].novo;
  }
  return plano;
}

void adicionarTransferencia(std::vector<persistence::SqlCommand>& comandos, const TabelaReferencias& tabela,
                            std::int64_t cdempresa, std::int64_t antigo, std::int64_t novo, const std::string& nunivel,
                            bool todas) {
  for (const auto& l : tabela.linhas()) {
    if (l.ref.tabela == tabela.arvore()) continue;  // the tree's own parent column
    if (todas || l.ref.transfere) comandos.push_back(TabelaReferencias::transferir(l, cdempresa, antigo, novo, nunivel));
  }
}

std::vector<std::string> niveisDosFilhos(const std::string& tabela, std::int64_t pai) {
  const std::string& t = core::checkSqlIdentifier(tabela);
  std::vector<std::string> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, "select nunivel from " + t + " where cdempresa=:e and cd" + t +
                           (pai ? "pai=:p" : "pai is null") + " order by nunivel");
  st.setAll(pai ? db::Params{{"e", session().cdempresa()}, {"p", pai}} : db::Params{{"e", session().cdempresa()}});
  st.execute();
  while (st.fetch()) out.push_back(core::trimBlanks(st.asString(0)));
  tr.commit();
  return out;
}

persistence::SqlCommand marcarBloqueio(const std::string& tabela, std::int64_t codigo, const std::string& valor) {
  const std::string& t = core::checkSqlIdentifier(tabela);
  const std::int64_t e = session().cdempresa();
  // The first text has the values written in, the second takes them as parameters; gravar runs the
  // second and falls back to the first only when the second is empty.
  return {"update " + t + " set bobloqueio=" + core::quoteSql(valor) + " where cdempresa=" + core::formatInt(e) +
              " and cd" + t + "=" + core::formatInt(codigo),
          "update " + t + " set bobloqueio=:b where cdempresa=:e and cd" + t + "=:c",
          {{"b", valor}, {"e", e}, {"c", codigo}}};
}

// The commit comes after the last statement, so an exception from any of them leaves the whole
// list uncommitted.
void gravar(const std::vector<persistence::SqlCommand>& comandos) {
  db::Transaction tr(session().confire());
  for (const auto& c : comandos) tr.execute(c.sql.empty() ? c.text : c.sql, c.params);
  tr.commit();
}

bool conflitoDeNivel(const db::DbError& e) { return e.kind() == db::DbErrorKind::UniqueViolation || e.isConflict(); }

// Makes at most five attempts: the fifth conflict reaches the caller, as does any other database
// error at once. `gravar` must compute the level code anew on each run, or it would meet the same
// conflict again.
std::int32_t comNovoNivel(const std::function<std::int32_t()>& gravar) {
  for (int tentativa = 1;; ++tentativa) {
    try {
      return gravar();
    } catch (const db::DbError& e) {
      if (!conflitoDeNivel(e) || tentativa >= 5) throw;
    }
  }
}

std::vector<persistence::SqlCommand> limpeza(const TabelaReferencias& tabela, std::int64_t cdempresa,
                                             std::int64_t codigo, bool porEmpresa) {
  std::vector<persistence::SqlCommand> out;
  for (const auto& l : tabela.linhas())
    if (porEmpresa ? l.ref.limpaEmpresa : l.ref.limpa) out.push_back(TabelaReferencias::limpar(l, cdempresa, codigo));
  return out;
}

bool primeiroLancamento(const TabelaReferencias& tabela, std::int64_t codigo, std::string& nmtabela) {
  std::vector<const TabelaReferencias::Linha*> ordem;
  for (const auto& l : tabela.linhas())
    if (l.ref.lancamento > 0) ordem.push_back(&l);
  std::stable_sort(ordem.begin(), ordem.end(),
                   [](const auto* a, const auto* b) { return a->ref.lancamento < b->ref.lancamento; });
  for (const auto* l : ordem)
    if (tabela.existe(*l, session().cdempresa(), codigo)) {
      nmtabela = l->ref.tabela;
      return true;
    }
  return false;
}

void gravarMovimento(const Arvore& arvore, const std::vector<CopiaItem>& plano, std::int64_t destino,
                     std::int64_t anterior, std::vector<persistence::SqlCommand> insercoes) {
  const std::string& t = core::checkSqlIdentifier(arvore.tabela());
  const std::int64_t e = session().cdempresa();
  const TabelaReferencias tabela(arvore.tabela());
  std::vector<persistence::SqlCommand> comandos;
  comandos.push_back(marcarBloqueio(t, destino, "S"));
  for (auto& c : insercoes) comandos.push_back(std::move(c));
  for (const CopiaItem& c : plano) adicionarTransferencia(comandos, tabela, e, c.antigo, c.novo, c.nunivel, true);
  // Walks the plan backwards to delete sub-items before their parents: the old rows still name
  // their old parents, since adicionarTransferencia skips the tree's own parent column. The
  // deletes follow the transfers, when the references already point to the copies.
  for (auto it = plano.rbegin(); it != plano.rend(); ++it)
    comandos.push_back({"DELETE FROM " + t + " WHERE cdempresa=" + core::formatInt(e) + " AND cd" + t + "=" +
                            core::formatInt(it->antigo),
                        "DELETE FROM " + t + " WHERE cdempresa=:e AND cd" + t + "=:c", {{"e", e}, {"c", it->antigo}}});
  // `arvore` was read before the move, so the moved item still counts: a size of 1 means it was
  // the last sub-item. When the parent does not change, its flag stays "S".
  if (anterior != 0 && anterior != destino && arvore.filhos(anterior).size() <= 1)
    comandos.push_back(marcarBloqueio(t, anterior, "N"));
  gravar(comandos);
}

}  // namespace orvane::accounting
