/*
 * Backs the customer's financial, CT-e and delivery dialogs with static calls that keep no state
 * between them: the company comes from the session, the rest from the arguments and the database.
 * The financial part asks the customer model for figures and turns them into text lines ready to
 * show, plus a flag for good standing. The CT-e part refuses bad values with a ValidationError
 * that the dialog can show. The delivery part supplies the SELECT that lists the addresses, then
 * copies a chosen one into a dataset and leaves the post to the caller.
 */
#include "masterdata/customers/controller/dialogos_cliente.h"

#include "core/errors.h"
#include "core/text.h"
#include "masterdata/customers/model/cliente.h"
#include "masterdata/customers/orm/cliente.h"
#include "persistence/rotina/interbase.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"

namespace orvane::masterdata {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

// The raw value counts ten-thousandths, so dividing by 100 gives cents; the 50 added or subtracted
// first rounds halves away from zero. Raw 12345678 becomes 123457 cents and prints "1.234,57".
std::string dinheiro(core::Currency v) {
  // "1.234,50"
  const std::int64_t cents = (v.raw() >= 0 ? v.raw() + 50 : v.raw() - 50) / 100;
  // The sign is taken after rounding, so raw -49 gives 0 cents and prints "0,00" without a minus.
  const bool neg = cents < 0;
  std::int64_t a = neg ? -cents : cents;
  std::string inteiro = std::to_string(a / 100), out;
  for (std::size_t i = 0; i < inteiro.size(); ++i) {
    // A dot goes before a digit when the digits left, this one included, are a multiple of three.
    // For "1234" that happens at i = 1; the test on i keeps a dot from leading "123".
    if (i && (inteiro.size() - i) % 3 == 0) out += '.';
    out += inteiro[i];
  }
  const std::int64_t c = a % 100;
  return (neg ? "-" : "") + out + "," + (c < 10 ? "0" : "") + std::to_string(c);
}
// An empty date gives empty text, so a label built from it reads like the fixed labels used when
// tables are missing.
std::string data(core::Date d) { return d.isEmpty() ? std::string() : core::displayDate(d); }

}  // namespace

