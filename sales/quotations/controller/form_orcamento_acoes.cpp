// The quotation form's actions on the saved quotation: copies of the
// quotation and of items, the product swap, deleting, declining and reopening
// items, the ICMS rate, process methods, purchase quotations, the stock
// requisition and the critical analysis. Each writes through the quotation
// records and models and opens the quotation again.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "session/rotina/datahora.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "platform/db/connection.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/quotations/controller/form_orcamento.h"
#include "sales/quotations/model/orcamento.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

std::int32_t codigoDe(const db::Dataset& d, const char* campo) {
  return static_cast<std::int32_t>(campos::inteiro(d, campo));
}

std::string bonaceitaretCliente(std::int64_t cdcliente) {
  const std::string b = TGetSQL::getStr("select bonaceitaret from cliente where cdempresa=:e and cdcliente=:c",
                                        {{"e", session().cdempresa()}, {"c", cdcliente}});
  return b.empty() ? "N" : b;
}

// A copy of the item with its rows in quotation `cdorcamento`, after that
// quotation's last item, written in one transaction.
bool copiarItem(std::int32_t cditorcamento, std::int32_t cdorcamento, const TTPOrcamento& tipo,
                const std::string& bonaceitaret) {
  TITOrcamento origem;
  if (!origem.Select(session().cdempresa(), cditorcamento)) return false;
  origem.LerDetalhes();
  TITOrcamento copia;
  TModelItorcamento::PrepararCopia(copia, cdorcamento, bonaceitaret, origem, tipo);
  copia.nusequencia = static_cast<std::int32_t>(TGetSQL::getInt(
                          "select coalesce(max(nusequencia), 0) from itorcamento where cdempresa=:e and cdorcamento=:o",
                          {{"e", session().cdempresa()}, {"o", cdorcamento}})) +
                      1;
  db::Transaction tr(session().confire());
  TModelItorcamento::GravarCopia(tr, copia, app::TXDataHora::tsBanco());
  tr.commit();
  return true;
}

}  // namespace

TControllerFormOrcamento::EstadoItem TControllerFormOrcamento::AcoesItem() const {
  EstadoItem e;
  const db::Query& i = ds_.qrydetail;
  if (!i.active() || i.isEmpty() || ds_.qry.editing()) return e;
  const std::int64_t st = campos::inteiro(i, "cdstitorcamento");
  e.declinar = st != 2 && st != 4 && campos::num(i, "qtaprovado") == 0;
  e.reabrir = st == 4;
  return e;
}

void TControllerFormOrcamento::aplicarAcoesItem() {
  const EstadoItem e = AcoesItem();
  for (auto [nome, ligado] : {std::pair{"actitdeclinar", e.declinar}, std::pair{"actitreabrir", e.reabrir}}) {
    habilitar(nome, ligado);
    mostrar(nome, ligado);
  }
}

std::int32_t TControllerFormOrcamento::Copiar() {
  if (!ds_.qry.active() || ds_.qry.isEmpty() || ds_.qry.editing()) return 0;
  TModelOrcamentoCopiar c;
  const std::int32_t novo = c.Copiar(codigoDe(ds_.qry, "cdorcamento"));
  if (novo != 0) Abrir(novo);
  return novo;
}

int TControllerFormOrcamento::CopiarItens(const std::vector<std::int64_t>& itens) {
  if (itens.empty() || !ds_.qry.active() || ds_.qry.isEmpty()) return 0;
  const std::int32_t cd = codigoDe(ds_.qry, "cdorcamento");
  const int linha = ds_.qrydetail.active() ? ds_.qrydetail.recNo() : 0;
  const std::string bonaceitaret = bonaceitaretCliente(campos::inteiro(ds_.qry, "cdcliente"));
  int n = 0;
  for (std::int64_t it : itens)
    if (copiarItem(static_cast<std::int32_t>(it), cd, tipo(), bonaceitaret)) {
      TOrcamento::Recalcular(cd);
      ++n;
    }
  Abrir(cd);
  if (linha > 0 && linha <= ds_.qrydetail.recordCount()) ds_.qrydetail.setRecNo(linha);
  return n;
}

