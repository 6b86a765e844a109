/*
 * Turns a purchase order, or the return of an outgoing invoice, into the data of a goods receipt.
 * One of two loaders fills the source document and a row dataset; ticks, quantities and the
 * supplier are changed there, and Confirmar then checks the typed data, fills fentrada and cuts
 * the source document down to the ticked rows. Whether this is a return rests on fsaida.cdsaida,
 * and the party lookups follow from it. Rows carry item codes, not positions, which is how
 * Confirmar finds the items again. Both loaders append without clearing the dataset, so a
 * controller serves one load.
 */
#include "receipts/entries/controller/gerar_entrada.h"

#include <algorithm>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/dfe/checks.h"
#include "receipts/entries/orm/tpentrada.h"
#include "ui/record/classe/cadastro_faltante.h"
#include "receipts/xmlimport/controller/importar_xml.h"

namespace orvane::receipts {

namespace db = platform::db;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;

namespace {

std::int64_t empresaGerar() { return session().cdempresa(); }
std::string obrigatorioGerar(const std::string& campo) { return campo + " é um campo obrigatório."; }
// Pads with zeros on the left up to n characters: "1" with n = 3 gives "001". A longer text comes
// back whole, not cut, so an overlong series or number fails the comparison with the key instead
// of matching by its tail.
std::string esquerdaGerar(std::string s, std::size_t n) {
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  return s;
}

}  // namespace

// Builds the rows in memory, with no table behind them. Both sources share one layout: an order
// fills cditordcompra and a return fills cditsaida, and Confirmar reads the one that fits the
// source.
TControllerGerarEntrada::TControllerGerarEntrada() : mtb_(std::make_unique<db::Dataset>()) {
  mtb_->defineFields({db::FieldDef::text("boativar", 1), db::FieldDef::text("cddigitado", 60),
                      db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                      db::FieldDef::numeric("vlunitario", 4),
                      db::FieldDef::numeric("vltotal", 4), db::FieldDef::text("nusticms", 3),
                      db::FieldDef::text("nuclfiscal", 10), db::FieldDef::of("cditordcompra", db::FieldType::Integer),
                      db::FieldDef::of("cditsaida", db::FieldType::Integer),
                      db::FieldDef::of("cdproduto", db::FieldType::Integer),
                      db::FieldDef::of("qtentrada", db::FieldType::Double)});
  mtb_->open();
  // A negative quantity would take goods out of stock on an entry; a return
  // takes back at most what the invoice item has left.
  mtb_->onValidate("qtitem", [this](db::Field& f) {
    // A quantity not yet filled in passes, so the checks below can read the value as a number.
    if (f.isNull()) return;
    if (f.asDouble() < 0) throw ValidationError("Quantidade não pode ser NEGATIVO.\rAltere o valor para continuar.");
    if (!Devolucao()) return;
    // The ceiling comes from the same row: 10 sold and 4 already returned leave qtentrada at 6, so
    // 6 passes and 7 is refused. A null ceiling counts as 0 and lets nothing above 0 through.
    const double disponivel = mtb_->field("qtentrada").isNull() ? 0 : mtb_->field("qtentrada").asDouble();
    if (f.asDouble() > disponivel)
      throw ValidationError("Quantidade não pode ser maior do que a quantidade disponível para devolução (" +
                            core::formatDouble(disponivel, ',') + ").");
  });
}

// Defined here because the header only forward-declares Dataset and TControllerImportarXML; the
// unique_ptr members need the complete types to delete them.
TControllerGerarEntrada::~TControllerGerarEntrada() = default;

bool TControllerGerarEntrada::CarregarOrdCompra(std::int32_t cdordcompra) {
  // Starts from a blank order, so a failed Select leaves no data of an earlier one behind.
  fordcompra = purchasing::TOrdCompra();
  if (!fordcompra.Select(empresaGerar(), std::int64_t{cdordcompra})) return false;
  fordcompra.tipo();
  fordcompra.ItOrdCompra.LerSql(
      "select * from itordcompra where cdempresa=:e and cdordcompra=:o order by cditordcompra",
      {{"e", empresaGerar()}, {"o", cdordcompra}});
  // The database's date, not the workstation's, stands until Confirmar replaces it with the entry
  // date typed.
  fentrada.dtsaida = app::TXDataHora::DtBanco();
  fentrada.cdcondpagto = fordcompra.cdcondpagto;
  for (const auto& i : fordcompra.ItOrdCompra) {
    // Items already received get no row, so they can be neither ticked nor given a quantity.
    if (i->recebido()) continue;
    mtb_->append();
    // Every row starts ticked; the user takes out what did not arrive.
    mtb_->field("boativar").setString("S");
    mtb_->field("cddigitado").setString(i->cddigitado);
    mtb_->field("nmproduto").setString(TGetSQL::getStr(
        "select nmproduto from produto where cdempresa=:e and cdproduto=:p", {{"e", empresaGerar()}, {"p", i->cdproduto}}));
    mtb_->field("qtitem").setDouble(i->qtareceber());
    mtb_->field("cditordcompra").setInt64(i->cditordcompra);
    mtb_->field("cdproduto").setInt64(i->cdproduto);
    mtb_->post();
  }
  // The rows hold cditordcompra and not a position in the list, so shortening the list here does
  // not break the link that Confirmar follows through indice.
  fordcompra.ItOrdCompra.ExcluirItensJaAtendidos();
  mtb_->first();
  return true;
}

// Fills the rows for a return. The invoice must be in place before the rows are, because the check
// on qtitem asks Devolucao() whether the return ceiling applies.
bool TControllerGerarEntrada::CarregarSaida(std::int32_t cdsaida) {
  fsaida.Clear();
  if (!fsaida.Select(empresaGerar(), std::int64_t{cdsaida})) return false;
  // Devolucao() tests this code, so from here on the controller treats its work as a return.
  fsaida.cdsaida = cdsaida;
  if (fsaida.cdtpsaida != 0) fsaida.tpsaida.Select(empresaGerar(), std::int64_t{fsaida.cdtpsaida});
  fsaida.itsaida.Clear();
  // Nulls count as 0 on both sides: an item of 10 with no returns is read, one of 10 with 10
  // returned is not, and neither is one without a quantity.
  fsaida.itsaida.LerSql("select * from itsaida where cdempresa=:e and cdsaida=:s and coalesce(qtitem, 0) > "
                        "coalesce(qtentrada, 0) order by cditsaida",
                        {{"e", empresaGerar()}, {"s", cdsaida}});
  fentrada.dtsaida = app::TXDataHora::DtBanco();
  for (const auto& i : fsaida.itsaida) {
    // One parameter list serves both product lookups of the row, the name and the fiscal
    // classification.
    const db::Params p{{"e", empresaGerar()}, {"p", i->cdproduto}};
    mtb_->append();
    mtb_->field("boativar").setString("S");
    mtb_->field("cddigitado").setString(i->cddigitado);
    mtb_->field("nmproduto").setString(
        TGetSQL::getStr("select nmproduto from produto where cdempresa=:e and cdproduto=:p", p));
    // Has to be set before qtitem: the validator compares qtitem with this field, and while it is
    // null any positive quantity would be refused on a return.
    mtb_->field("qtentrada").setDouble(i->qtitem - i->qtentrada);
    mtb_->field("qtitem").setDouble(i->qtitem - i->qtentrada);
    mtb_->field("vlunitario").setCurrency(core::Currency::fromDouble(i->vlunitario));
    mtb_->field("vltotal").setCurrency(i->vltotal);
    mtb_->field("nusticms").setString(i->nusticms);
    mtb_->field("nuclfiscal").setString(
        TGetSQL::getStr("select nuclfiscal from produto where cdempresa=:e and cdproduto=:p", p));
    mtb_->field("cditsaida").setInt64(i->cditsaida);
    mtb_->field("cdproduto").setInt64(i->cdproduto);
    mtb_->post();
  }
  mtb_->first();
  return true;
}

// The code belongs to the customer table or the supplier table according to ParteCliente(). An
// invoice with supplier 0 and customer 15 gives 15; one with supplier 8 gives 8 even if it also
// has a customer.
std::int64_t TControllerGerarEntrada::CodigoParte() const {
  if (!Devolucao()) return fordcompra.cdfornecedor;
  return ParteCliente() ? fsaida.cdcliente : fsaida.cdfornecedor;
}

bool TControllerGerarEntrada::AlterarFornecedor() const {
  return !Devolucao() && fordcompra.tpordcompra.boalterarfornecedor == "S";
}

// The code is looked up before it is stored, so a refused one leaves the order's supplier as it
// was. Name, state and CNPJ are read through CodigoParte() and follow the change at once. On a
// return CodigoParte() ignores the order, so this would have no effect on the party.
void TControllerGerarEntrada::DefinirFornecedor(std::int64_t cdfornecedor) {
  if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:c",
                      {{"e", empresaGerar()}, {"c", cdfornecedor}}) == 0)
    throw ValidationError("Código " + std::to_string(cdfornecedor) + " inexistente na tabela fornecedor.",
                          "cdfornecedor");
  fordcompra.cdfornecedor = cdfornecedor;
}

