/*
 * Edits an invoice type in a window made of a header (code, name, short name, series) and a grid
 * driven by a static table of rows. The constructor turns that table into grid columns, adjusts
 * those that need a special lookup or mask, hides rows by company settings and wires search, copy
 * and save. The edited values live in the row of qry(); the checks work on a TTpSaida filled from
 * that row with Select. Three checks are handed over on save, and a fourth hangs on the dataset's
 * beforePost hook. At most one window is registered in ativo().
 */
#include "invoicing/types/view/faturamento_tpsaida.h"

#include <QAbstractItemView>
#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

#include <string>
#include <vector>

#include "core/errors.h"
#include "invoicing/types/controller/tpsaida.h"
#include "invoicing/types/model/tpsaida.h"
#include "invoicing/types/orm/tpsaida.h"
#include "persistence/sessioncontext.h"
#include "platform/db/query.h"
#include "platform/widgets/editors.h"
#include "platform/widgets/verticalgrid.h"
#include "ui/dialogs/view/dialogo.h"
#include "ui/record/classe/registro.h"
#include "ui/record/view/frm.h"
#include "ui/search/controller/pesquisas.h"

namespace orvane::invoicing::view {

namespace db = platform::db;
namespace widgets = platform::widgets;
using namespace ui::view::registro;
using persistence::session;

namespace {

using Tipo = ui::view::TipoLinha;
using Linha = ui::view::LinhaConfig;

// Every switch of the type, by category, in screen order.
const std::vector<Linha>& linhasTpSaida() {
  // Each entry gives field, caption, editor kind, depth and lookup table. A null field marks a
  // group heading. Depth places a row under the nearest shallower one above it: boicms is 0,
  // boicmssubst 1 and boduplicataicmsst 2, so moving a row can change its parent. The trailing
  // space in "Configuração " and "CFOP " keeps those headings distinct from the earlier ones that
  // read the same. Field names are matched again as plain strings in colunasTpSaida, tabelaBusca
  // and the constructor, so a renamed field must change there too.
  static const std::vector<Linha> l = {
    {nullptr, "Configuração", Tipo::Grupo, 0, nullptr},
    {"boobservacaocliente", "Adicionar observação do cliente", Tipo::Marca, 0, nullptr},
    {"boobservacaofornecedor", "Adicionar observação do fornecedor", Tipo::Marca, 0, nullptr},
    {"boobservacaotpsaida", "Adicionar observação do tipo", Tipo::Marca, 0, nullptr},
    {"dsobservacao", "Observação", Tipo::Memo, 1, nullptr},
    {"boarredondar", "Arredondar de 0,005 para 0,01", Tipo::Marca, 0, nullptr},
    {"boclienteatraso", "Aviso para cliente em atraso?", Tipo::Marca, 0, nullptr},
    {"bolucro", "Calcular Lucro", Tipo::Marca, 0, nullptr},
    {"bocntcusto", "Centro de Custo", Tipo::Marca, 0, nullptr},
    {"bocntcustofornecedor", "Aplicar centro de custo do fornecedor", Tipo::Marca, 1, nullptr},
    {"bocomissao", "Comissão", Tipo::Marca, 0, nullptr},
    {"bodescontocomissao", "Abater o desconto na comissão", Tipo::Marca, 1, nullptr},
    {"borepresentanteusuario", "Associar Representante ao Usuário", Tipo::Marca, 1, nullptr},
    {"botpcomissao", "Comissão pelo tipo de comissão", Tipo::Marca, 1, nullptr},
    {"borepresentanteobrigatorio", "Representante Obrigatório", Tipo::Marca, 1, nullptr},
    {"boentrada", "Compra", Tipo::Marca, 0, nullptr},
    {"cdcondpagto", "Condição  Pagamento", Tipo::Lista, 0, "condpagto"},
    {"bodevolucao", "Controle de Devolução", Tipo::Marca, 0, nullptr},
    {nullptr, "Configuração / Email", Tipo::Grupo, 0, nullptr},
    {"emailcopia", "e-mail cópia oculta", Tipo::Texto, 0, nullptr},
    {"dstituloemail", "Título", Tipo::Texto, 0, nullptr},
    {"dsassuntoemail", "Assunto", Tipo::Memo, 0, nullptr},
    {nullptr, "Configuração ", Tipo::Grupo, 0, nullptr},
    {"boobra", "Endereço Obra", Tipo::Marca, 0, nullptr},
    {"emailenvioautomatico", "Envio automático de xml e pdf para o email", Tipo::Texto, 0, nullptr},
    {"boexportacao", "Exportação", Tipo::Marca, 0, nullptr},
    {"boautpagto", "Gera Contas a Pagar", Tipo::Marca, 0, nullptr},
    {"boautpagtofornecedor", "Informar Fornecedor diferente da nota fiscal", Tipo::Marca, 1, nullptr},
    {"boduplicata", "Gera Contas a Receber", Tipo::Marca, 0, nullptr},
    {"bovlduplicatadiferentevltotal", "Valor duplicata diferente valor total", Tipo::Marca, 1, nullptr},
    {"bodshistoriconf", "Preencher o histórico com NF+Cliente", Tipo::Marca, 1, nullptr},
    {"bodshistoricoobrigatorio", "Histórico obrigatório", Tipo::Marca, 0, nullptr},
    {"boimportacao", "Importação", Tipo::Marca, 0, nullptr},
    {"bolocacao", "Locação", Tipo::Marca, 0, nullptr},
    {"tpentsai", "Movimentação de Estoque", Tipo::Texto, 0, nullptr},
    {"nucasadecimalquantidade", "Nº Casas Decimais Quantidade na Impressão NFE", Tipo::Inteiro, 0, nullptr},
    {"nucasadecimalvlunitario", "Nº Casas Decimais Valor Unitário na Impressão NFE", Tipo::Inteiro, 0, nullptr},
    {"dsnaturezaoperacao", "Natureza de Operação", Tipo::Texto, 0, nullptr},
    {"boordcompra", "Ordem de Compra", Tipo::Marca, 0, nullptr},
    {"boordserv", "Ordem de Serviço", Tipo::Marca, 0, nullptr},
    {"bopedido", "Pedido", Tipo::Marca, 0, nullptr},
    {"bogerarpedidodireto", "Gerar direto", Tipo::Marca, 1, nullptr},
    {"bopedidocompra", "Pedido Compra do Cliente para sair no XML da Nota", Tipo::Marca, 0, nullptr},
    {"boplconta", "Plano de Contas", Tipo::Marca, 0, nullptr},
    {"boplcontafornecedor", "Aplicar plano de contas do fornecedor", Tipo::Marca, 1, nullptr},
    {"cdtpcobranca", "Tipo de Cobrança", Tipo::Lista, 0, "tpcobranca"},
    {"cdtpag", "Tipo Pagamento", Tipo::Lista, 0, "tpag"},
    {"tpforncliente", "Tipo de Pessoa", Tipo::Texto, 0, nullptr},
    {"bolimitecredito", "Límite Crédito para Cliente", Tipo::Marca, 1, nullptr},
    {"bovisualizarimpressao", "Visualizar Impressão", Tipo::Marca, 0, nullptr},
    {nullptr, "Tributação", Tipo::Grupo, 0, nullptr},
    {"cdtpregimeicms", "Tipo de Regime ICMS", Tipo::Inteiro, 0, nullptr},
    {"boibscbs", "IBS/CBS", Tipo::Marca, 0, nullptr},
    {"nucstibscbs", "CST IBS/CBS", Tipo::Lista, 1, "cstibscbs"},
    {"nucclasstrib", "Classificação Tributária", Tipo::Lista, 1, "cclasstrib"},
    {"pcbs", "% CBS", Tipo::Taxa, 1, nullptr},
    {"pibsuf", "% IBS Estadual", Tipo::Taxa, 1, nullptr},
    {"pibsmun", "% IBS Municipal", Tipo::Taxa, 1, nullptr},
    {"boicms", "ICMS", Tipo::Marca, 0, nullptr},
    {"boicmsoutdespesareembolso", "Considerar o valor de outras despesas como reembolso", Tipo::Marca, 1, nullptr},
    {"boexibirvlbaseicms", "Exibir Base ICMS na grade", Tipo::Marca, 1, nullptr},
    {"boexibirbaseicmsajuste", "Exibir Ajuste Base ICMS na grade", Tipo::Marca, 1, nullptr},
    {"boicmsajuste", "ICMS Ajuste Automático", Tipo::Marca, 1, nullptr},
    {"alicmsajuste", "% ICMS Ajuste", Tipo::Taxa, 2, nullptr},
    {"cdspedc197ajuste", "Código Ajuste", Tipo::Inteiro, 2, nullptr},
    {"boalicmsnaoconsistir", "Não consistir alíquota de ICMS", Tipo::Marca, 1, nullptr},
    {"bonalicmsred", "Não consistir a Alíquota de redução de ICMS para ST ICMS 20", Tipo::Marca, 1, nullptr},
    {"bonaoconsistesticmscfop", "Não consistir a situação tributária do ICMS do Produto com o CFOP", Tipo::Marca, 1,
     nullptr},
    {"boicmssubst", "Substituição Tributária", Tipo::Marca, 1, nullptr},
    {"boduplicataicmsst", "Gerar contas a receber da Substituição Tributária", Tipo::Marca, 2, nullptr},
    {"boicmsred", "Reduzido", Tipo::Marca, 1, nullptr},
    {"boipi", "IPI", Tipo::Marca, 0, nullptr},
    {"boexibirstipi", "Exibir ST IPI", Tipo::Marca, 1, nullptr},
    {"boipibcicms", "IPI faz parte da base de cálculo do ICMS", Tipo::Marca, 1, nullptr},
    {"boiss", "ISS", Tipo::Marca, 0, nullptr},
    {"aliss", "Aliquota", Tipo::Taxa, 1, nullptr},
    {"cdnbs", "Código NBS", Tipo::Inteiro, 1, nullptr},
    {"cdnfsetribnac", "Código Tributação Nacional", Tipo::Texto, 1, nullptr},
    {"nutribmunicipio", "Código Tributação Municipal", Tipo::Texto, 1, nullptr},
    {"nucfps", "CFPS", Tipo::Texto, 1, nullptr},
    {"cdlistaservico", "Lista de Serviço", Tipo::Inteiro, 1, nullptr},
    {"boissobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"bocofins", "COFINS", Tipo::Marca, 0, nullptr},
    {"boexibirstcofins", "Exibir ST COFINS", Tipo::Marca, 1, nullptr},
    {"boexibiralcofins", "Exibir alíquota COFINS", Tipo::Marca, 1, nullptr},
    {"bopis", "PIS", Tipo::Marca, 0, nullptr},
    {"boexibirstpis", "Exibir ST PIS", Tipo::Marca, 1, nullptr},
    {"boexibiralpis", "Exibir alíquota de PIS", Tipo::Marca, 1, nullptr},
    {"bocontribsocial", "Contribuição Social", Tipo::Marca, 0, nullptr},
    {"alcontribsocial", "Aliquota", Tipo::Taxa, 1, nullptr},
    {"boinss", "INSS", Tipo::Marca, 0, nullptr},
    {"alinss", "Aliquota", Tipo::Taxa, 1, nullptr},
    {"boirrf", "IRRF", Tipo::Marca, 0, nullptr},
    {"alirrf", "Aliquota IRRF", Tipo::Taxa, 1, nullptr},
    {"bofrete", "Frete", Tipo::Marca, 0, nullptr},
    {"dsespecie", "Espécie", Tipo::Texto, 1, nullptr},
    {"boexibirpeso", "Exibir Peso", Tipo::Marca, 1, nullptr},
    {"bogerarrpa", "Gerar RPA", Tipo::Marca, 1, nullptr},
    {"dsmarca", "Marca", Tipo::Texto, 1, nullptr},
    {"boredespacho", "Redespacho", Tipo::Marca, 1, nullptr},
    {"bosumqtitem", "Somar a quantidade do item no volume", Tipo::Marca, 1, nullptr},
    {nullptr, "CFOP", Tipo::Grupo, 0, nullptr},
    {"cdtpitem", "Tipo de Item do Produto", Tipo::Lista, 0, "tpitem"},
    {"cdcfopduf", "Dentro da Unidade Federativa do Emitente / Sem Substituição Tributária", Tipo::Lista, 1, "cfop"},
    {"cdcfopdufsubtrib", "Dentro da Unidade Federativa do Emitente / Com Substituição Tributária", Tipo::Lista, 1,
     "cfop"},
    {"cdcfopfuf", "Fora da Unidade Federativa do Emitente / Sem Substituição Tributária", Tipo::Lista, 1, "cfop"},
    {"cdcfopfufsubtrib", "Fora da Unidade Federativa do Emitente / Com Substituição Tributária", Tipo::Lista, 1,
     "cfop"},
    {"cdcfopeuf", "Exterior da Unidade Federativa do Emitente / Sem Substituição Tributária", Tipo::Lista, 1, "cfop"},
    {"cdcfopeufsubtrib", "Exterior da Unidade Federativa do Emitente / Com Substituição Tributária", Tipo::Lista, 1,
     "cfop"},
    {nullptr, "CFOP ", Tipo::Grupo, 0, nullptr},
    {"cdtpitemoutro", "Tipo de Item do Produto", Tipo::Lista, 0, "tpitem"},
    {"cdcfopdufoutro", "Dentro da Unidade Federativa do Emitente / Sem Substituição Tributária", Tipo::Lista, 1,
     "cfop"},
    {"cdcfopdufoutrosubtrib", "Dentro da Unidade Federativa do Emitente / Com Substituição Tributária", Tipo::Lista,
     1, "cfop"},
    {"cdcfopfufoutro", "Fora da Unidade Federativa do Emitente / Sem Substituição Tributária", Tipo::Lista, 1, "cfop"},
    {"cdcfopfufoutrosubtrib", "Fora da Unidade Federativa do Emitente / Com Substituição Tributária", Tipo::Lista, 1,
     "cfop"},
    {"cdcfopeufoutro", "Exterior da Unidade Federativa do Emitente / Sem Substituição Tributária", Tipo::Lista, 1,
     "cfop"},
    {"cdcfopeufsubtriboutro", "Exterior da Unidade Federativa do Emitente / Com Substituição Tributária", Tipo::Lista,
     1, "cfop"},
    {nullptr, "Itens", Tipo::Grupo, 0, nullptr},
    {"boitemdsinfadicional", "Adicionar Informação Adicional do produto", Tipo::Marca, 0, nullptr},
    {"boexibircdorigem", "Exibir Código Origem do produto", Tipo::Marca, 0, nullptr},
    {"boinfadicional", "Exibir Informação Adicional", Tipo::Marca, 0, nullptr},
    {"boitemdsinfadicionallocalizacao", "Adicionar a localização do produto", Tipo::Marca, 1, nullptr},
    {"boitemdesconto", "Desconto por item", Tipo::Marca, 0, nullptr},
    {"bonmproduto", "Digitar nome do produto", Tipo::Marca, 0, nullptr},
    {"bolote", "Lote", Tipo::Marca, 0, nullptr},
    {"boorcamento", "Orçamento", Tipo::Marca, 0, nullptr},
    {"boorcamentoobrigatorio", "Obrigatório", Tipo::Marca, 1, nullptr},
    {"boordproducao", "Ordem de Produção", Tipo::Marca, 0, nullptr},
    {"boorigcomb", "Origem do Combustível", Tipo::Marca, 0, nullptr},
    {"boitemunidade", "Unidade Comercial", Tipo::Marca, 0, nullptr},
    {"bovlunitarioobrigatorio", "Valor unitário Obrigatório", Tipo::Marca, 0, nullptr},
    {"vlunitariominimo", "Valor unitário Mínimo", Tipo::Texto, 0, nullptr},
    {"bocheckcusto", "Verificar se valor unitário está abaixo do custo do produto", Tipo::Marca, 0, nullptr},
  };
  return l;
}

// A two-choice radio row as a list of code and text.
std::unique_ptr<db::Dataset> opcoes(const char* campo, std::vector<std::pair<const char*, const char*>> itens) {
  // Builds an in-memory table with the code in `campo` and its text in "nm" + `campo`, the naming
  // colunasTpSaida relies on for its lookup. The code column is one character wide and the text
  // column 20, so longer choices need wider fields here.
  auto d = std::make_unique<db::Dataset>();
  d->defineFields({db::FieldDef::text(campo, 1), db::FieldDef::text(std::string("nm") + campo, 20)});
  d->open();
  for (auto [codigo, texto] : itens) {
    // Each choice is a row of its own, appended, filled and posted before the next one starts.
    d->append();
    d->field(campo).setString(codigo);
    d->field(std::string("nm") + campo).setString(texto);
    d->post();
  }
  // Ownership passes to the caller, who must keep the dataset alive while a column's lookup points
  // at it.
  return d;
}

// Starts from the generic columns of the row table and changes in place those the table cannot
// describe. The two datasets are taken by reference and only their addresses are stored, so they
// must outlive the returned columns.
std::vector<widgets::Column> colunasTpSaida(db::Dataset& entsai, db::Dataset& pessoa) {
  std::vector<widgets::Column> c = ui::view::colunasConfig(linhasTpSaida());
  for (widgets::Column& col : c) {
    // Both rows are declared as plain text with no lookup table and become choice lists here. For
    // tpentsai the key is "tpentsai" and the shown column "nmtpentsai", exactly the two fields
    // that opcoes defines.
    if (col.field == "tpentsai" || col.field == "tpforncliente") {
      col.lookup = col.field == "tpentsai" ? &entsai : &pessoa;
      col.lookupKey = col.field;
      col.lookupList = "nm" + col.field;
    }
    // The IBS/CBS code tables are keyed by their "nu" columns.
    if (col.field == "nucstibscbs" || col.field == "nucclasstrib") {
      // The shown column drops the "nu" prefix and takes "nm" instead: "nucstibscbs" gives
      // "nmcstibscbs" and "nucclasstrib" gives "nmcclasstrib".
      col.lookupKey = col.field;
      col.lookupList = "nm" + col.field.substr(2);
    }
    // The row table declares this price as plain text, so its money format is set here; the part
    // after the semicolon formats negative values.
    if (col.field == "vlunitariominimo") col.mask = "R$,0.00;-R$,0.00";
  }
  return c;
}

// The table each search row looks in.
const char* tabelaBusca(const std::string& campo) {
  // Covers the same three fields the constructor lists for double click and F11. A new search row
  // needs an entry here and in both of those lists, since buscar gives up without a word on a null
  // table.
  if (campo == "cdnbs") return "nbs";
  if (campo == "cdlistaservico") return "listaservico";
  if (campo == "cdnfsetribnac") return "nfsetribnac";
  return nullptr;
}

}  // namespace

// Returns a reference to the static pointer, so the constructor and destructor can assign through
// it. It is null until a window registers itself.
Tfrmtpsaida*& Tfrmtpsaida::ativo() {
  static Tfrmtpsaida* f = nullptr;
  return f;
}

// The base class receives the table, the title, the query by company and type code, and the name
// field. The header comes first, because the later fields are placed on the `cab` that criarTipo
// returns.
Tfrmtpsaida::Tfrmtpsaida(QWidget* owner)
    : TipoFormWindow(owner, "frmtpsaida",
                     {"tpsaida", "Tipo Nota Fiscal",
                      "SELECT * FROM TPSAIDA WHERE CDEMPRESA=:CDEMPRESA AND CDTPSAIDA=:CDTPSAIDA", "nmtpsaida"}) {
  const Cabecalho cab = criarTipo();
  QWidget* reduzido = campo(qry(), "nmreduzido", this, true);
  reduzido->setObjectName("edtnmreduzido");
  rotular(cab, "Nome Reduzido", reduzido, 1, 4);
  QWidget* serie = lookup(qry(), "cdserie", "serie", this, {}, "cbxcdserie");
  rotular(cab, "Série", serie, 2, 0, 3);
  // The cast gives the braced list a single element type, QWidget*, without which the loop would
  // not compile when edtcodigo has a more derived type.
  for (QWidget* w : {static_cast<QWidget*>(cab.edtcodigo), campoNome(), reduzido, serie})
    widgets::installFocusColors(w);

  // Starting values of a type: outgoing, for a customer, with three decimals for the quantity. "S"
  // and "C" must stay among the codes offered by the two choice lists built further down.
  ligarTipo([](db::Dataset& ds) {
    ds.field("tpentsai").setString("S");
    ds.field("tpforncliente").setString("C");
    ds.field("nucasadecimalquantidade").setInt64(3);
  });
  // The CFOP fields are checked against the substitution flags as the row is
  // written, then the change columns are stamped.
  qry().beforePost = [](db::Dataset& ds) {
    // The check gets a separate record filled from the row about to be written. Should it throw,
    // set_update is not reached and the row is not stamped.
    TTpSaida t;
    t.Select(ds);
    TControllerFaturamentoTpSaida::CheckCFOPSubstituicao(t);
    ui::TRegistro::set_update(ds);
  };

  // Both lists are kept in members and built before the grid, because the grid columns hold
  // pointers to them.
  opcoesEntSai_ = opcoes("tpentsai", {{"E", "Entrada"}, {"S", "Saída"}});
  opcoesPessoa_ = opcoes("tpforncliente", {{"F", "Fornecedor"}, {"C", "Cliente"}});
  criarGradeTipo(linhasTpSaida(), colunasTpSaida(*opcoesEntSai_, *opcoesPessoa_));
  // The search rows open their search on a double click of the caption or F11.
  connect(&grade(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
    // Only the row is compared, so the clicked column does not matter. The lambda copies `c`, a
    // pointer to a string literal, which stays valid after the loop and this handler have ended.
    for (const char* c : {"cdnbs", "cdlistaservico", "cdnfsetribnac"})
      if (i.row() == grade().model().rowOf(c)) ui::view::acao(this, [this, c] { buscar(c); });
  });
  aoEvento(&grade(), [this](QEvent* e) {
    // Other events and keys return false and go on to the grid. F11 returns true on any row, even
    // one that opens no search.
    if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F11) return false;
    const int r = grade().currentIndex().row();
    for (const char* c : {"cdnbs", "cdlistaservico", "cdnfsetribnac"})
      if (r == grade().model().rowOf(c)) ui::view::acao(this, [this, c] { buscar(c); });
    return true;
  });