bool TControllerFormOrcamento::DuplicarItem() {
  db::Query& i = ds_.qrydetail;
  if (!i.active() || i.isEmpty()) return false;
  if (!session().interaction().confirm("Deseja duplicar o item " + i.field("nmproduto").asString() + "?")) return false;
  const std::int32_t cd = codigoDe(ds_.qry, "cdorcamento");
  if (!copiarItem(codigoDe(i, "cditorcamento"), cd, tipo(), bonaceitaretCliente(campos::inteiro(ds_.qry, "cdcliente"))))
    return false;
  TOrcamento::Recalcular(cd);
  Abrir(cd);
  return true;
}

bool TControllerFormOrcamento::SubstituirProduto(std::int64_t cdproduto) {
  db::Query& i = ds_.qrydetail;
  if (cdproduto == 0 || !i.active() || i.isEmpty()) return false;
  TITOrcamento item;
  if (!item.Select(session().cdempresa(), campos::inteiro(i, "cditorcamento"))) return false;
  item.cdproduto = static_cast<std::int32_t>(cdproduto);
  item.cddigitado = std::to_string(cdproduto);
  item.Update();
  Abrir(campos::inteiro(ds_.qry, "cdorcamento"));
  return true;
}

bool TControllerFormOrcamento::ExcluirItem() {
  db::Query& i = ds_.qrydetail;
  if (!i.active() || i.isEmpty()) return false;
  if (!session().interaction().confirm("Tem certeza que deseja excluir o item?")) return false;
  const std::int32_t cd = codigoDe(ds_.qry, "cdorcamento");
  TOrcamento::ItemExcluir(cd, codigoDe(i, "cditorcamento"));
  Abrir(cd);
  return true;
}

bool TControllerFormOrcamento::MudarStatusItens(const std::vector<std::int64_t>& selecionados, std::int32_t alvo) {
  const std::int32_t cd = codigoDe(ds_.qry, "cdorcamento");
  TOrcamento o;
  if (!o.Select(session().cdempresa(), cd)) return false;
  // As for the ICMS rate: the chosen items copied from the quotation's own.
  o.itorcamento.Ler(cd);
  TitorcamentoList lista;
  for (std::int64_t c : selecionados) {
    const int k = o.itorcamento.indice(static_cast<std::int32_t>(c));
    if (k < 0 || o.itorcamento[k].cdstitorcamento == alvo) continue;
    *lista.New() = o.itorcamento[k];
  }
  if (lista.items.empty()) return false;
  o.LerTipo();
  const int linha = ds_.qrydetail.recNo();
  const bool mudou = alvo == 4 ? o.DeclinarItem(lista) : o.ReabrirItem(lista);
  if (!mudou) return false;
  Abrir(cd);
  if (linha > 0 && linha <= ds_.qrydetail.recordCount()) ds_.qrydetail.setRecNo(linha);
  return true;
}

bool TControllerFormOrcamento::AlterarAliquotaIcms(const std::vector<std::int64_t>& selecionados) {
  if (!ds_.qrydetail.active() || ds_.qrydetail.isEmpty()) return false;
  const std::optional<std::string> t =
      session().interaction().askText("Alíquota do ICMS", "Informe a nova alíquota", false);
  if (!t) return false;
  // The whole answer must be a number ("12abc", "nan" and "inf" are none).
  double aliquota = -1;
  try {
    aliquota = core::parseDouble(*t);
  } catch (const std::invalid_argument& e) {
    throw core::ValidationError(e.what());
  }
  if (aliquota < 0) return false;
  if (aliquota > 100) throw core::ValidationError("Alíquota do ICMS não pode ser maior do que 100.");
  const std::int32_t cd = codigoDe(ds_.qry, "cdorcamento");
  TOrcamento o;
  if (!o.Select(session().cdempresa(), cd)) return false;
  // The quotation's items in one query, the chosen ones copied from them
  // (one read per chosen item was most of the time of a long quotation).
  o.itorcamento.Ler(cd);
  TitorcamentoList lista;
  for (std::int64_t c : selecionados) {
    const int k = o.itorcamento.indice(static_cast<std::int32_t>(c));
    if (k < 0 || o.itorcamento[k].alicms == aliquota) continue;
    *lista.New() = o.itorcamento[k];
  }
  if (lista.items.empty()) return false;
  o.LerTipo();
  const int linha = ds_.qrydetail.recNo();
  if (!o.AlterarAlicms(lista, aliquota)) return false;
  Abrir(cd);
  if (linha > 0 && linha <= ds_.qrydetail.recordCount()) ds_.qrydetail.setRecNo(linha);
  return true;
}