std::string TControllerGerarEntrada::NomeFornecedor() const {
  // Table and code are both chosen by ParteCliente(), so a customer's code is not looked up among
  // the suppliers, where the same number may be someone else.
  if (ParteCliente())
    return TGetSQL::getStr("select rzsocial from cliente where cdempresa=:e and cdcliente=:c",
                           {{"e", empresaGerar()}, {"c", CodigoParte()}});
  return TGetSQL::getStr("select rzsocial from fornecedor where cdempresa=:e and cdfornecedor=:c",
                         {{"e", empresaGerar()}, {"c", CodigoParte()}});
}

// Any mode other than 0 and 2 inverts. Each row is edited and posted on its own.
void TControllerGerarEntrada::Marcar(int modo) {
  db::Dataset& d = *mtb_;
  // A row still being edited is posted first, so its pending change is kept before the cursor
  // moves.
  if (d.editing()) d.post();
  if (d.isEmpty()) return;
  // Taken before the loop moves the cursor, while the dataset is still on the user's row.
  db::DatasetPositionGuard g(d);
  for (d.first(); !d.eof(); d.next()) {
    const std::string v = d.field("boativar").isNull() ? std::string() : d.field("boativar").asString();
    d.edit();
    // When inverting, only "N" turns into "S"; a null tick was read as an empty text and becomes
    // "N", just as "S" does.
    d.field("boativar").setString(modo == 0 ? "S" : modo == 2 ? "N" : (v == "N" ? "S" : "N"));
    d.post();
  }
}