// Both branches produce the same lines in the same order, one with zeros and one with the model's
// figures. A line added or renamed in one must be changed in the other, or the list would differ
// between databases.
EstatisticaFinanceira TControllerClienteDialogos::Financeiro(std::int64_t cdcliente) {
  EstatisticaFinanceira e;
  TCliente c;
  c.Select(session().cdempresa(), cdcliente);
  // The figures read receivables, settlements, invoices and orders; while this
  // database lacks those tables they are all zero.
  bool documentos = true;
  // The && stops asking after the first missing table, and one missing table is enough to take the
  // zero branch.
  for (const char* t : {"duplicata", "baixa", "saida", "pedido", "itpedido"})
    documentos = documentos && persistence::TInterbase::ExisteTabela(t);
  if (!documentos) {
    for (const char* r : {"Juros não recebido", "Maior Fatura -  - Nota ", "Última Compra -  - Nota ",
                          "Primeira Compra -  - Nota ", "Maior Acúmulo - "})
      e.linhas.push_back({"Estatística", r, dinheiro({})});
    for (const char* r : {"Número dias Maior Atraso Histórico", "Nº dias Maior Atraso Hist. 12 meses:"})
      e.linhas.push_back({"Atraso", r, "0"});
    e.linhas.push_back({"Atraso", "Dt Maior Atraso Histórico 12 meses", ""});
    e.linhas.push_back({"Atraso", "Atraso Médio 12 meses", "0"});
    e.linhas.push_back({"Atraso", "Número de Títulos Atrasados", "0"});
    e.linhas.push_back({"Atraso", "Data Maior Atraso", ""});
    e.linhas.push_back({"Atraso", "Número dias Maior Atraso", "0"});
    e.linhas.push_back({"Atraso", "Atraso Médio", "0"});
    e.linhas.push_back({"Atraso", "Data Maior Atraso Histórico", ""});
    e.linhas.push_back({"Atraso", "Valor Atrasado", dinheiro({})});
    // The limit is still read here, since it is not one of the figures that are zeroed.
    const core::Currency limite = TModelCliente::VlLimiteCredito(cdcliente);
    e.linhas.push_back({"Crédito", "Pedidos em aberto", dinheiro({})});
    e.linhas.push_back({"Crédito", "Valor Utilizado", dinheiro({})});
    e.linhas.push_back({"Crédito", "Límite Crédito", dinheiro(limite)});
    // With nothing overdue, ordered or used, only a negative limit can clear the flag.
    e.emDia = !(core::Currency() > limite);
    e.observacao = TGetSQL::getStr("select DSOBSFINANC from cliente where cdempresa=:e and cdcliente=:c",
                                   {{"e", session().cdempresa()}, {"c", cdcliente}});
    return e;
  }
  auto add = [&](const char* cat, std::string rotulo, std::string valor) {
    e.linhas.push_back({cat, std::move(rotulo), std::move(valor)});
  };
  add("Estatística", "Juros não recebido", dinheiro(TModelCliente::VlJuroNRecebido(c)));
  add("Estatística", "Maior Fatura - " + data(TModelCliente::DTMaiorFatura(c)) + " - Nota " +
                         TModelCliente::NuSaidaMaiorFatura(c),
      dinheiro(TModelCliente::VLMaiorFatura(c)));
  add("Estatística", "Última Compra - " + data(TModelCliente::DTUltimaVenda(c)) + " - Nota " +
                         TModelCliente::NuSaidaUltimaVenda(c),
      dinheiro(TModelCliente::VLUltimaVenda(c)));
  add("Estatística", "Primeira Compra - " + data(TModelCliente::DTPrimeiraVenda(c)) + " - Nota " +
                         TModelCliente::NuSaidaPrimeiraVenda(c),
      dinheiro(TModelCliente::VLPrimeiraVenda(c)));
  add("Estatística", "Maior Acúmulo - " + data(TModelCliente::dtMaiorAcumulo(c)),
      dinheiro(TModelCliente::vlMaiorAcumulo(c)));
  add("Atraso", "Número dias Maior Atraso Histórico", std::to_string(TModelCliente::NuDiasMaiorAtrasoMedio(c)));
  add("Atraso", "Nº dias Maior Atraso Hist. 12 meses:", std::to_string(TModelCliente::NuDiasMaiorAtrasoMedio12(c)));
  add("Atraso", "Dt Maior Atraso Histórico 12 meses", data(TModelCliente::DtMaiorAtrasoMedio12(c)));
  add("Atraso", "Atraso Médio 12 meses", std::to_string(TModelCliente::NuDiasAtrasoMedio12(c)));
  add("Atraso", "Número de Títulos Atrasados", std::to_string(TModelCliente::NuTituloAtrasado(c)));
  add("Atraso", "Data Maior Atraso", data(TModelCliente::dtmaioratraso(c)));
  add("Atraso", "Número dias Maior Atraso", std::to_string(TModelCliente::NuDiasMaiorAtraso(c)));
  add("Atraso", "Atraso Médio", std::to_string(TModelCliente::NuDiasAtrasoMedio(c)));
  add("Atraso", "Data Maior Atraso Histórico", data(TModelCliente::DtMaiorAtrasoMedio(c)));
  const core::Currency atrasado = TModelCliente::VlAtrasado(cdcliente);
  add("Atraso", "Valor Atrasado", dinheiro(atrasado));
  const core::Currency pedidos = TModelCliente::VlPedidoAberto(c);
  const core::Currency usado = TModelCliente::VlCreditoUtilizado(cdcliente);
  const core::Currency limite = TModelCliente::VlLimiteCredito(cdcliente);
  add("Crédito", "Pedidos em aberto", dinheiro(pedidos));
  add("Crédito", "Valor Utilizado", dinheiro(usado));
  add("Crédito", "Límite Crédito", dinheiro(limite));
  // Reaching the limit exactly still passes: 600 in orders plus 400 used is in order with a limit
  // of 1000 and not with 999. An overdue amount clears the flag by itself, whatever the limit.
  e.emDia = !(atrasado > core::Currency()) && !(pedidos + usado > limite);
  e.observacao = TGetSQL::getStr("select DSOBSFINANC from cliente where cdempresa=:e and cdcliente=:c",
                                 {{"e", session().cdempresa()}, {"c", cdcliente}});
  return e;
}