  // The second argument is the condition for hiding. Any company value other than "S", an empty
  // one included, hides the row; the ICMS regime row below works the other way round and is hidden
  // on a match with "3".
  ocultar("bolocacao", empresa("bolocacao") != "S");
  ocultar("bocntcusto", empresa("bocntcusto") != "S");
  ocultar("boplconta", empresa("boplconta") != "S");
  ocultar("boordserv", empresa("boordserv") != "S");
  // The type's ICMS regime is offered to companies outside the normal regime.
  ocultar("cdtpregimeicms", empresa("cdtpregimetributario") == "3");

  ligarAcoes([this] { actSalvarExecute(); });
  // The copy callback works with 64-bit codes while invoice type codes are 32-bit, hence the casts
  // on the way in and out.
  criarCopiar(
      [](std::int64_t codigo) -> std::int64_t { return TModelTpSaida::Copiar(static_cast<std::int32_t>(codigo)); },
      -1);
  concluirTipo(true);
  // Registered last: if an earlier step threw, the destructor would not run and the pointer would
  // be left dangling. A window opened while another is registered does not replace it.
  if (!ativo()) ativo() = this;
}

Tfrmtpsaida::~Tfrmtpsaida() {
  // Clears the pointer only when it is this window's own, so closing an unregistered window leaves
  // the registered one in place.
  if (ativo() == this) ativo() = nullptr;
}

// Focus is set after mostrarTipo, so the cursor ends up in the code field whatever that call
// focuses.
void Tfrmtpsaida::aoMostrar() {
  mostrarTipo();
  edtcodigo()->setFocus();
}

void Tfrmtpsaida::actSalvarExecute() {
  // The value being typed is posted first.
  grade().setFocus();
  // Select reads the dataset row and not the editors, which is why the focus change has to come
  // first. The CFOP substitution check is absent here because beforePost runs it when the row is
  // posted.
  salvarTipo([this] {
    TTpSaida t;
    t.Select(qry());
    TControllerFaturamentoTpSaida::Consistir(t);
    TControllerFaturamentoTpSaida::CheckCFOPPares(t);
    TControllerFaturamentoTpSaida::CheckAutpagtoEntrada(t);
  });
}

// Fills one search field from a search dialog. Nothing opens unless the row is being edited, since
// the result could not be written.
void Tfrmtpsaida::buscar(const std::string& campo) {
  if (!qry().editing()) return;
  const char* tabela = tabelaBusca(campo);
  if (!tabela) return;
  const std::string codigo = ui::pesquisas().LocalizarString(tabela, false, "");
  // An empty or "0" result counts as no choice and keeps the present value, so a search can
  // replace a code but not clear it.
  if (codigo.empty() || codigo == "0") return;
  // Assigning as text lets one line serve the integer fields cdnbs and cdlistaservico as well as
  // the string field cdnfsetribnac.
  qry().field(campo).setAsString(codigo);
}

}  // namespace orvane::invoicing::view