// The state code of the other party. It is compared with the company's cduf for the CFOP and, in
// Confirmar, with the first two digits of the access key, so cduf must hold the same coding the
// key uses.
std::int64_t TControllerGerarEntrada::ufFornecedor() const {
  if (ParteCliente())
    return TGetSQL::getInt("select cduf from cliente where cdempresa=:e and cdcliente=:c",
                           {{"e", empresaGerar()}, {"c", CodigoParte()}});
  return TGetSQL::getInt("select cduf from fornecedor where cdempresa=:e and cdfornecedor=:c",
                         {{"e", empresaGerar()}, {"c", CodigoParte()}});
}

// The table name also builds the key column, "cd" + tabela, and can only be one of the two
// constants here. Punctuation is stripped because the key holds digits alone.
std::string TControllerGerarEntrada::cnpjParte() const {
  const std::string tabela = ParteCliente() ? "cliente" : "fornecedor";
  return platform::dfe::onlyDigits(TGetSQL::getStr("select nucnpj from " + tabela + " where cdempresa=:e and cd" +
                                                       tabela + "=:c",
                                                   {{"e", empresaGerar()}, {"c", CodigoParte()}}));
}

std::int32_t TControllerGerarEntrada::CfopProposto(std::int32_t cdtpentrada) const {
  TTpEntrada t;
  // No type chosen, or a type that does not exist, proposes nothing; 0 is also what ConferirCfop
  // lets pass.
  if (cdtpentrada == 0 || !t.Select(empresaGerar(), std::int64_t{cdtpentrada})) return 0;
  // A return to a supplier takes a supplier's type, one from a customer a
  // customer's.
  if (Devolucao() && !ParteCliente() && t.tpforncliente == "C")
    throw ValidationError("Tipo de compra é de cliente.", "cdtpentrada");
  // ParteCliente() implies a return, so neither refusal can hit a purchase order. A type marked
  // neither "C" nor "F" passes both tests.
  if (ParteCliente() && t.tpforncliente == "F")
    throw ValidationError("Tipo de compra é de fornecedor.", "cdtpentrada");
  const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresaGerar()}});
  // With the company in state 35, a supplier in 35 gets cdcfopduf and one in 33 gets cdcfopfuf.
  return ufFornecedor() == cdufEmpresa ? t.cdcfopduf : t.cdcfopfuf;
}

