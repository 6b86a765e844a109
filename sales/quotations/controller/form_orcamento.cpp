// The quotation form's lifecycle over its datasets: open, new, edit, cancel,
// delete, the save with its checks in order, the status menu with the
// decline, the recalculation. The header rules are form_orcamento_cabecalho.cpp,
// the item rules form_itorcamento.cpp.
#include "sales/quotations/controller/form_orcamento.h"

#include <utility>

#include "core/errors.h"
#include "core/interaction.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/rotina/xregistro.h"
#include "persistence/sessioncontext.h"
#include "sales/orders/controller/form_pedido_campos.h"
#include "sales/pricelists/orm/listapreco.h"
#include "sales/quotations/model/orcamento.h"
#include "ui/record/classe/registro.h"

namespace orvane::sales {

namespace db = platform::db;
using persistence::session;
using persistence::TGetSQL;

namespace {

DeclinarOrcamento& declinar() {
  static DeclinarOrcamento d;
  return d;
}

}  // namespace

void setDeclinarOrcamento(DeclinarOrcamento dialogo) { declinar() = std::move(dialogo); }

TControllerFormOrcamento::TControllerFormOrcamento(platform::widgets::FormSurface& tela, ui::TRegistro& registro,
                                                   DatasetsOrcamento ds)
    : tela_(tela), registro_(registro), ds_(ds) {
  instalarEventos();
}

TControllerFormOrcamento::~TControllerFormOrcamento() = default;

void TControllerFormOrcamento::mostrar(const std::string& controle, bool visivel) {
  if (tela_.has(controle)) tela_.setVisible(controle, visivel);
}

void TControllerFormOrcamento::habilitar(const std::string& controle, bool habilitado) {
  if (tela_.has(controle)) tela_.setEnabled(controle, habilitado);
}

void TControllerFormOrcamento::recusar(const std::string& controle, const std::string& mensagem) {
  if (!controle.empty() && tela_.has(controle) && tela_.isVisible(controle) && tela_.isEnabled(controle))
    tela_.setFocus(controle);
  throw core::ValidationError(mensagem);
}

bool TControllerFormOrcamento::ligado(std::string_view campo) const {
  const persistence::Column* c = tipo().meta().find(campo);
  return c && core::displayText(tipo().SqlValue(*c)) == "S";
}

// ---------------------------------------------------------------- lifecycle

bool TControllerFormOrcamento::Abrir(std::int64_t cdorcamento) { return registro_.RegistroAbrir(cdorcamento); }

bool TControllerFormOrcamento::Novo() {
  if (!registro_.Novo()) return false;
  for (db::Query* q : {&ds_.qrydetail, &ds_.qryorcamentotpag, &ds_.qryorcamentoentrega, &ds_.qryhstorcamento})
    if (q->active()) q->open();
  ftela.Fdados = TOrcamento();
  ftela.Fdados.itorcamento.Clear();
  FiltrarRepresentantes(true);
  return true;
}

bool TControllerFormOrcamento::Editar() {
  const int linha = ds_.qrydetail.active() ? ds_.qrydetail.recNo() : 0;
  if (!registro_.Editar()) return false;
  CarregarObjetosTela();
  if (linha > 0 && linha <= ds_.qrydetail.recordCount()) ds_.qrydetail.setRecNo(linha);
  ConfigurarAcoesItem();
  habilitar("actgerarpedido", false);
  FiltrarRepresentantes(true);
  return true;
}

bool TControllerFormOrcamento::Cancelar() {
  for (db::Query* q : {&ds_.qryitorcamentorecurso, &ds_.qryitorcamentocusto, &ds_.qryitorcamentofrete,
                       &ds_.qryitorcamentomaterial, &ds_.qryitorcamentodesenho, &ds_.qryitorcamentoperiodicidade,
                       &ds_.qrydetail, &ds_.qryorcamentotpag, &ds_.qryorcamentoentrega})
    if (q->active() && q->editing()) q->cancel();
  const bool cancelado = registro_.Cancelar(true);
  if (cancelado) FiltrarRepresentantes(false);
  return cancelado;
}

bool TControllerFormOrcamento::Excluir() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return false;
  ftela.Ftela.cdorcamento = static_cast<std::int32_t>(campos::inteiro(ds_.qry, "cdorcamento"));
  ftela.Ftela.cdempresa = session().cdempresa();
  ftela.Ftela.itorcamento.Clear();
  ftela.Ftela.itorcamento.Ler(ftela.Ftela.cdorcamento);
  ftela.checkExistePedido();
  const std::int64_t cd = campos::inteiro(ds_.qry, "cdorcamento");
  registro_.setPassoExclusao([cd](db::Transaction& tr) {
    const db::Params p{{"e", session().cdempresa()}, {"c", cd}};
    const std::string itens = "(select cditorcamento from itorcamento where cdempresa=:e and cdorcamento=:c)";
    for (const char* t : {"itorcamentorecurso", "itorcamentomaterial", "itorcamentocusto", "itorcamentofrete",
                          "itorcamentodesenho", "itorcamentoperiodicidade", "itorcamentoarquivo"})
      tr.execute(std::string("delete from ") + t + " where cdempresa=:e and cditorcamento in " + itens, p);
    for (const char* t : {"itorcamento", "orcamentotpag", "orcamentoentrega", "hstorcamento", "orcamentorevisao",
                          "itdeclinarorcamento", "declinarorcamento"})
      tr.execute(std::string("delete from ") + t + " where cdempresa=:e and cdorcamento=:c", p);
  });
  struct Fim {
    ui::TRegistro& r;
    ~Fim() { r.setPassoExclusao({}); }
  } fim{registro_};
  return registro_.Excluir();
}

