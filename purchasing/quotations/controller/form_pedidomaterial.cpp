/*
 * Holds the calculations and checks behind the material-order form, from pricing a quote row to
 * admitting suppliers, allowing a purchase order and mailing the quotation sheet. The methods are
 * static and keep no state: they work on the dataset row, the records and the session's company. A
 * refused check throws ValidationError with the text for the person, so the order of the checks
 * decides which message is seen. EnviarEmail relies on TPlanilhaCotacao for the attachment and
 * ends in the composer.
 */
#include "purchasing/quotations/controller/form_pedidomaterial.h"

#include <cmath>

#include "core/errors.h"
#include "core/text.h"
#include "purchasing/quotations/controller/excel_cotacao.h"
#include "purchasing/quotations/model/pedidomaterial.h"
#include "masterdata/suppliers/orm/fornecedor.h"
#include "messaging/email/classe/formatar_email.h"
#include "messaging/email/model/eventoemail.h"
#include "messaging/email/orm/logemail.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/campo_vazio.h"
#include "platform/db/dataset.h"
#include "purchasing/quotations/orm/gravacao.h"

namespace orvane::purchasing {

namespace db = platform::db;
using core::Currency;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;

namespace {

// An empty field counts as zero, so a half-filled quote row can still be calculated.
Currency dinheiro(const db::Dataset& d, const char* c) {
  return db::campoVazio(d, c) ? Currency() : d.field(c).asCurrency();
}
double numero(const db::Dataset& d, const char* c) { return db::campoVazio(d, c) ? 0.0 : d.field(c).asDouble(); }
// Only an exact "S" is yes; an empty field is no.
bool sim(const db::Dataset& d, const char* c) { return !db::campoVazio(d, c) && d.field(c).asString() == "S"; }

// A money value times a rate in percent, to four decimals with halves to even.
Currency percentual(Currency base, double aliquota) {
  // Works on the raw integer, whose unit is 0.0001. A raw 25 at 10% gives 2.5 and rounds to 2,
  // while a raw 35 gives 3.5 and rounds to 4.
  const long double v = static_cast<long double>(base.raw()) * aliquota / 100.0L;
  const long double r = std::nearbyint(v);  // the default rounding mode: halves to even
  return Currency::fromRaw(static_cast<std::int64_t>(r));
}

}  // namespace

void TRegrasFormPedidoMaterial::CalcularCotacao(db::Dataset& q) {
  // With total 1000, freight 100, discount 50, ICMS 18%, DIFAL 2%, IPI 10% and no ST, the bases
  // are 1050 for ICMS and DIFAL and 1100 for IPI. That gives ICMS 189, DIFAL 21, IPI 110 and a
  // final value of 1160; with both taxes recovered the real value is 1160 - 189 - 110 + 21 = 882.
  const Currency total = dinheiro(q, "vltotal"), frete = dinheiro(q, "vlfrete"), desconto = dinheiro(q, "vldesconto");
  const Currency icms = percentual(total + frete - desconto, numero(q, "alicms"));
  const Currency difal = percentual(total + frete - desconto, numero(q, "alicmsdifaliquota"));
  const Currency ipi = percentual(total + frete, numero(q, "alipi"));
  // ICMS and DIFAL are not added here: ICMS only lowers the real value when recovered, and DIFAL
  // only raises it.
  const Currency final = total + ipi + dinheiro(q, "vlicmssubtrib") + frete - desconto;
  Currency real = final;
  if (sim(q, "borecuperaicms")) real -= icms;
  if (sim(q, "borecuperaipi")) real -= ipi;
  real += difal;
  // The results go into the row's fields; posting the row is left to the caller.
  q.field("vlicms").setCurrency(icms);
  q.field("vlicmsdifaliquota").setCurrency(difal);
  q.field("vlipi").setCurrency(ipi);
  q.field("vlfinal").setCurrency(final);
  q.field("vlreal").setCurrency(real);
}

void TRegrasFormPedidoMaterial::ConsistirCodigo(const std::string& texto) {
  // Blanks around the text do not count, so six digits between spaces pass and seven are refused.
  // Only the length is tested.
  if (core::utf8Length(core::trimBlanks(texto)) >= 7)
    throw ValidationError("Número de dígitos do Pedido de Material superior a 6 casas!", "edtcodigo");
}

void TRegrasFormPedidoMaterial::AdmitirFornecedor(const TTpPedidoMaterial& tipo, bool exclusivo, int linhas) {
  // linhas counts the rows present before the new one. The exclusive case comes first, so its own
  // message wins even when the type's maximum is also 1.
  if (exclusivo && linhas == 1)
    throw ValidationError("É permitido apenas um fornecedor para compra de fornecedor exclusivo.");
  // With a maximum of 3, a call with 2 rows passes and one with 3 is refused.
  if (linhas >= tipo.qtfornecedor)
    throw ValidationError("É permitido o máximo de " + std::to_string(tipo.qtfornecedor) +
                          " fornecedores por cotação.");
}

bool TRegrasFormPedidoMaterial::PodeGerarOrdCompra(const SituacaoFornecedor& s) {
  // Every condition must hold. The test on cdordcompra keeps a row that already has an order from
  // generating another.
  return !s.editando && s.cdordcompra == 0 && s.vencedor && s.cdcondpagto != 0 && !s.entrega.isEmpty() &&
         s.cdstpedidomaterial == 7;
}

void TRegrasFormPedidoMaterial::ConsistirGerarOrdCompra(const TitpedidomaterialList& itens, core::Date entrega,
                                                        std::int64_t cdfornecedor) {
  if (!itens.QuantidadePreenchida()) throw ValidationError("Há item(s) com a quantidade não preenchida.");
  // The comparison is strict, so delivery on the server's current day is accepted.
  if (entrega < dataServidor())
    throw ValidationError("Data de Entrega não pode ser menor do que a data atual.\rFavor alterar a data para continuar.");
  const std::int64_t e = session().cdempresa();
  const std::int64_t cl = TGetSQL::getInt("select cdclfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                          {{"e", e}, {"f", cdfornecedor}});
  // A supplier whose class code reads as 0 passes without a lookup; otherwise the class must carry
  // exactly "S".
  if (cl != 0 && TGetSQL::getStr("select bocredenciado from clfornecedor where cdclfornecedor=:c", {{"c", cl}}) != "S")
    throw ValidationError(
        "A classificação de IQF do fornecedor não permite gerar ordem de compra.\rAltere a classificação para poder "
        "continuar.");
}

std::int32_t TRegrasFormPedidoMaterial::TipoOrdCompra(const std::function<std::int32_t(std::int32_t)>& escolher) {
  const std::int64_t e = session().cdempresa();
  const std::int64_t n = TGetSQL::getInt("select count(*) from tpordcompra where cdempresa=:e", {{"e", e}});
  if (n == 0) return 0;
  const auto primeiro = static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdtpordcompra from tpordcompra where cdempresa=:e order by cdtpordcompra",
                      {{"e", e}}));
  if (n == 1) return primeiro;
  // With types 3 and 8, escolher receives 3 and its answer is returned unchecked. A missing
  // callback has the same result as giving up, so callers must treat 0 as no type.
  return escolher ? escolher(primeiro) : 0;
}

