/*
 * Creates accounts and checks typed level codes under fewer rules than TModelPlconta applies,
 * while leaving numbering, lookup and messages to that class. Nothing is kept between calls. A
 * creation writes the parent's flag and the new row in one transaction, and starts over when
 * another workstation takes the level code first.
 */
#include "accounting/accounts/controller/plconta.h"

#include "accounting/accounts/model/arvore.h"
#include "accounting/accounts/model/plconta.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/classe/gerar.h"

namespace orvane::accounting {

namespace db = platform::db;
using persistence::SqlCommand;

std::string TControllerplconta::ObterNuNivel(std::int32_t cdpai) {
  TPlConta pai;  // an account not found keeps no level code: a root
  if (cdpai != 0) pai.Select(std::int64_t{cdpai});
  return TModelPlconta::ObterNuNivel(pai);
}

void TControllerplconta::DesativarBloqueio(std::int32_t codigo) { TModelPlconta::DesativarBloqueio(codigo); }

// An unknown `cdpai` is treated like 0 and gives a root account, where TModelPlconta::Inserir
// throws instead.
std::int32_t TControllerplconta::Inserir(const std::string& nome, std::int32_t cdpai) {
  TPlConta pai;
  const TPlConta raiz;
  const bool temPai = cdpai != 0 && pai.Select(std::int64_t{cdpai});
  // Kept outside the lambda so that a retry recomputes the level code but reuses the code already
  // generated.
  std::int32_t codigo = 0;
  return comNovoNivel([&] {
    TPlConta conta;
    conta.nunivel = TModelPlconta::ObterNuNivel(temPai ? pai : raiz);
    if (codigo == 0) codigo = persistence::TGerar::GerarCodigo("plconta");
    conta.cdplconta = codigo;
    conta.nmplconta = nome;
    conta.bobloqueio = "N";
    std::vector<SqlCommand> comandos;
    // The parent gains a sub-item, so it turns synthetic in the same transaction.
    if (temPai) {
      conta.cdplcontapai = cdpai;
      comandos.push_back(marcarBloqueio("plconta", cdpai, "S"));
    }
    comandos.push_back(insercao(conta));
    gravar(comandos);
    return conta.cdplconta;
  });
}

void TControllerplconta::ValidarNuplconta(db::Dataset& dataset, const std::string& nmfield, bool bloqueio,
                                          bool bonome) {
  const std::string nu = "nuplconta" + nmfield;
  const std::string texto = core::trimBlanks(dataset.field(nu).asString());
  auto limpar = [&] {
    dataset.field("cdplconta" + nmfield).setNull();
    if (bonome) dataset.field("nmplconta" + nmfield).setNull();
  };
  if (texto.empty()) {
    limpar();
    return;
  }
  TPlConta p;
  // An unknown level code clears the dataset before throwing, so an earlier account's code cannot
  // stay beside the new text.
  if (!TModelPlconta::SelecionarNivel(p, texto)) {
    limpar();
    throw core::ValidationError(TModelPlconta::MensagemInexistente(texto), nu);
  }
  if (bloqueio && p.bobloqueio == "S")
    throw core::ValidationError("Não é possível usar o plano de contas " + p.nunivel + " - " + p.nmplconta +
                                    ".\rÉ um plano de contas sintético porque possui subitens.",
                                nu);
  dataset.field("cdplconta" + nmfield).setInteger(p.cdplconta);
  if (bonome) dataset.field("nmplconta" + nmfield).setString(p.nmplconta);
}

}  // namespace orvane::accounting
