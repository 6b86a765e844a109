/*
 * Validates an invoice type in memory and refuses it by exception, naming the field at fault.
 * Consistir is the entry point and chains the basic checks, from required fields through the
 * series and tax flags to the first digits of the CFOPs. The checks on CFOP pairs, on payables of
 * entry types and on substitution CFOPs stand outside that chain and run when called on their own.
 * Nothing is changed in the type; some checks read the database or the session's lists, so their
 * result depends on more than the argument.
 */
#include "invoicing/types/controller/tpsaida.h"

#include "core/errors.h"
#include "core/text.h"
#include "invoicing/invoices/orm/session_lists.h"
#include "invoicing/types/orm/tpsaida.h"
#include "session/company/orm/empresa.h"
#include "session/company/orm/serie.h"
#include "session/reference/orm/cfop.h"
#include "masterdata/reference/model/fiscal.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "ui/record/classe/cadastro_faltante.h"

namespace orvane::invoicing {

namespace {
// The caller decides what empty means for its field; `nome` goes into the message and `campo`
// travels with the exception.
void obrigatorio(bool vazio, const char* nome, const char* campo) {
  if (vazio) throw core::ValidationError(std::string(nome) + " é um campo obrigatório.", campo);
}

// The first digit a CFOP of the row must have: in-state rows 1 (entry) or 5
// (exit), other-state rows 2 or 6; a CFOP allowed for any state is not checked.
void primeiroDigito(const TTpSaida& t, std::int32_t cfop, bool dentro, const char* campo) {
  // An unfilled code passes, since a required CFOP is the concern of CheckCFOPPares.
  if (cfop <= 0 || masterdata::TModelCFOP::boufdiferente(cfop)) return;
  const char digito = core::formatInt(cfop)[0];
  const char* onde = dentro ? "dentro" : "fora";
  // For an exit type, 5102 as the in-state CFOP passes, while 6102 there is refused because '6' is
  // not '5'. A direction other than "E" or "S" meets neither test and is accepted.
  if (t.tpentsai == "E" && digito != (dentro ? '1' : '2'))
    throw core::ValidationError(std::string("CFOP de ") + onde + " do estado deve começar com " +
                                    (dentro ? "1" : "2") + ".",
                                campo);
  if (t.tpentsai == "S" && digito != (dentro ? '5' : '6'))
    throw core::ValidationError(std::string("CFOP de ") + onde + " do estado deve começar com " +
                                    (dentro ? "5" : "6") + ".",
                                campo);
}

// The national taxation code the type gives its service invoices: one of
// table nfsetribnac, as the invoice takes no other; one not registered yet is
// offered to be made there.
void tributacaoNacional(const TTpSaida& t) {
  // The code is optional: one that is empty or made of blanks ends the check before any query.
  const std::string codigo = core::trimBlanks(t.cdnfsetribnac);
  if (codigo.empty()) return;
  // Has to precede the conversion below, which expects digits. Nine digits at most also keep the
  // value within a 32-bit integer.
  if (codigo.find_first_not_of("0123456789") != std::string::npos || codigo.size() > 9)
    throw core::ValidationError("Código Tributação Nacional deve ter só números.", "cdnfsetribnac");
  // The lookup compares numbers, not texts, so leading zeros make no difference.
  if (persistence::TGetSQL::getInt("select count(*) from nfsetribnac where cdnfsetribnac=:c",
                                   {{"c", core::parseInt64(codigo)}}) == 0)
    throw core::MissingSetting("Código Tributação Nacional " + codigo + " não está cadastrado.", "nfsetribnac",
                               "cdnfsetribnac");
}

}  // namespace

void TControllerFaturamentoTpSaida::CheckNomeObrigatorio(const TTpSaida& t) {
  obrigatorio(t.nmtpsaida.empty(), "nome", "nmtpsaida");
}
void TControllerFaturamentoTpSaida::CheckNmReduzidoObrigatorio(const TTpSaida& t) {
  obrigatorio(t.nmreduzido.empty(), "nome reduzido", "nmreduzido");
}
void TControllerFaturamentoTpSaida::CheckSerie(const TTpSaida& t) {
  // Zero means that no series was chosen. Unlike the other required fields, this refusal also
  // names the table where a series can be registered.
  if (t.cdserie == 0) ui::recusarCadastro("série é um campo obrigatório.", "cdserie", "serie");
}

void TControllerFaturamentoTpSaida::CheckSeriePdv(const TTpSaida& t) {
  masterdata::TSerie s;
  // Reads the series from the database rather than using the copy inside the type. One that cannot
  // be read passes, so this check does not prove that the series exists.
  if (!s.Select(persistence::session().cdempresa(), t.cdserie)) return;
  if (s.nudocfiscalicms == "2D" && sessionLists().Empresa().bopdv != "S")
    throw core::ValidationError(
        "Empresa não está configurada como emissor de PDV.\rAltere as configurações no cadastro=>empresa para "
        "continuar.",
        "cdserie");
}

void TControllerFaturamentoTpSaida::CheckAutpagtoFornecedor(const TTpSaida& t) {
  if (t.boautpagto == "S" && t.tpforncliente != "F")
    throw core::ValidationError(
        "Para Gerar Contas a pagar o parâmetro Tipo de Pessoa tem que ser \"Fornecedor\".", "tpforncliente");
}

void TControllerFaturamentoTpSaida::CheckICMSISS(const TTpSaida& t) {
  if (t.boicms == "S" && t.boiss == "S")
    throw core::ValidationError("Não é permitido marcar ICMS e ISS no mesmo tipo de documento.", "boiss");
}

void TControllerFaturamentoTpSaida::CheckIPIISS(const TTpSaida& t) {
  if (t.boipi == "S" && t.boiss == "S")
    throw core::ValidationError("Não é permitido marcar IPI e ISS no mesmo tipo de documento.", "boiss");
}

void TControllerFaturamentoTpSaida::CheckCFOPdentroUF(const TTpSaida& t) {
  // The flag selects both the expected digit and the wording: true for the two in-state fields,
  // false for the two out-of-state ones.
  primeiroDigito(t, t.cdcfopduf, true, "cdcfopduf");
}
void TControllerFaturamentoTpSaida::CheckCFOPDentroUFSubtrib(const TTpSaida& t) {
  primeiroDigito(t, t.cdcfopdufsubtrib, true, "cdcfopdufsubtrib");
}
void TControllerFaturamentoTpSaida::CheckCFOPForaUF(const TTpSaida& t) {
  primeiroDigito(t, t.cdcfopfuf, false, "cdcfopfuf");
}
void TControllerFaturamentoTpSaida::CheckCFOPForaUFSubtrib(const TTpSaida& t) {
  primeiroDigito(t, t.cdcfopfufsubtrib, false, "cdcfopfufsubtrib");
}

void TControllerFaturamentoTpSaida::CheckCFOPPares(const TTpSaida& t) {
  // Each direction has its own test so that the message and the focus go to the empty side: 5102
  // in state with 0 out of state points to `cdcfopfuf`. Two empty sides are accepted.
  if (t.cdcfopduf > 0 && t.cdcfopfuf <= 0)
    throw core::ValidationError("CFOP de fora do estado é obrigatório caso preencha o CFOP de dentro do estado.",
                                "cdcfopfuf");
  if (t.cdcfopfuf > 0 && t.cdcfopduf <= 0)
    throw core::ValidationError("CFOP de dentro do estado é obrigatório caso preencha o CFOP de fora do estado.",
                                "cdcfopduf");
  if (t.cdcfopdufsubtrib > 0 && t.cdcfopfufsubtrib <= 0)
    throw core::ValidationError(
        "CFOP de substituição tributária de fora do estado é obrigatório caso preencha o CFOP de substituição "
        "tributária de dentro do estado.",
        "cdcfopfufsubtrib");
  if (t.cdcfopfufsubtrib > 0 && t.cdcfopdufsubtrib <= 0)
    throw core::ValidationError(
        "CFOP de substituição tributária de dentro do estado é obrigatório caso preencha o CFOP de substituição "
        "tributária de fora do estado.",
        "cdcfopdufsubtrib");
}

void TControllerFaturamentoTpSaida::CheckAutpagtoEntrada(const TTpSaida& t) {
  if (t.boautpagto == "S" && t.tpentsai != "E")
    throw core::ValidationError(
        "O parâmetro \"Gerar Contas a Pagar\" só pode ser ativado se for movimentação de entrada.", "boautpagto");
}

void TControllerFaturamentoTpSaida::CheckCFOPSubstituicao(const TTpSaida& t) {
  const masterdata::TcfopList& cfop = sessionLists().Cfop();
  for (auto [codigo, campo] : {std::pair{t.cdcfopfuf, "cdcfopfuf"}, std::pair{t.cdcfopduf, "cdcfopduf"}})
    if (codigo > 0 && cfop.boicmssubtrib(codigo))
      throw core::ValidationError("CFOP " + core::formatInt(codigo) + " é de substituição tributária.", campo);
  // Looser than the reverse of the loop above: a code that merely accepts substitution is also
  // allowed here. Unfilled codes are skipped in both loops.
  for (auto [codigo, campo] :
       {std::pair{t.cdcfopfufsubtrib, "cdcfopfufsubtrib"}, std::pair{t.cdcfopdufsubtrib, "cdcfopdufsubtrib"}})
    if (codigo > 0 && !cfop.boicmssubtrib_Ou_boaceitaicmssubtrib(codigo))
      throw core::ValidationError("CFOP " + core::formatInt(codigo) + " não é de substituição tributária.", campo);
}

// The order fixes which message appears first when several fields are wrong. CheckSerie comes
// before CheckSeriePdv, which lets an unreadable series through.
void TControllerFaturamentoTpSaida::Consistir(const TTpSaida& t) {
  CheckNomeObrigatorio(t);
  CheckNmReduzidoObrigatorio(t);
  CheckSerie(t);
  CheckSeriePdv(t);
  CheckAutpagtoFornecedor(t);
  CheckICMSISS(t);
  CheckIPIISS(t);
  tributacaoNacional(t);
  CheckCFOPdentroUF(t);
  CheckCFOPDentroUFSubtrib(t);
  CheckCFOPForaUF(t);
  CheckCFOPForaUFSubtrib(t);
}

}  // namespace orvane::invoicing
