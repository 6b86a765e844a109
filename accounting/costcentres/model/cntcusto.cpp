#include "accounting/costcentres/model/cntcusto.h"

#include <algorithm>

#include "accounting/accounts/model/arvore.h"
#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "app/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::session;
using persistence::SqlCommand;

namespace {

std::int64_t E() { return session().cdempresa(); }

std::string inexistente(const std::string& valor) {
  return "Código " + valor + " inexistente na tabela " + app::TXStr::Maiuscula("centro de custo");
}

bool porNivel(TCntcusto& c, const std::string& nunivel) { return c.SelectWhere("nunivel=" + core::quoteSql(nunivel)); }

std::vector<std::string> niveisDosFilhos(std::int64_t pai) {
  std::vector<std::string> out;
  db::Transaction tr(session().confire(), db::Transaction::Mode::ReadOnly);
  db::Statement st(tr, std::string("select nunivel from cntcusto where cdempresa=:e and cdcntcustopai") +
                           (pai ? "=:p" : " is null") + " order by nunivel");
  st.setAll(pai ? db::Params{{"e", E()}, {"p", pai}} : db::Params{{"e", E()}});
  st.execute();
  while (st.fetch()) out.push_back(core::trimBlanks(st.asString(0)));
  tr.commit();
  return out;
}

SqlCommand insercao(TCntcusto& c) {
  const std::string texto = c.Insert(true);
  return SqlCommand{texto, c.SQLInsert(), c.AllParams()};
}

SqlCommand bloqueio(std::int64_t codigo, const std::string& valor) {
  return SqlCommand{"update cntcusto set bobloqueio=" + core::quoteSql(valor) + " where cdempresa=" +
                        core::formatInt(E()) + " and cdcntcusto=" + core::formatInt(codigo),
                    "update cntcusto set bobloqueio=:b where cdempresa=:e and cdcntcusto=:c",
                    {{"b", valor}, {"e", E()}, {"c", codigo}}};
}

bool conflitoDeNivel(const db::DbError& e) {
  return e.kind() == db::DbErrorKind::UniqueViolation || e.isConflict();
}

void gravar(const std::vector<SqlCommand>& comandos) {
  db::Transaction tr(session().confire());
  for (const SqlCommand& c : comandos) tr.execute(c.sql.empty() ? c.text : c.sql, c.params);
  tr.commit();
}

void sinteticoOuDesativado(const TCntcusto& c, bool bloqueio, const std::string& sintetico, const std::string& foco) {
  const std::string nome = c.nunivel + " - " + c.nmcntcusto;
  if (c.boativar == "N") throw core::ValidationError("O centro de custo " + nome + ".\restá desativado.", foco);
  if (bloqueio && c.bobloqueio == "S")
    throw core::ValidationError("Não é possível usar o centro de custo " + nome + ".\r" + sintetico, foco);
}

}  // namespace

// ================================================================ creation and flags

std::string TControllerCntcusto::ObterNuNivel(std::int32_t cdpai) {
  TCntcusto pai;
  const bool temPai = cdpai != 0 && pai.Select(std::int64_t{cdpai});
  return MascaraNivel::daEmpresa("cntcusto").proximo(temPai ? pai.nunivel : std::string(),
                                                     niveisDosFilhos(temPai ? cdpai : 0));
}

std::int32_t TControllerCntcusto::Inserir(const std::string& nome, std::int32_t cdpai) {
  TCntcusto pai;
  const bool temPai = cdpai != 0 && pai.Select(std::int64_t{cdpai});
  std::int32_t codigo = 0;
  for (int tentativa = 1;; ++tentativa) {
    TCntcusto c;
    c.nunivel = ObterNuNivel(temPai ? cdpai : 0);
    if (codigo == 0) codigo = persistence::TGerar::GerarCodigo("cntcusto");
    c.cdcntcusto = codigo;
    c.nmcntcusto = nome;
    c.bobloqueio = "N";
    std::vector<SqlCommand> comandos;
    if (temPai) {
      c.cdcntcustopai = cdpai;
      c.boduplicata = pai.boduplicata;
      c.boautpagto = pai.boautpagto;
      comandos.push_back(bloqueio(cdpai, "S"));
    }
    comandos.push_back(insercao(c));
    try {
      gravar(comandos);
      return c.cdcntcusto;
    } catch (const db::DbError& e) {
      if (!conflitoDeNivel(e) || tentativa >= 5) throw;
    }
  }
}