std::int32_t TRegrasFormPedidoMaterial::ContatoCotacao(std::int64_t cdfornecedor) {
  return TModelItContFornecedor::ObterContatoCotacao(cdfornecedor, session().cdempresa());
}

bool TRegrasFormPedidoMaterial::EnviarEmail(TPedidoMaterial& pedido, const TPedidoMaterialFornecedor& linha,
                                            const db::Dataset& cabecalho) {
  // The type held by the order is reloaded only when its code differs from the header's, which is
  // why pedido is not const.
  if (pedido.tppedidomaterial.cdtppedidomaterial != pedido.cdtppedidomaterial)
    pedido.tppedidomaterial.Select(session().cdempresa(), pedido.cdtppedidomaterial);
  if (pedido.tppedidomaterial.cdeventoemail == 0)
    throw ValidationError("Evento de email não configurado no tipo de cotação.");
  if (linha.cditcontfornecedor == 0)
    throw ValidationError("Favor informar o vendedor do Fornecedor para enviar a cotação.");
  messaging::TEventoEmail evento;
  evento.Select(session().cdempresa(), pedido.tppedidomaterial.cdeventoemail);
  evento.verificarConfiguracaoEmail();
  masterdata::TItContFornecedor contato;
  contato.Select(session().cdempresa(), linha.cditcontfornecedor);
  // The contact's address is checked before CotacaoExcel runs, so none of the refusals above
  // leaves a workbook behind.
  if (core::trimBlanks(contato.email).empty())
    throw ValidationError("Não está configurado o email no vendedor do fornecedor.");
  messaging::TPFormatarEmail m;
  m.inicializar(true);
  m.dstitulo = messaging::TModelEventoEmail::TratarTitulo(evento.dstitulo, cabecalho);
  m.dsassunto = messaging::TModelEventoEmail::TratarAssunto(evento.dsassunto, cabecalho);
  // Without an export folder this throws core::Abort, which leaves the method before the composer
  // is shown.
  m.listfile = purchasing::TPlanilhaCotacao::CotacaoExcel(pedido.cdpedidomaterial, linha.cdfornecedor);
  m.bodeletefile = true;
  m.email = contato.email;
  m.nmtabela = "pedidomaterial";
  m.cdtabela = std::to_string(pedido.cdpedidomaterial);
  return messaging::Formatar_Email(m);
}

}  // namespace orvane::purchasing
