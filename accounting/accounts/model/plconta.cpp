/*
 * Creates, validates, deletes, merges and moves accounts, by default in the session company. The
 * validations find an account by level code, refuse it with a ValidationError, or let the caller's
 * fields be filled. Creations, transfers and moves are collected as SqlCommand lists, using the
 * reference table to find the columns that name an account, and then run in one transaction;
 * Inserir and Recortar do this inside comNovoNivel because they pick level codes. Throughout,
 * bobloqueio "S" means synthetic, and cdnatureza is 1 for revenue, 2 for expense and 0 when
 * undefined.
 */
#include "accounting/accounts/model/plconta.h"

#include <optional>

#include <algorithm>
#include <functional>

#include "accounting/accounts/model/arvore.h"
#include "accounting/accounts/orm/nivel.h"
#include "accounting/accounts/orm/referencias.h"
#include "session/rotina/strings.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/rotina/erro_banco.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/orm/tabela.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "platform/db/errors.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::session;
using persistence::SqlCommand;

namespace {

std::int64_t E() { return session().cdempresa(); }

std::string titulo() { return app::TXStr::Maiuscula("plano contas"); }

std::string inexistente(const std::string& valor) {
  return "Código " + valor + " inexistente na tabela " + titulo();
}

// The account of that level code in the session company (the first one).
bool porNivel(TPlConta& conta, const std::string& nunivel) {
  return conta.SelectWhere("nunivel=" + core::quoteSql(nunivel));
}

// Refuses only the opposite pairs: 2 expected with an account of 1, or 1 expected with an account
// of 2. Any other `Acdnatureza`, such as 0, lets the account through. `depois` completes the
// sentence after the account's name.
void naoPermitido(const TPlConta& p, int Acdnatureza, const std::string& depois, const std::string& foco) {
  if (Acdnatureza == 2 && p.cdnatureza == 1)
    throw core::ValidationError("O plano de contas de receita " + p.nunivel + " - " + p.nmplconta + depois, foco);
  if (Acdnatureza == 1 && p.cdnatureza == 2)
    throw core::ValidationError("O plano de contas de despesa " + p.nunivel + " - " + p.nmplconta + depois, foco);
}

}  // namespace

// ================================================================ creation

std::string TModelPlconta::ObterNuNivel(const TPlConta& plcontapai) {
  // A parent without a code or level code, such as a record that was not loaded, counts as none,
  // and the result is the next root code.
  const bool temPai = plcontapai.cdplconta != 0 && !plcontapai.nunivel.empty();
  return MascaraNivel::daEmpresa("plconta")
      .proximo(temPai ? plcontapai.nunivel : std::string(), niveisDosFilhos("plconta", temPai ? plcontapai.cdplconta : 0));
}

// The new account takes its nature from the parent, so a missing parent or one with an undefined
// nature is refused before any code is generated or row written. This method therefore creates no
// root accounts.
std::int32_t TModelPlconta::Inserir(const std::string& nome, std::int32_t cdpai, bool transferirLancamentos) {
  TPlConta pai;
  const bool temPai = cdpai != 0 && pai.Select(std::int64_t{cdpai});
  if (temPai && pai.cdnatureza == 0)
    throw core::ValidationError("Não está definido o código da natureza na conta \r" + pai.nunivel + " - " +
                                pai.nmplconta + ".");
  if (!temPai) throw core::ValidationError("Código da Natureza é um campo obrigatório.");
  // Survives retries, so one creation uses one generated code; the level code is computed anew
  // each time, because a conflict means the previous one is gone.
  std::int32_t codigo = 0;
  const std::optional<TabelaReferencias> referencias =
      transferirLancamentos ? std::optional<TabelaReferencias>(TabelaReferencias("plconta")) : std::nullopt;
  return comNovoNivel([&] {
    TPlConta conta;
    conta.nunivel = ObterNuNivel(pai);
    if (codigo == 0) codigo = persistence::TGerar::GerarCodigo("plconta");
    conta.cdplconta = codigo;
    conta.nmplconta = nome;
    conta.bobloqueio = "N";
    conta.boativar = "S";
    conta.bodre = "S";
    conta.cdplcontapai = cdpai;
    conta.cdnatureza = pai.cdnatureza;
    std::vector<SqlCommand> comandos{marcarBloqueio("plconta", cdpai, "S"), insercao(conta)};
    // The parent has just become synthetic and is refused by the validations from now on, so its
    // references move to the new account. This follows the insert so that the new row exists when
    // they point to it; `false` limits the move to reference rows marked `transfere`.
    if (referencias) adicionarTransferencia(comandos, *referencias, E(), cdpai, conta.cdplconta, conta.nunivel, false);
    gravar(comandos);
    return conta.cdplconta;
  });
}