// Code 0 stands for an empty field and gives an empty name without a query. A real code must exist
// in the session's company and carry the "S" flag before its name is returned.
std::string TControllerClienteDialogos::Seguradora(std::int64_t cdfornecedor) {
  if (cdfornecedor == 0) return {};
  const db::Params p{{"e", session().cdempresa()}, {"f", cdfornecedor}};
  // Counting first lets an unknown code get its own message instead of the one about not being an
  // insurer.
  if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:f", p) == 0)
    throw core::ValidationError("Registro inexistente no cadstro de Fornecedor.", "cdfornecedor");
  // The flag is trimmed on the right because a fixed-width column returns its value padded with
  // spaces.
  if (core::trimRight(TGetSQL::getStr("select bocteseguradora from fornecedor where cdempresa=:e and cdfornecedor=:f",
                                      p)) != "S")
    throw core::ValidationError("Fornecedor não está identificado como seguradora.", "cdfornecedor");
  return TGetSQL::getStr("select nmfornecedor from fornecedor where cdempresa=:e and cdfornecedor=:f", p);
}

// A cleared field (0) passes; otherwise only terms flagged "S" pass, and the error names the field
// to correct.
void TControllerClienteDialogos::CondicaoCTE(std::int64_t cdcondpagto) {
  if (cdcondpagto == 0) return;
  if (core::trimRight(TGetSQL::getStr("select bocte from condpagto where cdempresa=:e and cdcondpagto=:c",
                                      {{"e", session().cdempresa()}, {"c", cdcondpagto}})) != "S")
    throw core::ValidationError("Condição de Pagamento não está liberado para CTE.", "cdcondpagto");
}

void TControllerClienteDialogos::VerificarCTE(db::Dataset& ds) {
  // One filled field is enough. Fields the dataset lacks, nulls and plain blanks do not count, but
  // the test looks only at text, so a "0" or an "N" does count as filled.
  for (const char* c : {"cdfornecedor", "cdcondpagto", "cdtpcobranca", "nuapolice", "nucontrato",
                        "dsobservacaoremetente", "botraco", "pricmsduplicata"})
    if (ds.hasField(c) && !ds.field(c).isNull() && !core::trimBlanks(ds.field(c).asString()).empty()) return;
  throw core::ValidationError("Para salvar é necessário preencher algum campo.");
}

std::string TControllerClienteDialogos::SqlEnderecosEntrega(std::int64_t cdcliente) {
  // The left joins keep an address in the list even when its municipality or state is not found.
  // Both codes are integers, so they can be joined into the text without quoting.
  return "SELECT CDCLIENTEENTREGA,DSENDERECO,DSNUMERO,NMBAIRRO,c.cdMUNICIPIO,nmmunicipio,c.cdUF,u.sguf,NUCEP,nufone,"
         "NUCXPOSTAL FROM CLIENTEENTREGA c left join municipio m on m.cdmunicipio=c.cdmunicipio left join uf u on "
         "u.cduf=c.cduf WHERE c.cdempresa=" +
         std::to_string(session().cdempresa()) + " and c.CDCLIENTE=" + std::to_string(cdcliente);
}

void TModelClienteEntrega::AtribuirClienteEntrega(std::int32_t cd, db::Dataset& ds) {
  TClienteEntrega e;
  // An unknown address returns before the dataset's state is changed, so no row is left open for
  // editing.
  if (!e.Select(session().cdempresa(), cd)) return;
  // Only a browsing dataset is opened here; one already inserting or editing keeps its state and
  // its other pending values.
  if (ds.state() == db::Dataset::State::Browse) {
    if (ds.isEmpty()) ds.insert();
    else ds.edit();
  }
  // Fields the dataset lacks are skipped, so datasets with fewer delivery columns work too. An
  // empty text in the address still overwrites what the field held.
  auto put = [&](const char* c, const std::string& v) {
    if (ds.hasField(c)) ds.field(c).setString(v);
  };
  put("dsnumero", e.dsnumero);
  put("dsendereco", e.dsendereco);
  put("nmbairro", e.nmbairro);
  put("nufone", e.nufone);
  put("nucep", e.nucep);
  put("dscomplemento", e.dscomplemento);
  put("nucxpostal", e.nucxpostal);
  put("nufax", e.nufax);
  // A zero code means none is set, so the field is left as it was instead of receiving a 0 that
  // points to no state.
  if (e.cduf != 0 && ds.hasField("cduf")) ds.field("cduf").setInteger(e.cduf);
  if (e.cdmunicipio != 0 && ds.hasField("cdmunicipio")) ds.field("cdmunicipio").setInteger(e.cdmunicipio);
}

}  // namespace orvane::masterdata
