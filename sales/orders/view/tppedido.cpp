/*
 * Builds the window that edits one order type, with a header for code, name and freight type and a
 * grid of switches described by a single table of rows. The constructor sets up the header, the
 * defaults, the grid, the rows hidden by company settings and the actions, in that order, and then
 * publishes the window through ativo(). The dataset qry() is the shared state: its signals drive
 * the task-notice button, and saving passes it to the controller's checks. Loading, storing and
 * the grid itself come from the base TipoFormWindow.
 */
#include "sales/orders/view/tppedido.h"

#include <QAction>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolBar>

#include <string>
#include <vector>

#include "messaging/tasks/view/aviso_tarefa.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/datasetlink.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "sales/orders/controller/tppedido.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/view/frm.h"

namespace orvane::sales::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// Every switch of the type, by group, in screen order.
const std::vector<Linha>& linhas() {
  // Built on the first call and shared by every window afterwards. A row holds the column, the
  // caption, the kind of editor, the depth and, for Tipo::Lista, the name of its list; group rows
  // have no column. Depth ties a row to the nearest shallower row above it: bocondpagto (0) has
  // the child botpcobranca (1), which has the children botpcobrancaobrigatorio and cdtpcobranca
  // (2). Order therefore matters, and a row inserted between them can change the parent. Four
  // groups read "Geral" and differ only in trailing blanks, so trimming the captions would make
  // them identical.
  static const std::vector<Linha> l = {
    {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
    {"boobservacaocopiarsaida", "Adicionar observação a nota fiscal", Tipo::Marca, 0, nullptr},
    {"boavisotarefa", "Aviso Tarefa Pendente", Tipo::Marca, 0, nullptr},
    {"bocertificado", "Certificado", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral / Cliente", Tipo::Grupo, 0, nullptr},
    {"bodsobservacaocliente", "Adicionar a observação do cliente", Tipo::Marca, 0, nullptr},
    {"boclienteatraso", "Assinatura digital para cliente em atraso?", Tipo::Marca, 0, nullptr},
    {"cdcliente", "Código Cliente Padrão", Tipo::Inteiro, 0, nullptr},
    {"boclienteconsistir", "Consistir dados ", Tipo::Marca, 0, nullptr},
    {"boitcontcliente", "Contato", Tipo::Marca, 0, nullptr},
    {"boclienteentrega", "Endereço de Entrega", Tipo::Marca, 0, nullptr},
    {"bodsreferenciaobrigatorio", "Referência obrigatório", Tipo::Marca, 1, nullptr},
    {"boclienteobrigatorio", "Preenchimento obrigatório", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral ", Tipo::Grupo, 0, nullptr},
    {"bocondpagto", "Condição de Pagamento", Tipo::Marca, 0, nullptr},
    {"bocondpagtoobrigatorio", "Condição de Pagamento Obrigatório", Tipo::Marca, 1, nullptr},
    {"botpcobranca", "Tipo Cobrança", Tipo::Marca, 1, nullptr},
    {"botpcobrancaobrigatorio", "Obrigatorio", Tipo::Marca, 2, nullptr},
    {"cdtpcobranca", "Código", Tipo::Lista, 2, "tpcobranca"},
    {"boadntcliente", "Consulta Adiantamento Cliente", Tipo::Marca, 0, nullptr},
    {"bonucotacaoorcamento", "Cotação", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral / Email", Tipo::Grupo, 0, nullptr},
    {"emailcopia", "e-mail cópia oculta", Tipo::Texto, 0, nullptr},
    {"dstituloemail", "Título", Tipo::Texto, 0, nullptr},
    {"dsassuntoemail", "Assunto", Tipo::Texto, 0, nullptr},
    {nullptr, "Geral  ", Tipo::Grupo, 0, nullptr},
    {"bodtfechamentodigitar", "Data de Fechamento - Digitar", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral / Data de Previsão de Entrega", Tipo::Grupo, 0, nullptr},
    {"bodtentregaobrigatorio", "Obrigatório", Tipo::Marca, 0, nullptr},
    {"bodtentregavazio", "Vázio ao inserir um novo registro", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral   ", Tipo::Grupo, 0, nullptr},
    {"bodigitardtemissao", "Digitar Data de Emissão", Tipo::Marca, 0, nullptr},
    {"bonfceenviarautomaticamente", "Enviar NFCE automaticamente ao gerar a nota fiscal", Tipo::Marca, 0, nullptr},
    {"bopsbruto", "Exibir Peso Bruto", Tipo::Marca, 0, nullptr},
    {"bopsliquido", "Exibir Peso Líquido", Tipo::Marca, 0, nullptr},
    {"bofornecedor", "Fornecedor", Tipo::Marca, 0, nullptr},
    {"bofuncionario", "Funcionário", Tipo::Marca, 0, nullptr},
    {"bofuncionariousuario", "Associar Funcionário ao Usuário", Tipo::Marca, 1, nullptr},
    {"bolistapreco", "Lista de Preço", Tipo::Marca, 0, nullptr},
    {"bonudias", "Nº dias entrega", Tipo::Marca, 0, nullptr},
    {"nudiasentrega", "Número de dias", Tipo::Inteiro, 1, nullptr},
    {"boorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
    {"boclientediferente", "Aceitar cliente diferente do orçamento", Tipo::Marca, 1, nullptr},
    {"boorcamentoobrigatorio", "Orçamento obrigatório", Tipo::Marca, 1, nullptr},
    {"boorcamentoatravesde", "Orçamento através de", Tipo::Marca, 0, nullptr},
    {"bocotacao", "Ordem Compra", Tipo::Marca, 0, nullptr},
    {"bocotacaoobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"bocotacaogerarordproducao", "Obrigatório para gerar ordem de produção", Tipo::Marca, 1, nullptr},
    {"bocotacaoncopiar", "Não copiar", Tipo::Marca, 1, nullptr},
    {"boordcompraunico", "Não pode repetir", Tipo::Marca, 1, nullptr},
    {"bopaciente", "Paciente", Tipo::Marca, 0, nullptr},
    {"bopacientealterarprofissao", "Alterar profissão", Tipo::Marca, 1, nullptr},
    {"bopacientedtdemissao", "Preencher data de demissão com a data de emissão do pedido", Tipo::Marca, 1, nullptr},
    {"cdstpaciente", "Status Paciente", Tipo::Lista, 2, "stpaciente"},
    {"boproduto", "Produto", Tipo::Marca, 0, nullptr},
    {"boprofissional", "Profissional", Tipo::Marca, 0, nullptr},
    {"cdprofissional", "Profissiona Responsável", Tipo::Lista, 0, "profissional"},
    {"borepresentante", "Representante", Tipo::Marca, 0, nullptr},
    {"borepresentanteusuario", "Associar Representante ao Usuário", Tipo::Marca, 1, nullptr},
    {"bocomissao", "Comissão", Tipo::Marca, 1, nullptr},
    {"bocomissaoexibir", "Exibir a comissão nos itens", Tipo::Marca, 2, nullptr},
    {"borepresentanteobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"botpband", "Tipo de bandeira do tipo de pagamento", Tipo::Marca, 0, nullptr},
    {"boespecie", "Tipo de Espécie", Tipo::Marca, 0, nullptr},
    {"botpgrade", "Tipo Grade Valor", Tipo::Marca, 0, nullptr},
    {"cdtpsaida", "Tipo Nota Fiscal", Tipo::Lista, 0, "tpsaida"},
    {"cdtpordproducao", "Tipo Ordem de Produção", Tipo::Lista, 0, "tpordproducao"},
    {"botppreco", "Tipo de Preço", Tipo::Marca, 0, nullptr},
    {"botransportadora", "Transportadora", Tipo::Marca, 0, nullptr},
    {"botransportadoraobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {nullptr, "Impostos/Valores", Tipo::Grupo, 0, nullptr},
    {"boacrescimo", "Acréscimo", Tipo::Marca, 0, nullptr},
    {"bodesconto", "Desconto", Tipo::Marca, 0, nullptr},
    {"bodescontocomissao", "Desconto Comissão", Tipo::Marca, 1, nullptr},
    {"bofrete", "Frete", Tipo::Marca, 0, nullptr},
    {"bofretentotal", "Não considerar o frete no valor total", Tipo::Marca, 1, nullptr},
    {"boredespacho", "Redespacho", Tipo::Marca, 1, nullptr},
    {"botpfreteobrigatorio", "Tipo de Frete obrigatório", Tipo::Marca, 1, nullptr},
    {"boicms", "ICMS", Tipo::Marca, 0, nullptr},
    {"boicmssubtrib", "ICMS Substituição Tributária", Tipo::Marca, 0, nullptr},
    {"boipi", "IPI", Tipo::Marca, 0, nullptr},
    {"boiss", "ISS", Tipo::Marca, 0, nullptr},
    {nullptr, "Item", Tipo::Grupo, 0, nullptr},
    {"boitemacrescimo", "Acréscimo", Tipo::Marca, 0, nullptr},
    {"boinfadicionalformula", "Ao gerar nota fiscal colocar fórmula na informação adicional do ítem", Tipo::Marca, 0,
     nullptr},
    {"boitemeditarqtatendida", "Alterar quantidade atendida", Tipo::Marca, 0, nullptr},
    {"bometrocubico", "Calcular Metro Cúbico dos produtos", Tipo::Marca, 0, nullptr},
    {"bocntcusto", "Centro de Custo", Tipo::Marca, 0, nullptr},
    {"nucntcusto", "Centro de Custo pré-definido", Tipo::Texto, 1, nullptr},
    {"bocntcustoobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"bocor", "Cor", Tipo::Marca, 0, nullptr},
    {"boitemdtemissao", "Data Emissão", Tipo::Marca, 0, nullptr},
    {"bodtprventregaitem", "Data Previsão", Tipo::Marca, 0, nullptr},
    {"bodsdesenho", "Desenho", Tipo::Marca, 0, nullptr},
    {"boitemdesenhoinfadicional", "Ao gerar nota fiscal preencher informação adicional do item", Tipo::Marca, 1,
     nullptr},
    {"boitemformula", "Fórmula", Tipo::Marca, 0, nullptr},
    {"bohmf", "HMF", Tipo::Marca, 0, nullptr},
    {"bolote", "Lote", Tipo::Marca, 0, nullptr},
    {"bomadeira", "Madeira", Tipo::Marca, 0, nullptr},
    {"boinfadicionalmadeira",
     "Ao gerar nota fiscal colocar a quantidade de peças na informação adicional do ítem", Tipo::Marca, 1, nullptr},
    {"boitemobservacao", "Observação", Tipo::Marca, 0, nullptr},
    {"boitemobservacaoinfadicional", "Ao gerar a nota fiscal colocar a observação na informação adicional do item",
     Tipo::Marca, 1, nullptr},
    {"boitemobservacaointerna", "Observação Interna", Tipo::Marca, 0, nullptr},
    {"bocotacaoitem", "Ordem Compra", Tipo::Marca, 0, nullptr},
    {"bocotacaoitemobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"bonuitem", "Número Item", Tipo::Marca, 1, nullptr},
    {"boinfadicionalordcompra", "Ao gerar nota fiscal colocar Ordem compra na informação adicional do ítem",
     Tipo::Marca, 1, nullptr},
    {"boordproducao", "Ordem Produção", Tipo::Marca, 0, nullptr},
    {"boordproducaoqtitem", "Alterar a quantidade do item mesmo com a ordem de produção gerada", Tipo::Marca, 1,
     nullptr},
    {"nmcditpedido", "Descrição Código Ítem", Tipo::Texto, 1, nullptr},
    {"borequisicaobaixada", "Faturar somente se Requisição estiver baixada", Tipo::Marca, 1, nullptr},
    {"boordproducaogerarautomatico",
     "Gerar ordem de produção automaticamente quando gerar pedido a partir do orçamento", Tipo::Marca, 1, nullptr},
    {"boplconta", "Plano de Contas", Tipo::Marca, 0, nullptr},
    {"nuplconta", "Plano de Contas pré-definido", Tipo::Texto, 1, nullptr},
    {"boplcontaobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"boitemprofissional", "Profissional", Tipo::Marca, 0, nullptr},
    {"boitemqtpecamultiplo", "Quantidade de peça ser o múltiplo", Tipo::Marca, 0, nullptr},
    {"boqtumidade", "Quantidade Umidade", Tipo::Marca, 0, nullptr},
    {"boitemtp", "Tipo", Tipo::Marca, 0, nullptr},
    {"botpitordcompra", "Tipo Lote", Tipo::Marca, 0, nullptr},
    {"boitemtprevisaocomercial", "Tipo Revisão Comercial", Tipo::Marca, 0, nullptr},
    {nullptr, "Item / Valor Unitário", Tipo::Grupo, 0, nullptr},
    {"boalterarvaloritem", "Alterar valor unitário", Tipo::Marca, 0, nullptr},
    {"boitemvlunitariomaiorvenda", "Não permitir valor menor do que o valor de venda", Tipo::Marca, 1, nullptr},
    {"boitemprecoprazo", "Considerar o preço a prazo de acordo com a condição de Pagamento", Tipo::Marca, 0,
     nullptr},
    {"boitemvlunitariotpcobranca", "Considerar o preço a prazo de acordo com o tipo de cobrança", Tipo::Marca, 0,
     nullptr},
    {"boitemvlminimo", "Consistir valor mínimo", Tipo::Marca, 0, nullptr},
    {"boitemdescontomaximo", "Consistir % desconto máximo", Tipo::Marca, 0, nullptr},
    {"boitemvlunitariozerado", "Permitir valor unitário zerado", Tipo::Marca, 0, nullptr},
    {"boitemvlunitarionegativo", "Permitir valor negativo", Tipo::Marca, 0, nullptr},
    {nullptr, "Item ", Tipo::Grupo, 0, nullptr},
    {"boitemchecknuclfiscal", "Verificar Classe  Fiscal (NCM)", Tipo::Marca, 0, nullptr},
    {nullptr, "Relatório", Tipo::Grupo, 0, nullptr},
    {"boreportmodotexto", "Modo Texto", Tipo::Marca, 0, nullptr},
    {"boreportmodotexto2", "Modo Texto 2", Tipo::Marca, 0, nullptr},
    {"boreportorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
    {"boreportordemproducao", "Ordem Produção", Tipo::Marca, 0, nullptr},
    {"boreportvenda", "Venda", Tipo::Marca, 0, nullptr},
    {"boreportvendasimples", "Venda Simples", Tipo::Marca, 0, nullptr},
  };
  return l;
}

}  // namespace

// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it. The pointer does not own the window and is null while no window has claimed it, so callers
// test it before use.
Tfrmtppedido*& Tfrmtppedido::ativo() {
  static Tfrmtppedido* f = nullptr;
  return f;
}

// The query is limited by company as well as by type code, so both parameters are needed to load a
// type. The order of the steps below matters: the rows must be in the grid before they are hidden,
// and the notice action must exist before the dataset signals that update it are connected.
Tfrmtppedido::Tfrmtppedido(QWidget* owner)
    : TipoFormWindow(owner, "frmtppedido",
                     {"tppedido", "Tipo Pedido Venda",
                      "SELECT * FROM TPPEDIDO WHERE CDEMPRESA=:CDEMPRESA AND CDTPPEDIDO=:CDTPPEDIDO", "nmtppedido"}) {
  const Cabecalho cab = criarTipo();
  QWidget* frete = lookup(qry(), "cdtpfrete", "tpfrete", this, {}, "cbxcdtpfrete");
  rotular(cab, "Tipo Frete", frete, 1, 4);
  // A braced list in a range-for needs one element type, which is why the code editor is cast to
  // QWidget*.
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), campoNome(), frete}) widgets::installFocusColors(w);

  // A type made for an order being typed carries the order's payment terms,
  // so that its invoice has receivables to make from them.
  ligarTipo([this](db::Dataset& ds) {
    // "S" is the value that means switched on, here and in the company settings read below. Typing
    // the issue date is switched on for every type that passes through this callback, while
    // payment terms are switched on only when emCadastro() holds.
    ds.field("bodigitardtemissao").setString("S");
    if (emCadastro()) ds.field("bocondpagto").setString("S");
  });

  // The rows and the column configuration are both made from linhas(), so they cannot drift apart.
  // The ocultar calls that follow find rows by column name, so renaming a column in the table
  // means renaming it there as well.
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  alternarAoClicar();
  // What the company does not use stays out of sight (the values are kept).
  ocultar("boadntcliente", empresa("boadntcliente") != "S");
  // A true second argument hides the row. Anything other than "S" counts as not used: a setting of
  // "N" or an empty one gives true and the row disappears.
  ocultar("bopaciente", empresa("bopaciente") != "S");
  const bool profissional = empresa("boprofissional") == "S";
  // One company setting governs three rows that lie in two groups: boprofissional and
  // cdprofissional under "Geral", boitemprofissional under "Item".
  for (const char* c : {"boprofissional", "boitemprofissional", "cdprofissional"}) ocultar(c, !profissional);
  // The row and the company setting have different names here, so the two strings are not
  // interchangeable.
  ocultar("boitemtprevisaocomercial", empresa("botprevisaocomercial") != "S");
  ocultar("bocntcusto", empresa("bocntcusto") != "S");
  ocultar("boplconta", empresa("boplconta") != "S");

  // Saving goes through actSalvarExecute rather than straight to salvarTipo, so the focus change
  // and the controller's checks are part of it.
  ligarAcoes([this] { actSalvarExecute(); });
  // The controller works with 32-bit type codes and the base window with 64-bit ones; the code is
  // narrowed on the way in and the copy's code widened on the way out.
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTpPedido::Copiar(static_cast<std::int32_t>(codigo));
  });
  // The task notices of the type, kept by the messages screens.
  auto* aviso = new QAction("Aviso Tarefa", this);
  // estadoAvisoTarefa finds the action by this object name. If the two strings differ, the lookup
  // gives null, that method returns early and the button stays disabled as set on creation.
  aviso->setObjectName("actavisotarefa");
  aviso->setEnabled(false);
  // Visibility is decided once, from the company setting at construction; whether the button is
  // enabled follows the current type and changes while the window is open.
  aviso->setVisible(empresa("botarefa") == "S");
  addAction(aviso);
  barraRegistro()->addAction(aviso);
  connect(aviso, &QAction::triggered, this, [this] {
    // This acao runs a piece of work for the window; the one called in estadoAvisoTarefa takes a
    // name and returns a QAction.
    ui::view::acao(this, [this] {
      // The dataset is tested again at the moment of the click, so that a code is read only from
      // an open, non-empty dataset that is not being edited. Otherwise the click does nothing.
      if (!qry().active() || qry().isEmpty() || qry().editing()) return;
      messaging::view::ExibirSetAvisoTarefa("tppedido", qry().field("cdtppedido").asString());
    });
  });
  auto* estado = new widgets::DatasetLink(qry(), this);
  // Two signals are needed: stateChanged covers entering and leaving an edit, and scrolled covers
  // moving to another record. With only one of them the button could keep the state of the
  // previous situation.
  connect(estado, &widgets::DatasetLink::stateChanged, this, [this] { estadoAvisoTarefa(); });
  connect(estado, &widgets::DatasetLink::scrolled, this, [this] { estadoAvisoTarefa(); });
  concluirTipo(true);
  // Only the first window claims the pointer. If window A is open and B is created, ativo() stays
  // on A; when A is destroyed it becomes null, and B is not put in its place.
  if (!ativo()) ativo() = this;
}

// The comparison keeps a second window from clearing the pointer of the first. Without the reset,
// the "tppedido" opener would call Abrir on a destroyed window.
Tfrmtppedido::~Tfrmtppedido() {
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtppedido::aoMostrar() {
  mostrarTipo();
  // Only "Geral" opens; every other group and every row with children is closed.
  fecharGrupos();
  // Sets the button for the state found on showing, without waiting for a dataset signal.
  estadoAvisoTarefa();
  edtcodigo()->setFocus();
}

// Only for a stored type with its notices switched on, while it is not edited.
void Tfrmtppedido::estadoAvisoTarefa() {
  QAction* aviso = acao("actavisotarefa");
  if (!aviso) return;
  // The order of the tests matters: the field is read only once the dataset is known to be open
  // and to have a record. For a stored type with boavisotarefa "S" the button is enabled; starting
  // an edit makes editing() true and disables it until the edit ends.
  aviso->setEnabled(qry().active() && !qry().isEmpty() && !qry().editing() &&
                    qry().field("boavisotarefa").asString() == "S");
}

void Tfrmtppedido::actSalvarExecute() {
  // Taking the focus away from the current editor comes before saving, so that an editor which
  // writes its value on losing focus has done so when the checks read qry(). Without it, the last
  // text typed could be left out.
  campoNome()->setFocus();
  // The checks are handed to salvarTipo as a callback instead of being called here, which leaves
  // the base window in charge of when they run.
  salvarTipo([this] { TControllerTpPedido::ConsistirSalvar(qry()); });
}

}  // namespace orvane::sales::view