// Makes an account analytic again once no other names it as parent. With sub-items left, code 0 or
// an unknown account, it returns without writing.
void TModelPlconta::DesativarBloqueio(std::int32_t codigo) {
  if (codigo == 0) return;
  if (persistence::TGetSQL::getInt("select count(*) from plconta where cdempresa=:e and cdplcontapai=:c",
                                   {{"e", E()}, {"c", std::int64_t{codigo}}}) > 0)
    return;
  TPlConta conta;
  if (!conta.Select(std::int64_t{codigo})) return;
  conta.bobloqueio = "N";
  conta.Update();
}

// The result tells whether the account exists, not whether it changed: an account with a parent is
// left alone and still gives true. For a root the flag is set to "N" and becomes "S" only if
// aplicarDuplicataAutpagto returns true.
bool TModelPlconta::AplicarSubitemDuplicataAutpagto(std::int32_t codigo) {
  TPlConta conta;
  if (!conta.Select(std::int64_t{codigo})) return false;
  if (conta.cdplcontapai == 0) {
    conta.bobloqueio = "N";
    if (conta.aplicarDuplicataAutpagto()) conta.bobloqueio = "S";
    conta.Update();
  }
  return true;
}

// ================================================================ validations

void TModelPlconta::ValidarNuplconta(db::Field& sender, db::Dataset& dataset, int Acdnatureza,
                                     const std::string& aAdicional, bool bonome) {
  // The suffix picks the field group: "2" would give nuplconta2, cdplconta2 and nmplconta2. The
  // text itself is read from `sender`, and `nu` only tells the error which field it concerns.
  const std::string nu = "nuplconta" + aAdicional;
  const std::string texto = core::trimBlanks(sender.asString());
  auto limpar = [&] {
    dataset.field("cdplconta" + aAdicional).setNull();
    if (bonome) dataset.field("nmplconta" + aAdicional).setNull();
  };
  if (texto.empty()) {
    limpar();
    return;
  }
  TPlConta p;
  // Empty or unknown text clears the code and, with `bonome`, the name; the refusals further down
  // throw with those fields left as they were.
  if (!porNivel(p, texto)) {
    limpar();
    throw core::ValidationError(inexistente(texto), nu);
  }
  const std::string nome = p.nunivel + " - " + p.nmplconta;
  if (p.boativar == "N") throw core::ValidationError("O plano de conta " + nome + ".\r" + "está desativado.", nu);
  if (p.bobloqueio == "S")
    throw core::ValidationError("Não é possível usar o plano de conta " + nome + ".\r" +
                                    "É uma conta sintética porque possui subitens.",
                                nu);
  if (p.cdnatureza == 0)
    throw core::ValidationError("O plano de contas " + nome + "\r" + "não está definido a receita e a despesa.", nu);
  if (Acdnatureza == 2 && p.cdnatureza == 1)
    throw core::ValidationError("O plano de contas de receita " + nome + "\r" + "não permitido para este lançamento.\r" +
                                    "Digite um plano de contas de despesa.",
                                nu);
  if (Acdnatureza == 1 && p.cdnatureza == 2)
    throw core::ValidationError("O plano de contas de despesa " + nome + "\r" + "não permitido para este lançamento.\r" +
                                    "Digite um plano de contas de receita.",
                                nu);
  dataset.field("cdplconta" + aAdicional).setInteger(p.cdplconta);
  if (bonome) dataset.field("nmplconta" + aAdicional).setString(p.nmplconta);
  // The nature is copied only into an integer `cdnatureza` field; a missing field or another type
  // is skipped without error. The name takes no suffix, so calls with different `aAdicional`
  // values write to the same field.
  const int n = dataset.fieldIndex("cdnatureza");
  if (n >= 0) {
    const auto tipo = dataset.field(n).type();
    if (tipo == db::FieldType::Integer || tipo == db::FieldType::SmallInt || tipo == db::FieldType::BigInt)
      dataset.field(n).setInteger(p.cdnatureza);
  }
}

