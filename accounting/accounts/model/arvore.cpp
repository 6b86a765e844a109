#include "accounting/accounts/model/arvore.h"

#include <functional>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::session;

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
  if (MascaraNivel::profundidadeDe(p->nunivel) + 1 + arvore.altura(origem) > mascara.profundidade())
    throw core::ValidationError("Não é possível colar o " + palavra + " " + o->nunivel + " - " + o->nome +
                                " em " + p->nunivel + " - " + p->nome +
                                ": seus subníveis passariam do último nível da máscara.");
  std::vector<std::string> irmaos;
  for (const Arvore::Item* f : arvore.filhos(destino)) irmaos.push_back(f->nunivel);
  std::vector<CopiaItem> plano;
  std::function<void(const Arvore::Item&, std::size_t, const std::string&)> copiar =
      [&](const Arvore::Item& item, std::size_t paiIndice, const std::string& nunivel) {
        const std::size_t eu = plano.size();
        plano.push_back({item.codigo, 0, 0, nunivel, item.nome, !arvore.filhos(item.codigo).empty()});
        plano[eu].paiNovo = static_cast<std::int64_t>(paiIndice);
        std::int64_t n = 0;
        for (const Arvore::Item* f : arvore.filhos(item.codigo)) copiar(*f, eu, mascara.formatar(nunivel, ++n));
      };
  copiar(*o, static_cast<std::size_t>(-1), mascara.proximo(p->nunivel, irmaos));
  // Codes only once the whole sub-tree is known to fit.
  for (CopiaItem& c : plano) c.novo = persistence::TGerar::GerarCodigo(arvore.tabela());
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

}  // namespace orvane::accounting
