/*
 * Builds the settlement query of an advance and tells whether a settlement row points to a
 * destination advance. The customer and supplier classes pass their own table, person and movement
 * type to the same two helpers, so a change in a helper reaches both. MakesqlBaixa only returns
 * text, and the caller runs it.
 */
#include "finance/bank/advances/controller/adiantamentos.h"

#include "core/text.h"
#include "platform/db/dataset.h"

namespace orvane::finance {

namespace {

std::string sqlBaixa(const std::string& tabela, const std::string& pessoa, const char* estorno, std::int64_t e,
                     std::int32_t cd) {
  // The advance table is joined through the destination column (baixa.cdadntclientedestino for
  // adntcliente), so the person columns belong to the advance that received a transfer and are
  // null when there is none.
  return "select baixa.*, " + pessoa + ".cd" + pessoa + ", " + pessoa + ".nm" + pessoa +
         ", tpbaixa.nmtpbaixa from baixa left join tpbaixa on tpbaixa.cdtpbaixa=baixa.cdtpbaixa "
         "left join movbancario on movbancario.cdempresa=baixa.cdempresa and "
         "movbancario.cdmovbancario=baixa.cdmovbancario left join " +
         tabela + " on " + tabela + ".cdempresa=baixa.cdempresa and " + tabela + ".cd" + tabela + "=baixa.cd" + tabela +
         "destino left join " + pessoa + " on " + pessoa + ".cdempresa=" + tabela + ".cdempresa and " + pessoa +
         ".cd" + pessoa + "=" + tabela + ".cd" + pessoa +
         " where ((baixa.cdmovbancario is null) or (movbancario.cdmovimentacao=" + estorno +
         ")) and baixa.cdempresa=" + core::formatInt(e) + " and baixa.cd" + tabela + "=" + core::formatInt(cd) +
         " order by baixa.dtbaixa";
}

bool comDestino(platform::db::Dataset& baixas, const char* coluna) {
  if (!baixas.active()) return false;
  // Moves the caller's cursor: it stops on the first row with a destination, or at the end when no
  // row has one.
  for (baixas.first(); !baixas.eof(); baixas.next())
    if (!baixas.field(coluna).isNull()) return true;
  return false;
}

}  // namespace

std::string TControllerFinanceiroAdntCliente::MakesqlBaixa() const {
  return sqlBaixa("adntcliente", "cliente", "201", fadntcliente.cdempresa, fadntcliente.cdadntcliente);
}

bool TControllerFinanceiroAdntCliente::ExibirAdiantamentoDestino(platform::db::Dataset& baixas) {
  return comDestino(baixas, "cdadntclientedestino");
}

std::string TControllerFinanceiroAdntfornecedor::MakesqlBaixa() const {
  return sqlBaixa("adntfornecedor", "fornecedor", "200", fadntfornecedor.cdempresa, fadntfornecedor.cdadntfornecedor);
}

bool TControllerFinanceiroAdntfornecedor::ExibirAdiantamentoDestino(platform::db::Dataset& baixas) {
  return comDestino(baixas, "cdadntfornecedordestino");
}

}  // namespace orvane::finance
