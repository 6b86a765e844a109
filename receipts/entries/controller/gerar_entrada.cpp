#include "receipts/entries/controller/gerar_entrada.h"

#include <algorithm>

#include "app/rotina/datahora.h"
#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/dataset.h"
#include "platform/dfe/checks.h"
#include "receipts/entries/orm/tpentrada.h"

namespace orvane::receipts {

namespace db = platform::db;
using core::ValidationError;
using persistence::session;
using persistence::TGetSQL;

namespace {

std::int64_t empresaGerar() { return session().cdempresa(); }
std::string obrigatorioGerar(const std::string& campo) { return campo + " é um campo obrigatório."; }
std::string esquerdaGerar(std::string s, std::size_t n) {
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  return s;
}

}  // namespace

TControllerGerarEntrada::TControllerGerarEntrada() : mtb_(std::make_unique<db::Dataset>()) {
  mtb_->defineFields({db::FieldDef::text("boativar", 1), db::FieldDef::text("cddigitado", 30),
                      db::FieldDef::text("nmproduto", 100), db::FieldDef::of("qtitem", db::FieldType::Double),
                      db::FieldDef::of("cditordcompra", db::FieldType::Integer),
                      db::FieldDef::of("cdproduto", db::FieldType::Integer)});
  mtb_->open();
}

TControllerGerarEntrada::~TControllerGerarEntrada() = default;

bool TControllerGerarEntrada::CarregarOrdCompra(std::int32_t cdordcompra) {
  fordcompra = purchasing::TOrdCompra();
  if (!fordcompra.Select(empresaGerar(), std::int64_t{cdordcompra})) return false;
  fordcompra.tipo();
  fordcompra.ItOrdCompra.LerSql(
      "select * from itordcompra where cdempresa=:e and cdordcompra=:o order by cditordcompra",
      {{"e", empresaGerar()}, {"o", cdordcompra}});
  fentrada.dtsaida = app::TXDataHora::DtBanco();
  fentrada.cdcondpagto = fordcompra.cdcondpagto;
  for (const auto& i : fordcompra.ItOrdCompra) {
    if (i->qtitem <= i->qtatendida) continue;
    mtb_->append();
    mtb_->field("boativar").setString("S");
    mtb_->field("cddigitado").setString(i->cddigitado);
    mtb_->field("nmproduto").setString(TGetSQL::getStr(
        "select nmproduto from produto where cdempresa=:e and cdproduto=:p", {{"e", empresaGerar()}, {"p", i->cdproduto}}));
    mtb_->field("qtitem").setDouble(i->qtitem - i->qtatendida);
    mtb_->field("cditordcompra").setInt64(i->cditordcompra);
    mtb_->field("cdproduto").setInt64(i->cdproduto);
    mtb_->post();
  }
  fordcompra.ItOrdCompra.ExcluirItensJaAtendidos();
  mtb_->first();
  return true;
}

bool TControllerGerarEntrada::AlterarFornecedor() const { return fordcompra.tpordcompra.boalterarfornecedor == "S"; }

void TControllerGerarEntrada::DefinirFornecedor(std::int64_t cdfornecedor) {
  if (TGetSQL::getInt("select count(*) from fornecedor where cdempresa=:e and cdfornecedor=:c",
                      {{"e", empresaGerar()}, {"c", cdfornecedor}}) == 0)
    throw ValidationError("Código " + std::to_string(cdfornecedor) + " inexistente na tabela fornecedor.",
                          "cdfornecedor");
  fordcompra.cdfornecedor = cdfornecedor;
}

std::string TControllerGerarEntrada::NomeFornecedor() const {
  return TGetSQL::getStr("select rzsocial from fornecedor where cdempresa=:e and cdfornecedor=:c",
                         {{"e", empresaGerar()}, {"c", fordcompra.cdfornecedor}});
}

void TControllerGerarEntrada::Marcar(int modo) {
  db::Dataset& d = *mtb_;
  if (d.editing()) d.post();
  if (d.isEmpty()) return;
  db::DatasetPositionGuard g(d);
  for (d.first(); !d.eof(); d.next()) {
    const std::string v = d.field("boativar").isNull() ? std::string() : d.field("boativar").asString();
    d.edit();
    d.field("boativar").setString(modo == 0 ? "S" : modo == 2 ? "N" : (v == "N" ? "S" : "N"));
    d.post();
  }
}

std::int64_t TControllerGerarEntrada::ufFornecedor() const {
  return TGetSQL::getInt("select cduf from fornecedor where cdempresa=:e and cdfornecedor=:c",
                         {{"e", empresaGerar()}, {"c", fordcompra.cdfornecedor}});
}

std::int32_t TControllerGerarEntrada::CfopProposto(std::int32_t cdtpentrada) const {
  TTpEntrada t;
  if (cdtpentrada == 0 || !t.Select(empresaGerar(), std::int64_t{cdtpentrada})) return 0;
  const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresaGerar()}});
  return ufFornecedor() == cdufEmpresa ? t.cdcfopduf : t.cdcfopfuf;
}