void TControllerGerarEntrada::ConferirCfop(std::int32_t cdcfop) const {
  // An empty field is not an error while the dialog is being filled; Confirmar refuses 0 itself
  // before it calls this.
  if (cdcfop == 0) return;
  // The leading digit decides: 1102 gives '1'. The number is not 0 here, so the text has a first
  // character.
  const char c = std::to_string(cdcfop)[0];
  const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresaGerar()}});
  const std::string parte = ParteCliente() ? "Cliente" : "Fornecedor";
  if (ufFornecedor() == cdufEmpresa) {
    if (c != '1' && c != '3')
      throw ValidationError("Número de CFOP inválido!\r" + parte +
                                " é da mesma unidade federativa da Empresa.\rDigite um número que comece com 1 ou 3 "
                                "para continuar.",
                            "cdcfop");
  } else if (c == '1') {
    throw ValidationError("Número de CFOP inválido!\r" + parte +
                              " é de uma unidade federativa diferente da Empresa.\rDigite um número que comece com 2 "
                              "ou 3 para continuar.",
                          "cdcfop");
  }
}

// Looks at the first two characters, so a longer text starting with "55" counts too; a text
// shorter than two simply does not match.
bool TControllerGerarEntrada::ModeloComChave(const std::string& m) {
  const std::string dois = m.substr(0, 2);
  return dois == "55" || dois == "57";
}

