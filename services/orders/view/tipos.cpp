/*
 * Implements the order type, annotation type and stage forms on top of TipoFormWindow. A
 * constructor passes its table, title and select to the base, then builds the header, binds
 * starting values, adds the settings grid and links the save action. Saving goes through
 * actSalvarExecute, which hands the form's own checks to salvarTipo; a failed check is thrown as a
 * ValidationError carrying the field name. The stage form adds a detail query for its users and a
 * page of e-mail events, both tied to the stage query. ativo() gives openers access to the current
 * window of a form.
 */
#include "services/orders/view/tipos.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "persistence/rotina/retornasql.h"
#include "persistence/sessioncontext.h"
#include "session/classe/abertura.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "session/rotina/strings.h"
#include "platform/db/connection.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/verticalgrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/search/controller/pesquisas.h"
#include "ui/record/view/form_registro.h"
#include "ui/record/view/linhas_config.h"

namespace orvane::services::view {

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// The settings rows in display order, built once and shared by later calls. An entry gives the
// column of TPORDSERV, the caption, the kind of editor, a level and, for a Lista row, the table
// its values come from. Group titles have a null column. Level 1 ties a row to the nearest level 0
// row above it: the three rows captioned "Obrigatório" are told apart just by following
// "Atendente", "Técnico" and "Vendedor", so moving one of them changes what the user takes it to
// mean.
const std::vector<Linha>& linhasTpordserv() {
  static const std::vector<Linha> l = {
      {"boativar", "Ativar", Tipo::Marca, 0, nullptr},
      {nullptr, "Guias", Tipo::Grupo, 0, nullptr},
      {"boproduto", "Produto", Tipo::Marca, 0, nullptr},
      {"bodefapr", "Defeito Reclamado", Tipo::Marca, 0, nullptr},
      {"bodefenc", "Defeito Encontrado", Tipo::Marca, 0, nullptr},
      {"boobservacao", "Observação", Tipo::Marca, 0, nullptr},
      {"bosolucao", "Solução", Tipo::Marca, 0, nullptr},
      {"boobsinterna", "Observação Interna", Tipo::Marca, 0, nullptr},
      {"bosolinterna", "Solução Interna", Tipo::Marca, 0, nullptr},
      {"boosanterior", "Ordem Serviço Anterior", Tipo::Marca, 0, nullptr},
      {"boservico", "Serviço", Tipo::Marca, 0, nullptr},
      {"bopeca", "Peça", Tipo::Marca, 0, nullptr},
      {"bofoto", "Foto", Tipo::Marca, 0, nullptr},
      {"boacessorio", "Acessório", Tipo::Marca, 0, nullptr},
      {"bodesenho", "Desenho", Tipo::Marca, 0, nullptr},
      {"bogeral", "Geral", Tipo::Marca, 0, nullptr},
      {"bopintura", "Pintura", Tipo::Marca, 0, nullptr},
      {"boteste", "Teste", Tipo::Marca, 0, nullptr},
      {"boservicoexterno", "Serviço Terceiro", Tipo::Marca, 0, nullptr},
      {"bodevolucaosemconserto", "Devolução sem Conserto", Tipo::Marca, 0, nullptr},
      {"bogarantia", "Garantia", Tipo::Marca, 0, nullptr},
      {"boequipamentoguia", "Equipamento", Tipo::Marca, 0, nullptr},
      {"bodefeito", "Defeito", Tipo::Marca, 0, nullptr},
      {"boavaliacaotecnica", "Avaliação Técnica", Tipo::Marca, 0, nullptr},
      {"bokmhorimetro", "KM/Horímetro", Tipo::Marca, 0, nullptr},
      {nullptr, "Campos", Tipo::Grupo, 0, nullptr},
      {"bodtpreventrega", "Previsão de Entrega - Data", Tipo::Marca, 0, nullptr},
      {"bohrpreventrega", "Previsão de Entrega - Hora", Tipo::Marca, 0, nullptr},
      {"bopreventregaobrigatorio", "Previsão de Entrega - Obrigatório", Tipo::Marca, 0, nullptr},
      {"bodtprevorcamento", "Previsão de Orçamento - Data", Tipo::Marca, 0, nullptr},
      {"bohrprevorcamento", "Previsão de Orçamento - Hora", Tipo::Marca, 0, nullptr},
      {"boprevorcamentoobrigatorio", "Previsão de Orçamento - Obrigatório", Tipo::Marca, 0, nullptr},
      {"bopessoa", "Pessoa", Tipo::Marca, 0, nullptr},
      {"boatendente", "Atendente", Tipo::Marca, 0, nullptr},
      {"boatendenteobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"bocomissaoatendente", "Comissão", Tipo::Marca, 1, nullptr},
      {"bocomissaoatendenteproduto", "Comissão Produto", Tipo::Marca, 1, nullptr},
      {"bocomissaoatendenteservico", "Comissão Serviço", Tipo::Marca, 1, nullptr},
      {"botecnico", "Técnico", Tipo::Marca, 0, nullptr},
      {"botecnicoobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"bocomissaotecnico", "Comissão", Tipo::Marca, 1, nullptr},
      {"bocomissaotecnicoproduto", "Comissão Produto", Tipo::Marca, 1, nullptr},
      {"bocomissaotecnicoservico", "Comissão Serviço", Tipo::Marca, 1, nullptr},
      {"bovendedor", "Vendedor", Tipo::Marca, 0, nullptr},
      {"bovendedorobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
      {"bocomissaovendedor", "Comissão", Tipo::Marca, 1, nullptr},
      {"bocomissaovendedorproduto", "Comissão Produto", Tipo::Marca, 1, nullptr},
      {"bocomissaovendedorservico", "Comissão Serviço", Tipo::Marca, 1, nullptr},
      {"bocomissaoorcado", "Orçamentista - Comissão", Tipo::Marca, 0, nullptr},
      {"bocomissaoorcadoproduto", "Comissão Produto", Tipo::Marca, 1, nullptr},
      {"bocomissaoorcadoservico", "Comissão Serviço", Tipo::Marca, 1, nullptr},
      {"borepresentante", "Representante", Tipo::Marca, 0, nullptr},
      {"boidentificadorcomissaoproduto", "Calcular comissão somente sobre produtos comissionados", Tipo::Marca, 0, nullptr},
      {"bodtaprovacao", "Aprovação - Data", Tipo::Marca, 0, nullptr},
      {"bohraprovacao", "Aprovação - Hora", Tipo::Marca, 0, nullptr},
      {"bolocalservico", "Local do Serviço", Tipo::Marca, 0, nullptr},
      {"tpforncliente", "Tipo de Pessoa", Tipo::Texto, 0, nullptr},
      {"bocontato", "Contato", Tipo::Marca, 0, nullptr},
      {"bocontatoobrigatorio", "Contato Obrigatório", Tipo::Marca, 0, nullptr},
      {"bofornecedorobrigatorio", "Fornecedor Obrigatório", Tipo::Marca, 0, nullptr},
      {"boclienteobrigatorio", "Cliente Obrigatório", Tipo::Marca, 0, nullptr},
      {nullptr, "Outras", Tipo::Grupo, 0, nullptr},
      {"bodtentradadigitar", "Digitar a data entrada", Tipo::Marca, 0, nullptr},
      {"bohrentradadigitar", "Digitar a hora entrada", Tipo::Marca, 0, nullptr},
      {"bodtsaidadigitar", "Digitar a data saída", Tipo::Marca, 0, nullptr},
      {"boobservacaoanterior", "Observação - Adicionar da OS Anterior", Tipo::Marca, 0, nullptr},
      {"boobservacaotpordserv", "Observação - Adicionar do Tipo", Tipo::Marca, 0, nullptr},
      {"nugerarcodigo", "Gerar número na sequência de:", Tipo::Inteiro, 0, nullptr},
      {"cdetapa", "Etapa Inicial", Tipo::Lista, 0, "etapa"},
      {"boacessoriolista", "Lista Acessórios", Tipo::Marca, 0, nullptr},
      {"borevisao", "Gerar OS de Revisão", Tipo::Marca, 0, nullptr},
      {"boassinaturadesconto", "Assinatura Desconto", Tipo::Marca, 0, nullptr},
      {"bocondpagtoobrigatorio", "Condição de Pagamento Obrigatório", Tipo::Marca, 0, nullptr},
      {"botpcobrancaobrigatorio", "Tipo de Cobrança  Obrigatório", Tipo::Marca, 0, nullptr},
      {"botpfrete", "Tipo de Frete", Tipo::Marca, 0, nullptr},
      {"bonurevisao", "Gerar Nº Revisão", Tipo::Marca, 0, nullptr},
      {"boobservacaosaida", "Gerar Nota Fiscal com a observação da ordem de serviço", Tipo::Marca, 0, nullptr},
      {nullptr, "Produto", Tipo::Grupo, 0, nullptr},
      {"qtitem", "Quantidade de Ítens", Tipo::Inteiro, 0, nullptr},
      {"botpgrade", "Grade Valor", Tipo::Marca, 0, nullptr},
      {"bogradeprodutolocalizacao", "Localização do produto", Tipo::Marca, 0, nullptr},
      {"boprodutoobrigatorio", "Código do Produto obrigatório", Tipo::Marca, 0, nullptr},
      {"boprodutoinsercaoobrigatorio", "Obrigatório inserção de produto", Tipo::Marca, 0, nullptr},
      {"boprodutoinsercao", "Guia produto na inserção", Tipo::Marca, 0, nullptr},
      {"boalterarvalor", "Alterar Valor de Venda", Tipo::Marca, 0, nullptr},
      {"bodigitarproduto", "Digitar o nome do produto", Tipo::Marca, 0, nullptr},
      {"boprodutoexibircdalternativo", "Exibir o Código Alternativo", Tipo::Marca, 0, nullptr},
      {"boicms", "ICMS", Tipo::Marca, 0, nullptr},
      {"boipi", "IPI", Tipo::Marca, 0, nullptr},
      {"bovlcusto", "Valor de Custo", Tipo::Marca, 0, nullptr},
      {"boprlucro", "% Lucro", Tipo::Marca, 0, nullptr},
      {nullptr, "Equipamento", Tipo::Grupo, 0, nullptr},
      {"boequipamento", "Equipamento", Tipo::Marca, 0, nullptr},
      {"boqtdequipamento", "Nº Sequência equipamento", Tipo::Marca, 0, nullptr},
      {"boequipamentolocal", "Local", Tipo::Marca, 0, nullptr},
      {"boequipamentoobrigatorio", "Equipamento obrigatório", Tipo::Marca, 0, nullptr},
      {"bonupatrimonio", "Patrimônio", Tipo::Marca, 0, nullptr},
      {"boentrada", "Check List de Entrada", Tipo::Marca, 0, nullptr},
      {"bosaida", "Check List Saída", Tipo::Marca, 0, nullptr},
      {"botpvoltagem", "Tipo Voltagem", Tipo::Marca, 0, nullptr},
      {"botpvoltagemobrigatorio", "Tipo Voltagem Obrigatório", Tipo::Marca, 0, nullptr},
      {"bonukm", "Nº Km", Tipo::Marca, 0, nullptr},
      {"bonukmobrigatorio", "Nº Km Obrigatório", Tipo::Marca, 0, nullptr},
      {"bocor", "Cor", Tipo::Marca, 0, nullptr},
      {"bonuano", "Ano", Tipo::Marca, 0, nullptr},
      {"boselobalanca", "Selo Balança", Tipo::Marca, 0, nullptr},
      {"bolacrebalanca", "Lacre Balança", Tipo::Marca, 0, nullptr},
      {"bonuserie", "Nº Série", Tipo::Marca, 0, nullptr},
      {"bonuserieobrigatorio", "Nº Série Obrigatório", Tipo::Marca, 0, nullptr},
      {"bonupatrimonioobrigatorio", "Nº Patrimônio Obrigatório", Tipo::Marca, 0, nullptr},
      {"bobuscarequipamentocliente", "Buscar equipamento do cliente automaticamente", Tipo::Marca, 0, nullptr},
      {nullptr, "Relatórios", Tipo::Grupo, 0, nullptr},
      {"boreportordserv", "Ordem Serviço", Tipo::Marca, 0, nullptr},
      {"boreportabertura", "Abertura", Tipo::Marca, 0, nullptr},
      {"boreportentrega", "Entrega", Tipo::Marca, 0, nullptr},
      {"boreportacompanhamento", "Acompanhamento", Tipo::Marca, 0, nullptr},
      {"boreportorcamentocontrato", "Orçamento contrato", Tipo::Marca, 0, nullptr},
      {"boreportorcamentoavulso", "Orçamento avulso", Tipo::Marca, 0, nullptr},
      {"boreportorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
      {"boreportentregasemcomprovante", "Entrega sem comprovante", Tipo::Marca, 0, nullptr},
      {"boreportordservdtaprovacao", "Imprimir a data de aprovação", Tipo::Marca, 0, nullptr},
      {"cdstordserventrega", "Liberar este relatório somente se estiver neste status", Tipo::Lista, 0, "stordserv"},
      {"boreportaberturasalvar", "Imprimir ao salvar o registro após a inserção", Tipo::Marca, 0, nullptr},
      {nullptr, "Textos", Tipo::Grupo, 0, nullptr},
      {"dsobservacao", "Observação", Tipo::Memo, 0, nullptr},
      {"dsobsimpressao", "Observação da Impressão", Tipo::Memo, 0, nullptr},
      {"dslayoutequipamento", "Layout Equipamento", Tipo::Memo, 0, nullptr},
  };
  return l;
}

// A single memo row under one group: the template text is the one setting an annotation type has
// beyond its header.
const std::vector<Linha>& linhasTpanotacao() {
  static const std::vector<Linha> l = {
      {nullptr, "Modelo", Tipo::Grupo, 0, nullptr},
      {"dslayout", "Texto", Tipo::Memo, 0, nullptr},
  };
  return l;
}

// Deliberately empty, because the stage form edits its columns in the header and pages, yet the
// shared grid-building call still needs a list to work from.
const std::vector<Linha>& linhasEtapa() {
  static const std::vector<Linha> l = {};
  return l;
}

// The rows of a table of the open stage in the generic table dialog.
void tabelaDaEtapa(const char* tabela, std::int64_t cdetapa) {
  // A code of zero or less means no stage is open, and the dialog would then have no owner for its
  // rows, so nothing is shown.
  if (cdetapa <= 0) return;
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = tabela;
  r.codigo = cdetapa;
  // The dialog is limited to one stage by this pair: with code 5 it works on the rows whose
  // cdetapa is 5.
  r.nmcodigo = "cdetapa";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

}  // namespace

namespace {

// The two kinds of party an order names, for the type's "Tipo de Pessoa":
// "C" Cliente, "F" Fornecedor. Kept for the program's life, as the lookup
// lists of the main data module are.
platform::db::Dataset& pessoasTpordserv() {
  // The lambda runs once, on the first call, and fills an in-memory dataset without touching the
  // database. The grid column keeps a bare pointer to it, so it has to outlive the forms that use
  // it; that is why it is not a member of one of them.
  static platform::db::Dataset* d = [] {
    namespace db = platform::db;
    auto* p = new db::Dataset();
    // The key is the one-letter code stored in the order type; the second field is the text shown
    // for it.
    p->defineFields({db::FieldDef::text("cdtpforncliente", 1), db::FieldDef::text("nmtpforncliente", 20)});
    p->open();
    p->appendValues({std::string("C"), std::string("Cliente")});
    p->appendValues({std::string("F"), std::string("Fornecedor")});
    p->first();
    return p;
  }();
  return *d;
}

}  // namespace

// Returns a reference to the stored pointer, not a copy, so the constructor and destructor can
// assign through it. It is null while no window is registered, which callers have to test before
// using it.
Tfrmtpordserv*& Tfrmtpordserv::ativo() {
  static Tfrmtpordserv* f = nullptr;
  return f;
}

// The order of the steps matters: criarTipo comes first and the rest builds on it, the column list
// is adjusted before criarGradeTipo takes it over, and the window is published in ativo() at the
// very end, once it can accept a record.
Tfrmtpordserv::Tfrmtpordserv(QWidget* owner)
    : TipoFormWindow(owner, "frmtpordserv",
                     {"tpordserv", "Tipo Ordem Serviço",
                      "SELECT * FROM TPORDSERV WHERE CDEMPRESA=:CDEMPRESA AND CDTPORDSERV=:CDTPORDSERV", "nmtpordserv"}) {
  criarTipo();
  // Starting values: the type begins as active and for customers. "C" has to be one of the keys in
  // pessoasTpordserv, otherwise the lookup would have no name to show for it.
  ligarTipo([](platform::db::Dataset& ds) {
    ds.field("boativar").setValue(std::string("S"));
    ds.field("tpforncliente").setValue(std::string("C"));
  });
  std::vector<platform::widgets::Column> colunas = ui::view::colunasConfig(linhasTpordserv());
  // The row list declares tpforncliente as plain text, so its generated column is turned into a
  // lookup before the grid is built. The record keeps the key and the user sees the name: a stored
  // "F" is displayed as "Fornecedor". Other columns stay as colunasConfig made them.
  for (platform::widgets::Column& c : colunas)
    if (c.field == "tpforncliente") {
      c.kind = platform::widgets::ColumnKind::Auto;
      c.lookup = &pessoasTpordserv();
      c.lookupKey = "cdtpforncliente";
      c.lookupList = "nmtpforncliente";
    }
  // Rows and columns must come from the same list so that they describe the same settings. The
  // column vector is moved and must not be used after this call.
  criarGradeTipo(linhasTpordserv(), std::move(colunas));
  alternarAoClicar();
  // The save action is routed to this class's actSalvarExecute, so that its checks take part in
  // the save.
  ligarAcoes([this] { actSalvarExecute(); });
  concluirTipo(false);
  fecharGrupos();
  // The first window keeps the slot. A second one opened meanwhile does not replace it, so openers
  // go on addressing the first.
  if (!ativo()) ativo() = this;
}

Tfrmtpordserv::~Tfrmtpordserv() {
  // The slot is cleared just by the window that holds it; closing a second window must not
  // unregister the first, and leaving the pointer behind would make an opener call a destroyed
  // form.
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtpordserv::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpordserv::actSalvarExecute() {
  // Moving the focus to the name takes it away from an open cell editor, which in Qt is when an
  // editor hands over its text. Without this step the value being typed could be missing from the
  // record that is checked and saved.
  if (QWidget* w = campoNome()) w->setFocus();
  salvarTipo([this] {
    const platform::db::Field& f = qry().field("cdetapa");
    // Null and 0 both count as no stage chosen. The second argument names the field at fault.
    if (f.isNull() || f.asInt64() == 0) throw core::ValidationError("etapa é um campo obrigatório.", "cdetapa");
    const std::string p = qry().field("tpforncliente").asString();
    // An empty value is accepted; otherwise the comparison is exact, so "C" and "F" pass while "c"
    // or "X" is refused.
    if (!p.empty() && p != "C" && p != "F")
      throw core::ValidationError("Tipo de Pessoa deve ser C (Cliente) ou F (Fornecedor).", "tpforncliente");
  });
}

Tfrmtpanotacao*& Tfrmtpanotacao::ativo() {
  static Tfrmtpanotacao* f = nullptr;
  return f;
}

// Follows the same building order as the order type form, with a column list that needs no
// adjustment.
Tfrmtpanotacao::Tfrmtpanotacao(QWidget* owner)
    : TipoFormWindow(owner, "frmtpanotacao",
                     {"tpanotacao", "Tipo Anotação",
                      "select * from TPANOTACAO where CDEMPRESA=:CDEMPRESA AND cdtpanotacao = :cdtpanotacao",
                      "nmtpanotacao"}) {
  criarTipo();
  // An empty callback: a new annotation type gets no starting values from this form.
  ligarTipo({});
  criarGradeTipo(linhasTpanotacao(), ui::view::colunasConfig(linhasTpanotacao()));
  ligarAcoes([this] { actSalvarExecute(); });
  concluirTipo(false);
  if (!ativo()) ativo() = this;
}

Tfrmtpanotacao::~Tfrmtpanotacao() {
  if (ativo() == this) ativo() = nullptr;
}

void Tfrmtpanotacao::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpanotacao::actSalvarExecute() {
  if (QWidget* w = campoNome()) w->setFocus();
  // No checks beyond those of the base form, hence the empty callback; the focus is still moved
  // first, so that text being typed in the template is delivered.
  salvarTipo([] {});
}

TfrmEtapa*& TfrmEtapa::ativo() {
  static TfrmEtapa* f = nullptr;
  return f;
}

// EVENTOEMAIL is joined twice because a stage can point to two events, and the second name needs
// the alias NMEVENTOEMAILMENSAGEM to stay apart from the first. The left joins keep a stage
// readable when one or both events are unset. The two names are for display and are refreshed by
// the validators in criarEventos.
TfrmEtapa::TfrmEtapa(QWidget* owner)
    : TipoFormWindow(owner, "frmetapa",
                     {"etapa", "Etapa",
                      "SELECT ETAPA.*, E.NMEVENTOEMAIL, M.NMEVENTOEMAIL AS NMEVENTOEMAILMENSAGEM FROM ETAPA "
                      "LEFT JOIN EVENTOEMAIL E ON E.CDEMPRESA=ETAPA.CDEMPRESA AND E.CDEVENTOEMAIL=ETAPA.CDEVENTOEMAIL "
                      "LEFT JOIN EVENTOEMAIL M ON M.CDEMPRESA=ETAPA.CDEMPRESA AND "
                      "M.CDEVENTOEMAIL=ETAPA.CDEVENTOEMAILMENSAGEM "
                      "WHERE ETAPA.CDEMPRESA=:CDEMPRESA AND ETAPA.CDETAPA=:CDETAPA",
                      "nmetapa", "a"}) {
  // The header holds the whole stage: its name, level, order and the two
  // exit stamps; the pages below hold its users and events.
  const Cabecalho cab = criarTipo();
  using ui::view::registro::campo;
  using ui::view::registro::marca;
  QWidget* nivel = campo(qry(), "nunivel", this);
  nivel->setMaximumWidth(160);
  rotular(cab, "Nível", nivel, 2, 0);
  QWidget* ordem = campo(qry(), "nuordem", this);
  ordem->setMaximumWidth(160);
  rotular(cab, "Ordem", ordem, 2, 2);
  cab.grade->addWidget(marca(qry(), "bodtsaida", "Preencher Data de Saída", this), 3, 1, 1, 2);
  cab.grade->addWidget(marca(qry(), "bohrsaida", "Preencher Hora de Saída", this), 3, 3);
  // Both exit stamps start switched off with an explicit "N" instead of null.
  ligarTipo([](platform::db::Dataset& ds) {
    ds.field("bodtsaida").setValue(std::string("N"));
    ds.field("bohrsaida").setValue(std::string("N"));
  });
  // No setting is left for the settings grid.
  criarGradeTipo(linhasEtapa(), ui::view::colunasConfig(linhasEtapa()));
  grade().hide();
  // Has to run before criarEventos: it creates the tab widget through criarPaginas, and
  // criarEventos then looks that widget up by the name "pgc" to add its own page.
  criarUsuarios();
  criarEventos();
  ligarAcoes([this] { actSalvarExecute(); });
  // Evaluated when a menu option is clicked, not when the menu is built, so it follows the stage
  // open at that moment. It yields 0 when the query is closed or empty, and tabelaDaEtapa then
  // returns without opening the dialog.
  const auto codigo = [this] { return qry().active() && !qry().isEmpty() ? qry().field("cdetapa").asInt64() : 0; };
  ui::view::registro::opcoes(this, barraRegistro(),
                             {{"Etapa Anterior", "actetapaanterior", [codigo] { tabelaDaEtapa("etapaanterior", codigo()); }},
                              {"Próxima Etapa", "actetapaproxima", [codigo] { tabelaDaEtapa("etapaproxima", codigo()); }}});
  concluirTipo(true);
  if (!ativo()) ativo() = this;
}

// "Usuário": the stage's users as a detail of the stage, in the stage's
// cached updates (saved and cancelled with it); a user typed by code takes
// its name, the column's search (F11) writes the chosen one.
void TfrmEtapa::criarUsuarios() {
  namespace db = platform::db;
  namespace widgets = platform::widgets;
  using persistence::session;
  db::Query& q = qry();
  // The form owns the detail query; the handlers below hold plain references to it, so it must
  // stay alive for as long as the form's controls can fire them.
  qryusuario_ = std::make_unique<db::Query>(session().confire());
  db::Query& u = *qryusuario_;
  u.setSql(
      "SELECT ETAPAUSUARIO.*, USUARIO.NMUSUARIO FROM ETAPAUSUARIO LEFT JOIN USUARIO ON "
      "USUARIO.CDUSUARIO=ETAPAUSUARIO.CDUSUARIO WHERE ETAPAUSUARIO.CDEMPRESA=:CDEMPRESA AND "
      "ETAPAUSUARIO.CDETAPA=:CDETAPA ORDER BY ETAPAUSUARIO.CDETAPAUSUARIO");
  // The select also returns NMUSUARIO from the joined table. Naming the update table and its key
  // confines writes to etapausuario, with a row found by company and cdetapausuario.
  u.setUpdateTable("etapausuario", "cdempresa;cdetapausuario");
  // The select's :CDEMPRESA and :CDETAPA are given no value by hand; they follow the fields of the
  // stage query, which is why the master is set before the first open.
  u.setMaster(&q);
  u.open();
  controlador().setSchemaAdapter({&q, &u});
  {
    // Assigning afterOpen replaces the previous handler, so that one is saved and run first. The
    // detail is then closed and opened again, which makes it read the users of the stage just
    // loaded instead of keeping those of the previous one.
    auto aberto = q.afterOpen;
    q.afterOpen = [&u, aberto](db::Dataset& ds) {
      if (aberto) aberto(ds);
      u.close();
      u.open();
    };
  }
  // The code is noted before the deletion because the row may no longer be the current one in the
  // query when the deletion step runs.
  q.beforeDelete = [this](db::Dataset& ds) { excluida_ = ds.field("cdetapa").asInt64(); };
  // Removes the stage's users with one statement inside the transaction it is given, using the
  // code kept in excluida_. It deletes by stage, so it does not depend on which user rows the
  // detail query has loaded.
  controlador().setPassoExclusao([this](db::Transaction& tr) {
    tr.execute("delete from etapausuario where cdempresa = :e and cdetapa = :c",
               {{"e", session().cdempresa()}, {"c", excluida_}});
  });
  ui::view::registro::ligarDetalhe(q, u, {"cdetapa", "etapausuario", true, true});
  // An empty or blank code clears the name, so no old name stays beside it. Otherwise the code
  // must exist: a count of 0 throws, and a match copies the name into the row. Users are found by
  // code alone, without the company that the event lookup in criarEventos also requires.
  u.onValidate("cdusuario", [&u](db::Field& f) {
    if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
      u.field("nmusuario").setNull();
      return;
    }
    const db::Params p{{"c", f.asInt64()}};
    if (persistence::TGetSQL::getInt("select count(*) from usuario where cdusuario=:c", p) == 0)
      throw core::ValidationError("Código " + f.asString() + " inexistente na tabela " +
                                      app::TXStr::Maiuscula("usuário"),
                                  "cdusuario");
    u.field("nmusuario").setString(persistence::TGetSQL::getStr("select nmusuario from usuario where cdusuario=:c", p));
  });
  QTabWidget* pgc = criarPaginas();
  auto* pagina = new QWidget(pgc);
  pagina->setObjectName("tbsusuario");
  auto* l = new QVBoxLayout(pagina);
  l->setContentsMargins(0, 0, 0, 0);
  pgc->addTab(pagina, QStringLiteral("Usuário"));
  QWidget* corpo = nullptr;
  std::vector<widgets::Column> colunas = {ui::view::registro::coluna("cdusuario", "Código"),
                                          ui::view::registro::coluna("nmusuario", "Nome", true)};
  // The count is shown in the grid's footer, so it depends on the setFooterVisible call further
  // down.
  colunas[0].footer = widgets::Summary::Count;
  colunas[0].editor = widgets::Editor::Search;  // its button searches, as F11 does
  colunas[1].width = 320;
  widgets::DataGrid* grade =
      ui::view::registro::gradeDetalhe(this, corpo, q, u, "etapausuario", std::move(colunas));
  grade->setFooterVisible(true);
  // gradeDetalhe hands back the widget that contains the grid through corpo; it is that container,
  // not the grid, that goes into the page.
  corpo->setParent(pagina);
  l->addWidget(corpo, 1);
  connect(grade, &widgets::DataGrid::searchRequested, this, [this, &q, &u] {
    ui::view::acao(this, [&q, &u] {
      // Searching is allowed while either the stage or a user row is being edited; otherwise
      // picking a user would change a record the user has not opened for editing.
      if (!q.editing() && !u.editing()) return;
      const std::int64_t cd = ui::PesquisarTabela("usuario");
      // 0 means that nothing was chosen, and the row is left untouched.
      if (cd == 0) return;
      // A row already being inserted or edited is used as it is. From browsing, an empty list gets
      // a new row and a filled one has its current row edited, so the chosen user replaces the one
      // on that row.
      if (u.state() == db::Dataset::State::Browse) {
        if (u.isEmpty()) u.append();
        else u.edit();
      }
      // Written to the code field, the one with the validator that checks the user and fills in
      // the name.
      u.field("cdusuario").setInt64(cd);
    });
  });
}

// "Ordem de Produção": the e-mail events production orders send when they
// enter the stage, each a code with its search (F11) and the event's name; a
// double click on the name opens the event. Only companies with production
// orders see the page; the codes are the stage's own columns, kept either way.
void TfrmEtapa::criarEventos() {
  namespace db = platform::db;
  using namespace ui::view::registro;
  db::Query& q = qry();
  auto* pgc = findChild<QTabWidget*>("pgc");
  auto* pagina = new QWidget(pgc);
  pagina->setObjectName("tbsordproducao");
  auto* l = new QVBoxLayout(pagina);
  Grade g = grupo("Eventos de Email", "grpeventoemail", pagina);
  l->addWidget(g.dono);
  l->addStretch(1);
  // Both lines of the page are made by the same steps: the two codes refer to the same table, and
  // the suffix tells the second search from the first.
  for (auto [codigo, nome, rotulo, sufixo] :
       {std::tuple{"cdeventoemail", "nmeventoemail", "Evento de Email", ""},
        std::tuple{"cdeventoemailmensagem", "nmeventoemailmensagem", "Evento de Email para Mensagem", "mensagem"}}) {
    // Copied to strings because the lambdas below run long after the loop, and structured bindings
    // could not be captured by a lambda before C++20.
    const std::string cd = codigo, nm = nome;
    QWidget* edit = codigoBusca(q, codigo, g.dono, buscaTabela(q, "eventoemail", sufixo));
    edit->setMaximumWidth(90);
    QWidget* nomeEvento = campo(q, nome, g.dono, false);
    nomeEvento->setObjectName(QString::fromStdString("edt" + nm));
    // The name is not typed: it comes from the select or from the validator of its code.
    nomeEvento->setEnabled(false);
    nomeEvento->setMinimumWidth(320);
    auto* linha = new QWidget(g.dono);
    linha->setObjectName(QString::fromStdString("pnl" + cd));
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit);
    h->addWidget(nomeEvento, 1);
    g.par(rotulo, linha, 2);
    // The same pattern as for users, but within the session company. With code 7, a company that
    // has no event 7 gets the error even if another company has one; if it exists, its name is
    // written to the display field of this line.
    q.onValidate(codigo, [&q, nm](db::Field& f) {
      if (f.isNull() || core::trimBlanks(f.asString()).empty()) {
        q.field(nm).setNull();
        return;
      }
      const db::Params p{{"e", persistence::session().cdempresa()}, {"c", f.asInt64()}};
      const char* sql = "select count(*) from eventoemail where cdempresa=:e and cdeventoemail=:c";
      if (persistence::TGetSQL::getInt(sql, p) == 0)
        throw core::ValidationError("Código " + f.asString() + " inexistente na tabela eventoemail", f.name());
      q.field(nm).setString(persistence::TGetSQL::getStr(
          "select nmeventoemail from eventoemail where cdempresa=:e and cdeventoemail=:c", p));
    });
    aoEvento(nomeEvento, [this, &q, cd](QEvent* e) {
      // Returning false lets other events go on to the widget as usual; the double click is
      // consumed by the true at the end.
      if (e->type() != QEvent::MouseButtonDblClick) return false;
      ui::view::acao(this, [this, &q, cd] {
        // With no stage open, or with a null or zero code, there is no event to open.
        if (!q.active() || q.isEmpty() || q.field(cd).isNull() || q.field(cd).asInt64() == 0) return;
        // Opening a form needs the main window; if this form sits in another kind of window the
        // cast gives null and the double click has no effect.
        if (auto* j = dynamic_cast<app::JanelaPrincipal*>(window()))
          app::Abrirformulario(*j, "eventoemail", q.field(cd).asInt64());
      });
      return true;
    });
  }
  pgc->addTab(pagina, QStringLiteral("Ordem de Produção"));
  // Production orders send the stage's events; elsewhere the page stays out of sight.
  pgc->setTabVisible(pgc->indexOf(pagina), empresa("boordproducao") == "S");
}

TfrmEtapa::~TfrmEtapa() {
  if (ativo() == this) ativo() = nullptr;
}

void TfrmEtapa::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void TfrmEtapa::actSalvarExecute() {
  if (QWidget* w = campoNome()) w->setFocus();
  salvarTipo([this] {
    // The level is required and must not be used by another stage of the company. The stage's own
    // row is left out of the count: saving stage 5 again with level 3 passes, but if stage 8 also
    // has level 3 the count is 1 and the save is refused.
    const std::string nivel = qry().field("nunivel").asString();
    if (nivel.empty()) throw core::ValidationError("Nível é um campo obrigatório.", "nunivel");
    if (persistence::TGetSQL::getInt(
            "select count(*) from etapa where cdempresa=:e and cdetapa<>:c and nunivel=:n",
            {{"e", persistence::session().cdempresa()}, {"c", qry().field("cdetapa").asInt64()}, {"n", nivel}}) > 0)
      throw core::ValidationError("Nível repetido em outra etapa.\rFavor alterar para poder prosseguir.", "nunivel");
  });
}

}  // namespace orvane::services::view
