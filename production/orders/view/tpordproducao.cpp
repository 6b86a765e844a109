/*
 * Shows and edits a production-order type as a grid with one row per setting. A single static
 * table describes the rows; the constructor uses it to build the grid and to give the switches
 * their starting value. The base class loads and stores the record, while this class adds the
 * copy, the goals dialog and a notice after a successful save. A static pointer remembers the
 * active form, which lets openers elsewhere reach it.
 */
#include "production/orders/view/tpordproducao.h"

#include <QLineEdit>

#include <string>
#include <vector>

#include "core/interaction.h"

#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "production/orders/controller/tpordproducao.h"
#include "ui/dialogs/controller/dlttabela.h"
#include "ui/dialogs/view/dlttabela.h"
#include "ui/record/classe/registro.h"

namespace orvane::production::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;

namespace {
using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;
}  // namespace

// Describes the settings grid, one entry per row and in display order. An entry holds the field
// name, the caption, the kind of row, a number and a table name. Grupo rows are headings and have
// no field; Marca rows are switches; Lista rows are the ones that name a table to choose from, as
// cdequipamento does with "equipamento". The number rises for rows that depend on the one above:
// boapontamento has 0, boapontamentofuncionario 1 and cdfuncionario 2. Moving a row under another
// heading changes where the person finds it, not where it is stored.
const std::vector<Linha>& linhasTpOrdproducao() {
  // Some headings come back further down, and their trailing blanks keep the captions distinct:
  // "Geral" and "Geral ", or "Abas", "Abas   " and "Abas    ". Trimming them would leave several
  // groups with the same title. Field names have to match columns of TPORDPRODUCAO, which the form
  // reads with SELECT *, so a new setting needs both the column and a row here. The list is built
  // on the first call and kept for the life of the program.
  static const std::vector<Linha> l = {
    {nullptr, "Geral", Tipo::Grupo, 0, nullptr},
    {"bocaldeiraria", "Caldeiraria", Tipo::Marca, 0, nullptr},
    {nullptr, "Geral / Enviar email quando mudar o status da Ordem de Produção", Tipo::Grupo, 0, nullptr},
    {"cdstordproducaoeventoemail", "Status", Tipo::Lista, 0, "stordproducao"},
    {"cdeventoemailstordproducao", "Evento Email", Tipo::Lista, 0, "eventoemail"},
    {nullptr, "Geral ", Tipo::Grupo, 0, nullptr},
    {"cdstordproducaogerarestoque", "Gerar estoque ao mudar para o status", Tipo::Lista, 0, "stordproducao"},
    {"bobaixarcompra", "Gerar baixa de estoque de compra associado a ordem de produção", Tipo::Marca, 1, nullptr},
    {"cdstordproducaomapaproducao", "Status para Mapa de Produção", Tipo::Lista, 0, "stordproducao"},
    {nullptr, "Abas", Tipo::Grupo, 0, nullptr},
    {"boopacabamento", "Acabamento", Tipo::Marca, 0, nullptr},
    {"boapontamento", "Apontamento", Tipo::Marca, 0, nullptr},
    {"boapontamentocntcusto", "Centro Custo", Tipo::Marca, 1, nullptr},
    {"boapontamentodtemissao", "Data igual a data de emissão da Ordem de Produção", Tipo::Marca, 1, nullptr},
    {"boapontamentodatahora", "Digitar data e hora de início e fim juntos", Tipo::Marca, 1, nullptr},
    {"cdequipamento", "Equipamento padrão", Tipo::Lista, 1, "equipamento"},
    {"boapontamentofuncionario", "Funcionário", Tipo::Marca, 1, nullptr},
    {"cdfuncionario", "Funcionário padrão", Tipo::Lista, 2, "funcionario"},
    {"boapontamentoprodutoacabado", "Gerar apontamento de Produto Acabado", Tipo::Marca, 1, nullptr},
    {"boapontamentolanca", "Grade de Lança", Tipo::Marca, 1, nullptr},
    {"boapontamentomoldagem", "Grade de Moldagem", Tipo::Marca, 1, nullptr},
    {"boapontamentocilindro", "Apontamento Cílindro", Tipo::Marca, 1, nullptr},
    {"boapontamentoobservacao", "Observação", Tipo::Marca, 1, nullptr},
    {"boapontamentoproducao", "Produção", Tipo::Marca, 1, nullptr},
    {"boapontamentotphoraextra", "Tipo de Hora", Tipo::Marca, 1, nullptr},
    {"boapontamentovltotal", "Valor Total", Tipo::Marca, 1, nullptr},
    {"boapontamentovlunitario", "Valor Unitário", Tipo::Marca, 1, nullptr},
    {"boapontamentoalterarvlunitario", "Permitir alterar o valor unitário do apontamento", Tipo::Marca, 2, nullptr},
    {"boapontamentotratamento", "Apontamento de Tratamento", Tipo::Marca, 0, nullptr},
    {"bocadastro", "Cadastro", Tipo::Marca, 0, nullptr},
    {"bosaida", "Nota Fiscal", Tipo::Marca, 1, nullptr},
    {"boentrada", "Nota Fiscal de Compra", Tipo::Marca, 1, nullptr},
    {"boorcamento", "Orçamento", Tipo::Marca, 1, nullptr},
    {"bopedido", "Pedido", Tipo::Marca, 1, nullptr},
    {"botransportadora", "Transportadora", Tipo::Marca, 1, nullptr},
    {"boopchecklist", "Check List", Tipo::Marca, 0, nullptr},
    {"boophidraulica", "Check List Hidráulica", Tipo::Marca, 0, nullptr},
    {"booplinhaleve", "Check List Linha Leve", Tipo::Marca, 0, nullptr},
    {"boopmontagem", "Check List Montagem", Tipo::Marca, 0, nullptr},
    {"boconsulta", "Consulta", Tipo::Marca, 0, nullptr},
    {"bodetalhe", "Detalhe", Tipo::Marca, 0, nullptr},
    {"boestrutura", "Estrutura", Tipo::Marca, 0, nullptr},
    {"bofrete", "Frete", Tipo::Marca, 0, nullptr},
    {"boopinspecaoe", "Inspeção de Entrega", Tipo::Marca, 0, nullptr},
    {"boopinspecaof", "Inspeção Final", Tipo::Marca, 0, nullptr},
    {"boitordproducaolotesaida", "Lote Saída", Tipo::Marca, 0, nullptr},
    {"bomaterial", "Matéria-Prima", Tipo::Marca, 0, nullptr},
    {nullptr, "Abas / Matéria-Prima / Campos", Tipo::Grupo, 0, nullptr},
    {"bomaterialprevisao", "Data de Previsao", Tipo::Marca, 0, nullptr},
    {"bomaterialfaixa", "Faixa", Tipo::Marca, 0, nullptr},
    {"bomaterialfrete", "Frete", Tipo::Marca, 0, nullptr},
    {nullptr, "Abas / Matéria-Prima / Campos / Imposto", Tipo::Grupo, 0, nullptr},
    {"bomaterialcofins", "COFINS", Tipo::Marca, 0, nullptr},
    {"bomaterialicms", "ICMS", Tipo::Marca, 0, nullptr},
    {"bomaterialipi", "IPI", Tipo::Marca, 0, nullptr},
    {"bomaterialpis", "PIS", Tipo::Marca, 0, nullptr},
    {nullptr, "Abas / Matéria-Prima / Campos  ", Tipo::Grupo, 0, nullptr},
    {"bomaterialnuclfiscal", "NCM", Tipo::Marca, 0, nullptr},
    {"bomaterialobservacao", "Observação", Tipo::Marca, 0, nullptr},
    {"bomaterialpsunitario", "Peso Unitário", Tipo::Marca, 0, nullptr},
    {"bomaterialposicao", "Posição", Tipo::Marca, 0, nullptr},
    {"bomaterialmedida", "Medida", Tipo::Marca, 0, nullptr},
    {"bomaterialnumistura", "Nº Mistura", Tipo::Marca, 0, nullptr},
    {"bomaterialqtitem", "Quantidade", Tipo::Marca, 0, nullptr},
    {"bomaterialqtconsumo", "Quantidade de Consumo", Tipo::Marca, 0, nullptr},
    {"bomaterialqtconsumodigitar", "Digitar quantidade de consumo", Tipo::Marca, 1, nullptr},
    {"bomaterialqtestoque", "Quantidade de Estoque", Tipo::Marca, 0, nullptr},
    {"bomaterialqtpeca", "Quantidade de Peça", Tipo::Marca, 0, nullptr},
    {"botpequipamento", "Tipo Equipamento", Tipo::Marca, 0, nullptr},
    {"bomaterialvalor", "Valor", Tipo::Marca, 0, nullptr},
    {"bomaterialvlfinal", "Valor Final", Tipo::Marca, 0, nullptr},
    // The raw material's own switches past its fields, under its name.
    {nullptr, "Abas / Matéria-Prima", Tipo::Grupo, 0, nullptr},
    {"bobaixaestoquefaturado", "Gerar baixa de estoque ao faturar pela nota fiscal", Tipo::Marca, 0, nullptr},
    {"bogerarcotacao", "Gerar Cotação", Tipo::Marca, 0, nullptr},
    {"bomaterialbaixarestoque", "Gerar Movimentação de Estoque", Tipo::Marca, 0, nullptr},
    {"cdstordproducaoitordproducaomat", "Mudar para o Status", Tipo::Lista, 1, "stordproducao"},
    {"bogerarrequisicao", "Gerar Requisição", Tipo::Marca, 0, nullptr},
    {nullptr, "Abas   ", Tipo::Grupo, 0, nullptr},
    {"booutros", "Outros", Tipo::Marca, 0, nullptr},
    {"boequipamento", "Equipamento", Tipo::Marca, 1, nullptr},
    {"boequipamento2", "Equipamento 2", Tipo::Marca, 1, nullptr},
    {"bomunicipio", "Município", Tipo::Marca, 1, nullptr},
    {"boprvinstalacao", "Previsão de Instalação", Tipo::Marca, 1, nullptr},
    {"botpmotivorevisao", "Tipo Motivo Revisão", Tipo::Marca, 1, nullptr},
    {"cdfuncionarioresponsavel", "Responsável", Tipo::Lista, 1, "funcionario"},
    {"boproduto", "Produto", Tipo::Marca, 0, nullptr},
    {"boprodutobuscarestoque", "Buscar a quantidade em estoque do produto da ordem de produção", Tipo::Marca, 1, nullptr},
    {"bodsdesenho", "Desenho", Tipo::Marca, 1, nullptr},
    {"boqtpeca", "Quantidade Peça", Tipo::Marca, 1, nullptr},
    {"boqtpeso", "Quantidade Peso", Tipo::Marca, 1, nullptr},
    {"boqtproducao", "Quantidade Produção", Tipo::Marca, 1, nullptr},
    {"boqtfaturado", "Quantidade Faturado", Tipo::Marca, 1, nullptr},
    {"botag", "Tag", Tipo::Marca, 1, nullptr},
    {"boprodutovlunitario", "Valor Unitário", Tipo::Marca, 1, nullptr},
    {"boprodutoacabado", "Produto Acabado", Tipo::Marca, 0, nullptr},
    {"boprodutoaddqtproducaoqtconsumo", "Adicionar a quantidade de produção a quantidade de consumo", Tipo::Marca, 1, nullptr},
    {nullptr, "Abas / Produto Acabado / Campos", Tipo::Grupo, 0, nullptr},
    {"boprodutobag", "Bag", Tipo::Marca, 0, nullptr},
    {"boprodutodimensao", "Dimensão", Tipo::Marca, 0, nullptr},
    {"boprodutohora", "Horário", Tipo::Marca, 0, nullptr},
    {"boprodutolote", "Lote", Tipo::Marca, 0, nullptr},
    {"boprodutomateriaprima", "Matéria-Prima", Tipo::Marca, 0, nullptr},
    {"boprodutosimilarmateria", "Inserir produto similar na matéria-prima", Tipo::Marca, 1, nullptr},
    {"boprodutoncm", "NCM", Tipo::Marca, 0, nullptr},
    {"boprodutoqtitem", "Quantidade", Tipo::Marca, 0, nullptr},
    {"boprodutoqtproducao", "Quantidade de Produção", Tipo::Marca, 0, nullptr},
    {"boprodutoobservacao", "Observação", Tipo::Marca, 0, nullptr},
    {"boprodutostatus", "Status", Tipo::Marca, 0, nullptr},
    {"boprodutocdunidade", "Unidade", Tipo::Marca, 0, nullptr},
    // The finished product's own switches past its fields, under its name.
    {nullptr, "Abas / Produto Acabado", Tipo::Grupo, 0, nullptr},
    {"boprodutoobrigatorio", "Código do Produto obrigatório", Tipo::Marca, 0, nullptr},
    {"boprodutocopiardimensional", "Copiar dimensional do produto da Ordem de Produção", Tipo::Marca, 0, nullptr},
    {"boprodutocopiarmateriaprima", "Copiar produto da matéria-prima para produto acabado", Tipo::Marca, 0, nullptr},
    {nullptr, "Abas / Produto Acabado / Copiar na inserção do registro anterior", Tipo::Grupo, 0, nullptr},
    {"boprodutocopiarcddigitado", "Código do produto", Tipo::Marca, 0, nullptr},
    {"boprodutocopiarlote", "Nº do lote", Tipo::Marca, 0, nullptr},
    {nullptr, "Abas / Produto Acabado ", Tipo::Grupo, 0, nullptr},
    {"boitordproducaogerarmovto", "Gerar Movimentação de estoque", Tipo::Marca, 0, nullptr},
    {"cdstordproducaoitordproducao", "Mudar para o status", Tipo::Lista, 1, "stordproducao"},
    {nullptr, "Abas    ", Tipo::Grupo, 0, nullptr},
    {"boqualidade", "Qualidade", Tipo::Marca, 0, nullptr},
    {"borecurso", "Recurso", Tipo::Marca, 0, nullptr},
    {"borecursofuncionarioexecucao", "Funcionario Executaçao", Tipo::Marca, 1, nullptr},
    {"borecursofuncionarioinspecao", "Funcionário Inspeção", Tipo::Marca, 1, nullptr},
    {"bopreparacao", "Preparação", Tipo::Marca, 1, nullptr},
    {"borecursoliberacao", "Tempo Liberação", Tipo::Marca, 1, nullptr},
    {"botpduracao", "Tipo de Duração", Tipo::Marca, 1, nullptr},
    {"borecursoterminoprevista", "Término Prevista", Tipo::Marca, 1, nullptr},
    {"borecursoinicio", "Início", Tipo::Marca, 1, nullptr},
    {"bocusto", "Serviço Terceiro", Tipo::Marca, 0, nullptr},
    {nullptr, "Campos", Tipo::Grupo, 0, nullptr},
    {"bocliente", "Cliente", Tipo::Marca, 0, nullptr},
    {"bodtentrega", "Data de Entrega", Tipo::Marca, 0, nullptr},
    {"bodtprevisao", "Data de Previsão", Tipo::Marca, 0, nullptr},
    {"boetapa", "Etapa", Tipo::Marca, 0, nullptr},
    {"bodsformula", "Fórmula", Tipo::Marca, 0, nullptr},
    {"bodsobservacao", "Observação", Tipo::Marca, 0, nullptr},
    {"bodsobservacaointerna", "Observação Interna", Tipo::Marca, 0, nullptr},
    {"botpgradevalor", "Tipo de Grade Valor", Tipo::Marca, 0, nullptr},
    {"boveiculo", "Veículo", Tipo::Marca, 0, nullptr},
    {nullptr, "Opções", Tipo::Grupo, 0, nullptr},
    {"boarquivo", "Armazenar arquivos?", Tipo::Marca, 0, nullptr},
    {"bodimensional", "Dimensional", Tipo::Marca, 0, nullptr},
    {"boentradaestoque", "Entrada de estoque de Produto", Tipo::Marca, 0, nullptr},
    {"boadntfornecedor", "Gerar Adiantamento de Fornecedor", Tipo::Marca, 0, nullptr},
    {"bogerarcorte", "Gerar Corte", Tipo::Marca, 0, nullptr},
    {"cdprodutocorte", "Produto do resto do corte", Tipo::Lista, 1, "produto"},
    {"boinspecao", "Inspeção", Tipo::Marca, 0, nullptr},
    {"boformpesagem", "Tela para Pesagem (Opções)", Tipo::Marca, 0, nullptr},
    {"botratamento", "Tratamento", Tipo::Marca, 0, nullptr},
  };
  // Returned by reference to the one static list, so callers may keep using it after the call; the
  // defaults handler in the constructor walks it again each time it runs.
  return l;
}

