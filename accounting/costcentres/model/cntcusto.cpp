/*
 * Holds the cost-centre rules that work on stored records: lookup by level code, refusal of
 * unusable centres, deletion and moving a branch. The lookups go through porNivel, and both field
 * validations share RecusarSinteticoOuDesativado. Excluir and Colar change several rows and depend
 * on the shared tree and reference helpers to write them together.
 */
#include "accounting/costcentres/model/cntcusto.h"

#include <algorithm>

#include "accounting/accounts/model/arvore.h"
#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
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

// Fills `c` and returns whether the level was found. The value goes into a text condition, hence
// the quoting.
bool porNivel(TCntcusto& c, const std::string& nunivel) { return c.SelectWhere("nunivel=" + core::quoteSql(nunivel)); }

}  // namespace

void TModelCntCusto::RecusarSinteticoOuDesativado(const TCntcusto& c, bool bloqueio, const std::string& sintetico,
                                                  const std::string& foco) {
  const std::string nome = c.nunivel + " - " + c.nmcntcusto;
  // Deactivation is tested first and whatever `bloqueio` says. Only "N" refuses, so an empty flag
  // passes.
  if (c.boativar == "N") throw core::ValidationError("O centro de custo " + nome + ".\restá desativado.", foco);
  if (bloqueio && c.bobloqueio == "S")
    throw core::ValidationError("Não é possível usar o centro de custo " + nome + ".\r" + sintetico, foco);
}

// ================================================================ flags

bool TModelCntCusto::AplicarSubitemDuplicataAutpagto(std::int32_t codigo) {
  TCntcusto c;
  if (!c.Select(std::int64_t{codigo})) return false;
  // Only a root has its flag worked out again; for a centre with a parent nothing is written. The
  // result tells that the record exists, not that it changed.
  if (c.cdcntcustopai == 0) {
    c.bobloqueio = "N";
    if (c.aplicarDuplicataAutpagto()) c.bobloqueio = "S";
    c.Update();
  }
  return true;
}

// ================================================================ validations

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
    // The code and name are cleared before the throw, so the dataset does not keep the centre
    // chosen earlier next to an unknown level.
    limpar();
    throw core::ValidationError(inexistente(texto), nu);
  }
  // Synthetic centres are refused here in every case; the controller's validation leaves that
  // choice to its caller.
  RecusarSinteticoOuDesativado(c, true, "É uma conta sintética porque possui subitens.", nu);
  dataset.field("cdcntcusto" + aAdicional).setInteger(c.cdcntcusto);
  if (bonome) dataset.field("nmcntcusto" + aAdicional).setString(c.nmcntcusto);
}

bool TModelCntCusto::ConfigurarDataset(const std::string& anucntcusto, db::Dataset& dataset) {
  TCntcusto c;
  // An unknown level throws, so the method never returns false.
  if (!porNivel(c, anucntcusto)) throw core::ValidationError("Centro de Custo " + anucntcusto + " inexistente.");
  dataset.field("cdcntcusto").setInteger(c.cdcntcusto);
  dataset.field("nucntcusto").setString(c.nunivel);
  return true;
}

bool TModelCntCusto::SelecionarNivel(TCntcusto& c, const std::string& nunivel) { return porNivel(c, nunivel); }

std::string TModelCntCusto::MensagemInexistente(const std::string& nunivel) { return inexistente(nunivel); }

std::string TModelCntCusto::NomedoNivel(const std::string& value) {
  // Blank input gives an empty name without a query; an unknown level gives an empty name too.
  if (core::trimBlanks(value).empty()) return {};
  TCntcusto c;
  return porNivel(c, core::trimBlanks(value)) ? c.nmcntcusto : std::string();
}

// ================================================================ references

bool TModelCntCusto::ExcluirTabelasRelacionadas(std::int32_t acdcntcusto) {
  const auto comandos = limpeza(TabelaReferencias("cntcusto"), E(), acdcntcusto);
  // False means there was nothing to clean, not that something failed.
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

bool TModelCntCusto::ExisteLancamento(std::int32_t acdcntcusto, std::string& nmtabela) {
  return primeiroLancamento(TabelaReferencias("cntcusto"), acdcntcusto, nmtabela);
}

std::string TModelCntCusto::Excluir(std::int32_t acdcntcusto) {
  TCntcusto c;
  if (!c.Select(std::int64_t{acdcntcusto})) return {};
  // A local exception type, thrown to leave the transaction body early and caught just below, so
  // it cannot be mistaken for a database error.
  struct AindaReferenciada {};
  const TabelaReferencias tabela("cntcusto");
  const auto comandos = limpeza(tabela, E(), acdcntcusto);
  // Taken before the transaction, while the record still exists; it is returned only if the
  // deletion goes through. An empty result stands for both a missing centre and one still
  // referenced.
  const std::string texto = c.TPersistentObject::Delete(true);
  try {
    executarEmTransacao(comandos, [&](db::Transaction& tr) {
      // Checked after the cleanup commands and inside the same transaction, so what counts is the
      // references that cleanup did not remove.
      if (tabela.algumaReferencia(tr, E(), acdcntcusto)) throw AindaReferenciada{};
      tr.execute("DELETE FROM cntcusto WHERE cdempresa=:e AND cdcntcusto=:c", {{"e", E()}, {"c", std::int64_t{acdcntcusto}}});
      // Runs after the DELETE, so the row just removed is not counted. If a parent had children 10
      // and 11, deleting 10 leaves it synthetic, and deleting 11 then sets it back to "N".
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
  // The length of the level code serves as its depth: "01.02" can be pasted below "01" (2 against
  // 5 characters), but not below "01.03", which is equally long.
  if (destino.nunivel.size() >= origem.nunivel.size())
    throw core::ValidationError("Selecione somente um nível acima do copiado para colar.");
  try {
    comNovoNivel([&] {
      // The tree and the plan are built inside the lambda, so a repeated run starts from the
      // current levels and not from an earlier plan.
      const Arvore arvore("cntcusto");
      const auto plano = planejarMovimento(arvore, MascaraNivel::daEmpresa("cntcusto"), cdorigem, cddestino);
      std::vector<SqlCommand> insercoes;
      for (const CopiaItem& c : plano) {
        TCntcusto novo;
        novo.cdcntcusto = static_cast<std::int32_t>(c.novo);
        novo.cdcntcustopai = static_cast<std::int32_t>(c.paiNovo);
        novo.nunivel = c.nunivel;
        novo.nmcntcusto = c.nome;
        // The receivable and payable flags come from the destination, not from the centre copied,
        // for the whole branch.
        novo.boduplicata = destino.boduplicata;
        novo.boautpagto = destino.boautpagto;
        // A copy with children is synthetic and a leaf is not, whatever the original row held.
        novo.bobloqueio = c.temFilhos ? "S" : "N";
        insercoes.push_back(insercao(novo));
      }
      // The former parent's code goes along with the new one, since the move can affect both.
      gravarMovimento(arvore, plano, cddestino, origem.cdcntcustopai, std::move(insercoes));
      // The value has no meaning; the lambda simply returns one.
      return 0;
    });
  } catch (const db::DbError& e) {
    // Database errors are turned into a validation message; other exceptions pass through
    // unchanged.
    throw core::ValidationError("Mensagem:" + persistence::MensagemErroBanco(e));
  }
}

}  // namespace orvane::accounting