void TModelPlconta::Consistir(platform::widgets::FormSurface& form, const std::string& edtnuplconta, int Acdnatureza) {
  const std::string texto = core::trimBlanks(form.text(edtnuplconta));
  // Always throws, so the checks below never go on with an account that was not found. The focus
  // is set first because the throw ends the call.
  auto falha = [&](const std::string& msg) {
    form.setFocus(edtnuplconta);
    throw core::ValidationError(msg, edtnuplconta);
  };
  TPlConta p;
  if (!porNivel(p, texto)) falha(inexistente(texto));
  const std::string nome = p.nunivel + " - " + p.nmplconta;
  if (p.bobloqueio == "S")
    falha("Não é possível usar o plano de conta \r" + nome + ".\r" + "É uma conta sintética porque possui subitens.");
  if (p.cdnatureza == 0) falha("O plano de contas \r" + nome + "\r" + " não está definido a receita e a despesa.");
  if (Acdnatureza == 2 && p.cdnatureza == 1)
    falha("O plano de contas de receita \r" + nome + "\r" + " não permitido para este lançamento.");
  if (Acdnatureza == 1 && p.cdnatureza == 2)
    falha("O plano de contas de despesa \r" + nome + "\r" + " não permitido para este lançamento.");
}

// Checks an account that comes from a stored setting rather than from typing: `tabela` and
// `codigo` identify the record that holds it and serve only to word the messages.
void TModelPlconta::Consistir(const std::string& nuplconta, const std::string& tabela, std::int64_t codigo,
                              int Acdnatureza) {
  TPlConta p;
  if (!porNivel(p, nuplconta)) throw core::ValidationError(inexistente(nuplconta));
  const std::string lugar = "'" + session().tabelas().nmexibe(tabela) + "'";
  const std::string nome = p.nunivel + " - " + p.nmplconta;
  if (p.bobloqueio == "S")
    throw core::ValidationError("Não é possível usar o plano de conta " + nome + "\r" + "que está configurado no " +
                                lugar + " " + core::formatInt(codigo) + " - " +
                                persistence::XRegistro::CodeToName(tabela, codigo) + ".\r" +
                                "É uma conta sintética porque possui subitens.");
  if (p.cdnatureza == 0)
    throw core::ValidationError("O plano de contas " + nome + "\r" + "que está configurado no " + lugar +
                                " não está definido a receita e a despesa.");
  naoPermitido(p, Acdnatureza, "\rque está configurado no " + lugar + " não permitido para este lançamento.", {});
}

// An undefined nature is refused before any comparison. An account of 1 checked against 2 throws
// "não é de despesa"; a mismatch with a value other than 1 or 2 throws nothing.
void TModelPlconta::VerificarNatureza(const TPlConta& plconta, int acdnatureza) {
  if (plconta.cdnatureza == 0)
    throw core::ValidationError("Não está definido a natureza (Receita ou Despesa) do plano de contas.");
  if (plconta.cdnatureza == acdnatureza) return;
  const std::string nome = plconta.nunivel + "-" + plconta.nmplconta;
  if (acdnatureza == 2) throw core::ValidationError("Plano de contas " + nome + "\r não é de despesa.");
  if (acdnatureza == 1) throw core::ValidationError("Plano de contas " + nome + "\r não é de receita.");
}

void TModelPlconta::ConfigurarDataset(const std::string& anuplconta, db::Dataset& dataset, int acdnatureza,
                                      const std::string& aAdicional) {
  TPlConta p;
  if (!porNivel(p, anuplconta)) throw core::ValidationError("Plano de contas " + anuplconta + " inexistente.");
  // Both checks come before the first write, so a refused account leaves the dataset unchanged.
  VerificarNatureza(p, acdnatureza);
  dataset.field("cdplconta" + aAdicional).setInteger(p.cdplconta);
  dataset.field("nuplconta" + aAdicional).setString(p.nunivel);
}

bool TModelPlconta::SelecionarNivel(TPlConta& conta, const std::string& nunivel) { return porNivel(conta, nunivel); }

std::string TModelPlconta::MensagemInexistente(const std::string& nunivel) { return inexistente(nunivel); }

std::string TModelPlconta::NomedoNivel(const std::string& value) {
  // Blank text and an unknown level code both give an empty name, without an error.
  if (core::trimBlanks(value).empty()) return {};
  TPlConta p;
  return porNivel(p, core::trimBlanks(value)) ? p.nmplconta : std::string();
}

// ================================================================ references