void TControllerCntcusto::DesativarBloqueio(std::int32_t codigo) {
  if (codigo == 0) return;
  if (persistence::TGetSQL::getInt("select count(*) from cntcusto where cdempresa=:e and cdcntcustopai=:c",
                                   {{"e", E()}, {"c", std::int64_t{codigo}}}) > 0)
    return;
  TCntcusto c;
  if (!c.Select(std::int64_t{codigo})) return;
  c.bobloqueio = "N";
  c.Update();
}

bool TModelCntCusto::AplicarSubitemDuplicataAutpagto(std::int32_t codigo) {
  TCntcusto c;
  if (!c.Select(std::int64_t{codigo})) return false;
  if (c.cdcntcustopai == 0) {
    c.bobloqueio = "N";
    if (c.aplicarDuplicataAutpagto()) c.bobloqueio = "S";
    c.Update();
  }
  return true;
}

// ================================================================ validations

void TControllerCntcusto::ValidarNucntcusto(db::Dataset& dataset, const std::string& nmfield, bool bloqueio,
                                            bool bonome) {
  const std::string nu = "nucntcusto" + nmfield;
  const std::string texto = core::trimBlanks(dataset.field(nu).asString());
  auto limpar = [&] {
    dataset.field("cdcntcusto" + nmfield).setNull();
    if (bonome) dataset.field("nmcntcusto" + nmfield).setNull();
  };
  if (texto.empty()) {
    limpar();
    return;
  }
  TCntcusto c;
  if (!porNivel(c, texto)) {
    session().interaction().ask(core::MessageKind::Error, inexistente(texto), core::ButtonOk);
    limpar();
    throw core::Abort();
  }
  sinteticoOuDesativado(c, bloqueio, "É uma centro de custo sintético porque possui subitens.", nu);
  dataset.field("cdcntcusto" + nmfield).setInteger(c.cdcntcusto);
  if (bonome) dataset.field("nmcntcusto" + nmfield).setString(c.nmcntcusto);
}

void TModelCntCusto::ValidarNucntcusto(db::Field& sender, db::Dataset& dataset, const std::string& aAdicional,
                                       bool bonome) {
  const std::string nu = "nucntcusto" + aAdicional;
  const std::string texto = core::trimBlanks(sender.asString());
  auto limpar = [&] {
    dataset.field("cdcntcusto" + aAdicional).setNull();
    if (bonome) dataset.field("nmcntcusto" + aAdicional).setNull();
  };
  if (texto.empty()) {
    limpar();
    return;
  }
  TCntcusto c;
  if (!porNivel(c, texto)) {
    limpar();
    throw core::ValidationError(inexistente(texto), nu);
  }
  sinteticoOuDesativado(c, true, "É uma conta sintética porque possui subitens.", nu);
  dataset.field("cdcntcusto" + aAdicional).setInteger(c.cdcntcusto);
  if (bonome) dataset.field("nmcntcusto" + aAdicional).setString(c.nmcntcusto);
}

bool TModelCntCusto::ConfigurarDataset(const std::string& anucntcusto, db::Dataset& dataset) {
  TCntcusto c;
  if (!porNivel(c, anucntcusto)) throw core::ValidationError("Centro de Custo " + anucntcusto + " inexistente.");
  dataset.field("cdcntcusto").setInteger(c.cdcntcusto);
  dataset.field("nucntcusto").setString(c.nunivel);
  return true;
}

std::string TModelCntCusto::NomedoNivel(const std::string& value) {
  if (core::trimBlanks(value).empty()) return {};
  TCntcusto c;
  return porNivel(c, core::trimBlanks(value)) ? c.nmcntcusto : std::string();
}

// ================================================================ references