void TControllerFormOrcamento::CriarMetodoProcessoItem() {
  db::Query& i = ds_.qrydetail;
  if (!i.active() || i.isEmpty()) return;
  if (TModelItorcamento::CreateMetodoProcesso(codigoDe(i, "cditorcamento")))
    session().interaction().inform("Método processo criado para o produto \r" + i.field("cddigitado").asString() +
                                   " - " + i.field("nmproduto").asString());
}

void TControllerFormOrcamento::CriarMetodoProcesso() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return;
  if (TModelOrcamento::CreateMetodoProcesso(codigoDe(ds_.qry, "cdorcamento")))
    session().interaction().inform("Criado Método processo do produto\r" + ds_.qry.field("cddigitado").asString() +
                                   " - " + ds_.qry.field("nmproduto").asString() + ".");
}

bool TControllerFormOrcamento::AtualizarMetodoProcessoItem() {
  db::Query& i = ds_.qrydetail;
  if (!i.active() || i.isEmpty()) return false;
  if (!TModelItorcamento::AtualizarMetodoProcesso(codigoDe(i, "cditorcamento"))) return false;
  session().interaction().inform("Método processo atualizado no item!");
  return true;
}

bool TControllerFormOrcamento::AtualizarMetodoProcessoTodos() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return false;
  TOrcamento o;
  if (!o.Select(session().cdempresa(), codigoDe(ds_.qry, "cdorcamento"))) return false;
  o.itorcamento.Ler(o.cdorcamento);
  std::vector<std::int32_t> itens;
  for (const auto& it : o.itorcamento.items) itens.push_back(it->cditorcamento);
  if (!TModelOrcamento::AtualizarMetodoProcesso(itens)) return false;
  session().interaction().inform("Método processo atualizado em todos os itens!");
  return true;
}

void TControllerFormOrcamento::GerarCotacao() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return;
  TOrcamento o;
  if (!o.Select(session().cdempresa(), campos::inteiro(ds_.qry, "cdorcamento"))) return;
  o.LerTipo();
  o.itorcamento.Ler(o.cdorcamento);
  std::string codigos;
  TModelOrcamento::GerarCotacao(o, codigos);
  if (!codigos.empty()) session().interaction().inform("Cotação gerada.\r" + codigos);
  else session().interaction().inform("Não foi encontrado matéria-prima no método processo do item do orçamento.");
}

std::int32_t TControllerFormOrcamento::GerarCotacaoItem(bool& existente) {
  existente = false;
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return 0;
  const std::int32_t cd = codigoDe(ds_.qry, "cdorcamento");
  std::int32_t cotacao = static_cast<std::int32_t>(
      TGetSQL::getInt("select first 1 cdpedidomaterial from pedidomaterial where cdempresa=:e and cdorcamento=:o",
                      {{"e", session().cdempresa()}, {"o", cd}}));
  if (cotacao != 0) {
    existente = true;
    return cotacao;
  }
  TOrcamento o;
  if (!o.Select(session().cdempresa(), cd)) return 0;
  o.LerTipo();
  o.itorcamento.Ler(cd);
  return TModelOrcamento::GerarCotacaoItOrcamento(o);
}

std::int32_t TControllerFormOrcamento::GerarRequisicao() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return 0;
  return TModelOrcamento::GerarRequisicao(session().cdempresa(), codigoDe(ds_.qry, "cdorcamento"));
}

bool TControllerFormOrcamento::AnaliseCritica() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return false;
  const std::string cd = ds_.qry.field("cdorcamento").asString();
  std::string item;
  if (ligado("boitemanalisecritica")) {
    if (!ds_.qrydetail.active() || ds_.qrydetail.isEmpty()) return false;
    item = ds_.qrydetail.field("cditorcamento").asString();
  }
  if (!executarAnaliseCritica(cd, item)) return false;
  Abrir(campos::inteiro(ds_.qry, "cdorcamento"));
  return true;
}

}  // namespace orvane::sales
