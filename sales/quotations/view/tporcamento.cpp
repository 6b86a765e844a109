/*
 * Presents a quotation type as a small header plus a long vertical grid generated from one static
 * table of settings. The constructor passes the table name, query and name column to the base
 * window, then builds the header, the grid, the save action and the copy action in that order.
 * Some rows are hidden according to the company's own settings, partly at construction and partly
 * at each showing. Saving goes through the base window with a callback that checks the record
 * against the company's tax regime. The header editors and the grid rows all work on the one
 * record in qry().
 */
#include "sales/quotations/view/tporcamento.h"

#include <QGridLayout>
#include <QLineEdit>

#include <string>
#include <vector>

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "sales/quotations/controller/tporcamento.h"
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

// Every setting of the type, by category, in screen order.
const std::vector<Linha>& linhas() {
  // Each row gives a field, a caption, an editor kind, a depth and, for Lista rows only, the
  // lookup table. Group rows have no field, and order matters: "Geral" is repeated after "Geral /
  // Comercial" so that bocontrato comes under "Geral" again. Depth runs from 0 to 2 and reads as
  // dependence on an earlier row: dsobservacao (2) follows boobservacaocopiar (1), which follows
  // boobservacao (0). A field name must match a column of TPORCAMENTO, and the names passed to
  // ocultar must match a row here, so rename them together.
  static const std::vector<Linha> l = {
    {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
    {"boanalisecritica", "Análise Crítica", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral / Comercial", Tipo::Grupo, 0, nullptr},
    {"boprioridade", "Prioridade", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
    {"bocontrato", "Contrato", Tipo::Marca, 0, nullptr},
    {"bocopiaratualizarvlunitario", "Copiar - Atualizar preço de venda?", Tipo::Marca, 0, nullptr},
    {"bocopiardiasemana", "Copiar com Planejamento Semanal", Tipo::Marca, 0, nullptr},
    {"bocotacao", "Cotação", Tipo::Marca, 0, nullptr},
    {"dslbldtentrega", "Descrição Data de Entrega", Tipo::Texto, 0, nullptr},
    {"bodigitardtemissao", "Digitar Data de Emissão", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral / Email", Tipo::Grupo, 0, nullptr},
    {"emailcopia", "e-mail cópia oculta", Tipo::Texto, 0, nullptr},
    {"dstituloemail", "Título", Tipo::Texto, 0, nullptr},
    {"dsassuntoemail", "Assunto", Tipo::Memo, 0, nullptr},
    {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
    {"cdeventoemail", "Evento Email", Tipo::Lista, 0, "eventoemail"},
    {nullptr, "Geral / Funcionário", Tipo::Grupo, 0, nullptr},
    {"bofuncionarioorcamentista", "Orçamentista", Tipo::Marca, 0, nullptr},
    {"boorcamentistausuario", "Associar Funcionário ao Usuário", Tipo::Marca, 1, nullptr},
    {"dsorcamentista", "Descrição para o Campo", Tipo::Texto, 1, nullptr},
    {"bofuncionario", "Vendedor", Tipo::Marca, 0, nullptr},
    {"bofuncionariousuario", "Associar Funcionário ao Usuário", Tipo::Marca, 1, nullptr},
    {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
    {"bogerarcotacaoitorcamento", "Gerar cotação da MP do item do orçamento", Tipo::Marca, 0, nullptr},
    {"cdtppedidomaterialitorcamento", "Tipo de Cotação", Tipo::Lista, 1, "tppedidomaterial"},
    {"bogerarcotacao", "Gerar cotação da MP do método processo do produto", Tipo::Marca, 0, nullptr},
    {"cdtppedidomaterial", "Tipo de Cotação", Tipo::Lista, 1, "tppedidomaterial"},
    {"bogerarrequisicaoproducao", "Gerar Requisição de Produção", Tipo::Marca, 0, nullptr},
    {"bocomercial", "Guia Comercial", Tipo::Marca, 0, nullptr},
    {"boprmoradiaria", "% Juros Mensal", Tipo::Marca, 1, nullptr},
    {"boprmulta", "% Multa", Tipo::Marca, 1, nullptr},
    {"nmperiodicidade", "Descrição para o campo Periodicidade", Tipo::Texto, 1, nullptr},
    {"dsresponsavel", "Descrição para o Campo Responsável", Tipo::Texto, 1, nullptr},
    {"bonudiasmedicao", "Nº de dias de medição", Tipo::Marca, 1, nullptr},
    {"bonudiasrescisao", "Nº de dias de rescisão", Tipo::Marca, 1, nullptr},
    {"boorcamentoatravesdeobrigatorio", "Orçamento através de obrigatório", Tipo::Marca, 1, nullptr},
    {"bodstag", "Tag", Tipo::Marca, 1, nullptr},
    {"nmdstag", "Descrição Tag", Tipo::Texto, 2, nullptr},
    {"bodstag2", "Tag 2", Tipo::Marca, 1, nullptr},
    {"nmdstag2", "Descrição Tag 2", Tipo::Texto, 2, nullptr},
    {"bodstag3", "Tag 3", Tipo::Marca, 1, nullptr},
    {"nmdstag3", "Descrição Tag 3", Tipo::Texto, 2, nullptr},
    {"bodstag4", "Tag 4", Tipo::Marca, 1, nullptr},
    {"nmdstag4", "Descrição Tag 4", Tipo::Texto, 2, nullptr},
    {"bodstag5", "Tag 5", Tipo::Marca, 1, nullptr},
    {"nmdstag5", "Descrição Tag 5", Tipo::Texto, 2, nullptr},
    {"bojustificarmudancastatus", "Justificar mudançar de status", Tipo::Marca, 0, nullptr},
    {"bolistapreco", "Lista de Preço", Tipo::Marca, 0, nullptr},
    {"bonudias", "Nº dias Entrega", Tipo::Marca, 0, nullptr},
    {"dsnudias", "Descrição do Campo", Tipo::Texto, 1, nullptr},
    {"nudiasvalidade", "Nº dias Validade", Tipo::Inteiro, 0, nullptr},
    {"bonurevisao", "Nº Revisão", Tipo::Marca, 0, nullptr},
    {"bondeclinarautomaticamente", "Não declinar automaticamente quando declinar todos os itens", Tipo::Marca, 0, nullptr},
    {"boobservacao", "Observação", Tipo::Marca, 0, nullptr},
    {"boobservacaocopiar", "Adicionar observação do Tipo", Tipo::Marca, 1, nullptr},
    {"dsobservacao", "Observação", Tipo::Memo, 2, nullptr},
    {"boobservacaointerna", "Observação Interna", Tipo::Marca, 0, nullptr},
    {"boproduto", "Produto", Tipo::Marca, 0, nullptr},
    {"borepresentante", "Representante", Tipo::Marca, 0, nullptr},
    {"borepresentanteusuario", "Associar Representante ao Usuário", Tipo::Marca, 1, nullptr},
    {"dsrepresentante", "Descrição para o Campo", Tipo::Texto, 1, nullptr},
    {"borepresentanteobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"botpcobranca", "Tipo Cobrança", Tipo::Marca, 0, nullptr},
    {"botpgrade", "Tipo Grade", Tipo::Marca, 0, nullptr},
    {"botpag", "Tipo Pagamento", Tipo::Marca, 0, nullptr},
    {"botband", "Bandeira", Tipo::Marca, 1, nullptr},
    {"botppreco", "Tipo de Preço", Tipo::Marca, 0, nullptr},
    {nullptr, "Cliente", Tipo::Grupo, 0, nullptr},
    {"bodsobservacaocliente", "Adicionar observação do cliente", Tipo::Marca, 0, nullptr},
    {"boitcontcliente", "Contato", Tipo::Marca, 0, nullptr},
    {"boclienteentrega", "Endereço de Entrega", Tipo::Marca, 0, nullptr},
    {"boclienteentregaobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"boexibirnmcliente", "Exibir Nome Cliente", Tipo::Marca, 0, nullptr},
    {"boclienteobrigatorio", "Preenchimento obrigatório", Tipo::Marca, 0, nullptr},
    {"boclientereferencia", "Referência", Tipo::Marca, 0, nullptr},
    {"dsreferencia", "Descrição do Campo", Tipo::Texto, 1, nullptr},
    {nullptr, "Impostos/Valores", Tipo::Grupo, 0, nullptr},
    {"boacrescimo", "Acréscimo", Tipo::Marca, 0, nullptr},
    {"bodesconto", "Desconto", Tipo::Marca, 0, nullptr},
    {"bofrete", "Frete", Tipo::Marca, 0, nullptr},
    {"bofretentotal", "Não considerar o frete no valor total", Tipo::Marca, 1, nullptr},
    {"botransportadora", "Transportadora", Tipo::Marca, 1, nullptr},
    {"boicms", "ICMS", Tipo::Marca, 0, nullptr},
    {"boicmssubtrib", "ICMS Substituição Tributária", Tipo::Marca, 0, nullptr},
    {"boipi", "IPI", Tipo::Marca, 0, nullptr},
    {"boiss", "ISS", Tipo::Marca, 0, nullptr},
    {nullptr, "Item", Tipo::Grupo, 0, nullptr},
    {"boitemacrescimo", "Acréscimo", Tipo::Marca, 0, nullptr},
    {"boitemanalisecritica", "Analíse Crítica", Tipo::Marca, 0, nullptr},
    {"boitemavisoprodutorepetido", "Avisar lançamento de produto repetido", Tipo::Marca, 0, nullptr},
    {"bocalculo", "Cálculo", Tipo::Marca, 0, nullptr},
    {"boitematendidoalterar", "Alterar com pedido de venda gerado", Tipo::Marca, 1, nullptr},
    {"bocaldeiraria", "Caldeiraria", Tipo::Marca, 1, nullptr},
    {"boitemdesenho", "Desenho", Tipo::Marca, 1, nullptr},
    {"boitemfreteitem", "Frete", Tipo::Marca, 1, nullptr},
    {"boitemperfil", "Perfil", Tipo::Marca, 1, nullptr},
    {"boitemmaterial", "Matéria-Prima", Tipo::Marca, 1, nullptr},
    {"boitemmaterialmetodoprocesso", "Adicionar Matéria-Prima do Método Processo", Tipo::Marca, 2, nullptr},
    {"boitemmaterialcofins", "COFINS", Tipo::Marca, 2, nullptr},
    {"boitemmaterialpis", "PIS", Tipo::Marca, 2, nullptr},
    {"boitemmaterialformula", "Copiar a medida para o ítem", Tipo::Marca, 2, nullptr},
    {"boitemmaterialnrecupera", "Desmarcar recuperar imposto ao copiar", Tipo::Marca, 2, nullptr},
    {"boitemrecurso", "Recurso", Tipo::Marca, 1, nullptr},
    {"boitemrecursoalteravalor", "Alterar valor", Tipo::Marca, 2, nullptr},
    {"bohidetpequipamentodisable", "Ocultar Tipo de equipamento desativado", Tipo::Marca, 2, nullptr},
    {"boitemrecursooperacao", "Operação", Tipo::Marca, 2, nullptr},
    {"boitemrecursopreparacao", "Preparação", Tipo::Marca, 2, nullptr},
    {"boitemcusto", "Serviços Terceiros", Tipo::Marca, 1, nullptr},
    {"bocertificado", "Certificado", Tipo::Marca, 0, nullptr},
    {"boitemcdperiodicidade", "Código da Periodicidade na grade", Tipo::Marca, 0, nullptr},
    {"boitemcondpagto", "Condição Pagamento", Tipo::Marca, 0, nullptr},
    {"bocotacaoitem", "Cotação", Tipo::Marca, 0, nullptr},
    {"boitemdtaprovacao", "Data de Aprovação", Tipo::Marca, 0, nullptr},
    {"bodtprventregaitem", "Data Previsão", Tipo::Marca, 0, nullptr},
    {"boitemdesconto", "Desconto", Tipo::Marca, 0, nullptr},
    {"boitemdescontomaximo", "Consistir % desconto máximo", Tipo::Marca, 1, nullptr},
    {"bodsdesenho", "Desenho", Tipo::Marca, 0, nullptr},
    {"boitemdesenhoposicao", "Posição", Tipo::Marca, 1, nullptr},
    {"boitemdesenhorevisao", "Revisão", Tipo::Marca, 1, nullptr},
    {"boitemdesenhoanterior", "Exibir orçamento que possue o mesmo desenho", Tipo::Marca, 1, nullptr},
    {"boitemdescricao", "Digitar o nome do produto", Tipo::Marca, 0, nullptr},
    {nullptr, "Item / Exibir", Tipo::Grupo, 0, nullptr},
    {"boitemcustoproduto", "Custo Produto", Tipo::Marca, 0, nullptr},
    {nullptr, "Item", Tipo::Grupo, 0, nullptr},
    {"boinftecnica", "Informações Técnica", Tipo::Marca, 0, nullptr},
    {"bomadeira", "Madeira", Tipo::Marca, 0, nullptr},
    {"bonuitem", "Número Item", Tipo::Marca, 0, nullptr},
    {"bodsobservacaoitem", "Observação", Tipo::Marca, 0, nullptr},
    {"boitemperiodicidade", "Periodicidade", Tipo::Marca, 0, nullptr},
    {"boitemnuprazoentrega", "Prazo de Entrega", Tipo::Marca, 0, nullptr},
    {"boitemprecoinicialfinal", "Preço Inicial e Final", Tipo::Marca, 0, nullptr},
    {"boitemqtpecamultiplo", "Quantidade de peça ser o múltiplo", Tipo::Marca, 0, nullptr},
    {"boitemtp", "Tipo", Tipo::Marca, 0, nullptr},
    {"boitemtpicms", "Tipo ICMS", Tipo::Marca, 0, nullptr},
    {"boitemtpipi", "Tipo IPI", Tipo::Marca, 0, nullptr},
    {nullptr, "Item / Valor Unitário", Tipo::Grupo, 0, nullptr},
    {"boitemalterarvalor", "Alterar valor unitário", Tipo::Marca, 0, nullptr},
    {"boitemvlunitariomaiorvenda", "Não permitir valor menor do que o valor de venda", Tipo::Marca, 1, nullptr},
    {"boitemvlunitariotpcobranca", "Considerar o preço a prazo de acordo com o tipo de cobrança", Tipo::Marca, 0, nullptr},
    {"boitemvlminimo", "Consistir valor mínimo", Tipo::Marca, 0, nullptr},
    {nullptr, "Item", Tipo::Grupo, 0, nullptr},
    {nullptr, "Mark-up", Tipo::Grupo, 0, nullptr},
    {"bocopiaratualizarimpostos", "Atualizar impostos do tipo ao copiar o orçamento", Tipo::Marca, 0, nullptr},
    {"boatualizarvaloratual", "Atualizar valores de recurso ao copiar o orçamento", Tipo::Marca, 0, nullptr},
    {"bomarkupdespesaadministrativa", "Despesa Administrativa", Tipo::Marca, 0, nullptr},
    {"prmarkupdespesaadministrativa", "Porcentagem", Tipo::Taxa, 1, nullptr},
    {"bomarkupdespesacomercial", "Despesa Comercial", Tipo::Marca, 0, nullptr},
    {"prmarkupdespesacomercial", "Porcentagem", Tipo::Taxa, 1, nullptr},
    {"bomarkupembalagem", "Embalagens", Tipo::Marca, 0, nullptr},
    {"prmarkupembalagem", "Porcentagem", Tipo::Taxa, 1, nullptr},
    {"prmarkupircs", "Imposto de Renda/Contribuição Social", Tipo::Taxa, 0, nullptr},
    {"boircsnabaterlucro", "Não subtrair o valor no lucro líquido para o lucro real", Tipo::Marca, 1, nullptr},
    {"bomarkupfrete", "Frete", Tipo::Marca, 0, nullptr},
    {"prmarkupfrete", "Porcentagem", Tipo::Taxa, 1, nullptr},
    {"prmarkuplucro", "Lucro Líquido", Tipo::Taxa, 0, nullptr},
    {"bomarkupseguro", "Seguros", Tipo::Marca, 0, nullptr},
    {"prmarkupseguro", "Porcentagem", Tipo::Taxa, 1, nullptr},
    {"cdtpregime", "Tipo de Regime", Tipo::Lista, 0, "tpregime"},
    {nullptr, "Mark-up / Ao detalhar aplicar ao item do orçamento", Tipo::Grupo, 0, nullptr},
    {"boaplicaricms", "ICMS", Tipo::Marca, 1, nullptr},
    {nullptr, "Mark-up", Tipo::Grupo, 0, nullptr},
    {nullptr, "Mark-up / Produto", Tipo::Grupo, 0, nullptr},
    {"alcofins", "COFINS", Tipo::Taxa, 0, nullptr},
    {"alcsll", "CSLL", Tipo::Taxa, 0, nullptr},
    {"alipi", "IPI", Tipo::Taxa, 0, nullptr},
    {"boipiproduto", "Considerar o IPI do cadastro do Produto", Tipo::Marca, 1, nullptr},
    {"cdtpipi", "Tipo IPI", Tipo::Lista, 1, "tpipi"},
    {"alicms", "ICMS", Tipo::Taxa, 0, nullptr},
    {"alicmsret", "ICMS RET do orçamento", Tipo::Taxa, 0, nullptr},
    {"alicmsretnormal", "ICMS RET para o pedido e nota fiscal", Tipo::Taxa, 0, nullptr},
    {"alirpj", "IRPJ", Tipo::Taxa, 0, nullptr},
    {"alpis", "PIS", Tipo::Taxa, 0, nullptr},
    {"alsimples", "Simples", Tipo::Taxa, 0, nullptr},
    {nullptr, "Mark-up", Tipo::Grupo, 0, nullptr},
    {nullptr, "Mark-up / Serviço", Tipo::Grupo, 0, nullptr},
    {"aliss", "ISS", Tipo::Taxa, 0, nullptr},
    {"alpisservico", "PIS", Tipo::Taxa, 0, nullptr},
    {"alcofinsservico", "COFINS", Tipo::Taxa, 0, nullptr},
    {"alirpjservico", "IRPJ", Tipo::Taxa, 0, nullptr},
    {"alcsllservico", "CSLL", Tipo::Taxa, 0, nullptr},
    {"alsimplesservico", "Simples", Tipo::Taxa, 0, nullptr},
    {nullptr, "Mark-up", Tipo::Grupo, 0, nullptr},
    {nullptr, "Relatório", Tipo::Grupo, 0, nullptr},
    {"boreportanalitico", "Analítico", Tipo::Marca, 0, nullptr},
    {"boreportorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
  };
  // The table is built on the first call and lives until the program ends, so the returned
  // reference stays valid for as long as a grid may use it.
  return l;
}

}  // namespace

// Gives access to the registered window, or null when there is none. Because it returns a
// reference, the constructor and destructor write to the same static pointer that callers read.
Tfrmtporcamento*& Tfrmtporcamento::ativo() {
  static Tfrmtporcamento* f = nullptr;
  return f;
}

// The braced values describe the type to the base window: table, caption, query and name column.
// The query is limited to one company and one type code, so qry() holds at most the single record
// being edited, provided those two columns identify it.
Tfrmtporcamento::Tfrmtporcamento(QWidget* owner)
    : TipoFormWindow(owner, "frmtporcamento",
                     {"tporcamento", "Tipo Orçamento",
                      "SELECT * FROM TPORCAMENTO WHERE CDEMPRESA=:CDEMPRESA AND CDTPORCAMENTO = :CDTPORCAMENTO",
                      "nmtporcamento"}) {
  // Must come first: it returns the header layout that the freight list and the check box are
  // placed in, and campoNome() is used further down.
  const Cabecalho cab = criarTipo();
  // The freight type and "Ativar" are edited in the header and have no row in linhas(). Adding a
  // row for cdtpfrete or boativar would put two editors on the same field.
  QWidget* frete = lookup(qry(), "cdtpfrete", "tpfrete", this, {}, "cbxcdtpfrete");
  rotular(cab, "Tipo Frete", frete, 1, 4);
  QWidget* ativar = marca(qry(), "boativar", "Ativar", this);
  ativar->setObjectName("ckbboativar");
  cab.grade->addWidget(ativar, 2, 1);
  // The code editor is cast so that all three elements share the type QWidget*; the braced list
  // would not compile with mixed pointer types.
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), campoNome(), frete}) widgets::installFocusColors(w);

  // The callback gives bodigitardtemissao the value "S" on the dataset it receives. It is the only
  // setting given a starting value in this window, so a default for another row belongs here too.
  ligarTipo([](db::Dataset& ds) { ds.field("bodigitardtemissao").setString("S"); });

  // The same table feeds both the rows and the column setup, so the two cannot drift apart. The
  // grid has to exist before the ocultar calls below can hide any of its rows.
  criarGradeTipo(linhas(), ui::view::colunasConfig(linhas()));
  alternarAoClicar();
  // What the company does not use stays out of sight (the values are kept).
  ocultar("bogerarrequisicaoproducao", empresa("borequisicaoproducao") != "S");
  // A true second argument hides the row. The regime is compared as text, so "4" shows the row,
  // while "1", "3" or an empty value hide it. The production request row works the same way and
  // appears only when the company's flag is exactly "S". Both conditions are evaluated once, when
  // the window is built.
  ocultar("boircsnabaterlucro", empresa("cdtpregime") != "4");

  // The save action goes through actSalvarExecute and not straight to the base window, so the
  // focus change and the regime check also apply when the user saves from the toolbar.
  ligarAcoes([this] { actSalvarExecute(); });
  // The base window works with 64-bit codes while Copiar takes a 32-bit one, so the type code must
  // fit in 32 bits. The explicit return type widens the result again to the type the base expects.
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTpOrcamento::Copiar(static_cast<std::int32_t>(codigo));
  });
  // Comes after the grid, the save action and the copy action are in place, since it closes the
  // construction that criarTipo began.
  concluirTipo(false);
  // The first window built takes the slot; one opened while it is still alive leaves the slot as
  // it is.
  if (!ativo()) ativo() = this;
}

// Clears the slot only if this window holds it, so destroying another instance does not hide the
// registered one from callers of ativo(). Once it is null, the next window built can register.
Tfrmtporcamento::~Tfrmtporcamento() {
  if (ativo() == this) ativo() = nullptr;
}

// The two Simples rows are decided here and not in the constructor, so the regime is read again
// each time the window is shown. mostrarTipo runs first and the focus is set last, so nothing the
// base does while showing takes the cursor away from the code.
void Tfrmtporcamento::aoMostrar() {
  mostrarTipo();
  const std::string regime = empresa("cdtpregime");
  // Regimes "1" and "2" show the Simples rates. With "4", or with no regime filled in, the flag is
  // false and both rows are hidden.
  const bool simples = regime == "1" || regime == "2";
  // The rate exists twice, once among the product taxes and once among the service taxes. Both
  // follow the same flag, so one must not be changed without the other.
  ocultar("alsimples", !simples);
  ocultar("alsimplesservico", !simples);
  edtcodigo()->setFocus();
}

// Saves through the base window and adds only what is particular to quotation types: the check
// against the company's regime.
void Tfrmtporcamento::actSalvarExecute() {
  // Moving focus to the name takes it away from the editor in use, and Qt then sends that editor
  // its focus-out event. A value committed on leaving the editor is therefore in the record before
  // the checks read it.
  campoNome()->setFocus();
  // The check is passed as a callback, so the base window decides when it runs during the save.
  // The regime is read inside it and is therefore the value at that moment, not the one seen when
  // the window was built.
  salvarTipo([this] {
    const std::string r = empresa("cdtpregime");
    // An empty regime becomes 0 because std::stoi throws on an empty string. A regime of "3" is
    // passed as the number 3. Apart from the empty case the text must begin with a number, or the
    // conversion throws and the check is not reached.
    TControllerTpOrcamento::ConsistirSalvar(qry(), r.empty() ? 0 : std::stoi(r));
  });
}

}  // namespace orvane::sales::view
