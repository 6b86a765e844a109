#include "production/orders/orm/ordproducao.h"

#include <algorithm>

#include "core/text.h"
#include "persistence/classe/gerar.h"
#include "persistence/sessioncontext.h"
#include "stock/moves/orm/comandos.h"
#include "stock/moves/orm/movto.h"

namespace orvane::production {

using namespace persistence;

namespace {
template <class R>
RecordMeta metaDe(const char* tabela, std::vector<std::unique_ptr<Column>> c) {
  return RecordMeta(tabela, std::move(c), &TRegistroOrvane::Meta(), [] { return std::make_unique<R>(); });
}
}  // namespace

const RecordMeta& TItOrdProducaoMaterial::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdProducaoMaterial;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducaomaterial, "cditordproducaomaterial", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::qtpeca, "qtpeca"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtconsumo, "qtconsumo"));
    c.push_back(col(&R::qtitem2, "qtitem2"));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::qtpesounitario, "qtpesounitario"));
    c.push_back(col(&R::dsformula, "dsformula"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::dsposicao, "dsposicao"));
    c.push_back(col(&R::vlicms, "vlicms"));
    c.push_back(col(&R::vlipi, "vlipi"));
    c.push_back(col(&R::vlfrete, "vlfrete"));
    c.push_back(col(&R::vlfinal, "vlfinal"));
    c.push_back(col(&R::vlpis, "vlpis"));
    c.push_back(col(&R::vlcofins, "vlcofins"));
    c.push_back(col(&R::borecuperaicms, "borecuperaicms"));
    c.push_back(col(&R::borecuperaipi, "borecuperaipi"));
    c.push_back(col(&R::borecuperapis, "borecuperapis"));
    c.push_back(col(&R::borecuperacofins, "borecuperacofins"));
    return metaDe<R>("itordproducaomaterial", std::move(c));
  }();
  return m;
}

const RecordMeta& TItOrdProducaoRecurso::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdProducaoRecurso;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducaorecurso, "cditordproducaorecurso", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdtpequipamento, "cdtpequipamento", FK));
    c.push_back(col(&R::cdtpduracao, "cdtpduracao", FK));
    c.push_back(col(&R::cdstitordproducaorecurso, "cdstitordproducaorecurso", FK));
    c.push_back(col(&R::cdtpduracaoliberacao, "cdtpduracaoliberacao", FK));
    c.push_back(col(&R::qtpreparacao, "qtpreparacao"));
    c.push_back(col(&R::qtoperacao, "qtoperacao"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::vlpreparacao, "vlpreparacao"));
    c.push_back(col(&R::vloperacao, "vloperacao"));
    c.push_back(col(&R::vltotalpreparacao, "vltotalpreparacao"));
    c.push_back(col(&R::vltotaloperacao, "vltotaloperacao"));
    c.push_back(col(&R::vltotal, "vltotal"));
    return metaDe<R>("itordproducaorecurso", std::move(c));
  }();
  return m;
}

const RecordMeta& TItOrdproducaoCusto::Meta() {
  static const RecordMeta m = [] {
    using R = TItOrdproducaoCusto;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cditordproducaocusto, "cditordproducaocusto", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::vltotal, "vltotal"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtitem, "qtitem"));
    c.push_back(col(&R::vlunitario, "vlunitario"));
    c.push_back(col(&R::qtdias, "qtdias", AObrigatorio));
    c.push_back(col(&R::nusequencia, "nusequencia"));
    c.push_back(col(&R::dsobservacao, "dsobservacao"));
    return metaDe<R>("itordproducaocusto", std::move(c));
  }();
  return m;
}

const RecordMeta& TApontamento::Meta() {
  static const RecordMeta m = [] {
    using R = TApontamento;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdapontamento, "cdapontamento", Pk));
    c.push_back(col(&R::cdtpapontamento, "cdtpapontamento", FK | AObrigatorio));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cditordproducaorecurso, "cditordproducaorecurso", FK));
    c.push_back(col(&R::dtemissao, "dtemissao"));
    c.push_back(col(&R::qtduracao, "qtduracao"));
    return metaDe<R>("apontamento", std::move(c));
  }();
  return m;
}

