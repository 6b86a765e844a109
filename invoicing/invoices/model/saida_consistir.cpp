// The invoice model's checks before an NF-e is filled and the return purpose of
// an invoice of a return CFOP.
#include <string>

#include "core/errors.h"
#include "core/interaction.h"
#include "invoicing/invoices/model/saida.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "masterdata/customers/orm/cliente.h"
#include "masterdata/suppliers/model/fornecedor.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "session/company/orm/empresa.h"
#include "session/reference/orm/cfop.h"
#include "stock/products/orm/produto.h"

namespace orvane::invoicing {

using persistence::session;

namespace {
// Checks an invoice before its NF-e is filled and keeps its issue purpose in step with a return
// CFOP. ConsistirNFE goes from the invoice header to its parties and then to each item, and stops
// at the first failure by throwing. VerifidarFinalidadeDevolucao may change the purpose, in the
// object and in the table, once the user agrees to the question of AlterarCFOPFinalidadeDevolucao.
constexpr std::int32_t kFinalidadeDevolucao = 4;
}  // namespace

// Only asks and returns the answer; the caller makes the change.
bool TModelNfeFinalidade::AlterarCFOPFinalidadeDevolucao(std::int32_t value) {
  const std::string nome = persistence::TGetSQL::getStr(
      "select nmnfefinalidade from nfefinalidade where cdnfefinalidade = :c", {{"c", std::int64_t{value}}});
  return session().interaction().confirm("A nota está com o CFOP de devolução mas a finalidade está como " + nome +
                                         ".\r" + "Alterar a finalidade para \"Devolução\"?");
}

void TModelSaida::ConsistirNFE(TSaida& saida) {
  if (saida.cdnfefinalidade == kFinalidadeDevolucao && saida.SaidaReferenciada.empty())
    throw core::ValidationError("Para a nota fiscal de devolução deve haver uma alguma nota fiscal referenciada.");
  // An NFC-e with nothing to receive (the whole sale given as discount) has no title.
  const bool nfceSemValor = saida.nudocfiscalicms == "65" && saida.vlliquido.isZero();
  // Titles are demanded only when the type bills (boduplicata "S") and a payment condition is set,
  // so an invoice with cdcondpagto 0 passes without any.
  if (saida.tpsaida.boduplicata == "S" && saida.cdcondpagto != 0 && saida.duplicata.empty() && !nfceSemValor)
    throw core::ValidationError(
        "Contas a receber não foi gerado.\rFavor gerar contas a receber antes de validar a nfe.");
  if (saida.cdcliente != 0) {
    masterdata::TCliente& c = saida.lerCliente();
    // Runs before the customer's check, so that the check sees the corrected value.
    c.CorrigirTpPessoa();
    c.ConsistirNFE();
  }
  if (saida.cdfornecedor != 0) masterdata::TModelFornecedor::ConsistirNFE(saida.lerFornecedor());
  for (const auto& p : saida.itsaida) {
    TITSaida& it = *p;
    it.Lerproduto().ConsistirNmproduto().ConsistirNuclfiscal();
    it.ConsistirNFE(saida.cdtpregimeicms);
    // The purpose is compared first, so a return invoice is never asked. Otherwise the question
    // comes once per item with a return CFOP, and a refusal ends the whole check with Abort.
    if (saida.cdnfefinalidade != kFinalidadeDevolucao && sessionLists().Cfop().bodevolucao(it.cdcfop) &&
        !session().interaction().confirm("Produto " + it.nomeProduto() + "\r" +
                                         "está com um cfop de devolução mas a nota não está configurado " +
                                         "com a finalidade de emissão \"Devolução/Retorno\".\r" + "Continuar?"))
      throw core::Abort();
  }
}

void TModelSaida::VerifidarFinalidadeDevolucao(TSaida& saida) {
  // Only the header's CFOP counts here; the items' CFOPs are looked at in ConsistirNFE.
  if (saida.cdcfop != 5201) return;
  if (saida.cdnfefinalidade == kFinalidadeDevolucao) {
    saida.VerificarPreenchimentoRefenciada();
    return;
  }
  if (!TModelNfeFinalidade::AlterarCFOPFinalidadeDevolucao(saida.cdnfefinalidade)) return;
  // The object and its row change together, so later steps that use this object see the purpose
  // that was stored.
  saida.cdnfefinalidade = kFinalidadeDevolucao;
  session().confire().execute("update saida set cdnfefinalidade = :f where cdempresa = :e and cdsaida = :s",
                              {{"f", std::int64_t{kFinalidadeDevolucao}}, {"e", saida.cdempresa}, {"s", saida.cdsaida}});
}

}  // namespace orvane::invoicing