void TControllerGerarEntrada::ConferirCfop(std::int32_t cdcfop) const {
  if (cdcfop == 0) return;
  const char c = std::to_string(cdcfop)[0];
  const std::int64_t cdufEmpresa = TGetSQL::getInt("select cduf from empresa where cdempresa=:e", {{"e", empresaGerar()}});
  if (ufFornecedor() == cdufEmpresa) {
    if (c != '1' && c != '3')
      throw ValidationError("Número de CFOP inválido!\rFornecedor é da mesma unidade federativa da Empresa.\rDigite um "
                            "número que comece com 1 ou 3 para continuar.",
                            "cdcfop");
  } else if (c == '1') {
    throw ValidationError("Número de CFOP inválido!\rFornecedor é de uma unidade federativa diferente da "
                          "Empresa.\rDigite um número que comece com 2 ou 3 para continuar.",
                          "cdcfop");
  }
}

bool TControllerGerarEntrada::ModeloComChave(const std::string& m) {
  const std::string dois = m.substr(0, 2);
  return dois == "55" || dois == "57";
}

void TControllerGerarEntrada::Confirmar(const Dados& d) {
  if (mtb_->editing()) mtb_->post();
  // 1. What the receipt needs, in the dialog's order.
  if (d.cdtpentrada == 0) throw ValidationError(obrigatorioGerar("documento"), "cdtpentrada");
  if (d.cdcfop == 0) throw ValidationError(obrigatorioGerar("cfop"), "cdcfop");
  if (core::trimBlanks(d.nuentrada).empty()) throw ValidationError(obrigatorioGerar("nota fiscal"), "nuentrada");
  if (core::trimBlanks(d.nuserie).empty()) throw ValidationError(obrigatorioGerar("número série"), "nuserie");
  if (d.dtemissao.isEmpty()) throw ValidationError(obrigatorioGerar("data de emissão"), "dtemissao");
  if (core::trimBlanks(d.nudocfiscalicms).empty())
    throw ValidationError(obrigatorioGerar("documento fiscal"), "nudocfiscalicms");
  const bool comChave = ModeloComChave(d.nudocfiscalicms);
  const std::string chave = platform::dfe::onlyDigits(d.nuchave);
  if (comChave && chave.empty()) throw ValidationError(obrigatorioGerar("chave"), "nuchave");
  ConferirCfop(d.cdcfop);
  // 2. The key against the issuer and the document.
  if (comChave && !chave.empty()) {
    auto parte = [&](std::size_t de, std::size_t ate) {
      return chave.size() >= ate ? chave.substr(de - 1, ate - de + 1) : chave.substr(std::min(chave.size(), de - 1));
    };
    auto recusar = [](const std::string& texto) {
      throw ValidationError("Número da Chave Eletrônica inválido.\r" + texto, "nuchave");
    };
    const db::Params p{{"e", empresaGerar()}, {"c", fordcompra.cdfornecedor}};
    const std::string uf = esquerdaGerar(
        std::to_string(TGetSQL::getInt("select cduf from fornecedor where cdempresa=:e and cdfornecedor=:c", p)), 2);
    if (parte(1, 2) != uf)
      recusar("O código da unidade federativa do emitente (" + uf + ") não confere com a posição 1 e 2 (" + parte(1, 2) +
              ").");
    const auto civil = d.dtemissao.civil();
    const std::string aamm = esquerdaGerar(std::to_string(civil.year % 100), 2) + esquerdaGerar(std::to_string(civil.month), 2);
    if (parte(3, 6) != aamm)
      recusar("O ano e mês da data de emissão (" + aamm + ") da nota não confere com a posição 3 até a 6 (" +
              parte(3, 6) + ").");
    const std::string cnpj = platform::dfe::onlyDigits(
        TGetSQL::getStr("select nucnpj from fornecedor where cdempresa=:e and cdfornecedor=:c", p));
    if (!d.boavulsa && parte(7, 20) != cnpj)
      recusar("O CNPJ (" + cnpj + ") do emitente da nota não confere com a posição 7 até a 20 (" + parte(7, 20) + ").");
    if (parte(21, 22) != d.nudocfiscalicms.substr(0, 2))
      recusar("O modelo (" + d.nudocfiscalicms.substr(0, 2) + ") da nota não confere com a posição 21 e 22 (" +
              parte(21, 22) + ").");
    const std::string serie = esquerdaGerar(core::trimBlanks(d.nuserie), 3);
    if (parte(23, 25) != serie)
      recusar("A série (" + serie + ") da nota não confere com a posição 23 até a 25 (" + parte(23, 25) + ").");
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
  e.nuchavenfe = chave;
  e.nustdocumento = d.boavulsa ? "08" : "00";
  e.nuserie = core::trimBlanks(d.nuserie);
  e.dtemissao = d.dtemissao;
  e.dtsaida = d.dtentrada;
  if (d.cdcondpagto != 0) fordcompra.cdcondpagto = d.cdcondpagto;
  // 4. The type's accounts and cost centres on every order item.
  TTpEntrada t;
  t.Select(empresaGerar(), std::int64_t{d.cdtpentrada});
  if (t.bocntcusto == "S" && !fordcompra.ItOrdCompra.CentroCustoPreenchido())
    throw ValidationError("Centro de custo não preenchido em algum item da ordem de compra.");
  if (t.boplconta == "S" && !fordcompra.ItOrdCompra.PlanoContasPreenchido())
    throw ValidationError("Plano de Contas não preenchido em algum item da ordem de compra.");
  // 5. Only the ticked items, with the quantities typed.
  db::Dataset& m = *mtb_;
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

}  // namespace orvane::receipts