// Refusals of steps 1 and 2 come before anything is written to fentrada or to the source document,
// so the user can correct the field and confirm again.
void TControllerGerarEntrada::Confirmar(const Dados& d) {
  // Posts the row being edited, so a quantity just typed goes through its validator and is seen by
  // step 5.
  if (mtb_->editing()) mtb_->post();
  // 1. What the receipt needs, in the dialog's order.
  if (d.cdtpentrada == 0) ui::recusarCadastro(obrigatorioGerar("documento"), "cdtpentrada", "tpentrada");
  if (d.cdcfop == 0) throw ValidationError(obrigatorioGerar("cfop"), "cdcfop");
  if (core::trimBlanks(d.nuentrada).empty()) throw ValidationError(obrigatorioGerar("nota fiscal"), "nuentrada");
  if (core::trimBlanks(d.nuserie).empty()) throw ValidationError(obrigatorioGerar("número série"), "nuserie");
  if (d.dtemissao.isEmpty()) throw ValidationError(obrigatorioGerar("data de emissão"), "dtemissao");
  if (core::trimBlanks(d.nudocfiscalicms).empty())
    throw ValidationError(obrigatorioGerar("documento fiscal"), "nudocfiscalicms");
  const bool comChave = ModeloComChave(d.nudocfiscalicms);
  // Blanks and punctuation typed or pasted into the key are dropped before the positions are
  // counted.
  const std::string chave = platform::dfe::onlyDigits(d.nuchave);
  if (comChave && chave.empty()) throw ValidationError(obrigatorioGerar("chave"), "nuchave");
  ConferirCfop(d.cdcfop);
  // 2. The key against the issuer and the document.
  if (comChave && !chave.empty()) {
    // Positions are counted from 1 and include both ends, as the messages quote them: parte(3, 6)
    // is substr(2, 4). On a short key it returns what is left, or an empty text, instead of
    // letting substr throw: with 10 digits parte(7, 20) has four characters and parte(21, 22)
    // none. The comparison then fails with a readable message.
    auto parte = [&](std::size_t de, std::size_t ate) {
      return chave.size() >= ate ? chave.substr(de - 1, ate - de + 1) : chave.substr(std::min(chave.size(), de - 1));
    };
    auto recusar = [](const std::string& texto) {
      throw ValidationError("Número da Chave Eletrônica inválido.\r" + texto, "nuchave");
    };
    const std::string uf = esquerdaGerar(std::to_string(ufFornecedor()), 2);
    if (parte(1, 2) != uf)
      recusar("O código da unidade federativa do emitente (" + uf + ") não confere com a posição 1 e 2 (" + parte(1, 2) +
              ").");
    const auto civil = d.dtemissao.civil();
    // Two digits of the year, then the month: an issue date in March 2024 gives "2403".
    const std::string aamm = esquerdaGerar(std::to_string(civil.year % 100), 2) + esquerdaGerar(std::to_string(civil.month), 2);
    if (parte(3, 6) != aamm)
      recusar("O ano e mês da data de emissão (" + aamm + ") da nota não confere com a posição 3 até a 6 (" +
              parte(3, 6) + ").");
    const std::string cnpj = cnpjParte();
    // With boavulsa set the CNPJ in the key is not compared with the party's; the other positions
    // still are.
    if (!d.boavulsa && parte(7, 20) != cnpj)
      recusar("O CNPJ (" + cnpj + ") do emitente da nota não confere com a posição 7 até a 20 (" + parte(7, 20) + ").");
    if (parte(21, 22) != d.nudocfiscalicms.substr(0, 2))
      recusar("O modelo (" + d.nudocfiscalicms.substr(0, 2) + ") da nota não confere com a posição 21 e 22 (" +
              parte(21, 22) + ").");
    const std::string serie = esquerdaGerar(core::trimBlanks(d.nuserie), 3);
    if (parte(23, 25) != serie)
      recusar("A série (" + serie + ") da nota não confere com a posição 23 até a 25 (" + parte(23, 25) + ").");
    // Number 1234 becomes "000001234", the nine digits the key holds from 26 to 34.
    const std::string numero = esquerdaGerar(core::trimBlanks(d.nuentrada), 9);
    if (parte(26, 34) != numero)
      recusar("O número (" + numero + ") da nota não confere com a posição 26 até a 34 (" + parte(26, 34) + ").");
  }
  // 3. The receipt's data.
  TEntrada& e = fentrada;
  e.nuentrada = core::trimBlanks(d.nuentrada);
  e.nudocfiscalicms = d.nudocfiscalicms.substr(0, 2);
  e.cdtpentrada = d.cdtpentrada;
  e.cdcfop = d.cdcfop;
  // The digits are stored for the other models too, where the key is neither required nor
  // compared.
  e.nuchavenfe = chave;
  e.nustdocumento = d.boavulsa ? "08" : "00";
  e.nuserie = core::trimBlanks(d.nuserie);
  e.dtemissao = d.dtemissao;
  e.dtsaida = d.dtentrada;
  // 0 means no terms chosen and leaves the order's own in place.
  if (d.cdcondpagto != 0) fordcompra.cdcondpagto = d.cdcondpagto;
  // 4. The type's accounts and cost centres on every order item.
  TTpEntrada t;
  t.Select(empresaGerar(), std::int64_t{d.cdtpentrada});
  // These two refusals come after the header data is filled but before any item is dropped, so a
  // second attempt still finds the full list.
  if (t.bocntcusto == "S" && !fordcompra.ItOrdCompra.CentroCustoPreenchido())
    throw ValidationError("Centro de custo não preenchido em algum item da ordem de compra.");
  if (t.boplconta == "S" && !fordcompra.ItOrdCompra.PlanoContasPreenchido())
    throw ValidationError("Plano de Contas não preenchido em algum item da ordem de compra.");
  // 5. Only the ticked items, with the quantities typed.
  db::Dataset& m = *mtb_;
  if (Devolucao()) {
    for (m.first(); !m.eof(); m.next()) {
      const auto cd = static_cast<std::int32_t>(m.field("cditsaida").asInt64());
      // Looked up again for each row, because ExcluirItem shortens the list and shifts the
      // positions. A row whose item is no longer there is passed over.
      const int i = fsaida.itsaida.indice(cd);
      if (i < 0) continue;
      // A null tick counts as not ticked, so its item is dropped. For a ticked row the typed
      // quantity replaces the one sold: 2 typed on an item of 10 leaves qtitem at 2.
      if (!m.field("boativar").isNull() && m.field("boativar").asString() == "S")
        fsaida.itsaida.items[static_cast<std::size_t>(i)]->qtitem = m.field("qtitem").asDouble();
      else
        fsaida.itsaida.ExcluirItem(cd);
    }
    return;
  }
  // The same pass for an order, matched by cditordcompra.
  for (m.first(); !m.eof(); m.next()) {
    const auto cd = static_cast<std::int32_t>(m.field("cditordcompra").asInt64());
    const int i = fordcompra.ItOrdCompra.indice(cd);
    if (i < 0) continue;
    if (!m.field("boativar").isNull() && m.field("boativar").asString() == "S")
      fordcompra.ItOrdCompra.items[static_cast<std::size_t>(i)]->qtitem = m.field("qtitem").asDouble();
    else
      fordcompra.ItOrdCompra.ExcluirItem(cd);
  }
}