const RecordMeta& TOrdProducao::Meta() {
  static const RecordMeta m = [] {
    using R = TOrdProducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdordproducao, "cdordproducao", Pk));
    c.push_back(col(&R::cditpedido, "cditpedido", FK));
    c.push_back(col(&R::cdproduto, "cdproduto", FK));
    c.push_back(col(&R::cdstordproducao, "cdstordproducao", FK | AObrigatorio));
    c.push_back(col(&R::cdtpordproducao, "cdtpordproducao", FK | AObrigatorio));
    c.push_back(col(&R::dtemissao, "dtemissao", AObrigatorio));
    c.push_back(col(&R::qthoraorcada, "qthoraorcada", AObrigatorio));
    c.push_back(col(&R::qtitem, "qtitem", AObrigatorio));
    c.push_back(col(&R::nudiascusto, "nudiascusto"));
    c.push_back(col(&R::cddigitado, "cddigitado"));
    c.push_back(col(&R::qtproducao, "qtproducao"));
    c.push_back(col(&R::qtfaturado, "qtfaturado"));
    c.push_back(col(&R::dtentrega, "dtentrega"));
    c.push_back(col(&R::bodtinicio, "bodtinicio"));
    c.push_back(col(&R::qtdiascliente, "qtdiascliente"));
    c.push_back(col(&R::dtprventrega, "dtprventrega"));
    c.push_back(col(&R::dsdesenho, "dsdesenho"));
    c.push_back(col(&R::qtpeca, "qtpeca"));
    c.push_back(col(&R::qtpeso, "qtpeso"));
    c.push_back(col(&R::dsformula, "dsformula"));
    c.push_back(col(&R::cdtpgradevalor, "cdtpgradevalor", FK));
    c.push_back(col(&R::qtquociente, "qtquociente"));
    c.push_back(col(&R::cdfuncionario, "cdfuncionario", FK));
    c.push_back(col(&R::cdtransportadora, "cdtransportadora", FK));
    return metaDe<R>("ordproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TTpOrdproducao::Meta() {
  static const RecordMeta m = [] {
    using R = TTpOrdproducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdtpordproducao, "cdtpordproducao", Pk));
    c.push_back(col(&R::nmtpordproducao, "nmtpordproducao"));
    c.push_back(col(&R::cdfuncionarioresponsavel, "cdfuncionarioresponsavel", FK));
    c.push_back(col(&R::bocaldeiraria, "bocaldeiraria"));
    c.push_back(col(&R::bobaixaestoquefaturado, "bobaixaestoquefaturado"));
    c.push_back(col(&R::cdstordproducaoeventoemail, "cdstordproducaoeventoemail", FK));
    c.push_back(col(&R::cdeventoemailstordproducao, "cdeventoemailstordproducao", FK));
    c.push_back(col(&R::cdstordproducaogerarestoque, "cdstordproducaogerarestoque", FK));
    return metaDe<R>("tpordproducao", std::move(c));
  }();
  return m;
}

const RecordMeta& TStOrdproducao::Meta() {
  static const RecordMeta m = [] {
    using R = TStOrdproducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdstordproducao, "cdstordproducao", Pk));
    c.push_back(col(&R::nmstordproducao, "nmstordproducao"));
    c.push_back(col(&R::bonovo, "bonovo"));
    c.push_back(col(&R::bosaida, "bosaida"));
    c.push_back(col(&R::boentrada, "boentrada"));
    c.push_back(col(&R::boordcompra, "boordcompra"));
    c.push_back(col(&R::borequisicao, "borequisicao"));
    c.push_back(col(&R::bopedidomaterial, "bopedidomaterial"));
    c.push_back(col(&R::bosolicitacao, "bosolicitacao"));
    c.push_back(col(&R::bocorridaquimica, "bocorridaquimica"));
    c.push_back(col(&R::boalterarparasaida, "boalterarparasaida"));
    return RecordMeta("stordproducao", std::move(c), &TPersistentObject::Meta(),
                      [] { return std::make_unique<R>(); });
  }();
  return m;
}

const RecordMeta& THstordproducao::Meta() {
  static const RecordMeta m = [] {
    using R = THstordproducao;
    std::vector<std::unique_ptr<Column>> c;
    c.push_back(col(&R::cdhstordproducao, "cdhstordproducao", Pk));
    c.push_back(col(&R::cdordproducao, "cdordproducao", FK));
    c.push_back(col(&R::cdstordproducao, "cdstordproducao", FK));
    c.push_back(col(&R::dsjustificativa, "dsjustificativa"));
    return metaDe<R>("hstordproducao", std::move(c));
  }();
  return m;
}