// Edit and delete stay off for a quotation whose items are all approved.
void TControllerFormOrcamento::aprovados() {
  if (!ds_.qrydetail.active() || ds_.qrydetail.isEmpty() || ds_.qry.editing()) return;
  std::unique_ptr<db::Dataset> c = ds_.qrydetail.cloneCursor();
  for (c->first(); !c->eof(); c->next())
    if (campos::num(*c, "qtitem") > campos::num(*c, "qtaprovado")) return;
  habilitar("acteditar", false);
  habilitar("actexcluir", false);
}

bool TControllerFormOrcamento::GerarPedidoHabilitado() const {
  if (!ds_.qry.active() || ds_.qry.isEmpty() || ds_.qry.editing()) return false;
  return TGetSQL::getStr("select bogerarinfo from storcamento where cdempresa=:e and cdstorcamento=:s",
                         {{"e", session().cdempresa()}, {"s", campos::inteiro(ds_.qry, "cdstorcamento")}}) == "S";
}

bool TControllerFormOrcamento::Salvar() {
  db::Query& q = ds_.qry;
  db::Query& it = ds_.qrydetail;
  // 2. The focused item row.
  const int linha = it.active() && !it.isEmpty() ? it.recNo() : 1;
  // 3. Pending rows below the header.
  for (db::Query* d : {&ds_.qryitorcamentorecurso, &ds_.qryitorcamentocusto, &ds_.qryitorcamentofrete,
                       &ds_.qryitorcamentomaterial, &ds_.qryitorcamentodesenho, &ds_.qryitorcamentoperiodicidade,
                       &it, &ds_.qryorcamentotpag, &ds_.qryorcamentoentrega})
    if (d->active() && d->editing()) d->post();
  if (!q.editing()) return false;
  // 4. What the type requires.
  if (!ligado("boproduto") && (!it.active() || it.isEmpty()))
    recusar("tbv", "Preenchimento dos produtos do " + fexibe + " obrigatório!");
  if (ligado("borepresentanteobrigatorio") && campos::vazio(q, "cdrepresentante"))
    recusar("cbxcdrepresentante", "Representante é um campo obrigatório");
  if (ligado("boorcamentoatravesdeobrigatorio") && campos::vazio(q, "cdorcamentoatravesde") && ligado("bocomercial")) {
    if (tela_.has("tbsComercial")) tela_.setFocus("tbsComercial");
    recusar("cbxcdorcamentoatravesde", "Orçamento através de é um campo obrigatório");
  }
  if (ligado("boclienteentrega") && ligado("boclienteentregaobrigatorio") &&
      (!ds_.qryorcamentoentrega.active() || ds_.qryorcamentoentrega.isEmpty() ||
       campos::vazio(ds_.qryorcamentoentrega, "dsendereco"))) {
    if (tela_.has("tbsEntrega")) tela_.setFocus("tbsEntrega");
    recusar("edtdsendereco", "Endereço é um campo obrigatório!");
  }
  // 5. The whole quotation from the screen (refuses an item without product code).
  if (it.active() && !it.isEmpty()) RecalcularOrcamento();
  // 6. The payment lines against the total.
  carregarTela(ftela.Ftela);
  if (!ftela.Ftela.CheckTpag()) GerarParcelasTela();
  // 7. Price list.
  carregarTela(ftela.Ftela);
  ValidarListaPreco();
  ValidarListaPrecoRepresentante();
  // 8.
  ftela.CopiarObjetoAuxiliar();
  // 9. The apply of every dataset in one transaction.
  const std::int64_t cd = campos::inteiro(q, "cdorcamento");
  if (!registro_.Salvar(false)) return false;
  Abrir(cd);
  // 10.
  ConferirParcelas();
  // 11.
  if (it.active() && linha <= it.recordCount()) it.setRecNo(linha);
  registro_.set_readonly_dados(true);
  // 12. Revision.
  carregarTela(ftela.Ftela);
  ftela.Ftela.cdempresa = session().cdempresa();
  if (ftela.Ftela.GerarNumeroRevisao()) {
    ftela.Ftela.Select(session().cdempresa(), cd);
    ftela.GerarJsonRevisao();
    Abrir(cd);
    if (it.active() && linha <= it.recordCount()) it.setRecNo(linha);
  }
  // 13.
  FiltrarRepresentantes(false);
  return true;
}