// Returns a reference to the pointer, so the same function reads and sets it: the constructor and
// destructor assign through it, and the opener of "tpordproducao" reads it. It is null until a
// form has been built, so callers have to test it.
Tfrmtpordproducao*& Tfrmtpordproducao::ativo() {
  static Tfrmtpordproducao* f = nullptr;
  return f;
}

// The base class receives the table, the title, the query for one record and the name field. The
// query filters by company and code, so a type is found only within its own company. The body then
// builds the window in steps: header, defaults, grid, actions, and last the closing call to
// concluirTipo.
Tfrmtpordproducao::Tfrmtpordproducao(QWidget* owner)
    : TipoFormWindow(owner, "frmtpordproducao",
                     {"tpordproducao", "Tipo Ordem de Produção",
                      "SELECT * FROM TPORDPRODUCAO WHERE CDEMPRESA=:CDEMPRESA AND CDTPORDPRODUCAO=:CDTPORDPRODUCAO",
                      "nmtpordproducao"}) {
  // criarTipo comes first because the code editor it returns is used on the next line.
  const Cabecalho cab = criarTipo();
  // The cast gives both list elements the same type, which a range-for over a braced list
  // requires.
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), campoNome()}) widgets::installFocusColors(w);
  // An unticked switch is stored as "N".
  ligarTipo([](db::Dataset& ds) {
    // Taking the fields from the grid's table means a new switch gets its default without a change
    // here. For example, bocaldeiraria becomes "N" while cdequipamento, a Lista row, is left
    // untouched. The null test comes first because headings have no field name to look up, and
    // hasField skips a switch the dataset has no column for. Whatever a switch held before is
    // overwritten.
    for (const Linha& l : linhasTpOrdproducao())
      if (l.campo && l.tipo == Tipo::Marca && ds.hasField(l.campo)) ds.field(l.campo).setString("N");
  });
  // Rows and column set-up come from the same list, so the two cannot drift apart.
  criarGradeTipo(linhasTpOrdproducao(), ui::view::colunasConfig(linhasTpOrdproducao()));
  alternarAoClicar();
  // Saving is routed through actSalvarExecute instead of straight to salvarTipo, so that the
  // notice about the order's product can follow the save.
  ligarAcoes([this] { actSalvarExecute(); });
  // The controller makes the copy and returns a code, which goes back to the base class. The code
  // is narrowed to 32 bits on the way in, so type codes have to fit that range.
  criarCopiar([](std::int64_t codigo) -> std::int64_t {
    return TControllerTpOrdproducao::Copiar(static_cast<std::int32_t>(codigo));
  });
  // The option captures this form, so the goals it opens are those of the type on screen at the
  // moment of the click.
  criarOpcoes({{"Meta", "actmeta", [this] { actmetaExecute(); }}});
  concluirTipo(true);
  // The first form built takes the place and keeps it: a second one opened beside it does not
  // replace the pointer, and openers go on loading codes into the first.
  if (!ativo()) ativo() = this;
}