void TOrdProducao::ConfigurarStatusFaturado(core::Date dtfaturamento, bool manterDtentrega) {
  // Quantities come from sums of invoice quantities: remainders under this
  // are no quantity.
  constexpr double kZero = 1e-9;
  if (qtfaturado < kZero && qtfaturado > -kZero) {
    cdstordproducao = 7;
    dtentrega = core::Date();
  } else if (qtfaturado < qtitem - kZero) {
    cdstordproducao = 10;
    dtentrega = core::Date();
  } else {
    cdstordproducao = 8;
    if (!manterDtentrega) dtentrega = dtfaturamento;
  }
}

bool TitordproducaomaterialList::gerarBaixaEstoque(TCmdSQLList& sql, core::Date data) {
  if (items.empty()) return false;
  const std::int64_t e = session().cdempresa();
  stock::TMovto m;
  m.cdempresa = e;
  m.cdtpmovto = 1;
  m.cdordproducao = items.front()->cdordproducao;
  m.cditordproducaomaterial = items.front()->cditordproducaomaterial;
  m.dtemissao = data;
  m.VerificarSepodeInserir();
  std::vector<stock::TItmovto> saidas;
  for (const auto& l : items) {
    if (!(l->qtconsumo < l->qtitem)) continue;
    const double estoque = TGetSQL::getDouble("select qtestoque from produto where cdempresa = :e and cdproduto = :p",
                                              {{"e", e}, {"p", l->cdproduto}});
    if (!(estoque > 0)) {
      session().interaction().inform("Produto " + l->cddigitado + " está com o estoque zerado.");
      continue;
    }
    stock::TItmovto i;
    i.cdempresa = e;
    i.cditordproducaomaterial = l->cditordproducaomaterial;
    i.cdproduto = l->cdproduto;
    i.cddigitado = l->cddigitado;
    i.qtitem = l->qtitem - l->qtconsumo;
    i.qtitem2 = l->qtitem2;
    saidas.push_back(std::move(i));
  }
  if (saidas.empty()) return false;
  m.cdmovto = TGerar::GerarCodigo("movto");
  sql.Adicionar(stock::comandoInsert(m));
  for (stock::TItmovto& i : saidas) {
    i.cdmovto = m.cdmovto;
    i.cditmovto = TGerar::GerarCodigo("itmovto");
    const std::string conjunto = "update itordproducaomaterial set qtconsumo = coalesce(qtconsumo, 0) + ";
    sql.Adicionar(SqlCommand{conjunto + core::formatDouble(i.qtitem) + " where cdempresa = " + std::to_string(e) +
                                 " and cditordproducaomaterial = " + std::to_string(i.cditordproducaomaterial),
                             conjunto + ":q where cdempresa = :e and cditordproducaomaterial = :l",
                             {{"q", i.qtitem}, {"e", e}, {"l", std::int64_t{i.cditordproducaomaterial}}}});
    sql.Adicionar(stock::comandoInsert(i));
  }
  return true;
}

void TitordproducaomaterialList::EstornarBaixaEstoque(TCmdSQLList& sql) {
  const std::int64_t e = session().cdempresa();
  for (const auto& l : items) {
    stock::TmovtoList movtos;
    movtos.LerSql("select first 1 * from movto where cdempresa = :e and cdordproducao = :o and "
                  "cditordproducaomaterial = :l order by cdmovto",
                  {{"e", e}, {"o", l->cdordproducao}, {"l", l->cditordproducaomaterial}});
    if (movtos.empty()) continue;
    movtos.items.front()->excluir(sql);
  }
}

double TitordproducaorecursoList::getQthoraorcada() const {
  double horas = 0;
  for (const auto& r : items) horas += r->qtpreparacao + r->qtoperacao;
  return horas;
}

std::int32_t TitordproducaocustoList::qtdiasMaximo() const {
  std::int32_t dias = 0;
  for (const auto& r : items) dias = std::max(dias, r->qtdias);
  return dias;
}

void registerProductionRecords() {
  for (const RecordMeta* m : {&TOrdProducao::Meta(), &TItOrdProducaoMaterial::Meta(), &TItOrdProducaoRecurso::Meta(),
                              &TItOrdproducaoCusto::Meta(), &TApontamento::Meta(), &TTpOrdproducao::Meta(),
                              &TStOrdproducao::Meta(), &THstordproducao::Meta()})
    registerRecord(*m);
}

}  // namespace orvane::production