void TControllerFormOrcamento::MudarStatus(std::int32_t cdstorcamento, const std::string& nmstorcamento) {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return;
  const std::int64_t cd = campos::inteiro(ds_.qry, "cdorcamento");
  if (nmstorcamento != "CANCELADO") {
    TOrcamento o;
    if (!o.Select(session().cdempresa(), cd)) return;
    o.LerTipo();
    if (TModelOrcamento::SetStatus(o, cdstorcamento)) Abrir(cd);
    return;
  }
  const std::int64_t cancelado = TGetSQL::getInt(
      "select first 1 cdstorcamento from storcamento where cdempresa=:e and nmstorcamento='CANCELADO'",
      {{"e", session().cdempresa()}});
  if (declinar()) declinar()(static_cast<std::int32_t>(cd), static_cast<std::int32_t>(cancelado), true);
  Abrir(cd);
}

void TControllerFormOrcamento::ExibirMotivoDeclinar() {
  if (!ds_.qry.active() || ds_.qry.isEmpty()) return;
  const std::int64_t cd = campos::inteiro(ds_.qry, "cdorcamento");
  if (declinar()) declinar()(static_cast<std::int32_t>(cd), 0, false);
  Abrir(cd);
}

void TControllerFormOrcamento::Recalcular() {
  if (!ds_.qry.active() || ds_.qry.isEmpty() || ds_.qry.editing()) return;
  const std::int64_t cd = campos::inteiro(ds_.qry, "cdorcamento");
  if (!TOrcamento::RecalcularDetalhamento(static_cast<std::int32_t>(cd))) return;
  Abrir(cd);
  session().interaction().inform("Orçamento recalculado!");
}

}  // namespace orvane::sales