Tfrmtpordproducao::~Tfrmtpordproducao() {
  // Only the form that holds the place clears it. Destroying another instance leaves the pointer
  // alone, while destroying the registered one without this step would leave openers calling a
  // deleted window.
  if (ativo() == this) ativo() = nullptr;
}

// Runs the base class's own showing step first, then collapses the groups, so the long list starts
// as headings only. Focus goes last to the code editor, ready for a type to be typed.
void Tfrmtpordproducao::aoMostrar() {
  mostrarTipo();
  fecharGrupos();
  edtcodigo()->setFocus();
}

void Tfrmtpordproducao::actmetaExecute() {
  // The goals hang from a type's code, so without an open record or without a code there is
  // nothing to attach them to and the click does nothing.
  if (!qry().active() || qry().isEmpty() || qry().field("cdtpordproducao").isNull()) return;
  // Describes the dialog's table by name and by the key that ties its rows to this type. With type
  // 7 open, it works on tpordproducaometa for cdtpordproducao 7. iniciar() runs before the fields
  // are filled, so the values set here are the ones the dialog receives.
  ui::TRecTabela r;
  r.iniciar();
  r.nmtabela = "tpordproducaometa";
  r.codigo = qry().field("cdtpordproducao").asInt64();
  r.nmcodigo = "cdtpordproducao";
  ui::view::Tfrmdlttabela::Abrir_dlg_Tabela(r);
}

// Saves the type and then, only if the save went through, shows the notice the controller may have
// for it. An exception out of salvarTipo ends the method before the notice.
void Tfrmtpordproducao::actSalvarExecute() {
  // Moving the focus to the name field makes a grid cell that is still being typed in lose it,
  // before the record is saved.
  campoNome()->setFocus();
  // Read before the save because a successful save ends the editing state; afterwards there would
  // be no telling whether anything had been pending.
  const bool editando = qry().editing();
  // The empty callback means this form has no extra step to add to the base class's save.
  salvarTipo([] {});
  // Going on requires a record that was being edited before and no longer is. With nothing pending
  // there was nothing to save, and a record still in edit was not stored; in both cases the notice
  // would be out of place. The last two tests make sure there is a row to read.
  if (!editando || qry().editing() || !qry().active() || qry().isEmpty()) return;
  // The switch is read from the record after the save, so the notice reflects what was stored. The
  // controller decides on the text, and an empty one means there is nothing to say.
  const std::string aviso = TControllerTpOrdproducao::AvisoProdutoDaOrdem(qry().field("bocadastro").asString());
  if (!aviso.empty()) persistence::session().interaction().inform(aviso);
}

}  // namespace orvane::production::view