bool TModelCntCusto::ExcluirTabelasRelacionadas(std::int32_t acdcntcusto) {
  const TabelaReferencias tabela("cntcusto");
  std::vector<SqlCommand> comandos;
  for (const auto& l : tabela.linhas())
    if (l.ref.limpa) comandos.push_back(TabelaReferencias::limpar(l, E(), acdcntcusto));
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

bool TModelCntCusto::ExisteLancamento(std::int32_t acdcntcusto, std::string& nmtabela) {
  const TabelaReferencias tabela("cntcusto");
  std::vector<const TabelaReferencias::Linha*> ordem;
  for (const auto& l : tabela.linhas())
    if (l.ref.lancamento > 0) ordem.push_back(&l);
  std::stable_sort(ordem.begin(), ordem.end(),
                   [](const auto* a, const auto* b) { return a->ref.lancamento < b->ref.lancamento; });
  for (const auto* l : ordem)
    if (tabela.existe(*l, E(), acdcntcusto)) {
      nmtabela = l->ref.tabela;
      return true;
    }
  return false;
}

std::string TModelCntCusto::Excluir(std::int32_t acdcntcusto) {
  TCntcusto c;
  if (!c.Select(std::int64_t{acdcntcusto})) return {};
  struct AindaReferenciada {};
  const TabelaReferencias tabela("cntcusto");
  std::vector<SqlCommand> comandos;
  for (const auto& l : tabela.linhas())
    if (l.ref.limpa) comandos.push_back(TabelaReferencias::limpar(l, E(), acdcntcusto));
  const std::string texto = c.TPersistentObject::Delete(true);
  try {
    executarEmTransacao(comandos, [&](db::Transaction& tr) {
      if (tabela.algumaReferencia(tr, E(), acdcntcusto)) throw AindaReferenciada{};
      tr.execute("DELETE FROM cntcusto WHERE cdempresa=:e AND cdcntcusto=:c", {{"e", E()}, {"c", std::int64_t{acdcntcusto}}});
      if (c.cdcntcustopai != 0 &&
          core::isNull(tr.scalar("select first 1 1 from cntcusto where cdempresa=:e and cdcntcustopai=:p",
                                 {{"e", E()}, {"p", std::int64_t{c.cdcntcustopai}}})))
        tr.execute("update cntcusto set bobloqueio='N' where cdempresa=:e and cdcntcusto=:p",
                   {{"e", E()}, {"p", std::int64_t{c.cdcntcustopai}}});
    });
  } catch (const AindaReferenciada&) {
    return {};
  }
  return texto;
}

// ================================================================ paste

void TModelCntCusto::Colar(std::int32_t cdorigem, std::int32_t cddestino) {
  TCntcusto origem;
  if (!origem.Select(std::int64_t{cdorigem}))
    throw core::ValidationError("Centro de custo de origem não encontrado.");
  TCntcusto destino;
  if (!destino.Select(std::int64_t{cddestino}))
    throw core::ValidationError("Centro de custo de destino não encontrado.");
  if (destino.nunivel.size() >= origem.nunivel.size())
    throw core::ValidationError("Selecione somente um nível acima do copiado para colar.");
  for (int tentativa = 1;; ++tentativa) {
    const Arvore arvore("cntcusto");
    const auto plano = planejarMovimento(arvore, MascaraNivel::daEmpresa("cntcusto"), cdorigem, cddestino);
    const TabelaReferencias tabela("cntcusto");
    std::vector<SqlCommand> comandos;
    comandos.push_back(bloqueio(cddestino, "S"));
    for (const CopiaItem& c : plano) {
      TCntcusto novo;
      novo.cdcntcusto = static_cast<std::int32_t>(c.novo);
      novo.cdcntcustopai = static_cast<std::int32_t>(c.paiNovo);
      novo.nunivel = c.nunivel;
      novo.nmcntcusto = c.nome;
      novo.boduplicata = destino.boduplicata;
      novo.boautpagto = destino.boautpagto;
      novo.bobloqueio = c.temFilhos ? "S" : "N";
      comandos.push_back(insercao(novo));
    }
    for (const CopiaItem& c : plano) adicionarTransferencia(comandos, tabela, E(), c.antigo, c.novo, c.nunivel, true);
    for (auto it = plano.rbegin(); it != plano.rend(); ++it)
      comandos.push_back({"DELETE FROM cntcusto WHERE cdempresa=" + core::formatInt(E()) +
                              " AND cdcntcusto=" + core::formatInt(it->antigo),
                          "DELETE FROM cntcusto WHERE cdempresa=:e AND cdcntcusto=:c", {{"e", E()}, {"c", it->antigo}}});
    const std::int64_t anterior = origem.cdcntcustopai;
    if (anterior != 0 && anterior != cddestino && arvore.filhos(anterior).size() <= 1)
      comandos.push_back(bloqueio(anterior, "N"));
    try {
      gravar(comandos);
      return;
    } catch (const db::DbError& e) {
      if (!conflitoDeNivel(e) || tentativa >= 5) throw core::ValidationError("Mensagem:" + std::string(e.what()));
    }
  }
}

}  // namespace orvane::accounting