bool TModelPlconta::ExcluirTabelasRelacionadas(std::int32_t acdplconta) {
  const auto comandos = limpeza(TabelaReferencias("plconta"), E(), acdplconta);
  // An empty list means that no reference row is marked for clearing. A true result says nothing
  // about how many rows the statements touched.
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

bool TModelPlconta::ExcluirTabelasRelacionadas(std::int64_t acdempresa, std::int32_t acdplconta) {
  // The last argument selects the rows marked `limpaEmpresa` instead of `limpa`, and the company
  // is the caller's, not the session's.
  const auto comandos = limpeza(TabelaReferencias("plconta"), acdempresa, acdplconta, true);
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

bool TModelPlconta::ExisteLancamento(std::int32_t acdplconta, std::string& nmtabela) {
  return primeiroLancamento(TabelaReferencias("plconta"), acdplconta, nmtabela);
}

std::string TModelPlconta::Excluir(std::int32_t acdplconta, bool limpar) {
  TPlConta conta;
  // An unknown account gives an empty text. Otherwise the clearing statements are not run here but
  // handed to RemoverSubarvore, whose text is returned.
  if (!conta.Select(std::int64_t{acdplconta})) return {};
  return conta.RemoverSubarvore(limpar ? limpeza(TabelaReferencias("plconta"), E(), acdplconta)
                                       : std::vector<SqlCommand>{});
}

// ================================================================ transfer and move

std::vector<SqlCommand> TModelPlconta::ComandosTransferencia(std::int32_t cdorigem, std::int32_t cddestino) {
  // A missing origin or destination gives an empty list, which Transferir reports as false, while
  // a synthetic destination or differing natures throw. The destination is checked first, so its
  // refusal comes before anything about the origin.
  TPlConta destino;
  if (!destino.Select(std::int64_t{cddestino})) return {};
  if (destino.bobloqueio == "S")
    throw core::ValidationError("Plano de contas de destino " + destino.nunivel + " - " + destino.nmplconta +
                                "\rpossui itens.");
  TPlConta origem;
  if (!origem.Select(std::int64_t{cdorigem})) return {};
  if (origem.cdnatureza != destino.cdnatureza)
    throw core::ValidationError("A configuração de natureza estão diferentes entre a origem e o destino.");
  return ComandosTransferirDados(destino, origem);
}

std::vector<SqlCommand> TModelPlconta::ComandosTransferirDados(const TPlConta& plconta, const TPlConta& plorigem) {
  std::vector<SqlCommand> comandos;
  // Neither the synthetic flag nor the nature is compared here, unlike in ComandosTransferencia.
  // The company is the one in `plconta`, or the session's when that is 0.
  adicionarTransferencia(comandos, TabelaReferencias("plconta"), plconta.cdempresa ? plconta.cdempresa : E(),
                         plorigem.cdplconta, plconta.cdplconta, plconta.nunivel, false);
  return comandos;
}

bool TModelPlconta::Transferir(std::int32_t cdorigem, std::int32_t cddestino) {
  const std::vector<SqlCommand> comandos = ComandosTransferencia(cdorigem, cddestino);
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

bool TModelPlconta::TransferirDados(const TPlConta& plconta, const TPlConta& plorigem) {
  const std::vector<SqlCommand> comandos = ComandosTransferirDados(plconta, plorigem);
  if (comandos.empty()) return false;
  executarEmTransacao(comandos);
  return true;
}

void TModelPlconta::Recortar(std::int32_t cdorigem, std::int32_t cddestino) {
  TPlConta origem;
  if (!origem.Select(std::int64_t{cdorigem}))
    throw core::ValidationError("Plano de contas de origem não encontrado.");
  TPlConta destino;
  if (!destino.Select(std::int64_t{cddestino}))
    throw core::ValidationError("Plano de contas de destino não encontrado.");
  destino.PodeAdicionarSubItem();
  comNovoNivel([&] {
    // Tree, plan and inserts are rebuilt on each attempt: after a conflict the next free level
    // code must come from rows read again. The new codes are generated again with the plan.
    const Arvore arvore("plconta");
    const auto plano = planejarMovimento(arvore, MascaraNivel::daEmpresa("plconta"), cdorigem, cddestino);
    std::vector<SqlCommand> insercoes;
    for (const CopiaItem& c : plano) {
      TPlConta nova;
      nova.cdplconta = static_cast<std::int32_t>(c.novo);
      nova.cdplcontapai = static_cast<std::int32_t>(c.paiNovo);
      // The whole sub-tree takes the nature of the new parent, whatever it had before.
      nova.cdnatureza = destino.cdnatureza;
      nova.nunivel = c.nunivel;
      nova.nmplconta = c.nome;
      nova.bobloqueio = c.temFilhos ? "S" : "N";
      nova.boativar = "S";
      nova.bodre = "S";
      insercoes.push_back(insercao(nova));
    }
    try {
      gravarMovimento(arvore, plano, cddestino, origem.cdplcontapai, std::move(insercoes));
    } catch (const db::DbError& e) {
      // A level-code conflict must leave as a DbError, because comNovoNivel retries only on that
      // type; turned into a ValidationError, it would end the move at the first clash.
      if (conflitoDeNivel(e)) throw;
      throw core::ValidationError("Mensagem:" + persistence::MensagemErroBanco(e));
    }
    return 0;
  });
}

}  // namespace orvane::accounting