std::string TControllerGerarEntrada::dsxml() const { return fcontroler_ ? fcontroler_->dsxml : std::string(); }

// Works on an import controller of its own and keeps it only at the end, so a file that is refused
// leaves the earlier import, and what dsxml() returns, untouched.
int TControllerGerarEntrada::CarregarArquivo(std::int32_t cdtpentrada, const std::filesystem::path& arquivo) {
  if (cdtpentrada == 0) throw ValidationError("Selecione o tipo de compra antes de continuar.", "cdtpentrada");
  if (arquivo.empty()) return 0;
  auto c = std::make_unique<TControllerImportarXML>();
  // The entry type is set before the file is read, so the import already has it while it works.
  c->fentrada.cdtpentrada = cdtpentrada;
  if (c->CarregarXML(arquivo) == 0) return 0;
  c->CheckCarregarNF(true, app::TXDataHora::DtBanco());
  const TEntrada& e = c->fentrada;
  // The document must be the source document's party's.
  auto nome = [](const char* tabela, std::int64_t cd) {
    return TGetSQL::getStr(std::string("select nm") + tabela + " from " + tabela + " where cdempresa=:e and cd" +
                               tabela + "=:c",
                           {{"e", empresaGerar()}, {"c", cd}});
  };
  const bool cliente = ParteCliente();
  // The code the import found for the issuer, from the same side, customer or supplier, that
  // CodigoParte() answers for.
  const std::int64_t doXml = cliente ? e.cdcliente : e.cdfornecedor;
  const char* tabela = cliente ? "cliente" : "fornecedor";
  if (doXml != CodigoParte()) {
    const std::string origem = Devolucao() ? "da nota fiscal de saída (" : "da ordem de compra (";
    throw ValidationError(std::string(cliente ? "Cliente" : "Fornecedor") + " do XML (" + std::to_string(doXml) +
                          " - " + nome(tabela, doXml) + ")\r" + "diferente " + origem + std::to_string(CodigoParte()) +
                          " - " + nome(tabela, CodigoParte()) + ").");
  }
  fcontroler_ = std::move(c);
  return 1;
}

}  // namespace orvane::receipts
